// The split rows of a month over 5,000 grants with two deductions each (12 % to a legal person,
// 4,000 to a client): generating the month's items, whose triggers make 15,000 split rows, against
// the same items and split rows inserted by hand into tables without triggers; and reading the
// month of PugyTetelekView against a hand-written join over those rows. On SQLite and, when
// KALVORA_TEST_PG is set, on PostgreSQL. KALVORA_BENCH_BONTAS_GRANTS changes the number of grants.

#include "bench/BenchTable.h"
#include "database/Schema.h"

#include <QSqlQuery>
#include <benchmark/benchmark.h>

// Named: the benchmarks build as one unity file.
namespace bontas_bench {

const int kFelvetelek = benchEnvCount("KALVORA_BENCH_BONTAS_GRANTS", 5000);
const QDate kKezdet(2025, 1, 1);
// The month read by the view benchmarks (made once) and the month generated in each run.
const QDate kOlvasott(2025, 9, 1);
const QDate kGeneralt(2025, 10, 1);

QString nap(const Dialect &d, const QDate &day)
{
    return benchLiteral(d.dateTimeToSql(QDateTime(day, QTime(0, 0))));
}

// The items of a month as both sides insert them.
QString tetelek(const Dialect &d, const QString &tabla, const QDate &honap)
{
    return QStringLiteral("INSERT INTO %1 (FelvetelID, EsedekesDatum, UtalasOsszeg, Fizetve, CimzettUgyfelID, "
                          "UtalasPenznemID, PugyUtalasTipusID) SELECT FelvetelID, %2, %3, 'N', UgyfelID, 1, UtalasTipusID "
                          "FROM EllFelvetel")
        .arg(tabla, nap(d, honap), d.currencyLiteral(Currency::fromInt(50000)));
}

// The floor's split rows: the deductions' and then the payees' rest, by hand.
QStringList padloSorok(const Dialect &d, const QDate &honap)
{
    const QString h = nap(d, honap);
    return {
        QStringLiteral("INSERT INTO PadloBontas (PugyID, BontasJogcimID, LevonasID, EsedekesDatum, Osszeg, "
                       "CimzettUgyfelID, CimzettJogiSzemelyID, UtalasTipusID) SELECT T.PugyID, L.LevonasJogcimID, "
                       "L.LevonasID, T.EsedekesDatum, COALESCE(L.Osszeg, T.UtalasOsszeg * L.Szazalek / 100), "
                       "L.CelUgyfelID, L.CelJogiSzemelyID, COALESCE(L.PugyUtalasTipusID, T.PugyUtalasTipusID) "
                       "FROM PadloTetel T JOIN PugyLevonas L ON L.FelvetelID = T.FelvetelID WHERE T.EsedekesDatum = %1 "
                       "ORDER BY T.PugyID, L.LevonasID")
            .arg(h),
        QStringLiteral("INSERT INTO PadloBontas (PugyID, BontasJogcimID, EsedekesDatum, Osszeg, CimzettUgyfelID, "
                       "UtalasTipusID) SELECT T.PugyID, 12, T.EsedekesDatum, T.UtalasOsszeg - COALESCE((SELECT "
                       "SUM(B.Osszeg) FROM PadloBontas B WHERE B.PugyID = T.PugyID), 0), T.CimzettUgyfelID, "
                       "T.PugyUtalasTipusID FROM PadloTetel T WHERE T.EsedekesDatum = %1")
            .arg(h),
    };
}

bool fill(QSqlDatabase &db, QString *error)
{
    if (!Schema::update(db, error))
        return false;
    if (benchTableHolds(db, QStringLiteral("PadloBontas"), kFelvetelek * 3))
        return true;
    const Dialect &d = Dialect::of(db);
    const QString i = d.columnType(FieldKind::Integer), m = d.columnType(FieldKind::Currency),
                  t = d.columnType(FieldKind::DateTime);
    QStringList steps = {QStringLiteral("DROP TABLE IF EXISTS PadloBontas"), QStringLiteral("DROP TABLE IF EXISTS PadloTetel"),
                         QStringLiteral("DELETE FROM PugyPenzugyBontas"), QStringLiteral("DELETE FROM PugyLevonas")};
    steps << benchListGrantSteps(d, nap(d, kKezdet), 1000, kFelvetelek);
    steps << QStringLiteral("INSERT INTO JogiSzemely (Nev) VALUES ('Vízmű Zrt.')")
          << QStringLiteral("INSERT INTO LevonasCsoport (LevonasCsoport) VALUES ('Levonások')")
          << QStringLiteral("INSERT INTO LevonasJogcim (LevonasCsoportID, LevonasJogcim) SELECT MAX(LevonasCsoportID), "
                            "'Lakbér ' || COUNT(*) FROM LevonasCsoport")
          << QStringLiteral("INSERT INTO PugyLevonas (FelvetelID, LevonasJogcimID, LevonasKezdete, Szazalek, "
                            "CelJogiSzemelyID) SELECT FelvetelID, (SELECT MAX(LevonasJogcimID) FROM LevonasJogcim), %1, "
                            "12, (SELECT MAX(JogiSzemelyID) FROM JogiSzemely) FROM EllFelvetel")
                 .arg(nap(d, kKezdet))
          << QStringLiteral("INSERT INTO PugyLevonas (FelvetelID, LevonasJogcimID, LevonasKezdete, Osszeg, CelUgyfelID) "
                            "SELECT FelvetelID, (SELECT MAX(LevonasJogcimID) FROM LevonasJogcim), %1, %2, "
                            "(SELECT MIN(UgyfelID) FROM SzeUgyfel) FROM EllFelvetel")
                 .arg(nap(d, kKezdet), d.currencyLiteral(Currency::fromInt(4000)))
          << QStringLiteral("CREATE TABLE PadloTetel (PugyID %1, FelvetelID %2 NOT NULL, EsedekesDatum %3 NOT NULL, "
                            "UtalasOsszeg %4 NOT NULL, Fizetve CHAR(1) NOT NULL, CimzettUgyfelID %2, UtalasPenznemID %2, "
                            "PugyUtalasTipusID %2)")
                 .arg(d.autoIncrementKey(), i, t, m)
          << QStringLiteral("CREATE INDEX PadloTetel_Esedekes ON PadloTetel (EsedekesDatum)")
          << QStringLiteral("CREATE TABLE PadloBontas (PugyBontasID %1, PugyID %2 NOT NULL, BontasJogcimID %2 NOT NULL, "
                            "LevonasID %2, EsedekesDatum %3, Osszeg %4, CimzettUgyfelID %2, CimzettJogiSzemelyID %2, "
                            "UtalasTipusID %2, CimzettTelepulesID %2, CimzettUtcaID %2, CimzettHazszam VARCHAR(40), "
                            "CimzettSzamlaSzam VARCHAR(40), UtalasDatum %3, Fizetve CHAR(1) DEFAULT 'N' NOT NULL)")
                 .arg(d.autoIncrementKey(), i, t, m)
          << QStringLiteral("CREATE INDEX PadloBontas_Pugy ON PadloBontas (PugyID)")
          << QStringLiteral("CREATE INDEX PadloBontas_Esedekes ON PadloBontas (EsedekesDatum)")
          << tetelek(d, QStringLiteral("PugyPenzugy"), kOlvasott) << tetelek(d, QStringLiteral("PadloTetel"), kOlvasott)
          << padloSorok(d, kOlvasott);
    return runBenchSteps(db, steps,
                         {QStringLiteral("EllFelvetel"), QStringLiteral("PugyLevonas"), QStringLiteral("PugyPenzugy"),
                          QStringLiteral("PugyPenzugyBontas"), QStringLiteral("PadloTetel"),
                          QStringLiteral("PadloBontas")},
                         error);
}

bool open(benchmark::State &state, const BenchEngine &engine, QSqlDatabase &db)
{
    return openBenchOrSkip(state, ownBenchDatabase(engine, QStringLiteral("kalvora_bench_bontas")), fill, db);
}

// Runs the statements in a transaction that is rolled back, so every run starts from the same rows.
void visszavont(benchmark::State &state, QSqlDatabase &db, const QStringList &statements)
{
    for (auto _ : state) {
        db.transaction();
        QSqlQuery q(db);
        for (const QString &sql : statements)
            if (!execOrSkip(state, q, sql)) {
                db.rollback();
                return;
            }
        db.rollback();
    }
}

void generalasPath(benchmark::State &state, const BenchEngine &engine)
{
    QSqlDatabase db;
    if (!open(state, engine, db))
        return;
    visszavont(state, db, {tetelek(Dialect::of(db), QStringLiteral("PugyPenzugy"), kGeneralt)});
}

void generalasFloor(benchmark::State &state, const BenchEngine &engine)
{
    QSqlDatabase db;
    if (!open(state, engine, db))
        return;
    const Dialect &d = Dialect::of(db);
    visszavont(state, db, QStringList{tetelek(d, QStringLiteral("PadloTetel"), kGeneralt)} + padloSorok(d, kGeneralt));
}

// Every row of the month, every column read.
void olvas(benchmark::State &state, QSqlDatabase &db, const QString &sql, int columns)
{
    const Dialect &d = Dialect::of(db);
    for (auto _ : state) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.prepare(sql);
        q.addBindValue(d.dateTimeToSql(QDateTime(kOlvasott, QTime(0, 0))));
        q.addBindValue(d.dateTimeToSql(QDateTime(kOlvasott.addMonths(1).addDays(-1), QTime(0, 0))));
        if (!execOrSkip(state, q))
            return;
        int n = 0;
        while (q.next()) {
            readBenchColumns(q, columns);
            ++n;
        }
        if (n != kFelvetelek * 3) {
            state.SkipWithError("the month has not every split row");
            return;
        }
    }
}

void tetelekPath(benchmark::State &state, const BenchEngine &engine)
{
    QSqlDatabase db;
    if (!open(state, engine, db))
        return;
    olvas(state, db, QStringLiteral("SELECT * FROM PugyTetelekView WHERE EsedekesDatum BETWEEN ? AND ?"), 61);
}

// The same columns by hand: the rounding to 5 and the notes and coins in plain arithmetic.
void tetelekFloor(benchmark::State &state, const BenchEngine &engine)
{
    QSqlDatabase db;
    if (!open(state, engine, db))
        return;
    const Dialect &d = Dialect::of(db);
    const QString egy = d.currencyLiteral(Currency::fromInt(1));
    const QString forint = QStringLiteral("CAST((X.Kifizetendo / %1 + 2) / 5 AS INTEGER) * 5").arg(egy);
    QStringList cimletek;
    QString maradek;
    for (int e : {20000, 10000, 5000, 2000, 1000, 500, 200, 100, 50, 20, 10, 5, 2, 1}) {
        cimletek << QStringLiteral("%1%2 / %3").arg(forint, maradek).arg(e);
        maradek += QStringLiteral(" % %1").arg(e);
    }
    const QString sql =
        QStringLiteral("SELECT X.*, %1 * %2, %3 FROM (SELECT B.PugyID, B.PugyBontasID, B.BontasJogcimID, B.LevonasID, "
                       "COALESCE(CJ.Nev, CU.UgyfelNev) AS CimzettNev, U.UgyfelNev, F.UgyfelID, F.FelvetelID, "
                       "B.Osszeg - COALESCE((SELECT SUM(E.Eloleg) FROM PugyPenzugyEloleg E WHERE E.PugyBontasID = "
                       "B.PugyBontasID), 0) AS Kifizetendo, B.CimzettUgyfelID, B.CimzettJogiSzemelyID, "
                       "CASE WHEN B.CimzettJogiSzemelyID IS NOT NULL THEN 'J' || B.CimzettJogiSzemelyID ELSE 'U' || "
                       "B.CimzettUgyfelID END AS CimzettID, CU.szulido, SH.TelepulesNev AS SzulHely, "
                       "B.CimzettTelepulesID, B.CimzettUtcaID, B.CimzettHazszam, B.CimzettSzamlaSzam, B.UtalasTipusID, "
                       "T.TelepulesNev, T.IrSzam, S.UtcaNev, T.IrSzam || ' ' || T.TelepulesNev AS UtalasCim, "
                       "EF.EllForma, F.EllFormaID, J.Jogcim, F.JogcimID, J.Folyositas, J.DBTipus, B.Fizetve, "
                       "P.UtalasOsszeg, N.RovidNev, P.UtalasPenznemID, COALESCE(CJ.Adoszam, CU.adoszam) AS Adoszam, "
                       "B.EsedekesDatum, B.UtalasDatum, F.FelvUgyiratszam, (SELECT SUM(D.Osszeg) FROM PadloBontas D "
                       "WHERE D.PugyID = B.PugyID AND D.BontasJogcimID <> 12) AS Levonas "
                       "FROM PadloBontas B JOIN PadloTetel P ON P.PugyID = B.PugyID "
                       "JOIN EllFelvetel F ON F.FelvetelID = P.FelvetelID JOIN SzeUgyfel U ON U.UgyfelID = F.UgyfelID "
                       "LEFT JOIN EllForma EF ON EF.EllFormaID = F.EllFormaID LEFT JOIN EllJogcim J ON J.JogcimID = "
                       "F.JogcimID LEFT JOIN SzeUgyfel CU ON CU.UgyfelID = B.CimzettUgyfelID LEFT JOIN JogiSzemely CJ "
                       "ON CJ.JogiSzemelyID = B.CimzettJogiSzemelyID LEFT JOIN CimTelepules SH ON SH.TelepulesID = "
                       "CU.szulhely LEFT JOIN CimTelepules T ON T.TelepulesID = B.CimzettTelepulesID LEFT JOIN CimUtca "
                       "S ON S.UtcaID = B.CimzettUtcaID LEFT JOIN Penznem N ON N.PenzNemID = P.UtalasPenznemID "
                       "WHERE B.EsedekesDatum BETWEEN ? AND ?) AS X")
            .arg(forint, egy, cimletek.join(QStringLiteral(", ")));
    olvas(state, db, sql, 53);
}

const bool registeredGeneralas =
    registerOnBenchEngines(QStringLiteral("bench_bontas"), QStringLiteral("kalvora_bench_bontas.db"),
                           "PugyBontas_Generalas", benchmark::kMillisecond, 3, generalasPath, generalasFloor);
const bool registeredTetelek =
    registerOnBenchEngines(QStringLiteral("bench_bontas"), QStringLiteral("kalvora_bench_bontas.db"),
                           "PugyTetelekView_Honap", benchmark::kMillisecond, 5, tetelekPath, tetelekFloor);

} // namespace bontas_bench
