/*
 * Pairs branches of the local filing plan with branches of the central one and copies central data
 * into the local tables. A local branch names its central partner in KozpontiAgazatID, and items
 * are refreshed or added only while that pairing holds, so the branch is paired first and its
 * items follow. The entry points for pairing and copying open one transaction and check the
 * pairing inside it, while the helpers they share rely on that transaction. Copied items get a
 * newly composed code and are stamped with the user id and the current time.
 */
#include "registry/model/archive/IrattarijelekParositasaService.h"

#include "database/Routines.h"
#include "registry/model/numbering/IktOnkormTipus.h"
#include "registry/model/numbering/IktRutinok.h"
#include "platform/data/Dataset.h"
#include "platform/data/SqlRun.h"
#include "registry/model/archive/MakroKiertekelo.h"

#include <QDateTime>
#include <QSqlQuery>

namespace irattarijelek_parositasa {

// The current time cut to whole seconds: 10:15:30.456 becomes 10:15:30.000, so the RogzitesDatuma
// values written here carry no milliseconds.
QDateTime most()
{
    QDateTime now = QDateTime::currentDateTime();
    now.setTime(QTime(now.time().hour(), now.time().minute(), now.time().second()));
    return now;
}

} // namespace irattarijelek_parositasa

namespace {

// The local branch is not paired with a central one yet.
bool agazatSzabad(const QSqlDatabase &db, const QVariant &helyiAgazatID)
{
    // NULL and 0 both mean unpaired; coalesce folds them into one test.
    return runScalar(db, QStringLiteral("SELECT coalesce(KozpontiAgazatID, 0) FROM IktAgazatok WHERE IktAgazatID = ?"),
                     {helyiAgazatID})
               .toLongLong()
        == 0;
}

} // namespace

IrattarijelekParositasaService::IrattarijelekParositasaService(QSqlDatabase db, int userID)
    : m_db(std::move(db)),
      m_userID(userID)
{
}

QString IrattarijelekParositasaService::KozpontiCsoportSql()
{
    // Groups are not filtered by Aktiv here, unlike those of HelyiCsoportSql.
    return QStringLiteral("SELECT AgazatCsoportID, AcBetu || ' ' || ACNev AS Megnevezes FROM IKTKozpontiAgazatCsoport\n"
                          "WHERE Ev = :Ev ORDER BY AcBetu || ' ' || ACNev, AgazatCsoportID");
}

QString IrattarijelekParositasaService::KozpontiAgazatSql()
{
    return QStringLiteral("SELECT IktAgazatID, AgazatCsoportID, AgBetu, AGSzam, AGAgazat, AGnev, "
                          "coalesce(AGAgazat, '') || ' ' || AGnev AS Megnevezes FROM IKTKozpontiAgazatok\n"
                          "WHERE AgazatCsoportID = :AgazatCsoportID ORDER BY coalesce(AGAgazat, '') || ' ' || AGnev, "
                          "IktAgazatID");
}

QString IrattarijelekParositasaService::KozpontiTetelSql()
{
    // rovidnev is the code, a bar and the first 16 characters of the name; the dots follow even
    // when the name is shorter. Both parts are guarded against NULL, which would otherwise blank
    // the whole label.
    return QStringLiteral("SELECT ID, IktAgazatID, ugykorszam, aktiratarijel, Megnevezes, LtID, selejtid, Ev, "
                          "coalesce(aktiratarijel, '') || ' | ' || substr(coalesce(Megnevezes, ''), 1, 16) || '...' "
                          "AS rovidnev FROM IktIrattariJelkozos\n"
                          "WHERE Aktiv = 1 AND Ev = :Ev AND IktAgazatID = :IktAgazatID ORDER BY ugykorszam, ID");
}

QString IrattarijelekParositasaService::HelyiCsoportSql()
{
    // Only the first letter of AcBetu goes into the label, but the sorting uses the full value.
    return QStringLiteral("SELECT AgazatCsoportID, substr(AcBetu, 1, 1) || ' ' || ACNev AS Megnevezes, "
                          "KozpontiCsoportID FROM IktAgazatCsoport\n"
                          "WHERE Ev = :Ev AND Aktiv = 1 ORDER BY AcBetu, ACNev, AgazatCsoportID");
}

QString IrattarijelekParositasaService::HelyiAgazatSql()
{
    // The label shows the first two characters of the code, so A12 appears as A1, while AGAgazat
    // is also returned in full.
    return QStringLiteral(
        "SELECT IktAgazatID, AgazatCsoportID, AGAgazat, AGnev, "
        "substr(coalesce(AGAgazat, ''), 1, 2) || ' ' || AGnev AS Megnevezes, KozpontiAgazatID "
        "FROM IktAgazatok\n"
        "WHERE AgazatCsoportID = :AgazatCsoportID AND Aktiv = 1 ORDER BY AGAgazat, AGnev, IktAgazatID");
}

QString IrattarijelekParositasaService::HelyiTetelSql()
{
    return QStringLiteral("SELECT ID, Ugykorszam, Megnevezes, Kod, IktAgazatID, "
                          "Kod || ' | ' || substr(Megnevezes, 1, 16) || '...' AS rovidnev FROM IktIrattariJel\n"
                          "WHERE IktAgazatID = :IktAgazatID AND Aktiv = 1 ORDER BY Ugykorszam, ID");
}

QList<int> IrattarijelekParositasaService::Evek() const
{
    return IktOnkormTipus::KozosEvek(m_db);
}

bool IrattarijelekParositasaService::TipusValasztas(int tipusID, int ev)
{
    // The column comes from the kind map, never from the row's text.
    const QString oszlop = IktOnkormTipus::Oszlop(tipusID);
    // Without a column for the kind nothing is written and the caller gets false.
    if (oszlop.isEmpty())
        return false;
    // One transaction ties the copied column to the routine run after it, so a failure in Aktualis
    // does not leave the first step standing alone.
    runInTransaction(m_db, [&] {
        // A column name cannot be bound as a parameter, so it is placed in the text. The update
        // has no WHERE and covers every year, while the call after it is given only ev.
        runStatement(m_db, QStringLiteral("UPDATE IktIrattariJelkozos SET Aktualis = %1").arg(oszlop));
        Aktualis(ev);
    });
    return true;
}

void IrattarijelekParositasaService::Aktualis(int ev)
{
    const RoutineResult r = IktRutinok::aktualisKodok(m_db, ev);
    r.throwIfFailed();
}

bool IrattarijelekParositasaService::Parositott(const QVariant &helyiAgazatID, const QVariant &kozpontiAgazatID) const
{
    // A null id can match no row, so the answer is known without a query.
    if (helyiAgazatID.isNull() || kozpontiAgazatID.isNull())
        return false;
    return runScalar(m_db,
                     QStringLiteral("SELECT COUNT(*) FROM IktAgazatok WHERE IktAgazatID = ? AND KozpontiAgazatID = ?"),
                     {helyiAgazatID, kozpontiAgazatID})
               .toInt()
        > 0;
}

int IrattarijelekParositasaService::TetelDb(const QVariant &helyiAgazatID) const
{
    // Only active items count: a branch whose items are all switched off is empty for
    // OsszesUjTetel and gets no single item from UjTetelMasodikLepes.
    return runScalar(m_db, QStringLiteral("SELECT COUNT(*) FROM IktIrattariJel WHERE IktAgazatID = ? AND Aktiv = 1"),
                     {helyiAgazatID})
        .toInt();
}

// Creates or refreshes the pairing of one local branch and returns whether it did so. It opens no
// transaction; its callers do. A branch already paired with this central one is refreshed whatever
// its code, otherwise the codes must agree. Example: a local A1 paired with central 5 moves to
// central 9 if 9 also has the code A1; if 9 has B2, it stays as it was and the result is false.
bool IrattarijelekParositasaService::agazatParositas(const QVariant &helyiAgazatID, const QVariant &kozpontiAgazatID)
{
    QSqlQuery k = runStatement(m_db,
                               QStringLiteral("SELECT AGAgazat, AGSzam, AgBetu, AGnev, AgazatCsoportID "
                                              "FROM IKTKozpontiAgazatok WHERE IktAgazatID = ?"),
                               {kozpontiAgazatID});
    if (!k.next())
        return false;
    QSqlQuery h = runStatement(
        m_db, QStringLiteral("SELECT AGAgazat, coalesce(KozpontiAgazatID, 0) FROM IktAgazatok WHERE IktAgazatID = ?"),
        {helyiAgazatID});
    if (!h.next())
        return false;
    const bool parositott = h.value(1).toLongLong() == kozpontiAgazatID.toLongLong();
    // Two NULL codes would both read as empty text and compare equal; the null test keeps a
    // central branch without a code from matching.
    const bool egyezo = !k.value(0).isNull() && h.value(0).toString() == k.value(0).toString();
    if (parositott) {
        // The code is among the copied fields, so a central branch whose code has changed passes
        // the new one on. AGSajat = 0 marks the local branch as adopted, not own.
        runStatement(m_db,
                     QStringLiteral("UPDATE IktAgazatok SET AGAgazat = ?, AGSzam = ?, AGbetu = ?, AGNev = ?, "
                                    "AGSajat = 0 WHERE IktAgazatID = ?"),
                     {k.value(0), k.value(1), k.value(2), k.value(3), helyiAgazatID});
        return true;
    }
    // Unpaired, or paired with another central branch: only a branch of the same code moves.
    if (!egyezo)
        return false;
    // Both links, to the central branch and to its group, are set in one statement from the same
    // central row, so they agree with each other.
    runStatement(m_db,
                 QStringLiteral("UPDATE IktAgazatok SET KozpontiAgazatID = ?, KozpontiCsoportID = ?, AGAgazat = ?, "
                                "AGSzam = ?, AGbetu = ?, AGNev = ?, AGSajat = 0 WHERE IktAgazatID = ?"),
                 {kozpontiAgazatID, k.value(4), k.value(0), k.value(1), k.value(2), k.value(3), helyiAgazatID});
    return true;
}

bool IrattarijelekParositasaService::AgazatFrissites(const QVariant &helyiAgazatID, const QVariant &kozpontiAgazatID)
{
    bool valtozott = false;
    runInTransaction(m_db, [&] { valtozott = agazatParositas(helyiAgazatID, kozpontiAgazatID); });
    return valtozott;
}

bool IrattarijelekParositasaService::TetelFrissites(const QVariant &helyiTetelID, const QVariant &helyiAgazatID,
                                                    const QVariant &kozpontiTetelID, const QVariant &kozpontiAgazatID,
                                                    int ev)
{
    Q_UNUSED(ev);
    bool valtozott = false;
    runInTransaction(m_db, [&] {
        // This return leaves only the lambda: nothing is changed and the method reports false. The
        // same holds for a missing central item below.
        if (!Parositott(helyiAgazatID, kozpontiAgazatID))
            return;
        QSqlQuery k = runStatement(
            m_db, QStringLiteral("SELECT ugykorszam, Megnevezes, LtID, selejtid FROM IktIrattariJelkozos WHERE ID = ?"),
            {kozpontiTetelID});
        if (!k.next())
            return;
        // The code is composed with the branch stored in the item, since the update does not move
        // the item to another branch.
        const QVariant agazat = runScalar(m_db, QStringLiteral("SELECT IktAgazatID FROM IktIrattariJel WHERE ID = ?"),
                                          {helyiTetelID});
        const QString szam = k.value(0).toString();
        // The transfer id goes before the disposal id, which is the column order of this SELECT.
        // tetelBeszuras selects the two the other way round and therefore passes column 3 before
        // column 2.
        const QString kod = BuildArchiveItemCode(szam, agazat, k.value(2), k.value(3), m_db);
        // When helyiTetelID has no row, no row is affected and the result is false.
        valtozott = runStatement(m_db,
                                 QStringLiteral("UPDATE IktIrattariJel SET Ugykorszam = ?, Megnevezes = ?, LtID = ?, "
                                                "selejtid = ?, IFLogolas = 0, Kod = ?, RogzitoID = ?, "
                                                "RogzitesDatuma = ? WHERE ID = ?"),
                                 {szam, k.value(1), k.value(2), k.value(3), kod, m_userID,
                                  irattarijelek_parositasa::most(), helyiTetelID})
                        .numRowsAffected()
            > 0;
    });
    return valtozott;
}

// Copies one central item into a local branch. It checks neither the pairing nor duplicates, so
// callers must do that first and hold the transaction. An id without a central item inserts
// nothing.
void IrattarijelekParositasaService::tetelBeszuras(const QVariant &kozpontiTetelID, const QVariant &helyiAgazatID,
                                                   int ev)
{
    Q_UNUSED(ev);
    QSqlQuery k = runStatement(
        m_db, QStringLiteral("SELECT ugykorszam, Megnevezes, selejtid, LtID, Ev FROM IktIrattariJelkozos WHERE ID = ?"),
        {kozpontiTetelID});
    if (!k.next())
        return;
    const QString szam = k.value(0).toString();
    // The code handed over from the central item is composed anew, as every save of an item.
    const QString kod = BuildArchiveItemCode(szam, helyiAgazatID, k.value(3), k.value(2), m_db);
    // The year comes from the central row, k.value(4), not from the parameter. Bmjel = 1 marks the
    // item as central, which is what KozpontiDb of IrattarijelService counts.
    runStatement(m_db,
                 QStringLiteral("INSERT INTO IktIrattariJel (Ugykorszam, Megnevezes, Kod, Bmjel, Aktiv, IktAgazatID, "
                                "selejtid, LtID, ev, IFLogolas, RogzitoID, RogzitesDatuma) "
                                "VALUES (?, ?, ?, 1, 1, ?, ?, ?, ?, 0, ?, ?)"),
                 {szam, k.value(1), kod, helyiAgazatID, k.value(2), k.value(3), k.value(4), m_userID,
                  irattarijelek_parositasa::most()});
}

QVariant IrattarijelekParositasaService::UjTetel(const QVariant &kozpontiTetelID, const QVariant &helyiAgazatID,
                                                 const QVariant &kozpontiAgazatID, int ev)
{
    QVariant id;
    runInTransaction(m_db, [&] {
        // Without the pairing nothing is inserted and the caller gets a null QVariant.
        if (!Parositott(helyiAgazatID, kozpontiAgazatID))
            return;
        tetelBeszuras(kozpontiTetelID, helyiAgazatID, ev);
        // tetelBeszuras returns no id, so it is read back as the highest ID of the branch within
        // the same transaction.
        id = runScalar(m_db, QStringLiteral("SELECT MAX(ID) FROM IktIrattariJel WHERE IktAgazatID = ?"),
                       {helyiAgazatID});
    });
    return id;
}

// Pairs the branch if it is still free, then may add one central item. The result is true if
// either step wrote, so true alone does not prove that an item was added.
bool IrattarijelekParositasaService::UjTetelMasodikLepes(const QVariant &helyiAgazatID,
                                                         const QVariant &kozpontiAgazatID,
                                                         const QVariant &kozpontiTetelID, int ev)
{
    if (helyiAgazatID.isNull() || kozpontiAgazatID.isNull())
        return false;
    bool valtozott = false;
    runInTransaction(m_db, [&] {
        if (agazatSzabad(m_db, helyiAgazatID) && !Parositott(helyiAgazatID, kozpontiAgazatID))
            valtozott = agazatParositas(helyiAgazatID, kozpontiAgazatID);
        // The pairing is tested again because agazatParositas refuses a branch whose code differs.
        // A local branch without active items stops here too; filling an empty branch is left to
        // OsszesUjTetel.
        if (kozpontiTetelID.isNull() || !Parositott(helyiAgazatID, kozpontiAgazatID) || TetelDb(helyiAgazatID) == 0)
            return;
        // The item of the central branch only, and not twice under one local branch (after the
        // first step's reload the first central item may be the one just made).
        const int megvan = runScalar(m_db,
                                     QStringLiteral("SELECT COUNT(*) FROM IktIrattariJel J, IktIrattariJelkozos K "
                                                    "WHERE K.ID = ? AND J.IktAgazatID = ? AND J.Aktiv = 1 "
                                                    "AND J.Ugykorszam = K.ugykorszam"),
                                     {kozpontiTetelID, helyiAgazatID})
                               .toInt();
        // Makes sure the item belongs to the given central branch, so an id from another branch is
        // not copied under this pairing.
        const bool sajat = runScalar(m_db,
                                     QStringLiteral("SELECT COUNT(*) FROM IktIrattariJelkozos WHERE ID = ? "
                                                    "AND IktAgazatID = ?"),
                                     {kozpontiTetelID, kozpontiAgazatID})
                               .toInt()
            > 0;
        // Example: central item 007 is skipped if the local branch has an active 007; an inactive
        // 007 does not block it.
        if (megvan > 0 || !sajat)
            return;
        tetelBeszuras(kozpontiTetelID, helyiAgazatID, ev);
        valtozott = true;
    });
    return valtozott;
}

int IrattarijelekParositasaService::OsszesUjTetel(const QVariant &helyiAgazatID, const QVariant &kozpontiAgazatID,
                                                  int ev, bool parosit)
{
    int db = 0;
    runInTransaction(m_db, [&] {
        // Only a branch without active items is filled, so a repeated call adds nothing: after
        // three items were copied TetelDb gives 3 and the result is 0.
        if (TetelDb(helyiAgazatID) > 0)
            return;
        if (!Parositott(helyiAgazatID, kozpontiAgazatID)) {
            const bool szabad = agazatSzabad(m_db, helyiAgazatID);
            // The order of the tests matters: agazatParositas writes, so it comes last and runs
            // only when pairing is allowed and the branch is free. A branch held by another
            // central one is left alone here, although agazatParositas itself would move it on
            // equal codes.
            if (!parosit || !szabad || !agazatParositas(helyiAgazatID, kozpontiAgazatID))
                return;
        }
        // The ids are gathered before the first insert, so the result set is read to its end
        // before the same connection starts writing.
        QVariantList tetelek;
        QSqlQuery q = runStatement(m_db,
                                   QStringLiteral("SELECT ID FROM IktIrattariJelkozos WHERE Aktiv = 1 AND Ev = ? "
                                                  "AND IktAgazatID = ? ORDER BY ugykorszam, ID"),
                                   {ev, kozpontiAgazatID});
        while (q.next())
            tetelek << q.value(0);
        for (const QVariant &t : tetelek) {
            tetelBeszuras(t, helyiAgazatID, ev);
            ++db;
        }
    });
    // 0 can mean that the branch already had active items, that it was not paired, or that the
    // central branch has no active items in ev. In the last case a pairing made above still
    // stands.
    return db;
}
