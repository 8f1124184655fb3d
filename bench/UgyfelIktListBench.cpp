// The registry's client register over 100,000 clients with 180,000 addresses (counts from
// KALVORA_BENCH_UGYFELIKT_CLIENTS and KALVORA_BENCH_UGYFELIKT_ADDRESSES), in the schema's own
// tables with their indexes. The list as the window builds it: its statement, an accent-free
// family-name prefix ("kovacs" finds "Kovács") as a ListFilter on the accent-insensitive
// column, the window's order by the name without title and its row limit of 500 through
// ListQuery, the list's Dataset opened and its 500 rows read; against the same query written by
// hand with bound values on a bare forward-only query. On SQLite and, when KALVORA_TEST_PG is
// set, on PostgreSQL.

#include "bench/BenchTable.h"
#include "common/lists/ListFilter.h"
#include "common/lists/ListQuery.h"
#include "common/ugyfel/UgyfelService.h"
#include "database/Schema.h"
#include "platform/data/ConnectionString.h"
#include "platform/data/Dataset.h"
#include "platform/data/DatasetUtils.h"
#include "programs/tavrin/torzs/UgyfelIktService.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <benchmark/benchmark.h>

// Named: the benchmarks build as one unity file.
namespace ugyfelikt_bench {

constexpr int kTelepulesek = 300;
constexpr int kUtcak = 3000;
constexpr int kListReadRows = 500;
constexpr int kWindowFetchChunk = 50;
const QString kTyped = QStringLiteral("kovacs");

// Every client has a primary home address; the rest of the addresses are places of stay of
// the first clients.
int ugyfelek()
{
    return benchEnvCount("KALVORA_BENCH_UGYFELIKT_CLIENTS", 100000);
}

int cimek()
{
    return std::max(ugyfelek(), std::min(benchEnvCount("KALVORA_BENCH_UGYFELIKT_ADDRESSES", 180000), 2 * ugyfelek()));
}

// The schema, and the clients with their addresses unless the tables hold them already.
bool fill(QSqlDatabase &db, QString *error)
{
    if (!Schema::update(db, error))
        return false;
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("SELECT (SELECT COUNT(*) FROM SzeUgyfel), (SELECT COUNT(*) FROM SzeUgyfelCim)"))
        && q.next() && q.value(0).toInt() == ugyfelek() && q.value(1).toInt() == cimek())
        return true;
    q.finish();
    // Twenty family names, accents included; 1 in 20 is "Kovács", in three spellings.
    const QString vezNev = QStringLiteral(
        "CASE n % 20 WHEN 0 THEN CASE n % 3 WHEN 0 THEN 'Kovács' WHEN 1 THEN 'KOVÁCS' ELSE 'kovacs' END "
        "WHEN 1 THEN 'Nagy' WHEN 2 THEN 'Kis' WHEN 3 THEN 'Szabó' WHEN 4 THEN 'Tóth' "
        "WHEN 5 THEN 'Horváth' WHEN 6 THEN 'Varga' WHEN 7 THEN 'Molnár' WHEN 8 THEN 'Németh' WHEN 9 THEN 'Farkas' "
        "WHEN 10 THEN 'Balogh' WHEN 11 THEN 'Papp' WHEN 12 THEN 'Takács' WHEN 13 THEN 'Juhász' "
        "WHEN 14 THEN 'Lakatos' WHEN 15 THEN 'Mészáros' WHEN 16 THEN 'Oláh' WHEN 17 THEN 'Simon' "
        "WHEN 18 THEN 'Rácz' ELSE 'Fekete' END");
    const QString utoNev = QStringLiteral("'Ügyfél' || n");
    const QString last = QStringLiteral("(SELECT MAX(%1) FROM %2)");
    QStringList steps{
        QStringLiteral("DELETE FROM SzeTag"),
        QStringLiteral("DELETE FROM SzeUgyfelCim"),
        QStringLiteral("DELETE FROM SzeUgyfelSzakkepzettseg"),
        QStringLiteral("UPDATE SzeUgyfel SET KepviseloID = NULL, HazastarsElettarsID = NULL"),
        QStringLiteral("DELETE FROM SzeUgyfel"),
        QStringLiteral("INSERT INTO SzeUgyfel (UgyfelNev, vez_nev, uto_nev, neme, szulhely, anyjaneve, aktiv, "
                       "TipusID, rogzitesdatuma) ")
            + benchSequence(ugyfelek())
            + QStringLiteral("SELECT %1 || ' ' || %2, %1, %2, CASE WHEN n % 2 = 0 THEN '1' ELSE '2' END, "
                             "%3 - n % %4, 'Anya ' || n, CASE WHEN n % 10 = 7 THEN 0 ELSE 1 END, 'J', "
                             "CURRENT_TIMESTAMP FROM s")
                  .arg(vezNev, utoNev, last.arg(QStringLiteral("TelepulesID"), QStringLiteral("CimTelepules")),
                       QString::number(kTelepulesek)),
        QStringLiteral("INSERT INTO SzeUgyfelCim (UgyfelID, CimTipusID, Elsodleges, CimBeallitas, TelepulesID, UtcaID, "
                       "Hazszam) SELECT U.UgyfelID, 1, 1, 0, C.TelepulesID, C.UtcaID, CAST(U.UgyfelID % 200 AS "
                       "VARCHAR(40)) FROM SzeUgyfel U JOIN CimUtca C ON C.UtcaID = ")
            + last.arg(QStringLiteral("UtcaID"), QStringLiteral("CimUtca"))
            + QStringLiteral(" - U.UgyfelID % %1").arg(kUtcak),
        QStringLiteral("INSERT INTO SzeUgyfelCim (UgyfelID, CimTipusID, Elsodleges, CimBeallitas, TelepulesID, UtcaID, "
                       "Hazszam) SELECT U.UgyfelID, 2, 0, 0, C.TelepulesID, C.UtcaID, CAST(U.UgyfelID % 50 AS "
                       "VARCHAR(40)) FROM SzeUgyfel U JOIN CimUtca C ON C.UtcaID = ")
            + last.arg(QStringLiteral("UtcaID"), QStringLiteral("CimUtca"))
            + QStringLiteral(" - (U.UgyfelID * 7) % %1 WHERE U.UgyfelID <= (SELECT MIN(UgyfelID) FROM SzeUgyfel) + %2")
                  .arg(kUtcak)
                  .arg(cimek() - ugyfelek() - 1),
    };
    // Settlements and streets once.
    if (q.exec(QStringLiteral("SELECT COUNT(*) FROM CimUtca")) && q.next() && q.value(0).toInt() < kUtcak)
        steps = QStringList{
        QStringLiteral("INSERT INTO CimTelepules (IrSzam, TelepulesNev) ") + benchSequence(kTelepulesek)
            + QStringLiteral("SELECT CAST(1000 + n AS VARCHAR(10)), 'Település ' || n FROM s"),
        QStringLiteral("INSERT INTO CimUtca (TelepulesID, KozteruletNev, UtcaNev) ") + benchSequence(kUtcak)
            + QStringLiteral("SELECT %1 - n % %2, 'Utca ' || n, 'Utca ' || n || ' utca' FROM s")
                  .arg(last.arg(QStringLiteral("TelepulesID"), QStringLiteral("CimTelepules")))
                  .arg(kTelepulesek),
        } + steps;
    q.finish();
    return runBenchSteps(db, steps,
                         {QStringLiteral("CimTelepules"), QStringLiteral("CimUtca"), QStringLiteral("SzeUgyfel"),
                          QStringLiteral("SzeUgyfelCim")},
                         error);
}

bool prepare(const BenchEngine &engine, QString *error)
{
    return openBenchDatabase(engine, fill, error);
}

void listViaWindow(benchmark::State &state, const BenchEngine &engine)
{
    if (!prepareOrSkip(state, engine, prepare))
        return;
    Dataset ds;
    ds.setConnectionName(engine.connection);
    ds.setFetchChunk(kWindowFetchChunk);
    ds.setSql(UgyfelService::listSql());
    const QString sqlTemplate = ds.sql();
    ds.addField(QStringLiteral("vez_nev"), FieldKind::String, 50).setOrigin(QStringLiteral("SZ.vez_nev"));
    ds.addField(QStringLiteral("UgyfelID"), FieldKind::Integer).setOrigin(QStringLiteral("SZ.UgyfelID"));
    ds.addField(QStringLiteral("utcanev"), FieldKind::String, 81).setOrigin(QStringLiteral("U.UtcaNev"));
    CastAccentInsensitive({ds.fieldByName(QStringLiteral("vez_nev"))});
    ds.setKeyFields({QStringLiteral("UgyfelID")});
    ds.setParam(QStringLiteral("AKTIV"), 1);
    ds.setParam(QStringLiteral("TipusID1"), QString(QLatin1String("")));
    ds.setParam(QStringLiteral("TipusID2"), QString(QLatin1String("")));
    const QString origin = ds.fieldByName(QStringLiteral("vez_nev"))->origin();
    const QString order = UgyfelIktService::NevSzerintiRendezes(QSqlDatabase::database(engine.connection, false));
    qint64 checksum = 0;
    for (auto _ : state) {
        ListFilter f;
        f.addTyped(FieldKind::String, origin, QStringLiteral("Családi neve"), kTyped);
        ListQuery query(ds.dialect(), sqlTemplate);
        query.setFilter(f);
        query.setOrder(order);
        query.setRowLimit(kListReadRows);
        query.applyTo(ds);
        if (!readWholeBenchList(state, ds, QStringLiteral("UgyfelID"), QStringLiteral("utcanev"), kListReadRows,
                                checksum, "the filter found too few clients"))
            return;
    }
    benchmark::DoNotOptimize(checksum);
}

void listBare(benchmark::State &state, const BenchEngine &engine)
{
    if (!prepareOrSkip(state, engine, prepare))
        return;
    QSqlDatabase db = QSqlDatabase::database(engine.connection, false);
    const Dialect &d = Dialect::of(db);
    QStringList lines;
    for (const QString &line : UgyfelService::listSql())
        if (!line.startsWith(QLatin1String("WHERE")))
            lines << QString(line).remove(ListQuery::RowLimitMarker);
    const QString sql = d.limit(
        lines.join(QLatin1Char('\n')) + QStringLiteral("\nWHERE ")
            + d.likeCIPrefixBound(QStringLiteral("kv_fold_ai(SZ.vez_nev)"), QStringLiteral("kv_fold_ai(?)"))
            + QStringLiteral(" AND (? = 0 OR SZ.aktiv = 1) AND ((? = '') OR (SZ.TipusID = ?))\n")
            + UgyfelIktService::NevSzerintiRendezes(db),
        kListReadRows);
    const QVariant pattern = Dialect::likePrefixPattern(kTyped);
    qint64 checksum = 0;
    for (auto _ : state) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.prepare(sql);
        q.addBindValue(pattern);
        q.addBindValue(1);
        q.addBindValue(QString(QLatin1String("")));
        q.addBindValue(QString(QLatin1String("")));
        if (!execOrSkip(state, q))
            return;
        const int id = q.record().indexOf(QStringLiteral("UgyfelID"));
        const int utca = q.record().indexOf(QStringLiteral("utcanev"));
        for (int i = 0; i < kListReadRows && q.next(); ++i)
            checksum += q.value(id).toInt() + int(q.value(utca).toString().size());
    }
    benchmark::DoNotOptimize(checksum);
}

const bool registeredUgyfelIkt = registerOnBenchEngines(
    QStringLiteral("bench_ugyfelikt"), QStringLiteral("kalvora_bench_ugyfelikt.db"), "UgyfelIkt100k_VezNevAI_Top500",
    benchmark::kMillisecond, 40, listViaWindow, listBare);

} // namespace ugyfelikt_bench
