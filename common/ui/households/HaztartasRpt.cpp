/*
 * Builds two household printouts from column header, group header and detail bands, and opens each
 * in a preview. Labels with changing text hold callbacks that read the current row of the form's
 * own cursor, so the whole layout can be set up in the constructor before a row is read. The first
 * report loads its rows in FormCreate and looks up an address for each group, while the second is
 * handed finished rows, address included, when it is constructed. In both, HaztartasID is the
 * group key.
 */
#include "common/ui/households/HaztartasRpt.h"

#include "common/model/base/DataModule.h"

#include <QHash>

namespace {

const QString Arial = QStringLiteral("Arial");

} // namespace

TQRHaztartasRep::TQRHaztartasRep(QObject *AOwner)
    : TqrBaseRep(AOwner)
{
    setObjectName(QStringLiteral("QRHaztartasRep"));
    QuickRep1->setCursor(&Sorok);
    const QFont bold = riportFont(Arial, 9, true);
    const QFont plain = riportFont(Arial, 9);
    ColumnHeaderBand1 = QuickRep1->addBand(ReportBand::ColumnHeader, 20);
    ColumnHeaderBand1->name = QStringLiteral("ColumnHeaderBand1");
    const QList<std::pair<QString, QRectF>> fejlec = {
        {QStringLiteral("Háztartás száma"), QRectF(0, 2, 100, 16)},
        {QStringLiteral("Név"), QRectF(104, 2, 170, 16)},
        {QStringLiteral("Születési idő"), QRectF(278, 2, 80, 16)},
        {QStringLiteral("Anyja neve"), QRectF(362, 2, 170, 16)},
        {QStringLiteral("Szerepkör"), QRectF(536, 2, 182, 16)},
    };
    for (const auto &[caption, rect] : fejlec)
        ColumnHeaderBand1->addLabel(rect, caption).setFont(bold);
    ColumnHeaderBand1->addLabel(QRectF(104, 18, 400, 16), QStringLiteral("Háztartás címe")).setFont(bold);
    // The second caption row starts at y 18 and is 16 high, so it ends at 34. The initial height
    // of 20 would not hold it.
    ColumnHeaderBand1->height = 36;

    GroupHeaderBand1 = QuickRep1->addBand(ReportBand::GroupHeader, 20);
    GroupHeaderBand1->name = QStringLiteral("GroupHeaderBand1");
    GroupHeaderBand1->topRule = true;
    // A change of this value starts a new household, so its members have to be adjacent rows.
    // lapSorok orders by HaztartasID first to ensure that.
    GroupHeaderBand1->groupKey = [this](const ReportContext &) { return Sorok.value(QStringLiteral("HaztartasID")); };
    // The address is queried here and kept in m_cim, because it is not a column of Sorok. The
    // address label below only reads m_cim, so this has to run before that label's text is asked
    // for.
    GroupHeaderBand1->beforePrint = [this](ReportBand &, const ReportContext &, bool &) {
        m_cim = HaztartasRpt::haztartasCim(TDataModule1::programConnection(),
                                           Sorok.value(QStringLiteral("HaztartasID")));
    };
    GroupHeaderBand1
        ->addLabel(QRectF(0, 2, 100, 16),
                   [this](const ReportContext &) { return Sorok.text(QStringLiteral("HaztartasID")); })
        .setFont(bold);
    GroupHeaderBand1->addLabel(QRectF(104, 2, 614, 16), [this](const ReportContext &) { return m_cim; }).setFont(bold);

    DetailBand1 = QuickRep1->addBand(ReportBand::Detail, 18);
    DetailBand1->name = QStringLiteral("DetailBand1");
    // The x positions and widths repeat those of the captions in fejlec, for example 104 and 170
    // for the name. Change both lists together or the columns no longer line up.
    const QList<std::pair<QString, QRectF>> mezok = {
        {QStringLiteral("UgyfelNev"), QRectF(104, 1, 170, 16)},
        {QStringLiteral("szulido"), QRectF(278, 1, 80, 16)},
        {QStringLiteral("anyjaneve"), QRectF(362, 1, 170, 16)},
        {QStringLiteral("Szerepkor"), QRectF(536, 1, 182, 16)},
    };
    for (const auto &[field, rect] : mezok) {
        // The callback runs long after this loop, so it captures its own copy of the field name
        // and not a reference into mezok.
        const QString f = field;
        DetailBand1->addLabel(rect, [this, f](const ReportContext &) { return Sorok.text(f); }).setFont(plain);
    }
}

void TQRHaztartasRep::FormCreate(QObject *Sender)
{
    TqrBaseRep::FormCreate(Sender);
    QuickRep1->title = QStringLiteral("Háztartások");
    // Loading fills the cursor that QuickRep1 was given in the constructor. The database is read
    // when the form is created, so a later change of data needs a new form.
    Sorok.setRows(HaztartasRpt::lapSorok(TDataModule1::programConnection()));
}

// Takes ownership of finished rows, so this report runs no query of its own. The cursor is filled
// in the initializer list, before QuickRep1 gets its address.
TfrmHaztartasokRpt::TfrmHaztartasokRpt(QObject *AOwner, RowSet sorok)
    : TqrBaseRep(AOwner),
      Sorok(std::move(sorok))
{
    setObjectName(QStringLiteral("frmHaztartasokRpt"));
    QuickRep1->setCursor(&Sorok);
    const QFont bold = riportFont(Arial, 9, true);
    const QFont plain = riportFont(Arial, 9);
    ColumnHeaderBand1 = QuickRep1->addBand(ReportBand::ColumnHeader, 20);
    ColumnHeaderBand1->name = QStringLiteral("ColumnHeaderBand1");
    ColumnHeaderBand1->addLabel(QRectF(0, 2, 110, 16), QStringLiteral("Háztartás száma")).setFont(bold);
    ColumnHeaderBand1->addLabel(QRectF(114, 2, 600, 16), QStringLiteral("Háztartás címe")).setFont(bold);

    // The band holds two lines, the household at y 2 and the member captions at y 20, which end at
    // 36. Captions placed here are repeated for each household.
    GroupHeaderBand1 = QuickRep1->addBand(ReportBand::GroupHeader, 38);
    GroupHeaderBand1->name = QStringLiteral("GroupHeaderBand1");
    GroupHeaderBand1->color = QColor(Qt::lightGray);
    // The rows keep the order of the register's list and nothing here sorts them, so grouping
    // relies on that list keeping the members of a household together.
    GroupHeaderBand1->groupKey = [this](const ReportContext &) { return Sorok.value(QStringLiteral("HaztartasID")); };
    GroupHeaderBand1
        ->addLabel(QRectF(0, 2, 110, 16),
                   [this](const ReportContext &) { return Sorok.text(QStringLiteral("HaztartasID")); })
        .setFont(bold);
    GroupHeaderBand1
        ->addLabel(QRectF(114, 2, 600, 16), [this](const ReportContext &) { return Sorok.text(QStringLiteral("cim")); })
        .setFont(bold);
    const QList<std::pair<QString, QRectF>> oszlopok = {
        {QStringLiteral("Név"), QRectF(20, 20, 220, 16)},
        {QStringLiteral("Szülidő"), QRectF(244, 20, 90, 16)},
        {QStringLiteral("Anyjaneve"), QRectF(338, 20, 220, 16)},
        {QStringLiteral("Rokoni ág"), QRectF(562, 20, 156, 16)},
    };
    for (const auto &[caption, rect] : oszlopok)
        GroupHeaderBand1->addLabel(rect, caption).setFont(bold);

    DetailBand1 = QuickRep1->addBand(ReportBand::Detail, 18);
    DetailBand1->name = QStringLiteral("DetailBand1");
    const QList<std::pair<QString, QRectF>> mezok = {
        {QStringLiteral("UgyfelNev"), QRectF(20, 1, 220, 16)},
        {QStringLiteral("SzulIdo"), QRectF(244, 1, 90, 16)},
        {QStringLiteral("AnyjaNeve"), QRectF(338, 1, 220, 16)},
        {QStringLiteral("RokoniAg"), QRectF(562, 1, 156, 16)},
    };
    for (const auto &[field, rect] : mezok) {
        const QString f = field;
        DetailBand1->addLabel(rect, [this, f](const ReportContext &) { return Sorok.text(f); }).setFont(plain);
    }
}

void TfrmHaztartasokRpt::FormCreate(QObject *Sender)
{
    TqrBaseRep::FormCreate(Sender);
    QuickRep1->title = QStringLiteral("Háztartások tagjai");
}

bool PreviewHaztartasRep(QObject *AOwner)
{
    FormPtr<TQRHaztartasRep> report(CreateForm<TQRHaztartasRep>(AOwner));
    report->PreviewForm();
    return true;
}

bool PreviewHaztartasokRptEx(QObject *AOwner, int nUser, Dataset *ds)
{
    Q_UNUSED(nUser);
    // The rows are read from ds before the form is built, and ds must not be null because it is
    // dereferenced here. The form belongs to this scope and lives until the preview call has
    // returned.
    FormPtr<TfrmHaztartasokRpt> report(CreateForm<TfrmHaztartasokRpt>(AOwner, HaztartasRpt::tagListaSorok(*ds)));
    report->PreviewForm();
    return true;
}
