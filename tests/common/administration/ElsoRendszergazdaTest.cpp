/*
 * Checks how the first administrator of an empty database is created, both by
 * CreateFirstAdministrator alone and through the dialog that EnsureFirstAdministrator opens. The
 * fixture connects the data module but adds no user, so every test starts in the state where an
 * administrator is needed. NeedsFirstAdministrator is asked again after refusals, to show that
 * they stored nobody, and after a success, to show that the need is gone. The dialog test ends
 * with a real login, which ties the stored password to the login check.
 */
#include "AdminTestSupport.h"

#include "common/ui/administration/Bejelentkezes.h"
#include "common/ui/administration/ElsoRendszergazda.h"
#include "tests/support/TestEvents.h"

#include <QTest>

using namespace admintest;

class FirstAdministratorTest : public AdminDbTest {
protected:
    void SetUp() override
    {
        AdminDbTest::SetUp();
        // Returning from the base SetUp does not stop this one, so a skipped or failed start has
        // to be noticed here before connecting.
        if (IsSkipped() || HasFatalFailure())
            return;
        connectDataModule();
    }
};

// Covers the function without any window: bad passwords are refused, a good one creates the user,
// and a second call is refused because a user exists.
TEST_P(FirstAdministratorTest, CreatedWithoutWindowsOnlyOnAnEmptyDatabase)
{
    EXPECT_TRUE(NeedsFirstAdministrator(DataModule1->adbOmnira()));
    QString error;
    struct Refused {
        QString login, password, message;
    };
    const QString tooShort = QStringLiteral("A jelszó nem lehet 8 karakternél rövidebb!");
    const QString guessable = QStringLiteral("A megadott jelszó túl könnyen kitalálható!");
    // Titok-1 has 7 characters, one too few. The other three are long enough but too close to the
    // user's own data: the login name in capitals, the full name in small letters, and the
    // beginning of the full name with its blank. So case is ignored, and a part of the name is
    // enough for a refusal.
    const Refused refused[] = {
        {QStringLiteral("admin"), QStringLiteral("x"), tooShort},
        {QStringLiteral("admin"), QStringLiteral("Titok-1"), tooShort},
        {QStringLiteral("rendszerga"), QStringLiteral("RENDSZERGA"), guessable},
        {QStringLiteral("admin"), QStringLiteral("rendszer gazda"), guessable},
        {QStringLiteral("admin"), QStringLiteral("RENDSZER "), guessable},
    };
    for (const Refused &r : refused) {
        SCOPED_TRACE(r.password.toStdString());
        EXPECT_EQ(CreateFirstAdministrator(DataModule1->adbOmnira(), r.login, QStringLiteral("Rendszer Gazda"), r.password, &error), 0);
        EXPECT_EQ(error, r.message);
        // Still needed after each refusal, so every row of the table is tried on an empty
        // database.
        EXPECT_TRUE(NeedsFirstAdministrator(DataModule1->adbOmnira()));
    }

    const int id = CreateFirstAdministrator(DataModule1->adbOmnira(), QStringLiteral("admin"), QStringLiteral("Rendszer Gazda"),
                                            QStringLiteral("Titok-123"), &error);
    ASSERT_GT(id, 0) << error.toStdString();
    EXPECT_FALSE(NeedsFirstAdministrator(DataModule1->adbOmnira()));
    EXPECT_EQ(value(QStringLiteral("SELECT CsoportID FROM AdmUser WHERE UserID=?"), {id}).toInt(), 2);
    // Asks the program's own rights check as well, since the group number alone would not show
    // that the user counts as an administrator.
    EXPECT_TRUE(DataModule1->IsAdmin(id, DataModule1->GetAdminID(QStringLiteral("Adminisztrátorok"))));

    // A second one is refused; the database keeps its one user.
    EXPECT_EQ(
        CreateFirstAdministrator(DataModule1->adbOmnira(), QStringLiteral("masik"), QStringLiteral("Másik"), QStringLiteral("Titok-123"), &error),
        0);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM AdmUser")).toInt(), 1);
}

TEST_P(FirstAdministratorTest, DialogChecksItsFieldsAndCreatesTheAdministrator)
{
    ScriptedMessageBoxes boxes;
    WindowDriver driver;
    driver.on<TfrmElsoRendszergazda>([&](TfrmElsoRendszergazda &f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Az első rendszergazda adatai"));
        // Fills all four fields again and returns the text of the latest message, so each call
        // stands by itself.
        const auto attempt = [&](const QString &login, const QString &name, const QString &p1, const QString &p2) {
            retype(f.eFelhNev, login);
            retype(f.eTeljesNev, name);
            retype(f.ePassword, p1);
            retype(f.ePassword2, p2);
            f.btnOK->click();
            return boxes.shown().isEmpty() ? QString() : boxes.shown().last().text;
        };
        // A login name made only of blanks counts as missing.
        EXPECT_EQ(attempt(QStringLiteral("  "), QStringLiteral("Kiss Anna"), QStringLiteral("Titok-123"),
                          QStringLiteral("Titok-123")),
                  QStringLiteral("A felhasználónév megadása kötelező!"));
        EXPECT_EQ(attempt(QStringLiteral("kiss"), QString(), QStringLiteral("Titok-123"), QStringLiteral("Titok-123")),
                  QStringLiteral("A teljes név megadása kötelező!"));
        EXPECT_EQ(
            attempt(QStringLiteral("kiss"), QStringLiteral("Kiss Anna"), QStringLiteral("Titok-1"), QStringLiteral("Titok-1")),
            QStringLiteral("A jelszó nem lehet 8 karakternél rövidebb!"));
        // Only the last two digits are swapped; the password itself would be acceptable.
        EXPECT_EQ(attempt(QStringLiteral("kiss"), QStringLiteral("Kiss Anna"), QStringLiteral("Titok-123"),
                          QStringLiteral("Titok-132")),
                  QStringLiteral("A két jelszó nem egyezik!"));
        // Equal to the login name except for case. The next attempt does the same with the full
        // name, so both are compared.
        EXPECT_EQ(attempt(QStringLiteral("adminiszt"), QStringLiteral("Kiss Anna"), QStringLiteral("ADMINISZT"),
                          QStringLiteral("ADMINISZT")),
                  QStringLiteral("A megadott jelszó túl könnyen kitalálható!"));
        EXPECT_EQ(attempt(QStringLiteral("kiss"), QStringLiteral("Kiss Anna Maria"), QStringLiteral("kiss anna maria"),
                          QStringLiteral("kiss anna maria")),
                  QStringLiteral("A megadott jelszó túl könnyen kitalálható!"));
        EXPECT_TRUE(f.isVisible());
        EXPECT_TRUE(NeedsFirstAdministrator(DataModule1->adbOmnira()));
        // The field stops at 10 characters, the length of the longest login name used in the test
        // above.
        EXPECT_EQ(f.eFelhNev->maxLength(), 10);
        EXPECT_EQ(f.ePassword->echoMode(), QLineEdit::Password);
        // The seventh attempt is valid and closes the dialog, which lets EnsureFirstAdministrator
        // return.
        attempt(QStringLiteral("kiss"), QStringLiteral("Kiss Anna"), QStringLiteral("Titok-123"),
                QStringLiteral("Titok-123"));
    });
    EXPECT_TRUE(EnsureFirstAdministrator(nullptr));
    EXPECT_EQ(driver.seen, QStringList({QStringLiteral("TfrmElsoRendszergazda")}));
    // One message for each of the six refusals; the success shows none.
    EXPECT_EQ(boxes.shown().size(), 6);
    EXPECT_FALSE(NeedsFirstAdministrator(DataModule1->adbOmnira()));

    // The administrator logs in with the chosen password.
    FormPtr<TfrmBejelentkezes> login(CreateForm<TfrmBejelentkezes>(nullptr));
    EXPECT_EQ(login->StartLogin(QStringLiteral("kiss"), QStringLiteral("Titok-123")), 0);
    int id = 0;
    QString name;
    // The name handed out is the full name, not the login name that was typed.
    login->GetValues(id, name);
    EXPECT_EQ(name, QStringLiteral("Kiss Anna"));

    // With a user in the database nothing is asked.
    EXPECT_TRUE(EnsureFirstAdministrator(nullptr));
    // Still one dialog in all: the second call returned true without opening another.
    EXPECT_EQ(driver.seen.size(), 1);
}

TEST_P(FirstAdministratorTest, LeavingTheDialogCreatesNobody)
{
    ScriptedMessageBoxes boxes;
    WindowDriver driver;
    driver.on<TfrmElsoRendszergazda>([](TfrmElsoRendszergazda &f) {
        retype(f.eFelhNev, QStringLiteral("kiss"));
        // Escape is sent to the modal frame around the form. The login name typed before must not
        // lead to a user.
        QTest::keyClick(modalFrameOf(&f), Qt::Key_Escape);
    });
    // False tells the caller that there is still no administrator, and leaving the dialog brings
    // up no message.
    EXPECT_FALSE(EnsureFirstAdministrator(nullptr));
    EXPECT_TRUE(NeedsFirstAdministrator(DataModule1->adbOmnira()));
    EXPECT_TRUE(boxes.shown().isEmpty());
}

KALVORA_DB_TEST_SUITE(FirstAdministratorTest);
