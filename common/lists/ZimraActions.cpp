/*
 * Wires the actions, buttons and popup menus of a list window. The constructor stores the form's
 * widgets and actions in the window, then gives the actions their roles, handlers and enabling
 * rules, and last builds the menus from them. Dataset actions take a separate path:
 * updateMasterDatasetAction derives their state from the list's rights and the query's state, and
 * executeDatasetAction has that state refreshed before it runs the role stored on the action. The
 * signal handlers capture the window, not this object.
 */
#include "common/lists/ZimraActions.h"
#include "common/lists/BaseZimra.h"
#include "common/lists/ListRoutines.h"
#include "ui_BaseZimra.h"

#include "common/base/DBCommFunc.h"
#include "platform/data/DatasetUtils.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/DataAwareControl.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"

#include <QApplication>
#include <QFileDialog>
#include <QMenu>

namespace {

// The first field of the current record, the parameters and the statement of the list.
void showListStatement(Dataset &q)
{
    QString text;
    // A closed list has no current record, so the text then begins with the parameters; the
    // statement is shown either way.
    if (q.isActive() && q.fieldCount() > 0) {
        Field *first = q.field(0);
        text = first->fieldName() + QLatin1Char('=') + first->asString();
    }
    text += QLatin1Char('\r') + GetAdoQueyReadParametersNameAndValue(q) + QStringLiteral("\r\n") + q.sql();
    ShowInformationMessage(text);
}

} // namespace

ZimraActions::ZimraActions(TfrmBaseZimra &window, const Ui::frmBaseZimra &ui)
    : w(window)
{
    // This has to come first, because the later steps dereference the pointers it stores in the
    // window.
    takeFromForm(ui);
    setUpDatasetActions();
    registerActions();
    connectActions();
    setUpdateHandlers();
    attachButtons();
    createMenus();
}

// Copies pointers only. From here on the actions and buttons are reached through the window's
// members, and the form object is not needed again.
void ZimraActions::takeFromForm(const Ui::frmBaseZimra &ui)
{
    w.btnOK = ui.btnOK;
    w.btnMasterPost = ui.btnMasterPost;
    w.btnMasterCancel = ui.btnMasterCancel;
    w.btnMasterAppend = ui.btnMasterAppend;
    w.btnMasterEdit = ui.btnMasterEdit;
    w.btnHelp = ui.btnHelp;
    w.btnMegsem = ui.btnMegsem;
    w.btnExit = ui.btnExit;

    w.actOK = ui.actOK;
    w.actMegsem = ui.actMegsem;
    w.actExit = ui.actExit;
    w.actSugo = ui.actSugo;
    w.aSearchFields = ui.aSearchFields;
    w.aClearReszletesKereses = ui.aClearReszletesKereses;
    w.aReszletek = ui.aReszletek;
    // Delete reaches it through the window's key handling only while a lookup box has the
    // focus, so the key keeps its meaning in every other control.
    w.aFieldClear = ui.aFieldClear;
    w.actMasterVisszavonas = ui.actMasterVisszavonas;
    w.TalalatiListaSzukitese = ui.TalalatiListaSzukitese;
    w.SpecilisquMaster = ui.SpecilisquMaster;
}

// The data source set here is what ties these actions to the master list:
// updateMasterDatasetAction compares it with dsMaster, and executeDatasetAction finds the pane by
// it. The loop then gives each action its caption and role.
void ZimraActions::setUpDatasetActions()
{
    // The window's dataset actions work on the master list.
    w.SetDataSetActionSource(w.dsMaster);
    const QString category = QStringLiteral("MasterDataset");
    struct Role {
        QAction *action;
        const char *role;
        const char *caption;
    };
    for (const Role &r : {Role{w.aInsertDS, "insert", "Új | F2"}, Role{w.aEditDS, "edit", "Módosít | F3"},
                          Role{w.aPostDS, "post", "Ment | F7"}, Role{w.aCancelDS, "cancel", "Eldob | Esc"},
                          Role{w.aDeleteDS, "delete", "Töröl | F8"}, Role{w.aRefreshDS, "refresh", "Frissít"}}) {
        // The captions hold accented letters in narrow literals, so they are decoded as UTF-8. The
        // role names are plain ASCII and can go through fromLatin1.
        r.action->setText(QString::fromUtf8(r.caption));
        r.action->setProperty("Category", category);
        // executeDatasetAction compares this text to choose the operation, so a role renamed here
        // must be renamed there as well.
        r.action->setProperty(DataSetRoleProperty, QString::fromLatin1(r.role));
    }
    w.aCancelDS->setToolTip(QStringLiteral("A változtatások eldobása (Esc)"));
    // Insert and Edit start hidden and disabled; updateMasterDatasetAction shows them once the
    // rights allow it.
    w.aInsertDS->setVisible(false);
    w.aInsertDS->setEnabled(false);
    w.aEditDS->setVisible(false);
    w.aEditDS->setEnabled(false);
}

// setUpdateHandlers installs its rules on this same list, for actions added here. A new action
// that needs a rule therefore belongs in both methods.
void ZimraActions::registerActions()
{
    for (QAction *a : {w.actOK,
                       w.actMegsem,
                       w.actExit,
                       w.actSugo,
                       w.actRefreshMaster,
                       w.actClearMasterFilters,
                       w.aSearchFields,
                       w.aClearReszletesKereses,
                       w.aNewsearschfield,
                       w.ActVisiblepagemaster,
                       w.ActAllView,
                       w.ActUserView,
                       w.ActMasterSearchPrint,
                       w.ActdbgMasterSetcolumns,
                       w.FileSaveMasterAs,
                       w.FileMasterImport,
                       w.ActsetMasterfieldreg,
                       w.ActMasterjogfield,
                       w.ActMasterJogAction,
                       w.actElemNyomtat,
                       w.actListaNyomtat,
                       w.aReszletek,
                       w.aFieldClear,
                       w.actMasterFilterPanelShow,
                       w.actMasterVisszavonas,
                       w.TalalatiListaSzukitese,
                       w.SpecilisquMaster})
        w.ActionList1->addAction(a);

    // A hidden action stays in the list and in the menus that name it, so making it visible later
    // is enough to bring its entry back.
    for (QAction *a : {w.ActVisiblepagemaster, w.ActMasterSearchPrint, w.FileSaveMasterAs, w.FileMasterImport,
                       w.ActsetMasterfieldreg, w.ActMasterjogfield, w.ActMasterJogAction, w.aReszletek, w.aFieldClear,
                       w.actMasterVisszavonas, w.SpecilisquMaster, w.TalalatiListaSzukitese})
        a->setVisible(false);
}

void ZimraActions::connectActions()
{
    // Every handler runs on the window, which outlives its actions' connections.
    TfrmBaseZimra *win = &w;
    // OK gives a result only in a window opened as a chooser; elsewhere the trigger does nothing.
    QObject::connect(w.actOK, &QAction::triggered, win, [win] {
        if (win->isChooser() && win->actOK->isEnabled())
            win->SetModalResult(IDOK);
    });
    QObject::connect(w.actMegsem, &QAction::triggered, win, [win] { win->SetModalResult(IDCANCEL); });
    QObject::connect(w.actExit, &QAction::triggered, win, [win] { win->Close(); });
    QObject::connect(w.actRefreshMaster, &QAction::triggered, win, [win] {
        // The object lives to the end of the handler and so spans the whole refresh.
        BusyList busy(win->quMaster);
        win->RefreshAllDataSet(win, nullptr);
    });
    QObject::connect(w.actClearMasterFilters, &QAction::triggered, win, [win] {
        win->ClearControls(win->plMasterFilter);
        // The mask takes out the fmFilter bit alone, so a full search switched on by ActAllView
        // stays in force.
        win->SetFilterSettings(win->FilterSettings() & ~fmFilter);
    });
    QObject::connect(w.ActAllView, &QAction::triggered, win, [win] {
        // The text and the bit are both set before RefreshMaster, so the reload runs with them in
        // place. Afterwards the settings are no longer zero, which disables this action through
        // its update rule and lets aClearReszletesKereses be enabled.
        win->FullMetaSearchSzukitesekString = QStringLiteral("Minden adat megjelenítése");
        win->SetFilterSettings(win->FilterSettings() | fmFullMetaSearch);
        win->RefreshMaster();
    });
    QObject::connect(w.FileSaveMasterAs, &QAction::triggered, win, [win] {
        // The index starts at the first export filter. Its address goes to the chooser and its
        // value to SaveMasterAs, so the chosen filter travels with the file name. A
        // SaveFileChooser, when one is set, takes the place of the standard dialog, and an empty
        // name means that nothing is saved.
        int index = 1;
        const QString title = win->FileSaveMasterAs->text();
        const QString file = TfrmBaseZimra::SaveFileChooser
            ? TfrmBaseZimra::SaveFileChooser(win, title, ListExportFilters(), &index)
            : ChooseListSaveFile(win, title, ListExportFilters(), &index);
        if (!file.isEmpty())
            win->SaveMasterAs(file, index);
    });
    QObject::connect(w.FileMasterImport, &QAction::triggered, win, [win] {
        const QString title = win->FileMasterImport->text();
        const QString file = TfrmBaseZimra::OpenFileChooser
            ? TfrmBaseZimra::OpenFileChooser(win, title, ListImportFilters())
            : QFileDialog::getOpenFileName(win, title, QString(), ListImportFilters());
        if (!file.isEmpty())
            win->ImportMaster(file);
    });
    QObject::connect(w.ActdbgMasterSetcolumns, &QAction::triggered, win,
                     [win] { win->chooseColumns(*win->masterPane()); });
    QObject::connect(w.ActVisiblepagemaster, &QAction::triggered, win, [win] { win->MasterDatavisible(true); });
    QObject::connect(w.aReszletek, &QAction::triggered, win, [win] { ShowDetailValue(win->dbgMaster, false); });
    QObject::connect(w.aFieldClear, &QAction::triggered, win, [win] { win->ClearDBLookupComboBox(win); });
    QObject::connect(w.SpecilisquMaster, &QAction::triggered, win, [win] { showListStatement(*win->quMaster); });
    QObject::connect(w.TalalatiListaSzukitese, &QAction::triggered, win, [win](bool checked) {
        // The new setting is stored before the window closes. The message tells the user that the
        // window will close now and has to be opened again for the change to take effect.
        win->MindenTetelMegjelenitese = checked;
        ShowInformationMessage(QStringLiteral(
            "Változtatások érvényesítéséhez az ablak most bezárul.  Kérem nyissa meg újra az ablakot! "));
        win->Close();
    });
}

void ZimraActions::setUpdateHandlers()
{
    // Update handlers of the master list's own actions.
    TfrmBaseZimra *win = &w;
    // These two lambdas are locals, so the rules below capture them by value; a reference would
    // dangle as soon as this method returns. Browse state also rules out an open edit, which
    // hasRows alone does not.
    auto browsing = [win] { return win->quMaster->state() == DatasetState::Browse; };
    auto hasRows = [win] { return win->quMaster->isActive() && !win->quMaster->isEmpty(); };
    ActionList *list = w.ActionList1;
    list->setOnUpdate(w.actOK, [win](QAction *) { win->RefreshOkBtn(); });
    list->setOnUpdate(w.FileSaveMasterAs, [win, hasRows, browsing](QAction *a) {
        a->setEnabled(win->CanVisibleMasterSaveas() && hasRows() && browsing());
    });
    // Import does not ask for rows, unlike saving, so it stays available on an empty list.
    list->setOnUpdate(w.FileMasterImport,
                      [win, browsing](QAction *a) { a->setEnabled(win->CanVisibleFileMasterImport() && browsing()); });
    list->setOnUpdate(w.actClearMasterFilters,
                      [win, browsing](QAction *a) { a->setEnabled((win->FilterSettings() & fmFilter) && browsing()); });
    list->setOnUpdate(w.aSearchFields,
                      [win, browsing](QAction *a) { a->setEnabled(browsing() && win->GetMasterSearchFields()); });
    list->setOnUpdate(w.aClearReszletesKereses, [win, browsing](QAction *a) {
        a->setEnabled((win->FilterSettings() & fmFullMetaSearch) && browsing());
    });
    // Both views need every filter bit clear: with fmFilter alone set, FilterSettings() is already
    // non-zero and the two actions are disabled.
    for (QAction *view : {w.ActAllView, w.ActUserView})
        list->setOnUpdate(view,
                          [win, browsing](QAction *a) { a->setEnabled(win->FilterSettings() == 0 && browsing()); });
    // Printing needs rows but not Browse state, so an edit in progress does not disable it.
    for (QAction *print : {w.actElemNyomtat, w.actListaNyomtat})
        list->setOnUpdate(print, [hasRows](QAction *a) { a->setEnabled(hasRows()); });
    list->setOnUpdate(w.aFieldClear, [win](QAction *a) {
        // The focus widget is that of the whole application, and it may be null or sit in another
        // window. The ancestor test limits the rule to this window, and the cast to lookup boxes.
        QWidget *focus = QApplication::focusWidget();
        a->setEnabled(focus && win->isAncestorOf(focus) && qobject_cast<DBLookupComboBox *>(focus));
    });
}

void ZimraActions::attachButtons()
{
    w.btnOK->setAction(w.actOK);
    w.btnMasterPost->setAction(w.aPostDS);
    w.btnMasterCancel->setAction(w.aCancelDS);
    w.btnMasterAppend->setAction(w.aInsertDS);
    w.btnMasterEdit->setAction(w.aEditDS);
    w.btnHelp->setAction(w.actSugo);
    w.btnHelp->setVisible(false);
    w.btnHelp->setAction(nullptr);
    w.btnMegsem->setAction(w.actMegsem);
    w.btnExit->setAction(w.actExit);
}

void ZimraActions::createMenus()
{
    ListPane &master = *w.masterPane();
    w.popupBaseMasterFilter = NewListMenu(&w, QStringLiteral("popupBaseMasterFilter"), QString(),
                                          {w.actClearMasterFilters});
    master.setFilterMenu(w.popupBaseMasterFilter);

    // The grid's popup menu.
    w.mNyomtat = master.newPrintMenu(QStringLiteral("mNyomtat"));
    w.popupMaster = NewListMenu(&w, QStringLiteral("popupMaster"), QString(),
                                {w.aInsertDS,
                                 w.aEditDS,
                                 w.actRefreshMaster,
                                 w.aDeleteDS,
                                 w.FileSaveMasterAs,
                                 w.FileMasterImport,
                                 w.ActdbgMasterSetcolumns,
                                 w.ActsetMasterfieldreg,
                                 nullptr,
                                 w.mNyomtat->menuAction(),
                                 nullptr,
                                 w.aReszletek,
                                 w.actMasterFilterPanelShow,
                                 nullptr,
                                 w.ActMasterjogfield,
                                 w.ActMasterJogAction,
                                 w.aSearchFields,
                                 w.ActMasterSearchPrint,
                                 w.aNewsearschfield,
                                 w.TalalatiListaSzukitese,
                                 w.SpecilisquMaster});
    w.actMasterFilterPanelShow->setVisible(false);
    TfrmBaseZimra *win = &w;
    // Qt sends this signal only while the widget's context menu policy is Qt::CustomContextMenu,
    // so the grid depends on that setting for its menu.
    QObject::connect(w.dbgMaster, &QWidget::customContextMenuRequested, win, [win](const QPoint &pos) {
        // The actions are brought up to date just before the menu opens, so its entries match the
        // current record and state. The visibility of Delete is set after that, so CanDelete() has
        // the last word on it.
        win->UpdateActions();
        win->aDeleteDS->setVisible(win->CanDelete());
        // For a scroll area the position arrives in viewport coordinates. Mapping it from the grid
        // itself would shift the menu by the height of the header.
        win->popupMaster->popup(win->dbgMaster->viewport()->mapToGlobal(pos));
    });
}

// A chooser closes through OK or actMegsem, any other window through actExit. OK is only switched
// off here, never on: in a chooser its state is left to RefreshOkBtn, which runs as its update
// rule.
void ZimraActions::showCloseButtons(bool chooser)
{
    if (!chooser) {
        w.actOK->setVisible(false);
        w.actOK->setEnabled(false);
    }
    w.actMegsem->setVisible(chooser);
    w.actMegsem->setEnabled(chooser);
    w.actExit->setVisible(!chooser);
    w.actExit->setEnabled(!chooser);
}

// Returns false, touching nothing, when the action belongs to another data source, and true when
// it belongs to the master list. In general the rights decide what is visible and the query's
// state narrows what is enabled: with CanModify set and an open but empty list, Edit is shown but
// disabled.
bool ZimraActions::updateMasterDatasetAction(QAction *action)
{
    if (actionDataSource(action) != w.dsMaster)
        return false;
    const ListRights &rights = w.masterPane()->rights;
    Dataset *q = w.quMaster;
    const bool active = q->isActive();
    const bool editing = q->isEditing();
    const bool browsing = q->state() == DatasetState::Browse;
    if (action == w.aInsertDS) {
        action->setVisible(rights.CanInsert && !editing);
        // Insert asks only for an open query that is not being edited, so the first record can be
        // added to an empty list, where Edit and Delete stay disabled.
        action->setEnabled(rights.CanInsert && active && !editing);
    } else if (action == w.aEditDS) {
        action->setVisible(rights.CanModify && !editing);
        action->setEnabled(rights.CanModify && rights.EnabledModify && browsing && !q->isEmpty());
    } else if (action == w.aDeleteDS) {
        action->setVisible(rights.CanDelete);
        action->setEnabled(rights.CanDelete && browsing && !q->isEmpty());
    } else if (action == w.aPostDS || action == w.aCancelDS) {
        // Post and Cancel are visible exactly while the query is being edited, when Insert and
        // Edit are hidden, so the two pairs take turns.
        action->setVisible(editing);
        action->setEnabled(editing);
    } else if (action == w.aRefreshDS) {
        action->setEnabled(browsing);
    }
    return true;
}

// True means that the action belongs to one of the window's lists, not that the operation
// succeeded: a disabled action and a failure already reported also return true. False means that
// no pane has the action's data source.
bool ZimraActions::executeDatasetAction(QAction *action)
{
    ListPane *pane = nullptr;
    for (ListPane *p : w.panes())
        if (p->source == actionDataSource(action))
            pane = p;
    if (!pane)
        return false;
    // The enabled state may be older than the last change of the dataset, so it is worked out
    // again before it is relied on. Otherwise a shortcut could still start a delete after the last
    // row has gone.
    w.updateDataSetAction(action);
    if (!action->isEnabled())
        return true;
    // Refresh and delete depend on this flag. A detail list refreshes its own dataset, while for
    // the master list refresh acts only when m_bAutoRefresh is set.
    const bool master = pane == w.masterPane();
    const QString role = action->property(DataSetRoleProperty).toString();
    Dataset *ds = pane->query;
    // Failures of the operation end here: dataset errors and other standard exceptions are shown
    // as a message, while EAbort stops the operation without one.
    try {
        if (role == QLatin1String("post")) {
            // Saving goes through the pane's own post object, whereas insert, edit and cancel call
            // the dataset directly.
            pane->post.post(w, *ds);
        } else if (role == QLatin1String("refresh")) {
            // The master list's own refresh is replaced by re-opening the window's other lists.
            if (!master)
                w.RefreshDataSet(ds, false);
            else if (w.m_bAutoRefresh)
                w.RefreshAllDataSet(&w, ds);
        } else if (role == QLatin1String("insert")) {
            ds->insert();
        } else if (role == QLatin1String("edit")) {
            ds->edit();
        } else if (role == QLatin1String("cancel")) {
            ds->cancel();
        } else if (role == QLatin1String("delete")) {
            // The master list deletes as a dataset does (its handler runs the statement); a
            // detail list runs its statement also when it is read-only.
            if (master)
                ds->remove();
            else
                w.ListBeforeDelete(*pane);
        }
    } catch (const DatasetError &e) {
        ShowErrorMessage(e.message());
    } catch (const EAbort &) {
    } catch (const std::exception &e) {
        ShowErrorMessage(QString::fromUtf8(e.what()));
    }
    return true;
}
