#pragma once
// TfrmEloiranyzat "Éves keret rögzítése": the appropriations of the running program's type
// (master) with their items per legal title (detail), the items' total, the own share beside
// the financed part. The rules and SQL are EloiranyzatService's. Right 12004.

#include "common/ui/lists/BaseMasterDetailZimra.h"

class DBEdit;
class DBLookupComboBox;
class QLabel;
class QSpinBox;
class QToolButton;

class TfrmEloiranyzat : public TfrmBaseMasterDetailZimra {
    Q_OBJECT
public:
    TfrmEloiranyzat(QObject *AOwner, int nUser, int nType, int nFormStyle);

    // The title button "...": the kind-and-title picker on the appropriation's kind.
    void JogcimExecute();
    // "Jogcím összesen: " with the current appropriation's items.
    void RefreshOsszesen();

    int Modul = 0; // the program type

    // --- design: appropriation ---
    QWidget *TSEloiranyzat = nullptr;
    DBEdit *edEv = nullptr, *edOsszeg = nullptr, *edOnresz = nullptr;
    DBLookupComboBox *lucbEllForma = nullptr, *lucbPenznem = nullptr;
    QSpinBox *udFinanszirozott = nullptr;
    // --- design: item ---
    QWidget *TSTetel = nullptr;
    DBLookupComboBox *lucbJogcim = nullptr, *lucbTetelPenznem = nullptr;
    DBEdit *edTetelOsszeg = nullptr, *edTetelOnresz = nullptr;
    QSpinBox *udTetelFinanszirozott = nullptr;
    QToolButton *btnJogcim = nullptr;
    QLabel *lbOsszesen = nullptr;
    QAction *aJogcim = nullptr;
    // Lists: kinds of the program type, titles of the appropriation's kind, currencies.
    Dataset *qEllForma = nullptr, *qJogcim = nullptr, *qPenznem = nullptr;

protected:
    void FormCreate(QObject *Sender) override;
    void RefreshAfterDeleteDetail() override;
    void ListAfterScroll(ListPane &pane) override;
    void ListNewRecord(ListPane &pane) override;
    void ListBeforePost(ListPane &pane) override;
    void ListAfterPost(ListPane &pane) override;
    void ListStateChange(ListPane &pane) override;
    void MasterPostInTransaction() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void openList(Dataset *list);
    void refreshJogcimList();
    int currentEloiranyzat() const;
    // The financed part beside an own-share field follows the record's own share.
    void showFinanszirozott(Dataset *ds, QSpinBox *box);
    // A stepped financed part sets the own share while the record is edited.
    void finanszirozottStepped(Dataset *ds, QSpinBox *box, int value);
    void updateEditControls();
    int rememberedPenznem() const;
    void rememberPenznem(int penznemID) const;
};

// Opens the window as a child of the main window (the open one with bOneFrm).
TfrmEloiranyzat *ShowEloiranyzatFrm(QObject *pOwner, int nUser, bool bOneFrm);
