// The list builder's outputs over 50,000 grants of 1,000 clients: the grant list
// (TqrUgyirLista) of 20,000 grants with a payment item each written to a PDF, against the
// same query read on a bare forward-only query and its lines painted with the report layer's
// painter on a QPdfWriter; and the table list's statement of the 50,000 grants with seven
// client and grant columns exported to xlsx as the export dialog does, against the same
// query written cell by cell with the xlsx writer. On SQLite and, when KALVORA_TEST_PG is
// set, on PostgreSQL (in a database of its own).

#include "bench/BenchReport.h"
#include "bench/BenchTable.h"
#include "common/model/base/DataModule.h"
#include "common/ui/output/Exportdbf.h"
#include "database/Schema.h"
#include "welfare/ui/lists/LUgyirListaQR.h"
#include "welfare/model/lists/TablaListaService.h"
#include "platform/data/ConnectionString.h"
#include "platform/files/XlsxWriter.h"
#include "platform/settings/SettingsKey.h"

#include <QDate>
#include <QPainter>
#include <QPdfWriter>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// Named: the benchmarks build as one unity file.
namespace lista_report_bench {

constexpr int kUgyfelek = 1000;
constexpr int kFelvetelek = 50000;
// One item goes to each grant in an ID range of this length, so it must not exceed kFelvetelek, or
// the fill inserts fewer items than it says.
constexpr int kTetelek = 20000;

bool fill(QSqlDatabase &db, QString *error)
{
    if (!benchSchema(db, 14, error))
        return false;
    // Tests the table filled by the last step, so finding it full stands for the clients and
    // grants too. The test takes only kTetelek and does not see a change of kUgyfelek or
    // kFelvetelek.
    if (benchTableHolds(db, QStringLiteral("PugyPenzugy"), kTetelek))
        return true;
    const Dialect &d = Dialect::of(db);
    const QString datum = benchLiteral(d.dateTimeToSql(QDateTime(QDate(2024, 6, 1), QTime(0, 0))));
    // The items come after the grants because their IDs are selected from EllFelvetel. The upper
    // bound is inclusive, hence the minus one: if the lowest FelvetelID is 101, grants 101 to
    // 20100 get an item, which is 20,000 only when the IDs have no gaps. At 1250 each they add up
    // to 25,000,000.
    const QStringList steps = benchListGrantSteps(d, datum, kUgyfelek, kFelvetelek)
        + QStringList{
            QStringLiteral(
                "INSERT INTO PugyPenzugy (FelvetelID, EsedekesDatum, UtalasOsszeg, Fizetve, UtalasPenznemID, "
                "PugyUtalasTipusID) SELECT FelvetelID, %1, %2, 'N', 1, "
                "(SELECT MAX(PugyUtalasTipusID) FROM PugyUtalasTipus) FROM EllFelvetel "
                "WHERE FelvetelID <= (SELECT MIN(FelvetelID) FROM EllFelvetel) + %3")
                .arg(datum, d.currencyLiteral(Currency::fromInt(1250)))
                .arg(kTetelek - 1),
        };
    return runBenchSteps(db, steps,
                         {QStringLiteral("SzeUgyfel"), QStringLiteral("EllFelvetel"), QStringLiteral("PugyPenzugy")},
                         error);
}

// The bench's database on its own connection and on the program's, which the report reads.
bool prepare(const BenchEngine &given, QString *error)
{
    return openOwnBenchDatabase(given, QStringLiteral("kalvora_bench_lista"), fill, TDataModule1::adbOmniraName, error);
}

// The inner join to PugyPenzugy leaves out the grants without an item, so 20,000 of the 50,000
// come back. grantListFloor reads these columns by position, 0 to 7, so a change in their order
// has to be followed in its labels.
const QString GrantSql = QStringLiteral(
    "SELECT F.FelvUgyiratszam, UV.UgyfelNev, UV.SzulIdo, UV.AnyjaNeve, P.EsedekesDatum, F.FolyositasDatum,"
    " UV.Cim, P.UtalasOsszeg FROM EllFelvetel F, EllUgyfelListView UV, PugyPenzugy P"
    " WHERE F.UgyfelID=UV.UgyfelID AND P.FelvetelID=F.FelvetelID ORDER BY F.FelvetelID");
// Names only the client's name; both sides hand it to TablaListaService::Lekerdezes together with
// TablaOszlopok, so they run the same finished statement.
const QString TablaSql = QStringLiteral(
    "SELECT UV.UgyfelNev FROM EllFelvetel F,EllUgyfelListView UV WHERE F.UgyfelID=UV.UgyfelID AND F.ModulID=14");
// tablaExportFloor writes the last column of the result as money, so a change at the end of this
// list has to be matched there.
const QStringList TablaOszlopok = {QStringLiteral("cbNev"),        QStringLiteral("cbSzulido"),
                                   QStringLiteral("cbAnyjaNeve"),  QStringLiteral("cbLakcim"),
                                   QStringLiteral("cbEllatasKod"), QStringLiteral("cbMegallapitoHatarozat"),
                                   QStringLiteral("cbEgyfoJov")};

void grantListReport(benchmark::State &state, const BenchEngine &engine)
{
    QTemporaryDir dir;
    // Set before the database and the report are touched, so that settings looked up in this
    // folder do not come from the machine's own.
    qputenv(SettingsFolderVariable, dir.filePath(QStringLiteral("settings")).toUtf8());
    if (!prepareOrSkip(state, engine, prepare))
        return;
    const QString file = dir.filePath(QStringLiteral("lista.pdf"));
    // Lives across all passes and is asked for its page count after the loop, as a second check
    // beside the report's own return value.
    BenchPdfReports reports(file);
    for (auto _ : state) {
        TListaParams params(nullptr, 1);
        params.m_szSQL = GrantSql;
        params.m_szWhat = QStringLiteral("Részletes lista");
        if (!PrintUgyirListaReport(&params, true))
            state.SkipWithError("the report was not written");
    }
    if (reports.pages == 0)
        state.SkipWithError("no report was written");
}

// Streams the rows: the labels hold no data but read the query's current row when they are
// painted, so each row has to be painted before the cursor moves on. The query can be walked only
// once, which is why query, report and cursor are all made anew in each pass.
void grantListFloor(benchmark::State &state, const BenchEngine &engine)
{
    QTemporaryDir dir;
    if (!prepareOrSkip(state, engine, prepare))
        return;
    const QSqlDatabase db = TDataModule1::programConnection();
    const Dialect &d = Dialect::of(db);
    const QString file = dir.filePath(QStringLiteral("floor.pdf"));
    qint64 checksum = 0;
    for (auto _ : state) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!execOrSkip(state, q, GrantSql))
            break;
        // The same lines as the report's, painted the way its painter paints them.
        BandReport report;
        report.title = QStringLiteral("Ellátásban részesülők");
        // Both are raised by the amount label and read by the page footer, so the footer shows the
        // running figures at the moment it is painted: after 40 rows of 1250 it gives 40 items and
        // 50000.
        int row = 0;
        Currency total;
        // Numbers the rows from 1 as it walks the query. With three rows first() gives 1, next()
        // gives 2 and 3, then returns false and leaves n at 3; on an empty result first() returns
        // false with n at 0. As the query is forward-only, first() cannot rewind, and a second
        // call would skip a row.
        struct RowCursor : ReportCursor {
            QSqlQuery *query;
            int n = 0;
            bool first() override { return (n = query->next() ? 1 : 0) > 0; }
            bool next() override { return query->next() ? ++n > 0 : false; }
            int recordNumber() const override { return n; }
        } cursor;
        cursor.query = &q;
        ReportBand *detail = report.addBand(ReportBand::Detail, 33);
        // Text columns are taken as the driver gives them; dates and money go through the dialect
        // instead, because the engines do not return them in the same form.
        const auto col = [&](int c) { return q.value(c).toString(); };
        detail->addLabel(QRectF(0, 1, 28, 15), [&](const ReportContext &c) { return QString::number(c.recordNumber) + QLatin1Char('.'); });
        detail->addLabel(QRectF(30, 1, 110, 15), [&](const ReportContext &) { return col(0); });
        detail->addLabel(QRectF(144, 1, 200, 15), [&](const ReportContext &) { return col(1); });
        detail->addLabel(QRectF(348, 1, 70, 15),
                         [&](const ReportContext &) { return d.dateFromSql(q.value(2)).toString(QStringLiteral("yyyy.MM.dd")); });
        detail->addLabel(QRectF(422, 1, 170, 15), [&](const ReportContext &) { return col(3); });
        detail->addLabel(QRectF(596, 1, 90, 15),
                         [&](const ReportContext &) { return d.dateFromSql(q.value(4)).toString(QStringLiteral("yyyy.MM.dd")); });
        detail->addLabel(QRectF(30, 17, 80, 15),
                         [&](const ReportContext &) { return d.dateFromSql(q.value(5)).toString(QStringLiteral("yyyy.MM.dd")); });
        detail->addLabel(QRectF(198, 17, 230, 15), [&](const ReportContext &) { return col(6); });
        // This label also counts: it has to be evaluated exactly once per row, or the footer's
        // item count and total go wrong.
        detail->addLabel(QRectF(610, 17, 76, 15), [&](const ReportContext &) {
            const Currency c = d.currencyFromSql(q.value(7));
            total += c;
            ++row;
            return QString::number(c.truncated());
        });
        report.addBand(ReportBand::PageFooter, 18)->addLabel(QRectF(0, 1, 300, 16), [&](const ReportContext &) {
            return QStringLiteral("Tételek: %1 Átvitel: %2").arg(row).arg(total.truncated());
        });
        // The report gets the address of a local, and the labels refer to q, d, row and total, so
        // the export has to finish inside this scope.
        report.setCursor(&cursor);
        if (!report.exportPdf(file))
            state.SkipWithError("the floor's PDF was not written");
        checksum += row;
    }
    benchmark::DoNotOptimize(checksum);
}

// The statement is put together once before the loop and stays out of the time; opening the
// dataset and writing the workbook are both measured.
void tablaExport(benchmark::State &state, const BenchEngine &engine)
{
    QTemporaryDir dir;
    if (!prepareOrSkip(state, engine, prepare))
        return;
    const QSqlDatabase db = TDataModule1::programConnection();
    const QString sql = TablaListaService::Lekerdezes(Dialect::of(db), TablaSql, TablaOszlopok);
    for (auto _ : state) {
        Dataset ds;
        ds.setConnectionName(TDataModule1::adbOmniraName);
        // Futtat reports a failing statement by throwing, so the error is turned into a skipped
        // benchmark here and the loop is left before the export touches the dataset.
        try {
            TablaListaService::Futtat(ds, sql, TablaOszlopok);
        } catch (const DatasetError &e) {
            state.SkipWithError(e.message().toStdString().c_str());
            break;
        }
        // Zero is the success value here, unlike the bool results elsewhere in these benchmarks.
        if (Exportdbf::Export_Excel(nullptr, ds, dir.filePath(QStringLiteral("tabla.xls")),
                                    QStringLiteral("Adat Exportálás Excelbe"))
            != 0)
            state.SkipWithError("the export failed");
    }
}

void tablaExportFloor(benchmark::State &state, const BenchEngine &engine)
{
    QTemporaryDir dir;
    if (!prepareOrSkip(state, engine, prepare))
        return;
    const QSqlDatabase db = TDataModule1::programConnection();
    const Dialect &d = Dialect::of(db);
    const QString sql = TablaListaService::Lekerdezes(d, TablaSql, TablaOszlopok);
    QString error;
    for (auto _ : state) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!execOrSkip(state, q, sql))
            break;
        XlsxWriter xlsx;
        if (!xlsx.open(dir.filePath(QStringLiteral("floor.xlsx")), QStringLiteral("Adatok"), &error)) {
            state.SkipWithError(error.toStdString().c_str());
            break;
        }
        // Known only once the statement has run, since Lekerdezes decides the final column list.
        const int columns = q.record().count();
        // The field names take row 0, which is why the counter below is raised before a record is
        // written and the first record lands in row 1.
        for (int c = 0; c < columns; ++c)
            xlsx.writeString(0, c, q.record().fieldName(c));
        int row = 0;
        while (q.next()) {
            ++row;
            for (int c = 0; c < columns; ++c) {
                const QVariant v = q.value(c);
                // A null leaves its cell unwritten, so it does not turn into a zero or an empty
                // text.
                if (v.isNull())
                    continue;
                // Tested before the value's type, so the amount is converted by the dialect
                // whatever type the driver returns. Rounding comes before truncation: 1249.7 is
                // written as 1250, where truncation alone would give 1249.
                if (c == columns - 1)
                    xlsx.writeNumber(row, c, double(d.currencyFromSql(v).roundedToWhole().truncated()));
                else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
                    xlsx.writeNumber(row, c, v.toDouble());
                else
                    xlsx.writeString(row, c, v.toString());
            }
        }
        // Closing belongs to the timed work, and its failure is reported like that of open.
        if (!xlsx.close(&error))
            state.SkipWithError(error.toStdString().c_str());
    }
}

// The initializer of this constant does the registering, before main runs; the value itself
// carries nothing. The engine list is static so that it outlives the lambda. The 20k and 50k in
// the names are plain text and have to be changed by hand with kTetelek and kFelvetelek.
const bool registeredListaReport = [] {
    static const std::vector<BenchEngine> engines
        = benchEngines(QStringLiteral("bench_lista"), QStringLiteral("kalvora_bench_lista_50k.db"));
    for (const BenchEngine &e : engines) {
        const std::string pdf = std::string("UgyirLista20k_Pdf/") + e.name;
        registerWithFloor(pdf, benchmark::kMillisecond, 1, grantListReport, grantListFloor, e);
        const std::string xlsx = std::string("TablaLista50k_Xlsx/") + e.name;
        registerWithFloor(xlsx, benchmark::kMillisecond, 1, tablaExport, tablaExportFloor, e);
    }
    return true;
}();

} // namespace lista_report_bench
