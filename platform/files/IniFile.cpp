/*
 * Keeps an ini file in memory as sections and values in file order, with an index from folded name
 * to list position beside each list. parse() fills both from code page 1250 bytes, look-ups go
 * through find() and the section's own index, and the write methods change memory alone until
 * save() turns the sections back into bytes. A list and its index must change together, because a
 * stored position is used without a further check. Comments, blank lines and lines without an
 * equals sign are not kept, so saving does not write them back.
 */
#include "platform/files/IniFile.h"

#include "platform/files/CodePage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>
#include <cstdio>

namespace {

// Names are folded for every look-up; most are ASCII, folded here without the general
// Unicode folding (which gives the same for ASCII).
QString folded(const QString &name)
{
    bool upper = false;
    for (const QChar c : name) {
        // One character outside ASCII hands the whole name to the general folding, so upper and
        // lower case of an accented name get the same key.
        if (c.unicode() >= 0x80)
            return name.toCaseFolded();
        upper = upper || (c.unicode() >= u'A' && c.unicode() <= u'Z');
    }
    if (!upper)
        return name;
    QString out(name.size(), Qt::Uninitialized);
    QChar *o = out.data();
    for (const QChar c : name)
        *o++ = (c.unicode() >= u'A' && c.unicode() <= u'Z') ? QChar(c.unicode() + 32) : c;
    return out;
}

// A line break inside a name or value would start a new line in the saved file, which parse()
// could take for another entry.
QString oneLine(const QString &text)
{
    bool breaks = false;
    for (const QChar c : text)
        if (c == u'\r' || c == u'\n') {
            breaks = true;
            break;
        }
    if (!breaks)
        return text;
    QString line = text;
    // The pair goes first, so CR LF becomes one blank and not two.
    line.replace(QLatin1String("\r\n"), QLatin1String(" "));
    line.replace(QLatin1Char('\r'), QLatin1Char(' '));
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return line;
}

} // namespace

IniFile::IniFile(const QString &fileName)
    : m_fileName(fileName)
{
    if (!m_fileName.isEmpty())
        load();
}

bool IniFile::load()
{
    // Emptied before anything can fail, so nothing of an earlier load is left. A missing file
    // counts as an empty one; a file that exists but cannot be opened gives false.
    clear();
    QFile file(m_fileName);
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly))
        return false;
    parse(file.readAll());
    return true;
}

void IniFile::parse(const QByteArray &bytes)
{
    clear();
    const QString text = decodeCodePage(bytes, CodePage::CP1250);
    // Points into m_sections. ensure() may move that list when it adds a section, but current is
    // set from its result at the same moment, so it stays valid.
    Section *current = nullptr;
    qsizetype pos = 0;
    while (pos < text.size()) {
        qsizetype end = pos;
        while (end < text.size() && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        const QString line = text.mid(pos, end - pos);
        if (end < text.size() && text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n')
            ++end;
        pos = end + 1;

        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(u';'))
            continue;
        if (trimmed.startsWith(u'[') && trimmed.endsWith(u']')) {
            // A section named twice continues the first one.
            current = &ensure(trimmed.mid(1, trimmed.size() - 2).trimmed());
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (!current || eq < 0)
            continue;
        const QString key = line.left(eq).trimmed();
        if (key.isEmpty())
            continue;
        // The value is not trimmed, while the key is: Name = x gives the key Name and the value x
        // with a blank before it. Later equals signs belong to the value.
        const QString value = line.mid(eq + 1);
        const auto it = current->index.constFind(folded(key));
        // A repeated key takes the last value but keeps the place and spelling of the first.
        if (it != current->index.cend()) {
            current->values[*it].second = value;
        } else {
            current->index.insert(folded(key), int(current->values.size()));
            current->values.append({key, value});
        }
    }
}

IniFile::Section *IniFile::find(const QString &section)
{
    const auto it = m_index.constFind(folded(section));
    return it == m_index.cend() ? nullptr : &m_sections[*it];
}

const IniFile::Section *IniFile::find(const QString &section) const
{
    const auto it = m_index.constFind(folded(section));
    return it == m_index.cend() ? nullptr : &m_sections[*it];
}

IniFile::Section &IniFile::ensure(const QString &section)
{
    if (Section *s = find(section))
        return *s;
    // The size before the append is the position the new section gets.
    m_index.insert(folded(section), int(m_sections.size()));
    m_sections.append(Section{section, {}, {}});
    return m_sections.last();
}

QStringList IniFile::sectionNames() const
{
    QStringList names;
    names.reserve(m_sections.size());
    for (const Section &s : m_sections)
        names << s.name;
    return names;
}

bool IniFile::sectionExists(const QString &section) const
{
    return find(section) != nullptr;
}

QStringList IniFile::keys(const QString &section) const
{
    QStringList names;
    if (const Section *s = find(section)) {
        names.reserve(s->values.size());
        for (const auto &v : s->values)
            names << v.first;
    }
    return names;
}

bool IniFile::valueExists(const QString &section, const QString &key) const
{
    const Section *s = find(section);
    return s && s->index.contains(folded(key));
}

QString IniFile::readString(const QString &section, const QString &key, const QString &defaultValue) const
{
    const Section *s = find(section);
    if (!s)
        return defaultValue;
    const auto it = s->index.constFind(folded(key));
    // A key with an empty value is found and gives the empty text, not the default.
    return it == s->index.cend() ? defaultValue : s->values[*it].second;
}

int IniFile::readInteger(const QString &section, const QString &key, int defaultValue) const
{
    bool ok = false;
    // Trimmed because parse() keeps blanks around a value. Text such as 12abc is no integer and
    // gives the default.
    const int value = readString(section, key).trimmed().toInt(&ok);
    return ok ? value : defaultValue;
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    Section &s = ensure(oneLine(section));
    const QString name = oneLine(key);
    const QString foldedName = folded(name);
    const auto it = s.index.constFind(foldedName);
    if (it != s.index.cend()) {
        s.values[*it].second = oneLine(value);
        return;
    }
    s.index.insert(foldedName, int(s.values.size()));
    s.values.append({name, oneLine(value)});
}

void IniFile::writeInteger(const QString &section, const QString &key, int value)
{
    writeString(section, key, QString::number(value));
}

void IniFile::writeBool(const QString &section, const QString &key, bool value)
{
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::eraseSection(const QString &section)
{
    const auto it = m_index.constFind(folded(section));
    if (it == m_index.cend())
        return;
    m_sections.removeAt(*it);
    // Sections after the removed one move down by one, so the positions are built anew: once
    // position 1 is removed, the section at 2 is at 1.
    m_index.clear();
    for (int i = 0; i < m_sections.size(); ++i)
        m_index.insert(folded(m_sections[i].name), i);
}

void IniFile::clear()
{
    m_sections.clear();
    m_index.clear();
}

QByteArray IniFile::toBytes() const
{
    qsizetype size = 0;
    for (const Section &s : m_sections) {
        // Six for the brackets and two line ends, three for the equals sign and line end below.
        // Section A with k=v takes 7 + 5 = 12 characters.
        size += s.name.size() + 6;
        for (const auto &v : s.values)
            size += v.first.size() + v.second.size() + 3;
    }
    QString text;
    text.reserve(size);
    for (const Section &s : m_sections) {
        text += u'[';
        text += s.name;
        text += QLatin1String("]\r\n");
        for (const auto &v : s.values) {
            text += v.first;
            text += u'=';
            text += v.second;
            text += QLatin1String("\r\n");
        }
        text += QLatin1String("\r\n");
    }
    return encodeCodePage(text, CodePage::CP1250);
}

bool IniFile::save(QFileDevice::Permissions permissions, Sync sync) const
{
    if (m_fileName.isEmpty())
        return false;
    return saveBytes(m_fileName, toBytes(), permissions, sync);
}

bool IniFile::saveBytes(const QString &fileName, const QByteArray &bytes, QFileDevice::Permissions permissions,
                        Sync sync)
{
    if (fileName.isEmpty())
        return false;
    const QString folder = QFileInfo(fileName).absolutePath();
    if (!QDir().mkpath(folder))
        return false;
    if (sync == Sync::None) {
        // A new file beside the old one (created readable by its owner only), renamed over it
        // once written; QSaveFile would also wait for the disk.
        QTemporaryFile file(fileName + QStringLiteral(".XXXXXX"));
        if (!file.open())
            return false;
        // The temporary file is readable by its owner alone, so without this the rename would
        // change the permissions of an existing file.
        if (permissions == QFileDevice::Permissions() && QFileInfo::exists(fileName))
            permissions = QFile::permissions(fileName);
        if (permissions != QFileDevice::Permissions() && !file.setPermissions(permissions))
            return false;
        if (file.write(bytes) != bytes.size() || !file.flush())
            return false;
        file.close();
        // The temporary file lies in the same folder, so the rename stays within one file system.
        // If it fails, file removes its own leftover when it goes out of scope.
        if (std::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(fileName).constData()) != 0)
            return false;
        file.setAutoRemove(false);
        return true;
    }
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (permissions != QFileDevice::Permissions())
        file.setPermissions(permissions);
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

QString IniFile::singleLine(const QString &text)
{
    return oneLine(text);
}

bool splitIniEntry(const QString &entry, QString &name, QString &value)
{
    const qsizetype eq = entry.indexOf(u'=');
    // An entry without an equals sign or with nothing before it is refused, and name and value
    // stay untouched. a=b=c splits into a and b=c; unlike in parse(), the name is not trimmed.
    if (eq <= 0)
        return false;
    name = entry.left(eq);
    value = entry.mid(eq + 1);
    return true;
}
