#pragma once
// The postal clearing centre's encryption program: its settings (the program key's section
// "Settings"), its argument list built from the command template, and one run of it over the
// written file.
//
// The template is split into arguments first (blanks separate, double quotes group) and each
// placeholder is replaced inside its argument, without regard to case: "@ProgramFile",
// "@Ugyfelkod", "@Datum" (yyyyMMdd), "@Sorszam" (two digits), "@InputFile" (the bare name
// when the file lies in the program's folder), "@OutputFile". The first argument names the
// program, which is started with the rest as its arguments, never through a shell, in the
// program's folder; ours stays where it is.

#include "payments/model/runs/PugyIrasSor.h"

#include <QDate>
#include <QString>
#include <QStringList>

class SettingsKey;

namespace PugyRun {

inline const QString PekdesCommandAlap = QStringLiteral("@ProgramFile E @InputFile @OutputFile I F");
inline const QString PekdesLastRunValue = QStringLiteral("PEKDESCommand_LastRun");

struct PekdesBeallitas {
    QString temp; // PEKDESTemp: the work folder; empty: the program's folder
    QString path = QStringLiteral("pekdes.exe"); // PEKDESPath
    QString command = PekdesCommandAlap; // PEKDESCommand
    QString extension = QStringLiteral(".TXT"); // PEKDESExtension
    bool waitFor = true; // PEKDESWaitFor

    static PekdesBeallitas of(const SettingsKey &key);

    // The folder of the program file, with a trailing "/".
    QString programMappa() const;
    // The folder the unencrypted input is written to, with a trailing "/".
    QString munkaMappa() const;
};

struct PekdesErtekek {
    QString ugyfelkod;
    QDate datum;
    int sorszam = 0;
    QString programFile;
    QString inputFile;
    QString outputFile;
};

// Whether the template names "@Ugyfelkod".
bool PekdesKellUgyfelkod(const QString &sablon);
// The template's arguments with the placeholders replaced; empty for an empty template.
QStringList PekdesArgumentumok(const QString &sablon, const PekdesErtekek &e);
// The arguments as one line: joined by blanks, each holding a blank between double quotes.
QString PekdesSor(const QStringList &args);
// What "@InputFile" becomes: the bare name when input lies in programMappa, else the path.
QString PekdesInputFile(const QString &input, const QString &programMappa);
// The name an earlier output is kept under: its extension replaced by ".BAK".
QString PekdesBakNev(const QString &output);

// One run over input (already written), expecting output: the line is stored as
// PEKDESCommand_LastRun; an earlier output becomes ".BAK"; the program runs and is waited for
// (through the caller's wait window) or started and confirmed; then the file-done note, or
// "A titkosított állományt nem sikerült létrehozni.". A stopped program's partial output is
// removed.
void PekdesFuttatas(SettingsKey &key, const PekdesBeallitas &b, const PekdesErtekek &e, bool eredeti,
                    IrasKezelo &kezelo);

} // namespace PugyRun
