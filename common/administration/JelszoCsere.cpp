/*
 * A modal dialog in which a user replaces their own password. All the work happens on closing with
 * OK: FormClose verifies the old password, checks the length of the new one and its repetition,
 * and only then stores the new hash. The first failed step shows a message and cancels the close,
 * so the user can correct the input. Passwords are checked with VerifyPassword and stored through
 * HashPassword.
 */
#include "common/administration/JelszoCsere.h"

#include "common/administration/Jelszo.h"
#include "common/base/DataModule.h"
#include "platform/data/Dialect.h"

#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QSqlError>
#include <QSqlQuery>
#include <QVBoxLayout>

TfrmJelszoCsere::TfrmJelszoCsere(QObject *AOwner, int nUser)
    : TfrmDBBase(AOwner, nUser, 0, FormStyleModal)
{
    setWindowTitle(QStringLiteral("Jelszó csere"));
    SetTag(3);
    SetBorderStyle(bsDialog);

    // Builds a masked box with its label and sets the caller's label pointer through the
    // reference. The label's name comes from the box: "eOldPassword" gives "lOldPassword".
    const auto passwordEdit = [this](const QString &name, const QString &caption, QLabel *&label) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(name);
        edit->setEchoMode(QLineEdit::Password);
        label = new QLabel(caption, this);
        label->setObjectName(QLatin1Char('l') + name.mid(1));
        label->setBuddy(edit);
        return edit;
    };
    eOldPassword = passwordEdit(QStringLiteral("eOldPassword"), QStringLiteral("Régi jelszó"), lOldPassword);
    eNewPassword = passwordEdit(QStringLiteral("eNewPassword"), QStringLiteral("Új jelszó"), lNewPassword);
    eNewPassword2 = passwordEdit(QStringLiteral("eNewPassword2"), QStringLiteral("Jelszó megerősítés"), lNewPassword2);

    btnOK = AddModalButton(QStringLiteral("btnOK"), QStringLiteral("OK"), IDOK, true);
    btnCancel = AddModalButton(QStringLiteral("btnCancel"), QStringLiteral("Mégse"), IDCANCEL);

    auto *grid = new QGridLayout;
    grid->addWidget(lOldPassword, 0, 0);
    grid->addWidget(eOldPassword, 0, 1);
    grid->addWidget(lNewPassword, 1, 0);
    grid->addWidget(eNewPassword, 1, 1);
    grid->addWidget(lNewPassword2, 2, 0);
    grid->addWidget(eNewPassword2, 2, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addLayout(buttons);

    setMinimumSize(300, 160);
    resize(320, 160);
}

void TfrmJelszoCsere::FormCreate(QObject *Sender)
{
    TfrmDBBase::FormCreate(Sender);
    OpenRegIniFile(true);
    eOldPassword->setFocus();
}

// A missing connection or a failed query also counts as not valid, so the user then sees the same
// message as for a wrong password.
bool TfrmJelszoCsere::oldPasswordValid() const
{
    if (!DataModule1 || !DataModule1->Connected())
        return false;
    QSqlDatabase db = DataModule1->adbOmnira();
    QSqlQuery qSelect(db);
    qSelect.setForwardOnly(true);
    // An account whose Ervenyesseg is not later than the local clock's present time yields no row,
    // so even the right password is refused.
    qSelect.prepare(QStringLiteral("SELECT Jelszo FROM AdmUser WHERE UserID=:USERID AND Ervenyesseg>:DATUM"));
    qSelect.bindValue(QStringLiteral(":USERID"), UserID());
    qSelect.bindValue(QStringLiteral(":DATUM"), Dialect::of(db).dateTimeToSql(QDateTime::currentDateTime()));
    if (!qSelect.exec())
        return false;
    int matches = 0;
    // The hashes are salted, so SQL cannot compare them. The stored text is fetched and checked
    // here.
    while (qSelect.next())
        if (VerifyPassword(qSelect.value(0).toString(), eOldPassword->text()))
            ++matches;
    // Exactly one row must match: none or two both give false.
    return matches == 1;
}

// Uses DataModule1 without testing it, which is sound only after oldPasswordValid() has succeeded.
bool TfrmJelszoCsere::storeNewPassword()
{
    const QString hash = HashPassword(eNewPassword->text());
    if (hash.isEmpty()) {
        ShowErrorMessage(QStringLiteral("A jelszó mentése nem sikerült!"));
        return false;
    }
    QSqlDatabase db = DataModule1->adbOmnira();
    QSqlQuery q(db);
    // The Jelszocsere flag and the hash change in one statement, so neither is updated without the
    // other. The false literal is written into the text in the database's own dialect, while the
    // hash and the user are bound.
    q.prepare(QStringLiteral("UPDATE AdmUser SET Jelszocsere=%1, Jelszo=:JELSZO WHERE UserID=:USERID")
                  .arg(Dialect::of(db).boolLiteral(false)));
    q.bindValue(QStringLiteral(":JELSZO"), hash);
    q.bindValue(QStringLiteral(":USERID"), UserID());
    if (!q.exec()) {
        ShowErrorMessage(q.lastError().text());
        return false;
    }
    return true;
}

void TfrmJelszoCsere::FormClose(QObject *Sender, TCloseAction &Action)
{
    TfrmDBBase::FormClose(Sender, Action);
    // Cancelling closes without any check or write.
    if (ModalResult() != IDOK)
        return;
    // Comes first, so nothing about the new password is examined or written until the old one is
    // confirmed.
    if (!oldPasswordValid()) {
        ShowErrorMessage(QStringLiteral("Érvénytelen jelszó!"));
        eOldPassword->setFocus();
        Action = caNone;
        return;
    }
    if (eNewPassword->text().size() < MinPasswordLength || eNewPassword2->text().size() < MinPasswordLength) {
        ShowErrorMessage(QStringLiteral("A jelszó nem lehet 2 karakternél rövidebb!"));
        // The focus goes to the first box that is too short: "abc" with "a" selects the second,
        // while "a" with "abc" selects the first.
        if (eNewPassword->text().size() >= MinPasswordLength)
            eNewPassword2->setFocus();
        else
            eNewPassword->setFocus();
        Action = caNone;
        return;
    }
    if (eNewPassword->text() != eNewPassword2->text()) {
        ShowErrorMessage(QStringLiteral("A megadott új jelszók nem egyeznek meg!"));
        eNewPassword->setFocus();
        Action = caNone;
        return;
    }
    // storeNewPassword() has already shown the reason, so only the close is cancelled here.
    if (!storeNewPassword()) {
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
