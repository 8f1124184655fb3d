#pragma once
// TfrmAddTorzs "Kiegészítő adat fajták": the add-on kinds of grants (EllAddTorzs) with the text
// of their control kind. The list is read only. Right 13001.

#include "common/ui/lists/Register.h"
#include "platform/ui/DesignerForm.h"
#include "ui_AddTorzs.h"

class TfrmAddTorzs : public TfrmRegister, public DesignerForm<Ui::TfrmAddTorzs> {
    Q_OBJECT
public:
    TfrmAddTorzs(QObject *AOwner, int nUser, int nType, int nFormStyle);
    static const RegisterDescription &Description();
};

// A child of the main window (the open one with bOneFrm).
TfrmAddTorzs *ShowAddTorzsFrm(QObject *pOwner, int nUser, bool bOneFrm = true);
