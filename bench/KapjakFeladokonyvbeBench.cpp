// The recipients into the dispatch book: 500 selected recipients filled into a book with one
// kind and two services (KapjakFeladokonyvbeService: the list read, then per recipient the claim,
// the entry, the audit line, the state and the link rows in one transaction), against the same
// list read and the same inserts and updates run by hand with statements prepared once, one
// transaction per recipient. The book and the recipients are put back before every round. On
// SQLite and, when KALVORA_TEST_PG is set, on PostgreSQL (in a database of its own); the ratio
// of the two is the figure to read (goal: within 1.5x).

#include "bench/BenchTable.h"
#include "common/model/base/DataModule.h"
#include "registry/model/post/KapjakFeladokonyvbeService.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

// Named: the benchmarks build as one unity file.
namespace kapjak_bench {

// Used for the companies, for their recipients and for the check in fill, so a database filled
// with another number does not pass as ready.
constexpr int kCimzettek = 500;

// A database is taken as ready when it has 500 recipients tied to a company and exactly one user
// 'postas'. The rounds change the state of recipients but do not delete them, so a database that
// has been measured before still passes.
bool fill(QSqlDatabase &db, QString *error)
{
    if (!Schema::update(db, error))
        return false;
    if (benchScalar(db, QStringLiteral("SELECT COUNT(*) FROM Iktkapjak WHERE IKPJogiSzemelyID IS NOT NULL"))
            == kCimzettek
        && benchScalar(db, QStringLiteral("SELECT COUNT(*) FROM AdmUser WHERE FelhNev = 'postas'")) == 1)
        return true;
    const Dialect &d = Dialect::of(db);
    // Each step leans on the ones before it: places before streets, the register before its band,
    // the band before the case, the case before its document. The document gets the fixed id 1,
    // which the recipients then name directly. Every company receives one site with an address and
    // one recipient row, so 500 companies make 500 list rows. The user's expiry goes through the
    // dialect because the engines may write a date and time differently.
    const QStringList steps = {
        QStringLiteral("INSERT INTO AdmUser (FelhNev, Jelszo, TeljesNev, CsoportID, Ervenyesseg) VALUES ('postas', "
                       "'x', 'Postás', 2, %1)")
            .arg(benchLiteral(d.dateTimeToSql(QDateTime(QDate(2035, 1, 1), QTime(0, 0))))),
        QStringLiteral("INSERT INTO CimTelepules (IrSzam, TelepulesNev) VALUES ('1234', 'Mérési falu')"),
        QStringLiteral("INSERT INTO CimUtca (TelepulesID, KozteruletNev, UtcaNev) SELECT MAX(TelepulesID), 'Fő', "
                       "'Fő utca' FROM CimTelepules"),
        QStringLiteral("INSERT INTO IktSzervEgyseg (SzervNev) VALUES ('Mérés')"),
        QStringLiteral("INSERT INTO IktIktatoKonyv (IKNev, IKEv, SzervID) SELECT 'Mérés', 2026, MAX(SzervID) FROM "
                       "IktSzervEgyseg"),
        QStringLiteral("INSERT INTO IktSavok (SavMegnev, SavIktatoKonyv, SavAlsohatar, SavKovetkezo, SzervEgysegID) "
                       "SELECT 'S', MAX(IktatoKonyvID), 1, 100, (SELECT MAX(SzervID) FROM IktSzervEgyseg) FROM "
                       "IktIktatoKonyv"),
        QStringLiteral("INSERT INTO Dolgozo (DolgozoNev, Aktiv, TipusID) VALUES ('Mérési előadó', 1, 1)"),
        QStringLiteral("INSERT INTO IktFoszam (IFFoszam, IFEv, IFIktatoKonyvID, IFSavID, IFSzervEgysegID, IFTargy, "
                       "IktAllapotID, IFEloado) SELECT 1, 2026, SavIktatoKonyv, SavID, SzervEgysegID, 'Mérés', 1, "
                       "(SELECT MAX(DolgozoID) FROM Dolgozo) FROM IktSavok"),
        QStringLiteral("INSERT INTO IktElintezesiIdo (Megnevezes, NapokSzama) VALUES ('Harminc nap', 30)"),
        QStringLiteral("INSERT INTO IktAlszam (IktAlszamID, IktFoszamID, IAAlszam, IATargy, IranyID, IAElintIdo, "
                       "IktAlszamAllapotID) SELECT 1, MAX(IktFoszamID), 1, 'Mérés', (SELECT MIN(ID) FROM IratIranya), "
                       "(SELECT MAX(ID) FROM IktElintezesiIdo), 1 FROM IktFoszam"),
        benchSequence(kCimzettek)
            + QStringLiteral("INSERT INTO JogiSzemely (Nev) SELECT 'Mérési cég ' || CAST(n AS VARCHAR(8)) FROM s"),
        QStringLiteral("INSERT INTO JSzTelephely (JogiSzemelyID, TelephelyNev, TelepulesID, UtcaID, Hazszam, "
                       "Elsodleges) SELECT J.JogiSzemelyID, 'Központ', (SELECT MAX(TelepulesID) FROM CimTelepules), "
                       "(SELECT MAX(UtcaID) FROM CimUtca), '1', 1 FROM JogiSzemely J"),
        QStringLiteral("INSERT INTO Iktkapjak (IktAlszamID, IKPSorszam, IKPJogiSzemelyID, IKPev, IKPkijelol) "
                       "SELECT 1, JogiSzemelyID, JogiSzemelyID, 2026, 1 FROM JogiSzemely"),
        QStringLiteral("INSERT INTO Iktfeladokonyvek (Megnevezes, Megnyitasdatuma, Sorszam, FLEv, Aktiv) "
                       "VALUES ('Mérés', '2026-01-02', 1, 2026, 1)"),
        QStringLiteral("INSERT INTO IKTFajok (Kod, MEGNEVEZES, PostaKod, Aktiv) VALUES ('AL', 'Ajánlott', 'K_AL', 1)"),
        QStringLiteral("INSERT INTO IktKuldesmodja (Kod, MEGNEVEZES, PostaKod, Aktiv) VALUES ('TV', 'Tértivevény', "
                       "'K_TEV', 1)"),
        QStringLiteral("INSERT INTO IktKuldesmodja (Kod, MEGNEVEZES, PostaKod, Aktiv) VALUES ('PR', 'Elsőbbségi', "
                       "'K_PRI', 1)"),
    };
    return runBenchSteps(db, steps, {QStringLiteral("Iktkapjak"), QStringLiteral("JogiSzemely")}, error);
}

// Both measured functions come through here, and afterwards take their connection from
// TDataModule1::programConnection() and not from the engine they were given.
bool prepare(const BenchEngine &given, QString *error)
{
    return openOwnBenchDatabase(given, QStringLiteral("kalvora_bench_kapjak"), fill, TDataModule1::adbOmniraName,
                                error);
}

// The book emptied and every recipient waiting and selected again, outside the timing.
bool visszaallit(benchmark::State &state, QSqlDatabase &db)
{
    QSqlQuery q(db);
    // The link rows go before the entries they point to. IKPFeladoKonyvbe has to return to 0
    // because the claim in floor only matches such rows, and IKPkijelol to 1 because the list is
    // filtered by it. Without this a later round would have no waiting recipients to enter. Of the
    // audit log only event type 15 is removed, the type floor writes, so the log does not grow
    // from round to round.
    for (const char *sql : {"DELETE FROM Iktfeladoteleltipus", "DELETE FROM Iktfeladotelelfaja",
                            "DELETE FROM IktFeladokonyvtetelek", "UPDATE Iktfeladokonyvek SET Sorszam = 1",
                            "UPDATE Iktkapjak SET IKPFeladoKonyvbe = 0, IKPAllapotID = 1, IKPkijelol = 1, "
                            "IKPLogolas = 0",
                            "DELETE FROM AdmLog WHERE EventTypeID = 15"})
        if (!execOrSkip(state, q, QString::fromLatin1(sql)))
            return false;
    return true;
}

// The ids both measured sides work with. Taking them from one place makes the service and the
// hand-written statements write to the same book, with the same kind and services.
struct Valasztas {
    int user = 0;
    qint64 konyv = 0, fajta = 0;
    QList<qint64> szolgaltatasok;
};

// The ids are looked up because the database hands them out. The user is found by name, while the
// book and the kind are taken by the highest id, which is the row the fixture added last. All rows
// of IktKuldesmodja are taken as services, so each further row there adds one link row per
// recipient on both sides.
Valasztas valasztas(const QSqlDatabase &db)
{
    Valasztas v;
    v.user = benchScalar(db, QStringLiteral("SELECT UserID FROM AdmUser WHERE FelhNev = 'postas'"));
    v.konyv = benchScalar(db, QStringLiteral("SELECT MAX(FeladokonyvID) FROM Iktfeladokonyvek"));
    v.fajta = benchScalar(db, QStringLiteral("SELECT MAX(ID) FROM IKTFajok"));
    QSqlQuery q(db);
    q.exec(QStringLiteral("SELECT ID FROM IktKuldesmodja ORDER BY ID"));
    while (q.next())
        v.szolgaltatasok << q.value(0).toLongLong();
    return v;
}

// The measured side: reads the selected recipients and has the service enter them into the book.
// The ids, the entry data and the service object are made once before the loop, so only the
// reading and the entering are timed.
void fill_path(benchmark::State &state, const BenchEngine &engine)
{
    if (!prepareOrSkip(state, engine, prepare))
        return;
    QSqlDatabase db = TDataModule1::programConnection();
    const Valasztas v = valasztas(db);
    // One set of values serves all recipients. The floor repeats them as literals in its insert
    // (1250, 300, 20, the date and "AL"), so a change here has to be made there as well, including
    // the total 1250 + 300 = 1550.
    FeladokonyvBeiras b;
    b.konyvID = v.konyv;
    b.kuldesiIdo = QDate(2026, 3, 12);
    b.suly = 20;
    b.sulydij = Currency::fromInt(1250);
    b.kulonszolgdij = Currency::fromInt(300);
    // The kind is given twice: here by its code, and in fajtak by its id.
    b.faja = QStringLiteral("AL");
    b.fajtak = {v.fajta};
    b.szolgaltatasok = v.szolgaltatasok;
    // The window name, the user and the 11 also appear in the audit line floor writes by hand,
    // which keeps the logged rows alike.
    const KapjakFeladokonyvbeService s(db, QStringLiteral("Feladókönyv"), v.user, 11);
    int keszult = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // On failure execOrSkip has already marked the run as skipped, so leaving the loop here is
        // enough.
        if (!visszaallit(state, db))
            return;
        state.ResumeTiming();
        // kijeloltek() is called inside the timed part on purpose, as floor also reads its list
        // there.
        const KapjakFeladokonyvbeService::Eredmeny e = s.Feltoltes(s.kijeloltek(), b);
        // One failed round ends the run, because a partly filled book would be set against the
        // full work of the floor.
        if (e.hibas) {
            state.SkipWithError(e.hiba.toStdString().c_str());
            return;
        }
        // Overwritten in each round, so the counter gives the entries of one round, 500 when every
        // recipient was entered.
        keszult = e.keszult;
    }
    state.counters["entries"] = keszult;
}

// The same work without the service: the list is read, then each recipient takes seven statements
// in a transaction of its own (claim, entry, audit line, state, one kind and two services). For
// 500 recipients that is 3500 statements and 500 commits a round. The statements are prepared once
// per round, inside the timing, and reused for all recipients.
void floor(benchmark::State &state, const BenchEngine &engine)
{
    if (!prepareOrSkip(state, engine, prepare))
        return;
    QSqlDatabase db = TDataModule1::programConnection();
    const Dialect &d = Dialect::of(db);
    const Valasztas v = valasztas(db);
    // These 30 names are matched by position with the 30 values bound to tetel below. A column
    // added, removed or moved here needs the same change there, or the values land in the wrong
    // columns.
    const QStringList oszlopok{QStringLiteral("FLEv"),
                               QStringLiteral("FeladokonyvID"),
                               QStringLiteral("FLCimzettNev"),
                               QStringLiteral("FLTelepules"),
                               QStringLiteral("FLIranyitoszam"),
                               QStringLiteral("FLUtcanev"),
                               QStringLiteral("FLHazszam"),
                               QStringLiteral("IktKapjaID"),
                               QStringLiteral("IktAlszamID"),
                               QStringLiteral("FLUgyiratszama"),
                               QStringLiteral("FLKuldoneve"),
                               QStringLiteral("FLSulydij"),
                               QStringLiteral("FLKulonszolgdij"),
                               QStringLiteral("FLUvKuldottdij"),
                               QStringLiteral("FLEgyebdij"),
                               QStringLiteral("FLOsszesen"),
                               QStringLiteral("FLKuldesiido"),
                               QStringLiteral("FLSuly"),
                               QStringLiteral("FLVakok"),
                               QStringLiteral("FLLevelID"),
                               QStringLiteral("FLOrszagID"),
                               QStringLiteral("FLUtanvetelBizazon"),
                               QStringLiteral("FLUtanvetelOsszeg"),
                               QStringLiteral("FLErtekNyilvantartasosszeg"),
                               QStringLiteral("FLCimzett_ertcsat"),
                               QStringLiteral("FLCimzett_ertcim"),
                               QStringLiteral("FLFelado_ertcsat"),
                               QStringLiteral("FLFelado_ertcim"),
                               QStringLiteral("RogzitoID"),
                               QStringLiteral("FLfaja")};
    int keszult = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!visszaallit(state, db))
            return;
        state.ResumeTiming();
        // The bench helpers report trouble by throwing, so a single handler below covers the
        // preparing and the running of all statements.
        try {
            // The condition IKPFeladoKonyvbe = 0 makes this a claim: a recipient already taken
            // into a book is not matched. It relies on visszaallit having put the flag back.
            QSqlQuery foglal = benchPrepared(db,
                                             QStringLiteral("UPDATE Iktkapjak SET IKPFeladoKonyvbe = 1, RogzitoID = ?, "
                                                            "IKPLogolas = 1 WHERE IktKapjaID = ? AND "
                                                            "IKPFeladoKonyvbe = 0"));
            // The dialect writes the insert so that it hands back the new IktfeladotetelID, which
            // the kind and service rows need.
            QSqlQuery tetel = benchPrepared(db,
                                            d.insertReturning(QStringLiteral("IktFeladokonyvtetelek"), oszlopok,
                                                              QStringLiteral("IktfeladotetelID")));
            QSqlQuery naplo = benchPrepared(
                db, QStringLiteral("INSERT INTO AdmLog (UserID, EventTypeID, EventStr, ModulID) VALUES (?, ?, ?, ?)"));
            // A second update of the recipient row, kept apart from the claim so that the floor
            // runs the same sequence of steps as the service.
            QSqlQuery allapot = benchPrepared(
                db,
                QStringLiteral("UPDATE Iktkapjak SET IKPAllapotID = 2, RogzitoID = ?, IKPLogolas = 1 WHERE "
                               "IktKapjaID = ?"));
            QSqlQuery faja = benchPrepared(db,
                                           QStringLiteral("INSERT INTO Iktfeladotelelfaja (IktfeladotetelID, "
                                                          "IKTfajaID, Aktiv) VALUES (?, ?, 1)"));
            QSqlQuery tipus = benchPrepared(db,
                                            QStringLiteral("INSERT INTO Iktfeladoteleltipus (IktfeladotetelID, "
                                                           "IktkuldesmodID, Aktiv) VALUES (?, ?, 1)"));
            QSqlQuery lista(db);
            lista.setForwardOnly(true);
            // Template and ordering come from the service, so both sides read the same list. The
            // added text begins with AND, so the template has to end within a WHERE condition and
            // know Iktkapjak as K.
            lista.exec(KapjakFeladokonyvbeService::listaSablon() + QStringLiteral(" AND K.IKPkijelol = 1")
                       + KapjakFeladokonyvbeService::alapRendezes());
            // The whole list is copied into memory before the first write, so the updates of
            // Iktkapjak do not run while a read of the same table is still open.
            QList<QVariantList> sorok;
            while (lista.next()) {
                QVariantList sor;
                // Columns 0 to 10 are copied, as the insert below reaches up to c[10]. The rows
                // are used by position, so a column put into the middle of the service's list
                // would shift the indexes used below.
                for (int i = 0; i < 11; ++i)
                    sor << lista.value(i);
                sorok << sor;
            }
            keszult = 0;
            for (const QVariantList &c : std::as_const(sorok)) {
                // A transaction per recipient mirrors the service. One around the whole list would
                // save 499 of the 500 commits and make the floor too fast to compare with.
                db.transaction();
                benchRun(foglal, {v.user, c[1]});
                // The values follow the order of oszlopok and not that of the list: the fourth
                // column, FLTelepules, takes c[7] and the fifth, FLIranyitoszam, takes c[6]. A
                // missing sender name in c[10] is stored as "-". An empty QVariant is bound as
                // NULL, and the total is the literal 1550 for 1250 + 300. The returned id belongs
                // to the new entry.
                const QVariant id = benchRun(tetel,
                                             {c[0],
                                              v.konyv,
                                              c[5],
                                              c[7],
                                              c[6],
                                              c[8],
                                              c[9],
                                              c[1],
                                              c[2],
                                              c[4],
                                              c[10].isNull() ? QVariant(QStringLiteral("-")) : c[10],
                                              d.currencyToSql(Currency::fromInt(1250)),
                                              d.currencyToSql(Currency::fromInt(300)),
                                              d.currencyToSql(Currency()),
                                              d.currencyToSql(Currency()),
                                              d.currencyToSql(Currency::fromInt(1550)),
                                              d.dateToSql(QDate(2026, 3, 12)),
                                              20,
                                              0,
                                              QVariant(),
                                              QVariant(),
                                              QVariant(),
                                              d.currencyToSql(Currency()),
                                              d.currencyToSql(Currency()),
                                              QVariant(),
                                              QVariant(),
                                              QVariant(),
                                              QVariant(),
                                              v.user,
                                              QStringLiteral("AL")});
                // The 15 has to stay the event type that visszaallit deletes. The recipient's
                // name, c[5], is put into the text, which is built anew for every recipient within
                // the timing.
                benchRun(naplo,
                         {v.user, 15,
                          QStringLiteral("A(z) Feladókönyv nevű ablakon  %1 ügyfél csoportos azonosítójú "
                                         "kimenő levele rögzítésre került.")
                              .arg(c[5].toString()),
                          11});
                benchRun(allapot, {v.user, c[1]});
                benchRun(faja, {id, v.fajta});
                // One row per service, so the two services of the fixture make 1000 link rows in a
                // round.
                for (const qint64 sz : v.szolgaltatasok)
                    benchRun(tipus, {id, sz});
                db.commit();
                ++keszult;
            }
        } catch (const DatasetError &e) {
            // Only the recipient in hand is undone; those committed before stay in the book until
            // the next reset empties it. If the error came from preparing a statement, no
            // transaction is open and there is nothing to undo.
            db.rollback();
            state.SkipWithError(e.message().toStdString().c_str());
            return;
        }
    }
    state.counters["entries"] = keszult;
}

// Registered when the constant is initialised, before main runs. The service comes first and the
// floor second, and the file name is the database name from prepare with ".db" added.
const bool registered = registerOnBenchEngines(QStringLiteral("bench_kapjak"),
                                               QStringLiteral("kalvora_bench_kapjak.db"), "KapjakFeladokonyvbe",
                                               benchmark::kMillisecond, 3, fill_path, floor);

} // namespace kapjak_bench
