#pragma once
// TfrmPenzugy "Pénzügy": every payment item with its recipient, amount, what is payable to its
// own payee and its paid state, narrowed by the top line. An unpaid item none of whose split rows
// is claimed, paid or advanced is corrected with "Módosít", "Ment" and "Eldob" (its amount, due
// month, remarks and its grant's transfer type, saved together); "Visszavonás" undoes a payout;
// the buttons beside the remarks fill a remark of every listed item; "Tétel színe..." picks the
// colour of a paid state.

#include "common/ui/lists/BaseZimra.h"
#include "payments/ui/items/PugySzuroSor.h"
#include "platform/ui/DesignerForm.h"
#include "ui_Penzugy.h"

class QPushButton;
class TFrameLevonasok;
class Tframekiegeszitesek;

class TfrmPenzugy : public TfrmBaseZimra, public DesignerForm<Ui::TfrmPenzugy> {
    Q_OBJECT
public:
    TfrmPenzugy(QObject *AOwner, int nUser, int nType, int nFormStyle);

    void RefreshMaster() override;
    QString CalculateWhereString(QWidget *panel) override;

    // "Módosít", "Ment", "Eldob".
    void UtalasEdit();
    void UtalasMent();
    void UtalasEldob();
    bool UtalasEditing() const;
    // "Visszavonás".
    void Visszavonas();
    // "Tétel színe...".
    void TetelSzine();
    // The remark pop-up of remark szam (1-3).
    void KozlemenyMenu(int szam);
    void KozlemenyKitoltes(int fajta);

    TPugySzuroSor *Szuro = nullptr;
    PugyAllapotSzinek Szinek;
    Dataset *qUtalasOsszeg = nullptr, *qUtTip = nullptr, *quUtalasTipus = nullptr;
    DataSource *dsUtalasOsszeg = nullptr, *dsUtTip = nullptr;
    QPushButton *btnUtalasEdit = nullptr, *btnUtalasMent = nullptr, *btnUtalasEldob = nullptr;
    QMenu *pmKozlemeny = nullptr;
    TFrameLevonasok *FrameLevonasok = nullptr;
    Tframekiegeszitesek *Framekiegeszitesek = nullptr;

protected:
    void FormCreate(QObject *Sender) override;
    void FormClose(QObject *Sender, TCloseAction &Action) override;
    void SerializeRegIniFile(SettingsKey &riName, bool bRead) override;
    void ListAfterScroll(ListPane &pane) override;
    void updateDataSetAction(QAction *action) override;

private:
    QVariant mester(const char *name) const;
    void tetelOlvas();
    void allapotMutat();
    void gombok();

    bool m_elsoNyitas = false;
    bool m_modosithato = false;
    int m_kozlemeny = 1;
};

// With bOneWindow an open window is brought to the front; otherwise a new child of the main window.
TfrmPenzugy *ShowPenzugyFrm(QObject *pOwner, int nUser, bool bOneWindow = true);
