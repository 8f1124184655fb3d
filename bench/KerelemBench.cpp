// The application list over 50,000 applications arrived in the last five years, 20,000
// clients and their status rows, in the schema's own tables: the window's statement with the
// latest-status subquery, through ListQuery with the row limit of 1000 and the last-year
// filter, the list's Dataset opened and its 1000 rows read; against the same statement run by
// hand with its values bound on a bare forward-only query, every column of its rows read. On
// SQLite and, when KALVORA_TEST_PG is set, on PostgreSQL.

#include "bench/BenchTable.h"
#include "common/model/lists/ListQuery.h"
#include "database/Schema.h"
#include "welfare/model/applications/KerelemService.h"
#include "platform/data/Dataset.h"

#include <QDate>
#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>

// Named: the benchmarks build as one unity file.
namespace kerelem_bench {

constexpr int kKerelmek = 50000;
constexpr int kUgyfelek = 20000;
constexpr int kNapok = 5 * 365;
constexpr int kListRows = 1000;

// The schema, and the clients, their status rows and the applications unless they are there.
bool fillKerelmek(QSqlDatabase &db, QString *error)
{
    if (!Schema::update(db, error))
        return false;
    const Dialect &d = Dialect::of(db);
    if (benchTableHolds(db, QStringLiteral("EllKerelem"), kKerelmek))
        return true;
    QSqlQuery q(db);
    db.transaction();
    const auto fail = [&] {
        db.rollback();
        return false;
    };
    for (const QString &sql :
         QStringList{QStringLiteral("DELETE FROM EllKerelem")} + benchClientsEmptied() + QStringList{benchOfficerRow()})
        if (!benchExec(q, sql, error))
            return fail();
    const int dolgozo = benchOfficer(db);
    QSqlQuery ins(db);
    ins.prepare(QStringLiteral("INSERT INTO SzeUgyfel (UgyfelNev, szulido, anyjaneve, aktiv) VALUES (?, ?, ?, ?)"));
    for (int n = 1; n <= kUgyfelek; ++n) {
        ins.addBindValue(QStringLiteral("Ügyfél %1").arg(n));
        ins.addBindValue(d.dateToSql(QDate(1950, 1, 1).addDays(n % 20000)));
        ins.addBindValue(QStringLiteral("Anya %1").arg(n));
        ins.addBindValue(n % 10 == 7 ? 0 : 1);
        if (!benchExec(ins, error))
            return fail();
    }
    const int elso = benchScalar(db, QStringLiteral("SELECT MIN(UgyfelID) FROM SzeUgyfel"), 1);
    // One client in four has status rows, two of them.
    ins.prepare(QStringLiteral("INSERT INTO SzeUgyfelHHH (UgyfelID, ErvenyessegKezdete, HH_v_HHH) VALUES (?, ?, ?)"));
    for (int n = 0; n < kUgyfelek; n += 4)
        for (int r = 0; r < 2; ++r) {
            ins.addBindValue(elso + n);
            ins.addBindValue(d.dateToSql(QDate(2022 + r, 1, 1)));
            ins.addBindValue((n / 4 + r) % 2);
            if (!benchExec(ins, error))
                return fail();
        }
    static const int formak[] = {2223, 2209, 5001, 2103, 5033};
    static const char *const allapotok[] = {"F", "E", "N", "M", "A"};
    const QDateTime ma(QDate::currentDate(), QTime(0, 0));
    ins.prepare(QStringLiteral("INSERT INTO EllKerelem (ModulID, UgyfelID, KerelmezoID, BeadasDatuma, Ugyiratszam,"
                               " EllFormaID, Allapot, AllapotDatum, UgyintezoID) VALUES (14, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (int n = 0; n < kKerelmek; ++n) {
        const int ugyfel = elso + (n * 7) % kUgyfelek;
        const QVariant beadas = d.dateTimeToSql(ma.addDays(-(n % kNapok)));
        ins.addBindValue(ugyfel);
        ins.addBindValue(ugyfel);
        ins.addBindValue(beadas);
        ins.addBindValue(QStringLiteral("SZ/%1").arg(n));
        ins.addBindValue(formak[n % 5]);
        ins.addBindValue(QString::fromLatin1(allapotok[(n / 5) % 5]));
        ins.addBindValue(beadas);
        ins.addBindValue(dolgozo);
        if (!benchExec(ins, error))
            return fail();
    }
    db.commit();
    analyzeBenchTables(db, {QStringLiteral("SzeUgyfel"), QStringLiteral("SzeUgyfelHHH"), QStringLiteral("EllKerelem")});
    return true;
}

bool prepare(const BenchEngine &engine, QString *error)
{
    return openBenchDatabase(engine, fillKerelmek, error);
}

void listViaWindow(benchmark::State &state, const BenchEngine &engine)
{
    if (!prepareOrSkip(state, engine, prepare))
        return;
    Dataset ds;
    ds.setConnectionName(engine.connection);
    const QString sqlTemplate = KerelemService::ListSql(ds.dialect());
    ds.setSql(sqlTemplate);
    ds.setKeyFields({QStringLiteral("KerelemID")});
    qint64 checksum = 0;
    for (auto _ : state) {
        ListQuery query(ds.dialect(), sqlTemplate);
        query.setRowLimit(kListRows);
        query.applyTo(ds);
        ds.setParam(QStringLiteral("MODULID"), 14);
        ds.setParam(QStringLiteral("AKTIVELLTIP"), 0);
        ds.setParam(QStringLiteral("NAKTIV1"), 1);
        ds.setParam(QStringLiteral("NAKTIV2"), 1);
        ds.setParam(QStringLiteral("EVELOTT"), KerelemService::EgyEvvelEzelott());
        if (!readWholeBenchList(state, ds, QStringLiteral("KerelemID"), QStringLiteral("UgyfelNev"), kListRows,
                                checksum, "the list found too few applications"))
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
    // The window's statement as it stands, with its row limit, its values bound by name.
    const QString sql = d.limit(KerelemService::ListSql(d).remove(ListQuery::RowLimitMarker), kListRows);
    qint64 checksum = 0;
    for (auto _ : state) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.prepare(sql);
        q.bindValue(QStringLiteral(":MODULID"), 14);
        q.bindValue(QStringLiteral(":AKTIVELLTIP"), 0);
        q.bindValue(QStringLiteral(":NAKTIV1"), 1);
        q.bindValue(QStringLiteral(":NAKTIV2"), 1);
        q.bindValue(QStringLiteral(":EVELOTT"), d.dateTimeToSql(KerelemService::EgyEvvelEzelott()));
        if (!execOrSkip(state, q))
            return;
        const QSqlRecord rec = q.record();
        const int columns = rec.count();
        const int key = rec.indexOf(QStringLiteral("KerelemID"));
        const int nev = rec.indexOf(QStringLiteral("UgyfelNev"));
        // Every column of every row read, as the list holds them.
        for (int i = 0; i < kListRows && q.next(); ++i) {
            readBenchColumns(q, columns);
            checksum += q.value(key).toInt() + int(q.value(nev).toString().size());
        }
    }
    benchmark::DoNotOptimize(checksum);
}

const bool registeredKerelem = registerOnBenchEngines(
    QStringLiteral("bench_kerelem"), QStringLiteral("kalvora_bench_kerelem_50k.db"), "Kerelem50k_UtolsoEv_First1000",
    benchmark::kMillisecond, 30, listViaWindow, listBare);

} // namespace kerelem_bench
