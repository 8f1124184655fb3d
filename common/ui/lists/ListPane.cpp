/*
 * Holds one list of a window, as master or detail: the pane's widgets and actions, the dataset
 * behind the grid, and the filter row over its columns. The constructor builds the widgets under
 * neutral names, and attach() then ties the pane to its form and role, names the parts and creates
 * the dataset, so it must run before the rest is used. Cells built by buildFilterRow() report
 * changes to the form's QueryFilterChange(), while buildFilter() turns their contents into the
 * ListFilter that listQuery() puts into the SQL. Dataset events go out through the hooks given to
 * connectEvents(). Around a reread, the saved location leads back to the row the user was on.
 */
#include "common/ui/lists/ListPane.h"

#include "common/model/base/DBCommFunc.h"
#include "common/model/base/DataModule.h"
#include "common/model/base/ProgramIdentity.h"
#include "common/ui/base/SelectJogmezofield.h"
#include "common/ui/controls/DateFilterPanel.h"
#include "common/model/lib/CommFunc.h"
#include "common/ui/lists/BaseZimra.h"
#include "common/ui/lists/ListOutput.h"
#include "ui_ListPane.h"
#include "platform/data/Dialect.h"
#include "platform/settings/SettingsKey.h"
#include "platform/ui/ActionList.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"

#include <QLayout>
#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

// ---------------------------------------------------------------------------
// The pane

namespace {

// A part of the pane's form and its names in the two roles.
struct PartName {
    // A function instead of a member pointer, because the parts have different widget types; each
    // entry converts its own to QObject, which is all that naming needs.
    QObject *(*part)(const Ui::ListPaneForm &form);
    const char *master;
    const char *detail;
};

const QList<PartName> &partNames()
{
    using F = Ui::ListPaneForm;
    // Built on the first call and shared by all panes, so the entries may hold nothing that
    // belongs to a single pane.
    static const QList<PartName> names = {
        {[](const F &f) -> QObject * { return f.spl; }, "splMaster", "splDetail"},
        {[](const F &f) -> QObject * { return f.plTopGrid; }, "plMasterTopGrid", "plDetailTopGrid"},
        {[](const F &f) -> QObject * { return f.plTop; }, "plMasterTop", "plDetailTop"},
        {[](const F &f) -> QObject * { return f.lbSzukites; }, "lbMasterSzukites", "lbDetailSzukites"},
        {[](const F &f) -> QObject * { return f.plFilter; }, "plMasterFilter", "plDetailFilter"},
        {[](const F &f) -> QObject * { return f.btnFilter; }, "btnBaseMasterFilter", "btnBaseDetailFilter"},
        {[](const F &f) -> QObject * { return f.plGrid; }, "plMasterGrid", "plDetailGrid"},
        {[](const F &f) -> QObject * { return f.dbg; }, "dbgMaster", "dbgDetail"},
        {[](const F &f) -> QObject * { return f.plClient; }, "plMasterClient", "plDetailClient"},
        {[](const F &f) -> QObject * { return f.sbVisible; }, "SbMastervisible", "SbDetailvisible"},
        {[](const F &f) -> QObject * { return f.page; }, "pageMaster", "pageDetail"},
        {[](const F &f) -> QObject * { return f.plBottom; }, "plMasterBottom", "plDetailBottom"},
        {[](const F &f) -> QObject * { return f.btnOK; }, "btnOK", "btnDetailOK"},
        {[](const F &f) -> QObject * { return f.btnPost; }, "btnMasterPost", "btnDetailPost"},
        {[](const F &f) -> QObject * { return f.btnCancel; }, "btnMasterCancel", "btnDetailCancel"},
        {[](const F &f) -> QObject * { return f.btnAppend; }, "btnMasterAppend", "btnDetailAppend"},
        {[](const F &f) -> QObject * { return f.btnEdit; }, "btnMasterEdit", "btnDetailEdit"},
        {[](const F &f) -> QObject * { return f.plKotelezo; }, "plMasterKotelezo", "plDetailKotelezo"},
        {[](const F &f) -> QObject * { return f.lbKotelezo; }, "lbMasterKotelezo", "lbDetailKotelezo"},
        {[](const F &f) -> QObject * { return f.btnHelp; }, "btnHelp", "btnDetailHelp"},
        {[](const F &f) -> QObject * { return f.btnMegsem; }, "btnMegsem", "btnDetailMegsem"},
        {[](const F &f) -> QObject * { return f.btnExit; }, "btnExit", "btnDetailExit"},
    };
    return names;
}

// An action of the pane's form, its names and shortcuts in the two roles and its category.
struct ActionName {
    // All actions have the same type, so a pointer to member is enough here; nameParts() applies
    // it to its own form.
    QAction *Ui::ListPaneForm::*action;
    const char *master;
    const char *detail;
    const char *masterShortcut;
    const char *detailShortcut;
    // Only the detail needs a column for this: nameParts() gives all actions of a master list the
    // category "Master".
    const char *detailCategory;
};

// Where both roles have a shortcut the two differ, for example F5 and Shift+F5, so a master and a
// detail pane in one window do not compete for a key. Keep that when adding a row.
const QList<ActionName> &actionNames()
{
    using F = Ui::ListPaneForm;
    static const QList<ActionName> names = {
        {&F::actRefresh, "actRefreshMaster", "actRefreshDetail", "F5", "Shift+F5", "DetailDataset"},
        {&F::actClearFilters, "actClearMasterFilters", "actClearDetailFilters", "Ctrl+Alt+X", "", "DetailDataset"},
        {&F::actFilterPanelShow, "actMasterFilterPanelShow", "actDetailFilterPanelShow", "", "", "DetailDataset"},
        {&F::actSaveAs, "FileSaveMasterAs", "FileSaveDetailAs", "Ctrl+S", "Ctrl+Alt+S", "File"},
        {&F::actImport, "FileMasterImport", "FileDetailImport", "Ctrl+O", "Ctrl+Alt+O", "File"},
        {&F::actSetFieldReg, "ActsetMasterfieldreg", "ActsetDetailfieldreg", "", "", "File"},
        {&F::actJogField, "ActMasterjogfield", "ActDetailjogfield", "", "", "DetailDataset"},
        {&F::actJogAction, "ActMasterJogAction", "ActDetailJogAction", "", "", "DetailDataset"},
        {&F::actVisiblePage, "ActVisiblepagemaster", "ActVisiblepageDetail", "", "", "DetailDataset"},
        {&F::actAllView, "ActAllView", "ActAllDetail", "", "", "DetailDataset"},
        {&F::actUserView, "ActUserView", "ActDetailUserView", "", "", "DetailDataset"},
        {&F::actSearchPrint, "ActMasterSearchPrint", "ActDetailSearchPrint", "", "", "DetailDataset"},
        {&F::actNewSearchField, "aNewsearschfield", "aNewsearschDetailfield", "", "", "DetailDataset"},
        {&F::actSetColumns, "ActdbgMasterSetcolumns", "ActdbgDetailSetcolumns", "", "", "DetailDataset"},
        {&F::actElemNyomtat, "actElemNyomtat", "actElemNyomtatDetail", "", "", "File"},
        {&F::actListaNyomtat, "actListaNyomtat", "actListaNyomtatDetail", "", "", "File"},
    };
    return names;
}

} // namespace

// Creates only what the form describes. The dataset, its source, the delete command and the timer
// do not exist until attach() has run.
ListPane::ListPane(QWidget *parent)
    : QWidget(parent),
      m_ui(std::make_unique<Ui::ListPaneForm>())
{
    m_ui->setupUi(this);
    // The members filled below are second pointers to the form's objects, so that code using the
    // pane need not go through m_ui. A part added to the form needs a line here and, to get its
    // role name, one in the tables above.
    const Ui::ListPaneForm &ui = *m_ui;
    splitter = ui.spl;
    topGrid = ui.plTopGrid;
    top = ui.plTop;
    szukites = ui.lbSzukites;
    filterPanel = ui.plFilter;
    filterButton = ui.btnFilter;
    gridPanel = ui.plGrid;
    grid = ui.dbg;
    client = ui.plClient;
    pages = ui.page;
    pagesVisible = ui.sbVisible;
    bottom = ui.plBottom;
    okButton = ui.btnOK;
    postButton = ui.btnPost;
    cancelButton = ui.btnCancel;
    appendButton = ui.btnAppend;
    editButton = ui.btnEdit;
    requiredPanel = ui.plKotelezo;
    requiredLabel = ui.lbKotelezo;
    helpButton = ui.btnHelp;
    megsemButton = ui.btnMegsem;
    exitButton = ui.btnExit;
    refresh = ui.actRefresh;
    clearFilters = ui.actClearFilters;
    filterPanelShow = ui.actFilterPanelShow;
    saveAs = ui.actSaveAs;
    import = ui.actImport;
    setFieldReg = ui.actSetFieldReg;
    jogField = ui.actJogField;
    jogAction = ui.actJogAction;
    visiblePage = ui.actVisiblePage;
    allView = ui.actAllView;
    userView = ui.actUserView;
    searchPrint = ui.actSearchPrint;
    newSearchField = ui.actNewSearchField;
    setColumns = ui.actSetColumns;
    elemNyomtat = ui.actElemNyomtat;
    listaNyomtat = ui.actListaNyomtat;
}

// The one-step way for a pane made in code: it builds the widgets and attaches at once. The form
// is dereferenced, so it must not be null.
ListPane::ListPane(TfrmBaseZimra *form, Role role, QWidget *parent)
    : ListPane(parent)
{
    attach(*form, role);
}

// Defined here and not in the class, because destroying m_ui needs the complete type from
// ui_ListPane.h.
ListPane::~ListPane() = default;

// The order matters: m_role goes into the names of the created objects, and setUpParts() gives the
// grid the data source that createObjects() makes.
void ListPane::attach(TfrmBaseZimra &form, Role role)
{
    // A pane is attached once; a second run would create another dataset, source and timer and
    // connect the actions again.
    Q_ASSERT(!m_form);
    m_form = &form;
    m_role = role == Role::Master ? QStringLiteral("Master") : QStringLiteral("Detail");
    // The role text is a suffix for object names: "Master" gives plMaster here, then quMaster,
    // dsMaster, quMasterDelete, timMaster and plemptyMaster.
    setObjectName(QStringLiteral("pl") + m_role);
    nameParts();
    createObjects();
    setUpActions();
    setUpParts();
}

// Gives the names for a role straight from the tables, widgets first and actions after them. The
// names of the pane itself and of the objects from createObjects() are not included.
QStringList ListPane::PartNames(Role role)
{
    QStringList names;
    for (const PartName &p : partNames())
        names << QString::fromLatin1(role == Role::Master ? p.master : p.detail);
    for (const ActionName &a : actionNames())
        names << QString::fromLatin1(role == Role::Master ? a.master : a.detail);
    return names;
}

// The grid's name set here is reused later: it is part of the filter cells' object names and of
// the keys under which column visibility is stored, so renaming it would lose stored settings.
void ListPane::nameParts()
{
    const bool master = isMaster();
    for (const PartName &p : partNames())
        p.part(*m_ui)->setObjectName(QString::fromLatin1(master ? p.master : p.detail));
    for (const ActionName &a : actionNames()) {
        QAction *action = (*m_ui).*(a.action);
        action->setObjectName(QString::fromLatin1(master ? a.master : a.detail));
        // An empty text makes an empty key sequence, which also removes a shortcut the form may
        // have set. That is how clearing the filters has Ctrl+Alt+X in the master but no key in
        // the detail.
        action->setShortcut(QKeySequence(QString::fromLatin1(master ? a.masterShortcut : a.detailShortcut)));
        action->setProperty("Category", QString::fromLatin1(master ? "Master" : a.detailCategory));
    }
    if (!master) {
        // The detail's filter row is a pixel lower; its button clears the filters.
        filterPanel->setFixedHeight(39);
        filterButton->setFixedSize(15, 22);
        filterButton->setToolTip(QStringLiteral("Szűrési feltételek törlése"));
    }
}

// Everything made here is a child of the pane and is destroyed with it.
void ListPane::createObjects()
{
    query = new Dataset(this);
    query->setObjectName(QStringLiteral("qu") + m_role);
    query->setConnectionName(TDataModule1::adbOmniraName);
    query->setFetchChunk(50);
    source = new DataSource(query, this);
    source->setObjectName(QStringLiteral("ds") + m_role);
    source->setAutoEdit(false);
    deleteCommand = new SqlCommand(this);
    deleteCommand->setObjectName(QStringLiteral("qu") + m_role + QStringLiteral("Delete"));
    deleteCommand->setConnectionName(TDataModule1::adbOmniraName);
    deleteCommand->setDataSource(source);
    timer = new QTimer(this);
    timer->setObjectName(QStringLiteral("tim") + m_role);
    // Created stopped. Once started it fires a single time after a second, and starting it again
    // while it runs begins the second anew, so a burst of starts ends in one timeout.
    timer->setSingleShot(true);
    timer->setInterval(1000);
}

void ListPane::setUpActions()
{
    // What the hit list and the field rights do is the same for every list.
    connect(searchPrint, &QAction::triggered, m_form, [this] { PrintHitList(m_form, grid); });
    // The action does nothing in a program that keeps no field rights. The check is made at each
    // trigger, not when connecting.
    connect(jogField, &QAction::triggered, m_form, [this] {
        if (programIdentity().KeepsFieldRights())
            ShowSelectjogfieldDlg(m_form, query, m_form->Tag(), QString());
    });
}

namespace {

// A right that shows or hides its dataset action and enables it with it.
void grantAction(bool &right, QAction *action, bool on)
{
    // The right is passed by reference into the pane's rights, so the stored flag and the state of
    // the action change together.
    right = on;
    action->setVisible(on);
    action->setEnabled(on);
}

} // namespace

// insertAction is not one of the form's actions and attach() does not set it. It must be assigned
// before this call, as grantAction() uses it unchecked; the same holds for editAction and
// deleteAction below.
void ListPane::setCanInsert(bool on)
{
    grantAction(rights.CanInsert, insertAction, on);
}

void ListPane::setCanModify(bool on)
{
    grantAction(rights.CanModify, editAction, on);
}

void ListPane::setCanDelete(bool on)
{
    grantAction(rights.CanDelete, deleteAction, on);
}

// Unlike the dataset rights above, this one sets only the visibility and makes no setEnabled()
// call.
void ListPane::setVisibleSaveas(bool on)
{
    rights.CanVisibleSaveas = on;
    saveAs->setVisible(on);
}

void ListPane::setVisibleFileImport(bool on)
{
    rights.CanVisibleFileImport = on;
    import->setVisible(on);
}

void ListPane::setUpParts()
{
    // The list above, the edit area below: the list takes what the window gains.
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 0);
    szukites->setVisible(false);
    filterButton->setVisible(false);
    // The top part is as high as what it shows (the restriction line while shown, the filter
    // row) and 4 pixels.
    if (top->layout())
        top->layout()->setContentsMargins(0, 0, 0, 4);
    // With a fixed vertical policy the layout gives the top part just its size hint, and the
    // height left over goes to the grid.
    top->setSizePolicy(top->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    // The filter row's cells stand under their columns and scroll with them.
    filterPanel->setProperty("followsGridColumns", true);
    grid->setDataSource(source);
    grid->setItemDelegate(new ZimraGridDelegate(grid, m_form, isMaster()));
    // The grid then only emits customContextMenuRequested, and whoever handles that signal has to
    // show the menu.
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    grid->horizontalHeader()->setSectionsClickable(true);
    // The header's own indicator starts off, since nothing is sorted yet; updateSortMarker() is
    // the place that shows the order.
    grid->horizontalHeader()->setSortIndicatorShown(false);
    emptyLabel = NewEmptyListLabel(grid, QStringLiteral("plempty") + m_role);
    pagesVisible->setDefaultAction(visiblePage);
    // The page switch and the edit area start hidden; a window that has pages or edit controls
    // must show them itself.
    pagesVisible->setVisible(false);
    client->setVisible(false);
}

// Routes the dataset's events, the steps after a post and the data changes to the hooks, each with
// this pane as argument, so one object can serve both lists. The hooks are kept by address and
// must outlive these events. Call it once: the handlers would merely be replaced, but the
// connection at the end would be added again and report each change twice.
void ListPane::connectEvents(ListPaneHooks &hooks)
{
    ListPaneHooks *h = &hooks;
    post.inTransaction = [this, h] { h->ListPostInTransaction(*this); };
    post.reread = [this, h] {
        // Dropped before the refresh, so that a place saved earlier does not steer the reread
        // list.
        forgetLocation();
        h->ListRefresh(*this);
    };
    post.refresh = [this, h] { h->ListSaved(*this); };
    query->afterOpen = [this, h](Dataset &) { h->ListAfterOpen(*this); };
    query->beforeClose = [this, h](Dataset &) { h->ListBeforeClose(*this); };
    query->afterScroll = [this, h](Dataset &) { h->ListAfterScroll(*this); };
    query->onNewRecord = [this, h](Dataset &) { h->ListNewRecord(*this); };
    query->beforeInsert = [this, h](Dataset &) { h->ListBeforeInsert(*this); };
    query->afterInsert = [this, h](Dataset &) { h->ListAfterInsert(*this); };
    query->beforeEdit = [this, h](Dataset &) { h->ListBeforeEdit(*this); };
    query->beforePost = [this, h](Dataset &) { h->ListBeforePost(*this); };
    query->afterPost = [this, h](Dataset &) { h->ListAfterPost(*this); };
    query->beforeCancel = [this, h](Dataset &) { h->ListBeforeCancel(*this); };
    query->afterCancel = [this, h](Dataset &) { h->ListAfterCancel(*this); };
    query->onStateChange = [this, h](Dataset &) { h->ListStateChange(*this); };
    query->beforeDelete = [this, h](Dataset &) { h->ListBeforeDelete(*this); };
    query->afterDelete = [this, h](Dataset &) { h->ListAfterDelete(*this); };
    dataChange = [this, h](Field *f) { h->ListDataChange(*this, f); };
    // The signal goes through the dataChange member and not straight to the hook, so the handler
    // can be exchanged or emptied while the connection stays.
    connect(source, &DataSource::dataChanged, this, [this](Field *f) {
        if (dataChange)
            dataChange(f);
    });
}

QMenu *ListPane::newPrintMenu(const QString &name) const
{
    QMenu *menu = NewListMenu(m_form, name, QStringLiteral("Nyomtat"), {elemNyomtat, listaNyomtat});
    // This is the entry the menu shows in a parent menu. It starts hidden, and the caller shows it
    // when the list has something to print.
    menu->menuAction()->setVisible(false);
    return menu;
}

void ListPane::setFilterMenu(QMenu *menu)
{
    // The menu opens at the button's upper right corner: for the detail's button, 15 pixels wide,
    // that is 15 pixels right of its left edge. Each call adds a connection, so set the menu once.
    connect(filterButton, &QToolButton::clicked, m_form,
            [this, menu] { menu->popup(filterButton->mapToGlobal(QPoint(filterButton->width(), 0))); });
}

void ListPane::setDropDownInBrowseMode(bool on)
{
    rights.CanDropDownInBrowseMode = on;
    // Reaches the boxes that are in the edit area now, at any depth. Boxes added later do not get
    // the setting, so call this after the area is built.
    for (DBLookupComboBox *box : client->findChildren<DBLookupComboBox *>())
        box->setDropDownWhileReadOnly(on);
}

void ListPane::setGridColor(const QColor &colour)
{
    // Works on a copy of the palette, so only the background changes. The label of the empty list
    // gets the same palette to match the grid; it exists only after attach().
    QPalette p = grid->palette();
    p.setColor(QPalette::Base, colour);
    grid->setPalette(p);
    emptyLabel->setPalette(p);
}

bool ListPane::hasRows() const
{
    // The order counts: a query that is not open is not asked whether it is empty.
    return query->isActive() && !query->isEmpty();
}

// ---------------------------------------------------------------------------
// Chooser

QVariant ListPane::selectedValue() const
{
    // Reads by the same keyField that selectValue() searches by, so a value taken here can be
    // handed back there.
    return ChooserKeyValue(*query, keyField);
}

void ListPane::selectValue(const QVariant &value)
{
    LocateChooserKey(*query, keyField, value);
}

// Remembers the dataset and the field's name instead of the field, so that selectedField() looks
// the field up afresh. The list moves to the field's present value at once; null ends the binding.
void ListPane::bindSelectedField(Field *field)
{
    m_selectedDataset = field ? field->dataset() : nullptr;
    m_selectedFieldName = field ? field->fieldName() : QString();
    if (field)
        selectValue(field->value());
}

// More than a getter: while the bound dataset is being edited, it first writes the key of the
// list's current row into the field. Otherwise the field comes back unchanged, and null means that
// nothing is bound or the field no longer exists.
Field *ListPane::selectedField()
{
    if (!m_selectedDataset)
        return nullptr;
    Field *f = m_selectedDataset->findField(m_selectedFieldName);
    if (f && m_selectedDataset->isEditing())
        f->setValue(selectedValue());
    return f;
}

// ---------------------------------------------------------------------------
// Relocation

Field *ListPane::firstAutoIncField() const
{
    return FirstAutoIncField(*query);
}

// A place is kept either as an auto-increment value or as field names with values. Both forms are
// cleared together, because rememberCurrent() saves nothing while one of them is set.
void ListPane::forgetLocation()
{
    savedID = QVariant();
    savedFields.clear();
    savedValues.clear();
}

// Saves the row just posted, in place of an earlier saved one. With skipEmptyId, an auto-increment
// field that is null or 0 does not count as known yet: 17 is saved as the ID, while 0 makes
// RecordLocator() describe the row by its fields. Without it the value is taken as it is.
void ListPane::rememberPosted(bool skipEmptyId)
{
    forgetLocation();
    Field *autoInc = firstAutoIncField();
    if (autoInc && (!skipEmptyId || (!autoInc->isNull() && autoInc->value().toLongLong() != 0)))
        savedID = autoInc->value();
    else
        RecordLocator(*query, savedFields, savedValues);
}

void ListPane::rememberCurrent()
{
    // A place already saved stays: after a post, the posted row must win over the row that happens
    // to be current. A closed or empty query has no row to save.
    if (!query->isActive() || (!savedID.isNull() && savedID.isValid()) || !savedFields.isEmpty() || query->isEmpty())
        return;
    // The auto-increment value is preferred; the key fields serve when there is none. A query with
    // neither leaves nothing saved, and relocate() then returns false.
    if (Field *autoInc = firstAutoIncField()) {
        savedID = autoInc->value();
    } else if (!query->keyFields().isEmpty()) {
        for (const QString &k : query->keyFields())
            if (Field *f = query->findField(k))
                savedValues << f->value();
        savedFields = query->keyFields();
    }
}

// Returns true only if the saved row was found. The saved place is used up by the call, found or
// not, so one reread cannot influence the next; a list without rows drops it too.
bool ListPane::relocate()
{
    bool found = false;
    if (!hasRows()) {
        forgetLocation();
        return false;
    }
    if (!savedID.isNull() && savedID.isValid()) {
        if (Field *autoInc = firstAutoIncField())
            found = query->locate(autoInc->fieldName(), savedID);
    } else if (!savedFields.isEmpty()) {
        found = LocateRecord(*query, savedFields, savedValues);
    }
    forgetLocation();
    return found;
}

// ---------------------------------------------------------------------------
// Upkeep

void ListPane::updateEmptyPanel()
{
    ShowEmptyListLabel(emptyLabel, grid, *query);
}

void ListPane::updateSortMarker(bool autoSort)
{
    // sort counts columns from 1 and its sign does not matter for the position: 3 and -3 both give
    // column 2. The comparison below keeps a stored sort beyond the last column, say 8 in a grid
    // of 6, from being marked.
    const int column = std::abs(sort) - 1;
    ShowSortMarker(grid->horizontalHeader(), sort, autoSort && column < grid->datasetModel()->columnCount());
}

void ListPane::setColumnWidth(const QString &fieldName, int width)
{
    // The width is a lower bound, not a fixed size: applyColumnWidths() still takes a wider title
    // or content. It stays in force for later calls, and the lower-case key makes the name's case
    // irrelevant.
    m_columnWidths.insert(fieldName.toLower(), width);
    applyColumnWidths();
}

// Gives each column the largest of its title, its content and the width asked for by
// setColumnWidth(). A width dragged by the user is replaced, whether wider or narrower.
void ListPane::applyColumnWidths()
{
    DatasetModel *model = grid->datasetModel();
    QHeaderView *header = grid->horizontalHeader();
    const QFontMetrics cells(grid->font());
    for (int c = 0; c < model->columnCount(); ++c) {
        Field *f = model->fieldAt(c);
        if (!f)
            continue;
        // The title with the header's margins and the room of the sort marker; the display
        // width in average characters.
        const QString caption = model->headerData(c, Qt::Horizontal).toString();
        const int title = header->fontMetrics().horizontalAdvance(caption)
            + 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header)
            + header->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, header);
        // With characters of 7 pixels on average, a display width of 10 and a frame of 1, this
        // gives 70 + 2 + 6 = 78. A title needing 95 makes the column 95, and a requested width of
        // 120 makes it 120.
        const int content = cells.averageCharWidth() * f->displayWidth() + 2 * grid->frameWidth() + 6;
        int width = std::max(title, content);
        if (const QString key = f->fieldName().toLower(); m_columnWidths.contains(key))
            width = std::max(width, m_columnWidths.value(key));
        // Only a real change is set, because a resized section queues a new layout of the filter
        // row.
        if (grid->columnWidth(c) != width)
            grid->setColumnWidth(c, width);
    }
}

// The grid's model is asked first. While it has no columns, the query's visible fields stand in
// for them, in their order.
Field *ListPane::columnField(int column) const
{
    DatasetModel *model = grid->datasetModel();
    if (model->columnCount() > 0)
        return model->fieldAt(column);
    int n = 0;
    // The counter moves only on visible fields: with A, a hidden B and C, column 1 is C. A column
    // past the end gives null.
    for (Field *f : query->fields())
        if (f->isVisible() && n++ == column)
            return f;
    return nullptr;
}

int ListPane::columnCount() const
{
    // Falls back in the same way as columnField(), so the numbers below this count suit that
    // method.
    int columns = grid->datasetModel()->columnCount();
    if (columns == 0)
        for (Field *f : query->fields())
            columns += f->isVisible() ? 1 : 0;
    return columns;
}

void ListPane::applyColumnSettings(SettingsKey *settings, const QString &section)
{
    // The first call notes which fields are visible before a setting has hidden some. Later calls
    // must not repeat this, or hidden columns would be lost for good. The query therefore needs
    // its fields by the first call, even if settings is null then.
    if (!m_formColumnsTaken) {
        m_formColumnsTaken = true;
        for (Field *f : query->fields())
            if (f->isVisible())
                m_formColumns << f->fieldName();
    }
    if (!settings)
        return;
    // Only the noted columns are touched, so a field hidden from the start cannot be turned on by
    // a setting. The key is made of the grid and field names, such as dbgMaster_set_ plus the
    // field, and a missing entry means shown.
    for (const QString &name : m_formColumns)
        if (Field *f = query->findField(name))
            f->setVisible(settings->readBool(section, grid->objectName() + QStringLiteral("_set_") + name, true));
}

void ListPane::showFormColumns()
{
    // Brings back all columns noted by applyColumnSettings(); before its first call the list is
    // empty and nothing happens. The stored settings are not changed.
    for (const QString &name : m_formColumns)
        if (Field *f = query->findField(name))
            f->setVisible(true);
}

ListQuery ListPane::listQuery(const ListFilter &filter, const QString &columnConditions, const QString &order,
                              int rowLimit) const
{
    // Only assembles the query from the pane's template; the open dataset is not touched.
    ListQuery out(query->dialect(), sqlTemplate);
    out.setFilter(filter);
    out.setColumnConditions(columnConditions);
    out.setOrder(order);
    out.setRowLimit(rowLimit);
    return out;
}

// Turns a column into the text for ORDER BY. f must not be null. Dates are cut to the precision
// that the column displays, so that rows which look equal also sort as equal.
QString ListPane::orderExpression(const Field *f, bool noTrimDate) const
{
    QString origin = f->origin();
    // The upper-case copy serves the comparison only, and the addition goes to the original text.
    // VEZ_NEV becomes "VEZ_NEV,Uto_Nev", so equal first parts are ordered by the second column.
    const QString upper = origin.toUpper();
    if (upper == QLatin1String("VEZ_NEV"))
        origin += QStringLiteral(",Uto_Nev");
    else if (upper == QLatin1String("L.LEVONASJOGCIM"))
        origin += QStringLiteral(",UgyfelNev");
    const Dialect &d = query->dialect();
    if (f->kind() == FieldKind::Date || f->kind() == FieldKind::DateTime) {
        // A display format without "hh" shows no time, so the value is cut to the day unless
        // noTrimDate asks for the plain column. noTrimDate has no effect on columns that show the
        // time.
        if (!f->displayFormat().contains(QStringLiteral("hh"), Qt::CaseInsensitive))
            return noTrimDate ? origin : d.dateTrim(origin);
        return d.dateTimeTrim(origin);
    }
    // A text with a comma is a list of columns, and a collation applies to a single expression, so
    // such a list is left as it is.
    if (IsTextColumnKind(f->kind()) && !origin.contains(QLatin1Char(',')))
        return d.collateHu(origin);
    return origin;
}

// ---------------------------------------------------------------------------
// The filter row

QList<QWidget *> ListPane::FilterControlsOf(QWidget *panel)
{
    QList<QWidget *> out;
    for (const FilterCell &cell : FilterCells(panel))
        out << cell.control;
    return out;
}

QList<QWidget *> ListPane::filterControls() const
{
    return FilterControlsOf(filterPanel);
}

// Finds the cell by its object name, "fc" plus the grid's and the field's names. buildFilterRow()
// gives that name only to cells that can filter, so null is a normal answer for a calculated
// column as well as for a number out of range.
QWidget *ListPane::filterControlOfColumn(int column) const
{
    DatasetModel *model = grid->datasetModel();
    Field *f = column >= 0 && column < model->columnCount() ? model->fieldAt(column) : nullptr;
    if (!f)
        return nullptr;
    QWidget *target = nullptr;
    const QString name = QStringLiteral("fc") + grid->objectName() + f->fieldName();
    for (QWidget *control : filterControls())
        if (control->objectName().compare(name, Qt::CaseInsensitive) == 0)
            target = control;
    return target;
}

int ListPane::columnOfField(const Field *field) const
{
    int column = -1;
    DatasetModel *model = grid->datasetModel();
    // Compares names and not pointers, so a field of another dataset finds its column too. Without
    // a match the result stays -1.
    for (int c = 0; c < model->columnCount(); ++c)
        if (Field *cf = model->fieldAt(c); cf && cf->fieldName().compare(field->fieldName(), Qt::CaseInsensitive) == 0)
            column = c;
    return column;
}

void ListPane::ClearFilterControlsOf(QWidget *panel, const std::function<void()> &beforeLast)
{
    if (!panel)
        return;
    const QList<QWidget *> controls = FilterControlsOf(panel);
    for (int i = 0; i < controls.size(); ++i) {
        QWidget *w = controls[i];
        // Runs just before the last cell is cleared, so a caller that held back its reaction to
        // the earlier changes can resume in time for the last one. With no cells it is not called.
        if (i == controls.size() - 1 && beforeLast)
            beforeLast();
        if (auto *edit = qobject_cast<QLineEdit *>(w)) {
            edit->clear();
            // clear() emits textChanged only if there was text. The extra signal makes sure that
            // an edit that was already empty reports too.
            Q_EMIT edit->textChanged(QString());
        } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
            // Combos are reset silently, so no QueryFilterChange() comes from them. Index 0 is the
            // blank entry that filters nothing.
            const QSignalBlocker block(combo);
            combo->setCurrentIndex(0);
        } else if (auto *date = qobject_cast<TDateFilterPanelBase *>(w)) {
            date->Clear();
        }
    }
}

// Removes the cells and their labels, but keeps the filter button, which lives in the same panel.
// Needed before a rebuild, because buildFilterRow() refuses while cells exist. The widgets are
// deleted at once, so do not call this from a signal of one of them.
void ListPane::dropFilterRow()
{
    for (QWidget *w : filterPanel->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (w != filterButton)
            delete w;
    ClearFilterCells(filterPanel);
}

namespace {

// The operator of a date panel: 1 before, 3 after, else on the day.
ListFilter::Op filterDateOperator(int index)
{
    return index == 1 ? ListFilter::Op::Less : index == 3 ? ListFilter::Op::Greater : ListFilter::Op::Equal;
}

} // namespace

// Collects the conditions of the cells together with a readable line for each. The date-and-time
// panel must be tested before the plain date panel, since it also passes as their common base and
// would lose its time.
ListFilter ListPane::FilterOfCells(const QList<QWidget *> &controls)
{
    using Op = ListFilter::Op;
    using Compare = ListFilter::Compare;
    ListFilter filter;
    for (QWidget *control : controls) {
        Field *field = FilterControlField(control);
        // A calculated field or one without an origin has no database column to compare with, so
        // its cell adds nothing.
        if (!field || !field->isDataField() || field->origin().isEmpty())
            continue;
        const QString origin = field->origin();
        const QString label = field->displayLabel();
        if (auto *edit = qobject_cast<QLineEdit *>(control)) {
            if (!edit->isReadOnly())
                filter.addTyped(field->kind(), origin, label, edit->text());
        } else if (auto *moment = qobject_cast<TDateTimeFilterPanelsort *>(control)) {
            // Reading the filter text also sets the caption.
            if (moment->FilterString().isEmpty())
                continue;
            const QString line = label + QStringLiteral(": ") + moment->FilterCaption();
            const Op op = filterDateOperator(moment->OperatorIndex());
            // The first match decides: a wish for empty values, then a day without a time,
            // compared by whole days, then day and time, compared to the minute. Operator 3 with
            // only a day chosen thus means later than that day.
            if (moment->IsNull())
                filter.add({origin, Op::IsNull, Compare::AsIs, {}}, line);
            else if (moment->IsTimeNull())
                filter.add({origin, op, Compare::Day, moment->Date()}, line);
            else if (!moment->IsDateNull())
                filter.add({origin, op, Compare::Minute, moment->PickerPart()->DateTime()}, line);
            else
                filter.addLine(line); // a time alone filters nothing
        } else if (auto *day = qobject_cast<TDateFilterPanelBase *>(control)) {
            if (day->FilterString().isEmpty())
                continue;
            filter.add({origin, filterDateOperator(day->OperatorIndex()), Compare::Day, day->Date()},
                       label + QStringLiteral(": ") + day->FilterCaption());
        } else if (auto *combo = qobject_cast<QComboBox *>(control)) {
            const int index = combo->currentIndex();
            // Index 0 is the blank entry. For a Boolean, 1 is true and 2 is false, in the order
            // buildFilterRow() adds them; a higher index is ignored.
            if (index <= 0 || (field->kind() == FieldKind::Boolean && index > 2))
                continue;
            const QString line = label + QStringLiteral(": ") + combo->currentText();
            // Other combos come from a lookup: an entry that carries a number is compared by that
            // number, one without by the beginning of its text.
            if (field->kind() == FieldKind::Boolean)
                filter.add({origin, Op::Equal, Compare::AsIs, index == 1}, line);
            else if (combo->itemData(index).isValid())
                filter.add({origin, Op::Equal, Compare::AsIs, combo->itemData(index).toLongLong()}, line);
            else
                filter.add({origin, Op::BeginsWith, Compare::AsIs, combo->currentText()}, line);
        }
    }
    return filter;
}

ListFilter ListPane::buildFilter() const
{
    return FilterOfCells(filterControls());
}

// Creates a cell for the visible fields of the grid's dataset. initialValues holds "Name=value"
// lines as filterCellValues() writes them. True means that some cell was given an initial value,
// so the caller knows there is a filter to apply; false also comes back when there is no dataset
// or the row already exists.
bool ListPane::buildFilterRow(const QStringList &initialValues, bool lookupCombos)
{
    QWidget *panel = filterPanel;
    if (!grid->dataSource() || !grid->dataSource()->dataset())
        return false;
    if (!filterControls().isEmpty())
        return false;
    ClearFilterCells(panel);
    Dataset *ds = grid->dataSource()->dataset();
    const QString gridName = grid->objectName();
    int column = 0;
    int tallest = 0;
    bool anyInitial = false;
    for (Field *field : ds->fields()) {
        if (!field->isVisible())
            continue;
        // Counted for each visible field, even one that gets no cell, so that the number stays in
        // step with the grid's columns.
        const int col = column++;
        const QString name = QStringLiteral("fc") + gridName + field->fieldName();
        const QString initial = initialValues.isEmpty()
            ? QString()
            : GetParamFromStr(initialValues.join(QLatin1Char('\n')), field->fieldName(), QStringLiteral("\n"));
        QWidget *control = nullptr;
        QLabel *label = new QLabel(field->displayLabel(), panel);
        label->setProperty("FilterLabelOf", col);
        const bool filters = field->isDataField() && !field->origin().isEmpty();
        auto makeEdit = [&](int maxLength, bool readOnly) {
            auto *edit = new QLineEdit(panel);
            // A length of 0 means unknown and leaves the edit's default limit, since
            // setMaxLength(0) would accept no text at all.
            if (maxLength > 0)
                edit->setMaxLength(maxLength);
            if (readOnly) {
                SetFilterCellReadOnly(edit);
            } else {
                edit->setObjectName(name);
                // Set before the signal is connected, so filling in an initial value does not set
                // off QueryFilterChange(). The combo and date cells below keep the same order.
                edit->setText(initial);
                connect(edit, &QLineEdit::textChanged, m_form, [this, edit] { m_form->QueryFilterChange(edit); });
            }
            label->setBuddy(edit);
            return edit;
        };
        if (lookupCombos && field->lookupDataset() && filters) {
            auto *combo = new QComboBox(panel);
            combo->setObjectName(name);
            FillLookupCombo(combo, field);
            connect(combo, &QComboBox::currentIndexChanged, m_form,
                    [this, combo] { m_form->QueryFilterChange(combo); });
            label->setBuddy(combo);
            control = combo;
        } else if (!filters) {
            // A column that cannot filter still gets a cell, read-only and without name or signal,
            // so the row has no gap there.
            control = makeEdit(0, true);
        } else {
            switch (field->kind()) {
            case FieldKind::String:
            case FieldKind::Memo: control = makeEdit(field->size() > 0 ? field->size() : 0, false); break;
            case FieldKind::Boolean: {
                auto *combo = new QComboBox(panel);
                combo->setObjectName(name);
                combo->addItems(
                    {QStringLiteral(" "), m_form->GetTrueFalse(field, true), m_form->GetTrueFalse(field, false)});
                // A value that is no Boolean counts as true.
                static const QStringList falseTexts = {QStringLiteral("0"), QStringLiteral("false"),
                                                       QStringLiteral("hamis"), QStringLiteral("nem")};
                // "0", as filterCellValues() writes it for false, selects entry 2; "1" selects
                // entry 1, and an empty value the blank entry.
                combo->setCurrentIndex(initial.isEmpty() ? 0
                                                         : (falseTexts.contains(initial.trimmed().toLower()) ? 2 : 1));
                connect(combo, &QComboBox::currentIndexChanged, m_form,
                        [this, combo] { m_form->QueryFilterChange(combo); });
                label->setBuddy(combo);
                control = combo;
                break;
            }
            case FieldKind::Date:
            case FieldKind::DateTime:
                // The same test for "hh" as in orderExpression(): a column that shows no time is
                // filtered by day only.
                if (!field->displayFormat().contains(QStringLiteral("hh"), Qt::CaseInsensitive)) {
                    auto *p = new TDateFilterPanelShort(panel);
                    p->setJoLabelText(field->displayLabel());
                    control = p;
                } else {
                    auto *p = new TDateTimeFilterPanelsort(panel);
                    p->SetLabel(field->displayLabel());
                    p->SetDisplayFormat(field->displayFormat());
                    p->SetSQLFormat(QStringLiteral("yyyy-mm-dd hh:nn"));
                    control = p;
                }
                control->setObjectName(name);
                // Date panels carry their own caption. The pointer is cleared because the code
                // after the switch checks it.
                delete label;
                label = nullptr;
                // The first character is the direction and the rest the date: ">2024.03.05" passes
                // '>' and the 5th of March 2024 to SetDatum(). A date that cannot be read, or one
                // the panel refuses, leaves the cell empty and the row goes on.
                if (initial.size() > 1) {
                    const QDate d = QDate::fromString(initial.mid(1).trimmed(), QStringLiteral("yyyy.MM.dd"));
                    if (d.isValid()) {
                        try {
                            static_cast<TDateFilterPanelBase *>(control)->SetDatum(initial.at(0), d);
                        } catch (const EDateFilterError &) {
                        }
                    }
                }
                static_cast<TDateFilterPanelBase *>(control)->SetOnChange(
                    [this](QObject *sender) { m_form->QueryFilterChange(sender); });
                break;
            case FieldKind::Integer:
            case FieldKind::LargeInt:
            case FieldKind::Float: control = makeEdit(field->displayWidth(), false); break;
            // Fields of other kinds get neither cell nor label; with control still null, the loop
            // moves on to the next field.
            default:
                delete label;
                label = nullptr;
                break;
            }
        }
        if (!control)
            continue;
        anyInitial = anyInitial || !initial.isEmpty();
        // Records which field and label belong to the control. filterControls(), the layout and
        // the filter all work from this record, not from the panel's children.
        AddFilterCell(panel, control, *field, label);
        if (label)
            label->show();
        control->installEventFilter(m_form);
        control->show();
        tallest = std::max(tallest, control->sizeHint().height() + (label ? label->sizeHint().height() : 0));
    }
    // The panel only grows: cells needing 45 pixels make it 47 high, while cells needing 38 leave
    // a height of 39 alone.
    if (tallest > panel->height())
        panel->setFixedHeight(tallest + 2);
    // The header and the scroll bar outlive the cells, so they are connected once; otherwise each
    // rebuilt row would add another set of layout calls.
    if (!m_filterRowConnected) {
        m_filterRowConnected = true;
        QHeaderView *header = grid->horizontalHeader();
        // Postponed to the next turn of the event loop, so that the header has finished its own
        // change before its positions are read.
        auto relayout = [this] { QTimer::singleShot(0, this, [this] { layoutFilterRow(); }); };
        connect(header, &QHeaderView::sectionResized, this, relayout);
        connect(header, &QHeaderView::sectionMoved, this, relayout);
        connect(header, &QHeaderView::geometriesChanged, this, relayout);
        connect(grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, relayout);
        connect(grid->datasetModel(), &QAbstractItemModel::modelReset, this, relayout);
    }
    layoutFilterRow();
    return anyInitial;
}

// Puts each cell over its column. The header gives positions in the grid's viewport, already
// scrolled, and these are mapped through the form, so both the grid and the filter panel must lie
// inside it.
void ListPane::layoutFilterRow()
{
    QWidget *panel = filterPanel;
    QHeaderView *header = grid->horizontalHeader();
    DatasetModel *model = grid->datasetModel();
    // The place for a cell whose column is hidden or not in the grid: right after the previous
    // cell, 100 pixels wide.
    int fallbackX = 1;
    for (QWidget *control : filterControls()) {
        Field *field = FilterControlField(control);
        const int column = model->columnOf(field);
        int x = fallbackX;
        int width = 100;
        if (column >= 0 && !header->isSectionHidden(column)) {
            const QPoint at = grid->viewport()->mapTo(m_form, QPoint(header->sectionViewportPosition(column), 0));
            // A section at 120 that is 80 wide, with the panel flush with the viewport, gives a
            // cell at 121 of width 79, and the next fallback position is 201. A very narrow column
            // still gets a cell of 20 pixels.
            x = panel->mapFrom(m_form, at).x() + 1;
            width = std::max(20, header->sectionSize(column) - 1);
        }
        fallbackX = x + width + 1;
        QLabel *label = FilterControlLabel(control);
        if (label) {
            label->setGeometry(x, 0, width, 16);
            FitLabelCaption(label, width, QString());
            // The label takes the upper 16 pixels: a panel 39 high leaves 22 for the control. A
            // cell with no label of its own uses 38.
            control->setGeometry(x, 16, width, panel->height() - 17);
        } else {
            control->setGeometry(x, 0, width, panel->height() - 1);
        }
    }
}

// Fills only text cells that can filter; combos and date panels are passed over. An empty value is
// refused, so this cannot clear a cell. True means that a cell was found and written, even if it
// already held that text.
bool ListPane::setFilterFieldValue(Field *MField, const QString &MValues)
{
    if (MValues.isEmpty() || !MField)
        return false;
    bool wrote = false;
    for (QWidget *control : filterControls()) {
        auto *edit = qobject_cast<QLineEdit *>(control);
        Field *f = FilterControlField(control);
        if (edit && !edit->isReadOnly() && f && f->fieldName().compare(MField->fieldName(), Qt::CaseInsensitive) == 0) {
            // A changed text emits textChanged, so QueryFilterChange() runs just as if the user
            // had typed it.
            edit->setText(MValues);
            wrote = true;
        }
    }
    return wrote;
}

// Writes the cells in the form that buildFilterRow() takes as initialValues, so a row can be
// dropped and rebuilt with its contents. Of a moment only the day is kept, and lookup combos are
// left out.
QStringList ListPane::filterCellValues() const
{
    QStringList out;
    for (QWidget *control : filterControls()) {
        Field *f = FilterControlField(control);
        if (!f)
            continue;
        QString value;
        if (auto *edit = qobject_cast<QLineEdit *>(control)) {
            if (!edit->isReadOnly())
                value = edit->text();
        } else if (auto *panel = qobject_cast<TDateFilterPanelBase *>(control)) {
            // The operator number is the position in this text: 1 is '<', 2 is '=', 3 is '>'. The
            // blank only fills position 0. Operator 3 with the 5th of March 2024 gives
            // ">2024.03.05".
            static const QString directions = QStringLiteral(" <=>");
            const int op = panel->OperatorIndex();
            if (op >= 1 && op <= 3 && panel->Date().isValid())
                value = directions.at(op) + panel->Date().toString(QStringLiteral("yyyy.MM.dd"));
        } else if (auto *combo = qobject_cast<QComboBox *>(control)) {
            if (f->kind() == FieldKind::Boolean && (combo->currentIndex() == 1 || combo->currentIndex() == 2))
                value = combo->currentIndex() == 1 ? QStringLiteral("1") : QStringLiteral("0");
        }
        // Empty cells are left out, so an empty list means that there is nothing to restore.
        if (!value.isEmpty())
            out << f->fieldName() + QLatin1Char('=') + value;
    }
    return out;
}
