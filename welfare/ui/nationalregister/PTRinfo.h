#pragma once
// TPTRinfoForm "PTELL hibák": the error the national-register interface service reported for
// one grant or one application: the text with the codes given readable names, the original
// text, and for the service user the request sent, a copy of the whole text, the register
// row's key and its debug switch, written when he closes the dialog. Rules in PTellService.

#include "common/ui/base/DBBaseForm.h"
#include "welfare/model/nationalregister/PTellService.h"
#include "platform/ui/DesignerForm.h"
#include "ui_PTRinfo.h"

class TPTRinfoForm : public TfrmDBBase, public DesignerForm<Ui::TPTRinfoForm> {
    Q_OBJECT
public:
    // One of the two keys is 0.
    TPTRinfoForm(QObject *AOwner, int felvetelID, int kerelemID, int nUser);

    void Eredeti();
    void SOA();
    void CopyAll();
    void Specialis();
    // Writes the service user's debug switch and closes with OK.
    void Bezaras();

protected:
    void FormCreate(QObject *Sender) override;

private:
    int m_felvetelID = 0;
    int m_kerelemID = 0;
    PTell::Hiba m_hiba;
};

// Shows the error dialog modally for the grant (or, with felvetelID 0, the application).
int ShowPTRinfo(QObject *pOwner, int felvetelID, int kerelemID, int nUser);
