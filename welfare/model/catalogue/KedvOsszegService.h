#pragma once
// Statutory amounts (KedvOsszeg): one lookup per reader of the old-age pension minimum, side by
// side, since each reader has its own rule, and the start of the window's list. A lookup that
// needs a row and finds none raises KedvOsszegHiany, whose message names the row to fill in.

#include "platform/core/Currency.h"
#include "platform/data/Dataset.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <optional>

// The statutory variable of the old-age pension minimum.
inline constexpr int KedvValtozoOregsegiNyugdijminimum = 1;
// The pension minimum a title's limits are computed from when the table holds no earlier row.
inline constexpr Currency JogcimHatarAlapNyugdijminimum = Currency::fromInt(28500);

// A calculation found no statutory amount to compute from.
class KedvOsszegHiany : public DatasetError {
public:
    using DatasetError::DatasetError;
};

class KedvOsszegService {
public:
    explicit KedvOsszegService(const QSqlDatabase &db);

    // Means-test and housing-support calculators: the row of variable 1 with the latest
    // Kezdete not after the date (the date's midnight).
    std::optional<Currency> SzamoloNyugdijminimum(const QDate &datum) const;
    // The same; raises KedvOsszegHiany when there is no such row.
    Currency SzamoloNyugdijminimumKell(const QDate &datum) const;

    // Limits of a legal title: the row of any variable with the latest Kezdete before the
    // moment; JogcimHatarAlapNyugdijminimum when there is none.
    Currency JogcimHatarNyugdijminimum(const QDateTime &most) const;

    // Amount rows of a legal title: the row of any variable with the latest Kezdete strictly
    // before the row's start.
    std::optional<Currency> JogcimOsszegNyugdijminimum(const QDateTime &kezdete) const;

    // Housing grant and income-band settings: the row with the latest Kezdete of the table.
    std::optional<Currency> LegutolsoKedvOsszeg() const;
    // The same; raises KedvOsszegHiany when the table is empty.
    Currency LegutolsoKedvOsszegKell() const;

    // The first day of the latest start year of the table (the window lists that year's
    // rows); invalid when the table is empty.
    QDateTime LegutolsoEvKezdete() const;

    // The message of a missing pension minimum for the date (any date when invalid).
    static QString HianyUzenet(const QDate &datum);

private:
    std::optional<Currency> osszeg(const QString &where, const QVariantList &binds) const;

    QSqlDatabase m_db;
};
