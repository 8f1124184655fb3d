#pragma once
// TfrmStatisztikaimezok ("Statisztikai mezők beállítása"): the statistics' field definitions of
// a year, chosen in "Év:" (the years of the active register books); a new row takes that year.
// Right 11056 gates inserting and changing; nothing is deleted here. A condition (szuro) is
// checked before it is saved (StatSzuro.h). "Frissotó script készítése" writes the year's
// update script when the SQL kind is chosen, nothing for the other kinds.
//
// TfrmStatexcelfajl ("Statisztikai excel fájl beállítása"): the workbook row of every branch;
// "..." (Ctrl+O, while a row is edited) stores a chosen workbook's name without its folder.

#include "registry/ui/lists/RegisterIkt.h"
#include "platform/ui/DesignerForm.h"
#include "ui_Statexcelfajl.h"
#include "ui_Statisztikaimezok.h"

class QComboBox;
class QLabel;

class TfrmStatisztikaimezok : public TfrmRegisterIkt, public DesignerForm<Ui::TfrmStatisztikaimezok> {
    Q_OBJECT
public:
    TfrmStatisztikaimezok(QObject *AOwner, int nUser, int nType, int nFormStyle, int ev);
    static const RegisterDescription &Description();

    QLabel *lbEv = nullptr;
    QComboBox *cbEv = nullptr;

    int Ev() const;
    // The save dialog of the update script, then the script when the SQL kind is chosen.
    void FileSaveFrissitoExecute();
    void FileSaveFrissitoAccept(const QString &fileName, int filterIndex);

protected:
    void RegisterCreate() override;
    void quMasterNewRecord(Dataset &DataSet) override;
    void quMasterBeforePost(Dataset &DataSet) override;
    void quMasterStateChange(Dataset &DataSet) override;
    bool saveChecks() override;

private:
    void evValtas();
    int m_ev;
};

class TfrmStatexcelfajl : public TfrmRegisterIkt, public DesignerForm<Ui::TfrmStatexcelfajl> {
    Q_OBJECT
public:
    TfrmStatexcelfajl(QObject *AOwner, int nUser, int nType, int nFormStyle);
    static const RegisterDescription &Description();

    // "...": the workbook chosen in the file dialog, its name stored without the folder.
    void ActFajlExecute();

protected:
    void RegisterCreate() override;
    void quMasterStateChange(Dataset &DataSet) override;
};

TfrmStatisztikaimezok *ShowStatisztikaimezokFrm(QObject *pOwner, int nUser, int ev, bool bOneFrm);
TfrmStatexcelfajl *ShowStatexcelfajlFrm(QObject *pOwner, int nUser, bool bOneFrm);
