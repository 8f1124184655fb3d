#pragma once
// The two read-only lists of the grant pages: the client's other grants (none that ended before
// last year, never kind 4000, the current grant left out; an open end is open) and a grant's
// payment items with the colours of their rows.

#include "platform/core/Rgb.h"
#include <QDate>
#include <QString>
#include <QVariant>

class Dialect;

namespace EgyebTamService {

// Parameters :UGYFELID, :FELVETELID and :TOL (the first day of the year before this one). The
// title shows with its payment mode ("Rendszeres" or "Egyszeri").
QString EgyebTamSql(const Dialect &d);
// The first day of the year before today's.
QDate Tol(const QDate &ma);

// Parameter :FELVETELID; the latest due month first.
QString PenzmozgSql();
// How a payment item draws: paid (any flag but 'N') red, unpaid navy, an amount set by hand
// bold, on white in odd years and light grey in even years of the due date.
struct Szin {
    Rgb szoveg;
    Rgb hatter;
    bool felkover = false;
};
Szin PenzmozgSzin(const QVariant &fizetve, const QVariant &egyediOsszeg, const QDate &esedekes);

} // namespace EgyebTamService
