#pragma once
// The start of every program:
//   1. the application object, Qt's Hungarian translations, the message boxes, the title;
//   2. the program identity from the program's constants and the office settings; the
//      common subsystems' server-side routines and SQL functions are registered
//      (RegisterCommonRoutines);
//   3. the connection chooser (ShowSplashDlg): unless it gives 1 the program ends here, with
//      no data module and no database touched;
//   4. the data module: its connection opens (creating or upgrading the schema) and the
//      program takes its session token, removing what gone programs left (SessionToken.h); a
//      failure is shown and ends the program;
//   5. on a database with no user yet, the first administrator is asked for (cancel ends);
//   6. the program's main window (derived from TfrmMainBase): its creation reads "config.ini",
//      logs the user in (audit event 2) and may end the program, which is then not shown;
//      otherwise it is shown and the message loop runs until it closes. Freeing it writes
//      audit event 3 for a logged-in user.
//
// Unhandled exceptions of the message loop are shown and written to the error log by the main
// window; EAbort ends an action silently.
#include "common/model/base/ProgramIdentity.h"

#include <QString>
#include <QStringList>
#include <functional>

class QApplication;
class QTranslator;
class TfrmMainBase;

// What the start ended with (the process's exit code).
enum ProgramExitCode : int {
    ExitNormal = 0, // the program ran and was closed, or the user left the start
    ExitConnectionFailed = 1, // the database could not be opened
    ExitConfigMissing = 1 // "config.ini" is missing or its "DB" is not a number
};

// Creates the program's main window (CreateForm<TfrmMainXxx>(nullptr)); its creation runs the
// login. None: a TfrmMainBase.
using MainFormFactory = std::function<TfrmMainBase *()>;

// Creates the application object and runs the start; the return value is the exit code.
// The "/P" switch's password is wiped from the process's command line once it is read.
int RunProgram(int argc, char **argv, const ProgramConstants &constants, const MainFormFactory &createMainForm = {});

// Steps 2-6 on an existing application object (arguments: the program name first). The
// message boxes are the caller's (RunProgram installs the real ones).
int StartProgram(const QStringList &arguments, const ProgramConstants &constants,
                 const MainFormFactory &createMainForm = {});

// Registers the server-side routines of the common subsystems (base, administration), each
// subsystem through its one register...Routines(), and the base's SQL functions. A program's own
// subsystems register theirs in its main() before RunProgram. A second call replaces the
// routines and functions with the same ones.
void RegisterCommonRoutines();

// Loads Qt's own Hungarian texts (buttons and dialogs of Qt) for the application; the
// translator installed (owned by app), none when the texts are missing.
QTranslator *InstallQtHungarianTranslations(QApplication &app);

// Qt's default locale becomes the Hungarian one (month and day names, number formats of the
// widgets), whatever the machine's locale, and Qt's Hungarian texts are loaded; the
// translator as InstallQtHungarianTranslations gives it.
QTranslator *UseHungarianLocale(QApplication &app);

// Wipes the password of every "/P" switch in argv (the process's command line).
void WipePasswordSwitches(int argc, char **argv);

// The audit texts of a login and of an exit, with the computer's name.
QString LoginEventText();
QString LogoutEventText();
