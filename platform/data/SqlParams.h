#pragma once
// Named parameters in SQL text: ":NAME" outside quotes and comments becomes "?" (bound by
// position); "::" casts stay as they are.

#include <QString>
#include <QStringList>

struct ParsedSql {
    QString sql;
    QStringList names; // one per placeholder, in order
};

ParsedSql parseSql(const QString &sql);
// The names of the placeholders, each once (without regard to case), in the order of first use.
QStringList parseParamNames(const QString &sql);
// count bind marks joined by ", " ("?, ?, ?"): an IN list or the values of a row.
QString bindMarks(qsizetype count);
// Where the quoted text that opens at sql[open] (with ' or ") ends: the index of its closing
// quote (a doubled quote stands for itself), or the text's size when it is not closed.
qsizetype closingQuote(const QString &sql, qsizetype open);
