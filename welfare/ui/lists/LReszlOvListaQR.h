#pragma once
// TqrReszlOvLista, the simple list ("Egyszerű lista"): three lines per row, every column only
// over a field the statement delivers, and the amount's carry-over and total; its footer
// counts the rows printed so far ("tételek összesen").

#include "welfare/ui/lists/ListaQRBase.h"

class TqrReszlOvLista : public TqrListaBase {
    Q_OBJECT
public:
    explicit TqrReszlOvLista(TListaParams *params);
};

bool PrintReszlOvListaReport(TListaParams *params, bool bPrint);
