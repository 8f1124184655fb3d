#pragma once
// The child-protection grant form's rules that read or write the database: the right on the
// grant's kind, taking over an application, the per-capita income over the family, the overlap
// with the regular allowance, the single regular grant, the payments after a termination, the
// automatic prescription, a new grant from the selected one and the copy of a grant to the other
// clients its representative represents. Every value is bound; questions and messages stay in
// the window, which gets their texts (TamFelvGyvSzabalyok.h) and counts from here.

#include "welfare/model/grants/TamFelvGyvSzabalyok.h"
#include "platform/core/Currency.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

namespace TamFelvGyvSzabalyService {

// Field assignments in the order the window makes them, each running its field reactions.
using Lepesek = QList<QPair<QString, QVariant>>;

// --- the right on the kind ---

// "Nincs joga a(z) '<full name>' Ellátások módosításához" (torles: "... törléséhez") when the
// user is not linked to the kind; empty when the edit or delete may go on. The caption is
// TamFelvGyvSzabalyok::JogHibaFelirat.
QString JogHiba(const QSqlDatabase &db, int user, const QVariant &ellForma, bool torles);

// --- the legal title and the kind ---

// The title's columns; talalt false for an unknown title.
TamFelvGyvSzabalyok::Jogcim JogcimAdatok(const QSqlDatabase &db, const QVariant &jogcim);
// The kind records an entitlement, not an amount (EllForma.Jogosultsag).
bool Jogosultsag(const QSqlDatabase &db, const QVariant &ellForma);
// The end of payment from the title's term counted from the start; invalid without a term.
QDate FutamidoVege(const QSqlDatabase &db, const QVariant &jogcim, const QDate &kezdete);

// --- taking over an application ---

// What an application gives the grant, after the field reactions: a legal person on the
// application is the legal representative and leaves no representative; the payees follow the
// representatives. lepesek holds the order the window runs them in.
struct KerelemAdatok {
    bool talalt = false;
    QVariant ugyfel, kepviselo, ellForma, jogiKepviselo, jogcim;
    QDate felvetelDatuma, folyositasDatum;
    QVariant egyFoJov; // Currency or null
    QVariant ugyiratszam, megjegyzes, jogallas;
    QVariant pfelvUgyfel, pfelvJogiSzemely;
    int alaposszeg = 0; // the application's amount as a whole number (the prescriptions' preset)
    // Holiday meals (5013, 5037): decision date and start are the state date, then the start of
    // meals; the information text when the start was set.
    QString etkezesInfo;
    Lepesek lepesek;
};
KerelemAdatok KerelemAtvetel(const QSqlDatabase &db, const QVariant &kerelem);

// --- per-capita income over the family (type 1 decision, 2 termination, 4 review) ---

enum EgyfoTipus { Hatarozat = 1, Megszuntetes = 2, Felulvizsgalat = 4 };

struct EgyfoJovKeres {
    QVariant ugyfel;     // the beneficiary
    bool beszuras = false; // the grant is being inserted
    bool jovment1 = false; // the decision's income was computed in this edit
    QVariant kerelem;    // the linked application
    qint64 handle = 0;   // the window's income token
};
// Before the co-resident dialog. hiba is the message to show and abort with (caption in
// felirat): no beneficiary ("Hiba"), or no family (a warning). Otherwise csalad is the family
// the dialog opens in family mode, and masolva tells whether the application's rows were copied
// under the token (once: not when the token already has rows).
struct EgyfoJovElokeszites {
    QString hiba;
    QString felirat;
    QVariant csalad;
    bool masolva = false;
};
EgyfoJovElokeszites EgyfoJovElokeszit(const QSqlDatabase &db, const EgyfoJovKeres &k);

// After OK in the dialog: the income to four decimals with the default currency, and the
// grant's two fields that take them (empty for the review, whose frame takes them).
struct EgyfoJovEredmeny {
    Currency jov;
    QVariant penznem;
    QString jovMezo, penznemMezo;
};
EgyfoJovEredmeny EgyfoJovEredmenye(const QSqlDatabase &db, int tipus, Currency dialogus);

// --- checks of the save ---

// A regular allowance (1101 or 1201, regular title) of the client decided on or before the end
// (none: open) and not ended before the start; true asks TamFelvGyvSzabalyok::RgyvkKerdes.
bool RgyvkAtfedes(const QSqlDatabase &db, const QVariant &ugyfel, const QDate &kezdete, const QDate &vege);

// Running regular grants (not terminated, a regular title, this program) of the client and kind
// other than this grant (null while inserting); above 0 asks TamFelvGyvSzabalyok::FelvehetoKerdes.
int RendszeresEllatasok(const QSqlDatabase &db, const QVariant &felvetel, const QVariant &ugyfel,
                        const QVariant &ellForma);

// Payments after a termination: the paid items due after the end (for the question) ...
int KifizetesekVegeUtan(const QSqlDatabase &db, const QVariant &felvetel, const QDate &vege);
// ... and, once the save goes on, the unpaid ones due after the end deleted: to be run inside
// the save's transaction on its connection, so that a later failure keeps them. Rows deleted.
int FizetetlenTetelekTorlese(const QSqlDatabase &db, const QVariant &felvetel, const QDate &vege);

// The automatic prescription of an entitlement-only kind with a regular title: when the
// prescriptions table (the frame's) has no row, one at the start with 0 and currency 1. True
// when a row was written.
bool JogosultsagEloiras(const QSqlDatabase &db, const QString &eloirasTabla, bool jogosultsag, bool rendszeres,
                        const QDate &kezdete);

// --- prescriptions ---

struct Eloiras {
    Currency osszeg;
    QVariant penznem;
};
// The grant's latest prescription by date; nullopt without one.
std::optional<Eloiras> LegutobbiEloiras(const QSqlDatabase &db, const QVariant &felvetel);
// A prescription row in the frame's table (a grant not yet saved).
void EloirasFelvitel(const QSqlDatabase &db, const QString &eloirasTabla, const QDate &datum, const Eloiras &e);
// A prescription of a saved grant.
void EloirasRogzites(const QSqlDatabase &db, const QVariant &felvetel, const QDate &datum, const Eloiras &e);

// --- grants from an existing one ---

// The grant's fields the two copies keep (EllFelvetel columns; null where empty).
struct Forras {
    QVariant felvetel;
    QVariant kepviselo, jogiKepviselo, ugyiratszam, ellForma, jogcim, utalasTipus, ugyfel, kerelem;
    QDate felvetelDatuma, folyositasDatum, vege, kiadmanyozas, jogero;
    QVariant egyFoJov, penznem, ugyintezo, pfelvUgyfel, pfelvJogiSzemely;
};
// The saved grant's row; felvetel null when there is none.
Forras ForrasOlvasas(const QSqlDatabase &db, const QVariant &felvetel);

// "Új a kiválasztott alapján": the assignments of the new row (no beneficiary; the application
// stays with its own grant), then the prescription at the kept start with the source's latest
// amount (none when the source has no prescription), and DirektKepviselo set.
struct UjKivalasztott {
    Lepesek lepesek;
    QDate eloirasDatum;
    std::optional<Eloiras> eloiras;
};
UjKivalasztott UjKivalasztottAlapjan(const QSqlDatabase &db, const Forras &f);

// "Támogatás felvitele a többi képviseltnek": one grant per client of the answer, in order,
// each with the source's fields and the client as beneficiary, and its prescription (the
// source's latest amount and currency at the source's start), all in one transaction: any
// failure, or ellenorzes answering false for a new grant, leaves none. A source without a
// prescription is refused before anything is written. Run outside a transaction; inside the
// caller's one a failure raises DatasetError for the caller to roll back.
struct KepviseltMasolas {
    QVariant felvetel; // the source grant
    QString valasz;    // the dialog's answer, "31,48,"
    int user = 0;
    // The window's save checks on each new grant's fields (beneficiary set), all run before the
    // transaction; false stops the copy with nothing written (the check has shown its own
    // message).
    std::function<bool(const Forras &uj)> ellenorzes;
};
// Whether the save's question on another running regular grant (FelvehetoKerdes) is asked for
// a copy: a regular title without an end, and the new beneficiary has a running one of the kind.
bool MasolatKerdes(const QSqlDatabase &db, const Forras &uj);
struct MasolasEredmeny {
    bool ok = false;
    QString uzenet; // why nothing was written
    QList<int> felvetelek; // the new grants in order
};
MasolasEredmeny KepviseltekMasolasa(const QSqlDatabase &db, const KepviseltMasolas &m);

} // namespace TamFelvGyvSzabalyService
