/*
 * Turns the chosen grants or clients into proposals in a temporary table, lets them be edited
 * there and records them as one-off grants. Javaslatok calls Javaslat for each key, and
 * ellCsopTamGeneralas joins the key with the settings row written by BeallitasIras.
 * JavaslatModositas and JavaslatTorlese change the proposals, UresMezok and JavaslatokSzama count
 * what would stop the recording, and Rogzites runs ellInsertFelvetel over all rows in one
 * transaction. Settings, proposals and recording must use the same connection, and the client mode
 * must be the same from generation to recording.
 */
#include "welfare/model/grants/CsopTamGenService.h"

#include "common/model/base/EventTable.h"
#include "common/model/base/UserIds.h"
#include "welfare/model/catalogue/AddonsService.h"
#include "welfare/model/grants/CsopFuttatasService.h"
#include "welfare/model/grants/CsopTamFelvService.h"
#include "welfare/model/grants/PenzugyService.h"
#include "welfare/model/grants/TamFelvMentesService.h"
#include "welfare/model/grants/TamFelvTorles.h"
#include "platform/core/Currency.h"
#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlRows.h"
#include "platform/data/SqlRun.h"
#include "platform/data/StatementCache.h"
#include "platform/data/WorkTable.h"

#include <QDateTime>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

namespace CsopTam {

namespace {

using CsopFuttatas::elokeszit;
using CsopFuttatas::futtat;
using CsopFuttatas::nap;

// Runs a statement kept prepared on the connection (on both engines); the rows it returned.
int ctgKeptFuttat(const QSqlDatabase &db, const QString &sql, const QVariantList &binds)
{
    // A DatasetError becomes a RoutineError, so the routine reports it like its other failures. A
    // code of 0 is replaced by DbError::Other, because 0 is what the routines return on success.
    try {
        return int(statement_cache::rows(db, sql, binds).size());
    } catch (const DatasetError &e) {
        throw RoutineError(e.code() != 0 ? e.code() : int(DbError::Other), e.message());
    }
}

// One statement: the settings row with the source grant (or the client in client mode) and the
// kind's payment form make the proposal; no row when the source or the settings are missing.
int ellCsopTamGeneralas(RoutineCall &c)
{
    QSqlDatabase &db = c.db();
    // The key is bound three times: for the stored FelvetelID, the grant join and the client join.
    // CsakUgyfel stands in both join conditions, so only one table can match: key 57 in client
    // mode finds client 57 and not grant 57. An old case number or payment method that is null in
    // the source grant stays null and does not fall back to the setting.
    const QVariant felvetel = c.param(QStringLiteral("FELVETELID"));
    // Kept on the connection: the run's calls prepare it once.
    const QString sql = QStringLiteral(
        "INSERT INTO %1 (FelvetelID, FelvetelDatuma, FolyositasDatum, PenzOsszeg, PenznemID, UgyintezoID, Ugyiratszam,"
        " EllatasID, JogcimID, UtalasTipusID, Fizetes, Megjegyzes)"
        " SELECT CAST(? AS INTEGER), S.FelvetelDatuma, S.FolyositasDatum, S.PenzOsszeg, S.PenznemID, S.UgyintezoID,"
        " CASE WHEN S.CsakUgyfel = 0 AND S.OldUgyiratszam <> 0 THEN F.FelvUgyiratszam ELSE S.Ugyiratszam END,"
        " S.EllatasID, S.JogcimID,"
        " CASE WHEN S.CsakUgyfel = 0 AND S.OldKifizetesmod <> 0 THEN F.UtalasTipusID ELSE S.UtalasTipusID END,"
        " E.Fizetes, S.Megjegyzes"
        " FROM %2 S LEFT JOIN EllFelvetel F ON F.FelvetelID = ? AND S.CsakUgyfel = 0"
        " LEFT JOIN SzeUgyfel U ON U.UgyfelID = ? AND S.CsakUgyfel <> 0"
        " LEFT JOIN EllForma E ON E.EllFormaID = S.EllatasID"
        " WHERE S.TableID = (SELECT MAX(S2.TableID) FROM %2 S2) AND (F.FelvetelID IS NOT NULL OR U.UgyfelID IS NOT NULL)"
        " RETURNING TableID")
                            .arg(JavaslatNev(), BeallitasNev());
    // RETURNING gives one row for the inserted proposal, so the size of the result tells whether
    // anything was written.
    if (ctgKeptFuttat(db, sql, {felvetel, felvetel, felvetel}) == 1)
        return 0;
    // Asked only after nothing was inserted, to tell missing settings from a missing source.
    // Javaslatok relies on these two codes meaning that no row was written.
    if (c.value(QStringLiteral("SELECT COUNT(*) FROM %1").arg(BeallitasNev())).toInt() == 0)
        throw RoutineError(NincsBeallitas, QStringLiteral("Nincsenek megadva az új támogatás adatai."));
    throw RoutineError(NincsForras, QStringLiteral("Nincs ilyen támogatás vagy ügyfél: %1").arg(felvetel.toString()));
}

int ellInsertFelvetel(RoutineCall &c)
{
    QSqlDatabase &db = c.db();
    const Dialect &d = c.dialect();
    const int user = c.param(QStringLiteral("NUSERID"), 0).toInt();
    const bool csakUgyfel = c.param(QStringLiteral("CsakUgyfel"), false).toBool();

    // The outer joins below keep a proposal whose client cannot be found. It then stops the run
    // with NincsForras instead of dropping out unnoticed.
    CsopFuttatas::Esemenyek esemeny(c);

    // The proposals with their client: the source grant's, or the row's own in client mode.
    const RowSet sorok = c.select(
        QStringLiteral("SELECT T.TableID, T.FelvetelDatuma, T.FolyositasDatum, T.PenzOsszeg, T.PenznemID, T.UgyintezoID,"
                       " T.Ugyiratszam, T.EllatasID, T.JogcimID, T.UtalasTipusID, T.Megjegyzes, U.UgyfelID, U.UgyfelNev"
                       " FROM %1 T %2 ORDER BY T.TableID")
            .arg(JavaslatNev(),
                 csakUgyfel ? QStringLiteral("LEFT JOIN SzeUgyfel U ON U.UgyfelID = T.FelvetelID")
                            : QStringLiteral("LEFT JOIN EllFelvetel F ON F.FelvetelID = T.FelvetelID"
                                             " LEFT JOIN SzeUgyfel U ON U.UgyfelID = F.UgyfelID")));

    // The grant's own routine runs inside this call's transaction without savepoints: a failure
    // undoes the whole recording anyway.
    RoutineSavepointsOff savepointsOff(db);
    // The three inserts are prepared once and run again for each proposal. Their values are bound
    // by position, so a change in a column list needs the same change in the matching futtat call
    // below.
    QSqlQuery felvetelIras = elokeszit(
        db,
        d.insertReturning(
            QStringLiteral("EllFelvetel"),
            {QStringLiteral("UgyfelID"), QStringLiteral("FelvetelDatuma"), QStringLiteral("FolyositasDatum"),
             QStringLiteral("FelvUgyiratszam"), QStringLiteral("MegszunesDatuma"), QStringLiteral("EllFormaID"),
             QStringLiteral("JogcimID"), QStringLiteral("UgyintezoID"), QStringLiteral("UtalasTipusID"),
             QStringLiteral("PFelvUgyfelID"), QStringLiteral("Megszunt"), QStringLiteral("MegszUgyiratszam"),
             QStringLiteral("Megjegyzes"), QStringLiteral("RogzitoID"), QStringLiteral("RogzitesDatuma")},
            QStringLiteral("FelvetelID")));
    QSqlQuery eloirasIras = elokeszit(
        db,
        QStringLiteral("INSERT INTO EllEloiras (FelvetelID, EloirasDatum, PenzOsszeg, PenznemID) VALUES (?, ?, ?, ?)"));
    QSqlQuery tetelIras = elokeszit(
        db,
        QStringLiteral(
            "INSERT INTO PugyPenzugy (FelvetelID, EsedekesDatum, UtalasOsszeg, Fizetve, CimzettUgyfelID,"
            " UtalasPenznemID, PugyUtalasTipusID, EgyediOsszeg, Torolve) VALUES (?, ?, ?, 'N', ?, ?, ?, 0, 0)"));
    const QString addonsSql = AddonsService::HianyzoSorokSql();
    // The right is looked up once for each kind and remembered for the run, so many proposals of
    // one kind cost a single check.
    QHash<int, bool> jogok;
    // One moment for the whole run, so all grants recorded together carry the same RogzitesDatuma.
    const QVariant most = d.dateTimeToSql(QDateTime::currentDateTime());
    int rogzitett = 0;
    for (const QVariantList &s : sorok.rows) {
        // Gets the TableID of the proposal before any check or write for that row.
        if (RogzitesElott)
            RogzitesElott(s.at(0));
        const QString nev = s.at(12).toString();
        const QString szam = s.at(6).toString().trimmed();
        if (s.at(11).isNull())
            throw RoutineError(NincsForras, QStringLiteral("A(z) %1. javaslat ügyfele nem található.").arg(s.at(0).toInt()));
        // Checked again here although UresMezok can count the first two beforehand, because these
        // columns may be null in the proposals table. The amount has to be known as not null
        // before it is converted further down. A single incomplete row stops the whole run.
        if (szam.isEmpty() || s.at(9).isNull() || s.at(3).isNull())
            throw RoutineError(HianyosJavaslat,
                               QStringLiteral("%1: hiányzik az ügyiratszám, a kifizetésmód vagy az összeg.").arg(nev));
        const int forma = s.at(7).toInt();
        if (!jogok.contains(forma))
            jogok.insert(forma, TamFelvTorles::Jogosult(db, user, forma));
        // The right is tested against the kind of the new grant, not the kind of the source grant.
        if (!jogok.value(forma))
            throw RoutineError(NincsJog, TamFelvTorles::JogHiba(db, forma, false));
        const Currency osszeg = d.currencyFromSql(s.at(3));
        if (osszeg < Currency())
            throw RoutineError(HianyosJavaslat, QStringLiteral("%1: az összeg nem lehet kisebb, mint 0.").arg(nev));
        const QDate folyositas = d.dateFromSql(s.at(2));
        // Used as the start and the end of the grant and as the date of its prescription, so a
        // payment start of 2024-03-20 gives a grant that begins and ends on that day.
        const QVariant kezdet = nap(d, folyositas);
        // A one-off grant: terminated at its save, its end the start of payment, its decision
        // number the terminating one.
        futtat(d, felvetelIras,
               {s.at(11), nap(d, d.dateFromSql(s.at(1))), kezdet, szam, kezdet, forma, s.at(8), s.at(5), s.at(9),
                s.at(11), 1, szam, s.at(10), user, most});
        // The new key is needed by the prescription, the payment item and the add-on rows, so the
        // run cannot go on without it.
        if (!felvetelIras.next())
            throw RoutineError(DbError::Other, QStringLiteral("Az új ellátás azonosítója nem olvasható."));
        const QVariant kulcs = felvetelIras.value(0);
        // The key has been copied by now. Finishing releases the open result before the same
        // prepared statement runs for the next proposal.
        felvetelIras.finish();
        // Needs the new key, so it comes after the insert. Its DatasetError is changed into a
        // RoutineError by the same rule as in ctgKeptFuttat.
        try {
            TamFelvMentes::InsTrigPotlek(db, kulcs);
        } catch (const DatasetError &e) {
            throw RoutineError(e.code() != 0 ? e.code() : int(DbError::Other), e.message());
        }
        futtat(d, eloirasIras, {kulcs, kezdet, d.currencyToSql(osszeg), s.at(4)});
        // A zero amount gets a prescription but no payment item: 0 writes one row into EllEloiras
        // and none into PugyPenzugy, while 5000 writes one into each. The item starts unpaid
        // ('N'), is addressed to the client and gets its due day from the payment start.
        if (osszeg > Currency())
            futtat(d, tetelIras,
                   {kulcs, nap(d, PenzugyService::EsedekesNap(folyositas, QStringLiteral("E"))),
                    d.currencyToSql(osszeg), s.at(11), s.at(4), s.at(9)});
        // The kind's add-on value rows, empty (as the add-on fields' save makes the missing ones).
        ctgKeptFuttat(db, addonsSql, {kulcs, forma, kulcs});
        esemeny(QStringLiteral("%1 (%2): egyszeri ellátás rögzítve, %3.").arg(nev, szam, osszeg.format()), 0);
        ++rogzitett;
    }
    // Written for an empty proposals table as well, where the run succeeds with a count of 0.
    esemeny(QStringLiteral("Rögzített ellátások száma: %1").arg(rogzitett), 0);
    return 0;
}

} // namespace

QString JavaslatNev()
{
    return QStringLiteral("temp_ellfelvtmp0");
}

// The NOT NULL columns make the generation fail when the settings lack a date, currency, clerk,
// kind or title. Amount, case number and payment method may be null, because they can still be
// filled in through JavaslatModositas before recording.
void JavaslatLetrehozas(QSqlDatabase db)
{
    CsopFuttatas::munkaTabla(db, JavaslatNev(),
                             QStringLiteral("TableID %1, FelvetelID INTEGER NOT NULL, FelvetelDatuma %2 NOT NULL,"
                                            " FolyositasDatum %2 NOT NULL, PenzOsszeg %3,"
                                            " PenznemID INTEGER NOT NULL, UgyintezoID INTEGER NOT NULL,"
                                            " Ugyiratszam VARCHAR(30), EllatasID INTEGER NOT NULL,"
                                            " JogcimID INTEGER NOT NULL, UtalasTipusID INTEGER,"
                                            " Fizetes CHAR(1), Megjegyzes VARCHAR(400)"));
}

void JavaslatTorles(QSqlDatabase db)
{
    workTableDrop(db, JavaslatNev());
}

// In client mode FelvetelID holds a client's ID, so a wrong flag would show another client or
// none. The joins are the same as in ellInsertFelvetel and must change together with them, so that
// the list shows the client who gets the grant. Proposals without a client stay in the list with
// empty names.
QString JavaslatListaSql(bool csakUgyfel)
{
    return QStringLiteral("SELECT T.TableID, T.FelvetelID, T.FelvetelDatuma, T.FolyositasDatum, T.PenzOsszeg, T.PenznemID,"
                          " T.UgyintezoID, T.Ugyiratszam, T.EllatasID, T.JogcimID, T.UtalasTipusID, T.Fizetes, T.Megjegyzes,"
                          " U.UgyfelNev, U.SzulIdo, U.AnyjaNeve FROM %1 T %2 ORDER BY T.TableID")
        .arg(JavaslatNev(),
             csakUgyfel ? QStringLiteral("LEFT JOIN SzeUgyfel U ON U.UgyfelID = T.FelvetelID")
                        : QStringLiteral("LEFT JOIN EllFelvetel F ON F.FelvetelID = T.FelvetelID"
                                         " LEFT JOIN SzeUgyfel U ON U.UgyfelID = F.UgyfelID"));
}

// Returns the message of the first problem, or an empty string when the row may be saved. An empty
// payment start is not an error, since JavaslatModositas fills it, and a missing payment method is
// left to UresMezok.
QString JavaslatHiba(const JavaslatSor &s)
{
    if (!s.FelvetelDatuma.isValid())
        return QStringLiteral("A(z) \"Felvétel dátuma\" mező kitöltése kötelező!");
    if (s.PenzOsszeg.isNull() || !s.PenzOsszeg.isValid())
        return QStringLiteral("A(z) \"Pénzösszeg\" mező kitöltése kötelező!");
    if (s.PenzOsszeg.value<Currency>() < Currency())
        return QStringLiteral("A(z) \"Pénzösszeg\" mező tartalma érvénytelen!\r\rAz érték nem lehet kisebb, mint 0.");
    if (s.Ugyiratszam.trimmed().isEmpty())
        return QStringLiteral("A(z) \"Ügyiratszám\" mező kitöltése kötelező!");
    // Measured after trimming because the trimmed text is what gets stored. The note is stored as
    // typed, so its length below is taken untrimmed.
    if (s.Ugyiratszam.trimmed().size() > 30)
        return QStringLiteral("A(z) \"Ügyiratszám\" mező legfeljebb 30 karakter lehet!");
    if (s.Megjegyzes.size() > 400)
        return QStringLiteral("A(z) \"Megjegyzés\" mező legfeljebb 400 karakter lehet!");
    return QString();
}

// Expects a row that has passed JavaslatHiba, as it checks nothing itself. An empty payment start
// takes the decision date, and blank values are stored as null, which is what UresMezok looks for.
// Source, kind, title, currency and clerk stay as generated. A tableID that is not in the table
// changes nothing and raises no error.
void JavaslatModositas(const QSqlDatabase &db, const QVariant &tableID, const JavaslatSor &s)
{
    const Dialect &d = Dialect::of(db);
    runStatement(
        db,
        QStringLiteral("UPDATE %1 SET FelvetelDatuma = ?, FolyositasDatum = ?, PenzOsszeg = ?, Ugyiratszam = ?,"
                       " UtalasTipusID = ?, Megjegyzes = ? WHERE TableID = ?")
            .arg(JavaslatNev()),
        {nap(d, s.FelvetelDatuma), nap(d, s.FolyositasDatum.isValid() ? s.FolyositasDatum : s.FelvetelDatuma),
         s.PenzOsszeg.isNull() ? QVariant(QMetaType::fromType<QString>())
                               : d.currencyToSql(s.PenzOsszeg.value<Currency>()),
         s.Ugyiratszam.trimmed().isEmpty() ? QVariant(QMetaType::fromType<QString>())
                                           : QVariant(s.Ugyiratszam.trimmed()),
         s.UtalasTipusID.isNull() || !s.UtalasTipusID.isValid() ? QVariant(QMetaType::fromType<int>())
                                                                : s.UtalasTipusID,
         s.Megjegyzes.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(s.Megjegyzes), tableID});
}

void JavaslatTorlese(const QSqlDatabase &db, const QVariant &tableID)
{
    runStatement(db, QStringLiteral("DELETE FROM %1 WHERE TableID = ?").arg(JavaslatNev()), {tableID});
}

// In client mode felvetelID is the client's ID; the routine reads the mode from the settings row,
// not from a parameter. Failures come back in the result's code, which Javaslatok examines.
RoutineResult Javaslat(const QSqlDatabase &db, int user, const QVariant &felvetelID)
{
    return RoutineRegistry::run(db, QStringLiteral("EllCsopTamGeneralas"), ellCsopTamGeneralas,
                                {{QStringLiteral("NUSERID"), user}, {QStringLiteral("FELVETELID"), felvetelID}});
}

int Javaslatok(const QSqlDatabase &db, int user, const QList<QVariant> &felvetelIDs, const std::function<void(int)> &halad)
{
    // One transaction for the run. A row whose source is gone writes nothing and is counted; a
    // statement that fails undoes the run, which then goes again with a savepoint for each row,
    // so a failing row leaves nothing and the others stay.
    int hibas = 0;
    // Example with five keys where the statement for the third fails: the first pass is rolled
    // back, the second writes the other four proposals, and the result is 1. Progress then reports
    // 1 and 2, and starts again from 1 up to 5.
    bool ujra = false;
    try {
        runInTransaction(db, [&] {
            RoutineSavepointsOff savepointsOff(db);
            for (int i = 0; i < felvetelIDs.size(); ++i) {
                const RoutineResult r = Javaslat(db, user, felvetelIDs.at(i));
                if (!r.ok()) {
                    // These two codes mean that nothing was written, so the pass can go on without
                    // a savepoint. Any other failure is thrown on to leave the transaction, since
                    // no savepoint could undo that row alone.
                    if (r.code != NincsForras && r.code != NincsBeallitas)
                        throw DatasetError(r.message, r.code);
                    ++hibas;
                }
                if (halad)
                    halad(i + 1);
            }
        });
    } catch (const DatasetError &) {
        ujra = true;
    }
    if (!ujra)
        return hibas;
    // The first pass may have counted missing sources before it broke off. Without the reset they
    // would be counted twice.
    hibas = 0;
    runInTransaction(db, [&] {
        for (int i = 0; i < felvetelIDs.size(); ++i) {
            // No RoutineSavepointsOff here: each call keeps its own savepoint, so every kind of
            // failure is only counted and the loop goes on.
            if (!Javaslat(db, user, felvetelIDs.at(i)).ok())
                ++hibas;
            if (halad)
                halad(i + 1);
        }
    });
    return hibas;
}

QString HibasJavaslatUzenet(int hibas)
{
    return QStringLiteral("%1 kiválasztott tételhez nem sikerült ellátást létrehozni, ezek nem kerülnek rögzítésre.")
        .arg(hibas);
}

// Accepts just the two columns that may be left empty by the generation and block the recording;
// any other name throws. Case numbers made only of spaces count as empty, in line with the trimmed
// test in ellInsertFelvetel.
int UresMezok(const QSqlDatabase &db, const QString &oszlop)
{
    QString feltetel;
    if (oszlop == QLatin1String("Ugyiratszam"))
        feltetel = QStringLiteral("Ugyiratszam IS NULL OR TRIM(Ugyiratszam) = ''");
    else if (oszlop == QLatin1String("UtalasTipusID"))
        feltetel = QStringLiteral("UtalasTipusID IS NULL");
    else
        throw DatasetError(QStringLiteral("Ismeretlen mező: %1").arg(oszlop), DbError::Other);
    return runScalar(db, QStringLiteral("SELECT Count(*) AS ELEM FROM %1 WHERE %2").arg(JavaslatNev(), feltetel)).toInt();
}

// A result of 0 is the case that the text of UresTablaUzenet describes.
int JavaslatokSzama(const QSqlDatabase &db)
{
    return runScalar(db, QStringLiteral("SELECT Count(*) FROM %1").arg(JavaslatNev())).toInt();
}

QString UresMezoUzenet(const QString &cimke, int db)
{
    return QStringLiteral("Nincs minden \"%1\" kitöltve!\rÜres mező(k): %2.").arg(cimke).arg(db);
}

QString UresTablaUzenet()
{
    return QStringLiteral("Nem lehet ellátást rögzíteni, mert üres a tábla!");
}

QString RogzitesKerdes()
{
    return QStringLiteral("Rögzíti az ellátásokat?\rAz Igen gomb kiválasztásával a listában látható ellátások rögzítésre "
                          "kerülnek.");
}

// The flag csakUgyfel must match the mode in which the proposals were generated, because it
// decides whether their keys are read as clients or as grants. Recording leaves the proposals in
// their table, so a second call without emptying it would insert the same grants again.
RoutineResult Rogzites(const QSqlDatabase &db, int user, bool csakUgyfel)
{
    RoutineResult r = RoutineRegistry::run(db, QStringLiteral("EllInsertFelvetel"), ellInsertFelvetel,
                                           {{QStringLiteral("NUSERID"), user}, {QStringLiteral("CsakUgyfel"), csakUgyfel}});
    // The rollback took the run's events too: what it had written goes back, the error after it.
    return CsopFuttatas::hibaUtan(db, std::move(r), QStringLiteral("Hiba, semmi sem került rögzítésre: %1 (%2)"));
}

// The routine names repeat those passed to run in Javaslat and Rogzites, and the parameter names
// are the ones the routines read through c.param. Renaming one means changing it in all of these
// places.
void registerCsopTamRoutines()
{
    auto &r = RoutineRegistry::instance();
    r.add(QStringLiteral("EllCsopTamGeneralas"), ellCsopTamGeneralas);
    r.setParameters(QStringLiteral("EllCsopTamGeneralas"), {QStringLiteral("NUSERID"), QStringLiteral("FELVETELID")});
    r.add(QStringLiteral("EllInsertFelvetel"), ellInsertFelvetel);
    r.setParameters(QStringLiteral("EllInsertFelvetel"), {QStringLiteral("NUSERID"), QStringLiteral("CsakUgyfel")});
}

} // namespace CsopTam
