#pragma once
// What the data-aware controls share: the registry of live controls (which control edits a
// field, which data source the focused control shows), the link of a control to one field
// of a data source, and the data source of a dataset action.
//
// A data-aware control binds to a DataSource and a field name. It shows the current record's
// value and follows scrolling, re-opening and state changes. A change the user makes while
// the dataset is browsing first puts it into edit state (when the data source allows it:
// auto-edit on, the dataset writable, the field writable); a change made by code is written
// only while the dataset is being edited, and is otherwise replaced at the next change of
// the record. The control is read-only while its field cannot be written.

#include "platform/data/DataSource.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <functional>

class QAction;
class QWidget;

// The part every data-aware control has; it registers itself while it lives.
class DataAwareControl {
public:
    DataAwareControl();
    virtual ~DataAwareControl();
    DataAwareControl(const DataAwareControl &) = delete;
    DataAwareControl &operator=(const DataAwareControl &) = delete;

    virtual QWidget *controlWidget() = 0;
    virtual DataSource *controlDataSource() const = 0;
    // Whether the control shows the field (its dataset and name).
    virtual bool showsField(const Field *field) const = 0;
    // Whether it edits a single field (controls), or shows many (grids).
    virtual bool isFieldControl() const { return true; }
    // Gives the control the focus for the field.
    virtual void focusField(const Field *field);
    // Writes an edit the control still holds into its field; raises DatasetError when the
    // text cannot be written.
    virtual void updateData() { }
    // Binds the control to field of source; false for a control that shows no single field.
    virtual bool bindField(DataSource *source, const QString &field)
    {
        Q_UNUSED(source);
        Q_UNUSED(field);
        return false;
    }
};

// Binds a data-aware control to field of source.
template <class C>
void bindControl(C *control, DataSource *source, const QString &field)
{
    control->setDataSource(source);
    control->setDataField(field);
}
template <class C>
void bindControl(C *control, DataSource *source, const char *field)
{
    bindControl(control, source, QString::fromLatin1(field));
}

// --- registry ---
// The controls alive now, in creation order.
QList<DataAwareControl *> dataAwareControls();
// The data-aware control that is w or holds w (the focused part of a combo box ...).
DataAwareControl *dataAwareControlOf(const QWidget *w);
// The control that edits the field: the first one showing it that can take the focus, else
// the first one showing it; a grid showing the field when no control edits it.
DataAwareControl *controlOfField(const Field *field);
// Moves the focus to the field's control (showing the tab page it sits on); false when no
// control shows the field.
bool focusDataField(const Field *field);
// Writes the edits the controls of the dataset still hold (updateData); raises DatasetError.
void updateDataControls(Dataset *dataset);
// The same before a save: a value a control refuses shows its message and gives false.
bool controlsIntoRow(Dataset *dataset);

// --- dataset actions ---
// The data source a dataset action works on; none: the one of the focused data-aware
// control or the window's first data source (chosen by the window).
void setActionDataSource(QAction *action, DataSource *source);
DataSource *actionDataSource(const QAction *action);

// The link of a control to one field of a data source. The control tells it how to show
// the field (onDataChange) and its read-only state (onReadOnlyChange); it asks the link to
// start editing and to write values.
class FieldDataLink : public QObject {
    Q_OBJECT
public:
    explicit FieldDataLink(QWidget *control);

    QWidget *control() const { return m_control; }
    void setDataSource(DataSource *source);
    DataSource *dataSource() const { return m_source; }
    void setDataField(const QString &name);
    QString dataField() const { return m_fieldName; }
    Dataset *dataset() const;
    // The bound field of the open dataset (looked up by name, without regard to case).
    Field *field() const;
    bool showsField(const Field *field) const;

    // The control's own read-only switch.
    void setReadOnly(bool on);
    bool readOnly() const { return m_readOnly; }
    // True while the dataset is in edit or insert state.
    bool isEditing() const;
    // True when the field can be written now or after an automatic edit.
    bool canModify() const;
    // The control cannot change the field (its own switch, or canModify false).
    bool effectiveReadOnly() const { return m_readOnly || !canModify(); }

    // Puts the dataset into edit state for a change of the user; false (after showing the
    // error) when it cannot.
    bool edit();
    // Writes value into the field: while editing, or after edit() when userChange. Errors
    // are shown unless silent; false when nothing was written.
    bool write(const QVariant &value, bool userChange, bool silent = false);
    // The same through Field::setAsString (text typed by the user); raises DatasetError
    // when the text does not fit the field (nothing is shown).
    void writeText(const QString &text);
    // True while the control is being filled from the field.
    bool isLoading() const { return m_loading > 0; }
    // True while the link itself changes the dataset (its own writes are not shown back).
    bool isWriting() const { return m_writing > 0; }

    // Shows the field again (onDataChange under the loading guard) and the read-only state.
    void reload();
    void updateReadOnly();

    std::function<void()> onDataChange;
    std::function<void(bool readOnly)> onReadOnlyChange;

    // Guards that mark loading or writing for their lifetime.
    class Loading {
    public:
        explicit Loading(FieldDataLink &link)
            : m_link(link)
        {
            ++m_link.m_loading;
        }
        ~Loading() { --m_link.m_loading; }

    private:
        FieldDataLink &m_link;
    };

private:
    class Writing {
    public:
        explicit Writing(FieldDataLink &link)
            : m_link(link)
        {
            ++m_link.m_writing;
        }
        ~Writing() { --m_link.m_writing; }

    private:
        FieldDataLink &m_link;
    };

    void dataChanged(Field *field);

    QWidget *m_control;
    QPointer<DataSource> m_source;
    QString m_fieldName;
    bool m_readOnly = false;
    int m_loading = 0;
    int m_writing = 0;
};

// True when the control (or a part of it) is the focused widget of its window: a change
// then comes from the user.
bool isFocusedInWindow(const QWidget *control);
// Shows a failure of a control (error box).
void reportDataError(const QString &message);
// Keys that only move the focus or the caret.
bool isNavigationKey(int key);
// The moment a date-time field (not null) shows: a date at midnight, a time on timeDay,
// else the field's date and time.
QDateTime fieldDateTime(const Field *field, const QDate &timeDay);
// The value a moment gives the field: its date for a date field, its time for a time field,
// else the moment itself (also without a field).
QVariant dateTimeFieldValue(const Field *field, const QDateTime &value);
