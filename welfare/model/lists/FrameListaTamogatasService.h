#pragma once
// The grant criteria of the list builder: what the grant frame holds and the pieces it gives:
// a column for the SELECT part, tables for the FROM part and the condition, on the grant "F",
// its payment items "P", its suspensions "V" and the add-on values "AF". Dates are the
// engine's date literals and date-time columns are compared by their day (a range of days as
// the column from the first day to before the day after the last, which the engine can read
// from an index); amounts are whole numbers written as the engine stores money.

#include "welfare/model/lists/ListaParams.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

class Dialect;

namespace FrameListaTamogatas {

// "Összeg állapota": 0 "<Mind>", 1 "Fizetve", 2 "Részben fizetve", 3 "Nincs fizetve".
// "Állapot": 0 "Megállapítva" ... 8 "Megszűnés időpontja"; -1 none chosen.
constexpr int NincsAllapot = -1;
constexpr int MindenUtalasTipus = -1;

struct Feltetel {
    bool EllatastKap = false;
    QDate KapTol;
    QDate KapIg;
    bool Penzugy = false;
    int OsszegAllapot = 0;
    int UtalasTipusID = MindenUtalasTipus;
    bool KovFelulvizsg = false;
    QDate FelulvizsgTol;
    QDate FelulvizsgIg;
    bool Jovedelem = false;
    QString JovOperator = QStringLiteral("<"); // "<", "<=", "=", ">=", ">", "<>", "közé esik"
    qint64 Jov1 = 0;
    qint64 Jov2 = 0;
    bool Allapot = false;
    int AllapotIndex = NincsAllapot;
    QDate AllapotTol;
    QDate AllapotIg;
    int OkID = 0; // 0: "<Mind>"
    int AddTorzsID = 0; // 0: "<Nincs>"
    int AddControl = 0;
    bool EgyebIntezkedes = false;
    int IntezkedesID = 0;
    bool Folyositas = false;
    QDate FolyositasTol;
    QDate FolyositasIg;
    bool Megallapitas = false;
    QDate MegallapitasTol;
    QDate MegallapitasIg;
};

QStringList jovOperatorok();
QStringList allapotok();
// The reason list is enabled for these states; its list is of suspension reasons for the
// states 1, 6 and 7, of termination reasons for the others.
bool okEngedelyezett(int allapot);
bool szunetOkLista(int allapot);

// "AF.AddValue" when an add-on kind is chosen, else empty.
QString selectStr(const Feltetel &f);
// The FROM piece against the statement's current from part (containment exact, case included).
QString fromStr(const Feltetel &f, const QString &currentFrom);
// The add-on values of a kind as a derived table (FelvetelID, AddValue): the value by the kind's
// control code: 1 the text, 2 and 3 the number, 4 the date, 5 "Igen"/"Nem", 258 the chosen
// item's name.
QString addonsField(int addTorzsID, int control);
QString whereStr(const Dialect &d, const Feltetel &f);
// The payment amount box ("Összeg"): "P.UtalasOsszeg between <from> and <to>" with the two
// texts as whole forints; empty, with the message in hiba, when either is not a whole number.
inline const QString NemSzamOsszeg = QStringLiteral("Az \"Összeg\" beírt értéke csak számértéket tartalmazhat.");
QString osszegWhereStr(const Dialect &d, const QString &tol, const QString &ig, QString *hiba);
// Left for the control codes 1, 5 and 258, right for 2, 3 and 4, centre for others.
TListaParams::TAlignment adatAlignment(int control);

struct AddTorzs {
    int ID = 0;
    QString Nev;
    int Control = 0;
};
using Lista = QList<QPair<QVariant, QString>>;
// "<Minden Tétel>" (-1) first.
Lista utalasTipusok(const QSqlDatabase &db);
// "<Mind>" (0) first, by name.
Lista szunetOkok(const QSqlDatabase &db);
Lista megszOkok(const QSqlDatabase &db);
// "<Nincs>" (0) first, by name.
QList<AddTorzs> addTorzsok(const QSqlDatabase &db);
Lista intezkedesek(const QSqlDatabase &db);

} // namespace FrameListaTamogatas
