// The "A" data-sheet code list of a year with 30,000 sheets under 40 branches, opened as a
// statistics cell opens it: a branch and a stored condition in front, read whole in a read-only
// transaction through the list's dataset; against the same query written by hand and run bare.
// On SQLite and, when KALVORA_TEST_PG is set, on PostgreSQL (in a database of its own).

#include "bench/BenchTable.h"
#include "common/model/base/DataModule.h"
#include "database/Schema.h"
#include "registry/model/statistics/AdatlapkarbantartService.h"
#include "registry/model/statistics/StatSzuro.h"

#include <QSqlQuery>
#include <benchmark/benchmark.h>

// Named: the benchmarks build as one unity file.
namespace adatlapkodlista_bench {

// The fill writes this year into the branches, items, book and main numbers, and both benchmarks
// bind it as the year they read, so the two sides see the same rows.
constexpr int kEv = 2026;
// A branch's code is 'K' and its number modulo 10, so the 40 share ten codes: 'K1%' matches
// branches 1, 11, 21 and 31, a tenth of them.
constexpr int kAgazatok = 40;
constexpr int kLapok = 30000;

// The stored condition of the cell and the branch in front of it.
const QString Tarolt = QStringLiteral("A.IAHatHozoSzerv IS NOT NULL AND adatlap.ALUgyintIdotartamA IS NULL");
// Built from Tarolt while statics are initialised, so it must stay below it. The floor spells out
// the same conditions under its own aliases: a change here must be made there too.
const QString Feltetel = QStringLiteral("agazatok.AGAgazat like 'K1%' AND ") + Tarolt;

// Leaves a complete database alone and otherwise inserts all rows in one transaction, so a failed
// fill leaves none of them behind. The steps clear nothing first: a changed kLapok needs a fresh
// database.
bool fill(QSqlDatabase &db, QString *error)
{
    if (!Schema::update(db, error))
        return false;
    QSqlQuery q(db);
    // The book's name marks the bench's rows. Counting sheets through sub-number, main number and
    // book accepts only sheets whose whole chain is there.
    if (q.exec(QStringLiteral("SELECT COUNT(*) FROM IktAdatlap D JOIN IktAlszam A ON A.IktAlszamID = D.IktAlszamID "
                              "JOIN IktFoszam F ON F.IktFoszamID = A.IktFoszamID JOIN IktIktatoKonyv K ON "
                              "K.IktatoKonyvID = F.IFIktatoKonyvID WHERE K.IKNev = 'Adatlap mérés'"))
        && q.next() && q.value(0).toInt() == kLapok)
        return true;
    // The order matters: later steps find earlier rows by MAX, MIN or name. Main number n takes
    // the lowest item ID plus n % 40, so 45 gets the lowest plus 5; this relies on the 40 items
    // having consecutive IDs. Even main numbers get a decision maker, odd ones NULL, which the
    // stored condition filters out. Keep the space in "n % 10": QString::arg would read "%10" as a
    // place marker.
    const QStringList steps = {
        QStringLiteral("INSERT INTO IktSzervEgyseg (SzervNev) VALUES ('Adatlap mérés')"),
        QStringLiteral(
            "INSERT INTO IratIranya (Megnevezes) SELECT 'Bejövő' WHERE NOT EXISTS (SELECT 1 FROM IratIranya)"),
        QStringLiteral("INSERT INTO IktHatarozatHozoSzerv (Kod, MEGNEVEZES) VALUES ('KM', 'Mérési döntéshozó')"),
        QStringLiteral("INSERT INTO IktElintezesiIdo (Megnevezes, NapokSzama) VALUES ('Adatlap mérés', 30)"),
        QStringLiteral("INSERT INTO IktAgazatCsoport (ACBetu, ACNev, Ev) VALUES ('K', 'Adatlap mérés', %1)").arg(kEv),
        benchSequence(kAgazatok)
            + QStringLiteral("INSERT INTO IktAgazatok (AgazatCsoportID, AGbetu, AGSzam, AGAgazat, AGNev, ev) "
                             "SELECT (SELECT MAX(AgazatCsoportID) FROM IktAgazatCsoport), 'K', n, 'K' || "
                             "CAST(n % 10 AS VARCHAR(2)), 'Adatlap ágazat ' || CAST(n AS VARCHAR(5)), %1 FROM s")
                  .arg(kEv),
        QStringLiteral("INSERT INTO IktIrattariJel (Kod, Megnevezes, ev, IktAgazatID) SELECT 'K' || "
                       "CAST(IktAgazatID AS VARCHAR(8)), 'Adatlap tétel', %1, IktAgazatID FROM IktAgazatok WHERE "
                       "AGNev LIKE 'Adatlap ágazat %'")
            .arg(kEv),
        QStringLiteral("INSERT INTO IktIktatoKonyv (IKKod, IKNev, IKEv, SzervID, IKGyujtoFelsoHatar) VALUES "
                       "('AD', 'Adatlap mérés', %1, (SELECT MAX(SzervID) FROM IktSzervEgyseg), 0)")
            .arg(kEv),
        QStringLiteral("INSERT INTO IktSavok (SavMegnev, SavIktatoKonyv, SavAlsohatar, SavKovetkezo, SzervEgysegID) "
                       "SELECT 'Sáv', K.IktatoKonyvID, 1, 1, K.SzervID FROM IktIktatoKonyv K WHERE K.IKNev = "
                       "'Adatlap mérés'"),
        benchSequence(kLapok)
            + QStringLiteral(
                  "INSERT INTO IktFoszam (IFFoszam, IFEv, IFIktatoKonyvID, IFSavID, IFSzervEgysegID, IFTargy, "
                  "IFIrattariJel) SELECT n, %1, B.SavIktatoKonyv, B.SavID, B.SzervEgysegID, "
                  "'Adatlap ügy ' || CAST(n AS VARCHAR(8)), (SELECT MIN(ID) FROM IktIrattariJel WHERE "
                  "Megnevezes = 'Adatlap tétel') + n % %2 FROM s, IktSavok B JOIN IktIktatoKonyv K ON "
                  "K.IktatoKonyvID = B.SavIktatoKonyv WHERE K.IKNev = 'Adatlap mérés'")
                  .arg(kEv)
                  .arg(kAgazatok),
        QStringLiteral("INSERT INTO IktAlszam (IktAlszamID, IktFoszamID, IAAlszam, IATargy, IranyID, IAElintIdo, "
                       "IAHatHozoSzerv) SELECT (SELECT COALESCE(MAX(IktAlszamID), 0) FROM IktAlszam) + F.IFFoszam, "
                       "F.IktFoszamID, 1, F.IFTargy, (SELECT MIN(ID) FROM IratIranya), (SELECT MAX(ID) FROM "
                       "IktElintezesiIdo), CASE WHEN F.IFFoszam % 2 = 0 "
                       "THEN (SELECT MAX(ID) FROM IktHatarozatHozoSzerv) END FROM IktFoszam F JOIN IktIktatoKonyv K ON "
                       "K.IktatoKonyvID = F.IFIktatoKonyvID WHERE K.IKNev = 'Adatlap mérés'"),
        QStringLiteral("INSERT INTO IktAdatlap (IktAlszamID, ALTipus) SELECT A.IktAlszamID, 'A' FROM IktAlszam A JOIN "
                       "IktFoszam F ON F.IktFoszamID = A.IktFoszamID JOIN IktIktatoKonyv K ON K.IktatoKonyvID = "
                       "F.IFIktatoKonyvID WHERE K.IKNev = 'Adatlap mérés'"),
    };
    // ANALYZE runs after the commit, so the planner has statistics of the filled tables before
    // anything is timed.
    return runBenchSteps(db, steps,
                         {QStringLiteral("IktFoszam"), QStringLiteral("IktAlszam"), QStringLiteral("IktAdatlap"),
                          QStringLiteral("IktIrattariJel"), QStringLiteral("IktAgazatok")},
                         error);
}

bool prepare(const BenchEngine &given, QString *error)
{
    // Only PostgreSQL uses the database name given here. The fill is skipped while the engine's
    // connection is open, but the program's connection is closed and opened anew on every call.
    return openOwnBenchDatabase(given, QStringLiteral("kalvora_bench_adatlapkodlista"), fill,
                                TDataModule1::adbOmniraName, error);
}

void window(benchmark::State &state, const BenchEngine &engine)
{
    if (!prepareOrSkip(state, engine, prepare))
        return;
    // Taken only after prepareOrSkip, which replaces the program's connection; a handle from
    // before would belong to the removed one.
    const QSqlDatabase db = TDataModule1::programConnection();
    Dataset ds;
    ds.setConnectionName(TDataModule1::adbOmniraName);
    ds.setSql(AdatlapkarbantartService::ListaSql(Dialect::of(db), UgyiratFeltetel{Feltetel, {}}));
    ds.setParam(QStringLiteral("IFEv"), kEv);
    ds.setParam(QStringLiteral("KonyvID"), 0);
    ds.setParam(QStringLiteral("MindenKonyv"), 1);
    qint64 rows = 0;
    for (auto _ : state) {
        // Drops the previous round's result, so that open runs the statement again, and does so
        // before the new read transaction starts. In the first round nothing is open yet.
        ds.close();
        // Lives to the end of the round, so it spans both the open and the fetch, and its start
        // and end are part of the measured time.
        StatSzuro::Olvasas olvasas(db);
        ds.open();
        ds.fetchAll();
        rows = ds.fetchedRowCount();
    }
    // The floor reports the same counter: equal counts show that both sides read equally many
    // rows.
    state.counters["rows"] = double(rows);
}

// Prepares, binds and runs the statement anew in each round without Dataset. Its time is the
// divisor of the printed ratio: 30 ms for the list against 20 ms here gives 1.50.
void floor(benchmark::State &state, const BenchEngine &engine)
{
    if (!prepareOrSkip(state, engine, prepare))
        return;
    const QSqlDatabase db = TDataModule1::programConnection();
    // The condition on G.AGAgazat drops rows that the LEFT JOINs left without a branch. A missing
    // sheet would pass as type 'A' through coalesce, but the fill gives every sub-number one.
    const QString kez = QStringLiteral(
        "SELECT A.IktAlszamID, F.IktFoszamID, J.IktAgazatID, G.AGAgazat, G.AgNev, A.IAAlszam, A.IATargy, F.IFFoszam, "
        "F.IFEv, F.IFIktatoKonyvID, F.IFEljarasJellege, coalesce(IKtIrattaritetelszamGeneralas(J.ev, J.ID, "
        "J.IktAgazatID, J.selejtid, J.LtID), J.Kod), A.IAHatHozoSzerv, A.IAHatTartalma, D.ALUgyintIdotartamA, "
        "D.ALSajatHataskorA, D.ALUjraDontA, D.ALMeltDontA, D.AL1FokHatfelulvizsgA, D.ALHataridotullepes, "
        "D.ALDontessora FROM IktAlszam A LEFT JOIN IktFoszam F ON F.IktFoszamID = A.IktFoszamID LEFT JOIN IktAdatlap D "
        "ON D.IktAlszamID = A.IktAlszamID LEFT JOIN IktIrattariJel J ON J.ID = F.IFIrattariJel LEFT JOIN IktAgazatok G "
        "ON G.IktAgazatID = J.IktAgazatID WHERE G.AGAgazat LIKE 'K1%' AND A.IAHatHozoSzerv IS NOT NULL AND "
        "D.ALUgyintIdotartamA IS NULL AND A.Aktiv = 1 AND coalesce(D.ALTipus, 'A') = 'A' AND F.IFEv = ?");
    qint64 rows = 0;
    for (auto _ : state) {
        // Reset in each round, or the counter would show the sum of the three iterations instead
        // of one reading.
        rows = 0;
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.prepare(kez);
        q.addBindValue(kEv);
        q.exec();
        while (q.next()) {
            // Fetches every column as a QVariant, so the floor also pays for converting the values
            // and not just for stepping over rows.
            readBenchColumns(q, q.record().count(), 0);
            ++rows;
        }
    }
    state.counters["rows"] = double(rows);
}

// Initialised before main, so the benchmarks are known when main runs them; databases are opened
// only once a benchmark starts. The "/floor" name added for each engine is what the reporter pairs
// the times by.
const bool registered = registerOnBenchEngines(QStringLiteral("bench_adatlapkodlista"),
                                               QStringLiteral("kalvora_bench_adatlapkodlista.db"), "AdatlapKodlista",
                                               benchmark::kMillisecond, 3, window, floor);

} // namespace adatlapkodlista_bench
