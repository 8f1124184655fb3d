// The group registration wizard's working tables over 100,000 persons (count from
// KALVORA_BENCH_CSOPORTOS_PERSONS) and 60,000 cases of a book and year: the wizard's service
// makes and fills both tables and chooses every person of a name filter that leaves half of them
// (50,000) listed, in the list's order, then drops the tables; against the same CREATE, INSERT
// ... SELECT, window-function UPDATE and DROP written by hand. On SQLite and, when
// KALVORA_TEST_PG is set, on PostgreSQL, in a database of its own.

#include "bench/BenchTable.h"
#include "common/model/lists/ListFilter.h"
#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"
#include "registry/model/registration/CsoportosiktatasService.h"

#include <QSqlQuery>
#include <benchmark/benchmark.h>

// Named: the benchmarks build as one unity file.
namespace csoportosiktatas_bench {

// The year of the book and of its cases; the service and the query by hand both select by it, so
// the three must agree.
constexpr int kEv = 2026;
// Also the mark of a finished fill: fill() compares the stored cases with it, so changing it
// rebuilds the data at the next run.
constexpr int kUgyek = 60000;
const QString kKonyv = QStringLiteral("Csoportos iktatás mérése");

// Shares its environment variable with the group run's benchmark, where the default is 2,000;
// setting it changes both.
int szemelyek()
{
    return benchEnvCount("KALVORA_BENCH_CSOPORTOS_PERSONS", 100000);
}

// Persons named "Szabó n" (even n) and "Kiss n" (odd n), a book of the year with its cases.
bool fill(QSqlDatabase &db, QString *error)
{
    if (!benchSchema(db, 12, error))
        return false;
    // Skips the slow fill when both counts are exact. A changed person count or a fill that broke
    // off halfway fails the test, and the data is then built anew from the deletes on.
    if (benchScalar(db, QStringLiteral("SELECT COUNT(*) FROM SzeUgyfel"), -1) == szemelyek()
        && benchScalar(db,
                       QStringLiteral("SELECT COUNT(*) FROM IktFoszam F JOIN IktIktatoKonyv K ON "
                                      "K.IktatoKonyvID = F.IFIktatoKonyvID WHERE K.IKNev = '%1'")
                           .arg(kKonyv),
                       -1)
            == kUgyek)
        return true;
    // Cases and bands are found through the book's name, so the book itself has to go last.
    QStringList steps{
        QStringLiteral("DELETE FROM IktFoszam WHERE IFIktatoKonyvID IN (SELECT IktatoKonyvID FROM IktIktatoKonyv "
                       "WHERE IKNev = '%1')")
            .arg(kKonyv),
        QStringLiteral("DELETE FROM IktSavok WHERE SavIktatoKonyv IN (SELECT IktatoKonyvID FROM IktIktatoKonyv "
                       "WHERE IKNev = '%1')")
            .arg(kKonyv),
        QStringLiteral("DELETE FROM IktIktatoKonyv WHERE IKNev = '%1'").arg(kKonyv),
    };
    // Each insert reads what earlier ones made: the book takes its unit, the band its book, and
    // the cases copy book, band and unit from the band's row. That row is the only one of the
    // book, so joining it to the sequence gives one case per number.
    steps << benchClientsEmptied()
          << QStringLiteral("INSERT INTO IktSzervEgyseg (SzervNev) SELECT '%1' WHERE NOT EXISTS "
                            "(SELECT 1 FROM IktSzervEgyseg WHERE SzervNev = '%1')")
                 .arg(kKonyv)
          << QStringLiteral("INSERT INTO IktIktatoKonyv (IKKod, IKNev, IKEv, SzervID) SELECT 'CS', '%1', %2, "
                            "(SELECT MAX(SzervID) FROM IktSzervEgyseg WHERE SzervNev = '%1')")
                 .arg(kKonyv)
                 .arg(kEv)
          << QStringLiteral("INSERT INTO IktSavok (SavMegnev, SavIktatoKonyv, SavAlsohatar, SavKovetkezo, "
                            "SzervEgysegID) SELECT 'Sáv', IktatoKonyvID, 1, 1, SzervID FROM IktIktatoKonyv "
                            "WHERE IKNev = '%1'")
                 .arg(kKonyv)
          << QStringLiteral("INSERT INTO SzeUgyfel (UgyfelNev) ") + benchSequence(szemelyek())
                 + QStringLiteral("SELECT CASE WHEN n % 2 = 0 THEN 'Szabó ' ELSE 'Kiss ' END || n FROM s")
          << QStringLiteral("INSERT INTO IktFoszam (IFFoszam, IFEv, IFIktatoKonyvID, IFSavID, IFSzervEgysegID, "
                            "IFTargy, IktAllapotID) ")
                 + benchSequence(kUgyek)
                 + QStringLiteral("SELECT n, %1, B.SavIktatoKonyv, B.SavID, B.SzervEgysegID, 'Ügy ' || n, 1 "
                                  "FROM s, IktSavok B WHERE B.SavIktatoKonyv = (SELECT IktatoKonyvID FROM "
                                  "IktIktatoKonyv WHERE IKNev = '%2')")
                       .arg(kEv)
                       .arg(kKonyv);
    return runBenchSteps(db, steps, {QStringLiteral("SzeUgyfel"), QStringLiteral("IktFoszam")}, error);
}

// Called by both sides of the comparison; the second one finds the counts in place and leaves
// fill() early.
bool prepare(const BenchEngine &engine, QString *error)
{
    return openBenchDatabase(ownBenchDatabase(engine, QStringLiteral("kalvora_bench_csoportosiktatas")), fill, error);
}

// The name is enough to find a single row, since fill() deletes the book of this name before
// inserting it.
qint64 konyv(const QSqlDatabase &db)
{
    return benchScalar(db, QStringLiteral("SELECT IktatoKonyvID FROM IktIktatoKonyv WHERE IKNev = '%1'").arg(kKonyv));
}

void viaService(benchmark::State &state, const BenchEngine &engine)
{
    if (!prepareOrSkip(state, engine, prepare))
        return;
    // The false means that the connection is not opened here; prepareOrSkip() has to have done
    // that.
    QSqlDatabase db = QSqlDatabase::database(engine.connection, false);
    const qint64 k = konyv(db);
    ListFilter szuro;
    // "Sz" keeps the persons named Szabó, those with even numbers, and leaves out the ones named
    // Kiss.
    szuro.addTyped(FieldKind::String, QStringLiteral("C.Nev"), QStringLiteral("Ügyfelek neve"), QStringLiteral("Sz"));
    // The order a list would have, by name in Hungarian collation; byHand() builds its window's
    // order from the same dialect call.
    const QString rend = Dialect::of(db).collateHu(QStringLiteral("C.Nev")) + QStringLiteral(" ASC");
    for (auto _ : state) {
        CsoportosiktatasService s(db);
        try {
            s.Letrehoz(k, kEv);
            s.Mindet(s.Ugyfelek(), szuro, rend);
            // Makes sure that the pass did the intended work: of the numbers 1 to 100,000 half are
            // even, so 50,000 persons must be chosen. The count runs within the measured time.
            if (s.Kijelolt(s.Ugyfelek()) != szemelyek() / 2) {
                state.SkipWithError("the filter chose another number of persons");
                // The early exits drop the working tables too, as the connection outlives this
                // function.
                s.Torol();
                return;
            }
        } catch (const DatasetError &e) {
            state.SkipWithError(e.message().toStdString().c_str());
            s.Torol();
            return;
        }
        s.Torol();
    }
}

// The floor: the same tables, fills, choice and drops as plain SQL, with the dialect supplying
// only what differs between the engines.
void byHand(benchmark::State &state, const BenchEngine &engine)
{
    if (!prepareOrSkip(state, engine, prepare))
        return;
    QSqlDatabase db = QSqlDatabase::database(engine.connection, false);
    const Dialect &d = Dialect::of(db);
    const qint64 k = konyv(db);
    const QString jel = d.columnType(FieldKind::Boolean);
    int kor = 0;
    for (auto _ : state) {
        // The counter rises here and is reused for the second name, so the two tables of a round
        // share a number: temp_kezi_a_1 with temp_kezi_f_1, then the pair ending in 2.
        const QString a = QStringLiteral("temp_kezi_a_%1").arg(++kor);
        const QString f = QStringLiteral("temp_kezi_f_%1").arg(kor);
        QSqlQuery q(db);
        // Run in this order, because the insert fills the first of the two tables just made.
        const QStringList ddl{
            d.createTempTable(a, QStringLiteral("KozosID INTEGER, sorszam INTEGER DEFAULT 0, kijelol %1 DEFAULT 0").arg(jel)),
            d.createTempTable(f,
                              QStringLiteral("IktFoszamID INTEGER, sorszam INTEGER DEFAULT 0, kijelol %1 DEFAULT 0").arg(jel)),
            QStringLiteral("INSERT INTO %1 (KozosID) SELECT KozosID FROM IktCimView").arg(a)};
        for (const QString &sql : ddl)
            if (!execOrSkip(state, q, sql))
                return;
        // A table name cannot be a bound value, so it is put into the text, while the book and the
        // year are bound.
        q.prepare(QStringLiteral("INSERT INTO %1 (IktFoszamID) SELECT IktFoszamID FROM IktFoszam "
                                 "WHERE IFIktatoKonyvID = ? AND IFEv = ?")
                      .arg(f));
        q.addBindValue(k);
        q.addBindValue(kEv);
        if (!execOrSkip(state, q))
            return;
        // The filter sits inside the subquery, so only chosen persons are numbered and sorszam
        // runs from 1 to 50,000 without gaps. KozosID as the second key settles the order of equal
        // names. The outer WHERE leaves the other persons at their defaults, unchosen and with 0.
        q.prepare(QStringLiteral("UPDATE %1 AS T SET kijelol = 1, sorszam = ? + R.rn FROM (SELECT A.KozosID AS kulcs, "
                                 "ROW_NUMBER() OVER (ORDER BY %2, A.KozosID) AS rn FROM %1 A "
                                 "LEFT JOIN IktCimView C ON C.KozosID = A.KozosID WHERE %3) R WHERE T.KozosID = R.kulcs")
                      .arg(a, d.collateHu(QStringLiteral("C.Nev")), d.likeCI(QStringLiteral("C.Nev"), QStringLiteral("?"))));
        // Bound in the order of the text: first the number to count on from, 0 as nobody is chosen
        // yet, so the first person gets 1; then the pattern.
        q.addBindValue(0);
        q.addBindValue(QStringLiteral("Sz%"));
        if (!execOrSkip(state, q))
            return;
        // Dropping is part of the measured pass, as Torol() is on the service's side.
        for (const QString &t : {a, f})
            if (!execOrSkip(state, q, QStringLiteral("DROP TABLE %1").arg(t)))
                return;
    }
}

// A database of its own: the group run's benchmark fills the same client table with other names.
const bool registeredCsoportos = registerOnBenchEngines(
    QStringLiteral("bench_csoportosiktatas"), QStringLiteral("kalvora_bench_csoportosiktatas.db"),
    "Csoportosiktatas100k_Mindet50k",
    benchmark::kMillisecond, 3, viaService, byHand);

} // namespace csoportosiktatas_bench
