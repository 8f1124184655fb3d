/*
 * Exports a dataset to xlsx, CSV or dBase. The first two are handed to the shared routines with
 * the family Exportdbf; the dBase export is written out here on the same helpers: the ControlsOff
 * guard, ExportWalk, and WalkExportRows, which collects a record's values and passes them to the
 * writer. Failures come back as result codes, and a DatasetError does not leave Export_dbf's body.
 */
#include "common/ui/output/Exportdbf.h"

#include "common/model/base/DBCommFunc.h"
#include "common/ui/base/Progress.h"
#include "common/model/lib/CommFunc.h"
#include "common/ui/output/ExportCore.h"
#include "common/ui/output/ExportFieldUtils.h"
#include "common/model/output/ExportWalk.h"
#include "platform/data/DatasetUtils.h"
#include "platform/files/CsvWriter.h"
#include "platform/files/DbfWriter.h"
#include "platform/files/XlsxWriter.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <exception>

namespace Exportdbf {

int Export_Excel(QObject *owner, Dataset &dataset, const QString &fileName, const QString &caption,
                 const QStringList &columnOrder)
{
    return ExportXlsxFile(owner, dataset, fileName, caption, columnOrder, ExportFamily::Exportdbf);
}

int Export_csv(QObject *owner, Dataset &dataset, const QString &fileName, QChar separator)
{
    return ExportCsvFile(owner, dataset, fileName, separator, ExportFamily::Exportdbf);
}

int Export_dbf(QObject *owner, Dataset &dataset, const QString &fileName)
{
    ControlsOff controls(dataset);
    try {
        ExportWalk walk(dataset);
        Dataset &ds = walk.source();
        QList<Field *> fields;
        QList<DbfColumn> columns;
        for (Field *f : exportedFields(ds, ExportFamily::Exportdbf)) {
            DbfColumn c;
            c.name = f->fieldName();
            switch (f->kind()) {
            case FieldKind::String:
            case FieldKind::Memo:
                c.type = 'C';
                // A dBase character column holds at most 254 characters: size 20 gives width 21,
                // size 300 gives 254, and a field without a size, such as a long memo, also gets
                // 254.
                c.width = f->size() > 0 ? std::min(f->size() + 1, 254) : 254;
                break;
            case FieldKind::Integer:
                c.type = 'N';
                c.width = 11;
                break;
            case FieldKind::Date: c.type = 'D'; break;
            // This continues the loop over the fields, so the field enters neither list. Both
            // lists must stay parallel, because appendRecord() gets the values by position.
            default: continue;
            }
            fields << f;
            columns << c;
        }
        DbfWriter dbf;
        if (!dbf.open(fileName, columns, CodePage::CP1250)) {
            // Without a file no record has been walked, so the list stays where the user left it.
            controls.setReturnToFirst(false);
            return EXPORT_FILE_ERROR;
        }
        ExportProgress progress(owner, QStringLiteral("Adat exportálás dbf-be"), walk.recordCount());
        UnreadValues unread;
        WalkExportRows<QVariant>(
            walk, fields, progress, unread,
            [](const Field *f) {
                QVariant v = f->value();
                if (FieldHasLookup(f) && !v.isNull()) {
                    bool found = false;
                    const QVariant r = FieldLookupResult(f, &found);
                    // When the lookup finds no record the field's own value is written; an error
                    // of the search goes to WalkExportRows, which notes it and leaves the value
                    // empty.
                    if (found)
                        v = r;
                }
                return v;
            },
            [&dbf](const QList<QVariant> &values) { dbf.appendRecord(values); });
        progress.close();
        unread.report();
        if (!dbf.close())
            return EXPORT_FILE_ERROR;
        ReportCodePageLoss(dbf.loss());
        return EXPORT_OK;
    } catch (const DatasetError &e) {
        controls.setReturnToFirst(false);
        ReportDatabaseError(e.message());
        return EXPORT_FILE_ERROR;
    }
}

} // namespace Exportdbf
