// Exporting a list of 100,000 rows x 20 columns read from the database to CSV and to xlsx,
// each beside the raw floor of the same work in the same run: the same rows read by a bare
// forward-only query and the same cells written directly (CSV lines encoded and written to a
// file; the same cells through libxlsxwriter). On SQLite (a file in /tmp, built once) and,
// when KALVORA_TEST_PG holds a connection string, on PostgreSQL. The ratio is reported as
// the counter "ratio" of the export runs (goal: within 2x).

#include "bench/MixedTable.h"
#include "common/ui/output/Exportdbf.h"
#include "platform/data/Dataset.h"
#include "platform/files/CodePage.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <memory>
#include <xlsxwriter.h>

namespace {

constexpr int kCols = 20;

// Texts with accents, whole numbers, money and dates in turn.
const MixedBenchTable kTable{QStringLiteral("BenchExport"), 100000, kCols, QStringLiteral("Ügyfél "),
                             QStringLiteral(" Árvíztűrő")};

QString file(const char *name)
{
    return QDir::temp().filePath(QLatin1String(name));
}

// The same lines written directly.
double csvFloor(const BenchEngine &engine, const Dataset &d)
{
    QElapsedTimer t;
    t.start();
    QFile f(file("kalvora_bench_floor.csv"));
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    QByteArray buffer;
    QString line;
    for (int c = 0; c < kCols; ++c)
        line += (c ? QStringLiteral(";") : QString()) + d.field(c)->displayLabel();
    buffer += encodeCodePage(line + QStringLiteral("\r\n"), CodePage::CP1250);
    kTable.readRaw(engine, [&](const QVariant *values) {
        line.clear();
        for (int c = 0; c < kCols; ++c) {
            if (c)
                line += QLatin1Char(';');
            line += d.field(c)->format(values[c], false);
        }
        line += QStringLiteral("\r\n");
        buffer += encodeCodePage(line, CodePage::CP1250);
        if (buffer.size() > (1 << 16)) {
            f.write(buffer);
            buffer.clear();
        }
    });
    f.write(buffer);
    f.close();
    return t.nsecsElapsed() / 1e9;
}

double xlsxFloor(const BenchEngine &engine, const Dataset &d)
{
    QElapsedTimer t;
    t.start();
    lxw_workbook_options o{};
    o.constant_memory = LXW_TRUE;
    lxw_workbook *wb = workbook_new_opt(QFile::encodeName(file("kalvora_bench_floor.xlsx")).constData(), &o);
    lxw_worksheet *ws = workbook_add_worksheet(wb, "Adatok");
    lxw_format *text = workbook_add_format(wb);
    format_set_num_format(text, "@");
    lxw_format *date = workbook_add_format(wb);
    format_set_num_format(date, "yyyy.mm.dd.");
    for (int c = 0; c < kCols; ++c)
        worksheet_write_string(ws, 0, c, d.field(c)->displayLabel().toUtf8().constData(), nullptr);
    int r = 0;
    kTable.readRaw(engine, [&](const QVariant *values) {
        for (int c = 0; c < kCols; ++c) {
            const QVariant &v = values[c];
            if (c % 4 == 3) {
                const QDate day = v.toDate();
                lxw_datetime dt{day.year(), day.month(), day.day(), 0, 0, 0};
                worksheet_write_datetime(ws, r + 1, c, &dt, date);
            } else {
                worksheet_write_string(ws, r + 1, c, d.field(c)->format(v, false).toUtf8().constData(), text);
            }
        }
        ++r;
    });
    workbook_close(wb);
    return t.nsecsElapsed() / 1e9;
}

void exportCsv(benchmark::State &state, const BenchEngine &engine)
{
    QString error;
    if (!kTable.prepare(engine, &error)) {
        state.SkipWithError(error.toStdString().c_str());
        return;
    }
    double floor = 0, work = 0;
    for (auto _ : state) {
        const std::unique_ptr<Dataset> d = kTable.openList(engine);
        floor += csvFloor(engine, *d);
        QElapsedTimer t;
        t.start();
        Exportdbf::Export_csv(nullptr, *d, file("kalvora_bench.csv"), QLatin1Char(';'));
        work += t.nsecsElapsed() / 1e9;
    }
    state.counters["floor_s"] = floor / double(state.iterations());
    state.counters["ratio"] = floor > 0 ? work / floor : 0;
}

void exportXlsx(benchmark::State &state, const BenchEngine &engine)
{
    QString error;
    if (!kTable.prepare(engine, &error)) {
        state.SkipWithError(error.toStdString().c_str());
        return;
    }
    double floor = 0, work = 0;
    for (auto _ : state) {
        const std::unique_ptr<Dataset> d = kTable.openList(engine);
        floor += xlsxFloor(engine, *d);
        QElapsedTimer t;
        t.start();
        Exportdbf::Export_Excel(nullptr, *d, file("kalvora_bench.xlsx"), QStringLiteral("Adat Exportálás Excelbe"));
        work += t.nsecsElapsed() / 1e9;
    }
    state.counters["floor_s"] = floor / double(state.iterations());
    state.counters["ratio"] = floor > 0 ? work / floor : 0;
}

const bool registeredExport = [] {
    static const std::vector<BenchEngine> engines = benchEngines(QStringLiteral("export"),
                                                                 QStringLiteral("kalvora_bench_export.db"));
    for (const BenchEngine &e : engines) {
        benchmark::RegisterBenchmark((std::string("ExportCsv100k/") + e.name).c_str(), exportCsv, e)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(2);
        benchmark::RegisterBenchmark((std::string("ExportXlsx100k/") + e.name).c_str(), exportXlsx, e)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(2);
    }
    return true;
}();

} // namespace
