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

} // namespace postgres_driver
