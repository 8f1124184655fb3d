/*
 * Assembles a list window around one master pane and runs its life from construction to closing.
 * The constructors build the layout, copy the pane's parts into members and route its events to
 * virtual handlers; FormCreate then sets defaults, applies rights and reads the settings, in that
 * order. A descendant must give the list its SQL and visible fields before FormCreate, which keeps
 * that SQL as the refresh template. The rights sit in the master pane's rights record, shared by
 * the setters, UpdateJog and the settings code. Keys and focus changes reach eventFilter through
 * an application-wide filter that FormDestroy removes.
 */
#include "common/ui/lists/BaseZimra.h"
#include "common/ui/lists/ListRoutines.h"
#include "common/ui/lists/ListWindowSupport.h"
#include "common/ui/lists/ListWindowKeys.h"
#include "common/ui/lists/ZimraActions.h"
#include "ui_BaseZimra.h"

#include "common/model/base/DBCommFunc.h"
#include "common/ui/base/AdminDataPanel.h"
#include "common/model/base/DataModule.h"
#include "common/model/base/DatabaseErrorText.h"
#include "common/model/base/ErrorLog.h"
#include "common/model/base/ProgramIdentity.h"
#include "common/model/base/UserIds.h"
#include "common/model/lib/CommFunc.h"
#include "platform/data/Dialect.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "common/ui/controls/DateFilterPanel.h"
#include "common/ui/base/Progress.h"
#include "common/model/base/RegistryField.h"
#include "common/ui/base/SelectJogmezofield.h"
#include "common/ui/base/Selectgridvisible.h"
#include "common/ui/output/ExportFieldUtils.h"
#include "common/ui/output/Import.h"
#include "common/ui/output/MemoPrint.h"
#include "common/ui/output/SQLExport.h"
#include "common/ui/output/SaveXLS.h"
#include "platform/files/XmlWriter.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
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

// ---------------------------------------------------------------------------
// Construction

TfrmBaseZimra::TfrmBaseZimra(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmDBBase(AOwner, nUser, nType, nFormStyle)
{
    createZimraDesign();
}

TfrmBaseZimra::TfrmBaseZimra(TDBFormParams *pParams)
    : TfrmDBBase(pParams)
{
    createZimraDesign();
}

// The body runs while m_panes is still alive. The disconnect drops the modelReset lambda of
// connectPane, which reads FColumnsAutoSort, a member that is gone once this destructor has
// finished.
TfrmBaseZimra::~TfrmBaseZimra()
{
    // The lists die with the base widget after the window's parts are gone: their grids'
    // resets must not reach them then.
    for (ListPane *pane : panes())
        disconnect(pane->grid->datasetModel(), nullptr, this, nullptr);
}

void TfrmBaseZimra::createZimraDesign()
{
    // The window's fixed layout; the window keeps the name its class gives it at creation.
    const QString name = objectName();
    // A local set of pointers: the widgets belong to the window and outlive it, but anything
    // needed after this function has to be copied into members here.
    Ui::frmBaseZimra ui;
    ui.setupUi(this);
    // Put back even when it was empty, because setupUi gives a nameless window the name from the
    // design.
    setObjectName(name);
    m_tempNumber = Dialect::newTempNumber();
    // The list: its dataset, grid, filter row, edit area, bar and list actions.
    m_master = ui.plMaster;
    m_master->attach(*this, ListPane::Role::Master);
    // Must come before the lines below, which already use timMaster, lbMasterKotelezo and
    // quMaster, all null until this call.
    takeFromPane(*m_master);
    m_master->insertAction = aInsertDS;
    m_master->editAction = aEditDS;
    m_master->deleteAction = aDeleteDS;
    // Starts with the default of 1000 ms; SerializeRegIniFile sets the interval again once the
    // stored delay is known.
    timMaster->setInterval(m_nFilterDelay);

    // The window's actions, the bottom bar's buttons and the popup menus.
    m_actions = std::make_unique<ZimraActions>(*this, ui);

    SetupRequiredLabel(lbMasterKotelezo, this);

    m_keys = std::make_unique<ListWindowKeys>(*this);
    // Asks for the lists at the time of use, so a pane that a descendant connects later is covered
    // too.
    m_keys->panes = [this] { return panes(); };
    m_keys->focusNext = [this](bool next) { focusNextPrevChild(next); };
    // CanClose cancels a running edit and answers false, so the first Esc only leaves the edit and
    // a second one closes the window. A chooser ends with IDCANCEL, so PickModal leaves the
    // caller's value alone.
    m_keys->escape = [this] {
        if (CanClose()) {
            if (isChooser())
                SetModalResult(IDCANCEL);
            else
                Close();
        }
    };
    m_keys->clearLookup = [this] { ClearDBLookupComboBox(this); };
    // Installed on the application, so eventFilter also sees events of objects outside this window
    // and has to check what it is watching. FormDestroy takes it off again.
    qApp->installEventFilter(this);
    // The master is connected first, which keeps it at the head of m_panes. The handlers below are
    // assigned afterwards so that they are the ones in force for the master list.
    connectPane(*m_master);
    // The master list's events reach the system-named handlers descendants override.
    quMaster->afterScroll = [this](Dataset &d) { quMasterAfterScroll(d); };
    // The lambdas call the virtual handlers when the event happens, not now, so a descendant's
    // override is reached although this runs in the base constructor.
    quMaster->onNewRecord = [this](Dataset &d) { quMasterNewRecord(d); };
    // Goes through masterBeforePost rather than straight to quMasterBeforePost, so that a
    // document's checks come before the handler descendants override.
    quMaster->beforePost = [this](Dataset &d) { masterBeforePost(d); };
    quMaster->afterCancel = [this](Dataset &d) { quMasterAfterCancel(d); };
    quMaster->onStateChange = [this](Dataset &d) { quMasterStateChange(d); };
    quMaster->beforeDelete = [this](Dataset &d) { quMasterBeforeDelete(d); };
    m_master->dataChange = [this](Field *f) { dsMasterDataChange(f); };
}

// Copies pointers once and takes no ownership. If the pane later replaced one of its parts, the
// window's member would still point to the old one.
void TfrmBaseZimra::takeFromPane(ListPane &pane)
{
    plMaster = &pane;
    quMaster = pane.query;
    dsMaster = pane.source;
    quMasterDelete = pane.deleteCommand;
    timMaster = pane.timer;
    splMaster = pane.splitter;
    plMasterTopGrid = pane.topGrid;
    plMasterTop = pane.top;
    lbMasterSzukites = pane.szukites;
    plMasterFilter = pane.filterPanel;
    btnBaseMasterFilter = pane.filterButton;
    plMasterGrid = pane.gridPanel;
    dbgMaster = pane.grid;
    plemptyMaster = pane.emptyLabel;
    plMasterClient = pane.client;
    pageMaster = pane.pages;
    SbMastervisible = pane.pagesVisible;
    plMasterBottom = pane.bottom;
    btnOK = pane.okButton;
    btnMasterPost = pane.postButton;
    btnMasterCancel = pane.cancelButton;
    btnMasterAppend = pane.appendButton;
    btnMasterEdit = pane.editButton;
    lbMasterKotelezo = pane.requiredLabel;
    btnHelp = pane.helpButton;
    btnMegsem = pane.megsemButton;
    btnExit = pane.exitButton;
    actRefreshMaster = pane.refresh;
    actClearMasterFilters = pane.clearFilters;
    actMasterFilterPanelShow = pane.filterPanelShow;
    FileSaveMasterAs = pane.saveAs;
    FileMasterImport = pane.import;
    ActsetMasterfieldreg = pane.setFieldReg;
    ActMasterjogfield = pane.jogField;
    ActMasterJogAction = pane.jogAction;
    ActVisiblepagemaster = pane.visiblePage;
    ActAllView = pane.allView;
    ActUserView = pane.userView;
    ActMasterSearchPrint = pane.searchPrint;
    aNewsearschfield = pane.newSearchField;
    ActdbgMasterSetcolumns = pane.setColumns;
    actElemNyomtat = pane.elemNyomtat;
    actListaNyomtat = pane.listaNyomtat;
}

QList<ListPane *> TfrmBaseZimra::panes() const
{
    return m_panes;
}

// Compares addresses, not names. A dataset that is no pane's query gets the master pane, so
// callers receive a valid pane but can't tell from it that the dataset was foreign.
ListPane &TfrmBaseZimra::paneOf(const Dataset &ds) const
{
    for (ListPane *pane : panes())
        if (pane->query == &ds)
            return *pane;
    return *m_master;
}

// Call it once per pane: a second call would list the pane twice and double its connections, so
// one timeout would run ListFilterDelayOver twice.
void TfrmBaseZimra::connectPane(ListPane &pane)
{
    m_panes << &pane;
    pane.connectEvents(*this);
    ListPane *p = &pane;
    // Calls a virtual method with the pane, so a single override can treat the window's lists
    // differently.
    connect(pane.timer, &QTimer::timeout, this, [this, p] { ListFilterDelayOver(*p); });
    connect(pane.grid->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this, p](int column) { ListTitleClick(*p, column); });
    // A reset of the model rebuilds the grid's columns, so widths and sort marker are put back
    // each time. The window is the context object, which is what lets the destructor cut this
    // connection.
    connect(pane.grid->datasetModel(), &QAbstractItemModel::modelReset, this, [this, p] {
        p->applyColumnWidths();
        p->updateSortMarker(FColumnsAutoSort);
    });
    pane.grid->viewport()->installEventFilter(this);
}

// ---------------------------------------------------------------------------
// Creation, showing, closing

void TfrmBaseZimra::FormCreate(QObject *Sender)
{
    const ProgramIdentity &program = programIdentity();
    // 1. The service user's rule (the registry program's windows apply it themselves).
    if (!programIdentity().KeepsFieldRights())
        SetUjModositTorolVisibleCsaladsegites();
    SpecilisquMaster->setVisible(UserID() == ServiceUserID);
    // 2.
    FMasterDataChanged = false;
    // Keeps the row limit off: IsTopNSelect needs both this right and MindenTetelMegjelenitese. A
    // descendant that wants the limit switches it on after the inherited FormCreate, otherwise
    // this line undoes it.
    SetCanSelectTopN(false);
    FTopNumber = 500;
    FNoTrimDateInOrderBY = false;
    // 3. Program-type rules.
    if (program.OpensListsOnFirstPage() && pageMaster->count() > 0)
        pageMaster->setCurrentIndex(0);
    if (program.HidesListColumnSetup())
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
    // Opens modifying for now; UpdateJog below closes it again when the user lacks the window's
    // right.
    SetCanModify(true);
    m_master->rights.CanModifyJog = true;
    m_master->rights.CanUserModify = true;
    m_master->rights.GetUserModify = true;
    m_master->rights.CanUserMustvisibleowner = false;
    FInClearControls = false;
    FInClearControlsLast = false;
    // Deleting stays off until a descendant turns it on after the inherited FormCreate; UpdateJog
    // grants only inserting and modifying.
    SetCanDelete(false);
    SetVisibleMasterSaveas(false);
    SetVisibleFileMasterImport(false);
    SetCanDropDownInBrowseMode(false);
    FInactiveGridCellsColorize = true;
    AutoRefresh = true;
    // Just a starting value: the settings read further down replace it with MasterFiltertoreg.
    m_master->rights.CanFiltersavetoreg = false;
    // 9.
    UpdateJog();
    // 10.
    FullMetaSearchString.clear();
    FullMetaSearchSzukitesekString.clear();
    DetailSearchWhereString.clear();
    SaveWhereString.clear();
    SetFilterSettings(0);
    FRXLookupSourceRefresh = true;
    // 11. The database window's creation, then the settings.
    TfrmDBBase::FormCreate(Sender);
    // Has to follow the defaults above, since stored values are meant to replace them, and precede
    // the lines below that use MasterDebug and MindenTetelMegjelenitese.
    OpenRegIniFile(true);
    // 12.
    m_master->inFilter = false;
    FInParamFilter = false;
    m_master->inInsert = false;
    m_master->inEdit = false;
    if (!Regsave_SearchString.isEmpty()) {
        FInParamFilter = true;
        FullMetaSearchString = Regsave_SearchString;
        // Adds a bit and keeps the modes already set: with fmFilter (1) on, the result is 1 | 2 =
        // 3.
        SetFilterSettings(FFilterSettings | fmFullMetaSearch);
    }
    // 13.
    m_keys->enterInsteadOfTab = true;
    m_keys->escKeyToClose = true;
    FConfirmDelete = true;
    // 15.
    m_master->inRefresh = false;
    if (m_master->rights.CanSetFirstPage && pageMaster->count() > 0)
        pageMaster->setCurrentIndex(0);
    // 17.
    m_szFindField.clear();
    // Like the find field cleared above, a sort set before FormCreate is lost here; set both after
    // the inherited call.
    m_master->sort = 0;
    // 19.
    SetMasterDBGridHitList(false);
    m_master->rights.GetRequiredHitListResult = true;
    m_master->rights.CanVisiblePage = true;
    m_master->inVisiblePage = true;
    aNewsearschfield->setVisible(MasterDebug);
    aNewsearschfield->setEnabled(MasterDebug);
    FGetMasterSearchFields = false;
    ActVisiblepagemaster->setVisible(false);
    // 21.
    m_master->rights.CanLog = false;
    // The window is not on screen yet, so isVisible would be false whatever the design says;
    // isVisibleTo tells whether the panel would show along with the window.
    m_master->clientShownByForm = plMasterClient->isVisibleTo(this);
    m_master->clientHeight = plMasterClient->height();
    // 22. The grid's columns.
    bool anyColumn = false;
    // One visible declared field is enough. With none, the grid would have no column to show, so
    // the setup below is skipped and the error message appears instead.
    for (Field *f : quMaster->fields())
        anyColumn = anyColumn || f->isVisible();
    if (anyColumn) {
        // Columns a setting hides stay hidden while the window is open.
        m_master->applyColumnSettings(RegIniFile(), GetRegSectionName());
        // Ticks the action from the stored flag; FormClose copies the tick back into it.
        TalalatiListaSzukitese->setChecked(MindenTetelMegjelenitese);
        if (program.HidesListHelp())
            actSugo->setVisible(false);
        if (program.MaximizesListWindows() && !isDialog() && BorderStyle() != bsDialog)
            HostWindow()->setWindowState(HostWindow()->windowState() | Qt::WindowMaximized);
    } else {
        ShowErrorMessage(QStringLiteral("Nem vettél fel a master gridbe egyetlen egy mezőt sem!"));
    }
}

void TfrmBaseZimra::showEvent(QShowEvent *event)
{
    TfrmDBBase::showEvent(event);
    // A window with a sizeable border opens maximised.
    if (BorderStyle() == bsSizeable && !isDialog())
        HostWindow()->setWindowState(HostWindow()->windowState() | Qt::WindowMaximized);
    // A filter panel with at most one widget inside counts as having no filter cells, and the
    // focus goes to the grid.
    if (plMasterFilter->isVisible() && plMasterFilter->findChildren<QWidget *>().size() > 1)
        SetFirst(plMasterFilter);
    else
        SetFirst(plMasterGrid);
    // Brings up the first page whose tab is visible: with page 0 hidden and page 1 shown, index 1
    // becomes current. It happens at each show and overrides the page chosen in FormCreate.
    for (int i = 0; i < pageMaster->count(); ++i) {
        if (pageMaster->isTabVisible(i)) {
            pageMaster->setCurrentIndex(i);
            break;
        }
    }
    // Delayed to the next turn of the event loop, so listeners run after this show event has been
    // handled. With the window as context, nothing is emitted if it is destroyed first.
    QTimer::singleShot(0, this, [this] { Q_EMIT OnAfterShow(); });
}

void TfrmBaseZimra::FormClose(QObject *Sender, TCloseAction &Action)
{
    TfrmDBBase::FormClose(Sender, Action);
    MindenTetelMegjelenitese = TalalatiListaSzukitese->isChecked();
}

void TfrmBaseZimra::FormDestroy(QObject *Sender)
{
    qApp->removeEventFilter(this);
    // Without this, a filter delay still running could read the list again while the window is
    // being taken down.
    timMaster->stop();
    TfrmDBBase::FormDestroy(Sender);
    if (ShowModifyUser())
        ShowAdminDataEx(DataModule1, nullptr, true);
    if (quMaster->isActive()) {
        // An unfinished edit is dropped, not saved, before the dataset closes.
        if (quMaster->isEditing())
            quMaster->cancel();
        quMaster->close();
    }
}

void TfrmBaseZimra::SetMDIForm()
{
    TfrmDBBase::SetMDIForm();
    m_actions->showCloseButtons(false);
}

void TfrmBaseZimra::SetDialogForm()
{
    TfrmDBBase::SetDialogForm();
    m_actions->showCloseButtons(true);
    RefreshOkBtn();
}

// ---------------------------------------------------------------------------
// Settings

void TfrmBaseZimra::SerializeRegIniFile(SettingsKey &riName, bool bRead)
{
    TfrmDBBase::SerializeRegIniFile(riName, bRead);
    const QString section = GetRegSectionName();
    const QString query = quMaster->objectName();
    if (bRead) {
        m_master->setGridColor(
            colorFromTColor(riName.readInteger(ProgramSettingsSection, QStringLiteral("MasterGridColor"), 14745342)));
        const int timeout = riName.readInteger(ProgramSettingsSection, QStringLiteral("COMMANDTIMEOUT"), 0);
        // A program-wide timeout other than 0 wins over the window's own. With COMMANDTIMEOUT 60
        // and 30 stored for this list the result is 60; with COMMANDTIMEOUT 0 it is 30, and with
        // neither stored the current value stays.
        m_master->commandTimeout = timeout != 0 ? timeout
                                                : riName.readInteger(section, query, m_master->commandTimeout);
        MasterDebug = riName.readBool(ProgramSettingsSection, QStringLiteral("MasterDebug"), false);
        SaveMasterSQL = riName.readBool(ProgramSettingsSection, QStringLiteral("SaveMasterSQL"), false);
        m_nFilterDelay = riName.readInteger(ProgramSettingsSection, QStringLiteral("FilterDelay"), 1000);
        // The timer already got an interval at construction, so a changed delay has to be handed
        // to it explicitly.
        timMaster->setInterval(m_nFilterDelay);
        // Read before MasterWhereString, because this flag decides whether the saved filter is
        // read at all.
        m_master->rights.CanFiltersavetoreg = riName.readBool(section, QStringLiteral("MasterFiltertoreg"), false);
        MindenTetelMegjelenitese = riName.readBool(section, QStringLiteral("MindenTetelMegjelenitese"), true);
        // The last filter returns as the filter cells' values, never as SQL text.
        const QString saved = m_master->rights.CanFiltersavetoreg
            ? riName.readString(section, QStringLiteral("MasterWhereString"), QString())
            : QString();
        // Splitting an empty string would give a list with one empty entry, hence the check. A
        // saved text "A=1", line break, "B=2" gives two entries, one for each filter cell.
        FilterControlValues = saved.isEmpty() ? QStringList() : saved.split(QLatin1Char('\n'));
        Regsave_SearchString.clear();
    } else {
        // The index is stored only for windows that ask for it; FormCreate switches this off by
        // default.
        if (AutoSaveActiveFilterControlIndex)
            riName.writeInteger(section, QStringLiteral("LastEnteredFilterControlIndex"),
                                LastEnteredFilterControlIndex);
        riName.writeInteger(section, query, m_master->commandTimeout);
        riName.writeBool(ProgramSettingsSection, QStringLiteral("MasterDebug"), MasterDebug);
        riName.writeBool(section, QStringLiteral("MasterFiltertoreg"), m_master->rights.CanFiltersavetoreg);
        riName.writeBool(section, QStringLiteral("MindenTetelMegjelenitese"), MindenTetelMegjelenitese);
        // With the flag off, an older saved filter stays in the settings, but reading skips it as
        // long as the flag is off.
        if (m_master->rights.CanFiltersavetoreg)
            riName.writeString(section, QStringLiteral("MasterWhereString"),
                               FilterCellValues().join(QLatin1Char('\n')));
    }
}

// ---------------------------------------------------------------------------
// Rights

void TfrmBaseZimra::SetCanModify(bool Value)
{
    // Also sets EnabledModify to the same value, so an earlier SetEnabledModify(false) does not
    // survive a later SetCanModify(true).
    m_master->setCanModify(Value);
    SetEnabledModify(Value);
}

void TfrmBaseZimra::SetMasterReadOnly()
{
    SetCanInsert(false);
    SetCanModify(false);
    SetCanDelete(false);
}

void TfrmBaseZimra::SetEnabledModify(bool Value)
{
    m_master->rights.EnabledModify = Value;
    // Both flags must be on: SetEnabledModify(true) on a list whose CanModify is false leaves the
    // edit action disabled.
    aEditDS->setEnabled(Value && m_master->rights.CanModify);
}

void TfrmBaseZimra::SetVisibleMasterSaveas(bool Value)
{
    m_master->setVisibleSaveas(Value);
    // The general save action gives up Ctrl+S while the list's export is offered, because Qt
    // triggers neither of two enabled actions that share a key.
    FileSaveAs1->setShortcut(Value ? QKeySequence() : QKeySequence(Qt::CTRL | Qt::Key_S)); // the export's key
}

void TfrmBaseZimra::SetVisibleFileMasterImport(bool Value)
{
    m_master->setVisibleFileImport(Value);
    FileOpen1->setShortcut(Value ? QKeySequence() : QKeySequence(Qt::CTRL | Qt::Key_O)); // the import's key
}

void TfrmBaseZimra::UpdateJog()
{
    // A Tag of 0 means the window needs no right of its own. With any other value, a missing
    // DataModule1 counts as no right and the list becomes read-only. Deleting is switched off here
    // but not on.
    const int jog = Tag();
    if (jog != 0 && !(DataModule1 && DataModule1->IsActiveFunction(UserID(), jog))) {
        SetMasterReadOnly();
    } else {
        SetCanInsert(true);
        SetCanModify(true);
    }
}

void TfrmBaseZimra::removeAllRigths()
{
    grantAll(false);
}

void TfrmBaseZimra::SetUjModositTorolVisibleCsaladsegites()
{
    const bool service = UserID() == ServiceUserID;
    lbMasterKotelezo->setVisible(service);
    grantAll(service);
}

void TfrmBaseZimra::grantAll(bool on)
{
    // Each operation has two flags, the switch (CanInsert) and the right behind it (CanInsertJog).
    // The single setters, such as SetCanInsert, are for the switch; this one sets both.
    SetCanInsert(on);
    SetCanModify(on);
    SetCanDelete(on);
    m_master->rights.CanInsertJog = on;
    m_master->rights.CanModifyJog = on;
    m_master->rights.CanDeleteJog = on;
}

void TfrmBaseZimra::HandleDatabaseErrors(int ErrorCode, const QString &szMessage)
{
    // 547 is SQL Server's number for a constraint conflict. It gets a fixed text without the
    // engine's message; other codes go through DatabaseErrorText.
    if (ErrorCode == 547)
        ShowWarningMessage(QStringLiteral("A rekord nem törölhető!"));
    else
        ShowErrorMessage(DatabaseErrorText(ErrorCode, szMessage));
}

int TfrmBaseZimra::PickModal(QVariant &value)
{
    // The key is read after the modal loop has ended, so the list must still be open on the chosen
    // row. On any result but IDOK the caller's value stays as it was.
    const int result = ShowModal();
    if (result == IDOK)
        value = GetSelectedFieldValue();
    return result;
}

bool TfrmBaseZimra::TryDatabase(const std::function<void()> &work)
{
    // Catches DatasetError only; any other exception passes through to the caller.
    try {
        work();
        return true;
    } catch (const DatasetError &e) {
        HandleDatabaseErrors(e.code(), e.message());
        return false;
    }
}

bool TfrmBaseZimra::TryDatabaseLogged(const std::function<void()> &work)
{
    try {
        work();
        return true;
    } catch (const DatasetError &e) {
        // Written before the message box opens, so the entry doesn't wait for the user to answer
        // it.
        ErrorSaveFile(e.message());
        HandleDatabaseErrors(e.code(), e.message());
        return false;
    }
}

void TfrmBaseZimra::ErrorSaveFile(const QString &s)
{
    QString quoted = s;
    // The text is logged between single quotes, so quotes inside it are doubled: can't becomes
    // can''t.
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    // Both values go into one arg call, so a %1 or %2 inside the error text is not taken for a
    // placeholder.
    AppendErrorLog(QStringLiteral("Dátum: %1, Hiba: '%2'").arg(ErrorLogDateTime(), quoted));
}

// ---------------------------------------------------------------------------
// Chooser

void TfrmBaseZimra::SetSelectedField(Field *fdSelectedField)
{
    m_master->bindSelectedField(fdSelectedField);
    // Binding a field changes the condition for OK, so the button is worked out again at once.
    RefreshOkBtn();
}

bool TfrmBaseZimra::EnabledRecord()
{
    return quMaster->isActive() && !quMaster->isEmpty();
}

bool TfrmBaseZimra::IsSelectedItem()
{
    // With no find field set, the answer is false even when the list stands on a record. A name
    // the dataset doesn't know gives false as well.
    if (!quMaster->isActive() || m_szFindField.isEmpty())
        return false;
    Field *f = quMaster->findField(m_szFindField);
    return f && !f->isNull();
}

void TfrmBaseZimra::RefreshOkBtn()
{
    if (!isChooser()) {
        actOK->setVisible(false);
        actOK->setEnabled(false);
        return;
    }
    // An open list in browse state, with at least one row, standing on an active record; an empty
    // list keeps OK visible but disabled.
    bool ok = quMaster->state() == DatasetState::Browse && EnabledRecord() && IsActiveRecord(*quMaster);
    // A bound field adds a condition: the chosen key can only be written while that field's
    // dataset is being edited.
    if (ok && m_master->hasSelectedField())
        ok = m_master->selectedFieldEditing();
    actOK->setVisible(!quMaster->isEditing());
    actOK->setEnabled(ok);
}

// ---------------------------------------------------------------------------
// Keys, wheel, the required-fields label

bool TfrmBaseZimra::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // Moving the mouse onto the required-fields label colours the labels. The answer is false so
    // that the label still gets the event.
    if (watched == lbMasterKotelezo && type == QEvent::Enter) {
        markRequired(true);
        return false;
    }
    // Focus changes arrive from the whole application; isWidgetType must be tested first, as it is
    // what makes the static_cast valid.
    if (type == QEvent::FocusIn && watched->isWidgetType() && IsFilterControl(static_cast<QWidget *>(watched))) {
        QueryFilterEnter(watched);
        return false;
    }
    // The key handler has three answers: true swallows the event, false lets it go on to its
    // target, and no value means it wasn't concerned, so the base class decides. Without m_keys
    // the event goes to the base class too.
    if (const std::optional<bool> consumed = m_keys ? m_keys->filter(watched, event) : std::nullopt)
        return *consumed;
    return TfrmDBBase::eventFilter(watched, event);
}

void TfrmBaseZimra::markRequired(bool red)
{
    Szinez(plMasterClient, red);
}

bool TfrmBaseZimra::CanClose()
{
    // Asking has an effect: a running edit is cancelled by the question itself, and what was typed
    // is lost. Don't call it merely to test the state.
    if (quMaster->isEditing()) {
        quMaster->cancel();
        return false;
    }
    return true;
}

void TfrmBaseZimra::Szinez(QWidget *control, bool red)
{
    if (!control)
        return;
    // The normal colour comes from the window's palette, so labels return to the current theme's
    // text colour and not to a fixed one.
    PaintRequiredLabels(control, *quMaster, red ? QColor(220, 0, 0) : palette().color(QPalette::WindowText));
}

void TfrmBaseZimra::SetFirst(QWidget *control)
{
    // FActiveFilterControl is a QPointer and turns null when its control is destroyed, for example
    // when a filter row is rebuilt; focusing the first control then works again.
    if (!FActiveFilterControl)
        FocusFirstControl(control, this, m_master->rights.CanSetFirstPage);
}
// ---------------------------------------------------------------------------
// Other

void TfrmBaseZimra::setDialogMaxWin()
{
    HostWindow()->setMaximumSize(1000, 700);
}

// ---------------------------------------------------------------------------
// Output

void TfrmBaseZimra::ImportMaster(const QString &fileName)
{
    ImportIntoList(*this, *m_master, fileName);
    RefreshMaster();
}

bool TfrmBaseZimra::SetDbGridFieldsvisible(DBGrid *grid)
{
    // Matches by the grid's address. A grid that belongs to none of the window's panes is left
    // untouched.
    for (ListPane *pane : panes())
        if (pane->grid == grid)
            pane->applyColumnSettings(RegIniFile(), GetRegSectionName());
    return false;
}
