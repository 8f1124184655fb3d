/*
 * Works out which computer a connection string's database runs on and whether it is this one.
 * DatabaseServerName reduces local PostgreSQL spellings and the other engines to this computer's
 * name, and DatabaseIsOnThisComputer compares its result with that name.
 */
#include "common/model/administration/DatabaseHost.h"

#include "common/model/lib/CommFunc.h"
#include "platform/data/ConnectionString.h"

#include <QHostAddress>

namespace {

bool isLocalHost(const QString &dataSource, const QString &host)
{
    // For PostgreSQL an empty host or one starting with a slash means a local socket.
    if (host.isEmpty() || host.startsWith(QLatin1Char('/')))
        return true;
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    QString bare = host;
    if (bare.startsWith(QLatin1Char('[')) && bare.endsWith(QLatin1Char(']')))
        bare = bare.mid(1, bare.size() - 2);
    // "[::1]" is tested without its brackets as "::1". Host names are not resolved, so a name
    // other than localhost counts as remote.
    for (const QString &candidate : {dataSource, bare}) {
        const QHostAddress address(candidate);
        if (!address.isNull() && address.isLoopback())
            return true;
    }
    return false;
}

} // namespace

QString DatabaseServerName(const QString &connectionString)
{
    const ConnectionString cs = ConnectionString::parse(connectionString);
    if (cs.engine == ConnectionString::Engine::PostgreSQL) {
        const QString host = cs.host().trimmed();
        if (!isLocalHost(cs.dataSource.trimmed(), host))
            return host;
    }
    return GetPCName();
}

bool DatabaseIsOnThisComputer(const QString &connectionString)
{
    QString server = DatabaseServerName(connectionString);
    const qsizetype backslash = server.indexOf(QLatin1Char('\\'));
    // Drops an instance name: "PC1\SQL" is compared as "PC1".
    if (backslash >= 0)
        server.truncate(backslash);
    if (server.compare(GetPCName(), Qt::CaseInsensitive) == 0)
        return true;
    // isLocalHost does not know the spelling "(local)", so it is checked here.
    return ConnectionString::value(connectionString, QStringLiteral("Data Source"))
               .trimmed()
               .compare(QLatin1String("(local)"), Qt::CaseInsensitive)
        == 0;
}
