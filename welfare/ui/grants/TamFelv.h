#pragma once
// TfrmTamFelv "Támogatás": the child-protection grants (module 13), at most 50 rows, filtered by
// payment mode and by the activity windows after the end of payment, with the client's "2/3H"
// status. The grant is edited with its representative (a client or a legal person) and payee,
// and the pages of the welfare grant window's frames: prescriptions, payment items, split,
// review, other benefits, add-on fields and holiday meals. The window lays out and reacts to the
// row's fields; its list's edit and save steps are TamFelvLista's, the gating TamFelvKapuzas's,
// the list's actions TamFelvMuveletek's, the pickers TamFelvValasztok's. The child-protection
// award dialog derives from this class.

#include "welfare/ui/grants/TamFelvAlap.h"
#include "welfare/model/grants/TamFelvGyvService.h"
#include "welfare/ui/grants/TamFelvMuveletek.h"

#include <QDate>
#include <functional>
#include <memory>

class DBLookupComboBox;
class QLabel;
class QPushButton;
class QToolButton;
class TamFelvKapuzas;
class TamFelvLista;
class TamFelvMegszuntetesLap;
class TamFelvTamogatasLap;
class TamFelvValasztok;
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

    // The income handle of the rows the per-capita income dialog writes in this edit.
    qint64 JovHandle() const { return jovhandle; }
    void SetJovment(bool hatarozat, bool megszuntetes)
    {
        jovment_1 = hatarozat;
        jovment_2 = megszuntetes;
    }
    // The list held still while a copy runs (TamFelvListaFagyasztas).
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

    // --- design (the list's actions are TamFelvMuveletek's, the pickers TamFelvValasztok's) ---
    QAction *aAktivEllatas = nullptr, *aFMind = nullptr, *aFRendszeres = nullptr, *aFEgyszeri = nullptr,
            *aEgyebEllatas = nullptr, *aAktInsert = nullptr, *aKepviseltekTamogatas = nullptr,
            *ActKepviselougyfel = nullptr, *actListaNyomtat = nullptr, *aTorzslap = nullptr, *aIratminta = nullptr,
            *mSpecialis = nullptr;
    QAction *aUgyfel = nullptr, *aKepviselo = nullptr, *aKerelem = nullptr, *aUgyintezo = nullptr, *aMegszOka = nullptr,
            *aJogiKepv = nullptr, *aIntezkedes = nullptr, *aFelvSzemely = nullptr, *aFelvJogiSzem = nullptr,
            *aEgyfoJov = nullptr, *aMegszEgyfoJov = nullptr;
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
    friend class TamFelvKapuzas;
    friend class TamFelvLista;
    friend class TamFelvListaFagyasztas;
    friend class TamFelvMuveletek;
    friend class TamFelvValasztok;

    TamFelvTamogatasLap *m_tamogatasLap = nullptr;
    TamFelvMegszuntetesLap *m_megszLap = nullptr;
    std::unique_ptr<TamFelvKapuzas> m_kapuzas;
    std::unique_ptr<TamFelvLista> m_lista;
    std::unique_ptr<TamFelvMuveletek> m_muveletek;
    std::unique_ptr<TamFelvValasztok> m_valasztok;

    void createActions();
    void openLookups();
    void mezoValtozas(Field *f);
    // The values the field's change sets in the row, while the row is edited.
    void beirasok(Field *f);
    void ujJovHandle();
    QDate ma() const;
    // "Megszüntetés/megszűnés" and "Következő felülvizsgálat".
    void megszuntetes();
    void kovFelulvizsgalat();
    // "Összeg felvitel": a month's amount as a payment item.
    void osszegFelvitel();

    // The application's values taken over, with the meals' information.
    void kerelemAtvetel();

    // The payments-after-termination answer: the unpaid items after this end go in the save.
    QDate m_fizetetlenVege;
    QString m_etkezesInfo;

    TamFelvGyvService::ListaSzurok m_szurok;
    bool m_kepviseloBeallitas = false;
    bool m_egyebEllatas = false;
    // A review's income was computed in this edit (its rows carry the token until a cancel).
    bool m_felulvizsgJov = false;
    // How many TamFelvListaFagyasztas hold the list; the last one reads it again.
    int m_fagyasztas = 0;
};

// With bOneWindow an open window is brought to front; otherwise a new child of the main window.
TfrmTamFelv *ShowTamogatasFelvFrm(QObject *pOwner, int nUser, bool bOneWindow = true);
