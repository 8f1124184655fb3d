/*
 * Sends the listed database files through a worker and shows its progress. AdatokBekuldese gathers
 * the settings and passwords on the GUI thread, packs them into one Adatok value and starts an
 * FtpFeltoltes in a thread of its own; the worker answers only through signals, and befejezes
 * closes the run. A non-null m_thread marks a run between those two points, and m_cancelled
 * carries an abort into the modal result. The password dialog, the CA file and the online check
 * are process-wide hooks, so replacing one affects every window.
 */
#include "registry/ui/log/FtpUpload.h"

#include "platform/core/MessageBox.h"
#include "platform/data/PasswordStore.h"
#include "platform/files/IniFile.h"
#include "ui_FtpUpload.h"

#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QThread>

namespace {

TfrmftpUpload::JelszoKeres &jelszoKeres()
{
    static TfrmftpUpload::JelszoKeres ask = [](const QString &prompt) -> std::optional<QString> {
        bool ok = false;
        const QString text = QInputDialog::getText(nullptr, QStringLiteral("Jelszó"), prompt, QLineEdit::Password,
                                                   QString(), &ok);
        // Only a declined dialog gives no value; an empty text confirmed with OK counts as a
        // password.
        if (!ok)
            return std::nullopt;
        return text;
    };
    return ask;
}

QString &caFile()
{
    static QString file;
    return file;
}

std::function<bool()> &onlineCheck()
{
    static std::function<bool()> check = HalozatElerheto;
    return check;
}

} // namespace

void TfrmftpUpload::setJelszoKeres(JelszoKeres ask)
{
    jelszoKeres() = std::move(ask);
}

void TfrmftpUpload::setCaFile(const QString &file)
{
    caFile() = file;
}

void TfrmftpUpload::setOnlineCheck(std::function<bool()> online)
{
    // An empty function restores the default check, so onlineCheck()() has a target to call.
    onlineCheck() = online ? std::move(online) : std::function<bool()>(HalozatElerheto);
}

TfrmftpUpload::TfrmftpUpload(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmDBBase(AOwner, nUser, nType, nFormStyle)
{
    Ui::TfrmftpUpload::setupUi(this);
    connect(btnBezar, &QPushButton::clicked, this, [this] { Bezar(); });
    connect(btnKuldes, &QPushButton::clicked, this, [this] { AdatokBekuldese(); });
    connect(btnMegszakit, &QPushButton::clicked, this, [this] { Megszakitas(); });
}

// A QThread must not be destroyed while it runs. The abort request is a direct call, because a
// queued one would wait until run returns; quit then ends the event loop and wait blocks until the
// thread is done.
TfrmftpUpload::~TfrmftpUpload()
{
    if (m_thread) {
        if (m_feltoltes)
            m_feltoltes->megszakit();
        m_thread->quit();
        m_thread->wait();
    }
}

void TfrmftpUpload::FormCreate(QObject *Sender)
{
    TfrmDBBase::FormCreate(Sender);
    btnMegszakit->setVisible(false);
    lbUzenetek->clear();
    const IniFile ini(ZimraIniFileName());
    const QStringList files = ReadFtpFiles(ini);
    lbUzenetek->addItem(QStringLiteral("A összesen  %1 db file kerül elküldésre.").arg(files.size()));
    // Backslashes are turned into slashes first, because QFileInfo takes them as separators only
    // on Windows: "db\a.db" is shown as "a.db" everywhere.
    for (const QString &f : files)
        lbUzenetek->addItem(QStringLiteral("A %1 nevü file elküldésre vár.")
                                .arg(QFileInfo(QString(f).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName()));
    btnKuldes->setEnabled(onlineCheck()());
}

void TfrmftpUpload::vezerlok(bool enabled)
{
    btnBezar->setEnabled(enabled);
    btnKuldes->setEnabled(enabled);
    btnMegszakit->setVisible(!enabled);
}

// Looks in the keyring first and asks the user when there is no keyring or it holds no entry for
// this host, port, kind and user. A typed password is not stored here.
std::optional<QString> TfrmftpUpload::jelszo(const QString &host, int port, const QString &user, const QString &kind)
{
    if (auto keyring = keyringPasswordStore())
        if (auto stored = keyring->lookup(PasswordKey{host, port, kind, user}))
            return stored;
    return jelszoKeres()(QStringLiteral("%1@%2 jelszava:").arg(user, host));
}

// Every check and password prompt comes before vezerlok(false) and the thread, so an early return
// leaves the window ready for another try.
void TfrmftpUpload::AdatokBekuldese()
{
    if (m_thread)
        return;
    const IniFile ini(ZimraIniFileName());
    const FtpBeallitasok b = ReadFtpSettings(ini);
    const NaploFeltoltesHely hely = ReadNaploFeltoltesHely();
    if (!hely.isSet()) {
        const QString text = QStringLiteral("Nincs beállítva a naplók feltöltési helye.");
        lbUzenetek->addItem(text);
        ShowErrorMessage(text);
        return;
    }
    const QString nevHiba = IntezmenyNevHiba(b.intezmeny);
    if (!nevHiba.isEmpty()) {
        lbUzenetek->addItem(nevHiba);
        ShowErrorMessage(nevHiba);
        return;
    }

    FtpFeltoltes::Adatok adatok;
    FtpEndpoint &e = adatok.endpoint;
    e.host = hely.host;
    e.port = hely.port;
    e.user = hely.user;
    e.passive = b.passivmode;
    e.caFile = caFile();
    e.useProxy = b.proxyCheck;
    if (e.useProxy) {
        e.proxyKind = b.proxyTipus;
        e.proxyHost = b.proxyHost;
        // Text that is not a number gives port 0; " 8080 " gives 8080.
        e.proxyPort = b.proxyPort.trimmed().toInt();
        e.proxyUser = b.proxyUser;
    }
    const std::optional<QString> password = jelszo(e.host, e.port, e.user, FtpJelszoFiok);
    if (!password)
        return;
    e.password = *password;
    if (e.useProxy && !e.proxyUser.isEmpty() && (e.proxyKind == 4 || e.proxyKind == 6)) {
        // A password given through SetProxyJelszo goes before the keyring and the prompt.
        std::optional<QString> proxyPassword = m_proxyJelszo;
        if (m_proxyJelszo.isEmpty())
            proxyPassword = jelszo(e.proxyHost, e.proxyPort, e.proxyUser, FtpProxyJelszoFiok);
        if (!proxyPassword)
            return;
        e.proxyPassword = *proxyPassword;
    }
    adatok.intezmeny = b.intezmeny;
    adatok.files = ReadFtpFiles(ini);
    adatok.folder = NaploMappa();
    adatok.online = onlineCheck();

    m_cancelled = false;
    vezerlok(false);
    m_thread = new QThread(this);
    // Created without a parent, since an object that has one cannot be moved to another thread;
    // the finished connection below frees it.
    auto *feltoltes = new FtpFeltoltes(std::move(adatok));
    m_feltoltes = feltoltes;
    feltoltes->moveToThread(m_thread);
    connect(m_thread, &QThread::started, feltoltes, &FtpFeltoltes::run);
    connect(m_thread, &QThread::finished, feltoltes, &QObject::deleteLater);
    // With this as context the worker's signals are queued to the GUI thread, so widgets are
    // touched only there and the worker does not wait for a message box.
    connect(feltoltes, &FtpFeltoltes::uzenet, this, [this](const QString &line) { lbUzenetek->addItem(line); });
    connect(feltoltes, &FtpFeltoltes::protokoll, this, [this](const QString &line) { lbProtokoll->addItem(line); });
    connect(feltoltes, &FtpFeltoltes::allapot, this, [this](const QString &text) { lblAllapot->setText(text); });
    connect(feltoltes, &FtpFeltoltes::doboz, this, [this](int kind, const QString &text) {
        if (kind == FtpFeltoltes::Hiba)
            ShowErrorMessage(text);
        else
            ShowInformationMessage(text);
    });
    connect(feltoltes, &FtpFeltoltes::atvitelKezdete, this, [this](qint64 total) {
        m_atvitel.start();
        // QProgressBar counts in int, so a larger size is capped: 3000000000 becomes 2147483647.
        // The value in haladas is capped in the same way.
        ProgressBar1->setMaximum(int(qMin<qint64>(total, INT_MAX)));
        ProgressBar1->setValue(0);
    });
    connect(feltoltes, &FtpFeltoltes::haladas, this, [this](qint64 done, qint64 total) {
        const QString text = SebessegSzoveg(done, total, m_atvitel.nsecsElapsed() / 1e9);
        if (!text.isEmpty())
            lblAllapot->setText(text);
        ProgressBar1->setValue(int(qMin<qint64>(done, INT_MAX)));
    });
    connect(feltoltes, &FtpFeltoltes::atvitelVege, this, [this] {
        lblAllapot->setText(QStringLiteral("A letöltés teljes."));
        ProgressBar1->setValue(0);
    });
    connect(feltoltes, &FtpFeltoltes::vege, this, [this](bool cancelled) { befejezes(cancelled); });
    m_thread->start();
}

// Runs in the GUI thread through the queued vege signal, so it can wait for the worker's thread.
// Clearing m_thread allows the next run, and feltoltesVege comes last, when the controls work
// again.
void TfrmftpUpload::befejezes(bool cancelled)
{
    m_cancelled = m_cancelled || cancelled;
    if (m_thread) {
        m_thread->quit();
        m_thread->wait();
        m_thread->deleteLater();
        m_thread = nullptr;
    }
    vezerlok(true);
    emit feltoltesVege();
}

// Only requests the stop; the run counts as active until vege arrives. The QPointer is null once
// the worker has been deleted.
void TfrmftpUpload::Megszakitas()
{
    m_cancelled = true;
    if (m_feltoltes)
        m_feltoltes->megszakit();
}

void TfrmftpUpload::Bezar()
{
    SetModalResult(m_cancelled ? IDCANCEL : IDOK);
    Close();
}

void TfrmftpUpload::FormClose(QObject *Sender, TCloseAction &Action)
{
    if (m_thread) {
        Megszakitas();
        m_thread->quit();
        m_thread->wait(); // the run closes its connection before it ends
    }
    TfrmDBBase::FormClose(Sender, Action);
}

int ShowFtpUploadDlg(QObject *pOwner, int nUser, const QString &proxyJelszo)
{
    auto *form = CreateForm<TfrmftpUpload>(pOwner, nUser, 0, FormStyleModal);
    form->SetProxyJelszo(proxyJelszo);
    form->SetDialogForm();
    const int result = form->ShowModal();
    // The result is taken before this call, as the form must not be used after it.
    form->Free();
    return result;
}
