#pragma once
// TfrmCsopTamFelv "Csoportos megállapítás" (12012): a one-off benefit for many people at once.
// The upper part selects the holders of running grants of a kind and title in a month or on a
// day (or, with "Csak ügyfél", clients by birth date); the lower part holds the data of the new
// grant, written to the connection's settings row (CsopTamFelvService) by "Kiválaszt", which
// then opens the generation window (TfrmCsopTamGen, one at a time).

#include "common/ui/base/DBBaseForm.h"
#include "platform/ui/DesignerForm.h"
#include "ui_CsopTamFelv.h"

class QAction;

namespace CsopTam {
struct Beallitas;
struct Feltetelek;
} // namespace CsopTam

class TfrmCsopTamFelv : public TfrmDBBase, public DesignerForm<Ui::TfrmCsopTamFelv> {
    Q_OBJECT
public:
    TfrmCsopTamFelv(QObject *AOwner, int nUser, int nType, int nFormStyle);

    int EllFormaID() const;
    int JogcimID() const;
    void SetEllFormaID(int id);
    void SetJogcimID(int id);
    // The conditions as the controls hold them.
    CsopTam::Feltetelek Feltetelek() const;
    // The settings row as the controls hold it.
    CsopTam::Beallitas Beallitas() const;
    // "Frissít": the current selection again, on its current row.
    void RefreshMaster();
    // The amount of the settings' title.
    void SetTamogatasOsszeg();
    // "Kiválaszt": the checks, the settings row, the generation window. True when it opened.
    bool Kivalaszt();
    // "Módosít": the settings again open for change.
    void Modosit();
    // "Lista nyomtatáskép...".
    void Nyomtatas();

    // Design
    QAction *aRefresh = nullptr;
    QAction *aKivalaszt = nullptr;
    QAction *aModosit = nullptr;
    QAction *aUgyintezo = nullptr;
    Dataset *quMaster = nullptr;
    DataSource *dsMaster = nullptr;

protected:
    void FormCreate(QObject *Sender) override;
    void FormDestroy(QObject *Sender) override;

private:
    void OpenJogcim();
    void OpenUjJogcim();
    void FeltetelValtozott();
    void EllatasValtozott();
    void ModValtas();
    void SzuletesValtozott();
    void CsakUgyfelValtozott();
    void EredetiAllapot();
    void GyermekvedelmiAllapot();
    void BeallitasAllapot();
    void UgyintezoValasztas();

    bool m_bFeltolt = false;
    bool m_gyermekvedelem = false;
    bool m_beallitasKesz = false; // the settings row posted by "Kiválaszt"
};

// With bOneFrm an open window comes to the front; otherwise a new multiple-document child.
TfrmCsopTamFelv *ShowCsoportosTamFelvFrm(QObject *pOwner, int nUser, bool bOneFrm);
