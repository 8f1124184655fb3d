// The main numbers report ("Irattári tétellel rendelkező főszámok") of a year of 60,000 cases
// (KALVORA_BENCH_FOSZAM_ROWS) spread over 200 archive items of 20 branches: its query and band
// layout written to a PDF, against the same query with the year bound, read by a bare prepared
// forward-only statement. On SQLite and, when KALVORA_TEST_PG is set, on PostgreSQL (in a
// database of its own). Another number of cases is kept in a file and a database of its own.

#include "bench/BenchReport.h"
#include "bench/BenchTable.h"
#include "common/model/base/DataModule.h"
#include "database/Schema.h"
#include "registry/ui/archive/IrattarijelRpt.h"
#include "registry/ui/archive/IrattarijelRptService.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <ctime>

// Named: the benchmarks build as one unity file.
namespace irattarijel_rpt_bench {

// The year ties the pieces together: fill writes it into every row that carries a year, report
// passes it on and floor binds it. A year differing between them would leave the reads with no
// cases to find.
constexpr int kEv = 2026;
// With 20 branches, n % 20 puts ten items under each. The cases are spread by n % 200, so the
// default 60000 gives 300 cases to each item.
constexpr int kTetelek = 200;

int rowCount()
{
    return benchEnvCount("KALVORA_BENCH_FOSZAM_ROWS", 60000);
}

// The fixture's name: the default size keeps the plain name.
QString fixtureName(const char *suffix = "")
{
    QString name = QStringLiteral("kalvora_bench_irattarijel");
    // The 60000 repeats the default in rowCount(), so the two have to change together. With 1000
    // cases and the suffix ".db" the name becomes kalvora_bench_irattarijel_1000.db.
    if (rowCount() != 60000)
        name += QLatin1Char('_') + QString::number(rowCount());
    return name + QLatin1String(suffix);
}

// Brings the schema up to date, then keeps a database that already holds the wanted number of
// cases. The register name 'Tétel mérés' is the mark by which earlier filled cases are recognised,
// so it has to be the same in the check and in the steps.
bool fill(QSqlDatabase &db, QString *error)
{
    if (!Schema::update(db, error))
        return false;
    const int rows = rowCount();
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("SELECT COUNT(*) FROM IktFoszam F JOIN IktIktatoKonyv K ON K.IktatoKonyvID = "
                              "F.IFIktatoKonyvID WHERE K.IKNev = 'Tétel mérés'"))
        && q.next() && q.value(0).toInt() == rows)
        return true;
    // The order matters, since later steps look up ids made by earlier ones through MAX, MIN or
    // the register's name. Items and cases get their parent as the smallest id plus a remainder,
    // which needs consecutive ids: n % 200 reaches from MIN(ID) to MIN(ID) + 199. The modulo sign
    // stands apart from its digits because QString::arg takes a percent sign directly followed by
    // a digit for a place marker. Where n % 50 is 0 the item has a NULL Ugykorszam, which is four
    // items of the 200.
    const QStringList steps = {
        QStringLiteral("INSERT INTO IktEvek (IKtEv, Irattaritetelszammaszk, Erkeztetoszammaszk, Erkeztetosorszammaszk, "
                       "Erkkonyvazmaszk, Iratkezeles, Iktatoszammaszk, KimenoIratAzonmaszk) SELECT %1, "
                       "'<Csoport>/<Ugykorszam>', 'm', 'm', 'm', (SELECT MIN(ID) FROM IktIratkezelesTipus), 'm', 'm' "
                       "WHERE NOT EXISTS (SELECT 1 FROM IktEvek WHERE IKtEv = %1)")
            .arg(kEv),
        QStringLiteral("INSERT INTO IktSzervEgyseg (SzervNev) VALUES ('Tétel mérés')"),
        QStringLiteral("INSERT INTO IktAgazatCsoport (ACBetu, ACNev, Ev) VALUES ('M', 'Mérés', %1)").arg(kEv),
        benchSequence(20)
            + QStringLiteral("INSERT INTO IktAgazatok (AgazatCsoportID, AGbetu, AGSzam, AGAgazat, AGNev, ev) "
                             "SELECT (SELECT MAX(AgazatCsoportID) FROM IktAgazatCsoport), 'M', n, "
                             "'M' || CAST(n % 10 AS VARCHAR(2)), 'Mérési ágazat ' || CAST(n AS VARCHAR(5)), %1 FROM s")
                  .arg(kEv),
        benchSequence(kTetelek)
            + QStringLiteral("INSERT INTO IktIrattariJel (Kod, Ugykorszam, Megnevezes, ev, IktAgazatID) "
                             "SELECT 'T' || CAST(n AS VARCHAR(5)), CASE WHEN n % 50 = 0 THEN NULL ELSE "
                             "CAST(n AS VARCHAR(5)) END, 'Mérési irattári tétel ' || CAST(n AS VARCHAR(5)), %1, "
                             "(SELECT MIN(IktAgazatID) FROM IktAgazatok WHERE ev = %1) + n % 20 FROM s")
                  .arg(kEv),
        QStringLiteral("INSERT INTO IktIktatoKonyv (IKKod, IKNev, IKEv, SzervID, IKGyujtoFelsoHatar) VALUES "
                       "('JE', 'Tétel mérés', %1, (SELECT MAX(SzervID) FROM IktSzervEgyseg), 0)")
            .arg(kEv),
        QStringLiteral("INSERT INTO IktSavok (SavMegnev, SavIktatoKonyv, SavAlsohatar, SavKovetkezo, SzervEgysegID) "
                       "SELECT 'Sáv', K.IktatoKonyvID, 1, 1, K.SzervID FROM IktIktatoKonyv K WHERE K.IKNev = "
                       "'Tétel mérés'"),
        benchSequence(rows)
            + QStringLiteral(
                  "INSERT INTO IktFoszam (IFFoszam, IFEv, IFIktatoKonyvID, IFSavID, IFSzervEgysegID, IFTargy, "
                  "IFIrattariJel) SELECT n, %1, B.SavIktatoKonyv, B.SavID, B.SzervEgysegID, "
                  "'Mérési ügy ' || CAST(n AS VARCHAR(8)), (SELECT MIN(ID) FROM IktIrattariJel WHERE ev = %1) "
                  "+ n % %2 FROM s, IktSavok B JOIN IktIktatoKonyv K ON K.IktatoKonyvID = B.SavIktatoKonyv "
                  "WHERE K.IKNev = 'Tétel mérés'")
                  .arg(kEv)
                  .arg(kTetelek),
    };
    return runBenchSteps(db, steps,
                         {QStringLiteral("IktFoszam"), QStringLiteral("IktIrattariJel"), QStringLiteral("IktAgazatok")},
                         error);
}

bool prepare(const BenchEngine &given, QString *error)
{
    return openOwnBenchDatabase(given, fixtureName(), fill, TDataModule1::adbOmniraName,
                                error);
}

void report(benchmark::State &state, const BenchEngine &engine)
{
    // Declared before reports, so it is destroyed after it and the directory is removed only once
    // the PDF target is gone.
    QTemporaryDir dir;
    if (!prepareOrSkip(state, engine, prepare))
        return;
    BenchPdfReports reports(dir.filePath(QStringLiteral("foszamok.pdf")));
    // CPU time of the whole process, the page compressor's included.
    const std::clock_t cpuStart = std::clock();
    for (auto _ : state)
        PrintFoszamIrattariTetelReport(nullptr, kEv, true);
    // Clock ticks become milliseconds and are then shared out over the rounds: 3 seconds of CPU
    // time in 2 rounds give 1500. Threads working side by side can push this above the elapsed
    // time.
    state.counters["process_cpu_ms"] = double(std::clock() - cpuStart) * 1000.0 / CLOCKS_PER_SEC
        / double(state.iterations());
    // The print call hands back nothing that is looked at here, so the page count is what tells a
    // written report from none.
    if (reports.pages == 0)
        state.SkipWithError("no report was written");
    state.counters["pages"] = double(reports.pages) / double(state.iterations());
}

void floor(benchmark::State &state, const BenchEngine &engine)
{
    if (!prepareOrSkip(state, engine, prepare))
        return;
    const QSqlDatabase db = TDataModule1::programConnection();
    // The service's own SQL is used, so both sides run the same query. The text is built once
    // outside the loop, while preparing and executing it are timed in each round.
    const QString sql = IrattarijelRptService::FoszamokSql(Dialect::of(db));
    qint64 checksum = 0;
    int rows = 0;
    for (auto _ : state) {
        QSqlQuery q(db);
        // Has to be set before the query is executed; it lets the driver drop rows already passed
        // instead of keeping them.
        q.setForwardOnly(true);
        q.prepare(sql);
        q.addBindValue(kEv);
        if (!execOrSkip(state, q))
            return;
        // Starts again in each round, so the counter shows the rows of one pass and not their sum.
        rows = 0;
        while (q.next()) {
            // Turning the columns into strings makes the floor pay for fetching the values too,
            // and not just for stepping over the rows.
            checksum += q.value(1).toString().size() + q.value(2).toString().size() + q.value(3).toString().size()
                + q.value(4).toString().size() + q.value(5).toString().size();
            ++rows;
        }
    }
    state.counters["rows"] = rows;
    benchmark::DoNotOptimize(checksum);
}

// Initialising this constant does the registering before main runs. The file name is made at that
// moment, so the number of cases has to be in the environment when the process starts.
const bool registered = registerOnBenchEngines(QStringLiteral("bench_irattarijel"),
                                               fixtureName(".db"),
                                               "FoszamIrattariTetelReport", benchmark::kMillisecond, 2, report, floor);

} // namespace irattarijel_rpt_bench
