/*
 * Writes the variables of a letter to an INI file as numbered sections, by two routes. Each Add
 * function loads the file, changes it and saves it again; while an IniCreateBatch is active, they
 * all change its single copy in memory instead, and only commit writes that. VarFileWriter never
 * reads the file: it collects keyed sections and finished text in order and replaces the file in
 * one save. On both routes a detail must be added before its memos, since a memo is filed under
 * the detail's number. The active batch is shared state without a lock, so batches and Add
 * functions belong on one thread.
 */
#include "common/model/output/IniCreate.h"

#include "common/model/lib/CommFunc.h"
#include "platform/files/CodePage.h"
#include "platform/files/IniFile.h"

#include <QFile>
#include <QSet>

namespace {

const QString Master = QStringLiteral("MASTER");
const QString DetailCount = QStringLiteral("DETAILCOUNT");
const QString MemoValtozo = QStringLiteral("MEMOVALTOZO");

constexpr QFileDevice::Permissions OwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// The variable file is made again for every letter and read by the word processor at once: it
// is replaced whole, but not waited for on the disk.
bool saveVarFile(const IniFile &ini)
{
    return ini.save(OwnerOnly, IniFile::Sync::None);
}

// The copy of the variable file an IniCreateBatch holds (null without one), and whether the
// file could be read (a cleared file can).
IniFile *batchIni = nullptr;
bool batchReadable = false;

// The variable file, read on creation and written back when the object goes, also when the
// changes stopped half-way. Inside a batch it is the batch's copy, written by its commit.
class VarFile {
public:
    // The reference is bound once, so a VarFile must not outlive the batch whose copy it uses.
    // Without a batch, dirty starts out true for a readable file, and leaving a function early
    // still saves unless dirty is reset.
    VarFile()
        : ini(batchIni ? *batchIni : own)
    {
        if (batchIni) {
            readable = batchReadable;
            return;
        }
        own.setFileName(PennardVarIniFileName());
        // A file that exists but cannot be read is never overwritten.
        readable = own.load();
        dirty = readable;
    }
    ~VarFile()
    {
        if (dirty && !batchIni)
            saveVarFile(own);
    }
    VarFile(const VarFile &) = delete;
    VarFile &operator=(const VarFile &) = delete;

    // Clears dirty before saving, so the destructor does not write the same content a second time,
    // even when this save fails. Inside a batch, true means only that the copy was changed;
    // whether it reached the disk is known from commit.
    bool saveNow()
    {
        if (!readable)
            return false;
        dirty = false;
        return batchIni ? true : saveVarFile(own);
    }

    IniFile own;
    IniFile &ini;
    bool readable = false;
    bool dirty = false;
};

// Whether names held name already (without regard to case); it does now. Most names are
// ASCII: folded without the general Unicode folding (which gives the same for ASCII).
bool seenBefore(QSet<QString> &names, const QString &name)
{
    QString key;
    bool ascii = true;
    for (const QChar c : name)
        if (c.unicode() >= 0x80) {
            ascii = false;
            break;
        }
    if (ascii) {
        key = name;
        for (QChar &c : key)
            if (c.unicode() >= u'A' && c.unicode() <= u'Z')
                c = QChar(c.unicode() + 32);
    } else {
        key = name.toCaseFolded();
    }
    // Inserting a name already in the set leaves its size as it was, so one insert serves as both
    // test and entry.
    const qsizetype before = names.size();
    names.insert(key);
    return names.size() == before;
}

// The lines of a memo: an element holding line breaks gives one line per part.
QStringList memoLines(const QStringList &list)
{
    QStringList lines;
    for (const QString &element : list) {
        QString text = element;
        // The pair must be replaced before the single carriage return: the other way round,
        // "a\r\nb" would become "a\n\nb" and gain an empty line. An empty element still gives one
        // empty line, an empty list gives none.
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        lines << text.split(QLatin1Char('\n'));
    }
    return lines;
}

// The section of a memo variable: its own when it is written again (emptied first, so no
// line of the old text stays), otherwise the next number after the listed ones.
QString memoSection(IniFile &ini, const QString &list, const QString &name, const QString &prefix)
{
    if (ini.valueExists(list, name)) {
        const QString section = ini.readString(list, name);
        if (!section.isEmpty()) {
            ini.eraseSection(section);
            return section;
        }
    }
    // The number comes from the names listed so far, so the caller must write the new name into
    // the list afterwards, or the next memo would get the same section. With two names under
    // MEMOVALTOZO, the third memo goes to MEMOVALTOZO3.
    return prefix + QString::number(ini.keys(list).size() + 1);
}

void writeLines(IniFile &ini, const QString &section, const QStringList &list)
{
    int i = 0;
    for (const QString &line : memoLines(list))
        ini.writeString(section, QStringLiteral("SOR%1").arg(++i), line);
}

// Entries that splitIniEntry refuses are skipped. Unlike in AddMaster, a name given twice is
// written twice, so the later value stays.
void writeEntries(IniFile &ini, const QString &section, const QStringList &list)
{
    for (const QString &entry : list) {
        QString name, value;
        if (splitIniEntry(entry, name, value))
            ini.writeString(section, name, value);
    }
}

} // namespace

// The file goes at once, even inside a batch. The batch's copy is emptied too, otherwise commit
// would bring the old variables back, and it counts as readable from here on, so commit may write
// it although the first load failed.
void ClearIniFile(const QString &)
{
    QFile::remove(PennardVarIniFileName());
    if (batchIni) {
        batchIni->clear();
        batchReadable = true;
    }
}

// A batch created while another is active stays passive: it holds no copy, its commit returns true
// without writing, and the changes go out with the outer batch.
IniCreateBatch::IniCreateBatch()
{
    if (batchIni)
        return;
    m_ini = std::make_unique<IniFile>();
    m_ini->setFileName(PennardVarIniFileName());
    batchReadable = m_ini->load();
    batchIni = m_ini.get();
}

// A batch that was not committed drops its changes. Only the batch that owns the copy may reset
// the shared pointer; a passive one would otherwise cut the outer batch off.
IniCreateBatch::~IniCreateBatch()
{
    if (m_ini)
        batchIni = nullptr;
}

bool IniCreateBatch::commit()
{
    if (!m_ini)
        return true;
    // The pointer is reset before the copy is destroyed, so later Add calls work on the file
    // again. The batch cannot be reused: a second commit finds no copy and returns true.
    batchIni = nullptr;
    const bool ok = batchReadable && saveVarFile(*m_ini);
    m_ini.reset();
    return ok;
}

bool AddMaster(const QStringList &list)
{
    VarFile f;
    // A later entry of a name written already would write its first value again: no change.
    QSet<QString> written;
    written.reserve(list.size());
    for (const QString &entry : list) {
        QString name, value;
        if (splitIniEntry(entry, name, value) && !seenBefore(written, name))
            f.ini.writeString(Master, name, value);
    }
    return f.saveNow();
}

bool AddMasterMemo(const QStringList &list, const QString &valtozo)
{
    // The stored name starts with exactly one character 0xDF: "&Nev" has its first character
    // replaced, "Nev" gets it put in front, and a name that has it already is left alone.
    QString name = valtozo;
    if (name.startsWith(u'&'))
        name[0] = QChar(0xDF);
    if (!name.startsWith(QChar(0xDF)))
        name.prepend(QChar(0xDF));
    VarFile f;
    const QString section = memoSection(f.ini, MemoValtozo, name, MemoValtozo);
    f.ini.writeString(MemoValtozo, name, section);
    writeLines(f.ini, section, list);
    return f.saveNow();
}

bool AddDetail(int Sorszam, const QString &ListaValtozo, const QStringList &list)
{
    VarFile f;
    // Details are accepted only in sequence from 1. With DETAILCOUNT at 2, only 3 is taken; a
    // repeated or skipped number changes nothing and still returns true. Resetting dirty keeps the
    // destructor from rewriting the unchanged file.
    if (Sorszam != f.ini.readInteger(Master, DetailCount, 0) + 1) {
        f.dirty = false;
        return true;
    }
    const QString section = QStringLiteral("DETAIL%1").arg(Sorszam);
    f.ini.writeInteger(Master, DetailCount, Sorszam);
    f.ini.writeString(QStringLiteral("LISTAVALTOZOK"), ListaValtozo, ListaValtozo);
    f.ini.writeString(section, QStringLiteral("LISTAVALTOZO"), ListaValtozo);
    writeEntries(f.ini, section, list);
    return f.saveNow();
}

bool AddCommon(const QStringList &list)
{
    VarFile f;
    writeEntries(f.ini, QStringLiteral("COMMON"), list);
    return f.saveNow();
}

bool AddDetailMemo(int Sorszam, const QString &, const QStringList &lines, const QString &valtozo)
{
    VarFile f;
    // A memo for a detail that was not added is ignored and reported as success. The first memo of
    // detail 2 gets the section DETAILMEMOVALTOZO2_1, the next one DETAILMEMOVALTOZO2_2.
    if (!f.ini.sectionExists(QStringLiteral("DETAIL%1").arg(Sorszam))) {
        f.dirty = false;
        return true;
    }
    const QString memos = QStringLiteral("DETAILMEMOVALTOZO%1").arg(Sorszam);
    const QString section = memoSection(f.ini, memos, valtozo, memos + u'_');
    f.ini.writeString(memos, valtozo, section);
    writeLines(f.ini, section, lines);
    return f.saveNow();
}

// ---------------------------------------------------------------------------
// VarFileWriter

namespace {

QString foldedName(const QString &name)
{
    QString key = name;
    for (QChar &c : key) {
        if (c.unicode() >= 0x80)
            return name.toCaseFolded();
        if (c.unicode() >= u'A' && c.unicode() <= u'Z')
            c = QChar(c.unicode() + 32);
    }
    return key;
}

void renderLine(QString &text, const QString &name, const QString &value)
{
    // Each entry must fit on one line: a line break left in the name or value would end it early
    // and start another entry.
    text += IniFile::singleLine(name);
    text += u'=';
    text += IniFile::singleLine(value);
    text += QLatin1String("\r\n");
}

void renderLines(QString &text, const QString &section, const QStringList &lines)
{
    text += u'[';
    text += section;
    text += QLatin1String("]\r\n");
    int i = 0;
    for (const QString &line : memoLines(lines))
        renderLine(text, QStringLiteral("SOR%1").arg(++i), line);
    text += QLatin1String("\r\n");
}

} // namespace

// Sets one entry of a section that can still change until save. The first use of a section fixes
// its place in the file by adding a piece that holds only its name; the entries are kept apart and
// rendered at the end.
void VarFileWriter::ir(const QString &section, const QString &name, const QString &value)
{
    auto it = m_kulcsos.find(section);
    if (it == m_kulcsos.end()) {
        it = m_kulcsos.insert(section, Kulcsos());
        m_darabok.append({section, QString()});
    }
    const QString key = foldedName(name);
    const auto hely = it->hely.constFind(key);
    if (hely != it->hely.cend()) {
        // The entry keeps its first position and spelling, only the value changes; hely maps the
        // folded name to its index in sorok.
        it->sorok[*hely].second = value;
        return;
    }
    it->hely.insert(key, int(it->sorok.size()));
    it->sorok.append({name, value});
}

// Gives the text piece at the end, starting a new one after a keyed section so that the order is
// kept. The reference may dangle once another piece is added, so callers make their ir calls
// first.
QString &VarFileWriter::szoveg()
{
    if (m_darabok.isEmpty() || !m_darabok.last().kulcsos.isEmpty())
        m_darabok.append({QString(), QString()});
    return m_darabok.last().szoveg;
}

// Within one call the first value of a name wins, but a later call replaces it through ir.
void VarFileWriter::master(const QStringList &list)
{
    QSet<QString> written;
    written.reserve(list.size());
    for (const QString &entry : list) {
        QString name, value;
        if (splitIniEntry(entry, name, value) && !seenBefore(written, name))
            ir(Master, name, value);
    }
}

void VarFileWriter::masterMemo(const QStringList &list, const QString &valtozo)
{
    QString name = valtozo;
    if (name.startsWith(u'&'))
        name[0] = QChar(0xDF);
    if (!name.startsWith(QChar(0xDF)))
        name.prepend(QChar(0xDF));
    const QString section = MemoValtozo + QString::number(++m_memo);
    ir(MemoValtozo, name, section);
    renderLines(szoveg(), section, list);
}

int VarFileWriter::detail(const QString &ListaValtozo, const QStringList &list)
{
    // The memos of the previous detail are written under m_detail, so this must come before the
    // number is raised.
    rowMemos();
    const int n = ++m_detail;
    // Overwritten by each detail; as MASTER is rendered only in save, the file gets the final
    // count.
    ir(Master, DetailCount, QString::number(n));
    ir(QStringLiteral("LISTAVALTOZOK"), ListaValtozo, ListaValtozo);
    // A name given again keeps its first place with the later value.
    QList<QPair<QString, QString>> lines;
    lines.reserve(list.size());
    for (const QString &entry : list) {
        QString name, value;
        if (!splitIniEntry(entry, name, value))
            continue;
        bool found = false;
        for (auto &line : lines)
            if (line.first.compare(name, Qt::CaseInsensitive) == 0) {
                line.second = value;
                found = true;
                break;
            }
        if (!found)
            lines.append({name, value});
    }
    QString &text = szoveg();
    text += QStringLiteral("[DETAIL%1]\r\n").arg(n);
    renderLine(text, QStringLiteral("LISTAVALTOZO"), ListaValtozo);
    for (const auto &[name, value] : std::as_const(lines))
        renderLine(text, name, value);
    text += QLatin1String("\r\n");
    return n;
}

// Held back until the detail is complete, because the list of its memos must be written as one
// section ahead of their texts. A memo arriving before the first detail is dropped.
void VarFileWriter::detailMemo(const QStringList &lines, const QString &valtozo)
{
    if (m_detail > 0)
        m_rowMemos.append({valtozo, lines});
}

// Writes the list section first, then one section per memo with the same numbers: two memos of
// detail 1 are listed as DETAILMEMOVALTOZO1_1 and DETAILMEMOVALTOZO1_2, and their lines follow
// under those names.
void VarFileWriter::rowMemos()
{
    if (m_rowMemos.isEmpty())
        return;
    const QString memos = QStringLiteral("DETAILMEMOVALTOZO%1").arg(m_detail);
    QString &text = szoveg();
    text += u'[';
    text += memos;
    text += QLatin1String("]\r\n");
    for (qsizetype k = 0; k < m_rowMemos.size(); ++k)
        renderLine(text, m_rowMemos[k].first, memos + u'_' + QString::number(k + 1));
    text += QLatin1String("\r\n");
    for (qsizetype k = 0; k < m_rowMemos.size(); ++k)
        renderLines(text, memos + u'_' + QString::number(k + 1), m_rowMemos[k].second);
    m_rowMemos.clear();
}

bool VarFileWriter::save()
{
    // No further detail will trigger this for the last one, so its memos are written here.
    rowMemos();
    qsizetype size = 0;
    // Only a reservation: the 64 extra characters per piece allow for keyed sections, whose own
    // text is empty, and the string grows if they need more.
    for (const Darab &d : m_darabok)
        size += d.szoveg.size() + 64;
    QString text;
    text.reserve(size);
    for (const Darab &d : m_darabok) {
        if (d.kulcsos.isEmpty()) {
            text += d.szoveg;
            continue;
        }
        text += u'[';
        text += d.kulcsos;
        text += QLatin1String("]\r\n");
        for (const auto &[name, value] : m_kulcsos.value(d.kulcsos).sorok)
            renderLine(text, name, value);
        text += QLatin1String("\r\n");
    }
    // The text is Unicode up to this point and is converted to CP1250 as a whole. The result tells
    // whether the file was replaced; the collected content is kept either way.
    return IniFile::saveBytes(PennardVarIniFileName(), encodeCodePage(text, CodePage::CP1250), OwnerOnly,
                              IniFile::Sync::None);
}
