#pragma once
// TfrmBaseZimraIkt: the registry's list window. Everything of the shared TfrmBaseZimra, and:
// toggle columns (IktToggleColumns.h) drawn as check boxes and inverted by a double-click on
// the list, and "Mentés fájlba" (FileSaveAsExport, Ctrl+S) writing the list in the registry's
// five kinds (IktListExport.h). FileSaveAsExport and FileImport are hidden; a descendant
// shows them where it offers them (FileImport with a handler of its own).
//
//   class Tfrmfoszamallapot : public TfrmBaseZimraIkt { ... quMaster->addField(...).setTag(-2); ... };

#include "common/ui/lists/BaseZimra.h"

class TfrmBaseZimraIkt : public TfrmBaseZimra {
    Q_OBJECT
public:
    TfrmBaseZimraIkt(QObject *AOwner, int nUser, int nType, int nFormStyle);

    QAction *FileSaveAsExport = nullptr;
    QAction *FileImport = nullptr;

    // The file name the save dialog proposes; the table name of the SQL script and the XML
    // root ("adatok" when empty).
    QString ExportFileName;
    QString ExportTableName;

    // The double-click on the list: inverts the current row's toggle columns (with the modify
    // right, while the list is browsed), one save per column.
    void dbgMasterDblClick();
    // "Mentés fájlba": the save dialog, then the list in the chosen kind.
    void FileSaveAsExportExecute();
    // Writes the list into fileName in the kind of the save dialog's filter (from 1).
    void FileSaveAsExportAccept(const QString &fileName, int filterIndex);
    // The list as XML in Windows-1250 under the root tableName.
    bool SaveQueryToXMLFile(Dataset *query, const QString &fileName, const QString &tableName);
};
