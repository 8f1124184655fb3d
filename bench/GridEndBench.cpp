// Ctrl+End in a grid over a list of 1,000,000 rows of 20 columns, every row shown: the time from
// the key to the last row current and drawn, and the memory the program then holds at its peak,
// against the dataset's own move to its last record on the same list. Each run is a process of
// its own (this program started again with "--grid-end-worker"), so the peak is that run's.
// KALVORA_BENCH_GRID_ROWS sets another number of rows. On SQLite (a file in /tmp, built once)
// and, when KALVORA_TEST_PG holds a connection string, on PostgreSQL.

#include "bench/BenchTable.h"
#include "bench/GridEndWorker.h"
#include "platform/data/ConnectionString.h"
#include "platform/data/DataSource.h"
#include "platform/data/Dataset.h"
#include "platform/ui/DBGrid.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QProcess>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace grid_end_bench {

const QString kTable = QStringLiteral("BenchRacs20");
const QString kSql = QStringLiteral("SELECT * FROM BenchRacs20 ORDER BY RacsID");
// What a list window reads at a time.
constexpr int kListChunk = 50;

// The engines; a worker is told one by its name and finds its connection string here (it
// never travels on a command line).
const std::vector<BenchEngine> &engines()
{
    static const std::vector<BenchEngine> all = benchEngines(QStringLiteral("bench_grid"),
                                                             QStringLiteral("kalvora_bench_grid20.db"));
    return all;
}

int rowCount()
{
    return benchEnvCount("KALVORA_BENCH_GRID_ROWS", 1000000);
}

// The key and 19 columns: texts, whole numbers, money, dates and a flag.
QStringList buildTable(const Dialect &d, int rows)
{
    const QString text = d.columnType(FieldKind::String, 40);
    const QString integer = d.columnType(FieldKind::Integer);
    const QString money = d.columnType(FieldKind::Currency);
    const QString date = d.columnType(FieldKind::Date);
    const QString create = QStringLiteral(
                               "CREATE TABLE BenchRacs20 (RacsID %1, Nev %2, Cim %2, Varos %2, Megj %2, Ugyintezo %2, "
                               "Kod %2, Allapot %2, Jelleg %2, Szam1 %3, Szam2 %3, Szam3 %3, Szam4 %3, Osszeg1 %4, "
                               "Osszeg2 %4, Osszeg3 %4, Datum1 %5, Datum2 %5, Datum3 %5, Aktiv %6)")
                               .arg(d.autoIncrementKey(), text, integer, money, date, d.columnType(FieldKind::Boolean));
    const auto textOf = [&](const char *prefix) {
        return d.concat({d.quote(QString::fromUtf8(prefix)), QStringLiteral("n")});
    };
    const QString day = d.dateLiteral(QDate(2020, 1, 1));
    const QString fill = QStringLiteral(
                             "INSERT INTO BenchRacs20 (Nev, Cim, Varos, Megj, Ugyintezo, Kod, Allapot, Jelleg, Szam1, "
                             "Szam2, Szam3, Szam4, Osszeg1, Osszeg2, Osszeg3, Datum1, Datum2, Datum3, Aktiv) "
                             "WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < %1) "
                             "SELECT %2, %3, %4, %5, %6, %7, %8, %9, n, n % 1000, n % 7, n * 3, n * %10, n * %11, "
                             "n * %12, %13, %14, %15, %16 FROM s")
                             .arg(QString::number(rows), textOf("Ügyfél "), textOf("Fő utca "), textOf("Város "),
                                  textOf("Megjegyzés "), textOf("Előadó "), textOf("K-"), textOf("Állapot "),
                                  textOf("J"), d.currencyLiteral(Currency::fromRaw(12500)),
                                  d.currencyLiteral(Currency::fromRaw(990000)), d.currencyLiteral(Currency::fromRaw(5)),
                                  d.addDays(day, QStringLiteral("n % 1000")), d.addDays(day, QStringLiteral("n % 365")),
                                  d.addDays(day, QStringLiteral("n % 30")))
                             .arg(QStringLiteral("CASE WHEN n % 2 = 0 THEN %1 ELSE %2 END")
                                      .arg(d.boolLiteral(true), d.boolLiteral(false)));
    return {create, fill};
}

// Kilobytes of the process's memory: now (VmRSS) or at its peak (VmHWM).
qint64 memoryKb(const char *which)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray key = QByteArray(which) + ':';
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

// The peak from here on: the kernel starts it again at what the process holds now.
void resetPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

struct WorkerResult {
    double seconds = 0;
    qint64 peakKb = 0; // the process's peak over the move
    qint64 growthKb = 0; // the peak less what the process held before the move
};

// One run: the list opened (in a shown grid, or a bare dataset for the floor), then the move
// to its last record measured. Prints "seconds peakKb growthKb", or "error <text>".
int runWorker(const QString &engineName, bool grid)
{
    QString error;
    const QString connection = QStringLiteral("grid_end_worker");
    QString connectionString;
    for (const BenchEngine &e : engines())
        if (engineName == QLatin1String(e.name))
            connectionString = e.connectionString;
    if (connectionString.isEmpty() || !ConnectionString::parse(connectionString).open(connection, &error)) {
        std::printf("error %s\n", qPrintable(error));
        return 1;
    }
    const int rows = rowCount();
    Dataset ds;
    ds.setConnectionName(connection);
    ds.setSql(kSql);
    ds.setFetchChunk(kListChunk);
    ds.open();
    DataSource source(&ds);
    std::unique_ptr<DBGrid> view;
    if (grid) {
        view = std::make_unique<DBGrid>();
        view->setDataSource(&source);
        view->resize(1200, 700);
        view->show();
        view->setFocus();
        QCoreApplication::processEvents();
        view->viewport()->repaint();
    }
    const qint64 before = memoryKb("VmRSS");
    resetPeak();
    QElapsedTimer timer;
    timer.start();
    if (grid) {
        // Pressed until the grid stands on the last row, as a clerk would press it.
        for (int presses = 0; presses < rows && view->currentIndex().row() != rows - 1; ++presses) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
            QApplication::sendEvent(view.get(), &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_End, Qt::ControlModifier);
            QApplication::sendEvent(view.get(), &release);
            QCoreApplication::processEvents();
            view->viewport()->repaint();
        }
    } else {
        ds.last();
    }
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    const qint64 peak = memoryKb("VmHWM");
    if (ds.recNo() != rows - 1 || ds.fieldByName(QStringLiteral("RacsID"))->asInteger() != rows
        || (grid && view->currentIndex().row() != rows - 1)) {
        std::printf("error the move did not reach the last row\n");
        return 1;
    }
    std::printf("%.6f %lld %lld\n", seconds, peak, peak - before);
    std::fflush(stdout);
    return 0;
}

void gridEnd(benchmark::State &state, const BenchEngine &engine, bool grid)
{
    QString error;
    if (!prepareBenchTable(
            engine.connection, engine.connectionString, kTable, rowCount(),
            [](const Dialect &d) { return buildTable(d, rowCount()); }, &error)) {
        state.SkipWithError(error.toStdString().c_str());
        return;
    }
    double peak = 0, growth = 0;
    for (auto _ : state) {
        QProcess worker;
        worker.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        worker.start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--grid-end-worker"), QString::fromLatin1(engine.name),
                      grid ? QStringLiteral("grid") : QStringLiteral("dataset")});
        const QByteArray out = worker.waitForFinished(-1) ? worker.readAllStandardOutput().trimmed() : QByteArray();
        const QList<QByteArray> parts = out.split(' ');
        if (worker.exitCode() != 0 || parts.size() != 3) {
            state.SkipWithError(out.isEmpty() ? "the worker broke" : out.constData());
            return;
        }
        state.SetIterationTime(parts[0].toDouble());
        peak = std::max(peak, parts[1].toDouble() / 1024);
        growth = std::max(growth, parts[2].toDouble() / 1024);
    }
    state.counters["peak_MB"] = peak;
    state.counters["growth_MB"] = growth;
}

const bool registered = [] {
    for (const BenchEngine &e : engines()) {
        const std::string name = std::string("GridCtrlEnd_AllRows/") + e.name;
        benchmark::RegisterBenchmark(name.c_str(), gridEnd, e, true)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(3);
        benchmark::RegisterBenchmark((name + "/floor").c_str(), gridEnd, e, false)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(3);
    }
    return true;
}();

} // namespace grid_end_bench

bool isGridEndWorker(int argc, char **argv)
{
    return argc >= 4 && qstrcmp(argv[1], "--grid-end-worker") == 0;
}

int gridEndWorker(char **argv)
{
    return grid_end_bench::runWorker(QString::fromLatin1(argv[2]), qstrcmp(argv[3], "grid") == 0);
}
