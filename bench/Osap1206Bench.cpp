// The state statistics 1206 over a year of 5,000 grants (60 titles in 30 groups), 60,000 payment
// items and 3,000 applications, with 300 cells over the ten tables (measures 1-5 by group, the
// last table's staff by job class): the computation as the window runs it (stat_progress, then
// Statisztika2016 per row and the closing call, in one transaction), against hand-written
// set-based statements for the same cells (one grouped query per measure, the cells written by
// one prepared update in one transaction). On SQLite and, when KALVORA_TEST_PG is set, on
// PostgreSQL (in a database of its own).

#include "bench/BenchTable.h"
#include "welfare/model/statistics/OsapService.h"

#include <QDate>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

// Named: the benchmarks build as one unity file.
namespace osap_bench {

// Fills a database with statistics cells and the grants, payments, applications and staff they
// count, then times two ways of computing the cells' values. fill builds the rows, and prepare
// opens them under a connection name of their own, which programDb looks up again for both
// benchmarks. viaRoutine leaves the work to OsapService, while floor runs one grouped query per
// measure and writes each result to the cells with that measure and group. Both work on the same
// osap rows.
constexpr int kFelvetelek = 5000;
constexpr int kHonapok = 12;
constexpr int kJogcimek = 60;
constexpr int kCsoportok = 30;
constexpr int kKerelmek = 3000;
constexpr int kElsoForma = 92001;
constexpr int kCellak = 300;

// Rebuilds the rows unless the database already holds the 300 cells and 5,000 x 12 = 60,000 items.
// A change to the data below that leaves those two counts alone doesn't reach a database filled
// earlier, which then has to be emptied first.
bool fill(QSqlDatabase &db, QString *error)
{
    if (!benchSchema(db, 14, error))
        return false;
    if (benchTableHolds(db, QStringLiteral("osap"), kCellak)
        && benchTableHolds(db, QStringLiteral("PugyPenzugy"), kFelvetelek * kHonapok))
        return true;
    const Dialect &d = Dialect::of(db);
    const auto nap = [&d](const QDate &x) { return benchLiteral(d.dateTimeToSql(QDateTime(x, QTime(0, 0)))); };
    const QString penz = d.currencyLiteral(Currency::fromInt(1000));
    // Rows that name others are deleted before the rows they name, and the inserts run the other
    // way round. Titles and forms are removed from 92001 up, so lower ones stay. The two group
    // links of a title lie 7 apart and can't coincide: title 10 goes to groups 11 and 18.
    QStringList steps{
        QStringLiteral("DELETE FROM osap"),
        QStringLiteral("DELETE FROM PugyPenzugy"),
        QStringLiteral("DELETE FROM EllKerelem"),
        QStringLiteral("DELETE FROM EllFelvetel"),
        QStringLiteral("DELETE FROM EllJogcimBesorolas"),
        QStringLiteral("DELETE FROM EllBesorolas"),
        QStringLiteral("DELETE FROM EllJogcim WHERE EllFormaID >= %1").arg(kElsoForma),
        QStringLiteral("DELETE FROM EllForma WHERE EllFormaID >= %1").arg(kElsoForma),
        QStringLiteral("INSERT INTO Dolgozo (DolgozoNev, TipusID, KshMunkakor) ") + benchSequence(40)
            + QStringLiteral("SELECT 'Ügyintéző ' || n, 1, n % 6 FROM s"),
        QStringLiteral("INSERT INTO PugyUtalasTipus (PugyUtalasTipus) VALUES ('Postai')"),
        QStringLiteral("INSERT INTO EllSzamolasMod (SzamolasMod) VALUES ('Havi')"),
        QStringLiteral("INSERT INTO SzeUgyfel (UgyfelNev, TipusID) ") + benchSequence(kFelvetelek / 2)
            + QStringLiteral("SELECT 'Ügyfél ' || n, 'J' FROM s"),
        QStringLiteral("INSERT INTO EllForma (EllFormaID, EllForma, Fizetes, ModulID) ") + benchSequence(3)
            + QStringLiteral("SELECT %1 + n, 'Támogatás ' || n, 'P', 14 FROM s").arg(kElsoForma - 1),
        QStringLiteral("INSERT INTO EllJogcim (Jogcim, EllFormaID, SzamolasModID, Folyositas) ")
            + benchSequence(kJogcimek)
            + QStringLiteral("SELECT 'Jogcím ' || n, %1 + n % 3, (SELECT MAX(SzamolasModID) FROM EllSzamolasMod), 'E' "
                             "FROM s")
                  .arg(kElsoForma),
        QStringLiteral("INSERT INTO EllBesorolas (BesorolasID, Besorolas, Kell, dbtipus) ") + benchSequence(kCsoportok)
            + QStringLiteral("SELECT n, 'Csoport ' || n, 0, 0 FROM s"),
        // Every title in two groups.
        QStringLiteral("INSERT INTO EllJogcimBesorolas (BesorolasID, EllFormaID, JogcimID) "
                       "SELECT 1 + J.JogcimID % %1, J.EllFormaID, J.JogcimID FROM EllJogcim J WHERE J.EllFormaID >= %2")
            .arg(kCsoportok)
            .arg(kElsoForma),
        QStringLiteral("INSERT INTO EllJogcimBesorolas (BesorolasID, EllFormaID, JogcimID) "
                       "SELECT 1 + (J.JogcimID + 7) % %1, J.EllFormaID, J.JogcimID FROM EllJogcim J "
                       "WHERE J.EllFormaID >= %2")
            .arg(kCsoportok)
            .arg(kElsoForma),
    };
    // Decided from 2015 to 2017, a third of them ended in the year.
    const QString felvetel = QStringLiteral(
        "INSERT INTO EllFelvetel (UgyfelID, FelvetelDatuma, FolyositasDatum, MegszunesDatuma, FelvUgyiratszam, "
        "EllFormaID, JogcimID, UgyintezoID, UtalasTipusID) %1 SELECT (SELECT MIN(UgyfelID) FROM SzeUgyfel) + n %% %2, "
        "%3, %3, %4, 'H-' || n, J.EllFormaID, J.JogcimID, (SELECT MAX(DolgozoID) FROM Dolgozo), "
        "(SELECT MAX(PugyUtalasTipusID) FROM PugyUtalasTipus) FROM s JOIN EllJogcim J ON J.JogcimID = "
        "(SELECT MIN(JogcimID) FROM EllJogcim WHERE EllFormaID >= %5) + n %% %6 WHERE n %% 3 = %7");
    // The three days make the measures differ: grants of 2015 run through the whole of 2016, those
    // of March 2016 are new in the year and end on 30 September, and those of February 2017 lie
    // after it.
    const QString decided[] = {nap(QDate(2015, 6, 1)), nap(QDate(2016, 3, 1)), nap(QDate(2017, 2, 1))};
    // Each pass takes the n with n % 3 = k, so together they use every n once. Title ids must run
    // without gaps, because the join drops a grant whose computed title is missing. QString::arg
    // leaves doubled percent signs alone, so replace makes them SQL's modulo.
    for (int k = 0; k < 3; ++k)
        steps << felvetel.arg(benchSequence(kFelvetelek))
                     .arg(kFelvetelek / 2)
                     .arg(decided[k], k == 1 ? nap(QDate(2016, 9, 30)) : QStringLiteral("NULL"))
                     .arg(kElsoForma)
                     .arg(kJogcimek)
                     .arg(k)
                     .replace(QStringLiteral("%%"), QStringLiteral("%"));
    // Copied from the grants, so it must follow them. The filing day is the grant's decision day,
    // so only the grants of March 2016 give measure 5 something to count.
    steps <<
        QStringLiteral("INSERT INTO EllKerelem (UgyfelID, BeadasDatuma, EllFormaID, JogcimID, Allapot, AllapotDatum, "
                       "UgyintezoID) SELECT F.UgyfelID, F.FelvetelDatuma, F.EllFormaID, F.JogcimID, 'F', "
                       "F.FelvetelDatuma, F.UgyintezoID FROM EllFelvetel F WHERE F.FelvetelID % 5 <> 0");
    for (int m = 0; m < kHonapok; ++m) {
        const QDate esedekes(2016, m + 1, 1);
        // Amounts run from 1,000 to 7,000 by the grant's id. Payment comes 40 days after the due
        // day: the item of 1 November is paid on 11 December and counts for 2016, that of 1
        // December on 10 January 2017 and doesn't.
        steps << QStringLiteral("INSERT INTO PugyPenzugy (FelvetelID, EsedekesDatum, UtalasOsszeg, Fizetve, UtalasDatum, "
                                "UtalasPenznemID, PugyUtalasTipusID) SELECT F.FelvetelID, %1, %2 * (1 + F.FelvetelID % 7), "
                                "CASE F.FelvetelID % 10 WHEN 0 THEN 'N' ELSE 'F' END, %3, 1, F.UtalasTipusID "
                                "FROM EllFelvetel F")
                     .arg(nap(esedekes), penz, nap(esedekes.addDays(40)));
    }
    // 300 cells: tables 1-9 with rows of six columns b-g (measures 1-5 by group), table 10 by
    // job class.
    const char *const tablak[] = {".1_", ".2_", ".3a", ".3b", ".4a", ".4b", ".4c", ".5_", ".6_"};
    // Runs on across the loops, which stop adding at 294 to leave room for the last six cells.
    // Eight tables get 6 x 6 = 36 cells and the ninth a single row of six.
    int cellak = 0;
    // The first cell (t = 0, sor = 1, o = 0) is '.1_01b' in sheet row 1, column B, with group 1 +
    // 3 % 30 = 4 and measure 1. The sixth column comes round to measure 1 again.
    for (int t = 0; t < 9; ++t)
        for (int sor = 1; cellak < kCellak - 6 && sor <= 6; ++sor)
            for (int o = 0; o < 6 && cellak < kCellak - 6; ++o, ++cellak)
                steps << QStringLiteral("INSERT INTO osap (Tipus, Oszlop, XLSMunkalap, XLSSor, XLSOszlop, Formatum, "
                                        "BesorolasID, Mertek) VALUES ('A', '%1%2%3', 1, %4, '%5', 'I', %6, %7)")
                             .arg(QString::fromLatin1(tablak[t]))
                             .arg(sor, 2, 10, QLatin1Char('0'))
                             .arg(QChar(u'b' + o))
                             .arg(t * 10 + sor)
                             .arg(QChar(u'B' + o))
                             .arg(1 + (t * 7 + sor * 3 + o) % kCsoportok)
                             .arg(1 + o % 5);
    // BesorolasID holds a job class from 0 to 5 here, matching the n % 6 given to the staff above,
    // and measure 6 keeps these cells apart from the group cells.
    for (int o = 0; o < 6; ++o)
        steps << QStringLiteral("INSERT INTO osap (Tipus, Oszlop, XLSMunkalap, XLSSor, XLSOszlop, Formatum, BesorolasID, "
                                "Mertek) VALUES ('A', '.7_01%1', 1, 100, '%2', 'I', %3, 6)")
                     .arg(QChar(u'b' + o))
                     .arg(QChar(u'B' + o))
                     .arg(o);
    if (!runBenchSteps(db, steps,
                       {QStringLiteral("EllFelvetel"), QStringLiteral("PugyPenzugy"), QStringLiteral("EllKerelem"),
                        QStringLiteral("EllJogcimBesorolas"), QStringLiteral("osap")},
                       error))
        return false;
    // A server's items are vacuumed in the database's life (autovacuum), so their index answers
    // a grant's sum of the year alone; SQLite has no such statement and refuses it.
    QSqlQuery(db).exec(QStringLiteral("VACUUM ANALYZE PugyPenzugy"));
    // The result of the vacuum isn't read, so an engine that refuses it still counts as filled.
    return true;
}

// The suffix must stay the same as in programDb, or the benchmarks would ask for a connection that
// was never added.
bool prepare(const BenchEngine &given, QString *error)
{
    return openOwnBenchDatabase(given, QStringLiteral("kalvora_bench_osap"), fill,
                                given.connection + QStringLiteral("_program"), error);
}

// With false the connection is returned as it stands and isn't opened, so prepare must have run
// before.
QSqlDatabase programDb(const BenchEngine &engine)
{
    return QSqlDatabase::database(engine.connection + QStringLiteral("_program"), false);
}

// Registering the routines and building the service stay outside the loop, so the time covers the
// computation alone.
void viaRoutine(benchmark::State &state, const BenchEngine &engine)
{
    if (!prepareOrSkip(state, engine, prepare))
        return;
    registerOsapRoutines();
    const OsapService service(programDb(engine));
    const QList<int> tablak{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    for (auto _ : state) {
        try {
            const OsapFutas f = service.Szamitas(tablak);
            // A stopped table is reported in the result and not by an exception, so both are
            // checked; otherwise a shortened run would pass as a fast one.
            if (!f.Megszakadt.isEmpty()) {
                state.SkipWithError("a table stopped");
                break;
            }
        } catch (const DatasetError &e) {
            state.SkipWithError(e.message().toStdString().c_str());
            break;
        }
    }
}

void floor(benchmark::State &state, const BenchEngine &engine)
{
    if (!prepareOrSkip(state, engine, prepare))
        return;
    QSqlDatabase db = programDb(engine);
    const Dialect &d = Dialect::of(db);
    const auto nap = [&d](int y, int m, int n) { return d.dateTimeToSql(QDateTime(QDate(y, m, n), QTime(0, 0))); };
    // The year is a half-open range, so any time of day on 31 December still falls before kov.
    // dec31 serves measure 2 alone, as the day a grant must still be running.
    const QVariant jan01 = nap(2016, 1, 1), dec31 = nap(2016, 12, 31), kov = nap(2017, 1, 1);
    // The marker stands for the alias, F or K. As a title sits in two groups, a grant or
    // application is counted in both.
    const QString csoport = QStringLiteral(" JOIN EllJogcimBesorolas B ON B.EllFormaID = %1.EllFormaID AND "
                                           "B.JogcimID = %1.JogcimID ");
    const QString f = csoport.arg(QStringLiteral("F"));
    // The position is the measure: entry m fills the cells with Mertek = m + 1, so the order must
    // stay. Measures 1 and 2 differ just in the second date: a grant ended on 30 September 2016
    // passes the test against 1 January but not against 31 December. DISTINCT counts a client with
    // several grants in a group once.
    const QList<std::pair<QString, QVariantList>> mertekek{
        {QStringLiteral("SELECT B.BesorolasID, COUNT(DISTINCT F.UgyfelID) FROM EllFelvetel F") + f
             + QStringLiteral("WHERE F.FelvetelDatuma < ? AND (F.MegszunesDatuma IS NULL OR F.MegszunesDatuma >= ?) "
                              "GROUP BY B.BesorolasID"),
         {kov, jan01}},
        {QStringLiteral("SELECT B.BesorolasID, COUNT(DISTINCT F.UgyfelID) FROM EllFelvetel F") + f
             + QStringLiteral("WHERE F.FelvetelDatuma < ? AND (F.MegszunesDatuma IS NULL OR F.MegszunesDatuma >= ?) "
                              "GROUP BY B.BesorolasID"),
         {kov, dec31}},
        {QStringLiteral("SELECT B.BesorolasID, COUNT(*) FROM EllFelvetel F") + f
             + QStringLiteral("WHERE F.FelvetelDatuma >= ? AND F.FelvetelDatuma < ? GROUP BY B.BesorolasID"),
         {jan01, kov}},
        {QStringLiteral("SELECT B.BesorolasID, SUM(P.UtalasOsszeg) FROM PugyPenzugy P JOIN EllFelvetel F ON "
                        "F.FelvetelID = P.FelvetelID")
             + f
             + QStringLiteral("WHERE P.Fizetve = 'F' AND P.Torolve = 0 AND P.UtalasDatum >= ? AND P.UtalasDatum < ? "
                              "GROUP BY B.BesorolasID"),
         {jan01, kov}},
        {QStringLiteral("SELECT B.BesorolasID, COUNT(*) FROM EllKerelem K") + csoport.arg(QStringLiteral("K"))
             + QStringLiteral("WHERE K.BeadasDatuma >= ? AND K.BeadasDatuma < ? GROUP BY B.BesorolasID"),
         {jan01, kov}},
        {QStringLiteral("SELECT KshMunkakor, COUNT(*) FROM Dolgozo WHERE TipusID = 1 AND Aktiv = 1 "
                        "GROUP BY KshMunkakor"),
         {}},
    };
    for (auto _ : state) {
        db.transaction();
        QSqlQuery upd(db);
        upd.prepare(QStringLiteral("UPDATE osap SET Ertek = ? WHERE Mertek = ? AND BesorolasID = ?"));
        QSqlQuery zero(db);
        // A group without matching rows is missing from the grouped result, so its cells get no
        // update. Without this they would keep the value of an earlier run instead of 0.
        zero.exec(QStringLiteral("UPDATE osap SET Ertek = 0 WHERE Tipus = 'A'"));
        for (int m = 0; m < mertekek.size(); ++m) {
            QSqlQuery q(db);
            q.setForwardOnly(true);
            q.prepare(mertekek.at(m).first);
            for (const QVariant &b : mertekek.at(m).second)
                q.addBindValue(b);
            if (!execOrSkip(state, q))
                return;
            QList<std::pair<QVariant, QVariant>> ertekek;
            while (q.next())
                ertekek.append({q.value(0), q.value(1)});
            for (const auto &[cs, ertek] : ertekek) {
                // The sum of measure 4 (m = 3) comes from stored amounts and is written back as
                // read, while a count is first turned into the dialect's currency form.
                upd.addBindValue(m == 3 ? ertek : d.currencyToSql(Currency::fromInt(ertek.toLongLong())));
                upd.addBindValue(m + 1);
                upd.addBindValue(cs);
                if (!execOrSkip(state, upd))
                    return;
            }
        }
        // The commit is part of the timed round, so the cost of making the cells permanent is
        // included.
        db.commit();
    }
}

const bool registeredOsap = registerOnBenchEngines(QStringLiteral("bench_osap"), QStringLiteral("kalvora_bench_osap.db"),
                                                   "Osap1206_Statisztika", benchmark::kMillisecond, 3, viaRoutine,
                                                   floor);

} // namespace osap_bench
