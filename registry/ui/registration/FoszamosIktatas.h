#pragma once
// TfrmFoszamosIktatas "Főszámos iktatás ügyiratai" (right 11009): the cases of a year above, the
// documents of the current case below, each with its edit pages (the Foszam*Lap widgets; what
// decides a save is asked of the edit session FoszamSzerkesztes). This window lays out the
// pages and the panes that own the work: browsing (FoszamBongeszes), the case list
// (FoszamUgyLista), the document list (FoszamIratLista), the actions beside the edit
// (FoszamMuveletek), linked cases (FoszamSzereles), the look-up lists (FoszamListak); it keeps
// the window's state and decides what may be done when (FoszamKapuzas). An action's work plugs
// in through Bekot(): it shows only once bound and the gating allows it, and the base's insert
// and modify stay off until the saves are bound (MentesBekotve).

#include "registry/model/registration/FoszamosService.h"
#include "registry/model/registration/IktatasService.h"
#include "registry/ui/lists/BaseMasterDetailZimraIkt.h"

#include <QHash>
#include <functional>
#include <memory>
#include <optional>

class FoszamBongeszes;
class FoszamCimzettekLap;
class FoszamIratLista;
class FoszamJogorvoslat;
class FoszamKapuzas;
class FoszamListak;
class FoszamMuveletek;
class FoszamSzereles;
class FoszamSzerkesztes;
class FoszamUgyLista;
class FoszamValasztok;
struct FoszamPosta;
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
    int VarakozoPostaDb() const { return m_posta; }
    bool Jog11047() const { return m_jog11047; }
    // The connection-private recipient table ("#Iktkapjaktmp").
    QString KapjakTabla() const { return m_kapjakTabla; }

    // --- the parts that own the window's work ---
    FoszamKapuzas &Kapuzo() const { return *m_kapuzas; }
    FoszamBongeszes &Bongeszes() const { return *m_bongeszes; }
    FoszamUgyLista &UgyLista() const { return *m_ugyLista; }
    FoszamIratLista &IratLista() const { return *m_iratLista; }
    FoszamMuveletek &Muveletek() const { return *m_muveletek; }
    FoszamValasztok &Valasztok() const { return *m_valasztok; }
    FoszamJogorvoslat &Jogorvoslat() const { return *m_jogorvoslat; }
    FoszamSzereles &Szereles() const { return *m_szereles; }
    FoszamCimzettekLap *CimzettekLap() const { return m_cimzettekLap; }
    // The gating computed and applied (FoszamKapuzas).
    void Kapuzas();

    // An action of the window's list that runs its bound work (hidden until bound and gated).
    QAction *MunkaAkcio(const char *name, const char *text);
    // Binds the work of an action.
    void Bekot(QAction *action, std::function<void()> work);
    bool Bekotve(QAction *action) const { return m_munkak.contains(action); }
    // The saves of cases and documents are bound (the base's insert and modify follow the gating).
    bool MentesBekotve = false;
    // The document's save is bound; until then the document list neither inserts nor modifies
    // through the base and its post writes nothing.
    bool AlszamMentesBekotve = false;

    // --- design ---
    QWidget *plFoszamosFelso = nullptr;
    QLabel *lbIktatoKonyv = nullptr;
    QComboBox *cbIktatoKonyv = nullptr, *cbMegjelenitendoTetelek = nullptr;
    QCheckBox *cbMindenEv = nullptr;
    QLineEdit *edMegjegyzesKeres = nullptr;
    QWidget *TSFofoadatai = nullptr, *TSFoadatai = nullptr, *TSBesorolas = nullptr, *TSSzereles = nullptr,
            *TSMegjegyzes = nullptr, *TSHataridok = nullptr;
    QWidget *TSAlszamFoadatai = nullptr, *TSAlszamAdatai = nullptr, *TSCimzettek = nullptr,
            *TSFelfuggesztes = nullptr, *TSCsatolmanyok = nullptr, *TSFellebbezes = nullptr, *TSBiroi = nullptr,
            *TSFelugyeleti = nullptr, *TSUgyeszi = nullptr, *TSVegrehajtas = nullptr, *TSElintezes = nullptr;
    // The case panel's close button: "Ügyirat lezárása", or "Főszám nyitás" (FoszamMuveletek).
    QToolButton *btnLezaras = nullptr;
    // The page check-list "További adatok jelenjenek meg".
    QMenu *mTovabbiAdatok = nullptr;
    // The look-up lists (FoszamListak reads them).
    Dataset *quSavok = nullptr, *quIktatoKonyv = nullptr, *quEloado = nullptr, *quSzervEgyseg = nullptr,
            *quUgytipus = nullptr, *quUgyirathelye = nullptr, *quEljarasjellege = nullptr,
            *quEljarastinditotta = nullptr, *quIrattarijel = nullptr, *qsFoszamallapot = nullptr,
            *quAlszamallapot = nullptr;

    // The case's note typed, a further predecessor added or removed since the edit started.
    bool MegjegyzesGepelve() const { return m_megjegyzesJel; }
    bool EgyebEloiratJel() const { return m_egyebEloiratJel; }
    // The post item a case was started from (0: none); marked when its first document is saved.
    qint64 BejottPostazoID() const { return m_postazoID; }
    // The post picker and the group wizard; their entries stay hidden until they are set.
    static inline std::function<bool(QWidget *owner, int user, int ev, FoszamPosta &posta)> BejottValaszto;
    static inline std::function<bool(QWidget *owner, int user, int mod, qint64 foszamID, qint64 konyvID, int ev)>
        KotegeltIktatas;
    // The outgoing letters and internal mail windows of postal dispatch: their actions show once
    // these are set (the recipient, whose dispatch book the window finds; the document and the
    // officer or unit).
    static inline std::function<void(QWidget *owner, int user, qint64 kapjaID)> KimenoLevelekMegnyitas;
    static inline std::function<void(QWidget *owner, int user, qint64 alszamID, qint64 eloadoID)>
        BelsoLevelezesEloadoMegnyitas;
    static inline std::function<void(QWidget *owner, int user, qint64 alszamID, qint64 szervID)>
        BelsoLevelezesSzervezetMegnyitas;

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
    void ListBeforeCancel(ListPane &pane) override;
    void executeDataSetAction(QAction *action) override;

private:
    void createDesign();
    void createMenus();
    bool logView() const { return m_beall.Adatokviewlogolas; }
    void audit(int type, const QString &text);
    // Writes a setting at once (the window's key while it is open).
    void beallitasIras(const std::function<void(SettingsKey &)> &iras);
    // A refusal of an edit: its text as its kind shows, then its page and field.
    void szerkesztesUzenet(IktatasEredmeny::Fajta fajta, const QString &uzenet);
    void szerkesztesHelye(const QString &mezo, std::optional<FoszamosUgyLap> ugyLapja,
                          std::optional<FoszamosIratLap> iratLapja);
    // An edit session and the case's registering of the window's user and caption.
    FoszamSzerkesztes ugySzerkesztes() const;
    void mezoIr(const char *mezo, const QVariant &ertek) { mezoIr(quMaster, mezo, ertek); }
    // A value the window sets (not typed) into a field of ds, when it has one.
    void mezoIr(Dataset *ds, const char *mezo, const QVariant &ertek);

    int m_ev = 0;
    bool m_evNyitott = false;
    bool m_jog11009 = false, m_jog11010 = false, m_jog11035 = false, m_jog11047 = false;
    FoszamosBeallitasok m_beall;
    FoszamosUjMenu m_ujMenu;
    int m_alszamSablon = 0, m_posta = 0;
    QString m_alszamMegjegyzes;
    QString m_kapjakTabla;
    QHash<QAction *, std::function<void()>> m_munkak;
    bool m_ugyPanelRejtve = false, m_iratPanelRejtve = false;
    bool m_tolt = false; // values set by the window, not typed
    bool m_megjegyzesJel = false, m_egyebEloiratJel = false;
    qint64 m_postazoID = 0;
    QString m_ugyPostaLeiras; // the description of the post item the case was started from
    qint64 m_ujFoszamID = 0; // the case just saved as new (its first document may give it back)
    FoszamCimzettekLap *m_cimzettekLap = nullptr;
    FoszamJogorvoslat *m_jogorvoslat = nullptr;
    std::unique_ptr<FoszamKapuzas> m_kapuzas;
    std::unique_ptr<FoszamBongeszes> m_bongeszes;
    std::unique_ptr<FoszamListak> m_listak;
    std::unique_ptr<FoszamUgyLista> m_ugyLista;
    std::unique_ptr<FoszamIratLista> m_iratLista;
    std::unique_ptr<FoszamMuveletek> m_muveletek;
    std::unique_ptr<FoszamValasztok> m_valasztok;
    std::unique_ptr<FoszamSzereles> m_szereles;
    friend class FoszamKapuzas;
    friend class FoszamBongeszes;
    friend class FoszamListak;
    friend class FoszamUgyLista;
    friend class FoszamIratLista;
    friend class FoszamMuveletek;
    friend class FoszamValasztok;
    friend class FoszamSzereles;
};

// Opens the window as a child of the main window (the open one with bOneFrm).
TfrmFoszamosIktatas *ShowFoszamosIktatasFrm(QObject *pOwner, int nUser, bool bOneFrm);
