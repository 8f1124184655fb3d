#pragma once
// The registry's file save of a list in five kinds: SQL script, flat XML, the XML data set (in
// place of the original platform's datagram), CSV and spreadsheet. Each kind is written by the
// one shared writer of its kind; this file only chooses it. The save dialog's filter lists the
// kinds in this order, so a filter index (from 1) is an IktExportKind.
//
//   int index = 1;
//   const QString file = ChooseIktExportFile(this, QStringLiteral("Mentés fájlba"), ExportFileName, &index);
//   if (!file.isEmpty())
//       SaveIktDataset(this, UserID(), *quMaster, file, IktExportKindOfFilter(index), ExportTableName);

#include <QString>
#include <QStringList>

class Dataset;
class QWidget;

enum class IktExportKind {
    None = 0,
    Sql = 1, // ShowLogIDSaveSQLDlg
    Xml = 2, // DataSetToDOMroot, Windows-1250, under the table name
    Datagram = 3, // WriteXMLDataSet
    Csv = 4, // code page 1250, ";" separated (the dialog lets the user choose)
    Excel = 5, // xlsx (an ".xls" name gets ".xlsx")
};

// How the CSV and spreadsheet kinds are written: through the field-choosing export dialog
// (ShowSaveXLSDlg), or every field at once (Export_csv with ";", Export_Excel).
enum class IktFieldChoice { Dialog, AllFields };

// "SQL fájl (*.sql)|*.sql|XML Dokumentum (*.xml)|*.xml|Advanced Data Tablegram Fájl (*.adt)|*.adt|
// CSV pontosvesszővel tagolt (*.csv)|*.csv|Excel file (*.xls)|*.xls"
QString IktExportFilter();
// The same as the file dialog's filters ("Név (*.x);;...").
QString IktExportDialogFilters();
// The kind of a filter index of IktExportFilter (from 1); None outside 1..5.
IktExportKind IktExportKindOfFilter(int filterIndex);

// The table name of the SQL script and the XML root: tableName, or "adatok" when it is empty.
QString IktExportTableName(const QString &tableName);

// The save dialog over IktExportFilter with fileName proposed; filterIndex gives the kind
// picked first and receives the one chosen. The chosen file, or empty when cancelled.
QString ChooseIktExportFile(QWidget *parent, const QString &title, const QString &fileName, int *filterIndex);

// Writes dataset to fileName in the kind given, with the busy cursor. tableName names the
// SQL script's table and the XML root ("adatok" when empty); sqlKind (0 insert, 1 name-value,
// 2 value, 3 update, 4 other) and keyFields (the conditions of update statements) go to the SQL
// export dialog. True when the file was written (a dialog confirmed); a failure is shown.
bool SaveIktDataset(QWidget *owner, int userId, Dataset &dataset, const QString &fileName, IktExportKind kind,
                    const QString &tableName, int sqlKind = 0, const QStringList &keyFields = QStringList(),
                    IktFieldChoice fieldChoice = IktFieldChoice::Dialog);
