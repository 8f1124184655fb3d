// Saving a new grant with six prescriptions, 120 payment items, three splits, four reviews and
// eight add-on values, as the grant window's save runs it without the window: in one
// transaction the save rules that read the database, the grant row posted through a Dataset,
// the register row, the pages' rows moved from the frames' temporary tables by their routines
// (split, review, prescriptions, payment items, in the window's order), the routine after a new
// grant, the add-on values and the adoptions of parameter and income rows; against the same
// rows written by hand on prepared statements in one transaction. The frames' rows are typed
// into their temporary tables before the save, outside the measured time; each saved grant is
// deleted again afterwards, also outside it. On SQLite and, when KALVORA_TEST_PG is set, on
// PostgreSQL. KALVORA_BENCH_TFM_ITEMS changes the number of payment items, KALVORA_BENCH_TFM_SAVES
// the number of saves measured.

#include "bench/BenchTable.h"
#include "common/model/lists/ListTables.h"
#include "database/Routines.h"
#include "welfare/model/catalogue/AddonsService.h"
#include "welfare/model/base/GyvszocRoutines.h"
#include "welfare/model/nationalregister/PTellFelvService.h"
#include "welfare/model/grants/TamFelvEllenorzes.h"
#include "welfare/model/grants/TamFelvMegszuntetes.h"
#include "welfare/model/grants/TamFelvMentesService.h"
#include "platform/data/Dataset.h"

#include <QDateTime>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

// Named: the benchmarks build as one unity file.
namespace tamfelv_mentes_bench {

// This count and those of the splits, reviews and add-ons also stand as fixed text in the
// benchmark's registered name, so a change here needs the same change there. Only the number of
// payment items is put into the name from its variable.
constexpr int kEloirasok = 6;
// Read from the environment during static initialization. The expected row counts and the
// registration further down use it, and they are initialized later because they are defined later
// in the same file.
const int kTetelek = benchEnvCount("KALVORA_BENCH_TFM_ITEMS", 120);
constexpr int kBontasok = 3;
constexpr int kFelulvizsgalatok = 4;
constexpr int kAddonok = 8;
const int kMentesek = benchEnvCount("KALVORA_BENCH_TFM_SAVES", 30);
// The start and the "today" passed to the save rules are fixed dates, so the rules are given the
// same dates on whatever day the benchmark runs.
const QDate kKezdet(2025, 1, 1);
const QDate kMa(2026, 3, 15);
// The control kinds of the eight add-on fields: text, whole, decimal, date, yes/no, thrice more.
constexpr int kAddonFajtak[kAddonok] = {AddonSzoveg,  AddonEgesz,  AddonTort,  AddonDatum,
                                        AddonLogikai, AddonSzoveg, AddonEgesz, AddonTort};
// Filled with 1 to 8 both when the add-on kinds are inserted and when their keys are looked up by
// name, so the two always agree.
const QString kAddonNev = QStringLiteral("Mérési adat %1");

// The lookups of the fixture: an officer, a payment mode, a client with a payment address, a
// regular title of kind 2223 and eight add-on kinds assigned to the kind.
bool fill(QSqlDatabase &db, QString *error)
{
    if (!benchSchema(db, 14, error))
        return false;
    // Tests for the row that the steps below insert last.
    if (benchScalar(db, QStringLiteral("SELECT COUNT(*) FROM LevonasJogcim WHERE LevonasJogcim = 'Mérés levonás'")) > 0)
        return true;
    QStringList steps = benchGrantLookupRows();
    // The steps find each other's rows through MAX of the key, so their order counts: town and
    // client have to exist before the address. The address has type 4, the same type the client
    // row names in UtalasiCimTipus.
    steps << QStringLiteral("INSERT INTO CimTelepules (IrSzam, TelepulesNev) VALUES ('7400', 'Mérésfalva')")
          << QStringLiteral("INSERT INTO SzeUgyfel (UgyfelNev, aktiv, UtalasiCimTipus) VALUES ('Mérés Ügyfél', 1, 4)")
          << QStringLiteral("INSERT INTO SzeUgyfelCim (UgyfelID, CimTipusID, Elsodleges, TelepulesID, Hazszam) SELECT "
                            "MAX(UgyfelID), 4, 1, (SELECT MAX(TelepulesID) FROM CimTelepules), '1.' FROM SzeUgyfel")
          << QStringLiteral("INSERT INTO EllJogcim (Jogcim, EllFormaID, SzamolasModID, Folyositas) SELECT 'Mérés "
                            "rendszeres', 2223, MIN(SzamolasModID), 'R' FROM EllSzamolasMod");
    // Each kind is followed directly by its assignment, which takes the highest AddTorzsID. Moving
    // the assignments out of the pairs would tie all of them to the last kind.
    for (int i = 0; i < kAddonok; ++i)
        steps << QStringLiteral("INSERT INTO EllAddTorzs (TorzsNev, Control) VALUES ('%1', %2)")
                     .arg(kAddonNev.arg(i + 1))
                     .arg(kAddonFajtak[i])
              << QStringLiteral("INSERT INTO EllAddonsMov (EllFormaID, AddTorzsID) SELECT 2223, MAX(AddTorzsID) FROM "
                                "EllAddTorzs");
    // The deductions' title, last: the fixture is complete once it is there.
    steps << QStringLiteral("INSERT INTO LevonasCsoport (LevonasCsoport) VALUES ('Mérés')")
          << QStringLiteral("INSERT INTO LevonasJogcim (LevonasJogcim, LevonasCsoportID) SELECT 'Mérés levonás', "
                            "MAX(LevonasCsoportID) FROM LevonasCsoport");
    return runBenchSteps(db, steps, {}, error);
}

// Declared here because open removes leftover grants with it before its definition.
void torol(QSqlDatabase &db, const QVariant &felvetel);

// The database, without the grants an interrupted run left (a running grant of the client stops
// the next save).
bool open(benchmark::State &state, const BenchEngine &engine, QSqlDatabase &db)
{
    if (!openBenchOrSkip(state, ownBenchDatabase(engine, QStringLiteral("kalvora_bench_tamfelv_mentes")), fill, db))
        return false;
    // The keys are collected first and deleted afterwards, so no delete runs while the query over
    // the same table is still being read.
    QList<QVariant> maradt;
    QSqlQuery q(db);
    // The prefix is the one felvetelSor and kezziPath give their grants, so both paths' leftovers
    // are found.
    q.exec(QStringLiteral("SELECT FelvetelID FROM EllFelvetel WHERE FelvUgyiratszam LIKE 'TFM-%'"));
    while (q.next())
        maradt << q.value(0);
    for (const QVariant &f : maradt)
        torol(db, f);
    return true;
}

// The keys the saved grant refers to.
struct Kulcsok {
    int ugyfel = 0, jogcim = 0, dolgozo = 0, utalas = 0, penznem = 0, levonasJogcim = 0;
    QList<int> addonsMov; // in the order of kAddonFajtak
};

// Looks the keys up by the names and values the fixture inserted, since the numbers themselves may
// differ from one database to another.
Kulcsok kulcsok(const QSqlDatabase &db)
{
    Kulcsok k;
    k.ugyfel = benchScalar(db, QStringLiteral("SELECT MAX(UgyfelID) FROM SzeUgyfel WHERE UgyfelNev = 'Mérés Ügyfél'"));
    k.jogcim = benchScalar(db, QStringLiteral("SELECT MAX(JogcimID) FROM EllJogcim WHERE Jogcim = 'Mérés rendszeres'"));
    k.dolgozo = benchOfficer(db);
    k.levonasJogcim = benchScalar(
        db, QStringLiteral("SELECT MAX(LevonasJogcimID) FROM LevonasJogcim WHERE LevonasJogcim = 'Mérés levonás'"));
    k.utalas = benchScalar(db, QStringLiteral("SELECT MIN(PugyUtalasTipusID) FROM PugyUtalasTipus"));
    // Default is a reserved word in SQL, hence the quoted column name.
    k.penznem = benchScalar(db, QStringLiteral("SELECT MIN(PenznemID) FROM Penznem WHERE \"Default\" = 1"), 1);
    QSqlQuery q(db);
    for (int i = 0; i < kAddonok; ++i) {
        q.prepare(QStringLiteral("SELECT M.AddonsMovID FROM EllAddonsMov M JOIN EllAddTorzs T ON T.AddTorzsID = "
                                 "M.AddTorzsID WHERE M.EllFormaID = 2223 AND T.TorzsNev = ?"));
        q.addBindValue(kAddonNev.arg(i + 1));
        // A kind that is not found adds 0 instead of being left out, so the positions in the list
        // stay in line with kAddonFajtak.
        k.addonsMov << (q.exec() && q.next() ? q.value(0).toInt() : 0);
    }
    return k;
}

// Midnight of the day in the dialect's stored form, for binding to date-time columns.
QVariant idopont(const Dialect &d, const QDate &nap)
{
    return d.dateTimeToSql(QDateTime(nap, QTime(0, 0)));
}

QVariant penz(const Dialect &d, int osszeg)
{
    return d.currencyToSql(Currency::fromInt(osszeg));
}

// The rows of the grant, as typed: the same values go into the frames' tables and, by hand,
// into the stored tables. Each row lists the moved columns' values in the order of the
// statements below.
struct Sorok {
    QList<QVariantList> eloirasok, tetelek, bontasok, felulvizsgalatok;
    QList<AddonBeiras> addonok;
};

// Builds all values from the fixed start date and the loop counters, so both paths get equal rows
// and each iteration writes the same ones.
Sorok sorok(const Dialect &d, const Kulcsok &k)
{
    Sorok s;
    // One every second month, from January 2025 with 30,000 to November 2025 with 35,000.
    for (int i = 0; i < kEloirasok; ++i)
        s.eloirasok << QVariantList{idopont(d, kKezdet.addMonths(2 * i)), penz(d, 30000 + 1000 * i), k.penznem};
    // One a month, due on the 5th: the first on 5 January 2025 and, with 120 items, the last on 5
    // December 2034. The integer division raises the amount by 1,000 after every second item, so
    // items 1 and 2 are 30,000 and items 3 and 4 are 31,000.
    for (int i = 0; i < kTetelek; ++i)
        s.tetelek << QVariantList{idopont(d, kKezdet.addMonths(i).addDays(4)),
                                  penz(d, 30000 + 1000 * (i / 2)),
                                  k.ugyfel,
                                  k.penznem,
                                  k.utalas,
                                  QStringLiteral("Havi ellátás %1").arg(i + 1),
                                  QStringLiteral("N"),
                                  0,
                                  0};
    for (int i = 0; i < kBontasok; ++i)
        s.bontasok << QVariantList{k.levonasJogcim, idopont(d, kKezdet.addMonths(i)), penz(d, 5000 + 100 * i), k.utalas,
                                   QStringLiteral("FSZ-%1").arg(i + 1)};
    // Each review is valid for six months and the next begins the day after. The first runs from 1
    // January to 30 June 2025, the fourth from 1 July to 31 December 2026.
    for (int i = 0; i < kFelulvizsgalatok; ++i)
        s.felulvizsgalatok << QVariantList{idopont(d, kKezdet.addMonths(6 * i)), k.dolgozo,
                                           QStringLiteral("F-%1/2025").arg(i + 1), idopont(d, kKezdet.addMonths(6 * i)),
                                           idopont(d, kKezdet.addMonths(6 * i + 6).addDays(-1))};
    // Position by position these fit the kinds in kAddonFajtak: the date stands at index 3 and the
    // yes/no value at index 4. The two decimal fields are typed once with a comma and once with a
    // point.
    const QVariant ertekek[kAddonok] = {
        QStringLiteral("szöveg"),     QStringLiteral("42"), QStringLiteral("3,25"), QDate(2025, 2, 1), true,
        QStringLiteral("más szöveg"), QStringLiteral("7"),  QStringLiteral("0.5")};
    for (int i = 0; i < kAddonok; ++i)
        s.addonok << AddonBeiras{k.addonsMov.value(i), kAddonFajtak[i], ertekek[i]};
    return s;
}

// A frame's temporary table: its fields as the frame declares them (an identity first).
struct TmpOszlop {
    const char *nev;
    FieldKind fajta;
    int meret = 0;
};

// Creates one table under a newly numbered name and returns that name for the statements and the
// move routines. The Dataset is never opened; it only carries the field definitions to
// createTempTable.
QString tmpTabla(const QString &connection, const QString &hashName, const QList<TmpOszlop> &oszlopok)
{
    QSqlDatabase db = QSqlDatabase::database(connection, false);
    const QString nev = Dialect::of(db).tempTableName(hashName, Dialect::newTempNumber());
    Dataset mezok;
    for (qsizetype i = 0; i < oszlopok.size(); ++i) {
        Field &f = mezok.addField(QString::fromLatin1(oszlopok[i].nev), oszlopok[i].fajta, oszlopok[i].meret);
        // The first column of each list becomes the identity, so the insert statements leave it
        // out.
        if (i == 0)
            f.setAutoIncrement(true);
    }
    ListTables(connection).createTempTable(nev, mezok.fields());
    return nev;
}

// The save's path: the window's frames' tables, the routines and the services.
struct Mentes {
    // The declaration order is also the order of initialization: k is read through db, and s is
    // built from both, so these three have to stay in this order.
    QSqlDatabase db;
    Kulcsok k;
    Sorok s;
    QString eloiras, penzugy, bontas, felulvizsg;
    QSqlQuery eloirasBe, penzugyBe, bontasBe, felulvizsgBe;

    // Creates the four temporary tables and prepares the inserts into them. One object serves all
    // iterations, so neither step falls into the measured saves.
    explicit Mentes(QSqlDatabase &database)
        : db(database),
          k(kulcsok(db)),
          s(sorok(Dialect::of(db), k))
    {
        const QString c = db.connectionName();
        const FieldKind I = FieldKind::Integer, M = FieldKind::Currency, T = FieldKind::DateTime, S = FieldKind::String,
                        B = FieldKind::Boolean;
        // The frame's whole table is declared, although only three of its columns are typed in;
        // the move routine is given just the table's name.
        eloiras = tmpTabla(c, QStringLiteral("#EllEloirasTmp"),
                           {{"EloirasID", I},
                            {"EloirasDatum", T},
                            {"PenzOsszeg", M},
                            {"PenznemID", I},
                            {"IntezkedesId", I},
                            {"kiegeszites", M},
                            {"EgyeniGyogyKeret", M},
                            {"EsetiGyogyKeret", M},
                            {"FelvetelID", I}});
        penzugy = tmpTabla(c, QStringLiteral("#PenzugyTmp"),
                           {{"TempID", I},
                            {"PugyID", I},
                            {"EsedekesDatum", T},
                            {"UtalasOsszeg", M},
                            {"Fizetve", S, 1},
                            {"UtalasDatum", T},
                            {"Kiegeszitesosszege", M},
                            {"CimzettUgyfelID", I},
                            {"CimzettJogiSzemelyID", I},
                            {"CimzettTelepulesID", I},
                            {"CimzettUtcaID", I},
                            {"CimzettSzamlaSzam", S, 26},
                            {"CimzettHazszam", S, 20},
                            {"FelvetelID", I},
                            {"UtalasPenznemID", I},
                            {"PugyUtalasTipusID", I},
                            {"Kozlemeny1", S, 70},
                            {"Kozlemeny2", S, 70},
                            {"Kozlemeny3", S, 70},
                            {"Megjegyzes", S, 500},
                            {"Torolve", B},
                            {"EgyediOsszeg", B},
                            {"visszafizetendo", I},
                            {"Kiegeszites", I}});
        bontas = tmpTabla(c, QStringLiteral("#OsszegBontasTmp"),
                          {{"TempID", I},
                           {"LevonasJogcimID", I},
                           {"LevonasKezdete", T},
                           {"LevonasVege", T},
                           {"Szazalek", M},
                           {"Osszeg", M},
                           {"SzocTamID", I},
                           {"CelJogiSzemelyID", I},
                           {"CelUgyfelID", I},
                           {"Kifizetes", S, 1},
                           {"LevonasUtalasa", B},
                           {"PugyUtalasTipusID", I},
                           {"FogyasztoiSzam", S, 150},
                           {"FizetoKod", S, 50},
                           {"Azonosito3", S, 50},
                           {"Azonosito4", S, 50},
                           {"FelvetelID", I}});
        felulvizsg = tmpTabla(c, QStringLiteral("#FelulvizsgTmp"), {{"TempID", I},           {"Datum", T},
                                                                    {"Ugyiratszam", S, 30},  {"ElbirAzon", S, 50},
                                                                    {"FelulvizsgalatID", I}, {"VegezteDolgozoID", I},
                                                                    {"EgyFoJov", M},         {"PenznemID", I},
                                                                    {"EllenorDolgozoID", I}, {"ErvenyesTol", T},
                                                                    {"ErvenyesIG", T},       {"HatKelte", T},
                                                                    {"HatJogero", T},        {"SubReady", B},
                                                                    {"UGYLETTIPUS", S, 10},  {"DONTES_TIPUSA", S, 1},
                                                                    {"MegszDatum", T},       {"TovabbDatum", T},
                                                                    {"MegszOkaID", I},       {"FelulvizsgOka", I},
                                                                    {"FelvetelID", I}});
        // Prepared after the tables exist, since their names are part of the text. The columns
        // stand in the order of the value lists in Sorok, and a change to one side needs the same
        // change on the other.
        eloirasBe = benchPrepared(
            db, QStringLiteral("INSERT INTO %1 (EloirasDatum, PenzOsszeg, PenznemID) VALUES (?, ?, ?)").arg(eloiras));
        penzugyBe = benchPrepared(
            db,
            QStringLiteral("INSERT INTO %1 (EsedekesDatum, UtalasOsszeg, CimzettUgyfelID, UtalasPenznemID, "
                           "PugyUtalasTipusID, Kozlemeny1, Fizetve, Torolve, EgyediOsszeg) VALUES (?, ?, ?, ?, ?, ?, "
                           "?, ?, ?)")
                .arg(penzugy));
        bontasBe = benchPrepared(db,
                                 QStringLiteral("INSERT INTO %1 (LevonasJogcimID, LevonasKezdete, Osszeg, "
                                                "PugyUtalasTipusID, FogyasztoiSzam) VALUES (?, ?, ?, ?, ?)")
                                     .arg(bontas));
        felulvizsgBe = benchPrepared(db,
                                     QStringLiteral("INSERT INTO %1 (Datum, VegezteDolgozoID, Ugyiratszam, "
                                                    "ErvenyesTol, ErvenyesIG) VALUES (?, ?, ?, ?, ?)")
                                         .arg(felulvizsg));
    }

    // The move routine of a frame's table with the state.
    void mozgat(const QString &routine, const QString &tabla, const QVariant &felvetel, int allapot) const
    {
        // The state tells the routine the direction: gepel calls it with 1 and a null key to load
        // the frame, ment with 2 and the new key to store the rows.
        const RoutineResult r = RoutineRegistry::instance().call(db, routine,
                                                                 {{QStringLiteral("SZTABLE"), tabla},
                                                                  {QStringLiteral("NFELVETELID"), felvetel},
                                                                  {QStringLiteral("NSTATE"), allapot}});
        // A routine reports failure through its result, which is turned into an exception here.
        // Within ment this leads to the rollback. Without a message, the text is made of the
        // routine's name and its code.
        if (!r.ok())
            throw DatasetError(r.message.isEmpty() ? QStringLiteral("%1: %2").arg(routine).arg(r.code) : r.message,
                               r.code);
    }

    // A new grant starts: every frame loads the empty list, then the rows are typed in.
    void gepel()
    {
        // A null of integer type, as there is no grant key yet.
        const QVariant nincs(QMetaType::fromType<int>());
        mozgat(QStringLiteral("EllOsszegBontasMove"), bontas, nincs, 1);
        mozgat(QStringLiteral("EllFelulvizsgalatMove"), felulvizsg, nincs, 1);
        mozgat(QStringLiteral("EllEloirasMove"), eloiras, nincs, 1);
        mozgat(QStringLiteral("EllPenzugyMove"), penzugy, nincs, 1);
        // Pairs each prepared insert with the rows made for it. A list under the wrong statement
        // would bind its values to other columns.
        for (const auto &[q, rows] : {std::pair{&eloirasBe, &s.eloirasok}, std::pair{&penzugyBe, &s.tetelek},
                                      std::pair{&bontasBe, &s.bontasok}, std::pair{&felulvizsgBe, &s.felulvizsgalatok}})
            for (const QVariantList &row : *rows)
                benchRun(*q, row);
    }

    // The grant's row as the window's list holds it while inserting.
    void felvetelSor(Dataset &ds, int n) const
    {
        // Puts the row into the insert state and sets its fields; nothing reaches the database
        // until ment posts it. Fields not set here, such as KerelemID and the decision dates, keep
        // what append gave them.
        ds.append();
        const auto ertek = [&ds](const char *nev, const QVariant &v) {
            ds.fieldByName(QString::fromLatin1(nev))->setValue(v);
        };
        const QDateTime kezdet(kKezdet, QTime(0, 0));
        ertek("ModulID", 14);
        ertek("UgyfelID", k.ugyfel);
        ertek("PFelvUgyfelID", k.ugyfel);
        ertek("FelvetelDatuma", kezdet);
        ertek("FolyositasDatum", kezdet);
        ertek("FelvUgyiratszam", QStringLiteral("TFM-%1").arg(n));
        ertek("EllFormaID", 2223);
        ertek("JogcimID", k.jogcim);
        ertek("UgyintezoID", k.dolgozo);
        ertek("UtalasTipusID", k.utalas);
        ertek("Megszunt", false);
        ertek("Jogallas", 1);
    }

    // The save rules that read the database, in their order; each passes on the fixture.
    bool szabalyok(Dataset &ds) const
    {
        using namespace TamFelvEllenorzes;
        using TamFelvMentes::Szabaly;
        // Reads from the row being inserted rather than from the database, so the rules see values
        // that are not posted yet.
        const auto mezo = [&ds](const char *nev) { return ds.fieldByName(QString::fromLatin1(nev))->value(); };
        const auto nap = [&](const char *nev) { return mezo(nev).toDate(); };
        Adatok a;
        a.ugyfel = k.ugyfel;
        a.ellForma = 2223;
        a.jogcim = k.jogcim;
        a.rendszeres = true;
        a.folyositas = kKezdet;
        a.ma = kMa;
        // Answers yes to every question a rule may ask, so that none waits for a user.
        const Kerdes igen = [](const QString &, KerdesFajta) { return true; };
        // Each entry pairs a rule's number with its check. The checks share the row through ds,
        // and the last two also change it, so the list is more than a set of tests.
        const QList<Szabaly> lista{
            {3, [&] { return TamFelvMentes::UtalasiCimKerdes(db, k.ugyfel).isEmpty(); }},
            {5,
             [&] {
                 return IsKotelezoHaztartasOK(db, a, igen) && IsKizaroEllatasok(db, a, igen)
                     && !Jelzok(db, a.ellForma).haztKizaras;
             }},
            {9,
             [&] {
                 // felvetelSor sets none of these three dates.
                 return TamFelvMentes::DatumHiba(nap("Kiadmanyozasdatuma"), nap("HatJogero"), nap("VisszaerkezesDatum"))
                     .isEmpty();
             }},
            {11, [&] { return !TamFelvMentes::LevonasKell(db, k.jogcim) || !s.bontasok.isEmpty(); }},
            {13, [&] { return !TamFelvJovedelem::AlapPenznem(db).isNull(); }},
            {19, [&] { return !TamFelvMentes::KerelemFoglalt(db, mezo("KerelemID"), mezo("FelvetelID")); }},
            {20, [&] { return Felveheto(db, a, igen); }},
            {25, [&] { return VedettKorOK(db, a, igen); }},
            {27,
             [&] {
                 // This entry does not judge anything: it writes the end date worked out for the
                 // grant into the row and lets the save go on. It has to run before the post,
                 // which stores the date, and ment reads the field again afterwards.
                 const QDate vege = TamFelvMentes::FolyositasVege(db, 2223, k.jogcim, kKezdet, kMa);
                 if (vege.isValid())
                     ds.fieldByName(QStringLiteral("MegszunesDatuma"))->setValue(QDateTime(vege, QTime(0, 0)));
                 return true;
             }},
            {28,
             [&] {
                 // Takes the last validity end from the review frame's temporary table, so gepel
                 // must have typed the reviews in before the save. The next review date goes into
                 // the row, again in time for the post.
                 const QDate kov = TamFelvMentes::KovetkezoFelulvizsgalat(
                     db, 2223, TamFelvMentes::UtolsoErvenyesIg(db, felulvizsg), true, kKezdet);
                 if (kov.isValid())
                     ds.fieldByName(QStringLiteral("KovFelulVizsg"))->setValue(QDateTime(kov, QTime(0, 0)));
                 return true;
             }},
        };
        // Only a result of 0 counts as passed; ment turns anything else into an exception.
        return TamFelvMentes::Futtat(lista) == 0;
    }

    // The save: rules, post and the after-post work in one transaction. The grant's key.
    QVariant ment(Dataset &ds)
    {
        db.transaction();
        try {
            // The rules run inside the transaction but before the post, since two of them still
            // fill fields of the row.
            if (!szabalyok(ds))
                throw DatasetError(QStringLiteral("a save rule stopped the save"));
            // The post comes before all the other writes, because the register row, the moved rows
            // and the add-on values need the new grant's key, read from the row right after it.
            ds.post();
            const QVariant felvetel = ds.fieldByName(QStringLiteral("FelvetelID"))->value();
            const QVariant kerelem = ds.fieldByName(QStringLiteral("KerelemID"))->value();
            // The register row (nothing identifies the grant there yet).
            PTellFelv::Mentes m;
            PTellFelv::Service(db, PTellFelv::Modul::Szoc)
                .Iras(felvetel, kerelem, PTellFelv::SaveReady(m, QDateTime::currentDateTime()), QString(), QString(),
                      QString(), PTellFelv::Adatok());
            // State 2 with the new key moves the typed rows to the stored tables. An exception
            // from one of the four calls skips the rest and undoes the post as well.
            mozgat(QStringLiteral("EllOsszegBontasMove"), bontas, felvetel, 2);
            mozgat(QStringLiteral("EllFelulvizsgalatMove"), felulvizsg, felvetel, 2);
            mozgat(QStringLiteral("EllEloirasMove"), eloiras, felvetel, 2);
            mozgat(QStringLiteral("EllPenzugyMove"), penzugy, felvetel, 2);
            // Needs a routine registered under InsTrigPotlekName, which mentesPath sees to before
            // the first save.
            TamFelvMentes::InsTrigPotlek(db, felvetel);
            AddonsService(db).Ment(felvetel.toInt(), 2223, s.addonok);
            TamFelvMentes::ParameterAtvetel(db, 2223, felvetel, 0, kerelem);
            // Filled when the rules worked out an end date. Only then is there a day from which
            // inactive amounts can be removed.
            const QVariant vege = ds.fieldByName(QStringLiteral("MegszunesDatuma"))->value();
            if (!vege.isNull())
                TamFelvMegszuntetes::InaktivOsszegekTorlese(db, felvetel, vege.toDate());
            TamFelvMentes::JovedelemAtvetel(db, felvetel, kerelem, 0, false, false);
            // A refused commit is handled like any other failure, so the caller never gets the key
            // of a grant that was not stored.
            if (!db.commit())
                throw DatasetError(QStringLiteral("the commit failed"));
            return felvetel;
        } catch (...) {
            // Catches every kind of exception so that no transaction stays open, then passes it on
            // unchanged; mentesPath reports the DatasetErrors among them.
            db.rollback();
            throw;
        }
    }
};

// The saved grant and its rows removed again.
void torol(QSqlDatabase &db, const QVariant &felvetel)
{
    QSqlQuery q(db);
    // The rows that refer to the grant go first and the grant itself last. Table names cannot be
    // bound, so each is put into the text and only the key is a bound value.
    for (const char *tabla :
         {"PugyPenzugy", "EllEloiras", "PugyLevonas", "EllFelulvizsgalat", "EllAddons", "PTell", "EllFelvetel"}) {
        q.prepare(QStringLiteral("DELETE FROM %1 WHERE FelvetelID = ?").arg(QString::fromLatin1(tabla)));
        q.addBindValue(felvetel);
        q.exec();
    }
}

// What the save wrote: prescriptions, items, splits, reviews, add-on values and register rows.
QList<int> irt(const QSqlDatabase &db, const QVariant &felvetel)
{
    QList<int> out;
    // The order of the tables has to match kVartSorok, as the two lists are compared position by
    // position.
    for (const char *tabla : {"EllEloiras", "PugyPenzugy", "PugyLevonas", "EllFelulvizsgalat", "EllAddons", "PTell"})
        out << benchScalar(db,
                           QStringLiteral("SELECT COUNT(*) FROM %1 WHERE FelvetelID = %2")
                               .arg(QString::fromLatin1(tabla))
                               .arg(felvetel.toLongLong()));
    return out;
}

// With the default settings this is 6, 120, 3, 4, 8 and 1, the last being the single register row.
const QList<int> kVartSorok{kEloirasok, kTetelek, kBontasok, kFelulvizsgalatok, kAddonok, 1};

// The typing, the preparation of the row, the check and the deletion all run with the timer
// paused, so only the call to ment is measured.
void mentesPath(benchmark::State &state, const BenchEngine &engine)
{
    QSqlDatabase db;
    if (!open(state, engine, db))
        return;
    // Has to come before Mentes is used, because gepel and ment call the move routines through the
    // registry.
    registerGyvszocRoutines();
    // The routine after a new grant adds nothing; registered here unless the program has one.
    if (!RoutineRegistry::instance().contains(TamFelvMentes::InsTrigPotlekName))
        RoutineRegistry::instance().add(TamFelvMentes::InsTrigPotlekName, [](RoutineCall &) { return 0; });
    try {
        // Inside the try block, so an error while the tables or statements are being made is
        // reported like one in a save.
        Mentes m(db);
        int n = 0;
        for (auto _ : state) {
            state.PauseTiming();
            m.gepel();
            Dataset ds;
            ds.setConnectionName(db.connectionName());
            // No grant is meant to have the key -1: the query supplies the columns and no rows,
            // and the row appended next is the only one to be posted.
            ds.setSql(QStringLiteral("SELECT * FROM EllFelvetel WHERE FelvetelID = -1"));
            ds.setUpdateTable(QStringLiteral("EllFelvetel"), {QStringLiteral("FelvetelID")});
            ds.open();
            // The counter gives each grant of the run its own file number, starting with TFM-1.
            m.felvetelSor(ds, ++n);
            state.ResumeTiming();
            const QVariant felvetel = m.ment(ds);
            state.PauseTiming();
            // The rows are counted after the first save only; later saves repeat the same values.
            if (n == 1) {
                if (irt(db, felvetel) != kVartSorok) {
                    state.SkipWithError("the save wrote other rows than typed");
                    return;
                }
            }
            ds.close();
            // Brings the tables back to their state before the save, so each iteration starts from
            // the same number of rows.
            torol(db, felvetel);
            state.ResumeTiming();
        }
    } catch (const DatasetError &e) {
        state.SkipWithError(e.message().toStdString().c_str());
    }
}

// The same rows on statements prepared once, in one transaction.
void kezziPath(benchmark::State &state, const BenchEngine &engine)
{
    // Runs in the same database and with the same cleanup as the window's path. The key lookup,
    // the values and the prepared statements are made before the loop and so are not measured.
    QSqlDatabase db;
    if (!open(state, engine, db))
        return;
    const Dialect &d = Dialect::of(db);
    try {
        const Kulcsok k = kulcsok(db);
        const Sorok s = sorok(d, k);
        // The insert is built by the dialect to hand back the new key, as every other row needs
        // it.
        QSqlQuery felvetelBe = benchPrepared(
            db,
            d.insertReturning(QStringLiteral("EllFelvetel"),
                              {QStringLiteral("ModulID"), QStringLiteral("UgyfelID"), QStringLiteral("PFelvUgyfelID"),
                               QStringLiteral("FelvetelDatuma"), QStringLiteral("FolyositasDatum"),
                               QStringLiteral("FelvUgyiratszam"), QStringLiteral("EllFormaID"),
                               QStringLiteral("JogcimID"), QStringLiteral("UgyintezoID"),
                               QStringLiteral("UtalasTipusID"), QStringLiteral("Megszunt"), QStringLiteral("Jogallas")},
                              QStringLiteral("FelvetelID")));
        QSqlQuery eloirasBe = benchPrepared(
            db,
            QStringLiteral("INSERT INTO EllEloiras (FelvetelID, EloirasDatum, PenzOsszeg, PenznemID) VALUES (?, ?, "
                           "?, ?)"));
        QSqlQuery penzugyBe = benchPrepared(
            db,
            QStringLiteral("INSERT INTO PugyPenzugy (FelvetelID, EsedekesDatum, UtalasOsszeg, CimzettUgyfelID, "
                           "UtalasPenznemID, PugyUtalasTipusID, Kozlemeny1, Fizetve, Torolve, EgyediOsszeg) VALUES "
                           "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        QSqlQuery bontasBe = benchPrepared(
            db,
            QStringLiteral("INSERT INTO PugyLevonas (FelvetelID, LevonasJogcimID, LevonasKezdete, Osszeg, "
                           "PugyUtalasTipusID, FogyasztoiSzam) VALUES (?, ?, ?, ?, ?, ?)"));
        QSqlQuery felulvizsgBe = benchPrepared(
            db,
            QStringLiteral("INSERT INTO EllFelulvizsgalat (FelvetelID, Datum, VegezteDolgozoID, Ugyiratszam, "
                           "ErvenyesTol, ErvenyesIG) VALUES (?, ?, ?, ?, ?, ?)"));
        // Indexed by the number of the value column, 1 to 5, so slot 0 stays empty. Each column
        // needs a statement of its own because its name is part of the text.
        QSqlQuery addonBe[6];
        for (int oszlop = 1; oszlop <= 5; ++oszlop)
            addonBe[oszlop] = benchPrepared(
                db,
                QStringLiteral("INSERT INTO EllAddons (FelvetelID, AddonsMovID, Field%1) VALUES (?, ?, ?)")
                    .arg(oszlop));
        QSqlQuery ptellBe = benchPrepared(db, QStringLiteral("INSERT INTO PTell (FelvetelID) VALUES (?)"));
        int n = 0;
        for (auto _ : state) {
            ++n;
            db.transaction();
            const QDateTime kezdet(kKezdet, QTime(0, 0));
            const QVariant felvetel = benchRun(felvetelBe,
                                               {14, k.ugyfel, k.ugyfel, d.dateTimeToSql(kezdet),
                                                d.dateTimeToSql(kezdet), QStringLiteral("TFM-%1").arg(n), 2223,
                                                k.jogcim, k.dolgozo, k.utalas, 0, 1});
            QVariant kulcs = felvetel;
            // If the insert returned no key, the connection is asked for it. This must happen
            // before the next insert, which would replace the last key.
            if (kulcs.isNull())
                kulcs = d.lastInsertedKey(db);
            // Each statement expects FelvetelID first, so the key is put in front of the typed
            // values: a prescription of three values is bound as four.
            for (const auto &[q, rows] :
                 {std::pair{&eloirasBe, &s.eloirasok}, std::pair{&penzugyBe, &s.tetelek},
                  std::pair{&bontasBe, &s.bontasok}, std::pair{&felulvizsgBe, &s.felulvizsgalatok}})
                for (const QVariantList &row : *rows)
                    benchRun(*q, QVariantList{kulcs} + row);
            // The control kind decides both the column the value goes into and the form it is
            // stored in, through the same service class the window's save uses.
            for (const AddonBeiras &a : s.addonok)
                benchRun(addonBe[AddonsService::ErtekOszlop(a.Control)],
                         {kulcs, a.AddonsMovID, d.valueToSql(AddonsService::TaroltErtek(a.Control, a.Ertek))});
            // The register row the save writes for a new grant.
            benchRun(ptellBe, {kulcs});
            db.commit();
            state.PauseTiming();
            // Held against the same counts as the window's path, so a comparison of the two times
            // rests on equal numbers of rows.
            if (n == 1 && irt(db, kulcs) != kVartSorok) {
                state.SkipWithError("the floor wrote other rows than the save");
                return;
            }
            torol(db, kulcs);
            state.ResumeTiming();
        }
    } catch (const DatasetError &e) {
        // Drops what the failed iteration had written, so its transaction does not stay open on
        // the connection.
        db.rollback();
        state.SkipWithError(e.message().toStdString().c_str());
    }
}

// The lambda is called on the spot when the program starts; the constant only gives it a place to
// run. Each engine gets its own entry, with kezziPath as the floor for mentesPath.
const bool registeredTamFelvMentes = [] {
    for (const BenchEngine &e :
         benchEngines(QStringLiteral("bench_tamfelv_mentes"), QStringLiteral("kalvora_bench_tamfelv_mentes.db")))
        registerWithFloor("TamFelvMentes_6E_" + std::to_string(kTetelek) + "T_3B_4F_8A/" + e.name,
                          benchmark::kMillisecond, kMentesek, mentesPath, kezziPath, e);
    return true;
}();

} // namespace tamfelv_mentes_bench
