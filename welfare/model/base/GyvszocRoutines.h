#pragma once

#include "database/Routines.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

// Registers the welfare subsystem's server-side routines, once at program start:
//   EllTamogatasOsszegMove (@SZTABLE the frame's temporary table, @NJOGCIMID the title,
//     @NSTATE 1 fill / 2 write back / 3 close): the dated amounts of a title; 0 on success.
//   EllGetTamogatasOsszeg (@JOGCIMID, @DATUM): one row VALUE, PENZNEMID of the amount row with
//     the latest Kezdete not after the date, both null when there is none; 0 on success.
//   EllLftUgyfelParamTemp, SzeUgyfelHaztartasAdatokLF: see FogyEgysegRoutines.h.
//   Pugy_LevonasSzazalekModosit (@tipus, @datum, @szazalek): a deduction title's percentage
//     onto its recorded deductions from the date (LevonasJogcimService.h).
//   PTellAzonositoIns: an application's own register row (KerelemPTellService.h).
//   PTellFelvetelMent, PTellUjrafeladas, PTellVisszavonas, PTellLezaras: a grant's register row
//     (PTellFelvService.h).
//   EllEloirasMove, EllGetFunctionValue, EllGetHaviOsszeg: see EloirasRoutines.h.
//   EllVisszafizetendoReszletek_MOVE: an obligation's instalments (VFizService.h).
void registerGyvszocRoutines();

// EllTamogatasOsszegMove and EllGetTamogatasOsszeg (at the start of the day) for C++ callers.
RoutineResult TamogatasOsszegMozgatas(const QSqlDatabase &db, const QString &tabla, const QVariant &jogcimID,
                                      int allapot);
RoutineResult TamogatasOsszegNapon(const QSqlDatabase &db, const QVariant &jogcimID, const QDate &nap);
