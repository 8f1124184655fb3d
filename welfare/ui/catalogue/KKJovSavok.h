#pragma once
// TFRMKKJovSavok "Kamatmentes kölcsön - jövedelem sávok": the income bands of one loan purpose
// (EllKKJovSavok), shown modally; insert and modify, no delete.

#include "common/ui/lists/Register.h"
#include "platform/ui/DesignerForm.h"
#include "ui_KKJovSavok.h"

class QLabel;

class TFRMKKJovSavok : public TfrmRegister, public DesignerForm<Ui::TFRMKKJovSavok> {
    Q_OBJECT
public:
    TFRMKKJovSavok(QObject *AOwner, int nUser, int nType, int nFormStyle, int FelhCelID);
    static const RegisterDescription &Description();

    int FelhCelID = 0;
    QLabel *lbFelhCel = nullptr;

protected:
    void RegisterCreate() override;
    void quMasterNewRecord(Dataset &DataSet) override;
};

// The bands of the purpose as a modal dialog; returns the modal result.
int ShowKKJovSavokDlg(QObject *pOwner, int FelhCelID, int nUser);
