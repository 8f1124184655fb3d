/*
 * Takes the program from process entry to its exit code. RunProgram prepares the application
 * object and the process-wide interface services; StartProgram then passes through the splash,
 * connection, session token, first administrator and main window, returning early when a step is
 * cancelled or fails. The order of declaration matters: the main window is created after the data
 * module's owner, so it is destroyed first, while the connection is still open.
 */
#include "common/ui/administration/ProgramStart.h"

#include "common/model/administration/AdministrationRoutines.h"
#include "common/ui/administration/Bejelentkezes.h"
#include "common/ui/administration/ElsoRendszergazda.h"
#include "common/model/base/SessionToken.h"
#include "common/ui/administration/Kapcsolat.h"
#include "common/ui/administration/MainBase.h"
#include "common/ui/administration/Splash.h"
#include "common/model/base/BaseRoutines.h"
#include "common/model/base/DataModule.h"
#include "common/ui/base/MessageFrm.h"
#include "platform/ui/DesktopOpener.h"
#include "common/ui/base/MessageBoxes.h"
#include "common/model/lib/CommFunc.h"
#include "common/ui/output/EventViewExport.h"
#include "common/model/base/BaseSqlFunctions.h"
#include "platform/core/LocalTime.h"
#include "platform/ui/FontAliases.h"
#include "platform/ui/IconTheme.h"
#include "platform/ui/WindowHost.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstring>
#include <memory>

namespace {

// Frees the data module however the start ends.
struct DataModuleOwner {
    // The token can only be released over an open connection, so this comes before Close. A
    // database error is swallowed because a destructor must not throw.
    ~DataModuleOwner()
    {
        if (DataModule1) {
            if (DataModule1->Connected()) {
                QSqlDatabase db = DataModule1->adbOmnira();
                try {
                    currentSessionToken().release(db);
                } catch (const DatasetError &) {
                    // What is left is removed by the next start.
                }
            }
            DataModule1->Close();
            delete DataModule1;
        }
    }
};

// The application: an exception that leaves an event handler is shown and logged by the main
// window instead of ending the program; EAbort ends the action silently.
class TApplication : public QApplication {
public:
    using QApplication::QApplication;

    // Exceptions must not travel through Qt's event loop, so they stop here; false reports the
    // event as not handled.
    bool notify(QObject *receiver, QEvent *event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (const EAbort &) {
        } catch (const DatasetError &e) {
            handle(receiver, e.message());
        } catch (const EConvertError &e) {
            handle(receiver, e.message());
        } catch (const std::exception &e) {
            handle(receiver, QString::fromUtf8(e.what()));
        }
        return false;
    }

private:
    static void handle(QObject *receiver, const QString &message)
    {
        // While there is no main window the cast gives null and the message is shown without being
        // logged.
        if (auto *main = qobject_cast<TfrmMainBase *>(mainWindow()))
            main->ApplicationEvents1Exception(receiver, message);
        else
            ShowErrorMessage(message);
    }
};

} // namespace

QString LoginEventText()
{
    return QStringLiteral("%1 nevű számítógépen belépett.").arg(GetPCName());
}

QString LogoutEventText()
{
    return QStringLiteral("%1 nevű számítógépen kilépett.").arg(GetPCName());
}

void RegisterCommonRoutines()
{
    registerBaseRoutines();
    registerBaseSqlFunctions();
    registerAdministrationRoutines();
    registerSessionTokenTables();
}

QTranslator *InstallQtHungarianTranslations(QApplication &app)
{
    auto *translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral("qtbase_hu"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return nullptr;
    }
    QCoreApplication::installTranslator(translator);
    return translator;
}

QTranslator *UseHungarianLocale(QApplication &app)
{
    QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
    return InstallQtHungarianTranslations(app);
}

void WipePasswordSwitches(int argc, char **argv)
{
    // Starts at 1 to leave the program name alone. The characters after "/P" are overwritten in
    // place: "/Pabc" becomes "/P" followed by zero bytes, its length in memory unchanged.
    for (int i = 1; i < argc; ++i)
        if (argv[i] && std::strncmp(argv[i], "/P", 2) == 0)
            std::memset(argv[i] + 2, 0, std::strlen(argv[i] + 2));
}

int StartProgram(const QStringList &arguments, const ProgramConstants &constants, const MainFormFactory &createMainForm)
{
    setApplicationTitle(constants.Title);
    installDesktopOpener();
    fillProgramIdentity(constants);
    RegisterCommonRoutines();
    InstallEventViewExport();

    if (ShowSplashDlg(qApp) != IDOK)
        return ExitNormal;

    // Declared before the module is created, so each return below closes and deletes it.
    DataModuleOwner owner;
    new TDataModule1(qApp);
    DataModule1->SetConnectionDialog(
        [](QString &connection) { return ShowConnectionDlg(nullptr, connection) == IDOK; });
    // The shared pointer lets copies of this callback use one window pointer, so a later notice
    // can find the window of an earlier one; the QPointer turns null if that window is destroyed.
    DataModule1->SetStatusNotice([window = std::make_shared<QPointer<TfrmMessage>>()](
                                     const QString &text, const QString &caption) {
        ShowMessageFrm(*window, text, caption);
    });
    try {
        // EAbort here ends the start quietly with the normal code, while a database error is shown
        // and gives ExitConnectionFailed.
        DataModule1->Connect();
    } catch (const EAbort &) {
        return ExitNormal;
    } catch (const DatasetError &e) {
        ShowErrorMessage(QStringLiteral("Az adatbázist nem sikerült megnyitni.\r") + e.message());
        return ExitConnectionFailed;
    }

    // The program's session token; what gone programs left is removed.
    try {
        QSqlDatabase db = DataModule1->adbOmnira();
        startSession(db);
    } catch (const DatasetError &e) {
        ShowErrorMessage(QStringLiteral("Az adatbázist nem sikerült megnyitni.\r") + e.message());
        return ExitConnectionFailed;
    }

    if (!EnsureFirstAdministrator(nullptr))
        return ExitNormal;

    // The main window logs the user in while it is created; it is freed (audit event 3 for a
    // logged-in user) before the data module.
    SetMainProgramArguments(arguments);
    // Creating the window already runs the login, so Terminated() has to be checked before it is
    // shown. A factory that returns null counts as a normal exit.
    FormPtr<TfrmMainBase> mainForm(createMainForm ? createMainForm() : CreateForm<TfrmMainBase>(nullptr));
    if (!mainForm || mainForm->Terminated())
        return mainForm ? mainForm->ExitCode() : ExitNormal;
    // Connected only now, because a termination during creation is caught by the test above,
    // before any message loop exists to be ended.
    QObject::connect(mainForm.get(), &TfrmMainBase::ProgramEnded, qApp, [](int code) { QCoreApplication::exit(code); });
    mainForm->ShowMainWindow();
    const int exitCode = QApplication::exec();
    // The code of a window that ended the program itself takes precedence over the loop's.
    return mainForm->Terminated() ? mainForm->ExitCode() : exitCode;
}

int RunProgram(int argc, char **argv, const ProgramConstants &constants, const MainFormFactory &createMainForm)
{
    PinLocalTimeZone();
    TApplication app(argc, argv);
    // Qt builds its standard data folders from these two names, so they are set before such a path
    // is asked for, as the information page does.
    QApplication::setOrganizationName(QStringLiteral("Kalvora"));
    QApplication::setApplicationName(constants.Deliverable);
    // Copied before the wipe: the login still needs the "/P" password, which argv no longer holds
    // afterwards.
    const QStringList arguments = QCoreApplication::arguments();
    WipePasswordSwitches(argc, argv);
    UseHungarianLocale(app);
    useFontAliases(fontAliasFile());
    setupIconTheme();
    installMessageBoxes();
    return StartProgram(arguments, constants, createMainForm);
}
