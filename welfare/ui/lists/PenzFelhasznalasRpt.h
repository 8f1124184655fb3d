#pragma once
// Tqr_penzfelhasznalas "<év>. évi pénzfelhasználási adatok": per appropriation of the year and
// program type a group line with the kind's appropriated, paid and remaining amounts, under it a
// line per title item. A kind without items prints its group line only.

#include "common/ui/output/QRBase.h"
#include "common/ui/output/RowSetReportCursor.h"

class Tqr_penzfelhasznalas : public TqrBase {
    Q_OBJECT
public:
    // sorok: FelhasznalasService::EvesFelhasznalas of the year.
    Tqr_penzfelhasznalas(QObject *AOwner, int ev, RowSet sorok);

    ReportBand *ColumnHeaderBand1 = nullptr;
    ReportBand *GroupHeaderBand1 = nullptr;
    RowSetReportCursor Sorok;
};

// Reads the year's usage of the program type and previews the report.
void PreviewpenzfelhasznalasRpt(QObject *AOwner, int nUser, int ev, int modulID);
