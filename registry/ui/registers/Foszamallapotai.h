#pragma once
// Tfrmfoszamallapot "Főszám állapotai" (right 11043): the states of main numbers
// (IKTFoszamallapot) with the nine flags that decide what may be done with a case in a state.
// A new state's key is taken by AllapotService inside the save's transaction.

#include "registry/ui/lists/AllapotZimraIkt.h"

class DBCheckBox;
class DBEdit;
class QGroupBox;

class Tfrmfoszamallapot : public TfrmAllapotZimraIkt {
    Q_OBJECT
public:
    Tfrmfoszamallapot(QObject *AOwner, int nUser, int nType, int nFormStyle);
    static const RegisterDescription &Description();

    QWidget *TSBeallitasok = nullptr;
    DBEdit *edMegnevezes = nullptr;
    QGroupBox *gbAllapot = nullptr;
    // In the order of the group box.
    DBCheckBox *cbCanModify = nullptr, *cbCanDelete = nullptr, *cbCanClose = nullptr, *cbCanLookUp = nullptr,
               *cbCanOpen = nullptr, *cbCanRent = nullptr, *cbCanRentDetail = nullptr, *cbCanIratminta = nullptr,
               *cbCanModifyDetail = nullptr;
};

Tfrmfoszamallapot *ShowFoszamallapotFrm(QObject *pOwner, int nUser, bool bOneFrm);
