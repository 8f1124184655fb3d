/*
 * Tests the system information report, the change log window and the what's-new window against a
 * connected database and files on disk. A database test gets its own data folder, a connection and
 * a first administrator in SetUp; it then fills tables or settings, opens the window and compares
 * the text shown. The modal dialogs block their caller, so a callback is armed first, and that
 * callback reads or closes the window. The change log window loads while it is constructed, so
 * message boxes are scripted before it exists.
 */
#include "AdminTestSupport.h"

#include "common/ui/administration/ChangeLog.h"
#include "common/ui/administration/Information.h"
#include "database/Schema.h"
#include "common/ui/administration/WhatIsNew.h"
#include "platform/files/CodePage.h"
#include "platform/settings/SettingsKey.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QTimer>

using namespace admintest;

namespace {

// Runs fn on the modal dialog of class T once it shows.
template <class T>
void onModalDialog(QObject *context, std::function<void(T &)> fn)
{
    // The dialog runs its own event loop while the caller waits, so a timer armed before the call
    // is what reaches it. As a child of context the timer also goes away if no such dialog
    // appears.
    auto *poll = new QTimer(context);
    poll->callOnTimeout([poll, fn] {
        if (auto *w = qobject_cast<T *>(QApplication::activeModalWidget())) {
            // Stopping comes before fn, because fn may handle events itself and a second timeout
            // would then call it again. deleteLater is needed since this code runs inside the
            // timer's own timeout.
            poll->stop();
            poll->deleteLater();
            fn(*w);
        }
    });
    poll->start(10);
}

} // namespace

// A private settings and data folder and a connected data module on the welfare program's
// identity, with an administrator.
class InformationTest : public AdminDbTest {
protected:
    void SetUp() override
    {
        AdminDbTest::SetUp();
        // A skip or fatal failure in the base returns only from the base's SetUp, so it has to be
        // asked for here before the connection is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // qgetenv gives an empty array for an unset variable as well as for an empty one; TearDown
        // removes the variable in both cases.
        m_savedData = qgetenv("XDG_DATA_HOME");
        // Set before the windows look up the data folder, so that their files land in the test's
        // folder and not in the user's own.
        qputenv("XDG_DATA_HOME", path(QStringLiteral("data")).toUtf8());
        connectDataModule();
        m_admin = DataModule1->CreateFirstAdministrator(AdminName, AdminFullName, HashPassword(AdminPassword));
        ASSERT_GT(m_admin, 0);
    }

    void TearDown() override
    {
        if (m_dir) {
            if (m_savedData.isEmpty())
                qunsetenv("XDG_DATA_HOME");
            else
                qputenv("XDG_DATA_HOME", m_savedData);
        }
        AdminDbTest::TearDown();
    }

    // Opens the report for user and returns its lines. The callback copies them while the dialog
    // is still open and then clicks OK; only then does ShowSystemInformationDlg return. Some tests
    // pass an owner that carries the CONFIG_DB property.
    QStringList report(int user, QObject *owner = nullptr)
    {
        QStringList lines;
        WindowDriver driver;
        driver.on<TfrmInformation>([&](TfrmInformation &f) {
            EXPECT_EQ(f.windowTitle(), QStringLiteral("Alkalmazás információ"));
            EXPECT_EQ(f.lblTop->text(), QStringLiteral("Alkalmazás információk listázása"));
            EXPECT_TRUE(f.Memo1->isReadOnly());
            lines = f.Lines();
            f.btnOK->click();
        });
        EXPECT_EQ(ShowSystemInformationDlg(owner, user), IDOK);
        return lines;
    }

    // One ChangeLog row; dates relative to now.
    void addEntry(int id, const QString &modul, const QDateTime &published, const QDateTime &logged,
                  const QString &version, const QString &content)
    {
        // The date text follows the connected engine. Values are bound in the order of the column
        // list, so logged goes in before published although the parameters come the other way
        // round.
        const Dialect &d = Dialect::of(conn());
        QSqlQuery q(conn());
        q.prepare(QStringLiteral("INSERT INTO ChangeLog (ID, LogDate, Version, Content, PublishDate, Modul) "
                                 "VALUES (?, ?, ?, ?, ?, ?)"));
        q.addBindValue(id);
        q.addBindValue(d.dateTimeToSql(logged));
        q.addBindValue(version);
        q.addBindValue(content);
        q.addBindValue(d.dateTimeToSql(published));
        q.addBindValue(modul);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }

    int m_admin = 0;
    QByteArray m_savedData;
};

TEST_P(InformationTest, ReportListsComputerInstallationVersionsDatabaseUserAndAdministrators)
{
    SettingsKey suite = SettingsKey::suite();
    suite.writeString(QString(), QStringLiteral("InstallDir"), QStringLiteral("/opt/kalvora"));
    suite.sync();
    DataModule1->SetFloatDBParam(QStringLiteral("DBPos"), 12);
    DataModule1->SetStrDBParam(QStringLiteral("BackupDir"), QStringLiteral("/mentes"));
    DataModule1->SetIntDBParam(QStringLiteral("Converted"), 1);
    value(QStringLiteral("INSERT INTO RequiredExeVersion (PRG, Version) VALUES (?, ?)"),
          {QStringLiteral("SOMARIN"), QStringLiteral("1.0.5")});
    // A plain QObject can serve as main window, as the number is a dynamic property. 1.61 is shown
    // with three decimals as 1.610, and DBPos 12 makes the current version 1.610-12.
    QObject mainWindow;
    mainWindow.setProperty("CONFIG_DB", 1.61);

    const QStringList lines = report(m_admin, &mainWindow);
    // This has to stop the test on a mismatch, because lines.at(2) below needs a list that is long
    // enough.
    ASSERT_EQ(lines.size(), 26) << lines.join(u'|').toStdString();
    const QString cs = DataModule1->ConnectionString();
    QSqlDatabase connection = conn();
    // The processor line differs between machines, so it is taken from the report itself here; its
    // prefix and a text after it are checked separately.
    const QStringList expected = {
        QString(),
        QStringLiteral("Számítógép információk"),
        lines.at(2),
        QStringLiteral("Operációs rendszer: %1 (%2 %3)")
            .arg(QSysInfo::prettyProductName(), QSysInfo::kernelType(), QSysInfo::kernelVersion()),
        QString(),
        QStringLiteral("Telepítés helye: /opt/kalvora/"),
        QString(),
        QStringLiteral("Verzió információk"),
        QStringLiteral("  Az alkalmazás használatához szükséges adatbázis verzió: 1.610"),
        QStringLiteral("  Aktuális adatbázis verzió: 1.610-12"),
        QStringLiteral("  Az adatbázis használatához szükséges program verzió: 1.0.5"),
        QStringLiteral("  Adatbázis meghajtó: Qt SQL %1 (%2)")
            .arg(QString::fromLatin1(qVersion()), connection.driverName()),
        QStringLiteral("  Adatbázis szerver: ") + Dialect::of(connection).engineVersion(connection),
        QString(),
        QStringLiteral("Adatbázis információk"),
        QStringLiteral("  Szerver neve: ") + GetParamFromStr(cs, QStringLiteral("Data Source"), QStringLiteral(";")),
        QStringLiteral("  Adatbázis név: ")
            + GetParamFromStr(cs, QStringLiteral("Initial Catalog"), QStringLiteral(";")),
        QStringLiteral("  Munkaállomás: ") + GetPCName(),
        QStringLiteral("  Mentés könyvtár: /mentes"),
        QStringLiteral("  Adatbázis adatai: Dravex-ból konvertált."),
        QString(),
        QStringLiteral("Felhasználói információk"),
        QStringLiteral("  Aktuális felhasználó: Rendszer Gazda"),
        QStringLiteral("  Jogosultság csoport: Adminisztrátorok"),
        QStringLiteral("  Rendszergazdák:"),
        QStringLiteral("        - Rendszer Gazda"),
    };
    EXPECT_EQ(lines, expected);
    EXPECT_TRUE(lines.at(2).startsWith(QStringLiteral("Processor típusa: ")));
    EXPECT_GT(lines.at(2).size(), QStringLiteral("Processor típusa: ").size());
    // Server and database name are cut out of the connection string, so this holds that a Password
    // entry does not come along with them.
    EXPECT_FALSE(lines.join(u'\n').contains(QStringLiteral("Password")));
}

TEST_P(InformationTest, MissingValuesHaveTheirOwnTexts)
{
    // No installation folder, no required program version, DBPos and Converted missing; a
    // user who is no administrator, with the only administrator's validity ended.
    const int user = addUser(QStringLiteral("kiss"), QStringLiteral("jelszo"), QStringLiteral("Kiss Anna"),
                             QDateTime::currentDateTime().addYears(1));
    value(QStringLiteral("UPDATE AdmUser SET Ervenyesseg = ? WHERE UserID = ?"),
          {Dialect::of(conn()).dateTimeToSql(QDateTime::currentDateTime().addDays(-1)), m_admin});
    const QStringList lines = report(user);
    EXPECT_TRUE(lines.contains(QStringLiteral("Telepítés helye: Nincs telepítve!")));
    // Without DBPos the position is the number of schema steps the database has.
    QSqlDatabase connection = conn();
    const int steps = Schema::currentVersion(connection);
    EXPECT_GT(steps, 0);
    EXPECT_EQ(steps, Schema::latestVersion());
    EXPECT_TRUE(lines.contains(QStringLiteral("  Aktuális adatbázis verzió: 1.610-%1").arg(steps)))
        << lines.join(u'|').toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("  Az adatbázis használatához szükséges program verzió: Nem elérhető.")));
    EXPECT_TRUE(lines.contains(QStringLiteral("  Mentés könyvtár: ")));
    EXPECT_TRUE(lines.contains(QStringLiteral("  Adatbázis adatai: új rögzítések.")));
    // The list is compared from the heading to its end, so a "Rendszergazdák:" line after the
    // group would fail it. Without the heading indexOf gives -1, mid returns the whole list and
    // the comparison fails too.
    EXPECT_EQ(
        lines.mid(lines.indexOf(QStringLiteral("Felhasználói információk"))),
        QStringList({QStringLiteral("Felhasználói információk"), QStringLiteral("  Aktuális felhasználó: Kiss Anna"),
                     QStringLiteral("  Jogosultság csoport: Felhasználók")}));

    // An unknown user: the user part says "Nincs.".
    const QStringList unknown = report(987654);
    EXPECT_EQ(unknown.mid(unknown.indexOf(QStringLiteral("Felhasználói információk"))),
              QStringList({QStringLiteral("Felhasználói információk"), QStringLiteral("  Nincs.")}));
}

TEST_P(InformationTest, WithoutConnectionTheVersionPartStopsAndTheUserPartSaysNincs)
{
    // m_admin is still a real ID but cannot be looked up after this. The required version comes
    // from the owner's property and stays listed; one message replaces the other version lines,
    // and the database part is missing.
    DataModule1->Close();
    QObject mainWindow;
    mainWindow.setProperty("CONFIG_DB", 1.61);
    const QStringList lines = report(m_admin, &mainWindow);
    const QStringList tail = lines.mid(lines.indexOf(QStringLiteral("Verzió információk")));
    EXPECT_EQ(tail,
              QStringList({QStringLiteral("Verzió információk"),
                           QStringLiteral("  Az alkalmazás használatához szükséges adatbázis verzió: 1.610"),
                           QStringLiteral("Nincs érvényes adatbázis kapcsolat!"), QString(),
                           QStringLiteral("Felhasználói információk"), QStringLiteral("  Nincs.")}));
}

TEST_P(InformationTest, ChangeLogShowsTheProgramsEntriesOfTheLastSixMonthsNewestFirst)
{
    const QDateTime now = QDateTime::currentDateTime();
    // Three entries share this publishing time to fix the order of ties. D and C, logged one day
    // before, come ahead of B, logged five days before. D and C agree in both dates, and the
    // higher ID, 6, comes before 5.
    const QDateTime sameDay(now.date().addMonths(-2), QTime(10, 0));
    addEntry(1, QStringLiteral(",14,"), now.addMonths(-1), now.addDays(-40), QStringLiteral("1.61.2"),
             QStringLiteral("<p>Új lista: árvíztűrő</p>"));
    addEntry(2, QStringLiteral(",12,"), now.addDays(-3), now, QStringLiteral("x"), QStringLiteral("iktatás"));
    // Published seven months ago but logged today: it is left out, so the six months are counted
    // by PublishDate and not by LogDate.
    addEntry(3, QStringLiteral(",12,14,"), now.addMonths(-7), now, QStringLiteral("x"), QStringLiteral("régi"));
    addEntry(4, QStringLiteral(",14,15,"), sameDay, sameDay.addDays(-5), QStringLiteral("1.61.0"), QStringLiteral("B"));
    addEntry(5, QStringLiteral(",6,14,"), sameDay, sameDay.addDays(-1), QStringLiteral("1.61.1"), QStringLiteral("C"));
    addEntry(6, QStringLiteral(",14,"), sameDay, sameDay.addDays(-1), QStringLiteral("1.61.1"), QStringLiteral("D"));
    // Modul holds numbers with a comma on both sides of each. That keeps 14 apart from 141, which
    // a search for the bare digits would also find.
    addEntry(7, QStringLiteral(",141,"), now.addDays(-1), now, QStringLiteral("x"), QStringLiteral("más program"));

    ScriptedMessageBoxes boxes;
    // The constructor already builds html, writes the file and fills the view; a successful load
    // shows no message box.
    std::unique_ptr<TFChangeLog> window(new TFChangeLog(nullptr));
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Változások"));
    EXPECT_GE(window->minimumWidth(), 950);
    EXPECT_GE(window->minimumHeight(), 670);

    const auto entry = [](const QDateTime &published, const QString &version, const QString &content) {
        // Content goes in unescaped, so its own paragraph tags survive. This form of arg fills all
        // three places in one pass, so a percent sign with a digit inside the content is not taken
        // for a place.
        return QStringLiteral("<b><u>Dátum: %1</u></b><br/>\r\n<b><u>Verzió: %2</u></b><br/><br/>\r\n%3<br/><br/>\r\n")
            .arg(published.toString(QStringLiteral("yyyy.MM.dd")), version, content);
    };
    const QString expected = QStringLiteral(
                                 "<html><head><title></title>"
                                 "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=Windows-1250\"/>"
                                 "</head><body>")
        + entry(now.addMonths(-1), QStringLiteral("1.61.2"), QStringLiteral("<p>Új lista: árvíztűrő</p>"))
        + entry(sameDay, QStringLiteral("1.61.1"), QStringLiteral("D"))
        + entry(sameDay, QStringLiteral("1.61.1"), QStringLiteral("C"))
        + entry(sameDay, QStringLiteral("1.61.0"), QStringLiteral("B")) + QStringLiteral("</body></html>");
    EXPECT_EQ(window->html, expected);

    EXPECT_EQ(window->fname,
              path(QStringLiteral("data"))
                  + QStringLiteral("/Kalvora/test_common_administration/temp/Valtozasok.html"));
    QFile file(window->fname);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The string in memory is Unicode, while the file uses the code page its header names. A
    // letter such as ű takes one byte there and two in UTF-8, so a wrong encoding shows up here.
    EXPECT_EQ(file.readAll(), encodeCodePage(expected, CodePage::CP1250));
    const QString shown = window->HTMLView->toPlainText();
    EXPECT_TRUE(shown.contains(QStringLiteral("Új lista: árvíztűrő")));

    // The registry program sees its own entries only.
    programIdentity().ProgramType = 12;
    // A second window is needed, since html is built at construction. Entry 2 appears for type 12;
    // entry 3 also lists 12 but is too old.
    TFChangeLog registry(nullptr);
    EXPECT_TRUE(registry.html.contains(QStringLiteral("iktatás")));
    EXPECT_FALSE(registry.html.contains(QStringLiteral("árvíztűrő")));
    EXPECT_FALSE(registry.html.contains(QStringLiteral("régi")));

    // Shown modally by its open function.
    onModalDialog<TFChangeLog>(window.get(), [](TFChangeLog &w) { w.accept(); });
    EXPECT_EQ(ShowChangeLogDlg(nullptr), 1);
}

TEST_P(InformationTest, ChangeLogReportsAFolderItCannotWrite)
{
    const QString folder = QFileInfo(ChangeLogFileName()).absolutePath();
    // Only the parent is created. The last level must stay free, since a plain file takes that
    // name and the folder can then not be made.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(folder).absolutePath()));
    QFile blocker(folder); // a file where the folder should be
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    ScriptedMessageBoxes boxes;
    TFChangeLog window(nullptr);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(
        boxes.shown().at(0).text,
        QStringLiteral("Nem sikerült betölteni a dokumentációt, talán nincs írás jog a \"%1\" mappához.").arg(folder));
    EXPECT_EQ(boxes.shown().at(0).caption, QStringLiteral("Hiba"));
    EXPECT_TRUE(window.HTMLView->toPlainText().isEmpty());
}

KALVORA_DB_TEST_SUITE(InformationTest);

TEST(WhatIsNewTest, ShowsTheProgramsTextFileOrNothing)
{
    const QString fileName = WhatIsNewFileName();
    EXPECT_EQ(QFileInfo(fileName).fileName(), QStringLiteral("test_common_administration.txt"));
    EXPECT_EQ(QFileInfo(fileName).absolutePath(), QCoreApplication::applicationDirPath());
    // The file lies beside the test program and could remain from an interrupted run, which would
    // spoil the case of a missing file.
    QFile::remove(fileName);

    const auto shown = [] {
        QString text;
        WindowDriver driver;
        driver.on<TfrmWhatIsNew>([&](TfrmWhatIsNew &f) {
            EXPECT_EQ(f.windowTitle(), QStringLiteral("Újdonságok"));
            EXPECT_EQ(f.lblInfo->text(),
                      QStringLiteral("Itt láthatja azokat az újításokat, amivel több ez a verzió az előzőnél."));
            EXPECT_TRUE(f.Memo1->isReadOnly());
            text = f.Memo1->toPlainText();
            f.btnOK->click();
        });
        EXPECT_EQ(ShowWhatIsNewDlg(nullptr), IDOK);
        return text;
    };
    EXPECT_EQ(shown(), QString());

    // Nothing but the bytes tells the encoding, as both cases use the same file name. The first is
    // UTF-8 with CRLF line ends, which come back as single line feeds; the second starts with byte
    // C1, which valid UTF-8 never contains, and must be read as CP1250.
    const struct {
        QByteArray bytes;
        QString text;
    } cases[] = {
        {QByteArray("1.61.2\r\n- Új lista\r\n"), QStringLiteral("1.61.2\n- Új lista\n")},
        {encodeCodePage(QStringLiteral("Árvíztűrő tükörfúrógép"), CodePage::CP1250),
         QStringLiteral("Árvíztűrő tükörfúrógép")},
    };
    for (const auto &c : cases) {
        QFile file(fileName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        file.close();
        EXPECT_EQ(shown(), c.text);
    }
    QFile::remove(fileName);
}
