// "Bejövő küldemények" over an arrival book of 50,000 consignments and 100,000 senders: the window
// opened (its years, books, small lists and the book's consignments with their number text and
// sender), 1,000 rows scrolled, then the sender list dropped down (every name); against the same
// statements run bare with the same rows read. On SQLite and, when KALVORA_TEST_PG is set, on
// PostgreSQL (in a database of its own).

#include "bench/BenchTable.h"
#include "common/model/base/DataModule.h"
#include "database/Schema.h"
#include "registry/model/post/IktPostazasService.h"
#include "registry/model/shell/TavrinContext.h"
#include "registry/ui/post/CimCombo.h"
#include "registry/ui/post/IktPostazas.h"
#include "platform/settings/SettingsKey.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// Named: the benchmarks build as one unity file.
namespace iktpostazas_bench {

// prepare fixes the registry's date and opens a database filled by fill under the program's own
// connection name. window then drives the real form through opening, scrolling and the sender
// list, timing each phase by itself; floor sends the statements of IktPostazasService one after
// the other over the program connection. Both read up to the same consignment, so a change to the
// scroll length has to go through kLepesek.
constexpr int kEv = 2026;
constexpr int kNevek = 100000;
constexpr int kKuldemenyek = 50000;
constexpr int kLepesek = 1000;

bool fill(QSqlDatabase &db, QString *error)
{
    if (!Schema::update(db, error))
        return false;
    // Only the numbers of consignments and clients decide whether the data is reused; other
    // changes to the steps go unnoticed while these two match.
    if (benchScalar(db, QStringLiteral("SELECT COUNT(*) FROM IktPostazo")) == kKuldemenyek
        && benchScalar(db, QStringLiteral("SELECT COUNT(*) FROM SzeUgyfel")) == kNevek)
        return true;
    // Consignments are deleted first because they refer to books and clients, and inserted last
    // for the same reason. The book's Sorszam is 50,001, one above the highest PSorszam.
    // Consignment n takes client MIN(UgyfelID) + n - 1, which needs client ids without gaps, so
    // half of the 100,000 clients are senders.
    const QStringList steps = {
        QStringLiteral("DELETE FROM IktPostazo"),
        QStringLiteral("DELETE FROM IktErkeztetokonyvek"),
        QStringLiteral("DELETE FROM SzeUgyfel"),
        benchSequence(kNevek)
            + QStringLiteral("INSERT INTO SzeUgyfel (UgyfelNev) SELECT 'Mérési Ügyfél ' || CAST(n AS VARCHAR(8)) FROM s"),
        QStringLiteral("INSERT INTO IktErkeztetokonyvek (Megnevezes, Azonosito, Megnyitasdatuma, Sorszam, FLEv, Aktiv) "
                       "VALUES ('Mérés', 'ÉK', '%1-01-02', %2, %1, 1)")
            .arg(kEv)
            .arg(kKuldemenyek + 1),
        benchSequence(kKuldemenyek)
            + QStringLiteral("INSERT INTO IktPostazo (ErkeztetokonyvID, PEv, PSorszam, PDatum, PLeiras, KozosID, "
                             "PUgyfelID, PIktatva) SELECT (SELECT MAX(ErkeztetokonyvID) FROM IktErkeztetokonyvek), %1, "
                             "n, '%1-03-01 09:00:00', 'Mérési küldemény ' || CAST(n AS VARCHAR(8)), "
                             "(SELECT MIN(UgyfelID) FROM SzeUgyfel) + n - 1, (SELECT MIN(UgyfelID) FROM SzeUgyfel) "
                             "+ n - 1, 0 FROM s")
                  .arg(kEv),
    };
    return runBenchSteps(db, steps, {QStringLiteral("IktPostazo"), QStringLiteral("SzeUgyfel")}, error);
}

bool prepare(const BenchEngine &given, QString *error)
{
    // 12 March lies in the year of the book and after the consignments' date of 1 March.
    tavrinContext().SetIktatasDatuma(QDate(kEv, 3, 12));
    return openOwnBenchDatabase(given, QStringLiteral("kalvora_bench_iktpostazas"), fill, TDataModule1::adbOmniraName,
                                error);
}

void window(benchmark::State &state, const BenchEngine &engine)
{
    QTemporaryDir dir;
    // Has to be set before the form is created, so that its settings folder is the temporary one,
    // which QTemporaryDir removes at the end.
    qputenv(SettingsFolderVariable, dir.filePath(QStringLiteral("settings")).toUtf8());
    if (!prepareOrSkip(state, engine, prepare))
        return;
    qint64 rows = 0;
    QElapsedTimer t;
    double nyitas = 0, lapozas = 0, nevek = 0;
    for (auto _ : state) {
        t.start();
        FormPtr<TfrmIktPostazas> w(CreateForm<TfrmIktPostazas>(nullptr, 1, 0, 0));
        w->Show();
        // Handles the events that Show leaves in the queue, so that their work counts as opening
        // and not as scrolling.
        QApplication::processEvents();
        // restart returns the whole milliseconds so far and starts again at once, so the three
        // phases follow each other without a gap. Closing and destroying the form are in none of
        // them, though they are in the benchmark's own time.
        nyitas += t.restart();
        for (int i = 0; i < kLepesek && !w->quMaster->eof(); ++i)
            w->quMaster->next();
        lapozas += t.restart();
        w->cbNev->fillItems();
        nevek += t.restart();
        // Read before Close, while the form's queries are still open; the value of the last pass
        // is the one reported.
        rows = w->quMaster->fetchedRowCount() + w->quNev->recordCount();
        w->Close();
    }
    state.counters["rows"] = double(rows);
    state.counters["open_ms"] = nyitas / state.iterations();
    state.counters["scroll_ms"] = lapozas / state.iterations();
    state.counters["senders_ms"] = nevek / state.iterations();
}

void floor(benchmark::State &state, const BenchEngine &engine)
{
    if (!prepareOrSkip(state, engine, prepare))
        return;
    const QSqlDatabase db = TDataModule1::programConnection();
    // Turns a named parameter into a positional one. The text is taken by value, so the caller's
    // string stays as it was, and each use of the name becomes a "?" that needs its own bind.
    const auto named = [](QString sql, const QString &name) {
        return sql.replace(QLatin1Char(':') + name, QStringLiteral("?"));
    };
    qint64 rows = 0;
    for (auto _ : state) {
        rows = readBenchRows(bareQuery(db, IktPostazasService::evekSql()));
        QSqlQuery konyvek = bareQuery(db, named(IktPostazasService::konyvekSql(), QStringLiteral("EV")), {kEv});
        // Keeps the first column of the first book, which the next statements bind as
        // ErkeztetokonyvID; the loop still reads the remaining books to the end.
        QVariant konyv;
        while (konyvek.next()) {
            readBenchColumns(konyvek, konyvek.record().count(), 0);
            if (!konyv.isValid())
                konyv = konyvek.value(0);
        }
        rows += readBenchRows(bareQuery(db, QStringLiteral("SELECT Zarasdatuma FROM IktErkeztetokonyvek WHERE ErkeztetokonyvID = ?"),
                             {konyv}));
        for (const QString &sql : {IktPostazasService::dolgozoSql(), IktPostazasService::adathordozoSql(),
                                   IktPostazasService::adattipusSql(), IktPostazasService::bekuldesmodSql(),
                                   IktPostazasService::prioritasSql()})
            rows += readBenchRows(bareQuery(db, sql));
        // The form starts on row 1 and takes 1,000 steps, which brings it to row 1,001, hence the
        // limit of kLepesek + 1. The added condition begins with AND, so listaSql has to end
        // inside its WHERE clause.
        rows += readBenchRows(bareQuery(db,
                             named(IktPostazasService::listaSql(), QStringLiteral("ErkeztetokonyvID"))
                                 + QStringLiteral(" AND (P.PIktatva = 0) ORDER BY P.PSorszam, P.PostazoID"),
                             {konyv}),
                        kLepesek + 1);
        rows += readBenchRows(bareQuery(db, IktPostazasService::kuldoSql()));
    }
    state.counters["rows"] = double(rows);
}

const bool registered = registerOnBenchEngines(QStringLiteral("bench_iktpostazas"),
                                               QStringLiteral("kalvora_bench_iktpostazas.db"), "IktPostazasAblak",
                                               benchmark::kMillisecond, 3, window, floor);

} // namespace iktpostazas_bench
