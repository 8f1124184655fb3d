/*
 * Opens the grid's statement through openPenzzel; an exception closes a dataset left active and
 * becomes false instead of reaching the caller.
 */
#include "welfare/ui/lists/ListaEredmenyFrame.h"

#include "welfare/model/lists/ListaService.h"

TframeListaEredmeny::TframeListaEredmeny(QWidget *parent)
    : TframeSelect(parent)
{
}

bool TframeListaEredmeny::openSql(const QString &sql)
{
    try {
        ListaService::openPenzzel(*qSelect, sql);
    } catch (const std::exception &) {
        if (qSelect->isActive())
            qSelect->close();
        return false;
    }
    return qSelect->isActive();
}
