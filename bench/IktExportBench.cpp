// The registry's exports of a list of 100,000 rows x 12 columns read from the database: the flat
// XML document (DataSetToDOMroot, saved) and the SQL script (TSQLExport, INSERT with GO), each
// beside a bare writer loop over the same query in the same run (the same rows read by a
// forward-only query, the same texts written by XmlWriter, the same statements encoded and
// written). On SQLite (a file in /tmp, built once) and, when KALVORA_TEST_PG holds a connection
// string, on PostgreSQL. The ratio is reported as the counter "ratio" (goal: within 1.5x).

#include "bench/BenchTable.h"
#include "common/lib/XmlNevek.h"
#include "common/output/ExportFieldUtils.h"
#include "platform/data/Dataset.h"
#include "platform/files/CodePage.h"
#include "platform/files/XmlWriter.h"
#include "programs/tavrin/base/IktSQLExport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <memory>

namespace iktexportbench {

constexpr int kRows = 100000;
constexpr int kCols = 12;

QString columnName(int c)
{
    return QStringLiteral("Mezo%1").arg(c);
}

QString selectSql()
{
    QStringList cols;
    for (int c = 0; c < kCols; ++c)
        cols << columnName(c);
    return QStringLiteral("SELECT %1 FROM BenchIktExport ORDER BY ID").arg(cols.join(QStringLiteral(", ")));
}

// Text (with a quote and a "<"), whole numbers, money and dates in turn.
bool prepareTable(const BenchEngine &engine, QString *error)
{
    return prepareBenchTable(
        engine.connection, engine.connectionString, QStringLiteral("BenchIktExport"), kRows,
        [](const Dialect &d) {
            QStringList columns, names, values;
            for (int c = 0; c < kCols; ++c) {
                const QString name = columnName(c);
                names << name;
                switch (c % 4) {
                case 0:
                    columns << name + QLatin1Char(' ') + d.columnType(FieldKind::String, 40);
                    values << d.concat({d.quote(QStringLiteral("O'Neil <")), QStringLiteral("n"),
                                        d.quote(QStringLiteral("> Árvíztűrő"))});
                    break;
                case 1:
                    columns << name + QLatin1Char(' ') + d.columnType(FieldKind::Integer);
                    values << QStringLiteral("n * %1 + %2").arg(kCols).arg(c);
                    break;
                case 2:
                    columns << name + QLatin1Char(' ') + d.columnType(FieldKind::Currency);
                    values << QStringLiteral("n * ") + d.currencyLiteral(Currency::fromRaw(12345));
                    break;
                default:
                    columns << name + QLatin1Char(' ') + d.columnType(FieldKind::Date);
                    values << d.addDays(d.dateLiteral(QDate(2020, 1, 1)), QStringLiteral("n % 1000"));
                    break;
                }
            }
            return QStringList{
                QStringLiteral("CREATE TABLE BenchIktExport (ID %1, %2)")
                    .arg(d.columnType(FieldKind::Integer) + QStringLiteral(" PRIMARY KEY"),
                         columns.join(QStringLiteral(", "))),
                QStringLiteral("INSERT INTO BenchIktExport (ID, %1) WITH RECURSIVE s(n) AS "
                               "(SELECT 0 UNION ALL SELECT n + 1 FROM s WHERE n < %2) SELECT n, %3 FROM s")
                    .arg(names.join(QStringLiteral(", ")), QString::number(kRows - 1),
                         values.join(QStringLiteral(", ")))};
        },
        error);
}

std::unique_ptr<Dataset> openList(const BenchEngine &engine)
{
    auto ds = std::make_unique<Dataset>();
    ds->setConnectionName(engine.connection);
    ds->setSql(selectSql());
    for (int c = 0; c < kCols; ++c) {
        switch (c % 4) {
        case 0: ds->addField(columnName(c), FieldKind::String, 40); break;
        case 1: ds->addField(columnName(c), FieldKind::Integer); break;
        case 2: ds->addField(columnName(c), FieldKind::Currency); break;
        default: ds->addField(columnName(c), FieldKind::Date); break;
        }
    }
    ds->open();
    return ds;
}

// The rows read by a bare forward-only query, each value in the field's own type.
template <typename Row>
void readRaw(const BenchEngine &engine, Row &&row)
{
    QSqlDatabase db = QSqlDatabase::database(engine.connection, false);
    const Dialect &d = Dialect::of(db);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    q.exec(selectSql());
    QVariant values[kCols];
    while (q.next()) {
        for (int c = 0; c < kCols; ++c) {
            const QVariant v = q.value(c);
            switch (c % 4) {
            case 0: values[c] = v.toString(); break;
            case 1: values[c] = v.toInt(); break;
            case 2: values[c] = QVariant::fromValue(d.currencyFromSql(v)); break;
            default: values[c] = d.dateFromSql(v); break;
            }
        }
        row(values);
    }
}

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
    readRaw(engine, [&](const QVariant *values) {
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
        names << columnName(c);
    const QString head = QStringLiteral("INSERT INTO BenchIktExport (") + names.join(QLatin1Char(','))
        + QStringLiteral(")\r\nVALUES(");
    QByteArray buffer;
    QString line;
    readRaw(engine, [&](const QVariant *values) {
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
    if (!prepareTable(engine, &error)) {
        state.SkipWithError(error.toStdString().c_str());
        return;
    }
    double floor = 0, work = 0;
    for (auto _ : state) {
        const std::unique_ptr<Dataset> d = openList(engine);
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
    if (!prepareTable(engine, &error)) {
        state.SkipWithError(error.toStdString().c_str());
        return;
    }
    double floor = 0, work = 0;
    for (auto _ : state) {
        const std::unique_ptr<Dataset> d = openList(engine);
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
