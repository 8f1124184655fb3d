#pragma once
// TfrmTamFelv2: the child-protection grant window reduced to one grant, as a modal dialog. Mode 1
// records a new grant ("Új megállapítás rögzítése", for the given child when there is one), mode
// 2 changes the given grant ("Megállapítás módosítása"). Every page, rule and the save are the
// grant window's; only the edit pages show. "Ment" posts and closes after a successful save,
// which also stamps the representative's record date with today (inside the save's transaction)
// so that the representatives' limited list keeps it on top. The child, representative and
// saved grant go back in the parameter object only after a save; "Mégsem" leaves 0 there.

#include "welfare/ui/grants/TamFelv.h"
#include "welfare/ui/grants/TamFelvSz2.h"

class QPushButton;

class TfrmTamFelv2 : public TfrmTamFelv {
    Q_OBJECT
public:
    explicit TfrmTamFelv2(TFelvParams *pParams);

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

protected:
    void FormCreate(QObject *Sender) override;
    bool mentesElott() override;
    void MasterPostInTransaction() override;
    void ListSaved(ListPane &pane) override;
    void ListAfterCancel(ListPane &pane) override;
    void updateDataSetAction(QAction *action) override;

private:
    void alapAkciokRejtese();
    // The user's right on a new grant's kind; says why not.
    bool ujJogosult();
    void visszaadas(int ugyfel, int kepviselo, int felvetel);

    TFelvParams *m_params = nullptr;
    int m_mod = Uj;
    int m_gyermek = -1;
    QVariant m_kulcs;
    // What the running save wrote (valid once it committed).
    QVariant m_mentettUgyfel, m_mentettKepviselo, m_mentettFelvetel;
};

// Shows the dialog for the parameters; on OK (1) value holds the dialog's grant key. Returns
// the modal result; the child, representative and saved grant are in the parameter object.
int ShowTamFelv2GYVDlg(TFelvParams *pParams, QVariant &value);
