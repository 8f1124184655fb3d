#pragma once
// The one transfer text file a writer fills: whole lines ended by CR LF, each written in code
// page 1250, or converted on to code page 852 when the database parameter "PugyKodTabla" is
// "852". A character 1250 cannot hold is written as its unaccented letter, else "?", and counted.

#include <QFile>
#include <QSqlDatabase>
#include <QString>

class PugyTransferFile {
public:
    // The code page of db's "PugyKodTabla" parameter: true for "852" (its default).
    static bool kodTabla852(const QSqlDatabase &db);
    // "Hiba történt a következő állomány létrehozásakor: <path>"
    static QString openError(const QString &path);

    // Creates (or empties) the file; false when it cannot be created.
    bool open(const QString &path, bool cp852);
    // Appends text and CR LF; false when the file refuses it.
    bool writeLine(const QString &text);
    // Flushes and closes; false when what was written did not reach the disk.
    bool close();

    QString path() const { return m_file.fileName(); }
    // The characters written in place of ones the code page lacks.
    int replaced() const { return m_replaced; }

private:
    QFile m_file;
    bool m_cp852 = true;
    bool m_ok = true;
    int m_replaced = 0;
};
