/*
 * Gives SQLite queries the functions that look up single values of a grant, plus a two-value
 * maximum and a month-end date. Most hand one query and their arguments to the shared lookup,
 * which returns the first column of the first row, or NULL without a row. The income per unit
 * needs two columns of one row, so it steps its own statement. The maximum and the month end touch
 * no table.
 */
#include "platform/data/SqliteListaWindowFunctions.h"

#include "platform/data/DialectSupport.h"
#include "platform/data/SqliteFunctionSupport.h"

#include <QDate>
#include <QString>
#include <cmath>
#include <sqlite3.h>

namespace {

void fnListaAblakFogyszama(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    // Kind 6 is fixed in the query, so the grant is the only parameter. If several values of that
    // kind exist, the one with the lowest AddonsMovID is answered.
    static const char *sql = "SELECT A.Field1 FROM EllAddons A JOIN EllAddonsMov M ON M.AddonsMovID = A.AddonsMovID"
                             " WHERE A.FelvetelID = ?1 AND M.AddTorzsID = 6 ORDER BY A.AddonsMovID LIMIT 1";
    sqlite_fn::resultOfLookup(ctx, sql, argv, 1);
}

void fnListaAblakElbiralasAzon(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    sqlite_fn::resultOfLookup(ctx, "SELECT MegallapitAzon FROM PTell WHERE FelvetelID = ?1", argv, 1);
}

void fnListaAblakMegszAzon(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    sqlite_fn::resultOfLookup(ctx, "SELECT MegszAzon FROM PTell WHERE FelvetelID = ?1", argv, 1);
}

// The highest EllLftParameterID counts as the latest row. The total income, payable amount and
// income per unit lookups pick their row the same way, so for one grant their answers belong
// together; a change to the order here has to be made in each of them.
void fnListaAblakFogyEgyseg(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    sqlite_fn::resultOfLookup(ctx,
                              "SELECT FogyasztasiEgyseg FROM EllLftParameter WHERE FelvetelID = ?1"
                              " ORDER BY EllLftParameterID DESC LIMIT 1",
                              argv, 1);
}

void fnListaAblakOsszjov(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    sqlite_fn::resultOfLookup(ctx,
                              "SELECT OsszJov FROM EllLftParameter WHERE FelvetelID = ?1"
                              " ORDER BY EllLftParameterID DESC LIMIT 1",
                              argv, 1);
}

void fnListaAblakOsszeg(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    sqlite_fn::resultOfLookup(ctx,
                              "SELECT Alaposszeg FROM EllLftParameter WHERE FelvetelID = ?1"
                              " ORDER BY EllLftParameterID DESC LIMIT 1",
                              argv, 1);
}

// The income per unit in ten-thousandths, halves away from zero.
void fnListaAblakFogyEgysegJov(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    // Income and units come from the same row in one query, so the quotient never mixes two
    // parameter rows.
    static const char *sql = "SELECT OsszJov, FogyasztasiEgyseg FROM EllLftParameter WHERE FelvetelID = ?1"
                             " ORDER BY EllLftParameterID DESC LIMIT 1";
    sqlite3_stmt *stmt = sqlite_fn::prepareOwn(ctx, sql);
    if (!stmt)
        return;
    sqlite3_bind_value(stmt, 1, argv[0]);
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        const double egyseg = sqlite3_column_double(stmt, 1);
        // NULL on either side, or zero units, gives NULL and keeps the division from running with
        // a zero divisor.
        if (sqlite3_column_type(stmt, 0) == SQLITE_NULL || sqlite3_column_type(stmt, 1) == SQLITE_NULL
            || egyseg == 0.0)
            sqlite3_result_null(ctx);
        else
            sqlite3_result_int64(ctx, std::llround(double(sqlite3_column_int64(stmt, 0)) / egyseg));
    } else if (rc == SQLITE_DONE) {
        sqlite3_result_null(ctx);
    } else {
        sqlite_fn::resultOwnError(ctx);
    }
    sqlite3_finalize(stmt);
}

void fnListaAblakLFTosszeg(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    // A NULL or non-positive number as the grant falls to the ELSE branch and searches by
    // application. The date only filters; the row is then chosen by key. If row 10 is dated 1 May
    // and row 11 is dated 1 March, a call for 1 June answers from row 11. A NULL day matches
    // nothing and gives NULL.
    static const char *sql = "SELECT Alaposszeg FROM EllLftParameter"
                             " WHERE (CASE WHEN ?1 > 0 THEN FelvetelID = ?1 ELSE KerelemID = ?2 END)"
                             " AND date(Datum) <= date(?3) ORDER BY EllLftParameterID DESC LIMIT 1";
    sqlite_fn::resultOfLookup(ctx, sql, argv, 3);
}

// Only a strictly greater first argument wins, so a tie or a NULL on either side answers the
// second: (NULL, 5) gives 5 and (5, NULL) gives NULL.
void fnListaAblakMaxvalue(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    sqlite3_value *a = argv[0];
    sqlite3_value *b = argv[1];
    bool aNagyobb = false;
    if (sqlite3_value_type(a) != SQLITE_NULL && sqlite3_value_type(b) != SQLITE_NULL) {
        // Two integers are compared as 64-bit values because doubles cannot tell all integers
        // above 2^53 apart. Numeric-looking text counts as a number here, so '10' beats 9.
        const bool egesz = sqlite3_value_numeric_type(a) == SQLITE_INTEGER
                           && sqlite3_value_numeric_type(b) == SQLITE_INTEGER;
        aNagyobb = egesz ? sqlite3_value_int64(a) > sqlite3_value_int64(b)
                         : sqlite3_value_double(a) > sqlite3_value_double(b);
    }
    sqlite3_result_value(ctx, aNagyobb ? a : b);
}

void fnListaAblakLastDayOfMonth(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // The conversion to UTF-16 has to come before the byte count, which then measures the
    // converted text.
    const void *p = sqlite3_value_text16(argv[0]);
    const int bytes = sqlite3_value_bytes16(argv[0]);
    const QString text = p ? QString(reinterpret_cast<const QChar *>(p), bytes / 2) : QString();
    const QDate day = dialect_detail::parseDateText(text).value.date();
    if (!day.isValid()) {
        sqlite3_result_null(ctx);
        return;
    }
    // The month's length comes from the date itself, so leap years are covered: 10 February 2024
    // gives 29 February, the same day in 2023 gives the 28th.
    sqlite_fn::resultText16(ctx,
                            dialect_detail::formatDateText(QDate(day.year(), day.month(), day.daysInMonth())));
}

} // namespace

// Stops at the first function the engine refuses and returns its code; those registered before it
// stay on the connection.
int registerSqliteListaWindowFunctions(sqlite3 *h)
{
    using sqlite_fn::kPure;
    // Those that read tables are not deterministic.
    return sqlite_fn::registerFunctions(h,
                                        {
                                            {"GetListaFogyszama", 1, SQLITE_UTF8, &fnListaAblakFogyszama},
                                            {"GetListaElbiralasAzon", 1, SQLITE_UTF8, &fnListaAblakElbiralasAzon},
                                            {"GetListaMegszElbiralasAzon", 1, SQLITE_UTF8, &fnListaAblakMegszAzon},
                                            {"getListaLFTFogyEgysegJov", 1, SQLITE_UTF8, &fnListaAblakFogyEgysegJov},
                                            {"getListaLFTFogyEgyseg", 1, SQLITE_UTF8, &fnListaAblakFogyEgyseg},
                                            {"getListaLFTOsszjov", 1, SQLITE_UTF8, &fnListaAblakOsszjov},
                                            {"getListaLFTOsszeg", 1, SQLITE_UTF8, &fnListaAblakOsszeg},
                                            {"EllgetLFTosszeg", 3, SQLITE_UTF8, &fnListaAblakLFTosszeg},
                                            {"maxvalue", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, &fnListaAblakMaxvalue},
                                            {"LastDayOfMonth", 1, kPure, &fnListaAblakLastDayOfMonth},
                                        });
}
