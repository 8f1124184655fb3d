#pragma once
// Comparing a written file byte for byte with a golden file of fixtures/.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

inline QByteArray readBytes(const QString &fileName)
{
    QFile f(fileName);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void expectGolden(const QString &written, const char *golden)
{
    const QString path = QStringLiteral(KALVORA_TEST_DATA_DIR "/fixtures/") + QString::fromLatin1(golden);
    const QByteArray expected = readBytes(path);
    const QByteArray actual = readBytes(written);
    EXPECT_FALSE(expected.isEmpty()) << "missing " << path.toStdString();
    EXPECT_EQ(actual, expected) << golden << ":\n" << actual.toStdString();
}
