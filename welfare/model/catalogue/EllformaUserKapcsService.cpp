/*
 * Keeps the links that tie users to benefit kinds and answers whether a given link exists. Three
 * static methods return the window's list statements with named binds; the member methods change
 * or check EllFormaUserKapcs directly. The bulk changes work within one program type, which they
 * find through EllForma.ModulID because the link row itself does not hold it.
 */
#include "welfare/model/catalogue/EllformaUserKapcsService.h"

#include "platform/data/SqlRun.h"

#include <QSqlQuery>

EllformaUserKapcsService::EllformaUserKapcsService(const QSqlDatabase &db)
    : m_db(db)
{
}

QStringList EllformaUserKapcsService::UserListSql()
{
    return QStringList{QStringLiteral("SELECT UserID, FelhNev, TeljesNev, SzulIdo, Ervenyesseg FROM AdmUser"),
                       QStringLiteral("WHERE Visible = 1")};
}

QStringList EllformaUserKapcsService::LinkListSql()
{
    // The condition on F.ModulID also drops links whose kind is not found in EllForma, despite the
    // outer join.
    return QStringList{
        QStringLiteral("SELECT K.EllFormaUserKapcsID, K.UserID, K.EllformaID, F.EllForma,"),
        QStringLiteral(" CASE F.Fizetes WHEN 'T' THEN 'Természetben' WHEN 'P' THEN 'Pénzben' ELSE '' END AS fizetes"),
        QStringLiteral("FROM EllFormaUserKapcs K LEFT OUTER JOIN EllForma F ON F.EllFormaID = K.EllformaID"),
        QStringLiteral("WHERE K.UserID = :UserID AND F.ModulID = :ModulId")};
}

QString EllformaUserKapcsService::KindChooserSql()
{
    // A kind "Segély" with Fizetes 'P' and code 2102 is offered as "Segély / Pénzben (2102)"; with
    // neither 'T' nor 'P' it is "Segély (2102)".
    return QStringLiteral(
        "SELECT EllFormaID, EllForma, Fizetes,"
        " CASE Fizetes WHEN 'T' THEN 'Természetben' WHEN 'P' THEN 'Pénzben' ELSE '' END AS FizetesText,"
        " EllForma || CASE Fizetes WHEN 'T' THEN ' / Természetben' WHEN 'P' THEN ' / Pénzben' ELSE '' END"
        " || ' (' || CAST(EllFormaID AS VARCHAR(10)) || ')' AS EllFormaValaszto"
        " FROM EllForma WHERE ModulID = :ModulId ORDER BY EllForma, EllFormaID");
}

int EllformaUserKapcsService::AddAll(int userID, int programType) const
{
    int rows = 0;
    runInTransaction(m_db, [&] {
        // The cast gives the user parameter a definite type, as a bare parameter in a select list
        // has no column to take one from. The NOT IN skips kinds already linked, so repeating the
        // call creates no duplicates.
        QSqlQuery q = runStatement(
            m_db,
            QStringLiteral("INSERT INTO EllFormaUserKapcs (UserID, EllformaID) SELECT CAST(? AS INTEGER), E.EllFormaID"
                           " FROM EllForma E"
                           " WHERE E.ModulID = ? AND E.EllFormaID NOT IN"
                           " (SELECT K.EllformaID FROM EllFormaUserKapcs K WHERE K.UserID = ?)"),
            {userID, programType, userID});
        // Qt reports -1 when the number of affected rows cannot be determined; the caller then
        // gets 0.
        rows = qMax(0, q.numRowsAffected());
    });
    return rows;
}

int EllformaUserKapcsService::DeleteAll(int userID, int programType) const
{
    int rows = 0;
    runInTransaction(m_db, [&] {
        // The subquery limits the deletion to the same kinds AddAll would link for this program
        // type.
        QSqlQuery q = runStatement(m_db,
                                   QStringLiteral("DELETE FROM EllFormaUserKapcs WHERE UserID = ? AND EllformaID IN"
                                                  " (SELECT EllFormaID FROM EllForma WHERE ModulID = ?)"),
                                   {userID, programType});
        rows = qMax(0, q.numRowsAffected());
    });
    return rows;
}

int EllformaUserKapcsService::DeleteOne(int kapcsID) const
{
    int rows = 0;
    runInTransaction(m_db, [&] {
        QSqlQuery q = runStatement(m_db, QStringLiteral("DELETE FROM EllFormaUserKapcs WHERE EllFormaUserKapcsID = ?"),
                                   {kapcsID});
        rows = qMax(0, q.numRowsAffected());
    });
    return rows;
}

bool EllformaUserKapcsService::Exists(const QVariant &kapcsID, int userID, int ellformaID) const
{
    QString sql = QStringLiteral("SELECT COUNT(*) FROM EllFormaUserKapcs WHERE EllformaID = ? AND UserID = ?");
    QVariantList binds{ellformaID, userID};
    // A changed link must not count as its own duplicate, so its key is excluded. For a new link
    // the condition is left out and any existing link counts.
    if (!kapcsID.isNull() && kapcsID.isValid()) {
        sql += QStringLiteral(" AND EllFormaUserKapcsID <> ?");
        binds << kapcsID.toInt();
    }
    return runScalar(m_db, sql, binds).toInt() > 0;
}

// The program type plays no part here. A user without links gets false for every kind, so a
// missing link means no right rather than no restriction.
bool isEllformaJog(const QSqlDatabase &db, int userID, int ellformaID)
{
    return runScalar(db, QStringLiteral("SELECT COUNT(*) FROM EllFormaUserKapcs WHERE UserID = ? AND EllformaID = ?"),
                     {userID, ellformaID})
               .toInt()
        > 0;
}
