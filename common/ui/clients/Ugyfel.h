#pragma once
// TfrmUgyfel "Ügyfelek": the client register (SzeUgyfel) of the child-protection (13), welfare
// (14) and payments (15) programs, right 22. The list with its filters and the row limit of
// 500, and the detail pages the window lays out: each page binds and reacts by itself
// (Ugyfel*Lap), the "Cím" page is an UgyfelCimOldal, the prints UgyfelNyomtato. The checks,
// questions and writes of the save are the session's (UgyfelSzerkesztes); the window shows and
// asks them.

#include "common/ui/clients/UgyfelAlap.h"
#include "common/ui/clients/UgyfelGazdasagiLap.h"
#include "common/ui/clients/UgyfelHHHLap.h"
#include "common/ui/clients/UgyfelHaztartasLap.h"
#include "common/ui/clients/UgyfelKepviseloLap.h"
#include "common/ui/clients/UgyfelNyomtato.h"
#include "common/ui/clients/UgyfelPenzugyiLap.h"
#include "common/ui/clients/UgyfelSzemelyiLap.h"
#include "common/ui/clients/UgyfelVegzettsegLap.h"

#include <functional>
#include <memory>

class UgyfelCimOldal;
class UgyfelHaztartasOldal;
class TfrmUgyfel;

// Makes the address page of a client window in place of the address frame (tests); the
// window owns it.
using UgyfelCimOldalGyar = std::function<UgyfelCimOldal *(TfrmUgyfel &window)>;
// Makes the household page of a client window (installed at program start); the page's widget
// belongs to the window's household tab.
using UgyfelHaztartasOldalGyar = std::function<UgyfelHaztartasOldal *(TfrmUgyfel &window)>;

class TfrmUgyfel : public TfrmUgyfelAlap {
    Q_OBJECT
public:
    // ShowJogallas "K": representative mode (only status "K" listed, new clients "K").
    TfrmUgyfel(QObject *AOwner, int nUser, int nType, int nFormStyle, const QString &showJogallas = QString());
    ~TfrmUgyfel() override;

    static UgyfelCimOldalGyar setCimOldalGyar(UgyfelCimOldalGyar gyar);
    static UgyfelHaztartasOldalGyar setHaztartasOldalGyar(UgyfelHaztartasOldalGyar gyar);

    void SetFelvetelID(const QVariant &id) { mFelvetelID = id; }
    void SetMegszunesDatuma(const QVariant &datum) { MMegszunesDatuma = datum; }
    void SetKellOk(bool on) { m_bkellok = on; }
    QString ShowJogallas() const { return m_showJogallas; }

    // The personal-data page (tsSzemelyi), the address page (on tsCim) and the prints.
    UgyfelSzemelyiLap *SzemelyiLap() const { return m_szemelyiLap; }
    UgyfelCimOldal *CimOldal() const { return m_cimOldal.get(); }
    UgyfelNyomtato *Nyomtato() const { return m_nyomtato; }

    // The TAJ and account checks of the pop-up menu (stored in the settings).
    QAction *aCheckTAJ = nullptr;
    QAction *aCheckSzlasz = nullptr;

    // The other tab pages the window lays out.
    UgyfelVegzettsegLap *tsVegzettseg = nullptr;
    UgyfelGazdasagiLap *tsGazdasagi = nullptr;
    UgyfelPenzugyiLap *tsPenzugyi = nullptr;
    UgyfelKepviseloLap *tsKepviselo = nullptr;
    UgyfelHaztartasLap *tsHaztartas = nullptr;
    UgyfelHHHLap *tsHHH = nullptr;

protected:
    void FormCreate(QObject *Sender) override;
    void FormDestroy(QObject *Sender) override;
    void SerializeRegIniFile(SettingsKey &riName, bool bRead) override;
    void showEvent(QShowEvent *event) override;

    void quMasterAfterScroll(Dataset &DataSet) override;
    void quMasterNewRecord(Dataset &DataSet) override;
    // The checks and the shared BeforePost ran before the transaction (saveChecks, through the
    // base's document post); nothing more here.
    void quMasterBeforePost(Dataset &) override { }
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
    void createPages(QWidget *lapok);
    void declareFields();
    void createActions();
    void openLookups();
    void VisibleByTipusID();
    void loadPages();
    void CheckTajColor();
    void CheckSzamlaszamColor();
    // The disadvantaged-status page shown for the client's status.
    void hhhLapLathatosag();
    // The household page on the current client (none for a new one).
    void haztartasBetolt();
    void reloadTempLists();
    int programType() const;
    void adatbazisHiba(const DatasetError &e);

    // The session over the client as the row and the pages hold it.
    UgyfelSzerkesztes &Szerkesztes();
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
    UgyfelSzemelyiLap *m_szemelyiLap = nullptr;
    UgyfelNyomtato *m_nyomtato = nullptr;
    std::unique_ptr<UgyfelCimOldal> m_cimOldal;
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
