#pragma once
// The late-payment interest shared by the repayment obligations and the issued invoices:
//   szlaKesedelmiSzamit (Toke, Kezdete, Vege, Szorzo): capital x the sum, over each day after
//     Kezdete up to Vege, of that day's kind-1 rate of SzlaPotlekMerteke x Szorzo / 100 / 365,
//     in the row "res" (rounded to ten-thousandths); 0 when Vege is not after Kezdete; a day
//     without a rate stops it with a message naming the day.

#include "platform/core/Currency.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

class RoutineCall;

// A routine's date parameter as a day: a date, a moment, or text "yyyy-MM-dd…" or "yyyy.MM.dd";
// invalid when null or unreadable.
QDate RutinParameterNap(const QVariant &v);

// The routine's body, for the registry and the typed call.
int szlaKesedelmiSzamit(RoutineCall &c);
// Registers szlaKesedelmiSzamit by name with its parameters.
void registerKesedelmiSzamit();

// The interest rounded half away from zero to a whole number; the routine's message when it fails.
struct KesedelmiEredmeny {
    bool Ok = false;
    Currency Osszeg;
    QString Hiba;
};
KesedelmiEredmeny KesedelmiSzamit(const QSqlDatabase &db, Currency toke, const QDate &kezdete, const QDate &vege,
                                  Currency szorzo);
