#pragma once
// TfrmCompuTrend "CompuTrend export": the month's benefit turnover written as the dBase file
// the accounting system reads, into the data-dispatch folder or else the documents folder.

#include "common/ui/base/DBBaseForm.h"
#include "platform/ui/DesignerForm.h"
#include "ui_CompuTrend.h"

class TfrmCompuTrend : public TfrmDBBase, public DesignerForm<Ui::TfrmCompuTrend> {
    Q_OBJECT
public:
    TfrmCompuTrend(QObject *AOwner, int nUser, int nType = 0, int nFormStyle = FormStyleMDIChild);

    // "Adatküldés": the routine for the month, the file, the closing note.
    void Adatkuldes();
};

TfrmCompuTrend *ShowCompuTrendFrm(QObject *pOwner, int nUser, bool bOneWindow = true);
