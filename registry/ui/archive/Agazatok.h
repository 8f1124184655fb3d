#pragma once
// TfrmAgazatok "Ágazatcsoportok és ágazatok" (right 11002): the branch groups of a year (master)
// and their branches (detail). Only the office's own rows (ACSajat, AGSajat) may be modified or
// deleted; deletion sets Aktiv to 0. A new own branch is numbered from the rows listed; "Új a
// központiból" adopts a central branch no local branch adopted yet; the two "..." buttons copy a
// central branch's number or name.

#include "registry/model/archive/AgazatService.h"
#include "registry/ui/lists/BaseMasterDetailZimraIkt.h"

#include <functional>

class DBComboBox;
class DBEdit;
class QToolButton;

class TfrmAgazatok : public TfrmBaseMasterDetailZimraIkt {
    Q_OBJECT
public:
    TfrmAgazatok(QObject *AOwner, int nUser, int nType, int nFormStyle, int ev);

    QWidget *TSCsoport = nullptr, *TSAgazat = nullptr;
    DBComboBox *DBCBACBetu = nullptr;
    DBEdit *DBEACNev = nullptr, *DBEAGSzam = nullptr, *DBEAGNev = nullptr, *DBEAGAgazat = nullptr;
    QToolButton *btnAGSzam = nullptr, *btnAGNev = nullptr, *btnUjKozpontibol = nullptr;
    QAction *ActUjKozpontibol = nullptr, *ActAGSzam = nullptr, *ActAGNev = nullptr;

    // The year the window shows.
    int WindowEv() const;

    // "Új a központiból": the central picker (only unadopted branches of the group's central
    // group), then a new branch filled from the chosen one.
    void UjKozpontibolExecute();
    // The "..." buttons: the number or the name of a central branch.
    void AGSzamExecute();
    void AGNevExecute();

protected:
    void FormCreate(QObject *Sender) override;
    void ListAfterOpen(ListPane &pane) override;
    void ListAfterScroll(ListPane &pane) override;
    void ListStateChange(ListPane &pane) override;
    void ListBeforeInsert(ListPane &pane) override;
    void ListNewRecord(ListPane &pane) override;
    void ListBeforePost(ListPane &pane) override;

private:
    // Modify and delete of the current group and branch, the letter drop-down, the "..." and
    // "Új a központiból" actions.
    void jogok();
    qint64 kozpontiCsoport() const;
    // The "..." buttons: field of the branch being edited set to value of the central branch
    // picked in its tree.
    void kozpontibolAtvesz(const QString &field,
                           const std::function<QVariant(const AgazatService::KozpontiAgazat &)> &value);

    int m_ev;
    bool m_jog = false;
    int m_agazatSorok = 0;
};

// Opens the window for the year as a child of the main window (the open one with bOneFrm).
TfrmAgazatok *ShowAgazatokFrm(QObject *pOwner, int nUser, int ev, bool bOneFrm);
