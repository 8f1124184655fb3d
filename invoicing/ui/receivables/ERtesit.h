#pragma once
// TfERtesit "Értesítés": the notifications of legal-entity customers, latest first. The current
// row's legal entity moves on to its next date ("Következő időpontra is figyelmeztessen") or loses
// its notifications after a question ("Értestés törlése"); a new notification is typed into the
// group below (the legal entity by id or chosen with "---" under the logged-in user) and recorded
// with "ÚJ"; "Táblázatból átemel" copies the current row into the group.

#include "common/ui/base/DBBaseForm.h"
#include "platform/data/DataSource.h"
#include "platform/data/Dataset.h"
#include "platform/ui/DesignerForm.h"
#include "ui_ERtesit.h"

class TfERtesit : public TfrmDBBase, public DesignerForm<Ui::TfERtesit> {
    Q_OBJECT
public:
    // mode 0: every notification.
    TfERtesit(QObject *AOwner, int nUser, int mode);

    int Mode() const { return m_mode; }
    // Reads the list again, standing on the legal entity when given.
    void Frissit(const QVariant &ugyfelID = QVariant());
    void Kovetkezo();
    void Torles();
    void UjErtesites();
    void Atemel();
    void JogiSzemelyValaszt();

    Dataset *quErtesit = nullptr;
    DataSource *dsErtesit = nullptr;

private:
    void gombok();
    QVariant aktualis(const char *mezo) const;

    int m_mode = 0;
};

// The notification window, modally; the modal result.
int ShowErtesitDlg(QObject *AOwner, int nUser, int mode = 0);
