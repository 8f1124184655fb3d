// The document collector's case list for a year of 60,000 cases (count from
// KALVORA_BENCH_IRATGYUJTO_CASES) of 5,000 clients with addresses, every document of the year: the
// list as the window builds it (its statement and parameters, the order of its first column
// through ListQuery, the Dataset opened and its 500 rows read: the newest cases with their party
// names, addresses and registration numbers); against the same query written by hand with bound
// values on a bare forward-only query. On SQLite and, when KALVORA_TEST_PG is set, on PostgreSQL,
// in a database of its own.

#include "bench/BenchTable.h"
#include "common/model/lists/ListQuery.h"
#include "platform/data/Dataset.h"
#include "registry/model/registration/IratGyujtoService.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>

// Named: the benchmarks build as one unity file.
namespace iratgyujto_bench {

// Both benchmarks read the same case list from one prepared database: prepare opens it and hands
// it to fill, which builds the data only when the book named kKonyv does not hold the wanted
// number of cases. listViaWindow goes through ListQuery and Dataset, listBare through a plain
// QSqlQuery. Each gathers a checksum over the rows and passes it to DoNotOptimize, so the reading
// has a visible result. Registration happens in the initialiser of the last variable, which ties
// the pair to the available engines.
constexpr int kEv = 2026;
constexpr int kUgyfelek = 5000;
constexpr int kUtcak = 100;
// The mark by which fill finds its own book, bands and cases again. It is pasted into SQL between
// apostrophes, so it must not contain one.
const QString kKonyv = QStringLiteral("Iratgyűjtő mérése");

// After a change of this count the book no longer matches it, and the next fill rebuilds the data.
int ugyek()
{
    return benchEnvCount("KALVORA_BENCH_IRATGYUJTO_CASES", 60000);
}

// The schema, a book of the year with one band, clients with a primary address and the cases of
// the year spread over the clients, unless the book holds them already.
bool fill(QSqlDatabase &db, QString *error)
{
    if (!benchSchema(db, 12, error))
        return false;
    // The join to the book's name leaves out cases that belong to other books.
    const int megvan = benchScalar(db,
                                   QStringLiteral("SELECT COUNT(*) FROM IktFoszam F JOIN IktIktatoKonyv K ON "
                                                  "K.IktatoKonyvID = F.IFIktatoKonyvID WHERE K.IKNev = '%1'")
                                       .arg(kKonyv),
                                   -1);
    if (megvan == ugyek())
        return true;
    // A pattern for the newest id: with TelepulesID and CimTelepules it gives (SELECT
    // MAX(TelepulesID) FROM CimTelepules).
    const QString utolso = QStringLiteral("(SELECT MAX(%1) FROM %2)");
    // Cases and bands go before the book, because their subselects find it by name and would match
    // nothing once it was deleted.
    QStringList steps{
        QStringLiteral("DELETE FROM IktFoszam WHERE IFIktatoKonyvID IN (SELECT IktatoKonyvID FROM IktIktatoKonyv "
                       "WHERE IKNev = '%1')")
            .arg(kKonyv),
        QStringLiteral("DELETE FROM IktSavok WHERE SavIktatoKonyv IN (SELECT IktatoKonyvID FROM IktIktatoKonyv "
                       "WHERE IKNev = '%1')")
            .arg(kKonyv),
        QStringLiteral("DELETE FROM IktIktatoKonyv WHERE IKNev = '%1'").arg(kKonyv),
    };
    // Each row looks up its parents, so the unit comes before the book, the book before the band,
    // and streets and clients before addresses and cases. Client id 250 gets the street 250 % 100
    // = 50 below the newest and house number 250 % 200 = 50; this needs the newest 100 street ids
    // to be consecutive. Case n belongs to the client n % 5000 above the lowest id, so 60,000
    // cases give each client 12, again provided that the client ids have no gaps.
    steps << benchClientsEmptied()
          << QStringLiteral("INSERT INTO IktSzervEgyseg (SzervNev) SELECT '%1' WHERE NOT EXISTS "
                            "(SELECT 1 FROM IktSzervEgyseg WHERE SzervNev = '%1')")
                 .arg(kKonyv)
          << QStringLiteral("INSERT INTO IktIktatoKonyv (IKKod, IKNev, IKEv, SzervID) SELECT 'IG', '%1', %2, "
                            "(SELECT MAX(SzervID) FROM IktSzervEgyseg WHERE SzervNev = '%1')")
                 .arg(kKonyv)
                 .arg(kEv)
          << QStringLiteral("INSERT INTO IktSavok (SavMegnev, SavIktatoKonyv, SavAlsohatar, SavKovetkezo, "
                            "SzervEgysegID) SELECT 'Sáv', IktatoKonyvID, 1, 1, SzervID FROM IktIktatoKonyv "
                            "WHERE IKNev = '%1'")
                 .arg(kKonyv)
          << QStringLiteral("INSERT INTO CimTelepules (IrSzam, TelepulesNev) SELECT '7400', 'Kaposvár' WHERE NOT "
                            "EXISTS (SELECT 1 FROM CimTelepules WHERE TelepulesNev = 'Kaposvár')")
          << QStringLiteral("INSERT INTO CimUtca (TelepulesID, KozteruletNev, UtcaNev) ") + benchSequence(kUtcak)
                 + QStringLiteral("SELECT %1, 'Utca ' || n, 'Utca ' || n || ' utca' FROM s")
                       .arg(utolso.arg(QStringLiteral("TelepulesID"), QStringLiteral("CimTelepules")))
          << QStringLiteral("INSERT INTO SzeUgyfel (UgyfelNev) ") + benchSequence(kUgyfelek)
                 + QStringLiteral("SELECT 'Ügyfél ' || n FROM s")
          << QStringLiteral("INSERT INTO SzeUgyfelCim (UgyfelID, CimTipusID, Elsodleges, CimBeallitas, TelepulesID, "
                            "UtcaID, Hazszam) SELECT U.UgyfelID, 1, 1, 0, C.TelepulesID, C.UtcaID, "
                            "CAST(U.UgyfelID % 200 AS VARCHAR(40)) FROM SzeUgyfel U JOIN CimUtca C ON C.UtcaID = ")
                 + utolso.arg(QStringLiteral("UtcaID"), QStringLiteral("CimUtca"))
                 + QStringLiteral(" - U.UgyfelID % %1").arg(kUtcak)
          << QStringLiteral("INSERT INTO IktFoszam (IFFoszam, IFEv, IFIktatoKonyvID, IFSavID, IFSzervEgysegID, "
                            "IFTargy, IktAllapotID, IFUgyfelID, kozosID) ")
                 + benchSequence(ugyek())
                 + QStringLiteral("SELECT n, %1, B.SavIktatoKonyv, B.SavID, B.SzervEgysegID, 'Ügy ' || n, 1, "
                                  "M.Elso + n % %2, M.Elso + n % %2 FROM s, IktSavok B, "
                                  "(SELECT MIN(UgyfelID) AS Elso FROM SzeUgyfel) M "
                                  "WHERE B.SavIktatoKonyv = (SELECT IktatoKonyvID FROM IktIktatoKonyv "
                                  "WHERE IKNev = '%3')")
                       .arg(kEv)
                       .arg(kUgyfelek)
                       .arg(kKonyv);
    return runBenchSteps(db, steps,
                         {QStringLiteral("SzeUgyfel"), QStringLiteral("SzeUgyfelCim"), QStringLiteral("CimUtca"),
                          QStringLiteral("IktFoszam")},
                         error);
}

bool prepare(const BenchEngine &engine, QString *error)
{
    // fill is passed as a function and works on the database that belongs to this benchmark alone.
    return openBenchDatabase(ownBenchDatabase(engine, QStringLiteral("kalvora_bench_iratgyujto")), fill, error);
}

void listViaWindow(benchmark::State &state, const BenchEngine &engine)
{
    if (!prepareOrSkip(state, engine, prepare))
        return;
    Dataset ds;
    ds.setConnectionName(engine.connection);
    const QString sqlTemplate = IratGyujtoService::FoszamSql(ds.dialect());
    // The three fields include the two that are read back below, the key FoszamID and ugyiratszam;
    // the origin of each is the column of the same name.
    ds.addField(QStringLiteral("FoszamID"), FieldKind::Integer).setOrigin(QStringLiteral("FoszamID"));
    ds.addField(QStringLiteral("Foszam"), FieldKind::Integer).setOrigin(QStringLiteral("Foszam"));
    ds.addField(QStringLiteral("ugyiratszam"), FieldKind::String).setOrigin(QStringLiteral("ugyiratszam"));
    ds.setKeyFields({QStringLiteral("FoszamID")});
    // Ev ties the list to the year that fill wrote. The values are set once, before the measured
    // loop.
    const QList<std::pair<const char *, int>> params{{"Ev", kEv}, {"Fo", 1},  {"Gyujto", 1},       {"KonyvID", 0},
                                                     {"Mod", 3},  {"UgyfelID", 0}, {"JogiSzemelyID", 0}};
    for (const auto &[name, value] : params)
        ds.setParam(QString::fromLatin1(name), value);
    qint64 checksum = 0;
    for (auto _ : state) {
        // Built anew in each iteration, so that putting the statement together and applying it to
        // the dataset are part of the measured time.
        ListQuery query(ds.dialect(), sqlTemplate);
        query.setOrder(QStringLiteral(" ORDER BY Foszam ASC"));
        query.applyTo(ds);
        // On failure the function ends here, so a list that is too short gives no timing.
        if (!readWholeBenchList(state, ds, QStringLiteral("FoszamID"), QStringLiteral("ugyiratszam"),
                                IratGyujtoService::FoszamKorlat, checksum, "the year holds too few cases"))
            return;
    }
    benchmark::DoNotOptimize(checksum);
}

void listBare(benchmark::State &state, const BenchEngine &engine)
{
    if (!prepareOrSkip(state, engine, prepare))
        return;
    QSqlDatabase db = QSqlDatabase::database(engine.connection, false);
    const Dialect &d = Dialect::of(db);
    // The inner query picks the newest cases by descending id up to FoszamKorlat, before anything
    // is sorted for display. In the address each part is wrapped in coalesce, since a single NULL
    // would make the whole concatenation NULL; trim removes the leading space left when the town
    // is missing.
    const QString belso = d.limit(
        QStringLiteral("SELECT F.IktFoszamID AS FoszamID, COALESCE(F.IFFoszam, F.IFFoGyujto) AS Foszam, F.IFEv, "
                       "F.IFTargy AS IfTargy, F.IFIktatoKonyvID AS IktatoKonyv, F.IFUgyfelID AS Ugyfel, "
                       "F.IFJogiSzemelyID AS JogiSzemely, T.Megnevezes AS UgyTipus, "
                       "F.IFIrattariJelKod AS IrattariKod, D.DolgozoNev AS Eloado, C.Nev, "
                       "trim(coalesce(C.Telepules, '') || coalesce(' ' || C.Utca, '') || coalesce(' ' || C.Hazszam, "
                       "'')) AS Cim "
                       "FROM IktFoszam F JOIN IktIktatoKonyv K ON K.IktatoKonyvID = F.IFIktatoKonyvID "
                       "LEFT JOIN IktUgyTipus T ON T.ID = F.IFUgyTipus LEFT JOIN Dolgozo D ON D.DolgozoID = F.IFEloado "
                       "LEFT JOIN IktCimView C ON C.KozosID = F.kozosID "
                       "WHERE F.IFEv = ? AND F.Aktiv = 1 ORDER BY F.IktFoszamID DESC"),
        IratGyujtoService::FoszamKorlat);
    // The case number is put together outside the limited query, so the function runs for the
    // chosen rows and not for all cases of the year. The outer ORDER BY then sorts them as the
    // window's first column does.
    const QString sql = QStringLiteral("SELECT X.*, iktatoFoszam_osszerak(X.FoszamID) AS ugyiratszam FROM (%1) X "
                                       "ORDER BY X.Foszam")
                            .arg(belso);
    qint64 checksum = 0;
    for (auto _ : state) {
        QSqlQuery q(db);
        // Has to be set before the query is executed; Qt then need not keep rows that were already
        // read.
        q.setForwardOnly(true);
        q.prepare(sql);
        q.addBindValue(kEv);
        if (!execOrSkip(state, q))
            return;
        // The column positions are looked up once per execution, not by name for each row.
        const int id = q.record().indexOf(QStringLiteral("FoszamID"));
        const int szam = q.record().indexOf(QStringLiteral("ugyiratszam"));
        int read = 0;
        // The limit is tested before next(), so no row is fetched beyond it. A row with id 7 and a
        // number of 9 characters adds 16 to the checksum.
        for (; read < IratGyujtoService::FoszamKorlat && q.next(); ++read)
            checksum += q.value(id).toInt() + int(q.value(szam).toString().size());
        // A shorter list would make the bare query look faster than it is, so it counts as an
        // error.
        if (read != IratGyujtoService::FoszamKorlat) {
            state.SkipWithError("the year holds too few cases");
            return;
        }
    }
    benchmark::DoNotOptimize(checksum);
}

// The value itself is not used; the variable exists so that its initialiser runs before main. It
// stands last in the namespace, after kKonyv, which is therefore already constructed.
const bool registeredIratGyujto = registerOnBenchEngines(
    QStringLiteral("bench_iratgyujto"), QStringLiteral("kalvora_bench_iratgyujto.db"), "IratGyujto60k_Newest500",
    benchmark::kMillisecond, 20, listViaWindow, listBare);

} // namespace iratgyujto_bench
