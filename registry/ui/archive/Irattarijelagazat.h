#pragma once
// TfrmIrattarijelagazat "Irattári tételszámok" (right 11004): the archive items of the local
// filing plan by branch. The tree holds the active groups of the year chosen in "Év:" and
// their active branches (own and adopted ones with their own images); the list the items of
// the current branch with their valid code. A non-central item's code is composed by
// BuildArchiveItemCode while it is edited (every keystroke in "Ügykörszám:", the code lists'
// choices, every save); a central item keeps its code, number and name. Delete toggles
// Aktiv ("Töröl" / "Visszaállítás"). As a picker (form type 1, ShowIrattarijelagazatDlg) it
// stands on the given item.

#include "registry/model/archive/IrattarijelService.h"
#include "registry/ui/lists/BaseTreeMasterZimra.h"
#include "platform/ui/DesignerForm.h"
#include "ui_Irattarijelagazat.h"

class QComboBox;
class QToolButton;
class QTreeWidgetItem;

class TfrmIrattarijelagazat : public TfrmBaseTreeMasterZimra, public DesignerForm<Ui::TfrmIrattarijelagazat> {
    Q_OBJECT
public:
    static constexpr int FormTypeValaszto = 1;

    TfrmIrattarijelagazat(QObject *AOwner, int nUser, int nType, int nFormStyle, int ev,
                          const QVariant &tetelID = QVariant());

    QWidget *plFelso = nullptr;
    QComboBox *cbEv = nullptr;
    QToolButton *btnIrattariTerv = nullptr;
    Dataset *quUgytipus = nullptr, *quSelejtkod = nullptr, *quLevido = nullptr;
    DataSource *dsUgytipus = nullptr, *dsSelejtkod = nullptr, *dsLevido = nullptr;

    int WindowEv() const { return m_ev; }
    // The image of a tree node (IrattarijelService::Kep); -1 for none.
    static int NodeKep(const QTreeWidgetItem *node);

    // The year chooser's change: the year, the right again, the tree.
    void EvValasztas(int ev);
    // "Irattári tételek karbantartása": the routine with the busy cursor, then the year steps.
    void KarbantartasExecute();
    // "Irattári terv": the archive items report of the chosen year.
    void IrattariTervExecute();
    // The code of the item being edited composed anew (number from ugykorszam when given).
    void KodOsszeallitas(const QString *ugykorszam = nullptr);

protected:
    void FormCreate(QObject *Sender) override;
    void quMasterNewRecord(Dataset &DataSet) override;
    void quMasterBeforePost(Dataset &DataSet) override;
    void quMasterAfterScroll(Dataset &DataSet) override;
    void quMasterStateChange(Dataset &DataSet) override;
    void dsMasterDataChange(Field *field) override;
    void ListBeforeInsert(ListPane &pane) override;
    void ListAfterOpen(ListPane &pane) override;
    void ListAfterPost(ListPane &pane) override;
    void DBMasterTreeViewChange(int level) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void evekFeltoltese();
    void kepek();
    void vedelem();
    void torlesFelirat();
    bool kozponti() const;

    int m_ev;
    QVariant m_tetelID;
    QVariant m_mentett;
};

// Opens the window for the year as a child of the main window (the open one with bOneFrm).
TfrmIrattarijelagazat *ShowIrattarijelagazatFrm(QObject *pOwner, int nUser, int ev, bool bOneFrm);
// The window as a modal picker standing on the item; on OK the chosen item's ID.
int ShowIrattarijelagazatDlg(QObject *pOwner, int nUser, QVariant &tetelID, int ev);
