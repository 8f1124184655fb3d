#pragma once
// TfrmQRAdatlapOsszetett: the data sheet of the other types ("B", "C", "D") as one report of
// sections, in order: the header (purpose, sheet caption, registration number, "(Iktatószám)"),
// point 1 with the archive item code one character per box, one section per code point
// (caption, the chosen name and code, the list of possible codes) and the footer (dispatch date,
// issuer, signature line, the service provider's lines). Stands on TfrmQRBase2 with its page and
// detail bands switched off; the sections are child bands of its title band.

#include "common/ui/output/QRBase.h"
#include "registry/model/datasheet/AdatlapNyomtatas.h"

#include <QStringList>

class TfrmQRAdatlapOsszetett : public TfrmQRBase2 {
    Q_OBJECT
public:
    // szolgaltato: the provider's name, address, telephone, e-mail and web address, in that order.
    TfrmQRAdatlapOsszetett(QObject *AOwner, const Adatlap::Osszetett &adat, const QStringList &szolgaltato);

    ReportBand *QRFejlec = nullptr;   // the header section
    ReportBand *QRIrattariJel = nullptr; // point 1
    QList<ReportBand *> QRPontok;     // the code points
    ReportBand *QRLablec = nullptr;   // the footer
};

// Builds the composite of the sheet, shows it as a modal preview and frees it.
void PreviewAdatlapOsszetett(QObject *pOwner, const Adatlap::Osszetett &adat, const QStringList &szolgaltato);
