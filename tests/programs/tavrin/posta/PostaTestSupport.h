#pragma once
// The post's code-table windows' fixture: the registry's list-window fixture, rows of the fee
// tables, and a fault put on a table's inserts for one value.

#include "tests/programs/tavrin/irattar/ListaAblakTestSupport.h"

#include "platform/data/Dialect.h"

namespace postatest {

using namespace listaablaktest;

class PostaTest : public ListaAblakTest<> {
protected:
    // A row of a fee table with a fee in whole forints, stored as money; its ID. A null post code
    // stores NULL.
    qint64 dij(const char *tabla, const char *kod, const char *nev, const QVariant &postaKod, int dij = 0,
               bool aktiv = true)
    {
        exec(str("INSERT INTO %1 (Kod, MEGNEVEZES, Dij, PostaKod, Aktiv) VALUES (?, ?, ?, ?, ?)").arg(str(tabla)),
             {str(kod), str(nev), Dialect::of(conn()).currencyToSql(Currency::fromInt(dij)), postaKod, int(aktiv)});
        return lastID("ID", tabla);
    }

    // Inserts into tabla whose column holds ertek fail with the engine's error.
    void hibasBeszuras(const char *tabla, const char *oszlop, qint64 ertek)
    {
        if (Dialect::of(conn()).kind() == Dialect::Kind::SQLite) {
            exec(str("CREATE TRIGGER posta_hiba BEFORE INSERT ON %1 WHEN NEW.%2 = %3 "
                     "BEGIN SELECT RAISE(ABORT, 'hiba'); END")
                     .arg(str(tabla), str(oszlop))
                     .arg(ertek));
        } else {
            exec(str("CREATE FUNCTION posta_hiba() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'hiba'; END $$"
                     " LANGUAGE plpgsql"));
            exec(str("CREATE TRIGGER posta_hiba BEFORE INSERT ON %1 FOR EACH ROW WHEN (NEW.%2 = %3) "
                     "EXECUTE FUNCTION posta_hiba()")
                     .arg(str(tabla), str(oszlop).toLower())
                     .arg(ertek));
        }
    }
};

} // namespace postatest
