#pragma once
// TQRFogyEgyseg "Egy fogyasztási egységre jutó jövedelem számítása": the consumption-unit
// calculation on one page (the client, the counts and the unit, then framed the total income,
// the co-residents and the income per unit), from the housing-support printout's record.

#include "welfare/ui/meanstest/LakasFenntartQR.h"

class TQRFogyEgyseg : public TqrBaseRep {
    Q_OBJECT
public:
    // pParam is read while the report prints; the caller keeps it until the report is freed.
    TQRFogyEgyseg(QObject *AOwner, const TLakasFenntartQR *pParam);

    ReportBand *qrbLetszam = nullptr; // the name, the counts and the unit
    ReportBand *qrbJovedelem = nullptr; // framed: total, co-residents, income per unit

private:
    const TLakasFenntartQR *m_p;
    LakasFenntartEgyLap m_lap;
};

// Creates the report for pOwner over pParam, lets pending events run, prints it (bPrint) or
// shows the preview modally, then frees the report.
void PrintFogyEgysegQR(QObject *pOwner, const TLakasFenntartQR *pParam, bool bPrint);
