#pragma once
// TfrmGyamJegyzoStatCella "Jegyzői statisztika cellái": the cell definitions of the notary's
// statistics (GyamJegyzoStatCella): a row (1-16), a column letter (b-h), a child-protection
// benefit kind and its counting rule. A cell counting several kinds has a definition per kind;
// the same kind twice in a cell is refused.

#include "common/ui/lists/Register.h"
#include "platform/ui/DesignerForm.h"
#include "ui_GyamJegyzoStatCella.h"

class TfrmGyamJegyzoStatCella : public TfrmRegister, public DesignerForm<Ui::TfrmGyamJegyzoStatCella> {
    Q_OBJECT
public:
    TfrmGyamJegyzoStatCella(QObject *AOwner, int nUser, int nType, int nFormStyle);
    static const RegisterDescription &Description();

    // Design
    Dataset *qEllForma = nullptr;
    Dataset *cdsSzabaly = nullptr;

protected:
    void RegisterCreate() override;
};

// A child of the main window (the open one with bOneFrm).
TfrmGyamJegyzoStatCella *ShowGyamJegyzoStatCellaFrm(QObject *pOwner, int nUser, bool bOneFrm);
