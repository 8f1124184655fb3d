/*
 * Maintains user groups: the master grid lists them, the edit pages hold a group's name and
 * programs, and a tick list beside the grid holds its rights. The programs are ticks summed into
 * the Modul field when the row is posted, while the rights are written separately through
 * RightsGroupService. m_listGroupID says which group the rights list belongs to, m_bChanged that
 * it has unwritten ticks, and m_bNewGroupList that it was filled for a group not yet saved. Moving
 * to another group, starting a new one or closing the window writes pending ticks first. m_loading
 * must be set while code changes ticks, so they are not taken for the user's.
 */
#include "common/ui/administration/JogCsoport.h"

#include "common/model/administration/RightsGroupService.h"
#include "common/model/base/DataModule.h"
#include "common/ui/lists/ListWindowSupport.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "ui_JogCsoport.h"

#include <QLabel>
#include <QListWidget>
#include <QSplitter>
#include <QSqlError>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

// The reserved name is used in three ways: FormCreate finds the administrators by it, the master
// query hides the group of that name from everyone else, and quMasterBeforePost refuses it for
// other groups.
const QString TfrmJogCsoport::AdminGroupName = QStringLiteral("Adminisztrátorok");

namespace {

// Program types that share the database but are not offered as a group's program.
const QList<int> HiddenProgramTypes{8, 17, 18};
constexpr int ExcludedModul = 524288;
constexpr int AllModulModule = 19;

} // namespace

bool TfrmJogCsoport::IsDefaultGroupName(const QString &name)
{
    // An exact, case-sensitive comparison. updateSwitches uses it to keep these groups from being
    // renamed or deleted.
    return name == QStringLiteral("Rendszergazdák") || name == QStringLiteral("Felhasználók")
        || name == QStringLiteral("Kiemelt felhasználók");
}

TfrmJogCsoport::TfrmJogCsoport(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmBaseZimra(AOwner, nUser, nType, nFormStyle)
{
    createJogCsoportDesign();
}

void TfrmJogCsoport::createJogCsoportDesign()
{
    setWindowTitle(QStringLiteral("Jogosultság csoport karbantartás"));
    SetTag(2);

    // MODUL1 and MODUL2 both receive the running program's bit. With 4, a group whose Modul is 6
    // is listed (6 & 4 = 4) and one with 3 is not (3 & 4 = 0). ALL=1 lifts both the program and
    // the name condition for administrators, but Visible=1 still applies to them.
    quMaster->setSql(QStringList{
        QStringLiteral("SELECT CsoportID, CsoportNev, RogzitoID, RogzitesDatuma, Modul, standard"),
        QStringLiteral("FROM AdmCsoport"),
        QStringLiteral("WHERE Visible=1 AND ((Modul & :MODUL1)=:MODUL2 AND (CsoportNev<>:CSOPORTNEV) OR 1=:ALL)")});
    quMaster->setUpdateTable(QStringLiteral("AdmCsoport"), {QStringLiteral("CsoportID")});
    quMaster->addField(QStringLiteral("CsoportID"), FieldKind::Integer)
        .setOrigin(QStringLiteral("CsoportID"))
        .setVisible(false);
    quMaster->addField(QStringLiteral("CsoportNev"), FieldKind::String, 100)
        .setDisplayLabel(QStringLiteral("Csoport"))
        .setRequired(true)
        .setOrigin(QStringLiteral("CsoportNev"));
    quMaster->addField(QStringLiteral("RogzitoID"), FieldKind::Integer).setVisible(false);
    quMaster->addField(QStringLiteral("RogzitesDatuma"), FieldKind::DateTime).setVisible(false);
    quMaster->addField(QStringLiteral("Modul"), FieldKind::Integer).setVisible(false);
    quMaster->addField(QStringLiteral("standard"), FieldKind::Boolean).setVisible(false);
    SetMasterColumnWidth(QStringLiteral("CsoportNev"), 240);
    quMasterDelete->setSql(QStringLiteral("DELETE FROM AdmCsoport WHERE CsoportID=:CSOPORTID"));

    // The rights list right of the group grid.
    QLayout *gridLayout = plMasterGrid->layout();
    // The grid leaves its layout and goes into the splitter, which then takes the grid's former
    // place.
    gridLayout->removeWidget(dbgMaster);
    Splitter1 = new QSplitter(Qt::Horizontal, plMasterGrid);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setChildrenCollapsible(false);
    Splitter1->addWidget(dbgMaster);
    plJog = new QWidget(Splitter1);
    plJog->setObjectName(QStringLiteral("plJog"));
    plJog->setMinimumWidth(120);
    auto *jogLayout = new QVBoxLayout(plJog);
    jogLayout->setContentsMargins(0, 0, 0, 0);
    auto *jogHeading = new QLabel(QStringLiteral("Jog"), plJog);
    jogLayout->addWidget(jogHeading);
    clbJog = new QListWidget(plJog);
    clbJog->setObjectName(QStringLiteral("clbJog"));
    clbJog->setContextMenuPolicy(Qt::ActionsContextMenu);
    jogLayout->addWidget(clbJog);
    Splitter1->addWidget(plJog);
    // Extra width goes to the rights list when the window grows. The grid keeps its own, which is
    // the width SerializeRegIniFile stores.
    Splitter1->setStretchFactor(0, 0);
    Splitter1->setStretchFactor(1, 1);
    dbgMaster->setMinimumWidth(120);
    gridLayout->addWidget(Splitter1);

    // Edit pages: "Adat" and "Modul".
    Ui::TfrmJogCsoport::setupUi(pageMaster);
    edCsoportNev->setDataSource(dsMaster);
    edCsoportNev->setDataField(QStringLiteral("CsoportNev"));
    plMasterClient->setVisible(true);
    plMasterClient->setMinimumHeight(110);

    ActionList1->addActions({aSelectList, aUnselectList, aInvertList, aModulselect, AModulUnselect});
    for (QAction *a : {aSelectList, aUnselectList, aInvertList}) {
        clbJog->addAction(a);
        // The menu follows the list, so the condition for changing rights is kept in one place,
        // updateListStates.
        ActionList1->setOnUpdate(a, [this](QAction *action) { action->setEnabled(clbJog->isEnabled()); });
    }
    for (QAction *a : {aModulselect, AModulUnselect}) {
        clbModul->addAction(a);
        // Programs are part of the group's row and can therefore be ticked only while that row is
        // edited.
        ActionList1->setOnUpdate(a, [this](QAction *action) { action->setEnabled(quMaster->isEditing()); });
    }
    // setChecks silences the itemChanged handler, so the change has to be recorded by hand;
    // otherwise ticks set from the menu would not be written.
    auto jogChecks = [this](const std::function<bool(QListWidgetItem *)> &rule) {
        setChecks(clbJog, rule);
        m_bChanged = true;
    };
    connect(aSelectList, &QAction::triggered, this, [jogChecks] { jogChecks([](QListWidgetItem *) { return true; }); });
    connect(aUnselectList, &QAction::triggered, this,
            [jogChecks] { jogChecks([](QListWidgetItem *) { return false; }); });
    connect(aInvertList, &QAction::triggered, this,
            [jogChecks] { jogChecks([](QListWidgetItem *item) { return item->checkState() != Qt::Checked; }); });
    // No changed flag is needed for programs, because quMasterBeforePost reads the ticks anew from
    // the list.
    connect(aModulselect, &QAction::triggered, this,
            [this] { setChecks(clbModul, [](QListWidgetItem *) { return true; }); });
    connect(AModulUnselect, &QAction::triggered, this,
            [this] { setChecks(clbModul, [](QListWidgetItem *) { return false; }); });
    connect(clbJog, &QListWidget::itemChanged, this, [this](QListWidgetItem *) {
        // The signal also comes when code sets a tick; only a click by the user counts as a
        // change.
        if (!m_loading)
            m_bChanged = true;
    });
    // Programs change only while the group is being edited.
    connect(clbModul, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
        if (m_loading || quMaster->isEditing())
            return;
        // Taking back a click raises the same signal again. The flag stops the handler from
        // answering itself and flipping the box without end.
        m_loading = true;
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        m_loading = false;
    });
    // Whether a default group may be modified depends on the page shown, so the switches are
    // worked out again on each page change.
    connect(pageMaster, &QTabWidget::currentChanged, this, [this] { updateSwitches(); });
}

void TfrmJogCsoport::FormCreate(QObject *Sender)
{
    TfrmBaseZimra::FormCreate(Sender);
    // Keeps the user's own right as the base set it. updateSwitches later turns CanModify on and
    // off for each group and needs the original value.
    m_bRight = CanModify();
    if (DataModule1) {
        m_bAdmin = DataModule1->IsAdmin(UserID(), DataModule1->GetAdminID(AdminGroupName));
        DataModule1->GetDBAppType(m_nAppType, m_nModul);
    }
    // The parameters must be set before RefreshMaster opens the query below.
    quMaster->setParam(QStringLiteral("MODUL1"), m_nModul);
    quMaster->setParam(QStringLiteral("MODUL2"), m_nModul);
    quMaster->setParam(QStringLiteral("CSOPORTNEV"), AdminGroupName);
    quMaster->setParam(QStringLiteral("ALL"), m_bAdmin ? 1 : 0);
    SetCanDelete(m_bRight);
    SetCanUserModify(false);
    SetColumnsAutoSort(true);
    SetMasterSort(1);
    if (GetFormStyle() == FormStyleModal)
        plJog->setVisible(false);
    // The program list has to be filled before RefreshMaster, whose checkModul ticks its items for
    // the current group.
    addModulItems();
    RefreshMaster();
    m_bAutoRefresh = true;
    pageMaster->setCurrentWidget(TSAdat);
    checkModul();
    updateSwitches();
    updateListStates();
}

void TfrmJogCsoport::FormDestroy(QObject *Sender)
{
    // Last chance to write pending ticks, taken before the base tears the form down. Ticks given
    // for a group that was never posted are dropped, because m_listGroupID is null for it.
    if (m_bChanged && m_listGroupID.isValid() && !m_listGroupID.isNull() && quMaster->isActive())
        SaveGrants();
    TfrmBaseZimra::FormDestroy(Sender);
    // The owner is refreshed so that it shows groups added or changed here.
    if (auto *owner = qobject_cast<TfrmBase *>(Owner()))
        owner->RefreshComponent();
}

void TfrmJogCsoport::SetDialogForm()
{
    TfrmBaseZimra::SetDialogForm();
    plJog->setVisible(false);
}

void TfrmJogCsoport::SerializeRegIniFile(SettingsKey &riName, bool bRead)
{
    TfrmBaseZimra::SerializeRegIniFile(riName, bRead);
    const QString section = GetRegSectionName();
    if (bRead) {
        // Zero means no width was stored, and the splitter then keeps its own division.
        const int width = riName.readInteger(section, QStringLiteral("Splitter"), 0);
        // The rights list gets the remainder but at least 120: a stored 240 in a splitter of 800
        // gives 240 and 560, in one of 300 it gives 240 and 120.
        if (width > 0)
            Splitter1->setSizes({width, std::max(120, Splitter1->width() - width)});
    } else if (plJog->isVisible()) {
        // Stored only while the rights list is visible; with it hidden the grid fills the whole
        // splitter and its width says nothing about the division.
        riName.writeInteger(section, QStringLiteral("Splitter"), dbgMaster->width());
    }
}

QVariant TfrmJogCsoport::currentGroupID() const
{
    // A row being inserted counts as no group, because nothing can be granted to it before it is
    // saved.
    if (!quMaster->isActive() || quMaster->isEmpty() || quMaster->state() == DatasetState::Insert)
        return QVariant();
    return quMaster->fieldByName(QStringLiteral("CsoportID"))->value();
}

void TfrmJogCsoport::setChecks(QListWidget *list, const std::function<bool(QListWidgetItem *item)> &rule)
{
    // Ticks set here are not the user's, so both itemChanged handlers must ignore them. The flag
    // is cleared at the end without restoring an earlier value, so this must not be called from
    // inside another section that relies on m_loading.
    m_loading = true;
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem *item = list->item(i);
        item->setCheckState(rule(item) ? Qt::Checked : Qt::Unchecked);
    }
    m_loading = false;
}

// ---------------------------------------------------------------------------
// Programs of a group

void TfrmJogCsoport::addModulItems()
{
    m_loading = true;
    clbModul->clear();
    try {
        const RightsGroupService service(quMaster->database());
        for (const RightsGroupService::ProgramType &type :
             service.programTypes(RightsGroupService::ProgramOrder::ByName)) {
            if (HiddenProgramTypes.contains(type.tipusID))
                continue;
            auto *item = new QListWidgetItem(type.prgName, clbModul);
            // The program's bit in the Modul field, which checkModul compares and SumModul adds
            // up.
            item->setData(Qt::UserRole, type.modul);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
    } catch (const DatasetError &e) {
        HandleDatabaseErrors(e.code(), e.message());
    }
    m_loading = false;
}

// Ticks a program when all its bits are in the group's Modul: with 6, the programs 2 and 4 are
// ticked and 8 is not. Without a current row nothing is ticked, and a null Modul counts as 0.
void TfrmJogCsoport::checkModul()
{
    const Field *modul = quMaster->isActive() && !quMaster->isEmpty() ? quMaster->findField(QStringLiteral("Modul"))
                                                                      : nullptr;
    const qint64 group = modul && !modul->isNull() ? modul->asLargeInt() : 0;
    setChecks(clbModul, [&](QListWidgetItem *item) {
        const qint64 value = item->data(Qt::UserRole).toLongLong();
        return modul && (value & group) == value;
    });
}

// The inverse of checkModul: 2 and 4 ticked give 6. Adding equals combining the bits only as long
// as each program has bits of its own.
int TfrmJogCsoport::SumModul() const
{
    int sum = 0;
    for (int i = 0; i < clbModul->count(); ++i)
        if (clbModul->item(i)->checkState() == Qt::Checked)
            sum += clbModul->item(i)->data(Qt::UserRole).toInt();
    return sum;
}

// ---------------------------------------------------------------------------
// Grants

void TfrmJogCsoport::buildJogList(const QVariant &groupID)
{
    // Covers the whole rebuild, so that filling and ticking the list does not set m_bChanged.
    m_loading = true;
    clbJog->clear();
    // The list belongs to groupID from here on and has no pending ticks. Whoever needs the old
    // ticks must save them before calling, and quMasterNewRecord sets m_bNewGroupList only
    // afterwards because it is cleared here.
    m_listGroupID = groupID;
    m_bChanged = false;
    m_bNewGroupList = false;
    TryDatabase([&] {
        const RightsGroupService service(quMaster->database());
        for (const RightsGroupService::Right &right : service.rights(m_nModul, m_bAdmin)) {
            auto *item = new QListWidgetItem(right.name, clbJog);
            item->setData(Qt::UserRole, right.jogID);
            // Kept with the item because writeGrants has to hand over the listed rights that are
            // not visible separately.
            item->setData(Qt::UserRole + 1, right.visible);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
        const QSet<int> granted = service.grants(m_nAppType, groupID);
        for (int i = 0; i < clbJog->count(); ++i)
            if (granted.contains(clbJog->item(i)->data(Qt::UserRole).toInt()))
                clbJog->item(i)->setCheckState(Qt::Checked);
    });
    m_loading = false;
}

// The list follows the current group; ticks for the group it leaves are written first.
void TfrmJogCsoport::syncJogList()
{
    // While a row is edited or a new group's ticks are being collected, the list must not be
    // replaced under the user.
    if (m_bNewGroupList || quMaster->isEditing())
        return;
    const QVariant current = currentGroupID();
    // Two nulls count as the same group, a null and a key do not, and otherwise the keys are
    // compared. An empty list never counts as the same, so it is filled even when the group has
    // not changed.
    const bool same = current.isNull() == m_listGroupID.isNull() && (current.isNull() || current == m_listGroupID)
        && clbJog->count() > 0;
    if (same)
        return;
    // Must come before buildJogList, which clears the ticks and the changed flag.
    if (m_bChanged && !m_listGroupID.isNull() && m_listGroupID.isValid())
        SaveGrants();
    buildJogList(current);
}

void TfrmJogCsoport::writeGrants(const QVariant &groupID)
{
    // Opens no transaction itself: SaveGrants wraps it in one, and MasterPostInTransaction calls
    // it inside that of the post. listedHidden takes the listed rights that are not visible
    // whether ticked or not, while ticked takes whatever is checked.
    QList<int> listedHidden;
    QList<int> ticked;
    for (int i = 0; i < clbJog->count(); ++i) {
        QListWidgetItem *item = clbJog->item(i);
        if (!item->data(Qt::UserRole + 1).toBool())
            listedHidden << item->data(Qt::UserRole).toInt();
        if (item->checkState() == Qt::Checked)
            ticked << item->data(Qt::UserRole).toInt();
    }
    RightsGroupService(quMaster->database()).writeGrants(groupID, m_nAppType, listedHidden, ticked);
}

bool TfrmJogCsoport::SaveGrants()
{
    // With no saved group behind the list there is nothing to write, which counts as success.
    if (!m_listGroupID.isValid() || m_listGroupID.isNull())
        return true;
    // On failure m_bChanged stays set, so the ticks still count as unwritten and are tried again
    // at the next occasion.
    if (!TryDatabaseLogged(
            [&] { RightsGroupService(quMaster->database()).runInTransaction([this] { writeGrants(m_listGroupID); }); }))
        return false;
    m_bChanged = false;
    return true;
}

void TfrmJogCsoport::MasterPostInTransaction()
{
    TfrmBaseZimra::MasterPostInTransaction();
    // Read after the base step, since the key is what ties the grants to a newly inserted group.
    const QVariant id = quMaster->fieldByName(QStringLiteral("CsoportID"))->value();
    // The grants go into the same transaction as the row, so a new group and its rights are stored
    // together or not at all.
    if (m_bChanged || m_bNewGroupList)
        writeGrants(id);
    // The list now belongs to the saved group, so syncJogList recognises it and does not rebuild
    // it.
    m_listGroupID = id;
    m_bChanged = false;
    m_bNewGroupList = false;
}

// ---------------------------------------------------------------------------
// The group list

void TfrmJogCsoport::RefreshMaster()
{
    TfrmBaseZimra::RefreshMaster();
    // A refresh that leaves the dataset closed or in editing must not touch the lists.
    if (quMaster->state() != DatasetState::Browse)
        return;
    syncJogList();
    checkModul();
    updateSwitches();
    updateListStates();
}

void TfrmJogCsoport::quMasterAfterScroll(Dataset &DataSet)
{
    TfrmBaseZimra::quMasterAfterScroll(DataSet);
    // During a refresh the row may move several times; RefreshMaster brings the lists in line once
    // at its end.
    if (InRefreshMaster() || quMaster->state() != DatasetState::Browse)
        return;
    syncJogList();
    checkModul();
    updateSwitches();
}

void TfrmJogCsoport::quMasterNewRecord(Dataset &DataSet)
{
    TfrmBaseZimra::quMasterNewRecord(DataSet);
    quMaster->fieldByName(QStringLiteral("standard"))->setValue(false);
    // Only a starting value, since quMasterBeforePost replaces it with the sum of the ticked
    // programs.
    quMaster->fieldByName(QStringLiteral("Modul"))->setValue(m_nModul);
    setChecks(clbModul, [this](QListWidgetItem *item) { return item->data(Qt::UserRole).toInt() == m_nModul; });
    if (m_nModul != AllModulModule)
        setChecks(clbModul, [](QListWidgetItem *item) { return item->data(Qt::UserRole).toInt() != ExcludedModul; });
    // A new group starts without grants (a failed save keeps the ticks given for it).
    if (!m_bNewGroupList) {
        // The list still shows the previous group here, so its pending ticks are written before
        // the list is emptied.
        if (m_bChanged)
            SaveGrants();
        buildJogList(QVariant());
        // Set after buildJogList, which clears it. From now on syncJogList leaves the list alone
        // until the group is posted or cancelled.
        m_bNewGroupList = true;
    }
}

void TfrmJogCsoport::quMasterBeforePost(Dataset &DataSet)
{
    TfrmBaseZimra::quMasterBeforePost(DataSet);
    Field *nev = quMaster->fieldByName(QStringLiteral("CsoportNev"));
    if (HasDuplicateValue(QStringLiteral("AdmCsoport"), {nev}, quMaster->fieldByName(QStringLiteral("CsoportID")),
                          false))
        Abort();
    // The reserved name cannot be given to a group; its own group keeps it.
    const bool named = quMaster->state() == DatasetState::Insert || nev->asString() != nev->oldValue().toString();
    if (named && nev->asString() == AdminGroupName) {
        ShowErrorMessage(QStringLiteral("A \"%1\" egy foglalt szó nem lehet felvinni!").arg(AdminGroupName));
        // The name page is hidden while a standard group is edited, so it is brought forward only
        // when it can be shown.
        if (pageMaster->isTabVisible(pageMaster->indexOf(TSAdat)))
            pageMaster->setCurrentWidget(TSAdat);
        edCsoportNev->setFocus();
        Abort();
    }
    // Comes after the checks that may abort, so a refused post leaves the field's earlier value in
    // place.
    quMaster->fieldByName(QStringLiteral("Modul"))->setValue(SumModul());
}

void TfrmJogCsoport::quMasterAfterCancel(Dataset &DataSet)
{
    TfrmBaseZimra::quMasterAfterCancel(DataSet);
    // Cancelling a new group throws its ticks away and shows the rights of the row the grid
    // returns to. Cancelling the edit of an existing group keeps its ticks and m_bChanged, so they
    // are still written when the list moves on.
    if (m_bNewGroupList) {
        m_bNewGroupList = false;
        m_bChanged = false;
        buildJogList(currentGroupID());
    }
    // Program ticks belong to the row, so they are set back to its stored Modul.
    checkModul();
    updateListStates();
}

void TfrmJogCsoport::quMasterStateChange(Dataset &DataSet)
{
    TfrmBaseZimra::quMasterStateChange(DataSet);
    // A default group's name is not edited.
    const Field *standard = quMaster->findField(QStringLiteral("standard"));
    // Applies only while editing; in browsing, the name page of a standard group stays visible.
    const bool hideAdat = quMaster->isEditing() && standard && !standard->isNull() && standard->asBoolean();
    pageMaster->setTabVisible(pageMaster->indexOf(TSAdat), !hideAdat);
    if (hideAdat)
        pageMaster->setCurrentWidget(TSModul);
    if (quMaster->state() == DatasetState::Browse)
        updateSwitches();
    updateListStates();
}

void TfrmJogCsoport::updateListStates()
{
    const bool editing = quMaster->isEditing();
    const bool rows = quMaster->isActive() && !quMaster->isEmpty();
    // Rights can be ticked without editing the row, as they are saved separately: the user's
    // right, an enabled grid and at least one group are enough. Programs need the row in editing.
    clbJog->setEnabled(m_bRight && (editing || (dbgMaster->isEnabled() && rows)));
    clbModul->setEnabled(editing);
}

void TfrmJogCsoport::updateSwitches()
{
    // The switches describe the row at rest, so they are left alone until the edit ends.
    if (quMaster->isEditing())
        return;
    const bool browse = quMaster->state() == DatasetState::Browse && !quMaster->isEmpty();
    const Field *nev = browse ? quMaster->findField(QStringLiteral("CsoportNev")) : nullptr;
    const bool defaultGroup = nev && IsDefaultGroupName(nev->asString());
    const bool onModul = pageMaster->currentWidget() == TSModul;
    // A default group can be modified only from the program page: "Felhasználók" is locked on the
    // name page and open on the other, while other groups are open on both. Deleting a default
    // group is refused on either page.
    const bool modify = m_bRight && browse && (onModul || !defaultGroup);
    // The setter is called only on a real change, as this method runs at every scroll and page
    // change.
    if (modify != CanModify())
        SetCanModify(modify);
    const bool remove = m_bRight && browse && !defaultGroup;
    if (remove != CanDelete())
        SetCanDelete(remove);
}

// ---------------------------------------------------------------------------
// Deleting: the group's grants and the group in one transaction

void TfrmJogCsoport::quMasterBeforeDelete(Dataset &DataSet)
{
    if (quMaster->isEmpty())
        Abort();
    // The question is asked before anything is removed, because the grants go first. ConfirmDelete
    // is then switched off so that the base does not ask a second time.
    if (ConfirmDelete() && ShowConfirmationMessage(QStringLiteral("Törli a rekordot?"), MB_YESNO) != IDYES)
        Abort();
    const QVariant id = currentGroupID();
    const bool changed = m_bChanged;
    const bool confirm = ConfirmDelete();
    QSqlDatabase db = quMaster->database();
    const Dialect &d = quMaster->dialect();
    // A transaction is started only when none is running, and only one started here is committed
    // or rolled back here; otherwise that is left to whoever began it.
    const bool own = !d.inTransaction(db);
    try {
        QSqlError error;
        if (own) {
            suspendPendingReads(quMaster->connectionName());
            if (!d.beginTransaction(db, false, &error))
                throw DatasetError(error.text(), d.errorCode(error));
        }
        // The grants are removed inside the transaction and before the group, so a failure further
        // on brings them back.
        RightsGroupService(db).deleteVisibleGrants(id, m_nAppType);
    } catch (const DatasetError &e) {
        if (own)
            db.rollback();
        ErrorSaveFile(e.message());
        HandleDatabaseErrors(e.code(), e.message());
        // Stops the deletion: the group must not go while its grants could not be removed.
        Abort();
    }
    // Cleared before the base deletes the row; otherwise moving to the next group would make
    // syncJogList write the pending ticks for the deleted one.
    m_bChanged = false;
    // MasterAfterDelete sets this, which is how the handler below learns whether the row was
    // really deleted.
    m_bDeleted = false;
    SetConfirmDelete(false);
    try {
        // An EAbort from here does not by itself mean failure: with m_bDeleted set, the base has
        // deleted the row and the transaction is to be committed.
        TfrmBaseZimra::quMasterBeforeDelete(DataSet);
    } catch (const EAbort &) {
        SetConfirmDelete(confirm);
        if (own) {
            bool committed = false;
            if (m_bDeleted) {
                suspendPendingReads(quMaster->connectionName());
                committed = db.commit();
                if (!committed) {
                    // Taken before the rollback, which could replace the connection's last error.
                    const QSqlError error = db.lastError();
                    ErrorSaveFile(error.text());
                    HandleDatabaseErrors(d.errorCode(error), error.text());
                }
            }
            // Undoes the removal of the grants, both when the row was not deleted and when the
            // commit failed.
            if (!committed) {
                db.rollback();
                if (m_bDeleted) {
                    // After a failed commit the group still exists, so the flag is taken back and
                    // the list is read again to show it.
                    m_bDeleted = false;
                    RefreshMaster();
                }
            }
        }
        // If the group is still there, its unwritten ticks count as pending again; if it is gone,
        // the list is filled for the group that is now current.
        if (!m_bDeleted)
            m_bChanged = changed;
        else
            buildJogList(currentGroupID());
        // Passed on, because the dataset's own deletion must still be stopped.
        throw;
    }
    SetConfirmDelete(confirm);
}

void TfrmJogCsoport::MasterAfterDelete()
{
    TfrmBaseZimra::MasterAfterDelete();
    // Only notes the success; the commit is decided in quMasterBeforeDelete, where the transaction
    // was started.
    m_bDeleted = true;
}

// ---------------------------------------------------------------------------

TfrmJogCsoport *ShowJogCsoportFrm(QObject *pOwner, int nUser, int nType, bool bOneFrm)
{
    return openRegister<TfrmJogCsoport>(pOwner, nUser, bOneFrm, nType);
}

int ShowJogCsoportDlg(QObject *pOwner, int nUser, int nType, Field *field)
{
    // Constructed by hand instead of through CreateForm, so that the key column is named before
    // AfterConstruction runs.
    auto *form = new TfrmJogCsoport(pOwner, nUser, nType, FormStyleModal);
    form->SetTableIDName(QStringLiteral("CsoportID"));
    form->AfterConstruction();
    FormPtr<TfrmJogCsoport> guard(form);
    return MezoValasztas(*form, field);
}
