#pragma once
// TQREgyfoReport "Egy főre eső jövedelem": the counted persons of the co-residents'
// calculation, one block each with the total and the six categories under their long labels,
// and the sum of the totals and the per-capita income.

#include "common/ui/output/QRBase.h"
#include "common/ui/output/RowSetReportCursor.h"
#include "welfare/model/meanstest/EgyuttlakokService.h"

class TQREgyfoReport : public TqrBase {
    Q_OBJECT
public:
    // egyfo: the per-capita income as printed; tagok: the counted persons.
    TQREgyfoReport(QObject *AOwner, qint64 egyfo, const QList<EgyuttlakTag> &tagok);

    ReportBand *SummaryBand1 = nullptr;
    RowSetReportCursor Sorok;
};

// "### ### ##0": whole forints grouped by threes with blanks, 0 shown.
QString egyfoMaszk(Currency c);
// "### ### ###": the same, empty for 0.
QString egyfoMaszkUres(Currency c);

// Shows the printout of the counted persons as a modal preview.
void PreviewEgyfoReport(QWidget *AOwner, const QList<EgyuttlakTag> &tagok);
