#pragma once
// TfrmLogView ("Logfájl megtekintés"): the program's error log read-only, sent by e-mail or
// uploaded by FTP (TfrmftpUpload), and the FTP client settings. The settings live in the
// program's "Settings" key; the proxy password in the desktop's keyring where one runs,
// otherwise only for the viewer's own uploads.

#include "common/ui/base/DBBaseForm.h"
#include "platform/ui/DesignerForm.h"
#include "ui_LogView.h"

class TfrmLogView : public TfrmDBBase, public DesignerForm<Ui::TfrmLogView> {
    Q_OBJECT
public:
    TfrmLogView(QObject *AOwner, int nUser, int nType, int nFormStyle);

    // The log file shown.
    QString LogFajl() const { return m_logFajl; }
    void LevelKuldes();
    void Bekuldes();
    void SzavakTordelese(bool on);

protected:
    void FormCreate(QObject *Sender) override;
    void FormClose(QObject *Sender, TCloseAction &Action) override;

private:
    void beallitasok(bool olvas);

    QString m_logFajl;
};

// A new viewer at every call unless bOneFrm finds an open one.
TfrmLogView *ShowLogViewFrm(QObject *pOwner, int nUser, bool bOneFrm);
