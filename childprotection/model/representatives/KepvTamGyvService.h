#pragma once
// Statements and rules of the benefits per representative ("Támogatások ügyfelenként") of the
// child-protection program, apart from the window: the representatives, the children each one
// represents, the chosen child's grants of module 13, and the child search by name and birth
// date that narrows the first two. Every value is bound; an open end is NULL.

#include "platform/core/Rgb.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

class Dialect;

namespace KepvTamGyvService {

// The window's right.
inline constexpr int KepvTamGyvJog = 12013;
// Rows of the representatives while the row limit is in use.
inline constexpr int KepviseloSorok = 500;
// The pause after the last key in a search edit before the search runs, in milliseconds.
inline constexpr int KeresesKesleltetes = 800;

using Parameterek = QList<QPair<QString, QVariant>>;

struct Kereses;
// The representatives: clients named as the representative of a grant with a title; with a
// search only those representing a child that matches it (the parts in use, bound as
// KeresesParameterek gives them). Starts with the row-limit marker.
QString KepviseloListaSql(const Dialect &d, const Kereses &k);
// The children represented by client :UGYFELID in a grant, narrowed by the same search, with
// the "2/3H" status on :MANAP. Columns in the grid's order, then UgyfelID and Aktiv.
QString GyermekListaSql(const Dialect &d);
// The grants of child :UGYFELID in module 13 of an active kind, with the representative's name;
// :NAKTIV1 1 keeps those not terminated (or one-off) whose end is missing or not before
// :EVELEJE.
QString FelvetelListaSql(const Dialect &d);

// A prefix of a birth date written "yyyy.mm.dd" as the days it covers, [tol, ig).
struct Napok {
    QDate tol, ig;
    bool ures() const { return !tol.isValid() || !ig.isValid() || tol >= ig; }
};
// "2017" the year, "2017.03" the month, "2017.03.15" the day, "201" 2010-2019 and so on: every
// date whose written form starts with the text. A text that is no such prefix covers no day.
Napok SzuletesiNapok(const QString &elotag);

// The child search: the name as a prefix (without regard to case), the birth date as a prefix.
// An empty text is no part of the search.
struct Kereses {
    QString nev, szuletes;
};
// The search's parameters of the representatives and of the children (trimmed texts).
Parameterek KeresesParameterek(const Dialect &d, const Kereses &k);
// The children's day of the "2/3H" status.
Parameterek GyermekParameterek(const Dialect &d, const QDate &ma);
// The grants' parameters for the "Aktív" switch on the day.
Parameterek FelvetelParameterek(const Dialect &d, bool aktiv, const QDate &ma);

// Whether a grant's representative is another one than the representative chosen above.
bool MasKepviselo(const QVariant &felvetelKepviselo, const QVariant &kepviselo);

// A cell of the grants: one-off black on light grey, else terminated red and running navy; the
// first cell of another representative's grant black on yellow; an inactive child's struck out.
struct Cella {
    Rgb szoveg;
    Rgb hatter; // invalid: the grid's own
    bool athuzott = false;
};
struct FelvetelSor {
    bool megszunt = false;
    QString folyositas;
    bool masKepviselo = false;
    bool aktivGyermek = true;
};
Cella FelvetelCella(const FelvetelSor &sor, int oszlop);

} // namespace KepvTamGyvService
