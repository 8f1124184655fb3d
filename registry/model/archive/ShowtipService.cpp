/*
 * Decides whether a tip is shown and keeps its counters in an ini file, one section per tip. The
 * methods share m_ini, and those that change a value write the file at once through save, so the
 * next start sees the same state. Mutatando runs before the tip appears, SzovegFajl finds its
 * text, and Bezaras stores the check box at the end.
 */
#include "registry/model/archive/ShowtipService.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString ShowtipService::TippIniFajl()
{
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    const QDir data(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation));
    return data.filePath(program + QStringLiteral("tipp.ini"));
}

ShowtipService::ShowtipService(const QString &iniFajl)
    : m_ini(iniFajl)
{
}

bool ShowtipService::readBool(const QString &section, const QString &key, bool defaultValue) const
{
    return m_ini.readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void ShowtipService::save()
{
    // The user's data folder may not exist yet on a first run, so it is created before the file is
    // written.
    QDir().mkpath(QFileInfo(m_ini.fileName()).absolutePath());
    m_ini.save();
}

bool ShowtipService::Mutatando(const QString &section, bool reset, bool javitasVisible, bool *check)
{
    const int number = m_ini.readInteger(section, QStringLiteral("Number"), 0);
    const int endNumber = m_ini.readInteger(section, QStringLiteral("Endnumber"), 5);
    const bool pipa = readBool(section, QStringLiteral("Check"), false);
    const bool first = readBool(section, QStringLiteral("First"), true);
    if (check)
        *check = pipa;
    bool mutat = false;
    // A ticked Check suppresses the tip only once First is false. An empty section reads 0 and 5,
    // so the tip shows and both counters become 1.
    if (!pipa || first) {
        mutat = number < endNumber;
        if (mutat) {
            m_ini.writeInteger(section, QStringLiteral("Number"), number + 1);
            m_ini.writeInteger(section, QStringLiteral("Endnumber"), number + 1);
            m_ini.writeBool(section, QStringLiteral("Check"), pipa);
            m_ini.writeBool(section, QStringLiteral("First"), false);
        }
    }
    // This comes after the counting so that it wins: endNumber still holds the value read at the
    // top, so 0 and 5, just stored as 1 and 1, go back to 0 and 5.
    if (reset) {
        m_ini.writeInteger(section, QStringLiteral("Number"), 0);
        m_ini.writeInteger(section, QStringLiteral("Endnumber"), endNumber);
        m_ini.writeBool(section, QStringLiteral("Check"), javitasVisible);
    }
    save();
    return mutat;
}

QString ShowtipService::SzovegFajl(const QString &section, const QString &programFolder)
{
    const QString nev = m_ini.readString(section, QStringLiteral("FILENAME")).trimmed();
    // The default name is only stored here; this call still returns empty, and the next one finds
    // the name and returns a path.
    if (nev.isEmpty()) {
        m_ini.writeString(section, QStringLiteral("FILENAME"), section + QStringLiteral(".txt"));
        save();
        return QString();
    }
    // Only a name within the program's folder.
    return QDir(programFolder).filePath(QFileInfo(nev).fileName());
}

void ShowtipService::Bezaras(const QString &section, bool check)
{
    m_ini.writeBool(section, QStringLiteral("Check"), check);
    save();
}
