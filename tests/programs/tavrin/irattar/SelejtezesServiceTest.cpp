// The disposal services on both engines: filling a book with the year's due live cases that no
// other book holds, refilling, adding the missing due cases, carrying out the marked items (and
// nothing on a failure), the book's extents, the key of a new state, the unit restriction of the
// checkers and units, and the main-number row of a party without a primary address.

#include "tests/programs/tavrin/irattar/SelejtezesTestSupport.h"

#include "platform/data/SqlRun.h"
#include "registry/model/archive/SelejtezesService.h"
#include "tests/support/TestOtherWriter.h"

using namespace selejtezestest;
namespace S = SelejtezesService;

using SelejtezesServiceTest = SelejtezesTest;

// Filling leaves out a case for being inactive, due in another year, in state 8 or held by another
// book. Each of cases 2 to 5 breaks exactly one of these conditions, so one that slips in points
// at the condition that failed.
TEST_P(SelejtezesServiceTest, FillingTakesTheYearsDueLiveCasesNoOtherBookHolds)
{
    const qint64 elo = eset(1, QDate(2026, 2, 1));
    eset(2, QDate(2026, 5, 1), false); // deleted
    eset(3, QDate(2025, 5, 1)); // another year
    eset(4, QDate(2026, 6, 1), true, 8); // disposed of already
    const qint64 masik = eset(5, QDate(2026, 7, 1));
    const qint64 regi = konyv(2026);
    // The other book's item is marked but not carried out. Being listed there is already enough to
    // keep the case out of the new book.
    exec(str("INSERT INTO IktSelejttetelek (IktselejtID, IktFoszamID, Kijelol, Selejtezve) VALUES (?, ?, 1, 0)"),
         {regi, masik});

    const qint64 k = konyv(2026);
    // The routine returns 0 on success and another value when it refuses, so the checks compare
    // with 0 and not with a count of items.
    EXPECT_EQ(S::Selejtezendo(conn(), k, 2026, S::Kitolt), 0);
    EXPECT_EQ(tetelek(k), QList<qint64>{elo});
    // The item keeps the case's number as text, and it has to equal what the view builds for the
    // same case.
    EXPECT_EQ(value(str("SELECT IktIktatoszam FROM IktSelejttetelek WHERE IktFoszamID = ?"), {elo}).toString(),
              value(str("SELECT ugyiratszam FROM IktFoszamselejtview WHERE IktFoszamID = ?"), {elo}).toString());
    // Filling a book that has items again is refused by the routine; refilling replaces them.
    EXPECT_NE(S::Selejtezendo(conn(), k, 2026, S::Kitolt), 0);
    // Clearing the mark first makes the refill visible. JeloltTetelszam can only give 1 below if
    // the row was written again with its mark set, not left as it was.
    exec(str("UPDATE IktSelejttetelek SET Kijelol = 0 WHERE IktselejtID = ?"), {k});
    EXPECT_EQ(S::Selejtezendo(conn(), k, 2026, S::Ujratolt), 0);
    EXPECT_EQ(tetelek(k), QList<qint64>{elo});
    EXPECT_EQ(S::JeloltTetelszam(conn(), k), 1);
}

// Unlike filling, this routine works on a book that already has items, and it returns the number
// of cases it added.
TEST_P(SelejtezesServiceTest, DueCasesAreAddedOnceWithBoundValues)
{
    const qint64 a = eset(1, QDate(2026, 2, 1));
    const qint64 k = konyv(2026);
    EXPECT_EQ(S::SelejtezendoTetelek(conn(), k, 2026), 1);
    // The second call finds a and b due but a is already in the book, so it adds 1. The third call
    // finds nothing new and returns 0. The case of 2027 stays out each time.
    const qint64 b = eset(2, QDate(2026, 9, 1));
    eset(3, QDate(2027, 1, 1));
    EXPECT_EQ(S::SelejtezendoTetelek(conn(), k, 2026), 1);
    EXPECT_EQ(S::SelejtezendoTetelek(conn(), k, 2026), 0);
    EXPECT_EQ(tetelek(k), (QList<qint64>{a, b}));
    // The count has no book condition because this test has a single book. Added items start
    // marked, not carried out and without an extent.
    EXPECT_EQ(value(str("SELECT COUNT(*) FROM IktSelejttetelek WHERE Kijelol = 1 AND Selejtezve = 0 AND "
                        "Iktteteleredetiterjedelem IS NULL"))
                  .toInt(),
              2);
    // A year given as text reaches the statement as a value, never as SQL: it matches nothing, or
    // the engine refuses the value.
    try {
        EXPECT_EQ(S::SelejtezendoTetelek(conn(), k, str("2026 OR 1=1")), 0);
    } catch (const DatasetError &) {
    }
    // Checked after either outcome: whether the text matched nothing or was refused, the book
    // still holds just a and b, and the 2027 case did not get in through the OR.
    EXPECT_EQ(tetelek(k).size(), 2);
}

// Carrying out changes two tables, the item's Selejtezve and the case's state. Both are checked
// after the failure and after the success, since a half-done run would leave them disagreeing.
TEST_P(SelejtezesServiceTest, CarryingOutTouchesTheMarkedItemsOnlyAndNothingOnAFailure)
{
    QList<qint64> esetek;
    for (int i = 1; i <= 5; ++i)
        esetek << eset(i, QDate(2026, 3, i));
    const qint64 k = konyv(2026);
    ASSERT_EQ(S::Selejtezendo(conn(), k, 2026, S::Kitolt), 0);
    // Positions 1 and 3 of the list are the second and fourth cases. They are unmarked, which
    // leaves three marked items in the book.
    exec(str("UPDATE IktSelejttetelek SET Kijelol = 0 WHERE IktFoszamID IN (?, ?)"), {esetek[1], esetek[3]});

    // A failure (the cases' state 8 is missing) leaves all five as they were.
    exec(str("DELETE FROM IKTFoszamallapot WHERE IktAllapotID = 8"));
    EXPECT_NE(S::Selejtezendo(conn(), k, 2026, S::Vegrehajt), 0);
    EXPECT_EQ(value(str("SELECT COUNT(*) FROM IktSelejttetelek WHERE Selejtezve = 1")).toInt(), 0);
    // All five cases still have state 2, the one eset gives them. Together with the zero above
    // this shows that no marked item was handled before the failure.
    EXPECT_EQ(value(str("SELECT COUNT(*) FROM IktFoszam WHERE IktAllapotID = 2")).toInt(), 5);

    // With state 8 back, the same call on the same book succeeds, so the failed attempt left
    // nothing behind that blocks a retry.
    exec(str("INSERT INTO IKTFoszamallapot (IktAllapotID, Megnevezes) VALUES (8, 'Selejtezett')"));
    EXPECT_EQ(S::Selejtezendo(conn(), k, 2026, S::Vegrehajt), 0);
    for (int i = 0; i < 5; ++i) {
        // i = 0, 2 and 4 are carried out and go to state 8. i = 1 and 3 keep Selejtezve 0 and
        // state 2.
        const bool jelolt = i != 1 && i != 3;
        SCOPED_TRACE(i);
        EXPECT_EQ(value(str("SELECT Selejtezve FROM IktSelejttetelek WHERE IktFoszamID = ?"), {esetek[i]}).toInt(),
                  jelolt ? 1 : 0);
        EXPECT_EQ(value(str("SELECT IktAllapotID FROM IktFoszam WHERE IktFoszamID = ?"), {esetek[i]}).toInt(),
                  jelolt ? 8 : 2);
    }
}

TEST_P(SelejtezesServiceTest, TheBooksExtentsAreTheMarkedItemsSums)
{
    for (int i = 1; i <= 3; ++i)
        eset(i, QDate(2026, 3, i));
    const qint64 k = konyv(2026);
    ASSERT_EQ(S::Selejtezendo(conn(), k, 2026, S::Kitolt), 0);
    // The book gets 7 and 6 beforehand, so an overwrite with null or zero would show up in the
    // check that follows.
    exec(str("UPDATE IktSelejtkonyv SET Ikteredetiterjedelem = 7, Iktselejtezettterjedelem = 6 WHERE IktselejtID = ?"),
         {k});
    // Marked items without extents leave the book's extents as they were.
    EXPECT_TRUE(S::KonyvTerjedelmek(conn(), k));
    EXPECT_EQ(value(str("SELECT Ikteredetiterjedelem FROM IktSelejtkonyv WHERE IktselejtID = ?"), {k}).toInt(), 7);
    exec(str("UPDATE IktSelejttetelek SET Iktteteleredetiterjedelem = 2, Ikttetelselejtezettterjedelem = 1"));
    // The item with the lowest case key is unmarked and given an extent of 50. The two marked
    // items sum to 2 + 2 = 4 and 1 + 1 = 2; counting the unmarked one would give 54 and 3.
    exec(str("UPDATE IktSelejttetelek SET Kijelol = 0, Iktteteleredetiterjedelem = 50 WHERE IktFoszamID = "
             "(SELECT MIN(IktFoszamID) FROM IktSelejttetelek)"));
    EXPECT_TRUE(S::KonyvTerjedelmek(conn(), k));
    EXPECT_EQ(value(str("SELECT Ikteredetiterjedelem FROM IktSelejtkonyv WHERE IktselejtID = ?"), {k}).toInt(), 4);
    EXPECT_EQ(value(str("SELECT Iktselejtezettterjedelem FROM IktSelejtkonyv WHERE IktselejtID = ?"), {k}).toInt(), 2);
    // Unmarking every item leaves the sums last written.
    exec(str("UPDATE IktSelejttetelek SET Kijelol = 0"));
    // False means that the book has no marked item. Marked items without extents gave true above,
    // so the result does not tell whether the extents were changed.
    EXPECT_FALSE(S::KonyvTerjedelmek(conn(), k));
    EXPECT_EQ(value(str("SELECT Ikteredetiterjedelem FROM IktSelejtkonyv WHERE IktselejtID = ?"), {k}).toInt(), 4);
}

TEST_P(SelejtezesServiceTest, ANewStateTakesTheLargestKeyPlusOne)
{
    // Both state tables go through the same steps, with the table and key names taken from the
    // service. Each starts empty, where the first key must be 1.
    for (const S::Allapotok t : {S::Allapotok::Selejtezes, S::Allapotok::Leveltar}) {
        exec(str("DELETE FROM %1").arg(S::AllapotTabla(t)));
        for (int varhato : {1, 2}) {
            // Taking the key and inserting its row belong in one transaction. The insert is also
            // what moves the second round on: without it the largest key would not change and 1
            // would come back again.
            runInTransaction(conn(), [&] {
                const qint64 kulcs = S::UjAllapotKulcs(conn(), t);
                EXPECT_EQ(kulcs, varhato);
                runStatement(
                    conn(),
                    str("INSERT INTO %1 (%2, Megnevezes) VALUES (?, 'x')").arg(S::AllapotTabla(t), S::AllapotKulcs(t)),
                    {kulcs});
            });
        }
    }
    // The rows inserted above have only a key and a name, so just the existence of the state is
    // checked: key 1 is there, 9 is not.
    const S::AllapotJogok j = S::Allapot(conn(), S::Allapotok::Selejtezes, 1);
    EXPECT_TRUE(j.van);
    EXPECT_FALSE(S::Allapot(conn(), S::Allapotok::Selejtezes, 9).van);
}

// A key another workstation took without the lock: the primary key refuses it and a new key is
// taken once.
TEST_P(SelejtezesServiceTest, AStateKeyTakenMeanwhileIsReplacedByTheNext)
{
    exec(str("DELETE FROM IktSelejtezesallapot"));
    exec(str("INSERT INTO IktSelejtezesallapot (IktselejtezesallapotID, Megnevezes) VALUES (1, 'Első')"));
    // The key is set only inside the callback, so after the call it holds the value from the
    // callback's last run.
    qint64 key = 0;
    const testwriter::Errors errors = testwriter::whileAnotherHoldsItsInsert(
        db->connectionString(), str("selejtkulcsnelkul"),
        str("INSERT INTO IktSelejtezesallapot (IktselejtezesallapotID, Megnevezes) VALUES (2, 'Zár nélkül')"), conn(),
        [&] {
            // The key is asked for in the same callback that inserts it. If the callback is run
            // again after a refusal, it takes a fresh key and does not offer 2 a second time.
            key = S::UjAllapotKulcs(conn(), S::Allapotok::Selejtezes);
            runStatement(
                conn(),
                str("INSERT INTO IktSelejtezesallapot (IktselejtezesallapotID, Megnevezes) VALUES (?, 'Ablak')"),
                {key});
        });
    EXPECT_TRUE(errors.other.isEmpty()) << errors.other.toStdString();
    EXPECT_TRUE(errors.mine.isEmpty()) << errors.mine.toStdString();
    EXPECT_EQ(key, 3);
    // Keys 1, 2 and 3 are all present: neither writer's row was lost.
    EXPECT_EQ(value(str("SELECT COUNT(*) FROM IktSelejtezesallapot")).toInt(), 3);
}

TEST_P(SelejtezesServiceTest, WithoutRight11047OnlyTheUsersUnitsAndTheirStaffAreListed)
{
    exec(str("INSERT INTO IktSzervEgyseg (SzervNev) VALUES ('Adóiroda')"));
    const qint64 ado = lastID("SzervID", "IktSzervEgyseg");
    const qint64 sajat = dolgozo("Saját Sára");
    const qint64 idegen = dolgozo("Idegen Ida");
    // This staff row ties the user to the fixture's unit through UserID. Ida's row below has no
    // user and belongs to the other unit.
    exec(str("INSERT INTO IktSzervDolgozo (SzervID, DolgozoID, UserID) VALUES (?, ?, ?)"), {szerv, sajat, m_admin});
    exec(str("INSERT INTO IktSzervDolgozo (SzervID, DolgozoID) VALUES (?, ?)"), {ado, idegen});
    const auto lista = [&](const QString &sql, int jog) {
        QStringList nevek;
        QString s = sql;
        // The named parameters become positional, so the values must follow the order in which the
        // names stand. That order is read from sql, because s no longer has the names. Each name
        // may occur only once, since replace changes every occurrence and two values are bound.
        s.replace(str(":UserID"), str("?")).replace(str(":Jog11047"), str("?"));
        QSqlQuery q = runStatement(conn(), s,
                                   sql.indexOf(str(":UserID")) < sql.indexOf(str(":Jog11047"))
                                       ? QVariantList{m_admin, jog}
                                       : QVariantList{jog, m_admin});
        while (q.next())
            nevek << q.value(1).toString();
        return nevek;
    };
    // 1 turns the restriction on and 0 lifts it. Edit has no row in IktSzervDolgozo, so she is
    // missing from the restricted list but appears in the full one.
    EXPECT_EQ(lista(S::EllenorokSql(), 1), QStringList{str("Saját Sára")});
    EXPECT_EQ(lista(S::EllenorokSql(), 0), (QStringList{str("Ellenőr Edit"), str("Idegen Ida"), str("Saját Sára")}));
    EXPECT_EQ(lista(S::SzervEgysegekSql(), 1), QStringList{str("Titkárság")});
    EXPECT_EQ(lista(S::SzervEgysegekSql(), 0), (QStringList{str("Adóiroda"), str("Titkárság")}));
}

TEST_P(SelejtezesServiceTest, AMainNumberWhosePartyHasNoPrimaryAddressIsStillListed)
{
    exec(str("INSERT INTO SzeUgyfel (UgyfelNev) VALUES ('Cím Nélküli')"));
    const qint64 ugyfel = lastID("UgyfelID", "SzeUgyfel");
    const qint64 f = eset(1, QDate(2026, 1, 1));
    // The party was inserted without any address row, so its address columns can only come back
    // null. A join that demanded an address would drop the case and fail the ASSERT below.
    exec(str("UPDATE IktFoszam SET IFUgyfelID = ? WHERE IktFoszamID = ?"), {ugyfel, f});
    QString sql = S::FoszamSql();
    sql.replace(str(":IktFoszamID"), str("?"));
    QSqlQuery q = runStatement(conn(), sql, {f});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(QStringLiteral("Nev")).toString(), str("Cím Nélküli"));
    EXPECT_TRUE(q.value(QStringLiteral("TelepulesNev")).isNull());
    EXPECT_FALSE(q.value(QStringLiteral("ugyiratszam")).toString().isEmpty());
}

// TEST_P only defines the test bodies; they run once the suite is instantiated with its
// parameters.
KALVORA_DB_TEST_SUITE(SelejtezesServiceTest);
