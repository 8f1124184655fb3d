#pragma once
// TfrmMainBase: the base of the main window of every program. It is a TfrmBase (a plain
// window with the base window's settings, messages and child-window look-ups) that carries the
// menu bar, three tool bars, the multiple-document area in which every register window opens,
// the information panel, the day calculator and the status bar "StatusBar" (three QLabel
// panels: 200 wide, 300 centred, 50).
//
// Its creation carries the second half of the program start (CreateForm<T>(nullptr)):
//   - "config.ini" in the program folder: missing ends the program with exit code 1; "DB" is
//     the database version the program needs ("1,61" and "1.61" both read), "UPDATE" a text;
//   - the database server's version (CheckOldDatabaseServer), the version text;
//   - the login (the dialog, or the "/U" "/P" switches at the first login), the rights on the
//     actions, audit event 2 and the database version check after every successful login;
//   - the automatic backup offer, the update checker, the caption with the office name.
// Cancelling the first login ends the program without the window being shown. A step that ends
// the program sets Terminated() and ExitCode(); the program's own creation handler stops when
// it finds Terminated() after calling the inherited one, and the start then frees the window
// without showing it. While the message loop runs, such a step ends the loop.
//
// Rights: an action of the window (at any depth) whose Tag is above 0 is visible exactly when
// the logged-in user's group holds that right in the running program. The rights are read once
// per login (one query); TrimMenu then hides every submenu left without visible entries.
//
// Settings: "Settings"/Exception, Reklamvisible, ToolBar, StatusBar, Javitasvisible,
// Javitasvisible_number; the window section's Fent, Bal, Ablakallapot.
//
// The update checker: the suite setting "Settings"/NovrestProgram, else "Novrest/Novrest2.exe"
// in the program folder; started without waiting, with the arguments: the program's file name,
// the release and build of its version ("r.b"), the connection string in use without its
// Password entry, and "1" or "0" (the suite's "Settings"/Novrest).

#include "common/ui/base/BaseForm.h"
#include "common/model/base/ProgramFolder.h"

#include <QAction>
#include <QDate>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSpinBox>
#include <QStatusBar>
#include <QString>
#include <QStringList>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QVariant>
#include <exception>
#include "platform/ui/DesignerForm.h"
#include "ui_MainBase.h"

class TDataModule1;

class TfrmMainBase : public TfrmBase, public DesignerForm<Ui::TfrmMainBase> {
    Q_OBJECT
    // The required database version, for the windows that show it (system information).
    Q_PROPERTY(double CONFIG_DB READ ConfigDB)
    Q_PROPERTY(int UserID READ UserID)
public:
    explicit TfrmMainBase(QObject *AOwner = nullptr);
    ~TfrmMainBase() override;

    int UserID() const { return m_nUser; }
    QString Application_ExeVersion() const { return m_ExeVersion; }
    double ConfigDB() const { return CONFIG_DB; }

    // A step of the creation or of a later login ended the program.
    bool Terminated() const { return m_bTerminated; }
    int ExitCode() const { return m_nExitCode; }
    // Ends the program with exitCode: a shown window hides and ends the message loop
    // (ProgramEnded); the exit question is not asked.
    void Terminate(int exitCode);

    // Shows the window at its stored place and state.
    void ShowMainWindow();

    // Compares the database's version with CONFIG_DB; stops the program on a difference.
    virtual void CheckVersion();
    // Whether the program logs users in; true in the base.
    virtual bool HasLogIn();
    // Called with the data module before the window's first database work; empty.
    virtual void BeforeDBOpen(TDataModule1 *Sender);
    // Applies the rights to the actions and tidies the menu.
    void RefreshComponent() override;
    // With an active child window that window's own property action; otherwise the general
    // settings sheet (ShowPropertySheet with mask 1), after whose OK the window reads again what
    // the sheet sets of its own settings ("Exception", the focus highlight).
    void aPropertyExecute(QObject *Sender) override;
    void SerializeRegIniFile(SettingsKey &riName, bool bRead) override;
    // Reads again what the general settings sheet sets of the window's own settings.
    void ReadSheetSettings();

    bool isPTELLUse() const { return bPTELLInterfaceUse; }
    // The start mode of the logged-in user in the data module (program type 9).
    void SetIndulasiMod();
    // The caption with the office name: "<ex_caption> - [<CaptionName>, Önkormányzat]".
    void calcCaption();
    // The user documentation "Felhasználói dokumentáció" opens through the desktop: the file of
    // the program folder's "dokumentumok" (its name in the entry's hint, "dokumentumok\<file>");
    // the folder itself when the program names none.
    void SetDocumentationFile(const QString &fileName);
    void ExecuteCheckUpdate();
    void ExecuteJavitasvisible();
    void getVerzioInfo();
    void runRepairPack();
    void Get_httpreklam();

    // Unhandled exceptions of the application: shown, and logged when m_bException.
    void ApplicationEvents1Exception(QObject *Sender, const QString &message);

    // --- fields ---
    int m_nUser = 0;
    bool m_bFirstLogin = true;
    bool CanBejelentkezes = true;
    bool m_bException = true;
    int m_nMinWidthTmp = 800;
    QString m_ExeVersion;
    QString m_dbname;
    QString ex_caption;
    QString UserName;
    bool isTVRKUser = false;
    int LoginDolgozoID = 0;
    QVariant helyettesitettID;
    QVariant helyettesitettNev;
    bool helyettesites = false;
    int helyettesitoID = 0;
    double CONFIG_DB = 0;
    QString CONFIG_NEXT_UPDATE;
    bool nincs_internet = false;
    bool UgyfelHatarozat = false;
    bool bPTELLInterfaceUse = false;
    bool called_ExecuteJavitasvisible = false;
    bool Javitas_visible = false;
    int Javitas_FONTOS_NUMBER = 0;

    // --- design ---
    QStatusBar *StatusBar = nullptr;
    QList<QLabel *> StatusPanels;
    QTimer *tmRepairPack = nullptr;
    QTimer *tmMenuEnable = nullptr;

    // The rights of the logged-in user in the running program, as read at the login.
    const QSet<int> &UserRights() const { return m_rights; }

    // "Ablak": the child windows side by side in columns (Qt::Vertical) or one above the other
    // in rows (Qt::Horizontal) inside the area, minimised ones in a row at its bottom; the main
    // window keeps its size. ArrangeIcons lines up the minimised windows along the bottom and
    // returns the part of the area above them. Window1Popup puts the open windows into the menu.
    void TileChildren(Qt::Orientation orientation);
    QRect ArrangeIcons();
    void Window1Popup();
    // The frames of the open child windows, in the order they were opened.
    QList<QMdiSubWindow *> OpenChildFrames() const;

    // Menu items that can be shown
    void aBejelentkezesExecute();
    void aConnectionExecute();
    void BTN_NapotSzamolClick();

Q_SIGNALS:
    // The shown window was closed or a step ended the program: the start ends its message loop.
    void ProgramEnded(int exitCode);

protected:
    void FormCreate(QObject *Sender) override;
    void FormCloseQuery(QObject *Sender, bool &CanClose) override;
    void FormClose(QObject *Sender, TCloseAction &Action) override;
    void FormDestroy(QObject *Sender) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    void createMainDesign();
    void start();
    bool readConfigIni();
    void loadRights();
    void SetMenuEnabled(bool on);
    void setStatusPanel(int index, const QString &text);
    void tmRepairPackTimer();
    void tmMenuEnableTimer();
    void aDocExecute();
    void aTavaszExecute();
    void AReklamExecute();
    void aReklamMegjelenitesExecute();
    void btnReklamNyomtatasClick();
    void btnReklamMentesClick();
    void btnValtozasokClick();
    void A_NapKalkulatorExecute();
    void actionExecuted(QAction *action);
    void updateMinimumWidth();

    QSet<int> m_rights;
    QString m_documentationFile;
    QList<QAction *> m_windowListEntries;
    bool m_bTerminated = false;
    int m_nExitCode = 0;
    bool m_bShownOnce = false;
    int m_nFent = 0;
    int m_nBal = 0;
    int m_nAblakallapot = 0;
};

// The command line the start was given (the program first); the login switches are read from
// it. The start sets it before it creates the main window; QCoreApplication::arguments() else.
QStringList MainProgramArguments();
void SetMainProgramArguments(const QStringList &arguments);

// The connection string without its Password entry (every other entry as it is).
QString ConnectionStringWithoutPassword(const QString &connectionString);
// The update checker's arguments for the running program and connection string.
QStringList UpdateCheckerArguments(const QString &exeVersion, const QString &connectionString, bool novrest);
// The update checker to start: the suite setting "Settings"/NovrestProgram, else
// "Novrest/Novrest2.exe" in the program folder.
QString UpdateCheckerPath();
inline const QString UpdateCheckerProgramValue = QStringLiteral("NovrestProgram");
// Suite settings (section "Settings") the installation fills: the support desk page of
// "Távasztal" and the download page of the quarterly updates.
inline const QString SupportDeskPageValue = QStringLiteral("TavasztalOldal");
inline const QString UpdateDownloadPageValue = QStringLiteral("LetoltesOldal");

// The lines of the database version stop for the required and the found version.
QStringList VersionStopLines(double required, double found);
// The database statistical settlement code of the client-decision mode.
inline const QString UgyfelHatarozatTownCode = QStringLiteral("99999");
