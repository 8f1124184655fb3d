#pragma once
// Answers the suite's save dialog as a user does: notes the folder it opened in, picks a kind
// in the filter list, types a name and presses Save. A private home folder with a documents
// folder in it, so the dialog's first folder is known and nothing lands in the real one.

#include "common/ui/base/SaveFileDialog.h"
#include "tests/support/TestWait.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

class SaveDialogAnswer {
public:
    // filter: the start of the kind's name in the list ("CSV", "XML"); name: what is typed.
    SaveDialogAnswer(const QString &filter, const QString &name)
        : m_filter(filter),
          m_name(name)
    {
        m_poll.setInterval(10);
        m_poll.callOnTimeout([this] { poll(); });
        m_poll.start();
    }
    ~SaveDialogAnswer()
    {
        if (!answered)
            ADD_FAILURE() << "no save dialog was shown";
    }

    bool answered = false;
    QString openedIn;
    QStringList filters;
    QString proposedName; // the name the dialog offered

private:
    void poll()
    {
        auto *dialog = qobject_cast<SaveFileDialog *>(QApplication::activeModalWidget());
        if (!dialog || answered)
            return;
        answered = true;
        m_poll.stop();
        openedIn = dialog->directory().absolutePath();
        filters = dialog->nameFilters();
        for (const QString &f : std::as_const(filters))
            if (f.startsWith(m_filter))
                dialog->selectNameFilter(f);
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(edit, nullptr);
        proposedName = edit->text();
        edit->setText(m_name);
        auto *buttons = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
        ASSERT_NE(buttons, nullptr);
        // Pressed once this handler has returned, so a question the dialog asks can be answered.
        QTimer::singleShot(0, buttons->button(QDialogButtonBox::Save), &QPushButton::click);
    }

    QString m_filter;
    QString m_name;
    QTimer m_poll;
};

// HOME points at a folder of the test's own, with a documents folder, while it lives.
class PrivateHome {
public:
    PrivateHome()
        : m_saved(qgetenv("HOME"))
    {
        QDir(m_dir.path()).mkpath(QStringLiteral("Documents"));
        qputenv("HOME", m_dir.path().toUtf8());
    }
    ~PrivateHome()
    {
        if (m_saved.isNull())
            qunsetenv("HOME");
        else
            qputenv("HOME", m_saved);
    }
    PrivateHome(const PrivateHome &) = delete;
    PrivateHome &operator=(const PrivateHome &) = delete;

    QString documents() const { return QDir(m_dir.path()).absoluteFilePath(QStringLiteral("Documents")); }

private:
    QByteArray m_saved;
    QTemporaryDir m_dir;
};
