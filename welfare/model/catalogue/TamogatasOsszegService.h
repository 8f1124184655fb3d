#pragma once
// Dated amounts of legal titles (EllJogcimOsszeg): the amount valid on a date, the two
// "Számol" computations and the checks before an amount row of the title frame is saved.
// The frame edits the rows of one title in a temporary table; the routine
// EllTamogatasOsszegMove copies them (see registerGyvszocRoutines()).

#include "platform/core/Currency.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <optional>

// Fee mode belongs to the two meal kinds; every other kind computes from the pension minimum.
enum class TamogatasOsszegMod { Nyugdijminimum, TeritesiDij };
TamogatasOsszegMod TamogatasOsszegModFor(int ellFormaID);

// pct percent of base, rounded to whole forints with halves to even.
Currency SzazalekKerekitve(Currency base, double pct);

// One amount row as the frame edits it; an empty optional is an empty field.
struct TamogatasOsszegSor {
    QDateTime Kezdete;
    std::optional<Currency> Osszeg;
    QVariant KepletID;
    QVariant PenznemID;
    std::optional<double> Szazalek;
    std::optional<Currency> TeritesiDij;
    std::optional<double> TeritesiDijSzazalek;
};

// The title's limits (MinOsszeg, MaxOsszeg); empty means no limit.
struct JogcimHatarok {
    std::optional<Currency> Min;
    std::optional<Currency> Max;
};

class TamogatasOsszegService {
public:
    explicit TamogatasOsszegService(const QSqlDatabase &db);

    // Steps 1-3 before a row is saved: currency 1 and no formula, the other mode's fields
    // emptied, the amount computed (from the fee, or from the pension minimum valid before the
    // start). Empty on success; otherwise the message of a pension minimum that is missing,
    // the row keeping what was typed.
    QString Elokeszit(TamogatasOsszegSor &sor, TamogatasOsszegMod mod) const;
    // Steps 5-6: the start must differ from every other row's start of the title (time
    // included), and the amount must lie within the title's limits. Empty when it passes,
    // otherwise the warning.
    static QString Ellenoriz(const TamogatasOsszegSor &sor, const QList<QDateTime> &masikKezdetek,
                             const JogcimHatarok &hatarok);
    // Step 7: a fee row shows its fee percentage in the percentage column.
    static void Befejez(TamogatasOsszegSor &sor);

    // A limit in the form the message shows it: the number without grouping, decimal comma,
    // no trailing zeros; empty when not set.
    static QString HatarSzoveg(const std::optional<Currency> &value);

    // The starts of the rows of the frame's temporary table (a "temp_" name), but the row whose
    // TempTableID is kiveve (none when null).
    QList<QDateTime> TablaKezdetei(const QString &tempTable, const QVariant &kiveve) const;

    // The amount of the title valid on the date: the row with the latest Kezdete not after it.
    std::optional<Currency> GetJogcimAlapOsszeg(int jogcimID, const QDateTime &datum) const;

private:
    QSqlDatabase m_db;
};
