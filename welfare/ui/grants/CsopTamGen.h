#pragma once
// TfrmCsopTamGen "Csoportos támogatás generálás": the second step of the group determination.
// It proposes one new one-off grant per selected row (CsopTamGenService) behind a progress
// window, lets the user correct or delete the proposals, and "Felvétel" records them all in one
// transaction and shows the run's event log. One window at a time: the proposal table is the
// connection's.

#include "common/ui/base/DBBaseForm.h"

#include <functional>
#include "platform/ui/DesignerForm.h"
#include "ui_CsopTamGen.h"

class TfrmCsopTamGen : public TfrmDBBase, public DesignerForm<Ui::TfrmCsopTamGen> {
    Q_OBJECT
public:
    // The selection's rows (their FelvetelID) and the client-mode flag are kept.
    TfrmCsopTamGen(QObject *AOwner, int nUser, Dataset *valasztas, bool csakUgyfel);

    bool CsakUgyfel() const { return m_csakUgyfel; }
    // The selected rows whose proposal failed.
    int HibasJavaslatok() const { return m_hibas; }
    // Whether a row is being edited.
    bool Szerkeszt() const { return m_szerkeszt; }
    // The proposals again from the table.
    void RefreshMaster();
    // "Módosít", "Mentés", "Mégsem", "Töröl" on the current row.
    void Modosit();
    bool Mentes();
    void Megsem();
    void Torol();
    // "Felvétel".
    void Felvetel();
    // "Lista nyomtatáskép...".
    void Nyomtatas();
    // Whether the grid draws the row bold (a file number, transfer type or amount is empty).
    bool Felkover(int row) const;

    // Shows the event log with its caption (tests record it).
    std::function<void(const QString &caption)> EsemenyNaplo;

    // Design
    Dataset *quMaster = nullptr;
    DataSource *dsMaster = nullptr;

protected:
    void FormCreate(QObject *Sender) override;
    void FormDestroy(QObject *Sender) override;

private:
    void RekordokBeszurasa();
    void PanelBetoltes();
    void Allapot();

    QList<QVariant> m_forrasok;
    bool m_csakUgyfel = false;
    bool m_szerkeszt = false;
    int m_hibas = 0;
};

// With bOneFrm an open window of the class comes to the front and nothing else happens;
// otherwise a new multiple-document child proposes the selection's rows.
TfrmCsopTamGen *ShowCsoportosTamGenFrm(QObject *pOwner, int nUser, Dataset *valasztas, bool csakUgyfel, bool bOneFrm);
