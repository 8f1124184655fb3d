#pragma once
// TfrmKepviseltek ("Képviseltek"): the other clients of a representative, all ticked; a click
// in a row toggles its tick when it is in "Felvitel". ShowKepviseltekDlg gives the ticked ids.

#include "common/ui/base/DBBaseForm.h"
#include "common/model/clients/KepviseltekService.h"

#include <memory>
#include "platform/ui/DesignerForm.h"
#include "ui_Kepviseltek.h"

class TfrmKepviseltek : public TfrmDBBase, public DesignerForm<Ui::TfrmKepviseltek> {
    Q_OBJECT
public:
    TfrmKepviseltek(QObject *AOwner, int nUser, int kepviseloId, int ugyfelId);

    // Design
    Dataset *quKepviseltek = nullptr;
    DataSource *dsKepviseltek = nullptr;

    // The ticked clients' ids, each followed by ",".
    QString Kijeloltek() const;
    // A click on a cell (the tick toggles in "Felvitel").
    void CellaKattintas(int row, int column);

protected:
    void FormCreate(QObject *Sender) override;

private:
    std::unique_ptr<KepviseltekService::KepviseltTabla> m_tabla;
    int m_kepviseloId;
    int m_ugyfelId;
};

// The selection dialog, modal: on OK the ticked clients' ids, each followed by ","; otherwise
// an empty text.
QString ShowKepviseltekDlg(QObject *pOwner, int nUser, int kepviseloId, int ugyfelId);
