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
#include <optional>

class TDataModule1;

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
Beallitasok BeallitasokBetoltese(TDataModule1 &dm);
// Writes each parameter whose value differs from the loaded one, only with the modify right;
// returns the names written.
QStringList BeallitasokMentese(TDataModule1 &dm, const Beallitasok &betoltott, const Beallitasok &aktualis,
                               bool modosithat);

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

} // namespace PalyazatService
