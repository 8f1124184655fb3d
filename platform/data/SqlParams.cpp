/*
 * Scans SQL text once, left to right, and replaces named parameters with positional marks. Quoted
 * text, comments and "::" are copied whole before a single colon is considered, so the order of
 * the branches matters. The names come out in mark order, which is the order values must be bound
 * in.
 */
#include "platform/data/SqlParams.h"

namespace {

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

} // namespace

qsizetype closingQuote(const QString &sql, qsizetype open)
{
    const qsizetype n = sql.size();
    const QChar quote = sql.at(open);
    qsizetype j = open + 1;
    while (j < n) {
        if (sql.at(j) == quote) {
            if (j + 1 < n && sql.at(j + 1) == quote) {
                // A doubled quote is skipped as a pair: in 'it''s' the quotes at 3 and 4 are
                // passed over and the result is 6.
                j += 2;
                continue;
            }
            break;
        }
        ++j;
    }
    return j;
}

ParsedSql parseSql(const QString &sql)
{
    ParsedSql out;
    const int n = int(sql.size());
    out.sql.reserve(n);
    int i = 0;
    while (i < n) {
        const QChar c = sql.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const int j = int(closingQuote(sql, i));
            // For an unclosed quote j equals n; mid() stops at the end of the text and i becomes n
            // + 1, which ends the loop.
            out.sql += sql.mid(i, j + 1 - i);
            i = j + 1;
        } else if (c == QLatin1Char('-') && i + 1 < n && sql.at(i + 1) == QLatin1Char('-')) {
            int j = sql.indexOf(QLatin1Char('\n'), i);
            if (j < 0)
                j = n;
            out.sql += sql.mid(i, j - i);
            i = j;
        } else if (c == QLatin1Char('/') && i + 1 < n && sql.at(i + 1) == QLatin1Char('*')) {
            int j = sql.indexOf(QLatin1String("*/"), i + 2);
            j = j < 0 ? n : j + 2;
            out.sql += sql.mid(i, j - i);
            i = j;
        } else if (c == QLatin1Char(':') && i + 1 < n && sql.at(i + 1) == QLatin1Char(':')) {
            // Both colons are taken together, otherwise the second one in "x::date" would start a
            // parameter called date.
            out.sql += QLatin1String("::");
            i += 2;
        } else if (c == QLatin1Char(':') && i + 1 < n && isNameChar(sql.at(i + 1))
                   && (i == 0 || !isNameChar(sql.at(i - 1)))) {
            // A colon directly after a letter, digit or underscore does not get here, so 12:30
            // stays as written.
            int j = i + 1;
            while (j < n && isNameChar(sql.at(j)))
                ++j;
            out.names << sql.mid(i + 1, j - i - 1);
            out.sql += QLatin1Char('?');
            i = j;
        } else {
            out.sql += c;
            ++i;
        }
    }
    return out;
}

QStringList parseParamNames(const QString &sql)
{
    QStringList out;
    // Of names that differ in case alone, the first spelling is kept.
    for (const QString &n : parseSql(sql).names)
        if (!out.contains(n, Qt::CaseInsensitive))
            out << n;
    return out;
}

QString bindMarks(qsizetype count)
{
    QStringList marks;
    marks.reserve(count);
    for (qsizetype i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}
