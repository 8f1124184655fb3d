/*
 * Maps the type numbers 1 to 6 to column names by their position in one fixed list, and lists the
 * years found in the common table.
 */
#include "registry/model/numbering/IktOnkormTipus.h"

#include "platform/data/SqlRows.h"
#include "platform/data/SqlRun.h"

#include <QSqlQuery>

namespace IktOnkormTipus {

QString HibasTipus(const QString &fieldname)
{
    return QStringLiteral("Hibás önkormányzat típus: %1").arg(fieldname);
}

const QStringList &Oszlopok()
{
    // The order carries the meaning: moving an entry would change the column of every type number
    // after it.
    static const QStringList oszlopok = {QStringLiteral("I_Megyei"),   QStringLiteral("II_Fovarosi"),
                                         QStringLiteral("III_Megyei"), QStringLiteral("IV_keruleti"),
                                         QStringLiteral("V_Varosi"),   QStringLiteral("VI_Kozsegi")};
    return oszlopok;
}

QString Oszlop(int tipusID)
{
    // Type 1 is index 0; 0 or 7 gives an empty name.
    return tipusID >= 1 && tipusID <= Oszlopok().size() ? Oszlopok().at(tipusID - 1) : QString();
}

bool Egyezik(int tipusID, const QString &fieldname)
{
    const QString oszlop = Oszlop(tipusID);
    // Without the empty check an unknown type would match a blank field name.
    return !oszlop.isEmpty() && oszlop.compare(fieldname.trimmed(), Qt::CaseInsensitive) == 0;
}

QList<int> KozosEvek(const QSqlDatabase &db)
{
    return runIntColumn(
        db, QStringLiteral("SELECT DISTINCT Ev FROM IktIrattariJelkozos WHERE Ev IS NOT NULL ORDER BY Ev DESC"));
}

} // namespace IktOnkormTipus
