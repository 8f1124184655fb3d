// The new invoice's rules and save without windows: the header's rules, the amounts of the
// preview and the total label, the supplier's accounts, bank and write-back, the buyers, the
// checks and questions of the save, and the save that issues the invoice in one transaction.

#include "common/model/base/DataModuleOn.h"
#include "invoicing/model/engine/SzlaRoutines.h"
#include "invoicing/model/invoices/UjSzamlaService.h"
#include "invoicing/model/invoices/UjSzamlaSession.h"
#include "platform/data/Dataset.h"
#include "tests/invoicing/engine/SzlaEngineTestSupport.h"

using namespace szlatest;
using namespace UjSzamla;

// Needs no database: the functions get every input as an argument. Days travel as text padded with
// blanks to three characters, so the expected strings carry trailing spaces on purpose.
TEST(UjSzamlaRules, AccountsDaysAndDueDatesFollowTheHeaderRules)
{
    // Hyphens, blanks and letters all drop out and only the digits stay. Grouping works the other
    // way round, on blocks of eight: 16 digits give two blocks and 24 give three.
    EXPECT_EQ(Szamjegyek(str("11773016-11111111 x")), str("1177301611111111"));
    EXPECT_EQ(SzamlaszamTagolt(str("1177301611111111")), str("11773016-11111111"));
    EXPECT_EQ(SzamlaszamTagolt(str("117730161111111122223333")), str("11773016-11111111-22223333"));
    EXPECT_EQ(FejSzamlaszamTagolt(str("117730161111111122223333")), str("11773016-11111111-22223333"));
    // Eleven digits fill neither two nor three blocks, so the header's variant returns an empty
    // string instead of a partly grouped number.
    EXPECT_EQ(FejSzamlaszamTagolt(str("11773016111")), QString());

    // A true first argument forces zero days whatever the supplier's own term is. Otherwise that
    // term is used, and a null term falls back to 30.
    EXPECT_EQ(KezdoNapok(true, 15), str("0  "));
    EXPECT_EQ(KezdoNapok(false, 15), str("15 "));
    EXPECT_EQ(KezdoNapok(false, QVariant()), str("30 "));
    EXPECT_EQ(KezdoNapok(false, 120), str("120"));

    const QDate kelte(2026, 4, 7);
    EXPECT_EQ(HataridoNapokbol(kelte, str("15 ")), QDate(2026, 4, 22));
    // Text that is not a number gives no date at all, so a caller has to handle nullopt before
    // using the result.
    EXPECT_EQ(HataridoNapokbol(kelte, str("1x ")), std::nullopt);
    // A due date before the issue date counts as zero days, never as a negative number. Without a
    // valid issue date the result is three blanks, which keeps the field's width.
    EXPECT_EQ(NapokHataridobol(kelte, QDate(2026, 4, 5)), str("0  "));
    EXPECT_EQ(NapokHataridobol(kelte, QDate(2026, 4, 22)), str("15 "));
    EXPECT_EQ(NapokHataridobol(QDate(), QDate(2026, 4, 22)), str("   "));

    // The payment mode's name picks the step: cash takes the last argument, here 10, and the
    // transfer takes the middle one, here 5.
    EXPECT_EQ(KerekitesMertek(str("készpénz"), money("5"), money("10")), money("10"));
    EXPECT_EQ(KerekitesMertek(str("Átutalás"), money("5"), money("10")), money("5"));

    Szallito s;
    s.IrSzam = str("7621");
    s.TelepulesNev = str("Pécs");
    s.Utcanev = str("Király utca");
    s.SzallitoHazszam = str("5");
    s.Hrsz = str("1234/5");
    // The street fields are already filled here, yet the lot number is returned, because vanUtca
    // is still unset. The flag decides the form of the address, not which fields hold text.
    EXPECT_EQ(SzallitoCim(s), std::make_pair(str("Helyrajzi szám:"), str("1234/5")));
    s.vanUtca = true;
    EXPECT_EQ(SzallitoCim(s), std::make_pair(str("Cím:"), str("7621 Pécs, Király utca 5")));
}

TEST(UjSzamlaRules, ThePreviewDiscountsBeforeVat)
{
    struct Eset {
        const char *ar, *mennyiseg, *kedvezmeny, *afa, *netto, *afaErtek, *brutto;
    };
    // The discount is per unit: (2500 - 250) * 4 = 9000, 27% VAT on that is 2430, and the gross is
    // 11430. In the third row the VAT of 0.049995 rounds to 0.05 before it is added, giving
    // 1.0499. A negative quantity turns all three amounts negative.
    const Eset esetek[] = {
        {"2500", "4", "250", "27", "9000", "2430", "11430"},
        {"1000", "2", "100", "27", "1800", "486", "2286"},
        {"0.3333", "3", "0", "5", "0.9999", "0.05", "1.0499"},
        {"1000", "-1", "0", "27", "-1000", "-270", "-1270"},
    };
    for (const Eset &e : esetek) {
        const Elonezet p = TetelElonezet(money(e.ar), money(e.mennyiseg), money(e.kedvezmeny), money(e.afa));
        EXPECT_EQ(p.Netto, money(e.netto)) << e.ar;
        EXPECT_EQ(p.AfaErtek, money(e.afaErtek)) << e.ar;
        EXPECT_EQ(p.Brutto, money(e.brutto)) << e.ar;
    }
}

// Shared base of the database tests. Each starts with supplier 3 in place and adds its own items,
// accounts or numbering row on the same connection.
class UjSzamlaTest : public SchemaDbTest {
protected:
    UjSzamlaTest()
        : SchemaDbTest(QStringLiteral("ujszamla"))
    {
    }
    void SetUp() override
    {
        SchemaDbTest::SetUp();
        // A skip or fatal failure inside the base SetUp returns only from that function, so it has
        // to be checked here before the connection is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        registerSzlaRoutines();
        addSzallito(conn, 3);
        // Later expectations rest on this row: the account and bank are looked up again, and mode
        // 2 is the transfer that fej() also uses.
        runTestSql(conn,
                   str("UPDATE SzlaSzallito SET SzallitoSzamlaszam = '11773016-11111111', SzallitoBank = 'OTP', "
                       "FizetesiHatarido = 15, FizetesiModID = 2 WHERE SzallitoID = 3"));
    }
    const Dialect &d() const { return Dialect::of(conn); }
    // A NULL value also comes back as 0, since QVariant converts it that way.
    int count(const QString &sql, const QVariantList &binds = {}) { return one(sql, binds).toInt(); }

    // An item as the editor writes it into its table.
    void tetel(TetelTabla &t, const char *nev, const char *ar, const char *mennyiseg, const char *kedvezmeny,
               const char *afa)
    {
        // The table name cannot be a bound value, so it is put into the text; TetelTabla refuses
        // names that are not plain. The VAT rate is bound before the quantity, unlike the
        // parameter order, and amounts pass through the dialect to get the form the database
        // stores.
        runTestSql(conn,
                   str("INSERT INTO %1 (AruCikkNev, EgysegAr, AfaTartalom, Mennyiseg, MEgyseg, Kedvezmeny) "
                       "VALUES (?, ?, ?, ?, 'db', ?)")
                       .arg(t.nev()),
                   {str(nev), d().currencyToSql(money(ar)), d().currencyToSql(money(afa)),
                    d().currencyToSql(money(mennyiseg)), d().currencyToSql(money(kedvezmeny))});
    }

    // A header that passes every check once the table has an item. Tests change single fields from
    // here, so a new required field must be filled in here too. The due date is 15 days after the
    // issue date.
    SzamlaFej fej()
    {
        SzamlaFej f;
        f.SzallitoID = 3;
        f.SzallitoNev = str("Szállító 3");
        f.SzallitoIrsz = str("7621");
        f.SzallitoTelepules = str("Pécs");
        f.SzallitoAdoszam = str("12345678-1-12");
        f.SzallitoSzamlaszam = str("11773016-11111111");
        f.JogiszemelyID = QVariant();
        f.VevoNev = str("Vevő Kft.");
        f.VevoIrsz = str("1011");
        f.VevoTelepules = str("Budapest");
        f.FizetesiModID = 2;
        f.FizetesiMod = str("Átutalás");
        f.SzamlaKelte = QDate(2026, 4, 7);
        f.TeljesitesIdeje = QDate(2026, 4, 7);
        f.FizetesiHatarido = QDate(2026, 4, 22);
        f.Peldanyszam = 2;
        return f;
    }
};

TEST_P(UjSzamlaTest, SupplierAccountsBanksAndTheWriteBackGoByTheSuppliersId)
{
    addSzallito(conn, 4);
    // A second supplier of the same name must not lend its bank.
    runTestSql(conn,
               str("UPDATE SzlaSzallito SET SzallitoNev = 'Szállító 3', SzallitoBank = 'Idegen' "
                   "WHERE SzallitoID = 4"));
    // Supplier 3 gets one account with hyphens and one without, the latter with no bank. Supplier
    // 4 shares supplier 3's main account number, so a lookup by number alone could return the
    // wrong bank.
    runTestSql(conn,
               str("INSERT INTO SzlaSzallitoSzamlaszami (SzallitoID, SzallitoBank, Szamlaszam) VALUES "
                   "(3, 'K&H', '10400000-22222222-33333333'), (3, NULL, '1040000044444444'), "
                   "(4, 'Idegen', '11773016-11111111')"));
    // The main account from the supplier's row and the extra ones come back as one list, digits
    // only and in ascending text order.
    EXPECT_EQ(SzallitoSzamlaszamok(conn, 3),
              (QStringList{str("104000002222222233333333"), str("1040000044444444"), str("1177301611111111")}));
    EXPECT_EQ(SzallitoBank(conn, 3, str("104000002222222233333333")), str("K&H"));
    // A known account without a bank gives a single blank, while an unknown account gives an empty
    // string, so the two cases can be told apart.
    EXPECT_EQ(SzallitoBank(conn, 3, str("1040000044444444")), str(" "));
    EXPECT_EQ(SzallitoBank(conn, 3, str("1177301611111111")), str("OTP"));
    EXPECT_EQ(SzallitoBank(conn, 3, str("99999999")), QString());

    // The mode by its id and the days as a whole number, by the supplier's id only.
    SzallitoVisszairas(conn, 3, 1, str(" 0 "));
    EXPECT_EQ(count(str("SELECT FizetesiModID FROM SzlaSzallito WHERE SzallitoID = 3")), 1);
    EXPECT_EQ(count(str("SELECT FizetesiHatarido FROM SzlaSzallito WHERE SzallitoID = 3")), 0);
    // Blank days do not stop the mode from being written.
    SzallitoVisszairas(conn, 3, 2, str("   "));
    EXPECT_EQ(count(str("SELECT FizetesiModID FROM SzlaSzallito WHERE SzallitoID = 3")), 2);
    // Both suppliers have the same name by now, so a write-back by name would have changed this
    // row to 2 as well.
    EXPECT_EQ(count(str("SELECT FizetesiModID FROM SzlaSzallito WHERE SzallitoID = 4")), 1);

    const QList<FizetesiMod> modok = FizetesiModok(conn);
    ASSERT_EQ(modok.size(), 2);
    // The modes are not in id order: the transfer, id 2, comes before id 1.
    EXPECT_EQ(modok.at(0).Megnevezes, str("Átutalás"));
    EXPECT_EQ(modok.at(1).ID, 1);
    EXPECT_EQ(AktivSzallitok(conn), 2);
}

TEST_P(UjSzamlaTest, TheTotalLabelRoundsByTheProgramsModeAndStep)
{
    struct Eset {
        int mod;
        const char *brutto, *lepes, *felirat;
    };
    // At step 5, mode 1 goes up to the next multiple, so 11432.4 becomes 11435 and 12345.4 becomes
    // 12350, while mode 3 takes 12345.4 to 12345. Decimals appear, after a comma, only when the
    // rounded amount has them.
    const Eset esetek[] = {
        {3, "11430", "5", "11 430 HUF"},
        {1, "11432.4", "5", "11 435 HUF"},
        {3, "12345.4", "5", "12 345 HUF"},
        {1, "12345.4", "5", "12 350 HUF"},
        {3, "0", "5", "0 HUF"},
        {3, "10.25", "0.01", "10,25 HUF"},
    };
    for (const Eset &e : esetek) {
        // The mode is read from the database setting, so it must be stored before each call; the
        // step is passed in directly.
        SetFloatDBParamOn(conn, str("SzlaKerekites"), e.mod);
        EXPECT_EQ(BruttoFelirat(conn, money(e.brutto), money(e.lepes)), str(e.felirat)) << e.brutto;
    }
}

TEST_P(UjSzamlaTest, TwoItemTablesLiveSideBySideAndSumTheDiscountedAmounts)
{
    TetelTabla egyik(conn, str("temp_SzlaTetelTmp_1"));
    TetelTabla masik(conn, str("temp_SzlaTetelTmp_2"));
    egyik.letrehoz();
    masik.letrehoz();
    // Creating a table that already exists throws instead of reusing it, so leftover rows can't
    // slip into a new invoice.
    EXPECT_THROW(egyik.letrehoz(), DatasetError);
    // The constructor itself rejects the name, before any SQL is built from it.
    EXPECT_THROW(TetelTabla(conn, str("SzlaSzamlaTetel; DROP TABLE x")), DatasetError);
    tetel(egyik, "Bérleti díj", "2500", "4", "250", "27");
    tetel(egyik, "Takarítás", "1000", "2", "100", "27");
    tetel(masik, "Egyéb", "10", "1", "0", "0");
    EXPECT_EQ(egyik.darab(), 2);
    EXPECT_EQ(masik.darab(), 1);
    const Elonezet sum = egyik.osszesen();
    // The sums add the discounted rows: 9000 + 1800 net, 2430 + 486 VAT and 11430 + 2286 gross.
    EXPECT_EQ(sum.Netto, money("10800"));
    EXPECT_EQ(sum.AfaErtek, money("2916"));
    EXPECT_EQ(sum.Brutto, money("13716"));
    egyik.eldob();
    EXPECT_EQ(masik.darab(), 1);
}

TEST_P(UjSzamlaTest, ChecksAndQuestionsComeBeforeTheSaveInTheHeadersOrder)
{
    TetelTabla t(conn, str("temp_SzlaTetelTmp_3"));
    t.letrehoz();
    UjSzamlaSession s(conn, t.nev());
    SzamlaFej f = fej();
    // problems() reports one problem at a time, or nullopt when the header and items can be saved.
    ASSERT_TRUE(s.problems(f).has_value());
    EXPECT_EQ(s.problems(f)->szoveg, str("Nincs tétel a számlán. A mentés nem lehetséges."));
    tetel(t, "Bérleti díj", "2500", "4", "250", "27");
    EXPECT_FALSE(s.problems(f).has_value());

    f.SzallitoSzamlaszam.clear();
    f.VevoNev.clear();
    // Two fields are empty, but only the account is reported; the buyer's name comes up once the
    // account is filled. The account is accepted as plain digits too.
    ASSERT_TRUE(s.problems(f).has_value());
    EXPECT_EQ(s.problems(f)->szoveg, str("A(z) \"Szállító számlaszáma\" mező kitöltése kötelező!"));
    EXPECT_EQ(s.problems(f)->mezo, str("SzallitoSzamlaszam"));
    f.SzallitoSzamlaszam = str("1177301611111111");
    EXPECT_EQ(s.problems(f)->mezo, str("VevoNev"));
    f.VevoNev = str("Vevő");
    // A zero rounding step is refused, while even 0.0001 is enough to pass.
    f.KerekitesMerteke = Currency();
    EXPECT_EQ(s.problems(f)->mezo, str("KerekitesMerteke"));
    f.KerekitesMerteke = money("0.0001");
    EXPECT_FALSE(s.problems(f).has_value());

    EXPECT_TRUE(s.questions(f).isEmpty());
    // A due date before the issue date raises a warning. The note has just two lines here, so it
    // adds no second question.
    f.FizetesiHatarido = QDate(2026, 4, 5);
    f.Megjegyzes = str("első\rmásodik");
    ASSERT_EQ(s.questions(f).size(), 1);
    EXPECT_TRUE(s.questions(f).at(0).figyelmeztetes);
    EXPECT_EQ(s.questions(f).at(0).mezo, str("FizetesiHatarido"));
    // A due date equal to the issue date is accepted. Now the third line of the note raises the
    // question, and as a plain one, not a warning.
    f.FizetesiHatarido = QDate(2026, 4, 7);
    f.Megjegyzes = str("első\r\nmásodik\r\nharmadik");
    ASSERT_EQ(s.questions(f).size(), 1);
    EXPECT_FALSE(s.questions(f).at(0).figyelmeztetes);
    EXPECT_EQ(s.questions(f).at(0).szoveg,
              str("A kinyomtatott számlán csak a megjegyzés első két sora fog látszani. Folytatja a lezárást?"));
}

TEST_P(UjSzamlaTest, AFailedFinishLeavesNothingAndTheNextSaveIssuesTheItemsOnce)
{
    TetelTabla t(conn, str("temp_SzlaTetelTmp_4"));
    t.letrehoz();
    tetel(t, "Bérleti díj", "2500", "4", "250", "27");
    tetel(t, "Takarítás", "1000", "2", "100", "27");
    UjSzamlaSession s(conn, t.nev());
    SzamlaFej f = fej();
    f.FizetesiModID = 1;
    f.FizetesiMod = str("Készpénz");
    // Two days after the issue date, so the settlement date checked below shows which of the two
    // was used.
    f.TeljesitesIdeje = QDate(2026, 4, 9);

    // No numbering row for the year: the finish fails and takes the header and items with it.
    const UjSzamlaSession::Result hiba = s.save(f);
    EXPECT_EQ(hiba.kod, Szla::HibaSorszam);
    EXPECT_EQ(count(str("SELECT COUNT(*) FROM SzlaSzamlaFej")), 0);
    EXPECT_EQ(count(str("SELECT COUNT(*) FROM SzlaSzamlaTetel")), 0);
    EXPECT_EQ(count(str("SELECT COUNT(*) FROM SzlaKimentSzamlaFej")), 0);
    // The item table survives the failed save, which lets the same session save again without the
    // items being entered anew.
    EXPECT_EQ(t.darab(), 2);

    // Supplier, year, next number and prefix: 7 and KV give KV-0007/2026, the number padded to
    // four digits.
    addSorszamozas(conn, 3, 2026, 7, str("KV"));
    const UjSzamlaSession::Result ok = s.save(f);
    ASSERT_TRUE(ok.ok()) << ok.uzenet.toStdString();
    EXPECT_EQ(count(str("SELECT COUNT(*) FROM SzlaKimentSzamlaFej")), 1);
    EXPECT_EQ(one(str("SELECT Szamlaszam FROM SzlaKimentSzamlaFej WHERE SzamlaID = ?"), {ok.SzamlaID}).toString(),
              str("KV-0007/2026"));
    EXPECT_EQ(count(str("SELECT COUNT(*) FROM SzlaKimentSzamlaTetel WHERE SzamlaID = ?"), {ok.SzamlaID}), 2);
    EXPECT_EQ(d().currencyFromSql(one(str("SELECT SUM(Netto) FROM SzlaKimentSzamlaTetel"))), money("10800"));
    EXPECT_EQ(d().currencyFromSql(one(str("SELECT SUM(Brutto) FROM SzlaKimentSzamlaTetel"))), money("13716"));
    // Cash: settled on the performance date; the account stored as digits.
    EXPECT_EQ(count(str("SELECT Fizetve FROM SzlaKimentSzamlaFej")), 1);
    EXPECT_EQ(d().dateFromSql(one(str("SELECT DatumFizetve FROM SzlaKimentSzamlaFej"))), QDate(2026, 4, 9));
    EXPECT_EQ(one(str("SELECT SzallitoSzamlaszam FROM SzlaKimentSzamlaFej")).toString(), str("1177301611111111"));
    // A successful save leaves the working header and item tables empty, and the session's item
    // table as well, so the same items can't be issued twice.
    EXPECT_EQ(count(str("SELECT COUNT(*) FROM SzlaSzamlaFej")), 0);
    EXPECT_EQ(count(str("SELECT COUNT(*) FROM SzlaSzamlaTetel")), 0);
    EXPECT_EQ(t.darab(), 0);
}

// TEST_P cases run only when their suite is instantiated, so a new fixture needs a line like this.
KALVORA_DB_TEST_SUITE(UjSzamlaTest);
