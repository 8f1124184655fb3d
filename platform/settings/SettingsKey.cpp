/*
 * Stores settings as text in INI files and finds them again without regard to case. The path of a
 * key plus the section asked for decides the place: target() picks the suite file or a program's
 * own file and the groups inside it, then groupVariants() and keyVariants() look up the spellings
 * really stored there. Typed reads parse what text() returns and fall back to the caller's
 * default; typed writes turn the value into text for writeText(). Copies of a key share their open
 * QSettings objects, which are written by sync() or at the latest when the last copy goes.
 */
#include "platform/settings/SettingsKey.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSettings>
#include <QStandardPaths>
#include <limits>
#include <map>

namespace {

const QString SuiteName = QStringLiteral("Kalvora");
const QString SuiteSection = QStringLiteral("Settings");
const QFileDevice::Permissions OwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
// A folder needs the execute right as well, or its owner could not enter it.
const QFileDevice::Permissions OwnerOnlyFolder = OwnerOnly | QFileDevice::ExeOwner;

QStringList splitPath(const QString &path)
{
    // Both kinds of slash separate parts and empty parts vanish, so \Tool//View/ gives Tool and
    // View, and a path of slashes alone gives an empty list.
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return p.split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

QString joinPath(const QString &group, const QString &name)
{
    // The root group is the empty string; joining it plainly would put a slash in front of the
    // name.
    return group.isEmpty() ? name : group + QLatin1Char('/') + name;
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The candidates that match name without regard to case, the exact one first.
QStringList matching(const QStringList &candidates, const QString &name)
{
    QStringList result;
    if (candidates.contains(name))
        result << name;
    for (const QString &c : candidates)
        if (c != name && sameName(c, name))
            result << c;
    return result;
}

void addUnique(QStringList &list, const QStringList &more)
{
    // The spelling that came first stays: Font in the list with font and Size to add gives Font
    // and Size.
    for (const QString &m : more) {
        bool known = false;
        for (const QString &l : list)
            known = known || sameName(l, m);
        if (!known)
            list << m;
    }
}

QStringList childrenOf(QSettings &s, const QString &group, bool groups)
{
    // The group has to be closed again, because the QSettings object is shared and later lookups
    // would otherwise start inside it.
    if (!group.isEmpty())
        s.beginGroup(group);
    QStringList result = groups ? s.childGroups() : s.childKeys();
    if (!group.isEmpty())
        s.endGroup();
    return result;
}

// Every stored group whose path matches parts without regard to case.
QStringList groupVariants(QSettings &s, const QStringList &parts)
{
    // Starts from the root and goes one level down for each part, so no parts at all yield the
    // root itself. With a/B and A/b stored, the parts a and b give both paths, a/B first.
    QStringList paths{QString()};
    for (const QString &part : parts) {
        QStringList next;
        for (const QString &p : paths)
            for (const QString &m : matching(childrenOf(s, p, true), part))
                next << joinPath(p, m);
        paths = next;
        // Nothing matched on this level, so nothing deeper can; the empty result makes the
        // callers' loops do nothing.
        if (paths.isEmpty())
            break;
    }
    return paths;
}

// Every stored value that matches group parts and name without regard to case, the
// exact spelling first.
QStringList keyVariants(QSettings &s, const QStringList &parts, const QString &name)
{
    const QString exact = joinPath(parts.join(QLatin1Char('/')), name);
    // An exact hit is returned alone and spares the walk through the groups; other spellings are
    // looked for when it is missing.
    if (s.contains(exact))
        return {exact};
    QStringList keys;
    for (const QString &g : groupVariants(s, parts))
        for (const QString &m : matching(childrenOf(s, g, false), name))
            keys << joinPath(g, m);
    return keys;
}

// The group path to write into: each part takes the casing of a stored group that
// matches it, the rest keep the caller's casing.
QString groupForWriting(QSettings &s, const QStringList &parts)
{
    QString path;
    bool stored = true;
    for (const QString &part : parts) {
        QString name = part;
        // Below a group that is not stored there can be no stored groups, so the search stops
        // there. With Report/Fonts stored, report/fonts/big becomes Report/Fonts/big.
        if (stored) {
            const QStringList found = matching(childrenOf(s, path, true), part);
            if (found.isEmpty())
                stored = false;
            else
                name = found.first();
        }
        path = joinPath(path, name);
    }
    return path;
}

void restrictToOwner(const QString &file)
{
    // A file that was looked up but never written may not exist.
    if (QFileInfo::exists(file))
        QFile::setPermissions(file, OwnerOnly);
}

void makeFolder(const QString &folder)
{
    if (QFileInfo::exists(folder))
        return;
    // Restricts the last folder of the path when it was made here; a folder that already existed
    // keeps its permissions.
    if (QDir().mkpath(folder))
        QFile::setPermissions(folder, OwnerOnlyFolder);
}

// Creates a missing settings file empty and readable by the user only; the INI writer
// keeps the permissions of the file it replaces.
void createFile(const QString &file)
{
    if (QFileInfo::exists(file))
        return;
    // Opening a file does not create its folder, so that comes first.
    makeFolder(QFileInfo(file).absolutePath());
    QFile f(file);
    // NewOnly makes the open fail if the file has appeared since the check, so its content is not
    // cut off. Passing the permissions here means the file does not exist with wider ones first.
    if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly, OwnerOnly))
        f.close();
}

QString suiteFile()
{
    return settingsFolder() + QLatin1Char('/') + SuiteName + QStringLiteral(".ini");
}

// The file of a program key; an existing file whose name differs only in case is used.
QString programFile(const QString &keyName)
{
    const QDir dir(settingsFolder() + QLatin1Char('/') + SuiteName);
    const QString wanted = keyName + QStringLiteral(".ini");
    if (QFileInfo::exists(dir.filePath(wanted)))
        return dir.filePath(wanted);
    // Sorted by name, so that among several files differing in case the same one is picked on each
    // call.
    const QStringList stored = dir.entryList({QStringLiteral("*.ini")}, QDir::Files, QDir::Name);
    for (const QString &f : stored)
        if (sameName(f, wanted))
            return dir.filePath(f);
    return dir.filePath(wanted);
}

QStringList programKeyNames()
{
    const QDir dir(settingsFolder() + QLatin1Char('/') + SuiteName);
    QStringList names;
    // The complete base name drops the last suffix alone: Tool.2.ini is the key Tool.2.
    for (const QFileInfo &f : dir.entryInfoList({QStringLiteral("*.ini")}, QDir::Files, QDir::Name))
        addUnique(names, {f.completeBaseName()});
    return names;
}

} // namespace

QString settingsFolder()
{
    // The variable moves the whole settings tree; unset or empty, the user's standard
    // configuration folder is used.
    const QString moved = qEnvironmentVariable(SettingsFolderVariable);
    if (!moved.isEmpty())
        return QDir::cleanPath(moved);
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

// The files a key object has open, written when the last copy goes away.
struct SettingsKey::Files {
    std::map<QString, std::unique_ptr<QSettings>> open;

    QSettings &get(const QString &file)
    {
        // One QSettings per file path, opened on first use and kept, so a read through any copy of
        // the key sees values written but not yet synced.
        auto &slot = open[file];
        if (!slot)
            slot = std::make_unique<QSettings>(file, QSettings::IniFormat);
        return *slot;
    }

    bool syncAll()
    {
        // A failing file does not keep the others from being written; it only turns the result
        // false.
        bool ok = true;
        for (auto &[file, settings] : open) {
            settings->sync();
            ok = ok && settings->status() == QSettings::NoError;
            // Also narrows a file that arrived with wider permissions, even if it was only read.
            restrictToOwner(file);
        }
        return ok;
    }

    // The result is dropped here, so a caller who must know about failed writes calls sync()
    // first.
    ~Files() { syncAll(); }
};

// Where a section of this key lives: the file and the group path inside it.
struct SettingsKey::Target {
    QString file;
    QStringList parts;
    bool suiteRoot = false; // the suite key itself
    QString programKey; // set when the section is a whole program key
};

SettingsKey::SettingsKey(QStringList path)
    : m_path(std::move(path)),
      m_files(std::make_shared<Files>())
{
}

SettingsKey SettingsKey::suite()
{
    return SettingsKey(QStringList());
}

SettingsKey SettingsKey::program(const QString &keyName)
{
    // The first part names the program and further parts lead into its file: Tool/View starts in
    // section View of Tool.
    return SettingsKey(splitPath(keyName));
}

SettingsKey SettingsKey::open(const QString &path)
{
    return SettingsKey(splitPath(path));
}

QString SettingsKey::path() const
{
    return m_path.join(QLatin1Char('/'));
}

SettingsKey::Target SettingsKey::target(const QString &section, bool forWrite) const
{
    // Joined before the file is chosen, so section Tool/View of the suite and section View of
    // program Tool are the same place.
    const QStringList full = m_path + splitPath(section);
    Target t;
    if (full.isEmpty() || sameName(full.first(), SuiteSection)) {
        t.file = suiteFile();
        // The suite file keeps the first part as a group, while a program's file drops it, as it
        // is already the file name: Settings/Colors stays whole, Tool/View becomes View in
        // Tool.ini.
        t.parts = full;
        t.suiteRoot = full.isEmpty();
    } else {
        t.file = programFile(full.first());
        t.parts = full.mid(1);
        if (t.parts.isEmpty())
            t.programKey = full.first();
    }
    // Only writing creates the file; looking up a setting leaves no empty files behind.
    if (forWrite)
        createFile(t.file);
    return t;
}

std::optional<QString> SettingsKey::text(const QString &section, const QString &name) const
{
    if (name.isEmpty())
        return std::nullopt;
    const Target t = target(section, false);
    QSettings &s = m_files->get(t.file);
    const QStringList keys = keyVariants(s, t.parts, name);
    if (keys.isEmpty())
        return std::nullopt;
    // Among several spellings the first one counts, the same one that writeText() overwrites.
    const QVariant v = s.value(keys.first());
    if (v.typeId() == QMetaType::QString)
        return v.toString();
    // QSettings splits an unquoted value at its commas; a,b comes back here as one text with a
    // comma and a space between.
    if (v.typeId() == QMetaType::QStringList) // an unquoted list written by hand
        return v.toStringList().join(QStringLiteral(", "));
    if (v.canConvert<QString>())
        return v.toString();
    return std::nullopt;
}

void SettingsKey::writeText(const QString &section, const QString &name, const QString &value)
{
    if (name.isEmpty())
        return;
    // Creates the file with its permissions before QSettings can write it.
    const Target t = target(section, true);
    QSettings &s = m_files->get(t.file);
    const QStringList keys = keyVariants(s, t.parts, name);
    // A value stored under another casing is overwritten in place, so writing font does not add a
    // second entry beside Font.
    s.setValue(keys.isEmpty() ? joinPath(groupForWriting(s, t.parts), name) : keys.first(), value);
}

QString SettingsKey::readString(const QString &section, const QString &name, const QString &defaultValue) const
{
    // The default stands in for a missing value; a stored empty text is returned as it is.
    return text(section, name).value_or(defaultValue);
}

int SettingsKey::readInteger(const QString &section, const QString &name, int defaultValue) const
{
    const auto t = text(section, name);
    if (!t)
        return defaultValue;
    bool ok = false;
    // Parsed in 64 bits and then checked, so 3000000000 gives the default instead of wrapping
    // round to a negative number.
    const qlonglong v = t->trimmed().toLongLong(&ok);
    if (!ok || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        return defaultValue;
    return int(v);
}

bool SettingsKey::readBool(const QString &section, const QString &name, bool defaultValue) const
{
    const auto t = text(section, name);
    if (!t)
        return defaultValue;
    const QString v = t->trimmed();
    bool ok = false;
    // Numbers go first and anything but zero is true, so -1 is true as well; a word such as yes
    // gives the default.
    const qlonglong n = v.toLongLong(&ok);
    if (ok)
        return n != 0;
    if (sameName(v, QStringLiteral("true")))
        return true;
    if (sameName(v, QStringLiteral("false")))
        return false;
    return defaultValue;
}

double SettingsKey::readFloat(const QString &section, const QString &name, double defaultValue) const
{
    const auto t = text(section, name);
    if (!t)
        return defaultValue;
    bool ok = false;
    const double v = t->trimmed().toDouble(&ok); // always the C format, whatever the locale
    // A decimal comma does not parse, so 1,5 gives the default where 1.5 is read.
    return ok ? v : defaultValue;
}

QDate SettingsKey::readDate(const QString &section, const QString &name, const QDate &defaultValue) const
{
    const auto t = text(section, name);
    if (!t)
        return defaultValue;
    const QString v = t->trimmed();
    // A text that is not a plain date may still be a date with a time, of which the day is kept.
    QDate d = QDate::fromString(v, Qt::ISODate);
    if (!d.isValid())
        d = QDateTime::fromString(v, Qt::ISODateWithMs).date();
    return d.isValid() ? d : defaultValue;
}

QDateTime SettingsKey::readDateTime(const QString &section, const QString &name, const QDateTime &defaultValue) const
{
    const auto t = text(section, name);
    if (!t)
        return defaultValue;
    const QString v = t->trimmed();
    QDateTime dt = QDateTime::fromString(v, Qt::ISODateWithMs);
    if (!dt.isValid()) {
        // A date without a time stands for the start of that day in local time.
        const QDate d = QDate::fromString(v, Qt::ISODate);
        if (d.isValid())
            dt = d.startOfDay();
    }
    return dt.isValid() ? dt : defaultValue;
}

void SettingsKey::writeString(const QString &section, const QString &name, const QString &value)
{
    writeText(section, name, value);
}

void SettingsKey::writeInteger(const QString &section, const QString &name, int value)
{
    writeText(section, name, QString::number(value));
}

void SettingsKey::writeBool(const QString &section, const QString &name, bool value)
{
    // Written as digits, which readBool() tries before the words.
    writeText(section, name, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void SettingsKey::writeFloat(const QString &section, const QString &name, double value)
{
    // The fewest digits that read back as the same double, so 0.1 is stored as 0.1; the decimal
    // point does not depend on the locale, as readFloat() needs.
    writeText(section, name, QString::number(value, 'g', QLocale::FloatingPointShortest));
}

void SettingsKey::writeDate(const QString &section, const QString &name, const QDate &value)
{
    // An invalid date is stored as an empty text, which readDate() turns into its default.
    writeText(section, name, value.isValid() ? value.toString(Qt::ISODate) : QString());
}

void SettingsKey::writeDateTime(const QString &section, const QString &name, const QDateTime &value)
{
    QString t;
    // Milliseconds are written only when there are any; readDateTime() takes both forms. An
    // invalid value leaves the text empty.
    if (value.isValid())
        t = value.toString(value.time().msec() ? Qt::ISODateWithMs : Qt::ISODate);
    writeText(section, name, t);
}

bool SettingsKey::valueExists(const QString &section, const QString &name) const
{
    if (name.isEmpty())
        return false;
    const Target t = target(section, false);
    // Tells that something is stored under the name, not that it parses; a typed read may still
    // give its default.
    return !keyVariants(m_files->get(t.file), t.parts, name).isEmpty();
}

void SettingsKey::deleteValue(const QString &section, const QString &name)
{
    if (name.isEmpty())
        return;
    const Target t = target(section, false);
    // Writing creates the file at once, so values not yet synced pass this test too, and deleting
    // from a key without a file opens nothing.
    if (!QFileInfo::exists(t.file))
        return;
    QSettings &s = m_files->get(t.file);
    for (const QString &key : keyVariants(s, t.parts, name))
        s.remove(key);
}

QStringList SettingsKey::valueNames(const QString &section) const
{
    const Target t = target(section, false);
    QSettings &s = m_files->get(t.file);
    QStringList names;
    // Groups differing only in case count as one section, and their names are merged without
    // repeats; a section that is not stored gives an empty list.
    for (const QString &g : groupVariants(s, t.parts))
        addUnique(names, childrenOf(s, g, false));
    return names;
}

QStringList SettingsKey::sectionNames(const QString &section) const
{
    const Target t = target(section, false);
    QSettings &s = m_files->get(t.file);
    QStringList names;
    for (const QString &g : groupVariants(s, t.parts))
        addUnique(names, childrenOf(s, g, true));
    // Each program has a file of its own, so at the suite's root those names are added to the
    // groups of the suite file.
    if (t.suiteRoot)
        addUnique(names, programKeyNames());
    return names;
}

void SettingsKey::deleteSection(const QString &section)
{
    // A key cannot delete itself; the section is named from above, as Tool from the suite, which
    // removes that program's file.
    if (splitPath(section).isEmpty())
        return;
    const Target t = target(section, false);
    if (!QFileInfo::exists(t.file))
        return;
    QSettings &s = m_files->get(t.file);
    if (!t.programKey.isEmpty()) {
        // Emptied and synced before the file goes, because the QSettings object stays open and a
        // pending change would write the file anew at the next sync.
        s.clear();
        s.sync();
        QFile::remove(t.file);
        return;
    }
    // The group path is not empty here, since the root cases have returned above; that matters
    // because removing an empty key clears everything in the current group.
    for (const QString &g : groupVariants(s, t.parts))
        s.remove(g);
}

bool SettingsKey::sync()
{
    return m_files->syncAll();
}

QString SettingsKey::fileName(const QString &section) const
{
    // The path is given even if the file does not exist yet.
    return target(section, false).file;
}
