#pragma once
// TfrmIntezmenyPostaiAdtok "Hivatal adatai" / "Intézmény adatai": the office's own postal data,
// one row that is only modified here. An empty table gets its row at once, prefilled from the
// office's identity and the general office row. The institutional mode hides the treasury id
// and the franking machine's page. Counters, agreement number and treasury id take digits, the
// postal id digits, "A" and "F".

#include "common/ui/lists/Register.h"
#include "platform/ui/DesignerForm.h"
#include "ui_IntezmenyPostaiAdtok.h"

class QLabel;

class TfrmIntezmenyPostaiAdtok : public TfrmRegister, public DesignerForm<Ui::TfrmIntezmenyPostaiAdtok> {
    Q_OBJECT
public:
    TfrmIntezmenyPostaiAdtok(QObject *AOwner, int nUser, int nType, int nFormStyle);
    static const RegisterDescription &Description();

    void RefreshMaster() override;

protected:
    void RegisterCreate() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void quMasterNewRecord(Dataset &DataSet) override;
    void quMasterBeforePost(Dataset &DataSet) override;

private:
    QLabel *m_kincstarCimke = nullptr, *m_nevCimke = nullptr;
};

TfrmIntezmenyPostaiAdtok *ShowIntezmenyPostaiAdtokFrm(QObject *pOwner, int nUser, bool bOneFrm);
