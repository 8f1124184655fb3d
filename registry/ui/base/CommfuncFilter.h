#pragma once
// Filtering and sorting for the registry's list windows that are not TfrmBaseZimra: a window
// puts filter controls on a panel (each a cell of the panel, AddFilterCell, holding its field),
// and CommfuncFilter turns the panel into a ListFilter, the sorted grid column into an ORDER
// BY, rewrites the list's statement through ListQuery (typed values bound, never written into
// the text) and reopens it; a statement the engine rejects is logged and the list reopens
// unfiltered. The state belongs to the window that owns the object:
//
//   CommfuncFilter m_filter;                        // a member of the window
//   m_filter.InitFilter(*quList);                   // when the list opens
//   m_filter.SortColumn = NextSort(m_filter.SortColumn, column);
//   m_filter.AssembleWhereOrderBy(*quList, m_filter.UnfilteredSQL, dbgList, lbSzukites, plFilter);
//
// Controls read (the field is the cell's field, its origin the column term):
//   edits: as the filter row reads typed text (ListFilter::addTyped);
//   date and date-time filter panels: to the day, to the minute, or empty;
//   combo boxes whose items carry a key: equal to it over a whole-number field, begins with it
//   over a text field; other combo boxes (" ", yes, no) and Boolean fields: 1 or 0;
//   lookup boxes (DBLookupComboBox): their key value, as the keyed combo boxes.

#include "common/model/lists/ListFilter.h"
#include "platform/data/Dataset.h"

#include <QList>
#include <QPixmap>
#include <QString>
#include <QStringList>

class DBGrid;
class QLabel;
class QPainter;
class QRect;
class QWidget;

class CommfuncFilter {
public:
    // 0 no sorting; otherwise ±(grid column + 1), negative for descending.
    int SortColumn = 0;
    // The list's statement as the window wrote it, without filter and order.
    QString UnfilteredSQL;
    // "Field=value" lines the window restores its filter controls from.
    QStringList SavedFilterValues;
    // One line per filled control: label + ": " + value (rebuilt by BuildFilterCondition).
    QStringList FilterDescriptions;
    bool FilterApplied = false;
    // Set by the window while it empties its filter controls, so their change events wait.
    bool ClearingFilters = false;
    bool SortingEnabled = false;
    // The last condition built (placeholders included) with its bound values, and the last
    // ORDER BY line.
    QString WhereText;
    QList<Param> WhereParams;
    QString OrderByText;

    // Resets the state on the list: no sort, its statement as the unfiltered one.
    void InitFilter(const Dataset &ds);
    // Rebuilds the list's statement from unfilteredSql with the panel's filter and the sort
    // column and reopens it; the label turns bold while a filter is on. False when the engine
    // rejected the statement: it is logged, shown, and the list reopens on unfilteredSql.
    bool AssembleWhereOrderBy(Dataset &ds, const QString &unfilteredSql, DBGrid *grid, QLabel *label, QWidget *panel);
    // The same with the sort column only.
    bool ApplyOrderBy(Dataset &ds, const QString &unfilteredSql, DBGrid *grid, QLabel *label, QWidget *panel);
    // The filter of the panel's controls (empty when nothing is filled); rebuilds
    // FilterDescriptions.
    ListFilter BuildFilterCondition(QWidget *panel);

private:
    bool reopen(Dataset &ds, const QString &unfilteredSql, DBGrid *grid, QLabel *label, QWidget *panel, bool filter);
};

// The ORDER BY term of a grid column: its field's origin, a date trimmed to the day (display
// format without "hh") or to the minute, a text in the Hungarian order; the field's name when
// the origin lists alternatives (" OR "). Empty for a column without an origin.
QString GetOrderByTerm(DBGrid *grid, int column);
// Edits emptied, date filter panels cleared, combo boxes back to their first item.
void ClearFilterControls(QWidget *panel);
// Frees the panel's controls after the first one, as long as the second is no tool button.
void DeleteFilterControls(QWidget *panel);
// True when text contains any of the (non-empty) strings, without regard to case.
bool ContainsAnyText(const QString &text, const QStringList &strings);
// "Igen" for true, "Nem" for false.
QString BoolToIgenNem(const Field *field, bool value);
// In a title cell (top above 30 pixels): image 0 (ascending) or 1 (descending) at the cell's
// right edge less the image's width and 1, one pixel from the top.
void DrawSortMarker(QPainter &painter, const QRect &cell, bool ascending, const QList<QPixmap> &images);
// Shows the label's caption and the value within width (0: the label's width), shortened
// with "..." and the caption as hint when they do not fit.
void SetLabelTextFit(QLabel *label, int width, const QString &value);
// prefix + " " + origin + " " + suffix + " ", once for each alternative of an origin that
// joins them by " OR ", in parentheses.
QString FormatOrigin(const QString &prefix, const QString &origin, const QString &suffix);

// The WHERE part of a list's statement and the values of the parameters it uses.
struct SQLWhereText {
    QString text;
    QList<Param> params;
};
// From the first line that begins with WHERE up to ORDER, with the list's values of the
// parameters it uses (the filter's among them): callers bind them in their own statements.
SQLWhereText GetSQLWhereText(const Dataset &ds);
// The same text in upper case (quoted literals and the filter's placeholders kept as they
// are) with every other parameter of the list (":" + name, any case) replaced by replacement;
// the filter's values are returned to be bound.
SQLWhereText GetSQLWhereTextParams(const Dataset &ds, const QString &replacement);

// Appends "Dátum: <now>, Hiba: '<message>'" to the program's error log.
void LogSQLError(const QString &message);
// 547 shows "A rekord nem törölhető!", any other number the engine's message.
void ShowDBError(int nativeError, const QString &message);
// LogSQLError and an error box with the message.
void LogAndShowError(const QString &message);
// Only when flag is set: writes text to a new file "~hhmmsszzz.txt" in the folder "TEMP" of the
// user's data folder (created when missing), waiting 10 milliseconds while that name is taken.
// The file's path; empty when nothing was written.
QString SaveStrToTempFile(const QString &text, bool flag);
