#pragma once
// The suspension and interruption reasons "Szüneteltetés okai" (EllSzunetOka): every reason
// with its benefit kind's full name (empty without a kind) and the text of its statistical
// class. The kind combo lists the running program's kinds; new rows are active. The decision
// kind passed by the open function is kept and does not change the content.

#include "common/ui/lists/Register.h"
#include "platform/ui/DesignerForm.h"
#include "ui_DontesJogcim.h"

class TfrmDontesJogcim : public TfrmRegister, public DesignerForm<Ui::TfrmDontesJogcim> {
    Q_OBJECT
public:
    TfrmDontesJogcim(QObject *AOwner, int nUser, int nType, int nFormStyle);
    static const RegisterDescription &Description();

    int DontesID = 0;

    // Design
    Dataset *qEllForma = nullptr;
    Dataset *cdsStatBesorolas = nullptr;

protected:
    void RegisterCreate() override;
};

// A child of the main window with the caption "Szüneteltetés okai" (the open one with bOneFrm).
TfrmDontesJogcim *ShowDontesJogcimFrm(QObject *pOwner, int nUser, int DontesID, bool bOneFrm);
