/*
 * Builds the event log's select as separate lines and the delete for one row. The outer joins keep
 * events whose user or program has no match, while the inner join leaves out events without a
 * known event type.
 */
#include "registry/model/base/IktAdmlogService.h"

namespace IktAdmlog {

QStringList listSql()
{
    return {QStringLiteral("SELECT A.LogID, A.UserID, U.TeljesNev, A.EventDate, A.EventTypeID, T.EventTypeName, "
                           "A.EventStr, M.PrgName"),
            QStringLiteral("FROM AdmLog A"),
            QStringLiteral("LEFT OUTER JOIN AdmUser U ON U.UserID = A.UserID"),
            QStringLiteral("LEFT OUTER JOIN AdmTipus M ON M.TipusID = A.ModulID"),
            QStringLiteral("INNER JOIN AdmEventType T ON T.EventTypeID = A.EventTypeID"),
            QStringLiteral("WHERE (A.ModulID = 12 OR A.ModulID IS NULL)")};
}

QString deleteSql()
{
    return QStringLiteral("DELETE FROM AdmLog WHERE LogID = :LogID");
}

} // namespace IktAdmlog
