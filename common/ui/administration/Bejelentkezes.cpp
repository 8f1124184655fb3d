/*
 * Shows the login dialog and hands the accepted user's number and full name to the caller. Each
 * check goes through a LoginService built on the current connection; ValidLogin turns its answer
 * into members, which GetValues passes on only while m_bClose is true. The settings supply the
 * remembered name and the choice between a name list and a plain edit box. For one program type,
 * cbUserChange also looks up the substituted person whenever the name changes.
 * ShowBejelentkezesDlg always shows the dialog, while ShowBejelentkezesDlgEx first tries a given
 * name and password.
 */
#include "common/ui/administration/Bejelentkezes.h"

#include "common/model/administration/LoginThrottle.h"
#include "common/model/base/DataModule.h"
#include "common/model/base/ProgramIdentity.h"
#include "ui_Bejelentkezes.h"

#include <QDate>

namespace {

const QString SaveVisibleValue = QStringLiteral("SaveVisible");
const QString NameListValue = QStringLiteral("NameList");
const QString SaveLoginValue = QStringLiteral("SaveLogin");
const QString UserNameValue = QStringLiteral("UserName");
const QString PasswordValue = QStringLiteral("Password");

const QString NoConnectionMessage = QStringLiteral("Nincs érvényes adatbázis kapcsolat!");

// The program type that substitutes users at login.
constexpr int SubstitutionProgramType = 19;

bool connected()
{
    return DataModule1 && DataModule1->Connected();
}

// The login rule on the program's connection.
LoginService loginService()
{
    // Built anew for each call, so it takes the connection as it is at that moment. Without one it
    // gets a default QSqlDatabase, which is invalid, instead of reaching through a null
    // DataModule1.
    return LoginService(connected() ? DataModule1->adbOmnira() : QSqlDatabase(), programIdentity().ProgramType);
}

} // namespace

// Element 0 is the program's path, so the search starts at 1. The value follows the switch without
// a space: "/Uanna" gives "anna". The letters are case-sensitive, and of a repeated switch the
// last one counts.
LoginSwitches ParseLoginSwitches(const QStringList &arguments)
{
    LoginSwitches result;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &a = arguments.at(i);
        if (a.startsWith(QLatin1String("/U")))
            result.userName = a.mid(2);
        else if (a.startsWith(QLatin1String("/P")))
            result.password = a.mid(2);
    }
    // True for exactly two arguments after the program path: with "/Uanna" alone the size is 2 and
    // the result false.
    result.useDirectLogin = arguments.size() == 3;
    return result;
}

TfrmBejelentkezes::TfrmBejelentkezes(QObject *AOwner)
    : TfrmDBBase(AOwner, 0, 0, FormStyleModal)
{
    Ui::TfrmBejelentkezes::setupUi(this);
    SetBorderStyle(bsDialog);

    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { SetModalResult(IDCANCEL); });
    // Fires for changes made by code as well as by typing, so places that set the text in several
    // steps block the signals of cbUser.
    connect(cbUser, &QComboBox::editTextChanged, this, [this] { cbUserChange(); });
}

void TfrmBejelentkezes::FormCreate(QObject *Sender)
{
    TfrmDBBase::FormCreate(Sender);
    m_bClose = false;
    // Must come before the name list and the choice of focus below: both depend on m_bNevLista and
    // the remembered name that SerializeRegIniFile reads.
    OpenRegIniFile(true);
    cbHelyettesites->setVisible(false);
    LabelHelyettesitett->setVisible(false);
    // Starting values, which remain in force when there is no connection to ask.
    m_nDBAppTipus = programIdentity().ProgramType;
    m_nModul = 0;
    if (connected())
        DataModule1->GetDBAppType(m_nDBAppTipus, m_nModul);
    LabelHelyettesitett->clear();

    if (m_bNevLista)
        fillNameList();
    else
        // A plain edit box: no list to open.
        cbUser->setStyleSheet(QStringLiteral("QComboBox::drop-down { width: 0px; border: none; }"));

    // The password is never remembered: with a remembered name it is the password's turn.
    if (!cbUser->currentText().isEmpty() && !ePassword->text().isEmpty())
        m_pFirstFocus = btnOK;
    else if (!cbUser->currentText().isEmpty())
        m_pFirstFocus = ePassword;
    else
        m_pFirstFocus = cbUser;
}

// Clearing the box would lose the remembered name, so the text is saved first and put back last.
// Signals are blocked throughout, or each step could start a lookup in cbUserChange.
void TfrmBejelentkezes::fillNameList()
{
    const QString typed = cbUser->currentText();
    QSignalBlocker block(cbUser);
    cbUser->clear();
    for (const LoginService::UserItem &user : loginService().validVisibleUsers())
        cbUser->addItem(user.name, user.userID);
    // Qt selects the first item added to an empty combo box; this undoes that, so nobody's name is
    // preselected.
    cbUser->setCurrentIndex(-1);
    cbUser->setEditText(typed);
}

void TfrmBejelentkezes::showEvent(QShowEvent *event)
{
    TfrmDBBase::showEvent(event);
    if (!m_bShownOnce) {
        m_bShownOnce = true;
        // The frame that carries the dialog is made when it shows: the focus is set then.
        if (m_pFirstFocus)
            m_pFirstFocus->setFocus();
        // The name was filled in with signals blocked, so the substitution for it is looked up
        // here, once, at the first show.
        cbUserChange();
    }
}

// Asks for exactly one valid match, so none and two are both refused.
bool TfrmBejelentkezes::IsValidLogin()
{
    return loginService().matches(cbUser->currentText(), ePassword->text()).valid == 1;
}

bool TfrmBejelentkezes::IsValidUser()
{
    return loginService().matches(cbUser->currentText(), ePassword->text()).any > 0;
}

// Returns 0 for an accepted login, 3 for an expired one and 2 otherwise. The members are cleared
// first, so a failed try after a successful one leaves no user behind for GetValues.
int TfrmBejelentkezes::ValidLogin()
{
    m_bClose = false;
    m_nUserID = -1;
    m_szTeljesNev.clear();
    const LoginResult result = loginService().check(cbUser->currentText(), ePassword->text());
    switch (result.kind) {
    case LoginResult::Kind::Accepted:
        m_bClose = true;
        m_nUserID = result.userID;
        m_szTeljesNev = result.fullName;
        return 0;
    case LoginResult::Kind::Expired: ShowErrorMessage(result.message()); return 3;
    case LoginResult::Kind::NoConnection: ShowErrorMessage(result.message()); return 2;
    case LoginResult::Kind::Wait:
    case LoginResult::Kind::Refused: break;
    }
    ShowErrorMessage(result.message());
    // Kept as well as set directly, because StartLogin can get here before the dialog was ever
    // shown; showEvent then applies it.
    m_pFirstFocus = ePassword;
    ePassword->setFocus();
    return 2;
}

// The signal is blocked and cbUserChange called by hand, so the lookup runs exactly once, even
// when the text does not change and Qt would send no signal.
int TfrmBejelentkezes::StartLogin(const QString &szUserName, const QString &szPassword)
{
    {
        QSignalBlocker block(cbUser);
        cbUser->setEditText(szUserName);
    }
    cbUserChange();
    ePassword->setText(szPassword);
    return ValidLogin();
}

void TfrmBejelentkezes::GetValues(int &nID, QString &szUserName) const
{
    if (m_bClose) {
        nID = m_nUserID;
        szUserName = m_szTeljesNev;
    } else {
        nID = -1;
        szUserName.clear();
    }
}

// Without a connection no check is tried. In every case but an accepted login the dialog stays
// open with its fields as they are.
void TfrmBejelentkezes::btnOKClick()
{
    if (!connected()) {
        m_bClose = false;
        ShowErrorMessage(NoConnectionMessage);
        return;
    }
    if (ValidLogin() == 0)
        SetModalResult(IDOK);
}

void TfrmBejelentkezes::FormCloseQuery(QObject *Sender, bool &CanClose)
{
    TfrmDBBase::FormCloseQuery(Sender, CanClose);
    // OK closes only an accepted login; another try stays possible.
    if (CanClose && ModalResult() == IDOK && !m_bClose)
        CanClose = false;
}

void TfrmBejelentkezes::SerializeRegIniFile(SettingsKey &riName, bool bRead)
{
    TfrmDBBase::SerializeRegIniFile(riName, bRead);
    const QString section = GetRegSectionName();
    if (bRead) {
        // The two switches from ProgramSettingsSection are only read here, never written. The
        // first must be known, and the checkbox set, before keepsName can give the right answer.
        m_bSaveVisible = riName.readBool(ProgramSettingsSection, SaveVisibleValue, false);
        chbSaveLogin->setEnabled(m_bSaveVisible);
        if (m_bSaveVisible)
            chbSaveLogin->setChecked(riName.readBool(section, SaveLoginValue, false));
        if (keepsName()) {
            QSignalBlocker block(cbUser);
            cbUser->setEditText(riName.readString(section, UserNameValue));
        }
        m_bNevLista = riName.readBool(ProgramSettingsSection, NameListValue, false);
        return;
    }
    // A password is never kept, also none an older version left behind.
    if (riName.valueExists(section, PasswordValue))
        riName.deleteValue(section, PasswordValue);
    const QString name = cbUser->currentText();
    // For a hidden user nothing is written, so the name remembered earlier stays as it was.
    if (loginService().isHiddenUser(name))
        return;
    riName.writeBool(section, SaveLoginValue, chbSaveLogin->isChecked());
    // There are three outcomes: a name not to be kept is overwritten with an empty one, an
    // accepted name is stored, and a name that was not accepted leaves the old value alone.
    if (!keepsName())
        riName.writeString(section, UserNameValue, QString());
    else if (m_bClose)
        riName.writeString(section, UserNameValue, name);
}

// With the checkbox not offered, which is the default, the name is always remembered; otherwise
// the checkbox decides.
bool TfrmBejelentkezes::keepsName() const
{
    return !m_bSaveVisible || chbSaveLogin->isChecked();
}

void TfrmBejelentkezes::cbUserChange()
{
    if (programIdentity().ProgramType != SubstitutionProgramType)
        return;
    // The old substitution is dropped before the lookup, so a name without one never keeps the
    // person found for the previous name.
    LabelHelyettesitett->clear();
    m_nHelyettesitettNev = QVariant();
    m_nHelyettesitettID = QVariant();
    const LoginService::Substitution sub = loginService().substitution(cbUser->currentText());
    m_nHelyettesitettNev = sub.name;
    m_nHelyettesitettID = sub.userID;
    if (!m_nHelyettesitettNev.isNull()) {
        // Builds "(name - 1980.05.02)", or just "(name)" when no birth date is known.
        QString text = QStringLiteral("(") + m_nHelyettesitettNev.toString();
        if (!sub.birthDate.isNull())
            text += QStringLiteral(" - ") + sub.birthDate.toDate().toString(QStringLiteral("yyyy.MM.dd"));
        LabelHelyettesitett->setText(text + QLatin1Char(')'));
    }
    cbHelyettesites->setEnabled(!m_nHelyettesitettNev.isNull() && !m_nHelyettesitettNev.toString().isEmpty());
}

int ShowBejelentkezesDlg(QObject *pOwner, int &nID, QString &szUserName, QVariant &helyettesitettNev,
                         QVariant &helyettesitettID, bool &helyettesites)
{
    FormPtr<TfrmBejelentkezes> form(CreateForm<TfrmBejelentkezes>(pOwner));
    const int result = form->ShowModal();
    // On any other result the caller's variables keep the values they came in with.
    if (result == IDOK) {
        form->GetValues(nID, szUserName);
        helyettesites = form->cbHelyettesites->isChecked();
        helyettesitettNev = form->m_nHelyettesitettNev;
        helyettesitettID = form->m_nHelyettesitettID;
    }
    return result;
}

int ShowBejelentkezesDlgEx(QObject *pOwner, const QString &szUserNameIn, const QString &szPassword,
                           QVariant &helyettesitettNev, QVariant &helyettesitettID, bool &helyettesites,
                           QString &szUserNameOut, int &nID)
{
    FormPtr<TfrmBejelentkezes> form(CreateForm<TfrmBejelentkezes>(pOwner));
    int result;
    // On success the dialog never appears. A failed try has already shown its message, and the
    // dialog then opens with the given name and password still filled in.
    if (form->StartLogin(szUserNameIn, szPassword) == 0) {
        form->GetValues(nID, szUserNameOut);
        result = nID > 0 ? IDOK : 0;
    } else {
        result = form->ShowModal();
        if (result == IDOK)
            form->GetValues(nID, szUserNameOut);
    }
    // Unlike ShowBejelentkezesDlg, this copies the substitution after a cancelled dialog too, so
    // callers must look at the result first.
    helyettesites = form->cbHelyettesites->isChecked();
    helyettesitettNev = form->m_nHelyettesitettNev;
    helyettesitettID = form->m_nHelyettesitettID;
    return result;
}
