#pragma once
// The stored field rights (AdmjogField) the field-rights set-up edits, apart from its window.

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

// The key of the stored row of a field of right nJog, data set datasetName and prefix (an
// empty prefix matches a row without one); NULL when there is none.
QVariant FindJogfieldID(const QSqlDatabase &db, const QString &fieldName, int nJog, const QString &datasetName,
                        const QString &prefix);

// Deletes the stored row jogfieldID; the number of rows it removed. Raises DatasetError.
int DeleteJogfield(const QSqlDatabase &db, int jogfieldID);
