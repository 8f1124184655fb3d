#pragma once

#include <QString>

// The name of the computer that runs the database of a connection string: this computer for a
// SQLite file and for a PostgreSQL server reached on this computer (no host, a socket folder,
// "localhost" or a loopback address), otherwise the host of its Data Source.
QString DatabaseServerName(const QString &connectionString);

// Whether the database is backed up from this computer: the server name, cut before a "\",
// equals the computer's name (without regard to case), or the Data Source is "(local)".
bool DatabaseIsOnThisComputer(const QString &connectionString);
