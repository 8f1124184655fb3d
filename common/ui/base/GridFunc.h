#pragma once

#include <QChar>
#include <QString>

class QAbstractItemView;

// Writes the records of the grid's dataset (the view's model is a DatasetModel) to a new
// CSV file (CsvWriter): with bCaption the column labels first, then one line per record, the
// columns' display texts joined by chDelimited (a text holding it, a quote or a line break
// quoted). Code page 1250, CR LF lines; characters 1250 lacks are counted and named in a
// warning afterwards. The dataset stays on its record. Raises DatasetError when the file
// cannot be written.
void SaveGridAsCSV(const QString &szFileName, QAbstractItemView *Grid, QChar chDelimited, bool bCaption);
// An information box with "<label>: <text>" per grid column of the current record, joined
// by "," and a carriage return; hidden columns only with bHide.
void ShowDetailValue(QAbstractItemView *dbGrid, bool bHide);
