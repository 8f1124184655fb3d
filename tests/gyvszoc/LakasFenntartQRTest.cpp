// The housing-support and consumption-unit calculation printouts read back with pdftotext.

#include "welfare/ui/meanstest/FogyEgysegQR.h"
#include "welfare/ui/meanstest/LakasFenntartQR.h"
#include "tests/support/TestPdf.h"
#include "tests/support/TestText.h"

#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// Builds one support calculation with known figures, prints it through the two report functions
// and checks the text read back from the PDF. The reports receive finished figures, so the tests
// choose inputs that agree with each other and then look for captions, number formats and units.
// Text is first cut into lines with even spacing, and each expected fragment must then lie within
// a single line. Each test creates its presenter before it prints, and reads files, titles and
// text from it afterwards.
Currency lftqrtPenz(const char *text)
{
    // The parse result is dereferenced at once, so the text must be one that parse accepts,
    // written with a decimal point as in "5467.5".
    return *Currency::parse(QString::fromLatin1(text));
}

// The calculation of a household of three: NyM 28 500, J 20 000, K = 450 * 45.
TLakasFenntartQR lftqrtSzamitas()
{
    TLakasFenntartQR p;
    p.m_szNev = str("Kovács Éva");
    p.m_nNagykoru = 2;
    p.m_nKisKoru = 1;
    p.m_nNagyKoruFogy = 0;
    p.m_nKisKoruFogy = 1;
    p.m_nEgyedulNeveli = 0;
    p.m_dFogyasztasiEgyseg = lftqrtPenz("3");
    p.m_dOsszJov = lftqrtPenz("60000");
    p.m_nEgyuttlakok = 3;
    p.m_dEgyfoJov = lftqrtPenz("20000");
    p.m_dElismertKoltseg = lftqrtPenz("450");
    p.m_dLakasNagysag = lftqrtPenz("45");
    // Derived figures are entered by hand and must be kept in step: 450 * 45 = 20 250 here, 20% of
    // 60 000 = 12 000 below.
    p.m_dElismertHaviKoltseg = lftqrtPenz("20250");
    p.m_dNyugdijminimum = lftqrtPenz("28500");
    p.m_dSzorzo = lftqrtPenz("30");
    // The two limits are whole percentages, while m_dTamogatasMerteke below is a fraction: 20
    // prints as 20,00 and 0.27 prints as 27,00 %.
    p.m_nAlsohatar = 20;
    p.m_nFelsoHatar = 250;
    p.m_dOsszJovSzazalek = lftqrtPenz("12000");
    p.m_dTamogatasMerteke = lftqrtPenz("0.27");
    // 20 250 * 0.27 = 5 467.5; the payable amount below is that figure taken to the nearest
    // hundred, 5 500.
    p.m_dSzamolt = lftqrtPenz("5467.5");
    p.m_dVegosszeg = lftqrtPenz("5500");
    p.m_szJogosult = str("Jogosult");
    p.m_szMegjegyzes = str("Próba megjegyzés");
    return p;
}

// The report's lines with every run of blanks made one.
QStringList lftqrtSorok(const QString &text)
{
    // Blank lines are dropped, so neighbouring entries are neighbouring printed lines.
    // simplified() also turns non-breaking spaces into plain ones, which matters for amounts such
    // as 60 000,00.
    QStringList out;
    for (const QString &line : text.split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty())
            out << line.simplified();
    return out;
}

// Looks for the fragment inside a line, not across lines, so a caption and its value match only
// when they are printed side by side.
bool lftqrtVanSor(const QStringList &sorok, const QString &resz)
{
    return std::any_of(sorok.begin(), sorok.end(), [&](const QString &s) { return s.contains(resz); });
}

} // namespace

TEST(LakasFenntartQR, PrintsEveryFigureWithItsFormatAndUnit)
{
    QTemporaryDir dir;
    testpdf::PdfPresenter presenter(dir.path());
    const TLakasFenntartQR p = lftqrtSzamitas();
    PrintLakasFenntart(nullptr, &p, false);
    // Stops the test here if nothing was printed, since the text below is read from that file.
    ASSERT_EQ(presenter.files.size(), 1);
    EXPECT_EQ(presenter.prints, QList<bool>{false});
    EXPECT_EQ(presenter.titles, QStringList{str("Lakásfenntartási támogatás számítása")});
    const QString text = presenter.text();
    const QStringList sorok = lftqrtSorok(text);
    const char *const vart[] = {
        "Név: Kovács Éva",
        "Nagykorúak száma: 2 fő",
        "Kiskorúak száma: 1 fő",
        "Nagykorú fogyatékos vagy magasabb összegű családi pótlékban részesülők száma 0 fő",
        "Kiskorú magasabb összegű családi pótlékban részesülők száma: 1 fő",
        "Gyermeküket egyedül nevelők száma: 0 fő",
        "Fogyasztási egység 3,00",
        "1 m2-re jutó elismert havi költség: 450,00 Ft",
        "Háztartás összjövedelme: 60 000,00 Ft",
        "Együttlakók száma: 3 fő",
        "Egy fogyasztási egységre jutó jövedelem: 20 000,00 Ft",
        "Háztartás összjövedelmének 20,00%-a: 12 000,00 Ft",
        "Elismert lakásnagyság: 45,00 m2",
        "Lakásfenntartás elismert havi költsége: 20 250,00 Ft",
        "Támogatás mértéke (TM): 27,00 %",
        "Támogatás számolt összege: 5 467,50 Ft",
        "A megadott adatok alapján lakásfenntartási támogatásra Jogosult",
        "Megjegyzés: Próba megjegyzés",
        "A támogatás összege: 5 500,00 Ft",
    };
    // A failed check prints the missing fragment and the whole report text, which shows whether
    // the value or only the line break differs.
    for (const char *v : vart)
        EXPECT_TRUE(lftqrtVanSor(sorok, str(v))) << v << "\n" << text.toStdString();
    // The long captions wrap; their values stand on their first line.
    const auto sorral = [&](const char *resz) {
        // Gives the first line holding the fragment, or an empty string when there is none, so
        // endsWith() then fails without dereferencing the end iterator.
        const auto it = std::find_if(sorok.begin(), sorok.end(),
                                     [&](const QString &s) { return s.contains(str(resz)); });
        return it == sorok.end() ? QString() : *it;
    };
    EXPECT_TRUE(sorral("felső határa").endsWith(str("250,00 %-a")));
    EXPECT_TRUE(sorral("alsó határa").endsWith(str("20,00 %-a")));
}

TEST(LakasFenntartQR, EmptyNoteHidesItsBandAndACurrencyTextReplacesFt)
{
    QTemporaryDir dir;
    testpdf::PdfPresenter presenter(dir.path());
    TLakasFenntartQR p = lftqrtSzamitas();
    p.m_szMegjegyzes.clear();
    p.m_szPenznem = str("EUR");
    p.m_szJogosult = str("Nem jogosult");
    // Only the payable amount is zeroed. The calculated 5 467,50 is still expected below, because
    // the report prints the fields as given and does not work one out from another.
    p.m_dVegosszeg = Currency();
    PrintLakasFenntart(nullptr, &p, true);
    EXPECT_EQ(presenter.prints, QList<bool>{true});
    const QString text = presenter.text();
    const QStringList sorok = lftqrtSorok(text);
    EXPECT_FALSE(text.contains(str("Megjegyzés:")));
    // The word boundaries limit the search to Ft standing alone, so the currency text has to
    // replace it at every amount.
    EXPECT_FALSE(text.contains(QRegularExpression(str("\\bFt\\b")))) << text.toStdString();
    const char *const vart[] = {
        "1 m2-re jutó elismert havi költség: 450,00 EUR",
        "Háztartás összjövedelme: 60 000,00 EUR",
        "Egy fogyasztási egységre jutó jövedelem: 20 000,00 EUR",
        "Háztartás összjövedelmének 20,00%-a: 12 000,00 EUR",
        "Lakásfenntartás elismert havi költsége: 20 250,00 EUR",
        "Támogatás számolt összege: 5 467,50 EUR",
        "A megadott adatok alapján lakásfenntartási támogatásra Nem jogosult",
        "A támogatás összege: 0,00 EUR",
    };
    for (const char *v : vart)
        EXPECT_TRUE(lftqrtVanSor(sorok, str(v))) << v << "\n" << text.toStdString();
    // The summary follows the calculation.
    const auto hol = [&](const char *resz) {
        // Returns the line's index, or the number of lines when the text is missing; the loop
        // above has already checked that both texts used below exist.
        return std::find_if(sorok.begin(), sorok.end(), [&](const QString &s) { return s.contains(str(resz)); })
            - sorok.begin();
    };
    // With the note empty, no printed line may remain between the eligibility sentence and the
    // amount.
    EXPECT_EQ(hol("A támogatás összege:"), hol("támogatásra Nem jogosult") + 1);
}

TEST(FogyEgysegQR, PrintsTheCountsTheUnitAndTheIncomes)
{
    QTemporaryDir dir;
    testpdf::PdfPresenter presenter(dir.path());
    // The same structure serves this shorter report. Fields left unset keep their defaults, and
    // m_nNagyKoruFogy is expected to print as 0 fő.
    TLakasFenntartQR p;
    p.m_szNev = str("Kovács Éva");
    p.m_nNagykoru = 1;
    p.m_nKisKoru = 2;
    p.m_nKisKoruFogy = 1;
    p.m_nEgyedulNeveli = 1;
    // The figures agree: 171 000 / 2.85 = 60 000. The divisor is the consumption unit, not the
    // three people living together.
    p.m_dFogyasztasiEgyseg = lftqrtPenz("2.85");
    p.m_dOsszJov = lftqrtPenz("171000");
    p.m_nEgyuttlakok = 3;
    p.m_dEgyfoJov = lftqrtPenz("60000");
    PrintFogyEgysegQR(nullptr, &p, false);
    EXPECT_EQ(presenter.prints, QList<bool>{false});
    EXPECT_EQ(presenter.titles, QStringList{str("Egy fogyasztási egységre jutó jövedelem számítása")});
    const QString text = presenter.text();
    const QStringList sorok = lftqrtSorok(text);
    const char *const vart[] = {
        "Név: Kovács Éva",
        "Nagykorúak száma: 1 fő",
        "Kiskorúak száma: 2 fő",
        "Nagykorú fogyatékos vagy magasabb összegű családi pótlékban részesülők száma 0 fő",
        "Kiskorú magasabb összegű családi pótlékban részesülők száma: 1 fő",
        "Gyermeküket egyedül nevelők száma: 1 fő",
        "Fogyasztási egység 2,85",
        "Háztartás összjövedelme: 171 000,00 Ft",
        "Együttlakók száma: 3 fő",
        "Egy fogyasztási egységre jutó jövedelem: 60 000,00 Ft",
    };
    for (const char *v : vart)
        EXPECT_TRUE(lftqrtVanSor(sorok, str(v))) << v << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(str("Megjegyzés")));

    p.m_szPenznem = str("EUR");
    // A four-digit count shows that head counts are grouped by thousands too, as 1 234 fő. The
    // income per unit stays 60 000,00.
    p.m_nEgyuttlakok = 1234;
    PrintFogyEgysegQR(nullptr, &p, false);
    const QStringList masik = lftqrtSorok(presenter.text());
    EXPECT_TRUE(lftqrtVanSor(masik, str("Háztartás összjövedelme: 171 000,00 EUR")));
    EXPECT_TRUE(lftqrtVanSor(masik, str("Egy fogyasztási egységre jutó jövedelem: 60 000,00 EUR")));
    EXPECT_TRUE(lftqrtVanSor(masik, str("Együttlakók száma: 1 234 fő")));
}
