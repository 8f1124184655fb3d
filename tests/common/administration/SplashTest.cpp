/*
 * Operates the modal connection chooser as a user would and checks what it reads, what it stores
 * and what it leaves alone. A test writes settings into a temporary folder, calls runChooser with
 * steps that work the open window and close it, and then reads the settings and programIdentity()
 * back. The stored data has two levels: a list of connection strings and two switches for the
 * whole suite, and one connection and last entry for each program. The open chooser works on its
 * own copy of the list, Connections, and the way it is left decides whether that copy is stored.
 * Message boxes are answered by ScriptedMessageBoxes, which has to exist before the step that
 * raises them.
 */
#include "AdminTestSupport.h"
#include "tests/support/TestEvents.h"
#include "tests/support/TestGrid.h"

#include "common/ui/administration/Kapcsolat.h"
#include "common/ui/administration/Splash.h"
#include "common/model/base/ProgramIdentity.h"
#include "common/model/base/Version.h"
#include "common/model/lib/Kodolas.h"
#include "platform/data/ConnectionString.h"
#include "common/model/base/DataModule.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestHome.h"
#include "tests/support/TestLayout.h"
#include "tests/support/TestWait.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>
#include <functional>
#include <sys/stat.h>

// Records the addresses the chooser hands to the desktop.
class SplashUrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    // QDesktopServices calls this through its name, given as the text "open", so it has to stay a
    // slot with this name and a QUrl parameter.
    void open(const QUrl &url) { urls << url; }
};

using admintest::activeModal;

namespace {

// Serves both as the program's title and as the name its own settings are stored under.
const QString Program = QStringLiteral("Szociálpolitika");
const QString NoConnection = QStringLiteral("Nincs Connection string! Kapcsolat beállítása szükséges!");
const QString NoList = QStringLiteral("A megadott fájl nem tartalmaz a kapcsolatlistára vonatkozó információkat!");

// Builds the shortest SQLite string, without a closing semicolon. The connection dialog writes one
// with it, which is why the expected texts differ in that.
QString sqlite(const QString &file)
{
    return QStringLiteral("Provider=SQLite;Data Source=") + file;
}

// Runs ShowSplashDlg; steps act on the chooser once it shows and are to close it.
int runChooser(const std::function<void(TfrmSplash &)> &steps)
{
    // Queued before the chooser opens, because ShowSplashDlg returns only when the window closes.
    // The steps then run inside its event loop.
    QTimer::singleShot(0, [steps] {
        TfrmSplash *chooser = activeModal<TfrmSplash>();
        if (!chooser) {
            ADD_FAILURE() << "the chooser is not shown";
            return;
        }
        steps(*chooser);
    });
    // Steps that fail or return early can leave a window open, and ShowSplashDlg would then wait
    // for ever. The guard reports that and ends the wait; on a normal return it is destroyed
    // without having fired.
    QTimer guard;
    guard.setSingleShot(true);
    guard.callOnTimeout([] {
        ADD_FAILURE() << "a window was left open";
        // Dialogs can lie on top of each other, so they are closed one by one until no modal
        // dialog is left.
        while (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            d->done(IDCANCEL);
    });
    guard.start(testwait::GuardMs);
    return ShowSplashDlg(nullptr);
}

} // namespace

// Gives each test its own settings folder and a fresh program identity with three offices. Both
// are process-wide, so TearDown has to undo them for the tests that follow.
class SplashTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_savedIdentity = programIdentity();
        qputenv(SettingsFolderVariable, path(QStringLiteral("settings")).toUtf8());
        ProgramIdentity &id = programIdentity();
        // Starts from the defaults, so that no switch such as Offline or SetupMode is left over
        // from an earlier chooser.
        id = ProgramIdentity();
        id.ProgramType = 14;
        id.Title = Program;
        id.RegistryKeyName = Program;
        // Office n uses connection string n, so the three entries need strings 0 to 2; several
        // tests store fewer on purpose.
        for (int i = 0; i < 3; ++i) {
            OfficeEntry office;
            office.DisplayName = QStringLiteral("Hivatal %1").arg(i);
            office.ConnectionIndex = i;
            office.OfficeName = QStringLiteral("Polgármesteri Hivatal %1").arg(i);
            id.Offices << office;
        }
    }
    void TearDown() override
    {
        // Carries out pending deleteLater calls while the settings folder is still the test's own,
        // because freeing a chooser can store its list.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        qunsetenv(SettingsFolderVariable);
        programIdentity() = m_savedIdentity;
    }

    QString path(const QString &name) const { return m_dir.filePath(name); }
    static SettingsKey program() { return SettingsKey::program(Program); }
    // The names actually present in the list section. Their number shows whether storing has added
    // or dropped entries.
    static QStringList suiteValueNames() { return SettingsKey::suite().valueNames(SuiteConnectionsSection); }

    // Stores the suite's list, this program's Connection and UtolsoAdatbazis.
    void storeSettings(const QStringList &list, const QString &connection, int last)
    {
        writeSuiteConnectionStrings(list);
        writeProgramConnection(connection, program());
        writeUtolsoAdatbazis(last, program());
    }

private:
    QTemporaryDir m_dir;
    ProgramIdentity m_savedIdentity;
};

TEST_F(SplashTest, DesignAndSettingsRead)
{
    // The stored value and the box agree: false leaves the box for checking updates unticked. The
    // two switches get opposite values, so mixing them up would be noticed.
    writeSuiteNovrest(false);
    writeSuiteInetnelk(true);
    // Two strings for three offices, and a last entry of 7 that does not exist.
    storeSettings({sqlite(QStringLiteral("/a.db")), sqlite(QStringLiteral("/b.db"))}, QString(), 7);
    runChooser([](TfrmSplash &s) {
        EXPECT_EQ(s.lbAdatbazis->count(), 3);
        EXPECT_EQ(s.lbAdatbazis->item(1)->text(), QStringLiteral("Hivatal 1"));
        // UtolsoAdatbazis beyond the list selects the last entry.
        EXPECT_EQ(s.lbAdatbazis->currentRow(), 2);
        EXPECT_FALSE(s.cbNovrest->isChecked());
        EXPECT_TRUE(s.cNetKapcs->isChecked());
        EXPECT_TRUE(s.cAdmin->isVisible());
        EXPECT_EQ(s.lAdmin->text(), QStringLiteral("Adminisztráció"));
        EXPECT_EQ(s.cbNovrest->text(), QStringLiteral("Frissítések ellenőrzése"));
        EXPECT_EQ(s.cNetKapcs->text(), QStringLiteral("Internetkapcsolat nélkül"));
        EXPECT_EQ(s.plBejelentkezes->text(), QStringLiteral("Bejelentkezés"));
        EXPECT_EQ(s.plKilepes->text(), QStringLiteral("Kilépés"));
        EXPECT_EQ(s.Label2->text(), QStringLiteral("Távsegítség"));
        EXPECT_EQ(s.lbModul->text(), Program);
        EXPECT_TRUE(s.LBVerzio->text().startsWith(QStringLiteral("Aktuális programverzió: ")));
        EXPECT_EQ(s.size(), QSize(702, 478));
        // Laid out whole at that size.
        EXPECT_EQ(layoutFaults(&s), QStringList());
        // The list shows three offices, yet the strings are not filled up to that number when a
        // list is already stored.
        EXPECT_EQ(s.Connections.size(), 2);
        EXPECT_EQ(IDS_RI_CONNECTION_SECTION_FULL_PATH,
                  QStringLiteral("[HKEY_CURRENT_USER\\Software\\Kalvora\\Settings\\Kapcsolatok]"));
        QStringList popup;
        // Separators have no text of their own, so they are written as "-" to check their place in
        // the menu.
        for (QAction *a : s.popupLista->actions())
            popup << (a->isSeparator() ? QStringLiteral("-") : a->text());
        EXPECT_EQ(popup,
                  (QStringList{QStringLiteral("Kapcsolat ellenőrzése"), QStringLiteral("Kapcsolat beállítása..."),
                               QStringLiteral("-"), QStringLiteral("Kapcsolatlista betöltése..."),
                               QStringLiteral("Kapcsolatlista mentése...")}));
        QTest::mouseClick(s.plKilepes, Qt::LeftButton);
    });

    // Only the suite's own programs of the welfare and registry lines offer "Adminisztráció".
    for (int type : {6, 15}) {
        // Types 6 and 15 hide the administration box and its label, while the fixture's type 14
        // shows them.
        programIdentity().ProgramType = type;
        runChooser([](TfrmSplash &s) {
            EXPECT_FALSE(s.cAdmin->isVisible());
            EXPECT_FALSE(s.lAdmin->isVisible());
            s.actKilepes->trigger();
        });
    }
}

// The chooser shows the release and build numbers the about box shows after "Build ", the
// build number being the build's own.
TEST_F(SplashTest, VersionIsTheAboutBoxBuild)
{
    const VersionResource version = programVersionResource();
    EXPECT_EQ(version.Build, programBuildNumber());
    QString language, characterSet, major, build;
    QStringList lines;
    // Fills its arguments as outputs; the last one is the build text that the chooser is expected
    // to show.
    GetVersionInfo(QCoreApplication::applicationFilePath(), language, characterSet, lines, major, build);
    // The date beside the version is the day the executable file was last modified, not a value
    // stored in the program.
    const QString date = QFileInfo(QCoreApplication::applicationFilePath())
                             .lastModified()
                             .date()
                             .toString(QStringLiteral("yyyy.MM.dd"));
    storeSettings({sqlite(QStringLiteral("/a.db"))}, QString(), 0);
    runChooser([&](TfrmSplash &s) {
        EXPECT_EQ(s.LBVerzio->text(), QStringLiteral("Aktuális programverzió: %1 (%2)").arg(build, date));
        QTest::mouseClick(s.plKilepes, Qt::LeftButton);
    });
}

TEST_F(SplashTest, LeavingStoresOnlyTheSwitchesAndTouchesNoDatabase)
{
    // SQLite creates a missing file when it writes to it, so the absence of this file at the end
    // shows that the chooser did not set up a database there.
    const QString never = path(QStringLiteral("soha.db"));
    const QStringList list{sqlite(never), sqlite(never)};
    for (const char *how : {"Kilépés", "Escape"}) {
        SCOPED_TRACE(how);
        storeSettings(list, QStringLiteral("régi"), 0);
        // Both switches start opposite to what the steps choose. The final check reads the first
        // one with true as its fallback, so a value that was never stored would fail instead of
        // passing by chance.
        writeSuiteNovrest(true);
        writeSuiteInetnelk(false);
        ScriptedMessageBoxes boxes;
        const int result = runChooser([how](TfrmSplash &s) {
            // Changes only the chooser's working copy, which must be dropped when the chooser is
            // left this way.
            s.Connections[0] = QStringLiteral("változott");
            // The rectangle of an item is in viewport coordinates, so the click goes to the
            // viewport and not to the list widget.
            QTest::mouseClick(s.lbAdatbazis->viewport(), Qt::LeftButton, Qt::NoModifier,
                              s.lbAdatbazis->visualItemRect(s.lbAdatbazis->item(1)).center());
            tick(s.cbNovrest, false);
            tick(s.cNetKapcs, true);
            if (QString::fromUtf8(how) == QStringLiteral("Escape"))
                QTest::keyClick(s.lbAdatbazis, Qt::Key_Escape);
            else
                QTest::mouseClick(s.plKilepes, Qt::LeftButton);
        });
        EXPECT_NE(result, IDOK);
        EXPECT_TRUE(boxes.shown().isEmpty());
        // The edited string, the newly selected row and the connection have not reached the
        // settings: list, connection and last entry are as they were before.
        EXPECT_EQ(readSuiteConnectionStrings(), list);
        EXPECT_EQ(readProgramConnection(program()), QStringLiteral("régi"));
        EXPECT_EQ(readUtolsoAdatbazis(program()), 0);
        // The running program takes over the two switches too, even though no database was chosen.
        EXPECT_FALSE(programIdentity().UpdateWatching);
        EXPECT_FALSE(programIdentity().Offline);
        // The two switches are stored however the chooser closes.
        EXPECT_FALSE(readSuiteNovrest(true));
        EXPECT_TRUE(readSuiteInetnelk());
        EXPECT_FALSE(QFile::exists(never));
    }
}

TEST_F(SplashTest, OpeningStoresTheListTheConnectionAndTheLastEntry)
{
    const QStringList list{sqlite(QStringLiteral("/a.db")), sqlite(QStringLiteral("/b.db")),
                           sqlite(QStringLiteral("/c.db"))};
    for (const char *how : {"Bejelentkezés", "Enter"}) {
        SCOPED_TRACE(how);
        storeSettings(list, QStringLiteral("régi"), 0);
        // The connection of a second program, which must still be the same after this chooser has
        // stored its own.
        SettingsKey::program(QStringLiteral("Gyermekvédelem"))
            .writeString(QStringLiteral("Settings"), QStringLiteral("Connection"), QStringLiteral("másik program"));
        // The first round sets these flags, and without a reset the second would pass even if
        // Enter did nothing to them.
        programIdentity().SetupMode = false;
        programIdentity().Offline = false;
        const int result = runChooser([how](TfrmSplash &s) {
            QTest::mouseClick(s.lbAdatbazis->viewport(), Qt::LeftButton, Qt::NoModifier,
                              s.lbAdatbazis->visualItemRect(s.lbAdatbazis->item(1)).center());
            // Has the effect of setting up the selected entry, so the stored list has to come from
            // the chooser's copy and not from the settings.
            s.Connections[1] = sqlite(QStringLiteral("/beállított.db"));
            tick(s.cAdmin, true);
            tick(s.cNetKapcs, true);
            tick(s.cbNovrest, true);
            // Enter on the list has to do the same as the button for logging in.
            if (QString::fromUtf8(how) == QStringLiteral("Enter"))
                QTest::keyClick(s.lbAdatbazis, Qt::Key_Return);
            else
                QTest::mouseClick(s.plBejelentkezes, Qt::LeftButton);
        });
        EXPECT_EQ(result, IDOK);
        // The list is stored whole, with entry 1 changed and its neighbours as they were.
        const QStringList stored{list[0], sqlite(QStringLiteral("/beállított.db")), list[2]};
        EXPECT_EQ(readSuiteConnectionStrings(), stored);
        // The program's own connection becomes the string of the selected entry, and the last
        // entry becomes its index, 1.
        EXPECT_EQ(readProgramConnection(program()), stored[1]);
        EXPECT_EQ(readUtolsoAdatbazis(program()), 1);
        // Another program keeps its own connection until its chooser writes it.
        EXPECT_EQ(SettingsKey::program(QStringLiteral("Gyermekvédelem"))
                      .readString(QStringLiteral("Settings"), QStringLiteral("Connection")),
                  QStringLiteral("másik program"));
        const ProgramIdentity &id = programIdentity();
        // The selected office is copied into the identity, so the rest of the program can use it
        // after the chooser has gone.
        EXPECT_EQ(id.SelectedOffice.DisplayName, QStringLiteral("Hivatal 1"));
        EXPECT_EQ(id.SelectedOffice.OfficeName, QStringLiteral("Polgármesteri Hivatal 1"));
        EXPECT_TRUE(id.SetupMode);
        EXPECT_TRUE(id.Offline);
        EXPECT_TRUE(id.UpdateWatching);
    }
}

TEST_F(SplashTest, FirstStartBuildsTheSuiteListFromTheProgramsConnection)
{
    writeProgramConnection(QStringLiteral("saját"), program());
    const int result = runChooser([](TfrmSplash &s) {
        // No list is stored yet, so the program's single connection is repeated once for each of
        // the three offices.
        EXPECT_EQ(s.Connections, QStringList(3, QStringLiteral("saját")));
        s.actMegnyitas->trigger();
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(readSuiteConnectionStrings(), QStringList(3, QStringLiteral("saját")));
    // Opening has stored this list in the suite's settings, one value for each office.
    EXPECT_EQ(suiteValueNames().size(), 3);
}

TEST_F(SplashTest, EntryWithoutStringAndSetUpBeyondTheList)
{
    // There is one string, but the selected entry has index 2, so it has no string of its own.
    storeSettings({sqlite(QStringLiteral("/a.db"))}, QStringLiteral("régi"), 2);
    ScriptedMessageBoxes boxes;
    const int result = runChooser([&boxes](TfrmSplash &s) {
        EXPECT_EQ(s.SelectedConnectionIndex(), 2);
        // No stored string for the entry: the chooser says so and stays.
        QTest::mouseClick(s.plBejelentkezes, Qt::LeftButton);
        s.actEllenorzes->trigger();
        // A failed ASSERT in a lambda leaves only the lambda. The chooser then stays open until
        // the guard in runChooser closes it.
        ASSERT_EQ(boxes.shown().size(), 2);
        EXPECT_EQ(boxes.shown()[0].text, NoConnection);
        EXPECT_EQ(boxes.shown()[0].caption, QStringLiteral("Hiba"));
        EXPECT_EQ(boxes.shown()[1].text, NoConnection);
        // The chooser is still the active window, so the failed login has not closed it.
        EXPECT_EQ(activeModal<TfrmSplash>(), &s);

        // Setting up the entry appends the new string at the end of the list.
        QTimer::singleShot(0, [] {
            TfrmKapcsolat *dlg = activeModal<TfrmKapcsolat>();
            if (!dlg) {
                ADD_FAILURE() << "no connection dialog";
                return;
            }
            // The dialog starts out empty because the entry has no string to show.
            EXPECT_EQ(dlg->ConnectionText(), QString());
            // Clicks close to the left edge, where the round indicator is. The middle of a wide
            // radio button can lie beyond its text and would not select it.
            QTest::mouseClick(dlg->rbKapcsolatFajl, Qt::LeftButton, Qt::NoModifier,
                              QPoint(6, dlg->rbKapcsolatFajl->height() / 2));
            QTest::keyClicks(dlg->edFajl, QStringLiteral("/uj.db"));
            QTest::mouseClick(dlg->btnOK, Qt::LeftButton);
        });
        s.actBeallitas->trigger();
        // The new string lands at index 1, the next free place, although the entry that was set up
        // has index 2.
        EXPECT_EQ(
            s.Connections,
            (QStringList{sqlite(QStringLiteral("/a.db")), QStringLiteral("Provider=SQLite;Data Source=/uj.db;")}));
        // The entry's index (2) is still beyond the list (2 strings): storing tells so.
        boxes.clear();
        s.Connections.removeLast();
        QTimer::singleShot(0, [] {
            if (TfrmKapcsolat *dlg = activeModal<TfrmKapcsolat>())
                QTest::mouseClick(dlg->btnMegse, Qt::LeftButton);
        });
        // The dialog is cancelled this time, so nothing is appended and the list keeps its single
        // string.
        s.actBeallitas->trigger();
        EXPECT_EQ(s.Connections.size(), 1);
        // Brings the list to three strings, so that index 2 now has one and logging in succeeds
        // with "c".
        s.Connections << QStringLiteral("b") << QStringLiteral("c");
        QTest::mouseClick(s.plBejelentkezes, Qt::LeftButton);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(readSuiteConnectionStrings(),
              (QStringList{sqlite(QStringLiteral("/a.db")), QStringLiteral("b"), QStringLiteral("c")}));
    EXPECT_EQ(readProgramConnection(program()), QStringLiteral("c"));
}

TEST_F(SplashTest, TypedServerPasswordGoesToThePasswordFileNotToTheSettings)
{
    // Redirects the home folder, so the password file is written there and not in the real user's
    // home.
    TemporaryHome home;
    // An entry stored before, its password still in it (scrambled), and one set up now.
    const QString old = QStringLiteral("Provider=PostgreSQL;Data Source=regi;Initial Catalog=kalvora;User ID=admin;"
                                       "Password=")
        + CodeTextNew(QStringLiteral("régi:jelszó"));
    // The older entry comes second and is not edited in this test; logging in moves its password
    // out of the settings all the same.
    storeSettings({sqlite(QStringLiteral("/a.db")), old}, QString(), 2);
    ScriptedMessageBoxes boxes;
    const int result = runChooser([&](TfrmSplash &s) {
        // The dialog opens inside trigger() and blocks, so the typing has to be queued before it.
        QTimer::singleShot(0, [] {
            TfrmKapcsolat *dlg = activeModal<TfrmKapcsolat>();
            if (!dlg) {
                ADD_FAILURE() << "no connection dialog";
                return;
            }
            // The typed password contains a colon, the separator of the password file, so it has
            // to be escaped there.
            QTest::keyClicks(dlg->edKiszolgalo, QStringLiteral("szerver"));
            QTest::keyClicks(dlg->edPort, QStringLiteral("5433"));
            QTest::keyClicks(dlg->edAdatbazis, QStringLiteral("kalvora"));
            QTest::keyClicks(dlg->edFelhasznalo, QStringLiteral("ugyintezo"));
            QTest::keyClicks(dlg->edJelszo, QStringLiteral("Tit:k"));
            QTest::mouseClick(dlg->btnOK, Qt::LeftButton);
        });
        s.actBeallitas->trigger();
        QTest::mouseClick(s.plBejelentkezes, Qt::LeftButton);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shown().value(0).text.toStdString();

    // The typed port becomes part of the data source, and the string has no Password part at all.
    const QString typed = QStringLiteral("Provider=PostgreSQL;Data Source=szerver:5433;Initial Catalog=kalvora;"
                                         "User ID=ugyintezo;");
    // The older entry without its password; everything else in it is kept.
    const QString moved = QStringLiteral("Provider=PostgreSQL;Data Source=regi;Initial Catalog=kalvora;User ID=admin;");
    // Joined into one text, so that a failure prints the complete lists.
    EXPECT_EQ(readSuiteConnectionStrings().join(QLatin1Char('|')).toStdString(),
              QStringList({sqlite(QStringLiteral("/a.db")), moved, typed}).join(QLatin1Char('|')).toStdString());
    EXPECT_EQ(readProgramConnection(program()), typed);
    // Neither settings file holds a password, in the clear or scrambled.
    for (const QString &file :
         {SettingsKey::suite().fileName(SuiteConnectionsSection), program().fileName(ProgramSettingsSection)}) {
        // Reads the raw files instead of going through the settings functions, so a password left
        // anywhere in them would be found.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
        const QString text = QString::fromUtf8(f.readAll());
        EXPECT_FALSE(text.contains(QStringLiteral("Password"), Qt::CaseInsensitive)) << file.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("Tit:k"))) << file.toStdString();
    }
    // A line holds host, port, database, user and password, separated by colons, with a backslash
    // before a colon in the password. The older entry named no port, so PostgreSQL's default 5432
    // is written.
    EXPECT_EQ(QString::fromUtf8(home.readPgpass()),
              QStringLiteral("regi:5432:kalvora:admin:régi\\:jelszó\n"
                             "szerver:5433:kalvora:ugyintezo:Tit\\:k\n"));
    // The PostgreSQL client library ignores a password file that the group or others can access,
    // so the mode is needed for the file to work at all.
    EXPECT_EQ(fileMode(home.pgpass()), mode_t(0600));

    // Connecting looks the password up again; so does the connection dialog.
    TDataModule1 dm;
    // The stored connection has no password any more, so the value found here can only have been
    // looked up again.
    EXPECT_EQ(ConnectionString::parse(dm.ReadConnectionString()).password, QStringLiteral("Tit:k"));
    FormPtr<TfrmKapcsolat> dialog(CreateForm<TfrmKapcsolat>(nullptr, typed));
    EXPECT_EQ(dialog->edJelszo->text(), QStringLiteral("Tit:k"));
}

TEST_F(SplashTest, StoringWithTheEntryBeyondTheListKeepsTheConnection)
{
    // A chooser freed without being left with "Kilépés" stores its list (modal result 0).
    storeSettings({sqlite(QStringLiteral("/a.db"))}, QStringLiteral("régi"), 2);
    // Created outside the inner block, so that it is still there to take the message raised while
    // the chooser is being freed.
    ScriptedMessageBoxes boxes;
    {
        FormPtr<TfrmSplash> chooser(CreateForm<TfrmSplash>(nullptr));
        EXPECT_EQ(chooser->SelectedConnectionIndex(), 2);
    }
    // Entry 2 has no string in a list of one. The chooser reports that and leaves the program's
    // connection and last entry untouched, so it does not store an unusable one.
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].text,
              QStringLiteral("Nincs minden regisztrációhoz kapcsolat bejegyzés! Frissítés szükséges!"));
    EXPECT_EQ(readProgramConnection(program()), QStringLiteral("régi"));
    EXPECT_EQ(readUtolsoAdatbazis(program()), 2);
}

TEST_F(SplashTest, SavedListFileIsByteExactAndPrivate)
{
    const QString scrambled = CodeTextNew(QStringLiteral("titok"));
    // The strings cover what the file format has to cope with: a plain path, a clear password
    // beside an accented user name, quotes and backslashes, a password that is scrambled already,
    // and an empty one.
    const QStringList list{
        sqlite(QStringLiteral("/adat/hivatal.db")),
        QStringLiteral(
            "Provider=PostgreSQL;Data Source=szerver:5433;Initial Catalog=kalvora;User ID=ügyintéző;Password=titok"),
        sqlite(QStringLiteral("/adat/\"idézett\" \\mappa\\fő.db")),
        QStringLiteral("Provider=PostgreSQL;Data Source=szerver;Initial Catalog=kalvora;User ID=admin;Password=")
            + scrambled,
        QStringLiteral("Provider=PostgreSQL;Data Source=szerver;Initial Catalog=kalvora;User ID=vendeg;Password=;"),
    };
    const QString golden = QStringLiteral(KALVORA_TEST_DATA_DIR) + QStringLiteral("/kapcsolatlista.reg");
    const QString saved = path(QStringLiteral("lista.reg"));
    const QString overwritten = path(QStringLiteral("regi.reg"));
    // An existing file that others may read. Saving over it must replace its content and narrow
    // its permissions too.
    writeAll(overwritten, "régi tartalom, mindenki olvashatja");
    ASSERT_TRUE(QFile::setPermissions(overwritten,
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                          | QFileDevice::ReadOther));

    storeSettings(list, QString(), 0);
    runChooser([&](TfrmSplash &s) {
        EXPECT_EQ(s.Connections, list);
        EXPECT_TRUE(s.SaveConnectionList(saved));
        EXPECT_TRUE(s.SaveConnectionList(overwritten));
        // Through the popup menu's action and its save dialog.
        QTimer::singleShot(0, [&] {
            // The dialog is looked up as a Qt widget, so this step depends on Qt's own file dialog
            // being used instead of the desktop's.
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dialog) {
                ADD_FAILURE() << "no save dialog";
                return;
            }
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Kapcsolatfájl mentése..."));
            dialog->selectFile(path(QStringLiteral("menu.reg")));
            // accept() is protected in QFileDialog but public in QDialog. The call is virtual, so
            // the file dialog's own handling still runs.
            static_cast<QDialog *>(dialog)->accept();
        });
        s.FileSaveAs1->trigger();
        s.actKilepes->trigger();
    });
    // The direct calls and the menu action have to give the same bytes, and overwriting must not
    // make a difference.
    for (const QString &file : {saved, overwritten, path(QStringLiteral("menu.reg"))}) {
        SCOPED_TRACE(file.toStdString());
        EXPECT_EQ(readAll(file), readAll(golden));
        // The file carries passwords, so its owner alone may read it, including the one that used
        // to be readable by others.
        EXPECT_EQ(fileMode(file), mode_t(0600));
    }
    // The stored list itself keeps the strings as they were.
    EXPECT_EQ(readSuiteConnectionStrings(), list);
}

TEST_F(SplashTest, SavedListLoadsBackWithItsPasswordForTheDataModule)
{
    const QString server = QStringLiteral("Provider=PostgreSQL;Data Source=szerver;Initial Catalog=kalvora;User ID=u;");
    // Letters the byte form of the scrambling turns into a line break or ";", and ones 1250 lacks.
    const QString passwords[] = {QStringLiteral("ti\"t"), QStringLiteral("Žofia-12"), QStringLiteral("a‰b¸c"),
                                 QStringLiteral("ñ漢😀")};
    QStringList list{sqlite(QStringLiteral("/a.db"))};
    // The string goes on after the password, so reading it back depends on finding where the
    // password ends.
    for (const QString &password : passwords)
        list << server + QStringLiteral("Password=") + password + QStringLiteral(";ok");
    storeSettings(list, QString(), 0);
    const QString file = path(QStringLiteral("lista.reg"));
    // Saving asks nothing. The two answers are for loading: yes to the question and OK to the
    // message after it.
    ScriptedMessageBoxes boxes({IDYES, IDOK});
    runChooser([&](TfrmSplash &s) {
        EXPECT_TRUE(s.SaveConnectionList(file));
        s.actKilepes->trigger();
    });
    // The passwords must not appear in the file as typed. The second check leaves out the Ž, whose
    // bytes depend on the encoding.
    EXPECT_FALSE(readAll(file).contains("ti\"t"));
    EXPECT_FALSE(readAll(file).contains("ofia"));
    // Replaces the stored list by two unrelated strings, so the values checked below can only come
    // from the file.
    storeSettings({QStringLiteral("x"), QStringLiteral("y")}, QString(), 0);
    runChooser([&](TfrmSplash &s) {
        EXPECT_TRUE(s.LoadConnectionList(file));
        s.actKilepes->trigger();
    });
    const QStringList loaded = readSuiteConnectionStrings();
    // The SQLite entry and four servers make five, although two strings were stored before, so
    // loading also adds entries.
    ASSERT_EQ(loaded.size(), 1 + std::size(passwords));
    EXPECT_EQ(loaded[0], sqlite(QStringLiteral("/a.db")));
    // Each password comes back scrambled, as the data module stores and reads it.
    for (size_t n = 0; n < std::size(passwords); ++n) {
        SCOPED_TRACE(passwords[n].toStdString());
        bool scrambled = false;
        // Entry 0 has no password, hence the shift by one. The flag is set by the decoder and
        // tells that the value was scrambled rather than plain.
        EXPECT_EQ(DecodeTextNew(ConnectionString::value(loaded[n + 1], QStringLiteral("Password")), scrambled),
                  passwords[n]);
        EXPECT_TRUE(scrambled);
    }
}

TEST_F(SplashTest, FileWithoutTheListSectionChangesNothing)
{
    const QStringList list{sqlite(QStringLiteral("/a.db")), sqlite(QStringLiteral("/b.db"))};
    // Four ways of lacking the list: an empty file, the values one level too high, the values in a
    // subsection, and values without any section. A section therefore has to match in full and not
    // merely by its beginning.
    const QByteArray contents[] = {
        QByteArray(),
        QByteArray("REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Kalvora\\Settings]\r\n"
                   "\"ConnectionString0\"=\"Provider=SQLite;Data Source=/x.db\"\r\n"),
        QByteArray("REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Kalvora\\Settings\\Kapcsolatok\\Masik]\r\n"
                   "\"ConnectionString0\"=\"Provider=SQLite;Data Source=/x.db\"\r\n"),
        QByteArray("\"ConnectionString0\"=\"Provider=SQLite;Data Source=/x.db\"\r\n"),
    };
    for (const QByteArray &content : contents) {
        SCOPED_TRACE(content.toStdString());
        storeSettings(list, QStringLiteral("régi"), 1);
        const QString file = path(QStringLiteral("nem_lista.reg"));
        writeAll(file, content);
        ScriptedMessageBoxes boxes;
        runChooser([&](TfrmSplash &s) {
            const QStringList before = s.Connections;
            EXPECT_FALSE(s.LoadConnectionList(file));
            // The working copy stays as it was too, not just the stored list.
            EXPECT_EQ(s.Connections, before);
            s.actKilepes->trigger();
        });
        // The one box is the error, so the user is not asked to confirm loading a file that has no
        // list.
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown()[0].text, NoList);
        EXPECT_EQ(boxes.shown()[0].caption, QStringLiteral("Hiba"));
        EXPECT_EQ(readSuiteConnectionStrings(), list);
        EXPECT_EQ(suiteValueNames().size(), 2);
        EXPECT_EQ(readProgramConnection(program()), QStringLiteral("régi"));
    }
}

TEST_F(SplashTest, LoadingTakesOnlyTheConnectionStringsOfTheListSection)
{
    // Two lines qualify, numbers 0 and 1, although the section and the second name are in lower
    // case. Number 01 with its leading zero, the names without a number, the dword and hex values,
    // the default value, InstallDir and the sections around the list have to be skipped.
    const QByteArray content = "REGEDIT4\r\n"
                               "\r\n"
                               "[HKEY_CURRENT_USER\\Software\\Kalvora\\Settings]\r\n"
                               "\"Novrest\"=dword:00000000\r\n"
                               "\"ConnectionString5\"=\"kívül\"\r\n"
                               "\r\n"
                               "[hkey_current_user\\software\\kalvora\\settings\\kapcsolatok]\r\n"
                               "\"ConnectionString0\"=\"Provider=SQLite;Data Source=/"
                               "\xfa"
                               "j.db\"\r\n" // "/új.db" in 1250
                               "\"connectionstring1\"=\"B;x=\"q\" \\\\\"\n"
                               "\"ConnectionString01\"=\"nulla elöl\"\r\n"
                               "\"Connection\"=\"nem lista\"\r\n"
                               "\"ConnectionStringX\"=\"nem szám\"\r\n"
                               "\"ConnectionString2\"=dword:00000001\r\n"
                               "\"ConnectionString3\"=hex:41,42\r\n"
                               "@=\"alap\"\r\n"
                               "\"InstallDir\"=\"/tmp\"\r\n"
                               "\r\n"
                               "[HKEY_LOCAL_MACHINE\\Software\\Kalvora\\Settings\\Kapcsolatok]\r\n"
                               "\"ConnectionString4\"=\"gép\"\r\n";
    const QString file = path(QStringLiteral("lista.reg"));
    writeAll(file, content);
    // Three strings are stored while the file supplies two, so the third shows what happens to an
    // entry that the file does not mention.
    storeSettings({sqlite(QStringLiteral("/a.db")), sqlite(QStringLiteral("/b.db")), sqlite(QStringLiteral("/c.db"))},
                  QStringLiteral("régi"), 0);
    // The file has 0 for this switch outside the list section, so the stored true must survive.
    writeSuiteNovrest(true);

    // Declining the question loads nothing.
    {
        // The question comes first, and a "no" leaves the stored list as it was.
        ScriptedMessageBoxes boxes({IDNO});
        runChooser([&](TfrmSplash &s) {
            EXPECT_FALSE(s.LoadConnectionList(file));
            s.actKilepes->trigger();
        });
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown()[0].caption, QStringLiteral("Megerősítés"));
        EXPECT_EQ(readSuiteConnectionStrings()[0], sqlite(QStringLiteral("/a.db")));
    }

    ScriptedMessageBoxes boxes({IDYES, IDOK});
    runChooser([&](TfrmSplash &s) {
        EXPECT_TRUE(s.LoadConnectionList(file));
        // The open chooser keeps its own working list.
        EXPECT_EQ(s.Connections[0], sqlite(QStringLiteral("/a.db")));
        s.actKilepes->trigger();
    });
    const QStringList loaded = readSuiteConnectionStrings();
    // Entries 0 and 1 are replaced and 2 stays. The value of entry 1 is taken as it stands between
    // the outer quotes: the inner quotes are kept and the two backslashes remain two.
    EXPECT_EQ(loaded,
              (QStringList{sqlite(QStringLiteral("/új.db")), QStringLiteral("B;x=\"q\" \\\\"),
                           sqlite(QStringLiteral("/c.db"))}));
    // Still three values, so none of the skipped lines has been stored under a name of its own.
    EXPECT_EQ(suiteValueNames().size(), 3);
    EXPECT_TRUE(readSuiteNovrest(false));
    EXPECT_EQ(readSuiteInstallDir(), QString());
    EXPECT_EQ(readProgramConnection(program()), QStringLiteral("régi"));

    // "Megnyitás" in a chooser that loaded a list writes its own strings back over them.
    runChooser([&](TfrmSplash &s) {
        // Loading writes to the settings while the open chooser keeps its copy. Opening afterwards
        // stores that copy, so the loaded string 0 is replaced by this one.
        s.Connections[0] = QStringLiteral("saját");
        EXPECT_TRUE(s.LoadConnectionList(file));
        s.actMegnyitas->trigger();
    });
    EXPECT_EQ(readSuiteConnectionStrings()[0], QStringLiteral("saját"));
}

TEST_F(SplashTest, ConnectionTestFromTheList)
{
    const QString good = path(QStringLiteral("jo.db"));
    {
        // A connection with its own name leaves the default one alone. The block ends the life of
        // the handle before removeDatabase, which Qt requires to be called without handles in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("splash_fixture"));
        db.setDatabaseName(good);
        ASSERT_TRUE(db.open());
        // Creating a table makes SQLite write the file, so there is a real database for the test
        // of the connection.
        QSqlQuery(db).exec(QStringLiteral("CREATE TABLE t (id INTEGER)"));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("splash_fixture"));
    const QString missing = path(QStringLiteral("nincs.db"));
    storeSettings({sqlite(good), sqlite(missing)}, QString(), 0);
    ScriptedMessageBoxes boxes;
    runChooser([&](TfrmSplash &s) {
        ASSERT_TRUE(chooseLine(s.lbAdatbazis, 0));
        s.actEllenorzes->trigger();
        ASSERT_TRUE(chooseLine(s.lbAdatbazis, 1));
        s.actEllenorzes->trigger();
        s.actKilepes->trigger();
    });
    ASSERT_EQ(boxes.shown().size(), 2);
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("A kapcsolat vizsgálata sikeres."));
    // Only the fixed beginning is compared, because the rest is the error text of the database
    // driver.
    EXPECT_TRUE(boxes.shown()[1].text.startsWith(QStringLiteral("Nem sikerült a kapcsolat vizsgálata!\rHiba: ")));
    // Testing a connection to a missing file must report an error and not create an empty database
    // in its place.
    EXPECT_FALSE(QFile::exists(missing));
}

TEST_F(SplashTest, RemoteSupportStartsTheConfiguredToolOrOpensTheSupportPage)
{
    // A stand-in tool in a folder whose name a shell would split.
    const QString folder = path(QStringLiteral("táv segítség; x"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString tool = folder + QStringLiteral("/eszkoz.sh");
    const QString args = path(QStringLiteral("args.txt"));
    // The tool writes the number of its arguments and then the arguments to a temporary file, and
    // renames it at the end. The waiting test therefore never sees a half-written args.txt.
    writeAll(
        tool,
        QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '%1.tmp' && mv '%1.tmp' '%1'\n").arg(args).toUtf8());
    ASSERT_TRUE(QFile::setPermissions(tool, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));

    SplashUrlRecorder recorder;
    // Sends https addresses to the recorder, so the test opens no browser and can check what would
    // have been opened.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &recorder, "open");
    SettingsKey suite = SettingsKey::suite();
    suite.writeString(SuiteSettingsSection, RemoteSupportPageValue, QStringLiteral("https://tamogatas.invalid/tav"));
    suite.writeString(SuiteSettingsSection, RemoteSupportToolValue, tool);
    suite.sync();

    ScriptedMessageBoxes boxes;
    runChooser([&](TfrmSplash &s) {
        QTest::mouseClick(s.Label2, Qt::LeftButton);
        EXPECT_EQ(activeModal<TfrmSplash>(), &s); // the chooser stays open
        s.actKilepes->trigger();
    });
    // The tool is a process of its own and may finish after the chooser has closed, so the test
    // waits up to ten seconds for its output.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(args); }, 10000));
    // A count of 0 and nothing else: the tool was started without arguments, and the space and
    // semicolon in its path did not split it.
    EXPECT_EQ(readAll(args), QByteArray("0\n"));
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_TRUE(recorder.urls.isEmpty());

    // Not installed (missing, not executable) or not configured: the message and the page.
    QFile::setPermissions(tool, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // A tool that is no longer executable, one that does not exist, and none configured at all.
    for (const QString &configured : {tool, path(QStringLiteral("nincs.sh")), QString()}) {
        SCOPED_TRACE(configured.toStdString());
        suite.writeString(SuiteSettingsSection, RemoteSupportToolValue, configured);
        suite.sync();
        // Removes the output of the successful start, since the check at the end of the round
        // would otherwise find the old file.
        QFile::remove(args);
        boxes.clear();
        recorder.urls.clear();
        runChooser([&](TfrmSplash &s) {
            QTest::mouseClick(s.Label2, Qt::LeftButton);
            s.actKilepes->trigger();
        });
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("Sajnos nem sikerült letölteni a programot."));
        EXPECT_EQ(boxes.shown()[0].caption, QStringLiteral("Figyelmeztetés"));
        EXPECT_EQ(boxes.shown()[0].buttons, MB_OK);
        // The support page is opened once in each round, as a replacement for the tool that could
        // not be started.
        EXPECT_EQ(recorder.urls, QList<QUrl>{QUrl(QStringLiteral("https://tamogatas.invalid/tav"))});
        EXPECT_FALSE(QFile::exists(args));
    }
    // The recorder is a local object, so it is unregistered before it is destroyed.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
}

#include "SplashTest.moc"
