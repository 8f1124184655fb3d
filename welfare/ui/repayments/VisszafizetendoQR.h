#pragma once
// The printed lists of the repayment obligations window: Tqr_VisszaFiz_Lista "Visszafizetésre
// kötelezettek" (the obligations of the window's list as it stands, with their totals) and
// TfrmVisszaFiz_TorlesztListaQR "Visszafizetések listázása" (every obligation of one client with
// its repayments, per obligation and in all).

#include "common/ui/output/QRBase.h"
#include "common/ui/output/RowSetReportCursor.h"
#include "platform/core/Currency.h"

class Dataset;
class Dialect;

class Tqr_VisszaFiz_Lista : public TqrBaseRep {
    Q_OBJECT
public:
    Tqr_VisszaFiz_Lista(QObject *AOwner, Dataset *dataset);

    ReportBand *qrbFejlec = nullptr, *qrbSor = nullptr, *qrbOsszesen = nullptr;

private:
    qint64 m_hatralekOsszesen = 0;
};

class TfrmVisszaFiz_TorlesztListaQR : public TqrBaseRep {
    Q_OBJECT
public:
    TfrmVisszaFiz_TorlesztListaQR(QObject *AOwner, int visszafizetendoID);

    ReportBand *qrbUgyfel = nullptr, *qrbFejlec = nullptr, *qrbCsoport = nullptr, *qrbSor = nullptr,
               *qrbCsoportLab = nullptr, *qrbOsszesen = nullptr;

private:
    Currency penz(const char *column) const;

    const Dialect *m_dialect = nullptr;
    RowSet m_ugyfel;
    RowSetReportCursor m_sorok;
    Currency m_tartozas, m_torlesztes;
    // The obligation being printed: its amount and the repayments printed so far.
    Currency m_csoportOsszeg, m_csoportTorlesztes;
};

// Money as the lists show it: blank-grouped thousands, decimals only when there are ("72 000").
QString VisszaFizPenz(Currency value);

// Previews the list of obligations of the dataset modally; true.
bool Previewqr_VisszaFiz_Lista(QObject *pOwner, int nUser, Dataset *dataset);
// Previews the repayment sheet of the obligation's client modally; true.
bool Previewqr_VisszaFiz_TorlsztLista(QObject *pOwner, int nUser, int visszafizetendoID);
