#pragma once
// Drops down every look-up list of the windows a main window's entries open, as a clerk would:
// each window's tab pages clicked in turn, a new record started with F2 where the window offers
// one, each list dropped down by a click. Modal windows are looked at while they show, then
// cancelled; child windows after the entry returned, then closed.

#include "common/ui/base/DBBaseForm.h"
#include "platform/core/MessageBox.h"
#include "platform/data/DataSource.h"
#include "platform/data/Dataset.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/WindowHost.h"
#include "tests/support/TestLookup.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

class LookupSweep {
public:
    // "Window.box: rows" of every list dropped down; rows 0 for a list that showed nothing.
    QStringList dropped;
    // Class names of the windows looked at, in order.
    QStringList windows;
    // "Window.box" of the shown lists that were read-only when their turn came.
    QStringList readOnly;

    // "Window.box" of the lists that showed no row while their look-up list held rows.
    QStringList unshown;

    // The lists that showed no row.
    QStringList empty() const
    {
        QStringList result;
        for (const QString &d : dropped)
            if (d.endsWith(QStringLiteral(": 0")))
                result << d.section(QLatin1Char(':'), 0, 0);
        return result;
    }

    // Triggers entry and looks at every window it opens.
    void run(QAction *entry)
    {
        QMdiArea *area = mainMdiArea();
        const QList<QMdiSubWindow *> before = area ? area->subWindowList() : QList<QMdiSubWindow *>();
        QTimer poll;
        poll.setInterval(20);
        QSet<QWidget *> answered;
        poll.callOnTimeout([&] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal || answered.contains(modal))
                return;
            answered << modal;
            if (auto *frame = qobject_cast<ModalFrame *>(modal)) {
                if (frame->content())
                    look(frame->content());
                frame->finish(IDCANCEL);
            } else if (auto *dialog = qobject_cast<QDialog *>(modal)) {
                dialog->reject();
            }
        });
        poll.start();
        entry->trigger();
        poll.stop();
        if (!area)
            return;
        ScriptedMessageBoxes boxes;
        for (QMdiSubWindow *sub : area->subWindowList())
            if (!before.contains(sub) && sub->widget()) {
                const QPointer<QMdiSubWindow> guard(sub);
                look(sub->widget());
                if (guard)
                    sub->widget()->close();
            }
    }

    // Drops down every look-up list of window the user can reach.
    void look(QWidget *window)
    {
        ScriptedMessageBoxes boxes;
        const QString name = QString::fromLatin1(window->metaObject()->className());
        windows << name;
        QApplication::processEvents();
        auto *db = qobject_cast<TfrmDBBase *>(window);
        if (db) {
            db->UpdateActions();
            if (db->aInsertDS->isEnabled() && db->aInsertDS->isVisible()) {
                QWidget *target = QApplication::focusWidget();
                QTest::keyClick(target && window->isAncestorOf(target) ? target : window, Qt::Key_F2);
            }
        }
        QSet<QComboBox *> seen;
        dropAll(window, name, seen);
        for (QTabWidget *tabs : window->findChildren<QTabWidget *>())
            for (int i = 0; i < tabs->count(); ++i) {
                if (!tabs->isVisible() || !tabs->isTabEnabled(i) || !tabs->isTabVisible(i))
                    continue;
                QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(i).center());
                dropAll(window, name, seen);
            }
        if (db) {
            db->UpdateActions();
            if (db->aCancelDS->isEnabled())
                db->aCancelDS->trigger();
        }
    }

private:
    void dropAll(QWidget *window, const QString &name, QSet<QComboBox *> &seen)
    {
        for (DBLookupComboBox *box : window->findChildren<DBLookupComboBox *>()) {
            if (seen.contains(box) || !box->isVisible() || !box->isEnabled())
                continue;
            seen << box;
            if (box->isReadOnly()) {
                readOnly << name + QLatin1Char('.') + box->objectName();
                continue;
            }
            QTest::mouseClick(box, Qt::LeftButton);
            QAbstractItemView *view = testlookup::shownList(box);
            const int rows = view ? int(testlookup::shownRows(box, view).size()) : 0;
            if (view)
                QTest::keyClick(view, Qt::Key_Escape);
            dropped << QStringLiteral("%1.%2: %3").arg(name, box->objectName()).arg(rows);
            Dataset *list = box->listSource() ? box->listSource()->dataset() : nullptr;
            if (rows == 0 && list && list->isActive() && !list->isEmpty())
                unshown << name + QLatin1Char('.') + box->objectName();
        }
    }
};
