/*
 * Checks logging in and changing a password against a test database, mostly through the real modal
 * dialogs. The login fixture's setup creates one administrator, and each test then either drives
 * the dialog with a WindowDriver or asks StartLogin directly. Here StartLogin gives 0 for an
 * accepted pair, 2 for a refusal and 3 for an expired account. Expected results are read from the
 * messages shown, the audit rows, the AdmUser table and the settings files. The password change
 * tests derive from the login fixture, so they can log in with the old and the new password
 * afterwards.
 */
#include "AdminTestSupport.h"

#include "common/ui/administration/Bejelentkezes.h"
#include "common/ui/administration/ElsoRendszergazda.h"
#include "common/ui/administration/JelszoCsere.h"
#include "tests/support/TestEvents.h"
#include "tests/support/TestWait.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTest>

using namespace admintest;

namespace {

// Expected for an unknown name as well as for a wrong password, so the message does not tell which
// half of the pair was wrong.
const QString Invalid = QStringLiteral("Érvénytelen felhasználónév vagy jelszó!");
// Shown only when the password of the expired account was right; with a wrong one the text above
// is expected instead.
const QString Expired = QStringLiteral("A bejelentkezési idő lejárt!");
// The settings section where the dialog keeps SaveLogin and UserName.
const QString LoginSection = QStringLiteral("Classes\\TfrmBejelentkezes");

// Every settings file's content, joined.
QByteArray allSettings(const QString &folder)
{
    QByteArray all;
    // Subfolders are searched too, so a password is found in whichever ini file below the folder
    // it was written to.
    QDirIterator it(folder, {QStringLiteral("*.ini")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly))
            all += f.readAll();
    }
    return all;
}

// Whether a login dialog is open, on its own or in a modal frame.
bool loginDialogOpen()
{
    // The form may be a top-level window itself or a child inside a frame, so a cast of the
    // top-level widgets alone would miss the second case. Hidden windows do not count.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && (qobject_cast<TfrmBejelentkezes *>(w) || w->findChild<TfrmBejelentkezes *>()))
            return true;
    return false;
}

} // namespace

// Fixture with one known administrator in the database. Tests pick runDialog when the window's
// behaviour matters and check when only the verdict on a pair does.
class LoginTest : public AdminDbTest {
protected:
    // SetUp writes to AdmUser straight away, so the tables have to exist by then.
    bool withSchema() const override { return true; }
    void SetUp() override
    {
        AdminDbTest::SetUp();
        // A skip or a fatal failure in the base SetUp only leaves that function. Without this test
        // the code below would go on without a usable database.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Has to come first, because the administrator is created over the data module's
        // connection.
        connectDataModule();
        QString error;
        // Gives the new UserID, or 0 with the reason in error. The check below is an ASSERT
        // because the tests rely on a valid m_admin.
        m_admin = CreateFirstAdministrator(DataModule1->adbOmnira(), AdminName, AdminFullName, AdminPassword, &error);
        ASSERT_GT(m_admin, 0) << error.toStdString();
    }

    // Runs the login dialog; steps act on it once it shows and are to close it.
    int runDialog(const std::function<void(TfrmBejelentkezes &)> &steps, int &id, QString &name)
    {
        WindowDriver driver;
        // Registered before the modal call, which does not return until the dialog closes. Steps
        // that leave the dialog open would therefore block the test.
        driver.on<TfrmBejelentkezes>(steps);
        // These three only satisfy the signature. A test that cares about the substitution results
        // calls ShowBejelentkezesDlg itself.
        QVariant nev, hid;
        bool helyettesites = false;
        return ShowBejelentkezesDlg(nullptr, id, name, nev, hid, helyettesites);
    }

    // The pair checked without the dialog: the result of ValidLogin.
    int check(const QString &name, const QString &password)
    {
        // A new form is built for each call, so whatever carries over between checks, such as the
        // failure count of a name, does not live in the form.
        FormPtr<TfrmBejelentkezes> form(CreateForm<TfrmBejelentkezes>(nullptr));
        return form->StartLogin(name, password);
    }

    // Static, so that step lambdas without a capture can call it. The name goes into the line edit
    // of the combo box, which also accepts names that are not in its list.
    static void type(TfrmBejelentkezes &f, const QString &name, const QString &password)
    {
        retype(f.cbUser->lineEdit(), name);
        retype(f.ePassword, password);
    }

    // UserID of the administrator made in SetUp.
    int m_admin = 0;
};

// Looks at the row that SetUp wrote. The stored text cannot be compared with a constant, because
// an Argon2 hash carries its own salt, so the prefix is checked and then VerifyPassword is asked.
TEST_P(LoginTest, PasswordIsStoredAsItsHashOnly)
{
    const QString stored = value(QStringLiteral("SELECT Jelszo FROM AdmUser WHERE UserID=?"), {m_admin}).toString();
    EXPECT_TRUE(stored.startsWith(QStringLiteral("$argon2id$")));
    EXPECT_FALSE(stored.contains(AdminPassword));
    EXPECT_TRUE(VerifyPassword(stored, AdminPassword));
    EXPECT_EQ(value(QStringLiteral("SELECT CsoportID FROM AdmUser WHERE UserID=?"), {m_admin}).toInt(), 2);
    EXPECT_EQ(value(QStringLiteral("SELECT TeljesNev FROM AdmUser WHERE UserID=?"), {m_admin}).toString(),
              AdminFullName);
}

TEST_P(LoginTest, RightPairLogsInThroughTheDialog)
{
    ScriptedMessageBoxes boxes;
    // A start value no login gives, so finding m_admin afterwards proves that the dialog set it.
    int id = -5;
    QString name;
    const int result = runDialog(
        [](TfrmBejelentkezes &f) {
            EXPECT_EQ(f.windowTitle(), QStringLiteral("Bejelentkezés"));
            type(f, AdminName, AdminPassword);
            QTest::keyClick(f.ePassword, Qt::Key_Return); // OK is the default button
        },
        id, name);
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(id, m_admin);
    EXPECT_EQ(name, AdminFullName);
    EXPECT_TRUE(boxes.shown().isEmpty());
    // An accepted login leaves no row here; the tests below find rows for refused tries.
    EXPECT_TRUE(auditRows(1).isEmpty());
}

TEST_P(LoginTest, NoSubstitutionIsOfferedInTheTypeThatAsksForIt)
{
    // Program type 19 asks for the user a name stands in for at every change of the name; no
    // program here defines the substitutions, so none is found.
    programIdentity().ProgramType = 19;
    ScriptedMessageBoxes boxes;
    int id = -5;
    QString name;
    WindowDriver driver;
    // The driver is set up here instead of through runDialog, because the three substitution
    // results are examined after the call.
    driver.on<TfrmBejelentkezes>([](TfrmBejelentkezes &f) {
        type(f, AdminName, AdminPassword);
        EXPECT_TRUE(f.LabelHelyettesitett->text().isEmpty());
        EXPECT_FALSE(f.cbHelyettesites->isEnabled());
        QTest::keyClick(f.ePassword, Qt::Key_Return);
    });
    // Filled with leftovers on purpose: the text, the 7 and the true must come back as null, null
    // and false, which shows that the call resets them and does not just leave them alone.
    QVariant nev = QStringLiteral("előző"), hid = 7;
    bool helyettesites = true;
    EXPECT_EQ(ShowBejelentkezesDlg(nullptr, id, name, nev, hid, helyettesites), IDOK);
    EXPECT_EQ(id, m_admin);
    EXPECT_TRUE(nev.isNull());
    EXPECT_TRUE(hid.isNull());
    EXPECT_FALSE(helyettesites);
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_P(LoginTest, WrongPairIsRefusedAuditedAndTheDialogStaysForAnotherTry)
{
    ScriptedMessageBoxes boxes;
    int id = -5;
    QString name = QStringLiteral("nobody");
    const int result = runDialog(
        [&](TfrmBejelentkezes &f) {
            // The apostrophe also tests the quoting: the name must reach the query and the audit
            // text intact, where it appears doubled as 'O''Brien'.
            type(f, QStringLiteral("O'Brien"), AdminPassword); // no such user
            f.btnOK->click();
            EXPECT_TRUE(f.isVisible());
            type(f, AdminName, QStringLiteral("rossz")); // wrong password
            f.btnOK->click();
            EXPECT_TRUE(f.isVisible());
            EXPECT_EQ(shownTexts(boxes), QStringList({Invalid, Invalid}));
            // Refused tries leave the dialog open, so both ran within one modal call and something
            // has to end it.
            f.btnCancel->click();
        },
        id, name);
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(id, -5); // untouched on Cancel
    EXPECT_EQ(name, QStringLiteral("nobody"));
    // One row for each refused try, in the order they were made, and the row names the user as
    // typed even when no such user exists.
    EXPECT_EQ(auditRows(1),
              QStringList({QStringLiteral("NULL|User:'O''Brien'|14"), QStringLiteral("NULL|User:'admin'|14")}));
    // Fatal on purpose, because first() below needs a list that is not empty.
    ASSERT_EQ(boxes.shown().size(), 2);
    EXPECT_EQ(boxes.shown().first().caption, QStringLiteral("Hiba"));
}

TEST_P(LoginTest, ValidityIsComparedWithTodayAndAnExpiredAccountIsToldSo)
{
    // The expiry is compared with the start of today, not with the present moment. An account
    // valid until 00:00 today is still accepted all day, while one that ended a second earlier, at
    // 23:59:59 yesterday, gives 3.
    const QDateTime todayMidnight(QDate::currentDate(), QTime(0, 0));
    addUser(QStringLiteral("mai"), QStringLiteral("mai-jelszo"), QStringLiteral("Mai Mária"), todayMidnight);
    addUser(QStringLiteral("tegnapi"), QStringLiteral("tegnapi-j"), QStringLiteral("Tegnapi Tamás"),
            todayMidnight.addSecs(-1));

    ScriptedMessageBoxes boxes;
    EXPECT_EQ(check(QStringLiteral("mai"), QStringLiteral("mai-jelszo")), 0);
    EXPECT_EQ(check(QStringLiteral("tegnapi"), QStringLiteral("tegnapi-j")), 3);
    EXPECT_EQ(shownTexts(boxes), QStringList({Expired}));
    // An expired account with a wrong password is an ordinary refusal.
    EXPECT_EQ(check(QStringLiteral("tegnapi"), QStringLiteral("rossz")), 2);
    EXPECT_EQ(shownTexts(boxes), QStringList({Expired, Invalid}));
    // Three checks leave one row: the accepted login and the expired account with its right
    // password add none, only the wrong password does.
    EXPECT_EQ(auditRows(1), QStringList({QStringLiteral("NULL|User:'tegnapi'|14")}));
}

TEST_P(LoginTest, CommandLinePairLogsInWithoutTheDialogOrShowsItAfterTheMessage)
{
    ScriptedMessageBoxes boxes;
    QVariant nev, hid;
    // Starts as true so that the false expected below must have been set by the call.
    bool helyettesites = true;
    QString name;
    int id = 0;
    {
        // The block ends this driver, whose handler fails the test if a dialog appears, before the
        // second half registers a handler that expects one.
        WindowDriver driver;
        driver.on<TfrmBejelentkezes>([](TfrmBejelentkezes &) { ADD_FAILURE() << "the dialog was shown"; });
        EXPECT_EQ(ShowBejelentkezesDlgEx(nullptr, AdminName, AdminPassword, nev, hid, helyettesites, name, id), IDOK);
        // A dialog shown would be running modally until answered, or be open now.
        EXPECT_TRUE(driver.seen.isEmpty());
        EXPECT_FALSE(loginDialogOpen());
    }
    EXPECT_EQ(id, m_admin);
    EXPECT_EQ(name, AdminFullName);
    EXPECT_FALSE(helyettesites);
    EXPECT_TRUE(boxes.shown().isEmpty());

    // Refused: the message first, then the dialog with the given texts.
    id = 0;
    // Both results are cleared so that the values from the first login cannot satisfy the checks
    // after the second.
    name.clear();
    WindowDriver driver;
    driver.on<TfrmBejelentkezes>([&](TfrmBejelentkezes &f) {
        // Checked inside the handler to prove the order: the refusal has already been shown when
        // the dialog opens.
        EXPECT_EQ(shownTexts(boxes), QStringList({Invalid}));
        EXPECT_EQ(f.cbUser->currentText(), AdminName);
        EXPECT_EQ(f.ePassword->text(), QStringLiteral("rossz"));
        // Only the password is replaced, since the name was carried over from the command line
        // pair.
        retype(f.ePassword, AdminPassword);
        f.btnOK->click();
    });
    EXPECT_EQ(ShowBejelentkezesDlgEx(nullptr, AdminName, QStringLiteral("rossz"), nev, hid, helyettesites, name, id),
              IDOK);
    EXPECT_EQ(id, m_admin);
    EXPECT_EQ(name, AdminFullName);
    // The single row comes from the refused command line pair; the corrected login in the dialog
    // adds none.
    EXPECT_EQ(auditRows(1), QStringList({QStringLiteral("NULL|User:'admin'|14")}));
}

TEST_P(LoginTest, RepeatedFailuresMakeTheNameWaitAndEveryFailureIsAudited)
{
    // Stands in for the clock, in milliseconds. The throttle reads it by reference, so adding to
    // it moves time on without sleeping.
    qint64 now = 0;
    LoginThrottle::instance().setClock([&now] { return now; });
    ScriptedMessageBoxes boxes;

    // Three failures in a row are let through to the password check; the third starts a wait of 5
    // seconds.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(check(AdminName, QStringLiteral("rossz")), 2);
    // Now even the right password waits; the attempt is refused without a check.
    EXPECT_EQ(check(AdminName, AdminPassword), 2);
    EXPECT_EQ(boxes.shown().last().text,
              QStringLiteral("Túl sok sikertelen bejelentkezési kísérlet! Próbálja újra 5 másodperc múlva."));
    // Other names are not held up.
    addUser(QStringLiteral("kiss"), QStringLiteral("kiss-j"), QStringLiteral("Kiss Anna"),
            QDateTime::currentDateTime().addDays(30));
    // Failures are counted by name, so this login succeeds while the administrator's name is still
    // held up.
    EXPECT_EQ(check(QStringLiteral("kiss"), QStringLiteral("kiss-j")), 0);

    // 3 of the 5 seconds have passed, so the message must now say 2.
    now += 3000;
    EXPECT_EQ(check(AdminName, AdminPassword), 2);
    EXPECT_EQ(boxes.shown().last().text,
              QStringLiteral("Túl sok sikertelen bejelentkezési kísérlet! Próbálja újra 2 másodperc múlva."));
    // The clock is at 5000 and the wait is over, so the next wrong password is checked again and
    // counts as a failure.
    now += 2000;
    EXPECT_EQ(check(AdminName, QStringLiteral("rossz")), 2); // the fourth failure: 10 seconds
    // At 14000 the 10 seconds that began at 5000 still lack one, so the right password is refused;
    // at 15000 it is accepted.
    now += 9000;
    EXPECT_EQ(check(AdminName, AdminPassword), 2);
    now += 1000;
    EXPECT_EQ(check(AdminName, AdminPassword), 0);
    // The success cleared the name.
    EXPECT_EQ(check(AdminName, QStringLiteral("rossz")), 2);
    // After the success one failure is again just the first of a new count, so no wait follows it.
    EXPECT_EQ(check(AdminName, AdminPassword), 0);

    // Attempts refused by the wait are audited as well: three failures, one held try at once, one
    // at 3000, the fourth failure at 5000, one held at 14000 and the failure after the success
    // make 8.
    EXPECT_EQ(auditRows(1), QStringList(8, QStringLiteral("NULL|User:'admin'|14")));
}

TEST_P(LoginTest, OnlyTheLoginNameIsRemembered)
{
    SettingsKey program = programSettings();
    // Enables the save box. Where this setting is not written, the box is expected to be disabled.
    program.writeBool(QStringLiteral("Settings"), QStringLiteral("SaveVisible"), true);
    // A password an older version left behind is removed.
    program.writeString(LoginSection, QStringLiteral("Password"), QStringLiteral("xQzy"));
    // Written out before the dialog is created, so that it finds both values.
    program.sync();

    ScriptedMessageBoxes boxes;
    int id = 0;
    QString name;
    EXPECT_EQ(runDialog(
                  [](TfrmBejelentkezes &f) {
                      EXPECT_TRUE(f.chbSaveLogin->isEnabled());
                      EXPECT_EQ(f.chbSaveLogin->text(), QStringLiteral("Fel&használónév és jelszó tárolása"));
                      QTest::mouseClick(f.chbSaveLogin, Qt::LeftButton);
                      EXPECT_TRUE(f.chbSaveLogin->isChecked());
                      type(f, AdminName, AdminPassword);
                      f.btnOK->click();
                  },
                  id, name),
              IDOK);
    // All ini files are searched, not just the login section, so a password stored under any other
    // key would show up too.
    const QByteArray settings = allSettings(settingsFolderPath());
    EXPECT_FALSE(settings.contains(AdminPassword.toUtf8()));
    SettingsKey reread = programSettings();
    QStringList kept = reread.valueNames(LoginSection);
    kept.sort();
    // Exactly these two names may remain, which also proves that the Password value written above
    // is gone. The list was sorted because the order of the names does not matter.
    EXPECT_EQ(kept, QStringList({QStringLiteral("SaveLogin"), QStringLiteral("UserName")}));
    EXPECT_TRUE(reread.readBool(LoginSection, QStringLiteral("SaveLogin"), false));
    EXPECT_EQ(reread.readString(LoginSection, QStringLiteral("UserName")), AdminName);

    // The next dialog offers the name and waits for the password.
    EXPECT_EQ(runDialog(
                  [](TfrmBejelentkezes &f) {
                      EXPECT_TRUE(f.chbSaveLogin->isChecked());
                      EXPECT_EQ(f.cbUser->currentText(), AdminName);
                      EXPECT_TRUE(f.ePassword->text().isEmpty());
                      // The focus may move only after the dialog has appeared, so it is waited
                      // for. With the name filled in, the password is the field left to type.
                      EXPECT_EVENTUALLY_EQ(QApplication::focusWidget(), f.ePassword);
                      QTest::mouseClick(f.chbSaveLogin, Qt::LeftButton);
                      EXPECT_FALSE(f.chbSaveLogin->isChecked());
                      // The dialog is left with Cancel, yet the checks below expect the choice to
                      // be forgotten: unticking the box takes effect without a login.
                      f.btnCancel->click();
                  },
                  id, name),
              IDCANCEL);
    SettingsKey after = programSettings();
    // The default passed here is true, so a false result has to come from a stored value and not
    // from a missing one.
    EXPECT_FALSE(after.readBool(LoginSection, QStringLiteral("SaveLogin"), true));
    EXPECT_TRUE(after.readString(LoginSection, QStringLiteral("UserName")).isEmpty());
}

TEST_P(LoginTest, NothingIsRememberedForAHiddenUser)
{
    // The last argument makes the user a hidden one, who is also left out of the name list.
    addUser(QStringLiteral("rejtett"), QStringLiteral("rejtett-j"), QStringLiteral("Rejtett"),
            QDateTime::currentDateTime().addDays(1), false);
    SettingsKey program = programSettings();
    program.writeBool(QStringLiteral("Settings"), QStringLiteral("SaveVisible"), true);
    program.sync();
    ScriptedMessageBoxes boxes;
    int id = 0;
    QString name;
    EXPECT_EQ(runDialog(
                  [](TfrmBejelentkezes &f) {
                      // The box is ticked and the login succeeds, so only the user being hidden
                      // can keep the name from being saved.
                      QTest::mouseClick(f.chbSaveLogin, Qt::LeftButton);
                      type(f, QStringLiteral("rejtett"), QStringLiteral("rejtett-j"));
                      f.btnOK->click();
                  },
                  id, name),
              IDOK);
    // Asks whether the values exist at all, since an empty name or a stored false would also be a
    // trace of the login.
    EXPECT_FALSE(programSettings().valueExists(LoginSection, QStringLiteral("UserName")));
    EXPECT_FALSE(programSettings().valueExists(LoginSection, QStringLiteral("SaveLogin")));
}

// Without the save box (the default) the last accepted name is offered at the next start; a
// refused try does not replace it, and the password is never kept.
TEST_P(LoginTest, TheLastLoginNameIsOfferedAtTheNextStart)
{
    addUser(QStringLiteral("kiss"), QStringLiteral("kiss-j"), QStringLiteral("Kiss Anna"),
            QDateTime::currentDateTime().addDays(30));
    ScriptedMessageBoxes boxes;
    int id = 0;
    QString name;
    EXPECT_EQ(runDialog(
                  [](TfrmBejelentkezes &f) {
                      // SaveVisible was not written in this test, so the box is disabled and the
                      // name is remembered without it.
                      EXPECT_FALSE(f.chbSaveLogin->isEnabled());
                      EXPECT_TRUE(f.cbUser->currentText().isEmpty());
                      type(f, QStringLiteral("kiss"), QStringLiteral("kiss-j"));
                      f.btnOK->click();
                  },
                  id, name),
              IDOK);
    EXPECT_EQ(name, QStringLiteral("Kiss Anna"));
    EXPECT_FALSE(allSettings(settingsFolderPath()).contains("kiss-j"));

    // The next start offers the name and waits for the password.
    EXPECT_EQ(runDialog(
                  [](TfrmBejelentkezes &f) {
                      EXPECT_EQ(f.cbUser->currentText(), QStringLiteral("kiss"));
                      EXPECT_TRUE(f.ePassword->text().isEmpty());
                      EXPECT_EVENTUALLY_EQ(QApplication::focusWidget(), f.ePassword);
                      // Only the password is typed. The login succeeds with the name as the dialog
                      // offered it.
                      QTest::keyClicks(f.ePassword, QStringLiteral("kiss-j"));
                      f.btnOK->click();
                  },
                  id, name),
              IDOK);
    EXPECT_EQ(name, QStringLiteral("Kiss Anna"));
}

TEST_P(LoginTest, NameListOffersOnlyValidVisibleUsers)
{
    const QDateTime later = QDateTime::currentDateTime().addDays(10);
    // The names mix accents and capitals to test the sorting; the last two users, one hidden and
    // one expired, must not be listed.
    addUser(QStringLiteral("Ödön"), QStringLiteral("x1"), QStringLiteral("Ödön"), later);
    addUser(QStringLiteral("ábel"), QStringLiteral("x2"), QStringLiteral("Ábel"), later);
    addUser(QStringLiteral("olga"), QStringLiteral("x3"), QStringLiteral("Olga"), later);
    addUser(QStringLiteral("rejtett"), QStringLiteral("x4"), QStringLiteral("Rejtett"), later, false);
    addUser(QStringLiteral("lejart"), QStringLiteral("x5"), QStringLiteral("Lejárt"),
            QDateTime::currentDateTime().addDays(-1));

    {
        // Without the NameList setting the box stays an empty field to type in, so no login names
        // are given away.
        FormPtr<TfrmBejelentkezes> plain(CreateForm<TfrmBejelentkezes>(nullptr));
        EXPECT_FALSE(plain->m_bNevLista);
        EXPECT_EQ(plain->cbUser->count(), 0);
    }
    SettingsKey program = programSettings();
    program.writeBool(QStringLiteral("Settings"), QStringLiteral("NameList"), true);
    program.sync();
    // A second form is needed, because the one above was built before the setting was written.
    FormPtr<TfrmBejelentkezes> listed(CreateForm<TfrmBejelentkezes>(nullptr));
    EXPECT_TRUE(listed->m_bNevLista);
    QStringList names;
    for (int i = 0; i < listed->cbUser->count(); ++i)
        names << listed->cbUser->itemText(i);
    // Sorted as a reader expects, with case and accents not separating the letters: ábel comes
    // before admin and Ödön after olga. Plain byte order would put both accented names at the end.
    EXPECT_EQ(names, QStringList({QStringLiteral("ábel"), AdminName, QStringLiteral("olga"), QStringLiteral("Ödön")}));
    // Each entry carries its UserID; index 1 is the administrator in the order above.
    EXPECT_EQ(listed->cbUser->itemData(1).toInt(), m_admin);
    // The list is only offered, with no entry chosen in advance.
    EXPECT_TRUE(listed->cbUser->currentText().isEmpty());
}

TEST_P(LoginTest, NoConnectionAtOk)
{
    ScriptedMessageBoxes boxes;
    int id = 0;
    QString name;
    WindowDriver driver;
    driver.on<TfrmBejelentkezes>([&](TfrmBejelentkezes &f) {
        // Closed only once the dialog is up, so pressing OK is the step that meets the missing
        // connection.
        DataModule1->Close();
        type(f, AdminName, AdminPassword);
        f.btnOK->click();
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(shownTexts(boxes), QStringList({QStringLiteral("Nincs érvényes adatbázis kapcsolat!")}));
        // The failed try keeps the dialog open, so the test has to cancel it for the modal call to
        // return.
        f.btnCancel->click();
    });
    QVariant nev, hid;
    bool helyettesites = false;
    EXPECT_EQ(ShowBejelentkezesDlg(nullptr, id, name, nev, hid, helyettesites), IDCANCEL);
}

KALVORA_DB_TEST_SUITE(LoginTest);

// ---------------------------------------------------------------------------

class PasswordChangeTest : public LoginTest { };

// Each attempt breaks one rule further down the order of checks: old password, length of the new
// one, length of its repetition, equality, guessability. The last attempt passes them all.
TEST_P(PasswordChangeTest, ChecksInOrderAndStoresTheNewHash)
{
    // Set to 1 so that the 0 read at the end shows that a successful change clears it.
    value(QStringLiteral("UPDATE AdmUser SET Jelszocsere=1 WHERE UserID=?"), {m_admin});
    const QString oldHash = value(QStringLiteral("SELECT Jelszo FROM AdmUser WHERE UserID=?"), {m_admin}).toString();
    ScriptedMessageBoxes boxes;
    WindowDriver driver;
    driver.on<TfrmJelszoCsere>([&](TfrmJelszoCsere &f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Jelszó csere"));
        EXPECT_EQ(f.Tag(), 3);
        EXPECT_EVENTUALLY_EQ(QApplication::focusWidget(), f.eOldPassword);
        // Refills all three fields, so no attempt depends on what an earlier one left behind, and
        // returns the text of the latest message.
        const auto attempt = [&](const QString &old, const QString &n1, const QString &n2) {
            retype(f.eOldPassword, old);
            retype(f.eNewPassword, n1);
            retype(f.eNewPassword2, n2);
            f.btnOK->click();
            return boxes.shown().isEmpty() ? QString() : boxes.shown().last().text;
        };
        EXPECT_EQ(attempt(QStringLiteral("rossz"), QStringLiteral("uj-jelszo"), QStringLiteral("uj-jelszo")),
                  QStringLiteral("Érvénytelen jelszó!"));
        EXPECT_EVENTUALLY_EQ(QApplication::focusWidget(), f.eOldPassword);
        // The new password has 7 characters and also differs from the repetition. The length
        // message shows that length is checked before equality.
        EXPECT_EQ(attempt(AdminPassword, QStringLiteral("Titok-1"), QStringLiteral("uj-jelszo")),
                  QStringLiteral("A jelszó nem lehet 8 karakternél rövidebb!"));
        EXPECT_EVENTUALLY_EQ(QApplication::focusWidget(), f.eNewPassword);
        // The repetition has its own length check, also made before the comparison, and the focus
        // goes to that field.
        EXPECT_EQ(attempt(AdminPassword, QStringLiteral("uj-jelszo"), QStringLiteral("u")),
                  QStringLiteral("A jelszó nem lehet 8 karakternél rövidebb!"));
        EXPECT_EVENTUALLY_EQ(QApplication::focusWidget(), f.eNewPassword2);
        // Only the case of the last letter differs, so the two are compared case-sensitively.
        EXPECT_EQ(attempt(AdminPassword, QStringLiteral("uj-jelszo"), QStringLiteral("uj-jelszO")),
                  QStringLiteral("A megadott új jelszók nem egyeznek meg!"));
        EXPECT_EVENTUALLY_EQ(QApplication::focusWidget(), f.eNewPassword);
        // The administrator's own full name is refused as a password even in other letter case.
        EXPECT_EQ(attempt(AdminPassword, AdminFullName.toLower(), AdminFullName.toLower()),
                  QStringLiteral("A megadott jelszó túl könnyen kitalálható!"));
        EXPECT_EVENTUALLY_EQ(QApplication::focusWidget(), f.eNewPassword);
        EXPECT_TRUE(f.isVisible());
        // None of the five refused attempts may have touched the stored hash.
        EXPECT_EQ(value(QStringLiteral("SELECT Jelszo FROM AdmUser WHERE UserID=?"), {m_admin}).toString(), oldHash);
        // This one is accepted and closes the dialog, so its message is checked after the modal
        // call has returned.
        attempt(AdminPassword, QStringLiteral("uj-jelszo"), QStringLiteral("uj-jelszo"));
    });
    EXPECT_EQ(ShowPasswordChangeDlg(nullptr, m_admin), IDOK);
    EXPECT_EQ(boxes.shown().last().text, QStringLiteral("A jelszó sikeresen megváltozott."));

    const QString newHash = value(QStringLiteral("SELECT Jelszo FROM AdmUser WHERE UserID=?"), {m_admin}).toString();
    EXPECT_TRUE(newHash.startsWith(QStringLiteral("$argon2id$")));
    EXPECT_TRUE(VerifyPassword(newHash, QStringLiteral("uj-jelszo")));
    EXPECT_EQ(value(QStringLiteral("SELECT Jelszocsere FROM AdmUser WHERE UserID=?"), {m_admin}).toInt(), 0);
    // The login agrees with the table: the old password no longer works and the new one does.
    EXPECT_EQ(check(AdminName, AdminPassword), 2);
    EXPECT_EQ(check(AdminName, QStringLiteral("uj-jelszo")), 0);
}

TEST_P(PasswordChangeTest, AccountValidUntilTodayMidnightCannotChangeItsPassword)
{
    // This expiry is the boundary case that the login still accepts, but the password change
    // refuses it, with the message for a wrong password although the old password is right.
    const int id = addUser(QStringLiteral("mai"), QStringLiteral("mai-jelszo"), QStringLiteral("Mai Mária"),
                           QDateTime(QDate::currentDate(), QTime(0, 0)));
    ScriptedMessageBoxes boxes;
    WindowDriver driver;
    driver.on<TfrmJelszoCsere>([&](TfrmJelszoCsere &f) {
        retype(f.eOldPassword, QStringLiteral("mai-jelszo"));
        retype(f.eNewPassword, QStringLiteral("uj-jelszo"));
        retype(f.eNewPassword2, QStringLiteral("uj-jelszo"));
        f.btnOK->click();
        EXPECT_EQ(shownTexts(boxes), QStringList({QStringLiteral("Érvénytelen jelszó!")}));
        // The key goes to the frame that holds the form, which is the modal window here.
        QTest::keyClick(modalFrameOf(&f), Qt::Key_Escape);
    });
    EXPECT_EQ(ShowPasswordChangeDlg(nullptr, id), IDCANCEL);
    EXPECT_EQ(boxes.shown().size(), 1);
}

// The derived fixture is a test suite of its own and needs its own registration. It runs only its
// own tests, not those of LoginTest again.
KALVORA_DB_TEST_SUITE(PasswordChangeTest);
