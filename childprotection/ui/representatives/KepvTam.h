#pragma once
// TfrmKepvTam "Támogatások ügyfelenként": the guardianship office's everyday window. The
// representatives above, the children the chosen one represents between (TframeGyerList, with
// the child search), the chosen child's child-protection grants below with the chosen grant's
// payment items beside them. New and changed grants go through the compact grant dialog
// (TfrmTamFelv2); deleting, the decision letter, the register sheet and the national register's
// dialogs work on the chosen grant. Right 12013.

#include "welfare/ui/grants/FelvetelekAblak.h"

#include <QDate>
#include <functional>

class QCheckBox;
class QFrame;
class QLabel;
class QMenu;
class QTimer;
class TframeGyerList;
class TframePenzmozg;

class TfrmKepvTam : public TfrmFelvetelekAblak {
    Q_OBJECT
public:
    TfrmKepvTam(QObject *AOwner, int nUser, int nType, int nFormStyle);

    // The day the lists read; tests replace it.
    static inline std::function<QDate()> Ma;

    void RefreshDetail() override;

    void UjMegallapitas() override;
    void Modositas() override;
    void Torles() override;
    void UgyfelAdatok();
    void Reszletek();
    // "Aktív": follows the action's check.
    void AktivValtas();
    // The child search with the edits' texts (the timer's work).
    void GyermekKereses();

    // The window's settings.
    QString IratmintaPath() const { return m_iratmintaPath; }
    int AktivRendszeresNapig() const { return m_rendszeresNapig; }
    int AktivEgyszeriNapig() const { return m_egyszeriNapig; }

    // --- design ---
    QAction *aUgyfel = nullptr, *aNyilvantartoLap = nullptr, *A_AktivEllatas = nullptr, *aPTellInfoRecs = nullptr,
            *aPTellHiba = nullptr;
    TframeGyerList *frGyerList = nullptr;
    TframePenzmozg *frPenzmozg = nullptr;
    QCheckBox *cbAktivEllatas = nullptr;
    QLabel *lbKepviselo = nullptr, *lbKepviseloNev = nullptr;
    QFrame *plSzinek = nullptr;
    QMenu *popupGyermek = nullptr;
    QTimer *tmGyermekSearch = nullptr;

protected:
    void FormCreate(QObject *Sender) override;
    void FormDestroy(QObject *Sender) override;
    void SerializeRegIniFile(SettingsKey &riName, bool bRead) override;
    void ListAfterOpen(ListPane &pane) override;
    void ListAfterScroll(ListPane &pane) override;

private:
    void createDesign();
    QDate ma() const { return Ma ? Ma() : QDate::currentDate(); }
    QVariant kepviselo() const;
    // The children of the representative the list stands on (mindig: also the same one's).
    void gyermekekFrissitese(bool mindig);
    void felvetelFrissites();
    void kepviseloCimke();
    // Back on the representative, then on the child and the grant, as far as each is found.
    void visszaall(const QVariant &kepv, const QVariant &gyermek, const QVariant &felvetel);
    int dialogus(int mod, const QVariant &felvetel, int gyermek, int &kepv, int &felv);

    QString m_iratmintaPath;
    int m_rendszeresNapig = 30, m_egyszeriNapig = 30;
    bool m_framekNyitva = false;
};

// With bOneWindow an open window is brought to front; otherwise a new child of the main window.
TfrmKepvTam *ShowKepvTamGYVFrm(QObject *pOwner, int nUser, bool bOneWindow = true);
