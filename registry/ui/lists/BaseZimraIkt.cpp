/*
 * Adds export, an import action and toggle columns to the shared list window. The save action runs
 * FileSaveAsExportExecute, which asks for a file and a kind, and then FileSaveAsExportAccept,
 * which writes quMaster. A double-click on the list hands the master pane to ToggleIktColumns.
 */
#include "registry/ui/lists/BaseZimraIkt.h"

#include "platform/ui/ActionList.h"
#include "platform/ui/DBGrid.h"
#include "registry/ui/lists/IktListExport.h"
#include "registry/ui/lists/IktToggleColumns.h"

#include <QAction>

TfrmBaseZimraIkt::TfrmBaseZimraIkt(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmBaseZimra(AOwner, nUser, nType, nFormStyle)
{
    FileSaveAsExport = ActionList1->addAction(QStringLiteral("FileSaveAsExport"), QStringLiteral("Mentés fájlba"),
                                              QKeySequence(QStringLiteral("Ctrl+S")), QStringLiteral("File"));
    FileSaveAsExport->setToolTip(QStringLiteral("Mentés fájlba"));
    FileSaveAsExport->setIcon(QIcon::fromTheme(QStringLiteral("document-save-as")));
    FileSaveAsExport->setVisible(false);
    FileImport = ActionList1->addAction(QStringLiteral("FileImport"), QStringLiteral("Fájlból importálás"),
                                        QKeySequence(QStringLiteral("Ctrl+O")), QStringLiteral("File"));
    FileImport->setToolTip(QStringLiteral("Fájlból importálás"));
    FileImport->setIcon(QIcon::fromTheme(QStringLiteral("document-open")));
    FileImport->setVisible(false);
    popupMaster->addAction(FileSaveAsExport);
    popupMaster->addAction(FileImport);
    connect(FileSaveAsExport, &QAction::triggered, this, [this] { FileSaveAsExportExecute(); });

    dbgMaster->setItemDelegate(new IktToggleDelegate(dbgMaster, this, true, IsIktToggleField));
    connect(dbgMaster, &QAbstractItemView::doubleClicked, this, [this] { dbgMasterDblClick(); });
}

void TfrmBaseZimraIkt::dbgMasterDblClick()
{
    // The modify right is asked at each double-click and not stored.
    ToggleIktColumns(*this, *m_master, CanModify());
}

void TfrmBaseZimraIkt::FileSaveAsExportExecute()
{
    // The check also stops direct calls of this method. Since the constructor hides the action,
    // there is no export until a descendant shows it.
    if (!FileSaveAsExport->isVisible() || !FileSaveAsExport->isEnabled())
        return;
    // Counted from 1; the dialog gets the address to return the chosen entry, and
    // IktExportKindOfFilter later turns it into a kind.
    int index = 1;
    const QString file = ChooseIktExportFile(this, QStringLiteral("Mentés fájlba"), ExportFileName, &index);
    if (!file.isEmpty())
        FileSaveAsExportAccept(file, index);
}

void TfrmBaseZimraIkt::FileSaveAsExportAccept(const QString &fileName, int filterIndex)
{
    SaveIktDataset(this, UserID(), *quMaster, fileName, IktExportKindOfFilter(filterIndex), ExportTableName);
}

bool TfrmBaseZimraIkt::SaveQueryToXMLFile(Dataset *query, const QString &fileName, const QString &tableName)
{
    // A null query gives false before SaveIktDataset is reached.
    return query && SaveIktDataset(this, UserID(), *query, fileName, IktExportKind::Xml, tableName);
}
