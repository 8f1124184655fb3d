#pragma once
// TfrmUgyfelIkt "Ügyfelek": the registry's client register, right 22. A reduced form of the
// shared client register over the same client table: personal data, addresses, citizenship,
// contacts and a note. The list, the name and duplicate rules come from UgyfelService; the "Cím"
// page is the shared address frame TframeUgyfelCim over the window's own temporary table, the
// registry's own address rules being its program-type variant. Opened from the main window and,
// as a picker, by the registration windows (ShowUgyfelIktDlg).

#include "common/lists/BaseZimra.h"

class DBCheckBox;
class DBComboBox;
class DBDateTimePicker;
class DBEdit;
class DBLookupComboBox;
class DBMemo;
class QCheckBox;
class QLabel;
class QToolButton;
class TUgyfelDM;
class TframeUgyfelCim;

class TfrmUgyfelIkt : public TfrmBaseZimra {
    Q_OBJECT
public:
    TfrmUgyfelIkt(QObject *AOwner, int nUser, int nType, int nFormStyle);
    ~TfrmUgyfelIkt() override;

    TframeUgyfelCim *CimFrame() const { return m_cim; }
    // "Csak aktív ügyfelek" as a click of the user sets it.
    void SetCsakAktiv(bool on);
    // ">" and "<" of the filter row.
    void PanelPlussz();
    void PanelMinusz();
    int GridTabMove() const { return m_gridTabMove; }
    // The tax id in red while its check is on and fails.
    void CheckAdoszamColor();
    // The legal status enables the birth, mother's and birth-name controls ('K' disables them).
    void VisibleByTipusID();

    // --- design ---
    QCheckBox *CBAktivUgyfel = nullptr;
    QToolButton *sbPanelPlussz = nullptr;
    QToolButton *sbPanelMinus = nullptr;
    TUgyfelDM *UgyfelDM = nullptr;
    Dataset *q_titulus = nullptr;
    Dataset *quTartozkodas = nullptr;
    Dataset *qJogallas = nullptr;

    QAction *aSzulHelyBrowse = nullptr;
    QAction *aAllampolgarsag = nullptr;
    QAction *aCheckAdoszam = nullptr;

    QWidget *tsSzemelyi = nullptr;
    QLabel *lTitulus = nullptr;
    DBLookupComboBox *lucbTitulus = nullptr;
    QLabel *lVezNev = nullptr;
    DBEdit *edVezNev = nullptr;
    QLabel *lUtoNev = nullptr;
    DBEdit *edUtoNev = nullptr;
    QLabel *lLeanyKoriVezNev = nullptr;
    DBEdit *edLeanyKoriVezNev = nullptr;
    QLabel *lLeanykoriUtoNev = nullptr;
    DBEdit *edLeanykoriUtoNev = nullptr;
    QLabel *lSzulHely = nullptr;
    DBLookupComboBox *lucbSzulHely = nullptr;
    QToolButton *btnSzulHely = nullptr;
    QLabel *lSzulIdo = nullptr;
    DBDateTimePicker *dtpSzulIdo = nullptr;
    QLabel *lAnyjaVezNev = nullptr;
    DBEdit *edAnyjaVezNev = nullptr;
    QLabel *lAnyjaUtoNev = nullptr;
    DBEdit *edAnyjaUtoNev = nullptr;
    QLabel *lNeme = nullptr;
    DBComboBox *cbNeme = nullptr;
    QLabel *lAdoszam = nullptr;
    DBEdit *edAdoszam = nullptr;
    QLabel *lSzemigszam = nullptr;
    DBEdit *edSzemigszam = nullptr;
    DBCheckBox *cbHajlektalan = nullptr;
    DBCheckBox *cbAktiv = nullptr;
    QWidget *tsCim = nullptr;
    QWidget *tsAllampolgarsag = nullptr;
    QLabel *lAllampolgarsag = nullptr;
    DBLookupComboBox *lucbAllampolgarsag = nullptr;
    QToolButton *btnAllampolgarsag = nullptr;
    QLabel *lTartozkodas = nullptr;
    DBLookupComboBox *lucbTartozkodas = nullptr;
    QWidget *tsElerhetoseg = nullptr;
    DBEdit *edTelefon = nullptr;
    DBEdit *edMobil = nullptr;
    DBEdit *edFax = nullptr;
    DBEdit *edEmail = nullptr;
    DBEdit *edMunkahely = nullptr;
    DBEdit *edMunkahelyCim = nullptr;
    QWidget *tsMegjegyzes = nullptr;
    DBMemo *edMegjegyzes = nullptr;

protected:
    void FormCreate(QObject *Sender) override;
    void FormDestroy(QObject *Sender) override;
    void SerializeRegIniFile(SettingsKey &riName, bool bRead) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void markRequired(bool red) override;
    void executeDataSetAction(QAction *action) override;
    void updateDataSetAction(QAction *action) override;

    void quMasterAfterScroll(Dataset &DataSet) override;
    void quMasterNewRecord(Dataset &DataSet) override;
    void quMasterBeforePost(Dataset &DataSet) override;
    void quMasterAfterCancel(Dataset &DataSet) override;
    void quMasterStateChange(Dataset &DataSet) override;
    void dsMasterDataChange(Field *field) override;
    void MasterPostInTransaction() override;
    void ListAfterOpen(ListPane &pane) override;
    void ListAfterInsert(ListPane &pane) override;
    void ListSaved(ListPane &pane) override;
    void ListBeforeDelete(ListPane &pane) override;

private:
    void createDesign();
    void declareFields();
    void bindControls();
    void createActions();
    void openLookups();
    // The addresses of the current client into the working table (none for a new one).
    void loadCim();
    void cimSzerkesztes(bool editing);
    void szulHelyExecute();
    void allampolgarsagExecute();

    TframeUgyfelCim *m_cim = nullptr;
    int m_gridTabMove = 0;
    int m_lap = -1;
    bool m_shown = false;
    // While a failed save puts the typed record back: the working table keeps what was typed.
    bool m_saving = false;
};

// The register as a child of the main window (the open one with bOneFrm).
TfrmUgyfelIkt *ShowUgyfelIktFrm(QObject *pOwner, int nUser, bool bOneFrm);
// Modal picker on szTableID standing on Value (the first row when it is empty or not listed);
// on OK with Kelladat Value becomes the chosen row's szTableID. PostazoID and HaztartasID are
// accepted and not used. Returns the modal result.
int ShowUgyfelIktDlg(QObject *pOwner, int nUser, const QString &szTableID, QVariant &Value, int PostazoID,
                     int HaztartasID, bool Kelladat);
