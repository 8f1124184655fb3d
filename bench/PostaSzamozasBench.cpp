// Eight processes record post at once, on SQLite and, when KALVORA_TEST_PG holds a connection
// string, on PostgreSQL: entries into one dispatch book (the database hands out their serials)
// and consignments of one arrival book (each save takes its arrival serial in its transaction),
// in turn. Printed: the failed calls (must be 0) and whether both serial sequences are distinct
// and without gaps. The floor is the same inserts with the serials worked out beforehand (the
// entries into a twin table without the serial rule). KALVORA_BENCH_POST sets the entries and
// consignments per process (300 each).
//
// The processes are this program started again with "--posta-worker".

#include "bench/BenchTable.h"
#include "bench/NumberingWorker.h"
#include "bench/WorkerProcesses.h"
#include "database/Schema.h"
#include "platform/data/ConnectionString.h"
#include "platform/data/Dialect.h"
#include "registry/model/post/IktPostaSzamozas.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <cstdio>

// Named: the benchmarks build as one unity file.
namespace posta_bench {

constexpr int Processes = 8;
const char *const WorkerFlag = "--posta-worker";
const QString KonyvNev = QStringLiteral("Posta mérése");

int callsPerProcess()
{
    return benchEnvCount("KALVORA_BENCH_POST", 300);
}

bool exec(QSqlDatabase &db, const QString &sql, const QVariantList &binds, QString *error)
{
    QSqlQuery q(db);
    q.prepare(sql);
    for (const QVariant &b : binds)
        q.addBindValue(b);
    if (q.exec())
        return true;
    *error = q.lastError().text();
    return false;
}

QVariant scalar(QSqlDatabase &db, const QString &sql, const QVariant &bind)
{
    QSqlQuery q(db);
    q.prepare(sql);
    q.addBindValue(bind);
    return q.exec() && q.next() ? q.value(0) : QVariant();
}

// Fresh books of the benchmark (their earlier rows go) and an empty twin of the entries.
bool prepare(const QString &connectionString, QString *error)
{
    const ConnectionString cs = ConnectionString::parse(connectionString);
    if (cs.dialect() && cs.dialect()->isSQLite())
        for (const char *suffix : {"", "-wal", "-shm"})
            QFile::remove(cs.dataSource + QString::fromLatin1(suffix));
    const QString name = QStringLiteral("posta_setup");
    bool ok = cs.open(name, error);
    if (ok) {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        ok = Schema::update(db, error);
        const QVariantList nev{KonyvNev};
        for (const QString &sql :
             {QStringLiteral("DELETE FROM IktFeladokonyvtetelek WHERE FeladokonyvID IN "
                             "(SELECT FeladokonyvID FROM Iktfeladokonyvek WHERE Megnevezes = ?)"),
              QStringLiteral("DELETE FROM Iktfeladokonyvek WHERE Megnevezes = ?"),
              QStringLiteral("DELETE FROM IktPostazo WHERE ErkeztetokonyvID IN "
                             "(SELECT ErkeztetokonyvID FROM IktErkeztetokonyvek WHERE Megnevezes = ?)"),
              QStringLiteral("DELETE FROM IktErkeztetokonyvek WHERE Megnevezes = ?")})
            ok = ok && exec(db, sql, nev, error);
        const QVariantList konyv{KonyvNev, QDate(2026, 1, 2)};
        ok = ok
            && exec(
                 db,
                 QStringLiteral("INSERT INTO Iktfeladokonyvek (Megnevezes, Megnyitasdatuma, FLEv) VALUES (?, ?, 2026)"),
                 konyv, error)
            && exec(db,
                    QStringLiteral(
                        "INSERT INTO IktErkeztetokonyvek (Megnevezes, Megnyitasdatuma, FLEv) VALUES (?, ?, 2026)"),
                    konyv, error);
        QSqlQuery q(db);
        q.exec(QStringLiteral("DROP TABLE BenchFeladoTetel"));
        ok = ok
            && exec(db,
                    QStringLiteral("CREATE TABLE BenchFeladoTetel AS SELECT * FROM IktFeladokonyvtetelek WHERE 1 = 0"),
                    {}, error);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

struct Check {
    qint64 entries = 0;
    qint64 consignments = 0;
    bool gapFree = false;
};

// Distinct and gap-free: COUNT, COUNT(DISTINCT) and MAX agree and the lowest is 1.
Check check(const QString &connectionString, bool floor)
{
    Check out;
    const QString name = QStringLiteral("posta_check");
    QString error;
    if (ConnectionString::parse(connectionString).open(name, &error)) {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        auto gapFree = [&](const QString &table, const QString &column, const QString &where, qint64 *count) {
            QSqlQuery q(db);
            q.prepare(QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT %2), MIN(%2), MAX(%2) FROM %1 WHERE %3")
                          .arg(table, column, where));
            q.addBindValue(KonyvNev);
            if (!q.exec() || !q.next())
                return false;
            *count = q.value(0).toLongLong();
            return q.value(1).toLongLong() == *count && q.value(2).toLongLong() == 1
                && q.value(3).toLongLong() == *count;
        };
        out.gapFree = gapFree(floor ? QStringLiteral("BenchFeladoTetel") : QStringLiteral("IktFeladokonyvtetelek"),
                              QStringLiteral("FLTetelsorszam"),
                              QStringLiteral("FeladokonyvID = (SELECT FeladokonyvID FROM Iktfeladokonyvek "
                                             "WHERE Megnevezes = ?)"),
                              &out.entries)
            && gapFree(QStringLiteral("IktPostazo"), QStringLiteral("PSorszam"),
                       QStringLiteral("ErkeztetokonyvID = (SELECT ErkeztetokonyvID FROM IktErkeztetokonyvek "
                                      "WHERE Megnevezes = ?)"),
                       &out.consignments);
    }
    QSqlDatabase::removeDatabase(name);
    return out;
}

void run(benchmark::State &state, const char *engine, const QString &connectionString, bool floor)
{
    const int perProcess = callsPerProcess();
    for (auto _ : state) {
        state.PauseTiming();
        QString error;
        if (!prepare(connectionString, &error)) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
        state.ResumeTiming();
        const int failures = runWorkerProcesses(
            Processes,
            [&](int i) {
                return QStringList{QString::fromLatin1(WorkerFlag), connectionString, QString::number(perProcess),
                                   QString::number(i), floor ? QStringLiteral("floor") : QStringLiteral("numbered")};
            },
            2 * perProcess);
        state.PauseTiming();
        const Check c = check(connectionString, floor);
        std::printf("post serials %s%s: %d processes x %d entries and %d consignments, failures %d, rows %lld + "
                    "%lld, distinct and gap-free %s\n",
                    engine, floor ? " (serials worked out beforehand)" : "", Processes, perProcess, perProcess,
                    failures, static_cast<long long>(c.entries), static_cast<long long>(c.consignments),
                    c.gapFree ? "yes" : "NO");
        countProcessRun(state, failures, c.gapFree);
        state.ResumeTiming();
    }
}

// One process: an entry and a consignment in turn; prints the number of failed calls. The floor
// gives the serials a process would have received had the calls come in turn.
int worker(char **argv)
{
    const QString connectionString = QString::fromLocal8Bit(argv[2]);
    const int calls = QByteArray(argv[3]).toInt();
    const int process = QByteArray(argv[4]).toInt();
    const bool floor = qstrcmp(argv[5], "floor") == 0;
    QString error;
    const QString name = QStringLiteral("posta");
    if (!ConnectionString::parse(connectionString).open(name, &error)) {
        std::fprintf(stderr, "post worker %d: %s\n", process, qPrintable(error));
        std::printf("%d\n", 2 * calls);
        return 1;
    }
    QSqlDatabase db = QSqlDatabase::database(name, false);
    const QVariant feladokonyv = scalar(
        db, QStringLiteral("SELECT FeladokonyvID FROM Iktfeladokonyvek WHERE Megnevezes = ?"), KonyvNev);
    const QVariant erkezteto = scalar(
        db, QStringLiteral("SELECT ErkeztetokonyvID FROM IktErkeztetokonyvek WHERE Megnevezes = ?"), KonyvNev);
    const QVariant at = Dialect::of(db).dateTimeToSql(QDateTime(QDate(2026, 3, 2), QTime(9, 0)));
    const QString entry = QStringLiteral("INSERT INTO %1 (FeladokonyvID, FLTetelsorszam, FLCimzettNev, FLTelepules, "
                                         "FLIranyitoszam, FLUtcanev, FLHazszam) "
                                         "VALUES (?, ?, 'Kovács Éva', 'Eger', '3300', 'Fő utca', '1')")
                              .arg(floor ? QStringLiteral("BenchFeladoTetel")
                                         : QStringLiteral("IktFeladokonyvtetelek"));
    const QString consignment = QStringLiteral("INSERT INTO IktPostazo (PEv, PSorszam, ErkeztetokonyvID, PDatum, "
                                               "PLeiras) VALUES (2026, ?, ?, ?, 'Kérelem')");
    const QVariant none(QMetaType::fromType<int>());
    int failures = 0;
    for (int i = 0; i < calls; ++i) {
        const QVariant serial = floor ? QVariant(process * calls + i + 1) : none;
        bool ok = exec(db, entry, {feladokonyv, serial}, &error);
        if (!ok && failures++ < 3)
            std::fprintf(stderr, "post worker %d: %s\n", process, qPrintable(error));
        // A consignment's save: its serial and its row in one transaction.
        ok = db.transaction();
        QVariant sorszam = serial;
        if (ok && !floor) {
            // As the consignment's save takes it: the save undoes itself on a failed call.
            const RoutineSavepointsOff bare(db);
            const RoutineResult r = IktPosta::kovetkezoErkeztetoSorszam(db, 2026, erkezteto.toInt(), 0);
            sorszam = IktPosta::sorszamOf(r);
            ok = r.ok() && !sorszam.isNull();
            error = r.message;
        }
        ok = ok && exec(db, consignment, {sorszam, erkezteto, at}, &error);
        ok = ok ? db.commit() : (db.rollback(), false);
        if (!ok && failures++ < 3)
            std::fprintf(stderr, "post worker %d: %s\n", process, qPrintable(error));
    }
    std::printf("%d\n", failures);
    return 0;
}

} // namespace posta_bench

bool isPostaWorker(int argc, char **argv)
{
    return argc == 6 && qstrcmp(argv[1], posta_bench::WorkerFlag) == 0;
}

int postaWorker(char **argv)
{
    return posta_bench::worker(argv);
}

[[maybe_unused]] static const bool postaSzamozasRegistered = registerProcessBenchmarks(
    "PostaSzamozas8Processes", "kalvora_bench_posta.db", posta_bench::run);
