/*
 * Gives SQLite queries functions that shape values for output: a grouped nine-digit number, a long
 * Hungarian date, the first day of a month and a replacement for an empty amount. They work from
 * their arguments alone, which is why they can all be registered as deterministic. Texts and dates
 * pass through two shared argument readers first.
 */
#include "platform/data/SqliteMergeFunctions.h"

#include "platform/data/DialectSupport.h"
#include "platform/data/SqliteFunctionSupport.h"

#include <QDate>
#include <QString>
#include <sqlite3.h>

namespace {

QString mergeTextArg(sqlite3_value *value)
{
    const void *p = sqlite3_value_text16(value);
    const int bytes = sqlite3_value_bytes16(value);
    return p ? QString(reinterpret_cast<const QChar *>(p), bytes / 2) : QString();
}

// NULL and a text that does not parse both come back as an invalid date, so callers need one
// validity test for both.
QDate mergeDateArg(sqlite3_value *value)
{
    if (sqlite3_value_type(value) == SQLITE_NULL)
        return {};
    return dialect_detail::parseDateText(mergeTextArg(value)).value.date();
}

void fnMergeTajTagol(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString taj = mergeTextArg(argv[0]);
    // Exactly nine ASCII digits are grouped: "123456789" becomes "123 456 789". Other input, such
    // as "123-456-789" with its 11 characters, is returned as it came.
    bool digits = taj.size() == 9;
    for (QChar c : taj)
        digits = digits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    if (!digits) {
        sqlite3_result_value(ctx, argv[0]);
        return;
    }
    sqlite_fn::resultText16(ctx, taj.left(3) + QLatin1Char(' ') + taj.mid(3, 3) + QLatin1Char(' ') + taj.mid(6, 3));
}

void fnMergeLongYearMonthDay(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    static const char *const months[] = {"január", "február",   "március",    "április", "május",    "június",
                                         "július", "augusztus", "szeptember", "október", "november", "december"};
    const QDate date = mergeDateArg(argv[0]);
    if (!date.isValid()) {
        sqlite3_result_null(ctx);
        return;
    }
    // The day is padded to two digits, the month is a name: 5 March 2024 gives "2024. március
    // 05.". Months count from 1 and the array from 0, hence the minus one.
    sqlite_fn::resultText16(ctx,
                            QStringLiteral("%1. %2 %3.")
                                .arg(date.year())
                                .arg(QString::fromUtf8(months[date.month() - 1]))
                                .arg(date.day(), 2, 10, QLatin1Char('0')));
}

void fnMergeFirstDayOfMonth(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    const QDate date = mergeDateArg(argv[0]);
    if (!date.isValid()) {
        sqlite3_result_null(ctx);
        return;
    }
    sqlite_fn::resultText16(ctx, dialect_detail::formatDateText(QDate(date.year(), date.month(), 1)));
}

// Only the third argument decides. NULL or zero gives 1, and so does text without a leading
// number, which reads as 0.0; 250 comes back as 250.
void fnMergeIfthenMoney(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    sqlite3_value *c = argv[2];
    if (sqlite3_value_type(c) == SQLITE_NULL || sqlite3_value_double(c) == 0.0)
        sqlite3_result_int(ctx, 1);
    else
        sqlite3_result_value(ctx, c);
}

} // namespace

int registerSqliteMergeFunctions(sqlite3 *h)
{
    using sqlite_fn::kPure;
    return sqlite_fn::registerFunctions(h,
                                        {
                                            {"TAJ_Tagol", 1, kPure, &fnMergeTajTagol},
                                            {"LongYearMonthDay", 1, kPure, &fnMergeLongYearMonthDay},
                                            {"FirstDayOfMonth", 1, kPure, &fnMergeFirstDayOfMonth},
                                            {"ifthenMoney", 3, kPure, &fnMergeIfthenMoney},
                                        });
}
