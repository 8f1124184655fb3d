#pragma once
// TQR_KerelemLFT, the housing-support application list ("Kérelem Települési
// Lakásfenntartásihoz"): the application list on a landscape page with a fourth line of the
// support's figures.

#include "welfare/ui/lists/LKerelemQR.h"

class TQR_KerelemLFT : public TQR_Kerelem {
    Q_OBJECT
public:
    explicit TQR_KerelemLFT(TListaParams *params);
};

bool PrintKerelemLFTReport(TListaParams *params, bool bPrint);
