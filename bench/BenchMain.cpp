// Runs the benchmarks and prints, for every benchmark "X/floor", the ratio of X to it:
// each heavy path is measured beside the raw-database floor of the same work.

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
    for (const char *setting : {"/iterations:", "/repeats:", "/min_time:", "/real_time"}) {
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
            if (r.run_type == Run::RT_Iteration && !m_medians.count(name))
                m_times[name] = r.GetAdjustedRealTime();
            else if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median") {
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
        }
    }

private:
    std::map<std::string, double> m_times;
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
