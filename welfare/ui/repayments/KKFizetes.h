#pragma once
// TFrmKKFizetes "Kamatmentes kölcsön - Fizetés adatai": the editor of one repayment of an
// interest-free loan (page "Kamatmentes kölcsön törlesztése"); saved with its loan's key.

#include "common/ui/lists/BaseDataRow.h"
#include "platform/ui/DesignerForm.h"
#include "ui_KKFizetes.h"

class TFrmKKFizetes : public TFrmBaseDataRow, public DesignerForm<Ui::FrmKKFizetes> {
    Q_OBJECT
public:
    // SzocKolcsonID: the loan a new repayment belongs to.
    TFrmKKFizetes(QObject *Owner, int UserID, const QVariant &ID, int Method, int SzocKolcsonID);

protected:
    void FormCreate(QObject *Sender) override;

private:
    int m_kolcsonID;
};
