/*
 * Lays out a one-record report in which everything is written as fixed text while the constructor
 * runs. The constructor hangs the heading under the title band, puts point 1 on the detail band
 * and each later point on a child band below it, then adds the summary. PontErtek supplies the
 * value texts, and the lista callback supplies the code lists. PrintAAdatlap connects that
 * callback to the database, catches a failed read before anything is presented, and then prints or
 * previews the finished report.
 */
#include "registry/ui/datasheet/AAdatlapRep.h"

#include "common/model/base/DataModule.h"
#include "common/model/lib/CommFunc.h"
#include "platform/core/MessageBox.h"
#include "platform/data/Dataset.h"

#include <QCoreApplication>

namespace {

const QString AAdatlapBetu = QStringLiteral("Arial");

// The points' captions as the entry form shows them (point 10 and 18 as the sheet prints them).
const char *const AAdatlapFeliratok[18] = {
    "1. Az irattári tételszám:",
    "2. Az ügy fajtája:",
    "3. A döntést hozó szerv:",
    "4. Döntés formája:",
    "5. Az ügyintézés időtartama:",
    "6.) Az érdemi döntéssel kapcsolatos esetleges határidő- túllépés időtartama napokban:",
    "7. A jogorvoslati eljárás típusa:",
    "8.  A jogorvoslati eljárás során érintett döntés tipusa:",
    "9. A jogorvoslati eljárásban született döntést meghozta:",
    "10.  A jogorvoslati eljárásban születet döntés tartalma:",
    "11. A döntés:",
    "12. Az ügyre fordított munkaórák száma:",
    "13. Az ügyre jutó eljárási költség (Ft):",
    "14. Közigazgatási bírság mértéke (Ft):",
    "15. Hatósági ellenőrzések száma:",
    "16. Sommás eljárások száma:",
    "17. Hatályba lépés időpontja:",
    "18. A hatóság által visszafizetett összeg (Ft): ",
};

} // namespace

// The point number is 1-based and the list 0-based, so point 13 reads entry 12. There is no range
// check, so pont must be at least 1 and pars.ertek must have an entry for it.
QString TQRAAdatlapRep::PontErtek(const Adatlap::TAAdatlapPars &pars, int pont)
{
    const QString ertek = pars.ertek.at(pont - 1);
    if (pont == 13 || pont == 14 || pont == 18)
        return getEzresCsoportositas(ertek) + QStringLiteral("  ");
    return ertek;
}

TQRAAdatlapRep::TQRAAdatlapRep(QObject *AOwner, const Adatlap::TAAdatlapPars &pars,
                               const std::function<QString(const QString &)> &lista)
    : TqrBaseRep(AOwner)
{
    setObjectName(QStringLiteral("QRAAdatlapRep"));
    setWindowTitle(QStringLiteral("\"A\" ADATLAP"));
    QuickRep1->title = QStringLiteral("\"A\" ADATLAP");
    QuickRep1->setPaperSize(QPageSize::A4);
    QuickRep1->setOrientation(QPageLayout::Portrait);
    // One record: the sheet.
    m_egySor.setRows(RowSet{{QStringLiteral("Adatlap")}, {QVariantList{1}}});
    // The detail band prints once per cursor row, so the single dummy row yields exactly one
    // sheet. The cursor is a member because the report still reads it after the constructor has
    // returned.
    QuickRep1->setCursor(&m_egySor);

    const qreal w = QuickRep1->bandWidth();
    const QFont plain = riportFont(AAdatlapBetu, 10);
    const QFont bold = riportFont(AAdatlapBetu, 10, true);
    const QFont small = riportFont(AAdatlapBetu, 8);

    ReportBand *cim = QRBTitle->insertChild(0, 46);
    cim->name = QStringLiteral("QRBCim");
    ReportLabel &cel = cim->addLabel(QRectF(0, 0, 0, 18), QStringLiteral("Az elsőfokú hatósági eljárás statisztikájához"));
    cel.fullWidth = true;
    cel.alignment = Qt::AlignHCenter | Qt::AlignTop;
    cel.setFont(riportFont(AAdatlapBetu, 12, true));
    // Caption and number sit around the middle of the band: the caption box ends at w / 2 - 60 and
    // the number starts at w / 2 - 56, leaving a gap of 4.
    cim->addLabel(QRectF(w / 2 - 160, 24, 100, 18), QStringLiteral("Iktatószám: ")).setFont(bold);
    ReportLabel &szam = cim->addLabel(QRectF(w / 2 - 56, 24, 300, 18), pars.iktatoszam);
    szam.name = QStringLiteral("qrlIktatoszam");
    szam.setFont(bold);

    const qreal ertekX = w * 0.62;
    // Fills one band with the caption in the left 62 percent and the value in the rest. It
    // captures the constructor's locals by reference, so it must not be kept beyond the
    // constructor.
    const auto pontSor = [&](ReportBand *band, int pont) {
        band->setFont(plain);
        ReportLabel &f = band->addLabel(QRectF(0, 2, ertekX - 8, 16), QString::fromUtf8(AAdatlapFeliratok[pont - 1]));
        f.wordWrap = true;
        f.stretch = true;
        f.setFont(bold);
        ReportLabel &e = band->addLabel(QRectF(ertekX, 2, w - ertekX, 16), PontErtek(pars, pont));
        e.name = QStringLiteral("qrlPont%1").arg(pont);
        // An empty table name marks a point without a code list; its band stays one line high and
        // lista is not called for it.
        const QString tabla = pars.tabla.at(pont - 1);
        if (tabla.isEmpty()) {
            band->height = 22;
            return;
        }
        // The list of possible codes under the value.
        band->height = 40;
        // The list is read here and stored as text, so lista is not needed once the constructor
        // has finished.
        ReportLabel &l = band->addLabel(QRectF(12, 22, w - 12, 14), lista(tabla));
        l.name = QStringLiteral("qrlLista%1").arg(pont);
        l.wordWrap = true;
        l.stretch = true;
        l.setFont(small);
    };
    QRBAdat = QuickRep1->addBand(ReportBand::Detail, 22);
    QRBAdat->name = QStringLiteral("QRBAdat");
    pontSor(QRBAdat, 1);
    // The child bands are added in point order, which is the order on the sheet. Their starting
    // height of 22 is replaced by pontSor where a code list follows.
    for (int pont = 2; pont <= 18; ++pont) {
        ReportBand *b = QRBAdat->addChild(22);
        b->name = QStringLiteral("ChildBand%1").arg(pont);
        pontSor(b, pont);
    }

    QRBOsszesito = QuickRep1->addBand(ReportBand::Summary, 70);
    QRBOsszesito->name = QStringLiteral("QRBOsszesito");
    QRBOsszesito->setFont(plain);
    QRBOsszesito->addLabel(QRectF(0, 24, w, 18),
                           QStringLiteral("Kiállította:  ......................................................."));
    QRBOsszesito->addLabel(QRectF(0, 48, w, 18), QStringLiteral("Dátum:  ......................."));
}

void PrintAAdatlap(QObject *pOwner, const Adatlap::TAAdatlapPars &pars, bool print)
{
    // Declared outside the try block so that the report survives it and is still there to be
    // presented; it is freed when the function returns.
    FormPtr<TQRAAdatlapRep> report;
    try {
        const Adatlap::AdatlapNyomtatas sv(TDataModule1::programConnection());
        // The callback refers to sv, which ends with the try block. That works because the
        // constructor makes all its calls before it returns and keeps no copy of the callback.
        report.reset(CreateForm<TQRAAdatlapRep>(pOwner, pars, [&sv](const QString &t) { return sv.kodLista(t); }));
    } catch (const DatasetError &e) {
        ShowErrorMessage(e.message());
        return;
    }
    QCoreApplication::processEvents();
    if (print)
        presentReport(*report->QuickRep1, true, report.get());
    else
        report->PreviewForm();
}
