/*
 * Turns an already prepared data sheet record into a report of fixed texts, without a cursor or
 * any database access. The constructor silences the bands inherited from the base report and then
 * adds its sections as children of the title band, so the order of the addChild calls is the order
 * on paper. Heights and positions are set by hand, and a section that gains a line needs a larger
 * height too. The preview function builds the form, shows it and lets it go on return.
 */
#include "registry/ui/datasheet/AdatlapOsszetettRep.h"

#include "common/ui/output/RowSetReportCursor.h"

#include <QCoreApplication>

namespace {

const QString OsszetettBetu = QStringLiteral("Arial");

// Centres a label over the full band, which is why the callers pass rectangles of width 0. It
// returns the same label, so a font or name can be set in the same statement.
ReportLabel &kozepre(ReportLabel &l)
{
    l.fullWidth = true;
    l.alignment = Qt::AlignHCenter | Qt::AlignTop;
    return l;
}

} // namespace

TfrmQRAdatlapOsszetett::TfrmQRAdatlapOsszetett(QObject *AOwner, const Adatlap::Osszetett &adat,
                                               const QStringList &szolgaltato)
    : TfrmQRBase2(AOwner)
{
    setObjectName(QStringLiteral("frmQRAdatlapOsszetett"));
    setWindowTitle(adat.lapFelirat);
    qrBase->title = adat.lapFelirat;
    qrBase->PageHeaderBand1->enabled = false;
    qrBase->DetailBand1->enabled = false;
    qrBase->PageFooterBand1->enabled = false;
    ReportBand *cimSav = qrBase->TitleBand1;
    // The inherited title label is looked up by name and may be absent, hence the test. It is
    // switched off because the header section writes its own captions.
    if (ReportLabel *l = cimSav->findLabel(QStringLiteral("qrlTitle")))
        l->enabled = false;
    // The title band must stay enabled to carry its children, so it is only shrunk to almost
    // nothing.
    cimSav->height = 1;

    const qreal w = qrBase->bandWidth();
    const QFont plain = riportFont(OsszetettBetu, 10);
    const QFont bold = riportFont(OsszetettBetu, 10, true);
    const QFont small = riportFont(OsszetettBetu, 8);

    // The header.
    QRFejlec = cimSav->addChild(104);
    QRFejlec->name = QStringLiteral("QRFejlec");
    QRFejlec->setFont(plain);
    kozepre(QRFejlec->addLabel(QRectF(0, 4, 0, 20), adat.cim)).setFont(riportFont(OsszetettBetu, 12, true));
    kozepre(QRFejlec->addLabel(QRectF(0, 28, 0, 26), adat.lapFelirat)).setFont(riportFont(OsszetettBetu, 16, true));
    ReportLabel &szam = kozepre(QRFejlec->addLabel(QRectF(0, 60, 0, 18), adat.iktatoszam));
    szam.name = QStringLiteral("qrlIktatoszam");
    szam.setFont(bold);
    kozepre(QRFejlec->addLabel(QRectF(0, 80, 0, 16), QStringLiteral("(Iktatószám)"))).setFont(small);

    // Point 1: six boxes, one character each.
    QRIrattariJel = cimSav->addChild(32);
    QRIrattariJel->name = QStringLiteral("QRIrattariJel");
    QRIrattariJel->setFont(plain);
    QRIrattariJel->addLabel(QRectF(0, 8, 220, 18), QStringLiteral("1./ AZ IRATTÁRI JEL")).setFont(bold);
    for (int i = 0; i < 6; ++i) {
        // Past the end of the code mid gives an empty string, so a four-character code leaves
        // boxes 5 and 6 blank; characters after the sixth are not printed. Boxes start at 230, 252
        // and so on up to 340, each 20 wide with a gap of 2.
        ReportLabel &doboz = QRIrattariJel->addLabel(QRectF(230 + i * 22, 4, 20, 22), adat.irattariJel.mid(i, 1));
        doboz.name = QStringLiteral("qrlDoboz%1").arg(i + 1);
        doboz.frame = true;
        doboz.alignment = Qt::AlignCenter;
        doboz.setFont(bold);
    }

    // The code points.
    for (const Adatlap::OsszetettPont &p : adat.pontok) {
        ReportBand *b = cimSav->addChild(62);
        // Numbering starts at 2 because point 1 has its own section above. The name depends on the
        // band being appended to QRPontok only at the end of the pass: the first band sees size 0
        // and becomes QRPont2.
        b->name = QStringLiteral("QRPont%1").arg(QRPontok.size() + 2);
        b->setFont(plain);
        ReportLabel &f = b->addLabel(QRectF(0, 6, w, 18), p.felirat);
        f.wordWrap = true;
        f.setFont(bold);
        b->addLabel(QRectF(12, 26, w * 0.7 - 12, 16), p.ertek.nev).name = QStringLiteral("qrlNev");
        b->addLabel(QRectF(w * 0.7, 26, w * 0.3, 16), p.ertek.kod).name = QStringLiteral("qrlKod");
        ReportLabel &l = b->addLabel(QRectF(12, 44, w - 12, 14), p.lista);
        l.name = QStringLiteral("qrlLista");
        l.wordWrap = true;
        l.stretch = true;
        l.setFont(small);
        QRPontok << b;
    }

    // The footer.
    QRLablec = cimSav->addChild(190);
    QRLablec->name = QStringLiteral("QRLablec");
    QRLablec->setFont(plain);
    QRLablec->addLabel(QRectF(0, 16, 196, 18), QStringLiteral("Az expeditálás dátuma:")).setFont(bold);
    QRLablec->addLabel(QRectF(200, 16, 250, 18), adat.expedialas).name = QStringLiteral("qrlExpedialas");
    QRLablec->addLabel(QRectF(0, 40, 196, 18), QStringLiteral("Kiállította:")).setFont(bold);
    QRLablec->addLabel(QRectF(200, 40, 300, 18), adat.kiallito).name = QStringLiteral("qrlKiallito");
    QRLablec->addLabel(QRectF(w - 260, 80, 260, 18), QString(52, QLatin1Char('.')));
    // The web address (entry 4) is printed before the e-mail (entry 3), unlike the order in the
    // list. value gives an empty string for a missing entry, so a short list leaves blank lines or
    // bare prefixes.
    const QStringList sorok = {szolgaltato.value(0), szolgaltato.value(1),
                               QStringLiteral("Tel./Fax:") + szolgaltato.value(2), szolgaltato.value(4),
                               QStringLiteral("e-mail:") + szolgaltato.value(3)};
    // The five lines start at 108, 123, 138, 153 and 168. The last one ends at 182, inside the
    // section's height of 190.
    for (qsizetype i = 0; i < sorok.size(); ++i)
        QRLablec->addLabel(QRectF(0, 108 + i * 15, w, 14), sorok[i]).setFont(small);
}

void PreviewAdatlapOsszetett(QObject *pOwner, const Adatlap::Osszetett &adat, const QStringList &szolgaltato)
{
    FormPtr<TfrmQRAdatlapOsszetett> report(CreateForm<TfrmQRAdatlapOsszetett>(pOwner, adat, szolgaltato));
    QCoreApplication::processEvents();
    presentReport(*report->qrBase, false, report.get());
}
