/*
 * Ties Qt input widgets to dataset fields, each through its own m_link. The link's onDataChange
 * callback loads the field into the widget, and the widget's change signals write back through the
 * link. While the link is loading, those signals are ignored, so showing a value doesn't write it
 * again. In a record already being edited a change is written directly; in a browsed one a user's
 * change must first start editing, and a refusal reloads the field. The lookup box also rebuilds
 * its rows from a second dataset, and the date picker uses one reserved moment to stand for an
 * empty field.
 */
#include "platform/ui/DBControls.h"

#include "platform/data/IntegerValue.h"

#include <QAction>
#include <QCalendarWidget>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPalette>
#include <QTimer>
#include <QWheelEvent>

namespace {

bool isNullValue(const QVariant &v)
{
    return !v.isValid() || v.isNull();
}

bool isNumber(const QVariant &v)
{
    return isIntegerValue(v) || v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
}

// Two values of the same meaning: numbers by value, money exactly, texts as given.
bool sameValue(const QVariant &a, const QVariant &b)
{
    // Null equals only null; it matches neither 0 nor an empty text that isn't null.
    if (isNullValue(a) || isNullValue(b))
        return isNullValue(a) && isNullValue(b);
    // Money is never matched with a plain number here, even of equal amount, so callers must bring
    // both sides to one kind first, as fieldHolds does with coerce.
    if (a.metaType() == QMetaType::fromType<Currency>() || b.metaType() == QMetaType::fromType<Currency>()) {
        if (a.metaType() == b.metaType())
            return a.value<Currency>() == b.value<Currency>();
        return false;
    }
    if (isNumber(a) && isNumber(b)) {
        // Integer 3 and double 3.0 match as doubles. Two integers are compared as 64-bit values
        // instead, because 9007199254740993 and 9007199254740992 would become the same double.
        if (a.typeId() == QMetaType::Double || a.typeId() == QMetaType::Float || b.typeId() == QMetaType::Double
            || b.typeId() == QMetaType::Float)
            return a.toDouble() == b.toDouble();
        return a.toLongLong() == b.toLongLong();
    }
    // One text is enough to compare as texts: "5" matches the number 5, but "05" doesn't.
    if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString)
        return a.toString() == b.toString();
    return a == b;
}

// Whether the field holds candidate (converted to the field's kind; texts of text fields
// without regard to case).
bool fieldHolds(const Field *field, const QVariant &candidate)
{
    if (!field)
        return false;
    QVariant c;
    // A candidate that can't be converted to the field's kind can't be what the field holds, so
    // the exception means no match rather than an error.
    try {
        c = field->coerce(candidate);
    } catch (const std::exception &) {
        return false;
    }
    const QVariant v = field->value();
    if (isNullValue(c) || isNullValue(v))
        return isNullValue(c) && isNullValue(v);
    if (v.typeId() == QMetaType::QString && c.typeId() == QMetaType::QString)
        return v.toString().compare(c.toString(), Qt::CaseInsensitive) == 0;
    return sameValue(v, c);
}

// A key that changes the value of a picker or a list.
bool isChangingKey(const QKeyEvent *event)
{
    // Backspace and Delete are listed by key because they carry no printable text, so the test
    // below would miss them. Enter, Tab and Escape fall through both tests and count as not
    // changing.
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Space: return true;
    default: break;
    }
    const QString text = event->text();
    return !text.isEmpty() && text.at(0).isPrint();
}

// Whether the control's change goes into the field. A change of the user edits the record
// (one the record refuses shows the field again); one made by code waits for the next load.
bool changeToWrite(FieldDataLink *link, const QWidget *control)
{
    if (link->isLoading() || !link->field())
        return false;
    if (!link->isEditing()) {
        // Focus is what tells a user's change from one made by code when the record is only
        // browsed. In a record being edited this isn't asked, and changes made by code are written
        // too.
        if (!isFocusedInWindow(control))
            return false;
        if (!link->edit()) {
            link->reload();
            return false;
        }
    }
    return true;
}

} // namespace

// ---------------------------------------------------------------------------
// DBEdit

DBEdit::DBEdit(QWidget *parent)
    : DataControl<QLineEdit>(parent)
{
    m_link->onDataChange = [this] { load(); };
    // An unbound edit has no field to limit it, so only the link's own read-only flag counts.
    m_link->onReadOnlyChange = [this](bool ro) { QLineEdit::setReadOnly(isBound() ? ro : m_link->readOnly()); };
    connect(this, &QLineEdit::textChanged, this, &DBEdit::onTextChanged);
    connect(this, &QLineEdit::textEdited, this, &DBEdit::onTextEdited);
    connect(this, &QLineEdit::editingFinished, this, &DBEdit::onEditingFinished);
    m_link->reload();
}

void DBEdit::setReadOnly(bool on)
{
    m_link->setReadOnly(on);
    // A read-only edit drops out of the tab order but can still be clicked, so its text can be
    // selected and copied.
    setFocusPolicy(on ? Qt::ClickFocus : Qt::StrongFocus);
    QPalette shown;
    // Only the base colour is overridden. When read-only is switched off, the empty palette brings
    // the inherited colours back.
    if (on)
        shown.setBrush(QPalette::Base, palette().brush(QPalette::Window));
    setPalette(shown);
}

void DBEdit::load()
{
    // Loading shows the field's value again, so text that the field had refused is given up here.
    m_pending = false;
    Field *f = field();
    if (!f) {
        setText(QString());
        return;
    }
    // The editable form of the value is shown only while the user can type into it; otherwise the
    // display form is. Gaining or losing focus therefore needs a reload, which the focus handlers
    // do.
    const bool editable = hasFocus() && !m_link->effectiveReadOnly();
    // A text field of size 10 accepts 10 characters; other kinds, and texts without a size, get
    // QLineEdit's default limit.
    setMaxLength(f->kind() == FieldKind::String && f->size() > 0 ? f->size() : 32767);
    const QString shown = editable ? f->editText() : f->displayText();
    // Setting the same text again would move the cursor to the end while the user is typing, since
    // a write may lead back here.
    if (shown != fieldText())
        setText(shown);
}

// Tries to store the text without bothering the user. Half-typed input may be refused on the way
// to a valid value, so a refusal only sets m_pending. The text stays in the box, and
// onEditingFinished or updateData tries again.
bool DBEdit::commit(const QString &text)
{
    try {
        m_link->writeText(text);
        m_pending = false;
        return true;
    } catch (const DatasetError &) {
        m_pending = true;
    } catch (const EAbort &) {
        m_pending = true;
    }
    return false;
}

QString DBEdit::fieldText() const
{
    const QString mask = inputMask();
    if (mask.isEmpty())
        return text();
    // text() holds the typed characters and every literal; the literals after the last typed
    // character are the mask's, not the value's.
    QString typed = text();
    // With the mask "0000.00.00" and only "2024" typed, text() gives "2024.."; both periods are
    // dropped and "2024" goes to the field. Letters and digits stop the loop, so typed ones are
    // kept.
    while (!typed.isEmpty() && !typed.back().isLetterOrNumber() && mask.contains(typed.back()))
        typed.chop(1);
    return typed;
}

void DBEdit::onTextChanged(const QString &)
{
    if (m_link->isLoading() || !field())
        return;
    // Also runs for setText called by code, but stores only when the record is already being
    // edited. Typing into a browsed record is left to onTextEdited, as textEdited is emitted for
    // the user's changes alone.
    if (m_link->isEditing())
        commit(fieldText());
}

void DBEdit::onTextEdited(const QString &)
{
    if (m_link->isLoading() || !field() || m_link->isEditing())
        return;
    // The user typed into a browsed record: edit it, or take the change back.
    if (!m_link->edit()) {
        m_link->reload();
        return;
    }
    commit(fieldText());
}

void DBEdit::onEditingFinished()
{
    // The message shown below takes the focus and can make the edit finish a second time;
    // m_reporting keeps that from raising a second message.
    if (!m_pending || m_reporting || !m_link->isEditing())
        return;
    try {
        m_link->writeText(fieldText());
        m_pending = false;
    } catch (const DatasetError &e) {
        m_reporting = true;
        reportDataError(e.message());
        m_reporting = false;
        // Focus is still moving when this runs, so taking it back waits until control returns to
        // the event loop.
        QTimer::singleShot(0, this, [this] { setFocus(Qt::OtherFocusReason); });
    } catch (const EAbort &) {
    }
}

// Writes text that is still pending and lets a refusal reach the caller, unlike onEditingFinished,
// which reports it itself. The focus goes to the edit first, so the user lands on the refused
// value.
void DBEdit::updateData()
{
    if (!m_pending || !m_link->isEditing())
        return;
    try {
        m_link->writeText(fieldText());
        m_pending = false;
    } catch (const DatasetError &) {
        setFocus(Qt::OtherFocusReason);
        throw;
    }
}

void DBEdit::focusInEvent(QFocusEvent *event)
{
    // A reload switches from the display form to the editable form, but it would wipe refused text
    // the user came back to correct. In that case only the read-only state is refreshed.
    if (!m_pending)
        m_link->reload();
    else
        m_link->updateReadOnly();
    QLineEdit::focusInEvent(event);
}

void DBEdit::focusOutEvent(QFocusEvent *event)
{
    // The base class goes first because it can emit editingFinished, which gets a last chance to
    // store pending text. Only when nothing is pending afterwards may the reload replace the text
    // with its display form.
    QLineEdit::focusOutEvent(event);
    if (!m_pending && !m_reporting)
        m_link->reload();
}

// ---------------------------------------------------------------------------
// DBMemo

DBMemo::DBMemo(QWidget *parent)
    : DataControl<QPlainTextEdit>(parent)
{
    // Tab moves on to the next control instead of putting a tab character into the text.
    setTabChangesFocus(true);
    m_link->onDataChange = [this] { load(); };
    m_link->onReadOnlyChange = [this](bool ro) { QPlainTextEdit::setReadOnly(ro); };
    connect(this, &QPlainTextEdit::textChanged, this, &DBMemo::onTextChanged);
    m_link->reload();
}

void DBMemo::load()
{
    Field *f = field();
    const QString text = f ? f->asString() : QString();
    // setPlainText resets the cursor and the undo history, so it is skipped when the memo already
    // shows the field's text.
    if (text != toPlainText())
        setPlainText(text);
}

void DBMemo::onTextChanged()
{
    if (!changeToWrite(m_link, this))
        return;
    try {
        m_link->writeText(toPlainText());
    } catch (const DatasetError &e) {
        // A memo has no pending state: each change is tried at once and a refusal is reported
        // immediately, while the typed text stays.
        reportDataError(e.message());
    } catch (const EAbort &) {
    }
}

// ---------------------------------------------------------------------------
// DBCheckBox

DBCheckBox::DBCheckBox(QWidget *parent)
    : DataControl<QCheckBox>(parent)
{
    m_link->onDataChange = [this] { load(); };
    // QCheckBox has no read-only mode of its own, so the flag is kept here and checked in
    // nextCheckState.
    m_link->onReadOnlyChange = [this](bool ro) { m_readOnly = ro; };
    connect(this, &QCheckBox::toggled, this, &DBCheckBox::onToggled);
    connect(this, &QCheckBox::clicked, this, &DBCheckBox::onClicked);
    m_link->reload();
}

void DBCheckBox::setValueChecked(const QVariant &value)
{
    // The tick depends on comparing the field with this value, so the field has to be shown again.
    m_checked = value;
    m_link->reload();
}

void DBCheckBox::setValueUnchecked(const QVariant &value)
{
    m_unchecked = value;
    m_link->reload();
}

void DBCheckBox::load()
{
    Field *f = field();
    // A null field shows as unticked, and so does one that holds neither of the two values.
    setChecked(f && !f->isNull() && fieldHolds(f, m_checked));
}

void DBCheckBox::nextCheckState()
{
    if (m_readOnly)
        return;
    QCheckBox::nextCheckState();
}

void DBCheckBox::onToggled(bool checked)
{
    // On a click, toggled comes before clicked. In a record being edited the value is written here
    // and onClicked then returns; in a browsed record this slot returns and onClicked writes.
    if (m_link->isLoading() || !field() || !m_link->isEditing())
        return;
    m_link->write(checked ? m_checked : m_unchecked, false);
}

void DBCheckBox::onClicked()
{
    if (m_link->isLoading() || !field() || m_link->isEditing())
        return;
    // The record isn't being edited yet, so write gets true here and false in onToggled. If it
    // fails, the reload puts the old tick back.
    if (!m_link->write(isChecked() ? m_checked : m_unchecked, true))
        m_link->reload();
}

// ---------------------------------------------------------------------------
// DBComboBox

DBComboBox::DBComboBox(QWidget *parent)
    : DataComboBox(parent)
{
    setEditable(false);
    m_link->onDataChange = [this] { load(); };
    m_link->onReadOnlyChange = [this](bool ro) { m_readOnly = ro; };
    connect(this, &QComboBox::currentIndexChanged, this, &DBComboBox::onIndexChanged);
    connect(this, &QComboBox::activated, this, &DBComboBox::onActivated);
    m_link->reload();
}

QVariant DBComboBox::valueAt(int index) const
{
    if (index < 0 || index >= count())
        return QVariant();
    const QVariant item = itemData(index);
    // An item without data stands for its own text, so a plain list of texts works without setting
    // values.
    return item.isValid() ? item : QVariant(itemText(index));
}

void DBComboBox::load()
{
    Field *f = field();
    int found = -1;
    if (f && !f->isNull()) {
        // The first matching item wins when several hold the same value. A null field, or a value
        // not in the list, leaves the box with no selection.
        for (int i = 0; i < count() && found < 0; ++i)
            if (fieldHolds(f, valueAt(i)))
                found = i;
    }
    setCurrentIndex(found);
}

void DBComboBox::onIndexChanged(int index)
{
    if (m_link->isLoading() || !field() || !m_link->isEditing())
        return;
    m_link->write(valueAt(index), false);
}

void DBComboBox::onActivated(int index)
{
    // activated is emitted even when the user picks the current item again; the last test keeps
    // that from putting a browsed record into editing.
    if (m_link->isLoading() || !field() || m_link->isEditing() || fieldHolds(field(), valueAt(index)))
        return;
    if (!m_link->write(valueAt(index), true))
        m_link->reload();
}

void DataComboBox::showPopup()
{
    if (!m_readOnly || m_dropDownWhileReadOnly)
        QComboBox::showPopup();
}

void DataComboBox::keyPressEvent(QKeyEvent *event)
{
    // Keys that only move between controls must still work in a read-only box. Others are ignored,
    // which lets the parent widget handle them.
    if (m_readOnly && !isNavigationKey(event->key())) {
        event->ignore();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void DataComboBox::wheelEvent(QWheelEvent *event)
{
    // Ignoring the event lets a surrounding scroll area scroll instead of the box changing its
    // item.
    if (m_readOnly) {
        event->ignore();
        return;
    }
    QComboBox::wheelEvent(event);
}

void DataComboBox::mousePressEvent(QMouseEvent *event)
{
    if (m_readOnly && !m_dropDownWhileReadOnly) {
        // The base class would open the list, so it is bypassed and the box only takes the focus.
        setFocus(Qt::MouseFocusReason);
        event->accept();
        return;
    }
    QComboBox::mousePressEvent(event);
}

// ---------------------------------------------------------------------------
// DBLookupComboBox

DBLookupComboBox::DBLookupComboBox(QWidget *parent)
    : DataComboBox(parent)
{
    setEditable(false);
    m_link->onDataChange = [this] { load(); };
    m_link->onReadOnlyChange = [this](bool ro) { m_readOnly = isBound() ? ro : m_link->readOnly(); };
    connect(this, &QComboBox::currentIndexChanged, this, &DBLookupComboBox::onIndexChanged);
    connect(this, &QComboBox::activated, this, &DBLookupComboBox::onActivated);
    m_link->reload();
}

// The list's source can die while the box's base parts are being destroyed (both children of
// one window): no signal may reach this class's slots then.
DBLookupComboBox::~DBLookupComboBox()
{
    if (m_listSource) {
        disconnect(m_listSource, nullptr, this, nullptr);
        if (Dataset *ds = m_listSource->dataset())
            disconnect(ds, nullptr, this, nullptr);
    }
}

void DBLookupComboBox::bindLookup(DataSource *list, const QString &keyField, const QString &shownField,
                                  DataSource *source, const QString &dataField)
{
    // The list is set up before the data field, so the field's key can find its row as soon as it
    // arrives. refreshList also selects m_keyValue again, so a list that is filled later still
    // shows it.
    setListSource(list);
    setKeyField(keyField);
    setListField(shownField);
    setDataSource(source);
    setDataField(dataField);
}

void DBLookupComboBox::setListSource(DataSource *source)
{
    if (m_listSource == source)
        return;
    // The old source and its dataset are let go first; otherwise their changes would go on
    // rebuilding a list that no longer comes from them.
    if (m_listSource) {
        disconnect(m_listSource, nullptr, this, nullptr);
        if (Dataset *ds = m_listSource->dataset())
            disconnect(ds, nullptr, this, nullptr);
    }
    m_listSource = source;
    if (source) {
        if (Dataset *ds = source->dataset()) {
            connect(ds, &Dataset::reset, this, &DBLookupComboBox::refreshList);
            connect(ds, &Dataset::rowInserted, this, &DBLookupComboBox::refreshList);
            connect(ds, &Dataset::rowRemoved, this, &DBLookupComboBox::refreshList);
            connect(ds, &Dataset::rowChanged, this, &DBLookupComboBox::refreshList);
            connect(ds, &QObject::destroyed, this, &DBLookupComboBox::refreshListLater);
        }
        connect(source, &QObject::destroyed, this, &DBLookupComboBox::refreshListLater);
    }
    refreshList();
}

void DBLookupComboBox::setKeyField(const QString &name)
{
    m_keyField = name;
    refreshList();
}

void DBLookupComboBox::setListField(const QString &name)
{
    m_listField = name;
    refreshList();
}

void DBLookupComboBox::refreshList()
{
    // fetchAll can make the dataset emit the very signals that lead here, so a nested call returns
    // at once.
    if (m_rebuilding)
        return;
    m_rebuilding = true;
    {
        // clear() and addItem() change the current index. Under Loading, onIndexChanged ignores
        // that, so a rebuild can't write an empty or a wrong key into the field.
        FieldDataLink::Loading loading(*m_link);
        clear();
        Dataset *ds = m_listSource ? m_listSource->dataset() : nullptr;
        if (ds && ds->isActive()) {
            Field *key = ds->findField(m_keyField);
            // The list field may name several fields separated by ";": of "NAME; CODE" only "NAME"
            // is shown.
            Field *shown = ds->findField(m_listField.section(QLatin1Char(';'), 0, 0).trimmed());
            if (key && shown) {
                try {
                    ds->fetchAll();
                } catch (const std::exception &) {
                    // A failed read shows the rows read so far.
                }
                const int rows = ds->fetchedRowCount();
                for (int r = 0; r < rows; ++r)
                    addItem(shown->displayTextAt(r), key->valueAt(r));
            }
        }
        // The row is found by key rather than by index, because rows may have moved. If the key's
        // row is gone, nothing is selected but m_keyValue stays, so a later rebuild can find it
        // again.
        selectKey(m_keyValue);
    }
    m_rebuilding = false;
}

void DBLookupComboBox::refreshListLater()
{
    // Not at once: the list may go while the window around the box is being freed.
    QTimer::singleShot(0, this, &DBLookupComboBox::refreshList);
}

void DBLookupComboBox::selectKey(const QVariant &key)
{
    int found = -1;
    if (!isNullValue(key))
        for (int i = 0; i < count() && found < 0; ++i)
            if (sameValue(itemData(i), key))
                found = i;
    FieldDataLink::Loading loading(*m_link);
    setCurrentIndex(found);
}

void DBLookupComboBox::load()
{
    // An unbound box owns its key, and a reload must not clear it.
    if (!isBound())
        return;
    Field *f = field();
    const QVariant key = f ? f->value() : QVariant();
    setOwnKey(key);
    selectKey(key);
}

void DBLookupComboBox::setOwnKey(const QVariant &value)
{
    // Loading the same key again emits nothing. The new key is stored before the signal, so a
    // listener that asks for it gets the new one.
    const bool changed = !sameValue(m_keyValue, value) || isNullValue(m_keyValue) != isNullValue(value);
    m_keyValue = value;
    if (changed)
        Q_EMIT keyValueChanged(value);
}

void DBLookupComboBox::setKeyValue(const QVariant &value)
{
    // The key needs no row in the list: without one the box shows nothing selected but still keeps
    // the key. The field receives it only if the record is already being edited.
    selectKey(value);
    setOwnKey(isNullValue(value) ? QVariant() : value);
    if (isBound() && field() && m_link->isEditing())
        m_link->write(m_keyValue, false);
}

void DBLookupComboBox::onIndexChanged(int index)
{
    if (m_link->isLoading() || m_rebuilding)
        return;
    const QVariant key = index >= 0 ? itemData(index) : QVariant();
    if (!isBound()) {
        setOwnKey(key);
        return;
    }
    // The box takes over the key only after the field has accepted it, so keyValueChanged doesn't
    // announce a refused choice.
    if (field() && m_link->isEditing() && m_link->write(key, false))
        setOwnKey(key);
}

void DBLookupComboBox::onActivated(int index)
{
    if (m_link->isLoading() || !isBound() || !field() || m_link->isEditing())
        return;
    const QVariant key = index >= 0 ? itemData(index) : QVariant();
    if (fieldHolds(field(), key))
        return;
    if (m_link->write(key, true))
        setOwnKey(key);
    else
        m_link->reload();
}

// ---------------------------------------------------------------------------
// DateTyping

void DateTyping::start()
{
    m_movedOn = false;
    m_edit->setCurrentSectionIndex(0);
    m_edit->setSelectedSection(m_edit->sectionAt(0));
}

// Passes a key to the date edit through base and smooths out typed separators. Once a digit has
// completed a section and the edit has moved on, a separator typed out of habit would act on the
// next section, so one is swallowed. With "yyyy.MM.dd", if the last digit of "2024" moves the edit
// to the month, the "." after it does nothing, but a second "." reaches base.
void DateTyping::press(QKeyEvent *event, const std::function<void(QKeyEvent *)> &base)
{
    const QString text = event->text();
    const bool separator = text.size() == 1 && QStringLiteral(".-/,").contains(text.at(0));
    if (separator && m_movedOn) {
        m_movedOn = false;
        event->accept();
        return;
    }
    // The date formats here use a period, so "-", "/" and "," are passed on as one. The caller's
    // event takes over the accepted state of its replacement.
    if (separator && text != QStringLiteral(".")) {
        QKeyEvent dot(QEvent::KeyPress, Qt::Key_Period, event->modifiers(), QStringLiteral("."));
        base(&dot);
        event->setAccepted(dot.isAccepted());
        return;
    }
    const int before = m_edit->currentSectionIndex();
    base(event);
    // The index read before base shows whether this digit moved the edit on. Any other key clears
    // the flag, so only a separator typed directly after the digit is swallowed.
    m_movedOn = text.size() == 1 && text.at(0).isDigit() && m_edit->currentSectionIndex() != before;
}

// ---------------------------------------------------------------------------
// DBDateTimePicker

DBDateTimePicker::DBDateTimePicker(QWidget *parent, Kind kind)
    : DataControl<QDateTimeEdit>(parent),
      m_kind(kind)
{
    // The minimum must be nullDateTime(), because Qt shows the special value text exactly when the
    // edit stands at its minimum; that is how an empty field shows its mask. A field holding that
    // very moment would look empty too.
    setDateTimeRange(nullDateTime(), QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59)));
    switch (kind) {
    case Date:
        setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
        setCalendarPopup(true);
        break;
    case DateTime:
        setDisplayFormat(QStringLiteral("yyyy.MM.dd HH:mm"));
        setCalendarPopup(true);
        break;
    case Time: setDisplayFormat(QStringLiteral("HH:mm:ss")); break;
    }
    setSpecialValueText(emptyMask());

    m_menu = new QMenu(this);
    m_clear = m_menu->addAction(QStringLiteral("Törlés"));
    m_today = m_menu->addAction(QStringLiteral("Mai nap"));
    connect(m_clear, &QAction::triggered, this, [this] { clearField(); });
    connect(m_today, &QAction::triggered, this, [this] { setToday(); });

    m_link->onDataChange = [this] { load(); };
    // The menu items write through clearField and setToday rather than through the edit, so they
    // are disabled separately.
    m_link->onReadOnlyChange = [this](bool ro) {
        QDateTimeEdit::setReadOnly(ro);
        m_clear->setEnabled(!ro);
        m_today->setEnabled(!ro);
    };
    connect(this, &QDateTimeEdit::dateTimeChanged, this, &DBDateTimePicker::onDateTimeChanged);
    m_link->reload();
}

QDateTime DBDateTimePicker::nullDateTime()
{
    return QDateTime(QDate(1752, 9, 14), QTime(0, 0));
}

QString DBDateTimePicker::emptyMask() const
{
    switch (m_kind) {
    case Date: return QStringLiteral("____.__.__");
    case DateTime: return QStringLiteral("____.__.__ __:__");
    case Time: return QStringLiteral("__:__:__");
    }
    return QString();
}

bool DBDateTimePicker::isNull() const
{
    return dateTime() == nullDateTime();
}

QDateTime DBDateTimePicker::today() const
{
    // With m_timeNull set the day starts at 00:00; otherwise the current time is included.
    return QDateTime(QDate::currentDate(), m_timeNull ? QTime(0, 0) : QTime::currentTime());
}

QDateTime DBDateTimePicker::shownDateTime() const
{
    return isNull() ? today() : dateTime();
}

void DBDateTimePicker::setTimeNull(bool on)
{
    m_timeNull = on;
    // An empty picker stays empty, since giving it a time would turn the marker into a real value.
    if (isNull())
        return;
    const QDateTime value(date(), on ? QTime(0, 0) : QTime::currentTime());
    setDateTime(value);
}

void DBDateTimePicker::load()
{
    Field *f = field();
    if (!f || f->isNull()) {
        setDateTime(nullDateTime());
        return;
    }
    const QDateTime value = fieldDateTime(f, QDate(2000, 1, 1));
    if (value.isValid())
        setDateTime(value);
}

QVariant DBDateTimePicker::fieldValueOf(const QDateTime &value) const
{
    // The marker becomes a null value here, so it isn't stored as a date.
    if (value == nullDateTime() || !value.isValid())
        return QVariant();
    return dateTimeFieldValue(field(), value);
}

void DBDateTimePicker::onDateTimeChanged(const QDateTime &value)
{
    if (!changeToWrite(m_link, this))
        return;
    m_link->write(fieldValueOf(value), false);
}

// For values that come from code and not from the edit: the reload brings the picker in line with
// what the field now holds. The record must already be in editing.
void DBDateTimePicker::writeShown(const QVariant &value)
{
    m_link->write(value, false);
    m_link->reload();
}

void DBDateTimePicker::clearField()
{
    if (field() && m_link->edit())
        writeShown(QVariant());
}

void DBDateTimePicker::setToday()
{
    // The menu's today has no time of day, unlike today(), which can include the current one.
    if (field() && m_link->edit())
        writeShown(fieldValueOf(QDateTime(QDate::currentDate(), QTime(0, 0))));
}

void DBDateTimePicker::keyPressEvent(QKeyEvent *event)
{
    const auto base = [this](QKeyEvent *e) { QDateTimeEdit::keyPressEvent(e); };
    // Movement keys, keys without effect on the value, and a read-only picker don't start editing.
    if (isNavigationKey(event->key()) || !isChangingKey(event) || m_link->effectiveReadOnly()) {
        m_typing.press(event, base);
        return;
    }
    // Delete clears the whole field, not just the selected section, and leaves a browsed record
    // alone.
    if (event->key() == Qt::Key_Delete) {
        // Empties the field of a record being edited; nothing else.
        if (m_link->isEditing() && !isNull())
            writeShown(QVariant());
        event->accept();
        return;
    }
    if (!m_link->edit()) {
        event->accept();
        return;
    }
    // The edit would otherwise start from the marker date. Today is written first and the first
    // section selected, so a digit pressed in an empty picker begins to replace the year of
    // today's date, or the hour in a time picker.
    if (isNull()) {
        writeShown(fieldValueOf(today()));
        m_typing.start();
    }
    m_typing.press(event, base);
}

void DBDateTimePicker::mousePressEvent(QMouseEvent *event)
{
    // Editing starts before the base class sees the click, because the click may already change
    // the value through the arrows. If the record refuses, the picker only takes the focus.
    if (m_link->effectiveReadOnly() || !m_link->edit()) {
        setFocus(Qt::MouseFocusReason);
        event->accept();
        return;
    }
    // Read before the base class handles the click, which may change the value.
    const bool wasNull = isNull();
    QDateTimeEdit::mousePressEvent(event);
    // The calendar of an empty picker opens at today.
    if (wasNull && calendarPopup()) {
        if (QCalendarWidget *calendar = calendarWidget(); calendar && calendar->isVisible()) {
            // Signals are blocked so that preselecting today doesn't count as the user's choice;
            // the field stays empty until a day is picked.
            const QSignalBlocker blocker(calendar);
            calendar->setSelectedDate(QDate::currentDate());
        }
    }
}

void DBDateTimePicker::wheelEvent(QWheelEvent *event)
{
    // Unlike the keys, the wheel doesn't start editing, so scrolling a window across a picker
    // can't change a browsed record.
    if (!m_link->isEditing()) {
        event->ignore();
        return;
    }
    QDateTimeEdit::wheelEvent(event);
}

void DBDateTimePicker::contextMenuEvent(QContextMenuEvent *event)
{
    // Replaces the edit's standard menu. It also opens on a read-only picker, with both items
    // disabled.
    m_menu->exec(event->globalPos());
    event->accept();
}
