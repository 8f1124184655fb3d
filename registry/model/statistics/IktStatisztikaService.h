#pragma once
// The registry's authority statistics apart from their window: the defaults by today's date,
// the active books and years, the checks before a run (the year's items tidied, the cases'
// branches refreshed from their items, the three counts of what is unclassified), the run lock
// (one run per database), the progress row, the command time-out, and the two routines:
//
//   IKTIrattarijelfoszamkapcsolatevrendberak(@IkEv)  the year's cases re-pointed from an item of
//                                                    another year to the same-code item of their
//                                                    year, then the items' refresh
//   IktStatisztikakeszitoFeleves(@Ev, @Iktatokonyv, @Tablazat, @Honaptol, @Honapig)
//                                                    the three result tables counted (see
//                                                    docs/statistics.md for the rules)
//
// The counting routine runs on a connection of its own (the worker's): the progress row is
// written before each branch in a statement of its own, the counts are read branch by branch in
// read-only transactions (the definitions' stored conditions run there), and the results
// replace the chosen tables in one transaction at the end. Values are bound. Statements raise
// DatasetError.

#include <QDate>
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace IktStatSzoveg {
inline const QString Cim = QStringLiteral("Iktató modul - Statisztika");
inline const QString NincsKonyv =
    QStringLiteral("Nincs felvéve Iktatókönyv a megadott évre! Nem lehet statisztikát készíteni !");
// The same message after a change of the year (the window stays open).
inline const QString NincsKonyvEvValtas =
    QStringLiteral("Nincs felvéve Iktatókönyv a megadott évre! Nem lehet statisztikát készíteni");
inline const QString Ellenorzes = QStringLiteral("Statisztikához ellenőrzés ...");
inline const QString GyujtoHiany = QStringLiteral(" darab gyűjtőnek nincs beállítva rendesen az ágazata !");
inline const QString TetelHiany = QStringLiteral(" darab irattári tételnek nincs beállítva az ágazata!");
inline const QString FoszamHiany = QStringLiteral(" darab főszámnak nincs beállítva az irattári tételszáma!");
inline const QString Folytatja = QStringLiteral("A statisztika készítést folytatja ?");
inline const QString Keszites = QStringLiteral("Statisztika készítése ...");
inline const QString AgazatKeszul = QStringLiteral(" ágazat statisztikája készül ! Türelmet kérek ..");
inline const QString Hiba = QStringLiteral("Hiba: ");
inline const QString HibasMuvelet = QStringLiteral("Hibás adatbázis művelet.\rHibaszám: %1.");
inline const QString Beolvasas = QStringLiteral("Staisztikai adattáblák  beolvasása ..");
inline const QString Kesz =
    QStringLiteral("A 2004. évi CXL. törvény alapján folyó eljárások statisztikájának a legenerálása kész!");
inline const QString Folyamatban = QStringLiteral("A statisztika készítése folyamatban van: %1.");
} // namespace IktStatSzoveg

// The routine's results besides 0 and the engine's error numbers.
namespace IktStatHiba {
constexpr int HibasParameter = 1; // a month, a table choice or a year out of range
} // namespace IktStatHiba

// The period choice of the window: its index and months.
enum class IktStatIdoszak { Teljes = 0, Elso = 1, Masodik = 2 };

struct IktStatParameterek {
    int ev = 0;
    qint64 iktatokonyv = 0; // 0: every book
    int tablazat = 0; // 0 every table, 1 table I, 2 table II/1, 3 table II/2
    int honaptol = 1;
    int honapig = 12;
};

// The branch being counted, as the progress row holds it (0 when none).
struct IktStatHaladas {
    qint64 agazatID = 0;
    QString agNev;
};

class IktStatisztikaService {
public:
    explicit IktStatisztikaService(QSqlDatabase db);

    // The year and the period the window opens with on day ma: in months 1-4 and 12 the
    // previous year's second half, in 5-11 this year's first half.
    static QPair<int, IktStatIdoszak> Alapertelmezes(const QDate &ma);
    // The first and last month of a period.
    static QPair<int, int> Honapok(IktStatIdoszak idoszak);

    // The distinct years of the active books, newest first; the active books of a year by name.
    QList<int> Evek() const;
    QList<QPair<qint64, QString>> Konyvek(int ev) const;

    // The checks before a run: the tidy routine, the main numbers' branches from their items
    // (the rows changed), then the counts of collectives without branch, active items of the
    // year without branch and main numbers without item.
    void Rendberakas(int ev) const;
    int AgazatFrissites(int ev) const;
    int GyujtoHiany(int ev) const;
    int TetelHiany(int ev) const;
    int FoszamHiany(int ev) const;

    // Whether the result of table I has a row of an existing branch.
    bool VanEredmeny() const;
    // The year's branches the progress walks (not own, of the year's groups), by code.
    QList<qint64> HaladasAgazatok(int ev) const;
    IktStatHaladas Haladas() const;

    // The command time-out in seconds: the larger of the user's setting (a stored 0 counts as
    // 300) and the database parameter COMMANDTIMEOUT (default 0).
    int ParancsIdo(int beallitas) const;

private:
    QSqlDatabase m_db;
};

// The run lock IktStatFutas: one run per database, held by a window key of a program's session
// token. Foglalas takes it for kulcs and returns an empty text, or, while a living program holds
// it, the name of that program's computer; a lock whose program is gone is taken over.
// Elengedes gives back the lock of kulcs.
namespace IktStatFutasZar {
QString Foglalas(QSqlDatabase db, qint64 kulcs);
void Elengedes(QSqlDatabase db, qint64 kulcs);
} // namespace IktStatFutasZar

// IKTIrattarijelfoszamkapcsolatevrendberak in one transaction; raises DatasetError.
void IKTIrattarijelfoszamkapcsolatevrendberak(QSqlDatabase db, int ikEv);

// IktStatisztikakeszitoFeleves on db (a connection no transaction is open on): 0 on success,
// IktStatHiba::HibasParameter for parameters out of range; database failures raise DatasetError.
int IktStatisztikakeszitoFeleves(QSqlDatabase db, const IktStatParameterek &p);

// The routine a run executes: IktStatisztikakeszitoFeleves unless another was set (a stand-in of
// the tests). An empty function restores ours.
using IktStatRutin = std::function<int(QSqlDatabase db, const IktStatParameterek &p)>;
void SetIktStatRutin(IktStatRutin rutin);
IktStatRutin GetIktStatRutin();

// The columns of the result tables: name and whether it holds a decimal.
struct IktStatOszlop {
    QString nev;
    bool tizedes = false;
};
QList<IktStatOszlop> IktStatOszlopok(int tabla); // 2: table II/1, 3: table II/2
// The data-sheet columns a definition's Keplet names to sum instead of counting.
const QStringList &IktStatOsszegzettOszlopok();
