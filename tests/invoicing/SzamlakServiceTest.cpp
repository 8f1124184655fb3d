// The register's rules without its window: the serials read from invoice numbers and written to
// the invoices that have none, the texts and colour kinds of a row, the gross and arrears labels,
// the VAT text, the original's number and an item's amounts written after its save, on both
// engines.

#include "invoicing/model/invoices/SzlaTetelID.h"
#include "invoicing/model/register/SzamlakService.h"
#include "platform/data/SqlRun.h"
#include "tests/invoicing/engine/SzlaEngineTestSupport.h"

#include <QSqlQuery>

using namespace SzamlakService;
using namespace szlatest;

// Checks the register's rules, from plain functions up to writes in the database. The serial,
// text, colour, overdue and address rules run without a connection. The fixture further down
// inserts invoices and VAT rates by plain SQL and tries the functions that read or write them: the
// backfill of serials, the labels, the VAT text and the amounts of a saved item. The gross and
// arrears labels depend on the rounding mode that SetUp stores in DBParams. The amounts are
// written inside a transaction, so that a refusal takes the new item with it.
TEST(SzamlakSorszam, TheSerialIsTheFirstNumberAfterTheFirstHyphen)
{
    struct Case {
        const char *szam;
        std::optional<int> sorszam;
    };
    // The reading starts after the first hyphen, or at the beginning when there is none: 2019/0031
    // gives 2019, not 31. Just one word is tried, so A-B-7/2019 stops at B and does not reach the
    // 7. Blanks around the digits are dropped, and 99999999999 gives nothing because it does not
    // fit an int.
    const Case cases[] = {
        {"XY-0031/2019", 31},
        {"0044/2020", 44},
        {"2019/0031", 2019},
        {"ABC-0012/2008", 12},
        // A word that is not a number gives none.
        {"ABC-X12/2019", std::nullopt},
        {"A-B-7/2019", std::nullopt},
        {"", std::nullopt},
        {"-/", std::nullopt},
        {" 15 /2019", 15},
        {"99999999999/2019", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.szam);
        EXPECT_EQ(SorszamSzamlaszambol(QString::fromLatin1(c.szam)), c.sorszam);
    }
}

TEST(SzamlakSor, KindTextsColoursAndTheOverdueRule)
{
    // szin is the colour the row is shown in, valasztott the colour kind the dialog would change;
    // an ordinary invoice has none to change.
    struct Case {
        Jelzok j;
        const char *tipus;
        SzinFajta szin;
        std::optional<SzinFajta> valasztott;
    };
    // In the last case the invoice is itself a cancelling one, and that outweighs its having been
    // credited, in the text and in both colours.
    const Case cases[] = {
        {{}, "Számla", SzinFajta::Normal, std::nullopt},
        {{.stornoSzamla = true}, "Stornószámla", SzinFajta::Storno, SzinFajta::Storno},
        {{.stornoKeszult = true}, "Stornózva", SzinFajta::Stornozva, SzinFajta::Stornozva},
        {{.jovairoSzamla = true}, "Jóváíró számla", SzinFajta::Jovairo, SzinFajta::Jovairo},
        {{.jovairoKeszult = true}, "Jóváírva", SzinFajta::Jovairva, SzinFajta::Jovairva},
        // A credited invoice later cancelled: its text says cancelled, its colour says credited,
        // the colour dialog changes the cancelled colour.
        {{.stornoKeszult = true, .jovairoKeszult = true}, "Stornózva", SzinFajta::Jovairva, SzinFajta::Stornozva},
        {{.stornoSzamla = true, .jovairoKeszult = true}, "Stornószámla", SzinFajta::Storno, SzinFajta::Storno},
    };
    const QDate ma(2026, 4, 10);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tipus);
        EXPECT_EQ(SzamlaTipusSzoveg(c.j), QString::fromUtf8(c.tipus));
        EXPECT_EQ(SorSzin(c.j), c.szin);
        EXPECT_EQ(ValasztottSzin(c.j), c.valasztott);
        // Only an unsettled ordinary invoice is overdue.
        EXPECT_EQ(Lejart(false, c.j, ma.addDays(-1), ma), c.j.normal());
    }
    EXPECT_FALSE(Lejart(true, {}, ma.addDays(-1), ma));
    // The deadline day itself still counts as in time; the overdue state begins the day after.
    EXPECT_FALSE(Lejart(false, {}, ma, ma));
    EXPECT_EQ(NyomtatasSzoveg(0), str("Nincs nyomtatva"));
    EXPECT_EQ(NyomtatasSzoveg(2), str("Nyomtatva"));
    EXPECT_EQ(PeldanySzoveg(2), str("A számla 2 példányban készült."));
    EXPECT_EQ(PeldanySzoveg(QVariant()), QString());
    EXPECT_EQ(Cim(str("8000"), str("Erdőfalva"), str("Fő utca"), str("1."), QString()), str("8000 Erdőfalva, Fő utca 1."));
    EXPECT_EQ(Cim(str("8000"), str("Erdőfalva"), QString(), QString(), str("123/4")),
              str("8000 Erdőfalva, Hrsz.: 123/4"));
    // VAT and gross from the stored net: 27 % of 0.005 is 0.00135, half to even 0.0014.
    const TetelAfa a = TetelAfaNettobol(money("0.005"), money("27"));
    EXPECT_EQ(a.afaErtek, money("0.0014"));
    EXPECT_EQ(a.brutto, money("0.0064"));
}

class SzamlakService_ : public SchemaDbTest {
protected:
    SzamlakService_()
        : SchemaDbTest(QStringLiteral("szamlakszolg"))
    {
    }
    void SetUp() override
    {
        SchemaDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        addSzallito(conn, 3);
        // Mode 3 turns 4 318 at a step of 5 into 4 320; the label test later switches this same
        // row to mode 2.
        runTestSql(conn, str("DELETE FROM DBParams WHERE ParamName = 'SzlaKerekites'"));
        runTestSql(conn, str("INSERT INTO DBParams (ParamName, ParamFloat) VALUES ('SzlaKerekites', 3)"));
    }
    const Dialect &d() const { return Dialect::of(conn); }
    // An issued invoice of supplier 3 performed in 2026.
    void szamla(int id, const QString &szam, const QVariant &sorszam, const QVariant &ev, int nyomtatva = 0)
    {
        // Serial and year are bound as given, so a test can store NULL for either, which the
        // backfill needs as its starting point.
        runTestSql(conn,
                   str("INSERT INTO SzlaKimentSzamlaFej (SzamlaID, Szamlaszam, SzamlaSorszam, SzamlaEv, SzallitoID, "
                       "SzamlaKelte, TeljesitesIdeje, FizetesiHatarido, Nyomtatva, KerekitesMerteke) "
                       "VALUES (?, ?, ?, ?, 3, ?, ?, ?, ?, ?)"),
                   {id, szam, sorszam, ev, d().dateToSql(QDate(2026, 3, 1)), d().dateToSql(QDate(2026, 3, 1)),
                    d().dateToSql(QDate(2026, 3, 9)), nyomtatva, d().currencyToSql(money("5"))});
    }
    int afaKulcs(const char *nev, const char *kulcs)
    {
        runTestSql(conn, str("INSERT INTO AfaKulcs (Megnevezes, Kulcs, Aktiv) VALUES (?, ?, 1)"),
                   {QString::fromUtf8(nev), d().currencyToSql(money(kulcs))});
        // The key just generated is taken to be the highest one, which holds while new keys follow
        // the shipped ones and nobody else inserts.
        return one(str("SELECT MAX(AfaKulcsID) FROM AfaKulcs")).toInt();
    }
};

TEST_P(SzamlakService_, TheBackfillGivesTheSerialsItCanReadAndLeavesTheRest)
{
    szamla(1, str("XY-0031/2019"), QVariant(), QVariant());
    szamla(2, str("0044/2020"), QVariant(), QVariant());
    szamla(3, str("2019/0031"), QVariant(), QVariant());
    szamla(4, str("ABC-X12/2019"), QVariant(), QVariant());
    szamla(5, str("E-0007/2026"), 7, 2026);
    // Serial 7 of 2026 is taken: this one keeps none rather than break the numbering.
    szamla(6, str("K-0007/2026"), QVariant(), 2026);
    // Only the number's first word reaches the statement, as a bound value.
    szamla(7, str("Z-1;DROP TABLE SzlaKimentSzamlaTetel/2019"), QVariant(), QVariant());
    ASSERT_TRUE(VanSorszamNelkul(conn));
    // Four get a serial: invoices 1, 2, 3 and 7. Invoice 4 has no readable number, 5 already has
    // its serial and 6 would repeat that of 5.
    EXPECT_EQ(SorszamPotlas(conn), 4);
    const auto sorszam = [&](int id) { return one(str("SELECT SzamlaSorszam FROM SzlaKimentSzamlaFej WHERE SzamlaID = ?"), {id}); };
    EXPECT_EQ(sorszam(1).toInt(), 31);
    EXPECT_EQ(sorszam(2).toInt(), 44);
    EXPECT_EQ(sorszam(3).toInt(), 2019);
    EXPECT_TRUE(sorszam(4).isNull());
    EXPECT_EQ(sorszam(5).toInt(), 7);
    EXPECT_TRUE(sorszam(6).isNull());
    // The word ends at the semicolon, so 1 is read and the rest of the text is dropped; the item
    // table still answering below shows that nothing of it ran.
    EXPECT_EQ(sorszam(7).toInt(), 1);
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM SzlaKimentSzamlaTetel")).toInt(), 0);
    // What is left is tried again and stays as it is.
    EXPECT_TRUE(VanSorszamNelkul(conn));
    EXPECT_EQ(SorszamPotlas(conn), 0);
}

TEST_P(SzamlakService_, TheGrossLabelRoundsTheSumAndTheArrearsTakeThePartialPayments)
{
    const QVariant sum = QVariant::fromValue(money("4318"));
    const QVariant reszlet = QVariant::fromValue(money("1500"));
    EXPECT_EQ(BruttoFelirat(conn, sum, money("5"), str("HUF")), str("4 320 HUF"));
    EXPECT_EQ(BruttoFelirat(conn, QVariant(), money("5"), str("HUF")), str("0 HUF"));
    EXPECT_EQ(BruttoFelirat(conn, QVariant::fromValue(money("1232.5")), money("0.1"), str("EUR")), str("1 232,5 EUR"));
    // The arrears are the rounded gross less what was paid: 4 320 - 1 500 = 2 820. A settled
    // invoice, or one without partial payments, gets no label at all, which is nullopt and not an
    // empty text.
    EXPECT_EQ(HatralekFelirat(conn, sum, money("5"), reszlet, false, str("HUF")), str("Hátralék: 2 820 HUF"));
    EXPECT_EQ(HatralekFelirat(conn, sum, money("5"), reszlet, true, str("HUF")), std::nullopt);
    EXPECT_EQ(HatralekFelirat(conn, sum, money("5"), QVariant(), false, str("HUF")), std::nullopt);
    // Rounded up (mode 1) the same sum reads 4,320 too; down (mode 2) 4,315.
    runTestSql(conn, str("UPDATE DBParams SET ParamFloat = 2 WHERE ParamName = 'SzlaKerekites'"));
    // The mode is read again at this call; one kept from the calls above would still give 4 320.
    EXPECT_EQ(BruttoFelirat(conn, sum, money("5"), str("HUF")), str("4 315 HUF"));
}

TEST_P(SzamlakService_, TheVatTextTheProposedRateAndTheOriginalsNumberAreReadByBoundValues)
{
    EXPECT_TRUE(AlapAfaKulcs(conn).isNull()) << "no rate of 20 %";
    // The 5 % rate goes in first, so the proposed rate must be found by its 20 % and not by being
    // the earliest one.
    const int ot = afaKulcs("5 %-os", "5");
    const int husz = afaKulcs("Húsz", "20");
    EXPECT_EQ(AlapAfaKulcs(conn).toInt(), husz);
    EXPECT_EQ(AfaKulcsSzazalek(conn, ot), money("5"));
    EXPECT_EQ(AfaKulcsSzazalek(conn, 999), std::nullopt);
    EXPECT_EQ(AfaSzoveg(conn, QVariant(), QVariant::fromValue(money("27"))), QString());
    EXPECT_EQ(AfaSzoveg(conn, husz, QVariant::fromValue(money("20"))), str("Húsz"));
    // A rate no longer there shows the item's own percent.
    EXPECT_EQ(AfaSzoveg(conn, 999, QVariant::fromValue(money("5.5"))), str("5,5"));
    // With the rate gone and a percent of zero there is nothing to show, not even a 0.
    EXPECT_EQ(AfaSzoveg(conn, 999, QVariant::fromValue(money("0"))), QString());

    szamla(1, str("E-0001/2026"), 1, 2026);
    EXPECT_EQ(EredetiSzamlaFelirat(conn, 1), str("Eredeti számla száma: E-0001/2026"));
    EXPECT_EQ(EredetiSzamlaFelirat(conn, QVariant()), QString());
    EXPECT_EQ(EredetiSzamlaFelirat(conn, 99), QString());
}

TEST_P(SzamlakService_, AnItemSavedIntoAnUnprintedInvoiceTakesTheFinishingRoutinesAmounts)
{
    szamla(1, str("E-0001/2026"), 1, 2026);
    szamla(2, str("E-0002/2026"), 2, 2026, 1);
    // Just the inputs are stored here; the amounts are left out so that they can come from
    // TetelOsszegIras alone.
    const auto tetel = [&](int szamlaID) {
        const qint64 id = SzlaTetelID::next(conn);
        runTestSql(conn,
                   str("INSERT INTO SzlaKimentSzamlaTetel (TetelID, SzamlaID, AruCikkNev, EgysegAr, Mennyiseg, "
                       "Kedvezmeny, AfaTartalom) VALUES (?, ?, 'Bérleti díj', ?, ?, ?, ?)"),
                   {id, szamlaID, d().currencyToSql(money("1500")), d().currencyToSql(money("3")),
                    d().currencyToSql(money("200")), d().currencyToSql(money("27"))});
        return id;
    };
    const qint64 id = tetel(1);
    runInTransaction(conn, [&] { TetelOsszegIras(conn, id); });
    const auto amount = [&](const char *col, qint64 t) {
        return d().currencyFromSql(
            one(str("SELECT %1 FROM SzlaKimentSzamlaTetel WHERE TetelID = ?").arg(QLatin1String(col)), {t}));
    };
    // 1 500 x 3 = 4 500 before the discount, less 200 x 3 = 600 leaves 3 900 net; 27 % of that is
    // 1 053, together 4 953. BaseBrutto leaves the discount out: 4 500 x 1.27 = 5 715.
    EXPECT_EQ(amount("Netto", id), money("3900"));
    EXPECT_EQ(amount("AfaErtek", id), money("1053"));
    EXPECT_EQ(amount("Brutto", id), money("4953"));
    EXPECT_EQ(amount("KedvezmenyNetto", id), money("600"));
    EXPECT_EQ(amount("BaseBrutto", id), money("5715"));

    // Into a printed invoice: refused, and the transaction keeps nothing.
    bool refused = false;
    try {
        runInTransaction(conn, [&] {
            const qint64 nyomtatott = tetel(2);
            TetelOsszegIras(conn, nyomtatott);
        });
    } catch (const DatasetError &e) {
        // The flag is needed because the message is checked inside the handler, which would be
        // passed over silently if nothing were thrown.
        refused = true;
        EXPECT_EQ(e.message(), NyomtatottSzamlaHiba);
    }
    EXPECT_TRUE(refused);
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM SzlaKimentSzamlaTetel WHERE SzamlaID = 2")).toInt(), 0);
}

KALVORA_DB_TEST_SUITE(SzamlakService_);
