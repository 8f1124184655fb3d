/*
 * Hands setDesktopOpener a function that opens URLs through Qt's QDesktopServices.
 */
#include "platform/ui/DesktopOpener.h"

#include "platform/process/Process.h"

#include <QDesktopServices>
#include <QUrl>

void installDesktopOpener()
{
    setDesktopOpener([](const QUrl &url) { return QDesktopServices::openUrl(url); });
}
