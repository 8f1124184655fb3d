#include "database/Routines.h"
#include "database/Schema.h"
#include "platform/data/ConnectionString.h"
#include "platform/data/Dialect.h"
#include "tests/support/TestDb.h"
#include "tests/support/TestText.h"

#include <QSqlError>
#include <QSqlQuery>
#include <functional>

namespace {

int busyRuns = 0;
std::function<void()> busyRelease;

// Routines of the tests, registered once for the process.
void registerTestRoutines()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    RoutineRegistry &r = RoutineRegistry::instance();
    // Inserts a row named @Nev and returns @Eredmeny (0 by default).
    r.add(QStringLiteral("teszt_Beszur"), [](RoutineCall &c) {
        c.exec(QStringLiteral("INSERT INTO Tetel (Nev) VALUES (?)"), {c.param(QStringLiteral("@Nev"))});
        return c.param(QStringLiteral("Eredmeny"), 0).toInt();
    });
    r.add(QStringLiteral("teszt_Kivetel"), [](RoutineCall &c) -> int {
        c.exec(QStringLiteral("INSERT INTO Tetel (Nev) VALUES ('kivétel előtt')"));
        throw std::runtime_error("elromlott");
    });
    // A second row whose parent is missing: the whole call is undone.
    r.add(QStringLiteral("teszt_Szulotlen"), [](RoutineCall &c) {
        c.exec(QStringLiteral("INSERT INTO Tetel (Nev) VALUES ('szülő előtt')"));
        c.exec(QStringLiteral("INSERT INTO Gyerek (TetelID) VALUES (?)"), {999});
        return 0;
    });
    r.add(QStringLiteral("teszt_Lista"), [](RoutineCall &c) {
        c.result() = c.select(QStringLiteral("SELECT TetelID, Nev FROM Tetel WHERE TetelID >= ? ORDER BY TetelID"),
                              {c.param(QStringLiteral("TOL"))});
        return 0;
    });
    r.add(
        QStringLiteral("teszt_Iktat"),
        [](RoutineCall &c) {
            const qint64 n = c.nextNumber(QStringLiteral("Szamlalo"), QStringLiteral("Utolso"),
                                          QStringLiteral("Ev = ?"), {c.param(QStringLiteral("Ev"))});
            c.exec(QStringLiteral("INSERT INTO Iktatott (Ev, Szam) VALUES (?, ?)"), {c.param(QStringLiteral("Ev")), n});
            c.result().columns = {QStringLiteral("Szam")};
            c.result().rows = {{n}};
            return 0;
        },
        RoutineRegistry::HandsOutNumbers);
    // Writes a row, then raises the counter another connection may hold; before each run
    // after the first it calls busyRelease (the holder ends its transaction there).
    r.add(QStringLiteral("teszt_Foglalt"), [](RoutineCall &c) {
        if (++busyRuns > 1 && busyRelease)
            busyRelease();
        c.exec(QStringLiteral("INSERT INTO Tetel (Nev) VALUES ('foglalt')"));
        c.exec(QStringLiteral("UPDATE Szamlalo SET Utolso = Utolso + 1 WHERE Ev = 2024"));
        return 0;
    });
    r.add(QStringLiteral("teszt_NemSzamoz"), [](RoutineCall &c) {
        c.selectForUpdate(QStringLiteral("SELECT Utolso FROM Szamlalo"));
        return 0;
    });
}

} // namespace

class RoutinesDb : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        registerTestRoutines();
        QString error;
        ASSERT_TRUE(db->open(QStringLiteral("routines_a"), &error)) << error.toStdString();
        conn = QSqlDatabase::database(QStringLiteral("routines_a"), false);
        const Dialect &d = Dialect::of(conn);
        for (const QString &sql :
             {QStringLiteral("CREATE TABLE Tetel (TetelID %1, Nev VARCHAR(50) NOT NULL)").arg(d.autoIncrementKey()),
              QStringLiteral("CREATE TABLE Gyerek (GyerekID %1, TetelID INTEGER NOT NULL REFERENCES Tetel(TetelID))")
                  .arg(d.autoIncrementKey()),
              QStringLiteral("CREATE TABLE Szamlalo (Ev INTEGER PRIMARY KEY, Utolso INTEGER NOT NULL)"),
              QStringLiteral("CREATE TABLE Iktatott (Ev INTEGER NOT NULL, Szam INTEGER NOT NULL, UNIQUE (Ev, Szam))"),
              QStringLiteral("INSERT INTO Szamlalo VALUES (2024, 0)")}) {
            QSqlQuery q(conn);
            ASSERT_TRUE(q.exec(sql)) << sql.toStdString() << q.lastError().text().toStdString();
        }
    }
    void TearDown() override
    {
        conn = QSqlDatabase();
        other = QSqlDatabase();
        DbTest::TearDown();
    }

    QSqlDatabase openOther(int lockTimeoutMs)
    {
        QString error;
        EXPECT_TRUE(db->open(QStringLiteral("routines_b"), &error)) << error.toStdString();
        other = QSqlDatabase::database(QStringLiteral("routines_b"), false);
        Dialect::of(other).setLockTimeout(other, lockTimeoutMs);
        return other;
    }

    QStringList names(QSqlDatabase c = {})
    {
        QSqlQuery q(c.isValid() ? c : conn);
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT Nev FROM Tetel ORDER BY TetelID")));
        QStringList out;
        while (q.next())
            out << q.value(0).toString();
        return out;
    }

    RoutineResult call(const QString &name, const QVariantMap &params = {}, QSqlDatabase c = {})
    {
        return RoutineRegistry::instance().call(c.isValid() ? c : conn, name, params);
    }

    QSqlDatabase conn;
    QSqlDatabase other;
};

TEST_P(RoutinesDb, ZeroCommitsAnythingElseRollsBack)
{
    EXPECT_EQ(call(QStringLiteral("dbo.TESZT_BESZUR"), {{QStringLiteral("Nev"), str("Anna")}}).code, 0);
    EXPECT_FALSE(Dialect::of(conn).inTransaction(conn));
    EXPECT_EQ(names(openOther(1000)), QStringList({str("Anna")})); // committed: seen elsewhere

    const RoutineResult refused = call(QStringLiteral("[dbo].[teszt_Beszur]"),
                                       {{QStringLiteral("@NEV"), str("Béla")}, {QStringLiteral("@Eredmeny"), 7}});
    EXPECT_EQ(refused.code, 7);
    const RoutineResult thrown = call(QStringLiteral("teszt_Kivetel"));
    EXPECT_EQ(thrown.code, DbError::Other);
    EXPECT_EQ(thrown.message, str("elromlott"));
    const RoutineResult orphan = call(QStringLiteral("teszt_Szulotlen"));
    EXPECT_EQ(orphan.code, DbError::ForeignKey) << orphan.message.toStdString();
    EXPECT_EQ(names(), QStringList({str("Anna")}));
    EXPECT_FALSE(Dialect::of(conn).inTransaction(conn));

    const RoutineResult unknown = call(QStringLiteral("NincsIlyen"));
    EXPECT_EQ(unknown.code, DbError::NoSuchRoutine);
    EXPECT_TRUE(unknown.message.contains(str("NincsIlyen")));
}

TEST_P(RoutinesDb, HandsBackRows)
{
    for (const char *n : {"a", "b", "c"})
        ASSERT_TRUE(call(QStringLiteral("teszt_Beszur"), {{QStringLiteral("Nev"), str(n)}}).ok());
    const RoutineResult r = call(QStringLiteral("teszt_Lista"), {{QStringLiteral("tol"), 2}});
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    ASSERT_EQ(r.rows.size(), 2);
    EXPECT_EQ(r.rows.columnIndex(QStringLiteral("NEV")), 1);
    EXPECT_EQ(r.rows.value(0, QStringLiteral("Nev")).toString(), str("b"));
    EXPECT_EQ(r.rows.value(1, QStringLiteral("TetelID")).toInt(), 3);
    EXPECT_TRUE(r.rows.value(2, QStringLiteral("Nev")).isNull());
}

TEST_P(RoutinesDb, InsideAnOpenTransactionOnlyItsOwnWorkIsUndone)
{
    const Dialect &d = Dialect::of(conn);
    ASSERT_TRUE(d.beginTransaction(conn, false));
    QSqlQuery q(conn);
    ASSERT_TRUE(q.exec(str("INSERT INTO Tetel (Nev) VALUES ('hívó')")));
    EXPECT_EQ(call(QStringLiteral("teszt_Szulotlen")).code, DbError::ForeignKey);
    EXPECT_TRUE(d.inTransaction(conn));
    EXPECT_EQ(call(QStringLiteral("teszt_Beszur"), {{QStringLiteral("Nev"), str("eljárás")}}).code, 0);
    EXPECT_TRUE(d.inTransaction(conn));
    ASSERT_TRUE(conn.commit()) << conn.lastError().text().toStdString();
    EXPECT_EQ(names(), QStringList({str("hívó"), str("eljárás")}));

    ASSERT_TRUE(d.beginTransaction(conn, false));
    EXPECT_EQ(call(QStringLiteral("teszt_Beszur"), {{QStringLiteral("Nev"), str("visszavont")}}).code, 0);
    ASSERT_TRUE(conn.rollback());
    EXPECT_EQ(names().size(), 2);
}

// A typed function runs its body through run(): the rules of a call by name, without a name
// in the registry.
TEST_P(RoutinesDb, ABodyRunDirectlyFollowsTheRulesOfACall)
{
    auto beszur = [&](const QString &nev, int eredmeny) {
        return RoutineRegistry::run(conn, QStringLiteral("tipusos"), [&](RoutineCall &c) {
            c.exec(QStringLiteral("INSERT INTO Tetel (Nev) VALUES (?)"), {nev});
            c.result().columns = QStringList{QStringLiteral("Nev")};
            c.result().rows = {QVariantList{nev}};
            return eredmeny;
        });
    };
    const RoutineResult r = beszur(str("Anna"), 0);
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    EXPECT_EQ(r.rows.value(0, QStringLiteral("Nev")).toString(), str("Anna"));
    EXPECT_FALSE(Dialect::of(conn).inTransaction(conn));
    EXPECT_EQ(beszur(str("Béla"), 7).code, 7);
    const RoutineResult orphan = RoutineRegistry::run(conn, QStringLiteral("tipusos"), [](RoutineCall &c) {
        c.exec(QStringLiteral("INSERT INTO Gyerek (TetelID) VALUES (999)"));
        return 0;
    });
    EXPECT_EQ(orphan.code, DbError::ForeignKey) << orphan.message.toStdString();
    EXPECT_EQ(names(), QStringList({str("Anna")}));

    // Inside the caller's transaction only its own work is undone.
    const Dialect &d = Dialect::of(conn);
    ASSERT_TRUE(d.beginTransaction(conn, false));
    QSqlQuery q(conn);
    ASSERT_TRUE(q.exec(str("INSERT INTO Tetel (Nev) VALUES ('hívó')")));
    EXPECT_EQ(beszur(str("visszavont"), 1).code, 1);
    EXPECT_TRUE(d.inTransaction(conn));
    ASSERT_TRUE(conn.commit()) << conn.lastError().text().toStdString();
    EXPECT_EQ(names(), QStringList({str("Anna"), str("hívó")}));

    // Numbers are locked only in a body run as one that hands them out.
    const RoutineResult lock = RoutineRegistry::run(conn, QStringLiteral("tipusos"), [](RoutineCall &c) {
        c.selectForUpdate(QStringLiteral("SELECT Utolso FROM Szamlalo"));
        return 0;
    });
    EXPECT_EQ(lock.code, DbError::Other);
    const RoutineResult szam = RoutineRegistry::run(
        conn, QStringLiteral("tipusos"),
        [](RoutineCall &c) {
            const qint64 n = c.nextNumber(QStringLiteral("Szamlalo"), QStringLiteral("Utolso"),
                                          QStringLiteral("Ev = ?"), {2024});
            return n == 1 ? 0 : 1;
        },
        RoutineRegistry::HandsOutNumbers);
    EXPECT_EQ(szam.code, 0) << szam.message.toStdString();
}

// Statements kept prepared run again with new values and hand back their rows; a kept statement
// that fails gives the engine's error number and undoes the call.
TEST_P(RoutinesDb, KeptStatementsRunAgainAndFailWithTheEnginesNumber)
{
    const QString beszur = QStringLiteral("INSERT INTO Tetel (Nev) VALUES (?) RETURNING TetelID");
    const RoutineResult r = RoutineRegistry::run(conn, QStringLiteral("teszt_Kept"), [&](RoutineCall &c) {
        const QList<QVariantList> elso = c.kept(beszur, {str("egy")});
        const QList<QVariantList> masodik = c.kept(beszur, {str("kettő")});
        return elso.size() == 1 && masodik.size() == 1 && masodik.at(0).at(0).toInt() == elso.at(0).at(0).toInt() + 1
            ? 0
            : 1;
    });
    EXPECT_EQ(r.code, 0) << r.message.toStdString();
    EXPECT_EQ(names(), QStringList({str("egy"), str("kettő")}));

    const RoutineResult hibas = RoutineRegistry::run(conn, QStringLiteral("teszt_Kept"), [&](RoutineCall &c) {
        c.kept(beszur, {str("három")});
        c.kept(QStringLiteral("INSERT INTO Gyerek (TetelID) VALUES (?)"), {999});
        return 0;
    });
    EXPECT_EQ(hibas.code, DbError::ForeignKey) << hibas.message.toStdString();
    EXPECT_EQ(names(), QStringList({str("egy"), str("kettő")}));
}

// Under the owner's guard a nested call sets no savepoint: its work stays until the owner
// decides, and a failed call is reported to the guard (and through it to an outer guard).
TEST_P(RoutinesDb, WithoutSavepointsTheOwnerIsToldOfAFailedCall)
{
    const Dialect &d = Dialect::of(conn);
    ASSERT_TRUE(d.beginTransaction(conn, false));
    {
        RoutineSavepointsOff outer(conn);
        {
            RoutineSavepointsOff guard(conn);
            EXPECT_EQ(RoutineSavepointsOff::of(conn), &guard);
            EXPECT_EQ(call(QStringLiteral("teszt_Beszur"), {{QStringLiteral("Nev"), str("első")}}).code, 0);
            EXPECT_FALSE(guard.failed());
            // Refused after its insert: the insert is left for the owner to undo.
            EXPECT_EQ(call(QStringLiteral("teszt_Beszur"), {{QStringLiteral("Nev"), str("második")},
                                                            {QStringLiteral("Eredmeny"), 7}})
                          .code,
                      7);
            EXPECT_TRUE(guard.failed());
            EXPECT_TRUE(d.inTransaction(conn));
            EXPECT_EQ(names(), QStringList({str("első"), str("második")}));
        }
        EXPECT_EQ(RoutineSavepointsOff::of(conn), &outer);
        EXPECT_TRUE(outer.failed());
    }
    EXPECT_EQ(RoutineSavepointsOff::of(conn), nullptr);
    ASSERT_TRUE(conn.rollback());
    EXPECT_TRUE(names().isEmpty());

    // Without an open transaction the call still runs in its own one, guard or not.
    RoutineSavepointsOff guard(conn);
    EXPECT_EQ(call(QStringLiteral("teszt_Beszur"), {{QStringLiteral("Nev"), str("Anna")},
                                                    {QStringLiteral("Eredmeny"), 7}})
                  .code,
              7);
    EXPECT_FALSE(guard.failed());
    EXPECT_TRUE(names().isEmpty());
}

TEST_P(RoutinesDb, NumbersAreHandedOutOnceAndLockedWhileCounted)
{
    QSqlDatabase b = openOther(300);
    const QVariantMap year = {{QStringLiteral("Ev"), 2024}};
    EXPECT_EQ(call(QStringLiteral("teszt_Iktat"), year).rows.value(0, 0).toInt(), 1);
    EXPECT_EQ(call(QStringLiteral("teszt_Iktat"), year, b).rows.value(0, 0).toInt(), 2);

    // While one workstation holds the counter, the other waits and gives up with a time-out.
    const Dialect &d = Dialect::of(conn);
    ASSERT_TRUE(d.beginTransaction(conn, true));
    QSqlQuery hold(conn);
    ASSERT_TRUE(hold.exec(QStringLiteral("SELECT Utolso FROM Szamlalo WHERE Ev = 2024") + d.forUpdate()));
    hold.finish();
    const RoutineResult waited = call(QStringLiteral("teszt_Iktat"), year, b);
    EXPECT_EQ(waited.code, DbError::Timeout) << waited.message.toStdString();
    EXPECT_EQ(call(QStringLiteral("teszt_Iktat"), year).rows.value(0, 0).toInt(),
              3); // nested in the holder's transaction
    ASSERT_TRUE(conn.commit());
    EXPECT_EQ(call(QStringLiteral("teszt_Iktat"), year, b).rows.value(0, 0).toInt(), 4);

    // A year without a counter hands out nothing and keeps nothing.
    const RoutineResult none = call(QStringLiteral("teszt_Iktat"), {{QStringLiteral("Ev"), 1999}});
    EXPECT_EQ(none.code, DbError::Other);
    QSqlQuery q(conn);
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*), MAX(Szam) FROM Iktatott")) && q.next());
    EXPECT_EQ(q.value(0).toInt(), 4);
    EXPECT_EQ(q.value(1).toInt(), 4);

    // Locking reads belong to routines registered as handing out numbers.
    EXPECT_EQ(call(QStringLiteral("teszt_NemSzamoz")).code, DbError::Other);
}

TEST_P(RoutinesDb, ABusyDatabaseIsTriedAgainOnItsOwnTransactionOnly)
{
    QSqlDatabase b = openOther(200);
    const Dialect &d = Dialect::of(conn);
    auto hold = [&] {
        ASSERT_TRUE(d.beginTransaction(conn, false));
        QSqlQuery q(conn);
        ASSERT_TRUE(q.exec(QStringLiteral("UPDATE Szamlalo SET Utolso = Utolso + 100 WHERE Ev = 2024")))
            << q.lastError().text().toStdString();
    };
    auto counter = [&] {
        QSqlQuery q(conn);
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT Utolso FROM Szamlalo WHERE Ev = 2024")) && q.next());
        return q.value(0).toInt();
    };
    const struct {
        const char *name;
        bool released; // the holder lets go before the second run
        bool nested; // the call runs inside b's own transaction
        bool ok;
    } cases[] = {
        {"released", true, false, true},
        {"stays busy", false, false, false},
        {"nested", true, true, false},
    };
    // On SQLite a call's transaction takes the write lock as it begins: a busy file stops it
    // before its body runs, so a holder that lets go within the body, or a call nested in a
    // transaction begun while the holder writes, cannot be met there.
    const bool sqlite = d.isSQLite();
    const int start = counter();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (sqlite && (c.released || c.nested))
            continue;
        hold();
        busyRuns = 0;
        busyRelease = c.released ? std::function<void()>([&] { EXPECT_TRUE(conn.commit()); }) : nullptr;
        if (c.nested) {
            ASSERT_TRUE(d.beginTransaction(b, false));
        }
        const int before = names(b).size();
        const RoutineResult r = call(QStringLiteral("teszt_Foglalt"), {}, b);
        busyRelease = nullptr;
        if (c.nested)
            b.rollback();
        if (d.inTransaction(conn)) {
            ASSERT_TRUE(conn.rollback());
        }
        EXPECT_EQ(r.ok(), c.ok) << r.message.toStdString();
        EXPECT_FALSE(d.inTransaction(b));
        const int after = names(b).size();
        if (c.ok) {
            EXPECT_EQ(busyRuns, 2);
            EXPECT_EQ(after, before + 1);
        } else {
            EXPECT_EQ(r.code, DbError::Timeout) << r.message.toStdString();
            EXPECT_EQ(busyRuns > 1, !c.nested && !sqlite);
            EXPECT_TRUE(
                r.message.startsWith(str("Az adatbázist egy másik munkaállomás foglalja, próbálja újra később.\n")))
                << r.message.toStdString();
            EXPECT_FALSE(r.message.section(QLatin1Char('\n'), 1).trimmed().isEmpty()); // the engine's text
            EXPECT_EQ(after, before); // nothing half-saved
        }
    }
    // The released holder's 100 and one raise of the routine; nothing of the failed runs.
    EXPECT_EQ(counter(), start + (sqlite ? 0 : 101));
}

KALVORA_DB_TEST_SUITE(RoutinesDb);
