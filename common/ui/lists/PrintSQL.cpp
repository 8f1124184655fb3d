/*
 * Runs the stored query of the current row and lets its result be previewed, printed or saved.
 * Scrolling the list or the test action leads to ReQuery, which hands the row's text to the result
 * frame, and the frame runs it through openSql. The output actions work on the frame's dataset and
 * do nothing while it holds no row. What the user sees of a text depends on the administrator flag
 * and the row's visible flag, so the memo is bound again when the list opens, scrolls or changes
 * state. FormCreate has to set the type and that flag and open the frame before it reads the list.
 */
#include "common/ui/lists/PrintSQL.h"
#include "common/ui/lists/ListWindowSupport.h"
#include "ui_PrintSQL.h"

#include "common/model/base/DataModule.h"
#include "common/ui/base/SaveFileDialog.h"
#include "common/ui/output/ExportCore.h"
#include "common/ui/output/PrintDS.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"

#include <QMenu>
#include <QTabWidget>

namespace {

const QString kQueryName = QStringLiteral("QueryName");
const QString kSqlCommand = QStringLiteral("SQLCommand");
// Names a calculated field: it is not in the SELECT, its value comes from onCalcFields.
const QString kSqlShown = QStringLiteral("SQLShown");
const QString kSqlVisible = QStringLiteral("SQLVisible");

} // namespace

bool TframePrintSQLSelect::openSql(const QString &sql)
{
    // The reason of a failed run goes straight into the member, so LastError() can still give it
    // after the call.
    return PrintSQLService::RunReadOnlyQuery(*qSelect, sql, &m_szLastError);
}

TfrmPrintSQL::TfrmPrintSQL(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmBaseZimra(AOwner, nUser, nType, nFormStyle)
{
    createPrintSQLDesign();
}

// Runs from the constructor, before FormCreate, so m_nType and m_bAdmin have only their defaults
// here. The lambdas below read them through this when they run and so see the later values.
void TfrmPrintSQL::createPrintSQLDesign()
{
    setWindowTitle(QStringLiteral("Általános listázás"));
    SetTag(1040);

    // FormCreate fills TIPUSID. With type 3 the list holds the queries of types 3 and 1; with type
    // 1 both conditions meet the same rows, which still come once.
    quMaster->setSql(QStringList{QStringLiteral("SELECT TableID, QueryName, SQLCommand, TipusID, Version, SQLVisible"),
                                 QStringLiteral("FROM PrintSQL"),
                                 QStringLiteral("WHERE TipusID=:TIPUSID OR TipusID=1")});
    quMaster->setUpdateTable(QStringLiteral("PrintSQL"), {QStringLiteral("TableID")});
    quMaster->addField(QStringLiteral("TableID"), FieldKind::Integer)
        .setDisplayLabel(QStringLiteral("Azonosító"))
        .setOrigin(QStringLiteral("TableID"))
        .setReadOnly(true)
        .setAutoIncrement(true)
        .setVisible(false);
    quMaster->addField(kQueryName, FieldKind::String, 50)
        .setDisplayLabel(QStringLiteral("Lista megnevezése"))
        .setOrigin(kQueryName)
        .setRequired(true)
        .setDisplayWidth(25);
    // The stored text is edited on "Adat"; the grid shows what the user may see of it (SQLShown).
    // Neither has an origin, so no filter or sort can probe a hidden text.
    quMaster->addField(kSqlCommand, FieldKind::String, 2048)
        .setDisplayLabel(QStringLiteral("SQL parancs"))
        .setRequired(true)
        .setVisible(false);
    quMaster->addCalcField(kSqlShown, FieldKind::String, 2048)
        .setDisplayLabel(QStringLiteral("SQL parancs"))
        .setDisplayWidth(40);
    quMaster->addField(QStringLiteral("TipusID"), FieldKind::Integer)
        .setDisplayLabel(QStringLiteral("Típus"))
        .setOrigin(QStringLiteral("TipusID"))
        .setVisible(false);
    quMaster->addField(QStringLiteral("Version"), FieldKind::Float)
        .setDisplayLabel(QStringLiteral("Verzió"))
        .setOrigin(QStringLiteral("Version"));
    // Never shown as a column, but the calculated text, SqlShown and the check before a save read
    // it.
    quMaster->addField(kSqlVisible, FieldKind::Boolean).setOrigin(kSqlVisible).setVisible(false);
    SetMasterColumnWidth(kQueryName, 160);
    SetMasterColumnWidth(kSqlShown, 240);
    quMasterDelete->setSql(
        QStringList{QStringLiteral("DELETE FROM PrintSQL"), QStringLiteral("WHERE TableID=:TABLEID")});
    quMaster->onCalcFields = [this](Dataset &ds) {
        ds.fieldByName(kSqlShown)->setValue(PrintSQLService::ShownText(m_bAdmin, ds.fieldByName(kSqlCommand)->value(),
                                                                       ds.fieldByName(kSqlVisible)->value()));
    };

    // Edit area: "Adat" and "Teszt".
    Ui::TfrmPrintSQL ui;
    // ui lives only until this method returns, so the pointers still needed are copied; the
    // widgets stay alive under pageMaster.
    ui.setupUi(pageMaster);
    tsAdat = ui.tsAdat;
    tsTeszt = ui.tsTeszt;
    DBEdit1 = ui.DBEdit1;
    DBMemo1 = ui.DBMemo1;
    frameSelect1 = ui.frameSelect1;
    aTeszt = ui.aTeszt;
    aPrintPreview = ui.aPrintPreview;
    DBEdit1->setDataSource(dsMaster);
    DBEdit1->setDataField(kQueryName);
    DBMemo1->setDataSource(dsMaster);
    DBMemo1->setDataField(kSqlCommand);
    frameSelect1->qSelect->setConnectionName(TDataModule1::adbOmniraName);
    plMasterClient->setVisible(true);
    plMasterClient->setMinimumHeight(160);

    // Actions: the test run, the preview and the print of the result, saving the result.
    FileSaveAs1->setToolTip(QStringLiteral("Adat exportálás állományba"));
    FileSaveAs1->setStatusTip(FileSaveAs1->toolTip());
    FileSaveAs1Dialog.Filter = PrintSQLService::ResultFileFilter();
    // Drops the handlers already tied to this window for the action; without this one trigger
    // would run them as well as the save connected next.
    disconnect(FileSaveAs1, &QAction::triggered, this, nullptr);
    connect(FileSaveAs1, &QAction::triggered, this, [this] { FileSaveAs1Execute(); });
    for (QAction *a : {aTeszt, aPrintPreview})
        ActionList1->addAction(a);
    connect(aTeszt, &QAction::triggered, this, [this] { aTesztExecute(); });
    connect(aPrintPreview, &QAction::triggered, this, [this] { PrintResult(false); });
    connect(actListaNyomtat, &QAction::triggered, this, [this] { PrintResult(true); });
    // A test needs only a row, while the three actions below need a result with rows: a query that
    // ran but found nothing leaves them disabled.
    ActionList1->setOnUpdate(aTeszt,
                             [this](QAction *a) { a->setEnabled(quMaster->isActive() && !quMaster->isEmpty()); });
    for (QAction *a : {aPrintPreview, actListaNyomtat, FileSaveAs1})
        ActionList1->setOnUpdate(a, [this](QAction *act) { act->setEnabled(HasResult()); });

    popupMaster->addSeparator();
    for (QAction *a : {aPrintPreview, actListaNyomtat, aTeszt, FileSaveAs1})
        popupMaster->addAction(a);
}

void TfrmPrintSQL::FormCreate(QObject *Sender)
{
    TfrmBaseZimra::FormCreate(Sender);
    SetMasterSort(1);
    SetColumnsAutoSort(true);
    // Without a data module the type is 0 and, on the next line, nobody counts as administrator,
    // so hidden texts stay hidden.
    m_nType = DataModule1 ? DataModule1->GetDBAppType() : 0;
    m_bAdmin = DataModule1 && DataModule1->Connected() && DataModule1->IsAdmin(UserID(), TDataModule1::AdminGroupID);
    // Must come before RefreshMaster, whose statement filters by this parameter.
    quMaster->setParam(QStringLiteral("TIPUSID"), m_nType);
    // The frame first, so that the list's first row fills it.
    frameSelect1->Open(UserID());
    frameSelect1->SetColumnsAutoSort(true);
    RefreshMaster();
}

void TfrmPrintSQL::FormDestroy(QObject *Sender)
{
    TfrmBaseZimra::FormDestroy(Sender);
    frameSelect1->Close();
}

void TfrmPrintSQL::ListAfterOpen(ListPane &pane)
{
    TfrmBaseZimra::ListAfterOpen(pane);
    // The first row after a reopening may differ in visibility from the one the memo was last
    // bound for.
    if (&pane == masterPane())
        BindSqlControl();
}

void TfrmPrintSQL::quMasterAfterScroll(Dataset &DataSet)
{
    TfrmBaseZimra::quMasterAfterScroll(DataSet);
    BindSqlControl();
    // The query's name becomes the file name the save dialog offers.
    FileSaveAs1Dialog.FileName = DataSet.isEmpty() ? QString() : DataSet.fieldByName(kQueryName)->asString();
    // Only a browsed row runs its query here; a scroll during an insert or edit, or while the list
    // is being refreshed, starts no run.
    if (DataSet.state() == DatasetState::Browse && !InRefreshMaster())
        ReQuery();
}

void TfrmPrintSQL::quMasterStateChange(Dataset &DataSet)
{
    TfrmBaseZimra::quMasterStateChange(DataSet);
    // Starting an insert makes SqlShown() true even for a user who stood on a hidden text, so the
    // memo has to change to the editable field, and back when the insert ends.
    BindSqlControl();
}

void TfrmPrintSQL::quMasterNewRecord(Dataset &DataSet)
{
    TfrmBaseZimra::quMasterNewRecord(DataSet);
    // The new query gets the running program's type, so the list's own filter finds it again after
    // a refresh.
    DataSet.fieldByName(QStringLiteral("TipusID"))->setAsInteger(m_nType);
    // -1 marks a version that could not be read, both for a missing parameter and for a missing
    // data module.
    DataSet.fieldByName(QStringLiteral("Version"))
        ->setAsFloat(DataModule1 ? DataModule1->GetFloatDBParam(QStringLiteral("Version"), -1) : -1);
    DataSet.fieldByName(kSqlVisible)->setAsBoolean(true);
}

void TfrmPrintSQL::quMasterBeforePost(Dataset &DataSet)
{
    const Field *sql = DataSet.fieldByName(kSqlCommand);
    const Field *visible = DataSet.fieldByName(kSqlVisible);
    // Old and new values go in together so that the check can compare the edit with what was
    // stored. It stands before the base call so that a refused row is turned back before the base
    // class works on it.
    const QString refused = PrintSQLService::CheckSave(DataSet.database(), m_bAdmin, DataSet.state() == DatasetState::Edit,
                                                       sql->value(), sql->oldValue(), visible->value(),
                                                       visible->oldValue());
    if (!refused.isEmpty()) {
        ShowErrorMessage(refused);
        Abort();
    }
    TfrmBaseZimra::quMasterBeforePost(DataSet);
}

// Administrators, an empty list and a row being inserted have nothing to hide; otherwise the row's
// flag decides.
bool TfrmPrintSQL::SqlShown() const
{
    if (m_bAdmin || !quMaster->isActive() || quMaster->isEmpty() || quMaster->state() == DatasetState::Insert)
        return true;
    const Field *visible = quMaster->findField(kSqlVisible);
    // During an edit the stored flag counts, not the edited one: a row stored as hidden stays
    // hidden when its flag is switched on, until it is saved.
    return PrintSQLService::IsVisible(quMaster->isEditing() ? visible->oldValue() : visible->value());
}

void TfrmPrintSQL::BindSqlControl()
{
    // A hidden text shows the notice in a read-only control; the stored text stays untouched.
    const QString field = SqlShown() ? kSqlCommand : kSqlShown;
    // This is called on every scroll and state change, so the memo is touched only when the field
    // really differs.
    if (DBMemo1->dataField() != field)
        DBMemo1->setDataField(field);
}

bool TfrmPrintSQL::HasResult() const
{
    return frameSelect1->IsActiveQuery() && frameSelect1->qSelect->fetchedRowCount() > 0;
}

QString TfrmPrintSQL::LastError() const
{
    return frameSelect1->LastError();
}

void TfrmPrintSQL::ReQuery()
{
    // With no current row the frame is closed, so the result of an earlier row does not stay on
    // show.
    if (!quMaster->isActive() || quMaster->isEmpty() || quMaster->recNo() < 0) {
        frameSelect1->Close();
        return;
    }
    // Takes the stored text, not the shown one, so a query whose text is hidden from the user
    // still runs.
    frameSelect1->ReQuery(quMaster->fieldByName(kSqlCommand)->asString());
}

void TfrmPrintSQL::aTesztExecute()
{
    pageMaster->setCurrentWidget(tsTeszt);
    ReQuery();
    // Only the refusal of a text that is not one query is told; other failures leave the
    // result empty.
    if (LastError().isEmpty() || !quMaster->isActive() || quMaster->isEmpty())
        return;
    // Reached only after a failed run on an existing row. A single query that fails in the
    // database gets no message, just an empty result.
    const Dialect::TypedQuery kind =
        PrintSQLService::QueryTextKind(quMaster->database(), quMaster->fieldByName(kSqlCommand)->asString());
    if (kind == Dialect::TypedQuery::Several || kind == Dialect::TypedQuery::NotAQuery)
        ShowErrorMessage(LastError());
}

void TfrmPrintSQL::PrintResult(bool bPrint)
{
    // The method is public, so it checks for a result itself and does not rely on the actions
    // being disabled.
    if (!HasResult())
        return;
    PrintGridFromDataset(this, frameSelect1->dbgSelGrid1, quMaster->fieldByName(kQueryName)->asString(), bPrint,
                         QPageLayout::Portrait);
}

void TfrmPrintSQL::FileSaveAs1Execute()
{
    if (!HasResult())
        return;
    // Starts on the first filter, CSV; the chooser gets the address to put the user's pick there.
    int index = 1;
    const QString title = FileSaveAs1->toolTip();
    // SaveFileChooser, when set, takes the place of the dialog and gets no suggested name. An
    // empty answer means that nothing is saved.
    const QString file = SaveFileChooser
        ? SaveFileChooser(this, title, FileSaveAs1Dialog.Filter, &index)
        : ChooseSaveFile(this, title, FileSaveAs1Dialog.Filter, &index, FileSaveAs1Dialog.FileName);
    if (!file.isEmpty())
        SaveResult(file, index);
}

void TfrmPrintSQL::SaveResult(const QString &fileName, int filterIndex)
{
    // The kind picked decides the writer; the name carries its extension.
    const PrintSQLService::ResultFile kind = PrintSQLService::ResultFileKind(filterIndex);
    const QString name = PrintSQLService::ResultFileName(fileName, kind);
    QString error;
    // Reported only once the file is written; a failed write shows the file's name instead.
    CodePageLoss loss;
    if (!PrintSQLService::SaveResult(*frameSelect1->qSelect, name, kind, &error, &loss))
        ShowErrorMessage(QStringLiteral("A fájl nem írható: %1").arg(name));
    else
        ReportCodePageLoss(loss);
}

TfrmPrintSQL *ShowPrintSQLFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    // Deleting is allowed where the window's right allows changes.
    return openRegisterPrepared<TfrmPrintSQL>([](TfrmPrintSQL &form) { form.SetCanDelete(form.CanModify()); }, pOwner,
                                              nUser, bOneFrm);
}
