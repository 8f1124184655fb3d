#pragma once
// The group generation apart from its window: the proposal table (a temporary table of the
// connection, so one generation window at a time), EllCsopTamGeneralas that proposes one new
// one-off grant per selected row from the settings row (CsopTamFelvService.h), the checks of
// "Felvétel", and EllInsertFelvetel that records every proposal in one transaction.
//
//   CsopTam::JavaslatLetrehozas(db);
//   int hibas = CsopTam::Javaslatok(db, user, felvetelIDs);   // the rows that could not be proposed
//   CreateEventTable(db, caption);
//   RoutineResult r = CsopTam::Rogzites(db, user, csakUgyfel);
//   // on failure nothing was recorded and the event table holds the run's events and the error

#include "database/Routines.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <functional>

namespace CsopTam {

// Return codes of the two routines besides the engine's.
inline constexpr int NincsBeallitas = 50101; // no settings row
inline constexpr int NincsForras = 50102; // the source grant or client does not exist
inline constexpr int HianyosJavaslat = 50103; // a proposal lacks a required value
inline constexpr int NincsJog = 50104; // the user has no right on the kind

// The proposal table's name on every connection.
QString JavaslatNev();
// Creates the table when the connection has none and empties it; drops it.
void JavaslatLetrehozas(QSqlDatabase db);
void JavaslatTorles(QSqlDatabase db);

// The list of the proposals with their client (client mode: FelvetelID is the client).
QString JavaslatListaSql(bool csakUgyfel);

// A proposal as its edit panel changes it.
struct JavaslatSor {
    QDate FelvetelDatuma;
    QDate FolyositasDatum;
    QVariant PenzOsszeg; // Currency; null when empty
    QString Ugyiratszam;
    QVariant UtalasTipusID;
    QString Megjegyzes;
};
// The first fault of an edited proposal ("Felvétel dátuma" and "Ügyiratszám" required, the
// amount required and not below 0, the note at most 400 characters); empty when none.
QString JavaslatHiba(const JavaslatSor &s);
// Writes the edited proposal; raises DatasetError when the database refuses.
void JavaslatModositas(const QSqlDatabase &db, const QVariant &tableID, const JavaslatSor &s);
// Removes one proposal.
void JavaslatTorlese(const QSqlDatabase &db, const QVariant &tableID);

// EllCsopTamGeneralas for one selected row; the routine's result.
RoutineResult Javaslat(const QSqlDatabase &db, int user, const QVariant &felvetelID);
// Every row in turn, each as its own call; after each the progress hears the row's number.
// The number of rows whose proposal failed.
int Javaslatok(const QSqlDatabase &db, int user, const QList<QVariant> &felvetelIDs,
               const std::function<void(int)> &halad = {});
QString HibasJavaslatUzenet(int hibas);

// "Felvétel": the proposals whose column (Ugyiratszam or UtalasTipusID) is empty; the rows.
int UresMezok(const QSqlDatabase &db, const QString &oszlop);
int JavaslatokSzama(const QSqlDatabase &db);
QString UresMezoUzenet(const QString &cimke, int db);
QString UresTablaUzenet();
QString RogzitesKerdes();

// Runs EllInsertFelvetel. On failure nothing is recorded and the events the run had written are
// put back into the event table (when the connection holds one) with the error after them.
RoutineResult Rogzites(const QSqlDatabase &db, int user, bool csakUgyfel);

// Called before each grant is recorded (tests make a run fail there).
inline std::function<void(const QVariant &tableID)> RogzitesElott;

// Registers EllCsopTamGeneralas (@NUSERID, @FELVETELID) and EllInsertFelvetel (@NUSERID,
// @CsakUgyfel).
void registerCsopTamRoutines();

} // namespace CsopTam
