#pragma once
// The output of a list pane: export to a file, import from one, the hit list for the word
// processor. The master list and the detail list offer different kinds of files (the detail
// writes its Word kind as RTF); each keeps its own.

#include <QString>

class Dataset;
class DBGrid;
class ListPane;
class QObject;
class QWidget;
class TfrmBaseZimra;
class TfrmProgress;

// The master list: a file of the kind of the save dialog's filter (1 XML, 2 XML data set in
// place of the datagram, 3 CSV, 4 spreadsheet, 5 SQL script, 6 Word, 7 HTML).
void SaveListAs(TfrmBaseZimra &form, ListPane &pane, const QString &fileName, int filterIndex);
// The grid's shown columns as an HTML table (HtmlWriter), for the master and the detail list;
// a word processor opens it as a document too.
bool WriteListAsHtml(ListPane &pane, const QString &fileName, TfrmProgress *progress);
// The grid's shown columns as an RTF table (RtfWriter), the detail list's Word kind.
bool WriteListAsRtf(ListPane &pane, const QString &fileName);
// The filters of the master list's export and import dialogs (separated by ";;").
QString ListExportFilters();
QString ListImportFilters();
// The save dialog of the master list's export (filters separated by ";;"; SaveFileDialog.h).
QString ChooseListSaveFile(QWidget *parent, const QString &title, const QString &filters, int *filterIndex);
// Imports a spreadsheet, CSV, dBase or list file (by its suffix, unless kind names one) into
// the list through the import dialog.
void ImportIntoList(TfrmBaseZimra &form, ListPane &pane, const QString &fileName, const QString &kind = QString());
// Writes a query to an XML file under the root element Tablename (Windows-1250).
bool SaveListToXMLFile(TfrmBaseZimra &form, Dataset *dsTable, const QString &szFileName, const QString &Tablename);

// The detail list: 1 XML, 2 XML data set in place of the datagram, 3 CSV, 4 spreadsheet,
// 5 SQL script, 6 Word (RTF), 7 HTML.
void SaveDetailListAs(TfrmBaseZimra &form, ListPane &pane, const QString &fileName, int filterIndex);
// The filters of the detail list's two file dialogs ("Name|*.x|...").
QString DetailListExportFilter();
QString DetailListImportFilter();
// The detail list's file dialogs: the export writes the chosen file; the import returns it.
void ChooseDetailExportFile(TfrmBaseZimra &form, ListPane &pane);
QString ChooseDetailImportFile(TfrmBaseZimra &form, ListPane &pane);

// Prints a list's hit list through the word processor ("Találati lista", template
// "Talalatilista.rtf", memo variable "&naplo"): only the fields of the grid's shown columns;
// the fields' tags are restored afterwards.
void PrintHitList(QObject *caller, DBGrid *grid);
