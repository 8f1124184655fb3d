#pragma once
// The invoicing program's amount rules: rounding to a step by the program-wide mode, the
// decimals and display formats of amounts, and the Hungarian article before a word.

#include "platform/core/Currency.h"

#include <QSqlDatabase>
#include <QString>

// Rounding modes of SzlaKerekites.
enum SzlaKerekitesMod { SzlaKerekitesFel = 1, SzlaKerekitesLe = 2, SzlaKerekitesKozeli = 3 };

// value rounded to a multiple of step: mode 1 the ceiling, 2 the floor, 3 the nearest (halves
// away from zero) of value / step, times step; any other mode, and a step not above zero, leave
// value as it is.
Currency SzlaKerekit(Currency value, Currency step, int mode);
// The mode of the DBParams value SzlaKerekites (default 3, rounded, low byte).
int SzlaKerekitesMod(const QSqlDatabase &db);
// The same with that mode.
Currency SzlaKerekit(const QSqlDatabase &db, Currency value, Currency step);

// The amount rounded half to even to decimals places (0 to 4; more leave it as it is).
Currency RoundValue(Currency value, int decimals);
// The decimals of amounts: the DBParams value SzlaTizedesek (default 2), rounded, its low byte.
int GetSzlaTizedesek(const QSqlDatabase &db);

// "#,##0" followed by "." and decimals zeros when decimals (its low byte) is above 0.
QString SzlaOsszegFormat(int decimals);
// The same for the DBParams value SzlaTizedesek (default 2).
QString GetSzlaOsszegFormat(const QSqlDatabase &db);
// F + ";- " + F, F being base, or base + " " + suffix when the suffix is not empty.
QString MakeOsszegFormat(const QString &base, const QString &suffix);
QString GetSzlaPenzFormat(const QSqlDatabase &db, const QString &suffix);

// An amount as the totals' labels show it ("# ##0,##"): the whole part grouped by blanks, then
// "," and the decimals only where they are not zero ("4 320", "1 232,5").
QString SzlaOsszegSzoveg(Currency value);

// "az " + word before a vowel (A E I O U Á É Í Ó Ö Ő Ú Ü Ű, either case), else "a " + word.
QString AddNevelo(const QString &word);
