#pragma once
// TfrmftpUpload ("FTP szerverre történő feltöltés"): sends the files listed in zimra.ini into
// the office's folder on the installation's upload server, then its own protocol as
// "Ftpupload.log". The transfer runs in a worker thread (FtpFeltoltes); the window shows its
// lines, boxes, progress, speed and remaining time, and can abort it.

#include "common/ui/base/DBBaseForm.h"
#include "registry/model/log/NaploFeltoltes.h"

#include <QElapsedTimer>
#include <QPointer>
#include <functional>
#include <optional>
#include "platform/ui/DesignerForm.h"
#include "ui_FtpUpload.h"

class QThread;

class TfrmftpUpload : public TfrmDBBase, public DesignerForm<Ui::TfrmftpUpload> {
    Q_OBJECT
public:
    TfrmftpUpload(QObject *AOwner, int nUser, int nType, int nFormStyle);
    ~TfrmftpUpload() override;

    // Asks for a password (the prompt names the account); none when the user declines. The
    // window uses a password dialog; tests replace it.
    using JelszoKeres = std::function<std::optional<QString>(const QString &prompt)>;
    static void setJelszoKeres(JelszoKeres ask);
    // Authorities to trust instead of the system's (tests).
    static void setCaFile(const QString &file);
    // Whether the computer is online (tests); the default asks the network interfaces.
    static void setOnlineCheck(std::function<bool()> online);
    // The proxy password for this upload (kept by the log viewer); asked when empty.
    void SetProxyJelszo(const QString &password) { m_proxyJelszo = password; }

    void AdatokBekuldese();
    void Megszakitas();
    void Bezar();
    bool Fut() const { return m_thread != nullptr; }
    bool Megszakitva() const { return m_cancelled; }

signals:
    // The run has ended (tests wait for it).
    void feltoltesVege();

protected:
    void FormCreate(QObject *Sender) override;
    void FormClose(QObject *Sender, TCloseAction &Action) override;

private:
    void vezerlok(bool enabled);
    void befejezes(bool cancelled);
    std::optional<QString> jelszo(const QString &host, int port, const QString &user, const QString &kind);

    QThread *m_thread = nullptr;
    QPointer<FtpFeltoltes> m_feltoltes;
    QElapsedTimer m_atvitel;
    QString m_proxyJelszo;
    bool m_cancelled = false;
};

// Shows the upload window modally; returns its modal result (1 OK, 2 Cancel).
int ShowFtpUploadDlg(QObject *pOwner, int nUser, const QString &proxyJelszo = QString());
