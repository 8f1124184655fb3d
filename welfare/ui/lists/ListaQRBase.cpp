/*
 * Lays out and fills the list reports: a note, column headings, groups by EllatasJogcim, detail
 * rows, a grand total and a page footer with row numbers and carried amounts. The constructor
 * builds the bands and hooks the running totals onto their print events. FormCreate then opens the
 * statement and switches bands and labels off according to the rows and columns that came back.
 * While printing, values are read at ReportCursor1's row through Text and Amount, and the detail,
 * summary and footer events share the counters that resetTotals clears.
 */
#include "welfare/ui/lists/ListaQRBase.h"

#include "welfare/model/lists/ListaService.h"

#include "common/model/base/DataModule.h"
#include "common/ui/output/RowSetReportCursor.h"
#include "welfare/model/lists/UgyfelRiportService.h"
#include "platform/core/MessageBox.h"
#include "platform/data/Dialect.h"
#include "common/model/base/NamedDataset.h"

#include <QCoreApplication>

namespace {

const QString ListaArial = QStringLiteral("Arial");
const QString EllatasJogcim = QStringLiteral("EllatasJogcim");

// Kinds that openQuery may reopen as Currency. Unknown is among them, so an amount column of
// undetermined type is converted too, while the remaining kinds keep their own type.
bool isNumericKind(FieldKind kind)
{
    switch (kind) {
    case FieldKind::Integer:
    case FieldKind::LargeInt:
    case FieldKind::Float:
    case FieldKind::Unknown: return true;
    default: return false;
    }
}

} // namespace

TqrListaBase::TqrListaBase(TListaParams *params, const QString &title, const QString &amountField,
                           QPageLayout::Orientation orientation)
    : TqrBaseRep(params ? params->Owner() : nullptr),
      m_params(params ? *params : TListaParams()),
      m_amountField(amountField),
      m_plain(riportFont(ListaArial, 8)),
      m_bold(riportFont(ListaArial, 8, true))
{
    QuickRep1->title = title;
    QuickRep1->setOrientation(orientation);
    quReport = NewNamedDataset(this, TDataModule1::adbOmniraName, "quReport");

    // The note prints under the title, before the empty layout's "Nincs tétel".
    qrbWhat = QRBTitle->insertChild(0, 20);
    qrbWhat->name = QStringLiteral("qrbWhat");
    qrlWhat = &qrbWhat->addLabel(QRectF(0, 2, 0, 16));
    qrlWhat->name = QStringLiteral("qrlWhat");
    qrlWhat->fullWidth = true;
    qrlWhat->wordWrap = true;
    qrlWhat->stretch = true;
    qrlWhat->setFont(riportFont(ListaArial, 9));

    ColumnHeaderBand1 = QuickRep1->addBand(ReportBand::ColumnHeader, 39);
    ColumnHeaderBand1->name = QStringLiteral("ColumnHeaderBand1");
    ColumnHeaderBand1->setFont(m_bold);

    // Amounts are placed from the right edge, so the carried, total and footer figures line up in
    // either orientation. At a width of 700 the caption starts at 450, the amount runs from 512 to
    // 662 and "Ft" starts at 666.
    const qreal width = QuickRep1->bandWidth();
    chbAthozat = ColumnHeaderBand1->addChild(18);
    chbAthozat->name = QStringLiteral("chbAthozat");
    chbAthozat->setFont(m_bold);
    // The first page has nothing brought forward, and without an amount column there is no sum at
    // all.
    chbAthozat->beforePrint = [this](ReportBand &, const ReportContext &c, bool &print) {
        print = c.pageNumber > 1 && AmountShown();
    };
    chbAthozat->addLabel(QRectF(width - 250, 1, 60, 16), QStringLiteral("Áthozat:")).name = QStringLiteral("qrlAthozat");
    ReportLabel &athozat = chbAthozat->addLabel(QRectF(width - 188, 1, 150, 16),
                                                [this](const ReportContext &) { return Mask(m_athozat); });
    athozat.name = QStringLiteral("qrlAthozatOsszeg");
    athozat.alignment = Qt::AlignRight | Qt::AlignTop;
    chbAthozat->addLabel(QRectF(width - 34, 1, 30, 16), QStringLiteral("Ft"));

    GroupHeaderBand1 = QuickRep1->addBand(ReportBand::GroupHeader, 20);
    GroupHeaderBand1->name = QStringLiteral("GroupHeaderBand1");
    // The group key is the same text that the heading prints. The rows should come ordered by it,
    // or one title could head several groups.
    GroupHeaderBand1->groupKey = [this](const ReportContext &) { return QVariant(Text(EllatasJogcim)); };
    GroupHeaderBand1->addLabel(QRectF(0, 3, 0, 15), [this](const ReportContext &) { return Text(EllatasJogcim); })
        .setFont(riportFont(ListaArial, 9, true))
        .fullWidth = true;

    DetailBand1 = QuickRep1->addBand(ReportBand::Detail, 33);
    DetailBand1->name = QStringLiteral("DetailBand1");
    DetailBand1->setFont(m_plain);
    DetailBand1->topRule = true;
    // Counting after the row has printed keeps the counters at what is really on paper when the
    // footer reads them. The row is counted even when there is no amount to add.
    DetailBand1->afterPrint = [this](ReportBand &, const ReportContext &) {
        ++m_nyomtatott;
        if (AmountShown())
            m_osszeg += Amount(m_amountField);
    };

    SummaryBand1 = QuickRep1->addBand(ReportBand::Summary, 22);
    SummaryBand1->name = QStringLiteral("SummaryBand1");
    SummaryBand1->setFont(m_bold);
    SummaryBand1->topRule = true;
    SummaryBand1->addLabel(QRectF(width - 250, 3, 64, 16), QStringLiteral("Összesen:")).name =
        QStringLiteral("qrlOsszesen");
    ReportLabel &osszesen = SummaryBand1->addLabel(QRectF(width - 188, 3, 150, 16),
                                                   [this](const ReportContext &) { return Mask(m_osszeg); });
    osszesen.alignment = Qt::AlignRight | Qt::AlignTop;
    SummaryBand1->addLabel(QRectF(width - 34, 3, 30, 16), QStringLiteral("Ft"));
    // Once the grand total is printed, the footer of that page leaves its carried amount blank.
    SummaryBand1->afterPrint = [this](ReportBand &, const ReportContext &) { m_osszesenKesz = true; };

    // The counter line prints above the base's footer lines.
    pfbTetelek = PageFooterBand1->insertChild(0, 18);
    pfbTetelek->name = QStringLiteral("pfbTetelek");
    pfbTetelek->setFont(m_bold);
    qrlTetelek = &pfbTetelek->addLabel(QRectF(0, 1, 90, 16), QStringLiteral("Tételek:"));
    qrlTetelek->name = QStringLiteral("qrlTetelek");
    qrlTetelSzam = &pfbTetelek->addLabel(QRectF(92, 1, 160, 16), [this](const ReportContext &) {
        return QStringLiteral("%1 - %2").arg(m_elsoSor).arg(m_nyomtatott);
    });
    qrlTetelSzam->name = QStringLiteral("qrlTetelSzam");
    auto atvitel = [this] { return AmountShown() && !m_osszesenKesz; };
    qrlAtvitel = &pfbTetelek->addLabel(QRectF(width - 250, 1, 60, 16), [atvitel](const ReportContext &) {
        return atvitel() ? QStringLiteral("Átvitel:") : QString();
    });
    qrlAtvitel->name = QStringLiteral("qrlAtvitel");
    ReportLabel &atvitelOsszeg = pfbTetelek->addLabel(QRectF(width - 188, 1, 150, 16),
                                                      [this, atvitel](const ReportContext &) {
                                                          return atvitel() ? Mask(m_osszeg) : QString();
                                                      });
    atvitelOsszeg.name = QStringLiteral("qrlAtvitelOsszeg");
    atvitelOsszeg.alignment = Qt::AlignRight | Qt::AlignTop;
    pfbTetelek->addLabel(QRectF(width - 34, 1, 30, 16), [atvitel](const ReportContext &) {
        return atvitel() ? QStringLiteral("Ft") : QString();
    });
    // Runs after the footer has shown its figures and prepares the next page. If page one printed
    // 25 rows, its footer reads "1 - 25" and m_elsoSor becomes 26, so ten more rows give "26 -
    // 35". The sum so far becomes the amount brought forward there.
    pfbTetelek->afterPrint = [this](ReportBand &, const ReportContext &) {
        m_elsoSor = m_nyomtatott + 1;
        m_athozat = m_osszeg;
    };

    // Each run starts from zero, so running the same report again does not add to the earlier
    // sums.
    QuickRep1->beforeRun = [this] { resetTotals(); };
}

TqrListaBase::~TqrListaBase() = default;

void TqrListaBase::resetTotals()
{
    m_osszeg = Currency();
    m_athozat = Currency();
    m_elsoSor = 1;
    m_nyomtatott = 0;
    m_osszesenKesz = false;
}

// The order matters: HasField answers only for an open dataset, so the query comes before every
// check of a column. ShowByPresence follows ApplyFields so that labels registered there are
// checked as well. Without rows the heading, detail, group, total and counter bands are off and
// cbdEmpty takes their place.
void TqrListaBase::FormCreate(QObject *Sender)
{
    TqrBaseRep::FormCreate(Sender);
    qrlWhat->text = m_params.m_szWhat;
    qrbWhat->enabled = !m_params.m_szWhat.isEmpty();
    GroupHeaderBand1->forceNewPage = m_params.m_bNewPage;
    openQuery();
    ApplyFields();
    ShowByPresence();
    GroupHeaderBand1->enabled = m_hasRows && HasField(EllatasJogcim);
    SummaryBand1->enabled = m_hasRows && AmountShown();
    ColumnHeaderBand1->enabled = m_hasRows;
    DetailBand1->enabled = m_hasRows;
    cbdEmpty->enabled = !m_hasRows;
    pfbTetelek->enabled = m_hasRows;
    resetTotals();
}

void TqrListaBase::FormDestroy(QObject *Sender)
{
    quReport->close();
    TqrBaseRep::FormDestroy(Sender);
}

void TqrListaBase::openQuery()
{
    quReport->close();
    quReport->setSql(m_params.m_szSQL);
    m_hasRows = false;
    // A blank statement is no error: m_hasRows stays false and the empty layout prints.
    if (m_params.m_szSQL.trimmed().isEmpty())
        return;
    // Money from an expression comes as a plain number (ten-thousandths on SQLite): the
    // lists' money columns are read as money.
    ListaService::openPenzzel(*quReport, m_params.m_szSQL);
    if (!m_amountField.isEmpty()) {
        // An amount column still typed as a plain number is declared Currency and the dataset
        // opened again, so in that case the statement runs twice. The cursor is attached only
        // afterwards, to the final state of the dataset.
        const Field *f = quReport->findField(m_amountField);
        if (f && f->kind() != FieldKind::Currency && isNumericKind(f->kind())) {
            quReport->close();
            quReport->addField(m_amountField, FieldKind::Currency);
            quReport->open();
        }
    }
    ReportCursor1.setDataset(quReport);
    // Rows may be fetched in parts, so a count of zero proves nothing until all are fetched; one
    // more row is asked for before the list counts as empty.
    m_hasRows = quReport->fetchedRowCount() > 0 || (!quReport->isAllFetched() && quReport->fetchMore(1) > 0);
}

// An empty name or a closed dataset counts as a missing column, so callers need no check of their
// own.
bool TqrListaBase::HasField(const QString &name) const
{
    return !name.isEmpty() && quReport->isActive() && quReport->findField(name) != nullptr;
}

bool TqrListaBase::AmountShown() const
{
    return HasField(m_amountField);
}

// A missing column or a cursor outside the fetched rows gives an empty text, so a label may be
// asked before the first row or after the last.
QString TqrListaBase::Text(const QString &field, ValueKind kind) const
{
    const Field *f = HasField(field) ? quReport->findField(field) : nullptr;
    const int row = ReportCursor1.row();
    if (!f || row < 0 || row >= quReport->fetchedRowCount())
        return QString();
    switch (kind) {
    case Date: return UgyfelRiport::datum(quReport->database(), f->valueAt(row));
    case Money: return Mask(Amount(field));
    case Plain: break;
    }
    return f->displayTextAt(row);
}

// A missing column, a row out of range and a null all count as zero, so they leave the total
// unchanged.
Currency TqrListaBase::Amount(const QString &field) const
{
    const Field *f = HasField(field) ? quReport->findField(field) : nullptr;
    const int row = ReportCursor1.row();
    if (!f || row < 0 || row >= quReport->fetchedRowCount())
        return {};
    const QVariant v = f->valueAt(row);
    if (v.isNull() || !v.isValid())
        return {};
    if (v.metaType() == QMetaType::fromType<Currency>())
        return v.value<Currency>();
    // A money column may still deliver a raw database value, whose scale depends on the engine;
    // the dialect converts it, as parsing it as text could misread the scale.
    if (f->kind() == FieldKind::Currency)
        return quReport->dialect().currencyFromSql(v);
    // Other kinds are read from their text, and one that is not a number counts as zero.
    const std::optional<Currency> c = Currency::parse(v.toString().trimmed());
    return c ? *c : Currency();
}

// Rows of kind Money and the totals both go through here, so they look alike.
QString TqrListaBase::Mask(Currency value)
{
    return UgyfelRiport::osszeg(QVariant::fromValue(value));
}

// With byPresence the label is hidden when its field is not in the result, which includes an empty
// field name. Its address is kept until ShowByPresence, so the band must not move its labels.
ReportLabel &TqrListaBase::AddHeader(ReportBand *band, const QRectF &bounds, const QString &caption,
                                     const QString &field, bool byPresence, bool bold)
{
    ReportLabel &l = band->addLabel(bounds, caption);
    l.name = QStringLiteral("qrl") + (field.isEmpty() ? caption : field);
    l.setFont(bold ? m_bold : m_plain);
    if (byPresence)
        m_byPresence << Presence{&l, field};
    return l;
}

ReportLabel &TqrListaBase::AddValue(ReportBand *band, const QRectF &bounds, const QString &field, ValueKind kind)
{
    // The text is worked out at print time for the current row, hence the field and kind are
    // captured by value.
    ReportLabel &l = band->addLabel(bounds, [this, field, kind](const ReportContext &) { return Text(field, kind); });
    l.name = QStringLiteral("qr") + field;
    if (kind == Money)
        l.alignment = Qt::AlignRight | Qt::AlignTop;
    m_byPresence << Presence{&l, field};
    return l;
}

// Heading and value share the alignment from the parameters, left unless set otherwise. Neither is
// registered for ShowByPresence: if the column is missing, the heading still prints above empty
// values.
void TqrListaBase::AddEgyeb(ReportBand *header, ReportBand *detail, const QRectF &headerBounds,
                            const QRectF &valueBounds)
{
    Qt::Alignment align = Qt::AlignLeft;
    if (m_params.m_taAdatAlignment == TListaParams::taRightJustify)
        align = Qt::AlignRight;
    else if (m_params.m_taAdatAlignment == TListaParams::taCenter)
        align = Qt::AlignHCenter;
    ReportLabel &h = header->addLabel(headerBounds, m_params.m_szAdatName);
    h.name = QStringLiteral("qrlEgyeb");
    h.setFont(m_bold);
    h.alignment = align | Qt::AlignTop;
    const QString field = m_params.m_szAdatField;
    ReportLabel &v = detail->addLabel(valueBounds, [this, field](const ReportContext &) { return Text(field); });
    v.name = QStringLiteral("qrEgyeb");
    v.alignment = align | Qt::AlignTop;
}

// Only switches labels off, never on again, so a label a report has disabled itself stays
// disabled.
void TqrListaBase::ShowByPresence()
{
    for (const Presence &p : std::as_const(m_byPresence))
        if (!HasField(p.field))
            p.label->enabled = false;
}

// ---------------------------------------------------------------------------------------

bool PresentListaReport(TqrListaBase *report, bool bPrint)
{
    // Waiting events, repaints among them, are handled before the report is presented.
    QCoreApplication::processEvents();
    return presentReport(*report->QuickRep1, bPrint, report);
}

void ShowListaReportError(const DatasetError &error)
{
    ShowErrorMessage(error.message());
}
