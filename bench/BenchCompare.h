#pragma once
// Timing two sides of a comparison in the same process: rounds of one side measured in wall and
// processor time, and the median of repetitions.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <functional>
#include <vector>

// One side of a comparison: a round does the work once; false after marking the run skipped.
using BenchRound = std::function<bool(benchmark::State &)>;

// The process's processor time so far, in seconds: the client's own work (on SQLite the
// engine's too, on PostgreSQL not the server's).
inline double benchCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

struct BenchMeasure {
    double fal = 0, cpu = 0; // per round, seconds
};

// rounds rounds of round; false when it failed.
inline bool benchMeasure(benchmark::State &state, const BenchRound &round, int rounds, BenchMeasure &out)
{
    const double cpu0 = benchCpuSeconds();
    const auto fal0 = std::chrono::steady_clock::now();
    for (int i = 0; i < rounds; ++i)
        if (!round(state))
            return false;
    out.fal = std::chrono::duration<double>(std::chrono::steady_clock::now() - fal0).count() / rounds;
    out.cpu = (benchCpuSeconds() - cpu0) / rounds;
    return true;
}

inline double benchMedian(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}
