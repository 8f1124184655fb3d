#pragma once
// The household reports: the household sheet "Háztartások" (every household with its active
// members and one address) and the member list "Háztartások tagjai" (the rows of the
// households register's list, in its order).

#include "common/output/QRBase.h"
#include "common/output/RowSetReportCursor.h"

#include <QSqlDatabase>

namespace HaztartasRpt {
// The household sheet's rows (HaztartasID, UgyfelNev, szulido, anyjaneve, Szerepkor): active
// clients only, by household, name and birth date. The role is its name for a household role
// other than "egyéb", otherwise the member's own wording.
RowSet lapSorok(const QSqlDatabase &db);
// The address of a household: the first primary address of its members as settlement,
// " street", " house number" and "hrsz.: parcel", each left out when empty; empty without one.
QString haztartasCim(const QSqlDatabase &db, const QVariant &haztartasId);
// The member list's rows (HaztartasID, cim, UgyfelNev, SzulIdo, AnyjaNeve, RokoniAg): the
// register's list run again with the same statement and parameter values, in its order.
RowSet tagListaSorok(const Dataset &lista);
} // namespace HaztartasRpt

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
