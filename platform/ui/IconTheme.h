#pragma once
// Icons of tool bars, menus and buttons come from the desktop's icon theme by their standard
// freedesktop names (QIcon::fromTheme, <iconset theme="..."/> in the forms).
//
// setupIconTheme() runs once at program start (and in tests that look at icons): where the
// platform names no theme (offscreen, minimal, a bare X session) the shipped theme
// IconThemeName is used; it is also the fallback theme of any other desktop theme. Names a
// theme may lack are drawn in the bundled icons (IconFallbackPath, a Qt resource). Where the
// platform searches no theme folder, the desktop's ones (~/.icons, XDG data folders) are added.

#include <QString>

inline const QString IconThemeName = QStringLiteral("breeze");
inline const QString IconFallbackPath = QStringLiteral(":/kalvora/icons");

void setupIconTheme();

// Whether an icon theme of that name is installed in one of Qt's theme folders.
bool iconThemeInstalled(const QString &name);
