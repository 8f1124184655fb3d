/*
 * Lets the logged-in user change the password, doing the work while the dialog closes. The buttons
 * only set the modal result; on OK, FormClose has PasswordService check the three inputs and then
 * store the new password. If either step fails, the close is refused and the dialog stays open
 * with what was typed.
 */
#include "common/ui/administration/JelszoCsere.h"

#include "common/model/administration/PasswordService.h"
#include "common/model/base/DataModule.h"
#include "ui_JelszoCsere.h"

TfrmJelszoCsere::TfrmJelszoCsere(QObject *AOwner, int nUser)
    : TfrmDBBase(AOwner, nUser, 0, FormStyleModal)
{
    Ui::TfrmJelszoCsere::setupUi(this);
    SetTag(3);
    SetBorderStyle(bsDialog);
    connect(btnOK, &QPushButton::clicked, this, [this] { SetModalResult(IDOK); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { SetModalResult(IDCANCEL); });
}

void TfrmJelszoCsere::FormCreate(QObject *Sender)
{
    TfrmDBBase::FormCreate(Sender);
    OpenRegIniFile(true);
    eOldPassword->setFocus();
}

void TfrmJelszoCsere::FormClose(QObject *Sender, TCloseAction &Action)
{
    TfrmDBBase::FormClose(Sender, Action);
    // Cancelling, or closing the window in another way, ends here without touching the service.
    if (ModalResult() != IDOK)
        return;
    const PasswordService service(DataModule1 ? DataModule1->adbOmnira() : QSqlDatabase());
    const PasswordCheck check = service.checkChange(UserID(), eOldPassword->text(), eNewPassword->text(),
                                                    eNewPassword2->text());
    if (!check.ok()) {
        ShowErrorMessage(check.message);
        // The cursor goes to the input the check complained about; anything other than the old or
        // the repeated password leads to the new one.
        switch (check.focus) {
        case PasswordCheck::Input::OldPassword: eOldPassword->setFocus(); break;
        case PasswordCheck::Input::Password2: eNewPassword2->setFocus(); break;
        default: eNewPassword->setFocus(); break;
        }
        // Refuses the close, so the user can correct the input; without it the dialog would vanish
        // with the password unchanged.
        Action = caNone;
        return;
    }
    QString error;
    // Reached only after checkChange accepted the same texts, so the checks must stay ahead of
    // this call.
    if (!service.storeNewPassword(UserID(), eNewPassword->text(), &error)) {
        ShowErrorMessage(error);
        Action = caNone;
        return;
    }
    ShowInformationMessage(QStringLiteral("A jelszó sikeresen megváltozott."));
}

int ShowPasswordChangeDlg(QObject *pOwner, int nUser)
{
    FormPtr<TfrmJelszoCsere> form(CreateForm<TfrmJelszoCsere>(pOwner, nUser));
    return form->ShowModal();
}
