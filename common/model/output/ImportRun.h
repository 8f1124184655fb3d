#pragma once
// The import run: appends one record of the target dataset per source row, through the
// links of source columns to target fields, and writes the import log. The whole run is
// one transaction with a savepoint per row: a failing row is logged and rolled back, the
// rows before it stay. The source is streamed row by row. Where the engine copies in bulk
// (BulkInsert) and the target has nothing to run per record, the rows are checked the same way
// and copied while the source is read, the copy ended when the source ends; when the database
// refuses any of them, the run starts again row by row, so the rows kept and the log are the
// same either way.

#include "platform/data/BulkInsert.h"
#include "platform/data/Dataset.h"
#include "platform/files/TableReader.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringConverter>
#include <QStringList>
#include <QStringView>
#include <QTemporaryFile>
#include <QVariant>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

// A source column linked to a target field.
struct TImportLink {
    QString FieldName; // the target field
    QString FieldDisplayName;
    QString exportFieldName; // the source column
    int excelcol = 0; // its position in the source row, from 0
};

// Finds the common address key of an address text (the field marked 8 on import).
class TImportAddressLookup {
public:
    virtual ~TImportAddressLookup() = default;
    // The key of the first address whose name starts with text (letter case ignored);
    // NULL when none. Raises DatasetError on a database error.
    virtual QVariant FindKozosID(const QString &text) = 0;
};

// The look-up in the address view "IktCimView" (columns kozosID, Nev) on a connection,
// the text bound as a parameter.
class TIktCimViewLookup : public TImportAddressLookup {
public:
    explicit TIktCimViewLookup(QString connectionName)
        : m_connection(std::move(connectionName))
    {
    }
    QVariant FindKozosID(const QString &text) override;

private:
    QString m_connection;
};

class TImportLog;

class TImportRunner {
public:
    TImportRunner(Dataset &target, TableReader &source, QList<TImportLink> links);

    // Defaults to the IktCimView look-up on the target's connection.
    void SetAddressLookup(TImportAddressLookup *lookup) { m_lookup = lookup; }

    // Where the log lines go (none: nowhere). A copying run's lines are held there until its
    // rows are in, and dropped when the rows are written again one by one.
    void SetLog(TImportLog *log) { m_log = log; }
    // The gauge: maximum once at the start, then the row counter (every few rows).
    std::function<void(qint64 maximum)> OnStart;
    std::function<void(qint64 position)> OnProgress;
    // A required field was left empty by a row: shows "%s nevű mező értéke kötelező !"
    // (the row is then abandoned).
    std::function<void(const QString &fieldDisplayName)> OnRequiredEmpty;

    // Runs the import. False when the run could not start or the source broke off
    // (nothing is kept then), with the reason in error.
    bool Run(QString *error = nullptr);

    qint64 RowCounter() const { return m_counter; }
    qint64 PostedRows() const { return m_posted; }

private:
    void log(const QString &line);
    void log(std::initializer_list<QStringView> parts);
    bool importRow(const QVariantList &row);
    Field *linkField(int link) const;
    bool canCopy() const;
    bool savesByOneStatement() const;
    // In place of the record's save while copying: the save's own checks, then the values
    // kept for the bulk insert and the record dropped.
    void holdRow();
    void readRows(bool copying, QString *broken);

    Dataset &m_target;
    TableReader &m_source;
    QList<TImportLink> m_links;
    QList<int> m_fieldIndexes; // the links' target fields, looked up once per run (-1: none)
    TImportAddressLookup *m_lookup = nullptr;
    qint64 m_counter = 0;
    qint64 m_posted = 0;
    bool m_copying = false;
    bool m_mixed = false; // the held rows leave different columns empty
    QByteArray m_present; // the columns the held rows fill
    QList<int> m_holdRequired; // the required fields' indexes
    QList<int> m_holdColumns;  // the fields written to the target's table
    bool m_holdFieldsFound = false;
    std::unique_ptr<BulkInsert> m_bulk;
    TImportLog *m_log = nullptr;
};

// The import log: every line goes to a temporary file (UTF-8, one line each, written in
// blocks); the newest lines not yet shown are kept for the window (at most pendingLimit).
class TImportLog {
public:
    explicit TImportLog(qsizetype pendingLimit = 0);
    void setPendingLimit(qsizetype limit) { m_pendingLimit = limit; }
    void clear();
    void add(const QString &line);
    // A line of these parts, one after the other: written as they are, made into one text only
    // where it is offered to the window.
    void add(std::initializer_list<QStringView> parts);
    // From hold() on, lines are written but not offered to the window: release() offers them
    // (the newest pendingLimit), dropHeld() takes them out of the log again.
    void hold();
    void release();
    void dropHeld();
    // The lines added since the last call (the newest pendingLimit of them).
    QStringList takePending();
    // Every line written so far.
    QStringList lines() const;
    bool saveTo(const QString &fileName) const;
    bool isEmpty() const { return m_written == 0 && m_buffer.isEmpty(); }

private:
    static constexpr qsizetype kBlock = 1 << 16;
    // A held line: where its bytes lie in the log, and its text where they would not give it back.
    struct HeldLine {
        qint64 from = 0;
        qint64 to = 0; // its line feed
        QString text;
        bool kept = false; // text holds it
    };
    void write(std::initializer_list<QStringView> parts);
    void offer(std::initializer_list<QStringView> parts, const QString *whole);
    void flush() const;
    QStringEncoder m_encoder;
    mutable QTemporaryFile m_file;
    mutable QByteArray m_buffer;
    mutable qint64 m_written = 0;
    QStringList m_pending;
    std::vector<HeldLine> m_held; // the newest held lines, round
    qint64 m_heldCount = 0;
    bool m_holding = false;
    qint64 m_holdFrom = 0; // the log's length in bytes when hold() was called
    qsizetype m_pendingLimit;
};
