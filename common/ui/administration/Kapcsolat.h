#pragma once
// The connection dialog: edits one connection string of the suite,
//   Provider=SQLite;Data Source=<file>                      ("Kapcsolat fájl")
//   Provider=PostgreSQL;Data Source=<host[:port]>;Initial Catalog=<db>;User ID=<user>;Password=<pw>
//                                                           ("Adatbázis kapcsolat")
// Each source kind keeps its own text while the dialog is open. The string is shown with its
// password masked; the password itself is edited in a password field only.
//
// Also the connection test shared with the connection chooser, and the helper that rewrites
// the password entry of a connection string.

#include "common/model/administration/ConnectionService.h"
#include "common/ui/base/BaseForm.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QString>
#include <QToolButton>
#include <functional>
#include "platform/ui/DesignerForm.h"
#include "ui_Kapcsolat.h"

class TfrmKapcsolat : public TfrmBase, public DesignerForm<Ui::TfrmKapcsolat> {
    Q_OBJECT
public:
    // Keeps szConnection and builds the dialog as a plain window (form type 0, style 0).
    TfrmKapcsolat(QObject *pOwner, const QString &szConnection);

    // The connection string as edited (the password in it as given or typed).
    QString ConnectionText() const { return m_szText; }
    // The chosen source kind: 0 "Kapcsolat fájl" (SQLite), 1 "Adatbázis kapcsolat" (PostgreSQL).
    int ItemIndex() const { return m_nSource; }

protected:
    void FormCreate(QObject *Sender) override;

private:
    void leDatabaseChange();
    void rgAktivSourceClick(int index);
    void aConnectionExecute();
    void aFileConnectionExecute();
    void btnOKClick();
    void bindSourceButton();
    void setText(const QString &text);
    void loadFields(const QString &text);
    void fieldsChanged();
    QString textFromFields() const;

    QString m_szConnection;
    QString m_szCaptionTmp;
    QString m_wsConnectionTmp;
    QString m_szText;
    int m_nSource = 1;
    bool m_bLoading = false;
};

// Shows the connection dialog with szConnection; returns the modal result (1 OK, 2 Cancel);
// on 1 szConnection receives the edited string.
int ShowConnectionDlg(QObject *pOwner, QString &szConnection);

// Opens a throwaway connection with the string (a scrambled password is unscrambled first)
// and tells the result: "A kapcsolat vizsgálata sikeres." or "Nem sikerült a kapcsolat
// vizsgálata!" with the reason. An SQLite file that does not exist is not created. True when
// the connection worked.
bool TestConnectionString(const QString &szConnection);
