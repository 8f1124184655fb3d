#pragma once
// TfrmPugyUtalasAlap: what the payout run windows share. The window of one transfer kind lists
// the payable split rows chosen in its selection frame (Lekerdezes) and pays them:
//
//   "Lekérdezés"      the selection checked, the list read with the selection's bound values
//   "Nyomtatási kép"  the chosen lists previewed over the list; nothing claimed
//   "Adatküldés"      the listed rows claimed for the window's run (rows another run holds are
//                     left out and named), the list read again with the run's rows only, the
//                     lists previewed, the kind's files written, then the question: "Nem"
//                     releases the claims, "Igen" records the run; the list is read again.
//
// Every way out of a run gives the controls back, and every way out before the question
// releases the run's claims. A descendant (one per window kind) lays out the pages with the
// frames, declares the list's columns and prints its lists (PrintJegyzekek).

#include "common/ui/lists/BaseZimra.h"
#include "payments/model/lists/KifizetesiJegyzek.h"
#include "payments/model/runs/PugyRun.h"
#include "payments/model/runs/PugyUtalasLista.h"
#include "payments/ui/runs/FrameUtalasPenzintezetek.h"

#include <QPointer>

#include <initializer_list>

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class TFrameUtalasJegyzekekBeallitasai;
class TFrameUtalasLevalogatas;

class TfrmPugyUtalasAlap : public TfrmBaseZimra {
    Q_OBJECT
public:
    TfrmPugyUtalasAlap(QObject *AOwner, int nUser, int nType, int nFormStyle, int tipus);

    const PugyRun::UtalasTipus &Tipus() const { return m_tipus; }
    // No run and no preview under way.
    bool Tetlen() const { return m_tetlen; }
    // The run's token: the claims of this window's runs.
    qint64 RunID() const { return m_runId; }
    // The item field the run pays: "KifizetendoKerek" (rounded, and always for cash) or
    // "Kifizetendo".
    QString OsszegMezo() const { return m_tipus.osszegMezo; }
    // The list's conditions as a value.
    PugyRun::UtalasFeltetelek Feltetelek() const;

    void RefreshMaster() override;
    QString CalculateWhereString(QWidget *panel) override;
    // The conditions of the filter row.
    ListFilter SzuroSor() const;
    // The WHERE of a list over PugyTetelekView P: szuro, then the run's conditions f; their
    // values set on lista.
    static QString UtalasWhere(Dataset &lista, ListFilter szuro, const PugyRun::UtalasFeltetelek &f);

    // "Lekérdezés", "Adatküldés", "Nyomtatási kép".
    void aRefreshGridExecute();
    void aAdatkuldesExecute();
    void aPreviewExecute();

    // Design: the descendant's pages place the frames; the base adds the rest.
    TFrameUtalasLevalogatas *Lekerdezes = nullptr;
    TFrameUtalasPenzintezetek *Allomany = nullptr;
    TFrameUtalasJegyzekekBeallitasai *Jegyzekek = nullptr;
    QCheckBox *ChB_nullas = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    QLabel *lblTetelCount = nullptr;
    QAction *aAdatkuldes = nullptr;
    QAction *aPreview = nullptr;
    QAction *aRefreshGrid = nullptr;
    QPushButton *btnAdatkuldes = nullptr;
    QPushButton *btnPreview = nullptr;

protected:
    void FormCreate(QObject *Sender) override;
    void FormCloseQuery(QObject *Sender, bool &CanClose) override;
    void FormClose(QObject *Sender, TCloseAction &Action) override;
    void SerializeRegIniFile(SettingsKey &riName, bool bRead) override;

    // The list statement of the window and its order.
    virtual QString ListaSql() const = 0;
    virtual QString Rendezes() const;
    // Summed run (the institution frame writes summed files).
    virtual bool Osszesitett() const { return false; }
    // Each listed row needs a fee band of its own (rows in none are left out and counted).
    virtual bool SoronkentiSav() const { return true; }
    // Prints the lists chosen for the kind over the list.
    virtual void PrintJegyzekek() = 0;
    // The list was read: the count and the progress bar.
    virtual void ListaOlvasva();
    // The split rows a run claims: those behind the listed rows.
    virtual QList<qint64> FoglalandoSorok();
    // The rows the files are written from: the run's own.
    virtual TFrameUtalasPenzintezetek::FajlLista FajlLista() const;

    // The amount column and the run amount field follow "Kerekítés" (cash: always rounded).
    void AllomanyChB_KerekitClick();
    // The order follows "Jogcímenkénti bontás"; a list with rows is read again.
    void JegyzekekChB_jogcimenkentClick();
    // "Nullás összegek láthatóak": a list with rows is read again.
    void ChB_nullasClick();
    // The list's amount column shows field: the rounded or the exact amount.
    void OsszegOszlop(const QString &field);

    // The print settings the lists take from the two frames, with summary.
    KifizetesiJegyzek::Beallitasok JegyzekBeallitasok(bool osszesito) const;

    // The selection frame (Lekerdezes) above the list; for cash the files page (allomanyLap) is
    // the forms page and the run is the payment.
    void LekerdezesEsLapok(QWidget *allomanyLap);
    // A list the window prints: its box on the institution frame, its preview and the box of
    // its summary page (none: no summary).
    using JegyzekFn = bool (*)(QObject *, int, Dataset *, const QString &, const KifizetesiJegyzek::Beallitasok &);
    struct Jegyzek {
        const QCheckBox *be;
        JegyzekFn mutat;
        const QCheckBox *osszesito;
    };
    // Previews the ticked lists in their order.
    void PrintValasztott(std::initializer_list<Jegyzek> jegyzekek);
    // A transfer run's hand-over list (kind 3: the senders' list of the payment orders), when
    // ticked; false for kind 3, after which nothing else prints.
    bool PrintAtadoJegyzek();

    bool m_elsoNyitas = false;
    // The list's time-out in seconds when "CommandTimeOut_1" is not set.
    int m_alapIdokorlat = 120;
    // The kind's settings were read (the frames filled).
    bool m_kesz = false;
    // Supplements are in use ("TAMOGATASSZOCKiegerszites").
    bool m_kiegeszites = false;

private:
    // The list's controls frozen (false) or given back (true), with the actions' state.
    void vezerlok(bool szabad);
    // Reads the list again; only the run's rows with csakSajat.
    void ujraOlvas(bool csakSajat);
    bool futtat();

    PugyRun::UtalasTipus m_tipus;
    qint64 m_runId = 0;
    bool m_tetlen = true;
    bool m_csakSajat = false;
    bool m_nincsSav = false;
    int m_savonKivul = 0;
};
