// Eight processes take numbers at once through a routine that hands out numbers, on SQLite
// and, when KALVORA_TEST_PG holds a connection string, on PostgreSQL. Printed: the calls that
// failed (must be 0), whether the numbers are distinct and without gaps, and the time the
// calls waited. KALVORA_BENCH_NUMBERS sets the numbers per process (500).
//
// The processes are this program started again with "--numbering-worker".

#include "bench/BenchTable.h"
#include "bench/NumberingWorker.h"
#include "database/Routines.h"
#include "platform/data/ConnectionString.h"
#include "platform/data/Dialect.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int Processes = 8;
const char *const WorkerFlag = "--numbering-worker";

int numbersPerProcess()
{
    return benchEnvCount("KALVORA_BENCH_NUMBERS", 500);
}

// Only numberingWorker() calls this. The registry belongs to a process, so each worker has to
// register the routine for itself before its first call; the parent starts the workers and counts
// the results but calls no routine.
void registerNumbering()
{
    RoutineRegistry::instance().add(
        QStringLiteral("bench_Sorszam"),
        [](RoutineCall &c) {
            // The bound 1 picks the single counter row, which prepareTables() inserts with Utolso
            // at 0. The gap check in numbering() expects the first number taken from it to be 1.
            const qint64 n = c.nextNumber(QStringLiteral("BenchSzamlalo"), QStringLiteral("Utolso"),
                                          QStringLiteral("ID = ?"), {1});
            // The number is stored together with the process that took it. BenchKiadott has no
            // unique key on Szam, so a number handed out twice is stored twice and shows up in the
            // distinct count instead of failing here.
            c.exec(QStringLiteral("INSERT INTO BenchKiadott (Szam, Folyamat) VALUES (?, ?)"),
                   {n, c.param(QStringLiteral("Folyamat"))});
            return 0;
        },
        RoutineRegistry::HandsOutNumbers);
}

// Used on both sides: a worker gathers its own calls in it and prints the three values, and the
// parent adds up the failures and waits of the workers but keeps the largest maxMs.
struct Totals {
    int failures = 0;
    double waitMs = 0; // all calls together
    double maxMs = 0; // the longest call
};

// Fresh tables: the counter at 0 and no number handed out.
bool prepareTables(const QString &connectionString, QString *error)
{
    const ConnectionString cs = ConnectionString::parse(connectionString);
    // An SQLite database is deleted as a file, and its -wal and -shm companions must go with it,
    // since they belong to the old content. On another engine the DROP statements below do the
    // clearing.
    if (cs.dialect() && cs.dialect()->isSQLite())
        for (const char *suffix : {"", "-wal", "-shm"})
            QFile::remove(cs.dataSource + QString::fromLatin1(suffix));
    const QString name = QStringLiteral("numbering_setup");
    bool ok = cs.open(name, error);
    if (ok) {
        // The handle and the query live in this inner block so that both are gone before
        // removeDatabase(), which Qt requires of a connection that is being removed.
        QSqlDatabase db = QSqlDatabase::database(name, false);
        QSqlQuery q(db);
        for (const QString &sql :
             {QStringLiteral("DROP TABLE IF EXISTS BenchKiadott"), QStringLiteral("DROP TABLE IF EXISTS BenchSzamlalo"),
              QStringLiteral("CREATE TABLE BenchSzamlalo (ID INTEGER PRIMARY KEY, Utolso INTEGER NOT NULL)"),
              QStringLiteral("INSERT INTO BenchSzamlalo VALUES (1, 0)"),
              QStringLiteral("CREATE TABLE BenchKiadott (Szam INTEGER NOT NULL, Folyamat INTEGER NOT NULL)")})
            if (!q.exec(sql)) {
                *error = q.lastError().text();
                // The first statement that fails ends the preparation, and its message becomes the
                // text of the skipped run.
                ok = false;
                break;
            }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

// How many numbers were handed out, how many of them distinct, and the highest.
bool readNumbers(const QString &connectionString, qint64 *count, qint64 *distinct, qint64 *low, qint64 *high,
                 QString *error)
{
    const QString name = QStringLiteral("numbering_check");
    bool ok = ConnectionString::parse(connectionString).open(name, error);
    if (ok) {
        QSqlQuery q(QSqlDatabase::database(name, false));
        // On an empty table the aggregates still return one row: the counts are 0, and MIN and MAX
        // are NULL, which toLongLong() turns into 0.
        ok = q.exec(QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT Szam), MIN(Szam), MAX(Szam) FROM BenchKiadott"))
            && q.next();
        if (ok) {
            *count = q.value(0).toLongLong();
            *distinct = q.value(1).toLongLong();
            *low = q.value(2).toLongLong();
            *high = q.value(3).toLongLong();
        } else {
            *error = q.lastError().text();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

// One iteration resets the tables, starts the workers, waits for them and merges their lines, then
// checks the stored numbers. The reset and the check are kept out of the measured time, which
// covers starting the processes and their calls.
void numbering(benchmark::State &state, const char *engine, const QString &connectionString)
{
    const int perProcess = numbersPerProcess();
    for (auto _ : state) {
        state.PauseTiming();
        QString error;
        if (!prepareTables(connectionString, &error)) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
        // A QProcess can be neither copied nor moved, so the vector holds pointers.
        std::vector<std::unique_ptr<QProcess>> workers;
        state.ResumeTiming();
        // All workers are started before the first one is waited for. Waiting inside this loop
        // would run them one after another, and they would never compete for the counter.
        for (int i = 0; i < Processes; ++i) {
            auto p = std::make_unique<QProcess>();
            // Error messages go straight to this program's error output, which leaves the worker's
            // standard output to the one line parsed below.
            p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            // With the program name these make the five arguments isNumberingWorker() asks for.
            // The workers are numbered from 1 to 8.
            p->start(QCoreApplication::applicationFilePath(),
                     {QString::fromLatin1(WorkerFlag), connectionString, QString::number(perProcess),
                      QString::number(i + 1)});
            workers.push_back(std::move(p));
        }
        Totals totals;
        int broken = 0;
        for (auto &p : workers) {
            // There is no time limit. Waiting in the order of starting costs nothing, as the loop
            // ends with the slowest worker in any case. A process that could not be started also
            // ends up here as broken.
            if (!p->waitForFinished(-1) || p->exitStatus() != QProcess::NormalExit) {
                ++broken;
                continue;
            }
            int failures = 0;
            double waitMs = 0, maxMs = 0;
            // A worker that could not open its connection exits normally but prints nothing to
            // standard output, so the missing three values are what marks it as broken.
            if (std::sscanf(p->readAllStandardOutput().constData(), "%d %lf %lf", &failures, &waitMs, &maxMs) != 3) {
                ++broken;
                continue;
            }
            totals.failures += failures;
            totals.waitMs += waitMs;
            totals.maxMs = qMax(totals.maxMs, maxMs);
        }
        state.PauseTiming();
        qint64 count = 0, distinct = 0, low = 0, high = 0;
        if (!readNumbers(connectionString, &count, &distinct, &low, &high, &error)) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
        const int calls = Processes * perProcess;
        // With 8 x 500 calls the numbers should run from 1 to 4000; a count of 4000 with a highest
        // number of 4003 means three were skipped. Read this together with the distinct check: 1,
        // 2, 2, 4 has count 4 and highest 4 as well, but only three distinct numbers.
        const bool gapFree = count == 0 || (low == 1 && high == count);
        std::printf("numbering %s: %d processes x %d calls, failures %d, broken processes %d, numbers %lld, "
                    "distinct %s, gap-free %s, wait %.0f ms in all, %.2f ms a call, longest %.0f ms\n",
                    engine, Processes, perProcess, totals.failures, broken, count, distinct == count ? "yes" : "NO",
                    gapFree ? "yes" : "NO", totals.waitMs, totals.waitMs / calls, totals.maxMs);
        // Broken processes count as failures here, so a lost worker cannot leave the counter at 0.
        state.counters["failures"] = totals.failures + broken;
        state.counters["distinct"] = distinct == count ? 1 : 0;
        state.counters["gapfree"] = gapFree ? 1 : 0;
        state.counters["wait_ms_per_call"] = totals.waitMs / calls;
        // The end of the benchmark loop stops the timer itself, so the timer must be running again
        // by then.
        state.ResumeTiming();
    }
}

void Numbering8Processes_SQLite(benchmark::State &state)
{
    numbering(state, "SQLite",
              QStringLiteral("Provider=SQLite;Data Source=%1")
                  .arg(QDir::temp().filePath(QStringLiteral("kalvora_bench_numbering.db"))));
}

void Numbering8Processes_PostgreSQL(benchmark::State &state)
{
    const QString pg = qEnvironmentVariable("KALVORA_TEST_PG");
    if (pg.isEmpty()) {
        state.SkipWithError("KALVORA_TEST_PG is not set");
        return;
    }
    numbering(state, "PostgreSQL", pg);
}

} // namespace

bool isNumberingWorker(int argc, char **argv)
{
    // The five are the program, the flag, the connection string, the numbers to take and the
    // number of the process.
    return argc == 5 && qstrcmp(argv[1], WorkerFlag) == 0;
}

// One process: takes its numbers and prints "failures wait-ms longest-ms".
int numberingWorker(char **argv)
{
    registerNumbering();
    const QString connectionString = QString::fromLocal8Bit(argv[2]);
    const int calls = QByteArray(argv[3]).toInt();
    const int process = QByteArray(argv[4]).toInt();
    QString error;
    if (!ConnectionString::parse(connectionString).open(QStringLiteral("numbering"), &error)) {
        std::fprintf(stderr, "numbering worker %d: %s\n", process, qPrintable(error));
        return 1;
    }
    QSqlDatabase db = QSqlDatabase::database(QStringLiteral("numbering"), false);
    Totals totals;
    QElapsedTimer timer;
    for (int i = 0; i < calls; ++i) {
        // start() also restarts the timer, so each measurement covers one whole call, including
        // any waiting for the other processes.
        timer.start();
        const RoutineResult r = RoutineRegistry::instance().call(db, QStringLiteral("bench_Sorszam"),
                                                                 {{QStringLiteral("Folyamat"), process}});
        const double ms = timer.nsecsElapsed() / 1e6;
        totals.waitMs += ms;
        totals.maxMs = qMax(totals.maxMs, ms);
        if (!r.ok()) {
            // Each failure is counted, but a worker prints no more than its first three messages.
            if (totals.failures++ < 3)
                std::fprintf(stderr, "numbering worker %d: %s\n", process, qPrintable(r.message));
        }
    }
    // The parent reads this line with "%d %lf %lf", so the order and number of the values must
    // match there. Failed calls are reported in it and leave the exit code at 0.
    std::printf("%d %.3f %.3f\n", totals.failures, totals.waitMs, totals.maxMs);
    return 0;
}

// One iteration is already thousands of calls. Real time is used because the work happens in the
// child processes, whose processor time is not this process's own.
BENCHMARK(Numbering8Processes_SQLite)
    ->Name("Numbering8Processes/SQLite")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();
BENCHMARK(Numbering8Processes_PostgreSQL)
    ->Name("Numbering8Processes/PostgreSQL")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();
