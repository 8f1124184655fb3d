/*
 * Builds the client list and the grid wiring that the dialogs share. The dataset is returned
 * closed, with its SQL and common fields set, so the caller can declare its extra columns and fill
 * the table before opening it. The grid part reports clicks and changes no data itself.
 */
#include "common/ui/clients/KepviseltekGrid.h"

#include "common/model/base/DataModule.h"
#include "platform/data/DataSource.h"
#include "platform/data/Dialect.h"
#include "platform/ui/DBGrid.h"

Dataset *KepviseltekLista(QObject *parent, const QSqlDatabase &db, const QString &tabla, const QString &tobbiOszlop)
{
    auto *list = new Dataset(parent);
    list->setObjectName(QStringLiteral("quKepviseltek"));
    list->setConnectionName(TDataModule1::adbOmniraName);
    // tobbiOszlop and tabla are pasted in as SQL text, so "kell" simply becomes the fifth selected
    // column. UgyfelID as second sort key keeps clients with equal names in the same order after
    // each refresh.
    list->setSql(QStringLiteral("SELECT UgyfelID, UgyfelNev, szulido, AnyjaNeve, %1 FROM %2 ORDER BY %3, UgyfelID")
                     .arg(tobbiOszlop, tabla, Dialect::of(db).collateHu(QStringLiteral("UgyfelNev"))));
    list->addField(QStringLiteral("UgyfelID"), FieldKind::Integer).setVisible(false);
    list->addField(QStringLiteral("UgyfelNev"), FieldKind::String, 100).setDisplayLabel(QStringLiteral("Ügyfél neve"));
    list->addField(QStringLiteral("szulido"), FieldKind::Date)
        .setDisplayLabel(QStringLiteral("Születési idő"))
        .setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
    list->addField(QStringLiteral("AnyjaNeve"), FieldKind::String, 100).setDisplayLabel(QStringLiteral("Anyja neve"));
    return list;
}

DataSource *KepviseltekRacs(QObject *parent, DBGrid *grid, Dataset *list,
                            const std::function<void(int row, int column)> &kattintas)
{
    auto *source = new DataSource(list, parent);
    grid->setDataSource(source);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // setItemDelegate does not take ownership, so the grid is given as parent to delete the
    // delegate.
    grid->setItemDelegate(new KepviseltekPipaDelegate(grid->datasetModel(), grid));
    // With parent as context the connection ends when parent is destroyed, so kattintas is not
    // called on a dialog that is gone.
    QObject::connect(grid, &QAbstractItemView::clicked, parent,
                     [kattintas](const QModelIndex &i) { kattintas(i.row(), i.column()); });
    return source;
}
