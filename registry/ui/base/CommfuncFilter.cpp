/*
 * Rewrites a list's SQL from its filter controls and sorted grid column, reopens the list, and
 * falls back to the unfiltered statement when that fails. AssembleWhereOrderBy and ApplyOrderBy
 * both end in reopen, which turns the column into an ORDER BY term, has BuildFilterCondition read
 * the panel and lets ListQuery join the parts. InitFilter comes first: it records the unfiltered
 * statement and switches sorting on. GetSQLWhereText and GetSQLWhereTextParams go the other way
 * and cut the WHERE part out of a dataset's current statement. The other functions serve panels,
 * labels and title cells, report errors and write a temporary text file.
 */
#include "registry/ui/base/CommfuncFilter.h"

#include "common/model/base/DatabaseErrorText.h"
#include "common/model/base/ErrorLog.h"
#include "common/ui/controls/DateFilterPanel.h"
#include "common/ui/lists/ListPane.h"
#include "common/model/lists/ListQuery.h"
#include "common/ui/lists/ListRoutines.h"
#include "platform/core/MessageBox.h"
#include "platform/data/SqlParams.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRect>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>
#include <QTime>

namespace {

const QRegularExpression &filterOrSplit()
{
    // The spaces belong to the pattern, so ORDER or a name such as COLOR is not taken for a
    // separator.
    static const QRegularExpression re(QStringLiteral(" OR "), QRegularExpression::CaseInsensitiveOption);
    return re;
}

bool filterIdentChar(QChar c)
{
    // QChar tests by Unicode, so accented letters count and a placeholder that contains them is
    // read whole.
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// The index of the quote that closes the literal opened at `open` (doubled quotes stay
// inside); the text's end when none does.
qsizetype filterLiteralEnd(const QString &sql, qsizetype open)
{
    // In 'a''b' the quotes at 2 and 3 are skipped as a pair and the result is 5. Without a closing
    // quote the last index comes back, so a caller that goes on at the result + 1 stops exactly at
    // the text's end.
    const QChar q = sql.at(open);
    qsizetype i = open + 1;
    while (i < sql.size()) {
        if (sql.at(i) == q) {
            if (i + 1 < sql.size() && sql.at(i + 1) == q) {
                i += 2;
                continue;
            }
            return i;
        }
        ++i;
    }
    return sql.size() - 1;
}

// The parameters of ds that text uses, with their values.
QList<Param> filterUsedParams(const Dataset &ds, const QString &text)
{
    QList<Param> out;
    // Names are compared without regard to case, since the text may spell a parameter differently
    // from the dataset's list. The result follows the dataset's order.
    const QStringList used = parseParamNames(text);
    for (const Param &p : ds.params())
        if (used.contains(p.name, Qt::CaseInsensitive))
            out << p;
    return out;
}

} // namespace

// ---------------------------------------------------------------------------
// The state of a window's filter

void CommfuncFilter::InitFilter(const Dataset &ds)
{
    SortColumn = 0;
    // The dataset must still hold its own statement here: if a filtered one were recorded, its
    // condition would become a fixed part of each later statement.
    UnfilteredSQL = ds.sql();
    SavedFilterValues.clear();
    FilterDescriptions.clear();
    FilterApplied = false;
    ClearingFilters = false;
    SortingEnabled = true;
}

// Each cell adds at most its own condition and description line to one ListFilter. The kind of
// control decides how the value is read; a null panel gives an empty filter and clears the
// descriptions.
ListFilter CommfuncFilter::BuildFilterCondition(QWidget *panel)
{
    ListFilter filter;
    if (panel) {
        for (const FilterCell &cell : FilterCells(panel)) {
            QWidget *control = cell.control;
            const Field *field = FilterControlField(control);
            // Without a data field that has an origin there is no column to compare with, so the
            // cell is passed over.
            if (!field || !field->isDataField() || field->origin().isEmpty())
                continue;
            const QString origin = field->origin();
            const QString label = field->displayLabel();
            // Tested ahead of the plain combo box, so that a lookup box is read by its key value
            // and not by its row index.
            if (auto *lookup = qobject_cast<DBLookupComboBox *>(control)) {
                filter.addKey(field->kind(), origin, label + QStringLiteral(": ") + lookup->displayText(),
                              lookup->keyValue());
            } else if (auto *combo = qobject_cast<QComboBox *>(control); combo && field->kind() != FieldKind::Boolean) {
                // Row 0 is the empty choice and -1 means no row, so neither filters. Without item
                // data, row 1 stands for true and row 2 for false; a later row without a key adds
                // nothing.
                const int index = combo->currentIndex();
                if (index <= 0)
                    continue;
                const QString line = label + QStringLiteral(": ") + combo->currentText();
                if (const QVariant key = combo->itemData(index); key.isValid())
                    filter.addKey(field->kind(), origin, line, key);
                else if (index <= 2)
                    filter.addFlag(origin, line, index == 1);
            } else {
                // Edits, date panels and Boolean combo boxes read as the filter row reads them.
                filter.append(ListPane::FilterOfCells({control}));
            }
        }
    }
    FilterDescriptions = filter.lines();
    return filter;
}

bool CommfuncFilter::AssembleWhereOrderBy(Dataset &ds, const QString &unfilteredSql, DBGrid *grid, QLabel *label,
                                          QWidget *panel)
{
    return reopen(ds, unfilteredSql, grid, label, panel, true);
}

bool CommfuncFilter::ApplyOrderBy(Dataset &ds, const QString &unfilteredSql, DBGrid *grid, QLabel *label,
                                  QWidget *panel)
{
    // With false the panel is not read, and the statement gets the order but no condition.
    return reopen(ds, unfilteredSql, grid, label, panel, false);
}

// Builds the statement, opens it and returns true, or logs and shows the engine's error, opens
// unfilteredSql instead and returns false. False therefore means that the filter and the order are
// not in effect, whether or not the second opening worked.
bool CommfuncFilter::reopen(Dataset &ds, const QString &unfilteredSql, DBGrid *grid, QLabel *label, QWidget *panel,
                            bool withFilter)
{
    FilterApplied = true;
    const BusyList busy(&ds);
    // Undoes the ±(column + 1) coding: 3 and -3 both give column 2. A SortColumn of 0 gives -1,
    // which the test for 0 below keeps away from the grid.
    const int column = SortColumn < 0 ? -SortColumn - 1 : SortColumn - 1;
    if (SortingEnabled && SortColumn != 0 && grid && grid->datasetModel()
        && column < grid->datasetModel()->columnCount()) {
        // An empty term leaves OrderByText as it was, so a click on a column that cannot be sorted
        // keeps the order used before.
        const QString term = GetOrderByTerm(grid, column);
        if (!term.isEmpty())
            OrderByText = QStringLiteral(" ORDER BY ") + term
                + (SortColumn < 1 ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
    }
    // Each call starts from the unfiltered statement, so a new condition replaces the previous one
    // instead of being added to it.
    ListQuery query(ds.dialect(), unfilteredSql);
    query.setOrder(OrderByText);
    if (withFilter) {
        query.setFilter(BuildFilterCondition(panel));
        WhereText = query.where();
        WhereParams = query.params();
        // isHidden is not set merely because the window is not on the screen yet, so a filter
        // applied before the window appears still sets the font.
        if (label && !label->isHidden()) {
            QFont font = label->font();
            font.setBold(!WhereText.isEmpty());
            label->setFont(font);
        }
    }
    // Taken before the opening so that the log entry can quote the statement that was rejected.
    const QString sql = query.finalSql();
    ds.close();
    query.applyTo(ds);
    try {
        ds.open();
        return true;
    } catch (const DatasetError &e) {
        LogSQLError(e.message() + QStringLiteral(" SQl:") + sql);
        ShowDBError(e.code(), e.message());
    }
    // The rejected statement is replaced before the second attempt. If that fails as well, its
    // error is logged and shown too, and no exception leaves this method.
    ds.close();
    ds.setSql(unfilteredSql);
    try {
        ds.open();
    } catch (const DatasetError &e) {
        LogSQLError(e.message() + QStringLiteral(" SQl:") + unfilteredSql);
        ShowDBError(e.code(), e.message());
    }
    return false;
}

// ---------------------------------------------------------------------------
// Panels, labels and grids

QString GetOrderByTerm(DBGrid *grid, int column)
{
    const Field *f = grid ? grid->columnField(column) : nullptr;
    if (!f || f->origin().isEmpty())
        return QString();
    const QString origin = f->origin();
    // Alternatives joined by OR do not form a single column term, so the statement sorts by the
    // result column's name instead.
    if (origin.contains(filterOrSplit()))
        return f->fieldName();
    const Dialect &d = f->dataset()->dialect();
    // The trimming follows what the grid shows: a format with hours sorts to the minute, one
    // without them sorts to the day, so rows that look equal also sort as equal.
    if (f->kind() == FieldKind::Date || f->kind() == FieldKind::DateTime)
        return f->displayFormat().contains(QStringLiteral("hh"), Qt::CaseInsensitive) ? d.dateTimeTrim(origin)
                                                                                      : d.dateTrim(origin);
    // An origin with a comma may be a list of terms or a function call, so it goes out as it
    // stands, without the collation.
    if ((f->kind() == FieldKind::String || f->kind() == FieldKind::Memo) && !origin.contains(QLatin1Char(',')))
        return d.collateHu(origin);
    return origin;
}

void ClearFilterControls(QWidget *panel)
{
    if (!panel)
        return;
    for (QWidget *w : panel->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (auto *edit = qobject_cast<QLineEdit *>(w)) {
            // A read-only edit keeps its text, as the user could not type it in again.
            if (!edit->isReadOnly())
                edit->clear();
        } else if (auto *date = qobject_cast<TDateFilterPanelBase *>(w)) {
            date->Clear();
        } else if (auto *lookup = qobject_cast<DBLookupComboBox *>(w)) {
            lookup->setKeyValue(QVariant());
        } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
            if (combo->count() > 0)
                combo->setCurrentIndex(0);
        }
    }
}

void DeleteFilterControls(QWidget *panel)
{
    if (!panel)
        return;
    // The children are listed afresh after each deletion, because the old list still holds the
    // freed pointer. With a label, an edit, a combo box and a button, the edit and the combo box
    // go; then the button stands second and ends the loop.
    for (;;) {
        const QList<QWidget *> controls = panel->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        if (controls.size() < 2 || qobject_cast<QAbstractButton *>(controls.at(1)))
            break;
        delete controls.at(1);
    }
    if (panel->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).size() < 2)
        ClearFilterCells(panel);
}

bool ContainsAnyText(const QString &text, const QStringList &strings)
{
    // An empty string is contained in any text, so without the test one empty entry would make the
    // answer true.
    for (const QString &s : strings)
        if (!s.isEmpty() && text.contains(s, Qt::CaseInsensitive))
            return true;
    return false;
}

QString BoolToIgenNem(const Field *, bool value)
{
    return value ? QStringLiteral("Igen") : QStringLiteral("Nem");
}

void DrawSortMarker(QPainter &painter, const QRect &cell, bool ascending, const QList<QPixmap> &images)
{
    const int index = ascending ? 0 : 1;
    // A cell further down than the title row, or a missing image, draws nothing.
    if (cell.top() >= 30 || index >= images.size())
        return;
    const QPixmap &image = images.at(index);
    // QRect::right() is one less than the real edge. For a cell from 0 to 99 and an image 10 wide,
    // x is 99 + 1 - 10 - 1 = 89, which leaves pixel 99 free.
    painter.drawPixmap(cell.right() + 1 - image.width() - 1, 1, image);
}

void SetLabelTextFit(QLabel *label, int width, const QString &value)
{
    if (!label)
        return;
    const QFontMetrics fm(label->font());
    const int w = width > 0 ? width : label->width();
    // The caption is read from the label itself, so the label must hold its bare caption at the
    // call; a value from an earlier call would count as part of it.
    QString caption = label->text();
    const int dots = fm.horizontalAdvance(QStringLiteral("..."));
    const int v = fm.horizontalAdvance(value);
    // Not even the dots and the value fit, so the caption shrinks to its first letter and the
    // value is shown whole.
    if (w < dots + v) {
        label->setToolTip(caption);
        label->setText(caption.isEmpty() ? value : caption.left(1) + value);
    } else if (w < fm.horizontalAdvance(caption) + v) {
        label->setToolTip(caption);
        // Letters go from the end until the rest fits. With width 100, dots 9 and value 40, the
        // caption may keep 51. The branch above makes sure that an empty caption fits.
        while (!caption.isEmpty() && fm.horizontalAdvance(caption) + dots + v > w)
            caption.chop(1);
        label->setText(caption + QStringLiteral("...") + value);
    } else {
        label->setText(caption + QLatin1Char(' ') + value);
    }
}

QString FormatOrigin(const QString &prefix, const QString &origin, const QString &suffix)
{
    if (!origin.contains(filterOrSplit()))
        return prefix + QLatin1Char(' ') + origin + QLatin1Char(' ') + suffix + QLatin1Char(' ');
    // Prefix NOT, origin "a.X OR a.Y" and suffix IS NULL give "(NOT a.X IS NULL OR NOT a.Y IS
    // NULL) ". The parentheses keep the alternatives together when the caller adds AND.
    QStringList terms;
    for (const QString &term : origin.split(filterOrSplit()))
        terms << prefix + QLatin1Char(' ') + term + QLatin1Char(' ') + suffix;
    return QLatin1Char('(') + terms.join(QStringLiteral(" OR ")) + QStringLiteral(") ");
}

// ---------------------------------------------------------------------------
// The statement's WHERE part

SQLWhereText GetSQLWhereText(const Dataset &ds)
{
    // The word boundaries let a column such as ORDER_ID pass, since the underscore counts as part
    // of the word.
    static const QRegularExpression order(QStringLiteral("\\bORDER\\b"), QRegularExpression::CaseInsensitiveOption);
    QStringList lines;
    bool inWhere = false;
    // The search goes line by line, so WHERE has to open a line to be found; without such a line
    // the text stays empty.
    for (const QString &line : ds.sql().split(QLatin1Char('\n'))) {
        if (!inWhere) {
            // Also the line " WHERE …" the filter adds to a statement that had none.
            if (!line.trimmed().startsWith(QStringLiteral("WHERE"), Qt::CaseInsensitive))
                continue;
            inWhere = true;
        }
        const QRegularExpressionMatch m = order.match(line);
        if (m.hasMatch()) {
            lines << line.left(m.capturedStart());
            break;
        }
        lines << line;
    }
    SQLWhereText out;
    out.text = lines.join(QLatin1Char('\n'));
    // When ORDER opens its own line, an empty last line has been added; this removes it with its
    // line break.
    while (!out.text.isEmpty() && out.text.back().isSpace())
        out.text.chop(1);
    out.params = filterUsedParams(ds, out.text);
    return out;
}

SQLWhereText GetSQLWhereTextParams(const Dataset &ds, const QString &replacement)
{
    const QString text = GetSQLWhereText(ds).text;
    // One pass copies the text and treats literals, placeholders and other characters differently.
    // With the list's parameter :Ev and replacement 2, "where a = :Ev and b = 'x:y'" becomes
    // "WHERE A = 2 AND B = 'x:y'".
    const QStringList own = ds.paramNames();
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // A literal or a quoted name means what it says only in its own letters.
            const qsizetype end = filterLiteralEnd(text, i);
            out += text.mid(i, end - i + 1);
            i = end + 1;
        } else if (c == QLatin1Char(':') && i + 1 < text.size() && filterIdentChar(text.at(i + 1))
                   && (i == 0 || text.at(i - 1) != QLatin1Char(':'))) {
            // The tests above leave a double colon alone: its first colon is not followed by a
            // name, and its second has a colon before it.
            qsizetype j = i + 1;
            while (j < text.size() && filterIdentChar(text.at(j)))
                ++j;
            const QString name = text.mid(i + 1, j - i - 1);
            // The filter's placeholders keep their spelling and are returned with their values. A
            // name the dataset does not know is put in upper case like the rest.
            if (ListQuery::isFilterParam(name))
                out += text.mid(i, j - i);
            else if (own.contains(name, Qt::CaseInsensitive))
                out += replacement;
            else
                out += text.mid(i, j - i).toUpper();
            i = j;
        } else {
            out += c.toUpper();
            ++i;
        }
    }
    SQLWhereText result;
    result.text = out;
    for (const Param &p : ds.params())
        if (ListQuery::isFilterParam(p.name) && parseParamNames(out).contains(p.name, Qt::CaseInsensitive))
            result.params << p;
    return result;
}

// ---------------------------------------------------------------------------
// Errors and temporary files

void LogSQLError(const QString &message)
{
    // Both values go into one arg call, so a %1 or %2 inside the engine's message is not replaced
    // in turn.
    AppendErrorLog(QStringLiteral("Dátum: %1, Hiba: %2").arg(ErrorLogDateTime(), ErrorLogQuoted(message)));
}

void ShowDBError(int nativeError, const QString &message)
{
    ShowErrorMessage(nativeError == DbError::ForeignKey ? QStringLiteral("A rekord nem törölhető!")
                                                        : DatabaseErrorText(nativeError, message));
}

void LogAndShowError(const QString &message)
{
    LogSQLError(message);
    ShowErrorMessage(message);
}

QString SaveStrToTempFile(const QString &text, bool flag)
{
    if (!flag)
        return QString();
    const QString base = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    if (base.isEmpty())
        return QString();
    const QString folder = QDir(base).filePath(QStringLiteral("TEMP"));
    if (!QDir().mkpath(folder))
        return QString();
    // NewOnly makes the opening fail when the name exists, so another file is never overwritten.
    // At 13:45:02.123 the name is ~134502123.txt.
    for (;;) {
        const QString name = QDir(folder).filePath(
            QStringLiteral("~") + QTime::currentTime().toString(QStringLiteral("HHmmsszzz")) + QStringLiteral(".txt"));
        QFile file(name);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            const QByteArray data = text.toUtf8();
            const bool written = file.write(data) == data.size();
            // The write may stay in the buffer; the flush brings out an error such as a full disk
            // before the path is handed back.
            return written && file.flush() ? name : QString();
        }
        if (!file.exists())
            return QString(); // the folder cannot be written
        // The name is taken, so waiting lets the clock reach another millisecond and with it
        // another name. The calling thread sleeps meanwhile.
        QThread::msleep(10);
    }
}
