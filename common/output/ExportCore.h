/*
 * Declares one CSV and one XLSX export of a dataset to a named file; the family argument tells the
 * shared code which set of routines is calling.
 */
#pragma once
// Shared body of the two families of export routines.

#include "platform/data/Dataset.h"

#include <QChar>
#include <QObject>
#include <QString>
#include <QStringList>

enum class ExportFamily { ExportM, Exportdbf };

int ExportCsvFile(QObject *owner, Dataset &dataset, const QString &fileName, QChar separator, ExportFamily family);
int ExportXlsxFile(QObject *owner, Dataset &dataset, const QString &fileName, const QString &caption,
                   const QStringList &columnOrder, ExportFamily family);
