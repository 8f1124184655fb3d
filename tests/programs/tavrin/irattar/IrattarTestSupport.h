#pragma once
// The classification windows' fixture: the registry's, with a processing date in 2026.

#include "tests/programs/tavrin/TavrinTestSupport.h"
#include "tests/support/TestModal.h"
#include "tests/support/TestText.h"

namespace irattartest {

using namespace admintest;

class IrattarTest : public tavrintest::TavrinTest {
protected:
    IrattarTest()
        : TavrinTest(QDate(2026, 3, 12))
    {
    }

    qint64 lastID(const char *column, const char *table)
    {
        return value(str("SELECT MAX(%1) FROM %2").arg(str(column), str(table))).toLongLong();
    }

    // A group of the central plan; its key.
    qint64 kozpontiCsoport(int ev, const char *betu, const char *nev, bool aktiv = true)
    {
        exec(str("INSERT INTO IKTKozpontiAgazatCsoport (AcBetu, ACNev, Ev, Aktiv) VALUES (?, ?, ?, ?)"),
             {str(betu), str(nev), ev, int(aktiv)});
        return lastID("AgazatCsoportID", "IKTKozpontiAgazatCsoport");
    }
    // A branch of the central plan's group cs, marked betu + szam; its key.
    qint64 kozpontiAgazat(qint64 cs, const char *betu, int szam, const char *nev, bool aktiv = true)
    {
        exec(str("INSERT INTO IKTKozpontiAgazatok (AgazatCsoportID, AgBetu, AGSzam, AGAgazat, AGnev, Aktiv) "
                 "VALUES (?, ?, ?, ?, ?, ?)"),
             {cs, str(betu), szam, str(betu) + QString::number(szam), str(nev), int(aktiv)});
        return lastID("IktAgazatID", "IKTKozpontiAgazatok");
    }
};

} // namespace irattartest
