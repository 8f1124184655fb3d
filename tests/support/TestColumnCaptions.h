#pragma once
// Grid columns captioned with their field's bare name ("RogzitoID", "tajszam", "Segely_kod"):
// the captions a window's grids show, and a closer that looks into every dialog a menu entry
// opens before it cancels it.

#include "platform/data/Dataset.h"
#include "platform/data/DatasetModel.h"
#include "platform/ui/DBGrid.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QTimer>
#include <functional>

// A caption that is its field's name written as an identifier: an undeclared column, or a
// declared one whose name has an underscore, a capital inside it (CamelCase, "ID") or starts
// in lower case. A declared one-word label such as "Titulus" is the window's own.
inline bool isColumnNameCaption(const Field &f, const QString &caption)
{
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z][A-Za-z0-9_]*$"));
    static const QRegularExpression codeLike(QStringLiteral("_|[a-z][A-Z0-9]|^[a-z]"));
    if (caption != f.fieldName() || !identifier.match(caption).hasMatch())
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
