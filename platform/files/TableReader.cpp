/*
 * Picks the spreadsheet reader that fits a file's content and turns cell values into display text.
 * The first bytes decide between the two readers, which then open the file again by name. A reader
 * that fails to open is destroyed here after its error text has been copied out, so the caller
 * gets either a working reader or nullptr.
 */
#include "platform/files/TableReader.h"

#include "platform/files/XlsReader.h"
#include "platform/files/XlsxReader.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QTime>
#include <cmath>

std::unique_ptr<TableReader> openSpreadsheetReader(const QString &fileName, QString *error)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return nullptr;
    }
    const QByteArray magic = file.read(8);
    file.close();
    if (magic.startsWith("PK")) {
        auto reader = std::make_unique<XlsxReader>();
        if (reader->open(fileName))
            return reader;
        if (error)
            *error = reader->errorString();
        return nullptr;
    }
    // All eight bytes must match, so a file shorter than that falls through to the "not a
    // workbook" message.
    if (magic == QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)) {
        auto reader = std::make_unique<XlsReader>();
        if (reader->open(fileName))
            return reader;
        if (error)
            *error = reader->errorString();
        return nullptr;
    }
    if (error)
        *error = QStringLiteral("A fájl nem Excel munkafüzet.");
    return nullptr;
}

QString tableValueText(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDate: return value.toDate().toString(QStringLiteral("yyyy.MM.dd"));
    case QMetaType::QDateTime: return value.toDateTime().toString(QStringLiteral("yyyy.MM.dd hh:mm:ss"));
    case QMetaType::QTime: return value.toTime().toString(QStringLiteral("hh:mm:ss"));
    case QMetaType::Bool: return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        // Fixed notation is the fallback for values that 'g' would write with an exponent: 0.00001
        // gives "1e-05" there, so the trimmed "0.00001" is kept and returned as "0,00001".
        QString s = QString::number(d, 'f', 15);
        if (s.contains(u'.')) {
            while (s.endsWith(u'0'))
                s.chop(1);
            if (s.endsWith(u'.'))
                s.chop(1);
        }
        // At most 15 significant digits, as the value holds.
        const QString g = QString::number(d, 'g', 15);
        // Without an exponent the 'g' form wins, as it drops digits beyond the double's precision:
        // 1234.5 becomes "1234,5".
        if (!g.contains(u'e'))
            s = g;
        return s.replace(u'.', u',');
    }
    default: return value.toString();
    }
}
