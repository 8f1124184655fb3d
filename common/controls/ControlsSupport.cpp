/*
 * Converts date patterns and supplies Hungarian month names for the date controls. formatDateTime
 * first passes its pattern through qtDateTimeFormat, then lets the Hungarian locale write the
 * text. The functions keep no changing state, so they can be called in any order.
 */
#include "common/controls/ControlsSupport.h"

#include <QLocale>
#include <QStringList>

namespace controls_detail {

// Reads the pattern run by run, ignoring case, and writes the Qt equivalent. M means month except
// right after an hour, where it means minute: yyyy.mm.dd hh:mm becomes yyyy.MM.dd HH:mm. N always
// means minute.
QString qtDateTimeFormat(const QString &format)
{
    QString out;
    bool afterHour = false;
    for (int i = 0; i < format.size();) {
        const QChar ch = format.at(i);
        if (ch == QLatin1Char('"') || ch == QLatin1Char('\'')) {
            // Quoted literal text.
            int j = format.indexOf(ch, i + 1);
            // An unclosed quote takes the rest of the pattern as literal text.
            if (j < 0)
                j = format.size();
            const QString literal = format.mid(i + 1, j - i - 1);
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
            // Three or more letters give a four-digit year, fewer give two digits.
            out += QString(len >= 3 ? 4 : 2, QLatin1Char('y'));
            afterHour = false;
        } else if (c == QLatin1Char('d')) {
            out += QString(std::min(len, 4), QLatin1Char('d'));
            afterHour = false;
        } else if (c == QLatin1Char('m')) {
            out += afterHour ? QString(std::min(len, 2), QLatin1Char('m'))
                             : QString(std::min(len, 4), QLatin1Char('M'));
            afterHour = false;
        } else if (c == QLatin1Char('n')) {
            out += QString(std::min(len, 2), QLatin1Char('m'));
            afterHour = false;
        } else if (c == QLatin1Char('h')) {
            out += QString(std::min(len, 2), QLatin1Char('H'));
            // Separators do not reset this flag, so the mm in hh:mm is still read as minutes.
            afterHour = true;
        } else if (c == QLatin1Char('s')) {
            out += QString(std::min(len, 2), QLatin1Char('s'));
            afterHour = false;
        } else if (c == QLatin1Char('z')) {
            out += QStringLiteral("zzz");
        } else if (c.isLetter()) {
            // Other letters are quoted, as Qt could otherwise take them for format codes.
            out += QLatin1Char('\'') + format.mid(i, len) + QLatin1Char('\'');
        } else {
            out += format.mid(i, len);
        }
        i = j;
    }
    return out;
}

QString formatDateTime(const QDateTime &value, const QString &format)
{
    // Month names through the Hungarian locale's data (not the machine's).
    return QLocale(QLocale::Hungarian, QLocale::Hungary).toString(value, qtDateTimeFormat(format));
}

QString hungarianMonthName(int month)
{
    if (month < 1 || month > 12)
        return QString();
    return QLocale(QLocale::Hungarian, QLocale::Hungary).monthName(month, QLocale::LongFormat);
}

// Capitalised names from a fixed table, for use as a title; hungarianMonthName gives the locale's
// own spelling. Both return an empty string outside 1 to 12.
QString hungarianMonthNameCapital(int month)
{
    static const QStringList names{QStringLiteral("Január"),  QStringLiteral("Február"),   QStringLiteral("Március"),
                                   QStringLiteral("Április"), QStringLiteral("Május"),     QStringLiteral("Június"),
                                   QStringLiteral("Július"),  QStringLiteral("Augusztus"), QStringLiteral("Szeptember"),
                                   QStringLiteral("Október"), QStringLiteral("November"),  QStringLiteral("December")};
    if (month < 1 || month > 12)
        return QString();
    return names.at(month - 1);
}

// This day lies before 1753-01-01, the lower limit of the pickers in InputDatum.cpp, so it cannot
// be chosen there.
QDateTime pickerNullDateTime()
{
    return QDateTime(QDate(1752, 9, 14), QTime(0, 0));
}

// Checks characters only, not whether the text is a real date: 99.99 passes. Digits must be ASCII,
// because isDigit also accepts those of other scripts.
bool isSafeDateLiteral(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (!(c.isDigit() && c.unicode() < 128) && c != QLatin1Char(' ') && c != QLatin1Char('-')
            && c != QLatin1Char(':') && c != QLatin1Char('.') && c != QLatin1Char('/') && c != QLatin1Char('T'))
            return false;
    }
    return true;
}

} // namespace controls_detail
