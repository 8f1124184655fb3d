#pragma once
// Grid columns captioned with their field's bare name ("RogzitoID", "tajszam", "Segely_kod"):
// the captions a window's grids show, a closer that looks into every dialog a menu entry opens
// before it cancels it, and the sweep of a main window's entries with both.

#include "platform/data/Dataset.h"
#include "platform/data/DatasetModel.h"
#include "platform/ui/DBGrid.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QTimer>
#include <functional>

// A caption written as an identifier with an underscore or a capital after a small letter
// ("Vez_nev", "SzulDatum"), or its field's name as an identifier: an undeclared column, or a
// declared one whose name has a capital or digit inside it ("ID") or starts in lower case. A
// declared one-word label such as "Titulus" is the window's own.
inline bool isColumnNameCaption(const Field &f, const QString &caption)
{
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z][A-Za-z0-9_]*$"));
    static const QRegularExpression joined(QStringLiteral("_|[a-z][A-Z]"));
    static const QRegularExpression codeLike(QStringLiteral("_|[a-z][A-Z0-9]|^[a-z]"));
    if (!identifier.match(caption).hasMatch())
        return false;
    if (joined.match(caption).hasMatch())
        return true;
    if (caption != f.fieldName())
        return false;
    return !f.isDeclared() || codeLike.match(caption).hasMatch();
}

// "Class.grid: caption" for each shown grid column of window whose caption is a column name.
inline QStringList columnNameCaptions(const QWidget *window)
{
    QStringList out;
    for (const DBGrid *grid : window->findChildren<DBGrid *>()) {
        const DatasetModel *model = grid->datasetModel();
        if (!model)
            continue;
        for (int c = 0; c < model->columnCount(); ++c) {
            const Field *f = model->fieldAt(c);
            if (!f || grid->isColumnHidden(c))
                continue;
            const QString caption = model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
            if (isColumnNameCaption(*f, caption))
                out << QStringLiteral("%1.%2: %3")
                           .arg(QString::fromLatin1(window->metaObject()->className()), grid->objectName(), caption);
        }
    }
    return out;
}

// Looks into each modal dialog as it becomes active (look) and cancels it.
class DialogCanceller {
public:
    explicit DialogCanceller(std::function<void(QWidget *)> look)
        : m_look(std::move(look))
    {
        m_poll.setInterval(10);
        m_poll.callOnTimeout([this] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            if (!m_seen.contains(dialog)) {
                m_seen << dialog;
                m_look(dialog);
            }
            dialog->reject();
        });
        m_poll.start();
    }

private:
    std::function<void(QWidget *)> m_look;
    QSet<QDialog *> m_seen;
    QTimer m_poll;
};

// Opens the main window's entries in turn as a user would from its menu (those that show and
// are enabled), looks into every dialog on the way and every window an entry leaves open, and
// closes them: one line "entry Class.grid: caption" per column captioned with its column's name.
// opened gets the entries that left a window.
template <class MainWindow>
QStringList columnNameCaptionsOfEntries(MainWindow &w, const QStringList &entries, QStringList &opened)
{
    QStringList found;
    for (const QString &name : entries) {
        QAction *action = w.entry(name);
        w.UpdateActions();
        if (!action || !action->isVisible() || !action->isEnabled())
            continue;
        {
            DialogCanceller canceller([&](QWidget *d) {
                for (const QString &c : columnNameCaptions(d))
                    found << name + QLatin1Char(' ') + c;
            });
            action->trigger();
            QApplication::processEvents();
        }
        for (QMdiSubWindow *sub : w.MdiArea->subWindowList()) {
            opened << name;
            for (const QString &c : columnNameCaptions(sub->widget()))
                found << name + QLatin1Char(' ') + c;
        }
        w.MdiArea->closeAllSubWindows();
        QApplication::processEvents();
    }
    return found;
}
