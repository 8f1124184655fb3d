#pragma once
// The local filing plan of a year made from the central plan, apart from its window: the
// statements of the two trees, the kind of local government written into the central items
// (the column from the kind map), choosing and clearing items, the counts behind the window's
// buttons, generating the plan and deleting it (both server-side routines).

#include "registry/model/archive/IrataritetelekService.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <functional>

class RoutineCall;

class SelectKozosIratarijelService {
public:
    static constexpr int Jog = 11039;
    static inline const QString Cim = QStringLiteral("Központi irattári jelek kiválasztása");
    static inline const QString KeszitesCim = QStringLiteral("Irattári terv készítése");
    static inline const QString TorlesCim = QStringLiteral("Irattári terv törlése");
    static inline const QString Varakozas = QStringLiteral("Központi Irattári tételek...");
    static inline const QString KeszitesKerdes = QStringLiteral(
        "A jobb oldalon beállított irattári tételeket szeretné használni ?");

    explicit SelectKozosIratarijelService(QSqlDatabase db);

    // The body the plan generation runs in its transaction instead of IktIratarijelgeneral's when
    // set (the row handed back holds retval); tests replace it.
    static inline std::function<int(RoutineCall &c, int ev, int regiev, int userID)> GeneralasTorzs;

    // --- texts ---
    static QString Leiras();
    static QString Kesz(int ev);
    // "Hibás adatbázis művelet.", a line break, "Hibaszám: R.-V".
    static QString Hiba(int r, int v);
    static QString TorlesKerdes(int ev);
    static QString TorlesTiltott(int ev);
    static QString UgyiratKerdes(int ev, int db);
    static QString NyomtatasKerdes(int ev);
    static QString MegtartasKerdes(int ev);
    static QString Torolve(int ev);

    // --- the trees: :Ev's active central groups, their active branches, the branch's active
    // items applying to the kind, not chosen (left) or chosen (right) ---
    static QString CsoportSql();
    static QString AgazatSql();
    static QString TetelSql(bool kijelolt);

    // The years of the central plan, latest first.
    QList<int> Evek() const;

    // The kind's disposal codes into Aktualis of the year's central items, then their codes.
    // An id outside the kind map changes nothing.
    void TipusFrissites(int ev, int tipusID);
    // The items' codes (aktiratarijel) of the year.
    void AktualisKodok(int ev);
    // KellLt of every central item.
    void KellLt(bool kell);
    // Every choice of the year cleared.
    void ValasztasTorles(int ev);
    // One item chosen or not.
    void Kijelol(const QVariant &id, bool kijelol);
    // The applicable items of a branch of the year chosen, or all its active items not.
    void AgazatKijelol(int ev, const QVariant &agazatID, bool kijelol);
    // Every applicable item of the year chosen, or every active item not.
    void MindKijelol(int ev, bool kijelol);

    struct Valasztas {
        int valasztott = 0; // chosen, applicable
        int nemValasztott = 0; // not chosen, applicable
        int osszes = 0; // chosen, applicable or not
    };
    Valasztas Allapot(int ev) const;
    struct Gombok {
        bool mindJobbra = false; // "Mind >"
        bool mindBalra = false; // "< Mind"
        bool keszites = false; // "Irattári terv készítése"
        bool okTiltas = false; // "Ok" disabled (never enabled here)
    };
    static Gombok Engedelyezes(const Valasztas &v);

    // The year has local groups linked to central ones.
    bool VanTerv(int ev) const;
    // Active local items of the year.
    int TetelDb(int ev) const;
    // Main numbers of the year with an archive item.
    int UgyiratDb(int ev) const;

    struct Eredmeny {
        int r = 0; // the routine's result
        int v = 0; // @retval
    };
    // IktIratarijelgeneral for the year (the year before as @regiev).
    Eredmeny Generalas(int ev, int userID);
    // The year's plan deleted in one transaction; throws DatasetError on a failure.
    void Torles(int ev, bool megtart);

private:
    QSqlDatabase m_db;
};
