// KALVORA_BENCH_IKTATAS_CASES cases (20,000 by default) with three documents each, saved
// through the registration service (IktatasService: the checks, the number from the band, the
// journal, the documents' numbers and keys, the case's state), one transaction per case,
// against the same rows written by hand: the band's number, the case, its journal row, the
// three keys and documents and the state, each statement prepared once, in the same one
// transaction per case. On SQLite (a file in /tmp) and, when KALVORA_TEST_PG holds a connection
// string, on PostgreSQL.

#include "bench/BenchTable.h"
#include "common/model/base/ProgramIdentity.h"
#include "database/Routines.h"
#include "registry/model/numbering/IktatoRoutines.h"
#include "platform/data/SqlRun.h"
#include "registry/model/registration/IktatasService.h"

#include <QDateTime>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

namespace iktatasbench {

// This name marks the book, its unit and the archive item, and readIds() finds the book and the
// item by it. prepare() pastes it into quoted SQL text, so it must not contain an apostrophe, and
// the unit's insert there spells it out literally, so both have to change together.
const QString KonyvNev = QStringLiteral("Iktatás mérése");

int caseCount()
{
    return benchEnvCount("KALVORA_BENCH_IKTATAS_CASES", 20000);
}

// A 0 stands for a row that was not found.
struct Ids {
    qint64 sav = 0, szerv = 0, irany = 0, elintIdo = 0, tetel = 0, ugyfel = 0;
};

Ids readIds(const QSqlDatabase &db)
{
    // For queries with exactly one question mark, which receives the book's name. MIN returns a
    // row even when nothing matches, and its NULL becomes 0.
    const auto id = [&db](const QString &sql) { return runScalar(db, sql, {KonyvNev}).toLongLong(); };
    Ids ids;
    ids.sav = id(QStringLiteral("SELECT MIN(S.SavID) FROM IktSavok S JOIN IktIktatoKonyv K "
                                "ON K.IktatoKonyvID = S.SavIktatoKonyv WHERE K.IKNev = ?"));
    ids.szerv = id(QStringLiteral("SELECT MIN(SzervID) FROM IktIktatoKonyv WHERE IKNev = ?"));
    ids.tetel = id(QStringLiteral("SELECT MIN(ID) FROM IktIrattariJel WHERE Megnevezes = ?"));
    // The direction, the deadline type and the client are not tied to the book: the lowest
    // existing row is taken, because prepare() adds one only to an empty table.
    ids.irany = runScalar(db, QStringLiteral("SELECT MIN(ID) FROM IratIranya")).toLongLong();
    ids.elintIdo = runScalar(db, QStringLiteral("SELECT MIN(ID) FROM IktElintezesiIdo")).toLongLong();
    ids.ugyfel = runScalar(db, QStringLiteral("SELECT MIN(UgyfelID) FROM SzeUgyfel")).toLongLong();
    return ids;
}

// The schema, a unit, the 2026 book with one band from 1, an archive item, a client and the
// reference rows.
bool prepare(QSqlDatabase &db, QString *error)
{
    if (!benchSchema(db, 12, error))
        return false;
    registerIktatoRoutines();
    // Each step inserts only where its row does not exist yet, so preparing the same database
    // again adds nothing. The order matters: the book looks up its unit by name, and the band
    // takes its book and unit from the book's row.
    return runBenchSteps(
        db,
        {QStringLiteral("INSERT INTO IktSzervEgyseg (SzervNev) SELECT 'Iktatás mérése' WHERE NOT EXISTS "
                        "(SELECT 1 FROM IktSzervEgyseg WHERE SzervNev = 'Iktatás mérése')"),
         QStringLiteral("INSERT INTO IratIranya (Megnevezes) SELECT 'Bejövő külső' WHERE NOT EXISTS "
                        "(SELECT 1 FROM IratIranya)"),
         QStringLiteral("INSERT INTO IktElintezesiIdo (Megnevezes, NapokSzama, Munkanapokszama, Egyedi, "
                        "Alapertelmezett) SELECT '30 nap', 30, 0, 0, 1 WHERE NOT EXISTS "
                        "(SELECT 1 FROM IktElintezesiIdo)"),
         QStringLiteral("INSERT INTO SzeUgyfel (UgyfelNev) SELECT 'Mérés Mária' WHERE NOT EXISTS "
                        "(SELECT 1 FROM SzeUgyfel)"),
         QStringLiteral("INSERT INTO IktIrattariJel (Kod, Megnevezes, ev) SELECT 'M1', '%1', 2026 WHERE NOT EXISTS "
                        "(SELECT 1 FROM IktIrattariJel WHERE Megnevezes = '%1')")
             .arg(KonyvNev),
         QStringLiteral("INSERT INTO IktIktatoKonyv (IKKod, IKNev, IKEv, SzervID) SELECT 'IM', '%1', 2026, "
                        "(SELECT MAX(SzervID) FROM IktSzervEgyseg WHERE SzervNev = '%1') WHERE NOT EXISTS "
                        "(SELECT 1 FROM IktIktatoKonyv WHERE IKNev = '%1')")
             .arg(KonyvNev),
         QStringLiteral("INSERT INTO IktSavok (SavMegnev, SavIktatoKonyv, SavAlsohatar, SavKovetkezo, SzervEgysegID) "
                        "SELECT 'Sáv', K.IktatoKonyvID, 1, 1, K.SzervID FROM IktIktatoKonyv K WHERE K.IKNev = '%1' "
                        "AND NOT EXISTS (SELECT 1 FROM IktSavok S WHERE S.SavIktatoKonyv = K.IktatoKonyvID)")
             .arg(KonyvNev)},
        {}, error);
}

// The book emptied again: its cases, their documents and journal rows go, the band restarts.
void empty(const QSqlDatabase &db, const Ids &ids)
{
    // Cases are selected by their band, so other books in the same database are not touched.
    const QString cases = QStringLiteral("SELECT IktFoszamID FROM IktFoszam WHERE IFSavID = ?");
    // Documents and journal rows go before the cases because both deletes find them through
    // IktFoszam. The band then returns to its lower limit, so each iteration numbers from 1 again.
    // The counter in IktTablaKulcs is not reset, so keys drawn from it continue after those of the
    // previous iteration.
    runInTransaction(db, [&] {
        runStatement(db, QStringLiteral("DELETE FROM IktAlszam WHERE IktFoszamID IN (%1)").arg(cases), {ids.sav});
        runStatement(db, QStringLiteral("DELETE FROM IktFoszamNaplo WHERE IktFoszamID IN (%1)").arg(cases), {ids.sav});
        runStatement(db, QStringLiteral("DELETE FROM IktFoszam WHERE IFSavID = ?"), {ids.sav});
        runStatement(db, QStringLiteral("UPDATE IktSavok SET SavKovetkezo = SavAlsohatar WHERE SavID = ?"), {ids.sav});
    });
    analyzeBenchTables(db, {QStringLiteral("IktFoszam"), QStringLiteral("IktAlszam")});
}

// Opens and prepares the database and reads the keys; the emptying itself is left to the start of
// each iteration. On false the callers return at once.
bool openEmpty(benchmark::State &state, const BenchEngine &engine, QSqlDatabase &db, Ids &ids)
{
    if (!openBenchOrSkip(state, engine, prepare, db))
        return false;
    ids = readIds(db);
    // The band and the archive item are both found by the benchmark's name, so a 0 in either means
    // that the rows of prepare() are not there.
    if (!ids.sav || !ids.tetel) {
        state.SkipWithError("the benchmark's book is missing");
        return false;
    }
    return true;
}

// Each iteration starts with empty(), so only the last one's rows are left here, however many
// iterations ran. With 20,000 cases exactly 60,000 documents must be in the band; any other count
// marks the benchmark as failed, so a time is not reported for incomplete work.
void finish(benchmark::State &state, const QSqlDatabase &db, const Ids &ids)
{
    const qint64 documents = runScalar(db,
                                       QStringLiteral("SELECT COUNT(*) FROM IktAlszam A JOIN IktFoszam F ON "
                                                      "F.IktFoszamID = A.IktFoszamID WHERE F.IFSavID = ?"),
                                       {ids.sav})
                                 .toLongLong();
    if (documents != 3LL * caseCount())
        state.SkipWithError("not every document was saved");
    state.counters["cases"] = caseCount();
}

void service(benchmark::State &state, const BenchEngine &engine)
{
    QSqlDatabase db;
    Ids ids;
    if (!openEmpty(state, engine, db, ids))
        return;
    const Dialect &d = Dialect::of(db);
    // The -1000 given here is the value byHand() writes into RogzitoID.
    const IktatasService s(db, QStringLiteral("Főszámos iktatás"), -1000, programIdentity().ProgramType);
    // The case and the document are filled in once, before the timing, and reused for each save.
    // Only irat.foszamID changes between cases, so building the field lists does not count towards
    // the service's time.
    FoszamMentes ugy;
    ugy.ev = 2026;
    ugy.savID = ids.sav;
    ugy.mezok = {{QStringLiteral("IFTargy"), QStringLiteral("Építési engedély")},
                 {QStringLiteral("IFIrattariJel"), ids.tetel},
                 {QStringLiteral("IFSzervEgysegID"), ids.szerv},
                 {QStringLiteral("kozosID"), ids.ugyfel}};
    AlszamMentes irat;
    irat.mezok = {{QStringLiteral("IATargy"), QStringLiteral("Kérelem")},
                  {QStringLiteral("IranyID"), ids.irany},
                  {QStringLiteral("IAElintIdo"), ids.elintIdo},
                  {QStringLiteral("IABeerkezesideje"), QDate(2026, 3, 2)},
                  {QStringLiteral("ElintezesHatarido"), QDate(2026, 4, 1)}};
    for (auto _ : state) {
        state.PauseTiming();
        // Clearing the previous iteration's rows stays outside the measured time.
        empty(db, ids);
        state.ResumeTiming();
        for (int i = 0; i < caseCount(); ++i) {
            // ok gathers the outcome of the whole transaction, from its start through the case to
            // the three documents, and the commit below is reached only if each of them succeeded.
            bool ok = d.beginTransaction(db, true);
            const IktatasEredmeny e = s.mentFoszam(ugy);
            ok = ok && e.ok;
            // The documents attach to the case just saved. After a failed save this id is not
            // used, because the loop below does not start when ok is false.
            irat.foszamID = e.id;
            for (int k = 0; ok && k < 3; ++k)
                ok = s.mentAlszam(irat).ok;
            // A failed save and a failed commit end the same way, with a rollback and the end of
            // the benchmark. The message comes from saving the case; when a document or the commit
            // failed and that message is empty, the fixed text is shown.
            if (!ok || !db.commit()) {
                db.rollback();
                state.SkipWithError(e.uzenet.isEmpty() ? "a save failed" : e.uzenet.toStdString().c_str());
                return;
            }
        }
    }
    finish(state, db, ids);
}

void byHand(benchmark::State &state, const BenchEngine &engine)
{
    QSqlDatabase db;
    Ids ids;
    if (!openEmpty(state, engine, db, ids))
        return;
    const Dialect &d = Dialect::of(db);
    // Set once by identityInsert() while the case insert is prepared, then read for each case to
    // decide how its key is obtained.
    bool rowid = false;
    // The failures checked in this function are thrown as DatasetError, so one handler at the end
    // can roll back and report them.
    try {
        // Drawing the number and moving the band on is a single statement, so no other writer can
        // come between the two. RETURNING sees the updated row, hence the - 1: with SavKovetkezo
        // at 1 the case gets 1 and the band holds 2.
        QSqlQuery szam = benchPrepared(db,
                                       QStringLiteral("UPDATE IktSavok SET SavKovetkezo = SavKovetkezo + 1 "
                                                      "WHERE SavID = ? RETURNING SavKovetkezo - 1"));
        QSqlQuery ugy = benchPrepared(
            db,
            d.identityInsert(db, QStringLiteral("IktFoszam"),
                             {QStringLiteral("IFFoszam"), QStringLiteral("IFEv"), QStringLiteral("IFIktatoKonyvID"),
                              QStringLiteral("IFSavID"), QStringLiteral("IFSzervEgysegID"), QStringLiteral("IFTargy"),
                              QStringLiteral("IFIrattariJel"), QStringLiteral("IFIrattariJelKod"),
                              QStringLiteral("kozosID"), QStringLiteral("IFUgyfelID"), QStringLiteral("IFEloiratID"),
                              QStringLiteral("IFUtoiratID"), QStringLiteral("IktAllapotID"),
                              QStringLiteral("IFLogolas"), QStringLiteral("RogzitoID"),
                              QStringLiteral("RogzitesDatuma")},
                             QStringLiteral("IktFoszamID"), &rowid));
        // The journal row as the journal routine writes it.
        const QString naploOszlopok = QStringLiteral(
            "IktFoszamID, IFFoszam, IFEv, IFFoGyujto, IFIktatoKonyvID, IFSavID, IFSzervEgysegID, IFTargy, IFUgyTipus, "
            "IFAgazatID, IFIrattariJel, IFIrattariJelKod, IFUgyiratHelye, kozosID, IFUgyfelID, IFJogiSzemelyID, "
            "IFEloado, IFEljarastInditotta, IFEljarasJellege, IFEloirat, IFEloiratID, IFUtoirat, IFUtoiratID, "
            "IFEgyebEloirat, IFMegjegyzes, IFGyujtoElintIdo, IFhataridobe, IFirataridatum, IFSelejtezesdatuma, "
            "IFLevertardatuma, IFLogolas, IktAllapotID, IktKolcsonzesitetelID, Aktiv, RogzitoID, RogzitesDatuma");
        // The column list is inserted twice through %1, so the target and the source columns
        // cannot drift apart. The row is copied from the stored case, which therefore has to be
        // inserted first.
        QSqlQuery naplo = benchPrepared(db,
                                        QStringLiteral("INSERT INTO IktFoszamNaplo (%1, MuveletID, MuveletvegzoID) "
                                                       "SELECT %1, 1, GetCurrentUserID() FROM IktFoszam "
                                                       "WHERE IktFoszamID = ?")
                                            .arg(naploOszlopok));
        // Here RETURNING gives the raised value itself, so UtolsoID is the last key handed out,
        // not the next one.
        QSqlQuery kulcs = benchPrepared(db,
                                        QStringLiteral("UPDATE IktTablaKulcs SET UtolsoID = UtolsoID + 1 WHERE "
                                                       "TablaNev = 'IktAlszam' AND IDOszlop = 'IktAlszamID' "
                                                       "RETURNING UtolsoID"));
        QSqlQuery irat = benchPrepared(db,
                                       QStringLiteral("INSERT INTO IktAlszam (IktAlszamID, IktFoszamID, IAAlszam, "
                                                      "IATargy, IranyID, IAElintIdo, IABeerkezesideje, "
                                                      "ElintezesHatarido, IAHatarido, IktAlszamAllapotID, Aktiv, "
                                                      "IALogolas, RogzitoID, RogzitesDatuma) "
                                                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 1, 1, 1, ?, ?)"));
        // The condition on state 1 makes a repeated run harmless: once the case is in state 2, the
        // statement matches no row.
        QSqlQuery allapot = benchPrepared(db,
                                          QStringLiteral("UPDATE IktFoszam SET IktAllapotID = 2, IFLogolas = 1 "
                                                         "WHERE IktFoszamID = ? AND IktAllapotID = 1"));
        // The book does not change during the run, so it is looked up once, outside the timing.
        const qint64 konyv = runScalar(db, QStringLiteral("SELECT SavIktatoKonyv FROM IktSavok WHERE SavID = ?"),
                                       {ids.sav})
                                 .toLongLong();
        // Keys past the table's own, as the key routine hands them out.
        runStatement(db,
                     QStringLiteral("UPDATE IktTablaKulcs SET UtolsoID = (SELECT COALESCE(MAX(IktAlszamID), 0) FROM "
                                    "IktAlszam) WHERE TablaNev = 'IktAlszam' AND (SELECT COALESCE(MAX(IktAlszamID), 0) "
                                    "FROM IktAlszam) > UtolsoID"));
        // The dates are the same for each document, so they are converted once for the database;
        // the service receives plain QDate values instead.
        const QVariant erkezes = d.dateToSql(QDate(2026, 3, 2));
        const QVariant hatarido = d.dateToSql(QDate(2026, 4, 1));
        for (auto _ : state) {
            state.PauseTiming();
            empty(db, ids);
            state.ResumeTiming();
            for (int i = 0; i < caseCount(); ++i) {
                if (!d.beginTransaction(db, true))
                    throw DatasetError(db.lastError().text());
                // One timestamp per case, shared by the case and its three documents.
                const QVariant most = d.dateTimeToSql(QDateTime::currentDateTime());
                const QVariant foszam = benchRun(szam, {ids.sav});
                // The values follow the column order of the prepared insert. The client is bound
                // twice, for kozosID and IFUgyfelID, and the case starts with IktAllapotID 1 and
                // IFLogolas 0, which the state update later changes.
                QVariant id = benchRun(ugy,
                                       {foszam, 2026, konyv, ids.sav, ids.szerv, QStringLiteral("Építési engedély"),
                                        ids.tetel, QStringLiteral("M1"), ids.ugyfel, ids.ugyfel, 0, 0, 1, 0, -1000,
                                        most});
                // This has to come before the journal insert, because the last inserted key refers
                // to the latest insert on the connection. Where rowid is false, the insert has
                // already returned the key.
                if (rowid)
                    id = d.lastInsertedKey(db);
                benchRun(naplo, {id});
                for (int k = 1; k <= 3; ++k) {
                    const QVariant iratID = benchRun(kulcs, {});
                    // The deadline is bound twice, for ElintezesHatarido and IAHatarido.
                    benchRun(irat,
                             {iratID, id, k, QStringLiteral("Kérelem"), ids.irany, ids.elintIdo, erkezes, hatarido,
                              hatarido, -1000, most});
                    // The first document leaves the state alone. The second moves the case from 1
                    // to 2, and the run after the third finds nothing to change but still costs a
                    // statement.
                    if (k > 1)
                        benchRun(allapot, {id});
                }
                if (!db.commit())
                    throw DatasetError(db.lastError().text());
            }
        }
    } catch (const DatasetError &e) {
        // Ends the transaction of the case that failed; cases committed earlier in the iteration
        // stay until empty() clears them.
        db.rollback();
        state.SkipWithError(e.message().toStdString().c_str());
        return;
    }
    finish(state, db, ids);
}

// Initialising this constant registers both variants before main() runs, with service as the
// measured one and byHand as its comparison.
const bool registered = registerOnBenchEngines(QStringLiteral("bench_iktatas"),
                                               QStringLiteral("kalvora_bench_iktatas.db"), "IktatasService_20000Cases",
                                               benchmark::kMillisecond, 1, service, byHand);

} // namespace iktatasbench
