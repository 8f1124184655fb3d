// The payment list with deductions (TfrmKifizetesiJegyzekLRpt) over 5,000 items held by one run,
// each with two deductions: the run window's selection opened, the deduction lines read in one
// statement, the list written to a PDF. The floor reads the same rows and the same deduction
// lines on bare forward-only queries and paints the same groups, items, deduction blocks and
// totals with a minimal band loop of the report engine. On SQLite and, when KALVORA_TEST_PG is
// set, on PostgreSQL (in a database of its own). KALVORA_BENCH_KJ_ROWS changes the number of items.

#include "bench/BenchReport.h"
#include "bench/BenchTable.h"
#include "common/model/base/DataModule.h"
#include "common/model/lib/FixedText.h"
#include "payments/model/lists/KifizetesiJegyzek.h"
#include "payments/ui/lists/KifizetesiJegyzekRpt.h"

#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// Named: the benchmarks build as one unity file.
namespace kifjegyzek_bench {

// Times writing one run's payment list to a PDF against a hand-written floor. fill builds the
// items and their deductions and stamps them with the run number kRun, by which both sides then
// select their rows, the items through the shared statement of lista. report hands an opened
// Dataset to the program's own list, while floor walks a bare query once and drives a BandReport
// whose labels read the query's current row. Both need prepare to succeed first and publish their
// pages per iteration, so a difference in layout shows beside the times.
const int kTetelek = benchEnvCount("KALVORA_BENCH_KJ_ROWS", 5000);
constexpr qint64 kRun = 515151;

// The order keeps rows of one EllForma and Jogcim together; floor's group bands need this, as a
// key that came back later would open a second group. PugyID settles ties, so both sides print
// namesakes alike. Code 12 marks the item rows; floor reads the other codes as deductions.
QString lista()
{
    // The columns the lists print, as a run window selects them.
    return QStringLiteral("SELECT %1 FROM PugyTetelekView P WHERE P.ProcessID = %2 AND P.BontasJogcimID = 12 "
                          "ORDER BY P.EllForma, P.Jogcim, P.CimzettNev, P.PugyID")
        .arg(KifizetesiJegyzek::ListaOszlopok(QStringLiteral("P")))
        .arg(kRun);
}

bool fill(QSqlDatabase &db, QString *error)
{
    if (!Schema::update(db, error))
        return false;
    // Reused only if the run holds exactly kTetelek rows of code 12. After a fill with 5000 items,
    // a start with KALVORA_BENCH_KJ_ROWS at 2000 finds 5000 and builds everything again.
    if (benchScalar(db, QStringLiteral("SELECT COUNT(*) FROM PugyPenzugyBontas WHERE ProcessID = %1 AND "
                                       "BontasJogcimID = 12")
                            .arg(kRun))
        == kTetelek)
        return true;
    const Dialect &d = Dialect::of(db);
    const QString kezdet = benchLiteral(d.dateTimeToSql(QDateTime(QDate(2025, 1, 1), QTime(0, 0))));
    // Rows of an earlier fill go first, because the last UPDATE stamps every PugyPenzugyBontas row
    // it finds and would count leftovers as part of this run.
    QStringList steps = {QStringLiteral("DELETE FROM PugyPenzugyBontas"), QStringLiteral("DELETE FROM PugyLevonas")};
    steps << benchListGrantSteps(d, kezdet, 1000, kTetelek);
    // Two fixed deductions per grant, to a water works and a gas works.
    steps << QStringLiteral("INSERT INTO LevonasCsoport (LevonasCsoport) VALUES ('Közművek')")
          << QStringLiteral("INSERT INTO LevonasJogcim (LevonasCsoportID, LevonasJogcim, DBTipus) "
                            "SELECT MAX(LevonasCsoportID), 'Vízmű', 0 FROM LevonasCsoport")
          << QStringLiteral("INSERT INTO LevonasJogcim (LevonasCsoportID, LevonasJogcim, DBTipus) "
                            "SELECT MAX(LevonasCsoportID), 'Gázmű', 0 FROM LevonasCsoport")
          << QStringLiteral("INSERT INTO JogiSzemely (Nev) VALUES ('Közmű Zrt.')");
    // Each pass adds one deduction to every grant, 3600 + 4000 = 7600 in all. MAX yields a single
    // id even if an earlier fill has already added a row of the same name, where a plain subquery
    // could return several.
    for (const auto &[nev, osszeg] : {std::pair{"Vízmű", 3600}, std::pair{"Gázmű", 4000}})
        steps << QStringLiteral("INSERT INTO PugyLevonas (FelvetelID, LevonasJogcimID, LevonasKezdete, Osszeg, "
                                "CelJogiSzemelyID) SELECT F.FelvetelID, (SELECT MAX(LevonasJogcimID) FROM LevonasJogcim "
                                "WHERE LevonasJogcim = '%1'), %2, %3, (SELECT MAX(JogiSzemelyID) FROM JogiSzemely) "
                                "FROM EllFelvetel F")
                     .arg(QString::fromUtf8(nev), kezdet, d.currencyLiteral(Currency::fromInt(osszeg)));
    // Amounts run from 40000 to 49600: grant 100 gives 100 % 97 = 3, so 40000 + 3 * 100 = 40300,
    // well above the 7600 deducted. The UPDATE must come last: it has no WHERE and marks just the
    // breakdown rows that exist by then.
    steps << QStringLiteral("INSERT INTO PugyPenzugy (FelvetelID, EsedekesDatum, UtalasOsszeg, Fizetve, CimzettUgyfelID, "
                            "UtalasPenznemID, PugyUtalasTipusID) SELECT FelvetelID, %1, %2 + (FelvetelID % 97) * %3, "
                            "'N', UgyfelID, 1, UtalasTipusID FROM EllFelvetel")
                 .arg(benchLiteral(d.dateTimeToSql(QDateTime(QDate(2025, 10, 1), QTime(0, 0)))),
                      d.currencyLiteral(Currency::fromInt(40000)), d.currencyLiteral(Currency::fromInt(100)))
          << QStringLiteral("UPDATE PugyPenzugyBontas SET ProcessID = %1, UserID = 1").arg(kRun);
    return runBenchSteps(db, steps,
                         {QStringLiteral("EllFelvetel"), QStringLiteral("PugyPenzugy"), QStringLiteral("PugyLevonas"),
                          QStringLiteral("PugyPenzugyBontas")},
                         error);
}

bool prepare(const BenchEngine &given, QString *error)
{
    // Opened under the program's own connection name, because report's Dataset uses that name and
    // floor asks TDataModule1 for the program's connection.
    return openOwnBenchDatabase(given, QStringLiteral("kalvora_bench_kifjegyzek"), fill, TDataModule1::adbOmniraName,
                                error);
}

void report(benchmark::State &state, const BenchEngine &engine)
{
    QTemporaryDir dir;
    if (!prepareOrSkip(state, engine, prepare))
        return;
    BenchPdfReports reports(dir.filePath(QStringLiteral("kjl.pdf")));
    KifizetesiJegyzek::Beallitasok b;
    b.osszesito = true;
    b.jogcimenkent = true;
    for (auto _ : state) {
        Dataset valasztas;
        valasztas.setConnectionName(TDataModule1::adbOmniraName);
        valasztas.setSql(lista());
        try {
            valasztas.open();
        } catch (const DatasetError &e) {
            // SkipWithError only marks the run as failed; the loop has to be left explicitly, here
            // together with the page counter.
            state.SkipWithError(e.message().toStdString().c_str());
            return;
        }
        ShowKifizetesiJegyzekL(nullptr, 1, &valasztas, QString(), b);
    }
    if (reports.pages == 0)
        state.SkipWithError("no report was written");
    state.counters["pages"] = double(reports.pages) / double(std::max<qint64>(1, state.iterations()));
}

void floor(benchmark::State &state, const BenchEngine &engine)
{
    QTemporaryDir dir;
    if (!prepareOrSkip(state, engine, prepare))
        return;
    const QSqlDatabase db = TDataModule1::programConnection();
    const Dialect &d = Dialect::of(db);
    const QString file = dir.filePath(QStringLiteral("floor.pdf"));
    qint64 pages = 0;
    for (auto _ : state) {
        // The deduction lines of the run's items, then the items.
        QHash<qint64, QString> levonasok;
        QSqlQuery l(db);
        l.setForwardOnly(true);
        if (!execOrSkip(state, l,
                        QStringLiteral("SELECT B.PugyID, L.LevonasJogcim, B.Osszeg FROM PugyPenzugyBontas B JOIN "
                                       "LevonasJogcim L ON L.LevonasJogcimID = B.BontasJogcimID WHERE B.ProcessID = %1 "
                                       "AND B.BontasJogcimID <> 12 ORDER BY B.PugyID, B.PugyBontasID")
                            .arg(kRun)))
            break;
        while (l.next()) {
            // operator[] starts an empty text at an item's first line, and later lines are
            // appended in PugyBontasID order. The fixed widths of name and amount keep the lines
            // in columns.
            QString &s = levonasok[l.value(0).toLongLong()];
            s += LPAD(RPAD(l.value(1).toString(), 25, QLatin1Char(' ')), 30, QLatin1Char(' ')) + QStringLiteral(": ")
                + LPAD(d.currencyFromSql(l.value(2)).toPlainString(0), 7, QLatin1Char(' ')) + QLatin1Char('\n');
        }
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!execOrSkip(state, q, lista()))
            break;
        const QSqlRecord rec = q.record();
        const int cNev = rec.indexOf(QStringLiteral("CimzettNev")), cCim = rec.indexOf(QStringLiteral("UtalasCim"));
        const int cOsszeg = rec.indexOf(QStringLiteral("KifizetendoKerek")), cPugy = rec.indexOf(QStringLiteral("PugyID"));
        const int cForma = rec.indexOf(QStringLiteral("EllForma")), cJogcim = rec.indexOf(QStringLiteral("Jogcim"));
        const int cBrutto = rec.indexOf(QStringLiteral("UtalasOsszeg")), cLevonas = rec.indexOf(QStringLiteral("Levonas"));
        // Adapts the forward-only query to the report's cursor. first cannot go back, it just
        // steps onto the next row, so a cursor serves a single pass and each iteration builds a
        // new one. Numbers start at 1; an empty result leaves n at 0 and makes first return false.
        struct RowCursor : ReportCursor {
            QSqlQuery *query;
            int n = 0;
            bool first() override { return (n = query->next() ? 1 : 0) > 0; }
            bool next() override { return query->next() ? ++n > 0 : false; }
            int recordNumber() const override { return n; }
        } cursor;
        cursor.query = &q;
        Currency csoport, osszes;
        BandReport r;
        r.title = QStringLiteral("Kifizetési jegyzék");
        r.addBand(ReportBand::PageHeader, 56)->addLabel(QRectF(0, 18, 300, 16), QStringLiteral("Kibocsátó:"));
        r.addBand(ReportBand::Title, 40)->addLabel(QRectF(0, 4, 718, 32), r.title);
        r.addBand(ReportBand::ColumnHeader, 67)->addLabel(QRectF(30, 2, 180, 15), QStringLiteral("Összeg felvételére jogosult"));
        ReportBand *fej = r.addBand(ReportBand::GroupHeader, 54);
        // A change in either text changes the joined key. The query is captured by reference so
        // that the key follows the current row, the column numbers by value.
        fej->groupKey = [&q, cForma, cJogcim](const ReportContext &) {
            return QVariant(q.value(cForma).toString() + q.value(cJogcim).toString());
        };
        fej->addLabel(QRectF(0, 6, 718, 17), [&q, cForma](const ReportContext &) { return q.value(cForma).toString(); });
        fej->addLabel(QRectF(0, 32, 718, 17), [&q, cJogcim](const ReportContext &) { return q.value(cJogcim).toString(); });
        ReportBand *tetel = r.addBand(ReportBand::Detail, 67);
        tetel->addLabel(QRectF(0, 2, 28, 15), [](const ReportContext &c) { return QString::number(c.recordNumber) + '.'; });
        tetel->addLabel(QRectF(30, 2, 180, 15), [&q, cNev](const ReportContext &) { return q.value(cNev).toString(); });
        tetel->addLabel(QRectF(214, 2, 220, 15), [&q, cCim](const ReportContext &) { return q.value(cCim).toString(); });
        tetel->addLabel(QRectF(570, 2, 148, 15), [&q, &d, cOsszeg](const ReportContext &) {
            return KifizetesiJegyzek::OsszegSzoveg(d.currencyFromSql(q.value(cOsszeg))) + QStringLiteral(" HUF");
        });
        tetel->addLabel(QRectF(438, 50, 130, 15), [&q, &d, cBrutto](const ReportContext &) {
            return KifizetesiJegyzek::OsszegSzoveg(d.currencyFromSql(q.value(cBrutto)));
        });
        tetel->addLabel(QRectF(570, 50, 148, 15), [&q, &d, cLevonas](const ReportContext &) {
            return KifizetesiJegyzek::OsszegSzoveg(d.currencyFromSql(q.value(cLevonas)));
        });
        // An item enters both totals only after its band is printed: items of 100 and 200 bring
        // csoport and osszes to 300.
        tetel->afterPrint = [&](ReportBand &, const ReportContext &) {
            const Currency c = d.currencyFromSql(q.value(cOsszeg));
            csoport += c;
            osszes += c;
        };
        ReportBand *blokk = tetel->addChild(16);
        // Two deductions make four lines: the heading, one line each, and a last one holding a
        // blank. Single-line labels here are 15 high, hence the wrap and stretch below. For an
        // item without deductions value returns an empty text and, unlike operator[], adds nothing
        // to the hash.
        ReportLabel &sorok = blokk->addLabel(QRectF(30, 0, 500, 15), [&](const ReportContext &) {
            return QStringLiteral("Levonások:\n") + levonasok.value(q.value(cPugy).toLongLong()) + QLatin1Char(' ');
        });
        sorok.wordWrap = true;
        sorok.stretch = true;
        ReportBand *lab = r.addBand(ReportBand::GroupFooter, 23);
        lab->groupKey = fej->groupKey;
        lab->addLabel(QRectF(30, 2, 80, 15), QStringLiteral("Összesen:"));
        lab->addLabel(QRectF(500, 2, 218, 15),
                      [&](const ReportContext &) { return KifizetesiJegyzek::OsszegSzoveg(csoport) + QStringLiteral(" HUF"); });
        // Reset after the footer has printed: earlier, it would show zero; without it, the second
        // group would include the first. osszes keeps growing, so the Summary band gets the sum
        // over the groups.
        lab->afterPrint = [&](ReportBand &, const ReportContext &) { csoport = Currency(); };
        ReportBand *vege = r.addBand(ReportBand::Summary, 23);
        vege->addLabel(QRectF(30, 2, 100, 15), QStringLiteral("Végösszesen:"));
        vege->addLabel(QRectF(500, 2, 218, 15),
                       [&](const ReportContext &) { return KifizetesiJegyzek::OsszegSzoveg(osszes) + QStringLiteral(" HUF"); });
        r.addBand(ReportBand::PageFooter, 66)->addLabel(QRectF(0, 2, 360, 16), [](const ReportContext &c) {
            return QStringLiteral("Oldal: %1").arg(c.pageNumber);
        });
        r.setCursor(&cursor);
        if (!r.exportPdf(file)) {
            state.SkipWithError("the floor's PDF was not written");
            break;
        }
        pages += r.pageCount();
    }
    // Averages the summed pages: 3 iterations of 200 pages give 600 / 3 = 200. The minimum of 1
    // avoids dividing by zero when no iteration ran.
    state.counters["pages"] = double(pages) / double(std::max<qint64>(1, state.iterations()));
}

// Initialising this constant is what registers the pair, before main starts; report is the
// measured side, floor its baseline.
const bool registered = registerOnBenchEngines(QStringLiteral("bench_kifjegyzek"),
                                               QStringLiteral("kalvora_bench_kifjegyzek.db"), "KifizetesiJegyzekL",
                                               benchmark::kMillisecond, 1, report, floor);

} // namespace kifjegyzek_bench
