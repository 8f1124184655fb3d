/*
 * Decides whether a name and password may log in, and lists or classifies accounts for the login
 * window. A check first asks the throttle whether the name must wait, then compares the password
 * with the stored hash of each account of that name, and turns the number of matches into one
 * outcome. An accepted login clears the name's failures, and a refused one adds a failure and an
 * audit row. An attempt made during the pause is audited without touching the password. The
 * throttle is held by reference, so it must outlive the service.
 */
#include "common/model/administration/LoginService.h"
#include "common/model/base/DatabaseErrorText.h"

#include "common/model/administration/Jelszo.h"
#include "common/model/administration/LoginThrottle.h"
#include "common/model/base/DataModule.h"
#include "common/model/base/DataModuleOn.h"
#include "platform/data/Dialect.h"

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>

namespace {

constexpr int FailedLoginEventType = 1;

} // namespace

QString FailedLoginEventText(const QString &userName)
{
    QString quoted = userName;
    // The name a'b gives User:'a''b', so a quote inside the name cannot be taken for the closing
    // one.
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QStringLiteral("User:'") + quoted + QLatin1Char('\'');
}

QString LoginResult::message() const
{
    switch (kind) {
    case Kind::Accepted: return QString();
    case Kind::Expired: return QStringLiteral("A bejelentkezési idő lejárt!");
    case Kind::Refused: return QStringLiteral("Érvénytelen felhasználónév vagy jelszó!");
    case Kind::Wait:
        return QStringLiteral("Túl sok sikertelen bejelentkezési kísérlet! Próbálja újra %1 másodperc múlva.")
            .arg(waitSeconds);
    // The error is empty when the connection was not open and filled when the query failed, so the
    // engine's reason is shown if there is one.
    case Kind::NoConnection: return error.isEmpty() ? QStringLiteral("Nincs érvényes adatbázis kapcsolat!") : error;
    }
    return QString();
}

LoginService::LoginService(QSqlDatabase db, int programType)
    : LoginService(std::move(db), programType, LoginThrottle::instance())
{
}

LoginService::LoginService(QSqlDatabase db, int programType, LoginThrottle &throttle)
    : m_db(std::move(db)),
      m_programType(programType),
      m_throttle(throttle)
{
}

bool LoginService::connected() const
{
    return m_db.isOpen();
}

void LoginService::auditFailure(const QString &name) const
{
    // Without an open connection there is nowhere to write the row, and the login outcome does not
    // depend on it.
    if (!connected())
        return;
    // Never raises: a failure goes to the error log.
    try {
        SaveLogOn(m_db, m_programType, QVariant(), FailedLoginEventType, FailedLoginEventText(name));
    } catch (const std::exception &e) {
        TDataModule1::ErrorSaveLog(QString::fromUtf8(e.what()));
    }
}

LoginService::Matches LoginService::matches(const QString &name, const QString &password) const
{
    Matches m;
    // Here ok stays false with an empty error, which check reports as NoConnection with the
    // general message.
    if (!connected())
        return m;
    QSqlDatabase db = m_db;
    QSqlQuery qSelect(db);
    qSelect.setForwardOnly(true);
    // The password cannot be part of the condition, because each hash has its own salt; the rows
    // of the name are fetched and checked one by one. A validity equal to today's date still
    // counts as valid, and a NULL one falls to the ELSE branch and counts as expired.
    qSelect.prepare(QStringLiteral("SELECT UserID, TeljesNev, Jelszo, "
                                   "CASE WHEN Ervenyesseg>=:DATUM THEN 1 ELSE 0 END AS Ervenyes "
                                   "FROM AdmUser WHERE kv_fold(FelhNev)=kv_fold(:USER)"));
    qSelect.bindValue(QStringLiteral(":DATUM"), Dialect::of(db).dateToSql(QDate::currentDate()));
    qSelect.bindValue(QStringLiteral(":USER"), name);
    if (!qSelect.exec()) {
        m.error = DatabaseErrorMessage(db, qSelect.lastError());
        return m;
    }
    m.ok = true;
    bool anyRow = false;
    while (qSelect.next()) {
        anyRow = true;
        if (!VerifyPassword(qSelect.value(2).toString(), password))
            continue;
        // any counts each account whose password fits, valid only those not expired, so valid is
        // never greater than any.
        ++m.any;
        if (qSelect.value(3).toInt() == 1) {
            ++m.valid;
            // With several valid matches the last row's id and name stay here, so they identify a
            // user only when valid is 1.
            m.userID = qSelect.value(0).toInt();
            m.fullName = qSelect.value(1).toString();
        }
    }
    // A name with no account takes as long to refuse as a wrong password.
    if (!anyRow)
        VerifyPasswordDummy(password);
    return m;
}

LoginResult LoginService::check(const QString &name, const QString &password) const
{
    LoginResult result;
    const int wait = m_throttle.remainingSeconds(name);
    // During the pause even the right password is turned away. The attempt is not recorded as a
    // failure, so trying again does not lengthen the pause.
    if (wait > 0) {
        result.kind = LoginResult::Kind::Wait;
        result.waitSeconds = wait;
        auditFailure(name);
        return result;
    }
    const Matches m = matches(name, password);
    // A check that could not run says nothing about the password, so the throttle must not count
    // it.
    if (!m.ok) {
        result.kind = LoginResult::Kind::NoConnection;
        result.error = m.error;
        return result;
    }
    if (m.valid == 1) {
        result.kind = LoginResult::Kind::Accepted;
        result.userID = m.userID;
        result.fullName = m.fullName;
        m_throttle.recordSuccess(name);
        return result;
    }
    // One fitting account that has expired gives any 1 and valid 0, so it ends here. Two valid
    // accounts give valid 2, which passes both conditions and is refused below, since the login
    // cannot tell which one is meant.
    if (m.any > 0 && m.valid == 0) {
        result.kind = LoginResult::Kind::Expired;
        return result;
    }
    result.kind = LoginResult::Kind::Refused;
    m_throttle.recordFailure(name);
    auditFailure(name);
    return result;
}

QList<LoginService::UserItem> LoginService::validVisibleUsers() const
{
    QList<UserItem> users;
    if (!connected())
        return users;
    QSqlDatabase db = m_db;
    const Dialect &dialect = Dialect::of(db);
    QSqlQuery qUser(db);
    qUser.setForwardOnly(true);
    // dialect.now() and the collation are pieces of SQL, so they are put into the text and not
    // bound. A failed query leaves the list empty.
    if (qUser.exec(QStringLiteral("SELECT UserID, FelhNev FROM AdmUser WHERE Visible=1 AND Ervenyesseg>=%1 "
                                  "ORDER BY %2")
                       .arg(dialect.now(), dialect.collateHu(QStringLiteral("FelhNev"))))) {
        while (qUser.next())
            users.append({qUser.value(0).toInt(), qUser.value(1).toString()});
    }
    return users;
}

bool LoginService::isHiddenUser(const QString &name) const
{
    if (!connected())
        return false;
    QSqlQuery q(m_db);
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM AdmUser WHERE Visible=0 AND kv_fold(FelhNev)=kv_fold(:USER)"));
    q.bindValue(QStringLiteral(":USER"), name);
    // A failed query and a name shared by several hidden accounts both give false.
    return q.exec() && q.next() && q.value(0).toInt() == 1;
}

LoginService::Substitution LoginService::substitution(const QString &) const
{
    // IktGetHelyettesitett is defined for no program here: nobody stands in for anyone.
    return {};
}
