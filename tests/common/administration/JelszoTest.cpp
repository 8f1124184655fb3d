/*
 * Checks password hashing, the growing pause after failed logins and the reading of login
 * switches, without a window or a database. The hashing cost is one setting shared by the whole
 * process, so a test that changes it puts the old value back right after hashing. The pause
 * follows a clock that the test moves by hand, so nothing has to wait.
 */
#include "common/ui/administration/Bejelentkezes.h"
#include "common/model/administration/Jelszo.h"
#include "common/model/administration/LoginThrottle.h"

#include <gtest/gtest.h>

TEST(JelszoTest, HashIsSaltedArgon2idAndVerifiesOnlyItsPassword)
{
    const QString password = QStringLiteral("Árvíztűrő tükörfúrógép 1");
    const QString hash = HashPassword(password);
    ASSERT_FALSE(hash.isEmpty());
    EXPECT_TRUE(hash.startsWith(QStringLiteral("$argon2id$")));
    EXPECT_FALSE(hash.contains(password));
    EXPECT_LE(hash.size(), PasswordHashMaxLength());
    EXPECT_LE(PasswordHashMaxLength(), 255); // fits AdmUser.Jelszo

    EXPECT_TRUE(VerifyPassword(hash, password));
    EXPECT_FALSE(VerifyPassword(hash, QStringLiteral("árvíztűrő tükörfúrógép 1"))); // letter case counts
    EXPECT_FALSE(VerifyPassword(hash, password + QLatin1Char(' ')));
    EXPECT_FALSE(VerifyPassword(hash, QString()));

    // The same password hashes differently each time (its own salt), and both verify.
    const QString again = HashPassword(password);
    EXPECT_NE(again, hash);
    EXPECT_TRUE(VerifyPassword(again, password));
}

TEST(JelszoTest, ProgramsStoreHashesOfArgon2idInteractiveCost)
{
    const PasswordHashCost before = CurrentPasswordHashCost();
    SetPasswordHashCost(ProductionPasswordHashCost());
    const QString hash = HashPassword(QStringLiteral("Titok-123"));
    SetPasswordHashCost(before);
    // 64 MiB of memory, two passes, one lane.
    EXPECT_TRUE(hash.startsWith(QStringLiteral("$argon2id$v=19$m=65536,t=2,p=1$"))) << hash.toStdString();
    EXPECT_TRUE(VerifyPassword(hash, QStringLiteral("Titok-123")));

    // A hash of the tests' lowest cost still verifies whatever the cost of new hashes is.
    SetPasswordHashCost(MinimumPasswordHashCost());
    // The cost is written in the hash itself and read from there when verifying, so cheap and
    // costly hashes can stand side by side.
    const QString cheap = HashPassword(QStringLiteral("Titok-123"));
    SetPasswordHashCost(before);
    EXPECT_FALSE(cheap.contains(QStringLiteral("m=65536")));
    EXPECT_TRUE(VerifyPassword(cheap, QStringLiteral("Titok-123")));
}

TEST(JelszoTest, ValuesThatAreNoHashNeverMatch)
{
    // A scrambled or clear value left in the column, an empty one, a damaged hash.
    const QString hash = HashPassword(QStringLiteral("jelszo"));
    // The second value is the very password that is tried: it must fail, because a stored clear
    // text is no hash and must not be compared directly. The fourth is a real hash with its last
    // four characters cut off.
    for (const QString &stored : {QString(), QStringLiteral("jelszo"), QStringLiteral("$argon2id$"),
                                  hash.left(hash.size() - 4), QString(200, QLatin1Char('$'))})
        EXPECT_FALSE(VerifyPassword(stored, QStringLiteral("jelszo"))) << stored.toStdString();
    // An empty password is a password like any other once it is hashed; it is the empty stored
    // value above that fails.
    EXPECT_TRUE(VerifyPassword(HashPassword(QString()), QString()));
}

TEST(LoginThrottleTest, DelayGrowsAfterTheFreeAttemptsUpToItsLimit)
{
    // From the third failure on the delay is 5 seconds, doubled each time, so 8 failures give 5 *
    // 32 = 160. The ninth would give 320 and is held at 300.
    const struct {
        int failures;
        int seconds;
    } cases[] = {
        {0, 0}, {1, 0}, {2, 0}, {3, 5}, {4, 10}, {5, 20}, {6, 40}, {7, 80}, {8, 160}, {9, 300}, {50, 300},
    };
    for (const auto &c : cases)
        EXPECT_EQ(LoginThrottle::delaySecondsAfter(c.failures), c.seconds) << c.failures;
}

TEST(LoginThrottleTest, PauseRunsFromTheLastFailurePerNameAndASuccessClearsIt)
{
    LoginThrottle throttle;
    qint64 now = 1000000;
    // The clock counts milliseconds and captures now by reference, so raising now moves the
    // throttle's time.
    throttle.setClock([&now] { return now; });

    for (int i = 0; i < 2; ++i)
        throttle.recordFailure(QStringLiteral("kiss"));
    EXPECT_EQ(throttle.remainingSeconds(QStringLiteral("kiss")), 0);
    throttle.recordFailure(QStringLiteral("KISS")); // the same name in other letters
    EXPECT_EQ(throttle.failures(QStringLiteral("kiss")), 3);
    EXPECT_EQ(throttle.remainingSeconds(QStringLiteral("Kiss")), 5);
    EXPECT_EQ(throttle.remainingSeconds(QStringLiteral("nagy")), 0); // other names are free

    // 5000 - 4001 leaves 999 ms, which is rounded up to 1 second; at exactly 5000 ms the pause is
    // over.
    now += 4001;
    EXPECT_EQ(throttle.remainingSeconds(QStringLiteral("kiss")), 1);
    now += 999;
    EXPECT_EQ(throttle.remainingSeconds(QStringLiteral("kiss")), 0);

    // The count outlives the pause: this is the fourth failure, so it costs 10 seconds and not 5
    // again.
    throttle.recordFailure(QStringLiteral("kiss"));
    EXPECT_EQ(throttle.remainingSeconds(QStringLiteral("kiss")), 10);

    throttle.recordSuccess(QStringLiteral("kiss"));
    EXPECT_EQ(throttle.failures(QStringLiteral("kiss")), 0);
    EXPECT_EQ(throttle.remainingSeconds(QStringLiteral("kiss")), 0);
}

TEST(LoginSwitchesTest, DirectLoginOnlyForTheProgramAndTwoSwitches)
{
    // Direct login goes by the number of arguments: the rows with three entries, program name
    // included, have it, even with an unknown switch or empty values, and the other rows do not.
    const struct {
        QStringList args;
        QString user;
        QString password;
        bool direct;
    } cases[] = {
        {{"somarin", "/Ukiss", "/Ptitok"}, "kiss", "titok", true},
        {{"somarin", "/Ptitok", "/Ukiss"}, "kiss", "titok", true},
        {{"somarin", "/Ukiss"}, "kiss", "", false},
        {{"somarin", "/Ua", "/Pb", "extra"}, "a", "b", false},
        {{"somarin"}, "", "", false},
        // Switches are compared with regard to case: "/u" is no user switch.
        {{"somarin", "/ukiss", "/Ptitok"}, "", "titok", true},
        {{"somarin", "/U", "/P"}, "", "", true},
    };
    for (const auto &c : cases) {
        const LoginSwitches s = ParseLoginSwitches(c.args);
        EXPECT_EQ(s.userName, c.user) << c.args.join(' ').toStdString();
        EXPECT_EQ(s.password, c.password) << c.args.join(' ').toStdString();
        EXPECT_EQ(s.useDirectLogin, c.direct) << c.args.join(' ').toStdString();
    }
}

TEST(LoginSwitchesTest, FailedLoginAuditTextQuotesTheName)
{
    EXPECT_EQ(FailedLoginEventText(QStringLiteral("kiss")), QStringLiteral("User:'kiss'"));
    // The quote inside the name is doubled, as in an SQL literal, so the end of the name stays
    // clear.
    EXPECT_EQ(FailedLoginEventText(QStringLiteral("O'Brien")), QStringLiteral("User:'O''Brien'"));
    EXPECT_EQ(FailedLoginEventText(QString()), QStringLiteral("User:''"));
}
