// The list builder window's "Részletes lista" with every item ticked over 300,000 payment items
// of 5,000 grants: the statement assembled as the window assembles it, its one-row test and the
// result grid's first 500 rows (money columns read as Currency), against the same statement run
// by hand on bare forward-only queries. On SQLite and, when KALVORA_TEST_PG is set, on
// PostgreSQL (in a database of its own).

#include "bench/BenchTable.h"
#include "common/model/base/DataModule.h"
#include "welfare/model/lists/ListaService.h"

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>

// Named: the benchmarks build as one unity file.
namespace lista_ablak_bench {

// Measures how long the list builder's widest statement takes to deliver its first page of rows.
// Both sides get their SQL from statement, so the text is identical and the difference lies in how
// it is run: window uses ListaService and a Dataset, floor uses plain QSqlQuery objects. Each
// iteration executes the statement twice, first to see that there is a row at all and then to read
// up to kSorok rows. Cleaning up after the page is kept off the clock on both sides.
constexpr int kUgyfelek = 1000;
constexpr int kFelvetelek = 5000;
constexpr int kHonapok = 60;
// 5,000 grants with 60 months each make the 300,000 payment items; fill compares the table with
// this number to decide whether it can be reused.
constexpr int kTetelek = kFelvetelek * kHonapok;
constexpr int kSorok = 500;

bool fill(QSqlDatabase &db, QString *error)
{
    if (!benchSchema(db, 14, error))
        return false;
    if (benchTableHolds(db, QStringLiteral("PugyPenzugy"), kTetelek))
        return true;
    const Dialect &d = Dialect::of(db);
    const QString datum = benchLiteral(d.dateTimeToSql(QDateTime(QDate(2020, 1, 1), QTime(0, 0))));
    // The grants come first because both inserts select from EllFelvetel. The payments cross every
    // grant with the sequence, without a join condition, to reach kTetelek. The offset s.n - 1
    // leaves the date at 1 January 2020 for n = 1 and moves it to 1 December 2024 for n = 60.
    const QStringList steps = benchListGrantSteps(d, datum, kUgyfelek, kFelvetelek)
        + QStringList{
            QStringLiteral(
                "INSERT INTO EllLftParameter (FelvetelID, OsszJov, Eggyuttlakok, ElismertKOltseg, Lakasnagysag, "
                "FogyasztasiEgyseg, Alaposszeg) SELECT FelvetelID, %1, 2, %2, 60, 1.5, %3 FROM EllFelvetel")
                .arg(d.currencyLiteral(Currency::fromInt(90000)), d.currencyLiteral(Currency::fromInt(300)),
                     d.currencyLiteral(Currency::fromInt(6000))),
            QStringLiteral(
                "INSERT INTO PugyPenzugy (FelvetelID, EsedekesDatum, UtalasOsszeg, Fizetve, UtalasPenznemID, "
                "PugyUtalasTipusID) ")
                + benchSequence(kHonapok)
                + QStringLiteral("SELECT F.FelvetelID, %1, %2, 'N', 1, (SELECT MAX(PugyUtalasTipusID) FROM "
                                 "PugyUtalasTipus) FROM EllFelvetel F, s")
                      .arg(d.addMonths(datum, QStringLiteral("s.n - 1")), d.currencyLiteral(Currency::fromInt(1250))),
        };
    return runBenchSteps(db, steps,
                         {QStringLiteral("SzeUgyfel"), QStringLiteral("EllFelvetel"), QStringLiteral("PugyPenzugy"),
                          QStringLiteral("EllLftParameter")},
                         error);
}

// The database is opened under the program's own connection name, through which the Dataset in
// window finds it.
bool prepare(const BenchEngine &given, QString *error)
{
    return openOwnBenchDatabase(given, QStringLiteral("kalvora_bench_lista_ablak"), fill, TDataModule1::adbOmniraName,
                                error);
}

// "Részletes lista", every item ticked, every title of the program: as the window assembles it.
QString statement(const Dialect &d)
{
    using namespace ListaService;
    QList<Tetel> tetelek;
    for (const Mezo &m : mezoTabla(IDX_EgyszLista, false))
        tetelek << ujTetel(m, true, alapOrderBy(m.Caption));
    // RefreshSQL has to fill beallitas before GetSQLText runs, and o keeps just a pointer to it,
    // so both must stay in scope until the text is returned.
    TSQLParams beallitas;
    RefreshSQL(beallitas, IDX_EgyszLista, false, tetelek);
    Osszeallitas o;
    o.Tipus = IDX_EgyszLista;
    o.Beallitas = &beallitas;
    o.EllatasShown = true;
    o.TamogatasShown = true;
    o.OsszevontEnabled = true;
    // The subquery lists every title in the table, so the condition is part of the statement
    // without singling out any title.
    o.EllatasWhere = QStringLiteral("F.JogcimID in (SELECT JogcimID FROM EllJogcim)");
    for (bool &f : o.FunkcioTickelt)
        f = true;
    return GetSQLText(d, o);
}

void window(benchmark::State &state, const BenchEngine &engine)
{
    if (!prepareOrSkip(state, engine, prepare))
        return;
    const QSqlDatabase db = TDataModule1::programConnection();
    // Built once before the loop, so putting the text together is not part of the measured time.
    const QString sql = statement(Dialect::of(db));
    qint64 checksum = 0;
    for (auto _ : state) {
        if (!ListaService::VanSora(db, sql)) {
            // SkipWithError does not leave a range-based loop by itself, hence the break.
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
        // The fields are looked up once after opening and then follow the current row.
        Field *osszeg = ds.fieldByName(QStringLiteral("UtalasOsszeg"));
        Field *nev = ds.fieldByName(QStringLiteral("UgyfelNev"));
        int read = 0;
        for (; read < kSorok && !ds.eof(); ++read) {
            // An opened dataset already stands on its first row, so moving starts with the second:
            // 500 rows take 499 moves.
            if (read > 0)
                ds.next();
            checksum += osszeg->asCurrency().truncated() + nev->asString().size();
        }
        if (read != kSorok)
            state.SkipWithError("fewer rows than the grid's first page");
        state.PauseTiming();
        // Closed explicitly while the clock is stopped, because the destructor runs only after
        // timing has resumed.
        ds.close();
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(checksum);
}

void floor(benchmark::State &state, const BenchEngine &engine)
{
    if (!prepareOrSkip(state, engine, prepare))
        return;
    const QSqlDatabase db = TDataModule1::programConnection();
    const Dialect &d = Dialect::of(db);
    const QString sql = statement(d);
    qint64 checksum = 0;
    for (auto _ : state) {
        {
            // The inner scope destroys this query before the statement is executed again below.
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
        // The limit is tested before next, so no row beyond the 500th is fetched. Here next is
        // also needed for the first row, as a QSqlQuery starts in front of it.
        for (int read = 0; read < kSorok && q.next(); ++read) {
            // Every column is read, not just the two that are summed, so the whole row is paid
            // for.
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

const bool registeredListaAblak = registerOnBenchEngines(
    QStringLiteral("bench_lista_ablak"), QStringLiteral("kalvora_bench_lista_ablak_300k.db"),
    "ListaReszletes300k_Top500", benchmark::kMillisecond, 1, window, floor);

} // namespace lista_ablak_bench
