/*
 * Copies the rows a query has still to deliver into memory and finds values by position or by
 * column name, an unknown name or a position out of range giving an invalid QVariant.
 */
#include "platform/data/RowSet.h"

#include <QSqlQuery>
#include <QSqlRecord>

int RowSet::columnIndex(const QString &name) const
{
    for (int i = 0; i < columns.size(); ++i)
        if (columns.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant RowSet::value(qsizetype row, const QString &column) const
{
    return value(row, columnIndex(column));
}

QVariant RowSet::value(qsizetype row, int column) const
{
    if (row < 0 || row >= rows.size() || column < 0 || column >= rows.at(row).size())
        return {};
    return rows.at(row).at(column);
}

RowSet RowSet::fromQuery(QSqlQuery &query)
{
    RowSet r;
    // Taken before the first next(), so the column names are there even when no row follows.
    const QSqlRecord rec = query.record();
    for (int i = 0; i < rec.count(); ++i)
        r.columns << rec.fieldName(i);
    while (query.next()) {
        QVariantList row;
        row.reserve(rec.count());
        for (int i = 0; i < rec.count(); ++i)
            row << query.value(i);
        r.rows << row;
    }
    return r;
}
