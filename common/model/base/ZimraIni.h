#pragma once
// "zimra.ini", the settings file of a user that several programs share (sections "OEP",
// "APEH", "Szamla", the log upload's). It lives in the user's data folder; an older one beside
// the program is read while the user has none of their own.

#include "platform/files/IniFile.h"

#include <QString>

// The user's file, in the data folder.
QString ZimraIniFileName();
// The old file beside the program.
QString ProgramZimraIniFileName();
// The user's file read, or the old one while the user's is missing; saving writes the user's.
IniFile ReadZimraIni();
