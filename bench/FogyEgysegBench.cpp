// Opening the consumption-unit dialog for a household of 8 members, with 100,000 income rows
// (SzeUgyfelJov) and 200,000 member rows (EllLftUgyfelParam) of other clients and of the members
// in the schema's own tables with their indexes: the ratio row, the household figures, the
// members, the refresh against an empty snapshot and the previous incomes, through
// FogyEgysegService as the dialog runs them; against the same statements written by hand on
// bare forward-only queries. On SQLite and, when KALVORA_TEST_PG is set, on PostgreSQL.

#include "bench/BenchTable.h"
#include "database/Schema.h"
#include "welfare/model/meanstest/FogyEgysegService.h"
#include "platform/data/ConnectionString.h"
#include "platform/data/Dataset.h"

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

// Named: the benchmarks build as one unity file.
namespace fogyegyseg_bench {

// Measures what the service layer costs over plain SQL when one household is read for a given day.
// fill builds the data, and a later run that finds the expected row counts keeps it. Both timed
// functions go through prepareOrSkip before they touch the connection, then ask ugyfel for the
// lowest client id, which fill has made a member of the household. openViaService runs the service
// calls one after another, while openBare sends five statements and feeds the member ids of the
// fifth into two more, so that order is fixed.
constexpr int kUgyfelek = 2000;
// Spread over the clients by n % kUgyfelek, this makes 100000 / 2000 = 50 income rows for each
// client, and kParam makes 200000 / 2000 = 100.
constexpr int kJov = 100000;
constexpr int kParam = 200000;
constexpr int kTagok = 8;

bool fill(QSqlDatabase &db, QString *error)
{
    // The schema is brought up to date before the counts, which need both tables to exist.
    if (!Schema::update(db, error))
        return false;
    QSqlQuery q(db);
    // Both counts must match exactly for the data to be kept. A new kJov or kParam therefore
    // causes a rebuild, while a change to the household, the amounts or the dates goes unnoticed
    // until the database is emptied. A failed count also leads to the rebuild.
    if (q.exec(QStringLiteral("SELECT (SELECT COUNT(*) FROM SzeUgyfelJov), (SELECT COUNT(*) FROM EllLftUgyfelParam)"))
        && q.next() && q.value(0).toInt() == kJov && q.value(1).toInt() == kParam)
        return true;
    // Releases the count's result before the steps write to the same tables on this connection.
    q.finish();
    const Dialect &d = Dialect::of(db);
    // A subquery inside the statements and not a value read here, because the clients may only be
    // inserted by the steps themselves. SzeUgyfel is not emptied, so on a rebuild the minimum
    // stays at the oldest client. Members and rows are placed by offset from it, which relies on
    // ids without gaps.
    const QString first = QStringLiteral("(SELECT MIN(UgyfelID) FROM SzeUgyfel)");
    const QString money = d.currencyLiteral(Currency::fromInt(1000));
    // SzeTag is emptied before SzeHaztartas and filled after both SzeHaztartas and SzeUgyfel,
    // whose ids it takes. In EllLftUgyfelParam the month follows n % 12 and the client n % 2000:
    // for the first client n = 2000, 4000, 6000 give 201509, 201505, 201501, and then the three
    // repeat. A client thus has many rows in its newest month, and only the id can tell which is
    // the last.
    const QStringList steps{
        QStringLiteral("DELETE FROM EllLftUgyfelParam"),
        QStringLiteral("DELETE FROM SzeUgyfelJov"),
        QStringLiteral("DELETE FROM SzeTag"),
        QStringLiteral("DELETE FROM SzeHaztartas"),
        QStringLiteral("DELETE FROM EllFogyArany"),
        QStringLiteral("INSERT INTO SzeUgyfel (UgyfelNev, szulido, TipusID) ") + benchSequence(kUgyfelek)
            + QStringLiteral("SELECT 'Tag ' || n, %1, 'J' FROM s").arg(benchLiteral(d.dateToSql(QDate(1980, 1, 1)))),
        QStringLiteral("INSERT INTO SzeHaztartas (Alapterulet, Egyuttlakok, GyermekekSzama) VALUES (60, 8, 3)"),
        QStringLiteral("INSERT INTO SzeTag (HaztartasID, TagID, Datum) SELECT (SELECT MAX(HaztartasID) FROM "
                       "SzeHaztartas), UgyfelID, %1 FROM SzeUgyfel WHERE UgyfelID < %2 + %3")
            .arg(d.now(), first)
            .arg(kTagok),
        QStringLiteral("INSERT INTO SzeUgyfelJov (UgyfelID, JoinType, JoinDate, Income, IncomeWage) ")
            + benchSequence(kJov)
            + QStringLiteral("SELECT %1 + n % %2, 3, %3, %4, %4 FROM s").arg(first).arg(kUgyfelek).arg(d.now(), money),
        QStringLiteral("INSERT INTO EllLftUgyfelParam (EloirasDatum, TagID, ugyfelnev, jovedelem, kell, Kiskoru, "
                       "Fogyatek, EgyedulNevel) ")
            + benchSequence(kParam)
            + QStringLiteral("SELECT 201501 + n % 12, %1 + n % %2, 'x', %3, 1, 0, 0, 0 FROM s")
                  .arg(first)
                  .arg(kUgyfelek)
                  .arg(money),
        QStringLiteral("INSERT INTO EllFogyArany (Ervenyes, Nagyk1st, Nagyk2nd, NagykMore, Kisk1st, Kisk2nd, KiskMore, "
                       "NagykEmelt, KiskEmelt, First) VALUES (%2, %1, %1, %1, %1, %1, %1, %1, %1, 1)")
            .arg(money, d.dateLiteral(QDate(2011, 9, 1))),
    };
    q.finish();
    return runBenchSteps(db, steps,
                         {QStringLiteral("SzeUgyfel"), QStringLiteral("SzeTag"), QStringLiteral("SzeUgyfelJov"),
                          QStringLiteral("EllLftUgyfelParam")},
                         error);
}

bool prepare(const BenchEngine &engine, QString *error)
{
    return openBenchDatabase(engine, fill, error);
}

// Gives 0 when the query fails or the table is empty, because next() is false in both cases.
int ugyfel(QSqlDatabase &db)
{
    QSqlQuery q(db);
    q.exec(QStringLiteral("SELECT MIN(UgyfelID) FROM SzeUgyfel"));
    return q.next() ? q.value(0).toInt() : 0;
}

void openViaService(benchmark::State &state, const BenchEngine &engine)
{
    if (!prepareOrSkip(state, engine, prepare))
        return;
    // The false keeps Qt from opening the connection here; prepare has already done so.
    QSqlDatabase db = QSqlDatabase::database(engine.connection, false);
    const int u = ugyfel(db);
    const QDate datum(2025, 3, 1);
    qint64 checksum = 0;
    for (auto _ : state) {
        // Built anew in each iteration, so nothing the object might hold carries over from one
        // opening to the next.
        const FogyEgysegService s(db);
        const std::optional<FogyArany> a = s.Arany(datum);
        const FogyHaztartas h = s.Haztartas(u, datum);
        // The next line replaces this list with the refreshed one. The call still belongs to the
        // measured time, since opening the dialog performs both.
        QList<FogyTag> tagok = s.KezdoTagok(u, true, 0, 0, datum);
        tagok = s.FrissitettTagok(u, 0, nullptr);
        s.ElozoJovedelmek(tagok);
        // Guards against timing an empty or half-filled household: without all 8 members and a
        // ratio row the result would look fast and mean nothing.
        if (tagok.size() != kTagok || !a) {
            state.SkipWithError("the household has not its members");
            return;
        }
        // Uses both the members and the household figures, so the compiler cannot drop the work
        // that produced them.
        checksum += osszJovedelem(tagok).truncated() + h.Egyuttlakok;
    }
    benchmark::DoNotOptimize(checksum);
}

void openBare(benchmark::State &state, const BenchEngine &engine)
{
    if (!prepareOrSkip(state, engine, prepare))
        return;
    QSqlDatabase db = QSqlDatabase::database(engine.connection, false);
    const Dialect &d = Dialect::of(db);
    const int u = ugyfel(db);
    const QVariant nap = d.dateTimeToSql(QDateTime(QDate(2025, 3, 1), QTime(0, 0)));
    const QVariant most = d.dateTimeToSql(QDateTime::currentDateTime());
    // Holds one placeholder, so the place where it is inserted into a statement decides the
    // position of the client id among the bound values.
    const QString haztartas = QStringLiteral("(SELECT T2.HaztartasID FROM SzeTag T2 WHERE T2.TagID = ?)");
    const QString statements[] = {
        d.limit(QStringLiteral("SELECT * FROM EllFogyArany WHERE Ervenyes <= ? ORDER BY Ervenyes DESC"), 1),
        QStringLiteral(
            "SELECT H.Alapterulet, H.Egyuttlakok, H.GyermekekSzama FROM SzeHaztartas H WHERE H.HaztartasID = ")
            + haztartas,
        QStringLiteral("SELECT SUM(J.Jovedelem) FROM SzeUgyfelJovedelem J JOIN SzeTag T ON T.TagID = J.UgyfelID WHERE "
                       "T.HaztartasID = ")
            + haztartas
            + QStringLiteral(" AND J.ErvenyessegKezdete <= ? AND (J.ErvenyessegVege IS NULL OR "
                             "J.ErvenyessegVege >= ?)"),
        QStringLiteral("SELECT T.TagID, U.UgyfelNev, U.szulido, U.tajszam, (%1) FROM SzeTag T JOIN SzeUgyfel U ON "
                       "U.UgyfelID = T.TagID WHERE T.HaztartasID = ")
                .arg(d.limit(QStringLiteral("SELECT J.Jovedelem FROM SzeUgyfelJovedelem J WHERE J.UgyfelID = T.TagID "
                                            "AND J.ErvenyessegKezdete <= ? AND (J.ErvenyessegVege IS NULL OR "
                                            "J.ErvenyessegVege >= ?) ORDER BY J.ErvenyessegKezdete DESC, J.ID DESC"),
                             1))
            + haztartas + QStringLiteral(" ORDER BY ") + d.collateHu(QStringLiteral("U.UgyfelNev")),
        QStringLiteral("SELECT T.TagID, U.UgyfelNev, U.szulido, U.tajszam, R.MEGNEVEZES FROM SzeTag T JOIN SzeUgyfel U "
                       "ON U.UgyfelID = T.TagID LEFT JOIN SzeRokoniAg R ON R.ID = T.RokoniAgID WHERE T.HaztartasID = ")
            + haztartas + QStringLiteral(" ORDER BY ") + d.collateHu(QStringLiteral("U.UgyfelNev")),
    };
    // One list for each entry of statements, in the order of its question marks. In the third the
    // household comes first, hence u, nap, nap; in the fourth the income subquery stands in the
    // select list ahead of the household, hence most, most, u.
    const QVariantList binds[] = {{nap}, {u}, {u, nap, nap}, {most, most, u}, {u}};
    // The previous incomes of all members at once: each member's latest row by its index, then
    // the rows by their keys.
    const QString latest = QStringLiteral("SELECT %1 FROM (SELECT (%2) AS UtolsoID FROM SzeUgyfel U WHERE "
                                          "U.UgyfelID IN (%3)) L JOIN %4 ON %5.ID = L.UtolsoID");
    // The read loop takes the second column, so the order matters: here that is ugyfelnev, in jov
    // it is JoinDate.
    const QString param = QStringLiteral(
        "P.TagID, P.ugyfelnev, P.szulido, P.jovedelem, P.kell, P.Kiskoru, P.Fogyatek, P.EgyedulNevel, "
        "P.JovMunkaviszony, P.JovTarsas, P.JovTappenz, P.JovNyug, P.JovMugy, P.JovEgyeb, P.EloirasDatum");
    // Refers to U.UgyfelID of the derived table in latest and works only inside it. The descending
    // id settles rows that share a month.
    const QString paramID = d.limit(QStringLiteral("SELECT P2.ID FROM EllLftUgyfelParam P2 WHERE P2.TagID = "
                                                   "U.UgyfelID ORDER BY P2.EloirasDatum DESC, P2.ID DESC"),
                                    1);
    const QString jov = QStringLiteral("J.UgyfelID, J.JoinDate, J.Income, J.IncomeWage, J.IncomeBusiness, "
                                       "J.IncomeSick, J.IncomeRetired, J.IncomeAutonomy, J.IncomeOther");
    // The id decides here as well, because fill stamps the income rows by a single statement with
    // the current time.
    const QString jovID = d.limit(QStringLiteral("SELECT J2.ID FROM SzeUgyfelJov J2 WHERE J2.UgyfelID = U.UgyfelID "
                                                 "ORDER BY J2.JoinDate DESC, J2.ID DESC"),
                                  1);
    qint64 checksum = 0;
    for (auto _ : state) {
        // Collected again in each iteration, so the last two statements depend on ids read within
        // the same measured opening.
        QVariantList tagok;
        for (int i = 0; i < 5; ++i) {
            QSqlQuery q(db);
            q.setForwardOnly(true);
            q.prepare(statements[i]);
            for (const QVariant &b : binds[i])
                q.addBindValue(b);
            if (!execOrSkip(state, q))
                return;
            while (q.next()) {
                checksum += q.value(0).toLongLong();
                // The fifth statement returns the members with T.TagID first. If statements are
                // added or reordered, this index and the loop's bound must follow.
                if (i == 4)
                    tagok << q.value(0).toInt();
            }
        }
        // One question mark for each member: 8 ids give ?,?,?,?,?,?,?,? and the same 8 values are
        // bound below.
        const QString jelek = QStringList(tagok.size(), QStringLiteral("?")).join(QLatin1Char(','));
        for (const QString &sql :
             {latest.arg(param, paramID, jelek, QStringLiteral("EllLftUgyfelParam P"), QStringLiteral("P")),
              latest.arg(jov, jovID, jelek, QStringLiteral("SzeUgyfelJov J"), QStringLiteral("J"))}) {
            QSqlQuery q(db);
            q.setForwardOnly(true);
            q.prepare(sql);
            for (const QVariant &tag : tagok)
                q.addBindValue(tag);
            if (!execOrSkip(state, q))
                return;
            while (q.next())
                checksum += q.value(1).toString().size();
        }
    }
    benchmark::DoNotOptimize(checksum);
}

// The initializer of this constant does the registering, so it happens during static
// initialization, before the benchmarks run. The service path is passed first and the hand-written
// one second.
const bool registeredFogyEgyseg = registerOnBenchEngines(
    QStringLiteral("bench_fogyegyseg"), QStringLiteral("kalvora_bench_fogyegyseg.db"), "FogyEgyseg8Tag_Megnyitas",
    benchmark::kMillisecond, 50, openViaService, openBare);

} // namespace fogyegyseg_bench
