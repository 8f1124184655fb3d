/*
 * Rewrites a format string as Qt's in one pass, taking quoted texts and runs of one letter, in
 * either case, as units. The only state carried between units is afterHour, which tells whether an
 * m run means minutes or the month.
 */
#include "platform/core/DateFormat.h"

#include <algorithm>

QString qtDateTimeFormat(const QString &format)
{
    QString out;
    bool afterHour = false;
    for (int i = 0; i < format.size();) {
        const QChar ch = format.at(i);
        if (ch == QLatin1Char('"') || ch == QLatin1Char('\'')) {
            // Quoted literal text.
            int j = format.indexOf(ch, i + 1);
            // An unclosed quote takes the rest of the string as literal.
            if (j < 0)
                j = format.size();
            const QString literal = format.mid(i + 1, j - i - 1);
            // Empty quotes are dropped, since two single quotes in a row mean a quote character to
            // Qt.
            if (!literal.isEmpty())
                out += QLatin1Char('\'') + QString(literal).replace(QLatin1Char('\''), QStringLiteral("''"))
                    + QLatin1Char('\'');
            i = j + 1;
            continue;
        }
        const QChar c = ch.toLower();
        int j = i;
        while (j < format.size() && format.at(j).toLower() == c)
            ++j;
        const int len = j - i;
        if (c == QLatin1Char('y')) {
            out += QString(len >= 3 ? 4 : 2, QLatin1Char('y'));
            afterHour = false;
        } else if (c == QLatin1Char('d')) {
            out += QString(std::min(len, 4), QLatin1Char('d'));
            afterHour = false;
        } else if (c == QLatin1Char('m')) {
            // Separators leave afterHour set, so in "hh:mm" the m run gives minutes, while in
            // "yyyy.mm" it gives "MM".
            out += afterHour ? QString(std::min(len, 2), QLatin1Char('m'))
                             : QString(std::min(len, 4), QLatin1Char('M'));
            afterHour = false;
        } else if (c == QLatin1Char('n')) {
            out += QString(std::min(len, 2), QLatin1Char('m'));
            afterHour = false;
        } else if (c == QLatin1Char('h')) {
            out += QString(std::min(len, 2), QLatin1Char('H'));
            afterHour = true;
        } else if (c == QLatin1Char('s')) {
            out += QString(std::min(len, 2), QLatin1Char('s'));
            afterHour = false;
        } else if (c == QLatin1Char('z')) {
            out += QStringLiteral("zzz");
        } else if (c.isLetter()) {
            // Quoted, since Qt would read letters such as t or a as codes of its own.
            out += QLatin1Char('\'') + format.mid(i, len) + QLatin1Char('\'');
        } else {
            out += format.mid(i, len);
        }
        i = j;
    }
    return out;
}
