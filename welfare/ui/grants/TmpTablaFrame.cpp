/*
 * Gives the frames over a grant's temporary table their shared lookups and row-moving calls. A
 * frame reads the grant's key from its master dataset, and Mozgatas binds that key and the table
 * name to a mover, so that the holder of the result later supplies just a connection and nState.
 */
#include "welfare/ui/grants/TmpTablaFrame.h"

#include "common/model/base/DataModule.h"
#include "database/Routines.h"
#include "platform/data/Dataset.h"

#include <QStringList>

namespace tmptablaframe {

Dataset *PenznemLista(QObject *owner)
{
    auto *q = new Dataset(owner);
    q->setObjectName(QStringLiteral("qPenznem"));
    q->setSql(QStringList{QStringLiteral("SELECT PenznemID, RovidNev"), QStringLiteral("FROM Penznem"),
                          QStringLiteral("ORDER BY RovidNev")});
    return q;
}

QVariant MesterErtek(const Dataset *master, const char *name)
{
    if (!master || !master->isActive())
        return {};
    const Field *f = master->findField(QString::fromLatin1(name));
    return f ? f->value() : QVariant();
}

QVariant Felvetel(Dataset *master)
{
    // An inserted grant counts as having no key, even if its row already holds a value.
    if (!master || !master->isActive() || master->state() == DatasetState::Insert || master->isEmpty())
        return QVariant();
    return MesterErtek(master, "FelvetelID");
}

int FelvetelSzam(const QVariant &felvetelID)
{
    return felvetelID.isNull() || !felvetelID.isValid() ? 0 : felvetelID.toInt();
}

Mozgato FrameMozgato(FelvetelFrame frame)
{
    return [frame](const QSqlDatabase &db, const QString &table, const QVariant &felvetelID, int nState) {
        return FelvetelFrameMove(db, frame, table, felvetelID, nState);
    };
}

TMoveProcedure Mozgatas(const Mozgato &mozgato, const QString &table, const QVariant &felvetelID)
{
    TMoveProcedure sp;
    // Captured by value, because the procedure is run after this function's arguments are gone.
    sp.Procedure = [mozgato, table, felvetelID](const QSqlDatabase &db, int nState) {
        return mozgato(db, table, felvetelID, nState);
    };
    return sp;
}

QVariant Keres(Dataset *ds, const QString &keyField, const QVariant &key, const QString &result)
{
    if (!ds || !ds->isActive() || key.isNull() || !key.isValid())
        return {};
    // A negative row means the key was not found; valueAt reads the found row without moving the
    // dataset's current one.
    const int row = ds->findRow(keyField, key);
    const Field *f = row < 0 ? nullptr : ds->findField(result);
    return f ? f->valueAt(row) : QVariant();
}

void TablaEldobasa(const Mozgato &mozgato, const QString &table)
{
    if (table.isEmpty() || !DataModule1 || !DataModule1->adbOmnira().isOpen())
        return;
    // Dropping concerns the table and no particular grant, hence the null key.
    mozgato(DataModule1->adbOmnira(), table, QVariant(), 3);
}

} // namespace tmptablaframe
