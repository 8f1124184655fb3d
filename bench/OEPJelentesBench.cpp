// The health-insurance report's run over 5,000 entitlements (nursing grants of 5,000 clients)
// against 150,000 earlier report rows (30 per client, the newest equal to today's data, so a
// run writes no item): the service's run (refill, number, selection, the earlier rows of every
// entitlement, in one locked transaction) against the same statements prepared once and run by
// hand. On SQLite and, when KALVORA_TEST_PG is set, on PostgreSQL (in a database of its own).

#include "bench/BenchTable.h"
#include "welfare/model/insurance/OEPJelentesService.h"

#include <QSqlError>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

// Named: the benchmarks build as one unity file.
namespace oep_bench {

constexpr int kUgyfelek = 5000;
constexpr int kKorabbiak = 30; // earlier rows per client
// 5,000 x 30 = 150,000 rows; fill() also takes this count as the sign that the database is
// complete.
constexpr int kSorok = kUgyfelek * kKorabbiak;

bool fill(QSqlDatabase &db, QString *error)
{
    if (!benchSchema(db, 14, error))
        return false;
    // Only the number of report rows is checked, so a change to the steps that keeps this number
    // does not renew an existing database.
    if (benchTableHolds(db, QStringLiteral("oep_jelentes"), kSorok))
        return true;
    const Dialect &d = Dialect::of(db);
    // The grants start on the same day as the earlier rows, which hold it as the text
    // '2020.01.01'.
    const QString datum = benchLiteral(d.dateTimeToSql(QDateTime(QDate(2020, 1, 1), QTime(0, 0))));
    // OEPBenchUgyfel ties the running number n to the generated client key: 'OEP ' is 4 characters
    // long, so substr from 5 turns 'OEP 17' into 17. The recursive k runs from 1 to 30. In rounds
    // 1 to 29 a client's surname is 'Regi' and the round; in round 30 it is 'Vez' and n, as in
    // SzeUgyfel. Ordering by k first inserts the matching rows last, which makes them the newest
    // for a search that reads the keys downwards.
    const QStringList steps{
        QStringLiteral("DELETE FROM oep_jelentes"),
        QStringLiteral("DELETE FROM OEP_Jogosultsag"),
        QStringLiteral("DELETE FROM EllFelvetel"),
        QStringLiteral("INSERT INTO Dolgozo (DolgozoNev, TipusID) VALUES ('Kiss Anna', 1)"),
        QStringLiteral("INSERT INTO PugyUtalasTipus (PugyUtalasTipus) VALUES ('Postai')"),
        QStringLiteral("INSERT INTO EllSzamolasMod (SzamolasMod) VALUES ('Havi')"),
        QStringLiteral("INSERT INTO EllJogcim (Jogcim, EllFormaID, SzamolasModID, Folyositas) "
                       "SELECT 'Ápolási díj', 2104, MAX(SzamolasModID), 'R' FROM EllSzamolasMod"),
        QStringLiteral(
            "INSERT INTO SzeAllampolgarsag (MEGNEVEZES, AllampolgarsagKOD) VALUES ('Magyar (bench)', '348')"),
        QStringLiteral("DROP TABLE IF EXISTS OEPBenchUgyfel"),
        QStringLiteral("CREATE TABLE OEPBenchUgyfel (n INTEGER PRIMARY KEY, UgyfelID INTEGER)"),
        QStringLiteral("INSERT INTO SzeUgyfel (UgyfelNev, vez_nev, uto_nev, tajszam, allampolgarsagid, TipusID) ")
            + benchSequence(kUgyfelek)
            + QStringLiteral("SELECT 'OEP ' || n, 'Vez' || n, 'Uto', CAST(100000000 + n AS VARCHAR(11)), "
                             "(SELECT MAX(ID) FROM SzeAllampolgarsag), 'J' FROM s"),
        QStringLiteral(
            "INSERT INTO OEPBenchUgyfel (n, UgyfelID) SELECT CAST(substr(UgyfelNev, 5) AS INTEGER), UgyfelID "
            "FROM SzeUgyfel WHERE UgyfelNev LIKE 'OEP %'"),
        QStringLiteral("INSERT INTO EllFelvetel (ModulID, UgyfelID, FelvetelDatuma, FolyositasDatum, FelvUgyiratszam, "
                       "EllFormaID, JogcimID, UgyintezoID, UtalasTipusID) "
                       "SELECT 14, U.UgyfelID, %1, %1, 'H-' || U.n, 2104, (SELECT MAX(JogcimID) FROM EllJogcim), "
                       "(SELECT MAX(DolgozoID) FROM Dolgozo), (SELECT MAX(PugyUtalasTipusID) FROM PugyUtalasTipus) "
                       "FROM OEPBenchUgyfel U ORDER BY U.n")
            .arg(datum),
        // The earlier reports: the newest row of a client is his data of today.
        QStringLiteral("INSERT INTO oep_jelentes (Ev, Jel_Szam, Jel_Tet, Javitas, Taj, Vez_nev, Uto_nev, O_Kod, "
                       "Jogcim, Jel_Tip, Kezdet, Pakezd, jogosultsag_id, Fix) "
                       "WITH RECURSIVE k(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM k WHERE k < %1) "
                       "SELECT '2020', k.k, U.n, 'N', CAST(100000000 + U.n AS VARCHAR(11)), "
                       "CASE WHEN k.k = %1 THEN 'Vez' || U.n ELSE 'Regi' || k.k END, 'Uto', '348', '2080', '09', "
                       "'2020.01.01', ' ', F.FelvetelID, 1 "
                       "FROM OEPBenchUgyfel U JOIN EllFelvetel F ON F.UgyfelID = U.UgyfelID CROSS JOIN k "
                       "ORDER BY k.k, U.n")
            .arg(kKorabbiak),
    };
    return runBenchSteps(
        db, steps, {QStringLiteral("SzeUgyfel"), QStringLiteral("EllFelvetel"), QStringLiteral("oep_jelentes")}, error);
}

bool prepare(const BenchEngine &given, QString *error)
{
    registerOEPRoutines();
    return openBenchDatabase(ownBenchDatabase(given, QStringLiteral("kalvora_bench_oep")), fill, error);
}

void viaService(benchmark::State &state, const BenchEngine &engine)
{
    if (!prepareOrSkip(state, engine, prepare))
        return;
    QSqlDatabase db = QSqlDatabase::database(engine.connection, false);
    // One service object serves all iterations, so its construction is not measured.
    OEPJelentesService s(db);
    for (auto _ : state) {
        const OEPFuttatas f = s.Lekerdezes(false);
        // The benchmark stands for a run that finds nothing new. Rows written here would also stay
        // in the table and give the next iteration other data to work on.
        if (f.uj)
            state.SkipWithError("the run wrote rows");
        benchmark::DoNotOptimize(f.jelSzam);
    }
}

// The same statements, each prepared once, in one transaction.
void floor(benchmark::State &state, const BenchEngine &engine)
{
    if (!prepareOrSkip(state, engine, prepare))
        return;
    QSqlDatabase db = QSqlDatabase::database(engine.connection, false);
    const Dialect &d = Dialect::of(db);
    // Forward-only has to be set before the query is executed; it spares Qt from keeping rows that
    // have already been read.
    const auto prep = [&](const QString &sql) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.prepare(sql);
        return q;
    };
    const auto run = [&](QSqlQuery &q) { execOrSkip(state, q); };
    // Each value read goes into this sum, which is handed to DoNotOptimize() at the end, so the
    // reading cannot be dropped as useless.
    qint64 checksum = 0;
    for (auto _ : state) {
        QSqlQuery begin(db);
        // On SQLite a plain BEGIN takes no lock yet; the delete that follows takes the write lock,
        // which is then held until the commit.
        begin.exec(QStringLiteral("BEGIN"));
        // The entitlements are derived data, built anew from the grants in each run. The table
        // must be emptied first, because the same grants give the same keys again.
        QSqlQuery torol = prep(QStringLiteral("delete from OEP_Jogosultsag"));
        run(torol);
        // The grant's own key becomes the entitlement's key, so it stays the same from run to run
        // and the jogosultsag_id in the earlier report rows keeps pointing to the right one.
        QSqlQuery tolt = prep(
            QStringLiteral("insert into OEP_Jogosultsag (Jogosultsag_ID, UgyfelID, JogcimKod, Kezdete, "
                           "Vege, FelvetelID) select F.FelvetelID, F.UgyfelID, M.JogcimKod, %1, %2, "
                           "F.FelvetelID from EllFelvetel F join OEP_JogcimEllForma M on "
                           "M.EllFormaID = F.EllFormaID where F.ModulID = 14 and F.FolyositasDatum "
                           "is not null")
                .arg(d.dateTrim(QStringLiteral("F.FolyositasDatum")), d.dateTrim(QStringLiteral("F.MegszunesDatuma"))));
        run(tolt);
        QSqlQuery max = prep(QStringLiteral("SELECT MAX(ABS(Jel_Szam)) FROM oep_jelentes"));
        run(max);
        // An aggregate returns one row even from an empty table, where NULL reads as 0. With the
        // filled data the value is 30, the number of the last round.
        max.next();
        checksum += max.value(0).toInt();
        // The grants are inserted without an end date, so Vege is NULL and the condition on it
        // keeps them all. The loop below relies on the column order: 1 is the TAJ number, 3 the
        // surname and 7 the code of the entitlement.
        QSqlQuery lista = prep(QStringLiteral(
            "select u.UgyfelID, u.TAJSzam, u.Adoszam, u.Vez_Nev, u.Uto_Nev, mp.PT_Kod, ap.AllampolgarsagKOD, "
            "j.JogcimKod, j.Jogosultsag_ID, j.Kezdete, j.Vege, u.SzulIdo, TSzH.TelepulesNev, u.LeanykoriNev, "
            "u.AnyjaNeve from OEP_Jogosultsag j join SzeUgyfel u on j.UgyfelID = u.UgyfelID "
            "left outer join SzeMaganNyugdijP mp on u.MaganNyugdijPID = mp.ID "
            "left outer join SzeAllampolgarsag ap on u.AllampolgarsagID = ap.ID "
            "left outer join CimTelepules TSzH on u.SzulHely = TSzH.TelepulesID "
            "where j.JogcimKod in (?) and (j.Vege is null or j.Vege > ?) order by u.Vez_Nev, u.Uto_Nev, "
            "j.Jogosultsag_ID"));
        lista.addBindValue(QStringLiteral("2080"));
        lista.addBindValue(d.dateToSql(QDate(2010, 12, 31)));
        run(lista);
        struct Kulcs {
            QString taj, jogcim, vezNev;
        };
        // The keys are copied out so that the selection is read to its end before the search for
        // earlier rows begins.
        QList<Kulcs> kulcsok;
        // Every value of the selection read, as the run reads it.
        while (lista.next()) {
            for (int c = 0; c < 15; ++c)
                checksum += lista.value(c).toString().size();
            kulcsok << Kulcs{lista.value(1).toString(), lista.value(7).toString(), lista.value(3).toString()};
        }
        // Prepared once and executed for each selected entitlement. The descending key puts the
        // newest report row first.
        QSqlQuery korabbi = prep(QStringLiteral("select OEP_JelentesID, Vez_nev, Uto_nev, O_Kod, Jogcim, Taj, Kezdet, "
                                                "Vege, Szun_Kezd, Szun_Veg, jogosultsag_id from oep_jelentes where "
                                                "Taj = ? and Jogcim = ? order by OEP_JelentesID desc"));
        // Read from the newest up to the row that matches, as the run does.
        for (const Kulcs &k : std::as_const(kulcsok)) {
            korabbi.addBindValue(k.taj);
            korabbi.addBindValue(k.jogcim);
            run(korabbi);
            // With the filled data the first row already matches: for client 17 it holds 'Vez17',
            // so 1 of his 30 rows is read. Without a match the loop would go through all 30.
            while (korabbi.next()) {
                for (int c = 0; c < 11; ++c)
                    checksum += korabbi.value(c).toString().size();
                const QString vezNev = korabbi.value(1).toString();
                if (vezNev == k.vezNev)
                    break;
            }
            // The break can leave rows unread. finish() releases the open result but keeps the
            // statement prepared for the next key.
            korabbi.finish();
        }
        // Ends the transaction begun by hand above; the BEGIN of the next iteration needs it
        // closed.
        db.commit();
    }
    benchmark::DoNotOptimize(checksum);
}

// The initialisation of this constant registers both variants at program start; nothing else has
// to call them.
const bool registeredOEP = registerOnBenchEngines(
    QStringLiteral("bench_oep"), QStringLiteral("kalvora_bench_oep_150k.db"), "OEPJelentes150k_Futtatas",
    benchmark::kMillisecond, 3, viaService, floor);

} // namespace oep_bench
