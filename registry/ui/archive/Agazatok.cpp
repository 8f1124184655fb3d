/*
 * Edits the branch groups of a year in a master list and the branches of the current group in a
 * detail list. The constructor describes both datasets, binds the editors and creates the actions;
 * FormCreate then loads the data. From there the base class calls the List... hooks, which fill
 * new rows, check them before posting and call jogok. Rows flagged as own (ACSajat, AGSajat) can
 * be modified and deleted; branches copied from the central list are stored with the flag off.
 * Overridden hooks call the base version first.
 */
#include "registry/ui/archive/Agazatok.h"

#include "common/ui/lists/ListWindowSupport.h"
#include "common/ui/base/Wait.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/DBControls.h"
#include "registry/model/archive/AgazatService.h"
#include "registry/ui/archive/Agazatoktree.h"
#include "ui_Agazatok.h"
#include "ui_AgazatokAgazat.h"
#include "platform/ui/BoxInsert.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QTabWidget>
#include <QToolButton>

namespace agazatok {

constexpr int JogAgazatok = 11002;

} // namespace agazatok

// No list is opened here. ev is only kept in m_ev; FormCreate copies it to Ev after the base class
// has done its own set-up.
TfrmAgazatok::TfrmAgazatok(QObject *AOwner, int nUser, int nType, int nFormStyle, int ev)
    : TfrmBaseMasterDetailZimraIkt(AOwner, nUser, nType, nFormStyle),
      m_ev(ev)
{
    setObjectName(QStringLiteral("frmAgazatok"));
    setWindowTitle(QStringLiteral("Ágazatcsoportok és ágazatok"));
    SetTag(agazatok::JogAgazatok);
    qukonyvev->setSql(AgazatService::EvekSql());

    // --- the groups of the year ---
    quMaster->setSql(AgazatService::CsoportSql());
    // Edits go back to this one table by this key, and the setOrigin calls below name the column
    // each field is written to.
    quMaster->setUpdateTable(QStringLiteral("IktAgazatCsoport"), {QStringLiteral("AgazatCsoportID")});
    quMaster->setKeyFields({QStringLiteral("AgazatCsoportID")});
    quMaster->addField(QStringLiteral("ACBetu"), FieldKind::String, 1)
        .setDisplayLabel(QStringLiteral("Betűjel"))
        .setOrigin(QStringLiteral("ACBetu"))
        .setRequired(true);
    quMaster->addField(QStringLiteral("ACNev"), FieldKind::String, 200)
        .setDisplayLabel(QStringLiteral("Megnevezés"))
        .setOrigin(QStringLiteral("ACNev"))
        .setRequired(true);
    // A column read and written under its own name but not shown.
    const auto rejtett = [](Dataset *ds, const char *name, FieldKind kind) -> Field & {
        return ds->addField(QString::fromLatin1(name), kind).setOrigin(QString::fromLatin1(name)).setVisible(false);
    };
    // The other methods work with these hidden columns: jogok reads ACSajat, kozpontiCsoport reads
    // KozpontiCsoportID, and ListNewRecord sets Ev, Onkormanyzati and Aktiv. Dropping one because
    // it is not shown would break them.
    rejtett(quMaster, "AgazatCsoportID", FieldKind::Integer).setAutoIncrement(true);
    rejtett(quMaster, "ACSajat", FieldKind::Boolean);
    rejtett(quMaster, "Ev", FieldKind::Integer);
    rejtett(quMaster, "Onkormanyzati", FieldKind::Boolean);
    rejtett(quMaster, "SzervID", FieldKind::Integer);
    rejtett(quMaster, "Aktiv", FieldKind::Boolean);
    rejtett(quMaster, "KozpontiCsoportID", FieldKind::Integer);
    quMasterDelete->setSql(AgazatService::CsoportTorlesSql());

    // --- the branches of the current group ---
    quDetail->setSql(AgazatService::AgazatSql());
    quDetail->setUpdateTable(QStringLiteral("IktAgazatok"), {QStringLiteral("IktAgazatID")});
    quDetail->setKeyFields({QStringLiteral("IktAgazatID")});
    quDetail->addField(QStringLiteral("AGSzam"), FieldKind::Integer)
        .setDisplayLabel(QStringLiteral("Szám"))
        .setOrigin(QStringLiteral("AGSzam"));
    quDetail->addField(QStringLiteral("AGNev"), FieldKind::String, 200)
        .setDisplayLabel(QStringLiteral("Megnevezés"))
        .setOrigin(QStringLiteral("AGNev"))
        .setRequired(true);
    quDetail->addField(QStringLiteral("AGAgazat"), FieldKind::String, 2)
        .setDisplayLabel(QStringLiteral("Ágazat"))
        .setOrigin(QStringLiteral("AGAgazat"));
    // As with the group, the hidden columns carry the logic: AgazatCsoportID ties the branch to
    // its group, AGSajat decides the rights, and the two Kozponti... keys record which central
    // branch a copy came from.
    rejtett(quDetail, "IktAgazatID", FieldKind::Integer).setAutoIncrement(true);
    rejtett(quDetail, "AgazatCsoportID", FieldKind::Integer);
    rejtett(quDetail, "AGbetu", FieldKind::String);
    rejtett(quDetail, "AGSajat", FieldKind::Boolean);
    rejtett(quDetail, "Onkormanyzati", FieldKind::Boolean);
    rejtett(quDetail, "Aktiv", FieldKind::Boolean);
    rejtett(quDetail, "SzervID", FieldKind::Integer);
    rejtett(quDetail, "KozpontiCsoportID", FieldKind::Integer);
    rejtett(quDetail, "KozpontiAgazatID", FieldKind::Integer);
    rejtett(quDetail, "ev", FieldKind::Integer);
    quDetailDelete->setSql(AgazatService::AgazatTorlesSql());

    // --- the pages ---
    Ui::TfrmAgazatok csoport;
    // The Ui object is a local holder of pointers. The widgets belong to pageMaster and outlive
    // it, so the ones needed later are copied to members.
    csoport.setupUi(pageMaster);
    TSCsoport = csoport.TSCsoport;
    DBCBACBetu = csoport.DBCBACBetu;
    DBEACNev = csoport.DBEACNev;
    // Offers the 26 letters A to Z, matching the field's length of one character.
    for (char c = 'A'; c <= 'Z'; ++c)
        DBCBACBetu->addItem(QString(QLatin1Char(c)));
    bindControl(DBCBACBetu, dsMaster, "ACBetu");
    bindControl(DBEACNev, dsMaster, "ACNev");
    plMasterClient->setVisible(true);

    Ui::TfrmAgazatokAgazat agazat;
    agazat.setupUi(pageDetail);
    TSAgazat = agazat.TSAgazat;
    DBEAGSzam = agazat.DBEAGSzam;
    DBEAGNev = agazat.DBEAGNev;
    DBEAGAgazat = agazat.DBEAGAgazat;
    btnAGSzam = agazat.btnAGSzam;
    btnAGNev = agazat.btnAGNev;
    bindControl(DBEAGSzam, dsDetail, "AGSzam");
    bindControl(DBEAGNev, dsDetail, "AGNev");
    bindControl(DBEAGAgazat, dsDetail, "AGAgazat");
    // Number and code are not typed in. ListNewRecord proposes both, and the number can also come
    // from a central branch through btnAGSzam or the insert from the central list.
    DBEAGSzam->setReadOnly(true);
    DBEAGAgazat->setReadOnly(true);
    plDetailClient->setVisible(true);

    // --- the actions ---
    ActUjKozpontibol = ActionList1->addAction(QStringLiteral("ActUjKozpontibol"), QStringLiteral("Új a központiból"));
    ActUjKozpontibol->setToolTip(QStringLiteral("Új rekord beszúrása a központiból"));
    ActUjKozpontibol->setStatusTip(ActUjKozpontibol->toolTip());
    btnUjKozpontibol = new QToolButton(plDetailBottom);
    btnUjKozpontibol->setObjectName(QStringLiteral("btnUjKozpontibol"));
    btnUjKozpontibol->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The button and the detail list's popup menu share one action, so enabling or disabling it in
    // jogok takes effect in both.
    btnUjKozpontibol->setDefaultAction(ActUjKozpontibol);
    insertIntoBox(plDetailBottom, 0, btnUjKozpontibol);
    popupDetail->addAction(ActUjKozpontibol);
    connect(ActUjKozpontibol, &QAction::triggered, this, [this] { UjKozpontibolExecute(); });

    ActAGSzam = ActionList1->addAction(QStringLiteral("ActAGSzam"), QStringLiteral("..."));
    ActAGNev = ActionList1->addAction(QStringLiteral("ActAGNev"), QStringLiteral("..."));
    btnAGSzam->setDefaultAction(ActAGSzam);
    btnAGNev->setDefaultAction(ActAGNev);
    connect(ActAGSzam, &QAction::triggered, this, [this] { AGSzamExecute(); });
    connect(ActAGNev, &QAction::triggered, this, [this] { AGNevExecute(); });
    // jogok sets the state of all three actions and the lists' rights in one go, so an update of
    // any one of them refreshes the rest.
    for (QAction *a : {ActUjKozpontibol, ActAGSzam, ActAGNev})
        ActionList1->setOnUpdate(a, [this](QAction *) { jogok(); });
}

// The year new rows are stamped with and the central tree is opened for. The year selected in the
// window wins; 0 means none is selected, and then Ev, the year the window was opened with, is
// used.
int TfrmAgazatok::WindowEv() const
{
    const int ev = SelectedYear();
    return ev != 0 ? ev : Ev;
}

void TfrmAgazatok::FormCreate(QObject *Sender)
{
    ShowWaitFrm(this, QStringLiteral("Inicializálás..."));
    // Has to be a named local: it lives until the method returns and so spans all the loading
    // below, also when an exception leaves early.
    const WaitingScope varakozasVege;
    TfrmBaseMasterDetailZimraIkt::FormCreate(Sender);
    // The window's right gives insert and modify; own rows alone are modified and deleted.
    m_jog = CanModify();
    // Inserting depends on the window's right alone, so it is set once. Modifying and deleting
    // also depend on the current row and are left to jogok.
    SetCanInsert(m_jog);
    SetCanInsertDetail(m_jog);
    SetVisibleFileMasterImport(false);
    SetVisibleFileDetailImport(false);
    SetMasterSort(1);
    SetColumnsAutoSort(true);
    Waiting(QStringLiteral("Iktatott évek .."));
    // Set before the years and groups are loaded, because WindowEv falls back on it while no year
    // is selected.
    Ev = m_ev;
    // The result is not used, so the steps below run even if the years could not be read; hence
    // the isActive test before moving to the first row.
    TryDatabase([&] { OpenYears(); });
    RefreshMaster();
    if (quMaster->isActive())
        quMaster->first();
    pageMaster->setCurrentWidget(TSCsoport);
    jogok();
}

// Gives the central group the current group was taken from, or 0 when there is no current row or
// the column is NULL. Both calls of the central tree dialog pass it on.
qint64 TfrmAgazatok::kozpontiCsoport() const
{
    if (!quMaster->isActive() || quMaster->isEmpty())
        return 0;
    const Field *f = quMaster->findField(QStringLiteral("KozpontiCsoportID"));
    return f && !f->isNull() ? f->asInteger() : 0;
}

// Recomputes what the user may do from the right, the current rows and the edit states. It only
// sets states, so it can be called as often as needed.
void TfrmAgazatok::jogok()
{
    // The hooks may call this while the window is still being set up; until it is created there is
    // nothing to decide.
    if (!IsCreated())
        return;
    const bool vanCsoport = quMaster->isActive() && !quMaster->isEmpty();
    // Rights change only while the list is browsed; during an edit or insert the last ones stand.
    // With the right given, a group with ACSajat false gets neither modify nor delete, and an
    // empty list gets neither as well.
    if (quMaster->state() == DatasetState::Browse) {
        const bool sajat = vanCsoport && quMaster->fieldByName(QStringLiteral("ACSajat"))->asBoolean();
        SetCanModify(m_jog && sajat);
        SetCanDelete(m_jog && sajat);
    }
    // The closed state is included here, so that a detail list without data loses the rights left
    // over from the group before.
    if (quDetail->state() == DatasetState::Browse || quDetail->state() == DatasetState::Inactive) {
        const bool vanAgazat = quDetail->isActive() && !quDetail->isEmpty();
        const bool sajat = vanAgazat && quDetail->fieldByName(QStringLiteral("AGSajat"))->asBoolean();
        SetCanModifyDetail(m_jog && sajat);
        SetCanDeleteDetail(m_jog && sajat);
    }
    DBCBACBetu->setEnabled(quMaster->isEditing());
    const bool agazatSzerk = quDetail->isEditing();
    ActAGSzam->setEnabled(agazatSzerk);
    ActAGNev->setEnabled(agazatSzerk);
    // UjKozpontibolExecute works by triggering aInsertDetailDS, so its own action is offered
    // exactly when that one is.
    ActUjKozpontibol->setVisible(aInsertDetailDS->isVisible());
    ActUjKozpontibol->setEnabled(aInsertDetailDS->isVisible() && aInsertDetailDS->isEnabled());
}

void TfrmAgazatok::ListAfterOpen(ListPane &pane)
{
    TfrmBaseMasterDetailZimraIkt::ListAfterOpen(pane);
    jogok();
}

// Whether a row is own differs from row to row, so each move of the cursor needs the rights worked
// out again.
void TfrmAgazatok::ListAfterScroll(ListPane &pane)
{
    TfrmBaseMasterDetailZimraIkt::ListAfterScroll(pane);
    jogok();
}

// Entering or leaving an edit switches the letter box and the two "..." actions, which work only
// while their list is being edited.
void TfrmAgazatok::ListStateChange(ListPane &pane)
{
    TfrmBaseMasterDetailZimraIkt::ListStateChange(pane);
    jogok();
}

// Guards the insert of a branch; groups need no check here.
void TfrmAgazatok::ListBeforeInsert(ListPane &pane)
{
    TfrmBaseMasterDetailZimraIkt::ListBeforeInsert(pane);
    if (&pane != detailPane())
        return;
    // A new branch takes its key and letter from the current group. Without a group there is
    // nothing to take, and one still being edited or inserted may not have its final letter or key
    // yet.
    if (!quMaster->isActive() || quMaster->isEmpty() || quMaster->state() != DatasetState::Browse)
        Abort();
    // The list holds the group's inactive branches too.
    m_agazatSorok = quDetail->isActive() ? quDetail->recordCount() : 0;
}

void TfrmAgazatok::ListNewRecord(ListPane &pane)
{
    TfrmBaseMasterDetailZimraIkt::ListNewRecord(pane);
    // A group entered by hand is always an own one, active, and belongs to the window's year.
    if (&pane == masterPane()) {
        quMaster->fieldByName(QStringLiteral("ACSajat"))->setValue(true);
        quMaster->fieldByName(QStringLiteral("Ev"))->setValue(WindowEv());
        quMaster->fieldByName(QStringLiteral("Onkormanyzati"))->setValue(true);
        quMaster->fieldByName(QStringLiteral("Aktiv"))->setValue(true);
        return;
    }
    if (&pane != detailPane())
        return;
    // Letter, number and code are proposed from the group's letter and the row count kept by
    // ListBeforeInsert, taken before the new row existed.
    const AgazatService::UjAgazat uj = AgazatService::UjSajatAgazat(
        quMaster->fieldByName(QStringLiteral("ACBetu"))->asString(), m_agazatSorok);
    quDetail->fieldByName(QStringLiteral("AgazatCsoportID"))
        ->setValue(quMaster->fieldByName(QStringLiteral("AgazatCsoportID"))->value());
    quDetail->fieldByName(QStringLiteral("AGbetu"))->setValue(uj.betu);
    quDetail->fieldByName(QStringLiteral("AGSzam"))->setValue(uj.szam);
    quDetail->fieldByName(QStringLiteral("AGAgazat"))->setValue(uj.agazat);
    // The default for a branch entered by hand; UjKozpontibolExecute turns it off afterwards for a
    // copy.
    quDetail->fieldByName(QStringLiteral("AGSajat"))->setValue(true);
    quDetail->fieldByName(QStringLiteral("ev"))->setValue(WindowEv());
    quDetail->fieldByName(QStringLiteral("Aktiv"))->setValue(true);
}

void TfrmAgazatok::ListBeforePost(ListPane &pane)
{
    TfrmBaseMasterDetailZimraIkt::ListBeforePost(pane);
    if (&pane != detailPane())
        return;
    const Field *szam = quDetail->fieldByName(QStringLiteral("AGSzam"));
    // An empty number passes, and so does MaxSzam itself; anything above it shows the message and
    // stops the post. As the check sits here, it also covers numbers copied from a central branch.
    if (!szam->isNull() && szam->asInteger() > AgazatService::MaxSzam) {
        ShowErrorMessage(AgazatService::SzamTulNagy);
        Abort();
    }
}

// Inserts a branch as a copy of a central one: choose it, read it, start a normal insert, then
// overwrite the proposed values.
void TfrmAgazatok::UjKozpontibolExecute()
{
    // Brings the action's state up to date first, so the test below does not rely on an earlier
    // row or edit state.
    jogok();
    if (!ActUjKozpontibol->isVisible() || !ActUjKozpontibol->isEnabled())
        return;
    qint64 id = 0;
    if (ShowKozpontiAgazatFaDlg(this, UserID(), WindowEv(), id, true, kozpontiCsoport()) != IDOK || id == 0)
        return;
    std::optional<AgazatService::KozpontiAgazat> k;
    // Read before the insert starts, so a database error or a branch no longer found leaves the
    // list untouched.
    if (!TryDatabase([&] { k = AgazatService(quDetail->database()).Kozponti(id); }))
        return;
    if (!k)
        return;
    // A disabled action ignores trigger(), so its state is refreshed after the dialog and before
    // the call.
    UpdateActions();
    aInsertDetailDS->trigger();
    // The insert can be refused, for instance by ListBeforeInsert. Going on then would write the
    // central values into an existing row.
    if (quDetail->state() != DatasetState::Insert)
        return;
    // ListNewRecord has already filled the row as an own branch. These values replace its
    // proposals, while the link to the current group and the year stay.
    quDetail->fieldByName(QStringLiteral("KozpontiCsoportID"))->setValue(k->csoportID);
    quDetail->fieldByName(QStringLiteral("KozpontiAgazatID"))->setValue(k->id);
    quDetail->fieldByName(QStringLiteral("AGbetu"))->setValue(k->agBetu);
    quDetail->fieldByName(QStringLiteral("AGSzam"))->setValue(k->agSzam);
    quDetail->fieldByName(QStringLiteral("AGNev"))->setValue(k->agNev);
    // Once the row is posted, jogok reads this flag and allows neither modifying nor deleting the
    // copy.
    quDetail->fieldByName(QStringLiteral("AGSajat"))->setValue(false);
}

// Copies one value of a chosen central branch into the branch being edited. value picks it from
// the record, so the number and name buttons share the dialog, the reading and the checks. The
// row's central keys and AGSajat stay as they are.
void TfrmAgazatok::kozpontibolAtvesz(const QString &field,
                                     const std::function<QVariant(const AgazatService::KozpontiAgazat &)> &value)
{
    if (!quDetail->isEditing())
        return;
    qint64 id = 0;
    if (ShowKozpontiAgazatFaDlg(this, UserID(), WindowEv(), id, false, kozpontiCsoport()) != IDOK || id == 0)
        return;
    TryDatabase([&] {
        // The edit state is tested again because the dialog and the read come in between. If the
        // branch is not found, the field keeps its value.
        if (const auto k = AgazatService(quDetail->database()).Kozponti(id); k && quDetail->isEditing())
            quDetail->fieldByName(field)->setValue(value(*k));
    });
}

void TfrmAgazatok::AGSzamExecute()
{
    kozpontibolAtvesz(QStringLiteral("AGSzam"), [](const AgazatService::KozpontiAgazat &k) { return k.agSzam; });
}

void TfrmAgazatok::AGNevExecute()
{
    kozpontibolAtvesz(QStringLiteral("AGNev"),
                      [](const AgazatService::KozpontiAgazat &k) { return QVariant(k.agNev); });
}

// ev ends up as the window's fallback year, see WindowEv.
TfrmAgazatok *ShowAgazatokFrm(QObject *pOwner, int nUser, int ev, bool bOneFrm)
{
    return openRegister<TfrmAgazatok>(pOwner, nUser, bOneFrm, 0, ev);
}
