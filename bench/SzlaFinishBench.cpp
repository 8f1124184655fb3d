// Eight processes finish invoices of one supplier at once, on SQLite and, when KALVORA_TEST_PG
// holds a connection string, on PostgreSQL: each finishes its own three-item working invoices
// through SzlaFinish in turn. Printed: the failed finishes (must be 0) and whether the serials are
// distinct and without gaps. The floor is the same locked counter update and the issued header's
// and items' inserts written by hand, one transaction per invoice. KALVORA_BENCH_SZLA sets the
// invoices per process (250).
//
// The processes are this program started again with "--szla-worker".

#include "bench/BenchTable.h"
#include "bench/NumberingWorker.h"
#include "bench/WorkerProcesses.h"
#include "database/Schema.h"
#include "invoicing/model/engine/SzlaRoutines.h"
#include "invoicing/model/invoices/SzlaTetelID.h"
#include "platform/data/ConnectionString.h"
#include "platform/data/Dialect.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <cstdio>

// Named: the benchmarks build as one unity file.
namespace szla_bench {

// The registered name at the end of the file also contains this number, so change the two
// together. With 250 invoices each, the processes issue 2,000.
constexpr int Processes = 8;
// Cleaning up and checking both go by this supplier, so other suppliers' invoices don't count in
// the result.
constexpr int Szallito = 9001;
// Written by run as the first argument of each process and recognised by isSzlaWorker.
const char *const WorkerFlag = "--szla-worker";

int invoicesPerProcess()
{
    return benchEnvCount("KALVORA_BENCH_SZLA", 250);
}

// Prepares and runs one statement. A caller that needs the returned rows, such as a RETURNING
// value, passes out and receives the query itself; on failure out is left alone and only error is
// set.
bool exec(QSqlDatabase &db, const QString &sql, const QVariantList &binds, QString *error, QSqlQuery *out = nullptr)
{
    QSqlQuery q(db);
    q.prepare(sql);
    for (const QVariant &b : binds)
        q.addBindValue(b);
    if (q.exec()) {
        if (out)
            *out = std::move(q);
        // Moved rather than copied, so that the open result outlives the local query.
        return true;
    }
    *error = q.lastError().text();
    return false;
}

// The three items of every invoice: unit price, quantity, VAT percent.
struct Tetel {
    const char *egysegAr, *mennyiseg, *afa;
};
const Tetel Tetelek[] = {{"1500", "3", "27"}, {"99.99", "1.5", "5"}, {"12000", "1", "0"}};

Currency money(const char *text)
{
    // The text must be a valid number, as the parse result is dereferenced unchecked.
    return *Currency::parse(QString::fromLatin1(text));
}

// The benchmark's supplier afresh with its numbering row, and (unless for the floor) the working
// invoices of every process, each process's ids in one run.
bool prepare(const QString &connectionString, bool floor, int perProcess, QString *error)
{
    const ConnectionString cs = ConnectionString::parse(connectionString);
    // On SQLite the run starts with a new file. The -wal and -shm files go with it, as they belong
    // to the old database and mustn't be found beside the new one. On PostgreSQL the deletes below
    // do the clearing.
    if (cs.dialect() && cs.dialect()->isSQLite())
        for (const char *suffix : {"", "-wal", "-shm"})
            QFile::remove(cs.dataSource + QString::fromLatin1(suffix));
    const QString name = QStringLiteral("szla_setup");
    bool ok = cs.open(name, error);
    if (ok) {
        // The false only fetches the connection that cs.open has already opened.
        QSqlDatabase db = QSqlDatabase::database(name, false);
        const Dialect &d = Dialect::of(db);
        ok = Schema::update(db, error);
        const QVariantList szallito{Szallito};
        // Items before headers, because the subselect finds the items through the headers.
        for (const QString &sql : {QStringLiteral("DELETE FROM SzlaKimentSzamlaTetel WHERE SzamlaID IN "
                                                  "(SELECT SzamlaID FROM SzlaKimentSzamlaFej WHERE SzallitoID = ?)"),
                                   QStringLiteral("DELETE FROM SzlaKimentSzamlaFej WHERE SzallitoID = ?"),
                                   QStringLiteral("DELETE FROM SzlaSzamlaFej WHERE SzallitoID = ?"),
                                   QStringLiteral("DELETE FROM SzlaSzallitoSzamlaszam WHERE SzallitoID = ?"),
                                   QStringLiteral("DELETE FROM SzlaSzallito WHERE SzallitoID = ?")})
            ok = ok && exec(db, sql, szallito, error);
        // The numbering starts at 1 each time; check relies on this when it expects the smallest
        // serial to be 1.
        ok = ok
            && exec(db,
                    QStringLiteral("INSERT INTO SzlaSzallito (SzallitoID, SzallitoNev, SzallitoTelepulesID, "
                                   "SzallitoAdoszam, SzallitoSzamlaszam) VALUES (?, 'Számlázás mérése', 1, "
                                   "'12345678-1-12', '11111111-22222222-33333333')"),
                    szallito, error)
            && exec(db,
                    QStringLiteral("INSERT INTO SzlaSzallitoSzamlaszam (SzallitoID, Ev, KovetkezoSzamlaSzam, Elotag) "
                                   "VALUES (?, 2026, 1, 'MER')"),
                    szallito, error);
        // The floor writes issued rows directly and needs no working invoices. For the other case
        // all of them go into one transaction, which spares a commit for each insert.
        if (ok && !floor) {
            ok = db.transaction();
            const QVariant nap = d.dateToSql(QDate(2026, 3, 2));
            for (int i = 0; ok && i < Processes * perProcess; ++i) {
                QSqlQuery q(db);
                ok = exec(db,
                          QStringLiteral("INSERT INTO SzlaSzamlaFej (SzallitoID, SzallitoNev, VevoNev, SzamlaKelte, "
                                         "TeljesitesIdeje, FizetesiHatarido, Peldanyszam, Tipus, KerekitesMerteke) "
                                         "VALUES (?, 'Számlázás mérése', 'Vevő Vera', ?, ?, ?, 2, 1, ?) "
                                         "RETURNING SzamlaID"),
                          {Szallito, nap, nap, nap, d.currencyToSql(money("1"))}, error, &q)
                    && q.next();
                // After a failed insert the id stays empty, but it isn't used: the items below are
                // skipped once ok is false.
                const QVariant id = ok ? q.value(0) : QVariant();
                for (const Tetel &t : Tetelek)
                    ok = ok
                        && exec(db,
                                QStringLiteral("INSERT INTO SzlaSzamlaTetel (TetelID, SzamlaID, AruCikkNev, EgysegAr, "
                                               "AfaTartalom, Mennyiseg, Kedvezmeny) VALUES (?, ?, 'Bérleti díj', ?, ?, "
                                               "?, ?)"),
                                {SzlaTetelID::next(db), id, d.currencyToSql(money(t.egysegAr)),
                                 d.currencyToSql(money(t.afa)), d.currencyToSql(money(t.mennyiseg)),
                                 d.currencyToSql(Currency())},
                                error);
            }
            // The comma expression rolls back and then gives false, so ok also tells whether the
            // commit went through.
            ok = ok ? db.commit() : (db.rollback(), false);
        }
        db.close();
    }
    // Qt wants no QSqlDatabase object left on a connection that is removed, hence the inner block
    // that ends db first.
    QSqlDatabase::removeDatabase(name);
    return ok;
}

// The defaults are the bad outcome: if the database can't be opened or queried, the run is
// reported as not gap-free.
struct Check {
    qint64 invoices = 0;
    bool gapFree = false;
};

Check check(const QString &connectionString)
{
    Check out;
    const QString name = QStringLiteral("szla_check");
    QString error;
    if (ConnectionString::parse(connectionString).open(name, &error)) {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        QSqlQuery q(db);
        q.prepare(
            QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT SzamlaSorszam), MIN(SzamlaSorszam), "
                           "MAX(SzamlaSorszam) FROM SzlaKimentSzamlaFej WHERE SzallitoID = ? AND SzamlaEv = 2026"));
        q.addBindValue(Szallito);
        if (q.exec() && q.next()) {
            out.invoices = q.value(0).toLongLong();
            // The serials are exactly 1 to n when all are different, the smallest is 1 and the
            // largest equals their number. With 17 missing from 1 to 2001 there are 2,000
            // different serials but the largest is 2001, so it fails. With no invoices the minimum
            // is NULL, read as 0, and it fails too.
            out.gapFree = q.value(1).toLongLong() == out.invoices && q.value(2).toLongLong() == 1
                && q.value(3).toLongLong() == out.invoices;
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return out;
}

// The first working invoice of the benchmark's supplier.
int firstWorking(const QString &connectionString)
{
    // The ids come from the database's own counter, which may be well past 1 in a database that is
    // kept between runs, so the start has to be looked up.
    const QString name = QStringLiteral("szla_first");
    QString error;
    int first = 0;
    if (ConnectionString::parse(connectionString).open(name, &error)) {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        QSqlQuery q(db);
        q.prepare(QStringLiteral("SELECT MIN(SzamlaID) FROM SzlaSzamlaFej WHERE SzallitoID = ?"));
        q.addBindValue(Szallito);
        // Without working invoices MIN is NULL and the result is 0, the same as after a failed
        // query.
        if (q.exec() && q.next())
            first = q.value(0).toInt();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return first;
}

void run(benchmark::State &state, const char *engine, const QString &connectionString, bool floor)
{
    const int perProcess = invoicesPerProcess();
    for (auto _ : state) {
        state.PauseTiming();
        QString error;
        if (!prepare(connectionString, floor, perProcess, &error)) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
        // Looked up after prepare, which has just made new invoices. For the floor, 1 is only a
        // starting offset; the worker moves it to a range of its own.
        const int first = floor ? 1 : firstWorking(connectionString);
        state.ResumeTiming();
        // The timed part is the whole run of the processes, including their start and the opening
        // of their connections.
        const int failures = runWorkerProcesses(
            Processes,
            [&](int i) {
                // These become argv[1] to argv[5] of the worker. The ranges follow one another:
                // with first = 1 and 250 invoices, process 0 takes 1 to 250 and process 7 takes
                // 1751 to 2000. This relies on prepare having received consecutive ids.
                return QStringList{QString::fromLatin1(WorkerFlag), connectionString,
                                   QString::number(first + i * perProcess), QString::number(perProcess),
                                   floor ? QStringLiteral("floor") : QStringLiteral("finish")};
            },
            perProcess);
        state.PauseTiming();
        // Checked once the timer is stopped, over the invoices of all the processes together.
        const Check c = check(connectionString);
        std::printf("invoice finishes %s%s: %d processes x %d invoices of 3 items, failures %d, issued %lld, "
                    "distinct and gap-free %s\n",
                    engine, floor ? " (counter and inserts by hand)" : "", Processes, perProcess, failures,
                    static_cast<long long>(c.invoices), c.gapFree ? "yes" : "NO");
        countProcessRun(state, failures, c.gapFree);
        state.ResumeTiming();
    }
}

// The floor of one invoice: the numbering row moved on under its lock, the issued header and its
// three items written with the amounts worked out beforehand, in one transaction.
bool floorInvoice(QSqlDatabase &db, int szamlaID, QString *error)
{
    const Dialect &d = Dialect::of(db);
    QSqlError e;
    if (!d.beginTransaction(db, true, &e)) {
        *error = e.text();
        return false;
    }
    QSqlQuery q(db);
    // The counter moves first, and its row stays locked until the commit, so another process can't
    // take a number in between. A rollback also puts the counter back, which is what keeps the
    // serials free of gaps.
    bool ok = exec(db,
                   QStringLiteral("UPDATE SzlaSzallitoSzamlaszam SET KovetkezoSzamlaSzam = KovetkezoSzamlaSzam + 1 "
                                  "WHERE SzallitoID = ? AND Ev = 2026 RETURNING KovetkezoSzamlaSzam - 1, Elotag"),
                   {Szallito}, error, &q)
        && q.next();
    const int sorszam = ok ? q.value(0).toInt() : 0;
    // Ends the RETURNING statement before the inserts and the commit on the same connection.
    q.finish();
    const QVariant nap = d.dateToSql(QDate(2026, 3, 2));
    ok = ok
        && exec(db,
                QStringLiteral("INSERT INTO SzlaKimentSzamlaFej (SzamlaID, Szamlaszam, SzamlaSorszam, SzamlaEv, "
                               "SzallitoID, SzallitoNev, VevoNev, SzamlaKelte, TeljesitesIdeje, FizetesiHatarido, "
                               "Peldanyszam, Tipus, KerekitesMerteke) VALUES (?, ?, ?, 2026, ?, 'Számlázás mérése', "
                               "'Vevő Vera', ?, ?, ?, 2, 1, ?)"),
                {szamlaID, Szla::szamlaszam(QStringLiteral("MER"), sorszam, 2026), sorszam, Szallito, nap, nap, nap,
                 d.currencyToSql(money("1"))},
                error);
    int n = 0;
    for (const Tetel &t : Tetelek) {
        // Computed inside the transaction, so this work adds to the time the counter is held.
        const Szla::TetelOsszeg o = Szla::tetelOsszeg(money(t.egysegAr), money(t.mennyiseg), Currency(), money(t.afa));
        ok = ok
            && exec(db,
                    QStringLiteral("INSERT INTO SzlaKimentSzamlaTetel (TetelID, SzamlaID, AruCikkNev, EgysegAr, "
                                   "AfaTartalom, Mennyiseg, Kedvezmeny, Netto, AfaErtek, Brutto, KedvezmenyEgysegAr, "
                                   "KedvezmenyNetto, KedvezmenyAfa, KedvezmenyBrutto, BaseNetto, BaseAfa, BaseBrutto) "
                                   "VALUES (?, ?, 'Bérleti díj', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {qint64(szamlaID) * 3 + n++, szamlaID, d.currencyToSql(money(t.egysegAr)),
                     d.currencyToSql(money(t.afa)), d.currencyToSql(money(t.mennyiseg)), d.currencyToSql(Currency()),
                     d.currencyToSql(o.Netto), d.currencyToSql(o.AfaErtek), d.currencyToSql(o.Brutto),
                     d.currencyToSql(o.KedvezmenyEgysegAr), d.currencyToSql(o.KedvezmenyNetto),
                     d.currencyToSql(o.KedvezmenyAfa), d.currencyToSql(o.KedvezmenyBrutto),
                     d.currencyToSql(o.BaseNetto), d.currencyToSql(o.BaseAfa), d.currencyToSql(o.BaseBrutto)},
                    error);
    }
    if (ok && db.commit())
        return true;
    // Only a failed commit needs its text fetched here; a failed statement has already set error.
    // It is read before the rollback, which could replace the connection's last error.
    if (ok)
        *error = db.lastError().text();
    db.rollback();
    return false;
}

// One process: its invoices in turn; prints the number of failed finishes.
int worker(char **argv)
{
    // isSzlaWorker has made sure that argv[2] to argv[5] exist.
    const QString connectionString = QString::fromLocal8Bit(argv[2]);
    const int first = QByteArray(argv[3]).toInt();
    const int count = QByteArray(argv[4]).toInt();
    const bool floor = qstrcmp(argv[5], "floor") == 0;
    QString error;
    const QString name = QStringLiteral("szla");
    if (!ConnectionString::parse(connectionString).open(name, &error)) {
        std::fprintf(stderr, "invoice worker: %s\n", qPrintable(error));
        // Standard output carries only the number of failures, messages go to standard error.
        // Without a connection every invoice of this process counts as failed.
        std::printf("%d\n", count);
        return 1;
    }
    QSqlDatabase db = QSqlDatabase::database(name, false);
    int failures = 0;
    // A failed invoice doesn't stop the loop, so the printed number covers the whole range.
    for (int id = first; id < first + count; ++id) {
        bool ok;
        if (floor) {
            // Ids far from the working invoices' own.
            ok = floorInvoice(db, 10000000 + id, &error);
        } else {
            const RoutineResult r = Szla::SzlaFinish(db, id);
            ok = r.ok();
            error = QStringLiteral("%1 %2").arg(r.code).arg(r.message);
        }
        // Each failure is counted, but only the first three are described, so a general fault
        // doesn't flood the output of eight processes.
        if (!ok && failures++ < 3)
            std::fprintf(stderr, "invoice worker: %d: %s\n", id, qPrintable(error));
    }
    std::printf("%d\n", failures);
    // Zero even after failed finishes: the printed number reports those.
    return 0;
}

} // namespace szla_bench

bool isSzlaWorker(int argc, char **argv)
{
    // Six arguments are the program's name, the flag, the connection string, the first id, the
    // count and the mode; worker reads them without checking again.
    return argc == 6 && qstrcmp(argv[1], szla_bench::WorkerFlag) == 0;
}

int szlaWorker(char **argv)
{
    return szla_bench::worker(argv);
}

// Set for its initialiser alone, which registers the benchmark before main starts.
[[maybe_unused]] static const bool szlaFinishRegistered = registerProcessBenchmarks(
    "SzlaFinish8Processes", "kalvora_bench_szla.db", szla_bench::run);
