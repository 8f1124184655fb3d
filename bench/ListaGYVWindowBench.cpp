// The child-protection listing window's "Részletes lista" with every column ticked over the
// 30,000 module-13 grants and 600,000 payment items of the grant frame's benchmark: the
// statement assembled as the window assembles it, its one-row test and the result grid's first
// 500 rows (money read as Currency), against the same statement run by hand on bare
// forward-only queries. On SQLite and, when KALVORA_TEST_PG is set, on PostgreSQL.

#include "bench/BenchTable.h"
#include "childprotection/model/lists/ListaGYVService.h"
#include "common/model/base/DataModule.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>

namespace lista_gyv_tamogatas_bench {
// The grants and payment items (ListaGYVTamogatasBench.cpp).
bool prepare(const BenchEngine &given, QString *error);
} // namespace lista_gyv_tamogatas_bench

// Named: the benchmarks build as one unity file.
namespace lista_gyv_window_bench {

constexpr int kSorok = 500;

// Type 1, every column ticked, every title of the program, with the legal-force box.
QString statement(const Dialect &d)
{
    using namespace ListaService;
    QList<Tetel> tetelek;
    for (const Mezo &m : ListaGYV::mezoTabla(ListaGYV::IDX_ReszlLista, false))
        tetelek << ujTetel(m, true, IDS_NINCS);
    TSQLParams beallitas;
    ListaGYV::RefreshSQL(beallitas, ListaGYV::IDX_ReszlLista, false, tetelek);
    Osszeallitas o;
    o.Tipus = ListaGYV::IDX_ReszlLista;
    o.ProgramType = 13;
    o.Beallitas = &beallitas;
    o.EllatasShown = true;
    o.TamogatasShown = true;
    o.OsszevontEnabled = true;
    o.EllatasWhere = QStringLiteral("F.JogcimID in (SELECT JogcimID FROM EllJogcim)");
    ListaGYV::Valasztas v;
    v.Elbiralas = v.Megszuntetes = true;
    return ListaGYV::GetSQLText(d, o, v);
}

// Reads the first page once untimed, so both sides meet the same warm page cache.
void warmUp(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (q.exec(sql))
        for (int read = 0; read < kSorok && q.next(); ++read) { }
}

// The window's side runs its own path once untimed, as the floor does: the process's first
// list pays the growth of its heap once, which is no part of the listing.
void warmUpWindow(const QSqlDatabase &db, const QString &sql)
{
    if (!ListaService::VanSora(db, sql))
        return;
    Dataset ds;
    ds.setConnectionName(TDataModule1::adbOmniraName);
    try {
        ListaService::openPenzzel(ds, sql);
        for (int read = 1; read < kSorok && !ds.eof(); ++read)
            ds.next();
    } catch (const DatasetError &) {
    }
}

void window(benchmark::State &state, const BenchEngine &engine)
{
    if (!prepareOrSkip(state, engine, lista_gyv_tamogatas_bench::prepare))
        return;
    const QSqlDatabase db = TDataModule1::programConnection();
    const QString sql = statement(Dialect::of(db));
    warmUpWindow(db, sql);
    qint64 checksum = 0;
    for (auto _ : state) {
        if (!ListaService::VanSora(db, sql)) {
            state.SkipWithError("the statement returned no row");
            break;
        }
        Dataset ds;
        ds.setConnectionName(TDataModule1::adbOmniraName);
        try {
            ListaService::openPenzzel(ds, sql);
        } catch (const DatasetError &e) {
            state.SkipWithError(e.message().toStdString().c_str());
            break;
        }
        Field *osszeg = ds.fieldByName(QStringLiteral("UtalasOsszeg"));
        Field *nev = ds.fieldByName(QStringLiteral("UgyfelNev"));
        int read = 0;
        for (; read < kSorok && !ds.eof(); ++read) {
            if (read > 0)
                ds.next();
            checksum += osszeg->asCurrency().truncated() + nev->asString().size();
        }
        if (read != kSorok)
            state.SkipWithError("fewer rows than the grid's first page");
        state.PauseTiming();
        ds.close();
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(checksum);
}

void floor(benchmark::State &state, const BenchEngine &engine)
{
    if (!prepareOrSkip(state, engine, lista_gyv_tamogatas_bench::prepare))
        return;
    const QSqlDatabase db = TDataModule1::programConnection();
    const Dialect &d = Dialect::of(db);
    const QString sql = statement(d);
    warmUp(db, sql);
    qint64 checksum = 0;
    for (auto _ : state) {
        {
            QSqlQuery one(db);
            one.setForwardOnly(true);
            if (!one.exec(sql) || !one.next()) {
                state.SkipWithError(one.lastError().text().toStdString().c_str());
                break;
            }
        }
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!execOrSkip(state, q, sql))
            break;
        const int osszeg = q.record().indexOf(QStringLiteral("UtalasOsszeg"));
        const int nev = q.record().indexOf(QStringLiteral("UgyfelNev"));
        const int columns = q.record().count();
        for (int read = 0; read < kSorok && q.next(); ++read) {
            for (int c = 0; c < columns; ++c)
                benchmark::DoNotOptimize(q.value(c));
            checksum += d.currencyFromSql(q.value(osszeg)).truncated() + q.value(nev).toString().size();
        }
        state.PauseTiming();
        q.finish();
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(checksum);
}

const bool registeredListaGYVWindow = registerOnBenchEngines(
    QStringLiteral("bench_lista_gyv"), QStringLiteral("kalvora_bench_lista_gyv_600k.db"),
    "ListaGYVReszletes600k_Top500", benchmark::kMillisecond, 5, window, floor);

} // namespace lista_gyv_window_bench
