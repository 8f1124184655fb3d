#pragma once
// The UTF-8 text of a test's source as a QString, and texts in failure messages as text.

#include <QString>

#include <ostream>

inline QString str(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}
