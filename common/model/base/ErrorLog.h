#pragma once
// The error log: a text file in the user's data folder, named as the program with the
// extension ".log" ("Somarin.log"); every record is one line followed by one empty line.
// Writing never raises: a record that cannot be written is lost.

#include <QDateTime>
#include <QString>

// The log file of the program file szAppName (its folder is dropped, its extension replaced
// by ".log"); the running program's when szAppName is empty.
QString ErrorLogFileName(const QString &szAppName = QString());
// Appends one record to that file, creating the folder and the file when missing.
// False when it could not be written.
bool AppendErrorLog(const QString &szRecord, const QString &szAppName = QString());
// The date and time of a record: "yyyy.MM.dd HH:mm:ss".
QString ErrorLogDateTime(const QDateTime &dt = QDateTime::currentDateTime());
// A text as a record quotes it: in single quotes, its own single quotes doubled.
QString ErrorLogQuoted(const QString &text);
