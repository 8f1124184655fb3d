#pragma once
// Independent readers of the files the suite writes: xmllint, Python's csv module (semicolons,
// code page 1250) and openpyxl.

#include "tests/support/TestWait.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>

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
