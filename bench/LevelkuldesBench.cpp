// "Kimenő levelek" over 100,000 clients, 3,200 settlements and a dispatch book of 30,000 entries:
// the window opened (its years, books, entries and small lists, the mail kinds and services) and
// its entries scrolled through 1,000 rows, each loading the entry's kind and service rows and
// reading again the three lists its edit page looks up (delivery outcome, size, country), as every
// move of a master-detail window does; against the same statements run bare with their rows read. The names and settlements are read only when
// their lists drop down, so neither side reads them. On SQLite and, when KALVORA_TEST_PG is set, on
// PostgreSQL (in a database of its own).

#include "bench/BenchTable.h"
#include "common/model/base/DataModule.h"
#include "database/Schema.h"
#include "registry/model/post/LevelkuldesService.h"
#include "registry/model/post/PostaiSzolgaltatasSzabalyok.h"
#include "registry/model/shell/TavrinContext.h"
#include "registry/ui/post/Levelkuldes.h"
#include "platform/settings/SettingsKey.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// Named: the benchmarks build as one unity file.
namespace levelkuldes_bench {

// Times the real dispatch window against a plain replay of its reads. Both benchmark functions go
// through prepare, which sets the date in the shared context and opens a database that fill either
// builds or accepts as already built. After that, window drives the form through its detail query,
// while floor runs the statements itself on the program's connection. The two stay comparable
// through the constants: kEv links the context date to the stored book and entries, and kLepesek
// sets how many moves each side makes.
constexpr int kEv = 2026;
constexpr int kNevek = 100000;
constexpr int kTelepulesek = 3200;
constexpr int kTetelek = 30000;
constexpr int kLepesek = 1000;
const QString KonyvNev = QStringLiteral("Levélmérés");

// Filling is skipped when the entries and the clients both have exactly the expected counts, so a
// finished database can be used again as it is.
bool fill(QSqlDatabase &db, QString *error)
{
    if (!Schema::update(db, error))
        return false;
    if (benchScalar(db, QStringLiteral("SELECT COUNT(*) FROM IktFeladokonyvtetelek")) == kTetelek
        && benchScalar(db, QStringLiteral("SELECT COUNT(*) FROM SzeUgyfel")) == kNevek)
        return true;
    // The order matters: entries are deleted before the books they refer to, and the book is
    // inserted before the entries, which find it through MAX(FeladokonyvID). Each arg call applies
    // to the literal just before it, not to the sequence text joined in front. With kEv = 2026 an
    // entry gets the year 2026 and the date 2026-03-01, while "% 90" stays untouched, because a
    // percent sign followed by a space is no placeholder.
    const QStringList steps = {
        QStringLiteral("DELETE FROM IktFeladokonyvtetelek"),
        QStringLiteral("DELETE FROM Iktfeladokonyvek"),
        benchSequence(kNevek)
            + QStringLiteral("INSERT INTO SzeUgyfel (UgyfelNev) SELECT 'Mérési Ügyfél ' || CAST(n AS VARCHAR(8)) FROM s"),
        benchSequence(kTelepulesek)
            + QStringLiteral("INSERT INTO CimTelepules (IrSzam, TelepulesNev) SELECT CAST(1000 + n AS VARCHAR(6)), "
                             "'Mérési település ' || CAST(n AS VARCHAR(6)) FROM s"),
        QStringLiteral("INSERT INTO Iktfeladokonyvek (Megnevezes, Megnyitasdatuma, Sorszam, FLEv, Aktiv) "
                       "VALUES ('%1', '%2-01-02', 1, %2, 1)")
            .arg(KonyvNev)
            .arg(kEv),
        benchSequence(kTetelek)
            + QStringLiteral("INSERT INTO IktFeladokonyvtetelek (FeladokonyvID, FLCimzettNev, FLTelepules, "
                             "FLIranyitoszam, FLUtcanev, FLHazszam, FLKuldemenyazonosito, FLEv, FLKuldesiido) "
                             "SELECT (SELECT MAX(FeladokonyvID) FROM Iktfeladokonyvek), 'Mérési Ügyfél ' || "
                             "CAST(n AS VARCHAR(8)), 'Mérési település', '1001', 'Fő utca', CAST(n % 90 AS VARCHAR(4)), "
                             "'RL' || CAST(n AS VARCHAR(8)), %1, '%1-03-01' FROM s")
                  .arg(kEv),
    };
    return runBenchSteps(db, steps,
                         {QStringLiteral("IktFeladokonyvtetelek"), QStringLiteral("SzeUgyfel"),
                          QStringLiteral("CimTelepules")},
                         error);
}

bool prepare(const BenchEngine &given, QString *error)
{
    // This date has to lie in kEv, the year under which fill stores the book and its entries.
    tavrinContext().SetIktatasDatuma(QDate(kEv, 3, 12));
    return openOwnBenchDatabase(given, QStringLiteral("kalvora_bench_levelkuldes"), fill, TDataModule1::adbOmniraName,
                                error);
}

void window(benchmark::State &state, const BenchEngine &engine)
{
    QTemporaryDir dir;
    // Set before the form is created; dir lives until the function returns, so the path stays
    // valid through every iteration.
    qputenv(SettingsFolderVariable, dir.filePath(QStringLiteral("settings")).toUtf8());
    if (!prepareOrSkip(state, engine, prepare))
        return;
    qint64 rows = 0;
    QElapsedTimer t;
    double nyitas = 0, lapozas = 0;
    for (auto _ : state) {
        t.start();
        FormPtr<TfrmLevelkuldes> w(CreateForm<TfrmLevelkuldes>(nullptr, 1, 0, 0));
        w->Show();
        QApplication::processEvents();
        // restart returns the elapsed whole milliseconds and starts the next measurement at once,
        // so opening and scrolling share one timer without a gap.
        nyitas += t.restart();
        for (int i = 0; i < kLepesek && !w->quDetail->eof(); ++i)
            w->quDetail->next();
        // Scrolling ends here. The Close below falls into neither counter, though it still counts
        // in the benchmark's own time.
        lapozas += t.restart();
        rows = w->quDetail->fetchedRowCount();
        w->Close();
    }
    state.counters["rows"] = double(rows);
    state.counters["open_ms"] = nyitas / state.iterations();
    state.counters["scroll_ms"] = lapozas / state.iterations();
}

void floor(benchmark::State &state, const BenchEngine &engine)
{
    if (!prepareOrSkip(state, engine, prepare))
        return;
    const QSqlDatabase db = TDataModule1::programConnection();
    // Turns a named parameter into a positional one. Every occurrence becomes its own "?", and the
    // callers bind a single value, so the statement may contain the name only once.
    const auto named = [](QString sql, const QString &name) {
        return sql.replace(QLatin1Char(':') + name, QStringLiteral("?"));
    };
    qint64 rows = 0;
    for (auto _ : state) {
        // Assigned, not added, so the counter describes the last iteration alone. It sums rows
        // over several statements, whereas the counter in window holds the detail rows fetched.
        rows = readBenchRows(bareQuery(db, LevelkuldesService::evekSql()));
        QSqlQuery konyvek = bareQuery(db, named(LevelkuldesService::konyvekSql(), QStringLiteral("FLEv")), {kEv});
        QVariant konyv;
        while (konyvek.next()) {
            readBenchColumns(konyvek, konyvek.record().count(), 0);
            // Keeps the first book's key, whose entries are listed next; the loop still reads the
            // remaining books in full.
            if (!konyv.isValid())
                konyv = konyvek.value(0);
        }
        QList<qint64> tetelek;
        QSqlQuery lista = bareQuery(db, named(LevelkuldesService::tetelekSql(), QStringLiteral("FeladokonyvID"))
                                       + QStringLiteral(" ORDER BY FLTetelsorszam, IktfeladotetelID"),
                               {konyv});
        while (lista.next()) {
            readBenchColumns(lista, lista.record().count(), 0);
            tetelek << lista.value(0).toLongLong();
        }
        rows += tetelek.size();
        const char *const lookups[] = {"SELECT ID, Megnevezes FROM IKTKezbesitve ORDER BY Megnevezes",
                                       "SELECT ID, Kod || ' | ' || Megnevezes AS Nev FROM IKTLevelmeret WHERE "
                                       "Aktiv = 1 ORDER BY Kod",
                                       "SELECT O.IKtOrszagID, C.OrszagKod || ' |' || C.OrszagNev AS Nev FROM "
                                       "IktOrszag O JOIN CimOrszag C ON C.OrszagID = O.OrszagID ORDER BY C.OrszagKod"};
        // The lookups as read once at opening; the reads that belong to moves come in the loop
        // below.
        for (const char *sql : lookups)
            rows += readBenchRows(bareQuery(db, QString::fromUtf8(sql)));
        for (const char *sql : {"SELECT IKtOrszagID FROM IktOrszag WHERE Viszonylatkod = 'BE'",
                                "SELECT ID, Megnevezes, PostaKod, Kod FROM IKTFajok WHERE Aktiv = 1 ORDER BY Kod",
                                "SELECT ID, Megnevezes, Postakod FROM IktKuldesmodja WHERE Aktiv = 1 ORDER BY "
                                "Megnevezes"})
            rows += readBenchRows(bareQuery(db, QString::fromUtf8(sql)));
        // The bound is inclusive because opening already shows an entry: 1,000 moves touch entries
        // 0 to 1,000, which makes 1,001 pairs of kind and service reads.
        for (int i = 0; i <= kLepesek && i < tetelek.size(); ++i) {
            for (const char *sql : {"SELECT ID, IKTfajaID, Aktiv FROM Iktfeladotelelfaja WHERE IktfeladotetelID = ? "
                                    "ORDER BY ID",
                                    "SELECT ID, IktkuldesmodID, Aktiv FROM Iktfeladoteleltipus WHERE "
                                    "IktfeladotetelID = ? ORDER BY ID"})
                rows += readBenchRows(bareQuery(db, QString::fromUtf8(sql), {tetelek.at(i)}));
            // Entry 0 had its lookups read above, so they are repeated for moves only.
            if (i > 0)
                for (const char *sql : lookups)
                    rows += readBenchRows(bareQuery(db, QString::fromUtf8(sql)));
        }
    }
    state.counters["rows"] = double(rows);
}

// Initialising this constant is what registers the pair, so no other call is needed here.
const bool registered = registerOnBenchEngines(QStringLiteral("bench_levelkuldes"),
                                               QStringLiteral("kalvora_bench_levelkuldes.db"), "LevelkuldesAblak",
                                               benchmark::kMillisecond, 3, window, floor);

} // namespace levelkuldes_bench
