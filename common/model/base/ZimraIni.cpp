/*
 * Locates zimra.ini and loads it, falling back from the user's copy to the program folder's.
 */
#include "common/model/base/ZimraIni.h"

#include "common/model/base/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString ZimraIniFileName()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation))
        .filePath(QStringLiteral("zimra.ini"));
}

QString ProgramZimraIniFileName()
{
    return QDir(MainProgramFolder()).filePath(QStringLiteral("zimra.ini"));
}

IniFile ReadZimraIni()
{
    const QString sajat = ZimraIniFileName();
    IniFile ini(QFileInfo::exists(sajat) ? sajat : ProgramZimraIniFileName());
    // Redirects saving to the user's path, so values read from the program folder are written
    // there.
    ini.setFileName(sajat);
    return ini;
}
