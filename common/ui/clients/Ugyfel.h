#pragma once
// TfrmUgyfel "Ügyfelek": the client register (SzeUgyfel) of the child-protection (13), welfare
// (14) and payments (15) programs, right 22. The list with its filters and the row limit of
// 500, the detail pages, the checks before a client is saved and the steps of the same
// transaction after it (status periods, addresses, qualifications, death rule, leaving the
// household). Rules and statements are in UgyfelService, the lookup lists in TUgyfelDM; the
// "Cím" page is an UgyfelCimOldal the window hosts, the disadvantaged-status page the frame
// TFrame2H3H.

#include "common/ui/clients/UgyfelAlap.h"
#include "common/model/clients/UgyfelService.h"

#include <functional>
#include <memory>

class DBCheckBox;
class DBComboBox;
class DBDateTimePicker;
class DBEdit;
class DBGrid;
class DBLookupComboBox;
class QCheckBox;
class QLabel;
class QToolButton;
class TFrame2H3H;
class TUgyfelDM;
class UgyfelCimOldal;
class UgyfelCimKeret;
class UgyfelHaztartasLap;
class UgyfelHaztartasOldal;
class UgyfelSzemelyiLap;
class UgyfelGazdasagiLap;
class UgyfelKepviseloLap;
class UgyfelPenzugyiLap;
class UgyfelVegzettsegLap;
class TfrmUgyfel;

// Makes the address page of a client window in place of the address frame (tests); the
// window owns it.
using UgyfelCimOldalGyar = std::function<UgyfelCimOldal *(TfrmUgyfel &window)>;
// Makes the household page of a client window (installed at program start); the page's widget
// belongs to the window's household tab.
using UgyfelHaztartasOldalGyar = std::function<UgyfelHaztartasOldal *(TfrmUgyfel &window)>;

// The window's printed outputs. The reports read the grants, which sit above the client
// register, so the program installs them at start; without them the print actions stay hidden.
struct UgyfelNyomtatasok {
    // The master sheet of a client, printed without preview with print; false when it could
    // not be printed.
    std::function<bool(QObject *owner, int ugyfelId, bool print)> torzslap;
    // The client list of the window's list.
    std::function<void(QObject *owner, int user, Dataset *lista)> lista;
    // The address list of the clients by key, in the list's order.
    std::function<void(QObject *owner, int user, const QList<int> &ugyfelIds)> cimLista;
    // The income summary of a client, modal.
    std::function<void(QObject *owner, int ugyfelId)> jovedelemOsszesito;
};

class TfrmUgyfel : public TfrmUgyfelAlap {
    Q_OBJECT
public:
    // ShowJogallas "K": representative mode (only status "K" listed, new clients "K").
    TfrmUgyfel(QObject *AOwner, int nUser, int nType, int nFormStyle, const QString &showJogallas = QString());
    ~TfrmUgyfel() override;

    static UgyfelCimOldalGyar setCimOldalGyar(UgyfelCimOldalGyar gyar);
    static UgyfelNyomtatasok setNyomtatasok(UgyfelNyomtatasok nyomtatasok);

    // The keys of the listed clients in the list's order (every row is read).
    QList<int> ListaUgyfelIDk();
    // "Törzslap nyomtatása", "Összes törzslap", the list print, "Címlista nyomtatása" and
    // "Jövedelem összesítő".
    void TorzslapNyomtatas();
    void OsszesTorzslap();
    void ListaNyomtatas();
    void CimListaNyomtatas();
    void JovedelemOsszesites();
    static UgyfelHaztartasOldalGyar setHaztartasOldalGyar(UgyfelHaztartasOldalGyar gyar);
    UgyfelHaztartasOldal *HaztartasOldal() const;

    void SetFelvetelID(const QVariant &id) { mFelvetelID = id; }
    void SetMegszunesDatuma(const QVariant &datum) { MMegszunesDatuma = datum; }
    void SetKellOk(bool on) { m_bkellok = on; }
    bool KellOk() const { return m_bkellok; }
    QString ShowJogallas() const { return m_showJogallas; }
    UgyfelCimOldal *CimOldal() const { return m_cimOldal; }
    UgyfelService::SzakkepzettsegTabla *SzakKepzTabla() const;
    QString SzakKepzTempTableName() const;
    // Re-reads the person list of the representative and spouse boxes.
    void RefreshKepviselo();
    void ShowKepviseltek();
    // Colours the TAJ and account boxes by their checks and the menu toggles.
    void CheckTajColor();
    void CheckSzamlaszamColor();

    // --- design ---
    Dataset *quSzeGazdaktivAktBesorolas = nullptr;
    Dataset *quSzeGazdinaktivAktBesorolas = nullptr;
    Dataset *qMegszunesJogcim = nullptr;
    Dataset *CDSKozokt = nullptr;
    Dataset *qKepviselo = nullptr;
    Dataset *quUtalasiCimTipus = nullptr;
    Dataset *quSzakkepzettseg = nullptr;
    DataSource *dsSzakkepzettseg = nullptr;

    QAction *aCheckTAJ = nullptr;
    QAction *aCheckSzlasz = nullptr;
    QAction *aShowKepviseltek = nullptr;
    QAction *aJovOsszesito = nullptr;
    QAction *aCimLista = nullptr;
    QAction *actOsszesTorzslap = nullptr;
    QAction *aKepviselo = nullptr;
    QAction *CsaladiAllapotDlg = nullptr;
    QAction *aHazastarsElettars = nullptr;
    QAction *aSzakkepzettseg = nullptr;
    QAction *aVegzettseg = nullptr;
    QAction *aFoglalkozas = nullptr;
    QAction *A_SzakKepzHozzaad = nullptr;
    QAction *A_SzakKepzTorol = nullptr;

    QLabel *lTAJ = nullptr;
    DBEdit *edTAJ = nullptr;
    DBCheckBox *cbNincsTAJ = nullptr;
    DBCheckBox *cbTAJKulfoldi = nullptr;
    DBCheckBox *cbTAJNemKell = nullptr;
    QLabel *lCsaladiAllapot = nullptr;
    DBLookupComboBox *lucbCsaladiAllapot = nullptr;
    QToolButton *btnCsaladiAllapot = nullptr;
    QLabel *lHazastarsElettars = nullptr;
    DBLookupComboBox *lucbHazastarsElettars = nullptr;
    QToolButton *BSelectHazastElett = nullptr;
    QLabel *lJogallas = nullptr;
    DBLookupComboBox *lucbJogallas = nullptr;
    QLabel *lMegszunesJogcim = nullptr;
    DBLookupComboBox *lucbMegszunesJogcim = nullptr;
    QLabel *lInaktivDatum = nullptr;
    DBDateTimePicker *dtpInaktivDatum = nullptr;
    QLabel *lNagykoruvaValas = nullptr;
    DBDateTimePicker *dtpNagykoruvaValas = nullptr;
    DBCheckBox *cbTizennegy = nullptr;
    DBCheckBox *cbGondnoksag = nullptr;
    DBCheckBox *cbGyamsag = nullptr;
    DBCheckBox *cbSzocialisanRaszorult = nullptr;
    QLabel *lKozoktIntTipus = nullptr;
    DBLookupComboBox *lucbKozoktIntTipus = nullptr;
    DBCheckBox *cbOnkKozoktInt = nullptr;
    QLabel *lMegjegyzes = nullptr;
    DBEdit *edMegjegyzes = nullptr;
    QLabel *LKepviseloHianyzik = nullptr;
    QLabel *lTelefon = nullptr;
    QLabel *lMobil = nullptr;
    QLabel *lFax = nullptr;
    QLabel *lEmail = nullptr;
    QLabel *lMunkahely = nullptr;
    QLabel *lMunkahelyCim = nullptr;
    QWidget *tsVegzettseg = nullptr;
    QLabel *lVegzettseg = nullptr;
    DBLookupComboBox *lucbVegzettseg = nullptr;
    QToolButton *btnVegzettseg = nullptr;
    QLabel *lSzakkepzettseg = nullptr;
    DBLookupComboBox *lucbSzakkepzettseg = nullptr;
    QToolButton *btnSzakkepzettseg = nullptr;
    QToolButton *btnSzakKepzHozzaad = nullptr;
    QToolButton *btnSzakKepzTorol = nullptr;
    DBGrid *dbgSzakkepzettseg = nullptr;
    QLabel *lFoglalkozas = nullptr;
    DBLookupComboBox *lucbFoglalkozas = nullptr;
    QToolButton *BTNFoglalk = nullptr;
    QWidget *tsGazdasagi = nullptr;
    DBCheckBox *cbGazdAktiv = nullptr;
    DBLookupComboBox *lucbGazdAktBesorolas = nullptr;
    DBCheckBox *cbGazdinaktivAktiv = nullptr;
    DBLookupComboBox *lucbGazdinAktBesorolas = nullptr;
    QWidget *tsPenzugyi = nullptr;
    QLabel *lSzamlaszam = nullptr;
    DBEdit *edSzamlaszam = nullptr;
    QLabel *lUtalasiCimTipus = nullptr;
    DBLookupComboBox *lucbUtalasiCimTipus = nullptr;
    QWidget *tsKepviselo = nullptr;
    QLabel *lKepviselo = nullptr;
    DBLookupComboBox *lucbKepviselo = nullptr;
    QToolButton *btnKepviselo = nullptr;
    QLabel *lKepviseloSzulIdoHely = nullptr;
    QLabel *lKepviseloSzulIdoHelyErtek = nullptr;
    QLabel *lKepviseloCim = nullptr;
    QLabel *lKepviseloCimErtek = nullptr;
    QWidget *tsHaztartas = nullptr;
    QWidget *tsHHH = nullptr;
    TFrame2H3H *Frame2H3H = nullptr;

protected:
    void FormCreate(QObject *Sender) override;
    void FormDestroy(QObject *Sender) override;
    void SerializeRegIniFile(SettingsKey &riName, bool bRead) override;
    void showEvent(QShowEvent *event) override;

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
    void ListBeforeCancel(ListPane &pane) override;

    bool cimSzerkesztesben() const override;
    bool cimFuggoMentese() override;
    void cimKotelezoSzinez(bool red) override;
    bool csakSzamMezo(const QObject *watched) const override;
    void saveStarting() override;
    void saveFinished(bool saved) override;
    // The checks and questions of the save in their order; false stops it.
    bool saveChecks() override;

private:
    void createUgyfelDesign();
    void declareFields();
    void bindControls();
    void createActions();
    void nyomtatasAkciok();
    void openLookups();
    void applyProgramSettings();
    void VisibleByTipusID();
    void tajKotelezoUjra();
    void gazdAktivLathatosag();
    void loadPages();
    // The disadvantaged-status page: used by the program, shown for the client's status, and
    // the frame loaded for the current client (only when another client is loaded with
    // csakHaMas).
    bool hhhHasznalt() const;
    void hhhLapLathatosag();
    void hhhBetolt(bool csakHaMas);
    // The household page on the current client (none for a new one).
    void haztartasBetolt();
    void reloadTempLists();
    void kepviseloAdatok();
    void kepviseloExecute();
    void hazastarsExecute();
    void csaladiAllapotExecute();
    void foglalkozasExecute();
    int programType() const;

    // --- the edit session ---
    // The session over the client as the row and the pages hold it.
    UgyfelSzerkesztes &Szerkesztes();
    UgyfelAdatok UgyfelErteke() const;
    std::unique_ptr<UgyfelSzerkesztes> m_szerk;
    UgyfelSzerkesztes::Valaszok m_valaszok;
    bool m_beszuras = false;

    QString m_showJogallas;
    QString DefJogallas = QStringLiteral("J");
    bool m_bkellok = true;
    QVariant mFelvetelID;
    QVariant MMegszunesDatuma;
    int m_lap = -1;
    bool m_origRecorded = false;
    UgyfelService::OrigLathatosagok OrigLathatosagok;
    QList<int> m_spouseStates;
    UgyfelSzemelyiLap *m_szemelyiLap = nullptr;
    UgyfelHaztartasLap *m_haztartasLap = nullptr;
    UgyfelVegzettsegLap *m_vegzettsegLap = nullptr;
    UgyfelGazdasagiLap *m_gazdasagiLap = nullptr;
    UgyfelKepviseloLap *m_kepviseloLap = nullptr;
    UgyfelPenzugyiLap *m_penzugyiLap = nullptr;
    UgyfelCimOldal *m_cimOldal = nullptr;
    std::unique_ptr<UgyfelCimKeret> m_cimKeret;
    std::unique_ptr<UgyfelCimOldal> m_cimOldalSajat;
    bool m_inUserClick = false;
};

// The client window as a child of the main window (the open one with bOneFrm).
TfrmUgyfel *ShowUgyfelFrm(QObject *pOwner, int nUser, bool bOneFrm);
TfrmUgyfel *CreateExUgyfel(QObject *pOwner, int nUser);
TfrmUgyfel *CreateExUgyfel(QObject *pOwner, int nFormStyle, int nType, int nUser);
TfrmUgyfel *CreateExKepviselo(QObject *pOwner, const QVariant &Value, const QString &szTableID, int nUser);
// Modal picker standing on Value (the first row for null); with Kelladat, OK puts the chosen
// key into Value. PostazoID is not used; HaztartasID > 0 fills the household filter.
int ShowUgyfelDlg(QObject *pOwner, int nUser, const QString &szTableID, QVariant &Value, int PostazoID, int HaztartasID,
                  bool Kelladat);
// The same; the OK button only with Kelladat, Changed tells whether a client was saved or
// deleted in it.
int ShowUgyfelDlg(QObject *pOwner, int nUser, const QString &szTableID, QVariant &Value, bool &Changed, int PostazoID,
                  int HaztartasID, bool Kelladat);
// Representative mode: only status "K" listed, new clients "K".
int ShowKepviseloDlg(QObject *pOwner, int nUser, const QString &szTableID, QVariant &Value);
int ShowUgyfelDlgFelvetelID(QObject *pOwner, int nUser, const QString &szTableID, QVariant &Value,
                            const QVariant &NFelvetelID, const QVariant &NMegszunesDatuma);
// Writes the chosen key into Field (its dataset put into edit) on OK with Kelladat.
int ShowUgyfelFieldDlg(QObject *pOwner, int nUser, const QString &szTableID, bool Kelladat, Field *Field);
// One shared picker for many picks in a row.
int CreateUgyfelDlg(QObject *pOwner, int nUser);
int ShowUgyfelDlg(const QString &szTableID, QVariant &Value);
int DestroyUgyfelDlg();
