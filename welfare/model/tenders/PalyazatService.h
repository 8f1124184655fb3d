#pragma once
// Rules of the housing grant applications: the call's settings (database parameters with their
// defaults, written only when changed and only by a user who may modify the list), the per-head
// income, the computed income limit, the pension minimum and the checks before an application
// is saved. Testable without windows.

#include "platform/core/Currency.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <QList>

class Dialect;

namespace PalyazatService {

// The rejection reason of the age rule.
inline constexpr int ElutOkaKor = 4;

// The call's settings.
struct Beallitasok {
    QDate beadasHatarido; // PAHATIDO
    QDate elbiralasHatarido; // PADHATIDO
    int szazalek = 300; // PAONYMSZZ
    bool operator==(const Beallitasok &) const = default;
};
// Read from the database parameters; the defaults (2015.05.31, 2015.09.30, 300) where unset.
Beallitasok BeallitasokBetoltese(const QSqlDatabase &db);
// Writes each parameter whose value differs from the loaded one, only with the modify right;
// returns the names written.
QStringList BeallitasokMentese(const QSqlDatabase &db, const Beallitasok &betoltott, const Beallitasok &aktualis,
                               bool modosithat);

// --- lists ---
// The applications whose applicant has a permanent address, with the address and the judgement.
QString PalyazatListSql(const Dialect &d);
// The text of a judgement ('F', 'E', 'N'); empty for another.
QString ElbiralasText(const QString &elbiralas);
// Active clients with a permanent address (UgyfelID, UgyfelNev, LakCim, Neme, SzulIdo), by name.
QString UgyfelekSql(const Dialect &d);

// The latest pension minimum of the whole amount table as a whole number; 0 without one.
Currency NyugdijMinimum(const QSqlDatabase &db);

// Whole forints, halves to the even neighbour.
Currency KerekitParos(Currency value);
// (husband's + wife's monthly income) / (children + 2), halves to even.
Currency EgyFoJov(std::optional<Currency> ferj, std::optional<Currency> feleseg, int gyermekek);
// The percentage of the pension minimum, halves to even.
Currency SzamoltHatar(int szazalek, Currency nyugdijMinimum);

// Whether the person born on szulido is past the 35th birthday on the submission date.
bool Betoltotte35(const QDate &szulido, const QDate &beadas);

// What the checks before saving look at.
struct Adatok {
    QString ferjNev, felesegNev;
    QDate ferjSzul, felesegSzul;
    QString elbiralas; // 'F', 'E', 'N'
    QDate datum; // submission
    bool vanLakcim = true; // the applicant has a permanent address
    std::optional<Currency> hatar; // the computed limit, when shown
    Currency egyFoJov;
    int szazalek = 300;
    QDate beadasHatarido;
    QDate elbiralasHatarido;
    QDate lakhelyTol1, lakhelyTol2;
};
// The first failing check.
struct Hiba {
    QString uzenet;
    bool elutasito = false; // the judgement turns 'N'
    bool korOk = false; // the rejection reason becomes the age rule's
    bool lakhelyFokusz = false; // the first page and the husband's residence date
};
// The checks in their order (the earlier local benefit of a spouse aside). The one-year residence
// rule of an accepted application rejects only when neither spouse has lived or worked in the
// settlement for a year before the judging deadline.
std::optional<Hiba> Ellenorzes(const Adatok &a);

// The earlier local benefit of a spouse: the person's grant, of a kind other than 4000 and 5030,
// with a payment item whose due month starts before the judging deadline (the earliest such
// grant). The warning naming the kind, file number and payment start; none without one.
std::optional<Hiba> HelyiEllatas(const QSqlDatabase &db, int ugyfelID, const QString &nev,
                                 const QDate &elbiralasHatarido);

// --- the applicant's household ---
struct Szemely {
    int ugyfelID = 0;
    QString nev, szulHely, anyjaNeve, munkahely, foglalkozas, munkahelyCim, allandoLakcim, tartozkodasiHely;
    QDate szulIdo;
    QString neme; // '1' man, '2' woman
};
struct Haztartas {
    std::optional<Szemely> ferj, feleseg;
    QList<Szemely> gyermekek, egyebek;
};
// The couple (the applicant's own role a spouse's or a parent's), the children and the other
// members of the applicant's household; empty when the applicant is in none.
Haztartas HaztartasAdatok(const QSqlDatabase &db, int ugyfelID);
// The applicant's household; 0 when none.
int UgyfelHaztartasa(const QSqlDatabase &db, int ugyfelID);
// "Háztartás adatai" for an applicant in no household: a household recorded by the user with
// the applicant as its member from the birth date ('apa' for a man, 'anya' for a woman), in one
// transaction; nothing when the applicant is in a household meanwhile. The household's id.
int UjHaztartas(const QSqlDatabase &db, int ugyfelID, int rogzitoID);

// --- wealth rows and loans ---
struct VagyonSor {
    Currency forgErtek;
    int telepulesID = 0;
    std::optional<int> utcaID;
    QString hazszam;
    int megjelolesID = 0;
    bool haszonJogNT = false;
    std::optional<Currency> haszonJogNTForgErtek;
    QString helyrajziSzam;
    int tulajdonos = 0; // 1 husband, 2 wife
};
struct KolcsonSor {
    int fajtaID = 0;
    Currency osszeg;
};
// The frames' queries: the rows of an application (parameter :id), by market value and amount
// descending, and the two kinds' code tables by name.
QString VagyonNyilSql();
QString KolcsonokSql();
QString MegjelolesekSql(const Dialect &d);
QString KolcsonFajtakSql(const Dialect &d);
// The warning of a wealth row with neither street nor parcel number; empty when it may be stored.
QString VagyonSorHiba(const VagyonSor &sor);
// The owner list's texts: "A férj" / "A feleség", with ": " and the names once they are known.
QString TulajdonosSzoveg(int tulajdonos, const QString &ferjNev, const QString &felesegNev);
// The remaining-work text of an application; empty when there is none.
QString EpitesiMunkak(const QSqlDatabase &db, int palyazatID);
// The application's rows, by market value and amount descending.
QList<VagyonSor> VagyonSorok(const QSqlDatabase &db, int palyazatID);
QList<KolcsonSor> KolcsonSorok(const QSqlDatabase &db, int palyazatID);
// An application's save in one transaction: postApplication writes the row and returns its key;
// then its remaining-work text and its wealth rows and loans are written anew.
void PalyazatMentese(const QSqlDatabase &db, const std::function<int()> &postApplication, const QString &epitesiMunkak,
                     const QList<VagyonSor> &vagyon, const QList<KolcsonSor> &kolcsonok);

} // namespace PalyazatService
