/*
 * Extends the base window with dataset work: six record commands, settings for data-aware
 * controls, a pass over actions that carry a right number, and helpers for the datasets below a
 * component. The constructors build the commands, then FormCreate runs the rights pass on the
 * finished window. Each command finds its dataset through DataSetActionSource, both when its
 * enabled state is computed and when it runs, so the two agree on the target. The field checks and
 * record helpers are thin calls to global functions of the same name, with the window adding its
 * user number or settings section where needed.
 */
#include "common/ui/base/DBBaseForm.h"

#include "common/model/base/DBCommFunc.h"
#include "common/ui/base/AdminDataPanel.h"
#include "common/model/base/DataModule.h"
#include "common/model/base/ProgramIdentity.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DataAwareControl.h"
#include "platform/ui/ObjectTag.h"

#include <QAction>

namespace {

// The checks of DBCommFunc move the focus to the control of the failing field.
void installFieldFocus()
{
    // The focus handler is shared by the whole process, so the first window installs it and later
    // ones leave it alone.
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    setFieldFocusHandler([](Field *field) { focusDataField(field); });
}

} // namespace

// Without a parameter object the user number is 0.
TfrmDBBase::TfrmDBBase(TDBFormParams *pParams)
    : TfrmBase(pParams),
      m_nUser(pParams ? pParams->UserID() : 0)
{
    // Must follow the base constructor, because the commands are added to the ActionList1 built
    // there.
    createDBDesign();
}

TfrmDBBase::TfrmDBBase(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmBase(AOwner, nType, nFormStyle),
      m_nUser(nUser)
{
    createDBDesign();
}

void TfrmDBBase::createDBDesign()
{
    installFieldFocus();
    setWindowTitle(QStringLiteral("DB alapform"));
    const QString category = QStringLiteral("Dataset");
    struct Design {
        // Address of the window member that receives the created action.
        QAction **action;
        const char *name;
        const char *caption;
        const char *hint;
        QKeySequence shortCut;
    };
    const Design design[] = {
        {&aCancelDS, "aCancelDS", "Eldob", "A változtatások eldobása", QKeySequence()},
        {&aDeleteDS, "aDeleteDS", "Töröl", "Az aktuális rekord törlése", QKeySequence(Qt::Key_F8)},
        {&aInsertDS, "aInsertDS", "Új", "Új rekord beszúrása", QKeySequence(Qt::Key_F2)},
        {&aPostDS, "aPostDS", "Ment", "A változtatások mentése", QKeySequence(Qt::Key_F7)},
        {&aRefreshDS, "aRefreshDS", "Frissít", "Frissít", QKeySequence()},
        {&aEditDS, "aEditDS", "Módosít", "Módosít", QKeySequence(Qt::Key_F3)},
    };
    for (const Design &d : design) {
        QAction *a = ActionList1->addAction(QString::fromLatin1(d.name), QString::fromUtf8(d.caption), d.shortCut,
                                            category);
        const QString hint = QString::fromUtf8(d.hint);
        a->setToolTip(hint);
        a->setStatusTip(hint);
        *d.action = a;
        // The member is assigned before the handlers are attached, because they tell the commands
        // apart by comparing the action pointer with these members.
        ActionList1->setOnUpdate(a, [this](QAction *action) { updateDataSetAction(action); });
        connect(a, &QAction::triggered, this, [this, a] { executeDataSetAction(a); });
    }
}

void TfrmDBBase::FormCreate(QObject *Sender)
{
    TfrmBase::FormCreate(Sender);
    // Runs after the inherited step and covers the actions that exist at this moment. Actions a
    // descendant adds after calling this FormCreate need their own VerifyComponent call.
    VerifyComponent(this);
}

// ---------------------------------------------------------------------------
// Settings

void TfrmDBBase::SerializeRegIniFile(SettingsKey &riName, bool bRead)
{
    TfrmBase::SerializeRegIniFile(riName, bRead);
    // The switch is only read here; a writing pass leaves the program-wide setting untouched.
    if (bRead)
        m_bShowModifyUser = riName.readBool(ProgramSettingsSection, QStringLiteral("ShowModifyUser"), false);
}

void TfrmDBBase::SerializeControl(QWidget *pCtrl, const QVariant &vDefValue, bool bRead)
{
    if (!pCtrl)
        return;
    // Data-aware controls are not the base window's kinds, though they are made from them.
    if (!dataAwareControlOf(pCtrl) || dataAwareControlOf(pCtrl)->controlWidget() != pCtrl) {
        // A widget inside a data-aware control also comes here, since the control found for it has
        // a different controlWidget.
        TfrmBase::SerializeControl(pCtrl, vDefValue, bRead);
        return;
    }
    SettingsKey *ri = RegIniFile();
    // The object name is the settings key, so a nameless control can be neither stored nor
    // restored.
    if (!ri || pCtrl->objectName().isEmpty())
        return;
    // The section includes a form type other than 0, so one class opened with types 0 and 2 keeps
    // separate values.
    const QString section = GetRegSectionName();
    const QString name = pCtrl->objectName();

    if (auto *edit = qobject_cast<DBEdit *>(pCtrl)) {
        if (bRead)
            edit->setText(ri->readString(section, name, vDefValue.toString()));
        else
            ri->writeString(section, name, edit->text());
    } else if (auto *check = qobject_cast<DBCheckBox *>(pCtrl)) {
        if (bRead)
            check->setChecked(ri->readBool(section, name, vDefValue.toBool()));
        else
            ri->writeBool(section, name, check->isChecked());
    } else if (auto *combo = qobject_cast<DBComboBox *>(pCtrl)) {
        // The stored index is not limited to the list: one beyond it selects nothing.
        if (bRead)
            combo->setCurrentIndex(ri->readInteger(section, name, vDefValue.toInt()));
        else
            ri->writeInteger(section, name, combo->currentIndex());
    } else if (auto *picker = qobject_cast<DBDateTimePicker *>(pCtrl)) {
        if (bRead) {
            const QDateTime value = ri->readDateTime(section, name, vDefValue.toDateTime());
            // An invalid date leaves the picker showing what it had.
            if (value.isValid())
                picker->setDateTime(value);
        } else {
            ri->writeDateTime(section, name, picker->shownDateTime());
        }
    } else if (auto *lookup = qobject_cast<DBLookupComboBox *>(pCtrl)) {
        if (bRead) {
            // A null default becomes key 0, which the check below drops again when the list has no
            // text for it.
            const int defValue = VarIsNull(vDefValue) ? 0 : vDefValue.toInt();
            lookup->setKeyValue(ri->readInteger(section, name, defValue));
            // A key the list no longer holds is dropped.
            if (lookup->displayText().isEmpty())
                lookup->setKeyValue(QVariant());
        } else if (!VarIsNull(lookup->keyValue())) {
            // Reached only with a key selected; a null key writes nothing, so a value stored
            // earlier stays.
            ri->writeInteger(section, name, lookup->keyValue().toInt());
        }
    }
}

QVariant TfrmDBBase::SerializeField(Field *fdField, const QVariant &vDefValue, bool bRead)
{
    SettingsKey *ri = RegIniFile();
    // With no settings open, reading falls back to the default and writing returns a null value.
    if (!ri)
        return bRead ? vDefValue : QVariant();
    return ::SerializeField(*ri, GetRegSectionName(), fdField, vDefValue, bRead);
}

// ---------------------------------------------------------------------------
// Rights walk

void TfrmDBBase::VerifyComponent(QObject *pComp)
{
    if (!pComp)
        return;
    const QList<QAction *> actions = pComp->findChildren<QAction *>();
    for (QAction *action : actions) {
        // Actions without a positive tag are not subject to rights and keep their current state.
        if (actionTag(action) <= 0)
            continue;
        action->setVisible(OnActiveFunction(action));
        // Enabled follows visible: when OnActiveFunction refuses an action with tag 12, it is
        // hidden and disabled, so its shortcut does not work either.
        action->setEnabled(action->isVisible());
    }
}

bool TfrmDBBase::OnActiveFunction(QAction *)
{
    // The base grants every tagged action.
    return true;
}

// ---------------------------------------------------------------------------
// Dataset actions

void TfrmDBBase::SetDataSetActionSource(DataSource *source)
{
    for (QAction *a : {aCancelDS, aDeleteDS, aInsertDS, aPostDS, aRefreshDS, aEditDS})
        setActionDataSource(a, source);
}

// Looks in three places, in this order: the source bound to the action, the source of the focused
// control, then the first source in the window that has a dataset.
DataSource *TfrmDBBase::DataSetActionSource(QAction *Action) const
{
    // A bound source is final: if it has no dataset the result is null, with no fallback to focus
    // or search.
    if (DataSource *source = actionDataSource(Action))
        return source->dataset() ? source : nullptr;
    QWidget *focus = focusWidget();
    // The FormOf test keeps out controls and sources that belong to another base window nested
    // inside this one.
    if (focus && FormOf(focus) == this) {
        if (DataAwareControl *control = dataAwareControlOf(focus)) {
            DataSource *source = control->controlDataSource();
            if (source && source->dataset())
                return source;
        }
    }
    const QList<DataSource *> sources = findChildren<DataSource *>();
    for (DataSource *source : sources)
        if (source->dataset() && FormOf(source) == this)
            return source;
    return nullptr;
}

void TfrmDBBase::updateDataSetAction(QAction *action)
{
    DataSource *source = DataSetActionSource(action);
    Dataset *ds = source ? source->dataset() : nullptr;
    // Stays false without a dataset. For an active, modifiable dataset with records that is not
    // being edited, delete, insert, edit and refresh are on, while cancel and post are off; once
    // editing starts, cancel and post turn on and insert and edit turn off.
    bool enabled = false;
    if (ds) {
        const bool editing = ds->isEditing();
        const bool active = ds->isActive();
        if (action == aCancelDS || action == aPostDS)
            enabled = editing;
        else if (action == aDeleteDS)
            enabled = active && ds->canModify() && !ds->isEmpty();
        else if (action == aInsertDS || action == aEditDS)
            enabled = active && ds->canModify() && !editing;
        else if (action == aRefreshDS)
            enabled = active;
    }
    action->setEnabled(enabled);
}

void TfrmDBBase::executeDataSetAction(QAction *action)
{
    // The state is computed afresh because the dataset may have changed since the last update. An
    // enabled action also proves that a source with a dataset exists, which the unchecked
    // dereference below relies on.
    updateDataSetAction(action);
    if (!action->isEnabled())
        return;
    Dataset *ds = DataSetActionSource(action)->dataset();
    // Errors must not escape into Qt's signal delivery, so they end here as message boxes. EAbort
    // ends the command silently and is caught before the general handler, which would otherwise be
    // able to show it.
    try {
        if (action == aCancelDS) {
            ds->cancel();
        } else if (action == aDeleteDS) {
            ds->remove();
        } else if (action == aInsertDS) {
            ds->insert();
        } else if (action == aPostDS) {
            // Comes before post, while the dataset is still being edited; post is enabled in no
            // other state.
            updateDataControls(ds);
            ds->post();
        } else if (action == aRefreshDS) {
            ds->refresh();
        } else if (action == aEditDS) {
            ds->edit();
        }
    } catch (const DatasetError &e) {
        ShowErrorMessage(e.message());
    } catch (const EAbort &) {
    } catch (const std::exception &e) {
        ShowErrorMessage(QString::fromUtf8(e.what()));
    }
}

// ---------------------------------------------------------------------------
// Dataset methods

bool TfrmDBBase::IsEmptyField(Field *fdValue)
{
    // The leading :: selects the global function; without it this method would call itself without
    // end. The same holds for the wrappers below.
    return ::IsEmptyField(fdValue);
}

bool TfrmDBBase::IsEmptyFields(Dataset *DataSet)
{
    return ::IsEmptyFields(DataSet);
}

bool TfrmDBBase::IsFillJustOneField(const QList<Field *> &faValues)
{
    return ::IsFillJustOneField(faValues);
}

bool TfrmDBBase::IsValidRange(Field *fdValue, const QVariant &vRange1, const QVariant &vRange2)
{
    return ::IsValidRange(fdValue, vRange1, vRange2);
}

bool TfrmDBBase::IsValidMin(Field *fdValue, const QVariant &vMinValue, bool bEqual)
{
    return ::IsValidMin(fdValue, vMinValue, bEqual);
}

bool TfrmDBBase::IsValidMin(Field *fdValue, const Field &fdMinValue)
{
    return ::IsValidMin(fdValue, fdMinValue);
}

bool TfrmDBBase::IsValidSize(Field *fdValue, int nSize)
{
    return ::IsValidSize(fdValue, nSize);
}

bool TfrmDBBase::HasDuplicateValue(const QString &szTableName, const QList<Field *> &faSelect, Field *fUnSelect,
                                   bool bOR)
{
    return ::HasDuplicateValue(szTableName, faSelect, fUnSelect, bOR);
}

int TfrmDBBase::GetFieldCount(const QString &szTableName, const QList<Field *> &faSelect, Field *fUnSelect, bool bOR)
{
    return ::GetFieldCount(szTableName, faSelect, fUnSelect, bOR);
}

bool TfrmDBBase::CopyFields(Dataset *fsSource, Dataset *fsDest)
{
    return ::CopyFields(fsSource, fsDest);
}

void TfrmDBBase::PostAdminData(Dataset *DataSet)
{
    ::PostAdminData(DataSet, m_nUser);
}

QString TfrmDBBase::GetRecordNumStr(Dataset *DataSet)
{
    return ::GetRecordNumStr(DataSet);
}

void TfrmDBBase::RefreshDataSet(Dataset *DataSet, bool bReadOnly)
{
    ::RefreshDataSet(DataSet, bReadOnly);
}

void TfrmDBBase::FieldSetText(const QString &szText, const QStringList &ssItems, const QString &chValues,
                              QVariant &Value)
{
    ::FieldSetText(szText, ssItems, chValues, Value);
}

void TfrmDBBase::FieldGetText(const Field *fdField, const QStringList &ssItems, const QString &chValues, QString &Text)
{
    ::FieldGetText(fdField, ssItems, chValues, Text);
}

// ---------------------------------------------------------------------------
// Component tree

void TfrmDBBase::RefreshAllDataSet(QObject *pComp, Dataset *dsTable)
{
    if (!pComp)
        return;
    const QList<Dataset *> datasets = pComp->findChildren<Dataset *>();
    // Closing or opening one dataset can run handlers that delete another, so the list is held in
    // guarded pointers that turn null. Datasets that are closed or being edited are skipped along
    // with dsTable and in-memory ones, so pending edits are not disturbed.
    for (const QPointer<Dataset> &ds : QList<QPointer<Dataset>>(datasets.begin(), datasets.end())) {
        if (!ds || ds == dsTable || ds->isMemory() || ds->state() != DatasetState::Browse)
            continue;
        ds->close();
        ds->open();
    }
}

void TfrmDBBase::CloseAllDataSet(QObject *pComp)
{
    if (!pComp)
        return;
    const QList<Dataset *> datasets = pComp->findChildren<Dataset *>();
    // Unlike RefreshAllDataSet, this also closes in-memory datasets and those being edited.
    for (const QPointer<Dataset> &ds : QList<QPointer<Dataset>>(datasets.begin(), datasets.end()))
        if (ds && ds->isActive())
            ds->close();
}

void TfrmDBBase::ClearDBLookupComboBox(QObject *pComp)
{
    if (pComp)
        clearFocusedLookup(pComp);
}

// Searches the tree depth first and returns true once the focused lookup is found, even if it
// could not be cleared; that stops the search at every level.
bool TfrmDBBase::clearFocusedLookup(QObject *pComp)
{
    const QObjectList children = pComp->children();
    for (QObject *child : children) {
        auto *lookup = qobject_cast<DBLookupComboBox *>(child);
        if (!lookup) {
            if (clearFocusedLookup(child))
                return true;
            continue;
        }
        if (!isFocusedInWindow(lookup))
            continue;
        // A lookup without a data source just loses its key. A bound one is cleared through its
        // field, and only while the dataset is already being edited, so this never starts an edit.
        if (!lookup->dataSource()) {
            lookup->setKeyValue(QVariant());
        } else if (Field *field = lookup->field(); field && field->dataset()->isEditing()) {
            TryShowingError([&] { field->clear(); });
        }
        return true;
    }
    return false;
}

void TfrmDBBase::ShowModifyUserInfo(Dataset *DataSet)
{
    // Does nothing unless the ShowModifyUser switch read by SerializeRegIniFile is on.
    if (m_bShowModifyUser)
        ShowAdminDataEx(DataModule1, DataSet, false);
}
