// The registration window's case list: five years of 60,000 cases each (KALVORA_BENCH_FOSZAMOS_ROWS),
// 150,000 documents in the newest year and 100,000 clients behind the party view. The list as
// the window opens it (its statement through the list builder, newest first, the builder's row
// limit, read into the window's dataset): the year's top 500, and "Minden év" top 500 over the
// five years; each against the same statement by hand with the values bound, on a bare
// forward-only query. On SQLite and, when KALVORA_TEST_PG is set, on PostgreSQL (in a database
// of its own).

#include "bench/BenchTable.h"
#include "common/model/base/DataModule.h"
#include "common/model/lists/ListQuery.h"
#include "registry/model/registration/FoszamosService.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>

// Named: the benchmarks build as one unity file.
namespace foszamos_lista_bench {

// Times the same generated list statement twice: window loads it into a Dataset, and floor reads
// it through a plain QSqlQuery, so the difference is the cost of the dataset. fill creates the
// books, cases, documents and clients, and prepare opens that database under the program's own
// connection name. statement builds the SQL for both sides, and its mindenEv flag also decides
// whether the year has to be bound. Both functions must call prepareOrSkip before they ask for
// programConnection.
constexpr int kUtolsoEv = 2026;
constexpr int kEvek = 5;
constexpr int kUgyfelek = 100000;
constexpr int kSorok = 500;

int ugyek()
{
    return benchEnvCount("KALVORA_BENCH_FOSZAMOS_ROWS", 60000);
}

int iratok()
{
    // Two and a half documents for each case: 60000 * 5 / 2 = 150000. Multiplying first keeps the
    // half that 5 / 2 alone would lose.
    return ugyek() * 5 / 2;
}

bool fill(QSqlDatabase &db, QString *error)
{
    if (!benchSchema(db, 12, error))
        return false;
    const int n = ugyek();
    QSqlQuery q(db);
    // Only cases in books with the benchmark's own name are counted, and the data is kept when
    // there are exactly n * kEvek, by default 60000 * 5 = 300000.
    if (q.exec(QStringLiteral("SELECT COUNT(*) FROM IktFoszam F JOIN IktIktatoKonyv K ON K.IktatoKonyvID = "
                              "F.IFIktatoKonyvID WHERE K.IKNev = 'Lista mérés'"))
        && q.next() && q.value(0).toInt() == n * kEvek)
        return true;
    const Dialect &d = Dialect::of(db);
    // The base of the registration dates, already an SQL literal, because the days are added
    // inside the insert for each row.
    const QString rogzitve = benchLiteral(d.dateTimeToSql(QDateTime(QDate(2022, 1, 1), QTime(8, 0))));
    QStringList steps = {
        QStringLiteral("INSERT INTO IktSzervEgyseg (SzervNev) VALUES ('Lista mérés')"),
        QStringLiteral("INSERT INTO CimTelepules (IrSzam, TelepulesNev) VALUES ('7400', 'Mérésváros')"),
        benchSequence(kUgyfelek)
            + QStringLiteral("INSERT INTO SzeUgyfel (UgyfelNev, szulido) SELECT 'Mérési Ügyfél ' || CAST(n AS "
                             "VARCHAR(8)), %1 FROM s")
                  .arg(benchLiteral(d.dateToSql(QDate(1970, 3, 4)))),
        QStringLiteral("INSERT INTO SzeUgyfelCim (UgyfelID, CimTipusID, Elsodleges, TelepulesID) SELECT UgyfelID, 1, "
                       "1, (SELECT MAX(TelepulesID) FROM CimTelepules) FROM SzeUgyfel"),
    };
    // Runs from the newest year down to the oldest: i = 0 is 2026 and i = 4 is 2022. Each year
    // gets its book, then the number band that looks the book up, then the cases that join both,
    // so the three steps must keep this order.
    for (int i = 0; i < kEvek; ++i) {
        const int ev = kUtolsoEv - i;
        // The band's next number is n + 1, one past the cases inserted as 1 to n. Registration
        // dates start (4 - i) * 366 days after the base and move on a day every 200 cases, so 2026
        // starts at 1464 days and its case 60000 falls on day 1764. Years stay apart while n / 200
        // is below 366. The space in n % 3 matters: without it arg() would take it for a
        // placeholder.
        steps << QStringLiteral("INSERT INTO IktIktatoKonyv (IKKod, IKNev, IKEv, SzervID) VALUES ('LM', 'Lista "
                                "mérés', %1, (SELECT MAX(SzervID) FROM IktSzervEgyseg))")
                     .arg(ev)
              << QStringLiteral("INSERT INTO IktSavok (SavMegnev, SavIktatoKonyv, SavAlsohatar, SavKovetkezo, "
                                "SzervEgysegID) SELECT 'Sáv', K.IktatoKonyvID, 1, %2, K.SzervID FROM IktIktatoKonyv K "
                                "WHERE K.IKNev = 'Lista mérés' AND K.IKEv = %1")
                     .arg(ev)
                     .arg(n + 1)
              << benchSequence(n)
                + QStringLiteral("INSERT INTO IktFoszam (IFFoszam, IFEv, IFIktatoKonyvID, IFSavID, IFSzervEgysegID, "
                                 "IFTargy, IktAllapotID, kozosID, IFUgyfelID, RogzitesDatuma) SELECT n, %1, "
                                 "B.SavIktatoKonyv, B.SavID, B.SzervEgysegID, 'Mérési ügy ' || CAST(n AS VARCHAR(8)), "
                                 "1 + n % 3, 1 + n % %2, 1 + n % %2, %3 FROM s, IktSavok B JOIN IktIktatoKonyv K ON "
                                 "K.IktatoKonyvID = B.SavIktatoKonyv WHERE K.IKNev = 'Lista mérés' AND K.IKEv = %1")
                      .arg(ev)
                      .arg(kUgyfelek)
                      .arg(d.addDays(rogzitve, QStringLiteral("(%1 + n / 200)").arg((kEvek - 1 - i) * 366)));
    }
    // Documents go round the newest year's cases, counting from its lowest id, so the ids of that
    // year must be consecutive. With 60000 cases, n = 60001 is back at the first case with number
    // 2, and n = 150000 gives case offset 29999 number 3. The first half of the cases thus has
    // three documents and the rest two.
    steps << benchSequence(iratok())
            + QStringLiteral("INSERT INTO IktAlszam (IktAlszamID, IktFoszamID, IAAlszam, IATargy, IranyID, IAElintIdo, "
                             "IktAlszamAllapotID) SELECT n, F.IktFoszamID + (n - 1) % %1, 1 + (n - 1) / %1, "
                             "'Mérési irat', (SELECT MIN(ID) FROM IratIranya), (SELECT MIN(ID) FROM "
                             "IktElintezesiIdo), 1 FROM s, (SELECT MIN(F0.IktFoszamID) AS IktFoszamID FROM IktFoszam F0 "
                             "JOIN IktIktatoKonyv K ON K.IktatoKonyvID = F0.IFIktatoKonyvID WHERE K.IKNev = 'Lista "
                             "mérés' AND F0.IFEv = %2) F")
                  .arg(n)
                  .arg(kUtolsoEv);
    // Put in front because the documents take MIN(ID) from this table. It inserts only when the
    // table is empty, so existing rows stay as they are.
    steps.prepend(QStringLiteral("INSERT INTO IktElintezesiIdo (Megnevezes, NapokSzama) SELECT 'Harminc nap', 30 "
                                 "WHERE NOT EXISTS (SELECT 1 FROM IktElintezesiIdo)"));
    return runBenchSteps(db, steps,
                         {QStringLiteral("SzeUgyfel"), QStringLiteral("SzeUgyfelCim"), QStringLiteral("IktFoszam"),
                          QStringLiteral("IktAlszam")},
                         error);
}

// The connection name is the one window gives to its Dataset, so the timed code does not read
// through engine.connection.
bool prepare(const BenchEngine &given, QString *error)
{
    return openOwnBenchDatabase(given, QStringLiteral("kalvora_bench_foszamos"), fill, TDataModule1::adbOmniraName,
                                error);
}

// The statement as the window's list builder makes it: newest first, the row limit.
QString statement(const Dialect &d, bool mindenEv)
{
    // The same flag must reach statement and the binding code: the callers set FLEv only when
    // mindenEv is false.
    FoszamosListaFeltetel f;
    f.mindenEv = mindenEv;
    ListQuery query(d, FoszamosService::MasterSql(d, f));
    query.setOrder(QStringLiteral(" ORDER BY F.RogzitesDatuma DESC"));
    query.setRowLimit(kSorok);
    return query.finalSql();
}

void window(benchmark::State &state, const BenchEngine &engine, bool mindenEv)
{
    if (!prepareOrSkip(state, engine, prepare))
        return;
    const QSqlDatabase db = TDataModule1::programConnection();
    const QString sql = statement(Dialect::of(db), mindenEv);
    qint64 checksum = 0;
    int rows = 0;
    for (auto _ : state) {
        // A new Dataset for each iteration, so each one pays for setting up, opening and loading,
        // as a newly opened window does.
        Dataset ds;
        ds.setConnectionName(TDataModule1::adbOmniraName);
        ds.setSql(sql);
        if (!mindenEv)
            ds.setParam(QStringLiteral("FLEv"), kUtolsoEv);
        try {
            ds.open();
        } catch (const DatasetError &e) {
            // After SkipWithError the loop has to be left explicitly, since the library does not
            // end the current iteration by itself.
            state.SkipWithError(e.message().toStdString().c_str());
            break;
        }
        // Looked up once after opening, so the row loop does not search by name 500 times.
        Field *neve = ds.fieldByName(QStringLiteral("Neve"));
        Field *targy = ds.fieldByName(QStringLiteral("IFTargy"));
        rows = ds.recordCount();
        for (int row = 0; row < rows; ++row)
            checksum += neve->valueAt(row).toString().size() + targy->valueAt(row).toString().size();
        // Closing is kept out of the measured time, which covers opening the list and reading it.
        state.PauseTiming();
        ds.close();
        state.ResumeTiming();
    }
    // The limit must be reached, or the two sides would be compared on a short list. With fewer
    // than 500 cases a year the one-year list cannot reach it, and with fewer than 100 neither can
    // all five years together.
    if (rows != kSorok)
        state.SkipWithError("fewer rows than the list's limit");
    state.counters["rows"] = rows;
    benchmark::DoNotOptimize(checksum);
}

void floor(benchmark::State &state, const BenchEngine &engine, bool mindenEv)
{
    if (!prepareOrSkip(state, engine, prepare))
        return;
    const QSqlDatabase db = TDataModule1::programConnection();
    const QString sql = statement(Dialect::of(db), mindenEv);
    qint64 checksum = 0;
    int rows = 0;
    for (auto _ : state) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.prepare(sql);
        if (!mindenEv)
            q.bindValue(QStringLiteral(":FLEv"), kUtolsoEv);
        if (!execOrSkip(state, q))
            return;
        // Column positions are resolved once for each execution and not for each row.
        const int neve = q.record().indexOf(QStringLiteral("Neve"));
        const int targy = q.record().indexOf(QStringLiteral("IFTargy"));
        const int columns = q.record().count();
        // Reset in each iteration, so the counter reports the rows of one reading and not their
        // sum.
        rows = 0;
        while (q.next()) {
            // Every column is fetched, though the checksum needs only two, so that the plain query
            // also pays for converting the whole row.
            for (int c = 0; c < columns; ++c)
                benchmark::DoNotOptimize(q.value(c));
            checksum += q.value(neve).toString().size() + q.value(targy).toString().size();
            ++rows;
        }
    }
    state.counters["rows"] = rows;
    benchmark::DoNotOptimize(checksum);
}

// The lambdas fix the mindenEv flag, as the registration takes functions of state and engine
// alone. Both registrations name the same database, so the two lists are measured over the same
// rows.
const bool registeredEv = registerOnBenchEngines(
    QStringLiteral("bench_foszamos"), QStringLiteral("kalvora_bench_foszamos.db"), "FoszamosLista_Ev_Top500",
    benchmark::kMillisecond, 3, [](benchmark::State &s, const BenchEngine &e) { window(s, e, false); },
    [](benchmark::State &s, const BenchEngine &e) { floor(s, e, false); });
const bool registeredMind = registerOnBenchEngines(
    QStringLiteral("bench_foszamos"), QStringLiteral("kalvora_bench_foszamos.db"), "FoszamosLista_MindenEv_Top500",
    benchmark::kMillisecond, 3, [](benchmark::State &s, const BenchEngine &e) { window(s, e, true); },
    [](benchmark::State &s, const BenchEngine &e) { floor(s, e, true); });

} // namespace foszamos_lista_bench
