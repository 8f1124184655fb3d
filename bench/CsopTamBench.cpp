// The group determination over 2,000 selected grants: each proposed (EllCsopTamGeneralas) and
// all recorded as one-off grants with a prescription and an item (EllInsertFelvetel), against
// the same rows written by hand in one transaction (the proposals, the grants, their
// prescriptions, items and add-on rows, the events). Each iteration starts without the one-off
// grants (removed outside the timing). On SQLite and, when KALVORA_TEST_PG is set, on PostgreSQL.
// KALVORA_BENCH_CSOPTAM_GRANTS changes the number of grants.

#include "bench/BenchTable.h"
#include "common/model/base/EventTable.h"
#include "common/model/base/UserIds.h"
#include "database/Schema.h"
#include "welfare/model/base/GyvszocRoutines.h"
#include "welfare/model/grants/CsopTamFelvService.h"
#include "welfare/model/grants/CsopTamGenService.h"
#include "platform/data/SqlRun.h"

#include <QSqlError>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

// Named: the benchmarks build as one unity file.
namespace csoptam_bench {

const int kFelvetelek = benchEnvCount("KALVORA_BENCH_CSOPTAM_GRANTS", 2000);
const QDate kKezdet(2025, 1, 1);
const QDate kNap(2026, 3, 2);

QVariant nap(const Dialect &d, const QDate &day)
{
    return d.dateTimeToSql(QDateTime(day, QTime(0, 0)));
}

bool fill(QSqlDatabase &db, QString *error)
{
    if (!benchSchema(db, 14, error))
        return false;
    if (benchTableHolds(db, QStringLiteral("EllFelvetel"), kFelvetelek))
        return true;
    const Dialect &d = Dialect::of(db);
    QStringList steps = benchListGrantSteps(d, benchLiteral(nap(d, kKezdet)), 1000, kFelvetelek);
    steps.prepend(QStringLiteral("DELETE FROM EllEloiras"));
    steps << QStringLiteral("INSERT INTO EllJogcim (Jogcim, EllFormaID, SzamolasModID, Folyositas) VALUES ('Iskolakezdési',"
                            " 2104, (SELECT MAX(SzamolasModID) FROM EllSzamolasMod), 'E')");
    return runBenchSteps(db, steps, {QStringLiteral("EllFelvetel")}, error);
}

bool open(benchmark::State &state, const BenchEngine &engine, QSqlDatabase &db)
{
    if (!openBenchOrSkip(state, ownBenchDatabase(engine, QStringLiteral("kalvora_bench_csoptam")), fill, db))
        return false;
    QString error;
    if (!Dialect::of(db).setProgramType(db, 14, &error)) {
        state.SkipWithError(error.toStdString().c_str());
        return false;
    }
    return true;
}

int egyszeriJogcim(const QSqlDatabase &db)
{
    return runScalar(db, QStringLiteral("SELECT MAX(JogcimID) FROM EllJogcim WHERE EllFormaID = 2104")).toInt();
}

// The rows every iteration starts from: no one-off grant, an empty proposal table, the event
// table and the settings row.
bool alaphelyzet(benchmark::State &state, QSqlDatabase &db, int jogcim)
{
    QSqlQuery q(db);
    const QString sajat = QStringLiteral("(SELECT FelvetelID FROM EllFelvetel WHERE JogcimID = %1)").arg(jogcim);
    for (const QString &sql : {QStringLiteral("DELETE FROM PugyPenzugy WHERE FelvetelID IN %1").arg(sajat),
                               QStringLiteral("DELETE FROM EllEloiras WHERE FelvetelID IN %1").arg(sajat),
                               QStringLiteral("DELETE FROM EllFelvetel WHERE JogcimID = %1").arg(jogcim)})
        if (!execOrSkip(state, q, sql))
            return false;
    CsopTam::JavaslatLetrehozas(db);
    CreateEventTable(db, QStringLiteral("Csoportos támogatás generálás"));
    return true;
}

CsopTam::Beallitas beallitas(const QSqlDatabase &db, int jogcim)
{
    CsopTam::Beallitas b;
    b.FelvetelDatuma = kNap;
    b.FolyositasDatum = kNap;
    b.EllatasID = 2104;
    b.JogcimID = jogcim;
    b.PenzOsszeg = QVariant::fromValue(Currency::fromInt(25000));
    b.PenznemID = 1;
    b.UgyintezoID = runScalar(db, QStringLiteral("SELECT MAX(DolgozoID) FROM Dolgozo"));
    b.OldUgyiratszam = true;
    return b;
}

QList<QVariant> forrasok(const QSqlDatabase &db)
{
    QList<QVariant> out;
    QSqlQuery q = runStatement(db, QStringLiteral("SELECT FelvetelID FROM EllFelvetel WHERE EllFormaID = 2103 ORDER BY FelvetelID"));
    while (q.next())
        out << q.value(0);
    return out;
}

void csopTamPath(benchmark::State &state, const BenchEngine &engine)
{
    QSqlDatabase db;
    if (!open(state, engine, db))
        return;
    registerGyvszocRoutines();
    CsopTam::registerCsopTamRoutines();
    const int jogcim = egyszeriJogcim(db);
    CsopTam::BeallitasLetrehozas(db);
    CsopTam::BeallitasIras(db, beallitas(db, jogcim));
    const QList<QVariant> ids = forrasok(db);
    for (auto _ : state) {
        state.PauseTiming();
        if (!alaphelyzet(state, db, jogcim))
            return;
        state.ResumeTiming();
        const int hibas = CsopTam::Javaslatok(db, ServiceUserID, ids);
        const RoutineResult r = CsopTam::Rogzites(db, ServiceUserID, false);
        state.PauseTiming();
        DropEventTable(db);
        state.ResumeTiming();
        if (hibas != 0 || !r.ok()) {
            state.SkipWithError(QStringLiteral("%1 hibás javaslat; %2").arg(hibas).arg(r.message).toStdString().c_str());
            return;
        }
    }
    CsopTam::JavaslatTorles(db);
    CsopTam::BeallitasTorles(db);
}

// By hand: the source grants with their client read once, then per grant the proposal, the
// grant, its prescription, item and add-on rows and the event, and the count line, in one
// transaction.
void csopTamFloor(benchmark::State &state, const BenchEngine &engine)
{
    QSqlDatabase db;
    if (!open(state, engine, db))
        return;
    const Dialect &d = Dialect::of(db);
    const int jogcim = egyszeriJogcim(db);
    const CsopTam::Beallitas b = beallitas(db, jogcim);
    const QVariant datum = nap(d, kNap);
    const QVariant osszeg = d.currencyToSql(b.PenzOsszeg.value<Currency>());
    for (auto _ : state) {
        state.PauseTiming();
        if (!alaphelyzet(state, db, jogcim))
            return;
        state.ResumeTiming();
        db.transaction();
        QSqlQuery forras(db);
        forras.setForwardOnly(true);
        if (!execOrSkip(state, forras,
                        QStringLiteral("SELECT F.FelvetelID, F.FelvUgyiratszam, F.UtalasTipusID, U.UgyfelID, U.UgyfelNev"
                                       " FROM EllFelvetel F JOIN SzeUgyfel U ON U.UgyfelID = F.UgyfelID"
                                       " WHERE F.EllFormaID = 2103 ORDER BY F.FelvetelID")))
            return;
        QList<QVariantList> sorok;
        while (forras.next())
            sorok << QVariantList{forras.value(0), forras.value(1), forras.value(2), forras.value(3), forras.value(4)};
        QSqlQuery javaslat(db);
        javaslat.prepare(QStringLiteral("INSERT INTO %1 (FelvetelID, FelvetelDatuma, FolyositasDatum, PenzOsszeg, PenznemID,"
                                        " UgyintezoID, Ugyiratszam, EllatasID, JogcimID, UtalasTipusID, Fizetes)"
                                        " VALUES (?, ?, ?, ?, 1, ?, ?, 2104, ?, ?, 'P')")
                             .arg(CsopTam::JavaslatNev()));
        QSqlQuery felvetel(db);
        felvetel.prepare(d.insertReturning(
            QStringLiteral("EllFelvetel"),
            {QStringLiteral("UgyfelID"), QStringLiteral("FelvetelDatuma"), QStringLiteral("FolyositasDatum"),
             QStringLiteral("FelvUgyiratszam"), QStringLiteral("MegszunesDatuma"), QStringLiteral("EllFormaID"),
             QStringLiteral("JogcimID"), QStringLiteral("UgyintezoID"), QStringLiteral("UtalasTipusID"),
             QStringLiteral("PFelvUgyfelID"), QStringLiteral("Megszunt"), QStringLiteral("MegszUgyiratszam"),
             QStringLiteral("RogzitoID"), QStringLiteral("RogzitesDatuma")},
            QStringLiteral("FelvetelID")));
        QSqlQuery eloiras(db);
        eloiras.prepare(QStringLiteral("INSERT INTO EllEloiras (FelvetelID, EloirasDatum, PenzOsszeg, PenznemID) VALUES (?, ?, ?, 1)"));
        QSqlQuery tetel(db);
        tetel.prepare(QStringLiteral("INSERT INTO PugyPenzugy (FelvetelID, EsedekesDatum, UtalasOsszeg, Fizetve, CimzettUgyfelID,"
                                     " UtalasPenznemID, PugyUtalasTipusID, EgyediOsszeg, Torolve) VALUES (?, ?, ?, 'N', ?, 1, ?, 0, 0)"));
        QSqlQuery addons(db);
        addons.prepare(QStringLiteral("INSERT INTO EllAddons (FelvetelID, AddonsMovID) SELECT CAST(? AS INTEGER), M.AddonsMovID"
                                      " FROM EllAddonsMov M WHERE M.EllFormaID = 2104"));
        QSqlQuery esemeny(db);
        esemeny.prepare(QStringLiteral("INSERT INTO %1 (Datum, Esemeny, nType) VALUES (?, ?, 0)").arg(EsemenyTablaNev()));
        const QVariant most = d.dateTimeToSql(QDateTime::currentDateTime());
        const auto futtat = [&](QSqlQuery &q, const QVariantList &binds) {
            for (int i = 0; i < binds.size(); ++i)
                q.bindValue(i, binds.at(i));
            return execOrSkip(state, q);
        };
        const QString osszegSzoveg = b.PenzOsszeg.value<Currency>().format();
        for (const QVariantList &s : sorok) {
            if (!futtat(javaslat, {s.at(0), datum, datum, osszeg, b.UgyintezoID, s.at(1), jogcim, s.at(2)})
                || !futtat(felvetel, {s.at(3), datum, datum, s.at(1), datum, 2104, jogcim, b.UgyintezoID, s.at(2), s.at(3), 1,
                                      s.at(1), ServiceUserID, most}))
                return;
            felvetel.next();
            const QVariant kulcs = felvetel.value(0);
            felvetel.finish();
            if (!futtat(eloiras, {kulcs, datum, osszeg}) || !futtat(tetel, {kulcs, datum, osszeg, s.at(3), s.at(2)})
                || !futtat(addons, {kulcs})
                || !futtat(esemeny, {most, QStringLiteral("%1 (%2): egyszeri ellátás rögzítve, %3.")
                                               .arg(s.at(4).toString(), s.at(1).toString(), osszegSzoveg)}))
                return;
        }
        if (!futtat(esemeny, {most, QStringLiteral("Rögzített ellátások száma: %1").arg(sorok.size())}))
            return;
        db.commit();
        state.PauseTiming();
        DropEventTable(db);
        state.ResumeTiming();
    }
    CsopTam::JavaslatTorles(db);
}

const bool registered = registerOnBenchEngines(QStringLiteral("bench_csoptam"), QStringLiteral("kalvora_bench_csoptam.db"),
                                               "CsopTam_Felvetel", benchmark::kMillisecond, 3, csopTamPath, csopTamFloor);

} // namespace csoptam_bench
