/*
 * Cells are turned into finished lines as they are added and gathered in one text buffer: kezd
 * writes the leading parts, the Add methods append the value, and zar ends the line and counts it.
 * Bytes encodes the whole buffer and Save writes the result; Lines splits the same buffer and
 * keeps the list until another cell is added. The free functions at the end find the folder for
 * the list and start the program that reads it.
 */
#include "common/model/output/CellaLista.h"

#include "common/model/output/SzovegSzerkInditas.h"
#include "platform/files/CodePage.h"
#include "platform/process/Process.h"

#include <QDir>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

// Appends a value without its line breaks, which would end the cell's line early.
void cellaHozzafuz(QString &out, const QString &text)
{
    // The text is appended first and its tail is taken off again only when it holds a break, so
    // the usual value needs no extra copy. "a", CR, LF, "b" ends up as "ab".
    const qsizetype kezdet = out.size();
    out += text;
    if (!text.contains(u'\r') && !text.contains(u'\n'))
        return;
    QString resz = out.sliced(kezdet);
    resz.remove(u'\r');
    resz.remove(u'\n');
    out.truncate(kezdet);
    out += resz;
}

// Appends the decimal digits of n (with a leading "-" when negative).
void cellaSzam(QString &out, qint64 n)
{
    // Filled from the back, as the lowest digit comes first; a 64-bit number has at most 20
    // digits.
    char16_t jegyek[24];
    int i = 24;
    // Negated as unsigned, because the lowest qint64 has no positive counterpart and -n would
    // overflow.
    quint64 abs = n < 0 ? quint64(0) - quint64(n) : quint64(n);
    // Runs at least once, so 0 gives "0".
    do {
        jegyek[--i] = char16_t(u'0' + abs % 10);
        abs /= 10;
    } while (abs != 0);
    if (n < 0)
        out += u'-';
    out.append(reinterpret_cast<const QChar *>(jegyek + i), 24 - i);
}

// Appends a number in the cell list's form: "1234,5", "-12,75", "3000".
void cellaPenz(QString &out, Currency ertek)
{
    const qint64 raw = ertek.raw();
    const quint64 abs = raw < 0 ? quint64(0) - quint64(raw) : quint64(raw);
    // The sign is written here, not by cellaSzam, which gets the whole part without it: for minus
    // a half that part is 0 and the sign would be lost.
    if (raw < 0)
        out += u'-';
    cellaSzam(out, qint64(abs / quint64(Currency::Scale)));
    quint64 tort = abs % quint64(Currency::Scale);
    if (tort == 0)
        return;
    char16_t jegyek[8];
    int n = 0;
    // Goes from the tenths down and stops once nothing is left, so trailing zeros are not written
    // while leading ones are. If Scale were 10000, a remainder of 500 would give "0", then "5",
    // and stop: ",05".
    for (quint64 hely = quint64(Currency::Scale) / 10; hely > 0; hely /= 10) {
        jegyek[n++] = char16_t(u'0' + (tort / hely) % 10);
        tort %= hely;
        if (tort == 0)
            break;
    }
    out += u',';
    out.append(reinterpret_cast<const QChar *>(jegyek), n);
}

} // namespace

QString TCellaLista::NumberText(Currency ertek)
{
    QString out;
    cellaPenz(out, ertek);
    return out;
}

// Leaves the line open, as in "1$5$B$N$": a value and then zar must follow before the next cell is
// begun.
void TCellaLista::kezd(int lap, int sor, const QString &oszlop, char16_t tipus)
{
    cellaSzam(m_text, lap);
    m_text += u'$';
    cellaSzam(m_text, sor);
    m_text += u'$';
    cellaHozzafuz(m_text, oszlop);
    m_text += u'$';
    m_text += QChar(tipus);
    m_text += u'$';
}

void TCellaLista::kezd(int lap, const QString &sor, const QString &oszlop, char16_t tipus)
{
    cellaSzam(m_text, lap);
    m_text += u'$';
    cellaHozzafuz(m_text, sor);
    m_text += u'$';
    cellaHozzafuz(m_text, oszlop);
    m_text += u'$';
    m_text += QChar(tipus);
    m_text += u'$';
}

void TCellaLista::zar()
{
    m_text += u"\r\n";
    ++m_count;
    // Marks the list made by Lines as out of date; without this it would go on returning the
    // earlier lines.
    m_linesKesz = false;
}

void TCellaLista::AddNumber(int lap, int sor, const QString &oszlop, Currency ertek)
{
    kezd(lap, sor, oszlop, u'N');
    cellaPenz(m_text, ertek);
    zar();
}

void TCellaLista::AddText(int lap, int sor, const QString &oszlop, const QString &ertek)
{
    kezd(lap, sor, oszlop, u'S');
    cellaHozzafuz(m_text, ertek);
    zar();
}

void TCellaLista::AddNumber(int lap, const QString &sor, const QString &oszlop, Currency ertek)
{
    kezd(lap, sor, oszlop, u'N');
    cellaPenz(m_text, ertek);
    zar();
}

void TCellaLista::AddText(int lap, const QString &sor, const QString &oszlop, const QString &ertek)
{
    kezd(lap, sor, oszlop, u'S');
    cellaHozzafuz(m_text, ertek);
    zar();
}

const QStringList &TCellaLista::Lines() const
{
    if (!m_linesKesz) {
        // Values hold no line breaks: every CR LF ends a line.
        m_lines = m_text.split(QStringLiteral("\r\n"));
        // The split leaves an empty piece after the last CR LF. There is always one to remove, as
        // the flag is cleared only by zar, after a line was ended.
        m_lines.removeLast();
        m_linesKesz = true;
    }
    return m_lines;
}

QByteArray TCellaLista::Bytes(CellaListaKodolas kodolas) const
{
    return kodolas == CellaListaKodolas::Utf8 ? m_text.toUtf8() : encodeCodePage(m_text, CodePage::CP1250);
}

bool TCellaLista::Save(const QString &fileName, CellaListaKodolas kodolas, QString *error) const
{
    QSaveFile file(fileName);
    const QByteArray bytes = Bytes(kodolas);
    // The steps stop at the first failure, so commit is reached only with all the bytes written,
    // and an existing file stays until then.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

QString CellaListaFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    QDir().mkpath(folder);
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

QString TabrinoProgramPath()
{
    return OutsideProgramPath(QStringLiteral("TabrinoProgram"), QStringLiteral("Tabrino"));
}

QString TabrinoNemIndithato(const QString &program)
{
    return QStringLiteral("A táblázatkitöltő program nem indítható: ") + program;
}

bool StartTabrino(const QString &cellaLista, const QString &cel, const QString &sablon, bool wait, QString *error)
{
    const QString program = TabrinoProgramPath();
    // The program gets these by position, so their order is fixed.
    const QStringList args{cellaLista, cel, sablon};
    const bool started = wait ? WinExecAndWait32(program, args, SW_SHOWNORMAL) != 0 : startDetached(program, args);
    if (!started && error)
        *error = TabrinoNemIndithato(program);
    return started;
}
