/*
 * Builds two register windows from static column descriptions and adds their own rules to the
 * shared register base. In the first window the year in m_ev drives everything: it is the list
 * query's parameter, it is stamped on new rows and it goes into the update script, so a change of
 * year must update the member and the parameter before the list is read again. A save passes
 * through the condition check before the base class's own post handling. The second window edits
 * workbook rows and fills the file name from a dialog. Both switch their controls on and off as
 * the dataset's state changes.
 */
#include "registry/ui/statistics/Statisztikaimezok.h"

#include "common/ui/base/SaveFileDialog.h"
#include "common/ui/lists/ListWindowSupport.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/ActionList.h"
#include "platform/ui/DBControls.h"
#include "registry/model/statistics/StatSzuro.h"
#include "registry/model/statistics/StatisztikaimezokService.h"
#include "registry/model/statistics/UgyiratagazatifelbontasbanService.h"
#include "registry/ui/archive/Selejtezesikod.h"
#include "registry/ui/statistics/EvSor.h"
#include "ui_Statexcelfajl.h"
#include "ui_Statisztikaimezok.h"
#include "platform/ui/WaitCursor.h"

#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>

namespace statisztikaimezok {

// Makes a column that the dataset carries but the grid does not show. The size stays 0 for kinds
// without a length, as for ev; text columns pass theirs, such as 500 for Keplet.
RegisterColumn rejtett(const char *nev, FieldKind kind, int size = 0)
{
    return RegisterColumn{.name = nev, .kind = kind, .size = size, .visible = false};
}

} // namespace statisztikaimezok

// ---------------------------------------------------------------------------------------
// The field definitions

const RegisterDescription &TfrmStatisztikaimezok::Description()
{
    using namespace statisztikaimezok;
    using S = StatisztikaimezokService;
    // The columns in the routine's order (the script follows the list's fields).
    static const RegisterDescription s{
        .name = "frmStatisztikaimezok",
        .caption = S::Cim,
        .right = S::Jog,
        .table = QStringLiteral("IKtStatisztikamezok"),
        .listSql = S::ListaSql(),
        .columns = {{.name = "ID", .kind = FieldKind::Integer, .visible = false, .autoIncrement = true},
                    rejtett("ev", FieldKind::Integer),
                    {.name = "Field_name", .size = 100, .label = QStringLiteral("Mező neve"), .required = true},
                    {.name = "DisplayLabel", .size = 100, .label = QStringLiteral("Megjelenítési név")},
                    {.name = "Excelcol", .size = 4, .label = QStringLiteral("Excel oszlop száma")},
                    {.name = "Required",
                     .kind = FieldKind::Boolean,
                     .label = QStringLiteral("Nem írható"),
                     .origin = QStringLiteral("\"required\""),
                     .displayValues = QStringLiteral("Igen;Nem")},
                    rejtett("Adatlapsora", FieldKind::String, 500),
                    rejtett("Valtozo", FieldKind::String, 100),
                    rejtett("Kod", FieldKind::String, 1),
                    rejtett("szuro", FieldKind::String, 1000),
                    rejtett("Keplet", FieldKind::String, 500)},
        .sortColumn = 1,
    };
    // The local static is built on the first call and lives until the program ends, so the
    // returned reference stays valid for every window opened later.
    return s;
}

// Description() is static, so it can be passed to the base class before this object's own members
// exist. m_ev is set only after the base constructor has returned.
TfrmStatisztikaimezok::TfrmStatisztikaimezok(QObject *AOwner, int nUser, int nType, int nFormStyle, int ev)
    : TfrmRegisterIkt(AOwner, nUser, nType, nFormStyle, Description()),
      m_ev(ev)
{
    // The name is given with its double quotes, the same text as the column's origin in
    // Description(); change the two together.
    quMaster->fieldByName(QStringLiteral("Required"))
        ->setBase(QStringLiteral("IKtStatisztikamezok"), QStringLiteral("\"required\""));
    quMaster->setParam(QStringLiteral("ev"), m_ev);
    // The edit controls used below come from this setup, so it has to run before their lengths and
    // the start page are set.
    setupEditArea<Ui::TfrmStatisztikaimezok>(*this);
    // These lengths repeat the column sizes in Description(), for example 4 for Excelcol and 1 for
    // Kod. A size changed there must be changed here too, or the box accepts more or less than the
    // field.
    DBEFieldName->setMaxLength(100);
    DBEDisplayLabel->setMaxLength(100);
    DBEExcelcol->setMaxLength(4);
    DBEKod->setMaxLength(1);
    DBEValtozo->setMaxLength(100);
    pageMaster->setCurrentWidget(TSAdatok);
    setDocumentSave(true);

    // "Év:" above the list.
    const EvSor evSor = EvSorBeepit(plMasterTopGrid);
    lbEv = evSor.lbEv;
    cbEv = evSor.cbEv;
    // activated fires when the user picks an entry, not when code changes the index, so filling
    // the box in RegisterCreate does not run evValtas.
    connect(cbEv, &QComboBox::activated, this, [this] { evValtas(); });

    ActionList1->addActions({FileSaveFrissito});
    popupMaster->addAction(FileSaveFrissito);
    connect(FileSaveFrissito, &QAction::triggered, this, [this] { FileSaveFrissitoExecute(); });
}

void TfrmStatisztikaimezok::RegisterCreate()
{
    QList<int> evek;
    // evek is declared outside the guarded read and starts empty. If the read fails and control
    // comes back here, the box is filled from an empty list.
    TryDatabase([&] { evek = UgyiratagazatifelbontasbanService(quMaster->database()).Evek(); });
    EvekBetoltese(cbEv, evek, m_ev);
    quMaster->setParam(QStringLiteral("ev"), m_ev);
    UpdateJog();
    SetCanDelete(false);
}

int TfrmStatisztikaimezok::Ev() const
{
    return m_ev;
}

// Picking the current year again does nothing, and no other year is taken while a row is being
// edited, because that row belongs to the year on show. Otherwise, going from 2025 to 2026 sets
// m_ev, then the parameter, then rereads the list; a refresh before the parameter would read 2025
// again.
void TfrmStatisztikaimezok::evValtas()
{
    const int ev = cbEv->currentData().toInt();
    if (ev == m_ev || quMaster->isEditing())
        return;
    m_ev = ev;
    quMaster->setParam(QStringLiteral("ev"), m_ev);
    RefreshMaster();
}

// The hidden ev column cannot be typed in, so the new row gets its year here. The values are set
// after the base class's handler, so they stand over anything it puts in these two fields.
void TfrmStatisztikaimezok::quMasterNewRecord(Dataset &DataSet)
{
    TfrmRegisterIkt::quMasterNewRecord(DataSet);
    DataSet.fieldByName(QStringLiteral("ev"))->setValue(m_ev);
    DataSet.fieldByName(QStringLiteral("Required"))->setValue(false);
}

void TfrmStatisztikaimezok::quMasterStateChange(Dataset &DataSet)
{
    TfrmRegisterIkt::quMasterStateChange(DataSet);
    // cbEv is null until the constructor has built the year row, so a state change before that
    // must pass it by. Later the box is usable only in Browse, which keeps the year fixed while a
    // row is open.
    if (cbEv)
        cbEv->setEnabled(DataSet.state() == DatasetState::Browse);
}

bool TfrmStatisztikaimezok::saveChecks()
{
    // Other sessions run the condition inside their statements: a new or changed one is checked
    // before it is kept.
    Field *szuro = quMaster->fieldByName(QStringLiteral("szuro"));
    // Only an edited row with the same condition text skips the check: changing just the display
    // name costs no database call. An inserted row is checked even when its condition is empty.
    if (quMaster->state() == DatasetState::Edit && szuro->asString() == szuro->oldValue().toString())
        return true;
    const QString hiba = StatSzuro::Ellenoriz(quMaster->database(), szuro->asString());
    if (!hiba.isEmpty()) {
        // An empty text from the check means the condition is accepted. Otherwise the problem
        // names the page and the field along with the message, and false refuses the save.
        showProblem(SaveProblem{hiba, true, TSSzuro->objectName(), QStringLiteral("szuro")});
        return false;
    }
    return true;
}

// The check comes first, so a refused row is stopped before the base class prepares it for
// writing.
void TfrmStatisztikaimezok::quMasterBeforePost(Dataset &DataSet)
{
    if (!checkedForPost())
        Abort();
    TfrmRegisterIkt::quMasterBeforePost(DataSet);
}

void TfrmStatisztikaimezok::FileSaveFrissitoExecute()
{
    // index works both ways: it preselects the SQL kind, and its address lets the dialog report
    // the kind the user chose. An empty file name leaves without writing.
    int index = StatisztikaimezokService::SqlSzuro;
    const QString fileName = ChooseSaveFile(this, StatisztikaimezokService::Cim, TfrmSelejtezesikod::FrissitoFilter(),
                                            &index);
    if (!fileName.isEmpty())
        FileSaveFrissitoAccept(fileName, index);
}

// Takes the name and kind as arguments, so the script can be written without the dialog. The open
// list is handed to the service together with m_ev, which is why an inactive dataset returns
// early.
void TfrmStatisztikaimezok::FileSaveFrissitoAccept(const QString &fileName, int filterIndex)
{
    if (filterIndex != StatisztikaimezokService::SqlSzuro || !quMaster->isActive())
        return;
    WaitCursor homokora;
    try {
        StatisztikaimezokService(quMaster->database()).FrissitoScript(*quMaster, m_ev, fileName);
    } catch (const DatasetError &e) {
        // Database errors keep their code for the common handler; other exceptions are shown as
        // plain text. The specific handler must stay first, since one for std::exception would
        // also take the types derived from it.
        HandleDatabaseErrors(e.code(), e.message());
    } catch (const std::exception &e) {
        ShowErrorMessage(QString::fromUtf8(e.what()));
    }
}

TfrmStatisztikaimezok *ShowStatisztikaimezokFrm(QObject *pOwner, int nUser, int ev, bool bOneFrm)
{
    return openRegister<TfrmStatisztikaimezok>(pOwner, nUser, bOneFrm, 1, ev);
}

// ---------------------------------------------------------------------------------------
// The workbook rows

const RegisterDescription &TfrmStatexcelfajl::Description()
{
    using S = StatisztikaimezokService;
    // Built once and shared by the windows of this class. Row's origin is quoted and is repeated
    // with the same quotes in the constructor's setBase call.
    static const RegisterDescription s{
        .name = "frmStatexcelfajl",
        .caption = S::ExcelCim,
        .right = S::Jog,
        .table = QStringLiteral("IktStatisztikaExcelsorok"),
        .listSql = S::ExcelListaSql(),
        .columns
        = {{.name = "ID", .kind = FieldKind::Integer, .visible = false, .autoIncrement = true},
           {.name = "Agazatbetuszam", .size = 4, .label = QStringLiteral("Ágazatbetű és szám"), .required = true},
           {.name = "Row",
            .kind = FieldKind::Integer,
            .label = QStringLiteral("Excel sorszáma"),
            .origin = QStringLiteral("\"row\""),
            .required = true},
           {.name = "Filename", .size = 100, .label = QStringLiteral("Excel fájl"), .required = true}},
        .sortColumn = 1,
    };
    return s;
}

TfrmStatexcelfajl::TfrmStatexcelfajl(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmRegisterIkt(AOwner, nUser, nType, nFormStyle, Description())
{
    quMaster->fieldByName(QStringLiteral("Row"))
        ->setBase(QStringLiteral("IktStatisztikaExcelsorok"), QStringLiteral("\"row\""));
    setupEditArea<Ui::TfrmStatexcelfajl>(*this);
    DBEAgazat->setMaxLength(4);
    DBEFilename->setMaxLength(100);
    ActionList1->addActions({ActFajl});
    // The button takes its text and enabled state from the action, so the "..." has to be set
    // after this call.
    btnFajl->setDefaultAction(ActFajl);
    btnFajl->setText(QStringLiteral("..."));
    connect(ActFajl, &QAction::triggered, this, [this] { ActFajlExecute(); });
}

void TfrmStatexcelfajl::RegisterCreate()
{
    UpdateJog();
    SetCanDelete(false);
    // Ctrl+O is this window's "...": the import's and the open's keys are freed (both hidden).
    FileOpen1->setShortcut(QKeySequence());
    // In Qt a key sequence shared by two enabled actions in one window is ambiguous and triggers
    // neither, so the other holders must give theirs up.
    FileImport->setShortcut(QKeySequence());
    masterPane()->import->setShortcut(QKeySequence());
}

// ActFajl follows the editing state, and the button follows ActFajl, so a file can be chosen only
// for a row that can take the name.
void TfrmStatexcelfajl::quMasterStateChange(Dataset &DataSet)
{
    TfrmRegisterIkt::quMasterStateChange(DataSet);
    if (ActFajl)
        ActFajl->setEnabled(DataSet.isEditing());
}

void TfrmStatexcelfajl::ActFajlExecute()
{
    // The method is public and can be called without the action, so it tests the editing state
    // itself.
    if (!quMaster->isEditing())
        return;
    QFileDialog valaszto(this, StatisztikaimezokService::ExcelCim, QString(), QStringLiteral("Excel fájl (*.xls)"));
    valaszto.setObjectName(QStringLiteral("ExcelFajlDialog"));
    // Qt wants this option set before the other dialog properties, so it stays ahead of the modes
    // below.
    valaszto.setOption(QFileDialog::DontUseNativeDialog);
    valaszto.setAcceptMode(QFileDialog::AcceptOpen);
    valaszto.setFileMode(QFileDialog::ExistingFile);
    // Cancelling leaves the stored name as it was. The test for an empty selection also guards
    // constFirst(), which needs at least one element.
    if (valaszto.exec() != QDialog::Accepted || valaszto.selectedFiles().isEmpty())
        return;
    // Only the field of the open row changes: D:/stat/adat.xls is stored as adat.xls, and the row
    // still has to be saved.
    quMaster->fieldByName(QStringLiteral("Filename"))
        ->setValue(StatisztikaimezokService::FajlNev(valaszto.selectedFiles().constFirst()));
}

TfrmStatexcelfajl *ShowStatexcelfajlFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    return openRegister<TfrmStatexcelfajl>(pOwner, nUser, bOneFrm);
}
