// Exporting 100,000 rows x 20 columns of an in-memory list to CSV and to xlsx, each beside
// the raw floor of the same work in the same run: the same cells written directly (CSV
// lines encoded and written to a file; the same cells through libxlsxwriter). The ratio is
// reported as the counter "ratio" of the export runs (goal: within 2x).

#include "common/output/Exportdbf.h"
#include "platform/data/Dataset.h"
#include "platform/files/CodePage.h"

#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

namespace {

constexpr int kExportRows = 100000;
constexpr int kCols = 20;

Dataset &list()
{
    static Dataset *d = [] {
        auto *ds = new Dataset;
        for (int c = 0; c < kCols; ++c) {
            const QString name = QStringLiteral("Mezo%1").arg(c);
            switch (c % 4) {
            case 0: ds->addField(name, FieldKind::String, 40); break;
            case 1: ds->addField(name, FieldKind::Integer); break;
            case 2: ds->addField(name, FieldKind::Currency); break;
            default: ds->addField(name, FieldKind::Date); break;
            }
        }
        ds->createDataSet();
        ds->disableControls();
        for (int r = 0; r < kExportRows; ++r) {
            ds->append();
            for (int c = 0; c < kCols; ++c) {
                Field *f = ds->field(c);
                switch (c % 4) {
                case 0: f->setAsString(QStringLiteral("Ügyfél %1 Árvíztűrő").arg(r)); break;
                case 1: f->setAsInteger(r * kCols + c); break;
                case 2: f->setAsCurrency(Currency::fromRaw(qint64(r) * 12345)); break;
                default: f->setAsDate(QDate(2020, 1, 1).addDays(r % 1000)); break;
                }
            }
            ds->post();
        }
        ds->enableControls();
        return ds;
    }();
    return *d;
}

QString file(const char *name)
{
    return QDir::temp().filePath(QLatin1String(name));
}

// The same lines written directly.
double csvFloor()
{
    Dataset &d = list();
    QElapsedTimer t;
    t.start();
    QFile f(file("kalvora_bench_floor.csv"));
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    QByteArray buffer;
    QString line;
    for (int c = 0; c < kCols; ++c)
        line += (c ? QStringLiteral(";") : QString()) + d.field(c)->displayLabel();
    buffer += encodeCodePage(line + QStringLiteral("\r\n"), CodePage::CP1250);
    for (int r = 0; r < kExportRows; ++r) {
        line.clear();
        for (int c = 0; c < kCols; ++c) {
            if (c)
                line += QLatin1Char(';');
            line += d.field(c)->format(d.field(c)->valueAt(r), false);
        }
        line += QStringLiteral("\r\n");
        buffer += encodeCodePage(line, CodePage::CP1250);
        if (buffer.size() > (1 << 16)) {
            f.write(buffer);
            buffer.clear();
        }
    }
    f.write(buffer);
    f.close();
    return t.nsecsElapsed() / 1e9;
}

double xlsxFloor()
{
    Dataset &d = list();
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
    for (int r = 0; r < kExportRows; ++r) {
        for (int c = 0; c < kCols; ++c) {
            const Field *f = d.field(c);
            const QVariant v = f->valueAt(r);
            if (c % 4 == 3) {
                const QDate day = v.toDate();
                lxw_datetime dt{day.year(), day.month(), day.day(), 0, 0, 0};
                worksheet_write_datetime(ws, r + 1, c, &dt, date);
            } else {
                worksheet_write_string(ws, r + 1, c, f->format(v, false).toUtf8().constData(), text);
            }
        }
    }
    workbook_close(wb);
    return t.nsecsElapsed() / 1e9;
}

void ExportCsv100k(benchmark::State &state)
{
    Dataset &d = list();
    double floor = 0, work = 0;
    for (auto _ : state) {
        floor += csvFloor();
        QElapsedTimer t;
        t.start();
        Exportdbf::Export_csv(nullptr, d, file("kalvora_bench.csv"), QLatin1Char(';'));
        work += t.nsecsElapsed() / 1e9;
    }
    state.counters["floor_s"] = floor / double(state.iterations());
    state.counters["ratio"] = floor > 0 ? work / floor : 0;
}

void ExportXlsx100k(benchmark::State &state)
{
    Dataset &d = list();
    double floor = 0, work = 0;
    for (auto _ : state) {
        floor += xlsxFloor();
        QElapsedTimer t;
        t.start();
        Exportdbf::Export_Excel(nullptr, d, file("kalvora_bench.xlsx"), QStringLiteral("Adat Exportálás Excelbe"));
        work += t.nsecsElapsed() / 1e9;
    }
    state.counters["floor_s"] = floor / double(state.iterations());
    state.counters["ratio"] = floor > 0 ? work / floor : 0;
}

} // namespace

BENCHMARK(ExportCsv100k)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(ExportXlsx100k)->Unit(benchmark::kMillisecond)->Iterations(2);
