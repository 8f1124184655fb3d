// "Összes törzslap": the master sheets of 1,000 clients (each with a primary address, two grants,
// a review, a suspension and a housing-support calculation), each written to a PDF through the
// report (TfrmQR_torzslap, PrintUgyfTorszlap with the printer replaced by a PDF file); against
// the floor of running the same queries (the service's) and painting the same texts with
// QPainter on a QPdfWriter, one page per client. On SQLite and, when KALVORA_TEST_PG is set,
// on PostgreSQL.

#include "bench/BenchReport.h"
#include "bench/BenchTable.h"
#include "common/model/base/DataModule.h"
#include "database/Schema.h"
#include "welfare/ui/lists/QrTorzslap.h"
#include "welfare/model/lists/UgyfelRiportService.h"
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
namespace torzslap_bench {

// Both timed bodies start from prepare, which has fill build or reuse the data set, opens the
// connection the report reads from, and hands back the client ids in a fixed order. That setup
// runs before the state loop, so it stays out of the measured time. Each pass of the loop then
// walks the whole id list and writes one PDF per client to the same path in a temporary folder.
// The constant below sizes the inserts and is also what fill and prepare check their row counts
// against.
constexpr int kUgyfelek = 1000;

// Passed to openBenchDatabase as its filling step. A database whose client and grant counts
// already match is kept as it is, so a change to the inserts that leaves both counts alone takes
// effect only on a fresh database.
bool fill(QSqlDatabase &db, QString *error)
{
    if (!benchSchema(db, 14, error))
        return false;
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("SELECT (SELECT COUNT(*) FROM SzeUgyfel), (SELECT COUNT(*) FROM EllFelvetel)"))
        && q.next() && q.value(0).toInt() == kUgyfelek && q.value(1).toInt() == 2 * kUgyfelek)
        return true;
    // Ends the count query so that its statement is no longer active when the deletes below touch
    // the same tables.
    q.finish();
    const Dialect &d = Dialect::of(db);
    // The steps are plain SQL text without bound values, so dates are written as literals in the
    // form the current dialect expects.
    const QString datum = benchLiteral(d.dateTimeToSql(QDateTime(QDate(2025, 1, 10), QTime(0, 0))));
    const QString szulido = benchLiteral(d.dateToSql(QDate(1970, 1, 1)));
    // Order matters: rows that refer to a grant go before EllFelvetel, and grants and addresses
    // before SzeUgyfel. EllJogcim must be emptied too, because the cross join creates one grant
    // per client and title: 1,000 clients with the two titles for forms 2103 and 1101 give the
    // 2,000 grants the check above expects. Places, streets, workers and payment types are not
    // deleted, so a refill adds another row to each, and MAX(id) picks a single one. Only the 2103
    // grants receive a review, a suspension and a calculation, 1,000 of each.
    const QStringList steps{
        QStringLiteral("DELETE FROM EllLftParameter"),
        QStringLiteral("DELETE FROM EllSzunet"),
        QStringLiteral("DELETE FROM EllFelulvizsgalat"),
        QStringLiteral("DELETE FROM EllFelvetel"),
        QStringLiteral("DELETE FROM SzeUgyfelCim"),
        QStringLiteral("DELETE FROM SzeUgyfel"),
        QStringLiteral("DELETE FROM EllJogcim"),
        QStringLiteral("INSERT INTO CimTelepules (IrSzam, TelepulesNev) VALUES ('9999', 'Példafalva')"),
        QStringLiteral("INSERT INTO CimUtca (TelepulesID, KozteruletNev, UtcaNev) "
                       "SELECT MAX(TelepulesID), 'Fő', 'Fő utca' FROM CimTelepules"),
        QStringLiteral("INSERT INTO Dolgozo (DolgozoNev, TipusID) VALUES ('Kiss Anna', 1)"),
        QStringLiteral("INSERT INTO PugyUtalasTipus (PugyUtalasTipus) VALUES ('Postai')"),
        QStringLiteral("INSERT INTO EllSzamolasMod (SzamolasMod) VALUES ('Havi')"),
        QStringLiteral("INSERT INTO EllJogcim (Jogcim, EllFormaID, SzamolasModID, Folyositas) "
                       "SELECT 'Jogcím', F.EllFormaID, (SELECT MAX(SzamolasModID) FROM EllSzamolasMod), 'R' "
                       "FROM EllForma F WHERE F.EllFormaID IN (2103, 1101)"),
        QStringLiteral("INSERT INTO SzeUgyfel (UgyfelNev, szulido, anyjaneve, aktiv, TipusID, szulhely) ")
            + benchSequence(kUgyfelek)
            + QStringLiteral(
                  "SELECT 'Ügyfél ' || n, %1, 'Anya ' || n, 1, 'J', (SELECT MAX(TelepulesID) FROM CimTelepules) "
                  "FROM s")
                  .arg(szulido),
        QStringLiteral("INSERT INTO SzeUgyfelCim (UgyfelID, CimTipusID, Elsodleges, TelepulesID, UtcaID, Hazszam) "
                       "SELECT U.UgyfelID, 1, 1, (SELECT MAX(TelepulesID) FROM CimTelepules), "
                       "(SELECT MAX(UtcaID) FROM CimUtca), '12.' FROM SzeUgyfel U"),
        QStringLiteral(
            "INSERT INTO EllFelvetel (UgyfelID, FelvetelDatuma, FolyositasDatum, FelvUgyiratszam, EllFormaID, "
            "JogcimID, UgyintezoID, UtalasTipusID, FelvEgyFoJov, FelvPenznemID) "
            "SELECT U.UgyfelID, %1, %1, 'H-' || U.UgyfelID, J.EllFormaID, J.JogcimID, "
            "(SELECT MAX(DolgozoID) FROM Dolgozo), (SELECT MAX(PugyUtalasTipusID) FROM PugyUtalasTipus), "
            "50000, 1 FROM SzeUgyfel U CROSS JOIN EllJogcim J")
            .arg(datum),
        QStringLiteral("INSERT INTO EllFelulvizsgalat (FelvetelID, Datum, VegezteDolgozoID, Ugyiratszam, EgyFoJov, "
                       "PenznemID) SELECT F.FelvetelID, %1, F.UgyintezoID, 'F-' || F.FelvetelID, 48500, 1 "
                       "FROM EllFelvetel F WHERE F.EllFormaID = 2103")
            .arg(datum),
        QStringLiteral("INSERT INTO EllSzunet (FelvetelID, Kezdete, KezdeteHatSzam) "
                       "SELECT F.FelvetelID, %1, 'SZ-' || F.FelvetelID FROM EllFelvetel F WHERE F.EllFormaID = 2103")
            .arg(datum),
        QStringLiteral("INSERT INTO EllLftParameter (FelvetelID, Datum, OsszJov, Eggyuttlakok, Lakasnagysag) "
                       "SELECT F.FelvetelID, %1, 120000, 3, 55 FROM EllFelvetel F WHERE F.EllFormaID = 2103")
            .arg(datum),
    };
    q.finish();
    return runBenchSteps(db, steps, {}, error);
}

// The bench's database on its own connection and on the program's, which the report reads.
bool prepare(const BenchEngine &engine, QList<int> *ids, QString *error)
{
    if (!openBenchDatabase(engine, fill, error))
        return false;
    if (!reopenBenchConnection(engine, TDataModule1::adbOmniraName, error))
        return false;
    QSqlQuery q(QSqlDatabase::database(engine.connection, false));
    // The id breaks ties between equal names, so both timed bodies visit the clients in the same
    // order.
    if (!q.exec(QStringLiteral("SELECT UgyfelID FROM SzeUgyfel ORDER BY UgyfelNev, UgyfelID"))) {
        *error = q.lastError().text();
        return false;
    }
    ids->clear();
    while (q.next())
        *ids << q.value(0).toInt();
    return ids->size() == kUgyfelek;
}

// Times the real report, one PrintUgyfTorszlap call per client, with a single BenchPdfReports
// object alive across all passes.
void viaReport(benchmark::State &state, const BenchEngine &engine)
{
    QTemporaryDir dir;
    // Set before prepare, so that whatever reads this variable from here on gets a folder inside
    // the temporary directory.
    qputenv(SettingsFolderVariable, dir.filePath(QStringLiteral("settings")).toUtf8());
    QList<int> ids;
    QString error;
    if (!prepare(engine, &ids, &error)) {
        state.SkipWithError(error.toStdString().c_str());
        return;
    }
    const QString file = dir.filePath(QStringLiteral("lap.pdf"));
    BenchPdfReports reports(file);
    for (auto _ : state)
        for (int id : ids)
            if (!PrintUgyfTorszlap(nullptr, id, true)) {
                state.SkipWithError("a sheet could not be written");
                break;
            }
    benchmark::DoNotOptimize(reports.pages);
}

// Makes the service calls directly and paints their results as plain lines, without the report's
// layout. With two grant rows a client costs ten calls: four for the client, then three for each
// grant.
void floor(benchmark::State &state, const BenchEngine &engine)
{
    QTemporaryDir dir;
    QList<int> ids;
    QString error;
    if (!prepare(engine, &ids, &error)) {
        state.SkipWithError(error.toStdString().c_str());
        return;
    }
    // The same connection the report uses, opened by prepare, so both bodies query under equal
    // conditions.
    const QSqlDatabase db = TDataModule1::programConnection();
    const QString file = dir.filePath(QStringLiteral("lap.pdf"));
    namespace ur = UgyfelRiport;
    for (auto _ : state)
        for (int id : ids) {
            QStringList lines{QStringLiteral("Nyilvántartó lap")};
            const RowSet ugyfel = ur::torzslapUgyfel(db, id, QDate::currentDate());
            for (const QString &column : ugyfel.columns)
                lines << ugyfel.value(0, column).toString();
            // Fetched for its query cost only: the rows are never painted, and their count is
            // consumed at the end of the pass.
            const RowSet kepviselo = ur::torzslapKepviselo(db, ugyfel.value(0, QStringLiteral("KepviseloID")),
                                                           QVariant());
            lines << ur::elutasitottKerelmek(db, id);
            const RowSet tamogatasok = ur::torzslapTamogatasok(db, id);
            for (qsizetype r = 0; r < tamogatasok.size(); ++r) {
                // The review, suspension and household lines are looked up per grant by this id,
                // so these calls grow with the number of grants.
                const int felvetel = tamogatasok.value(r, QStringLiteral("FelvetelID")).toInt();
                for (const QString &column : tamogatasok.columns)
                    lines << tamogatasok.value(r, column).toString();
                lines << ur::felulvizsgalatSorok(db, felvetel) << ur::szunetSorok(db, felvetel)
                      << ur::haztartasSor(db, tamogatasok.value(r, QStringLiteral("EllFormaID")).toInt(), felvetel,
                                          tamogatasok.value(r, QStringLiteral("KerelemID")));
            }
            // The report's writer: A4 at 600 dots per inch, drawn in report pixels (1/96 inch).
            QPdfWriter pdf(file);
            // Page size and resolution have to be set before the painter opens the writer, as the
            // first page is laid out at that moment.
            pdf.setPageSize(QPageSize(QPageSize::A4));
            pdf.setResolution(600);
            QPainter painter(&pdf);
            // One report pixel becomes 600 / 96 = 6.25 device dots, so x = 20 lands on dot 125.
            painter.scale(600.0 / 96, 600.0 / 96);
            painter.setFont(QFont(QStringLiteral("Times New Roman"), 10));
            // Baseline of the next line in report pixels: 20, 37, 54 and so on. No further page is
            // started, which keeps the output at one page per client.
            qreal y = 20;
            for (const QString &line : lines) {
                painter.drawText(QPointF(20, y), line);
                y += 17;
            }
            // Finishes the document inside the timed loop, so completing the file counts towards
            // the measurement.
            painter.end();
            benchmark::DoNotOptimize(kepviselo.size());
        }
}

// The constant exists for its initializer, which registers the pair during static initialization;
// the report body is passed first and the floor second.
const bool registeredTorzslap = registerOnBenchEngines(
    QStringLiteral("bench_torzslap"), QStringLiteral("kalvora_bench_torzslap_1k.db"), "OsszesTorzslap1k_Pdf",
    benchmark::kMillisecond, 1, viaReport, floor);

} // namespace torzslap_bench
