// The group registration run: mode 1 for KALVORA_BENCH_CSOPORTOS_PERSONS persons (2,000 by default), each
// a case with its first document from the templates; mode 2 for a quarter as many persons under
// four cases. Against the same saves through the case service by hand (values filled in
// advance, no templates, no run log), one transaction per registration as the run has, with the
// audit lines the run must write (type 15: the total, each person's line in the registration's
// transaction, the end; each person's name read once). On SQLite and, when KALVORA_TEST_PG is
// set, on PostgreSQL.
//
// And the write-back into the local-tax program's DBF file of 30,000 records
// (count from KALVORA_BENCH_DBF_RECORDS): every record's registration number and mark written
// through DbfTable by record number; against the same bytes written by hand at their offsets
// into the open file. The file is made once per run in a temporary folder.

#include "bench/BenchTable.h"
#include "common/model/base/ProgramIdentity.h"
#include "registry/model/numbering/IktatoRoutines.h"
#include "platform/data/SqlRows.h"
#include "platform/data/SqlRun.h"
#include "platform/files/CodePage.h"
#include "platform/files/DbfTable.h"
#include "platform/files/DbfWriter.h"
#include "registry/model/registration/CsoportosFuttatasService.h"
#include "registry/model/registration/IktatasService.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <benchmark/benchmark.h>

// Named: the benchmarks build as one unity file.
namespace csoportos_futtatas_bench {

// Read from the environment at each call. The file is filled to this count, and both DBF
// benchmarks walk the records up to it and report their speed by it, so the value must stay the
// same while the process runs.
int rekordok()
{
    return benchEnvCount("KALVORA_BENCH_DBF_RECORDS", 30000);
}

// Order and widths matter beyond making the file: BM_DbfVisszairasKezzel has the widths of the six
// columns before UGYIRATSZ written into its offset, and its single write relies on IKTATVA
// following UGYIRATSZ directly. A column added, moved or resized up to there needs the same change
// in that function.
const QList<DbfColumn> &oszlopok()
{
    static const QList<DbfColumn> o{
        {QStringLiteral("ADOZOAZON"), 'C', 6, 0}, {QStringLiteral("NEV"), 'C', 30, 0},
        {QStringLiteral("IRSZ"), 'C', 4, 0},      {QStringLiteral("UTCA"), 'C', 30, 0},
        {QStringLiteral("UGYTIPUS"), 'C', 2, 0},  {QStringLiteral("ELOADO"), 'C', 2, 0},
        {QStringLiteral("UGYIRATSZ"), 'C', 20, 0}, {QStringLiteral("IKTATVA"), 'C', 1, 0},
        {QStringLiteral("ADOTARGY"), 'C', 15, 0}, {QStringLiteral("SORSZ"), 'C', 4, 0},
        {QStringLiteral("NAPLO"), 'C', 3, 0},     {QStringLiteral("HATSZAM"), 'N', 5, 0}};
    return o;
}

// The file of the run, made at the first call.
QString fajl()
{
    // Static, so the folder lasts until the process ends; a local QTemporaryDir would delete the
    // folder with the file on return.
    static QTemporaryDir dir;
    static QString path;
    if (!path.isEmpty())
        return path;
    path = dir.filePath(QStringLiteral("revexa.dbf"));
    DbfWriter w;
    // The empty path is the failure sign both benchmarks test for, and it makes a later call try
    // again.
    if (!w.open(path, oszlopok(), CodePage::CP852))
        return path = QString();
    // UGYIRATSZ and IKTATVA are left without a value, being the two fields the benchmarks write.
    // At the default count the last identifier, A30000, fills the six characters of ADOZOAZON
    // exactly, and i % 1000 keeps HATSZAM within three digits.
    for (int i = 1; i <= rekordok(); ++i)
        w.appendRecord({QStringLiteral("A%1").arg(i), QStringLiteral("Adózó Ödön %1").arg(i), QStringLiteral("7400"),
                        QStringLiteral("Fő utca %1.").arg(i), QStringLiteral("EH"), QVariant(), QVariant(), QVariant(),
                        QStringLiteral("Hrsz %1").arg(i), QVariant(), QVariant(), i % 1000});
    // Closed before the path is handed out, because both benchmarks open the file again by name.
    w.close();
    return path;
}

// The registration number for record i: 1 gives "1/2026.ÉP.", and 30000 gives 14 characters,
// within the 20 of UGYIRATSZ.
QString szam(int i)
{
    return QStringLiteral("%1/2026.ÉP.").arg(i);
}

void BM_DbfVisszairas(benchmark::State &state)
{
    // Asked for before the loop, so that whichever of the two benchmarks runs first makes the file
    // outside the measured time.
    const QString path = fajl();
    if (path.isEmpty()) {
        state.SkipWithError("the DBF file could not be made");
        return;
    }
    for (auto _ : state) {
        // Opening belongs to the measured pass here, as it does in the version by hand. Passes
        // after the first write the same values over themselves, so the file does not grow from
        // pass to pass.
        DbfTable t;
        if (!t.open(path, true)) {
            state.SkipWithError(t.errorString().toStdString().c_str());
            return;
        }
        for (int n = 1; n <= rekordok(); ++n)
            if (!t.writeFields(n, {{QStringLiteral("UGYIRATSZ"), szam(n)}, {QStringLiteral("IKTATVA"), QStringLiteral("*")}})) {
                state.SkipWithError(t.errorString().toStdString().c_str());
                return;
            }
    }
    // Counts records rather than passes, so the two benchmarks can be compared as records per
    // second.
    state.SetItemsProcessed(state.iterations() * rekordok());
}

void BM_DbfVisszairasKezzel(benchmark::State &state)
{
    const QString path = fajl();
    if (path.isEmpty()) {
        state.SkipWithError("the DBF file could not be made");
        return;
    }
    for (auto _ : state) {
        QFile f(path);
        if (!f.open(QIODevice::ReadWrite)) {
            state.SkipWithError("the DBF file could not be opened");
            return;
        }
        // A DBF header holds its own length in bytes 8 and 9 and the record length in bytes 10 and
        // 11, both little-endian, so the first 12 bytes are enough to find a record.
        const QByteArray fej = f.read(12);
        const qint64 fejHossz = qFromLittleEndian<quint16>(fej.constData() + 8);
        const qint64 hossz = qFromLittleEndian<quint16>(fej.constData() + 10);
        // One byte for the deletion mark, then the widths of ADOZOAZON, NEV, IRSZ, UTCA, UGYTIPUS
        // and ELOADO: 75, the place in the record where UGYIRATSZ begins.
        const qint64 mezo = 1 + 6 + 30 + 4 + 30 + 2 + 2;
        for (int n = 1; n <= rekordok(); ++n) {
            // Cut and padded after the encoding, since the field's width is counted in bytes of
            // the code page. "1/2026.ÉP." becomes 10 bytes, gets 10 spaces and then the mark, so
            // one write of 21 bytes covers both fields.
            QByteArray b = encodeCodePage(szam(n), CodePage::CP852).left(20);
            b += QByteArray(20 - b.size(), ' ') + '*';
            // Records are numbered from 1, hence n - 1. The widths add up to 122, with the
            // deletion mark 123, so record 3 is written at the header length + 246 + 75.
            f.seek(fejHossz + (n - 1) * hossz + mezo);
            f.write(b);
            // Hands over the bytes record by record instead of letting QFile's buffer hold them
            // back.
            f.flush();
        }
    }
    state.SetItemsProcessed(state.iterations() * rekordok());
}

BENCHMARK(BM_DbfVisszairas)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DbfVisszairasKezzel)->Unit(benchmark::kMillisecond);

} // namespace csoportos_futtatas_bench


namespace csoportos_futtatas_bench {

// The name that ties the seeded rows together: the unit, the book, the filing code and both
// templates carry it, elokeszit() checks for it before inserting, and kulcsok() finds the rows by
// it.
const QString kKonyv = QStringLiteral("Csoportos mérése");

int szemelyek()
{
    return benchEnvCount("KALVORA_BENCH_CSOPORTOS_PERSONS", 2000);
}

// Can be repeated on a database that is already filled, since the inserts add only what is
// missing. The order counts: the book looks up the unit, the band the book, and the templates the
// filing code and the deadline. Clients are topped up by number: with 500 present and 2,000
// wanted, only 501 to 2000 are added, and with more than enough present none are.
bool elokeszit(QSqlDatabase &db, QString *error)
{
    if (!benchSchema(db, 12, error))
        return false;
    registerIktatoRoutines();
    return runBenchSteps(
        db,
        {QStringLiteral("INSERT INTO IktSzervEgyseg (SzervNev) SELECT '%1' WHERE NOT EXISTS "
                        "(SELECT 1 FROM IktSzervEgyseg WHERE SzervNev = '%1')")
             .arg(kKonyv),
         QStringLiteral("INSERT INTO IratIranya (Megnevezes) SELECT 'Bejövő külső' WHERE NOT EXISTS "
                        "(SELECT 1 FROM IratIranya)"),
         QStringLiteral("INSERT INTO IktElintezesiIdo (Megnevezes, NapokSzama, Munkanapokszama, Egyedi, "
                        "Alapertelmezett) SELECT '30 nap', 30, 0, 0, 1 WHERE NOT EXISTS "
                        "(SELECT 1 FROM IktElintezesiIdo)"),
         QStringLiteral("INSERT INTO IktIrattariJel (Kod, Megnevezes, ev) SELECT 'C1', '%1', 2026 WHERE NOT EXISTS "
                        "(SELECT 1 FROM IktIrattariJel WHERE Megnevezes = '%1')")
             .arg(kKonyv),
         QStringLiteral("INSERT INTO IktIktatoKonyv (IKKod, IKNev, IKEv, SzervID) SELECT 'CM', '%1', 2026, "
                        "(SELECT MAX(SzervID) FROM IktSzervEgyseg WHERE SzervNev = '%1') WHERE NOT EXISTS "
                        "(SELECT 1 FROM IktIktatoKonyv WHERE IKNev = '%1')")
             .arg(kKonyv),
         QStringLiteral("INSERT INTO IktSavok (SavMegnev, SavIktatoKonyv, SavAlsohatar, SavKovetkezo, SzervEgysegID) "
                        "SELECT 'Sáv', K.IktatoKonyvID, 1, 1, K.SzervID FROM IktIktatoKonyv K WHERE K.IKNev = '%1' "
                        "AND NOT EXISTS (SELECT 1 FROM IktSavok S WHERE S.SavIktatoKonyv = K.IktatoKonyvID)")
             .arg(kKonyv),
         QStringLiteral("INSERT INTO IktSablonFoszam (IktSablonFoszamNev, IFTargy, IFIrattariJel) SELECT '%1', "
                        "'<Ugyfel> kérelme', (SELECT MIN(ID) FROM IktIrattariJel WHERE Megnevezes = '%1') "
                        "WHERE NOT EXISTS (SELECT 1 FROM IktSablonFoszam WHERE IktSablonFoszamNev = '%1')")
             .arg(kKonyv),
         QStringLiteral("INSERT INTO IktSablonAlszam (IktSablonAlszamNev, IATargy, IAElintIdo) SELECT '%1', "
                        "'Értesítés: <Ugyfel>', (SELECT MIN(ID) FROM IktElintezesiIdo) "
                        "WHERE NOT EXISTS (SELECT 1 FROM IktSablonAlszam WHERE IktSablonAlszamNev = '%1')")
             .arg(kKonyv),
         QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                        "INSERT INTO SzeUgyfel (UgyfelNev) SELECT 'Csoport Mérés ' || i FROM n "
                        "WHERE i > (SELECT COUNT(*) FROM SzeUgyfel WHERE UgyfelNev LIKE 'Csoport Mérés %')")
             .arg(szemelyek())},
        {}, error);
}

// Zero stands for a row that was not found: MIN over no rows gives NULL, which toLongLong() turns
// into 0.
struct Kulcsok {
    qint64 konyv = 0, sav = 0, szerv = 0, tetel = 0, elint = 0, irany = 0, foszamSablon = 0, alszamSablon = 0;
    QList<qint64> ugyfelek;
};

Kulcsok kulcsok(const QSqlDatabase &db)
{
    // Binds the shared name as the only parameter, so it serves just the queries that search by
    // that name; the band, the deadline and the direction are read without it.
    const auto id = [&db](const QString &sql) { return runScalar(db, sql, {kKonyv}).toLongLong(); };
    Kulcsok k;
    k.konyv = id(QStringLiteral("SELECT MIN(IktatoKonyvID) FROM IktIktatoKonyv WHERE IKNev = ?"));
    // Needs k.konyv from the line before, as the band is found through its book.
    k.sav = runScalar(db, QStringLiteral("SELECT MIN(SavID) FROM IktSavok WHERE SavIktatoKonyv = ?"), {k.konyv})
                .toLongLong();
    k.szerv = id(QStringLiteral("SELECT MIN(SzervID) FROM IktIktatoKonyv WHERE IKNev = ?"));
    k.tetel = id(QStringLiteral("SELECT MIN(ID) FROM IktIrattariJel WHERE Megnevezes = ?"));
    k.foszamSablon = id(QStringLiteral("SELECT MIN(IktSablonFoszamID) FROM IktSablonFoszam WHERE IktSablonFoszamNev = ?"));
    k.alszamSablon = id(QStringLiteral("SELECT MIN(IktSablonAlszamID) FROM IktSablonAlszam WHERE IktSablonAlszamNev = ?"));
    k.elint = runScalar(db, QStringLiteral("SELECT MIN(ID) FROM IktElintezesiIdo")).toLongLong();
    k.irany = runScalar(db, QStringLiteral("SELECT MIN(ID) FROM IratIranya")).toLongLong();
    // Ordered by key, so that the service's run and the run by hand take the same persons when
    // they cut the list to its first part.
    for (const QVariantList &s : runRows(db, QStringLiteral("SELECT UgyfelID FROM SzeUgyfel WHERE UgyfelNev LIKE "
                                                            "'Csoport Mérés %' ORDER BY UgyfelID")))
        k.ugyfelek << s.at(0).toLongLong();
    return k;
}

// The band emptied, and in mode 2 its four cases made anew.
QList<qint64> urit(const QSqlDatabase &db, const Kulcsok &k, int ugyek)
{
    // Finds the band's cases through IktFoszam, which is why the documents and the case log go
    // first: with the cases already deleted it would match nothing and those rows would stay.
    const QString cases = QStringLiteral("SELECT IktFoszamID FROM IktFoszam WHERE IFSavID = ?");
    runInTransaction(db, [&] {
        runStatement(db, QStringLiteral("DELETE FROM IktAlszam WHERE IktFoszamID IN (%1)").arg(cases), {k.sav});
        runStatement(db, QStringLiteral("DELETE FROM IktFoszamNaplo WHERE IktFoszamID IN (%1)").arg(cases), {k.sav});
        runStatement(db, QStringLiteral("DELETE FROM IktFoszam WHERE IFSavID = ?"), {k.sav});
        // Numbering starts again from the band's lower limit, so a pass does not continue where
        // the previous one stopped.
        runStatement(db, QStringLiteral("UPDATE IktSavok SET SavKovetkezo = SavAlsohatar WHERE SavID = ?"), {k.sav});
        // Clears the audit lines of this type from the whole table, whoever wrote them, so that
        // the log does not grow from pass to pass.
        runStatement(db, QStringLiteral("DELETE FROM AdmLog WHERE EventTypeID = 15"));
    });
    QList<qint64> out;
    const IktatasService s(db, QStringLiteral("Csoportos Iktatás"), -1000, programIdentity().ProgramType);
    // Mode 1 passes 0 and gets an empty list, as its run makes the cases itself. In mode 2 the
    // cases belong to the first client, so the client list must not be empty; both callers check
    // that beforehand.
    for (int i = 0; i < ugyek; ++i) {
        FoszamMentes f;
        f.ev = 2026;
        f.savID = k.sav;
        f.mezok = {{QStringLiteral("IFTargy"), QStringLiteral("Ügy")}, {QStringLiteral("IFIrattariJel"), k.tetel},
                   {QStringLiteral("IFSzervEgysegID"), k.szerv}, {QStringLiteral("kozosID"), k.ugyfelek.first()}};
        out << s.mentFoszam(f).id;
    }
    analyzeBenchTables(db, {QStringLiteral("IktFoszam"), QStringLiteral("IktAlszam")});
    return out;
}

// Keeps the first failure line.
struct Csendes : CsoportosFuttatasKijelzo {
    // Lines are dropped without being stored, and once a failure is kept the test stops at
    // hiba.empty(), so the display adds little to the measured time.
    void sor(const QString &s) override
    {
        if (hiba.empty() && s.startsWith(QStringLiteral("Hiba: ")))
            hiba = s.toStdString();
    }
    // A std::string, because its c_str() goes straight to SkipWithError.
    std::string hiba;
};

// Measures the service. The order is put together once before the loop, and only its case list
// changes from pass to pass, since urit() makes new cases in mode 2.
void futtat(benchmark::State &state, const BenchEngine &engine, int mod)
{
    QSqlDatabase db;
    if (!openBenchOrSkip(state, engine, elokeszit, db))
        return;
    const Kulcsok k = kulcsok(db);
    // A database filled earlier may hold more clients than asked for, which is fine because the
    // list is cut below; fewer would shrink the run unnoticed.
    if (!k.sav || k.ugyfelek.size() < szemelyek()) {
        state.SkipWithError("the benchmark's book or clients are missing");
        return;
    }
    CsoportosFuttatas f;
    f.mod = mod;
    f.ev = 2026;
    f.iktatoKonyvID = k.konyv;
    f.savID = k.sav;
    f.szervEgysegID = k.szerv;
    // Only mode 1 makes the first document along with the case; mode 2 adds documents to cases
    // that exist already.
    f.elsoAlszam = mod == 1;
    f.iktatasDatuma = QDate(2026, 3, 2);
    f.foszamSablon = k.foszamSablon;
    f.alszamSablon = k.alszamSablon;
    // With the default 2,000 persons mode 2 takes 500, and 500 persons under 4 cases again make
    // 2,000 documents.
    f.ugyfelek = k.ugyfelek.mid(0, mod == 1 ? szemelyek() : szemelyek() / 4);
    const CsoportosFuttatasService run(db, -1000, programIdentity().ProgramType);
    Csendes csendes;
    for (auto _ : state) {
        state.PauseTiming();
        // Done with the clock stopped, so neither the deletes nor the four new cases count towards
        // the run.
        f.foszamok = urit(db, k, mod == 1 ? 0 : 4);
        state.ResumeTiming();
        const auto e = mod == 1 ? run.CreateGroupMainNumbers(f, csendes) : run.CreateGroupSubNumbers(f, csendes);
        // One failed person is enough to void the measurement; the reason is the first failure
        // line the display kept.
        if (e.sikertelen > 0) {
            state.SkipWithError(csendes.hiba.c_str());
            return;
        }
    }
}

// The floor for futtat(): the same setup, the same persons and the same emptying between passes,
// but with the saves called directly.
void kezzel(benchmark::State &state, const BenchEngine &engine, int mod)
{
    QSqlDatabase db;
    if (!openBenchOrSkip(state, engine, elokeszit, db))
        return;
    const Kulcsok k = kulcsok(db);
    if (!k.sav || k.ugyfelek.size() < szemelyek()) {
        state.SkipWithError("the benchmark's book or clients are missing");
        return;
    }
    const IktatasService s(db, QStringLiteral("Csoportos Iktatás"), -1000, programIdentity().ProgramType);
    const QList<qint64> ugyfelek = k.ugyfelek.mid(0, mod == 1 ? szemelyek() : szemelyek() / 4);
    // One document object serves the whole run; its case and person are overwritten before each
    // save. The due date is written out ready: 2 March plus the 30 days of the seeded deadline is
    // 1 April.
    AlszamMentes irat;
    irat.mezok = {{QStringLiteral("IATargy"), QStringLiteral("Értesítés")},
                  {QStringLiteral("IranyID"), k.irany},
                  {QStringLiteral("IAElintIdo"), k.elint},
                  {QStringLiteral("IABeerkezesideje"), QDate(2026, 3, 2)},
                  {QStringLiteral("ElintezesHatarido"), QDate(2026, 4, 1)}};
    // The user goes in through a subselect, so an id that AdmUser does not hold is stored as NULL.
    // The insert uses the same connection as the saves and so belongs to whatever transaction is
    // open when it is called.
    const auto naplo = [&db](const QString &szoveg) {
        runRows(db,
                QStringLiteral("INSERT INTO AdmLog (UserID, EventTypeID, EventStr, ModulID) "
                               "VALUES ((SELECT UserID FROM AdmUser WHERE UserID = ?), ?, ?, ?)"),
                {-1000, CsoportosFuttatasService::NaploTipus, szoveg, programIdentity().ProgramType});
    };
    for (auto _ : state) {
        state.PauseTiming();
        const QList<qint64> ugyek = urit(db, k, mod == 1 ? 0 : 4);
        state.ResumeTiming();
        bool ok = true;
        const qsizetype darab = mod == 1 ? ugyfelek.size() : ugyfelek.size() * ugyek.size();
        naplo(mod == 1 ? QStringLiteral("Összesen %1 főszám kerül rögzítésre.").arg(darab)
                       : QStringLiteral("Összesen %1 alszám rögzítésre.").arg(darab));
        for (const qint64 ugyfel : ugyfelek) {
            // Read outside the transactions, and in mode 2 shared by the person's four documents.
            const QString nev
                = runScalar(db, QStringLiteral("SELECT UgyfelNev FROM SzeUgyfel WHERE UgyfelID = ?"), {ugyfel}).toString();
            if (mod == 1) {
                FoszamMentes f;
                f.ev = 2026;
                f.savID = k.sav;
                f.ujLogolva = true;
                f.mezok = {{QStringLiteral("IFTargy"), QStringLiteral("Kérelem")},
                           {QStringLiteral("IFIrattariJel"), k.tetel},
                           {QStringLiteral("IFSzervEgysegID"), k.szerv},
                           {QStringLiteral("kozosID"), ugyfel}};
                // After a failure ok stays false and the && skips the remaining transactions,
                // though the loop still walks the other persons. The lambda's result stands for
                // the log line, the case and the document together.
                ok = ok && iktatasTranzakcio(db, [&] {
                              naplo(QStringLiteral("A  %1 nevű ügyfélnek főszámot rögzítek.").arg(nev));
                              const IktatasEredmeny e = s.mentFoszam(f);
                              // The document can only be attached once the case has its id, so
                              // this comes between the two saves.
                              irat.foszamID = e.id;
                              irat.mezok.insert(QStringLiteral("kozosId"), ugyfel);
                              // A case that failed returns its own result, and no document is
                              // tried for it.
                              return e.ok ? s.mentAlszam(irat) : e;
                          }).ok;
            } else {
                for (const qint64 ugy : ugyek) {
                    irat.foszamID = ugy;
                    irat.mezok.insert(QStringLiteral("kozosId"), ugyfel);
                    // A transaction for each pair of person and case, so a person has four of
                    // them, each with its own log line.
                    ok = ok && iktatasTranzakcio(db, [&] {
                              naplo(QStringLiteral("A  %1 nevű ügyfélnek alszámot rögzítek .").arg(nev));
                              return s.mentAlszam(irat);
                          }).ok;
                }
            }
        }
        naplo(mod == 1 ? QStringLiteral("A  %1 db főszám került kötegelten iktatva.").arg(darab)
                       : QStringLiteral("A  %1 db alszám került kötegelten iktatva.").arg(darab));
        // Tested after the closing line, once per pass; a failed pass ends the benchmark with an
        // error instead of a time.
        if (!ok) {
            state.SkipWithError("a save failed");
            return;
        }
    }
}

// These four fix the mode, leaving the state and engine parameters that the registration calls
// with.
void mod1(benchmark::State &state, const BenchEngine &engine) { futtat(state, engine, 1); }
void mod1Kezzel(benchmark::State &state, const BenchEngine &engine) { kezzel(state, engine, 1); }
void mod2(benchmark::State &state, const BenchEngine &engine) { futtat(state, engine, 2); }
void mod2Kezzel(benchmark::State &state, const BenchEngine &engine) { kezzel(state, engine, 2); }

// Initialising the constant does the registering, before main() starts. Both modes name the same
// database, which works in either order because urit() empties the band before each pass.
const bool registered1 = registerOnBenchEngines(QStringLiteral("bench_csoportos"), QStringLiteral("kalvora_bench_csoportos.db"),
                                                "CsoportosFuttatas_Mode1", benchmark::kMillisecond, 1, mod1, mod1Kezzel);
const bool registered2 = registerOnBenchEngines(QStringLiteral("bench_csoportos"), QStringLiteral("kalvora_bench_csoportos.db"),
                                                "CsoportosFuttatas_Mode2", benchmark::kMillisecond, 1, mod2, mod2Kezzel);

} // namespace csoportos_futtatas_bench
