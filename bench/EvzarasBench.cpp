// Year closing and a year's deletion on a year of KALVORA_BENCH_EVZARAS_CASES cases (50,000 by
// default) with three documents each and one recipient per case:
//   - closing 2025 with its KALVORA_BENCH_EVZARAS_BOOKS register books (5 by default) as the
//     window does it (IktatoEvzarasService: the year's row and its audit line in one transaction
//     that takes the write lock first, the books and theirs in another), against the same rows
//     written bare: the same four statements, prepared once, in the same two transactions;
//   - Delete_Iktato of 2025 through the routine registry, against its UPDATE and DELETE
//     statements run bare in one transaction with change logging off, as the routine runs them.
// The year is filled again before every deletion, outside the measured time. On SQLite (a file
// in /tmp) and, when KALVORA_TEST_PG holds a connection string, on PostgreSQL.

#include "bench/BenchTable.h"
#include "common/model/base/ProgramIdentity.h"
#include "database/Routines.h"
#include "database/Schema.h"
#include "registry/model/numbering/IktatoLogRoutines.h"
#include "platform/data/SqlRun.h"
#include "registry/model/registers/IktatoEvzarasService.h"

#include <QDateTime>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

namespace evzarasbench {

// The one year that ties the benchmarks together: prepare() gives it to the books, fill() to the
// cases, and the closings and deletions select by it.
constexpr int Ev = 2025;

// Sizes the number sequence in fill() and is reported as the counter "cases". The default of
// 50,000 cases means 150,000 documents and 50,000 recipients.
int caseCount()
{
    return benchEnvCount("KALVORA_BENCH_EVZARAS_CASES", 50000);
}

// The books of the year beside the one that holds the cases: an office with a book per unit.
int bookCount()
{
    // The count includes the book that holds the cases, because prepare() numbers the others from
    // 2: with 5 it adds 'Évzárás mérés 2' to 'Évzárás mérés 5'. closing() compares the service's
    // result with this count, so the two must agree. The recursion emits its starting row 2
    // unconditionally, which makes 2 the smallest count that matches.
    return benchEnvCount("KALVORA_BENCH_EVZARAS_BOOKS", 5);
}

// The user who closes the year.
const QString Felhasznalo = QStringLiteral("evzaras");

// The schema, a unit, the books of the year (the first with a band), the closing user and the
// reference rows.
bool prepare(QSqlDatabase &db, QString *error)
{
    // The schema comes first, since the steps below delete from and insert into its tables.
    if (!Schema::update(db, error))
        return false;
    // deletion() calls its routine by name through RoutineRegistry, so the routines are registered
    // here, outside any measured time.
    registerIktatoLogRoutines();
    const Dialect &d = Dialect::of(db);
    // Recipients go before documents and documents before cases, so no row is left pointing at a
    // deleted one. The reference rows, books, user and band are inserted only where they do not
    // exist yet, so the steps can be run again on the same database. The band starts at 10, just
    // above the first book's IKGyujtoFelsoHatar of 9, and fill() numbers its cases from there.
    return runBenchSteps(
        db,
        {QStringLiteral("DELETE FROM Iktkapjak"), QStringLiteral("DELETE FROM IktAlszam"),
         QStringLiteral("DELETE FROM IktFoszam"), QStringLiteral("DELETE FROM IktEvzaras"),
         QStringLiteral("INSERT INTO IktSzervEgyseg (SzervNev) SELECT 'Mérés' WHERE NOT EXISTS "
                        "(SELECT 1 FROM IktSzervEgyseg WHERE SzervNev = 'Mérés')"),
         QStringLiteral("INSERT INTO IratIranya (Megnevezes) SELECT 'Bejövő' WHERE NOT EXISTS "
                        "(SELECT 1 FROM IratIranya)"),
         QStringLiteral("INSERT INTO IktElintezesiIdo (Megnevezes, NapokSzama, Munkanapokszama, Egyedi, "
                        "Alapertelmezett) SELECT '30 nap', 30, 0, 0, 0 WHERE NOT EXISTS "
                        "(SELECT 1 FROM IktElintezesiIdo)"),
         QStringLiteral("INSERT INTO IktIktatoKonyv (IKKod, IKNev, IKEv, SzervID, IKGyujtoFelsoHatar) "
                        "SELECT 'Z', 'Évzárás mérés', %1, (SELECT MAX(SzervID) FROM IktSzervEgyseg), 9 WHERE NOT "
                        "EXISTS (SELECT 1 FROM IktIktatoKonyv WHERE IKNev = 'Évzárás mérés')")
             .arg(Ev),
         QStringLiteral("INSERT INTO IktIktatoKonyv (IKKod, IKNev, IKEv, SzervID) WITH RECURSIVE s(n) AS "
                        "(SELECT 2 UNION ALL SELECT n + 1 FROM s WHERE n < %1) SELECT 'Z' || n, 'Évzárás mérés ' || n, "
                        "%2, (SELECT MAX(SzervID) FROM IktSzervEgyseg) FROM s WHERE NOT EXISTS (SELECT 1 FROM "
                        "IktIktatoKonyv K WHERE K.IKNev = 'Évzárás mérés ' || n)")
             .arg(bookCount())
             .arg(Ev),
         QStringLiteral("INSERT INTO AdmUser (FelhNev, Jelszo, TeljesNev, CsoportID, Ervenyesseg) SELECT '%1', '-', "
                        "'Évzárás mérés', 1, %2 WHERE NOT EXISTS (SELECT 1 FROM AdmUser WHERE FelhNev = '%1')")
             .arg(Felhasznalo, d.now()),
         QStringLiteral("INSERT INTO IktSavok (SavMegnev, SavIktatoKonyv, SavAlsohatar, SavKovetkezo, SzervEgysegID) "
                        "SELECT 'Sáv', K.IktatoKonyvID, 10, 10, K.SzervID FROM IktIktatoKonyv K WHERE K.IKNev = "
                        "'Évzárás mérés' AND NOT EXISTS (SELECT 1 FROM IktSavok S WHERE S.SavIktatoKonyv = "
                        "K.IktatoKonyvID)")},
        {}, error);
}

// The year's cases, documents and recipients, written without change-log rows.
bool fill(QSqlDatabase &db, QString *error)
{
    const int n = caseCount();
    const Dialect &d = Dialect::of(db);
    // Logging is switched off on the connection for the whole fill, so the result is kept in ok
    // and not returned at once: the switch back on has to run after a failure too.
    d.setChangeLogging(db, false);
    // Case numbers start at the band's lower limit of 10, so the sequence ends at n + 9: 50,000
    // cases get 10 to 50009, and the band's next number becomes 10 + 50000 = 50010. A document's
    // id is its case's id times 3 plus 1, 2 or 3, so case 7 owns 22 to 24 and case 8 starts at 25.
    // The recipient row finds the first document by the same formula. Nothing here empties the
    // year first; that is left to prepare() and to the measured deletions.
    const bool ok = runBenchSteps(
        db,
        {QStringLiteral("INSERT INTO IktFoszam (IFFoszam, IFEv, IFIktatoKonyvID, IFSavID, IFSzervEgysegID, IFTargy, "
                        "IktAllapotID) WITH RECURSIVE s(n) AS (SELECT 10 UNION ALL SELECT n + 1 FROM s WHERE n < %1) "
                        "SELECT n, %2, B.SavIktatoKonyv, B.SavID, B.SzervEgysegID, 'Ügy', 1 FROM s, IktSavok B JOIN "
                        "IktIktatoKonyv K ON K.IktatoKonyvID = B.SavIktatoKonyv WHERE K.IKNev = 'Évzárás mérés'")
             .arg(n + 9)
             .arg(Ev),
         QStringLiteral("INSERT INTO IktAlszam (IktAlszamID, IktFoszamID, IAAlszam, IATargy, IranyID, IAElintIdo) "
                        "WITH RECURSIVE a(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM a WHERE k < 3) "
                        "SELECT F.IktFoszamID * 3 + a.k, F.IktFoszamID, a.k, 'Irat', (SELECT MIN(ID) FROM IratIranya), "
                        "(SELECT MIN(ID) FROM IktElintezesiIdo) FROM IktFoszam F, a WHERE F.IFEv = %1")
             .arg(Ev),
         QStringLiteral("INSERT INTO Iktkapjak (IktAlszamID, IKPSorszam, IKPSzervezetiID) "
                        "SELECT F.IktFoszamID * 3 + 1, 1, F.IFSzervEgysegID FROM IktFoszam F WHERE F.IFEv = %1")
             .arg(Ev),
         QStringLiteral("UPDATE IktSavok SET SavKovetkezo = SavAlsohatar + %1").arg(n)},
        {QStringLiteral("IktFoszam"), QStringLiteral("IktAlszam"), QStringLiteral("Iktkapjak")}, error);
    d.setChangeLogging(db, true);
    return ok;
}

// The user is inserted without an id, so the id is looked up by name. Without such a row toInt()
// gives 0.
int closingUser(QSqlDatabase &db)
{
    return runScalar(db, QStringLiteral("SELECT UserID FROM AdmUser WHERE FelhNev = ?"), {Felhasznalo}).toInt();
}

// The closed year's row and the books opened again.
void reopen(QSqlDatabase &db)
{
    // Neither statement filters by year: every closing row goes and every book is opened, so each
    // iteration starts from the same state.
    runStatement(db, QStringLiteral("DELETE FROM IktEvzaras"));
    runStatement(db, QStringLiteral("UPDATE IktIktatoKonyv SET Lezart = 0"));
}

// Measures the service's two calls. Only they are timed: the user lookup and the service's
// construction come before the loop, and the reopening runs with the timer paused.
void closing(benchmark::State &state, const BenchEngine &engine)
{
    QSqlDatabase db;
    if (!openBenchOrSkip(state, engine, prepare, db))
        return;
    const int user = closingUser(db);
    const IktatoEvzarasService service(db, programIdentity().ProgramType);
    for (auto _ : state) {
        state.PauseTiming();
        reopen(db);
        state.ResumeTiming();
        // The books are closed only if the year was closed first. Comparing the number of closed
        // books with bookCount() keeps a closing that missed some books from being reported as a
        // fast one.
        if (!service.EvLezarasa(Ev, user, QDate(2026, 3, 12), QStringLiteral("Évzárás"))
            || service.KonyvekLezarasa(Ev, user, QStringLiteral("Évzárás")) != bookCount()) {
            // SkipWithError does not leave the loop by itself, so the return is needed; it also
            // keeps the counter off a failed run.
            state.SkipWithError("the year or its books were not closed");
            return;
        }
    }
    state.counters["books"] = bookCount();
}

// The bare counterpart of closing(): the same rows are written through three statements prepared
// before the loop, with the audit insert run twice, so preparing them is not part of the measured
// time.
void closingBare(benchmark::State &state, const BenchEngine &engine)
{
    QSqlDatabase db;
    if (!openBenchOrSkip(state, engine, prepare, db))
        return;
    const Dialect &d = Dialect::of(db);
    const int user = closingUser(db);
    const int modul = programIdentity().ProgramType;
    // The same day as in closing(), at midnight, converted once to the form the dialect binds.
    const QVariant datum = d.dateTimeToSql(QDateTime(QDate(2026, 3, 12), QTime(0, 0)));
    // The audit texts come from the service's own functions, so both variants write the same
    // strings, and they are built before the timer matters.
    const QString evSzoveg = IktatoEvzarasService::EvLezarvaSzoveg(QStringLiteral("Évzárás"), Ev);
    const QString konyvSzoveg = IktatoEvzarasService::KonyvekLezarvaSzoveg(QStringLiteral("Évzárás"), Ev);
    // The prepared queries live inside this block, so they are destroyed before the handler below
    // rolls back.
    try {
        QSqlQuery ev = benchPrepared(
            db, QStringLiteral("INSERT INTO IktEvzaras (IktLezartEv, RogzitoID, RogzitesDatuma) VALUES (?, ?, ?)"));
        QSqlQuery naplo = benchPrepared(
            db, QStringLiteral("INSERT INTO AdmLog (UserID, EventTypeID, EventStr, ModulID) VALUES (?, ?, ?, ?)"));
        QSqlQuery konyvek = benchPrepared(db, QStringLiteral("UPDATE IktIktatoKonyv SET Lezart = ? WHERE IKEv = ?"));
        for (auto _ : state) {
            state.PauseTiming();
            reopen(db);
            state.ResumeTiming();
            // The first transaction asks for the write lock at once, the second, for the books,
            // does not; the flag is the only difference between the two calls.
            if (!d.beginTransaction(db, true))
                throw DatasetError(db.lastError().text());
            benchRun(ev, {Ev, user, datum});
            benchRun(naplo, {user, IktatoEvzarasService::EsemenyTipus, evSzoveg, modul});
            // The year has to be committed before the books' transaction can begin on the same
            // connection. If the commit fails, the second begin is not tried.
            if (!db.commit() || !d.beginTransaction(db, false))
                throw DatasetError(db.lastError().text());
            // One UPDATE closes all books of the year, and a single audit line covers them
            // together, whatever their number.
            benchRun(konyvek, {1, Ev});
            benchRun(naplo, {user, IktatoEvzarasService::EsemenyTipus, konyvSzoveg, modul});
            if (!db.commit())
                throw DatasetError(db.lastError().text());
        }
    } catch (const DatasetError &e) {
        // Undoes only the transaction that was open when the error came. If that was the books'
        // one, the year's row stays committed, and no further iteration follows to reopen it.
        db.rollback();
        state.SkipWithError(e.message().toStdString().c_str());
        return;
    }
    state.counters["books"] = bookCount();
}

void deletion(benchmark::State &state, const BenchEngine &engine)
{
    QSqlDatabase db;
    if (!openBenchOrSkip(state, engine, prepare, db))
        return;
    QString error;
    for (auto _ : state) {
        state.PauseTiming();
        // Every measured call empties the year, so each iteration needs its own fill; the timer is
        // stopped while it runs.
        if (!fill(db, &error)) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
        state.ResumeTiming();
        const RoutineResult r = RoutineRegistry::instance().call(db, QStringLiteral("Delete_Iktato"),
                                                                 {{QStringLiteral("Ev"), Ev}});
        // A routine's failure arrives in the result, not as a false return, so it is checked
        // before the next fill adds rows to a year that was not emptied.
        if (!r.ok()) {
            state.SkipWithError(r.message.toStdString().c_str());
            return;
        }
    }
    state.counters["cases"] = caseCount();
}

void deletionBare(benchmark::State &state, const BenchEngine &engine)
{
    QSqlDatabase db;
    if (!openBenchOrSkip(state, engine, prepare, db))
        return;
    const Dialect &d = Dialect::of(db);
    // This text is nested in documents, and documents in the first DELETE. However deep the
    // nesting, one placeholder remains, so each statement binds the year once.
    const QString cases = QStringLiteral("SELECT IktFoszamID FROM IktFoszam WHERE IFEv = ?");
    const QString documents = QStringLiteral("SELECT IktAlszamID FROM IktAlszam WHERE IktFoszamID IN (%1)").arg(cases);
    QString error;
    for (auto _ : state) {
        state.PauseTiming();
        if (!fill(db, &error)) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
        state.ResumeTiming();
        // fill() leaves logging switched on when it ends, so it has to be switched off again here.
        // Both switches around the transaction fall inside the measured time.
        d.setChangeLogging(db, false);
        // The order matters: the recipients are found through documents and cases, and the
        // documents through cases. Deleting the cases first would empty those subqueries and leave
        // the other rows behind. The last two statements set the numbering back, the band from
        // 50010 to 10 with the default count.
        runInTransaction(db, [&] {
            runStatement(db, QStringLiteral("DELETE FROM Iktkapjak WHERE IktAlszamID IN (%1)").arg(documents), {Ev});
            runStatement(db, QStringLiteral("DELETE FROM IktAlszam WHERE IktFoszamID IN (%1)").arg(cases), {Ev});
            runStatement(db, QStringLiteral("DELETE FROM IktFoszam WHERE IFEv = ?"), {Ev});
            runStatement(db,
                         QStringLiteral("UPDATE IktSavok SET SavKovetkezo = SavAlsohatar WHERE SavIktatoKonyv IN "
                                        "(SELECT IktatoKonyvID FROM IktIktatoKonyv WHERE IKEv = ?)"),
                         {Ev});
            runStatement(db, QStringLiteral("UPDATE IktIktatoKonyv SET IKGyujtoKovetkezo = 1 WHERE IKEv = ?"), {Ev});
        });
        d.setChangeLogging(db, true);
    }
    state.counters["cases"] = caseCount();
}

// The initializer runs while the program's static objects are set up, which registers the
// benchmarks before main() starts them.
const bool registered = [] {
    // Static, so the engines outlive this lambda: the benchmarks run long after it has returned.
    static const std::vector<BenchEngine> engines = benchEngines(QStringLiteral("bench_evzaras"),
                                                                 QStringLiteral("kalvora_bench_evzaras.db"));
    for (const BenchEngine &e : engines) {
        const std::string closeName = std::string("Evzaras_YearAndBooks/") + e.name;
        // The measured function comes first and its bare counterpart second; the engine's name
        // ends the benchmark's name, which keeps the results of the engines apart.
        registerWithFloor(closeName, benchmark::kMillisecond, 50, closing, closingBare, e);
        const std::string deleteName = std::string("Evzaras_DeleteIktato/") + e.name;
        registerWithFloor(deleteName, benchmark::kMillisecond, 3, deletion, deletionBare, e);
    }
    return true;
}();

} // namespace evzarasbench
