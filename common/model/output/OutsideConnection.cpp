#include "common/model/output/OutsideConnection.h"

#include "platform/data/ConnectionString.h"
#include "platform/data/PasswordStore.h"

QString ConnectionForOutsideProgram(const QString &connection, bool *ok, QString *error)
{
    if (ok)
        *ok = true;
    if (!hasConnectionPassword(connection))
        return connection;
    const QString without = connectionWithoutPassword(connection);
    const ConnectionString cs = ConnectionString::parse(connection);
    if (cs.engine != ConnectionString::Engine::PostgreSQL || cs.password.isEmpty())
        return without;
    PgpassPasswordStore file;
    const PasswordKey key = PasswordKey::of(cs);
    // The file is written only when the clients would not read this password from it now.
    if (file.lookup(key) != cs.password && !file.store(key, cs.password, error) && ok)
        *ok = false;
    return without;
}
