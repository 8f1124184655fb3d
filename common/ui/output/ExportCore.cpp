/*
 * Writes a dataset's records to a CSV or xlsx file, one body serving both export families, which
 * differ through the ExportFamily argument. A ControlsOff guard is built first, then ExportWalk
 * supplies the rows, and the fields come from walk.source(), not from the dataset passed in.
 * Values that can't be read are gathered in UnreadValues and reported after the walk, except that
 * the xlsx export of family Exportdbf stops at the first. The guard outlives the walk and its
 * destructor sends the list back to its first record, unless a failure has switched that off.
 */
#include "common/ui/output/ExportCore.h"

#include "common/model/base/DBCommFunc.h"
#include "common/ui/base/Progress.h"
#include "common/model/lib/CommFunc.h"
#include "common/ui/output/Exportdbf.h"
#include "common/ui/output/ExportFieldUtils.h"
#include "common/model/output/ExportWalk.h"
#include "platform/data/DatasetUtils.h"
#include "platform/files/CsvWriter.h"
#include "platform/files/XlsxWriter.h"

#include <QApplication>
#include <QFile>
#include <exception>

namespace {

// ExportM compares the whole Tag, so a field tagged 1 still goes out there; Exportdbf looks at
// flag 1 alone.
bool isExported(const Field *f, ExportFamily family)
{
    if (family == ExportFamily::ExportM)
        return f->tag() != -1 && f->tag() != -2;
    return !FindFieldtag(f, 1, false);
}

// NULL is tested first, so a NULL boolean gives an empty cell instead of "Hamis", and the "Üres"
// text passed below is not reached. ExportM uses the lookup result without asking for flag 32, and
// falls back to the field's own text when no record is found.
QString csvText(const Field *f, ExportFamily family)
{
    if (f->isNull())
        return QString();
    if (f->kind() == FieldKind::Boolean)
        return f->asBoolean() ? QStringLiteral("Igaz") : QStringLiteral("Hamis");
    if (FieldHasLookup(f)) {
        if (family == ExportFamily::Exportdbf)
            return GetFieldLookupvaluestring(f, QStringLiteral("Üres"));
        bool found = false;
        const QVariant v = FieldLookupResult(f, &found);
        if (found)
            return v.toString();
    }
    return f->asString();
}

} // namespace

QList<Field *> exportedFields(Dataset &ds, ExportFamily family)
{
    QList<Field *> out;
    for (Field *f : ds.fields())
        if (isExported(f, family))
            out << f;
    return out;
}

// Under 100 records the window counts records; from 100 on it counts steps, 5000 records giving a
// step of 50. The lower limit of 1 keeps advance() from dividing by zero.
ExportProgress::ExportProgress(QObject *owner, const QString &caption, int count)
    : m_count(count),
      m_step(std::max(1, count / 100))
{
    // Windows need a GUI application (a batch run without one has no progress window).
    if (qobject_cast<QApplication *>(QCoreApplication::instance()))
        m_window = ShowProgressFrm(owner, caption, count < 100 ? count : 100, 0);
}

ExportProgress::~ExportProgress()
{
    close();
}

// With 5000 records the 150th call sets position 3, and the calls between two steps leave the
// window alone.
void ExportProgress::advance()
{
    if (++m_done % m_step == 0 && m_window)
        m_window->SetPosition(m_count < 100 ? m_done : m_done / m_step);
}

// Clearing the pointer lets the routines close the window before their messages and the destructor
// call this again without effect.
void ExportProgress::close()
{
    if (m_window)
        m_window->close();
    m_window = nullptr;
}

ControlsOff::ControlsOff(Dataset &ds)
    : m_ds(ds),
      m_exceptions(std::uncaught_exceptions())
{
    m_ds.disableControls();
}

ControlsOff::~ControlsOff()
{
    if (m_toFirst) {
        // An exception leaving a destructor would end the program, so a failed return to the first
        // record is dealt with here, while the controls are still held back.
        try {
            if (m_ds.isActive())
                m_ds.first();
        } catch (const DatasetError &e) {
            // The counts are equal when the guard goes out of scope normally; a higher count now
            // means that an exception is passing through.
            ReportDatabaseError(e.message(), std::uncaught_exceptions() == m_exceptions);
        }
    }
    m_ds.enableControls();
}

void UnreadValues::note(const DatasetError &e)
{
    // Later errors are dropped: a column unreadable in 1000 records gives one message, not 1000.
    if (m_first.isEmpty())
        m_first = e.message();
}

void UnreadValues::report() const
{
    if (!m_first.isEmpty())
        ReportDatabaseError(m_first);
}

void ReportCodePageLoss(const CodePageLoss &loss)
{
    if (loss.any())
        ShowWarningMessage(loss.message());
}

int ExportCsvFile(QObject *owner, Dataset &dataset, const QString &fileName, QChar separator, ExportFamily family)
{
    // Declared outside the try block, so that it still exists in the handler, which cancels the
    // return to the first record.
    ControlsOff controls(dataset);
    try {
        ExportWalk walk(dataset);
        Dataset &ds = walk.source();
        const QList<Field *> fields = exportedFields(ds, family);
        CsvWriter csv;
        if (!csv.open(fileName, separator, CodePage::CP1250)) {
            controls.setReturnToFirst(false);
            return EXPORT_FILE_ERROR;
        }
        ExportProgress progress(owner, QStringLiteral("Adat exportálás CSV-be"), walk.recordCount());
        QStringList line;
        for (const Field *f : fields)
            line << f->displayLabel();
        csv.writeRow(line);
        UnreadValues unread;
        WalkExportRows<QString>(
            walk, fields, progress, unread, [family](const Field *f) { return csvText(f, family); },
            [&csv](const QStringList &values) { csv.writeRow(values); });
        progress.close();
        unread.report();
        // The outcome of the writing is asked here; lost characters are reported after a
        // successful close.
        if (!csv.close())
            return EXPORT_FILE_ERROR;
        ReportCodePageLoss(csv.loss());
        return EXPORT_OK;
    } catch (const DatasetError &e) {
        controls.setReturnToFirst(false);
        ReportDatabaseError(e.message());
        return EXPORT_FILE_ERROR;
    }
}

int ExportXlsxFile(QObject *owner, Dataset &dataset, const QString &fileName, const QString &caption,
                   const QStringList &columnOrder, ExportFamily family)
{
    const bool dbf = family == ExportFamily::Exportdbf;
    const QString target = XlsxFileName(fileName);
    ControlsOff controls(dataset);
    XlsxWriter xlsx;
    QString error;
    try {
        ExportWalk walk(dataset);
        Dataset &ds = walk.source();
        const QList<Field *> fields = exportedFields(ds, family);
        if (!xlsx.open(target, QStringLiteral("Adatok"), &error))
            return EXPORT_EXCEL_START_ERROR;
        xlsx.setAutofit(dbf);
        // Column of each exported field.
        QList<int> columns;
        // A field named in columnOrder takes its index there, the others are numbered on behind
        // the list. With the order B, A and the fields A, C, B, D the columns are 1, 2, 0, 3. For
        // a name listed twice the last place counts.
        int running = 0;
        for (const Field *f : fields) {
            int at = -1;
            for (int i = 0; i < columnOrder.size(); ++i)
                if (columnOrder.at(i).compare(f->fieldName(), Qt::CaseInsensitive) == 0)
                    at = i;
            columns << (at >= 0 ? at : int(columnOrder.size()) + running++);
        }
        for (int i = 0; i < fields.size(); ++i)
            xlsx.writeString(0, columns.at(i), fields.at(i)->displayLabel());
        ExportProgress progress(owner, caption, walk.recordCount());
        // "@" is the spreadsheet's text format: a text such as "00123" keeps its zeros even when
        // the cell is edited later.
        const QString textFormat = dbf ? QStringLiteral("@") : QString();
        UnreadValues unread;
        int row = 1;
        for (bool more = walk.first(); more; more = walk.next(), ++row) {
            for (int i = 0; i < fields.size(); ++i) {
                const Field *f = fields.at(i);
                const int col = columns.at(i);
                try {
                    if (f->kind() == FieldKind::DateTime || f->kind() == FieldKind::Date) {
                        if (f->isNull())
                            continue;
                        // Just this exact display format keeps the time of day; other date-time
                        // fields are cut to their date at midnight.
                        if (f->displayFormat() == QLatin1String("yyyy.mm.dd hh:nn"))
                            xlsx.writeDateTime(row, col, f->asDateTime(), QStringLiteral("yyyy.mm.dd. hh:mm:ss"));
                        else
                            xlsx.writeDateTime(row, col, QDateTime(f->asDate(), QTime(0, 0)),
                                               QStringLiteral("yyyy.mm.dd."));
                        continue;
                    }
                    QString text;
                    bool haveText = false;
                    if (FieldHasLookup(f) && !f->isNull()) {
                        bool found = false;
                        const QVariant v = FieldLookupResult(f, &found);
                        if (found) {
                            text = v.toString();
                            haveText = true;
                        }
                    }
                    if (!haveText && !dbf && !f->isNull()) {
                        switch (f->kind()) {
                        case FieldKind::Integer:
                        case FieldKind::LargeInt: xlsx.writeNumber(row, col, double(f->asLargeInt())); continue;
                        case FieldKind::Float:
                        case FieldKind::Currency: xlsx.writeNumber(row, col, f->asFloat()); continue;
                        default: break;
                        }
                    }
                    if (!haveText)
                        text = f->asString();
                    if (!text.isEmpty() || dbf)
                        xlsx.writeString(row, col, text, textFormat);
                } catch (const DatasetError &e) {
                    // Rethrown to the outer handler, which discards the workbook; ExportM notes
                    // the error and goes on with the next cell.
                    if (dbf)
                        throw;
                    unread.note(e);
                }
            }
            progress.advance();
        }
        progress.close();
        unread.report();
        if (!xlsx.close(&error)) {
            QFile::remove(target);
            if (dbf) {
                ShowErrorMessage(QStringLiteral("Hiba történt az excel exportálása során.\r\nRészletek:") + error);
            }
            return EXPORT_EXCEL_ERROR;
        }
        return EXPORT_OK;
    } catch (const DatasetError &e) {
        xlsx.discard();
        controls.setReturnToFirst(false);
        // For Exportdbf the general message is held back, because the box below shows the same
        // error with its own heading.
        ReportDatabaseError(e.message(), !dbf);
        if (dbf)
            ShowErrorMessage(QStringLiteral("Hiba történt az excel exportálása során.\r\nRészletek:") + e.message());
        return EXPORT_EXCEL_ERROR;
    }
}
