/*
 * Adds one two-argument SQL function to a connection; its body ignores the first argument.
 */
#include "platform/data/SqlitePTellFunctions.h"

#include "platform/data/SqliteFunctionSupport.h"

namespace {

void fnPTellHibaReplace(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    // Copied with its type, so NULL stays NULL.
    sqlite3_result_value(ctx, argv[1]);
}

} // namespace

int registerSqlitePTellFunctions(sqlite3 *h)
{
    using sqlite_fn::kPure;
    // The 2 guarantees argv[1] exists.
    return sqlite_fn::registerFunctions(h, {
                                               {"PTellHibaReplace", 2, kPure, &fnPTellHibaReplace},
                                           });
}
