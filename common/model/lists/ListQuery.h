#pragma once
// Builds a list's statement: the list's SQL template, a ListFilter, the order and the row
// limit become SQL text with named parameters (":kvSzuro1" …) and their values, through the
// connection's Dialect. Values the user typed are always bound, never written into the text.
//
// The template is the list's SELECT as written by the window. Its conditions go into every
// line that begins with "WHERE" in its first column, in front of the template's own
// condition ("WHERE <filter> AND <template's condition>"); a template's condition with an
// OR at its top level is put in parentheses first, so it cannot bypass the filter. A
// template without such a line gets " WHERE <filter>" as a line of its own. The order
// (" ORDER BY …") is the last line. The row limit applies where the template carries the
// marker "/*MindenTetel*/" after its SELECT; the marker itself never reaches the engine.

#include "common/model/lists/ListFilter.h"
#include "platform/data/Dataset.h"

#include <QList>
#include <QString>

class ListQuery {
public:
    static const QString RowLimitMarker;
    // True for the name of a parameter the builder binds a filter's value to.
    static bool isFilterParam(const QString &name);

    ListQuery(const Dialect &dialect, const QString &templateSql);

    void setFilter(const ListFilter &filter);
    // A condition in SQL that stands in for the filter's column conditions (a window that
    // builds its own); the filter's searches still follow it.
    void setColumnConditions(const QString &sql);
    // The ORDER BY line (" ORDER BY U.Nev ASC"), or empty.
    void setOrder(const QString &orderLine) { m_order = orderLine; }
    // Rows to read at most where the template carries the marker; 0 for all rows.
    void setRowLimit(int rows) { m_rowLimit = rows; }

    // The conditions joined, without the word WHERE; empty when nothing filters.
    QString where() const;
    // The statement before the row limit (the marker still in it): what a failure logs.
    QString sql() const;
    // The statement that runs.
    QString finalSql() const;
    // The values of the named parameters the conditions use, in the engine's form.
    QList<Param> params() const;

    // Sets the statement and the parameters' values on a closed list.
    void applyTo(Dataset &ds) const;

private:
    QString condition(const ListFilter::Condition &c, QList<Param> *params) const;
    void build() const;

    const Dialect &m_dialect;
    QString m_template;
    ListFilter m_filter;
    QString m_columnConditions;
    bool m_ownColumnConditions = false;
    QString m_order;
    int m_rowLimit = 0;

    mutable bool m_built = false;
    mutable QString m_where;
    mutable QList<Param> m_params;
};

// Wraps a condition in parentheses when an OR at its top level (outside parentheses, quotes
// and comments) would otherwise bind looser than an AND put next to it.
QString GuardedCondition(const QString &condition);
