/*
 * Collects spreadsheet cells as text lines and hands the finished list to an outside program.
 * AddNumber and AddText both go through add, which joins the parts of a cell with '$' and appends
 * the line to m_lines. Bytes turns the lines into one encoded block and Save writes that block to
 * disk. The functions after the class give the folder for such files and start the program with
 * the list, target and template paths as arguments.
 */
#include "common/output/CellaLista.h"

#include "common/output/SzovegSzerkInditas.h"
#include "platform/files/CodePage.h"
#include "platform/process/Process.h"

#include <QDir>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

// Line breaks would end the cell's line early: they are left out.
QString cellaErtek(const QString &text)
{
    if (!text.contains(u'\r') && !text.contains(u'\n'))
        return text;
    QString out = text;
    out.remove(u'\r');
    out.remove(u'\n');
    return out;
}

} // namespace

// Works on the scaled integer, so no floating point rounding enters. With a Scale of 10000, raw
// -12500 gives "-1" and "2500", which is trimmed to "-1,25"; raw 30000 loses its whole fraction
// and gives "3" without a comma.
QString TCellaLista::NumberText(Currency ertek)
{
    const qint64 raw = ertek.raw();
    // Negating in unsigned arithmetic also handles the smallest qint64, whose magnitude does not
    // fit a signed value.
    const quint64 abs = raw < 0 ? quint64(0) - quint64(raw) : quint64(raw);
    QString out = raw < 0 ? QStringLiteral("-") : QString();
    out += QString::number(abs / quint64(Currency::Scale));
    // Padding to four digits keeps the leading zeros of the fraction: 500 must become "0500", not
    // "500".
    QString tort = QStringLiteral("%1").arg(abs % quint64(Currency::Scale), 4, 10, QLatin1Char('0'));
    while (tort.endsWith(u'0'))
        tort.chop(1);
    if (!tort.isEmpty())
        out += u',' + tort;
    return out;
}

void TCellaLista::add(int lap, int sor, const QString &oszlop, QChar tipus, const QString &ertek)
{
    const QString tiszta = cellaErtek(ertek);
    QString line;
    line.reserve(16 + oszlop.size() + tiszta.size());
    line += QString::number(lap);
    line += u'$';
    line += QString::number(sor);
    line += u'$';
    line += cellaErtek(oszlop);
    line += u'$';
    line += tipus;
    line += u'$';
    line += tiszta;
    m_lines << line;
}

void TCellaLista::AddNumber(int lap, int sor, const QString &oszlop, Currency ertek)
{
    add(lap, sor, oszlop, u'N', NumberText(ertek));
}

void TCellaLista::AddText(int lap, int sor, const QString &oszlop, const QString &ertek)
{
    add(lap, sor, oszlop, u'S', ertek);
}

QByteArray TCellaLista::Bytes(CellaListaKodolas kodolas) const
{
    QByteArray out;
    for (const QString &line : m_lines) {
        out += kodolas == CellaListaKodolas::Utf8 ? line.toUtf8() : encodeCodePage(line, CodePage::CP1250);
        out += "\r\n";
    }
    return out;
}

bool TCellaLista::Save(const QString &fileName, CellaListaKodolas kodolas, QString *error) const
{
    QSaveFile file(fileName);
    const QByteArray bytes = Bytes(kodolas);
    // QSaveFile writes to a temporary file and replaces the target at commit, so a failure in any
    // of the three steps leaves an earlier file as it was.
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
    // The trailing slash lets a caller append a file name directly.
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
    const QStringList args{cellaLista, cel, sablon};
    // The waiting call reports failure to start as 0, the detached one as false.
    const bool started = wait ? WinExecAndWait32(program, args, SW_SHOWNORMAL) != 0 : startDetached(program, args);
    if (!started && error)
        *error = TabrinoNemIndithato(program);
    return started;
}
