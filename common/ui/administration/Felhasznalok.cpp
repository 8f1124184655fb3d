/*
 * Maintains the login accounts, and serves as an account picker for other windows. An
 * administrator or the service user sees the visible accounts, while anyone else gets only their
 * own; FormCreate decides this once and passes it to the query as parameters. Saving runs in two
 * steps: quMasterBeforePost checks the input, hashes a new password and notes the chosen staff
 * member, and MasterPostInTransaction links that member to the row. The password boxes and the
 * staff box are not bound to the dataset, so the scroll, cancel and new-row handlers must keep
 * them in step with the current row.
 */
#include "common/ui/administration/Felhasznalok.h"

#include "common/model/administration/Jelszo.h"
#include "common/ui/administration/JogCsoport.h"
#include "common/model/administration/UserService.h"
#include "common/model/base/DataModule.h"
#include "common/model/base/UserIds.h"
#include "common/model/base/ProgramIdentity.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ObjectTag.h"
#include "ui_Felhasznalok.h"
#include "common/model/base/NamedDataset.h"

#include <QComboBox>
#include <algorithm>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>

namespace {

constexpr int MinLoginNameLength = 4;
const QString ReservedLoginName = QStringLiteral("Admin");

} // namespace

TfrmFelhasznalok::TfrmFelhasznalok(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmBaseZimra(AOwner, nUser, nType, nFormStyle)
{
    createFelhasznalokDesign();
}

// Builds the query, fields and bindings without loading data. The controls are created by setupUi
// halfway through, so whatever touches them has to stay below that call.
void TfrmFelhasznalok::createFelhasznalokDesign()
{
    setWindowTitle(QStringLiteral("Felhasználó adatainak karbantartása"));
    SetTag(1);

    // Two branches share one switch, passed twice as alluser1 and alluser2. With 0 only the first
    // can match, so user 7 gets row 7 alone; with 1 only the second can, giving all visible
    // accounts. Mixed values would match both branches or neither.
    quMaster->setSql(QStringList{
        QStringLiteral("SELECT U.UserID, U.FelhNev, U.Jelszo, U.TeljesNev, U.CsoportID, U.Ervenyesseg, U.Modul,"),
        QStringLiteral(" U.Bejelentkezve, U.Jelszocsere, U.PCName, U.onlyOwnEllatas, U.onlyReadEllatas,"),
        QStringLiteral(" U.PTellUserName, U.PTellPass, U.Visible, U.RogzitoID, U.RogzitesDatuma"),
        QStringLiteral("FROM AdmUser AS U"),
        QStringLiteral(
            "WHERE ((:alluser1 = 0 AND U.Visible = 1 AND U.UserID = :userid) OR (:alluser2 = 1 AND U.Visible = 1))")});
    quMaster->setUpdateTable(QStringLiteral("AdmUser"), {QStringLiteral("UserID")});
    auto hidden = [this](const char *name, FieldKind kind) -> Field & {
        return quMaster->addField(QString::fromLatin1(name), kind).setVisible(false);
    };
    hidden("UserID", FieldKind::Integer).setOrigin(QStringLiteral("U.UserID"));
    quMaster->addField(QStringLiteral("FelhNev"), FieldKind::String, 10)
        .setDisplayLabel(QStringLiteral("Felhasználónév"))
        .setRequired(true)
        .setOrigin(QStringLiteral("U.FelhNev"));
    // The stored hash: never shown, exported or printed.
    Field &jelszo = hidden("Jelszo", FieldKind::String);
    jelszo.setDisplayLabel(QStringLiteral("Jelszó")).setTag(-1);
    // Only the displayed text is emptied. The value itself stays in the dataset, where
    // quMasterBeforePost replaces it with a new hash.
    jelszo.setOnGetText([](const Field &, const QVariant &) { return QString(); });
    quMaster->addField(QStringLiteral("TeljesNev"), FieldKind::String, 50)
        .setDisplayLabel(QStringLiteral("Teljes név"))
        .setRequired(true)
        .setOrigin(QStringLiteral("U.TeljesNev"));
    hidden("CsoportID", FieldKind::Integer).setDisplayLabel(QStringLiteral("Csoport")).setRequired(true);
    quMaster->addField(QStringLiteral("Ervenyesseg"), FieldKind::DateTime)
        .setDisplayLabel(QStringLiteral("Érvényesség"))
        .setDisplayFormat(QStringLiteral("yyyy.mm.dd"))
        .setRequired(true)
        .setOrigin(QStringLiteral("U.Ervenyesseg"));
    hidden("Modul", FieldKind::Integer);
    hidden("Bejelentkezve", FieldKind::Boolean).setDisplayValues(QStringLiteral("Bejelentkezve;Nincs bejelentkezve"));
    hidden("Jelszocsere", FieldKind::Boolean).setDisplayValues(QStringLiteral("Jelszó csere;Nem kell cserélni."));
    hidden("PCName", FieldKind::String).setDisplayLabel(QStringLiteral("Számítógép neve"));
    hidden("onlyOwnEllatas", FieldKind::Boolean).setDisplayLabel(QStringLiteral("Csak saját látható"));
    hidden("onlyReadEllatas", FieldKind::Boolean).setDisplayLabel(QStringLiteral("Csak olvasásra"));
    quMaster->addField(QStringLiteral("PTellUserName"), FieldKind::String, 50)
        .setDisplayLabel(QStringLiteral("PTell felhasználó"))
        .setOrigin(QStringLiteral("U.PTellUserName"));
    hidden("PTellPass", FieldKind::String).setTag(-1);
    hidden("Visible", FieldKind::Boolean);
    hidden("RogzitoID", FieldKind::Integer);
    hidden("RogzitesDatuma", FieldKind::DateTime);
    SetMasterColumnWidth(QStringLiteral("FelhNev"), 112);
    SetMasterColumnWidth(QStringLiteral("TeljesNev"), 192);
    SetMasterColumnWidth(QStringLiteral("Ervenyesseg"), 96);
    SetMasterColumnWidth(QStringLiteral("PTellUserName"), 130);
    quMasterDelete->setSql(QStringLiteral("DELETE FROM AdmUser WHERE UserID=:USERID"));

    qJogCsop = NewNamedDataset(this, TDataModule1::adbOmniraName, "qJogCsop");

    Ui::TfrmFelhasznalok::setupUi(pageMaster);

    edFelhNev->setDataSource(dsMaster);
    edFelhNev->setDataField(QStringLiteral("FelhNev"));
    edTeljesNev->setDataSource(dsMaster);
    edTeljesNev->setDataField(QStringLiteral("TeljesNev"));
    dtErvenyesseg->setDataSource(dsMaster);
    dtErvenyesseg->setDataField(QStringLiteral("Ervenyesseg"));
    lucbCsoport->setListSource(DataSource::of(qJogCsop));
    lucbCsoport->setKeyField(QStringLiteral("CsoportID"));
    lucbCsoport->setListField(QStringLiteral("CsoportNev"));
    lucbCsoport->setDataSource(dsMaster);
    lucbCsoport->setDataField(QStringLiteral("CsoportID"));
    cbOnlyOwn->setDataSource(dsMaster);
    cbOnlyOwn->setDataField(QStringLiteral("onlyOwnEllatas"));
    cbOnlyRead->setDataSource(dsMaster);
    cbOnlyRead->setDataField(QStringLiteral("onlyReadEllatas"));
    edPTellUserName->setDataSource(dsMaster);
    edPTellUserName->setDataField(QStringLiteral("PTellUserName"));
    edPTellPass->setDataSource(dsMaster);
    edPTellPass->setDataField(QStringLiteral("PTellPass"));

    ActionList1->addActions({aCsoport});
    setActionTag(aCsoport, 2);
    btnCsoport->setDefaultAction(aCsoport);
    plMasterClient->setVisible(true);
    plMasterClient->setMinimumHeight(230);

    // Choosing a group needs both the privilege and an open edit, as the result goes into the
    // current row.
    ActionList1->setOnUpdate(aCsoport, [this](QAction *a) { a->setEnabled(m_bPrivileged && quMaster->isEditing()); });
    connect(aCsoport, &QAction::triggered, this, [this] { csoportExecute(); });
}

// Tells whether accounts are tied to staff in this kind of program. The answer follows m_nAppType,
// which FormCreate reads from the database, so it can be relied on only after that.
bool TfrmFelhasznalok::linksStaff() const
{
    return ProgramIdentity::ofType(m_nAppType).LinksUsersToStaff();
}

// Settles the application type, the privilege and the server time first, since the lists, the
// query parameters and the visible tabs depend on them.
void TfrmFelhasznalok::FormCreate(QObject *Sender)
{
    TfrmBaseZimra::FormCreate(Sender);
    if (DataModule1) {
        DataModule1->GetDBAppType(m_nAppType, m_nModul);
        // Privileged are the service user and the members of the administrator group, which is
        // looked up by name. Without a data module this is not evaluated.
        m_bPrivileged = UserID() == ServiceUserID
            || DataModule1->IsAdmin(UserID(), DataModule1->GetAdminID(TfrmJogCsoport::AdminGroupName));
        const QDateTime server = DataModule1->GetSQLServerDate();
        // The difference is server time minus local time: local 10:00 and server 10:05 give
        // +300000 ms. EnabledRecord adds it to the local clock and so needs no query for each row.
        if (server.isValid())
            m_serverOffsetMs = QDateTime::currentDateTime().msecsTo(server);
    }
    SetCanDelete(CanModify());
    SetMasterDBGridHitList(false);
    SetVisibleMasterSaveas(false);
    SetVisibleFileMasterImport(false);
    SetCanUserModify(false);

    // Modul is a bit mask: a group is offered when it shares at least one bit with the database's
    // modules. With m_nModul 2 a group with Modul 3 is listed (3 & 2 = 2), and one with Modul 4 is
    // not (4 & 2 = 0).
    qJogCsop->setSql(
        QStringLiteral(
            "SELECT CsoportID, CsoportNev FROM AdmCsoport WHERE Visible=1 and ((Modul & :MODUL1)>0) ORDER BY %1")
            .arg(qJogCsop->dialect().collateHu(QStringLiteral("CsoportNev"))));
    qJogCsop->setParam(QStringLiteral("MODUL1"), m_nModul);
    TryDatabase([&] { qJogCsop->open(); });
    quMaster->setParam(QStringLiteral("userid"), UserID());
    const int all = m_bPrivileged ? 1 : 0;
    quMaster->setParam(QStringLiteral("alluser1"), all);
    quMaster->setParam(QStringLiteral("alluser2"), all);
    // Someone who sees only their own account can't add others.
    if (!m_bPrivileged)
        SetCanInsert(false);

    SetColumnsAutoSort(true);
    SetMasterSort(1);
    pageMaster->setCurrentWidget(TSAdat);
    // The PTell tab and its grid column go together, and only programs serving welfare clients
    // show them.
    const bool ptell = ProgramIdentity::ofType(m_nAppType).ServesWelfareClients();
    pageMaster->setTabVisible(pageMaster->indexOf(TSPTell), ptell);
    if (Field *f = quMaster->findField(QStringLiteral("PTellUserName")))
        f->setVisible(ptell);
    // This loads the staff list as well as the rows, so the application type and the query
    // parameters must be set by now.
    RefreshMaster();
    updateControls();
}

// ---------------------------------------------------------------------------
// Staff link

void TfrmFelhasznalok::loadDolgozok()
{
    // clear() resets the selection, so the position is noted first.
    const int current = Cbdolgozo->currentIndex();
    Cbdolgozo->clear();
    m_dolgozok.clear();
    if (!linksStaff())
        return;
    TryDatabase([&] {
        for (const UserService::StaffMember &m : UserService(quMaster->database()).staff(m_nAppType)) {
            Cbdolgozo->addItem(m.text, m.dolgozoID);
            // Entry i of the box and m_dolgozok[i] describe the same staff member. showDolgozo
            // uses the index of one for the other, so both must be filled in the same order.
            m_dolgozok.append({m.dolgozoID, m.userID});
        }
    });
    // During an edit the old position is kept but capped at the last entry: position 5 in a list
    // of 4 becomes 3, and an empty list gives -1. Otherwise nothing is selected until showDolgozo
    // picks the entry of the current row.
    Cbdolgozo->setCurrentIndex(quMaster->isEditing() ? std::min(current, Cbdolgozo->count() - 1) : -1);
}

void TfrmFelhasznalok::showDolgozo()
{
    // Selects the staff member linked to the current account. The box stays empty (-1) for a new
    // row, an empty or closed dataset, and an account nobody is linked to; staff without an
    // account are skipped.
    int index = -1;
    const Field *user = quMaster->isActive() && !quMaster->isEmpty() ? quMaster->findField(QStringLiteral("UserID"))
                                                                     : nullptr;
    if (user && !user->isNull() && quMaster->state() != DatasetState::Insert)
        for (int i = 0; i < m_dolgozok.size(); ++i)
            if (!m_dolgozok[i].userID.isNull() && m_dolgozok[i].userID.toInt() == user->asInteger())
                index = i;
    Cbdolgozo->setCurrentIndex(index);
}

void TfrmFelhasznalok::MasterPostInTransaction()
{
    TfrmBaseZimra::MasterPostInTransaction();
    // The choice is taken over and cleared at once, so that it can't be applied to another account
    // by a later save.
    const QVariant dolgozo = m_postDolgozo;
    m_postDolgozo = QVariant();
    // An empty staff box means no change: a link that already exists is not removed here.
    if (!linksStaff() || dolgozo.isNull() || !dolgozo.isValid())
        return;
    // The key is read only now, because a new account may have no UserID yet when
    // quMasterBeforePost runs.
    const QVariant user = quMaster->fieldByName(QStringLiteral("UserID"))->value();
    UserService(quMaster->database()).linkStaff(user, dolgozo, m_nAppType);
}

void TfrmFelhasznalok::RefreshMaster()
{
    // The staff list is read again: a save may have moved a link.
    if (Cbdolgozo && quMaster->state() != DatasetState::Insert && quMaster->state() != DatasetState::Edit)
        loadDolgozok();
    // Loading rows can move the cursor, and quMasterAfterScroll then looks up the staff member, so
    // the staff list has to be fresh before this call.
    TfrmBaseZimra::RefreshMaster();
    // loadDolgozok left the box without a selection, so the entry of the current row is chosen
    // again.
    if (quMaster->state() == DatasetState::Browse)
        showDolgozo();
}

// ---------------------------------------------------------------------------
// Rows and states

bool TfrmFelhasznalok::EnabledRecord()
{
    if (!TfrmBaseZimra::EnabledRecord())
        return false;
    // Expired accounts stay usable in the register, where their validity can be extended. In the
    // modal picker only accounts still valid by the server's clock can be chosen, and one without
    // a validity date can't.
    if (GetFormStyle() != FormStyleModal)
        return true;
    const Field *ervenyes = quMaster->findField(QStringLiteral("Ervenyesseg"));
    return ervenyes && !ervenyes->isNull()
        && ervenyes->asDateTime() > QDateTime::currentDateTime().addMSecs(m_serverOffsetMs);
}

void TfrmFelhasznalok::quMasterAfterScroll(Dataset &DataSet)
{
    TfrmBaseZimra::quMasterAfterScroll(DataSet);
    // During an edit the boxes hold what the user has just typed, and clearing them would lose the
    // new password or the chosen staff member.
    if (quMaster->isEditing())
        return;
    clearPasswords();
    showDolgozo();
}

// Empty boxes mean "keep the password" for an existing account, so text left over from another row
// would be saved as a new password for this one.
void TfrmFelhasznalok::clearPasswords()
{
    ePass->clear();
    ePassword2->clear();
}

void TfrmFelhasznalok::quMasterNewRecord(Dataset &DataSet)
{
    TfrmBaseZimra::quMasterNewRecord(DataSet);
    // A new account is valid for 40 years from midnight today: one made on 1 March 2030 lasts
    // until 1 March 2070.
    quMaster->fieldByName(QStringLiteral("Ervenyesseg"))
        ->setValue(QDateTime(QDate::currentDate().addYears(40), QTime(0, 0)));
    quMaster->fieldByName(QStringLiteral("Modul"))->setValue(m_nModul);
    quMaster->fieldByName(QStringLiteral("Bejelentkezve"))->setValue(false);
    // A new account starts marked for a password change.
    quMaster->fieldByName(QStringLiteral("Jelszocsere"))->setValue(true);
    quMaster->fieldByName(QStringLiteral("onlyOwnEllatas"))->setValue(false);
    quMaster->fieldByName(QStringLiteral("onlyReadEllatas"))->setValue(false);
    quMaster->fieldByName(QStringLiteral("Visible"))->setValue(true);
    clearPasswords();
    // The box is not bound to the dataset and would otherwise still show the staff member of the
    // previous row.
    Cbdolgozo->setCurrentIndex(-1);
}

// Checks the input in a fixed order, then notes the staff link and stores the hash. The first
// failure ends the save through Abort. The lambdas and the calls after them count on Abort not
// returning, since no test is made afterwards.
void TfrmFelhasznalok::quMasterBeforePost(Dataset &DataSet)
{
    TfrmBaseZimra::quMasterBeforePost(DataSet);
    const bool inserting = quMaster->state() == DatasetState::Insert;
    Field *felhNev = quMaster->fieldByName(QStringLiteral("FelhNev"));
    Field *teljesNev = quMaster->fieldByName(QStringLiteral("TeljesNev"));
    const QString pass = ePass->text();
    const QString pass2 = ePassword2->text();
    // Empty boxes keep the stored password of an existing account.
    const bool newPassword = inserting || !pass.isEmpty() || !pass2.isEmpty();
    // Brings the data tab forward before setting the focus, because the faulty box may lie on a
    // tab that is hidden at the moment.
    auto refuse = [this](QWidget *focus) {
        pageMaster->setCurrentWidget(TSAdat);
        focus->setFocus();
        Abort();
    };
    // Does nothing when the check passed. Otherwise it shows the message as a warning or an error,
    // as the check decided, and puts the focus in the repeat box or, for other problems, in the
    // first password box.
    auto refuseProblem = [&](const UserService::PasswordProblem &problem) {
        if (problem.ok())
            return;
        if (problem.warning)
            ShowWarningMessage(problem.message);
        else
            ShowErrorMessage(problem.message);
        refuse(problem.focus == PasswordCheck::Input::Password2 ? ePassword2 : ePass);
    };
    // The login name and the full name go along because the password is judged against them too.
    // For a new account this runs with empty boxes as well.
    if (newPassword)
        refuseProblem(UserService::checkNewPassword(pass, pass2, felhNev->asString(), teljesNev->asString()));
    if (!IsValidSize(felhNev, MinLoginNameLength))
        Abort();
    if (newPassword)
        refuseProblem(UserService::checkPasswordLength(pass));
    if (felhNev->asString() == ReservedLoginName) {
        ShowErrorMessage(QStringLiteral("A \"%1\" egy foglalt szó nem lehet felvinni!").arg(ReservedLoginName));
        refuse(edFelhNev);
    }
    // Login names are one name whatever their letter case.
    const Field *userID = quMaster->fieldByName(QStringLiteral("UserID"));
    // A new row has no id, so an empty value is passed; an existing row passes its own id so that
    // its unchanged name does not count as taken.
    if (UserService(quMaster->database())
            .loginNameTaken(felhNev->asString(), userID->isNull() ? QVariant() : QVariant(userID->asInteger()))) {
        ShowWarningMessage(QStringLiteral("A megadott adat már rögzítve lett!"));
        refuse(edFelhNev);
    }
    // The staff member chosen now is linked after the row is written.
    m_postDolgozo = Cbdolgozo->currentIndex() >= 0 ? Cbdolgozo->currentData() : QVariant();
    if (newPassword) {
        // Hashing comes last, when the other checks have passed, as argon2id is slow by design. An
        // empty result means failure and must stop the save, or the account would get an empty
        // hash.
        const QString hash = HashPassword(pass);
        if (hash.isEmpty()) {
            ShowErrorMessage(QStringLiteral("A jelszó mentése nem sikerült!"));
            Abort();
        }
        quMaster->fieldByName(QStringLiteral("Jelszo"))->setValue(hash);
    }
}

// Drops the typed passwords and returns the staff box to the stored link; the dataset restores
// only its own fields.
void TfrmFelhasznalok::quMasterAfterCancel(Dataset &DataSet)
{
    TfrmBaseZimra::quMasterAfterCancel(DataSet);
    clearPasswords();
    showDolgozo();
}

void TfrmFelhasznalok::quMasterStateChange(Dataset &DataSet)
{
    TfrmBaseZimra::quMasterStateChange(DataSet);
    updateControls();
}

// Sets which controls can be used in the present state. The validity box needs both the privilege
// and an open edit, whereas the group and the two restriction boxes follow the privilege alone.
void TfrmFelhasznalok::updateControls()
{
    const bool editing = quMaster->isEditing();
    ePass->setReadOnly(!editing);
    ePassword2->setReadOnly(!editing);
    Cbdolgozo->setEnabled(editing && linksStaff());
    // Only an administrator sets validity, group and the restrictions of an account.
    for (QWidget *w : {static_cast<QWidget *>(dtErvenyesseg), static_cast<QWidget *>(lucbCsoport),
                       static_cast<QWidget *>(cbOnlyOwn), static_cast<QWidget *>(cbOnlyRead)})
        w->setEnabled(m_bPrivileged && (w != dtErvenyesseg || editing));
    btnCsoport->setEnabled(m_bPrivileged && editing);
}

void TfrmFelhasznalok::quMasterBeforeDelete(Dataset &DataSet)
{
    const Field *user = quMaster->isEmpty() ? nullptr : quMaster->findField(QStringLiteral("UserID"));
    // The account in use is refused before the base class does its part of the deletion.
    if (user && !user->isNull() && user->asInteger() == UserID()) {
        ShowErrorMessage(QStringLiteral("A bejelentkezett felhasználó nem törölhető!"));
        Abort();
    }
    TfrmBaseZimra::quMasterBeforeDelete(DataSet);
}

void TfrmFelhasznalok::csoportExecute()
{
    if (!m_bPrivileged || !quMaster->isEditing())
        return;
    // The dialog gets the CsoportID field itself, not just its value, which is why an editing row
    // is required above.
    ShowJogCsoportDlg(this, UserID(), FormType(), quMaster->fieldByName(QStringLiteral("CsoportID")));
    // Groups made meanwhile appear.
    TryDatabase([&] {
        // Closing first makes the query run again; the drop-down then takes over the new rows
        // through refreshList.
        qJogCsop->close();
        qJogCsop->open();
    });
    lucbCsoport->refreshList();
}

// ---------------------------------------------------------------------------

TfrmFelhasznalok *ShowFelhasznaloFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    return openRegister<TfrmFelhasznalok>(pOwner, nUser, bOneFrm);
}

// Opens the accounts as a modal picker, in which EnabledRecord leaves out expired ones. The staff
// register uses it to link a staff member.
int ShowFelhasznaloDlg(QObject *pOwner, int nUser, QVariant &Value)
{
    return pickFromRegister<TfrmFelhasznalok>(pOwner, nUser, Value, QStringLiteral("UserID"));
}
