/*
 * Keeps a process-wide list of data-aware controls and the link that ties one control to one
 * field. Controls join the list on construction and leave it on destruction; finding, focusing and
 * updating them all walk that list in creation order. In FieldDataLink, signals of the data source
 * end in reload(), which sets the read-only state and then calls onDataChange, while write() first
 * brings the dataset into edit state when the user made the change. The Loading and Writing guards
 * keep the two directions from triggering each other.
 */
#include "platform/ui/DataAwareControl.h"

#include "platform/core/MessageBox.h"

#include <QAction>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QWidget>

namespace {

// Holds bare pointers and owns none of them. The list is built on first use, so a control may
// register at any point of the program's start.
QList<DataAwareControl *> &registry()
{
    static QList<DataAwareControl *> controls;
    return controls;
}

// Keeps the data source of a dataset action; a child of the action.
class ActionSourceLink : public QObject {
public:
    explicit ActionSourceLink(QAction *action)
        : QObject(action)
    {
        // The class has no Q_OBJECT of its own, so the object name is what tells this child from
        // the action's other children.
        setObjectName(name());
    }
    static QString name() { return QStringLiteral("kalvoraActionDataSource"); }
    QPointer<DataSource> source;
};

ActionSourceLink *sourceLinkOf(const QAction *action)
{
    return action ? action->findChild<ActionSourceLink *>(ActionSourceLink::name(), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

// Shows every tab page and stacked page on the way from the window down to w.
void showPagesOf(QWidget *w)
{
    // Collected from the outermost ancestor inward, so outer pages are switched before the pages
    // nested in them. The window itself is left out.
    QList<QWidget *> chain;
    for (QWidget *p = w; p && !p->isWindow(); p = p->parentWidget())
        chain.prepend(p);
    for (QWidget *p : std::as_const(chain)) {
        // A QTabWidget keeps its pages in an inner QStackedWidget. Its pages must be switched
        // through the tab widget, or the tab bar would not follow.
        auto *stack = qobject_cast<QStackedWidget *>(p->parentWidget());
        if (!stack)
            continue;
        if (auto *tabs = qobject_cast<QTabWidget *>(stack->parentWidget()))
            tabs->setCurrentWidget(p);
        else
            stack->setCurrentWidget(p);
    }
}

bool canTakeFocus(QWidget *w)
{
    // isHidden() rather than !isVisible(): a control on a tab page in the background is not hidden
    // itself and still qualifies, since focusField brings its page up.
    return w && w->isEnabled() && !w->isHidden() && w->focusPolicy() != Qt::NoFocus;
}

} // namespace

// ---------------------------------------------------------------------------
// Registry

DataAwareControl::DataAwareControl()
{
    registry() << this;
}

DataAwareControl::~DataAwareControl()
{
    registry().removeAll(this);
}

void DataAwareControl::focusField(const Field *)
{
    QWidget *w = controlWidget();
    if (!w)
        return;
    showPagesOf(w);
    w->setFocus(Qt::OtherFocusReason);
}

QList<DataAwareControl *> dataAwareControls()
{
    // Returns a copy, so controls created or destroyed while the caller iterates do not disturb
    // its loop; a pointer in the copy may still outlive its control.
    return registry();
}

DataAwareControl *dataAwareControlOf(const QWidget *w)
{
    // The innermost control wins: the line edit inside an editable combo box leads to the box. The
    // climb ends after the window, so a dialog's widgets never resolve to a control of its parent
    // window.
    for (const QWidget *p = w; p; p = p->parentWidget()) {
        for (DataAwareControl *c : std::as_const(registry()))
            if (c->controlWidget() == p)
                return c;
        if (p->isWindow())
            break;
    }
    return nullptr;
}

DataAwareControl *controlOfField(const Field *field)
{
    if (!field)
        return nullptr;
    // Order of preference: a field control that can take focus, then the first field control of
    // any state, then the first grid. With a disabled edit and a grid showing the field, the edit
    // is returned.
    DataAwareControl *first = nullptr;
    DataAwareControl *grid = nullptr;
    for (DataAwareControl *c : std::as_const(registry())) {
        if (!c->showsField(field))
            continue;
        if (!c->isFieldControl()) {
            if (!grid)
                grid = c;
            continue;
        }
        if (canTakeFocus(c->controlWidget()))
            return c;
        if (!first)
            first = c;
    }
    return first ? first : grid;
}

bool focusDataField(const Field *field)
{
    DataAwareControl *c = controlOfField(field);
    if (!c)
        return false;
    c->focusField(field);
    return true;
}

void updateDataControls(Dataset *dataset)
{
    if (!dataset)
        return;
    // updateData can run code that creates or destroys controls, so the loop walks a copy and
    // skips entries no longer registered. Nothing is caught here: an exception from one control
    // leaves the later ones without an update.
    const QList<DataAwareControl *> controls = registry();
    for (DataAwareControl *c : controls) {
        if (!registry().contains(c))
            continue;
        DataSource *source = c->controlDataSource();
        if (source && source->dataset() == dataset)
            c->updateData();
    }
}

bool controlsIntoRow(Dataset *dataset)
{
    if (!TryShowingError([&] { updateDataControls(dataset); }))
        return false;
    return true;
}

void setActionDataSource(QAction *action, DataSource *source)
{
    if (!action)
        return;
    // An action has at most one link, reused on later calls; a null source empties it but leaves
    // it in place.
    ActionSourceLink *link = sourceLinkOf(action);
    if (!link)
        link = new ActionSourceLink(action);
    link->source = source;
}

DataSource *actionDataSource(const QAction *action)
{
    const ActionSourceLink *link = sourceLinkOf(action);
    return link ? link->source.data() : nullptr;
}

bool isFocusedInWindow(const QWidget *control)
{
    if (!control)
        return false;
    // The window's own focus widget is asked, so the answer holds also while another window is
    // active.
    const QWidget *focus = control->window()->focusWidget();
    return focus && (focus == control || control->isAncestorOf(focus));
}

void reportDataError(const QString &message)
{
    SoundMessageDlg(message, mkError, MB_OK);
}

bool isNavigationKey(int key)
{
    // Up, Down and the page keys are left out because they change the selected item of a combo
    // box.
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta: return true;
    default: return false;
    }
}

// The field must not be null. A time of 14:30 becomes 14:30 on timeDay, a date becomes its
// midnight.
QDateTime fieldDateTime(const Field *field, const QDate &timeDay)
{
    switch (field->kind()) {
    case FieldKind::Date: return QDateTime(field->asDate(), QTime(0, 0));
    case FieldKind::Time: return QDateTime(timeDay, field->value().toTime());
    default: return field->asDateTime();
    }
}

QVariant dateTimeFieldValue(const Field *field, const QDateTime &value)
{
    // Without a field the value passes through whole, date and time.
    switch (field ? field->kind() : FieldKind::DateTime) {
    case FieldKind::Date: return value.date();
    case FieldKind::Time: return value.time();
    default: return value;
    }
}

// ---------------------------------------------------------------------------
// FieldDataLink

FieldDataLink::FieldDataLink(QWidget *control)
    : QObject(control),
      m_control(control)
{
}

void FieldDataLink::setDataSource(DataSource *source)
{
    if (m_source == source)
        return;
    // Also drops the lambda connections below, since they have this link as context; otherwise the
    // old source would go on reloading the control.
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    if (source) {
        connect(source, &DataSource::dataChanged, this, &FieldDataLink::dataChanged);
        // A cancelled edit brings the stored values back with nothing but a state change.
        connect(source, &DataSource::stateChanged, this, [this] {
            // During the link's own write a reload would replace what the user is just entering,
            // so only the read-only state follows.
            if (!isWriting())
                reload();
            else
                updateReadOnly();
        });
        // Not at once: the source may go while the window around the control is being freed.
        connect(source, &QObject::destroyed, this, [this] { QTimer::singleShot(0, this, [this] { reload(); }); });
    }
    reload();
}

void FieldDataLink::setDataField(const QString &name)
{
    m_fieldName = name;
    reload();
}

Dataset *FieldDataLink::dataset() const
{
    return m_source ? m_source->dataset() : nullptr;
}

Field *FieldDataLink::field() const
{
    // Looked up by name on each call and not cached, because the field objects may change when the
    // dataset is reopened.
    Dataset *ds = dataset();
    if (!ds || !ds->isActive() || m_fieldName.isEmpty())
        return nullptr;
    return ds->findField(m_fieldName);
}

bool FieldDataLink::showsField(const Field *f) const
{
    return f && !m_fieldName.isEmpty() && f->dataset() == dataset()
        && f->fieldName().compare(m_fieldName, Qt::CaseInsensitive) == 0;
}

void FieldDataLink::setReadOnly(bool on)
{
    m_readOnly = on;
    updateReadOnly();
}

bool FieldDataLink::isEditing() const
{
    Dataset *ds = dataset();
    return ds && ds->isEditing();
}

bool FieldDataLink::canModify() const
{
    Field *f = field();
    if (!f || !m_source || !m_source->isEnabled())
        return false;
    Dataset *ds = f->dataset();
    if (!ds->canModify() || f->isReadOnly() || !f->isDataField())
        return false;
    // A dataset that is only browsing counts as writable just when the source may start the edit
    // by itself.
    return ds->isEditing() || m_source->autoEdit();
}

bool FieldDataLink::edit()
{
    if (m_readOnly || !canModify())
        return false;
    if (isEditing())
        return true;
    bool ok = false;
    {
        // The state change raised by edit() arrives inside this scope and so does not reload the
        // old value over the user's input. The read-only state is refreshed after the guard has
        // ended.
        Writing writing(*this);
        try {
            ok = m_source->edit();
        } catch (const DatasetError &e) {
            reportDataError(e.message());
        } catch (const EAbort &) {
        } catch (const std::exception &e) {
            reportDataError(QString::fromUtf8(e.what()));
        }
    }
    updateReadOnly();
    return ok;
}

bool FieldDataLink::write(const QVariant &value, bool userChange, bool silent)
{
    // While a value is being loaded, the control's own change signals land here and must not go
    // back into the field.
    if (isLoading() || !field())
        return false;
    // A change made by the program never starts an edit; outside edit state it is dropped with
    // false.
    if (!isEditing()) {
        if (!userChange || !edit())
            return false;
    }
    // Fetched again because edit() runs dataset code that may have closed the dataset or replaced
    // its fields.
    Field *f = field();
    if (!f)
        return false;
    Writing writing(*this);
    try {
        f->setValue(value);
        return true;
    } catch (const DatasetError &e) {
        if (!silent)
            reportDataError(e.message());
    } catch (const EAbort &) {
    }
    return false;
}

// Unlike write(), starts no edit and catches nothing, so a text the field refuses reaches the
// caller as an exception.
void FieldDataLink::writeText(const QString &text)
{
    Field *f = field();
    if (!f)
        return;
    Writing writing(*this);
    f->setAsString(text);
}

void FieldDataLink::reload()
{
    // Comes first so that onDataChange already finds the current read-only state.
    updateReadOnly();
    if (onDataChange) {
        Loading loading(*this);
        onDataChange();
    }
}

void FieldDataLink::updateReadOnly()
{
    if (onReadOnlyChange)
        onReadOnlyChange(effectiveReadOnly());
}

void FieldDataLink::dataChanged(Field *f)
{
    // Changes caused by this link's own write are ignored, which leaves the text being typed
    // alone. A null field stands for the whole record and always reloads.
    if (isWriting())
        return;
    if (!f || showsField(f)) {
        reload();
        return;
    }
    // A calculated or lookup field may follow any other field.
    if (Field *mine = field(); mine && !mine->isDataField())
        reload();
}
