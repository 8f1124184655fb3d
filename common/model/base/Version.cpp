/*
 * Builds the running program's version data in memory and turns it into display text.
 * programVersionResource combines the compiled-in version number, defaults derived from the
 * executable and the program's titles, and the strings that setProgramVersionString keeps in one
 * process-wide hash. versionResourceOf decides whether a path means the running program, and the
 * GetVersionInfo overloads render the resource as labelled lines with the help of the two lookup
 * tables. Strings have to be set before the resource is built, because it holds copies made at
 * that moment.
 */
#include "common/model/base/Version.h"

#include "common/model/base/ProgramIdentity.h"
#include "common/model/lib/CommFunc.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>

#ifndef KALVORA_VERSION
#error "KALVORA_VERSION comes from the top-level project version"
#endif

namespace {

struct LanguageEntry {
    int id;
    const char *name;
};

// The low ten bits of an id are the language, the bits above them its regional variant: 0x407 and
// 0x807 both carry 7, German and its Swiss form. Id 0 is an ordinary entry and yields "Unknown",
// while an unlisted id yields an empty name.
const LanguageEntry Languages[] = {
    {0x401, "Arabic"},
    {0x402, "Bulgarian"},
    {0x403, "Catalan"},
    {0x404, "TraditionalChinese"},
    {0x405, "Czech"},
    {0x406, "Danish"},
    {0x407, "German"},
    {0x408, "Greek"},
    {0x409, "USEnglish"},
    {0x40A, "CastilianSpanish"},
    {0x40B, "Finnish"},
    {0x40C, "French"},
    {0x40D, "Hebrew"},
    {0x40E, "Hungarian"},
    {0x40F, "Icelandic"},
    {0x410, "Italian"},
    {0x411, "Japanese"},
    {0x412, "Korean"},
    {0x413, "Dutch"},
    {0x414, "NorwegianBokmel"},
    {0x415, "Polish"},
    {0x416, "BrazilianPortuguese"},
    {0x417, "RhaetoRomanic"},
    {0x418, "Romanian"},
    {0x419, "Russian"},
    {0x41A, "CroatoSerbian"},
    {0x41B, "Slovak"},
    {0x41C, "Albanian"},
    {0x41D, "Swedish"},
    {0x41E, "Thai"},
    {0x41F, "Turkish"},
    {0x420, "Urdu"},
    {0x421, "Bahasa"},
    {0x804, "SimplifiedChinese"},
    {0x807, "SwissGerman"},
    {0x809, "UKEnglish"},
    {0x80A, "MexicanSpanish"},
    {0x80C, "BelgianFrench"},
    {0x810, "SwissItalian"},
    {0x813, "BelgianDutch"},
    {0x814, "NorwegianNynorsk"},
    {0x816, "Portuguese"},
    {0x81A, "SerboCroatian"},
    {0xC0C, "CanadianFrench"},
    {0x100C, "SwissFrench"},
    {0, "Unknown"},
};

const LanguageEntry CharacterSets[] = {
    {0, "ASCII"},       {932, "Japan"},         {949, "Korea"},
    {950, "Taiwan"},    {1200, "Unicode"},      {1250, "EasternEuropean"},
    {1251, "Cyrillic"}, {1252, "Multilingual"}, {1253, "Greek"},
    {1254, "Turkish"},  {1255, "Hebrew"},       {1256, "Arabic"},
    {-1, "Unknown"},
};

// Searches from begin up to but not including end; the first match wins, and no match gives a null
// string, which callers test with isEmpty.
QString lookup(const LanguageEntry *begin, const LanguageEntry *end, int id)
{
    for (const LanguageEntry *e = begin; e != end; ++e)
        if (e->id == id)
            return QString::fromLatin1(e->name);
    return QString();
}

QHash<QString, QString> &programStrings()
{
    // Created on first use, so a string can be set whatever order static objects are initialised
    // in.
    static QHash<QString, QString> strings;
    return strings;
}

QString programTitle()
{
    if (!programIdentity().Title.isEmpty())
        return programIdentity().Title;
    if (!applicationTitle().isEmpty())
        return applicationTitle();
    return QCoreApplication::applicationName();
}

} // namespace

const QStringList &VersionStringNames()
{
    static const QStringList names{
        QStringLiteral("Comments"),        QStringLiteral("CompanyName"),      QStringLiteral("FileDescription"),
        QStringLiteral("FileVersion"),     QStringLiteral("InternalName"),     QStringLiteral("LegalCopyright"),
        QStringLiteral("LegalTrademarks"), QStringLiteral("OriginalFilename"), QStringLiteral("ProductVersion"),
        QStringLiteral("ProductName"),
    };
    return names;
}

// A name outside VersionStringNames is stored, but programVersionResource does not pick it up.
void setProgramVersionString(const QString &name, const QString &value)
{
    programStrings().insert(name, value);
}

VersionResource programVersionResource()
{
    VersionResource r;
    const QStringList parts = QStringLiteral(KALVORA_VERSION).split(QLatin1Char('.'));
    int *numbers[] = {&r.Major, &r.Minor, &r.Release, &r.Build};
    // Parts go to fields by position: "2.5.1" gives Major 2, Minor 5 and Release 1, and Build then
    // comes from programBuildNumber. Parts beyond the fourth are ignored.
    for (int i = 0; i < 4 && i < parts.size(); ++i)
        *numbers[i] = parts[i].toInt();
    if (parts.size() < 4)
        r.Build = programBuildNumber();
    const QString fileVersion = QStringLiteral("%1.%2.%3.%4").arg(r.Major).arg(r.Minor).arg(r.Release).arg(r.Build);
    const QFileInfo file(QCoreApplication::applicationFilePath());

    QHash<QString, QString> defaults;
    defaults.insert(QStringLiteral("FileDescription"), programTitle());
    defaults.insert(QStringLiteral("FileVersion"), fileVersion);
    defaults.insert(QStringLiteral("InternalName"), file.completeBaseName());
    defaults.insert(QStringLiteral("OriginalFilename"), file.fileName());
    defaults.insert(QStringLiteral("ProductVersion"), fileVersion);
    defaults.insert(QStringLiteral("ProductName"), programTitle());
    for (const QString &name : VersionStringNames()) {
        const auto set = programStrings().constFind(name);
        // Tests for presence, not content, so a string set to empty overrides its default. A name
        // with neither still gets an entry with an empty value, which keeps all ten in the list.
        r.Strings << qMakePair(name, set != programStrings().constEnd() ? set.value() : defaults.value(name));
    }
    return r;
}

std::optional<VersionResource> versionResourceOf(const QString &szFile)
{
    const QFileInfo own(QCoreApplication::applicationFilePath());
    if (szFile.isEmpty())
        return programVersionResource();
    const QFileInfo asked(szFile);
    // Canonical paths resolve symbolic links but are empty for a missing file, so two missing
    // files would compare equal; absolute paths are compared unless both exist.
    const bool same = asked.exists() && own.exists() ? asked.canonicalFilePath() == own.canonicalFilePath()
                                                     : asked.absoluteFilePath() == own.absoluteFilePath();
    if (same)
        return programVersionResource();
    return std::nullopt;
}

int GetVersionInfo(const QString &szFile, QString &szLanguages, QString &szCharacterSet, QStringList &StringFileInfo,
                   QString &szVersion, QString &szBuild)
{
    const std::optional<VersionResource> resource = versionResourceOf(szFile);
    if (!resource)
        return 0;
    return GetVersionInfo(*resource, szLanguages, szCharacterSet, StringFileInfo, szVersion, szBuild);
}

int GetVersionInfo(const VersionResource &resource, QString &szLanguages, QString &szCharacterSet,
                   QStringList &StringFileInfo, QString &szVersion, QString &szBuild)
{
    const QString language = VersionLanguageName(resource.Language);
    if (!language.isEmpty())
        szLanguages = QStringLiteral("Language: ") + language;
    const QString characterSet = VersionCharacterSetName(resource.CodePage);
    if (!characterSet.isEmpty())
        szCharacterSet = QStringLiteral("CharacterSet: ") + characterSet;
    // Walks the names rather than the resource, so the lines keep the fixed order whatever the
    // order of resource.Strings; of entries sharing a name only the first is taken.
    for (const QString &name : VersionStringNames())
        for (const auto &entry : resource.Strings)
            if (entry.first == name) {
                StringFileInfo << entry.second;
                break;
            }
    szVersion = QStringLiteral("%1.%2").arg(resource.Major).arg(resource.Minor);
    szBuild = QStringLiteral("%1.%2").arg(resource.Release).arg(resource.Build);
    // Includes lines the caller already had in the list: two earlier ones and ten new ones return
    // 12.
    return static_cast<int>(StringFileInfo.size());
}

QString VersionLanguageName(int languageId)
{
    return lookup(std::begin(Languages), std::end(Languages), languageId);
}

QString VersionCharacterSetName(int codePage)
{
    // Code pages are 16-bit: the table's closing "Unknown" (-1) never matches.
    if (codePage < 0 || codePage > 0xFFFF)
        return QString();
    return lookup(std::begin(CharacterSets), std::end(CharacterSets), codePage);
}
