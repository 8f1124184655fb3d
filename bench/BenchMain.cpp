// Runs the benchmarks and prints, for every benchmark "X/floor" and "X/expert", the ratio of X to
// it (and of the memory both report in counters named "..._MB"): each heavy path is measured beside
// the raw-database floor of the same work and, where one is given, beside what an engineer writes
// for it by hand; then one table of every ratio on both engines.

#include "bench/GridEndWorker.h"
#include "bench/NumberingWorker.h"
#include "welfare/model/base/GyvszocSqlFunctions.h"
#include "registry/model/numbering/IktSqlFunctions.h"
#include "payments/model/splits/PugySqlFunctions.h"
#include "platform/core/LocalTime.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>

namespace {

// The name without the run settings Google Benchmark appends ("/iterations:300").
std::string baseName(std::string name)
{
    for (const char *setting : {"/iterations:", "/repeats:", "/min_time:", "/real_time", "/manual_time"}) {
        const auto at = name.find(setting);
        if (at != std::string::npos) {
            const auto end = name.find('/', at + 1);
            name.erase(at, end == std::string::npos ? std::string::npos : end - at);
        }
    }
    return name;
}

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        // One time per benchmark: the median of repetitions when there are any.
        for (const Run &r : runs) {
            if (r.error_occurred)
                continue;
            const std::string name = baseName(r.run_name.str());
            if (r.run_type == Run::RT_Iteration && !m_medians.count(name)) {
                m_times[name] = r.GetAdjustedRealTime();
                // Memory a run reports ("peak_MB") is set beside its floor's too.
                for (const auto &[counter, value] : r.counters)
                    if (counter.size() > 3 && counter.compare(counter.size() - 3, 3, "_MB") == 0)
                        m_memory[name][counter] = value;
            } else if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median") {
                m_times[name] = r.GetAdjustedRealTime();
                m_medians.insert(name);
            }
            m_toMs[name] = 1000.0 / benchmark::GetTimeUnitMultiplier(r.time_unit);
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const char *floor : {"floor", "expert"}) {
            const std::string suffix = std::string("/") + floor;
            for (const auto &[name, time] : m_times) {
                if (!endsWith(name, suffix))
                    continue;
                const std::string base = name.substr(0, name.size() - suffix.size());
                const auto it = m_times.find(base);
                if (it != m_times.end() && time > 0)
                    std::printf("ratio %s / %s: %.2f\n", base.c_str(), floor, it->second / time);
                const auto memory = m_memory.find(base);
                const auto floorMemory = m_memory.find(name);
                if (memory == m_memory.end() || floorMemory == m_memory.end())
                    continue;
                for (const auto &[counter, value] : memory->second)
                    if (const auto f = floorMemory->second.find(counter);
                        f != floorMemory->second.end() && f->second > 0)
                        std::printf("ratio %s / %s %s: %.2f\n", base.c_str(), floor, counter.c_str(),
                                    value / f->second);
            }
        }
        summary();
    }

private:
    static bool endsWith(const std::string &text, const std::string &suffix)
    {
        return text.size() > suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
    }

    // "x 1.23" of time against the floor's time, or "-" without that floor.
    std::string ratio(double time, const std::string &floorName) const
    {
        const auto it = m_times.find(floorName);
        if (it == m_times.end() || it->second <= 0)
            return "-";
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", time / it->second);
        return text;
    }

    // One table: per path that has a floor, on each engine its time in milliseconds and its
    // ratios to the same statement by hand and to what an engineer writes.
    void summary() const
    {
        static const char *const engines[] = {"SQLite", "PostgreSQL"};
        std::map<std::string, std::map<std::string, double>> paths;
        for (const auto &[name, time] : m_times) {
            if (endsWith(name, "/floor") || endsWith(name, "/expert"))
                continue;
            if (!m_times.count(name + "/floor") && !m_times.count(name + "/expert"))
                continue;
            std::string path = name;
            std::string engine = "-";
            for (const char *e : engines)
                if (endsWith(name, std::string("/") + e)) {
                    path = name.substr(0, name.size() - std::strlen(e) - 1);
                    engine = e;
                }
            paths[path][engine] = time;
        }
        if (paths.empty())
            return;
        std::printf("\n| path | SQLite ms | x floor | x expert | PostgreSQL ms | x floor | x expert |\n");
        std::printf("|---|---|---|---|---|---|---|\n");
        for (const auto &[path, times] : paths) {
            std::printf("| %s |", path.c_str());
            for (const char *e : engines) {
                const auto it = times.find(e);
                if (it == times.end()) {
                    std::printf(" - | - | - |");
                    continue;
                }
                const std::string name = path + "/" + e;
                // Times are kept in the benchmark's own unit: shown in milliseconds.
                const double ms = it->second * m_toMs.at(name);
                std::printf(" %.3f | %s | %s |", ms, ratio(it->second, name + "/floor").c_str(),
                            ratio(it->second, name + "/expert").c_str());
            }
            std::printf("\n");
        }
    }

    std::map<std::string, double> m_times;
    std::map<std::string, std::map<std::string, double>> m_memory;
    // Milliseconds per unit of each benchmark's time.
    std::map<std::string, double> m_toMs;
    std::set<std::string> m_medians;
};

} // namespace

int main(int argc, char **argv)
{
    // Reports paint and exports show a progress window: a widget application, off screen unless told
    // otherwise.
    PinLocalTimeZone();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Every connection gets the subsystems' SQL functions, as in the programs.
    registerGyvszocSqlFunctions();
    registerIktatoSqlFunctions();
    registerPugySqlFunctions();
    if (isNumberingWorker(argc, argv))
        return numberingWorker(argv);
    if (isIktSzamozasWorker(argc, argv))
        return iktSzamozasWorker(argv);
    if (isPostaWorker(argc, argv))
        return postaWorker(argv);
    if (isSzlaWorker(argc, argv))
        return szlaWorker(argv);
    if (isGridEndWorker(argc, argv))
        return gridEndWorker(argv);
    if (isPugyRunWorker(argc, argv))
        return pugyRunWorker(argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
