#pragma once
// Consumption units and the income per unit: the ratio rows (EllFogyArany), the unit rule in
// exact ten-thousandths, the members of a calculation (filled from a household, a month of an
// application's or grant's member rows or the window's monthly income snapshot), the previous
// incomes, the count-up, the checks, the note and the recorded calculation (EllLftParameter).
// The windows TfrmFogyEgyseg and TfrmCalcFE show what this computes.

#include "platform/core/Currency.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

// The day from which the unit replaces the head count.
inline const QDate FogyEgysegKezdete = QDate(2011, 9, 1);

// A half to the even neighbour, to whole units.
Currency kerekitesParosra(Currency value);

// One ratio row of EllFogyArany.
struct FogyArany {
    int ID = 0;
    QDate Ervenyes;
    Currency Nagyk1st, Nagyk2nd, NagykMore, Kisk1st, Kisk2nd, KiskMore, NagykEmelt, KiskEmelt;
    bool First = false;
};

// The five counts of the unit rule.
struct FogyLetszam {
    int Nagykoru = 0;
    int Kiskoru = 0;
    int NagykoruFogy = 0;
    int KiskoruFogy = 0;
    int EgyedulNevel = 0;

    int Egyuttlakok() const { return Nagykoru + Kiskoru; }
};

// The unit of the counts by the ratio row, exact (a missing row counts every ratio as 0).
Currency fogyasztasiEgyseg(const std::optional<FogyArany> &arany, const FogyLetszam &l);
// The unit as the window shows and stores it: the shortest decimal form with a point.
QString fogyasztasiEgysegSzoveg(Currency egyseg);
// Whether the unit replaces the head count: the reference date from the day on, and, for a
// calculation outside an application, today too.
bool fogyEgysegMod(const QDate &datum, bool kerelem, const QDate &ma = QDate::currentDate());
// Income per unit (or per person outside the unit mode): 0 when there are no co-residents; a
// unit of 0 divides as 1. Ten-thousandths, halves away from zero; not rounded further.
Currency egyFoJovedelem(Currency osszJov, int egyuttlakok, Currency egyseg, bool fogyMod);

// One member of the calculation (a row of the members table).
struct FogyTag {
    int TagID = 0;
    QString ugyfelnev;
    QDate szulido;
    QString taj;
    Currency jovedelem;
    bool kell = true;
    bool Kiskoru = false;
    bool Fogyatek = false;
    bool EgyedulNevel = false;
    Currency JovMunkaviszony, JovTarsas, JovTappenz, JovNyug, JovMugy, JovEgyeb;
};

// A row of the caller's change dataset: empty values change nothing on a refresh.
struct FogyValtozas {
    int UgyfelID = 0;
    QString ugyfelnev;
    QDate Szulido;
    std::optional<Currency> Income, IncomeWage, IncomeBusiness, IncomeSick, IncomeRetired, IncomeAutonomy, IncomeOther;
    std::optional<bool> kell, Kiskoru, Fogyatek, EgyedulNevel;
};

// The change rows of the members (every value given), and the members of change rows.
QList<FogyValtozas> valtozasokTagokbol(const QList<FogyTag> &tagok);
QList<FogyTag> tagokValtozasokbol(const QList<FogyValtozas> &valtozasok);

// The count-up of the summary page over the counted members.
FogyLetszam fogyLetszam(const QList<FogyTag> &tagok);
int szamoltTagok(const QList<FogyTag> &tagok);
// The counted members' incomes summed and rounded half to even (0 when none).
Currency osszJovedelem(const QList<FogyTag> &tagok);

// The first failing check of OK, empty when they pass (caption "HIBA!").
QString fogyEgysegHiba(int egyuttlakok, const FogyLetszam &l, bool fogyMod);

// The figures of one calculation.
struct FogyEredmeny {
    Currency OsszJov;
    int Egyuttlakok = 0;
    FogyLetszam Letszam;
    Currency Egyseg;
    Currency EgyFoJov;
    bool FogyMod = true;
};

// The note lines: the date of today, in unit mode the counts and the unit, the total, the
// co-residents, the income per head and the summary text.
QStringList fogyEgysegMegjegyzes(const FogyEredmeny &e, const QString &osszegzes,
                                 const QDate &ma = QDate::currentDate());
// Whether the note is written: the user's switch or the office's.
bool kellMegjegyzes(const QString &lftCalc2Txt, bool irodaiBeallitas);
// The user's note switch as stored: "1" on, another non-empty value off, empty on.
bool megjegyzesKapcsolo(const QString &lftCalc2Txt);
// The summary text of the members.
QString fogyOsszegzes(const QString &nev, const QDate &datum, int ugyfelId, const QList<FogyTag> &tagok);

// A missing ratio row on the reference date.
QString fogyAranyHianyUzenet(const QDate &datum);

// The month key yyyymm of a date.
inline int eloirasHonap(const QDate &d)
{
    return d.year() * 100 + d.month();
}

// The household figures of SzeUgyfelHaztartasAdatokLF and the household row.
struct FogyHaztartas {
    bool van = false;
    QVariant Lakasnagysag;
    Currency OsszJovedelem;
    int Egyuttlakok = 0;
    int Gyermekek = 0;
};

// Replaces the calculation rows of the instance key with one: the figures (OsszJov,
// Eggyuttlakok, ElismertKOltseg, Lakasnagysag, szorzo, alsohatar, felsohatar, TamogatasMerteke,
// szorzo2, Alaposszeg, as the engine takes them), then the counts and the unit.
void lftParameterIras(const QSqlDatabase &db, qint64 handle, const QVariantList &szamok, const FogyLetszam &l,
                      Currency egyseg);

// The latest recorded calculation of an application or a grant.
struct FogyParameter {
    Currency OsszJov;
    int Eggyuttlakok = 0;
    FogyLetszam Letszam;
    Currency Egyseg;
};

class FogyEgysegService {
public:
    explicit FogyEgysegService(const QSqlDatabase &db);

    // The ratio row valid on the date: the latest Ervenyes not after it.
    std::optional<FogyArany> Arany(const QDate &datum) const;

    QString UgyfelNev(int ugyfelId) const;
    // The client of an application or a grant.
    QVariant KerelemUgyfel(int kerelemId) const;
    QVariant FelvetelUgyfel(int felvetelId) const;
    // Whether a grant was made from the application.
    bool KapcsolodoTamogatas(int kerelemId) const;
    FogyHaztartas Haztartas(int ugyfelId, const QDate &datum) const;
    std::optional<FogyParameter> LegutobbiParameter(bool kerelem, int kulcs) const;

    // The members to start from: a grant's month in the snapshot, an application's month of
    // EllLftUgyfelParam, else the household with the incomes valid today and minors by birth.
    QList<FogyTag> KezdoTagok(int ugyfelId, bool kerelem, int kulcs, qint64 snapshot, const QDate &datum) const;
    // The household's members joined to the snapshot (minor by the relationship "gyermek"),
    // overridden by the change rows' values.
    QList<FogyTag> FrissitettTagok(int ugyfelId, qint64 snapshot, const QList<FogyValtozas> *valtozasok) const;
    // Each member's latest earlier values: its latest member row or its latest income row.
    void ElozoJovedelmek(QList<FogyTag> &tagok) const;

    // The month's member rows written to the snapshot (the month's rows replaced; the record
    // keys of the snapshot's rows kept). A snapshot key of 0 writes nothing.
    void SnapshotIras(qint64 snapshot, const QDate &datum, const QList<FogyTag> &tagok) const;
    QList<FogyTag> SnapshotTagok(qint64 snapshot, int honap) const;

    // The calculation recorded for the caller under the instance key: the instance's earlier
    // rows replaced, another instance's rows left.
    void ParameterIras(qint64 handle, const FogyEredmeny &e) const;

private:
    QList<FogyTag> tagok(const QString &sql, const QVariantList &binds) const;

    QSqlDatabase m_db;
};
