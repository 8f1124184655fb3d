#pragma once
// Statements of the child-protection grant window (grants of module 13), apart from the window:
// the list with its "2/3H" column and activity windows, the representative a beneficiary brings
// along and the income rows the window's token marked. Every value is bound; a missing end of
// payment or of a disadvantaged period is NULL and counts as open.

#include <QDate>
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

class Dialect;

namespace TamFelvGyvService {

// The window's right.
inline constexpr int TamFelvGyvJog = 12011;
// The module whose grants the window lists.
inline constexpr int TamFelvGyvModul = 13;
// The page size of the list and its statement time-out in seconds.
inline constexpr int ListaSorok = 50;
inline constexpr int ListaTimeout = 120;
// The default activity windows in days.
inline constexpr int AktivNapokAlap = 30;

// The "2/3H" column: '2H' or '3H' by the client's disadvantaged period valid on :MANAP (the
// latest start first), empty without one; ugyfel is the client's column.
QString H23Sql(const Dialect &d, const QString &ugyfel = QStringLiteral("F.UgyfelID"));
// A title's full name: its name, " / " and "Rendszeres" or "Egyszeri" (title alias J).
QString JogcimTeljesNevSql(const Dialect &d);

// The list: grants of :MODULID with the beneficiary, the representative (client or legal
// person), kind, title, register and "2/3H" columns. :NALL 1 lists every payment mode, else the
// title's mode must be :FOLYOSITAS. :NAKTIV1 1 keeps the grants not terminated, and the
// terminated ones decided before :EVVEGE (the next year's first day) whose end is missing or
// not before :RHATAR (regular titles) or :EHATAR (one-off titles). Starts with the row-limit
// marker.
QString ListSql(const Dialect &d);
// The statements of the edit area's pickers: the legal persons with their address ("Cim"), the
// decided applications of :MODULID (:MIND 0 the free ones only) by the child's name and birth,
// the termination reasons (:ALLOK 0 those of :ELLFORMAID only) and the kinds' payment flag.
struct OldalListaSql {
    QString jogiSzemely, kerelem, megszOka, ellFormaAll;
};
OldalListaSql OldalListak(const Dialect &d);
// The forint's key, the currency a grant without one takes.
QVariant ForintPenznem(const QSqlDatabase &db);

// The filters of the window as the list reads them.
struct ListaSzurok {
    enum Mod { Mind, Rendszeres, Egyszeri };
    Mod folyositas = Mind;
    bool aktivEllatasok = true;           // "Aktív ellátások"
    int rendszeresNapig = AktivNapokAlap; // AktivRendszeresNapig
    int egyszeriNapig = AktivNapokAlap;   // AktivEgyszeriNapig
};
// The parameters of the list for the filters on the day.
QList<QPair<QString, QVariant>> ListaParameterek(const Dialect &d, const ListaSzurok &szurok, const QDate &ma);

// "Támogatásra felvett ügyfelek (aktív ellátások)" / "(összes ellátás)".
QString Felirat(bool aktivEllatasok);
inline QString AlapFelirat() { return QStringLiteral("Támogatás"); }

// The representative a beneficiary brings along: its own representative, or itself; null
// for an unknown client.
QVariant SajatKepviselo(const QSqlDatabase &db, const QVariant &ugyfel);

// The income rows the window's token marked in this edit become the grant's: JoinType 1 (the
// decision's) and 2 (the termination's), each when computed. Runs inside the save's transaction.
void JovedelemAtvetel(const QSqlDatabase &db, const QVariant &felvetel, const QVariant &kerelem, qint64 handle,
                      bool hatarozat, bool megszuntetes);

// "Adja meg a jogerő dátumát a következő felülvizsgálat számításhoz."
QString JogeroHianyzikUzenet();
// The next review: one year after the final date less a day when there is none yet (invalid
// without a final date), else a year after the present one.
QDate KovetkezoFelulvizsgalat(const QDate &jelenlegi, const QDate &jogero);

} // namespace TamFelvGyvService
