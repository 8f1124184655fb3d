#include "platform/ui/IconTheme.h"

#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QStandardPaths>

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
    // Platforms without a desktop theme (offscreen, minimal) search no theme folder: add the
    // desktop's ones (~/.icons and "icons" in every XDG data folder), as a desktop does.
    QStringList searchPaths = QIcon::themeSearchPaths();
    QStringList desktopPaths{QDir::home().filePath(QStringLiteral(".icons"))};
    desktopPaths << QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"),
                                              QStandardPaths::LocateDirectory);
    bool added = false;
    for (const QString &path : std::as_const(desktopPaths)) {
        if (QFileInfo(path).isDir() && !searchPaths.contains(path)) {
            searchPaths << path;
            added = true;
        }
    }
    if (added)
        QIcon::setThemeSearchPaths(searchPaths);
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
