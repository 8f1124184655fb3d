#pragma once
// TfrmFoszamosIktatas "Főszámos iktatás ügyiratai" (right 11009): the cases of a year above, the
// documents of the current case below, each with its edit pages (the Foszam*Lap widgets; what
// decides a save is asked of the edit session FoszamSzerkesztes). This window opens and reads the
// lists, keeps its settings and decides what may be done when (foszamosKapuk); registering and
// changing cases and documents, linked cases, recipients, documents and lending plug in through
// Bekot(): an action shows only once its work is bound and the gating allows it, and the base's
// insert and modify stay off until the saves are bound (MentesBekotve).

#include "registry/model/registration/FoszamRogzites.h"
#include "registry/model/registration/FoszamSzerkesztes.h"
#include "registry/model/registration/FoszamosService.h"
#include "registry/model/registration/IktatasService.h"
#include "registry/ui/lists/BaseMasterDetailZimraIkt.h"
#include "registry/ui/registration/FoszamCimzettekLap.h"

#include <QHash>
#include <functional>
#include <memory>

class CsatoltAllomanyok;
class FoszamIratLista;
class FoszamKapuzas;
class FoszamBongeszes;
class FoszamListak;
class FoszamUgyLista;
class FoszamJogorvoslat;
class FoszamMuveletek;
class FoszamValasztok;
class FoszamSzerelesLap;
struct IktValaszto;
struct Cimzett;
enum class CimzettFajta;
class DBEdit;
class DBLookupComboBox;
class DBMemo;
class QCheckBox;
class QLineEdit;
class QMenu;
class QToolButton;

class TfrmFoszamosIktatas : public TfrmBaseMasterDetailZimraIkt {
    Q_OBJECT
public:
    TfrmFoszamosIktatas(QObject *AOwner, int nUser, int nType, int nFormStyle);
    ~TfrmFoszamosIktatas() override;

    // --- the window's state ---
    int WindowEv() const { return m_ev; }
    // The chosen book (the first of the year while the chooser is hidden); EvNyitott reads it.
    qint64 IktatoKonyvID() const;
    // The book the lists are narrowed to: the chosen one while the chooser shows, else 0.
    qint64 SzukitoKonyv() const;
    bool EvNyitott() const { return m_evNyitott; }
    const FoszamosBeallitasok &Beallitasok() const { return m_beall; }
    const FoszamosUjMenu &UjMenu() const { return m_ujMenu; }
    int FoszamSablonDb() const { return m_foszamSablon; }
    int AlszamSablonDb() const { return m_alszamSablon; }
    int VarakozoPostaDb() const { return m_posta; }
    bool Jog11009() const { return m_jog11009; }
    bool Jog11047() const { return m_jog11047; }
    // The connection-private recipient table ("#Iktkapjaktmp").
    QString KapjakTabla() const { return m_kapjakTabla; }

    // The gating's input as the window stands, and its result; Kapuzas applies it (FoszamKapuzas).
    FoszamosHelyzet Helyzet() const;
    const FoszamosKapuk &Kapuk() const;
    void Kapuzas();
    // Re-reads EvNyitott for the year and the chosen book.
    void EvNyitottEllenorzes();

    // --- browsing ---
    // The bands and the case list read anew (year, every year, book, units, note), the audit
    // line of the rows found, the gating.
    void ListakMegnyitasa();
    // The year combo: an empty choice (0) puts the previous year back.
    void EvValasztas(int ev);
    void KonyvValasztas(int index);
    void MindenEvValtozas(bool on);
    void MegjelenitendoTetelekValasztas(int index);
    // The note searches.
    void MegjegyzesKeresExecute();
    void AlszamMegjegyzesExecute();
    // After a new case was saved: stands on it; a missing row shows the warning and answers false.
    bool AllOnFoszamon(qint64 foszamID);
    // The data panels.
    void FoszamAdatokMutat(bool on);
    void AlszamAdatokMutat(bool on);
    void AlapAllapot();

    // Binds the work of an action of a later stage.
    void Bekot(QAction *action, std::function<void()> work);
    bool Bekotve(QAction *action) const { return m_munkak.contains(action); }
    // The saves of cases and documents are bound (the base's insert and modify follow the gating).
    bool MentesBekotve = false;
    // The document's save is bound; until then the document list neither inserts nor modifies
    // through the base and its post writes nothing.
    bool AlszamMentesBekotve = false;

    // The note question; tests replace it.
    static inline std::function<bool(QWidget *parent, const QString &title, const QString &label, QString &text)>
        SzovegKerdes;

    // --- design ---
    QWidget *plFoszamosFelso = nullptr;
    QLabel *lbIktatoKonyv = nullptr, *lbEloado = nullptr, *lbAlszamEloado = nullptr, *lbAlszamTargy = nullptr;
    QComboBox *cbIktatoKonyv = nullptr, *cbMegjelenitendoTetelek = nullptr;
    QCheckBox *cbMindenEv = nullptr;
    QLineEdit *edMegjegyzesKeres = nullptr, *ESelejtezheto = nullptr;
    DBLookupComboBox *DBLCBSav = nullptr, *DBLCBEloado = nullptr, *DBLCBIrattariJel = nullptr;
    DBMemo *DBMMegjegyzes = nullptr;
    DBEdit *DBEUtoirat = nullptr, *DBEEloirat = nullptr, *DBESelejtezesDatuma = nullptr, *DBELevertarDatuma = nullptr,
           *DBEAlszamSelejtezes = nullptr, *DBEUgyfel = nullptr, *DBETargy = nullptr;
    QWidget *TSFofoadatai = nullptr, *TSFoadatai = nullptr, *TSBesorolas = nullptr, *TSSzereles = nullptr,
            *TSMegjegyzes = nullptr, *TSHataridok = nullptr;
    QWidget *TSAlszamFoadatai = nullptr, *TSAlszamAdatai = nullptr, *TSCimzettek = nullptr,
            *TSFelfuggesztes = nullptr, *TSCsatolmanyok = nullptr, *TSFellebbezes = nullptr, *TSBiroi = nullptr,
            *TSFelugyeleti = nullptr, *TSUgyeszi = nullptr, *TSVegrehajtas = nullptr, *TSElintezes = nullptr;
    QToolButton *btnAdatlap = nullptr, *btnAlszamAdatlap = nullptr, *btnSzetszedes = nullptr;
    QMenu *popupUjFoszam = nullptr, *popupUjAlszam = nullptr;

    Dataset *quSavok = nullptr, *quIktatoKonyv = nullptr, *quEloado = nullptr, *quSzervEgyseg = nullptr,
            *quUgytipus = nullptr, *quUgyirathelye = nullptr, *quEljarasjellege = nullptr,
            *quEljarastinditotta = nullptr, *quIrattarijel = nullptr, *qsFoszamallapot = nullptr,
            *quAlszamallapot = nullptr;

    // The case list's "Új" and its pop-up; the document list's likewise.
    QAction *ActUjFoszam = nullptr, *ActUjFoszamKozvetlen = nullptr, *ActUjFoszamSablonbol = nullptr,
            *ActUjFoszamBejott = nullptr, *ActFoszamKotegelt = nullptr;
    QAction *ActUjAlszam = nullptr, *ActUjAlszamKozvetlen = nullptr, *ActUjAlszamSablonbol = nullptr,
            *ActUjAlszamBejott = nullptr, *ActAlszamKotegelt = nullptr;
    QAction *ActEloadoiIv = nullptr, *ActFoszamTorol = nullptr, *ActLezaras = nullptr, *ActFoszamNyitas = nullptr,
            *ActIratKiemeles = nullptr, *ActIratKeszites = nullptr, *ActAtvezetes = nullptr, *ActAlszamTorol = nullptr,
            *ActElintezes = nullptr, *ActKolcsonzes = nullptr, *ActSzetszedes = nullptr, *ActAdatlap = nullptr,
            *ActAlszamAdatlap = nullptr;
    QAction *Actmegjegyzeskeres = nullptr, *Actalszammegjegyzes = nullptr, *ActFoszamAdatok = nullptr,
            *ActAlszamAdatok = nullptr, *ActAlapAllapot = nullptr;
    // The page check-list "További adatok jelenjenek meg".
    QMenu *mTovabbiAdatok = nullptr;

    // The case panel's close button: "Ügyirat lezárása", or "Főszám nyitás" in states 5 and 7
    // (their work: FoszamMuveletek).
    QToolButton *btnLezaras = nullptr;

    // --- the "..." pickers (FoszamValasztok) and the attachments ---
    // Runs the picker of the action (IktValaszto): silently nothing unless its record is edited.
    void ValasztoExecute(const QString &akcio);
    QAction *ValasztoAkcio(const QString &akcio) const;
    // The attachments of the document ("Csatolmányok").
    CsatoltAllomanyok *csatoltAllomanyok = nullptr;
    // The attachments were changed through their actions since the mark was cleared.
    bool MellekletekValtoztak = false;
    // --- registering and changing a case: the case list's work in FoszamUgyLista ---
    void UjFoszamBejott();
    void FoszamKotegelt();
    // The save of the case being edited or inserted; false: refused, the row stays in edit.
    bool FoszamMentes();
    // A further predecessor was added or removed.
    void EgyebEloiratValtozott() { m_egyebEloiratJel = true; }
    bool MegjegyzesGepelve() const { return m_megjegyzesJel; }
    bool EgyebEloiratJel() const { return m_egyebEloiratJel; }
    // The post item a case was started from (0: none); marked when its first document is saved.
    qint64 BejottPostazoID() const { return m_postazoID; }
    // The pickers; tests replace them. The post picker and the group wizard have none by
    // default: their entries stay hidden until they are set.
    static inline std::function<int(QWidget *owner, int user, QVariant &value, int ev)> FoszamSablonValaszto;
    static inline std::function<int(QWidget *owner, int user, QVariant &value)> AlszamSablonValaszto;
    static inline std::function<int(QWidget *owner, int user, QVariant &value)> UgyfelValaszto;
    static inline std::function<int(QWidget *owner, int user, QVariant &value)> JogiSzemelyValaszto;
    static inline std::function<bool(QWidget *owner, int user, int ev, FoszamPosta &posta)> BejottValaszto;
    static inline std::function<bool(QWidget *owner, int user, int mod, qint64 foszamID, qint64 konyvID, int ev)>
        KotegeltIktatas;
    DBLookupComboBox *DBLCBUgyfel = nullptr;
    QAction *ActUgyfelValaszt = nullptr, *ActUgyfelek = nullptr, *ActJogiSzemelyek = nullptr;
    // --- the document pane: its list's work in FoszamIratLista ---
    // The recipients of the document are being edited (set by the recipients page): cancelling
    // the document asks first.
    bool CimzettekSzerkesztve = false;
    void UjAlszamBejott();
    // The save of the document being edited or inserted through the edit session; false:
    // refused, the row stays in edit with what was typed.
    bool AlszamMentes();
    // The handling time of the case's last document when a new one was started.
    QVariant ElozoElintIdo;
    // Set by the pages that edit the document: the note was typed into, the document is being
    // handled ("Elintézés"); both cleared by the save and the cancel.
    bool AlszamMegjegyzesGepelve = false;
    bool AlszamElintezesFolyamatban = false;
    // Writes the edited recipients back to the saved document, inside the save's transaction
    // (set by the recipients page; none: nothing is written back).
    std::function<void(qint64 alszamID)> CimzettekVisszairasa;
    // The post item the current new document was started from (0: none).
    qint64 AlszamPostazoID() const;

protected:
    void FormCreate(QObject *Sender) override;
    void FormClose(QObject *Sender, TCloseAction &Action) override;
    void SerializeRegIniFile(SettingsKey &riName, bool bRead) override;
    void ListAfterOpen(ListPane &pane) override;
    void ListAfterScroll(ListPane &pane) override;
    void ListStateChange(ListPane &pane) override;
    void ListAfterPost(ListPane &pane) override;
    void ListAfterCancel(ListPane &pane) override;
    void ListBeforeEdit(ListPane &pane) override;
    void ListNewRecord(ListPane &pane) override;
    void ListDataChange(ListPane &pane, Field *field) override;
    void executeDataSetAction(QAction *action) override;
    // The document pane: unsaved recipients ask before a cancel.
    void ListBeforeCancel(ListPane &pane) override;

private:
    void createDesign();
    void createActions();
    bool logView() const;
    void audit(int type, const QString &text);
    // Writes a setting at once (the window's key while it is open).
    void beallitasIras(const std::function<void(SettingsKey &)> &iras);
    // A refusal of an edit: its text as its kind shows, then its page and field.
    void szerkesztesUzenet(IktatasEredmeny::Fajta fajta, const QString &uzenet);
    void szerkesztesHelye(const QString &mezo, std::optional<FoszamosUgyLap> ugyLapja,
                          std::optional<FoszamosIratLap> iratLapja);

    int m_ev = 0;
    bool m_evNyitott = false;
    bool m_jog11009 = false, m_jog11010 = false, m_jog11035 = false, m_jog11047 = false;
    FoszamosBeallitasok m_beall;
    FoszamosUjMenu m_ujMenu;
    int m_foszamSablon = 0, m_alszamSablon = 0, m_posta = 0;
    int m_sorokIndex = 0;
    QString m_alszamMegjegyzes;
    QString m_kapjakTabla;
    QHash<QAction *, std::function<void()>> m_munkak;
    bool m_ugyPanelRejtve = false, m_iratPanelRejtve = false;
    friend class FoszamKapuzas;
    std::unique_ptr<FoszamKapuzas> m_kapuzas;
    friend class FoszamBongeszes;
    std::unique_ptr<FoszamBongeszes> m_bongeszes;

    // The attachments bound to the document.
    void csatolmanyokBekotes();
    friend class FoszamValasztok;
    std::unique_ptr<FoszamValasztok> m_valasztok;
    // Registering and changing a case.
    FoszamRogzites rogzites() const;
    // An edit session of the window's user and caption on its connection.
    FoszamSzerkesztes ugySzerkesztes() const;
    void ugyLapra(QWidget *lap);
    // A key read from a dataset (0 for none) and a date (null for none) on either engine.
    static qint64 kulcsErtek(const QVariant &v);
    static QDate datumErtek(const Dataset *ds, const QVariant &v);
    void mezoIr(const char *mezo, const QVariant &ertek) { mezoIr(quMaster, mezo, ertek); }
    // A value the window sets (not typed) into a field of ds, when it has one.
    void mezoIr(Dataset *ds, const char *mezo, const QVariant &ertek);
    // The ways of "Új" of a pane: uj (the direct one or the menu, as kozvetlenBeallitas says), the direct one,
    // from a template and, when offered, from the incoming post and in a batch.
    struct UjModok {
        QAction *uj, *kozvetlen, *sablonbol, *bejott, *kotegelt;
        const bool *kozvetlenBeallitas;
        QMenu *menu;
        std::function<void()> ujFv, sablonFv, bejottFv, kotegeltFv;
    };
    void ujModokBekotese(const UjModok &m);
    bool m_tolt = false; // values set by the window, not typed
    bool m_megjegyzesJel = false, m_egyebEloiratJel = false;
    qint64 m_postazoID = 0;
    QString m_ugyPostaLeiras; // the description of the post item the case was started from
    qint64 m_ujFoszamID = 0; // the case just saved as new (its first document may give it back)
    friend class FoszamIratLista;
    friend class FoszamListak;
    friend class FoszamUgyLista;
    std::unique_ptr<FoszamUgyLista> m_ugyLista;
    std::unique_ptr<FoszamListak> m_listak;
    std::unique_ptr<FoszamIratLista> m_iratLista;

public:
    // The deadline (typed only for an Egyedi handling time) and the days left.
    DBEdit *DBEHatarido = nullptr;
    QLineEdit *edHatraVanNap = nullptr;

    // --- the document's remedies, edited with the document: FoszamJogorvoslat ---
    // The remedies row of the current document.
    Dataset *quJogorvoslat = nullptr;
    // The remedy values as entered, for the document save; empty when none is being entered.
    QVariantMap JogorvoslatErtekei();

private:
    void jogorvoslatBekotese();
    FoszamJogorvoslat *m_jogorvoslat = nullptr;

    // --- linked cases ("Szerelés"): the page FoszamSzerelesLap and its actions ---
public:
    FoszamSzerelesLap *SzerelesLap() const { return szerelesLap(); }
    class QTableWidget *sgEgyebEloirat = nullptr;
    QToolButton *btnUtoirat = nullptr, *btnEgyebEloirat = nullptr;
    QAction *ActEloirat = nullptr, *ActUtoirat = nullptr, *ActEgyebEloirat = nullptr;
    // The collector's case picker (party, the day the list's year is taken from; the case's id
    // and text out) and the year dialog; tests replace them.
    static inline std::function<int(QWidget *owner, int user, qint64 ugyfel, qint64 jogiSzemely, const QDate &datum,
                                    int &foszamID, QString &szoveg)>
        SzerelesFoszamValaszto;
    static inline std::function<int(QWidget *owner, int user, int &ev, const QString &prompt)> SzerelesEvValaszto;

private:
    FoszamSzerelesLap *szerelesLap() const;
    void szerelesBekotese();
    void szerelesKapuzas();
    // The new case's save or cancel: transfer mode ends; a link written at once and then
    // cancelled is shown as stored.
    void szerelesMentve();
    void szerelesMegszakitva();
    // --- the recipients of the document ("Címzettek"): the page FoszamCimzettekLap ---
public:
    FoszamCimzettekLap *CimzettekLap() const { return m_cimzettekLap; }
    // The recipient pickers (client, legal person, officer, unit) on value; tests replace them.
    static inline std::function<int(QWidget *owner, int user, CimzettFajta fajta, QVariant &value)> CimzettValaszto;
    // The outgoing letters and internal mail windows of postal dispatch: their actions show once
    // these are set (the recipient, whose dispatch book the window finds; the document and the
    // officer or unit).
    static inline std::function<void(QWidget *owner, int user, qint64 kapjaID)> KimenoLevelekMegnyitas;
    static inline std::function<void(QWidget *owner, int user, qint64 alszamID, qint64 eloadoID)>
        BelsoLevelezesEloadoMegnyitas;
    static inline std::function<void(QWidget *owner, int user, qint64 alszamID, qint64 szervID)>
        BelsoLevelezesSzervezetMegnyitas;

private:
    void cimzettekBekotese();
    FoszamCimzettekLap *m_cimzettekLap = nullptr;

    // --- closing, sheets, templates, data sheets and lending: FoszamMuveletek ---
public:
    // "Kölcsönzés" / "Visszavétel a kölcsönzésből" of the current document.
    void KolcsonzesExecute();
    // The date as "2026. március 2.".
    static QString HosszuDatum(const QDate &datum);
    // The template chooser (group; the template to start at in, the chosen one out), the word
    // processor's launch and its print; tests replace them.
    static inline std::function<int(QWidget *owner, int user, int csoport, QVariant &value)> IratmintaValaszto;
    static inline std::function<void(int user, int iratminta, bool kulso)> SzovegszerkesztoInditas;
    static inline std::function<void(int user, int iratminta)> SzovegszerkesztoNyomtatas;

private:
    friend class FoszamMuveletek;
    std::unique_ptr<FoszamMuveletek> m_muveletek;
};

// Opens the window as a child of the main window (the open one with bOneFrm).
TfrmFoszamosIktatas *ShowFoszamosIktatasFrm(QObject *pOwner, int nUser, bool bOneFrm);
