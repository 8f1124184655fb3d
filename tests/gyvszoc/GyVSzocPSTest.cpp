// The welfare settings sheet: its pages and defaults, OK writing every value and both
// parameters, Cancel writing nothing, the template-manager mask, the mask test and its "+" key,
// the register page (set-up against a stand-in service folder, the local rule, stop and restart,
// the sign of life), the archive page and the right of the administrator pages.

#include "tests/gyvszoc/KatalogusTestSupport.h"
#include "tests/support/TestCombo.h"
#include "tests/support/TestEvents.h"

#include "common/model/base/ErrorLog.h"
#include "common/model/base/ProgramIdentity.h"
#include "common/model/lib/Kodolas.h"
#include "welfare/ui/settings/FrameHatszamMaskSettings.h"
#include "welfare/ui/settings/GyVSzocPS.h"
#include "platform/core/MessageBox.h"
#include "platform/data/SqlRun.h"
#include "platform/settings/SettingsKey.h"
#include "tests/support/TestModal.h"
#include "tests/support/TestWait.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDirIterator>
#include <QPushButton>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QLabel>
#include <QListWidget>
#include <QSlider>
#include <QSpinBox>
#include <QTest>

// Records the folders the desktop is asked to open.
class GyvPSUrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public Q_SLOTS:
    // The desktop services call this slot by its name, given as text where the handler is set, so
    // the name and the QUrl parameter must stay as they are.
    void open(const QUrl &url) { urls << url; }
};

namespace {

QByteArray gyvPSFajl(const QString &fajl)
{
    QFile f(fajl);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every file under a folder, read together.
QByteArray gyvPSMappaTartalom(const QString &mappa)
{
    // Hidden files and subfolders are included, so one search covers the whole folder. A missing
    // or empty folder gives an empty array, in which nothing is found.
    QByteArray out;
    QDirIterator it(mappa, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        out += gyvPSFajl(it.next());
    return out;
}

// A runtime folder with a stand-in "java" in it; the path of the file.
QString gyvPSJava(const QString &mappa, const QString &naplo = QString())
{
    QDir().mkpath(mappa);
    QFile java(QDir(mappa).filePath(QStringLiteral("java")));
    // An empty path tells the caller that the program could not be created; the tests assert on it
    // before they go on.
    if (!java.open(QIODevice::WriteOnly))
        return QString();
    // With a log file each run appends its arguments as one line; without one the program does
    // nothing and ends at once with success.
    java.write(naplo.isEmpty() ? QByteArray("#!/bin/sh\n")
                               : QStringLiteral("#!/bin/sh\necho \"$*\" >> '%1'\n").arg(naplo).toUtf8());
    java.close();
    java.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return java.fileName();
}

// The runtime chosen as a user does: "---", the java program's folder in the file dialog, its
// name typed into the dialog's name field, "Open" clicked.
void gyvPSJavaValasztas(TfrmGyVSzocPS &s, const QString &java)
{
    // The handler is set before the click, because the click opens the modal dialog and returns
    // only once it is closed.
    whenModalShown<QFileDialog>([java](QFileDialog &d) {
        // The object names used here are those of Qt's own file dialog; a native dialog has no
        // such children.
        auto *nev = d.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        if (!nev) {
            ADD_FAILURE() << "no name field in the file dialog";
            // Rejecting closes the dialog; without it the modal loop would keep the test hanging.
            d.reject();
            return;
        }
        // The folder as the dialog's own folder list leads to it; the name typed.
        d.setDirectory(QFileInfo(java).absolutePath());
        retype(nev, QFileInfo(java).fileName());
        auto *gombok = d.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
        QPushButton *megnyitas = gombok ? gombok->button(QDialogButtonBox::Open) : nullptr;
        // The button may become enabled only after the dialog has taken in the typed name, so the
        // click waits for it.
        if (megnyitas && testwait::until([megnyitas] { return megnyitas->isEnabled(); }))
            QTest::mouseClick(megnyitas, Qt::LeftButton);
        // A dialog still open here refused the file or had no usable Open button. It is closed so
        // that the test ends with a failure and not with a hang.
        if (d.isVisible()) {
            ADD_FAILURE() << "the file dialog did not take " << java.toStdString();
            d.reject();
        }
    });
    QTest::mouseClick(s.btnJREPath, Qt::LeftButton);
}

// A slider moved by the arrow keys until it shows value.
void gyvPSCsuszka(QSlider *c, int value)
{
    // Home goes to the smallest value, then one key press follows another until value is reached.
    // A slider that does not respond ends the loop after maximum presses.
    QTest::keyClick(c, Qt::Key_Home);
    for (int i = 0; i < c->maximum() && c->value() < value; ++i)
        QTest::keyClick(c, Qt::Key_Right);
}

QStringList gyvPSLapok(const TfrmGyVSzocPS &s)
{
    // Disabled pages are listed as long as their tab is visible; whether they can be entered is
    // checked apart.
    QStringList out;
    for (int i = 0; i < s.PageControl1->count(); ++i)
        if (s.PageControl1->isTabVisible(i))
            out << s.PageControl1->tabText(i);
    return out;
}

} // namespace

class GyVSzocPSTest : public KatalogusDbTest {
protected:
    void SetUp() override
    {
        KatalogusDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The offices and the variable are global to the process; they are saved before the first
        // change, so that TearDown can put them back.
        m_offices = programIdentity().Offices;
        m_xdg = qgetenv("XDG_CONFIG_HOME");
        // The autostart entry follows XDG_CONFIG_HOME, so it lands in the test's folder instead of
        // that of the user who runs the tests.
        qputenv("XDG_CONFIG_HOME", path(QStringLiteral("xdg")).toUtf8());
    }
    void TearDown() override
    {
        // Put back before the base fixture's own tear-down, in the reverse order of SetUp.
        if (m_dir) {
            programIdentity().Offices = m_offices;
            if (m_xdg.isEmpty())
                qunsetenv("XDG_CONFIG_HOME");
            else
                qputenv("XDG_CONFIG_HOME", m_xdg);
        }
        KatalogusDbTest::TearDown();
    }

    QString settingsFile() const
    {
        return SettingsKey::program(programRegistryKeyName()).fileName(ProgramSettingsSection);
    }
    QString param(const QString &name)
    {
        const QVariant v = value(QStringLiteral("SELECT ParamStr FROM DBParams WHERE ParamName = ?"), {name});
        return v.isNull() ? QStringLiteral("<null>") : v.toString();
    }
    // Shows the sheet; handler works in it and closes it. The modal result.
    int lap(std::function<void(TfrmGyVSzocPS &)> handler, int mask = 1, int user = -1)
    {
        // The handler must be set first and must close the sheet: ShowGyVSzocPS runs it modally
        // and returns its result only then. A negative user stands for m_admin.
        whenModalShown<TfrmGyVSzocPS>(std::move(handler));
        return ShowGyVSzocPS(nullptr, mask, user < 0 ? m_admin : user);
    }
    // The sheet is created but not run modally, so a test can work on it line by line and drop it
    // with reset.
    FormPtr<TfrmGyVSzocPS> sheet(int user = -1)
    {
        return FormPtr<TfrmGyVSzocPS>(CreateForm<TfrmGyVSzocPS>(nullptr, 1, user < 0 ? m_admin : user));
    }
    // "Zalaegerszeg" goes in first although "Ócsa" has to come first in the box.
    void municipalities()
    {
        exec(QStringLiteral("INSERT INTO PTell_Kodtabla (Kod, Ertek, SzotarTipus) VALUES "
                            "('0711', 'Zalaegerszeg', 'TELEPULESI_ONKORMANYZAT'), "
                            "('0101', 'Ócsa', 'TELEPULESI_ONKORMANYZAT')"));
    }
    // The stand-in service folder with its template, named in the suite's settings.
    QString ptellFolder()
    {
        const QString mappa = path(QStringLiteral("ptell"));
        EXPECT_TRUE(QDir().mkpath(mappa));
        QFile f(QDir(mappa).filePath(QStringLiteral("config_temp.ini")));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("$1$|$2$|$3$|$4$");
        SettingsKey suite = SettingsKey::suite();
        suite.writeString(SuiteSettingsSection, QStringLiteral("PTellFolder"), mappa);
        // The key is synced so that the sheet, which opens the settings for itself, finds the
        // folder. f closes itself, with its content flushed, when the function returns.
        suite.sync();
        return mappa;
    }
    // The offices and the suite's stored connections.
    void databases(const QList<std::pair<QString, QString>> &list)
    {
        QList<OfficeEntry> offices;
        QStringList connections;
        for (const auto &[name, connection] : list) {
            OfficeEntry o;
            o.DisplayName = name;
            // The index is taken before the connection is appended, so it is that connection's own
            // position: the first office gets 0.
            o.ConnectionIndex = int(connections.size());
            offices << o;
            connections << connection;
        }
        // Both lists are replaced as a whole, so an empty argument leaves no database to serve.
        programIdentity().Offices = offices;
        writeSuiteConnectionStrings(connections);
    }
    // A SQLite database file with the service's control row.
    QString serviceDb(const QString &name)
    {
        const QString file = path(name);
        {
            // The inner block ends the life of wdb before removeDatabase is called; Qt requires
            // that no object still uses the connection.
            QSqlDatabase wdb = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("gyvps_ws"));
            wdb.setDatabaseName(file);
            EXPECT_TRUE(wdb.open());
            runTestSql(wdb,
                       QStringLiteral("CREATE TABLE PTell_WSPARAMS (ID INTEGER, JOB INTEGER, ask INTEGER, ping TEXT)"));
            // JOB is not given and stays null, which reads as 0 until a command is written.
            runTestSql(wdb, QStringLiteral("INSERT INTO PTell_WSPARAMS (ID, ask) VALUES (1, 0)"));
            wdb.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("gyvps_ws"));
        return file;
    }
    static QVariant job(const QString &file)
    {
        // A connection of its own reads the file afresh, so the value is what has really been
        // committed.
        QVariant out;
        {
            QSqlDatabase wdb = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("gyvps_job"));
            wdb.setDatabaseName(file);
            EXPECT_TRUE(wdb.open());
            out = runScalar(wdb, QStringLiteral("SELECT JOB FROM PTell_WSPARAMS"));
            wdb.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("gyvps_job"));
        return out;
    }
    static QStringList texts(const ScriptedMessageBoxes &boxes)
    {
        // The texts come in the order in which the boxes appeared, so a comparison checks their
        // number and order as well.
        QStringList out;
        for (const MessageBoxRequest &r : boxes.shown())
            out << r.text;
        return out;
    }

    QList<OfficeEntry> m_offices;
    QByteArray m_xdg;
};

using GyVSzocPSOnBothEnginesTest = GyVSzocPSTest;

// The alias gives the same fixture a second suite name, so this test can be run on both engines
// while the others go through the window suite. It runs the sheet four times: OK untouched, OK
// after changes, Cancel, and closing the window.
TEST_P(GyVSzocPSOnBothEnginesTest, DefaultsOkWritesEveryValueAndCancelNothing)
{
    municipalities();
    const int eredmeny = lap([&](TfrmGyVSzocPS &s) {
        EXPECT_EQ(s.windowTitle(), QStringLiteral("Beállítások"));
        EXPECT_EQ(s.size(), QSize(588, 400).expandedTo(s.sizeHint()));
        EXPECT_EQ(
            gyvPSLapok(s),
            (QStringList{QStringLiteral("Alkalmazás"), QStringLiteral("Iratminta intéző"),
                         QStringLiteral("Határozat szám sablon"), QStringLiteral("Speciális"), QStringLiteral("Egyéb"),
                         QStringLiteral("PTELL interfész"), QStringLiteral("Támogatás archívum")}));
        EXPECT_EQ(s.PageControl1->currentWidget(), s.TabSheet1);
        EXPECT_EQ(s.edIratmintaPath->text(), QDir(programFolder()).filePath(QStringLiteral("Iratminta")));
        EXPECT_FALSE(s.cbKulsoSzovegszerkeszto->isChecked());
        EXPECT_EQ(s.FrameHatszamMaskSettings->Mask(), QStringLiteral("[FOSZAM]-[ALSZAM]/[EV]."));
        EXPECT_EQ(s.seFilterDelay->value(), 1000);
        EXPECT_FALSE(s.cbSaveMasterSQL->isChecked());
        EXPECT_EQ(s.tbCommandTimeout->value(), 30);
        EXPECT_EQ(s.lbCommandTimeout->text(), QStringLiteral("30 mp"));
        EXPECT_FALSE(s.cbChb_kerelem->isChecked());
        EXPECT_TRUE(s.cbAutomatikusfelulvizsgalatdatum->isChecked());
        EXPECT_FALSE(s.cbTAMOGATASSZOCKiegerszites->isChecked());
        EXPECT_TRUE(s.cbLFTCalc2Txt->isChecked());
        EXPECT_TRUE(s.edJREPath->text().isEmpty());
        // The blank first entry and the two municipalities make three. Nothing is stored yet, so
        // no entry is selected, not even the blank one.
        EXPECT_EQ(s.cbOnkSzervezet->count(), 3);
        EXPECT_EQ(s.cbOnkSzervezet->itemText(0), QString());
        EXPECT_EQ(s.cbOnkSzervezet->itemText(1), QStringLiteral("Ócsa"));
        EXPECT_EQ(s.cbOnkSzervezet->currentIndex(), -1);
        for (QWidget *page : {s.TSSpecialis, s.TSPtell, s.TSArchiv})
            EXPECT_TRUE(s.PageControl1->isTabEnabled(s.PageControl1->indexOf(page)));
        s.OKBtn->click();
    });
    EXPECT_EQ(eredmeny, IDOK);
    SettingsKey key = SettingsKey::program(programRegistryKeyName());
    const QString &sec = ProgramSettingsSection;
    EXPECT_EQ(key.readString(sec, QStringLiteral("IratmintaPath")),
              QDir(programFolder()).filePath(QStringLiteral("Iratminta")));
    // The defaults given to these reads differ from the expected values, 0 against 1000 and false
    // against true, so a value that was never written fails the check.
    EXPECT_EQ(key.readInteger(sec, QStringLiteral("FilterDelay"), 0), 1000);
    EXPECT_EQ(key.readInteger(sec, QStringLiteral("COMMANDTIMEOUT"), 0), 30);
    EXPECT_TRUE(key.readBool(sec, QStringLiteral("Automatikusfelulvizsgalatdatum"), false));
    EXPECT_TRUE(key.readBool(sec, QStringLiteral("LFTCalc2Txt"), false));
    // An empty runtime folder is still written, which a plain read could not tell from a missing
    // value.
    EXPECT_TRUE(key.valueExists(sec, QStringLiteral("eJREPath")));
    EXPECT_EQ(param(QStringLiteral("HatarozatszamMask")), QStringLiteral("[FOSZAM]-[ALSZAM]/[EV]."));
    // No selection is stored as an empty text; a missing row would read as "<null>".
    EXPECT_EQ(param(QStringLiteral("ONKSZERVEZET")), QString());

    // Every control changed, then OK: every value and both parameters.
    const QString java = gyvPSJava(path(QStringLiteral("jre/bin")));
    ASSERT_FALSE(java.isEmpty());
    // Shared by the three later runs. Exception is toggled from whatever it is, while the other
    // controls are set to fixed values. Entry 2 of the box is "Zalaegerszeg", code 0711.
    const auto valtoztat = [java](TfrmGyVSzocPS &s) {
        retype(s.edIratmintaPath, QStringLiteral("/srv/minta"));
        tick(s.cbKulsoSzovegszerkeszto, true);
        retype(s.FrameHatszamMaskSettings->cbMask, QStringLiteral("[FOSZAM]/[EV]-[ALSZAM]"));
        retype(s.seFilterDelay, QStringLiteral("250"));
        tick(s.cbSaveMasterSQL, true);
        gyvPSCsuszka(s.tbCommandTimeout, 120);
        tick(s.cbChb_kerelem, true);
        tick(s.cbAutomatikusfelulvizsgalatdatum, false);
        tick(s.cbTAMOGATASSZOCKiegerszites, true);
        tick(s.cbLFTCalc2Txt, false);
        gyvPSJavaValasztas(s, java);
        EXPECT_TRUE(chooseIndexByKeys(s.cbOnkSzervezet, 2));
        tick(s.cbException, !s.cbException->isChecked());
    };
    EXPECT_EQ(lap([&](TfrmGyVSzocPS &s) {
                  valtoztat(s);
                  EXPECT_EQ(s.lbCommandTimeout->text(), QStringLiteral("120 mp"));
                  s.OKBtn->click();
              }),
              IDOK);
    key = SettingsKey::program(programRegistryKeyName());
    EXPECT_EQ(key.readString(sec, QStringLiteral("IratmintaPath")), QStringLiteral("/srv/minta"));
    EXPECT_TRUE(key.readBool(sec, QStringLiteral("KulsoSzovegszerkeszto"), false));
    EXPECT_EQ(key.readInteger(sec, QStringLiteral("FilterDelay"), 0), 250);
    EXPECT_TRUE(key.readBool(sec, QStringLiteral("SaveMasterSQL"), false));
    EXPECT_EQ(key.readInteger(sec, QStringLiteral("COMMANDTIMEOUT"), 0), 120);
    EXPECT_TRUE(key.readBool(sec, QStringLiteral("Chb_kerelem"), false));
    EXPECT_FALSE(key.readBool(sec, QStringLiteral("Automatikusfelulvizsgalatdatum"), true));
    EXPECT_TRUE(key.readBool(sec, QStringLiteral("TAMOGATASSZOCKiegerszites"), false));
    EXPECT_FALSE(key.readBool(sec, QStringLiteral("LFTCalc2Txt"), true));
    // The user picks the java program, but its folder with a slash at the end is what is stored.
    EXPECT_EQ(key.readString(sec, QStringLiteral("eJREPath")), QFileInfo(java).absolutePath() + u'/');
    EXPECT_EQ(param(QStringLiteral("HatarozatszamMask")), QStringLiteral("[FOSZAM]/[EV]-[ALSZAM]"));
    EXPECT_EQ(param(QStringLiteral("ONKSZERVEZET")), QStringLiteral("0711"));

    // Cancel after changing every control: the file stays byte for byte, no parameter written.
    exec(QStringLiteral("UPDATE DBParams SET ParamStr = 'M' WHERE ParamName = 'HatarozatszamMask'"));
    // Both parameters are set to values that the changes above do not produce, so a write during
    // the cancelled run would show.
    exec(QStringLiteral("UPDATE DBParams SET ParamStr = '0101' WHERE ParamName = 'ONKSZERVEZET'"));
    const QByteArray elotte = gyvPSFajl(settingsFile());
    // Two missing files would compare as equal, so the content must not be empty.
    ASSERT_FALSE(elotte.isEmpty());
    EXPECT_EQ(lap([&](TfrmGyVSzocPS &s) {
                  EXPECT_EQ(s.FrameHatszamMaskSettings->Mask(), QStringLiteral("M"));
                  EXPECT_EQ(s.cbOnkSzervezet->currentText(), QStringLiteral("Ócsa"));
                  valtoztat(s);
                  EXPECT_TRUE(chooseIndexByKeys(s.cbOnkSzervezet, 0));
                  s.CancelBtn->click();
              }),
              IDCANCEL);
    EXPECT_EQ(gyvPSFajl(settingsFile()), elotte);
    EXPECT_EQ(param(QStringLiteral("HatarozatszamMask")), QStringLiteral("M"));
    EXPECT_EQ(param(QStringLiteral("ONKSZERVEZET")), QStringLiteral("0101"));
    // Closing the window is a Cancel too.
    EXPECT_EQ(lap([&](TfrmGyVSzocPS &s) {
                  valtoztat(s);
                  s.close();
              }),
              IDCANCEL);
    EXPECT_EQ(gyvPSFajl(settingsFile()), elotte);
    EXPECT_EQ(param(QStringLiteral("HatarozatszamMask")), QStringLiteral("M"));
}

TEST_P(GyVSzocPSTest, TheTemplateManagersMaskLeavesTheGeneralBoxesAlone)
{
    SettingsKey key = SettingsKey::program(programRegistryKeyName());
    // The two stored flags are the opposite of what the sheet then shows or is given, so a write
    // of the general boxes would change them: Exception is ticked on the sheet but must stay
    // false.
    key.writeBool(ProgramSettingsSection, QStringLiteral("Exception"), false);
    key.writeBool(ProgramSettingsSection, QStringLiteral("ShowModifyUser"), true);
    key.writeInteger(ProgramSettingsSection, QStringLiteral("MasterGridColor"), 0x0000FF);
    key.sync();
    EXPECT_EQ(lap(
                  [&](TfrmGyVSzocPS &s) {
                      EXPECT_EQ(s.PSType(), 2);
                      EXPECT_EQ(gyvPSLapok(s).size(), 7);
                      EXPECT_EQ(s.PageControl1->currentWidget(), s.TabSheet1);
                      // the initial state, not the stored one
                      EXPECT_FALSE(s.cbShowModifyUser->isChecked());
                      tick(s.cbException, true);
                      // This one belongs to the program's own settings and is stored even with
                      // mask 2.
                      tick(s.cbKulsoSzovegszerkeszto, true);
                      s.OKBtn->click();
                  },
                  2),
              IDOK);
    key = SettingsKey::program(programRegistryKeyName());
    EXPECT_FALSE(key.readBool(ProgramSettingsSection, QStringLiteral("Exception"), true));
    EXPECT_TRUE(key.readBool(ProgramSettingsSection, QStringLiteral("ShowModifyUser"), false));
    EXPECT_EQ(key.readInteger(ProgramSettingsSection, QStringLiteral("MasterGridColor"), 0), 0x0000FF);
    EXPECT_TRUE(key.readBool(ProgramSettingsSection, QStringLiteral("KulsoSzovegszerkeszto"), false));
}

TEST_P(GyVSzocPSTest, MaskTestByButtonAndByThePlusKey)
{
    auto s = sheet();
    TFrameHatszamMaskSettings *f = s->FrameHatszamMaskSettings;
    EXPECT_EQ(f->edProba->text(), QStringLiteral("1234"));
    // The mask tells which number to step: in 77/2025-3 the last part is ALSZAM, so 3 becomes 4
    // while 77 and 2025 stay.
    retype(f->cbMask, QStringLiteral("[FOSZAM]/[EV]-[ALSZAM]"));
    retype(f->edProba, QStringLiteral("77/2025-3"));
    f->btnTeszteles->click();
    EXPECT_EQ(f->edProba->text(), QStringLiteral("77/2025-4"));
    retype(f->edProba, QStringLiteral("77/2025-3"));
    // Position 9 is the end of the text. The plus key steps the number and is not typed itself; an
    // ordinary digit afterwards is typed, so 4 and 5 give 45.
    f->edProba->setCursorPosition(9);
    QTest::keyClick(f->edProba, Qt::Key_Plus);
    EXPECT_EQ(f->edProba->text(), QStringLiteral("77/2025-4"));
    QTest::keyClick(f->edProba, Qt::Key_5);
    EXPECT_EQ(f->edProba->text(), QStringLiteral("77/2025-45"));

    // Clicking the default's label puts the delay back.
    retype(s->seFilterDelay, QStringLiteral("20"));
    EXPECT_EQ(s->seFilterDelay->value(), 20);
    QTest::mouseClick(s->lbFilterDelayAlap, Qt::LeftButton);
    EXPECT_EQ(s->seFilterDelay->value(), 1000);

    // "Fájlok megtekintése..." opens the query-log folder beside the error log.
    GyvPSUrlRecorder recorder;
    // The handler applies to the whole process and points at a local object, so it is removed
    // straight after the click.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &recorder, "open");
    s->btnQueryLogs->click();
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    const QString mappa = QDir(QFileInfo(ErrorLogFileName()).absolutePath()).filePath(QStringLiteral("Temp/QueryLogs"));
    EXPECT_EQ(recorder.urls, QList<QUrl>{QUrl::fromLocalFile(mappa)});
    // The folder has to exist on disk after the click, so that the desktop has something to open.
    EXPECT_TRUE(QFileInfo(mappa).isDir());
}

TEST_P(GyVSzocPSTest, ServiceSetUpWritesTheConfigTheServedDatabasesScriptsAndAutostart)
{
    const QString mappa = ptellFolder();
    const QString pg = QStringLiteral(
        "Provider=PostgreSQL;Data Source=localhost;Initial Catalog=pentavo_teszt;User ID=kv");
    const QString masik = QStringLiteral(
        "Provider=PostgreSQL;Data Source=127.0.0.1;Initial Catalog=pentavo_masik;User ID=kv");
    // Of the four offices the remote one and the one without "pentavo" in its file name drop out;
    // two entries remain.
    databases({{QStringLiteral("Teszt"), pg},
               {QStringLiteral("Távoli"),
                QStringLiteral("Provider=PostgreSQL;Data Source=db.example.org;Initial Catalog=pentavo_t;User ID=kv")},
               {QStringLiteral("Másik"), masik},
               {QStringLiteral("Más"), QStringLiteral("Provider=SQLite;Data Source=/x/egyeb.db")}});
    // The stored password is encoded and has to be decoded for config.ini. It contains $3$, the
    // placeholder of the password itself, which must come out as plain text.
    writeProgramConnection(pg + QStringLiteral(";Password=") + CodeTextNew(QStringLiteral("Tit0k$3$jelszo")));
    exec(QStringLiteral("INSERT INTO PTell_SoapRequest (DBName, Elesbe) VALUES ('regi', 0)"));

    auto s = sheet();
    EXPECT_TRUE(chooseTab(s->PageControl1, s->TSPtell));
    ASSERT_EQ(s->clbAdatbazisok->count(), 2);
    EXPECT_EQ(s->clbAdatbazisok->item(0)->text(), QStringLiteral("Teszt (pentavo_teszt)"));
    EXPECT_EQ(s->clbAdatbazisok->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(s->clbAdatbazisok->item(1)->checkState(), Qt::Unchecked);
    {
        ScriptedMessageBoxes boxes;
        s->aAdatbazisInfo->trigger();
        ASSERT_TRUE(chooseLine(s->clbAdatbazisok, 1));
        s->aAdatbazisInfo->trigger();
        EXPECT_EQ(texts(boxes),
                  (QStringList{QStringLiteral("Nincs kijelölt sor."),
                               QStringLiteral("kiszolgálónév:127.0.0.1  adatbázis: pentavo_masik")}));
    }
    // All, none, then all again, so that both databases are ticked for the set-up.
    s->btnMind->click();
    EXPECT_EQ(s->clbAdatbazisok->item(1)->checkState(), Qt::Checked);
    s->btnEgySe->click();
    EXPECT_EQ(s->clbAdatbazisok->item(0)->checkState(), Qt::Unchecked);
    s->btnMind->click();

    // The stand-in runtime records what it was given.
    const QString jre = path(QStringLiteral("jre/bin"));
    const QString naplo = path(QStringLiteral("java.log"));
    const QString java = gyvPSJava(jre, naplo);
    ASSERT_FALSE(java.isEmpty());
    gyvPSJavaValasztas(*s, java);
    ASSERT_EQ(s->edJREPath->text(), QFileInfo(java).absolutePath() + u'/');

    ScriptedMessageBoxes boxes;
    s->btnTelepites->click();
    EXPECT_EQ(texts(boxes),
              QStringList{QStringLiteral("A szolgáltatás telepítve.\rÁllítsa be a PTell felhasználói "
                                         "jogosultságokat a \"Adminisztráció/Felhasználó\" \rablakban, majd "
                                         "indítsa el a szolgáltatást")});
    const QString config = QDir(mappa).filePath(QStringLiteral("config.ini"));
    // The password can only have come from the program connection, as the listed ones hold none.
    EXPECT_EQ(gyvPSFajl(config), QByteArray("jdbc:postgresql://localhost:5432/{0}|kv|Tit0k$3$jelszo|pentavo_teszt"));
    EXPECT_EQ(QFile::permissions(config) & 0x7077, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Two rows in all, and two that match, together mean that the old row is gone and nothing else
    // was added.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM PTell_SoapRequest")).toInt(), 2);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM PTell_SoapRequest WHERE Elesbe = 1 AND DBName IN "
                                   "('pentavo_teszt', 'pentavo_masik')"))
                  .toInt(),
              2);
    EXPECT_TRUE(gyvPSFajl(QDir(mappa).filePath(QStringLiteral("runptell.sh"))).startsWith("#!/bin/sh\n"));
    EXPECT_TRUE(gyvPSFajl(QDir(mappa).filePath(QStringLiteral("StartPtellService.sh"))).startsWith("#!/bin/sh\n"));
    const QString autostart = path(QStringLiteral("xdg/autostart/PTellInterface.desktop"));
    EXPECT_TRUE(gyvPSFajl(autostart).contains(QDir(mappa).filePath(QStringLiteral("StartPtellService.sh")).toUtf8()));
    // Start: the loop runs detached and starts the runtime once.
    boxes.clear();
    s->btnInditas->click();
    EXPECT_EQ(texts(boxes), QStringList{QStringLiteral("A szolgáltatás hamarosan elindul")});
    // The script runs detached, so the log fills some time after the click and the check has to
    // wait for it.
    EXPECT_EVENTUALLY_EQ(
        gyvPSFajl(naplo),
        (QStringLiteral("-jar ") + QDir(mappa).filePath(QStringLiteral("Ptell.jar")) + u'\n').toUtf8());

    // The password is in config.ini alone.
    s.reset();
    // Only the start of the password is searched for, so a copy cut short or with its placeholder
    // replaced would be found too. The sheet is destroyed first, to include what it might write at
    // the end.
    EXPECT_FALSE(gyvPSMappaTartalom(settingsFolderPath()).contains("Tit0k"));
    EXPECT_FALSE(gyvPSFajl(ErrorLogFileName()).contains("Tit0k"));
    EXPECT_FALSE(gyvPSMappaTartalom(path(QStringLiteral("xdg"))).contains("Tit0k"));
    // config.ini is meant to hold the password, so it is taken away before the rest of the service
    // folder is searched.
    QFile::remove(config);
    EXPECT_FALSE(gyvPSMappaTartalom(mappa).contains("Tit0k"));
}

TEST_P(GyVSzocPSTest, SetUpStopsOnARemoteServerOrAMissingTemplateAndWritesNothing)
{
    const QString mappa = ptellFolder();
    const QString config = QDir(mappa).filePath(QStringLiteral("config.ini"));
    exec(QStringLiteral("INSERT INTO PTell_SoapRequest (DBName, Elesbe) VALUES ('regi', 0)"));
    databases({{QStringLiteral("Teszt"),
                QStringLiteral("Provider=PostgreSQL;Data Source=localhost;Initial Catalog=pentavo_teszt;User ID=kv")}});

    // The office list names a local server but the program's connection a remote one; the set-up
    // judges by the latter.
    writeProgramConnection(
        QStringLiteral("Provider=PostgreSQL;Data Source=db.example.org;Initial Catalog=pentavo_teszt;"
                       "User ID=kv;Password=")
        + CodeTextNew(QStringLiteral("titok")));
    {
        auto s = sheet();
        ScriptedMessageBoxes boxes;
        s->btnTelepites->click();
        // Start is refused by the same rule, so the same text comes twice.
        s->btnInditas->click();
        EXPECT_EQ(texts(boxes),
                  QStringList(2, QStringLiteral("Ez a szolgáltatás csak az SQL kiszolgáló számtógépén indítható.")));
    }
    // The refusal comes before the first write: no config.ini, no script, and the old row still in
    // the table.
    EXPECT_FALSE(QFile::exists(config));
    EXPECT_FALSE(QFile::exists(QDir(mappa).filePath(QStringLiteral("runptell.sh"))));
    EXPECT_EQ(value(QStringLiteral("SELECT DBName FROM PTell_SoapRequest")).toString(), QStringLiteral("regi"));

    writeProgramConnection(
        QStringLiteral("Provider=PostgreSQL;Data Source=localhost;Initial Catalog=pentavo_teszt;User ID=kv"));
    // Now the server is local and only the template is missing, so it must be read before anything
    // is written.
    QFile::remove(QDir(mappa).filePath(QStringLiteral("config_temp.ini")));
    {
        auto s = sheet();
        ScriptedMessageBoxes boxes;
        s->btnTelepites->click();
        EXPECT_EQ(texts(boxes),
                  QStringList{QStringLiteral("Nem található: ")
                              + QDir::toNativeSeparators(QDir(mappa).filePath(QStringLiteral("config_temp.ini")))});
    }
    EXPECT_FALSE(QFile::exists(config));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("xdg/autostart/PTellInterface.desktop"))));
    EXPECT_EQ(value(QStringLiteral("SELECT DBName FROM PTell_SoapRequest")).toString(), QStringLiteral("regi"));
}

TEST_P(GyVSzocPSTest, AutostartThatCannotBeWrittenNamesTheSupportTelephone)
{
    const QString mappa = ptellFolder();
    SettingsKey suite = SettingsKey::suite();
    suite.writeString(SuiteSettingsSection, QStringLiteral("TamogatasTelefon"), QStringLiteral("+36 1 234 5678"));
    suite.sync();
    // a file where the autostart folder should be
    QDir().mkpath(path(QStringLiteral("xdg")));
    // A plain file in this place makes it impossible to create the autostart folder under the same
    // name.
    QFile blokk(path(QStringLiteral("xdg/autostart")));
    ASSERT_TRUE(blokk.open(QIODevice::WriteOnly));
    blokk.close();
    writeProgramConnection(QStringLiteral("Provider=SQLite;Data Source=") + path(QStringLiteral("pentavo_helyi.db")));
    auto s = sheet();
    ScriptedMessageBoxes boxes;
    s->btnTelepites->click();
    // The failure does not stop the set-up: a second message follows and config.ini is written.
    // The size is asserted, since first needs an entry.
    ASSERT_EQ(texts(boxes).size(), 2);
    EXPECT_EQ(texts(boxes).first(),
              QStringLiteral("Nem sikerült beállítani az automatikus indítást.\rA kézi beállításához "
                             "kérje munkatársunk segítségét. Tel:+36 1 234 5678"));
    // The file x need not exist; it only gives the absolute path of the test's folder. With SQLite
    // the user and password are 0.
    EXPECT_EQ(gyvPSFajl(QDir(mappa).filePath(QStringLiteral("config.ini"))),
              (QStringLiteral("jdbc:sqlite:") + QFileInfo(path(QStringLiteral("x"))).absolutePath()
               + QStringLiteral("/{0}|0|0|pentavo_helyi.db"))
                  .toUtf8());
}

TEST_P(GyVSzocPSTest, StopAndRestartWriteEveryListedDatabaseAndNameTheFailures)
{
    const QString a = serviceDb(QStringLiteral("pentavo_a.db"));
    const QString b = serviceDb(QStringLiteral("pentavo_b.db"));
    // The database that cannot be opened stands between the other two, so the command in B shows
    // that the round goes on past a failure.
    databases({{QStringLiteral("A"), QStringLiteral("Provider=SQLite;Data Source=") + a},
               {QStringLiteral("Hiányzó"),
                QStringLiteral("Provider=SQLite;Data Source=") + path(QStringLiteral("pentavo_c.db"))},
               {QStringLiteral("B"), QStringLiteral("Provider=SQLite;Data Source=") + b}});
    auto s = sheet();
    EXPECT_TRUE(chooseTab(s->PageControl1, s->TSPtell));
    // The missing file is listed all the same; the list looks at connections, not at files.
    ASSERT_EQ(s->clbAdatbazisok->count(), 3);
    // With no database ticked the commands still reach A and B, so they go by the list and not by
    // the ticks.
    s->btnEgySe->click();
    for (const auto &[gomb, jobErtek, uzenet] :
         {std::tuple{s->btnLeallitas, 6, "A szolgáltatás hamarosan leáll"},
          std::tuple{s->btnUjrainditas, 5, "A szolgáltatás hamarosan újraindul"}}) {
        ScriptedMessageBoxes boxes;
        gomb->click();
        EXPECT_EQ(texts(boxes),
                  (QStringList{QStringLiteral("Az alábbi adatbázisokba nem sikerült a parancsot beírni:\r"
                                              "Hiányzó (pentavo_c.db)"),
                               QString::fromUtf8(uzenet)}));
        // The stop writes 6 and the restart then 5 over it, in both files.
        EXPECT_EQ(job(a).toInt(), jobErtek);
        EXPECT_EQ(job(b).toInt(), jobErtek);
    }
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("pentavo_c.db"))));

    // An empty list sends nothing but still tells.
    databases({});
    auto ures = sheet();
    ScriptedMessageBoxes boxes;
    ures->btnLeallitas->click();
    EXPECT_EQ(texts(boxes), QStringList{QStringLiteral("A szolgáltatás hamarosan leáll")});
}

TEST_P(GyVSzocPSTest, SignOfLifeAnsweredOrSilentWhileTheSheetWorks)
{
    const QSqlDatabase adb = conn();
    auto s = sheet();
    // The small interval keeps the wait for a missing answer short.
    s->setPingIdokoz(5);
    ScriptedMessageBoxes boxes;
    // The stand-in answers a question when it sees one.
    QTimer szolgaltatas;
    const QDateTime ido(QDate(2025, 5, 6), QTime(7, 8, 9));
    QObject::connect(&szolgaltatas, &QTimer::timeout, [&] {
        // Answers only a pending question, then sets ask back to 0 along with the time, so one
        // question gets one answer.
        if (runScalar(adb, QStringLiteral("SELECT ask FROM PTell_WSPARAMS")).toInt() == 1)
            runStatement(adb, QStringLiteral("UPDATE PTell_WSPARAMS SET ping = ?, ask = 0"), {d().dateTimeToSql(ido)});
    });
    szolgaltatas.start(15);
    // The click returns while the question is still open; the answer arrives later through the
    // event loop.
    s->btnPing->click();
    EXPECT_TRUE(s->PingFut());
    // isHidden looks at the label's own state and so works on a sheet that is not shown.
    EXPECT_FALSE(s->lbPingVarakozas->isHidden());
    EXPECT_FALSE(s->btnPing->isEnabled());
    // The sheet answers input meanwhile.
    s->btnMind->click();
    s->cbChb_kerelem->click();
    EXPECT_TRUE(s->cbChb_kerelem->isChecked());
    EXPECT_EVENTUALLY_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(texts(boxes).first(), QStringLiteral("A Ptell interfész szerver program válasza: 2025.05.06 07:08:09"));
    EXPECT_FALSE(s->PingFut());
    EXPECT_TRUE(s->btnPing->isEnabled());
    EXPECT_TRUE(s->lbPingVarakozas->isHidden());

    // The first round has stored a time, yet silence is reported: an old answer does not count for
    // a new question.
    szolgaltatas.stop();
    boxes.clear();
    s->btnPing->click();
    EXPECT_EVENTUALLY_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(texts(boxes).first(), QStringLiteral("A Ptell interfész szerver program nem válaszol."));
}

TEST_P(GyVSzocPSTest, ArchivedKindIsRestored)
{
    exec(QStringLiteral(
        "INSERT INTO EllForma (EllFormaID, EllForma, Fizetes, ModulID) VALUES (7001, 'Régi segély', 'P', 2)"));
    exec(QStringLiteral(
        "INSERT INTO EllForma (EllFormaID, EllForma, Fizetes, ModulID) VALUES (7003, 'Gyermek régi', 'P', 3)"));
    auto s = sheet();
    // The kind of module 3 belongs to the other program and is not offered here.
    ASSERT_EQ(s->cbArchiv->count(), 1);
    EXPECT_EQ(s->cbArchiv->itemText(0), QStringLiteral("Régi segély / Pénzben"));
    EXPECT_EQ(s->cbArchiv->currentIndex(), -1);
    ScriptedMessageBoxes boxes;
    s->btnVisszaallitas->click();
    EXPECT_TRUE(chooseIndexByKeys(s->cbArchiv, 0));
    s->btnVisszaallitas->click();
    EXPECT_EQ(texts(boxes),
              (QStringList{QStringLiteral("Nincs kiválaszott támogatás."),
                           QStringLiteral("A támogatást visszaállítottuk az archívumból.")}));
    EXPECT_EQ(value(QStringLiteral("SELECT ModulID FROM EllForma WHERE EllFormaID = 7001")).toInt(), 14);
    // The list is filled again after a restore, so the kind cannot be chosen twice.
    EXPECT_EQ(s->cbArchiv->count(), 0);
    EXPECT_EQ(s->cbArchiv->currentIndex(), -1);
}

TEST_P(GyVSzocPSTest, WithoutTheRightTheAdministratorPagesAreDisabled)
{
    municipalities();
    exec(QStringLiteral("INSERT INTO DBParams (ParamName, ParamStr) VALUES ('ONKSZERVEZET', '0101')"));
    // The account is valid for a year, so the pages are disabled for want of the right and not
    // because the account has expired.
    const int user = addUser(QStringLiteral("ugyintezo"), QStringLiteral("Jelszo1234!"), QStringLiteral("Ügyintéző"),
                             QDateTime::currentDateTime().addYears(1));
    EXPECT_EQ(lap(
                  [&](TfrmGyVSzocPS &s) {
                      EXPECT_FALSE(s.Rendszergazda());
                      for (QWidget *page : {s.TSSpecialis, s.TSPtell, s.TSArchiv})
                          EXPECT_FALSE(s.PageControl1->isTabEnabled(s.PageControl1->indexOf(page)));
                      for (QWidget *page : {s.TSIratminta, s.TSHatszam, s.TSEgyeb})
                          EXPECT_TRUE(s.PageControl1->isTabEnabled(s.PageControl1->indexOf(page)));
                      // The municipality is out of the user's reach on its disabled page.
                      EXPECT_FALSE(s.cbOnkSzervezet->isEnabled());
                      // The keys have no effect on a disabled box, so false is the expected
                      // result.
                      EXPECT_FALSE(chooseIndexByKeys(s.cbOnkSzervezet, 2));
                      // The mask is on a page that stays open to this user. OK has to store it and
                      // still leave the stored municipality 0101 alone.
                      retype(s.FrameHatszamMaskSettings->cbMask, QStringLiteral("[FOSZAM]-[ALSZAM]"));
                      s.OKBtn->click();
                  },
                  1, user),
              IDOK);
    EXPECT_EQ(param(QStringLiteral("ONKSZERVEZET")), QStringLiteral("0101"));
    EXPECT_EQ(param(QStringLiteral("HatarozatszamMask")), QStringLiteral("[FOSZAM]-[ALSZAM]"));
    // The administrators hold it in both programs.
    EXPECT_EQ(value(QStringLiteral(
                        "SELECT COUNT(*) FROM AdmJogCsop WHERE JogID = ? AND CsoportID = 2 AND TipusID IN (13, 14)"),
                    {GyVSzocPS::AdminJog})
                  .toInt(),
              2);
}

KALVORA_DB_TEST_SUITE(GyVSzocPSOnBothEnginesTest);
// Parameterised tests run only once their suite is instantiated; this covers the tests not written
// under the alias.
KALVORA_WINDOW_TEST_SUITE(GyVSzocPSTest);

#include "GyVSzocPSTest.moc"
