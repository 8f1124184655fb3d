#pragma once
// TfrmCsoportosMegbizasJogcimek "Csoportos megbízás jogcímei": the legal titles of bank group
// orders. Changes need right 14016; without it the list only shows. A code or a name another
// title holds is refused.

#include "common/ui/lists/Register.h"
#include "platform/ui/DesignerForm.h"
#include "ui_CsoportosMegbizasJogcimek.h"

class TfrmCsoportosMegbizasJogcimek : public TfrmRegister, public DesignerForm<Ui::TfrmCsoportosMegbizasJogcimek> {
    Q_OBJECT
public:
    TfrmCsoportosMegbizasJogcimek(QObject *AOwner, int nUser, int nType, int nFormStyle);
    static const RegisterDescription &Description();

protected:
    void quMasterBeforePost(Dataset &DataSet) override;
};

// A child of the main window (the open one with bOneFrm).
TfrmCsoportosMegbizasJogcimek *ShowCsoportosMegbizasJogcimekFrm(QObject *pOwner, int nUser, bool bOneFrm);
