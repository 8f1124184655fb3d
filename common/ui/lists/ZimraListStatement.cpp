/*
 * Works out the parts of the statement that a list is opened with. The order comes from the pane's
 * sort number, the conditions from its filter row and the search text, and the limit from the
 * window's settings. Each call reads the pane anew and nothing is stored, so the pane must outlive
 * this object.
 */
#include "common/ui/lists/ZimraListStatement.h"
#include "common/ui/lists/ListPane.h"

#include "platform/data/Dataset.h"

#include <cstdlib>

ZimraListStatement::ZimraListStatement(const ListPane &pane)
    : m_pane(pane)
{
}

ZimraListStatement::Order ZimraListStatement::order(bool columnsAutoSort, bool noTrimDate) const
{
    Order result;
    if (!columnsAutoSort || m_pane.sort == 0)
        return result;
    // A sort of -3 gives column 2, descending. A number beyond the last column leaves applies
    // false.
    const int column = std::abs(m_pane.sort) - 1;
    if (column >= m_pane.columnCount())
        return result;
    // Set before the exits below, so a caller can tell a sort that failed or gives no text from no
    // sort at all.
    result.applies = true;
    Field *f = m_pane.columnField(column);
    if (!f || f->origin().isEmpty()) {
        result.error = QStringLiteral("A(z) \"%1\" mező tartalma érvénytelen!")
                           .arg(f ? f->fieldName() : QString::number(column + 1));
        return result;
    }
    // An origin of alternatives has no single expression to order by.
    if (f->origin().contains(QStringLiteral(" OR "), Qt::CaseInsensitive))
        return result;
    result.text = QStringLiteral(" ORDER BY ") + m_pane.orderExpression(f, noTrimDate);
    if (!result.text.isEmpty())
        result.text += m_pane.sort > 0 ? QStringLiteral(" ASC") : QStringLiteral(" DESC");
    return result;
}

ListQuery ZimraListStatement::query(const QString &search, const QString &where, const QString &order, int limit) const
{
    // The cells' values are bound; the text of their conditions names the same parameters.
    ListFilter filter = m_pane.buildFilter();
    filter.addSearch(search);
    return m_pane.listQuery(filter, where, order, limit);
}

int ZimraListStatement::rowLimit(bool canSelectTopN, bool dialogOrChooser, bool userLimits, int topNumber)
{
    return canSelectTopN && !dialogOrChooser && userLimits ? topNumber : 0;
}
