#pragma once
// What the parts of Dataset share (Dataset.cpp, DatasetField.cpp, DatasetReader.cpp,
// DatasetNavigation.cpp, DatasetWriter.cpp); not for use outside platform/data.

#include "platform/data/Dataset.h"

#include <QSqlError>
#include <QTimer>

namespace dataset_detail {

// Separates the parts of a key text.
inline const QChar kKeySep(0x1f);

bool sameName(const QString &a, const QString &b);
// "A;B" -> {"A", "B"}, blanks trimmed, empty parts dropped.
QStringList splitNames(const QString &names);
bool isTextKind(FieldKind k);
// Reads the engine's value into the field's own type.
QVariant fromSql(FieldKind kind, const QVariant &v, const Dialect &d);
// The same for a value the caller hands over: a value the driver already gives in the
// field's type (or a whole number of the other width) is kept without a copy or a
// conversion through QMetaType; anything else goes through fromSql.
QVariant fromSql(FieldKind kind, QVariant &&v, const Dialect &d);
// One comparable text per value, so 5 (int) and 5 (qint64) are the same key.
QString normalized(const QVariant &v);
// The error of a statement as a DatasetError, with the dialect's error number.
DatasetError sqlError(const QSqlDatabase &db, const QSqlError &error, const QString &context = {});

// The rows of a statement that ran, read forward one at a time, each value in the kind of
// the field that keeps it. The query must outlive them and is not read otherwise meanwhile.
class StatementRows {
public:
    virtual ~StatementRows() = default;
    // Moves to the next row; false at the end and on an error (error() tells it).
    virtual bool next() = 0;
    virtual QSqlError error() const = 0;
    // A value of the current row: NULL as an invalid QVariant, anything else in kind's own
    // type (money as Currency, dates as QDate ...), as the dataset keeps it.
    virtual QVariant value(int column, FieldKind kind) = 0;
    // The same value put straight into row's field of the rows held.
    virtual void store(int column, FieldKind kind, DatasetRows &out, int row, int field)
    {
        out.set(row, field, value(column, kind));
    }
};

// The rows of a forward-only query that has run on d's engine: through the driver's row of
// values (converted by fromSql), or on SQLite straight from the engine's statement
// (SqliteDialect::statementRows).
std::unique_ptr<StatementRows> statementRows(QSqlQuery &query, const Dialect &d);
// Always through the driver's row.
std::unique_ptr<StatementRows> driverStatementRows(QSqlQuery &query, const Dialect &d);

} // namespace dataset_detail

// Reading rows of a query: a forward-only statement read in chunks. It can be suspended
// (the statement is released) and resumed by running the statement again and skipping the
// rows already held (by key, or by count when the dataset has no key).
class DatasetReader : public QObject {
public:
    DatasetReader(Dataset &ds, QString sql, QVariantList binds);
    ~DatasetReader() override;

    static QList<DatasetReader *> &registry();

    const Dataset &dataset() const { return m_ds; }
    bool pending() const { return m_query && !m_atEnd; }
    bool atEnd() const { return m_atEnd; }

    // Runs the statement and tells its columns.
    std::vector<ResultColumn> start();
    // Reads up to count new rows onto the end of out.
    void read(int count, DatasetRows &out);
    // Releases the statement; reading continues later from where it stopped.
    void suspend();

private:
    struct Column {
        int field;
        int column;
        FieldKind kind;
    };
    void readInto(int count, DatasetRows &out, const QList<int> &keys, const std::vector<Column> &columns,
                  const std::vector<Column> &keyColumns);
    void stop();
    // Ends the statement; a prepared one is kept for the next reader of its text.
    void release();
    void exec();

    Dataset &m_ds;
    QString m_sql;
    QVariantList m_binds;
    std::unique_ptr<QSqlQuery> m_query;
    qint64 m_schema = -1; // the schema's version m_query runs with (statement_cache::takeReader)
    std::unique_ptr<dataset_detail::StatementRows> m_rows; // of m_query, ended before it
    bool m_atEnd = false;
    qint64 m_streamPos = 0; // rows read from the current statement
    qint64 m_delivered = 0; // rows handed to the dataset in all
    qint64 m_skip = 0; // rows to pass over after a resume (datasets without a key)
    QTimer m_idle;
};
