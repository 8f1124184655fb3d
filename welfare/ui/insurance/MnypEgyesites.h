#pragma once
// TFRM_MnypEgyesites "OEP jelentés - Magánnyugdíjpénztár egyesítés": the funds still to merge
// (upper list) and the official funds (lower list); "Egyesítés" merges the selected upper fund
// into the selected lower one. OK only once the upper list is empty. Esc cancels and F12 closes
// with OK whatever the buttons' state. Rules and SQL: MnypEgyesitesService.

#include "common/ui/base/DBBaseForm.h"

class DBGrid;
class DataSource;
class Dataset;
class QPushButton;

class TFRM_MnypEgyesites : public TfrmDBBase {
    Q_OBJECT
public:
    TFRM_MnypEgyesites(QObject *AOwner, int nUser);

    void EgyesitesClick();
    void OKClick();
    void KilepesClick();

    DBGrid *DBGrid1 = nullptr;
    DBGrid *DBGrid2 = nullptr;
    QPushButton *btnEgyesites = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnKilepes = nullptr;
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
