#pragma once
// Co-residents and the per-capita income: the persons living with the client (the members of
// its household, or of its family in family mode) with their monthly incomes (SzeUgyfelJov),
// the refresh from the household or family, the storing of a calculation's rows (pending rows
// under the caller's token, or rows of the application or grant) and the per-capita income.
// The dialog Tfrm_Egyuttlakok shows what this computes.

#include "platform/core/Currency.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

// One person of the calculation (a row of the dialog's work list).
struct EgyuttlakTag {
    int TagID = 0;
    QString ugyfelnev;
    QDate szulido;
    bool kell = true;
    Currency Jovedelem;
    Currency IncomeWage, IncomeBusiness, IncomeSick, IncomeRetired, IncomeOther, IncomeAutonomy;
};

// What the caller hands to the dialog.
struct EgyuttlakokParams {
    int HaztartasID = 0; // household, or family in family mode
    int UgyfelID = 0;
    bool Csalad = false;
    int FelvetelID = 0; // 0: the caller has no grant
    int KerelemID = 0; // 0: the caller has no application
    qint64 Handle = 0; // the caller's session token
    int JoinType = 0;

    bool Fuggo() const { return FelvetelID == 0 && KerelemID == 0; }
};

// The exact quotient of the counted persons' totals by their number (ten-thousandths, halves
// away from zero); 0 when nobody counts.
Currency egyFoJovedelemHanyados(const QList<EgyuttlakTag> &tagok);
// The per-capita income handed back on OK: the quotient with a half going upwards, 0 when
// negative.
qint64 egyFoJovedelem(const QList<EgyuttlakTag> &tagok);
// The per-capita income of the printout: the quotient rounded half to even.
qint64 egyFoJovedelemNyomtatas(const QList<EgyuttlakTag> &tagok);
// The number of counted persons.
int szamoltSzemelyek(const QList<EgyuttlakTag> &tagok);

class EgyuttlakokService {
public:
    explicit EgyuttlakokService(const QSqlDatabase &db);

    // The persons to start from. Without keys: the household's (family's) members with their
    // rows of the client's latest calculation; with a key: the record's rows of the join type
    // whose person is a member. Sorted by name.
    QList<EgyuttlakTag> Tagok(const EgyuttlakokParams &p) const;
    // The members of the client's household (family: living with it) not yet in the list,
    // with their latest income row; returns the list with them added, sorted by name.
    QList<EgyuttlakTag> Frissites(const EgyuttlakokParams &p, const QList<EgyuttlakTag> &tagok) const;
    // Stores the rows in one transaction: the earlier rows of the join type (pending rows of
    // the token, or the record's rows) replaced; persons not counted stored with Kell 0.
    void Tarolas(const EgyuttlakokParams &p, const QList<EgyuttlakTag> &tagok) const;

private:
    QList<EgyuttlakTag> tagok(const QString &sql, const QVariantList &binds) const;

    QSqlDatabase m_db;
};
