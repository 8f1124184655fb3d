// The registry's merge variables in bulk: the officer's work log (kind 15) over 20,000
// documents of one officer and the lending log (kind 22) of a book of 5,000 items, each written
// to the variable file; against the floor of a bare loop that runs the same statements (captured
// from a run) through statements prepared once and writes the same lines to the file in one go
// (the ratios to the floor are printed at the end; goal: 1.5 or less). On SQLite and, when
// KALVORA_TEST_PG is set, on PostgreSQL (a database of its own).

#include "bench/BenchTable.h"
#include "common/model/lib/CommFunc.h"
#include "platform/files/CodePage.h"
#include "registry/model/letters/SzovegSzerkIktService.h"

#include <QFile>
#include <QHash>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

// Named: the benchmarks build as one unity file.
namespace szovegszerkikt_bench {

constexpr int kUgyek = 2000;
constexpr int kIratPerUgy = 10;
constexpr int kKolcsonzesek = 5000;

bool fill(QSqlDatabase &db, QString *error)
{
    if (!benchSchema(db, 12, error))
        return false;
    if (benchTableHolds(db, QStringLiteral("IktAlszam"), kUgyek * kIratPerUgy)
        && benchTableHolds(db, QStringLiteral("IktKolcsonzesitetelek"), kKolcsonzesek))
        return true;
    const Dialect &d = Dialect::of(db);
    const QString datum = benchLiteral(d.dateTimeToSql(QDateTime(QDate(2026, 3, 1), QTime(0, 0))));
    const QString nap = benchLiteral(d.dateToSql(QDate(2026, 3, 1)));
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
        k.feltetel.where = QStringLiteral("IktFoszamView.IFEloado = :ELOADO");
        k.feltetel.ertekek = {{QStringLiteral("ELOADO"), k.eloadoId}};
        k.feltetel.rendezes = QStringLiteral("IktAlszamView.IktAlszamID");
    } else {
        q.exec(QStringLiteral("SELECT MAX(KolcsonzesikonyvID) FROM IktKolcsonzesikonyvek"));
        k.kulcs = q.next() ? q.value(0).toString() : QString();
    }
    return k;
}

struct Futas {
    QTemporaryDir dir;
    QSqlDatabase db;
    SzovegSzerkIkt::Kerdes k;
};

bool elokeszit(benchmark::State &state, const BenchEngine &engine, int tipus, Futas &f)
{
    qputenv("XDG_DATA_HOME", f.dir.filePath(QStringLiteral("data")).toUtf8());
    if (!prepareOrSkip(state, [&](QString *error) { return openBenchDatabase(engine, fill, error); }))
        return false;
    f.db = QSqlDatabase::database(engine.connection, false);
    f.k = kerdes(f.db, tipus);
    f.k.hiba = [&state](const QString &s) { state.SkipWithError(s.toStdString().c_str()); };
    return true;
}

void merge(benchmark::State &state, const BenchEngine &engine, int tipus)
{
    Futas f;
    if (!elokeszit(state, engine, tipus, f))
        return;
    for (auto _ : state)
        if (!SzovegSzerkIkt::Ir(f.db.connectionName(), f.k)) {
            state.SkipWithError("the variable file could not be written");
            return;
        }
}

// The same statements, prepared once, and the same lines written in one pass.
void floor(benchmark::State &state, const BenchEngine &engine, int tipus)
{
    Futas f;
    if (!elokeszit(state, engine, tipus, f))
        return;
    QList<QPair<QString, QList<QPair<QString, QVariant>>>> naplo;
    f.k.naplo = &naplo;
    SzovegSzerkIkt::Ir(f.db.connectionName(), f.k);
    const QString lista = tipus == 15 ? QStringLiteral("&ELOADOMUNKANAPLO") : QStringLiteral("&KOLCSONZESINAPLO");
    QHash<QString, std::shared_ptr<QSqlQuery>> prepared;
    for (auto _ : state) {
        QString master = QStringLiteral("[MASTER]\r\n");
        QString reszletek;
        int n = 0;
        for (const auto &[sql, ertekek] : std::as_const(naplo)) {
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
                return;
            }
            const bool reszlet = sql == naplo.last().first;
            while (q->next()) {
                const QSqlRecord r = q->record();
                QString &cel = reszlet ? reszletek : master;
                if (reszlet) {
                    cel += QStringLiteral("[DETAIL%1]\r\nLISTAVALTOZO=").arg(++n) + lista + QStringLiteral("\r\n");
                    if (tipus == 15)
                        cel += QStringLiteral("&Sorszam=%1\r\n").arg(n);
                }
                for (int c = 0; c < r.count(); ++c) {
                    const QString v = q->value(c).toString();
                    cel += QLatin1Char('&') + r.fieldName(c) + QLatin1Char('=')
                        + (v.isEmpty() ? (reszlet ? QStringLiteral("_") : QStringLiteral(" ")) : v)
                        + QStringLiteral("\r\n");
                }
                if (!reszlet)
                    break;
                cel += QStringLiteral("\r\n");
            }
            q->finish();
        }
        master += QStringLiteral("DETAILCOUNT=%1\r\n\r\n[LISTAVALTOZOK]\r\n%2=%2\r\n\r\n").arg(n).arg(lista);
        QFile out(PennardVarIniFileName());
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            state.SkipWithError("the variable file could not be written");
            return;
        }
        out.write(encodeCodePage(master + reszletek, CodePage::CP1250));
        out.close();
    }
}

const bool registeredSzovegSzerkIkt = [] {
    for (const BenchEngine &e : engines())
        for (const auto &[tipus, nev] : {std::pair{15, "Munkanaplo20000"}, std::pair{22, "Kolcsonzesinaplo5000"}}) {
            const std::string name = std::string("SzovegSzerkIkt/") + nev + "/" + e.name;
            benchmark::RegisterBenchmark((name + "/floor").c_str(), floor, e, tipus)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(3);
            benchmark::RegisterBenchmark(name.c_str(), merge, e, tipus)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(3);
        }
    return true;
}();

} // namespace szovegszerkikt_bench
