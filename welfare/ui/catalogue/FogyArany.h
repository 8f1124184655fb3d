#pragma once
// TFrmFogyArany "Fogyasztási egység arányszámai": the consumption-unit ratios (EllFogyArany), one
// row per validity start, the delivered row first, then the newest. New rows and changes are
// allowed, deletion is not; the delivered row (First) is never changed, and every saved row
// gets First 0.

#include "common/ui/lists/Register.h"
#include "platform/ui/DesignerForm.h"
#include "ui_FogyArany.h"

class TFrmFogyArany : public TfrmRegister, public DesignerForm<Ui::TFrmFogyArany> {
    Q_OBJECT
public:
    TFrmFogyArany(QObject *AOwner, int nUser, int nType, int nFormStyle);
    static const RegisterDescription &Description();

    static QString TetelNemModosithato();

protected:
    void RegisterCreate() override;
    void ListBeforeEdit(ListPane &pane) override;
    void quMasterBeforePost(Dataset &DataSet) override;
    void quMasterBeforeDelete(Dataset &DataSet) override;

private:
    bool ElsoTetel() const;
};

// Created with the owner and the user, shown modally and freed.
int ShowFogyAranyDlg(QObject *pOwner, int nUser);
