#pragma once
// The UTF-8 text of a test's source as a QString.

#include <QString>

inline QString str(const char *utf8)
{
    return QString::fromUtf8(utf8);
}
