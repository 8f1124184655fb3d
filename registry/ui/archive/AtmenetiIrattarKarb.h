#pragma once
// TFrmAtmenetiIrattarKarb "Átmeneti irattárak karbantartása": the temporary archives, each with
// its organisational unit and storage time in years. The window has no right of its own; a
// new archive starts with storage time 0, which is not edited here.

#include "common/ui/lists/Register.h"
#include "platform/ui/DesignerForm.h"
#include "ui_AtmenetiIrattarKarb.h"

class TFrmAtmenetiIrattarKarb : public TfrmRegister, public DesignerForm<Ui::TFrmAtmenetiIrattarKarb> {
    Q_OBJECT
public:
    TFrmAtmenetiIrattarKarb(QObject *AOwner, int nUser, int nType, int nFormStyle);
    ~TFrmAtmenetiIrattarKarb() override;
    static const RegisterDescription &Description();

    Dataset *quSzerv = nullptr;
    DataSource *dsSzerv = nullptr;

protected:
    void RegisterCreate() override;
};

TFrmAtmenetiIrattarKarb *ShowAtmenetiIrattarKarbFrm(QObject *pOwner, int nUser, bool bOneFrm);
