#pragma once
// Tqr_KiutHaviBontas "<év>. évben kiutalt összegek havi bontásban": the paid items of every
// program type due in the year, a group per kind with a line per month, the group's sum
// ("Tárgyévben kiutalt összeg:") and the grand total ("Végösszesen:"). No own share applies.

#include "common/ui/output/QRBase.h"
#include "common/ui/output/RowSetReportCursor.h"

#include <QHash>

class Tqr_KiutHaviBontas : public TqrBase {
    Q_OBJECT
public:
    // sorok: FelhasznalasService::HaviBontas of the year.
    Tqr_KiutHaviBontas(QObject *AOwner, int ev, RowSet sorok);

    ReportBand *ColumnHeaderBand1 = nullptr;
    ReportBand *GroupHeaderBand1 = nullptr;
    ReportBand *GroupFooterBand1 = nullptr;
    ReportBand *SummaryBand1 = nullptr;
    RowSetReportCursor Sorok;

private:
    QString csoport() const; // the kind of the current row
    QHash<QString, Currency> m_osszegek; // per kind
    Currency m_osszeg;
    QString m_csoport; // the kind of the row printed last
};

// Reads the year's paid amounts by month and previews the report.
void PreviewKiutHaviBontasbanRpt(QObject *AOwner, int nUser, int ev);
