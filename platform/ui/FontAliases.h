#pragma once
// The faces reports and forms name (Arial, Times New Roman, Courier New) resolve to the
// metric-compatible faces the installation brings, through the fontconfig alias file shipped
// beside the programs ("fonts.conf"), so a report looks the same on any desktop.
//
// useFontAliases() runs once at program start, before any window or report asks for a font.

#include <QString>

// The alias file beside the running program.
QString fontAliasFile();

// Adds the rules of the alias file to the font configuration in use; false when the file is
// missing or not a font configuration (the desktop's own rules then apply alone).
bool useFontAliases(const QString &file);
