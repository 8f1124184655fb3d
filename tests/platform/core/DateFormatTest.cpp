/*
 * Translates Windows-style date formats into Qt's and checks them by the text that two sample
 * moments give, so the translated format itself may be spelt in more than one way.
 */
#include "platform/core/DateFormat.h"

#include <QDateTime>

#include <gtest/gtest.h>

TEST(DateFormat, TheWindowsTokensFormatAsTheyRead)
{
    // Single-digit month, day, hour and milliseconds tell padded tokens from unpadded ones; the
    // evening's hour above 12 shows that hours run to 24.
    const QDateTime morning(QDate(2024, 3, 1), QTime(8, 5, 9, 7));
    const QDateTime evening(QDate(2024, 12, 31), QTime(20, 45, 0));
    const struct {
        const char *format;
        const char *morning;
        const char *evening;
    } cases[] = {
        {"yyyy.mm.dd", "2024.03.01", "2024.12.31"},
        {"yy.m.d", "24.3.1", "24.12.31"},
        {"yyyy.mm.dd hh:nn:ss", "2024.03.01 08:05:09", "2024.12.31 20:45:00"},
        // "mm" right after an hour is the minutes.
        {"hh:mm", "08:05", "20:45"},
        {"h:nn", "8:05", "20:45"},
        {"hh:nn:ss.zzz", "08:05:09.007", "20:45:00.000"},
        // Quoted text and other letters stay as written.
        {"yyyy \"év\" mm", "2024 év 03", "2024 év 12"},
        {"hh 'óra' nn", "08 óra 05", "20 óra 45"},
        {"yyyyTmm", "2024T03", "2024T12"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.format);
        const QString qt = qtDateTimeFormat(QString::fromUtf8(c.format));
        EXPECT_EQ(morning.toString(qt), QString::fromUtf8(c.morning));
        EXPECT_EQ(evening.toString(qt), QString::fromUtf8(c.evening));
    }
}
