#pragma once
// TfrmKerelem "Kérelem": benefit applications of the running program (welfare 14 or child
// protection 13), at most 1000 rows, filtered by the last year, by active clients and kinds and
// by state. The edit area holds the record with its pages (notes, holiday meals, household,
// debt settlement, family); the controls follow the kind, the state and the program. Saving
// applies the state date, household, excluding-members, grant-reference, date and applicant
// rules; deleting detaches, backs up and deletes in one transaction. As a picker only an
// approved (E) application can be chosen.

#include "common/ui/lists/BaseZimra.h"
#include "welfare/model/meanstest/FogyEgysegService.h"
#include "welfare/model/applications/KerelemPTellService.h"
#include "welfare/model/applications/KerelemService.h"
#include "welfare/model/applications/KerelemSzerkesztes.h"
#include "welfare/model/meanstest/KerelemSzamitasService.h"
#include "common/model/base/ProgramIdentity.h"

#include <memory>

class DBCheckBox;
class DBDateTimePicker;
class DBEdit;
class DBLookupComboBox;
class DBMemo;
class KerelemAdatokLap;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class TFrameAdossagRend;
class TFrameCsaladTabSheet;
class TframeHaztartas_ext;
class TfrFrameSzunEtk;

class TfrmKerelem : public TfrmBaseZimra {
    Q_OBJECT
public:
    TfrmKerelem(QObject *AOwner, int nUser, int nType, int nFormStyle);

    // The program type the window serves (from the program identity at creation).
    int Program() const { return m_program; }
    // The state submenu's list number (0 "Mind" .. 5 "Átadva").
    int ListaSzam() const { return m_listaSzam; }
    void SetListaSzam(int szam);
    // The printout title of the current state filter; empty for the terminated and transferred.
    QString ListaNyomtatasCim() const { return KerelemService::ListaCim(m_listaSzam); }
    // "Lista nyomtatáskép...": the visible columns as a portrait preview.
    void ListaNyomtatas();
    // Whether any application was saved while the window was open.
    bool KerelemValtozott() const { return m_valtozott; }

    void RefreshMaster() override;
    void RefreshOkBtn() override;
    bool CanClose() override;

    // Applies the controls of the kind and the state of the current record.
    void SetControlsByEllForma();
    void SetControlsByAllapot();
    // The missing-representative warning (child protection).
    void KepviseloFigyelmeztetes();
    // A click on the warning while editing: the client picker on the beneficiary; on OK its
    // representative becomes the applicant.
    void KepviseloKattintas();

    // "<" / ">": the filter fields and the grid shift left by the first five columns' width
    // plus 5, and back.
    void SzukitoJobbra();
    void SzukitoBalra();
    int SzukitoEltolas() const { return m_szukitoEltolas; }
    // A right click on the state picker shows the state date for every state but F.
    void AllapotJobbKlikk();
    // The kind picker's close-up: the income caption red while the income is required.
    void EllFormaCloseUp();
    // The applicant picker's drop-down: the picker's width when it was narrower, else 240.
    void KerelmezoLenyiloSzelesseg();
    // The holiday-meal page (child protection) shows for the holiday-meal titles.
    void SzunEtkLap();

    // --- design ---
    QAction *aUtolsoEv = nullptr;
    QCheckBox *cbCsakAktiv = nullptr;
    QMenu *mAllapot = nullptr;
    QList<QAction *> aAllapotok;
    QAction *aListaNyomtatas = nullptr;
    QToolButton *btnSzukitoBalra = nullptr, *btnSzukitoJobbra = nullptr;

    QWidget *tsKerelem = nullptr, *tsMegjegyzes = nullptr, *tsSzunEtk = nullptr, *tsHaztartas = nullptr,
            *tsAdossag = nullptr, *tsCsalad = nullptr;
    QWidget *plKerelmezo = nullptr, *plUgyfel = nullptr, *plKepviselo = nullptr, *plApolt = nullptr,
            *plLakohely = nullptr, *plOsszeg = nullptr, *plElutOk = nullptr;
    QGroupBox *gbElutasitas = nullptr;
    QLabel *lbUgyfel = nullptr, *lbUgyfelAdatok = nullptr, *lbNyugdijKorhatar = nullptr, *lbNyugdijDatum = nullptr,
           *lbKepviseloHiany = nullptr, *lbEgyfoJov = nullptr, *lbOsszeg = nullptr, *lbAllapotDatum = nullptr,
           *lbEljarasiCselekmeny = nullptr, *lbJogiSzemely = nullptr, *lbPTellElutAzon = nullptr,
           *lbPTellMegszAzon = nullptr, *lbElutindok = nullptr,
           *lbLakohelyKezdeteErtek = nullptr, *lbLakohelyVegeErtek = nullptr;
    DBLookupComboBox *luKerelmezo = nullptr, *luJogiSzemely = nullptr, *luUgyfel = nullptr, *luUgyintezo = nullptr,
                     *luEllForma = nullptr, *luJogcim = nullptr, *luApolt = nullptr, *luRokoniAg = nullptr,
                     *luAllapot = nullptr, *luEljarasiCselekmeny = nullptr, *luJogallas = nullptr,
                     *luElutOka = nullptr;
    QToolButton *btnKerelmezo = nullptr, *btnJogiSzemely = nullptr, *btnUgyfel = nullptr, *btnUgyintezo = nullptr,
                *btnApolt = nullptr, *btnElutOka = nullptr;
    QPushButton *btnSzamol = nullptr;
    DBDateTimePicker *dtBeadasDatuma = nullptr, *dtAllapotDatum = nullptr;
    DBEdit *edUgyiratszam = nullptr, *edEgyfoJov = nullptr, *edOsszeg = nullptr, *edElutindok = nullptr;
    DBMemo *meMegjegyzes = nullptr;
    TframeHaztartas_ext *frHaztartas = nullptr;
    TFrameCsaladTabSheet *frCsalad = nullptr;
    TFrameAdossagRend *frAdossag = nullptr;
    TfrFrameSzunEtk *frSzunEtk = nullptr;

    Dataset *qUgyfel = nullptr, *qJogiSzemely = nullptr, *qUgyintezo = nullptr, *qEllForma = nullptr,
            *qEllFormaUser = nullptr, *qJogcim = nullptr, *qElutOka = nullptr, *qRokoniAg = nullptr,
            *cdsAllapot = nullptr, *cdsJogallas = nullptr, *cdsEljarasiCselekmeny = nullptr;
    DataSource *dsEllForma = nullptr, *dsEllFormaUser = nullptr;

    // The picker (a dialog of the client, legal-person, staff and reason windows); tests
    // replace it. kind: "Ugyfel", "JogiSzemely", "Dolgozo", "ElutOka"; returns the modal result.
    using ValasztoFn = std::function<int(QObject *owner, int user, const QString &kind, QVariant &value)>;
    static inline ValasztoFn Valaszto;

    // --- means test ---
    // The compute button: the income step, the amount step, the state and the household page.
    void Szamolas();
    // The methods of the current row's kind.
    void ModszerFrissites();
    KerelemSzamitas::Modszer SzamolasModszer() const { return m_modszer; }
    bool ElsoSzamolas() const { return m_elsoSzamolas; }
    // The window's marker of pending income rows and its snapshot key.
    qint64 AblakJel() const { return m_ablakJel; }
    // The calculators (co-residents, consumption units, housing formula); tests replace them.
    struct SzamoloKeres {
        QString kind; // "Egyuttlakok", "FogyEgyseg", "LakasFenntart"
        int haztartas = 0; // household or family (Egyuttlakok)
        int ugyfel = 0;
        bool csalad = false;
        int kerelem = 0; // 0 for a new application
        qint64 jel = 0; // the window marker (Egyuttlakok)
        QDate datum;
        bool elsoalkalom = false;
    };
    struct SzamoloValasz {
        int eredmeny = 0; // IDOK on OK
        Currency osszeg; // per-capita income, income per unit (not rounded) or payable amount
        int szemelyek = 0;
        QStringList megjegyzes;
    };
    using SzamoloFn = std::function<SzamoloValasz(TfrmKerelem *w, const SzamoloKeres &k)>;
    static inline SzamoloFn Szamolo;

    // --- national register ---
    // The register right (fixed when the window opens).
    bool PTellJog() const { return m_ptellJog; }
    // The register fields of the current row, and the window's state of its row.
    const KerelemPTell::Adatok &PTellAdatok() const { return m_ptell; }
    bool PTellNyilatkozat() const { return m_ptellNyilatkozat; }
    // Loads the register fields of the current row (empty on a new one).
    void PTellBetoltes();
    // "PTell információ": the register's send list; "Ptell hibák": the application's error dialog.
    void PTellInformacio();
    void PTellHibak();
    // Shows and enables the register controls by kind, state and dataset state.
    void SetPTellControls();

    QLineEdit *edElutasitasAzon = nullptr, *edMegszAzon = nullptr, *edEllatasAzon = nullptr, *edReady = nullptr;
    QLabel *lbEllatasAzon = nullptr, *lbReady = nullptr;
    QCheckBox *cbPTellFeladas = nullptr;
    QPushButton *btnPTellInfo = nullptr, *btnPTellHibak = nullptr;
    // "Határozat nyomtatás": the template chooser for the application's kind; on OK the
    // application's merge variables are written and the template opens as the chooser says.
    void HatarozatNyomtatas();
    QAction *aHatarozatNyomtatas = nullptr;
    QToolButton *btnHatarozatNyomtatas = nullptr;
    // The template chooser; tests replace it. Returns the modal result, the chosen IratmintaID
    // in value and the external-editor choice in kulso.
    using IratmintaValasztoFn =
        std::function<int(QObject *owner, int user, int ellForma, QVariant &value, bool &kulso)>;
    static inline IratmintaValasztoFn IratmintaValaszto;

protected:
    void FormCreate(QObject *Sender) override;
    void FormDestroy(QObject *Sender) override;
    void SerializeRegIniFile(SettingsKey &riName, bool bRead) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    void ListBeforeEdit(ListPane &pane) override;
    void ListAfterPost(ListPane &pane) override;
    void MasterPostInTransaction() override;
    void ListSaved(ListPane &pane) override;
    void ListAfterCancel(ListPane &pane) override;
    void ListBeforeDelete(ListPane &pane) override;
    void ListAfterOpen(ListPane &pane) override;
    void quMasterAfterScroll(Dataset &DataSet) override;
    void quMasterNewRecord(Dataset &DataSet) override;
    void quMasterBeforePost(Dataset &DataSet) override;
    void quMasterStateChange(Dataset &DataSet) override;
    void dsMasterDataChange(Field *field) override;

private:
    void declareFields();
    // The controls, pages and labels of the current row.
    void sorValtozott();
    void bindControls();
    void applyProgramLayout();
    void createHatarozatNyomtatas();
    void refreshHatarozatNyomtatas();
    void openLookups();
    void loadPage();
    void jogcimLista();
    void requiredByAllapot();
    void ugyfelAdatok();
    int valaszt(const QString &kind, QVariant &value);
    void ugyfelGomb(const QString &field);
    bool ellFormaJog(const QString &muvelet);
    QString ellFormaNev() const;
    int ellForma() const;
    QString allapot() const;
    KerelemService::Kerelem service() const;
    ProgramIdentity program() const { return ProgramIdentity::ofType(m_program); }

    KerelemAdatokLap *m_adatokLap = nullptr;
    int m_program = 0;
    int m_listaSzam = 0;
    bool m_valtozott = false;
    bool m_beszuras = false;
    bool m_inScroll = false;
    // A save's transaction is running: when it fails the row returns with what was typed, and
    // the pages keep theirs.
    bool m_mentesben = false;
    bool m_inCsakAktiv = false;
    int m_utolsoEllForma = 0;
    int m_utolsoJogcim = 0;
    int m_utolsoUgyintezo = 0;
    int m_loginDolgozo = -1;

    // --- the edit session ---
    // The session over the application as the row and the edit hold it.
    KerelemSzerkesztes &Szerkesztes();
    KerelemAdatok KerelemErteke() const;
    // The checks and questions before the save's transaction, in their order; false stops.
    bool saveChecks() override;
    bool problemaNelkul(KerelemSzerkesztes::ProblemaFajta fajta);
    std::unique_ptr<KerelemSzerkesztes> m_szerk;
    KerelemSzerkesztes::Valaszok m_valaszok;

    // --- means test ---
    void szamitasInit();
    void szamitasVege();
    void szamitasSorValtozott();
    void szamitasElvetes();
    void egyFoJovSzamolas();
    void fogyEgysegJovSzamolas();
    void lftKepletSzamolas();
    void jovSavokSzamolas();
    SzamoloValasz szamolo(const SzamoloKeres &k);
    KerelemSzamitas::Modszer m_modszer;
    bool m_jovSiker = false;
    bool m_elsoSzamolas = false;
    QList<FogyValtozas> m_valtozasok;
    qint64 m_ablakJel = 0;
    bool m_jovSorokIrva = false;
    QString m_ttnev;
    int m_torleshiba = 0;

    // --- national register ---
    void ptellInit();
    void ptellSzerkesztesKezdete();
    void ptellElottMentes();
    bool ptellFeladasLathato() const;
    KerelemPTell::Adatok m_ptell;
    KerelemPTell::Adatok m_ptellMentendo;
    bool m_ptellFeladas = false;
    bool m_ptellJog = false;
    bool m_ptellNyilatkozat = false;
    // Small behaviours of the list and the pickers.
    void kiegeszitoVezerlok();
    void kiegeszitoEsemeny(QObject *watched, QEvent *event);
    int m_szukitoEltolas = 0;
    bool m_jogcimCsakAktiv = false;
};

// The application's problems show as errors; its questions are confirmations.
SaveProblem preSaveProblem(const KerelemSzerkesztes::Problema &p);
SaveQuestion preSaveQuestion(const KerelemSzerkesztes::Kerdes &k);


// Brings the open window to the front (with bOneWindow), or opens it as a child of the main
// window.
TfrmKerelem *ShowKerelemFrm(QObject *pOwner, int nUser, bool bOneWindow = true);
// The picker on KerelemID: OK only on an application in state E; on OK KerelemID holds the
// chosen one. Returns the modal result.
int ShowKerelemDlg(QObject *pOwner, int nUser, QVariant &KerelemID);
// The same; Changed tells whether an application was saved while it was open.
int ShowKerelemDlg(QObject *pOwner, int nUser, QVariant &KerelemID, bool &Changed);
