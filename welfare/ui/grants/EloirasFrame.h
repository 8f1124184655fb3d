#pragma once
// TframeEloiras: the prescriptions of a grant (dated monthly amounts, each valid until the next
// one), edited in a temporary table of the connection and moved by EllEloirasMove. The "..."
// button beside the amount runs the calculator the grant's kind binds (housing maintenance,
// consumption-unit income, income bands, kindergarten check); every row is checked against the
// grant and its legal title before it is posted; OsszegSzamolas answers what is due for a month.

#include "common/ui/lists/BaseFrame.h"
#include "welfare/model/grants/EloirasRoutines.h"
#include "welfare/model/meanstest/FogyEgysegService.h"
#include "welfare/model/grants/EloirasService.h"
#include "welfare/model/grants/TamFelvFrame.h"
#include "platform/core/Currency.h"

#include <QDate>
#include <QList>
#include <QStringList>
#include <functional>
#include <memory>
#include "platform/ui/DesignerForm.h"
#include "ui_EloirasFrame.h"

class FelvetelKovetes;
class QAction;

class TframeEloiras : public TframeBase, public TamFelvFrame, public DesignerForm<Ui::TframeEloiras> {
    Q_OBJECT
public:
    explicit TframeEloiras(QWidget *parent = nullptr);

    // The day new rows start on; tests replace it.
    static inline std::function<QDate()> Ma;

    // A calculator's dialog: what the frame hands it and what it gives back. Tests replace the
    // dialogs through Szamolo.
    struct SzamoloKeres {
        EloirasService::Kalkulator kalkulator = EloirasService::Kalkulator::Nincs;
        QDate datum;
        bool elsoalkalom = false;
        bool szerkesztes = false;
        QVariant felvetelID;
        QVariant ugyfelID;
    };
    struct SzamoloValasz {
        int eredmeny = 0; // IDOK on OK
        Currency osszeg; // the amount A, or the income per unit (not rounded)
        int normativ = 0; // N of the housing calculation
        Currency kieg; // S of the housing calculation
        QStringList megjegyzes;
    };
    using SzamoloFn = std::function<SzamoloValasz(TframeEloiras *frame, const SzamoloKeres &k)>;
    static inline SzamoloFn Szamolo;

    // Creates the income-change list and the temporary table ("#EllEloirasTmp"), opens the
    // frame for the grant list and keeps the legal-title list (JogcimID, MinOsszeg, MaxOsszeg).
    // The four re-classification actions and the program type are kept and not used.
    void Open(int nUserID, Dataset *dsMaster, Dataset *jogcim, const QList<QAction *> &atsorolas,
              const QString &szSzunetelTable, int nProgramType);
    void Open(int user, Dataset *master) override;
    using TframeBase::Open;
    void Close() override;
    // Runs the move routine for the current grant with the state, then the buttons, the
    // allowance panel and the last row.
    int RefreshTable(int nState, bool bOpen);
    using TframeBase::RefreshTable;
    // Empties the table (a new grant).
    void NewEloiras();
    // Binds the "..." button to the calculator of the grant's kind.
    void RefreshButton();
    // The medicine allowances show for the public health care kinds only.
    void SetKozgyVisible(int nEllFormaID);
    // The allowances of the current row onto the grant's add-on values (public health care kinds).
    void PostKYGAdatok();
    // The amount due for the month of dtDate. The outputs are reset first; a failure of the
    // routine is reported and false returned (the caller skips the month).
    bool OsszegSzamolas(const QDate &dtDate, Currency &dOsszeg, int &nPenzID, int &kieg, Currency &Kiegeszitesosszeg);
    QDate EloirasDatuma() const;
    // Runs the bound calculator (the "..." button).
    void Szamolas();
    EloirasService::Kalkulator BoundKalkulator() const { return m_kotes.kalkulator; }
    // The months (yyyymm) of the consumption-unit calculations accepted with a posted row since
    // the grant's insert or edit started.
    QList<int> FogyEgysegHonapok() const { return m_fogyHonapok; }
    // Inside the grant's save: the consumption-unit data of those months become the grant's.
    void FogyEgysegTarolas(const QVariant &felvetelID);

    // TamFelvFrame
    void Reload() override;
    void Store(const QVariant &felvetelID) override;

    // State the grant window sets and reads.
    Dataset *JogcimDataSet = nullptr;
    QString m_szSzunetelTable; // always empty from the grant windows
    QString m_szKiegeszitesTable;
    QString m_szTTNev; // the grant's means-test table
    int Alaposszeg = 0;
    int Kiegosszeg = 0;
    bool SaveParams = false;
    QList<FogyValtozas> CDSJovSzamValtozasok;
    QList<QAction *> AtsorolasAkciok;

    Dataset *qPenznem = nullptr;

protected:
    void tbFrTableBeforePost(Dataset &DataSet) override;
    void tbFrTableAfterPost(Dataset &DataSet) override;
    void tbFrTableBeforeCancel(Dataset &DataSet) override;
    void tbFrTableAfterScroll(Dataset &DataSet) override;
    void dsFrTableStateChange() override;

private:
    void createDesign();
    void declareFields();
    void newRecord();
    void afterInsert();
    void afterEdit();
    void datumVezerlo();
    QVariant felvetel() const;
    QVariant mester(const char *name) const;
    int ellForma() const;
    void betoltve();
    void elvetes();
    void jogcimOsszeg();
    SzamoloValasz szamolo(const SzamoloKeres &k);
    QDate szamoloDatum() const;
    SzamoloKeres szamoloKeres(EloirasService::Kalkulator kalkulator) const;
    void lakasFenntartas();
    void fogyEgyseg();
    void jovSavok(bool fogyEgysegbol);
    void ovodaztatasi();
    void megjegyzesHozzafuzes(const QStringList &sorok);
    qint64 token() const;

    EloirasService::KalkulatorKotes m_kotes;
    // The monthly amount's statement, prepared once for the frame's two tables.
    std::unique_ptr<HaviOsszegOlvaso> m_olvaso;
    QString m_olvasoKieg;
    // Loads the rows of the grant window's current grant and stores them with it.
    FelvetelKovetes *m_kovetes = nullptr;
    // The month of a calculation accepted on the row being edited (0: none), and the months of
    // the posted rows of this edit of the grant.
    int m_fogyFuggo = 0;
    QList<int> m_fogyHonapok;
    DatasetState m_mesterAllapot = DatasetState::Inactive;
};
