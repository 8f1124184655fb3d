/*
 * Runs the main window of a database program from creation to exit. The constructor wires the
 * actions, menus and timers; FormCreate then reads config.ini, checks the database server, logs
 * the user in and compares versions. Several of these steps can call Terminate, which sets
 * m_bTerminated, and the steps that follow test that flag before going on. The login fills m_nUser
 * and m_rights, from which RefreshComponent decides which numbered actions are visible. The first
 * show starts the repair timer, whose run enables the menus and loads the information panel.
 */
#include "common/ui/administration/MainBase.h"

#include "common/ui/administration/AdmJog.h"
#include "common/ui/administration/Backup.h"
#include "common/ui/administration/Bejelentkezes.h"
#include "common/ui/administration/ChangeLog.h"
#include "common/ui/administration/Felhasznalok.h"
#include "common/ui/administration/HivatalAdatok.h"
#include "common/ui/administration/Information.h"
#include "common/ui/administration/JelszoCsere.h"
#include "common/ui/administration/JogCsoport.h"
#include "common/ui/administration/Kapcsolat.h"
#include "common/ui/administration/LowVersionSQLWarning.h"
#include "common/ui/administration/MainBaseMemo.h"
#include "common/ui/administration/ProgramStart.h"
#include "common/ui/administration/RepairPack.h"
#include "common/ui/administration/Splash.h"
#include "common/ui/administration/WhatIsNew.h"
#include "common/ui/base/AboutBox.h"
#include "common/model/base/DataModule.h"
#include "common/model/base/ErrorLog.h"
#include "common/ui/base/PropertySheet.h"
#include "common/model/base/ProgramIdentity.h"
#include "common/ui/base/SaveFileDialog.h"
#include "common/model/base/UserIds.h"
#include "common/model/base/Version.h"
#include "common/ui/base/Wait.h"
#include "platform/data/Dialect.h"
#include "platform/process/Process.h"
#include "platform/ui/ObjectTag.h"
#include "ui_MainBase.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QStatusTipEvent>
#include <QUrl>
#include <QVBoxLayout>
#include <cmath>
#include <memory>
#include <optional>

namespace {

// The flag is kept apart from the list so that a list which was set but is empty still replaces
// the application's own arguments.
QStringList g_programArguments;
bool g_programArgumentsSet = false;

// The value is trimmed, so a setting made of blanks counts as unset; the callers test the result
// with isEmpty.
QString suiteSetting(const QString &name)
{
    return SettingsKey::suite().readString(SuiteSettingsSection, name).trimmed();
}

// The sentence of the messages that send the user to the support line.
QString supportPhoneSentence()
{
    const QString phone = suiteSetting(SupportPhoneValue);
    return phone.isEmpty() ? QStringLiteral("Kérjük, hívja ügyfélszolgálatunkat!")
                           : QStringLiteral("Kérjük, hívja ügyfélszolgálatunkat a %1 telefonszámon!").arg(phone);
}

// "release.build" of the running program's version.
QString releaseAndBuild()
{
    // Release 3 and build 12 give "3.12". ExecuteCheckUpdate compares this text with the version
    // the database requires, so its form must stay the same.
    const VersionResource v = programVersionResource();
    return QStringLiteral("%1.%2").arg(v.Release).arg(v.Build);
}

QString majorAndMinor()
{
    const VersionResource v = programVersionResource();
    return QStringLiteral("%1.%2").arg(v.Major).arg(v.Minor);
}

// The value of a float database parameter as SQL text of the original showed it; none when the
// parameter is missing.
QString floatParamText(const QString &name)
{
    // Six significant digits are kept, so 12.3456789 becomes "12.3457" and 7.50 becomes "7.5". The
    // missing value is a null string, which getVerzioInfo tells apart by isNull.
    const QVariant v = DataModule1->RunSQL(QStringLiteral("SELECT ParamFloat FROM DBParams WHERE ParamName = ?"),
                                           QString(), {name});
    if (v.isNull())
        return QString();
    return QString::number(v.toDouble(), 'g', 6);
}

// True when CheckVersion must not compare versions: either the program's identity says so or the
// executable's base name is one of the two listed, in upper or lower case.
bool isVersionFreeProgram()
{
    if (programIdentity().SkipsVersionCheck())
        return true;
    const QString name = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    return name.compare(QLatin1String("Perulan"), Qt::CaseInsensitive) == 0
        || name.compare(QLatin1String("Gestolar"), Qt::CaseInsensitive) == 0;
}

// Goes by the executable's base name, without its extension and whatever its case; renaming the
// executable changes the answer. ExecuteCheckUpdate uses it to skip the required version.
bool isSuiteManager()
{
    return QFileInfo(QCoreApplication::applicationFilePath())
               .completeBaseName()
               .compare(QLatin1String("Gestolar"), Qt::CaseInsensitive)
        == 0;
}

} // namespace

// ---------------------------------------------------------------------------
// Free routines

QStringList MainProgramArguments()
{
    return g_programArgumentsSet ? g_programArguments : QCoreApplication::arguments();
}

// Must run before the first login to have an effect there, since aBejelentkezesExecute reads the
// login switches from these arguments.
void SetMainProgramArguments(const QStringList &arguments)
{
    g_programArguments = arguments;
    g_programArgumentsSet = true;
}

// Drops the entries named Password or Pwd, in any case and with blanks around the name, and keeps
// the others in their order. "Server=a;Password=x;Database=b" becomes "Server=a;Database=b".
QString ConnectionStringWithoutPassword(const QString &connectionString)
{
    const QStringList entries = connectionString.split(QLatin1Char(';'));
    QStringList kept;
    for (const QString &entry : entries) {
        const QString name = entry.section(QLatin1Char('='), 0, 0).trimmed();
        // An entry without an equals sign is no name and value pair, so it is kept even when its
        // text is "Password".
        if (entry.contains(QLatin1Char('='))
            && (name.compare(QLatin1String("Password"), Qt::CaseInsensitive) == 0
                || name.compare(QLatin1String("Pwd"), Qt::CaseInsensitive) == 0))
            continue;
        kept << entry;
    }
    return kept.join(QLatin1Char(';'));
}

QStringList UpdateCheckerArguments(const QString &exeVersion, const QString &connectionString, bool novrest)
{
    // The four arguments go by position: program name, version, connection string without
    // password, and 1 or 0 for novrest. Changing their order changes what the started program
    // reads.
    return {TDataModule1::ProgramFileName(), exeVersion, ConnectionStringWithoutPassword(connectionString),
            novrest ? QStringLiteral("1") : QStringLiteral("0")};
}

QString UpdateCheckerPath()
{
    const QString configured = suiteSetting(UpdateCheckerProgramValue);
    // A configured program is looked up by findExecutable; without one the default path below the
    // program folder is returned without a check that the file exists. The caller starts nothing
    // when the path is empty.
    if (!configured.isEmpty())
        return findExecutable(configured);
    return QDir(MainProgramFolder()).filePath(QStringLiteral("Novrest/Novrest2.exe"));
}

QStringList VersionStopLines(double required, double found)
{
    // The caller passes two versions that differ. With required 7.5 and found 7.4 the first line
    // says the database is older; any other pair, an equal one included, gets the text for a newer
    // database.
    QStringList lines;
    lines << (found < required ? QStringLiteral("Az adatbázis verziószáma kisebb mind a programnak.")
                               : QStringLiteral("Az adatbázis verziószáma nagyobb mind a programnak."));
    lines << QStringLiteral("A hibás működés elkerülése végett program leáll.")
          << QStringLiteral("A helyes működéshez szerezze be a frissitést!")
          << QStringLiteral("A programhoz szükséges verzió: %1.").arg(FloatToStrEx(required, QLatin1Char('.'), 3))
          << QStringLiteral("Az adatbázis verzió verzió: %1.").arg(FloatToStrEx(found, QLatin1Char('.'), 3));
    return lines;
}

// ---------------------------------------------------------------------------
// Construction

TfrmMainBase::TfrmMainBase(QObject *AOwner)
    : TfrmBase(AOwner, 0, FormStylePlain)
{
    setObjectName(QStringLiteral("frmMainBase"));
    setWindowTitle(programIdentity().Title);
    setMinimumSize(800, 400);
    resize(1000, 700);
    createMainDesign();
}

TfrmMainBase::~TfrmMainBase()
{
    // The registration is cleared only while it still points to this window's area, so a main
    // window made later keeps its own.
    if (mainMdiArea() == MdiArea)
        setMainMdiArea(nullptr);
}

// Called once from the constructor, so the actions, the status panels and the timers exist before
// FormCreate runs. Terminate relies on that: it stops both timers even when config.ini cannot be
// read.
void TfrmMainBase::createMainDesign()
{
    // The fixed design: actions, menus, tool bars and the client area with its panels.
    Ui::TfrmMainBase::setupUi(this);
    auto *layout = MainLayout;
    layout->setMenuBar(MainMenu1);
    btnTeszt->raise();

    // Actions: every action of the list hides the information panel before its own work.
    for (QAction *a : ActionList1->actions())
        connect(a, &QAction::triggered, this, [this, a] { actionExecuted(a); });
    // These actions are not in the list that the loop above walked, so they are added here and get
    // the same connection. Qt calls slots in the order they were connected, so actionExecuted runs
    // before the handlers connected further down.
    for (QAction *a : {aBejelentkezes,
                       aPasswordChange,
                       aFelhasznalo,
                       aJogCsop,
                       aAdmJog,
                       aHivatal,
                       aConnection,
                       aViewToolbar,
                       aViewStatusbar,
                       AReklam,
                       aReklamMegjelenites,
                       aInformation,
                       aWhatIsNew,
                       aDoc,
                       A_NapKalkulator,
                       aTavasz,
                       WindowCascade1,
                       WindowTileVertical1,
                       WindowTileHorizontal1,
                       WindowMinimizeAll1,
                       WindowArrange1}) {
        ActionList1->addAction(a);
        connect(a, &QAction::triggered, this, [this, a] { actionExecuted(a); });
    }
    aProperty->setText(QStringLiteral("Beállítások"));
    setActionTag(aProperty, 4);
    FileExit1->setText(QStringLiteral("Kilépés"));
    FileClose1->setText(QStringLiteral("Bezár"));

    // The close-window command closes the active child window, not the main window.
    disconnect(FileClose1, &QAction::triggered, this, nullptr);
    // The disconnect above also removed the actionExecuted connection made by the loop, so this
    // handler calls it itself.
    connect(FileClose1, &QAction::triggered, this, [this] {
        actionExecuted(FileClose1);
        // A child form is closed through its own Close; a frame whose content is no TfrmBase is
        // closed as a plain MDI window.
        if (auto *child = qobject_cast<TfrmBase *>(ActiveMDIChild()))
            child->Close();
        else if (QMdiSubWindow *frame = MdiArea->activeSubWindow())
            frame->close();
    });
    ActionList1->setOnUpdate(FileClose1, [this](QAction *a) { a->setEnabled(ActiveMDIChild() != nullptr); });
    // Changing the user needs an area without child windows and no login already under way;
    // CanBejelentkezes is false while the login dialog is open.
    ActionList1->setOnUpdate(aBejelentkezes,
                             [this](QAction *a) { a->setEnabled(MDIChildCount() == 0 && CanBejelentkezes); });
    ActionList1->setOnUpdate(aConnection, [this](QAction *a) { a->setEnabled(MDIChildCount() == 0); });
    ActionList1->setOnUpdate(aJogCsop, [this](QAction *a) { a->setEnabled(MDIChildCount() == 0); });

    connect(aBejelentkezes, &QAction::triggered, this, [this] { aBejelentkezesExecute(); });
    connect(aPasswordChange, &QAction::triggered, this, [this] { ShowPasswordChangeDlg(this, m_nUser); });
    connect(aFelhasznalo, &QAction::triggered, this, [this] { ShowFelhasznaloFrm(this, m_nUser, true); });
    connect(aJogCsop, &QAction::triggered, this, [this] { ShowJogCsoportFrm(this, m_nUser, 0, true); });
    connect(aAdmJog, &QAction::triggered, this, [this] { ShowAdmJogFrm(this, m_nUser, true); });
    connect(aHivatal, &QAction::triggered, this, [this] { ShowHivatalAdatokFrm(this, m_nUser, true); });
    connect(aConnection, &QAction::triggered, this, [this] { aConnectionExecute(); });
    // The toggled signal is used because it also fires when code changes the check mark, as
    // SerializeRegIniFile does when it reads the settings; triggered would fire on the user's
    // choice alone.
    connect(aViewToolbar, &QAction::toggled, this, [this](bool on) { CoolBar1->setVisible(on); });
    connect(aViewStatusbar, &QAction::toggled, this, [this](bool on) { StatusBar->setVisible(on); });
    connect(AReklam, &QAction::triggered, this, [this] { AReklamExecute(); });
    connect(aReklamMegjelenites, &QAction::triggered, this, [this] { aReklamMegjelenitesExecute(); });
    connect(aInformation, &QAction::triggered, this, [this] { ShowSystemInformationDlg(this, m_nUser); });
    connect(aWhatIsNew, &QAction::triggered, this, [this] { ShowWhatIsNewDlg(this); });
    connect(aDoc, &QAction::triggered, this, [this] { aDocExecute(); });
    connect(A_NapKalkulator, &QAction::triggered, this, [this] { A_NapKalkulatorExecute(); });
    connect(aTavasz, &QAction::triggered, this, [this] { aTavaszExecute(); });
    connect(HelpAbout1, &QAction::triggered, this, [this] { ShowAboutDlg(this); });

    // Menu entries and tool buttons of the base window's own actions.
    mTorzsadat->addSeparator();
    mTorzsadat->addAction(aProperty);
    mTorzsadat->addSeparator();
    mTorzsadat->addAction(FileClose1);
    mTorzsadat->addAction(FileCloseAll1);
    mTorzsadat->addSeparator();
    mTorzsadat->addAction(FileExit1);
    mSzerkesztes->addAction(EditCut1);
    mSzerkesztes->addAction(EditCopy1);
    mSzerkesztes->addAction(EditPaste1);
    // The first argument is the entry to insert before, so HelpAbout1 lands above aTavasz.
    mSugo->insertAction(aTavasz, HelpAbout1);
    ToolBar1->addAction(EditCut1);
    ToolBar1->addAction(EditCopy1);
    ToolBar1->addAction(EditPaste1);
    // The main window creates, opens and saves nothing itself: Ctrl+N, Ctrl+O and Ctrl+S belong
    // to the child window inside it (two owners of a key would leave it doing nothing).
    for (QAction *unused : {FileNew1, FileOpen1, FileSaveAs1})
        unused->setShortcut(QKeySequence());
    // Cut, copy and paste act on the focused editor in whichever window: the menu shows their keys,
    // the child window's own actions (or the editor itself) answer them.
    for (QAction *edit : {EditCut1, EditCopy1, EditPaste1})
        edit->setShortcutContext(Qt::WidgetShortcut);
    // The connection's menu entry is hidden: the action is reached by the program's own means.
    connect(mConnectionItem, &QAction::triggered, aConnection, &QAction::trigger);
    mAlkalmazas->menuAction()->setVisible(false);

    // Client area: the child windows, with the fix note, the information panel and the day
    // calculator over them.
    setMainMdiArea(MdiArea);
    // Child windows that reach beyond the area are reached by scrolling; the main window keeps
    // its size whatever the children's minimum sizes.
    MdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    MdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    connect(WindowCascade1, &QAction::triggered, MdiArea, &QMdiArea::cascadeSubWindows);
    connect(WindowTileVertical1, &QAction::triggered, this, [this] { TileChildren(Qt::Vertical); });
    connect(WindowTileHorizontal1, &QAction::triggered, this, [this] { TileChildren(Qt::Horizontal); });
    connect(WindowArrange1, &QAction::triggered, this, [this] { ArrangeIcons(); });
    connect(Window1, &QMenu::aboutToShow, this, [this] { Window1Popup(); });
    connect(WindowMinimizeAll1, &QAction::triggered, this, [this] {
        for (QMdiSubWindow *frame : MdiArea->subWindowList())
            frame->showMinimized();
    });
    connect(btnReklamNyomtatas, &QPushButton::clicked, this, [this] { btnReklamNyomtatasClick(); });
    connect(btnReklamMentes, &QPushButton::clicked, this, [this] { btnReklamMentesClick(); });
    connect(btnValtozasok, &QPushButton::clicked, this, [this] { btnValtozasokClick(); });
    connect(BTN_NapotSzamol, &QPushButton::clicked, this, [this] { BTN_NapotSzamolClick(); });
    connect(btnNaptarBezar, &QPushButton::clicked, Panel_NaptarKalkulator, &QWidget::hide);
    connect(btnTeszt, &QPushButton::clicked, this, [this] {
        btnTeszt->hide();
        Panel_NaptarKalkulator->show();
    });

    // Status bar: three panels.
    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    const int widths[] = {200, 300, 50};
    for (int i = 0; i < 3; ++i) {
        auto *panel = new QLabel(StatusBar);
        panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        panel->setMinimumWidth(widths[i]);
        if (i == 1)
            panel->setAlignment(Qt::AlignCenter);
        // The third panel has stretch 1 and takes the width the other two leave. The numbers above
        // are minimum widths; resizeEvent later replaces the first one with a third of the bar's
        // width.
        StatusBar->addWidget(panel, i == 2 ? 1 : 0);
        StatusPanels << panel;
    }
    layout->addWidget(StatusBar);

    // Created but not started: showEvent starts it on the first show, and Terminate and FormClose
    // stop it.
    tmRepairPack = new QTimer(this);
    tmRepairPack->setObjectName(QStringLiteral("tmRepairPack"));
    connect(tmRepairPack, &QTimer::timeout, this, [this] { tmRepairPackTimer(); });
    tmMenuEnable = new QTimer(this);
    tmMenuEnable->setObjectName(QStringLiteral("tmMenuEnable"));
    // Three seconds after a repair run begins the menus are enabled even if that run failed;
    // runRepairPack starts this timer.
    tmMenuEnable->setInterval(3000);
    connect(tmMenuEnable, &QTimer::timeout, this, [this] { tmMenuEnableTimer(); });
}

// ---------------------------------------------------------------------------
// Creation

bool TfrmMainBase::readConfigIni()
{
    // Fills CONFIG_DB and CONFIG_NEXT_UPDATE. On a missing file or a bad DB value it shows an
    // error, calls Terminate with ExitConfigMissing and returns false; FormCreate then stops at
    // once.
    QFile file(QDir(MainProgramFolder()).filePath(QStringLiteral("config.ini")));
    if (!file.exists() || !file.open(QIODevice::ReadOnly)) {
        SoundMessageDlg2(QStringLiteral("Nem található egy indításhoz szükséges fájl: config.ini\r")
                             + supportPhoneSentence(),
                         mkError, MB_OK);
        Terminate(ExitConfigMissing);
        return false;
    }
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    // An optional tells "not seen yet" from "seen but empty": the first DB line and the first
    // UPDATE line win, and later ones of the same name are ignored.
    std::optional<QString> db;
    std::optional<QString> update;
    for (const QString &line : lines) {
        // The split is at the first equals sign, so a value may hold further ones: "UPDATE=a=b"
        // gives "a=b". Lines without the sign, such as section headings, are passed over.
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        const QString name = line.left(eq).trimmed();
        if (!db && name.compare(QLatin1String("DB"), Qt::CaseInsensitive) == 0)
            db = line.mid(eq + 1).trimmed();
        else if (!update && name.compare(QLatin1String("UPDATE"), Qt::CaseInsensitive) == 0)
            update = line.mid(eq + 1).trimmed();
    }
    try {
        const QString text = db.value_or(QString());
        // A missing DB line and an empty one end here alike, because an empty text is raised as a
        // conversion error before the number is read. There is no default database version.
        if (text.isEmpty())
            throw EConvertError(QStringLiteral("'%1' nem érvényes szám.").arg(text));
        CONFIG_DB = MyStrToFloat(text, 0);
    } catch (const EConvertError &e) {
        SoundMessageDlg2(e.message(), mkError, MB_OK);
        Terminate(ExitConfigMissing);
        return false;
    }
    // UPDATE may be missing; the value is then an empty string and the start goes on.
    CONFIG_NEXT_UPDATE = update.value_or(QString());
    return true;
}

// Prepares the window up to the point where ShowMainWindow can show it. It returns early in three
// places, each after Terminate has set m_bTerminated, so later code must test that flag before it
// counts on a user or on rights.
void TfrmMainBase::FormCreate(QObject *Sender)
{
    LoginDolgozoID = 0;
    if (!readConfigIni())
        return;
    // The menus stay disabled until the first repair run ends or tmMenuEnable fires, both of which
    // come after the window is shown.
    SetMenuEnabled(false);
    FontosLabel->clear();
    called_ExecuteJavitasvisible = false;
    CanBejelentkezes = true;
    // The setting can only switch the program to offline; when it is off, an Offline value already
    // set in the identity stays.
    if (readSuiteNetx())
        programIdentity().Offline = true;
    nincs_internet = programIdentity().Offline;
    // The date format is fixed by the code ("yyyy.MM.dd" everywhere): nothing to set here.

    TfrmBase::FormCreate(Sender);

    // Runs before the login, so an engine that is refused ends the program with no login dialog.
    // This counts as a normal exit, not as an error.
    if (!CheckOldDatabaseServer(this)) {
        Terminate(ExitNormal);
        return;
    }
    m_ExeVersion = releaseAndBuild();
    getVerzioInfo();

    // Must be set before start(), since the first login alone takes the user name and password
    // from the command line.
    m_bFirstLogin = true;
    // Keeps the designed minimum width. updateMinimumWidth widens the window for a maximised child
    // and needs this value to come back to.
    m_nMinWidthTmp = minimumWidth();
    m_nUser = 0;
    // With no user and no rights yet, the login has to fill both; m_nUser 0 also makes a cancelled
    // first login end the program.
    m_rights.clear();

    TrimMenu(MainMenu1);
    OpenRegIniFile(true);
    // A check mark that keeps its value sends no toggled signal, so the two bars are brought in
    // line with their actions here.
    CoolBar1->setVisible(aViewToolbar->isChecked());
    StatusBar->setVisible(aViewStatusbar->isChecked());

    aWhatIsNew->setVisible(QFileInfo::exists(WhatIsNewFileName()));
    // Without a configured page the entry would have nothing to open, so it is hidden.
    aTavasz->setVisible(!suiteSetting(SupportDeskPageValue).isEmpty());

    BeforeDBOpen(DataModule1);

    const bool welfare = programIdentity().ServesWelfareClients();
    // Needs three things at once: the office's town code, a program that serves welfare clients,
    // and the template folder beside the program.
    UgyfelHatarozat = programIdentity().SelectedOffice.TownCode == UgyfelHatarozatTownCode && welfare
        && QFileInfo::exists(QDir(MainProgramFolder()).filePath(QStringLiteral("iratminta/uhat")));
    bPTELLInterfaceUse = false;
    if (welfare && DataModule1)
        bPTELLInterfaceUse = DataModule1->GetIntDBParam(QStringLiteral("PTELLInterface"), 0) > 0;
    m_dbname = DataModule1 ? DataModule1->GetDBDataBaseName() : QString();

    // The login, the backup form and the update check run inside this call. If one of them ended
    // the program, the caption, the background and the fix note are no longer prepared.
    start();
    if (m_bTerminated)
        return;

    // The caption is kept before the office is added to it, so calcCaption can run again without
    // adding the office twice.
    ex_caption = windowTitle();
    if (DataModule1)
        DataModule1->initDBTipus();
    calcCaption();

    const QString picture = QDir(MainProgramFolder()).filePath(QStringLiteral("main_inline3.jpg"));
    if (QFileInfo::exists(picture)) {
        const QPixmap pixmap(picture);
        if (!pixmap.isNull())
            MdiArea->setBackground(QBrush(pixmap));
    }

    ExecuteJavitasvisible();
    if (DataModule1)
        DataModule1->SetStartVerStatic();

    // Cleared first and again on a database error, so a failed query leaves an empty name and the
    // start goes on.
    UserName.clear();
    if (DataModule1 && DataModule1->Connected()) {
        try {
            UserName = DataModule1
                           ->RunSQL(QStringLiteral("SELECT u.FelhNev FROM AdmUser AS u WHERE u.UserID = ?"), QString(),
                                    {m_nUser})
                           .toString();
        } catch (const DatasetError &) {
            UserName.clear();
        }
    }
    isTVRKUser = m_nUser == ServiceUserID;
}

// The part of the start that talks to the user, in a fixed order: login, backup form, update
// check, start mode. The backup form and the start mode are given or read m_nUser, so the login
// has to come first.
void TfrmMainBase::start()
{
    activateWindow();
    if (HasLogIn()) {
        aBejelentkezesExecute();
        if (m_bTerminated)
            return;
    } else {
        // A program without a login has no user to administer, so the whole menu is hidden.
        mAdministration->menuAction()->setVisible(false);
    }
    ShowAutoBackupFrm(this, m_nUser, true);
    activateWindow();
    ExecuteCheckUpdate();
    if (m_bTerminated)
        return;
    if (programIdentity().ReadsUserStartMode())
        SetIndulasiMod();
}

void TfrmMainBase::Terminate(int exitCode)
{
    // The first exit code wins: a later call, made while the program is already ending, does not
    // replace the reason.
    if (!m_bTerminated)
        m_nExitCode = exitCode;
    m_bTerminated = true;
    tmRepairPack->stop();
    tmMenuEnable->stop();
    // Before the first show there is nothing to hide and no signal is sent; the flag alone makes
    // FormCreate return and ShowMainWindow do nothing. After it, the window is hidden and
    // ProgramEnded carries the code.
    if (m_bShownOnce) {
        hide();
        Q_EMIT ProgramEnded(m_nExitCode);
    }
}

void TfrmMainBase::ShowMainWindow()
{
    if (m_bTerminated)
        return;
    // Both values 0 stand for "no saved position" and centre the window. A window saved exactly at
    // 0,0 is therefore centred as well.
    if (m_nBal != 0 || m_nFent != 0)
        move(m_nBal, m_nFent);
    else
        centerOn(this);
    // The codes are the ones SerializeRegIniFile writes: 1 minimised, 2 maximised, anything else
    // normal. Change them in both places together.
    switch (m_nAblakallapot) {
    case 1: showMinimized(); break;
    case 2: showMaximized(); break;
    default: show(); break;
    }
    raise();
    activateWindow();
    // The program's own icon is every window's icon.
    if (testAttribute(Qt::WA_SetWindowIcon))
        QApplication::setWindowIcon(windowIcon());
}

// The answer decides in start() between asking for a login and hiding the administration menu.
bool TfrmMainBase::HasLogIn()
{
    return true;
}

// Does nothing here. FormCreate calls it after the settings are read and before the first login.
void TfrmMainBase::BeforeDBOpen(TDataModule1 *)
{
}

// ---------------------------------------------------------------------------
// Login, rights and versions

void TfrmMainBase::aBejelentkezesExecute()
{
    // Logs a user in, at the start or in place of the current one. Success sets m_nUser, loads the
    // rights, refreshes the visible actions and checks the version, in that order. CheckVersion
    // may end the program, so a caller must test m_bTerminated afterwards.
    if (m_bTerminated || !DataModule1)
        return;
    // While this is false the login action is disabled and Get_httpreklam keeps the panel hidden;
    // it is set back after the dialog on either outcome.
    CanBejelentkezes = false;
    QString user;
    QString password;
    bool direct = false;
    // The switches are used once. A later change of user starts with empty values and goes through
    // the normal dialog, even if the program was started with a direct login.
    if (m_bFirstLogin) {
        const LoginSwitches switches = ParseLoginSwitches(MainProgramArguments());
        user = switches.userName;
        password = switches.password;
        direct = switches.useDirectLogin;
    }
    // Starts as the current user, and the dialog may change it; m_nUser itself is touched only
    // after a success.
    int id = m_nUser;
    QString fullName;
    const int result = direct
        ? ShowBejelentkezesDlgEx(this, user, password, helyettesitettNev, helyettesitettID, helyettesites, fullName, id)
        : ShowBejelentkezesDlg(this, id, fullName, helyettesitettNev, helyettesitettID, helyettesites);
    password.fill(QLatin1Char(' '));
    m_bFirstLogin = false;

    // Both the OK result and a positive id are required, so an OK without a user is handled as a
    // refusal.
    if (result == IDOK && id > 0) {
        m_nUser = id;
        // Change-log rows written by the database name the logged-in user.
        QSqlDatabase db = DataModule1->adbOmnira();
        QString error;
        // A failure here is only logged and the login goes on.
        if (!Dialect::of(db).setSessionUser(db, m_nUser, &error))
            TDataModule1::ErrorSaveLog(error);
        DataModule1->P_helyettesitettNev = helyettesitettNev;
        DataModule1->P_helyettesites = helyettesites;
        setStatusPanel(1, QStringLiteral("Felhasználó: ") + fullName);
        // The rights must be loaded before RefreshComponent, which hides numbered actions not
        // found in m_rights.
        loadRights();
        RefreshComponent();
        DataModule1->SaveLog(m_nUser, 2, LoginEventText());
        CheckVersion();
    } else if (m_nUser == 0) {
        // Ends the program only when nobody is logged in. When user 5 opens the dialog and
        // cancels, m_nUser is still 5 and the work continues with the old rights.
        Terminate(ExitNormal);
    }
    CanBejelentkezes = true;
    LoginDolgozoID = 0;
}

// Refills m_rights with the right numbers of the user's group for this program. The set is emptied
// first, so with no user, no connection or a failed query it stays empty rather than keeping the
// previous user's rights.
void TfrmMainBase::loadRights()
{
    m_rights.clear();
    if (m_nUser <= 0 || !DataModule1 || !DataModule1->Connected())
        return;
    try {
        Dataset q;
        q.setConnectionName(TDataModule1::adbOmniraName);
        q.setSql(QStringLiteral("SELECT DISTINCT J.JogID FROM AdmJogCsop J, AdmUser F, AdmTipus T "
                                "WHERE J.CsoportID = F.CsoportID AND T.TipusID = J.TipusID "
                                "AND LOWER(T.TipusNev) = LOWER(:TIPUS) AND F.UserID = :USERID"));
        // The program's file name selects its type in AdmTipus; both sides are lowered, so case
        // does not matter. A program without a matching type gets no rights.
        q.setParam(QStringLiteral("TIPUS"), TDataModule1::ProgramFileName());
        q.setParam(QStringLiteral("USERID"), m_nUser);
        q.open();
        for (q.first(); !q.eof(); q.next())
            m_rights.insert(q.fieldByName(QStringLiteral("JogID"))->asInteger());
        q.close();
    } catch (const DatasetError &e) {
        // Without the rights nothing numbered is shown.
        m_rights.clear();
        TDataModule1::ErrorSaveLog(e.message());
    }
}

void TfrmMainBase::RefreshComponent()
{
    TfrmBase::RefreshComponent();
    // An action with a tag above 0 is shown exactly when its number is in m_rights, which both
    // hides and shows again after a change of user. Actions with tag 0 ask for no right and keep
    // their state.
    for (QAction *action : findChildren<QAction *>()) {
        const int tag = actionTag(action);
        if (tag > 0)
            action->setVisible(m_rights.contains(tag));
    }
    // The menu is trimmed last because the loop has just changed which entries are visible.
    TrimMenu(MainMenu1);
}

// Ends the program when the database's version differs from the DB value of config.ini, after
// showing both numbers. It runs at the end of each successful login.
void TfrmMainBase::CheckVersion()
{
    if (isVersionFreeProgram() || !DataModule1)
        return;
    const double v = DataModule1->GetFloatDBParam(QStringLiteral("Version"), -1);
    // Both are floating-point numbers, so they are compared with a tolerance: two versions that
    // differ by rounding alone are equal, while 7.5 and 7.51 are not.
    if (std::fabs(v - CONFIG_DB) < 1e-9)
        return;
    ShowMainBaseMemo(this, QStringLiteral("Figyelmeztetés"), VersionStopLines(CONFIG_DB, v),
                     suiteSetting(SupportWebSiteValue), 323);
    Terminate(ExitNormal);
}

// Copies the user's start settings into DataModule1, where they are read as shared state. Without
// a connection, without a row for the user or on a database error the values there stay as they
// were; an error is logged.
void TfrmMainBase::SetIndulasiMod()
{
    if (!DataModule1 || !DataModule1->Connected())
        return;
    try {
        Dataset qUserAdatok;
        qUserAdatok.setConnectionName(TDataModule1::adbOmniraName);
        qUserAdatok.setSql(QStringList{QStringLiteral("SELECT"), QStringLiteral("\t  U.SzolgalatVagyKozpont"),
                                       QStringLiteral("    ,U.onlyOwnEllatas"),
                                       QStringLiteral("    ,U.onlyReadEllatas"), QStringLiteral("FROM AdmUser AS U"),
                                       QStringLiteral("WHERE"), QStringLiteral("\tU.UserID = :UserID")});
        qUserAdatok.setParam(QStringLiteral("UserID"), m_nUser);
        qUserAdatok.open();
        if (!qUserAdatok.isEmpty()) {
            DataModule1->CSS_GY_INDULASI_MOD = isTVRKUser
                ? 1
                : qUserAdatok.fieldByName(QStringLiteral("SzolgalatVagyKozpont"))->asInteger();
            DataModule1->ONLY_READ_ELLATAS = qUserAdatok.fieldByName(QStringLiteral("onlyReadEllatas"))->asBoolean();
            DataModule1->ONLY_OWN_ELLATAS = qUserAdatok.fieldByName(QStringLiteral("onlyOwnEllatas"))->asBoolean();
        }
    } catch (const DatasetError &e) {
        TDataModule1::ErrorSaveLog(e.message());
    }
}

// Builds the caption from ex_caption, so that must be filled first. With the caption "Program" and
// the office "Minta" the result is "Program - [Minta, Önkormányzat]", which is also set as the
// application's title.
void TfrmMainBase::calcCaption()
{
    // An office without a caption name shows the designed caption alone, never "[, Önkormányzat]".
    const QString name = programIdentity().SelectedOffice.CaptionName.trimmed();
    const QString caption = name.isEmpty()
        ? ex_caption
        : QStringLiteral("%1 - [%2%3]").arg(ex_caption, name, QStringLiteral(", Önkormányzat"));
    setWindowTitle(caption);
    setApplicationTitle(caption);
    QGuiApplication::setApplicationDisplayName(caption);
}

// Does two separate things: it starts the update checker as a process of its own, then compares
// this program's release and build with those the database requires. A difference ends the program
// after a message.
void TfrmMainBase::ExecuteCheckUpdate()
{
    const ProgramIdentity &identity = programIdentity();
    try {
        const bool novrest = readSuiteNovrest(false);
        m_ExeVersion = releaseAndBuild();
        // Offline may have been switched on by FormCreate; then no checker is started, but the
        // comparison with the database below still takes place.
        if (identity.UpdateWatching && !identity.Offline && DataModule1) {
            const QString program = UpdateCheckerPath();
            if (!program.isEmpty())
                startDetached(program, UpdateCheckerArguments(m_ExeVersion, DataModule1->ConnectionString(), novrest),
                              QFileInfo(program).absolutePath());
        }
    } catch (...) {
        // The update checker is optional.
    }

    if (!DataModule1 || !DataModule1->Connected())
        return;
    QVariant r;
    try {
        // A failed query, for instance because the table does not exist, is treated like a missing
        // row: nothing is required.
        r = DataModule1->RunSQL(QStringLiteral("SELECT Version FROM RequiredExeVersion WHERE UPPER(PRG) = ?"),
                                QString(), {TDataModule1::ProgramFileName().toUpper()});
    } catch (const DatasetError &) {
        r = QVariant(); // no required version is kept
    }
    // The versions are compared as text, so "3.1" and "3.10" count as different and a newer
    // program is stopped just like an older one. The suite manager is exempt.
    if (r.isNull() || isSuiteManager() || r.toString() == m_ExeVersion)
        return;
    // If the database version itself differs, the release and build say nothing useful and the
    // message is left out. CheckVersion is the one that handles that difference.
    if (std::fabs(DataModule1->GetFloatDBParam(QStringLiteral("Version"), -1) - CONFIG_DB) >= 1e-9)
        return;
    const QStringList lines{
        QStringLiteral("A %1 program negyedéves frissítés verziója eltér adatbázisban ").arg(applicationTitle()),
        QStringLiteral(" szereplőtől , ezért ajánlott ezen a gépen is lefuttatni a web oldalunkon ")
            + QStringLiteral("\"Letöltések (negyedévet követő frissítést)\"")
            + QStringLiteral(" linknél található frissítést."),
        QStringLiteral(
            "A program és az adatbázis  verzió eltérése hibás működést eredményezhet, ezért a program leáll!"),
        QStringLiteral("Ha a frissítés problémát okoz: ") + supportPhoneSentence(),
        QStringLiteral("Jelenlegi program alverzió:%1").arg(majorAndMinor() + m_ExeVersion),
        QStringLiteral("az adatbázisban szereplő program alverzió:%1").arg(majorAndMinor() + r.toString()),
    };
    ShowMainBaseMemo(this, QStringLiteral("Figyelmeztetés"), lines, suiteSetting(UpdateDownloadPageValue), 323);
    Terminate(ExitNormal);
}

// Shows the newest fix note for this program and database version over the client area. The label
// is hidden first, so no connection, no note or an error leaves it hidden.
void TfrmMainBase::ExecuteJavitasvisible()
{
    called_ExecuteJavitasvisible = true;
    FontosLabel->hide();
    if (!DataModule1 || !DataModule1->Connected())
        return;
    try {
        // The largest ID is taken as the newest note. With no matching row the aggregate gives
        // null, which ends the method on the next test.
        const QVariant id = DataModule1->RunSQL(
            QStringLiteral(
                "SELECT max(ID) AS ID FROM javitasok WHERE Modulok = ? AND CAST(DBVersion AS VARCHAR(10)) LIKE ?"),
            QStringLiteral("ID"), {programIdentity().ProgramType, QString::number(CONFIG_DB)});
        if (id.isNull())
            return;
        const QVariant text = DataModule1->RunSQL(QStringLiteral("SELECT Leiras FROM javitasok WHERE ID = ?"),
                                                  QString(), {id});
        if (text.isNull())
            return;
        // The note is stored as HTML; Javitasstring turns it into the plain text that the label
        // shows.
        Javitasstring->setHtml(text.toString());
        FontosLabel->setText(Javitasstring->toPlainText());
        FontosLabel->show();
        FontosLabel->raise();
        // The counter was read from the settings and is written back by SerializeRegIniFile, so it
        // goes on over program runs.
        ++Javitas_FONTOS_NUMBER;
    } catch (const std::exception &) {
        // No fix note.
    }
}

// With release 3, build 12, Version 7.5 and DBPos 2 the label reads "Verzió: 3.12 / 7.5-2". If
// either parameter is missing, the label is left alone rather than half filled.
void TfrmMainBase::getVerzioInfo()
{
    if (!DataModule1 || !DataModule1->Connected())
        return;
    try {
        const QString version = floatParamText(QStringLiteral("Version"));
        const QString pos = floatParamText(QStringLiteral("DBPos"));
        if (version.isNull() || pos.isNull())
            return;
        LVerzioInfo->setText(QStringLiteral("Verzió: ") + releaseAndBuild() + QStringLiteral(" / ") + version
                             + QLatin1Char('-') + pos);
    } catch (const std::exception &) {
        // The text stays as it was.
    }
}

// ---------------------------------------------------------------------------
// Connection

void TfrmMainBase::aConnectionExecute()
{
    if (!DataModule1)
        return;
    // The dialog edits a copy. A cancel or an unchanged string returns before anything is closed,
    // so the running login survives.
    QString connection = DataModule1->ConnectionString();
    const QString before = connection;
    if (ShowConnectionDlg(this, connection) != IDOK || connection == before)
        return;
    DataModule1->WriteConnectionString(connection);
    DataModule1->Close();
    // The old user has no meaning in the new database. With m_nUser 0, loadRights leaves the set
    // empty, RefreshComponent hides the numbered actions, and cancelling the login that follows
    // ends the program.
    m_nUser = 0;
    setStatusPanel(1, QString());
    loadRights();
    RefreshComponent();
    // If the new connection cannot be opened, the window stays without a user and without the
    // numbered actions, and the connection can be corrected.
    if (DataModule1->Open())
        aBejelentkezesExecute();
}

// ---------------------------------------------------------------------------
// Timers and the information panel

void TfrmMainBase::showEvent(QShowEvent *event)
{
    TfrmBase::showEvent(event);
    // Qt sends a show event after each hiding or minimising too; the steps below belong to the
    // first one. The flag also tells Terminate and FormClose that ProgramEnded has to be sent.
    if (m_bShownOnce)
        return;
    m_bShownOnce = true;
    StopWaiting();
    // Get_httpreklam hides the panel while this file is missing, so a page left by an earlier run
    // is not shown as news.
    QFile::remove(InformationPageFileName());
    tmRepairPack->start(2000);
}

void TfrmMainBase::tmRepairPackTimer()
{
    // The first run comes 2 seconds after the first show, the later ones every 720000 ms, which is
    // 12 minutes.
    tmRepairPack->setInterval(720000);
    runRepairPack();
}

void TfrmMainBase::runRepairPack()
{
    // Started before the search so that the menus are enabled by the timer even when the search
    // throws and the call to SetMenuEnabled below is skipped.
    tmMenuEnable->start();
    try {
        std::unique_ptr<TfRepairPack> search(TfRepairPack::createX(this, tmRepairPack, m_nUser));
        search->doRepair();
        // The search object is destroyed before the panel is loaded, not at the end of the block.
        search.reset();
        Get_httpreklam();
        SetMenuEnabled(true);
    } catch (...) {
        // After an error there are no more periodic runs in this session; tmMenuEnable is left
        // running on purpose of the line above that starts it.
        tmRepairPack->stop();
    }
}

// Fires once for each start: it stops itself, and the next repair run starts it again.
void TfrmMainBase::tmMenuEnableTimer()
{
    SetMenuEnabled(true);
    tmMenuEnable->stop();
}

// Switches the top entries of the menu bar; the actions inside the menus keep their own enabled
// state.
void TfrmMainBase::SetMenuEnabled(bool on)
{
    for (QAction *item : MainMenu1->actions())
        item->setEnabled(on);
}

// Shows or hides the information panel according to the present state, so it can be called
// repeatedly. When offline it returns without touching the panel; otherwise an open child window
// or a missing file hides it.
void TfrmMainBase::Get_httpreklam()
{
    if (nincs_internet)
        return;
    if (MDIChildCount() > 0) {
        PLhtmlreklam->hide();
        return;
    }
    const QString file = InformationPageFileName();
    if (!QFileInfo::exists(file)) {
        PLhtmlreklam->hide();
        return;
    }
    // The panel also needs no login under way and a checked AReklam, so unchecking that action
    // comes here and hides it.
    const bool visible = MDIChildCount() == 0 && CanBejelentkezes && AReklam->isChecked();
    PLhtmlreklam->setVisible(visible);
    if (!visible)
        return;
    PLhtmlreklam->raise();
    ShowWaitFrm(this, QStringLiteral("Információk betöltése..."), QStringLiteral("MS Sans Serif"));
    HTMLViewerReklam->setSource(QUrl::fromLocalFile(file));
    // The address is the same each time, and a browser widget keeps its page when the source does
    // not change; the reload makes it read the file's new content.
    HTMLViewerReklam->reload();
    StopWaiting();
}

void TfrmMainBase::AReklamExecute()
{
    Get_httpreklam();
}

// Called at the start of the wired actions to clear the panel away. The two excepted actions deal
// with the panel themselves through Get_httpreklam, and hiding it first would be undone or
// pointless.
void TfrmMainBase::actionExecuted(QAction *action)
{
    if (action != AReklam && action != aReklamMegjelenites)
        PLhtmlreklam->hide();
}

void TfrmMainBase::btnReklamNyomtatasClick()
{
    // The file is checked again at each click because it can have gone since the panel was filled.
    const QString file = InformationPageFileName();
    if (!QFileInfo::exists(file)) {
        ShowInformationMessage(QStringLiteral("Nincs kinyomtatható információ."));
        return;
    }
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted)
        HTMLViewerReklam->print(&printer);
}

void TfrmMainBase::btnReklamMentesClick()
{
    const QString file = InformationPageFileName();
    if (!QFileInfo::exists(file)) {
        ShowInformationMessage(QStringLiteral("Nincs mentendő információ."));
        return;
    }
    int kind = 1;
    const QString target = ChooseSaveFile(this, QString(), QStringLiteral("HTML dokumentum (*.html)"), &kind,
                                          QStringLiteral("Kalvora információk.html"));
    if (target.isEmpty())
        return;
    QFile in(file);
    QFile out(target);
    // The conditions run from left to right: the target is opened, and thereby emptied, only after
    // the source could be opened. The flush makes an error in writing the buffered data show up
    // here and not after the success message.
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || out.write(in.readAll()) < 0 || !out.flush()) {
        ShowErrorMessage(out.errorString());
        return;
    }
    ShowInformationMessage(QStringLiteral("A dokumentumot lementettük."));
}

void TfrmMainBase::btnValtozasokClick()
{
    ShowChangeLogDlg(this);
}

// ---------------------------------------------------------------------------
// Day calculator and other actions

void TfrmMainBase::A_NapKalkulatorExecute()
{
    // The start date is reset to today at each opening; the number of days and the last result
    // stay.
    dtInduloDatum->setDate(QDate::currentDate());
    Panel_NaptarKalkulator->show();
    Panel_NaptarKalkulator->raise();
}

void TfrmMainBase::BTN_NapotSzamolClick()
{
    // Both ways of counting go through DataModule1, so the calculator does not work without a
    // connection, not even for calendar days.
    if (!DataModule1 || !DataModule1->Connected()) {
        ShowErrorMessage(QStringLiteral("Nincs érvényes adatbázis kapcsolat!"));
        return;
    }
    const QDate start = dtInduloDatum->date();
    const int days = seKulonbseg->value();
    TryShowingError([&] {
        QDate target;
        if (rbNaptariNap->isChecked()) {
            target = DataModule1->dateadd(QStringLiteral("Day"), days, start);
        } else {
            // Days other than calendar days are counted by the database function addMunkanap. The
            // dialect converts the date on the way in and out, because engines store dates in
            // different forms.
            const Dialect &d = Dialect::of(DataModule1->adbOmnira());
            target = d.dateFromSql(
                DataModule1->RunSQL(QStringLiteral("SELECT addMunkanap(?, ?)"), QString(), {d.dateToSql(start), days}));
        }
        // An invalid result leaves the earlier target date on the panel.
        if (target.isValid())
            dtCelDatum->setDate(target);
    });
}

void TfrmMainBase::SetDocumentationFile(const QString &fileName)
{
    // An empty name is allowed and makes aDocExecute open the documentation folder instead of a
    // file.
    m_documentationFile = fileName;
    aDoc->setToolTip(QStringLiteral("dokumentumok\\") + fileName);
    aDoc->setStatusTip(aDoc->toolTip());
}

void TfrmMainBase::aDocExecute()
{
    const QString folder = QDir(MainProgramFolder()).filePath(QStringLiteral("dokumentumok"));
    // With "leiras.pdf" the target is that file in the folder dokumentumok beside the program;
    // without a name it is the folder itself.
    const QString target = m_documentationFile.isEmpty() ? folder : QDir(folder).filePath(m_documentationFile);
    const QString shown = QDir::toNativeSeparators(target);
    const QFileInfo info(target);
    // The kind is checked as well as the existence: a folder where a file is expected counts as
    // not found. This keeps "not found" apart from "no program opens it", which has its own
    // message below.
    if (m_documentationFile.isEmpty() ? !info.isDir() : !info.isFile()) {
        ShowWarningMessage(QStringLiteral("A felhasználói dokumentáció nem található:\r%1").arg(shown));
        return;
    }
    const QUrl url = QUrl::fromLocalFile(m_documentationFile.isEmpty() ? target + QLatin1Char('/') : target);
    if (!QDesktopServices::openUrl(url))
        ShowWarningMessage(
            QStringLiteral("Nincs program, amely megnyitná a felhasználói dokumentációt:\r%1").arg(shown));
}

void TfrmMainBase::aReklamMegjelenitesExecute()
{
    const QString file = InformationPageFileName();
    if (!QFileInfo::exists(file)) {
        ShowInformationMessage(QStringLiteral("Nincs megjeleníthető információ, a fájl nem található:\r%1")
                                   .arg(QDir::toNativeSeparators(file)));
        return;
    }
    // The panel still depends on Get_httpreklam's conditions, so with AReklam unchecked or a child
    // window open it stays hidden.
    Get_httpreklam();
}

void TfrmMainBase::aTavaszExecute()
{
    // The setting is read again at each use. Its text goes through fromUserInput, which accepts an
    // address typed without a scheme.
    const QString page = suiteSetting(SupportDeskPageValue);
    if (!page.isEmpty())
        QDesktopServices::openUrl(QUrl::fromUserInput(page));
}

void TfrmMainBase::aPropertyExecute(QObject *Sender)
{
    // With an active child window its own properties; otherwise the program's settings sheet.
    if (ActiveMDIChild()) {
        TfrmBase::aPropertyExecute(Sender);
        return;
    }
    // Only an accepted sheet can have changed the stored settings, so they are read back on OK
    // alone.
    if (ShowPropertySheet(this, 1) == IDOK)
        ReadSheetSettings();
}

// Takes over the settings at once, without a restart. m_bException decides in
// ApplicationEvents1Exception whether errors are logged.
void TfrmMainBase::ReadSheetSettings()
{
    const SettingsKey riName = SettingsKey::program(programRegistryKeyName());
    m_bException = riName.readBool(ProgramSettingsSection, QStringLiteral("Exception"), true);
    SetIsHighLightColor(riName.readBool(ProgramSettingsSection, QStringLiteral("Aktiv szin van"), false));
    // The present colour is the default, so a missing setting leaves the highlight colour as it
    // is.
    SetHighLightColor(colorFromTColor(
        riName.readInteger(ProgramSettingsSection, QStringLiteral("Aktiv szin"), colorToTColor(HighLightColor()))));
}

// ---------------------------------------------------------------------------
// The "Ablak" menu: arranging the child windows and the list of open windows

QList<QMdiSubWindow *> TfrmMainBase::OpenChildFrames() const
{
    // Creation order keeps the places in the window list and in the tiling steady when another
    // window becomes active. Hidden frames and frames that are just closing are left out.
    QList<QMdiSubWindow *> frames;
    for (QMdiSubWindow *frame : MdiArea->subWindowList(QMdiArea::CreationOrder)) {
        const auto *host = qobject_cast<MdiChildFrame *>(frame);
        if (!frame->isHidden() && !(host && host->isClosing()))
            frames << frame;
    }
    return frames;
}

void TfrmMainBase::TileChildren(Qt::Orientation orientation)
{
    // Minimised windows keep their row at the bottom; the others share the rest of the area:
    // side by side in columns (vertical) or one above the other in rows (horizontal), a grid of
    // about the square root of their number when there are more than three. A window smaller
    // than its minimum size keeps that size (the area scrolls); the main window never grows.
    const QRect area = ArrangeIcons();
    // Filled after ArrangeIcons has put the minimised windows at the bottom, so area covers just
    // the space that remains for these.
    QList<QMdiSubWindow *> frames;
    for (QMdiSubWindow *frame : OpenChildFrames())
        if (!frame->isMinimized())
            frames << frame;
    const int count = static_cast<int>(frames.size());
    if (count == 0 || area.isEmpty())
        return;
    // Seven windows give perLine 2 and lines (7 + 2 - 1) / 2 = 4. Below, each line gets 7 / 4 = 1
    // window and the last 7 % 4 = 3 lines one more: 1 + 2 + 2 + 2. Up to three windows get a line
    // each.
    const int perLine = static_cast<int>(std::sqrt(count)); // windows per line in a grid
    const int lines = count <= 3 ? count : (count + perLine - 1) / perLine;
    const bool columns = orientation == Qt::Vertical;
    // The i-th of n equal parts of length from origin, as its first and its end coordinate.
    const auto part = [](int origin, int length, int i, int n) {
        // Multiplying before dividing makes the end of a part the start of the next, with no gap
        // or overlap. A length of 1000 in three parts gives 0 to 333, 333 to 666 and 666 to 1000.
        return std::pair<int, int>(origin + length * i / n, origin + length * (i + 1) / n);
    };
    int index = 0;
    for (int line = 0; line < lines; ++line) {
        // The later lines take one window more when the windows do not share out evenly.
        const int inLine = count / lines + (line >= lines - count % lines ? 1 : 0);
        const auto [lineFrom, lineTo] = columns ? part(area.left(), area.width(), line, lines)
                                                : part(area.top(), area.height(), line, lines);
        for (int k = 0; k < inLine && index < count; ++k, ++index) {
            const auto [from, to] = columns ? part(area.top(), area.height(), k, inLine)
                                            : part(area.left(), area.width(), k, inLine);
            QMdiSubWindow *frame = frames[index];
            // A maximised window is restored first, so that the geometry set below is the one it
            // really has.
            if (frame->isMaximized())
                frame->showNormal();
            frame->setGeometry(columns ? QRect(lineFrom, from, lineTo - lineFrom, to - from)
                                       : QRect(from, lineFrom, to - from, lineTo - lineFrom));
        }
    }
}

QRect TfrmMainBase::ArrangeIcons()
{
    // Minimised windows in rows along the bottom of the area, left to right; what is left above
    // them is returned.
    const QRect area = MdiArea->viewport()->rect();
    int x = area.left();
    // QRect::bottom() is the last row inside the rectangle, so 1 is added to get the edge. An area
    // 600 high from 0 gives 600, not 599.
    int bottom = area.bottom() + 1;
    int rowHeight = 0;
    int top = bottom;
    for (QMdiSubWindow *frame : OpenChildFrames()) {
        if (!frame->isMinimized())
            continue;
        const QSize size = frame->size();
        // In an area 800 wide, four windows of 200 by 30 end exactly at 800 and stay in one row;
        // the fifth starts a new row above. The first test keeps a window wider than the area in
        // its row instead of leaving an empty one.
        if (x > area.left() && x + size.width() > area.right() + 1) {
            x = area.left();
            bottom -= rowHeight;
            rowHeight = 0;
        }
        frame->move(x, bottom - size.height());
        x += size.width();
        rowHeight = qMax(rowHeight, size.height());
        top = qMin(top, bottom - size.height());
    }
    // With those five windows in an area 600 high, the second row starts at 540 and the rest is
    // 800 by 540. Without minimised windows top is still the lower edge, so the whole area is
    // returned.
    return QRect(area.topLeft(), QPoint(area.right(), top - 1));
}

void TfrmMainBase::Window1Popup()
{
    // The open windows follow the arranging entries, numbered, the active one checked.
    for (QAction *entry : std::as_const(m_windowListEntries)) {
        // The entries of the last opening, the separator included, are taken out before new ones
        // are added; otherwise the list would grow each time the menu opens.
        Window1->removeAction(entry);
        entry->deleteLater();
    }
    m_windowListEntries.clear();
    const QList<QMdiSubWindow *> frames = OpenChildFrames();
    if (frames.isEmpty())
        return;
    m_windowListEntries << Window1->addSeparator();
    int number = 0;
    for (QMdiSubWindow *frame : frames) {
        QString title = frame->widget() ? frame->widget()->windowTitle() : frame->windowTitle();
        // A single ampersand in a menu text marks a shortcut letter, so "A & B" must be written "A
        // && B" to be shown as it is.
        title.replace(QLatin1Char('&'), QStringLiteral("&&"));
        ++number;
        // The first nine windows get their digit as the shortcut key; from the tenth on the title
        // stands alone. The title is filled in last, so a "%1" inside it is not replaced by the
        // number.
        QAction *entry = Window1->addAction(number <= 9 ? QStringLiteral("&%1 %2").arg(number).arg(title) : title);
        entry->setCheckable(true);
        entry->setChecked(frame == MdiArea->activeSubWindow());
        // The entries live until the menu opens again, and the window may be destroyed before
        // that; the guarded pointer is then null and choosing the entry does nothing.
        QPointer<QMdiSubWindow> target(frame);
        connect(entry, &QAction::triggered, this, [this, target] {
            if (!target)
                return;
            if (target->isMinimized())
                target->showNormal();
            MdiArea->setActiveSubWindow(target);
        });
        m_windowListEntries << entry;
    }
}

// ---------------------------------------------------------------------------
// Closing, destruction, settings and other handlers

void TfrmMainBase::FormCloseQuery(QObject *Sender, bool &CanClose)
{
    // Once the program is ending by itself, the user is not asked and cannot stop it.
    if (m_bTerminated) {
        CanClose = true;
        return;
    }
    if (ShowConfirmationMessage(QStringLiteral("Biztosan ki akar lépni?"), MB_YESNO) != IDYES) {
        CanClose = false;
        return;
    }
    // Yes is not the last word: the base class gets CanClose and may still refuse.
    TfrmBase::FormCloseQuery(Sender, CanClose);
}

void TfrmMainBase::FormClose(QObject *Sender, TCloseAction &Action)
{
    TfrmBase::FormClose(Sender, Action);
    // Set after the base class has run, so it overrides the base's choice: the window is hidden,
    // not destroyed, and ProgramEnded tells the listener that the program can end.
    Action = caHide;
    tmRepairPack->stop();
    tmMenuEnable->stop();
    if (m_bShownOnce)
        Q_EMIT ProgramEnded(m_nExitCode);
}

void TfrmMainBase::FormDestroy(QObject *Sender)
{
    TfrmBase::FormDestroy(Sender);
    // The counterpart of the login row written by aBejelentkezesExecute. Without a user or a
    // connection there is nothing to log or nowhere to write it.
    if (m_nUser > 0 && DataModule1 && DataModule1->Connected())
        DataModule1->SaveLog(m_nUser, 3, LogoutEventText());
}

void TfrmMainBase::SerializeRegIniFile(SettingsKey &riName, bool bRead)
{
    // One method serves both directions, chosen by bRead. They are not mirror images: the
    // Exception and Javitasvisible values are read here but not written. Names and sections of the
    // shared values must agree in both halves.
    TfrmBase::SerializeRegIniFile(riName, bRead);
    const QString section = GetRegSectionName();
    if (bRead) {
        m_bException = riName.readBool(ProgramSettingsSection, QStringLiteral("Exception"), true);
        AReklam->setChecked(riName.readBool(ProgramSettingsSection, QStringLiteral("Reklamvisible"), true));
        aViewToolbar->setChecked(riName.readBool(ProgramSettingsSection, QStringLiteral("ToolBar"), true));
        aViewStatusbar->setChecked(riName.readBool(ProgramSettingsSection, QStringLiteral("StatusBar"), true));
        m_nFent = riName.readInteger(section, QStringLiteral("Fent"), 0);
        m_nBal = riName.readInteger(section, QStringLiteral("Bal"), 0);
        m_nAblakallapot = riName.readInteger(section, QStringLiteral("Ablakallapot"), 0);
        Javitas_visible = riName.readBool(ProgramSettingsSection, QStringLiteral("Javitasvisible"), false);
        Javitas_FONTOS_NUMBER = riName.readInteger(ProgramSettingsSection, QStringLiteral("Javitasvisible_number"), 0);
        return;
    }
    riName.writeBool(ProgramSettingsSection, QStringLiteral("ToolBar"), aViewToolbar->isChecked());
    riName.writeBool(ProgramSettingsSection, QStringLiteral("Reklamvisible"), AReklam->isChecked());
    riName.writeBool(ProgramSettingsSection, QStringLiteral("StatusBar"), aViewStatusbar->isChecked());
    const Qt::WindowStates state = windowState();
    const int stateCode = (state & Qt::WindowMinimized) ? 1 : (state & Qt::WindowMaximized) ? 2 : 0;
    // The position is saved only from the normal state. A minimised or maximised window keeps the
    // position stored earlier, so that the next normal start uses it.
    if (stateCode == 0) {
        riName.writeInteger(section, QStringLiteral("Fent"), y());
        riName.writeInteger(section, QStringLiteral("Bal"), x());
    }
    riName.writeInteger(section, QStringLiteral("Ablakallapot"), stateCode);
    riName.writeInteger(ProgramSettingsSection, QStringLiteral("Javitasvisible_number"), Javitas_FONTOS_NUMBER);
}

// The user sees the message in either case; the Exception setting only decides whether it is also
// logged.
void TfrmMainBase::ApplicationEvents1Exception(QObject *Sender, const QString &message)
{
    ShowErrorMessage(message);
    if (m_bException)
        LogException(Sender, QString(), message);
}

void TfrmMainBase::setStatusPanel(int index, const QString &text)
{
    // An index past the last panel is ignored, which also covers a call made before the panels
    // exist.
    if (index < StatusPanels.size())
        StatusPanels[index]->setText(text);
}

void TfrmMainBase::resizeEvent(QResizeEvent *event)
{
    TfrmBase::resizeEvent(event);
    // On a bar 1200 wide the first panel gets at least 400. The list is empty until
    // createMainDesign has built the bar.
    if (!StatusPanels.isEmpty())
        StatusPanels.first()->setMinimumWidth(qMax(0, StatusBar->width() / 3));
    updateMinimumWidth();
}

void TfrmMainBase::updateMinimumWidth()
{
    // The width goes back to the designed minimum unless the active child is maximised and needs
    // more. With a designed minimum of 800 and such a child at 950, the main window cannot be made
    // narrower than 950.
    int width = m_nMinWidthTmp;
    if (QMdiSubWindow *frame = MdiArea->activeSubWindow())
        if (frame->isMaximized() && frame->minimumWidth() > m_nMinWidthTmp)
            width = frame->minimumWidth();
    // Setting the minimum can resize the window and lead back here through resizeEvent; setting it
    // only on a change ends that round.
    if (minimumWidth() != width)
        setMinimumWidth(width);
}

bool TfrmMainBase::event(QEvent *event)
{
    // The tips of menu entries and tool buttons arrive here as events and are shown in this
    // window's own status bar. An empty tip clears the message, and the panels it covered appear
    // again. Returning true ends the event here.
    if (event->type() == QEvent::StatusTip) {
        StatusBar->showMessage(static_cast<QStatusTipEvent *>(event)->tip());
        return true;
    }
    return TfrmBase::event(event);
}
