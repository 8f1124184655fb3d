#pragma once
// TfrmAadatlapkarbantartasaagazat (""A" Adatlapok karbantartása", right 18157): the "A" data
// sheets by branch group, branch and filing item of a year (the tree keeps only what leads to
// an 'A' sheet of an active sub-number), the sheets of the chosen item on the right with their
// codes. Codes and numbers are corrected by every user; deleting a sheet needs the right.
// "Irat adatok" shows the documents of the row's case; "Lista nyomtatása" prints the filled
// sheets of the list.

#include "registry/ui/lists/BaseTreeMasterZimra.h"
#include "platform/ui/DesignerForm.h"
#include "ui_Aadatlapkarbantartasaagazat.h"

class AdatlapKodok;
class QComboBox;
class QLabel;

class TfrmAadatlapkarbantartasaagazat : public TfrmBaseTreeMasterZimra, public DesignerForm<Ui::TfrmAadatlapkarbantartasaagazat> {
    Q_OBJECT
public:
    TfrmAadatlapkarbantartasaagazat(QObject *AOwner, int nUser, int nType, int nFormStyle, int ev);

    QLabel *lbEv = nullptr;
    QComboBox *cbEv = nullptr;
    Dataset *quIratok = nullptr;
    QAction *ActListaNyomtatas = nullptr;
    AdatlapKodok *Kodok = nullptr;

    int Ev() const { return m_ev; }
    void RefreshMaster() override;
    void RefreshTree() override;
    void ActListaNyomtatasExecute();

protected:
    void FormCreate(QObject *Sender) override;
    void DBMasterTreeViewChange(int level) override;
    void quMasterAfterScroll(Dataset &DataSet) override;
    void quMasterBeforePost(Dataset &DataSet) override;
    void quMasterAfterCancel(Dataset &DataSet) override;
    void quMasterStateChange(Dataset &DataSet) override;
    void MasterPostInTransaction() override;

private:
    void jogok();
    void evValasztas();
    void iratok();

    int m_ev;
    bool m_faOlvasas = false;
    QStringList m_valtozott;
};

TfrmAadatlapkarbantartasaagazat *ShowAadatlapkarbantartasaagazatFrm(QObject *pOwner, int nUser, int ev, bool bOneFrm);
