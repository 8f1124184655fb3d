#pragma once
// The statements of the registry listings: the main list of a window's snapshot with its sum,
// built from the kind, the filters and the ordering (BuildListQuery), the queries of the kinds
// that read their own rows, the filled "A" data sheets (BuildAdatlapListQuery) and the work log's
// condition over the registry's views. Every value is bound; every column of an ordering comes
// from the kind's ordering list.

#include "registry/model/listings/KimutatasRiportService.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class Dataset;
class Dialect;

namespace Kimutatas {

// A date filter: "előtt" (0, on or before the day), "napon" (1), "után" (2, on or after).
struct DatumSzuro {
    bool be = false;
    QDate datum;
    int mod = 0;
};

// A pick-list filter: its box and the chosen key (null: none chosen).
struct ValasztoSzuro {
    bool be = false;
    QVariant id;
};

struct Szurok {
    // A: the main-number (collective) range; B: the sub-number range.
    bool foszam = false;
    QString foszamTol, foszamIg;
    bool alszam = false;
    QString alszamTol, alszamIg;
    // C
    DatumSzuro hatarido;
    ValasztoSzuro szervC;
    bool elintezes = false;
    int elintezesMod = 0; // 0 "Nincs elintézve", then "előtt", "napon", "után"
    QDate elintezesDatum;
    // F
    bool felfuggesztett = false;
    // E
    DatumSzuro beerkezes, iktatas;
    ValasztoSzuro szervE, sav;
    // D; a client key is the client's id, or the negated legal person's.
    ValasztoSzuro eloado, ugyiratHelye, irattariJel, ugyTipus, ugyfel, agazatCsoport, agazat;
    QString targy, alszamTargy;
    bool gyam = false;
    // G (kind 14): the points 2-9 and 11 in order.
    QList<ValasztoSzuro> pontok;
    // O: the columns of the ticked ordering items in list order.
    QStringList rendezes;
    bool novekvo = true;
};

struct Feliratok {
    QString cim, foszamTartomany, alszamTartomany, datumSzuro;
};

struct FoLista {
    KotottSql lista; // the main list (:IFEv, :IFIktatoKonyvID, :Munkamenet and its own values)
    KotottSql osszeg; // foszamdarab, alszamdarab
    Feliratok feliratok;
};

// An ordering item: its caption and its column.
struct RendezesElem {
    QString felirat;
    QString oszlop;
};
// The ordering list of the general kinds and of kind 14 (its nine point captions are the
// year's data-sheet row titles, given in point order; a missing one keeps the field's name).
const QList<RendezesElem> &AltalanosRendezes();
QList<RendezesElem> AdatlapRendezes(const QStringList &pontFeliratok = {});
// " ORDER BY " + the columns, each " ASC " or " DESC ", joined by ", "; empty without a
// column. A column outside the kind's ordering list is left out. For kinds 3 and 6 the
// main number orders by the collective number and the officer by the document's officer.
QString Rendezes(int fajta, const QStringList &oszlopok, bool novekvo);

// The main list and its sum for kinds 0-4, 6-9 and 11 over the window's snapshot.
FoLista BuildListQuery(const Dialect &d, int fajta, qint64 munkamenet, int ev, int konyvID, const QString &konyvNev,
                       const Szurok &sz);
// The work log's condition (kind 11) over IktFoszamView and IktAlszamView: the year and the
// book first, then the listing's conditions and ordering.
struct MunkanaploFeltetel {
    QString where;
    QList<QPair<QString, QVariant>> ertekek;
    QString rendezes;
};
MunkanaploFeltetel Munkanaplo(const Dialect &d, int ev, int konyvID, const Szurok &sz);

// The filled "A" data sheets (kind 14): a condition per ticked point with a chosen code, then
// the ordering.
KotottSql BuildAdatlapListQuery(const Dialect &d, const Szurok &sz);

// The kinds with their own statement: 5 missing sheets (:IFEv, :IFIktatoKonyvID), 8 and 9
// per-officer totals (also :Munkamenet), 10 archive items, 12 disposal, 13 transfer (:Ev),
// 15 main numbers with an archive item (:IFEv). Empty for the other kinds.
KotottSql SajatLekerdezes(const Dialect &d, int fajta, qint64 munkamenet, int ev, int konyvID);

// The labels of the list's columns; ids are tagged -1 (hidden); "Aktív" shows "Igen"/"Nem".
void MezoFeliratok(Dataset &ds);

// The merge kind of the work log's officer: the officer when the officer filter is ticked and
// one is chosen, else 0.
int MunkanaploEloado(const Szurok &sz);

} // namespace Kimutatas
