#pragma once
// Group operations on the grants of one kind (and title): the operation's buffer row in a
// temporary table of the connection, EllCsopMuvelet that performs an operation from it in one
// transaction, the lists of the window and the amount lookup. Also the two grant conversions of
// the welfare main window (the next review of housing grants, the early terminations revoked).
//
//   CsopMuvelet::BufferLetrehozas(db);
//   CsopMuvelet::BufferIras(db, adatok);
//   CreateEventTable(db);
//   RoutineResult r = CsopMuvelet::Futtatas(db, user, kind, title, CsopMuvelet::Eloiras);
//   // on failure nothing changed and the event table holds what the run wrote and the error
//
// Codes: 1 a prescription for the month, the existing ones kept; 3 the same, the existing ones
// changed; 2 termination of the running grants whose end is before the termination date; 21
// termination of every running grant; 4 revocation of the month's terminations (every one with
// Adat1); 5 the unpaid items after the end of terminated grants deleted; 6 the grants decided on
// a day deleted.

#include "database/Routines.h"
#include "platform/core/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <functional>

class Dataset;

namespace CsopMuvelet {

enum Kod {
    Eloiras = 1,
    Megszuntetes = 2,
    EloirasModositassal = 3,
    Visszavonas = 4,
    OsszegTorles = 5,
    EllatasTorles = 6,
    MindenMegszuntetese = 21,
};

// The buffer row ("#EllCsopMuvelet"). Invalid dates and null values stay null.
struct Adatok {
    QDate EloirasDatum;
    QVariant PenzOsszeg; // Currency
    QVariant PenznemID;
    QDate MegszunesDatuma;
    QString MegszUgyiratszam; // empty: each grant's own decision number
    QVariant MegszOkaID;
    QVariant MegszEgyFoJov; // Currency
    QVariant MegszPenznemID;
    bool Adat1 = false; // every termination revoked
    QDate MegallapitDatum;
};

// The buffer's name on every connection.
QString BufferNev();
// Creates the buffer when the connection has none and empties it; drops it.
void BufferLetrehozas(QSqlDatabase db);
void BufferTorles(QSqlDatabase db);
// The one row of the buffer replaced by a.
void BufferIras(QSqlDatabase db, const Adatok &a);

// The buffer's fields an operation needs, by name, in the order the pages show them.
QStringList KotelezoMezok(int kod);
// The first required field of the operation that a leaves empty; empty when none. The
// prescription amount may be 0, not below.
QString HianyzoMezo(int kod, const Adatok &a);
// The typed confirmation holds: the text in upper case is "IGEN", nothing else.
bool IgenMegerosites(const QString &beirt);

// A row of a lookup list.
struct Elem {
    int ID = 0;
    QString Szoveg;
};
// The active kinds of the module (DBTipus 0 or 2) by their full name; no row for every kind.
QList<Elem> Ellatasok(const QSqlDatabase &db, int modul);
// The active titles of the kind (DBTipus 0 or 2): the title, " / " and "Rendszeres" or
// "Egyszeri"; by text.
QList<Elem> Jogcimek(const QSqlDatabase &db, int ellForma);
// The currencies by short name; the active termination reasons by text.
QList<Elem> Penznemek(const QSqlDatabase &db);
QList<Elem> MegszuntetesOkai(const QSqlDatabase &db);

// Which grants a page lists: running, terminated or every one.
enum class Lista { Futo, Megszunt, Mind };
Lista ListaKodbol(int kod);
// Sets the list's statement on q (closed): the grants of the kind and title (0: every title) with
// FelvetelID, UgyfelID, Megszunt, the client's name, birth date, mother's name, address (Cim),
// the decision and end dates; by the client's name.
void Lekerdezes(Dataset &q, int ellForma, int jogcim, Lista lista);

// The title's amount and currency in force at the day (EllGetTamogatasOsszeg); both null when
// the title has none.
struct Osszeg {
    QVariant PenzOsszeg; // Currency
    QVariant PenznemID;
};
Osszeg TamogatasOsszeg(const QSqlDatabase &db, int jogcim, const QDate &nap);

// Runs EllCsopMuvelet on db. On failure nothing is changed and the events the run had written
// are put back into the event table (when the connection holds one) with the error after them.
RoutineResult Futtatas(const QSqlDatabase &db, int user, int ellForma, int jogcim, int kod);

// Called before each grant is changed (tests make a run fail there).
inline std::function<void(qint64 felvetelID)> FelvetelElott;

// Registers EllCsopMuvelet (@NUSERID, @ELLFORMAID, @JOGCIMID, @NTYPE). It reads the buffer,
// refuses a user without a right on the kind and a buffer without the operation's fields, and
// writes one event per grant changed or skipped and a count line; the events are also handed
// back as rows (Esemeny, nType) so a failed run can still show them.
void registerCsopMuveletRoutines();

// "FHT": each kind-2221 grant without a next review that follows a kind-2116 grant of the client
// (BPJ_FHT_KapcsolatView) gets that grant's next review, or one year after its start. The rows
// changed.
int KovFelulvizsgalatSzamolas(const QSqlDatabase &db);
// "Előre megszüntetett ellátások: megszűnés visszavonása": the terminated regular grants of the
// module (14 welfare, 13 child protection) whose end is at least two days after today run again;
// the end stays. The rows changed.
int EloreMegszuntetettVisszavonas(const QSqlDatabase &db, int modulID, const QDate &maiNap);

} // namespace CsopMuvelet
