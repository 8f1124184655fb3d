#pragma once
// The big tables the benchmarks read: built once per database and kept between runs.

#include "database/Schema.h"
#include "platform/core/Currency.h"
#include "platform/data/ConnectionString.h"
#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <benchmark/benchmark.h>
#include <functional>
#include <string>
#include <vector>

// An engine a benchmark runs on: its label, the connection's name and its connection string.
struct BenchEngine {
    const char *name;
    QString connection;
    QString connectionString;
};

// SQLite on sqliteFile in the temporary folder, and PostgreSQL when KALVORA_TEST_PG holds a
// connection string; the connections are named connectionPrefix + "_sqlite" and "_pg".
inline std::vector<BenchEngine> benchEngines(const QString &connectionPrefix, const QString &sqliteFile)
{
    std::vector<BenchEngine> engines{
        {"SQLite", connectionPrefix + QStringLiteral("_sqlite"),
         QStringLiteral("Provider=SQLite;Data Source=%1").arg(QDir::temp().filePath(sqliteFile))}};
    const QString pg = qEnvironmentVariable("KALVORA_TEST_PG");
    if (!pg.isEmpty()) {
        // On the server too a database of the benchmark's own, named as its SQLite file: the
        // benchmarks fill the same tables with rows the others' deletes would trip over.
        ConnectionString cs = ConnectionString::parse(pg);
        cs.initialCatalog = QFileInfo(sqliteFile).completeBaseName();
        engines.push_back({"PostgreSQL", connectionPrefix + QStringLiteral("_pg"), cs.toString()});
    }
    return engines;
}

// The server database cs names made when missing, through the server's own "postgres"
// database under connection + "_admin"; nothing on SQLite.
inline void makeBenchServerDatabase(const ConnectionString &cs, const QString &connection)
{
    if (cs.engine != ConnectionString::Engine::PostgreSQL || cs.initialCatalog.isEmpty())
        return;
    ConnectionString server = cs;
    server.initialCatalog = QStringLiteral("postgres");
    const QString admin = connection + QStringLiteral("_admin");
    if (server.open(admin)) {
        QSqlDatabase db = QSqlDatabase::database(admin, false);
        QSqlQuery q(db);
        q.prepare(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"));
        q.addBindValue(cs.initialCatalog);
        if (q.exec() && !q.next())
            q.exec(QStringLiteral("CREATE DATABASE ") + Dialect::of(db).quoteIdentifier(cs.initialCatalog));
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(admin);
}

// Opens connectionString under connection; a server database it names is made first when missing.
inline bool openBenchConnection(const QString &connectionString, const QString &connection, QString *error)
{
    const ConnectionString cs = ConnectionString::parse(connectionString);
    makeBenchServerDatabase(cs, connection);
    return cs.open(connection, error);
}

// Brings the schema of the benchmark's database up to date and sets its program type.
inline bool benchSchema(QSqlDatabase &db, int programType, QString *error)
{
    return Schema::update(db, error) && Dialect::of(db).setProgramType(db, programType, error);
}

// Whether table holds exactly rows rows: what an earlier run built is kept.
inline bool benchTableHolds(const QSqlDatabase &db, const QString &table, int rows)
{
    QSqlQuery q(db);
    return q.exec(QStringLiteral("SELECT COUNT(*) FROM ") + table) && q.next() && q.value(0).toInt() == rows;
}

// Opens the connection once; unless table already holds rows rows, builds it anew in one
// transaction from the statements build gives (create, fill, indexes), then ANALYZE.
inline bool prepareBenchTable(const QString &connection, const QString &connectionString, const QString &table,
                              int rows, const std::function<QStringList(const Dialect &)> &build, QString *error)
{
    if (QSqlDatabase::contains(connection) && QSqlDatabase::database(connection, false).isOpen())
        return true;
    if (!openBenchConnection(connectionString, connection, error))
        return false;
    QSqlDatabase db = QSqlDatabase::database(connection, false);
    if (benchTableHolds(db, table, rows))
        return true;
    QSqlQuery q(db);
    q.exec(QStringLiteral("DROP TABLE IF EXISTS ") + table);
    db.transaction();
    for (const QString &sql : build(Dialect::of(db)))
        if (!q.exec(sql)) {
            *error = q.lastError().text();
            db.rollback();
            return false;
        }
    db.commit();
    q.exec(QStringLiteral("ANALYZE ") + table);
    return true;
}

// Opens a list's dataset (its statement already applied) and reads up to rows records the way a
// grid does, adding the key and the length of a text to checksum. Closing a list not read to its
// end costs a cancel on PostgreSQL, so the close is outside the measured time. The records read;
// -1 when the list did not open (the benchmark is then skipped).
inline int readBenchList(benchmark::State &state, Dataset &ds, const QString &keyField, const QString &textField,
                         int rows, qint64 &checksum)
{
    try {
        ds.open();
    } catch (const DatasetError &e) {
        state.SkipWithError(e.message().toStdString().c_str());
        return -1;
    }
    Field *key = ds.fieldByName(keyField);
    Field *text = ds.fieldByName(textField);
    int read = 0;
    for (; read < rows && !ds.eof(); ++read) {
        if (read > 0)
            ds.next();
        checksum += key->asInteger() + int(text->asString().size());
    }
    state.PauseTiming();
    ds.close();
    state.ResumeTiming();
    return read;
}

// readBenchList that must read all rows records; false when it did not (the run then skipped, with
// tooFew when the list held fewer).
inline bool readWholeBenchList(benchmark::State &state, Dataset &ds, const QString &keyField, const QString &textField,
                               int rows, qint64 &checksum, const char *tooFew)
{
    const int read = readBenchList(state, ds, keyField, textField, rows, checksum);
    if (read < 0)
        return false;
    if (read != rows) {
        state.SkipWithError(tooFew);
        return false;
    }
    return true;
}

// Opens the engine's connection once and fills it (fill builds what is missing); a connection
// whose fill failed is closed again. False with the reason.
inline bool openBenchDatabase(const BenchEngine &engine, const std::function<bool(QSqlDatabase &, QString *)> &fill,
                              QString *error)
{
    if (QSqlDatabase::contains(engine.connection) && QSqlDatabase::database(engine.connection, false).isOpen())
        return true;
    if (!openBenchConnection(engine.connectionString, engine.connection, error))
        return false;
    QSqlDatabase db = QSqlDatabase::database(engine.connection, false);
    if (fill(db, error))
        return true;
    db.close();
    return false;
}

// A count from the environment variable name when it holds one above 0, else fallback.
inline int benchEnvCount(const char *name, int fallback)
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue(name, &ok);
    return ok && n > 0 ? n : fallback;
}

// A value the dialect formatted (a date, a number) as a literal of a statement: in single quotes.
inline QString benchLiteral(const QVariant &v)
{
    return QLatin1Char('\'') + v.toString() + QLatin1Char('\'');
}

// The numbers 1 to n as the rows of s(n), put before the SELECT that reads them.
inline QString benchSequence(int n)
{
    return QStringLiteral("WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < %1) ").arg(n);
}

// Runs sql on q; false with the engine's message and the statement in *error.
inline bool benchExec(QSqlQuery &q, const QString &sql, QString *error)
{
    if (q.exec(sql))
        return true;
    *error = q.lastError().text() + QStringLiteral(": ") + sql;
    return false;
}

// Runs the prepared statement of q with the values bound; false with the engine's message in *error.
inline bool benchExec(QSqlQuery &q, QString *error)
{
    if (q.exec())
        return true;
    *error = q.lastError().text();
    return false;
}

// A statement prepared once for a floor's loop; raises DatasetError when it cannot be.
inline QSqlQuery benchPrepared(QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw DatasetError(q.lastError().text());
    return q;
}

// Runs a prepared statement with binds (by position); its first value, if it returns one.
// Raises DatasetError on failure.
inline QVariant benchRun(QSqlQuery &q, const QVariantList &binds)
{
    for (qsizetype i = 0; i < binds.size(); ++i)
        q.bindValue(int(i), binds[i]);
    if (!q.exec())
        throw DatasetError(q.lastError().text());
    const QVariant v = q.isSelect() && q.next() ? q.value(0) : QVariant();
    q.finish();
    return v;
}

// The first column of the first row of sql as a whole number; fallback when there is no row.
inline int benchScalar(const QSqlDatabase &db, const QString &sql, int fallback = 0)
{
    QSqlQuery s(db);
    s.exec(sql);
    return s.next() ? s.value(0).toInt() : fallback;
}

// ANALYZE of each of the tables.
inline void analyzeBenchTables(const QSqlDatabase &db, const QStringList &tables)
{
    QSqlQuery q(db);
    for (const QString &table : tables)
        q.exec(QStringLiteral("ANALYZE ") + table);
}

// Runs the statements in one transaction, rolled back at the first failure (its message and
// statement in *error), then ANALYZE of each of the tables.
inline bool runBenchSteps(QSqlDatabase &db, const QStringList &steps, const QStringList &analyze, QString *error)
{
    QSqlQuery q(db);
    db.transaction();
    for (const QString &sql : steps)
        if (!benchExec(q, sql, error)) {
            db.rollback();
            return false;
        }
    db.commit();
    analyzeBenchTables(db, analyze);
    return true;
}

// Runs the statement of q (prepared and bound, or sql when given); false after marking the run
// skipped with the engine's message.
inline bool execOrSkip(benchmark::State &state, QSqlQuery &q)
{
    if (q.exec())
        return true;
    state.SkipWithError(q.lastError().text().toStdString().c_str());
    return false;
}

inline bool execOrSkip(benchmark::State &state, QSqlQuery &q, const QString &sql)
{
    if (q.exec(sql))
        return true;
    state.SkipWithError(q.lastError().text().toStdString().c_str());
    return false;
}

// A forward-only statement with its values bound by position, run: what a hand-written read does.
inline QSqlQuery bareQuery(const QSqlDatabase &db, const QString &sql, const QVariantList &binds = {})
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(sql);
    for (const QVariant &b : binds)
        q.addBindValue(b);
    q.exec();
    return q;
}

// Reads the columns of the current row of q from first up to columns, as a list holds them.
inline void readBenchColumns(const QSqlQuery &q, int columns, int first = 0)
{
    for (int c = first; c < columns; ++c) {
        const QVariant v = q.value(c);
        benchmark::DoNotOptimize(v);
    }
}

// Reads every row of q (at most limit when it is not negative), every column; the rows read.
inline int readBenchRows(QSqlQuery q, int limit = -1)
{
    int n = 0;
    while ((limit < 0 || n < limit) && q.next()) {
        readBenchColumns(q, q.record().count(), 0);
        ++n;
    }
    return n;
}

// The statements that empty the client register, what refers to a client within it first.
inline QStringList benchClientsEmptied()
{
    return {QStringLiteral("DELETE FROM SzeUgyfelHHH"), QStringLiteral("DELETE FROM SzeTag"),
            QStringLiteral("DELETE FROM SzeUgyfelCim"),
            QStringLiteral("UPDATE SzeUgyfel SET KepviseloID = NULL, HazastarsElettarsID = NULL"),
            QStringLiteral("DELETE FROM SzeUgyfel")};
}

// The officer "Ügyintéző" unless there.
inline QString benchOfficerRow()
{
    return QStringLiteral("INSERT INTO Dolgozo (DolgozoNev, TipusID) SELECT 'Ügyintéző', 1 WHERE NOT EXISTS"
                          " (SELECT 1 FROM Dolgozo WHERE DolgozoNev = 'Ügyintéző')");
}

// The officer, the payment mode "Postai" and the computation mode "Alap" a grant refers to, each
// unless there.
inline QStringList benchGrantLookupRows()
{
    return {benchOfficerRow(),
            QStringLiteral("INSERT INTO PugyUtalasTipus (PugyUtalasTipus) SELECT 'Postai' WHERE NOT EXISTS"
                           " (SELECT 1 FROM PugyUtalasTipus WHERE PugyUtalasTipus = 'Postai')"),
            QStringLiteral("INSERT INTO EllSzamolasMod (SzamolasMod) SELECT 'Alap' WHERE NOT EXISTS"
                           " (SELECT 1 FROM EllSzamolasMod WHERE SzamolasMod = 'Alap')")};
}

// The officer of the grants' own lookups.
inline int benchOfficer(const QSqlDatabase &db)
{
    return benchScalar(db, QStringLiteral("SELECT MIN(DolgozoID) FROM Dolgozo WHERE DolgozoNev = 'Ügyintéző'"));
}

// The statements of a list bench's grants from the payments and grants emptied: an officer, a
// payment and a computation mode, a place, clients clients born on 4 March 1970 with a primary
// address there, a monthly title of kind 2103 and grants grants of module 14 (number "H-n",
// taken on and paid from datum, a per-head income of 31,250) spread over the clients in turn.
inline QStringList benchListGrantSteps(const Dialect &d, const QString &datum, int clients, int grants)
{
    const QString szul = benchLiteral(d.dateToSql(QDate(1970, 3, 4)));
    return {
        QStringLiteral("DELETE FROM PugyPenzugy"),
        QStringLiteral("DELETE FROM EllFelvetel"),
        QStringLiteral("INSERT INTO Dolgozo (DolgozoNev, TipusID) VALUES ('Kiss Anna', 1)"),
        QStringLiteral("INSERT INTO PugyUtalasTipus (PugyUtalasTipus) VALUES ('Postai')"),
        QStringLiteral("INSERT INTO EllSzamolasMod (SzamolasMod) VALUES ('Havi')"),
        QStringLiteral("INSERT INTO CimTelepules (IrSzam, TelepulesNev) VALUES ('9999', 'Példafalva')"),
        QStringLiteral("INSERT INTO SzeUgyfel (UgyfelNev, szulido, anyjaneve, TipusID) ") + benchSequence(clients)
            + QStringLiteral("SELECT 'Ügyfél ' || n, %1, 'Anya ' || n, 'J' FROM s").arg(szul),
        QStringLiteral("INSERT INTO SzeUgyfelCim (UgyfelID, CimTipusID, Elsodleges, TelepulesID, Hazszam) "
                       "SELECT UgyfelID, 1, 1, (SELECT MAX(TelepulesID) FROM CimTelepules), '1.' FROM SzeUgyfel"),
        QStringLiteral("INSERT INTO EllJogcim (Jogcim, EllFormaID, SzamolasModID, Folyositas) VALUES ('Havi', 2103, "
                       "(SELECT MAX(SzamolasModID) FROM EllSzamolasMod), 'R')"),
        QStringLiteral("INSERT INTO EllFelvetel (UgyfelID, FelvetelDatuma, FolyositasDatum, FelvUgyiratszam, "
                       "EllFormaID, JogcimID, UgyintezoID, UtalasTipusID, FelvEgyFoJov, ModulID) ")
            + benchSequence(grants)
            + QStringLiteral("SELECT (SELECT MIN(UgyfelID) FROM SzeUgyfel) + n % %1, %2, %2, 'H-' || n, 2103, "
                             "(SELECT MAX(JogcimID) FROM EllJogcim), (SELECT MAX(DolgozoID) FROM Dolgozo), "
                             "(SELECT MAX(PugyUtalasTipusID) FROM PugyUtalasTipus), %3, 14 FROM s")
                  .arg(clients)
                  .arg(datum, d.currencyLiteral(Currency::fromInt(31250))),
    };
}

// Runs prepare (which gives the reason it failed); false after marking the run skipped with it.
inline bool prepareOrSkip(benchmark::State &state, const std::function<bool(QString *)> &prepare)
{
    QString error;
    if (prepare(&error))
        return true;
    state.SkipWithError(error.toStdString().c_str());
    return false;
}

inline bool prepareOrSkip(benchmark::State &state, const BenchEngine &engine,
                          bool (*prepare)(const BenchEngine &, QString *))
{
    return prepareOrSkip(state, [&](QString *error) { return prepare(engine, error); });
}

// openBenchDatabase, its connection in db; false after marking the run skipped with the reason.
inline bool openBenchOrSkip(benchmark::State &state, const BenchEngine &engine,
                            const std::function<bool(QSqlDatabase &, QString *)> &fill, QSqlDatabase &db)
{
    if (!prepareOrSkip(state, [&](QString *error) { return openBenchDatabase(engine, fill, error); }))
        return false;
    db = QSqlDatabase::database(engine.connection, false);
    return true;
}

// PostgreSQL: the engine moved to a database of the benchmark's own on the same server, created
// when missing; other engines as they are.
inline BenchEngine ownBenchDatabase(const BenchEngine &engine, const QString &database)
{
    ConnectionString cs = ConnectionString::parse(engine.connectionString);
    if (cs.engine != ConnectionString::Engine::PostgreSQL)
        return engine;
    cs.initialCatalog = database;
    // Made now: some benchmarks open it in worker processes of their own.
    makeBenchServerDatabase(cs, engine.connection);
    return BenchEngine{engine.name, engine.connection, cs.toString()};
}

// Opens the engine's database once more under connection (one of that name already there is
// replaced), the connection the program's own code reads.
inline bool reopenBenchConnection(const BenchEngine &engine, const QString &connection, QString *error)
{
    if (QSqlDatabase::contains(connection)) {
        QSqlDatabase::database(connection, false).close();
        QSqlDatabase::removeDatabase(connection);
    }
    return openBenchConnection(engine.connectionString, connection, error);
}

// The bench's database of its own (ownBenchDatabase) opened and filled once on the engine's
// connection, and opened again under programConnection, which the program's own code reads.
inline bool openOwnBenchDatabase(const BenchEngine &given, const QString &database,
                                 const std::function<bool(QSqlDatabase &, QString *)> &fill,
                                 const QString &programConnection, QString *error)
{
    const BenchEngine engine = ownBenchDatabase(given, database);
    return openBenchDatabase(engine, fill, error) && reopenBenchConnection(engine, programConnection, error);
}

// Registers a benchmark as name and the floor it is measured against as name + "/floor", both in
// unit with a fixed number of iterations; args follow the state in both.
template <class Path, class Floor, class... Args>
inline void registerWithFloor(const std::string &name, benchmark::TimeUnit unit, int iterations, Path path, Floor floor,
                              const Args &...args)
{
    benchmark::RegisterBenchmark(name.c_str(), path, args...)->Unit(unit)->Iterations(iterations);
    benchmark::RegisterBenchmark((name + "/floor").c_str(), floor, args...)->Unit(unit)->Iterations(iterations);
}

// Registers name + "/" + the engine's name and its floor (registerWithFloor) on every engine of
// benchEngines(connectionPrefix, sqliteFile).
template <class Path, class Floor>
inline bool registerOnBenchEngines(const QString &connectionPrefix, const QString &sqliteFile, const std::string &name,
                                   benchmark::TimeUnit unit, int iterations, Path path, Floor floor)
{
    for (const BenchEngine &e : benchEngines(connectionPrefix, sqliteFile))
        registerWithFloor(name + "/" + e.name, unit, iterations, path, floor, e);
    return true;
}
