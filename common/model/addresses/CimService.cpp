/*
 * Builds the list statements for settlements, public-space types and streets, and answers small
 * lookups on the connection it was given. The three statement builders are static and run nothing.
 * They return pieces with no blank before some FROM and WHERE parts, so the pieces must be joined
 * with a separator.
 */
#include "common/model/addresses/CimService.h"

#include "platform/data/SqlRun.h"

#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"

#include <QSqlError>
#include <QSqlQuery>

CimService::CimService(QSqlDatabase db)
    : m_db(std::move(db))
{
}

QStringList CimService::telepulesListSql()
{
    // The caller must bind :SzulHely. With 0 the first half of the OR holds for each row, so the
    // grouping by name has no effect.
    return {QStringLiteral("SELECT T.TelepulesID, T.IrSzam, T.TelepulesNev, T.OrszagID, O.OrszagNev, T.FSZH_ID,"),
            QStringLiteral(" T.FSZH_TELEPULESID, T.PTellKodID, T.PTellIrszamKodID, T.Aktiv,"),
            QStringLiteral(" CASE WHEN T.PTellKodID IS NULL THEN 0 ELSE 1 END AS PTellTelepules,"),
            QStringLiteral(" CASE WHEN T.PTellIrszamKodID IS NULL THEN 0 ELSE 1 END AS PTellIrszam"),
            QStringLiteral("FROM CimTelepules AS T"),
            QStringLiteral(" LEFT OUTER JOIN CimOrszag AS O ON O.OrszagID = T.OrszagID"),
            QStringLiteral("WHERE T.Aktiv = 1 AND ((:SzulHely = 0) OR T.TelepulesID IN"),
            QStringLiteral(" (SELECT MIN(TI.TelepulesID) FROM CimTelepules AS TI GROUP BY TI.TelepulesNev))")};
}

QStringList CimService::kozterJellegListSql()
{
    // The inner SELECT turns the computed flag into a plain column, so the outer level can filter
    // on it by name.
    return {QStringLiteral("SELECT * FROM (SELECT K.KozJellegID, K.Megnevezes, K.FSZH_ID,"),
            QStringLiteral(" CASE WHEN K.PTellKodID IS NULL THEN 0 ELSE 1 END AS PTellKozterJelleg, K.PTellKodID"),
            QStringLiteral(" FROM CimKozterJellege AS K) AS Query")};
}

QStringList CimService::utcaListSql()
{
    // The left join keeps streets that have no group; their Csoportnev is Null.
    return {
        QStringLiteral("SELECT U.UtcaID, U.UtcaNev, U.KozteruletNev, U.JellegID, U.Aktiv, U.CsoportID, CN.Csoportnev"),
        QStringLiteral("FROM CimUtca AS U"),
        QStringLiteral(" LEFT OUTER JOIN CimUtcaCsopNev AS CN ON CN.ID = U.CsoportID"),
        QStringLiteral("WHERE U.Aktiv = 1")};
}

QVariant CimService::existingOrszag(const QVariant &orszagID) const
{
    bool ok = false;
    const int id = orszagID.toInt(&ok);
    // Null, text that is not a number and 0 give Null without a query.
    if (orszagID.isNull() || !ok || id == 0)
        return QVariant();
    return runScalar(m_db, QStringLiteral("SELECT OrszagID FROM CimOrszag WHERE OrszagID = ?"), {id});
}

QString CimService::jellegNev(const QVariant &jellegID) const
{
    if (jellegID.isNull())
        return QString();
    return runScalar(m_db, QStringLiteral("SELECT Megnevezes FROM CimKozterJellege WHERE KozJellegID = ?"), {jellegID})
        .toString();
}

QString CimService::utcaNev(const QString &kozteruletNev, const QString &jellegNev)
{
    // Nothing is trimmed: "Fő" and "utca" give "Fő utca", while an empty type leaves a trailing
    // blank.
    return kozteruletNev + QLatin1Char(' ') + jellegNev;
}
