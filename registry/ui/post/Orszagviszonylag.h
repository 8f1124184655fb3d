#pragma once
// TfrmOrszagviszonylag "Ország viszonylag kód beállítása": the countries of the post with their
// relation codes (IktOrszag). The list shows the country's name and code and the relation's
// name; rows are inserted, modified and deleted (Aktiv set to 0); the list can be saved to a
// file and is read again after every save.

#include "common/ui/lists/Register.h"
#include "platform/ui/DesignerForm.h"
#include "ui_Orszagviszonylag.h"

class TfrmOrszagviszonylag : public TfrmRegister, public DesignerForm<Ui::TfrmOrszagviszonylag> {
    Q_OBJECT
public:
    TfrmOrszagviszonylag(QObject *AOwner, int nUser, int nType, int nFormStyle);
    ~TfrmOrszagviszonylag() override;
    static const RegisterDescription &Description();

    Dataset *quOrszag = nullptr, *quViszonylat = nullptr;
    DataSource *dsOrszag = nullptr, *dsViszonylat = nullptr;

protected:
    void RegisterCreate() override;
};

TfrmOrszagviszonylag *ShowOrszagviszonylagFrm(QObject *pOwner, int nUser, bool bOneFrm);
// The window as a modal picker standing on the row whose keyField holds value; on OK value
// takes the chosen row's keyField. Returns the modal result.
int ShowOrszagviszonylagDlg(QObject *pOwner, QVariant &value, int nUser, const QString &keyField);
