#pragma once
// Shared body of the two families of export routines: which fields go out, the progress
// window, the walk over the list and the report of values that could not be read.

#include "common/model/output/ExportWalk.h"
#include "platform/data/Dataset.h"
#include "platform/files/CodePage.h"

#include <QChar>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class TfrmProgress;

enum class ExportFamily { ExportM, Exportdbf };

int ExportCsvFile(QObject *owner, Dataset &dataset, const QString &fileName, QChar separator, ExportFamily family);
int ExportXlsxFile(QObject *owner, Dataset &dataset, const QString &fileName, const QString &caption,
                   const QStringList &columnOrder, ExportFamily family);

// The fields an export of the family writes, in the dataset's order.
QList<Field *> exportedFields(Dataset &ds, ExportFamily family);

// The progress window, updated about a hundred times at most, closed on every way out.
class ExportProgress {
public:
    ExportProgress(QObject *owner, const QString &caption, int count);
    ~ExportProgress();
    ExportProgress(const ExportProgress &) = delete;
    ExportProgress &operator=(const ExportProgress &) = delete;
    void advance();
    void close();

private:
    QPointer<TfrmProgress> m_window;
    int m_count;
    int m_step;
    int m_done = 0;
};

// The walk with the list's controls held back; the list goes back to its first record.
// A failure to go back is logged, and shown unless the export is failing anyway.
class ControlsOff {
public:
    explicit ControlsOff(Dataset &ds);
    ~ControlsOff();
    ControlsOff(const ControlsOff &) = delete;
    ControlsOff &operator=(const ControlsOff &) = delete;
    void setReturnToFirst(bool on) { m_toFirst = on; }

private:
    Dataset &m_ds;
    int m_exceptions;
    bool m_toFirst = true;
};

// The first value of an export that could not be read (the cell is left empty); logged and
// shown once, after the walk.
class UnreadValues {
public:
    void note(const DatasetError &e);
    void report() const;

private:
    QString m_first;
};

// The walk of the CSV and dBase exports: for every record the value of each field (one that
// cannot be read is noted and left empty), then the row is written and the progress moves.
template <class Value, class ValueOf, class WriteRow>
void WalkExportRows(ExportWalk &walk, const QList<Field *> &fields, ExportProgress &progress, UnreadValues &unread,
                    ValueOf valueOf, WriteRow writeRow)
{
    QList<Value> values;
    for (bool more = walk.first(); more; more = walk.next()) {
        values.clear();
        for (const Field *f : fields) {
            try {
                values << valueOf(f);
            } catch (const DatasetError &e) {
                unread.note(e);
                values << Value();
            }
        }
        writeRow(values);
        progress.advance();
    }
}

// After a finished export: says how many characters the code page could not hold.
void ReportCodePageLoss(const CodePageLoss &loss);
