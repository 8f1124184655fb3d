#pragma once
// TfrmIrataritetelek, titled with the decree of the uniform filing plan (right 18051): the
// central filing plan of a year. The tree holds the active central groups and branches of the
// year chosen in "Év:" with the branch's items; the list the items of the current branch.
//
// Read-only (opened as a picker, form type 1, or with the list setting MasterDebug off): no
// insert, modify or delete, the kind chooser "Önkormányzat típusa:" (remembered as
// Defaultonkmtipus) shows the one kind column of the chosen kind, only the name page shows.
// Maintenance: all six kind columns, the page "Adatok", Kijelol and "Lt. kódok fájlba
// mentése". "Átforgatás" copies the year before's plan into a year without items.

#include "registry/model/archive/IrataritetelekService.h"
#include "registry/ui/lists/BaseTreeMasterZimra.h"
#include "platform/ui/DesignerForm.h"
#include "ui_Irataritetelek.h"

class DBLookupComboBox;
class QComboBox;
class QLabel;
class QToolButton;

class TfrmIrataritetelek : public TfrmBaseTreeMasterZimra, public DesignerForm<Ui::TfrmIrataritetelek> {
    Q_OBJECT
public:
    static constexpr int Jog = 18051;
    // The picker's form type: read-only whatever the settings say.
    static constexpr int FormTypeValaszto = 1;

    TfrmIrataritetelek(QObject *AOwner, int nUser, int nType, int nFormStyle, int ev);

    QWidget *plFelso = nullptr;
    QComboBox *cbEv = nullptr, *cbOnkmtipus = nullptr;
    QLabel *lbOnkmtipus = nullptr;
    QToolButton *btnAtforgatas = nullptr;
    DBLookupComboBox *dblcKod[6] = {};
    Dataset *quLevido = nullptr, *quSelejtkod = nullptr;
    DataSource *dsLevido = nullptr, *dsSelejtkod = nullptr;

    // The year the tree and the list show.
    int WindowEv() const { return m_ev; }
    bool ReadOnlyMode() const { return m_readOnly; }
    // The kind the kind chooser stands on (0 when none).
    int Onkmtipus() const;

    // The year chooser's change: the roll-forward's visibility, then the tree and the list.
    void EvValasztas(int ev);
    // "Átforgatás": the question, the copy inside the wait window, the message, then the year
    // steps again.
    void AtforgatasExecute();
    // The kind chooser's change: only that kind's column, remembered for the next opening.
    void OnkmtipusValasztas(int tipusID);
    // "Kijelöl minden iratári tételt" / "Nem jelöl ki minden iratári tételt".
    void KijelolMindExecute(bool kijelol);
    // "Lt. kódok fájlba mentése": the save dialog, then the codes in the chosen kind.
    void FileSaveLtkodExecute();
    // Writes the archive-transfer codes in a kind of the save dialog's filter (1 SQL, 2 XML,
    // 3 XML data set, 4 CSV, 5 spreadsheet).
    bool FileSaveLtkodAccept(const QString &fileName, int filterIndex);
    static QString LtkodFilter();
    // "..." of the archive-transfer code: the code picker on Lt; its choice sets Lt and LtID,
    // then every item's Lt and the code list are read again.
    void LtExecute();

protected:
    void FormCreate(QObject *Sender) override;
    void SerializeRegIniFile(SettingsKey &riName, bool bRead) override;
    void quMasterNewRecord(Dataset &DataSet) override;
    void quMasterBeforePost(Dataset &DataSet) override;
    void dsMasterDataChange(Field *field) override;
    void quMasterStateChange(Dataset &DataSet) override;
    void ListBeforeInsert(ListPane &pane) override;
    void ListAfterOpen(ListPane &pane) override;

private:
    void evekFeltoltese();
    void atforgatasLathato();
    void tipusokFeltoltese();
    void kodOszlopok();
    void szerkesztheto();
    void nincsTerv();

    int m_ev;
    bool m_readOnly = true;
    bool m_jog = false;
    bool m_tipusBeallitva = false;
    int m_mentettTipus = 0;
};

// Opens the window for the year as a child of the main window (the open one with bOneFrm).
TfrmIrataritetelek *ShowIrataritetelekFrm(QObject *pOwner, int nUser, int ev, bool bOneFrm);
