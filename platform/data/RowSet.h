#pragma once
// A small result held in memory: column names and rows of values, as a routine hands
// them back.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class QSqlQuery;

struct RowSet {
    QStringList columns;
    QList<QVariantList> rows;

    qsizetype size() const { return rows.size(); }
    bool isEmpty() const { return rows.isEmpty(); }
    // Position of a column, without regard to case (PostgreSQL hands names back in
    // lower case); -1 when there is none.
    int columnIndex(const QString &name) const;
    // The value in a row and column; null when either is missing.
    QVariant value(qsizetype row, const QString &column) const;
    QVariant value(qsizetype row, int column) const;

    // The rest of an executed query's rows.
    static RowSet fromQuery(QSqlQuery &query);
};
