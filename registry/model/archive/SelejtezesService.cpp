/*
 * Holds the SQL and the database steps behind the disposal books, their items and their states,
 * and lends the same steps to the archive-transfer books. Functions that differ only in table and
 * column names take an Allapotok value or a KonyvTablak and build their statements from the names
 * it gives; the short forms without it pass SelejtezesTablak. Names go into the text and values
 * are bound, so the names must come from those fixed sets and not from input. Filling a book and
 * writing its extents each run in a transaction, while the list queries are only returned as text
 * for the caller to bind and run.
 */
#include "registry/model/archive/SelejtezesService.h"

#include "database/Routines.h"
#include "registry/model/numbering/IktRutinok.h"
#include "registry/model/numbering/IktatoLogRoutines.h"
#include "registry/model/numbering/IktSzervSzuro.h"
#include "platform/data/Dataset.h"
#include "platform/data/Savepoint.h"
#include "platform/data/SqlRun.h"

namespace SelejtezesService {

// A value other than Selejtezes gives the archive-transfer name, here and in AllapotKulcs; the two
// must agree, because each statement joins a table from one with a key column from the other.
QString AllapotTabla(Allapotok t)
{
    return t == Allapotok::Selejtezes ? QStringLiteral("IktSelejtezesallapot")
                                      : QStringLiteral("IktLeveltarozasallapot");
}

QString AllapotKulcs(Allapotok t)
{
    return t == Allapotok::Selejtezes ? QStringLiteral("IktselejtezesallapotID")
                                      : QStringLiteral("IktLeveltarallapotID");
}

QString AllapotListSql(Allapotok t)
{
    return QStringLiteral("SELECT %1, Megnevezes, CanModify, CanDelete, CanInsert, CanInsertDetail, CanModifyDetail, "
                          "CanDeleteDetail, CanClose FROM %2")
        .arg(AllapotKulcs(t), AllapotTabla(t));
}

// The placeholder is named after the key column, so the caller must bind :IktselejtezesallapotID
// or :IktLeveltarallapotID according to t.
QString AllapotDeleteSql(Allapotok t)
{
    return QStringLiteral("DELETE FROM %1 WHERE %2=:%2").arg(AllapotTabla(t), AllapotKulcs(t));
}

// Finds a free key for a new state without leaving a row behind. Setting UtolsoID to itself
// changes no value but locks the table's row in IktTablaKulcs; when there is no such row,
// inserting it does the same job. The lock lasts only until the transaction ends, so the caller
// should take the key and insert the state in one transaction.
qint64 UjAllapotKulcs(const QSqlDatabase &db, Allapotok t)
{
    const QString tabla = AllapotTabla(t);
    const QString oszlop = AllapotKulcs(t);
    // The lock first (on SQLite it takes the write lock), the largest key afterwards.
    if (runStatement(db,
                     QStringLiteral("UPDATE IktTablaKulcs SET UtolsoID = UtolsoID WHERE TablaNev = ? AND IDOszlop = ?"),
                     {tabla, oszlop})
            .numRowsAffected()
        <= 0)
        runStatement(db, QStringLiteral("INSERT INTO IktTablaKulcs (TablaNev, IDOszlop, UtolsoID) VALUES (?, ?, 0)"),
                     {tabla, oszlop});
    // The key comes from the state table itself, not from UtolsoID: an empty table gives 1, a
    // largest key of 7 gives 8. Once the state with the largest key is deleted, its number is
    // given out again.
    const QString legnagyobb = QStringLiteral("SELECT COALESCE(MAX(%1), 0) + 1 FROM %2").arg(oszlop, tabla);
    qint64 kulcs = runScalar(db, legnagyobb).toLongLong();
    // A writer that took the key without the lock: its row is refused by the primary key, and a
    // new key is taken once.
    RepeatedSavepoint probe(db, QStringLiteral("selejtallapotkulcs"));
    // Runs at most twice, since a failure in the second round is always rethrown.
    for (int kiserlet = 0;; ++kiserlet) {
        if (!probe.set())
            throw DatasetError(probe.lastError(), DbError::Other);
        try {
            // A trial row tests whether the key is really free; it holds just the key and an empty
            // name.
            runStatement(db, QStringLiteral("INSERT INTO %1 (%2, Megnevezes) VALUES (?, '')").arg(tabla, oszlop),
                         {kulcs});
            // The trial row goes at once, as the caller inserts the real one under the same key.
            runStatement(db, QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(tabla, oszlop), {kulcs});
            probe.release();
            return kulcs;
        } catch (const DatasetError &e) {
            // The savepoint is undone and released before the error is judged, so neither the
            // rethrow nor the second round carries the failed trial along.
            probe.rollback();
            probe.release();
            // Only a key clash in the first round is worth another try; other errors would come
            // back with any key.
            if (e.code() != DbError::UniqueKey || kiserlet > 0)
                throw;
            // The other writer's row may not show up in MAX yet. If 8 was refused and the query
            // still says 8, 9 is tried; if it now says 12, 12 is tried.
            kulcs = std::max(kulcs + 1, runScalar(db, legnagyobb).toLongLong());
        }
    }
}

// A null id and an id without a row both return the untouched default, so callers should test van
// to tell a missing state from one that grants nothing.
AllapotJogok Allapot(const QSqlDatabase &db, Allapotok t, const QVariant &allapotID)
{
    AllapotJogok j;
    if (allapotID.isNull())
        return j;
    QSqlQuery q = runStatement(db,
                               QStringLiteral("SELECT Megnevezes, CanModify, CanDelete, CanInsert, CanInsertDetail, "
                                              "CanModifyDetail, CanDeleteDetail, CanClose FROM %1 WHERE %2 = ?")
                                   .arg(AllapotTabla(t), AllapotKulcs(t)),
                               {allapotID});
    if (!q.next())
        return j;
    j.van = true;
    j.megnevezes = q.value(0).toString();
    // A NULL right reads as 0 and therefore as not granted; any other number than 0 grants it.
    j.canModify = q.value(1).toInt() != 0;
    j.canDelete = q.value(2).toInt() != 0;
    j.canInsert = q.value(3).toInt() != 0;
    j.canInsertDetail = q.value(4).toInt() != 0;
    j.canModifyDetail = q.value(5).toInt() != 0;
    j.canDeleteDetail = q.value(6).toInt() != 0;
    j.canClose = q.value(7).toInt() != 0;
    return j;
}

QString NincsKezdoAllapotUzenet()
{
    return QStringLiteral("Vegye fel a selejtezés állapotait a Selejtezés állapotai ablakban!");
}

// The outer joins keep a book in the list when its state, unit or inspector is not set; the names
// are then NULL. The job title comes from a subquery on the inspector's row.
QString KonyvListSql()
{
    return QStringLiteral(
        "SELECT K.IktselejtID, K.IKtSelejtezeseve, K.Iktmunkakezdet, K.Iktmunkavege, K.IktSelejtEllenorzoID, "
        "K.Ikteredetiterjedelem, K.Iktselejtezettterjedelem, K.engiktatoszam, K.engIktFoszamID, K.engIktAlszamID, "
        "K.IFSzervEgysegID, K.Iktjogszabalyok, K.IktselejtezesallapotID, A.Megnevezes AS allapot, "
        "S.SzervNev AS Szervezetneve, D.DolgozoNev AS Ellenorneve, "
        "(SELECT M.Megnevezes FROM DolgozoMunkakor M WHERE M.ID = D.MunkakorID) AS EllenorBeosztas "
        "FROM IktSelejtkonyv K "
        "LEFT OUTER JOIN IktSelejtezesallapot A ON A.IktselejtezesallapotID = K.IktselejtezesallapotID "
        "LEFT OUTER JOIN IktSzervEgyseg S ON S.SzervID = K.IFSzervEgysegID "
        "LEFT OUTER JOIN Dolgozo D ON D.DolgozoID = K.IktSelejtEllenorzoID");
}

// An item without a matching archive item stays in the list, with a NULL code and name.
QString TetelListSql()
{
    return QStringLiteral(
        "SELECT T.IKtselejttetelID, T.IktselejtID, T.IktFoszamID, T.IktIktatoszam, T.IFTargy, T.IFIktatoKonyvID, "
        "T.IFIrattariJel, T.IFEloiratID, T.IFUtoiratID, T.Kijelol, T.Selejtezve, T.Iktteteleredetiterjedelem, "
        "T.Ikttetelselejtezettterjedelem, J.Kod AS IrattariKod, J.Megnevezes AS IrattariMegnev "
        "FROM IktSelejttetelek T LEFT OUTER JOIN IktIrattariJel J ON J.ID = T.IFIrattariJel "
        "WHERE T.IktselejtID = :IktselejtID");
}

QString TetelDeleteSql()
{
    return TetelDeleteSql(SelejtezesTablak);
}

// Binding 0 to :Jog11047 opens the list to all active staff of type 1; any other number limits it
// to those who share a unit with :UserID. The inner query finds the user's units, the outer one
// the staff in them.
QString EllenorokSql()
{
    return QStringLiteral("SELECT D.DolgozoID, D.DolgozoNev FROM Dolgozo D WHERE D.Aktiv = 1 AND D.TipusID = 1 "
                          "AND (D.DolgozoID IN (SELECT SD.DolgozoID FROM IktSzervDolgozo SD WHERE SD.SzervID IN "
                          "(SELECT U.SzervID FROM IktSzervDolgozo U WHERE U.UserID = :UserID)) OR 0 = :Jog11047) "
                          "ORDER BY D.DolgozoNev");
}

// The units are narrowed by the condition IktSzervSzuro::Feltetel gives for SzervID, which goes
// into the statement as text.
QString SzervEgysegekSql()
{
    return QStringLiteral("SELECT SzervID, SzervNev FROM IktSzervEgyseg WHERE %1 ORDER BY SzervNev")
        .arg(IktSzervSzuro::Feltetel(QStringLiteral("SzervID")));
}

QString SelejtezendoEvekSql()
{
    return QStringLiteral("SELECT DISTINCT selejtev FROM IktFoszamselejtview ORDER BY selejtev DESC");
}

QString KonyvAllapotSql()
{
    return QStringLiteral("SELECT IktselejtezesallapotID, Megnevezes, CanModify, CanDelete, CanClose, CanInsert, "
                          "CanInsertDetail, CanModifyDetail, CanDeleteDetail FROM IktSelejtezesallapot "
                          "WHERE IktselejtezesallapotID = :IktselejtezesallapotID");
}

int Tetelszam(const QSqlDatabase &db, const QVariant &konyvID)
{
    return Tetelszam(db, SelejtezesTablak, konyvID);
}

int JeloltTetelszam(const QSqlDatabase &db, const QVariant &konyvID)
{
    return JeloltTetelszam(db, SelejtezesTablak, konyvID);
}

int Selejtezendo(const QSqlDatabase &db, const QVariant &konyvID, const QVariant &ev, int allapot)
{
    return Esedekesek(db, SelejtezesTablak, konyvID, ev, allapot);
}

// Adds the cases due in the given year to the book as marked items not yet disposed of, with both
// extents NULL. A case that is already an item of any disposal book is passed over, not just of
// this one: with 5 cases due and 2 of them in another book, 3 are added and returned, and a second
// call returns 0.
int SelejtezendoTetelek(const QSqlDatabase &db, const QVariant &konyvID, const QVariant &ev)
{
    int hozzaadva = 0;
    runInTransaction(db, [&] {
        hozzaadva = runStatement(
                        db,
                        QStringLiteral(
                            "INSERT INTO IktSelejttetelek (IktselejtID, IktFoszamID, IktIktatoszam, IFTargy, "
                            "IFIktatoKonyvID, IFIrattariJel, IFEloiratID, IFUtoiratID, Iktteteleredetiterjedelem, "
                            "Ikttetelselejtezettterjedelem, Kijelol, Selejtezve) "
                            "SELECT ?, F.IktFoszamID, V.ugyiratszam, F.IFTargy, F.IFIktatoKonyvID, F.IFIrattariJel, "
                            "F.IFEloiratID, F.IFUtoiratID, NULL, NULL, 1, 0 "
                            "FROM IktFoszamselejtview V JOIN IktFoszam F ON F.IktFoszamID = V.IktFoszamID "
                            "WHERE V.selejtev = ? AND NOT EXISTS (SELECT 1 FROM IktSelejttetelek T "
                            "WHERE T.IktFoszamID = V.IktFoszamID) ORDER BY F.IktFoszamID"),
                        {konyvID, ev})
                        .numRowsAffected();
    });
    return hozzaadva;
}

// Gives names to the pair of the general form; the original extent comes first, so the order must
// match there.
Terjedelmek JeloltTerjedelmek(const QSqlDatabase &db, const QVariant &konyvID)
{
    const auto [eredeti, selejtezett] = JeloltTerjedelmek(db, SelejtezesTablak, konyvID);
    return {eredeti, selejtezett};
}

bool KonyvTerjedelmek(const QSqlDatabase &db, const QVariant &konyvID)
{
    return KonyvTerjedelmek(db, SelejtezesTablak, konyvID);
}

namespace {

QString nev(const char *n)
{
    return QString::fromLatin1(n);
}

// Null must stay null and not become 0, because KonyvTerjedelmek keeps the book's old value only
// for a null sum.
QVariant osszeg(const QVariant &v)
{
    return v.isNull() ? QVariant() : QVariant(v.toLongLong());
}

} // namespace

// As with the states, the placeholder bears the key column's name, so it differs between the two
// kinds of book.
QString TetelDeleteSql(const KonyvTablak &t)
{
    return QStringLiteral("DELETE FROM %1 WHERE %2 = :%2").arg(nev(t.tetel), nev(t.tetelKulcs));
}

// A null book id counts 0, since a comparison with NULL is never true in SQL.
int Tetelszam(const QSqlDatabase &db, const KonyvTablak &t, const QVariant &konyvID)
{
    return runScalar(db, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(nev(t.tetel), nev(t.konyvKulcs)),
                     {konyvID})
        .toInt();
}

int JeloltTetelszam(const QSqlDatabase &db, const KonyvTablak &t, const QVariant &konyvID)
{
    return runScalar(db,
                     QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Kijelol = 1 AND %2 = ?")
                         .arg(nev(t.tetel), nev(t.konyvKulcs)),
                     {konyvID})
        .toInt();
}

// The kind and the item table from t tell the shared routine which books to work on; only its
// result code is passed on.
int Esedekesek(const QSqlDatabase &db, const KonyvTablak &t, const QVariant &konyvID, const QVariant &ev, int allapot)
{
    return IktatoLog::selejtezendo(db, t.fajta, nev(t.tetel), konyvID, ev, allapot).code;
}

// SUM skips NULLs: marked items with 3, NULL and 4 give 7, and the sum is NULL only when no marked
// item has a value. The second column depends on the kind of book.
std::pair<QVariant, QVariant> JeloltTerjedelmek(const QSqlDatabase &db, const KonyvTablak &t, const QVariant &konyvID)
{
    QSqlQuery q = runStatement(db,
                               QStringLiteral("SELECT SUM(Iktteteleredetiterjedelem), SUM(%1) "
                                              "FROM %2 WHERE Kijelol = 1 AND %3 = ?")
                                   .arg(nev(t.tetelTerjedelem), nev(t.tetel), nev(t.konyvKulcs)),
                               {konyvID});
    if (!q.next())
        return {};
    return {osszeg(q.value(0)), osszeg(q.value(1))};
}

// Counting, summing and writing share one transaction, so that the written sums belong to the same
// items that were counted.
bool KonyvTerjedelmek(const QSqlDatabase &db, const KonyvTablak &t, const QVariant &konyvID)
{
    bool irt = false;
    runInTransaction(db, [&] {
        // The count tells a book without marked items from one whose marked items have no extents
        // yet; the sums are null in both cases. The return leaves only the lambda, and irt stays
        // false.
        if (JeloltTetelszam(db, t, konyvID) == 0)
            return;
        const auto [eredeti, masik] = JeloltTerjedelmek(db, t, konyvID);
        // COALESCE falls back to the column's present value: a book with 5 and 2 that gets the
        // sums 7 and null ends with 7 and 2.
        runStatement(db,
                     QStringLiteral("UPDATE %1 SET Ikteredetiterjedelem = "
                                    "COALESCE(CAST(? AS INTEGER), Ikteredetiterjedelem), %2 = "
                                    "COALESCE(CAST(? AS INTEGER), %2) WHERE %3 = ?")
                         .arg(nev(t.konyv), nev(t.konyvTerjedelem), nev(t.konyvKulcs)),
                     {eredeti, masik, konyvID});
        // Set even when both sums were null, because the book did have marked items.
        irt = true;
    });
    return irt;
}

int TagokMozgatasa(const QSqlDatabase &db, Allapotok t, const QString &tabla, const QVariant &konyvID, int allapot)
{
    // Translates the state kind into the routine's own type; whatever is not Selejtezes is handled
    // as archive transfer.
    const auto fajta = t == Allapotok::Selejtezes ? IktRutinok::Tagok::Selejtezes : IktRutinok::Tagok::Leveltar;
    return IktRutinok::tagokMozgatasa(db, fajta, tabla, konyvID, allapot).code;
}

} // namespace SelejtezesService

namespace SelejtezesService {

// Outer joins keep each sub-number of the case even where a look-up has no match. The client's
// name comes before the legal person's, which is used only when the former is NULL. No order is
// set, so a caller that needs one must add it.
QString AlszamokSql()
{
    return QStringLiteral("SELECT A.IktAlszamID, A.IAAlszam, A.IATargy, A.IABeerkezesideje, A.IAElintezve, "
                          "S.Megnevezes AS Alszamallapotneve, S.Color AS color, EI.Megnevezes AS ElintIdo, "
                          "HO.Megnevezes AS HataridoOka, "
                          "UJ.Megnevezes AS UgyiratJellege, coalesce(U.UgyfelNev, J.Nev) AS Nev "
                          "FROM IktAlszam A "
                          "LEFT OUTER JOIN IktAlszamallapot S ON S.IktAlszamAllapotID = A.IktAlszamAllapotID "
                          "LEFT OUTER JOIN IktElintezesiIdo EI ON EI.ID = A.IAElintIdo "
                          "LEFT OUTER JOIN IktHataridoOka HO ON HO.ID = A.IAHataridoOka "
                          "LEFT OUTER JOIN IktUgyiratJellege UJ ON UJ.ID = A.IAUgyiratJellege "
                          "LEFT OUTER JOIN SzeUgyfel U ON U.UgyfelID = A.IAbeUgyFelID "
                          "LEFT OUTER JOIN JogiSzemely J ON J.JogiSzemelyID = A.IAbeJogiSzemelyID "
                          "WHERE A.IktFoszamID = :IktFoszamID");
}

// A client may have several addresses marked primary, and the join would then repeat the case.
// Taking the smallest CimID keeps one: of 4 and 9, address 4 is shown. The address hangs on
// IFUgyfelID alone, so without a client its columns are NULL. The connection must know the SQL
// function iktatoFoszam_osszerak.
QString FoszamSql()
{
    return QStringLiteral(
        "SELECT F.IktFoszamID, F.IFIrattariJelKod AS IrattariKod, iktatoFoszam_osszerak(F.IktFoszamID) AS ugyiratszam, "
        "F.IFTargy, H.Megnevezes AS UgyiratHelye, T.Megnevezes AS Ugytipus, D.DolgozoNev AS Eloado, "
        "coalesce(U.UgyfelNev, J.Nev) AS Nev, CT.TelepulesNev, coalesce(CU.UtcaNev, CU.KozteruletNev) AS UtcaNev, "
        "UC.Hazszam "
        "FROM IktFoszam F "
        "LEFT OUTER JOIN IktUgyiratHelye H ON H.ID = F.IFUgyiratHelye "
        "LEFT OUTER JOIN IktUgyTipus T ON T.ID = F.IFUgyTipus "
        "LEFT OUTER JOIN Dolgozo D ON D.DolgozoID = F.IFEloado "
        "LEFT OUTER JOIN SzeUgyfel U ON U.UgyfelID = F.IFUgyfelID "
        "LEFT OUTER JOIN JogiSzemely J ON J.JogiSzemelyID = F.IFJogiSzemelyID "
        "LEFT OUTER JOIN SzeUgyfelCim UC ON UC.UgyfelID = F.IFUgyfelID AND UC.Elsodleges = 1 "
        "AND UC.CimID = (SELECT MIN(C2.CimID) FROM SzeUgyfelCim C2 WHERE C2.UgyfelID = F.IFUgyfelID "
        "AND C2.Elsodleges = 1) "
        "LEFT OUTER JOIN CimTelepules CT ON CT.TelepulesID = UC.TelepulesID "
        "LEFT OUTER JOIN CimUtca CU ON CU.UtcaID = UC.UtcaID "
        "WHERE F.IktFoszamID = :IktFoszamID");
}

} // namespace SelejtezesService
