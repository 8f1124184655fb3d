#pragma once
// ZimraListStatement: the statement a refresh of the browse-and-edit window's list opens: the
// order by the sorted column, the filter row's bound conditions with the detailed search and
// the window's own condition, and the row limit. TfrmBaseZimra::RefreshMaster keeps its
// strings (OrderString, WhereString, ...) and opens the list with the result.

#include "common/model/lists/ListQuery.h"

#include <QString>

class ListPane;

class ZimraListStatement {
public:
    explicit ZimraListStatement(const ListPane &pane);

    // The order by the pane's sorted column (its sort: the column + 1, negative descending).
    struct Order {
        // False: no sorted column applies and the list keeps the order it had.
        bool applies = false;
        // " ORDER BY <expression> ASC|DESC"; empty for a column whose origin joins
        // alternatives by " OR ".
        QString text;
        // A sorted column without an origin: the message that names it; the sort is dropped.
        QString error;
    };
    Order order(bool columnsAutoSort, bool noTrimDate) const;

    // The statement: the filter row's bound conditions and the detailed search, the window's
    // condition, the order, at most limit rows (0: all).
    ListQuery query(const QString &search, const QString &where, const QString &order, int limit) const;

    // The row limit: topNumber where the window may limit its rows (never a dialog or a
    // chooser) and the user keeps the limit on; 0 (all rows) otherwise.
    static int rowLimit(bool canSelectTopN, bool dialogOrChooser, bool userLimits, int topNumber);

private:
    const ListPane &m_pane;
};
