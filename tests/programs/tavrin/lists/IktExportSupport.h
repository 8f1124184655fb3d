#pragma once
// Three rows whose names hold "ő", "'" and "<", and independent readers of what the registry's
// file save wrote: xmllint, Python's csv module and openpyxl.

#include "common/base/SaveFileDialog.h"
#include "platform/data/Dataset.h"
#include "tests/support/TestWait.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QString>

#include <memory>

inline void fillExportRows(Dataset &ds)
{
    const char *names[] = {"Főszám ő", "O'Neil", "a<b"};
    int id = 0;
    for (const char *name : names) {
        ds.append();
        ds.fieldByName(QStringLiteral("ID"))->setAsInteger(++id);
        ds.fieldByName(QStringLiteral("Megnevezes"))->setAsString(QString::fromUtf8(name));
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

inline bool xmllintReads(const QString &fileName)
{
    QProcess p;
    p.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), fileName});
    return p.waitForFinished(testwait::ProgramTimeoutMs) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Debian's interpreter, where python3-openpyxl installs; empty when module cannot be imported.
inline QString pythonWith(const QString &module)
{
    QString python = QStringLiteral("/usr/bin/python3");
    if (!QFile::exists(python))
        python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        return QString();
    QProcess probe;
    probe.start(python, {QStringLiteral("-c"), QStringLiteral("import ") + module});
    return probe.waitForFinished(testwait::ProgramTimeoutMs) && probe.exitCode() == 0 ? python : QString();
}

// The rows as Python reads them, one repr() of a row's tuple per line; empty on failure.
inline QString pythonRows(const QString &python, const QString &script, const QString &fileName)
{
    QProcess p;
    p.start(python, {QStringLiteral("-c"), script, fileName});
    if (!p.waitForFinished(testwait::ProgramTimeoutMs) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline QString csvRows(const QString &fileName)
{
    const QString python = pythonWith(QStringLiteral("csv"));
    return pythonRows(python,
                      QStringLiteral("import csv,sys\n"
                                     "with open(sys.argv[1], newline='', encoding='cp1250') as f:\n"
                                     "    for r in csv.reader(f, delimiter=';'): print(repr(tuple(r)))\n"),
                      fileName);
}

inline QString xlsxRows(const QString &python, const QString &fileName)
{
    return pythonRows(python,
                      QStringLiteral("import openpyxl,sys\n"
                                     "ws=openpyxl.load_workbook(sys.argv[1]).active\n"
                                     "for r in ws.iter_rows(values_only=True): print(repr(r))\n"),
                      fileName);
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
        if (buttons)
            QTimer::singleShot(0, buttons->button(QDialogButtonBox::Save), &QPushButton::click);
    }

    QString m_filter;
    QString m_name;
    QTimer m_poll;
};
