#pragma once
// TfrmKepvTamSz "Támogatás ügyfelenként": the clients with a grant of the program's module above,
// the chosen client's grants below with the chosen grant's payment items beside them. New and
// changed decisions go through the one-grant dialog (TfrmTamFelvSz2); deleting runs the grant
// delete in one transaction; the decision letter, the register sheet and the national
// register's dialogs work on the chosen grant. Right 12013.

#include "welfare/ui/grants/FelvetelekAblak.h"
#include "welfare/model/grants/KepvTamService.h"

#include <QDate>
#include <functional>

class QCheckBox;
class QFrame;
class QLabel;
class TFelvParams;
class TframePenzmozg;

class TfrmKepvTamSz : public TfrmFelvetelekAblak {
    Q_OBJECT
public:
    TfrmKepvTamSz(QObject *AOwner, int nUser, int nType, int nFormStyle);

    // The day the filters read; tests replace it.
    static inline std::function<QDate()> Ma;
    // Whether the database is closed for changes; none: open.
    static inline std::function<bool()> ZartAdatbazis;
    // The one-grant dialog; tests replace it. Returns the modal result.
    static inline std::function<int(TFelvParams &params)> FelvetelDlg;

    void RefreshMaster() override;
    void RefreshDetail() override;

    void UjMegallapitas() override;
    void Modositas() override;
    void Torles() override;
    void UgyfelAdatok();
    void AktivValtas();
    void OtEvValtas();
    void AktivTipusokValtas(bool csakAktiv);

    int ModulID() const { return m_nModulID; }
    const KepvTamService::Szurok &Szurok() const { return m_szurok; }

    // --- design ---
    QAction *aPTellHiba = nullptr,
            *aPTellInfoRecs = nullptr, *aUgyfel = nullptr, *aNyilvantartolap = nullptr, *A_aktiv = nullptr,
            *aUtso5ev = nullptr;
    QCheckBox *cbAktivElltip = nullptr;
    TframePenzmozg *frPenzmozg = nullptr;
    QFrame *plSzinek = nullptr;
    QLabel *lbSzinmagyarazat = nullptr;

protected:
    void FormCreate(QObject *Sender) override;
    void FormDestroy(QObject *Sender) override;
    void showEvent(QShowEvent *event) override;
    void SerializeRegIniFile(SettingsKey &riName, bool bRead) override;
    void ListAfterOpen(ListPane &pane) override;
    void ListAfterScroll(ListPane &pane) override;

private:
    void createDesign();
    QDate ma() const { return Ma ? Ma() : QDate::currentDate(); }
    QVariant ugyfel() const;
    void penzmozgFrissites();
    int dialogus(TFelvParams &p);

    int m_nModulID = 0;
    KepvTamService::Szurok m_szurok;
    bool m_frameNyitva = false;
};

// With bOneWindow an open window is brought to front; otherwise a new child of the main window.
TfrmKepvTamSz *ShowKepvTamFrm(QObject *pOwner, int nUser, bool bOneWindow = true);
