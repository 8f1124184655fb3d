#pragma once
// The monthly generation of payment items (EllTamUgyfGeneralasAll) and what its dialog reads:
// the module list by program type, the kind and title lists, and the count of grants running
// in the month. A grant runs in a month when the month's first day lies between the first day
// of the month its payment starts and its end (an open end counting).
//
//   Generalas::Feltetel f{honap, ellForma, jogcim, modul};
//   const int n = Generalas::EllatasokSzama(db, f);
//   CreateEventTable(db);
//   RoutineResult r = Generalas::Futtatas(db, userID, f);   // one transaction; 0 on success

#include "database/Routines.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <functional>

namespace Generalas {

struct Modul {
    int ID = 0;
    QString NEV;
};

// The modules a program type may generate: welfare 14, child protection 13, the payments
// program (15) both, welfare first.
QList<Modul> Modulok(int programTipus);

// What a run covers: the month (any day of it), the kind and title (0 = all) and the module.
struct Feltetel {
    QDate Honap;
    int EllFormaID = 0;
    int JogcimID = 0;
    int ModulID = 0;
};

// A row of a lookup list.
struct Elem {
    int ID = 0;
    QString Szoveg;
};

// The kinds of a module (active, DBTipus 0 or 2) after a first row 0 "<Minden tétel>", by name.
QList<Elem> Ellatasok(const QSqlDatabase &db, int modul);
// The active titles of a kind (DBTipus 0 or 2) after a first row 0 "<Minden tétel>": the first
// 70 characters of the name, " / " and "Egyszeri" or "Rendszeres"; by text.
QList<Elem> Jogcimek(const QSqlDatabase &db, int ellForma);
// "<Minden tétel>".
QString MindenTetel();
// A lookup list: "<Minden tétel>" as 0, then the key and text of each row of sql.
QList<Elem> ElemLista(const QSqlDatabase &db, const QString &sql, const QVariantList &binds);

// The number of grants a run covers (titles of DBTipus 0 only).
int EllatasokSzama(const QSqlDatabase &db, const Feltetel &f);

// Runs EllTamUgyfGeneralasAll with the delete-first switch on, on db (whose event table takes
// the run's messages when it exists).
RoutineResult Futtatas(const QSqlDatabase &db, int userID, const Feltetel &f);

// What a failed run tells the user, after "Az összegek csoportos felvitele nem sikerült, semmi sem
// változott.": another run of the same month that wrote its items first (a unique key of the
// month's items) gives "A hónap generálását egy másik felhasználó már elvégezte."; a database
// still busy after the waits the common busy text; anything else the common database-error text
// and the code. The engine's own words are for the log (the result's message).
QString HibaUzenet(const RoutineResult &r);

// Called for each grant that may get an item, after the month's replaced items are deleted and
// before the items are written (tests make a run fail there).
inline std::function<void(qint64 felvetelID)> BeszurasElott;

// Registers EllTamUgyfGeneralasAll (@NUSERID, @DATUM, @ELLFORMAID, @JOGCIMID, @MODULID,
// @FIRSTDELETE). In one transaction: with FIRSTDELETE 1 the unpaid items of the month of the
// grants counted are replaced (a replaced individual amount is a type-2 event); a grant with a
// paid or partly paid item of the month keeps it (an event); a grant without transfer type or
// payee is left out (a type-2 event); the amount is EllGetHaviOsszeg's over the stored
// prescriptions and supplements; above 0 an unpaid item is written, due on the month's first
// day (regular titles) or on the start of payment (one-off titles, only in that month).
void registerGeneralasRoutines();

} // namespace Generalas
