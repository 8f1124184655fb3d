#pragma once
// TfrmTamFelvSz "Támogatásra felvett ügyfelek": the grants of the welfare module (14), at most
// 100 rows, filtered by payment mode, active kinds and clients, the running grants of the year
// and the narrowing list. The edit area holds the grant with its pages; which pages show follows
// the kind and the title's payment mode. The pages' frames plug in through TamFelvFrame. Outside
// the welfare program the window is read only. As a picker the key is FelvetelID and nothing is
// deleted.

#include "welfare/ui/grants/TamFelvAlap.h"
#include "welfare/model/grants/TamFelvService.h"
#include "welfare/model/grants/TamFelvTorles.h"

#include <QDate>
#include <functional>
#include <memory>

class DBDateTimePicker;
class DBEdit;
class DBLookupComboBox;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;
class TDataModulRendszoc;
class TamFelvSzAdossagLap;
class TamFelvSzApolasiLap;
class TamFelvSzEgyebAdatLap;
class TamFelvSzEllatasLap;
class TamFelvSzLapok;
class TamFelvSzMegszuntetesLap;
class TamFelvSzMentesLepesek;
class TamFelvSzMezok;
class TamFelvSzNyomtatas;
class TamFelvSzOsszegek;
class TamFelvSzSzunetelesekLap;
class TFrameAdossagRend;
class TframeHaztartas;
class TframeKiegeszites;
class TframeKornyezettanulmany;
class TfrOnkentes;
class TframeSzerzodes;

class TfrmTamFelvSz : public TfrmTamFelvAlap {
    Q_OBJECT
public:
    TfrmTamFelvSz(QObject *AOwner, int nUser, int nType, int nFormStyle);
    ~TfrmTamFelvSz() override;

    // The day the list's year filter reads; tests replace it.
    static inline std::function<QDate()> Ma;

    void RefreshMaster() override;
    // "Aktív ellátások": flips the check, sets the caption and reads the list again.
    void AktivEllatasokValtas();
    // The payment-mode radio group and the narrowing list.
    void SetFolyositas(TamFelvService::ListaSzurok::Mod mod);
    void SetSzukites(int index);
    // "Lista nyomtatáskép...".
    void ListaNyomtatas();
    // The income handle of the rows this window inserts (a window key of the session token).
    qint64 JovHandle() const { return m_jovHandle; }
    bool ModositasJog() const { return m_modositasJog; }
    // True while the list print runs: moving stops after the fifth step.
    bool ListaNyomtatasFut = false;

    // --- design ---
    QAction *aAktivEllatasok = nullptr, *aMind = nullptr, *aRendszeres = nullptr, *aEgyszeri = nullptr,
            *aUjKivalasztott = nullptr, *aListaNyomtatas = nullptr, *aHatarozatNyomtatas = nullptr,
            *aSpecialisAdatok = nullptr;
    // The two re-classification pairs handed to the prescriptions frame.
    QAction *aAtsorolasPT = nullptr, *aAtsorolasTP = nullptr, *aAtsorolasPT2 = nullptr, *aAtsorolasTP2 = nullptr;
    // The active-age pair's step: a re-classification is not defined, so it does nothing.
    void AtsorolasAktivKoru() {}
    QCheckBox *cbCsakAktiv = nullptr;
    QComboBox *cbSzukites = nullptr;
    QToolButton *btnSzukitoBalra = nullptr, *btnSzukitoJobbra = nullptr;

    // The form's own controls (the shared ones are the base's).
    QWidget *tsEllatas = nullptr, *tsEgyebAdat = nullptr, *tsKiegeszites = nullptr, *tsKornyezet = nullptr,
            *tsApolasi = nullptr, *tsAdossag = nullptr, *tsSzunetelesek = nullptr, *tsSzerzodes = nullptr,
            *tsOnkentes = nullptr, *tsHaztartas = nullptr, *tsEgyebEllatasok = nullptr, *tsEloleg = nullptr;
    QLabel *lbFelvEgyFoJov = nullptr, *lbFelulvizsgalatJov = nullptr, *lbNyugdijKorhatar = nullptr;
    QToolButton *btnKovFelulVizsg = nullptr;
    TframeHaztartas *frHaztartas = nullptr;
    TFrameAdossagRend *frAdossag = nullptr;
    TframeKiegeszites *frKiegeszites = nullptr;
    // The environment-study and voluntary-work pages.
    TframeKornyezettanulmany *frKornyezet = nullptr;
    TfrOnkentes *frOnkentes = nullptr;
    // The supplements' temporary table, which the monthly amounts read.
    QString KiegeszitesTableName() const;

    Dataset *qKepviselo = nullptr, *qPalyazat = nullptr, *qSzunet = nullptr, *qRokoniAg = nullptr,
            *cdsKeresotevekenyseg = nullptr;

    // --- termination, per-capita income and the save's checks ---
    QAction *aVedettKor = nullptr, *aHatarozatszamFeltoltes = nullptr;
    // The termination panel, its required fields and the two buttons.
    void MegszuntetesPanel();
    // The save's rules, the pages' writes in its transaction and what follows it.
    TamFelvSzMentesLepesek *mentesLepesek = nullptr;
    // The grant and termination incomes were computed in this edit.
    bool FelvJovMasolva() const { return m_felvJovMasolva; }
    bool MegszJovMasolva() const { return m_megszJovMasolva; }

    // The monthly amounts and the detail rows' defaults.
    TamFelvSzOsszegek *osszegek = nullptr;
    // --- housing grant on tender ---
    // The contract page.
    TframeSzerzodes *frSzerzodes = nullptr;
    // The tender register as a picker (the key, whether tenders changed); tests replace it.
    static inline std::function<int(QVariant &id, bool &valtozott)> PalyazatDlg;
    // Printing the grant (the decision letter is aHatarozatNyomtatas).
    TamFelvSzNyomtatas *nyomtatas = nullptr;
    // --- new row, edit, delete and cancel ---
    // The last state the grant entered: a new grant or a change of one.
    enum class Muvelet { Nincs, Beszuras, Szerkesztes };
    Muvelet UtolsoMuvelet() const { return m_utolsoMuvelet; }
    // The instance token under which the calculators write their parameter rows (0: none).
    static qint64 PeldanyHandle();
    // The currency a typed income takes: the remembered one, or null for the default.
    QVariant JovPenznem() const { return m_jovPenznem; }
    // The flag the next means-test snapshot call receives after a delete (1), then 0.
    int TorlesHiba() const { return m_torleshiba; }

    Tamogatas TamogatasErteke() const override;

protected:
    QWidget *alapLap() const override { return tsEllatas; }
    TamogatasSzerkesztes::Szabalyok szerkesztesSzabalyai() const override
    {
        return TamogatasSzerkesztes::Szabalyok::Szoc();
    }
    bool mentesElott() override;
    void FormCreate(QObject *Sender) override;
    void FormDestroy(QObject *Sender) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void SerializeRegIniFile(SettingsKey &riName, bool bRead) override;

    void ListAfterOpen(ListPane &pane) override;
    void ListAfterInsert(ListPane &pane) override;
    void ListBeforeEdit(ListPane &pane) override;
    void quMasterAfterScroll(Dataset &DataSet) override;
    void quMasterStateChange(Dataset &DataSet) override;
    void MasterPostInTransaction() override;
    void ListBeforePost(ListPane &pane) override;
    void ListAfterCancel(ListPane &pane) override;
    void ListSaved(ListPane &pane) override;
    void ListBeforeDelete(ListPane &pane) override;

private:
    friend class TamFelvSzEllatasLap;
    friend class TamFelvSzLapok;
    friend class TamFelvSzMegszuntetesLap;
    friend class TamFelvSzMentesLepesek;
    friend class TamFelvSzMezok;
    friend class TamFelvSzNyomtatas;
    friend class TamFelvSzOsszegek;
    void createActions();
    void openLookups();

    // The pages in their own widgets.
    TamFelvSzEllatasLap *m_ellatasLap = nullptr;
    TamFelvSzEgyebAdatLap *m_egyebAdatLap = nullptr;
    TamFelvSzApolasiLap *m_apolasiLap = nullptr;
    TamFelvSzAdossagLap *m_adossagLap = nullptr;
    TamFelvSzSzunetelesekLap *m_szunetelesekLap = nullptr;
    TamFelvSzMegszuntetesLap *m_megszuntetesLap = nullptr;
    // What the pages show and read; the row's pickers, reactions and first steps.
    std::unique_ptr<TamFelvSzLapok> m_lapok;
    std::unique_ptr<TamFelvSzMezok> m_mezok;
    int m_program = 0;
    int m_modulBit = 0;
    bool m_modositasJog = false;
    bool m_chbKerelem = false;
    bool m_kiegeszites = false;
    bool m_closed = false;
    int m_szukitoSzelesseg = 0;
    qint64 m_jovHandle = 0;
    QString m_ttnev;
    TDataModulRendszoc *m_rendszoc = nullptr;
    TamFelvService::ListaSzurok m_szurok;
    bool m_felvJovMasolva = false;
    bool m_megszJovMasolva = false;
    Muvelet m_utolsoMuvelet = Muvelet::Nincs;
    QVariant m_jovPenznem;
    int m_torleshiba = 0;
    bool m_mentesFut = false; // the row is being written: a failure returns to editing
    // The income is per capita.
    bool egyFoJovedelmes() const;
};

// With bOneWindow an open window is brought to front; otherwise a new child of the main window.
TfrmTamFelvSz *ShowTamFelvFrm(QObject *pOwner, int nUser, bool bOneWindow = true);
// The picker on FelvetelID (no deleting); on OK FelvetelID holds the chosen grant. Returns the
// modal result.
int ShowTamFelvDlg(QObject *pOwner, int nUser, QVariant &FelvetelID);
