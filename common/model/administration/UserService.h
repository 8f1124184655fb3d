#pragma once
// User accounts apart from any window: the rules a typed password must pass in the users
// window, the staff members an account can be linked to and the link's save (in the account's
// save transaction). Statements raise DatasetError.

#include "common/model/administration/PasswordService.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

class UserService {
public:
    explicit UserService(QSqlDatabase db);

    // A refused password: the message, whether it is a warning (else an error) and the box to
    // go back to (Password or Password2).
    struct PasswordProblem {
        QString message;
        bool warning = false;
        PasswordCheck::Input focus = PasswordCheck::Input::None;
        bool ok() const { return message.isEmpty(); }
    };
    // The first rule a new password breaks, in the order the user is told: given, confirmed,
    // the same twice, not guessable (PasswordService::Guessable).
    static PasswordProblem checkNewPassword(const QString &password, const QString &password2, const QString &loginName,
                                            const QString &fullName);
    // The length rule, checked after the login name's own rules.
    static PasswordProblem checkPasswordLength(const QString &password);

    // Another account than exceptUserID (null for a new one) has loginName in any letter case
    // (login matches names so too).
    bool loginNameTaken(const QString &loginName, const QVariant &exceptUserID) const;

    // The staff members of program type appType an account can stand for, in Hungarian order.
    struct StaffMember {
        int dolgozoID = 0;
        QString text; // name and job
        QVariant userID; // the account linked now
    };
    QList<StaffMember> staff(int appType) const;
    // Links userID to dolgozoID, releasing the account's other staff member of appType.
    void linkStaff(const QVariant &userID, const QVariant &dolgozoID, int appType) const;

private:
    QSqlDatabase m_db;
};
