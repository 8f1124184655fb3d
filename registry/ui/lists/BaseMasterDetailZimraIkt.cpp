/*
 * Puts a year selector, toggle columns and file export on top of the shared master-detail window.
 * The constructor makes the year query the master source of quMaster, so the current year row
 * decides what the master list reads. OpenYears fills the combo and places the query on Ev; a
 * choice in the combo goes through SelectYear, which moves the query and then reads the master
 * again. Both export actions pass through chooseAndExport to the public accept methods and from
 * there to SaveIktDataset. FormCreate has to run before OpenYears, because it sets Ev.
 */
#include "registry/ui/lists/BaseMasterDetailZimraIkt.h"

#include "common/ui/base/SaveFileDialog.h"
#include "platform/ui/ActionList.h"
#include "platform/ui/DBGrid.h"
#include "registry/ui/lists/IktListExport.h"
#include "registry/ui/lists/IktToggleColumns.h"
#include "registry/model/shell/TavrinContext.h"
#include "ui_BaseMasterDetailZimraIktEv.h"
#include "platform/ui/BoxInsert.h"
#include "common/model/base/NamedDataset.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

namespace {

// The four-kind filter's entries as kinds of the five-kind save.
IktExportKind kindOf(int filterIndex)
{
    // The numbers are positions counted from 1 in MasterDetailExportFilter, so a change of order
    // there has to be made here too. For example, 3 is the "*.xls" entry and gives Excel, while 0
    // or 5 gives None.
    switch (filterIndex) {
    case 1: return IktExportKind::Datagram;
    case 2: return IktExportKind::Csv;
    case 3: return IktExportKind::Excel;
    case 4: return IktExportKind::Xml;
    default: return IktExportKind::None;
    }
}

} // namespace

TfrmBaseMasterDetailZimraIkt::TfrmBaseMasterDetailZimraIkt(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmBaseMasterDetailZimra(AOwner, nUser, nType, nFormStyle)
{
    qukonyvev = NewNamedDataset(this, quMaster->connectionName(), "qukonyvev");
    dskonyvev = new DataSource(qukonyvev, this);
    dskonyvev->setObjectName(QStringLiteral("dskonyvev"));
    quMaster->setMasterSource(dskonyvev);

    // The year line above the master's filter row.
    auto *line = new QWidget(plMasterTopGrid);
    // The Ui object is a local that ends with the constructor. The widgets it creates belong to
    // line, so the pointers kept in the members stay valid.
    Ui::TfrmBaseMasterDetailZimraIktEv ev;
    ev.setupUi(line);
    Label17 = ev.Label17;
    cbEv = ev.cbEv;
    insertIntoBox(plMasterTopGrid, 0, line);
    // QComboBox emits activated for a user's choice and not for setCurrentIndex, so OpenYears and
    // SelectYear can set the combo without calling back into SelectYear.
    connect(cbEv, &QComboBox::activated, this, [this](int index) { SelectYear(cbEv->itemData(index).toInt()); });

    const auto exportAction = [this](const char *name) {
        QAction *a = ActionList1->addAction(QString::fromLatin1(name), QStringLiteral("Mentés Fájlba"), QKeySequence(),
                                            QStringLiteral("File"));
        // Both export actions start hidden, and chooseAndExport returns at once for a hidden
        // action, so a descendant has to show the one it offers.
        a->setVisible(false);
        return a;
    };
    FileSaveAsMasterExport = exportAction("FileSaveAsMasterExport");
    FileSaveAsDetailExport = exportAction("FileSaveAsDetailExport");
    popupMaster->addAction(FileSaveAsMasterExport);
    popupDetail->addAction(FileSaveAsDetailExport);
    connect(FileSaveAsMasterExport, &QAction::triggered, this, [this] { chooseAndExport(*quMaster, true); });
    connect(FileSaveAsDetailExport, &QAction::triggered, this, [this] { chooseAndExport(*quDetail, false); });

    dbgMaster->setItemDelegate(new IktToggleDelegate(dbgMaster, this, true, IsIktToggleFieldOnly));
    dbgDetail->setItemDelegate(new IktToggleDelegate(dbgDetail, this, false, IsIktToggleField));
}

void TfrmBaseMasterDetailZimraIkt::FormCreate(QObject *Sender)
{
    TfrmBaseMasterDetailZimra::FormCreate(Sender);
    IsFormType1 = FormType() == 1;
    // Read once and not changed by SelectYear: Ev stays the processing year while SelectedYear
    // follows the query.
    Ev = tavrinContext().IktatasEve();
}

QString TfrmBaseMasterDetailZimraIkt::MasterDetailExportFilter()
{
    return QStringLiteral("Advanced Data Tablegram Fájl (*.adt)|*.adt|CSV pontosvesszővel tagolt (*.csv)|*.csv|"
                          "Excel file (*.xls)|*.xls|XML Dokumentum (*.xml)|*.xml");
}

void TfrmBaseMasterDetailZimraIkt::fillYears()
{
    // Cleared before the check, so a closed year query leaves an empty combo and not the years of
    // an earlier read.
    cbEv->clear();
    if (!qukonyvev->isActive())
        return;
    Field *f = qukonyvev->fieldByName(QStringLiteral("FLEv"));
    const int count = qukonyvev->recordCount();
    // Rows are read by number and the loop does not step the query, because the master list
    // depends on its current row.
    for (int row = 0; row < count; ++row) {
        const int year = f->valueAt(row).toInt();
        cbEv->addItem(QString::number(year), year);
    }
}

void TfrmBaseMasterDetailZimraIkt::OpenYears()
{
    // Closing first makes open run the statement again, so years added since the last read appear.
    qukonyvev->close();
    qukonyvev->open();
    fillYears();
    // A processing year the list lacks: the year query's first (newest) row, which the master shows.
    if (!qukonyvev->locate(QStringLiteral("FLEv"), Ev))
        qukonyvev->first();
    // With Ev 2021 and a list of 2024 and 2023, locate fails, the query stands on 2024 and the
    // combo shows 2024. Without years SelectedYear gives 0, findData gives -1 and the combo shows
    // no choice. The master list is not read here; the caller follows with RefreshMaster.
    cbEv->setCurrentIndex(cbEv->findData(SelectedYear()));
}

int TfrmBaseMasterDetailZimraIkt::SelectedYear() const
{
    if (!qukonyvev->isActive() || qukonyvev->isEmpty())
        return 0;
    return qukonyvev->fieldByName(QStringLiteral("FLEv"))->value().toInt();
}

void TfrmBaseMasterDetailZimraIkt::SelectYear(int year)
{
    // The locate in the condition is also the move to the new year. A year that is not listed
    // leaves the combo and the master list as they were.
    if (!qukonyvev->isActive() || !qukonyvev->locate(QStringLiteral("FLEv"), year))
        return;
    cbEv->setCurrentIndex(cbEv->findData(year));
    RefreshMaster();
}

void TfrmBaseMasterDetailZimraIkt::ConnectMasterToggling()
{
    // Qt cannot recognise a repeated connection to a lambda, so this flag does it. With two
    // connections one double-click would run the toggling twice.
    if (m_masterToggling)
        return;
    m_masterToggling = true;
    connect(dbgMaster, &QAbstractItemView::doubleClicked, this, [this] { dbgMasterDblClick(); });
}

void TfrmBaseMasterDetailZimraIkt::dbgMasterDblClick()
{
    ToggleIktColumns(*this, *masterPane(), CanModify());
}

void TfrmBaseMasterDetailZimraIkt::chooseAndExport(Dataset &query, bool master)
{
    QAction *action = master ? FileSaveAsMasterExport : FileSaveAsDetailExport;
    if (!action->isVisible() || !action->isEnabled())
        return;
    // The index goes in as the preselected entry, 3 for Excel, and is passed on by address so that
    // the dialog can hand back the entry chosen.
    int index = 3;
    const QString file = ChooseSaveFile(this, QStringLiteral("Mentés fájlba"),
                                        DialogFilters(MasterDetailExportFilter()), &index, ExportFileName);
    if (file.isEmpty())
        return;
    if (master)
        FileSaveAsMasterExportAccept(file, index);
    else
        FileSaveAsDetailExportAccept(file, index);
    Q_UNUSED(query);
}

void TfrmBaseMasterDetailZimraIkt::exportList(Dataset &query, const QString &fileName, int filterIndex)
{
    SaveIktDataset(this, UserID(), query, fileName, kindOf(filterIndex), ExportTableName);
}

void TfrmBaseMasterDetailZimraIkt::FileSaveAsMasterExportAccept(const QString &fileName, int filterIndex)
{
    exportList(*quMaster, fileName, filterIndex);
}

void TfrmBaseMasterDetailZimraIkt::FileSaveAsDetailExportAccept(const QString &fileName, int filterIndex)
{
    exportList(*quDetail, fileName, filterIndex);
}

bool TfrmBaseMasterDetailZimraIkt::SaveQueryToXMLFile(Dataset *query, const QString &fileName, const QString &tableName)
{
    // A null query gives false before anything is written. The kind is fixed, so neither the
    // dialog nor kindOf takes part.
    return query && SaveIktDataset(this, UserID(), *query, fileName, IktExportKind::Xml, tableName);
}

void TfrmBaseMasterDetailZimraIkt::EnableOnMasterEdit(QObject *action)
{
    // An object that is not a QAction gives a null cast and is ignored.
    if (auto *a = qobject_cast<QAction *>(action))
        a->setEnabled(quMaster->isEditing());
}

void TfrmBaseMasterDetailZimraIkt::EnableOnDetailEdit(QObject *action)
{
    if (auto *a = qobject_cast<QAction *>(action))
        a->setEnabled(quDetail->isEditing());
}

QAction *TfrmBaseMasterDetailZimraIkt::DetailPickerAction(const char *name, QToolButton *button,
                                                          const std::function<void()> &execute)
{
    QAction *a = ActionList1->addAction(QString::fromLatin1(name), QStringLiteral("..."));
    // The lambda holds its own copy of execute, so the caller's function object may end before the
    // action does.
    connect(a, &QAction::triggered, this, [execute] { execute(); });
    // Enabled while the detail is edited, on every update.
    ActionList1->setOnUpdate(a, [this](QAction *x) { EnableOnDetailEdit(x); });
    // As its default action, a also gives the button its text and enabled state, so the update
    // handler above governs the button as well.
    if (button)
        button->setDefaultAction(a);
    return a;
}
