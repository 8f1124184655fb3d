/*
 * Lays out a one-page report over a record owned by the caller, then prints or previews it. The
 * constructor places the bands and stores callbacks holding the record pointer, so the figures are
 * read when the report is rendered and the record has to outlive it. The print function ties the
 * steps together: null check, creation, event processing, output.
 */
#include "welfare/ui/meanstest/FogyEgysegQR.h"

#include "common/ui/output/RowSetReportCursor.h"

#include <QCoreApplication>

namespace {

const QString fogyqrArial = QStringLiteral("Arial");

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
    LakasFenntartLetszamSorok(qrbLetszam, p, bold);

    // Chained to the counts band as its child, so the framed income block belongs to the same
    // detail output. Its own top rule draws the upper edge of the frame.
    qrbJovedelem = qrbLetszam->addChild(86);
    qrbJovedelem->name = QStringLiteral("qrbJovedelem");
    qrbJovedelem->topRule = true;
    qrbJovedelem->setFont(plain);
    LakasFenntartSor(
        qrbJovedelem, 8, 18, QStringLiteral("Háztartás összjövedelme:"),
        [p](const ReportContext &) { return LakasFenntartOsszeg(p->m_dOsszJov); }, penznem);
    LakasFenntartSor(
        qrbJovedelem, 32, 18, QStringLiteral("Együttlakók száma:"),
        [p](const ReportContext &) { return LakasFenntartDarab(p->m_nEgyuttlakok); }, fo);
    LakasFenntartSor(
        qrbJovedelem, 56, 18, QStringLiteral("Egy fogyasztási egységre jutó jövedelem:"),
        [p](const ReportContext &) { return LakasFenntartOsszeg(p->m_dEgyfoJov); }, penznem);
    // One unit high and without rows: its top rule is the lower edge of the frame around the three
    // income lines.
    ReportBand *alja = qrbLetszam->addChild(1);
    alja->name = QStringLiteral("qrbJovedelemAlja");
    alja->topRule = true;
}

void PrintFogyEgysegQR(QObject *pOwner, const TLakasFenntartQR *pParam, bool bPrint)
{
    // The constructor dereferences the record at once for the currency text, so a null record has
    // to be turned away before the report is created.
    if (!pParam)
        return;
    FormPtr<TQRFogyEgyseg> report(CreateForm<TQRFogyEgyseg>(pOwner, pParam));
    QCoreApplication::processEvents();
    presentReport(*report->QuickRep1, bPrint, report.get());
}
