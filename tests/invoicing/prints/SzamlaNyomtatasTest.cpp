// The printed invoices read back from their PDFs: the A4 invoice (titles, parties, item lines,
// totals and the payable in words, the office's parameters, the message of zimra.ini, the
// addressing forms and the fold marks) and the three-in-one form (copies, headings, period,
// perforation and pages); the print counter as workstations raise it; RoundValue on both engines.

#include "common/model/base/DataModuleOn.h"
#include "common/model/base/ProgramIdentity.h"
#include "common/model/base/ZimraIni.h"
#include "invoicing/model/engine/SzlaDM.h"
#include "invoicing/model/engine/SzlaOsszeg.h"
#include "invoicing/model/engine/SzlaRoutines.h"
#include "invoicing/model/prints/SzamlaNyomtatas.h"
#include "invoicing/ui/prints/QRSzamla.h"
#include "platform/core/MessageBox.h"
#include "platform/files/IniFile.h"
#include "platform/settings/SettingsKey.h"
#include "tests/invoicing/engine/SzlaEngineTestSupport.h"
#include "tests/support/TestModal.h"
#include "tests/support/TestPdf.h"
#include "tests/support/TestSettingsFolder.h"

#include <QDir>
#include <QTemporaryDir>

using namespace szlatest;
using testpdf::PdfPresenter;

// These functions take plain values and return text or amounts, so this test needs no database and
// runs outside the fixture below.
TEST(SzamlaNyomtatas, TheTextsOfThePrints)
{
    using namespace SzamlaNyomtatas;
    // Dashes go in after every eighth digit: 24 digits become 8-8-8, 16 become 8-8, and the ten of
    // 1177301611 become 11773016-11. Eight digits or fewer get none. A number that already has
    // dashes comes back as it was, and so does one of 25 digits, which is too long to be grouped.
    const std::pair<const char *, const char *> szamlak[] = {
        {"1177301611111111", "11773016-11111111"},
        {"117730161111111122223333", "11773016-11111111-22223333"},
        {"11773016-11111111-2222", "11773016-11111111-2222"},
        {"11773016-11111111", "11773016-11111111"},
        {"1177301611", "11773016-11"},
        {"12345678", "12345678"},
        {"", ""},
        {"1177301611111111222233334", "1177301611111111222233334"},
    };
    for (const auto &[stored, printed] : szamlak)
        EXPECT_EQ(bankszamla(str(stored)), str(printed)) << stored;
    // Eleven digits are split 8-1-2. A number already split, or one with ten digits, is returned
    // unchanged.
    EXPECT_EQ(adoszam(str("12345678241")), str("12345678-2-41"));
    EXPECT_EQ(adoszam(str("12345678-2-41")), str("12345678-2-41"));
    EXPECT_EQ(adoszam(str("1234567824")), str("1234567824"));

    // The sign becomes a word before the amount, and the fraction is printed in hundredths without
    // a leading zero, so 7.05 gives 5/100. Anything below a hundredth is cut off, not rounded:
    // 3.009 prints no fraction at all, where rounding would give 1/100.
    EXPECT_EQ(azaz(money("12345.5"), str("HUF")), str("azaz: Tizenkettőezer-háromszáznegyvenöt HUF 50/100"));
    EXPECT_EQ(azaz(money("-2000"), str("HUF")), str("azaz: minusz Kettőezer HUF"));
    EXPECT_EQ(azaz(money("-7.05"), str("EUR")), str("azaz: minusz Hét EUR 5/100"));
    EXPECT_EQ(azaz(money("3.009"), str("HUF")), str("azaz: Három HUF"));

    // Storno and credit take precedence over the office's own title. That title is used for an
    // ordinary invoice only, and an empty one falls back to SZÁMLA.
    EXPECT_EQ(cim(true, false, str("DÍJBEKÉRŐ")), str("STORNÓSZÁMLA"));
    EXPECT_EQ(cim(false, true, str("DÍJBEKÉRŐ")), str("JÓVÁÍRÓ SZÁMLA"));
    EXPECT_EQ(cim(false, false, str("DÍJBEKÉRŐ")), str("DÍJBEKÉRŐ"));
    EXPECT_EQ(cim(false, false, QString()), str("SZÁMLA"));
    EXPECT_EQ(nyomtatasiCim(str("SZÁMLA"), str("VG-0001/2026"), str("Kilences Kft.")),
              str("SZÁMLA: VG-0001/2026, Kilences Kft. 1 pld."));

    // The two blanks before the last part of the title belong to the text. Type 1 has no
    // three-in-one title, so it gives an empty string.
    EXPECT_EQ(haromCim(2, false, false), str("TÉRÍTÉSI DÍJ KÉSZPÉNZ BEFIZETÉSI  SZÁMLA"));
    EXPECT_EQ(haromCim(3, true, false), str("KÉSZPÉNZ FIZETÉSI  STORNÓSZÁMLA"));
    EXPECT_EQ(haromCim(3, false, true), str("KÉSZPÉNZ FIZETÉSI  JÓVÁÍRÓ SZÁMLA"));
    EXPECT_TRUE(haromCim(1, false, false).isEmpty());
    // The two dates lie in different months to show which one is used: type 2 names the month of
    // the first date, type 3 prints the second date in full.
    EXPECT_EQ(idoszak(2, QDate(2026, 3, 31), QDate(2026, 4, 2)), str("2026. március havi"));
    EXPECT_EQ(idoszak(3, QDate(2026, 3, 31), QDate(2026, 4, 2)), str("Számla kelte: 2026.04.02"));
    EXPECT_EQ(haromFeliratok(2).Vevo, str("Szolgáltatást igénybevevő:"));
    EXPECT_EQ(haromFeliratok(3).Osszesen, str("Összesen"));

    struct Kerekites {
        const char *value;
        int decimals;
        const char *expected;
    };
    // Ties go to the even neighbour: 1234.565 stays at .56 because 6 is even, while 1234.575 rises
    // to .58 because 7 is odd. The sign makes no difference. 2.5001 is past the half, so it
    // becomes 3. With 258 decimals the value stays whole; a count cut to one byte would be 2 and
    // would give 1.23.
    const Kerekites kerekitesek[] = {
        {"1234.565", 2, "1234.56"},
        {"1234.575", 2, "1234.58"},
        {"-1234.565", 2, "-1234.56"},
        {"-1234.575", 2, "-1234.58"},
        {"2.5", 0, "2"},
        {"3.5", 0, "4"},
        {"-2.5", 0, "-2"},
        {"2.5001", 0, "3"},
        {"1.2345", 4, "1.2345"},
        {"1.2345", 258, "1.2345"},
        {"0.0049", 2, "0"},
        {"12.3456", 3, "12.346"},
    };
    for (const Kerekites &k : kerekitesek)
        EXPECT_EQ(RoundValue(money(k.value), k.decimals), money(k.expected)) << k.value << " to " << k.decimals;
}

namespace nyomtatastest {

// zimra.ini and the data folder of one test.
class AdatMappa {
public:
    // The old value is read in the initialisers, before the body overwrites the variable. The flag
    // is kept apart because a variable that is set but empty is not the same as one that is
    // absent.
    AdatMappa()
        : m_had(qEnvironmentVariableIsSet("XDG_DATA_HOME")),
          m_old(qgetenv("XDG_DATA_HOME"))
    {
        qputenv("XDG_DATA_HOME", m_dir.path().toUtf8());
    }
    ~AdatMappa()
    {
        // A variable that was absent is removed again rather than left empty. This body runs
        // before the members are destroyed, so the environment no longer points at the temporary
        // folder when that is deleted.
        if (m_had)
            qputenv("XDG_DATA_HOME", m_old);
        else
            qunsetenv("XDG_DATA_HOME");
    }
    // A copy would put the old value back at its own end, while the first object still needs the
    // temporary folder.
    AdatMappa(const AdatMappa &) = delete;
    AdatMappa &operator=(const AdatMappa &) = delete;

private:
    QTemporaryDir m_dir;
    bool m_had;
    QByteArray m_old;
};

// Amounts are kept as text and go through money(), so that values such as 4024.5 never pass
// through a binary fraction.
struct Sor {
    const char *nev;
    const char *egyseg; // empty: none
    // Net price of one unit, before the discount.
    const char *ar;
    const char *mennyiseg;
    // Net discount on one unit, not on the line: 150 on 18 units takes off 2 700.
    const char *kedvezmeny;
    const char *afa;
    // Chosen apart from the rate, because two items at 0 percent can still differ in how the
    // invoice treats them.
    int afaID;
    const char *szj;
};

// The invoice of the tests: a discounted item with a unit and one without, 23 455,50 in all.
const QList<Sor> KetTetel = {
    {"Bérleti díj", "db", "1000", "18", "150", "27", 1, "6820"},
    {"Vízdíj átterhelés", "", "4024.5", "1", "0", "0", 2, ""},
};

// The lines of a layout text that are not empty, their blanks simplified.
QStringList sorok(const QString &text)
{
    // simplified() also turns runs of blanks into one, so checks on these lines don't depend on
    // the column widths of the layout. A form feed counts as blank too, so a page break leaves no
    // line of its own.
    QStringList out;
    for (const QString &l : text.split(QLatin1Char('\n')))
        if (!l.simplified().isEmpty())
            out << l.simplified();
    return out;
}

// Dialogs the engine does not ask when it prints.
class NincsDialog : public SzlaDialogs {
public:
    bool inputString(const QString &, const QString &, QString &, int) override { return false; }
    bool peldanyszam(int, const QString &, int &, bool &) override { return false; }
    bool stornoSzamla(const QString &, int, bool &, QDate &) override { return false; }
    std::unique_ptr<SzlaProgress> progress(const QString &, int, bool) override { return nullptr; }
};

int sorIndex(const QStringList &lines, const QString &part)
{
    // The first match wins, so a text that stands on several lines is found at the topmost one. -1
    // means that no line has it.
    for (int i = 0; i < lines.size(); ++i)
        if (lines.at(i).contains(part))
            return i;
    return -1;
}

} // namespace nyomtatastest

using namespace nyomtatastest;

// Each test starts with a supplier, a numbering for 2026 and a presenter that collects the reports
// as PDF files. szamla() creates and issues an invoice, nyomtatas() builds the print request for
// it, and szoveg() and nyomtatva() read back the PDF text and the stored counter. Settings,
// zimra.ini and the PDFs live in folders that belong to the test.
class SzamlaNyomtatasDb : public SchemaDbTest {
protected:
    SzamlaNyomtatasDb()
        : SchemaDbTest(QStringLiteral("szlanyomtatas"))
    {
    }
    void SetUp() override
    {
        SchemaDbTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns only from that function, so it has
        // to be asked for here before the connection is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // szamla() writes supplier 3 into its headers, so the supplier and its numbering must
        // exist first. The numbering gives the invoices their VG-0001/2026 form.
        addSzallito(conn, 3);
        addSorszamozas(conn, 3, 2026, 1, str("VG"));
        ASSERT_TRUE(m_pdfDir.isValid());
        m_presenter = std::make_unique<PdfPresenter>(m_pdfDir.path());
        // The report functions are registered outside the fixture, so the previous ones are kept
        // for TearDown. A test may register others in between; TearDown still puts these back.
        m_previous[0] = setSzlaRiport(SzlaRiport::Szamla, [](const SzlaNyomtatas &n) { PrintSzamlaRpt(n); });
        m_previous[1] = setSzlaRiport(SzlaRiport::HaromAzEgyben, [](const SzlaNyomtatas &n) { PrintSzamla3in1(n); });
    }
    void TearDown() override
    {
        // Same indices as in SetUp: 0 is the A4 invoice, 1 the three-in-one form.
        setSzlaRiport(SzlaRiport::Szamla, m_previous[0]);
        setSzlaRiport(SzlaRiport::HaromAzEgyben, m_previous[1]);
        m_presenter.reset();
        SchemaDbTest::TearDown();
    }

    // An issued invoice of the supplier to Kilences Kft.; its id.
    int szamla(const QList<Sor> &tetelek, const QString &fizetesiMod = str("Készpénz"), int tipus = 1,
               const char *lepes = "0.5", const QDate &teljesites = QDate(2026, 3, 10))
    {
        const Dialect &d = Dialect::of(conn);
        // The header carries its own copy of the names, addresses and tax numbers. The account and
        // the buyer's tax number are stored without dashes, so the dashes on the print come from
        // the report. Issue and completion share one date, and payment is due eight days later.
        // The default rounding step of 0.5 leaves 23 455,50 as it is.
        QSqlQuery q = runTestSql(
            conn,
            str("INSERT INTO SzlaSzamlaFej (SzallitoID, SzallitoNev, SzallitoIrsz, SzallitoTelepules, SzallitoUtca, "
                "SzallitoHazszam, SzallitoAdoszam, SzallitoSzamlaszam, SzallitoBank, VevoNev, VevoIrsz, "
                "VevoTelepules, VevoUtca, VevoHazszam, VevoHrsz, VevoAdoszam, FizetesiMod, SzamlaKelte, "
                "TeljesitesIdeje, FizetesiHatarido, Peldanyszam, Tipus, KerekitesMerteke, PenzNemRovidNev) "
                "VALUES (3, 'Városgondnokság', '7621', 'Pécs', 'Király utca', '5', '12345678-1-02', "
                "'1177301611111111', 'OTP', 'Kilences Kft.', '7400', 'Kaposvár', 'Fő utca', '9', '', "
                "'12345678241', ?, ?, ?, ?, 1, ?, ?, 'HUF') RETURNING SzamlaID"),
            {fizetesiMod, d.dateToSql(teljesites), d.dateToSql(teljesites), d.dateToSql(teljesites.addDays(8)), tipus,
             d.currencyToSql(money(lepes))});
        const int id = q.next() ? q.value(0).toInt() : 0;
        // Closes the statement that returned the id before others run on the same connection.
        q.finish();
        // A missing unit is stored as a NULL of string type, not as an empty text. Amounts go
        // through the dialect because the engines may hold them differently.
        for (const Sor &t : tetelek)
            runTestSql(conn,
                       str("INSERT INTO SzlaSzamlaTetel (TetelID, SzamlaID, AruCikkNev, SZJ, EgysegAr, AfaID, "
                           "AfaTartalom, Mennyiseg, MEgyseg, Kedvezmeny) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       {SzlaTetelID::next(conn), id, str(t.nev), str(t.szj), d.currencyToSql(money(t.ar)), t.afaID,
                        d.currencyToSql(money(t.afa)), d.currencyToSql(money(t.mennyiseg)),
                        *t.egyseg ? QVariant(str(t.egyseg)) : QVariant(QMetaType::fromType<QString>()),
                        d.currencyToSql(money(t.kedvezmeny))});
        // Finishing comes after the items, since it issues the invoice from what is stored. The
        // check is an EXPECT because an ASSERT can't be used in a function that returns a value.
        const RoutineResult r = Szla::SzlaFinish(conn, id);
        EXPECT_EQ(r.code, 0) << r.message.toStdString();
        return id;
    }
    SzlaNyomtatas nyomtatas(int id, int copies, int mode, bool printSwitch = true)
    {
        // The A4 report goes by copies and mode, while in the tests of the three-in-one form
        // printSwitch decides between print and preview.
        SzlaNyomtatas n;
        n.db = conn;
        n.userID = 1;
        n.szamlaID = id;
        n.copies = copies;
        n.mode = mode;
        n.printSwitch = printSwitch;
        return n;
    }
    int nyomtatva(int id)
    {
        // The counter is read from the table of issued invoices, where the invoice keeps the id it
        // had as a draft.
        return one(str("SELECT Nyomtatva FROM SzlaKimentSzamlaFej WHERE SzamlaID = ?"), {id}).toInt();
    }
    // The layout text of the last report.
    QString szoveg() const { return m_presenter->text(); }

    TestSettingsFolder m_settings;
    AdatMappa m_adat;
    // Declared before the presenter, so the folder outlives the object that writes into it.
    QTemporaryDir m_pdfDir;
    std::unique_ptr<PdfPresenter> m_presenter;
    SzlaRiportFn m_previous[2];
};

TEST_P(SzamlaNyomtatasDb, TheInvoiceShowsItsPartiesItemsAndThePayableInWords)
{
    const int id = szamla(KetTetel);
    PrintSzamlaRpt(nyomtatas(id, 1, 1));
    // The presenter notes one entry for each report it receives: true for a print, false for a
    // preview.
    ASSERT_EQ(m_presenter->prints, QList<bool>{true});
    EXPECT_EQ(m_presenter->titles, QStringList{str("SZÁMLA: VG-0001/2026, Kilences Kft. 1 pld.")});
    const QString text = szoveg();
    const QStringList lines = sorok(text);
    EXPECT_TRUE(lines.contains(str("SZÁMLA"))) << text.toStdString();
    EXPECT_TRUE(text.contains(str("Adószám: 12345678-2-41"))) << text.toStdString();
    EXPECT_TRUE(text.contains(str("Adószám: 12345678-1-02")));
    EXPECT_TRUE(text.contains(str("Számlaszám: 11773016-11111111")));
    EXPECT_TRUE(text.contains(str("Árucikk/Szolgáltatás")));
    EXPECT_TRUE(text.contains(str("2 tétel")));
    // Only the first item has a discount; one of 0 prints no line.
    EXPECT_EQ(text.count(str("ENGEDMÉNY:")), 1);
    // 18 times 1 000 less 18 times 150 is 15 300 net, 19 431 with 27 percent VAT. The second item
    // adds 4 024,50 without VAT, which makes 23 455,50.
    EXPECT_TRUE(text.contains(str("azaz: Huszonháromezer-négyszázötvenöt HUF 50/100"))) << text.toStdString();
    EXPECT_TRUE(text.contains(str("23 455,50 HUF")));
    EXPECT_TRUE(text.contains(SzamlaNyomtatas::KerekitesMegjegyzes));
    EXPECT_TRUE(text.contains(str("Köszönjük hogy nálunk vásárolt!")));
    EXPECT_TRUE(text.contains(str("2007. évi CXXVII. tv. 169§")));
    // The discounted item: its name, its detail line with the base figures, its discount line.
    const int berlet = sorIndex(lines, str("Bérleti díj"));
    ASSERT_GE(berlet, 0);
    // These figures are before the discount: 18 000 net, 4 860 VAT and 22 860 gross.
    EXPECT_TRUE(lines.value(berlet + 1).startsWith(str("6820 db 18,00 1 000,00 27,00 18 000,00 4 860,00 22 860,00")))
        << lines.value(berlet + 1).toStdString();
    // 18 times 150 is 2 700, with 729 VAT 3 429; the discount is shown as positive figures.
    EXPECT_TRUE(lines.value(berlet + 2).startsWith(str("ENGEDMÉNY: 150,00 27,00 2 700,00 729,00 3 429,00")))
        << lines.value(berlet + 2).toStdString();
    // The item without a unit: its name line alone, the totals next.
    const int viz = sorIndex(lines, str("Vízdíj átterhelés"));
    // The discounted item takes three lines (name, details, discount), so the next name stands
    // exactly three further down.
    ASSERT_EQ(viz, berlet + 3);
    EXPECT_TRUE(lines.value(viz + 1).startsWith(str("Összesen:"))) << lines.value(viz + 1).toStdString();
    EXPECT_EQ(nyomtatva(id), 1);
}

TEST_P(SzamlaNyomtatasDb, StornoCreditAndTheOfficesTitleNameTheInvoice)
{
    SetStrDBParamOn(conn, str("SzlaCR_qrBase.Title"), str("DÍJBEKÉRŐ"));
    const int id = szamla(KetTetel);
    // A second invoice for the credit note, because the first one is used up by the storno.
    const int masik = szamla(KetTetel);
    PrintSzamlaRpt(nyomtatas(id, 1, 1));
    EXPECT_TRUE(sorok(szoveg()).contains(str("DÍJBEKÉRŐ")));

    const RoutineResult storno = Szla::SzlaCreateStornoSzamla(conn, id, true, false, QDate(2026, 3, 12), true);
    ASSERT_EQ(storno.code, 0);
    // The routine creates a new invoice and returns its id in a row. That invoice must be finished
    // like any other before it is printed.
    const int stornoID = storno.rows.value(0, str("UJSZAMLAID")).toInt();
    ASSERT_EQ(Szla::SzlaFinish(conn, stornoID).code, 0);
    PrintSzamlaRpt(nyomtatas(stornoID, 1, 1));
    QString text = szoveg();
    EXPECT_TRUE(sorok(text).contains(str("STORNÓSZÁMLA"))) << text.toStdString();
    EXPECT_TRUE(text.contains(str("azaz: minusz Huszonháromezer-négyszázötvenöt HUF 50/100"))) << text.toStdString();
    EXPECT_TRUE(m_presenter->titles.last().startsWith(str("STORNÓSZÁMLA: ")));

    const RoutineResult jovairo = Szla::SzlaCreateStornoSzamla(conn, masik, false, true, QDate(2026, 3, 12), true);
    ASSERT_EQ(jovairo.code, 0);
    const int jovairoID = jovairo.rows.value(0, str("UJSZAMLAID")).toInt();
    ASSERT_EQ(Szla::SzlaFinish(conn, jovairoID).code, 0);
    PrintSzamlaRpt(nyomtatas(jovairoID, 1, 1));
    EXPECT_TRUE(sorok(szoveg()).contains(str("JÓVÁÍRÓ SZÁMLA"))) << szoveg().toStdString();
}

TEST_P(SzamlaNyomtatasDb, TheOfficesFooterLinesFontsAndTitleFrame)
{
    const int id = szamla(KetTetel);
    // Counts the vertical lines of the last PDF, those whose two ends have the same x.
    const auto fuggolegesek = [this] {
        int n = 0;
        for (const testpdf::PdfLine &l : testpdf::pdfLines(m_presenter->files.last()))
            n += std::abs(l.x1 - l.x2) < 0.01 ? 1 : 0;
        return n;
    };
    PrintSzamlaRpt(nyomtatas(id, 1, 1));
    // Taken before the frame is switched on. The final check compares with this number, so other
    // vertical lines on the page don't matter.
    const int keretNelkul = fuggolegesek();
    EXPECT_TRUE(szoveg().contains(str("Kalvora Rendszerház Kft.")));

    const std::pair<const char *, const char *> lablec[] = {
        {"SzlaCR_QRLabel1.Caption", "Pécsi Városgondnokság"},
        {"SzlaCR_QRLabel4.Caption", "7621 Pécs, Király utca 5."},
        {"SzlaCR_QRLabel2.Caption", "Tel.: 72/000-000"},
        {"SzlaCR_QRLabel5.Caption", "www.varosgondnoksag.hu"},
        {"SzlaCR_QRLabel3.Caption", "iroda@varosgondnoksag.hu"},
    };
    for (const auto &[nev, ertek] : lablec)
        SetStrDBParamOn(conn, str(nev), str(ertek));
    SetIntDBParamOn(conn, str("SzlaCR_TitleBand1.Frame"), 1);
    {
        // The buyer's settlement bold and underlined, or only underlined; the supplier's name bold.
        FormPtr<TfrmQRSzamla> r(CreateForm<TfrmQRSzamla>(nullptr, conn, 1, id, true));
        // Without parameters the label is bold and underlined. This report is made and dropped
        // before the font parameters are set, so it shows the defaults.
        EXPECT_TRUE(r->ChildFelek->findLabel(str("QRLabel31"))->font.bold());
        EXPECT_TRUE(r->ChildFelek->findLabel(str("QRLabel31"))->font.underline());
        EXPECT_FALSE(r->ChildFelek->labels().at(1)->font.bold());
    }
    // The same value works in opposite directions: 1 makes the supplier's name bold, but takes the
    // bold off QRLabel31 and leaves its underline. The report has to be created after this to show
    // it.
    SetIntDBParamOn(conn, str("SzlaCR_QRDBText11.Font.Bold"), 1);
    SetIntDBParamOn(conn, str("SzlaCR_QRLabel31.Font.Bold"), 1);
    FormPtr<TfrmQRSzamla> r(CreateForm<TfrmQRSzamla>(nullptr, conn, 1, id, true));
    EXPECT_TRUE(r->ChildFelek->labels().at(1)->font.bold());
    EXPECT_FALSE(r->ChildFelek->findLabel(str("QRLabel31"))->font.bold());
    EXPECT_TRUE(r->ChildFelek->findLabel(str("QRLabel31"))->font.underline());
    r->Nyomtat(1, 1);
    const QString text = szoveg();
    for (const auto &[nev, ertek] : lablec)
        EXPECT_TRUE(text.contains(str(ertek))) << nev;
    EXPECT_FALSE(text.contains(str("Kalvora Rendszerház Kft.")));
    // The title's frame: a line down each side.
    EXPECT_EQ(fuggolegesek(), keretNelkul + 2);
}

TEST_P(SzamlaNyomtatasDb, PaymentModeReverseChargeAndTheMessageOfZimraIni)
{
    // Transfer: no rounding note.
    const int atutalas = szamla(KetTetel, str("Átutalás"));
    PrintSzamlaRpt(nyomtatas(atutalas, 1, 1));
    EXPECT_FALSE(szoveg().contains(SzamlaNyomtatas::KerekitesMegjegyzes));
    EXPECT_FALSE(szoveg().contains(str("átthárított")));

    // A reverse-charge item and the user's message; an empty closing line is left out.
    SetStrDBParamOn(conn, str("SZLAMEGJ2"), QString());
    // The data folder is a new temporary one, so the path to the file has to be made before the
    // save.
    IniFile zimra(ZimraIniFileName());
    zimra.writeString(str("Szamla"), str("uzenet"), str("Nyitva: H-P 8-16"));
    QDir().mkpath(QFileInfo(ZimraIniFileName()).absolutePath());
    ASSERT_TRUE(zimra.save());
    // The VAT id brings the note, not the rate: the second item of KetTetel also has 0 percent,
    // and its invoice above prints no such note. The tax number in the note appears as stored,
    // without dashes.
    const int forditott = szamla(
        {{"Építési munka", "óra", "10000", "2", "0", "0", SzamlaNyomtatas::ForditottAfaID, ""}});
    PrintSzamlaRpt(nyomtatas(forditott, 1, 1));
    const QString text = szoveg();
    EXPECT_TRUE(text.contains(SzamlaNyomtatas::KerekitesMegjegyzes));
    EXPECT_TRUE(
        text.contains(str("Megjegyzés: A számla a vevőre átthárított adót tartalmaz a vevő adószáma: 12345678241")))
        << text.toStdString();
    EXPECT_FALSE(text.contains(str("Köszönjük")));
    const QList<testpdf::PdfWord> words = testpdf::pdfWords(m_presenter->files.last());
    // Distance of a word from the top of the page, growing downwards. It compares whole words, so
    // a punctuation mark is part of the text, and gives -1 when the word is missing; hence the
    // check against 0 before the order is compared.
    const auto top = [&](const QString &w) {
        for (const testpdf::PdfWord &p : words)
            if (p.text == w)
                return p.yMin;
        return -1.0;
    };
    ASSERT_GT(top(str("Nyitva:")), 0);
    EXPECT_LT(top(str("átthárított")), top(str("Nyitva:")));
    EXPECT_LT(top(str("Nyitva:")), top(str("Aláírás")));
    // The message and the signature near the bottom of the page.
    EXPECT_GT(top(str("Aláírás")), top(str("azaz:")) + 300);
}

TEST_P(SzamlaNyomtatasDb, EveryPrintRunCountsInTheDatabaseAPreviewDoesNot)
{
    const int id = szamla(KetTetel);
    PrintSzamlaRpt(nyomtatas(id, 1, 1));
    ASSERT_EQ(nyomtatva(id), 1);
    PrintSzamlaRpt(nyomtatas(id, 3, 3));
    // One print and then three make 4.
    EXPECT_EQ(nyomtatva(id), 4);
    // Of these two calls only one reaches the presenter, as a preview, and neither changes the
    // counter.
    PrintSzamlaRpt(nyomtatas(id, 0, -1));
    PrintSzamlaRpt(nyomtatas(id, 2, 0));
    EXPECT_EQ(nyomtatva(id), 4);
    EXPECT_EQ(m_presenter->prints, (QList<bool>{true, true, true, true, false}));

    // Two workstations make the report of the invoice at once, then print two copies each.
    ASSERT_TRUE(db->open(str("szlanyomtatas2")));
    // The false only fetches the connection opened above and doesn't try to open it again.
    const QSqlDatabase masik = QSqlDatabase::database(str("szlanyomtatas2"), false);
    SzlaNyomtatas n2 = nyomtatas(id, 2, 2);
    n2.db = masik;
    // Both reports are made before either prints, so both have read 4. If each wrote back its own
    // number plus two, the result would be 6; adding in the database gives 8.
    FormPtr<TfrmQRSzamla> elso(CreateForm<TfrmQRSzamla>(nullptr, conn, 1, id, true));
    FormPtr<TfrmQRSzamla> masodik(CreateForm<TfrmQRSzamla>(nullptr, masik, 1, id, true));
    EXPECT_EQ(elso->Nyomtatva, 4);
    EXPECT_EQ(masodik->Nyomtatva, 4);
    elso->Nyomtat(2, 2);
    masodik->Nyomtat(2, 2);
    EXPECT_EQ(nyomtatva(id), 8);
}

TEST_P(SzamlaNyomtatasDb, AddressingFormsPlaceTheBuyer)
{
    const int id = szamla(KetTetel);
    PrintSzamlaRpt(nyomtatas(id, 1, 1));
    QStringList lines = sorok(szoveg());
    // Form 0: the postal code beside the supplier's tax number.
    EXPECT_EQ(sorIndex(lines, str("7400")), sorIndex(lines, str("Adószám: 12345678-1-02")));

    SetIntDBParamOn(conn, str("SzlaCimzesForma"), 2);
    PrintSzamlaRpt(nyomtatas(id, 1, 1));
    lines = sorok(szoveg());
    const int irsz = sorIndex(lines, str("7400"));
    EXPECT_GT(irsz, sorIndex(lines, str("Számlaszám: 11773016")));
    EXPECT_LT(irsz, sorIndex(lines, str("Adószám: 12345678-2-41")));
    EXPECT_LT(sorIndex(lines, str("Adószám: 12345678-2-41")), sorIndex(lines, str("Fizetési mód:")));

    // Form 1: the address on a page of its own, without column headers or footer.
    SetIntDBParamOn(conn, str("SzlaCimzesForma"), 1);
    PrintSzamlaRpt(nyomtatas(id, 1, 1));
    // Pages end with a form feed; skipping empty parts drops the piece after the last one.
    const QStringList pages = szoveg().split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_GE(pages.size(), 2);
    EXPECT_TRUE(pages.at(0).contains(str("Összesen:")));
    EXPECT_TRUE(pages.at(1).contains(str("Kilences Kft.")));
    EXPECT_TRUE(pages.at(1).contains(str("Kaposvár")));
    EXPECT_FALSE(pages.at(1).contains(str("Árucikk/Szolgáltatás")));
    EXPECT_FALSE(pages.at(1).contains(str("Összesen:")));
}

TEST_P(SzamlaNyomtatasDb, FoldMarksAtTheSetDistancesWhenTicked)
{
    const int id = szamla(KetTetel);
    // The marks are told from the other lines by their length: 15 pixels at 3/4 point, or 11.25
    // points. Pages are counted from 1.
    const auto jelek = [this](int page) {
        QList<testpdf::PdfLine> out;
        for (const testpdf::PdfLine &l : testpdf::pdfLines(m_presenter->files.last()))
            if (l.page == page && l.horizontal() && std::abs(l.length() - 15 * 0.75) < 0.1)
                out << l;
        return out;
    };
    PrintSzamlaRpt(nyomtatas(id, 1, 1));
    EXPECT_TRUE(jelek(1).isEmpty());

    SettingsKey r = SettingsKey::program(programRegistryKeyName());
    r.writeBool(ProgramSettingsSection, str("Hajtogatásjel -kell"), true);
    // Only the first distance is set; the second pair comes out at 195 without a setting.
    r.writeInteger(ProgramSettingsSection, str("Hajtogatásjel -1"), 100);
    PrintSzamlaRpt(nyomtatas(id, 1, 1));
    const QList<testpdf::PdfLine> marks = jelek(1);
    ASSERT_EQ(marks.size(), 4);
    // 100 and 195 times 3.8 pixels (3/4 point each) below the top margin (10 mm, whole points).
    const double margin = 28.0;
    QList<double> tops;
    for (const testpdf::PdfLine &l : marks)
        tops << l.y1 - margin;
    // The order in which the PDF lists its lines isn't the order of their height.
    std::sort(tops.begin(), tops.end());
    EXPECT_NEAR(tops[0], 380 * 0.75, 1.0);
    EXPECT_NEAR(tops[1], 380 * 0.75, 1.0);
    EXPECT_NEAR(tops[2], 741 * 0.75, 1.0);
    EXPECT_NEAR(tops[3], 741 * 0.75, 1.0);
    // A pair at each edge.
    int bal = 0;
    for (const testpdf::PdfLine &l : marks)
        bal += std::min(l.x1, l.x2) < 40 ? 1 : 0;
    EXPECT_EQ(bal, 2);
}

TEST_P(SzamlaNyomtatasDb, ThreeInOneRepeatsTheItemsForEveryCopy)
{
    // 2 times 617.2825 is 1 234.565, a tie at two decimals. The second item gives 1 000 net and
    // 270 VAT.
    const QList<Sor> ket = {{"Étkezés", "adag", "617.2825", "2", "0", "0", 1, "5610"},
                            {"Szállítás", "alk", "500", "2", "0", "27", 1, ""}};
    const int id = szamla(ket, str("Készpénz"), 2, "1", QDate(2026, 3, 31));
    {
        // Catches message boxes, so that one shown by mistake fails the test through its text.
        ScriptedMessageBoxes boxes;
        EXPECT_TRUE(PrintSzamla3in1(nyomtatas(id, 0, 0, false)));
        EXPECT_TRUE(shownTexts(boxes).isEmpty());
    }
    ASSERT_EQ(m_presenter->prints, QList<bool>{false});
    // A preview counts as a print.
    EXPECT_EQ(nyomtatva(id), 1);
    EXPECT_EQ(m_presenter->titles.last(), str("TÉRÍTÉSI DÍJ KÉSZPÉNZ BEFIZETÉSI  SZÁMLA: VG-0001/2026, Kilences Kft."));
    const QString text = szoveg();
    // The pattern allows several blanks, because the layout text may widen the gap inside the
    // title. Every text that belongs to a copy must occur three times.
    EXPECT_EQ(text.count(QRegularExpression(str("TÉRÍTÉSI DÍJ KÉSZPÉNZ BEFIZETÉSI +SZÁMLA"))), 3) << text.toStdString();
    EXPECT_EQ(text.count(str("2026. március havi")), 3);
    EXPECT_EQ(text.count(str("SZJ: 5610")), 3);
    EXPECT_EQ(text.count(str("Szolgáltatást igénybevevő:")), 3);
    EXPECT_EQ(text.count(str("aláírás")), 3);
    EXPECT_TRUE(text.contains(str("Eredeti")));
    EXPECT_TRUE(text.contains(str("2. másolat")));
    EXPECT_EQ(text.count(QLatin1Char('\f')), 1) << "one page";
    // The item's amount half to even to two decimals.
    EXPECT_TRUE(text.contains(str("1 234,56"))) << text.toStdString();
    EXPECT_FALSE(text.contains(str("1 234,57")));
    // Net 2 234,565 and VAT 270 rounded to whole forints; the payable by the invoice's step.
    EXPECT_TRUE(text.contains(str("2 235,00 HUF")));
    EXPECT_TRUE(text.contains(str("270,00 HUF")));
    // 2 234.565 and 270 make 2 504.565, which a step of 1 takes to 2 505.
    EXPECT_TRUE(text.contains(str("2 505,00 HUF")));
    int perforaciok = 0;
    // Only a line across nearly the whole page is longer than 530 points. Three copies on one page
    // need two of them.
    for (const testpdf::PdfLine &l : testpdf::pdfLines(m_presenter->files.last()))
        perforaciok += l.horizontal() && l.length() > 530 ? 1 : 0;
    EXPECT_EQ(perforaciok, 2);
}

TEST_P(SzamlaNyomtatasDb, ThreeInOneOfManyItemsTakesAPageACopyAndRefusesOtherFormats)
{
    QList<Sor> hat;
    // Six items are too many for three copies on one page, so each copy gets its own.
    for (int i = 0; i < 6; ++i)
        hat << Sor{"Ebéd", "adag", "450", "1", "0", "27", 1, ""};
    const int id = szamla(hat, str("Készpénz"), 3, "1");
    EXPECT_TRUE(PrintSzamla3in1(nyomtatas(id, 0, 0, true)));
    EXPECT_EQ(m_presenter->prints, QList<bool>{true});
    const QString text = szoveg();
    EXPECT_EQ(text.split(QLatin1Char('\f'), Qt::SkipEmptyParts).size(), 3) << text.toStdString();
    EXPECT_EQ(text.count(QRegularExpression(str("KÉSZPÉNZ FIZETÉSI +SZÁMLA"))), 3);
    EXPECT_EQ(text.count(str("Számla kelte: 2026.03.10")), 3);
    // The three copies go out as one report and raise the counter by one.
    EXPECT_EQ(nyomtatva(id), 1);

    // A normal invoice sent here: the message, nothing printed or counted.
    const int normal = szamla(KetTetel);
    ScriptedMessageBoxes boxes;
    // The return value is true here as well, so the refusal shows only in the message and the
    // unchanged counter.
    EXPECT_TRUE(PrintSzamla3in1(nyomtatas(normal, 0, 0, true)));
    EXPECT_EQ(shownTexts(boxes), QStringList{SzamlaNyomtatas::IsmeretlenFormatum});
    EXPECT_EQ(m_presenter->prints.size(), 1);
    EXPECT_EQ(nyomtatva(normal), 0);
}

TEST_P(SzamlaNyomtatasDb, TheEngineDispatchesToTheReportsByPrintFormat)
{
    // Replaces the functions set by SetUp with the program's own registration, so the whole way
    // from the engine to the report is tested.
    registerSzlaRiportok();
    NincsDialog dialogs;
    TSzlaDM dm(conn, dialogs);
    const int normal = szamla(KetTetel);
    // Two copies of the A4 invoice are two separate reports, each titled as one copy, and count as
    // two.
    dm.PrintSzamla(1, normal, 2, true, 2, true);
    EXPECT_EQ(m_presenter->titles,
              (QStringList{str("SZÁMLA: VG-0001/2026, Kilences Kft. 1 pld."),
                           str("SZÁMLA: VG-0001/2026, Kilences Kft. 1 pld.")}));
    EXPECT_EQ(nyomtatva(normal), 2);
    const int harom = szamla(KetTetel, str("Készpénz"), 3, "1");
    // The three-in-one form gives a single report even when two copies are asked for, here a
    // preview, and it is counted once.
    dm.PrintSzamla(1, harom, 2, false, 2, true);
    EXPECT_EQ(m_presenter->prints, (QList<bool>{true, true, false}));
    EXPECT_TRUE(m_presenter->titles.last().startsWith(str("KÉSZPÉNZ FIZETÉSI  SZÁMLA: VG-0002/2026")));
    EXPECT_EQ(nyomtatva(harom), 1);
}

TEST_P(SzamlaNyomtatasDb, RoundValueAgreesWithTheProgram)
{
    const Dialect &d = Dialect::of(conn);
    const char *const amounts[] = {"1234.565", "1234.575", "-1234.565", "-1234.575",     "2.5",
                                   "3.5",      "-0.005",   "0.0049",    "99999999.9950", "12.3456"};
    for (int decimals : {2, 0, 3, 4}) {
        // The SQL function takes only the amount and finds the number of decimals in this
        // parameter, so it must be set before each round of queries.
        SetFloatDBParamOn(conn, str("SzlaTizedesek"), decimals);
        for (const char *a : amounts)
            EXPECT_EQ(d.currencyFromSql(one(str("SELECT RoundValue(?)"), {d.currencyToSql(money(a))})),
                      RoundValue(money(a), decimals))
                << a << " to " << decimals;
    }
    // NULL stays NULL and doesn't turn into 0.
    EXPECT_TRUE(one(str("SELECT RoundValue(NULL)")).isNull());
}

KALVORA_DB_TEST_SUITE(SzamlaNyomtatasDb);
