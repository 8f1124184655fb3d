#pragma once
// TFRMOEPKereses "Keresés a jelentésben": every row of every health-insurance report, read
// only, the date texts as dates; filters and the title sort work on every column.
// "Nyomtatás" previews the printed list "OEP lista" of the rows as filtered and ordered.

#include "common/ui/lists/BaseZimra.h"
#include "common/ui/output/QRBase.h"
#include "common/ui/output/RowSetReportCursor.h"

class QPushButton;

class TFRMOEPKereses : public TfrmBaseZimra {
    Q_OBJECT
public:
    TFRMOEPKereses(QObject *AOwner, int nUser, int nType, int nFormStyle);

    // The list's rows in its order, as the printed list reads them.
    RowSet ListaSorok();
    void NyomtatasClick();

    QPushButton *btnNyomtatas = nullptr;

protected:
    void FormCreate(QObject *Sender) override;
};

// "OEP lista": the rows of the search window (columns Ev, Jel_Szam, Vez_nev, Uto_nev,
// szul_dat, Taj, Kezdet, Szun_Kezd, Szun_Veg, Vege).
class TqrBaseRep1 : public TqrBase {
    Q_OBJECT
public:
    explicit TqrBaseRep1(RowSet sorok);

    ReportBand *ColumnHeaderBand1 = nullptr;
    RowSetReportCursor Sorok;
};

// Opens the search window modally and frees it.
int ShowOEPKeresesDlg(QObject *pOwner, int nUser);
