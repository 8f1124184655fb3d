// The change-log viewer's sub-number log (KALVORA_BENCH_NAPLO_ROWS rows, 1,000,000 by default,
// spread over the days of 2024-2026, the three operation kinds in turn) read as a log frame
// reads it: LogSelectQuery makes the view's statement with the kind, the period, the kind
// switches, the filter and the order as bound values, and a Dataset opens it and reads every
// row; against the same statement run bare with the same bound values on a forward-only
// query. Three reads: one month's inserts, the same with a subject filter ("kére", begins with,
// any case) and sorted by the operation time. On SQLite (a file in /tmp, built once) and, when
// KALVORA_TEST_PG holds a connection string, on PostgreSQL. Rows are dated at midnight.

#include "bench/BenchTable.h"
#include "database/Schema.h"
#include "platform/data/ConnectionString.h"
#include "platform/data/Dataset.h"
#include "registry/model/log/LogSelectService.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

namespace naplobench {

int rowCount()
{
    return benchEnvCount("KALVORA_BENCH_NAPLO_ROWS", 1000000);
}

// The database with the schema and the log's rows, made once per engine and kept between runs.
bool prepare(const BenchEngine &engine, QString *error)
{
    if (QSqlDatabase::contains(engine.connection) && QSqlDatabase::database(engine.connection, false).isOpen())
        return true;
    if (!openBenchConnection(engine.connectionString, engine.connection, error))
        return false;
    QSqlDatabase db = QSqlDatabase::database(engine.connection, false);
    if (!Schema::update(db, error))
        return false;
    const int rows = rowCount();
    if (benchTableHolds(db, QStringLiteral("IktAlszamNaplo"), rows))
        return true;
    const Dialect &d = Dialect::of(db);
    const QStringList subjects = {QStringLiteral("Kérelem"),   QStringLiteral("Határozat"),
                                  QStringLiteral("Végzés"),    QStringLiteral("Idézés"),
                                  QStringLiteral("Értesítés"), QStringLiteral("Jegyzőkönyv")};
    QString subject = QStringLiteral("CASE n % 6");
    for (int i = 0; i < subjects.size(); ++i)
        subject += QStringLiteral(" WHEN %1 THEN %2").arg(i).arg(d.quote(subjects.at(i)));
    subject += QStringLiteral(" END");
    const QString fill = QStringLiteral(
                             "INSERT INTO IktAlszamNaplo (IktAlszamID, IktFoszamID, IAAlszam, IATargy, MuveletID, "
                             "MuveletDatuma, MuveletvegzoID) WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 "
                             "FROM s WHERE n < %1) SELECT n, (SELECT MIN(IktFoszamID) FROM IktFoszam) + n % 100, 1 + n "
                             "% 7, %2 || ' ' || n, 1 + n % 3, %3, -1000 "
                             "FROM s")
                             .arg(rows)
                             .arg(subject,
                                  d.addDays(d.dateLiteral(QDate(2024, 1, 1)), QStringLiteral("(n / 3) % 1096")));
    // One book with 100 cases the log's rows belong to (the view reads their numbers).
    const QStringList cases = {
        QStringLiteral("DELETE FROM IktAlszamNaplo"),
        QStringLiteral("INSERT INTO IktIratkezelesTipus (Azonosito, Megnevezes, Iktatoszammaszk) "
                       "SELECT 'A', 'Alap', '<Foszam>-<alszam>/<ev>' WHERE NOT EXISTS "
                       "(SELECT 1 FROM IktIratkezelesTipus)"),
        QStringLiteral("INSERT INTO IktEvek (IKtEv, Alszamkezdosorszama, Onkormanyzati, Irattaritetelszammaszk, "
                       "Erkeztetoszammaszk, Erkeztetosorszammaszk, Erkkonyvazmaszk, Iratkezeles, Iktatoszammaszk, "
                       "IKtElsoalszamletakar, KimenoIratAzonmaszk) SELECT 2026, 1, 1, 'x', 'x', 'x', 'x', "
                       "(SELECT MIN(ID) FROM IktIratkezelesTipus), '<Foszam>-<alszam>/<ev>', 0, 'x' "
                       "WHERE NOT EXISTS (SELECT 1 FROM IktEvek WHERE IKtEv = 2026)"),
        QStringLiteral("INSERT INTO IktSzervEgyseg (SzervNev) SELECT 'Mérés' WHERE NOT EXISTS "
                       "(SELECT 1 FROM IktSzervEgyseg WHERE SzervNev = 'Mérés')"),
        QStringLiteral("INSERT INTO IktIktatoKonyv (IKKod, IKNev, IKEv, SzervID, IKGyujtoFelsoHatar) "
                       "SELECT 'N', 'Napló mérés', 2026, (SELECT MAX(SzervID) FROM IktSzervEgyseg WHERE SzervNev = "
                       "'Mérés'), 9 WHERE NOT EXISTS (SELECT 1 FROM IktIktatoKonyv WHERE IKNev = 'Napló mérés')"),
        QStringLiteral("INSERT INTO IktSavok (SavMegnev, SavIktatoKonyv, SavAlsohatar, SavKovetkezo, SzervEgysegID) "
                       "SELECT 'Sáv', K.IktatoKonyvID, 10, 10, K.SzervID FROM IktIktatoKonyv K WHERE K.IKNev = "
                       "'Napló mérés' AND NOT EXISTS (SELECT 1 FROM IktSavok S WHERE S.SavIktatoKonyv = "
                       "K.IktatoKonyvID)"),
        QStringLiteral("INSERT INTO IktFoszam (IFFoszam, IFEv, IFIktatoKonyvID, IFSavID, IFSzervEgysegID, IFTargy, "
                       "IktAllapotID) WITH RECURSIVE s(n) AS (SELECT 10 UNION ALL SELECT n + 1 FROM s WHERE n < 109) "
                       "SELECT n, 2026, B.SavIktatoKonyv, B.SavID, B.SzervEgysegID, 'Ügy', 1 FROM s, IktSavok B "
                       "JOIN IktIktatoKonyv K ON K.IktatoKonyvID = B.SavIktatoKonyv WHERE K.IKNev = 'Napló mérés' "
                       "AND NOT EXISTS (SELECT 1 FROM IktFoszam F WHERE F.IFIktatoKonyvID = K.IktatoKonyvID)"),
    };
    return runBenchSteps(db, cases + QStringList{fill}, {QStringLiteral("IktAlszamNaplo")}, error);
}

struct Read {
    const char *name;
    QString typed; // the subject filter cell
    QString order;
};

void applyRead(Dataset &ds, const Read &read)
{
    LogSelectQuery query(AlszamLogBeallitas());
    query.setMuvelet(1);
    query.setIdoszak(HonapIdoszak(2026, 5));
    ListFilter filter;
    filter.addTyped(FieldKind::String, QStringLiteral("IATargy"), QStringLiteral("Tárgy"), read.typed);
    query.applyTo(ds, filter, read.order);
}

void viaLog(benchmark::State &state, const BenchEngine &engine, const Read &read)
{
    if (!prepareOrSkip(state, engine, prepare))
        return;
    Dataset ds;
    ds.setConnectionName(engine.connection);
    for (const LogOszlop &o : AlszamLogBeallitas().oszlopok)
        ds.addField(o.field, o.kind, o.size).setOrigin(o.field);
    qint64 checksum = 0;
    int got = 0;
    for (auto _ : state) {
        applyRead(ds, read);
        got = readBenchList(state, ds, QStringLiteral("IktAlszamID"), QStringLiteral("IATargy"), rowCount(), checksum);
        if (got < 0)
            return;
    }
    state.counters["rows"] = got;
    benchmark::DoNotOptimize(checksum);
}

void bare(benchmark::State &state, const BenchEngine &engine, const Read &read)
{
    if (!prepareOrSkip(state, engine, prepare))
        return;
    QSqlDatabase db = QSqlDatabase::database(engine.connection, false);
    const Dialect &d = Dialect::of(db);
    // The statement and the values the log's query gives.
    Dataset model;
    model.setConnectionName(engine.connection);
    applyRead(model, read);
    const QString sql = model.sql();
    const QList<Param> params = model.params();
    qint64 checksum = 0;
    int rows = 0;
    for (auto _ : state) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.prepare(sql);
        for (const Param &p : params)
            q.bindValue(QLatin1Char(':') + p.name, d.valueToSql(p.value));
        if (!execOrSkip(state, q))
            return;
        rows = 0;
        while (q.next()) {
            checksum += q.value(1).toInt() + int(q.value(4).toString().size());
            ++rows;
        }
    }
    state.counters["rows"] = rows;
    benchmark::DoNotOptimize(checksum);
}

const bool registered = [] {
    static const std::vector<BenchEngine> engines = benchEngines(QStringLiteral("bench_naplo"),
                                                                 QStringLiteral("kalvora_bench_naplo.db"));
    static const std::vector<Read> reads{
        {"Month", QString(), QString()},
        {"SubjectFilter", QStringLiteral("kére"), QString()},
        {"SortByTime", QString(), QStringLiteral(" ORDER BY MuveletDatuma ASC")},
    };
    for (const BenchEngine &e : engines)
        for (const Read &r : reads) {
            const std::string base = std::string("AlszamNaplo_") + r.name + "/" + e.name;
            registerWithFloor(base, benchmark::kMillisecond, 20, viaLog, bare, e, r);
        }
    return true;
}();

} // namespace naplobench
