#pragma once
// What the grant window's save checks before a grant is stored, and the per-capita income of
// the decision and of the termination, apart from the window. Questions go through the caller's
// Kerdes; every value is bound and the database's own routines are called by name.

#include "platform/core/Currency.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <functional>

namespace TamFelvEllenorzes {

// How a question is shown: a confirmation ("Megerősítés") or a warning, both Yes/No.
enum class KerdesFajta { Megerosites, Figyelmeztetes };
// Asks the question; true for "Yes".
using Kerdes = std::function<bool(const QString &szoveg, KerdesFajta fajta)>;

// The grant as the save checks it.
struct Adatok {
    QVariant felvetel;   // null while inserting
    int ugyfel = 0;
    int ellForma = 0;
    int jogcim = 0;
    bool rendszeres = false; // the chosen title's payment mode is 'R'
    QDate folyositas;    // start of payment
    bool megszunt = false;
    int user = 0;
    QDate ma;
};

// The kind's household columns.
struct EllFormaJelzok {
    bool haztartasKotelezo = false; // household membership required
    bool haztKizaras = false;       // household members may exclude the grant
};
EllFormaJelzok Jelzok(const QSqlDatabase &db, int ellForma);

// Required household: a client outside any household is asked about; "Yes" makes it a
// one-member household and passes. Inside the save's transaction, so a later stopped check
// undoes it with the rest.
QString HaztartasKerdes();
bool IsKotelezoHaztartasOK(const QSqlDatabase &db, const Adatok &a, const Kerdes &kerdes);

// The excluding grants' lines (empty when none) and the check: for a regular title a non-empty
// text is shown with "Szeretné megszakítani a mentést?"; only "No" passes.
QString KizaroEllatasok(const QSqlDatabase &db, int ellForma, int ugyfel, const QDate &datum);
bool IsKizaroEllatasok(const QSqlDatabase &db, const Adatok &a, const Kerdes &kerdes);

// Other running grants of the client and kind in the program's module; above 0 asks and only
// "Yes" passes.
int FutoEllatasok(const QSqlDatabase &db, const Adatok &a);
QString FelvehetoKerdes();
bool Felveheto(const QSqlDatabase &db, const Adatok &a, const Kerdes &kerdes);

// The day the client reaches the protected age; invalid without a birth date.
QDate VedettKor(const QSqlDatabase &db, int ugyfel);
// The protected-age question for the grant; empty when none is due.
QString VedettKorKerdes(const QSqlDatabase &db, const Adatok &a);
bool VedettKorOK(const QSqlDatabase &db, const Adatok &a, const Kerdes &kerdes);
// "Védett kor...": "Ez az ügyfél 2022.08.10 napon éri el a védett kort."; empty without a day.
QString VedettKorInfo(const QDate &nap);

} // namespace TamFelvEllenorzes

// The per-capita income of a grant. The rows of a computation during an edit carry the window's
// token and no record key; the save hands them to the grant and a cancel deletes them.
namespace TamFelvJovedelem {

// 1 the grant's decision, 2 its termination (SzeUgyfelJov.JoinType).
enum Fajta { Hatarozat = 1, Megszuntetes = 2 };

// The client's household; null when it is in none.
QVariant Haztartas(const QSqlDatabase &db, int ugyfel);

// Before the decision's computation: the application's rows become the window's rows when the
// grant has none yet (edit) or they were not copied in this insert. True when rows were copied.
struct Masolas {
    bool beszuras = false;
    QVariant felvetel;
    QVariant kerelem;
    qint64 handle = 0;
    bool masolva = false; // the grant income was already copied in this insert
};
bool KerelemSorokMasolasa(const QSqlDatabase &db, const Masolas &m);

// The per-capita income of the window's rows of the kind (counted persons only), in
// ten-thousandths, halves away from zero.
Currency EgyFoJov(const QSqlDatabase &db, qint64 handle, int fajta);
// 1 for two or more persons, else 3.
int Jogallas(int szemelyek);
// The default currency; null when none is marked.
QVariant AlapPenznem(const QSqlDatabase &db);

// After the grant's row is posted: the window's rows replace the grant's rows of their kind.
void Atvetel(const QSqlDatabase &db, const QVariant &felvetel, qint64 handle);
// Cancel: the window's rows go, no other.
void Elvetes(const QSqlDatabase &db, qint64 handle);

} // namespace TamFelvJovedelem
