#pragma once
// The main-number and sub-number state tables (IKTFoszamallapot, IktAlszamallapot): their
// lists and the key of a new state. A new state's key is the largest key + 1 (1 for an empty
// table), taken inside the save's transaction under the row lock of the registry's key table
// (IktTablaKulcs), as the registry's key routine takes its keys: a second workstation waits
// for the first one's save and then reads its key.

#include <QSqlDatabase>
#include <QString>

namespace AllapotService {

enum class Tabla { Foszam, Alszam };

QString TablaNev(Tabla tabla);
QString KulcsOszlop(Tabla tabla);
QString ListSql(Tabla tabla);
QString DeleteSql(Tabla tabla);

// The key of a new state. Runs inside the caller's open transaction (the save's); the lock
// is held until it ends.
qint64 UjKulcs(const QSqlDatabase &db, Tabla tabla);

} // namespace AllapotService
