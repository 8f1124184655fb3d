#pragma once
// The data of a grant's printouts: the register sheet's three reads (the grant with its
// beneficiary, the representatives, the latest review), the grant's kind and application for
// its decision letter, and the clients of the grant list for the master sheets of all. The
// grant key and the list's values are always bound.

#include "platform/data/Dataset.h"
#include "platform/data/RowSet.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

namespace TamFelvNyomtatasService {

// The grant and its beneficiary: UgyfelNev, SzulHely, SzulIdo, AnyjaNeve, Cim, Allampolgarsag,
// TAJSzam, Adoszam, FelvEgyFoJov, Penznem, EllForma, KepviseloID, JogiKepviseloID,
// FelvetelDatuma, FelvUgyiratszam, MegszunesDatuma, MegszUgyiratszam (dates and amounts as the
// engine returns them); no row for a missing grant.
RowSet Felvetel(const QSqlDatabase &db, int felvetelId);
// The representatives (UgyfelNev, Cim): the client of kepviseloId with the primary address,
// then the legal person of jogiKepviseloId; no row without either.
RowSet Kepviselok(const QSqlDatabase &db, const QVariant &kepviseloId, const QVariant &jogiKepviseloId);
// The latest review of the grant (Datum, Ugyiratszam, EgyFoJov, Rovidnev); no row without one.
RowSet Felulvizsgalat(const QSqlDatabase &db, int felvetelId);

// The benefit kind and the application of a grant, for its decision letter.
struct HatarozatAdatok {
    bool van = false; // the grant exists
    int ellForma = 0;
    int kerelem = 0; // 0 without an application
};
HatarozatAdatok Hatarozat(const QSqlDatabase &db, int felvetelId);

// The distinct clients of a list statement (without its order) run with its values: the
// list's statement stays whole inside "SELECT DISTINCT UgyfelID FROM (...) QMester".
QString ListaUgyfeleiSql(const QString &listaSql);
QList<int> ListaUgyfelei(const QString &connectionName, const QString &listaSql, const QList<Param> &ertekek);

} // namespace TamFelvNyomtatasService
