// The split rows of a month over 5,000 grants with two deductions each (12 % to a legal person,
// 4,000 to a client): generating the month's items, whose triggers make 15,000 split rows, against
// the same items and the same split rows written by hand: the items' insert without the rule's
// trigger, then one set-based insert for the deductions' rows and one for the payees' rest, into
// the same tables with their keys, references and indexes (the rule worked out by hand: the
// deductions whose period covers the month, the percentage rounded half to even, each cut to
// what is left, the target's address and account). And reading the month of PugyTetelekView
// against a hand-written join over the same rows. On SQLite and, when KALVORA_TEST_PG is set, on
// PostgreSQL. KALVORA_BENCH_BONTAS_GRANTS changes the number of grants.

#include "bench/BenchTable.h"
#include "database/Schema.h"

#include <QSqlQuery>
#include <benchmark/benchmark.h>

// Named: the benchmarks build as one unity file.
namespace bontas_bench {

// An item splits into two deductions and the payee's rest, so a filled month has three split rows
// per grant. fill and olvas both test for that product, 15,000 with the default.
const int kFelvetelek = benchEnvCount("KALVORA_BENCH_BONTAS_GRANTS", 5000);
const QDate kKezdet(2025, 1, 1);
// The month read by the view benchmarks (made once) and the month generated in each run.
const QDate kOlvasott(2025, 9, 1);
// The two months must differ. padloSorok picks items by due date alone, so items of this month
// already committed would be split a second time by the floor.
const QDate kGeneralt(2025, 10, 1);

// Midnight of the day as an SQL literal. padloSorok compares EsedekesDatum for equality, so the
// items and that query have to build their date here, in the same form.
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

// The target's first address (a legal person's first site, else the client's first address)
// and account, as the rule picks them; jogi and ugyfel name the target's columns.
QStringList cimOszlopok(const QString &jogi, const QString &ugyfel)
{
    // The four expressions come back in a fixed order: TelepulesID, UtcaID, Hazszam and the
    // account. padloSorok joins them against a column list and also picks them by index.
    QStringList out;
    // Each column is a subquery of its own, so all three need the same ordering to come from one
    // address. Once a legal person is named the client's branch is not tried: a legal person
    // without a site gives NULLs.
    for (const char *oszlop : {"TelepulesID", "UtcaID", "Hazszam"})
        out << QStringLiteral("CASE WHEN %1 IS NOT NULL THEN (SELECT H.%3 FROM JSzTelephely H WHERE H.JogiSzemelyID = "
                              "%1 ORDER BY H.Elsodleges DESC, H.TelephelyID LIMIT 1) ELSE (SELECT C.%3 FROM "
                              "SzeUgyfelCim C WHERE C.UgyfelID = %2 ORDER BY C.Elsodleges DESC, C.CimID LIMIT 1) END")
                   .arg(jogi, ugyfel, QString::fromLatin1(oszlop));
    out << QStringLiteral("CASE WHEN %1 IS NOT NULL THEN (SELECT A.SzamlaSzam FROM JSzBszla A WHERE A.JogiSzemelyID = %1 "
                          "ORDER BY A.Elsodleges DESC, A.SzamlaszamID LIMIT 1) ELSE (SELECT U.szamlaszam FROM SzeUgyfel "
                          "U WHERE U.UgyfelID = %2) END")
               .arg(jogi, ugyfel);
    return out;
}

// The floor's split rows of a month's items: the deductions' rows and then the payees' rest, set
// by set.
QStringList padloSorok(const Dialect &d, const QDate &honap)
{
    // The two statements must run in the order they are returned. The second works out the payee's
    // rest from the split rows already stored; run first, it would find none and give the payee
    // the whole amount.
    const QString h = nap(d, honap);
    // On SQLite the amount is in ten-thousandths and the percentage is scaled by 10,000, so with
    // the per cent the divisor is 10,000,000,000. For 50,000 at 12 %: 500,000,000 * 120,000 /
    // 10,000,000,000 = 6,000, remainder 0. Twice the remainder is compared with the divisor to
    // find an exact half: 150 at 1 % is 1.5 and goes to 2, because 1 % 2 adds 1, while 250 at 1 %
    // is 2.5 and stays 2.
    const bool lite = d.isSQLite();
    // The percentage of the amount to the whole forint, half to even.
    const QString szazalek = lite ? QStringLiteral(
                                        "(CAST(P.UtalasOsszeg AS INTEGER) * CAST(round(L.Szazalek * 10000) AS INTEGER) "
                                        "/ 10000000000 + CASE WHEN 2 * (CAST(P.UtalasOsszeg AS INTEGER) * "
                                        "CAST(round(L.Szazalek * 10000) AS INTEGER) % 10000000000) > 10000000000 THEN 1 "
                                        "WHEN 2 * (CAST(P.UtalasOsszeg AS INTEGER) * CAST(round(L.Szazalek * 10000) AS "
                                        "INTEGER) % 10000000000) = 10000000000 THEN (CAST(P.UtalasOsszeg AS INTEGER) * "
                                        "CAST(round(L.Szazalek * 10000) AS INTEGER) / 10000000000) % 2 ELSE 0 END) * "
                                        "10000")
                                  : QStringLiteral("PugyKerekitParos(P.UtalasOsszeg * L.Szazalek / 100)");
    // These serve the items without an address. An item's own address is taken as a whole: once it
    // has a CimzettTelepulesID, its street and house number are used even when empty, so two
    // addresses are not mixed. The account falls back separately.
    const QStringList rest = cimOszlopok(QStringLiteral("T.CimzettJogiSzemelyID"), QStringLiteral("T.Ugyfel"));
    // Both ends are compared by month. A deduction starting on 20 October covers an item due on 1
    // October, and one ending on 5 October still covers an item due on the 31st. A NULL end leaves
    // it open.
    const QString fedi = lite ? QStringLiteral("date(L.LevonasKezdete, 'start of month') <= date(P.EsedekesDatum) AND "
                                               "(L.LevonasVege IS NULL OR date(L.LevonasVege) >= date(P.EsedekesDatum, "
                                               "'start of month'))")
                              : QStringLiteral("date_trunc('month', L.LevonasKezdete)::date <= P.EsedekesDatum::date AND "
                                               "(L.LevonasVege IS NULL OR L.LevonasVege::date >= date_trunc('month', "
                                               "P.EsedekesDatum)::date)");
    // Elotte is what the item's deductions with a lower LevonasID asked for, and each deduction
    // gets its request or what is left, down to 0. Three requests of 30,000 on 50,000 give 30,000,
    // 20,000 and 0. Summing requests instead of granted amounts is enough, since after the first
    // cut nothing is left. In the benchmark 6,000 and 4,000 leave 40,000 for the rest row, which
    // gets the title 12.
    return {
        QStringLiteral("INSERT INTO PugyPenzugyBontas (PugyID, BontasJogcimID, LevonasID, EsedekesDatum, Osszeg, "
                       "CimzettUgyfelID, CimzettJogiSzemelyID, UtalasTipusID, CimzettTelepulesID, CimzettUtcaID, "
                       "CimzettHazszam, CimzettSzamlaSzam) SELECT K.PugyID, K.LevonasJogcimID, K.LevonasID, "
                       "K.EsedekesDatum, CASE WHEN K.Kert < K.Teljes - K.Elotte THEN K.Kert WHEN K.Teljes > K.Elotte "
                       "THEN K.Teljes - K.Elotte ELSE 0 END, K.CelUgyfelID, K.CelJogiSzemelyID, K.UtalasTipusID, %1 "
                       "FROM (SELECT S.*, COALESCE(SUM(S.Kert) OVER (PARTITION BY S.PugyID ORDER BY S.LevonasID ROWS "
                       "BETWEEN UNBOUNDED PRECEDING AND 1 PRECEDING), 0) AS Elotte FROM (SELECT P.PugyID, "
                       "P.EsedekesDatum, P.UtalasOsszeg AS Teljes, L.LevonasID, L.LevonasJogcimID, L.CelUgyfelID, "
                       "L.CelJogiSzemelyID, COALESCE(L.Osszeg, %2) AS Kert, COALESCE(L.PugyUtalasTipusID, (SELECT "
                       "J.PugyUtalasTipusID FROM JogiSzemely J WHERE J.JogiSzemelyID = L.CelJogiSzemelyID), "
                       "P.PugyUtalasTipusID) AS UtalasTipusID FROM PugyPenzugy P JOIN PugyLevonas L ON L.FelvetelID = "
                       "P.FelvetelID WHERE P.EsedekesDatum = %3 AND %4) AS S) AS K ORDER BY K.PugyID, K.LevonasID")
            .arg(cimOszlopok(QStringLiteral("K.CelJogiSzemelyID"), QStringLiteral("K.CelUgyfelID"))
                     .join(QStringLiteral(", ")),
                 szazalek, h, fedi),
        QStringLiteral("INSERT INTO PugyPenzugyBontas (PugyID, BontasJogcimID, EsedekesDatum, Osszeg, CimzettUgyfelID, "
                       "CimzettJogiSzemelyID, UtalasTipusID, CimzettTelepulesID, CimzettUtcaID, CimzettHazszam, "
                       "CimzettSzamlaSzam) SELECT T.PugyID, 12, T.EsedekesDatum, CASE WHEN T.UtalasOsszeg > T.Levonva "
                       "THEN T.UtalasOsszeg - T.Levonva ELSE 0 END, T.Ugyfel, T.CimzettJogiSzemelyID, "
                       "T.PugyUtalasTipusID, %1 FROM (SELECT P.*, COALESCE(P.CimzettUgyfelID, CASE WHEN "
                       "P.CimzettJogiSzemelyID IS NULL THEN F.UgyfelID END) AS Ugyfel, COALESCE((SELECT SUM(B.Osszeg) "
                       "FROM PugyPenzugyBontas B WHERE B.PugyID = P.PugyID), 0) AS Levonva FROM PugyPenzugy P JOIN "
                       "EllFelvetel F ON F.FelvetelID = P.FelvetelID WHERE P.EsedekesDatum = %2) AS T")
            .arg(QStringList{QStringLiteral("COALESCE(T.CimzettTelepulesID, ") + rest[0] + QStringLiteral(")"),
                             QStringLiteral("CASE WHEN T.CimzettTelepulesID IS NOT NULL THEN T.CimzettUtcaID ELSE ")
                                 + rest[1] + QStringLiteral(" END"),
                             QStringLiteral("CASE WHEN T.CimzettTelepulesID IS NOT NULL THEN T.CimzettHazszam ELSE ")
                                 + rest[2] + QStringLiteral(" END"),
                             QStringLiteral("COALESCE(T.CimzettSzamlaSzam, ") + rest[3] + QStringLiteral(")")}
                     .join(QStringLiteral(", ")),
                 h),
    };
}

bool fill(QSqlDatabase &db, QString *error)
{
    if (!Schema::update(db, error))
        return false;
    // A month already filled is kept. The generating benchmarks roll back, so the count still
    // holds at the next start.
    if (benchTableHolds(db, QStringLiteral("PugyPenzugyBontas"), kFelvetelek * 3))
        return true;
    const Dialect &d = Dialect::of(db);
    QStringList steps = {QStringLiteral("DROP TABLE IF EXISTS PadloBontas"), QStringLiteral("DROP TABLE IF EXISTS PadloTetel"),
                         QStringLiteral("DELETE FROM PugyPenzugyBontas"), QStringLiteral("DELETE FROM PugyLevonas")};
    steps << benchListGrantSteps(d, nap(d, kKezdet), 1000, kFelvetelek);
    // The deductions find their title and legal person with MAX, so those rows are inserted before
    // them. The items come last because their insert is what makes the split rows: a deduction
    // added later would be missing from them.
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
          << tetelek(d, QStringLiteral("PugyPenzugy"), kOlvasott);
    return runBenchSteps(db, steps,
                         {QStringLiteral("EllFelvetel"), QStringLiteral("PugyLevonas"), QStringLiteral("PugyPenzugy"),
                          QStringLiteral("PugyPenzugyBontas")},
                         error);
}

bool open(benchmark::State &state, const BenchEngine &engine, QSqlDatabase &db)
{
    return openBenchOrSkip(state, ownBenchDatabase(engine, QStringLiteral("kalvora_bench_bontas")), fill, db);
}

// Runs the statements in a transaction that is rolled back, so every run starts from the same rows;
// elotte runs first in it, untimed.
void visszavont(benchmark::State &state, QSqlDatabase &db, const QStringList &statements,
                const QStringList &elotte = {})
{
    for (auto _ : state) {
        state.PauseTiming();
        db.transaction();
        QSqlQuery q(db);
        // These run inside the transaction: SQLite and PostgreSQL both undo DDL on rollback, so a
        // dropped trigger is back for the next run.
        for (const QString &sql : elotte)
            if (!execOrSkip(state, q, sql)) {
                db.rollback();
                return;
            }
        state.ResumeTiming();
        for (const QString &sql : statements)
            if (!execOrSkip(state, q, sql)) {
                db.rollback();
                return;
            }
        // The rollback is timed, on both sides alike.
        db.rollback();
    }
}

void generalasPath(benchmark::State &state, const BenchEngine &engine)
{
    QSqlDatabase db;
    if (!open(state, engine, db))
        return;
    // One statement is the whole work here: the trigger adds the split rows while the items go in.
    visszavont(state, db, {tetelek(Dialect::of(db), QStringLiteral("PugyPenzugy"), kGeneralt)});
}

void generalasFloor(benchmark::State &state, const BenchEngine &engine)
{
    QSqlDatabase db;
    if (!open(state, engine, db))
        return;
    // The same items without the rule's trigger (back with the rollback).
    const Dialect &d = Dialect::of(db);
    // With the trigger in place the items would be split by it and then again by padloSorok.
    // PostgreSQL wants the table named in DROP TRIGGER, SQLite does not.
    const QString trigger = d.isSQLite() ? QStringLiteral("DROP TRIGGER PugyPenzugy_Bontas_ins")
                                         : QStringLiteral("DROP TRIGGER PugyPenzugy_Bontas_ins ON PugyPenzugy");
    visszavont(state, db, QStringList{tetelek(d, QStringLiteral("PugyPenzugy"), kGeneralt)} + padloSorok(d, kGeneralt),
               {trigger});
}

// Every row of the month, every column read.
void olvas(benchmark::State &state, QSqlDatabase &db, const QString &sql, int columns)
{
    const Dialect &d = Dialect::of(db);
    for (auto _ : state) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.prepare(sql);
        // The bounds are 1 and 30 September at midnight, both included by BETWEEN. The items are
        // due at midnight on the 1st, so they fall inside.
        q.addBindValue(d.dateTimeToSql(QDateTime(kOlvasott, QTime(0, 0))));
        q.addBindValue(d.dateTimeToSql(QDateTime(kOlvasott.addMonths(1).addDays(-1), QTime(0, 0))));
        if (!execOrSkip(state, q))
            return;
        int n = 0;
        while (q.next()) {
            readBenchColumns(q, columns);
            ++n;
        }
        // The count guards the comparison: a join that dropped or doubled rows would give one side
        // different work.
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
    // One forint in the engine's stored form. Dividing by it gives forints, multiplying by it
    // turns the rounded amount back into a stored one.
    const QString egy = d.currencyLiteral(Currency::fromInt(1));
    // A payable amount of 6,000 gives 6,002 / 5, which as an integer is 1,200, and times 5 it is
    // 6,000 again.
    const QString forint = QStringLiteral("CAST((X.Kifizetendo / %1 + 2) / 5 AS INTEGER) * 5").arg(egy);
    QStringList cimletek;
    QString maradek;
    // Each note or coin divides what the larger ones left over, so the list must stay in falling
    // order. For 6,000: 6,000 % 20,000 % 10,000 / 5,000 = 1, and the 1,000 left gives one note of
    // 1,000.
    for (int e : {20000, 10000, 5000, 2000, 1000, 500, 200, 100, 50, 20, 10, 5, 2, 1}) {
        // The chain needs no brackets because *, % and / have equal rank in SQL and are worked out
        // from left to right. The space after each % also keeps arg() from taking the number for a
        // place marker.
        cimletek << QStringLiteral("%1%2 / %3").arg(forint, maradek).arg(e);
        maradek += QStringLiteral(" % %1").arg(e);
    }
    // The subquery gives Kifizetendo, the split amount less its advances, a name that the rounded
    // amount and the counts can refer to. The lookups are LEFT JOINs because a recipient is a
    // client or a legal person and may lack an address, and such a row must still be counted.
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
                       "B.EsedekesDatum, B.UtalasDatum, F.FelvUgyiratszam, (SELECT SUM(D.Osszeg) FROM PugyPenzugyBontas D "
                       "WHERE D.PugyID = B.PugyID AND D.BontasJogcimID <> 12) AS Levonas "
                       "FROM PugyPenzugyBontas B JOIN PugyPenzugy P ON P.PugyID = B.PugyID "
                       "JOIN EllFelvetel F ON F.FelvetelID = P.FelvetelID JOIN SzeUgyfel U ON U.UgyfelID = F.UgyfelID "
                       "LEFT JOIN EllForma EF ON EF.EllFormaID = F.EllFormaID LEFT JOIN EllJogcim J ON J.JogcimID = "
                       "F.JogcimID LEFT JOIN SzeUgyfel CU ON CU.UgyfelID = B.CimzettUgyfelID LEFT JOIN JogiSzemely CJ "
                       "ON CJ.JogiSzemelyID = B.CimzettJogiSzemelyID LEFT JOIN CimTelepules SH ON SH.TelepulesID = "
                       "CU.szulhely LEFT JOIN CimTelepules T ON T.TelepulesID = B.CimzettTelepulesID LEFT JOIN CimUtca "
                       "S ON S.UtcaID = B.CimzettUtcaID LEFT JOIN Penznem N ON N.PenzNemID = P.UtalasPenznemID "
                       "WHERE B.EsedekesDatum BETWEEN ? AND ?) AS X")
            .arg(forint, egy, cimletek.join(QStringLiteral(", ")));
    // 53 is the inner query's 38 columns, the rounded amount and the 14 notes and coins; it has to
    // follow a change to the select list.
    olvas(state, db, sql, 53);
}

const bool registeredGeneralas =
    registerOnBenchEngines(QStringLiteral("bench_bontas"), QStringLiteral("kalvora_bench_bontas.db"),
                           "PugyBontas_Generalas", benchmark::kMillisecond, 3, generalasPath, generalasFloor);
const bool registeredTetelek =
    registerOnBenchEngines(QStringLiteral("bench_bontas"), QStringLiteral("kalvora_bench_bontas.db"),
                           "PugyTetelekView_Honap", benchmark::kMillisecond, 5, tetelekPath, tetelekFloor);

} // namespace bontas_bench
