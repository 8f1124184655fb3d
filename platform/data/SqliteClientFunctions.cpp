/*
 * Gives SQLite four functions about clients' names and periods, and gives C++ code the same text
 * rules. The callbacks turn SQLite values into Qt ones, and both name comparisons end in
 * NevHasonlosag, so SQL and C++ get the same score. Two callbacks work on their arguments alone;
 * the other two prepare a statement of their own on the calling connection and must finalize it on
 * every path. registerSqliteClientFunctions has to run on each connection, because SQLite keeps
 * functions per connection.
 */
#include "platform/data/SqliteClientFunctions.h"

#include "platform/data/DialectSupport.h"
#include "platform/data/SqliteFunctionSupport.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <sqlite3.h>

#include <algorithm>

namespace {

// Only these four characters count as white; a non-breaking space does not separate words and is
// not removed.
bool ugyWhite(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

QStringList ugyWords(QStringView text)
{
    QStringList words;
    QString word;
    for (const QChar c : dialect_detail::fold(text)) {
        // A run of blanks ends one word only once, because an empty word is not added.
        if (ugyWhite(c)) {
            if (!word.isEmpty())
                words << word;
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.isEmpty())
        words << word;
    return words;
}

QString ugyTextArg(sqlite3_value *value)
{
    // The text is asked for before its size: the first call may convert the value to UTF-16, and
    // the size must be that of the converted text. Bytes are halved to give code units.
    const void *p = sqlite3_value_text16(value);
    const int bytes = sqlite3_value_bytes16(value);
    return p ? QString(reinterpret_cast<const QChar *>(p), bytes / 2) : QString(QLatin1String(""));
}

void fnDelWhiteCh(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString out = DelWhiteCh(ugyTextArg(argv[0]));
    sqlite_fn::resultText16(ctx, out);
}

void fnNevHasonlosag(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    // NULL on either side gives 0, not NULL, so a comparison such as >= 5 stays true or false.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_int(ctx, 0);
        return;
    }
    sqlite3_result_int(ctx, NevHasonlosag(ugyTextArg(argv[0]), ugyTextArg(argv[1])));
}

// One name of a client, or a null text when the client or the name is missing; false after an
// engine error (set on the context).
bool ugyNev(sqlite3_context *ctx, sqlite3_value *id, bool ugyfelNev, QString *nev)
{
    const char *sql = ugyfelNev ? "SELECT UgyfelNev FROM SzeUgyfel WHERE UgyfelID = ?"
                                : "SELECT anyjaneve FROM SzeUgyfel WHERE UgyfelID = ?";
    sqlite3_stmt *stmt = sqlite_fn::prepareOwn(ctx, sql);
    if (!stmt)
        return false;
    sqlite3_bind_value(stmt, 1, id);
    const int rc = sqlite3_step(stmt);
    bool ok = true;
    *nev = QString();
    // No row and a NULL name both leave nev null, which NevHasonlosag scores as 0.
    if (rc == SQLITE_ROW) {
        if (sqlite3_column_type(stmt, 0) != SQLITE_NULL) {
            // The column's memory lasts only until the statement is stepped or finalized, so the
            // text is copied into nev here.
            const void *p = sqlite3_column_text16(stmt, 0);
            const int bytes = sqlite3_column_bytes16(stmt, 0);
            *nev = p ? QString(reinterpret_cast<const QChar *>(p), bytes / 2) : QString(QLatin1String(""));
        }
    } else if (rc != SQLITE_DONE) {
        sqlite_fn::resultOwnError(ctx);
        ok = false;
    }
    sqlite3_finalize(stmt);
    return ok;
}

void fnNevhasonlit(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    const bool ugyfelNev = sqlite3_value_type(argv[2]) != SQLITE_NULL && sqlite3_value_int64(argv[2]) == 1;
    QString a, b;
    // The error is already set on the context, so no result may be written over it.
    if (!ugyNev(ctx, argv[0], ugyfelNev, &a) || !ugyNev(ctx, argv[1], ugyfelNev, &b))
        return;
    sqlite3_result_int(ctx, NevHasonlosag(a, b));
}

// The day of a date value; invalid for NULL or a text that is no date.
QDate ugyDay(sqlite3_value *value)
{
    if (sqlite3_value_type(value) == SQLITE_NULL)
        return {};
    return dialect_detail::parseDateText(ugyTextArg(value)).value.date();
}

// hasUgyfelHHHIdoszakban(client, from, to): 1 when a multiply disadvantaged period of the client
// overlaps from..to (an empty bound on either side is open), else 0.
void fnHasUgyfelHHHIdoszakban(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    static const char *sql = "SELECT ErvenyessegKezdete, ErvenyessegVege FROM SzeUgyfelHHH"
                             " WHERE UgyfelID = ?1 AND HH_v_HHH = 1";
    sqlite3_stmt *stmt = sqlite_fn::prepareOwn(ctx, sql);
    if (!stmt)
        return;
    sqlite3_bind_value(stmt, 1, argv[0]);
    const QDate tol = ugyDay(argv[1]);
    const QDate ig = ugyDay(argv[2]);
    bool kap = false;
    int rc = SQLITE_OK;
    // Stops at the first overlapping period, with rc still SQLITE_ROW; otherwise the loop ends
    // with SQLITE_DONE or an error.
    while (!kap && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const QDate kezdete = ugyDay(sqlite3_column_value(stmt, 0));
        const QDate vege = ugyDay(sqlite3_column_value(stmt, 1));
        // Both ends are inclusive: a period ending on 30 June overlaps a range that starts on 30
        // June. An invalid day, from NULL or unreadable text, leaves that side open.
        kap = (!kezdete.isValid() || !ig.isValid() || kezdete <= ig) && (!vege.isValid() || !tol.isValid() || vege >= tol);
    }
    if (!kap && rc != SQLITE_DONE)
        sqlite_fn::resultOwnError(ctx);
    else
        sqlite3_result_int(ctx, kap ? 1 : 0);
    sqlite3_finalize(stmt);
}

} // namespace

QString DelWhiteCh(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text)
        if (!ugyWhite(c))
            out += c;
    return out;
}

int NevHasonlosag(QStringView a, QStringView b)
{
    if (a.isNull() || b.isNull())
        return 0;
    const QStringList wa = ugyWords(a);
    QStringList wb = ugyWords(b);
    // Also keeps the division below from dividing by 0.
    if (wa.isEmpty() || wb.isEmpty())
        return 0;
    const qsizetype longer = std::max(wa.size(), wb.size());
    int kozos = 0;
    // Word order does not matter, but repeats do: "A B C" against "B A" shares 2 of 3 words and
    // gives 20 / 3 = 6, while "A A" against "A" gives 10 / 2 = 5.
    for (const QString &w : wa) {
        const qsizetype pos = wb.indexOf(w);
        if (pos >= 0) {
            ++kozos;
            wb[pos] = QString(); // matched once; an empty text is never a word
        }
    }
    return int((10 * kozos) / longer);
}

// The number after each name is its argument count; the callbacks index argv by it without
// checking.
int registerSqliteClientFunctions(sqlite3 *handle)
{
    // Those that read a table are not deterministic.
    return sqlite_fn::registerFunctions(handle,
                                        {
                                            {"delWhiteCh", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, &fnDelWhiteCh},
                                            {"kv_nevhasonlit", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, &fnNevHasonlosag},
                                            {"Nevhasonlit", 3, SQLITE_UTF8, &fnNevhasonlit},
                                            {"hasUgyfelHHHIdoszakban", 3, SQLITE_UTF8, &fnHasUgyfelHHHIdoszakban},
                                        });
}
