#pragma once
// Tqr_Tranzakcio: the printout of one transaction, its paid rows by benefit kind and legal title,
// each with the recipient, birth date, address, due month, amount, account and running number.

#include "common/ui/output/QRBase.h"
#include "common/ui/output/RowSetReportCursor.h"

class Dialect;
class QWidget;

class Tqr_Tranzakcio : public TqrBase {
    Q_OBJECT
public:
    // Reads the rows of transaction trId; cim is the report's title.
    Tqr_Tranzakcio(QObject *parent, qint64 trId, const QString &cim);

    ReportBand *ColumnHeaderBand1 = nullptr;
    ReportBand *GroupHeaderBand1 = nullptr;
    RowSetReportCursor Sorok;

private:
    const Dialect *m_dialect = nullptr;
};

// Shows the transaction's printout in the preview.
void PreviewTranzakcioRpt(QWidget *owner, qint64 trId, const QString &cim);
