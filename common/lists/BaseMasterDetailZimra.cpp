/*
 * Adds a dependent second list below the list of TfrmBaseZimra and keeps the two in step. Opening
 * the master, a filter change after its delay, a title click, a save and a delete all lead to
 * RefreshDetail, which builds the detail query from the filter row, outside conditions and sort
 * order and reopens quDetail. The editing state of both datasets decides what is usable: while one
 * list is edited, the other is locked. The constructor builds the widgets, actions and events, and
 * FormCreate relies on them. The splitter is placed once from the stored height, and that height
 * is written from the two-list layout.
 */
#include "common/lists/BaseMasterDetailZimra.h"
#include "common/lists/ListRoutines.h"
#include "ui_BaseMasterDetailZimra.h"

#include "common/base/DBCommFunc.h"
#include "common/base/DataModule.h"
#include "common/base/ErrorLog.h"
#include "common/base/ProgramIdentity.h"
#include "common/base/Progress.h"
#include "common/base/RegistryField.h"
#include "common/base/SearchFieldsNews.h"
#include "common/base/SelectJogmezofield.h"
#include "common/base/Selectgridvisible.h"
#include "common/output/ExportFieldUtils.h"
#include "common/output/Import.h"
#include "common/output/SQLExport.h"
#include "common/output/SaveXLS.h"
#include "platform/data/Dialect.h"
#include "platform/files/XmlWriter.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/ActionList.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataAwareControl.h"

#include <QAbstractItemModel>
#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// MasterMinimumHeight is also the height used when none is stored. SplitterMinimumSize is the
// height kept for the detail part, and both count in pixels beside the 8 of the handle.
const int MasterMinimumHeight = 200;
const int SplitterMinimumSize = 200;
const int SplitterHeight = 8;

// Filter controls are enabled while the list is browsed; one whose field cannot be filtered
// (calculated, lookup, no origin) stays disabled.
void enableFilterControls(QWidget *panel, bool enabled)
{
    if (!panel)
        return;
    for (QWidget *w : ListPane::FilterControlsOf(panel)) {
        Field *f = FilterControlField(w);
        // A control without a field is disabled too, even when enabled is true.
        w->setEnabled(enabled && f && f->isDataField() && !f->origin().isEmpty());
    }
}

} // namespace

// ---------------------------------------------------------------------------
// Construction

TfrmBaseMasterDetailZimra::TfrmBaseMasterDetailZimra(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmBaseZimra(AOwner, nUser, nType, nFormStyle)
{
    // Runs after the base constructor, because it moves the base's grid part, button bar and menus
    // into the new layout.
    createDetailDesign();
}

TfrmBaseMasterDetailZimra::TfrmBaseMasterDetailZimra(TDBFormParams *pParams)
    : TfrmBaseZimra(pParams)
{
    createDetailDesign();
}

// The modelReset connection made in createDetailDesign calls updateDetailSortMarker, which works
// through m_detail. Cutting it here keeps a reset during the teardown of the base classes from
// entering this class.
TfrmBaseMasterDetailZimra::~TfrmBaseMasterDetailZimra()
{
    // As the master list's (see ~TfrmBaseZimra): the detail grid's resets reach this part no more.
    if (dbgDetail)
        disconnect(dbgDetail->datasetModel(), nullptr, this, nullptr);
}

// The steps depend on each other. The form's fixed widgets come first, then the pane, whose
// quDetail, dsDetail and timDetail are used from publish onwards, then the actions, the splitter
// and the menus. connectDetail is last, so the event handlers find every widget and action in
// place.
void TfrmBaseMasterDetailZimra::createDetailDesign()
{
    setMinimumSize(494, 460);
    resize(667, 465);

    // The detail's fixed layout, then its pane.
    auto *detailPart = new QWidget(this);
    Ui::plDetail ui;
    ui.setupUi(detailPart);
    plDetail = detailPart;
    plDetailBottom = ui.plDetailBottom;
    btnDetailOK = ui.btnDetailOK;
    btnDetailPost = ui.btnDetailPost;
    btnDetailCancel = ui.btnDetailCancel;
    btnDetailAppend = ui.btnDetailAppend;
    btnDetailEdit = ui.btnDetailEdit;
    plDetailKotelezo = ui.plDetailKotelezo;
    lbDetailKotelezo = ui.lbDetailKotelezo;
    btnDetailHelp = ui.btnDetailHelp;
    btnDetailMegsem = ui.btnDetailMegsem;
    btnDetailExit = ui.btnDetailExit;

    m_detail = new ListPane(this, QStringLiteral("Detail"));
    m_detail->publish(*this);
    // Binds the detail's parameters to the current master row. quDetailNewRecord uses the same
    // parameter names to fill a new detail row.
    quDetail->setMasterSource(dsMaster);
    connect(timDetail, &QTimer::timeout, this, [this] { detailTimerFired(); });

    // Dataset actions of the detail and the display actions; then every action of the detail
    // part in the order of the original list.
    aInsertDetailDS = ui.aInsertDetailDS;
    aEditDetailDS = ui.aEditDetailDS;
    aPostDetailDS = ui.aPostDetailDS;
    // Esc reaches the detail through CanClose (the window's key handling), as for the master.
    aCancelDetailDS = ui.aCancelDetailDS;
    aRefreshDetailDS = ui.aRefreshDetailDS;
    aDeleteDetailDS = ui.aDeleteDetailDS;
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
    struct Role {
        QAction *action;
        const char *role;
    };
    for (const Role &r :
         {Role{aInsertDetailDS, "insert"}, Role{aEditDetailDS, "edit"}, Role{aPostDetailDS, "post"},
          Role{aCancelDetailDS, "cancel"}, Role{aRefreshDetailDS, "refresh"}, Role{aDeleteDetailDS, "delete"}}) {
        // updateDataSetAction compares this data source with dsMaster to tell the actions of the
        // two lists apart.
        setActionDataSource(r.action, dsDetail);
        r.action->setProperty(DataSetRoleProperty, QString::fromLatin1(r.role));
        ActionList1->setOnUpdate(r.action, [this](QAction *a) { updateDetailAction(a); });
        // The action pointer is copied into the lambda, because r refers to an element of a
        // temporary list that is gone after the loop.
        connect(r.action, &QAction::triggered, this, [this, a = r.action] { runDetailAction(a); });
    }

    // A QActionGroup is exclusive by default, so checking one of the three in SetGridsVisible
    // clears the mark of the other two.
    auto *displayGroup = new QActionGroup(this);
    for (QAction *a : {actOsszesShow, actMasterShow, actDetailShow})
        displayGroup->addAction(a);
    for (QAction *a : {FileSaveDetailAs, FileDetailImport, ActsetDetailfieldreg, ActDetailjogfield, ActDetailJogAction})
        a->setVisible(false);

    connect(actRefreshDetail, &QAction::triggered, this, [this] { RefreshDataSet(quDetail, false); });
    ActionList1->setOnUpdate(actRefreshDetail, [this](QAction *a) {
        a->setEnabled(quDetail->state() == DatasetState::Browse && !quMaster->isEditing());
    });
    connect(actClearDetailFilters, &QAction::triggered, this, [this] { clearDetailFilters(); });
    // Connected to toggled and not to triggered, so a change made by setChecked while the settings
    // are read also shows or hides the filter row.
    connect(actDetailFilterPanelShow, &QAction::toggled, this, [this](bool on) { plDetailTop->setVisible(on); });
    connect(actOsszesShow, &QAction::triggered, this, [this] { SetGridsVisible(0); });
    connect(actMasterShow, &QAction::triggered, this, [this] { SetGridsVisible(1); });
    connect(actDetailShow, &QAction::triggered, this, [this] { SetGridsVisible(-1); });
    connect(FileSaveDetailAs, &QAction::triggered, this, [this] { ChooseDetailExportFile(*this, *m_detail); });
    connect(FileDetailImport, &QAction::triggered, this, [this] {
        const QString file = ChooseDetailImportFile(*this, *m_detail);
        if (!file.isEmpty())
            ImportDetailFromFile(file);
    });
    connect(ActVisiblepageDetail, &QAction::triggered, this, [this] { DetailDatavisible(true); });
    // The text set here adds no condition to the query, but RefreshDetail counts any text in
    // DetailSearchSzukitesekString as a filter. The list therefore gets the filter mark and the
    // clearing action becomes available.
    connect(ActAllDetail, &QAction::triggered, this, [this] {
        DetailSearchSzukitesekString = QStringLiteral("Minden adat megjelenítése");
        RefreshDetail();
    });
    connect(ActDetailUserView, &QAction::triggered, this, [this] { detailUserView(); });
    connect(aNewsearschDetailfield, &QAction::triggered, this, [this] { ShowSearchfieldNewDlg(this, this, quDetail); });
    connect(ActdbgDetailSetcolumns, &QAction::triggered, this, [this] {
        ShowSelectgridvisibleDlg(this, UserID(), RegIniFile(), this, dbgDetail, GetRegSectionName());
        setDetailColumnsVisible();
    });
    // Both views are offered only without a filter, and either of them sets the filter mark
    // itself. To choose again the user has to clear the filters first.
    for (QAction *view : {ActAllDetail, ActDetailUserView})
        ActionList1->setOnUpdate(view, [this](QAction *a) {
            a->setEnabled(!m_detail->inFilter && quDetail->state() == DatasetState::Browse);
        });
    ActionList1->setOnUpdate(actClearDetailFilters, [this](QAction *a) {
        a->setEnabled(m_detail->inFilter && quDetail->state() == DatasetState::Browse);
    });
    ActionList1->setOnUpdate(FileSaveDetailAs, [this](QAction *a) {
        a->setEnabled(m_detail->rights.CanVisibleSaveas && quDetail->isActive() && !quDetail->isEmpty()
                      && quDetail->state() == DatasetState::Browse);
    });
    // "OK" of a chooser also needs a detail row (unless an empty detail is allowed).
    ActionList1->setOnUpdate(actOK, [this](QAction *) { RefreshOkBtn(); });
    // The details window shows the row of the grid that has the focus.
    disconnect(aReszletek, &QAction::triggered, this, nullptr);
    // The disconnect above removes the handlers this window had on the action, so one click runs
    // only this one. When the detail grid does not have the focus, the master's row is shown.
    connect(aReszletek, &QAction::triggered, this,
            [this] { ShowDetailValue(dbgDetail->hasFocus() ? dbgDetail : dbgMaster, false); });

    // Layout: the master part (with its own bar) above the splitter, the detail below.
    auto *outer = qobject_cast<QVBoxLayout *>(layout());
    // Needs the window's top layout to be a QVBoxLayout. removeWidget only ends the layout's
    // control over the two widgets; they stay alive and get their new parents from the splitter
    // and from the layout of plMaster.
    outer->removeWidget(plMaster);
    outer->removeWidget(plMasterBottom);
    splitMasterDetail = new QSplitter(Qt::Vertical, this);
    splitMasterDetail->setObjectName(QStringLiteral("splitMasterDetail"));
    splitMasterDetail->setChildrenCollapsible(false);
    splitMasterDetail->setHandleWidth(SplitterHeight);
    // The two parts are resized only when the handle is released, not at each step of the drag.
    splitMasterDetail->setOpaqueResize(false);
    outer->addWidget(splitMasterDetail, 1);
    splitMasterDetail->addWidget(plMaster);
    plMaster->layout()->addWidget(plMasterBottom);
    plMaster->setMinimumHeight(MasterMinimumHeight);

    // The master bar: "OK" on the left, the closing part on the right, both shown only while
    // the detail list is hidden.
    auto *masterBar = qobject_cast<QHBoxLayout *>(plMasterBottom->layout());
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
    for (QWidget *w : {static_cast<QWidget *>(lbMasterKotelezo), static_cast<QWidget *>(btnHelp),
                       static_cast<QWidget *>(btnMegsem), static_cast<QWidget *>(btnExit)}) {
        // isHidden is read before setParent, because changing the parent hides a QWidget. The
        // state is put back once the widget sits in its new bar, so what was hidden stays hidden.
        const bool shown = !w->isHidden();
        masterBar->removeWidget(w);
        w->setParent(plmasbtn);
        masLayout->addWidget(w);
        w->setVisible(shown);
    }
    masterBar->addWidget(plmasbtn);
    lbMasterKotelezo->installEventFilter(this);

    splitMasterDetail->addWidget(plDetail);
    // With factors 0 and 1 the extra height of a growing window goes to the detail, while the
    // master keeps its own.
    splitMasterDetail->setStretchFactor(0, 0);
    splitMasterDetail->setStretchFactor(1, 1);
    connect(dbgDetail->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { detailTitleClick(c); });
    connect(dbgDetail->datasetModel(), &QAbstractItemModel::modelReset, this, [this] { updateDetailSortMarker(); });

    btnDetailOK->setAction(actOK);
    btnDetailPost->setAction(aPostDetailDS);
    btnDetailCancel->setAction(aCancelDetailDS);
    btnDetailAppend->setAction(aInsertDetailDS);
    btnDetailEdit->setAction(aEditDetailDS);
    QPalette red = lbDetailKotelezo->palette();
    red.setColor(QPalette::WindowText, QColor(220, 0, 0));
    lbDetailKotelezo->setPalette(red);
    lbDetailKotelezo->installEventFilter(this);
    btnDetailHelp->setAction(actSugo);
    btnDetailHelp->setAction(nullptr);
    btnDetailHelp->setVisible(false);
    btnDetailMegsem->setAction(actMegsem);
    btnDetailExit->setAction(actExit);

    // Menus.
    popupBaseDetailFilter = new QMenu(this);
    popupBaseDetailFilter->setObjectName(QStringLiteral("popupBaseDetailFilter"));
    popupBaseDetailFilter->addAction(actClearDetailFilters);
    popupBaseDetailFilter->addSeparator();
    popupBaseDetailFilter->addAction(ActAllDetail);
    popupBaseDetailFilter->addAction(ActDetailUserView);
    popupBaseDetailFilter->addAction(aNewsearschDetailfield);
    connect(btnBaseDetailFilter, &QToolButton::clicked, this, [this] {
        popupBaseDetailFilter->popup(btnBaseDetailFilter->mapToGlobal(QPoint(btnBaseDetailFilter->width(), 0)));
    });

    popupDetail = new QMenu(this);
    popupDetail->setObjectName(QStringLiteral("popupDetail"));
    for (QAction *a :
         {aInsertDetailDS, aEditDetailDS, actRefreshDetail, aDeleteDetailDS, FileSaveDetailAs, FileDetailImport})
        popupDetail->addAction(a);
    popupDetail->addSeparator();
    mDetailNyomtat = popupDetail->addMenu(QStringLiteral("Nyomtat"));
    mDetailNyomtat->setObjectName(QStringLiteral("mDetailNyomtat"));
    mDetailNyomtat->addAction(actElemNyomtatDetail);
    mDetailNyomtat->addAction(actListaNyomtatDetail);
    mDetailNyomtat->menuAction()->setVisible(false);
    popupDetail->addSeparator();
    popupDetail->addAction(aReszletek);
    popupDetail->addAction(actDetailFilterPanelShow);
    popupDetail->addAction(ActdbgDetailSetcolumns);
    mDetailMegjelenitett = popupDetail->addMenu(QStringLiteral("Megjelenített adatok"));
    mDetailMegjelenitett->setObjectName(QStringLiteral("mDetailMegjelenitett"));
    popupDetail->addAction(ActsetDetailfieldreg);
    popupDetail->addSeparator();
    for (QAction *a : {ActDetailjogfield, ActDetailJogAction, aNewsearschDetailfield, ActDetailSearchPrint})
        popupDetail->addAction(a);
    mMasterMegjelenitett = new QMenu(QStringLiteral("Megjelenített adatok"), popupMaster);
    mMasterMegjelenitett->setObjectName(QStringLiteral("mMasterMegjelenitett"));
    popupMaster->addMenu(mMasterMegjelenitett);
    // The same three actions sit in both submenus, so the check mark set by SetGridsVisible shows
    // in either one.
    for (QMenu *m : {mDetailMegjelenitett, mMasterMegjelenitett})
        for (QAction *a : {actOsszesShow, actMasterShow, actDetailShow})
            m->addAction(a);
    connect(dbgDetail, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        // The general update comes first, so the lines after it have the last word on the delete
        // item. It is hidden without the right and disabled while a row is edited or when there is
        // no row.
        UpdateActions();
        aDeleteDetailDS->setVisible(m_detail->rights.CanDelete);
        aDeleteDetailDS->setEnabled(m_detail->rights.CanDelete && quDetail->state() == DatasetState::Browse
                                    && quDetail->isActive() && !quDetail->isEmpty() && !quMaster->isEditing());
        popupDetail->popup(dbgDetail->viewport()->mapToGlobal(pos));
    });

    // Entering either part.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        // A null widget means that no widget of the program has the focus any more, for example
        // after switching to another program. That does not count as entering a part.
        if (!now)
            return;
        // Only a move from outside the part counts as entering it. Stepping between two fields of
        // the detail would otherwise shift the splitter each time.
        if (plDetail->isAncestorOf(now) && !(old && plDetail->isAncestorOf(old)))
            plDetailEnter();
        else if (plMaster->isAncestorOf(now) && !(old && plMaster->isAncestorOf(old)))
            plMasterEnter();
    });

    connectDetail();
}

// Each event holds one callback, so assigning the same event again elsewhere replaces the handler
// given here. The three post callbacks are used by the pane's saving, which postDetail starts.
void TfrmBaseMasterDetailZimra::connectDetail()
{
    m_detail->post.inTransaction = [this] { DetailPostInTransaction(); };
    m_detail->post.reread = [this] {
        // With the remembered row forgotten, RefreshDetail returns to the row that was current
        // before the reread.
        m_detail->forgetLocation();
        RefreshDetail();
    };
    m_detail->post.refresh = [this] { refreshDetailAfterPost(); };
    quDetail->beforeOpen = [this](Dataset &d) { quDetailBeforeOpen(d); };
    quDetail->afterOpen = [this](Dataset &d) { quDetailAfterOpen(d); };
    quDetail->afterScroll = [this](Dataset &d) { quDetailAfterScroll(d); };
    quDetail->onNewRecord = [this](Dataset &d) { quDetailNewRecord(d); };
    quDetail->beforePost = [this](Dataset &d) { quDetailBeforePost(d); };
    quDetail->afterPost = [this](Dataset &d) { quDetailAfterPost(d); };
    quDetail->afterCancel = [this](Dataset &d) { quDetailAfterCancel(d); };
    quDetail->onStateChange = [this](Dataset &d) { quDetailStateChange(d); };
    quDetail->beforeDelete = [this](Dataset &d) { quDetailBeforeDelete(d); };
    quDetail->beforeInsert = [this](Dataset &d) { quDetailBeforeInsert(d); };
    quDetail->beforeCancel = [this](Dataset &d) { quDetailBeforeCancel(d); };
    // A new row starts in the first field of the detail's edit panel. The inInsert and inEdit
    // flags set here are cleared by quDetailAfterCancel when the editing is given up.
    quDetail->afterInsert = [this](Dataset &) {
        SetFirst(plDetailClient);
        m_detail->inInsert = true;
    };
    quDetail->beforeEdit = [this](Dataset &) { m_detail->inEdit = true; };
    quDetail->afterDelete = [this](Dataset &) {
        if (dbgDetail->isEnabled() && dbgDetail->isVisible())
            dbgDetail->setFocus();
    };
    connect(dsDetail, &DataSource::dataChanged, this, [this](Field *f) { dsDetailDataChange(f); });
}

// ---------------------------------------------------------------------------
// Creation, showing, closing

void TfrmBaseMasterDetailZimra::FormCreate(QObject *Sender)
{
    // 1.
    m_detail->keyField.clear();
    WhereStringDetail.clear();
    ParamWhereString.clear();
    // The SQL must be kept before the first RefreshDetail, which puts a built statement into the
    // query. openDetailWithFallback returns to this text when the built one fails.
    m_detail->sqlTemplate = quDetail->sql();
    m_detail->firstRefresh = true;
    // 2. Detail defaults.
    SetCanInsertDetail(true);
    // Inserting and modifying start allowed and deleting forbidden. The check of the window's
    // right further down can only take rights away, never give them.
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
    Detailbackup = false;
    m_detail->rights.CanModifyJog = true;
    // 3. The browse-and-edit window's creation (reads the settings).
    TfrmBaseZimra::FormCreate(Sender);
    // 5.
    DetailSearchSzukitesekString.clear();
    SetDetailDBGridHitList(false);
    // 6. The window's right also guards the detail; deleting is the descendant's to allow.
    if (!(Tag() == 0 || (DataModule1 && DataModule1->IsActiveFunction(UserID(), Tag())))) {
        // Reached when the window has a right (Tag is not 0) and the user lacks it. A missing
        // DataModule1 counts the same, because the right cannot be checked then.
        SetCanInsertDetail(false);
        SetCanModifyDetail(false);
        SetCanDeleteDetail(false);
    }
    // 7.
    m_detail->rights.CanVisiblePage = true;
    // 9.
    m_detail->sort = 0;
    GridsVisibleState = 0;
    aNewsearschDetailfield->setVisible(MasterDebug);
    aNewsearschDetailfield->setEnabled(MasterDebug);
    SetCanChangeGrids(FCanChangeGrids);
    // 11.
    m_detail->rights.GetRequiredHitListResult = true;
    m_detail->rights.CanLog = false;
    // Kept because DetailDatavisible sets the panel back to this height when the detail page is
    // shown again.
    Default_plDetailClient_Height = plDetailClient->sizeHint().height();
    setDetailColumnsVisible();
    RefreshBtn();
}

void TfrmBaseMasterDetailZimra::setDetailColumnsVisible()
{
    m_detail->hideColumnsBySettings(RegIniFile(), GetRegSectionName());
}

// The splitter has no usable height before the window is shown, so the stored height is applied
// here. If it is still too early, resizeEvent tries again.
void TfrmBaseMasterDetailZimra::showEvent(QShowEvent *event)
{
    TfrmBaseZimra::showEvent(event);
    applyPanelHeight();
}

void TfrmBaseMasterDetailZimra::resizeEvent(QResizeEvent *event)
{
    TfrmBaseZimra::resizeEvent(event);
    if (!m_splitterPlaced) {
        applyPanelHeight();
        return;
    }
    // The master part gives way so the detail keeps its minimum.
    if (GridsVisibleState == 0) {
        const QList<int> sizes = splitMasterDetail->sizes();
        const int client = splitMasterDetail->height();
        // With a master of 300 and a window part of 480 the detail would get less than 200, since
        // 300 + 200 + 8 is 508. The master shrinks to 272 and the detail gets 200. At 400 the
        // master stops at its minimum of 200 and the detail takes the remaining 192.
        if (sizes.size() == 2 && client > 0 && client < sizes[0] + SplitterMinimumSize + SplitterHeight) {
            const int master = std::max(MasterMinimumHeight, client - SplitterMinimumSize - SplitterHeight);
            splitMasterDetail->setSizes({master, std::max(0, client - master - SplitterHeight)});
        }
    }
}

// Places the splitter a single time. Later calls return at m_splitterPlaced, so a height the user
// has dragged is not overwritten by the stored one.
void TfrmBaseMasterDetailZimra::applyPanelHeight()
{
    if (m_splitterPlaced || GridsVisibleState != 0)
        return;
    // Carries out any pending layout work now, so that the height read in the next line is the
    // real one.
    layout()->activate();
    const int total = splitMasterDetail->height() - SplitterHeight;
    if (total <= 0 || !splitMasterDetail->isVisible())
        return;
    const int wanted = m_pendingPanelHeight > 0 ? m_pendingPanelHeight : MasterMinimumHeight;
    // std::clamp requires a lower bound not above the upper one, and the inner min and max ensure
    // that in a very low window. A total of 150 gives the bounds 150 and 200; the detail then gets
    // 0 through the max in the next line and not a negative size.
    const int master = std::clamp(wanted, std::min(MasterMinimumHeight, total), std::max(MasterMinimumHeight, total));
    splitMasterDetail->setSizes({master, std::max(0, total - master)});
    m_splitterPlaced = true;
}

// Gives the master's height in the two-list layout, whatever is shown now. With one part hidden it
// comes from the sizes SetGridsVisible remembered, before the splitter is placed from the stored
// height, and otherwise from the live splitter. The settings use it both as the default when
// reading and as the value to write.
int TfrmBaseMasterDetailZimra::normalMasterHeight() const
{
    if (GridsVisibleState != 0 && !m_normalSizes.isEmpty())
        return m_normalSizes.value(0);
    if (!m_splitterPlaced)
        return m_pendingPanelHeight > 0 ? m_pendingPanelHeight : MasterMinimumHeight;
    return splitMasterDetail->sizes().value(0);
}

void TfrmBaseMasterDetailZimra::FormClose(QObject *Sender, TCloseAction &Action)
{
    // The heights written are those of the normal layout.
    SetGridsVisible(0);
    TfrmBaseZimra::FormClose(Sender, Action);
}

void TfrmBaseMasterDetailZimra::FormDestroy(QObject *Sender)
{
    // The timer stops first, so a waiting filter delay cannot reopen the query during the
    // teardown. A row still being edited is cancelled before the query is closed, and all this
    // happens before the base's own cleanup.
    timDetail->stop();
    SetGridsVisible(0);
    if (quDetail->isActive()) {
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
    // Grid colour, time-out and filter delay come from the section shared by the program. The
    // panel height and the visibility of the filter row are kept in this window's own section.
    const QString section = GetRegSectionName();
    if (bRead) {
        QPalette p = dbgDetail->palette();
        p.setColor(
            QPalette::Base,
            colorFromTColor(riName.readInteger(ProgramSettingsSection, QStringLiteral("DetailGridColor"), 14745342)));
        dbgDetail->setPalette(p);
        plemptyDetail->setPalette(p);
        m_detailCommandTimeout = riName.readInteger(ProgramSettingsSection, QStringLiteral("COMMANDTIMEOUT"), 30);
        // Only stored for now; applyPanelHeight uses it once the window has its real size.
        m_pendingPanelHeight = riName.readInteger(section, QStringLiteral("PanelHeight"), normalMasterHeight());
        const bool showFilter = riName.readBool(section, QStringLiteral("DetailShowFilterPanel"), true);
        actDetailFilterPanelShow->setChecked(showFilter);
        // setChecked emits toggled only when the value changes, so the visibility is also set
        // directly for the case where the action already had this state.
        plDetailTop->setVisible(showFilter);
        timDetail->setInterval(riName.readInteger(ProgramSettingsSection, QStringLiteral("FilterDelay"), 1000));
    } else {
        // With one part hidden nothing is written and the stored height stays. FormClose returns
        // to the two-list layout first, so a normal closing does write it.
        if (GridsVisibleState == 0)
            riName.writeInteger(section, QStringLiteral("PanelHeight"), normalMasterHeight());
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
    RefreshOkBtn();
}

void TfrmBaseMasterDetailZimra::SetCanChangeGrids(bool on)
{
    FCanChangeGrids = on;
    mDetailMegjelenitett->menuAction()->setVisible(on);
    mMasterMegjelenitett->menuAction()->setVisible(on);
}

// In hit list mode the grid itself is hidden and the search actions appear. The view by user also
// needs a UserID field in the query. refreshDetailAfterPost does not read the list again in this
// mode.
void TfrmBaseMasterDetailZimra::SetDetailDBGridHitList(bool Value)
{
    ActAllDetail->setVisible(Value);
    ActDetailUserView->setVisible(Value && quDetail->findField(QStringLiteral("UserID")));
    ActDetailSearchPrint->setVisible(Value);
    m_detail->rights.CanDBGridHitList = Value;
    dbgDetail->setVisible(!Value);
}

// Keeps the flag, the clearing action and the button's text in step. Switching the filter off also
// drops GetRequiredHitListResult, and switching it on does not set that back.
void TfrmBaseMasterDetailZimra::SetDetailFilterSettings(bool Value)
{
    m_detail->inFilter = Value;
    actClearDetailFilters->setEnabled(Value);
    btnBaseDetailFilter->setText(Value ? QStringLiteral("+") : QStringLiteral("..."));
    if (!Value)
        m_detail->rights.GetRequiredHitListResult = false;
}

// Prepares a restriction but does not read the list; the caller runs RefreshDetail afterwards, as
// detailUserView does. A given condition replaces the former ParamWhereString, and an empty one
// leaves it. Without a field name, or with one the query does not have, no caption is added and no
// control is filled.
void TfrmBaseMasterDetailZimra::SetParamFilterDetailwhere(const QString &RegsaveSearchString,
                                                          const QString &FieldNameString, const QString &ValueString)
{
    if (!RegsaveSearchString.isEmpty())
        ParamWhereString = RegsaveSearchString;
    if (FieldNameString.isEmpty())
        return;
    Field *field = quDetail->findField(FieldNameString);
    if (!field)
        return;
    // Captions are kept one to a line, because RefreshDetail splits this text at the line breaks.
    // A field labelled Ár with the value 12 adds the line Ár=12.
    if (!DetailSearchSzukitesekString.isEmpty())
        DetailSearchSzukitesekString += QLatin1Char('\n');
    DetailSearchSzukitesekString += field->displayLabel() + QLatin1Char('=') + ValueString;
    // The value goes into the field's filter control without starting the filter delay.
    for (QWidget *w : FilterControls(plDetailFilter)) {
        Field *f = FilterControlField(w);
        if (!f || f->fieldName().compare(FieldNameString, Qt::CaseInsensitive) != 0)
            continue;
        const QSignalBlocker block(w);
        if (auto *edit = qobject_cast<QLineEdit *>(w))
            edit->setText(ValueString);
        else if (auto *combo = qobject_cast<QComboBox *>(w))
            combo->setCurrentText(ValueString);
    }
}

bool TfrmBaseMasterDetailZimra::isChooserWindow() const
{
    return GetFormStyle() == FormStyleModal;
}

// ---------------------------------------------------------------------------
// Chooser on the detail

QString TfrmBaseMasterDetailZimra::DetailTableIDName() const
{
    return m_detail->keyField;
}

void TfrmBaseMasterDetailZimra::SetDetailTableIDName(const QString &name)
{
    m_detail->keyField = name;
}

QVariant TfrmBaseMasterDetailZimra::GetSelectedDetailFieldValue() const
{
    return m_detail->selectedValue();
}

void TfrmBaseMasterDetailZimra::SetSelectedDetailFieldValue(const QVariant &vValue)
{
    m_detail->selectValue(vValue);
}

void TfrmBaseMasterDetailZimra::SetSelectedDetailField(Field *field)
{
    m_detail->bindSelectedField(field);
}

Field *TfrmBaseMasterDetailZimra::GetSelectedDetailField()
{
    return m_detail->selectedField();
}

// ---------------------------------------------------------------------------
// Layout

void TfrmBaseMasterDetailZimra::SetGridsVisible(int state)
{
    // The state is 0 for both lists, above 0 for the master alone and below 0 for the detail
    // alone. Asking for the current state again changes nothing.
    if (state == GridsVisibleState)
        return;
    // The sizes are taken only when leaving the two-list layout and before a part is hidden. Going
    // from the master alone to the detail alone keeps the sizes remembered first, so the way back
    // to state 0 restores the user's layout.
    if (GridsVisibleState == 0 && m_splitterPlaced)
        m_normalSizes = splitMasterDetail->sizes();
    plMaster->setVisible(state >= 0);
    plDetail->setVisible(state <= 0);
    if (state == 0 && !m_normalSizes.isEmpty())
        splitMasterDetail->setSizes(m_normalSizes);
    GridsVisibleState = state;
    QAction *checked = state == 0 ? actOsszesShow : state > 0 ? actMasterShow : actDetailShow;
    checked->setChecked(true);
    RefreshBtn();
}

void TfrmBaseMasterDetailZimra::RefreshBtn()
{
    // isHidden asks whether the part was hidden explicitly, not whether it is on the screen. The
    // answer is therefore right in FormCreate too, when the window itself is not shown yet.
    const bool detailShown = !plDetail->isHidden();
    plmasOK->setVisible(!detailShown);
    plmasbtn->setVisible(!detailShown);
}

void TfrmBaseMasterDetailZimra::RefreshOkBtn()
{
    const bool editing = quMaster->isEditing() || quDetail->isEditing();
    // Only a modal window works as a chooser; elsewhere the button is neither shown nor usable.
    if (!isChooserWindow()) {
        actOK->setVisible(false);
        actOK->setEnabled(false);
        return;
    }
    // A choice needs a browsed, acceptable master row and, unless CanOKEmpty is set, a detail that
    // is browsed and has rows. While either list is edited the button disappears altogether.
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
        // isVisibleTo(this) leaves out whether the window itself is on the screen, so the test
        // also works before it is shown.
        if (plDetailClient->isVisibleTo(this)) {
            plDetailClient->resize(plDetailClient->width(), Default_plDetailClient_Height);
            SbDetailvisible->setVisible(false);
            plDetailBottom->setVisible(true);
        }
    } else {
        SbDetailvisible->setVisible(plDetailClient->isVisibleTo(this));
    }
    m_detail->inVisiblePage = bvalue;
    // The action that brings the page back is offered only while the page is hidden and the open
    // detail has rows.
    ActVisiblepageDetail->setVisible(plDetailClient->isVisibleTo(this) && !bvalue
                                     && m_detail->rights.GetRequiredHitListResult && quDetail->isActive()
                                     && !quDetail->isEmpty());
}

// Gives the master the height of its edit panel, but leaves the detail at least 200. With a panel
// of 150 and sizes of 250 and 300, only 100 can be moved, which gives 350 and 200. When nothing
// can be given, h is not positive and the splitter stays.
void TfrmBaseMasterDetailZimra::plMasterEnter()
{
    if (!FAutoMoveSplitter || GridsVisibleState != 0 || !m_splitterPlaced || !plMasterClient->isVisible())
        return;
    QList<int> sizes = splitMasterDetail->sizes();
    const int h = std::min(plMasterClient->height(), sizes.value(1) - SplitterMinimumSize);
    if (sizes.size() == 2 && h > 0)
        splitMasterDetail->setSizes({sizes[0] + h, sizes[1] - h});
}

// Gives the same panel height to the detail, as far as the master keeps its minimum. Sizes of 350
// and 200 with a panel of 150 become 200 and 350, so entering the two parts in turn need not
// restore the sizes before the first move.
void TfrmBaseMasterDetailZimra::plDetailEnter()
{
    if (!FAutoMoveSplitter || GridsVisibleState != 0 || !m_splitterPlaced || !plMasterClient->isVisible())
        return;
    QList<int> sizes = splitMasterDetail->sizes();
    const int h = std::min(plMasterClient->height(), sizes.value(0) - MasterMinimumHeight);
    if (sizes.size() == 2 && h > 0)
        splitMasterDetail->setSizes({sizes[0] - h, sizes[1] + h});
}

void TfrmBaseMasterDetailZimra::markRequired(bool red)
{
    Szinez(plMasterClient, red);
    // The detail's required fields (the base marks those of the master list).
    PaintRequiredLabels(plDetailClient, *quDetail, red ? QColor(220, 0, 0) : palette().color(QPalette::WindowText));
}

bool TfrmBaseMasterDetailZimra::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lbDetailKotelezo || watched == lbMasterKotelezo) {
        if (event->type() == QEvent::Enter) {
            // The required fields of both lists turn red while the mouse is over either label, and
            // leaving it restores the normal text colour. Returning false lets the event go on to
            // the label.
            markRequired(true);
            return false;
        }
        if (event->type() == QEvent::Leave) {
            markRequired(false);
            return false;
        }
    }
    if (event->type() == QEvent::ToolTip && watched == dbgDetail->viewport()) {
        // The tip is renewed at the moment it is asked for, so it matches the list as it is now;
        // the event then goes on to its usual handling.
        dbgDetail->setToolTip(GetRecordNumStr(quDetail));
        return false;
    }
    return TfrmBaseZimra::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
// Editing states

bool TfrmBaseMasterDetailZimra::CanClose()
{
    // The base answers first, and its refusal leaves the detail's editing untouched. When it
    // agrees while a detail row is edited, the request only cancels that editing and the window
    // stays open; the next request can close it.
    const bool result = TfrmBaseZimra::CanClose();
    if (result && quDetail->isEditing()) {
        quDetail->cancel();
        return false;
    }
    return result;
}

// The grid tells which of the two lists enters or leaves editing. During editing the other list
// loses its grid, its filter row and its dataset actions, and the edited list's own grid and
// filter controls are disabled as well, so the user cannot move to another row. Leaving the
// editing state runs the same lines with bValue false and gives everything back.
void TfrmBaseMasterDetailZimra::EditMode(bool bValue, DBGrid *grid, QWidget *FilterPanel, QWidget *ClientPanel)
{
    Dataset *ds = nullptr;
    if (grid == dbgMaster) {
        ds = quMaster;
        if (bValue && !plMasterClient->isVisible())
            plMasterEnter();
        EnableDatasetActions(quMaster, CanInsert(), CanModify(), false);
        EnableDatasetActions(quDetail, m_detail->rights.CanInsert, m_detail->rights.CanModify, bValue);
        plDetailTop->setEnabled(!bValue);
        dbgDetail->setEnabled(!bValue);
        dbgDetail->viewport()->update();
    } else {
        ds = quDetail;
        if (bValue && !plDetailClient->isVisible())
            plDetailEnter();
        EnableDatasetActions(quDetail, m_detail->rights.CanInsert, m_detail->rights.CanModify, false);
        EnableDatasetActions(quMaster, CanInsert(), CanModify(), bValue);
        plMasterTop->setEnabled(!bValue);
        dbgMaster->setEnabled(!bValue);
        dbgMaster->viewport()->update();
    }
    enableFilterControls(FilterPanel, !bValue);
    if (grid) {
        grid->setEnabled(!bValue);
        grid->viewport()->update();
    }
    RefreshOkBtn();
    // ds is the list whose state changed; only a new row moves the focus to the first field of its
    // panel, an edited one leaves it where it is.
    if (bValue && ds->state() == DatasetState::Insert)
        SetFirst(ClientPanel);
}

void TfrmBaseMasterDetailZimra::updateDataSetAction(QAction *action)
{
    // The base sets the state first and the lock below only takes away from it, so the order
    // matters. Inserting and editing disappear under the lock, while the other actions stay
    // visible but disabled.
    TfrmBaseZimra::updateDataSetAction(action);
    // While the detail is edited the master's dataset actions are locked.
    if (actionDataSource(action) != dsMaster || !quDetail->isEditing())
        return;
    if (action == aInsertDS || action == aEditDS) {
        action->setVisible(false);
        action->setEnabled(false);
    } else if (action == aDeleteDS || action == aRefreshDS || action == aPostDS || action == aCancelDS) {
        action->setEnabled(false);
    }
}

void TfrmBaseMasterDetailZimra::updateDetailAction(QAction *action)
{
    const bool masterEditing = quMaster->isEditing();
    const bool detailEditing = quDetail->isEditing();
    const bool masterRows = quMaster->isActive() && !quMaster->isEmpty();
    const bool detailBrowse = quDetail->state() == DatasetState::Browse;
    const bool detailRows = quDetail->isActive() && !quDetail->isEmpty();
    // Refreshing keeps this value, since its branch sets no visibility of its own. Each other
    // detail action gets a new one below.
    bool visible = action->isVisible();
    bool enabled = false;
    if (action == aInsertDetailDS) {
        // A detail row can only be started under an existing master row, because quDetailNewRecord
        // copies the linking fields from there. The action stays visible but disabled when the
        // master is empty.
        visible = m_detail->rights.CanInsert && !detailEditing && !masterEditing;
        enabled = visible && masterRows && detailBrowse;
    } else if (action == aEditDetailDS) {
        visible = m_detail->rights.CanModify && !detailEditing && !masterEditing;
        enabled = visible && masterRows && detailRows && detailBrowse && m_detail->rights.CanModifyJog;
        // The print submenu has no update of its own here, so its state is renewed along with the
        // edit action.
        mDetailNyomtat->setEnabled(detailRows);
    } else if (action == aDeleteDetailDS) {
        visible = m_detail->rights.CanDelete;
        enabled = visible && detailRows && detailBrowse && !masterEditing;
    } else if (action == aPostDetailDS || action == aCancelDetailDS) {
        visible = detailEditing;
        enabled = detailEditing;
    } else if (action == aRefreshDetailDS) {
        enabled = detailBrowse && !masterEditing;
    }
    action->setVisible(visible);
    action->setEnabled(enabled);
}

void TfrmBaseMasterDetailZimra::runDetailAction(QAction *action)
{
    // The state is worked out again at the moment of the click, since a dataset may have changed
    // after the last update of the actions. A click that is no longer allowed does nothing.
    updateDetailAction(action);
    if (!action->isEnabled())
        return;
    // EAbort is a silent stop: quDetailBeforePost raises it when a required field is empty, and
    // the row stays in editing. Database errors are shown to the user.
    try {
        // Saving goes through the pane's post object and not directly to the dataset. Deleting
        // calls quDetailBeforeDelete, which carries out the whole deletion itself.
        if (action == aInsertDetailDS)
            quDetail->insert();
        else if (action == aEditDetailDS)
            quDetail->edit();
        else if (action == aPostDetailDS)
            postDetail();
        else if (action == aCancelDetailDS)
            quDetail->cancel();
        else if (action == aRefreshDetailDS)
            RefreshDataSet(quDetail, false);
        else if (action == aDeleteDetailDS)
            quDetailBeforeDelete(*quDetail);
    } catch (const EAbort &) {
    } catch (const DatasetError &e) {
        ShowErrorMessage(e.message());
    }
}

void TfrmBaseMasterDetailZimra::quMasterStateChange(Dataset &DataSet)
{
    TfrmBaseZimra::quMasterStateChange(DataSet);
    // Set after the base's handling, because the window must also ask before closing while only
    // the detail is being edited.
    SetConfirmClose(quMaster->isEditing() || quDetail->isEditing());
}

void TfrmBaseMasterDetailZimra::quDetailStateChange(Dataset &)
{
    const bool editing = quDetail->isEditing();
    EditMode(editing, dbgDetail, plDetailFilter, plDetailClient);
    SetConfirmClose(editing || quMaster->isEditing());
    // Date pickers are switched here one by one, usable only while a detail row is edited. Those
    // bound to other datasets are left alone.
    for (DBDateTimePicker *picker : findChildren<DBDateTimePicker *>())
        if (picker->dataSource() && picker->dataSource()->dataset() == quDetail)
            picker->setEnabled(editing);
    updateDetailEmptyPanel();
}

// ---------------------------------------------------------------------------
// The master's events

void TfrmBaseMasterDetailZimra::quMasterAfterOpen(Dataset &DataSet)
{
    TfrmBaseZimra::quMasterAfterOpen(DataSet);
    // A filter delay still running is dropped, because the list is read at once; otherwise it
    // would be read a second time when the timer fires.
    timDetail->stop();
    RefreshDetail();
}

void TfrmBaseMasterDetailZimra::quMasterAfterScroll(Dataset &DataSet)
{
    TfrmBaseZimra::quMasterAfterScroll(DataSet);
    RefreshOkBtn();
}

void TfrmBaseMasterDetailZimra::quMasterAfterCancel(Dataset &DataSet)
{
    TfrmBaseZimra::quMasterAfterCancel(DataSet);
    RefreshOkBtn();
}

void TfrmBaseMasterDetailZimra::quMasterAfterPost(Dataset &DataSet)
{
    TfrmBaseZimra::quMasterAfterPost(DataSet);
    // A saved master row starts its detail list without filter or restriction.
    ClearControls(plDetailFilter);
    SetDetailFilterSettings(false);
    ParamWhereString.clear();
    DetailSearchSzukitesekString.clear();
}

void TfrmBaseMasterDetailZimra::dsMasterDataChange(Field *field)
{
    TfrmBaseZimra::dsMasterDataChange(field);
    RefreshOkBtn();
}

// ---------------------------------------------------------------------------
// The detail list

void TfrmBaseMasterDetailZimra::RefreshDetail()
{
    // The current row, to return to when the list was not moved to a saved row.
    QStringList keyNames = quDetail->keyFields();
    // The key is kept as values, because closing the query below loses the current row.
    QVariantList keyValues;
    if (quDetail->isActive() && !quDetail->isEmpty() && !keyNames.isEmpty())
        for (const QString &k : keyNames)
            if (Field *f = quDetail->findField(k))
                keyValues << f->value();
    // If a key field is missing from the query the values are dropped altogether, since part of a
    // key could lead to a wrong row.
    if (keyValues.size() != keyNames.size())
        keyValues.clear();
    m_detail->firstRefresh = false;
    // While this is set, quDetailAfterScroll does not reload the lookup lists. quDetailAfterOpen
    // clears it, and the end of this method does so again for the case where the query did not
    // open.
    m_detail->inRefresh = true;
    plemptyDetail->setVisible(false);
    {
        // The busy object lives to the end of this block, so it covers building and opening the
        // query but not the setting of the buttons afterwards.
        BusyList busy(quMaster);
        // Order by the sorted column.
        if (ColumnsAutoSort() && m_detail->sort != 0) {
            // The sort is stored as the column number plus one, negative for descending: -3 is the
            // third column (index 2) descending, and 0 means no sorting. The added one is what
            // lets column 0 carry a sign.
            const int column = std::abs(m_detail->sort) - 1;
            Field *f = dbgDetail->columnField(column);
            if (f) {
                // A field without an origin, or with a condition containing OR as its origin, is
                // sorted by its name in the result. Text goes through collateHu, except where the
                // origin holds a comma, because a list of columns cannot be wrapped as one
                // expression.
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
        // The captions of outside restrictions come first, followed by those in FSzukitesek.
        m_detail->szukitesek << FSzukitesek;
        // The cells' values are bound; the text of their conditions names the same parameters.
        ListFilter filter = m_detail->buildFilter();
        // The outside conditions must be added before listQuery puts the statement together, so
        // that they are joined with those of the filter row.
        filter.addSearch(ParamWhereString);
        filter.addSearch(DetailSearchWhereString);
        const ListQuery query = m_detail->listQuery(filter, WhereStringDetail, OrderStringDetail);
        WhereStringDetail = query.where();
        // Decided from the finished condition, so outside conditions count as a filter as well as
        // typed ones.
        SetDetailFilterSettings(!WhereStringDetail.isEmpty());
        // A restriction given from outside counts as a filter.
        if (!DetailSearchSzukitesekString.isEmpty())
            SetDetailFilterSettings(true);
        const QString built = query.sql();
        // Emptied once the query object holds the condition, so nothing of it is carried into the
        // next refresh.
        WhereStringDetail.clear();
        // The query is closed before the new statement is put in. From here on the former row is
        // known only from the key values saved at the start.
        quDetail->close();
        query.applyTo(*quDetail);
        openDetailWithFallback(built);
    }
    const bool detailRows = quDetail->isActive() && !quDetail->isEmpty();
    const bool masterRows = quMaster->isActive() && !quMaster->isEmpty();
    aEditDetailDS->setEnabled(masterRows && detailRows && m_detail->rights.CanModify && m_detail->rights.CanModifyJog);
    FileSaveDetailAs->setEnabled(detailRows && m_detail->rights.CanVisibleSaveas);
    // The flag is set by quDetailAfterOpen when the list was already moved to a saved row; going
    // back to the former row would undo that. A former row that the new filter leaves out cannot
    // be found again.
    if (!m_relocatedDetail && !keyValues.isEmpty() && quDetail->isActive())
        LocateRecord(*quDetail, keyNames, keyValues);
    // The flag holds for one refresh only.
    m_relocatedDetail = false;
    m_detail->inRefresh = false;
    updateDetailEmptyPanel();
    updateDetailSortMarker();
    RefreshOkBtn();
}

// The callback takes the filter mark off, because the kept SQL has none of the built conditions.
// RefreshDetail does not use the result but tests whether quDetail is active.
bool TfrmBaseMasterDetailZimra::openDetailWithFallback(const QString &builtSql)
{
    // On a failure the detail returns to the SQL written for it.
    return OpenListWithFallback(*this, *quDetail, builtSql, m_detail->sqlTemplate,
                                [this] { SetDetailFilterSettings(false); });
}

void TfrmBaseMasterDetailZimra::RefreshAfterDeleteDetail()
{
    RefreshDetail();
    RefreshOkBtn();
}

void TfrmBaseMasterDetailZimra::quDetailBeforeOpen(Dataset &)
{
    if (SaveMasterSQL)
        saveDetailQueryLog(quDetail->sql());
}

void TfrmBaseMasterDetailZimra::saveDetailQueryLog(const QString &text)
{
    SaveListQueryLog(objectName(), QStringLiteral("quDetail"), text);
}

void TfrmBaseMasterDetailZimra::quDetailAfterOpen(Dataset &)
{
    PutFilterFields(dbgDetail, plDetailFilter);
    // This event runs inside the opening started by RefreshDetail, so the flag is ready when that
    // method decides about the former row.
    relocateDetail();
    WhereStringDetail.clear();
    updateDetailEmptyPanel();
    m_detail->inRefresh = false;
}

// After the base has placed the filter controls, the filter button goes 2 pixels to the right of
// the last one: an edge at 300 puts it at 302. Without a usable control the value stays -1 and the
// button is left as it is.
void TfrmBaseMasterDetailZimra::PutFilterFields(DBGrid *grid, QWidget *panel)
{
    TfrmBaseZimra::PutFilterFields(grid, panel);
    if (panel != plDetailFilter)
        return;
    int right = -1;
    for (QWidget *w : plDetailFilter->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        // The button itself must be left out, or each call would measure it and push it further to
        // the right.
        if (w == btnBaseDetailFilter || qobject_cast<QLabel *>(w) || w->isHidden())
            continue;
        right = std::max(right, w->geometry().right());
    }
    if (right >= 0) {
        btnBaseDetailFilter->move(right + 2, 15);
        btnBaseDetailFilter->setVisible(true);
        btnBaseDetailFilter->raise();
    }
}

void TfrmBaseMasterDetailZimra::relocateDetail()
{
    m_relocatedDetail = m_detail->relocate();
}

void TfrmBaseMasterDetailZimra::quDetailAfterScroll(Dataset &)
{
    m_detail->firstRefresh = false;
    if (ShowModifyUser())
        ShowModifyUserInfo(quDetail);
    RefreshOkBtn();
    // Lookup lists are reloaded only for a row the user has come to. During editing or while the
    // list is being read again this would cost a reload for rows merely passed on the way.
    if (quDetail->state() == DatasetState::Browse && !m_detail->inRefresh) {
        // Lookups show the current rows of their lists.
        RefreshLookupLists(this, {quDetail, quMaster});
    }
    updateDetailEmptyPanel();
}

void TfrmBaseMasterDetailZimra::dsDetailDataChange(Field *)
{
    const bool detailRows = quDetail->isActive() && !quDetail->isEmpty();
    const bool masterRows = quMaster->isActive() && !quMaster->isEmpty();
    aEditDetailDS->setEnabled(masterRows && detailRows && m_detail->rights.CanModify
                              && quDetail->state() == DatasetState::Browse);
    mDetailNyomtat->setEnabled(detailRows);
}

void TfrmBaseMasterDetailZimra::updateDetailEmptyPanel()
{
    m_detail->updateEmptyPanel();
}

// ---------------------------------------------------------------------------
// Filter, sort

void TfrmBaseMasterDetailZimra::QueryFilterChange(QObject *Sender)
{
    auto *w = qobject_cast<QWidget *>(Sender);
    Field *f = w && IsFilterControl(w) ? FilterControlField(w) : nullptr;
    if (f && f->dataset() == quDetail) {
        // Each further change starts the delay again, so the list is read once after the typing
        // stops. With a delay of 1000 ms, changes at 0, 400 and 900 ms give one reading at 1900
        // ms. Controls of other datasets go to the base.
        timDetail->stop();
        timDetail->start();
        return;
    }
    TfrmBaseZimra::QueryFilterChange(Sender);
}

void TfrmBaseMasterDetailZimra::detailTimerFired()
{
    // Stopped first, so that one change leads to one reading even if the timer is a repeating one.
    timDetail->stop();
    RefreshDetail();
    if (Detailbackup) {
        // Runs after RefreshDetail and so overrides the row chosen there. The saved key is used
        // once and then emptied, whether or not the row was found.
        if (!m_backupKeyFields.isEmpty() && quDetail->isActive())
            LocateRecord(*quDetail, m_backupKeyFields, m_backupKeyValues);
        Detailbackup = false;
        m_backupKeyFields.clear();
        m_backupKeyValues.clear();
    }
}

void TfrmBaseMasterDetailZimra::clearDetailFilters()
{
    ClearControls(plDetailFilter);
    SetDetailFilterSettings(false);
    DetailSearchSzukitesekString.clear();
    ParamWhereString.clear();
    // The list follows after the filter delay, also when no control held a value.
    timDetail->stop();
    timDetail->start();
    // This condition is not cleared here and RefreshDetail goes on applying it, so the user is
    // told why the list may still be restricted.
    if (!DetailSearchWhereString.isEmpty())
        ShowInformationMessage(QStringLiteral(
            "Részletes keresési feltétel van beállítva. A feltételt a felső táblázatnál törölheti ki. "));
}

void TfrmBaseMasterDetailZimra::detailUserView()
{
    // Without a UserID field, or with one that has no origin to put into a condition, the view
    // cannot be built and nothing changes.
    Field *user = quDetail->findField(QStringLiteral("UserID"));
    if (!user || user->origin().isEmpty())
        return;
    // For user 12 and an origin of t.UserID the condition becomes t.UserID=12 with a space on
    // either side. It replaces an earlier ParamWhereString and is applied by the RefreshDetail
    // below.
    SetParamFilterDetailwhere(QStringLiteral(" ") + user->origin() + QLatin1Char('=') + QString::number(UserID())
                              + QStringLiteral(" "));
    const QString name = DataModule1 ? DataModule1->GetUserName(UserID()) : QString();
    DetailSearchSzukitesekString += name + QStringLiteral(" nevű felhasználóhoz tartozó adatok a megjelenítése");
    RefreshDetail();
}

void TfrmBaseMasterDetailZimra::detailTitleClick(int column)
{
    // A click that is refused, here or for a column without an origin, must not leave the header
    // showing another order, so the marker is set again from the sort in force.
    if (!ColumnsAutoSort() || quDetail->isEditing()) {
        updateDetailSortMarker();
        return;
    }
    Field *f = dbgDetail->columnField(column);
    if (!f || !f->isDataField() || f->origin().isEmpty()) {
        updateDetailSortMarker();
        return;
    }
    m_detail->sort = NextSort(m_detail->sort, column);
    RefreshDetail();
}

void TfrmBaseMasterDetailZimra::updateDetailSortMarker()
{
    m_detail->updateSortMarker(ColumnsAutoSort());
}

// ---------------------------------------------------------------------------
// Saving

void TfrmBaseMasterDetailZimra::quDetailNewRecord(Dataset &)
{
    if (Field *aktiv = quDetail->findField(QStringLiteral("Aktiv")))
        aktiv->setValue(true);
    // The fields that bind the detail to its master take the master row's values.
    if (quMaster->isActive() && !quMaster->isEmpty()) {
        // A parameter name links a field of the detail to the field of the same name in the
        // master: a parameter KindID copies the master's KindID into the new row. Read-only and
        // auto-increment fields are passed over, and a value already present is kept.
        for (const QString &name : quDetail->paramNames()) {
            Field *own = quDetail->findField(name);
            Field *master = quMaster->findField(name);
            if (own && master && own->isDataField() && !own->isReadOnly() && !own->isAutoIncrement() && own->isNull())
                own->setValue(master->value());
        }
    }
    if (SettingsKey *ri = RegIniFile())
        SetDefaultFields(*ri, GetRegSectionName(), quDetail, true);
}

void TfrmBaseMasterDetailZimra::quDetailBeforePost(Dataset &)
{
    // Abort raises EAbort, so nothing is written and the row stays in editing.
    if (IsEmptyFields(quDetail))
        Abort();
    PostAdminData(quDetail);
    // Trouble with the stored default values is only recorded and does not stop the saving of the
    // row.
    try {
        if (SettingsKey *ri = RegIniFile())
            SetDefaultFields(*ri, GetRegSectionName(), quDetail, false);
    } catch (const std::exception &e) {
        ErrorSaveFile(QString::fromUtf8(e.what()));
    }
}

void TfrmBaseMasterDetailZimra::postDetail()
{
    m_detail->post.post(*this, *quDetail);
}

void TfrmBaseMasterDetailZimra::quDetailAfterPost(Dataset &)
{
    // The saved row has to be remembered first. The step after it can lead to
    // refreshDetailAfterPost, and the list read there needs the key to return to that row.
    m_detail->rememberPosted(true);
    m_detail->post.afterPost(*quDetail);
}

void TfrmBaseMasterDetailZimra::refreshDetailAfterPost()
{
    if (!m_detail->rights.CanDBGridHitList) {
        // The filter row is emptied and the list read again without filter at once.
        ClearControls(plDetailFilter);
        // Emptying the filter controls can start the filter delay. The timer is stopped because
        // the list is read right here, and it would otherwise be read twice.
        timDetail->stop();
        RefreshDetail();
    } else {
        // In this mode the list is not read again, so the remembered row is dropped; a later
        // refresh would otherwise jump back to it.
        m_detail->forgetLocation();
    }
    if (isVisible() && dbgDetail->isEnabled() && dbgDetail->isVisible())
        dbgDetail->setFocus();
}

void TfrmBaseMasterDetailZimra::quDetailAfterCancel(Dataset &)
{
    // The grid takes the focus only when it can, since a disabled or hidden widget would not
    // receive it.
    if (dbgDetail->isEnabled() && dbgDetail->isVisible())
        dbgDetail->setFocus();
    m_detail->inInsert = false;
    m_detail->inEdit = false;
}

// ---------------------------------------------------------------------------
// Deleting

void TfrmBaseMasterDetailZimra::quDetailBeforeDelete(Dataset &)
{
    // Carries out the whole deletion through quDetailDelete, with one callback for a database
    // error and one that reads the list again afterwards. runDetailAction calls it directly for
    // the delete action.
    DeleteListRecord(
        *this, *quDetail, *quDetailDelete, true,
        [this](const DatasetError &e) {
            // This code gets a plain message that the record cannot be deleted; other errors are
            // shown with their code and the database's own text.
            if (e.code() == 547)
                ShowErrorMessage(QStringLiteral("A rekord nem törölhető!"));
            else
                ShowErrorMessage(QStringLiteral("Törlés közben hiba történt! Hibakód: %1.\r\r").arg(e.code())
                                 + e.message());
        },
        [this] { RefreshAfterDeleteDetail(); });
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
    // Importing needs an open detail list; with a closed one the call does nothing.
    if (!quDetail->isActive())
        return;
    ImportIntoList(*this, *m_detail, fileName, QStringLiteral("xls"));
    // Read again after the import, so the new rows appear under the current filter and sort order.
    RefreshDetail();
    // Qt keeps override cursors on a stack and each call removes only the topmost, so the loop
    // runs until none is left and the normal cursor is back.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}
