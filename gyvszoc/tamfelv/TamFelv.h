#pragma once
// TfrmTamFelv "Támogatás": the child-protection grants (module 13), at most 50 rows, filtered by
// payment mode and by the activity windows after the end of payment, with the client's "2/3H"
// status. The grant is edited with its representative (a client or a legal person) and payee,
// and the pages of the welfare grant window's frames: prescriptions, payment items, split,
// review, other benefits, add-on fields and holiday meals. The save follows the grant save's
// transaction; the child-protection award dialog derives from this class.

#include "common/lists/BaseZimra.h"
#include "gyvszoc/tamfelv/TamFelvFrame.h"
#include "gyvszoc/tamfelv/TamFelvGyvService.h"

#include <QDate>
#include <QHash>
#include <functional>

namespace TamFelvGyvSzabalyService {
struct EgyfoJovEredmeny;
}

class DBDateTimePicker;
class DBEdit;
class DBLookupComboBox;
class QActionGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class TframeAddons;
class TframeEgyebTam;
class TframeEllFields;
class TframeEloiras;
class TframeFelulvizsg1;
class TframeOsszBontas;
class TframePenzugy;
class TfrFrameSzunEtk;
class TPTellFelvetel;

class TfrmTamFelv : public TfrmBaseZimra {
    Q_OBJECT
public:
    TfrmTamFelv(QObject *AOwner, int nUser, int nType, int nFormStyle);
    ~TfrmTamFelv() override;

    // The day the list and the defaults read; tests replace it.
    static inline std::function<QDate()> Ma;
    // The year-month dialog of "Összeg felvitel": false on cancel; tests replace it.
    static inline std::function<bool(QDate &honap)> HonapKeres;
    // The represented-clients dialog of "Támogatás felvitele a többi képviseltnek": the chosen
    // ids, each followed by ","; tests replace it.
    static inline std::function<QString(QObject *owner, int user, int kepviselo, int ugyfel)> KepviseltekValaszto;
    // The beneficiary's client picker, given the grant key and end (UgyfelValasztoAdatok); on OK
    // the chosen client in ugyfel. Tests replace it.
    static inline std::function<int(QObject *owner, int user, QVariant &ugyfel, const QVariant &felvetel,
                                    const QVariant &vege)>
        UgyfelValaszto;

    void RefreshMaster() override;
    // "Aktív ellátások": follows the check, sets the caption and reads the list again.
    void AktivEllatasokValtas();
    void SetFolyositas(TamFelvGyvService::ListaSzurok::Mod mod);
    const TamFelvGyvService::ListaSzurok &Szurok() const { return m_szurok; }

    // "Megszüntetés/megszűnés" and "Visszavonás".
    void Megszuntetes();
    void Visszavonas();
    // The termination panel with its required fields, and the two buttons' states.
    void RefreshMegszuntetes();
    void RefreshBtnState();
    // "Következő felülvizsgálat".
    void KovFelulVizsgalat();
    // The review frame's "...": the review row's per-capita income (type 4).
    void FelulvizsgalatJovedelem();
    // "Összeg felvitel": a month's amount as a payment item.
    void OsszegFelvitel();
    // "Határozat nyomtatás...", "Nyilvántartó lap...", "Speciális adatok", "Lista nyomtatáskép...".
    void HatarozatNyomtatas();
    void NyilvantartoLap();
    void SpecialisAdatok();
    void ListaNyomtatas();
    // "Hátrányos helyzet a többi képviseltnek".
    void KepviseltekUgyfel();
    // The income handle of the rows the per-capita income dialog writes in this edit.
    qint64 JovHandle() const { return jovhandle; }
    void SetJovment(bool hatarozat, bool megszuntetes)
    {
        jovment_1 = hatarozat;
        jovment_2 = megszuntetes;
    }

    // While a copy to the other represented clients runs: the list keeps its row and neither
    // follows nor reads again (controls frozen, the delayed filter held, a reread put off); at
    // the end it returns to its row, thaws, reads again and stands on the remembered grant.
    class ListaFagyasztas {
    public:
        explicit ListaFagyasztas(TfrmTamFelv &w);
        ~ListaFagyasztas();
        ListaFagyasztas(const ListaFagyasztas &) = delete;
        ListaFagyasztas &operator=(const ListaFagyasztas &) = delete;

    private:
        TfrmTamFelv &m_w;
        QVariant m_felvetel;
        int m_sor = -1;
        bool m_idozitoBlokkolt = false;
    };
    bool ListaFagyasztva() const { return m_fagyasztas > 0; }

    // --- state (see the save and the copy to represented clients) ---
    QVariant m_vPenznemTmp;
    int AktivMutatRendszeres = TamFelvGyvService::AktivNapokAlap;
    int AktivMutatEgyszeri = TamFelvGyvService::AktivNapokAlap;
    bool CsakUjKerelem = false;
    bool CsoportosTamogatottak = false;
    bool DirektKepviselo = false;
    bool KerelemIDChangeDisabled = false;
    int GridTabMove = 0;
    bool jovment_1 = false, jovment_2 = false;
    qint64 jovhandle = 0;

    // --- design ---
    QAction *aAktivEllatas = nullptr, *aFMind = nullptr, *aFRendszeres = nullptr, *aFEgyszeri = nullptr,
            *aEgyebEllatas = nullptr, *aAktInsert = nullptr, *aKepviseltekTamogatas = nullptr,
            *ActKepviselougyfel = nullptr, *actListaNyomtat = nullptr, *aTorzslap = nullptr, *aIratminta = nullptr,
            *mSpecialis = nullptr, *aPTELLHibak = nullptr, *aPTellInfo = nullptr, *aKerelemKapcs = nullptr,
            *aOsszegFelvitel = nullptr;
    QAction *aUgyfel = nullptr, *aKepviselo = nullptr, *aKerelem = nullptr, *aUgyintezo = nullptr,
            *aMegszOka = nullptr, *aJogiKepv = nullptr, *aIntezkedes = nullptr, *aFelvSzemely = nullptr,
            *aFelvJogiSzem = nullptr, *aEgyfoJov = nullptr, *aMegszEgyfoJov = nullptr;
    QActionGroup *agFolyositas = nullptr;
    QToolButton *sbPanelMinus = nullptr, *sbPanelPlussz = nullptr;
    QPushButton *btnIratminta = nullptr;

    QWidget *tsTamogatas = nullptr, *tsMegszuntetes = nullptr, *tsEloiras = nullptr, *tsPenzugy = nullptr,
            *tsBontas = nullptr, *tsFelulvizsgalat = nullptr, *tsEgyebEllatas = nullptr, *tsKiegAdatok = nullptr,
            *tsSzunEtk = nullptr;
    QWidget *plMegszuntetes = nullptr;
    QLabel *lbEletkor = nullptr, *lbKerelem = nullptr, *lbBeadasDatum = nullptr, *lbMegszEgyFoJov = nullptr,
           *lPTellFeladModja = nullptr;
    DBEdit *edBeadasDatum = nullptr, *edMegszEgyFoJov = nullptr;
    DBLookupComboBox *luUgyfel = nullptr, *luKepviselo = nullptr, *luJogiKepv = nullptr, *luKerelem = nullptr,
                     *luUgyintezo = nullptr, *luUtalasTipus = nullptr, *luFelvPenznem = nullptr,
                     *luJogallas = nullptr, *luPFelvUgyfel = nullptr, *luPFelvJogiSzemely = nullptr,
                     *luEgyebIntezkedes = nullptr, *luMegszOka = nullptr, *luMegszPenznem = nullptr;
    QToolButton *btnUgyfel = nullptr, *btnKepviselo = nullptr, *btnJogiKepv = nullptr, *btnKerelem = nullptr,
                *sbKerelemKapcs = nullptr, *btnUgyintezo = nullptr, *btnPFelvUgyfel = nullptr,
                *btnPFelvJogiSzemely = nullptr, *btnEgyebIntezkedes = nullptr, *btnFelvEgyFoJov = nullptr,
                *btnMegszOka = nullptr, *btnMegszEgyFoJov = nullptr;
    QPushButton *btnMegszuntetes = nullptr, *btnVisszavonas = nullptr, *btnKovFelulVizsg = nullptr;
    QLineEdit *eEllatasAzon = nullptr, *eMegallapitAzon = nullptr, *eMegszAzon = nullptr, *eReady = nullptr,
              *eIOFeldolg = nullptr, *eTranzicio = nullptr;
    QCheckBox *cInterface = nullptr;
    QComboBox *cUgyletFeladas = nullptr, *cUgyletMod2 = nullptr;
    TPTellFelvetel *PTell() const { return m_ptell; }

    TframeEllFields *frEllFields = nullptr;
    TframeEloiras *frEloiras = nullptr;
    TframeFelulvizsg1 *frFelulvizsg = nullptr;
    TframePenzugy *frPenzugy = nullptr;
    TframeOsszBontas *frOsszBontas = nullptr;
    TframeEgyebTam *frEgyebTam = nullptr;
    TframeAddons *frAddons = nullptr;
    TfrFrameSzunEtk *frSzunEtk = nullptr;

    Dataset *qIntezkedes = nullptr, *qUgyfel = nullptr, *qJogiSzemely = nullptr, *qKerelem = nullptr,
            *qPenznem = nullptr, *qUgyintezo = nullptr, *qMegszOka = nullptr, *qUtalasTipus = nullptr,
            *qJogcimAll = nullptr, *qEllFormaAll = nullptr, *cdsJogallas = nullptr;

protected:
    void FormCreate(QObject *Sender) override;
    void FormDestroy(QObject *Sender) override;
    void SerializeRegIniFile(SettingsKey &riName, bool bRead) override;

    void ListAfterOpen(ListPane &pane) override;
    void ListBeforeInsert(ListPane &pane) override;
    void ListAfterInsert(ListPane &pane) override;
    void ListBeforeEdit(ListPane &pane) override;
    void ListBeforePost(ListPane &pane) override;
    void MasterPostInTransaction() override;
    void ListSaved(ListPane &pane) override;
    void ListAfterCancel(ListPane &pane) override;
    void ListBeforeDelete(ListPane &pane) override;
    void quMasterAfterScroll(Dataset &DataSet) override;
    void quMasterStateChange(Dataset &DataSet) override;

private:
    void declareFields();
    void bindControls();
    void createActions();
    void createPickers();
    void ptellLetrehozas();
    void openLookups();
    void addFrame(QWidget *page, TamFelvFrame *frame);
    void frissitLap(QWidget *lap);
    void frameekBetoltese(bool mindig = false);
    void frameUjratoltes(QWidget *lap);
    void lapValtas();
    void lapLathato(QWidget *lap, bool on);
    void lapokFrissitese();
    void mezoValtozas(Field *f);
    void ugyfelValtozas();
    void kepviseloValtozas();
    void jogiKepviseloValtozas();
    void jogcimValtozas();
    void egyFoJovValtozas();
    void ujJovHandle();
    void ujSorAlapertekek();
    void alapertekekMentese();
    bool mentesEllenorzes();
    void szukitoEltolas(bool jobbra);
    void szunEtkLathato();
    QVariant mezo(const char *name) const;
    void beir(const char *name, const QVariant &value);
    bool ures(const char *name) const;
    bool szerkeszt() const;
    bool rendszeresJogcim() const;
    QString folyositas() const;
    int ellForma() const;
    QDate ma() const;
    // A "..." picker: the register's dialog with the current value; on OK the field while editing.
    // The dialog may say the list needs no reopening; beirhato false only shows the register.
    void valaszto(const char *mezoNev, Dataset *lista, const std::function<int(QVariant &, bool &frissit)> &dialog,
                  bool beirhato = true);

    // The rules of the form (TamFelvSzabalyHivas.cpp).
    void kerelemAtvetel();
    void etkezesKezdete();
    void etkezesVege();
    bool atfedesFigyelmeztetes();
    void iskolakezdesiUtalasTipus();
    void eletkor();
    void folyositasVegeJogcimbol();
    bool egyRendszeresKerdes();
    bool megszuntetesUtaniKifizetesek();
    void automatikusEloiras();
    void megszJovLathato();
    bool jogosultsagEllenorzes(bool torles);
    void ujKivalasztottAlapjan();
    void kepviselteknekFelvitel();
    void ugyfelValaszto();
    void egyFoJovedelem(int fajta);
    // The co-residents dialog for the income of the kind after the rules' checks; the
    // per-capita income on OK.
    bool egyFoJovKeres(int fajta, TamFelvGyvSzabalyService::EgyfoJovEredmeny &r);

    // The payments-after-termination answer: the unpaid items after this end go in the save.
    QDate m_fizetetlenVege;
    QString m_etkezesInfo;

    TamFelvGyvService::ListaSzurok m_szurok;
    QHash<QWidget *, TamFelvFrame *> m_frames;
    QList<TamFelvFrame *> m_frameSorrend;
    bool m_frameNyitva = false;
    bool m_szukitoJobbra = false;
    bool m_kepviseloBeallitas = false;
    bool m_egyebEllatas = false;
    // A review's income was computed in this edit (its rows carry the token until a cancel).
    bool m_felulvizsgJov = false;
    // How many ListaFagyasztas hold the list; the last one reads it again.
    int m_fagyasztas = 0;
    TPTellFelvetel *m_ptell = nullptr;
    DatasetState m_ptellAllapot = DatasetState::Inactive;
};

// With bOneWindow an open window is brought to front; otherwise a new child of the main window.
TfrmTamFelv *ShowTamogatasFelvFrm(QObject *pOwner, int nUser, bool bOneWindow = true);
