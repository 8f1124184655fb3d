#pragma once
// TQR_Kerelem, the application list ("Kérelem"): three lines per application and the amount
// ("Osszeg") carried over and totalled as on the grant list; an amount that is no number
// prints and counts as 0.

#include "welfare/ui/lists/ListaQRBase.h"

class TQR_Kerelem : public TqrListaBase {
    Q_OBJECT
public:
    explicit TQR_Kerelem(TListaParams *params);

protected:
    TQR_Kerelem(TListaParams *params, QPageLayout::Orientation orientation);
    ReportLabel *qrCim = nullptr;

private:
    void build();
};

bool PrintKerelemReport(TListaParams *params, bool bPrint);
