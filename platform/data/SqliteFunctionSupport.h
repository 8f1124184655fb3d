#pragma once
// Helpers of the functions platform/data registers on SQLite connections: preparing on the
// function's own connection, single-value lookups, text results and registering a table of
// functions. Internal to platform/data.

#include <QString>
#include <initializer_list>
#include <sqlite3.h>

#ifndef SQLITE_INNOCUOUS
#define SQLITE_INNOCUOUS 0
#endif

namespace sqlite_fn {

// A function of its arguments alone, on UTF-16 texts.
constexpr int kPure = SQLITE_UTF16 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;

// A statement prepared on the function's own connection; null after an engine error (set on
// the context).
inline sqlite3_stmt *prepareOwn(sqlite3_context *ctx, const char *sql)
{
    sqlite3 *h = sqlite3_context_db_handle(ctx);
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(h, sql, -1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_result_error(ctx, sqlite3_errmsg(h), -1);
        return nullptr;
    }
    return stmt;
}

// Sets the error of the function's own connection on the context.
inline void resultOwnError(sqlite3_context *ctx)
{
    sqlite3_result_error(ctx, sqlite3_errmsg(sqlite3_context_db_handle(ctx)), -1);
}

// The first column of the first row of a statement run on the function's own connection, the
// arguments bound by position; NULL when there is no row.
inline void resultOfLookup(sqlite3_context *ctx, const char *sql, sqlite3_value **args, int argc)
{
    sqlite3_stmt *stmt = prepareOwn(ctx, sql);
    if (!stmt)
        return;
    for (int i = 0; i < argc; ++i)
        sqlite3_bind_value(stmt, i + 1, args[i]);
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW)
        sqlite3_result_value(ctx, sqlite3_column_value(stmt, 0));
    else if (rc == SQLITE_DONE)
        sqlite3_result_null(ctx);
    else
        resultOwnError(ctx);
    sqlite3_finalize(stmt);
}

// The text as the result, as it stands.
inline void resultText16(sqlite3_context *ctx, const QString &text)
{
    sqlite3_result_text16(ctx, text.utf16(), int(text.size() * 2), SQLITE_TRANSIENT);
}

// The text as the result; NULL for a null text.
inline void resultTextOrNull(sqlite3_context *ctx, const QString &text)
{
    if (text.isNull())
        sqlite3_result_null(ctx);
    else
        resultText16(ctx, text);
}

struct Function {
    const char *name;
    int args;
    int flags;
    void (*body)(sqlite3_context *, int, sqlite3_value **);
};

// Registers the functions in order, without user data; the first failing code, else SQLITE_OK.
inline int registerFunctions(sqlite3 *h, std::initializer_list<Function> functions)
{
    for (const Function &f : functions) {
        const int rc = sqlite3_create_function_v2(h, f.name, f.args, f.flags, nullptr, f.body, nullptr, nullptr,
                                                  nullptr);
        if (rc != SQLITE_OK)
            return rc;
    }
    return SQLITE_OK;
}

// Installs every function of SqlFunctions on the connection; SQLITE_OK, or the engine's error code.
int installRegisteredFunctions(sqlite3 *h);

} // namespace sqlite_fn
