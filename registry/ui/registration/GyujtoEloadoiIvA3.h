#pragma once
// TfrmQRGyEloadoiIvA3 "Előadói ív": the case officer sheet of one collective, A3 landscape (laid out on the band
// width) with margins of 10/10/10/12 mm. The right half carries the collective's data and the ruled table
// "Alszámok - Elintézés" of eight numbered rows for handwriting; the left half the legend
// titles, with the legend flag each filled with its code table's active rows "Kod. Megnevezes".

#include "common/ui/output/QRBase.h"

class TfrmQRGyEloadoiIvA3 : public TqrBaseRep {
    Q_OBJECT
public:
    TfrmQRGyEloadoiIvA3(QObject *AOwner, qint64 gyujtoID, bool jelmagyarazat);

    ReportBand *QRBDetail = nullptr;
};

// Builds the sheet of the collective, shows it as a modal preview and frees it. A database
// failure is shown; nothing prints then.
void PreviewGyujtoEloadoiIvA3(QObject *pOwner, qint64 gyujtoID, bool jelmagyarazat);
