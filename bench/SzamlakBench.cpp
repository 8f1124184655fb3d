// The issued invoices register opened on a year of 60,000 invoices among 400,000 (three items
// each) and its first 500 rows scrolled with their items and sums, on SQLite and, when
// KALVORA_TEST_PG is set, on PostgreSQL (a database of its own). The register's side is its list
// statement with the filter's values bound, read lazily by a dataset as the window's grid reads
// it, and per row the item list and the sums read by the window's datasets. The floor is the same
// statements by hand on bare prepared forward-only queries with the values bound by position.
// Both sides run in turn in the same process; the median ratio of wall and processor time is
// printed ("ratio ..."). KALVORA_BENCH_SZAMLAK_REPS (5) sets the repetitions.

#include "bench/BenchCompare.h"
#include "bench/BenchTable.h"
#include "invoicing/model/register/SzamlakService.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>
#include <iostream>

// Named: the benchmarks build as one unity file.
namespace szamlak_bench {

// In each block of 20 numbers three (n % 20 of 0, 1 and 2) belong to the year, which makes 20,000
// * 3 = 60,000. The registered name at the end repeats these sizes as text and has to follow a
// change here.
constexpr int Szamlak = 400000;
// A fixed id, so that fill() can delete and write this supplier again and the filter finds its
// invoices without a lookup.
constexpr int Szallito = 9200;
constexpr int Gorgetes = 500;
constexpr int Ev = 2026;

bool fill(QSqlDatabase &db, QString *error)
{
    if (!benchSchema(db, 6, error))
        return false;
    // Heads and items are both counted, so a fill that stopped between the two is not taken for a
    // whole one. The rows are kept when the counts match, so a change of the values below needs an
    // emptied database to take effect.
    if (benchScalar(db, QStringLiteral("SELECT COUNT(*) FROM SzlaKimentSzamlaFej WHERE SzallitoID = %1").arg(Szallito))
            == Szamlak
        && benchScalar(db, QStringLiteral("SELECT COUNT(*) FROM SzlaKimentSzamlaTetel")) == 3 * Szamlak)
        return true;
    const Dialect &d = Dialect::of(db);
    // 3 of every 20 invoices are of the year (60,000), the rest of the seven years before.
    QString teljesites = QStringLiteral("CASE WHEN n % 20 < 3 THEN %1 ELSE CASE n % 7").arg(
        benchLiteral(d.dateToSql(QDate(Ev, 3, 15))));
    // The remainder i stands for the year Ev - 1 - i, so the older invoices spread over 2025 down
    // to 2019. The two ENDs added after the loop close this inner CASE and the outer one.
    for (int i = 0; i < 7; ++i)
        teljesites += QStringLiteral(" WHEN %1 THEN %2").arg(i).arg(benchLiteral(d.dateToSql(QDate(Ev - 1 - i, 6, 1))));
    teljesites = d.dateTrim(teljesites + QStringLiteral(" END END"));
    // Has to give the year of the date built above. For n = 23, n % 20 is 3, so the invoice is an
    // older one; n % 7 is 2, and both expressions give 2023. The space after each percent sign
    // keeps the later arg() calls from taking the remainders for place markers.
    const QString ev = QStringLiteral("CASE WHEN n % 20 < 3 THEN %1 ELSE %2 - n % 7 END").arg(Ev).arg(Ev - 1);
    // Part payments and items are deleted before the heads they point to, and the supplier last.
    // TetelID is the invoice id times three plus 0, 1 or 2, so invoice 1 gets 3 to 5, invoice 2
    // gets 6 to 8, and no two meet. The raw amounts are in ten-thousandths: 27 per cent of 790 is
    // 213.30, stored as 2133000, and the gross 1,003.30 as 10033000. One invoice in ten gets a
    // part payment, 40,000 in all.
    const QStringList steps{
        QStringLiteral("DELETE FROM SzlaReszfizetes"),
        QStringLiteral("DELETE FROM SzlaKimentSzamlaTetel"),
        QStringLiteral("DELETE FROM SzlaKimentSzamlaFej"),
        QStringLiteral("DELETE FROM SzlaSzallito WHERE SzallitoID = %1").arg(Szallito),
        QStringLiteral("INSERT INTO SzlaSzallito (SzallitoID, SzallitoNev, SzallitoTelepulesID, SzallitoAdoszam, "
                       "SzallitoSzamlaszam) VALUES (%1, 'Számlák mérése', 1, '12345678-1-12', '11111111-22222222')")
            .arg(Szallito),
        QStringLiteral("INSERT INTO SzlaKimentSzamlaFej (SzamlaID, Szamlaszam, SzamlaSorszam, SzamlaEv, SzallitoID, "
                       "SzallitoNev, SzallitoIrsz, SzallitoTelepules, SzallitoUtca, SzallitoHazszam, "
                       "SzallitoSzamlaszam, VevoNev, VevoIrsz, VevoTelepules, VevoUtca, VevoHazszam, VevoAdoszam, "
                       "SzamlaKelte, TeljesitesIdeje, FizetesiHatarido, Peldanyszam, Nyomtatva, Fizetve, "
                       "StornoSzamla, StornoKeszult, KerekitesMerteke, PenzNemRovidNev, Tipus) ")
            + benchSequence(Szamlak)
            + QStringLiteral("SELECT n, 'SZ-' || n, n, %1, %2, 'Számlák mérése', '1111', 'Budapest', 'Fő utca', '1.', "
                             "'11111111-22222222', 'Vevő ' || (n % 5000), '1111', 'Budapest', 'Kert utca', "
                             "(n % 100) || '.', '12345678-2-42', %3, %3, %3, 2, 1, n % 2, "
                             "CASE WHEN n % 50 = 0 THEN 1 ELSE 0 END, CASE WHEN n % 50 = 1 THEN 1 ELSE 0 END, %4, "
                             "'HUF', 1 FROM s")
                  .arg(ev)
                  .arg(Szallito)
                  .arg(teljesites, d.currencyLiteral(Currency::fromInt(5))),
        QStringLiteral("INSERT INTO SzlaKimentSzamlaTetel (TetelID, SzamlaID, AruCikkNev, EgysegAr, AfaTartalom, "
                       "Mennyiseg, MEgyseg, Netto, AfaErtek, Brutto) "
                       "SELECT F.SzamlaID * 3 + K.k, F.SzamlaID, 'Bérleti díj', %1, %2, %3, 'db', %1, %4, %5 "
                       "FROM SzlaKimentSzamlaFej F "
                       "CROSS JOIN (SELECT 0 AS k UNION ALL SELECT 1 UNION ALL SELECT 2) K")
            .arg(d.currencyLiteral(Currency::fromInt(790)), d.currencyLiteral(Currency::fromInt(27)),
                 d.currencyLiteral(Currency::fromInt(1)), d.currencyLiteral(Currency::fromRaw(2133000)),
                 d.currencyLiteral(Currency::fromRaw(10033000))),
        QStringLiteral("INSERT INTO SzlaReszfizetes (SzamlaID, Osszeg, Datum) SELECT SzamlaID, %1, TeljesitesIdeje "
                       "FROM SzlaKimentSzamlaFej WHERE SzamlaID % 10 = 0")
            .arg(d.currencyLiteral(Currency::fromInt(500))),
    };
    return runBenchSteps(db, steps,
                         {QStringLiteral("SzlaKimentSzamlaFej"), QStringLiteral("SzlaKimentSzamlaTetel"),
                          QStringLiteral("SzlaReszfizetes")},
                         error);
}

bool open(benchmark::State &state, const BenchEngine &given, QSqlDatabase &db)
{
    const BenchEngine engine = ownBenchDatabase(given, QStringLiteral("kalvora_bench_szamlak"));
    return openBenchOrSkip(state, engine, fill, db);
}

// Both sides take their filter from here, so they bind the same values and select the same
// invoices.
SzamlakService::Szuro szuro()
{
    SzamlakService::Szuro s;
    s.ev = Ev;
    s.szallitoID = Szallito;
    return s;
}

// The register's side: its datasets as the window declares and reads them.
BenchRound registerSide(QSqlDatabase &db, qint64 &checksum)
{
    // The round keeps references to the database and the checksum, so both have to outlive it. The
    // datasets are created inside, so each round pays again for declaring and opening them and
    // nothing fetched earlier is reused.
    return [&db, &checksum](benchmark::State &state) {
        using namespace SzamlakService;
        Dataset lista;
        lista.setConnectionName(db.connectionName());
        lista.setKeyFields({QStringLiteral("SzamlaID")});
        for (const char *d : {"TeljesitesIdeje", "SzamlaKelte", "FizetesiHatarido", "DatumFizetve"})
            lista.addField(QString::fromLatin1(d), FieldKind::Date);
        lista.addField(QStringLiteral("Reszlet"), FieldKind::Currency);
        lista.addField(QStringLiteral("KerekitesMerteke"), FieldKind::Currency);
        lista.setSql(ListaSql());
        for (const Param &p : ListaParameterek(lista.dialect(), szuro()))
            lista.setParam(p.name, p.value);
        Dataset tetelek;
        tetelek.setConnectionName(db.connectionName());
        for (const char *m : {"EgysegAr", "AfaTartalom", "Mennyiseg", "Netto", "Kedvezmeny"})
            tetelek.addField(QString::fromLatin1(m), FieldKind::Currency);
        // The statement is set once; for each row only its parameter changes, and the dataset is
        // closed and opened again.
        tetelek.setSql(TetelSql());
        Dataset osszesito;
        osszesito.setConnectionName(db.connectionName());
        for (const char *m : {"SumNetto", "SumAfaErtek", "SumBrutto"})
            osszesito.addField(QString::fromLatin1(m), FieldKind::Currency);
        osszesito.setSql(OsszesitoSql());
        try {
            lista.open();
            const Field *id = lista.fieldByName(QStringLiteral("SzamlaID"));
            const Field *szam = lista.fieldByName(QStringLiteral("Szamlaszam"));
            // The rows are asked for one by one, so the list need not be read beyond the 500th. A
            // shorter list ends the loop early without an error.
            for (int row = 0; row < Gorgetes && lista.moveTo(row); ++row) {
                // Nothing uses the number afterwards; this keeps the compiler from dropping the
                // read.
                benchmark::DoNotOptimize(szam->asString());
                // Closed first, then given the id of the current row, then opened: the parameter
                // has to be in place before the statement runs, or the items of the row before
                // would be read again.
                for (Dataset *ds : {&tetelek, &osszesito}) {
                    ds->close();
                    ds->setParam(QStringLiteral("SzamlaID"), id->value());
                    ds->open();
                }
                for (; !tetelek.eof(); tetelek.next())
                    checksum += TetelAfaNettobol(tetelek.fieldByName(QStringLiteral("Netto"))->asCurrency(),
                                                 tetelek.fieldByName(QStringLiteral("AfaTartalom"))->asCurrency())
                                    .brutto.raw();
                checksum += osszesito.fieldByName(QStringLiteral("SumBrutto"))->asCurrency().raw();
            }
        } catch (const DatasetError &e) {
            // A database error becomes a skipped benchmark, and the false tells the caller to stop
            // measuring.
            state.SkipWithError(e.message().toStdString().c_str());
            return false;
        }
        return true;
    };
}

// A statement of named values by hand: "?" for each name, the values in their order.
struct KezziLekerdezes {
    // The n-th entry of binds belongs to the n-th question mark of sql, so neither may be changed
    // without the other.
    QString sql;
    QVariantList binds;
};

KezziLekerdezes kezzel(const Dialect &d, const QString &sql, const QList<Param> &params)
{
    // A letter has to follow the colon, so a time such as 10:30 is not taken for a name. Static,
    // so the pattern is compiled once.
    static const QRegularExpression name(QStringLiteral(":([A-Za-z][A-Za-z0-9_]*)"));
    KezziLekerdezes k;
    // A name gets a value for each place where it stands: ":a, :b, :a" gives three binds, with
    // that of :a twice. Every name in the statement needs an entry in params.
    for (auto it = name.globalMatch(sql); it.hasNext();)
        k.binds << d.valueToSql(findParam(params, it.next().captured(1))->value);
    // The names are gone after the replacement, so the binds have to be collected from the
    // untouched text first.
    k.sql = sql;
    k.sql.replace(name, QStringLiteral("?"));
    return k;
}

// The same statements on bare prepared queries.
BenchRound bareSide(QSqlDatabase &db, qint64 &checksum)
{
    // The statements are rewritten here, once, and copied into the round. What a round measures is
    // preparing, binding and reading, not the search for names.
    const Dialect &d = Dialect::of(db);
    const KezziLekerdezes lista = kezzel(d, SzamlakService::ListaSql(), SzamlakService::ListaParameterek(d, szuro()));
    // Later a single value is bound to each of these two statements, so the name may stand only
    // once in them.
    const QString tetelSql = QString(SzamlakService::TetelSql()).replace(QStringLiteral(":SzamlaID"), QStringLiteral("?"));
    const QString osszesitoSql =
        QString(SzamlakService::OsszesitoSql()).replace(QStringLiteral(":SzamlaID"), QStringLiteral("?"));
    return [&db, &checksum, lista, tetelSql, osszesitoSql](benchmark::State &state) {
        const Dialect &dl = Dialect::of(db);
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.prepare(lista.sql);
        for (const QVariant &b : lista.binds)
            q.addBindValue(b);
        if (!execOrSkip(state, q))
            return false;
        const int oszlopok = q.record().count();
        const int idOszlop = q.record().indexOf(QStringLiteral("SzamlaID"));
        // The first rows read whole, as a grid's first screenful is read.
        QList<QVariant> ids;
        // The size is tested before next(), so the row after the 500th is never fetched.
        while (ids.size() < Gorgetes && q.next()) {
            readBenchColumns(q, oszlopok);
            ids << q.value(idOszlop);
        }
        // Ends the list's result before the item queries start, as only the collected ids are
        // needed from here on.
        q.finish();
        QSqlQuery t(db), o(db);
        t.setForwardOnly(true);
        o.setForwardOnly(true);
        // Prepared once and run for each id. exec() sets the position for addBindValue() back to
        // the start, so every new id lands on the first question mark again.
        t.prepare(tetelSql);
        o.prepare(osszesitoSql);
        for (const QVariant &id : ids) {
            t.addBindValue(id);
            if (!execOrSkip(state, t))
                return false;
            while (t.next()) {
                readBenchColumns(t, t.record().count());
                // The positions have to point at the columns the register's side reads by name,
                // Netto and AfaTartalom. If the column order of the item statement changes, these
                // numbers have to follow; the same holds for SumBrutto at position 2 below.
                checksum += SzamlakService::TetelAfaNettobol(dl.currencyFromSql(t.value(10)),
                                                             dl.currencyFromSql(t.value(7)))
                                .brutto.raw();
            }
            o.addBindValue(id);
            if (!execOrSkip(state, o))
                return false;
            if (o.next())
                checksum += dl.currencyFromSql(o.value(2)).raw();
            // Both results are released before the next id is bound, so no open result is carried
            // from one row to the next.
            t.finish();
            o.finish();
        }
        return true;
    };
}

const int kIsmetles = benchEnvCount("KALVORA_BENCH_SZAMLAK_REPS", 5);

void osszevetes(benchmark::State &state, const BenchEngine &engine, const std::string &nev)
{
    QSqlDatabase db;
    if (!open(state, engine, db))
        return;
    // Both sides add to it so that their reads have a visible use; it is not compared between
    // them.
    qint64 checksum = 0;
    const BenchRound regiszter = registerSide(db, checksum);
    const BenchRound alap = bareSide(db, checksum);
    std::vector<double> rFal, bFal, falArany, cpuArany;
    for (auto _ : state) {
        // One round each first: statements prepared, pages read.
        BenchMeasure r, b;
        // The times of these first rounds are not put into the lists. If either fails, the loop
        // ends with no ratio collected.
        if (!benchMeasure(state, regiszter, 1, r) || !benchMeasure(state, alap, 1, b))
            break;
        for (int i = 0; i < kIsmetles; ++i) {
            // Even rounds start with the register, odd ones with the floor, so neither side always
            // profits from pages the other has just read. The result goes to r or b by side, not
            // by order.
            const bool elobb = i % 2 == 0;
            if (!benchMeasure(state, elobb ? regiszter : alap, 1, elobb ? r : b)
                || !benchMeasure(state, elobb ? alap : regiszter, 1, elobb ? b : r))
                break;
            rFal.push_back(r.fal);
            bFal.push_back(b.fal);
            // The ratio is taken within a pair and the median over the pairs, so a slow spell of
            // the machine counts little: 30 against 20 and 60 against 40 both give 1.5.
            falArany.push_back(r.fal / b.fal);
            cpuArany.push_back(r.cpu / b.cpu);
        }
        // With manual time the library reports just what is set here, in seconds: the register's
        // median, without the floor and the first rounds.
        state.SetIterationTime(benchMedian(rFal));
    }
    benchmark::DoNotOptimize(checksum);
    // Fewer ratios than repetitions means that a round failed. Nothing is reported then, as a
    // median over part of the rounds would look like a full result.
    if (falArany.size() != size_t(kIsmetles))
        return;
    // The medians are in seconds, so 0.042 is shown as 42.
    state.counters["ms"] = benchMedian(rFal) * 1e3;
    state.counters["floor_ms"] = benchMedian(bFal) * 1e3;
    state.counters["wall_x"] = benchMedian(falArany);
    state.counters["cpu_x"] = benchMedian(cpuArany);
    std::cout << "ratio " << nev << " / floor: wall " << QString::number(benchMedian(falArany), 'f', 2).toStdString()
              << ", CPU " << QString::number(benchMedian(cpuArany), 'f', 2).toStdString() << " (goal 1.5; "
              << kIsmetles << " rounds)" << std::endl;
}

// Registers one benchmark per engine while the program starts. The name is passed along as well,
// because osszevetes() prints it in the ratio line.
const bool registered = [] {
    for (const BenchEngine &e : benchEngines(QStringLiteral("bench_szamlak"), QStringLiteral("kalvora_bench_szamlak.db"))) {
        const std::string nev = std::string("Szamlak400k_Ev60k_Gorgetes500/") + e.name;
        // One iteration is required: the repetitions run inside osszevetes(), and its lists grow
        // over all iterations. A second one would collect 10 ratios where 5 are expected, and
        // nothing would be reported.
        benchmark::RegisterBenchmark(nev.c_str(), osszevetes, e, nev)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->UseManualTime();
    }
    return true;
}();

} // namespace szamlak_bench
