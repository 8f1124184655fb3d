#pragma once
// TfrmAddTorzs "Kiegészítő adat fajták": the add-on kinds of grants (EllAddTorzs) with the text
// of their control kind. The list is read only. Right 13001.

#include "common/ui/lists/BaseZimra.h"

class DBEdit;
class QLineEdit;

class TfrmAddTorzs : public TfrmBaseZimra {
    Q_OBJECT
public:
    TfrmAddTorzs(QObject *AOwner, int nUser, int nType, int nFormStyle);

    // --- design ---
    QWidget *TSAdatok = nullptr;
    DBEdit *edTorzsNev = nullptr;
    DBEdit *edControl = nullptr;

protected:
    void FormCreate(QObject *Sender) override;
};

// A child of the main window (the open one with bOneFrm).
TfrmAddTorzs *ShowAddTorzsFrm(QObject *pOwner, int nUser, bool bOneFrm = true);
