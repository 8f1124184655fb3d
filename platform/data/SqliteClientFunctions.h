#pragma once
// The client register's functions inside SQL text, on SQLite (PostgreSQL: the registers schema
// defines the same ones in PL/pgSQL; tests hold the two to agree):
//   delWhiteCh(text): the text without blanks, tabs and line breaks;
//   kv_nevhasonlit(a, b): the similarity of two names, 0..10 (10 times the words both share,
//     folded as kv_fold folds them, over the words of the longer one, rounded down; 0 for NULL
//     or a name without words);
//   Nevhasonlit(base, assigned, flag): kv_nevhasonlit of two clients' names (flag 1) or of their
//     mothers' names (other flags); 0 for a missing client. It reads SzeUgyfel only when called.
//   hasUgyfelHHHIdoszakban(client, from, to): 1 when a multiply disadvantaged period of the client
//     (SzeUgyfelHHH, HH_v_HHH 1) overlaps from..to, an empty bound being open; else 0.

#include <QString>
#include <QStringView>

struct sqlite3;

// SQLITE_OK, or the engine's error code.
int registerSqliteClientFunctions(sqlite3 *handle);

// The similarity of two names as kv_nevhasonlit gives it (a null view counts as NULL).
int NevHasonlosag(QStringView a, QStringView b);

// The text without blanks, tabs and line breaks.
QString DelWhiteCh(QStringView text);
