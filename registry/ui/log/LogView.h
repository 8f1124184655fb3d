#pragma once
// TfrmLogView ("Logfájl megtekintés"): the program's error log read-only, sent by e-mail or
// uploaded by FTP (TfrmftpUpload), and the FTP client settings. The settings live in the
// program's "Settings" key; the proxy password in the desktop's keyring where one runs,
// otherwise only for the viewer's own uploads.

#include "common/ui/base/DBBaseForm.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;

class TfrmLogView : public TfrmDBBase {
    Q_OBJECT
public:
    TfrmLogView(QObject *AOwner, int nUser, int nType, int nFormStyle);

    QPushButton *btnBezar = nullptr;
    QPushButton *btnBekuldes = nullptr;
    QPushButton *btnLevel = nullptr;
    QTabWidget *PageControl1 = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QLineEdit *edIntezmeny = nullptr;
    QCheckBox *cbPassziv = nullptr;
    QCheckBox *cbProxy = nullptr;
    QGroupBox *gbProxy = nullptr;
    QLineEdit *edProxyHost = nullptr;
    QLineEdit *edProxyUser = nullptr;
    QLineEdit *edProxyJelszo = nullptr;
    QLineEdit *edProxyPort = nullptr;
    QComboBox *cbProxyTipus = nullptr;
    QAction *aSzavakTordelese = nullptr;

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
