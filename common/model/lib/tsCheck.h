#pragma once
// Checks of Hungarian identifiers: bank account number, TAJ number, personal tax
// identification number, company tax number and e-mail address. Each check returns a
// result code (0 valid) and, when asked, shows its own error box.

#include <QChar>
#include <QString>

// Bank account number: 0 valid or no digits; 1 first eight digits wrong; 2 digits 9-24 wrong;
// 3 digits 9-16 wrong; 4 neither 16 nor 24 digits; 5 a character other than digit, blank, hyphen.
int CHECK_SZLASZ(const QString &szamlaszam, bool messages);
// TAJ number: 0 valid or no digits; 1 check digit wrong; 4 not 9 digits; 5 bad character.
int CHECK_TAJ(const QString &taj, bool messages);
// Personal tax identification number: 0 valid or no digits; 4 not 10 digits; 5 bad character;
// 6 first digit not 8; 7 no valid check digit exists; 8 check digit wrong.
int CHECK_ADO(const QString &ado, bool messages);
// Company tax number ("12345678-1-12"): 0 valid; 1 hyphens misplaced; 4 not 11 digits;
// 6 check digit wrong.
int CHECK_cegADOszam(const QString &ado, bool messages);

// True when the e-mail address is wrong; an empty address is not.
bool CheckHibasEmailCim(const QString &s, bool msg);

// The decimal digits of s in order.
QString OnlyNumber(const QString &s);
// How many times character occurs in s.
int CharCount(const QString &s, QChar character);
