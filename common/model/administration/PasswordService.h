#pragma once
// Password rules and saves apart from any window: the change of a user's own password and the
// first administrator of an empty database. Every length check uses MinPasswordLength
// (common/administration/Jelszo.h); passwords are stored only as their hash, bound.

#include <QSqlDatabase>
#include <QString>

// The outcome of a check: ok, or the message to show and the input to go back to.
struct PasswordCheck {
    enum class Input { None, LoginName, FullName, OldPassword, Password, Password2 };
    QString message;
    Input focus = Input::None;

    bool ok() const { return message.isEmpty(); }
    static PasswordCheck refuse(const QString &text, Input input) { return {text, input}; }
};

// The rules every password set in the programs passes, whichever window sets it.
enum class PasswordRule { Ok, TooShort, Guessable };

class PasswordService {
public:
    // The rules below on the program's connection db.
    explicit PasswordService(QSqlDatabase db);

    // The first rule password breaks: at least MinPasswordLength characters; not the login
    // name, the full name or the full name's first nine letters, in any letter case.
    static PasswordRule Policy(const QString &password, const QString &loginName, const QString &fullName);
    // "A jelszó nem lehet 8 karakternél rövidebb!" for the current MinPasswordLength.
    static QString TooShortMessage();
    // password is long enough.
    static bool LongEnough(const QString &password);
    // "A megadott jelszó túl könnyen kitalálható!"
    static QString GuessableMessage();
    // password is the login name or the full name (the policy's second rule).
    static bool Guessable(const QString &password, const QString &loginName, const QString &fullName);

    // The password change of userID, in the order the user is told: the old password (against
    // the hash of the account valid now), the length of both new ones, that they agree, that
    // the new one is not the account's login name or full name.
    PasswordCheck checkChange(int userID, const QString &oldPassword, const QString &newPassword,
                              const QString &newPassword2) const;
    // Stores the new password's hash and clears the must-change flag; false with the reason in
    // error (also for a password the policy refuses).
    bool storeNewPassword(int userID, const QString &newPassword, QString *error) const;

    // The given data of a first administrator, in the order the user is told; the password
    // follows the policy.
    static PasswordCheck checkFirstAdministrator(const QString &loginName, const QString &fullName,
                                                 const QString &password, const QString &password2);

private:
    QSqlDatabase m_db;
};

// Whether db holds no user yet (false when it cannot be read).
bool NeedsFirstAdministrator(const QSqlDatabase &db);

// Hashes password and creates the first administrator on db. Returns the new UserID; 0 (with
// the reason in error) when the input is refused or the database already has a user.
int CreateFirstAdministrator(const QSqlDatabase &db, const QString &loginName, const QString &fullName,
                             const QString &password, QString *error = nullptr);
