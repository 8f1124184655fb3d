// The full register list (TqrKimutatasok) of a year of 40,000 cases with 150,000 documents
// (KALVORA_BENCH_KIMUTATAS_CASES) over a listings snapshot, opened as the listings window opens
// its main list and written to a PDF with the totals (the dataset's reading and the report's
// painting counted apart), against the same statement read on a bare
// forward-only query and the same heads, case rows and document rows painted by hand with the
// report engine's painter. On SQLite and, when KALVORA_TEST_PG is set, on PostgreSQL (in a
// database of its own).

#include "bench/BenchReport.h"
#include "bench/BenchTable.h"
#include "bench/KimutatasBenchFixture.h"
#include "common/model/base/DataModule.h"
#include "platform/data/SqlRun.h"
#include "registry/model/listings/KimutatasService.h"
#include "registry/ui/listings/KimutatasRpt.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// Named: the benchmarks build as one unity file.
namespace kimutatas_rpt_bench {

constexpr qint64 Munkamenet = 434343LL * 1000000LL + 1;

QString fixtureName(const char *suffix = "")
{
    QString name = QStringLiteral("kalvora_bench_kimutatas_rpt");
    if (kimutatasfixture::caseCount() != 40000)
        name += QLatin1Char('_') + QString::number(kimutatasfixture::caseCount());
    return name + QLatin1String(suffix);
}

// The year's cases and documents and the snapshot of the year, kept when they are there.
bool fill(QSqlDatabase &db, QString *error)
{
    if (!Schema::update(db, error))
        return false;
    if (benchScalar(db, QStringLiteral("SELECT COUNT(*) FROM IkTfoszamkimutatas WHERE Munkamenet = %1")
                            .arg(Munkamenet))
        == kimutatasfixture::caseCount())
        return true;
    if (!kimutatasfixture::prepare(db, error))
        return false;
    try {
        Kimutatas::KimutatasService(db).Feltoltes(Munkamenet, kimutatasfixture::Ev);
    } catch (const DatasetError &e) {
        *error = e.message();
        return false;
    }
    return true;
}

bool prepare(const BenchEngine &given, QString *error)
{
    return openOwnBenchDatabase(given, fixtureName(), fill, TDataModule1::adbOmniraName, error);
}

// The main list of the snapshot with its calculated address columns, by case and document.
QString listaSql(const Dialect &d)
{
    const QString teljescim =
        d.concat({QStringLiteral("coalesce(F.IrSzam, '')"), QStringLiteral("' '"), QStringLiteral("coalesce(F.Telepulesnev, '')"),
                  QStringLiteral("' '"), QStringLiteral("coalesce(F.Utcanev, '')"), QStringLiteral("' '"),
                  QStringLiteral("coalesce(F.CHazSzam, '')")});
    return QStringLiteral("SELECT F.IktFoszamID, F.IFFoszam, F.DolgozoNev, F.IrattariKod, F.Nev, %1 AS Teljescim, "
                          "F.IFTargy, F.IFEloirat, F.IFUtoirat, F.UgyiratHely, A.IktAlszamID, A.IAAlszam, "
                          "A.IABeerkezesideje, A.Bekuldo, A.Cimzett, A.IAElintezve, A.IAMellekletek, "
                          "A.IAHivatkozasiSzam, A.Hatarido, A.IATargy FROM IkTfoszamkimutatas F LEFT JOIN "
                          "IkTAlszamkimutatas A ON A.Munkamenet = F.Munkamenet AND A.AlszamIktFoszamID = "
                          "F.IktFoszamID WHERE F.Munkamenet = %2 AND F.FoszamTipus = 'F' "
                          "ORDER BY F.IFFoszam, A.IAAlszam")
        .arg(teljescim)
        .arg(Munkamenet);
}

void report(benchmark::State &state, const BenchEngine &engine)
{
    QTemporaryDir dir;
    if (!prepareOrSkip(state, engine, prepare))
        return;
    const QSqlDatabase db = TDataModule1::programConnection();
    const QString sql = listaSql(Dialect::of(db));
    BenchPdfReports reports(dir.filePath(QStringLiteral("kimutatas.pdf")));
    // Where the time goes: the listing's dataset reading its rows, and the report over them.
    qint64 adatMs = 0, riportMs = 0;
    for (auto _ : state) {
        QElapsedTimer ido;
        ido.start();
        Dataset lista;
        lista.setConnectionName(TDataModule1::adbOmniraName);
        lista.setSql(sql);
        try {
            lista.open();
            lista.fetchAll();
        } catch (const DatasetError &e) {
            state.SkipWithError(e.message().toStdString().c_str());
            return;
        }
        adatMs += ido.restart();
        PrintKimutatasReport(nullptr, &lista, QStringLiteral("Kimutatás mérés"), true, 150000,
                             kimutatasfixture::caseCount(), true, QStringLiteral("Alszám tárgya:"), QString(),
                             QString(), QString());
        riportMs += ido.elapsed();
    }
    if (reports.pages == 0)
        state.SkipWithError("no report was written");
    state.counters["pages"] = double(reports.pages) / double(state.iterations());
    state.counters["dataset_ms"] = double(adatMs) / double(state.iterations());
    state.counters["report_ms"] = double(riportMs) / double(state.iterations());
}

void floor(benchmark::State &state, const BenchEngine &engine)
{
    QTemporaryDir dir;
    if (!prepareOrSkip(state, engine, prepare))
        return;
    const QSqlDatabase db = TDataModule1::programConnection();
    const Dialect &d = Dialect::of(db);
    const QString sql = listaSql(d);
    const QString file = dir.filePath(QStringLiteral("floor.pdf"));
    qint64 pages = 0;
    for (auto _ : state) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!execOrSkip(state, q, sql))
            break;
        struct RowCursor : ReportCursor {
            QSqlQuery *query;
            int n = 0;
            bool first() override { return (n = query->next() ? 1 : 0) > 0; }
            bool next() override { return query->next() ? ++n > 0 : false; }
            int recordNumber() const override { return n; }
        } cursor;
        cursor.query = &q;
        // The same page, heads, case rows and document rows, each text read from the row.
        BandReport r;
        r.title = QStringLiteral("Kimutatás mérés");
        r.font.setFamily(QStringLiteral("Arial"));
        r.font.setPointSizeF(8);
        const qreal w = r.bandWidth();
        const QList<qreal> fo{52, 80, 70, 100, 110, 116, 100, 45, 45};
        const QList<qreal> al{40, 58, 70, 70, 58, 66, 88, 58, 72, 138};
        const auto sor = [&](ReportBand *band, qreal top, const QList<qreal> &sulyok, const QList<int> &oszlopok,
                             const QStringList &fejek) {
            qreal osszes = 0;
            for (qreal s : sulyok)
                osszes += s;
            qreal bal = 0;
            for (qsizetype i = 0; i < sulyok.size(); ++i) {
                const QRectF rect(bal, top, w * sulyok[i] / osszes - 4, 13);
                bal += w * sulyok[i] / osszes;
                if (!fejek.isEmpty()) {
                    band->addLabel(rect, fejek[i]);
                    continue;
                }
                if (oszlopok[i] < 0)
                    continue;
                const int c = oszlopok[i];
                ReportLabel &l = band->addLabel(rect, [&q, c](const ReportContext &) { return q.value(c).toString(); });
                l.wordWrap = true;
                l.stretch = true;
            }
        };
        r.addBand(ReportBand::PageHeader, 34)->addLabel(QRectF(0, 2, 300, 14), QStringLiteral("Kibocsátó:"));
        r.addBand(ReportBand::Title, 40)->addLabel(QRectF(0, 4, w, 32), r.title);
        ReportBand *fej = r.addBand(ReportBand::ColumnHeader, 16);
        sor(fej, 2, fo, {}, {QStringLiteral("Sorszám"), QStringLiteral("Előadó"), QStringLiteral("Irattári jel"),
                             QStringLiteral("Ügyfél"), QStringLiteral("Cím"), QStringLiteral("Tárgy"),
                             QStringLiteral("Kezelési feljegyzések"), QStringLiteral("Előirat"),
                             QStringLiteral("Utóirat")});
        sor(fej->addChild(16), 1, al, {},
            {QStringLiteral("Alszám"), QStringLiteral("Kelt"), QStringLiteral("Beküldő"), QStringLiteral("Címzett"),
             QStringLiteral("Elintézve"), QStringLiteral("Mellékletek"), QStringLiteral("Hivatkozási szám"),
             QStringLiteral("Határidő"), QStringLiteral("Ügyirat helye"), QStringLiteral("Alszám tárgya:")});
        ReportBand *csoport = r.addBand(ReportBand::GroupHeader, 18);
        csoport->groupKey = [&q](const ReportContext &) { return q.value(0); };
        sor(csoport, 3, fo, {1, 2, 3, 4, 5, 6, -1, 7, 8}, {});
        sor(r.addBand(ReportBand::Detail, 15), 1, al, {11, 12, 13, 14, 15, 16, 17, 18, 9, 19}, {});
        ReportBand *osszeg = r.addBand(ReportBand::Summary, 46);
        osszeg->addLabel(QRectF(0, 6, 90, 16), QStringLiteral("Összesen:"));
        osszeg->addLabel(QRectF(100, 6, 200, 16), QStringLiteral("%1 db főszám").arg(kimutatasfixture::caseCount()));
        osszeg->addLabel(QRectF(100, 24, 200, 16), QStringLiteral("150000 db alszám"));
        ReportBand *lab = r.addBand(ReportBand::PageFooter, 60);
        lab->addLabel(QRectF(0, 2, 360, 16), [](const ReportContext &c) { return QString::number(c.pageNumber); });
        r.setCursor(&cursor);
        if (!r.exportPdf(file)) {
            state.SkipWithError("the floor's PDF was not written");
            break;
        }
        pages += r.pageCount();
    }
    state.counters["pages"] = double(pages) / double(std::max<qint64>(1, state.iterations()));
}

const bool registered = registerOnBenchEngines(QStringLiteral("bench_kimutatas_rpt"), fixtureName(".db"),
                                               "KimutatasReport", benchmark::kMillisecond, 1, report, floor);

} // namespace kimutatas_rpt_bench
