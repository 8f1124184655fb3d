#pragma once
// The routines the grant window's save calls, on both engines:
//   vedett_koru (@UgyfelID): one row VedettKor, the day the client reaches the protected age
//   (five years before the retirement age of its birth date); NULL without a birth date.
//   checkKizaroEllatasok (@EllFormaID, @UgyfelID, @Datum): one row res, a line per grant of the
//   client running on the day whose kind excludes the given kind (EllFormaKizaras): the kind's
//   full name, " - ", the decision number; empty when none.
//   InaktivEllatasOsszegekTorlese (@FelvetelID, @megszdatum): deletes the grant's unpaid items
//   due after the day.
//   Ellfelvetel_InsTrig_Potlek (@FelvetelID): run after a new grant is posted; adds nothing and
//   returns 0 (kept so the save calls it where it always did).

#include "database/Routines.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

inline const QString VedettKoruName = QStringLiteral("vedett_koru");
inline const QString CheckKizaroEllatasokName = QStringLiteral("checkKizaroEllatasok");
inline const QString InaktivEllatasOsszegekTorleseName = QStringLiteral("InaktivEllatasOsszegekTorlese");
inline const QString EllfelvetelInsTrigPotlekName = QStringLiteral("Ellfelvetel_InsTrig_Potlek");

// The day of the protected age for a birth date; invalid without one.
QDate VedettKorNapja(const QDate &szulDatum);

// The four routines for C++ callers (dates as the engine stores them).
namespace TamFelvRutin {
RoutineResult VedettKoru(const QSqlDatabase &db, const QVariant &ugyfelID);
RoutineResult KizaroEllatasok(const QSqlDatabase &db, const QVariant &ellFormaID, const QVariant &ugyfelID,
                              const QVariant &datum);
RoutineResult InaktivOsszegekTorlese(const QSqlDatabase &db, const QVariant &felvetelID, const QVariant &megszdatum);
RoutineResult InsTrigPotlek(const QSqlDatabase &db, const QVariant &felvetelID);
} // namespace TamFelvRutin

// Registers the four routines; called by registerGyvszocRoutines().
void registerTamFelvRoutines();
