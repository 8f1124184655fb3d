/*
 * Stateless helpers that turn dates into Hungarian text, supply the pickers' empty value and check
 * date text by its characters. None of them depends on the machine's regional settings.
 */
#include "common/model/controls/ControlsSupport.h"

#include "platform/core/DateFormat.h"

#include <QLocale>
#include <QStringList>

namespace controls_detail {

QString formatDateTime(const QDateTime &value, const QString &format)
{
    // Month names through the Hungarian locale's data (not the machine's).
    return QLocale(QLocale::Hungarian, QLocale::Hungary).toString(value, qtDateTimeFormat(format));
}

QString hungarianMonthName(int month)
{
    // A month outside 1 to 12 gives an empty string in both name functions.
    if (month < 1 || month > 12)
        return QString();
    return QLocale(QLocale::Hungarian, QLocale::Hungary).monthName(month, QLocale::LongFormat);
}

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

QDateTime pickerNullDateTime()
{
    // Code that reads a picker has to compare with this exact value, midnight included, before
    // treating it as a real date.
    return QDateTime(QDate(1752, 9, 14), QTime(0, 0));
}

bool isSafeDateLiteral(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        // isDigit also accepts digits of other scripts, hence the extra limit to ASCII. The test
        // covers characters only, not whether they form a date: "99-99" passes.
        if (!(c.isDigit() && c.unicode() < 128) && c != QLatin1Char(' ') && c != QLatin1Char('-')
            && c != QLatin1Char(':') && c != QLatin1Char('.') && c != QLatin1Char('/') && c != QLatin1Char('T'))
            return false;
    }
    return true;
}

} // namespace controls_detail
