/*
 * Checks and stores passwords for a user's own change and for the first administrator's account.
 * The check functions judge the typed fields in a fixed order and return the first broken rule
 * together with the input it concerns, so a window can point to it. The storing functions apply
 * the length and guessability rules again before hashing, because they can be called without the
 * checks. What reaches the database is the hash, never the typed password.
 */
#include "common/model/administration/PasswordService.h"
#include "common/model/base/DatabaseErrorText.h"

#include "common/model/administration/Jelszo.h"
#include "common/model/base/DataModuleOn.h"
#include "platform/data/Dialect.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>

namespace {

const QString SaveFailedMessage = QStringLiteral("A jelszó mentése nem sikerült!");
const QString kGuessablePassword = QStringLiteral("A megadott jelszó túl könnyen kitalálható!");

// The old password belongs to userID, whose validity has not ended.
bool oldPasswordValid(const QSqlDatabase &db, int userID, const QString &oldPassword)
{
    if (!db.isOpen())
        return false;
    QSqlQuery qSelect(db);
    qSelect.setForwardOnly(true);
    // An account whose validity has ended, or is NULL, yields no row, so even its right password
    // is refused.
    qSelect.prepare(QStringLiteral("SELECT Jelszo FROM AdmUser WHERE UserID=:USERID AND Ervenyesseg>:DATUM"));
    qSelect.bindValue(QStringLiteral(":USERID"), userID);
    qSelect.bindValue(QStringLiteral(":DATUM"), Dialect::of(db).dateTimeToSql(QDateTime::currentDateTime()));
    if (!qSelect.exec())
        return false;
    int matches = 0;
    while (qSelect.next())
        if (VerifyPassword(qSelect.value(0).toString(), oldPassword))
            ++matches;
    // A failed query, a missing user and a wrong password all end as false, and the caller shows
    // one message for them.
    return matches == 1;
}

// The login name and full name of userID; empty when there is none.
struct AccountNames {
    QString loginName, fullName;
};

AccountNames namesOf(const QSqlDatabase &db, int userID)
{
    if (!db.isOpen())
        return {};
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT FelhNev, TeljesNev FROM AdmUser WHERE UserID=:USERID"));
    q.bindValue(QStringLiteral(":USERID"), userID);
    if (!q.exec() || !q.next())
        return {};
    return {q.value(0).toString(), q.value(1).toString()};
}

// The message of a rule the policy found broken; empty when none is.
QString policyMessage(PasswordRule rule)
{
    switch (rule) {
    case PasswordRule::TooShort: return PasswordService::TooShortMessage();
    case PasswordRule::Guessable: return kGuessablePassword;
    case PasswordRule::Ok: break;
    }
    return QString();
}

} // namespace

PasswordService::PasswordService(QSqlDatabase db)
    : m_db(std::move(db))
{
}

QString PasswordService::GuessableMessage()
{
    return kGuessablePassword;
}

bool PasswordService::Guessable(const QString &password, const QString &loginName, const QString &fullName)
{
    // Whole texts are compared without regard to case. An empty name is passed over, so an account
    // without a full name is judged by its login name alone.
    const auto same = [&password](const QString &name) {
        return !name.isEmpty() && password.compare(name, Qt::CaseInsensitive) == 0;
    };
    const QString name = fullName.trimmed();
    // The first nine characters of the full name count as a name too: for "Minta Felhasználó" both
    // the whole name and "minta fel" are refused. The name is trimmed before the cut, so leading
    // spaces do not shift it.
    return same(loginName.trimmed()) || same(name) || same(name.left(9));
}

PasswordRule PasswordService::Policy(const QString &password, const QString &loginName, const QString &fullName)
{
    // Length is tested first, so a password that is both short and equal to the login name is
    // reported as too short.
    if (!LongEnough(password))
        return PasswordRule::TooShort;
    if (Guessable(password, loginName, fullName))
        return PasswordRule::Guessable;
    return PasswordRule::Ok;
}

QString PasswordService::TooShortMessage()
{
    return QStringLiteral("A jelszó nem lehet %1 karakternél rövidebb!").arg(MinPasswordLength);
}

bool PasswordService::LongEnough(const QString &password)
{
    // Seven UTF-16 units are refused and eight pass; spaces count, as nothing is trimmed.
    return password.size() >= MinPasswordLength;
}

PasswordCheck PasswordService::checkChange(int userID, const QString &oldPassword, const QString &newPassword,
                                           const QString &newPassword2) const
{
    using Input = PasswordCheck::Input;
    // The old password comes first, so nothing is said about the new one until the user has proved
    // to own the account.
    if (!oldPasswordValid(m_db, userID, oldPassword))
        return PasswordCheck::refuse(QStringLiteral("Érvénytelen jelszó!"), Input::OldPassword);
    // When both new entries are short the first one is pointed to; the second is named only if the
    // first is long enough.
    if (!LongEnough(newPassword) || !LongEnough(newPassword2))
        return PasswordCheck::refuse(TooShortMessage(), LongEnough(newPassword) ? Input::Password2 : Input::Password);
    if (newPassword != newPassword2)
        return PasswordCheck::refuse(QStringLiteral("A megadott új jelszók nem egyeznek meg!"), Input::Password);
    const AccountNames names = namesOf(m_db, userID);
    // The names come from the stored account and not from the caller, so the new password is
    // measured against what the database holds now.
    if (Guessable(newPassword, names.loginName, names.fullName))
        return PasswordCheck::refuse(kGuessablePassword, Input::Password);
    return {};
}

// The old password is not asked for here, so a caller acting for the user must have had
// checkChange accept it first. The error pointer may be null; the text is then dropped and only
// false tells of the failure.
bool PasswordService::storeNewPassword(int userID, const QString &newPassword, QString *error) const
{
    const auto fail = [error](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    if (!m_db.isOpen())
        return fail(QStringLiteral("Nincs érvényes adatbázis kapcsolat!"));
    const AccountNames names = namesOf(m_db, userID);
    if (const QString refused = policyMessage(Policy(newPassword, names.loginName, names.fullName));
        !refused.isEmpty())
        return fail(refused);
    const QString hash = HashPassword(newPassword);
    // HashPassword gives an empty text when it fails. Stopping here keeps that from replacing the
    // stored hash, after which no password would match.
    if (hash.isEmpty())
        return fail(SaveFailedMessage);
    QSqlQuery q(m_db);
    // The same UPDATE clears Jelszocsere and sets the hash, so the two cannot come apart. The
    // boolean is written in the dialect's own form into the text, while the hash and the id are
    // bound.
    q.prepare(QStringLiteral("UPDATE AdmUser SET Jelszocsere=%1, Jelszo=:JELSZO WHERE UserID=:USERID")
                  .arg(Dialect::of(m_db).boolLiteral(false)));
    q.bindValue(QStringLiteral(":JELSZO"), hash);
    q.bindValue(QStringLiteral(":USERID"), userID);
    if (!q.exec())
        return fail(DatabaseErrorMessage(m_db, q.lastError()));
    return true;
}

PasswordCheck PasswordService::checkFirstAdministrator(const QString &loginName, const QString &fullName,
                                                       const QString &password, const QString &password2)
{
    using Input = PasswordCheck::Input;
    // The names are tested trimmed, so one made of spaces counts as missing. The fields are judged
    // in the order login name, full name, password, repeated password, and guessability comes last
    // because it needs all of them filled.
    if (loginName.trimmed().isEmpty())
        return PasswordCheck::refuse(QStringLiteral("A felhasználónév megadása kötelező!"), Input::LoginName);
    if (fullName.trimmed().isEmpty())
        return PasswordCheck::refuse(QStringLiteral("A teljes név megadása kötelező!"), Input::FullName);
    if (!LongEnough(password))
        return PasswordCheck::refuse(TooShortMessage(), Input::Password);
    if (password != password2)
        return PasswordCheck::refuse(QStringLiteral("A két jelszó nem egyezik!"), Input::Password2);
    if (Guessable(password, loginName, fullName))
        return PasswordCheck::refuse(kGuessablePassword, Input::Password);
    return {};
}

bool NeedsFirstAdministrator(const QSqlDatabase &db)
{
    if (!db.isOpen())
        return false;
    QSqlQuery q(db);
    // A closed connection or a failed query gives false, so a first administrator is asked for
    // only when the table is known to be empty.
    return q.exec(QStringLiteral("SELECT COUNT(*) FROM AdmUser")) && q.next() && q.value(0).toInt() == 0;
}

int CreateFirstAdministrator(const QSqlDatabase &db, const QString &loginName, const QString &fullName,
                             const QString &password, QString *error)
{
    if (!db.isValid()) {
        if (error)
            *error = QStringLiteral("Nincs érvényes adatbázis kapcsolat!");
        return 0;
    }
    // This covers only length and guessability. Empty names and the repeated password are the
    // business of checkFirstAdministrator, which the caller runs beforehand.
    if (const QString refused = policyMessage(PasswordService::Policy(password, loginName, fullName));
        !refused.isEmpty()) {
        if (error)
            *error = refused;
        return 0;
    }
    const QString hash = HashPassword(password);
    if (hash.isEmpty()) {
        if (error)
            *error = SaveFailedMessage;
        return 0;
    }
    // Only the hash is handed on; 0 is the result for each refusal above.
    return CreateFirstAdministratorOn(db, loginName, fullName, hash, error);
}
