#pragma once
// Drops down every look-up list of the windows a main window's entries open, as a clerk would:
// each window's tab pages clicked in turn, a new record started with F2 where the window offers
// one, each list dropped down by a click. Modal windows are looked at while they show, then
// cancelled, also those a key pressed in a child window opens; child windows after the entry
// returned, then closed. Every modal window and message box met is listed with what opened it,
// and what each of our windows shows cut off, as it opens and on each tab page.

#include "common/ui/base/DBBaseForm.h"
#include "platform/core/MessageBox.h"
#include "platform/data/DataSource.h"
#include "platform/data/Dataset.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/WindowHost.h"
#include "tests/support/TestLayout.h"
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

#include <memory>

class LookupSweep {
public:
    LookupSweep() = default;
    LookupSweep(const LookupSweep &) = delete;
    LookupSweep &operator=(const LookupSweep &) = delete;

    // "Window.box: rows" of every list dropped down; rows 0 for a list that showed nothing.
    QStringList dropped;
    // Class names of the windows looked at, in order.
    QStringList windows;
    // "Window.box" of the shown lists that were read-only when their turn came.
    QStringList readOnly;

    // "Window.box" of the lists that showed no row while their look-up list held rows.
    QStringList unshown;

    // "Opener: Window" of every modal window met and cancelled; the opener is the entry being
    // run, or the window being looked at when a key pressed in it opened the modal one.
    QStringList modals;
    // "Opener: text" of every message box met, answered as a box answers by default.
    QStringList messages;
    // What each window looked at shows cut off (layoutFaults), by class name; the platform's own
    // dialogs (files, printer) left out.
    QMap<QString, QStringList> layout;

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
        const QString opener = entry->objectName().isEmpty() ? entry->text() : entry->objectName();
        QMdiArea *area = mainMdiArea();
        const QList<QMdiSubWindow *> before = area ? area->subWindowList() : QList<QMdiSubWindow *>();
        {
            const Opener as(*this, opener);
            const auto watch = watchModals();
            entry->trigger();
        }
        if (!area)
            return;
        for (QMdiSubWindow *sub : area->subWindowList())
            if (!before.contains(sub) && sub->widget()) {
                const QPointer<QMdiSubWindow> guard(sub);
                look(sub->widget());
                if (guard && sub->widget()) {
                    const Opener as(*this, opener);
                    const auto watch = watchModals();
                    sub->widget()->close();
                }
            }
    }

    // Drops down every look-up list of window the user can reach; a modal window a key opens on
    // the way is looked at and cancelled in turn.
    void look(QWidget *window)
    {
        const QString name = QString::fromLatin1(window->metaObject()->className());
        const Opener as(*this, name);
        const auto watch = watchModals();
        windows << name;
        QApplication::processEvents();
        auto *db = qobject_cast<TfrmDBBase *>(window);
        if (db) {
            db->UpdateActions();
            if (db->aInsertDS->isEnabled() && db->aInsertDS->isVisible()) {
                QWidget *target = QApplication::focusWidget();
                QTest::keyClick(target && window->isAncestorOf(target) ? target : window, Qt::Key_F2);
                QApplication::processEvents();
            }
        }
        QSet<QComboBox *> seen;
        noteLayout(window, name);
        dropAll(window, name, seen);
        for (QTabWidget *tabs : window->findChildren<QTabWidget *>())
            for (int i = 0; i < tabs->count(); ++i) {
                if (!tabs->isVisible() || !tabs->isTabEnabled(i) || !tabs->isTabVisible(i))
                    continue;
                QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(i).center());
                noteLayout(window, name);
                dropAll(window, name, seen);
            }
        if (db) {
            db->UpdateActions();
            if (db->aCancelDS->isEnabled())
                db->aCancelDS->trigger();
        }
    }

private:
    // Names the opener of what shows while it lives; the previous opener comes back after.
    class Opener {
    public:
        Opener(LookupSweep &sweep, const QString &name)
            : m_sweep(sweep),
              m_previous(sweep.m_opener)
        {
            sweep.m_opener = name;
        }
        ~Opener() { m_sweep.m_opener = m_previous; }
        Opener(const Opener &) = delete;
        Opener &operator=(const Opener &) = delete;

    private:
        LookupSweep &m_sweep;
        QString m_previous;
    };

    // A poll that answers the modal window showing while it lives. Each look has a poll of its
    // own: a timer does not fire again while its own handler runs a modal loop.
    std::unique_ptr<QTimer> watchModals()
    {
        auto poll = std::make_unique<QTimer>();
        poll->setInterval(20);
        poll->callOnTimeout([this] { answerModal(); });
        poll->start();
        return poll;
    }

    void answerModal()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        auto *frame = qobject_cast<ModalFrame *>(modal);
        QWidget *content = frame && frame->content() ? frame->content() : modal;
        bool known = false;
        for (const QPointer<QWidget> &m : std::as_const(m_answered))
            known = known || m == modal;
        if (!known) {
            m_answered << modal;
            modals << m_opener + QStringLiteral(": ") + QString::fromLatin1(content->metaObject()->className());
            const QPointer<QWidget> guard(modal);
            look(content);
            if (!guard)
                return;
        }
        if (frame)
            frame->finish(IDCANCEL);
        else if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else
            modal->close();
    }

    void noteLayout(const QWidget *window, const QString &name)
    {
        if (name.startsWith(QLatin1Char('Q')))
            return;
        // A change's layouts are redone over a few passes of the posted events, as a user sees
        // them settle.
        for (int pass = 0; pass < 5; ++pass)
            QApplication::processEvents();
        QStringList &faults = layout[name];
        for (const QString &fault : layoutFaults(window))
            if (!faults.contains(fault))
                faults << fault;
    }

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
            testlookup::dropDown(box);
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

    QString m_opener;
    QList<QPointer<QWidget>> m_answered;
    // Every box of the sweep answered as by default, and listed with its opener.
    ScriptedMessageBoxes m_boxes;
    MessageBoxHandler m_answer = setMessageBoxHandler([this](const MessageBoxRequest &r) {
        messages << m_opener + QStringLiteral(": ") + r.text;
        return m_answer(r);
    });

public:
    ~LookupSweep() { setMessageBoxHandler(std::move(m_answer)); }
};
