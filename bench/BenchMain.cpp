// Runs the benchmarks and prints, for every benchmark "X/floor", the ratio of X to it (and of
// the memory both report in counters named "..._MB"): each heavy path is measured beside the
// raw-database floor of the same work.

#include "bench/GridEndWorker.h"
#include "bench/NumberingWorker.h"
#include "welfare/model/base/GyvszocSqlFunctions.h"
#include "registry/model/numbering/IktSqlFunctions.h"
#include "payments/model/splits/PugySqlFunctions.h"
#include "platform/core/LocalTime.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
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
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const std::string suffix = "/floor";
        for (const auto &[name, time] : m_times) {
            if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
                continue;
            const std::string base = name.substr(0, name.size() - suffix.size());
            const auto it = m_times.find(base);
            if (it != m_times.end() && time > 0)
                std::printf("ratio %s / floor: %.2f\n", base.c_str(), it->second / time);
            const auto memory = m_memory.find(base);
            const auto floorMemory = m_memory.find(name);
            if (memory == m_memory.end() || floorMemory == m_memory.end())
                continue;
            for (const auto &[counter, value] : memory->second)
                if (const auto f = floorMemory->second.find(counter); f != floorMemory->second.end() && f->second > 0)
                    std::printf("ratio %s / floor %s: %.2f\n", base.c_str(), counter.c_str(), value / f->second);
        }
    }

private:
    std::map<std::string, double> m_times;
    std::map<std::string, std::map<std::string, double>> m_memory;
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
