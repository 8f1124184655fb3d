// The child-protection grant list over 30,000 module-13 grants of 7,500 clients (regular and
// one-off titles, terminated at different distances from today, disadvantaged-status periods for
// every third client, valid, ended or multiply disadvantaged): the list as the window opens it
// (its statement through ListQuery with the "2/3H" column and the activity windows, "Aktív
// ellátások" on, sorted by client name, the first 50 rows) against the same query written by
// hand with its values bound on a bare forward-only query. On SQLite and, when KALVORA_TEST_PG is
// set, on PostgreSQL.

#include "bench/BenchTable.h"
#include "common/model/lists/ListQuery.h"
#include "database/Schema.h"
#include "welfare/model/grants/TamFelvGyvService.h"
#include "platform/data/Dataset.h"

#include <QDate>
#include <QDateTime>
#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>

// Named: the benchmarks build as one unity file.
namespace tamfelvgyv_bench {

constexpr int kFelvetelek = 30000;
constexpr int kUgyfelek = 7500;
// Both paths stop with an error when the list returns fewer rows than this, so the fill must leave
// at least 50 grants that pass the activity conditions.
constexpr int kListRows = 50;

bool fill(QSqlDatabase &db, QString *error)
{
    if (!Schema::update(db, error))
        return false;
    const Dialect &d = Dialect::of(db);
    // Only module 13 grants are counted, and a larger number is accepted too. A database that
    // passes is used as it stands, with the dates relative to the day it was filled.
    if (benchScalar(db, QStringLiteral("SELECT COUNT(*) FROM EllFelvetel WHERE ModulID = 13")) >= kFelvetelek)
        return true;
    QSqlQuery q(db);
    db.transaction();
    const auto fail = [&] {
        db.rollback();
        return false;
    };
    // The register rows, grants and status periods refer to clients or grants, so they are emptied
    // before the client tables.
    for (const QString &sql :
         QStringList{QStringLiteral("DELETE FROM PTell"), QStringLiteral("DELETE FROM EllFelvetel"),
                     QStringLiteral("DELETE FROM EllKerelem"), QStringLiteral("DELETE FROM SzeUgyfelHHH")}
             + benchClientsEmptied() + benchGrantLookupRows())
        if (!benchExec(q, sql, error))
            return fail();
    const int dolgozo = benchOfficer(db);
    const int utalas = benchScalar(db, QStringLiteral("SELECT MIN(PugyUtalasTipusID) FROM PugyUtalasTipus"));
    const int mod = benchScalar(db, QStringLiteral("SELECT MIN(SzamolasModID) FROM EllSzamolasMod"));
    QList<int> jogcimek;
    QSqlQuery ins(db);
    ins.prepare(QStringLiteral("INSERT INTO EllJogcim (Jogcim, EllFormaID, SzamolasModID, Folyositas) VALUES (?, ?, ?, ?)"));
    // The order matters: index 0 of jogcimek becomes the regular title and index 1 the one-off
    // title, and the grant loop picks between them by these positions.
    for (const char *m : {"R", "E"}) {
        ins.addBindValue(QStringLiteral("Gyermekvédelmi %1").arg(QString::fromLatin1(m)));
        ins.addBindValue(2223);
        ins.addBindValue(mod);
        ins.addBindValue(QString::fromLatin1(m));
        if (!benchExec(ins, error))
            return fail();
        jogcimek << benchScalar(db, QStringLiteral("SELECT MAX(JogcimID) FROM EllJogcim"));
    }
    ins.prepare(QStringLiteral("INSERT INTO SzeUgyfel (UgyfelNev, szulido, aktiv) VALUES (?, ?, ?)"));
    for (int n = 1; n <= kUgyfelek; ++n) {
        ins.addBindValue(QStringLiteral("Gyermek %1").arg(n, 5, 10, QLatin1Char('0')));
        ins.addBindValue(d.dateToSql(QDate(2008, 1, 1).addDays(n % 6000)));
        // Inactive clients stay in this list: the hand-written statement joins them without a
        // condition and only shows the flag as VAktiv.
        ins.addBindValue(n % 10 == 7 ? 0 : 1);
        if (!benchExec(ins, error))
            return fail();
    }
    const int elso = benchScalar(db, QStringLiteral("SELECT MIN(UgyfelID) FROM SzeUgyfel"));
    const QDate ma = QDate::currentDate();
    // Periods: every third client, valid today, ended last month or multiply disadvantaged.
    ins.prepare(QStringLiteral("INSERT INTO SzeUgyfelHHH (UgyfelID, HH_v_HHH, ErvenyessegKezdete, ErvenyessegVege)"
                               " VALUES (?, ?, ?, ?)"));
    // Each chosen client gets two periods. The first runs from two years ago to a month ago, the
    // second from a year ago without an end, so only the second is valid today. Its HH_v_HHH is (n
    // + 1) % 2: offset 0 gives 1 and shows as "3H", offset 3 gives 0 and shows as "2H".
    for (int n = 0; n < kUgyfelek; n += 3) {
        for (int p = 0; p < 2; ++p) {
            ins.addBindValue(elso + n);
            ins.addBindValue((n + p) % 2);
            ins.addBindValue(d.dateToSql(ma.addYears(p - 2)));
            ins.addBindValue(p == 0 ? d.dateToSql(ma.addMonths(-1)) : QVariant(QMetaType::fromType<QString>()));
            if (!benchExec(ins, error))
                return fail();
        }
    }
    // The module and the kind are written into the statement, which leaves ten placeholders. The
    // ten addBindValue calls in the loop have to follow their order.
    ins.prepare(QStringLiteral("INSERT INTO EllFelvetel (ModulID, UgyfelID, FelvetelDatuma, FolyositasDatum,"
                               " FelvUgyiratszam, EllFormaID, JogcimID, UgyintezoID, UtalasTipusID, MegszunesDatuma,"
                               " Megszunt, KepviseloID) VALUES (13, ?, ?, ?, ?, 2223, ?, ?, ?, ?, ?, ?)"));
    for (int n = 0; n < kFelvetelek; ++n) {
        // Every fourth grant is one-off and ends on the day it starts. Of the 22,500 regular ones,
        // 7,500 are terminated three months after their start and 15,000 are still running without
        // an end date. For n = 6 the start is six days ago and the end date lies almost three
        // months ahead.
        const bool egyszeri = n % 4 == 3;
        const QDate kezdete = ma.addDays(-(n % 1500));
        const bool megszunt = egyszeri || n % 3 == 0;
        const QDate vege = egyszeri ? kezdete : (megszunt ? kezdete.addMonths(3) : QDate());
        // 7 and 7,500 have no common divisor, so the grants spread evenly, exactly four to a
        // client.
        const int ugyfel = elso + (n * 7) % kUgyfelek;
        ins.addBindValue(ugyfel);
        ins.addBindValue(d.dateTimeToSql(QDateTime(kezdete, QTime(0, 0))));
        ins.addBindValue(d.dateTimeToSql(QDateTime(kezdete, QTime(0, 0))));
        ins.addBindValue(QStringLiteral("GY/%1").arg(n));
        ins.addBindValue(jogcimek[egyszeri ? 1 : 0]);
        ins.addBindValue(dolgozo);
        ins.addBindValue(utalas);
        ins.addBindValue(vege.isValid() ? d.dateTimeToSql(QDateTime(vege, QTime(0, 0))) : QVariant(QMetaType::fromType<QString>()));
        ins.addBindValue(megszunt ? 1 : 0);
        // The representative is the client with the next key, and the remainder sends the last
        // client back to the first. Nobody represents himself, and the join for the
        // representative's name finds a row for every grant.
        ins.addBindValue(elso + (ugyfel - elso + 1) % kUgyfelek);
        if (!benchExec(ins, error))
            return fail();
    }
    db.commit();
    analyzeBenchTables(db, {QStringLiteral("SzeUgyfel"), QStringLiteral("EllJogcim"), QStringLiteral("EllFelvetel"),
                            QStringLiteral("SzeUgyfelHHH"), QStringLiteral("PTell")});
    return true;
}

bool prepare(const BenchEngine &engine, QString *error)
{
    return openBenchDatabase(engine, fill, error);
}

// Both paths append this line, so they pick their 50 rows from the same order. Both statements
// have to call the client table U.
QString orderLine(const Dialect &d)
{
    return QStringLiteral(" ORDER BY ") + d.collateHu(QStringLiteral("U.UgyfelNev")) + QStringLiteral(" ASC");
}

// The two day counts are repeated as -45 and -10 in barePath. They have to be changed together, or
// the two paths would list different grants.
TamFelvGyvService::ListaSzurok szurok()
{
    TamFelvGyvService::ListaSzurok sz;
    sz.rendszeresNapig = 45;
    sz.egyszeriNapig = 10;
    return sz;
}

// One Dataset serves all iterations. It is closed, given a freshly built statement and its
// parameters, and opened again, so the assembly of the statement is part of the measured time.
void windowPath(benchmark::State &state, const BenchEngine &engine)
{
    if (!prepareOrSkip(state, engine, prepare))
        return;
    Dataset ds;
    ds.setConnectionName(engine.connection);
    const QString sqlTemplate = TamFelvGyvService::ListSql(ds.dialect());
    ds.setKeyFields({QStringLiteral("FelvetelID")});
    qint64 checksum = 0;
    for (auto _ : state) {
        ds.close();
        ListQuery query(ds.dialect(), sqlTemplate);
        query.setRowLimit(kListRows);
        query.setOrder(orderLine(ds.dialect()));
        query.applyTo(ds);
        for (const auto &[nev, ertek] : TamFelvGyvService::ListaParameterek(ds.dialect(), szurok(), QDate::currentDate()))
            ds.setParam(nev, ertek);
        ds.open();
        if (ds.recordCount() < kListRows) {
            state.SkipWithError("the list found too few grants");
            return;
        }
        // Walks forward once over the whole list. Reading the status column and the name as text
        // makes sure their values are really fetched.
        for (ds.first(); !ds.eof(); ds.next())
            checksum += ds.fieldByName(QStringLiteral("H23"))->asString().size()
                + ds.fieldByName(QStringLiteral("UgyfelNev"))->asString().size();
    }
    benchmark::DoNotOptimize(checksum);
}

// The same list written by hand: the period subquery, the activity windows and the year bound
// as bound values.
const char *const kKezzel =
    "SELECT F.FelvetelID, F.KerelemID, F.UgyfelID, F.FelvetelDatuma, F.FolyositasDatum, F.FelvUgyiratszam,"
    " F.Kiadmanyozasdatuma, F.HatJogero, F.VisszaerkezesDatum, F.MegszunesDatuma, F.EllFormaID, F.JogcimID,"
    " F.FelvEgyFoJov, F.FelvPenznemID, F.UgyintezoID, F.UtalasTipusID, F.PFelvUgyfelID, F.PFelvJogiSzemelyID,"
    " F.Megszunt, F.MegszUgyiratszam, F.MegszOkaID, F.MegszEgyFoJov, F.MegszPenznemID, F.Megsz_HatKelte,"
    " F.Megsz_HatJogero, F.KovFelulVizsg, F.EgyebIntezkedesID, F.Megjegyzes, F.Jogallas, F.KepviseloID,"
    " F.JogiKepviseloID, F.RogzitoID, F.RogzitesDatuma, U.UgyfelNev, U.szulido AS SzulIdo,"
    " X.UgyfelNev AS UgyfelNev_1, Y.Nev, E.EllForma, E.EllFormaTeljesNev,"
    " J.Jogcim || ' / ' || CASE J.Folyositas WHEN 'R' THEN 'Rendszeres' ELSE 'Egyszeri' END AS Jogcim,"
    " J.Folyositas, U.aktiv AS VAktiv, PT.EllatasAzon, PT.MegallapitAzon, PT.MegszAzon, E.SzamolasTip,"
    " E.JovSzamolas,"
    " COALESCE((SELECT CASE H.HH_v_HHH WHEN 1 THEN '3H' ELSE '2H' END FROM SzeUgyfelHHH H"
    " WHERE H.UgyfelID = F.UgyfelID AND H.ErvenyessegKezdete <= ?"
    " AND (H.ErvenyessegVege IS NULL OR H.ErvenyessegVege >= ?)"
    " ORDER BY H.ErvenyessegKezdete DESC, H.SzUgyfelHHHID DESC LIMIT 1), '') AS H23"
    " FROM EllFelvetel F JOIN SzeUgyfel U ON U.UgyfelID = F.UgyfelID JOIN EllForma E ON E.EllFormaID = F.EllFormaID"
    " LEFT JOIN EllJogcim J ON J.JogcimID = F.JogcimID LEFT JOIN SzeUgyfel X ON X.UgyfelID = F.KepviseloID"
    " LEFT JOIN JogiSzemely Y ON Y.JogiSzemelyID = F.JogiKepviseloID LEFT JOIN PTell PT ON PT.FelvetelID = F.FelvetelID"
    " WHERE F.ModulID = 13 AND (F.Megszunt = 0"
    " OR (J.Folyositas = 'R' AND F.FelvetelDatuma < ? AND (F.MegszunesDatuma IS NULL OR F.MegszunesDatuma >= ?))"
    " OR (J.Folyositas = 'E' AND F.FelvetelDatuma < ? AND (F.MegszunesDatuma IS NULL OR F.MegszunesDatuma >= ?)))";

// The statement text and the bound values are made once before the loop; each iteration prepares,
// binds, runs and reads to the end.
void barePath(benchmark::State &state, const BenchEngine &engine)
{
    if (!prepareOrSkip(state, engine, prepare))
        return;
    QSqlDatabase db = QSqlDatabase::database(engine.connection, false);
    const Dialect &d = Dialect::of(db);
    const QString sql = d.limit(QString::fromLatin1(kKezzel) + orderLine(d), kListRows);
    const QDate ma = QDate::currentDate();
    // Grant dates are stored as date-times at midnight, while the status periods are stored as
    // plain dates. The bounds need the matching form, so this helper serves the grant columns and
    // dateToSql the periods.
    const auto nap = [&d](const QDate &day) { return d.dateTimeToSql(QDateTime(day, QTime(0, 0))); };
    // In the order of the placeholders in kKezzel: the two bounds of the period subquery, then
    // start and end for regular titles, then the same for one-off ones. On 15 March 2026 the last
    // four would be 1 January 2027, 29 January 2026, 1 January 2027 and 5 March 2026.
    const QVariantList binds{d.dateToSql(ma),       d.dateToSql(ma),
                             nap(QDate(ma.year() + 1, 1, 1)), nap(ma.addDays(-45)),
                             nap(QDate(ma.year() + 1, 1, 1)), nap(ma.addDays(-10))};
    qint64 checksum = 0;
    for (auto _ : state) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.prepare(sql);
        for (const QVariant &v : binds)
            q.addBindValue(v);
        if (!execOrSkip(state, q))
            return;
        const QSqlRecord rec = q.record();
        // The representative's name is returned as UgyfelNev_1, so UgyfelNev finds the client's
        // own name.
        const int h23 = rec.indexOf(QStringLiteral("H23")), nev = rec.indexOf(QStringLiteral("UgyfelNev"));
        int sorok = 0;
        while (q.next()) {
            // Counted by hand, because QSqlQuery::size gives no number on SQLite.
            ++sorok;
            readBenchColumns(q, rec.count());
            checksum += q.value(h23).toString().size() + q.value(nev).toString().size();
        }
        if (sorok < kListRows) {
            state.SkipWithError("the list found too few grants");
            return;
        }
    }
    benchmark::DoNotOptimize(checksum);
}

// The constant exists for its initializer, which registers both paths when the program starts.
const bool registeredTamFelvGyv = registerOnBenchEngines(
    QStringLiteral("bench_tamfelvgyv"), QStringLiteral("kalvora_bench_tamfelvgyv_30k.db"),
    "TamFelvGyv30k_Aktiv_2H3H_Top50", benchmark::kMillisecond, 20, windowPath, barePath);

} // namespace tamfelvgyv_bench
