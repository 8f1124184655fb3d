#pragma once
// Saving a query's rows to a file the user chooses: XML, the XML data set in place of the
// datagram, CSV, spreadsheet or SQL script, by the chosen filter of the save dialog.

#include "platform/data/Dataset.h"

#include <QString>
#include <functional>

class QObject;
class QWidget;

// Shows the save dialog (the file name preset) and writes the rows; cancelling writes nothing.
void SaveDataset(QWidget *owner, int nUserID, Dataset *query, const QString &fileName);
// Writes the rows by filter index (1 XML, 2 XML data set, 3 CSV, 4 spreadsheet, 5 SQL script).
void SaveDatasetAs(QWidget *owner, int nUserID, Dataset *query, const QString &fileName, int filterIndex);
// The save dialog of SaveDataset; tests replace it. Returns the file and sets the filter index.
void setSaveDatasetChooser(std::function<QString(QWidget *owner, const QString &fileName, int *filterIndex)> chooser);
