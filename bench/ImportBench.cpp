// Importing 100,000 CSV rows into a list dataset (one transaction, a savepoint per row,
// the import log written) against the floor of the same work done by hand: the same file
// read and split, its rows inserted by one prepared statement in one transaction, the same
// log bytes written; on PostgreSQL against a bare COPY of the same file. On SQLite (a file in
// /tmp) and, when KALVORA_TEST_PG holds a connection string, on PostgreSQL.

#include "common/model/output/ImportRun.h"
#include "platform/data/ConnectionString.h"
#include "platform/data/PostgresDriver.h"
#include "platform/files/CodePage.h"
#include "platform/files/CsvReader.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

namespace {

// Each benchmark recreates the BenchImport table on a named connection, fetches the shared CSV
// from the temp directory and empties the table with the clock paused before each pass. runImport
// drives CsvReader and TImportRunner into a Dataset, while runFloor and runCopyFloor split the
// same lines themselves. An import and its floor use the same connection name, so the second of
// them finds the connection open and only rebuilds the table. The row count of each pass is
// compared with kImportRows, which also sizes the generated file and the reported throughput.
constexpr int kImportRows = 100000;

// Writes the file on the first call and returns the same path afterwards. Only existence is
// tested, so a change to kImportRows or to the row layout takes effect once the old file is
// removed.
QString csvPath()
{
    const QString path = QDir::temp().filePath(QStringLiteral("kalvora_bench_import.csv"));
    if (!QFile::exists(path)) {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(encodeCodePage(QString::fromUtf8("Név;TAJ szám;Születési idő;Összeg\r\n"), CodePage::CP1250));
        // Row 1 becomes "Ügyfél 1;100000001;2020.02.02;10". The day stays within 1 to 28, so it
        // exists in every month, and the zero padding keeps the date ten characters long, which
        // the floors rely on when they cut it by position.
        for (int i = 1; i <= kImportRows; ++i)
            f.write(encodeCodePage(QString::fromUtf8("Ügyfél %1;%2;2020.%3.%4;%5\r\n")
                                       .arg(i)
                                       .arg(100000000 + i)
                                       .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                                       .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                                       .arg(i * 10),
                                   CodePage::CP1250));
    }
    return path;
}

// Leaves an empty table behind or returns false with the reason in error, which must not be null.
bool prepareImportTable(const QString &connection, const QString &connectionString, QString *error)
{
    // The false argument keeps Qt from opening the connection itself, so a closed one is noticed
    // here and opened from the connection string.
    if (!QSqlDatabase::contains(connection) || !QSqlDatabase::database(connection, false).isOpen())
        if (!ConnectionString::parse(connectionString).open(connection, error))
            return false;
    QSqlDatabase db = QSqlDatabase::database(connection, false);
    const Dialect &d = Dialect::of(db);
    QSqlQuery q(db);
    // The result is not tested: if the old table stayed in place, the CREATE below would fail and
    // report it.
    q.exec(QStringLiteral("DROP TABLE IF EXISTS BenchImport"));
    if (!q.exec(QStringLiteral("CREATE TABLE BenchImport (ID %1, Nev %2 NOT NULL, TAJ %3, SzulIdo %4, Osszeg %5)")
                    .arg(d.autoIncrementKey(), d.columnType(FieldKind::String, 50), d.columnType(FieldKind::String, 20),
                         d.columnType(FieldKind::Date), d.columnType(FieldKind::Integer)))) {
        *error = q.lastError().text();
        return false;
    }
    return true;
}

// Without this each pass would add 100,000 rows to those of the pass before and would measure a
// larger table.
void emptyTable(const QString &connection)
{
    QSqlQuery q(QSqlDatabase::database(connection, false));
    q.exec(QStringLiteral("DELETE FROM BenchImport"));
}

void runImport(benchmark::State &state, const QString &connection, const QString &connectionString)
{
    QString error;
    if (!prepareImportTable(connection, connectionString, &error)) {
        // The temporary byte array lives to the end of this statement, and the library keeps its
        // own copy of the text. Skipping does not leave the function, hence the return.
        state.SkipWithError(error.toUtf8().constData());
        return;
    }
    // Fetched before the loop, so generating the file on a first run is not measured.
    const QString path = csvPath();
    for (auto _ : state) {
        state.PauseTiming();
        emptyTable(connection);
        Dataset ds;
        ds.setConnectionName(connection);
        ds.setSql(QStringLiteral("SELECT * FROM BenchImport ORDER BY ID"));
        ds.setUpdateTable(QStringLiteral("BenchImport"), {QStringLiteral("ID")});
        ds.addField(QStringLiteral("SzulIdo"), FieldKind::Date);
        ds.open();
        state.ResumeTiming();

        CsvReader reader;
        reader.open(path);
        QList<TImportLink> links;
        const char *fields[] = {"Nev", "TAJ", "SzulIdo", "Osszeg"};
        // Fields and CSV columns are paired by position because their names differ: link 0 joins
        // Nev to the header "Név", link 3 joins Osszeg to "Összeg".
        for (int i = 0; i < 4; ++i)
            links << TImportLink{QString::fromLatin1(fields[i]), QString::fromLatin1(fields[i]),
                                 reader.columnNames().value(i), i};
        TImportRunner runner(ds, reader, links);
        TImportLog log(10000);
        runner.SetLog(&log);
        // The callback holds log by reference, so log has to outlive the run; what takePending
        // returns is dropped.
        runner.OnProgress = [&log](qint64) { log.takePending(); };
        // A run that succeeds but posts another number of rows is an error too; error is empty
        // then, and the fixed text is reported.
        if (!runner.Run(&error) || runner.PostedRows() != kImportRows) {
            state.SkipWithError(error.isEmpty() ? "not every row was imported" : error.toUtf8().constData());
            return;
        }
        // Saving the log to its file is kept out of the measured time.
        state.PauseTiming();
        log.saveTo(QDir::temp().filePath(QStringLiteral("kalvora_bench_import.log")));
        state.ResumeTiming();
    }
    // Three iterations, for example, count as 300,000 items, from which the library derives rows
    // per second.
    state.SetItemsProcessed(state.iterations() * kImportRows);
}

void runFloor(benchmark::State &state, const QString &connection, const QString &connectionString)
{
    QString error;
    if (!prepareImportTable(connection, connectionString, &error)) {
        state.SkipWithError(error.toUtf8().constData());
        return;
    }
    QSqlDatabase db = QSqlDatabase::database(connection, false);
    const Dialect &d = Dialect::of(db);
    const QString path = csvPath();
    for (auto _ : state) {
        state.PauseTiming();
        emptyTable(connection);
        state.ResumeTiming();
        // The same file read line by line, split at the separator, the date taken apart
        // by hand, each row bound to one prepared statement; the same log lines written
        // to a file in blocks.
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        // Reading the header here also moves the file on to the first data row. Splitting before
        // decoding works because the separator is a single byte in CP1250.
        const QList<QByteArray> header = file.readLine().trimmed().split(';');
        QList<QByteArray> columns;
        for (const QByteArray &h : header)
            columns << decodeCodePage(h, CodePage::CP1250).toUtf8();
        static const char *const fields[] = {"Nev", "TAJ", "SzulIdo", "Osszeg"};
        QFile logFile(QDir::temp().filePath(QStringLiteral("kalvora_bench_import_floor.log")));
        logFile.open(QIODevice::WriteOnly | QIODevice::Truncate);
        QByteArray log = QByteArray::number(kImportRows - 1)
            + " EXCEL sort kell beimportálni.\n"; // the count less one, as the import logs it
        // One transaction spans all rows, so the engine commits once and not 100,000 times.
        db.transaction();
        QSqlQuery q(db);
        q.prepare(QStringLiteral("INSERT INTO BenchImport (Nev, TAJ, SzulIdo, Osszeg) VALUES (?, ?, ?, ?)"));
        int rows = 0;
        // readLine stores at most 511 bytes and a terminator. The longest generated row is 44
        // bytes with its line break, so a row is not cut in two.
        char line[512];
        qint64 n;
        while ((n = file.readLine(line, sizeof line)) > 0) {
            // Drops the CR LF pair, which would otherwise stay in the last column and break the
            // log lines written from it.
            while (n > 0 && (line[n - 1] == '\n' || line[n - 1] == '\r'))
                --n;
            const QList<QByteArray> parts = QByteArray(line, int(n)).split(';');
            const QByteArray &date = parts.at(2);
            const QString name = decodeCodePage(parts.at(0), CodePage::CP1250);
            q.bindValue(0, name);
            q.bindValue(1, decodeCodePage(parts.at(1), CodePage::CP1250));
            // For "2020.02.02" the three cuts give 2020, 02 and 02; the dialect then turns the
            // date into the form its engine stores.
            q.bindValue(2, d.dateToSql(QDate(date.left(4).toInt(), date.mid(5, 2).toInt(), date.mid(8, 2).toInt())));
            q.bindValue(3, parts.at(3).toLongLong());
            if (!q.exec()) {
                state.SkipWithError(q.lastError().text().toUtf8().constData());
                // The connection is shared with other runs, so the transaction must not stay open
                // on it.
                db.rollback();
                return;
            }
            ++rows;
            for (int i = 0; i < 4; ++i) {
                // The name holds accented letters and is converted from CP1250 to UTF-8; the other
                // columns are digits and dots, whose bytes are the same in both.
                const QByteArray value = i == 0 ? name.toUtf8() : parts.at(i);
                log += columns.at(i) + " nevű mező értéke " + value + " .\n";
                log += QByteArray(fields[i]) + " nevű mezőbe " + value + " érték került.\n";
            }
            log += QByteArray::number(rows) + ". Excel sor beimportálódott.\n";
            // Tested after each row, so a block is 65,536 bytes or slightly more; the last,
            // shorter one is written after the loop.
            if (log.size() >= (1 << 16)) {
                logFile.write(log);
                log.clear();
            }
        }
        log += "Adatok importálás befejeződött !\n";
        logFile.write(log);
        db.commit();
        if (rows != kImportRows) {
            state.SkipWithError("the floor did not read every row");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * kImportRows);
}

// The file read, its rows split and taken as they are (the date as a day) into one COPY.
void runCopyFloor(benchmark::State &state, const QString &connection, const QString &connectionString)
{
    // The rows are gathered in memory and sent together. No transaction is opened here, since a
    // COPY is one statement that stores all its rows or none.
    QString error;
    if (!prepareImportTable(connection, connectionString, &error)) {
        state.SkipWithError(error.toUtf8().constData());
        return;
    }
    QSqlDatabase db = QSqlDatabase::database(connection, false);
    const QString path = csvPath();
    for (auto _ : state) {
        state.PauseTiming();
        emptyTable(connection);
        state.ResumeTiming();
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        // Skips the header, which would otherwise be taken for a row.
        file.readLine();
        QByteArray data;
        int rows = 0;
        char line[512];
        qint64 n;
        while ((n = file.readLine(line, sizeof line)) > 0) {
            while (n > 0 && (line[n - 1] == '\n' || line[n - 1] == '\r'))
                --n;
            const QList<QByteArray> parts = QByteArray(line, int(n)).split(';');
            const QByteArray &date = parts.at(2);
            // The values must follow the column order named in the COPY statement below.
            postgres_driver::appendCopyRow(
                data, {decodeCodePage(parts.at(0), CodePage::CP1250), decodeCodePage(parts.at(1), CodePage::CP1250),
                       QDate(date.left(4).toInt(), date.mid(5, 2).toInt(), date.mid(8, 2).toInt()),
                       parts.at(3).toLongLong()});
            ++rows;
        }
        QSqlError copyError;
        if (!postgres_driver::copyIn(db, QStringLiteral("COPY BenchImport (Nev, TAJ, SzulIdo, Osszeg) FROM STDIN"), data,
                                     &copyError)) {
            state.SkipWithError(copyError.text().toUtf8().constData());
            return;
        }
        if (rows != kImportRows) {
            state.SkipWithError("the floor did not read every row");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * kImportRows);
}

QString sqliteString()
{
    return QStringLiteral("Provider=SQLite;Data Source=")
        + QDir::temp().filePath(QStringLiteral("kalvora_bench_import.db"));
}

void ImportCsv100k_SQLite(benchmark::State &state)
{
    runImport(state, QStringLiteral("bench_import_sqlite"), sqliteString());
}
void ImportCsv100k_SQLite_floor(benchmark::State &state)
{
    runFloor(state, QStringLiteral("bench_import_sqlite"), sqliteString());
}
void ImportCsv100k_PostgreSQL(benchmark::State &state)
{
    const QString pg = qEnvironmentVariable("KALVORA_TEST_PG");
    // True both for an unset and for an empty variable; the benchmark is then reported as skipped.
    if (pg.isEmpty()) {
        state.SkipWithError("KALVORA_TEST_PG is not set");
        return;
    }
    runImport(state, QStringLiteral("bench_import_pg"), pg);
}
void ImportCsv100k_PostgreSQL_floor(benchmark::State &state)
{
    const QString pg = qEnvironmentVariable("KALVORA_TEST_PG");
    if (pg.isEmpty()) {
        state.SkipWithError("KALVORA_TEST_PG is not set");
        return;
    }
    runCopyFloor(state, QStringLiteral("bench_import_pg"), pg);
}

} // namespace

// The fixed iteration count keeps the library from choosing one by itself, which would repeat a
// long import an unknown number of times.
BENCHMARK(ImportCsv100k_SQLite)->Name("ImportCsv100k/SQLite")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ImportCsv100k_SQLite_floor)->Name("ImportCsv100k/SQLite/floor")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ImportCsv100k_PostgreSQL)->Name("ImportCsv100k/PostgreSQL")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(ImportCsv100k_PostgreSQL_floor)
    ->Name("ImportCsv100k/PostgreSQL/floor")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
