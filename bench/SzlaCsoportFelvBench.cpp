// Group recording of 2,000 issued invoices of three items each (one supplier): the register's
// list copied into the group table, SzlaCsoportFelv making the working invoices and the engine
// finishing all of them in one transaction (no print asked), against the same work written by
// hand in one transaction: for each source the working header and its three items with their
// ids from the item counter, then the serial counter moved on, the issued header and items with
// their amounts and the working invoice removed, every statement prepared once. Each iteration
// starts from the same rows (restored outside the timing). On SQLite and, when KALVORA_TEST_PG
// is set, on PostgreSQL. KALVORA_BENCH_CSOPORTFELV sets the number of invoices.

#include "bench/BenchTable.h"
#include "invoicing/model/engine/SzlaDM.h"
#include "invoicing/model/engine/SzlaRoutines.h"
#include "invoicing/model/invoices/SzlaTetelID.h"
#include "invoicing/model/register/CsoportFelv.h"
#include "invoicing/model/register/SzamlakService.h"

#include <QSqlError>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

// Named: the benchmarks build as one unity file.
namespace csoportfelv_bench {

// Read once while the program starts, so filling, resetting and checking all work with the same
// number for the whole run.
const int kSzamlak = benchEnvCount("KALVORA_BENCH_CSOPORTFELV", 2000);
// Every delete and count in this benchmark filters on this supplier, so rows of other suppliers in
// the same database stay out of it.
constexpr int kSzallito = 9201;
// The sources' ids and their items' ids, far from the counters' own.
constexpr int kElsoForras = 50000001;
// Item ids follow from the invoice's position: with 2,000 invoices they run from 500000001 to
// 500006000.
constexpr qint64 kElsoForrasTetel = 500000001;
// All four dates lie in 2026, the year of the numbering row and of the list filter. The new
// invoices therefore match the filter that picks the sources, which is why they have to be removed
// before each iteration.
const QDate kForrasNap(2026, 3, 2);
const QDate kKelte(2026, 6, 1);
const QDate kHatarido(2026, 6, 15);
const QDate kTeljesites(2026, 5, 31);

// The three items of every invoice: unit price, quantity, VAT percent.
struct Tetel {
    // Kept as text and parsed into Currency, so that 99.99 never passes through a binary floating
    // point number.
    const char *egysegAr, *mennyiseg, *afa;
};
// Three VAT rates and one fractional quantity: the first item is 1500 x 3 = 4500 net with 1215 VAT
// at 27 percent, the second is 99.99 x 1.5 = 149.985 before any rounding.
const Tetel kTetelek[] = {{"1500", "3", "27"}, {"99.99", "1.5", "5"}, {"12000", "1", "0"}};

Currency money(const char *text)
{
    // The parse result is dereferenced unchecked, so the text must be a valid number; the callers
    // pass only this file's literals.
    return *Currency::parse(QString::fromLatin1(text));
}

// Runs an already prepared statement with the values bound by position, overwriting those of the
// previous run. This is what lets the loops prepare once and execute thousands of times. The error
// text is written only on failure.
bool exec(QSqlQuery &q, const QVariantList &binds, QString *error)
{
    for (int i = 0; i < binds.size(); ++i)
        q.bindValue(i, binds.at(i));
    if (q.exec())
        return true;
    *error = q.lastError().text();
    return false;
}

// Builds the source invoices, or keeps those already there, so that both benchmarks can start from
// the same rows without writing them again.
bool fill(QSqlDatabase &db, QString *error)
{
    // The schema comes first, as the count below already needs the table.
    if (!Schema::update(db, error))
        return false;
    const Dialect &d = Dialect::of(db);
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM SzlaKimentSzamlaFej WHERE SzallitoID = ? AND SzamlaID >= ?"));
    // A different KALVORA_BENCH_CSOPORTFELV makes the counts differ (2,000 rows found, 500 wanted)
    // and everything is rebuilt. Only the number of headers is compared: after a change to the
    // contents of the rows, the old ones have to be removed for the new ones to be written.
    if (exec(q, {kSzallito, kElsoForras}, error) && q.next() && q.value(0).toInt() == kSzamlak)
        return true;
    // Deletes and inserts share one transaction, so an interrupted fill can't leave headers that
    // the count above would take for a complete set.
    if (!db.transaction()) {
        *error = db.lastError().text();
        return false;
    }
    bool ok = true;
    // The items go first, because their subselect finds them through the headers that the next
    // statement deletes.
    for (const QString &sql :
         {QStringLiteral("DELETE FROM SzlaKimentSzamlaTetel WHERE SzamlaID IN (SELECT SzamlaID FROM "
                         "SzlaKimentSzamlaFej WHERE SzallitoID = ?)"),
          QStringLiteral("DELETE FROM SzlaKimentSzamlaFej WHERE SzallitoID = ?"),
          QStringLiteral("DELETE FROM SzlaSzamlaFej WHERE SzallitoID = ?"),
          QStringLiteral("DELETE FROM SzlaSzallitoSzamlaszam WHERE SzallitoID = ?"),
          QStringLiteral("DELETE FROM SzlaSzallito WHERE SzallitoID = ?")}) {
        QSqlQuery t(db);
        ok = ok && t.prepare(sql) && exec(t, {kSzallito}, error);
    }
    QSqlQuery szallito(db);
    ok = ok
        && szallito.prepare(QStringLiteral("INSERT INTO SzlaSzallito (SzallitoID, SzallitoNev, SzallitoTelepulesID, "
                                           "SzallitoAdoszam, SzallitoSzamlaszam) VALUES (?, 'Csoportos mérés', 1, "
                                           "'12345678-1-12', '11111111-22222222-33333333')"))
        && exec(szallito, {kSzallito}, error);
    QSqlQuery sorszam(db);
    // The sources take serials 1 to kSzamlak, so the next one is 2001 for 2,000 invoices.
    ok = ok
        && sorszam.prepare(QStringLiteral("INSERT INTO SzlaSzallitoSzamlaszam (SzallitoID, Ev, KovetkezoSzamlaSzam, "
                                          "Elotag) VALUES (?, 2026, ?, 'CSF')"))
        && exec(sorszam, {kSzallito, kSzamlak + 1}, error);
    QSqlQuery fej(db);
    QSqlQuery tetel(db);
    ok = ok
        && fej.prepare(QStringLiteral(
            "INSERT INTO SzlaKimentSzamlaFej (SzamlaID, Szamlaszam, SzamlaSorszam, SzamlaEv, SzallitoID, SzallitoNev, "
            "VevoNev, VevoIrsz, VevoTelepules, VevoUtca, VevoHazszam, FizetesiMod, SzamlaKelte, TeljesitesIdeje, "
            "FizetesiHatarido, Peldanyszam, Tipus, Megjegyzes, KerekitesMerteke) VALUES (?, ?, ?, 2026, ?, "
            "'Csoportos mérés', ?, '3300', 'Eger', 'Vár utca', '7', 'Átutalás', ?, ?, ?, 1, 1, 'Havi díj', ?)"))
        && tetel.prepare(QStringLiteral(
            "INSERT INTO SzlaKimentSzamlaTetel (TetelID, SzamlaID, AruCikkNev, EgysegAr, AfaTartalom, Mennyiseg, "
            "MEgyseg, Kedvezmeny, Netto, AfaErtek, Brutto) VALUES (?, ?, 'Bérleti díj', ?, ?, ?, 'hó', ?, ?, ?, ?)"));
    const QVariant nap = d.dateToSql(kForrasNap);
    // The loop ends at the first failed statement, which keeps that statement's text in error.
    for (int i = 0; ok && i < kSzamlak; ++i) {
        const int id = kElsoForras + i;
        // The first source gets id 50000001, serial 1 and the customer "Vevő 1"; the last of 2,000
        // gets id 50002000 and serial 2000.
        ok = exec(fej,
                  {id, Szla::szamlaszam(QStringLiteral("CSF"), i + 1, 2026), i + 1, kSzallito,
                   QStringLiteral("Vevő %1").arg(i + 1), nap, nap, nap, d.currencyToSql(money("1"))},
                  error);
        for (int n = 0; ok && n < 3; ++n) {
            const Tetel &t = kTetelek[n];
            // Mind the order of arguments: price, quantity, discount, VAT, while the insert below
            // binds price, VAT, quantity, discount.
            const Szla::TetelOsszeg o = Szla::tetelOsszeg(money(t.egysegAr), money(t.mennyiseg), Currency(),
                                                          money(t.afa));
            // Three ids are set aside for each invoice: the second invoice (i = 1) has 500000004
            // to 500000006.
            ok = exec(tetel,
                      {kElsoForrasTetel + qint64(i) * 3 + n, id, d.currencyToSql(money(t.egysegAr)),
                       d.currencyToSql(money(t.afa)), d.currencyToSql(money(t.mennyiseg)), d.currencyToSql(Currency()),
                       d.currencyToSql(o.Netto), d.currencyToSql(o.AfaErtek), d.currencyToSql(o.Brutto)},
                      error);
        }
    }
    // A failed statement and a failed commit both end in the rollback below.
    if (ok && db.commit())
        return true;
    db.rollback();
    return false;
}

// Both benchmarks open the database under this one name, so the second finds the rows that fill
// made for the first. On false the callers simply return.
bool open(benchmark::State &state, const BenchEngine &engine, QSqlDatabase &db)
{
    return openBenchOrSkip(state, ownBenchDatabase(engine, QStringLiteral("kalvora_bench_csoportfelv")), fill, db);
}

// The rows every iteration starts from: the sources only, the serial counter after them.
bool alaphelyzet(benchmark::State &state, QSqlDatabase &db)
{
    // New invoices get ids from the counter, below kElsoForras, so the id limit spares the
    // sources. The limit is written into the text, which leaves one placeholder in each statement
    // and lets the same exec call serve all four. With the serial put back, every iteration hands
    // out the same numbers, 2001 to 4000 for 2,000 invoices.
    for (const QString &sql :
         {QStringLiteral("DELETE FROM SzlaKimentSzamlaTetel WHERE SzamlaID IN (SELECT SzamlaID FROM "
                         "SzlaKimentSzamlaFej WHERE SzallitoID = ? AND SzamlaID < %1)")
              .arg(kElsoForras),
          QStringLiteral("DELETE FROM SzlaKimentSzamlaFej WHERE SzallitoID = ? AND SzamlaID < %1").arg(kElsoForras),
          QStringLiteral("DELETE FROM SzlaSzamlaFej WHERE SzallitoID = ?"),
          QStringLiteral("UPDATE SzlaSzallitoSzamlaszam SET KovetkezoSzamlaSzam = %1 WHERE SzallitoID = ?")
              .arg(kSzamlak + 1)}) {
        QSqlQuery q(db);
        q.prepare(sql);
        QString error;
        if (!exec(q, {kSzallito}, &error)) {
            // SkipWithError doesn't leave the benchmark loop by itself; the false makes the caller
            // return.
            state.SkipWithError(error.toStdString().c_str());
            return false;
        }
    }
    return true;
}

// The new invoices issued by the iteration; a run that issued fewer is marked failed.
bool ellenorzes(benchmark::State &state, QSqlDatabase &db)
{
    QSqlQuery q(db);
    // Counting the distinct serials as well catches a number given out twice: 2,000 invoices with
    // 1,999 different serials fail.
    q.prepare(QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT SzamlaSorszam) FROM SzlaKimentSzamlaFej "
                             "WHERE SzallitoID = ? AND SzamlaID < ?"));
    QString error;
    if (!exec(q, {kSzallito, kElsoForras}, &error) || !q.next() || q.value(0).toInt() != kSzamlak
        || q.value(1).toInt() != kSzamlak) {
        // When the query ran but the counts differ, the error part of the message is empty and the
        // number of invoices tells what happened.
        state.SkipWithError(qPrintable(QStringLiteral("kiadott számlák: %1 %2").arg(q.value(0).toInt()).arg(error)));
        return false;
    }
    return true;
}

// Dialogs that ask nothing: the numbering row is there.
class CsendesDialogs : public SzlaDialogs {
public:
    // Never reports a cancel, so the engine isn't asked to stop halfway through the group.
    struct Lepes : SzlaProgress {
        void step() override { }
        bool cancelled() const override { return false; }
    };
    // The three questions answer false and leave their reference arguments as they came.
    bool inputString(const QString &, const QString &, QString &, int) override { return false; }
    bool peldanyszam(int, const QString &, int &, bool &) override { return false; }
    bool stornoSzamla(const QString &, int, bool &, QDate &) override { return false; }
    std::unique_ptr<SzlaProgress> progress(const QString &, int, bool) override { return std::make_unique<Lepes>(); }
};

void path(benchmark::State &state, const BenchEngine &engine)
{
    QSqlDatabase db;
    if (!open(state, engine, db))
        return;
    // The registration, the filter and its parameters are made before the loop and so stay out of
    // the timing.
    registerSzlaRoutines();
    SzamlakService::Szuro szuro;
    // Year and supplier together must select exactly the sources; the row count is compared with
    // kSzamlak after the copy.
    szuro.ev = 2026;
    szuro.szallitoID = kSzallito;
    const QList<Param> params = SzamlakService::ListaParameterek(Dialect::of(db), szuro);
    CsendesDialogs dialogs;
    for (auto _ : state) {
        state.PauseTiming();
        if (!alaphelyzet(state, db))
            return;
        state.ResumeTiming();
        const QString tabla = CsoportFelv::UjTablaNev();
        const int n = CsoportFelv::Letrehozas(db, tabla, SzamlakService::ListaSql(), params);
        // The dates go in as issue, due, completion. The call works on the group table just
        // created, so it can't be moved before Letrehozas.
        const RoutineResult r = CsoportFelv::SzlaCsoportFelv(db, tabla, kKelte, kHatarido, kTeljesites);
        if (n != kSzamlak || !r.ok()) {
            state.SkipWithError(qPrintable(QStringLiteral("%1 sor, %2 %3").arg(n).arg(r.code).arg(r.message)));
            return;
        }
        QList<int> idk;
        QSqlQuery q(db);
        // A table name can't be bound as a value, so it is put into the text. The ids are read
        // only after SzlaCsoportFelv has run, and are passed to the engine in Sor order.
        q.exec(QStringLiteral("SELECT SzamlaID FROM %1 ORDER BY Sor").arg(tabla));
        while (q.next())
            idk << q.value(0).toInt();
        // Closes the read before the engine writes and the table is dropped; SQLite refuses to
        // drop a table while a statement is still reading.
        q.finish();
        TSzlaDM engineDM(db, dialogs);
        // The result is only kept here and judged after Eldobas, so the group table is dropped
        // even when finishing failed.
        const bool kesz = engineDM.FinishSzamlakEgyben(0, idk, 0, 0);
        CsoportFelv::Eldobas(db, tabla);
        state.PauseTiming();
        if (!kesz || !ellenorzes(state, db))
            return;
        // Started again before the iteration ends, because the next one begins with a pause.
        state.ResumeTiming();
    }
}

// The same work by hand in three stages: read all the source items into memory, prepare the six
// statements, then write invoice by invoice, all within one transaction.
void floor(benchmark::State &state, const BenchEngine &engine)
{
    QSqlDatabase db;
    if (!open(state, engine, db))
        return;
    const Dialect &d = Dialect::of(db);
    for (auto _ : state) {
        state.PauseTiming();
        if (!alaphelyzet(state, db))
            return;
        state.ResumeTiming();
        QString error;
        db.transaction();
        QSqlQuery forrasok(db);
        forrasok.setForwardOnly(true);
        // Takes the sources of the year as a half-open range, leaving out those with a storno or
        // credit mark. The order by SzamlaID is essential: the grouping below recognises an
        // invoice by its items standing next to each other.
        forrasok.prepare(QStringLiteral(
            "SELECT K.SzamlaID, T.EgysegAr, T.AfaTartalom, T.Mennyiseg, T.Kedvezmeny, T.AruCikkNev, T.MEgyseg "
            "FROM SzlaKimentSzamlaFej K JOIN SzlaKimentSzamlaTetel T ON T.SzamlaID = K.SzamlaID "
            "WHERE K.SzallitoID = ? AND K.TeljesitesIdeje >= ? AND K.TeljesitesIdeje < ? AND K.StornoSzamla = 0 "
            "AND K.StornoKeszult = 0 AND K.JovairoSzamla = 0 AND K.JovairoKeszult = 0 ORDER BY K.SzamlaID, T.TetelID"));
        if (!exec(forrasok, {kSzallito, d.dateToSql(QDate(2026, 1, 1)), d.dateToSql(QDate(2027, 1, 1))}, &error)) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
        // One id for each invoice and one line for each item, 2,000 and 6,000 by default.
        // Everything is read before the first insert, since the writes go into the tables this
        // query reads.
        QList<int> szamlak;
        QList<QVariantList> tetelek;
        while (forrasok.next()) {
            const int id = forrasok.value(0).toInt();
            if (szamlak.isEmpty() || szamlak.last() != id)
                szamlak << id;
            // Positions used further down: 0 source id, 1 price, 2 VAT, 3 quantity, 4 discount, 5
            // item name, 6 unit.
            tetelek << QVariantList{id,
                                    forrasok.value(1),
                                    forrasok.value(2),
                                    forrasok.value(3),
                                    forrasok.value(4),
                                    forrasok.value(5),
                                    forrasok.value(6)};
        }
        forrasok.finish();

        QSqlQuery munkaFej(db), munkaTetel(db), sorszam(db), kiadottFej(db), kiadottTetel(db), torles(db);
        // Put into both the column list and the select list of the two header inserts, so the two
        // orders can't drift apart.
        const QString oszlopok = QStringLiteral(
            "SzallitoID, SzallitoNev, UgyfelID, JogiszemelyID, DolgozoID, VevoNev, VevoIrsz, VevoTelepules, VevoUtca, "
            "VevoHazszam, VevoHrsz, VevoAdoszam, FizetesiMod, Peldanyszam, Tipus, Megjegyzes, PenzNemRovidNev, "
            "KerekitesMerteke");
        munkaFej.prepare(QStringLiteral("INSERT INTO SzlaSzamlaFej (SzamlaKelte, TeljesitesIdeje, FizetesiHatarido, "
                                        "%1) SELECT ?, ?, ?, %1 FROM SzlaKimentSzamlaFej WHERE SzamlaID = ? "
                                        "RETURNING SzamlaID")
                             .arg(oszlopok));
        munkaTetel.prepare(
            QStringLiteral("INSERT INTO SzlaSzamlaTetel (TetelID, SzamlaID, AruCikkNev, EgysegAr, "
                           "AfaTartalom, Mennyiseg, MEgyseg, Kedvezmeny) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
        // The subtraction gives the serial just taken: a counter at 2001 becomes 2002 and the
        // statement returns 2001.
        sorszam.prepare(
            QStringLiteral("UPDATE SzlaSzallitoSzamlaszam SET KovetkezoSzamlaSzam = KovetkezoSzamlaSzam + 1 "
                           "WHERE SzallitoID = ? AND Ev = 2026 RETURNING KovetkezoSzamlaSzam - 1, Elotag"));
        // Copies from the working header, dates included, so it has to run before that header is
        // deleted.
        kiadottFej.prepare(QStringLiteral("INSERT INTO SzlaKimentSzamlaFej (SzamlaID, Szamlaszam, SzamlaSorszam, "
                                          "SzamlaEv, SzamlaKelte, TeljesitesIdeje, FizetesiHatarido, %1) SELECT "
                                          "SzamlaID, ?, ?, 2026, SzamlaKelte, TeljesitesIdeje, FizetesiHatarido, %1 "
                                          "FROM SzlaSzamlaFej WHERE SzamlaID = ?")
                               .arg(oszlopok));
        kiadottTetel.prepare(QStringLiteral(
            "INSERT INTO SzlaKimentSzamlaTetel (TetelID, SzamlaID, AruCikkNev, EgysegAr, AfaTartalom, Mennyiseg, "
            "MEgyseg, Kedvezmeny, Netto, AfaErtek, Brutto, KedvezmenyEgysegAr, KedvezmenyNetto, KedvezmenyAfa, "
            "KedvezmenyBrutto, BaseNetto, BaseAfa, BaseBrutto) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
            "?, ?)"));
        torles.prepare(QStringLiteral("DELETE FROM SzlaSzamlaFej WHERE SzamlaID = ?"));
        const QVariant kelte = d.dateToSql(kKelte), hatarido = d.dateToSql(kHatarido),
                       teljesites = d.dateToSql(kTeljesites);
        bool ok = true;
        // Runs on across the invoices, so the item list is walked once: the third invoice starts
        // at t = 6.
        qsizetype t = 0;
        for (int i = 0; ok && i < szamlak.size(); ++i) {
            // Bound as issue, completion, due, in the order of the insert's columns and not of the
            // declarations above.
            ok = exec(munkaFej, {kelte, teljesites, hatarido, szamlak.at(i)}, &error) && munkaFej.next();
            const int uj = ok ? munkaFej.value(0).toInt() : 0;
            // Closes the RETURNING result, so the statement can run again for the next invoice and
            // isn't left open at the commit.
            munkaFej.finish();
            QList<QVariantList> sajat;
            for (; ok && t < tetelek.size() && tetelek.at(t).at(0).toInt() == szamlak.at(i); ++t) {
                const QVariantList &s = tetelek.at(t);
                const qint64 tetelID = SzlaTetelID::next(db);
                ok = exec(munkaTetel, {tetelID, uj, s.at(5), s.at(1), s.at(2), s.at(3), s.at(6), s.at(4)}, &error);
                // Putting the new item id in front shifts every position by one: the price,
                // s.at(1) here, is s.at(2) in the loop below.
                sajat << (QVariantList{tetelID} + s);
            }
            ok = ok && exec(sorszam, {kSzallito}, &error) && sorszam.next();
            const int szam = ok ? sorszam.value(0).toInt() : 0;
            sorszam.finish();
            ok = ok && exec(kiadottFej, {Szla::szamlaszam(QStringLiteral("CSF"), szam, 2026), szam, uj}, &error);
            for (const QVariantList &s : sajat) {
                if (!ok)
                    break;
                const Szla::TetelOsszeg o = Szla::tetelOsszeg(d.currencyFromSql(s.at(2)), d.currencyFromSql(s.at(4)),
                                                              d.currencyFromSql(s.at(5)), d.currencyFromSql(s.at(3)));
                // The issued item keeps the id its working item got from SzlaTetelID.
                ok = exec(kiadottTetel,
                          {s.at(0), uj, s.at(6), s.at(2), s.at(3), s.at(4), s.at(7), s.at(5), d.currencyToSql(o.Netto),
                           d.currencyToSql(o.AfaErtek), d.currencyToSql(o.Brutto),
                           d.currencyToSql(o.KedvezmenyEgysegAr), d.currencyToSql(o.KedvezmenyNetto),
                           d.currencyToSql(o.KedvezmenyAfa), d.currencyToSql(o.KedvezmenyBrutto),
                           d.currencyToSql(o.BaseNetto), d.currencyToSql(o.BaseAfa), d.currencyToSql(o.BaseBrutto)},
                          &error);
            }
            ok = ok && exec(torles, {uj}, &error);
        }
        if (!ok || !db.commit()) {
            db.rollback();
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
        state.PauseTiming();
        if (!ellenorzes(state, db))
            return;
        state.ResumeTiming();
    }
}

// Nothing needs to read this value; its initialiser registers both benchmarks before main starts.
const bool registered = registerOnBenchEngines(QStringLiteral("bench_csoportfelv"),
                                               QStringLiteral("kalvora_bench_csoportfelv.db"), "SzlaCsoportFelv",
                                               benchmark::kMillisecond, 3, path, floor);

} // namespace csoportfelv_bench
