// The invoice routines on both engines: numbering rows, finishing with the item amounts and the
// refusals that leave everything as it was, storno and credit invoices, marking the original,
// and the buyer's address.

#include "invoicing/model/engine/SzlaRoutines.h"
#include "platform/data/ConnectionString.h"
#include "tests/invoicing/engine/SzlaEngineTestSupport.h"

#include <QSqlQuery>
#include <latch>
#include <thread>

using namespace szlatest;

TEST(SzlaTetelOsszeg, ItemAmountsAreRoundedHalfToEvenToTheTenThousandth)
{
    // The first three amounts are what is charged, the next three the part taken off by the
    // discount, the last three the item before the discount. In the first case they add up: 3900 +
    // 600 = 4500 net and 4953 + 762 = 5715 gross.
    struct Case {
        Tetel t;
        const char *netto, *afa, *brutto, *kedvNetto, *kedvAfa, *kedvBrutto, *baseNetto, *baseAfa, *baseBrutto;
    };
    // First case: (1500 - 200) × 3 = 3900 net, 27 % of it is 1053, gross 4953. The discount is 200
    // × 3 = 600 with 162 VAT, and the base is 1500 × 3 = 4500 with 1215 VAT. The second case shows
    // that a negative quantity carries its sign into every charged amount.
    const Case cases[] = {
        {{"1500", "3", "200", "27"}, "3900", "1053", "4953", "600", "162", "762", "4500", "1215", "5715"},
        {{"1000", "-2", "0", "27"}, "-2000", "-540", "-2540", "0", "0", "0", "-2000", "-540", "-2540"},
        // 0.0005 × 0.5 = 0.00025: half goes to the even 0.0002; 0.0015 × 0.5 to 0.0008.
        {{"0.0005", "0.5", "0", "0"}, "0.0002", "0", "0.0002", "0", "0", "0", "0.0002", "0", "0.0002"},
        {{"0.0015", "0.5", "0", "0"}, "0.0008", "0", "0.0008", "0", "0", "0", "0.0008", "0", "0.0008"},
        // 0.005 × 27 % = 0.00135 gives 0.0014; × 25 % = 0.00125 gives 0.0012.
        {{"0.005", "1", "0", "27"}, "0.005", "0.0014", "0.0064", "0", "0", "0", "0.005", "0.0014", "0.0064"},
        {{"0.005", "1", "0", "25"}, "0.005", "0.0012", "0.0062", "0", "0", "0", "0.005", "0.0012", "0.0062"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.t.egysegAr) + " x " + c.t.mennyiseg);
        // All four arguments have the same type, so a swapped pair would still compile. The order
        // is unit price, quantity, discount per unit, VAT percent.
        const Szla::TetelOsszeg o = Szla::tetelOsszeg(money(c.t.egysegAr), money(c.t.mennyiseg), money(c.t.kedvezmeny),
                                                      money(c.t.afa));
        EXPECT_EQ(o.Netto, money(c.netto));
        EXPECT_EQ(o.AfaErtek, money(c.afa));
        EXPECT_EQ(o.Brutto, money(c.brutto));
        // The discount per unit comes back as it was given, not multiplied by the quantity: 200
        // here, while the net discount of the item is 600.
        EXPECT_EQ(o.KedvezmenyEgysegAr, money(c.t.kedvezmeny));
        EXPECT_EQ(o.KedvezmenyNetto, money(c.kedvNetto));
        EXPECT_EQ(o.KedvezmenyAfa, money(c.kedvAfa));
        EXPECT_EQ(o.KedvezmenyBrutto, money(c.kedvBrutto));
        EXPECT_EQ(o.BaseNetto, money(c.baseNetto));
        EXPECT_EQ(o.BaseAfa, money(c.baseAfa));
        EXPECT_EQ(o.BaseBrutto, money(c.baseBrutto));
    }
}

TEST(SzlaTetelOsszeg, InvoiceNumberIsPrefixSerialOfFourDigitsAndYear)
{
    // Four digits are a minimum width, not a limit: 12 is padded to 0012 and 12345 stays whole.
    // Without a prefix the hyphen goes too.
    EXPECT_EQ(Szla::szamlaszam(str("ABC"), 12, 2026), str("ABC-0012/2026"));
    EXPECT_EQ(Szla::szamlaszam(QString(), 12, 2026), str("0012/2026"));
    EXPECT_EQ(Szla::szamlaszam(str("X"), 12345, 2026), str("X-12345/2026"));
}

class SzlaRoutines : public SchemaDbTest {
protected:
    SzlaRoutines()
        : SchemaDbTest(QStringLiteral("szlarutin"))
    {
    }
    void SetUp() override
    {
        SchemaDbTest::SetUp();
        // A skip or a fatal failure inside the base set-up returns only from that method. Without
        // this check the lines below would go on to use a connection that may not be there.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The numbering test calls a routine by its name through the registry, so the routines
        // have to be registered before a test body runs.
        registerSzlaRoutines();
        // Supplier 3 is fixed in the helpers below, in both the numbering query and the issued
        // invoice, so tests add their numbering rows for this id.
        addSzallito(conn, 3);
    }
    const Dialect &d() const { return Dialect::of(conn); }
    int count(const QString &sql, const QVariantList &binds = {}) { return one(sql, binds).toInt(); }
    int kovetkezo(int ev)
    {
        // Reads the numbering row straight from the table, so the check does not depend on the
        // routine that hands out the serials.
        return one(str("SELECT KovetkezoSzamlaSzam FROM SzlaSzallitoSzamlaszam WHERE SzallitoID = 3 AND Ev = ?"), {ev})
            .toInt();
    }
    Currency sum(const char *column, int szamla)
    {
        // A column name cannot be bound as a parameter, so it is put into the text, while the
        // invoice id is bound. The sum goes through the dialect because the two engines need not
        // store money in the same form.
        return d().currencyFromSql(one(
            str("SELECT SUM(%1) FROM SzlaKimentSzamlaTetel WHERE SzamlaID = ?").arg(QLatin1String(column)), {szamla}));
    }
    QVariant kiment(const char *column, int szamla)
    {
        return one(str("SELECT %1 FROM SzlaKimentSzamlaFej WHERE SzamlaID = ?").arg(QLatin1String(column)), {szamla});
    }
    // An issued invoice of 12,700 gross (10,000 net at 27 %).
    int kiadott()
    {
        // 2000 × 2 + 3000 × 2 = 10,000 net and 2,700 VAT. The finish needs a numbering row for
        // 2026, so a test adds that before it calls this helper.
        const int id = addMunkaSzamla(conn, 3, QDate(2026, 3, 2), QDate(2026, 3, 2),
                                      {{"2000", "2", "0", "27"}, {"3000", "2", "0", "27"}});
        // EXPECT instead of ASSERT, because ASSERT returns without a value and cannot stand in a
        // method that returns the id.
        EXPECT_EQ(Szla::SzlaFinish(conn, id).code, 0);
        return id;
    }
    QSqlDatabase second(const QString &name)
    {
        QString error;
        EXPECT_TRUE(db->open(name, &error)) << error.toStdString();
        return QSqlDatabase::database(name, false);
    }
};

TEST_P(SzlaRoutines, GenSzamlaSzamReadsOrTakesSerialsAndGivesMinusOneWithoutRow)
{
    // An increment of 0 only reads the next serial. A positive one takes that many serials and
    // returns the first of them.
    auto gen = [&](int ev, int increment) {
        const RoutineResult r = Szla::GenSzamlaSzam(conn, ev, 3, increment);
        EXPECT_EQ(r.code, 0);
        return std::pair(r.rows.value(0, QStringLiteral("SzamlaSorszam")).toInt(),
                         r.rows.value(0, QStringLiteral("SzamlaElotag")));
    };
    // A missing numbering row is not an error code: the code stays 0 and the serial is -1 with a
    // null prefix, so a caller has to look at the serial.
    EXPECT_EQ(gen(2026, 0).first, -1);
    EXPECT_TRUE(gen(2026, 0).second.isNull());
    addSorszamozas(conn, 3, 2026, 7, str("ABC"));
    EXPECT_EQ(gen(2026, 0), std::pair(7, QVariant(str("ABC"))));
    EXPECT_EQ(kovetkezo(2026), 7);
    // Taking two serials returns 7, stands for 7 and 8, and moves the stored next serial to 9.
    EXPECT_EQ(gen(2026, 2).first, 7);
    EXPECT_EQ(kovetkezo(2026), 9);
    // The row of 2026 does not serve 2027, which has no numbering row of its own.
    EXPECT_EQ(gen(2027, 1).first, -1);

    // By name, as a script calls it.
    const RoutineResult r = RoutineRegistry::instance().call(
        conn, str("dbo.GenSzamlaSzam"), {{str("@Evszam"), 2026}, {str("@SzallitoID"), 3}, {str("@Increment"), 0}});
    // The call by name reads with increment 0, so it sees the 9 left by the earlier call that took
    // two serials.
    EXPECT_EQ(r.rows.value(0, QStringLiteral("SzamlaSorszam")).toInt(), 9);
}

TEST_P(SzlaRoutines, FinishNumbersCopiesAndComputesTheIssuedInvoice)
{
    addSorszamozas(conn, 3, 2026, 1, str("ABC"));
    const int id = addMunkaSzamla(conn, 3, QDate(2026, 3, 2), QDate(2026, 3, 2),
                                  {{"1500", "3", "200", "27"}, {"100", "1", "0", "5"}});
    const RoutineResult r = Szla::SzlaFinish(conn, id);
    ASSERT_EQ(r.code, 0) << r.message.toStdString();
    // The result row repeats the code, so a caller that reads only the rows learns the outcome as
    // well.
    EXPECT_EQ(r.rows.value(0, QStringLiteral("NERROR")).toInt(), 0);
    EXPECT_EQ(kiment("Szamlaszam", id).toString(), str("ABC-0001/2026"));
    EXPECT_EQ(kiment("SzamlaSorszam", id).toInt(), 1);
    EXPECT_EQ(kiment("SzamlaEv", id).toInt(), 2026);
    EXPECT_EQ(kiment("VevoNev", id).toString(), str("Vevő Vera"));
    EXPECT_EQ(kiment("Peldanyszam", id).toInt(), 2);
    EXPECT_EQ(kovetkezo(2026), 2);
    // The items keep their ids; the working rows are gone.
    EXPECT_EQ(count(str("SELECT COUNT(*) FROM SzlaKimentSzamlaTetel WHERE SzamlaID = ?"), {id}), 2);
    EXPECT_EQ(count(str("SELECT COUNT(*) FROM SzlaSzamlaFej")), 0);
    EXPECT_EQ(count(str("SELECT COUNT(*) FROM SzlaSzamlaTetel")), 0);
    // The amounts checked below are those of the first item, so this relies on item ids being
    // handed out in rising order.
    const QVariant tetel = one(str("SELECT MIN(TetelID) FROM SzlaKimentSzamlaTetel WHERE SzamlaID = ?"), {id});
    auto tetelOszlop = [&](const char *column) {
        return d().currencyFromSql(
            one(str("SELECT %1 FROM SzlaKimentSzamlaTetel WHERE TetelID = ?").arg(QLatin1String(column)), {tetel}));
    };
    EXPECT_EQ(tetelOszlop("Netto"), money("3900"));
    EXPECT_EQ(tetelOszlop("AfaErtek"), money("1053"));
    EXPECT_EQ(tetelOszlop("Brutto"), money("4953"));
    EXPECT_EQ(tetelOszlop("BaseBrutto"), money("5715"));
    EXPECT_EQ(tetelOszlop("KedvezmenyNetto"), money("600"));
    // The second item adds 100 net and 5 VAT: 4953 + 105 = 5058.
    EXPECT_EQ(sum("Brutto", id), money("5058"));

    // The performance year picks the numbering row; no prefix gives the bare number.
    const int atnyulo = addMunkaSzamla(conn, 3, QDate(2027, 1, 5), QDate(2026, 12, 20), {{"10", "1", "0", "27"}});
    // The invoice is dated January 2027 but performed in December 2026. No numbering row exists
    // for 2027, so the finish could not succeed if the invoice date picked the row.
    ASSERT_EQ(Szla::SzlaFinish(conn, atnyulo).code, 0);
    EXPECT_EQ(kiment("Szamlaszam", atnyulo).toString(), str("ABC-0002/2026"));
    EXPECT_EQ(kiment("SzamlaEv", atnyulo).toInt(), 2026);
    addSorszamozas(conn, 3, 2025, 41, QVariant());
    // This date is earlier than the invoices already issued, yet it is accepted, because the date
    // order is kept within a year and this is the first invoice of 2025.
    const int elotagNelkul = addMunkaSzamla(conn, 3, QDate(2025, 6, 1), QDate(2025, 6, 1), {{"10", "1", "0", "27"}});
    ASSERT_EQ(Szla::SzlaFinish(conn, elotagNelkul).code, 0);
    EXPECT_EQ(kiment("Szamlaszam", elotagNelkul).toString(), str("0041/2025"));
    EXPECT_EQ(kovetkezo(2025), 42);
    // Two invoices were numbered from the 2026 row, which leaves it at 3. The 2025 invoice moved
    // only its own row, from 41 to 42.
    EXPECT_EQ(kovetkezo(2026), 3);
}

TEST_P(SzlaRoutines, RefusedFinishesLeaveEverythingAsItWas)
{
    // The two invoices finished below take serials 5 and 6. The next serial is therefore 7, and it
    // has to stay 7 through all the refusals.
    addSorszamozas(conn, 3, 2026, 5, str("ABC"));
    // Supplier 4 exists without a numbering row and supplier 99 does not exist at all, which keeps
    // the two error codes apart.
    addSzallito(conn, 4);
    const int elso = addMunkaSzamla(conn, 3, QDate(2026, 3, 10), QDate(2026, 3, 10), {{"10", "1", "0", "27"}});
    ASSERT_EQ(Szla::SzlaFinish(conn, elso).code, 0);
    // A later invoice cancelled by a storno does not count.
    const int stornozott = addMunkaSzamla(conn, 3, QDate(2026, 3, 20), QDate(2026, 3, 20), {{"10", "1", "0", "27"}});
    ASSERT_EQ(Szla::SzlaFinish(conn, stornozott).code, 0);
    // The flag is set directly, without making a storno. It takes 20 March out of the comparison,
    // so 10 March is the latest date that counts.
    runTestSql(conn, str("UPDATE SzlaKimentSzamlaFej SET StornoKeszult = 1 WHERE SzamlaID = ?"), {stornozott});

    struct Case {
        const char *what;
        int szallito;
        QDate kelte, teljesites;
        int code;
    };
    // Each case breaks one rule. 9 March lies a day before the latest counting date, while the
    // dates of the other cases are late enough to be refused only for the missing row or supplier.
    const Case cases[] = {
        {"a date before the latest of the year", 3, QDate(2026, 3, 9), QDate(2026, 3, 9), Szla::HibaKelte},
        {"the performance year without numbering row", 3, QDate(2027, 1, 2), QDate(2027, 1, 2), Szla::HibaSorszam},
        {"a supplier without numbering row", 4, QDate(2026, 3, 12), QDate(2026, 3, 12), Szla::HibaSorszam},
        {"a missing supplier", 99, QDate(2026, 3, 12), QDate(2026, 3, 12), Szla::HibaSzallito},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const int id = addMunkaSzamla(conn, c.szallito, c.kelte, c.teljesites, {{"10", "1", "0", "27"}});
        const RoutineResult r = Szla::SzlaFinish(conn, id);
        EXPECT_EQ(r.code, c.code);
        EXPECT_EQ(r.rows.value(0, QStringLiteral("NERROR")).toInt(), c.code);
        EXPECT_EQ(kovetkezo(2026), 7);
        EXPECT_EQ(count(str("SELECT COUNT(*) FROM SzlaKimentSzamlaFej WHERE SzamlaID = ?"), {id}), 0);
        EXPECT_EQ(count(str("SELECT COUNT(*) FROM SzlaSzamlaTetel WHERE SzamlaID = ?"), {id}), 1);
        // A refused invoice stays in the working table, so each case removes its header before the
        // next one starts.
        runTestSql(conn, str("DELETE FROM SzlaSzamlaFej WHERE SzamlaID = ?"), {id});
    }
    EXPECT_EQ(Szla::SzlaFinish(conn, 9999).code, Szla::HibaFej);

    // The same date as the latest passes.
    const int ugyanaz = addMunkaSzamla(conn, 3, QDate(2026, 3, 10), QDate(2026, 3, 10), {{"10", "1", "0", "27"}});
    EXPECT_EQ(Szla::SzlaFinish(conn, ugyanaz).code, 0);
    // Serial 7 goes to the next invoice that succeeds, so none of the refused ones used up a
    // number.
    EXPECT_EQ(kiment("SzamlaSorszam", ugyanaz).toInt(), 7);
}

TEST_P(SzlaRoutines, StornoNegatesTheOriginalAndMarksItOnlyWhenIssued)
{
    addSorszamozas(conn, 3, 2026, 1, str("ABC"));
    const int eredeti = kiadott();
    ASSERT_EQ(sum("Brutto", eredeti), money("12700"));

    // The two flags choose the kind, storno here and credit in the next test. With true as the
    // last argument the copy keeps the original's performance date of 2 March, and only the
    // invoice date becomes 1 April.
    const RoutineResult r = Szla::SzlaCreateStornoSzamla(conn, eredeti, true, false, QDate(2026, 4, 1), true);
    ASSERT_EQ(r.code, 0) << r.message.toStdString();
    const int storno = r.rows.value(0, QStringLiteral("UJSZAMLAID")).toInt();
    EXPECT_EQ(one(str("SELECT EredetiSzamla FROM SzlaSzamlaFej WHERE SzamlaID = ?"), {storno}).toInt(), eredeti);
    EXPECT_EQ(d().dateFromSql(one(str("SELECT TeljesitesIdeje FROM SzlaSzamlaFej WHERE SzamlaID = ?"), {storno})),
              QDate(2026, 3, 2));
    EXPECT_EQ(d().dateFromSql(one(str("SELECT SzamlaKelte FROM SzlaSzamlaFej WHERE SzamlaID = ?"), {storno})),
              QDate(2026, 4, 1));
    // A pending working copy already refuses a second one.
    EXPECT_EQ(Szla::SzlaCreateStornoSzamla(conn, eredeti, false, true, QDate(2026, 4, 1), true).code,
              Szla::HibaMarKeszult);
    // Marking before the storno is issued changes nothing.
    EXPECT_EQ(Szla::SzlaOnStorno(conn, 1, eredeti).code, 0);
    // The marking call returns 0 even when it marks nothing, so the flag of the original is what
    // tells whether it took effect.
    EXPECT_EQ(kiment("StornoKeszult", eredeti).toInt(), 0);

    // The finish marks the original by itself: StornoKeszult is checked as 1 below before the
    // marking routine is called again. That later call changes nothing.
    ASSERT_EQ(Szla::SzlaFinish(conn, storno).code, 0);
    EXPECT_EQ(sum("Brutto", storno), money("-12700"));
    EXPECT_EQ(kiment("StornoSzamla", storno).toInt(), 1);
    EXPECT_EQ(kiment("EredetiSzamla", storno).toInt(), eredeti);
    EXPECT_EQ(kiment("StornoKeszult", eredeti).toInt(), 1);
    EXPECT_EQ(Szla::SzlaOnStorno(conn, 1, eredeti).code, 0);
    EXPECT_EQ(kiment("StornoKeszult", eredeti).toInt(), 1);
    // The refusal now comes from the issued storno, while the earlier one came from the working
    // copy.
    EXPECT_EQ(Szla::SzlaCreateStornoSzamla(conn, eredeti, true, false, QDate(2026, 4, 1), true).code,
              Szla::HibaMarKeszult);
    EXPECT_EQ(Szla::SzlaCreateStornoSzamla(conn, 9999, true, false, QDate(2026, 4, 1), true).code, Szla::HibaFej);
    // The original already has a storno, yet the answer is the code for the flags, so the two
    // flags are checked before the state of the original.
    EXPECT_EQ(Szla::SzlaCreateStornoSzamla(conn, eredeti, true, true, QDate(2026, 4, 1), true).code, Szla::HibaJelzo);
}

TEST_P(SzlaRoutines, CreditTakesTheNewDatesAndMarksTheOriginalCredited)
{
    addSorszamozas(conn, 3, 2026, 1, str("ABC"));
    const int eredeti = kiadott();
    const RoutineResult r = Szla::SzlaCreateStornoSzamla(conn, eredeti, false, true, QDate(2026, 5, 4), false);
    ASSERT_EQ(r.code, 0) << r.message.toStdString();
    const int jovairo = r.rows.value(0, QStringLiteral("UJSZAMLAID")).toInt();
    // With false as the last argument all three dates of the credit are the new one, the
    // performance date included.
    for (const char *column : {"SzamlaKelte", "TeljesitesIdeje", "FizetesiHatarido"})
        EXPECT_EQ(d().dateFromSql(one(str("SELECT %1 FROM SzlaSzamlaFej WHERE SzamlaID = ?").arg(QLatin1String(column)),
                                      {jovairo})),
                  QDate(2026, 5, 4))
            << column;
    ASSERT_EQ(Szla::SzlaFinish(conn, jovairo).code, 0);
    EXPECT_EQ(kiment("JovairoSzamla", jovairo).toInt(), 1);
    // A credit points to its original through JovairoEredetiSzamla, and EredetiSzamla stays null.
    // A storno uses EredetiSzamla, so the two kinds of link must not be mixed.
    EXPECT_EQ(kiment("JovairoEredetiSzamla", jovairo).toInt(), eredeti);
    EXPECT_EQ(kiment("StornoSzamla", jovairo).toInt(), 0);
    EXPECT_TRUE(kiment("EredetiSzamla", jovairo).isNull());
    EXPECT_EQ(kiment("JovairoKeszult", eredeti).toInt(), 1);
    EXPECT_EQ(kiment("StornoKeszult", eredeti).toInt(), 0);
    EXPECT_EQ(sum("Netto", jovairo), money("-10000"));

    // Older rows: an issued credit whose original was never marked gets marked, once.
    runTestSql(conn, str("UPDATE SzlaKimentSzamlaFej SET JovairoKeszult = 0 WHERE SzamlaID = ?"), {eredeti});
    EXPECT_EQ(Szla::SzlaOnStorno(conn, 1, eredeti).code, 0);
    EXPECT_EQ(kiment("JovairoKeszult", eredeti).toInt(), 1);
    // The marking follows the kind of the issued invoice: a credit sets JovairoKeszult and leaves
    // StornoKeszult alone.
    EXPECT_EQ(kiment("StornoKeszult", eredeti).toInt(), 0);
}

TEST_P(SzlaRoutines, TwoWorkstationsStornoingOneInvoiceGetOneStorno)
{
    addSorszamozas(conn, 3, 2026, 1, str("ABC"));
    const int eredeti = kiadott();
    const QString cs = db->connectionString();
    constexpr int users = 2;
    // Each thread opens its connection first and then waits here for the other, so the two calls
    // start as close together as possible.
    std::latch start(users);
    // -1 means that the thread never made its call, for example because its connection did not
    // open. After the sort it comes first and fails the check for 0.
    int codes[users] = {-1, -1};
    std::vector<std::thread> threads;
    for (int i = 0; i < users; ++i)
        threads.emplace_back([&, i] {
            // A Qt database connection may be used only in the thread that created it, so each
            // thread opens its own under its own name.
            const QString name = QStringLiteral("szlarutin_user%1").arg(i);
            {
                QString error;
                const bool open = ConnectionString::parse(cs).open(name, &error);
                // The thread arrives even if its connection failed, otherwise the other one would
                // wait for ever.
                start.arrive_and_wait();
                if (open) {
                    QSqlDatabase own = QSqlDatabase::database(name, false);
                    codes[i] = Szla::SzlaCreateStornoSzamla(own, eredeti, true, false, QDate(2026, 4, 1), true).code;
                    own.close();
                }
            }
            QSqlDatabase::removeDatabase(name);
        });
    for (std::thread &t : threads)
        t.join();
    // Either thread may win, so the codes are sorted: the success comes first and the refusal
    // second.
    std::sort(std::begin(codes), std::end(codes));
    EXPECT_EQ(codes[0], 0);
    EXPECT_EQ(codes[1], Szla::HibaMarKeszult);
    EXPECT_EQ(count(str("SELECT COUNT(*) FROM SzlaSzamlaFej WHERE EredetiSzamla = ?"), {eredeti}), 1);
}

TEST_P(SzlaRoutines, BuyerAddressIsTheCurrentNameAndPrimaryAddressOrSite)
{
    runTestSql(conn, str("INSERT INTO CimTelepules (TelepulesID, IrSzam, TelepulesNev) VALUES (901, '3300', 'Eger')"));
    runTestSql(conn,
               str("INSERT INTO CimUtca (UtcaID, TelepulesID, KozteruletNev, UtcaNev) "
                   "VALUES (902, 901, 'Fő', 'Fő utca')"));
    runTestSql(conn, str("INSERT INTO JogiSzemely (JogiSzemelyID, Nev) VALUES (903, 'Egri Kft.')"));
    // The site that is not primary goes in first and has no street, so taking simply the first row
    // would give house number 9 and an empty street.
    runTestSql(conn,
               str("INSERT INTO JSzTelephely (JogiSzemelyID, TelephelyNev, TelepulesID, UtcaID, Hazszam, "
                   "Elsodleges) VALUES (903, 'Telep', 901, NULL, '9', 0)"));
    runTestSql(conn,
               str("INSERT INTO JSzTelephely (JogiSzemelyID, TelephelyNev, TelepulesID, UtcaID, Hazszam, "
                   "Elsodleges) VALUES (903, 'Központ', 901, 902, '12/A', 1)"));
    runTestSql(conn, str("INSERT INTO SzlaVevoGyujtoMaster (GyujtoMasterID, GyujtoMasterNev) VALUES (904, 'Bérlők')"));
    const QVariant none;
    // The buyer is given by one of three ids and the other two are null. Here 903 in the third
    // place is the legal person, and 904 is the collection the buyer is added to.
    const RoutineResult r = Szla::SzlaGetVevoCim(conn, none, none, 903, 904, true);
    ASSERT_EQ(r.code, 0) << r.message.toStdString();
    QStringList cim;
    for (const char *c : {"Nev", "Irsz", "Telepules", "Utca", "Hazszam"})
        cim << r.rows.value(0, QString::fromLatin1(c)).toString();
    EXPECT_EQ(cim, QStringList({str("Egri Kft."), str("3300"), str("Eger"), str("Fő utca"), str("12/A")}));
    // The call with true as its last argument has also added the buyer to the collection under the
    // current name.
    EXPECT_EQ(
        one(str("SELECT VevoNev FROM SzlaVevoGyujto WHERE GyujtoMasterID = 904 AND JogiszemelyID = 903")).toString(),
        str("Egri Kft."));
    // Without doInsert nothing is added; an unknown buyer gives empty texts.
    EXPECT_EQ(Szla::SzlaGetVevoCim(conn, 77, none, none, 904, false).rows.value(0, QStringLiteral("Nev")).toString(),
              QString());
    // Still the one row of the first call: the call with false added nothing.
    EXPECT_EQ(count(str("SELECT COUNT(*) FROM SzlaVevoGyujto")), 1);
}

KALVORA_DB_TEST_SUITE(SzlaRoutines);
