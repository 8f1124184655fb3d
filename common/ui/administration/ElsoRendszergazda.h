#pragma once
// The first start of an empty database: the system has no built-in account, so the first
// administrator (group "Adminisztrátorok") is given here: login name, full name and password
// (twice). The program does not go on until it is given; scripts and tests create it through
// CreateFirstAdministrator with a chosen password. The rules and the save are PasswordService's.

#include "common/model/administration/PasswordService.h"
#include "common/ui/base/BaseForm.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include "platform/ui/DesignerForm.h"
#include "ui_ElsoRendszergazda.h"

class TfrmElsoRendszergazda : public TfrmBase, public DesignerForm<Ui::TfrmElsoRendszergazda> {
    Q_OBJECT
public:
    explicit TfrmElsoRendszergazda(QObject *AOwner);

    // The UserID of the administrator created; 0 until one is.
    int CreatedUserID() const { return m_nCreated; }

protected:
    void FormCreate(QObject *Sender) override;
    void FormClose(QObject *Sender, TCloseAction &Action) override;

private:
    int m_nCreated = 0;
};

// Shows the dialog modally: 1 when the administrator was created, 2 when the user left it.
int ShowElsoRendszergazdaDlg(QObject *pOwner);

// When the database has no user yet, asks for the first administrator. False when the user
// left the dialog (the program then ends).
bool EnsureFirstAdministrator(QObject *pOwner);
