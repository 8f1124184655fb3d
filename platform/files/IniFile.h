#pragma once
// An INI file held in memory: sections of key=value lines. Sections and keys keep the order
// in which they were first written; their names compare without regard to case and keep the
// casing they were first written with. Writing an existing key replaces its value in place.
// Values are stored as they stand (no quoting, no escaping). On disk: code page 1250, CR LF
// lines, an empty line after every section.

#include <QFileDevice>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class IniFile {
public:
    // Reads fileName when it exists (see load).
    explicit IniFile(const QString &fileName = QString());

    QString fileName() const { return m_fileName; }
    void setFileName(const QString &fileName) { m_fileName = fileName; }

    // Replaces the contents with those of the file. A missing file reads as empty (true);
    // false when it exists but cannot be read. Lines before the first section, empty lines,
    // comment lines (";") and lines without "=" are passed over; a key is trimmed, its value
    // is kept as it stands.
    bool load();
    // Reads the contents from the bytes of a file.
    void parse(const QByteArray &bytes);

    QStringList sectionNames() const;
    bool sectionExists(const QString &section) const;
    // The keys of a section in their order; empty for a missing section.
    QStringList keys(const QString &section) const;
    bool valueExists(const QString &section, const QString &key) const;
    QString readString(const QString &section, const QString &key, const QString &defaultValue = QString()) const;
    // A whole number; defaultValue when missing or not a number.
    int readInteger(const QString &section, const QString &key, int defaultValue) const;

    // Creates the section and the key when missing. A line break in a name or a value would
    // end the line in the file: it is written as a blank.
    void writeString(const QString &section, const QString &key, const QString &value);
    void writeInteger(const QString &section, const QString &key, int value);
    void writeBool(const QString &section, const QString &key, bool value); // "1" / "0"
    void eraseSection(const QString &section);
    void clear();

    // The file's bytes as save writes them.
    QByteArray toBytes() const;
    // Whether save waits until the file is on the disk. A stored setting does; a throw-away
    // file that another program reads straight away needs only to be complete when it appears.
    enum class Sync { ToDisk, None };

    // Writes the whole file (replaced at once: it appears complete or not at all). With
    // permissions given the file gets them (0600 for a file that holds a secret), otherwise a
    // replaced file keeps its own. False when it cannot be written.
    bool save(QFileDevice::Permissions permissions = {}, Sync sync = Sync::ToDisk) const;
    // Writes bytes as the whole file fileName the way save does.
    static bool saveBytes(const QString &fileName, const QByteArray &bytes, QFileDevice::Permissions permissions = {},
                          Sync sync = Sync::ToDisk);
    // A name or value as writeString stores it: a line break becomes a blank.
    static QString singleLine(const QString &text);

private:
    struct Section {
        QString name;
        QList<QPair<QString, QString>> values;
        QHash<QString, int> index; // folded key -> position in values
    };
    Section *find(const QString &section);
    const Section *find(const QString &section) const;
    Section &ensure(const QString &section);

    QString m_fileName;
    QList<Section> m_sections;
    QHash<QString, int> m_index; // folded section name -> position in m_sections
};

// Name and value of a "name=value" line (split at the first "="); false for a line without
// a name.
bool splitIniEntry(const QString &entry, QString &name, QString &value);
