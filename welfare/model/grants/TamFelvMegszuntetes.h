#pragma once
// Termination of a grant apart from the window: the reasons that hide the termination income,
// the removal of unpaid items after the end, and the repayment of payments received for months
// after the end. The statements run on the caller's connection, inside its transaction when one
// is open (the grant's save), so a failure undoes the whole save.

#include "platform/core/Currency.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace TamFelvMegszuntetes {

// A reason of death or moving away: the termination income is not asked for.
bool JovedelemRejtett(const QString &megszuntetesOka);

// InaktivEllatasOsszegekTorlese: the grant's unpaid items due after the end go.
void InaktivOsszegekTorlese(const QSqlDatabase &db, const QVariant &felvetel, const QDate &vege);

// An amount as the repayment texts write it: decimal point, no grouping, no trailing zeros.
QString OsszegSzoveg(Currency osszeg);

// One paid item of a month after the end.
struct Tetel {
    QVariant pugyID;
    Currency fizetett;
    QDate esedekes;
};

struct Eredmeny {
    Currency osszesen;
    QStringList sorok;     // one per item paid above its due amount
    bool egyedi = false;   // a paid item has an individually entered amount
    bool csakInfo = false; // nothing written: individual amounts or not "Yes"
    bool irt = false;      // obligations were written or updated
};

// The amount due for a month (its first day), as the prescriptions compute it.
using HaviOsszeg = std::function<Currency(const QDate &honapElso)>;
// "Tegyük visszafizetettre kötelezetté a jogosulatlanul felvett összegeket?"; true for "Yes".
using Kerdes = std::function<bool(const QString &szoveg)>;
QString KerdesSzoveg();

// The repayment read without writing: the items paid above their due amount, latest first, and
// whether the question is due (an item to repay and no individual amount).
struct Terv {
    QList<QPair<Tetel, Currency>> tetelek; // the item and the amount to repay
    bool egyedi = false;
    bool kerdesKell() const { return !egyedi && !tetelek.isEmpty(); }
};
Terv Tervezes(const QSqlDatabase &db, const QVariant &felvetel, const QDate &vege, const HaviOsszeg &havi);
// Writes the obligations of the plan when igen (the answer to the question) and no individual
// amount is paid; nothing asks.
Eredmeny Iras(const QSqlDatabase &db, const QVariant &felvetel, const Terv &terv, bool igen);

// The repayment step of a regular grant with an end of payment: every paid item of the end's
// month or later paid above its due amount adds a line and, unless the run only informs, one
// obligation of type 'S' (updated when the item has one). Nothing happens without an end.
Eredmeny Jogosulatlan(const QSqlDatabase &db, const QVariant &felvetel, const QDate &vege, const HaviOsszeg &havi,
                      const Kerdes &kerdes);

// What the caller shows after the run: nothing, a warning, or the lines in the memo dialog
// "Figyelmeztetés".
struct Uzenet {
    enum Fajta { Nincs, Figyelmeztetes, Memo } fajta = Nincs;
    QString szoveg;
};
Uzenet ZaroUzenet(const Eredmeny &e);

} // namespace TamFelvMegszuntetes
