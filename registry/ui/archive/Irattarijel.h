#pragma once
// TfrmIrattarijel "Irattári tételszámok" (right 11004): a year's archive items as a flat list,
// the picker of the case-type window. Central items are drawn red and are read-only; the
// code of a non-central item is composed by BuildArchiveItemCode on the code lists' choices
// and before every save. Outside the picker the bottom panel offers, while the list is browsed,
// "Irattári terv" (right 11039) while the year has no central items and "Besorolás" (right
// 11040) while an active item of the year has no branch. A year without items says so, moves to the
// latest year with items and shows the tip.

#include "common/ui/lists/Register.h"
#include "registry/model/archive/IrattarijelService.h"
#include "platform/ui/DesignerForm.h"
#include "ui_Irattarijel.h"

class DBGrid;
class QComboBox;
class QToolButton;

class TfrmIrattarijel : public TfrmRegister, public DesignerForm<Ui::TfrmIrattarijel> {
    Q_OBJECT
public:
    static constexpr int FormTypeValaszto = 1;

    // A picker (form type 1) shows the year ev; the window otherwise the processing year.
    TfrmIrattarijel(QObject *AOwner, int nUser, int nType, int nFormStyle, int ev = 0);
    static const RegisterDescription &Description();

    QWidget *plFelso = nullptr, *plAlso = nullptr;
    QComboBox *cbEv = nullptr;
    QToolButton *btnIrattariTerv = nullptr, *btnBesorolas = nullptr;
    QMenu *pmOszlopok = nullptr;
    Dataset *quUgytipus = nullptr, *quAgazat = nullptr, *quSelejtkod = nullptr, *quLevido = nullptr;
    DataSource *dsUgytipus = nullptr, *dsAgazat = nullptr, *dsSelejtkod = nullptr, *dsLevido = nullptr;

    int WindowEv() const { return m_ev; }
    bool Valaszto() const { return FormType() == FormTypeValaszto; }
    // Whether the current row is a central item.
    bool Kozponti() const;

    // The year chooser's change.
    void EvValasztas(int ev);
    // "Irattári terv": the plan chooser for the processing year, then the lists again.
    void IrattariTervExecute();
    // "...": the branch picker on the current branch.
    void AgazatExecute();
    // "Besorolás": the branch assignment for the window's year, then the lists again.
    void BesorolasExecute();
    // "..." of the case type: the case-type picker on the current one.
    void UgytipusExecute();
    // The column pop-up's entry of a field: shows or hides its column.
    void OszlopValtas(const QString &fieldName);
    // The code of the item being edited composed anew.
    void KodOsszeallitas();

protected:
    void RegisterCreate() override;
    void quMasterNewRecord(Dataset &DataSet) override;
    void quMasterBeforePost(Dataset &DataSet) override;
    void quMasterAfterScroll(Dataset &DataSet) override;
    void quMasterStateChange(Dataset &DataSet) override;
    void dsMasterDataChange(Field *field) override;
    void ListAfterOpen(ListPane &pane) override;
    void ListAfterPost(ListPane &pane) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void evekFeltoltese(bool legutobbi);
    void listak();
    void gombok();
    void besorolasGomb(bool vanBesorolatlan);
    void vedelem(bool zarolt);
    void torlesFelirat();
    void oszlopMenu();
    void nincsTetel();

    int m_ev;
    QVariant m_mentett;
};

// A tooltip event over the grid's rows shows the name (Megnevezes) of the row under the mouse;
// true when it did.
bool IrattarijelSorTipp(DBGrid *grid, Dataset *ds, QEvent *event);

// The flat list as a modal picker on the item of the year; on OK the chosen item's ID.
int ShowIrattarijelDlg(QObject *pOwner, int nUser, QVariant &tetelID, int ev);
