/*
 * Opens the key just for this call and reads a value that sits directly in it.
 */
#include "platform/settings/VamoRegistry.h"

#include "platform/settings/SettingsKey.h"

QString readVamoString(const QString &key, const QString &value)
{
    const SettingsKey k = SettingsKey::open(key);
    return k.readString(QString(), value);
}
