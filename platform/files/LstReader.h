#pragma once
// Printed list files (LST): text in code page 852, read as lines. Each line is converted
// as the suite reads its DOS-era texts (Hungarian letters mapped to 1250 by DOS852to1250,
// then decoded as 1250). Lines end in CR LF, LF or CR.

#include <QString>
#include <QStringList>

// The file's lines; false with the reason in error when the file cannot be read.
bool readLstFile(const QString &fileName, QStringList &lines, QString *error = nullptr);
// The same for bytes already read.
QStringList lstLines(const QByteArray &bytes);
