#pragma once
// TfrmKodTablak: the editor and picker of the simple code tables the catalogue KodTabla
// describes (a key column and a name column). The catalogue row gives the columns, the
// caption, what may be changed (CanInsert, CanModify, CanDelete, CanNevModify), an extra
// condition and the dictionary type its rows are paired with; the rules and statements are in
// KodTablaService. The pairing column, combo and "..." show in the welfare client programs
// only. A table without a catalogue row gets a message and no list.

#include "common/model/codetables/KodTablaService.h"
#include "common/ui/lists/BaseZimra.h"

#include <optional>
#include "platform/ui/DesignerForm.h"
#include "ui_KodTablak.h"

class TfrmKodTablak : public TfrmBaseZimra, public DesignerForm<Ui::TfrmKodTablak> {
    Q_OBJECT
public:
    // nTag: the right number (its absolute value); szTable: the edited table.
    TfrmKodTablak(QObject *AOwner, int nUser, int nTag, const QString &szTable, int nFormStyle);
    // The order openRegister creates a window in.
    TfrmKodTablak(QObject *AOwner, int nUser, int nTag, int nFormStyle, const QString &szTable)
        : TfrmKodTablak(AOwner, nUser, nTag, szTable, nFormStyle)
    {
    }
    // Asked to open szTable while open: a warning naming the window when it edits another table.
    void OpenedAgain(const QString &szTable);

    QString TableName() const { return m_szTable; }
    QString KodMezo() const { return m_beallitas ? m_beallitas->kodMezo : QString(); }
    QString NevMezo() const { return m_beallitas ? m_beallitas->nevMezo : QString(); }
    QString SzotarTipus() const { return m_szSzotarTipus; }
    bool sysCanInsert() const { return m_beallitas && m_beallitas->canInsert; }
    bool sysCanModify() const { return m_beallitas && m_beallitas->canModify; }
    bool sysCanDelete() const { return m_beallitas && m_beallitas->canDelete; }
    // Rows were saved or deleted in the window.
    bool Changed() const { return m_bChanged; }

    // Design
    Dataset *qPTell = nullptr;

protected:
    void FormCreate(QObject *Sender) override;
    void ListBeforeInsert(ListPane &pane) override;
    void ListBeforeEdit(ListPane &pane) override;
    void quMasterBeforeDelete(Dataset &DataSet) override;
    void quMasterBeforePost(Dataset &DataSet) override;
    void ListSaved(ListPane &pane) override;
    void MasterAfterDelete() override;

private:
    bool setUpList();
    void showPairing(bool on);

    QString m_szTable;
    std::optional<KodTablaService::Beallitas> m_beallitas;
    QString m_szSzotarTipus;
    bool m_bChanged = false;
};

// The editor of szTable as a child of the main window; with bOneFrm an open editor among the
// owner's children is brought to front instead (with a warning naming it when it edits
// another table).
TfrmKodTablak *ShowKodTablakFrm(QObject *pOwner, int nTag, int nUser, const QString &szTable, bool bOneFrm);
// The editor as a modal picker standing on the row whose key is Value (the first row for
// null); on OK Value takes the chosen key. Returns the modal result (1 for OK).
int ShowKodTablakDlg(QObject *pOwner, int nTag, const QString &szTable, QVariant &Value, int UserID);
// The same; changed tells whether rows were saved or deleted in the picker.
int ShowKodTablakDlg(QObject *pOwner, int nTag, const QString &szTable, QVariant &Value, int UserID, bool &changed);
// The picker on Field's value; on OK Field's dataset is put into edit state (unless it is
// edited already) and the chosen key written into Field.
int ShowKodTablakDlg(QObject *pOwner, int nTag, const QString &szTable, Field *Field, int UserID);
