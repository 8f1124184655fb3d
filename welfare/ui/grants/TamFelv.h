#pragma once
// TfrmTamFelv "Támogatás": the child-protection grants (module 13), at most 50 rows, filtered by
// payment mode and by the activity windows after the end of payment, with the client's "2/3H"
// status. The grant is edited with its representative (a client or a legal person) and payee,
// and the pages of the welfare grant window's frames: prescriptions, payment items, split,
// review, other benefits, add-on fields and holiday meals. The save follows the grant save's
// transaction; the child-protection award dialog derives from this class.

#include "welfare/ui/grants/TamFelvAlap.h"
#include "welfare/model/grants/TamFelvGyvService.h"

#include <QDate>
#include <functional>

namespace TamFelvGyvSzabalyService {
struct EgyfoJovEredmeny;
}

class DBDateTimePicker;
class DBEdit;
class DBLookupComboBox;
class QLabel;
class QPushButton;
class QToolButton;
class TamFelvTamogatasLap;
class TfrFrameSzunEtk;

class TfrmTamFelv : public TfrmTamFelvAlap {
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
            *mSpecialis = nullptr;
    QAction *aUgyfel = nullptr, *aKepviselo = nullptr, *aKerelem = nullptr, *aUgyintezo = nullptr,
            *aMegszOka = nullptr, *aJogiKepv = nullptr, *aIntezkedes = nullptr, *aFelvSzemely = nullptr,
            *aFelvJogiSzem = nullptr, *aEgyfoJov = nullptr, *aMegszEgyfoJov = nullptr;
    QToolButton *sbPanelMinus = nullptr, *sbPanelPlussz = nullptr;
    QPushButton *btnIratminta = nullptr;

    // The form's own controls (the shared ones are the base's).
    QWidget *tsTamogatas = nullptr, *tsEgyebEllatas = nullptr, *tsSzunEtk = nullptr;
    QLabel *lbEletkor = nullptr;
    DBLookupComboBox *luKepviselo = nullptr;
    QToolButton *btnKepviselo = nullptr, *btnJogiKepv = nullptr, *btnMegszOka = nullptr;
    QPushButton *btnKovFelulVizsg = nullptr;

    TfrFrameSzunEtk *frSzunEtk = nullptr;

    Tamogatas TamogatasErteke() const override;

protected:
    QWidget *alapLap() const override { return tsTamogatas; }
    TamogatasSzerkesztes::Szabalyok szerkesztesSzabalyai() const override
    {
        return TamogatasSzerkesztes::Szabalyok::Gyv();
    }
    bool mentesElott() override;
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
    TamFelvTamogatasLap *m_tamogatasLap = nullptr;
    void bindControls();
    void createActions();
    void createPickers();
    void openLookups();
    void frissitLap(QWidget *lap);
    void frameekBetoltese(bool mindig = false);
    void frameUjratoltes(QWidget *lap);
    void lapValtas();
    void lapokFrissitese();
    void mezoValtozas(Field *f);
    void ugyfelValtozas();
    void kepviseloValtozas();
    void jogiKepviseloValtozas();
    // The values the field's change sets in the row, while the row is edited.
    void beirasok(Field *f);
    void jogcimValtozas();
    void egyFoJovValtozas();
    void ujJovHandle();
    void ujSorAlapertekek();
    void alapertekekMentese();
    bool mentesEllenorzes();
    void szunEtkLathato();
    QDate ma() const;
    // A "..." picker: the register's dialog with the current value; on OK the field while editing.
    // The dialog may say the list needs no reopening; beirhato false only shows the register.
    void valaszto(const char *mezoNev, Dataset *lista, const std::function<int(QVariant &, bool &frissit)> &dialog,
                  bool beirhato = true);

    // The rules of the form (TamFelvSzabalyHivas.cpp).
    void kerelemAtvetel();
    void etkezesKezdete();
    void etkezesVege();
    void iskolakezdesiUtalasTipus();
    void eletkor();
    void folyositasVegeJogcimbol();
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
    bool m_kepviseloBeallitas = false;
    bool m_egyebEllatas = false;
    // A review's income was computed in this edit (its rows carry the token until a cancel).
    bool m_felulvizsgJov = false;
    // How many ListaFagyasztas hold the list; the last one reads it again.
    int m_fagyasztas = 0;
};

// With bOneWindow an open window is brought to front; otherwise a new child of the main window.
TfrmTamFelv *ShowTamogatasFelvFrm(QObject *pOwner, int nUser, bool bOneWindow = true);
