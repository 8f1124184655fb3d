// The local filing plan of a year from KALVORA_BENCH_TERV_ITEMS chosen central items (1,500 by
// default) under 60 central branches of 6 groups:
//   - IktIratarijelgeneral through the routine registry, against the same three INSERT ... SELECT
//     statements (groups, branches, items) written by hand in one transaction;
//   - IktIrattariTervTorles keeping the items cases use, with KALVORA_BENCH_TERV_CASES cases
//     (60,000 by default) on two thirds of the items, against its UPDATE and DELETE statements
//     written by hand in one transaction.
// The year is emptied (and for the deletion made and filled) before every run, outside the
// measured time. On SQLite (a file in /tmp) and, when KALVORA_TEST_PG holds a connection
// string, on a database of its own on that PostgreSQL server.

#include "bench/BenchTable.h"
#include "database/Routines.h"
#include "registry/model/numbering/IktRutinok.h"
#include "platform/data/SqlRun.h"

#include <QDateTime>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

namespace irattaritervbench {

// Two pairs of benchmarks work on the rows of this one year. prepare builds the central plan once,
// and empty removes the local plan and its cases before each run. generation calls the registered
// routine where generationBare calls generateBare; deletion and deletionBare both start from
// planWithCases, which makes the plan by hand and adds cases, so they delete from the same state.
// Database errors arrive as DatasetError or as a failed RoutineResult, and either one ends the
// benchmark with a skip.
constexpr int Ev = 2040;
// At most 10, because each group takes its letter by position from 'ABCDEFGHIJ'.
constexpr int Csoportok = 6;
// A multiple of Csoportok: each group receives 60 / 6 = 10 branches by integer division, and a
// remainder would be dropped.
constexpr int Agazatok = 60;

// Meant to be a multiple of Agazatok, since each branch gets the same number of items: 1,500 gives
// 25 in each of the 60. The count is compared for equality in prepare and in generation.
int itemCount()
{
    return benchEnvCount("KALVORA_BENCH_TERV_ITEMS", 1500);
}

// With the defaults the 60,000 cases fall on 1,000 items, 60 on each.
int caseCount()
{
    return benchEnvCount("KALVORA_BENCH_TERV_CASES", 60000);
}

// The schema, the codes, a unit with a book and a band, and the central plan of the year with
// every item chosen and its code made.
bool prepare(QSqlDatabase &db, QString *error)
{
    if (!Schema::update(db, error))
        return false;
    // The routines have to be in the registry before the call at the end of this function and
    // before the measured ones.
    registerIktRutinok();
    const int n = itemCount();
    // True when exactly the wanted number of chosen items exists for the year; the central plan is
    // then kept and its rebuilding skipped.
    const bool plan = runScalar(db,
                                QStringLiteral("SELECT COUNT(*) FROM IktIrattariJelkozos WHERE Ev = ? "
                                               "AND Kijelol = 1"),
                                {Ev})
                          .toInt()
        == n;
    // These steps run on every start, and each has a NOT EXISTS test, so a repeated run adds no
    // second copy. The unit precedes the book and the book the band, as each is looked up by the
    // one after it.
    QStringList steps{
        QStringLiteral("INSERT INTO IKTkselejtido (kod, Megnevezes, ev, honap, nap) SELECT 'T1', 'Tíz év', 10, 0, 0 "
                       "WHERE NOT EXISTS (SELECT 1 FROM IKTkselejtido WHERE kod = 'T1')"),
        QStringLiteral("INSERT INTO IKTkLevido (kod, ev, honap, nap, Megnevezes) SELECT 'T', 15, 0, 0, '15 év' "
                       "WHERE NOT EXISTS (SELECT 1 FROM IKTkLevido WHERE kod = 'T')"),
        QStringLiteral("INSERT INTO IktSzervEgyseg (SzervNev) SELECT 'Terv mérés' WHERE NOT EXISTS "
                       "(SELECT 1 FROM IktSzervEgyseg WHERE SzervNev = 'Terv mérés')"),
        QStringLiteral("INSERT INTO IktIktatoKonyv (IKKod, IKNev, IKEv, SzervID) SELECT 'T', 'Terv mérés', %1, "
                       "(SELECT MAX(SzervID) FROM IktSzervEgyseg WHERE SzervNev = 'Terv mérés') WHERE NOT EXISTS "
                       "(SELECT 1 FROM IktIktatoKonyv WHERE IKNev = 'Terv mérés')")
            .arg(Ev),
        QStringLiteral("INSERT INTO IktSavok (SavMegnev, SavIktatoKonyv, SavAlsohatar, SavKovetkezo, SzervEgysegID) "
                       "SELECT 'Sáv', K.IktatoKonyvID, 1, 1, K.SzervID FROM IktIktatoKonyv K WHERE K.IKNev = "
                       "'Terv mérés' AND NOT EXISTS (SELECT 1 FROM IktSavok S WHERE S.SavIktatoKonyv = "
                       "K.IktatoKonyvID)"),
    };
    // Rows that refer to others are deleted first, and the central branches while their groups
    // still exist, since the subselect finds them through the groups. The inserts go the other
    // way. Group 1 gets the letter A and its ten branches the codes A0 to A9, the number being n -
    // 1. The items per branch are rounded up, (1500 + 59) / 60 = 25, and their numbers padded to
    // three digits, so 7 becomes 007.
    if (!plan)
        steps << QStringLiteral("DELETE FROM IktFoszam WHERE IFEv = %1").arg(Ev)
              << QStringLiteral("DELETE FROM IktIrattariJel WHERE ev = %1").arg(Ev)
              << QStringLiteral("DELETE FROM IktAgazatok WHERE ev = %1").arg(Ev)
              << QStringLiteral("DELETE FROM IktAgazatCsoport WHERE Ev = %1").arg(Ev)
              << QStringLiteral("DELETE FROM IktIrattariJelkozos WHERE Ev = %1").arg(Ev)
              << QStringLiteral("DELETE FROM IKTKozpontiAgazatok WHERE AgazatCsoportID IN (SELECT AgazatCsoportID "
                                "FROM IKTKozpontiAgazatCsoport WHERE Ev = %1)")
                     .arg(Ev)
              << QStringLiteral("DELETE FROM IKTKozpontiAgazatCsoport WHERE Ev = %1").arg(Ev)
              << QStringLiteral("INSERT INTO IKTKozpontiAgazatCsoport (AcBetu, ACNev, Ev, Aktiv) WITH RECURSIVE "
                                "s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < %1) SELECT "
                                "substr('ABCDEFGHIJ', n, 1), 'Csoport ' || n, %2, 1 FROM s")
                     .arg(Csoportok)
                     .arg(Ev)
              << QStringLiteral("INSERT INTO IKTKozpontiAgazatok (AgazatCsoportID, AgBetu, AGSzam, AGAgazat, AGnev, "
                                "Aktiv) WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < %1) "
                                "SELECT G.AgazatCsoportID, G.AcBetu, s.n, G.AcBetu || (s.n - 1), 'Ágazat ' || s.n, 1 "
                                "FROM IKTKozpontiAgazatCsoport G, s WHERE G.Ev = %2")
                     .arg(Agazatok / Csoportok)
                     .arg(Ev)
              << QStringLiteral("INSERT INTO IktIrattariJelkozos (IktAgazatID, ACBetu, ugykorszam, Megnevezes, "
                                "V_Varosi, Lt, LtID, Ev, Kijelol, Aktiv, AGagazat, KellLt, Aktualis) WITH RECURSIVE "
                                "s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < %1) SELECT B.IktAgazatID, "
                                "B.AgBetu, CASE WHEN s.n < 10 THEN '00' || s.n WHEN s.n < 100 THEN '0' || s.n ELSE '' "
                                "|| s.n END, 'Irattári tétel ' || s.n, 'T1', 'T', "
                                "(SELECT MIN(ID) FROM IKTkLevido WHERE kod = 'T'), %2, 1, 1, B.AGAgazat, 0, 'T1' "
                                "FROM IKTKozpontiAgazatok B JOIN IKTKozpontiAgazatCsoport G ON G.AgazatCsoportID = "
                                "B.AgazatCsoportID, s WHERE G.Ev = %2")
                     .arg((n + Agazatok - 1) / Agazatok)
                     .arg(Ev);
    if (!runBenchSteps(db, steps,
                       {QStringLiteral("IktIrattariJelkozos"), QStringLiteral("IKTKozpontiAgazatok"),
                        QStringLiteral("IKTKozpontiAgazatCsoport")},
                       error))
        return false;
    // Called on every start, also when the plan was kept. generateBare later copies aktiratarijel
    // from the central items as the code of each local item.
    const RoutineResult r = RoutineRegistry::instance().call(db, QStringLiteral("Iktaktualiskozpontiiratarijel"),
                                                             {{QStringLiteral("Ev"), Ev}});
    if (!r.ok())
        *error = r.message;
    return r.ok();
}

// The year's local plan and cases removed.
void empty(QSqlDatabase &db)
{
    // Change logging is off while the fixture is cleared and on again afterwards, so the
    // statements measured later run with it switched on.
    Dialect::of(db).setChangeLogging(db, false);
    // The order runs from cases to items, branches and groups, so that no row is deleted while
    // rows of this year still refer to it.
    runInTransaction(db, [&] {
        runStatement(db, QStringLiteral("DELETE FROM IktFoszam WHERE IFEv = ?"), {Ev});
        runStatement(db, QStringLiteral("DELETE FROM IktIrattariJel WHERE ev = ?"), {Ev});
        runStatement(db, QStringLiteral("DELETE FROM IktAgazatok WHERE ev = ?"), {Ev});
        runStatement(db, QStringLiteral("DELETE FROM IktAgazatCsoport WHERE Ev = ?"), {Ev});
    });
    Dialect::of(db).setChangeLogging(db, true);
}

// The plan made by hand: groups, branches and items of the chosen central items.
void generateBare(QSqlDatabase &db)
{
    // Taken once, so all items of a run carry the same time of recording, in the form the dialect
    // stores.
    const QVariant most = Dialect::of(db).dateTimeToSql(QDateTime::currentDateTime());
    runInTransaction(db, [&] {
        // KozpontiCsoportID keeps the id of the central group, and the next statement finds the
        // new local group by it. The first Ev is the value stored, the second the filter.
        runStatement(db,
                     QStringLiteral("INSERT INTO IktAgazatCsoport (ACBetu, ACNev, ACSajat, Ev, Onkormanyzati, Aktiv, "
                                    "KozpontiCsoportID) SELECT g.AcBetu, g.ACNev, 0, ?, 1, 1, g.AgazatCsoportID "
                                    "FROM IKTKozpontiAgazatCsoport g WHERE g.Ev = ? AND g.Aktiv = 1"),
                     {Ev, Ev});
        // The condition on l.Ev matters: the same central group may have local copies in other
        // years, and each of those would add the branch once more.
        runStatement(
            db,
            QStringLiteral("INSERT INTO IktAgazatok (AgazatCsoportID, AGbetu, AGSzam, AGAgazat, AGNev, AGSajat, "
                           "Onkormanyzati, Aktiv, KozpontiCsoportID, KozpontiAgazatID, ev) "
                           "SELECT l.AgazatCsoportID, b.AgBetu, b.AGSzam, b.AGAgazat, b.AGnev, 0, 1, 1, "
                           "b.AgazatCsoportID, b.IktAgazatID, ? FROM IKTKozpontiAgazatok b "
                           "JOIN IktAgazatCsoport l ON l.KozpontiCsoportID = b.AgazatCsoportID AND l.Ev = ?"),
            {Ev, Ev});
        // Items reach their new local branch through KozpontiAgazatID. The left joins keep an item
        // whose code or LtID has no match and leave its years NULL; with the codes seeded in
        // prepare, T1 gives 10 and T gives 15. Items whose Aktualis is '-' or NULL are left out.
        // The values are bound in the order of the question marks: year stored, time, year of the
        // branch, year of the item.
        runStatement(db,
                     QStringLiteral("INSERT INTO IktIrattariJel (Kod, Ugykorszam, Megnevezes, Aktiv, ev, Bmjel, "
                                    "IktAgazatID, selejtid, LtID, KozpontiAgazatID, IKtkozpontiID, selejtezesev, Ltev, "
                                    "IFLogolas, RogzitoID, RogzitesDatuma) SELECT i.aktiratarijel, i.ugykorszam, "
                                    "i.Megnevezes, 1, ?, 1, a.IktAgazatID, s.ID, i.LtID, i.IktAgazatID, i.ID, s.ev, "
                                    "l.ev, 0, NULL, ? FROM IktIrattariJelkozos i JOIN IktAgazatok a "
                                    "ON a.KozpontiAgazatID = i.IktAgazatID AND a.ev = ? "
                                    "LEFT JOIN IKTkselejtido s ON s.kod = i.Aktualis "
                                    "LEFT JOIN IKTkLevido l ON l.ID = i.LtID "
                                    "WHERE i.Ev = ? AND i.Aktiv = 1 AND i.Kijelol = 1 AND i.Aktualis <> '-'"),
                     {Ev, most, Ev, Ev});
    });
}

// The year's cases on the first two thirds of its items, each with the item's branch.
void fillCases(QSqlDatabase &db)
{
    // Multiplied before it is divided, because 2 / 3 alone is 0 in integers: 1500 * 2 / 3 = 1000.
    const int hasznalt = itemCount() * 2 / 3;
    Dialect::of(db).setChangeLogging(db, false);
    runInTransaction(db, [&] {
        // Case n takes the item n % 1000 above the lowest id of the year, which needs ids without
        // gaps, as one INSERT into the emptied year is expected to give. The last 500 of 1,500
        // items stay without a case, and those are the ones the deletion has to remove. The
        // condition on the book's name limits the bands to that of the fixture, so the band join
        // does not multiply the cases.
        runStatement(db,
                     QStringLiteral("INSERT INTO IktFoszam (IFFoszam, IFEv, IFIktatoKonyvID, IFSavID, IFSzervEgysegID, "
                                    "IFTargy, IFAgazatID, IFIrattariJel) WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL "
                                    "SELECT n + 1 FROM s WHERE n < %1) SELECT s.n, %2, B.SavIktatoKonyv, B.SavID, "
                                    "B.SzervEgysegID, 'Ügy', j.IktAgazatID, j.ID FROM s JOIN IktIrattariJel j "
                                    "ON j.ID = (SELECT MIN(ID) FROM IktIrattariJel WHERE ev = %2) + s.n % %3, "
                                    "IktSavok B JOIN IktIktatoKonyv K ON K.IktatoKonyvID = B.SavIktatoKonyv "
                                    "WHERE K.IKNev = 'Terv mérés'")
                         .arg(caseCount())
                         .arg(Ev)
                         .arg(hasznalt));
    });
    Dialect::of(db).setChangeLogging(db, true);
    // Renews the planner's statistics after the mass insert, so that the subselects on the cases
    // are planned for the present size. It affects speed only, and its result is not tested.
    QSqlQuery q(db);
    q.exec(QStringLiteral("ANALYZE IktFoszam"));
}

// Measures the routine alone. Each pass begins with an emptied year, because the number of items
// made is checked against the whole plan.
void generation(benchmark::State &state, const BenchEngine &engine)
{
    QSqlDatabase db;
    if (!openBenchOrSkip(state, engine, prepare, db))
        return;
    for (auto _ : state) {
        state.PauseTiming();
        // empty reports failure by throwing, while the routine reports it in its result, so only
        // this part needs a handler.
        try {
            empty(db);
        } catch (const DatasetError &e) {
            state.SkipWithError(e.message().toStdString().c_str());
            return;
        }
        state.ResumeTiming();
        // regiev is the year before Ev. retval is passed in as 0 and read back from the first row
        // of the result as the number of items made.
        const RoutineResult r = RoutineRegistry::instance().call(db, QStringLiteral("IktIratarijelgeneral"),
                                                                 {{QStringLiteral("Ev"), Ev},
                                                                  {QStringLiteral("UserID"), 0},
                                                                  {QStringLiteral("Mod"), 0},
                                                                  {QStringLiteral("regiev"), Ev - 1},
                                                                  {QStringLiteral("retval"), 0}});
        // ok() is tested first, so the rows are looked at only after a successful call; the
        // message below makes the same distinction.
        if (!r.ok() || r.rows.value(0, QStringLiteral("retval")).toInt() != itemCount()) {
            state.SkipWithError(r.ok() ? "not every item was made" : r.message.toStdString().c_str());
            return;
        }
    }
    state.counters["items"] = itemCount();
}

// The handler encloses the whole loop, as both empty and generateBare report errors by throwing.
void generationBare(benchmark::State &state, const BenchEngine &engine)
{
    QSqlDatabase db;
    if (!openBenchOrSkip(state, engine, prepare, db))
        return;
    try {
        for (auto _ : state) {
            state.PauseTiming();
            empty(db);
            state.ResumeTiming();
            generateBare(db);
        }
    } catch (const DatasetError &e) {
        state.SkipWithError(e.message().toStdString().c_str());
        return;
    }
    state.counters["items"] = itemCount();
}

// The year's plan made and its cases written, outside the measured time.
bool planWithCases(benchmark::State &state, QSqlDatabase &db)
{
    // Called inside the measured loop, so the clock is stopped first and started again only on
    // success. After false the caller has to leave its loop, since the skip has already been
    // recorded.
    state.PauseTiming();
    try {
        // The order is fixed: the plan would be doubled in a year that was not emptied, and the
        // cases take their item and branch ids from the plan.
        empty(db);
        generateBare(db);
        fillCases(db);
    } catch (const DatasetError &e) {
        state.SkipWithError(e.message().toStdString().c_str());
        return false;
    }
    state.ResumeTiming();
    return true;
}

// The plan and its cases are rebuilt for each pass, because a deletion uses up the state it runs
// on.
void deletion(benchmark::State &state, const BenchEngine &engine)
{
    QSqlDatabase db;
    if (!openBenchOrSkip(state, engine, prepare, db))
        return;
    for (auto _ : state) {
        if (!planWithCases(state, db))
            return;
        // The routine's own result is the only check here; the rows that remain are not counted.
        const RoutineResult r = RoutineRegistry::instance().call(
            db, QStringLiteral("IktIrattariTervTorles"), {{QStringLiteral("Ev"), Ev}, {QStringLiteral("Megtart"), 1}});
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
    // Items of the year to which no case refers. The text is placed in several statements below
    // and brings one question mark into each, which is why each binds Ev once.
    const QString tetelek = QStringLiteral("SELECT j.ID FROM IktIrattariJel j WHERE j.ev = ? AND NOT EXISTS "
                                           "(SELECT 1 FROM IktFoszam f WHERE f.IFIrattariJel = j.ID)");
    const QString agazatok = QStringLiteral("SELECT a.IktAgazatID FROM IktAgazatok a WHERE a.ev = ?");
    try {
        for (auto _ : state) {
            if (!planWithCases(state, db))
                return;
            // References are cleared before the rows they point to are deleted. The UPDATE
            // statements choose their rows through the same subselects, so they would find nothing
            // to clear if the items or branches were already gone.
            runInTransaction(db, [&] {
                // These five columns point to items. Only references to unused items become NULL;
                // those to the kept items stay.
                for (const auto &[tabla, oszlop] :
                     {std::pair{"IktUgyTipus", "IktIratariID"}, std::pair{"IktSablonFoszam", "IFIrattariJel"},
                      std::pair{"IktIktatoKonyv", "IFIrattariJel"}, std::pair{"IktSelejttetelek", "IFIrattariJel"},
                      std::pair{"IktLeveltaritetelek", "IFIrattariJel"}})
                    runStatement(db,
                                 QStringLiteral("UPDATE %1 SET %2 = NULL WHERE %2 IN (%3)").arg(tabla, oszlop, tetelek),
                                 {Ev});
                // All branches of the year are deleted, also those of kept items, so here the
                // references to every branch are cleared.
                for (const auto &[tabla, oszlop] :
                     {std::pair{"IktFoszam", "IFAgazatID"}, std::pair{"IktUgyTipus", "IktAgazatID"},
                      std::pair{"IktSablonFoszam", "IFAgazatID"}})
                    runStatement(
                        db, QStringLiteral("UPDATE %1 SET %2 = NULL WHERE %2 IN (%3)").arg(tabla, oszlop, agazatok),
                        {Ev});
                // With the default sizes 500 of the 1,500 items go and the 1,000 that have cases
                // stay.
                runStatement(db, QStringLiteral("DELETE FROM IktIrattariJel WHERE ID IN (%1)").arg(tetelek), {Ev});
                // The kept items still point to their branches, which the next statement deletes.
                runStatement(db,
                             QStringLiteral("UPDATE IktIrattariJel SET IktAgazatID = NULL WHERE IktAgazatID IN (%1)")
                                 .arg(agazatok),
                             {Ev});
                // Branches go before groups, because each branch holds the id of its group.
                runStatement(db, QStringLiteral("DELETE FROM IktAgazatok WHERE ev = ?"), {Ev});
                runStatement(db, QStringLiteral("DELETE FROM IktAgazatCsoport WHERE Ev = ?"), {Ev});
            });
        }
    } catch (const DatasetError &e) {
        state.SkipWithError(e.message().toStdString().c_str());
        return;
    }
    state.counters["cases"] = caseCount();
}

// The lambda runs once, while the variable is initialised, and so registers the benchmarks before
// main. The engines are static and the list is filled completely before the first registration,
// because a later push_back could move elements that have already been handed on.
const bool registered = [] {
    static std::vector<BenchEngine> engines;
    for (const BenchEngine &e :
         benchEngines(QStringLiteral("bench_irattariterv"), QStringLiteral("kalvora_bench_irattariterv.db")))
        engines.push_back(ownBenchDatabase(e, QStringLiteral("kalvora_bench_irattariterv")));
    for (const BenchEngine &e : engines) {
        // Each engine gets both pairs, with its name at the end of the benchmark's name, so
        // results of the engines can be told apart.
        registerWithFloor(std::string("IrattariTerv_Generalas/") + e.name, benchmark::kMillisecond, 5, generation,
                          generationBare, e);
        registerWithFloor(std::string("IrattariTerv_TorlesMegtartva/") + e.name, benchmark::kMillisecond, 3, deletion,
                          deletionBare, e);
    }
    return true;
}();

} // namespace irattaritervbench
