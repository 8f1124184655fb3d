#pragma once
// The server-side routines of the legal persons register, registered at program start:
// JSzTelephelyMOVE and JSzBankSzamlaMOVE.

#include "common/model/legalpersons/JogiSzemelyService.h"
#include "database/Routines.h"

// The move routine of the kind for C++ callers (see JSzPuffer::Move).
RoutineResult JSzMozgatas(const QSqlDatabase &db, JSzPuffer::Fajta fajta, const QString &tabla,
                          const QVariant &jogiSzemelyID, int irany);

void registerJogiSzemelyRoutines();
