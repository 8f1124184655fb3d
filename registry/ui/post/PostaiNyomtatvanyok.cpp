/*
 * Lays out one page for each of two preprinted postal forms as report labels placed in
 * millimetres. The common base sets up the paper and a single band as high as the page body, and
 * cimke turns positions on the paper into positions in that band. Each form's constructor creates
 * its labels once and fills in the sender. After that, setCimzett replaces only the title and the
 * addressee's texts, so it has to run before each page is printed.
 */
#include "registry/ui/post/PostaiNyomtatvanyok.h"

#include <QFontMetricsF>
#include <QPageLayout>

namespace {

constexpr double MargoMm = 10.0;
// Pixels per inch behind the pixel heights below. formFont, szelessegMm and the default label
// height in cimke have to use the same value, or measured and printed sizes drift apart.
constexpr double ReportDpi = 96.0;
constexpr int SzovegPixel = 13;
constexpr int JeloloPixel = 16;

// The 13 pixels of the text become 13 * 72 / 96 = 9.75 points, the 16 pixels of the crosses 12
// points. Arial is second in the family list, so Qt falls back to it where Liberation Sans is
// missing.
QFont formFont(int pixel, bool felkover)
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    // A pixel of the forms is 1/96 inch; the reports take points.
    f.setPointSizeF(pixel * 72.0 / ReportDpi);
    f.setBold(felkover);
    return f;
}

QString kereszt(bool be)
{
    return be ? QStringLiteral("X") : QString();
}

} // namespace

TPostaiNyomtatvany::TPostaiNyomtatvany(QObject *parent)
    : BandReport(parent)
{
    // Paper, orientation and margins come before the band, because the band takes its height from
    // the page body they define.
    setPaperSize(QPageSize::A4);
    setOrientation(QPageLayout::Portrait);
    setMargins(QMarginsF(MargoMm, MargoMm, MargoMm, MargoMm));
    font = szovegFont();
    qrbLap = addBand(ReportBand::Title, pageBodyHeight());
    qrbLap->name = QStringLiteral("qrbLap");
}

QFont TPostaiNyomtatvany::szovegFont(bool felkover)
{
    return formFont(SzovegPixel, felkover);
}

QFont TPostaiNyomtatvany::jeloloFont()
{
    return formFont(JeloloPixel, true);
}

double TPostaiNyomtatvany::szelessegMm(const QFont &betu, const QString &text)
{
    // Measured a hundred times larger, so that no screen resolution or hinting rounds it.
    constexpr int nagyitas = 100;
    QFont f(betu);
    // setPixelSize takes whole pixels only: 9.75 points are 13 pixels, set here as 1300. The
    // advance is scaled back below, so 9600 enlarged pixels give 9600 / 100 / 96 * 25.4 = 25.4 mm.
    f.setPixelSize(qRound(betu.pointSizeF() * ReportDpi / 72.0 * nagyitas));
    f.setHintingPreference(QFont::PreferNoHinting);
    return QFontMetricsF(f).horizontalAdvance(text) / nagyitas / ReportDpi * 25.4;
}

ReportLabel &TPostaiNyomtatvany::cimke(const char *name, double balMm, double fentMm, double szelesMm, double magasMm,
                                       const QFont &betu)
{
    // The page's printable area starts at its margins as devices take them: in whole points.
    const QMargins margo = pageLayout().marginsPoints();
    // The 10 mm margin is 28.35 points, taken as 28, which is 9.88 mm. A label at 57.7 mm on the
    // paper therefore starts about 47.82 mm into the band.
    const qreal bal = mmToReportPixels(balMm - margo.left() * 25.4 / 72.0);
    const qreal fent = mmToReportPixels(fentMm - margo.top() * 25.4 / 72.0);
    // Without a width the label takes the rest of the band to the right of its left edge.
    const qreal szeles = szelesMm > 0 ? mmToReportPixels(szelesMm) : bandWidth() - bal;
    // Without a height the label gets one and a half times the font's height: 19.5 pixels for the
    // 9.75-point text, 24 for the 12-point crosses.
    const qreal magas = magasMm > 0 ? mmToReportPixels(magasMm) : betu.pointSizeF() / 72.0 * ReportDpi * 1.5;
    ReportLabel &l = qrbLap->addLabel(QRectF(bal, fent, szeles, magas));
    l.name = QString::fromLatin1(name);
    l.setFont(betu);
    return l;
}

// ---------------------------------------------------------------------------------------

Tfeladov::Tfeladov(QObject *parent, const IntezmenyPostaiAdatok::Felado &felado, bool ajanlott, bool tertiveveny)
    : TPostaiNyomtatvany(parent)
{
    setObjectName(QStringLiteral("feladov"));
    const QFont szoveg = szovegFont();
    const QFont felkover = szovegFont(true);
    const QFont jelolo = jeloloFont();
    qrlFeladoNev = &cimke("qrlFeladoNev", 57.7, 28.6, 0, 0, felkover);
    qrlFeladoNev->text = felado.nev;
    qrlFeladoCim1 = &cimke("qrlFeladoCim1", 57.7, 32.8, 0, 0, szoveg);
    qrlFeladoCim1->text = felado.cim1;
    qrlFeladoCim2 = &cimke("qrlFeladoCim2", 57.7, 37.0, 0, 0, szoveg);
    qrlFeladoCim2->text = felado.cim2;
    qrlAjanlott = &cimke("qrlAjanlott", 51.3, 43.4, 0, 0, jelolo);
    qrlAjanlott->text = kereszt(ajanlott);
    qrlMasodikJel = &cimke("qrlMasodikJel", 51.3, 48.7, 0, 0, jelolo);
    qrlTertiveveny = &cimke("qrlTertiveveny", 95.3, 43.4, 0, 0, jelolo);
    qrlTertiveveny->text = kereszt(tertiveveny);
    qrlHarmadikJel = &cimke("qrlHarmadikJel", 133.9, 43.4, 0, 0, jelolo);
    qrsUres = &cimke("qrsUres", 137.6, 52.9, 48.9, 17.2, szoveg);
    qrlCimzettNev = &cimke("qrlCimzettNev", 58.2, 55.6, 105.8, 0, felkover);
    qrlCimzettNev->wordWrap = true;
    qrlCimzettNev->stretch = true;
    qrlCimzettTelepules = &cimke("qrlCimzettTelepules", 58.2, 59.8, 105.8, 0, szoveg);
    qrlCimzettUtca = &cimke("qrlCimzettUtca", 58.2, 64.0, 105.8, 0, szoveg);
    qrlOsszeg = &cimke("qrlOsszeg", 139.7, 59.3, 0, 0, szoveg);
}

void Tfeladov::setCimzett(const PostaiNyomtatvany::Cimzett &c)
{
    title = PostaiNyomtatvany::munkaCim(fajta(), c.nev);
    qrlCimzettNev->text = c.nev;
    qrlCimzettTelepules->text = PostaiNyomtatvany::telepulesSor(fajta(), c);
    qrlCimzettUtca->text = PostaiNyomtatvany::utcaSor(c);
}

// ---------------------------------------------------------------------------------------

TQrTertiVev::TQrTertiVev(QObject *parent, const IntezmenyPostaiAdatok::Felado &felado)
    : TPostaiNyomtatvany(parent)
{
    setObjectName(QStringLiteral("QrTertiVev"));
    const QFont szoveg = szovegFont();
    const QFont felkover = szovegFont(true);
    qrlCimzettNev = &cimke("qrlCimzettNev", 68.8, 24.1, 50.3, 8.7, szoveg);
    qrlCimzettNev->wordWrap = true;
    qrlCimzettTelepules = &cimke("qrlCimzettTelepules", 68.8, 32.3, 50.3, 0, szoveg);
    qrlCimzettUtca = &cimke("qrlCimzettUtca", 68.8, 36.5, 50.0, 0, szoveg);
    qrlFeladoNev = &cimke("qrlFeladoNev", 84.7, 63.5, 0, 0, felkover);
    qrlFeladoNev->text = felado.nev;
    qrlFeladoCim1 = &cimke("qrlFeladoCim1", 84.7, 68.8, 0, 0, szoveg);
    qrlFeladoCim1->text = felado.cim1;
    qrlFeladoCim2 = &cimke("qrlFeladoCim2", 84.7, 74.1, 0, 0, szoveg);
    qrlFeladoCim2->text = felado.cim2;
    qrlMeres = &cimke("qrlMeres", 80.4, 105.8, 0, 0, szoveg);
    qrlMeres->enabled = false;
}

void TQrTertiVev::setCimzett(const PostaiNyomtatvany::Cimzett &c)
{
    title = PostaiNyomtatvany::munkaCim(fajta(), c.nev);
    qrlMeres->text = c.nev;
    // The width is taken in qrlMeres's own font, which is the same plain text face as the name
    // field's. If one of the two fonts changes, the other has to follow, or the name is broken by
    // a wrong measure.
    qrlCimzettNev->text = PostaiNyomtatvany::tertiNev(c.nev, szelessegMm(qrlMeres->font, qrlMeres->text));
    qrlCimzettTelepules->text = PostaiNyomtatvany::telepulesSor(fajta(), c);
    qrlCimzettUtca->text = PostaiNyomtatvany::utcaSor(c);
}
