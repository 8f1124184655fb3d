#pragma once
// TfrmTamFelvSz2: the grant window reduced to one grant, as a modal dialog (TamFelvKompakt).
// Every page, rule and after-post step is the grant window's; a save marks the client as
// changed today.

#include "welfare/ui/grants/TamFelvKompakt.h"
#include "welfare/ui/grants/TamFelvSz.h"

class TfrmTamFelvSz2 : public TamFelvKompakt<TfrmTamFelvSz> {
    Q_OBJECT
public:
    explicit TfrmTamFelvSz2(TFelvParams *pParams);

    void RefreshMaster() override;

protected:
    // The client is marked as changed today.
    QVariant rogzitesMentesben(const QDate &ma) override;
};

// Shows the dialog for the parameters; on OK (1) value holds the dialog's grant key. Returns
// the modal result; the client and saved grant are in the parameter object.
int ShowTamFelv2Dlg(TFelvParams *pParams, QVariant &value);
