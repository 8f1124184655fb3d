// Circular decision letters: the merge variables of 200 grants (each with its client's address
// and household, prescriptions, twelve payment items of the year, a deduction and a suspension)
// collected and written to the variable file, letter after letter; against the floor of running
// the same statements (as the collection ran them, captured beforehand) through statements
// prepared once. On SQLite and, when KALVORA_TEST_PG is set, on PostgreSQL.

#include "bench/BenchTable.h"
#include "database/Schema.h"
#include "welfare/ui/letters/SzovegSzerkDM.h"
#include "welfare/model/letters/SzovegSzerkService.h"
#include "platform/data/ConnectionString.h"

#include <QDate>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

// Named: the benchmarks build as one unity file.
namespace szovegszerk_bench {

// Sets how many grants fill creates, and both fill's reuse test and prepare's final count are
// measured against it. The database file name and the benchmark names carry 200 as plain text, so
// they have to be changed by hand along with it.
constexpr int kFelvetelek = 200;

// Brings the database to the wanted content, or leaves it alone when the counts already match. It
// is handed to openBenchDatabase as a callback, so the three benchmarks of an engine can share one
// filled database.
bool fill(QSqlDatabase &db, QString *error)
{
    if (!benchSchema(db, 14, error))
        return false;
    QSqlQuery q(db);
    // Reuse needs exactly 200 grants and 12 * 200 = 2400 payment items. Only these two counts are
    // compared, so after editing other rows in the steps, a database that already holds both
    // numbers is taken as it is. A failing count query falls through to the refill.
    if (q.exec(QStringLiteral("SELECT (SELECT COUNT(*) FROM EllFelvetel), (SELECT COUNT(*) FROM PugyPenzugy)"))
        && q.next() && q.value(0).toInt() == kFelvetelek && q.value(1).toInt() == 12 * kFelvetelek)
        return true;
    // Ends the count query before the steps below change the same tables; on SQLite a SELECT still
    // active keeps its read lock.
    q.finish();
    const Dialect &d = Dialect::of(db);
    // The payment items go into the current year because kerdes asks for letters dated today. The
    // grant, suspension and deduction start on 10 January of the year before, so they precede
    // every item.
    const int ev = QDate::currentDate().year();
    const QString datum = benchLiteral(d.dateTimeToSql(QDateTime(QDate(ev - 1, 1, 10), QTime(0, 0))));
    const QString szulido = benchLiteral(d.dateToSql(QDate(1970, 1, 1)));
    const QString osszeg = d.currencyToSql(Currency::fromInt(25600)).toString();
    // Twelve one-row SELECTs, joined later by UNION ALL, form a month table M. Cross joined with
    // the grants it yields twelve items each, dated 5 January plus h - 1 months: h = 1 stays on 5
    // January, h = 12 gives 5 December.
    QStringList honapok;
    for (int m = 1; m <= 12; ++m)
        honapok << QStringLiteral("SELECT %1 AS h").arg(m);
    // The order matters: dependent rows are deleted before the rows they point to, and parents are
    // inserted first because later steps find them with MAX(id). Lookup tables such as
    // CimTelepules and Dolgozo are not emptied, so a refill adds to them. EllJogcim is emptied and
    // gets its row from form 2103; with a single row there, the CROSS JOIN makes one grant per
    // client. Alapterulet holds the client's id for the moment, which is how the SzeTag step
    // matches each household to its member.
    const QStringList steps{
        QStringLiteral("DELETE FROM PugyLevonas"),
        QStringLiteral("DELETE FROM PugyPenzugy"),
        QStringLiteral("DELETE FROM EllEloiras"),
        QStringLiteral("DELETE FROM EllSzunet"),
        QStringLiteral("DELETE FROM EllFelvetel"),
        QStringLiteral("DELETE FROM SzeTag"),
        QStringLiteral("DELETE FROM SzeHaztartas"),
        QStringLiteral("DELETE FROM SzeUgyfelCim"),
        QStringLiteral("DELETE FROM SzeUgyfel"),
        QStringLiteral("DELETE FROM EllJogcim"),
        QStringLiteral("INSERT INTO CimTelepules (IrSzam, TelepulesNev) VALUES ('9999', 'Példafalva')"),
        QStringLiteral("INSERT INTO CimUtca (TelepulesID, KozteruletNev, UtcaNev) "
                       "SELECT MAX(TelepulesID), 'Fő', 'Fő utca' FROM CimTelepules"),
        QStringLiteral("INSERT INTO Dolgozo (DolgozoNev, TipusID) VALUES ('Kiss Anna', 1)"),
        QStringLiteral("INSERT INTO PugyUtalasTipus (PugyUtalasTipus) VALUES ('Postai')"),
        QStringLiteral("INSERT INTO EllSzamolasMod (SzamolasMod) VALUES ('Havi')"),
        QStringLiteral("INSERT INTO LevonasCsoport (LevonasCsoport) VALUES ('Közüzem')"),
        QStringLiteral("INSERT INTO LevonasJogcim (LevonasJogcim, LevonasCsoportID) "
                       "SELECT 'Víz', MAX(LevonasCsoportID) FROM LevonasCsoport"),
        QStringLiteral("INSERT INTO JogiSzemely (Nev) VALUES ('Vízmű')"),
        QStringLiteral("INSERT INTO EllJogcim (Jogcim, EllFormaID, SzamolasModID, Folyositas) "
                       "SELECT 'Jogcím', F.EllFormaID, (SELECT MAX(SzamolasModID) FROM EllSzamolasMod), 'R' "
                       "FROM EllForma F WHERE F.EllFormaID = 2103"),
        QStringLiteral("INSERT INTO SzeUgyfel (UgyfelNev, szulido, anyjaneve, tajszam, aktiv, TipusID, szulhely) ")
            + benchSequence(kFelvetelek)
            + QStringLiteral("SELECT 'Ügyfél ' || n, %1, 'Anya ' || n, '123456789', 1, 'J', "
                             "(SELECT MAX(TelepulesID) FROM CimTelepules) FROM s")
                  .arg(szulido),
        QStringLiteral("INSERT INTO SzeUgyfelCim (UgyfelID, CimTipusID, Elsodleges, TelepulesID, UtcaID, Hazszam) "
                       "SELECT U.UgyfelID, 1, 1, (SELECT MAX(TelepulesID) FROM CimTelepules), "
                       "(SELECT MAX(UtcaID) FROM CimUtca), '12.' FROM SzeUgyfel U"),
        QStringLiteral("INSERT INTO SzeHaztartas (Egyuttlakok, Alapterulet) SELECT 1, U.UgyfelID FROM SzeUgyfel U"),
        QStringLiteral("INSERT INTO SzeTag (HaztartasID, TagID, Datum) SELECT H.HaztartasID, "
                       "(SELECT U.UgyfelID FROM SzeUgyfel U WHERE U.UgyfelID = H.Alapterulet), %1 FROM SzeHaztartas H")
            .arg(datum),
        QStringLiteral(
            "INSERT INTO EllFelvetel (UgyfelID, FelvetelDatuma, FolyositasDatum, FelvUgyiratszam, EllFormaID, "
            "JogcimID, UgyintezoID, UtalasTipusID, FelvEgyFoJov, Megjegyzes) "
            "SELECT U.UgyfelID, %1, %1, 'H-' || U.UgyfelID, J.EllFormaID, J.JogcimID, "
            "(SELECT MAX(DolgozoID) FROM Dolgozo), (SELECT MAX(PugyUtalasTipusID) FROM PugyUtalasTipus), "
            "50000, 'Megjegyzés' FROM SzeUgyfel U CROSS JOIN EllJogcim J")
            .arg(datum),
        QStringLiteral("INSERT INTO EllEloiras (FelvetelID, EloirasDatum, PenzOsszeg, PenznemID) "
                       "SELECT F.FelvetelID, %1, %2, (SELECT MIN(PenznemID) FROM Penznem WHERE RovidNev = 'HUF') "
                       "FROM EllFelvetel F")
            .arg(datum, osszeg),
        QStringLiteral("INSERT INTO PugyPenzugy (FelvetelID, EsedekesDatum, UtalasOsszeg, UtalasPenznemID, "
                       "PugyUtalasTipusID) SELECT F.FelvetelID, %1, %2, "
                       "(SELECT MIN(PenznemID) FROM Penznem WHERE RovidNev = 'HUF'), F.UtalasTipusID "
                       "FROM EllFelvetel F CROSS JOIN (%3) M")
            .arg(d.addMonths(benchLiteral(d.dateTimeToSql(QDateTime(QDate(ev, 1, 5), QTime(0, 0)))),
                             QStringLiteral("M.h - 1")),
                 osszeg, honapok.join(QStringLiteral(" UNION ALL "))),
        QStringLiteral("INSERT INTO EllSzunet (FelvetelID, Kezdete, KezdeteHatSzam) "
                       "SELECT F.FelvetelID, %1, 'SZ-' || F.FelvetelID FROM EllFelvetel F")
            .arg(datum),
        QStringLiteral("INSERT INTO PugyLevonas (FelvetelID, LevonasJogcimID, LevonasKezdete, Szazalek, "
                       "CelJogiSzemelyID) SELECT F.FelvetelID, (SELECT MAX(LevonasJogcimID) FROM LevonasJogcim), "
                       "%1, 10, (SELECT MAX(JogiSzemelyID) FROM JogiSzemely) FROM EllFelvetel F")
            .arg(datum),
    };
    q.finish();
    return runBenchSteps(db, steps, {}, error);
}

// Opens and fills the engine's database, then lists the grants the letters are written for. It
// succeeds only with exactly kFelvetelek ids, so a timing always stands for the full set.
bool prepare(const BenchEngine &engine, QList<int> *ids, QString *error)
{
    if (!openBenchDatabase(engine, fill, error))
        return false;
    // The false tells Qt not to open the connection here; openBenchDatabase has to come first.
    QSqlQuery q(QSqlDatabase::database(engine.connection, false));
    if (!q.exec(QStringLiteral("SELECT FelvetelID FROM EllFelvetel ORDER BY FelvetelID"))) {
        *error = q.lastError().text();
        return false;
    }
    // Emptied so that ids left in the caller's list cannot upset the count checked at the end.
    ids->clear();
    while (q.next())
        *ids << q.value(0).toInt();
    return ids->size() == kFelvetelek;
}

// Builds the request for one letter. The program type is the same 14 that fill gives benchSchema,
// and the date is today, which puts it in the year of the payment items.
SzovegSzerk::Kerdes kerdes(int felvetel)
{
    SzovegSzerk::Kerdes k;
    k.programType = 14;
    k.userId = 1;
    k.felvetelId = felvetel;
    k.ma = QDate::currentDate();
    return k;
}

// Times the whole job: one iteration collects and writes all 200 letters, so the reported time is
// for the set and not for a letter.
void letters(benchmark::State &state, const BenchEngine &engine)
{
    QTemporaryDir dir;
    // Set before any letter is written, so that data paths derived from this variable fall inside
    // the temporary folder. dir deletes that folder when it goes out of scope and therefore has to
    // live through the loop.
    qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toUtf8());
    QList<int> ids;
    if (!prepareOrSkip(state, [&](QString *error) { return prepare(engine, &ids, error); }))
        return;
    const QSqlDatabase db = QSqlDatabase::database(engine.connection, false);
    for (auto _ : state)
        for (int id : ids) {
            const SzovegSzerk::Adatok adatok = SzovegSzerk::Gyujt(db, kerdes(id));
            if (!SzovegSzerk::IrValtozoFajl(adatok)) {
                state.SkipWithError("the variable file could not be written");
                break;
            }
        }
}

// The collection alone, without the variable file.
void collect(benchmark::State &state, const BenchEngine &engine)
{
    QList<int> ids;
    if (!prepareOrSkip(state, [&](QString *error) { return prepare(engine, &ids, error); }))
        return;
    const QSqlDatabase db = QSqlDatabase::database(engine.connection, false);
    // Passing the size of the master list to DoNotOptimize keeps the compiler from treating the
    // collected result as unused.
    for (auto _ : state)
        for (int id : ids)
            benchmark::DoNotOptimize(SzovegSzerk::Gyujt(db, kerdes(id)).master.size());
}

// Works in two phases: an untimed collection of each letter records its statements with their
// values, then the timed loop replays them in the same order and reads the results without
// building any letter.
void floor(benchmark::State &state, const BenchEngine &engine)
{
    QList<int> ids;
    if (!prepareOrSkip(state, [&](QString *error) { return prepare(engine, &ids, error); }))
        return;
    const QSqlDatabase db = QSqlDatabase::database(engine.connection, false);
    // The statements each letter runs, captured once.
    QList<QList<QPair<QString, QVariantList>>> naplok;
    for (int id : ids) {
        QList<QPair<QString, QVariantList>> naplo;
        SzovegSzerk::Kerdes k = kerdes(id);
        // The collection writes its log through this pointer. naplo lives for one pass only, so it
        // is copied into naplok before the pass ends.
        k.naplo = &naplo;
        SzovegSzerk::Gyujt(db, k);
        naplok << naplo;
    }
    // Keyed by SQL text and kept outside the timed loop: a text that occurs in all 200 letters is
    // prepared once, in the first iteration, and then only executed with new values.
    QHash<QString, std::shared_ptr<QSqlQuery>> prepared;
    for (auto _ : state)
        for (const auto &naplo : naplok)
            for (const auto &[sql, binds] : naplo) {
                // A text not met before gets an empty pointer here, which is the sign that it
                // still has to be prepared. The reference stays valid because nothing else is
                // inserted while it is in use.
                std::shared_ptr<QSqlQuery> &q = prepared[sql];
                if (!q) {
                    q = std::make_shared<QSqlQuery>(db);
                    // Has to precede prepare; a forward-only query need not keep the rows already
                    // passed, which suits a single read through the result.
                    q->setForwardOnly(true);
                    q->prepare(sql);
                }
                // Values are bound by position, so the log has to keep them in placeholder order.
                for (int i = 0; i < binds.size(); ++i)
                    q->bindValue(i, binds[i]);
                if (!q->exec()) {
                    state.SkipWithError(q->lastError().text().toStdString().c_str());
                    return;
                }
                // Reads every column of every row, so that the floor also pays for fetching the
                // data and not just for executing.
                while (q->next())
                    for (int c = 0; c < q->record().count(); ++c)
                        benchmark::DoNotOptimize(q->value(c));
                // Releases the result but keeps the statement prepared for its next use.
                q->finish();
            }
}

// The initialiser runs before main, which is how the benchmarks get registered; the value true has
// no other use. Each engine gets the full letters, the collection alone and the floor, all with
// three fixed iterations so that they do equal numbers of passes.
const bool registeredSzovegSzerk = [] {
    static const std::vector<BenchEngine> engines = benchEngines(QStringLiteral("bench_szovegszerk"),
                                                                 QStringLiteral("kalvora_bench_szovegszerk_200.db"));
    for (const BenchEngine &e : engines) {
        const std::string name = std::string("HatarozatLevelek200/") + e.name;
        benchmark::RegisterBenchmark(name.c_str(), letters, e)->Unit(benchmark::kMillisecond)->Iterations(3);
        benchmark::RegisterBenchmark((name + "/adatok").c_str(), collect, e)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
        benchmark::RegisterBenchmark((name + "/floor").c_str(), floor, e)->Unit(benchmark::kMillisecond)->Iterations(3);
    }
    return true;
}();

} // namespace szovegszerk_bench
