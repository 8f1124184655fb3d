#pragma once
// The data-aware controls of the windows. Each binds to a DataSource and a field name:
//
//   auto *edNev = new DBEdit(this);
//   edNev->setObjectName("edNev");
//   edNev->setDataSource(dsMaster);
//   edNev->setDataField("Nev");
//
// The control shows the current record's value, follows scrolling and state changes, is
// read-only while its field cannot be written, and writes the user's changes back at once
// (putting a browsing dataset into edit state first). See DataAwareControl.h for the rules
// they share. The class names are the ones the focus highlight of the windows recognises.

#include "platform/ui/DataAwareControl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVariant>

#include <functional>

class QAction;
class QMenu;

// What the controls share: the link and its settings.
template <class Base>
class DataControl : public Base, public DataAwareControl {
public:
    explicit DataControl(QWidget *parent)
        : Base(parent),
          m_link(new FieldDataLink(this))
    {
    }
    ~DataControl() override
    {
        m_link->onDataChange = nullptr;
        m_link->onReadOnlyChange = nullptr;
        m_link->setParent(nullptr);
        delete m_link;
    }

    void setDataSource(DataSource *source) { m_link->setDataSource(source); }
    DataSource *dataSource() const { return m_link->dataSource(); }
    void setDataField(const QString &name) { m_link->setDataField(name); }
    QString dataField() const { return m_link->dataField(); }
    // The bound field of the open dataset; none while it is closed or has no such field.
    Field *field() const { return m_link->field(); }
    FieldDataLink *dataLink() const { return m_link; }
    // Given a data source and a field name; an unbound control follows its own read-only switch.
    bool isBound() const { return dataSource() && !dataField().isEmpty(); }

    QWidget *controlWidget() override { return this; }
    DataSource *controlDataSource() const override { return m_link->dataSource(); }
    bool showsField(const Field *field) const override { return m_link->showsField(field); }
    bool bindField(DataSource *source, const QString &field) override
    {
        m_link->setDataSource(source);
        m_link->setDataField(field);
        return true;
    }

protected:
    // The read-only state may depend on what changed meanwhile (auto-edit switched).
    void focusInEvent(QFocusEvent *event) override
    {
        m_link->updateReadOnly();
        Base::focusInEvent(event);
    }

    FieldDataLink *m_link;
};

// A one-line editor of a field. Unfocused it shows the field's display text, focused and
// writable its edit text. A text the field cannot take (letters in a number) stays in the
// control and is reported when the control is left, or by updateData before a post.
class DBEdit : public DataControl<QLineEdit> {
    Q_OBJECT
public:
    explicit DBEdit(QWidget *parent = nullptr);

    // The control's own read-only switch (isReadOnly tells the state in force). A control
    // switched read-only only shows a value: it looks so, and Tab passes it by (a click still
    // selects its text to copy).
    void setReadOnly(bool on);
    // A typed text not yet written into the field.
    bool hasPendingText() const { return m_pending; }
    // The text the field takes. With an input mask (QLineEdit::setInputMask, "inputMask" in a
    // form) it keeps the mask's literals between the characters typed, drops those after the
    // last one, and is empty when nothing was typed.
    QString fieldText() const;
    void updateData() override;

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void load();
    void onTextChanged(const QString &text);
    void onTextEdited(const QString &text);
    void onEditingFinished();
    bool commit(const QString &text);

    bool m_pending = false;
    bool m_reporting = false;
};

// A multi-line editor of a text field.
class DBMemo : public DataControl<QPlainTextEdit> {
    Q_OBJECT
public:
    explicit DBMemo(QWidget *parent = nullptr);
    void setReadOnly(bool on) { m_link->setReadOnly(on); }

private:
    void load();
    void onTextChanged();
};

// A check box of a field: checked when the field holds valueChecked. A Null or any other
// value shows unchecked. Defaults: true and false (Boolean fields); for code fields set the
// codes ("I" / "N").
class DBCheckBox : public DataControl<QCheckBox> {
    Q_OBJECT
    Q_PROPERTY(bool readOnly READ isReadOnly WRITE setReadOnly)
public:
    explicit DBCheckBox(QWidget *parent = nullptr);

    QVariant valueChecked() const { return m_checked; }
    void setValueChecked(const QVariant &value);
    QVariant valueUnchecked() const { return m_unchecked; }
    void setValueUnchecked(const QVariant &value);
    void setReadOnly(bool on) { m_link->setReadOnly(on); }
    bool isReadOnly() const { return m_readOnly; }

protected:
    void nextCheckState() override;

private:
    void load();
    void onToggled(bool checked);
    void onClicked();

    QVariant m_checked = true;
    QVariant m_unchecked = false;
    bool m_readOnly = false;
};

// The drop-down lists of a field: while read-only they refuse the popup, typing, the wheel
// and clicks (navigation keys still move the focus).
class DataComboBox : public DataControl<QComboBox> {
public:
    explicit DataComboBox(QWidget *parent)
        : DataControl<QComboBox>(parent)
    {
    }

    void setReadOnly(bool on) { m_link->setReadOnly(on); }
    bool isReadOnly() const { return m_readOnly; }
    // On, the list drops down also while the box is read-only (to look, not to choose).
    void setDropDownWhileReadOnly(bool on) { m_dropDownWhileReadOnly = on; }
    bool dropDownWhileReadOnly() const { return m_dropDownWhileReadOnly; }

    void showPopup() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

    bool m_readOnly = false;
    bool m_dropDownWhileReadOnly = false;
};

// A drop-down list of a field: the items' texts are shown, their data (addItem(text,
// value)) is stored; an item without data stores its text. A value that no item holds, and
// Null, show no item.
class DBComboBox : public DataComboBox {
    Q_OBJECT
    Q_PROPERTY(bool readOnly READ isReadOnly WRITE setReadOnly)
public:
    explicit DBComboBox(QWidget *parent = nullptr);

    // The stored value of an item (Null for -1).
    QVariant valueAt(int index) const;
    // Re-reads the field after the items changed.
    void refreshValue() { m_link->reload(); }

private:
    void load();
    void onIndexChanged(int index);
    void onActivated(int index);
};

// A drop-down list of the records of a lookup data source: it shows listField and stores
// keyField in the bound field. Without a data source it holds its own key value (filters,
// dialogs). A key the list does not hold shows no text.
class DBLookupComboBox : public DataComboBox {
    Q_OBJECT
    Q_PROPERTY(bool readOnly READ isReadOnly WRITE setReadOnly)
public:
    explicit DBLookupComboBox(QWidget *parent = nullptr);
    ~DBLookupComboBox() override;

    void setListSource(DataSource *source);
    DataSource *listSource() const { return m_listSource; }
    void setKeyField(const QString &name);
    QString keyField() const { return m_keyField; }
    // The shown field (the first of several names separated by ";").
    void setListField(const QString &name);
    QString listField() const { return m_listField; }
    // The list (its key and shown field) and the field the box edits, in one call.
    void bindLookup(DataSource *list, const QString &keyField, const QString &shownField, DataSource *source,
                    const QString &dataField);

    // The key the box holds: the bound field's value, or its own.
    QVariant keyValue() const { return m_keyValue; }
    // Selects the record of the key (no text when the list has none); a bound box writes
    // it into the field while the dataset is being edited.
    void setKeyValue(const QVariant &value);
    // The shown text of the selected record; empty when none.
    QString displayText() const { return currentIndex() >= 0 ? currentText() : QString(); }

    // Reads the list again (the lookup dataset's rows).
    void refreshList();

Q_SIGNALS:
    void keyValueChanged(const QVariant &value);

private:
    void load();
    void selectKey(const QVariant &key);
    void onIndexChanged(int index);
    void onActivated(int index);
    void setOwnKey(const QVariant &value);
    void refreshListLater();

    QPointer<DataSource> m_listSource;
    QString m_keyField;
    QString m_listField;
    QVariant m_keyValue;
    bool m_rebuilding = false;
};

// Typing a date into a picker section by section, as "1980.05.12", "19800512" or
// "1980-05-12": start() makes the next keys type from the first section (the year) on; "-",
// "/" and "," stand for "."; a separator typed right after a section filled up and moved on
// by itself is taken as already typed.
class DateTyping {
public:
    explicit DateTyping(QDateTimeEdit *edit)
        : m_edit(edit)
    {
    }
    // The picker left its empty state for a key: that key and the next ones type the date.
    void start();
    // Handles event with the picker's own key handling (base).
    void press(QKeyEvent *event, const std::function<void(QKeyEvent *)> &base);

private:
    QDateTimeEdit *m_edit;
    bool m_movedOn = false;
};

// A date (or date-and-time, or time) picker of a field with an empty state: a Null field
// shows the mask "____.__.__" ("__:__:__" for a time). Delete empties the field of a record
// being edited; a key pressed on the mask of an edited record starts from today's date and
// types from the year on (DateTyping). Its
// menu offers "Törlés" (empty the field) and "Mai nap" (today, midnight).
class DBDateTimePicker : public DataControl<QDateTimeEdit> {
    Q_OBJECT
public:
    enum Kind { Date, DateTime, Time };

    explicit DBDateTimePicker(QWidget *parent = nullptr, Kind kind = Date);

    Kind kind() const { return m_kind; }
    void setReadOnly(bool on) { m_link->setReadOnly(on); }
    // True while the picker shows the empty mask.
    bool isNull() const;
    // The date and time shown; today (midnight with TimeNull) while the mask shows.
    QDateTime shownDateTime() const;
    // The time of day stays at midnight (default on); false sets the current time.
    void setTimeNull(bool on);
    bool timeNull() const { return m_timeNull; }
    QString emptyMask() const;

    QAction *clearAction() const { return m_clear; }
    QAction *todayAction() const { return m_today; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    static QDateTime nullDateTime();
    void load();
    void onDateTimeChanged(const QDateTime &value);
    QVariant fieldValueOf(const QDateTime &value) const;
    QDateTime today() const;
    // Writes value into the field and shows the field again.
    void writeShown(const QVariant &value);
    void clearField();
    void setToday();

    Kind m_kind;
    DateTyping m_typing{this};
    bool m_timeNull = true;
    QMenu *m_menu = nullptr;
    QAction *m_clear = nullptr;
    QAction *m_today = nullptr;
};
