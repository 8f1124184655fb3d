#pragma once
// TfrmKerelem "Kérelem": benefit applications of the running program (welfare 14 or child
// protection 13), at most 1000 rows, filtered by the last year, by active clients and kinds and
// by state. The edit area holds the record with its pages (notes, holiday meals, household,
// debt settlement, family); the controls follow the kind, the state and the program. The edit
// session checks, asks and saves; deleting detaches, backs up and deletes in one transaction.
// As a picker only an approved (E) application can be chosen.

#include "common/model/base/ProgramIdentity.h"
#include "common/ui/lists/BaseZimra.h"
#include "welfare/model/applications/KerelemReakcio.h"
#include "welfare/model/applications/KerelemService.h"
#include "welfare/model/applications/KerelemSzerkesztes.h"
#include "welfare/ui/applications/KerelemAdatokLap.h"
#include "welfare/ui/applications/KerelemHatarozat.h"
#include "welfare/ui/applications/KerelemKiegeszito.h"
#include "welfare/ui/applications/KerelemLapok.h"
#include "welfare/ui/applications/KerelemPTellKezelo.h"
#include "welfare/ui/meanstest/KerelemSzamolas.h"

#include <memory>
#include "platform/ui/DesignerForm.h"
#include "ui_Kerelem.h"

class TfrmKerelem : public TfrmBaseZimra, public DesignerForm<Ui::TfrmKerelem> {
    Q_OBJECT
public:
    TfrmKerelem(QObject *AOwner, int nUser, int nType, int nFormStyle);
    ~TfrmKerelem() override;

    // The program type the window serves (from the program identity at creation).
    int Program() const { return m_program; }
    ProgramIdentity program() const { return ProgramIdentity::ofType(m_program); }
    // The current row's kind (0: none) and state.
    int EllForma() const;
    QString Allapot() const;
    // The state submenu's list number (0 "Mind" .. 5 "Átadva").
    int ListaSzam() const { return m_listaSzam; }
    void SetListaSzam(int szam);
    // Whether any application was saved while the window was open.
    bool KerelemValtozott() const { return m_valtozott; }

    void RefreshMaster() override;
    void RefreshOkBtn() override;

    // Applies the controls of the kind and the state of the current record.
    void SetControlsByEllForma();
    void SetControlsByAllapot();

    // The pages and the parts of the window.
    KerelemAdatokLap *adatokLap() const { return m_adatokLap; }
    KerelemLapok *lapok() const { return m_lapok.get(); }
    KerelemSzamolas *szamolas() const { return m_szamolas.get(); }
    KerelemPTellKezelo *ptell() const { return m_ptell.get(); }
    KerelemHatarozat *hatarozat() const { return m_hatarozat.get(); }
    KerelemKiegeszito *kiegeszito() const { return m_kiegeszito.get(); }

    // --- design ---
    Dataset *qUgyfel = nullptr, *qJogiSzemely = nullptr, *qUgyintezo = nullptr, *qEllForma = nullptr,
            *qEllFormaUser = nullptr, *qJogcim = nullptr, *qElutOka = nullptr, *qRokoniAg = nullptr,
            *cdsAllapot = nullptr, *cdsJogallas = nullptr, *cdsEljarasiCselekmeny = nullptr;

protected:
    void FormCreate(QObject *Sender) override;
    void FormDestroy(QObject *Sender) override;
    void SerializeRegIniFile(SettingsKey &riName, bool bRead) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    void ListBeforeEdit(ListPane &pane) override;
    void ListAfterPost(ListPane &pane) override;
    void MasterPostInTransaction() override;
    void ListSaved(ListPane &pane) override;
    void ListAfterCancel(ListPane &pane) override;
    void ListBeforeDelete(ListPane &pane) override;
    void ListAfterOpen(ListPane &pane) override;
    void quMasterAfterScroll(Dataset &DataSet) override;
    void quMasterNewRecord(Dataset &DataSet) override;
    void quMasterBeforePost(Dataset &DataSet) override;
    void quMasterStateChange(Dataset &DataSet) override;
    void dsMasterDataChange(Field *field) override;
    // The checks and questions before the save's transaction, in their order; false stops.
    bool saveChecks() override;

private:
    // The controls, pages and labels of the current row.
    void sorValtozott();
    void openLookups();
    void jogcimLista();
    // Applies the values and required flags a field's change sets.
    void reakcio(const KerelemReakcio::Valasz &v);
    bool ellFormaJog(const QString &muvelet);
    KerelemService::Kerelem service() const;

    // The session over the application as the row and the edit hold it.
    KerelemSzerkesztes &Szerkesztes();
    bool problemaNelkul(KerelemSzerkesztes::ProblemaFajta fajta);

    KerelemAdatokLap *m_adatokLap = nullptr;
    std::unique_ptr<KerelemLapok> m_lapok;
    std::unique_ptr<KerelemSzamolas> m_szamolas;
    std::unique_ptr<KerelemPTellKezelo> m_ptell;
    std::unique_ptr<KerelemHatarozat> m_hatarozat;
    std::unique_ptr<KerelemKiegeszito> m_kiegeszito;
    std::unique_ptr<KerelemSzerkesztes> m_szerk;
    KerelemSzerkesztes::Valaszok m_valaszok;
    int m_program = 0;
    int m_listaSzam = 0;
    bool m_valtozott = false;
    bool m_beszuras = false;
    bool m_inScroll = false;
    // A save's transaction is running: when it fails the row returns with what was typed, and
    // the pages keep theirs.
    bool m_mentesben = false;
    int m_utolsoEllForma = 0;
    int m_utolsoJogcim = 0;
    int m_utolsoUgyintezo = 0;
    int m_loginDolgozo = -1;
    bool m_jogcimCsakAktiv = false;
};

// The application's problems show as errors; its questions are confirmations.
SaveProblem preSaveProblem(const KerelemSzerkesztes::Problema &p);
SaveQuestion preSaveQuestion(const KerelemSzerkesztes::Kerdes &k);

// Brings the open window to the front (with bOneWindow), or opens it as a child of the main
// window.
TfrmKerelem *ShowKerelemFrm(QObject *pOwner, int nUser, bool bOneWindow = true);
// The picker on KerelemID: OK only on an application in state E; on OK KerelemID holds the
// chosen one. Returns the modal result.
int ShowKerelemDlg(QObject *pOwner, int nUser, QVariant &KerelemID);
// The same; Changed tells whether an application was saved while it was open.
int ShowKerelemDlg(QObject *pOwner, int nUser, QVariant &KerelemID, bool &Changed);
