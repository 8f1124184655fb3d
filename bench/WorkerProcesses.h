#pragma once
// Worker processes of the concurrency benchmarks: this program started again with a worker flag.
// Each worker prints the number of its failed calls first on its standard output.

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QStringList>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Starts count workers at once with the arguments argsOf(i) gives, waits for all of them and
// returns their failures summed; a worker that breaks or prints nothing counts as brokenCount.
inline int runWorkerProcesses(int count, const std::function<QStringList(int)> &argsOf, int brokenCount)
{
    std::vector<std::unique_ptr<QProcess>> workers;
    for (int i = 0; i < count; ++i) {
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(QCoreApplication::applicationFilePath(), argsOf(i));
        workers.push_back(std::move(p));
    }
    int failures = 0;
    for (auto &p : workers) {
        int f = 0;
        if (!p->waitForFinished(-1) || p->exitStatus() != QProcess::NormalExit
            || std::sscanf(p->readAllStandardOutput().constData(), "%d", &f) != 1)
            f = brokenCount;
        failures += f;
    }
    return failures;
}

// One run of a process benchmark on an engine: its label, its connection string, and whether the
// floor (the same rows written by hand) or the routine under test runs.
using ProcessBenchRun = void (*)(benchmark::State &, const char *engine, const QString &connectionString, bool floor);

// Registers name/SQLite, name/SQLite/floor, name/PostgreSQL and name/PostgreSQL/floor, run once each:
// SQLite on sqliteFile in the temporary folder, PostgreSQL on the server of KALVORA_TEST_PG (skipped
// without it).
inline bool registerProcessBenchmarks(const char *name, const char *sqliteFile, ProcessBenchRun run)
{
    const auto add = [&](const std::string &label, auto body) {
        benchmark::RegisterBenchmark((std::string(name) + label).c_str(), body)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->UseRealTime();
    };
    const QString file = QString::fromLatin1(sqliteFile);
    for (const bool floor : {false, true})
        add(floor ? "/SQLite/floor" : "/SQLite", [=](benchmark::State &state) {
            run(state, "SQLite", QStringLiteral("Provider=SQLite;Data Source=%1").arg(QDir::temp().filePath(file)),
                floor);
        });
    for (const bool floor : {false, true})
        add(floor ? "/PostgreSQL/floor" : "/PostgreSQL", [=](benchmark::State &state) {
            const QString pg = qEnvironmentVariable("KALVORA_TEST_PG");
            if (pg.isEmpty())
                state.SkipWithError("KALVORA_TEST_PG is not set");
            else
                run(state, "PostgreSQL", pg, floor);
        });
    return true;
}

// The counters every process benchmark reports.
inline void countProcessRun(benchmark::State &state, int failures, bool gapFree)
{
    state.counters["failures"] = failures;
    state.counters["gapfree"] = gapFree ? 1 : 0;
}
