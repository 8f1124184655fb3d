#pragma once
// TfrmKepviseltekUgyfeltorzs ("Képviseltek"): the other clients of a representative with two
// ticks, "Hátrányos h." and "Halmozottan hátrányos h.". The tab below shows the current row's
// status periods. "Indítás" copies the starting client's periods of the ticked kinds to each
// row's client (SzeugyfelHHCopyUgyfel, SzeugyfelHHHCopyUgyfel) in one transaction, then shows
// the events ("%s eredménye") and closes with OK.

#include "common/ui/base/DBBaseForm.h"
#include "common/model/clients/KepviseltekService.h"

#include <memory>
#include "platform/ui/DesignerForm.h"
#include "ui_KepviseltekUgyfel.h"

class TFrame2H3H;

class TfrmKepviseltekUgyfeltorzs : public TfrmDBBase, public DesignerForm<Ui::TfrmKepviseltekUgyfeltorzs> {
    Q_OBJECT
public:
    TfrmKepviseltekUgyfeltorzs(QObject *AOwner, int nUser, int nTag, const QString &caption, int kepviseloId,
                               int ugyfelId, int felvetelId);

    // Design
    TFrame2H3H *Frame2H3H = nullptr;
    Dataset *quKepviseltek = nullptr;
    DataSource *dsKepviseltek = nullptr;

    // A click on a cell (a tick toggles in its column).
    void CellaKattintas(int row, int column);
    // "Indítás".
    void Inditas();

protected:
    void FormCreate(QObject *Sender) override;

private:
    std::unique_ptr<KepviseltekService::KepviseltTabla> m_tabla;
    int m_kepviseloId;
    int m_ugyfelId;
    int m_felvetelId;
};

// The copy dialog, modal, on the first row; the modal result (1 after a copy).
int ShowKepviseltekUgyfelDlg(QObject *pOwner, int nUser, int nTag, const QString &caption, int kepviseloId,
                             int ugyfelId, int felvetelId);
