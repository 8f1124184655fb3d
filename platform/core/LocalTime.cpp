#include "platform/core/LocalTime.h"

#include <QFileInfo>
#include <QtGlobal>
#include <ctime>

void PinLocalTimeZone()
{
    static const char zoneFile[] = "/etc/localtime";
    if (!qEnvironmentVariableIsEmpty("TZ") || !QFileInfo::exists(QString::fromLatin1(zoneFile)))
        return;
    // ":<file>" reads the zone from that file, as the unset variable would.
    qputenv("TZ", QByteArray(":") + zoneFile);
    tzset();
}
