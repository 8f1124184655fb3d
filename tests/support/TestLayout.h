#pragma once
// What a user would find cut off in a shown window: a widget reaching out of its parent, a
// button whose text is wider than the button (by the button's own font), a list under three
// rows high. Each fault is one line naming the widget by its path of object names.

#include "platform/ui/WindowHost.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMap>
#include <QPointer>
#include <QTimer>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStatusBar>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTableView>
#include <QToolBar>
#include <QTreeView>

#include <algorithm>

namespace testlayout {

inline QString pathOf(const QWidget *widget, const QWidget *window)
{
    QStringList names;
    for (const QWidget *w = widget; w && w != window; w = w->parentWidget())
        names.prepend(w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName());
    return names.join(QLatin1Char('/'));
}

// The widest line of a caption as drawn (mnemonic marks left out).
inline int textWidth(const QWidget *widget, QString text)
{
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(QLatin1Char('&')).replace(QChar(1), QLatin1Char('&'));
    int width = 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        width = std::max(width, widget->fontMetrics().horizontalAdvance(line));
    return width;
}

// The room a button has for its caption and icon.
inline int captionRoom(const QAbstractButton *button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    QStyle::SubElement element = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox *>(button))
        element = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<const QRadioButton *>(button))
        element = QStyle::SE_RadioButtonContents;
    else if (!qobject_cast<const QPushButton *>(button))
        return button->contentsRect().width();
    return button->style()->subElementRect(element, &option, button).width();
}

// The height of one row of a list.
inline int rowHeight(const QAbstractItemView *view)
{
    if (auto *table = qobject_cast<const QTableView *>(view))
        return table->verticalHeader()->defaultSectionSize();
    return std::max(view->fontMetrics().height(), view->sizeHintForRow(0));
}

// Widgets whose inner parts are their own business: the check stops at them.
inline bool isCompound(const QWidget *widget)
{
    return qobject_cast<const QAbstractScrollArea *>(widget) || qobject_cast<const QComboBox *>(widget)
        || qobject_cast<const QAbstractSpinBox *>(widget) || qobject_cast<const QTabBar *>(widget)
        || qobject_cast<const QToolBar *>(widget) || qobject_cast<const QMenuBar *>(widget)
        || qobject_cast<const QStatusBar *>(widget) || qobject_cast<const QCalendarWidget *>(widget)
        || qobject_cast<const QMdiArea *>(widget);
}

inline void collectFaults(const QWidget *parent, const QWidget *window, QStringList &faults)
{
    for (const QWidget *w : parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (w->isWindow() || !w->isVisible() || w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        // A part of a splitter the user collapsed is out of sight on purpose.
        if (auto *splitter = qobject_cast<const QSplitter *>(parent);
            splitter && splitter->sizes().value(splitter->indexOf(const_cast<QWidget *>(w)), -1) == 0)
            continue;
        const QString path = pathOf(w, window);
        // A filter row's cells stand under their grid's columns and scroll with them: only
        // their height can be cut off.
        bool followsColumns = false;
        for (const QWidget *p = parent; p && p != window && !followsColumns; p = p->parentWidget())
            followsColumns = p->property("followsGridColumns").toBool();
        const QRect inside = followsColumns ? QRect(w->x(), 0, w->width(), parent->height()) : parent->rect();
        if (!inside.contains(w->geometry()))
            faults << QStringLiteral("%1: %2,%3 %4x%5 outside its parent's %6x%7")
                          .arg(path)
                          .arg(w->x())
                          .arg(w->y())
                          .arg(w->width())
                          .arg(w->height())
                          .arg(parent->width())
                          .arg(parent->height());
        if (auto *button = qobject_cast<const QAbstractButton *>(w); button && !button->text().isEmpty()) {
            const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
            const int room = captionRoom(button);
            if (textWidth(button, button->text()) + icon > room)
                faults << QStringLiteral("%1: caption \"%2\" wider than its room of %3 pixels")
                              .arg(path, button->text())
                              .arg(room);
        }
        if (auto *view = qobject_cast<const QAbstractItemView *>(w);
            view && (qobject_cast<const QTableView *>(w) || qobject_cast<const QTreeView *>(w))) {
            const int rows = view->viewport()->height() / std::max(1, rowHeight(view));
            if (rows < 3)
                faults << QStringLiteral("%1: list %2 pixels high shows %3 rows").arg(path).arg(view->height()).arg(rows);
        }
        if (auto *scroll = qobject_cast<const QScrollArea *>(w); scroll && scroll->widget())
            collectFaults(scroll->widget(), window, faults);
        if (!isCompound(w))
            collectFaults(w, window, faults);
    }
}

} // namespace testlayout

// The faults of a window that shows (its frame's are its own).
inline QStringList layoutFaults(const QWidget *window)
{
    QStringList faults;
    testlayout::collectFaults(window, window, faults);
    return faults;
}

// The labels and buttons shown in area that cover one another ("a / b" per pair, by their
// paths), and the labels whose caption is wider than the label.
inline QStringList overlappingControls(const QWidget *area)
{
    QList<const QWidget *> shown;
    for (const QWidget *w : area->findChildren<QWidget *>()) {
        if (!w->isVisible() || w->isWindow()
            || (!qobject_cast<const QLabel *>(w) && !qobject_cast<const QAbstractButton *>(w)))
            continue;
        bool inner = false;
        for (const QWidget *p = w->parentWidget(); p && p != area && !inner; p = p->parentWidget())
            inner = testlayout::isCompound(p);
        if (!inner)
            shown << w;
    }
    const auto rectOf = [area](const QWidget *w) { return QRect(w->mapTo(area, QPoint(0, 0)), w->size()); };
    QStringList faults;
    for (int i = 0; i < shown.size(); ++i) {
        if (auto *label = qobject_cast<const QLabel *>(shown[i]); label && !label->wordWrap()
            && label->pixmap().isNull() && testlayout::textWidth(label, label->text()) > label->contentsRect().width())
            faults << QStringLiteral("%1: caption \"%2\" wider than the label")
                          .arg(testlayout::pathOf(label, area), label->text());
        for (int j = i + 1; j < shown.size(); ++j) {
            if (shown[i]->isAncestorOf(shown[j]) || shown[j]->isAncestorOf(shown[i]))
                continue;
            if (rectOf(shown[i]).intersects(rectOf(shown[j])))
                faults << QStringLiteral("%1 / %2").arg(testlayout::pathOf(shown[i], area),
                                                        testlayout::pathOf(shown[j], area));
        }
    }
    return faults;
}

// Looks at each modal window once it shows, keeps its faults under its class name, and
// cancels it, as a user who only looks would.
class ModalLayoutInspector : public QObject {
public:
    ModalLayoutInspector()
    {
        connect(&m_timer, &QTimer::timeout, this, [this] { look(); });
        m_timer.start(10);
    }

    QStringList seen;
    QMap<QString, QStringList> faults;

private:
    void look()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        QWidget *content = modal;
        if (auto *frame = qobject_cast<ModalFrame *>(modal))
            content = frame->content();
        if (!content)
            return;
        if (m_last != content) {
            m_last = content;
            const QString name = QString::fromLatin1(content->metaObject()->className());
            seen << name;
            // The platform's own dialogs (printer, files) are not ours to lay out.
            if (name.startsWith(QLatin1String("Tfrm"), Qt::CaseInsensitive))
                faults[name] << layoutFaults(content);
        }
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else
            modal->close();
    }

    QTimer m_timer;
    QPointer<QWidget> m_last;
};
