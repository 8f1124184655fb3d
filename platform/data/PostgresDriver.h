#pragma once
// The program's Qt SQL driver for PostgreSQL, over libpq. Every bound value travels apart from
// the statement's text (the extended protocol's parameters, as UTF-8 text), so no setting of
// the session changes what a value means. A forward-only query reads its rows one at a time
// as the server sends them (libpq's single-row mode), as Qt's own driver does; a scrollable
// one reads them all. Text run without values goes as a plain statement and may hold several.

#include <QString>

namespace postgres_driver {

// The name the driver is registered under (QSqlDatabase::addDatabase).
QString name();
// Registers the driver with QSqlDatabase once; any thread, any number of times.
void registerDriver();
// The statement's "?" placeholders as "$1", "$2" ... (outside '...', "..." and `...`), as UTF-8;
// their number in *count.
QByteArray numberedParams(const QString &sql, int *count = nullptr);

} // namespace postgres_driver
