#include "platform/data/SqliteListaFunctions.h"

#include "platform/data/DialectSupport.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <sqlite3.h>

namespace {

// The day of a date argument; invalid for NULL. ok is false for a text that is no date.
QDate listaDay(sqlite3_value *value, bool *ok)
{
    *ok = true;
    if (sqlite3_value_type(value) == SQLITE_NULL)
        return {};
    const void *p = sqlite3_value_text16(value);
    const int bytes = sqlite3_value_bytes16(value);
    const QString text = p ? QString(reinterpret_cast<const QChar *>(p), bytes / 2) : QString();
    const QDate day = dialect_detail::parseDateText(text).value.date();
    if (!day.isValid())
        *ok = false;
    return day;
}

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
    sqlite3_result_text16(ctx, out.utf16(), int(out.size() * 2), SQLITE_TRANSIENT);
}

void fnListaRSzSAllapot(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    static const char *sql = "SELECT CASE WHEN EXISTS (SELECT 1 FROM EllFelvetel F WHERE F.FelvetelID = ?1"
                             " AND date(F.FolyositasDatum) <= date(?2)"
                             " AND (F.MegszunesDatuma IS NULL OR date(F.MegszunesDatuma) >= date(?2))"
                             " AND NOT EXISTS (SELECT 1 FROM EllSzunet V WHERE V.FelvetelID = F.FelvetelID"
                             " AND date(V.Kezdete) <= date(?2) AND (V.Vege IS NULL OR date(V.Vege) >= date(?2))))"
                             " THEN 'M' ELSE 'N' END";
    sqlite3 *h = sqlite3_context_db_handle(ctx);
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(h, sql, -1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_result_error(ctx, sqlite3_errmsg(h), -1);
        return;
    }
    sqlite3_bind_value(stmt, 1, argv[0]);
    sqlite3_bind_value(stmt, 2, argv[1]);
    if (sqlite3_step(stmt) == SQLITE_ROW)
        sqlite3_result_value(ctx, sqlite3_column_value(stmt, 0));
    else
        sqlite3_result_error(ctx, sqlite3_errmsg(h), -1);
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
    sqlite3_result_text16(ctx, out.utf16(), int(out.size() * 2), SQLITE_TRANSIENT);
}

// "<title> <n> FT" for an amount (whole forints, halves away from zero), else
// "<title> <n> %" for a percentage (whole part).
void fnListaLevEgybe(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    static const char *sql = "SELECT J.LevonasJogcim, L.Osszeg, L.Szazalek FROM PugyLevonas L"
                             " LEFT JOIN LevonasJogcim J ON J.LevonasJogcimID = L.LevonasJogcimID"
                             " WHERE L.FelvetelID = ?1 ORDER BY L.LevonasID";
    sqlite3 *h = sqlite3_context_db_handle(ctx);
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(h, sql, -1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_result_error(ctx, sqlite3_errmsg(h), -1);
        return;
    }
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
            const qint64 whole = (raw >= 0 ? raw + 5000 : raw - 5000) / 10000;
            merteke = QString::number(whole) + QStringLiteral(" FT");
        } else if (sqlite3_column_type(stmt, 2) != SQLITE_NULL) {
            merteke = QString::number(qint64(sqlite3_column_double(stmt, 2))) + QStringLiteral(" %");
        }
        if (!merteke.isEmpty())
            part = part.isEmpty() ? merteke : part + QLatin1Char(' ') + merteke;
        parts << part.trimmed();
    }
    if (rc != SQLITE_DONE)
        sqlite3_result_error(ctx, sqlite3_errmsg(h), -1);
    else if (parts.isEmpty())
        sqlite3_result_null(ctx);
    else {
        const QString out = parts.join(QStringLiteral(", "));
        sqlite3_result_text16(ctx, out.utf16(), int(out.size() * 2), SQLITE_TRANSIENT);
    }
    sqlite3_finalize(stmt);
}

// The Field4 date of the grant's add-on value of the kind; NULL when there is none.
void fnListaGetAddonsDate(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    static const char *sql = "SELECT A.Field4 FROM EllAddons A JOIN EllAddonsMov M ON M.AddonsMovID = A.AddonsMovID"
                             " WHERE A.FelvetelID = ?1 AND M.AddTorzsID = ?2 ORDER BY A.AddonsMovID LIMIT 1";
    sqlite3 *h = sqlite3_context_db_handle(ctx);
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(h, sql, -1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_result_error(ctx, sqlite3_errmsg(h), -1);
        return;
    }
    sqlite3_bind_value(stmt, 1, argv[0]);
    sqlite3_bind_value(stmt, 2, argv[1]);
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW)
        sqlite3_result_value(ctx, sqlite3_column_value(stmt, 0));
    else if (rc == SQLITE_DONE)
        sqlite3_result_null(ctx);
    else
        sqlite3_result_error(ctx, sqlite3_errmsg(h), -1);
    sqlite3_finalize(stmt);
}

#ifndef SQLITE_INNOCUOUS
#define SQLITE_INNOCUOUS 0
#endif

} // namespace

int registerSqliteListaFunctions(sqlite3 *h)
{
    constexpr int pure = SQLITE_UTF16 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    int rc = sqlite3_create_function_v2(h, "IsSameInterval", 4, pure, nullptr, &fnListaIsSameInterval, nullptr, nullptr,
                                        nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(h, "LastDayOfYear", 1, pure, nullptr, &fnListaLastDayOfYear, nullptr, nullptr,
                                        nullptr);
    // Reads tables: not deterministic.
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(h, "ELLRSzSAllapot", 2, SQLITE_UTF8, nullptr, &fnListaRSzSAllapot, nullptr,
                                        nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(h, "shortDateForm", 1, pure, nullptr, &fnListaShortDateForm, nullptr, nullptr,
                                        nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(h, "LFT_lev_egybe", 1, SQLITE_UTF8, nullptr, &fnListaLevEgybe, nullptr,
                                        nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(h, "EllGetAddonsDate", 2, SQLITE_UTF8, nullptr, &fnListaGetAddonsDate, nullptr,
                                        nullptr, nullptr);
    return rc;
}
