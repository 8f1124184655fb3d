#pragma once
// TfrmReszFizetes "Rész fizetés": the partial payments received for one issued invoice, each with
// its day and amount, kept in a modal dialog over the invoice's rows. A new payment is dated today.
// Recording payments leaves the invoice's settled state as it is.

#include "common/ui/lists/Register.h"
#include "platform/ui/DesignerForm.h"
#include "ui_ReszFizetes.h"

class TfrmReszFizetes : public TfrmRegister, public DesignerForm<Ui::TfrmReszFizetes> {
    Q_OBJECT
public:
    TfrmReszFizetes(QObject *AOwner, int nUser, int nType, int nFormStyle, const QVariant &szamlaID);
    static const RegisterDescription &Description();

    QVariant SzamlaID() const { return m_szamlaID; }

protected:
    void RegisterCreate() override;
    void quMasterNewRecord(Dataset &DataSet) override;
    void RefreshOkBtn() override;

private:
    QVariant m_szamlaID;
};

// The partial payments of the invoice as a modal dialog; the modal result (1 for OK).
int ShowReszFizetesDlg(QObject *pOwner, int nUser, const QVariant &szamlaID);
