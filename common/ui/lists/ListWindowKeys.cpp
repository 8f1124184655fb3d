/*
 * Sorts the events of a window's widgets into three answers: consumed, passed on to the widget, or
 * not handled here. Only key presses, wheel turns and tooltip requests of the window or its
 * descendants get past the first checks. Wheel and tooltip work directly on the pane's grid and
 * dataset, while keys end in the hooks the window has set, so those must be filled in before
 * events arrive.
 */
#include "common/ui/lists/ListWindowKeys.h"

#include "common/ui/lists/ListPane.h"
#include "common/model/base/DBCommFunc.h"
#include "platform/data/Dataset.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWheelEvent>

ListWindowKeys::ListWindowKeys(QWidget &window)
    : m_window(window)
{
}

std::optional<bool> ListWindowKeys::filter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::Wheel && type != QEvent::ToolTip)
        return std::nullopt;
    auto *w = qobject_cast<QWidget *>(watched);
    if (!w || (w != &m_window && !m_window.isAncestorOf(w)))
        return std::nullopt;

    ListPane *gridPane = nullptr;
    for (ListPane *pane : panes())
        if (w == pane->grid->viewport())
            gridPane = pane;
    if (type == QEvent::ToolTip && gridPane) {
        // The record count, counted when asked for (counting reads the whole list).
        gridPane->grid->setToolTip(GetRecordNumStr(gridPane->query));
        // The text is set before the event goes on, so the tooltip request itself still reaches
        // the grid.
        return false;
    }
    if (type == QEvent::Wheel) {
        Dataset *ds = gridPane ? gridPane->query : nullptr;
        // A record being edited is not left by a turn of the wheel; the event goes on to the
        // widget instead.
        if (!ds || !ds->isActive() || ds->isEditing())
            return false;
        const int delta = static_cast<QWheelEvent *>(event)->angleDelta().y();
        if (delta > 0)
            ds->prior();
        else
            ds->next();
        return true;
    }
    if (type != QEvent::KeyPress)
        return false; // a tooltip outside the grids

    auto *key = static_cast<QKeyEvent *>(event);
    // The Enter key of the number pad carries KeypadModifier; without masking it, that key would
    // fail the comparisons with NoModifier below.
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Multi-line editors keep Enter for line breaks. The parent is tested too, because the
        // widget receiving the event may be the editor's viewport, a child of it.
        if (enterInsteadOfTab && (mods == Qt::NoModifier || mods == Qt::ShiftModifier)
            && !qobject_cast<QPlainTextEdit *>(w) && !qobject_cast<QTextEdit *>(w)
            && !qobject_cast<QPlainTextEdit *>(w->parentWidget()) && !qobject_cast<QTextEdit *>(w->parentWidget())) {
            focusNext(mods != Qt::ShiftModifier);
            return true;
        }
        break;
    case Qt::Key_Escape:
        if (escKeyToClose && mods == Qt::NoModifier) {
            escape();
            return true;
        }
        break;
    case Qt::Key_Delete:
        if (mods == Qt::NoModifier && qobject_cast<DBLookupComboBox *>(w)) {
            clearLookup();
            return true;
        }
        break;
    default: break;
    }
    return false;
}
