#pragma once
// Amounts in Hungarian words, rounding to a unit or to a whole number, and the next
// number under a numbering mask ("[FOSZAM]-[ALSZAM]/[EV].").

#include "platform/core/Currency.h"

#include <QString>
#include <QStringList>
#include <concepts>

// Rounding directions.
constexpr unsigned char kerFel = 1; // up
constexpr unsigned char kerLe = 2; // down
constexpr unsigned char kerKozelebbi = 3; // to the nearest, halves away from zero

// The word pieces of an amount given as the decimal text of an integer, in reading order
// ("Egy", "ezer", "kettő", "száz", ...); "" and "0" give the single piece "nulla ".
// Throws EConvertError (CommFunc.h) for a text that is not an integer and for one of more
// than twelve digits (no group word exists beyond the milliards).
QStringList Osszegkonverter(const QString &Osszeg);

// The amount in words: the pieces of Osszegkonverter joined ("Kettőezer-egy").
QString OsszegkonverterStr(qint64 Osszeg);
// The whole part (cut toward zero) of a floating amount in words.
// Throws EConvertError for NaN, infinities and more than twelve digits.
QString OsszegkonverterStr(long double dOsszeg);

template <std::integral T>
QString OsszegkonverterStr(T Osszeg)
{
    return OsszegkonverterStr(static_cast<qint64>(Osszeg));
}

template <std::floating_point T>
QString OsszegkonverterStr(T dOsszeg)
{
    return OsszegkonverterStr(static_cast<long double>(dOsszeg));
}

// Brutto rounded to a multiple of KerMertek in the given direction; any other direction,
// and a zero unit, return Brutto unchanged.
long double Kerekit(long double Brutto, long double KerMertek, unsigned char lDirection);
// The same rules in exact money arithmetic.
Currency Kerekit(Currency Brutto, Currency KerMertek, unsigned char lDirection);
// fValue rounded to a whole number: 1 up (away from zero), 3 halves away from zero, any
// other direction cut toward zero. Values beyond the 32-bit range saturate; NaN gives 0.
int Kerekit(long double fValue, unsigned char lDirection);

// The number that follows eredeti under the mask. year is the year written for "[EV]";
// 0 takes the current year.
QString Alszamnoveles(const QString &eredeti, const QString &mask, int year = 0);
