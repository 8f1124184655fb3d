// What the register does to issued invoices, without its window, on both engines: the group
// modification with its filters over unprinted invoices only and undone whole by a failure, the
// invoices marked unprinted, the buyers into a collection, an item's removal, and the late-payment
// charge on the invoice's payable with the multiplier, the settlement date and a missing rate.

#include "invoicing/model/invoices/SzlaTetelID.h"
#include "invoicing/model/receivables/KintlevosegService.h"
#include "invoicing/model/register/SzamlakMuveletek.h"
#include "platform/data/SqlRun.h"
#include "tests/invoicing/engine/SzlaEngineTestSupport.h"

#include <stdexcept>

using namespace SzamlakMuveletek;
using namespace szlatest;

// Runs the register's operations on a schema database and judges them by the rows they leave
// behind. szamla writes an invoice header with plain SQL and tetel adds items to it, so the header
// has to come first. A test then calls an operation, often with a list of invoice ids, and reads
// the tables back through megj, nevek or a count. The payable also depends on the rounding mode
// that SetUp stores. Where an operation accepts a hook, a test uses it to fail half way and see
// the whole change undone.
class SzamlakMuveletek_ : public SchemaDbTest {
protected:
    SzamlakMuveletek_()
        : SchemaDbTest(QStringLiteral("szamlamuv"))
    {
    }
    void SetUp() override
    {
        SchemaDbTest::SetUp();
        // A skip or fatal failure in the base only returns from the base, so it is checked here
        // before the first statement uses conn.
        if (IsSkipped() || HasFatalFailure())
            return;
        addSzallito(conn, 3);
        runTestSql(conn, str("DELETE FROM DBParams WHERE ParamName = 'SzlaKerekites'"));
        runTestSql(conn, str("INSERT INTO DBParams (ParamName, ParamFloat) VALUES ('SzlaKerekites', 3)"));
    }
    const Dialect &d() const { return Dialect::of(conn); }
    // The number and serial both follow the id, so id 1 gives E-0001/2026 with serial 1, and
    // distinct ids keep supplier, year and serial unique. At most one of ugyfel and jogi may be
    // set, since the table refuses a buyer of two kinds.
    void szamla(int id, int nyomtatva, const QString &megjegyzes, const QVariant &ugyfel = QVariant(),
                const QVariant &jogi = QVariant())
    {
        runTestSql(conn,
                   str("INSERT INTO SzlaKimentSzamlaFej (SzamlaID, Szamlaszam, SzamlaSorszam, SzamlaEv, SzallitoID, "
                       "VevoNev, UgyfelID, JogiszemelyID, SzamlaKelte, TeljesitesIdeje, FizetesiHatarido, Nyomtatva, "
                       "Megjegyzes, KerekitesMerteke) VALUES (?, ?, ?, 2026, 3, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {id, str("E-%1/2026").arg(id, 4, 10, QLatin1Char('0')), id, str("Vevő %1").arg(id), ugyfel, jogi,
                    d().dateToSql(QDate(2026, 1, 15)), d().dateToSql(QDate(2026, 1, 15)),
                    d().dateToSql(QDate(2026, 1, 31)), nyomtatva, megjegyzes, d().currencyToSql(money("5"))});
    }
    // The id comes from the shared counter because the item table generates none. Net and gross
    // get the same amount, so such an item carries no VAT.
    qint64 tetel(int szamla, const QString &nev, const char *brutto = "100")
    {
        const qint64 id = SzlaTetelID::next(conn);
        runTestSql(conn,
                   str("INSERT INTO SzlaKimentSzamlaTetel (TetelID, SzamlaID, AruCikkNev, Netto, Brutto) "
                       "VALUES (?, ?, ?, ?, ?)"),
                   {id, szamla, nev, d().currencyToSql(money(brutto)), d().currencyToSql(money(brutto))});
        return id;
    }
    QString megj(int id) { return one(str("SELECT Megjegyzes FROM SzlaKimentSzamlaFej WHERE SzamlaID = ?"), {id}).toString(); }
    QStringList nevek(int id)
    {
        QStringList out;
        QSqlQuery q = runStatement(conn, str("SELECT AruCikkNev FROM SzlaKimentSzamlaTetel WHERE SzamlaID = ? ORDER BY TetelID"),
                                   {id});
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
    void mertek(const QDate &kezdete, const char *m)
    {
        runTestSql(conn, str("INSERT INTO SzlaPotlekMerteke (Kezdete, Mertek, Tipus) VALUES (?, ?, 1)"),
                   {d().dateTimeToSql(QDateTime(kezdete, QTime(0, 0))), d().currencyToSql(money(m))});
    }
    // Five unprinted and two printed invoices, each remark and item of its own.
    QList<int> hetSzamla()
    {
        // Remark 3 has díj just at its end and remark 4 begins with it in lower case, so the
        // filter Díj% tells an anchored match from a search anywhere and from an exact-case one.
        // Remarks 6 and 7 would match but belong to printed invoices.
        const char *megjegyzesek[] = {"Díj 2025", "Díj 2025 május", "Bérleti díj", "díjhátralék", "Egyéb",
                                      "Díj 2025", "Díj 2025"};
        QList<int> idk;
        for (int i = 0; i < 7; ++i) {
            const int id = i + 1;
            szamla(id, i < 5 ? 0 : 1, QString::fromUtf8(megjegyzesek[i]));
            tetel(id, str("Ebéd január"));
            tetel(id, str("Tízórai ebéd"));
            idk << id;
        }
        return idk;
    }
};

TEST_P(SzamlakMuveletek_, TheGroupModificationChangesOnlyUnprintedInvoicesWhereTheFiltersMatch)
{
    // The four texts passed to Modositas are the new remark, the filter on the old remark, the new
    // item name and the filter on the old item name.
    const QList<int> idk = hetSzamla();
    // The remark where it begins with "Díj", either case; the printed ones stay.
    EXPECT_EQ(Modositas(conn, idk, {str("Díj 2026"), str("Díj%"), QString(), QString()}), 5);
    // The count of 5 is the number of unprinted invoices, not of changed remarks: just 1, 2 and 4
    // change.
    EXPECT_EQ(megj(1), str("Díj 2026"));
    EXPECT_EQ(megj(2), str("Díj 2026"));
    EXPECT_EQ(megj(3), str("Bérleti díj"));
    EXPECT_EQ(megj(4), str("Díj 2026")) << "the filter takes letters of either case alike";
    EXPECT_EQ(megj(5), str("Egyéb"));
    EXPECT_EQ(megj(6), str("Díj 2025"));
    EXPECT_EQ(megj(7), str("Díj 2025"));
    // An empty new remark changes nothing, nor does a filter that contains a quote.
    Modositas(conn, idk, {QString(), str("%"), QString(), QString()});
    // If the filter were pasted into the SQL it would match every remark; as plain text it matches
    // none, so remarks 3 and 5 stand.
    Modositas(conn, idk, {str("x' OR '1'='1"), str("' OR 1=1 --"), QString(), QString()});
    EXPECT_EQ(megj(3), str("Bérleti díj"));
    EXPECT_EQ(megj(5), str("Egyéb"));
    // Item names beginning with "Ebéd" only; without a filter every item of the invoice.
    Modositas(conn, idk, {QString(), QString(), str("Ebéd 2026"), str("Ebéd%")});
    EXPECT_EQ(nevek(1), (QStringList{str("Ebéd 2026"), str("Tízórai ebéd")}));
    EXPECT_EQ(nevek(6), (QStringList{str("Ebéd január"), str("Tízórai ebéd")}));
    Modositas(conn, {2}, {str("O'Brien 'díja'"), QString(), str("Étkezés"), QString()});
    EXPECT_EQ(megj(2), str("O'Brien 'díja'"));
    EXPECT_EQ(nevek(2), (QStringList{str("Étkezés"), str("Étkezés")}));
}

TEST_P(SzamlakMuveletek_, AGroupChangeThatFailsChangesNone)
{
    const QList<int> idk = hetSzamla();
    int lepes = 0;
    // The hook throws on its fourth call, after three have passed, so a change committed invoice
    // by invoice would leave traces.
    const auto hiba = [&lepes] {
        if (++lepes == 4)
            throw DatasetError(str("injected"));
    };
    EXPECT_THROW(Modositas(conn, idk, {str("Díj 2026"), QString(), str("Uj"), QString()}, hiba), DatasetError);
    for (int id : idk)
        EXPECT_NE(megj(id), str("Díj 2026")) << id;
    EXPECT_EQ(nevek(1), (QStringList{str("Ebéd január"), str("Tízórai ebéd")}));

    // The counter stands at 4 after the first throw; without the reset it would go on to 5 and the
    // hook would not throw again.
    lepes = 0;
    EXPECT_THROW(MindNyomtatatlan(conn, idk, hiba), DatasetError);
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM SzlaKimentSzamlaFej WHERE Nyomtatva > 0")).toInt(), 2);
    EXPECT_EQ(MindNyomtatatlan(conn, idk), 2);
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM SzlaKimentSzamlaFej WHERE Nyomtatva > 0")).toInt(), 0);
}

TEST_P(SzamlakMuveletek_, BuyersGoIntoTheCollectionOncePerInvoiceAndAnItemIsRemovedByItsId)
{
    // Invoices 1 and 2 share client 11, so a copy made per buyer would give one row where two are
    // expected. The ids 11 and 22 need no person behind them, because the header table has no
    // reference to clients or legal persons.
    szamla(1, 1, QString(), 11);
    szamla(2, 1, QString(), 11);
    szamla(3, 0, QString(), QVariant(), 22);
    runTestSql(conn, str("INSERT INTO SzlaVevoGyujtoMaster (GyujtoMasterNev) VALUES ('Bérlők')"));
    const int gyujto = one(str("SELECT MAX(GyujtoMasterID) FROM SzlaVevoGyujtoMaster")).toInt();
    Gyujtobe(conn, {1, 2, 3}, gyujto);
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM SzlaVevoGyujto WHERE GyujtoMasterID = ? AND UgyfelID = 11"), {gyujto}).toInt(), 2);
    EXPECT_EQ(one(str("SELECT VevoNev FROM SzlaVevoGyujto WHERE JogiszemelyID = 22")).toString(), str("Vevő 3"));

    const qint64 t = tetel(3, str("Bérlet"));
    EXPECT_EQ(TetelTorles(conn, t), 1);
    // The second removal finds nothing and returns 0: a missing item is no error.
    EXPECT_EQ(TetelTorles(conn, t), 0);

    // Unsettling clears both columns.
    KintlevosegService::Rendezes(conn, 3, QDate(2026, 2, 1));
    KintlevosegService::Rendezetlen(conn, 3);
    EXPECT_EQ(one(str("SELECT Fizetve FROM SzlaKimentSzamlaFej WHERE SzamlaID = 3")).toInt(), 0);
    EXPECT_TRUE(one(str("SELECT DatumFizetve FROM SzlaKimentSzamlaFej WHERE SzamlaID = 3")).isNull());
}

TEST_P(SzamlakMuveletek_, TheChargeRunsOnThePayableToTheSettlementOrToday)
{
    szamla(1, 0, QString());
    // Two items whose gross totals 119 998, rounded to the step of 5: 120 000.
    tetel(1, str("Bérlet"), "100000");
    tetel(1, str("Rezsi"), "19998");
    EXPECT_EQ(Fizetendo(conn, 1), money("120000"));
    mertek(QDate(2025, 12, 1), "6.5");
    // Today is handed in, which keeps the days fixed: from the deadline 2026-01-31 to 2026-03-02
    // is 28 + 2 = 30.
    const QDate ma(2026, 3, 2);
    struct Eset {
        const char *nev;
        QVariant fizetve;
        const char *szorzo;
        const char *potlek;
    };
    const Eset esetek[] = {
        // 120 000 x 30 days x 6.5 % x 2 / 365 = 1 282.19
        {"unsettled, to today", QVariant(), "2", "1282"},
        // to 2026-02-10: 10 days, 427.40
        {"settled", QDate(2026, 2, 10), "2", "427"},
        // the sheet's multiplier: 2.5 x 30 days = 1 602.74
        {"the sheet's multiplier", QVariant(), "2.5", "1603"},
        // settled before the deadline
        {"paid in time", QDate(2026, 1, 20), "2", "0"},
    };
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.nev);
        // One invoice serves all the cases, so an unsettled case has to write NULL. Otherwise the
        // third case would keep 2026-02-10 from the second and be charged for 10 days, 534.25,
        // instead of 30.
        runTestSql(conn, str("UPDATE SzlaKimentSzamlaFej SET DatumFizetve = ? WHERE SzamlaID = 1"),
                   {e.fizetve.isNull() ? QVariant(QMetaType::fromType<QString>()) : d().dateToSql(e.fizetve.toDate())});
        const Potlek p = KesedelmiPotlek(conn, 1, ma, money(e.szorzo));
        ASSERT_TRUE(p.Ok) << p.Hiba.toStdString();
        EXPECT_EQ(p.Osszeg, money(e.potlek));
    }
    EXPECT_EQ(PotlekTetelNev(conn, 1), str("Késedelmi pótlék a E-0001/2026 számla alapján"));

    // No rate before 2026-02-15: the routine's message and no charge.
    runTestSql(conn, str("DELETE FROM SzlaPotlekMerteke"));
    mertek(QDate(2026, 2, 15), "6.5");
    // The last case left the invoice settled before its deadline, where no charge arises; it must
    // be unsettled again for a rate to be needed.
    runTestSql(conn, str("UPDATE SzlaKimentSzamlaFej SET DatumFizetve = NULL WHERE SzamlaID = 1"));
    const Potlek nincs = KesedelmiPotlek(conn, 1, ma, money("2"));
    EXPECT_FALSE(nincs.Ok);
    // The day named is the first day of delay, one after the deadline of 2026-01-31.
    EXPECT_EQ(nincs.Hiba, str("Nincs megadva késedelmi pótlék mérték erre a napra: 2026.02.01"));
}

KALVORA_DB_TEST_SUITE(SzamlakMuveletek_);
