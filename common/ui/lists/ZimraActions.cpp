/*
 * Sets up the actions, buttons and popup menus of a list window and runs the dataset actions of
 * its lists. The constructor fills the window's action members first and then registers, connects
 * and places them, so nearly all state lives in the window and this object keeps just a reference
 * to it. Whether an action is enabled is decided by handlers that look at the master query's
 * state, the filter flags and the pane's rights. Dataset actions take another path:
 * executeDatasetAction finds the pane by the action's data source, has the action updated and then
 * acts on its role property.
 */
#include "common/ui/base/GridFunc.h"
#include "common/ui/lists/ZimraActions.h"
#include "common/ui/lists/BaseZimra.h"
#include "common/ui/lists/ListRoutines.h"
#include "ui_BaseZimra.h"

#include "common/model/base/DBCommFunc.h"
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
    if (q.isActive() && q.fieldCount() > 0) {
        Field *first = q.field(0);
        text = first->fieldName() + QLatin1Char('=') + first->asString();
    }
    // With a closed query the record part is empty and the text starts at the carriage return; the
    // parameters and the SQL are shown in either case.
    text += QLatin1Char('\r') + GetAdoQueyReadParametersNameAndValue(q) + QStringLiteral("\r\n") + q.sql();
    ShowInformationMessage(text);
}

} // namespace

// The order matters: takeFromForm fills members that the later steps dereference, and createMenus
// puts the same actions into the menus after their handlers are in place.
ZimraActions::ZimraActions(TfrmBaseZimra &window, const Ui::frmBaseZimra &ui)
    : m_window(window)
{
    takeFromForm(ui);
    setUpDatasetActions();
    registerActions();
    connectActions();
    setUpdateHandlers();
    attachButtons();
    createMenus();
}

// Copies pointers only; the actions still belong to whatever owns them in the form.
void ZimraActions::takeFromForm(const Ui::frmBaseZimra &ui)
{
    m_window.actOK = ui.actOK;
    m_window.actMegsem = ui.actMegsem;
    m_window.actExit = ui.actExit;
    m_window.actSugo = ui.actSugo;
    m_window.aSearchFields = ui.aSearchFields;
    m_window.aClearReszletesKereses = ui.aClearReszletesKereses;
    m_window.aReszletek = ui.aReszletek;
    // Delete reaches it through the window's key handling only while a lookup box has the
    // focus, so the key keeps its meaning in every other control.
    m_window.aFieldClear = ui.aFieldClear;
    m_window.actMasterVisszavonas = ui.actMasterVisszavonas;
    m_window.TalalatiListaSzukitese = ui.TalalatiListaSzukitese;
    m_window.SpecilisquMaster = ui.SpecilisquMaster;
}

void ZimraActions::setUpDatasetActions()
{
    // The window's dataset actions work on the master list.
    m_window.SetDataSetActionSource(m_window.dsMaster);
    const QString category = QStringLiteral("MasterDataset");
    struct Role {
        QAction *action;
        const char *role;
        const char *caption;
    };
    // The role set here is the text executeDatasetAction compares with, so a renamed role must
    // change in both places. An action whose role matches no branch there does nothing.
    for (const Role &r :
         {Role{m_window.aInsertDS, "insert", "Új | F2"}, Role{m_window.aEditDS, "edit", "Módosít | F3"},
          Role{m_window.aPostDS, "post", "Ment | F7"}, Role{m_window.aCancelDS, "cancel", "Eldob | Esc"},
          Role{m_window.aDeleteDS, "delete", "Töröl | F8"}, Role{m_window.aRefreshDS, "refresh", "Frissít"}}) {
        r.action->setText(QString::fromUtf8(r.caption));
        r.action->setProperty("Category", category);
        r.action->setProperty(DataSetRoleProperty, QString::fromLatin1(r.role));
    }
    // Without a tooltip of its own a QAction derives one from its text, here the short caption
    // with the key name.
    m_window.aCancelDS->setToolTip(QStringLiteral("A változtatások eldobása (Esc)"));
    // Insert and edit start hidden and disabled, so they cannot be used before
    // updateMasterDatasetAction has looked at the user's rights.
    m_window.aInsertDS->setVisible(false);
    m_window.aInsertDS->setEnabled(false);
    m_window.aEditDS->setVisible(false);
    m_window.aEditDS->setEnabled(false);
}

void ZimraActions::registerActions()
{
    for (QAction *a : {m_window.actOK,
                       m_window.actMegsem,
                       m_window.actExit,
                       m_window.actSugo,
                       m_window.actRefreshMaster,
                       m_window.actClearMasterFilters,
                       m_window.aSearchFields,
                       m_window.aClearReszletesKereses,
                       m_window.aNewsearschfield,
                       m_window.ActVisiblepagemaster,
                       m_window.ActAllView,
                       m_window.ActUserView,
                       m_window.ActMasterSearchPrint,
                       m_window.ActdbgMasterSetcolumns,
                       m_window.FileSaveMasterAs,
                       m_window.FileMasterImport,
                       m_window.ActsetMasterfieldreg,
                       m_window.ActMasterjogfield,
                       m_window.ActMasterJogAction,
                       m_window.actElemNyomtat,
                       m_window.actListaNyomtat,
                       m_window.aReszletek,
                       m_window.aFieldClear,
                       m_window.actMasterFilterPanelShow,
                       m_window.actMasterVisszavonas,
                       m_window.TalalatiListaSzukitese,
                       m_window.SpecilisquMaster})
        m_window.ActionList1->addAction(a);

    // These actions remain registered and connected and merely start hidden. The ones that
    // popupMaster lists take up no place in it until something makes them visible.
    for (QAction *a : {m_window.ActVisiblepagemaster, m_window.ActMasterSearchPrint, m_window.FileSaveMasterAs,
                       m_window.FileMasterImport, m_window.ActsetMasterfieldreg, m_window.ActMasterjogfield,
                       m_window.ActMasterJogAction, m_window.aReszletek, m_window.aFieldClear,
                       m_window.actMasterVisszavonas, m_window.SpecilisquMaster, m_window.TalalatiListaSzukitese})
        a->setVisible(false);
}

void ZimraActions::connectActions()
{
    // Every handler runs on the window, which outlives its actions' connections.
    TfrmBaseZimra *win = &m_window;
    // The enabled state is tested again here, so a trigger in a window that is no chooser, or
    // while OK is disabled, does not end the window with a result.
    QObject::connect(m_window.actOK, &QAction::triggered, win, [win] {
        if (win->isChooser() && win->actOK->isEnabled())
            win->SetModalResult(IDOK);
    });
    QObject::connect(m_window.actMegsem, &QAction::triggered, win, [win] { win->SetModalResult(IDCANCEL); });
    QObject::connect(m_window.actExit, &QAction::triggered, win, [win] { win->Close(); });
    QObject::connect(m_window.actRefreshMaster, &QAction::triggered, win, [win] {
        // The object lives until the end of the handler and so spans the refresh of all the lists.
        BusyList busy(win->quMaster);
        win->RefreshAllDataSet(win, nullptr);
    });
    // Clears the filter row's controls first and then only the fmFilter bit. With fmFilter and
    // fmFullMetaSearch both set, fmFullMetaSearch is left, so a detailed search survives the
    // clearing of the filter row.
    QObject::connect(m_window.actClearMasterFilters, &QAction::triggered, win, [win] {
        win->ClearControls(win->plMasterFilter);
        win->SetFilterSettings(win->FilterSettings() & ~fmFilter);
    });
    // The text and the flag have to be in place before RefreshMaster runs. The flag is added to
    // the others, and as the settings are then no longer 0, the update handler disables this
    // action until they are back to 0.
    QObject::connect(m_window.ActAllView, &QAction::triggered, win, [win] {
        win->FullMetaSearchSzukitesekString = QStringLiteral("Minden adat megjelenítése");
        win->SetFilterSettings(win->FilterSettings() | fmFullMetaSearch);
        win->RefreshMaster();
    });
    QObject::connect(m_window.FileSaveMasterAs, &QAction::triggered, win, [win] {
        // The chooser gets the address of index and may change it to the filter the user picked;
        // SaveMasterAs receives it together with the file name. A chooser set in SaveFileChooser
        // takes the place of the usual dialog, and an empty name means that nothing is saved.
        int index = 1;
        const QString title = win->FileSaveMasterAs->text();
        const QString file = TfrmBaseZimra::SaveFileChooser
            ? TfrmBaseZimra::SaveFileChooser(win, title, ListExportFilters(), &index)
            : ChooseListSaveFile(win, title, ListExportFilters(), &index);
        if (!file.isEmpty())
            win->SaveMasterAs(file, index);
    });
    // Works as the save does, with OpenFileChooser in place of the file dialog when it is set; an
    // empty name leaves the list untouched.
    QObject::connect(m_window.FileMasterImport, &QAction::triggered, win, [win] {
        const QString title = win->FileMasterImport->text();
        const QString file = TfrmBaseZimra::OpenFileChooser
            ? TfrmBaseZimra::OpenFileChooser(win, title, ListImportFilters())
            : QFileDialog::getOpenFileName(win, title, QString(), ListImportFilters());
        if (!file.isEmpty())
            win->ImportMaster(file);
    });
    QObject::connect(m_window.ActdbgMasterSetcolumns, &QAction::triggered, win,
                     [win] { win->chooseColumns(*win->masterPane()); });
    QObject::connect(m_window.ActVisiblepagemaster, &QAction::triggered, win, [win] { win->MasterDatavisible(true); });
    QObject::connect(m_window.aReszletek, &QAction::triggered, win, [win] { ShowDetailValue(win->dbgMaster, false); });
    QObject::connect(m_window.aFieldClear, &QAction::triggered, win, [win] { win->ClearDBLookupComboBox(win); });
    QObject::connect(m_window.SpecilisquMaster, &QAction::triggered, win, [win] { showListStatement(*win->quMaster); });
    // The checked state is stored before the window closes. The open list is not refreshed here,
    // which is why the user is asked to open the window again.
    QObject::connect(m_window.TalalatiListaSzukitese, &QAction::triggered, win, [win](bool checked) {
        win->MindenTetelMegjelenitese = checked;
        ShowInformationMessage(QStringLiteral(
            "Változtatások érvényesítéséhez az ablak most bezárul.  Kérem nyissa meg újra az ablakot! "));
        win->Close();
    });
}

void ZimraActions::setUpdateHandlers()
{
    // Update handlers of the master list's own actions.
    TfrmBaseZimra *win = &m_window;
    // False for a closed query as well as during an insert or edit, so actions that depend on it
    // are disabled in both cases.
    auto browsing = [win] { return win->quMaster->state() == DatasetState::Browse; };
    // The active test comes first, so a closed query is not asked whether it is empty.
    auto hasRows = [win] { return win->quMaster->isActive() && !win->quMaster->isEmpty(); };
    ActionList *list = m_window.ActionList1;
    list->setOnUpdate(m_window.actOK, [win](QAction *) { win->RefreshOkBtn(); });
    list->setOnUpdate(m_window.FileSaveMasterAs, [win, hasRows, browsing](QAction *a) {
        a->setEnabled(win->CanVisibleMasterSaveas() && hasRows() && browsing());
    });
    list->setOnUpdate(m_window.FileMasterImport,
                      [win, browsing](QAction *a) { a->setEnabled(win->CanVisibleFileMasterImport() && browsing()); });
    // The bit test matches the bit that the clear action removes, so the action disables itself
    // once it has done its work.
    list->setOnUpdate(m_window.actClearMasterFilters,
                      [win, browsing](QAction *a) { a->setEnabled((win->FilterSettings() & fmFilter) && browsing()); });
    list->setOnUpdate(m_window.aSearchFields,
                      [win, browsing](QAction *a) { a->setEnabled(browsing() && win->GetMasterSearchFields()); });
    list->setOnUpdate(m_window.aClearReszletesKereses, [win, browsing](QAction *a) {
        a->setEnabled((win->FilterSettings() & fmFullMetaSearch) && browsing());
    });
    // Both views need settings of exactly 0: a filter or a detailed search, even alone, disables
    // them. The way back is to clear the fmFilter or fmFullMetaSearch bit.
    for (QAction *view : {m_window.ActAllView, m_window.ActUserView})
        list->setOnUpdate(view,
                          [win, browsing](QAction *a) { a->setEnabled(win->FilterSettings() == 0 && browsing()); });
    // Printing asks for rows but not for the browse state, so unlike saving it stays enabled while
    // a record is being edited.
    for (QAction *print : {m_window.actElemNyomtat, m_window.actListaNyomtat})
        list->setOnUpdate(print, [hasRows](QAction *a) { a->setEnabled(hasRows()); });
    // A lookup box that has the focus in another window does not count, since it is no descendant
    // of this one.
    list->setOnUpdate(m_window.aFieldClear, [win](QAction *a) {
        QWidget *focus = QApplication::focusWidget();
        a->setEnabled(focus && win->isAncestorOf(focus) && qobject_cast<DBLookupComboBox *>(focus));
    });
}

void ZimraActions::attachButtons()
{
    m_window.btnOK->setAction(m_window.actOK);
    m_window.btnMasterPost->setAction(m_window.aPostDS);
    m_window.btnMasterCancel->setAction(m_window.aCancelDS);
    m_window.btnMasterAppend->setAction(m_window.aInsertDS);
    m_window.btnMasterEdit->setAction(m_window.aEditDS);
    // The help button ends up hidden and with no action set, so later changes to actSugo are not
    // meant to reach it.
    m_window.btnHelp->setAction(m_window.actSugo);
    m_window.btnHelp->setVisible(false);
    m_window.btnHelp->setAction(nullptr);
    m_window.btnMegsem->setAction(m_window.actMegsem);
    m_window.btnExit->setAction(m_window.actExit);
}

void ZimraActions::createMenus()
{
    ListPane &master = *m_window.masterPane();
    m_window.popupBaseMasterFilter = NewListMenu(&m_window, QStringLiteral("popupBaseMasterFilter"), QString(),
                                                 {m_window.actClearMasterFilters});
    master.setFilterMenu(m_window.popupBaseMasterFilter);

    // The grid's popup menu.
    m_window.mNyomtat = master.newPrintMenu(QStringLiteral("mNyomtat"));
    // The print menu has to exist by now, because its menu action is one of the entries. The null
    // entries stand between the groups.
    m_window.popupMaster = NewListMenu(&m_window, QStringLiteral("popupMaster"), QString(),
                                       {m_window.aInsertDS,
                                        m_window.aEditDS,
                                        m_window.actRefreshMaster,
                                        m_window.aDeleteDS,
                                        m_window.FileSaveMasterAs,
                                        m_window.FileMasterImport,
                                        m_window.ActdbgMasterSetcolumns,
                                        m_window.ActsetMasterfieldreg,
                                        nullptr,
                                        m_window.mNyomtat->menuAction(),
                                        nullptr,
                                        m_window.aReszletek,
                                        m_window.actMasterFilterPanelShow,
                                        nullptr,
                                        m_window.ActMasterjogfield,
                                        m_window.ActMasterJogAction,
                                        m_window.aSearchFields,
                                        m_window.ActMasterSearchPrint,
                                        m_window.aNewsearschfield,
                                        m_window.TalalatiListaSzukitese,
                                        m_window.SpecilisquMaster});
    m_window.actMasterFilterPanelShow->setVisible(false);
    TfrmBaseZimra *win = &m_window;
    // The signal comes only while the grid's context menu policy is Qt::CustomContextMenu. The
    // position is relative to the viewport, as usual for a scroll area, and is mapped from there
    // to the screen.
    QObject::connect(m_window.dbgMaster, &QWidget::customContextMenuRequested, win, [win](const QPoint &pos) {
        win->UpdateActions();
        // Follows UpdateActions on purpose: the update may set the visibility of delete from the
        // pane's rights, and CanDelete has the last word for the menu.
        win->aDeleteDS->setVisible(win->CanDelete());
        win->popupMaster->popup(win->dbgMaster->viewport()->mapToGlobal(pos));
    });
}

void ZimraActions::showCloseButtons(bool chooser)
{
    // For a chooser actOK is left as it is, because its update handler leaves that decision to
    // RefreshOkBtn. Cancel and exit are switched as opposites, so one of the two is always
    // offered.
    if (!chooser) {
        m_window.actOK->setVisible(false);
        m_window.actOK->setEnabled(false);
    }
    m_window.actMegsem->setVisible(chooser);
    m_window.actMegsem->setEnabled(chooser);
    m_window.actExit->setVisible(!chooser);
    m_window.actExit->setEnabled(!chooser);
}

bool ZimraActions::updateMasterDatasetAction(QAction *action)
{
    // Returning false tells the caller that the action belongs to another list and has not been
    // touched.
    if (actionDataSource(action) != m_window.dsMaster)
        return false;
    const ListRights &rights = m_window.masterPane()->rights;
    Dataset *q = m_window.quMaster;
    const bool active = q->isActive();
    const bool editing = q->isEditing();
    const bool browsing = q->state() == DatasetState::Browse;
    // Insert needs an open query but no rows. With full rights on an open, empty list in the
    // browse state, insert is enabled while edit and delete are disabled.
    if (action == m_window.aInsertDS) {
        action->setVisible(rights.CanInsert && !editing);
        action->setEnabled(rights.CanInsert && active && !editing);
    } else if (action == m_window.aEditDS) {
        // CanModify decides whether edit is seen at all; without EnabledModify it stays visible
        // but disabled.
        action->setVisible(rights.CanModify && !editing);
        action->setEnabled(rights.CanModify && rights.EnabledModify && browsing && !q->isEmpty());
    } else if (action == m_window.aDeleteDS) {
        action->setVisible(rights.CanDelete);
        action->setEnabled(rights.CanDelete && browsing && !q->isEmpty());
    } else if (action == m_window.aPostDS || action == m_window.aCancelDS) {
        // Save and cancel appear just when insert and edit disappear, so the bar shows one pair or
        // the other.
        action->setVisible(editing);
        action->setEnabled(editing);
    } else if (action == m_window.aRefreshDS) {
        action->setEnabled(browsing);
    }
    return true;
}

bool ZimraActions::executeDatasetAction(QAction *action)
{
    ListPane *pane = nullptr;
    // The loop does not stop at a match, so if two panes shared a data source the later one would
    // be used.
    for (ListPane *p : m_window.panes())
        if (p->source == actionDataSource(action))
            pane = p;
    if (!pane)
        return false;
    // The state shown may be older than the last change of the dataset, so it is brought up to
    // date before it is tested. A disabled action still returns true: it belongs to this window
    // and there is nothing to run.
    m_window.updateDataSetAction(action);
    if (!action->isEnabled())
        return true;
    const bool master = pane == m_window.masterPane();
    const QString role = action->property(DataSetRoleProperty).toString();
    Dataset *ds = pane->query;
    // Errors end here as messages instead of passing into the event loop. EAbort ends the action
    // silently.
    try {
        // Saving goes through the pane's own post object, whereas insert, edit and cancel act
        // directly on the dataset. A refresh of the master list does nothing when m_bAutoRefresh
        // is off.
        if (role == QLatin1String("post")) {
            pane->post.post(m_window, *ds);
        } else if (role == QLatin1String("refresh")) {
            // The master list's own refresh is replaced by re-opening the window's other lists.
            if (!master)
                m_window.RefreshDataSet(ds, false);
            else if (m_window.m_bAutoRefresh)
                m_window.RefreshAllDataSet(&m_window, ds);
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
                m_window.ListBeforeDelete(*pane);
        }
    } catch (const DatasetError &e) {
        ShowErrorMessage(e.message());
    } catch (const EAbort &) {
    } catch (const std::exception &e) {
        ShowErrorMessage(QString::fromUtf8(e.what()));
    }
    return true;
}
