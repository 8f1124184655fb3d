#pragma once
// The login rule, apart from any window: a name and password are checked against AdmUser
// (argon2id hashes, common/administration/Jelszo.h), the growing delay of LoginThrottle is
// applied, and a refused attempt is written to the audit log (event 1, FailedLoginEventText).
// It works on the connection it is given; the audit row names the program type.

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

class LoginThrottle;

struct LoginResult {
    enum class Kind {
        Accepted, // exactly one account valid today matches
        Expired, // the pair matches only accounts whose validity has ended
        Refused, // no account matches (or more than one valid one)
        Wait, // the name must wait after repeated failures; nothing was checked
        NoConnection, // the check could not run (error holds the engine's reason, if any)
    };
    Kind kind = Kind::NoConnection;
    int userID = -1;
    QString fullName;
    int waitSeconds = 0;
    QString error;

    bool accepted() const { return kind == Kind::Accepted; }
    // The message the user is shown; empty for an accepted login.
    QString message() const;
};

class LoginService {
public:
    // The program's throttle unless another one is given (tests).
    LoginService(QSqlDatabase db, int programType);
    LoginService(QSqlDatabase db, int programType, LoginThrottle &throttle);

    // Checks the pair and records the outcome (throttle, audit log).
    LoginResult check(const QString &name, const QString &password) const;

    // How many accounts the pair matches: valid today, and at all (no throttle, no audit).
    struct Matches {
        bool ok = false;
        int valid = 0;
        int any = 0;
        int userID = -1;
        QString fullName;
        QString error;
    };
    Matches matches(const QString &name, const QString &password) const;

    // The visible users valid now, for the name list, in Hungarian order.
    struct UserItem {
        int userID = 0;
        QString name;
    };
    QList<UserItem> validVisibleUsers() const;
    // name is the login name of exactly one hidden account.
    bool isHiddenUser(const QString &name) const;

    // The user a login name stands in for today (program type 19): name, id and date of birth,
    // all null when there is none. Always none: no program here defines the substitutions.
    struct Substitution {
        QVariant name;
        QVariant userID;
        QVariant birthDate;
    };
    Substitution substitution(const QString &name) const;

private:
    bool connected() const;
    void auditFailure(const QString &name) const;

    QSqlDatabase m_db;
    int m_programType;
    LoginThrottle &m_throttle;
};

// The audit text of a failed login: "User:" and the name in single quotes (inner quotes doubled).
QString FailedLoginEventText(const QString &userName);
