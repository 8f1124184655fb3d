/*
 * Shows the login dialog and checks a name and password against the AdmUser table. ValidLogin is
 * the centre: it asks the throttle, lets checkPair count matching accounts, reports the outcome
 * and sets m_bClose, the flag that GetValues, FormCloseQuery and the settings code rely on.
 * Settings are read when the form is created and decide whether names are listed and one is
 * remembered. For one program type, each change of the name also looks up the person being
 * substituted. The two functions at the end run the dialog and hand the results to the caller.
 */
#include "common/administration/Bejelentkezes.h"

#include "common/administration/Jelszo.h"
#include "common/administration/LoginThrottle.h"
#include "common/base/DataModule.h"
#include "common/base/ProgramIdentity.h"
#include "database/Routines.h"
#include "platform/data/Dialect.h"

#include <QDate>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QSqlError>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace {

// SaveVisible and NameList are read from the shared program settings section; the other values
// belong to this window's own section. Password is only ever looked up to be deleted.
const QString SaveVisibleValue = QStringLiteral("SaveVisible");
const QString NameListValue = QStringLiteral("NameList");
const QString SaveLoginValue = QStringLiteral("SaveLogin");
const QString UserNameValue = QStringLiteral("UserName");
const QString PasswordValue = QStringLiteral("Password");

const QString NoConnectionMessage = QStringLiteral("Nincs érvényes adatbázis kapcsolat!");
const QString ExpiredMessage = QStringLiteral("A bejelentkezési idő lejárt!");
const QString InvalidMessage = QStringLiteral("Érvénytelen felhasználónév vagy jelszó!");
const QString WaitMessage = QStringLiteral(
    "Túl sok sikertelen bejelentkezési kísérlet! Próbálja újra %1 másodperc múlva.");

// The program type that substitutes users at login.
constexpr int SubstitutionProgramType = 19;

// The data module pointer may be null, so it is tested before the connection.
bool connected()
{
    return DataModule1 && DataModule1->Connected();
}

} // namespace

// Doubles each apostrophe so the quoted name stays unambiguous in the log: a'b becomes
// User:'a''b'.
QString FailedLoginEventText(const QString &userName)
{
    QString quoted = userName;
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QStringLiteral("User:'") + quoted + QLatin1Char('\'');
}

// Starts at index 1, as index 0 is the program itself. The value follows the switch without a
// space, so /Uabc gives abc; the prefixes are case-sensitive and a repeated switch overrides the
// earlier one. Direct login depends on the count alone: the program name plus exactly two
// arguments.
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
    result.useDirectLogin = arguments.size() == 3;
    return result;
}

TfrmBejelentkezes::TfrmBejelentkezes(QObject *AOwner)
    : TfrmDBBase(AOwner, 0, 0, FormStyleModal)
{
    setWindowTitle(QStringLiteral("Bejelentkezés"));
    SetBorderStyle(bsDialog);

    lUser = new QLabel(QStringLiteral("&Felhasználónév"), this);
    lUser->setObjectName(QStringLiteral("lUser"));
    cbUser = new QComboBox(this);
    cbUser->setObjectName(QStringLiteral("cbUser"));
    cbUser->setEditable(true);
    cbUser->setInsertPolicy(QComboBox::NoInsert);
    lUser->setBuddy(cbUser);

    lPassword = new QLabel(QStringLiteral("&Jelszó"), this);
    lPassword->setObjectName(QStringLiteral("lPassword"));
    ePassword = new QLineEdit(this);
    ePassword->setObjectName(QStringLiteral("ePassword"));
    ePassword->setEchoMode(QLineEdit::Password);
    lPassword->setBuddy(ePassword);

    chbSaveLogin = new QCheckBox(QStringLiteral("Fel&használónév és jelszó tárolása"), this);
    chbSaveLogin->setObjectName(QStringLiteral("chbSaveLogin"));
    cbHelyettesites = new QCheckBox(QStringLiteral("Helyettesítés"), this);
    cbHelyettesites->setObjectName(QStringLiteral("cbHelyettesites"));
    cbHelyettesites->setEnabled(false);
    LabelHelyettesitett = new QLabel(this);
    LabelHelyettesitett->setObjectName(QStringLiteral("LabelHelyettesitett"));

    // OK is added with result 0, Cancel with IDCANCEL; btnOKClick sets IDOK itself once the login
    // is accepted.
    btnOK = AddModalButton(QStringLiteral("btnOK"), QStringLiteral("OK"), 0, true);
    btnCancel = AddModalButton(QStringLiteral("btnCancel"), QStringLiteral("Mégse"), IDCANCEL);
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(cbUser, &QComboBox::editTextChanged, this, [this] { cbUserChange(); });

    auto *grid = new QGridLayout;
    grid->addWidget(lUser, 0, 0);
    grid->addWidget(cbUser, 0, 1);
    grid->addWidget(lPassword, 1, 0);
    grid->addWidget(ePassword, 1, 1);
    grid->addWidget(chbSaveLogin, 2, 1);
    grid->addWidget(cbHelyettesites, 3, 0);
    grid->addWidget(LabelHelyettesitett, 3, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addLayout(buttons);

    setMinimumSize(320, 180);
    resize(340, 180);
}

void TfrmBejelentkezes::FormCreate(QObject *Sender)
{
    TfrmDBBase::FormCreate(Sender);
    m_bClose = false;
    // Has to come before the name list decision and the focus choice below: SerializeRegIniFile
    // sets m_bNevLista and may put a remembered name into the box.
    OpenRegIniFile(true);
    cbHelyettesites->setVisible(false);
    LabelHelyettesitett->setVisible(false);
    // Without a connection, the program's own type and module 0 remain as the values.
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

// Rebuilds the list without losing what is in the edit field. Signals are blocked so that clearing
// and adding items does not set off a substitution lookup each time. If the query fails, the list
// stays empty and a name can still be typed.
void TfrmBejelentkezes::fillNameList()
{
    const QString typed = cbUser->currentText();
    QSignalBlocker block(cbUser);
    cbUser->clear();
    if (connected()) {
        QSqlDatabase db = DataModule1->adbOmnira();
        const Dialect &dialect = Dialect::of(db);
        QSqlQuery qUser(db);
        qUser.setForwardOnly(true);
        if (qUser.exec(QStringLiteral("SELECT UserID, FelhNev FROM AdmUser WHERE Visible=1 AND Ervenyesseg>=%1 "
                                      "ORDER BY %2")
                           .arg(dialect.now(), dialect.collateHu(QStringLiteral("FelhNev"))))) {
            while (qUser.next())
                cbUser->addItem(qUser.value(1).toString(), qUser.value(0));
        }
    }
    // Adding the first item to an empty combo box selects it, so the selection is dropped before
    // the earlier text is put back.
    cbUser->setCurrentIndex(-1);
    cbUser->setEditText(typed);
}

void TfrmBejelentkezes::showEvent(QShowEvent *event)
{
    TfrmDBBase::showEvent(event);
    // Focus and lookup are done on the first showing only; later show events leave the user's
    // place alone.
    if (!m_bShownOnce) {
        m_bShownOnce = true;
        // The frame that carries the dialog is made when it shows: the focus is set then.
        if (m_pFirstFocus)
            m_pFirstFocus->setFocus();
        // A remembered name was filled in with signals blocked, so its substitution lookup is made
        // up for here.
        cbUserChange();
    }
}

// Counts the accounts that match the typed pair, without messages or changes to the form. When ok
// is false, an empty error means no connection and a filled one holds the query's error text; the
// counts mean something only when ok is true.
TfrmBejelentkezes::Check TfrmBejelentkezes::checkPair() const
{
    Check check;
    if (!connected())
        return check;
    const QString name = cbUser->currentText();
    const QString password = ePassword->text();
    QSqlDatabase db = DataModule1->adbOmnira();
    QSqlQuery qSelect(db);
    qSelect.setForwardOnly(true);
    // Validity is returned as a column rather than used as a filter, so an expired account can be
    // told apart from a wrong password. An account is valid up to and including its expiry day.
    qSelect.prepare(QStringLiteral("SELECT UserID, TeljesNev, Jelszo, "
                                   "CASE WHEN Ervenyesseg>=:DATUM THEN 1 ELSE 0 END AS Ervenyes "
                                   "FROM AdmUser WHERE FelhNev=:USER"));
    qSelect.bindValue(QStringLiteral(":DATUM"), Dialect::of(db).dateToSql(QDate::currentDate()));
    qSelect.bindValue(QStringLiteral(":USER"), name);
    if (!qSelect.exec()) {
        check.error = qSelect.lastError().text();
        return check;
    }
    check.ok = true;
    bool anyRow = false;
    // Several rows may share a name. If two accept the password and one of them has expired,
    // anyMatches is 2 and validMatches is 1, and the valid row supplies the ID and full name.
    while (qSelect.next()) {
        anyRow = true;
        if (!VerifyPassword(qSelect.value(2).toString(), password))
            continue;
        ++check.anyMatches;
        if (qSelect.value(3).toInt() == 1) {
            ++check.validMatches;
            check.userID = qSelect.value(0).toInt();
            check.fullName = qSelect.value(1).toString();
        }
    }
    // With no row for the name the loop has checked nothing, so the dummy check is called with the
    // typed password instead.
    if (!anyRow)
        VerifyPasswordDummy(password);
    return check;
}

// Exactly one valid account is required. Unlike ValidLogin, this shows nothing and leaves the
// throttle untouched.
bool TfrmBejelentkezes::IsValidLogin()
{
    const Check check = checkPair();
    return check.validMatches == 1;
}

// An expired account counts here too, as long as its password matches.
bool TfrmBejelentkezes::IsValidUser()
{
    return checkPair().anyMatches > 0;
}

// Returns 0 for an accepted login, 3 for a correct password on expired accounts only, and 2 for
// everything else: waiting time, database trouble or a wrong pair. The previous result is cleared
// first, so a failed try cannot leave an earlier user's ID behind.
int TfrmBejelentkezes::ValidLogin()
{
    m_bClose = false;
    m_nUserID = -1;
    m_szTeljesNev.clear();
    const QString name = cbUser->currentText();
    LoginThrottle &throttle = LoginThrottle::instance();

    // Asked before the database: while the waiting time runs, the password is not checked at all,
    // but the try is still logged.
    const int wait = throttle.remainingSeconds(name);
    if (wait > 0) {
        ShowErrorMessage(WaitMessage.arg(wait));
        m_pFirstFocus = ePassword;
        ePassword->setFocus();
        if (connected())
            DataModule1->SaveLog(QVariant(), 1, FailedLoginEventText(name));
        return 2;
    }

    const Check check = checkPair();
    // A missing connection or failed query says nothing about the password, so it is not recorded
    // as a failed try.
    if (!check.ok) {
        ShowErrorMessage(check.error.isEmpty() ? NoConnectionMessage : check.error);
        return 2;
    }
    if (check.validMatches == 1) {
        m_bClose = true;
        m_nUserID = check.userID;
        m_szTeljesNev = check.fullName;
        throttle.recordSuccess(name);
        return 0;
    }
    // The password was right, so neither a failure nor a success is recorded. Two valid matches do
    // not end up here, as validMatches is then 2; they fall through to the refusal below.
    if (check.anyMatches > 0 && check.validMatches == 0) {
        ShowErrorMessage(ExpiredMessage);
        return 3;
    }
    throttle.recordFailure(name);
    ShowErrorMessage(InvalidMessage);
    m_pFirstFocus = ePassword;
    ePassword->setFocus();
    if (connected())
        DataModule1->SaveLog(QVariant(), 1, FailedLoginEventText(name));
    return 2;
}

// Fills the form as if typed and runs the full check, messages included. The name is set with
// signals blocked and cbUserChange called once by hand, so the lookup runs exactly once even when
// the text was already the same.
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

// Gives out the user only after an accepted login; otherwise the ID is -1 and the name empty. The
// name is the full name from the account, not the login name.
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

// The base class may already have refused to close; this only adds a refusal and never lifts one.
// Cancel is not affected.
void TfrmBejelentkezes::FormCloseQuery(QObject *Sender, bool &CanClose)
{
    TfrmDBBase::FormCloseQuery(Sender, CanClose);
    // OK closes only an accepted login; another try stays possible.
    if (CanClose && ModalResult() == IDOK && !m_bClose)
        CanClose = false;
}

// Without a connection or when the query fails the answer is false, so the name is treated as an
// ordinary one.
bool TfrmBejelentkezes::isHiddenUser(const QString &name) const
{
    if (!connected())
        return false;
    QSqlQuery q(DataModule1->adbOmnira());
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM AdmUser WHERE Visible=0 AND FelhNev=:USER"));
    q.bindValue(QStringLiteral(":USER"), name);
    return q.exec() && q.next() && q.value(0).toInt() == 1;
}

void TfrmBejelentkezes::SerializeRegIniFile(SettingsKey &riName, bool bRead)
{
    TfrmDBBase::SerializeRegIniFile(riName, bRead);
    const QString section = GetRegSectionName();
    if (bRead) {
        // The program settings decide whether remembering is offered. While the box is disabled,
        // neither its stored tick nor the stored name is loaded.
        chbSaveLogin->setEnabled(riName.readBool(ProgramSettingsSection, SaveVisibleValue, false));
        if (chbSaveLogin->isEnabled()) {
            chbSaveLogin->setChecked(riName.readBool(section, SaveLoginValue, false));
            if (chbSaveLogin->isChecked()) {
                QSignalBlocker block(cbUser);
                cbUser->setEditText(riName.readString(section, UserNameValue));
            }
        }
        m_bNevLista = riName.readBool(ProgramSettingsSection, NameListValue, false);
        return;
    }
    // A password is never kept, also none an older version left behind.
    if (riName.valueExists(section, PasswordValue))
        riName.deleteValue(section, PasswordValue);
    const QString name = cbUser->currentText();
    // For a hidden user nothing further is written, so the name stays out of the settings and the
    // values already there remain.
    if (isHiddenUser(name))
        return;
    riName.writeBool(section, SaveLoginValue, chbSaveLogin->isChecked());
    // Unticked, the stored name is emptied. Ticked, it is replaced only after an accepted login,
    // so cancelling or mistyping keeps the earlier one.
    if (!chbSaveLogin->isChecked())
        riName.writeString(section, UserNameValue, QString());
    else if (m_bClose)
        riName.writeString(section, UserNameValue, name);
}

// Looks up whom the typed user may stand in for today. It does nothing unless the program is of
// the substituting type, and it runs on each edit of the name.
void TfrmBejelentkezes::cbUserChange()
{
    if (programIdentity().ProgramType != SubstitutionProgramType)
        return;
    // Cleared before the lookup, so an empty name, a lost connection or a result without rows
    // cannot leave the previous person in place.
    LabelHelyettesitett->clear();
    m_nHelyettesitettNev = QVariant();
    m_nHelyettesitettID = QVariant();
    const QString name = cbUser->currentText();
    if (!name.isEmpty() && connected()) {
        const RoutineResult r = RoutineRegistry::instance().call(
            DataModule1->adbOmnira(), QStringLiteral("IktGetHelyettesitett"),
            {{QStringLiteral("FelhNev"), name}, {QStringLiteral("Datum"), QDate::currentDate()}});
        if (r.ok() && !r.rows.isEmpty()) {
            m_nHelyettesitettNev = r.rows.value(0, QStringLiteral("HelyettesitettUserNev"));
            m_nHelyettesitettID = r.rows.value(0, QStringLiteral("HelyettesitettUserID"));
            const QVariant born = r.rows.value(0, QStringLiteral("HelyettesitettUserSzulDat"));
            if (!m_nHelyettesitettNev.isNull()) {
                // Builds (name - yyyy.MM.dd), or just (name) when no birth date is known.
                QString text = QStringLiteral("(") + m_nHelyettesitettNev.toString();
                if (!born.isNull())
                    text += QStringLiteral(" - ") + born.toDate().toString(QStringLiteral("yyyy.MM.dd"));
                LabelHelyettesitett->setText(text + QLatin1Char(')'));
            }
        }
    }
    // The box can be ticked only when the lookup gave a non-empty name.
    cbHelyettesites->setEnabled(!m_nHelyettesitettNev.isNull() && !m_nHelyettesitettNev.toString().isEmpty());
}

// The output parameters are written only on IDOK; after a cancel they keep the caller's values.
int ShowBejelentkezesDlg(QObject *pOwner, int &nID, QString &szUserName, QVariant &helyettesitettNev,
                         QVariant &helyettesitettID, bool &helyettesites)
{
    FormPtr<TfrmBejelentkezes> form(CreateForm<TfrmBejelentkezes>(pOwner));
    const int result = form->ShowModal();
    if (result == IDOK) {
        form->GetValues(nID, szUserName);
        helyettesites = form->cbHelyettesites->isChecked();
        helyettesitettNev = form->m_nHelyettesitettNev;
        helyettesitettID = form->m_nHelyettesitettID;
    }
    return result;
}

// Tries the given name and password first and shows the dialog only if they are refused, with both
// still filled in. The substitution outputs are written on every path, even after a cancel,
// whereas the ID and name are set only for an accepted login.
int ShowBejelentkezesDlgEx(QObject *pOwner, const QString &szUserNameIn, const QString &szPassword,
                           QVariant &helyettesitettNev, QVariant &helyettesitettID, bool &helyettesites,
                           QString &szUserNameOut, int &nID)
{
    FormPtr<TfrmBejelentkezes> form(CreateForm<TfrmBejelentkezes>(pOwner));
    int result;
    if (form->StartLogin(szUserNameIn, szPassword) == 0) {
        form->GetValues(nID, szUserNameOut);
        // An accepted account whose ID is not positive yields 0 instead of IDOK.
        result = nID > 0 ? IDOK : 0;
    } else {
        result = form->ShowModal();
        if (result == IDOK)
            form->GetValues(nID, szUserNameOut);
    }
    helyettesites = form->cbHelyettesites->isChecked();
    helyettesitettNev = form->m_nHelyettesitettNev;
    helyettesitettID = form->m_nHelyettesitettID;
    return result;
}
