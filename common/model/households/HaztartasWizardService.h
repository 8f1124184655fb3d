#pragma once
// The statements of the new-household wizard apart from its window: the member list over the
// wizard's member table (HaztartasUgyfelTabla), adding and removing listed clients, the code
// lists, and finishing: InsertHaztartas and the recount in one transaction. Every value is
// bound.

#include "common/model/households/HaztartasService.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

namespace HaztartasWizardService {

// The first step's list: the listed clients with name (UgyfelNev), birth date, mother's name
// and their primary address (TelepulesNev, UtcaNev, and HazszamHrsz: the house number, or the
// parcel number when there is no house number); the member table's UgyfelID, RokoniAgID,
// LakhasznalatID and SzerepkorEgyeb. Clients without a primary address are listed too.
QString ListSql(const QSqlDatabase &db);
// Code lists: roles as stored (ID, MEGNEVEZES), kinds of dwelling use, comfort levels and
// family compositions by name.
QString RokoniAgSql();
QString LakHasznalatSql(const QSqlDatabase &db);
QString KomfortSql(const QSqlDatabase &db);
QString CsaladiOsszetetelSql(const QSqlDatabase &db);

// The client is listed already (GetUgyfelFromHaztartas).
bool Listan(const QSqlDatabase &db, const QVariant &ugyfelID);
// Lists the client without role and dwelling use.
void Hozzaad(const QSqlDatabase &db, const QVariant &ugyfelID);
void Torol(const QSqlDatabase &db, const QVariant &ugyfelID);
int TagokSzama(const QSqlDatabase &db);

// Creates the household of the listed clients (InsertHaztartas, which also takes each of them
// out of an earlier household) and, in the program types that recount, recounts it, all in
// one transaction; the new household's id. Raises DatasetError and writes nothing when it
// fails.
int Befejez(const QSqlDatabase &db, const HaztartasAdatok &adatok, int programType);

} // namespace HaztartasWizardService
