/*
 * Two banded reports are laid out here and run through one template. Their constructors need no
 * data: they bind the labels to functions that ask the report's own cursor, Sorok, for a column
 * when a band prints. Then nyomtat opens that cursor for the year and hands the report to the
 * preview or the printer. Rows with the same group key must follow one another, which the ordering
 * in the service's queries provides.
 */
#include "registry/ui/archive/IrattarijelRpt.h"

#include "common/model/base/DataModule.h"
#include "platform/core/MessageBox.h"
#include "platform/data/Dataset.h"
#include "registry/ui/archive/IrattarijelRptService.h"

#include <QCoreApplication>

namespace irattarijelrpt {

const QString Arial = QStringLiteral("Arial");

// A column of the record being printed (the rows arrive after the bands are built).
struct Oszlop {
    // Points to the Sorok member of the report that holds the labels, so the copies captured by
    // the label functions stay valid as long as that report lives.
    const IrattarijelSorok *sorok;
    QString name; // lower case
    QString text() const { return sorok->value(name).toString(); }
    QVariant value() const { return sorok->value(name); }
};

Oszlop oszlop(const IrattarijelSorok &sorok, const char *name)
{
    // The cursor files its columns under lower-case names. Looking up "IktAgazatID" as written
    // would find nothing and print an empty text.
    return Oszlop{&sorok, QString::fromLatin1(name).toLower()};
}

// "<caption> <year>" under the title.
ReportBand *evSav(TqrBaseRep &r, const QString &felirat, int ev)
{
    ReportBand *band = r.QRBTitle->insertChild(0, 24);
    band->name = QStringLiteral("QRBEv");
    ReportLabel &l = band->addLabel(QRectF(0, 2, 0, 20), felirat + QLatin1Char(' ') + QString::number(ev));
    l.fullWidth = true;
    l.alignment = Qt::AlignHCenter | Qt::AlignTop;
    l.setFont(riportFont(Arial, 11, true));
    return band;
}

void fejlec(ReportBand *band, qreal top, const QList<std::pair<qreal, QString>> &oszlopok, qreal szelesseg)
{
    // Each heading ends 4 units before the next one starts and the last ends 4 before szelesseg,
    // so the left edges must be given in ascending order. Starts of 0, 140 and 570 in a width of
    // 700 give widths of 136, 426 and 126, the same as the item report's detail labels.
    for (qsizetype i = 0; i < oszlopok.size(); ++i) {
        const qreal left = oszlopok[i].first;
        const qreal right = i + 1 < oszlopok.size() ? oszlopok[i + 1].first : szelesseg;
        band->addLabel(QRectF(left, top, right - left - 4, 16), oszlopok[i].second).setFont(riportFont(Arial, 9, true));
    }
}

// The report is built first; its rows are read as it prints.
template <class Report>
void nyomtat(QObject *pOwner, int ev, bool bPrint,
             bool (IrattarijelRptService::*sorok)(int, IrattarijelSorok &) const)
{
    FormPtr<Report> report(CreateForm<Report>(pOwner, ev));
    bool vanSor = false;
    // Opening the cursor also reads its first row, so a failing query shows up here, before
    // anything is presented. On the early return FormPtr frees the report.
    if (!TryShowingError(
            [&] { vanSor = (IrattarijelRptService(TDataModule1::programConnection()).*sorok)(ev, report->Sorok); }))
        return;
    // An empty year is still presented: cbdEmpty is switched on only when the query gave no row.
    // This has to be settled before the report runs.
    report->cbdEmpty->enabled = !vanSor;
    QCoreApplication::processEvents();
    presentReport(*report->QuickRep1, bPrint, report.get());
}

} // namespace irattarijelrpt

TqrIrattarijel::TqrIrattarijel(QObject *AOwner, int ev)
    : TqrBaseRep(AOwner),
      m_ev(ev)
{
    using namespace irattarijelrpt;
    setObjectName(QStringLiteral("qrIrattarijel"));
    QuickRep1->title = QStringLiteral("Irattári tételek");
    // The cursor is attached while it is still closed. It has to be opened before the report is
    // presented, which nyomtat takes care of.
    QuickRep1->setCursor(&Sorok);
    const qreal w = QuickRep1->bandWidth();
    QRBEv = evSav(*this, QStringLiteral("Irattári tételek éve:"), m_ev);
    const QFont plain = riportFont(Arial, 9);
    const QFont bold = riportFont(Arial, 9, true);

    QRGroupAgazat = QuickRep1->addBand(ReportBand::GroupHeader, 58);
    QRGroupAgazat->name = QStringLiteral("QRGroupAgazat");
    QRGroupAgazat->setFont(plain);
    const Oszlop agazatID = oszlop(Sorok, "IktAgazatID");
    // Grouping goes by the branch's ID and not by its letter, so two branches with the same letter
    // still get separate headers.
    QRGroupAgazat->groupKey = [agazatID](const ReportContext &) { return agazatID.value(); };
    QRGroupAgazat->addLabel(QRectF(0, 4, 120, 16), QStringLiteral("Ágazat betüjele")).setFont(bold);
    const Oszlop agazat = oszlop(Sorok, "AGAgazat");
    QRGroupAgazat->addLabel(QRectF(124, 4, 60, 16), [agazat](const ReportContext &) { return agazat.text(); });
    QRGroupAgazat->addLabel(QRectF(190, 4, 130, 16), QStringLiteral("Ágazat megnevezése")).setFont(bold);
    const Oszlop agazatNev = oszlop(Sorok, "AGNev");
    QRGroupAgazat->addLabel(QRectF(324, 4, w - 324, 16),
                            [agazatNev](const ReportContext &) { return agazatNev.text(); });
    // The column headings belong to the group header, below the branch line, and so are repeated
    // for each branch. They start at 36 and are 16 high, which ends at 52 in a band of 58.
    fejlec(QRGroupAgazat, 36,
           {{0, QStringLiteral("Irattári tételszám")},
            {140, QStringLiteral("Megnevezés")},
            {w - 130, QStringLiteral("Központi irattári tétel")}},
           w);

    QRBDetail = QuickRep1->addBand(ReportBand::Detail, 18);
    QRBDetail->name = QStringLiteral("QRBDetail");
    QRBDetail->setFont(plain);
    const Oszlop kod = oszlop(Sorok, "ervenyeskod");
    const Oszlop nev = oszlop(Sorok, "Megnevezes");
    const Oszlop bm = oszlop(Sorok, "Bmjel");
    QRBDetail->addLabel(QRectF(0, 1, 136, 16), [kod](const ReportContext &) { return kod.text(); });
    // The name stops 4 units short of the last column: with w = 700 it runs from 140 to 566 and
    // the last column starts at 570.
    ReportLabel &nevLabel = QRBDetail->addLabel(QRectF(140, 1, w - 130 - 144, 16),
                                                [nev](const ReportContext &) { return nev.text(); });
    // A long name wraps and the label grows with it, so it is not cut off at the band's 18 units.
    nevLabel.wordWrap = true;
    nevLabel.stretch = true;
    QRBDetail->addLabel(QRectF(w - 130, 1, 126, 16), [bm](const ReportContext &) {
        // A null prints as "Nem". Going through toInt() accepts a Boolean as well as a 0 or 1 from
        // the database.
        const QVariant v = bm.value();
        return !v.isNull() && v.toInt() != 0 ? QStringLiteral("Igen") : QStringLiteral("Nem");
    });
}

TqrFoszamirattariteltelek::TqrFoszamirattariteltelek(QObject *AOwner, int ev)
    : TqrBaseRep(AOwner),
      m_ev(ev)
{
    using namespace irattarijelrpt;
    setObjectName(QStringLiteral("qrFoszamirattariteltelek"));
    QuickRep1->title = QStringLiteral("Irattári tétellel rendelkező főszámok");
    QuickRep1->setCursor(&Sorok);
    const qreal w = QuickRep1->bandWidth();
    QRBEv = evSav(*this, QStringLiteral("Iktatás éve:"), m_ev);
    const QFont plain = riportFont(Arial, 9);
    const QFont bold = riportFont(Arial, 9, true);

    QRGroupKod = QuickRep1->addBand(ReportBand::GroupHeader, 58);
    QRGroupKod->name = QStringLiteral("QRGroupKod");
    QRGroupKod->setFont(plain);
    const Oszlop kod = oszlop(Sorok, "IrattariKod");
    // The key is the printed code and not the item's ID, so the query has to sort by IrattariKod
    // before anything else. Otherwise the same code would open several groups.
    QRGroupKod->groupKey = [kod](const ReportContext &) { return kod.value(); };
    QRGroupKod->addLabel(QRectF(0, 4, 130, 16), QStringLiteral("Irattári tételszám")).setFont(bold);
    QRGroupKod->addLabel(QRectF(134, 4, 120, 16), [kod](const ReportContext &) { return kod.text(); });
    QRGroupKod->addLabel(QRectF(258, 4, 170, 16), QStringLiteral("Irattári tétel megnevezése")).setFont(bold);
    const Oszlop nev = oszlop(Sorok, "IrattariNev");
    QRGroupKod->addLabel(QRectF(432, 4, w - 432, 16), [nev](const ReportContext &) { return nev.text(); });
    fejlec(QRGroupKod, 36,
           {{0, QStringLiteral("Ügyiratszám:")},
            {130, QStringLiteral("Tárgy")},
            {w - 280, QStringLiteral("Ügyfél neve és címe:")}},
           w);

    QRBDetail = QuickRep1->addBand(ReportBand::Detail, 18);
    QRBDetail->name = QStringLiteral("QRBDetail");
    QRBDetail->setFont(plain);
    const Oszlop szam = oszlop(Sorok, "ugyiratszam");
    const Oszlop targy = oszlop(Sorok, "IFTargy");
    const Oszlop cim = oszlop(Sorok, "NevTeljesCim");
    QRBDetail->addLabel(QRectF(0, 1, 126, 16), [szam](const ReportContext &) { return szam.text(); });
    // With w = 700 the subject is 286 wide and runs from 130 to 416, leaving a gap of 4 before the
    // client column at 420.
    QRBDetail->addLabel(QRectF(130, 1, w - 280 - 134, 16), [targy](const ReportContext &) { return targy.text(); });
    QRBDetail->addLabel(QRectF(w - 280, 1, 280, 16), [cim](const ReportContext &) { return cim.text(); });
}

void PrintIrattarijelReport(QObject *pOwner, int ev, bool bPrint)
{
    // Irattarijelek has two overloads; the parameter type of nyomtat selects the one that fills a
    // cursor.
    irattarijelrpt::nyomtat<TqrIrattarijel>(pOwner, ev, bPrint, &IrattarijelRptService::Irattarijelek);
}

void PrintFoszamIrattariTetelReport(QObject *pOwner, int ev, bool bPrint)
{
    irattarijelrpt::nyomtat<TqrFoszamirattariteltelek>(pOwner, ev, bPrint, &IrattarijelRptService::Foszamok);
}
