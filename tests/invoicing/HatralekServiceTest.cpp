// The arrears statements on both engines over the fixture of HatralekFixture.h: which invoices
// each report reads at a cut-off day, the month buckets against today, the bucket totals, the
// cancellation lists with the original's number, the view of unsettled invoices and the rule of
// one late-payment rate per start day.

#include "invoicing/model/arrears/HatralekService.h"
#include "tests/invoicing/HatralekFixture.h"
#include "tests/support/TestSchemaDb.h"

#include <gtest/gtest.h>

using namespace HatralekService;
using namespace hatraleksteszt;

class HatralekServiceTest : public SchemaDbTest {
protected:
    HatralekServiceTest()
        : SchemaDbTest(str("hatralek"))
    {
    }
    void SetUp() override
    {
        SchemaDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        hatralekFixture(conn);
    }
    const Dialect &d() const { return Dialect::of(conn); }

    // The statement's rows as the reports read them: through a dataset with its values bound.
    QList<QVariantMap> rows(const Lekerdezes &l, const QStringList &columns)
    {
        Dataset ds;
        ds.setConnectionName(conn.connectionName());
        ds.setSql(l.sql);
        for (const Param &p : l.params)
            ds.setParam(p.name, p.value);
        ds.addField(str("Hatralek"), FieldKind::Currency);
        ds.open();
        QList<QVariantMap> out;
        for (ds.first(); !ds.eof(); ds.next()) {
            QVariantMap row;
            for (const QString &c : columns)
                row.insert(c, ds.fieldByName(c)->value());
            out << row;
        }
        return out;
    }
    QList<int> ids(const Lekerdezes &l)
    {
        QList<int> out;
        for (const QVariantMap &r : rows(l, {str("SzamlaID")}))
            out << r.value(str("SzamlaID")).toInt();
        return out;
    }
};

// Due by the cut-off day in the list, before it in the customer's arrears and the month groups;
// settled after it still counts; cancelled, cancellation and zero-net invoices never do.
TEST_P(HatralekServiceTest, EachReportReadsTheInvoicesUnsettledAtItsCutOffDay)
{
    const QDate cutOff(2026, 4, 15);
    EXPECT_EQ(ids(RendezetlenLista(d(), cutOff)), (QList<int>{1, 2, 4}));
    EXPECT_EQ(ids(UgyfelHatralek(d(), QVariant(), Jogi, cutOff)), (QList<int>{1, 4}));
    EXPECT_EQ(ids(UgyfelHatralek(d(), 41, QVariant(), QDate(2026, 5, 11))), QList<int>{9});
    EXPECT_TRUE(ids(UgyfelHatralek(d(), 41, QVariant(), QDate(2026, 5, 10))).isEmpty());
    // An invoice settled on the cut-off day is no longer in arrears.
    EXPECT_EQ(ids(RendezetlenLista(d(), QDate(2026, 4, 20))), (QList<int>{1, 4}));

    const QList<QVariantMap> lista =
        rows(RendezetlenLista(d(), cutOff), {str("Szamlaszam"), str("Hatralek"), str("VevoNev"), str("VevoCim"),
                                             str("SzallitoCim"), str("UTelefon"), str("JszTelefon"),
                                             str("KerekitesMerteke"), str("PenzNemRovidNev"), str("SzallitoSzamlaszam")});
    ASSERT_EQ(lista.size(), 3);
    const QVariantMap &elso = lista.first();
    EXPECT_EQ(elso.value(str("Szamlaszam")).toString(), str("E-2026-1"));
    EXPECT_EQ(elso.value(str("Hatralek")).value<Currency>(), penz(1003));
    EXPECT_EQ(elso.value(str("VevoNev")).toString(), str("Erdei Kft."));
    EXPECT_EQ(elso.value(str("VevoCim")).toString(), str("8000 Erdőfalva, Kert utca 5."));
    EXPECT_EQ(elso.value(str("SzallitoCim")).toString(), str("8000 Erdőfalva, Fő utca 1."));
    EXPECT_TRUE(elso.value(str("UTelefon")).isNull());
    EXPECT_EQ(elso.value(str("JszTelefon")).toString(), str("06-1-234-5678"));
    EXPECT_EQ(elso.value(str("KerekitesMerteke")).value<Currency>(), penz(5));
    EXPECT_EQ(elso.value(str("PenzNemRovidNev")).toString(), str("HUF"));
}

TEST_P(HatralekServiceTest, MonthBucketsCountWholeThirtyDayStepsToTodayTowardsZero)
{
    const QList<QVariantMap> sorok =
        rows(HonapCsop(d(), QDate(2026, 4, 15), QDate(2026, 5, 10)), {str("SzamlaID"), str("Hocsop")});
    QList<std::pair<int, int>> got;
    for (const QVariantMap &r : sorok)
        got << std::pair{r.value(str("SzamlaID")).toInt(), r.value(str("Hocsop")).toInt()};
    // Ordered by bucket: 40 days is bucket 1, 89 days bucket 2.
    EXPECT_EQ(got, (QList<std::pair<int, int>>{{1, 1}, {4, 2}}));
    EXPECT_EQ(HonapCsopFelirat(0), str("1 - 30 nap"));
    EXPECT_EQ(HonapCsopFelirat(1), str("31 - 60 nap"));
    EXPECT_EQ(HonapCsopFelirat(2), str("61 - 90 nap"));

    // A cut-off after today: an invoice not yet due today falls in bucket 0.
    QList<int> buckets;
    for (const QVariantMap &r : rows(HonapCsop(d(), QDate(2026, 5, 1), QDate(2026, 4, 20)), {str("Hocsop")}))
        buckets << r.value(str("Hocsop")).toInt();
    EXPECT_EQ(buckets, (QList<int>{0, 0, 2}));
}

TEST_P(HatralekServiceTest, TheBucketTotalsPutAnInvoiceDueTodayInTheFirstBucketOnly)
{
    const Lekerdezes l = Bontas(d(), QDate(2026, 5, 10));
    Dataset ds;
    ds.setConnectionName(conn.connectionName());
    ds.setSql(l.sql);
    for (const Param &p : l.params)
        ds.setParam(p.name, p.value);
    ds.addField(str("osszeg"), FieldKind::Currency);
    ds.open();
    QList<std::pair<QString, Currency>> got;
    for (ds.first(); !ds.eof(); ds.next())
        got << std::pair{ds.fieldByName(str("nap"))->asString(), ds.fieldByName(str("osszeg"))->asCurrency()};
    // The zero-net invoice's positive item counts, as only items above zero are summed.
    const QList<std::pair<QString, Currency>> expected{{str("Összesen"), penz(1003 * 3 + 508)},
                                                       {str("0-30 nap"), penz(2006)},
                                                       {str("31-60 nap"), penz(1003)},
                                                       {str("61-90 nap"), penz(1003 + 508)},
                                                       {str("90<nap"), penz(0)}};
    EXPECT_EQ(got, expected);
}

TEST_P(HatralekServiceTest, CancellationListsByModeWithTheOriginalsNumberByAJoin)
{
    struct Case {
        int mod;
        QList<int> ids;
        const char *fajta;
    };
    const Case cases[] = {{1, {8}, "Stornó"}, {2, {7}, "Stornózott"}, {3, {7, 8}, "Stornó és stornózott"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mod);
        EXPECT_EQ(StornoFajta(c.mod), str(c.fajta));
        const QList<QVariantMap> sorok = rows(StornoLista(d(), c.mod, QDate(2026, 3, 1), QDate(2026, 3, 31)),
                                              {str("SzamlaID"), str("EredetiSzamlaszam"), str("Hatralek")});
        QList<int> got;
        for (const QVariantMap &r : sorok) {
            got << r.value(str("SzamlaID")).toInt();
            const bool storno = got.last() == 8;
            EXPECT_EQ(r.value(str("EredetiSzamlaszam")).toString(), storno ? str("E-2026-7") : QString());
            EXPECT_EQ(r.value(str("Hatralek")).value<Currency>(), penz(storno ? -1003 : 1003));
        }
        EXPECT_EQ(got, c.ids);
    }
    EXPECT_TRUE(ids(StornoLista(d(), 3, QDate(2026, 3, 6), QDate(2026, 3, 6))) == QList<int>{8});
    EXPECT_TRUE(ids(StornoLista(d(), 3, QDate(2026, 4, 1), QDate(2026, 4, 30))).isEmpty());
}

// The view: unsettled invoices only, each less its partial payments, the customer's total over
// them, the phone of the client or of the legal person's primary site.
TEST_P(HatralekServiceTest, TheViewHoldsTheUnsettledInvoicesLessTheirPartialPayments)
{
    runTestSql(conn, str("INSERT INTO SzlaReszfizetes (SzamlaID, Osszeg, Datum) VALUES (1, ?, ?)"),
               {d().currencyToSql(penz(300)), d().dateTimeToSql(QDateTime(QDate(2026, 4, 1), QTime(9, 0)))});
    // A buyer without a key is a customer by the printed name and address.
    runTestSql(conn, str("UPDATE SzlaKimentSzamlaFej SET JogiszemelyID = NULL WHERE SzamlaID = 5"));
    QSqlQuery q = runTestSql(conn, str("SELECT SzamlaID, Hatralek, OsszesHatralek, Telefon, VevoCim FROM "
                                       "SzlaHatralekosView ORDER BY SzamlaID"));
    struct Row {
        int id;
        qint64 hatralek, osszes;
        const char *telefon;
    };
    const Row expected[] = {{1, 703, 1706, "06-1-234-5678"},
                            {4, 1003, 1706, "06-1-234-5678"},
                            {5, 1003, 1003, nullptr},
                            {9, 1003, 1003, "06-30-111-2222"}};
    int i = 0;
    while (q.next()) {
        ASSERT_LT(i, int(std::size(expected)));
        const Row &e = expected[i++];
        SCOPED_TRACE(e.id);
        EXPECT_EQ(q.value(0).toInt(), e.id);
        EXPECT_EQ(d().currencyFromSql(q.value(1)), penz(e.hatralek));
        EXPECT_EQ(d().currencyFromSql(q.value(2)), penz(e.osszes));
        EXPECT_EQ(q.value(3).toString(), e.telefon ? str(e.telefon) : QString());
        EXPECT_EQ(q.value(4).toString(), str("8000 Erdőfalva, Kert utca 5."));
    }
    EXPECT_EQ(i, int(std::size(expected)));
}

TEST_P(HatralekServiceTest, OneLatePaymentRatePerStartDayOverAllKinds)
{
    runTestSql(conn, str("INSERT INTO SzlaPotlekMerteke (Kezdete, Mertek, Tipus) VALUES (?, ?, 2)"),
               {d().dateTimeToSql(QDateTime(QDate(2026, 7, 1), QTime(0, 0))), d().currencyToSql(penz(13))});
    const QVariant masik = one(str("SELECT MAX(PotlekMertekeID) FROM SzlaPotlekMerteke"));
    EXPECT_TRUE(KezdoNapFoglalt(conn, QDate(2026, 7, 1), QVariant()));
    EXPECT_TRUE(KezdoNapFoglalt(conn, QDate(2026, 7, 1), 9999));
    EXPECT_FALSE(KezdoNapFoglalt(conn, QDate(2026, 7, 1), masik)) << "the row itself";
    EXPECT_FALSE(KezdoNapFoglalt(conn, QDate(2026, 7, 2), QVariant()));
    EXPECT_FALSE(KezdoNapFoglalt(conn, QDate(2026, 6, 30), QVariant()));
}

KALVORA_DB_TEST_SUITE(HatralekServiceTest);
