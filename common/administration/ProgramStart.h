#pragma once
// The start of every program:
//   1. the application object, Qt's Hungarian translations, the message boxes, the title;
//   2. the program identity from the program's constants and the office settings;
//   3. the connection chooser (ShowSplashDlg): unless it gives 1 the program ends here, with
//      no data module and no database touched;
//   4. the data module: its connection opens (creating or upgrading the schema); a failure
//      is shown and ends the program;
//   5. on a database with no user yet, the first administrator is asked for (cancel ends);
//   6. the login: the dialog, or without it the pair of the "/U" and "/P" switches when the
//      command line is exactly the program and those two; cancel ends the program. The login
//      is recorded in the audit log (event 2), the exit too (event 3);
//   7. the program's main window, and the message loop until it closes.

#include "common/base/ProgramIdentity.h"

#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QString>
#include <QStringList>

class QApplication;
class QTranslator;

// What the start ended with (the process's exit code).
enum ProgramExitCode : int {
    ExitNormal = 0,          // the program ran and was closed, or the user left the start
    ExitConnectionFailed = 1 // the database could not be opened
};

// Creates the application object and runs the start; the return value is the exit code.
// The "/P" switch's password is wiped from the process's command line once it is read.
int RunProgram(int argc, char **argv, const ProgramConstants &constants);

// Steps 1-7 on an existing application object (arguments: the program name first). The
// message boxes are the caller's (RunProgram installs the real ones).
int StartProgram(const QStringList &arguments, const ProgramConstants &constants);

// Loads Qt's own Hungarian texts (buttons and dialogs of Qt) for the application; the
// translator installed (owned by app), none when the texts are missing.
QTranslator *InstallQtHungarianTranslations(QApplication &app);

// Wipes the password of every "/P" switch in argv (the process's command line).
void WipePasswordSwitches(int argc, char **argv);

// The program's main window until the main base window replaces it: the program title as
// caption, the multiple-document area of the program, and who is logged in.
class TfrmStartMain : public QMainWindow
{
    Q_OBJECT
public:
    TfrmStartMain(int nUser, const QString &userFullName);
    ~TfrmStartMain() override;

    int UserID() const { return m_nUser; }

    QMdiArea *MdiArea = nullptr;
    QLabel *lUser = nullptr;  // "Felhasználó: " + full name

private:
    int m_nUser = 0;
};

// The audit texts of a login and of an exit, with the computer's name.
QString LoginEventText();
QString LogoutEventText();
