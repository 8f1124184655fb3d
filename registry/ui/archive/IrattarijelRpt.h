#pragma once
// The two printed lists of a year's filing plan, A4 portrait with 10 mm margins on the report
// base:
// - TqrIrattarijel "Irattári tételek": the active archive items grouped by branch (the branch
//   code and name, then per item its valid code, its name and "Igen"/"Nem" for a central item);
// - TqrFoszamirattariteltelek "Irattári tétellel rendelkező főszámok": the main numbers with an
//   archive item grouped by the item's code (the case number, the subject, the client's name
//   and address).

#include "common/ui/output/QRBase.h"
#include "common/ui/output/RowSetReportCursor.h"
#include "registry/ui/archive/IrattarijelRptService.h"

class TqrIrattarijel : public TqrBaseRep {
    Q_OBJECT
public:
    TqrIrattarijel(QObject *AOwner, int ev);

    ReportBand *QRBEv = nullptr; // "Irattári tételek éve:"
    ReportBand *QRGroupAgazat = nullptr;
    ReportBand *QRBDetail = nullptr;
    IrattarijelSorok Sorok;

private:
    int m_ev;
};

class TqrFoszamirattariteltelek : public TqrBaseRep {
    Q_OBJECT
public:
    TqrFoszamirattariteltelek(QObject *AOwner, int ev);

    ReportBand *QRBEv = nullptr; // "Iktatás éve:"
    ReportBand *QRGroupKod = nullptr;
    ReportBand *QRBDetail = nullptr;
    IrattarijelSorok Sorok;

private:
    int m_ev;
};

// Builds the report of the year, lets pending events run, prints it (bPrint) or shows the
// preview modally, then frees it. A database failure is shown; nothing prints then.
void PrintIrattarijelReport(QObject *pOwner, int ev, bool bPrint);
void PrintFoszamIrattariTetelReport(QObject *pOwner, int ev, bool bPrint);
