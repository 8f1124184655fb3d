#pragma once
// TfrmIrattarijelekbesorolasa "Irattári tételek besorolása" (right 11040): the archive items of
// the year chosen in "Év:" that have no branch on the left, the year's active groups, their
// active branches and the branches' items on the right. ">" (or a double click on the list)
// puts the current item under the selected branch, "<" (or a double click on an item that is
// not central) takes it back, ">>" puts every listed item under the branch and "<<" takes
// every item of the branch back except the central ones; both ask first. Insert and modify of
// the list are off; the moves write at once.

#include "registry/model/archive/IrattarijelekbesorolasaService.h"
#include "registry/ui/lists/BaseZimraRightTree.h"

class QComboBox;
class QLabel;
class QTreeWidgetItem;

class TfrmIrattarijelekbesorolasa : public TfrmBaseZimraRightTree {
    Q_OBJECT
public:
    static constexpr int FormTypeDialog = 1;

    // Form type 1 shows the year ev; any other the year of the processing date.
    TfrmIrattarijelekbesorolasa(QObject *AOwner, int nUser, int nType, int nFormStyle, int ev);

    QWidget *plFelso = nullptr;
    QComboBox *cbEv = nullptr;
    QLabel *lbListaFej = nullptr, *lbListaNev = nullptr, *lbFaFej = nullptr, *lbFaNev = nullptr;

    int WindowEv() const { return m_ev; }
    // The image of a tree node (IrattarijelekbesorolasaService::Kep); -1 for none.
    static int NodeKep(const QTreeWidgetItem *node);

    // The year chooser's change: the list and the tree on the year.
    void EvValasztas(int ev);
    void UpdateMoveButtons() override;
    void RefreshRightTree() override;

protected:
    void FormCreate(QObject *Sender) override;
    void actInsertElemExecute() override;
    void actInsertAllElemExecute() override;
    void actRemoveElemExecute() override;
    void actRemoveAllElemExecute() override;
    void quMasterAfterScroll(Dataset &DataSet) override;
    void ListAfterOpen(ListPane &pane) override;

private:
    IrattarijelekbesorolasaService service() const;
    void evParameterek();
    // The tree and the list read again; the branch node stays open.
    void frissites(bool agazatNyitva);
    bool kozpontiTetel() const;
    QVariant agazatID() const;
    void kepek();
    void listaCimke();
    void faCimke();

    int m_ev;
};

// The window as a modal dialog on the year; the year the window ended on comes back in ev.
int ShowIrattarijelekbesorolasaDlg(QObject *pOwner, int nUser, int &ev);
