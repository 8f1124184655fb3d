#pragma once
// Tfrmfoszamallapot "Főszám állapotai" (right 11043): the states of main numbers
// (IKTFoszamallapot) with the nine flags that decide what may be done with a case in a state.
// A new state's key is taken by AllapotService inside the save's transaction.

#include "registry/ui/lists/AllapotZimraIkt.h"
#include "platform/ui/DesignerForm.h"
#include "ui_Foszamallapotai.h"

class Tfrmfoszamallapot : public TfrmAllapotZimraIkt, public DesignerForm<Ui::Tfrmfoszamallapot> {
    Q_OBJECT
public:
    Tfrmfoszamallapot(QObject *AOwner, int nUser, int nType, int nFormStyle);
    static const RegisterDescription &Description();
};

Tfrmfoszamallapot *ShowFoszamallapotFrm(QObject *pOwner, int nUser, bool bOneFrm);
