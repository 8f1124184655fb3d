/*
 * Lets the user set up the first administrator when AdmUser has no rows. EnsureFirstAdministrator
 * asks NeedsFirstAdministrator and opens the dialog only for an empty table, and its result tells
 * the caller whether an administrator is in place or none was needed. Pressing OK leads through
 * FormClose, which checks the fields and calls CreateFirstAdministrator to hash the password and
 * pass the account to DataModule1. A refusal at any of these steps keeps the dialog open.
 */
#include "common/administration/ElsoRendszergazda.h"

#include "common/administration/Jelszo.h"
#include "common/base/DataModule.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace {

constexpr int LoginNameLength = 10;
constexpr int FullNameLength = 50;

} // namespace

bool NeedsFirstAdministrator()
{
    if (!DataModule1 || !DataModule1->Connected())
        return false;
    QSqlQuery q(DataModule1->adbOmnira());
    // Only a query that succeeds and counts zero gives true. A failed query gives false, as a
    // missing connection does, so the dialog appears only for a table known to be empty.
    return q.exec(QStringLiteral("SELECT COUNT(*) FROM AdmUser")) && q.next() && q.value(0).toInt() == 0;
}

// Gives the value returned by the data module, or 0 when refused here. error may be null, in which
// case the reason is dropped.
int CreateFirstAdministrator(const QString &loginName, const QString &fullName, const QString &password, QString *error)
{
    if (!DataModule1) {
        if (error)
            *error = QStringLiteral("Nincs érvényes adatbázis kapcsolat!");
        return 0;
    }
    if (password.size() < MinPasswordLength) {
        if (error)
            *error = QStringLiteral("A jelszó nem lehet 2 karakternél rövidebb!");
        return 0;
    }
    const QString hash = HashPassword(password);
    // An empty hash means hashing failed. Storing it would create an account no password could
    // open, since VerifyPassword rejects an empty hash.
    if (hash.isEmpty()) {
        if (error)
            *error = QStringLiteral("A jelszó mentése nem sikerült!");
        return 0;
    }
    return DataModule1->CreateFirstAdministrator(loginName, fullName, hash, error);
}

TfrmElsoRendszergazda::TfrmElsoRendszergazda(QObject *AOwner)
    : TfrmBase(AOwner, 0, FormStyleModal)
{
    setWindowTitle(QStringLiteral("Az első rendszergazda adatai"));
    SetBorderStyle(bsDialog);

    lLeiras = new QLabel(QStringLiteral("Az adatbázisban még nincs felhasználó. Adja meg az első "
                                        "rendszergazda adatait! A program csak ezután indul el."),
                         this);
    lLeiras->setObjectName(QStringLiteral("lLeiras"));
    lLeiras->setWordWrap(true);

    // Makes an edit box and its label together. The label pointer is a reference, so the caller's
    // member is set, and its object name swaps the first letter: "eFelhNev" gives "lFelhNev". The
    // buddy link lets the & shortcut in the caption move focus to the box.
    const auto edit = [this](const QString &name, const QString &caption, QLabel *&label, bool password) {
        auto *e = new QLineEdit(this);
        e->setObjectName(name);
        if (password)
            e->setEchoMode(QLineEdit::Password);
        label = new QLabel(caption, this);
        label->setObjectName(QLatin1Char('l') + name.mid(1));
        label->setBuddy(e);
        return e;
    };
    eFelhNev = edit(QStringLiteral("eFelhNev"), QStringLiteral("&Felhasználónév"), lFelhNev, false);
    eFelhNev->setMaxLength(LoginNameLength);
    eTeljesNev = edit(QStringLiteral("eTeljesNev"), QStringLiteral("&Teljes név"), lTeljesNev, false);
    eTeljesNev->setMaxLength(FullNameLength);
    ePassword = edit(QStringLiteral("ePassword"), QStringLiteral("&Jelszó"), lPassword, true);
    ePassword2 = edit(QStringLiteral("ePassword2"), QStringLiteral("Jelszó &megerősítés"), lPassword2, true);

    btnOK = AddModalButton(QStringLiteral("btnOK"), QStringLiteral("OK"), IDOK, true);
    btnCancel = AddModalButton(QStringLiteral("btnCancel"), QStringLiteral("Mégse"), IDCANCEL);

    auto *grid = new QGridLayout;
    grid->addWidget(lFelhNev, 0, 0);
    grid->addWidget(eFelhNev, 0, 1);
    grid->addWidget(lTeljesNev, 1, 0);
    grid->addWidget(eTeljesNev, 1, 1);
    grid->addWidget(lPassword, 2, 0);
    grid->addWidget(ePassword, 2, 1);
    grid->addWidget(lPassword2, 3, 0);
    grid->addWidget(ePassword2, 3, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lLeiras);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addLayout(buttons);

    setMinimumSize(380, 240);
    resize(400, 240);
}

void TfrmElsoRendszergazda::FormCreate(QObject *Sender)
{
    TfrmBase::FormCreate(Sender);
    eFelhNev->setFocus();
}

void TfrmElsoRendszergazda::FormClose(QObject *Sender, TCloseAction &Action)
{
    TfrmBase::FormClose(Sender, Action);
    // Cancelling skips the checks, so the dialog can be left with empty fields.
    if (ModalResult() != IDOK)
        return;
    // Shows the message, puts the cursor in the field at fault and cancels the close through the
    // caller's Action. It returns nothing, which is why FormClose can leave with "return
    // refuse(...)".
    const auto refuse = [&](const QString &message, QLineEdit *focus) {
        ShowErrorMessage(message);
        focus->setFocus();
        Action = caNone;
    };
    // Trimming serves the test alone: a name made only of spaces counts as missing.
    if (eFelhNev->text().trimmed().isEmpty())
        return refuse(QStringLiteral("A felhasználónév megadása kötelező!"), eFelhNev);
    if (eTeljesNev->text().trimmed().isEmpty())
        return refuse(QStringLiteral("A teljes név megadása kötelező!"), eTeljesNev);
    // CreateFirstAdministrator tests the length as well, but checking here sends the focus to the
    // password box and not to the login name.
    if (ePassword->text().size() < MinPasswordLength)
        return refuse(QStringLiteral("A jelszó nem lehet 2 karakternél rövidebb!"), ePassword);
    if (ePassword->text() != ePassword2->text())
        return refuse(QStringLiteral("A két jelszó nem egyezik!"), ePassword2);
    QString error;
    m_nCreated = CreateFirstAdministrator(eFelhNev->text(), eTeljesNev->text(), ePassword->text(), &error);
    // Zero or a negative number means no account was made. The reason from below is shown if there
    // is one, otherwise a general message.
    if (m_nCreated <= 0)
        return refuse(error.isEmpty() ? QStringLiteral("A rendszergazda rögzítése nem sikerült!") : error, eFelhNev);
}

int ShowElsoRendszergazdaDlg(QObject *pOwner)
{
    FormPtr<TfrmElsoRendszergazda> form(CreateForm<TfrmElsoRendszergazda>(pOwner));
    const int result = form->ShowModal();
    // OK alone is not enough, a user must exist too: IDOK with ID 7 gives IDOK, while IDOK with ID
    // 0 gives IDCANCEL.
    return result == IDOK && form->CreatedUserID() > 0 ? IDOK : IDCANCEL;
}

bool EnsureFirstAdministrator(QObject *pOwner)
{
    // True here means there is nothing to do, which includes the case where the table could not be
    // read.
    if (!NeedsFirstAdministrator())
        return true;
    return ShowElsoRendszergazdaDlg(pOwner) == IDOK;
}
