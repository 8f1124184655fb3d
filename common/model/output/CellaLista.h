#pragma once
// The cell list of the spreadsheet filler Tabrino: one line per cell,
// "sheet$row$column$type$value", each ended by CR LF (the last one too), no header. Type "N"
// is a number in the program's own form (digits, a leading "-", a decimal comma, no thousands
// separator: never the machine's locale), "S" a text as it is (an empty one allowed). Nothing
// is escaped: the filler takes everything after the fourth "$" as the value, so a "$" inside a
// value is kept; carriage returns and line feeds are stripped from values. The lines are
// gathered in memory and written in one go, in code page 1250 ("out.txt") or UTF-8 without a
// byte-order mark ("lftlista.txt"), to the user's data folder; an existing file is replaced.
//
// The filler is the program the suite setting "Settings"/"TabrinoProgram" names (a path, or a
// bare name on the PATH; default "Tabrino" in the program folder), started with an argument
// list (the cell list, the target workbook, the template), never through a shell.

#include "platform/core/Currency.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

enum class CellaListaKodolas { CP1250, Utf8 };

class TCellaLista {
public:
    void AddNumber(int lap, int sor, const QString &oszlop, Currency ertek);
    void AddNumber(int lap, int sor, const QString &oszlop, qint64 ertek) { AddNumber(lap, sor, oszlop, Currency::fromInt(ertek)); }
    void AddText(int lap, int sor, const QString &oszlop, const QString &ertek);
    // The row as text: an empty one is written empty (a row the caller does not know).
    void AddNumber(int lap, const QString &sor, const QString &oszlop, Currency ertek);
    void AddText(int lap, const QString &sor, const QString &oszlop, const QString &ertek);

    // Room for about this many characters of lines (each line ends up some 20 to 60 long).
    void Reserve(qsizetype chars) { m_text.reserve(chars); }

    // The lines in the order they were added, without their line ends (made on demand from
    // the text the lines are gathered in).
    const QStringList &Lines() const;
    qsizetype Count() const { return m_count; }
    bool isEmpty() const { return m_count == 0; }
    // The file's bytes: every line followed by CR LF.
    QByteArray Bytes(CellaListaKodolas kodolas) const;
    // Writes the file in one go, replacing an existing one; false with the file system's
    // message in error when it could not be written.
    bool Save(const QString &fileName, CellaListaKodolas kodolas, QString *error = nullptr) const;

    // A number in the cell list's form: "1234,5", "-12,75", "3000".
    static QString NumberText(Currency ertek);

private:
    void kezd(int lap, int sor, const QString &oszlop, char16_t tipus);
    void kezd(int lap, const QString &sor, const QString &oszlop, char16_t tipus);
    void zar();
    // Every line followed by CR LF, in one buffer: encoded in one go.
    QString m_text;
    qsizetype m_count = 0;
    mutable QStringList m_lines;
    mutable bool m_linesKesz = true;
};

// The folder of the cell lists: the user's data folder (created when missing), with a
// trailing "/".
QString CellaListaFolder();
// The filler to start (see above).
QString TabrinoProgramPath();

// "A táblázatkitöltő program nem indítható: " + the filler's path.
QString TabrinoNemIndithato(const QString &program);

// Starts the filler on the cell list, the target and the template. With wait the call
// returns once the filler ended (its exit code is not read); without, right after the start.
// False, with the message above in error, when it could not be started.
bool StartTabrino(const QString &cellaLista, const QString &cel, const QString &sablon, bool wait,
                  QString *error = nullptr);
