#pragma once
// Splitting a person's full name into family name and given names.

#include <QString>

// Splits the full name held in vnev: afterwards vnev holds the family-name part (with a
// prefix word such as "Dr" or a married name ending in "né", the word after it too) and
// knev the given names.
void NevBontas(QString &vnev, QString &knev);
// Splits the first word off nev1: nev1 gets the first word, nev2 the rest.
void UtoNevBontas(QString &nev1, QString &nev2);
// s without leading and trailing blanks (the blank character only).
QString SpaceTrunc(const QString &s);
// True for a word that belongs to the family-name part: a title or prefix ("DR", "IFJ",
// "ÖZV" ...), an initial, or a married name ending in "né".
bool NevVizsgal1(const QString &word);
