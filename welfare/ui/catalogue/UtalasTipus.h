#pragma once
// TfrmUtalasTipus "Utalás típusok": the transfer types (PugyUtalasTipus) of every installation
// (DBTipus 2) and of this database's type. New rows get DBTipus 0; the payer's account number
// must pass the bank-account check and the name is unique. Paired with the register's
// "KIFIZETES_TIPUSA".

#include "common/ui/lists/BaseZimra.h"
#include "common/ui/lists/Register.h"

class DBCheckBox;
class DBEdit;
class DBLookupComboBox;
class QToolButton;

class TfrmUtalasTipus : public TfrmRegister {
    Q_OBJECT
public:
    TfrmUtalasTipus(QObject *AOwner, int nUser, int nType, int nFormStyle);
    static const RegisterDescription &Description();

    // Design
    QWidget *TSAdatok = nullptr;
    QWidget *TSOTP = nullptr;
    QWidget *TSElectra = nullptr;
    DBEdit *edPugyUtalasTipus = nullptr;
    DBEdit *edSzamlaszam = nullptr;
    DBEdit *edUtaloNeve = nullptr;
    DBCheckBox *cbAktiv = nullptr;
    DBLookupComboBox *cbPTellKod = nullptr;
    QToolButton *btnPTellKod = nullptr;
    DBEdit *edOTPAzonosito = nullptr;
    DBEdit *edElectraAzonosito = nullptr;
    QAction *aPTellKod = nullptr;
    Dataset *qPTell = nullptr;

protected:
    void RegisterCreate() override;
    void quMasterNewRecord(Dataset &DataSet) override;
    void quMasterBeforePost(Dataset &DataSet) override;
};

// A child of the main window (the open one with bOneFrm).
TfrmUtalasTipus *ShowUtalasTipusFrm(QObject *pOwner, int nUser, bool bOneFrm);
