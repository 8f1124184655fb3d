/*
 * Splits the raw bytes at line ends first and converts each piece afterwards; readLstFile only
 * adds the file access.
 */
#include "platform/files/LstReader.h"

#include "platform/files/CodePage.h"

#include <QFile>

QStringList lstLines(const QByteArray &bytes)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = bytes.at(i);
        if (c != '\r' && c != '\n')
            continue;
        lines << decodeCodePage(DOS852to1250(bytes.mid(start, i - start)), CodePage::CP1250);
        // Skipping the LF of a CR LF pair keeps it from adding an empty line.
        if (c == '\r' && i + 1 < n && bytes.at(i + 1) == '\n')
            ++i;
        start = i + 1;
    }
    // Bytes after the last line end still make a line.
    if (start < n)
        lines << decodeCodePage(DOS852to1250(bytes.mid(start)), CodePage::CP1250);
    return lines;
}

bool readLstFile(const QString &fileName, QStringList &lines, QString *error)
{
    lines.clear();
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    lines = lstLines(file.readAll());
    return true;
}
