/*
 * Gives SQLite queries the list functions that compare or format dates and read a grant's state,
 * deductions and add-on dates. The date functions work on their arguments alone and share one step
 * that turns an SQL value into a day. The others run a query on the connection that called them,
 * so they see the same data as the calling statement, and an engine error becomes the error of
 * that statement. Registration installs the window functions first, then these.
 */
#include "platform/data/SqliteListaFunctions.h"

#include "platform/data/DialectSupport.h"
#include "platform/data/SqliteFunctionSupport.h"
#include "platform/data/SqliteListaWindowFunctions.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <sqlite3.h>

namespace {

// The day of a date argument; invalid for NULL. ok is false for a text that is no date.
QDate listaDay(sqlite3_value *value, bool *ok)
{
    *ok = true;
    // NULL leaves ok true with an invalid day, so a caller can tell a missing date from a text
    // that does not parse.
    if (sqlite3_value_type(value) == SQLITE_NULL)
        return {};
    // The text must be fetched before its byte count, since fetching may convert the value to
    // UTF-16. Two bytes make one QChar, so 20 bytes give 10 characters.
    const void *p = sqlite3_value_text16(value);
    const int bytes = sqlite3_value_bytes16(value);
    const QString text = p ? QString(reinterpret_cast<const QChar *>(p), bytes / 2) : QString();
    const QDate day = dialect_detail::parseDateText(text).value.date();
    if (!day.isValid())
        *ok = false;
    return day;
}

// The arguments arrive as a1, a2, b1, b2 and land in d[0] to d[3]. One text that is no date makes
// the whole answer NULL, while a NULL bound stays in play as an open end.
void fnListaIsSameInterval(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    QDate d[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = true;
        d[i] = listaDay(argv[i], &ok);
        if (!ok) {
            sqlite3_result_null(ctx);
            return;
        }
    }
    // Two closed intervals overlap when each starts no later than the other ends. 1 to 10 March
    // and 10 to 20 March share the 10th and give 1; with 11 to 20 March the second test fails and
    // gives 0. The validity tests are needed because an invalid QDate sorts before valid ones, so
    // an open end would otherwise count as already past.
    const bool aBeforeEndOfB = !d[0].isValid() || !d[3].isValid() || d[0] <= d[3];
    const bool bBeforeEndOfA = !d[2].isValid() || !d[1].isValid() || d[2] <= d[1];
    sqlite3_result_int(ctx, aBeforeEndOfB && bBeforeEndOfA ? 1 : 0);
}

void fnListaLastDayOfYear(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    bool ok = true;
    const QDate day = listaDay(argv[0], &ok);
    if (!ok || !day.isValid()) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString out = dialect_detail::formatDateText(QDate(day.year(), 12, 31));
    sqlite_fn::resultText16(ctx, out);
}

void fnListaRSzSAllapot(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    // Both ends are inclusive: a grant ended on 31 May is still 'M' that day and 'N' on 1 June. A
    // suspension without Vege covers every day from its Kezdete. A NULL day makes the date
    // comparisons NULL, so no grant row matches and the answer is 'N'.
    static const char *sql = "SELECT CASE WHEN EXISTS (SELECT 1 FROM EllFelvetel F WHERE F.FelvetelID = ?1"
                             " AND date(F.FolyositasDatum) <= date(?2)"
                             " AND (F.MegszunesDatuma IS NULL OR date(F.MegszunesDatuma) >= date(?2))"
                             " AND NOT EXISTS (SELECT 1 FROM EllSzunet V WHERE V.FelvetelID = F.FelvetelID"
                             " AND date(V.Kezdete) <= date(?2) AND (V.Vege IS NULL OR date(V.Vege) >= date(?2))))"
                             " THEN 'M' ELSE 'N' END";
    sqlite3_stmt *stmt = sqlite_fn::prepareOwn(ctx, sql);
    if (!stmt)
        return;
    sqlite3_bind_value(stmt, 1, argv[0]);
    sqlite3_bind_value(stmt, 2, argv[1]);
    // A SELECT without FROM yields one row here, even for an unknown grant, so any other step
    // result is an error.
    if (sqlite3_step(stmt) == SQLITE_ROW)
        sqlite3_result_value(ctx, sqlite3_column_value(stmt, 0));
    else
        sqlite_fn::resultOwnError(ctx);
    sqlite3_finalize(stmt);
}

void fnListaShortDateForm(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    bool ok = true;
    const QDate day = listaDay(argv[0], &ok);
    if (!ok || !day.isValid()) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString out = day.toString(QStringLiteral("yyyy.MM.dd"));
    sqlite_fn::resultText16(ctx, out);
}

// "<title> <n> FT" for an amount (whole forints, halves away from zero), else
// "<title> <n> %" for a percentage (whole part).
void fnListaLevEgybe(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    // The LEFT JOIN keeps a deduction whose title row is missing; it then shows its measure alone.
    static const char *sql = "SELECT J.LevonasJogcim, L.Osszeg, L.Szazalek FROM PugyLevonas L"
                             " LEFT JOIN LevonasJogcim J ON J.LevonasJogcimID = L.LevonasJogcimID"
                             " WHERE L.FelvetelID = ?1 ORDER BY L.LevonasID";
    sqlite3_stmt *stmt = sqlite_fn::prepareOwn(ctx, sql);
    if (!stmt)
        return;
    sqlite3_bind_value(stmt, 1, argv[0]);
    QStringList parts;
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const auto *title = reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0));
        QString part = title ? QString::fromUtf8(title) : QString();
        QString merteke;
        if (sqlite3_column_type(stmt, 1) != SQLITE_NULL) {
            // Money is stored in ten-thousandths.
            const qint64 raw = sqlite3_column_int64(stmt, 1);
            // Integer division cuts toward zero, so half a unit is added first in the direction of
            // the sign: 12345000 becomes 12350000 / 10000 = 1235, and -12345000 becomes -1235.
            const qint64 whole = (raw >= 0 ? raw + 5000 : raw - 5000) / 10000;
            merteke = QString::number(whole) + QStringLiteral(" FT");
        } else if (sqlite3_column_type(stmt, 2) != SQLITE_NULL) {
            // Reached only when the amount is NULL, so an amount wins over a percentage. The cast
            // drops the fraction: 33.9 gives "33 %".
            merteke = QString::number(qint64(sqlite3_column_double(stmt, 2))) + QStringLiteral(" %");
        }
        if (!merteke.isEmpty())
            part = part.isEmpty() ? merteke : part + QLatin1Char(' ') + merteke;
        parts << part.trimmed();
    }
    // The loop also ends on an error, so the last code decides: a list cut short is dropped and
    // the error reported instead.
    if (rc != SQLITE_DONE)
        sqlite_fn::resultOwnError(ctx);
    else if (parts.isEmpty())
        sqlite3_result_null(ctx);
    else {
        const QString out = parts.join(QStringLiteral(", "));
        sqlite_fn::resultText16(ctx, out);
    }
    sqlite3_finalize(stmt);
}

// The Field4 date of the grant's add-on value of the kind; NULL when there is none.
void fnListaGetAddonsDate(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    // With several matching values the lowest AddonsMovID wins. Field4 is passed on as stored,
    // without date parsing.
    static const char *sql = "SELECT A.Field4 FROM EllAddons A JOIN EllAddonsMov M ON M.AddonsMovID = A.AddonsMovID"
                             " WHERE A.FelvetelID = ?1 AND M.AddTorzsID = ?2 ORDER BY A.AddonsMovID LIMIT 1";
    sqlite_fn::resultOfLookup(ctx, sql, argv, 2);
}

} // namespace

int registerSqliteListaFunctions(sqlite3 *h)
{
    using sqlite_fn::kPure;
    // A failure here returns at once, before any function of the table below is registered.
    const int rc = registerSqliteListaWindowFunctions(h);
    if (rc != SQLITE_OK)
        return rc;
    // Those that read tables are not deterministic.
    return sqlite_fn::registerFunctions(h,
                                        {
                                            {"IsSameInterval", 4, kPure, &fnListaIsSameInterval},
                                            {"LastDayOfYear", 1, kPure, &fnListaLastDayOfYear},
                                            {"ELLRSzSAllapot", 2, SQLITE_UTF8, &fnListaRSzSAllapot},
                                            {"shortDateForm", 1, kPure, &fnListaShortDateForm},
                                            {"LFT_lev_egybe", 1, SQLITE_UTF8, &fnListaLevEgybe},
                                            {"EllGetAddonsDate", 2, SQLITE_UTF8, &fnListaGetAddonsDate},
                                        });
}
