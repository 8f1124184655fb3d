#include "common/output/IniCreate.h"

#include "common/lib/CommFunc.h"
#include "platform/files/IniFile.h"

#include <QFile>

namespace {

const QString Master = QStringLiteral("MASTER");
const QString DetailCount = QStringLiteral("DETAILCOUNT");
const QString MemoValtozo = QStringLiteral("MEMOVALTOZO");

constexpr QFileDevice::Permissions OwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// The copy of the variable file an IniCreateBatch holds (null without one), and whether the
// file could be read (a cleared file can).
IniFile *batchIni = nullptr;
bool batchReadable = false;

// The variable file, read on creation and written back when the object goes, also when the
// changes stopped half-way. Inside a batch it is the batch's copy, written by its commit.
class VarFile {
public:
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
            own.save(OwnerOnly);
    }
    VarFile(const VarFile &) = delete;
    VarFile &operator=(const VarFile &) = delete;

    bool saveNow()
    {
        if (!readable)
            return false;
        dirty = false;
        return batchIni ? true : own.save(OwnerOnly);
    }

    IniFile own;
    IniFile &ini;
    bool readable = false;
    bool dirty = false;
};

// The value of the list's first entry of that name (names without regard to case).
QString firstValue(const QStringList &list, const QString &name)
{
    for (const QString &entry : list) {
        QString n, v;
        if (splitIniEntry(entry, n, v) && n.compare(name, Qt::CaseInsensitive) == 0)
            return v;
    }
    return {};
}

// The lines of a memo: an element holding line breaks gives one line per part.
QStringList memoLines(const QStringList &list)
{
    QStringList lines;
    for (const QString &element : list) {
        QString text = element;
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
    return prefix + QString::number(ini.keys(list).size() + 1);
}

void writeLines(IniFile &ini, const QString &section, const QStringList &list)
{
    int i = 0;
    for (const QString &line : memoLines(list))
        ini.writeString(section, QStringLiteral("SOR%1").arg(++i), line);
}

void writeEntries(IniFile &ini, const QString &section, const QStringList &list)
{
    for (const QString &entry : list) {
        QString name, value;
        if (splitIniEntry(entry, name, value))
            ini.writeString(section, name, value);
    }
}

} // namespace

void ClearIniFile(const QString &)
{
    QFile::remove(PennardVarIniFileName());
    if (batchIni) {
        batchIni->clear();
        batchReadable = true;
    }
}

IniCreateBatch::IniCreateBatch()
{
    if (batchIni)
        return;
    m_ini = std::make_unique<IniFile>(PennardVarIniFileName());
    batchReadable = m_ini->load();
    batchIni = m_ini.get();
}

IniCreateBatch::~IniCreateBatch()
{
    if (m_ini)
        batchIni = nullptr;
}

bool IniCreateBatch::commit()
{
    if (!m_ini)
        return true;
    batchIni = nullptr;
    const bool ok = batchReadable && m_ini->save(OwnerOnly);
    m_ini.reset();
    return ok;
}

bool AddMaster(const QStringList &list)
{
    VarFile f;
    for (const QString &entry : list) {
        QString name, value;
        if (splitIniEntry(entry, name, value))
            f.ini.writeString(Master, name, firstValue(list, name));
    }
    return f.saveNow();
}

bool AddMasterMemo(const QStringList &list, const QString &valtozo)
{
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
