#pragma once
// TQRAAdatlapRep ""A" ADATLAP": the first-instance data sheet of a case's document, A4 portrait.
// The title band carries the sheet's purpose and the registration number; one detail row holds
// point 1 and a child band per point 2-18 with its caption and value, the code points with the
// list of possible codes under the value; the summary leaves the issuer and the date to sign.
// Point 19 is not printed.

#include "common/ui/output/QRBase.h"
#include "common/ui/output/RowSetReportCursor.h"
#include "registry/model/datasheet/AdatlapNyomtatas.h"

class TQRAAdatlapRep : public TqrBaseRep {
    Q_OBJECT
public:
    // Code lists are read through lista (table name to "Megnevezes (Kod), ...").
    TQRAAdatlapRep(QObject *AOwner, const Adatlap::TAAdatlapPars &pars,
                   const std::function<QString(const QString &)> &lista);

    // The value text of a point as printed (points 13, 14 and 18 grouped and followed by two
    // blanks).
    static QString PontErtek(const Adatlap::TAAdatlapPars &pars, int pont);

    ReportBand *QRBAdat = nullptr;
    ReportBand *QRBOsszesito = nullptr;

private:
    RowSetReportCursor m_egySor;
};

// Builds the "A" sheet of the parameters, prints it (print) or shows the modal preview, and frees
// it. A database failure is shown; nothing prints then.
void PrintAAdatlap(QObject *pOwner, const Adatlap::TAAdatlapPars &pars, bool print);
