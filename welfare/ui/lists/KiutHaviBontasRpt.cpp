/*
 * Builds and shows a report of monthly paid amounts, grouped by benefit form, with a sum per group
 * and a grand total. The preview function reads the year's rows and passes them to the report,
 * which owns them from then on. The constructor adds up all sums before any band prints, and then
 * lays out the bands. Labels with a function read the cursor's current row at print time, while
 * plain texts are fixed at construction.
 */
#include "welfare/ui/lists/KiutHaviBontasRpt.h"

#include "common/model/base/DataModule.h"
#include "welfare/model/lists/UgyfelRiportService.h"
#include "welfare/model/lists/FelhasznalasService.h"
#include "platform/core/MessageBox.h"
#include "platform/data/Dataset.h"

namespace {

const QString KiutHaviArial = QStringLiteral("Arial");

QString kiutHaviFt(Currency c)
{
    return UgyfelRiport::ftOsszeg(QVariant::fromValue(c));
}

} // namespace

// Takes the rows over by move. The bands' functions capture this and the cursor points to the
// member Sorok, so the report must stay in place while it is being printed.
Tqr_KiutHaviBontas::Tqr_KiutHaviBontas(QObject *AOwner, int ev, RowSet sorok)
    : TqrBase(AOwner),
      Sorok(std::move(sorok))
{
    setObjectName(QStringLiteral("qr_KiutHaviBontas"));
    title = FelhasznalasService::HaviCim(ev);
    setCursor(&Sorok);
    const int forma = Sorok.rows().columnIndex(QStringLiteral("EllFormaID"));
    // Sums straight from the row set without moving the cursor. Rows of 100 and 50 for form A and
    // 30 for form B give 150 for A, 30 for B and 180 in all.
    for (qsizetype r = 0; r < Sorok.rows().size(); ++r) {
        const Currency c = Sorok.rows().value(r, QStringLiteral("Osszeg")).value<Currency>();
        m_osszegek[Sorok.rows().value(r, forma).toString()] += c;
        m_osszeg += c;
    }
    const QFont bold = riportFont(KiutHaviArial, 8, true);
    const QFont plain = riportFont(KiutHaviArial, 8);

    ColumnHeaderBand1 = addBand(ReportBand::ColumnHeader, 18);
    ColumnHeaderBand1->name = QStringLiteral("ColumnHeaderBand1");
    ColumnHeaderBand1->addLabel(QRectF(30, 1, 200, 16), QStringLiteral("Hónap")).setFont(bold);
    ReportLabel &utalt = ColumnHeaderBand1->addLabel(QRectF(234, 1, 160, 16), QStringLiteral("Utalt összeg"));
    utalt.setFont(bold);
    utalt.alignment = Qt::AlignRight | Qt::AlignTop;

    GroupHeaderBand1 = addBand(ReportBand::GroupHeader, 20);
    GroupHeaderBand1->name = QStringLiteral("GroupHeaderBand1");
    // Reads the key from the cursor's current row, so the group follows the cursor.
    GroupHeaderBand1->groupKey = [this](const ReportContext &) { return QVariant(csoport()); };
    GroupHeaderBand1
        ->addLabel(QRectF(0, 2, 700, 16),
                   [this](const ReportContext &) { return Sorok.text(QStringLiteral("EllFormaTeljesNev")); })
        .setFont(riportFont(KiutHaviArial, 9, true));

    DetailBand1->height = 17;
    // A group's footer prints once the next row is read: it sums the kind of the last row printed.
    DetailBand1->beforePrint = [this](ReportBand &, const ReportContext &, bool &) { m_csoport = csoport(); };
    DetailBand1
        ->addLabel(QRectF(30, 1, 200, 15),
                   [this](const ReportContext &) { return Sorok.text(QStringLiteral("HonapNev")); })
        .setFont(plain);
    ReportLabel &osszeg = DetailBand1->addLabel(QRectF(234, 1, 160, 15), [this](const ReportContext &) {
        return kiutHaviFt(Sorok.value(QStringLiteral("Osszeg")).value<Currency>());
    });
    osszeg.setFont(plain);
    osszeg.alignment = Qt::AlignRight | Qt::AlignTop;

    GroupFooterBand1 = addBand(ReportBand::GroupFooter, 20);
    GroupFooterBand1->name = QStringLiteral("GroupFooterBand1");
    // The header and the footer must share one key, or their groups would break at different rows.
    GroupFooterBand1->groupKey = GroupHeaderBand1->groupKey;
    GroupFooterBand1->addLabel(QRectF(30, 2, 200, 16), QStringLiteral("Tárgyévben kiutalt összeg:")).setFont(bold);
    // Looks the sum up by m_csoport, not by the current row: when A's footer prints, the cursor
    // may already be on B, but m_csoport still holds A and the label shows 150.
    ReportLabel &csoportOsszeg = GroupFooterBand1->addLabel(
        QRectF(234, 2, 160, 16), [this](const ReportContext &) { return kiutHaviFt(m_osszegek.value(m_csoport)); });

    SummaryBand1 = addBand(ReportBand::Summary, 24);
    SummaryBand1->name = QStringLiteral("SummaryBand1");
    SummaryBand1->topRule = true;
    SummaryBand1->addLabel(QRectF(30, 4, 200, 16), QStringLiteral("Végösszesen:")).setFont(bold);
    // This text is formatted here and now, so the summing loop has to come first.
    ReportLabel &vegosszeg = SummaryBand1->addLabel(QRectF(234, 4, 160, 16), kiutHaviFt(m_osszeg));
    for (ReportLabel *l : {&csoportOsszeg, &vegosszeg}) {
        l->alignment = Qt::AlignRight | Qt::AlignTop;
        l->setFont(bold);
    }
}

// Gives the key as text, the same form the constructor uses for the keys of m_osszegek; both must
// convert alike or the footer's lookup would miss.
QString Tqr_KiutHaviBontas::csoport() const
{
    return Sorok.value(QStringLiteral("EllFormaID")).toString();
}

void PreviewKiutHaviBontasbanRpt(QObject *AOwner, int nUser, int ev)
{
    Q_UNUSED(nUser);
    RowSet sorok;
    // sorok is declared outside so that the lambda can fill it; when the read fails, no report is
    // built.
    if (!TryShowingError([&] { sorok = FelhasznalasService(TDataModule1::programConnection()).HaviBontas(ev); }))
        return;
    // The report is a local object and ends with this function, so presentReport has to be done
    // with it on return.
    Tqr_KiutHaviBontas report(AOwner, ev, std::move(sorok));
    // An owner that isn't a widget gives a null parent here.
    presentReport(report, false, qobject_cast<QWidget *>(AOwner));
}
