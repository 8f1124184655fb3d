#pragma once
// TfrmTamFelv2: the child-protection grant window reduced to one grant, as a modal dialog
// (TamFelvKompakt). Every page, rule and the save are the grant window's; a save also stamps
// the representative's record date with today (inside the save's transaction) so that the
// representatives' limited list keeps it on top, and the representative goes back with the
// child and the grant.

#include "welfare/ui/grants/TamFelv.h"
#include "welfare/ui/grants/TamFelvKompakt.h"

class TfrmTamFelv2 : public TamFelvKompakt<TfrmTamFelv> {
    Q_OBJECT
public:
    explicit TfrmTamFelv2(TFelvParams *pParams);

    void RefreshMaster() override;

protected:
    bool mentesElott() override;
    bool mentheto() override { return ujJogosult(); }
    QVariant rogzitesMentesben(const QDate &ma) override;

private:
    // The user's right on a new grant's kind; says why not.
    bool ujJogosult();
};

// Shows the dialog for the parameters; on OK (1) value holds the dialog's grant key. Returns
// the modal result; the child, representative and saved grant are in the parameter object.
int ShowTamFelv2GYVDlg(TFelvParams *pParams, QVariant &value);
