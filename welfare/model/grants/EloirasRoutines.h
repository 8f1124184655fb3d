#pragma once
// The prescriptions of a grant on the server side:
//   EllEloirasMove (@SZTABLE, @NFELVETELID, @NSTATE): the shared frame move (FrameMove.h) over
//     EllEloiras, rows in date order.
//   EllGetFunctionValue (@KEPLETID, @DATUM): no formula language is defined, so every formula
//     fails with 1 (2 without a formula id); the row VALUE is null.
//   EllGetHaviOsszeg: the monthly amount due (below), one row PENZOSSZEG, PENZNEMID, Kieg,
//     Kiegeszitesosszeg. It runs on the caller's connection, so it reads the frame's temporary
//     tables; an empty table name reads the grant's stored rows instead.

#include "welfare/model/grants/FrameMove.h"
#include "platform/core/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <memory>

// The prescriptions of a grant (EllEloiras).
const FrameMoveLeiras &EloirasMoveLeiras();
// EllGetFunctionValue for C++ callers: the formula's value at the time (the row VALUE).
RoutineResult KepletErtek(const QSqlDatabase &db, const QVariant &kepletID, const QDateTime &datum);
// EllEloirasMove for C++ callers.
RoutineResult EloirasMozgatas(const QSqlDatabase &db, const QString &tabla, const QVariant &felvetelID, int allapot);

// The inputs of EllGetHaviOsszeg.
struct HaviOsszegKeres {
    QVariant FelvetelID;
    QDate Datum; // any day of the month asked for
    QString EloirasTable; // the frame's temporary table; empty: the stored prescriptions
    QVariant SzamolasModID; // accepted and not used: no calculation mode has a meaning
    QDate FolyositasDatum;
    QVariant EllFormaID;
    QString SzunetTable; // always empty from the windows; not read
    QString KiegeszitesTable; // the supplements' temporary table; empty: the stored supplements
    QDate MegszunesDatuma; // invalid: open
};

// The result: code 0 on success. With M the month of Datum, the amount is 0 when M is before
// the month of the start of payment or the end of payment falls before M's first day; else it
// is the PenzOsszeg of the prescription with the latest date on or before M's last day, in its
// currency, plus the PenzOsszeg of every supplement covering M (an empty end is open). Kieg is
// 1 and Kiegeszitesosszeg the prescription's kiegeszites plus those supplements when that total
// is above 0.
struct HaviOsszeg {
    int code = 0;
    Currency PenzOsszeg;
    QVariant PenznemID;
    int Kieg = 0;
    Currency Kiegeszitesosszeg;
};

// The routine's work without the call's transaction (it only reads): one statement, prepared
// once for the two tables and run again for every grant and month. A non-zero code (a foreign
// table name, a missing day, a failed statement) leaves the amounts at zero.
class HaviOsszegOlvaso {
public:
    HaviOsszegOlvaso(const QSqlDatabase &db, const QString &eloirasTable, const QString &kiegeszitesTable);
    ~HaviOsszegOlvaso();
    HaviOsszegOlvaso(const HaviOsszegOlvaso &) = delete;
    HaviOsszegOlvaso &operator=(const HaviOsszegOlvaso &) = delete;

    HaviOsszeg Olvas(const HaviOsszegKeres &k);

private:
    struct Adat;
    std::unique_ptr<Adat> m;
};

// EllGetHaviOsszeg's result for k (through HaviOsszegOlvaso, on db).
HaviOsszeg EllGetHaviOsszeg(const QSqlDatabase &db, const HaviOsszegKeres &k);

// Registers the three routines; called by registerGyvszocRoutines().
void registerEloirasRoutines();
