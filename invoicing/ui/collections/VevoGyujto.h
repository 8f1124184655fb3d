#pragma once
// TfrmVevoGyujto "Kigyűjtött vevők" (right 5010): the buyers of the collection chosen in
// "Gyűjtő:". A buyer is a client, an employee or a legal entity chosen through the buyer
// actions, its name and address filled from the customers; a row may also be typed. The
// collection is emptied or removed with its buyers, equal buyers kept once, every buyer
// renewed from the customers, and the list printed.

#include "common/ui/lists/Register.h"
#include "platform/ui/DesignerForm.h"
#include "ui_VevoGyujto.h"

class QComboBox;
class QMenu;
class QToolButton;

class TfrmVevoGyujto : public TfrmRegister, public DesignerForm<Ui::TfrmVevoGyujto> {
    Q_OBJECT
public:
    TfrmVevoGyujto(QObject *AOwner, int nUser, int nType, int nFormStyle, int gyujtoMasterID = 0);
    static const RegisterDescription &Description();

    // The chosen collection's id, 0 when none.
    int GyujtoMasterID() const;

    void UgyfelValasztas();
    void DolgozoValasztas();
    void JogiSzemelyValasztas();
    void GyujtoValasztas();
    void TartalomTorles();
    void GyujtoTorles();
    void AzonosNevek();
    void AdottVevo();
    void Mindenkit();
    void ListaNyomtatas();

    // Design
    QComboBox *cbGyujto = nullptr;
    QToolButton *btnGyujto = nullptr;
    QMenu *mVevo = nullptr, *mAktualizalas = nullptr;

protected:
    void RegisterCreate() override;
    void ListBeforeInsert(ListPane &pane) override;
    void quMasterNewRecord(Dataset &DataSet) override;
    void quMasterStateChange(Dataset &DataSet) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The collections into the combo, standing on id (the first one when id is missing).
    void gyujtokBetoltese(int id);
    void gyujtoValtozott();
    // The current row's keys and its name and address from the customers.
    void kitoltes(const QVariant &ugyfel, const QVariant &dolgozo, const QVariant &jogi);
    QString gyujtoNev() const;
    int vevoSzam() const;
    void allapot();

    int m_kezdo = 0;
    bool m_betolt = false;
};

// A child of the main window standing on the collection gyujtoMasterID (the open one with bOneFrm).
TfrmVevoGyujto *ShowVevoGyujtoFrm(QObject *pOwner, int nUser, int gyujtoMasterID, bool bOneFrm);
