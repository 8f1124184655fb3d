#pragma once
// The system information dialog ("Alkalmazás információ"): the computer, the installation,
// the versions, the database, the user and the administrators as lines of text.

#include "common/ui/base/DBBaseForm.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QWidget>
#include "platform/ui/DesignerForm.h"
#include "ui_Information.h"

class TfrmInformation : public TfrmDBBase, public DesignerForm<Ui::TfrmInformation> {
    Q_OBJECT
public:
    TfrmInformation(QObject *AOwner, int nUser);

    // The report's lines as shown.
    QStringList Lines() const;

protected:
    void FormCreate(QObject *Sender) override;
    // Appends further lines at the end of the report (Memo1->appendPlainText); nothing in
    // the base.
    virtual void AddOtherInfo();

private:
    void add(const QString &line);
    void addComputer();
    void addInstallation();
    // False when there is no database connection.
    bool addVersions();
    void addDatabase();
    void addUser();

    QStringList m_report;
};

// The required database version of the main window: its property "CONFIG_DB" when it has
// one, else the "DB" value of "config.ini" in the program folder; -1 when neither is there.
double RequiredDatabaseVersion(const QObject *pOwner);

// The report's rows of this platform: the operating system (name, kernel and its version)
// and the database driver (Qt SQL's version and the driver's name).
QString operatingSystemText();
QString databaseDriverText(const QSqlDatabase &db);

// Creates the dialog for nUser, shows it modally, frees it and returns the modal result.
int ShowSystemInformationDlg(QObject *pOwner, int nUser);
