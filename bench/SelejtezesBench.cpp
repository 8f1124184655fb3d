// Disposal of a year: a book filled with KALVORA_BENCH_SELEJTEZES_CASES due cases (20,000 by
// default) and KALVORA_BENCH_SELEJTEZES_MARKED of its items (15,000) carried out, as the disposal
// window does it ("Új" and "Selejtezés" through iktselejtezendo, the routine called by name),
// against the same INSERT ... SELECT and UPDATE statements run by hand in one transaction. The
// items left unmarked are chosen outside the measured time. On SQLite (a file in /tmp) and, when
// KALVORA_TEST_PG holds a connection string, on PostgreSQL.

#include "bench/BenchTable.h"
#include "database/Schema.h"
#include "registry/model/numbering/IktatoLogRoutines.h"
#include "platform/data/SqlRun.h"
#include "registry/model/archive/SelejtezesService.h"

#include <benchmark/benchmark.h>

namespace selejtezesbench {

// The hand-written side picks its cases by this year, and the book is created for it. The due date
// in prepare() is written out separately as 2026-06-30, so the two have to be changed together.
constexpr int Ev = 2026;

int caseCount()
{
    return benchEnvCount("KALVORA_BENCH_SELEJTEZES_CASES", 20000);
}

// Capped by the number of cases: with 10,000 cases and the default of 15,000 marked it gives
// 10,000. Without the cap checked() would wait for more cases than there are.
int markedCount()
{
    return std::min(caseCount(), benchEnvCount("KALVORA_BENCH_SELEJTEZES_MARKED", 15000));
}

// The schema, a unit, a register book with its band, a checker, the disposal state 1, the due
// cases and one disposal book of the year.
bool prepare(QSqlDatabase &db, QString *error)
{
    // Nothing is kept from an earlier run: each call deletes and writes the cases and the book
    // again, so both sides start from the same state.
    if (!Schema::update(db, error))
        return false;
    registerIktatoLogRoutines();
    const Dialect &d = Dialect::of(db);
    // Off only while the rows are written, so the fill leaves no log of its own. It is turned on
    // again below even when a step failed.
    d.setChangeLogging(db, false);
    // Items are deleted before the book and the cases they point to. The unit, the register book,
    // its band and the state are inserted only where they do not exist yet, so repeated runs do
    // not pile them up. The recursive s counts from 1 to caseCount() and is joined to the bands of
    // the register book, so it gives one case per number only while that book has a single band.
    const bool ok = runBenchSteps(
        db,
        {QStringLiteral("DELETE FROM IktSelejttetelek"), QStringLiteral("DELETE FROM IktSelejttagok"),
         QStringLiteral("DELETE FROM IktSelejtkonyv"), QStringLiteral("DELETE FROM Iktkapjak"),
         QStringLiteral("DELETE FROM IktAlszam"), QStringLiteral("DELETE FROM IktFoszam"),
         QStringLiteral("INSERT INTO IktSzervEgyseg (SzervNev) SELECT 'Selejtezés mérés' WHERE NOT EXISTS "
                        "(SELECT 1 FROM IktSzervEgyseg WHERE SzervNev = 'Selejtezés mérés')"),
         QStringLiteral(
             "INSERT INTO IktIktatoKonyv (IKKod, IKNev, IKEv, SzervID) SELECT 'S', 'Selejtezés mérés', 2016, "
             "(SELECT MAX(SzervID) FROM IktSzervEgyseg) WHERE NOT EXISTS (SELECT 1 FROM IktIktatoKonyv "
             "WHERE IKNev = 'Selejtezés mérés')"),
         QStringLiteral(
             "INSERT INTO IktSavok (SavMegnev, SavIktatoKonyv, SavAlsohatar, SzervEgysegID) SELECT 'Sáv', "
             "K.IktatoKonyvID, 1, K.SzervID FROM IktIktatoKonyv K WHERE K.IKNev = 'Selejtezés mérés' AND NOT "
             "EXISTS (SELECT 1 FROM IktSavok S WHERE S.SavIktatoKonyv = K.IktatoKonyvID)"),
         benchOfficerRow(),
         QStringLiteral("INSERT INTO IktSelejtezesallapot (IktselejtezesallapotID, Megnevezes, CanModify, CanInsert, "
                        "CanInsertDetail, CanModifyDetail) SELECT 1, 'Nyitott', 1, 1, 1, 1 WHERE NOT EXISTS "
                        "(SELECT 1 FROM IktSelejtezesallapot WHERE IktselejtezesallapotID = 1)"),
         QStringLiteral("INSERT INTO IktFoszam (IFFoszam, IFEv, IFIktatoKonyvID, IFSavID, IFSzervEgysegID, IFTargy, "
                        "IFSelejtezesdatuma, IktAllapotID) WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 "
                        "FROM s WHERE n < %1) SELECT n, 2016, B.SavIktatoKonyv, B.SavID, B.SzervEgysegID, 'Ügy', "
                        "%2, 1 FROM s, IktSavok B JOIN IktIktatoKonyv K ON K.IktatoKonyvID = B.SavIktatoKonyv "
                        "WHERE K.IKNev = 'Selejtezés mérés'")
             .arg(caseCount())
             .arg(QStringLiteral("'2026-06-30'")),
         QStringLiteral("INSERT INTO IktSelejtkonyv (IKtSelejtezeseve, Iktmunkakezdet, IktSelejtEllenorzoID, "
                        "engiktatoszam, IFSzervEgysegID, IktselejtezesallapotID) SELECT %1, %2, (SELECT MAX(DolgozoID) "
                        "FROM Dolgozo), '1/2026.', (SELECT MAX(SzervID) FROM IktSzervEgyseg), 1")
             .arg(Ev)
             .arg(d.now())},
        {QStringLiteral("IktFoszam")}, error);
    // The measured statements run with logging on, so its cost is part of both sides.
    d.setChangeLogging(db, true);
    return ok;
}

// The highest id is the right one because prepare() empties the table and inserts a single book.
// reset() leaves the book alone, so the callers read the id once, before their loop.
int book(const QSqlDatabase &db)
{
    return runScalar(db, QStringLiteral("SELECT MAX(IktselejtID) FROM IktSelejtkonyv")).toInt();
}

// The book empty and its cases live again, outside the measured time.
void reset(const QSqlDatabase &db)
{
    // The items have to go, since the hand-written fill passes over any case that already has one;
    // a second iteration would otherwise insert nothing.
    runStatement(db, QStringLiteral("DELETE FROM IktSelejttetelek"));
    // Only the carried out cases are touched: state 8 goes back to 1 and the logging mark is
    // cleared. In the first iteration there are none and the statement changes nothing.
    runStatement(db, QStringLiteral("UPDATE IktFoszam SET IktAllapotID = 1, IFLogolas = 0 WHERE IktAllapotID = 8"));
    // Emptied last, so that whatever the update above adds to it goes too and no iteration starts
    // with a longer log than another.
    runStatement(db, QStringLiteral("DELETE FROM IktFoszamNaplo"));
}

// The items the committee leaves: all but the first markedCount() cases.
void unmark(const QSqlDatabase &db, int konyv)
{
    // The limit is counted from the smallest id, as the ids need not start at 1 after a refill.
    // With ids 1 to 20000 and 15,000 marked it is 1 + 14999 = 15000, so the items from 15001 on
    // lose their mark. This relies on ids without gaps; a gap would leave fewer items marked, and
    // checked() would report it.
    runStatement(db,
                 QStringLiteral("UPDATE IktSelejttetelek SET Kijelol = 0 WHERE IktselejtID = ? AND IktFoszamID > "
                                "(SELECT MIN(IktFoszamID) FROM IktFoszam) + ?"),
                 {konyv, markedCount() - 1});
}

// Sees the result of the last iteration alone, because reset() takes the earlier ones back. It has
// to be called after the loop and before anything resets the cases.
bool checked(benchmark::State &state, const QSqlDatabase &db)
{
    if (runScalar(db, QStringLiteral("SELECT COUNT(*) FROM IktFoszam WHERE IktAllapotID = 8")).toInt()
        != markedCount()) {
        state.SkipWithError("the marked cases were not carried out");
        return false;
    }
    return true;
}

void window(benchmark::State &state, const BenchEngine &engine)
{
    QSqlDatabase db;
    if (!openBenchOrSkip(state, engine, prepare, db))
        return;
    const int konyv = book(db);
    for (auto _ : state) {
        state.PauseTiming();
        reset(db);
        state.ResumeTiming();
        // Zero is taken as success here. Any other value ends the benchmark at once, since
        // carrying out a book that was not filled would give a meaningless time.
        if (SelejtezesService::Selejtezendo(db, konyv, Ev, SelejtezesService::Kitolt) != 0) {
            state.SkipWithError("the book was not filled");
            return;
        }
        state.PauseTiming();
        // Has to stand between the two calls: before the first there are no items, and the second
        // works on those still marked. The clock is stopped, as this is the committee's work and
        // not the routine's.
        unmark(db, konyv);
        state.ResumeTiming();
        if (SelejtezesService::Selejtezendo(db, konyv, Ev, SelejtezesService::Vegrehajt) != 0) {
            state.SkipWithError("the disposal was not carried out");
            return;
        }
    }
    if (!checked(state, db))
        return;
    state.counters["cases"] = caseCount();
    state.counters["marked"] = markedCount();
}

void byHand(benchmark::State &state, const BenchEngine &engine)
{
    QSqlDatabase db;
    if (!openBenchOrSkip(state, engine, prepare, db))
        return;
    const int konyv = book(db);
    // Holds one question mark for the book and is put into the IN of the case update below, which
    // therefore binds the book's id once.
    const QString marked = QStringLiteral("SELECT IktFoszamID FROM IktSelejttetelek WHERE IktselejtID = ? AND "
                                          "Kijelol = 1 AND COALESCE(Selejtezve, 0) = 0");
    for (auto _ : state) {
        state.PauseTiming();
        reset(db);
        state.ResumeTiming();
        // The fill and the disposal each get a transaction of their own, because unmark() has to
        // change the items between them with the clock stopped.
        runInTransaction(db, [&] {
            // NOT EXISTS does not look at the book, so a case that lies in any disposal book is
            // left out. New items start as marked and not yet carried out, the state which the
            // later updates look for.
            runStatement(
                db,
                QStringLiteral("INSERT INTO IktSelejttetelek (IktselejtID, IktFoszamID, IktIktatoszam, IFTargy, "
                               "IFIktatoKonyvID, IFIrattariJel, IFEloiratID, IFUtoiratID, Kijelol, Selejtezve) "
                               "SELECT ?, V.IktFoszamID, V.ugyiratszam, V.IFTargy, V.IFIktatoKonyvID, "
                               "V.IFIrattariJel, V.IFEloiratID, V.IFUtoiratID, 1, 0 FROM IktFoszamselejtview V "
                               "WHERE V.selejtev = ? AND NOT EXISTS (SELECT 1 FROM IktSelejttetelek T WHERE "
                               "T.IktFoszamID = V.IktFoszamID) ORDER BY V.IktFoszamID"),
                {konyv, Ev});
        });
        state.PauseTiming();
        unmark(db, konyv);
        state.ResumeTiming();
        runInTransaction(db, [&] {
            // The cases have to be updated before the items. The subselect finds them through
            // items with Selejtezve = 0; with the order turned round it would find none, and no
            // case would get state 8.
            runStatement(
                db,
                QStringLiteral("UPDATE IktFoszam SET IktAllapotID = 8, IFLogolas = 1 WHERE IktFoszamID IN (%1)")
                    .arg(marked),
                {konyv});
            // The same condition as in the subselect above, so the items closed are the ones whose
            // cases were just changed.
            runStatement(
                db,
                QStringLiteral("UPDATE IktSelejttetelek SET Selejtezve = 1 WHERE IktselejtID = ? AND Kijelol = 1 "
                               "AND COALESCE(Selejtezve, 0) = 0"),
                {konyv});
        });
    }
    if (!checked(state, db))
        return;
    state.counters["cases"] = caseCount();
    state.counters["marked"] = markedCount();
}

// Both sides are handed over together and each opens the database through prepare(), so neither
// depends on which of them ran first.
const bool registered = registerOnBenchEngines(
    QStringLiteral("bench_selejtezes"), QStringLiteral("kalvora_bench_selejtezes.db"), "Selejtezes_FillAndCarryOut",
    benchmark::kMillisecond, 3, window, byHand);

} // namespace selejtezesbench
