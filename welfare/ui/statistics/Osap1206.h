#pragma once
// TfrmOsap1206 "KSH 1206/2016 statisztika": the classification checks, the choice of the ten
// tables of the data sheet and the run of the computation (OsapService); afterwards the
// display and export dialog (TfrmStat_Export) opens.

#include "common/ui/base/DBBaseForm.h"
#include "welfare/model/statistics/OsapService.h"
#include "platform/ui/DesignerForm.h"
#include "ui_Osap1206.h"

class TfrmOsap1206 : public TfrmDBBase, public DesignerForm<Ui::TfrmOsap1206> {
    Q_OBJECT
public:
    TfrmOsap1206(QObject *AOwner, int nUser, int nType, int nFormStyle);

    // The checked tables (1-10) in the chooser's order.
    QList<int> Tablak() const;
    void SetTabla(int tabla, bool checked);
    void Mind();
    void EgyikSe();
    void Inverz();
    // "Statisztika lekérdezése": the questions, the run and the display dialog.
    void Lekerdezes();
    // "Megjelenítés/Export".
    void Megjelenites();
    void JogcimBesorolas();
    void DolgozoBesorolas();
    void Nyomtatas();
    // The last run (its progress maximum and the tables that stopped).
    const OsapFutas &UtolsoFutas() const { return m_futas; }

    QAction *aLekerdezes = nullptr;
    QAction *aMegjelenites = nullptr;

private:
    void engedelyez(bool on);
    OsapFutas m_futas;
};

TfrmOsap1206 *ShowOsap1206Frm(QObject *pOwner, int nUser, bool bOneFrm);
// The staff register of the case officers as a dialog for their statistical columns.
int ShowDolgozoKshDlg(QObject *pOwner, int nUser);
