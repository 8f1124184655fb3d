#pragma once
// TfrmGyujtoszamosIktatas "Gyüjtőszámos iktatás ügyiratai" (right 11011): the collectives of a
// year above (read-only here), the documents of the current one below with their five pages.
// A document carries its own party, officer, location and procedure kind. "Új" starts one blank
// or from a template; the save, "Elintézés", "Töröl" / "Visszaállítás" and "Átvezetés" run
// through GyujtoszamosIktatasService; the attachments are the registration window's component.

#include "registry/model/registration/FoszamRogzites.h"
#include "registry/model/registration/GyujtoszamosIktatasService.h"
#include "registry/ui/lists/BaseMasterDetailZimraIkt.h"

#include <functional>
#include "platform/ui/DesignerForm.h"
#include "ui_GyujtoszamosIktatas.h"

class QMenu;
class QToolButton;
struct IktValaszto;

class TfrmGyujtoszamosIktatas : public TfrmBaseMasterDetailZimraIkt, public DesignerForm<Ui::TfrmGyujtoszamosIktatas> {
    Q_OBJECT
public:
    TfrmGyujtoszamosIktatas(QObject *AOwner, int nUser, int nType, int nFormStyle);
    ~TfrmGyujtoszamosIktatas() override;

    // --- the window's state ---
    int WindowEv() const { return m_ev; }
    // Year not closed and the selected book not closed.
    bool Nyitott() const { return m_nyitott; }
    // The current document has a resolution date (or is being resolved).
    bool Elintezett() const { return m_elintezett; }
    // The book the list is narrowed to while the selector shows; the first book otherwise.
    qint64 KivalasztottKonyv() const;
    int AlszamSablonDb() const { return m_sablonDb; }
    int VarakozoPostaDb() const { return m_postaDb; }

    // Settings read when the window opens.
    bool EgyIktatoKonyvLatszodik = false;
    bool Adatokviewlogolas = false;
    int UtolsoElintezveHely = 0;
    int DefaultEloado = 0;

    // --- what the user does ---
    void EvValasztas(int ev);
    void KonyvValasztas(int index);
    void UjAlszam();
    void UjAlszamSablonbol();
    // "Új Alszám bejövő küldeményekből": the consignment picked, a new document filled from it.
    void UjAlszamBejott();
    // The consignment the document being inserted was started from (0: none).
    qint64 AlszamPostazoID() const { return m_posta.PostazoID; }
    // The client or legal person chosen: the name list, the party and the subject's macros.
    void UgyfelValasztva(qint64 ugyfelID);
    void JogiSzemelyValasztva(qint64 jogiID);
    void actSzeUgyfelekExecute();
    void actJogiSzemelyekExecute();
    void actElintezesExecute();
    // The data sheet of the current document ("C" or "D").
    void AdatlapExecute(const QString &lap);
    void actDetailTorlesExecute();
    void actAtvezetesExecute();
    void AdatokMutat(bool on);
    // The document's save through the service; false when refused (the edit stays open).
    bool AlszamMentes();

    // Pickers; tests replace them (answer the modal result, the chosen key in the value).
    static inline std::function<int(QWidget *owner, int user, QVariant &value)> UgytipusValaszto;
    static inline std::function<int(QWidget *owner, int user, QVariant &value)> SablonValaszto;
    static inline std::function<int(QWidget *owner, int user, QVariant &value)> UgyfelValaszto;
    static inline std::function<int(QWidget *owner, int user, QVariant &value)> JogiSzemelyValaszto;
    // The group wizard (mode, collective, book, year); true after a run. None: its entry stays hidden.
    static inline std::function<bool(QWidget *owner, int user, int mod, qint64 foszamID, qint64 konyvID, int ev)>
        KotegeltIktatas;
    void ActcsoportosExecute();
    // The incoming consignment picker (the processing year); true with the consignment on OK.
    // None: its entry stays hidden.
    static inline std::function<bool(QWidget *owner, int user, int ev, FoszamPosta &posta)> BejottValaszto;

    // --- design ---
    QWidget *plGyujtoszamosFelso = nullptr;
    QLabel *lbIktatoKonyv = nullptr;
    QComboBox *dblcbIktatoKonyv = nullptr;
    QMenu *popupUj = nullptr, *popupUgyfel = nullptr, *popupNyomtatvany = nullptr;
    QToolButton *sb_elintezve = nullptr, *sb_nyomtatvany = nullptr;
    Dataset *quIktatoKonyv = nullptr, *quNev = nullptr, *quEloado = nullptr, *quElintIdo = nullptr,
            *quUgyiratHelye = nullptr, *quFoszamallapot = nullptr, *quAlszamallapot = nullptr;

protected:
    void FormCreate(QObject *Sender) override;
    void SerializeRegIniFile(SettingsKey &riName, bool bRead) override;
    bool CanClose() override;
    void executeDataSetAction(QAction *action) override;
    void ListAfterOpen(ListPane &pane) override;
    void ListAfterScroll(ListPane &pane) override;
    void ListStateChange(ListPane &pane) override;
    void ListDataChange(ListPane &pane, Field *field) override;
    void ListAfterCancel(ListPane &pane) override;

private:
    GyujtoszamosIktatasService service() const;
    bool jog(int jogID) const;
    QVariant mester(const char *mezo) const;
    QVariant irat(const char *mezo) const;
    void iratIr(const char *mezo, const QVariant &ertek);
    QString iratSzam() const;
    void konyvekOlvasasa();
    void gyujtokOlvasasa();
    void nyitottDontes();
    void vezerlok();
    void hataridoUjra();
    // A client (negative: the unknown one) or a legal person picked as the document's party.
    void partnerValasztva(qint64 ugyfelID, qint64 jogiID);
    void valasztoExecute(const IktValaszto &v);
    bool valasztoEngedve() const;
    void elintezesVisszavonasa();

    int m_ev = 0;
    bool m_nyitott = false;
    bool m_elintezett = false;
    bool m_elintezes = false; // the edit is a resolution ("Elintézés")
    bool m_zartModositas = false; // a closed window allows this resolution's edit only
    bool m_jog11011 = false, m_jog11012 = false, m_jog11047 = false;
    int m_sablonDb = 0, m_postaDb = 0;
    FoszamPosta m_posta; // the consignment of the document being inserted
    int m_lapMentve = -1;
    bool m_tolt = false;
};

// Opens the window as a child of the main window (the open one with bOneFrm).
TfrmGyujtoszamosIktatas *ShowGyujtoszamosIktatasFrm(QObject *pOwner, int nUser, bool bOneFrm);
