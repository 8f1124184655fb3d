#pragma once
// The register row of a grant (PTell with FelvetelID) as the two grant windows keep it: loading
// it, the save rules that decide the send state, the row's write inside the grant's save, the
// re-send, withdrawal and closing run after a save, linking an application and the migration
// flag. The welfare and the child-protection window differ in a few rules; Modul tells which.
// Every value is bound; the statements are routines of the subsystem.

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace PTellFelv {

enum class Modul { Szoc, Gyv }; // welfare, child protection

// The send modes of the two lists.
inline const QString UjUgylet = QStringLiteral("új ügylet/módosítás");
inline const QString UgyletUjrafeladas = QStringLiteral("ügylet újrafeladása");
inline const QString HibaJavitas = QStringLiteral("hiba javítása (feladatId: xy nem található)");
inline const QString UgyletVisszavonas = QStringLiteral("ügylet visszavonása");
inline const QString UgyletLezaras = QStringLiteral("ügylet lezárása");
// The list shown while the box is ticked, and the one shown while it is not.
QStringList FeladasElemek(Modul m);
QStringList Mod2Elemek(Modul m);

// ptell_flag: the send mode chosen for a save.
enum Flag { FlagNincs = 0, FlagNyilatkozat = 10, FlagUjrafeladas = 11, FlagVisszavonas = 21, FlagLezaras = 22 };

// "A PTELL adatok közben megváltoztak, ezért nem írtuk felül őket."
QString ValtozottUzenet();

// The register row as a window loads it; everything empty without a row.
struct Adatok {
    QString MegallapitAzon, EllatasAzon, MegszAzon;
    QString Ready;     // the state as text, empty for NULL
    QString IOFeldolg; // empty for NULL
    QString Tranzicio;
    QDateTime Feladas; // null without a send date
    QString HibaExp;   // Except of the row's error row (by the row's ID)
    bool Migr = false; // MigrAzon filled
};

// What the save rules read and decide.
struct Mentes {
    Modul modul = Modul::Szoc;
    bool pipa = false; // "PTELL Interfész feladás"
    bool mod1Lathato = false;
    QString mod1; // the first list's text
    bool mod2Lathato = false;
    QString mod2;
    QString R, S, EA, MA; // eReady and the three identifiers (trimmed)
    QString IOFeldolg;
    QString T; // eTranzicio
    bool megszunt = false;
    int tempready = 0;
    int flag = FlagNincs;
    QDateTime feladas;
};
// A statement a rule asks for besides the row's write.
enum class Muvelet { Nincs = 0, Javitas = 1, Nyilatkozat = 2 };
struct SaveReadyEredmeny {
    QString R, IOFeldolg;
    QDateTime feladas;
    int flag = FlagNincs;
    Muvelet muvelet = Muvelet::Nincs;
};
// The save rules in their order, with their stops; most is now.
SaveReadyEredmeny SaveReady(const Mentes &m, const QDateTime &most);

// An application as the link checks read it.
struct Kerelem {
    bool van = false;
    QVariant UgyfelID, EllFormaID;
    QDate AllapotDatum;
};
// The first failed link check's warning; empty when the application may be linked. Child
// protection checks the date alone.
QString KapcsolasHiba(Modul m, const QVariant &ugyfel, const QVariant &ellForma, const QDate &dontes,
                      const Kerelem &k);

class Service {
public:
    Service(const QSqlDatabase &db, Modul modul);

    // The service user, or a user whose PTellUserName is filled.
    bool Jogosultsag(int userID) const;
    // The grant's row (welfare: or the row of its application); kerelem null when none.
    Adatok Betoltes(const QVariant &felvetel, const QVariant &kerelem) const;
    Kerelem KerelemOlvas(const QVariant &kerelem) const;

    // The row's write in the caller's transaction (PTellFelvetelMent): only when the row still
    // holds the loaded Ready, IOFeldolgAzon and OTranzicioNev; false (nothing written) when the
    // service changed them meanwhile. Raises DatasetError on a database failure.
    bool Iras(const QVariant &felvetel, const QVariant &kerelem, const SaveReadyEredmeny &e, const QString &S,
              const QString &EA, const QString &MA, const Adatok &betoltott) const;
    // After the save: re-send (11), withdrawal (21) or closing (22), one transaction each.
    void UtolsoLepes(int flag, const QVariant &felvetel, const QVariant &kerelem) const;
    // Welfare: the grant's row takes the application; child protection: the application's own
    // row goes when the grant has a row without an application.
    void KerelemKapcsolas(const QVariant &felvetel, const QVariant &kerelem) const;
    // The grant's register row and its error rows, before the grant itself is deleted.
    void Torles(const QVariant &felvetel) const;
    // The migration identifier of the grant's row cleared.
    void MigrTorles(const QVariant &felvetel) const;

private:
    QSqlDatabase m_db;
    Modul m_modul;
};

} // namespace PTellFelv

// Registers PTellFelvetelMent, PTellUjrafeladas, PTellVisszavonas, PTellLezaras.
void registerPTellFelvRoutines();
