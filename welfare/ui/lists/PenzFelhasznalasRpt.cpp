/*
 * Builds the yearly spending report from a single row set that is read before the report object
 * exists. The constructor lays out the bands once and gives each value label a closure. The
 * closures read the current row of the shared cursor at print time, so the cursor and the report
 * must live together. Group and item lines come from one helper that differs only in field names,
 * indent and font.
 */
#include "welfare/ui/lists/PenzFelhasznalasRpt.h"

#include "common/model/base/DataModule.h"
#include "welfare/model/lists/UgyfelRiportService.h"
#include "welfare/model/lists/FelhasznalasService.h"
#include "platform/core/MessageBox.h"
#include "platform/data/Dataset.h"

namespace {

const QString PenzFelhasznalasArial = QStringLiteral("Arial");

// The four columns: name, appropriated, paid, remaining.
const qreal PenzFelhasznalasNevBal = 0, PenzFelhasznalasNevSzel = 270, PenzFelhasznalasOsszegSzel = 140;
// Left edge of amount column i. The name column ends at 270 and a gap of 4 follows, so columns 0,
// 1 and 2 start at 274, 418 and 562, and the last one ends at 702.
qreal penzFelhasznalasOszlop(int i)
{
    return 274 + i * (PenzFelhasznalasOsszegSzel + 4);
}

QString penzFelhasznalasFt(const QVariant &v)
{
    // NULL is turned into a zero amount before formatting, so a missing amount goes through the
    // same formatting as a real zero.
    return UgyfelRiport::ftOsszeg(v.isNull() ? QVariant::fromValue(Currency()) : v);
}

} // namespace

Tqr_penzfelhasznalas::Tqr_penzfelhasznalas(QObject *AOwner, int ev, RowSet sorok)
    : TqrBase(AOwner),
      Sorok(std::move(sorok))
{
    setObjectName(QStringLiteral("qr_penzfelhasznalas"));
    title = FelhasznalasService::EvesCim(ev);
    setCursor(&Sorok);
    const QFont bold = riportFont(PenzFelhasznalasArial, 8, true);
    const QFont plain = riportFont(PenzFelhasznalasArial, 8);

    ColumnHeaderBand1 = addBand(ReportBand::ColumnHeader, 18);
    ColumnHeaderBand1->name = QStringLiteral("ColumnHeaderBand1");
    ColumnHeaderBand1
        ->addLabel(QRectF(PenzFelhasznalasNevBal, 1, PenzFelhasznalasNevSzel, 16), QStringLiteral("Támogatás"))
        .setFont(bold);
    const QStringList fejlec{QStringLiteral("Előirányzott összeg"), QStringLiteral("Kiutalt összeg"),
                             QStringLiteral("Felhasználható összeg")};
    for (int i = 0; i < fejlec.size(); ++i) {
        ReportLabel &l = ColumnHeaderBand1->addLabel(
            QRectF(penzFelhasznalasOszlop(i), 1, PenzFelhasznalasOsszegSzel, 16), fejlec.at(i));
        l.setFont(bold);
        l.alignment = Qt::AlignRight | Qt::AlignTop;
    }

    // One line of a name and its three amounts.
    const auto sor = [this](ReportBand *band, qreal indent, const QFont &betu, const QString &nev,
                            const QString &eloiranyzott, const QString &kiutalt) {
        // The indent moves the left edge and narrows the label by the same amount: 20 gives a
        // label from 20 to 270, so it never runs into the first amount column. The field name is
        // captured by value because the closure runs long after this call has returned.
        band->addLabel(QRectF(PenzFelhasznalasNevBal + indent, 1, PenzFelhasznalasNevSzel - indent, 16),
                       [this, nev](const ReportContext &) { return Sorok.text(nev); })
            .setFont(betu);
        const std::function<QString()> texts[] = {
            [this, eloiranyzott] { return penzFelhasznalasFt(Sorok.value(eloiranyzott)); },
            [this, kiutalt] { return penzFelhasznalasFt(Sorok.value(kiutalt)); },
            [this, eloiranyzott, kiutalt] {
                // The remaining amount is worked out per line from that line's own two fields. A
                // NULL appropriation counts as zero here, while the paid value is handed on as it
                // was read, NULL included.
                const QVariant e = Sorok.value(eloiranyzott);
                return penzFelhasznalasFt(QVariant::fromValue(FelhasznalasService::Maradvany(
                    e.isNull() ? Currency() : e.value<Currency>(), Sorok.value(kiutalt))));
            }};
        for (int i = 0; i < 3; ++i) {
            // The array ends with this call, so the label must hold its own copy of the function.
            const std::function<QString()> text = texts[i];
            ReportLabel &l = band->addLabel(QRectF(penzFelhasznalasOszlop(i), 1, PenzFelhasznalasOsszegSzel, 16),
                                            [text](const ReportContext &) { return text(); });
            l.setFont(betu);
            l.alignment = Qt::AlignRight | Qt::AlignTop;
        }
    };

    GroupHeaderBand1 = addBand(ReportBand::GroupHeader, 18);
    GroupHeaderBand1->name = QStringLiteral("GroupHeaderBand1");
    GroupHeaderBand1->topRule = true;
    GroupHeaderBand1->groupKey = [this](const ReportContext &) { return Sorok.value(QStringLiteral("EloiranyzatID")); };
    // The group amounts are read from the current row's own fields and not summed from the detail
    // lines, so each row has to carry the totals of its appropriation.
    sor(GroupHeaderBand1, 0, bold, QStringLiteral("EllFormaTeljesNev"), QStringLiteral("TamOsszeg"),
        QStringLiteral("UtalasOsszeg"));

    DetailBand1->height = 18;
    // A kind without items: its title line takes no room.
    DetailBand1->beforePrint = [this](ReportBand &, const ReportContext &, bool &print) {
        print = !Sorok.value(QStringLiteral("TetelID")).isNull();
    };
    sor(DetailBand1, 20, plain, QStringLiteral("JogcimTeljesNev"), QStringLiteral("JogcimOsszeg"),
        QStringLiteral("UtalasJogcimOsszeg"));
}

void PreviewpenzfelhasznalasRpt(QObject *AOwner, int nUser, int ev, int modulID)
{
    Q_UNUSED(nUser);
    RowSet sorok;
    // On a failed read there is nothing to preview, so the function ends before a report is built.
    if (!TryShowingError(
            [&] { sorok = FelhasznalasService(TDataModule1::programConnection()).EvesFelhasznalas(ev, modulID); }))
        return;
    Tqr_penzfelhasznalas report(AOwner, ev, std::move(sorok));
    // The report is a local object that goes away on return, so the preview must be finished with
    // it by then. An owner that is no widget gives a null parent.
    presentReport(report, false, qobject_cast<QWidget *>(AOwner));
}
