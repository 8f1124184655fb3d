/*
 * Generates a table whose content follows from the row and column number alone, and reads it back
 * in two ways. prepare has to succeed first, since openList and readRaw both use the connection
 * and table it leaves behind. They run the same selectSql, one through a Dataset with typed
 * fields, the other through a plain query that converts each value itself. The column's number
 * modulo 4 decides its type in kind, prepare and readRaw alike, so the three have to change
 * together.
 */
#pragma once
// A bench table of columns "Mezo0".. in turn text, whole number, money and date, with rows
// numbered from 0: built once per database, opened as a list, and read bare for the floor.

#include "bench/BenchTable.h"
#include "platform/core/Currency.h"

#include <QDate>
#include <QSqlQuery>
#include <memory>
#include <vector>

struct MixedBenchTable {
    QString table;
    // At least 1, because the recursive insert yields n = 0 before it tests its bound. rows * cols
    // should stay within int, which is how readRaw takes the whole numbers.
    int rows;
    int cols;
    // The text column of row n holds textBefore + n + textAfter.
    QString textBefore;
    QString textAfter;

    static QString columnName(int c) { return QStringLiteral("Mezo%1").arg(c); }
    static FieldKind kind(int c)
    {
        static const FieldKind kinds[] = {FieldKind::String, FieldKind::Integer, FieldKind::Currency, FieldKind::Date};
        return kinds[c % 4];
    }

    QStringList columnNames() const
    {
        QStringList names;
        for (int c = 0; c < cols; ++c)
            names << columnName(c);
        return names;
    }

    // The order by ID makes both readers meet the rows in the same sequence.
    QString selectSql() const
    {
        return QStringLiteral("SELECT %1 FROM %2 ORDER BY ID").arg(columnNames().join(QStringLiteral(", ")), table);
    }

    bool prepare(const BenchEngine &engine, QString *error) const
    {
        // Only the table's name and row count are passed for recognising a finished table, so a
        // change of cols or of the texts calls for a new table name.
        return prepareBenchTable(
            engine.connection, engine.connectionString, table, rows,
            [this](const Dialect &d) {
                // Grown in step, one entry each per column, because the insert pairs names and
                // values by position.
                QStringList columns, values;
                for (int c = 0; c < cols; ++c) {
                    const QString name = columnName(c);
                    switch (c % 4) {
                    case 0:
                        columns << name + QLatin1Char(' ') + d.columnType(FieldKind::String, 40);
                        // Prefix, number and suffix together have to fit the 40 characters
                        // declared here and in openList.
                        values << d.concat({d.quote(textBefore), QStringLiteral("n"), d.quote(textAfter)});
                        break;
                    case 1:
                        columns << name + QLatin1Char(' ') + d.columnType(FieldKind::Integer);
                        // Different in every cell: with 4 columns, row 5 holds 21 in column 1.
                        values << QStringLiteral("n * %1 + %2").arg(cols).arg(c);
                        break;
                    case 2:
                        columns << name + QLatin1Char(' ') + d.columnType(FieldKind::Currency);
                        values << QStringLiteral("n * ") + d.currencyLiteral(Currency::fromRaw(12345));
                        break;
                    default:
                        columns << name + QLatin1Char(' ') + d.columnType(FieldKind::Date);
                        // The dates repeat after 1000 rows: row 999 holds 2022-09-26 and row 1000
                        // is back at 2020-01-01.
                        values << d.addDays(d.dateLiteral(QDate(2020, 1, 1)), QStringLiteral("n % 1000"));
                        break;
                    }
                }
                // The recursion stops at rows - 1 because it starts from 0: for 3 rows n takes 0,
                // 1 and 2.
                return QStringList{
                    QStringLiteral("CREATE TABLE %1 (ID %2, %3)")
                        .arg(table, d.columnType(FieldKind::Integer) + QStringLiteral(" PRIMARY KEY"),
                             columns.join(QStringLiteral(", "))),
                    QStringLiteral("INSERT INTO %1 (ID, %2) WITH RECURSIVE s(n) AS "
                                   "(SELECT 0 UNION ALL SELECT n + 1 FROM s WHERE n < %3) SELECT n, %4 FROM s")
                        .arg(table, columnNames().join(QStringLiteral(", ")), QString::number(rows - 1),
                             values.join(QStringLiteral(", ")))};
            },
            error);
    }

    // The list a window shows: the query opened, its first rows read.
    std::unique_ptr<Dataset> openList(const BenchEngine &engine) const
    {
        auto ds = std::make_unique<Dataset>();
        ds->setConnectionName(engine.connection);
        ds->setSql(selectSql());
        for (int c = 0; c < cols; ++c) {
            if (kind(c) == FieldKind::String)
                ds->addField(columnName(c), FieldKind::String, 40);
            else
                ds->addField(columnName(c), kind(c));
        }
        ds->open();
        return ds;
    }

    // The rows read by a bare forward-only query, each value in the field's own type.
    template <typename Row>
    void readRaw(const BenchEngine &engine, Row &&row) const
    {
        // The false keeps Qt from opening the connection here.
        QSqlDatabase db = QSqlDatabase::database(engine.connection, false);
        const Dialect &d = Dialect::of(db);
        QSqlQuery q(db);
        q.setForwardOnly(true);
        // Set before the query runs, so that numerics are fetched as text and money loses no
        // digits through a double.
        q.setNumericalPrecisionPolicy(QSql::HighPrecision);
        q.exec(selectSql());
        std::vector<QVariant> values(cols);
        while (q.next()) {
            for (int c = 0; c < cols; ++c) {
                const QVariant v = q.value(c);
                switch (c % 4) {
                case 0: values[c] = v.toString(); break;
                case 1: values[c] = v.toInt(); break;
                case 2: values[c] = QVariant::fromValue(d.currencyFromSql(v)); break;
                default: values[c] = d.dateFromSql(v); break;
                }
            }
            // The callback gets a pointer to cols values in a buffer that the next row overwrites,
            // so it has to copy what it wants to keep.
            row(values.data());
        }
    }
};
