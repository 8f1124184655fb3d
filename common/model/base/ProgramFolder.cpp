/*
 * Holds one folder setting for the whole process; while it is empty, the executable's own folder
 * is answered instead.
 */
#include "common/model/base/ProgramFolder.h"

#include <QCoreApplication>

namespace {

QString &programFolder()
{
    static QString folder;
    return folder;
}

} // namespace

QString MainProgramFolder()
{
    return programFolder().isEmpty() ? QCoreApplication::applicationDirPath() : programFolder();
}

void SetMainProgramFolder(const QString &folder)
{
    programFolder() = folder;
}
