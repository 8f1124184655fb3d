#pragma once
// The older export routines (health-insurance report window): fields whose Tag is exactly
// -1 or -2 are left out; numbers reach the spreadsheet as numbers. Result codes as in
// Exportdbf.h.

#include "common/ui/output/Exportdbf.h"

namespace ExportM {

int Export_Excel(QObject *owner, Dataset &dataset, const QString &fileName, const QString &caption);
int Export_csv(QObject *owner, Dataset &dataset, const QString &fileName, QChar separator);

} // namespace ExportM
