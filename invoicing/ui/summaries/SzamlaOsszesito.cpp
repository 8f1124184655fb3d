/*
 * Builds and previews a printed summary of invoices by supplier. The constructor lays out the
 * bands once, with lambdas that fetch their values only while printing; Open then runs the
 * statement, and value() reads the row the report cursor stands on. Sums gather in members as
 * detail rows are printed, are shown by the group footer and the summary band, and are cleared at
 * the start of a run or of a group. The two Show functions ask for the period, set the title and
 * hand over to mutat. SetTitle and Open must come before the preview.
 */
#include "invoicing/ui/summaries/SzamlaOsszesito.h"

#include "common/model/base/DataModule.h"
#include "common/ui/controls/InputDatum.h"
#include "common/ui/output/RowSetReportCursor.h"
#include "invoicing/model/engine/SzlaOsszeg.h"
#include "invoicing/model/settings/SzlaContext.h"
#include "invoicing/ui/arrears/SzlaListaCellak.h"
#include "platform/data/DatasetUtils.h"
#include "platform/data/Dialect.h"

using namespace SzamlaOsszesitoService;
using namespace szlalista;

namespace {

// A date cell with a two-digit year: 5 March 2024 gives "24.03.05.". A null or unreadable value
// gives an empty cell.
QString napText(const QVariant &v)
{
    const QDate d = v.toDate();
    return d.isValid() ? d.toString(QStringLiteral("yy.MM.dd.")) : QString();
}

} // namespace

TfrmSzamlaOsszesito::TfrmSzamlaOsszesito(QObject *AOwner)
    : TfrmQRBase2(AOwner)
{
    setObjectName(QStringLiteral("frmSzamlaOsszesito"));
    qrBase->title = QStringLiteral("Számla összesítő");
    m_format = MakeOsszegFormat(GetSzlaOsszegFormat(DataModule1->adbOmnira()), QString());
    for (const char *f : {"Netto", "Afa", "Brutto", "KerekitesMerteke"})
        quReport->addField(QString::fromLatin1(f), FieldKind::Currency);
    // The sums live in members, so a second run of the same report would add to the first one's
    // without this reset.
    qrBase->beforeRun = [this] {
        m_csopNetto = m_csopAfa = m_csopBrutto = m_netto = m_afa = m_brutto = Currency();
        m_penznem.clear();
    };

    ReportBand *comment = qrBase->TitleBand1->addChild(22);
    comment->name = QStringLiteral("ChildComment");
    LabelComment = &comment->addLabel(QRectF(0, 2, 0, 17));
    LabelComment->name = QStringLiteral("LabelComment");
    LabelComment->fullWidth = true;
    LabelComment->alignment = Qt::AlignHCenter | Qt::AlignTop;
    LabelComment->setFont(riportFont(Times, 11));

    const QFont bold = riportFont(Times, 9, true);
    ReportBand *fejlec = qrBase->addBand(ReportBand::ColumnHeader, 20);
    fejlec->name = QStringLiteral("ColumnHeaderBand1");
    fejlec->setFont(bold);
    struct Oszlop {
        const char *fej;
        qreal bal, szel;
        bool jobbra;
    };
    const Oszlop oszlopok[] = {{"Számlaszám", 0, 90, false},       {"Számla kelte", 94, 56, false},
                               {"Vevő neve", 154, 150, false},     {"Nettó", 308, 90, true},
                               {"ÁFA érték", 402, 80, true},       {"Bruttó", 486, 90, true},
                               {"Fizetési határidő", 580, 66, false}, {"Teljesítés időpontja", 650, 68, false}};
    for (const Oszlop &o : oszlopok) {
        const QString fej = QString::fromUtf8(o.fej);
        // The caption is captured by value, because the label asks for it at print time, when the
        // loop variable is long gone.
        ReportLabel &l = cella(
            fejlec, o.bal, o.szel, [fej](const ReportContext &) { return fej; }, o.jobbra);
        l.wordWrap = true;
    }
    // Replaces the height of 20 given above, leaving room for captions that wrap to a second line,
    // such as "Teljesítés időpontja" in its 68 wide column.
    fejlec->height = 32;

    GroupHeaderBand1 = qrBase->addBand(ReportBand::GroupHeader, 20);
    GroupHeaderBand1->name = QStringLiteral("GroupHeaderBand1");
    GroupHeaderBand1->setFont(bold);
    // The group changes when the supplier's name changes from one row to the next, so the
    // statement must deliver a supplier's rows one after the other.
    GroupHeaderBand1->groupKey = [this](const ReportContext &) { return value("SzallitoNev"); };
    cella(GroupHeaderBand1, 0, 718, [this](const ReportContext &) { return value("SzallitoNev").toString(); });

    ReportBand *detail = qrBase->DetailBand1;
    detail->height = 19;
    detail->setFont(riportFont(Times, 9));
    qrlSzamlaszam = &cella(detail, 0, 90, [this](const ReportContext &) { return value("Szamlaszam").toString(); });
    qrlSzamlaszam->name = QStringLiteral("qrlSzamlaszam");
    cella(detail, 94, 56, [this](const ReportContext &) { return napText(value("SzamlaKelte")); });
    cella(detail, 154, 150, [this](const ReportContext &) { return value("VevoNev").toString(); });
    cella(
        detail, 308, 90, [this](const ReportContext &) { return Osszeg(money("Netto")); }, true)
        .name = QStringLiteral("qrlNetto");
    cella(
        detail, 402, 80, [this](const ReportContext &) { return Osszeg(money("Afa")); }, true)
        .name = QStringLiteral("qrlAfa");
    cella(
        detail, 486, 90,
        [this](const ReportContext &) {
            // The gross cell shows the rounded amount with the row's own currency name, while net
            // and VAT go through Osszeg with the common format and carry no currency.
            return HatralekService::HatralekPenz(RoundedBrutto()) + QLatin1Char(' ')
                + value("PenzNemRovidNev").toString();
        },
        true)
        .name = QStringLiteral("qrlBrutto");
    cella(detail, 580, 66, [this](const ReportContext &) { return napText(value("FizetesiHatarido")); });
    cella(detail, 650, 68, [this](const ReportContext &) { return napText(value("TeljesitesIdeje")); });
    // A row is added once it has been printed, so a footer that follows it already includes it.
    // The gross sums take RoundedBrutto, the same figure the row shows, so the printed column adds
    // up to its total. m_penznem keeps the currency of the last row printed, which the totals then
    // show.
    detail->afterPrint = [this](ReportBand &, const ReportContext &) {
        m_csopNetto += money("Netto");
        m_csopAfa += money("Afa");
        m_csopBrutto += RoundedBrutto();
        m_netto += money("Netto");
        m_afa += money("Afa");
        m_brutto += RoundedBrutto();
        m_penznem = value("PenzNemRovidNev").toString();
    };

    // Takes pointers to the sums, not their values: the bands are built while the sums are still
    // zero, and the lambdas read them at print time. The members pointed to live as long as the
    // form.
    const auto osszegek = [this](ReportBand *band, const Currency *netto, const Currency *afa, const Currency *brutto) {
        cella(band, 154, 150, [](const ReportContext &) { return QStringLiteral("Összesen:"); });
        cella(
            band, 308, 90, [this, netto](const ReportContext &) { return Osszeg(*netto); }, true);
        cella(
            band, 402, 80, [this, afa](const ReportContext &) { return Osszeg(*afa); }, true);
        cella(
            band, 486, 90,
            [this, brutto](const ReportContext &) { return Osszeg(*brutto) + QLatin1Char(' ') + m_penznem; }, true);
    };
    GroupFooterBand1 = qrBase->addBand(ReportBand::GroupFooter, 22);
    GroupFooterBand1->name = QStringLiteral("GroupFooterBand1");
    GroupFooterBand1->setFont(bold);
    // Header and footer share one key, so a group is closed at the same row where the next one
    // opens.
    GroupFooterBand1->groupKey = GroupHeaderBand1->groupKey;
    osszegek(GroupFooterBand1, &m_csopNetto, &m_csopAfa, &m_csopBrutto);
    // With a single supplier the group total would only repeat the summary band's total.
    GroupFooterBand1->beforePrint = [this](ReportBand &, const ReportContext &, bool &print) {
        print = !m_egySzallito;
    };
    // Cleared when the next group's header is about to print, after the footer has shown the sums
    // of the group before. The report sums m_netto, m_afa and m_brutto are left alone here.
    GroupHeaderBand1->beforePrint = [this](ReportBand &, const ReportContext &, bool &) {
        m_csopNetto = m_csopAfa = m_csopBrutto = Currency();
    };

    SummaryBand1 = qrBase->addBand(ReportBand::Summary, 26);
    SummaryBand1->name = QStringLiteral("SummaryBand1");
    SummaryBand1->topRule = true;
    SummaryBand1->setFont(riportFont(Times, 10, true));
    osszegek(SummaryBand1, &m_netto, &m_afa, &m_brutto);
}

void TfrmSzamlaOsszesito::SetTitle(const QString &title, const QString &comment)
{
    // An empty title keeps the one set by the constructor, but the comment line is replaced even
    // by an empty text.
    if (!title.isEmpty())
        qrBase->title = title;
    LabelComment->text = comment;
}

bool TfrmSzamlaOsszesito::Open(const HatralekService::Lekerdezes &l)
{
    // The rounding mode is read again at each opening and has to be set before printing, since
    // RoundedBrutto uses it for the cells and the sums.
    m_kerekitesMod = SzlaKerekitesMod(quReport->database());
    quReport->close();
    quReport->setSql(l.sql);
    for (const Param &p : l.params)
        quReport->setParam(p.name, p.value);
    quReport->open();
    return !quReport->isEmpty();
}

// The column's value in the row now being printed. A column the statement does not return gives an
// empty QVariant, which prints as an empty cell or counts as zero in money().
QVariant TfrmSzamlaOsszesito::value(const char *column) const
{
    const Field *f = quReport->findField(QString::fromLatin1(column));
    return f ? f->valueAt(qrBase->ReportCursor1.row()) : QVariant();
}

// Null counts as zero, a value already held as Currency is taken as it is, and another type is
// converted by the database's dialect.
Currency TfrmSzamlaOsszesito::money(const char *column) const
{
    const QVariant v = value(column);
    if (v.isNull())
        return Currency();
    if (v.typeId() == QMetaType::fromType<Currency>().id())
        return v.value<Currency>();
    return quReport->dialect().currencyFromSql(v);
}

Currency TfrmSzamlaOsszesito::RoundedBrutto() const
{
    return SzlaKerekit(money("Brutto"), money("KerekitesMerteke"), m_kerekitesMod);
}

QString TfrmSzamlaOsszesito::Osszeg(Currency value) const
{
    return FormatNumber(value, m_format);
}

void TfrmSzamlaOsszesito::DetailBand1BeforePrint(ReportBand &Sender, const ReportContext &context, bool &PrintBand)
{
    // The base class handles the band first. One label serves all rows, so its font is set afresh
    // for each: a row with StornoKeszult 1 is struck out, and the next ordinary row must lose the
    // line again.
    TfrmQRBase2::DetailBand1BeforePrint(Sender, context, PrintBand);
    QFont f = riportFont(Times, 9);
    f.setStrikeOut(value("StornoKeszult").toInt() == 1);
    qrlSzamlaszam->setFont(f);
}

namespace {

// The period asked, start at 0:00:00 and end at 23:59:59; false when cancelled.
bool idoszak(QObject *AOwner, int nUser, QDateTime &tol, QDateTime &ig)
{
    // Both ends start as today; an invalid QTime beside a valid date counts as midnight.
    tol = QDateTime(SzlaContext::Today(), QTime());
    ig = tol;
    int formType = 0, data = 0;
    return InputDatumF(AOwner, nUser, QStringLiteral("Összesítés időszaka"),
                       QStringLiteral("Mely időszakról készüljön összesítés:"), tol, ig, formType, data)
        == 1;
}

// Without a row only the message appears and no preview opens. The report is passed by reference
// and must outlive presentReport, so the callers hold it in a FormPtr until this returns.
void mutat(TfrmSzamlaOsszesito &report, const HatralekService::Lekerdezes &l)
{
    if (!report.Open(l)) {
        report.ShowInformationMessage(NincsTetel);
        return;
    }
    presentReport(*report.qrBase, false, &report);
}

QString napSzoveg(const QDateTime &t)
{
    return t.date().toString(QStringLiteral("yyyy.MM.dd"));
}

} // namespace

// Cancelling the period returns 1 too, so the result does not tell whether a report was shown. The
// comment line is the period, such as "2024.01.01 - 2024.03.31".
int ShowSzamlaOsszesito(QObject *AOwner, int nUser, DatumOszlop oszlop, const QString &title, bool csakNormal)
{
    QDateTime tol, ig;
    if (!idoszak(AOwner, nUser, tol, ig))
        return 1;
    FormPtr<TfrmSzamlaOsszesito> report(CreateForm<TfrmSzamlaOsszesito>(AOwner));
    report->SetTitle(title, napSzoveg(tol) + QStringLiteral(" - ") + napSzoveg(ig));
    mutat(*report, Osszesito(oszlop, csakNormal, tol.date(), ig.date()));
    return 1;
}

int ShowSzallitoOsszesito(QObject *AOwner, int nUser, const QVariant &szallitoID, const QString &title)
{
    QDateTime tol, ig;
    if (!idoszak(AOwner, nUser, tol, ig))
        return 1;
    FormPtr<TfrmSzamlaOsszesito> report(CreateForm<TfrmSzamlaOsszesito>(AOwner));
    // Has to be set before the preview, since the group footer looks at it while printing.
    report->SetEgySzallito(true);
    report->SetTitle(title, SzallitoNev(report->quReport->database(), szallitoID));
    mutat(*report, Osszesito(DatumOszlop::SzamlaKelte, false, tol.date(), ig.date(), szallitoID));
    return 1;
}
