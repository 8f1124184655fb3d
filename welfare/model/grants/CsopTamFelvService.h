#pragma once
// The group determination's rules apart from its window: the selection of the source grants (or
// of clients by birth date), the settings row of the new grants in a temporary table of the
// connection, the amount of a one-off title and the checks of "Kiválaszt".
//
//   Dataset q;  CsopTam::Kivalasztas(q, feltetelek);  q.open();
//   CsopTam::BeallitasLetrehozas(db);
//   if (CsopTam::KivalasztHiba(...).ok()) CsopTam::BeallitasIras(db, beallitas);
//   // the generation (CsopTamGenService.h) reads the row on the same connection

#include "platform/core/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

class Dataset;

namespace CsopTam {

// The kind whose grants may be selected by kindergarten attendance.
inline constexpr int OvodaForma = 1201;
// The child-protection program, the only one that shows the attendance and status controls.
inline constexpr int GyermekvedelmiProgram = 13;

// The conditions of the grant selection.
struct Feltetelek {
    int EllFormaID = 0;
    int JogcimID = 0; // 0: every regular title of the kind
    bool Honapra = true; // month mode; else day mode
    QDate Honap; // any day of the month (month mode)
    QDate Nap; // the day (day mode)
    bool Szuletes = false;
    QDate SzulTol, SzulIg;
    bool ElsoOvoda = false;
    QDate ElsoOvodaDatum;
    bool TovabbiOvoda = false;
    QDate TovabbiOvodaDatum;
    bool HHH = false; // has a disadvantaged period on the reference day
    bool NemHHH = false; // has none
    bool Iskola = false;
    QDate IskolaDatum;
    // The first of the month in month mode, the day in day mode.
    QDate Referencia() const;
};

// The statement of the grant selection on q (closed), by the client's name.
void Kivalasztas(Dataset &q, const Feltetelek &f);
// The statement of "Csak ügyfél": the active clients born from..to (both days counted).
void CsakUgyfelKivalasztas(Dataset &q, const QDate &tol, const QDate &ig);
// The columns both selections answer, in their order (the first, "rownum", always empty).
QStringList Oszlopok();

// A row of a lookup list.
struct Elem {
    int ID = 0;
    QString Szoveg;
};
// The kinds of the module (active, DBTipus 0 or 2) that have a grant, by kind.
QList<Elem> Ellatasok(const QSqlDatabase &db, int modul);
// The first row "<Minden rendszeres jogcímű tétel>" (0), then the active titles of the kind
// (DBTipus 0 or 2) that have a grant: title, " / " and "Rendszeres" or "Egyszeri"; by text.
QList<Elem> Jogcimek(const QSqlDatabase &db, int ellForma);
QString MindenJogcimSzoveg();
// The one-off titles of the kind (active), by text.
QList<Elem> EgyszeriJogcimek(const QSqlDatabase &db, int ellForma);
// Every active kind of the module by its full name (the kinds of the new grant).
QList<Elem> UjEllatasok(const QSqlDatabase &db, int modul);
// Currencies by short name; active staff (TipusID 1) by name; active transfer types by name.
QList<Elem> Penznemek(const QSqlDatabase &db);
QList<Elem> Ugyintezok(const QSqlDatabase &db);
QList<Elem> UtalasTipusok(const QSqlDatabase &db);

// The settings of the new grants ("#EllFelvetelTmp").
struct Beallitas {
    QDate FelvetelDatuma;
    QDate FolyositasDatum;
    QVariant EllatasID;
    QVariant JogcimID;
    QVariant PenzOsszeg; // Currency
    QVariant PenznemID;
    QVariant UgyintezoID;
    bool OldUgyiratszam = false;
    QString Ugyiratszam; // empty: null
    bool OldKifizetesmod = true;
    QVariant UtalasTipusID;
    QString Megjegyzes;
    bool CsakUgyfel = false; // the source rows are clients
};

// The settings table's name on every connection.
QString BeallitasNev();
// Creates the table when the connection has none and empties it; drops it.
void BeallitasLetrehozas(QSqlDatabase db);
void BeallitasTorles(QSqlDatabase db);
// The one row of the table replaced by b.
void BeallitasIras(QSqlDatabase db, const Beallitas &b);
// The row; nullopt when there is none.
std::optional<Beallitas> BeallitasOlvasas(const QSqlDatabase &db);

// The amount of a title: the latest dated amount in force on the day (ma), its formula's value
// at the determination date when it names one.
struct Osszeg {
    bool talalt = false;
    std::optional<Currency> osszeg; // none when a formula failed or the row has no amount
    QVariant penznem;
    bool kepletHiba = false;
};
Osszeg TamogatasOsszeg(const QSqlDatabase &db, const QVariant &jogcim, const QDate &ma, const QDate &felvetelDatuma);

// The outcome of the checks of "Kiválaszt".
struct Hiba {
    enum Fajta { Nincs, UresValasztas, AzonosTamogatas, Kotelezo, Negativ } fajta = Nincs;
    QString mezo; // Kotelezo: the field's label
    bool ok() const { return fajta == Nincs; }
};
// The messages of the checks.
QString UresValasztasUzenet();
QString AzonosTamogatasCim();
QString AzonosTamogatasUzenet(); // the two lines
QString KotelezoUzenet(const QString &cimke);
QString NegativUzenet();
// The checks in their order: an empty selection, the new grant equal to the generating one,
// the required fields (the payment method only without "Eredeti kifizetésmód"), the amount.
Hiba KivalasztHiba(bool uresValasztas, int valasztottForma, int valasztottJogcim, const Beallitas &b);

} // namespace CsopTam
