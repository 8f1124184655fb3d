// The budget usage window over about 500,000 payment items (ten years of monthly items of 4,167
// grants, 40 kinds, 200 titles, an appropriation per kind and year with an item per title):
// opening the master list for a year as the window does (the service's statement, the paid and
// remaining amounts computed for every row, the first appropriation's items) and printing the
// yearly report to a PDF; against the same queries (the paid sums grouped once per kind or
// title, the year as a range on the transfer date) written by hand on bare
// forward-only queries, the report's lines painted with QPainter on a QPdfWriter. On SQLite and,
// when KALVORA_TEST_PG is set, on PostgreSQL (in a database of its own, so the other benchmarks'
// tables are left alone).

#include "bench/BenchReport.h"
#include "bench/BenchTable.h"
#include "common/model/base/DataModule.h"
#include "database/Schema.h"
#include "welfare/model/lists/UgyfelRiportService.h"
#include "welfare/model/lists/FelhasznalasService.h"
#include "welfare/ui/lists/PenzFelhasznalasRpt.h"
#include "platform/data/ConnectionString.h"
#include "platform/settings/SettingsKey.h"

#include <QDate>
#include <QPainter>
#include <QPdfWriter>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// Named: the benchmarks build as one unity file.
namespace felhasznalas_bench {

constexpr int kFormak = 40;
// Spread over 40 kinds, this makes five titles for each kind.
constexpr int kJogcimek = 200;
constexpr int kFelvetelek = 4167;
constexpr int kHonapok = 120; // 2016-2025
// 4,167 grants times 120 months is 500,040 items. fill() uses this number to recognise a database
// that is already filled.
constexpr int kTetelek = kFelvetelek * kHonapok;
// The year to open and print has to lie within the ten years that fill() writes, 2016 to 2025.
constexpr int kEv = 2020;
// The kinds made here take the ids 90001 to 90040. The deletes in fill() touch only kinds and
// titles from this id up and leave lower ones alone.
constexpr int kElsoForma = 90001;

bool fill(QSqlDatabase &db, QString *error)
{
    if (!benchSchema(db, 14, error))
        return false;
    // A database that already holds the expected number of items is used as it is. A change to the
    // data below that keeps the count at 500,040 therefore shows up only after the old database is
    // removed.
    if (benchTableHolds(db, QStringLiteral("PugyPenzugy"), kTetelek))
        return true;
    const Dialect &d = Dialect::of(db);
    // Both dates of every grant, chosen before the first month of items in January 2016.
    const QString datum = benchLiteral(d.dateTimeToSql(QDateTime(QDate(2015, 6, 1), QTime(0, 0))));
    // The base amount for the whole fill: payment items take 1 to 7 times this, an appropriation
    // 1000 times and an appropriation's item 100 times.
    const QString penz = d.currencyLiteral(Currency::fromRaw(123456789));
    // Rows are deleted from the dependent tables towards the ones they refer to, then inserted the
    // other way round, because later steps pick up earlier rows with MAX(id). Title n goes to kind
    // 90001 + n % 40, so title 40 lands on 90001 and title 41 on 90002. A grant finds its title as
    // the lowest title id plus n % 200, which relies on the title ids being consecutive: a gap
    // would drop grants from the join and leave fewer items than kTetelek.
    QStringList steps{
        QStringLiteral("DELETE FROM PugyPenzugy"),
        QStringLiteral("DELETE FROM EllEloiranyzatTetel"),
        QStringLiteral("DELETE FROM EllEloiranyzat"),
        QStringLiteral("DELETE FROM EllFelvetel"),
        QStringLiteral("DELETE FROM EllJogcim WHERE EllFormaID >= %1").arg(kElsoForma),
        QStringLiteral("DELETE FROM EllForma WHERE EllFormaID >= %1").arg(kElsoForma),
        QStringLiteral("DROP TABLE IF EXISTS FelhasznalasBenchHonap"),
        QStringLiteral("CREATE TABLE FelhasznalasBenchHonap (n INTEGER, Esedekes %1, Utalas %1)")
            .arg(d.columnType(FieldKind::DateTime)),
        QStringLiteral("INSERT INTO Dolgozo (DolgozoNev, TipusID) VALUES ('Kiss Anna', 1)"),
        QStringLiteral("INSERT INTO PugyUtalasTipus (PugyUtalasTipus) VALUES ('Postai')"),
        QStringLiteral("INSERT INTO EllSzamolasMod (SzamolasMod) VALUES ('Havi')"),
        QStringLiteral("INSERT INTO SzeUgyfel (UgyfelNev, TipusID) VALUES ('Ügyfél', 'J')"),
        QStringLiteral("INSERT INTO EllForma (EllFormaID, EllForma, Fizetes, ModulID) ") + benchSequence(kFormak)
            + QStringLiteral("SELECT %1 + n, 'Támogatás ' || n, 'P', 14 FROM s").arg(kElsoForma - 1),
        QStringLiteral("INSERT INTO EllJogcim (Jogcim, EllFormaID, SzamolasModID, Folyositas) ")
            + benchSequence(kJogcimek)
            + QStringLiteral("SELECT 'Jogcím ' || n, %1 + n % %2, (SELECT MAX(SzamolasModID) FROM EllSzamolasMod), "
                             "CASE WHEN n % 2 = 0 THEN 'R' ELSE 'E' END FROM s")
                  .arg(kElsoForma)
                  .arg(kFormak),
        QStringLiteral("INSERT INTO EllFelvetel (UgyfelID, FelvetelDatuma, FolyositasDatum, FelvUgyiratszam, "
                       "EllFormaID, JogcimID, UgyintezoID, UtalasTipusID) ")
            + benchSequence(kFelvetelek)
            + QStringLiteral(
                  "SELECT (SELECT MAX(UgyfelID) FROM SzeUgyfel), %1, %1, 'H-' || n, J.EllFormaID, J.JogcimID, "
                  "(SELECT MAX(DolgozoID) FROM Dolgozo), (SELECT MAX(PugyUtalasTipusID) FROM PugyUtalasTipus) "
                  "FROM s JOIN EllJogcim J ON J.JogcimID = (SELECT MIN(JogcimID) FROM EllJogcim WHERE "
                  "EllFormaID >= %2) + n % %3")
                  .arg(datum)
                  .arg(kElsoForma)
                  .arg(kJogcimek),
    };
    // The months: due on the first, transferred 40 days later (December's in January).
    for (int m = 0; m < kHonapok; ++m) {
        // Month 0 is due on 1 January 2016 and month 119 on 1 December 2025. Forty days later is
        // the transfer: the item due on 1 December 2019 is paid on 10 January 2020 and counts for
        // 2020, while the one due on 1 December 2020 falls into 2021.
        const QDate esedekes = QDate(2016, 1, 1).addMonths(m);
        steps << QStringLiteral("INSERT INTO FelhasznalasBenchHonap (n, Esedekes, Utalas) VALUES (%1, %2, %3)")
                     .arg(m)
                     .arg(benchLiteral(d.dateTimeToSql(QDateTime(esedekes, QTime(0, 0)))),
                          benchLiteral(d.dateTimeToSql(QDateTime(esedekes.addDays(40), QTime(9, 30)))));
    }
    // Every grant is paired with every month. The sum of grant id and month decides the row: a
    // last digit of 0 gives 'N' without a transfer date, 1 gives 'R', and the other eight give
    // 'F', the only state the bare queries add up. Grant 12 in month 9 makes 21, so 'R' with 1
    // times the base amount. The space in "% 7" and "% 10" must stay, or arg() would take them for
    // place markers. Ten years of 40 kinds make 400 appropriations, whose five titles each give
    // 2,000 items.
    steps << QStringLiteral("INSERT INTO PugyPenzugy (FelvetelID, EsedekesDatum, UtalasOsszeg, Fizetve, UtalasDatum, "
                            "UtalasPenznemID, PugyUtalasTipusID) "
                            "SELECT F.FelvetelID, H.Esedekes, %1 * (1 + (F.FelvetelID + H.n) % 7), "
                            "CASE (F.FelvetelID + H.n) % 10 WHEN 0 THEN 'N' WHEN 1 THEN 'R' ELSE 'F' END, "
                            "CASE (F.FelvetelID + H.n) % 10 WHEN 0 THEN NULL ELSE H.Utalas END, 1, "
                            "(SELECT MAX(PugyUtalasTipusID) FROM PugyUtalasTipus) "
                            "FROM EllFelvetel F CROSS JOIN FelhasznalasBenchHonap H")
                 .arg(penz)
          << QStringLiteral("INSERT INTO EllEloiranyzat (Ev, EllFormaID, Osszeg, PenznemID, onresz, ModulID) "
                            "WITH RECURSIVE y(ev) AS (SELECT 2016 UNION ALL SELECT ev + 1 FROM y WHERE ev < 2025) "
                            "SELECT y.ev, K.EllFormaID, %1 * 1000, 1, 25 * (1 + K.EllFormaID % 4), 14 "
                            "FROM y CROSS JOIN EllForma K WHERE K.EllFormaID >= %2")
                 .arg(penz)
                 .arg(kElsoForma)
          << QStringLiteral("INSERT INTO EllEloiranyzatTetel (EloiranyzatID, JogcimID, Osszeg, PenznemID, OnREsz) "
                            "SELECT E.EloiranyzatID, J.JogcimID, %1 * 100, 1, 50 "
                            "FROM EllEloiranyzat E JOIN EllJogcim J ON J.EllFormaID = E.EllFormaID")
                 .arg(penz);
    return runBenchSteps(db, steps,
                         {QStringLiteral("EllFelvetel"), QStringLiteral("PugyPenzugy"),
                          QStringLiteral("EllEloiranyzat"), QStringLiteral("EllEloiranyzatTetel")},
                         error);
}

// The bench's database on its own connection and on the program's, which the report reads.
bool prepare(const BenchEngine &given, QString *error)
{
    // fill() is handed over as a callback, and the program's connection name goes with it, since
    // both benchmarks later take their connection from TDataModule1.
    return openOwnBenchDatabase(given, QStringLiteral("kalvora_bench_felhasznalas"), fill, TDataModule1::adbOmniraName,
                                error);
}

// The window's master list of the year: the service's statement and the amounts of every row,
// then the first appropriation's items.
qint64 openLists(const QSqlDatabase &db)
{
    const Dialect &d = Dialect::of(db);
    // The year is a range between two bound dates, so the transfer date can be compared as it is
    // stored, without taking the year out of it.
    const QVariant tol = d.dateTimeToSql(FelhasznalasService::EvKezdete(kEv));
    const QVariant ig = d.dateTimeToSql(FelhasznalasService::KovetkezoEvKezdete(kEv));
    // Shared by both lists, whose statements deliver the same column names. The calculation first
    // derives the paid amount from UtalasSum and OnResz, then subtracts it from Osszeg through
    // Maradvany, so the order of the two assignments follows from the second needing k.
    const auto amounts = [](Dataset &ds) {
        ds.addCalcField(QStringLiteral("UtalasOsszeg"), FieldKind::Currency);
        ds.addCalcField(QStringLiteral("calMaradvany"), FieldKind::Currency);
        ds.addField(QStringLiteral("Osszeg"), FieldKind::Currency);
        ds.addField(QStringLiteral("UtalasSum"), FieldKind::Currency);
        ds.onCalcFields = [](Dataset &x) {
            const QVariant k = FelhasznalasService::KiutaltOsszeg(x.fieldByName(QStringLiteral("UtalasSum"))->value(),
                                                                  x.fieldByName(QStringLiteral("OnResz"))->value(),
                                                                  x.dialect());
            x.fieldByName(QStringLiteral("UtalasOsszeg"))->setValue(k);
            x.fieldByName(QStringLiteral("calMaradvany"))
                ->setAsCurrency(
                    FelhasznalasService::Maradvany(x.fieldByName(QStringLiteral("Osszeg"))->asCurrency(), k));
        };
    };
    Dataset master;
    // The dataset gets its connection by name, so db has to be a registered connection that stays
    // open while the lists are read.
    master.setConnectionName(db.connectionName());
    master.setSql(FelhasznalasService::MasterSql());
    amounts(master);
    using Params = QList<std::pair<QString, QVariant>>;
    const auto bind = [](Dataset &ds, const Params &params) {
        for (const auto &[name, value] : params)
            ds.setParam(name, value);
    };
    // MODULID is the 14 that fill() writes into the kinds and appropriations; with another value
    // the list would not match the generated rows.
    bind(master,
         Params{{QStringLiteral("TOL"), tol},
                {QStringLiteral("IG"), ig},
                {QStringLiteral("DBTIP0"), 0},
                {QStringLiteral("DBTIP1"), 0},
                {QStringLiteral("MODULID"), 14},
                {QStringLiteral("EV"), kEv}});
    master.open();
    qint64 checksum = 0;
    // Reading calMaradvany on each row makes the calculated amounts part of the measured work, as
    // they are when the window shows the list. The sum also gives the caller a result to hold on
    // to.
    for (master.first(); !master.eof(); master.next())
        checksum += master.fieldByName(QStringLiteral("calMaradvany"))->asCurrency().truncated();
    // The loop has run past the last row, and the detail parameters below are read from the
    // current one, so the list goes back to its first appropriation.
    master.first();
    Dataset detail;
    detail.setConnectionName(db.connectionName());
    detail.setSql(FelhasznalasService::DetailSql(d));
    amounts(detail);
    // The kind limits the paid sums and the appropriation selects the items; both come from the
    // same master row and have to be read while it is current.
    bind(detail,
         Params{{QStringLiteral("TOL"), tol},
                {QStringLiteral("IG"), ig},
                {QStringLiteral("DBTIP0"), 0},
                {QStringLiteral("DBTIP1"), 0},
                {QStringLiteral("ELLFORMAID"), master.fieldByName(QStringLiteral("EllFormaID"))->value()},
                {QStringLiteral("ELOIRANYZATID"), master.fieldByName(QStringLiteral("EloiranyzatID"))->value()}});
    detail.open();
    // No first() is needed, because a newly opened dataset already stands on its first row.
    for (; !detail.eof(); detail.next())
        checksum += detail.fieldByName(QStringLiteral("calMaradvany"))->asCurrency().truncated();
    return checksum;
}

void viaWindow(benchmark::State &state, const BenchEngine &engine)
{
    QTemporaryDir dir;
    // Set before the database is prepared, so that settings read from then on come from the
    // temporary folder, which is removed together with dir at the end.
    qputenv(SettingsFolderVariable, dir.filePath(QStringLiteral("settings")).toUtf8());
    if (!prepareOrSkip(state, engine, prepare))
        return;
    const QSqlDatabase db = TDataModule1::programConnection();
    const QString file = dir.filePath(QStringLiteral("felhasznalas.pdf"));
    qint64 checksum = 0;
    // The report call below takes no file name; the path is given here. The object has to live
    // through the loop, and its page count is read afterwards.
    BenchPdfReports reports(file);
    for (auto _ : state) {
        try {
            // Only the lists are guarded here. When they fail, the loop is left before the report
            // is printed, so no report is timed for a failed list.
            checksum += openLists(db);
        } catch (const DatasetError &e) {
            state.SkipWithError(e.message().toStdString().c_str());
            break;
        }
        PreviewpenzfelhasznalasRpt(nullptr, 0, kEv, 14);
    }
    // A report that produced nothing would look very fast, so a run without a single page is
    // marked as failed.
    if (reports.pages == 0)
        state.SkipWithError("no report was written");
    benchmark::DoNotOptimize(checksum);
}

// Does the same three jobs by hand: the master list, the first appropriation's items and the
// printed report. It uses the connection and the year limits of viaWindow(), so the two times can
// be set side by side.
void floor(benchmark::State &state, const BenchEngine &engine)
{
    QTemporaryDir dir;
    if (!prepareOrSkip(state, engine, prepare))
        return;
    const QSqlDatabase db = TDataModule1::programConnection();
    const Dialect &d = Dialect::of(db);
    const QVariant tol = d.dateTimeToSql(FelhasznalasService::EvKezdete(kEv));
    const QVariant ig = d.dateTimeToSql(FelhasznalasService::KovetkezoEvKezdete(kEv));
    // A template for the grouped paid sums: %1 is the grant column to group by, %2 an optional
    // further condition. Grouping in a derived table computes each sum once per key instead of
    // once per listed row. Only 'F' items transferred from tol up to, but not including, ig count.
    const QString kiutalt = QStringLiteral(
        "(SELECT F.%1 AS Kulcs, SUM(U.UtalasOsszeg) AS UtalasSum FROM PugyPenzugy U JOIN EllFelvetel F ON "
        "F.FelvetelID = U.FelvetelID WHERE U.Fizetve = 'F' AND U.UtalasDatum >= ? AND U.UtalasDatum < ?%2 "
        "GROUP BY F.%1)");
    // The outer join keeps appropriations without any payment; their sum is then null. The date
    // placeholders stand inside the join, before the WHERE, so they are bound before the module
    // and the year.
    const QString masterSql
        = QStringLiteral("SELECT E.EloiranyzatID, E.EllFormaID, T.EllForma, E.Osszeg, P.RovidNev, E.onresz, "
                         "K.UtalasSum FROM EllEloiranyzat E JOIN EllForma T ON T.EllFormaID = E.EllFormaID JOIN "
                         "Penznem P ON P.PenzNemID = E.PenznemID LEFT OUTER JOIN %1 K ON K.Kulcs = E.EllFormaID "
                         "WHERE E.ModulID = ? AND E.Ev = ? ORDER BY T.EllForma")
              .arg(kiutalt.arg(QStringLiteral("EllFormaID"), QString()));
    // The extra condition adds a third placeholder to the derived table, so the binds are the two
    // dates, the kind and then the appropriation.
    const QString detailSql
        = QStringLiteral("SELECT E.TetelID, E.JogcimID, T.Jogcim, E.Osszeg, P.RovidNev, E.OnREsz, K.UtalasSum "
                         "FROM EllEloiranyzatTetel E JOIN EllJogcim T ON T.JogcimID = E.JogcimID JOIN Penznem P ON "
                         "P.PenzNemID = E.PenznemID LEFT OUTER JOIN %1 K ON K.Kulcs = E.JogcimID "
                         "WHERE E.EloiranyzatID = ?")
              .arg(kiutalt.arg(QStringLiteral("JogcimID"), QStringLiteral(" AND F.EllFormaID = ?")));
    // One row per title, with the amounts of its kind repeated on each. Both derived tables carry
    // their own date range, so tol and ig are bound twice. The ordering keeps a kind's rows
    // together, which the printing loop depends on.
    const QString reportSql
        = QStringLiteral("SELECT EF.EllFormaTeljesNev, E.Osszeg, E.onresz, KF.UtalasSum, J.Jogcim, T.Osszeg, "
                         "KJ.UtalasSum FROM EllEloiranyzat E LEFT OUTER JOIN EllEloiranyzatTetel T ON "
                         "T.EloiranyzatID = E.EloiranyzatID LEFT OUTER JOIN EllJogcim J ON J.JogcimID = T.JogcimID "
                         "LEFT OUTER JOIN EllForma EF ON EF.EllFormaID = E.EllFormaID LEFT OUTER JOIN %1 KF ON "
                         "KF.Kulcs = E.EllFormaID LEFT OUTER JOIN %2 KJ ON KJ.Kulcs = T.JogcimID "
                         "WHERE E.ModulID = ? AND E.Ev = ? ORDER BY EF.EllFormaTeljesNev, J.Jogcim")
              .arg(kiutalt.arg(QStringLiteral("EllFormaID"), QString()),
                   kiutalt.arg(QStringLiteral("JogcimID"), QString()));
    // Values are bound by position, so the list must follow the placeholders in the text.
    // Forward-only is set before the query runs, which spares the driver from caching rows that
    // are read just once.
    const auto run = [&](const QString &sql, const QVariantList &binds) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.prepare(sql);
        for (const QVariant &b : binds)
            q.addBindValue(b);
        execOrSkip(state, q);
        return q;
    };
    // A null sum means that nothing was paid and counts as zero; otherwise the sum is reduced to
    // the share given by onresz.
    const auto share = [&](const QVariant &sum, const QVariant &onresz) {
        return sum.isNull() ? Currency() : FelhasznalasService::OnreszAranya(d.currencyFromSql(sum), onresz);
    };
    const QString file = dir.filePath(QStringLiteral("felhasznalas.pdf"));
    qint64 checksum = 0;
    for (auto _ : state) {
        QSqlQuery m = run(masterSql, {tol, ig, 14, kEv});
        QVariant elsoForma, elsoEloiranyzat;
        while (m.next()) {
            // Only the first row finds elsoEloiranyzat null, so the detail query gets the same
            // appropriation that openLists() takes after going back to the first row.
            if (elsoEloiranyzat.isNull()) {
                elsoEloiranyzat = m.value(0);
                elsoForma = m.value(1);
            }
            // The column numbers follow the SELECT list: 3 is the appropriated amount, 5 the share
            // and 6 the paid sum. Reordering the columns means changing them here and in the
            // detail loop, which has the same layout.
            checksum += (d.currencyFromSql(m.value(3)) - share(m.value(6), m.value(5))).truncated();
        }
        QSqlQuery t = run(detailSql, {tol, ig, elsoForma, elsoEloiranyzat});
        while (t.next())
            checksum += (d.currencyFromSql(t.value(3)) - share(t.value(6), t.value(5))).truncated();
        QSqlQuery r = run(reportSql, {tol, ig, tol, ig, 14, kEv});
        QPdfWriter pdf(file);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setResolution(600);
        QPainter painter(&pdf);
        // Scales by 6.25, so the positions below are in units of 1/96 inch whatever the resolution
        // of the PDF.
        painter.scale(600.0 / 96, 600.0 / 96);
        painter.setFont(QFont(QStringLiteral("Arial"), 8));
        painter.drawText(QPointF(20, 20), FelhasznalasService::EvesCim(kEv));
        qreal y = 40;
        QVariant forma;
        while (r.next()) {
            const auto ft = [](Currency c) { return UgyfelRiport::ftOsszeg(QVariant::fromValue(c)); };
            // The kind's line is printed when the name in the first column changes. forma starts
            // as an invalid QVariant, so the first row always opens a kind.
            if (r.value(0) != forma) {
                forma = r.value(0);
                const Currency e = d.currencyFromSql(r.value(1)), k = share(r.value(3), r.value(2));
                painter.drawText(QPointF(20, y),
                                 r.value(0).toString() + QLatin1Char(' ') + ft(e) + QLatin1Char(' ') + ft(k)
                                     + QLatin1Char(' ') + ft(e - k));
                y += 18;
            }
            // An appropriation without items still comes through the outer join, with a null
            // title; it gets its kind's line and nothing more.
            if (!r.value(4).isNull()) {
                // The amount is the item's own, while the share is column 2, the one that belongs
                // to the appropriation.
                const Currency e = d.currencyFromSql(r.value(5)), k = share(r.value(6), r.value(2));
                painter.drawText(QPointF(40, y),
                                 r.value(4).toString() + QLatin1Char(' ') + ft(e) + QLatin1Char(' ') + ft(k)
                                     + QLatin1Char(' ') + ft(e - k));
                y += 18;
            }
            // Tested once per row, after up to two lines of 18 units. A row that starts at 1000
            // prints at 1000 and 1018, leaves y at 1036 and moves the next row to a new page at
            // 20.
            if (y > 1000) {
                pdf.newPage();
                y = 20;
            }
        }
        // Finishes the document inside the iteration, so writing out the PDF is part of the
        // measured time.
        painter.end();
    }
    // Together with the sums in the loops, this keeps the compiler from dropping the reading and
    // the arithmetic as unused.
    benchmark::DoNotOptimize(checksum);
}

// Runs during static initialization, before main(). The measured function is passed before its
// bare counterpart, and the SQLite file has a name of its own, so the large fill stays apart from
// the other benchmarks' data.
const bool registeredFelhasznalas = registerOnBenchEngines(
    QStringLiteral("bench_felhasznalas"), QStringLiteral("kalvora_bench_felhasznalas_500k.db"),
    "Felhasznalas500k_EvPdf", benchmark::kMillisecond, 1, viaWindow, floor);

} // namespace felhasznalas_bench
