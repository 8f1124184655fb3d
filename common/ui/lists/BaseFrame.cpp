/*
 * Shows and edits the rows of a temporary table in a grid that belongs to a master record's
 * window. The table is named by SetTableName, made by CreateTable from the declared fields, shown
 * by one of the Open functions, filled or written back by the routine given to RefreshTable, and
 * removed by DropTable. With a master dataset, rows can be added, changed or deleted only while
 * the master is being edited, and FrDSInsertUpdate works this out again after each change of
 * state. Sorting is done by the database, by rebuilding the SELECT and reading the rows again.
 */
#include "common/ui/lists/BaseFrame.h"
#include "common/ui/lists/ListRoutines.h"
#include "common/model/lists/ListTables.h"
#include "ui_BaseFrame.h"

#include "common/model/base/DBCommFunc.h"
#include "common/model/base/DataModule.h"
#include "common/model/base/ProgramIdentity.h"
#include "common/model/lib/CommFunc.h"
#include "database/Routines.h"
#include "platform/data/Dialect.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ObjectTag.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QWheelEvent>

TframeBase::TframeBase(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("frameBase"));
    createFrameDesign();
    connectTable();
}

TframeBase::~TframeBase() = default;

void TframeBase::createFrameDesign()
{
    Ui::frameBase::setupUi(this);
    tbFrTable = new Dataset(this);
    tbFrTable->setObjectName(QStringLiteral("tbFrTable"));
    dsFrTable = new DataSource(tbFrTable, this);
    dsFrTable->setObjectName(QStringLiteral("dsFrTable"));
    dsFrTable->setAutoEdit(false);

    dbgFrGrid1->setDataSource(dsFrTable);
    // Wheel events of a scrolling widget arrive at its viewport, so the filter has to be installed
    // there and not on the grid.
    dbgFrGrid1->viewport()->installEventFilter(this);
    // All five actions go through execute, which checks their enabling again and shows database
    // errors.
    for (QAction *a : {FrDSInsert, FrDSDelete, FrDSEdit, FrDSPost, FrDSCancel})
        connect(a, &QAction::triggered, this, [this, a] { execute(a); });
    ActMasterJogAction->setVisible(false);
    ActMasterjogfield->setVisible(false);
    btnNew1->setAction(FrDSInsert);
    btnModify1->setAction(FrDSEdit);
    btnPost1->setAction(FrDSPost);
    btnCancel1->setAction(FrDSCancel);

    pumGrid = new QMenu(this);
    pumGrid->setObjectName(QStringLiteral("pumGrid"));
    pumGrid->addAction(FrDSEdit);
    pumGrid->addSeparator();
    pumGrid->addAction(FrDSDelete);
    pumGrid->addSeparator();
    pumGrid->addAction(ActMasterJogAction);
    pumGrid->addAction(ActMasterjogfield);
    // The enabling is worked out just before the menu opens, so its items match the current row
    // and the master's state.
    connect(dbgFrGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        FrDSInsertUpdate();
        pumGrid->popup(dbgFrGrid1->viewport()->mapToGlobal(pos));
    });
    connect(dbgFrGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { TitleClick(c); });
    FrDSPost->setEnabled(false);
    FrDSCancel->setEnabled(false);
}

void TframeBase::connectTable()
{
    tbFrTable->afterOpen = [this](Dataset &d) { tbFrTableAfterOpen(d); };
    // Insert and Edit are switched off here as well as in FrDSInsertUpdate, because that function
    // leaves them alone when the frame has no master.
    tbFrTable->afterInsert = [this](Dataset &) {
        FrDSInsert->setEnabled(false);
        FrDSEdit->setEnabled(false);
    };
    tbFrTable->afterEdit = [this](Dataset &) {
        FrDSInsert->setEnabled(false);
        FrDSEdit->setEnabled(false);
    };
    tbFrTable->beforePost = [this](Dataset &d) { tbFrTableBeforePost(d); };
    tbFrTable->afterPost = [this](Dataset &d) { tbFrTableAfterPost(d); };
    tbFrTable->beforeCancel = [this](Dataset &d) { tbFrTableBeforeCancel(d); };
    tbFrTable->beforeDelete = [this](Dataset &d) { tbFrTableBeforeDelete(d); };
    tbFrTable->afterScroll = [this](Dataset &d) { tbFrTableAfterScroll(d); };
    connect(dsFrTable, &DataSource::stateChanged, this, [this] { dsFrTableStateChange(); });
}

// ---------------------------------------------------------------------------
// Opening and closing

void TframeBase::Open(int nUserID, Dataset *dsMaster)
{
    // 1.
    FCanFrameFieldjogByPostazoID = false;
    // Each opening resets these flags, so a restriction made through them has to be set after
    // Open. FCanFrameModify, FCanFrameInsert and FCanFrameDelete are not touched here, which lets
    // OpenExIrt set them beforehand.
    FCanFrameActionjogByPostazoID = false;
    FCanFrameModifyJog = true;
    FCanFrameInsertJog = true;
    FCanFrameDeleteJog = true;
    FCanFrameEnableModifyJog = true;
    FCanFrameEnableInsertJog = true;
    FCanFrameEnableDeleteJog = true;
    // 3.
    if (DataModule1)
        tbFrTable->setConnectionName(TDataModule1::adbOmniraName);
    m_bBorder = false;
    // 4.
    QObject::disconnect(m_masterState);
    // The connection to the former master is already cut, so a second opening does not leave the
    // frame following two masters. A null master is allowed.
    m_dsMaster = dsMaster;
    if (dsMaster)
        m_masterState = connect(dsMaster, &Dataset::stateChanged, this, [this] { FrDSInsertUpdate(); });
    m_nUserID = nUserID;
    // The sort index is the column's position counted from 1, with the direction as its sign: 1 is
    // the first column ascending, -3 the third descending. Automatic sorting is switched off on
    // each opening, so SetColumnsAutoSort has to be called afterwards.
    m_nSortIndex = 1;
    m_bColumnsAutoSort = false;
    FCanUserModify = false;
    FInRefreshTable = false;
    // 5.
    if (tbFrTable->sql().isEmpty())
        tbFrTable->setSql(SelectSql());
    // A statement set earlier by CreateTable or by a sort is used as it stands; only an empty one
    // is replaced by SelectSql.
    tbFrTable->open();
    FrDSInsertUpdate();
}

void TframeBase::Open(int nUserID, bool bLog, int nTableID, Dataset *dsMaster)
{
    Q_UNUSED(bLog);
    Q_UNUSED(nTableID);
    EventLogs.clear();
    EventTypes.clear();
    Open(nUserID, dsMaster);
}

void TframeBase::OpenEx(int nUserID, Dataset *dsMaster, SettingsKey *riName, const QString &szSection)
{
    // The frame keeps only the pointer, so the caller's settings key must live as long as the
    // frame may use it.
    m_riName = riName;
    m_szSection = szSection;
    OpenRegIniFile(true);
    Open(nUserID, dsMaster);
}

void TframeBase::OpenExIrt(int nUserID, Dataset *dsMaster, SettingsKey *riName, QWidget *Form, const QVariant &value)
{
    Q_UNUSED(value);
    SetCanFrameModify(true);
    SetCanFrameinsert(true);
    SetCanFrameDelete(true);
    m_riName = riName;
    if (Form)
        setObjectTag(this, objectTag(Form));
    m_Form = Form;
    OpenRegIniFile(true);
    Open(nUserID, dsMaster);
}

void TframeBase::Close()
{
    if (tbFrTable->isActive()) {
        // A row still being edited is dropped without a question, so anything worth keeping must
        // be posted before closing.
        if (tbFrTable->isEditing())
            tbFrTable->cancel();
        tbFrTable->close();
    }
}

void TframeBase::SerializeRegIniFile(SettingsKey &riName, bool bRead)
{
    if (bRead)
        MasterDebug = riName.readBool(QStringLiteral("Settings"), QStringLiteral("MasterDebug"), false);
}

bool TframeBase::OpenRegIniFile(bool bRead)
{
    // When the caller gave no key, the program's own is opened and held in m_ownRegIni. m_riName
    // then points to it, so later calls use the same one.
    if (!m_riName) {
        m_ownRegIni = std::make_unique<SettingsKey>(SettingsKey::program(programRegistryKeyName()));
        m_riName = m_ownRegIni.get();
    }
    if (bRead)
        SerializeRegIniFile(*m_riName, true);
    return m_riName != nullptr;
}

RoutineResult TMoveProcedure::Run(const QSqlDatabase &db, int nState) const
{
    // A missing procedure becomes an ordinary error code instead of a call through an empty
    // function, and RefreshTable reports it like any other failure.
    if (!Procedure) {
        RoutineResult none;
        none.code = DbError::NoSuchRoutine;
        return none;
    }
    return Procedure(db, nState);
}

int TframeBase::RefreshTable(TMoveProcedure &spMove, int nState, bool bOpen)
{
    // 1.
    int code = 0;
    // The routine works on the table behind the dataset's back, so an unfinished row is cancelled
    // first and its typed values are lost.
    if (tbFrTable->isActive() && tbFrTable->isEditing())
        tbFrTable->cancel();
    {
        // The connection handle lives only in this block and is released before an error message
        // can hold up the program.
        QSqlDatabase db = tbFrTable->database();
        suspendPendingReads(tbFrTable->connectionName());
        code = spMove.Run(db, nState).code;
    }
    // 2.
    if (code != 0)
        ShowErrorMessage(QStringLiteral("Hibás adatbázis művelet.\rHibaszám: %1.").arg(code));
    // 3.
    if (bOpen)
        RefreshtbFrTable();
    // With bOpen the rows are read again even after a failure, so the grid shows what the table
    // holds now. The caller judges success by the code, where 0 means success.
    return code;
}

// ---------------------------------------------------------------------------
// The temporary table

void TframeBase::SetTableName(const QString &hashName)
{
    // A new number is drawn on each call to keep frames that use the same hashName apart. A caller
    // that has to fix the number itself uses the other overload.
    SetTableName(hashName, Dialect::newTempNumber());
}

void TframeBase::SetTableName(const QString &hashName, qint64 number)
{
    // Without the data module there is no connection to ask, so the name is formed by the SQLite
    // dialect.
    const Dialect &d = DataModule1 ? Dialect::of(DataModule1->adbOmnira()) : Dialect::sqlite();
    m_tableName = d.tempTableName(hashName, number);
}

QString TframeBase::SelectSql() const
{
    // Fields that are not data fields have no column in the table and are left out. Data fields ID
    // and Nev beside a lookup field give "SELECT ID, Nev FROM ..."; with no data field at all the
    // list becomes "*".
    QStringList columns;
    for (Field *f : tbFrTable->fields())
        if (f->isDataField())
            columns << f->fieldName();
    return QStringLiteral("SELECT %1 FROM %2")
        .arg(columns.isEmpty() ? QStringLiteral("*") : columns.join(QStringLiteral(", ")), m_tableName);
}

void TframeBase::CreateTable(Dataset *dsDataSet)
{
    Dataset *ds = dsDataSet ? dsDataSet : tbFrTable;
    if (DataModule1 && ds->connectionName().isEmpty())
        ds->setConnectionName(TDataModule1::adbOmniraName);
    // The table is built from the dataset's fields, so the name and the fields must be set before
    // this call. The returned key columns are what later updates identify a row by.
    const QStringList keys = ListTables(ds->connectionName()).createTempTable(m_tableName, ds->fields());
    // When another dataset is passed, the table is still created, but the frame's own SELECT and
    // update keys stay as they were.
    if (ds == tbFrTable) {
        tbFrTable->setSql(SelectSql());
        tbFrTable->setUpdateTable(m_tableName, keys);
    }
}

void TframeBase::DropTable()
{
    if (m_tableName.isEmpty() || !DataModule1)
        return;
    // The dataset must let go of the table before it is dropped. The name is kept, so CreateTable
    // can make the table again.
    Close();
    ListTables(TDataModule1::adbOmniraName).dropTable(m_tableName);
}

void TframeBase::RefreshtbFrTable()
{
    // The flag is cleared on every way out, including an exception while the table is reopened.
    struct Clear {
        bool &flag;
        ~Clear() { flag = false; }
    } clear{FInRefreshTable};
    QVariant key;
    const QStringList keys = tbFrTable->keyFields();
    // The current row's key is remembered only when there is a row and the key fields are known;
    // otherwise the position is the one that opening gives. Several key fields are joined as "A;B"
    // for both reading and locating.
    if (tbFrTable->isActive() && !tbFrTable->isEmpty() && !keys.isEmpty()) {
        FInRefreshTable = true;
        key = tbFrTable->fieldValues(keys.join(QLatin1Char(';')));
    }
    tbFrTable->close();
    tbFrTable->open();
    if (key.isValid() && !key.isNull())
        tbFrTable->locate(keys.join(QLatin1Char(';')), key);
}

bool TframeBase::TableIsEmpty()
{
    return !tbFrTable->isActive() || tbFrTable->isEmpty() || tbFrTable->recordCount() <= 0;
}

// ---------------------------------------------------------------------------
// Sorting

void TframeBase::SetColumnsAutoSort(bool bValue)
{
    // Switching on sorts at once by the current index. Switching off leaves the rows in the order
    // last read, and title clicks are ignored from then on.
    m_bColumnsAutoSort = bValue;
    if (bValue)
        RefreshSort();
    updateSortMarker();
}

void TframeBase::RefreshSort()
{
    // Sorting closes and reopens the table, which would lose a row being edited, so it is done
    // only while browsing.
    if (tbFrTable->state() != DatasetState::Browse)
        return;
    // An index of -3 gives column 2 counted from 0, and the minus sign gives DESC. A column
    // without a data field is not in the SELECT and cannot be sorted by.
    Field *f = dbgFrGrid1->columnField(std::abs(m_nSortIndex) - 1);
    if (!f || !f->isDataField())
        return;
    // The rows are ordered by the database: the table's SELECT with the sort column.
    tbFrTable->setSql(SelectSql()
                      + QStringLiteral(" ORDER BY %1 %2")
                            .arg(f->fieldName(), m_nSortIndex > 0 ? QStringLiteral("ASC") : QStringLiteral("DESC")));
    RefreshtbFrTable();
    updateSortMarker();
}

void TframeBase::TitleClick(int column)
{
    // The state is tested before the index changes; otherwise a click during editing would move
    // the index while RefreshSort refused to sort, and the two would disagree.
    if (!m_bColumnsAutoSort || tbFrTable->state() != DatasetState::Browse)
        return;
    Field *f = dbgFrGrid1->columnField(column);
    if (!f || !f->isDataField())
        return;
    m_nSortIndex = NextSort(m_nSortIndex, column);
    RefreshSort();
}

void TframeBase::updateSortMarker()
{
    ShowSortMarker(dbgFrGrid1->horizontalHeader(), m_nSortIndex, m_bColumnsAutoSort);
}

// ---------------------------------------------------------------------------
// Rights and enabling

void TframeBase::SetCanFrameModify(bool Value)
{
    FCanFrameModify = Value;
    FrDSEdit->setVisible(Value);
    // Post and Cancel finish both a new row and a changed one, so either right is enough to show
    // them.
    FrDSPost->setVisible(FCanFrameModify || FCanFrameInsert);
    FrDSCancel->setVisible(FCanFrameModify || FCanFrameInsert);
}

void TframeBase::SetCanFrameinsert(bool Value)
{
    FCanFrameInsert = Value;
    FrDSInsert->setVisible(Value);
    FrDSPost->setVisible(FCanFrameModify || FCanFrameInsert);
    FrDSCancel->setVisible(FCanFrameModify || FCanFrameInsert);
}

void TframeBase::SetCanFrameDelete(bool Value)
{
    FCanFrameDelete = Value;
    FrDSDelete->setVisible(Value);
}

void TframeBase::SetBorder(bool on)
{
    m_bBorder = on;
    dsFrTableStateChange();
}

void TframeBase::FrDSInsertUpdate()
{
    const bool editing = tbFrTable->isEditing();
    FrDSPost->setEnabled(editing);
    FrDSCancel->setEnabled(editing);
    // Without a master only Post and Cancel are set here; the others keep the state given by the
    // table's own events.
    if (!m_dsMaster)
        return;
    const bool masterEditing = m_dsMaster->isEditing();
    // Browse excludes both a closed table and a row in editing. With the master in editing and an
    // empty table, only Insert is enabled; once there is a row, Edit and Delete are too.
    const bool browsing = tbFrTable->state() == DatasetState::Browse;
    const bool hasRows = browsing && !tbFrTable->isEmpty();
    FrDSInsert->setEnabled(masterEditing && browsing);
    FrDSDelete->setEnabled(masterEditing && browsing && hasRows);
    FrDSEdit->setEnabled(masterEditing && browsing && hasRows);
}

void TframeBase::execute(QAction *action)
{
    // The enabling may be out of date when the action arrives, so it is worked out again and an
    // action no longer allowed does nothing.
    FrDSInsertUpdate();
    if (!action->isEnabled())
        return;
    try {
        if (action == FrDSInsert)
            tbFrTable->append();
        else if (action == FrDSEdit)
            tbFrTable->edit();
        else if (action == FrDSPost)
            tbFrTable->post();
        else if (action == FrDSCancel)
            tbFrTable->cancel();
        else if (action == FrDSDelete)
            tbFrTable->remove();
    } catch (const EAbort &) {
    } catch (const DatasetError &e) {
        ShowErrorMessage(e.message());
    }
    // This also runs after an aborted or failed action, so the buttons match the state in which
    // the table was left.
    FrDSInsertUpdate();
}

// ---------------------------------------------------------------------------
// Events of the table

void TframeBase::tbFrTableAfterOpen(Dataset &)
{
    FGetUserModify = true;
    FrDSEdit->setEnabled(!TableIsEmpty() && FCanFrameEnableModifyJog);
    FrDSInsertUpdate();
    updateSortMarker();
}

void TframeBase::tbFrTableBeforePost(Dataset &)
{
    // A refused row stays in editing. The user's data is written into the row only after this
    // check has passed, and only for a user id above 0.
    if (IsEmptyFields(tbFrTable))
        Abort();
    if (m_nUserID > 0)
        PostAdminData(tbFrTable, m_nUserID);
    FrDSInsert->setEnabled(FCanFrameEnableInsertJog);
    FrDSEdit->setEnabled(!tbFrTable->isEmpty() && FCanFrameEnableModifyJog);
}

void TframeBase::tbFrTableAfterPost(Dataset &)
{
}

void TframeBase::tbFrTableBeforeCancel(Dataset &)
{
    FrDSInsert->setEnabled(FCanFrameEnableInsertJog);
    FrDSEdit->setEnabled(!tbFrTable->isEmpty() && FCanFrameEnableModifyJog);
}

void TframeBase::tbFrTableBeforeDelete(Dataset &)
{
    // Any answer other than yes aborts the deletion, and execute swallows the abort without a
    // message.
    if (ShowConfirmationMessage(QStringLiteral("Törli a rekordot?"), MB_YESNO) != IDYES)
        Abort();
}

void TframeBase::tbFrTableAfterScroll(Dataset &)
{
    dbgFrGrid1->setToolTip(QStringLiteral("|") + GetRecordNumStr(tbFrTable));
    dbgFrGrid1->setStatusTip(GetRecordNumStr(tbFrTable));
    // Lookup lists of the frame's browsed controls show their current rows.
    RefreshLookupLists(this);
    FrDSInsertUpdate();
}

void TframeBase::dsFrTableStateChange()
{
    const bool editing = tbFrTable->isEditing();
    // The raised frame marks a row in editing and is drawn only when SetBorder has asked for it.
    if (m_bBorder && editing) {
        plFrPanel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
        plFrPanel1->setLineWidth(2);
    } else {
        plFrPanel1->setFrameStyle(QFrame::NoFrame);
    }
    FrDSInsertUpdate();
}

bool TframeBase::eventFilter(QObject *watched, QEvent *event)
{
    // The wheel moves the current record, one row a notch.
    if (watched == dbgFrGrid1->viewport() && event->type() == QEvent::Wheel) {
        // One wheel notch is 120 units. Turning up by 240 moves two rows back, while a fine step
        // of 60 divides to 0 and moves nothing.
        const int delta = static_cast<QWheelEvent *>(event)->angleDelta().y();
        if (tbFrTable->state() == DatasetState::Browse && delta / 120 != 0)
            tbFrTable->moveBy(-(delta / 120));
        // The event is consumed even when no row was moved, so the grid never scrolls away from
        // the current record by the wheel.
        return true;
    }
    return QFrame::eventFilter(watched, event);
}
