#pragma once

#include <QString>

// The folder the program's own files are read from ("config.ini", "main_inline3.jpg",
// "iratminta/uhat", the documentation folder, the update checker): the program's folder unless
// set (tests set it; an empty folder restores the default).
QString MainProgramFolder();
void SetMainProgramFolder(const QString &folder);
