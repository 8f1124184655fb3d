#pragma once
// The shape of a table or view on either engine: its columns in order, its primary key and its
// other indexes, compared with what a schema step should have made.

#include "platform/data/Dialect.h"

#include <QMap>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>

struct TableShape {
    const char *table;
    const char *columns; // in order, separated by blanks
    const char *key; // primary key columns; empty for a view
    QStringList indexes; // "u:" unique; columns joined by ","; "*" an expression
};

inline QStringList shapeWords(const char *text)
{
    return QString::fromUtf8(text).toLower().split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// The table's indexes other than the primary key, as TableShape writes them, sorted.
inline QStringList shapeIndexes(QSqlDatabase &conn, const QString &table)
{
    QStringList indexes;
    QSqlQuery q(conn);
    if (Dialect::of(conn).isSQLite()) {
        EXPECT_TRUE(q.exec(QStringLiteral("PRAGMA index_list(%1)").arg(table)));
        QList<std::pair<QString, bool>> found;
        while (q.next())
            if (q.value(3).toString() != QLatin1String("pk"))
                found << std::pair{q.value(1).toString(), q.value(2).toInt() == 1};
        for (const auto &[name, unique] : found) {
            QSqlQuery c(conn);
            EXPECT_TRUE(c.exec(QStringLiteral("PRAGMA index_info(%1)").arg(name)));
            QStringList cols;
            while (c.next())
                cols << (c.value(2).isNull() ? QStringLiteral("*") : c.value(2).toString().toLower());
            indexes << (unique ? QStringLiteral("u:") : QString()) + cols.join(QLatin1Char(','));
        }
    } else {
        q.prepare(QStringLiteral(
            "SELECT ix.indexrelid, ix.indisunique, a.attname FROM pg_index ix "
            "CROSS JOIN LATERAL unnest(ix.indkey) WITH ORDINALITY AS k(attnum, n) "
            "LEFT JOIN pg_attribute a ON a.attrelid = ix.indrelid AND a.attnum = k.attnum "
            "WHERE ix.indrelid = to_regclass(?) AND NOT ix.indisprimary ORDER BY ix.indexrelid, k.n"));
        q.addBindValue(table.toLower());
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
        QMap<qint64, QStringList> cols;
        QMap<qint64, bool> unique;
        while (q.next()) {
            cols[q.value(0).toLongLong()] << (q.value(2).isNull() ? QStringLiteral("*") : q.value(2).toString());
            unique[q.value(0).toLongLong()] = q.value(1).toBool();
        }
        for (auto it = cols.cbegin(); it != cols.cend(); ++it)
            indexes << (unique.value(it.key()) ? QStringLiteral("u:") : QString()) + it.value().join(QLatin1Char(','));
    }
    std::sort(indexes.begin(), indexes.end());
    return indexes;
}

inline void expectTableShape(QSqlDatabase &conn, const TableShape &shape)
{
    const QString table = QString::fromLatin1(shape.table);
    SCOPED_TRACE(shape.table);
    QList<CatalogColumn> columns;
    ASSERT_TRUE(Dialect::of(conn).tableColumns(conn, table, &columns));
    QStringList names, key;
    for (const CatalogColumn &c : columns) {
        names << c.name.toLower();
        if (c.key)
            key << c.name.toLower();
    }
    EXPECT_EQ(names, shapeWords(shape.columns));
    EXPECT_EQ(key, shapeWords(shape.key));
    QStringList expected = shape.indexes;
    for (QString &e : expected)
        e = e.toLower();
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(shapeIndexes(conn, table), expected);
}
