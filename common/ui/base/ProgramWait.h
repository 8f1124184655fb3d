#pragma once
// An outside program waited for behind a modal window that can stop it.

#include <QString>
#include <QStringList>

class QWidget;

// Runs program with args and waits for it behind a modal window with text and "Mégsem": its exit
// code, or 0 when it could not be started. Cancel ends the program; megszakitva then holds true
// and the result is -1.
int WinExecAndWaitDlg(QWidget *parent, const QString &program, const QStringList &args, int Visibility,
                      const QString &text, bool *megszakitva = nullptr, const QString &workingDirectory = QString());
