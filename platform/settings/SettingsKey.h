#pragma once
// The per-user settings store: the suite key ("Software\Kalvora") and, below it, one key
// per program ("Software\Kalvora\<program title>"), kept in INI files:
//
//   <settings folder>/Kalvora.ini          the suite key: its own values and its "Settings" subtree
//   <settings folder>/Kalvora/<name>.ini   every other subkey of the suite key (the program keys)
//
// The settings folder is $KALVORA_SETTINGS_DIR when set, else the user's config folder.
//
// Names of keys, sections and values are compared without regard to case: a name keeps the
// casing it was first written with and is found under any other. A section is a path below
// the key whose parts are separated by "/" or "\" ("Classes\TfrmUgyfel"); "" is the key itself.
// A value that is missing or cannot be read as the asked kind reads as the caller's default.
// Integers, booleans ("1"/"0"), floats and dates are stored as text in a fixed,
// locale-independent form. Every file the store writes is readable by the user only (0600).
//
// A key object holds its files open; changes are written when the last copy of the object
// goes away or on sync().

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>

class SettingsKey {
public:
    // The suite key, shared by every program.
    static SettingsKey suite();
    // The key of one program, named by its registry key name (the program title).
    static SettingsKey program(const QString &keyName);
    // Any key below the suite key, named by its path ("" is the suite key itself,
    // "Szociálpolitika\Settings" a section of a program key).
    static SettingsKey open(const QString &path);

    // The path of this key below the suite key, parts joined by "/".
    QString path() const;

    QString readString(const QString &section, const QString &name, const QString &defaultValue = QString()) const;
    int readInteger(const QString &section, const QString &name, int defaultValue) const;
    bool readBool(const QString &section, const QString &name, bool defaultValue) const;
    double readFloat(const QString &section, const QString &name, double defaultValue) const;
    QDate readDate(const QString &section, const QString &name, const QDate &defaultValue = QDate()) const;
    QDateTime readDateTime(const QString &section, const QString &name,
                           const QDateTime &defaultValue = QDateTime()) const;

    void writeString(const QString &section, const QString &name, const QString &value);
    void writeInteger(const QString &section, const QString &name, int value);
    void writeBool(const QString &section, const QString &name, bool value);
    void writeFloat(const QString &section, const QString &name, double value);
    void writeDate(const QString &section, const QString &name, const QDate &value);
    void writeDateTime(const QString &section, const QString &name, const QDateTime &value);

    bool valueExists(const QString &section, const QString &name) const;
    void deleteValue(const QString &section, const QString &name);
    // Names of the values of a section, and of its subsections (at the suite key itself
    // the program keys count as subsections).
    QStringList valueNames(const QString &section) const;
    QStringList sectionNames(const QString &section = QString()) const;
    // Deletes a section with its values and subsections; "" (the key itself) is refused.
    void deleteSection(const QString &section);

    // Writes pending changes now; false when a file could not be written.
    bool sync();

    // The file that holds a section of this key (for messages and tests).
    QString fileName(const QString &section = QString()) const;

private:
    struct Files;
    struct Target;

    explicit SettingsKey(QStringList path);
    Target target(const QString &section, bool forWrite) const;
    std::optional<QString> text(const QString &section, const QString &name) const;
    void writeText(const QString &section, const QString &name, const QString &value);

    QStringList m_path;
    std::shared_ptr<Files> m_files;
};

// The folder that holds the settings files (created when written to).
QString settingsFolder();
// Name of the environment variable that moves the settings folder (tests, program tests).
inline constexpr const char *SettingsFolderVariable = "KALVORA_SETTINGS_DIR";
