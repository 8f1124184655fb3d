#pragma once
// Writing the records of an open dataset into CSV, spreadsheet (xlsx) and dBase files, for
// the export dialog. Fields whose Tag carries flag 1 (FindFieldtag) are left out. The walk
// shows the progress window; afterwards the dataset stands on its first record. A long list
// read from the database is read forward-only, without holding its rows (ExportWalk).
//
// Result codes: 0 done, 1000 the CSV or dBase file could not be written, 1001 the workbook
// could not be started, 1002 the spreadsheet could not be written.
//
// A database error that stops an export, and the first value of an export that could not be
// read (its cell is left empty), are written to the error log and shown.

#include "platform/files/XlsxWriter.h"
#include "platform/data/Dataset.h"

#include <QChar>
#include <QObject>
#include <QString>
#include <QStringList>

constexpr int EXPORT_OK = 0;
constexpr int EXPORT_FILE_ERROR = 1000;
constexpr int EXPORT_EXCEL_START_ERROR = 1001;
constexpr int EXPORT_EXCEL_ERROR = 1002;


namespace Exportdbf {

// Sheet "Adatok": row 1 the display labels, then one row per record. A field named in
// columnOrder goes to that column, the others after them in dataset order. Values are
// texts in text cells; dates and date-times are date cells ("yyyy.mm.dd." or, with the
// display format "yyyy.mm.dd hh:nn", "yyyy.mm.dd. hh:mm:ss"). A failure shows an error box,
// writes no file and gives 1002.
int Export_Excel(QObject *owner, Dataset &dataset, const QString &fileName, const QString &caption,
                 const QStringList &columnOrder = QStringList());
// Code page 1250, CR LF, a header line of display labels, one line per record; booleans
// "Igaz"/"Hamis"; a field with a lookup and flag 32 gives its lookup value.
int Export_csv(QObject *owner, Dataset &dataset, const QString &fileName, QChar separator);
// dBase III, code page 1250: text fields as C columns (width the field's size plus one),
// integers as N, dates as D; fields of other kinds get no column.
int Export_dbf(QObject *owner, Dataset &dataset, const QString &fileName);

} // namespace Exportdbf
