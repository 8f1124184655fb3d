/*
 * Reads program types, rights and group grants from the rights tables and rewrites the grants of a
 * group. Every query goes through runStatement on the one connection the object holds. Replacing
 * grants takes several deletes and inserts, so a caller wraps writeGrants in runInTransaction to
 * keep a failure from leaving a group half written.
 */
#include "common/model/administration/RightsGroupService.h"

#include "platform/data/SqlRun.h"
#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"

#include <QSqlError>
#include <algorithm>

RightsGroupService::RightsGroupService(QSqlDatabase db)
    : m_db(std::move(db))
{
}

QList<RightsGroupService::ProgramType> RightsGroupService::programTypes(ProgramOrder order) const
{
    // The sort expression becomes part of the SQL text, since a bound value in ORDER BY would be a
    // constant and sort nothing.
    const QString orderBy = order == ProgramOrder::ByName ? Dialect::of(m_db).collateHu(QStringLiteral("PrgName"))
                                                          : QStringLiteral("TipusID");
    QSqlQuery q = runStatement(
        m_db, QStringLiteral("SELECT TipusID, Modul, PrgName FROM AdmTipus WHERE Visible=1 ORDER BY %1").arg(orderBy),
        {});
    QList<ProgramType> types;
    while (q.next())
        types.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString()});
    return types;
}

QList<RightsGroupService::Right> RightsGroupService::rights(int modul, bool withHidden) const
{
    // modul is bound twice so that all its bits must be set: modul 3 finds a Modul of 7 (7 & 3 =
    // 3) but not 5 (5 & 3 = 1). The last bind, 1, switches the Visible condition off.
    QSqlQuery q = runStatement(m_db,
                               QStringLiteral("SELECT JogID, JogMegnevezes, Visible FROM AdmJog WHERE (Modul & ?)=? "
                                              "AND (Visible=1 OR 1=?) ORDER BY %1")
                                   .arg(Dialect::of(m_db).collateHu(QStringLiteral("JogMegnevezes"))),
                               {modul, modul, withHidden ? 1 : 0});
    QList<Right> list;
    while (q.next())
        list.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toInt() != 0});
    return list;
}

QSet<int> RightsGroupService::grants(int appType, const QVariant &groupID) const
{
    QSet<int> granted;
    // A group without an id holds no grants, so no query is run.
    if (!groupID.isValid() || groupID.isNull())
        return granted;
    QSqlQuery q = runStatement(
        m_db, QStringLiteral("SELECT JogID FROM AdmJogCsop WHERE TipusID=? AND CsoportID=? ORDER BY JogID"),
        {appType, groupID});
    while (q.next())
        granted.insert(q.value(0).toInt());
    return granted;
}

void RightsGroupService::deleteVisibleGrants(const QVariant &groupID, int appType) const
{
    // Grants of hidden rights survive this, so a list that does not show them cannot remove them
    // unnoticed.
    runStatement(m_db,
                 QStringLiteral("DELETE FROM AdmJogCsop WHERE CsoportID=? AND TipusID=? "
                                "AND JogID in (SELECT JogID FROM AdmJog WHERE Visible=1)"),
                 {groupID, appType});
}

void RightsGroupService::writeGrants(const QVariant &groupID, int appType, const QList<int> &listedHidden,
                                     const QList<int> &ticked) const
{
    // The grants of visible rights, and of the hidden rights the list shows (an
    // administrator's list), so that no ticked right is granted twice.
    deleteVisibleGrants(groupID, appType);
    for (const int jogID : listedHidden)
        runStatement(m_db, QStringLiteral("DELETE FROM AdmJogCsop WHERE CsoportID=? AND TipusID=? AND JogID=?"),
                     {groupID, appType, jogID});
    for (const int jogID : ticked)
        runStatement(m_db, QStringLiteral("INSERT INTO AdmJogCsop (CsoportID, JogID, TipusID) VALUES (?, ?, ?)"),
                     {groupID, jogID, appType});
}

int RightsGroupService::nextRightID(int nType) const
{
    QSqlQuery q = runStatement(m_db, QStringLiteral("SELECT Max(JogID) AS MaxJogID FROM AdmJog WHERE TipusID=?"),
                               {nType});
    int next = 0;
    // Max gives one row even for a type without rights, and its value is then NULL.
    if (q.next() && !q.value(0).isNull())
        next = q.value(0).toInt() + 1;
    // For type 3 the lowest number is 3 * 1000 - 1000 = 2000: no rights yet gives 2000, a highest
    // of 2014 gives 2015.
    return std::max(next, nType * 1000 - 1000);
}

// The leading :: is needed because this method hides the free function of the same name.
void RightsGroupService::runInTransaction(const std::function<void()> &work) const
{
    ::runInTransaction(m_db, work);
}
