// Eight processes register at once through the registry's numbering (IktSzamozas), on SQLite
// and, when KALVORA_TEST_PG holds a connection string, on PostgreSQL: cases into two bands of
// one book, documents on one shared case and collectives of the book, in turn. Printed: the
// calls that failed (must be 0) and whether every sequence is distinct and without gaps. The
// floor is the same rows inserted by the same processes with numbers worked out beforehand.
// KALVORA_BENCH_REGISTRATIONS sets the registrations per process (500).
//
// The processes are this program started again with "--iktszamozas-worker".

#include "bench/BenchTable.h"
#include "bench/NumberingWorker.h"
#include "bench/WorkerProcesses.h"
#include "database/Routines.h"
#include "database/Schema.h"
#include "registry/model/numbering/IktSzamozas.h"
#include "registry/model/numbering/IktatoRoutines.h"
#include "platform/data/ConnectionString.h"
#include "platform/data/Dialect.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <vector>

// Named: the benchmarks build as one unity file.
namespace iktszamozas_bench {

// Workers are numbered from 0 to Processes - 1, and Floor::insert multiplies that number by
// perKind to find where a process's block of numbers begins.
constexpr int Processes = 8;
// The order is a contract: worker() and Floor::insert both compare against these positions, 0 to
// 3, and Floor::seen keeps one counter for each.
constexpr int Kinds = 4; // case in band 1, case in band 2, document, collective
constexpr int GyujtoHatar = 9000; // collectives 1..9000 below the first band
// Band 1 holds 10,000 numbers, 9001 to 19000. Band 2 starts right after it and is stored without
// an upper limit.
constexpr int Sav1Also = 9001, Sav1Felso = 19000, Sav2Also = 19001;
const char *const WorkerFlag = "--iktszamozas-worker";
const QString KonyvNev = QStringLiteral("Számozás mérése");

int registrationsPerProcess()
{
    // The cap keeps the numbers inside their ranges: 8 processes with 2000 registrations make
    // 16,000 rows, 4000 of each kind, which fits the 10,000 numbers of band 1 and the 9000
    // collectives.
    return qMin(benchEnvCount("KALVORA_BENCH_REGISTRATIONS", 500), 2000);
}

// A 0 means that the row was not found, because an empty QVariant converts to 0.
struct Ids {
    qint64 konyv = 0, sav1 = 0, sav2 = 0, szerv = 0, ugy = 0, irany = 0, elintIdo = 0;
};

// Stand-in journal while the database's own InsertIKtfoszam is not registered.
void registerRoutines()
{
    registerIktatoRoutines();
    if (!RoutineRegistry::instance().contains(QStringLiteral("InsertIKtfoszam")))
        RoutineRegistry::instance().add(QStringLiteral("InsertIKtfoszam"), [](RoutineCall &) { return 0; });
}

// Values are bound by position, so binds must follow the order of the question marks. The error
// text is written only on failure and ends with the statement, which tells the caller which step
// of a long chain stopped.
bool exec(QSqlQuery &q, const QString &sql, const QVariantList &binds, QString *error)
{
    q.prepare(sql);
    for (const QVariant &b : binds)
        q.addBindValue(b);
    if (q.exec())
        return true;
    *error = q.lastError().text() + QStringLiteral(": ") + sql;
    return false;
}

// A failed statement, an empty result and a NULL all come back as an empty QVariant. The error
// text is dropped here, so callers that need a key see 0 after conversion.
QVariant scalar(QSqlDatabase &db, const QString &sql, const QVariantList &binds = {})
{
    QSqlQuery q(db);
    QString error;
    return exec(q, sql, binds, &error) && q.next() ? q.value(0) : QVariant();
}

// The book of the run with its bands and the shared case; found by name in the workers.
bool readIds(QSqlDatabase &db, Ids *ids)
{
    // The book's key has to be read first, since the queries for the bands, the unit and the
    // shared case bind it.
    ids->konyv = scalar(db, QStringLiteral("SELECT IktatoKonyvID FROM IktIktatoKonyv WHERE IKNev = ?"), {KonyvNev})
                     .toLongLong();
    ids->sav1 = scalar(db, QStringLiteral("SELECT SavID FROM IktSavok WHERE SavIktatoKonyv = ? AND SavAlsohatar = ?"),
                       {ids->konyv, Sav1Also})
                    .toLongLong();
    ids->sav2 = scalar(db, QStringLiteral("SELECT SavID FROM IktSavok WHERE SavIktatoKonyv = ? AND SavAlsohatar = ?"),
                       {ids->konyv, Sav2Also})
                    .toLongLong();
    ids->szerv = scalar(db, QStringLiteral("SELECT SzervID FROM IktIktatoKonyv WHERE IktatoKonyvID = ?"), {ids->konyv})
                     .toLongLong();
    // The shared case is recognised by its number, the first of band 2, so this finds it only if
    // prepare() was the first to draw from that band.
    ids->ugy = scalar(db,
                      QStringLiteral("SELECT IktFoszamID FROM IktFoszam WHERE IFIktatoKonyvID = ? AND IFFoszam = ?"),
                      {ids->konyv, Sav2Also})
                   .toLongLong();
    ids->irany = scalar(db, QStringLiteral("SELECT MIN(ID) FROM IratIranya")).toLongLong();
    // The value is copied from the shared case's own document, so the workers write the one
    // prepare() settled on. Without such a document MIN gives NULL and COALESCE turns it into 1.
    ids->elintIdo = scalar(db,
                           QStringLiteral("SELECT COALESCE(MIN(IAElintIdo), 1) FROM IktAlszam WHERE IktFoszamID = ?"),
                           {ids->ugy})
                        .toLongLong();
    // The result covers the book, both bands and the shared case; szerv, irany and elintIdo do not
    // count towards it.
    return ids->konyv && ids->sav1 && ids->sav2 && ids->ugy;
}

// A fresh book: its earlier runs' rows go, the book, its bands and the shared case (the second
// band's first) with its document 1 are made again.
bool prepare(const QString &connectionString, QString *error)
{
    const ConnectionString cs = ConnectionString::parse(connectionString);
    // An SQLite database is started from nothing. The -wal and -shm companions must go with the
    // main file, and before the connection opens, or a leftover log could meet a new database. On
    // other databases the deletes below clear just this book's rows.
    if (cs.dialect() && cs.dialect()->isSQLite())
        for (const char *suffix : {"", "-wal", "-shm"})
            QFile::remove(cs.dataSource + QString::fromLatin1(suffix));
    const QString name = QStringLiteral("iktszamozas_setup");
    bool ok = cs.open(name, error);
    if (ok) {
        // The handle and the query live inside this block so that both are gone when
        // removeDatabase() runs; Qt warns about a connection that is still in use.
        QSqlDatabase db = QSqlDatabase::database(name, false);
        ok = Schema::update(db, error);
        registerRoutines();
        QSqlQuery q(db);
        const QString konyvek = QStringLiteral("(SELECT IktatoKonyvID FROM IktIktatoKonyv WHERE IKNev = ?)");
        // This nests the book subquery, so it too holds exactly one question mark. That is why
        // each delete below can be run with the book's name as its single value.
        const QString ugyek = QStringLiteral("(SELECT IktFoszamID FROM IktFoszam WHERE IFIktatoKonyvID IN %1)")
                                  .arg(konyvek);
        // The order runs from documents to cases, bands and the book. Each delete finds its rows
        // through the tables after it, so removing the book first would leave the others matching
        // nothing.
        for (const QString &sql : {QStringLiteral("DELETE FROM IktAlszam WHERE IktFoszamID IN %1").arg(ugyek),
                                   QStringLiteral("DELETE FROM IktFoszam WHERE IFIktatoKonyvID IN %1").arg(konyvek),
                                   QStringLiteral("DELETE FROM IktSavok WHERE SavIktatoKonyv IN %1").arg(konyvek),
                                   QStringLiteral("DELETE FROM IktIktatoKonyv WHERE IKNev = ?")})
            ok = ok && exec(q, sql, {KonyvNev}, error);
        // The states the rows take, where the database does not ship them yet.
        for (const auto &[tabla, kulcs, utolso] : {std::tuple{"IKTFoszamallapot", "IktAllapotID", 10},
                                                   std::tuple{"IktAlszamallapot", "IktAlszamAllapotID", 7}})
            if (ok && scalar(db, QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabla))).toInt() == 0)
                for (int i = 1; ok && i <= utolso; ++i)
                    ok = exec(q,
                              QStringLiteral("INSERT INTO %1 (%2, Megnevezes) VALUES (?, ?)")
                                  .arg(QLatin1String(tabla), QLatin1String(kulcs)),
                              {i, QString::number(i)}, error);
        ok = ok && exec(q, QStringLiteral("INSERT INTO IktSzervEgyseg (SzervNev) VALUES ('Mérés')"), {}, error);
        // The deletes above do not touch units, so rows of earlier runs can remain beside the new
        // one. The highest key picks the row just inserted, as long as keys grow.
        const QVariant szerv = scalar(db, QStringLiteral("SELECT MAX(SzervID) FROM IktSzervEgyseg"));
        ok = ok
            && exec(q,
                    QStringLiteral("INSERT INTO IktIktatoKonyv (IKNev, IKEv, SzervID, IKGyujtoFelsoHatar) "
                                   "VALUES (?, 2026, ?, ?)"),
                    {KonyvNev, szerv, GyujtoHatar}, error);
        const QVariant konyv = scalar(db, QStringLiteral("SELECT IktatoKonyvID FROM IktIktatoKonyv WHERE IKNev = ?"),
                                      {KonyvNev});
        const QString sav = QStringLiteral(
            "INSERT INTO IktSavok (SavMegnev, SavIktatoKonyv, SavAlsohatar, SavFelsohatar, "
            "SavKovetkezo, SavKellFelsohatar, SzervEgysegID) VALUES (?, ?, ?, ?, ?, ?, ?)");
        // SavKovetkezo starts equal to the lower limit, so the first number due is 9001 in one
        // band and 19001 in the other. The first band has an upper limit and the flag 1, the
        // second has NULL and 0.
        ok = ok && exec(q, sav, {QStringLiteral("Első"), konyv, Sav1Also, Sav1Felso, Sav1Also, 1, szerv}, error)
            && exec(q, sav, {QStringLiteral("Második"), konyv, Sav2Also, QVariant(), Sav2Also, 0, szerv}, error);
        if (ok && scalar(db, QStringLiteral("SELECT COUNT(*) FROM IratIranya")).toInt() == 0)
            ok = exec(q, QStringLiteral("INSERT INTO IratIranya (Megnevezes) VALUES ('Bejövő külső')"), {}, error);
        // The value stays 1 when the table IktElintezesiIdo has no columns to list in this
        // database. Otherwise a row is added and its key is used for the document.
        QVariant elintIdo = 1;
        QList<CatalogColumn> columns;
        if (ok && Dialect::of(db).tableColumns(db, QStringLiteral("IktElintezesiIdo"), &columns)
            && !columns.isEmpty()) {
            ok = exec(q, QStringLiteral("INSERT INTO IktElintezesiIdo (Megnevezes, NapokSzama) VALUES ('30 nap', 30)"),
                      {}, error);
            elintIdo = scalar(db, QStringLiteral("SELECT MAX(ID) FROM IktElintezesiIdo"));
        }
        if (ok) {
            const qint64 kozos = scalar(db,
                                        QStringLiteral(
                                            "SELECT SavID FROM IktSavok WHERE SavIktatoKonyv = ? AND SavAlsohatar = ?"),
                                        {konyv, Sav2Also})
                                     .toLongLong();
            // The shared case and its document go through the service itself and use up the first
            // numbers, 19001 and 1. The rest of the program relies on this: readIds() looks for
            // 19001, Floor starts at 19002 and at document 2, and check() subtracts both rows.
            const IktSzamozas sz(db);
            const IktSzamozasEredmeny ugy = sz.insertCase(2026, kozos,
                                                          {{QStringLiteral("IFTargy"), QStringLiteral("Közös ügy")}});
            const IktSzamozasEredmeny irat = sz.insertDocument(
                ugy.id,
                {{QStringLiteral("IATargy"), QStringLiteral("Első irat")},
                 {QStringLiteral("IranyID"), scalar(db, QStringLiteral("SELECT MIN(ID) FROM IratIranya"))},
                 {QStringLiteral("IAElintIdo"), elintIdo}});
            // The document is attempted even if the case failed, so the case's message is
            // preferred when both went wrong: the second failure would only follow from the first.
            ok = ugy.ok() && irat.ok();
            if (!ok)
                *error = ugy.ok() ? irat.message : ugy.message;
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

// Whether the numbers of one sequence are distinct and run from low to low + count - 1.
bool gapFree(QSqlDatabase &db, const QString &sql, const QVariantList &binds, qint64 low, qint64 *count)
{
    // The query passed in must name its column n. Three conditions decide: as many distinct values
    // as rows, the lowest equal to low and the highest equal to low + count - 1. With low 1, the
    // numbers 1, 2, 4 fail because the highest should be 3, and 1, 2, 2 fail because only two are
    // distinct. A NULL fails as well, since COUNT(DISTINCT n) skips it. An empty sequence passes
    // with count 0; a failed query returns false and leaves count as it was.
    QSqlQuery q(db);
    QString error;
    if (!exec(q, QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT n), MIN(n), MAX(n) FROM (%1) t").arg(sql), binds,
              &error)
        || !q.next())
        return false;
    *count = q.value(0).toLongLong();
    return q.value(1).toLongLong() == *count
        && (*count == 0 || (q.value(2).toLongLong() == low && q.value(3).toLongLong() == low + *count - 1));
}

// The rows counted are those of the workers; the shared case and its document are left out. With
// 500 registrations per process and no failures the total is 4000.
struct Check {
    bool distinctGapFree = true;
    qint64 rows = 0;
};

// Reads the finished book back and tests four sequences: the cases of each band, the documents of
// the shared case and the collectives. bandsToo adds a comparison with the band's stored next
// number; the floor leaves it out because its inserts do not move SavKovetkezo.
Check check(const QString &connectionString, bool bandsToo)
{
    Check out;
    const QString name = QStringLiteral("iktszamozas_check");
    QString error;
    if (!ConnectionString::parse(connectionString).open(name, &error)) {
        out.distinctGapFree = false;
        return out;
    }
    {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        Ids ids;
        readIds(db, &ids);
        qint64 n = 0;
        const QString cases = QStringLiteral("SELECT IFFoszam AS n FROM IktFoszam WHERE IFSavID = ?");
        out.distinctGapFree = gapFree(db, cases, {ids.sav1}, Sav1Also, &n);
        out.rows += n;
        // gapFree() stands before the && here and below so that it runs even after an earlier
        // sequence failed. The other way round it would be skipped, and n would still hold the
        // previous count when it is added to the rows.
        out.distinctGapFree = gapFree(db, cases, {ids.sav2}, Sav2Also, &n) && out.distinctGapFree;
        out.rows += n - 1; // the shared case
        out.distinctGapFree = gapFree(db, QStringLiteral("SELECT IAAlszam AS n FROM IktAlszam WHERE IktFoszamID = ?"),
                                      {ids.ugy}, 1, &n)
            && out.distinctGapFree;
        // Document 1 came from prepare(), so it is not a worker's row.
        out.rows += n - 1;
        // Collectives start at 1 and nothing is subtracted, since prepare() makes none. The NULL
        // filter leaves out the ordinary cases of the book.
        out.distinctGapFree = gapFree(db,
                                      QStringLiteral("SELECT IFFoGyujto AS n FROM IktFoszam WHERE IFIktatoKonyvID = ? "
                                                     "AND IFFoGyujto IS NOT NULL"),
                                      {ids.konyv}, 1, &n)
            && out.distinctGapFree;
        out.rows += n;
        if (bandsToo) {
            // The next number must have moved by exactly one for each stored case. With 8
            // processes and 500 registrations band 1 receives 1000 cases, so SavKovetkezo has to
            // be 9001 + 1000 = 10001; a higher value would mean numbers drawn but not stored.
            out.distinctGapFree = out.distinctGapFree
                && scalar(db, QStringLiteral("SELECT SavKovetkezo FROM IktSavok WHERE SavID = ?"), {ids.sav1})
                        .toLongLong()
                    == Sav1Also
                        + scalar(db, QStringLiteral("SELECT COUNT(*) FROM IktFoszam WHERE IFSavID = ?"), {ids.sav1})
                              .toLongLong();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return out;
}

void run(benchmark::State &state, const char *engine, const QString &connectionString, bool floor)
{
    const int perProcess = registrationsPerProcess();
    for (auto _ : state) {
        state.PauseTiming();
        QString error;
        if (!prepare(connectionString, &error)) {
            // SkipWithError() does not leave the loop by itself, so the return is needed.
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
        state.ResumeTiming();
        // This call is the whole timed span, so starting the processes and opening their
        // connections are measured along with the registrations, in the floor as well.
        const int failures = runWorkerProcesses(
            Processes,
            [&](int i) {
                // These five arguments become argv[1] to argv[5] of the worker.
                // isIktSzamozasWorker() expects exactly this count, and worker() reads them by
                // position.
                return QStringList{QString::fromLatin1(WorkerFlag), connectionString, QString::number(perProcess),
                                   QString::number(i), floor ? QStringLiteral("floor") : QStringLiteral("numbered")};
            },
            perProcess);
        state.PauseTiming();
        const Check c = check(connectionString, !floor);
        std::printf("registry numbering %s%s: %d processes x %d registrations, failures %d, rows %lld, "
                    "distinct and gap-free %s\n",
                    engine, floor ? " (numbers worked out beforehand)" : "", Processes, perProcess, failures,
                    static_cast<long long>(c.rows), c.distinctGapFree ? "yes" : "NO");
        countProcessRun(state, failures, c.distinctGapFree);
        // The timer must be running again when the iteration ends, because the next PauseTiming()
        // and the library's own stop after the loop both expect that.
        state.ResumeTiming();
    }
}

// The floor's rows: the numbers a process would have received had the calls come in turn,
// inserted as the service inserts them (a statement prepared for the row, the case's key read
// back), each in a transaction of its own.
struct Floor {
    QSqlDatabase db;
    Ids ids;
    int process = 0;
    int perKind = 0;
    // How many rows of each kind this process has already tried; the counter moves on even when
    // the insert fails.
    qint64 seen[Kinds] = {};

    bool insert(int kind, QString *error)
    {
        // Each process owns a block of perKind numbers in each kind, so no two processes meet.
        // With 500 calls perKind is 125, and the third band 1 case of process 2 has n = 2 * 125 +
        // 2 = 252, which gives the number 9253.
        const qint64 n = process * perKind + seen[kind]++;
        const Dialect &d = Dialect::of(db);
        if (!d.beginTransaction(db, false))
            return false;
        bool ok;
        const QVariant now = d.dateTimeToSql(QDateTime::currentDateTime());
        QSqlQuery docInsert(db), caseInsert(db);
        if (kind == 2) {
            docInsert.prepare(QStringLiteral("INSERT INTO IktAlszam (IktAlszamID, IktFoszamID, IAAlszam, IATargy, "
                                             "IranyID, IAElintIdo, RogzitesDatuma) VALUES (?, ?, ?, ?, ?, ?, ?)"));
            // The key is computed as well, so no key has to be fetched for a document. The
            // document number starts at 2 because prepare() already made document 1.
            for (const QVariant &v :
                 QVariantList{1000000 + n, ids.ugy, 2 + n, QStringLiteral("Irat"), ids.irany, ids.elintIdo, now})
                docInsert.addBindValue(v);
            ok = docInsert.exec();
            if (!ok)
                *error = docInsert.lastError().text();
        } else {
            // Band 2 starts one later because 19001 belongs to the shared case. A collective has
            // neither a case number nor a band; its number goes into IFFoGyujto as 1 + n.
            const QVariant foszam = kind == 0 ? QVariant(Sav1Also + n)
                : kind == 1                   ? QVariant(Sav2Also + 1 + n)
                                              : QVariant();
            const QVariant sav = kind == 0 ? QVariant(ids.sav1) : kind == 1 ? QVariant(ids.sav2) : QVariant();
            bool rowid = false;
            caseInsert.prepare(d.identityInsert(db, QStringLiteral("IktFoszam"),
                                                {QStringLiteral("IFFoszam"), QStringLiteral("IFFoGyujto"),
                                                 QStringLiteral("IFEv"), QStringLiteral("IFIktatoKonyvID"),
                                                 QStringLiteral("IFSavID"), QStringLiteral("IFSzervEgysegID"),
                                                 QStringLiteral("IFTargy"), QStringLiteral("RogzitesDatuma")},
                                                QStringLiteral("IktFoszamID"), &rowid));
            for (const QVariant &v : QVariantList{foszam, kind == 3 ? QVariant(1 + n) : QVariant(), 2026, ids.konyv,
                                                  sav, ids.szerv, QStringLiteral("Ügy"), now})
                caseInsert.addBindValue(v);
            // identityInsert() sets rowid to tell how the new key is obtained: by asking for the
            // last inserted key, or by reading the row that the insert itself returns.
            ok = caseInsert.exec() && (rowid ? !d.lastInsertedKey(db).isNull() : caseInsert.next());
            if (!ok)
                *error = caseInsert.lastError().text();
        }
        // The comma expression rolls back and then yields false, so a failed insert leaves no open
        // transaction for the next call.
        return ok ? db.commit() : (db.rollback(), false);
    }
};

// One process: its registrations in turn of kind; prints the number of failed calls.
int worker(char **argv)
{
    // The routine registry belongs to one process, so what the parent registered in prepare() does
    // not reach the worker.
    registerRoutines();
    const QString connectionString = QString::fromLocal8Bit(argv[2]);
    const int calls = QByteArray(argv[3]).toInt();
    const int process = QByteArray(argv[4]).toInt();
    const bool floor = qstrcmp(argv[5], "floor") == 0;
    QString error;
    if (!ConnectionString::parse(connectionString).open(QStringLiteral("iktszamozas"), &error)) {
        std::fprintf(stderr, "registry numbering worker %d: %s\n", process, qPrintable(error));
        // Without a connection none of the calls can be made, so all are reported as failed.
        // Standard output carries just this count, while messages go to stderr.
        std::printf("%d\n", calls);
        return 1;
    }
    QSqlDatabase db = QSqlDatabase::database(QStringLiteral("iktszamozas"), false);
    Ids ids;
    readIds(db, &ids);
    Floor f;
    f.db = db;
    f.ids = ids;
    f.process = process;
    // Rounded up, so a process never has more rows of one kind than its block holds: 500 calls
    // give 125 and 10 calls give 3.
    f.perKind = (calls + Kinds - 1) / Kinds;
    const IktSzamozas sz(db);
    const QVariant now = Dialect::of(db).dateTimeToSql(QDateTime::currentDateTime());
    int failures = 0;
    for (int i = 0; i < calls; ++i) {
        // The process number shifts the cycle, so at any given step the eight processes are spread
        // over the four kinds, two on each, instead of all starting with the same one.
        const int kind = (i + process) % Kinds;
        bool ok;
        if (floor) {
            ok = f.insert(kind, &error);
        } else {
            IktSzamozasEredmeny e;
            if (kind == 0 || kind == 1)
                e = sz.insertCase(
                    2026, kind == 0 ? ids.sav1 : ids.sav2,
                    {{QStringLiteral("IFTargy"), QStringLiteral("Ügy")}, {QStringLiteral("RogzitesDatuma"), now}});
            else if (kind == 2)
                e = sz.insertDocument(ids.ugy,
                                      {{QStringLiteral("IATargy"), QStringLiteral("Irat")},
                                       {QStringLiteral("IranyID"), ids.irany},
                                       {QStringLiteral("IAElintIdo"), ids.elintIdo},
                                       {QStringLiteral("RogzitesDatuma"), now}});
            else
                e = sz.insertCollective(
                    2026, ids.konyv,
                    {{QStringLiteral("IFTargy"), QStringLiteral("Ügy")}, {QStringLiteral("RogzitesDatuma"), now}});
            ok = e.ok();
            error = e.message;
        }
        // Each failure is counted, but only the first three are printed.
        if (!ok && failures++ < 3)
            std::fprintf(stderr, "registry numbering worker %d: %s\n", process, qPrintable(error));
    }
    std::printf("%d\n", failures);
    return 0;
}

} // namespace iktszamozas_bench

// The argument count is tested first, so argv[1] is read only when it exists.
bool isIktSzamozasWorker(int argc, char **argv)
{
    return argc == 6 && qstrcmp(argv[1], iktszamozas_bench::WorkerFlag) == 0;
}

// Call this only after isIktSzamozasWorker() has returned true, since worker() reads argv[2] to
// argv[5] without checking the count.
int iktSzamozasWorker(char **argv)
{
    return iktszamozas_bench::worker(argv);
}

// The registration happens as a side effect of initialising this variable, before main() runs; its
// value is not read.
[[maybe_unused]] static const bool iktSzamozasRegistered = registerProcessBenchmarks(
    "IktSzamozas8Processes", "kalvora_bench_iktszamozas.db", iktszamozas_bench::run);
