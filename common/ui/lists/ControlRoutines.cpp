/*
 * Works on edit windows through small stateless routines, with the buddy of a QLabel as the link
 * between a label and its control. A label without a buddy is handled alone. The key filters look
 * at one typed character and hand back what should reach the edit, with a null character to drop
 * it. The field and list helpers answer from the current state of the objects passed in. The tab
 * ordering asks TabSorrendTipus which children count, sorts them by place and then links them into
 * a chain.
 */
#include "common/ui/lists/ControlRoutines.h"

#include "common/ui/lists/BaseFrame.h"
#include "common/ui/lists/GridDataBase.h"
#include "common/ui/lists/SelectFrame.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"

#include <QAction>
#include <QApplication>
#include <QDateTimeEdit>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <algorithm>

void setLabelControlsVisible(const QList<QLabel *> &labels, bool b)
{
    for (QLabel *l : labels) {
        l->setVisible(b);
        if (QWidget *c = l->buddy())
            c->setVisible(b);
    }
}

void setLabelControlVisible(QLabel *label, bool b)
{
    label->setVisible(b);
    if (QWidget *c = label->buddy())
        c->setVisible(b);
}

void setLabelControlsEnabled(const QList<QLabel *> &labels, bool b)
{
    for (QLabel *l : labels)
        setLabelControlEnabled(l, b);
}

void setLabelControlEnabled(QLabel *label, bool b)
{
    label->setEnabled(b);
    if (QWidget *c = label->buddy())
        c->setEnabled(b);
}

void setLabelsColor(const QList<QLabel *> &labels, const QColor &color)
{
    for (QLabel *l : labels) {
        // The palette is copied, changed in one role and set back, so the label's other colours
        // stay.
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, color);
        l->setPalette(p);
    }
}

void setTextRed(QWidget *control, bool red)
{
    QPalette p = control->palette();
    // Going back takes the application's text colour, not the one the control had before it turned
    // red.
    p.setColor(QPalette::Text, red ? QColor(Qt::red) : QApplication::palette().color(QPalette::Text));
    control->setPalette(p);
}

void moveLabelControlLeft(QLabel *label, int left)
{
    // Label and control get the same left edge and keep their heights, which suits a label
    // standing above its control.
    label->move(left, label->y());
    if (QWidget *c = label->buddy())
        c->move(left, c->y());
}

void MoveLabelControl(QLabel *l1, QLabel *l2)
{
    // Taken before l1 moves, since afterwards the difference would be zero. With l1 at (10,20), l2
    // at (10,60) and no control for l2, the offset is (0,40) and a control at (80,20) lands at
    // (80,60).
    const QPoint offset = l2->pos() - l1->pos();
    l1->move(l2->pos());
    QWidget *c1 = l1->buddy();
    if (!c1)
        return;
    if (QWidget *c2 = l2->buddy())
        c1->move(c2->pos());
    else
        c1->move(c1->pos() + offset);
}

void MoveWFocusControl(QLabel *label, int left, int top, int width)
{
    // Must be worked out from the old place. A label going from (10,20) to (30,50) gives (20,30),
    // so a control at (90,18) ends at (110,48).
    const QPoint offset = QPoint(left, top) - label->pos();
    label->move(left, top);
    if (QWidget *c = label->buddy()) {
        c->move(c->pos() + offset);
        if (width != -1)
            c->resize(width, c->height());
    }
}

void MoveControl(QWidget *l1, QWidget *l2)
{
    // Positions count from the parent widget, so the two coincide on screen only when they share a
    // parent.
    l1->move(l2->pos());
}

void MoveControl(QWidget *control, int left, int top, int width)
{
    control->move(left, top);
    if (width != -1)
        control->resize(width, control->height());
}

void ResizeControlSize(QWidget *l1, QWidget *l2)
{
    l1->resize(l2->size());
}

namespace {

void lockEdit(QLineEdit *edit, bool b)
{
    // The callers pass the result of a cast, which is null when the label has no buddy or the
    // buddy is not a line edit; nothing is locked then.
    if (!edit)
        return;
    // QLineEdit::setReadOnly is not virtual, so a DBEdit is cast first to have the call made on
    // its own type.
    if (auto *db = qobject_cast<DBEdit *>(edit))
        db->setReadOnly(b);
    else
        edit->setReadOnly(b);
    QPalette p = edit->palette();
    p.setColor(QPalette::Base, b ? QColor(Qt::lightGray) : QColor(Qt::white));
    edit->setPalette(p);
}

} // namespace

void setLabelDBEditReadOnly(QLabel *label, bool b)
{
    lockEdit(qobject_cast<QLineEdit *>(label->buddy()), b);
}

void setLabelEditReadOnly(QLabel *label, bool b)
{
    lockEdit(qobject_cast<QLineEdit *>(label->buddy()), b);
}

void SetMenuEnabled(QMenuBar *menu, bool b)
{
    // Only the entries of the bar itself change; the actions inside the menus keep their own
    // state.
    for (QAction *a : menu->actions())
        a->setEnabled(b);
}

QChar KeyPhone(QChar key)
{
    // Character 8 is the backspace and has to pass, or typing could not be corrected. A plus sign
    // or a letter is dropped.
    if (key == QChar(8) || key == QLatin1Char(' ') || key == QLatin1Char('(') || key == QLatin1Char(')')
        || key == QLatin1Char('-') || key == QLatin1Char('/') || (key >= QLatin1Char('0') && key <= QLatin1Char('9')))
        return key;
    return QChar(0);
}

QChar KeyBillNumber(QChar key)
{
    // Narrower than KeyPhone: brackets and the slash are dropped, so "12-34" can be typed but
    // "12/34" cannot.
    if (key == QChar(8) || key == QLatin1Char(' ') || key == QLatin1Char('-')
        || (key >= QLatin1Char('0') && key <= QLatin1Char('9')))
        return key;
    return QChar(0);
}

namespace {

// Where a typed character lands: a selection is replaced from its start.
int typingPosition(const QLineEdit *edit)
{
    return edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
}

} // namespace

QChar CapitalizeTextBox(const QLineEdit *edit, QChar key)
{
    const int pos = typingPosition(edit);
    const QString text = edit->text();
    if (pos <= 0 || text.isEmpty())
        return key.toUpper();
    // Looks at the character left of the typing place, with the place capped at the text's length.
    // In "anna maria" with "maria" selected the place is 5, the character before it is the blank,
    // and the key becomes a capital.
    const QChar before = text.at(std::min<int>(pos, text.size()) - 1);
    return before == QLatin1Char(' ') || before == QLatin1Char('-') ? key.toUpper() : key;
}

QChar CapitalizeFirstCharTextBox(const QLineEdit *edit, QChar key)
{
    return typingPosition(edit) <= 0 ? key.toUpper() : key;
}

void DelForLookup(DBLookupComboBox *lookup, int key)
{
    if (key != Qt::Key_Delete || !lookup->dataSource() || !lookup->dataSource()->dataset())
        return;
    Dataset *ds = lookup->dataSource()->dataset();
    // Outside an edit the key does nothing, so Delete on a record that is only being viewed does
    // not change it.
    if (Field *f = ds->findField(lookup->dataField()); f && ds->isEditing())
        f->clear();
}

void setValue(int direction, int &value, Field *field)
{
    if (direction <= 0)
        field->setValue(value);
    else
        value = field->asInteger();
}

void setValue(int direction, bool &value, Field *field)
{
    if (direction <= 0)
        field->setValue(value);
    else
        value = field->asBoolean();
}

void SetReqAll(Dataset *query, bool b)
{
    for (Field *f : query->fields())
        f->setRequired(b);
}

void SetReqFields(const QList<Field *> &fields, bool b)
{
    for (Field *f : fields)
        f->setRequired(b);
}

int IsCBItemsChecked(const QListWidget *list)
{
    int checked = 0;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked)
            ++checked;
    // Partly checked items do not count as checked. Of three items, three checked give 1, one
    // checked gives 2, and a single partly checked one gives 0.
    if (checked == list->count())
        return 1;
    return checked > 0 ? 2 : 0;
}

int GetColumnIndexByName(const DBGrid *grid, const QString &fieldName, bool reverse)
{
    const int count = grid->datasetModel()->columnCount();
    for (int i = 0; i < count; ++i) {
        // With reverse the search runs from the right, but the result is still the real column
        // index: among five columns the first one tried is 4.
        const int c = reverse ? count - 1 - i : i;
        const Field *f = grid->columnField(c);
        if (f && f->fieldName().compare(fieldName, Qt::CaseInsensitive) == 0)
            return c;
    }
    return -1;
}

QString GetSerializedData(const QList<QWidget *> &controls)
{
    QString result;
    for (QWidget *w : controls) {
        if (auto *edit = qobject_cast<DBEdit *>(w)) {
            result += edit->text();
        } else if (auto *lookup = qobject_cast<DBLookupComboBox *>(w)) {
            result += lookup->keyValue().toString();
        } else if (auto *picker = qobject_cast<DBDateTimePicker *>(w)) {
            if (Field *f = picker->field())
                result += f->displayText();
        } else {
            _log(QStringLiteral("GetSerializedData"),
                 QStringLiteral("GetSerializedData: nincs kezelve egy típus: ")
                     + QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + w->objectName());
        }
        // The separator follows unhandled controls too, so each control keeps its position. An
        // edit with "A", an unhandled control and a lookup with key 7 give "A||7|"; for a lookup
        // the key counts, not the shown text.
        result += QLatin1Char('|');
    }
    return result;
}

void _createLog()
{
}

void _log(const QString &tag, const QString &text)
{
    Q_UNUSED(tag);
    Q_UNUSED(text);
}

QString TabSorrendTipus(const QWidget *control)
{
    // These casts also accept classes derived from the frames, while the table below needs the
    // exact class name.
    if (qobject_cast<const TframeBase *>(control) || qobject_cast<const TFrameGridDataBase *>(control)
        || qobject_cast<const TframeSelect *>(control))
        return QStringLiteral("tframe");
    static const QHash<QString, QString> types{
        {QStringLiteral("DBEdit"), QStringLiteral("tdbedit")},
        {QStringLiteral("DBLookupComboBox"), QStringLiteral("tdblookupcombobox")},
        {QStringLiteral("DBCheckBox"), QStringLiteral("tdbcheckbox")},
        {QStringLiteral("DBDateTimePicker"), QStringLiteral("tdbdatetimepicker")},
        {QStringLiteral("TDBDateTimePicker"), QStringLiteral("tdbdatetimepicker")},
        {QStringLiteral("QDateTimeEdit"), QStringLiteral("tdatetimepicker")},
        {QStringLiteral("QDateEdit"), QStringLiteral("tdatetimepicker")},
        {QStringLiteral("TNullableDateTimePicker"), QStringLiteral("tdatetimepicker")},
        {QStringLiteral("QLineEdit"), QStringLiteral("tedit")},
        {QStringLiteral("QPushButton"), QStringLiteral("tbutton")},
        {QStringLiteral("ActionButton"), QStringLiteral("tbitbtn")},
        {QStringLiteral("DBComboBox"), QStringLiteral("tdbcombobox")},
        {QStringLiteral("QFrame"), QStringLiteral("tpanel")},
        {QStringLiteral("QWidget"), QStringLiteral("tpanel")},
    };
    // A class that is not in the table gives an empty text even if its base class is there, and
    // TabSorrend then passes over it.
    return types.value(QString::fromLatin1(control->metaObject()->className()));
}

QList<QWidget *> TabSorrend(QWidget *form, QWidget *ct)
{
    Q_UNUSED(form);
    struct Row {
        QWidget *control;
        int ptop;
        int pleft;
    };
    QList<Row> rows;
    // Controls inside a nested panel are not reached; the panel takes one place in the order, and
    // its contents need a call of their own.
    for (QWidget *w : ct->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (w->isWindow() || TabSorrendTipus(w).isEmpty())
            continue;
        // Frames rank by their row like every other control.
        rows.append({w, w->y() / 10, w->x()});
    }
    // Rows are bands of ten pixels, so small differences in height do not upset the order. Tops of
    // 42 and 48 are both row 4 and go by their left edge, while 49 and 50 fall into rows 4 and 5.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Row &a, const Row &b) { return a.ptop != b.ptop ? a.ptop < b.ptop : a.pleft < b.pleft; });
    QList<QWidget *> order;
    for (int i = 0; i < rows.size(); ++i) {
        rows[i].control->setProperty("TabOrder", i);
        // Each call links one pair, so the chain has to be built in the final order, each control
        // after the one before it.
        if (!order.isEmpty())
            QWidget::setTabOrder(order.last(), rows[i].control);
        order << rows[i].control;
    }
    return order;
}
