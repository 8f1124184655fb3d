#pragma once
// TFRM_MnypEgyesites "OEP jelentés - Magánnyugdíjpénztár egyesítés": the funds still to merge
// (upper list) and the official funds (lower list); "Egyesítés" merges the selected upper fund
// into the selected lower one. OK only once the upper list is empty. Esc cancels and F12 closes
// with OK whatever the buttons' state. Rules and SQL: MnypEgyesitesService.

#include "common/ui/base/DBBaseForm.h"
#include "platform/ui/DesignerForm.h"
#include "ui_MnypEgyesites.h"

class DBGrid;
class Dataset;

class TFRM_MnypEgyesites : public TfrmDBBase, public DesignerForm<Ui::TFRM_MnypEgyesites> {
    Q_OBJECT
public:
    TFRM_MnypEgyesites(QObject *AOwner, int nUser);

    void EgyesitesClick();
    void OKClick();
    void KilepesClick();

    Dataset *qBesorolatlan = nullptr;
    Dataset *qHivatalos = nullptr;

protected:
    void FormDestroy(QObject *Sender) override;

private:
    Dataset *lista(const char *name, int besorolt, DBGrid *grid);
    void Allapot();
};

// Shows the merge dialog modally and frees it; IDOK once every fund was merged.
int ShowMnypEgyesitesDlg(QObject *pOwner, int nUser);
