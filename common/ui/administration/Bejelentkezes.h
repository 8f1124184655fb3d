#pragma once
// The login dialog: gathers a login name and password and shows what LoginService decides
// (common/administration/LoginService.h: argon2id hashes, the growing delay of LoginThrottle,
// the audit log). The last accepted login name is remembered and offered at the next start;
// where "SaveVisible" offers the box "Felhasználónév és jelszó tárolása", the box decides.
// No password is ever written to the settings.
//
// Settings: "SaveVisible" and "NameList" in the program key's "Settings"; "SaveLogin" and
// "UserName" in the window's section.

#include "common/model/administration/LoginService.h"
#include "common/ui/base/DBBaseForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QVariant>
#include "platform/ui/DesignerForm.h"
#include "ui_Bejelentkezes.h"

class TfrmBejelentkezes : public TfrmDBBase, public DesignerForm<Ui::TfrmBejelentkezes> {
    Q_OBJECT
public:
    explicit TfrmBejelentkezes(QObject *AOwner);

    // Checks the typed pair: 0 accepted, 3 the account's validity has ended, 2 refused (also
    // while the name must wait after repeated failures). Shows the refusal's message.
    int ValidLogin();
    // The typed pair belongs to exactly one account that is valid today.
    bool IsValidLogin();
    // The typed pair belongs to an account, valid or not.
    bool IsValidUser();
    // Puts the two texts into the dialog and checks them (ValidLogin).
    int StartLogin(const QString &szUserName, const QString &szPassword);
    // The accepted user's UserID and full name; -1 and empty while no login was accepted.
    void GetValues(int &nID, QString &szUserName) const;

    // The last check accepted the login.
    bool m_bClose = false;
    // The login name box lists the valid visible users.
    bool m_bNevLista = false;
    QVariant m_nHelyettesitettID;
    QVariant m_nHelyettesitettNev;
    int m_nDBAppTipus = 0;
    int m_nModul = 0;

protected:
    void FormCreate(QObject *Sender) override;
    void FormCloseQuery(QObject *Sender, bool &CanClose) override;
    void SerializeRegIniFile(SettingsKey &riName, bool bRead) override;
    void showEvent(QShowEvent *event) override;

private:
    void fillNameList();
    void btnOKClick();
    void cbUserChange();
    // The login name is kept: always, unless the offered save box is unticked.
    bool keepsName() const;

    int m_nUserID = -1;
    QString m_szTeljesNev;
    bool m_bShownOnce = false;
    bool m_bSaveVisible = false;
    QPointer<QWidget> m_pFirstFocus;
};

// Shows the login dialog; on 1 (OK) nID, szUserName (the full name), the substitution values
// and helyettesites are filled; on Cancel they stay as they were.
int ShowBejelentkezesDlg(QObject *pOwner, int &nID, QString &szUserName, QVariant &helyettesitettNev,
                         QVariant &helyettesitettID, bool &helyettesites);
// Tries the given pair first: accepted, the dialog is not shown and the result is 1 (0 when the
// id is not positive); refused (after the refusal's message), the dialog opens with the texts.
int ShowBejelentkezesDlgEx(QObject *pOwner, const QString &szUserNameIn, const QString &szPassword,
                           QVariant &helyettesitettNev, QVariant &helyettesitettID, bool &helyettesites,
                           QString &szUserNameOut, int &nID);

// The login switches of a command line (the program name first): "/U"name and "/P"password,
// compared with regard to case. The pair is used without the dialog only when the command
// line has exactly three parts: the program and the two switches.
struct LoginSwitches {
    QString userName;
    QString password;
    bool useDirectLogin = false;
};
LoginSwitches ParseLoginSwitches(const QStringList &arguments);
