#pragma once
// TfrmCsopMuvelet "Csoportos művelet" (12021): one operation on every grant of a kind and title
// (CsopMuveletService). The list previews the grants of the page (running, terminated or all);
// a page's data goes into the buffer row, and after the question, the typed "IGEN" and the
// operation's own question EllCsopMuvelet runs in one transaction. The event log shows what the
// run wrote; a failed run is reported and changed nothing.

#include "common/ui/base/DBBaseForm.h"
#include "welfare/model/grants/CsopMuveletService.h"

#include <functional>
#include "platform/ui/DesignerForm.h"
#include "ui_CsopMuvelet.h"

class QAction;

class TfrmCsopMuvelet : public TfrmDBBase, public DesignerForm<Ui::TfrmCsopMuvelet> {
    Q_OBJECT
public:
    TfrmCsopMuvelet(QObject *AOwner, int nUser, int nType, int nFormStyle);

    int EllFormaID() const;
    int JogcimID() const;
    void SetEllFormaID(int id);
    void SetJogcimID(int id);
    // The operation code of the active page (1 or 3, 2 or 21, 4, 6).
    int OldalKod() const;
    // The buffer row as the pages hold it.
    CsopMuvelet::Adatok Adatok() const;
    // Runs the list again; the start action follows whether it holds rows.
    void RefreshMaster();
    // The run of a page's action, or of "Összeg törlés".
    void Inditas(QAction *action);
    // "Lista nyomtatáskép...".
    void Nyomtatas();
    // The title's amount and currency at the prescription month, when the title has them.
    void OsszegKereses();

    // The text typed into the "IGEN" box; false when cancelled. Tests answer it.
    std::function<bool(QString &beirt)> IgenBevitel;
    // Shows the event log with its caption (tests record it).
    std::function<void(const QString &caption)> EsemenyNaplo;

    // Design
    QAction *aJogcim = nullptr;
    QAction *aRefresh = nullptr;
    QAction *aEloiras = nullptr;
    QAction *aMegszuntetes = nullptr;
    QAction *aVisszavonas = nullptr;
    QAction *aTorles = nullptr;
    QAction *aOsszegTorles = nullptr;
    Dataset *quMaster = nullptr;
    DataSource *dsMaster = nullptr;

protected:
    void FormCreate(QObject *Sender) override;
    void FormDestroy(QObject *Sender) override;

private:
    void OpenJogcim();
    void JogcimValasztas();
    void OldalValtas();
    void EredetiAllapot();
    QAction *OldalAction() const;
    // The required fields and the amount; the first fault shown. True when the row may go.
    bool Ellenorzes(int kod, const CsopMuvelet::Adatok &a);
    bool IgenMegerosites(const QString &muvelet);
    QString Megerosites(int kod) const;

    bool m_bFeltolt = false;
};

// With bOneFrm an open window comes to the front; otherwise a new multiple-document child.
TfrmCsopMuvelet *ShowCsopMuveletFrm(QObject *pOwner, int nUser, bool bOneFrm);
