/*
 * Runs the program start from the database chooser to the exit code and checks which windows
 * appear, in which order, and what is left behind. The database tests write the list of
 * connections, register a handler for the windows they expect and call StartProgram, which returns
 * when the program has ended; the driver's record, the message boxes and the database are then
 * compared. Tests that need an existing administrator create one through a data module of their
 * own and delete it before the start. The last tests call the password wiping and the language
 * setup directly, without a database.
 */
#include "AdminTestSupport.h"

#include "platform/data/PasswordStore.h"
#include "common/ui/administration/Bejelentkezes.h"
#include "common/ui/administration/ElsoRendszergazda.h"
#include "common/ui/administration/Splash.h"
#include "tests/support/TestEvents.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QFileInfo>
#include <QLocale>
#include <QToolButton>
#include <QSqlDatabase>
#include <QTest>
#include <QTranslator>

#include <cstring>

using namespace admintest;

namespace {

// Looked up once and kept as a copy, so the reference stays valid for all tests. The result is
// dereferenced unchecked: "somarin" must be a known program.
const ProgramConstants &somarin()
{
    static const ProgramConstants constants = *findProgramConstants(QStringLiteral("somarin"));
    return constants;
}

// Accepts the chooser with Return. The tests using it write a single connection, so no entry is
// picked first. No data module may exist yet, because the connection is made only after the
// choice.
void openChosen(TfrmSplash &chooser)
{
    EXPECT_EQ(DataModule1, nullptr);
    QTest::keyClick(chooser.lbAdatbazis, Qt::Key_Return);
}

// Types as a user would. Selecting everything first makes the typed name replace an offered one;
// the password field gets no such step and is expected to be empty.
void login(TfrmBejelentkezes &f, const QString &name, const QString &password)
{
    QTest::keyClick(f.cbUser, Qt::Key_A, Qt::ControlModifier); // over the name offered
    QTest::keyClicks(f.cbUser, name);
    QTest::keyClicks(f.ePassword, password);
    f.btnOK->click();
}

} // namespace

// The start without a database: leaving the chooser.
class ProgramStartTest : public AdminDbTest { };

TEST_P(ProgramStartTest, LeavingTheChooserEndsWithoutDataModuleOrDatabase)
{
    if (GetParam() != TestDatabase::Engine::SQLite)
        GTEST_SKIP() << "the chooser does not depend on the engine";
    // The file does not exist and must still not exist at the end. SQLite creates a missing file
    // when it opens a database, so its absence shows that nothing was opened.
    const QString file = path(QStringLiteral("nincs.db"));
    writeSuiteConnectionStrings({QStringLiteral("Provider=SQLite;Data Source=") + file});
    ScriptedMessageBoxes boxes;
    WindowDriver driver;
    driver.on<TfrmSplash>([](TfrmSplash &s) { QTest::keyClick(s.lbAdatbazis, Qt::Key_Escape); });
    // Name and password are both given, yet the chooser still comes first, and leaving it ends the
    // start before they are used.
    EXPECT_EQ(
        StartProgram({QStringLiteral("somarin"), QStringLiteral("/Uadmin"), QStringLiteral("/Ptitok")}, somarin()),
        ExitNormal);
    EXPECT_EQ(driver.seen, QStringList({QStringLiteral("TfrmSplash")}));
    EXPECT_EQ(DataModule1, nullptr);
    EXPECT_FALSE(QSqlDatabase::contains(TDataModule1::adbOmniraName));
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_TRUE(readProgramConnection().isEmpty());
    EXPECT_EQ(applicationTitle(), QStringLiteral("Szociálpolitika"));
}

TEST_P(ProgramStartTest, FirstStartAsksForTheAdministratorThenLogsInAndShowsTheMainWindow)
{
    writeSuiteConnectionStrings({db->connectionString()});
    ScriptedMessageBoxes boxes;
    WindowDriver driver;
    driver.on<TfrmSplash>(openChosen);
    // The data module is there by now: the connection is made between the chooser and this dialog,
    // which appears because the database has no administrator yet.
    driver.on<TfrmElsoRendszergazda>([](TfrmElsoRendszergazda &f) {
        EXPECT_NE(DataModule1, nullptr);
        retype(f.eFelhNev, AdminName);
        retype(f.eTeljesNev, AdminFullName);
        retype(f.ePassword, AdminPassword);
        retype(f.ePassword2, AdminPassword);
        f.btnOK->click();
    });
    driver.on<TfrmBejelentkezes>([](TfrmBejelentkezes &f) { login(f, AdminName, AdminPassword); });
    // Filled in by the main window's handler and used after the program has ended, when the window
    // can no longer be asked.
    int user = 0;
    driver.on<TfrmMainBase>([&](TfrmMainBase &w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Szociálpolitika")); // no office settings: no empty slot
        EXPECT_EQ(w.StatusPanels[1]->text(), QStringLiteral("Felhasználó: ") + AdminFullName);
        EXPECT_EQ(mainMdiArea(), w.MdiArea);
        user = w.UserID();
        // Read while the main window is open: the login (event type 2) is already recorded, the
        // logout (type 3) is not. The logout row is looked for after the program has ended.
        EXPECT_EQ(auditRows(2), QStringList({QStringLiteral("%1|%2|14").arg(user).arg(LoginEventText())}));
        EXPECT_TRUE(auditRows(3).isEmpty());
        // Closing raises the exit question, which the scripted message boxes answer; its text is
        // checked below.
        w.close();
    });
    EXPECT_EQ(StartProgram({QStringLiteral("somarin")}, somarin()), ExitNormal);
    EXPECT_EQ(driver.seen,
              QStringList({QStringLiteral("TfrmSplash"), QStringLiteral("TfrmElsoRendszergazda"),
                           QStringLiteral("TfrmBejelentkezes"), QStringLiteral("TfrmMainBase")}));
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().first().text, QStringLiteral("Biztosan ki akar lépni?"));
    EXPECT_EQ(DataModule1, nullptr);
    EXPECT_EQ(mainMdiArea(), nullptr);
    // The connection is stored without its password entry (the password store holds it).
    EXPECT_EQ(readProgramConnection(), connectionWithoutPassword(db->connectionString()));
    EXPECT_TRUE(LoginEventText().endsWith(QStringLiteral(" nevű számítógépen belépett.")));
    EXPECT_TRUE(LoginEventText().startsWith(GetPCName()));

    // The database keeps what the start wrote.
    ASSERT_TRUE(db->open(QStringLiteral("check")));
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("check")));
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT UserID, EventTypeID, EventStr FROM AdmLog ORDER BY LogID")));
    QStringList rows;
    while (q.next())
        rows << QStringLiteral("%1|%2|%3").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
    // Ordered by LogID, the login must come before the logout, both under the same user. The whole
    // list is compared, so any further log entry fails the test too. For user 1 the rows begin
    // with "1|2|" and "1|3|".
    EXPECT_EQ(rows,
              QStringList({QStringLiteral("%1|2|%2").arg(user).arg(LoginEventText()),
                           QStringLiteral("%1|3|%2").arg(user).arg(LogoutEventText())}));
}

TEST_P(ProgramStartTest, CommandLinePairLogsInWithoutTheDialog)
{
    connectDataModule();
    ASSERT_GT(CreateFirstAdministrator(DataModule1->adbOmnira(), AdminName, AdminFullName, AdminPassword), 0);
    // The data module served only to create the administrator. It must be gone before the start,
    // as openChosen() expects the global pointer to be null.
    delete DataModule1;
    writeSuiteConnectionStrings({db->connectionString()});

    ScriptedMessageBoxes boxes;
    WindowDriver driver;
    driver.on<TfrmSplash>(openChosen);
    // Not expected to run. If the dialog does appear, cancelling it ends the start, so the test
    // fails instead of hanging.
    driver.on<TfrmBejelentkezes>([](TfrmBejelentkezes &f) {
        ADD_FAILURE() << "the login dialog was shown";
        f.btnCancel->click();
    });
    driver.on<TfrmMainBase>([](TfrmMainBase &w) {
        EXPECT_EQ(w.StatusPanels[1]->text(), QStringLiteral("Felhasználó: ") + AdminFullName);
        w.close();
    });
    EXPECT_EQ(StartProgram(
                  {QStringLiteral("somarin"), QStringLiteral("/U") + AdminName, QStringLiteral("/P") + AdminPassword},
                  somarin()),
              ExitNormal);
    EXPECT_EQ(driver.seen, QStringList({QStringLiteral("TfrmSplash"), QStringLiteral("TfrmMainBase")}));
    ASSERT_EQ(boxes.shown().size(), 1); // the exit question
}

TEST_P(ProgramStartTest, OtherCommandLinesShowTheLoginDialogAndCancelEndsTheProgram)
{
    connectDataModule();
    ASSERT_GT(CreateFirstAdministrator(DataModule1->adbOmnira(), AdminName, AdminFullName, AdminPassword), 0);
    delete DataModule1;
    writeSuiteConnectionStrings({db->connectionString()});

    // Only exactly one name and one password log in directly. Here the password is missing in the
    // first line, and a further argument follows the complete pair in the second; both lead to the
    // dialog.
    const QList<QStringList> commandLines = {
        {QStringLiteral("somarin"), QStringLiteral("/U") + AdminName},
        {QStringLiteral("somarin"), QStringLiteral("/U") + AdminName, QStringLiteral("/P") + AdminPassword,
         QStringLiteral("extra")},
    };
    for (const QStringList &args : commandLines) {
        // Created anew for each command line, so windows and messages of the first run are not
        // counted in the second.
        ScriptedMessageBoxes boxes;
        WindowDriver driver;
        driver.on<TfrmSplash>(openChosen);
        driver.on<TfrmBejelentkezes>([](TfrmBejelentkezes &f) {
            EXPECT_TRUE(f.cbUser->currentText().isEmpty()); // the switches are not used
            f.btnCancel->click();
        });
        driver.on<TfrmMainBase>([](TfrmMainBase &w) {
            ADD_FAILURE() << "the main window was shown";
            w.close();
        });
        EXPECT_EQ(StartProgram(args, somarin()), ExitNormal) << args.join(' ').toStdString();
        EXPECT_EQ(driver.seen, QStringList({QStringLiteral("TfrmSplash"), QStringLiteral("TfrmBejelentkezes")}));
        // Cancelling the login ends the program without the exit question that closing the main
        // window asks.
        EXPECT_TRUE(boxes.shown().isEmpty());
    }
    // Connects again, since the start left no data module behind. Neither of the two runs may have
    // recorded a login or a logout.
    connectDataModule();
    EXPECT_TRUE(auditRows(2).isEmpty());
    EXPECT_TRUE(auditRows(3).isEmpty());
}

TEST_P(ProgramStartTest, LeavingTheFirstAdministratorEndsTheProgram)
{
    writeSuiteConnectionStrings({db->connectionString()});
    ScriptedMessageBoxes boxes;
    WindowDriver driver;
    driver.on<TfrmSplash>(openChosen);
    driver.on<TfrmElsoRendszergazda>([](TfrmElsoRendszergazda &f) { f.btnCancel->click(); });
    driver.on<TfrmBejelentkezes>([](TfrmBejelentkezes &f) {
        ADD_FAILURE() << "the login dialog was shown";
        f.btnCancel->click();
    });
    EXPECT_EQ(StartProgram({QStringLiteral("somarin")}, somarin()), ExitNormal);
    EXPECT_EQ(driver.seen, QStringList({QStringLiteral("TfrmSplash"), QStringLiteral("TfrmElsoRendszergazda")}));
    connectDataModule();
    // Cancelling wrote no administrator, so the database still counts as one that needs its first.
    EXPECT_TRUE(NeedsFirstAdministrator(DataModule1->adbOmnira()));
}

TEST_P(ProgramStartTest, ConnectionFailureIsShownAndEndsTheProgram)
{
    if (GetParam() != TestDatabase::Engine::SQLite)
        GTEST_SKIP() << "one engine is enough for a missing folder";
    // SQLite creates a missing file but not missing folders, so opening this path fails, unlike a
    // plain missing file name.
    writeSuiteConnectionStrings(
        {QStringLiteral("Provider=SQLite;Data Source=") + path(QStringLiteral("nincs/ilyen/mappa.db"))});
    ScriptedMessageBoxes boxes;
    WindowDriver driver;
    driver.on<TfrmSplash>(openChosen);
    EXPECT_EQ(StartProgram({QStringLiteral("somarin")}, somarin()), ExitConnectionFailed);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_TRUE(boxes.shown().first().text.startsWith(QStringLiteral("Az adatbázist nem sikerült megnyitni.")));
    EXPECT_EQ(DataModule1, nullptr);
}

KALVORA_DB_TEST_SUITE(ProgramStartTest);

TEST(ProgramStartSwitchesTest, PasswordIsWipedFromTheCommandLine)
{
    // Writable arrays, not pointers to string literals, because the wiping changes the arguments
    // in place.
    char program[] = "somarin";
    char user[] = "/Uadmin";
    char password[] = "/PTitok-123";
    char other[] = "/Pmasik";
    char *argv[] = {program, user, password, other, nullptr};
    // The count is 4: the closing null pointer of argv is not an argument.
    WipePasswordSwitches(4, argv);
    EXPECT_STREQ(argv[0], "somarin");
    EXPECT_STREQ(argv[1], "/Uadmin");
    EXPECT_STREQ(argv[2], "/P");
    // A string comparison stops at the first zero and would miss leftovers behind it. All 12 bytes
    // are compared: the two of "/P", nine zeros in place of "Titok-123" and the terminator.
    EXPECT_EQ(std::memcmp(password, "/P\0\0\0\0\0\0\0\0\0", sizeof(password)), 0);
    // Wiping does not stop at the first password switch; a repeated one is emptied as well.
    EXPECT_STREQ(argv[3], "/P");
}

TEST(ProgramStartSwitchesTest, QtSpeaksHungarian)
{
    QTranslator *translator = InstallQtHungarianTranslations(*qApp);
    ASSERT_NE(translator, nullptr);
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Mégse"));
    // The translator stays installed on the shared application object, so it is removed and
    // deleted here to keep later tests unaffected.
    QCoreApplication::removeTranslator(translator);
    delete translator;
}

// Under an English process locale the start's locale gives the date picker's calendar
// Hungarian month and day names.
TEST(ProgramStartSwitchesTest, DatePickerCalendarIsHungarian)
{
    // A default-constructed QLocale is a copy of the current default, which the last line of the
    // test puts back.
    const QLocale saved;
    // Starting from English makes sure that Hungarian names can only come from the call below. The
    // date edit is created after that call, so that it takes up the new default.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QTranslator *translator = UseHungarianLocale(*qApp);
    QDateEdit picker;
    // Without the popup calendarWidget() returns null, and there would be no calendar to look at.
    picker.setCalendarPopup(true);
    // no control: a bare Qt date edit, only its calendar's names are looked at
    picker.setDate(QDate(2024, 3, 15));
    QCalendarWidget *calendar = picker.calendarWidget();
    ASSERT_NE(calendar, nullptr);
    calendar->setSelectedDate(QDate(2024, 3, 15)); // no control: a bare Qt calendar, only its names are looked at
    // The button is found by the object name Qt gives it inside the calendar; the null check
    // covers a calendar without a button of that name.
    auto *month = calendar->findChild<QToolButton *>(QStringLiteral("qt_calendar_monthbutton"));
    ASSERT_NE(month, nullptr);
    EXPECT_EQ(month->text(), QStringLiteral("március"));
    // Day 1 is Monday in Qt's numbering.
    EXPECT_EQ(calendar->locale().dayName(1), QStringLiteral("hétfő"));
    EXPECT_EQ(calendar->locale().language(), QLocale::Hungarian);
    // A missing translator is accepted here, unlike in the test before, as the month and day names
    // come from the locale.
    if (translator) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    QLocale::setDefault(saved);
}
