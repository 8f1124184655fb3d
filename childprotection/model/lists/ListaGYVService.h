#pragma once
// The child-protection benefit listing's settings without widgets: its five list types, the
// column table of each (type 0 in two forms) and the statement parts the checked rows give.
// The rows are the list builder's (ListaService.h); the disadvantaged-status rows join the
// status view "H3" to the client view "UV" as an outer join, so clients without a status period
// are listed with those columns empty.

#include "welfare/model/lists/ListaService.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace ListaGYV {

// The list types by their index in the type box.
enum Tipus {
    IDX_Nincs = -1,
    IDX_Nevsor = 0,
    IDX_ReszlLista = 1,
    IDX_EgyszLista = 2,
    IDX_KepviseloLista = 3,
    IDX_Kerelem = 4
};
// The row that types 1 and 3 load unchecked ("Megállapítás elbírálása", "Összeg").
inline constexpr int IDX_Kikapcsolt = 10;

// The type captions, by index.
QStringList tipusok();
// The type's column table (type 0: the client-only table when csakUgyfel); empty for no type.
QList<ListaService::Mezo> mezoTabla(int tipus, bool csakUgyfel);
// The base source of a type: the application for type 4, the client for a client-only names
// list, else the grant.
QString alapFrom(int tipus, bool csakUgyfel);
// Rebuilds sql from the ticked items in their order; the status view's join follows the client
// view, which it brings in (joined to the base source) when no ticked item did.
void RefreshSQL(TSQLParams &sql, int tipus, bool csakUgyfel, const QList<ListaService::Tetel> &tetelek);

} // namespace ListaGYV
