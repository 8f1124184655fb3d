#pragma once
// TqrKifizList "Kifizetések": a client's payments over a period of due months, per benefit kind
// and payment title, the sums of the paid breakdown lines of the client's grants.

#include "common/ui/output/QRBase.h"
#include "common/ui/output/RowSetReportCursor.h"

#include <QDate>
#include <QVariant>

class TqrKifizList : public TqrBase {
    Q_OBJECT
public:
    // Reads the title and the rows for the client and the months from..to (first days).
    TqrKifizList(QObject *parent, const QVariant &ugyfelID, const QDate &tol, const QDate &ig);

    ReportBand *ColumnHeaderBand1 = nullptr;
    RowSetReportCursor Sorok;
};

// Shows the printout for the client and period as a modal preview.
void ShowKifizList(QWidget *owner, const QVariant &ugyfelID, const QDate &tol, const QDate &ig);
