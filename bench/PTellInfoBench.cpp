// The register send list over 60,000 register rows (40,000 grants and 20,000 applications of
// 15,000 clients, sent over three years, two recorders) in the schema's own tables: the list's
// statement with the 60-day limit for one recorder through the window's Dataset, every row read
// and counted by state; against the same statement run by hand with its values bound on a bare
// forward-only query, every column of its rows read. On SQLite and, when KALVORA_TEST_PG is set,
// on PostgreSQL.

#include "bench/BenchTable.h"
#include "database/Schema.h"
#include "welfare/model/nationalregister/PTellService.h"
#include "platform/data/Dataset.h"

#include <QDate>
#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>

// Named: the benchmarks build as one unity file.
namespace ptell_bench {

// Fills a database with clients, grants, applications and one register row for each grant and
// application, then times reading one recorder's send list in two ways. fillPTell writes the rows
// in one transaction, and prepare opens the database for both benchmarks. listViaWindow loads the
// list through a Dataset and counts its states, while listBare runs the statement on a plain query
// and reads each column. Both take the date limit from hatar and add what they read to a checksum,
// which keeps the reading from being optimized away.
constexpr int kFelvetelek = 40000;
constexpr int kKerelmek = 20000;
constexpr int kUgyfelek = 15000;
constexpr int kNapok = 3 * 365;
constexpr int kRogzito = 1;

// The schema, and the clients, titles, grants, applications and register rows unless they are there.
bool fillPTell(QSqlDatabase &db, QString *error)
{
    if (!Schema::update(db, error))
        return false;
    const Dialect &d = Dialect::of(db);
    if (benchTableHolds(db, QStringLiteral("PTell"), kFelvetelek + kKerelmek))
        return true;
    QSqlQuery q(db);
    db.transaction();
    // Undoes the whole fill, so a failed run leaves no partial rows for the count check above to
    // meet next time. The message must already be in error by then.
    const auto fail = [&] {
        db.rollback();
        return false;
    };
    // Register rows go before the grants and applications they name, and those before the clients.
    for (const QString &sql :
         QStringList{QStringLiteral("DELETE FROM PTELL_IOValidHibaLista"), QStringLiteral("DELETE FROM PTell"),
                     QStringLiteral("DELETE FROM EllFelvetel"), QStringLiteral("DELETE FROM EllKerelem")}
             + benchClientsEmptied() + benchGrantLookupRows())
        if (!benchExec(q, sql, error))
            return fail();
    const int dolgozo = benchOfficer(db);
    const int utalas = benchScalar(db, QStringLiteral("SELECT MIN(PugyUtalasTipusID) FROM PugyUtalasTipus"));
    const int mod = benchScalar(db, QStringLiteral("SELECT MIN(SzamolasModID) FROM EllSzamolasMod"));
    static const int formak[] = {2223, 2103, 5033, 1201};
    // Filled in the order of formak, so formak[t] and jogcimek[t] belong together in the grants
    // below.
    QList<int> jogcimek;
    QSqlQuery ins(db);
    ins.prepare(QStringLiteral("INSERT INTO EllJogcim (Jogcim, EllFormaID, SzamolasModID, Folyositas) VALUES (?, ?, ?, 'R')"));
    for (int forma : formak) {
        ins.addBindValue(QStringLiteral("Jogcím %1").arg(forma));
        ins.addBindValue(forma);
        ins.addBindValue(mod);
        if (!benchExec(ins, error))
            return fail();
        // Takes the highest id as that of the row just inserted, which needs ids that rise with
        // each insert.
        jogcimek << benchScalar(db, QStringLiteral("SELECT MAX(JogcimID) FROM EllJogcim"));
    }
    ins.prepare(QStringLiteral("INSERT INTO SzeUgyfel (UgyfelNev, szulido, aktiv) VALUES (?, ?, 1)"));
    for (int n = 1; n <= kUgyfelek; ++n) {
        ins.addBindValue(QStringLiteral("Ügyfél %1").arg(n, 5, 10, QLatin1Char('0')));
        // n never reaches 20,000 here, so each client has a different birth date, from 2 January
        // 1950 to 26 January 1991.
        ins.addBindValue(d.dateToSql(QDate(1950, 1, 1).addDays(n % 20000)));
        if (!benchExec(ins, error))
            return fail();
    }
    // Client ids are computed as elso plus an offset below 15,000, so the inserts above must have
    // given ids without gaps.
    const int elso = benchScalar(db, QStringLiteral("SELECT MIN(UgyfelID) FROM SzeUgyfel"));
    const QDate ma = QDate::currentDate();
    // Goes n days back from the day of the fill and starts over after 1,095 days: n = 1,100 gives
    // 5 days ago.
    const auto nap = [&](int n) { return d.dateTimeToSql(QDateTime(ma.addDays(-(n % kNapok)), QTime(9, 0))); };
    // The -1 marks NULL. ready takes the nine values in turn: n = 3 gives 3, n = 8 gives NULL and
    // n = 9 starts again with 0.
    static const int allapotok[] = {0, 1, 1, 3, 5, 104, 9, 51, -1};
    const auto ready = [](int n) {
        const int r = allapotok[n % 9];
        return r < 0 ? QVariant(QMetaType::fromType<int>()) : QVariant(r);
    };
    QSqlQuery ptell(db);
    ptell.prepare(QStringLiteral("INSERT INTO PTell (FelvetelID, KerelemID, Ready, FeladasDatum, MegallapitAzon, OTranzicioNev)"
                                 " VALUES (?, ?, ?, ?, ?, ?)"));
    // This form of insert hands back the new FelvetelID as a result row, which is why the loop
    // calls next after exec before it writes the register row.
    ins.prepare(d.insertReturning(QStringLiteral("EllFelvetel"),
                                  {QStringLiteral("ModulID"), QStringLiteral("UgyfelID"), QStringLiteral("FelvetelDatuma"),
                                   QStringLiteral("FolyositasDatum"), QStringLiteral("FelvUgyiratszam"),
                                   QStringLiteral("EllFormaID"), QStringLiteral("JogcimID"), QStringLiteral("UgyintezoID"),
                                   QStringLiteral("UtalasTipusID"), QStringLiteral("RogzitoID"),
                                   QStringLiteral("HatJogero"), QStringLiteral("Kiadmanyozasdatuma")},
                                  QStringLiteral("FelvetelID")));
    for (int n = 0; n < kFelvetelek; ++n) {
        // The remainder picks form, title and module together. Since the recorder follows n % 2,
        // recorder 1 gets forms 2223 and 5033, and form 1201 with module 13 falls to recorder 2.
        const int t = n % 4;
        ins.addBindValue(formak[t] == 1201 ? 13 : 14);
        // 7 and 15,000 have no common divisor, so every client is reached before one repeats, and
        // 40,000 grants give each client two or three.
        ins.addBindValue(elso + (n * 7) % kUgyfelek);
        ins.addBindValue(nap(n + 30));
        ins.addBindValue(nap(n + 30));
        ins.addBindValue(QStringLiteral("H/%1").arg(n));
        ins.addBindValue(formak[t]);
        ins.addBindValue(jogcimek[t]);
        ins.addBindValue(dolgozo);
        ins.addBindValue(utalas);
        ins.addBindValue(kRogzito + n % 2);
        // One grant in three lacks this date and one in five the next, so at n = 15 both are NULL.
        ins.addBindValue(n % 3 == 0 ? QVariant(QMetaType::fromType<QString>()) : nap(n + 10));
        ins.addBindValue(n % 5 == 0 ? QVariant(QMetaType::fromType<QString>()) : nap(n + 20));
        if (!ins.exec() || !ins.next()) {
            *error = ins.lastError().text();
            return fail();
        }
        // A register row names either a grant or an application; the other id stays NULL.
        ptell.addBindValue(ins.value(0));
        ptell.addBindValue(QVariant(QMetaType::fromType<int>()));
        ptell.addBindValue(ready(n));
        ptell.addBindValue(nap(n));
        ptell.addBindValue(n % 2 == 0 ? QVariant(QStringLiteral("M-%1").arg(n)) : QVariant(QMetaType::fromType<QString>()));
        ptell.addBindValue(n % 11 == 0 ? QVariant(QStringLiteral("PTLMEG-END")) : QVariant(QMetaType::fromType<QString>()));
        if (!benchExec(ptell, error))
            return fail();
    }
    static const char *const kerAllapotok[] = {"N", "M", "E", "N"};
    ins.prepare(d.insertReturning(QStringLiteral("EllKerelem"),
                                  {QStringLiteral("ModulID"), QStringLiteral("UgyfelID"), QStringLiteral("BeadasDatuma"),
                                   QStringLiteral("Ugyiratszam"), QStringLiteral("EllFormaID"), QStringLiteral("Allapot"),
                                   QStringLiteral("AllapotDatum"), QStringLiteral("UgyintezoID"), QStringLiteral("RogzitoID")},
                                  QStringLiteral("KerelemID")));
    for (int n = 0; n < kKerelmek; ++n) {
        const int t = n % 4;
        ins.addBindValue(formak[t] == 1201 ? 13 : 14);
        ins.addBindValue(elso + (n * 11) % kUgyfelek);
        ins.addBindValue(nap(n + 40));
        ins.addBindValue(QStringLiteral("K/%1").arg(n));
        ins.addBindValue(formak[t]);
        // Dividing by 4 first keeps the state independent of the form: n = 0 to 3 get 'N' and n =
        // 4 to 7 get 'M', so each form meets each state.
        ins.addBindValue(QString::fromLatin1(kerAllapotok[(n / 4) % 4]));
        ins.addBindValue(nap(n + 5));
        ins.addBindValue(dolgozo);
        ins.addBindValue(kRogzito + n % 2);
        if (!ins.exec() || !ins.next()) {
            *error = ins.lastError().text();
            return fail();
        }
        ptell.addBindValue(QVariant(QMetaType::fromType<int>()));
        ptell.addBindValue(ins.value(0));
        // Shifted by one against the grants: n = 0 gives 1 here and 0 there.
        ptell.addBindValue(ready(n + 1));
        ptell.addBindValue(nap(n));
        ptell.addBindValue(QVariant(QMetaType::fromType<QString>()));
        ptell.addBindValue(QVariant(QMetaType::fromType<QString>()));
        if (!benchExec(ptell, error))
            return fail();
    }
    db.commit();
    analyzeBenchTables(db,
                       {QStringLiteral("SzeUgyfel"), QStringLiteral("EllJogcim"), QStringLiteral("EllFelvetel"),
                        QStringLiteral("EllKerelem"), QStringLiteral("PTell")});
    return true;
}

// PostgreSQL on a database of the bench's own: the other lists' benches fill the same tables.
BenchEngine own(const BenchEngine &given)
{
    return ownBenchDatabase(given, QStringLiteral("kalvora_bench_ptell"));
}

bool prepare(const BenchEngine &given, QString *error)
{
    // The benchmarks go on to use engine.connection, so own may switch the database but must keep
    // the connection's name.
    return openBenchDatabase(own(given), fillPTell, error);
}

QDateTime hatar()
{
    return PTell::Hatar(PTell::AlapNapok, QDate::currentDate());
}

void listViaWindow(benchmark::State &state, const BenchEngine &engine)
{
    if (!prepareOrSkip(state, engine, prepare))
        return;
    Dataset ds;
    ds.setConnectionName(engine.connection);
    qint64 checksum = 0;
    for (auto _ : state) {
        // Set up again in every round, so its cost is timed. The recorder and module must match
        // the values listBare binds.
        PTell::InfoLekerdezes(ds, kRogzito, 14, hatar(), {});
        try {
            ds.open();
        } catch (const DatasetError &e) {
            state.SkipWithError(e.message().toStdString().c_str());
            return;
        }
        // The window reads every row for its counts.
        QStringList allapotok;
        // Fetched once after open and then read by row number, which saves a lookup by name for
        // each row.
        const Field *allapot = ds.fieldByName(QStringLiteral("PTAllapot"));
        const int rows = ds.recordCount();
        for (int r = 0; r < rows; ++r)
            allapotok << allapot->valueAt(r).toString();
        checksum += PTell::Szamol(allapotok).hibas + rows;
        // The time of an empty list would say nothing, so such a run is marked as skipped.
        if (rows == 0) {
            state.SkipWithError("the list found no rows");
            return;
        }
        // Closing is left out of the time, which covers setting up, opening and reading.
        state.PauseTiming();
        ds.close();
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(checksum);
}

void listBare(benchmark::State &state, const BenchEngine &engine)
{
    if (!prepareOrSkip(state, engine, prepare))
        return;
    QSqlDatabase db = QSqlDatabase::database(engine.connection, false);
    const Dialect &d = Dialect::of(db);
    // The text is built once before the loop, while preparing, binding and reading are timed in
    // each round.
    const QString sql = PTell::InfoSql(db, false, false, false);
    qint64 checksum = 0;
    for (auto _ : state) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.prepare(sql);
        const QVariant h = d.dateTimeToSql(hatar());
        // Module, limit and recorder each go in under two names, and both names of a pair must get
        // the same value.
        q.bindValue(QStringLiteral(":MODUL1"), 14);
        q.bindValue(QStringLiteral(":MODUL2"), 14);
        q.bindValue(QStringLiteral(":HATAR1"), h);
        q.bindValue(QStringLiteral(":HATAR2"), h);
        q.bindValue(QStringLiteral(":USERID"), kRogzito);
        q.bindValue(QStringLiteral(":USERID2"), kRogzito);
        if (!execOrSkip(state, q))
            return;
        const QSqlRecord rec = q.record();
        const int columns = rec.count();
        const int allapot = rec.indexOf(QStringLiteral("PTAllapot"));
        int rows = 0, hibas = 0;
        while (q.next()) {
            // Reads the full row although only the state is used, since the time is meant to cover
            // every column.
            readBenchColumns(q, columns);
            ++rows;
            // Counts the states that start with H, the counterpart of the hibas count that Szamol
            // gives the other side.
            hibas += q.value(allapot).toString().startsWith(QLatin1Char('H')) ? 1 : 0;
        }
        checksum += rows + hibas;
    }
    benchmark::DoNotOptimize(checksum);
}

// Runs as the initializer of a constant, so the pair is registered at program start without a call
// from elsewhere.
const bool registeredPTell = registerOnBenchEngines(QStringLiteral("bench_ptell"),
                                                    QStringLiteral("kalvora_bench_ptell_60k.db"), "PTellInfo60k_60Nap",
                                                    benchmark::kMillisecond, 20, listViaWindow, listBare);

} // namespace ptell_bench
