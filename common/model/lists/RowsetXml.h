#pragma once
// Query results saved as an XML rowset: the schema of the columns (name, number, data type),
// then one row element per row carrying an attribute per value that is not NULL (dates and
// times ISO, numbers with ".", booleans True/False).

#include <QList>
#include <QString>

class Dataset;
class Field;

// Reads every row of ds and writes the fields' values; false with the reason in error when
// the file cannot be written (the file is then left as it was).
bool WriteRowsetXml(Dataset &ds, const QList<Field *> &fields, const QString &fileName, QString *error = nullptr);
