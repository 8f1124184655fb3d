#pragma once
// TfrmAdatlapkarbantart (""A" Adatlapok karbantartása"): the "A" data sheets of a year with
// their codes, one row per active sub-number without a sheet or with an 'A' sheet. The codes are
// corrected in place (a sub-number without a sheet gets one when a sheet's code is given);
// nothing is inserted or imported; the list is exported and printed ("Lista nyomtatása").
// "Év:" and the book (shown only when the year has several) fix the list, with the caller's
// condition in front; both are locked while a row is edited.
//
// Opened from a statistics cell (ShowAdatlapkarbantartDlg) it lists the sheets behind the cell
// (the cell's condition holds a stored one, so the list runs read-only), returns their count on
// OK, and "Szűkítés mentése" (right 11056) stores the list's filter as the cell's condition.

#include "registry/model/statistics/UgyiratagazatifelbontasbanService.h"
#include "registry/ui/lists/BaseZimraIkt.h"
#include "platform/ui/DesignerForm.h"
#include "ui_Adatlapkarbantart.h"

class AdatlapKodok;
class QComboBox;
class QLabel;

class TfrmAdatlapkarbantart : public TfrmBaseZimraIkt, public DesignerForm<Ui::TfrmAdatlapkarbantart> {
    Q_OBJECT
public:
    static constexpr int FormTypeDialog = 1;

    TfrmAdatlapkarbantart(QObject *AOwner, int nUser, int nType, int nFormStyle, int ev,
                          const UgyiratFeltetel &feltetel = {}, const QString &mezoNev = {});

    QLabel *lbEv = nullptr, *lbKonyv = nullptr;
    QComboBox *cbEv = nullptr, *dblcbIktatoKonyvek = nullptr;
    QAction *ActListaNyomtatas = nullptr;
    AdatlapKodok *Kodok = nullptr;

    int Ev() const { return m_ev; }
    qint64 KonyvID() const { return m_konyvID; }
    // The rows the list holds.
    int Darab();

    void RefreshMaster() override;
    // "Lista nyomtatása": the filled sheets of the listed rows.
    void ActListaNyomtatasExecute();
    // "Szűkítés mentése": the list's filter as the caller's field's condition.
    void ActSzukitesMenteseExecute();

protected:
    void FormCreate(QObject *Sender) override;
    void quMasterBeforePost(Dataset &DataSet) override;
    void quMasterStateChange(Dataset &DataSet) override;
    void MasterPostInTransaction() override;
    void ListAfterOpen(ListPane &pane) override;

private:
    void evValasztas();
    void konyvek();
    void szures();
    void allapot();

    UgyiratFeltetel m_feltetel;
    QString m_mezoNev;
    int m_ev;
    qint64 m_konyvID = 0;
    bool m_tobbKonyv = false;
    QStringList m_valtozott;
};

// The window as a child of the main window (the open one with bOneFrm).
TfrmAdatlapkarbantart *ShowAdatlapkarbantartFrm(QObject *pOwner, int nUser, int ev, bool bOneFrm);
// The window for the year with the caller's condition and statistics field, modal; on OK (1)
// darab takes the number of listed sheets. Returns the modal result.
int ShowAdatlapkarbantartDlg(QObject *pOwner, int nUser, int ev, int &darab, const UgyiratFeltetel &feltetel,
                             const QString &mezoNev);
