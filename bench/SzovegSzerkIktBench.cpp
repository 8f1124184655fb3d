// The registry's merge variables in bulk: the officer's work log (kind 15) over 20,000
// documents of one officer and the lending log (kind 22) of a book of 5,000 items, each written
// to the variable file; against the floor of a bare loop that runs the same statements (captured
// from a run) through statements prepared once per run and writes the same lines to the file in
// one go. The two sides run in turn in the same process; each prints the median ratio of wall and
// processor time ("ratio ..."; goal: 1.5 or less). On SQLite and, when KALVORA_TEST_PG is set, on
// PostgreSQL (a database of its own).

#include "bench/BenchCompare.h"
#include "bench/BenchTable.h"
#include "common/model/lib/CommFunc.h"
#include "platform/files/CodePage.h"
#include "registry/model/letters/SzovegSzerkIktService.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <iostream>
#include <memory>

// Named: the benchmarks build as one unity file.
namespace szovegszerkikt_bench {

// 2000 cases with 10 documents each make the 20,000 rows of the work log. The benchmark names
// repeat the totals as text and do not follow these constants.
constexpr int kUgyek = 2000;
constexpr int kIratPerUgy = 10;
constexpr int kKolcsonzesek = 5000;

// Fills one database for both kinds: the cases and documents serve the work log, the lending book
// and its items the lending log. It returns early when both big tables already hold their rows.
bool fill(QSqlDatabase &db, QString *error)
{
    if (!benchSchema(db, 12, error))
        return false;
    if (benchTableHolds(db, QStringLiteral("IktAlszam"), kUgyek * kIratPerUgy)
        && benchTableHolds(db, QStringLiteral("IktKolcsonzesitetelek"), kKolcsonzesek))
        return true;
    const Dialect &d = Dialect::of(db);
    // Fixed dates, one day before the 2 March 2026 that kerdes uses as its current day, so the
    // output does not depend on when the benchmark runs.
    const QString datum = benchLiteral(d.dateTimeToSql(QDateTime(QDate(2026, 3, 1), QTime(0, 0))));
    const QString nap = benchLiteral(d.dateToSql(QDate(2026, 3, 1)));
    // Items and documents are deleted before the books and cases they point to, and parents are
    // inserted first because later steps pick them by MAX(id). Document ids are computed as
    // (IFFoszam - 1) * 10 + n: case 1 gets 1 to 10, case 2000 ends at 20000. SavKovetkezo is 2001,
    // the first number after the cases. All cases go to the newest officer, whom kerdes looks up
    // the same way, and all lending items share the case with the lowest id.
    const QStringList steps{
        QStringLiteral("DELETE FROM IktKolcsonzesitetelek"),
        QStringLiteral("DELETE FROM IktKolcsonzesikonyvek"),
        QStringLiteral("DELETE FROM IktAlszam"),
        QStringLiteral("DELETE FROM IktFoszam"),
        QStringLiteral("INSERT INTO IktSzervEgyseg (SzervNev) VALUES ('Hivatal')"),
        QStringLiteral("INSERT INTO IktIktatoKonyv (IKNev, IKKod, IKEv, SzervID) "
                       "SELECT 'Általános', 'PH', 2026, MAX(SzervID) FROM IktSzervEgyseg"),
        QStringLiteral("INSERT INTO IktSavok (SavMegnev, SavIktatoKonyv, SavAlsohatar, SavKovetkezo, SzervEgysegID) "
                       "SELECT 'S', MAX(IktatoKonyvID), 1, %1, (SELECT MAX(SzervID) FROM IktSzervEgyseg) "
                       "FROM IktIktatoKonyv")
            .arg(kUgyek + 1),
        QStringLiteral("INSERT INTO Dolgozo (DolgozoNev, TipusID) VALUES ('Kiss Anna', 1)"),
        QStringLiteral("INSERT INTO IratIranya (Megnevezes) SELECT 'Bejövő' WHERE NOT EXISTS "
                       "(SELECT 1 FROM IratIranya)"),
        QStringLiteral("INSERT INTO IktElintezesiIdo (Megnevezes, NapokSzama) VALUES ('30 nap', 30)"),
        QStringLiteral("INSERT INTO IktUgyiratHelye (Megnevezes) VALUES ('Irattár')"),
        QStringLiteral("INSERT INTO IktKolcsonzescelja (Megnevezes) VALUES ('Ügyintézés')"),
        QStringLiteral("INSERT INTO IktFoszam (IFFoszam, IFEv, IFIktatoKonyvID, IFSavID, IFSzervEgysegID, IFTargy, "
                       "IFEloado) ")
            + benchSequence(kUgyek)
            + QStringLiteral("SELECT n, 2026, (SELECT MAX(IktatoKonyvID) FROM IktIktatoKonyv), "
                             "(SELECT MAX(SavID) FROM IktSavok), (SELECT MAX(SzervID) FROM IktSzervEgyseg), "
                             "'Ügy ' || n, (SELECT MAX(DolgozoID) FROM Dolgozo) FROM s"),
        QStringLiteral("INSERT INTO IktAlszam (IktAlszamID, IktFoszamID, IAAlszam, IATargy, IranyID, IAElintIdo, "
                       "IABeerkezesideje, IAHatarido) ")
            + benchSequence(kIratPerUgy)
            + QStringLiteral("SELECT (F.IFFoszam - 1) * %1 + s.n, F.IktFoszamID, s.n, 'Intézkedés ' || s.n, "
                             "(SELECT MIN(ID) FROM IratIranya), (SELECT MAX(ID) FROM IktElintezesiIdo), %2, %2 "
                             "FROM IktFoszam F CROSS JOIN s")
                  .arg(kIratPerUgy)
                  .arg(nap),
        QStringLiteral("INSERT INTO IktKolcsonzesikonyvek (Megnevezes, Megnyitasdatuma, FLEv) VALUES ('Könyv', %1, 2026)")
            .arg(datum),
        QStringLiteral("INSERT INTO IktKolcsonzesitetelek (KolcsonzesiKonyvID, IktFoszamID, IktIktatoszam, IATargy, "
                       "IAGyujtoUgyiratHelye, IKtKolcsonzoID, IKtKolcsonzescelja, IktKolcsonzesideje, "
                       "IktKolcsonzeshatarideje, Vegzoid, IktMegjegyzes) ")
            + benchSequence(kKolcsonzesek)
            + QStringLiteral("SELECT (SELECT MAX(KolcsonzesikonyvID) FROM IktKolcsonzesikonyvek), "
                             "(SELECT MIN(IktFoszamID) FROM IktFoszam), 'PH/' || n || '/2026', 'Ügy ' || n, "
                             "(SELECT MAX(ID) FROM IktUgyiratHelye), (SELECT MAX(DolgozoID) FROM Dolgozo), "
                             "(SELECT MAX(ID) FROM IktKolcsonzescelja), %1, %1, (SELECT MAX(DolgozoID) FROM Dolgozo), "
                             "'Pótló ' || n FROM s")
                  .arg(datum),
    };
    return runBenchSteps(db, steps, {QStringLiteral("IktFoszam"), QStringLiteral("IktAlszam"),
                                     QStringLiteral("IktKolcsonzesitetelek")},
                         error);
}

// The list is built on the first call and then kept. Being local to the function, it is ready when
// the registration below asks for it during static initialisation, whatever the order of the
// globals.
const std::vector<BenchEngine> &engines()
{
    static const std::vector<BenchEngine> list = [] {
        std::vector<BenchEngine> out;
        for (const BenchEngine &e : benchEngines(QStringLiteral("bench_szovegszerkikt"),
                                                 QStringLiteral("kalvora_bench_szovegszerkikt.db")))
            out.push_back(ownBenchDatabase(e, QStringLiteral("kalvora_bench_szovegszerkikt")));
        return out;
    }();
    return list;
}

// Builds the request for one kind. Kind 15 selects by a condition on the officer, kind 22 by the
// key of the book; both take the highest id, which is the row fill added last.
SzovegSzerkIkt::Kerdes kerdes(const QSqlDatabase &db, int tipus)
{
    SzovegSzerkIkt::Kerdes k;
    k.tipus = tipus;
    k.ma = QDate(2026, 3, 2);
    k.valaszto = QStringLiteral("F");
    QSqlQuery q(db);
    if (tipus == 15) {
        q.exec(QStringLiteral("SELECT MAX(DolgozoID) FROM Dolgozo"));
        k.eloadoId = q.next() ? q.value(0).toInt() : 0;
        // The text carries a named placeholder and its value travels separately under the same
        // name without the colon; floorSide puts the colon back when it binds the logged values.
        k.feltetel.where = QStringLiteral("IktFoszamView.IFEloado = :ELOADO");
        k.feltetel.ertekek = {{QStringLiteral("ELOADO"), k.eloadoId}};
        // Sorting by the document id gives the rows a fixed order, so repeated runs write the same
        // sequence.
        k.feltetel.rendezes = QStringLiteral("IktAlszamView.IktAlszamID");
    } else {
        q.exec(QStringLiteral("SELECT MAX(KolcsonzesikonyvID) FROM IktKolcsonzesikonyvek"));
        k.kulcs = q.next() ? q.value(0).toString() : QString();
    }
    return k;
}

// Keeps together what a run needs for its whole length. mergeSide and floorSide hold references to
// it, so it has to outlive the rounds they return; QTemporaryDir cannot be copied, which is why
// elokeszit fills the caller's object.
struct Futas {
    QTemporaryDir dir;
    QSqlDatabase db;
    SzovegSzerkIkt::Kerdes k;
};

bool elokeszit(benchmark::State &state, const BenchEngine &engine, int tipus, Futas &f)
{
    // Comes before any run, so that data paths derived from this variable fall into the folder
    // that f.dir removes at the end.
    qputenv("XDG_DATA_HOME", f.dir.filePath(QStringLiteral("data")).toUtf8());
    if (!prepareOrSkip(state, [&](QString *error) { return openBenchDatabase(engine, fill, error); }))
        return false;
    f.db = QSqlDatabase::database(engine.connection, false);
    f.k = kerdes(f.db, tipus);
    // Errors reported by the writer mark the benchmark as failed. The callback holds state by
    // reference, so the request must not be used after the benchmark function has returned.
    f.k.hiba = [&state](const QString &s) { state.SkipWithError(s.toStdString().c_str()); };
    return true;
}

// Read once at start-up. With the default of 7 the writer goes first in four repetitions and the
// floor in three.
const int kIsmetles = benchEnvCount("KALVORA_BENCH_SZSZ_REPS", 7);
// Rounds per repetition: the short lending log takes more so that each measure lasts.
int korok(int tipus)
{
    // With the defaults each side runs 7 * 2 = 14 measured rounds for the work log and 7 * 8 = 56
    // for the lending log, besides the warm-up.
    return benchEnvCount("KALVORA_BENCH_SZSZ_ROUNDS", tipus == 22 ? 8 : 2);
}

// The writer's side: one run of the kind.
BenchRound mergeSide(const Futas &f)
{
    // f is captured by reference, so each round sees the request as it stands at that moment;
    // osszevetes relies on this when it detaches the log after the capture run.
    return [&f](benchmark::State &state) {
        if (SzovegSzerkIkt::Ir(f.db.connectionName(), f.k))
            return true;
        state.SkipWithError("the variable file could not be written");
        return false;
    };
}

// A value as the variable file shows it: dates and midnight times as "2026.03.01" (SQLite hands
// its dates as text).
QString szoveg(const QVariant &v)
{
    // Stays invalid unless the value is recognised as a date, and that decides between the two
    // ways out. The text "2026-03-01 00:00:00" has dashes at positions 4 and 7, is cut to 19
    // characters, gets a T for the space and comes out as "2026.03.01"; with 14:30:00 the time is
    // kept.
    QDateTime t;
    if (v.typeId() == QMetaType::QDateTime)
        t = v.toDateTime();
    else if (v.typeId() == QMetaType::QDate)
        t = QDateTime(v.toDate(), QTime(0, 0));
    else if (const QString s = v.toString(); s.size() >= 10 && s.at(4) == u'-' && s.at(7) == u'-')
        t = QDateTime::fromString(s.left(19).replace(u' ', u'T'), Qt::ISODate);
    // Plain text, numbers and NULL arrive here, as does text that has the dashes but does not
    // parse as a date; NULL turns into an empty string.
    if (!t.isValid())
        return v.toString();
    return t.toString(t.time() == QTime(0, 0) ? QStringLiteral("yyyy.MM.dd") : QStringLiteral("yyyy.MM.dd hh:mm:ss"));
}

// The floor: the statements of a run (captured from one), prepared once in the round as the
// writer prepares them once in its run, and the same lines written in one pass.
BenchRound floorSide(const Futas &f, int tipus, const QList<QPair<QString, QList<QPair<QString, QVariant>>>> &naplo)
{
    // f and the log are captured by reference and must outlive the returned round, while the kind
    // is copied.
    return [&f, tipus, &naplo](benchmark::State &state) {
        const QString lista = tipus == 15 ? QStringLiteral("&ELOADOMUNKANAPLO") : QStringLiteral("&KOLCSONZESINAPLO");
        // Local to the round, so preparing is part of what gets measured.
        QHash<QString, std::shared_ptr<QSqlQuery>> prepared;
        // Head and details grow in separate strings because the head ends with the number of
        // details, which is known only after the last row.
        QString master = QStringLiteral("[MASTER]\r\n");
        QString reszletek;
        int n = 0;
        for (const auto &[sql, ertekek] : naplo) {
            std::shared_ptr<QSqlQuery> &q = prepared[sql];
            if (!q) {
                q = std::make_shared<QSqlQuery>(f.db);
                q->setForwardOnly(true);
                q->prepare(sql);
            }
            for (const auto &[nev, ertek] : ertekek)
                q->bindValue(QLatin1Char(':') + nev, ertek);
            if (!q->exec()) {
                state.SkipWithError(q->lastError().text().toStdString().c_str());
                return false;
            }
            // The last statement in the log is taken as the one that delivers the list, recognised
            // by its text; whatever ran before it feeds the head. This holds only while the writer
            // runs its list query last.
            const bool reszlet = sql == naplo.last().first;
            const QSqlRecord r = q->record();
            while (q->next()) {
                QString &cel = reszlet ? reszletek : master;
                if (reszlet) {
                    // n numbers the rows from 1 and ends up as DETAILCOUNT. The third row of the
                    // work log begins with [DETAIL3], the LISTAVALTOZO line and &Sorszam=3.
                    cel += QStringLiteral("[DETAIL%1]\r\nLISTAVALTOZO=").arg(++n) + lista + QStringLiteral("\r\n");
                    if (tipus == 15)
                        cel += QStringLiteral("&Sorszam=%1\r\n").arg(n);
                }
                QString memo;
                for (int c = 0; c < r.count(); ++c) {
                    const QString v = szoveg(q->value(c));
                    // The comparison is case-sensitive, so the column has to come back from both
                    // engines spelled exactly like this.
                    if (reszlet && r.fieldName(c) == QLatin1String("potlomegjegyzes")) {
                        // The lending log's memo column: its own section per row.
                        const QString szakasz = QStringLiteral("DETAILMEMOVALTOZO%1").arg(n);
                        // Two sections are built: the first names the second, the second holds the
                        // text. For row 7 these are [DETAILMEMOVALTOZO7], with
                        // potlomegjegyzes=DETAILMEMOVALTOZO7_1, and then [DETAILMEMOVALTOZO7_1].
                        memo = u'[' + szakasz + QStringLiteral("]\r\npotlomegjegyzes=") + szakasz
                            + QStringLiteral("_1\r\n\r\n[") + szakasz + QStringLiteral("_1]\r\n");
                        const QStringList sorok = v.split(u'\n');
                        // Each line of the text gets its own number: "a\nb" gives SOR1=a and
                        // SOR2=b. Splitting an empty text still returns one empty piece, so the
                        // extra test is what keeps SOR1= from being written for it.
                        for (int i = 0; i < sorok.size() && !v.isEmpty(); ++i)
                            memo += QStringLiteral("SOR%1=").arg(i + 1) + sorok.at(i) + QStringLiteral("\r\n");
                        memo += QStringLiteral("\r\n");
                        // Skips the ordinary name=value line, as this column appears only in its
                        // own sections.
                        continue;
                    }
                    // An empty value is never written as nothing: it becomes an underscore in a
                    // detail and a space in the head.
                    cel += QLatin1Char('&') + r.fieldName(c) + QLatin1Char('=')
                        + (v.isEmpty() ? (reszlet ? QStringLiteral("_") : QStringLiteral(" ")) : v)
                        + QStringLiteral("\r\n");
                }
                // A statement for the head contributes its first row at most.
                if (!reszlet)
                    break;
                // The blank line closes the detail section, and the memo sections of the same row
                // follow it before the next detail begins.
                cel += QStringLiteral("\r\n") + memo;
            }
            q->finish();
        }
        // The second placeholder occurs twice and both are replaced by the list's name, giving
        // &KOLCSONZESINAPLO=&KOLCSONZESINAPLO for the lending log.
        master += QStringLiteral("DETAILCOUNT=%1\r\n\r\n[LISTAVALTOZOK]\r\n%2=%2\r\n\r\n").arg(n).arg(lista);
        QFile out(PennardVarIniFileName());
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            state.SkipWithError("the variable file could not be written");
            return false;
        }
        out.write(encodeCodePage(master + reszletek, CodePage::CP1250));
        return true;
    };
}

// Both sides on one connection, measured in turn (which goes first alternates) after a warm-up
// round of each: KALVORA_BENCH_SZSZ_REPS repetitions of KALVORA_BENCH_SZSZ_ROUNDS rounds (2; 8
// for the lending log). The time shown is the writer's median per round; the counters hold both
// sides' medians and the median of the repetitions' ratios, which is also printed.
void osszevetes(benchmark::State &state, const BenchEngine &engine, int tipus, const std::string &nev)
{
    Futas f;
    if (!elokeszit(state, engine, tipus, f))
        return;
    QList<QPair<QString, QList<QPair<QString, QVariant>>>> naplo;
    // One run with the log attached supplies the statements for the floor. The pointer is cleared
    // straight afterwards, so the measured runs do not spend time on logging.
    f.k.naplo = &naplo;
    SzovegSzerkIkt::Ir(f.db.connectionName(), f.k);
    f.k.naplo = nullptr;
    if (naplo.isEmpty()) {
        state.SkipWithError("no statements ran");
        return;
    }
    const BenchRound merge = mergeSide(f);
    const BenchRound bare = floorSide(f, tipus, naplo);
    // The size of both sides' files: the floor writes the same lines but the common block's.
    auto meret = [](benchmark::State &st, const BenchRound &side) {
        return side(st) ? double(QFileInfo(PennardVarIniFileName()).size()) : 0.0;
    };
    const double mergeBytes = meret(state, merge);
    const double floorBytes = meret(state, bare);
    // A value near 1 shows that both sides write about the same amount, without which the time
    // ratio would mean little; 0 stands for a floor file that is empty or could not be written.
    state.counters["bytes_x"] = floorBytes > 0 ? mergeBytes / floorBytes : 0;
    const int kKorok = korok(tipus);
    std::vector<double> mFal, mCpu, bFal, bCpu, falArany, cpuArany;
    // Registered with a single iteration, which holds the warm-up and all repetitions; the loop
    // itself is not what gets timed.
    for (auto _ : state) {
        BenchMeasure m, b;
        // The warm-up fills m and b too, but the first repetition overwrites them before anything
        // is stored.
        if (!benchMeasure(state, merge, 1, m) || !benchMeasure(state, bare, 1, b))
            break;
        for (int i = 0; i < kIsmetles; ++i) {
            // Taking turns at going first keeps caching or a drift in machine speed from favouring
            // one side.
            const bool mergeFirst = i % 2 == 0;
            // Both choices hang on the same flag, so the writer's figures land in m and the
            // floor's in b in either order. A failed round leaves the repetitions early, before
            // this pair is stored.
            if (!benchMeasure(state, mergeFirst ? merge : bare, kKorok, mergeFirst ? m : b)
                || !benchMeasure(state, mergeFirst ? bare : merge, kKorok, mergeFirst ? b : m))
                break;
            mFal.push_back(m.fal);
            mCpu.push_back(m.cpu);
            bFal.push_back(b.fal);
            bCpu.push_back(b.cpu);
            // The ratio is taken within a repetition, where both sides ran close together and met
            // similar conditions. The median of these can differ from the ratio of the medians:
            // 10, 12, 30 against 8, 10, 20 gives 1.25, 1.2, 1.5 and so 1.25, while 12 / 10 is 1.2.
            falArany.push_back(m.fal / b.fal);
            cpuArany.push_back(m.cpu / b.cpu);
        }
        // Supplies the time that UseManualTime expects, in seconds; the counters below multiply by
        // 1e3 to show milliseconds.
        state.SetIterationTime(benchMedian(mFal));
    }
    // Fewer ratios than repetitions means that a round failed, and no result is reported from a
    // partial set.
    if (falArany.size() != size_t(kIsmetles))
        return;
    state.counters["ms"] = benchMedian(mFal) * 1e3;
    state.counters["floor_ms"] = benchMedian(bFal) * 1e3;
    state.counters["wall_x"] = benchMedian(falArany);
    state.counters["cpu_x"] = benchMedian(cpuArany);
    // The smallest and largest ratio are printed beside the median to show how far the repetitions
    // spread.
    std::cout << "ratio " << nev << " / floor: wall " << QString::number(benchMedian(falArany), 'f', 2).toStdString()
              << ", CPU " << QString::number(benchMedian(cpuArany), 'f', 2).toStdString() << " (min "
              << QString::number(*std::min_element(falArany.begin(), falArany.end()), 'f', 2).toStdString()
              << ", max "
              << QString::number(*std::max_element(falArany.begin(), falArany.end()), 'f', 2).toStdString() << "; "
              << kIsmetles << " x " << kKorok << " rounds)" << std::endl;
}

// Runs before main and registers both kinds for each engine. The name is passed a second time as
// an argument, because osszevetes prints it in its ratio line.
const bool registeredSzovegSzerkIkt = [] {
    for (const BenchEngine &e : engines())
        for (const auto &[tipus, nev] : {std::pair{15, "Munkanaplo20000"}, std::pair{22, "Kolcsonzesinaplo5000"}}) {
            const std::string name = std::string("SzovegSzerkIkt/") + nev + "/" + e.name;
            benchmark::RegisterBenchmark(name.c_str(), osszevetes, e, tipus, name)
                ->Unit(benchmark::kMillisecond)
                ->UseManualTime()
                ->Iterations(1);
        }
    return true;
}();

} // namespace szovegszerkikt_bench
