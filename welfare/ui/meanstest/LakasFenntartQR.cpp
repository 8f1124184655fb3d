/*
 * Lays out a calculation printout as a chain of bands filled from one TLakasFenntartQR. Most value
 * labels hold functions that read the record when the report prints, but the currency text, one
 * percentage in a caption and the visibility of the note are read while the bands are built. The
 * record must therefore be filled before the report is created, and later changes reach only part
 * of the page. LakasFenntartSor places each line in three columns for both the counts and the
 * calculation, and PrintLakasFenntart creates the report and presents it.
 */
#include "welfare/ui/meanstest/LakasFenntartQR.h"

#include "common/ui/output/RowSetReportCursor.h"

#include <QCoreApplication>

namespace {

const QString lftqrArial = QStringLiteral("Arial");

// Columns of a line: the caption, the value right-aligned, the unit beside it.
constexpr qreal lftqrFelirat = 8;
// The columns must not overlap: the caption runs from 8 to 508, the value from 512 to 632 and the
// unit from 638 to 708. Widening one means moving those to its right.
constexpr qreal lftqrFeliratSzeles = 500;
constexpr qreal lftqrErtek = 512;
constexpr qreal lftqrErtekSzeles = 120;
constexpr qreal lftqrEgyseg = 638;
constexpr qreal lftqrEgysegSzeles = 70;

} // namespace

QString LakasFenntartOsszeg(Currency value)
{
    return value.format();
}

// Formats as an amount and cuts the last three characters, the decimal sign and two decimals: 1234
// becomes "1,234.00", and the first five of its eight characters remain. It depends on format()
// giving exactly two decimals.
QString LakasFenntartDarab(qint64 value)
{
    const QString s = Currency::fromInt(value).format();
    return s.left(s.size() - 3);
}

// The caption and unit are fixed text, while the value is a function evaluated at printing. The
// caption wraps within the given height, so a long one needs a taller line from the caller.
void LakasFenntartSor(ReportBand *band, qreal top, qreal height, const QString &felirat,
                      ReportLabel::TextFunction ertek, const QString &egyseg)
{
    ReportLabel &f = band->addLabel(QRectF(lftqrFelirat, top, lftqrFeliratSzeles, height), felirat);
    f.wordWrap = true;
    ReportLabel &e = band->addLabel(QRectF(lftqrErtek, top, lftqrErtekSzeles, height), std::move(ertek));
    e.alignment = Qt::AlignRight | Qt::AlignTop;
    band->addLabel(QRectF(lftqrEgyseg, top, lftqrEgysegSzeles, height), egyseg);
}

// Uses the band's own font except for the name, so the caller sets that font first. The six lines
// start at 36 and step by 24; the last ends at 174, which the caller's band height has to cover.
void LakasFenntartLetszamSorok(ReportBand *band, const TLakasFenntartQR *p, const QFont &bold)
{
    band->addLabel(QRectF(lftqrFelirat, 8, 40, 18), QStringLiteral("Név:")).setFont(bold);
    band->addLabel(QRectF(52, 8, 600, 18), [p](const ReportContext &) { return p->m_szNev; }).setFont(bold);
    // Pointers to members let one loop print all the counts while the numbers themselves are still
    // read at print time.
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
    const QString fo = QStringLiteral("fő");
    qreal y = 36;
    for (const auto &l : letszamok) {
        // Copied so that the label's function holds its own value; the table and the loop variable
        // are gone when the report prints.
        const auto field = l.field;
        LakasFenntartSor(
            band, y, 18, QString::fromUtf8(l.felirat),
            [p, field](const ReportContext &) { return LakasFenntartDarab(p->*field); }, fo);
        y += 24;
    }
    LakasFenntartSor(
        band, y, 18, QStringLiteral("Fogyasztási egység"),
        [p](const ReportContext &) { return LakasFenntartOsszeg(p->m_dFogyasztasiEgyseg); }, QString());
}

TqrLakasFenntart::TqrLakasFenntart(QObject *AOwner, const TLakasFenntartQR *pParam)
    : TqrBaseRep(AOwner),
      m_p(pParam)
{
    setObjectName(QStringLiteral("qrLakasFenntart"));
    QuickRep1->title = QStringLiteral("Lakásfenntartási támogatás számítása");
    // The cursor yields a single record, so the detail band and its children print once. It is a
    // member, and so lasts as long as the report that points to it.
    QuickRep1->setCursor(&m_lap);
    const QFont plain = riportFont(lftqrArial, 9);
    const QFont bold = riportFont(lftqrArial, 9, true);
    const TLakasFenntartQR *p = m_p;
    // Turns a member of the record into a label function. The inner function captures the record
    // pointer and the member by value, so it stays valid after the constructor returns.
    const auto osszeg = [p](Currency TLakasFenntartQR::*field) {
        return [p, field](const ReportContext &) { return LakasFenntartOsszeg(p->*field); };
    };
    const auto darab = [p](int TLakasFenntartQR::*field) {
        return [p, field](const ReportContext &) { return LakasFenntartDarab(p->*field); };
    };
    // Read now, not at printing: a currency text changed later would not appear.
    const QString penznem = p->Penznem();
    const QString fo = QStringLiteral("fő");

    qrbLetszam = QuickRep1->addBand(ReportBand::Detail, 188);
    qrbLetszam->name = QStringLiteral("qrbLetszam");
    qrbLetszam->topRule = true;
    qrbLetszam->setFont(plain);
    LakasFenntartLetszamSorok(qrbLetszam, p, bold);

    // This band and the later ones are children of the counts band, so the single record brings
    // the whole page with it.
    qrbSzamitas = qrbLetszam->addChild(330);
    qrbSzamitas->name = QStringLiteral("qrbSzamitas");
    qrbSzamitas->setFont(plain);
    qreal y = 8;
    // Adds a line at y and moves y down by its height plus a gap of 6. The order of the calls
    // below is thus the order on the page, and a line can be inserted without changing other
    // positions.
    const auto sor = [&](qreal height, const QString &felirat, ReportLabel::TextFunction ertek, const QString &egyseg) {
        LakasFenntartSor(qrbSzamitas, y, height, felirat, std::move(ertek), egyseg);
        y += height + 6;
    };
    sor(18, QStringLiteral("1 m2-re jutó elismert havi költség:"), osszeg(&TLakasFenntartQR::m_dElismertKoltseg),
        penznem);
    // A height of 32 leaves room for the long caption to wrap. The limit is a whole number but
    // goes through the amount format, so 150 prints with two decimals.
    sor(
        32,
        QStringLiteral("A fogyasztási egységre jutó havi nettó jövedelem felső határa a mindenkori öregségi "
                       "nyugdíjminimum:"),
        [p](const ReportContext &) { return LakasFenntartOsszeg(Currency::fromInt(p->m_nFelsoHatar)); },
        QStringLiteral("%-a"));
    sor(
        32, QStringLiteral("A lakásfenntartás elismert havi költségének alsó határa a háztartás összjövedelmének:"),
        [p](const ReportContext &) { return LakasFenntartOsszeg(Currency::fromInt(p->m_nAlsohatar)); },
        QStringLiteral("%-a"));
    sor(18, QStringLiteral("Háztartás összjövedelme:"), osszeg(&TLakasFenntartQR::m_dOsszJov), penznem);
    sor(18, QStringLiteral("Együttlakók száma:"), darab(&TLakasFenntartQR::m_nEgyuttlakok), fo);
    sor(18, QStringLiteral("Egy fogyasztási egységre jutó jövedelem:"), osszeg(&TLakasFenntartQR::m_dEgyfoJov),
        penznem);
    // The percentage becomes part of the caption while the band is built, whereas the amount
    // beside it is read at printing.
    sor(18,
        QStringLiteral("Háztartás összjövedelmének %1%-a:")
            .arg(LakasFenntartOsszeg(Currency::fromInt(p->m_nAlsohatar))),
        osszeg(&TLakasFenntartQR::m_dOsszJovSzazalek), penznem);
    sor(18, QStringLiteral("Elismert lakásnagyság:"), osszeg(&TLakasFenntartQR::m_dLakasNagysag), QStringLiteral("m2"));
    sor(18, QStringLiteral("Lakásfenntartás elismert havi költsége:"),
        osszeg(&TLakasFenntartQR::m_dElismertHaviKoltseg), penznem);
    // The record holds the rate as a fraction, so 0.27 is printed as 27 with two decimals.
    sor(
        18, QStringLiteral("Támogatás mértéke (TM):"),
        [p](const ReportContext &) { return LakasFenntartOsszeg(p->m_dTamogatasMerteke * 100); }, QStringLiteral("%"));
    sor(18, QStringLiteral("Támogatás számolt összege:"), osszeg(&TLakasFenntartQR::m_dSzamolt), penznem);
    qrbSzamitas->addLabel(QRectF(lftqrFelirat, y, 400, 18),
                          QStringLiteral("A megadott adatok alapján lakásfenntartási támogatásra"));
    qrbSzamitas->addLabel(QRectF(412, y, 290, 18), [p](const ReportContext &) { return p->m_szJogosult; })
        .setFont(bold);
    // Replaces the provisional 330 with the height really used. Nine lines of 18 and two of 32,
    // each with its gap, bring y from 8 to 300; the eligibility line takes 18 and leaves 8 below
    // it, giving 326.
    qrbSzamitas->height = y + 26;

    qrbMegjegyzes = qrbLetszam->addChild(100);
    qrbMegjegyzes->name = QStringLiteral("qrbMegjegyzes");
    qrbMegjegyzes->topRule = true;
    qrbMegjegyzes->setFont(plain);
    qrbMegjegyzes->addLabel(QRectF(lftqrFelirat, 8, 90, 18), QStringLiteral("Megjegyzés:")).setFont(bold);
    ReportLabel &megjegyzes = qrbMegjegyzes->addLabel(QRectF(100, 8, 600, 84),
                                                      [p](const ReportContext &) { return p->m_szMegjegyzes; });
    megjegyzes.wordWrap = true;
    // Decided while building: a note filled in after this point would stay hidden.
    qrbMegjegyzes->enabled = !p->m_szMegjegyzes.isEmpty();

    qrbOsszeg = qrbLetszam->addChild(34);
    qrbOsszeg->name = QStringLiteral("qrbOsszeg");
    qrbOsszeg->topRule = true;
    qrbOsszeg->setFont(bold);
    LakasFenntartSor(qrbOsszeg, 8, 18, QStringLiteral("A támogatás összege:"), osszeg(&TLakasFenntartQR::m_dVegosszeg),
                     penznem);
    // The summary's bottom edge.
    ReportBand *alja = qrbLetszam->addChild(1);
    alja->name = QStringLiteral("qrbOsszegAlja");
    alja->topRule = true;
}

void PrintLakasFenntart(QObject *pOwner, const TLakasFenntartQR *pParam, bool bPrint)
{
    // Without a record nothing is printed and no message appears; the constructor itself
    // dereferences the pointer unchecked.
    if (!pParam)
        return;
    FormPtr<TqrLakasFenntart> report(CreateForm<TqrLakasFenntart>(pOwner, pParam));
    // Other handlers can run here while the report already points to pParam, so none of them may
    // free the record.
    QCoreApplication::processEvents();
    presentReport(*report->QuickRep1, bPrint, report.get());
}
