/*
 * Extends the archive item fixture with helpers that put template-related rows straight into the
 * database and return their keys. A test calls them before the step that needs the row and passes
 * the keys on, for example a procedure kind's key into a case type. Nothing is looked up first, so
 * calling a helper twice with the same name tries to insert a second row.
 */
#pragma once
// The registration templates' fixture: the local plan of 2026 of the archive item tests, and
// helpers for procedure kinds, case types, officers, handling times and a client with an
// address.

#include "tests/programs/tavrin/irattar/IrattarijelTestSupport.h"

namespace sablontest {

using namespace irattartest;

class SablonTest : public IrattarijelTest {
protected:
    qint64 eljarasJelleg(const char *kod, const char *nev)
    {
        exec(str("INSERT INTO IktEljarasJellege (Kod, Megnevezes, Aktiv) VALUES (?, ?, 1)"), {str(kod), str(nev)});
        return lastID("ID", "IktEljarasJellege");
    }
    qint64 ugytipus(const char *nev, qint64 ag, const QVariant &jelleg)
    {
        exec(str("INSERT INTO IktUgyTipus (Megnevezes, IktAgazatID, IFEljarasjellegID) VALUES (?, ?, ?)"),
             {str(nev), ag, jelleg});
        return lastID("ID", "IktUgyTipus");
    }
    qint64 dolgozo(const char *nev, bool aktiv = true)
    {
        exec(str("INSERT INTO Dolgozo (DolgozoNev, Aktiv, TipusID) VALUES (?, ?, 1)"), {str(nev), int(aktiv)});
        return lastID("DolgozoID", "Dolgozo");
    }
    qint64 elintIdo(const char *nev, int napok)
    {
        exec(str("INSERT INTO IktElintezesiIdo (Megnevezes, NapokSzama) VALUES (?, ?)"), {str(nev), napok});
        return lastID("ID", "IktElintezesiIdo");
    }
    qint64 kod(const char *tabla, const char *nev)
    {
        // A table name cannot be bound, so it is put into the text of the statement; the table
        // must have the columns Megnevezes and ID.
        exec(str("INSERT INTO %1 (Megnevezes) VALUES (?)").arg(str(tabla)), {str(nev)});
        return lastID("ID", tabla);
    }
    // A client living at "7400 Kaposvár Fő utca 5"; its id.
    qint64 ugyfel(const char *nev)
    {
        exec(str("INSERT INTO SzeUgyfel (UgyfelNev) VALUES (?)"), {str(nev)});
        const qint64 id = lastID("UgyfelID", "SzeUgyfel");
        // The settlement, the street and the address are added in this order because each needs
        // the key of the one before. The address type is the lowest in CimTipus, so that table
        // must not be empty.
        exec(str("INSERT INTO CimTelepules (TelepulesNev, IrSzam) VALUES ('Kaposvár', '7400')"));
        const qint64 telep = lastID("TelepulesID", "CimTelepules");
        exec(str("INSERT INTO CimUtca (TelepulesID, KozteruletNev, UtcaNev) VALUES (?, 'Fő utca', 'Fő utca')"),
             {telep});
        const qint64 utca = lastID("UtcaID", "CimUtca");
        exec(str("INSERT INTO SzeUgyfelCim (UgyfelID, CimTipusID, Elsodleges, TelepulesID, UtcaID, Hazszam) "
                 "VALUES (?, (SELECT MIN(ID) FROM CimTipus), 1, ?, ?, '5')"),
             {id, telep, utca});
        return id;
    }
};

} // namespace sablontest
