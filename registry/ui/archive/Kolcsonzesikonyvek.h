#pragma once
// TfrmKolcsonzesikonyvek "Kölcsönzési könyvek": the lending books of a year, opened and closed
// here. The year box takes digits only and keeps to the years between the first register
// book's and the processing date's; a closed year is read-only. A new book is active, opened
// today with the next serial 1, and has no closing date; the next serial is fixed once the book
// has items; saving a closing date that has come makes the book inactive, after a question
// when items are still out.

#include "common/ui/lists/Register.h"
#include "platform/ui/DesignerForm.h"
#include "ui_Kolcsonzesikonyvek.h"

class QComboBox;
class QLabel;
class TKonyvEvSor;

class TfrmKolcsonzesikonyvek : public TfrmRegister, public DesignerForm<Ui::TfrmKolcsonzesikonyvek> {
    Q_OBJECT
public:
    TfrmKolcsonzesikonyvek(QObject *AOwner, int nUser, int nType, int nFormStyle);
    static const RegisterDescription &Description();

    QLabel *lbEv = nullptr;
    QComboBox *cbEv = nullptr;

    TKonyvEvSor *evSor = nullptr;
    // The year the box shows.
    int Ev() const;
    // The year chosen in the box (typed or picked).
    void evValtas(int ev);

protected:
    void RegisterCreate() override;
    void FormCreate(QObject *Sender) override;
    void quMasterNewRecord(Dataset &DataSet) override;
    void quMasterAfterScroll(Dataset &DataSet) override;
    void quMasterBeforePost(Dataset &DataSet) override;
    void quMasterStateChange(Dataset &DataSet) override;

private:
    void sorszamEngedes();
};

TfrmKolcsonzesikonyvek *ShowKolcsonzesikonyvekFrm(QObject *pOwner, int nUser, bool bOneFrm);
