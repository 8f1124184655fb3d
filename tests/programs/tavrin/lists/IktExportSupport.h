/*
 * Builds an in-memory dataset of three rows for the export tests and answers the save dialog while
 * the code under test is blocked in it. The answering object has to exist before the dialog opens,
 * since its timer fires from the dialog's own event loop; afterwards the caller reads from it what
 * the dialog offered.
 */
#pragma once
// Three rows whose names hold "ő", "'" and "<", and the answer to the registry's file save.

#include "common/ui/base/SaveFileDialog.h"
#include "platform/data/Dataset.h"
#include "tests/support/TestFileReaders.h"
#include "tests/support/TestWait.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QString>

#include <memory>

// Needs an open dataset with the three fields and leaves it on the first row.
inline void fillExportRows(Dataset &ds)
{
    const char *names[] = {"Főszám ő", "O'Neil", "a<b"};
    int id = 0;
    for (const char *name : names) {
        ds.append();
        ds.fieldByName(QStringLiteral("ID"))->setAsInteger(++id);
        ds.fieldByName(QStringLiteral("Megnevezes"))->setAsString(QString::fromUtf8(name));
        // Only the second row is inactive, so both boolean values reach the output.
        ds.fieldByName(QStringLiteral("Aktiv"))->setAsBoolean(id != 2);
        ds.post();
    }
    ds.first();
}

inline std::unique_ptr<Dataset> exportRows()
{
    auto ds = std::make_unique<Dataset>();
    ds->setObjectName(QStringLiteral("quMaster"));
    ds->addField(QStringLiteral("ID"), FieldKind::Integer);
    ds->addField(QStringLiteral("Megnevezes"), FieldKind::String, 40);
    ds->addField(QStringLiteral("Aktiv"), FieldKind::Boolean);
    ds->createDataSet();
    ds->open();
    fillExportRows(*ds);
    return ds;
}

// Answers the suite's save dialog: notes the name it proposes, picks the kind whose filter
// begins with filter, types name and saves.
class IktSaveAnswer {
public:
    IktSaveAnswer(const QString &filter, const QString &name)
        : m_filter(filter),
          m_name(name)
    {
        m_poll.setInterval(10);
        m_poll.callOnTimeout([this] { poll(); });
        m_poll.start();
    }

    bool answered = false;
    QString proposed;
    QStringList filters;

private:
    void poll()
    {
        auto *dialog = qobject_cast<SaveFileDialog *>(QApplication::activeModalWidget());
        // Keeps polling until the active modal window is a SaveFileDialog, and answers once.
        if (!dialog || answered)
            return;
        answered = true;
        m_poll.stop();
        filters = dialog->nameFilters();
        for (const QString &f : std::as_const(filters))
            if (f.startsWith(m_filter))
                dialog->selectNameFilter(f);
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        if (!edit)
            return;
        proposed = edit->text();
        edit->setText(m_name);
        auto *buttons = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
        // Deferred to the next turn of the event loop, so that poll() has returned before the
        // click closes the dialog.
        if (buttons)
            QTimer::singleShot(0, buttons->button(QDialogButtonBox::Save), &QPushButton::click);
    }

    QString m_filter;
    QString m_name;
    QTimer m_poll;
};
