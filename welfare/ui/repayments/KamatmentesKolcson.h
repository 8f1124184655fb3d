#pragma once
// TfrmKamatmentesKolcson "Kamatmentes kölcsön": the interest-free loans (master, at most 100)
// and their repayments (detail). New and changed loans are edited in TFrmKKTetel, repayments in
// TFrmKKFizetes; the list concerned is read again after the editor closes.

#include "common/ui/lists/BaseMasterDetailZimra.h"
#include "platform/ui/DesignerForm.h"
#include "ui_KamatmentesKolcson.h"

class TfrmKamatmentesKolcson : public TfrmBaseMasterDetailZimra, public DesignerForm<Ui::TfrmKamatmentesKolcson> {
    Q_OBJECT
public:
    TfrmKamatmentesKolcson(QObject *AOwner, int nUser, int nType, int nFormStyle);

    // The editors of the two lists (method 3 new, 2 the current row).
    void KolcsonSzerkeszt(int method);
    void FizetesSzerkeszt(int method);

    void RefreshMaster() override;

protected:
    void FormCreate(QObject *Sender) override;
    void executeDataSetAction(QAction *action) override;

private:
    int kkAktKolcson() const;
};

// Brings the open window to the front, or opens it as a child of the main window.
TfrmKamatmentesKolcson *ShowKamatmentesKolcsonFrm(QObject *pOwner, int nUser);
