#pragma once
// Routines the master list and the detail list of the browse-and-edit windows share: the
// save of a record in one transaction, the delete through a list's delete statement, the
// re-open of a list whose built SQL fails, and small pieces of list upkeep. Each list passes
// what is its own (its dataset, grid, filter panel and hooks).

#include "platform/data/Dataset.h"

#include <QColor>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <initializer_list>

class DBGrid;
class QAction;
class QHeaderView;
class QLabel;
class QMenu;
class QWidget;
class SqlCommand;
class TfrmBaseZimra;

// A cell of a filter row: its control, the dataset and field it filters on, and the caption
// above it (none for the date panels, which carry their own). The row's panel keeps its cells.
struct FilterCell {
    QPointer<QWidget> control;
    QPointer<Dataset> dataset;
    QString fieldName;
    QPointer<QLabel> label;
};
// Adds a control of panel's filter row as its next cell.
void AddFilterCell(QWidget *panel, QWidget *control, const Field &field, QLabel *label);
// The cells of panel's filter row whose controls still exist, in column order.
QList<FilterCell> FilterCells(const QWidget *panel);
// Forgets the cells of panel's filter row.
void ClearFilterCells(QWidget *panel);
// The field a control of a filter row filters on; none for other controls.
Field *FilterControlField(const QWidget *control);
// True for a control of a filter row.
bool IsFilterControl(const QWidget *control);
// The caption above a control of a filter row; none for other controls.
QLabel *FilterControlLabel(const QWidget *control);

// The dynamic property naming the role of a dataset action, so a window can find the post,
// cancel, insert and edit actions of any of its datasets.
inline constexpr const char *DataSetRoleProperty = "DataSetRole";

// A menu of a list window named name (with a title when it is a submenu): the entries in
// order, a null entry a separator, a submenu entering as its menuAction().
QMenu *NewListMenu(QWidget *parent, const QString &name, const QString &title,
                   std::initializer_list<QAction *> entries);

// The "Kötelező mezők" label of a bar: red; filter watches the mouse entering and leaving it.
void SetupRequiredLabel(QLabel *label, QObject *filter);

// String and Memo: the kinds whose columns sort with the Hungarian collation.
bool IsTextColumnKind(FieldKind kind);

// The wait cursor, with a list's controls held back, for a scope.
class BusyList {
public:
    explicit BusyList(Dataset *ds);
    ~BusyList();
    BusyList(const BusyList &) = delete;
    BusyList &operator=(const BusyList &) = delete;

private:
    QPointer<Dataset> m_ds;
};

// What the user typed into a record being saved (its writable data fields).
struct TypedRecord {
    bool inserting = false;
    QList<QPair<QString, QVariant>> values;
};

// The record being saved in ds, as the user typed it.
TypedRecord TypedRecordOf(const Dataset &ds);

// After a rolled-back write, with ds read again: returns the record to editing (a new one as
// new, an old one found by its key) with what was typed. A database error is reported.
void ReturnToTypedRecord(Dataset &ds, const TypedRecord &typed);

// The save of one list's record. post() runs the row's write, the descendant's writes of the
// same transaction and the commit in one transaction; on a failure it rolls back, reads the
// list again and returns the record to editing with what was typed, and shows the engine's
// message (or the form's constraint message for it). The refresh the after-post handler asks
// for waits for the commit.
class ListPost {
public:
    // The descendant's writes inside the transaction; raising rolls everything back.
    std::function<void()> inTransaction;
    // Reads the list again after a rolled-back write (before the typed values return).
    std::function<void()> reread;
    // After the typed values returned to the row (a rolled-back write).
    std::function<void()> returned;
    // Reads the list again after a save.
    std::function<void()> refresh;

    void post(TfrmBaseZimra &form, Dataset &ds);
    // From the list's after-post handler: the refresh, held back while post() runs; none
    // after a bulk append (its caller refreshes once).
    void afterPost(const Dataset &ds);

private:
    bool m_inTransaction = false;
    bool m_refreshPending = false;
};

// The message a failed save shows: the constraint message of the first check text found in
// the engine's message, else the engine's message.
QString ConstraintMessage(const QString &error, const QStringList &checks, const QStringList &messages);

// Deletes the current record of ds through del: asks first (when confirm and the list has
// rows), runs the statement in its own transaction (unless one is open), logs and passes a
// database error to onError, calls onDeleted when a row went, warns when none did. Always
// ends in Abort(), so the dataset never deletes the row itself.
[[noreturn]] void DeleteListRecord(TfrmBaseZimra &form, Dataset &ds, SqlCommand &del, bool confirm,
                                   const std::function<void(const DatasetError &)> &onError,
                                   const std::function<void()> &onDeleted);

// Opens ds (its SQL already set from builtSql). On a failure: logs it with builtSql, stops the
// filter timer, shows the timeout hint or the database error, calls resetFilter and opens
// templateSql instead. False when the built SQL failed.
bool OpenListWithFallback(TfrmBaseZimra &form, Dataset &ds, const QString &builtSql, const QString &templateSql,
                          const std::function<void()> &resetFilter);

// Writes a list's SQL to "Temp/QueryLogs/~<form>.<list>.sql" beside the error log.
void SaveListQueryLog(const QString &formName, const QString &listName, const QString &text);

// Moves ds to the record whose fields hold values (one value or one per field).
bool LocateRecord(Dataset &ds, const QStringList &fields, const QVariantList &values);

// The "<Nincs adat ami megjeleníthető>" panel over a grid's rows, hidden at first.
QLabel *NewEmptyListLabel(DBGrid *grid, const QString &name);
// Shows the panel over the grid's rows while ds is open, empty and not being edited.
void ShowEmptyListLabel(QLabel *panel, DBGrid *grid, Dataset &ds);

// Shows and enables the post, cancel, insert and edit actions of dataSet among actions (by
// their role) as its state allows; with all, insert and edit go while post and cancel stay.
// The date pickers of dataSet below form follow its editing.
void EnableListActions(QWidget *form, const QList<QAction *> &actions, Dataset *dataSet, bool canInsert, bool canModify,
                       bool all);

// True unless the current record's Boolean field "Aktiv" is Null or false.
bool IsActiveRecord(const Dataset &ds);

// Lookup combo boxes below root that are browsed show the current rows of their lists;
// lists in except are left alone.
void RefreshLookupLists(QWidget *root, std::initializer_list<const Dataset *> except = {});

// Paints the labels (and check boxes) of ds's required fields below control in colour.
void PaintRequiredLabels(QWidget *control, const Dataset &ds, const QColor &colour);

// A click on a column title: the same column again turns the order round, another column
// sorts on it ascending (sort: column + 1, negative for descending).
int NextSort(int sort, int column);
// The sort indicator of a list's header: hidden unless on and sorted.
void ShowSortMarker(QHeaderView *header, int sort, bool on);
