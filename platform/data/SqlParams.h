#pragma once
// Named parameters in SQL text: ":NAME" outside quotes and comments becomes "?" (bound by
// position); "::" casts stay as they are.

#include <QString>
#include <QStringList>

struct ParsedSql
{
    QString sql;
    QStringList names;  // one per placeholder, in order
};

ParsedSql parseSql(const QString &sql);
