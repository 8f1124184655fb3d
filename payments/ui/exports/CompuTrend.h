#pragma once
// TfrmCompuTrend "CompuTrend export": the month's benefit turnover written as the dBase file
// the accounting system reads, into the data-dispatch folder or else the documents folder.

#include "common/ui/base/DBBaseForm.h"

class QPushButton;
class QRadioButton;
class QSpinBox;

class TfrmCompuTrend : public TfrmDBBase {
    Q_OBJECT
public:
    TfrmCompuTrend(QObject *AOwner, int nUser, int nType = 0, int nFormStyle = FormStyleMDIChild);

    // "Adatküldés": the routine for the month, the file, the closing note.
    void Adatkuldes();

    // Design
    QSpinBox *seEv = nullptr;
    QSpinBox *seHonap = nullptr;
    QRadioButton *rbTamogatas = nullptr;
    QRadioButton *rbJogcim = nullptr;
    QPushButton *btnAdatkuldes = nullptr;
};

TfrmCompuTrend *ShowCompuTrendFrm(QObject *pOwner, int nUser, bool bOneWindow = true);
