// The main base window on a fresh database of each engine: "config.ini", the version stop, the
// caption, the login rules, the rights on actions, the day calculator, the update checker and the
// exit question.

#include "AdminTestSupport.h"
#include "tests/support/TestEvents.h"

#include "common/ui/administration/AdmJog.h"
#include "common/ui/administration/Bejelentkezes.h"
#include "common/ui/administration/ElsoRendszergazda.h"
#include "common/ui/administration/Kapcsolat.h"
#include "common/ui/administration/MainBaseMemo.h"
#include "common/ui/administration/RepairPack.h"
#include "common/model/base/Version.h"
#include "platform/ui/IconTheme.h"
#include "platform/ui/ObjectTag.h"
#include "tests/support/TestWait.h"
#include "tests/support/TestShortcuts.h"

#include <QDirIterator>
#include <QFileDevice>
#include <QMenu>
#include <QToolBar>
#include <QTest>

using namespace admintest;

namespace {

// The bare caption, which is the whole title while no office name is set and the part in front of
// " - [" once there is one.
const QString Szociopolitika = QStringLiteral("Szociálpolitika");

// n working days (Monday to Friday) on from d, counted one day at a time.
QDate countWorkDays(QDate d, int n)
{
    // With n 0 the step becomes -1 but the loop never runs, so the start day comes back unchanged,
    // even a Saturday or Sunday.
    const int step = n > 0 ? 1 : -1;
    for (int left = std::abs(n); left > 0;) {
        d = d.addDays(step);
        // Weekend days are stepped over without being counted. From Friday 2024-03-01 with n = 1,
        // Saturday and Sunday leave left at 1 and Monday 2024-03-04 brings it to 0.
        if (d.dayOfWeek() <= 5)
            --left;
    }
    return d;
}

// Whether a running process has the file on its command line (as its program or, for a script,
// as the interpreter's argument).
bool processRunning(const QString &file)
{
    // Both sides are compared as canonical paths, so a symbolic link or a ".." in the command line
    // does not hide a match.
    const QString wanted = QFileInfo(file).canonicalFilePath();
    QDirIterator it(QStringLiteral("/proc"), QDir::Dirs | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        QFile cmdline(it.filePath() + QStringLiteral("/cmdline"));
        // Not every folder of /proc belongs to a process, and a process can end between the
        // listing and the open; such entries are passed over.
        if (!cmdline.open(QIODevice::ReadOnly))
            continue;
        // The arguments in cmdline are separated by NUL bytes. The comparison of the name's ending
        // comes first because it is cheap; only arguments that pass it cost a look at the file
        // system.
        for (const QByteArray &arg : cmdline.readAll().split('\0'))
            if (arg.endsWith(QFileInfo(file).fileName().toLocal8Bit())
                && QFileInfo(QString::fromLocal8Bit(arg)).canonicalFilePath() == wanted)
                return true;
    }
    return false;
}

// Every submenu of the menu that is visible has a visible entry that is no separator.
void expectNoEmptySubmenu(QWidget *menu, const QString &path = QString())
{
    // Walks the menu depth first. The path grows by one caption for each level, so a failure names
    // the submenu by its full way from the top.
    for (QAction *entry : menu->actions()) {
        QMenu *sub = entry->menu();
        if (!sub)
            continue;
        const QString name = path + QLatin1Char('/') + entry->text();
        bool hasEntry = false;
        for (QAction *a : sub->actions())
            hasEntry = hasEntry || (a->isVisible() && !a->isSeparator());
        // A hidden submenu may be empty, so only a visible one is held to the rule. The recursion
        // below still enters hidden ones, since an action's visible flag inside them is its own.
        if (entry->isVisible()) {
            EXPECT_TRUE(hasEntry) << name.toStdString();
        }
        expectNoEmptySubmenu(sub, name);
    }
}

// A program's main window with its own numbered actions: one in a menu of its own, and one alone
// in a submenu.
class TfrmMainTeszt : public TfrmMainBase {
public:
    // Both entries get a right number, so the rights of the user decide whether they show. "Al"
    // holds a single entry and must vanish with it; "Teszt" holds an entry and a submenu and must
    // vanish only when both are hidden.
    explicit TfrmMainTeszt(QObject *AOwner)
        : TfrmMainBase(AOwner)
    {
        QMenu *menu = MainMenu1->addMenu(QStringLiteral("Teszt"));
        aDolgozo = ActionList1->addAction(QStringLiteral("aDolgozo"), QStringLiteral("Dolgozó adatai"));
        setActionTag(aDolgozo, 1001);
        menu->addAction(aDolgozo);
        QMenu *sub = menu->addMenu(QStringLiteral("Al"));
        aHivatal = ActionList1->addAction(QStringLiteral("aHivatal"), QStringLiteral("Hivatal"));
        setActionTag(aHivatal, 32);
        sub->addAction(aHivatal);
        mTeszt = menu;
        mAl = sub;
    }
    QAction *aDolgozo = nullptr;
    // Hides the base window's member of the same name: through a TfrmMainTeszt pointer aHivatal
    // means this entry, while the base one is still reached through TfrmMainBase.
    QAction *aHivatal = nullptr;
    QMenu *mTeszt = nullptr;
    QMenu *mAl = nullptr;
};

} // namespace

// Fixture for tests that create the real main window. Creating it also runs the start-up checks
// and the first login, which by default is answered by the administrator's command line switches.
// A test that wants another start must change the switches, "config.ini" or the program identity
// before it calls create(), and must have its message box and window handlers in place by then.
class MainBaseTest : public AdministratorDbTest {
protected:
    void SetUp() override
    {
        AdministratorDbTest::SetUp();
        // A skip or fatal failure in the base set-up only returns from that function, so it has to
        // be asked for here before anything builds on the database.
        if (IsSkipped() || HasFatalFailure())
            return;
        useSwitches(AdminName, AdminPassword);
    }

    void useSwitches(const QString &name, const QString &password)
    {
        // Name and password follow their switch letters directly, without a space, as in "/Ukiss".
        SetMainProgramArguments(
            {QStringLiteral("somarin"), QStringLiteral("/U") + name, QStringLiteral("/P") + password});
    }

    template <class T = TfrmMainBase>
    FormPtr<T> create()
    {
        // The caller owns the window. When the pointer goes out of scope or is reset the window is
        // freed, and that is what writes the logout row; tests that read auditRows(3) depend on
        // this moment.
        return FormPtr<T>(CreateForm<T>(nullptr));
    }
};

// What reaches the engine (SQL text, transactions, locks, collation) also runs on PostgreSQL;
// the rest of the window runs on SQLite.
using MainBaseOnBothEnginesTest = MainBaseTest;

TEST_P(MainBaseTest, MissingConfigIniEndsTheProgramWithExitCodeOne)
{
    ASSERT_TRUE(QFile::remove(QDir(programFolder()).filePath(QStringLiteral("config.ini"))));
    ScriptedMessageBoxes boxes;
    WindowDriver driver;
    // No login is expected here. The handler is there so that an unexpected one is reported and
    // cancelled instead of waiting for input without end.
    driver.on<TfrmBejelentkezes>([](TfrmBejelentkezes &f) {
        ADD_FAILURE() << "the login was asked";
        f.btnCancel->click();
    });
    auto w = create();
    EXPECT_TRUE(w->Terminated());
    // Exit code 1 marks a start that failed on its configuration; a cancelled login and the
    // version stop end with 0.
    EXPECT_EQ(w->ExitCode(), 1);
    EXPECT_EQ(w->UserID(), 0);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_TRUE(boxes.shown().first().text.startsWith(
        QStringLiteral("Nem található egy indításhoz szükséges fájl: config.ini\r")));
    // No login row may exist, since the check of the file comes before the login.
    EXPECT_TRUE(auditRows(2).isEmpty());
}

TEST_P(MainBaseTest, ConfigIniDatabaseVersionIsReadWithCommaOrPoint)
{
    struct Case {
        QByteArray content;
        double db; // 0: refused
        QString update;
        QString message; // the refusal
    };
    // The accepted forms cover a decimal comma and a point, both line endings, a comment line, a
    // lower case key and blanks around key and value. All of them give 1.61, the version of the
    // test database, because any other number would run into the version stop. A missing DB entry
    // is refused like an empty number, so its message quotes ''.
    const QList<Case> cases = {
        {"DB=1,61\r\nUPDATE= 2024Q1 \r\n", 1.61, QStringLiteral("2024Q1"), {}},
        {"DB=1.61\n", 1.61, {}, {}},
        {"; beállítás\n  db = 1,61  \nUPDATE=x\n", 1.61, QStringLiteral("x"), {}},
        {"UPDATE=x\n", 0, {}, QStringLiteral("'' nem érvényes szám.")},
        {"DB=abc\n", 0, {}, QStringLiteral("'abc' nem érvényes szám.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.content.toStdString());
        writeConfigIni(c.content);
        ScriptedMessageBoxes boxes;
        auto w = create();
        // A refused number ends the start before the login: one message, exit code 1 and no user.
        if (c.db == 0) {
            EXPECT_TRUE(w->Terminated());
            EXPECT_EQ(w->ExitCode(), 1);
            ASSERT_EQ(boxes.shown().size(), 1);
            EXPECT_EQ(boxes.shown().first().text, c.message);
            EXPECT_EQ(w->UserID(), 0);
            continue;
        }
        EXPECT_FALSE(w->Terminated());
        EXPECT_DOUBLE_EQ(w->CONFIG_DB, c.db);
        // The value is reachable both as a member and as a property of the object by name, and the
        // two must agree.
        EXPECT_DOUBLE_EQ(w->property("CONFIG_DB").toDouble(), c.db);
        EXPECT_EQ(w->CONFIG_NEXT_UPDATE, c.update);
        EXPECT_EQ(w->UserID(), m_admin);
        EXPECT_TRUE(boxes.shown().isEmpty());
    }
}

// The version is compared only after a successful login, so each case leaves a login row although
// the program then stops with a notice.
TEST_P(MainBaseTest, DatabaseVersionDifferingFromConfigStopsAfterTheLogin)
{
    struct Case {
        QByteArray config;
        bool deleteVersion;
        QStringList lines;
    };
    const QString tail = QStringLiteral("A hibás működés elkerülése végett program leáll.\n"
                                        "A helyes működéshez szerezze be a frissitést!\n");
    // The wording is from the database's side: with 1.62 configured the database's 1.61 is
    // smaller, with 1.5 it is greater. A missing version row counts as -1.000 and therefore as
    // smaller. Versions are printed with three decimals.
    const QList<Case> cases = {
        {"DB=1,62",
         false,
         {QStringLiteral("Az adatbázis verziószáma kisebb mind a programnak.\n") + tail
          + QStringLiteral("A programhoz szükséges verzió: 1.620.\nAz adatbázis verzió verzió: 1.610.")}},
        {"DB=1.5",
         false,
         {QStringLiteral("Az adatbázis verziószáma nagyobb mind a programnak.\n") + tail
          + QStringLiteral("A programhoz szükséges verzió: 1.500.\nAz adatbázis verzió verzió: 1.610.")}},
        {"DB=1.61",
         true,
         {QStringLiteral("Az adatbázis verziószáma kisebb mind a programnak.\n") + tail
          + QStringLiteral("A programhoz szükséges verzió: 1.610.\nAz adatbázis verzió verzió: -1.000.")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.config.toStdString());
        writeConfigIni(c.config);
        if (c.deleteVersion) {
            // The row is not put back, so a case that deletes it has to stay the last one.
            ASSERT_TRUE(QSqlQuery(conn()).exec(QStringLiteral("DELETE FROM DBParams WHERE ParamName = 'Version'")));
        }
        ScriptedMessageBoxes boxes;
        WindowDriver driver;
        QString shown;
        QString caption;
        // The notice is modal and shows while create() is still running, so its texts are copied
        // out here and compared after the window is gone.
        driver.on<TfrmMainBaseMemo>([&](TfrmMainBaseMemo &m) {
            shown = m.Memo->toPlainText();
            caption = m.windowTitle();
            EXPECT_TRUE(m.Memo->isReadOnly());
            m.btnKilep->click();
        });
        {
            // The inner block frees the window before the audit rows are read; without it the
            // logout row would not be there yet.
            auto w = create();
            EXPECT_TRUE(w->Terminated());
            EXPECT_EQ(w->ExitCode(), 0);
            EXPECT_FALSE(w->isVisible());
        }
        EXPECT_EQ(caption, QStringLiteral("Figyelmeztetés"));
        EXPECT_EQ(shown, c.lines.join(QLatin1Char('\n')));
        EXPECT_EQ(auditRows(2).size(), 1);
        EXPECT_EQ(auditRows(3).size(), 1); // the window was freed
        // Empties the log so that the next case counts its own rows from zero.
        ASSERT_TRUE(QSqlQuery(conn()).exec(QStringLiteral("DELETE FROM AdmLog")));
    }
}

TEST_P(MainBaseTest, CaptionCarriesTheOfficeName)
{
    // Set before the window is created, because the caption is put together during the start.
    programIdentity().SelectedOffice.CaptionName = QStringLiteral("Nagyváros");
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    // The caption without the office part is kept apart from the title, which is composed from it.
    EXPECT_EQ(w->ex_caption, Szociopolitika);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Szociálpolitika - [Nagyváros, Önkormányzat]"));
    EXPECT_EQ(applicationTitle(), QStringLiteral("Szociálpolitika - [Nagyváros, Önkormányzat]"));
    EXPECT_EQ(w->StatusPanels.size(), 3);
    EXPECT_EQ(w->StatusPanels[1]->text(), QStringLiteral("Felhasználó: ") + AdminFullName);
    EXPECT_EQ(w->UserName, AdminName);
    EXPECT_FALSE(w->isTVRKUser);
    const VersionResource v = programVersionResource();
    EXPECT_EQ(w->Application_ExeVersion(), QStringLiteral("%1.%2").arg(v.Release).arg(v.Build));
    EXPECT_EQ(w->LVerzioInfo->text(), QString()); // DBPos is not kept: the text stays
}

namespace {

// The entries of a menu or tool bar by caption, separators as "-".
QStringList menuEntries(const QWidget *holder)
{
    // Hidden entries are listed too, so the expected lists describe the structure of a menu and
    // not what a given user sees.
    QStringList result;
    for (const QAction *a : holder->actions())
        result << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return result;
}

} // namespace

TEST_P(MainBaseTest, CaptionOfAnOfficeWithoutACaptionNameHasNoEmptySlot)
{
    // A name of blanks only counts as no name; neither case may leave an empty " - [, ...]" behind
    // the caption.
    for (const char *name : {"", "   "}) {
        SCOPED_TRACE(name);
        programIdentity().SelectedOffice.CaptionName = QString::fromUtf8(name);
        auto w = create();
        ASSERT_FALSE(w->Terminated());
        EXPECT_EQ(w->windowTitle(), Szociopolitika);
        EXPECT_EQ(applicationTitle(), Szociopolitika);
    }
}

TEST_P(MainBaseTest, MenusAndToolBarsHoldTheirEntriesInOrderWithThemeIcons)
{
    // The theme has to be in place before the window is created, so that its actions can find
    // their icons.
    setupIconTheme();
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    const QString s = QStringLiteral("-");
    const std::pair<const QWidget *, QStringList> expected[] = {
        {w->MainMenu1,
         {QStringLiteral("Törzsadat"), QStringLiteral("Szerkesztés"), QStringLiteral("Adminisztráció"),
          QStringLiteral("Nézet"), QStringLiteral("Alkalmazás"), QStringLiteral("Ablak"), QStringLiteral("Súgó")}},
        {w->mTorzsadat,
         {s, QStringLiteral("Beállítások"), s, QStringLiteral("Bezár"), QStringLiteral("Mindent bezár"), s,
          QStringLiteral("Kilépés")}},
        {w->mSzerkesztes, {QStringLiteral("Kivágás"), QStringLiteral("Másolás"), QStringLiteral("Beillesztés")}},
        {w->mAdministration,
         {QStringLiteral("Bejelentkezés..."), s, QStringLiteral("Felhasználó..."),
          QStringLiteral("Jogosultság csoport..."), QStringLiteral("Kapcsolat..."), QStringLiteral("Jog..."),
          QStringLiteral("Hivatal"), s, QStringLiteral("Jelszó csere...")}},
        {w->mNezet,
         {QStringLiteral("Eszköztár"), QStringLiteral("Állapotsor"), QStringLiteral("Információ"),
          QStringLiteral("Információ megjelenítése")}},
        {w->mAlkalmazas, {QStringLiteral("Nap kalkulátor...")}},
        {w->Window1,
         {QStringLiteral("Egymásra lapolás"), QStringLiteral("Egymás mellé függőlegesen"),
          QStringLiteral("Egymás mellé vizszintesen"), QStringLiteral("Mindet ikonizálja"),
          QStringLiteral("Ikonizáltak rendezése")}},
        {w->mSugo,
         {QStringLiteral("Felhasználói dokumentáció"), s, QStringLiteral("Rendszerinformáció"),
          QStringLiteral("Újdonságok..."), s, QStringLiteral("Névjegy..."), QStringLiteral("Távasztal")}},
        {w->ToolBar1, {QStringLiteral("Kivágás"), QStringLiteral("Másolás"), QStringLiteral("Beillesztés")}},
        {w->ToolBar2,
         {QStringLiteral("Egymásra lapolás"), QStringLiteral("Egymás mellé függőlegesen"),
          QStringLiteral("Egymás mellé vizszintesen"), QStringLiteral("Mindet ikonizálja")}},
    };
    for (const auto &[holder, captions] : expected)
        EXPECT_EQ(menuEntries(holder), captions) << holder->objectName().toStdString();
    // The entry is hidden even for the administrator, although its caption appears in the list
    // above.
    EXPECT_FALSE(w->mConnectionItem->isVisible());
    // An action without an icon gives a null pixmap, which is how a name the theme does not know
    // shows up.
    for (const QToolBar *bar : {w->ToolBar1, w->ToolBar2})
        for (const QAction *a : bar->actions())
            EXPECT_FALSE(a->icon().pixmap(16, 16).isNull()) << a->objectName().toStdString();
    // The numbered actions keep their rights and reach the window's action list.
    EXPECT_EQ(actionTag(w->aHivatal), 32);
    EXPECT_EQ(actionTag(w->aConnection), 25);
    EXPECT_EQ(w->ActionList1->findAction(QStringLiteral("aHivatal")), w->aHivatal);
}

TEST_P(MainBaseTest, ActionsFollowTheRightsOfTheUsersGroupInTheRunningProgram)
{
    const int user = addUser(QStringLiteral("kiss"), QStringLiteral("Jelszo-1"), QStringLiteral("Kiss Anna"),
                             QDateTime::currentDateTime().addDays(30));
    // Rights are given for one program at a time, and the running one is 14. The rights 32 and 25
    // are given for program 12 only, so UserRights() must come out as {3}.
    grant(3, 3, 14); // password change in this program
    grant(3, 32, 12); // office data, but in the registry program
    grant(3, 25, 12);
    useSwitches(QStringLiteral("kiss"), QStringLiteral("Jelszo-1"));
    auto w = create<TfrmMainTeszt>();
    ASSERT_FALSE(w->Terminated());
    ASSERT_EQ(w->UserID(), user);
    EXPECT_EQ(w->UserRights(), QSet<int>({3}));
    EXPECT_TRUE(w->aPasswordChange->isVisible());
    EXPECT_FALSE(w->aConnection->isVisible());
    EXPECT_FALSE(w->aProperty->isVisible());
    EXPECT_FALSE(w->aDolgozo->isVisible());
    EXPECT_FALSE(w->aHivatal->isVisible());
    EXPECT_FALSE(w->aFelhasznalo->isVisible());
    EXPECT_FALSE(w->aJogCsop->isVisible());
    // Nothing in "Teszt" is left to show: its direct entry has no right, and its submenu "Al" is
    // itself hidden. Both menus must therefore be gone, not open as empty lists.
    EXPECT_FALSE(w->mTeszt->menuAction()->isVisible());
    EXPECT_FALSE(w->mAl->menuAction()->isVisible());
    EXPECT_TRUE(w->mAdministration->menuAction()->isVisible());
    EXPECT_TRUE(w->aBejelentkezes->isVisible()); // no right number
    expectNoEmptySubmenu(w->MainMenu1);

    // The administrator of the same window sees them; the submenu comes back.
    WindowDriver driver;
    // The handler has to be registered before the trigger below, because the login is modal and
    // the trigger returns only after it has been closed.
    driver.on<TfrmBejelentkezes>([](TfrmBejelentkezes &f) {
        QTest::keyClick(f.cbUser, Qt::Key_A, Qt::ControlModifier); // over the name offered
        QTest::keyClicks(f.cbUser, AdminName);
        QTest::keyClicks(f.ePassword, AdminPassword);
        f.btnOK->click();
    });
    w->aBejelentkezes->trigger();
    ASSERT_EQ(w->UserID(), m_admin);
    EXPECT_TRUE(w->aDolgozo->isVisible());
    EXPECT_TRUE(w->aHivatal->isVisible());
    EXPECT_TRUE(w->aConnection->isVisible());
    // Hiding a menu must be reversible: when the new login shows its entries again, the menu and
    // the nested submenu come back in the same window without a restart.
    EXPECT_TRUE(w->mTeszt->menuAction()->isVisible());
    EXPECT_TRUE(w->mAl->menuAction()->isVisible());
    EXPECT_FALSE(w->mConnectionItem->isVisible()); // its menu entry stays hidden
    EXPECT_TRUE(w->aFelhasznalo->isVisible());
    EXPECT_TRUE(w->aJogCsop->isVisible());
    QStringList administration;
    for (QAction *a : w->mAdministration->actions())
        if (!a->isSeparator())
            administration << a->text();
    // Only the first five captions are compared, as the menu goes on with further entries.
    EXPECT_EQ(administration.mid(0, 5),
              (QStringList{QStringLiteral("Bejelentkezés..."), QStringLiteral("Felhasználó..."),
                           QStringLiteral("Jogosultság csoport..."), QStringLiteral("Kapcsolat..."),
                           QStringLiteral("Jog...")}));
    expectNoEmptySubmenu(w->MainMenu1);
    // Each row reads user, event text and program. The change of user adds a second login row and
    // leaves the first as it was.
    EXPECT_EQ(auditRows(2),
              QStringList({QStringLiteral("%1|%2|14").arg(user).arg(LoginEventText()),
                           QStringLiteral("%1|%2|14").arg(m_admin).arg(LoginEventText())}));
}

TEST_P(MainBaseTest, CancellingTheFirstLoginEndsWithoutShowingTheWindow)
{
    // Replaces the switches given in SetUp; without a name and password the login window really
    // shows.
    SetMainProgramArguments({QStringLiteral("somarin")});
    ScriptedMessageBoxes boxes;
    WindowDriver driver;
    driver.on<TfrmBejelentkezes>([](TfrmBejelentkezes &f) { f.btnCancel->click(); });
    {
        // The window is freed inside the block, so the check for event 3 below proves that no
        // logout is written for someone who never logged in.
        auto w = create();
        EXPECT_TRUE(w->Terminated());
        EXPECT_EQ(w->ExitCode(), 0);
        EXPECT_EQ(w->UserID(), 0);
        EXPECT_FALSE(w->isVisible());
    }
    EXPECT_EQ(driver.seen, QStringList({QStringLiteral("TfrmBejelentkezes")}));
    EXPECT_TRUE(auditRows(2).isEmpty());
    EXPECT_TRUE(auditRows(3).isEmpty());
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_P(MainBaseTest, SwitchesAreReadOnlyAtTheFirstLoginAndALaterCancelKeepsTheUser)
{
    auto w = create();
    ASSERT_EQ(w->UserID(), m_admin);
    EXPECT_FALSE(w->m_bFirstLogin);
    // A copy taken before the second login, to show that a cancel leaves the rights exactly as
    // they were.
    const QSet<int> rights = w->UserRights();
    EXPECT_TRUE(rights.contains(25));

    WindowDriver driver;
    driver.on<TfrmBejelentkezes>([](TfrmBejelentkezes &f) {
        // The switches are not used again: the last login name is offered, never a password.
        EXPECT_TRUE(f.ePassword->text().isEmpty());
        f.btnCancel->click();
    });
    // Unlike a cancel at the first login, this one does not end the program. The user, the rights
    // and the visible actions stay, and no second login row is written.
    w->aBejelentkezes->trigger();
    EXPECT_EQ(driver.seen, QStringList({QStringLiteral("TfrmBejelentkezes")}));
    EXPECT_FALSE(w->Terminated());
    EXPECT_EQ(w->UserID(), m_admin);
    EXPECT_EQ(w->UserRights(), rights);
    EXPECT_TRUE(w->aConnection->isVisible());
    EXPECT_TRUE(w->CanBejelentkezes);
    EXPECT_EQ(auditRows(2).size(), 1);
}

TEST_P(MainBaseTest, ChangeOfConnectionHidesNumberedActionsUntilTheNewLogin)
{
    // The body types a SQLite file as the new connection whatever engine the test began on, so a
    // run on another engine would add nothing.
    if (GetParam() != TestDatabase::Engine::SQLite)
        GTEST_SKIP() << "the new connection is a SQLite file on either engine";
    auto w = create();
    ASSERT_EQ(w->UserID(), m_admin);
    ASSERT_TRUE(w->aPasswordChange->isVisible());
    const QString other = path(QStringLiteral("masik.db"));

    ScriptedMessageBoxes boxes;
    WindowDriver driver;
    // The two windows follow each other within one trigger: accepting the connection leads
    // straight to the login, so both handlers must be registered beforehand.
    driver.on<TfrmKapcsolat>([&](TfrmKapcsolat &k) {
        QTest::keyClick(k.edFajl, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(k.edFajl, other);
        QTest::mouseClick(k.btnOK, Qt::LeftButton);
    });
    // The new database has no user: nobody can log in, the login is cancelled.
    bool checked = false;
    // The state between the two logins can be seen only from inside this handler. By then the old
    // user is already gone: number 0, an empty name in the status bar and every numbered action
    // hidden.
    driver.on<TfrmBejelentkezes>([&](TfrmBejelentkezes &f) {
        checked = true;
        EXPECT_EQ(w->UserID(), 0);
        EXPECT_TRUE(w->StatusPanels[1]->text().isEmpty());
        for (QAction *a : w->findChildren<QAction *>())
            if (actionTag(a) > 0) {
                EXPECT_FALSE(a->isVisible()) << a->objectName().toStdString();
            }
        expectNoEmptySubmenu(w->MainMenu1);
        f.btnCancel->click();
    });
    w->aConnection->trigger();
    // Without this flag the expectations in the handler would pass silently if the login never
    // showed.
    EXPECT_TRUE(checked);
    EXPECT_EQ(driver.seen, QStringList({QStringLiteral("TfrmKapcsolat"), QStringLiteral("TfrmBejelentkezes")}));
    EXPECT_TRUE(w->Terminated()); // cancelling the login after a change of connection ends
    EXPECT_EQ(w->ExitCode(), 0);
    // The new connection is already stored when the login is cancelled; ending the program does
    // not take it back.
    EXPECT_EQ(readProgramConnection().toStdString(),
              (QStringLiteral("Provider=SQLite;Data Source=") + other + QLatin1Char(';')).toStdString());
    EXPECT_TRUE(QFileInfo::exists(other));
}

TEST_P(MainBaseOnBothEnginesTest, DayCalculatorAddsCalendarDaysAndWorkingDaysThroughTheDatabase)
{
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    w->Show();
    w->A_NapKalkulator->trigger();
    // Visibility is asked relative to the main window, so the answer depends on the panel's own
    // state and not on whether the window is on the screen.
    EXPECT_TRUE(w->Panel_NaptarKalkulator->isVisibleTo(w.get()));
    EXPECT_EQ(w->dtInduloDatum->date(), QDate::currentDate());
    EXPECT_EQ(w->seKulonbseg->minimum(), -2500);
    EXPECT_EQ(w->seKulonbseg->maximum(), 2500);
    EXPECT_TRUE(w->rbNaptariNap->isChecked());

    struct Case {
        QDate start;
        int days;
        bool working;
        QDate target;
    };
    // The plain cases cross the leap day in both directions, the working day cases start on and
    // around a weekend. For example, 5 working days from Wednesday 2024-03-06 count Thursday,
    // Friday, Monday, Tuesday and Wednesday, giving 2024-03-13. The cases with 2500 and -2500 use
    // the limits of the input field, and their working day targets come from the day by day count.
    const QList<Case> cases = {
        {QDate(2024, 1, 31), 29, false, QDate(2024, 2, 29)},
        {QDate(2024, 3, 1), -1, false, QDate(2024, 2, 29)},
        {QDate(2024, 1, 1), 2500, false, QDate(2030, 11, 5)},
        {QDate(2024, 3, 1), 1, true, QDate(2024, 3, 4)}, // Friday -> Monday
        {QDate(2024, 3, 2), 1, true, QDate(2024, 3, 4)}, // Saturday -> Monday
        {QDate(2024, 3, 4), -1, true, QDate(2024, 3, 1)}, // Monday -> Friday
        {QDate(2024, 3, 3), -1, true, QDate(2024, 3, 1)}, // Sunday -> Friday
        {QDate(2024, 3, 6), 5, true, QDate(2024, 3, 13)},
        {QDate(2024, 3, 6), 0, true, QDate(2024, 3, 6)},
        {QDate(2024, 1, 1), 2500, true, countWorkDays(QDate(2024, 1, 1), 2500)},
        {QDate(2024, 1, 1), -2500, true, countWorkDays(QDate(2024, 1, 1), -2500)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(
            QStringLiteral("%1 %2 %3").arg(c.start.toString(Qt::ISODate)).arg(c.days).arg(c.working).toStdString());
        // One window serves all cases, so every case sets the start, the number and the kind of
        // day anew; a value left out would carry over from the case before.
        ASSERT_TRUE(typeDay(w->dtInduloDatum, c.start));
        retype(w->seKulonbseg, QString::number(c.days));
        QTest::mouseClick(c.working ? w->rbMunkaNap : w->rbNaptariNap, Qt::LeftButton);
        w->BTN_NapotSzamol->click();
        EXPECT_EQ(w->dtCelDatum->date(), c.target);
    }
    w->btnNaptarBezar->click();
    EXPECT_FALSE(w->Panel_NaptarKalkulator->isVisibleTo(w.get()));
}

TEST_P(MainBaseOnBothEnginesTest, AddMunkanapAgreesWithCountingDayByDay)
{
    const Dialect &d = Dialect::of(conn());
    QStringList wrong;
    // Fourteen starts, Monday 2024-02-19 to Sunday 2024-03-03, give every weekday twice and
    // include the leap day. Together with twenty counts for each start this makes 280 comparisons.
    for (QDate start(2024, 2, 19); start <= QDate(2024, 3, 3); start = start.addDays(1)) {
        // The small counts cover one to just over two working weeks in both directions, where an
        // error at a weekend would show; 250 and -250 add up many weeks. Zero from a weekend day
        // has to return that same day.
        for (int n : {-12, -7, -6, -5, -4, -3, -2, -1, 0, 1, 2, 3, 4, 5, 6, 7, 11, 12, 250, -250}) {
            const QDate got = d.dateFromSql(value(QStringLiteral("SELECT addMunkanap(?, ?)"), {d.dateToSql(start), n}));
            // Mismatches are collected rather than failed one by one, so a single message lists
            // them all, for example "2024-03-01+1 -> ..." with the wrong day at its end.
            if (got != countWorkDays(start, n))
                wrong << QStringLiteral("%1%2%3 -> %4")
                             .arg(start.toString(Qt::ISODate))
                             .arg(n >= 0 ? "+" : "")
                             .arg(n)
                             .arg(got.toString(Qt::ISODate));
        }
    }
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(QStringLiteral(", ")).toStdString();
    // An unknown start gives NULL and not some default date.
    EXPECT_TRUE(value(QStringLiteral("SELECT addMunkanap(NULL, 1)")).isNull());
}

TEST_P(MainBaseOnBothEnginesTest, TheNoteOfTheNewestFixOfTheProgramAndDatabaseVersionIsShown)
{
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    const int type = programIdentity().ProgramType;
    // The first two rows fit both the running program and the configured version, and the one
    // inserted later must win. The third fails on the program and the fourth on the database
    // version, although both are newer still.
    const struct {
        int module;
        double version;
        const char *note;
    } rows[] = {
        {type, w->ConfigDB(), "<p>Régi javítás</p>"},
        {type, w->ConfigDB(), "<p>Új <b>javítás</b> &amp; más</p>"},
        {type + 1, w->ConfigDB(), "<p>Másik program</p>"},
        {type, w->ConfigDB() + 1, "<p>Másik adatbázis</p>"},
    };
    for (const auto &r : rows) {
        QSqlQuery q(conn());
        ASSERT_TRUE(q.prepare(QStringLiteral("INSERT INTO javitasok (Modulok, DBVersion, Javitas, Leiras, Fontos) "
                                             "VALUES (?, ?, 'J1', ?, 1)")));
        q.addBindValue(r.module);
        q.addBindValue(r.version);
        q.addBindValue(QString::fromUtf8(r.note));
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }
    // The number is remembered because the creation of the window may already have changed it;
    // only the increase by one is checked.
    const int shown = w->Javitas_FONTOS_NUMBER;
    w->ExecuteJavitasvisible();
    EXPECT_TRUE(w->FontosLabel->isVisibleTo(w.get()));
    // The note is stored as HTML but shown as plain text: the tags are gone and "&amp;" has become
    // "&".
    EXPECT_EQ(w->FontosLabel->text(), QStringLiteral("Új javítás & más"));
    EXPECT_EQ(w->Javitas_FONTOS_NUMBER, shown + 1);
}

TEST_P(MainBaseTest, ExitIsAskedAndNoKeepsTheProgram)
{
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    w->ShowMainWindow();
    ASSERT_TRUE(w->isVisible());
    {
        // Each answer has a script of its own in a block of its own, so the count of one box
        // belongs to that one attempt to close.
        ScriptedMessageBoxes boxes({IDNO});
        w->Close();
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown().first().text, QStringLiteral("Biztosan ki akar lépni?"));
        EXPECT_EQ(boxes.shown().first().buttons, MB_YESNO);
        EXPECT_TRUE(w->isVisible());
    }
    {
        ScriptedMessageBoxes boxes({IDYES});
        w->Close();
        EXPECT_EQ(boxes.shown().size(), 1);
        EXPECT_FALSE(w->isVisible());
    }
    // Closing only hides the window. The logout is written when the window is freed, which the
    // reset below does.
    EXPECT_TRUE(auditRows(3).isEmpty());
    w.reset();
    EXPECT_EQ(auditRows(3), QStringList({QStringLiteral("%1|%2|14").arg(m_admin).arg(LogoutEventText())}));
}

// "Felhasználói dokumentáció" and "Információ megjelenítése" name what is missing instead of
// doing nothing.
TEST_P(MainBaseTest, DocumentationAndInformationPageNameWhatIsMissing)
{
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    const QString documents = QDir::toNativeSeparators(QDir(programFolder()).filePath(QStringLiteral("dokumentumok")));
    // The result is ignored on purpose, as the file may not exist; what matters is that it is
    // absent when the entry is triggered.
    QFile::remove(InformationPageFileName());
    ScriptedMessageBoxes boxes;
    w->aDoc->trigger();
    w->aReklamMegjelenites->trigger();
    // One box for each trigger, in the order of the triggers, so the positions below tell which
    // entry spoke.
    ASSERT_EQ(boxes.shown().size(), 2);
    EXPECT_EQ(boxes.shown().at(0).text, QStringLiteral("A felhasználói dokumentáció nem található:\r") + documents);
    EXPECT_EQ(boxes.shown().at(1).text,
              QStringLiteral("Nincs megjeleníthető információ, a fájl nem található:\r")
                  + QDir::toNativeSeparators(InformationPageFileName()));
    EXPECT_FALSE(w->PLhtmlreklam->isVisible());
}

TEST_P(MainBaseTest, EveryShortcutHasOneOwner)
{
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    w->ShowMainWindow();
    // The shared shortcuts are joined to one text and compared with an empty one, so a failure
    // prints the ones in conflict.
    EXPECT_EQ(SharedShortcuts(w.get()).join(u'|').toStdString(), "");

    // A child window's shortcuts work inside the main window: the rights list's Ctrl+S
    // ("Mentés...") is its own.
    w->aAdmJog->trigger();
    // The cast gives null if there is no active child window or it is of another kind, and the
    // assertion then stops before the pointer is used.
    auto *rights = qobject_cast<TfrmAdmJog *>(w->ActiveMDIChild());
    ASSERT_NE(rights, nullptr);
    EXPECT_EQ(SharedShortcuts(w.get()).join(u'|').toStdString(), "");
    EXPECT_EQ(rights->FileSaveAs1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    rights->close();
}

TEST_P(MainBaseTest, UpdateCheckerGetsItsArgumentsWithoutThePassword)
{
    // A stand-in that records its arguments, one a line.
    const QString record = path(QStringLiteral("novrest.txt"));
    const QString folder = QDir(programFolder()).filePath(QStringLiteral("Novrest"));
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile script(QDir(folder).filePath(QStringLiteral("Novrest2.exe")));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // The arguments go to a ".tmp" file that is then renamed. The record therefore appears under
    // its real name only when complete, and a reader that waits for the file never sees half of
    // it.
    script.write(
        QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1.tmp'\nmv '%1.tmp' '%1'\n").arg(record).toUtf8());
    // The script has to be closed before it is started: buffered text must reach the disk, and
    // Linux refuses to execute a file that is still open for writing.
    script.close();
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    writeSuiteNovrest(true);
    programIdentity().Offline = true;
    programIdentity().UpdateWatching = true;
    // The checker is started (its program running) before the window's creation returns: when
    // that returns, a checker started still runs or has left its record (looked at in this order).
    const auto checkerStarted = [&] { return processRunning(script.fileName()) || QFileInfo::exists(record); };
    {
        // The offline setting alone must prevent the start, since watching for updates is switched
        // on and the checker is in place.
        auto w = create();
    }
    EXPECT_FALSE(checkerStarted()) << "started although offline";

    programIdentity().Offline = false;
    // A second window is needed, because the checker is started during creation and the first one
    // was created offline.
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    // Were the record looked for before the process, a checker that finished between the two looks
    // would be missed by both.
    EXPECT_TRUE(checkerStarted());
    // The checker runs as a process of its own, so its record can appear some time after the
    // window is ready.
    ASSERT_EVENTUALLY_TRUE(QFileInfo::exists(record));
    QFile file(record);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The record ends with a line break, which would otherwise add an empty last item to the list.
    const QStringList args = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QString connection = DataModule1->ConnectionString();
    // The order is part of the contract with the checker: program name, version, connection string
    // and a final "1".
    EXPECT_EQ(args,
              QStringList({QStringLiteral("somarin"), w->Application_ExeVersion(),
                           ConnectionStringWithoutPassword(connection), QStringLiteral("1")}));
    for (const QString &a : args)
        EXPECT_FALSE(a.contains(QStringLiteral("Password"), Qt::CaseInsensitive)) << a.toStdString();
}

TEST(MainBaseRoutinesTest, PasswordEntryIsRemovedFromTheConnectionString)
{
    // The entry is cut out together with its separator, and the entries on both sides keep their
    // order and spelling.
    EXPECT_EQ(ConnectionStringWithoutPassword(QStringLiteral(
                  "Provider=PostgreSQL;Data Source=db:5432;Initial Catalog=kv;User ID=u;Password=titok;X=1")),
              QStringLiteral("Provider=PostgreSQL;Data Source=db:5432;Initial Catalog=kv;User ID=u;X=1"));
    EXPECT_EQ(ConnectionStringWithoutPassword(QStringLiteral("Provider=SQLite;Data Source=/a/b.db")),
              QStringLiteral("Provider=SQLite;Data Source=/a/b.db"));
    // The short key "pwd" counts as well, and so does a key in lower case with blanks around it.
    // The semicolon at the end of the remaining entry stays.
    EXPECT_EQ(ConnectionStringWithoutPassword(QStringLiteral("pwd=x;User ID=u; password =y;")),
              QStringLiteral("User ID=u;"));
}

// TEST_P names a suite by the word written in it, so the alias above forms a second suite on the
// same fixture class that can be given other engines. Each name needs its own line here, as a
// parameterized suite without one runs none of its tests.
KALVORA_WINDOW_TEST_SUITE(MainBaseTest);
KALVORA_DB_TEST_SUITE(MainBaseOnBothEnginesTest);
