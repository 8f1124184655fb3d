// The households register's upper list over 20,000 households with 50,000 members (each a
// client with a primary address), in the schema's own tables with their indexes. The list as
// the window opens it in the welfare program (both switches at their defaults, sorted by the
// member's name): its statement, a member-name filter ("kovács") becoming a ListFilter on the
// name column, ListQuery with a row limit of 500, the list's Dataset opened and its first 500
// rows read; against the same query written by hand with bound parameters on a bare
// forward-only query. On SQLite and, when KALVORA_TEST_PG is set, on PostgreSQL.

#include "bench/UgyfelBenchTable.h"
#include "common/model/households/HaztartasService.h"
#include "common/model/lists/ListFilter.h"
#include "common/model/lists/ListQuery.h"
#include "database/Schema.h"
#include "platform/data/ConnectionString.h"
#include "platform/data/Dataset.h"

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>

// Named: the benchmarks build as one unity file.
namespace haztartas_bench {

// Both timed functions begin with prepare, which opens the engine's database and hands it to fill;
// they then fetch the open connection by name and read the first 500 matching members in name
// order. Both statements grow from HaztartasService::MasterSql and NevSql. listViaWindow has
// ListQuery add filter, order and limit again on each pass, while listBare edits the text before
// its loop and then only prepares, binds and reads.
constexpr int kHaztartasok = 20000;
constexpr int kTagok = 50000;
constexpr int kTelepulesek = 200;
constexpr int kUtcak = 2000;
constexpr int kListReadRows = 500;
constexpr int kWindowFetchChunk = 50;
// Typed in lower case while fill stores 'Kovács', so the match has to ignore case to find
// anything. Every tenth member bears the name: 5,000 of 50,000, ten times the 500 rows read.
const QString kTyped = QStringLiteral("kovács");

// The schema, and the households with their members unless the tables hold them already.
bool fill(QSqlDatabase &db, QString *error)
{
    // Has to come before the counts below, which need the tables to exist.
    if (!Schema::update(db, error))
        return false;
    QSqlQuery q(db);
    // Both counts must match exactly, otherwise, or when the query fails, the steps below run. A
    // change to the other constants or to the texts of the steps isn't noticed here: the old rows
    // stay in use.
    if (q.exec(QStringLiteral("SELECT (SELECT COUNT(*) FROM SzeHaztartas), (SELECT COUNT(*) FROM SzeTag)")) && q.next()
        && q.value(0).toInt() == kHaztartasok && q.value(1).toInt() == kTagok)
        return true;
    // Ends the count's SELECT before the deletes; on SQLite a statement still being read can keep
    // a lock on the database.
    q.finish();
    const QString vezNev = QStringLiteral(
        "CASE n % 10 WHEN 0 THEN 'Kovács' WHEN 1 THEN 'Nagy' WHEN 2 THEN 'Kis' WHEN 3 THEN 'Szabó' WHEN 4 THEN 'Tóth' "
        "WHEN 5 THEN 'Horváth' WHEN 6 THEN 'Varga' WHEN 7 THEN 'Molnár' WHEN 8 THEN 'Németh' ELSE 'Farkas' END");
    // Ids are counted back from the highest one, since a table emptied by DELETE may go on
    // numbering where it stopped. With 200 settlements and a highest id of 400, 400 - n % 200
    // gives 201 to 400; this relies on ids without gaps.
    const QString last = QStringLiteral("(SELECT MAX(%1) FROM %2)");
    const QString szulido = benchLiteral(Dialect::of(db).dateToSql(QDate(1960, 1, 1)));
    QStringList steps = benchUgyfelekTorolve();
    // The order matters: a street takes its settlement from MAX(TelepulesID), an address needs
    // clients and streets, a membership needs households and clients. The SQL's own remainder is
    // written with a space, as in n % 80, because QString::arg would take %80 for a place marker.
    // With client ids 1 to 50,000, the ids 1, 20001 and 40001 share one household, while 10001 and
    // 30001 make a household of two.
    steps += QStringList{
        QStringLiteral("DELETE FROM SzeHaztartas"),
        QStringLiteral("DELETE FROM CimUtca"),
        QStringLiteral("DELETE FROM CimTelepules"),
        QStringLiteral("INSERT INTO CimTelepules (IrSzam, TelepulesNev) ") + benchSequence(kTelepulesek)
            + QStringLiteral("SELECT CAST(2000 + n AS VARCHAR(10)), 'Helység ' || n FROM s"),
        QStringLiteral("INSERT INTO CimUtca (TelepulesID, KozteruletNev, UtcaNev) ") + benchSequence(kUtcak)
            + QStringLiteral("SELECT %1 - n % %2, 'Köz ' || n, 'Köz ' || n || ' utca' FROM s")
                  .arg(last.arg(QStringLiteral("TelepulesID"), QStringLiteral("CimTelepules")))
                  .arg(kTelepulesek),
        // One household in ten is inactive.
        QStringLiteral("INSERT INTO SzeHaztartas (Alapterulet, Szobaszam, Egyuttlakok, GyermekekSzama, Aktiv) ")
            + benchSequence(kHaztartasok)
            + QStringLiteral("SELECT 40 + n % 80, 1 + n % 4, 2, 0, CASE WHEN n % 10 = 3 THEN 0 ELSE 1 END FROM s"),
        QStringLiteral("INSERT INTO SzeUgyfel (UgyfelNev, vez_nev, uto_nev, szulido, anyjaneve, tajszam, aktiv, "
                       "TipusID) ")
            + benchSequence(kTagok)
            + QStringLiteral("SELECT %1 || ' Tag' || n, %1, 'Tag' || n, %2, 'Anya ' || n, "
                             "CAST(100000000 + n AS VARCHAR(11)), CASE WHEN n % 12 = 5 THEN 0 ELSE 1 END, 'J' FROM s")
                  .arg(vezNev, szulido),
        QStringLiteral("INSERT INTO SzeUgyfelCim (UgyfelID, CimTipusID, Elsodleges, CimBeallitas, TelepulesID, UtcaID, "
                       "Hazszam) SELECT U.UgyfelID, 1, 1, 0, C.TelepulesID, C.UtcaID, CAST(U.UgyfelID % 120 AS "
                       "VARCHAR(40)) FROM SzeUgyfel U JOIN CimUtca C ON C.UtcaID = ")
            + last.arg(QStringLiteral("UtcaID"), QStringLiteral("CimUtca"))
            + QStringLiteral(" - U.UgyfelID % %1").arg(kUtcak),
        // Members spread over the households: 2 or 3 each.
        QStringLiteral("INSERT INTO SzeTag (HaztartasID, TagID, Datum, RokoniAgID) SELECT %1 - U.UgyfelID % %2, "
                       "U.UgyfelID, %3, (SELECT MIN(ID) FROM SzeRokoniAg) FROM SzeUgyfel U")
            .arg(last.arg(QStringLiteral("HaztartasID"), QStringLiteral("SzeHaztartas")))
            .arg(kHaztartasok)
            .arg(Dialect::of(db).now()),
    };
    q.finish();
    return runBenchSteps(db, steps,
                         {QStringLiteral("CimTelepules"), QStringLiteral("CimUtca"), QStringLiteral("SzeUgyfel"),
                          QStringLiteral("SzeUgyfelCim"), QStringLiteral("SzeHaztartas"), QStringLiteral("SzeTag")},
                         error);
}

bool prepare(const BenchEngine &engine, QString *error)
{
    return openBenchDatabase(engine, fill, error);
}

// The order of the window in the welfare program: the member's name.
QString orderLine(const Dialect &d, const QString &nev)
{
    // Both statements take their order from here, so they sort by the same expression.
    return QStringLiteral("ORDER BY ") + d.collateHu(nev);
}

void listViaWindow(benchmark::State &state, const BenchEngine &engine)
{
    if (!prepareOrSkip(state, engine, prepare))
        return;
    // With false, Qt returns the connection without trying to open it, so prepareOrSkip has to run
    // first.
    QSqlDatabase db = QSqlDatabase::database(engine.connection, false);
    Dataset ds;
    ds.setConnectionName(engine.connection);
    // The 500 rows come to ten chunks of this size.
    ds.setFetchChunk(kWindowFetchChunk);
    ds.setSql(HaztartasService::MasterSql(db));
    // Taken before the loop, so that each pass builds its statement from the same text, whatever
    // the previous applyTo left in the dataset.
    const QString sqlTemplate = ds.sql();
    // One name expression serves as the field's origin, the filter's column and the sort key.
    const QString nev = HaztartasService::NevSql(db, QStringLiteral("U"));
    ds.addField(QStringLiteral("HaztartasID"), FieldKind::Integer).setOrigin(QStringLiteral("H.HaztartasID"));
    ds.addField(QStringLiteral("TagNeve"), FieldKind::String, 101).setOrigin(nev);
    ds.addField(QStringLiteral("Cim"), FieldKind::String, 200).setOrigin(HaztartasService::CimSzovegSql(db));
    ds.addField(QStringLiteral("TagID"), FieldKind::Integer);
    ds.setKeyFields({QStringLiteral("HaztartasID"), QStringLiteral("TagID")});
    // listBare binds the same two values, so both sides select by the same switches.
    ds.setParam(QStringLiteral("Aktiv"), false);
    ds.setParam(QStringLiteral("AktivHaztartasok"), true);
    qint64 checksum = 0;
    for (auto _ : state) {
        ListFilter f;
        f.addTyped(FieldKind::String, nev, QStringLiteral("Tag neve"), kTyped);
        ListQuery query(ds.dialect(), sqlTemplate);
        query.setFilter(f);
        query.setOrder(orderLine(ds.dialect(), nev));
        query.setRowLimit(kListReadRows);
        query.applyTo(ds);
        if (!readWholeBenchList(state, ds, QStringLiteral("HaztartasID"), QStringLiteral("Cim"), kListReadRows,
                                checksum, "the filter found too few members"))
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
    const QString nev = HaztartasService::NevSql(db, QStringLiteral("U"));
    QString sql = HaztartasService::MasterSql(db);
    // The marker is ListQuery's own; here d.limit adds the limit once the order is in place.
    sql.remove(ListQuery::RowLimitMarker);
    // The searched text must equal the WHERE clause of MasterSql character for character. Without
    // a match QString::replace changes nothing, and the statement would have neither filter nor
    // order nor a "?" for the binds below.
    sql.replace(QStringLiteral("WHERE (U.aktiv = :Aktiv OR H.Aktiv = :AktivHaztartasok)"),
                QStringLiteral("WHERE %1 AND (U.aktiv = ? OR H.Aktiv = ?)\n%2")
                    .arg(d.likeCIPrefixBound(nev, QStringLiteral("?")), orderLine(d, nev)));
    sql = d.limit(sql, kListReadRows);
    const QVariant pattern = Dialect::likePrefixPattern(kTyped);
    qint64 checksum = 0;
    for (auto _ : state) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.prepare(sql);
        // Positional binds follow the order of the "?" marks: name pattern, member switch,
        // household switch.
        q.addBindValue(pattern);
        q.addBindValue(d.valueToSql(false));
        q.addBindValue(d.valueToSql(true));
        if (!execOrSkip(state, q))
            return;
        const int id = q.record().indexOf(QStringLiteral("HaztartasID"));
        const int cim = q.record().indexOf(QStringLiteral("Cim"));
        int rows = 0;
        // The row count is tested before next(), so no 501st row is fetched.
        for (; rows < kListReadRows && q.next(); ++rows)
            checksum += q.value(id).toInt() + int(q.value(cim).toString().size());
        // A pass with fewer rows would do less work than the one it is compared with, so it counts
        // as an error and not as a fast time.
        if (rows != kListReadRows) {
            state.SkipWithError("the filter found too few members");
            return;
        }
    }
    benchmark::DoNotOptimize(checksum);
}

const bool registeredHaztartas = registerOnBenchEngines(
    QStringLiteral("bench_haztartas"), QStringLiteral("kalvora_bench_haztartas_20k.db"), "Haztartas20k_TagNev_First500",
    benchmark::kMillisecond, 20, listViaWindow, listBare);

} // namespace haztartas_bench
