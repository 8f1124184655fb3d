/*
 * Locates fonts.conf beside the executable and merges its rules into fontconfig's current
 * configuration.
 */
#include "platform/ui/FontAliases.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <fontconfig/fontconfig.h>

QString fontAliasFile()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("fonts.conf"));
}

bool useFontAliases(const QString &file)
{
    // FcInit loads the default configuration first, so the file's rules are added to it.
    if (!QFileInfo(file).isFile() || !FcInit())
        return false;
    const QByteArray path = QFile::encodeName(file);
    return FcConfigParseAndLoad(FcConfigGetCurrent(), reinterpret_cast<const FcChar8 *>(path.constData()), FcTrue);
}
