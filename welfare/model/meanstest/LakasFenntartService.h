#pragma once
// What the housing-maintenance support dialog reads and writes besides the members: the legal
// title's limits, the latest recorded flat size, the recorded calculation (EllLftParameter,
// under the program's instance key), the minor flags of the snapshot and the check that the
// snapshot still holds the client's household.

#include "welfare/model/meanstest/FogyEgysegService.h"

#include <QHash>
#include <QSqlDatabase>
#include <QVariant>

// One recorded calculation, as the dialog shows its values.
struct LftParameterSor {
    Currency OsszJov;
    int Egyuttlakok = 0;
    Currency ElismertKoltseg;
    Currency Lakasnagysag;
    int Szorzo = 0;
    int Alsohatar = 0;
    int FelsoHatar = 0;
    int TamogatasMerteke = 0; // TM × 100
    Currency KepletSzorzo;
    FogyLetszam Letszam;
    Currency Egyseg;
    Currency Alaposszeg;
};

// A value with three decimals and a decimal point ("55.000").
QString lftHaromTizedes(Currency c);

class LakasFenntartService {
public:
    explicit LakasFenntartService(const QSqlDatabase &db);

    // The minimum and maximum of a title (0 and 99 000 000 without a title or a row).
    std::pair<Currency, Currency> Hatarok(const QVariant &jogcimId) const;
    // The flat size of the latest recorded calculation of an application or a grant.
    std::optional<Currency> LegutobbiLakasnagysag(bool kerelem, int kulcs) const;
    // The instance's earlier rows replaced by this one, in one transaction.
    void ParameterIras(qint64 handle, const LftParameterSor &p) const;
    // The minor flag of each member in its latest snapshot row.
    QHash<int, bool> SnapshotKiskoruak(qint64 snapshot) const;
    // The snapshot holds a member outside the client's household, or the household has a
    // member without a snapshot row. False for an empty snapshot.
    bool SnapshotElter(int ugyfelId, qint64 snapshot) const;

private:
    QSqlDatabase m_db;
};
