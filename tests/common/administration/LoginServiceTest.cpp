/*
 * Checks the login rule, the change of a password and the creation of the first administrator
 * against a test database, and the bare password policy without one. The database fixtures start
 * with one administrator; LoginServiceTest adds a valid, an expired and a hidden user. Login tests
 * run on a throttle whose clock moves only when the test moves it, so waiting times are exact and
 * cost no real time. Results are compared together with their side effects: audit rows, counted
 * failures and the stored hash.
 */
#include "AdminTestSupport.h"

#include "common/model/administration/LoginService.h"
#include "common/model/administration/PasswordService.h"

using namespace admintest;

namespace {

using Kind = LoginResult::Kind;

const QString RefusedText = QStringLiteral("Érvénytelen felhasználónév vagy jelszó!");
const QString ExpiredText = QStringLiteral("A bejelentkezési idő lejárt!");

} // namespace

class LoginServiceTest : public AdministratorDbTest {
protected:
    void SetUp() override
    {
        AdministratorDbTest::SetUp();
        // The base SetUp may skip or fail, and returning from it does not stop this function.
        // Without this check the users would be added with no database ready.
        if (IsSkipped() || HasFatalFailure())
            return;
        const QDateTime later = QDateTime::currentDateTime().addDays(30);
        m_kiss = addUser(QStringLiteral("kiss"), QStringLiteral("kiss-j"), QStringLiteral("Kiss Anna"), later);
        // One second before today's midnight is yesterday 23:59:59, so the validity has ended
        // whatever time of day the test runs.
        addUser(QStringLiteral("regi"), QStringLiteral("regi-j"), QStringLiteral("Régi Rita"),
                QDateTime(QDate::currentDate(), QTime(0, 0)).addSecs(-1));
        // The last argument makes the account hidden; its validity is as good as that of "kiss".
        addUser(QStringLiteral("rejtett"), QStringLiteral("rejt-j"), QStringLiteral("Rejtett Róbert"), later, false);
        // The throttle reads m_now in place of real time. The lambda keeps a pointer to the
        // fixture, which owns the throttle as well.
        m_throttle.setClock([this] { return m_now; });
    }

    // The rule on the program's connection with the test's throttle.
    LoginService login() { return LoginService(DataModule1->adbOmnira(), programIdentity().ProgramType, m_throttle); }

    LoginThrottle m_throttle;
    // Milliseconds on the test's clock; tests only move it forward.
    qint64 m_now = 0;
    int m_kiss = 0;
};

TEST_P(LoginServiceTest, EachKindOfAttemptGetsItsResultAndAuditRow)
{
    struct Case {
        const char *what;
        QString name;
        QString password;
        Kind kind;
        QString message;
        // Whether the attempt must add one row to the audit log; otherwise it must add none.
        bool audited;
    };
    // An unknown name and a wrong password get the same text, so the answer does not tell which
    // names exist. The end of validity is told only to someone who gave the right password; with a
    // wrong one "regi" is refused like the others. The apostrophe in "O'Brien" has to survive both
    // the lookup and the audit text.
    const QList<Case> cases{
        {"right password", QStringLiteral("kiss"), QStringLiteral("kiss-j"), Kind::Accepted, QString(), false},
        {"wrong password", QStringLiteral("kiss"), QStringLiteral("kiss-x"), Kind::Refused, RefusedText, true},
        {"unknown user", QStringLiteral("O'Brien"), QStringLiteral("kiss-j"), Kind::Refused, RefusedText, true},
        // Login names are one name whatever their letter case.
        {"name differs in case", QStringLiteral("KISS"), QStringLiteral("kiss-j"), Kind::Accepted, QString(), false},
        {"name differs in case, wrong password", QStringLiteral("Kiss"), QStringLiteral("kiss-x"), Kind::Refused,
         RefusedText, true},
        {"validity ended", QStringLiteral("regi"), QStringLiteral("regi-j"), Kind::Expired, ExpiredText, false},
        {"validity ended, wrong password", QStringLiteral("regi"), QStringLiteral("x"), Kind::Refused, RefusedText,
         true},
        // A hidden account logs in as any other (the service user's kind).
        {"hidden user", QStringLiteral("rejtett"), QStringLiteral("rejt-j"), Kind::Accepted, QString(), false},
        {"empty pair", QString(), QString(), Kind::Refused, RefusedText, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Several cases fail under the same name, so failures are cleared to keep an earlier case
        // from making a later one wait.
        m_throttle.reset();
        // Audit rows pile up over the cases, so each case is judged by the growth of the list.
        const int before = auditRows(1).size();
        const LoginResult r = login().check(c.name, c.password);
        EXPECT_EQ(r.kind, c.kind);
        EXPECT_EQ(r.message(), c.message);
        EXPECT_EQ(r.accepted(), c.kind == Kind::Accepted);
        const QStringList rows = auditRows(1);
        // Fatal, because rows.last() below needs a row that belongs to this case.
        ASSERT_EQ(rows.size(), before + (c.audited ? 1 : 0));
        if (c.audited) {
            EXPECT_EQ(rows.last(), QStringLiteral("NULL|%1|14").arg(FailedLoginEventText(c.name)));
        }
    }
    const LoginResult kiss = login().check(QStringLiteral("kiss"), QStringLiteral("kiss-j"));
    EXPECT_EQ(kiss.userID, m_kiss);
    EXPECT_EQ(kiss.fullName, QStringLiteral("Kiss Anna"));
    // A refused attempt gives no user away: the ID is -1 even though the name exists.
    EXPECT_EQ(login().check(QStringLiteral("kiss"), QStringLiteral("x")).userID, -1);
}

TEST_P(LoginServiceTest, RepeatedFailuresMakeTheNameWaitWithoutACheck)
{
    const LoginService service = login();
    // Uses up the attempts that cost no waiting. Each of them is still checked and refused.
    for (int i = 0; i < LoginThrottle::FreeAttempts; ++i)
        EXPECT_EQ(service.check(QStringLiteral("kiss"), QStringLiteral("x")).kind, Kind::Refused);

    // The password is right this time, yet the answer is Wait: during the waiting time it makes no
    // difference.
    LoginResult r = service.check(QStringLiteral("kiss"), QStringLiteral("kiss-j"));
    EXPECT_EQ(r.kind, Kind::Wait);
    EXPECT_EQ(r.waitSeconds, 5);
    EXPECT_EQ(r.message(),
              QStringLiteral("Túl sok sikertelen bejelentkezési kísérlet! Próbálja újra 5 másodperc múlva."));
    // Another name is not held up; the waiting one is, also in another case.
    EXPECT_EQ(service.check(AdminName, AdminPassword).kind, Kind::Accepted);
    EXPECT_EQ(service.check(QStringLiteral("KISS"), QStringLiteral("kiss-j")).kind, Kind::Wait);

    // 4001 of the 5000 milliseconds are over. The 999 left are rounded up, so the user is told 1
    // second and not 0.
    m_now += 4001;
    EXPECT_EQ(service.check(QStringLiteral("kiss"), QStringLiteral("kiss-j")).waitSeconds, 1);
    // Now 5001 milliseconds have passed since the last refused password. The attempts made while
    // waiting did not lengthen the time, or this one would still have to wait.
    m_now += 1000;
    r = service.check(QStringLiteral("kiss"), QStringLiteral("kiss-j"));
    EXPECT_EQ(r.kind, Kind::Accepted);
    // A successful login clears the count, so the next mistake starts from the beginning.
    EXPECT_EQ(m_throttle.failures(QStringLiteral("kiss")), 0);

    // Every refusal, the waiting ones too, is in the audit log under the name as typed.
    QStringList expected(6, QStringLiteral("NULL|User:'kiss'|14"));
    // Rows 0 to 2 are the three refused passwords and row 3 is the first waiting attempt. Row 4 is
    // the one typed as "KISS", and row 5 the one with 1 second left. The accepted logins add none.
    expected[4] = QStringLiteral("NULL|User:'KISS'|14");
    EXPECT_EQ(auditRows(1), expected);
    // Accepted and expired attempts cost no failure.
    EXPECT_EQ(service.check(QStringLiteral("regi"), QStringLiteral("regi-j")).kind, Kind::Expired);
    EXPECT_EQ(m_throttle.failures(QStringLiteral("regi")), 0);
}

TEST_P(LoginServiceTest, NameListAndHiddenUsers)
{
    const LoginService service = login();
    QStringList names;
    for (const LoginService::UserItem &u : service.validVisibleUsers())
        names << u.name;
    // "regi" is left out because its validity has ended, and "rejtett" because it is hidden. The
    // order is checked too.
    EXPECT_EQ(names, QStringList({AdminName, QStringLiteral("kiss")}));
    EXPECT_TRUE(service.isHiddenUser(QStringLiteral("rejtett")));
    EXPECT_TRUE(service.isHiddenUser(QStringLiteral("REJTETT")));
    EXPECT_FALSE(service.isHiddenUser(QStringLiteral("kiss")));
    // A name that does not exist is not reported as hidden.
    EXPECT_FALSE(service.isHiddenUser(QStringLiteral("senki")));
}

TEST_P(LoginServiceTest, WithoutAConnectionNothingIsAccepted)
{
    // login() reads its connection from DataModule1, so after this the service is built by hand
    // with a default QSqlDatabase, which is not valid.
    delete DataModule1;
    const LoginResult r =
        LoginService(QSqlDatabase(), programIdentity().ProgramType, m_throttle).check(AdminName, AdminPassword);
    EXPECT_EQ(r.kind, Kind::NoConnection);
    EXPECT_EQ(r.message(), QStringLiteral("Nincs érvényes adatbázis kapcsolat!"));
    // The password could not be checked, so the attempt must not count against the name.
    EXPECT_EQ(m_throttle.failures(AdminName), 0);
}

KALVORA_DB_TEST_SUITE(LoginServiceTest);

// ---------------------------------------------------------------------------

class PasswordServiceTest : public AdministratorDbTest { };

TEST_P(PasswordServiceTest, ChangeIsCheckedInOrderAndStoresOnlyTheHash)
{
    using Input = PasswordCheck::Input;
    // focus is the input the user is sent back to, so both the message and the place of the first
    // broken rule are checked.
    struct Case {
        const char *what;
        QString oldPassword, newPassword, newPassword2;
        Input focus;
        QString message;
    };
    const QString tooShort = QStringLiteral("A jelszó nem lehet %1 karakternél rövidebb!").arg(MinPasswordLength);
    // One character below the limit and exactly on it: seven and eight letters with the present
    // minimum.
    const QString justShort = QString(MinPasswordLength - 1, QLatin1Char('u'));
    const QString justLong = QString(MinPasswordLength, QLatin1Char('u'));
    // Ordered as the rules are applied. The first row breaks two at once, a wrong old password and
    // a new one that is too short, and the old password must be reported. In the two length rows
    // only one of the new passwords is short, which shows that each is measured and gets its own
    // focus.
    const QList<Case> cases{
        {"wrong old password", QStringLiteral("rossz"), justShort, justShort, Input::OldPassword,
         QStringLiteral("Érvénytelen jelszó!")},
        {"first too short", AdminPassword, justShort, justLong, Input::Password, tooShort},
        {"second too short", AdminPassword, justLong, justShort, Input::Password2, tooShort},
        {"not the same", AdminPassword, justLong, justLong + QLatin1Char('x'), Input::Password,
         QStringLiteral("A megadott új jelszók nem egyeznek meg!")},
        {"the full name", AdminPassword, AdminFullName, AdminFullName, Input::Password,
         PasswordService::GuessableMessage()},
        {"the full name in capitals", AdminPassword, AdminFullName.toUpper(), AdminFullName.toUpper(), Input::Password,
         PasswordService::GuessableMessage()},
        {"the full name's first nine letters", AdminPassword, AdminFullName.left(9).toLower(),
         AdminFullName.left(9).toLower(), Input::Password, PasswordService::GuessableMessage()},
        {"shortest allowed", AdminPassword, justLong, justLong, Input::None, QString()},
    };
    const PasswordService service(DataModule1->adbOmnira());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Only checks and stores nothing: AdminPassword stays valid as the old password from row
        // to row.
        const PasswordCheck check = service.checkChange(m_admin, c.oldPassword, c.newPassword, c.newPassword2);
        EXPECT_EQ(check.message, c.message);
        EXPECT_EQ(check.focus, c.focus);
    }

    // Sets the flag first, so the 0 read back further down shows that storing a password cleared
    // it.
    exec(QStringLiteral("UPDATE AdmUser SET Jelszocsere=1 WHERE UserID=?"), {m_admin});
    QString error;
    ASSERT_TRUE(service.storeNewPassword(m_admin, justLong, &error)) << error.toStdString();
    const QString hash = value(QStringLiteral("SELECT Jelszo FROM AdmUser WHERE UserID=?"), {m_admin}).toString();
    EXPECT_TRUE(hash.startsWith(QStringLiteral("$argon2id$")));
    // The stored text carries its own salt and parameters, so it is verified against the password
    // and not compared with a hash made here.
    EXPECT_TRUE(VerifyPassword(hash, justLong));
    EXPECT_EQ(value(QStringLiteral("SELECT Jelszocsere FROM AdmUser WHERE UserID=?"), {m_admin}).toInt(), 0);
    // The new password now serves as the old one.
    EXPECT_TRUE(service.checkChange(m_admin, justLong, AdminPassword, AdminPassword).ok());

    // The store keeps the rules too, and leaves the password as it was.
    EXPECT_FALSE(service.storeNewPassword(m_admin, AdminFullName.toUpper(), &error));
    EXPECT_EQ(error, PasswordService::GuessableMessage());
    EXPECT_FALSE(service.storeNewPassword(m_admin, justShort, &error));
    EXPECT_EQ(error, PasswordService::TooShortMessage());
    // After two refused attempts the password stored before them must still match.
    EXPECT_TRUE(VerifyPassword(value(QStringLiteral("SELECT Jelszo FROM AdmUser WHERE UserID=?"), {m_admin}).toString(),
                               justLong));
}

TEST_P(PasswordServiceTest, FirstAdministratorRulesAndOnlyOnEmptyDatabase)
{
    using Input = PasswordCheck::Input;
    const QString shortPassword(MinPasswordLength - 1, QLatin1Char('x'));
    // Each call spoils one input and leaves those checked before it valid, so the focus or message
    // points to that rule. A login name made of a blank counts as missing.
    EXPECT_EQ(
        PasswordService::checkFirstAdministrator(QStringLiteral(" "), QStringLiteral("A"), AdminPassword, AdminPassword)
            .focus,
        Input::LoginName);
    EXPECT_EQ(
        PasswordService::checkFirstAdministrator(QStringLiteral("a"), QString(), AdminPassword, AdminPassword).focus,
        Input::FullName);
    EXPECT_EQ(
        PasswordService::checkFirstAdministrator(QStringLiteral("a"), QStringLiteral("A"), shortPassword, shortPassword)
            .message,
        PasswordService::TooShortMessage());
    // "más" differs from the first password and is also too short; either way the second input
    // gets the focus.
    EXPECT_EQ(PasswordService::checkFirstAdministrator(QStringLiteral("a"), QStringLiteral("A"), AdminPassword,
                                                       QStringLiteral("más"))
                  .focus,
              Input::Password2);
    EXPECT_TRUE(
        PasswordService::checkFirstAdministrator(QStringLiteral("a"), QStringLiteral("A"), AdminPassword, AdminPassword)
            .ok());
    // The first is the login name in capitals, the second the full name in small letters. Both are
    // long enough, so only their likeness to the names can refuse them.
    for (const QString &password : {QStringLiteral("RENDSZERGA"), QStringLiteral("rendszer gazda")}) {
        const PasswordCheck guessable = PasswordService::checkFirstAdministrator(
            QStringLiteral("rendszerga"), QStringLiteral("Rendszer Gazda"), password, password);
        EXPECT_EQ(guessable.message, PasswordService::GuessableMessage()) << password.toStdString();
        EXPECT_EQ(guessable.focus, Input::Password);
    }

    // The database has its administrator: no second one, and a short password is refused first.
    EXPECT_FALSE(NeedsFirstAdministrator(DataModule1->adbOmnira()));
    QString error;
    // The return value 0 means that no user was created. The error text shows that the password
    // was judged before the existing administrator.
    EXPECT_EQ(CreateFirstAdministrator(DataModule1->adbOmnira(), QStringLiteral("masik"), QStringLiteral("Másik"), shortPassword, &error), 0);
    EXPECT_EQ(error, PasswordService::TooShortMessage());
    // This password is acceptable, so the refusal can only come from the administrator already
    // there. The count below confirms that no row was added.
    EXPECT_EQ(CreateFirstAdministrator(DataModule1->adbOmnira(), QStringLiteral("masik"), QStringLiteral("Másik"), AdminPassword, &error), 0);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM AdmUser")).toInt(), 1);
}

KALVORA_DB_TEST_SUITE(PasswordServiceTest);

TEST(PasswordPolicy, OneRuleSetForEveryPassword)
{
    struct Case {
        const char *what;
        QString password;
        PasswordRule rule;
    };
    const QString login = QStringLiteral("kovacsjozsi");
    const QString fullName = QStringLiteral("Kovács József");
    // "Titok-1" has seven characters and "Titok-12" eight, one on each side of the limit. "KOVÁCS
    // JÓ" is the first nine characters of the full name, blank included, and is refused although
    // it is not the whole name. One character more than the full name is enough to pass, so
    // containing a name is not forbidden in itself.
    const Case cases[] = {
        {"two characters", QStringLiteral("ab"), PasswordRule::TooShort},
        {"seven characters", QStringLiteral("Titok-1"), PasswordRule::TooShort},
        {"eight characters", QStringLiteral("Titok-12"), PasswordRule::Ok},
        {"eight letters outside ASCII", QStringLiteral("árvíztűr"), PasswordRule::Ok},
        {"the login name", QStringLiteral("kovacsjozsi"), PasswordRule::Guessable},
        {"the login name in capitals", QStringLiteral("KOVACSJOZSI"), PasswordRule::Guessable},
        {"the full name", QStringLiteral("Kovács József"), PasswordRule::Guessable},
        {"the full name in other letter case", QStringLiteral("kOVÁCS jÓZSEF"), PasswordRule::Guessable},
        {"the full name's first nine letters", QStringLiteral("KOVÁCS JÓ"), PasswordRule::Guessable},
        {"more than the full name", QStringLiteral("Kovács József!"), PasswordRule::Ok},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PasswordService::Policy(c.password, login, fullName), c.rule);
    }
    // Short names do not make every password guessable.
    EXPECT_EQ(PasswordService::Policy(QStringLiteral("Titok-12"), QString(), QString()), PasswordRule::Ok);
    // Pins the limit that the seven and eight character rows are written for; changing the
    // constant means changing those rows.
    EXPECT_EQ(MinPasswordLength, 8);
}
