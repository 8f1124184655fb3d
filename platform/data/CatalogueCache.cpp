#include "platform/data/CatalogueCache.h"

#include <QRegularExpression>

namespace {

QString keyOf(const QSqlDatabase &db)
{
    return db.connectionName() + QLatin1Char('|') + db.hostName() + QLatin1Char('|') + QString::number(db.port())
        + QLatin1Char('|') + db.databaseName();
}

QHash<QString, catalogue_cache::Connection> &connections()
{
    static QHash<QString, catalogue_cache::Connection> all;
    return all;
}

QHash<QString, int> &readCounts()
{
    static QHash<QString, int> counts;
    return counts;
}

} // namespace

namespace catalogue_cache {

Connection &of(const QSqlDatabase &db)
{
    return connections()[keyOf(db)];
}

void forget(const QSqlDatabase &db)
{
    connections().remove(keyOf(db));
}

void countRead(const QSqlDatabase &db)
{
    ++readCounts()[keyOf(db)];
}

int reads(const QSqlDatabase &db)
{
    return readCounts().value(keyOf(db));
}

} // namespace catalogue_cache

void Dialect::forgetCatalogue(const QSqlDatabase &db)
{
    catalogue_cache::forget(db);
}

int Dialect::catalogueReads(const QSqlDatabase &db)
{
    return catalogue_cache::reads(db);
}

void Dialect::noteStatement(const QSqlDatabase &db, const QString &sql)
{
    static const QRegularExpression ddl(QStringLiteral("^\\s*(CREATE|ALTER|DROP)\\b"),
                                        QRegularExpression::CaseInsensitiveOption);
    if (ddl.match(sql).hasMatch())
        catalogue_cache::forget(db);
}
