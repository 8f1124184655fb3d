#pragma once
// The client list "Ügyfelek" (the rows of the client window's list, as they stand) and the
// address list "Ügyfél címlista" (the addresses of the listed clients, grouped by client in
// the list's order), both on the TfrmQRBase2 base.

#include "common/ui/output/QRBase.h"
#include "common/ui/output/RowSetReportCursor.h"

#include <QList>

class TfrmUgyfelListaRpt : public TfrmQRBase2 {
    Q_OBJECT
public:
    TfrmUgyfelListaRpt(QObject *AOwner, Dataset *ds);

    ReportBand *ColumnHeaderBand1 = nullptr;
};

class TfrmUgyfelcimListaRpt : public TfrmQRBase2 {
    Q_OBJECT
public:
    // The clients by key, in the list's order.
    TfrmUgyfelcimListaRpt(QObject *AOwner, const QList<int> &ugyfelIds);

    ReportBand *QRBLegend = nullptr;
    ReportBand *ColumnHeaderBand1 = nullptr;
    ReportBand *GroupHeaderBand1 = nullptr;

protected:
    void FormCreate(QObject *Sender) override;

private:
    QList<int> m_ugyfelIds;
    RowSetReportCursor m_cimek;
    int m_csoport = 0; // running number of the client group
};

// Previews the client list of ds (the client window's list); true.
bool PreviewUgyfelListaRpt(QObject *AOwner, int nUser, Dataset *ds);
// Previews the address list of the clients ugyfelIds (the keys of the window's list, in its
// order); true.
bool PreviewUgyfelcimListaRpt(QObject *AOwner, int nUser, const QList<int> &ugyfelIds);
