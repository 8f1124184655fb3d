#pragma once
// The version reader. A program's version resource is made from the build: the numbers come
// from KALVORA_VERSION (the top-level project version, "major.minor[.release[.build]]") and,
// when it has no fourth number, the build number (programBuildNumber),
// the ten version strings from the build and the program's identity; a program may set
// its own strings (company, copyright ...) at start.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

struct VersionResource {
    int Language = 0x040E; // Hungarian
    int CodePage = 1200; // Unicode
    int Major = 0;
    int Minor = 0;
    int Release = 0;
    int Build = 0;
    // The version strings present, by name ("CompanyName", "ProductName" ...).
    QList<QPair<QString, QString>> Strings;
};

// The build's number (the build's KALVORA_BUILD_NUMBER or its commit count; one generated source).
int programBuildNumber();

// The ten version strings, in the order they are read.
const QStringList &VersionStringNames();

// Sets one version string of the running program (an empty value stays present).
void setProgramVersionString(const QString &name, const QString &value);
// The running program's version resource.
VersionResource programVersionResource();
// The version resource of a file: the running program's for its own file (or an empty
// name); no other file carries one.
std::optional<VersionResource> versionResourceOf(const QString &szFile);

// Reads the version resource of szFile: "Language: " + language name, "CharacterSet: " +
// character-set name (each only when the table knows it), one line per version string found
// (appended to StringFileInfo), version "major.minor", build "release.build". Returns the line
// count of StringFileInfo afterwards; 0 when the file has no version resource, the outputs
// then untouched.
int GetVersionInfo(const QString &szFile, QString &szLanguages, QString &szCharacterSet, QStringList &StringFileInfo,
                   QString &szVersion, QString &szBuild);
int GetVersionInfo(const VersionResource &resource, QString &szLanguages, QString &szCharacterSet,
                   QStringList &StringFileInfo, QString &szVersion, QString &szBuild);

// Names of the language identifiers and code pages of version resources; empty when unknown.
QString VersionLanguageName(int languageId);
QString VersionCharacterSetName(int codePage);
