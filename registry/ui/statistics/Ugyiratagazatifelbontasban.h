#pragma once
// TfrmUgyiratagazatifelbontasban: the cases broken down by the branch tree, read-only. The tree
// holds the groups, branches and filing items that have active cases of the year meeting the
// caller's condition and the book rule; the list the cases of the selected node ("Főszám",
// "Ügyfél" with name and address, "Tárgy"), every case while no node is selected. From the
// menu (mode 0) the year-and-book frame chooses the year and the book; opened with a
// condition (the statistics) the frame is hidden.

#include "registry/model/statistics/UgyiratagazatifelbontasbanService.h"
#include "registry/ui/lists/BaseTreeMasterZimra.h"

class TFrameEvesIktatokonyv;

class TfrmUgyiratagazatifelbontasban : public TfrmBaseTreeMasterZimra {
    Q_OBJECT
public:
    static constexpr int FormTypeDialog = 1;

    TfrmUgyiratagazatifelbontasban(QObject *AOwner, int nUser, int nType, int nFormStyle, const QString &cim,
                                   const UgyiratFeltetel &feltetel, qint64 konyvID, int mod, int ev);

    TFrameEvesIktatokonyv *FrameEvesIktatokonyv = nullptr;

    int WindowEv() const { return m_ev; }
    qint64 KonyvID() const { return m_konyv; }

    void RefreshMaster() override;
    void RefreshTree() override;

protected:
    void FormCreate(QObject *Sender) override;
    void DBMasterTreeViewChange(int level) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void parameterek();

    UgyiratFeltetel m_feltetel;
    qint64 m_konyv;
    int m_mod;
    int m_ev;
    bool m_faOlvasas = false;
};

// The browsing window of the year (mode 0, no condition) as a child of the main window; the
// open one with bOneFrm.
TfrmUgyiratagazatifelbontasban *ShowUgyiratagazatifelbontasbanFrm(QObject *pOwner, int nUser, int ev, bool bOneFrm,
                                                                  const QString &cim);
// The modal window on the condition; key (IktFoszamID) 0 leaves it on the first row, on OK it
// takes the current case's key. Returns the modal result.
int ShowUgyiratagazatifelbontasbanDlg(QObject *pOwner, int nUser, QVariant &key, const QString &cim,
                                      const UgyiratFeltetel &feltetel, qint64 konyvID, int mod, int ev);
