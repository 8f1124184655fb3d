#pragma once
// TfrmSelectKozosIratarijel "Központi irattári jelek kiválasztása" (right 11039): the office
// makes the local filing plan of a year from the central plan. Both trees hold the year's
// central groups, branches and the items that apply to the chosen kind of local government
// (left: not chosen, right: chosen), an item shown as its code, " | " and the beginning of its
// name; the label under a tree shows the full name of its current item. The kind and the
// "leváltári kód" check box are remembered (Defaultonkmtipus, KellLt).
//
// "Irattári terv készítése" generates the year's local groups, branches and items from the
// chosen items; "Irattári terv törlése" (shown instead once the year has linked groups)
// deletes the year's plan, keeping or not the items cases use. "Ok" is never enabled here
// once a rule disabled it.

#include "registry/model/archive/SelectKozosIratarijelService.h"
#include "registry/ui/lists/BaseLeftRightDbtree.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QToolButton;

class TfrmSelectKozosIratarijel : public TfrmBaseLeftRightDbtree {
    Q_OBJECT
public:
    TfrmSelectKozosIratarijel(QObject *AOwner, int nUser, int nType, int nFormStyle, int ev);

    QWidget *plFelso = nullptr;
    QComboBox *cbOnkmtipus = nullptr, *cbEv = nullptr;
    QCheckBox *cbKellLt = nullptr;
    QToolButton *btnLt = nullptr;
    ActionButton *btnIrattariterv = nullptr, *btnIrattaritervTorles = nullptr;
    ActionButton *btnTetelLista = nullptr, *btnUgyiratok = nullptr;
    Dataset *quLeftTetel = nullptr, *quRightTetel = nullptr;
    DataSource *dsLeftTetel = nullptr, *dsRightTetel = nullptr;
    QAction *ActIrattariterv = nullptr; // "Irattári terv készítése"
    QAction *ActIrattaritervTorles = nullptr; // "Irattári terv törlése"
    QAction *ActTetelLista = nullptr; // "Irattári tétel lista"
    QAction *ActUgyiratok = nullptr; // "Ügyiratok"
    QAction *ActLt = nullptr; // "..." (archive-transfer codes)

    int WindowEv() const { return m_ev; }
    // The kind the chooser stands on (0 when none).
    int Onkmtipus() const;

    // The kind chooser's change: the kind refresh, every choice of the year cleared.
    void OnkmtipusValasztas(int tipusID);
    // The year chooser's change.
    void EvValasztas(int ev);
    // The check box: KellLt of every central item.
    void KellLtValtas(bool kell);
    // "..." of the archive-transfer codes: the code picker; on OK every central item's Lt is
    // read again from its LtID and the kind refresh runs.
    void LtExecute();
    void IrattaritervExecute();
    void IrattaritervTorlesExecute();
    void TetelListaExecute();
    void UgyiratokExecute();

protected:
    void FormCreate(QObject *Sender) override;
    void SerializeRegIniFile(SettingsKey &riName, bool bRead) override;
    // An item's full name stays under its tree when the other tree follows a key.
    void updateFootTexts() override;

private:
    // Aktualis from the kind, the codes, "Irattári tétel lista" / "Ügyiratok".
    void tipusFrissites();
    // The trees read again (the kind refresh first), each back on its node, then the buttons.
    void fakFrissitese();
    // The enabling of the buttons from the year's chosen items.
    void valasztottak();
    // "Irattári terv törlése" or "Irattári terv készítése" by the year's linked groups.
    void tervLathato();
    void mozgatoGombok();
    void labText();
    void mozgat(const std::function<void(SelectKozosIratarijelService &)> &valtas);
    QVariant agazatKulcs(LevelTree *tree) const;
    QVariant tetelKulcs(LevelTree *tree) const;
    bool vanTetel(LevelTree *tree) const;

    int m_ev;
    int m_mentettTipus = 0;
    bool m_kellLt = true;
    bool m_okTiltva = false;
};

// Opens the chooser as a modal dialog for the year; returns the modal result. Ev keeps the
// year the chooser stood on.
int ShowSelectKozosIratarijelDlg(QObject *pOwner, int nUser, int &Ev);
