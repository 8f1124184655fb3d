#pragma once
// Deleting and cancelling a grant (EllFelvetel), apart from the window: the user's right on the
// grant's kind, the delete with its linked rows in one transaction (the grant window, the grants
// by client and the group operations call it), the rows a cancelled edit leaves behind, and the
// defaults a new grant takes from the last saved one. Every value is bound.

#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <functional>

class SettingsKey;

namespace TamFelvTorles {

// Whether the user's kinds (EllFormaUserKapcs) hold the kind; the service user holds every kind.
bool Jogosult(const QSqlDatabase &db, int user, const QVariant &ellForma);
// "Nincs joga a(z) '<full name>' Ellátások módosításához" (or "... törléséhez").
QString JogHiba(const QSqlDatabase &db, const QVariant &ellForma, bool torles);
inline QString JogHibaFelirat() { return QStringLiteral("Figyelmeztetés"); }

// The warning while the grant's register row holds an approval identifier.
QString ElbiralasAzonUzenet();
// The message of a grant that cannot go (a paid item or another row refers to it).
inline QString NemTorolhetoUzenet() { return QStringLiteral("A rekord nem törölhető!"); }

// The approval identifier of the grant's register row; empty without one.
QString ElbiralasAzon(const QSqlDatabase &db, const QVariant &felvetel);

struct Eredmeny {
    bool torolve = false;
    QString uzenet; // empty when deleted
};
// Deletes the grant in one transaction (or inside the caller's): its unpaid payment items, its
// parameter rows detached, its register error rows and register row, its debt-settlement rows
// detached and the orphans deleted, then the grant with its own detail rows. A paid item or
// any other row that keeps the grant leaves everything as it was ("A rekord nem törölhető!"),
// so does an approval identifier of the register row (its warning). Raises DatasetError for
// other database failures, after the rollback; inside the caller's transaction a row that keeps
// the grant raises too (547), for the caller to roll back.
Eredmeny Torles(const QSqlDatabase &db, const QVariant &felvetel);

// A cancelled edit: the income rows of the window's token (the grant and termination incomes
// and the household's, JoinType 1, 2, 4) and the parameter rows of the instance's token.
void Elvetes(const QSqlDatabase &db, qint64 jovHandle, qint64 peldany);
// The parameter rows the calculators wrote under the instance's token.
void ParameterElvetes(const QSqlDatabase &db, qint64 peldany);

// The remembered defaults of a new grant, kept in the window's section under the fields'
// labels, each with its "<label>Null" companion.
struct Alapertekek {
    QVariant ellForma, jogcim, penznem, ugyintezo, utalasTipus;
};
inline constexpr const char *EllFormaCimke = "Ellátás neve";
inline constexpr const char *JogcimCimke = "Jogcím";
inline constexpr const char *PenznemCimke = "Pénznem";
inline constexpr const char *UgyintezoCimke = "Ügyintéző";
inline constexpr const char *UtalasTipusCimke = "Utalás típus";
// The child-protection window keeps the kind under "Ellátás".
inline constexpr const char *GyvEllFormaCimke = "Ellátás";
void AlapertekekIrasa(SettingsKey &ri, const QString &section, const Alapertekek &a,
                      const char *ellFormaCimke = EllFormaCimke);
Alapertekek AlapertekekOlvasasa(SettingsKey &ri, const QString &section, const char *ellFormaCimke = EllFormaCimke);

// What a new grant starts with. The lists answer whether a key is in them (the user's kinds,
// the kind's titles once the kind is set, the transfer types, the currencies, the active staff).
struct UjSor {
    QVariant ellForma, jogcim, penznem, ugyintezo, utalasTipus;
};
struct Listak {
    std::function<bool(const QVariant &)> ellForma, utalasTipus, penznem, ugyintezo;
    // The titles of the kind: whether one is among them, and the one the picker shows.
    std::function<bool(const QVariant &kind, const QVariant &jogcim)> jogcim;
    std::function<QVariant(const QVariant &kind)> elsoJogcim;
};
// The remembered kind when listed; the remembered title (or, without one, the picker's) when
// among the kind's titles; the remembered transfer type and currency when listed; the
// logged-in staff member (0: none) or else the remembered one, when among the active staff.
UjSor UjSorErtekei(const Alapertekek &emlek, int bejelentkezett, const Listak &l);

} // namespace TamFelvTorles
