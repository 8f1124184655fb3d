/*
 * Builds and previews the printed arrears, cancellation and receivables lists. An entry routine at
 * the end asks for the dates it needs, creates a report form, hands it a HatralekService statement
 * or the caller's own, and presents it. The constructors lay out bands whose cells are functions
 * that fetch the value at the report cursor's row when printed, so the layout can precede the
 * data. The arrears list keeps running totals in members that after-print hooks add to and clear,
 * and the month variant wraps those hooks. Mode, title and data must be set before the preview.
 */
#include "invoicing/ui/arrears/HatralekosListaRpt.h"

#include "common/model/base/DataModule.h"
#include "common/ui/controls/InputDatum.h"
#include "common/ui/output/RowSetReportCursor.h"
#include "invoicing/model/engine/SzlaOsszeg.h"
#include "invoicing/model/settings/SzlaContext.h"
#include "invoicing/ui/arrears/SzlaListaCellak.h"
#include "platform/data/DatasetUtils.h"
#include "platform/data/Dialect.h"

using namespace HatralekService;
using namespace szlalista;

namespace {

// Null or an unreadable date prints as nothing. The closing dot sets this row format apart from
// datumText, which serves the comment line.
QString napText(const QVariant &v)
{
    const QDate d = v.toDate();
    return d.isValid() ? d.toString(QStringLiteral("yyyy.MM.dd.")) : QString();
}

QString datumText(const QDate &d)
{
    return d.toString(QStringLiteral("yyyy.MM.dd"));
}

// A fixed caption as a cell: the text is copied into the function, so it does not depend on the
// caller's string living until printing.
ReportLabel &felirat(ReportBand *band, qreal left, qreal width, const QString &text, bool right = false)
{
    return cella(
        band, left, width, [text](const ReportContext &) { return text; }, right);
}

// The comment line under the title.
ReportLabel *megjegyzesSor(TfrmQRBase2 &form, ReportBand **band)
{
    *band = form.qrBase->TitleBand1->addChild(22);
    (*band)->name = QStringLiteral("ChildComment");
    ReportLabel &l = (*band)->addLabel(QRectF(0, 2, 0, 17));
    l.name = QStringLiteral("LabelComment");
    l.fullWidth = true;
    l.alignment = Qt::AlignHCenter | Qt::AlignTop;
    l.setFont(riportFont(Times, 11));
    return &l;
}

// Null counts as zero, so a missing amount does not disturb a sum. A value that already is a
// Currency is taken as it stands; anything else is converted by the dialect.
Currency penzErtek(const Dialect &d, const QVariant &v)
{
    if (v.isNull())
        return Currency();
    if (v.typeId() == QMetaType::fromType<Currency>().id())
        return v.value<Currency>();
    return d.currencyFromSql(v);
}

// Replaces the statement of a dataset that may be open, hence the close first. The parameters
// follow the text they belong to, and opening is left to the caller.
void kotes(Dataset *ds, const QString &sql, const QList<Param> &params)
{
    ds->close();
    ds->setSql(sql);
    for (const Param &p : params)
        ds->setParam(p.name, p.value);
}

} // namespace

// ---------------------------------------------------------------------------------------
// The arrears and cancellation lists

TfrmHatralekosListaRpt::TfrmHatralekosListaRpt(QObject *AOwner)
    : TfrmQRBase2(AOwner)
{
    setObjectName(QStringLiteral("frmHatralekosListaRpt"));
    // The money fields are declared before any statement is set, so that the amount format is in
    // place when the dataset opens.
    quReport->addField(QStringLiteral("Hatralek"), FieldKind::Currency)
        .setDisplayFormat(GetSzlaOsszegFormat(DataModule1->adbOmnira()));
    quReport->addField(QStringLiteral("KerekitesMerteke"), FieldKind::Currency);
    LabelComment = megjegyzesSor(*this, &ChildComment);
    // Clears what an earlier run left behind; without this a second run of the same report would
    // add to the first run's totals.
    qrBase->beforeRun = [this] {
        m_csoportOsszeg = Currency();
        m_osszeg = Currency();
        m_penznem.clear();
    };
    Build();
}

// Adds the bands once, from the constructor. The cells read m_mode and the row only when they are
// printed, which is why SetMode and Open may come later.
void TfrmHatralekosListaRpt::Build()
{
    const QFont plain = riportFont(Times, 9);
    const QFont bold = riportFont(Times, 9, true);

    ColumnHeaderBand1 = qrBase->addBand(ReportBand::ColumnHeader, 20);
    ColumnHeaderBand1->name = QStringLiteral("ColumnHeaderBand1");
    ColumnHeaderBand1->setFont(bold);
    cella(ColumnHeaderBand1, 0, 40, [this](const ReportContext &) { return SorszamFejlec(); });
    felirat(ColumnHeaderBand1, 44, 100, QStringLiteral("Számlaszám"));
    felirat(ColumnHeaderBand1, 148, 150, QStringLiteral("Vevő"));
    felirat(ColumnHeaderBand1, 302, 160, QStringLiteral("Cím"));
    // The mode chooses the meaning of this column: phone for 0, original invoice for 1 and 3,
    // empty otherwise. The detail cell named qrlHarmadik switches on the same modes, and the two
    // have to be changed together.
    cella(ColumnHeaderBand1, 466, 90, [this](const ReportContext &) {
        switch (m_mode) {
        case 0: return QStringLiteral("Telefonszám");
        case 1:
        case 3: return QStringLiteral("Eredeti számla");
        default: return QString();
        }
    });
    felirat(ColumnHeaderBand1, 560, 64, QStringLiteral("Határidő"));
    felirat(ColumnHeaderBand1, 628, 90, QStringLiteral("Összeg"), true);

    GroupHeaderBand1 = qrBase->addBand(ReportBand::GroupHeader, 22);
    GroupHeaderBand1->name = QStringLiteral("GroupHeaderBand1");
    GroupHeaderBand1->setFont(bold);
    // A new group begins when the account number changes, so the rows of one account have to
    // arrive next to each other; scattered rows would split its subtotal.
    GroupHeaderBand1->groupKey = [this](const ReportContext &) { return value("SzallitoSzamlaszam"); };
    cella(GroupHeaderBand1, 0, 718, [this](const ReportContext &) {
        return SzamlaszamFelirat() + QLatin1Char(' ') + value("SzallitoSzamlaszam").toString() + QStringLiteral("  ")
            + value("SzallitoNev").toString();
    });

    ReportBand *detail = qrBase->DetailBand1;
    detail->height = 19;
    detail->setFont(plain);
    cella(detail, 0, 40, [](const ReportContext &c) { return QString::number(c.recordNumber) + QLatin1Char('.'); });
    qrlSzamlaszam = &cella(detail, 44, 100, [this](const ReportContext &) { return value("Szamlaszam").toString(); });
    qrlSzamlaszam->name = QStringLiteral("qrlSzamlaszam");
    cella(detail, 148, 150, [this](const ReportContext &) { return value("VevoNev").toString(); });
    cella(detail, 302, 160, [this](const ReportContext &) { return value("VevoCim").toString(); });
    ReportLabel &harmadik = cella(detail, 466, 90, [this](const ReportContext &) {
        switch (m_mode) {
        // The two phone columns are joined without a separator, so a row with one of them filled
        // shows just that number.
        case 0: return value("UTelefon").toString() + value("JszTelefon").toString();
        case 1:
        case 3: return value("EredetiSzamlaszam").toString();
        default: return QString();
        }
    });
    harmadik.name = QStringLiteral("qrlHarmadik");
    cella(detail, 560, 64, [this](const ReportContext &) { return napText(value("FizetesiHatarido")); });
    ReportLabel &osszeg = cella(
        detail, 628, 90,
        [this](const ReportContext &) {
            return HatralekPenz(RoundedAmount()) + QLatin1Char(' ') + value("PenzNemRovidNev").toString();
        },
        true);
    osszeg.name = QStringLiteral("qrlOsszeg");
    // Adds the amount as rounded for print, not the stored one, so the totals agree with the
    // printed figures. With step 5 and rounding to the nearest, two rows of 102 print as 100 each
    // and total 200, not 204. The currency name kept for the summary is that of the latest row.
    detail->afterPrint = [this](ReportBand &, const ReportContext &) {
        const Currency c = RoundedAmount();
        m_csoportOsszeg += c;
        m_osszeg += c;
        m_penznem = value("PenzNemRovidNev").toString();
    };

    GroupFooterBand1 = qrBase->addBand(ReportBand::GroupFooter, 24);
    GroupFooterBand1->name = QStringLiteral("GroupFooterBand1");
    GroupFooterBand1->setFont(bold);
    // Header and footer share one key function, so they break at the same rows.
    GroupFooterBand1->groupKey = GroupHeaderBand1->groupKey;
    cella(GroupFooterBand1, 302, 250, [this](const ReportContext &) { return CsoportOsszesen(); });
    // The right edge, 560 + 158 = 718, matches that of the amount column, 628 + 90, so the
    // subtotal stands under the figures.
    cella(
        GroupFooterBand1, 560, 158, [this](const ReportContext &) { return HatralekPenz(m_csoportOsszeg); }, true);
    // Cleared only after the footer has printed the subtotal; the next group then starts from
    // zero.
    GroupFooterBand1->afterPrint = [this](ReportBand &, const ReportContext &) { m_csoportOsszeg = Currency(); };

    SummaryBand1 = qrBase->addBand(ReportBand::Summary, 26);
    SummaryBand1->name = QStringLiteral("SummaryBand1");
    SummaryBand1->topRule = true;
    SummaryBand1->setFont(riportFont(Times, 10, true));
    cella(SummaryBand1, 302, 250, [this](const ReportContext &) { return MindOsszesen(); });
    cella(
        SummaryBand1, 540, 178,
        [this](const ReportContext &) { return HatralekPenz(m_osszeg) + QLatin1Char(' ') + m_penznem; }, true);
}

void TfrmHatralekosListaRpt::SetTitle(const QString &title, const QString &comment)
{
    qrBase->title = title;
    LabelComment->text = comment;
}

// Reads the rounding mode once for the whole run, because RoundedAmount needs it for the rows. The
// result is false when the list is empty, which lets mutat show a message instead of a preview.
bool TfrmHatralekosListaRpt::Open(const Lekerdezes &l)
{
    m_kerekitesMod = SzlaKerekitesMod(quReport->database());
    kotes(quReport, l.sql, l.params);
    quReport->open();
    return !quReport->isEmpty();
}

// Takes the value at the report cursor's row, not at the dataset's own position. A column the
// statement does not return gives a null value, which the text cells print as empty.
QVariant TfrmHatralekosListaRpt::value(const char *column) const
{
    const Field *f = quReport->findField(QString::fromLatin1(column));
    return f ? f->valueAt(qrBase->ReportCursor1.row()) : QVariant();
}

Currency TfrmHatralekosListaRpt::money(const char *column) const
{
    return penzErtek(quReport->dialect(), value(column));
}

// The one source for the printed amount and for the totals, so the two cannot drift apart. The
// step comes from the row itself, the mode from Open.
Currency TfrmHatralekosListaRpt::RoundedAmount() const
{
    return SzlaKerekit(money("Hatralek"), money("KerekitesMerteke"), m_kerekitesMod);
}

void TfrmHatralekosListaRpt::DetailBand1BeforePrint(ReportBand &Sender, const ReportContext &context, bool &PrintBand)
{
    TfrmQRBase2::DetailBand1BeforePrint(Sender, context, PrintBand);
    QFont f = riportFont(Times, 9);
    // The label is shared by the rows, so its font is set anew for each one; otherwise the
    // strike-out of a cancelled invoice would stay on the rows after it. A null flag reads as 0
    // and is not struck out.
    f.setStrikeOut(value("StornoKeszult").toInt() == 1);
    qrlSzamlaszam->setFont(f);
}

// ---------------------------------------------------------------------------------------

TfrmHatralekosListaRpt2::TfrmHatralekosListaRpt2(QObject *AOwner)
    : TfrmHatralekosListaRpt(AOwner)
{
    setObjectName(QStringLiteral("frmHatralekosListaRpt2"));
    // Starts each account's group on its own page; the rest is the base list unchanged.
    GroupHeaderBand1->forceNewPage = true;
}

// ---------------------------------------------------------------------------------------

TfrmHatralekosListaHonapCsopRpt::TfrmHatralekosListaHonapCsopRpt(QObject *AOwner)
    : TfrmHatralekosListaRpt(AOwner)
{
    setObjectName(QStringLiteral("frmHatralekosListaHonapCsopRpt"));
    const QFont bold = riportFont(Times, 9, true);
    // The base handler is kept and called first, since assigning a new one alone would leave the
    // group and grand totals uncleared.
    const auto eredeti = qrBase->beforeRun;
    qrBase->beforeRun = [this, eredeti] {
        eredeti();
        m_honapOsszeg = Currency();
    };
    GroupHeaderHocsop = qrBase->addBand(ReportBand::GroupHeader, 20);
    GroupHeaderHocsop->name = QStringLiteral("GroupHeaderHocsop");
    GroupHeaderHocsop->setFont(bold);
    // The account number is part of the key, so the inner group also breaks when the supplier
    // changes but Hocsop does not: "A|2" and "B|2" are different groups, and neither takes over
    // the other's subtotal.
    GroupHeaderHocsop->groupKey = [this](const ReportContext &) {
        return QVariant(value("SzallitoSzamlaszam").toString() + QLatin1Char('|') + value("Hocsop").toString());
    };
    cella(GroupHeaderHocsop, 44, 300, [this](const ReportContext &) { return HonapCsopFelirat(value("Hocsop").toInt()); });
    GroupFooterHocsop = qrBase->addBand(ReportBand::GroupFooter, 22);
    GroupFooterHocsop->name = QStringLiteral("GroupFooterHocsop");
    GroupFooterHocsop->setFont(bold);
    GroupFooterHocsop->groupKey = GroupHeaderHocsop->groupKey;
    felirat(GroupFooterHocsop, 302, 250, QStringLiteral("Összesen:"));
    cella(
        GroupFooterHocsop, 560, 158, [this](const ReportContext &) { return HatralekPenz(m_honapOsszeg); }, true);
    // This subtotal has its own reset, independent of the supplier group's, because several inner
    // groups may fall within one supplier.
    GroupFooterHocsop->afterPrint = [this](ReportBand &, const ReportContext &) { m_honapOsszeg = Currency(); };
    const auto sor = qrBase->DetailBand1->afterPrint;
    // The wrapped hook goes on feeding the group and grand totals; the same rounded amount is then
    // added here, so the inner subtotals add up to the supplier's.
    qrBase->DetailBand1->afterPrint = [this, sor](ReportBand &b, const ReportContext &c) {
        sor(b, c);
        m_honapOsszeg += RoundedAmount();
    };
}

// ---------------------------------------------------------------------------------------
// The bucket totals

TfrmBontotthatralekosLista::TfrmBontotthatralekosLista(QObject *AOwner)
    : TfrmQRBase2(AOwner)
{
    setObjectName(QStringLiteral("frmBontotthatralekosLista"));
    qrBase->title = QStringLiteral("Lejárt tartozások bontása ");
    quReport->addField(QStringLiteral("osszeg"), FieldKind::Currency);
    const QFont bold = riportFont(Times, 11, true);
    ColumnHeaderBand1 = qrBase->addBand(ReportBand::ColumnHeader, 22);
    ColumnHeaderBand1->name = QStringLiteral("ColumnHeaderBand1");
    ColumnHeaderBand1->setFont(bold);
    felirat(ColumnHeaderBand1, 100, 220, QStringLiteral("A tartozás lejárta"));
    felirat(ColumnHeaderBand1, 380, 200, QStringLiteral("Összege"), true);
    ReportBand *detail = qrBase->DetailBand1;
    detail->height = 22;
    detail->setFont(riportFont(Times, 11));
    // The cells take a copy of this function, because they run after the constructor has ended. A
    // missing column gives a null value, as in the arrears list.
    const auto mezo = [this](const char *column) {
        const Field *f = quReport->findField(QString::fromLatin1(column));
        return f ? f->valueAt(qrBase->ReportCursor1.row()) : QVariant();
    };
    cella(detail, 100, 100, [mezo](const ReportContext &) { return mezo("nap").toString(); });
    felirat(detail, 210, 60, QStringLiteral("napja"));
    // A null total is turned into zero by penzErtek and printed as an amount.
    cella(
        detail, 380, 200,
        [this, mezo](const ReportContext &) { return HatralekPenzTized(penzErtek(quReport->dialect(), mezo("osszeg"))); },
        true);
    felirat(detail, 590, 40, QStringLiteral("Ft."));
}

// Unlike the arrears list it does not report an empty result, and its entry routine previews in
// either case.
void TfrmBontotthatralekosLista::Open(const Lekerdezes &l)
{
    kotes(quReport, l.sql, l.params);
    quReport->open();
}

// ---------------------------------------------------------------------------------------
// The receivables list

TfrmKintlevosegListaRpt::TfrmKintlevosegListaRpt(QObject *AOwner)
    : TfrmQRBase2(AOwner)
{
    setObjectName(QStringLiteral("frmKintlevosegListaRpt"));
    qrBase->title = QStringLiteral("Hátralékosok listája");
    qrBase->setOrientation(QPageLayout::Landscape);
    // Held in a local because the summary cell below needs the same format as the Hatralek field.
    const QString format = GetSzlaOsszegFormat(DataModule1->adbOmnira());
    quReport->addField(QStringLiteral("Hatralek"), FieldKind::Currency).setDisplayFormat(format);
    quReport->addField(QStringLiteral("OsszesHatralek"), FieldKind::Currency).setDisplayFormat(QStringLiteral("#,##0"));
    ReportBand *comment = nullptr;
    LabelComment = megjegyzesSor(*this, &comment);
    const QFont plain = riportFont(Times, 9);
    const QFont bold = riportFont(Times, 9, true);
    struct Oszlop {
        QString fej;
        const char *mezo;
        qreal bal, szel;
        bool jobbra;
    };
    // One table drives both the heading and the detail cells, so the two stay aligned. A null
    // field name marks a column without data. The last column ends at 886 + 70 = 956, against 718
    // in the arrears list, which is where the landscape page comes in.
    const QList<Oszlop> oszlopok{
        {QStringLiteral("Vevő"), "VevoNev", 0, 190, false},
        {QStringLiteral("Település"), "VevoTelepules", 194, 110, false},
        {QStringLiteral("Telefon"), "Telefon", 308, 90, false},
        {QStringLiteral("Számlaszám"), "Szamlaszam", 402, 100, false},
        {QStringLiteral("Fizetési határidő"), "FizetesiHatarido", 506, 90, false},
        {QStringLiteral("Összeg"), "Hatralek", 600, 90, true},
        {QStringLiteral("Ügyfél összes hátraléka"), "OsszesHatralek", 694, 110, true},
        {QStringLiteral("Értesítve"), nullptr, 810, 70, false},
        {QStringLiteral("Befizetve"), nullptr, 886, 70, false},
    };
    ColumnHeaderBand1 = qrBase->addBand(ReportBand::ColumnHeader, 20);
    ColumnHeaderBand1->name = QStringLiteral("ColumnHeaderBand1");
    ColumnHeaderBand1->setFont(bold);
    ReportBand *detail = qrBase->DetailBand1;
    detail->height = 20;
    detail->setFont(plain);
    for (const Oszlop &o : oszlopok) {
        felirat(ColumnHeaderBand1, o.bal, o.szel, o.fej, o.jobbra);
        if (!o.mezo) {
            // Left empty for notes by hand.
            detail->addLabel(QRectF(o.bal, 2, o.szel, 16)).bottomRule = true;
            continue;
        }
        // Copied for the cell function, since the table and the loop variable are gone by the time
        // the report is printed.
        const QString mezo = QString::fromLatin1(o.mezo);
        cella(
            detail, o.bal, o.szel,
            [this, mezo](const ReportContext &) {
                const Field *f = quReport->findField(mezo);
                if (!f)
                    return QString();
                const QVariant v = f->valueAt(qrBase->ReportCursor1.row());
                // The due date goes through napText to get the lists' date form; the other columns
                // use the field's display text and so follow the formats set above.
                return mezo == QLatin1String("FizetesiHatarido") ? napText(v) : f->displayTextAt(qrBase->ReportCursor1.row());
            },
            o.jobbra);
    }
    SummaryBand1 = qrBase->addBand(ReportBand::Summary, 24);
    SummaryBand1->name = QStringLiteral("SummaryBand1");
    SummaryBand1->topRule = true;
    SummaryBand1->setFont(bold);
    felirat(SummaryBand1, 402, 100, QStringLiteral("Összesen:"));
    // Sums the whole dataset at print time instead of collecting row by row, so there is no
    // running total to reset. The stored amounts are added without rounding to a step. If the
    // field is missing the loop does not run and zero is printed. The right edge, 506 + 184 = 690,
    // is that of the amount column, 600 + 90.
    cella(
        SummaryBand1, 506, 184,
        [this, format](const ReportContext &) {
            Currency s;
            const Field *f = quReport->findField(QStringLiteral("Hatralek"));
            for (int r = 0; f && r < quReport->recordCount(); ++r)
                s += penzErtek(quReport->dialect(), f->valueAt(r));
            return FormatNumber(s, format);
        },
        true);
}

void TfrmKintlevosegListaRpt::Open(const QString &sql, const QList<Param> &params, const QString &caption)
{
    LabelComment->text = caption;
    kotes(quReport, sql, params);
    quReport->open();
}

// ---------------------------------------------------------------------------------------
// Entry routines

namespace {

// Previews the report, or tells that it has no row.
void mutat(TfrmHatralekosListaRpt &report, const Lekerdezes &l)
{
    // The statement runs here, after the entry routine has set the mode and the title.
    if (!report.Open(l)) {
        report.ShowInformationMessage(NincsTetel);
        return;
    }
    presentReport(*report.qrBase, false, &report);
}

// The cut-off day asked for an arrears list; invalid when cancelled.
QDate lejarat(QObject *AOwner, int nUser)
{
    // Today is the proposed day, and the dialog hands the chosen one back in the same variable. A
    // result other than 1 counts as cancelled.
    QDateTime datum(SzlaContext::Today(), QTime());
    if (InputDatumF(AOwner, nUser, QStringLiteral("Rendezetlen számlák listája"), QStringLiteral("Lejárat határideje: "),
                    datum)
        != 1)
        return QDate();
    return datum.date();
}

} // namespace

int ShowHatralekosLista(QObject *AOwner, int nUser)
{
    const QDate datum = lejarat(AOwner, nUser);
    // Cancelling also returns 1, so the result does not tell a caller whether a list was shown.
    if (!datum.isValid())
        return 1;
    FormPtr<TfrmHatralekosListaRpt> report(CreateForm<TfrmHatralekosListaRpt>(AOwner));
    report->SetMode(0);
    report->SetTitle(QStringLiteral("Rendezetlen számlák listája"), QStringLiteral("Lejárat határideje: ") + datumText(datum));
    mutat(*report, RendezetlenLista(report->quReport->dialect(), datum));
    return 1;
}

int ShowStornoLista(QObject *AOwner, int nUser, int mode)
{
    // The mode serves three times: for the wording of the titles, for the third column, and for
    // the statement that picks the invoices.
    const QString fajta = StornoFajta(mode);
    QDateTime tol(SzlaContext::Today(), QTime()), ig(SzlaContext::Today(), QTime());
    // Passed because the two-date form of the dialog takes them; their values are not read
    // afterwards.
    int formType = 0, data = 0;
    if (InputDatumF(AOwner, nUser, fajta + QStringLiteral(" számlák"), QStringLiteral("Teljesítés ideje:"), tol, ig,
                    formType, data)
        != 1)
        return 1;
    FormPtr<TfrmHatralekosListaRpt> report(CreateForm<TfrmHatralekosListaRpt>(AOwner));
    report->SetMode(mode);
    report->SetTitle(fajta + QStringLiteral(" számlák listája"),
                     QStringLiteral("Teljesítés időszaka: ") + datumText(tol.date()) + QStringLiteral(" - ")
                         + datumText(ig.date()));
    mutat(*report, StornoLista(report->quReport->dialect(), mode, tol.date(), ig.date()));
    return 1;
}

int ShowUgyfelHatralek(QObject *AOwner, int, const QVariant &ugyfelID, const QVariant &jogiszemelyID)
{
    // One of the two ids is enough to name the customer; with neither there is nothing to list,
    // and the routine ends quietly.
    if (ugyfelID.isNull() && jogiszemelyID.isNull())
        return 1;
    // No day is asked for here: today is the cut-off, used alike in the comment line and in the
    // statement.
    const QDate ma = SzlaContext::Today();
    FormPtr<TfrmHatralekosListaRpt2> report(CreateForm<TfrmHatralekosListaRpt2>(AOwner));
    report->SetMode(0);
    report->SetTitle(QStringLiteral("Rendezetlen számlák listája"), QStringLiteral("Lejárat határideje: ") + datumText(ma));
    mutat(*report, UgyfelHatralek(report->quReport->dialect(), ugyfelID, jogiszemelyID, ma));
    return 1;
}

int ShowHatralekHonapCsop(QObject *AOwner, int nUser)
{
    const QDate datum = lejarat(AOwner, nUser);
    if (!datum.isValid())
        return 1;
    FormPtr<TfrmHatralekosListaHonapCsopRpt> report(CreateForm<TfrmHatralekosListaHonapCsopRpt>(AOwner));
    report->SetMode(0);
    report->SetTitle(QStringLiteral("Rendezetlen számlák listája"), QStringLiteral("Lejárat határideje: ") + datumText(datum));
    // Two days go in: the chosen cut-off and today, which differ whenever the user picks another
    // day.
    mutat(*report, HonapCsop(report->quReport->dialect(), datum, SzlaContext::Today()));
    return 1;
}

bool ShowHatralekBontas(QObject *AOwner)
{
    FormPtr<TfrmBontotthatralekosLista> report(CreateForm<TfrmBontotthatralekosLista>(AOwner));
    // Works from today without asking, and opens the preview even when there are no rows.
    report->Open(Bontas(report->quReport->dialect(), SzlaContext::Today()));
    presentReport(*report->qrBase, false, report.get());
    return true;
}

int ShowKintlevosegLista(QObject *AOwner, int, const QString &sql, const QList<Param> &params, const QString &caption)
{
    FormPtr<TfrmKintlevosegListaRpt> report(CreateForm<TfrmKintlevosegListaRpt>(AOwner));
    // The statement and its parameters come from the caller, so the list shows what the caller has
    // selected, and the caption becomes the comment line.
    report->Open(sql, params, caption);
    presentReport(*report->qrBase, false, report.get());
    return 1;
}
