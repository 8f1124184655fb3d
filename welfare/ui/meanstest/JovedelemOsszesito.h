#pragma once
// TFRMJovedelemOsszesito "Jövedelem összesítés": the 20 newest income rows of a client that
// belong to an application, a grant or a repayment, newest first, in a read-only grid with
// the legend of the income marks under it. Fixed size 1000 × 500, centred on the screen.

#include "common/ui/base/DBBaseForm.h"
#include "platform/ui/DesignerForm.h"
#include "ui_JovedelemOsszesito.h"

class TFRMJovedelemOsszesito : public TfrmDBBase, public DesignerForm<Ui::TFRMJovedelemOsszesito> {
    Q_OBJECT
public:
    TFRMJovedelemOsszesito(QObject *sender, int UgyfelID);
    // Creates the window for the client with the legend set and the rows read; the caller
    // shows it modally and frees it.
    static TFRMJovedelemOsszesito *CreateEx(QObject *sender, int UgyfelID);

    Dataset *QData = nullptr;
    DataSource *DSData = nullptr;

protected:
    void FormCreate(QObject *Sender) override;

private:
    int m_ugyfelId = 0;
};
