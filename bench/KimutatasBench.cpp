// The listings window's snapshot of a year of KALVORA_BENCH_KIMUTATAS_CASES cases (40,000 by
// default) with 150,000 documents at that default (four to three cases in four, three to the
// fourth): filled and refilled, as on opening and on a year change, through KimutatasService,
// against the same DELETE and INSERT … SELECT statements run bare, prepared once, in the same
// transactions. On SQLite (a file in /tmp) and, when KALVORA_TEST_PG holds a connection string,
// on PostgreSQL.
//
// The main list and its sum over that snapshot, with three filters (the case and document ranges
// and a subject) and two sort keys, opened as the window opens them (KimutatasLista into
// Datasets), against the same statements prepared by hand and every value of every row read.

#include "bench/BenchTable.h"
#include "bench/KimutatasBenchFixture.h"
#include "database/Schema.h"
#include "platform/data/SqlRun.h"
#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"
#include "registry/model/listings/KimutatasLista.h"
#include "registry/model/listings/KimutatasService.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlRecord>

#include <QSqlQuery>
#include <benchmark/benchmark.h>

namespace kimutatasbench {

// Measures two things over one year's cases: writing a session's snapshot twice in a row, and
// reading the main list and its sum from it, each against bare statements. The four benchmark
// functions share the session number Munkamenet, 424242000001 and so beyond 32 bits, which marks
// their rows in the snapshot tables. Each writes its snapshot before reading it and, if nothing
// fails, deletes it after the loop, outside the timing. foLista gives both list benchmarks the
// same filters and sort keys.
constexpr qint64 Munkamenet = 424242LL * 1000000LL + 1;
using kimutatasfixture::caseCount;
using kimutatasfixture::Ev;
using kimutatasfixture::prepare;

void snapshot(benchmark::State &state, const BenchEngine &engine)
{
    QSqlDatabase db;
    if (!openBenchOrSkip(state, engine, prepare, db))
        return;
    const Kimutatas::KimutatasService service(db);
    try {
        for (auto _ : state) {
            // After a clean start only the very first call meets an empty session; the later ones,
            // in further iterations too, have a full snapshot to replace.
            service.Feltoltes(Munkamenet, Ev);
            service.Feltoltes(Munkamenet, Ev);
        }
        service.Torles(Munkamenet);
    } catch (const DatasetError &e) {
        state.SkipWithError(e.message().toStdString().c_str());
        return;
    }
    state.counters["cases"] = caseCount();
}

void snapshotBare(benchmark::State &state, const BenchEngine &engine)
{
    QSqlDatabase db;
    if (!openBenchOrSkip(state, engine, prepare, db))
        return;
    try {
        // Prepared once, ahead of the loop. The inserts take V.* by position, so each snapshot
        // table must have the session number as its first column, followed by the view's columns
        // in the view's order.
        QSqlQuery foTorles = benchPrepared(db, QStringLiteral("DELETE FROM IkTfoszamkimutatas WHERE Munkamenet = ?"));
        QSqlQuery alTorles = benchPrepared(db, QStringLiteral("DELETE FROM IkTAlszamkimutatas WHERE Munkamenet = ?"));
        QSqlQuery fo = benchPrepared(db, QStringLiteral("INSERT INTO IkTfoszamkimutatas SELECT ?, V.* FROM "
                                                        "IktFoszamKimutatasView V WHERE V.IFEv = ?"));
        QSqlQuery al = benchPrepared(db, QStringLiteral("INSERT INTO IkTAlszamkimutatas SELECT ?, V.* FROM "
                                                        "IktAlszamKimutatasView V WHERE V.AlszamIktFoszamID IN (SELECT "
                                                        "IktFoszamID FROM IkTfoszamkimutatas WHERE Munkamenet = ? AND "
                                                        "IFEv = ?)"));
        const auto egyszer = [&] {
            // The order matters: old rows go first, or the session would hold its cases twice, and
            // fo runs before al, whose subselect looks for the cases fo has just written. al takes
            // the session twice, once as the value to store and once for that subselect.
            runInTransaction(db, [&] {
                benchRun(foTorles, {Munkamenet});
                benchRun(alTorles, {Munkamenet});
                benchRun(fo, {Munkamenet, Ev});
                benchRun(al, {Munkamenet, Munkamenet, Ev});
            });
        };
        for (auto _ : state) {
            egyszer();
            egyszer();
        }
        runStatement(db, QStringLiteral("DELETE FROM IkTAlszamkimutatas WHERE Munkamenet = ?"), {Munkamenet});
        runStatement(db, QStringLiteral("DELETE FROM IkTfoszamkimutatas WHERE Munkamenet = ?"), {Munkamenet});
    } catch (const DatasetError &e) {
        // Ends a transaction the failure may have left open, before the connection is used again.
        db.rollback();
        state.SkipWithError(e.message().toStdString().c_str());
        return;
    }
    state.counters["cases"] = caseCount();
}

Kimutatas::FoLista foLista(const QSqlDatabase &db)
{
    Kimutatas::Szurok sz;
    sz.foszam = true;
    sz.foszamTol = QStringLiteral("1");
    // Multiplied before dividing, so less is lost to whole-number division: 40000 cases give
    // 120000 / 4 = 30000 as the upper end of the range.
    sz.foszamIg = QString::number(caseCount() * 3 / 4);
    sz.alszam = true;
    sz.alszamTol = QStringLiteral("1");
    sz.alszamIg = QStringLiteral("3");
    sz.targy = QStringLiteral("gy");
    sz.rendezes = {QStringLiteral("DolgozoNev"), QStringLiteral("IFFoSzam")};
    // Stays 0 if the query fails or finds no register of this name.
    int konyv = 0;
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("SELECT IktatoKonyvID FROM IktIktatoKonyv WHERE IKNev = 'Kimutatás mérés'")) && q.next())
        konyv = q.value(0).toInt();
    return Kimutatas::BuildListQuery(Dialect::of(db), 0, Munkamenet, Ev, konyv, QStringLiteral("Kimutatás mérés"), sz);
}

void mainList(benchmark::State &state, const BenchEngine &engine)
{
    QSqlDatabase db;
    if (!openBenchOrSkip(state, engine, prepare, db))
        return;
    qint64 sorok = 0;
    try {
        Kimutatas::KimutatasService(db).Feltoltes(Munkamenet, Ev);
        for (auto _ : state) {
            // The register lookup and the building of both statements are part of the timed work
            // here; mainListBare does them once, ahead of its loop.
            const Kimutatas::FoLista l = foLista(db);
            // List and sum each get a Dataset of their own; the pointers spare copying the
            // statements and their values.
            for (const Kimutatas::KotottSql *k : {&l.lista, &l.osszeg}) {
                Dataset ds;
                ds.setConnectionName(db.connectionName());
                ds.setSql(k->sql);
                for (const auto &[nev, ertek] : k->ertekek)
                    ds.setParam(nev, ertek);
                ds.open();
                Kimutatas::MezoFeliratok(ds);
                sorok = ds.recordCount();
                benchmark::DoNotOptimize(sorok);
            }
        }
        Kimutatas::KimutatasService(db).Torles(Munkamenet);
    } catch (const DatasetError &e) {
        state.SkipWithError(e.message().toStdString().c_str());
        return;
    }
    state.counters["cases"] = caseCount();
}

void mainListBare(benchmark::State &state, const BenchEngine &engine)
{
    QSqlDatabase db;
    if (!openBenchOrSkip(state, engine, prepare, db))
        return;
    try {
        Kimutatas::KimutatasService(db).Feltoltes(Munkamenet, Ev);
        const Kimutatas::FoLista l = foLista(db);
        // The same statements with their values by position.
        const auto kezzel = [&](const Kimutatas::KotottSql &k, QVariantList &ertekek) {
            // Each occurrence of a name adds its value, in the order of the text: "x = :a AND y =
            // :b OR z = :a" becomes three question marks with the values of a, b and a. Every name
            // needs an entry in ertekek, or there would be fewer values than marks.
            static const QRegularExpression nev(QStringLiteral(":([A-Za-z][A-Za-z0-9]*)"));
            QString sql = k.sql;
            for (auto it = nev.globalMatch(k.sql); it.hasNext();) {
                const QString n = it.next().captured(1);
                for (const auto &[kulcs, ertek] : k.ertekek)
                    if (kulcs == n)
                        ertekek << Dialect::of(db).valueToSql(ertek);
            }
            sql.replace(nev, QStringLiteral("?"));
            return benchPrepared(db, sql);
        };
        QVariantList listaErtekek, osszegErtekek;
        QSqlQuery lista = kezzel(l.lista, listaErtekek);
        QSqlQuery osszeg = kezzel(l.osszeg, osszegErtekek);
        for (auto _ : state) {
            for (qsizetype i = 0; i < listaErtekek.size(); ++i)
                lista.bindValue(int(i), listaErtekek[i]);
            // Thrown by hand, since exec only returns false, so that this failure reaches the same
            // handler as the others.
            if (!lista.exec())
                throw DatasetError(lista.lastError().text());
            const int oszlopok = lista.record().count();
            while (lista.next())
                for (int c = 0; c < oszlopok; ++c)
                    benchmark::DoNotOptimize(lista.value(c));
            // Releases the result, so no read stays open while the sum runs and the prepared query
            // can be executed again.
            lista.finish();
            benchRun(osszeg, osszegErtekek);
        }
        Kimutatas::KimutatasService(db).Torles(Munkamenet);
    } catch (const DatasetError &e) {
        db.rollback();
        state.SkipWithError(e.message().toStdString().c_str());
        return;
    }
    state.counters["cases"] = caseCount();
}

const bool registered = [] {
    // Static, so the engines outlive this lambda: the benchmarks registered with them run only
    // later.
    static const std::vector<BenchEngine> engines = benchEngines(QStringLiteral("bench_kimutatas"),
                                                                 QStringLiteral("kalvora_bench_kimutatas.db"));
    for (const BenchEngine &e : engines) {
        const std::string name = std::string("Kimutatas_SnapshotFillAndRefill/") + e.name;
        registerWithFloor(name, benchmark::kMillisecond, 3, snapshot, snapshotBare, e);
        registerWithFloor(std::string("Kimutatas_MainListAndSum/") + e.name, benchmark::kMillisecond, 3, mainList,
                          mainListBare, e);
    }
    return true;
}();

} // namespace kimutatasbench
