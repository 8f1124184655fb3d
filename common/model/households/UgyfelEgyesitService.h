#pragma once
// The client merge's rules and statements apart from its window: the two client lists with their
// filters, the similarity score and its question, and the routine SzeUgyfelOsszevonas that moves
// everything of the assigned client to the base client and deletes the assigned one.

#include "database/Routines.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>
#include <functional>

namespace UgyfelEgyesitService {

// The filters of a list: the typed texts (each a begins-with search; empty: no condition).
struct Szurok {
    QString nev, szulIdo, anyjaNeve, taj;
};
// The statement of a list and its named values. The birth-date filter reads "yyyy.mm.dd" as
// typed. The left list (alap) is joined to the other clients of the same name (blanks and
// letter case aside) and birth date; with lehetsegesEgyezesek only the clients that have such
// another client remain, once for each.
struct ListaSql {
    QString sql;
    QVariantMap params;
};
ListaSql Lista(QSqlDatabase db, const Szurok &szurok, bool alap, bool lehetsegesEgyezesek);

// What the score compares of a client.
struct UgyfelAdat {
    int id = 0;
    QString nev;
    QDate szulIdo;
    QString anyjaNeve;
    QString taj;
};
UgyfelAdat Adatok(QSqlDatabase db, int ugyfelId);

// The birth-date part: 10 for equal dates, 6 when exactly two of year, month and day agree.
int SzulIdoPont(const QDate &a, const QDate &b);
// The TAJ part: 10 when either is empty or they are equal; 8 for the same digits in another
// order (over the shorter length); 5 when more than five positions agree; else 0.
int TajPont(const QString &a, const QString &b);
// The score (at most 40): names and mothers' names 10 when equal, else nevhasonlit(1) and
// nevhasonlit(0) (the database's Nevhasonlit of the two clients).
int Pontszam(const UgyfelAdat &alap, const UgyfelAdat &hozzarendelt, const std::function<int(int flag)> &nevhasonlit);
// The score with the database's name similarity.
int Pontszam(QSqlDatabase db, const UgyfelAdat &alap, const UgyfelAdat &hozzarendelt);
// The confirmation's text for a score.
QString Kerdes(int pontszam);

// The results of SzeUgyfelOsszevonas besides 0 and the engine's error numbers.
enum OsszevonasHiba { UgyanazAzUgyfel = 1, NincsUgyfel = 2 };
// SzeUgyfelOsszevonas for C++ callers: the assigned client merged into the base client; the
// program type decides whether a household that loses a member is counted anew.
RoutineResult Osszevonas(const QSqlDatabase &db, int programType, int alapUgyfelID, int hozzarendeltUgyfelID);

// A column that refers to a client.
struct UgyfelHivatkozas {
    QString tabla;
    QString oszlop;
};
// The columns the merge moves by a rule of its own before the others: the addresses (one
// primary), the qualifications (those the base client lacks), the household membership (one per
// client) and the recipients of a document (one per client and document).
const QList<UgyfelHivatkozas> &SajatSzabalyok();
// The columns that hold client keys without a reference (-1 stands for the unknown client there).
const QList<UgyfelHivatkozas> &HivatkozasNelkul();
// The columns the merge re-points from the assigned client to the base client as they are: every
// reference the database holds to SzeUgyfel(UgyfelID) but those of SajatSzabalyok, then the
// columns of HivatkozasNelkul the database has. Raises DatasetError when the catalogue cannot be
// read.
QList<UgyfelHivatkozas> Hivatkozasok(QSqlDatabase &db);

} // namespace UgyfelEgyesitService

// Registers SzeUgyfelOsszevonas (@UgyfelID base client, @HozzarendeltUgyfelID assigned client).
void registerUgyfelEgyesitRoutines();
