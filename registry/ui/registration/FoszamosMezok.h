#pragma once
// The registration window's reading of its lists: a row's value by column, a key, a flag, whether
// a list has rows. Shared by the window and its parts.

#include "platform/data/Dataset.h"

#include <QVariant>

inline bool foszamosVanSor(Dataset *ds)
{
    return ds->isActive() && !ds->isEmpty();
}

inline QVariant foszamosErtek(const Dataset *ds, const char *name)
{
    const Field *f = ds->isActive() ? ds->findField(QString::fromLatin1(name)) : nullptr;
    return f ? f->value() : QVariant();
}

// A key (0 for none).
inline qint64 foszamosKulcs(const QVariant &v)
{
    return v.isNull() || !v.isValid() ? 0 : v.toLongLong();
}

inline bool foszamosJelzo(const Dataset *ds, const char *name)
{
    return foszamosErtek(ds, name).toInt() != 0;
}

// A shown column's width, the panels' heights at the start and their least.
constexpr int FoszamosOszlopSzelesseg = 179;
constexpr int FoszamosUgyPanel = 281;
constexpr int FoszamosIratPanel = 280;
constexpr int FoszamosPanelMin = 220;
