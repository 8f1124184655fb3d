#include "platform/ui/IconTheme.h"

#include <QDir>
#include <QFileInfo>
#include <QIcon>

// The bundled icons sit in this static library; a resource there is registered by hand, from
// outside any namespace.
static void initIconResource()
{
    Q_INIT_RESOURCE(kalvora_icons);
}

bool iconThemeInstalled(const QString &name)
{
    const QStringList paths = QIcon::themeSearchPaths();
    for (const QString &path : paths)
        if (QFileInfo::exists(QDir(path).filePath(name + QStringLiteral("/index.theme"))))
            return true;
    return false;
}

void setupIconTheme()
{
    initIconResource();
    QStringList fallbacks = QIcon::fallbackSearchPaths();
    if (!fallbacks.contains(IconFallbackPath)) {
        fallbacks << IconFallbackPath;
        QIcon::setFallbackSearchPaths(fallbacks);
    }
    if (!iconThemeInstalled(IconThemeName))
        return;
    QIcon::setFallbackThemeName(IconThemeName);
    const QString current = QIcon::themeName();
    if (current.isEmpty() || current == QLatin1String("hicolor") || !iconThemeInstalled(current))
        QIcon::setThemeName(IconThemeName);
}
