/*
 * Passes spreadsheet and CSV exports on to the shared routines with the family ExportM; the empty
 * column order leaves the columns in dataset order.
 */
#include "common/ui/output/ExportM.h"

#include "common/ui/output/ExportCore.h"

namespace ExportM {

int Export_Excel(QObject *owner, Dataset &dataset, const QString &fileName, const QString &caption)
{
    return ExportXlsxFile(owner, dataset, fileName, caption, QStringList(), ExportFamily::ExportM);
}

int Export_csv(QObject *owner, Dataset &dataset, const QString &fileName, QChar separator)
{
    return ExportCsvFile(owner, dataset, fileName, separator, ExportFamily::ExportM);
}

} // namespace ExportM
