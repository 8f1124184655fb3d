#pragma once
// Disposal books (IktSelejtkonyv) and their items (IktSelejttetelek), and the state tables of the
// disposal and archive-transfer books (IktSelejtezesallapot, IktLeveltarozasallapot): the lists the
// windows read, the filling and carrying out through the schema's iktselejtezendo, the due cases
// added by one INSERT ... SELECT with bound values, the book's extents, the committee moves and the
// key of a new state.

#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <utility>

namespace SelejtezesService {

// The two state tables.
enum class Allapotok { Selejtezes, Leveltar };

QString AllapotTabla(Allapotok t);
QString AllapotKulcs(Allapotok t);
// Every row: the key, Megnevezes and the seven flags.
QString AllapotListSql(Allapotok t);
QString AllapotDeleteSql(Allapotok t);
// The key of a new state: the largest + 1 (1 in an empty table), taken inside the caller's open
// transaction under the registry key table's row lock; a key another writer took without the
// lock is refused by the primary key and a new one is taken once. Raises DatasetError.
qint64 UjAllapotKulcs(const QSqlDatabase &db, Allapotok t);

// What a book in a state may do; van is false when the state has no row.
struct AllapotJogok {
    bool van = false;
    QString megnevezes;
    bool canModify = false, canDelete = false, canInsert = false, canInsertDetail = false, canModifyDetail = false,
         canDeleteDetail = false, canClose = false;
};
AllapotJogok Allapot(const QSqlDatabase &db, Allapotok t, const QVariant &allapotID);
// The state a new book starts in.
constexpr int KezdoAllapot = 1;
// "Vegye fel a selejtezés állapotait a Selejtezés állapotai ablakban!"
QString NincsKezdoAllapotUzenet();

// --- the disposal window's lists ---
// Every book, with the state's name, the unit's name, the checker's name and job title.
QString KonyvListSql();
// The items of :IktselejtID with the archive item's code and name.
QString TetelListSql();
QString TetelDeleteSql();
// The active staff of type 1; without right 11047 only the staff of the user's units
// (parameters :UserID and :Jog11047).
QString EllenorokSql();
// The organisational units by name, restricted the same way.
QString SzervEgysegekSql();
// The years in which live cases fall due for disposal, latest first (column selejtev).
QString SelejtezendoEvekSql();
// The state of the current book (:IktselejtezesallapotID).
QString KonyvAllapotSql();

// --- items ---
int Tetelszam(const QSqlDatabase &db, const QVariant &konyvID);
int JeloltTetelszam(const QSqlDatabase &db, const QVariant &konyvID);

// The schema's iktselejtezendo on the book: 1 fills an empty book, 2 refills it, 3 carries out
// the marked items. Its result (0 on success).
constexpr int Kitolt = 1;
constexpr int Ujratolt = 2;
constexpr int Vegrehajt = 3;
int Selejtezendo(const QSqlDatabase &db, const QVariant &konyvID, const QVariant &ev, int allapot);

// Adds the live cases due in the year that no disposal book holds; the number of items added.
// Raises DatasetError.
int SelejtezendoTetelek(const QSqlDatabase &db, const QVariant &konyvID, const QVariant &ev);

// The sums of the marked items' extents; a null sum (no marked item with a value) stays null.
struct Terjedelmek {
    QVariant eredeti;
    QVariant selejtezett;
};
Terjedelmek JeloltTerjedelmek(const QSqlDatabase &db, const QVariant &konyvID);
// Writes those sums into the book, a null sum leaving its column as it was; false (nothing
// written) when the book has no marked item. Runs inside the caller's transaction when one is open.
bool KonyvTerjedelmek(const QSqlDatabase &db, const QVariant &konyvID);

// The tables of one kind of book (disposal or archive transfer), from the constants below only:
// the book and its key, the item table and its key (the item's book column bears the book's key
// name), the second extent of the book and of the item, and the kind iktselejtezendo is called with.
struct KonyvTablak {
    const char *konyv;
    const char *konyvKulcs;
    const char *konyvTerjedelem;
    const char *tetel;
    const char *tetelKulcs;
    const char *tetelTerjedelem;
    int fajta;
};
inline constexpr KonyvTablak SelejtezesTablak{"IktSelejtkonyv",   "IktselejtID",         "Iktselejtezettterjedelem",
                                              "IktSelejttetelek", "IKtselejttetelID",    "Ikttetelselejtezettterjedelem",
                                              1};
inline constexpr KonyvTablak LeveltarTablak{"Iktleveltarikonyv",   "IktLeveltarID",       "IktLeveltarozottterjedelem",
                                            "IktLeveltaritetelek", "IKtLeveltaritetelID", "IkttetelLevetariterjedelem",
                                            2};

// The same for either kind of book.
QString TetelDeleteSql(const KonyvTablak &t);
int Tetelszam(const QSqlDatabase &db, const KonyvTablak &t, const QVariant &konyvID);
int JeloltTetelszam(const QSqlDatabase &db, const KonyvTablak &t, const QVariant &konyvID);
int Esedekesek(const QSqlDatabase &db, const KonyvTablak &t, const QVariant &konyvID, const QVariant &ev, int allapot);
// The sums of the marked items' original and second extents, a null sum staying null.
std::pair<QVariant, QVariant> JeloltTerjedelmek(const QSqlDatabase &db, const KonyvTablak &t, const QVariant &konyvID);
bool KonyvTerjedelmek(const QSqlDatabase &db, const KonyvTablak &t, const QVariant &konyvID);

// The committee's move routine (Iktselejtagoktemp or IktLeveltaritagoktemp) on the frame's
// work table: 1 load, 2 replace the book's members, 3 empty. Its result.
int TagokMozgatasa(const QSqlDatabase &db, Allapotok t, const QString &tabla, const QVariant &konyvID, int allapot);

} // namespace SelejtezesService

namespace SelejtezesService {

// The sub-numbers of :IktFoszamID with their state's name and colour, the names of their deadline
// kind (ElintIdo), deadline reason and case character, and the sender's name.
QString AlszamokSql();
// One main number (:IktFoszamID) with its registration number, archive code, location, case type,
// officer, party and the party's primary address; a party without one still gives the row.
QString FoszamSql();

} // namespace SelejtezesService
