/*
 * Asks for the first administrator and creates the account when the database has none.
 * EnsureFirstAdministrator decides whether the dialog is needed; the buttons only set a modal
 * result, and the real work happens in FormClose. There an OK is checked and saved, and a refusal
 * keeps the dialog open for correction. The caller gets IDOK only when an account was really
 * created.
 */
#include "common/ui/administration/ElsoRendszergazda.h"

#include "common/model/base/DataModule.h"
#include "ui_ElsoRendszergazda.h"

namespace {

// The program's connection; none before the data module exists.
QSqlDatabase programConnection()
{
    return DataModule1 ? DataModule1->adbOmnira() : QSqlDatabase();
}

} // namespace

TfrmElsoRendszergazda::TfrmElsoRendszergazda(QObject *AOwner)
    : TfrmBase(AOwner, 0, FormStyleModal)
{
    Ui::TfrmElsoRendszergazda::setupUi(this);
    SetBorderStyle(bsDialog);
    connect(btnOK, &QPushButton::clicked, this, [this] { SetModalResult(IDOK); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { SetModalResult(IDCANCEL); });
}

void TfrmElsoRendszergazda::FormCreate(QObject *Sender)
{
    TfrmBase::FormCreate(Sender);
    eFelhNev->setFocus();
}

void TfrmElsoRendszergazda::FormClose(QObject *Sender, TCloseAction &Action)
{
    TfrmBase::FormClose(Sender, Action);
    // Leaving with Cancel or the window's close box needs no check and creates nothing.
    if (ModalResult() != IDOK)
        return;
    const auto refuse = [&](const QString &message, QLineEdit *focus) {
        ShowErrorMessage(message);
        focus->setFocus();
        // caNone cancels the closing, so the typed values stay and the user can correct them.
        Action = caNone;
    };
    // The input rules come before the save, because only they tell which box is at fault.
    const PasswordCheck check = PasswordService::checkFirstAdministrator(eFelhNev->text(), eTeljesNev->text(),
                                                                         ePassword->text(), ePassword2->text());
    if (!check.ok()) {
        switch (check.focus) {
        case PasswordCheck::Input::FullName: return refuse(check.message, eTeljesNev);
        case PasswordCheck::Input::Password: return refuse(check.message, ePassword);
        case PasswordCheck::Input::Password2: return refuse(check.message, ePassword2);
        default: return refuse(check.message, eFelhNev);
        }
    }
    QString error;
    // An id of 0 or less means that nothing was created; error may then hold the reason, and the
    // general text replaces an empty one.
    m_nCreated = CreateFirstAdministrator(programConnection(), eFelhNev->text(), eTeljesNev->text(), ePassword->text(), &error);
    if (m_nCreated <= 0)
        return refuse(error.isEmpty() ? QStringLiteral("A rendszergazda rögzítése nem sikerült!") : error, eFelhNev);
}

int ShowElsoRendszergazdaDlg(QObject *pOwner)
{
    FormPtr<TfrmElsoRendszergazda> form(CreateForm<TfrmElsoRendszergazda>(pOwner));
    const int result = form->ShowModal();
    return result == IDOK && form->CreatedUserID() > 0 ? IDOK : IDCANCEL;
}

bool EnsureFirstAdministrator(QObject *pOwner)
{
    if (!NeedsFirstAdministrator(programConnection()))
        return true;
    return ShowElsoRendszergazdaDlg(pOwner) == IDOK;
}
