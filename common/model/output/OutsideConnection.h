#pragma once
// The database connection handed to an outside program (the word processor's variable file):
// never with its password. The program reads the password as the PostgreSQL clients do, from
// the password file (~/.pgpass or $PGPASSFILE, readable by its owner only).

#include <QString>

// connection without its Password entry. A server's password, when the text holds one, is
// put into the password file under the connection's server, port, database and user first
// (one line per key, the file kept private). False in *ok with the reason in *error when the
// password file could not be written; the text comes back without the password even then.
QString ConnectionForOutsideProgram(const QString &connection, bool *ok = nullptr, QString *error = nullptr);
