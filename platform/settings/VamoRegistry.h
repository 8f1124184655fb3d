#pragma once
// One text value of the suite's settings key.

#include <QString>

// The value named value of the key "software\Kalvora\" + key ("" is the suite key itself,
// "Settings" its general section); the empty text when the value is missing.
QString readVamoString(const QString &key, const QString &value);
