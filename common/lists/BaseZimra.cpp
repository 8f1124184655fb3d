/*
 * Runs a list window: a grid over one dataset with a filter row above it, an edit area, actions
 * that depend on rights and, in modal style, a chooser with an OK button. Construction builds the
 * layout and hooks the dataset's events; FormCreate must follow before the first refresh, because
 * it stores the template SQL and the default rights. Filter changes, title clicks, saves and
 * deletes end in RefreshMaster, which builds condition and order, closes the dataset and opens it
 * again. The ListPane m_master holds the shared state: sort, rights and the flags that event
 * handlers and action updates consult.
 */
#include "common/lists/BaseZimra.h"
#include "common/lists/ListRoutines.h"
#include "ui_BaseZimra.h"

#include "common/base/DBCommFunc.h"
#include "common/base/DataModule.h"
#include "common/base/ErrorLog.h"
#include "common/base/ProgramIdentity.h"
#include "common/base/UserIds.h"
#include "common/lib/CommFunc.h"
#include "platform/data/DatasetUtils.h"
#include "platform/data/Dialect.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "common/controls/DateFilterPanel.h"
#include "common/base/Progress.h"
#include "common/base/RegistryField.h"
#include "common/base/SelectJogmezofield.h"
#include "common/base/Selectgridvisible.h"
#include "common/output/ExportFieldUtils.h"
#include "common/output/Import.h"
#include "common/output/MemoPrint.h"
#include "common/output/SQLExport.h"
#include "common/output/SaveXLS.h"
#include "platform/files/XmlWriter.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSplitter>
#include <QStandardPaths>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QComboBox>
#include <QRegularExpression>
#include <QWheelEvent>

namespace {

// RefreshMaster builds no ORDER BY from an origin for which this is true. The blanks around OR
// keep a name such as FLOOR or ORDERS from matching, while "A.X or B.Y" matches because case is
// ignored.
bool hasOr(const QString &origin)
{
    return origin.contains(QStringLiteral(" OR "), Qt::CaseInsensitive);
}

} // namespace

// ---------------------------------------------------------------------------
// Construction

TfrmBaseZimra::TfrmBaseZimra(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmDBBase(AOwner, nUser, nType, nFormStyle)
{
    // Only layout and wiring happen here. FormCreate takes the dataset's SQL as the template of
    // later refreshes, so that SQL has to be in place by the time FormCreate runs.
    createZimraDesign();
}

TfrmBaseZimra::TfrmBaseZimra(TDBFormParams *pParams)
    : TfrmDBBase(pParams)
{
    createZimraDesign();
}

TfrmBaseZimra::~TfrmBaseZimra()
{
    // The lists die with the base widget after this part of the window is gone: their grid's
    // resets must not reach it then.
    if (dbgMaster)
        disconnect(dbgMaster->datasetModel(), nullptr, this, nullptr);
}

// Called from both constructors. The order matters: setupUi makes the widgets, the ListPane then
// publishes its objects into the window's members, and only after that can connections, update
// handlers and menus refer to dsMaster, quMaster, dbgMaster or the list actions. connectMaster
// closes the sequence, so no dataset event reaches a half-built window.
void TfrmBaseZimra::createZimraDesign()
{
    // The window's fixed layout; the window keeps the name its class gives it at creation.
    const QString name = objectName();
    // The ui object is local and holds only pointers; the widgets and actions belong to the
    // window. Whatever is needed after this method therefore has to be copied into a member here.
    Ui::frmBaseZimra ui;
    ui.setupUi(this);
    setObjectName(name);
    // Drawn once per window, so the names that TempTablaNev makes for this window share one
    // suffix.
    m_tempNumber = Dialect::newTempNumber();
    plMaster = ui.plMaster;
    splMaster = ui.splMaster;
    plMasterBottom = ui.plMasterBottom;
    btnOK = ui.btnOK;
    btnMasterPost = ui.btnMasterPost;
    btnMasterCancel = ui.btnMasterCancel;
    btnMasterAppend = ui.btnMasterAppend;
    btnMasterEdit = ui.btnMasterEdit;
    lbMasterKotelezo = ui.lbMasterKotelezo;
    btnHelp = ui.btnHelp;
    btnMegsem = ui.btnMegsem;
    btnExit = ui.btnExit;

    // The list: its dataset, grid, filter row, edit area and list actions.
    m_master = new ListPane(this, QStringLiteral("Master"));
    // Fills the members that do not come from the ui object, among them timMaster and the dataset
    // actions. Any use of them above this call would meet unset pointers.
    m_master->publish(*this);
    m_master->insertAction = aInsertDS;
    m_master->editAction = aEditDS;
    m_master->deleteAction = aDeleteDS;
    // Holds until the settings are read; SerializeRegIniFile then sets the interval again from the
    // stored FilterDelay.
    timMaster->setInterval(m_nFilterDelay);
    connect(timMaster, &QTimer::timeout, this, [this] { filterTimerFired(); });

    // Dataset actions of the list.
    SetDataSetActionSource(dsMaster);
    const QString category = QStringLiteral("MasterDataset");
    // Ties an action to its role name, stored under DataSetRoleProperty, and to its caption.
    // Captions hold accented letters and are decoded as UTF-8; the role names are plain ASCII, so
    // Latin-1 is enough for them.
    struct Role {
        QAction *action;
        const char *role;
        const char *caption;
    };
    for (const Role &r : {Role{aInsertDS, "insert", "Új | F2"}, Role{aEditDS, "edit", "Módosít | F3"},
                          Role{aPostDS, "post", "Ment | F7"}, Role{aCancelDS, "cancel", "Eldob | Esc"},
                          Role{aDeleteDS, "delete", "Töröl | F8"}, Role{aRefreshDS, "refresh", "Frissít"}}) {
        r.action->setText(QString::fromUtf8(r.caption));
        r.action->setProperty("Category", category);
        r.action->setProperty(DataSetRoleProperty, QString::fromLatin1(r.role));
    }
    aCancelDS->setToolTip(QStringLiteral("A változtatások eldobása (Esc)"));
    // Insert and edit start out hidden and disabled; updateDataSetAction shows them according to
    // the rights and the state of the dataset.
    aInsertDS->setVisible(false);
    aInsertDS->setEnabled(false);
    aEditDS->setVisible(false);
    aEditDS->setEnabled(false);

    actOK = ui.actOK;
    actMegsem = ui.actMegsem;
    actExit = ui.actExit;
    actSugo = ui.actSugo;
    aSearchFields = ui.aSearchFields;
    aClearReszletesKereses = ui.aClearReszletesKereses;
    aReszletek = ui.aReszletek;
    // Delete reaches it through the window's key handling only while a lookup box has the
    // focus, so the key keeps its meaning in every other control.
    aFieldClear = ui.aFieldClear;
    actMasterVisszavonas = ui.actMasterVisszavonas;
    TalalatiListaSzukitese = ui.TalalatiListaSzukitese;
    SpecilisquMaster = ui.SpecilisquMaster;
    for (QAction *a : {actOK,
                       actMegsem,
                       actExit,
                       actSugo,
                       actRefreshMaster,
                       actClearMasterFilters,
                       aSearchFields,
                       aClearReszletesKereses,
                       aNewsearschfield,
                       ActVisiblepagemaster,
                       ActAllView,
                       ActUserView,
                       ActMasterSearchPrint,
                       ActdbgMasterSetcolumns,
                       FileSaveMasterAs,
                       FileMasterImport,
                       ActsetMasterfieldreg,
                       ActMasterjogfield,
                       ActMasterJogAction,
                       actElemNyomtat,
                       actListaNyomtat,
                       aReszletek,
                       aFieldClear,
                       actMasterFilterPanelShow,
                       actMasterVisszavonas,
                       TalalatiListaSzukitese,
                       SpecilisquMaster})
        ActionList1->addAction(a);

    // Hidden until something permits them: FormCreate shows SpecilisquMaster to the service user,
    // SetCanSelectTopN governs TalalatiListaSzukitese, and SetMasterDBGridHitList governs
    // ActMasterSearchPrint.
    for (QAction *a : {ActVisiblepagemaster, ActMasterSearchPrint, FileSaveMasterAs, FileMasterImport,
                       ActsetMasterfieldreg, ActMasterjogfield, ActMasterJogAction, aReszletek, aFieldClear,
                       actMasterVisszavonas, SpecilisquMaster, TalalatiListaSzukitese})
        a->setVisible(false);

    // The state is tested again on triggering, so OK has no effect in a window that is not a
    // chooser or while the current record cannot be chosen.
    connect(actOK, &QAction::triggered, this, [this] {
        if (isChooser() && actOK->isEnabled())
            SetModalResult(IDOK);
    });
    connect(actMegsem, &QAction::triggered, this, [this] { SetModalResult(IDCANCEL); });
    connect(actExit, &QAction::triggered, this, [this] { Close(); });
    // No dataset is passed as the second argument, so the list itself is read again too; the
    // aRefreshDS branch of executeDataSetAction passes quMaster there to leave it out.
    connect(actRefreshMaster, &QAction::triggered, this, [this] {
        BusyList busy(quMaster);
        RefreshAllDataSet(this, nullptr);
    });
    // Only the fmFilter bit is removed. A search preset through fmFullMetaSearch stays in force,
    // and the filter button then goes on showing "*".
    connect(actClearMasterFilters, &QAction::triggered, this, [this] {
        ClearControls(plMasterFilter);
        SetFilterSettings(FFilterSettings & ~fmFilter);
    });
    // The text is only a description for FMasterSzukitesek, not a condition. Setting the flag also
    // disables this action, because its update handler asks for FFilterSettings == 0.
    connect(ActAllView, &QAction::triggered, this, [this] {
        FullMetaSearchSzukitesekString = QStringLiteral("Minden adat megjelenítése");
        SetFilterSettings(FFilterSettings | fmFullMetaSearch);
        RefreshMaster();
    });
    // SaveFileChooser replaces the standard file dialog when it is set. The index starts at 1 and
    // comes back as the chosen file type, which SaveMasterAs passes on; an empty name means the
    // user cancelled and nothing is written.
    connect(FileSaveMasterAs, &QAction::triggered, this, [this] {
        int index = 1;
        const QString file = SaveFileChooser
            ? SaveFileChooser(this, FileSaveMasterAs->text(), ListExportFilters(), &index)
            : ChooseListSaveFile(this, FileSaveMasterAs->text(), ListExportFilters(), &index);
        if (!file.isEmpty())
            SaveMasterAs(file, index);
    });
    connect(FileMasterImport, &QAction::triggered, this, [this] {
        const QString file = OpenFileChooser
            ? OpenFileChooser(this, FileMasterImport->text(), ListImportFilters())
            : QFileDialog::getOpenFileName(this, FileMasterImport->text(), QString(), ListImportFilters());
        if (!file.isEmpty())
            ImportMaster(file);
    });
    // Changed columns need a new filter row. The flag makes quMasterAfterOpen, which runs inside
    // RefreshMaster, drop the old cells before building new ones. It is cleared straight
    // afterwards so that ordinary refreshes keep the cells.
    connect(ActdbgMasterSetcolumns, &QAction::triggered, this, [this] {
        QStringList shown;
        ShowSelectgridvisibleDlg(this, UserID(), RegIniFile(), this, dbgMaster, GetRegSectionName(), &shown);
        SetDbGridFieldsvisible(dbgMaster);
        m_bRefreshFilterPanel = true;
        RefreshMaster();
        m_bRefreshFilterPanel = false;
    });
    connect(ActVisiblepagemaster, &QAction::triggered, this, [this] { MasterDatavisible(true); });
    connect(aReszletek, &QAction::triggered, this, [this] { ShowDetailValue(dbgMaster, false); });
    connect(aFieldClear, &QAction::triggered, this, [this] { ClearDBLookupComboBox(this); });
    connect(SpecilisquMaster, &QAction::triggered, this, [this] { showSpecialInfo(); });
    // The flag decides in RefreshMaster whether the list is limited to FTopNumber rows: set means
    // limited. SerializeRegIniFile stores it for the next opening.
    connect(TalalatiListaSzukitese, &QAction::triggered, this, [this](bool checked) {
        MindenTetelMegjelenitese = checked;
        ShowInformationMessage(QStringLiteral(
            "Változtatások érvényesítéséhez az ablak most bezárul.  Kérem nyissa meg újra az ablakot! "));
        Close();
    });

    // Update handlers of the list's own actions.
    auto browsing = [this] { return quMaster->state() == DatasetState::Browse; };
    // isActive is asked first, so that isEmpty is not called on a closed dataset. Unlike browsing,
    // this is false for an open list without rows, but it says nothing about an edit in progress.
    auto hasRows = [this] { return quMaster->isActive() && !quMaster->isEmpty(); };
    ActionList1->setOnUpdate(actOK, [this](QAction *) { updateChooserButtons(); });
    ActionList1->setOnUpdate(FileSaveMasterAs, [this, hasRows](QAction *a) {
        a->setEnabled(m_master->rights.CanVisibleSaveas && hasRows() && quMaster->state() == DatasetState::Browse);
    });
    ActionList1->setOnUpdate(FileMasterImport, [this](QAction *a) {
        a->setEnabled(m_master->rights.CanVisibleFileImport && quMaster->state() == DatasetState::Browse);
    });
    ActionList1->setOnUpdate(actClearMasterFilters, [this, browsing](QAction *a) {
        a->setEnabled((FFilterSettings & fmFilter) && browsing());
    });
    ActionList1->setOnUpdate(aSearchFields,
                             [this, browsing](QAction *a) { a->setEnabled(browsing() && FGetMasterSearchFields); });
    ActionList1->setOnUpdate(aClearReszletesKereses, [this, browsing](QAction *a) {
        a->setEnabled((FFilterSettings & fmFullMetaSearch) && browsing());
    });
    // The two views start from an unfiltered list: either filter bit, from the cells or from a
    // search, disables them.
    for (QAction *view : {ActAllView, ActUserView})
        ActionList1->setOnUpdate(view,
                                 [this, browsing](QAction *a) { a->setEnabled(FFilterSettings == 0 && browsing()); });
    for (QAction *print : {actElemNyomtat, actListaNyomtat})
        ActionList1->setOnUpdate(print, [hasRows](QAction *a) { a->setEnabled(hasRows()); });
    // focusWidget covers the whole application, so the ancestor test keeps a lookup box in another
    // window from enabling this action here.
    ActionList1->setOnUpdate(aFieldClear, [this](QAction *a) {
        QWidget *focus = QApplication::focusWidget();
        a->setEnabled(focus && isAncestorOf(focus) && qobject_cast<DBLookupComboBox *>(focus));
    });

    // Parts of the layout and their behaviour.
    popupBaseMasterFilter = new QMenu(this);
    popupBaseMasterFilter->setObjectName(QStringLiteral("popupBaseMasterFilter"));
    popupBaseMasterFilter->addAction(actClearMasterFilters);
    connect(btnBaseMasterFilter, &QToolButton::clicked, this, [this] {
        popupBaseMasterFilter->popup(btnBaseMasterFilter->mapToGlobal(QPoint(btnBaseMasterFilter->width(), 0)));
    });
    // Wheel and tooltip events of a scroll area arrive at its viewport, not at the grid widget, so
    // eventFilter compares against the viewport as well.
    dbgMaster->viewport()->installEventFilter(this);
    connect(dbgMaster->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { titleClick(c); });
    // After a reset of the dataset model the columns get their stored widths and the sort marker
    // again. The destructor cuts this connection, because both calls go through members of this
    // window.
    connect(dbgMaster->datasetModel(), &QAbstractItemModel::modelReset, this, [this] {
        applyColumnWidths();
        updateSortMarker();
    });

    // Extra room goes to the first pane when the window is resized; the second one keeps its size.
    splMaster->setStretchFactor(0, 1);
    splMaster->setStretchFactor(1, 0);

    btnOK->setAction(actOK);
    btnMasterPost->setAction(aPostDS);
    btnMasterCancel->setAction(aCancelDS);
    btnMasterAppend->setAction(aInsertDS);
    btnMasterEdit->setAction(aEditDS);
    QPalette red = lbMasterKotelezo->palette();
    red.setColor(QPalette::WindowText, QColor(220, 0, 0));
    lbMasterKotelezo->setPalette(red);
    // Lets eventFilter notice the mouse entering the label, which then colours the labels of the
    // required fields.
    lbMasterKotelezo->installEventFilter(this);
    btnHelp->setAction(actSugo);
    btnHelp->setVisible(false);
    btnHelp->setAction(nullptr);
    btnMegsem->setAction(actMegsem);
    btnExit->setAction(actExit);

    // The grid's popup menu.
    popupMaster = new QMenu(this);
    popupMaster->setObjectName(QStringLiteral("popupMaster"));
    for (QAction *a : {aInsertDS, aEditDS, actRefreshMaster, aDeleteDS, FileSaveMasterAs, FileMasterImport,
                       ActdbgMasterSetcolumns, ActsetMasterfieldreg})
        popupMaster->addAction(a);
    popupMaster->addSeparator();
    mNyomtat = popupMaster->addMenu(QStringLiteral("Nyomtat"));
    mNyomtat->setObjectName(QStringLiteral("mNyomtat"));
    mNyomtat->addAction(actElemNyomtat);
    mNyomtat->addAction(actListaNyomtat);
    // A submenu appears in its parent through its menuAction, so hiding that action takes the
    // whole "Nyomtat" entry out of the popup. A window that wants printing has to show it again.
    mNyomtat->menuAction()->setVisible(false);
    popupMaster->addSeparator();
    popupMaster->addAction(aReszletek);
    popupMaster->addAction(actMasterFilterPanelShow);
    actMasterFilterPanelShow->setVisible(false);
    popupMaster->addSeparator();
    for (QAction *a : {ActMasterjogfield, ActMasterJogAction, aSearchFields, ActMasterSearchPrint, aNewsearschfield,
                       TalalatiListaSzukitese, SpecilisquMaster})
        popupMaster->addAction(a);
    // The actions are brought up to date before the menu opens, so that it shows the rights and
    // dataset state of this moment and not those of the last update round.
    connect(dbgMaster, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        UpdateActions();
        aDeleteDS->setVisible(m_master->rights.CanDelete);
        popupMaster->popup(dbgMaster->viewport()->mapToGlobal(pos));
    });

    // Installed on the application so that keys and focus changes of controls created later, such
    // as the filter cells, are seen too. The filter therefore also gets events of other windows
    // and has to sort them out itself. FormDestroy removes it.
    qApp->installEventFilter(this);
    connectMaster();
}

// Each dataset event holds one assigned handler. Assigning another one later replaces the one set
// here, so the replacement has to call the quMaster... method itself or its work is lost; after an
// open, for instance, the filter row would not be built.
void TfrmBaseZimra::connectMaster()
{
    m_master->post.inTransaction = [this] { MasterPostInTransaction(); };
    // Reads the list again without the remembered record: the saved key and field values are
    // dropped before RefreshMaster runs.
    m_master->post.reread = [this] {
        m_master->savedID = QVariant();
        m_master->savedFields.clear();
        RefreshMaster();
    };
    m_master->post.refresh = [this] { refreshAfterPost(); };
    quMaster->afterOpen = [this](Dataset &d) { quMasterAfterOpen(d); };
    quMaster->beforeClose = [this](Dataset &d) { quMasterBeforeClose(d); };
    quMaster->afterScroll = [this](Dataset &d) { quMasterAfterScroll(d); };
    quMaster->onNewRecord = [this](Dataset &d) { quMasterNewRecord(d); };
    quMaster->beforePost = [this](Dataset &d) { quMasterBeforePost(d); };
    quMaster->afterPost = [this](Dataset &d) { quMasterAfterPost(d); };
    quMaster->afterCancel = [this](Dataset &d) { quMasterAfterCancel(d); };
    quMaster->onStateChange = [this](Dataset &d) { quMasterStateChange(d); };
    quMaster->beforeDelete = [this](Dataset &d) { quMasterBeforeDelete(d); };
    // inInsert and inEdit are set on entering the state and cleared in three places: after a
    // cancel, after a refresh that ends in Browse, and on a scroll while browsing outside a
    // refresh.
    quMaster->afterInsert = [this](Dataset &) { m_master->inInsert = true; };
    quMaster->beforeEdit = [this](Dataset &) { m_master->inEdit = true; };
    connect(dsMaster, &DataSource::dataChanged, this, [this](Field *f) { dsMasterDataChange(f); });
}

// ---------------------------------------------------------------------------
// Creation, showing, closing

void TfrmBaseZimra::FormCreate(QObject *Sender)
{
    // The order of the blocks matters. Defaults come first, then the base class's FormCreate and
    // the settings, whose stored values replace some of those defaults, and last the parts that
    // depend on the settings, such as MasterDebug and the columns.
    const int programType = programIdentity().ProgramType;
    // 1. The service user's rule (the registry program's windows apply it themselves).
    if (!programIdentity().KeepsFieldRights())
        SetUjModositTorolVisibleCsaladsegites();
    SpecilisquMaster->setVisible(UserID() == ServiceUserID);
    // 2.
    FMasterDataChanged = false;
    SetCanSelectTopN(false);
    // The row limit that RefreshMaster uses when CanSelectTopN is on and the window is neither a
    // dialog nor a chooser.
    FTopNumber = 500;
    FNoTrimDateInOrderBY = false;
    // 3. Program-type rules.
    if (QList<int>{2, 4, 5, 10, 11, 16, 25}.contains(programType) && pageMaster->count() > 0)
        pageMaster->setCurrentIndex(0);
    if (QList<int>{9, 13, 14, 15}.contains(programType))
        ActdbgMasterSetcolumns->setVisible(false);
    // 5.
    FSzukitesek.clear();
    FMasterSzukitesek.clear();
    FilterControlValues.clear();
    AutoSaveActiveFilterControlIndex = false;
    m_bRefreshFilterPanel = false;
    // 7. The template SQL of every refresh.
    m_master->sqlTemplate = quMaster->sql();
    m_master->firstRefresh = true;
    // 8. Defaults.
    SetCanInsert(true);
    SetCanModify(true);
    m_master->rights.CanModifyJog = true;
    m_master->rights.CanUserModify = true;
    m_master->rights.GetUserModify = true;
    m_master->rights.CanUserMustvisibleowner = false;
    FInClearControls = false;
    FInClearControlsLast = false;
    // Delete, export and import start switched off. UpdateJog below can grant only insert and
    // modify, so a window that offers the other three has to switch them on after FormCreate.
    SetCanDelete(false);
    SetVisibleMasterSaveas(false);
    SetVisibleFileMasterImport(false);
    SetCanDropDownInBrowseMode(false);
    FInactiveGridCellsColorize = true;
    AutoRefresh = true;
    m_master->rights.CanFiltersavetoreg = false;
    // 9.
    UpdateJog();
    // 10.
    FullMetaSearchString.clear();
    FullMetaSearchSzukitesekString.clear();
    DetailSearchWhereString.clear();
    SaveWhereString.clear();
    // Goes through the setter so that inFilter and the text of the filter button are reset
    // together with the flags.
    SetFilterSettings(0);
    FRXLookupSourceRefresh = true;
    // 11. The database window's creation, then the settings.
    TfrmDBBase::FormCreate(Sender);
    // Comes after the defaults above, so stored values win over them, for instance
    // MasterFiltertoreg over the false just given to CanFiltersavetoreg.
    OpenRegIniFile(true);
    // 12.
    m_master->inFilter = false;
    FInParamFilter = false;
    m_master->inInsert = false;
    m_master->inEdit = false;
    if (!Regsave_SearchString.isEmpty()) {
        FInParamFilter = true;
        FullMetaSearchString = Regsave_SearchString;
        SetFilterSettings(FFilterSettings | fmFullMetaSearch);
    }
    // 13.
    FEnterInsteadOfTab = true;
    FEscKeyToClose = true;
    FConfirmDelete = true;
    // 15.
    m_master->inRefresh = false;
    if (m_master->rights.CanSetFirstPage && pageMaster->count() > 0)
        pageMaster->setCurrentIndex(0);
    // 17.
    m_szFindField.clear();
    m_master->sort = 0;
    // 19.
    SetMasterDBGridHitList(false);
    m_master->rights.GetRequiredHitListResult = true;
    m_master->rights.CanVisiblePage = true;
    m_master->inVisiblePage = true;
    // Offered only in debug mode. MasterDebug comes from the settings, so this has to stay below
    // OpenRegIniFile.
    aNewsearschfield->setVisible(MasterDebug);
    aNewsearschfield->setEnabled(MasterDebug);
    FGetMasterSearchFields = false;
    ActVisiblepagemaster->setVisible(false);
    // 21.
    m_master->rights.CanLog = false;
    // MasterDatavisible picks one of its two ways of working by this first state. isVisibleTo is
    // needed here, because isVisible gives false for every child as long as the window itself is
    // hidden.
    Default_plMasterClient_Visible = plMasterClient->isVisibleTo(this);
    Default_plMasterClient_Height = plMasterClient->height();
    // 22. The grid's columns.
    bool anyColumn = false;
    // One visible field is enough. Without one the grid would have no columns, so the column setup
    // is skipped and the user gets an error message.
    for (Field *f : quMaster->fields())
        anyColumn = anyColumn || f->isVisible();
    if (anyColumn) {
        // Columns a setting hides stay hidden while the window is open.
        m_master->hideColumnsBySettings(RegIniFile(), GetRegSectionName());
        TalalatiListaSzukitese->setChecked(MindenTetelMegjelenitese);
        if (programType == 9)
            actSugo->setVisible(false);
        // Combined with the present state by "or", so other window state bits survive. Dialogs
        // keep their own size whatever the program type.
        if (QList<int>{6, 12, 13, 14, 15}.contains(programType) && !isDialog() && BorderStyle() != bsDialog)
            HostWindow()->setWindowState(HostWindow()->windowState() | Qt::WindowMaximized);
    } else {
        ShowErrorMessage(QStringLiteral("Nem vettél fel a master gridbe egyetlen egy mezőt sem!"));
    }
}

void TfrmBaseZimra::showEvent(QShowEvent *event)
{
    // The base class goes first. After it the focus goes to the filter row if the panel holds more
    // than one widget, otherwise to the grid; an empty filter panel would have nothing to focus.
    TfrmDBBase::showEvent(event);
    if (plMasterFilter->isVisible() && plMasterFilter->findChildren<QWidget *>().size() > 1)
        SetFirst(plMasterFilter);
    else
        SetFirst(plMasterGrid);
    // Picks the first tab that is visible, so that a page hidden during creation does not stay
    // current.
    for (int i = 0; i < pageMaster->count(); ++i) {
        if (pageMaster->isTabVisible(i)) {
            pageMaster->setCurrentIndex(i);
            break;
        }
    }
    // The zero delay puts the signal behind the events already being handled, so receivers run
    // once this show event is finished. With the window as context the call is dropped if the
    // window dies first.
    QTimer::singleShot(0, this, [this] { Q_EMIT OnAfterShow(); });
}

void TfrmBaseZimra::FormClose(QObject *Sender, TCloseAction &Action)
{
    TfrmDBBase::FormClose(Sender, Action);
    MindenTetelMegjelenitese = TalalatiListaSzukitese->isChecked();
}

void TfrmBaseZimra::FormDestroy(QObject *Sender)
{
    // The sources of late calls are stopped first: the application filter and the pending filter
    // refresh must not reach a window that is being taken down.
    qApp->removeEventFilter(this);
    timMaster->stop();
    TfrmDBBase::FormDestroy(Sender);
    if (ShowModifyUser())
        ShowAdminDataEx(DataModule1, nullptr, true);
    if (quMaster->isActive()) {
        // An edit still open is cancelled before closing, so that unsaved changes are dropped and
        // not carried into the close.
        if (quMaster->isEditing())
            quMaster->cancel();
        quMaster->close();
    }
}

void TfrmBaseZimra::SetMDIForm()
{
    TfrmDBBase::SetMDIForm();
    showCloseButtons(false);
}

void TfrmBaseZimra::SetDialogForm()
{
    TfrmDBBase::SetDialogForm();
    showCloseButtons(true);
    // showCloseButtons(true) leaves actOK untouched, since OK depends on the current record; this
    // call settles its state.
    updateChooserButtons();
}

// Switches between the two closing buttons. OK is only ever turned off here, for a child window;
// turning it on is left to updateChooserButtons. quMasterAfterScroll calls this again on each move
// of the cursor.
void TfrmBaseZimra::showCloseButtons(bool chooser)
{
    // A chooser closes with "OK" or "Mégsem", a child window with "Bezárás".
    if (!chooser) {
        actOK->setVisible(false);
        actOK->setEnabled(false);
    }
    actMegsem->setVisible(chooser);
    actMegsem->setEnabled(chooser);
    actExit->setVisible(!chooser);
    actExit->setEnabled(!chooser);
}

// Goes by the form style, not by the border style. RefreshMaster asks for both when it decides on
// the row limit.
bool TfrmBaseZimra::isChooser() const
{
    return GetFormStyle() == FormStyleModal;
}

// ---------------------------------------------------------------------------
// Settings

void TfrmBaseZimra::SerializeRegIniFile(SettingsKey &riName, bool bRead)
{
    // One method reads and writes. Values shared by the whole program sit in
    // ProgramSettingsSection, those of this window in its own section. Grid colour,
    // COMMANDTIMEOUT, SaveMasterSQL and FilterDelay are only read here, so the window does not
    // change them.
    TfrmDBBase::SerializeRegIniFile(riName, bRead);
    const QString section = GetRegSectionName();
    const QString query = quMaster->objectName();
    if (bRead) {
        QPalette p = dbgMaster->palette();
        p.setColor(
            QPalette::Base,
            colorFromTColor(riName.readInteger(ProgramSettingsSection, QStringLiteral("MasterGridColor"), 14745342)));
        dbgMaster->setPalette(p);
        const int timeout = riName.readInteger(ProgramSettingsSection, QStringLiteral("COMMANDTIMEOUT"), 0);
        // A program-wide timeout other than 0 wins over the window's own, which is stored under
        // the dataset's name. With 60 for the program and 30 for the window the result is 60; with
        // 0 and 30 it is 30; with neither stored the present value stays.
        m_nCommandTimeout = timeout != 0 ? timeout : riName.readInteger(section, query, m_nCommandTimeout);
        MasterDebug = riName.readBool(ProgramSettingsSection, QStringLiteral("MasterDebug"), false);
        SaveMasterSQL = riName.readBool(ProgramSettingsSection, QStringLiteral("SaveMasterSQL"), false);
        m_nFilterDelay = riName.readInteger(ProgramSettingsSection, QStringLiteral("FilterDelay"), 1000);
        timMaster->setInterval(m_nFilterDelay);
        m_master->rights.CanFiltersavetoreg = riName.readBool(section, QStringLiteral("MasterFiltertoreg"), false);
        MindenTetelMegjelenitese = riName.readBool(section, QStringLiteral("MindenTetelMegjelenitese"), true);
        // The last filter returns as the filter cells' values, never as SQL text.
        const QString saved = m_master->rights.CanFiltersavetoreg
            ? riName.readString(section, QStringLiteral("MasterWhereString"), QString())
            : QString();
        // One line stands for one cell, so an empty cell keeps its place: "A", an empty line and
        // "B" give three values. The empty case is treated apart because split would return a list
        // with one empty entry. PutFilterFields hands the values to the new filter row.
        FilterControlValues = saved.isEmpty() ? QStringList() : saved.split(QLatin1Char('\n'));
        Regsave_SearchString.clear();
    } else {
        // Stored only if SetFilterControlFocus() without an argument was used, which turns the
        // flag on and reads the index back. Other windows do not write the key.
        if (AutoSaveActiveFilterControlIndex)
            riName.writeInteger(section, QStringLiteral("LastEnteredFilterControlIndex"),
                                LastEnteredFilterControlIndex);
        riName.writeInteger(section, query, m_nCommandTimeout);
        riName.writeBool(ProgramSettingsSection, QStringLiteral("MasterDebug"), MasterDebug);
        riName.writeBool(section, QStringLiteral("MasterFiltertoreg"), m_master->rights.CanFiltersavetoreg);
        riName.writeBool(section, QStringLiteral("MindenTetelMegjelenitese"), MindenTetelMegjelenitese);
        // The cells' values are written only while the window keeps its filter; the reading branch
        // checks the same right before it uses them.
        if (m_master->rights.CanFiltersavetoreg)
            riName.writeString(section, QStringLiteral("MasterWhereString"),
                               FilterCellValues().join(QLatin1Char('\n')));
    }
}

int TfrmBaseZimra::FilterDelay() const
{
    return m_nFilterDelay;
}

// ---------------------------------------------------------------------------
// Rights

void TfrmBaseZimra::SetCanInsert(bool Value)
{
    m_master->setCanInsert(Value);
}

// Editing depends on two flags: CanModify for the window and EnabledModify for the moment. Setting
// the first sets the second to the same value, and RefreshMaster may then change EnabledModify
// alone.
void TfrmBaseZimra::SetCanModify(bool Value)
{
    m_master->setCanModify(Value);
    SetEnabledModify(Value);
}

// Turning this on does not give the right to edit: without CanModify the edit action stays
// disabled.
void TfrmBaseZimra::SetEnabledModify(bool Value)
{
    m_master->rights.EnabledModify = Value;
    aEditDS->setEnabled(Value && m_master->rights.CanModify);
}

void TfrmBaseZimra::SetCanDelete(bool Value)
{
    m_master->setCanDelete(Value);
}

// FileSaveAs1 gives up Ctrl+S while the list's export is offered and gets it back otherwise. Qt
// triggers neither of two enabled actions that share a key in one window, so the key may belong to
// only one of them.
void TfrmBaseZimra::SetVisibleMasterSaveas(bool Value)
{
    m_master->setVisibleSaveas(Value);
    FileSaveAs1->setShortcut(Value ? QKeySequence() : QKeySequence(Qt::CTRL | Qt::Key_S)); // the export's key
}

// The same exchange as for the export, here between FileOpen1 and the list's import with Ctrl+O.
void TfrmBaseZimra::SetVisibleFileMasterImport(bool Value)
{
    m_master->setVisibleFileImport(Value);
    FileOpen1->setShortcut(Value ? QKeySequence() : QKeySequence(Qt::CTRL | Qt::Key_O)); // the import's key
}

// The window's Tag is the number of the function that has to be active for the user; 0 means no
// check. A missing DataModule1 counts as a refusal. Refusing takes delete away too, while granting
// leaves the delete right as it was.
void TfrmBaseZimra::UpdateJog()
{
    const int jog = Tag();
    if (jog != 0 && !(DataModule1 && DataModule1->IsActiveFunction(UserID(), jog))) {
        SetCanInsert(false);
        SetCanModify(false);
        SetCanDelete(false);
    } else {
        SetCanInsert(true);
        SetCanModify(true);
    }
}

// Clears the rights and the Jog flags beside them. FormCreate sets CanModifyJog to true and calls
// UpdateJog, so a call made before FormCreate would not last.
void TfrmBaseZimra::removeAllRigths()
{
    SetCanInsert(false);
    SetCanModify(false);
    SetCanDelete(false);
    m_master->rights.CanInsertJog = false;
    m_master->rights.CanModifyJog = false;
    m_master->rights.CanDeleteJog = false;
}

void TfrmBaseZimra::SetUjModositTorolVisibleCsaladsegites()
{
    const bool service = UserID() == ServiceUserID;
    lbMasterKotelezo->setVisible(service);
    SetCanInsert(service);
    SetCanModify(service);
    SetCanDelete(service);
    m_master->rights.CanInsertJog = service;
    m_master->rights.CanModifyJog = service;
    m_master->rights.CanDeleteJog = service;
}

// RefreshMaster asks this after opening, when there are rows and CanModify is set, and passes the
// answer to SetEnabledModify. The answer given here lets the window's right decide alone.
bool TfrmBaseZimra::GetEnabledModifyJog()
{
    return true;
}

void TfrmBaseZimra::HandleDatabaseErrors(int ErrorCode, const QString &szMessage)
{
    // This code gets a short message that the record cannot be deleted in place of the database's
    // own text; other codes show the text they came with. quMasterBeforeDelete sends its errors
    // here.
    if (ErrorCode == 547)
        ShowWarningMessage(QStringLiteral("A rekord nem törölhető!"));
    else
        ShowErrorMessage(szMessage);
}

// The message is put between single quotes in the log, so quotes inside it are doubled: can't
// becomes can''t, and the end of the message stays recognisable.
void TfrmBaseZimra::ErrorSaveFile(const QString &s)
{
    QString quoted = s;
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    AppendErrorLog(QStringLiteral("Dátum: %1, Hiba: '%2'").arg(ErrorLogDateTime(), quoted));
}

// ---------------------------------------------------------------------------
// Chooser

QVariant TfrmBaseZimra::GetSelectedFieldValue() const
{
    return m_master->selectedValue();
}

void TfrmBaseZimra::SetSelectedFieldValue(const QVariant &vValue)
{
    m_master->selectValue(vValue);
}

// Binding a field makes the OK button stricter: from then on updateChooserButtons also asks the
// pane's selectedFieldEditing(). That is why the buttons are settled again at once.
void TfrmBaseZimra::SetSelectedField(Field *fdSelectedField)
{
    m_master->bindSelectedField(fdSelectedField);
    updateChooserButtons();
}

Field *TfrmBaseZimra::GetSelectedField()
{
    return m_master->selectedField();
}

bool TfrmBaseZimra::EnabledRecord()
{
    return quMaster->isActive() && !quMaster->isEmpty();
}

// m_szFindField names the field that has to hold a value. FormCreate clears it, so the answer is
// false until a name is given; an unknown field or a null value gives false as well.
bool TfrmBaseZimra::IsSelectedItem()
{
    if (!quMaster->isActive() || m_szFindField.isEmpty())
        return false;
    Field *f = quMaster->findField(m_szFindField);
    return f && !f->isNull();
}

// OK needs browsing state, a row and a record that counts as active, plus an editable target if a
// field is bound. During an edit the button is hidden, not just disabled. It runs on scrolls, data
// changes and action updates, so it has to stay cheap.
void TfrmBaseZimra::updateChooserButtons()
{
    if (!isChooser()) {
        actOK->setVisible(false);
        actOK->setEnabled(false);
        return;
    }
    bool ok = quMaster->state() == DatasetState::Browse && EnabledRecord() && IsActiveRecord(*quMaster);
    if (ok && m_master->hasSelectedField())
        ok = m_master->selectedFieldEditing();
    actOK->setVisible(!quMaster->isEditing());
    actOK->setEnabled(ok);
}

// ---------------------------------------------------------------------------
// Keys, wheel, the required-fields label

bool TfrmBaseZimra::eventFilter(QObject *watched, QEvent *event)
{
    // This runs for events of the whole application, so simple tests on the type come before the
    // search through the parents. Returning false lets the event go on to its target; true
    // swallows it.
    const QEvent::Type type = event->type();
    if (watched == lbMasterKotelezo && type == QEvent::Enter) {
        Szinez(plMasterClient, true);
        return false;
    }
    // Objects that are not widgets pass through here too, so isWidgetType has to come before the
    // cast. The event goes on afterwards, otherwise the cell would not take the focus properly.
    if (type == QEvent::FocusIn && watched->isWidgetType() && IsFilterControl(static_cast<QWidget *>(watched))) {
        QueryFilterEnter(watched);
        return false;
    }
    if (type != QEvent::KeyPress && type != QEvent::Wheel && type != QEvent::ToolTip)
        return TfrmDBBase::eventFilter(watched, event);
    auto *w = qobject_cast<QWidget *>(watched);
    // isAncestorOf holds only within one window, so keys pressed in a dialog opened above this
    // list go to the base class and do not close or move anything here.
    if (!w || (w != this && !isAncestorOf(w)))
        return TfrmDBBase::eventFilter(watched, event);

    if (type == QEvent::ToolTip && w == dbgMaster->viewport()) {
        // The record count, counted when asked for (counting reads the whole list).
        dbgMaster->setToolTip(GetRecordNumStr(quMaster));
        return false;
    }
    // Turning the wheel over the grid moves the current record by one and does not scroll: away
    // from the user goes to the previous record. The event is swallowed so the grid does not
    // scroll as well. While a record is edited the cursor must not move, so the event is left
    // alone.
    if (type == QEvent::Wheel) {
        if (w != dbgMaster->viewport() || !quMaster->isActive() || quMaster->isEditing())
            return false;
        const int delta = static_cast<QWheelEvent *>(event)->angleDelta().y();
        if (delta > 0)
            quMaster->prior();
        else
            quMaster->next();
        return true;
    }

    auto *key = static_cast<QKeyEvent *>(event);
    // Enter on the numeric pad carries KeypadModifier; without removing it that key would fail the
    // comparisons with NoModifier and ShiftModifier below.
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter acts as Tab and Shift+Enter as Shift+Tab. Multi-line editors keep Enter for line
        // breaks; the parent is tested too, because the widget seen here may be an inner part of
        // such an editor.
        if (FEnterInsteadOfTab && (mods == Qt::NoModifier || mods == Qt::ShiftModifier)
            && !qobject_cast<QPlainTextEdit *>(w) && !qobject_cast<QTextEdit *>(w)
            && !qobject_cast<QPlainTextEdit *>(w->parentWidget()) && !qobject_cast<QTextEdit *>(w->parentWidget())) {
            focusNextPrevChild(mods != Qt::ShiftModifier);
            return true;
        }
        break;
    case Qt::Key_Escape:
        // CanClose cancels a running edit and answers false, so the first Esc drops the changes
        // and a second one closes the window. The key is swallowed in both cases.
        if (FEscKeyToClose && mods == Qt::NoModifier) {
            if (CanClose()) {
                if (isChooser())
                    SetModalResult(IDCANCEL);
                else
                    Close();
            }
            return true;
        }
        break;
    case Qt::Key_Delete:
        if (mods == Qt::NoModifier && qobject_cast<DBLookupComboBox *>(w)) {
            ClearDBLookupComboBox(this);
            return true;
        }
        break;
    default: break;
    }
    return false;
}

// More than a question: if a record is being edited, the edit is cancelled and the answer is
// false. Calling it just to look would lose the user's changes.
bool TfrmBaseZimra::CanClose()
{
    if (quMaster->isEditing()) {
        quMaster->cancel();
        return false;
    }
    return true;
}

// With red false the labels go back to the window's normal text colour. A null panel is ignored.
void TfrmBaseZimra::Szinez(QWidget *control, bool red)
{
    if (!control)
        return;
    PaintRequiredLabels(control, *quMaster, red ? QColor(220, 0, 0) : palette().color(QPalette::WindowText));
}

// Does nothing once FActiveFilterControl is set, so a focus chosen by SetFilterControlFocus is not
// taken away when the window is shown. A hidden container is left alone too.
void TfrmBaseZimra::SetFirst(QWidget *control)
{
    if (FActiveFilterControl || !control || !control->isVisible())
        return;
    // For a tab widget only the current page is searched, after a return to the first page if
    // CanSetFirstPage allows it.
    if (auto *pages = qobject_cast<QTabWidget *>(control)) {
        if (m_master->rights.CanSetFirstPage && pages->count() > 0)
            pages->setCurrentIndex(0);
        control = pages->currentWidget();
        if (!control)
            return;
    }
    // The focus chain is a ring over the whole window. The walk ends when it is back at the start,
    // and widgets outside the container are skipped, since the chain may leave it and come back.
    // Tab bars are passed over so the focus lands in an input.
    for (QWidget *w = control->nextInFocusChain(); w && w != control; w = w->nextInFocusChain()) {
        if (!control->isAncestorOf(w) || qobject_cast<QTabBar *>(w) || qobject_cast<QTabWidget *>(w))
            continue;
        if (w->isEnabled() && w->isVisibleTo(this) && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

// ---------------------------------------------------------------------------
// Editing states

void TfrmBaseZimra::quMasterStateChange(Dataset &)
{
    // What differs between browsing and editing is switched from this event: grid and filter row,
    // confirmation on closing, the empty-list panel and the date pickers bound to this dataset.
    const bool editing = quMaster->isEditing();
    EditMode(editing, dbgMaster, plMasterFilter, plMasterClient);
    SetConfirmClose(editing);
    updateEmptyPanel();
    for (DBDateTimePicker *picker : findChildren<DBDateTimePicker *>())
        if (picker->dataSource() && picker->dataSource()->dataset() == quMaster)
            picker->setEnabled(editing);
}

// While a record is edited, grid and filter cells are locked so that neither a move nor a filter
// can pull the record away from under the edit. The lock is lifted by the same method when the
// dataset returns to browsing.
void TfrmBaseZimra::EditMode(bool bValue, DBGrid *grid, QWidget *FilterPanel, QWidget *ClientPanel)
{
    Dataset *ds = grid && grid->dataSource() ? grid->dataSource()->dataset() : nullptr;
    if (ds)
        EnableDatasetActions(ds, m_master->rights.CanInsert, m_master->rights.CanModify, false);
    if (FilterPanel) {
        for (QWidget *w : FilterControls(FilterPanel)) {
            Field *f = FilterControlField(w);
            // A condition needs the origin of a real data field, so cells of calculated fields or
            // fields without origin stay disabled while browsing too.
            const bool filters = f && f->isDataField() && !f->origin().isEmpty();
            w->setEnabled(!bValue && filters);
        }
    }
    if (grid)
        grid->setEnabled(!bValue);
    actOK->setVisible(!bValue && isChooser());
    // Only a new record moves the focus to the first input. Changing an existing record leaves the
    // focus where it is.
    if (bValue && ds && ds->state() == DatasetState::Insert)
        SetFirst(ClientPanel);
}

void TfrmBaseZimra::EnableDatasetActions(Dataset *dataSet, bool bCanInsert, bool bCanModify, bool all)
{
    EnableListActions(this, ActionList1->actions(), dataSet, bCanInsert, bCanModify, all);
}

void TfrmBaseZimra::SetPostCancelButtonEnabled(Dataset *dset)
{
    const bool free = dset && !dset->isEditing();
    btnMasterPost->setEnabled(free);
    btnMasterCancel->setEnabled(free);
}

// Takes care of the actions bound to dsMaster and leaves others to the base class. Insert works on
// an open list without rows, while edit and delete need a row and Browse state. Post and cancel
// appear when insert and edit disappear, whereas delete stays visible and is only disabled.
void TfrmBaseZimra::updateDataSetAction(QAction *action)
{
    if (actionDataSource(action) != dsMaster) {
        TfrmDBBase::updateDataSetAction(action);
        return;
    }
    const bool active = quMaster->isActive();
    const bool editing = quMaster->isEditing();
    const bool browsing = quMaster->state() == DatasetState::Browse;
    if (action == aInsertDS) {
        action->setVisible(m_master->rights.CanInsert && !editing);
        action->setEnabled(m_master->rights.CanInsert && active && !editing);
    } else if (action == aEditDS) {
        action->setVisible(m_master->rights.CanModify && !editing);
        action->setEnabled(m_master->rights.CanModify && m_master->rights.EnabledModify && browsing
                           && !quMaster->isEmpty());
    } else if (action == aDeleteDS) {
        action->setVisible(m_master->rights.CanDelete);
        action->setEnabled(m_master->rights.CanDelete && browsing && !quMaster->isEmpty());
    } else if (action == aPostDS || action == aCancelDS) {
        action->setVisible(editing);
        action->setEnabled(editing);
    } else if (action == aRefreshDS) {
        action->setEnabled(browsing);
    }
}

void TfrmBaseZimra::executeDataSetAction(QAction *action)
{
    if (actionDataSource(action) != dsMaster) {
        TfrmDBBase::executeDataSetAction(action);
        return;
    }
    // The state is worked out again before acting, because a key can trigger the action after the
    // dataset changed but before the next update round.
    updateDataSetAction(action);
    if (!action->isEnabled())
        return;
    // Saving goes through postMaster and not through the base class, so that the callbacks set in
    // connectMaster are used.
    if (action == aPostDS) {
        postMaster();
        return;
    }
    if (action == aRefreshDS) {
        // The list's own refresh is replaced by re-opening the window's other lists.
        if (m_bAutoRefresh)
            RefreshAllDataSet(this, quMaster);
        return;
    }
    TfrmDBBase::executeDataSetAction(action);
}

// ---------------------------------------------------------------------------
// Saving

void TfrmBaseZimra::quMasterNewRecord(Dataset &)
{
    // Set before the remembered defaults are loaded, so a value remembered for the same field can
    // still replace it.
    if (Field *aktiv = quMaster->findField(QStringLiteral("Aktiv")))
        aktiv->setValue(true);
    // The last argument true loads the remembered values into the new record; quMasterBeforePost
    // passes false to store them.
    if (SettingsKey *ri = RegIniFile())
        SetDefaultFields(*ri, GetRegSectionName(), quMaster, true);
}

void TfrmBaseZimra::quMasterBeforePost(Dataset &)
{
    // Checked first, so that a record with missing values is refused before the administrative
    // fields are filled or defaults are stored.
    if (IsEmptyFields(quMaster))
        Abort();
    // The service user changing an existing record goes a separate way. A new record takes the
    // ordinary one, even when the service user enters it.
    if (quMaster->state() == DatasetState::Edit && UserID() == ServiceUserID)
        PostAdminRogzitesDatuma(quMaster, UserID());
    else
        PostAdminData(quMaster);
    // The remembered values of flagged fields; a failure there does not stop the save.
    try {
        if (SettingsKey *ri = RegIniFile()) {
            SetDefaultFields(*ri, GetRegSectionName(), quMaster, false);
            // An append of many rows would otherwise flush the settings once for each row.
            if (!quMaster->isBulkAppend())
                ri->sync();
        }
    } catch (const std::exception &e) {
        ErrorSaveFile(QString::fromUtf8(e.what()));
    }
}

void TfrmBaseZimra::postMaster()
{
    // The save helper carries out the post and calls back what connectMaster gave it:
    // MasterPostInTransaction for the window's own work, and a reread or refresh of the list.
    m_master->post.post(*this, *quMaster);
}

void TfrmBaseZimra::quMasterAfterPost(Dataset &)
{
    // The posted record is remembered before post.afterPost, because the refresh that can follow
    // closes the dataset, and after that its values can no longer be read.
    FMasterDataChanged = true;
    m_master->rememberPosted(false);
    // A bulk append (an import) is followed by one refresh of its caller.
    m_master->post.afterPost(*quMaster);
}

void TfrmBaseZimra::refreshAfterPost()
{
    {
        // Lives only in this inner block, so the busy state is over before the grid takes the
        // focus below.
        BusyList busy(quMaster);
        if (AutoRefresh) {
            // The filter row is emptied and the list read again without filter at once.
            ClearControls(plMasterFilter);
            // Clearing cells can start the delayed refresh. RefreshMaster follows at once, so the
            // timer is stopped to keep the list from being read a second time.
            timMaster->stop();
        }
        RefreshMaster();
    }
    // The focus returns to the list only if the grid can take it; it is disabled during an edit
    // and may be hidden.
    if (dbgMaster->isEnabled() && dbgMaster->isVisible())
        dbgMaster->setFocus();
}

void TfrmBaseZimra::quMasterAfterCancel(Dataset &)
{
    m_master->inInsert = false;
    m_master->inEdit = false;
}

// ---------------------------------------------------------------------------
// Deleting

void TfrmBaseZimra::quMasterBeforeDelete(Dataset &)
{
    // The deletion is handed to DeleteListRecord with quMasterDelete as a separate dataset for the
    // command. Errors go to HandleDatabaseErrors. After success the list is refreshed first, so
    // MasterAfterDelete finds it without the deleted record.
    DeleteListRecord(
        *this, *quMaster, *quMasterDelete, FConfirmDelete,
        [this](const DatasetError &e) { HandleDatabaseErrors(e.code(), e.message()); },
        [this] {
            FMasterDataChanged = true;
            RefreshMaster();
            MasterAfterDelete();
        });
}

// ---------------------------------------------------------------------------
// The list

void TfrmBaseZimra::quMasterAfterOpen(Dataset &)
{
    // The old cells must go before PutFilterFields, which builds the row from the present columns.
    // Without the flag the cells and what was typed in them stay.
    if (m_bRefreshFilterPanel)
        m_master->dropFilterRow();
    PutFilterFields(dbgMaster, plMasterFilter);
    // Done while inRefresh is still true, so the cursor moves it causes do not make
    // quMasterAfterScroll read the lookup lists again.
    relocate();
    // RefreshMaster has already copied the condition to SaveWhereString; code that needs it after
    // the opening has to look there.
    WhereString.clear();
    m_master->inRefresh = false;
    updateEmptyPanel();
    applyColumnWidths();
    updateSortMarker();
}

void TfrmBaseZimra::relocate()
{
    m_master->relocate();
}

void TfrmBaseZimra::quMasterBeforeClose(Dataset &)
{
    // Notes the current record while its values can still be read; relocate() uses it after the
    // next opening.
    m_master->rememberCurrent();
}

void TfrmBaseZimra::quMasterAfterScroll(Dataset &)
{
    if (ShowModifyUser())
        ShowModifyUserInfo(quMaster);
    showCloseButtons(isChooser());
    updateChooserButtons();
    // Moves made during a refresh are not the user's. Acting on them would read the lookup lists
    // again and clear the insert and edit flags too early.
    if (quMaster->state() == DatasetState::Browse && !m_master->inRefresh) {
        if (FRXLookupSourceRefresh) {
            // Lookups of the edit area show the current rows of their lists.
            RefreshLookupLists(this, {quMaster});
        }
        m_master->inInsert = false;
        m_master->inEdit = false;
    }
    updateEmptyPanel();
}

void TfrmBaseZimra::dsMasterDataChange(Field *)
{
    updateChooserButtons();
}

void TfrmBaseZimra::updateEmptyPanel()
{
    m_master->updateEmptyPanel();
}

void TfrmBaseZimra::SetMasterColumnWidth(const QString &fieldName, int width)
{
    m_master->setColumnWidth(fieldName, width);
}

void TfrmBaseZimra::applyColumnWidths()
{
    m_master->applyColumnWidths();
}

void TfrmBaseZimra::updateSortMarker()
{
    m_master->updateSortMarker(FColumnsAutoSort);
}

void TfrmBaseZimra::SetColumnsAutoSort(bool on)
{
    FColumnsAutoSort = on;
    updateSortMarker();
}

// Clicks are ignored during an edit, since sorting reopens the list. For a column that cannot be
// sorted the header may already show its arrow, so the marker is put back to the column in force.
void TfrmBaseZimra::titleClick(int column)
{
    if (!FColumnsAutoSort || quMaster->isEditing())
        return;
    Field *f = dbgMaster->columnField(column);
    if (!f || !f->isDataField() || f->origin().isEmpty()) {
        updateSortMarker();
        return;
    }
    // The sort is a signed column number counted from 1: 1 is the first column ascending, -3 the
    // third descending, 0 no sort. RefreshMaster decodes it.
    m_master->sort = NextSort(m_master->sort, column);
    RefreshMaster();
}

Field *TfrmBaseZimra::MasterColumnField(int column) const
{
    return m_master->columnField(column);
}

// Returns only the expression; RefreshMaster adds ORDER BY and the direction. The list's own grid
// goes through the pane's columns, another grid is asked directly, and a missing grid or field
// gives an empty string.
QString TfrmBaseZimra::CalculateOrderString(DBGrid *grid, int nColumn)
{
    Field *f = grid == dbgMaster ? MasterColumnField(nColumn) : grid ? grid->columnField(nColumn) : nullptr;
    return f ? m_master->orderExpression(f, FNoTrimDateInOrderBY) : QString();
}

void TfrmBaseZimra::RefreshMaster()
{
    // The work runs in a fixed order: sort, filter, finished query, close, open, then the states
    // that depend on the result. The query is complete before the dataset is closed. Flags set
    // here are read by the events that closing and opening raise.
    m_master->firstRefresh = false;
    m_master->inRefresh = true;
    plemptyMaster->setVisible(false);
    BusyList busy(quMaster);

    // Order by the sorted column.
    if (FColumnsAutoSort && m_master->sort != 0) {
        // A sort of 2 means column 1 ascending and -2 the same column descending. The comparison
        // with the column count guards against a sort kept from a wider grid. With no sort at all
        // OrderString is left untouched, so an order set elsewhere stays in force.
        const int column = std::abs(m_master->sort) - 1;
        if (column < m_master->columnCount()) {
            Field *f = MasterColumnField(column);
            if (f && !f->origin().isEmpty()) {
                // An origin with OR is a compound expression and gets no order; the list then
                // opens unsorted on that column.
                OrderString = hasOr(f->origin())
                    ? QString()
                    : QStringLiteral(" ORDER BY ") + CalculateOrderString(dbgMaster, column);
                if (!OrderString.isEmpty())
                    OrderString += m_master->sort > 0 ? QStringLiteral(" ASC") : QStringLiteral(" DESC");
            } else {
                const QString message = QStringLiteral("A(z) \"%1\" mező tartalma érvénytelen!")
                                            .arg(f ? f->fieldName() : QString::number(column + 1));
                ErrorSaveFile(message);
                ShowErrorMessage(message);
                // The sort is dropped so that the next refresh does not report the same error. The
                // list still opens, without an order.
                m_master->sort = 0;
                OrderString.clear();
            }
        }
    }
    // These lines describe the filter for people, not for the database. Those of the search come
    // first; the cells' lines are appended after CalculateWhereString, which has to run before
    // because it fills FSzukitesek.
    FMasterSzukitesek = FullMetaSearchSzukitesekString.isEmpty()
        ? QStringList()
        : FullMetaSearchSzukitesekString.split(QLatin1Char('\n'));
    WhereString = CalculateWhereString(plMasterFilter);
    FMasterSzukitesek << FSzukitesek;
    // The cells' values are bound; the text of their conditions names the same parameters.
    ListFilter filter = m_master->buildFilter();
    // Search text and cells end up in one filter, so both apply at the same time.
    filter.addSearch(FullMetaSearchString);
    // Dialogs and choosers are never limited, so every record can be picked there. Elsewhere, with
    // the right and MindenTetelMegjelenitese set, FTopNumber applies, 500 unless changed; in other
    // cases 0 is passed.
    const bool limited = m_master->rights.CanSelectTopN && BorderStyle() != bsDialog
        && GetFormStyle() != FormStyleModal;
    const ListQuery query = m_master->listQuery(filter, WhereString, OrderString,
                                                limited && MindenTetelMegjelenitese ? FTopNumber : 0);
    // Replaces the cells' condition with the one of the finished query. The copy in
    // SaveWhereString outlasts the opening, after which WhereString is cleared.
    WhereString = query.where();
    SaveWhereString = WhereString;
    // The fmFilter bit follows the condition really used, whatever set it before; the other bits
    // are kept.
    SetFilterSettings(WhereString.isEmpty() ? FFilterSettings & ~fmFilter : FFilterSettings | fmFilter);
    const QString built = query.sql();

    // Closing raises quMasterBeforeClose, which remembers the current record for relocation, so it
    // has to happen before the new SQL is applied.
    quMaster->close();
    // Written before the opening, so a query that fails is in the log as well.
    if (SaveMasterSQL)
        saveQueryLog(query.finalSql());
    query.applyTo(*quMaster);
    openWithFallback(built);

    // The list's own rules after opening.
    if (quMaster->state() == DatasetState::Browse) {
        m_master->inInsert = false;
        m_master->inEdit = false;
    }
    // A list without rows keeps its previous EnabledModify, as there is no record the question
    // could be about.
    const bool hasRows = quMaster->isActive() && !quMaster->isEmpty();
    if (hasRows && m_master->rights.CanModify)
        SetEnabledModify(GetEnabledModifyJog());
    FileSaveMasterAs->setEnabled(hasRows && m_master->rights.CanVisibleSaveas);
    // quMasterAfterOpen clears this flag too, but only if the list really opened. Here it is
    // cleared in any case, otherwise later scrolls would be taken for part of a refresh.
    m_master->inRefresh = false;
    updateSortMarker();
}

// The callback clears the filter flags, so that the button does not announce a filter the template
// query does not have.
bool TfrmBaseZimra::openWithFallback(const QString &builtSql)
{
    // On a failure the list returns to its template: no filter, no order, no row limit.
    return OpenListWithFallback(*this, *quMaster, builtSql, m_master->sqlTemplate, [this] { SetFilterSettings(0); });
}

void TfrmBaseZimra::saveQueryLog(const QString &text)
{
    SaveListQueryLog(objectName(), QStringLiteral("quMaster"), text);
}

// ---------------------------------------------------------------------------
// Filter row

QString TfrmBaseZimra::FormatOrigin(const QString &Prefix, const QString &Origin, const QString &Suffix)
{
    // Each piece of the origin gets the same prefix and suffix, with blanks between. Prefix
    // "UPPER(", origin "A.Nev" and suffix ")" give "UPPER( A.Nev )" for that piece.
    return FormatOrigins(
        Origin, [&](const QString &piece) { return Prefix + QLatin1Char(' ') + piece + QLatin1Char(' ') + Suffix; });
}

QString TfrmBaseZimra::FormatOrigins(const QString &Origin, const std::function<QString(const QString &)> &condition)
{
    return FormatFilterOrigins(Origin, condition);
}

QString TfrmBaseZimra::SetLabelCaption(QLabel *lbl, int MaxWidth, const QString &MarkerString)
{
    return FitLabelCaption(lbl, MaxWidth, MarkerString);
}

QList<QWidget *> TfrmBaseZimra::FilterControls(QWidget *panel) const
{
    return ListPane::FilterControlsOf(panel);
}

ListPane *TfrmBaseZimra::paneOfPanel(const QWidget *panel) const
{
    // Panes are created with the window as parent, so direct children are enough. A window with a
    // second list finds its pane the same way; for a panel of no pane the result is null, and the
    // callers then do nothing or return an empty result.
    for (ListPane *pane : findChildren<ListPane *>(Qt::FindDirectChildrenOnly))
        if (pane->filterPanel == panel)
            return pane;
    return nullptr;
}

void TfrmBaseZimra::PutFilterFields(DBGrid *grid, QWidget *panel)
{
    ListPane *pane = paneOfPanel(panel);
    if (!pane || pane->grid != grid)
        return;
    // The result tells whether a cell received a starting value, from FilterControlValues for
    // example.
    const bool anyInitial = pane->buildFilterRow(FilterControlValues, programIdentity().ProgramType == 24);
    if (pane != m_master)
        return;
    // Values given before the row was built filter the list at once.
    if (anyInitial)
        timMaster->start();
    // Cells built during an edit would come up enabled; this locks them like the rest of the
    // filter row.
    if (quMaster->isEditing())
        EditMode(true, grid, panel, plMasterClient);
}

void TfrmBaseZimra::ComboBoxFill(QComboBox *cb, Field *NField)
{
    FillLookupCombo(cb, NField);
}

// Besides returning the condition, this replaces FSzukitesek with the lines describing the panel's
// filter. An unknown panel leaves it empty. The query made here serves only to turn the filter
// into text in the pane's dialect and is never opened.
QString TfrmBaseZimra::CalculateWhereString(QWidget *panel)
{
    FSzukitesek.clear();
    ListPane *pane = paneOfPanel(panel);
    if (!pane)
        return QString();
    const ListFilter filter = pane->buildFilter();
    FSzukitesek = filter.lines();
    ListQuery query(pane->query->dialect(), QString());
    query.setFilter(filter);
    return query.where();
}

// Differs from SetHitFilterwhere in two points: the search text is also kept in
// Regsave_SearchString, and FInParamFilter becomes true. Neither calls RefreshMaster itself.
void TfrmBaseZimra::SetFilterwhere(const QString &RegsaveSearchString, const QString &FieldNameString,
                                   const QString &ValueString)
{
    if (!RegsaveSearchString.isEmpty())
        Regsave_SearchString = RegsaveSearchString;
    presetFilter(RegsaveSearchString, FieldNameString, ValueString, true);
}

void TfrmBaseZimra::SetHitFilterwhere(const QString &RegsaveSearchString, const QString &FieldNameString,
                                      const QString &ValueString)
{
    presetFilter(RegsaveSearchString, FieldNameString, ValueString, false);
}

// Search text and field value are independent, and either may be missing. An empty search leaves
// the present one in place.
void TfrmBaseZimra::presetFilter(const QString &search, const QString &fieldName, const QString &value, bool param)
{
    if (!search.isEmpty()) {
        FInParamFilter = param;
        FullMetaSearchString = search;
        SetFilterSettings(FFilterSettings | fmFullMetaSearch);
    }
    if (Field *f = fieldName.isEmpty() ? nullptr : quMaster->findField(fieldName)) {
        // Replaces the description of the search, for example "Kód=12" for the label "Kód" and the
        // value 12. The value itself goes into the filter cell and is used like one typed there.
        FullMetaSearchSzukitesekString = f->displayLabel() + QLatin1Char('=') + value;
        SetFilterFieldvalue(plMasterFilter, f, value);
    }
}

bool TfrmBaseZimra::SetFilterFieldvalue(QWidget *panel, Field *MField, const QString &MValues)
{
    ListPane *pane = paneOfPanel(panel);
    return pane && pane->setFilterFieldValue(MField, MValues);
}

// An index outside the grid's columns changes nothing. If the column has no cell, the panel is
// recorded instead: no focus is set, but SetFirst still keeps away.
void TfrmBaseZimra::SetFilterControlFocus(int ColumnIndex)
{
    if (ColumnIndex < 0 || ColumnIndex >= dbgMaster->datasetModel()->columnCount())
        return;
    if (QWidget *target = m_master->filterControlOfColumn(ColumnIndex)) {
        target->setFocus(Qt::OtherFocusReason);
        FActiveFilterControl = target;
    } else {
        FActiveFilterControl = plMasterFilter;
    }
}

void TfrmBaseZimra::SetFilterControlFocus()
{
    // From now on the last entered column is stored with the settings; the read below gets it back
    // at the next opening, or 0 if none is stored.
    AutoSaveActiveFilterControlIndex = true;
    const int index = RegIniFile()
        ? RegIniFile()->readInteger(GetRegSectionName(), QStringLiteral("LastEnteredFilterControlIndex"), 0)
        : 0;
    SetFilterControlFocus(index);
}

QStringList TfrmBaseZimra::FilterCellValues() const
{
    return m_master->filterCellValues();
}

// Restarting the timer with each change makes one refresh out of a run of keystrokes. With a delay
// of 1000 ms and changes at 0, 300 and 600 ms the list is read at about 1600 ms. Cells whose field
// belongs to another dataset are ignored, so they do not reload this list.
void TfrmBaseZimra::QueryFilterChange(QObject *Sender)
{
    auto *w = qobject_cast<QWidget *>(Sender);
    Field *f = w ? FilterControlField(w) : nullptr;
    if (!f || f->dataset() != quMaster)
        return;
    timMaster->stop();
    timMaster->start();
}

// The column's number is kept and not the control, because the cells may be rebuilt and a number
// can be stored in the settings. A field without a column in this list leaves the last value as it
// was.
void TfrmBaseZimra::QueryFilterEnter(QObject *Sender)
{
    auto *w = qobject_cast<QWidget *>(Sender);
    Field *f = w ? FilterControlField(w) : nullptr;
    if (!f)
        return;
    if (const int column = m_master->columnOfField(f); column >= 0)
        LastEnteredFilterControlIndex = column;
}

void TfrmBaseZimra::filterTimerFired()
{
    // A QTimer repeats unless told otherwise; stopping it gives one refresh for each start.
    timMaster->stop();
    // A record being edited is never thrown away by a refresh; the filter takes effect at
    // the refresh after the save.
    if (quMaster->isEditing())
        return;
    if (m_master->inFilter)
        m_master->rights.GetRequiredHitListResult = false;
    RefreshMaster();
}

// FInClearControls stays true through the whole pass, so code reached from a cell's change can
// tell clearing from typing. Both flags are down again when the method returns.
void TfrmBaseZimra::ClearControls(QWidget *panel)
{
    FInClearControls = true;
    ListPane::ClearFilterControlsOf(panel, [this] { FInClearControlsLast = true; });
    FInClearControls = false;
    FInClearControlsLast = false;
}

QString TfrmBaseZimra::GetTrueFalse(Field *field, bool bValue)
{
    // Display values hold the text for true before the semicolon and the one for false after it:
    // "Van;Nincs" gives "Van" for true and "Nincs" for false. Without display values, or for
    // another kind of field, the answer is "Igen" or "Nem".
    if (field && field->kind() == FieldKind::Boolean && !field->displayValues().isEmpty()) {
        const QString values = field->displayValues();
        const int semi = values.indexOf(QLatin1Char(';'));
        if (semi < 0)
            return bValue ? QString() : values;
        return bValue ? values.left(semi) : values.mid(semi + 1);
    }
    return bValue ? QStringLiteral("Igen") : QStringLiteral("Nem");
}

// Change the flags through this method, because inFilter and the button text have to agree with
// them. A search outranks the cells: with both bits set the button shows "*", with fmFilter alone
// "+", with none "...".
void TfrmBaseZimra::SetFilterSettings(TFilterSettings Value)
{
    FFilterSettings = Value;
    m_master->inFilter = Value != 0;
    if (Value == 0)
        m_master->rights.GetRequiredHitListResult = false;
    const QString glyph = (Value & fmFullMetaSearch) ? QStringLiteral("*")
        : (Value & fmFilter)                         ? QStringLiteral("+")
                                                     : QStringLiteral("...");
    btnBaseMasterFilter->setText(glyph);
}

// The right and the menu item that switches the limit go together, so the item does not appear
// where the limit could not apply.
void TfrmBaseZimra::SetCanSelectTopN(bool b)
{
    m_master->rights.CanSelectTopN = b;
    TalalatiListaSzukitese->setVisible(b);
}

// isVisibleTo leaves the state of the window itself out, so the answer is also right before the
// window is shown.
bool TfrmBaseZimra::VisibleFind() const
{
    return plMasterTop->isVisibleTo(this);
}

void TfrmBaseZimra::SetMasterDBGridHitList(bool Value)
{
    m_master->rights.CanDBGridHitList = Value;
    ActAllView->setVisible(Value);
    // The user's own view also needs a UserID field in the dataset.
    ActUserView->setVisible(Value && quMaster->findField(QStringLiteral("UserID")));
    ActMasterSearchPrint->setVisible(Value);
}

void TfrmBaseZimra::SetInactiveGridCellsColorize(bool on)
{
    FInactiveGridCellsColorize = on;
    dbgMaster->viewport()->update();
}

void TfrmBaseZimra::SetCanDropDownInBrowseMode(bool Value)
{
    // The drop-down lists of the edit area follow their data source's state: they open only
    // while the record is being edited (the controls are read-only while browsing).
    m_master->rights.CanDropDownInBrowseMode = Value;
}

void TfrmBaseZimra::MasterDatavisible(bool bvalue)
{
    if (!m_master->rights.CanDBGridHitList)
        return;
    // With an edit area visible from the start, the pages and SbMastervisible take turns: true
    // shows the pages, false the other one. The area itself stays visible either way.
    if (Default_plMasterClient_Visible) {
        pageMaster->setVisible(bvalue);
        plMasterClient->setVisible(true);
        SbMastervisible->setVisible(!bvalue);
        m_master->inVisiblePage = bvalue;
        ActVisiblepagemaster->setVisible(plMasterClient->isVisible() && !bvalue
                                         && m_master->rights.GetRequiredHitListResult);
    } else {
        // With an area hidden at first, false brings it up with SbMastervisible, but only if a hit
        // list result is wanted. True hides SbMastervisible again, and the area then stays only if
        // the pages are visible.
        const bool show = !bvalue && m_master->rights.GetRequiredHitListResult;
        ActVisiblepagemaster->setVisible(show);
        plMasterClient->setVisible(show || pageMaster->isVisible());
        SbMastervisible->setVisible(show);
        if (show && pageMaster->isVisible())
            pageMaster->setVisible(false);
        m_master->inVisiblePage = pageMaster->isVisible();
    }
}

// ---------------------------------------------------------------------------
// Other

QString TfrmBaseZimra::TempTablaNev(const QString &tabla) const
{
    // For the table name "Lista" and the number 17 the result is "Lista_17".
    return tabla + QLatin1Char('_') + QString::number(m_tempNumber);
}

void TfrmBaseZimra::setDialogMaxWin()
{
    HostWindow()->setMaximumSize(1000, 700);
}

void TfrmBaseZimra::showSpecialInfo()
{
    QString text;
    // The first field identifies the current record. A closed dataset has no value to show, so
    // only parameters and SQL follow.
    if (quMaster->isActive() && quMaster->fieldCount() > 0) {
        Field *first = quMaster->field(0);
        text = first->fieldName() + QLatin1Char('=') + first->asString();
    }
    text += QLatin1Char('\r') + GetAdoQueyReadParametersNameAndValue(*quMaster) + QStringLiteral("\r\n")
        + quMaster->sql();
    ShowInformationMessage(text);
}

// ---------------------------------------------------------------------------
// Output

void TfrmBaseZimra::SaveMasterAs(const QString &fileName, int filterIndex)
{
    SaveListAs(*this, *m_master, fileName, filterIndex);
}

void TfrmBaseZimra::ImportMaster(const QString &fileName)
{
    ImportIntoList(*this, *m_master, fileName);
    // Posts of a bulk append do not refresh the list one by one, so it is read once here when the
    // import is over.
    RefreshMaster();
}

bool TfrmBaseZimra::SaveMasterToXMLFile(Dataset *dsTable, const QString &szFileName, const QString &Tablename)
{
    return SaveListToXMLFile(*this, dsTable, szFileName, Tablename);
}

bool TfrmBaseZimra::SetDbGridFieldsvisible(DBGrid *grid)
{
    SettingsKey *ri = RegIniFile();
    if (!grid || !ri || !grid->dataSource() || !grid->dataSource()->dataset())
        return false;
    // Only hides columns: a field that is already invisible is skipped, so nothing is shown again
    // here.
    for (Field *f : grid->dataSource()->dataset()->fields())
        if (f->isVisible() && !SetRegistryField(*ri, GetRegSectionName(), grid->objectName(), true, true, f))
            f->setVisible(false);
    return false;
}
