/*
 * Prepares and runs an external encryption program over a file that is already on disk. The
 * settings come from PekdesBeallitas::of, PekdesArgumentumok turns the command template into an
 * argument list, and PekdesFuttatas records that list, moves an earlier output aside, starts the
 * program and judges the outcome. Success is read from the output file being there after the run,
 * which is why the old one has to be out of the way before the start. Folders are passed around
 * with a trailing "/" so that a file name can be appended directly.
 */
#include "payments/model/runs/PugyPekdes.h"

#include "common/model/base/ProgramIdentity.h"
#include "common/model/lib/FixedText.h"
#include "payments/model/runs/PugyRun.h"
#include "platform/core/MessageBox.h"
#include "platform/process/Process.h"
#include "platform/settings/SettingsKey.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

namespace PugyRun {

namespace {

// Looks for "/" alone, so callers convert native separators or take the path from QFileInfo or
// QDir first.
QString perrel(const QString &folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// The captured group is the name without "@". PekdesArgumentumok handles each name in this list,
// and its last return stands for OutputFile, so a name added here needs a branch there.
const QRegularExpression &helyettesito()
{
    static const QRegularExpression re(QStringLiteral("@(ProgramFile|Ugyfelkod|Datum|Sorszam|InputFile|OutputFile)"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}

// The program to start for the first argument: a file given by its path, else one on the PATH.
QString inditando(const QString &elso)
{
    // A relative path is resolved against our own current folder and made absolute, because the
    // program is started in another one.
    const QFileInfo f(elso);
    if (f.isFile())
        return f.absoluteFilePath();
    return findExecutable(elso);
}

} // namespace

PekdesBeallitas PekdesBeallitas::of(const SettingsKey &key)
{
    // The members' initial values are passed as the defaults, so a default is changed in the
    // struct.
    PekdesBeallitas b;
    const QString &s = ProgramSettingsSection;
    b.temp = key.readString(s, QStringLiteral("PEKDESTemp"));
    b.path = key.readString(s, QStringLiteral("PEKDESPath"), b.path);
    b.command = key.readString(s, QStringLiteral("PEKDESCommand"), b.command);
    b.extension = key.readString(s, QStringLiteral("PEKDESExtension"), b.extension);
    b.waitFor = key.readBool(s, QStringLiteral("PEKDESWaitFor"), b.waitFor);
    return b;
}

QString PekdesBeallitas::programMappa() const
{
    return perrel(QFileInfo(QDir::fromNativeSeparators(path)).absolutePath());
}

QString PekdesBeallitas::munkaMappa() const
{
    // A value of blanks counts as empty. cleanPath drops a trailing slash and perrel puts it back,
    // so "C:\Temp\" becomes "C:/Temp/" on Windows.
    const QString t = QDir::fromNativeSeparators(temp.trimmed());
    return t.isEmpty() ? programMappa() : perrel(QDir::cleanPath(t));
}

bool PekdesKellUgyfelkod(const QString &sablon)
{
    return sablon.contains(QStringLiteral("@Ugyfelkod"), Qt::CaseInsensitive);
}

QStringList PekdesArgumentumok(const QString &sablon, const PekdesErtekek &e)
{
    const auto ertek = [&e](const QString &nev) -> QString {
        const QString n = nev.toLower();
        if (n == QLatin1String("programfile"))
            return e.programFile;
        if (n == QLatin1String("ugyfelkod"))
            return e.ugyfelkod;
        if (n == QLatin1String("datum"))
            return DateToYYYYMMDD(e.datum);
        if (n == QLatin1String("sorszam"))
            return LPAD(QString::number(e.sorszam), 2, QLatin1Char('0'));
        if (n == QLatin1String("inputfile"))
            return e.inputFile;
        return e.outputFile;
    };
    QStringList out;
    // Splitting before replacing keeps a value with blanks, such as a path, within one argument.
    for (const QString &arg : QProcess::splitCommand(sablon)) {
        // One pass: a replaced value is never searched again.
        QString kesz;
        qsizetype from = 0;
        auto it = helyettesito().globalMatch(arg);
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            // Copies the text between matches, then the value. With sequence 5 and 1 March 2024,
            // "x@Sorszam.@Datum" gives "x05", then ".20240301"; the text after the last match is
            // added below the loop.
            kesz += arg.mid(from, m.capturedStart() - from) + ertek(m.captured(1));
            from = m.capturedEnd();
        }
        out << kesz + arg.mid(from);
    }
    return out;
}

QString PekdesSor(const QStringList &args)
{
    QStringList out;
    for (const QString &a : args)
        out << (a.contains(QLatin1Char(' ')) ? DoubleQuote(a) : a);
    return out.join(QLatin1Char(' '));
}

QString PekdesInputFile(const QString &input, const QString &programMappa)
{
    // The bare name works because the program is started in that same folder. Both sides get the
    // same trailing "/" before the comparison.
    const QFileInfo f(input);
    return perrel(f.absolutePath()) == perrel(QDir::cleanPath(programMappa)) ? f.fileName() : input;
}

QString PekdesBakNev(const QString &output)
{
    const QFileInfo f(output);
    const QString nev = f.fileName();
    // Cuts at the last dot, so outputs ending in ".032" and ".033" share one ".BAK" name for the
    // same id and folder.
    const qsizetype pont = nev.lastIndexOf(QLatin1Char('.'));
    return perrel(f.path()) + (pont < 0 ? nev : nev.left(pont)) + QStringLiteral(".BAK");
}

void PekdesFuttatas(SettingsKey &key, const PekdesBeallitas &b, const PekdesErtekek &e, bool eredeti,
                    IrasKezelo &kezelo)
{
    const QStringList args = PekdesArgumentumok(b.command, e);
    const QString nemSikerult = QStringLiteral("A titkosított állományt nem sikerült létrehozni.");
    // Stored before anything is started, so the line can be looked up even when the run fails.
    key.writeString(ProgramSettingsSection, PekdesLastRunValue, PekdesSor(args));
    key.sync();

    if (QFileInfo::exists(e.outputFile)) {
        const QString bak = PekdesBakNev(e.outputFile);
        // QFile::rename does not overwrite an existing file, so the older backup has to go first.
        QFile::remove(bak);
        if (!QFile::rename(e.outputFile, bak)) {
            ShowUtalasError(
                QStringLiteral("A korábbi titkosított állományt (%1) nem sikerült átnevezni, ezért a titkosító program "
                               "nem indult el.")
                    .arg(e.outputFile));
            return;
        }
    }

    const QString program = args.isEmpty() ? QString() : inditando(args.first());
    const QStringList programArgs = args.mid(1);
    const QString mappa = b.programMappa();
    // Stays NemIndult when the template is empty, the program is not found or it fails to start,
    // and so ends in the error message below.
    IrasKezelo::Futas futas = IrasKezelo::Futas::NemIndult;
    if (!program.isEmpty()) {
        if (b.waitFor) {
            futas = kezelo.varakozva(program, programArgs, mappa);
        } else if (startDetached(program, programArgs, mappa)) {
            futas = IrasKezelo::Futas::Lefutott;
            // A detached program gives no end signal; the text asks the user to press OK when it
            // is done, and the output is looked for after that.
            ShowUtalasInfo(
                QStringLiteral("A titkosító program el lett indítva. A feldolgozás befejezése és az esetleges "
                               "üzenetek után az OK gomb megnyomásával folytathatja a munkát."));
        }
    }
    // A stopped run also falls through to the error message, since the success test asks for
    // Lefutott.
    if (futas == IrasKezelo::Futas::Leallitva)
        QFile::remove(e.outputFile);
    if (futas == IrasKezelo::Futas::Lefutott && QFileInfo::exists(e.outputFile))
        ShowUtalasInfo(FileDoneText(IsRemovableDrive(e.outputFile), eredeti, e.outputFile));
    else
        ShowUtalasError(nemSikerult);
}

} // namespace PugyRun
