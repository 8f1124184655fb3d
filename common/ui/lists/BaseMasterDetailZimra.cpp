/*
 * Builds and runs a window with two linked lists, a master above a splitter and its detail below.
 * The detail pane gets its own actions, filter, rights and menus, while the master side stays with
 * TfrmBaseZimra, to which most overrides pass whatever does not concern the detail. Opening the
 * master leads through ListAfterOpen to RefreshDetail, which builds the detail's conditions and
 * order and opens it. Filter changes reach the same method after a delay kept by timDetail.
 * Editing one list locks the other, and m_layout decides which parts are shown and how high they
 * are. createDetailDesign must run before FormCreate, which uses the pane.
 */
#include "common/ui/base/GridFunc.h"
#include "common/ui/lists/BaseMasterDetailZimra.h"
#include "common/ui/lists/ListRoutines.h"
#include "common/ui/lists/MasterDetailLayout.h"
#include "ui_BaseMasterDetailZimra.h"

#include "common/model/base/DBCommFunc.h"
#include "common/model/base/DataModule.h"
#include "common/model/base/ErrorLog.h"
#include "common/model/base/ProgramIdentity.h"
#include "common/ui/base/Progress.h"
#include "common/model/base/RegistryField.h"
#include "common/ui/base/SearchFieldsNews.h"
#include "common/ui/base/SelectJogmezofield.h"
#include "common/ui/base/Selectgridvisible.h"
#include "common/ui/output/ExportFieldUtils.h"
#include "common/ui/output/Import.h"
#include "common/ui/output/SQLExport.h"
#include "common/ui/output/SaveXLS.h"
#include "platform/data/Dialect.h"
#include "platform/files/XmlWriter.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/ActionList.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataAwareControl.h"

#include <algorithm>

#include <QAbstractItemModel>
#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QScrollArea>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Filter controls are enabled while the list is browsed; one whose field cannot be filtered
// (calculated, lookup, no origin) stays disabled.
void enableDetailFilterControls(QWidget *panel, bool enabled)
{
    // A list may come without a filter panel; there is then nothing to switch.
    if (!panel)
        return;
    // With enabled false every control found here is disabled. With true, a control bound to a
    // plain data field with an origin such as "a.Name" is enabled, while one without a field or
    // with an empty origin stays grey, as no condition could be written for it.
    for (QWidget *w : ListPane::FilterControlsOf(panel)) {
        Field *f = FilterControlField(w);
        w->setEnabled(enabled && f && f->isDataField() && !f->origin().isEmpty());
    }
}

} // namespace

// ---------------------------------------------------------------------------
// Construction

void TfrmBaseMasterDetailZimra::createDetailDesign()
{
    setMinimumSize(494, 460);
    resize(667, 465);

    // The detail's form: its pane (which goes below the splitter) and the detail's window
    // actions, which stay with the hidden form.
    detailPart = new QWidget(this);
    // Hiding this holder does not hide the pane for good: placeMasterBar puts plDetail into the
    // splitter, which makes the splitter its parent. The actions stay children of the form set up
    // here, so detailPart has to live as long as they are used.
    detailPart->setVisible(false);
    Ui::frmDetailPart ui;
    ui.setupUi(detailPart);
    m_detail = ui.plDetail;
    m_detail->attach(*this, ListPane::Role::Detail);
    // Fills the window's own pointers (quDetail, dsDetail, dbgDetail and the rest) from the pane.
    // Everything below uses them, beginning with the next statement, so this cannot be moved
    // further down.
    takeFromDetailPane(*m_detail);
    quDetail->setMasterSource(dsMaster);

    // The detail's dataset actions by their roles, the display actions; then every action
    // of the detail part in the order of the original list. Esc reaches the detail's cancel
    // through CanClose (the window's key handling), as for the master.
    struct Role {
        QAction *&member;
        QAction *action;
        const char *role;
    };
    // Each entry holds a reference to a member of the window, so assigning to r.member sets
    // aInsertDetailDS and its fellows. Until this loop has run those members must not be used,
    // which is why the action list and the pane get them only afterwards.
    for (const Role &r :
         {Role{aInsertDetailDS, ui.aInsertDetailDS, "insert"}, Role{aEditDetailDS, ui.aEditDetailDS, "edit"},
          Role{aPostDetailDS, ui.aPostDetailDS, "post"}, Role{aCancelDetailDS, ui.aCancelDetailDS, "cancel"},
          Role{aRefreshDetailDS, ui.aRefreshDetailDS, "refresh"},
          Role{aDeleteDetailDS, ui.aDeleteDetailDS, "delete"}}) {
        r.member = r.action;
        // The data source attached here is how updateDataSetAction tells a detail action from a
        // master one. An action left without it would fall through to the base class's rules.
        setActionDataSource(r.action, dsDetail);
        r.action->setProperty(DataSetRoleProperty, QString::fromLatin1(r.role));
        ActionList1->setOnUpdate(r.action, [this](QAction *a) { updateDataSetAction(a); });
        // The action is captured by value because r refers to a temporary list that is gone when
        // the loop ends, long before the action is triggered.
        connect(r.action, &QAction::triggered, this, [this, a = r.action] { executeDataSetAction(a); });
    }
    actOsszesShow = ui.actOsszesShow;
    actMasterShow = ui.actMasterShow;
    actDetailShow = ui.actDetailShow;
    for (QAction *a : {aInsertDetailDS,          aEditDetailDS,          aPostDetailDS,          aCancelDetailDS,
                       aRefreshDetailDS,         aDeleteDetailDS,        actRefreshDetail,       actClearDetailFilters,
                       actDetailFilterPanelShow, actOsszesShow,          actMasterShow,          actDetailShow,
                       FileSaveDetailAs,         FileDetailImport,       ActsetDetailfieldreg,   ActDetailjogfield,
                       ActDetailJogAction,       ActVisiblepageDetail,   ActAllDetail,           ActDetailUserView,
                       ActDetailSearchPrint,     aNewsearschDetailfield, ActdbgDetailSetcolumns, actElemNyomtatDetail,
                       actListaNyomtatDetail})
        ActionList1->addAction(a);
    m_detail->insertAction = aInsertDetailDS;
    m_detail->editAction = aEditDetailDS;
    m_detail->deleteAction = aDeleteDetailDS;

    // An action group is exclusive by default, so checking one of the three display actions
    // unchecks the other two. SetGridsVisible relies on this and checks just the one that fits the
    // state.
    auto *displayGroup = new QActionGroup(this);
    for (QAction *a : {actOsszesShow, actMasterShow, actDetailShow})
        displayGroup->addAction(a);
    for (QAction *a : {FileSaveDetailAs, FileDetailImport, ActsetDetailfieldreg, ActDetailjogfield, ActDetailJogAction})
        a->setVisible(false);

    connect(actRefreshDetail, &QAction::triggered, this, [this] { RefreshDataSet(quDetail, false); });
    // Refreshing waits for both lists: an unsaved detail row would be lost by reopening the query,
    // and a master row being edited has its detail locked.
    ActionList1->setOnUpdate(actRefreshDetail, [this](QAction *a) {
        a->setEnabled(quDetail->state() == DatasetState::Browse && !quMaster->isEditing());
    });
    connect(actClearDetailFilters, &QAction::triggered, this, [this] { clearDetailFilters(); });
    // Bound to toggled and not to triggered, so the panel also follows when the check mark is set
    // from code, as SerializeRegIniFile does.
    connect(actDetailFilterPanelShow, &QAction::toggled, this, [this](bool on) { plDetailTop->setVisible(on); });
    connect(actOsszesShow, &QAction::triggered, this, [this] { SetGridsVisible(0); });
    connect(actMasterShow, &QAction::triggered, this, [this] { SetGridsVisible(1); });
    connect(actDetailShow, &QAction::triggered, this, [this] { SetGridsVisible(-1); });
    connect(FileSaveDetailAs, &QAction::triggered, this, [this] { ChooseDetailExportFile(*this, *m_detail); });
    connect(FileDetailImport, &QAction::triggered, this, [this] {
        const QString file = ChooseDetailImportFile(*this, *m_detail);
        // An empty name means that no file was chosen, and the list is then left alone.
        if (!file.isEmpty())
            ImportDetailFromFile(file);
    });
    connect(ActVisiblepageDetail, &QAction::triggered, this, [this] { DetailDatavisible(true); });
    // Showing everything sets only the descriptive text, no condition. RefreshDetail treats a
    // non-empty text as a filter, so afterwards inFilter is true: this action and the user view go
    // grey and clearing the filter becomes possible, though no WHERE part came from here.
    connect(ActAllDetail, &QAction::triggered, this, [this] {
        DetailSearchSzukitesekString = QStringLiteral("Minden adat megjelenítése");
        RefreshDetail();
    });
    connect(ActDetailUserView, &QAction::triggered, this, [this] { detailUserView(); });
    connect(aNewsearschDetailfield, &QAction::triggered, this, [this] { ShowSearchfieldNewDlg(this, this, quDetail); });
    connect(ActdbgDetailSetcolumns, &QAction::triggered, this, [this] { chooseColumns(*m_detail); });
    // Both views start from an unfiltered list. Once a filter is on, it has to be cleared before
    // either can be chosen again.
    for (QAction *view : {ActAllDetail, ActDetailUserView})
        ActionList1->setOnUpdate(view, [this](QAction *a) {
            a->setEnabled(!m_detail->inFilter && quDetail->state() == DatasetState::Browse);
        });
    ActionList1->setOnUpdate(actClearDetailFilters, [this](QAction *a) {
        a->setEnabled(m_detail->inFilter && quDetail->state() == DatasetState::Browse);
    });
    // Saving needs the right, an open query, at least one row and no edit in progress, so that the
    // rows written are all stored ones.
    ActionList1->setOnUpdate(FileSaveDetailAs, [this](QAction *a) {
        a->setEnabled(m_detail->rights.CanVisibleSaveas && quDetail->isActive() && !quDetail->isEmpty()
                      && quDetail->state() == DatasetState::Browse);
    });
    // "OK" of a chooser also needs a detail row (unless an empty detail is allowed).
    ActionList1->setOnUpdate(actOK, [this](QAction *) { RefreshOkBtn(); });
    // The details window shows the row of the grid that has the focus.
    disconnect(aReszletek, &QAction::triggered, this, nullptr);
    // The disconnect above removes connections already made from this action to the window.
    // Without it the earlier handler would run as well, and one trigger would open the details
    // twice.
    connect(aReszletek, &QAction::triggered, this,
            [this] { ShowDetailValue(dbgDetail->hasFocus() ? dbgDetail : dbgMaster, false); });

    // Creates the splitter, the two button holders and m_layout. The focus handler connected
    // further down calls m_layout, so this has to come first.
    placeMasterBar();

    // The detail bar's buttons and their actions.
    for (const auto &[button, action] :
         {std::pair{btnDetailOK, actOK}, std::pair{btnDetailPost, aPostDetailDS},
          std::pair{btnDetailCancel, aCancelDetailDS}, std::pair{btnDetailAppend, aInsertDetailDS},
          std::pair{btnDetailEdit, aEditDetailDS}, std::pair{btnDetailMegsem, actMegsem},
          std::pair{btnDetailExit, actExit}})
        button->setAction(action);
    SetupRequiredLabel(lbDetailKotelezo, this);
    btnDetailHelp->setAction(actSugo);
    btnDetailHelp->setAction(nullptr);
    btnDetailHelp->setVisible(false);

    // The menus list the detail actions and add an entry to popupMaster, so they are built only
    // after all those actions have been assigned.
    createDetailMenus();
    // Entering either part.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        // Qt reports a null widget when the focus leaves the application. Neither part has been
        // entered then, and the layout is left as it is.
        if (!now)
            return;
        // Only a move across the border of a part counts. Going from one detail field to the next
        // finds old inside plDetail too and does nothing; coming from the master grid, from
        // another window or from no widget at all calls entered once.
        if (plDetail->isAncestorOf(now) && !(old && plDetail->isAncestorOf(old)))
            m_layout->entered(*m_detail);
        else if (plMaster->isAncestorOf(now) && !(old && plMaster->isAncestorOf(old)))
            m_layout->entered(*m_master);
    });
    connectPane(*m_detail);
}

// Copies the pane's pointers into the window's members, so that code written against names such as
// quDetail or dbgDetail works on the same objects as the pane. The six dataset actions and the
// three display actions are not among them; createDetailDesign sets those. The pane must already
// be attached, and a pointer changed later in the pane would not be followed here.
void TfrmBaseMasterDetailZimra::takeFromDetailPane(ListPane &pane)
{
    plDetail = &pane;
    quDetail = pane.query;
    dsDetail = pane.source;
    quDetailDelete = pane.deleteCommand;
    timDetail = pane.timer;
    plDetailTopGrid = pane.topGrid;
    plDetailTop = pane.top;
    lbDetailSzukites = pane.szukites;
    plDetailFilter = pane.filterPanel;
    btnBaseDetailFilter = pane.filterButton;
    plDetailGrid = pane.gridPanel;
    dbgDetail = pane.grid;
    plemptyDetail = pane.emptyLabel;
    plDetailClient = pane.client;
    pageDetail = pane.pages;
    SbDetailvisible = pane.pagesVisible;
    plDetailBottom = pane.bottom;
    btnDetailOK = pane.okButton;
    btnDetailPost = pane.postButton;
    btnDetailCancel = pane.cancelButton;
    btnDetailAppend = pane.appendButton;
    btnDetailEdit = pane.editButton;
    plDetailKotelezo = pane.requiredPanel;
    lbDetailKotelezo = pane.requiredLabel;
    btnDetailHelp = pane.helpButton;
    btnDetailMegsem = pane.megsemButton;
    btnDetailExit = pane.exitButton;
    actRefreshDetail = pane.refresh;
    actClearDetailFilters = pane.clearFilters;
    actDetailFilterPanelShow = pane.filterPanelShow;
    FileSaveDetailAs = pane.saveAs;
    FileDetailImport = pane.import;
    ActsetDetailfieldreg = pane.setFieldReg;
    ActDetailjogfield = pane.jogField;
    ActDetailJogAction = pane.jogAction;
    ActVisiblepageDetail = pane.visiblePage;
    ActAllDetail = pane.allView;
    ActDetailUserView = pane.userView;
    ActDetailSearchPrint = pane.searchPrint;
    aNewsearschDetailfield = pane.newSearchField;
    ActdbgDetailSetcolumns = pane.setColumns;
    actElemNyomtatDetail = pane.elemNyomtat;
    actListaNyomtatDetail = pane.listaNyomtat;
}

namespace {

// The master part is at least its constant high, and more while what it shows needs more (its
// edit area beside its list's rows): the splitter then keeps the detail from squeezing it. What
// it needs is read once the events of a change (a part shown, a layout redone) are through.
class MasterPartMinimum : public QObject {
public:
    // The watcher is a child of the part and is deleted with it. Only the splitters inside the
    // part at this moment are watched; one added later would not trigger a new measurement.
    explicit MasterPartMinimum(QWidget *part)
        : QObject(part),
          m_part(part)
    {
        part->installEventFilter(this);
        for (QSplitter *inner : part->findChildren<QSplitter *>())
            inner->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        // One change usually brings a burst of layout and show events. The first sets m_queued and
        // posts a single update; the others of the burst find the flag set and add nothing.
        if (!m_queued
            && (type == QEvent::LayoutRequest || type == QEvent::Show || type == QEvent::ShowToParent
                || type == QEvent::HideToParent)) {
            m_queued = true;
            // Queued, so that the measurement runs after the current events, when the layout knows
            // its new needs. As the watcher is the context object, a call still pending when it is
            // deleted is dropped.
            QMetaObject::invokeMethod(this, [this] { update(); }, Qt::QueuedConnection);
        }
        // The events are only observed; returning true would keep them from the widget and stop
        // its layout from working.
        return false;
    }

private:
    void update()
    {
        // Cleared before measuring, so that a layout request caused by the new minimum can queue
        // another update. That round normally finds the same height and sets nothing, which ends
        // the cycle.
        m_queued = false;
        if (!m_part->layout())
            return;
        // The larger of the two wins: a layout that needs less than the constant leaves the
        // constant in force, and one that needs more raises the minimum to its own need. The
        // minimum also sinks again when an inner part is hidden.
        const int least =
            std::max(MasterDetailLayout::MasterMinimumHeight, m_part->layout()->totalMinimumSize().height());
        // Setting a minimum height triggers new layout work, so it is done only for a real change.
        if (m_part->minimumHeight() != least)
            m_part->setMinimumHeight(least);
    }

    QWidget *m_part;
    bool m_queued = false;
};

} // namespace

namespace {

// Puts the widget into a scroll area standing where it stood. The area takes no focus of its
// own, and scrolls to whatever control gets the focus in it (by a key, a click or the window
// naming a field to fill in), the whole control where there is room.
QScrollArea *scrollInPlace(QWidget *content, const QString &name)
{
    // The parent and its layout must exist and the layout must hold the widget, since the scroll
    // area takes over exactly that place.
    QWidget *parent = content->parentWidget();
    auto *scroll = new QScrollArea(parent);
    scroll->setObjectName(name);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidgetResizable(true);
    // replaceWidget hands back the layout item of the old widget, and the caller owns it, hence
    // the delete. The widget itself is not deleted; setWidget then gives it to the scroll area.
    delete parent->layout()->replaceWidget(content, scroll);
    scroll->setWidget(content);
    // The scroll area is the context object, so the connection ends with it even though the sender
    // is the whole application.
    QObject::connect(qApp, &QApplication::focusChanged, scroll, [scroll](QWidget *, QWidget *now) {
        // The focus may go anywhere in the program. Only a control inside this area may be mapped
        // to its content, since mapTo needs an ancestor.
        if (!now || !scroll->widget() || !scroll->widget()->isAncestorOf(now))
            return;
        const QRect r(now->mapTo(scroll->widget(), QPoint()), now->size());
        // Asks for the centre with half the size as margin, plus one pixel for the rounding. A
        // control 20 high at y 300 covers 300 to 319; its centre is 309 and the margin 11, so 298
        // to 320 is brought into view.
        scroll->ensureVisible(r.center().x(), r.center().y(), r.width() / 2 + 1, r.height() / 2 + 1);
    });
    return scroll;
}

} // namespace

// Makes the two edit pages and the whole splitter scrollable when the window is too low for them.
// It needs the splitter made by placeMasterBar, and is meant to run once, since each call wraps
// the widgets in another scroll area.
void TfrmBaseMasterDetailZimra::ScrollWhenLow()
{
    scrollInPlace(pageMaster, QStringLiteral("scrollPageMaster"));
    scrollInPlace(pageDetail, QStringLiteral("scrollPageDetail"));
    scrollInPlace(splitMasterDetail, QStringLiteral("scrollMasterDetail"));
}

void TfrmBaseMasterDetailZimra::placeMasterBar()
{
    // The master part (with its own bar) above the splitter, the detail below.
    auto *outer = qobject_cast<QVBoxLayout *>(layout());
    outer->removeWidget(plMaster);
    splitMasterDetail = new QSplitter(Qt::Vertical, this);
    splitMasterDetail->setObjectName(QStringLiteral("splitMasterDetail"));
    // The user can drag a part down to its minimum height but not to nothing; hiding a part is
    // left to the display states.
    splitMasterDetail->setChildrenCollapsible(false);
    splitMasterDetail->setHandleWidth(MasterDetailLayout::SplitterHeight);
    splitMasterDetail->setOpaqueResize(false);
    outer->addWidget(splitMasterDetail, 1);
    splitMasterDetail->addWidget(plMaster);
    plMaster->setMinimumHeight(MasterDetailLayout::MasterMinimumHeight);
    // No pointer is kept: the watcher belongs to plMaster and works through its events. It raises
    // the fixed minimum set above whenever the content needs more.
    new MasterPartMinimum(plMaster);

    // The master bar: "OK" on the left, the closing part on the right, both shown only while
    // the detail list is hidden.
    auto *masterBar = qobject_cast<QHBoxLayout *>(plMasterBottom->layout());
    // The buttons are moved into holders of their own, so that RefreshBtn can show or hide each
    // side as a whole without touching the visibility that single buttons have from their actions.
    plmasOK = new QWidget(plMasterBottom);
    plmasOK->setObjectName(QStringLiteral("plmasOK"));
    auto *okLayout = new QHBoxLayout(plmasOK);
    okLayout->setContentsMargins(0, 0, 0, 0);
    masterBar->removeWidget(btnOK);
    btnOK->setParent(plmasOK);
    okLayout->addWidget(btnOK);
    masterBar->insertWidget(0, plmasOK);
    plmasbtn = new QWidget(plMasterBottom);
    plmasbtn->setObjectName(QStringLiteral("plmasbtn"));
    auto *masLayout = new QHBoxLayout(plmasbtn);
    masLayout->setContentsMargins(0, 0, 0, 0);
    for (QWidget *w : {m_master->requiredPanel, static_cast<QWidget *>(btnHelp), static_cast<QWidget *>(btnMegsem),
                       static_cast<QWidget *>(btnExit)}) {
        // Changing the parent hides a widget, so its state is noted first and restored at the end.
        // isHidden is asked because isVisible would be false for every button while the window
        // itself has not been shown yet.
        const bool shown = !w->isHidden();
        masterBar->removeWidget(w);
        w->setParent(plmasbtn);
        masLayout->addWidget(w);
        w->setVisible(shown);
    }
    masterBar->addWidget(plmasbtn);
    // The window's eventFilter colours the required fields while the mouse is over this label.
    lbMasterKotelezo->installEventFilter(this);

    splitMasterDetail->addWidget(plDetail);
    // Extra height goes to the detail; the master part keeps its own when the window grows.
    splitMasterDetail->setStretchFactor(0, 0);
    splitMasterDetail->setStretchFactor(1, 1);
    // Created last, when both parts are already in the splitter whose sizes it manages.
    m_layout = new MasterDetailLayout(this, splitMasterDetail, m_master, m_detail);
}

void TfrmBaseMasterDetailZimra::createDetailMenus()
{
    // This menu hangs on the detail's filter button through setFilterMenu, and its first entry
    // undoes what the others set.
    popupBaseDetailFilter = NewListMenu(
        this, QStringLiteral("popupBaseDetailFilter"), QString(),
        {actClearDetailFilters, nullptr, ActAllDetail, ActDetailUserView, aNewsearschDetailfield});
    m_detail->setFilterMenu(popupBaseDetailFilter);

    // The display states, in both grids' popup menus.
    const QString megjelenitett = QStringLiteral("Megjelenített adatok");
    mDetailMegjelenitett = NewListMenu(this, QStringLiteral("mDetailMegjelenitett"), megjelenitett,
                                       {actOsszesShow, actMasterShow, actDetailShow});
    // Two submenus share the same three actions, so the check mark is the same whichever grid's
    // menu is opened. SetCanChangeGrids hides and shows both together.
    mMasterMegjelenitett = NewListMenu(this, QStringLiteral("mMasterMegjelenitett"), megjelenitett,
                                       {actOsszesShow, actMasterShow, actDetailShow});
    popupMaster->addMenu(mMasterMegjelenitett);
    mDetailNyomtat = m_detail->newPrintMenu(QStringLiteral("mDetailNyomtat"));
    popupDetail = NewListMenu(this, QStringLiteral("popupDetail"), QString(),
                              {aInsertDetailDS, aEditDetailDS, actRefreshDetail, aDeleteDetailDS, FileSaveDetailAs,
                               FileDetailImport, nullptr, mDetailNyomtat->menuAction(), nullptr, aReszletek,
                               actDetailFilterPanelShow, ActdbgDetailSetcolumns, mDetailMegjelenitett->menuAction(),
                               ActsetDetailfieldreg, nullptr, ActDetailjogfield, ActDetailJogAction,
                               aNewsearschDetailfield, ActDetailSearchPrint});
    connect(dbgDetail, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        // Brings the action states up to date just before the menu appears. The delete action is
        // then set by hand, after this call, so that its state in the menu is the one computed
        // here.
        UpdateActions();
        aDeleteDetailDS->setVisible(m_detail->rights.CanDelete);
        aDeleteDetailDS->setEnabled(m_detail->rights.CanDelete && quDetail->state() == DatasetState::Browse
                                    && quDetail->isActive() && !quDetail->isEmpty() && !quMaster->isEditing());
        // The position of the request is relative to the grid's viewport and not to the grid,
        // hence the mapping through it.
        popupDetail->popup(dbgDetail->viewport()->mapToGlobal(pos));
    });
}

// ---------------------------------------------------------------------------
// Creation, showing, closing

void TfrmBaseMasterDetailZimra::FormCreate(QObject *Sender)
{
    // 1.
    m_detail->keyField.clear();
    // All texts that could restrict the detail start empty, so the first opening shows the whole
    // detail list of the master row.
    WhereStringDetail.clear();
    ParamWhereString.clear();
    // The statement is stored as the query holds it now, before the base creation has a chance to
    // open the lists. It is the text that the conditions and the order are later added to.
    m_detail->sqlTemplate = quDetail->sql();
    m_detail->firstRefresh = true;
    // 2. Detail defaults.
    SetCanInsertDetail(true);
    // Inserting and modifying are allowed unless taken away, deleting is refused unless granted.
    SetCanModifyDetail(true);
    SetCanDeleteDetail(false);
    m_detail->rights.CanUserModify = true;
    m_detail->rights.CanDropDownInBrowseMode = false;
    SetVisibleDetailSaveas(false);
    SetVisibleFileDetailImport(false);
    m_detail->szukitesek.clear();
    m_detail->inFilter = false;
    m_detail->inInsert = false;
    m_detail->inEdit = false;
    m_detail->rights.CanFieldjogByPostazoID = false;
    m_detail->rights.CanActionjogByPostazoID = false;
    m_detail->rights.CanModifyJog = true;
    // 3. The browse-and-edit window's creation (reads the settings).
    TfrmBaseZimra::FormCreate(Sender);
    // 5.
    DetailSearchSzukitesekString.clear();
    // Puts the list into its normal mode with the grid shown and the hit list actions hidden.
    SetDetailDBGridHitList(false);
    // 6. The window's right also guards the detail; deleting is the descendant's to allow.
    if (!(Tag() == 0 || (DataModule1 && DataModule1->IsActiveFunction(UserID(), Tag())))) {
        SetCanInsertDetail(false);
        SetCanModifyDetail(false);
        SetCanDeleteDetail(false);
    }
    // 7.
    m_detail->rights.CanVisiblePage = true;
    // 9.
    m_detail->sort = 0;
    // Checks the matching display action and arranges both parts. The layout must exist by now.
    SetGridsVisible(0);
    aNewsearschDetailfield->setVisible(MasterDebug);
    aNewsearschDetailfield->setEnabled(MasterDebug);
    // Passes the current value on to the two submenus, which knew nothing of it so far.
    SetCanChangeGrids(FCanChangeGrids);
    // 11.
    m_detail->rights.GetRequiredHitListResult = true;
    m_detail->rights.CanLog = false;
    // The window is not on the screen yet, so isVisible would be false; isVisibleTo tells whether
    // the edit area would appear together with the window. The height next to it is the one
    // DetailDatavisible restores.
    m_detail->clientShownByForm = plDetailClient->isVisibleTo(this);
    m_detail->clientHeight = plDetailClient->sizeHint().height();
    m_detail->applyColumnSettings(RegIniFile(), GetRegSectionName());
    RefreshBtn();
}

void TfrmBaseMasterDetailZimra::showEvent(QShowEvent *event)
{
    // The base handles the event first; the heights are placed after it, when the window has its
    // real size.
    TfrmBaseZimra::showEvent(event);
    m_layout->place();
}

void TfrmBaseMasterDetailZimra::resizeEvent(QResizeEvent *event)
{
    TfrmBaseZimra::resizeEvent(event);
    m_layout->resized();
}

void TfrmBaseMasterDetailZimra::FormClose(QObject *Sender, TCloseAction &Action)
{
    // The heights written are those of the normal layout.
    SetGridsVisible(0);
    TfrmBaseZimra::FormClose(Sender, Action);
}

void TfrmBaseMasterDetailZimra::FormDestroy(QObject *Sender)
{
    // A filter delay still running must not fire and refresh a query that is being closed.
    timDetail->stop();
    SetGridsVisible(0);
    if (quDetail->isActive()) {
        // An unfinished edit is given up before closing, so that closing does not meet a row in
        // insert or edit state. The base then takes care of the master, after its dependent list
        // is gone.
        if (quDetail->isEditing())
            quDetail->cancel();
        quDetail->close();
    }
    TfrmBaseZimra::FormDestroy(Sender);
}

// ---------------------------------------------------------------------------
// Settings

void TfrmBaseMasterDetailZimra::SerializeRegIniFile(SettingsKey &riName, bool bRead)
{
    TfrmBaseZimra::SerializeRegIniFile(riName, bRead);
    const QString section = GetRegSectionName();
    // Colour, timeout and filter delay are read from the section common to the program, the height
    // and the filter panel from the window's own section. Only the window's own values are written
    // back.
    if (bRead) {
        m_detail->setGridColor(
            colorFromTColor(riName.readInteger(ProgramSettingsSection, QStringLiteral("DetailGridColor"), 14745342)));
        m_detail->commandTimeout = riName.readInteger(ProgramSettingsSection, QStringLiteral("COMMANDTIMEOUT"), 30);
        // When nothing is stored, the present normal height serves as the default, so a first
        // start keeps the designed layout.
        m_layout->setPlannedMasterHeight(
            riName.readInteger(section, QStringLiteral("PanelHeight"), m_layout->normalMasterHeight()));
        const bool showFilter = riName.readBool(section, QStringLiteral("DetailShowFilterPanel"), true);
        actDetailFilterPanelShow->setChecked(showFilter);
        // Set directly as well, because setChecked emits nothing when the check mark already has
        // the value, and the panel would then not follow.
        plDetailTop->setVisible(showFilter);
        // In milliseconds: by default a filter takes effect one second after the last change.
        timDetail->setInterval(riName.readInteger(ProgramSettingsSection, QStringLiteral("FilterDelay"), 1000));
    } else {
        // With one part hidden the height does not describe the user's splitter position, so the
        // stored value is left alone.
        if (m_layout->state() == 0)
            riName.writeInteger(section, QStringLiteral("PanelHeight"), m_layout->normalMasterHeight());
        riName.writeBool(section, QStringLiteral("DetailShowFilterPanel"), actDetailFilterPanelShow->isChecked());
    }
}

// ---------------------------------------------------------------------------
// Rights and switches

void TfrmBaseMasterDetailZimra::SetCanInsertDetail(bool Value)
{
    m_detail->setCanInsert(Value);
}

void TfrmBaseMasterDetailZimra::SetCanModifyDetail(bool Value)
{
    m_detail->setCanModify(Value);
}

void TfrmBaseMasterDetailZimra::SetCanDeleteDetail(bool Value)
{
    m_detail->setCanDelete(Value);
}

// Withdraws inserting, modifying and deleting in both lists; it does not end an edit already in
// progress.
void TfrmBaseMasterDetailZimra::SetListsReadOnly()
{
    SetMasterReadOnly();
    SetCanInsertDetail(false);
    SetCanModifyDetail(false);
    SetCanDeleteDetail(false);
}

void TfrmBaseMasterDetailZimra::SetVisibleDetailSaveas(bool Value)
{
    m_detail->setVisibleSaveas(Value);
}

void TfrmBaseMasterDetailZimra::SetVisibleFileDetailImport(bool Value)
{
    m_detail->setVisibleFileImport(Value);
}

void TfrmBaseMasterDetailZimra::SetCanOKEmptyDetail(bool on)
{
    m_detail->rights.CanOKEmpty = on;
    // The condition for "OK" has just changed, and the button should show it at once.
    RefreshOkBtn();
}

bool TfrmBaseMasterDetailZimra::AutoMoveSplitter() const
{
    return m_layout->autoMoveSplitter;
}

void TfrmBaseMasterDetailZimra::SetAutoMoveSplitter(bool on)
{
    m_layout->autoMoveSplitter = on;
}

bool TfrmBaseMasterDetailZimra::AutoHideClientPanel() const
{
    return m_layout->autoHideClientPanel;
}

void TfrmBaseMasterDetailZimra::SetAutoHideClientPanel(bool on)
{
    m_layout->autoHideClientPanel = on;
}

void TfrmBaseMasterDetailZimra::SetCanChangeGrids(bool on)
{
    FCanChangeGrids = on;
    // Hiding the menu's own action removes the submenu from the popup that contains it. Both
    // submenus must exist, so this cannot be called before createDetailMenus.
    mDetailMegjelenitett->menuAction()->setVisible(on);
    mMasterMegjelenitett->menuAction()->setVisible(on);
}

void TfrmBaseMasterDetailZimra::SetDetailDBGridHitList(bool Value)
{
    ActAllDetail->setVisible(Value);
    // The user view filters on the UserID field, so it is offered only when the detail query has
    // one.
    ActDetailUserView->setVisible(Value && quDetail->findField(QStringLiteral("UserID")));
    ActDetailSearchPrint->setVisible(Value);
    m_detail->rights.CanDBGridHitList = Value;
    // In hit list mode the grid is hidden here; switching the mode off shows it again.
    dbgDetail->setVisible(!Value);
}

void TfrmBaseMasterDetailZimra::SetDetailFilterSettings(bool Value)
{
    // The one place that keeps the flag, the clear action and the sign on the filter button in
    // step: "+" while a filter is on, "..." otherwise. It changes neither the conditions nor the
    // list.
    m_detail->inFilter = Value;
    actClearDetailFilters->setEnabled(Value);
    btnBaseDetailFilter->setText(Value ? QStringLiteral("+") : QStringLiteral("..."));
    if (!Value)
        m_detail->rights.GetRequiredHitListResult = false;
}

void TfrmBaseMasterDetailZimra::SetParamFilterDetailwhere(const QString &RegsaveSearchString,
                                                          const QString &FieldNameString, const QString &ValueString)
{
    // A given condition replaces the earlier one, while an empty one leaves it standing. The list
    // is not reopened here; the caller has to call RefreshDetail.
    if (!RegsaveSearchString.isEmpty())
        ParamWhereString = RegsaveSearchString;
    if (FieldNameString.isEmpty())
        return;
    // With an unknown field name the condition set above stays, but no description is added and no
    // control is filled.
    Field *field = quDetail->findField(FieldNameString);
    if (!field)
        return;
    // The descriptions are kept one per line, and RefreshDetail splits them at the line breaks
    // again. A field labelled Size with the value 12 adds the line "Size=12".
    if (!DetailSearchSzukitesekString.isEmpty())
        DetailSearchSzukitesekString += QLatin1Char('\n');
    DetailSearchSzukitesekString += field->displayLabel() + QLatin1Char('=') + ValueString;
    // The value goes into the field's filter control without starting the filter delay.
    for (QWidget *w : FilterControls(plDetailFilter)) {
        Field *f = FilterControlField(w);
        // The search goes on after a match, so several controls of the same field all get the
        // value. Field names are compared without regard to case.
        if (!f || f->fieldName().compare(FieldNameString, Qt::CaseInsensitive) != 0)
            continue;
        const QSignalBlocker block(w);
        if (auto *edit = qobject_cast<QLineEdit *>(w))
            edit->setText(ValueString);
        else if (auto *combo = qobject_cast<QComboBox *>(w))
            combo->setCurrentText(ValueString);
    }
}

// ---------------------------------------------------------------------------
// Layout

int TfrmBaseMasterDetailZimra::GridsVisible() const
{
    return m_layout->state();
}

void TfrmBaseMasterDetailZimra::SetGridsVisible(int state)
{
    // The layout refuses or ignores some requests; the check marks and the bars then stay as they
    // are, in line with what is shown.
    if (!m_layout->setState(state))
        return;
    // State 0 shows both lists, a positive one the master alone, a negative one the detail alone.
    QAction *checked = state == 0 ? actOsszesShow : state > 0 ? actMasterShow : actDetailShow;
    // Setting the check mark from code emits toggled but not triggered, so the handlers that call
    // this method are not started again.
    checked->setChecked(true);
    RefreshBtn();
}

void TfrmBaseMasterDetailZimra::RefreshBtn()
{
    // The detail has its own bar with the same buttons, so the master's copies appear only without
    // it. isHidden gives the right answer even before the window is on the screen.
    const bool detailShown = !plDetail->isHidden();
    plmasOK->setVisible(!detailShown);
    plmasbtn->setVisible(!detailShown);
}

void TfrmBaseMasterDetailZimra::RefreshOkBtn()
{
    // An edit in either list hides "OK"; the choice has to wait until the row is saved or
    // cancelled.
    const bool editing = quMaster->isEditing() || quDetail->isEditing();
    if (!isChooser()) {
        actOK->setVisible(false);
        actOK->setEnabled(false);
        return;
    }
    // The chosen master row must be a browsed, permitted and active one. Unless an empty detail is
    // allowed, the detail must be browsed and have a row as well: a valid master row with no
    // detail rows leaves the button visible but grey.
    bool ok = quMaster->state() == DatasetState::Browse && EnabledRecord() && IsActiveRecord(*quMaster);
    if (ok && !m_detail->rights.CanOKEmpty)
        ok = quDetail->state() == DatasetState::Browse && !quDetail->isEmpty();
    actOK->setVisible(!editing);
    actOK->setEnabled(ok && !editing);
}

void TfrmBaseMasterDetailZimra::DetailDatavisible(bool bvalue)
{
    pageDetail->setVisible(bvalue);
    if (bvalue) {
        // Asked relative to the window, so that the result does not depend on the window itself
        // being shown already.
        if (plDetailClient->isVisibleTo(this)) {
            plDetailClient->resize(plDetailClient->width(), m_detail->clientHeight);
            SbDetailvisible->setVisible(false);
            plDetailBottom->setVisible(true);
        }
    } else {
        SbDetailvisible->setVisible(plDetailClient->isVisibleTo(this));
    }
    m_detail->inVisiblePage = bvalue;
    // The action brings back hidden pages, so it appears only while they are hidden, the edit area
    // belongs to the window, and the open list has a row to show.
    ActVisiblepageDetail->setVisible(plDetailClient->isVisibleTo(this) && !bvalue
                                     && m_detail->rights.GetRequiredHitListResult && quDetail->isActive()
                                     && !quDetail->isEmpty());
}

void TfrmBaseMasterDetailZimra::markRequired(bool red)
{
    TfrmBaseZimra::markRequired(red);
    // The detail's required fields (the base marks those of the master list).
    PaintRequiredLabels(plDetailClient, *quDetail, red ? QColor(220, 0, 0) : palette().color(QPalette::WindowText));
}

bool TfrmBaseMasterDetailZimra::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lbDetailKotelezo || watched == lbMasterKotelezo) {
        if (event->type() == QEvent::Enter) {
            // Returns false here and below, so the label still gets its own enter and leave
            // events. One label colours the required fields of both lists, whichever of the two
            // the mouse is over.
            markRequired(true);
            return false;
        }
        if (event->type() == QEvent::Leave) {
            markRequired(false);
            return false;
        }
    }
    return TfrmBaseZimra::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
// Editing states

bool TfrmBaseMasterDetailZimra::CanClose()
{
    // The base decides first, and its refusal is passed on without touching the detail.
    const bool result = TfrmBaseZimra::CanClose();
    if (result && quDetail->isEditing()) {
        // The first attempt to close during a detail edit only cancels the edit and keeps the
        // window open; a second attempt, with nothing being edited, can close it.
        quDetail->cancel();
        return false;
    }
    return result;
}

void TfrmBaseMasterDetailZimra::EditMode(bool bValue, DBGrid *grid, QWidget *FilterPanel, QWidget *ClientPanel)
{
    // The grid tells which list changed its state. That list's counterpart has its actions updated
    // and its grid and filter panel locked while bValue is true, since moving the other list would
    // pull the row out from under the edit.
    Dataset *ds = nullptr;
    if (grid == dbgMaster) {
        ds = quMaster;
        // The layout is told that this part was entered, because an edit can be started from an
        // action without the focus ever moving there while the edit area is hidden.
        if (bValue && !plMasterClient->isVisible())
            m_layout->entered(*m_master);
        EnableDatasetActions(quMaster, CanInsert(), CanModify(), false);
        EnableDatasetActions(quDetail, m_detail->rights.CanInsert, m_detail->rights.CanModify, bValue);
        plDetailTop->setEnabled(!bValue);
        dbgDetail->setEnabled(!bValue);
        dbgDetail->viewport()->update();
    } else {
        ds = quDetail;
        if (bValue && !plDetailClient->isVisible())
            m_layout->entered(*m_detail);
        EnableDatasetActions(quDetail, m_detail->rights.CanInsert, m_detail->rights.CanModify, false);
        EnableDatasetActions(quMaster, CanInsert(), CanModify(), bValue);
        plMasterTop->setEnabled(!bValue);
        dbgMaster->setEnabled(!bValue);
        dbgMaster->viewport()->update();
    }
    // The filter of the edited list itself is locked too; on return only controls with a usable
    // field are enabled again.
    enableDetailFilterControls(FilterPanel, !bValue);
    if (grid) {
        grid->setEnabled(!bValue);
        grid->viewport()->update();
    }
    RefreshOkBtn();
    // Applies to new rows only. Editing an existing row leaves the focus where the user put it.
    if (bValue && ds->state() == DatasetState::Insert)
        SetFirst(ClientPanel);
}

void TfrmBaseMasterDetailZimra::updateDataSetAction(QAction *action)
{
    // Detail actions are settled completely here and never reach the base. For example, with a
    // master row, an empty detail being browsed and full rights, insert is enabled, edit and
    // delete are visible but grey, and post and cancel are hidden.
    if (actionDataSource(action) == dsDetail) {
        const bool masterEditing = quMaster->isEditing();
        const bool detailEditing = quDetail->isEditing();
        const bool masterRows = m_master->hasRows();
        const bool detailBrowse = quDetail->state() == DatasetState::Browse;
        const bool detailRows = m_detail->hasRows();
        const ListRights &rights = m_detail->rights;
        // Starts from the present visibility, so refresh, which has no rule for it, stays shown or
        // hidden as it was.
        bool visible = action->isVisible();
        bool enabled = false;
        if (action == aInsertDetailDS) {
            visible = rights.CanInsert && !detailEditing && !masterEditing;
            // A detail row needs a master row to belong to, so inserting is not possible under an
            // empty master list.
            enabled = visible && masterRows && detailBrowse;
        } else if (action == aEditDetailDS) {
            visible = rights.CanModify && !detailEditing && !masterEditing;
            enabled = visible && masterRows && detailRows && detailBrowse && rights.CanModifyJog;
            mDetailNyomtat->setEnabled(detailRows);
        } else if (action == aDeleteDetailDS) {
            visible = rights.CanDelete;
            enabled = visible && detailRows && detailBrowse && !masterEditing;
        } else if (action == aPostDetailDS || action == aCancelDetailDS) {
            visible = detailEditing;
            enabled = detailEditing;
        } else if (action == aRefreshDetailDS) {
            enabled = detailBrowse && !masterEditing;
        }
        action->setVisible(visible);
        action->setEnabled(enabled);
        return;
    }
    // The base computes the master's states from the master alone; the lock below must come after
    // it, or it would be overwritten.
    TfrmBaseZimra::updateDataSetAction(action);
    // While the detail is edited the master's dataset actions are locked.
    if (actionDataSource(action) != dsMaster || !quDetail->isEditing())
        return;
    // Insert and edit disappear during a detail edit, as they do during an edit of their own list.
    // The other four keep their place and are only greyed.
    if (action == aInsertDS || action == aEditDS) {
        action->setVisible(false);
        action->setEnabled(false);
    } else if (action == aDeleteDS || action == aRefreshDS || action == aPostDS || action == aCancelDS) {
        action->setEnabled(false);
    }
}

// ---------------------------------------------------------------------------
// The lists' events

void TfrmBaseMasterDetailZimra::ListAfterOpen(ListPane &pane)
{
    TfrmBaseZimra::ListAfterOpen(pane);
    // Every opening of the master list rebuilds the detail's statement.
    if (&pane == m_master) {
        // The refresh that follows already takes the current filter values, so a delay still
        // running would only open the list a second time.
        timDetail->stop();
        RefreshDetail();
    }
}

void TfrmBaseMasterDetailZimra::ListAfterPost(ListPane &pane)
{
    TfrmBaseZimra::ListAfterPost(pane);
    if (&pane != m_master)
        return;
    // A saved master row starts its detail list without filter or restriction.
    ClearControls(plDetailFilter);
    // The filter flag, the outside condition and its descriptions go together; leaving one behind
    // would show a filter that no longer applies or hide one that does.
    SetDetailFilterSettings(false);
    ParamWhereString.clear();
    DetailSearchSzukitesekString.clear();
}

void TfrmBaseMasterDetailZimra::ListDataChange(ListPane &pane, Field *field)
{
    // The detail is handled here without the base. Only what depends on the current row is
    // updated, since this runs on every move in the list.
    if (&pane != m_detail) {
        TfrmBaseZimra::ListDataChange(pane, field);
        return;
    }
    const bool detailRows = m_detail->hasRows();
    aEditDetailDS->setEnabled(m_master->hasRows() && detailRows && m_detail->rights.CanModify
                              && quDetail->state() == DatasetState::Browse);
    mDetailNyomtat->setEnabled(detailRows);
}

// This method and the two after it divide the events by pane: those of the detail go to the
// window's detail methods, the rest to the base class.
void TfrmBaseMasterDetailZimra::ListPostInTransaction(ListPane &pane)
{
    if (&pane == m_detail)
        DetailPostInTransaction();
    else
        TfrmBaseZimra::ListPostInTransaction(pane);
}

void TfrmBaseMasterDetailZimra::ListRefresh(ListPane &pane)
{
    if (&pane == m_detail)
        RefreshDetail();
    else
        TfrmBaseZimra::ListRefresh(pane);
}

void TfrmBaseMasterDetailZimra::ListRecordDeleted(ListPane &pane)
{
    if (&pane == m_detail)
        RefreshAfterDeleteDetail();
    else
        TfrmBaseZimra::ListRecordDeleted(pane);
}

// ---------------------------------------------------------------------------
// The detail list

void TfrmBaseMasterDetailZimra::RefreshDetail()
{
    // The current row, to return to when the list was not moved to a saved row.
    QStringList keyNames = quDetail->keyFields();
    // The key values are noted before the query is reopened, since the current row is lost with
    // it.
    QVariantList keyValues;
    if (quDetail->isActive() && !quDetail->isEmpty() && !keyNames.isEmpty())
        for (const QString &k : keyNames)
            if (Field *f = quDetail->findField(k))
                keyValues << f->value();
    // A key field missing from the query makes the list shorter than the names. A partial key
    // could find the wrong row, so the position is given up altogether.
    if (keyValues.size() != keyNames.size())
        keyValues.clear();
    m_detail->firstRefresh = false;
    // Stays set until the list is open and placed, so that code called in between can tell a
    // refresh from a move by the user.
    m_detail->inRefresh = true;
    plemptyDetail->setVisible(false);
    {
        // The block limits the life of this object: the busy state ends as soon as the list has
        // been opened, before the row is looked up.
        BusyList busy(quMaster);
        // Order by the sorted column.
        if (ColumnsAutoSort() && m_detail->sort != 0) {
            // The number holds the column counted from one and the direction in its sign; zero
            // means unsorted. So 3 is the third column (index 2) ascending, and -3 the same column
            // descending. With zero, or a column without a field, OrderStringDetail stays as it
            // was.
            const int column = std::abs(m_detail->sort) - 1;
            Field *f = dbgDetail->columnField(column);
            if (f) {
                // An origin that is empty or contains OR cannot stand as a sort term, so the field
                // name is used. A single text column gets the Hungarian collation; an origin with
                // a comma is taken unchanged, as the collation would not fit an expression list. A
                // numeric origin "a.ID" with sort -3 gives " ORDER BY a.ID DESC".
                QString by;
                if (f->origin().toUpper().contains(QStringLiteral(" OR ")) || f->origin().isEmpty())
                    by = f->fieldName();
                else if (IsTextColumnKind(f->kind()) && !f->origin().contains(QLatin1Char(',')))
                    by = quDetail->dialect().collateHu(f->origin());
                else
                    by = f->origin();
                OrderStringDetail = QStringLiteral(" ORDER BY ") + by
                    + (m_detail->sort < 1 ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
            }
        }
        // Restrictions.
        m_detail->szukitesek = DetailSearchSzukitesekString.isEmpty()
            ? QStringList()
            : DetailSearchSzukitesekString.split(QLatin1Char('\n'));
        WhereStringDetail = CalculateWhereString(plDetailFilter);
        m_detail->szukitesek << FSzukitesek;
        // The cells' values are bound; the text of their conditions names the same parameters.
        ListFilter filter = m_detail->buildFilter();
        // Three sources are joined in one filter: the cells of the panel, the condition given from
        // outside and the detailed search. Each narrows the list further.
        filter.addSearch(ParamWhereString);
        filter.addSearch(DetailSearchWhereString);
        const ListQuery query = m_detail->listQuery(filter, WhereStringDetail, OrderStringDetail);
        // The complete condition is read back only to decide whether the list counts as filtered;
        // the opening itself works from the query object.
        WhereStringDetail = query.where();
        SetDetailFilterSettings(!WhereStringDetail.isEmpty());
        // A restriction given from outside counts as a filter.
        if (!DetailSearchSzukitesekString.isEmpty())
            SetDetailFilterSettings(true);
        // The text has served its purpose. It is built anew from the filter cells on each refresh,
        // so nothing of this run is carried into the next.
        WhereStringDetail.clear();
        // On a failure the detail returns to the SQL written for it.
        openList(*m_detail, query, [this] { SetDetailFilterSettings(false); });
    }
    const bool detailRows = m_detail->hasRows();
    aEditDetailDS->setEnabled(m_master->hasRows() && detailRows && m_detail->rights.CanModify
                              && m_detail->rights.CanModifyJog);
    FileSaveDetailAs->setEnabled(detailRows && m_detail->rights.CanVisibleSaveas);
    // If the row was deleted or filtered out, the values match nothing and the list stays at
    // another row.
    if (!m_detail->relocated && !keyValues.isEmpty() && quDetail->isActive())
        LocateRecord(*quDetail, keyNames, keyValues);
    // Valid for one refresh only; left set, it would keep the next refresh from returning to its
    // row.
    m_detail->relocated = false;
    m_detail->inRefresh = false;
    // The empty label was hidden at the start so as not to show during loading, and is decided
    // again now that the row count is known.
    m_detail->updateEmptyPanel();
    m_detail->updateSortMarker(ColumnsAutoSort());
    RefreshOkBtn();
}

void TfrmBaseMasterDetailZimra::RefreshMasterAndDetail()
{
    // A master list that opens refreshes the detail through ListAfterOpen. The call below covers a
    // master that failed to open or has no rows, so that no detail rows of an earlier master row
    // remain.
    RefreshMaster();
    if (!quMaster->isActive() || quMaster->isEmpty())
        RefreshDetail();
}

void TfrmBaseMasterDetailZimra::RefreshAfterDeleteDetail()
{
    RefreshDetail();
    RefreshOkBtn();
}

void TfrmBaseMasterDetailZimra::PutFilterFields(DBGrid *grid, QWidget *panel)
{
    // The base places the controls of either list; only the detail's filter button has to be moved
    // afterwards.
    TfrmBaseZimra::PutFilterFields(grid, panel);
    if (panel != plDetailFilter)
        return;
    int right = -1;
    for (QWidget *w : plDetailFilter->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        // Labels, hidden controls and the button itself do not count, or the button would drift to
        // the right with each call.
        if (w == btnBaseDetailFilter || qobject_cast<QLabel *>(w) || w->isHidden())
            continue;
        right = std::max(right, w->geometry().right());
    }
    // The button goes two pixels beyond the rightmost control: with right edges at 80 and 150 it
    // stands at x 152. With no control found the value is still -1 and the button is not moved.
    if (right >= 0) {
        btnBaseDetailFilter->move(right + 2, 15);
        btnBaseDetailFilter->setVisible(true);
        btnBaseDetailFilter->raise();
    }
}

// ---------------------------------------------------------------------------
// Filter

void TfrmBaseMasterDetailZimra::QueryFilterChange(QObject *Sender)
{
    auto *w = qobject_cast<QWidget *>(Sender);
    // Senders that are no filter controls, and controls of the master's fields, are left to the
    // base.
    Field *f = w && IsFilterControl(w) ? FilterControlField(w) : nullptr;
    if (f && f->dataset() == quDetail) {
        // Each change starts the delay from the beginning, so typing a word leads to one refresh
        // after the last letter and not to one per letter.
        timDetail->stop();
        timDetail->start();
        return;
    }
    TfrmBaseZimra::QueryFilterChange(Sender);
}

void TfrmBaseMasterDetailZimra::clearDetailFilters()
{
    ClearControls(plDetailFilter);
    // Clears everything this window adds to the detail's conditions except the detailed search,
    // which belongs to the upper list and is only mentioned to the user below.
    SetDetailFilterSettings(false);
    DetailSearchSzukitesekString.clear();
    ParamWhereString.clear();
    // The list follows after the filter delay, also when no control held a value.
    timDetail->stop();
    timDetail->start();
    // RefreshDetail still adds this condition, so the list may remain restricted although its own
    // filter is empty. The message tells the user where to remove it.
    if (!DetailSearchWhereString.isEmpty())
        ShowInformationMessage(QStringLiteral(
            "Részletes keresési feltétel van beállítva. A feltételt a felső táblázatnál törölheti ki. "));
}

void TfrmBaseMasterDetailZimra::detailUserView()
{
    Field *user = quDetail->findField(QStringLiteral("UserID"));
    // Without an origin there is no column name to write into the condition.
    if (!user || user->origin().isEmpty())
        return;
    // For an origin "a.UserID" and user 7 the condition is " a.UserID=7 ". No field name is
    // passed, so no description line is made there; the text with the user's name is added below
    // instead.
    SetParamFilterDetailwhere(QStringLiteral(" ") + user->origin() + QLatin1Char('=') + QString::number(UserID())
                              + QStringLiteral(" "));
    // Without a DataModule1 the name stays empty, but the filter works all the same, as it uses
    // the number.
    const QString name = DataModule1 ? DataModule1->GetUserName(UserID()) : QString();
    DetailSearchSzukitesekString += name + QStringLiteral(" nevű felhasználóhoz tartozó adatok a megjelenítése");
    RefreshDetail();
}

// ---------------------------------------------------------------------------
// Export and import

QString TfrmBaseMasterDetailZimra::DetailExportFilter()
{
    return DetailListExportFilter();
}

QString TfrmBaseMasterDetailZimra::DetailImportFilter()
{
    return DetailListImportFilter();
}

void TfrmBaseMasterDetailZimra::SaveDetailToFile(const QString &fileName, int filterIndex)
{
    SaveDetailListAs(*this, *m_detail, fileName, filterIndex);
}

void TfrmBaseMasterDetailZimra::ImportDetailFromFile(const QString &fileName)
{
    // The rows are added to the open list, so with a closed one there is nothing to import into.
    if (!quDetail->isActive())
        return;
    ImportIntoList(*this, *m_detail, fileName, QStringLiteral("xls"));
    // Reopening shows the imported rows with the filter and order in force; rows that do not match
    // the filter will not appear.
    RefreshDetail();
    // Override cursors form a stack, and one restore removes only the top one. The loop empties
    // it, so that no wait cursor is left over after the import.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}
