/*
 * Builds two printed lists. Both lay out their bands in the constructor and give the value labels
 * functions that run during printing and read the cursor's current row. Tqr_KornyVizsg reads a
 * dataset it is handed and switches its study lines by mode in FormCreate. Tqr_ElolegLista holds
 * its own rows, adds up the sums per kind and overall before it makes its labels, and prints them
 * in the group footers and the summary. PrintKornyezetListaReport and PreviewElolegListaRpt create
 * the reports and hand them to presentReport.
 */
#include "welfare/ui/lists/KornyezetRpt.h"

#include "common/model/base/DataModule.h"
#include "common/ui/controls/InputDatum.h"
#include "welfare/model/lists/KornyezetListaService.h"
#include "welfare/model/lists/UgyfelRiportService.h"
#include "platform/core/MessageBox.h"
#include "platform/data/Dialect.h"

#include <QCoreApplication>

namespace {

const QString Arial = QStringLiteral("Arial");

// Both reports format their date columns through this one function, so the dates of their rows
// look alike.
QString datumText(const QSqlDatabase &db, const QVariant &v)
{
    return UgyfelRiport::datum(db, v);
}

} // namespace

// ds is handed on as a pointer and read row by row while printing, so it has to stay open until
// presentReport is done.
Tqr_KornyVizsg::Tqr_KornyVizsg(QObject *AOwner, Dataset *ds, const QString &eredmeny, int mod)
    : TqrBaseRep(AOwner),
      m_eredmeny(eredmeny),
      m_mod(mod)
{
    setObjectName(QStringLiteral("qr_KornyVizsg"));
    ReportCursor1.setDataset(ds);
    QuickRep1->setOrientation(QPageLayout::Landscape);
    const QFont bold = riportFont(Arial, 8, true);
    const QFont plain = riportFont(Arial, 8);
    const QSqlDatabase db = TDataModule1::programConnection();

    // One column of the report. Heading and value share left and width, so they line up; datum
    // sends the value through datumText. For example "Név" starts at 30 and is 190 wide, so it
    // ends at 220, 4 units before "Szül.idő" at 224.
    struct Oszlop {
        QString caption;
        QString field;
        bool datum;
        qreal left, width;
    };
    const QList<Oszlop> oszlopok = {
        {QStringLiteral("Név"), QStringLiteral("UgyfelNev"), false, 30, 190},
        {QStringLiteral("Szül.idő"), QStringLiteral("SzulIdo"), true, 224, 70},
        {QStringLiteral("Ügyiratszám"), QStringLiteral("FelvUgyiratszam"), false, 298, 110},
        {QStringLiteral("Cím"), QStringLiteral("Cim"), false, 412, 300},
        {QStringLiteral("Folyósítás"), QStringLiteral("FolyositasDatum"), true, 716, 80},
        {QStringLiteral("Következő tervezett ellenörzés"), QStringLiteral("KovetkezoEllenorzes"), true, 800, 200},
    };
    ColumnHeaderBand1 = QuickRep1->addBand(ReportBand::ColumnHeader, 18);
    ColumnHeaderBand1->name = QStringLiteral("ColumnHeaderBand1");
    DetailBand1 = QuickRep1->addBand(ReportBand::Detail, 17);
    DetailBand1->name = QStringLiteral("DetailBand1");
    DetailBand1->topRule = true;
    DetailBand1
        ->addLabel(QRectF(0, 1, 26, 15),
                   [](const ReportContext &c) { return QString::number(c.recordNumber) + QLatin1Char('.'); })
        .setFont(plain);
    for (const Oszlop &o : oszlopok) {
        ColumnHeaderBand1->addLabel(QRectF(o.left, 1, o.width, 16), o.caption).setFont(bold);
        // The label functions are called long after this loop and its list are gone, so they
        // capture copies of the field name and the flag, not the column o.
        const QString field = o.field;
        const bool datum = o.datum;
        DetailBand1
            ->addLabel(QRectF(o.left, 1, o.width, 15),
                       [this, field, datum, db](const ReportContext &) {
                           if (!datum)
                               return ReportCursor1.displayText(field);
                           // Dates are formatted from the raw value at the cursor's row instead of
                           // the display text. A query without the field gives an empty cell.
                           const Dataset *d = ReportCursor1.dataset();
                           const Field *f = d ? d->findField(field) : nullptr;
                           return f ? datumText(db, f->valueAt(ReportCursor1.row())) : QString();
                       })
            .setFont(plain);
    }
    // The study columns.
    ChildBand1 = ColumnHeaderBand1->addChild(18);
    ChildBand1->name = QStringLiteral("ChildBand1");
    // Hung on the detail band, this line belongs to a row as ChildBand1 belongs to the heading;
    // FormCreate switches the two together.
    ChildBand2 = DetailBand1->addChild(17);
    ChildBand2->name = QStringLiteral("ChildBand2");
    const QList<Oszlop> vizsgalat = {
        {QStringLiteral("Első alkalom"), QStringLiteral("ElsoDatum"), true, 30, 90},
        {QStringLiteral("Eredmény"), QStringLiteral("ElsoEredmeny"), false, 124, 330},
        {QStringLiteral("Második alkalom"), QStringLiteral("MasodikDatum"), true, 458, 100},
        {QStringLiteral("Eredmény"), QStringLiteral("MasodikEredmeny"), false, 562, 440},
    };
    for (const Oszlop &o : vizsgalat) {
        ChildBand1->addLabel(QRectF(o.left, 1, o.width, 16), o.caption).setFont(bold);
        const QString field = o.field;
        const bool datum = o.datum;
        ChildBand2
            ->addLabel(QRectF(o.left, 1, o.width, 15),
                       [this, field, datum, db](const ReportContext &) {
                           const Dataset *d = ReportCursor1.dataset();
                           const Field *f = d ? d->findField(field) : nullptr;
                           // The field is tested before either way of formatting, so a study
                           // column missing from the query prints empty, text and date alike.
                           if (!f)
                               return QString();
                           return datum ? datumText(db, f->valueAt(ReportCursor1.row()))
                                        : ReportCursor1.displayText(field);
                       })
            .setFont(plain);
    }
}

void Tqr_KornyVizsg::FormCreate(QObject *Sender)
{
    TqrBaseRep::FormCreate(Sender);
    // The constructor built the study lines whatever the mode; here they are kept or dropped. In
    // the planned mode both go, so a row takes 17 units of height instead of 17 + 17 = 34.
    const bool vizsgalat = m_mod != KornyezetLista::Tervezett;
    ChildBand1->enabled = vizsgalat;
    ChildBand2->enabled = vizsgalat;
    QuickRep1->title = KornyezetLista::cim(m_mod, m_eredmeny);
}

void PrintKornyezetListaReport(QObject *AOwner, int nUser, Dataset *ds, bool bPrint, const QString &eredmeny, int mod)
{
    Q_UNUSED(nUser);
    // FormPtr holds the report until this function returns, so presentReport has to be finished
    // with it by then.
    FormPtr<Tqr_KornyVizsg> report(CreateForm<Tqr_KornyVizsg>(AOwner, ds, eredmeny, mod));
    QCoreApplication::processEvents();
    presentReport(*report->QuickRep1, bPrint, report.get());
}

// ---------------------------------------------------------------------------------------

Tqr_ElolegLista::Tqr_ElolegLista(const QDate &tol, const QDate &ig, RowSet sorok, bool alairas)
    : TqrBase(nullptr),
      Sorok(std::move(sorok))
{
    // The rows now live in Sorok, and everything below reads them from there, as the parameter has
    // been moved from. The report gets no owner: PreviewElolegListaRpt keeps it on the stack.
    setObjectName(QStringLiteral("qr_ElolegLista"));
    title = QStringLiteral("Előleg kifizetés: ") + UgyfelRiport::datum(tol) + QStringLiteral(" - ")
        + UgyfelRiport::datum(ig);
    setCursor(&Sorok);
    const QSqlDatabase db = TDataModule1::programConnection();
    const Dialect &d = Dialect::of(db);
    const Dialect *dp = &d;
    // Looked up once, as the loop needs the same column for each row.
    const int formaCol = Sorok.rows().columnIndex(QStringLiteral("EllFormaTeljesNev"));
    // One pass fills the sums per kind and the grand totals. Two rows of one kind with 10 000 / 2
    // 000 and 5 000 / 1 000 give that kind 15 000 / 3 000; a row of another kind with 20 000 / 4
    // 000 brings the grand totals to 35 000 / 7 000.
    for (qsizetype r = 0; r < Sorok.rows().size(); ++r) {
        const Currency osszeg = d.currencyFromSql(Sorok.rows().value(r, QStringLiteral("Osszeg")));
        const Currency reszlet = d.currencyFromSql(Sorok.rows().value(r, QStringLiteral("HaviReszlet")));
        // operator[] adds a fresh pair for a kind not met before. The key has to equal what
        // Sorok.text gives for the same row, because the footers look the sums up by that text.
        auto &sum = m_osszegek[Sorok.rows().value(r, formaCol).toString()];
        sum.first = sum.first + osszeg;
        sum.second = sum.second + reszlet;
        m_osszeg = m_osszeg + osszeg;
        m_reszlet = m_reszlet + reszlet;
    }
    const QFont bold = riportFont(Arial, 8, true);
    const QFont plain = riportFont(Arial, 8);
    // For sums that are Currency already; the amounts of a row go through currencyFromSql first.
    const auto ft = [](Currency c) { return UgyfelRiport::ftOsszeg(QVariant::fromValue(c)); };

    // Room for two lines of captions, at 1 and 17, each 16 high. The detail band has the same
    // height and the same tops, so each value stands where its caption does.
    ColumnHeaderBand1 = addBand(ReportBand::ColumnHeader, 34);
    ColumnHeaderBand1->name = QStringLiteral("ColumnHeaderBand1");
    const QList<std::pair<QString, QRectF>> fejlec = {
        {QStringLiteral("Név"), QRectF(30, 1, 200, 16)},
        {QStringLiteral("Szül.idő"), QRectF(234, 1, 80, 16)},
        {QStringLiteral("Eredeti Ügyiratszám"), QRectF(318, 1, 150, 16)},
        {QStringLiteral("Előleg dátuma"), QRectF(30, 17, 100, 16)},
        {QStringLiteral("Előleg ügyiratszám"), QRectF(134, 17, 150, 16)},
        {QStringLiteral("Előleg"), QRectF(288, 17, 120, 16)},
        {QStringLiteral("Havi részlet"), QRectF(412, 17, 120, 16)},
    };
    for (const auto &[caption, rect] : fejlec)
        ColumnHeaderBand1->addLabel(rect, caption).setFont(bold);
    ReportLabel &alairasFejlec = ColumnHeaderBand1->addLabel(QRectF(560, 17, 150, 16), QStringLiteral("Aláírás"));
    alairasFejlec.setFont(bold);
    // The heading and the dotted line of the rows follow the same flag, so the signature column
    // appears or vanishes as a whole.
    alairasFejlec.enabled = alairas;

    GroupHeaderBand1 = addBand(ReportBand::GroupHeader, 20);
    GroupHeaderBand1->name = QStringLiteral("GroupHeaderBand1");
    // A group ends where this value changes, while m_osszegek holds a kind's sum over all rows.
    // The rows therefore need to come ordered by kind: in the order A, B, A the kind A would get
    // two footers, each with its full sum.
    GroupHeaderBand1->groupKey = [this](const ReportContext &) {
        return Sorok.value(QStringLiteral("EllFormaTeljesNev"));
    };
    GroupHeaderBand1
        ->addLabel(QRectF(0, 2, 700, 16),
                   [this](const ReportContext &) { return Sorok.text(QStringLiteral("EllFormaTeljesNev")); })
        .setFont(riportFont(Arial, 9, true));

    DetailBand1->height = 34;
    // A group's footer prints once the next row is read: it sums the kind of the last row printed.
    DetailBand1->beforePrint = [this](ReportBand &, const ReportContext &, bool &) {
        m_forma = Sorok.text(QStringLiteral("EllFormaTeljesNev"));
    };
    DetailBand1
        ->addLabel(QRectF(0, 1, 26, 16),
                   [](const ReportContext &c) { return QString::number(c.recordNumber) + QLatin1Char('.'); })
        .setFont(plain);
    DetailBand1
        ->addLabel(QRectF(30, 1, 200, 16),
                   [this](const ReportContext &) { return Sorok.text(QStringLiteral("UgyfelNev")); })
        .setFont(plain);
    DetailBand1
        ->addLabel(QRectF(234, 1, 80, 16),
                   [this, db](const ReportContext &) { return datumText(db, Sorok.value(QStringLiteral("SzulIdo"))); })
        .setFont(plain);
    DetailBand1
        ->addLabel(QRectF(318, 1, 150, 16),
                   [this](const ReportContext &) { return Sorok.text(QStringLiteral("FelvUgyiratszam")); })
        .setFont(plain);
    DetailBand1
        ->addLabel(QRectF(30, 17, 100, 16),
                   [this, db](const ReportContext &) { return datumText(db, Sorok.value(QStringLiteral("Datum"))); })
        .setFont(plain);
    DetailBand1
        ->addLabel(QRectF(134, 17, 150, 16),
                   [this](const ReportContext &) { return Sorok.text(QStringLiteral("HatarozatSzam")); })
        .setFont(plain);
    // The amount is converted from the stored form on each print of the row, just as the
    // constructor's loop did for the sums, so rows and totals agree.
    ReportLabel &osszeg = DetailBand1->addLabel(QRectF(288, 17, 120, 16), [this, dp](const ReportContext &) {
        return UgyfelRiport::ftOsszeg(QVariant::fromValue(dp->currencyFromSql(Sorok.value(QStringLiteral("Osszeg")))));
    });
    ReportLabel &reszlet = DetailBand1->addLabel(QRectF(412, 17, 120, 16), [this, dp](const ReportContext &) {
        return UgyfelRiport::ftOsszeg(
            QVariant::fromValue(dp->currencyFromSql(Sorok.value(QStringLiteral("HaviReszlet")))));
    });
    for (ReportLabel *l : {&osszeg, &reszlet}) {
        l->alignment = Qt::AlignRight | Qt::AlignTop;
        l->setFont(plain);
    }
    ReportLabel &vonal = DetailBand1->addLabel(QRectF(560, 17, 150, 16),
                                               QStringLiteral("..............................."));
    vonal.setFont(plain);
    vonal.enabled = alairas;

    // A group's sums and the grand totals.
    GroupFooterBand1 = addBand(ReportBand::GroupFooter, 20);
    GroupFooterBand1->name = QStringLiteral("GroupFooterBand1");
    // Header and footer share one key, so a group closes exactly where the next one opens.
    GroupFooterBand1->groupKey = GroupHeaderBand1->groupKey;
    GroupFooterBand1->addLabel(QRectF(134, 2, 150, 16), QStringLiteral("Összesen:")).setFont(bold);
    // Runs when the footer prints, with m_forma still naming the finished group. value() returns a
    // default pair for a kind it doesn't find and leaves the hash unchanged.
    ReportLabel &gOsszeg = GroupFooterBand1->addLabel(
        QRectF(288, 2, 120, 16), [this, ft](const ReportContext &) { return ft(m_osszegek.value(m_forma).first); });
    ReportLabel &gReszlet = GroupFooterBand1->addLabel(
        QRectF(412, 2, 120, 16), [this, ft](const ReportContext &) { return ft(m_osszegek.value(m_forma).second); });
    SummaryBand1 = addBand(ReportBand::Summary, 24);
    SummaryBand1->name = QStringLiteral("SummaryBand1");
    SummaryBand1->topRule = true;
    SummaryBand1->addLabel(QRectF(134, 4, 150, 16), QStringLiteral("Összesen:")).setFont(bold);
    // Unlike the group sums, the grand totals become fixed text here during construction, so the
    // summing loop has to stay above this point.
    ReportLabel &sOsszeg = SummaryBand1->addLabel(QRectF(288, 4, 120, 16), ft(m_osszeg));
    ReportLabel &sReszlet = SummaryBand1->addLabel(QRectF(412, 4, 120, 16), ft(m_reszlet));
    for (ReportLabel *l : {&gOsszeg, &gReszlet, &sOsszeg, &sReszlet}) {
        l->alignment = Qt::AlignRight | Qt::AlignTop;
        l->setFont(bold);
    }
}

void PreviewElolegListaRpt(QObject *AOwner, int nUser, bool alairas)
{
    // The period starts out as the whole of today, so a dialog accepted unchanged lists today's
    // advances.
    QDateTime tol(QDate::currentDate(), QTime(0, 0));
    QDateTime ig(QDate::currentDate(), QTime(23, 59, 59));
    int mode = 0, data = 0;
    // The dialog writes the chosen period back into tol and ig; an answer other than IDOK ends
    // here, before the database is read.
    if (InputDatumF(AOwner, nUser, QStringLiteral("Leválogatás dátuma"), QStringLiteral("A Leválogatás dátuma"), tol,
                    ig, mode, data)
        != IDOK)
        return;
    // Only the days are passed on; the times of tol and ig play no part in the query.
    RowSet sorok = KornyezetLista::elolegek(TDataModule1::programConnection(), tol.date(), ig.date());
    if (sorok.isEmpty()) {
        ShowMessageBox(QStringLiteral("Nincs adat ami megjeleníthető"), QStringLiteral("Üzenet"), MB_ICONASTERISK,
                       MB_OK);
        return;
    }
    // The rows are moved into the report, so the empty test has to come before this line. The cast
    // gives a null parent if AOwner is no widget.
    Tqr_ElolegLista report(tol.date(), ig.date(), std::move(sorok), alairas);
    presentReport(report, false, qobject_cast<QWidget *>(AOwner));
}
