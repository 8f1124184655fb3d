#pragma once
// The change-log window ("Változások"): the last six months of the database's change log
// (ChangeLog) for the running program, as an HTML page. The page is written to
// "temp/Valtozasok.html" in the user's data folder (code page 1250, as its head says) and
// shown from there; it is overwritten on every opening.

#include <QDialog>
#include <QString>
#include <QTextBrowser>
#include "platform/ui/DesignerForm.h"
#include "ui_ChangeLog.h"

class TFChangeLog : public QDialog, public DesignerForm<Ui::TFChangeLog> {
    Q_OBJECT
public:
    // Builds the page and shows it; the caller shows the window modally and frees it.
    explicit TFChangeLog(QObject *AOwner);
    int ShowModal() { return exec(); }

    QString html; // the page text
    QString fname; // the page file

private:
    void FormCreate();
};

// The page file: "temp/Valtozasok.html" in the user's data folder.
QString ChangeLogFileName();

// Creates the window with pOwner as owner, shows it modally, frees it; the modal result.
int ShowChangeLogDlg(QObject *pOwner);
