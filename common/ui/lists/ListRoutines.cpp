/*
 * Does the shared work of the list windows: it keeps track of the filter cells, saves and deletes
 * records in a transaction, opens lists and keeps labels, menus and actions in step with the
 * dataset. A save runs from the controls into the row, through the dataset's post to the commit,
 * and only then refreshes the list; a failure rolls back and gives the user the typed values
 * again. Saving and deleting join a transaction that is already open and then leave its commit and
 * rollback to whoever began it. The filter cells hang on their panel, so the other functions find
 * them from a control through its parent.
 */
#include "common/ui/lists/ListRoutines.h"

#include "common/model/base/DBCommFunc.h"
#include "common/model/base/ErrorLog.h"
#include "common/ui/lists/BaseZimra.h"
#include "common/model/lib/CommFunc.h"
#include "common/model/base/DatabaseErrorText.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlCommand.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataAwareControl.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPalette>
#include <QSqlDatabase>
#include <QSqlError>
#include <QTimer>

#include <algorithm>
#include <cstdlib>

namespace {

// The cells of one filter row, a child of the row's panel.
class FilterCellList : public QObject {
public:
    using QObject::QObject;
    // As a child object of the panel the list is destroyed together with it, so nobody has to free
    // it.
    QList<FilterCell> cells;
};

// Looks at direct children only. The class has no Q_OBJECT macro, which is why dynamic_cast is
// used: qobject_cast could not recognise it.
FilterCellList *filterCellList(const QWidget *panel)
{
    if (!panel)
        return nullptr;
    for (QObject *child : panel->children())
        if (auto *list = dynamic_cast<FilterCellList *>(child))
            return list;
    return nullptr;
}

// Finds the list through the control's parent, so a control must sit directly in the panel it was
// registered with; moved into another container it no longer counts as a filter control. The
// returned pointer holds only until cells are added or cleared.
const FilterCell *filterCellOf(const QWidget *control)
{
    const FilterCellList *list = control ? filterCellList(control->parentWidget()) : nullptr;
    if (!list)
        return nullptr;
    for (const FilterCell &cell : list->cells)
        if (cell.control == control)
            return &cell;
    return nullptr;
}

} // namespace

// Registers a control under its field, creating the panel's list at the first cell. Dataset and
// field name are stored instead of the Field pointer, and FilterControlField() looks the field up
// at each call. Duplicates are not checked: for a control added twice, the lookups use the first
// entry.
void AddFilterCell(QWidget *panel, QWidget *control, const Field &field, QLabel *label)
{
    FilterCellList *list = filterCellList(panel);
    if (!list)
        list = new FilterCellList(panel);
    list->cells.append({control, field.dataset(), field.fieldName(), label});
}

QList<FilterCell> FilterCells(const QWidget *panel)
{
    QList<FilterCell> out;
    if (const FilterCellList *list = filterCellList(panel))
        for (const FilterCell &cell : list->cells)
            if (cell.control)
                out << cell;
    return out;
}

void ClearFilterCells(QWidget *panel)
{
    // Only the bookkeeping is emptied. The controls remain on the panel, but from here on they are
    // not filter controls.
    if (FilterCellList *list = filterCellList(panel))
        list->cells.clear();
}

Field *FilterControlField(const QWidget *control)
{
    const FilterCell *cell = filterCellOf(control);
    // Null for a control that is no filter cell, for a cell without a dataset and for a field name
    // the dataset does not have.
    return cell && cell->dataset ? cell->dataset->findField(cell->fieldName) : nullptr;
}

bool IsFilterControl(const QWidget *control)
{
    return filterCellOf(control) != nullptr;
}

QLabel *FilterControlLabel(const QWidget *control)
{
    const FilterCell *cell = filterCellOf(control);
    return cell ? cell->label.data() : nullptr;
}

bool IsTextColumnKind(FieldKind kind)
{
    return kind == FieldKind::String || kind == FieldKind::Memo;
}

// Shows the wait cursor and holds back the dataset's controls for the lifetime of the object;
// without a dataset only the cursor changes. Qt stacks override cursors, so nested objects are
// possible.
BusyList::BusyList(Dataset *ds)
    : m_ds(ds)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (m_ds)
        m_ds->disableControls();
}

// Undoes both steps in reverse order, also when an exception leaves the scope, so the cursor
// cannot stay behind.
BusyList::~BusyList()
{
    if (m_ds)
        m_ds->enableControls();
    QApplication::restoreOverrideCursor();
}

// ---------------------------------------------------------------------------
// Saving

QString ConstraintMessage(const QString &error, const QStringList &checks, const QStringList &messages)
{
    // The two lists belong together by index, and entries without a partner are ignored. An empty
    // check is skipped because every text contains it. The first hit wins: with checks "CK_A" and
    // "CK_AB", an error naming CK_AB gets the message of CK_A, so the longer name has to come
    // first.
    for (int i = 0; i < checks.size() && i < messages.size(); ++i)
        if (!checks[i].isEmpty() && error.contains(checks[i]))
            return messages[i];
    return error;
}

// Saves the record being edited, with the work of inTransaction in the same transaction. Errors of
// the dataset end here as a message and an EAbort ends silently; the caller gets no result either
// way.
void ListPost::post(TfrmBaseZimra &form, Dataset &ds)
{
    // When the controls cannot hand over their contents, nothing has been started yet and the
    // record stays as it is.
    if (!controlsIntoRow(&ds))
        return;
    // Must be copied after the controls have written into the row and before the post, which ends
    // the editing state that TypedRecordOf() looks at.
    const TypedRecord typed = TypedRecordOf(ds);

    QSqlDatabase db = ds.database();
    const Dialect &d = ds.dialect();
    // Only a transaction begun here is committed or rolled back here.
    const bool own = !d.inTransaction(db);
    QSqlError beginError;
    if (own && !d.beginTransaction(db, false, &beginError)) {
        TfrmBaseZimra::ErrorSaveFile(beginError.text());
        form.ShowErrorMessage(DatabaseErrorText(d.errorCode(beginError), beginError.text()));
        return;
    }
    // Tells a refused post from a failure after it. While it is false, backToTyped() does nothing
    // and the record is neither read again nor refilled.
    bool written = false;
    // After a failed save of a written row: the row read again and the typed values put back.
    const auto backToTyped = [&] {
        if (!written)
            return;
        if (reread)
            reread();
        ReturnToTypedRecord(ds, typed);
        if (returned)
            returned();
    };
    // While this is set, afterPost() only notes that a refresh is wanted. Reading the list at once
    // would happen before the commit. Every way out below clears it, or later refreshes would only
    // be noted.
    m_inTransaction = true;
    m_refreshPending = false;
    try {
        ds.post();
        written = true;
        // Runs after the row's own write, so it can rely on the row being there; an exception from
        // it takes the row back too when the transaction is ours.
        if (inTransaction)
            inTransaction();
        if (own) {
            suspendPendingReads(ds.connectionName());
            if (!db.commit())
                throw DatabaseError(Dialect::of(db), db.lastError());
        }
    } catch (const EAbort &) {
        m_inTransaction = false;
        if (own)
            db.rollback();
        backToTyped();
        return;
    } catch (const DatasetError &e) {
        m_inTransaction = false;
        if (own)
            db.rollback();
        // A check of the form's own words for the engine's refusal, else the common text.
        QString message = ConstraintMessage(e.message(), form.checkConstraints, form.constraintsMessages);
        // An unchanged text means that none of the form's checks matched. Only then is the error
        // logged, provided it has a code, and put into the common wording.
        if (message == e.message()) {
            if (e.code() != 0)
                TfrmBaseZimra::ErrorSaveFile(e.message());
            message = DatabaseErrorText(e.code(), e.message());
        }
        // The typed values are back in the record before the message appears.
        backToTyped();
        form.ShowErrorMessage(message);
        return;
    }
    m_inTransaction = false;
    // Reached only after success. However many refreshes were asked for during the save, one is
    // done.
    if (m_refreshPending && refresh)
        refresh();
}

void ListPost::afterPost(const Dataset &ds)
{
    // Rows added in bulk do not trigger a refresh each.
    if (ds.isBulkAppend())
        return;
    if (m_inTransaction)
        m_refreshPending = true;
    else if (refresh)
        refresh();
}

TypedRecord TypedRecordOf(const Dataset &ds)
{
    TypedRecord typed;
    typed.inserting = ds.state() == DatasetState::Insert;
    // Calculated and read-only fields are left out, since the values are meant to be written back
    // into the record.
    for (Field *f : ds.fields())
        if (f->isDataField() && !f->isReadOnly())
            typed.values.append({f->fieldName(), f->value()});
    return typed;
}

void ReturnToTypedRecord(Dataset &ds, const TypedRecord &typed)
{
    // The row's write was rolled back: the record returns to the editing state with what the
    // user typed.
    try {
        if (typed.inserting) {
            ds.append();
        } else {
            // The edited row is found again by its keys, their values taken from the typed ones
            // without regard to the case of the names. The search is made only when each key field
            // has found its value.
            const QStringList keys = ds.keyFields();
            QVariantList keyValues;
            for (const QString &k : keys)
                for (const auto &v : typed.values)
                    if (v.first.compare(k, Qt::CaseInsensitive) == 0)
                        keyValues << v.second;
            if (!keys.isEmpty() && keyValues.size() == keys.size())
                LocateRecord(ds, keys, keyValues);
            ds.edit();
        }
        for (const auto &v : typed.values)
            if (Field *f = ds.findField(v.first); f && !f->isAutoIncrement())
                f->setValue(v.second);
    } catch (const EAbort &) {
        // A handler stopped it on purpose.
    } catch (const std::exception &e) {
        // Reported and not passed on, so that ListPost::post(), which calls this while handling an
        // error, still gets to show its own message.
        ReportDatabaseError(QString::fromUtf8(e.what()));
    }
}

// ---------------------------------------------------------------------------
// Deleting

void DeleteListRecord(TfrmBaseZimra &form, Dataset &ds, SqlCommand &del, bool confirm,
                      const std::function<void(const DatasetError &)> &onError, const std::function<void()> &onDeleted)
{
    // The question is asked only when there is a record and the caller wants it; any answer but
    // yes leaves through Abort().
    if (!ds.isEmpty() && confirm
        && form.ShowConfirmationMessage(QStringLiteral("Törli a rekordot?"), MB_YESNO) != IDYES)
        Abort();
    if (del.isBlank())
        Abort();
    QSqlDatabase db = ds.database();
    const Dialect &d = ds.dialect();
    const bool own = !d.inTransaction(db);
    int affected = 0;
    try {
        QSqlError beginError;
        // A failed begin is thrown as a DatasetError, so it takes the same path through the log
        // and onError as a failed delete.
        if (own && !d.beginTransaction(db, false, &beginError))
            throw DatasetError(beginError.text(), d.errorCode(beginError));
        affected = del.exec();
        if (own) {
            suspendPendingReads(ds.connectionName());
            if (!db.commit())
                throw DatabaseError(d, db.lastError());
        }
    } catch (const DatasetError &e) {
        if (own)
            db.rollback();
        TfrmBaseZimra::ErrorSaveFile(e.message());
        onError(e);
        Abort();
    }
    // No exception does not yet mean a deleted row: a statement that matched nothing ends here
    // with 0 and gets the warning. onDeleted runs after our own commit.
    if (affected > 0)
        onDeleted();
    else
        form.ShowWarningMessage(QStringLiteral("A törlés nem sikerült vagy nem lehetséges!"));
    // Leaves by exception after a success too. The row has been removed by the delete statement,
    // and a normal return would let the dataset go on to delete it itself.
    Abort();
}

// ---------------------------------------------------------------------------
// Reading

bool OpenListWithFallback(TfrmBaseZimra &form, Dataset &ds, const QString &builtSql, const QString &templateSql,
                          const std::function<void()> &resetFilter)
{
    // True only when the built statement opened. After the fallback the result is false whether or
    // not the template opened, so a caller that needs the data has to look at the dataset.
    try {
        ds.open();
        return true;
    } catch (const DatasetError &e) {
        TfrmBaseZimra::ErrorSaveFile(e.message() + QStringLiteral(" SQl:") + builtSql);
        // Stopped before a message appears, so that the timer does not fire while it is open.
        form.timMaster->stop();
        if (e.code() == DbError::Timeout) {
            form.ShowErrorMessage(
                QStringLiteral("Kérem állítsa be a tulajdonság menüpont alatt\r a speciális fülön a command time "
                               "időt nagyobbra !\r CommandTime jelenlegi értéke: %1mp")
                    .arg(form.CommandTimeout()));
        } else {
            form.HandleDatabaseErrors(e.code(), e.message());
        }
    }
    // The filter is reset before the template goes in, so that the filter shown agrees with the
    // statement about to run.
    resetFilter();
    ds.close();
    ds.setSql(templateSql);
    try {
        ds.open();
    } catch (const DatasetError &e) {
        // A second failure is logged and shown but not thrown.
        TfrmBaseZimra::ErrorSaveFile(e.message() + QStringLiteral(" SQl:") + templateSql);
        form.HandleDatabaseErrors(e.code(), e.message());
    }
    return false;
}

// Writes the statement beside the error log, for form "F" and list "L" into
// Temp/QueryLogs/~F.L.sql. The file is overwritten each time, so it holds the latest text only. A
// folder or file that cannot be created is passed over silently.
void SaveListQueryLog(const QString &formName, const QString &listName, const QString &text)
{
    const QString folder = QDir(QFileInfo(ErrorLogFileName()).absolutePath())
                               .filePath(QStringLiteral("Temp/QueryLogs"));
    if (!QDir().mkpath(folder))
        return;
    QFile file(
        QDir(folder).filePath(QStringLiteral("~") + formName + QLatin1Char('.') + listName + QStringLiteral(".sql")));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(text.toUtf8());
}

bool LocateRecord(Dataset &ds, const QStringList &fields, const QVariantList &values)
{
    // One field gets its bare value, several get a list in the same order: "ID" with 5, or "ID;Ev"
    // with [5, 2020].
    return ds.locate(fields.join(QLatin1Char(';')), values.size() == 1 ? values.first() : QVariant(values));
}

// ---------------------------------------------------------------------------
// Upkeep

void RefreshLookupLists(QWidget *root, std::initializer_list<const Dataset *> except)
{
    for (DBLookupComboBox *lookup : root->findChildren<DBLookupComboBox *>()) {
        DataSource *own = lookup->dataSource();
        DataSource *list = lookup->listSource();
        // A box is left out while its own record is being edited, so the list of choices does not
        // change under the user.
        if (!own || own->state() != DatasetState::Browse || !list || !list->dataset())
            continue;
        Dataset *ds = list->dataset();
        // The list behind the box must be open, at rest, not held in memory and not among the
        // exceptions; a refresh would otherwise disturb an edit or fetch what has no source to be
        // read from.
        if (std::find(except.begin(), except.end(), ds) == except.end() && ds->isActive() && !ds->isMemory()
            && ds->state() == DatasetState::Browse)
            ds->refresh();
    }
}

QLabel *NewEmptyListLabel(DBGrid *grid, const QString &name)
{
    // The parent is the viewport, so the label covers the cells and leaves the column titles free.
    // It starts hidden; ShowEmptyListLabel() decides when it appears.
    auto *panel = new QLabel(QStringLiteral("<Nincs adat ami megjeleníthető>"), grid->viewport());
    panel->setObjectName(name);
    panel->setAlignment(Qt::AlignCenter);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    panel->setAutoFillBackground(true);
    panel->setVisible(false);
    return panel;
}

void ShowEmptyListLabel(QLabel *panel, DBGrid *grid, Dataset &ds)
{
    // Editing hides the label, so that the first record can be typed into an empty list.
    const bool show = ds.isActive() && !ds.isEditing() && ds.isEmpty();
    // The label does not follow the grid's size by itself, so this has to be called again after a
    // resize.
    panel->setGeometry(grid->viewport()->rect());
    panel->setVisible(show);
    if (show)
        panel->raise();
}

// A list without a Boolean Aktiv field has only active records. Where the field exists, Null
// counts as inactive, while the grid's painting greys only a stored false.
bool IsActiveRecord(const Dataset &ds)
{
    Field *aktiv = ds.findField(QStringLiteral("Aktiv"));
    return !aktiv || aktiv->kind() != FieldKind::Boolean || (!aktiv->isNull() && aktiv->asBoolean());
}

void PaintRequiredLabels(QWidget *control, const Dataset &ds, const QColor &colour)
{
    // Both colour roles are set because the same function serves labels and check boxes.
    auto paint = [&](QWidget *w) {
        QPalette p = w->palette();
        p.setColor(QPalette::WindowText, colour);
        p.setColor(QPalette::ButtonText, colour);
        w->setPalette(p);
    };
    for (QLabel *label : control->findChildren<QLabel *>()) {
        // A label is tied to its field through its buddy control; one without a data-aware buddy
        // keeps its colour.
        DataAwareControl *c = label->buddy() ? dataAwareControlOf(label->buddy()) : nullptr;
        if (!c)
            continue;
        for (Field *f : ds.fields()) {
            if (f->isRequired() && c->showsField(f)) {
                paint(label);
                break;
            }
        }
    }
    for (DBCheckBox *check : control->findChildren<DBCheckBox *>())
        if (Field *f = check->field(); f && f->isRequired())
            paint(check);
}

// Columns count from 0 but are stored plus 1, since 0 could carry no sign and means unsorted. With
// sort 3, column 2 gives -3 and then 3 again, while column 0 gives 1, ascending. An unsorted list
// yields -1 in the comparison and so matches no column.
int NextSort(int sort, int column)
{
    return std::abs(sort) - 1 == column ? -sort : column + 1;
}

void ShowSortMarker(QHeaderView *header, int sort, bool on)
{
    if (!on || sort == 0) {
        header->setSortIndicatorShown(false);
        return;
    }
    header->setSortIndicatorShown(true);
    // Turns the stored form back: -3 marks column 2 as descending.
    header->setSortIndicator(std::abs(sort) - 1, sort > 0 ? Qt::AscendingOrder : Qt::DescendingOrder);
}

// Sets the actions of one dataset by its editing state: post and cancel while editing, insert and
// edit otherwise and only with the right to them.
void EnableListActions(QWidget *form, const QList<QAction *> &actions, Dataset *dataSet, bool canInsert, bool canModify,
                       bool all)
{
    if (!dataSet)
        return;
    const bool editing = dataSet->isEditing();
    for (QAction *a : actions) {
        DataSource *source = actionDataSource(a);
        if (!source || source->dataset() != dataSet)
            continue;
        const QString role = a->property(DataSetRoleProperty).toString();
        bool on;
        if (role == QLatin1String("post") || role == QLatin1String("cancel")) {
            // With all set, insert and edit are switched off, while post and cancel keep their
            // present state.
            if (all)
                continue;
            on = editing;
        } else if (role == QLatin1String("insert")) {
            on = canInsert && !editing && !all;
        } else if (role == QLatin1String("edit")) {
            on = canModify && !editing && !all;
        } else {
            // Other roles, delete among them, are not touched here.
            continue;
        }
        a->setVisible(on);
        a->setEnabled(on);
    }
    // The date pickers follow the editing state whatever the rights and all say.
    for (DBDateTimePicker *picker : form->findChildren<DBDateTimePicker *>())
        if (picker->dataSource() && picker->dataSource()->dataset() == dataSet)
            picker->setEnabled(editing);
}

QMenu *NewListMenu(QWidget *parent, const QString &name, const QString &title, std::initializer_list<QAction *> entries)
{
    auto *menu = new QMenu(title, parent);
    menu->setObjectName(name);
    for (QAction *entry : entries) {
        // A null entry stands for a separator: {a, nullptr, b} gives two groups. The menu belongs
        // to parent, but the actions keep their own owners.
        if (entry)
            menu->addAction(entry);
        else
            menu->addSeparator();
    }
    return menu;
}

void SetupRequiredLabel(QLabel *label, QObject *filter)
{
    QPalette red = label->palette();
    red.setColor(QPalette::WindowText, QColor(220, 0, 0));
    label->setPalette(red);
    // From here on filter sees the label's events before the label does, so its eventFilter() has
    // to handle them or pass them on.
    label->installEventFilter(filter);
}
