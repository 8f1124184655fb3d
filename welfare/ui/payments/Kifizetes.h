#pragma once
// TfrmKifizetes: the payment items due in a month (form type 1, "Kifizetések listázása",
// 12017) and the group amount change of the unpaid ones (form type 2, "Ellátás összegének
// csoportos módosítása", 12019). The list and the change share their conditions
// (KifizetesService), so the change touches only items the user sees.

#include "common/ui/base/DBBaseForm.h"
#include "welfare/model/payments/KifizetesService.h"

#include <QColor>
#include "platform/ui/DesignerForm.h"
#include "ui_Kifizetes.h"

class TfrmKifizetes : public TfrmDBBase, public DesignerForm<Ui::TfrmKifizetes> {
    Q_OBJECT
public:
    // One window per form type.
    static constexpr bool OneWindowPerType = true;
    TfrmKifizetes(QObject *AOwner, int nUser, int nType, int nFormStyle);

    int Modul() const { return m_nModul; }
    Kifizetes::Szuro Szuro() const;
    void SetEllFormaID(int id);
    void SetJogcimID(int id);
    // Runs the list again.
    void RefreshMaster();
    // "Módosítás" (form type 2): the checks, the question with the number of items, the change.
    void Modositas();
    // "Lista nyomtatáskép...".
    void Nyomtatas();
    QColor NemFizetettSzin() const { return m_clNincsFizetve; }
    QColor FizetettSzin() const { return m_clFizetve; }

    // Design
    Dataset *quMaster = nullptr;
    DataSource *dsMaster = nullptr;

protected:
    void FormCreate(QObject *Sender) override;
    void FormDestroy(QObject *Sender) override;

private:
    void OpenJogcim();
    void UpdateModositas();

    int m_nModul = 14;
    QColor m_clNincsFizetve;
    QColor m_clFizetve;
};

// With bOneFrm an open window of the same form type comes to the front; otherwise a new
// multiple-document child is shown.
TfrmKifizetes *ShowKifizetesFrm(QObject *pOwner, int nUser, int nType, bool bOneFrm);
