// The registry's exports of a list of 100,000 rows x 12 columns read from the database: the flat
// XML document (DataSetToDOMroot, saved) and the SQL script (TSQLExport, INSERT with GO), each
// beside a bare writer loop over the same query in the same run (the same rows read by a
// forward-only query, the same texts written by XmlWriter, the same statements encoded and
// written). On SQLite (a file in /tmp, built once) and, when KALVORA_TEST_PG holds a connection
// string, on PostgreSQL. The ratio is reported as the counter "ratio" (goal: within 1.5x).

#include "bench/MixedTable.h"
#include "common/model/lib/XmlNevek.h"
#include "common/ui/output/ExportFieldUtils.h"
#include "platform/data/Dataset.h"
#include "platform/files/CodePage.h"
#include "platform/files/XmlWriter.h"
#include "registry/model/base/IktSQLExport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <memory>

namespace iktexportbench {

constexpr int kCols = 12;

// Texts with a quote and a "<", whole numbers, money and dates in turn.
const MixedBenchTable kTable{QStringLiteral("BenchIktExport"), 100000, kCols, QStringLiteral("O'Neil <"),
                             QStringLiteral("> Árvíztűrő")};

QString file(const char *name)
{
    return QDir::temp().filePath(QLatin1String(name));
}

double xmlFloor(const BenchEngine &engine, const Dataset &d)
{
    QElapsedTimer t;
    t.start();
    XmlWriter w;
    w.open(file("kalvora_bench_ikt_floor.xml"), CodePage::CP1250);
    w.setQuoteEntities(true);
    w.startElement(QStringLiteral("adatok"));
    QStringList names;
    for (int c = 0; c < kCols; ++c)
        names << ConvertFieldNameToXML(d.field(c)->fieldName());
    kTable.readRaw(engine, [&](const QVariant *values) {
        for (int c = 0; c < kCols; ++c)
            w.textElement(names.at(c), ConvertFieldToXMLText(d.field(c)->format(values[c], false)));
    });
    w.close();
    return t.nsecsElapsed() / 1e9;
}

QString literal(const QVariant &v, int c)
{
    switch (c % 4) {
    case 0: {
        QString s = v.toString();
        s.replace(QLatin1Char('\''), QLatin1String("''"));
        return QLatin1Char('\'') + s + QLatin1Char('\'');
    }
    case 1: return QString::number(v.toInt());
    case 2: return v.value<Currency>().toPlainString(4);
    default:
        return QLatin1Char('\'') + v.toDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00'");
    }
}

double sqlFloor(const BenchEngine &engine)
{
    QElapsedTimer t;
    t.start();
    QFile f(file("kalvora_bench_ikt_floor.sql"));
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    QStringList names;
    for (int c = 0; c < kCols; ++c)
        names << MixedBenchTable::columnName(c);
    const QString head = QStringLiteral("INSERT INTO BenchIktExport (") + names.join(QLatin1Char(','))
        + QStringLiteral(")\r\nVALUES(");
    QByteArray buffer;
    QString line;
    kTable.readRaw(engine, [&](const QVariant *values) {
        line = head;
        for (int c = 0; c < kCols; ++c) {
            if (c)
                line += QLatin1Char(',');
            line += literal(values[c], c);
        }
        line += QStringLiteral(")\r\n");
        buffer += encodeCodePage(line, CodePage::CP1250);
        buffer += "GO\r\n\r\n";
        if (buffer.size() > (1 << 16)) {
            f.write(buffer);
            buffer.clear();
        }
    });
    f.write(buffer);
    f.close();
    return t.nsecsElapsed() / 1e9;
}

void flatXml(benchmark::State &state, const BenchEngine &engine)
{
    QString error;
    if (!kTable.prepare(engine, &error)) {
        state.SkipWithError(error.toStdString().c_str());
        return;
    }
    double floor = 0, work = 0;
    for (auto _ : state) {
        const std::unique_ptr<Dataset> d = kTable.openList(engine);
        floor += xmlFloor(engine, *d);
        QElapsedTimer t;
        t.start();
        XmlDocument doc;
        DataSetToDOMroot(nullptr, QStringLiteral("adatok"), doc, *d);
        doc.save(file("kalvora_bench_ikt.xml"));
        work += t.nsecsElapsed() / 1e9;
    }
    state.counters["floor_s"] = floor / double(state.iterations());
    state.counters["ratio"] = floor > 0 ? work / floor : 0;
}

void sqlScript(benchmark::State &state, const BenchEngine &engine)
{
    QString error;
    if (!kTable.prepare(engine, &error)) {
        state.SkipWithError(error.toStdString().c_str());
        return;
    }
    double floor = 0, work = 0;
    for (auto _ : state) {
        const std::unique_ptr<Dataset> d = kTable.openList(engine);
        floor += sqlFloor(engine);
        QElapsedTimer t;
        t.start();
        TSQLExport exp;
        exp.SetDataSet(d.get());
        exp.SetTableName(QStringLiteral("BenchIktExport"));
        exp.FileName = file("kalvora_bench_ikt.sql");
        exp.SaveToSQLFile(true);
        work += t.nsecsElapsed() / 1e9;
    }
    state.counters["floor_s"] = floor / double(state.iterations());
    state.counters["ratio"] = floor > 0 ? work / floor : 0;
}

const bool registeredIktExport = [] {
    static const std::vector<BenchEngine> engines = benchEngines(QStringLiteral("iktexport"),
                                                                 QStringLiteral("kalvora_bench_iktexport.db"));
    for (const BenchEngine &e : engines) {
        benchmark::RegisterBenchmark((std::string("IktFlatXml100k/") + e.name).c_str(), flatXml, e)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(2);
        benchmark::RegisterBenchmark((std::string("IktSqlScript100k/") + e.name).c_str(), sqlScript, e)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(2);
    }
    return true;
}();

} // namespace iktexportbench
