/*
 * Checks a new password typed in the users window, looks for taken login names and links accounts
 * to staff members. The password checks are static and touch no database; they return the first
 * broken rule as a message with the box to go back to, and an empty message means the password
 * passed. Length is a separate check, so a caller has to make both calls.
 */
#include "common/model/administration/UserService.h"

#include "platform/data/SqlRun.h"
#include "common/model/administration/Jelszo.h"
#include "platform/data/Dialect.h"

namespace {

const QString Password2Label = QStringLiteral("Jelszó megerősítés");

QString withoutSpaces(const QString &text)
{
    QString out;
    for (const QChar c : text)
        if (!c.isSpace())
            out += c;
    return out;
}

} // namespace

UserService::UserService(QSqlDatabase db)
    : m_db(std::move(db))
{
}

UserService::PasswordProblem UserService::checkNewPassword(const QString &password, const QString &password2,
                                                           const QString &loginName, const QString &fullName)
{
    using Input = PasswordCheck::Input;
    if (password.isEmpty())
        return {QStringLiteral("A(z) \"Jelszó\" mező kitöltése kötelező!"), true, Input::Password};
    // A confirmation of spaces counts as not filled in, so three spaces typed in both boxes stop
    // here and not at the comparison.
    if (withoutSpaces(password2).isEmpty())
        return {QStringLiteral("A(z) \"'%1'\" mező kitöltése kötelező!").arg(Password2Label), true, Input::Password2};
    // The comparison is exact, letter case and spaces included.
    if (password != password2)
        return {QStringLiteral("A megadott jelszók nem egyeznek meg!"), false, Input::Password2};
    if (PasswordService::Guessable(password, loginName, fullName))
        return {QStringLiteral("A megadott jelszó túl könnyen kitalálható!"), false, Input::Password};
    return {};
}

UserService::PasswordProblem UserService::checkPasswordLength(const QString &password)
{
    if (PasswordService::LongEnough(password))
        return {};
    return {QStringLiteral("A(z) \"Jelszó\" mező hossza nem lehet kevesebb mint: %1.").arg(MinPasswordLength), false,
            PasswordCheck::Input::Password};
}

// Both sides are folded by the same SQL function, so "Anna" and "ANNA" collide. Without the
// exception an existing account would find its own name taken when it is saved.
bool UserService::loginNameTaken(const QString &loginName, const QVariant &exceptUserID) const
{
    QString sql = QStringLiteral("SELECT COUNT(*) FROM AdmUser WHERE kv_fold(FelhNev) = kv_fold(?)");
    QVariantList binds{loginName};
    if (exceptUserID.isValid() && !exceptUserID.isNull()) {
        sql += QStringLiteral(" AND UserID <> ?");
        binds << exceptUserID.toInt();
    }
    QSqlQuery q = runStatement(m_db, sql, binds);
    return q.next() && q.value(0).toInt() > 0;
}

QList<UserService::StaffMember> UserService::staff(int appType) const
{
    const Dialect &d = Dialect::of(m_db);
    // Sorted by the bare name and not by the joined text. The inner join leaves out staff whose
    // type has no DolgozoTipus row.
    QSqlQuery q = runStatement(
        m_db,
        QStringLiteral("SELECT D.DolgozoID, %1 AS Nev_Munkakor, D.UserID FROM Dolgozo AS D "
                       "INNER JOIN DolgozoTipus dt ON D.TipusID = dt.ID "
                       "WHERE dt.ModulID = ? AND ((? = 0) OR (dt.SzolgalatVagyKozpont = ?)) ORDER BY %2")
            .arg(d.concat({QStringLiteral("D.DolgozoNev"), QStringLiteral("' | Munkaköre: '"),
                           QStringLiteral("dt.Megnevezes")}),
                 d.collateHu(QStringLiteral("D.DolgozoNev"))),
        {appType, 0, 0});
    QList<StaffMember> list;
    // The linked account stays a QVariant so that NULL, no account, can be told from a number.
    while (q.next())
        list.append({q.value(0).toInt(), q.value(1).toString(), q.value(2)});
    return list;
}

// If account 5 stands for staff member 10 and is linked to 12, the first update clears 10 and the
// second sets 12. Staff of other program types keep their link to the account. The second update
// also replaces an account that 12 had before, so both belong in one transaction.
void UserService::linkStaff(const QVariant &userID, const QVariant &dolgozoID, int appType) const
{
    runStatement(m_db,
                 QStringLiteral("UPDATE Dolgozo SET UserID = NULL WHERE UserID = ? AND DolgozoID <> ? "
                                "AND TipusID IN (SELECT ID FROM DolgozoTipus WHERE ModulID = ?)"),
                 {userID, dolgozoID, appType});
    runStatement(m_db, QStringLiteral("UPDATE Dolgozo SET UserID = ? WHERE DolgozoID = ?"), {userID, dolgozoID});
}
