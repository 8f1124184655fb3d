/*
 * Works out where a program's log file lies and appends records to it, with helpers that format a
 * record's date and quoted texts. AppendErrorLog takes the path from ErrorLogFileName, makes its
 * folder and hands the record to SaveStrToTextFile, turning an exception into false.
 */
#include "common/model/base/ErrorLog.h"

#include "common/model/lib/CommFunc.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString ErrorLogFileName(const QString &szAppName)
{
    const QString program = szAppName.isEmpty() ? QCoreApplication::applicationFilePath() : szAppName;
    QString name = program;
    // Lets QFileInfo split a Windows path on other platforms too: C:\Prog\Somarin.exe gives
    // Somarin.log.
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    name = QFileInfo(name).fileName();
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    // A dot in first place starts no extension; cutting there would leave an empty name.
    if (dot > 0)
        name.truncate(dot);
    if (name.isEmpty())
        name = QStringLiteral("Kalvora");
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    return QDir(folder).filePath(name + QStringLiteral(".log"));
}

bool AppendErrorLog(const QString &szRecord, const QString &szAppName)
{
    try {
        const QString file = ErrorLogFileName(szAppName);
        if (!QDir().mkpath(QFileInfo(file).absolutePath()))
            return false;
        return SaveStrToTextFile(file, szRecord, true);
    } catch (...) {
        return false;
    }
}

QString ErrorLogDateTime(const QDateTime &dt)
{
    return dt.toString(QStringLiteral("yyyy.MM.dd HH:mm:ss"));
}

QString ErrorLogQuoted(const QString &text)
{
    QString inner = text;
    inner.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + inner + QLatin1Char('\'');
}
