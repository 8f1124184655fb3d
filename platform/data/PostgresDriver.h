#pragma once
// The program's Qt SQL driver for PostgreSQL, over libpq. Every bound value travels apart from
// the statement's text (the extended protocol's parameters, as UTF-8 text), so no setting of
// the session changes what a value means. A forward-only query reads its rows one at a time
// as the server sends them (libpq's single-row mode), as Qt's own driver does; a scrollable
// one reads them all. Text run without values goes as a plain statement and may hold several.

#include <QByteArray>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QVariantList>
#include <memory>

namespace postgres_driver_detail {
struct OpenCopy;
}

namespace postgres_driver {

// The name the driver is registered under (QSqlDatabase::addDatabase).
QString name();
// Registers the driver with QSqlDatabase once; any thread, any number of times.
void registerDriver();
// The statement's "?" placeholders as "$1", "$2" ... (outside '...', "..." and `...`), as UTF-8;
// their number in *count.
QByteArray numberedParams(const QString &sql, int *count = nullptr);

// A row appended to data in COPY's text format: each value as it would be bound, tabs between,
// NULL as \N, and backslash, tab, line feed and carriage return escaped.
void appendCopyRow(QByteArray &data, const QVariantList &row);
// Runs copySql ("COPY table (columns) FROM STDIN") on db, a connection of this driver, with the
// rows of data; inside the caller's transaction when one is open. False with the server's error
// when db is not such a connection or the server refuses a row (then nothing is copied).
bool copyIn(const QSqlDatabase &db, const QString &copySql, const QByteArray &data, QSqlError *error = nullptr);

// Rows copied while they are made: copySql ("COPY table (columns) FROM STDIN") is opened on
// db's connection at the first full block and held open, each block sent as it fills, so the
// server stores rows while the program makes the next. A statement run on the connection in
// between ends the copy as it stands (its rows are in); the next block opens it again. A
// refused row fails the rest: the caller rolls back to a savepoint set before the first add.
class CopyStream {
public:
    CopyStream(QSqlDatabase db, QString copySql);
    // An unfinished copy is abandoned.
    ~CopyStream();
    CopyStream(const CopyStream &) = delete;
    CopyStream &operator=(const CopyStream &) = delete;

    // A row as appendCopyRow writes it.
    void add(const QVariantList &row);
    // Whether the server refused a row already (finish tells why).
    bool failed() const;
    // Sends the rest and ends the copy: false with the server's error when it refused a row.
    // The stream is then empty and may take rows again.
    bool finish(QSqlError *error = nullptr);
    // Ends the copy as refused: the rows of its open part are not stored.
    void abandon();

private:
    static constexpr qsizetype kBlock = 1 << 16;
    void send();
    QSqlDatabase m_db;
    QByteArray m_sql;
    QByteArray m_data;
    std::unique_ptr<postgres_driver_detail::OpenCopy> m_state;
};

} // namespace postgres_driver
