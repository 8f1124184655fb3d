#pragma once
// TqrTorzslap "Nyilvántartó lap": the one-page register sheet of one grant on the TqrBaseRep
// base. Under the title the boxed beneficiary block, the income at the grant and the benefit,
// then the column heading of the representatives with one line per representative (the
// report's records) and at the end the decisions and the latest review. An empty field that
// is to be filled in by hand prints as a blank rule.

#include "common/ui/output/QRBase.h"
#include "common/ui/output/RowSetReportCursor.h"

#include <QSqlDatabase>

class TqrTorzslap : public TqrBaseRep {
    Q_OBJECT
public:
    // Reads the grant nID (a FelvetelID) and builds the report.
    TqrTorzslap(QObject *AOwner, int nID);

    int FelvetelID() const { return m_felvetelId; }
    // The grant was found.
    bool VanFelvetel() const { return !m_felvetel.isEmpty(); }

    ReportBand *qrbSzemely = nullptr;   // the beneficiary, boxed
    ReportBand *qrbEllatas = nullptr;   // the income at the grant and the benefit
    ReportBand *qrbKepvFejlec = nullptr; // "A szülő vagy más törvényes képviselő"
    ReportBand *qrbKepviselo = nullptr; // one representative
    ReportBand *qrbDontesek = nullptr;  // "Az ellátással kapcsolatos döntések"
    ReportBand *qrbFelulvizsg = nullptr; // "Az ellátás felülvizsgálata"

private:
    void createDesign();
    QString felvetel(const char *column) const;

    QSqlDatabase m_db;
    int m_felvetelId = 0;
    RowSet m_felvetel;
    RowSet m_felulvizsgalat;
    RowSetReportCursor m_kepviselok;
};
