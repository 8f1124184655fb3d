/*
 * Builds and presents a report on a household's income per consumption unit. The constructor lays
 * out a band of head counts with two child bands, one for the income figures and one for a closing
 * rule. Captions are fixed text, while the figures are functions that read the parameter object
 * when a label is evaluated, so that object has to outlive the report. PrintFogyEgysegQR creates
 * the form, lets pending events run and passes the report on with bPrint.
 */
#include "gyvszoc/FogyEgysegQR.h"

#include "common/output/RowSetReportCursor.h"

#include <QCoreApplication>

namespace {

const QString fogyqrArial = QStringLiteral("Arial");

// Places one row in three columns: caption from 8 to 508, right-aligned figure from 512 to 632,
// unit from 638 to 708. An empty unit leaves the last column blank.
void fogyqrSor(ReportBand *band, qreal top, const QString &felirat, ReportLabel::TextFunction ertek,
               const QString &egyseg)
{
    band->addLabel(QRectF(8, top, 500, 18), felirat).wordWrap = true;
    ReportLabel &e = band->addLabel(QRectF(512, top, 120, 18), std::move(ertek));
    e.alignment = Qt::AlignRight | Qt::AlignTop;
    band->addLabel(QRectF(638, top, 70, 18), egyseg);
}

} // namespace

TQRFogyEgyseg::TQRFogyEgyseg(QObject *AOwner, const TLakasFenntartQR *pParam)
    : TqrBaseRep(AOwner),
      m_p(pParam)
{
    setObjectName(QStringLiteral("QRFogyEgyseg"));
    QuickRep1->title = QStringLiteral("Egy fogyasztási egységre jutó jövedelem számítása");
    QuickRep1->setCursor(&m_lap);
    const QFont plain = riportFont(fogyqrArial, 9);
    const QFont bold = riportFont(fogyqrArial, 9, true);
    const TLakasFenntartQR *p = m_p;
    const QString fo = QStringLiteral("fő");
    const QString penznem = p->Penznem();

    qrbLetszam = QuickRep1->addBand(ReportBand::Detail, 188);
    qrbLetszam->name = QStringLiteral("qrbLetszam");
    qrbLetszam->setFont(plain);
    qrbLetszam->addLabel(QRectF(8, 8, 40, 18), QStringLiteral("Név:")).setFont(bold);
    qrbLetszam->addLabel(QRectF(52, 8, 600, 18), [p](const ReportContext &) { return p->m_szNev; }).setFont(bold);
    const struct {
        const char *felirat;
        int TLakasFenntartQR::*field;
    } letszamok[] = {
        {"Nagykorúak száma:", &TLakasFenntartQR::m_nNagykoru},
        {"Kiskorúak száma:", &TLakasFenntartQR::m_nKisKoru},
        {"Nagykorú fogyatékos vagy magasabb összegű családi pótlékban részesülők száma",
         &TLakasFenntartQR::m_nNagyKoruFogy},
        {"Kiskorú magasabb összegű családi pótlékban részesülők száma:", &TLakasFenntartQR::m_nKisKoruFogy},
        {"Gyermeküket egyedül nevelők száma:", &TLakasFenntartQR::m_nEgyedulNeveli},
    };
    // Five rows at 36, 60, 84, 108 and 132 leave y at 156 for the consumption unit, which ends at
    // 174 inside the band's 188. A further row needs a taller band.
    qreal y = 36;
    for (const auto &l : letszamok) {
        // The label function can run after this loop has ended, so it captures the member pointer
        // by value and not the loop's reference.
        const auto field = l.field;
        fogyqrSor(
            qrbLetszam, y, QString::fromUtf8(l.felirat),
            [p, field](const ReportContext &) { return LakasFenntartDarab(p->*field); }, fo);
        y += 24;
    }
    fogyqrSor(
        qrbLetszam, y, QStringLiteral("Fogyasztási egység"),
        [p](const ReportContext &) { return LakasFenntartOsszeg(p->m_dFogyasztasiEgyseg); }, QString());

    qrbJovedelem = qrbLetszam->addChild(86);
    qrbJovedelem->name = QStringLiteral("qrbJovedelem");
    qrbJovedelem->topRule = true;
    qrbJovedelem->setFont(plain);
    fogyqrSor(
        qrbJovedelem, 8, QStringLiteral("Háztartás összjövedelme:"),
        [p](const ReportContext &) { return LakasFenntartOsszeg(p->m_dOsszJov); }, penznem);
    fogyqrSor(
        qrbJovedelem, 32, QStringLiteral("Együttlakók száma:"),
        [p](const ReportContext &) { return LakasFenntartDarab(p->m_nEgyuttlakok); }, fo);
    fogyqrSor(
        qrbJovedelem, 56, QStringLiteral("Egy fogyasztási egységre jutó jövedelem:"),
        [p](const ReportContext &) { return LakasFenntartOsszeg(p->m_dEgyfoJov); }, penznem);
    // One unit high and without labels: it is there for its top rule, which closes the income
    // block.
    ReportBand *alja = qrbLetszam->addChild(1);
    alja->name = QStringLiteral("qrbJovedelemAlja");
    alja->topRule = true;
}

void PrintFogyEgysegQR(QObject *pOwner, const TLakasFenntartQR *pParam, bool bPrint)
{
    // The constructor dereferences the parameter object, so null has to stop here.
    if (!pParam)
        return;
    FormPtr<TQRFogyEgyseg> report(CreateForm<TQRFogyEgyseg>(pOwner, pParam));
    QCoreApplication::processEvents();
    presentReport(*report->QuickRep1, bPrint, report.get());
}
