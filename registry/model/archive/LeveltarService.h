#pragma once
// Archive-transfer books (Iktleveltarikonyv) and their items (IktLeveltaritetelek): the lists the
// transfer window reads and the checks of a marked item's extents; the filling and carrying out
// through the schema's iktselejtezendo (kind 2), the item delete by key, the counts and the book's
// extents go through SelejtezesService's helpers over LeveltarTablak. The states
// (IktLeveltarozasallapot) and the committee moves are SelejtezesService's too.

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

namespace LeveltarService {

// Every book with the state's name, the two units' names and the two persons' names and job titles.
QString KonyvListSql();
// The items of :IktLeveltarID with the archive item's code and name.
QString TetelListSql();
// An item by its key (:IKtLeveltaritetelID).
QString TetelDeleteSql();
// The active staff of type 1 by name, unrestricted (the persons handing over and receiving).
QString SzemelyekSql();
// Every organisational unit, unrestricted.
QString SzervEgysegekSql();
// The years in which live cases fall due for archive transfer, latest first (column Leveltarozaseve).
QString LeveltarozandoEvekSql();

int Tetelszam(const QSqlDatabase &db, const QVariant &konyvID);
int JeloltTetelszam(const QSqlDatabase &db, const QVariant &konyvID);

// The schema's iktselejtezendo on the book (kind 2): 1 fills an empty book, 2 refills it, 3
// carries out the marked items. Its result (0 on success).
constexpr int Kitolt = 1;
constexpr int Ujratolt = 2;
constexpr int Vegrehajt = 3;
int Leveltarozando(const QSqlDatabase &db, const QVariant &konyvID, const QVariant &ev, int allapot);

// The message that refuses saving a marked item whose extent is empty or 0 ("Nincs megadva az
// ügyirat <label> adatmezeje !"); empty when the item may be saved. An unmarked item needs none.
struct TetelTerjedelem {
    QString cimke;
    QVariant ertek;
};
QString JeloltTetelHiba(bool kijelolt, const TetelTerjedelem &eredeti, const TetelTerjedelem &leveltari);

// The sums of the marked items' extents; a null sum (no marked item with a value) stays null.
struct Terjedelmek {
    QVariant eredeti;
    QVariant leveltari;
};
Terjedelmek JeloltTerjedelmek(const QSqlDatabase &db, const QVariant &konyvID);
// Writes those sums into the book, a null sum leaving its column as it was; false (nothing
// written) when the book has no marked item. Runs inside the caller's transaction when one is open.
bool KonyvTerjedelmek(const QSqlDatabase &db, const QVariant &konyvID);

// "Vegye fel a levéltározás állapotait a Levéltározás állapotai ablakban!"
QString NincsKezdoAllapotUzenet();

} // namespace LeveltarService
