#pragma once
// The classification of a year's cases (TfrmFoszambesorolasa, "Főszámok besorolása
// ágazatokhoz") or collectives (TfrmGyujtokbesorolasa, "Gyűjtők besorolása ágazatokhoz") into
// filing items, one layout: on the left the unclassified ones of every book (no branch, or no
// or zero filing item), on the right the groups, branches and filing items of the year and
// below them the cases already on the selected item. ">" on an item writes the item and its
// branch into the left row's case at once; on another node, and "<" always, it only reads the
// lists again. ">>" and "<<" are hidden; the list neither inserts nor modifies.

#include "registry/model/statistics/AgazatiBesorolasService.h"
#include "registry/ui/lists/BaseZimraRightTree.h"

class DBGrid;
class QComboBox;
class QLabel;
class QTreeWidgetItem;

class TfrmAgazatiBesorolas : public TfrmBaseZimraRightTree {
    Q_OBJECT
public:
    using Fajta = AgazatiBesorolasService::Fajta;
    static constexpr int FormTypeDialog = 1;

    // Form type 1 shows the year ev; any other the year of the processing date.
    TfrmAgazatiBesorolas(QObject *AOwner, int nUser, int nType, int nFormStyle, Fajta fajta, int ev);

    QWidget *plFelso = nullptr;
    QComboBox *cbEv = nullptr, *cbIktatokonyv = nullptr;
    QLabel *lbIktatokonyv = nullptr, *lbFaFej = nullptr;
    DBGrid *dbgJobb = nullptr;
    Dataset *quJobb = nullptr;
    DataSource *dsJobb = nullptr;

    Fajta fajta() const { return m_fajta; }
    int WindowEv() const { return m_ev; }
    // The image of a tree node (AgazatiBesorolasService::Kep); -1 for none.
    static int NodeKep(const QTreeWidgetItem *node);

    // The year chooser's change: the list, the tree and the grid on the year.
    void EvValasztas(int ev);
    void UpdateMoveButtons() override;
    void RefreshRightTree() override;

protected:
    void FormCreate(QObject *Sender) override;
    void SerializeRegIniFile(SettingsKey &riName, bool bRead) override;
    void showEvent(QShowEvent *event) override;
    void actInsertElemExecute() override;
    void actRemoveElemExecute() override;

private:
    AgazatiBesorolasService service() const;
    void evParameterek();
    void konyvek();
    void jobbFrissites();
    void frissites();
    void kepek();

    Fajta m_fajta;
    int m_ev;
    bool m_egyKonyv = false;
    bool m_mutatva = false;
};

class TfrmFoszambesorolasa : public TfrmAgazatiBesorolas {
    Q_OBJECT
public:
    TfrmFoszambesorolasa(QObject *AOwner, int nUser, int nType, int nFormStyle, int ev)
        : TfrmAgazatiBesorolas(AOwner, nUser, nType, nFormStyle, Fajta::Foszam, ev)
    {
    }
};

class TfrmGyujtokbesorolasa : public TfrmAgazatiBesorolas {
    Q_OBJECT
public:
    TfrmGyujtokbesorolasa(QObject *AOwner, int nUser, int nType, int nFormStyle, int ev)
        : TfrmAgazatiBesorolas(AOwner, nUser, nType, nFormStyle, Fajta::Gyujto, ev)
    {
    }
};

// The windows as modal dialogs on the year (form type 1); the modal result.
int ShowFoszambesorolasaDlg(QObject *pOwner, int nUser, int ev);
int ShowGyujtokbesorolasaDlg(QObject *pOwner, int nUser, int ev);
