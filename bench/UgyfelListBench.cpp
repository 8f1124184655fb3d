// The client register over 60,000 clients with 110,000 addresses, in the schema's own tables
// with their indexes. The list as the client window opens it: its statement, a family-name
// filter typed without accents ("kovacs" finds "Kovács") becoming a ListFilter on the
// accent-insensitive column, ListQuery with the window's row limit of 500, the list's Dataset
// opened and its first 500 rows read; against the same query written by hand with bound
// parameters on a bare forward-only query. And the person list of the representative and
// spouse boxes (every client with two addresses) read whole through a Dataset, against a
// bare query. On SQLite and, when KALVORA_TEST_PG is set, on PostgreSQL.

#include "bench/UgyfelBenchTable.h"
#include "database/Schema.h"
#include "platform/data/ConnectionString.h"
#include "platform/data/Dataset.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>

// Named: the benchmarks build as one unity file.
namespace ugyfel_bench {

constexpr int kUgyfelek = 60000;
// Every client has a permanent address (type 1, primary); five in six also a place of stay
// (type 2).
constexpr int kTartozkodasiCimek = 50000;
constexpr int kCimek = kUgyfelek + kTartozkodasiCimek;
constexpr int kTelepulesek = 300;
constexpr int kUtcak = 3000;
const QString kTyped = QStringLiteral("kovacs");

// The schema, and the clients with their addresses unless the tables hold them already.
bool fillUgyfelek(QSqlDatabase &db, QString *error)
{
    if (!Schema::update(db, error))
        return false;
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("SELECT (SELECT COUNT(*) FROM SzeUgyfel), (SELECT COUNT(*) FROM SzeUgyfelCim)"))
        && q.next() && q.value(0).toInt() == kUgyfelek && q.value(1).toInt() == kCimek)
        return true;
    q.finish();
    // Family names spread over twenty names, accents included; 1 in 20 is "Kovács".
    const QString vezNev = QStringLiteral(
        "CASE n % 20 WHEN 0 THEN 'Kovács' WHEN 1 THEN 'Nagy' WHEN 2 THEN 'Kis' WHEN 3 THEN 'Szabó' WHEN 4 THEN 'Tóth' "
        "WHEN 5 THEN 'Horváth' WHEN 6 THEN 'Varga' WHEN 7 THEN 'Molnár' WHEN 8 THEN 'Németh' WHEN 9 THEN 'Farkas' "
        "WHEN 10 THEN 'Balogh' WHEN 11 THEN 'Papp' WHEN 12 THEN 'Takács' WHEN 13 THEN 'Juhász' "
        "WHEN 14 THEN 'Lakatos' WHEN 15 THEN 'Mészáros' WHEN 16 THEN 'Oláh' WHEN 17 THEN 'Simon' "
        "WHEN 18 THEN 'Rácz' ELSE 'Fekete' END");
    const QString utoNev = QStringLiteral("'Ügyfél' || n");
    const QString szulido = benchLiteral(Dialect::of(db).dateToSql(QDate(1950, 1, 1)));
    // The rows made here are the last ones of their tables: ids counted back from the largest.
    QStringList steps = benchUgyfelekTorolve();
    steps << QStringLiteral("DELETE FROM SzeHaztartas")
          << QStringLiteral("INSERT INTO SzeUgyfel (UgyfelNev, vez_nev, uto_nev, neme, szulido, szulhely, anyjaneve, "
                            "tajszam, aktiv, TipusID, rogzitesdatuma) ")
            + benchSequence(kUgyfelek)
            + QStringLiteral("SELECT %1 || ' ' || %2, %1, %2, CASE WHEN n % 2 = 0 THEN '1' ELSE '2' END, "
                             "%3, %4 - n % %5, 'Anya ' || n, "
                             "CAST(100000000 + n AS VARCHAR(11)), CASE WHEN n % 10 = 7 THEN 0 ELSE 1 END, "
                             "CASE n % 3 WHEN 0 THEN 'K' WHEN 1 THEN 'L' ELSE 'J' END, CURRENT_TIMESTAMP FROM s")
                  .arg(vezNev, utoNev, szulido, benchUtolso("TelepulesID", "CimTelepules"),
                       QString::number(kTelepulesek))
          << benchUgyfelCimek(1, QStringLiteral("U.UgyfelID"), kUtcak, 200)
          << benchUgyfelCimek(2, QStringLiteral("(U.UgyfelID * 7)"), kUtcak, 50, QStringLiteral("U.UgyfelID % 6 <> 0"));
    // Settlements and streets once (street names are unique).
    return benchUgyfelLepesek(db, steps, kTelepulesek, kUtcak, error);
}

// The connection, opened once per engine, with the register filled.
bool prepare(const BenchEngine &engine, QString *error)
{
    return openBenchDatabase(engine, fillUgyfelek, error);
}

void listViaWindow(benchmark::State &state, const BenchEngine &engine)
{
    if (!prepareOrSkip(state, engine, prepare))
        return;
    Dataset ds;
    benchUgyfelListaDataset(ds, engine.connection);
    ds.addField(QStringLiteral("UgyfelNev"), FieldKind::String, 50).setOrigin(QStringLiteral("SZ.UgyfelNev"));
    const QString sqlTemplate = ds.sql();
    qint64 checksum = 0;
    for (auto _ : state)
        if (!benchUgyfelListaOlvasas(state, ds, sqlTemplate, kTyped, QString(), checksum))
            return;
    benchmark::DoNotOptimize(checksum);
}

void listBare(benchmark::State &state, const BenchEngine &engine)
{
    if (!prepareOrSkip(state, engine, prepare))
        return;
    QSqlDatabase db = QSqlDatabase::database(engine.connection, false);
    const QString sql = benchUgyfelListaBareSql(Dialect::of(db), QString());
    qint64 checksum = 0;
    for (auto _ : state)
        if (!benchUgyfelListaBareOlvasas(state, db, sql, kTyped, checksum))
            return;
    benchmark::DoNotOptimize(checksum);
}

void kepviseloViaDataset(benchmark::State &state, const BenchEngine &engine)
{
    if (!prepareOrSkip(state, engine, prepare))
        return;
    Dataset ds;
    ds.setConnectionName(engine.connection);
    ds.setSql(UgyfelService::kepviseloSql());
    // The window's calculated column of the boxes: birth place and date.
    ds.addCalcField(QStringLiteral("szulidoeshely"), FieldKind::String, 80);
    ds.onCalcFields = [](Dataset &d) {
        QStringList parts;
        const QString hely = d.fieldByName(QStringLiteral("TelepulesNev"))->asString();
        if (!hely.isEmpty())
            parts << hely;
        const QDate ido = d.fieldByName(QStringLiteral("SzulIdo"))->asDate();
        if (ido.isValid())
            parts << ido.toString(QStringLiteral("yyyy.MM.dd"));
        d.fieldByName(QStringLiteral("szulidoeshely"))->setValue(parts.join(QStringLiteral(", ")));
    };
    qint64 checksum = 0;
    for (auto _ : state) {
        try {
            ds.open();
        } catch (const DatasetError &e) {
            state.SkipWithError(e.message().toStdString().c_str());
            return;
        }
        // The boxes' lookups search the whole list: every row is read.
        ds.last();
        Field *id = ds.fieldByName(QStringLiteral("UgyfelID"));
        Field *cim = ds.fieldByName(QStringLiteral("Cim"));
        checksum += ds.recordCount() + id->asInteger() + int(cim->asString().size());
        ds.close();
    }
    benchmark::DoNotOptimize(checksum);
}

void kepviseloBare(benchmark::State &state, const BenchEngine &engine)
{
    if (!prepareOrSkip(state, engine, prepare))
        return;
    QSqlDatabase db = QSqlDatabase::database(engine.connection, false);
    const QString sql = UgyfelService::kepviseloSql().join(QLatin1Char('\n'));
    qint64 checksum = 0;
    for (auto _ : state) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!execOrSkip(state, q, sql))
            return;
        const int columns = q.record().count();
        while (q.next())
            for (int c = 0; c < columns; ++c)
                checksum += q.value(c).toString().size();
    }
    benchmark::DoNotOptimize(checksum);
}

const bool registeredUgyfel = [] {
    static const std::vector<BenchEngine> engines = benchEngines(QStringLiteral("bench_ugyfel"),
                                                                 QStringLiteral("kalvora_bench_ugyfel_60k.db"));
    for (const BenchEngine &e : engines) {
        const std::string list = std::string("Ugyfel60k_VezNevAI_First500/") + e.name;
        registerWithFloor(list, benchmark::kMicrosecond, 100, listViaWindow, listBare, e);
        const std::string kepviselo = std::string("Ugyfel60k_Kepviselo/") + e.name;
        registerWithFloor(kepviselo, benchmark::kMillisecond, 5, kepviseloViaDataset, kepviseloBare, e);
    }
    return true;
}();

} // namespace ugyfel_bench
