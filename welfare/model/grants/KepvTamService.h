#pragma once
// Statements and rules of the grants by client ("Támogatás ügyfelenként") and of its one-grant
// dialog, apart from the windows: the client list, the client's grant list with its filters,
// the dialog's one-row list, the row colours and the client's change date. Every value is bound.

#include "platform/core/Rgb.h"
#include <QDate>
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

class Dialect;

namespace KepvTamService {

// The window's right.
inline constexpr int KepvTamJog = 12013;
// Rows of the client list while the row limit is in use.
inline constexpr int UgyfelSorok = 500;
// Kinds whose clients are listed while the kind is inactive.
inline constexpr int AktivKoruForma1 = 2116;
inline constexpr int AktivKoruForma2 = 2221;

// The clients with a grant of :MODULID; with :AKTIVELLTIP 0 only an active client with a grant
// of an active kind (or of 2116, 2221).
QString UgyfelListaSql(const Dialect &d);

// The grants of client :UgyfelID in :MODULID. :AKTIVELLTIP 0 keeps the active kinds; :U5EV 1
// keeps the grants whose end is missing or not before :U5; :NAKTIV1 1 keeps the running or
// one-off grants whose end is missing or not before :EVELEJE. "elhelyezkedett" is the add-on
// date of kind 39, :ELHELYEZKEDETT (2099.12.31) without one.
QString FelvetelListaSql(const Dialect &d);

// The filters of the grant list.
struct Szurok {
    bool csakAktivTipusok = true; // "Csak aktív ellátástípusok"
    bool aktiv = false;           // "Aktív"
    bool otEv = false;            // "5 évre szűkítés"
};
// 1 January five years before the day's year.
QDate OtEvHatar(const QDate &ma);
// The parameters of the client list (first) and the grant list for the filters on the day.
QList<QPair<QString, QVariant>> UgyfelParameterek(int modul, const Szurok &sz);
QList<QPair<QString, QVariant>> FelvetelParameterek(int modul, const Szurok &sz, const QDate &ma);

// The one-grant dialog's list: the grant window's columns of grant :FELVETELID of :MODULID.
QString EgyFelvetelSql(const Dialect &d);
QList<QPair<QString, QVariant>> EgyFelvetelParameterek(const QVariant &felvetel);

// The colours of a grant row: navy; terminated red; one-off black on light grey.
struct SorSzin {
    Rgb szoveg;
    Rgb hatter; // invalid: the grid's own
};
SorSzin FelvetelSzine(bool megszunt, const QString &folyositas);

// Marks the client as changed on the day (SzeUgyfel.RogzitesDatuma).
void RogzitesDatuma(const QSqlDatabase &db, const QVariant &ugyfel, const QDate &nap);

} // namespace KepvTamService
