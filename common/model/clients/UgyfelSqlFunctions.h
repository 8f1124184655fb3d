#pragma once
// The client register's functions inside SQL text (PostgreSQL: the registers and grants schemas
// define the same ones in PL/pgSQL):
//   delWhiteCh(text): the text without blanks, tabs and line breaks;
//   kv_nevhasonlit(a, b): the similarity of two names, 0..10 (10 times the words both share,
//     folded as kv_fold folds them, over the words of the longer one, rounded down; 0 for NULL
//     or a name without words);
//   Nevhasonlit(base, assigned, flag): kv_nevhasonlit of two clients' names (flag 1) or of their
//     mothers' names (other flags); 0 for a missing client;
//   hasUgyfelHHHIdoszakban(client, from, to): 1 when a multiply disadvantaged period of the client
//     (HH_v_HHH 1) overlaps from..to, an empty bound being open; else 0;
//   GetSzakkepzetseg(client): the client's qualifications joined by ", " in the order of the code
//     list; NULL when none.
// The ones that read tables name them only when called.

#include <QString>
#include <QStringView>

// Adds them (and the shared machinery's) to the SQL functions, once at program start, before
// the first connection opens (the programs' start and the tests' fixtures call it).
void registerUgyfelSqlFunctions();

// The similarity of two names as kv_nevhasonlit gives it (a null view counts as NULL).
int NevHasonlosag(QStringView a, QStringView b);

// The text without blanks, tabs and line breaks.
QString DelWhiteCh(QStringView text);
