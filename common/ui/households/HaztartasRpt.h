#pragma once
// The household reports: the household sheet "Háztartások" (every household with its active
// members and one address) and the member list "Háztartások tagjai" (the rows of the
// households register's list, in its order).

#include "common/ui/output/QRBase.h"
#include "common/ui/households/HaztartasRptService.h"

#include <QSqlDatabase>

class TQRHaztartasRep : public TqrBaseRep {
    Q_OBJECT
public:
    explicit TQRHaztartasRep(QObject *AOwner);

    ReportBand *ColumnHeaderBand1 = nullptr;
    ReportBand *GroupHeaderBand1 = nullptr;
    ReportBand *DetailBand1 = nullptr;
    RowSetReportCursor Sorok;

protected:
    void FormCreate(QObject *Sender) override;

private:
    QString m_cim; // the address of the household being printed
};

class TfrmHaztartasokRpt : public TqrBaseRep {
    Q_OBJECT
public:
    TfrmHaztartasokRpt(QObject *AOwner, RowSet sorok);

    ReportBand *ColumnHeaderBand1 = nullptr;
    ReportBand *GroupHeaderBand1 = nullptr;
    ReportBand *DetailBand1 = nullptr;
    RowSetReportCursor Sorok;

protected:
    void FormCreate(QObject *Sender) override;
};

// Previews the household sheet; true.
bool PreviewHaztartasRep(QObject *AOwner);
// Previews the member list of the register's list ds; true.
bool PreviewHaztartasokRptEx(QObject *AOwner, int nUser, Dataset *ds);
