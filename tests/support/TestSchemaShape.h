#pragma once
// A table's or view's shape as the engine's catalogue holds it, compared with what a test
// expects: columns in order, primary key, indexes, named checks and references.

#include "platform/data/Dialect.h"
#include "tests/support/TestText.h"

#include <QMap>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <gtest/gtest.h>

#include <algorithm>

struct TableShape {
    const char *table;
    const char *columns; // in order, separated by blanks
    const char *key; // primary key columns; empty for a view
    QStringList indexes; // "u:" unique; columns joined by ","; "*" an expression
};

// The blank-separated words of a text, lower-cased.
inline QStringList shapeWords(const char *text)
{
    return QString::fromUtf8(text).toLower().split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// The table's indexes besides its primary key, sorted: "u:" for a unique one, then its columns
// (lower case) joined by ",", "*" for an expression.
inline QStringList tableIndexes(QSqlDatabase &db, const QString &table)
{
    QStringList indexes;
    QSqlQuery q(db);
    if (Dialect::of(db).isSQLite()) {
        EXPECT_TRUE(q.exec(str("PRAGMA index_list(%1)").arg(table)));
        QList<std::pair<QString, bool>> found;
        while (q.next())
            if (q.value(3).toString() != QLatin1String("pk"))
                found << std::pair{q.value(1).toString(), q.value(2).toInt() == 1};
        for (const auto &[name, unique] : found) {
            QSqlQuery c(db);
            EXPECT_TRUE(c.exec(str("PRAGMA index_info(%1)").arg(name)));
            QStringList cols;
            while (c.next())
                cols << (c.value(2).isNull() ? str("*") : c.value(2).toString().toLower());
            indexes << (unique ? str("u:") : QString()) + cols.join(QLatin1Char(','));
        }
    } else {
        q.prepare(str("SELECT ix.indexrelid, ix.indisunique, a.attname FROM pg_index ix "
                      "CROSS JOIN LATERAL unnest(ix.indkey) WITH ORDINALITY AS k(attnum, n) "
                      "LEFT JOIN pg_attribute a ON a.attrelid = ix.indrelid AND a.attnum = k.attnum "
                      "WHERE ix.indrelid = to_regclass(?) AND NOT ix.indisprimary ORDER BY ix.indexrelid, k.n"));
        q.addBindValue(table.toLower());
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
        QMap<qint64, QStringList> cols;
        QMap<qint64, bool> unique;
        while (q.next()) {
            cols[q.value(0).toLongLong()] << (q.value(2).isNull() ? str("*") : q.value(2).toString());
            unique[q.value(0).toLongLong()] = q.value(1).toBool();
        }
        for (auto it = cols.cbegin(); it != cols.cend(); ++it)
            indexes << (unique.value(it.key()) ? str("u:") : QString()) + it.value().join(QLatin1Char(','));
    }
    std::sort(indexes.begin(), indexes.end());
    return indexes;
}

// The names of the table's CHECK constraints, lower case, sorted. SQLite keeps no name of an
// unnamed check; PostgreSQL makes one up: tables compared this way name theirs.
inline QStringList tableChecks(QSqlDatabase &db, const QString &table)
{
    QStringList names;
    QSqlQuery q(db);
    if (Dialect::of(db).isSQLite()) {
        q.prepare(str("SELECT sql FROM sqlite_master WHERE type = 'table' AND lower(name) = lower(?)"));
        q.addBindValue(table);
        EXPECT_TRUE(q.exec() && q.next()) << table.toStdString();
        static const QRegularExpression re(str("\\bCONSTRAINT\\s+(\\w+)\\s+CHECK\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
        auto it = re.globalMatch(q.value(0).toString());
        while (it.hasNext())
            names << it.next().captured(1).toLower();
    } else {
        q.prepare(str("SELECT conname FROM pg_constraint WHERE conrelid = to_regclass(?) AND contype = 'c'"));
        q.addBindValue(table.toLower());
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
        while (q.next())
            names << q.value(0).toString().toLower();
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The table's foreign keys, sorted: "column>parent", followed by " cascade" when a child row
// goes with its parent; lower case.
inline QStringList tableReferences(QSqlDatabase &db, const QString &table)
{
    QStringList refs;
    QSqlQuery q(db);
    if (Dialect::of(db).isSQLite()) {
        q.prepare(str("SELECT \"from\", \"table\", on_delete FROM pragma_foreign_key_list(?)"));
        q.addBindValue(table);
    } else {
        q.prepare(str("SELECT a.attname, p.relname, CASE k.confdeltype WHEN 'c' THEN 'CASCADE' ELSE '' END "
                      "FROM pg_constraint k JOIN pg_class p ON p.oid = k.confrelid "
                      "JOIN pg_attribute a ON a.attrelid = k.conrelid AND a.attnum = k.conkey[1] "
                      "WHERE k.conrelid = to_regclass(?) AND k.contype = 'f'"));
        q.addBindValue(table.toLower());
    }
    EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
    while (q.next())
        refs << (q.value(0).toString() + QLatin1Char('>') + q.value(1).toString()
                 + (q.value(2).toString() == QLatin1String("CASCADE") ? str(" cascade") : QString()))
                    .toLower();
    std::sort(refs.begin(), refs.end());
    return refs;
}

// Compares the table's columns, key and indexes with the shape.
inline void expectTableShape(QSqlDatabase &db, const TableShape &shape)
{
    const QString table = QString::fromLatin1(shape.table);
    SCOPED_TRACE(shape.table);
    QList<CatalogColumn> columns;
    ASSERT_TRUE(Dialect::of(db).tableColumns(db, table, &columns));
    QStringList names, key;
    for (const CatalogColumn &c : columns) {
        names << c.name.toLower();
        if (c.key)
            key << c.name.toLower();
    }
    EXPECT_EQ(names, shapeWords(shape.columns));
    EXPECT_EQ(key, shapeWords(shape.key));
    QStringList expected = shape.indexes;
    for (QString &index : expected)
        index = index.toLower();
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(tableIndexes(db, table), expected);
}
