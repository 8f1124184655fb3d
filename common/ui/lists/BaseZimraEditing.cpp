// TfrmBaseZimra: the events of the window's lists (each list's editing states, saving,
// deleting, scrolling), the dataset actions, and the switches of the edit area.

#include "common/ui/lists/BaseZimra.h"
#include "common/ui/lists/PostRowData.h"
#include "common/ui/lists/ListRoutines.h"
#include "common/ui/lists/ListWindowSupport.h"
#include "common/ui/lists/ZimraActions.h"

#include "common/model/base/DBCommFunc.h"
#include "common/model/base/DataModule.h"
#include "common/model/base/RegistryField.h"
#include "common/model/base/UserIds.h"
#include "common/model/lib/CommFunc.h"
#include "platform/core/MessageBox.h"
#include "platform/settings/SettingsKey.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"

#include <QAction>
#include <QScopeGuard>
#include <QTabWidget>

// ---------------------------------------------------------------------------
// Editing states

bool TfrmBaseZimra::anyListEditing() const
{
    for (ListPane *pane : panes())
        if (pane->isEditing())
            return true;
    return false;
}

void TfrmBaseZimra::ListStateChange(ListPane &pane)
{
    const bool editing = pane.isEditing();
    EditMode(editing, pane.grid, pane.filterPanel, pane.client);
    // Closing asks first while any list of the window is being edited.
    SetConfirmClose(anyListEditing());
    pane.updateEmptyPanel();
    for (DBDateTimePicker *picker : findChildren<DBDateTimePicker *>())
        if (picker->dataSource() && picker->dataSource()->dataset() == pane.query)
            picker->setEnabled(editing);
}

void TfrmBaseZimra::EditMode(bool bValue, DBGrid *grid, QWidget *FilterPanel, QWidget *ClientPanel)
{
    Dataset *ds = grid && grid->dataSource() ? grid->dataSource()->dataset() : nullptr;
    if (ds)
        EnableDatasetActions(ds, m_master->rights.CanInsert, m_master->rights.CanModify, false);
    if (FilterPanel) {
        for (QWidget *w : FilterControls(FilterPanel)) {
            Field *f = FilterControlField(w);
            const bool filters = f && f->isDataField() && !f->origin().isEmpty();
            w->setEnabled(!bValue && filters);
        }
    }
    if (grid)
        grid->setEnabled(!bValue);
    actOK->setVisible(!bValue && isChooser());
    if (bValue && ds && ds->state() == DatasetState::Insert)
        SetFirst(ClientPanel);
}

void TfrmBaseZimra::SetPostCancelButtonEnabled(Dataset *dset)
{
    const bool free = dset && !dset->isEditing();
    btnMasterPost->setEnabled(free);
    btnMasterCancel->setEnabled(free);
}

void TfrmBaseZimra::actMasteractionUpdate(QAction *action)
{
    if (action)
        action->setEnabled(quMaster->isEditing());
}

void TfrmBaseZimra::updateDataSetAction(QAction *action)
{
    if (!m_actions->updateMasterDatasetAction(action))
        TfrmDBBase::updateDataSetAction(action);
}

void TfrmBaseZimra::executeDataSetAction(QAction *action)
{
    if (FDocumentSave && action == aPostDS && actionDataSource(action) == dsMaster && quMaster->isActive()
        && quMaster->isEditing()) {
        saveDocument(action);
        return;
    }
    if (!m_actions->executeDatasetAction(action))
        TfrmDBBase::executeDataSetAction(action);
}

// ---------------------------------------------------------------------------
// The save of a document

void TfrmBaseZimra::saveDocument(QAction *action)
{
    FSaveChecked = false;
    try {
        if (!savePending())
            return;
    } catch (const EAbort &) {
        return;
    }
    updateDataSetAction(action);
    if (!action->isEnabled())
        return;
    // What the controls hold goes into the row before the checks read it.
    if (!controlsIntoRow(quMaster))
        return;
    try {
        if (!saveChecks())
            return;
    } catch (const EAbort &) {
        return;
    }
    FSaveChecked = true;
    FFailedPage.clear();
    FFailedField.clear();
    saveStarting();
    try {
        if (!m_actions->executeDatasetAction(action))
            TfrmDBBase::executeDataSetAction(action);
    } catch (...) {
        FSaveChecked = false;
        saveFinished(false);
        throw;
    }
    FSaveChecked = false;
    const bool saved = !quMaster->isEditing();
    saveFinished(saved);
    if (!saved && (!FFailedPage.isEmpty() || !FFailedField.isEmpty()))
        showPlace(FFailedPage, FFailedField);
}

bool TfrmBaseZimra::checkedForPost()
{
    if (FSaveChecked)
        return true;
    if (!saveChecks())
        return false;
    // Passed for this post: a second call of its BeforePost does not ask again.
    FSaveChecked = true;
    return true;
}

void TfrmBaseZimra::masterBeforePost(Dataset &ds)
{
    // A post that did not come through the save action holds its checks for itself only.
    const bool sajat = !FSaveChecked;
    const auto vege = qScopeGuard([&] {
        if (sajat)
            FSaveChecked = false;
    });
    if (FDocumentSave && !checkedForPost())
        Abort();
    quMasterBeforePost(ds);
}

bool TfrmBaseZimra::noProblem(const std::optional<SaveProblem> &p)
{
    if (!p)
        return true;
    showProblem(*p);
    return false;
}

void TfrmBaseZimra::showProblem(const SaveProblem &p)
{
    if (p.error)
        ShowErrorMessage(p.text);
    else
        ShowWarningMessage(p.text);
    showPlace(p.page, p.field);
}

void TfrmBaseZimra::showPlace(const QString &page, const QString &field)
{
    if (QWidget *lap = page.isEmpty() ? nullptr : findChild<QWidget *>(page);
        lap && pageMaster && pageMaster->indexOf(lap) >= 0)
        pageMaster->setCurrentWidget(lap);
    if (Field *f = field.isEmpty() || !quMaster->isActive() ? nullptr : quMaster->findField(field))
        FocusField(f);
}

bool TfrmBaseZimra::ask(const QString &text, QuestionBox box)
{
    switch (box) {
    case QuestionBox::Confirmation:
        return ShowConfirmationMessage(text, MB_YESNO) == IDYES;
    case QuestionBox::ConfirmationBox:
        return ShowMessageBox(text, QStringLiteral("Megerősítés"), MB_ICONQUESTION, MB_YESNO) == IDYES;
    case QuestionBox::Warning:
        return ShowWarningMessage(text, MB_YESNO) == IDYES;
    case QuestionBox::WarningBox:
        return ShowMessageBox(text, QStringLiteral("Figyelmeztetés"), MB_ICONEXCLAMATION, MB_YESNO) == IDYES;
    case QuestionBox::WarningOkCancel:
        return ShowWarningMessage(text, MB_OKCANCEL) == IDOK;
    }
    return false;
}

void TfrmBaseZimra::saveFailed(const QString &message, int code, const QString &page, const QString &field)
{
    FFailedPage = page;
    FFailedField = field;
    throw DatasetError(message, code);
}

void TfrmBaseZimra::ListAfterInsert(ListPane &pane)
{
    pane.inInsert = true;
    // A new detail row starts in the detail's edit area (the master's state change focuses
    // the master's).
    if (&pane != m_master)
        SetFirst(pane.client);
}

void TfrmBaseZimra::ListBeforeEdit(ListPane &pane)
{
    pane.inEdit = true;
}

void TfrmBaseZimra::ListAfterCancel(ListPane &pane)
{
    // A detail list gives the focus back to its grid.
    if (&pane != m_master && pane.grid->isEnabled() && pane.grid->isVisible())
        pane.grid->setFocus();
    pane.inInsert = false;
    pane.inEdit = false;
    RefreshOkBtn();
}

// ---------------------------------------------------------------------------
// Saving

void TfrmBaseZimra::ListNewRecord(ListPane &pane)
{
    Dataset *ds = pane.query;
    if (Field *aktiv = ds->findField(QStringLiteral("Aktiv")))
        aktiv->setValue(true);
    // The fields that bind a dependent list to its master take the master row's values.
    CopyMasterLinkFields(*ds);
    if (SettingsKey *ri = RegIniFile())
        SetDefaultFields(*ri, GetRegSectionName(), ds, true);
}

void TfrmBaseZimra::ListBeforePost(ListPane &pane)
{
    if (IsEmptyFields(pane.query))
        Abort();
    PostRowData(*this, pane);
}

void PostRowData(TfrmBaseZimra &window, ListPane &pane)
{
    Dataset *ds = pane.query;
    // The service user's change of a master record keeps its recorder.
    if (&pane == window.masterPane() && ds->state() == DatasetState::Edit && window.UserID() == ServiceUserID)
        PostAdminRogzitesDatuma(ds, window.UserID());
    else
        PostAdminData(ds, window.UserID());
    // The remembered values of flagged fields; a failure there does not stop the save.
    try {
        if (SettingsKey *ri = window.RegIniFile()) {
            SetDefaultFields(*ri, window.GetRegSectionName(), ds, false);
            if (!ds->isBulkAppend())
                ri->sync();
        }
    } catch (const std::exception &e) {
        TfrmBaseZimra::ErrorSaveFile(QString::fromUtf8(e.what()));
    }
}

void TfrmBaseZimra::ListPostInTransaction(ListPane &pane)
{
    if (&pane == m_master)
        MasterPostInTransaction();
}

void TfrmBaseZimra::ListAfterPost(ListPane &pane)
{
    if (&pane == m_master)
        FMasterDataChanged = true;
    // A detail row without its identity value yet is found again by its fields.
    pane.rememberPosted(&pane != m_master);
    // A bulk append (an import) is followed by one refresh of its caller.
    pane.post.afterPost(*pane.query);
}

void TfrmBaseZimra::clearListFilter(ListPane &pane)
{
    ClearControls(pane.filterPanel);
    pane.timer->stop();
}

void TfrmBaseZimra::ListSaved(ListPane &pane)
{
    const bool master = &pane == m_master;
    if (!master && pane.rights.CanDBGridHitList) {
        // A hit list is read anew only when the user asks for it.
        pane.forgetLocation();
    } else {
        BusyList busy(master ? pane.query : nullptr);
        // The filter row is emptied and the list read again without filter at once.
        if (!master || AutoRefresh)
            clearListFilter(pane);
        ListRefresh(pane);
    }
    if (isVisible() && pane.grid->isEnabled() && pane.grid->isVisible())
        pane.grid->setFocus();
}

// ---------------------------------------------------------------------------
// Deleting

void TfrmBaseZimra::ListBeforeDelete(ListPane &pane)
{
    const bool master = &pane == m_master;
    ListPane *p = &pane;
    DeleteListRecord(
        *this, *pane.query, *pane.deleteCommand, master ? FConfirmDelete : true,
        [this, master](const DatasetError &e) {
            if (master)
                HandleDatabaseErrors(e.code(), e.message());
            else if (e.code() == 547)
                ShowErrorMessage(QStringLiteral("A rekord nem törölhető!"));
            else
                ShowErrorMessage(QStringLiteral("Törlés közben hiba történt! Hibakód: %1.\r\r").arg(e.code())
                                 + e.message());
        },
        [this, p] { ListRecordDeleted(*p); });
}

void TfrmBaseZimra::ListRecordDeleted(ListPane &pane)
{
    if (&pane != m_master) {
        ListRefresh(pane);
        return;
    }
    FMasterDataChanged = true;
    RefreshMaster();
    MasterAfterDelete();
}

void TfrmBaseZimra::ListAfterDelete(ListPane &pane)
{
    if (pane.grid->isEnabled() && pane.grid->isVisible())
        pane.grid->setFocus();
}

// ---------------------------------------------------------------------------
// Scrolling

void TfrmBaseZimra::ListAfterScroll(ListPane &pane)
{
    Dataset *ds = pane.query;
    pane.firstRefresh = false;
    if (ShowModifyUser())
        ShowModifyUserInfo(ds);
    if (&pane == m_master)
        m_actions->showCloseButtons(isChooser());
    RefreshOkBtn();
    if (ds->state() == DatasetState::Browse && !pane.inRefresh) {
        // Lookups of the edit areas show the current rows of their lists (a detail list's
        // always, the master list's while the switch is on).
        const Dataset *master = ds->masterSource() ? ds->masterSource()->dataset() : nullptr;
        if (FRXLookupSourceRefresh || &pane != m_master)
            RefreshLookupLists(this, {ds, master});
        pane.inInsert = false;
        pane.inEdit = false;
    }
    pane.updateEmptyPanel();
}

void TfrmBaseZimra::ListDataChange(ListPane &pane, Field *)
{
    if (&pane == m_master)
        RefreshOkBtn();
}

// ---------------------------------------------------------------------------
// Switches of the edit area

void TfrmBaseZimra::SetRXLookupSourceRefresh(bool Value)
{
    FRXLookupSourceRefresh = Value;
    if (Value)
        RefreshLookupLists(this);
}

bool TfrmBaseZimra::SerializeComponentState(QWidget *Comp, bool bRead)
{
    if (SettingsKey *ri = RegIniFile(); ri && Comp)
        SerializeControlState(*ri, GetRegSectionName(), Comp, bRead);
    return true;
}
