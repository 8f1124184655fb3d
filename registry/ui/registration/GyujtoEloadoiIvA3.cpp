/*
 * Lays out the whole sheet in one constructor, as absolutely placed labels on a single summary
 * band. The constructor reads the record data and, when asked, the legend rows through a service
 * object, then derives the positions from the band width and the fixed table height. The left half
 * flows by entry count, while the right half has fixed offsets. PreviewGyujtoEloadoiIvA3 wraps the
 * construction in an error guard, so the preview opens only for a report that was built
 * completely.
 */
#include "registry/ui/registration/GyujtoEloadoiIvA3.h"

#include "common/model/base/DataModule.h"
#include "common/model/base/ProgramIdentity.h"
#include "common/ui/output/RowSetReportCursor.h"
#include "platform/core/MessageBox.h"
#include "platform/data/Dataset.h"
#include "registry/model/registration/GyujtoFoszamService.h"

#include <QCoreApplication>
#include <algorithm>

namespace gyujto_eloadoi_iv {

const QString GyIvBetu = QStringLiteral("Arial");
constexpr qreal GyIvSor = 14; // a legend line
constexpr qreal GyIvTablaSor = 34; // a row of the ruled table

GyujtoFoszamService gyIvService()
{
    // EloadoiIvNaplo, the log call for printing, is made by the calling window on its own service,
    // not on this one.
    return GyujtoFoszamService(TDataModule1::programConnection(), QString(), 0, programIdentity().ProgramType);
}

} // namespace gyujto_eloadoi_iv

TfrmQRGyEloadoiIvA3::TfrmQRGyEloadoiIvA3(QObject *AOwner, qint64 gyujtoID, bool jelmagyarazat)
    : TqrBaseRep(AOwner)
{
    using namespace gyujto_eloadoi_iv;
    setObjectName(QStringLiteral("frmQRGyEloadoiIvA3"));
    setWindowTitle(QStringLiteral("Előadói ív"));
    QuickRep1->title = QStringLiteral("Gyűjtő előadói ív");
    QuickRep1->setPaperSize(QPageSize::A3);
    QuickRep1->setOrientation(QPageLayout::Landscape);
    QuickRep1->setMargins(QMarginsF(10, 10, 10, 12));
    const GyujtoFoszamService sv = gyIvService();
    const QVariantMap adat = sv.EloadoiIvAdat(gyujtoID);
    // Without the flag the list stays empty and only the titles are placed.
    const QList<QStringList> sorok = jelmagyarazat ? sv.Jelmagyarazat() : QList<QStringList>();
    const QStringList cimek = GyujtoFoszamService::JelmagyarazatCimek();

    const qreal w = QuickRep1->bandWidth();
    const qreal fel = w / 2;
    const QFont plain = riportFont(GyIvBetu, 9);
    const QFont bold = riportFont(GyIvBetu, 10, true);

    // The right half: the data, then the ruled table; its height is the band's.
    const qreal x = fel + 8;
    const qreal jobb = w - x;
    const qreal tablaTeteje = 150;
    // 150 + 44 + 8 * 34 = 466, so the band is 470 high however long the legend is.
    const qreal tablaAlja = tablaTeteje + 44 + 8 * GyIvTablaSor;
    QRBDetail = QuickRep1->addBand(ReportBand::Summary, tablaAlja + 4);
    QRBDetail->name = QStringLiteral("QRBDetail");
    QRBDetail->setFont(plain);

    // The left half: the legends, flowing into further columns when they do not fit.
    struct GyIvSorHely {
        bool cim;
        QString szoveg;
    };
    QList<GyIvSorHely> bal;
    for (qsizetype i = 0; i < cimek.size(); ++i) {
        bal.append({true, cimek[i]});
        // QList::value gives an empty list for an index past the end, so a title without rows
        // needs no check.
        for (const QString &s : sorok.value(i))
            bal.append({false, s});
    }
    // 466 / 14 is 33.3, so 33 lines fit in a column; the lower limit of 1 protects the divisions
    // below from zero.
    const int sorokOszloponkent = std::max(1, int(tablaAlja / GyIvSor));
    // Rounds up: 33 entries need one column, 34 give (34 + 32) / 33 = 2. No entries give 0, hence
    // the max in the next line.
    const int oszlopok = int((bal.size() + sorokOszloponkent - 1) / sorokOszloponkent);
    const qreal balSzel = (fel - 20) / std::max(1, oszlopok);
    for (qsizetype i = 0; i < bal.size(); ++i) {
        const qreal left = (i / sorokOszloponkent) * balSzel + (bal[i].cim ? 0 : 12);
        const qreal top = (i % sorokOszloponkent) * GyIvSor;
        // Both widths end 4 before the next column: a row loses 12 for its indent and the same 4.
        ReportLabel &l = QRBDetail->addLabel(QRectF(left, top, balSzel - (bal[i].cim ? 4 : 16), GyIvSor),
                                             bal[i].szoveg);
        // Several columns are narrower and get smaller type; in a single column the rows keep the
        // band's font.
        if (bal[i].cim)
            l.setFont(riportFont(GyIvBetu, oszlopok > 1 ? 8 : 10, true));
        else if (oszlopok > 1)
            l.setFont(riportFont(GyIvBetu, 7));
    }
    const auto mezo = [&adat](const char *name) { return adat.value(QString::fromLatin1(name)).toString(); };
    const QList<std::pair<QString, QString>> adatok = {
        {QStringLiteral("Irattári jel:"), mezo("IrattariKod") + QLatin1Char(' ') + mezo("IrattariMegnev")},
        {QStringLiteral("Ügyiratszám:"), mezo("IFFoGyujto") + QLatin1Char('/') + mezo("IFEv")},
        {QStringLiteral("Elintézési idő"), mezo("ElintIdo")},
    };
    qreal y = 0;
    for (const auto &[felirat, ertek] : adatok) {
        QRBDetail->addLabel(QRectF(x, y, 110, 18), felirat).setFont(bold);
        QRBDetail->addLabel(QRectF(x + 114, y, jobb - 114, 18), ertek);
        y += 24;
    }
    // Three rows of 24 put the subject at 72; with its height of 60 it ends at 132, above the
    // table at 150.
    QRBDetail->addLabel(QRectF(x, y, 110, 18), QStringLiteral("Tárgy:")).setFont(bold);
    ReportLabel &targy = QRBDetail->addLabel(QRectF(x + 114, y, jobb - 114, 60), mezo("IFTargy"));
    targy.wordWrap = true;

    QRBDetail->addLabel(QRectF(x, tablaTeteje, jobb, 18), QStringLiteral("Alszámok - Elintézés")).setFont(bold);
    const QStringList fejek = {QStringLiteral("Érkezett:"),         QStringLiteral("Intézkedés dátuma:"),
                               QStringLiteral("ügy fajtája:"),      QStringLiteral("Dönt. hozta:"),
                               QStringLiteral("hat tartalma:"),     QStringLiteral("elint. idő:"),
                               QStringLiteral("sajat hat. kör.:"),  QStringLiteral("hat felülv.:"),
                               QStringLiteral("felülv. eredm.:")};
    const qreal szam = 18;
    // The nine headings share equally what the number column leaves.
    const qreal oszlop = (jobb - szam) / fejek.size();
    for (qsizetype i = 0; i < fejek.size(); ++i) {
        ReportLabel &f = QRBDetail->addLabel(QRectF(x + szam + i * oszlop, tablaTeteje + 20, oszlop - 2, 24), fejek[i]);
        f.wordWrap = true;
        f.setFont(riportFont(GyIvBetu, 7, true));
    }
    // Rows for handwriting: the number and a rule under each cell.
    const int jelek = int(std::max<qreal>(2, (oszlop - 4) / 5));
    for (int r = 0; r < 8; ++r) {
        // The last row starts at 432 and its labels run from 450 to 464, just inside the table's
        // end at 466.
        const qreal top = tablaTeteje + 44 + r * GyIvTablaSor;
        QRBDetail->addLabel(QRectF(x, top + GyIvTablaSor - 16, szam, 14), QString::number(r + 1));
        for (qsizetype i = 0; i < fejek.size(); ++i)
            QRBDetail->addLabel(QRectF(x + szam + i * oszlop, top + GyIvTablaSor - 16, oszlop - 2, 14),
                                QString(jelek, QLatin1Char('_')));
    }
}

void PreviewGyujtoEloadoiIvA3(QObject *pOwner, qint64 gyujtoID, bool jelmagyarazat)
{
    FormPtr<TfrmQRGyEloadoiIvA3> report;
    // The window is created inside the guard because its constructor already reads the database.
    if (!TryShowingError([&] { report.reset(CreateForm<TfrmQRGyEloadoiIvA3>(pOwner, gyujtoID, jelmagyarazat)); }))
        return;
    QCoreApplication::processEvents();
    report->PreviewForm();
}
