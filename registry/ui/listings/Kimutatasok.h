#pragma once
// TfrmKimutatasok "Kimutatások": the registry's printed and exported lists of a registration year.
// Sixteen list kinds, each showing its filter groups (A-G and O) over the window's own snapshot
// of the year (KimutatasService), refilled on opening and on every year change and removed when
// the window closes. "Nyomtatás" previews the kind's report, "Nyomtatványok" merges the work log
// into a template and "Fájlba mentés" writes the kind's rows to a file (KimutatasLista).

#include "common/ui/base/DBBaseForm.h"
#include "registry/model/listings/KimutatasLista.h"

#include <QList>
#include <functional>
#include "platform/ui/DesignerForm.h"
#include "ui_Kimutatasok.h"

class DBLookupComboBox;
class Dataset;
class DatasetError;
class QCheckBox;
class QComboBox;

class TfrmKimutatasok : public TfrmDBBase, public DesignerForm<Ui::TfrmKimutatasok> {
    Q_OBJECT
public:
    TfrmKimutatasok(QObject *AOwner, int nUser, int nType, int nFormStyle);

    int Fajta() const { return m_fajta; }
    int Ev() const { return m_ev; }
    int IktatoKonyvID() const { return m_konyvID; }
    int Jog11047() const { return m_jog11047; }
    int UgyfelID() const { return m_ugyfelID; }
    int JogiSzemelyID() const { return m_jogiSzemelyID; }
    int KozosID() const { return m_kozosID; }
    qint64 Munkamenet() const { return m_munkamenet; }
    // The list queries' time-out in seconds (the quMaster setting).
    int ListaIdotullepes() const { return m_quMaster; }
    bool IktatoA3Nyomtatas() const { return m_iktatoA3; }
    bool KulsoSzovegszerkeszto() const { return m_kulso; }
    // Whether "Nyomtatás" is enabled for the kind (the action itself stays hidden until the list
    // statements land).
    bool Nyomtathato() const { return m_nyomtathato; }
    // The filters, the ticked ordering items and the choices as the window holds them.
    Kimutatas::Szurok Szurok() const;
    // The captions of the last main list built.
    const Kimutatas::Feliratok &Feliratok() const { return m_feliratok; }

    // Chooses a template of a group; ShowSelectIratmintaDlg when unset.
    static inline std::function<int(QWidget *owner, int user, int csoport, QVariant &iratminta)> IratmintaValaszto;

    // The data-sheet points 2-9 and 11 (group G).
    QList<QCheckBox *> chkPontok;
    QList<DBLookupComboBox *> cbPontok;

    Dataset *quEvek = nullptr, *quSelejtEvek = nullptr, *quLeveltarEvek = nullptr, *quKonyvek = nullptr,
            *quSavok = nullptr, *quEloadok = nullptr, *quSzervek = nullptr, *quUgyiratHelye = nullptr,
            *quUgyTipus = nullptr, *quUgyfelek = nullptr, *quIrattariJel = nullptr, *quAgazatCsoport = nullptr,
            *quAgazat = nullptr;
    // The main list, its sum and the rows of a kind with its own statement.
    Dataset *quMain = nullptr, *quOsszeg = nullptr, *quSajat = nullptr;

protected:
    void FormCreate(QObject *Sender) override;
    void FormDestroy(QObject *Sender) override;
    void SerializeRegIniFile(SettingsKey &riName, bool bRead) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Dataset *lista(const QString &nev, const QString &sql, bool szervSzuro);
    void kot(DBLookupComboBox *box, Dataset *ds, const QString &kulcs, const QString &mutat);
    void szuro(QCheckBox *box, const QList<QWidget *> &vezerlok, QComboBox *datumValasztas = nullptr);
    void Megnyitas();
    void Feltoltes();
    void KonyvekMegnyitasa();
    void SavokMegnyitasa();
    void EvValtas();
    void KonyvValasztas();
    void FajtaValasztas(int fajta);
    void EvLista(Dataset *evek, const QVariant &ev);
    void AdatlapFeliratok();
    void ElintezesAllapot();
    void UgyfelValasztas();
    void UgyfelekPicker();
    void JogiSzemelyekPicker();
    void NyomtatoBeallitasa();
    // The archive items, branch groups and branches of the year.
    void EvListak();
    // Everything read again for another year.
    void EvBetoltes();
    // A picker's list read again after the picker (an error told).
    void ListaFrissites(Dataset *ds, DBLookupComboBox *box);
    void IrattariJelPicker();
    void AgazatCsoportPicker();
    void AgazatPicker();
    // The ordering items of the kind, the first ticked; two items swap places.
    void RendezesLista();
    void RendezesCsere(int egyik, int masik);
    void Nyomtatas();
    void Nyomtatvanyok();
    void FajlbaMentes();
    // Opens what the kind prints or exports; false when the action stops (an error or no data,
    // already told).
    bool Elokeszites(bool exportra);
    bool BuildListQuery();
    bool Megnyit(Dataset *ds, const Kimutatas::KotottSql &k);
    void ListaHiba(const DatasetError &e, const QString &sql);
    void NincsAdat();
    // The audit rows of a print: started, finished.
    void Naplo(bool vege);
    QString KonyvNev() const;

    qint64 m_munkamenet = 0;
    int m_fajta = 0;
    int m_ev = 0;
    int m_konyvID = 0;
    int m_megjegyzettKonyv = 0;
    bool m_egyKonyv = false;
    int m_ugyfelID = 0;
    int m_jogiSzemelyID = 0;
    int m_kozosID = 0;
    int m_jog11047 = 1;
    bool m_iktatoA3 = false;
    QString m_alszamtargy = QStringLiteral("Tárgy");
    bool m_kulso = false;
    int m_quMaster = 100;
    bool m_betoltes = false;
    bool m_nyomtathato = true;
    Kimutatas::Feliratok m_feliratok;
};

// The listings window as a child of the main window; with bOneFrm an open one comes forward.
TfrmKimutatasok *ShowKimutatasokFrm(QObject *pOwner, int nUser, bool bOneFrm);
