/*
 * Assigns archive items to branches by writing one column, IktIrattariJel.IktAgazatID: null there
 * puts an item in the left list, a key puts it in the tree under that branch. The static methods
 * only return statement or label text, and the caller binds :Ev and :IktAgazatID. The other
 * methods run on the connection given at construction, each move inside its own runInTransaction.
 * A move returns at most a count, so the list and the tree have to be read again to show it.
 */
#include "registry/model/archive/IrattarijelekbesorolasaService.h"

#include "platform/data/SqlRows.h"
#include "platform/data/SqlRun.h"
#include "registry/model/archive/AgazatService.h"

#include <QSqlQuery>

namespace irattarijelekbesorolasa_service {

// The valid code of an item (the stored code when it cannot be composed).
const QString Ervenyeskod = QStringLiteral(
    "coalesce(IKtIrattaritetelszamGeneralas(J.ev, J.ID, J.IktAgazatID, J.selejtid, J.LtID), J.Kod)");

// Bound values one statement takes at most (both engines allow more).
constexpr int MaxKotes = 30000;

} // namespace irattarijelekbesorolasa_service

IrattarijelekbesorolasaService::IrattarijelekbesorolasaService(QSqlDatabase db)
    : m_db(std::move(db))
{
}

QString IrattarijelekbesorolasaService::ListaSql()
{
    // Aktiv is not a condition here, so inactive items are listed too, while BesorolatlanDb counts
    // active ones only.
    return QStringLiteral("SELECT J.ID, J.Kod, J.Megnevezes, J.ev, J.Bmjel FROM IktIrattariJel J\n"
                          "WHERE J.ev = :Ev AND J.IktAgazatID IS NULL");
}

QString IrattarijelekbesorolasaService::TetelSql()
{
    using irattarijelekbesorolasa_service::Ervenyeskod;
    // One arg call fills both %1 marks with the same expression, so TetelNev begins with exactly
    // the code given in Ervenyeskod. The sort goes by the stored Kod, not by the composed code,
    // and ID settles equal codes.
    return QStringLiteral("SELECT J.ID, J.IktAgazatID, J.Kod, J.Megnevezes, J.Bmjel, %1 AS Ervenyeskod, "
                          "%1 || ' | ' || substr(J.Megnevezes, 1, 16) || '...' AS TetelNev FROM IktIrattariJel J\n"
                          "WHERE J.IktAgazatID = :IktAgazatID AND J.ev = :Ev\n"
                          "ORDER BY J.Kod, J.ID")
        .arg(Ervenyeskod);
}

QString IrattarijelekbesorolasaService::CsoportokAgazattalSql()
{
    return QStringLiteral("SELECT DISTINCT AgazatCsoportID FROM IktAgazatok WHERE Aktiv = 1");
}

QString IrattarijelekbesorolasaService::AgazatokTetellelSql()
{
    // Without the NOT NULL condition the unassigned items would add a null to the branch keys.
    return QStringLiteral("SELECT DISTINCT IktAgazatID FROM IktIrattariJel WHERE ev = :Ev AND IktAgazatID IS NOT NULL");
}

QList<int> IrattarijelekbesorolasaService::Evek() const
{
    return runIntColumn(m_db, AgazatService::EvekSql());
}

int IrattarijelekbesorolasaService::BesorolatlanDb(int ev) const
{
    QString sql = QStringLiteral("SELECT COUNT(*) FROM IktIrattariJel WHERE Aktiv = 1 AND IktAgazatID IS NULL");
    // With 0 the year condition is left out; otherwise it is appended, which works because the
    // text already ends inside its WHERE clause.
    if (ev == 0)
        return runScalar(m_db, sql).toInt();
    return runScalar(m_db, sql + QStringLiteral(" AND ev = ?"), {ev}).toInt();
}

void IrattarijelekbesorolasaService::Besorol(const QVariant &tetelID, const QVariant &agazatID) const
{
    // The item is found by key alone, so a branch it already has is overwritten; MindBesorol, in
    // contrast, leaves assigned items as they are.
    runInTransaction(m_db, [&] {
        runStatement(m_db, QStringLiteral("UPDATE IktIrattariJel SET IktAgazatID = ? WHERE ID = ?"),
                     {agazatID, tetelID});
    });
}

void IrattarijelekbesorolasaService::Visszavesz(const QVariant &tetelID) const
{
    // Bmjel is not looked at here; only MindVisszavesz holds items back by it.
    runInTransaction(m_db, [&] {
        runStatement(m_db, QStringLiteral("UPDATE IktIrattariJel SET IktAgazatID = NULL WHERE ID = ?"), {tetelID});
    });
}

int IrattarijelekbesorolasaService::MindBesorol(const QVariantList &tetelIDs, const QVariant &agazatID) const
{
    using irattarijelekbesorolasa_service::MaxKotes;
    // Summed over all parts; an empty list runs no statement and gives 0.
    int db = 0;
    runInTransaction(m_db, [&] {
        // An item another workstation assigned meanwhile keeps its branch.
        for (qsizetype tol = 0; tol < tetelIDs.size(); tol += MaxKotes) {
            // mid stops at the end of the list: 70000 keys give parts of 30000, 30000 and 10000,
            // all in the one transaction, so a failure in the last part must not leave the first
            // two moved.
            const QVariantList resz = tetelIDs.mid(tol, MaxKotes);
            QStringList jelek;
            jelek.fill(QStringLiteral("?"), resz.size());
            // The branch key comes first because its ? stands in SET, ahead of the IN list.
            QVariantList kotesek{agazatID};
            kotesek << resz;
            db += runStatement(m_db,
                               QStringLiteral("UPDATE IktIrattariJel SET IktAgazatID = ? "
                                              "WHERE IktAgazatID IS NULL AND ID IN (%1)")
                                   .arg(jelek.join(QLatin1Char(','))),
                               kotesek)
                      .numRowsAffected();
        }
    });
    return db;
}

int IrattarijelekbesorolasaService::MindVisszavesz(const QVariant &agazatID) const
{
    int db = 0;
    runInTransaction(m_db, [&] {
        // An item with a null Bmjel fails the comparison with 0 and keeps its branch as well.
        // There is no year condition, so the branch's items of every year are released.
        db = runStatement(m_db,
                          QStringLiteral("UPDATE IktIrattariJel SET IktAgazatID = NULL WHERE IktAgazatID = ? "
                                         "AND Bmjel = 0"),
                          {agazatID})
                 .numRowsAffected();
    });
    return db;
}

QString IrattarijelekbesorolasaService::MindBesorolKerdes(const QString &csomopont)
{
    return QStringLiteral("A baloldalon lévő irattári tételeket besorolásra kerüljenek a ") + csomopont
        + QStringLiteral(" ágazathoz ?");
}

QString IrattarijelekbesorolasaService::MindVisszaveszKerdes(const QString &csomopont)
{
    return QStringLiteral("A jobb oldalon a ") + csomopont
        + QStringLiteral(" ágazatnál lévő irattári tételeket besorolását megszünteti ?");
}

QString IrattarijelekbesorolasaService::TetelCimke(const QString &ervenyeskod, const QString &megnevezes)
{
    // Code "A12" and name "Adó" give "A12-Adó".
    return ervenyeskod + QStringLiteral("-") + megnevezes;
}
