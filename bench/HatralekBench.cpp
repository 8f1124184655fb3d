// The arrears list and its month groups over 300,000 issued invoices of three items each, 40,000
// of them unsettled, on SQLite and, when KALVORA_TEST_PG is set, on PostgreSQL (a database of its
// own). The path is the reports' reading: the statement of HatralekService with its values bound,
// the report's dataset opened and read to its end, each row's amount rounded by its invoice's step
// and added up. The floor is the same grouped query run by hand on a bare forward-only query with
// the values bound by position, every column of its rows read, the rows rounded and added up the
// same way.

#include "bench/BenchTable.h"
#include "invoicing/model/arrears/HatralekService.h"
#include "invoicing/model/engine/SzlaOsszeg.h"

#include <QRegularExpression>
#include <QSqlRecord>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

// Named: the benchmarks build as one unity file.
namespace hatralek_bench {

constexpr int Szamlak = 300000;
constexpr int Szallito = 9100;
const QDate Ma(2026, 5, 10);

bool fill(QSqlDatabase &db, QString *error)
{
    if (!benchSchema(db, 6, error))
        return false;
    if (benchScalar(db, QStringLiteral("SELECT COUNT(*) FROM SzlaKimentSzamlaFej WHERE SzallitoID = %1").arg(Szallito))
            == Szamlak
        && benchScalar(db, QStringLiteral("SELECT COUNT(*) FROM SzlaKimentSzamlaTetel")) == 3 * Szamlak)
        return true;
    const Dialect &d = Dialect::of(db);
    const QString nap = benchLiteral(d.dateToSql(Ma));
    const QString hatarido = d.dateTrim(d.addDays(nap, QStringLiteral("-(n % 400)")));
    const QString kelte = d.dateTrim(d.addDays(nap, QStringLiteral("-(n % 400) - 8")));
    // Of every 15 invoices 13 are settled: 40,000 are not.
    const QStringList steps{
        QStringLiteral("DELETE FROM SzlaKimentSzamlaTetel"),
        QStringLiteral("DELETE FROM SzlaKimentSzamlaFej"),
        QStringLiteral("DELETE FROM SzlaSzallito WHERE SzallitoID = %1").arg(Szallito),
        QStringLiteral("INSERT INTO SzlaSzallito (SzallitoID, SzallitoNev, SzallitoTelepulesID, SzallitoAdoszam, "
                       "SzallitoSzamlaszam) VALUES (%1, 'Hátralék mérése', 1, '12345678-1-12', '11111111-22222222')")
            .arg(Szallito),
        QStringLiteral("INSERT INTO SzlaKimentSzamlaFej (SzamlaID, Szamlaszam, SzamlaSorszam, SzamlaEv, SzallitoID, "
                       "SzallitoNev, SzallitoSzamlaszam, VevoNev, VevoIrsz, VevoTelepules, VevoUtca, VevoHazszam, "
                       "SzamlaKelte, TeljesitesIdeje, FizetesiHatarido, Fizetve, DatumFizetve, KerekitesMerteke, "
                       "PenzNemRovidNev) ")
            + benchSequence(Szamlak)
            + QStringLiteral("SELECT n, 'H-' || n, n, 2026, %1, 'Hátralék mérése', "
                             "CASE n % 3 WHEN 0 THEN '11111111-22222222' WHEN 1 THEN '11111111-33333333' "
                             "ELSE '11111111-44444444' END, 'Vevő ' || (n % 5000), '1111', 'Budapest', 'Fő utca', "
                             "(n % 100) || '.', %2, %2, %3, CASE WHEN n % 15 < 13 THEN 1 ELSE 0 END, "
                             "CASE WHEN n % 15 < 13 THEN %3 END, %4, 'HUF' FROM s")
                  .arg(Szallito)
                  .arg(kelte, hatarido, d.currencyLiteral(Currency::fromInt(5))),
        QStringLiteral("INSERT INTO SzlaKimentSzamlaTetel (TetelID, SzamlaID, Netto, Brutto) "
                       "SELECT F.SzamlaID * 3 + K.k, F.SzamlaID, %1, %2 FROM SzlaKimentSzamlaFej F "
                       "CROSS JOIN (SELECT 0 AS k UNION ALL SELECT 1 UNION ALL SELECT 2) K")
            .arg(d.currencyLiteral(Currency::fromInt(790)), d.currencyLiteral(Currency::fromInt(1003))),
    };
    return runBenchSteps(db, steps, {QStringLiteral("SzlaKimentSzamlaFej"), QStringLiteral("SzlaKimentSzamlaTetel")},
                         error);
}

bool open(benchmark::State &state, const BenchEngine &given, QSqlDatabase &db)
{
    const BenchEngine engine = ownBenchDatabase(given, QStringLiteral("kalvora_bench_hatralek"));
    return openBenchOrSkip(state, engine, fill, db);
}

using Statement = HatralekService::Lekerdezes (*)(const Dialect &);

HatralekService::Lekerdezes lista(const Dialect &d)
{
    return HatralekService::RendezetlenLista(d, Ma);
}

HatralekService::Lekerdezes honapok(const Dialect &d)
{
    return HatralekService::HonapCsop(d, Ma, Ma);
}

// Through the report's dataset.
void viaReport(benchmark::State &state, const BenchEngine &engine, Statement statement)
{
    QSqlDatabase db;
    if (!open(state, engine, db))
        return;
    const HatralekService::Lekerdezes l = statement(Dialect::of(db));
    qint64 rows = 0;
    for (auto _ : state) {
        const int mod = SzlaKerekitesMod(db);
        Dataset ds;
        ds.setConnectionName(db.connectionName());
        ds.addField(QStringLiteral("Hatralek"), FieldKind::Currency);
        ds.addField(QStringLiteral("KerekitesMerteke"), FieldKind::Currency);
        ds.setSql(l.sql);
        for (const Param &p : l.params)
            ds.setParam(p.name, p.value);
        try {
            ds.open();
        } catch (const DatasetError &e) {
            state.SkipWithError(e.message().toStdString().c_str());
            return;
        }
        Field *hatralek = ds.fieldByName(QStringLiteral("Hatralek"));
        Field *lepes = ds.fieldByName(QStringLiteral("KerekitesMerteke"));
        Field *szam = ds.fieldByName(QStringLiteral("Szamlaszam"));
        Currency osszeg;
        rows = 0;
        for (; !ds.eof(); ds.next(), ++rows) {
            osszeg += SzlaKerekit(hatralek->asCurrency(), lepes->asCurrency(), mod);
            benchmark::DoNotOptimize(szam->asString());
        }
        benchmark::DoNotOptimize(osszeg);
    }
    state.counters["rows"] = double(rows);
}

// The same statement by hand: the values bound by position.
void byHand(benchmark::State &state, const BenchEngine &engine, Statement statement)
{
    QSqlDatabase db;
    if (!open(state, engine, db))
        return;
    const Dialect &d = Dialect::of(db);
    const HatralekService::Lekerdezes l = statement(d);
    QVariantList binds;
    static const QRegularExpression name(QStringLiteral(":([A-Za-z][A-Za-z0-9_]*)"));
    for (auto it = name.globalMatch(l.sql); it.hasNext();)
        binds << d.valueToSql(findParam(l.params, it.next().captured(1))->value);
    QString sql = l.sql;
    sql.replace(name, QStringLiteral("?"));
    qint64 rows = 0;
    for (auto _ : state) {
        const int mod = SzlaKerekitesMod(db);
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.prepare(sql);
        for (const QVariant &b : binds)
            q.addBindValue(b);
        if (!execOrSkip(state, q))
            return;
        const int hatralek = q.record().indexOf(QStringLiteral("Hatralek"));
        const int lepes = q.record().indexOf(QStringLiteral("KerekitesMerteke"));
        const int oszlopok = q.record().count();
        Currency osszeg;
        rows = 0;
        // Every column of a row is read, as the report's rows hold them.
        for (; q.next(); ++rows) {
            readBenchColumns(q, oszlopok);
            osszeg += SzlaKerekit(d.currencyFromSql(q.value(hatralek)), d.currencyFromSql(q.value(lepes)), mod);
        }
        benchmark::DoNotOptimize(osszeg);
    }
    state.counters["rows"] = double(rows);
}

const bool registered = [] {
    for (const BenchEngine &e : benchEngines(QStringLiteral("bench_hatralek"), QStringLiteral("kalvora_bench_hatralek.db")))
        for (const auto &[nev, statement] : {std::pair{"Hatralek300k_RendezetlenLista", &lista},
                                             std::pair{"Hatralek300k_HonapCsop", &honapok}}) {
            const std::string name = std::string(nev) + "/" + e.name;
            const Statement s = statement;
            benchmark::RegisterBenchmark(name.c_str(), viaReport, e, s)->Unit(benchmark::kMillisecond)->Iterations(5);
            benchmark::RegisterBenchmark((name + "/floor").c_str(), byHand, e, s)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(5);
        }
    return true;
}();

} // namespace hatralek_bench
