#pragma once
// TfrmGyujtoFoszam "Gyűjtőszámok karbantartása" (right 11013): the collectives of a year, of
// one book with the EgyIktatoKonyvLatszodik setting. A new collective takes the book's next
// free number when saved; the save computes its retention dates, moves state 2 to 3 on a
// placement date and keeps the change flag. "Lezár" / "Nyitás" close and reopen it with its
// documents, "Töröl" / "Visszaállítás" mark it deleted or live, "Előadói ív" prints the A3
// case officer sheet. The rules live in GyujtoFoszamService.

#include "registry/model/registration/GyujtoFoszamService.h"
#include "registry/ui/lists/BaseZimraIkt.h"
#include "platform/ui/DesignerForm.h"
#include "ui_GyujtoFoszam.h"

class QComboBox;
class QLabel;
class QToolButton;

class TfrmGyujtoFoszam : public TfrmBaseZimraIkt, public DesignerForm<Ui::TfrmGyujtoFoszam> {
    Q_OBJECT
public:
    TfrmGyujtoFoszam(QObject *AOwner, int nUser, int nType, int nFormStyle);

    int Ev() const { return m_ev; }
    bool Nyitott() const { return m_nyitott; }
    // The book new collectives go to: the selected one (the first listed while the selector
    // is hidden); 0 when there is none.
    qint64 KivalasztottKonyv() const;

    // The year and the book as the user chooses them.
    void EvValasztas(int ev);
    void KonyvValasztas(int index);

    void ActGyujtolezarasaExecute();
    void ActGyujtonyitasExecute();
    void actMasterTorlesExecute();
    void actElemNyomtatExecute();
    void actElintIdoExecute();
    void actIrattarijelExecute();
    void actagazatExecute();
    void AcmasterpanelvisibleExecute();
    void acmasterpanelnotvisibleExecute();
    // After the archive item was chosen: the branch from the item, the retention dates.
    void IrattariJelValasztva();

    QWidget *plFelso = nullptr;
    QComboBox *cbEv = nullptr;
    QLabel *lbIktatoKonyv = nullptr;
    QComboBox *dblcbIktatoKonyvValaszt = nullptr;
    QToolButton *Sbgyujtoszamzar = nullptr;
    Dataset *quIktatoKonyv = nullptr, *quIrattarijel = nullptr, *quAgazat = nullptr, *quElintIdo = nullptr;

    // Settings of the window (group "Settings" of the program's key).
    bool EgyIktatoKonyvLatszodik = false;
    bool Adatokviewlogolas = false;
    bool Eladoiviratmintabol = false;
    bool KulsoSzovegszerkeszto = false;
    bool A3nyomtatasMagyarazattal = false;

protected:
    void FormCreate(QObject *Sender) override;
    void quMasterNewRecord(Dataset &DataSet) override;
    void quMasterBeforePost(Dataset &DataSet) override;
    void MasterPostInTransaction() override;
    void quMasterAfterScroll(Dataset &DataSet) override;
    void quMasterAfterCancel(Dataset &DataSet) override;
    void quMasterStateChange(Dataset &DataSet) override;
    void ListAfterOpen(ListPane &pane) override;
    void ListAfterPost(ListPane &pane) override;

private:
    GyujtoFoszamService service() const;
    void konyvekOlvasasa();
    void nyitottDontes();
    void listaOlvasas();
    void UpdateGyujtoControls();
    void UpdateGyujtoJogok();
    bool jog(int jogID) const;
    QVariant mezo(const char *name) const;
    qint64 gyujtoSzam() const;

    int m_ev = 0;
    bool m_nyitott = false;
    bool m_ujMentes = false;
    bool m_olvas = false;
};

// Opens the window as a child of the main window (the open one with bOneFrm).
TfrmGyujtoFoszam *ShowGyujtoFoszamFrm(QObject *pOwner, int nUser, bool bOneFrm);
