#pragma once
// TfrmTranzakcio "Pénzügyi tranzakciók": the recorded payout runs of a month ("Utalás hónapja:")
// or all of them, listed only on "Frissít"; the paid rows of the current run with their
// "Részletek" page. "Tranzakció törlése" undoes a whole run, the detail's delete takes one row
// out of it (both asked first, each one transaction), and the detail's print entry prints the
// run (Tqr_Tranzakcio).

#include "common/ui/lists/BaseMasterDetailZimra.h"

class TPugySzuroSor;

class TfrmTranzakcio : public TfrmBaseMasterDetailZimra {
    Q_OBJECT
public:
    TfrmTranzakcio(QObject *AOwner, int nUser, int nType, int nFormStyle);

    void RefreshMaster() override;
    void RefreshDetail() override;
    QString CalculateWhereString(QWidget *panel) override;

    // "Tranzakció törlése".
    void TranzakcioTorles();
    // The detail's delete: the current row out of its transaction.
    void SorTorles();
    // The detail's print: the current transaction's report.
    void Nyomtatas();

    TPugySzuroSor *Szuro = nullptr;
    QAction *aTranzakcioTorles = nullptr;

protected:
    void FormCreate(QObject *Sender) override;
    void SerializeRegIniFile(SettingsKey &riName, bool bRead) override;
    void executeDataSetAction(QAction *action) override;

private:
    QVariant mester(const char *name) const;
    QVariant reszlet(const char *name) const;

    bool m_elsoNyitas = false;
};

// With bOneWindow an open window is brought to the front; otherwise a new child of the main window.
TfrmTranzakcio *ShowTranzakcioFrm(QObject *pOwner, int nUser, bool bOneWindow = true);
