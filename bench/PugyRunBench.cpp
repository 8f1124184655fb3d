// Two workstations pay the same run at once: two processes, two connections (SQLite one file
// with its busy time-out, PostgreSQL one server), each selecting the same 5,000 unpaid split rows,
// claiming them, writing an OTP branch file of what it holds and recording the run. Afterwards
// the totals of both files and of both transactions must equal the selection's total, no row
// paid twice or left claimed. The floor is the same conditional update, file and inserts written
// by hand in one transaction per process. KALVORA_BENCH_PUGYRUN_ROWS changes the number of rows.
//
// The processes are this program started again with "--pugyrun-worker".

#include "bench/BenchTable.h"
#include "bench/NumberingWorker.h"
#include "bench/WorkerProcesses.h"
#include "common/model/base/DataModuleOn.h"
#include "database/Schema.h"
#include "payments/model/runs/PugyBankFiles.h"
#include "payments/model/runs/PugyRun.h"
#include "platform/data/ConnectionString.h"
#include "platform/files/CodePage.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

// Named: the benchmarks build as one unity file.
namespace pugyrun_bench {

// With 31,250 on each row the default selection totals 156,250,000, the sum that both files and
// both transactions have to reach together.
const int kSorok = benchEnvCount("KALVORA_BENCH_PUGYRUN_ROWS", 5000);
const char *const WorkerFlag = "--pugyrun-worker";
constexpr int Drumont = 15;
const QDate kHonap(2025, 10, 1);

bool fill(QSqlDatabase &db, QString *error)
{
    if (!Schema::update(db, error))
        return false;
    // The count alone decides. Rows left paid or claimed by an earlier run do no harm, since reset
    // frees them before each iteration.
    if (benchTableHolds(db, QStringLiteral("PugyPenzugyBontas"), kSorok))
        return true;
    const Dialect &d = Dialect::of(db);
    const QString nap = benchLiteral(d.dateTimeToSql(QDateTime(kHonap, QTime(0, 0))));
    QStringList steps = {QStringLiteral("DELETE FROM PugyPenzugyBontas"), QStringLiteral("DELETE FROM PugyTranzakcio")};
    steps << benchListGrantSteps(d, nap, 1000, kSorok);
    // The clients' accounts are set before the items go in, because the split rows take the
    // account over when they are made. The user is needed by run, which pays as the highest
    // UserID.
    steps << QStringLiteral("INSERT INTO AdmUser (FelhNev, Jelszo, TeljesNev, CsoportID, Ervenyesseg) VALUES "
                            "('utalo', 'x', 'Utaló', 2, %1)")
                 .arg(benchLiteral(d.dateTimeToSql(QDateTime(QDate(2035, 1, 1), QTime(0, 0)))))
          << QStringLiteral("UPDATE SzeUgyfel SET szamlaszam = '11773016-' || UgyfelID || '-00000000'")
          << QStringLiteral(
                 "INSERT INTO PugyPenzugy (FelvetelID, EsedekesDatum, UtalasOsszeg, Fizetve, CimzettUgyfelID, "
                 "UtalasPenznemID, PugyUtalasTipusID) SELECT FelvetelID, %1, %2, 'N', UgyfelID, 1, "
                 "UtalasTipusID FROM EllFelvetel")
                 .arg(nap, d.currencyLiteral(Currency::fromInt(31250)));
    return runBenchSteps(
        db, steps, {QStringLiteral("EllFelvetel"), QStringLiteral("PugyPenzugy"), QStringLiteral("PugyPenzugyBontas")},
        error);
}

// Every row unpaid and free again, no transaction.
bool reset(QSqlDatabase &db, QString *error)
{
    // The split rows let go of their TranzakcioID before the transactions they refer to are
    // deleted.
    QSqlQuery q(db);
    return benchExec(q,
                     QStringLiteral("UPDATE PugyPenzugyBontas SET ProcessID = NULL, UserID = NULL, UtalasDatum = NULL, "
                                    "TranzakcioID = NULL, Fizetve = 'N', KifizetettOsszeg = NULL"),
                     error)
        && benchExec(q, QStringLiteral("UPDATE PugyPenzugy SET Fizetve = 'N'"), error)
        && benchExec(q, QStringLiteral("DELETE FROM PugyTranzakcio"), error);
}

// kezi reads these columns by position (1 the CimzettID, 2 the account, 3 to 5 the name, street
// and house number, 8 the amount), so their order must not change.
const QString kNezet = QStringLiteral("SELECT PugyBontasID, CimzettID, CimzettSzamlaSzam, CimzettNev, UtcaNev, "
                                      "CimzettHazszam, IrSzam, TelepulesNev, Kifizetendo FROM PugyTetelekView WHERE "
                                      "ProcessID = ? ORDER BY PugyBontasID");

// A worker has no one to ask, so the questions get a no. Errors go to stderr because stdout
// carries the worker's failure count.
struct Csendes : PugyRun::AdatKuldesKerdesek {
    bool mappaValasztas(QString &) override { return false; }
    bool megerosites(const QString &) override { return false; }
    void hiba(const QString &text) override { std::fprintf(stderr, "%s\n", qPrintable(text)); }
};

// One workstation through the payout protocol.
bool protokoll(QSqlDatabase &db, qint64 run, int user, const QString &folder)
{
    QList<qint64> ids;
    {
        // The inner block ends the query before the claim. On SQLite an unfinished read would
        // still hold its lock on the file while the claim wants to write.
        QSqlQuery q(db);
        q.setForwardOnly(true);
        // Both workers may read the same ids here; the claim below decides who gets which.
        if (!q.exec(QStringLiteral("SELECT PugyBontasID FROM PugyPenzugyBontas WHERE UtalasDatum IS NULL")))
            return false;
        while (q.next())
            ids << q.value(0).toLongLong();
    }
    const PugyRun::Foglalas f = PugyRun::PugyRunClaim(db, run, user, ids);
    // Nothing obtained means the other workstation has the rows. That counts as success, with no
    // file and no transaction, and the check afterwards adds up both workers.
    if (f.sajat.isEmpty())
        return true;
    SetStrDBParamOn(db, QStringLiteral("PugyAdatKuldesPath"), folder);
    Csendes kerdesek;
    PugyRun::UtalasiKornyezet k;
    k.db = db;
    k.runId = run;
    k.kerdesek = &kerdesek;
    k.cserelheto = [](const QString &) { return false; };
    // kezi has the number, the serial and the date written into its literals, so the two must be
    // changed together.
    PugyRun::OTPFiokBeallitas b;
    b.napiSorszam = 1;
    b.jogcimKod = QStringLiteral("AB1");
    b.azonosito = QStringLiteral("T12345678");
    b.m11 = 0;
    b.terhelesDatum = b.gyartasDatum = QDate(2025, 10, 17);
    // The file is written before the payment is recorded, so a failed file leaves no transaction
    // behind.
    if (!PugyRun::WriteOTPFiokFile(b, PugyRun::UtalasiSorok(db, kNezet, {run}, QStringLiteral("Kifizetendo")), k).ok)
        return false;
    return PugyRun::PugyInsertTranzakcio(db, user, QStringLiteral("OTP fiók"), run, QStringLiteral("2007.03.01"), 0,
                                         Drumont,
                                         PugyRun::kifizetesNaplo(QStringLiteral("Egyszerű utalás - OTP fiók"), kHonap,
                                                                 kHonap.addMonths(1).addDays(-1)))
        == 0;
}

QString t(const QString &s, int w)
{
    return s.leftJustified(w, QLatin1Char(' '), true);
}

// The same by hand: one transaction, the conditional update, the file, the inserts.
bool kezi(QSqlDatabase &db, qint64 run, int user, const QString &folder)
{
    const Dialect &d = Dialect::of(db);
    QSqlQuery q(db);
    const auto exec = [&q](const QString &sql, const QVariantList &binds) {
        q.prepare(sql);
        for (const QVariant &b : binds)
            q.addBindValue(b);
        return q.exec();
    };
    // BEGIN IMMEDIATE takes SQLite's write lock at once, so the second process waits here and not
    // in the middle of its work. PostgreSQL needs no such step: the UPDATE locks the rows, and the
    // second process waits there.
    if (!exec(d.isSQLite() ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"), {}))
        return false;
    // The process that waited tests the condition against what the first one committed:
    // UtalasDatum is then set, so it matches none of those rows.
    bool ok = exec(
        QStringLiteral("UPDATE PugyPenzugyBontas SET ProcessID = ?, UserID = ? WHERE UtalasDatum IS NULL AND "
                       "TranzakcioID IS NULL AND (ProcessID IS NULL OR ProcessID = ?)"),
        {run, user, run});
    int n = 0;
    qint64 osszesen = 0;
    // No row affected is not a failure: ok stays true, no file is made and the empty transaction
    // is committed.
    if (ok && q.numRowsAffected() > 0) {
        QFile f(QDir(folder).filePath(QStringLiteral("M1234567.171")));
        ok = f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        const auto ir = [&f](const QString &line) { f.write(Win1250toDOS852(encodeCp1250Unaccented(line)) + "\r\n"); };
        ir(QStringLiteral("80201") + t(QStringLiteral("OIST12345678"), 16) + QStringLiteral("2025101701")
           + QString(10, QLatin1Char(' ')) + QStringLiteral("000000002025101700000000")
           + QString(110, QLatin1Char(' ')));
        // Read on the same connection inside the transaction, so the claim just made is visible
        // before the commit.
        QSqlQuery r(db);
        r.setForwardOnly(true);
        r.prepare(kNezet);
        r.addBindValue(run);
        ok = ok && r.exec();
        while (ok && r.next()) {
            const qint64 osszeg = d.currencyFromSql(r.value(8)).roundedToWhole().truncated();
            osszesen += osszeg;
            ++n;
            // The fields add up to 5 + 7 + 14 + 16 + 20 + 24 + 32 + 8 + 3 + 49 = 178 characters,
            // the length of the closing record too.
            ir(QStringLiteral("88000") + QString::number(n).rightJustified(7, QLatin1Char('0'))
               + QString::number(osszeg).rightJustified(14, QLatin1Char('0')) + QStringLiteral("000HUF 000000000")
               + t(r.value(1).toString(), 20) + t(r.value(2).toString(), 24)
               + t(r.value(3).toString() + QLatin1Char(' ') + r.value(4).toString() + QLatin1Char(' ')
                       + r.value(5).toString(),
                   32)
               + QString(8, QLatin1Char(' ')) + QStringLiteral("000") + QString(49, QLatin1Char(' ')));
        }
        // 5 + 16 + 10 + 10 + 8 + 24 + 7 = 80 characters stand before the total, which is why
        // ellenoriz reads 14 digits from position 80. For 156,250,000 they are 00000156250000.
        ir(QStringLiteral("88888") + t(QStringLiteral("OIST12345678"), 16) + QStringLiteral("2025101701")
           + QString(10, QLatin1Char(' ')) + QStringLiteral("00000000") + QString(24, QLatin1Char(' '))
           + QString::number(n).rightJustified(7, QLatin1Char('0'))
           + QString::number(osszesen).rightJustified(14, QLatin1Char('0')) + QStringLiteral("000")
           + QString(81, QLatin1Char(' ')));
        f.close();
        QVariant tr;
        ok = ok
            && exec(d.insertReturning(QStringLiteral("PugyTranzakcio"),
                                      {QStringLiteral("RogzitesDatuma"), QStringLiteral("RogzitoID"),
                                       QStringLiteral("Utalas_Tipus"), QStringLiteral("RunID"),
                                       QStringLiteral("Tetelszam"), QStringLiteral("Osszeg")},
                                      QStringLiteral("TranzakcioID")),
                    {d.dateTimeToSql(QDateTime::currentDateTime()), user, QStringLiteral("OTP fiók"), run, n,
                     d.currencyToSql(Currency::fromInt(osszesen))})
            && q.next();
        tr = ok ? q.value(0) : QVariant();
        // The split rows get their TranzakcioID first, since the second update finds the paid
        // items through it. Setting UtalasDatum and clearing ProcessID in one statement releases
        // the rows and bars them from a later claim at the same moment.
        ok = ok
            && exec(QStringLiteral("UPDATE PugyPenzugyBontas SET UtalasDatum = ?, TranzakcioID = ?, Fizetve = 'F', "
                                   "KifizetettOsszeg = Osszeg, ProcessID = NULL WHERE ProcessID = ?"),
                    {d.dateTimeToSql(QDateTime(QDate::currentDate(), QTime(0, 0))), tr, run})
            && exec(QStringLiteral("UPDATE PugyPenzugy SET Fizetve = 'F' WHERE PugyID IN (SELECT PugyID FROM "
                                   "PugyPenzugyBontas WHERE TranzakcioID = ?)"),
                    {tr});
        if (ok)
            SaveLogOn(db, Drumont, user, PugyRun::KifizetesEsemeny, QStringLiteral("napló"));
    }
    if (!ok)
        std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
    QSqlQuery v(db);
    // A COMMIT that fails is a failure too, and after a ROLLBACK the result is false because ok
    // is.
    return v.exec(ok ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK")) && ok;
}

// The sums are in whole forints. A query that fails leaves the zeros, and fizetett at 0 then fails
// the check in run.
struct Ellenorzes {
    qint64 fajlok = 0, tranzakciok = 0, kivalasztott = 0;
    int fizetett = 0, foglalt = 0, tetelszam = 0;
};

Ellenorzes ellenoriz(QSqlDatabase &db, const QStringList &folders)
{
    Ellenorzes e;
    const Dialect &d = Dialect::of(db);
    for (const QString &folder : folders)
        for (const QString &name : QDir(folder).entryList(QDir::Files)) {
            QFile f(QDir(folder).filePath(name));
            if (!f.open(QIODevice::ReadOnly))
                continue;
            QList<QByteArray> lines = f.readAll().split('\n');
            // The closing line break leaves an empty piece after the split; removing it makes
            // last() the closing record. A workstation that got no rows left no file and adds
            // nothing.
            lines.removeAll(QByteArray());
            if (!lines.isEmpty())
                e.fajlok += lines.last().mid(80, 14).toLongLong();
        }
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("SELECT SUM(Osszeg), SUM(Tetelszam) FROM PugyTranzakcio")) && q.next()) {
        e.tranzakciok = d.currencyFromSql(q.value(0)).roundedToWhole().truncated();
        e.tetelszam = q.value(1).toInt();
    }
    // The whole table is the selection, because reset made every row payable, so no condition is
    // needed.
    if (q.exec(QStringLiteral("SELECT SUM(Osszeg), SUM(CASE WHEN Fizetve = 'F' AND TranzakcioID IS NOT NULL THEN 1 "
                              "ELSE 0 END), SUM(CASE WHEN ProcessID IS NOT NULL THEN 1 ELSE 0 END) FROM "
                              "PugyPenzugyBontas"))
        && q.next()) {
        e.kivalasztott = d.currencyFromSql(q.value(0)).roundedToWhole().truncated();
        e.fizetett = q.value(1).toInt();
        e.foglalt = q.value(2).toInt();
    }
    return e;
}

void run(benchmark::State &state, const BenchEngine &given, bool floor)
{
    const BenchEngine engine = ownBenchDatabase(given, QStringLiteral("kalvora_bench_pugyrun"));
    QSqlDatabase db;
    if (!openBenchOrSkip(state, engine, fill, db))
        return;
    const int user = benchScalar(db, QStringLiteral("SELECT MAX(UserID) FROM AdmUser"));
    for (auto _ : state) {
        state.PauseTiming();
        QString error;
        if (!reset(db, &error)) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
        QTemporaryDir dir;
        // The folders are separate because both processes of the floor write the same file name.
        const QStringList folders{dir.filePath(QStringLiteral("a")), dir.filePath(QStringLiteral("b"))};
        for (const QString &f : folders)
            QDir().mkpath(f);
        state.ResumeTiming();
        // The arguments stand in the order in which pugyRunWorker reads argv[1] to argv[6]. The
        // run tokens, 9100000000 and 9100000001, differ so that each claim is its own, and they do
        // not fit 32 bits, hence toLongLong on the other side. Starting the processes is part of
        // the measured time.
        const int failures = runWorkerProcesses(
            2,
            [&](int i) {
                return QStringList{QString::fromLatin1(WorkerFlag),
                                   engine.connectionString,
                                   QString::number(9100000000LL + i),
                                   QString::number(user),
                                   folders.at(i),
                                   floor ? QStringLiteral("floor") : QStringLiteral("path")};
            },
            1);
        state.PauseTiming();
        const Ellenorzes e = ellenoriz(db, folders);
        // A row paid twice would raise the files' or the transactions' total above the selection,
        // and a lost one would lower it. foglalt finds rows that were claimed but not released.
        const bool rendben = failures == 0 && e.fajlok == e.kivalasztott && e.tranzakciok == e.kivalasztott
            && e.fizetett == kSorok && e.tetelszam == kSorok && e.foglalt == 0;
        std::printf("payout run %s%s: 2 processes over %d rows, failures %d, files %lld, transactions %lld, "
                    "selection %lld, paid %d, items %d, claimed %d: %s\n",
                    given.name, floor ? " (by hand)" : "", kSorok, failures, static_cast<long long>(e.fajlok),
                    static_cast<long long>(e.tranzakciok), static_cast<long long>(e.kivalasztott), e.fizetett,
                    e.tetelszam, e.foglalt, rendben ? "each row paid once" : "MISMATCH");
        if (!rendben) {
            state.SkipWithError("the run's totals disagree");
            return;
        }
        state.ResumeTiming();
    }
}

void PugyRun_TwoWorkstations(benchmark::State &state, const BenchEngine &engine)
{
    run(state, engine, false);
}

void PugyRun_TwoWorkstationsFloor(benchmark::State &state, const BenchEngine &engine)
{
    run(state, engine, true);
}

const bool registered = registerOnBenchEngines(
    QStringLiteral("bench_pugyrun"), QStringLiteral("kalvora_bench_pugyrun.db"), "PugyRun_TwoWorkstations",
    benchmark::kMillisecond, 3, PugyRun_TwoWorkstations, PugyRun_TwoWorkstationsFloor);

} // namespace pugyrun_bench

bool isPugyRunWorker(int argc, char **argv)
{
    // pugyRunWorker reads up to argv[6] without looking at argc, so the flag has to come with its
    // five further arguments.
    return argc >= 2 && qstrcmp(argv[1], pugyrun_bench::WorkerFlag) == 0;
}

// argv: flag, connection string, run token, user, folder, "path" or "floor". Prints its failures.
int pugyRunWorker(char **argv)
{
    const QString name = QStringLiteral("pugyrun_worker");
    QString error;
    // Starts at 1 so that a connection that does not open, or an exception, counts as a failure; a
    // completed run has to set it to 0.
    int failures = 1;
    if (ConnectionString::parse(QString::fromUtf8(argv[2])).open(name, &error)) {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        const qint64 run = QByteArray(argv[3]).toLongLong();
        const int user = QByteArray(argv[4]).toInt();
        const QString folder = QString::fromUtf8(argv[5]);
        try {
            const bool ok = qstrcmp(argv[6], "floor") == 0 ? pugyrun_bench::kezi(db, run, user, folder)
                                                           : pugyrun_bench::protokoll(db, run, user, folder);
            failures = ok ? 0 : 1;
        } catch (const std::exception &e) {
            std::fprintf(stderr, "%s\n", e.what());
        }
        db.close();
    } else {
        std::fprintf(stderr, "%s\n", qPrintable(error));
    }
    // Qt wants the QSqlDatabase copies of a connection gone before it is removed, and db has ended
    // with its block.
    QSqlDatabase::removeDatabase(name);
    // The result goes out on stdout; the exit code is 0 either way.
    std::printf("%d\n", failures);
    return 0;
}
