/*
 * Shows the program's error log as text and offers two ways to send it on: a mail link and an FTP
 * upload. FormCreate fills the fields from the stored settings and loads the log; it also sets
 * m_logFajl, which both sending methods rely on. The upload takes its values from the fields as
 * they stand, so edits count before they are saved. Saving happens in FormClose, through the same
 * beallitasok that did the reading.
 */
#include "registry/ui/log/LogView.h"

#include "common/ui/lists/ListWindowSupport.h"
#include "common/model/base/DataModule.h"
#include "common/model/base/ErrorLog.h"
#include "common/model/base/ProgramIdentity.h"
#include "platform/data/PasswordStore.h"
#include "platform/process/Process.h"
#include "registry/ui/log/FtpUpload.h"
#include "registry/model/log/NaploFeltoltes.h"
#include "ui_LogView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>

namespace {

const QString LogViewBeallitas = QStringLiteral("Settings");

// A missing data module or any exception gives the default, so the log can be viewed and sent even
// when the database is out of reach.
QString logViewDbParam(const QString &name, const QString &defaultValue)
{
    if (!DataModule1)
        return defaultValue;
    try {
        return DataModule1->GetStrDBParam(name, defaultValue);
    } catch (...) {
        return defaultValue;
    }
}

// Turns typed text to lower case. textEdited fires for the user's edits but not for setText, so
// the handler does not call itself, and values loaded by code keep their case.
void kisbetusMezo(QLineEdit *edit)
{
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString &text) {
        const QString lower = text.toLower();
        if (lower != text) {
            // setText moves the cursor to the end, so its place is put back: typing "A" between
            // "b" and "c" gives "bac" with the cursor still at 2.
            const int pos = edit->cursorPosition();
            edit->setText(lower);
            edit->setCursorPosition(pos);
        }
    });
}

} // namespace

TfrmLogView::TfrmLogView(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmDBBase(AOwner, nUser, nType, nFormStyle)
{
    Ui::TfrmLogView::setupUi(this);
    // The password field is left out, because lowering its case would change the password.
    for (QLineEdit *e : {edProxyHost, edProxyUser, edProxyPort})
        kisbetusMezo(e);

    ActionList1->addActions({aSzavakTordelese});
    // With this policy the context menu is built from the widget's own actions, in place of the
    // standard edit menu.
    Memo1->setContextMenuPolicy(Qt::ActionsContextMenu);
    Memo1->addAction(aSzavakTordelese);
    connect(aSzavakTordelese, &QAction::toggled, this, [this](bool on) { SzavakTordelese(on); });
    connect(cbProxy, &QCheckBox::toggled, gbProxy, &QWidget::setVisible);
    connect(btnBezar, &QPushButton::clicked, this, [this] { Close(); });
    connect(btnLevel, &QPushButton::clicked, this, [this] { LevelKuldes(); });
    connect(btnBekuldes, &QPushButton::clicked, this, [this] { Bekuldes(); });
}

void TfrmLogView::FormCreate(QObject *Sender)
{
    TfrmDBBase::FormCreate(Sender);
    beallitasok(true);
    // toggled fires only on a change, so a box that is already unchecked would not hide the group;
    // the first state is set here, after the settings are read.
    gbProxy->setVisible(cbProxy->isChecked());
    PageControl1->setCurrentIndex(0);
    // With neither parameter available the field reads "Polgármesteri Hivatal Település".
    edIntezmeny->setText(logViewDbParam(QStringLiteral("INT_CEG_NEV"), QStringLiteral("Polgármesteri Hivatal"))
                         + QLatin1Char(' ')
                         + logViewDbParam(QStringLiteral("INT_TELEPULES"), QStringLiteral("Település")));
    // The program's own log; a missing one shows an empty page.
    m_logFajl = ErrorLogFileName();
    QFile f(m_logFajl);
    if (f.open(QIODevice::ReadOnly))
        Memo1->setPlainText(QString::fromUtf8(f.readAll()));
}

// Reads the settings into the fields when olvas is true, otherwise writes them back. Both halves
// must use the same key names, the spelling "Passsivmode" included, or a stored value is no longer
// found.
void TfrmLogView::beallitasok(bool olvas)
{
    SettingsKey key = programSettings();
    if (olvas) {
        cbPassziv->setChecked(key.readBool(LogViewBeallitas, QStringLiteral("Passsivmode"), false));
        cbProxy->setChecked(key.readBool(LogViewBeallitas, QStringLiteral("ProxyCheck"), false));
        edProxyHost->setText(key.readString(LogViewBeallitas, QStringLiteral("ProxyHost")));
        edProxyUser->setText(key.readString(LogViewBeallitas, QStringLiteral("ProxyUser")));
        edProxyPort->setText(key.readString(LogViewBeallitas, QStringLiteral("ProxyPort")));
        // An index outside the list falls back to the first entry: with three entries, a stored 3
        // or -1 gives 0.
        const int tipus = key.readInteger(LogViewBeallitas, QStringLiteral("ProxyTipus"), 0);
        cbProxyTipus->setCurrentIndex(tipus >= 0 && tipus < cbProxyTipus->count() ? tipus : 0);
        // A password an older version kept in the settings moves to the keyring, and leaves
        // the settings in any case.
        if (key.valueExists(LogViewBeallitas, QStringLiteral("ProxyPsswd"))) {
            // The keyring entry is identified by host, port and user, so those fields have to be
            // filled before this point. With no keyring the password goes into the field and lasts
            // as long as the window. A port that is not a number counts as 0.
            const QString regi = key.readString(LogViewBeallitas, QStringLiteral("ProxyPsswd"));
            if (auto keyring = keyringPasswordStore(); keyring && !regi.isEmpty())
                keyring->store(PasswordKey{edProxyHost->text(), edProxyPort->text().toInt(), FtpProxyJelszoFiok,
                                           edProxyUser->text()},
                               regi);
            else if (!regi.isEmpty())
                edProxyJelszo->setText(regi);
            key.deleteValue(LogViewBeallitas, QStringLiteral("ProxyPsswd"));
            key.sync();
        }
        return;
    }
    key.writeBool(LogViewBeallitas, QStringLiteral("Passsivmode"), cbPassziv->isChecked());
    key.writeBool(LogViewBeallitas, QStringLiteral("ProxyCheck"), cbProxy->isChecked());
    key.writeString(LogViewBeallitas, QStringLiteral("ProxyHost"), edProxyHost->text());
    key.writeString(LogViewBeallitas, QStringLiteral("ProxyUser"), edProxyUser->text());
    key.writeString(LogViewBeallitas, QStringLiteral("ProxyPort"), edProxyPort->text());
    key.writeInteger(LogViewBeallitas, QStringLiteral("ProxyTipus"), cbProxyTipus->currentIndex());
    // An empty field leaves the password in the keyring untouched. With no keyring nothing is
    // stored, and the password is not written to the settings either.
    if (!edProxyJelszo->text().isEmpty())
        if (auto keyring = keyringPasswordStore())
            keyring->store(
                PasswordKey{edProxyHost->text(), edProxyPort->text().toInt(), FtpProxyJelszoFiok, edProxyUser->text()},
                edProxyJelszo->text());
    key.sync();
}

void TfrmLogView::FormClose(QObject *Sender, TCloseAction &Action)
{
    // Runs before the base class handles the close, while the fields still hold the values. There
    // is no separate step to discard changes.
    beallitasok(false);
    TfrmDBBase::FormClose(Sender, Action);
}

void TfrmLogView::SzavakTordelese(bool on)
{
    // Wrapped lines fit the width, so the horizontal bar is needed only with wrapping off.
    Memo1->setLineWrapMode(on ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    Memo1->setHorizontalScrollBarPolicy(on ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
}

void TfrmLogView::LevelKuldes()
{
    // The text comes from the memo, not from a fresh read of the file, and only the file's name
    // goes along, without its folder.
    openUrl(NaploLevelUrl(logViewDbParam(QStringLiteral("EMail"), QString()), QFileInfo(m_logFajl).fileName(),
                          Memo1->toPlainText()));
}

void TfrmLogView::Bekuldes()
{
    QStringList files;
    // A log that does not exist leaves the list empty; the ini file is written all the same.
    if (QFileInfo::exists(m_logFajl))
        files << QFileInfo(m_logFajl).fileName();
    FtpBeallitasok b;
    b.intezmeny = edIntezmeny->text();
    b.passivmode = cbPassziv->isChecked();
    b.proxyCheck = cbProxy->isChecked();
    b.proxyTipus = cbProxyTipus->currentIndex();
    b.proxyHost = edProxyHost->text();
    b.proxyUser = edProxyUser->text();
    b.proxyPort = edProxyPort->text();
    QString error;
    // The ini file has to be written before the upload dialog opens; if that fails, the error is
    // shown and no dialog appears.
    if (!WriteZimraIni(ZimraIniFileName(), files, b, &error)) {
        ShowErrorMessage(error);
        return;
    }
    // The password is handed straight to the dialog and is not among the values put into b.
    ShowFtpUploadDlg(this, UserID(), edProxyJelszo->text());
}

TfrmLogView *ShowLogViewFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    return openRegister<TfrmLogView>(pOwner, nUser, bOneFrm, 0);
}
