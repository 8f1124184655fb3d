#pragma once
// A column of a register's table that the grid does not show: its caption, and its origin in
// the list's statement under the table's alias ("ok.Modul").

#include "common/ui/lists/RegisterDescription.h"

inline RegisterColumn HiddenColumn(const QString &alias, const char *name, FieldKind kind, const char *label,
                                   int size = 0)
{
    return {.name = name,
            .kind = kind,
            .size = size,
            .label = QString::fromUtf8(label),
            .origin = alias + QLatin1Char('.') + QString::fromLatin1(name),
            .visible = false};
}
