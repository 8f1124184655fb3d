#pragma once
// Repayment obligations entered and kept by the office: the new obligation's checks, its
// debt-settlement schedule proposal, the late-payment interest, the store with its schedule and
// incomes in one transaction, the obligations list with the repaid totals, and the routines.
//   Pugy_Egyeb_Visszafizetendo: stores a new obligation (Tipus 'E', EV and HONAP of the knowledge
//     date, UgyfelID the grant's client or @UID without a grant); its key in the row "NewID".
//   Pugy_Visszafizetendo_Update: run after an obligation's save; it keeps nothing of its own and
//     returns 0.
//   szlaKesedelmiSzamit: the late-payment interest (common/model/base/KesedelmiSzamitas.h),
//     registered here too.

#include "platform/core/Currency.h"
#include "platform/data/RowSet.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <optional>

class SessionToken;

namespace TartozasService {

// Debt-settlement grants: their obligation is the debt less the own share, paid by instalments.
bool AdossagRendezesi(int ellFormaID);

// Whole calendar months from one date to the other (either order): a month counts once its day
// of the month is reached.
int EgeszHonapok(const QDate &a, const QDate &b);

// The one-row schedule proposed for a debt-settlement grant: from the month of kezdete to the
// month of vege, osszeg divided by the months; none when the monthly amount is not whole.
struct UtemJavaslat {
    bool Van = false;
    QDate Kezdete, Vege; // first days of the months
    Currency Havi;
};
UtemJavaslat Utemezes(Currency osszeg, const QDate &kezdete, const QDate &vege);

// The grant an obligation stems from, as the checks and the dialog read it.
struct Tamogatas {
    bool Van = false;
    int FelvetelID = 0;
    int UgyfelID = 0;
    int EllFormaID = 0;
    QString Folyositas; // the legal title's payment kind: 'E' one-off
    QDate FolyositasDatum, MegszunesDatuma;
    QString FelvUgyiratszam;
    std::optional<Currency> FelvEgyFoJov;
};
Tamogatas TamogatasAdatai(const QSqlDatabase &db, const QVariant &felvetelID);

// The grant's latest debt-settlement row: the debt less the own share and the instalment dates.
struct AdosRend {
    bool Van = false;
    Currency Fizetendo;
    QDate ReszlFizKezdet, ReszlFizVege;
};
AdosRend LegutolsoAdosRend(const QSqlDatabase &db, int felvetelID);

// A new obligation as the dialog holds it. Amounts are the edits' texts.
struct UjTartozas {
    QVariant FelvetelID; // null without a grant
    QVariant UgyfelID;
    QString Osszeg, IktSzam;
    QDate Kelte, HatJogeros, VisszafizVege, TudomasSzerzes, JogosulatlanIgenybevetel;
    QString Rendszeresseg, RendszEgyeb, Meltanyossag;
    QString EredetiOsszeg, EgyFoJov, Toke, Kamat, Mennyiseg;
    QVariant DologiJavak, ME;
};

// The text without blanks, tabs, line breaks and non-breaking spaces.
QString FeherNelkul(const QString &text);

// The save's checks in order: the first failing one's message; empty when it may be stored.
QString Ellenorzes(const QSqlDatabase &db, const UjTartozas &t);

// The last day interest runs to: the knowledge date, or the grant's termination when earlier.
QDate KamatVege(const QDate &tudomas, const QDate &megszunes);

// The interest of the capital from kezdete to vege (szlaKesedelmiSzamit with multiplier 2),
// rounded half away from zero to a whole number; the routine's message when it fails.
struct KamatEredmeny {
    bool Ok = false;
    Currency Kamat;
    QString Hiba;
};
KamatEredmeny Kamat(const QSqlDatabase &db, Currency toke, const QDate &kezdete, const QDate &vege);

// Stores the obligation, moves the schedule from the frame's table and, when the co-residents
// dialog was confirmed, binds the handle's incomes to it: all or nothing. The new key, or the
// error's text.
struct MentesEredmeny {
    QVariant NewID;
    QString Hiba;
};
MentesEredmeny Ment(const QSqlDatabase &db, const UjTartozas &t, int userID, const QString &reszletTabla,
                    qint64 jovHandle, bool jovment);

// The grant's incomes (join type 1) copied under the handle as join type 5, when the grant has
// such rows and none of join type 5.
void JovedelemAtemel(const QSqlDatabase &db, int felvetelID, qint64 jovHandle);
// The handle's incomes bound to the obligation (its earlier ones replaced), or dropped.
void JovedelemKot(const QSqlDatabase &db, const QVariant &visszafizetendoID, qint64 jovHandle);
void JovedelemElvet(const QSqlDatabase &db, qint64 jovHandle);
// The key that marks a window's income rows: a new window key of the program's session token;
// without a valid token a negative one, which no window key of any session can equal.
qint64 UjJovHandle(SessionToken &token);

// The new-obligation dialog's one-row field table, a temporary table of the connection: its
// name; dropped (errors ignored) when the dialog closes.
QString MezokLetrehoz(const QSqlDatabase &db);
void MezokEldob(const QSqlDatabase &db, const QString &name);
bool MezokVan(const QSqlDatabase &db, const QString &name);

// Empties a temporary table of the connection (the schedule before a proposal).
void TablaUrit(const QSqlDatabase &db, const QString &name);

// The household of a client; null without one.
QVariant Haztartas(const QSqlDatabase &db, const QVariant &ugyfelID);

// The obligations window's list (every obligation), and the condition that keeps those with a
// positive balance ("Tartozók").
QString ListaSql();
QString TartozokFeltetel();
// The repayments of the obligation :VisszafizetendoID.
QString BefizetesSql();

// Runs Pugy_Visszafizetendo_Update for a saved obligation.
void Frissites(const QSqlDatabase &db, const QVariant &id, const QVariant &osszeg, const QDate &datum,
               const QDate &hatJogeros, const QDate &visszafizVege, const QVariant &felvetelID);

// The repayment sheet's client: the client of the obligation's grant, or its own.
QVariant TorlesztesUgyfel(const QSqlDatabase &db, const QVariant &visszafizetendoID);

// The repayment sheet: the client block (Nev, Cim, SzulHely, SzulIdo, AnyjaNeve, TAJ, Adoszam,
// Szamlaszam) and every obligation of the client with its repayments (one row per repayment,
// one with a null Datum for an obligation without any), by obligation.
RowSet TorlesztesUgyfelAdatai(const QSqlDatabase &db, const QVariant &ugyfelID);
RowSet TorlesztesSorok(const QSqlDatabase &db, const QVariant &ugyfelID);

// Registers the routines above; called by registerGyvszocRoutines().
void registerTartozasRoutines();

} // namespace TartozasService
