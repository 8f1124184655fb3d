#pragma once
// The password change of the logged-in user. The dialog gathers the three passwords; the rules
// and the save are PasswordService's: the old password is checked against its stored hash, the
// new one is stored as a new hash, through a bound parameter, and the must-change flag is
// cleared.

#include "common/ui/base/DBBaseForm.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include "platform/ui/DesignerForm.h"
#include "ui_JelszoCsere.h"

class TfrmJelszoCsere : public TfrmDBBase, public DesignerForm<Ui::TfrmJelszoCsere> {
    Q_OBJECT
public:
    TfrmJelszoCsere(QObject *AOwner, int nUser);

protected:
    void FormCreate(QObject *Sender) override;
    void FormClose(QObject *Sender, TCloseAction &Action) override;
};

// Shows the password change of nUser modally and returns the modal result (1 OK, 2 Cancel).
int ShowPasswordChangeDlg(QObject *pOwner, int nUser);
