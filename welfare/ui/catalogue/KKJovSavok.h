#pragma once
// TFRMKKJovSavok "Kamatmentes kölcsön - jövedelem sávok": the income bands of one loan purpose
// (EllKKJovSavok), shown modally; insert and modify, no delete.

#include "common/ui/lists/BaseZimra.h"

class DBEdit;

class TFRMKKJovSavok : public TfrmBaseZimra {
    Q_OBJECT
public:
    TFRMKKJovSavok(QObject *AOwner, int nUser, int nType, int nFormStyle, int FelhCelID);

    int FelhCelID = 0;
    QLabel *lbFelhCel = nullptr;
    QWidget *TSAdatok = nullptr;
    DBEdit *edMinOsszeg = nullptr, *edMaxOsszeg = nullptr, *edMinSzaz = nullptr, *edMaxSzaz = nullptr,
           *edHonapok = nullptr, *edOsszeg = nullptr;

protected:
    void FormCreate(QObject *Sender) override;
    void quMasterNewRecord(Dataset &DataSet) override;
};

// The bands of the purpose as a modal dialog; returns the modal result.
int ShowKKJovSavokDlg(QObject *pOwner, int FelhCelID, int nUser);
