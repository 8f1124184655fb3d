// The archive-transfer services on both engines: filling a book with the year's due live cases,
// refilling, carrying out the marked items (cases to state 9, the book to its next state; a book
// without marked items keeps everything), the extents a marked item needs, the book's extents,
// the due years, the unrestricted person and unit lists, the book list's names and the item
// delete by key.

#include "tests/programs/tavrin/irattar/LeveltarTestSupport.h"

#include "platform/data/SqlRun.h"
#include "registry/model/archive/LeveltarService.h"

using namespace leveltartest;
namespace L = LeveltarService;

using LeveltarServiceTest = LeveltarTest;

// Checks the transfer service against real tables: most tests prepare cases and a book through the
// fixture, call the service and read the rows back with plain SQL. Leveltarozando has to run with
// Kitolt first, because refilling, carrying out and the extent sums start from the items that step
// creates. The Kijelol flag of those items is the shared switch, and the tests set it directly by
// UPDATE to steer the next call. JeloltTetelHiba is the exception, a plain rule checked without
// rows.
TEST_P(LeveltarServiceTest, FillingTakesTheYearsDueLiveCasesAndRefillingReplacesThem)
{
    // The one case that meets the conditions: live, in state 2 by default, with a transfer date in
    // 2030. Each row below breaks one of them, so a wrong filter shows up as an extra key in the
    // item list.
    const qint64 a = atadando(1, QDate(2030, 2, 1));
    atadando(2, QDate(2030, 5, 1), false); // deleted
    atadando(3, QDate(2031, 5, 1)); // another year
    atadando(4, QDate(2030, 6, 1), true, 9); // transferred already
    // atadando calls the same eset and then replaces the disposal date with a transfer date.
    // Leaving that step out gives a case that must not enter the book although its own date falls
    // in 2030.
    eset(5, QDate(2030, 7, 1)); // due for disposal, not for transfer
    const qint64 k = atadasiKonyv(2030);
    EXPECT_EQ(L::Leveltarozando(conn(), k, 2030, L::Kitolt), 0);
    EXPECT_EQ(atadasiTetelek(k), QList<qint64>{a});
    EXPECT_EQ(value(str("SELECT Kijelol FROM IktLeveltaritetelek WHERE IktFoszamID = ?"), {a}).toInt(), 1);
    // The item's case number is compared with the view's value, so the test holds whatever format
    // the number has.
    EXPECT_EQ(value(str("SELECT IktIktatoszam FROM IktLeveltaritetelek WHERE IktFoszamID = ?"), {a}).toString(),
              value(str("SELECT ugyiratszam FROM IktFoszamLeveltarview WHERE IktFoszamID = ?"), {a}).toString());
    EXPECT_EQ(L::Tetelszam(conn(), k), 1);
    // Filling a book that has items is refused; refilling replaces them, marked again.
    EXPECT_NE(L::Leveltarozando(conn(), k, 2030, L::Kitolt), 0);
    // Unmarking the item first makes the refill visible: had Ujratolt kept the old row, the marked
    // count would stay 0 instead of going back to 1.
    exec(str("UPDATE IktLeveltaritetelek SET Kijelol = 0"));
    EXPECT_EQ(L::JeloltTetelszam(conn(), k), 0);
    EXPECT_EQ(L::Leveltarozando(conn(), k, 2030, L::Ujratolt), 0);
    EXPECT_EQ(atadasiTetelek(k), QList<qint64>{a});
    EXPECT_EQ(L::JeloltTetelszam(conn(), k), 1);
}

TEST_P(LeveltarServiceTest, CarryingOutTransfersTheMarkedCasesAndMovesTheBookOn)
{
    QList<qint64> esetek;
    for (int i = 1; i <= 3; ++i)
        esetek << atadando(i, QDate(2030, 3, i));
    const qint64 k = atadasiKonyv(2030);
    // An ASSERT, since without items the zero counts below would pass for the wrong reason.
    ASSERT_EQ(L::Leveltarozando(conn(), k, 2030, L::Kitolt), 0);

    // No marked item: nothing changes and the book keeps its state.
    exec(str("UPDATE IktLeveltaritetelek SET Kijelol = 0"));
    // Having nothing to transfer is reported as success, 0. The item flags, the case states and
    // the book's state are what tell it from a real transfer.
    EXPECT_EQ(L::Leveltarozando(conn(), k, 2030, L::Vegrehajt), 0);
    EXPECT_EQ(value(str("SELECT COUNT(*) FROM IktLeveltaritetelek WHERE Leveltarozva = 1")).toInt(), 0);
    EXPECT_EQ(value(str("SELECT COUNT(*) FROM IktFoszam WHERE IktAllapotID = 9")).toInt(), 0);
    EXPECT_EQ(konyvMezo(k, "IktLeveltarallapotID").toInt(), 1);

    // Marks the first and third case and leaves out esetek[1], so one run covers both outcomes in
    // the same book.
    exec(str("UPDATE IktLeveltaritetelek SET Kijelol = 1 WHERE IktFoszamID <> ?"), {esetek[1]});
    EXPECT_EQ(L::Leveltarozando(conn(), k, 2030, L::Vegrehajt), 0);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Index 1 is the unmarked case: it keeps Leveltarozva 0 and its state 2, while indexes 0
        // and 2 get 1 and state 9.
        const bool jelolt = i != 1;
        EXPECT_EQ(value(str("SELECT Leveltarozva FROM IktLeveltaritetelek WHERE IktFoszamID = ?"), {esetek[i]}).toInt(),
                  jelolt ? 1 : 0);
        EXPECT_EQ(value(str("SELECT IktAllapotID FROM IktFoszam WHERE IktFoszamID = ?"), {esetek[i]}).toInt(),
                  jelolt ? 9 : 2);
    }
    // An item left unmarked does not hold the book back: it moves from state 1 to 2, the fixture's
    // closed state.
    EXPECT_EQ(konyvMezo(k, "IktLeveltarallapotID").toInt(), 2);
    // Transferred cases are no longer due.
    EXPECT_EQ(value(str("SELECT COUNT(*) FROM IktFoszamLeveltarview")).toInt(), 1);
}

TEST_P(LeveltarServiceTest, AMarkedItemNeedsBothExtentsAnUnmarkedOneNone)
{
    const QString eredeti = str("Iktteteleredetiterjedelem");
    const QString leveltari = str("IkttetelLevetariterjedelem");
    struct Eset {
        bool kijelolt;
        QVariant eredeti, leveltari;
        QString hiba;
    };
    // An invalid QVariant plays the NULL field. The table sets it beside 0 to show that both count
    // as missing.
    const QVariant ures;
    // An empty hiba means the item is accepted. With both extents missing the message names
    // Iktteteleredetiterjedelem, so that field is checked first. Unmarked rows pass with NULLs and
    // zeros alike.
    const Eset esetek[] = {
        {true, 3, 2, {}},
        {true, ures, 2, str("Nincs megadva az ügyirat Iktteteleredetiterjedelem adatmezeje !")},
        {true, 0, 2, str("Nincs megadva az ügyirat Iktteteleredetiterjedelem adatmezeje !")},
        {true, 3, ures, str("Nincs megadva az ügyirat IkttetelLevetariterjedelem adatmezeje !")},
        {true, 3, 0, str("Nincs megadva az ügyirat IkttetelLevetariterjedelem adatmezeje !")},
        {true, ures, ures, str("Nincs megadva az ügyirat Iktteteleredetiterjedelem adatmezeje !")},
        {false, ures, ures, {}},
        {false, 0, 0, {}},
    };
    for (const Eset &e : esetek) {
        SCOPED_TRACE(str("%1 %2 %3").arg(e.kijelolt).arg(e.eredeti.toString(), e.leveltari.toString()).toStdString());
        // The field names go in with the values because the name becomes part of the message.
        EXPECT_EQ(L::JeloltTetelHiba(e.kijelolt, {eredeti, e.eredeti}, {leveltari, e.leveltari}), e.hiba);
    }
}

TEST_P(LeveltarServiceTest, TheBooksExtentsAreTheMarkedItemsSumsAndStayWhenNoneIsMarked)
{
    const qint64 a = atadando(1, QDate(2030, 3, 1));
    const qint64 b = atadando(2, QDate(2030, 3, 2));
    const qint64 k = atadasiKonyv(2030);
    ASSERT_EQ(L::Leveltarozando(conn(), k, 2030, L::Kitolt), 0);
    exec(str("UPDATE Iktleveltarikonyv SET Ikteredetiterjedelem = 9, IktLeveltarozottterjedelem = 8"));
    // Marked items without extents leave the book's extents as they were.
    EXPECT_TRUE(L::KonyvTerjedelmek(conn(), k));
    // The call returned true because marked items exist, not because something was written. 9 and
    // 8 match none of the sums made later, so an untouched book can be told from a rewritten one.
    EXPECT_EQ(konyvMezo(k, "Ikteredetiterjedelem").toInt(), 9);
    EXPECT_EQ(konyvMezo(k, "IktLeveltarozottterjedelem").toInt(), 8);
    const auto terjedelem = [&](qint64 f, int eredeti, int leveltari) {
        exec(str("UPDATE IktLeveltaritetelek SET Iktteteleredetiterjedelem = ?, IkttetelLevetariterjedelem = ? "
                 "WHERE IktFoszamID = ?"),
             {eredeti, leveltari, f});
    };
    // Both items are marked since the filling, so the book gets 3 + 4 = 7 and 2 + 3 = 5.
    terjedelem(a, 3, 2);
    terjedelem(b, 4, 3);
    EXPECT_TRUE(L::KonyvTerjedelmek(conn(), k));
    EXPECT_EQ(konyvMezo(k, "Ikteredetiterjedelem").toInt(), 7);
    EXPECT_EQ(konyvMezo(k, "IktLeveltarozottterjedelem").toInt(), 5);
    // With a unmarked, b alone counts and the sums are made anew: 4 and 3.
    exec(str("UPDATE IktLeveltaritetelek SET Kijelol = 0 WHERE IktFoszamID = ?"), {a});
    EXPECT_TRUE(L::KonyvTerjedelmek(conn(), k));
    EXPECT_EQ(konyvMezo(k, "Ikteredetiterjedelem").toInt(), 4);
    EXPECT_EQ(konyvMezo(k, "IktLeveltarozottterjedelem").toInt(), 3);
    // Unmarking the last marked item leaves the sums last written.
    exec(str("UPDATE IktLeveltaritetelek SET Kijelol = 0"));
    // False tells that no item is marked. The book then keeps 4 and 3 instead of dropping to 0.
    EXPECT_FALSE(L::KonyvTerjedelmek(conn(), k));
    EXPECT_EQ(konyvMezo(k, "Ikteredetiterjedelem").toInt(), 4);
    EXPECT_EQ(konyvMezo(k, "IktLeveltarozottterjedelem").toInt(), 3);
}

TEST_P(LeveltarServiceTest, TheDueYearsAreTheLiveCasesYearsLatestFirst)
{
    // 2031 comes up twice to show that a year is listed once, and the rows go in out of order to
    // show the sorting. 2027 has just a transferred case and must be missing.
    atadando(1, QDate(2031, 3, 1));
    atadando(2, QDate(2029, 3, 1));
    atadando(3, QDate(2031, 9, 1));
    atadando(4, QDate(2027, 9, 1), true, 9); // transferred already
    QList<int> evek;
    QSqlQuery q = runStatement(conn(), L::LeveltarozandoEvekSql());
    while (q.next())
        evek << q.value(0).toInt();
    // The query's own order is compared, without sorting the list first, because latest first is
    // part of the rule.
    EXPECT_EQ(evek, (QList<int>{2031, 2029}));
}

TEST_P(LeveltarServiceTest, ThePersonAndUnitListsAreUnrestricted)
{
    exec(str("INSERT INTO IktSzervEgyseg (SzervNev) VALUES ('Adóiroda')"));
    const qint64 ado = lastID("SzervID", "IktSzervEgyseg");
    const qint64 idegen = dolgozo("Idegen Ida");
    exec(str("INSERT INTO IktSzervDolgozo (SzervID, DolgozoID) VALUES (?, ?)"), {ado, idegen});
    // This inactive person and the one set to type 2 below must be missing from the list. The
    // person of the newly added unit must be there, so units do not narrow it.
    exec(str("UPDATE Dolgozo SET Aktiv = 0 WHERE DolgozoID = ?"), {dolgozo("Volt Vilma")});
    exec(str("INSERT INTO DolgozoTipus (ID, Megnevezes, ModulID) SELECT 2, 'Gondozó', 14 WHERE NOT EXISTS "
             "(SELECT 1 FROM DolgozoTipus WHERE ID = 2)"));
    exec(str("UPDATE Dolgozo SET TipusID = 2 WHERE DolgozoID = ?"), {dolgozo("Más Márta")});
    const auto lista = [&](const QString &sql) {
        QStringList nevek;
        QSqlQuery q = runStatement(conn(), sql);
        while (q.next())
            nevek << q.value(1).toString();
        // Sorting here leaves the query's order out of the comparison; just the set of names
        // matters.
        nevek.sort();
        return nevek;
    };
    EXPECT_EQ(lista(L::SzemelyekSql()), (QStringList{str("Ellenőr Edit"), str("Idegen Ida")}));
    EXPECT_EQ(lista(L::SzervEgysegekSql()), (QStringList{str("Adóiroda"), str("Titkárság")}));
}

TEST_P(LeveltarServiceTest, TheBookListNamesBothSidesAndTheItemIsDeletedByItsKey)
{
    exec(str("INSERT INTO IktSzervEgyseg (SzervNev) VALUES ('Levéltár')"));
    const qint64 levtar = lastID("SzervID", "IktSzervEgyseg");
    const qint64 atvevo = dolgozo("Átvevő Ádám");
    // The handing side gets a position and the receiving side gets none. The book must still be
    // listed, with AtvevoBeosztas NULL, so a missing position must not drop the row.
    exec(str("UPDATE Dolgozo SET MunkakorID = ? WHERE DolgozoID = ?"), {munkakor, ellenor});
    const qint64 k = atadasiKonyv(2030);
    exec(str("UPDATE Iktleveltarikonyv SET IktAtadoID = ?, IktAtvevoID = ?, IktAtadoSzervEgysegID = ?, "
             "IktAtvevoSzervEgysegID = ?"),
         {ellenor, atvevo, szerv, levtar});
    QSqlQuery q = runStatement(conn(), L::KonyvListSql());
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(str("allapot")).toString(), str("Nyitott"));
    EXPECT_EQ(q.value(str("Atadoneve")).toString(), str("Ellenőr Edit"));
    EXPECT_EQ(q.value(str("AtadoBeosztas")).toString(), str("Előadó"));
    EXPECT_EQ(q.value(str("Atvevoneve")).toString(), str("Átvevő Ádám"));
    EXPECT_TRUE(q.value(str("AtvevoBeosztas")).isNull());
    EXPECT_EQ(q.value(str("AtadoSzervezetneve")).toString(), str("Titkárság"));
    EXPECT_EQ(q.value(str("AtvevoSzervezetneve")).toString(), str("Levéltár"));
    // Exactly one row: looking up persons, position and units for both sides must not multiply the
    // book.
    EXPECT_FALSE(q.next());

    atadando(1, QDate(2030, 3, 1));
    const qint64 b = atadando(2, QDate(2030, 3, 2));
    ASSERT_EQ(L::Leveltarozando(conn(), k, 2030, L::Kitolt), 0);
    const QVariant kulcs = value(str("SELECT IKtLeveltaritetelID FROM IktLeveltaritetelek WHERE IktFoszamID = ?"), {b});
    QString torles = L::TetelDeleteSql();
    // The service's statement carries a named parameter, while the value is passed here as a
    // positional list, so the name becomes a question mark. The replacement depends on the exact
    // spelling of the name.
    torles.replace(str(":IKtLeveltaritetelID"), str("?"));
    EXPECT_EQ(runStatement(conn(), torles, {kulcs}).numRowsAffected(), 1);
    EXPECT_EQ(atadasiTetelek(k).size(), 1);
    EXPECT_FALSE(atadasiTetelek(k).contains(b));
}

// The suite name is an alias of the fixture class. It has to match the name in the TEST_P lines,
// because parameterized tests run only once their suite is instantiated.
KALVORA_DB_TEST_SUITE(LeveltarServiceTest);
