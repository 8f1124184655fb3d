#pragma once
// The rows of the two filing-plan reports. The year is bound; the valid code comes from the
// schema's IKtIrattaritetelszamGeneralas and the case number is put together by the dialect's
// concatenation.
//
// - Irattarijelek: the active archive items of a year (ID, IktAgazatID, ervenyeskod,
//   Megnevezes, Bmjel, ugytipus, AGAgazat, AGNev), the items without a branch first, then by
//   branch code and code.
// - Foszamok: the year's main numbers with an archive item (ugyiratszam, IFTargy,
//   NevTeljesCim, IrattariKod with the item's Kod standing in for a NULL valid code,
//   IrattariNev), by IrattariKod.

#include "platform/data/RowSet.h"

#include <QSqlDatabase>
#include <QString>

class Dialect;

class IrattarijelRptService {
public:
    explicit IrattarijelRptService(QSqlDatabase db);

    static QString IrattarijelekSql();
    static QString FoszamokSql(const Dialect &d);

    RowSet Irattarijelek(int ev) const;
    RowSet Foszamok(int ev) const;

private:
    QSqlDatabase m_db;
};
