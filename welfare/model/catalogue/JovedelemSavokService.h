#pragma once
// Income bands of band-based benefit amounts (TTEgyfoJovSavok): the benefit kinds that use
// bands, their legal titles, the extra conditions a program offers, the limits and amounts
// computed from a percentage of the pension minimum and the overlap check of a band. The
// window TfJovedelemSavok edits the bands with these rules.

#include "platform/core/Currency.h"

#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <optional>

// What the readers take an empty upper limit for.
inline constexpr Currency JovSavFelsoHatarNelkul = Currency::fromInt(99999999);

// A benefit kind with band-based amounts.
struct JovSavEllatas {
    int EllFormaID = 0;
    QString Nev; // the full name
    int JovSzamolas = 0; // 0 per person, 1 per consumption unit
};

// One band as the window edits it.
struct JovSav {
    int ID = 0; // 0 for a new band
    int EllformaID = 0;
    std::optional<Currency> JovSavMin, JovSavSzazalekMin;
    bool JovSavMinPlus1 = false;
    std::optional<Currency> JovSavMax, JovSavSzazalekMax;
    bool JovSavMaxMinus1 = false;
    std::optional<Currency> Osszeg, OsszegSzazalek;
    bool JogcimOsszegSet = false;
    int PlusFeltetel = 0; // NULL read as 0
};

// Percent of the pension minimum, to ten-thousandths (halves away from zero), not rounded to
// forints.
Currency jovSavSzazalekbol(Currency szazalek, Currency nyugdijminimum);
// The lower limit (+1 when asked), the upper limit (-1 when asked) and the base amount of
// their percentages; nullopt while the percentage is empty.
std::optional<Currency> jovSavAlsoHatar(const JovSav &s, Currency nyugdijminimum);
std::optional<Currency> jovSavFelsoHatar(const JovSav &s, Currency nyugdijminimum);
std::optional<Currency> jovSavAlaposszeg(const JovSav &s, Currency nyugdijminimum);
// Every limit or amount whose percentage is given recomputed (the saving's second step).
void jovSavSzamolas(JovSav &s, Currency nyugdijminimum);

// The extra conditions a program offers: 1 "családos", and 3 in the welfare and
// child-protection programs with their wording.
QList<QPair<int, QString>> jovSavPlusFeltetelek(int programType);

// The information box of an overlapping band.
QString jovSavAtfedesUzenet();
// The warning of an insert before a kind is chosen.
QString jovSavNincsEllatasUzenet();
// The two-line warning of a program without band-based kinds.
QString jovSavNincsBeallitasUzenet();

class JovedelemSavokService {
public:
    explicit JovedelemSavokService(const QSqlDatabase &db);

    // The active kinds of the program with band-based amounts (5001-5999, 1201, 1101), by name.
    QList<JovSavEllatas> Ellatasok(int programType) const;
    // The active legal titles of a kind, by name.
    QList<QPair<int, QString>> Jogcimek(int ellFormaID) const;
    // Whether another band of the kind with the same extra condition overlaps the band's
    // limits (both inclusive; an empty upper limit on either side reads as 99,999,999).
    bool Atfedes(const JovSav &s) const;

private:
    QSqlDatabase m_db;
};
