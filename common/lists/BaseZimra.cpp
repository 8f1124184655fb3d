#include "common/lists/BaseZimra.h"
#include "common/lists/ListRoutines.h"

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
#include <QSqlError>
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

const QString RowLimitMarker = QStringLiteral("/*MindenTetel*/");

bool hasOr(const QString &origin)
{
    return origin.contains(QStringLiteral(" OR "), Qt::CaseInsensitive);
}

bool showsHours(const Field *field)
{
    return field->displayFormat().contains(QStringLiteral("hh"), Qt::CaseInsensitive);
}

bool isDateKind(FieldKind kind)
{
    return kind == FieldKind::Date || kind == FieldKind::DateTime;
}

} // namespace

// ---------------------------------------------------------------------------
// Grid cells

ZimraGridDelegate::ZimraGridDelegate(DBGrid *grid, TfrmBaseZimra *form, bool boldRows)
    : QStyledItemDelegate(grid),
      m_grid(grid),
      m_form(form),
      m_boldRows(boldRows)
{
}

void ZimraGridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    Dataset *ds = m_grid->datasetModel()->dataset();
    Field *field = m_grid->columnField(index.column());
    if (ds && m_form->InactiveGridCellsColorize()) {
        const Field *aktiv = ds->findField(QStringLiteral("Aktiv"));
        if (aktiv && aktiv->kind() == FieldKind::Boolean) {
            const QVariant v = aktiv->valueAt(index.row());
            if (!v.isNull() && !v.toBool())
                opt.palette.setColor(QPalette::Text, QColor(192, 192, 192));
        }
        const Field *teves = ds->findField(QStringLiteral("Tevesiktatas"));
        if (teves && teves->kind() == FieldKind::Boolean) {
            const QVariant v = teves->valueAt(index.row());
            if (!v.isNull() && v.toBool())
                opt.font.setStrikeOut(true);
        }
    }
    if (m_boldRows && m_form->IsMasterRowBold(index.row()))
        opt.font.setBold(true);
    if (field && field->kind() == FieldKind::Boolean) {
        const QVariant v = index.data(DatasetModel::ValueRole);
        opt.text.clear();
        QStyle *style = opt.widget ? opt.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
        if (v.isNull() || !v.isValid())
            return;
        QStyleOptionButton check;
        const int size = 14;
        check.rect = QRect(opt.rect.center().x() - size / 2, opt.rect.center().y() - size / 2, size, size);
        check.state = QStyle::State_Enabled | (v.toBool() ? QStyle::State_On : QStyle::State_Off);
        check.features = QStyleOptionButton::Flat;
        style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &check, painter, opt.widget);
        return;
    }
    QStyledItemDelegate::paint(painter, opt, index);
}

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

TfrmBaseZimra::~TfrmBaseZimra()
{
    // The lists die with the base widget after this part of the window is gone: their grid's
    // resets must not reach it then.
    if (dbgMaster)
        disconnect(dbgMaster->datasetModel(), nullptr, this, nullptr);
}

void TfrmBaseZimra::createZimraDesign()
{
    setWindowTitle(QStringLiteral("Tételek böngészése"));
    setMinimumSize(466, 300);
    m_tempNumber = Dialect::newTempNumber();

    quMaster = new Dataset(this);
    quMaster->setObjectName(QStringLiteral("quMaster"));
    quMaster->setConnectionName(TDataModule1::adbOmniraName);
    quMaster->setFetchChunk(50);
    dsMaster = new DataSource(quMaster, this);
    dsMaster->setObjectName(QStringLiteral("dsMaster"));
    dsMaster->setAutoEdit(false);
    quMasterDelete = new SqlCommand(this);
    quMasterDelete->setObjectName(QStringLiteral("quMasterDelete"));
    quMasterDelete->setConnectionName(TDataModule1::adbOmniraName);
    quMasterDelete->setDataSource(dsMaster);
    timMaster = new QTimer(this);
    timMaster->setObjectName(QStringLiteral("timMaster"));
    timMaster->setSingleShot(true);
    timMaster->setInterval(m_nFilterDelay);
    connect(timMaster, &QTimer::timeout, this, [this] { filterTimerFired(); });

    // Dataset actions of the list.
    SetDataSetActionSource(dsMaster);
    const QString category = QStringLiteral("MasterDataset");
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
    aInsertDS->setVisible(false);
    aInsertDS->setEnabled(false);
    aEditDS->setVisible(false);
    aEditDS->setEnabled(false);

    auto add = [this](const char *name, const char *caption, const QKeySequence &key = QKeySequence(),
                      const char *hint = nullptr) {
        QAction *a = ActionList1->addAction(QString::fromLatin1(name), QString::fromUtf8(caption), key,
                                            QStringLiteral("Master"));
        if (hint) {
            a->setToolTip(QString::fromUtf8(hint));
            a->setStatusTip(QString::fromUtf8(hint));
        }
        return a;
    };
    actOK = add("actOK", "OK", QKeySequence(Qt::Key_F12), "Kiválaszt");
    actMegsem = add("actMegsem", "Mégsem");
    actExit = add("actExit", "Bezárás", QKeySequence(), "Ablak bezárása");
    actSugo = add("actSugo", "Súgó", QKeySequence(), "Súgó");
    actRefreshMaster = add("actRefreshMaster", "Frissít", QKeySequence(Qt::Key_F5));
    actClearMasterFilters = add("actClearMasterFilters", "Szűrési feltételek törlése",
                                QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_X));
    aSearchFields = add("aSearchFields", "Részletes keresés...", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_R));
    aClearReszletesKereses = add("aClearReszletesKereses", "Részletes keresés törlése",
                                 QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_T));
    aNewsearschfield = add("aNewsearschfield", "Részletes keresés feltöltése");
    ActVisiblepagemaster = add("ActVisiblepagemaster", "Adatok megtekintése");
    ActAllView = add("ActAllView", "Minden adat megjelenítése");
    ActUserView = add("ActUserView", "Saját adatok megjelenítése");
    ActMasterSearchPrint = add("ActMasterSearchPrint", "Találati lista nyomtatása");
    ActdbgMasterSetcolumns = add("ActdbgMasterSetcolumns", "Oszlopok megjelenítés");
    FileSaveMasterAs = add("FileSaveMasterAs", "Adatok exportálása fájlba", QKeySequence(Qt::CTRL | Qt::Key_S));
    FileMasterImport = add("FileMasterImport", "Adatok importálása fájlból", QKeySequence(Qt::CTRL | Qt::Key_O));
    ActsetMasterfieldreg = add("ActsetMasterfieldreg", "Mezők, melyek utolsó módosítása megjegyzésre kerülnek");
    ActMasterjogfield = add("ActMasterjogfield", "Jogosultsághoz mezők feltöltése");
    ActMasterJogAction = add("ActMasterJogAction", "Jogosultsághoz események feltöltése");
    actElemNyomtat = add("actElemNyomtat", "Elem nyomtatása");
    actListaNyomtat = add("actListaNyomtat", "Lista nyomtatása");
    aReszletek = add("aReszletek", "Részletek...", QKeySequence(), "Az adatok részleteinek megjelenítése");
    // Delete reaches it through the window's key handling only while a lookup box has the
    // focus, so the key keeps its meaning in every other control.
    aFieldClear = add("aFieldClear", "Mező törlés", QKeySequence(), "Mező érték törlés");
    actMasterFilterPanelShow = add("actMasterFilterPanelShow", "Szűkítés megjelenítése");
    actMasterFilterPanelShow->setCheckable(true);
    actMasterFilterPanelShow->setChecked(true);
    actMasterVisszavonas = add("actMasterVisszavonas", "");
    TalalatiListaSzukitese = add("TalalatiListaSzukitese", "Találati lista szűkítése gyorsítás céljából");
    TalalatiListaSzukitese->setCheckable(true);
    SpecilisquMaster = add("SpecilisquMaster", "Speciális quMaster adatok",
                           QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_M));

    for (QAction *a : {ActVisiblepagemaster, ActMasterSearchPrint, FileSaveMasterAs, FileMasterImport,
                       ActsetMasterfieldreg, ActMasterjogfield, ActMasterJogAction, aReszletek, aFieldClear,
                       actMasterVisszavonas, SpecilisquMaster, TalalatiListaSzukitese})
        a->setVisible(false);

    connect(actOK, &QAction::triggered, this, [this] {
        if (isChooser() && actOK->isEnabled())
            SetModalResult(IDOK);
    });
    connect(actMegsem, &QAction::triggered, this, [this] { SetModalResult(IDCANCEL); });
    connect(actExit, &QAction::triggered, this, [this] { Close(); });
    connect(actRefreshMaster, &QAction::triggered, this, [this] {
        BusyList busy(quMaster);
        RefreshAllDataSet(this, nullptr);
    });
    connect(actClearMasterFilters, &QAction::triggered, this, [this] {
        ClearControls(plMasterFilter);
        SetFilterSettings(FFilterSettings & ~fmFilter);
    });
    connect(ActAllView, &QAction::triggered, this, [this] {
        FullMetaSearchSzukitesekString = QStringLiteral("Minden adat megjelenítése");
        SetFilterSettings(FFilterSettings | fmFullMetaSearch);
        RefreshMaster();
    });
    connect(FileSaveMasterAs, &QAction::triggered, this, [this] {
        static const QString filters = QStringLiteral(
            "XML Dokumentum (*.xml);;Advanced Data Tablegram Fájl (*.adt);;CSV pontosvesszővel tagolt (*.csv);;"
            "Excel file (*.xlsx);;SQL fájl (*.sql);;Word file (*.doc);;HTML file (*.html)");
        int index = 1;
        const QString file = SaveFileChooser ? SaveFileChooser(this, FileSaveMasterAs->text(), filters, &index)
                                             : chooseSaveFile(this, FileSaveMasterAs->text(), filters, &index);
        if (!file.isEmpty())
            SaveMasterAs(file, index);
    });
    connect(FileMasterImport, &QAction::triggered, this, [this] {
        static const QString filters = QStringLiteral("Excel file (*.xls *.xlsx);;CSV pontosvesszővel tagolt (*.csv);;"
                                                      "dBase fájl (*.dbf);;Lista fájl (*.lst)");
        const QString file = OpenFileChooser
            ? OpenFileChooser(this, FileMasterImport->text(), filters)
            : QFileDialog::getOpenFileName(this, FileMasterImport->text(), QString(), filters);
        if (!file.isEmpty())
            ImportMaster(file);
    });
    connect(ActdbgMasterSetcolumns, &QAction::triggered, this, [this] {
        QStringList shown;
        ShowSelectgridvisibleDlg(this, UserID(), RegIniFile(), this, dbgMaster, GetRegSectionName(), &shown);
        SetDbGridFieldsvisible(dbgMaster);
        m_bRefreshFilterPanel = true;
        RefreshMaster();
        m_bRefreshFilterPanel = false;
    });
    connect(ActMasterSearchPrint, &QAction::triggered, this, [this] { PrintHitList(this, dbgMaster); });
    connect(ActMasterjogfield, &QAction::triggered, this, [this] {
        if (programIdentity().ProgramType == 12)
            ShowSelectjogfieldDlg(this, quMaster, Tag(), QString());
    });
    connect(ActVisiblepagemaster, &QAction::triggered, this, [this] { MasterDatavisible(true); });
    connect(aReszletek, &QAction::triggered, this, [this] { ShowDetailValue(dbgMaster, false); });
    connect(aFieldClear, &QAction::triggered, this, [this] { ClearDBLookupComboBox(this); });
    connect(SpecilisquMaster, &QAction::triggered, this, [this] { showSpecialInfo(); });
    connect(TalalatiListaSzukitese, &QAction::triggered, this, [this](bool checked) {
        MindenTetelMegjelenitese = checked;
        ShowInformationMessage(QStringLiteral(
            "Változtatások érvényesítéséhez az ablak most bezárul.  Kérem nyissa meg újra az ablakot! "));
        Close();
    });

    // Update handlers of the list's own actions.
    auto browsing = [this] { return quMaster->state() == DatasetState::Browse; };
    auto hasRows = [this] { return quMaster->isActive() && !quMaster->isEmpty(); };
    ActionList1->setOnUpdate(actOK, [this](QAction *) { updateChooserButtons(); });
    ActionList1->setOnUpdate(FileSaveMasterAs, [this, hasRows](QAction *a) {
        a->setEnabled(FCanVisibleMasterSaveas && hasRows() && quMaster->state() == DatasetState::Browse);
    });
    ActionList1->setOnUpdate(FileMasterImport, [this](QAction *a) {
        a->setEnabled(FCanVisibleFileMasterImport && quMaster->state() == DatasetState::Browse);
    });
    ActionList1->setOnUpdate(actClearMasterFilters, [this, browsing](QAction *a) {
        a->setEnabled((FFilterSettings & fmFilter) && browsing());
    });
    ActionList1->setOnUpdate(aSearchFields,
                             [this, browsing](QAction *a) { a->setEnabled(browsing() && FGetMasterSearchFields); });
    ActionList1->setOnUpdate(aClearReszletesKereses, [this, browsing](QAction *a) {
        a->setEnabled((FFilterSettings & fmFullMetaSearch) && browsing());
    });
    for (QAction *view : {ActAllView, ActUserView})
        ActionList1->setOnUpdate(view,
                                 [this, browsing](QAction *a) { a->setEnabled(FFilterSettings == 0 && browsing()); });
    for (QAction *print : {actElemNyomtat, actListaNyomtat})
        ActionList1->setOnUpdate(print, [hasRows](QAction *a) { a->setEnabled(hasRows()); });
    ActionList1->setOnUpdate(aFieldClear, [this](QAction *a) {
        QWidget *focus = QApplication::focusWidget();
        a->setEnabled(focus && isAncestorOf(focus) && qobject_cast<DBLookupComboBox *>(focus));
    });

    // Layout
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    plMaster = new QWidget(this);
    plMaster->setObjectName(QStringLiteral("plMaster"));
    outer->addWidget(plMaster, 1);
    auto *masterLayout = new QVBoxLayout(plMaster);
    masterLayout->setContentsMargins(0, 0, 0, 0);
    masterLayout->setSpacing(0);

    splMaster = new QSplitter(Qt::Vertical, plMaster);
    splMaster->setObjectName(QStringLiteral("splMaster"));
    splMaster->setChildrenCollapsible(false);
    masterLayout->addWidget(splMaster, 1);

    plMasterTopGrid = new QWidget(splMaster);
    plMasterTopGrid->setObjectName(QStringLiteral("plMasterTopGrid"));
    auto *topGridLayout = new QVBoxLayout(plMasterTopGrid);
    topGridLayout->setContentsMargins(0, 0, 0, 0);
    topGridLayout->setSpacing(0);

    plMasterTop = new QWidget(plMasterTopGrid);
    plMasterTop->setObjectName(QStringLiteral("plMasterTop"));
    auto *topLayout = new QVBoxLayout(plMasterTop);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->setSpacing(0);
    lbMasterSzukites = new QLabel(QStringLiteral("Szűkítés"), plMasterTop);
    lbMasterSzukites->setObjectName(QStringLiteral("lbMasterSzukites"));
    lbMasterSzukites->setVisible(false);
    topLayout->addWidget(lbMasterSzukites);
    plMasterFilter = new QWidget(plMasterTop);
    plMasterFilter->setObjectName(QStringLiteral("plMasterFilter"));
    plMasterFilter->setFixedHeight(40);
    topLayout->addWidget(plMasterFilter);
    btnBaseMasterFilter = new QToolButton(plMasterFilter);
    btnBaseMasterFilter->setObjectName(QStringLiteral("btnBaseMasterFilter"));
    btnBaseMasterFilter->setToolTip(QStringLiteral("Szűrési feltételek, keresés"));
    btnBaseMasterFilter->setText(QStringLiteral("..."));
    btnBaseMasterFilter->setVisible(false);
    popupBaseMasterFilter = new QMenu(this);
    popupBaseMasterFilter->setObjectName(QStringLiteral("popupBaseMasterFilter"));
    popupBaseMasterFilter->addAction(actClearMasterFilters);
    connect(btnBaseMasterFilter, &QToolButton::clicked, this, [this] {
        popupBaseMasterFilter->popup(btnBaseMasterFilter->mapToGlobal(QPoint(btnBaseMasterFilter->width(), 0)));
    });
    plMasterTop->setFixedHeight(plMasterFilter->height() + 4);
    topGridLayout->addWidget(plMasterTop);

    plMasterGrid = new QWidget(plMasterTopGrid);
    plMasterGrid->setObjectName(QStringLiteral("plMasterGrid"));
    auto *gridLayout = new QVBoxLayout(plMasterGrid);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    dbgMaster = new DBGrid(plMasterGrid);
    dbgMaster->setObjectName(QStringLiteral("dbgMaster"));
    dbgMaster->setDataSource(dsMaster);
    dbgMaster->setItemDelegate(new ZimraGridDelegate(dbgMaster, this, true));
    dbgMaster->setContextMenuPolicy(Qt::CustomContextMenu);
    dbgMaster->horizontalHeader()->setSectionsClickable(true);
    dbgMaster->horizontalHeader()->setSortIndicatorShown(false);
    dbgMaster->viewport()->installEventFilter(this);
    gridLayout->addWidget(dbgMaster);
    topGridLayout->addWidget(plMasterGrid, 1);
    connect(dbgMaster->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { titleClick(c); });
    connect(dbgMaster->datasetModel(), &QAbstractItemModel::modelReset, this, [this] {
        applyColumnWidths();
        updateSortMarker();
    });

    plemptyMaster = NewEmptyListLabel(dbgMaster, QStringLiteral("plemptyMaster"));

    plMasterClient = new QWidget(splMaster);
    plMasterClient->setObjectName(QStringLiteral("plMasterClient"));
    auto *clientLayout = new QVBoxLayout(plMasterClient);
    clientLayout->setContentsMargins(0, 0, 0, 0);
    clientLayout->setSpacing(0);
    SbMastervisible = new QToolButton(plMasterClient);
    SbMastervisible->setObjectName(QStringLiteral("SbMastervisible"));
    SbMastervisible->setDefaultAction(ActVisiblepagemaster);
    SbMastervisible->setVisible(false);
    clientLayout->addWidget(SbMastervisible);
    pageMaster = new QTabWidget(plMasterClient);
    pageMaster->setObjectName(QStringLiteral("pageMaster"));
    clientLayout->addWidget(pageMaster, 1);
    plMasterClient->setVisible(false);
    splMaster->setStretchFactor(0, 1);
    splMaster->setStretchFactor(1, 0);

    plMasterBottom = new QWidget(this);
    plMasterBottom->setObjectName(QStringLiteral("plMasterBottom"));
    outer->addWidget(plMasterBottom);
    auto *bottom = new QHBoxLayout(plMasterBottom);
    bottom->setContentsMargins(2, 2, 2, 2);
    auto button = [this](const char *name, QAction *action) {
        auto *b = new ActionButton(plMasterBottom, action);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    btnOK = button("btnOK", actOK);
    btnMasterPost = button("btnMasterPost", aPostDS);
    btnMasterCancel = button("btnMasterCancel", aCancelDS);
    btnMasterAppend = button("btnMasterAppend", aInsertDS);
    btnMasterEdit = button("btnMasterEdit", aEditDS);
    for (QWidget *w :
         {static_cast<QWidget *>(btnOK), static_cast<QWidget *>(btnMasterPost), static_cast<QWidget *>(btnMasterCancel),
          static_cast<QWidget *>(btnMasterAppend), static_cast<QWidget *>(btnMasterEdit)})
        bottom->addWidget(w);
    bottom->addStretch(1);
    lbMasterKotelezo = new QLabel(QStringLiteral("Kötelező mezők"), plMasterBottom);
    lbMasterKotelezo->setObjectName(QStringLiteral("lbMasterKotelezo"));
    QPalette red = lbMasterKotelezo->palette();
    red.setColor(QPalette::WindowText, QColor(220, 0, 0));
    lbMasterKotelezo->setPalette(red);
    lbMasterKotelezo->installEventFilter(this);
    bottom->addWidget(lbMasterKotelezo);
    btnHelp = button("btnHelp", actSugo);
    btnHelp->setVisible(false);
    btnHelp->setAction(nullptr);
    btnMegsem = button("btnMegsem", actMegsem);
    btnExit = button("btnExit", actExit);
    bottom->addWidget(btnHelp);
    bottom->addWidget(btnMegsem);
    bottom->addWidget(btnExit);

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
    mNyomtat->menuAction()->setVisible(false);
    popupMaster->addSeparator();
    popupMaster->addAction(aReszletek);
    popupMaster->addAction(actMasterFilterPanelShow);
    actMasterFilterPanelShow->setVisible(false);
    popupMaster->addSeparator();
    for (QAction *a : {ActMasterjogfield, ActMasterJogAction, aSearchFields, ActMasterSearchPrint, aNewsearschfield,
                       TalalatiListaSzukitese, SpecilisquMaster})
        popupMaster->addAction(a);
    connect(dbgMaster, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        UpdateActions();
        aDeleteDS->setVisible(FCanDelete);
        popupMaster->popup(dbgMaster->viewport()->mapToGlobal(pos));
    });

    qApp->installEventFilter(this);
    connectMaster();
}

void TfrmBaseZimra::connectMaster()
{
    m_masterPost.inTransaction = [this] { MasterPostInTransaction(); };
    m_masterPost.reread = [this] {
        MasterID = QVariant();
        MasterFields.clear();
        RefreshMaster();
    };
    m_masterPost.refresh = [this] { refreshAfterPost(); };
    quMaster->afterOpen = [this](Dataset &d) { quMasterAfterOpen(d); };
    quMaster->beforeClose = [this](Dataset &d) { quMasterBeforeClose(d); };
    quMaster->afterScroll = [this](Dataset &d) { quMasterAfterScroll(d); };
    quMaster->onNewRecord = [this](Dataset &d) { quMasterNewRecord(d); };
    quMaster->beforePost = [this](Dataset &d) { quMasterBeforePost(d); };
    quMaster->afterPost = [this](Dataset &d) { quMasterAfterPost(d); };
    quMaster->afterCancel = [this](Dataset &d) { quMasterAfterCancel(d); };
    quMaster->onStateChange = [this](Dataset &d) { quMasterStateChange(d); };
    quMaster->beforeDelete = [this](Dataset &d) { quMasterBeforeDelete(d); };
    quMaster->afterInsert = [this](Dataset &) { FInInsert = true; };
    quMaster->beforeEdit = [this](Dataset &) { FInEdit = true; };
    connect(dsMaster, &DataSource::dataChanged, this, [this](Field *f) { dsMasterDataChange(f); });
}

// ---------------------------------------------------------------------------
// Creation, showing, closing

void TfrmBaseZimra::FormCreate(QObject *Sender)
{
    const int programType = programIdentity().ProgramType;
    // 1. The service user's rule (the registry program's windows apply it themselves).
    if (programType != 12)
        SetUjModositTorolVisibleCsaladsegites();
    SpecilisquMaster->setVisible(UserID() == ServiceUserID);
    // 2.
    FMasterDataChanged = false;
    SetCanSelectTopN(false);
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
    sql = quMaster->sql();
    FFirstRefreshMaster = true;
    // 8. Defaults.
    SetCanInsert(true);
    SetCanModify(true);
    FCanModifyJog = true;
    FCanUserModify = true;
    FGetUserModify = true;
    FCanUserMustvisibleowner = false;
    FInClearControls = false;
    FInClearControlsLast = false;
    SetCanDelete(false);
    SetVisibleMasterSaveas(false);
    SetVisibleFileMasterImport(false);
    SetCanDropDownInBrowseMode(false);
    FInactiveGridCellsColorize = true;
    AutoRefresh = true;
    FCanFiltersavetoreg = false;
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
    OpenRegIniFile(true);
    // 12.
    FInFilter = false;
    FInParamFilter = false;
    FInInsert = false;
    FInEdit = false;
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
    FInRefreshMaster = false;
    if (FCanSetFirstPage && pageMaster->count() > 0)
        pageMaster->setCurrentIndex(0);
    // 17.
    m_szFindField.clear();
    FMasterSort = 0;
    // 19.
    SetMasterDBGridHitList(false);
    FGetRequiredHitListResult = true;
    FCanVisiblePagemaster = true;
    FInVisiblePagemaster = true;
    aNewsearschfield->setVisible(MasterDebug);
    aNewsearschfield->setEnabled(MasterDebug);
    FGetMasterSearchFields = false;
    ActVisiblepagemaster->setVisible(false);
    // 21.
    FCanMasterLog = false;
    Default_plMasterClient_Visible = plMasterClient->isVisibleTo(this);
    Default_plMasterClient_Height = plMasterClient->height();
    // 22. The grid's columns.
    bool anyColumn = false;
    for (Field *f : quMaster->fields())
        anyColumn = anyColumn || f->isVisible();
    if (anyColumn) {
        // Columns a setting hides stay hidden while the window is open.
        if (SettingsKey *ri = RegIniFile()) {
            for (Field *f : quMaster->fields())
                if (f->isVisible()
                    && !ri->readBool(GetRegSectionName(),
                                     dbgMaster->objectName() + QStringLiteral("_set_") + f->fieldName(), true))
                    f->setVisible(false);
        }
        TalalatiListaSzukitese->setChecked(MindenTetelMegjelenitese);
        if (programType == 9)
            actSugo->setVisible(false);
        if (QList<int>{6, 12, 13, 14, 15}.contains(programType) && !isDialog() && BorderStyle() != bsDialog)
            HostWindow()->setWindowState(HostWindow()->windowState() | Qt::WindowMaximized);
    } else {
        ShowErrorMessage(QStringLiteral("Nem vettél fel a master gridbe egyetlen egy mezőt sem!"));
    }
}

void TfrmBaseZimra::showEvent(QShowEvent *event)
{
    TfrmDBBase::showEvent(event);
    if (plMasterFilter->isVisible() && plMasterFilter->findChildren<QWidget *>().size() > 1)
        SetFirst(plMasterFilter);
    else
        SetFirst(plMasterGrid);
    for (int i = 0; i < pageMaster->count(); ++i) {
        if (pageMaster->isTabVisible(i)) {
            pageMaster->setCurrentIndex(i);
            break;
        }
    }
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
    timMaster->stop();
    TfrmDBBase::FormDestroy(Sender);
    if (ShowModifyUser())
        ShowAdminDataEx(DataModule1, nullptr, true);
    if (quMaster->isActive()) {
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
    updateChooserButtons();
}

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

bool TfrmBaseZimra::isChooser() const
{
    return GetFormStyle() == FormStyleModal;
}

// ---------------------------------------------------------------------------
// Settings

void TfrmBaseZimra::SerializeRegIniFile(SettingsKey &riName, bool bRead)
{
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
        m_nCommandTimeout = timeout != 0 ? timeout : riName.readInteger(section, query, m_nCommandTimeout);
        MasterDebug = riName.readBool(ProgramSettingsSection, QStringLiteral("MasterDebug"), false);
        SaveMasterSQL = riName.readBool(ProgramSettingsSection, QStringLiteral("SaveMasterSQL"), false);
        m_nFilterDelay = riName.readInteger(ProgramSettingsSection, QStringLiteral("FilterDelay"), 1000);
        timMaster->setInterval(m_nFilterDelay);
        FCanFiltersavetoreg = riName.readBool(section, QStringLiteral("MasterFiltertoreg"), false);
        MindenTetelMegjelenitese = riName.readBool(section, QStringLiteral("MindenTetelMegjelenitese"), true);
        // The last filter returns as the filter cells' values, never as SQL text.
        const QString saved = FCanFiltersavetoreg
            ? riName.readString(section, QStringLiteral("MasterWhereString"), QString())
            : QString();
        FilterControlValues = saved.isEmpty() ? QStringList() : saved.split(QLatin1Char('\n'));
        Regsave_SearchString.clear();
    } else {
        if (AutoSaveActiveFilterControlIndex)
            riName.writeInteger(section, QStringLiteral("LastEnteredFilterControlIndex"),
                                LastEnteredFilterControlIndex);
        riName.writeInteger(section, query, m_nCommandTimeout);
        riName.writeBool(ProgramSettingsSection, QStringLiteral("MasterDebug"), MasterDebug);
        riName.writeBool(section, QStringLiteral("MasterFiltertoreg"), FCanFiltersavetoreg);
        riName.writeBool(section, QStringLiteral("MindenTetelMegjelenitese"), MindenTetelMegjelenitese);
        if (FCanFiltersavetoreg)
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
    FCanInsert = Value;
    aInsertDS->setVisible(Value);
    aInsertDS->setEnabled(Value);
}

void TfrmBaseZimra::SetCanModify(bool Value)
{
    FCanModify = Value;
    aEditDS->setVisible(Value);
    aEditDS->setEnabled(Value);
    SetEnabledModify(Value);
}

void TfrmBaseZimra::SetEnabledModify(bool Value)
{
    FEnabledModify = Value;
    aEditDS->setEnabled(Value && FCanModify);
}

void TfrmBaseZimra::SetCanDelete(bool Value)
{
    FCanDelete = Value;
    aDeleteDS->setVisible(Value);
    aDeleteDS->setEnabled(Value);
}

void TfrmBaseZimra::SetVisibleMasterSaveas(bool Value)
{
    FCanVisibleMasterSaveas = Value;
    FileSaveMasterAs->setVisible(Value);
}

void TfrmBaseZimra::SetVisibleFileMasterImport(bool Value)
{
    FCanVisibleFileMasterImport = Value;
    FileMasterImport->setVisible(Value);
}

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

void TfrmBaseZimra::removeAllRigths()
{
    SetCanInsert(false);
    SetCanModify(false);
    SetCanDelete(false);
    FCanInsertJog = false;
    FCanModifyJog = false;
    FCanDeleteJog = false;
}

void TfrmBaseZimra::SetUjModositTorolVisibleCsaladsegites()
{
    const bool service = UserID() == ServiceUserID;
    lbMasterKotelezo->setVisible(service);
    SetCanInsert(service);
    SetCanModify(service);
    SetCanDelete(service);
    FCanInsertJog = service;
    FCanModifyJog = service;
    FCanDeleteJog = service;
}

bool TfrmBaseZimra::GetEnabledModifyJog()
{
    return true;
}

void TfrmBaseZimra::HandleDatabaseErrors(int ErrorCode, const QString &szMessage)
{
    if (ErrorCode == 547)
        ShowWarningMessage(QStringLiteral("A rekord nem törölhető!"));
    else
        ShowErrorMessage(szMessage);
}

void TfrmBaseZimra::ErrorSaveFile(const QString &s)
{
    QString quoted = s;
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    AppendErrorLog(QStringLiteral("Dátum: %1, Hiba: '%2'").arg(ErrorLogDateTime(), quoted));
}

// ---------------------------------------------------------------------------
// Chooser

QVariant ChooserKeyValue(const Dataset &ds, const QString &keyField)
{
    if (!ds.isActive() || keyField.isEmpty())
        return QVariant();
    Field *f = ds.findField(keyField);
    return f ? f->value() : QVariant();
}

void LocateChooserKey(Dataset &ds, const QString &keyField, const QVariant &value)
{
    if (!ds.isActive())
        return;
    if (value.isNull() || !value.isValid()) {
        ds.first();
        return;
    }
    if (keyField.isEmpty() || !ds.findField(keyField))
        return;
    if (!ds.locate(keyField, value))
        ds.locate(keyField, value, Dataset::CaseInsensitive | Dataset::PartialKey);
}

QVariant TfrmBaseZimra::GetSelectedFieldValue() const
{
    return ChooserKeyValue(*quMaster, m_szTableID);
}

void TfrmBaseZimra::SetSelectedFieldValue(const QVariant &vValue)
{
    LocateChooserKey(*quMaster, m_szTableID, vValue);
}

void TfrmBaseZimra::SetSelectedField(Field *fdSelectedField)
{
    m_selectedDataset = fdSelectedField ? fdSelectedField->dataset() : nullptr;
    m_selectedFieldName = fdSelectedField ? fdSelectedField->fieldName() : QString();
    if (fdSelectedField)
        SetSelectedFieldValue(fdSelectedField->value());
    updateChooserButtons();
}

Field *TfrmBaseZimra::GetSelectedField()
{
    if (!m_selectedDataset)
        return nullptr;
    Field *f = m_selectedDataset->findField(m_selectedFieldName);
    if (f && m_selectedDataset->isEditing())
        f->setValue(GetSelectedFieldValue());
    return f;
}

bool TfrmBaseZimra::EnabledRecord()
{
    return quMaster->isActive() && !quMaster->isEmpty();
}

bool TfrmBaseZimra::IsSelectedItem()
{
    if (!quMaster->isActive() || m_szFindField.isEmpty())
        return false;
    Field *f = quMaster->findField(m_szFindField);
    return f && !f->isNull();
}

void TfrmBaseZimra::updateChooserButtons()
{
    if (!isChooser()) {
        actOK->setVisible(false);
        actOK->setEnabled(false);
        return;
    }
    bool ok = quMaster->state() == DatasetState::Browse && EnabledRecord() && IsActiveRecord(*quMaster);
    if (ok && m_selectedDataset)
        ok = m_selectedDataset->isEditing();
    actOK->setVisible(!quMaster->isEditing());
    actOK->setEnabled(ok);
}

// ---------------------------------------------------------------------------
// Keys, wheel, the required-fields label

bool TfrmBaseZimra::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == lbMasterKotelezo && type == QEvent::Enter) {
        Szinez(plMasterClient, true);
        return false;
    }
    if (type == QEvent::FocusIn && watched->property(FilterFieldProperty).isValid()) {
        QueryFilterEnter(watched);
        return false;
    }
    if (type != QEvent::KeyPress && type != QEvent::Wheel && type != QEvent::ToolTip)
        return TfrmDBBase::eventFilter(watched, event);
    auto *w = qobject_cast<QWidget *>(watched);
    if (!w || (w != this && !isAncestorOf(w)))
        return TfrmDBBase::eventFilter(watched, event);

    if (type == QEvent::ToolTip && w == dbgMaster->viewport()) {
        // The record count, counted when asked for (counting reads the whole list).
        dbgMaster->setToolTip(GetRecordNumStr(quMaster));
        return false;
    }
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
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (FEnterInsteadOfTab && (mods == Qt::NoModifier || mods == Qt::ShiftModifier)
            && !qobject_cast<QPlainTextEdit *>(w) && !qobject_cast<QTextEdit *>(w)
            && !qobject_cast<QPlainTextEdit *>(w->parentWidget()) && !qobject_cast<QTextEdit *>(w->parentWidget())) {
            focusNextPrevChild(mods != Qt::ShiftModifier);
            return true;
        }
        break;
    case Qt::Key_Escape:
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

bool TfrmBaseZimra::CanClose()
{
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
    PaintRequiredLabels(control, *quMaster, red ? QColor(220, 0, 0) : palette().color(QPalette::WindowText));
}

void TfrmBaseZimra::SetFirst(QWidget *control)
{
    if (FActiveFilterControl || !control || !control->isVisible())
        return;
    if (auto *pages = qobject_cast<QTabWidget *>(control)) {
        if (FCanSetFirstPage && pages->count() > 0)
            pages->setCurrentIndex(0);
        control = pages->currentWidget();
        if (!control)
            return;
    }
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
    const bool editing = quMaster->isEditing();
    EditMode(editing, dbgMaster, plMasterFilter, plMasterClient);
    SetConfirmClose(editing);
    updateEmptyPanel();
    for (DBDateTimePicker *picker : findChildren<DBDateTimePicker *>())
        if (picker->dataSource() && picker->dataSource()->dataset() == quMaster)
            picker->setEnabled(editing);
}

void TfrmBaseZimra::EditMode(bool bValue, DBGrid *grid, QWidget *FilterPanel, QWidget *ClientPanel)
{
    Dataset *ds = grid && grid->dataSource() ? grid->dataSource()->dataset() : nullptr;
    if (ds)
        EnableDatasetActions(ds, FCanInsert, FCanModify, false);
    if (FilterPanel) {
        for (QWidget *w : FilterPanel->findChildren<QWidget *>()) {
            Field *f = FilterControlField(w);
            if (!f && !w->property(FilterFieldProperty).isValid())
                continue;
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

void TfrmBaseZimra::EnableDatasetActions(Dataset *dataSet, bool bCanInsert, bool bCanModify, bool all)
{
    if (!dataSet)
        return;
    const bool editing = dataSet->isEditing();
    for (QAction *a : ActionList1->actions()) {
        DataSource *source = actionDataSource(a);
        if (!source || source->dataset() != dataSet)
            continue;
        const QString role = a->property(DataSetRoleProperty).toString();
        bool on;
        if (role == QLatin1String("post") || role == QLatin1String("cancel")) {
            if (all)
                continue;
            on = editing;
        } else if (role == QLatin1String("insert")) {
            on = bCanInsert && !editing && !all;
        } else if (role == QLatin1String("edit")) {
            on = bCanModify && !editing && !all;
        } else {
            continue;
        }
        a->setVisible(on);
        a->setEnabled(on);
    }
    for (DBDateTimePicker *picker : findChildren<DBDateTimePicker *>())
        if (picker->dataSource() && picker->dataSource()->dataset() == dataSet)
            picker->setEnabled(editing);
}

void TfrmBaseZimra::SetPostCancelButtonEnabled(Dataset *dset)
{
    const bool free = dset && !dset->isEditing();
    btnMasterPost->setEnabled(free);
    btnMasterCancel->setEnabled(free);
}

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
        action->setVisible(FCanInsert && !editing);
        action->setEnabled(FCanInsert && active && !editing);
    } else if (action == aEditDS) {
        action->setVisible(FCanModify && !editing);
        action->setEnabled(FCanModify && FEnabledModify && browsing && !quMaster->isEmpty());
    } else if (action == aDeleteDS) {
        action->setVisible(FCanDelete);
        action->setEnabled(FCanDelete && browsing && !quMaster->isEmpty());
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
    updateDataSetAction(action);
    if (!action->isEnabled())
        return;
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
    if (Field *aktiv = quMaster->findField(QStringLiteral("Aktiv")))
        aktiv->setValue(true);
    if (SettingsKey *ri = RegIniFile())
        SetDefaultFields(*ri, GetRegSectionName(), quMaster, true);
}

void TfrmBaseZimra::quMasterBeforePost(Dataset &)
{
    if (IsEmptyFields(quMaster))
        Abort();
    if (quMaster->state() == DatasetState::Edit && UserID() == ServiceUserID)
        PostAdminRogzitesDatuma(quMaster, UserID());
    else
        PostAdminData(quMaster);
    // The remembered values of flagged fields; a failure there does not stop the save.
    try {
        if (SettingsKey *ri = RegIniFile()) {
            SetDefaultFields(*ri, GetRegSectionName(), quMaster, false);
            if (!quMaster->isBulkAppend())
                ri->sync();
        }
    } catch (const std::exception &e) {
        ErrorSaveFile(QString::fromUtf8(e.what()));
    }
}

void TfrmBaseZimra::postMaster()
{
    m_masterPost.post(*this, *quMaster);
}

void TfrmBaseZimra::quMasterAfterPost(Dataset &)
{
    FMasterDataChanged = true;
    MasterID = QVariant();
    MasterFields.clear();
    MasterValues.clear();
    if (Field *autoInc = firstAutoIncField()) {
        MasterID = autoInc->value();
    } else {
        RecordLocator(*quMaster, MasterFields, MasterValues);
    }
    // A bulk append (an import) is followed by one refresh of its caller.
    m_masterPost.afterPost(*quMaster);
}

void TfrmBaseZimra::refreshAfterPost()
{
    {
        BusyList busy(quMaster);
        if (AutoRefresh) {
            // The filter row is emptied and the list read again without filter at once.
            ClearControls(plMasterFilter);
            timMaster->stop();
        }
        RefreshMaster();
    }
    if (dbgMaster->isEnabled() && dbgMaster->isVisible())
        dbgMaster->setFocus();
}

void TfrmBaseZimra::quMasterAfterCancel(Dataset &)
{
    FInInsert = false;
    FInEdit = false;
}

Field *TfrmBaseZimra::firstAutoIncField() const
{
    return FirstAutoIncField(*quMaster);
}

Field *FirstAutoIncField(const Dataset &ds)
{
    for (Field *f : ds.fields())
        if (f->isDataField() && f->isAutoIncrement())
            return f;
    return nullptr;
}

void PrintHitList(QObject *caller, DBGrid *grid)
{
    DatasetModel *model = grid ? grid->datasetModel() : nullptr;
    Dataset *ds = model ? model->dataset() : nullptr;
    if (!ds || !ds->isActive())
        return;
    QList<QPair<Field *, int>> saved;
    for (Field *f : ds->fields())
        saved.append({f, f->tag()});
    struct Restore {
        QList<QPair<Field *, int>> &tags;
        ~Restore()
        {
            for (const auto &[f, tag] : tags)
                f->setTag(tag);
        }
    } restore{saved};
    for (Field *f : ds->fields())
        f->setTag(-1);
    for (int c = 0; c < model->columnCount(); ++c)
        if (Field *f = model->fieldAt(c); f && !grid->isColumnHidden(c))
            f->setTag(0);
    TMemoPrint(caller, ds, QStringLiteral("Találati lista"), QStringLiteral("Talalatilista.rtf"),
               QStringLiteral("&naplo"))
        .showWP();
}

void RecordLocator(const Dataset &ds, QStringList &fields, QVariantList &values)
{
    QStringList names = ds.keyFields();
    if (names.isEmpty()) {
        for (Field *f : ds.fields()) {
            if (!f->isDataField() || f->isNull())
                continue;
            const QVariant v = f->value();
            if ((v.typeId() == QMetaType::QString && v.toString().isEmpty())
                || (f->kind() == FieldKind::Integer && v.toLongLong() == 0))
                continue;
            names << f->fieldName();
        }
    }
    values.clear();
    for (const QString &n : names)
        if (Field *f = ds.findField(n))
            values << f->value();
    fields = names;
}

// ---------------------------------------------------------------------------
// Deleting

void TfrmBaseZimra::quMasterBeforeDelete(Dataset &)
{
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
    if (m_bRefreshFilterPanel) {
        for (QWidget *w : plMasterFilter->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (w != btnBaseMasterFilter)
                delete w;
    }
    PutFilterFields(dbgMaster, plMasterFilter);
    relocate();
    WhereString.clear();
    FInRefreshMaster = false;
    updateEmptyPanel();
    applyColumnWidths();
    updateSortMarker();
}

void TfrmBaseZimra::relocate()
{
    if (!quMaster->isActive() || quMaster->isEmpty()) {
        MasterID = QVariant();
        MasterFields.clear();
        MasterValues.clear();
        return;
    }
    if (!MasterID.isNull() && MasterID.isValid()) {
        if (Field *autoInc = firstAutoIncField())
            quMaster->locate(autoInc->fieldName(), MasterID);
        MasterID = QVariant();
    } else if (!MasterFields.isEmpty()) {
        LocateRecord(*quMaster, MasterFields, MasterValues);
        MasterFields.clear();
        MasterValues.clear();
    }
}

void TfrmBaseZimra::quMasterBeforeClose(Dataset &)
{
    if (quMaster->isActive() && (MasterID.isNull() || !MasterID.isValid()) && MasterFields.isEmpty()
        && !quMaster->isEmpty()) {
        if (Field *autoInc = firstAutoIncField()) {
            MasterID = autoInc->value();
        } else if (!quMaster->keyFields().isEmpty()) {
            for (const QString &k : quMaster->keyFields())
                if (Field *f = quMaster->findField(k))
                    MasterValues << f->value();
            MasterFields = quMaster->keyFields();
        }
    }
}

void TfrmBaseZimra::quMasterAfterScroll(Dataset &)
{
    if (ShowModifyUser())
        ShowModifyUserInfo(quMaster);
    showCloseButtons(isChooser());
    updateChooserButtons();
    if (quMaster->state() == DatasetState::Browse && !FInRefreshMaster) {
        if (FRXLookupSourceRefresh) {
            // Lookups of the edit area show the current rows of their lists.
            RefreshLookupLists(this, {quMaster});
        }
        FInInsert = false;
        FInEdit = false;
    }
    updateEmptyPanel();
}

void TfrmBaseZimra::dsMasterDataChange(Field *)
{
    updateChooserButtons();
}

void TfrmBaseZimra::updateEmptyPanel()
{
    ShowEmptyListLabel(plemptyMaster, dbgMaster, *quMaster);
}

void TfrmBaseZimra::SetMasterColumnWidth(const QString &fieldName, int width)
{
    m_columnWidths.insert(fieldName.toLower(), width);
    applyColumnWidths();
}

void TfrmBaseZimra::applyColumnWidths()
{
    DatasetModel *model = dbgMaster->datasetModel();
    for (int c = 0; c < model->columnCount(); ++c)
        if (Field *f = model->fieldAt(c); f && m_columnWidths.contains(f->fieldName().toLower()))
            dbgMaster->setColumnWidth(c, m_columnWidths.value(f->fieldName().toLower()));
}

void TfrmBaseZimra::updateSortMarker()
{
    const int column = std::abs(FMasterSort) - 1;
    ShowSortMarker(dbgMaster->horizontalHeader(), FMasterSort,
                   FColumnsAutoSort && column < dbgMaster->datasetModel()->columnCount());
}

void TfrmBaseZimra::SetColumnsAutoSort(bool on)
{
    FColumnsAutoSort = on;
    updateSortMarker();
}

void TfrmBaseZimra::titleClick(int column)
{
    if (!FColumnsAutoSort || quMaster->isEditing())
        return;
    Field *f = dbgMaster->columnField(column);
    if (!f || !f->isDataField() || f->origin().isEmpty()) {
        updateSortMarker();
        return;
    }
    FMasterSort = NextSort(FMasterSort, column);
    RefreshMaster();
}

Field *TfrmBaseZimra::MasterColumnField(int column) const
{
    DatasetModel *model = dbgMaster->datasetModel();
    if (model->columnCount() > 0)
        return model->fieldAt(column);
    int n = 0;
    for (Field *f : quMaster->fields())
        if (f->isVisible() && n++ == column)
            return f;
    return nullptr;
}

QString TfrmBaseZimra::CalculateOrderString(DBGrid *grid, int nColumn)
{
    Field *f = grid == dbgMaster ? MasterColumnField(nColumn) : grid ? grid->columnField(nColumn) : nullptr;
    if (!f)
        return QString();
    QString origin = f->origin();
    const QString upper = origin.toUpper();
    if (upper == QLatin1String("VEZ_NEV"))
        origin += QStringLiteral(",Uto_Nev");
    else if (upper == QLatin1String("L.LEVONASJOGCIM"))
        origin += QStringLiteral(",UgyfelNev");
    const Dialect &d = quMaster->dialect();
    if (isDateKind(f->kind())) {
        if (!showsHours(f))
            return FNoTrimDateInOrderBY ? origin : d.dateTrim(origin);
        return d.dateTimeTrim(origin);
    }
    if (IsTextColumnKind(f->kind()) && !origin.contains(QLatin1Char(',')))
        return d.collateHu(origin);
    return origin;
}

void TfrmBaseZimra::RefreshMaster()
{
    FFirstRefreshMaster = false;
    FInRefreshMaster = true;
    plemptyMaster->setVisible(false);
    BusyList busy(quMaster);

    QStringList lines = sql.split(QLatin1Char('\n'));
    // Order by the sorted column.
    if (FColumnsAutoSort && FMasterSort != 0) {
        const int column = std::abs(FMasterSort) - 1;
        int columns = dbgMaster->datasetModel()->columnCount();
        if (columns == 0)
            for (Field *f : quMaster->fields())
                columns += f->isVisible() ? 1 : 0;
        if (column < columns) {
            Field *f = MasterColumnField(column);
            if (f && !f->origin().isEmpty()) {
                OrderString = hasOr(f->origin())
                    ? QString()
                    : QStringLiteral(" ORDER BY ") + CalculateOrderString(dbgMaster, column);
                if (!OrderString.isEmpty())
                    OrderString += FMasterSort > 0 ? QStringLiteral(" ASC") : QStringLiteral(" DESC");
            } else {
                const QString message = QStringLiteral("A(z) \"%1\" mező tartalma érvénytelen!")
                                            .arg(f ? f->fieldName() : QString::number(column + 1));
                ErrorSaveFile(message);
                ShowErrorMessage(message);
                FMasterSort = 0;
                OrderString.clear();
            }
        }
    }
    FMasterSzukitesek = FullMetaSearchSzukitesekString.isEmpty()
        ? QStringList()
        : FullMetaSearchSzukitesekString.split(QLatin1Char('\n'));
    WhereString = CalculateWhereString(plMasterFilter);
    FMasterSzukitesek << FSzukitesek;
    if (!WhereString.isEmpty() && !FullMetaSearchString.isEmpty())
        WhereString = WhereString + QStringLiteral(" and ") + FullMetaSearchString;
    else
        WhereString = (WhereString + QLatin1Char(' ') + FullMetaSearchString).trimmed();
    SaveWhereString = WhereString;
    if (WhereString.isEmpty()) {
        SetFilterSettings(FFilterSettings & ~fmFilter);
    } else {
        SetFilterSettings(FFilterSettings | fmFilter);
        bool found = false;
        for (QString &line : lines) {
            if (line.toUpper().startsWith(QLatin1String("WHERE"))) {
                line = QStringLiteral("WHERE ") + WhereString + QStringLiteral(" AND ") + line.mid(6);
                found = true;
            }
        }
        if (!found)
            lines << QStringLiteral(" WHERE ") + WhereString;
    }
    lines << OrderString;
    const QString built = lines.join(QLatin1Char('\n'));

    quMaster->close();
    QString finalSql = built;
    if (!FCanSelectTopN || BorderStyle() == bsDialog || GetFormStyle() == FormStyleModal) {
        finalSql.replace(RowLimitMarker, QStringLiteral(" "));
    } else if (MindenTetelMegjelenitese && finalSql.contains(RowLimitMarker)) {
        finalSql.replace(RowLimitMarker, QStringLiteral(" "));
        finalSql = quMaster->dialect().limit(finalSql, FTopNumber);
    }
    if (SaveMasterSQL)
        saveQueryLog(finalSql);
    quMaster->setSql(finalSql);
    openWithFallback(built);

    // The list's own rules after opening.
    if (quMaster->state() == DatasetState::Browse) {
        FInInsert = false;
        FInEdit = false;
    }
    const bool hasRows = quMaster->isActive() && !quMaster->isEmpty();
    if (hasRows && FCanModify)
        SetEnabledModify(GetEnabledModifyJog());
    FileSaveMasterAs->setEnabled(hasRows && FCanVisibleMasterSaveas);
    FInRefreshMaster = false;
    updateSortMarker();
}

bool TfrmBaseZimra::openWithFallback(const QString &builtSql)
{
    // On a failure the list returns to its template: no filter, no order, no row limit.
    return OpenListWithFallback(*this, *quMaster, builtSql, sql, [this] { SetFilterSettings(0); });
}

void TfrmBaseZimra::saveQueryLog(const QString &text)
{
    SaveListQueryLog(objectName(), QStringLiteral("quMaster"), text);
}

// ---------------------------------------------------------------------------
// Filter row

void AndString(QString &BaseString, const QString &andstring)
{
    BaseString = BaseString.isEmpty() ? andstring : BaseString + QStringLiteral(" AND ") + andstring;
}

bool IsValidRelationString(const QString &s)
{
    static const QStringList operators = {QStringLiteral("<>"), QStringLiteral("<="), QStringLiteral(">="),
                                          QStringLiteral("<"),  QStringLiteral(">"),  QStringLiteral("=")};
    QString rest = s.trimmed();
    if (rest.isEmpty())
        return false;
    for (const QString &op : operators) {
        if (rest.startsWith(op)) {
            rest = rest.mid(op.size()).trimmed();
            break;
        }
    }
    return FilterNumber(rest).has_value();
}

std::optional<QString> FilterNumber(const QString &text)
{
    // A number as the user types it: an optional sign, digits, a decimal comma or point.
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+([.,]\\d*)?|[.,]\\d+)$"));
    const QString t = text.trimmed();
    if (!number.match(t).hasMatch())
        return std::nullopt;
    QString out = t;
    out.replace(QLatin1Char(','), QLatin1Char('.'));
    return out;
}

QString TfrmBaseZimra::FormatOrigin(const QString &Prefix, const QString &Origin, const QString &Suffix)
{
    return FormatOrigins(
        Origin, [&](const QString &piece) { return Prefix + QLatin1Char(' ') + piece + QLatin1Char(' ') + Suffix; });
}

QString TfrmBaseZimra::FormatOrigins(const QString &Origin, const std::function<QString(const QString &)> &condition)
{
    static const QRegularExpression orSplit(QStringLiteral(" OR "), QRegularExpression::CaseInsensitiveOption);
    if (!hasOr(Origin))
        return condition(Origin) + QLatin1Char(' ');
    const QStringList pieces = Origin.split(orSplit);
    QString out = QStringLiteral("(") + condition(pieces.first());
    for (int i = 1; i < pieces.size(); ++i)
        out += QStringLiteral(" OR ") + condition(pieces[i]);
    return out + QStringLiteral(") ");
}

QString TfrmBaseZimra::SetLabelCaption(QLabel *lbl, int MaxWidth, const QString &MarkerString)
{
    const QString caption = lbl->property("FullCaption").isValid() ? lbl->property("FullCaption").toString()
                                                                   : lbl->text();
    lbl->setProperty("FullCaption", caption);
    const QFontMetrics fm(lbl->font());
    const int width = MaxWidth > 0 ? MaxWidth : lbl->width();
    const QString marker = MarkerString.isEmpty() ? QString() : QLatin1Char(' ') + MarkerString;
    QString shown;
    if (fm.horizontalAdvance(QStringLiteral("...") + marker) > width) {
        shown = caption.left(1) + marker;
    } else if (fm.horizontalAdvance(caption + marker) > width) {
        QString cut = caption;
        while (!cut.isEmpty() && fm.horizontalAdvance(cut + QStringLiteral("...") + marker) > width)
            cut.chop(1);
        shown = cut + QStringLiteral("...") + marker;
    } else {
        shown = MarkerString.isEmpty() ? caption : caption + QLatin1Char(' ') + MarkerString;
    }
    if (shown != caption && !MarkerString.isEmpty() ? shown != caption + QLatin1Char(' ') + MarkerString
                                                    : shown != caption)
        lbl->setToolTip(caption);
    lbl->setText(shown);
    return shown;
}

QList<QWidget *> TfrmBaseZimra::FilterControls(QWidget *panel) const
{
    QList<QWidget *> out;
    if (!panel)
        return out;
    for (QWidget *w : panel->findChildren<QWidget *>())
        if (w->property(FilterFieldProperty).isValid())
            out << w;
    std::stable_sort(out.begin(), out.end(), [](QWidget *a, QWidget *b) {
        return a->property("FilterColumn").toInt() < b->property("FilterColumn").toInt();
    });
    return out;
}

void TfrmBaseZimra::PutFilterFields(DBGrid *grid, QWidget *panel)
{
    if (!grid || !panel || !grid->dataSource() || !grid->dataSource()->dataset())
        return;
    if (!FilterControls(panel).isEmpty())
        return;
    Dataset *ds = grid->dataSource()->dataset();
    const QString gridName = grid->objectName();
    const int programType = programIdentity().ProgramType;
    int column = 0;
    int tallest = 0;
    bool anyInitial = false;
    for (Field *field : ds->fields()) {
        if (!field->isVisible())
            continue;
        const int col = column++;
        const QString name = QStringLiteral("fc") + gridName + field->fieldName();
        const QString initial = FilterControlValues.isEmpty()
            ? QString()
            : GetParamFromStr(FilterControlValues.join(QLatin1Char('\n')), field->fieldName(), QStringLiteral("\n"));
        QWidget *control = nullptr;
        QLabel *label = new QLabel(field->displayLabel(), panel);
        label->setProperty("FilterLabelOf", col);
        const bool filters = field->isDataField() && !field->origin().isEmpty();
        auto makeEdit = [&](int maxLength, bool readOnly) {
            auto *edit = new QLineEdit(panel);
            if (maxLength > 0)
                edit->setMaxLength(maxLength);
            if (readOnly) {
                edit->setReadOnly(true);
                edit->setFocusPolicy(Qt::NoFocus);
                QPalette p = edit->palette();
                p.setColor(QPalette::Base, p.color(QPalette::Button));
                edit->setPalette(p);
            } else {
                edit->setObjectName(name);
                edit->setText(initial);
                connect(edit, &QLineEdit::textChanged, this, [this, edit] { QueryFilterChange(edit); });
            }
            label->setBuddy(edit);
            return edit;
        };
        if (programType == 24 && field->lookupDataset() && filters) {
            auto *combo = new QComboBox(panel);
            combo->setObjectName(name);
            ComboBoxFill(combo, field);
            connect(combo, &QComboBox::currentIndexChanged, this, [this, combo] { QueryFilterChange(combo); });
            label->setBuddy(combo);
            control = combo;
        } else if (!filters) {
            control = makeEdit(0, true);
        } else {
            switch (field->kind()) {
            case FieldKind::String:
            case FieldKind::Memo: control = makeEdit(field->size() > 0 ? field->size() : 0, false); break;
            case FieldKind::Boolean: {
                auto *combo = new QComboBox(panel);
                combo->setObjectName(name);
                combo->addItems({QStringLiteral(" "), GetTrueFalse(field, true), GetTrueFalse(field, false)});
                // A value that is no Boolean counts as true.
                static const QStringList falseTexts = {QStringLiteral("0"), QStringLiteral("false"),
                                                       QStringLiteral("hamis"), QStringLiteral("nem")};
                combo->setCurrentIndex(initial.isEmpty() ? 0
                                                         : (falseTexts.contains(initial.trimmed().toLower()) ? 2 : 1));
                connect(combo, &QComboBox::currentIndexChanged, this, [this, combo] { QueryFilterChange(combo); });
                label->setBuddy(combo);
                control = combo;
                break;
            }
            case FieldKind::Date:
            case FieldKind::DateTime:
                if (!showsHours(field)) {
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
                delete label;
                label = nullptr;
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
                    [this](QObject *sender) { QueryFilterChange(sender); });
                break;
            case FieldKind::Integer:
            case FieldKind::LargeInt:
            case FieldKind::Float: control = makeEdit(field->displayWidth(), false); break;
            default:
                delete label;
                label = nullptr;
                break;
            }
        }
        if (!control)
            continue;
        anyInitial = anyInitial || !initial.isEmpty();
        control->setProperty(FilterFieldProperty, QVariant::fromValue(reinterpret_cast<quintptr>(field)));
        control->setProperty("FilterColumn", col);
        if (label) {
            control->setProperty("FilterLabel", QVariant::fromValue(reinterpret_cast<quintptr>(label)));
            label->show();
        }
        control->installEventFilter(this);
        control->show();
        tallest = std::max(tallest, control->sizeHint().height() + (label ? label->sizeHint().height() : 0));
    }
    if (tallest > panel->height())
        panel->setFixedHeight(tallest + 2);
    if (panel == plMasterFilter)
        plMasterTop->setFixedHeight(plMasterFilter->height() + 4);
    if (!m_filterGrids.contains(panel)) {
        m_filterGrids.insert(panel, grid);
        QHeaderView *header = grid->horizontalHeader();
        auto relayout = [this, grid, panel] {
            QTimer::singleShot(0, this, [this, grid, panel] { layoutFilterRow(grid, panel); });
        };
        connect(header, &QHeaderView::sectionResized, this, relayout);
        connect(header, &QHeaderView::sectionMoved, this, relayout);
        connect(header, &QHeaderView::geometriesChanged, this, relayout);
        connect(grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, relayout);
        connect(grid->datasetModel(), &QAbstractItemModel::modelReset, this, relayout);
    }
    layoutFilterRow(grid, panel);
    // Values given before the row was built filter the list at once.
    if (anyInitial && grid == dbgMaster)
        timMaster->start();
    if (quMaster->isEditing() && grid == dbgMaster)
        EditMode(true, grid, panel, plMasterClient);
}

void TfrmBaseZimra::layoutFilterRow(DBGrid *grid, QWidget *panel)
{
    if (!grid || !panel)
        return;
    QHeaderView *header = grid->horizontalHeader();
    DatasetModel *model = grid->datasetModel();
    int fallbackX = 1;
    for (QWidget *control : FilterControls(panel)) {
        Field *field = FilterControlField(control);
        const int column = model->columnOf(field);
        int x = fallbackX;
        int width = 100;
        if (column >= 0 && !header->isSectionHidden(column)) {
            const QPoint at = grid->viewport()->mapTo(this, QPoint(header->sectionViewportPosition(column), 0));
            x = panel->mapFrom(this, at).x() + 1;
            width = std::max(20, header->sectionSize(column) - 1);
        }
        fallbackX = x + width + 1;
        auto *label = reinterpret_cast<QLabel *>(control->property("FilterLabel").value<quintptr>());
        if (label) {
            label->setGeometry(x, 0, width, 16);
            SetLabelCaption(label, width, QString());
            control->setGeometry(x, 16, width, panel->height() - 17);
        } else {
            control->setGeometry(x, 0, width, panel->height() - 1);
        }
    }
}

void TfrmBaseZimra::ComboBoxFill(QComboBox *cb, Field *NField)
{
    cb->clear();
    cb->addItem(QStringLiteral(" "));
    Dataset *lookup = NField ? NField->lookupDataset() : nullptr;
    if (!lookup)
        return;
    const bool wasOpen = lookup->isActive();
    try {
        if (!wasOpen)
            lookup->open();
        Field *key = lookup->findField(NField->lookupKeyFields().section(QLatin1Char(';'), 0, 0));
        Field *result = lookup->findField(NField->lookupResultField());
        if (key && result) {
            for (int row = 0; row < lookup->recordCount(); ++row) {
                const QVariant k = key->valueAt(row);
                const QString text = result->displayTextAt(row);
                if (key->kind() == FieldKind::Integer || key->kind() == FieldKind::LargeInt)
                    cb->addItem(text, k);
                else if (key->kind() == FieldKind::String)
                    cb->addItem(text);
            }
        }
        if (!wasOpen)
            lookup->close();
    } catch (const DatasetError &e) {
        ReportDatabaseError(e.message());
    }
    cb->setMaxVisibleItems(10);
    cb->setCurrentIndex(0);
}

QString FilterTextCondition(const Dialect &d, const Field &field, const QString &text, QString *line)
{
    if (text.isEmpty() || !field.isDataField() || field.origin().isEmpty())
        return QString();
    const QString origin = field.origin();
    const QString label = field.displayLabel();
    QString condition;
    const bool whole = field.kind() == FieldKind::Integer;
    if (whole || field.kind() == FieldKind::Float) {
        static const QRegularExpression wild(QStringLiteral("[%*?_\\[\\]^!]"));
        const std::optional<QString> number = FilterNumber(text);
        if (wild.match(text).hasMatch()) {
            QString pattern = text;
            pattern.replace(QLatin1Char('*'), QLatin1Char('%')).replace(QLatin1Char('?'), QLatin1Char('_'));
            if (pattern == QLatin1String("!"))
                condition = TfrmBaseZimra::FormatOrigins(
                    origin, [](const QString &o) { return o + QStringLiteral(" is null"); });
            else
                condition = TfrmBaseZimra::FormatOrigins(origin, [&](const QString &o) {
                    return QStringLiteral("CAST(%1 AS VARCHAR(20)) LIKE %2").arg(o, d.quote(pattern));
                });
        } else {
            QString op = QStringLiteral("=");
            std::optional<QString> value = number;
            if (!number && IsValidRelationString(text)) {
                const QString t = text.trimmed();
                for (const QString &o : {QStringLiteral("<>"), QStringLiteral("<="), QStringLiteral(">="),
                                         QStringLiteral("<"), QStringLiteral(">"), QStringLiteral("=")}) {
                    if (t.startsWith(o)) {
                        op = o;
                        value = FilterNumber(t.mid(o.size()));
                        break;
                    }
                }
            }
            // A whole-number column needs no rounding: compared as it is, an index serves it.
            const bool plain = whole && value && !value->contains(QLatin1Char('.'));
            condition = TfrmBaseZimra::FormatOrigins(origin, [&](const QString &o) {
                const QString expr = plain ? o : QStringLiteral("round(%1,0)").arg(o);
                return value ? expr + op + *value : expr + QStringLiteral("<>") + expr;
            });
        }
        if (line)
            *line = number ? label + QLatin1Char('=') + text : label + text;
        return condition;
    }
    if (text == QLatin1String("!"))
        condition = TfrmBaseZimra::FormatOrigins(
            origin, [](const QString &o) { return QStringLiteral("LENGTH(COALESCE(%1,''))<1").arg(o); });
    else
        condition = TfrmBaseZimra::FormatOrigins(origin, [&](const QString &o) { return d.likeCIPrefix(o, text); });
    if (line)
        *line = label + QStringLiteral(": '") + text + QStringLiteral("*'");
    return condition;
}

QString TfrmBaseZimra::CalculateWhereString(QWidget *panel)
{
    FSzukitesek.clear();
    QString result;
    const Dialect &d = quMaster->dialect();
    for (QWidget *control : FilterControls(panel)) {
        Field *field = FilterControlField(control);
        if (!field || !field->isDataField() || field->origin().isEmpty())
            continue;
        const QString origin = field->origin();
        const QString label = field->displayLabel();
        if (auto *edit = qobject_cast<QLineEdit *>(control)) {
            if (edit->isReadOnly())
                continue;
            QString line;
            const QString condition = FilterTextCondition(d, *field, edit->text(), &line);
            if (condition.isEmpty())
                continue;
            AndString(result, condition);
            FSzukitesek << line;
        } else if (auto *datePanel = qobject_cast<TDateTimeFilterPanelsort *>(control)) {
            const QString filter = datePanel->FilterString();
            if (filter.isEmpty())
                continue;
            if (datePanel->IsNull())
                AndString(result, origin + QStringLiteral(" is ") + filter);
            else if (datePanel->IsTimeNull())
                AndString(result, d.dateTrim(origin) + filter);
            else if (!datePanel->IsDateNull())
                AndString(result, d.dateTimeTrim(origin) + filter);
            FSzukitesek << label + QStringLiteral(": ") + datePanel->FilterCaption();
        } else if (auto *dayPanel = qobject_cast<TDateFilterPanelBase *>(control)) {
            const QString filter = dayPanel->FilterString();
            if (filter.isEmpty())
                continue;
            AndString(result,
                      filter.trimmed().compare(QStringLiteral("Null"), Qt::CaseInsensitive) == 0
                          ? origin + QStringLiteral(" is ") + filter
                          : d.dateTrim(origin) + filter);
            FSzukitesek << label + QStringLiteral(": ") + dayPanel->FilterCaption();
        } else if (auto *combo = qobject_cast<QComboBox *>(control)) {
            const int index = combo->currentIndex();
            if (index <= 0)
                continue;
            if (field->kind() == FieldKind::Boolean) {
                if (index > 2)
                    continue;
                AndString(result, origin + (index == 1 ? QStringLiteral("=1") : QStringLiteral("=0")));
            } else if (combo->itemData(index).isValid()) {
                AndString(result,
                          origin + QStringLiteral(" = ") + QString::number(combo->itemData(index).toLongLong()));
            } else {
                AndString(result, d.likeCIPrefix(origin, combo->currentText()));
            }
            FSzukitesek << label + QStringLiteral(": ") + combo->currentText();
        }
    }
    return result;
}

void TfrmBaseZimra::SetFilterwhere(const QString &RegsaveSearchString, const QString &FieldNameString,
                                   const QString &ValueString)
{
    if (!RegsaveSearchString.isEmpty()) {
        FInParamFilter = true;
        FullMetaSearchString = RegsaveSearchString;
        Regsave_SearchString = RegsaveSearchString;
        SetFilterSettings(FFilterSettings | fmFullMetaSearch);
    }
    if (Field *f = FieldNameString.isEmpty() ? nullptr : quMaster->findField(FieldNameString)) {
        FullMetaSearchSzukitesekString = f->displayLabel() + QLatin1Char('=') + ValueString;
        SetFilterFieldvalue(plMasterFilter, f, ValueString);
    }
}

void TfrmBaseZimra::SetHitFilterwhere(const QString &RegsaveSearchString, const QString &FieldNameString,
                                      const QString &ValueString)
{
    if (!RegsaveSearchString.isEmpty()) {
        FInParamFilter = false;
        FullMetaSearchString = RegsaveSearchString;
        SetFilterSettings(FFilterSettings | fmFullMetaSearch);
    }
    if (Field *f = FieldNameString.isEmpty() ? nullptr : quMaster->findField(FieldNameString)) {
        FullMetaSearchSzukitesekString = f->displayLabel() + QLatin1Char('=') + ValueString;
        SetFilterFieldvalue(plMasterFilter, f, ValueString);
    }
}

bool TfrmBaseZimra::SetFilterFieldvalue(QWidget *panel, Field *MField, const QString &MValues)
{
    if (MValues.isEmpty() || !MField)
        return false;
    bool wrote = false;
    for (QWidget *control : FilterControls(panel)) {
        auto *edit = qobject_cast<QLineEdit *>(control);
        Field *f = FilterControlField(control);
        if (edit && !edit->isReadOnly() && f && f->fieldName().compare(MField->fieldName(), Qt::CaseInsensitive) == 0) {
            edit->setText(MValues);
            wrote = true;
        }
    }
    return wrote;
}

void TfrmBaseZimra::SetFilterControlFocus(int ColumnIndex)
{
    DatasetModel *model = dbgMaster->datasetModel();
    if (ColumnIndex < 0 || ColumnIndex >= model->columnCount())
        return;
    QWidget *target = nullptr;
    if (Field *f = model->fieldAt(ColumnIndex)) {
        const QString name = QStringLiteral("fc") + dbgMaster->objectName() + f->fieldName();
        for (QWidget *control : FilterControls(plMasterFilter))
            if (control->objectName().compare(name, Qt::CaseInsensitive) == 0)
                target = control;
    }
    if (target) {
        target->setFocus(Qt::OtherFocusReason);
        FActiveFilterControl = target;
    } else {
        FActiveFilterControl = plMasterFilter;
    }
}

void TfrmBaseZimra::SetFilterControlFocus()
{
    AutoSaveActiveFilterControlIndex = true;
    const int index = RegIniFile()
        ? RegIniFile()->readInteger(GetRegSectionName(), QStringLiteral("LastEnteredFilterControlIndex"), 0)
        : 0;
    SetFilterControlFocus(index);
}

// The filter cells' values, to be stored and set back (never the SQL they make).
QStringList TfrmBaseZimra::FilterCellValues() const
{
    QStringList out;
    for (QWidget *control : FilterControls(plMasterFilter)) {
        Field *f = FilterControlField(control);
        if (!f)
            continue;
        QString value;
        if (auto *edit = qobject_cast<QLineEdit *>(control)) {
            if (!edit->isReadOnly())
                value = edit->text();
        } else if (auto *panel = qobject_cast<TDateFilterPanelBase *>(control)) {
            static const QString directions = QStringLiteral(" <=>");
            const int op = panel->OperatorIndex();
            if (op >= 1 && op <= 3 && panel->Date().isValid())
                value = directions.at(op) + panel->Date().toString(QStringLiteral("yyyy.MM.dd"));
        } else if (auto *combo = qobject_cast<QComboBox *>(control)) {
            if (f->kind() == FieldKind::Boolean && (combo->currentIndex() == 1 || combo->currentIndex() == 2))
                value = combo->currentIndex() == 1 ? QStringLiteral("1") : QStringLiteral("0");
        }
        if (!value.isEmpty())
            out << f->fieldName() + QLatin1Char('=') + value;
    }
    return out;
}

void TfrmBaseZimra::QueryFilterChange(QObject *Sender)
{
    auto *w = qobject_cast<QWidget *>(Sender);
    Field *f = w ? FilterControlField(w) : nullptr;
    if (!f || f->dataset() != quMaster)
        return;
    timMaster->stop();
    timMaster->start();
}

void TfrmBaseZimra::QueryFilterEnter(QObject *Sender)
{
    auto *w = qobject_cast<QWidget *>(Sender);
    Field *f = w ? FilterControlField(w) : nullptr;
    if (!f)
        return;
    DatasetModel *model = dbgMaster->datasetModel();
    for (int c = 0; c < model->columnCount(); ++c)
        if (Field *cf = model->fieldAt(c); cf && cf->fieldName().compare(f->fieldName(), Qt::CaseInsensitive) == 0)
            LastEnteredFilterControlIndex = c;
}

void TfrmBaseZimra::filterTimerFired()
{
    timMaster->stop();
    // A record being edited is never thrown away by a refresh; the filter takes effect at
    // the refresh after the save.
    if (quMaster->isEditing())
        return;
    if (FInFilter)
        FGetRequiredHitListResult = false;
    RefreshMaster();
}

void TfrmBaseZimra::ClearControls(QWidget *panel)
{
    if (!panel)
        return;
    FInClearControls = true;
    QList<QWidget *> controls;
    for (QWidget *w : panel->findChildren<QWidget *>())
        if (w->property(FilterFieldProperty).isValid())
            controls << w;
    for (int i = 0; i < controls.size(); ++i) {
        QWidget *w = controls[i];
        if (i == controls.size() - 1)
            FInClearControlsLast = true;
        if (auto *edit = qobject_cast<QLineEdit *>(w)) {
            edit->clear();
            Q_EMIT edit->textChanged(QString());
        } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
            const QSignalBlocker block(combo);
            combo->setCurrentIndex(0);
        } else if (auto *date = qobject_cast<TDateFilterPanelBase *>(w)) {
            date->Clear();
        }
    }
    FInClearControls = false;
    FInClearControlsLast = false;
}

QString TfrmBaseZimra::GetTrueFalse(Field *field, bool bValue)
{
    if (field && field->kind() == FieldKind::Boolean && !field->displayValues().isEmpty()) {
        const QString values = field->displayValues();
        const int semi = values.indexOf(QLatin1Char(';'));
        if (semi < 0)
            return bValue ? QString() : values;
        return bValue ? values.left(semi) : values.mid(semi + 1);
    }
    return bValue ? QStringLiteral("Igen") : QStringLiteral("Nem");
}

void TfrmBaseZimra::SetFilterSettings(TFilterSettings Value)
{
    FFilterSettings = Value;
    FInFilter = Value != 0;
    if (Value == 0)
        FGetRequiredHitListResult = false;
    const QString glyph = (Value & fmFullMetaSearch) ? QStringLiteral("*")
        : (Value & fmFilter)                         ? QStringLiteral("+")
                                                     : QStringLiteral("...");
    btnBaseMasterFilter->setText(glyph);
}

void TfrmBaseZimra::SetCanSelectTopN(bool b)
{
    FCanSelectTopN = b;
    TalalatiListaSzukitese->setVisible(b);
}

bool TfrmBaseZimra::VisibleFind() const
{
    return plMasterTop->isVisibleTo(this);
}

void TfrmBaseZimra::SetMasterDBGridHitList(bool Value)
{
    FCanMasterDBGridHitList = Value;
    ActAllView->setVisible(Value);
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
    FCanDropDownInBrowseMode = Value;
}

void TfrmBaseZimra::MasterDatavisible(bool bvalue)
{
    if (!FCanMasterDBGridHitList)
        return;
    if (Default_plMasterClient_Visible) {
        pageMaster->setVisible(bvalue);
        plMasterClient->setVisible(true);
        SbMastervisible->setVisible(!bvalue);
        FInVisiblePagemaster = bvalue;
        ActVisiblepagemaster->setVisible(plMasterClient->isVisible() && !bvalue && FGetRequiredHitListResult);
    } else {
        const bool show = !bvalue && FGetRequiredHitListResult;
        ActVisiblepagemaster->setVisible(show);
        plMasterClient->setVisible(show || pageMaster->isVisible());
        SbMastervisible->setVisible(show);
        if (show && pageMaster->isVisible())
            pageMaster->setVisible(false);
        FInVisiblePagemaster = pageMaster->isVisible();
    }
}

// ---------------------------------------------------------------------------
// Other

QString TfrmBaseZimra::TempTablaNev(const QString &tabla) const
{
    return tabla + QLatin1Char('_') + QString::number(m_tempNumber);
}

void TfrmBaseZimra::setDialogMaxWin()
{
    HostWindow()->setMaximumSize(1000, 700);
}

void TfrmBaseZimra::showSpecialInfo()
{
    QString text;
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

QString TfrmBaseZimra::chooseSaveFile(QWidget *parent, const QString &title, const QString &filters, int *filterIndex)
{
    QFileDialog dialog(parent, title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(filters.split(QStringLiteral(";;")));
    dialog.setDefaultSuffix(QStringLiteral("xml"));
    dialog.selectFile(QStringLiteral("Fájl"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    *filterIndex = int(filters.split(QStringLiteral(";;")).indexOf(dialog.selectedNameFilter())) + 1;
    return dialog.selectedFiles().first();
}

void TfrmBaseZimra::SaveMasterAs(const QString &fileName, int filterIndex)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString table = FsaveMasterTablename.isEmpty() ? QStringLiteral("adatok") : FsaveMasterTablename;
    switch (filterIndex) {
    case 1:
        QApplication::restoreOverrideCursor();
        ShowSaveXMLDlg(this, UserID(), quMaster, fileName, false, QStringLiteral("xml"), true);
        return;
    case 2: {
        // The vendor's binary datagram is not written; the XML data set stands in for it.
        QString error;
        const bool ok = WriteXMLDataSet(*quMaster, fileName, &error);
        QApplication::restoreOverrideCursor();
        if (!ok)
            ShowErrorMessage(error);
        return;
    }
    case 3:
    case 4:
        QApplication::restoreOverrideCursor();
        ShowSaveXLSDlg(this, UserID(), quMaster, fileName, false,
                       filterIndex == 3 ? QStringLiteral("csv") : QStringLiteral("xls"), true);
        return;
    case 5:
        QApplication::restoreOverrideCursor();
        ShowLogIDSaveSQLDlg(this, quMaster, fileName, table, 0);
        return;
    case 6:
    case 7: {
        QApplication::restoreOverrideCursor();
        std::unique_ptr<TfrmProgress> progress(ShowProgressFrm(this,
                                                               filterIndex == 6
                                                                   ? QStringLiteral("Adat exportálás Word-be")
                                                                   : QStringLiteral("Adat exportálás HTML fájlba"),
                                                               100));
        const bool ok = SaveGridAsHtml(fileName, progress.get());
        progress.reset();
        if (ok)
            ShowInformationMessage(QStringLiteral("Adatok exportálása kész!"));
        else
            ShowErrorMessage(QStringLiteral("Adatok exportálása nem sikerült!"));
        return;
    }
    default: QApplication::restoreOverrideCursor(); return;
    }
}

bool TfrmBaseZimra::SaveGridAsHtml(const QString &fileName, TfrmProgress *progress)
{
    // The grid's visible columns as an HTML table; a word processor opens it as a document too.
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    auto esc = [](const QString &text) { return text.toHtmlEscaped(); };
    QString out = QStringLiteral(
        "<html><head><title>Adatok HTML Exportja</title>\n<style type=text/css>\n"
        "table { border-collapse: collapse; } td, th { border: 1px solid #808080; padding: 2px 4px; }\n"
        "</style>\n</head><body>\n<table>\n<tr>");
    QList<Field *> columns;
    DatasetModel *model = dbgMaster->datasetModel();
    for (int c = 0; c < model->columnCount(); ++c)
        if (!dbgMaster->isColumnHidden(c) && model->fieldAt(c))
            columns << model->fieldAt(c);
    for (Field *f : columns)
        out += QStringLiteral("<th>") + esc(f->displayLabel()) + QStringLiteral("</th>");
    out += QStringLiteral("</tr>\n");
    file.write(out.toUtf8());
    const int count = quMaster->recordCount();
    if (progress)
        progress->SetMax(std::max(1, count));
    for (int row = 0; row < count; ++row) {
        QString line = QStringLiteral("<tr>");
        for (Field *f : columns)
            line += QStringLiteral("<td>") + esc(f->displayTextAt(row)) + QStringLiteral("</td>");
        line += QStringLiteral("</tr>\n");
        if (file.write(line.toUtf8()) < 0)
            return false;
        if (progress && row % 100 == 0)
            progress->SetPosition(row);
    }
    file.write("</table>\n</body></html>\n");
    return file.error() == QFileDevice::NoError;
}

void TfrmBaseZimra::ImportMaster(const QString &fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    const QString kind = suffix == QLatin1String("csv") ? QStringLiteral("csv")
        : suffix == QLatin1String("dbf")                ? QStringLiteral("dbf")
        : suffix == QLatin1String("lst")                ? QStringLiteral("lst")
                                                        : QStringLiteral("xls");
    ShowImportXLSDlg(this, UserID(), quMaster, fileName, false, kind);
    RefreshMaster();
}

bool TfrmBaseZimra::SaveMasterToXMLFile(Dataset *dsTable, const QString &szFileName, const QString &Tablename)
{
    if (!dsTable)
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    XmlDocument doc;
    doc.codePage = CodePage::CP1250;
    DataSetToDOMroot(this, Tablename, doc, *dsTable);
    QString error;
    const bool ok = doc.save(szFileName, &error);
    QApplication::restoreOverrideCursor();
    if (!ok)
        ShowErrorMessage(error);
    return ok;
}

bool TfrmBaseZimra::SetDbGridFieldsvisible(DBGrid *grid)
{
    SettingsKey *ri = RegIniFile();
    if (!grid || !ri || !grid->dataSource() || !grid->dataSource()->dataset())
        return false;
    for (Field *f : grid->dataSource()->dataset()->fields())
        if (f->isVisible() && !SetRegistryField(*ri, GetRegSectionName(), grid->objectName(), true, true, f))
            f->setVisible(false);
    return false;
}
