#pragma once
// TfrmTamFelvSz2: the grant window reduced to one grant, as a modal dialog. Mode 1 records a new
// grant ("Új megállapítás rögzítése", for the given client when there is one), mode 2 changes
// the given grant ("Megállapítás módosítása"). Every page, rule and after-post step is the grant
// window's; "Ment" posts and closes after a successful save, marking the client as changed
// today. The client and the saved grant go back in the parameter object only after a save;
// a cancel leaves 0 and 0 there.

#include "common/model/base/BaseClasses.h"
#include "welfare/ui/grants/TamFelvSz.h"

#include <QVariant>

class QPushButton;

// The parameters of the dialog: the caller fills the grant key, the mode and the client, the
// dialog writes the client and the saved grant.
class TFelvParams : public TDBFormParams {
public:
    explicit TFelvParams(QObject *owner = nullptr, int user = 0, int type = 0, int formStyle = 1)
        : TDBFormParams(owner, user, type, formStyle)
    {
    }
    QVariant m_vValue;      // the grant to change (mode 2); 0 for a new one
    int m_dsState = 1;      // 1 new grant, 2 change the grant
    int UgyfelID = 0;       // in: the new grant's client (<= 0: none); out: the saved grant's, 0 on cancel
    int KepviseloID = 0;    // out: the saved grant's representative, 0 on cancel
    int PostFelvetelID = 0; // out: the saved grant, 0 on cancel
};

class TfrmTamFelvSz2 : public TfrmTamFelvSz {
    Q_OBJECT
public:
    explicit TfrmTamFelvSz2(TFelvParams *pParams);

    enum Mod { Uj = 1, Modositas = 2 };
    int Mode() const { return m_mod; }
    // "Ment": posts the grant; a successful save closes the dialog.
    void Ment();
    // "Mégsem": nothing goes back to the caller; the edit is dropped and the dialog closes.
    void Megsem();

    void RefreshMaster() override;
    void EditMode(bool bValue, DBGrid *grid, QWidget *FilterPanel, QWidget *ClientPanel) override;
    void RefreshOkBtn() override;

    // --- design ---
    QAction *aMent = nullptr;
    QPushButton *btnMent = nullptr;
    int Ugyf_ID = 0;

protected:
    void FormCreate(QObject *Sender) override;
    void MasterPostInTransaction() override;
    void ListSaved(ListPane &pane) override;
    void ListAfterCancel(ListPane &pane) override;
    void updateDataSetAction(QAction *action) override;

private:
    void alapAkciokRejtese();

    TFelvParams *m_params = nullptr;
    int m_mod = Uj;
    QVariant m_kulcs;
    // The client and key of the grant the running save wrote (valid once it committed).
    QVariant m_mentettUgyfel, m_mentettFelvetel;
};

// Shows the dialog for the parameters; on OK (1) value holds the dialog's grant key. Returns
// the modal result; the client and saved grant are in the parameter object.
int ShowTamFelv2Dlg(TFelvParams *pParams, QVariant &value);
