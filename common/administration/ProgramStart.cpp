/*
 * Carries a program from its entry to the process's exit code. RunProgram prepares the application
 * object, the command line, the translations and the message boxes, then hands over to
 * StartProgram, a chain of steps in which a cancel returns at once. The global DataModule1 is
 * created only after the splash is accepted, and it must outlive the main window because the exit
 * is logged through it.
 */
#include "common/administration/ProgramStart.h"

#include "common/administration/Bejelentkezes.h"
#include "common/administration/ElsoRendszergazda.h"
#include "common/administration/Kapcsolat.h"
#include "common/administration/Splash.h"
#include "common/base/DataModule.h"
#include "common/base/MessageBoxes.h"
#include "common/lib/CommFunc.h"
#include "platform/ui/WindowHost.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QStatusBar>
#include <QTranslator>
#include <cstring>
#include <memory>

namespace {

// Frees the data module however the start ends.
struct DataModuleOwner
{
    ~DataModuleOwner()
    {
        if (DataModule1) {
            DataModule1->Close();
            delete DataModule1;
        }
    }
};

}  // namespace

QString LoginEventText()
{
    return QStringLiteral("%1 nevű számítógépen belépett.").arg(GetPCName());
}

QString LogoutEventText()
{
    return QStringLiteral("%1 nevű számítógépen kilépett.").arg(GetPCName());
}

// The application owns the translator, so it lives as long as its texts are in use; when the file
// can't be loaded the object is deleted at once and Qt's own texts stay untranslated.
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

// Zeroes the bytes in place after the two-character switch, so "/Pabc" is left as "/P"; argv[0],
// the program's path, is not touched.
void WipePasswordSwitches(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i)
        if (argv[i] && std::strncmp(argv[i], "/P", 2) == 0)
            std::memset(argv[i] + 2, 0, std::strlen(argv[i] + 2));
}

TfrmStartMain::TfrmStartMain(int nUser, const QString &userFullName)
    : m_nUser(nUser)
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(programIdentity().Title);
    MdiArea = new QMdiArea(this);
    MdiArea->setObjectName(QStringLiteral("MdiArea"));
    setCentralWidget(MdiArea);
    setMainMdiArea(MdiArea);
    auto *bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("StatusBar"));
    setStatusBar(bar);
    lUser = new QLabel(QStringLiteral("Felhasználó: ") + userFullName, bar);
    lUser->setObjectName(QStringLiteral("lUser"));
    bar->addWidget(lUser);
    setMinimumSize(800, 400);
}

TfrmStartMain::~TfrmStartMain()
{
    // The area is a child widget, still alive here and deleted after this body. The registration
    // is cleared only while it still names this area, so one made since by another window is kept.
    if (mainMdiArea() == MdiArea)
        setMainMdiArea(nullptr);
}

int StartProgram(const QStringList &arguments, const ProgramConstants &constants)
{
    setApplicationTitle(constants.Title);
    // Must come before the main window, whose caption is read from programIdentity().
    fillProgramIdentity(constants);

    if (ShowSplashDlg(qApp) != IDOK)
        return ExitNormal;

    // Declared before the module is created, so each return below closes and frees it.
    DataModuleOwner owner;
    new TDataModule1(qApp);
    DataModule1->SetConnectionDialog([](QString &connection) {
        return ShowConnectionDlg(nullptr, connection) == IDOK;
    });
    try {
        DataModule1->Connect();
    } catch (const EAbort &) {
        // An abort ends the start without a message and with code 0; a database error is shown and
        // gives 1.
        return ExitNormal;
    } catch (const DatasetError &e) {
        ShowErrorMessage(QStringLiteral("Az adatbázist nem sikerült megnyitni.\r") + e.message());
        return ExitConnectionFailed;
    }

    if (!EnsureFirstAdministrator(nullptr))
        return ExitNormal;

    // Stays 0 unless a login fills it in; the check below wants both IDOK and a positive ID.
    int userID = 0;
    QString userName;
    QVariant helyettesitettNev;
    QVariant helyettesitettID;
    bool helyettesites = false;
    const LoginSwitches switches = ParseLoginSwitches(arguments);
    const int result = switches.useDirectLogin
        ? ShowBejelentkezesDlgEx(nullptr, switches.userName, switches.password, helyettesitettNev,
                                 helyettesitettID, helyettesites, userName, userID)
        : ShowBejelentkezesDlg(nullptr, userID, userName, helyettesitettNev, helyettesitettID,
                               helyettesites);
    if (result != IDOK || userID <= 0)
        return ExitNormal;
    DataModule1->P_helyettesitettNev = helyettesitettNev;
    DataModule1->P_helyettesites = helyettesites;
    DataModule1->SaveLog(userID, 2, LoginEventText());

    int exitCode = ExitNormal;
    {
        // The block destroys the window before the exit is logged and before owner closes the data
        // module.
        TfrmStartMain mainForm(userID, userName);
        mainForm.show();
        exitCode = QApplication::exec();
    }
    DataModule1->SaveLog(userID, 3, LogoutEventText());
    return exitCode;
}

int RunProgram(int argc, char **argv, const ProgramConstants &constants)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Kalvora"));
    QApplication::setApplicationName(constants.Deliverable);
    // Copied before the wipe, since the login still needs the password that WipePasswordSwitches
    // clears from argv.
    const QStringList arguments = QCoreApplication::arguments();
    WipePasswordSwitches(argc, argv);
    InstallQtHungarianTranslations(app);
    installMessageBoxes();
    return StartProgram(arguments, constants);
}
