#pragma once
// TfrmUgyfelEgyesit ("Ügyfelek egyesítése", right 2): the base client on the left (its personal
// data stay), the assigned client on the right (its data move to the base client, then it is
// deleted). Each list has four begins-with filters; the left one lists possible duplicates
// (same name without blanks and birth date) while "Lehetséges ügyfél egyezések" is ticked.
// "Egyesít" scores the two records (UgyfelEgyesitService), asks the graded question and, on an
// explicit Yes only, runs SzeUgyfelOsszevonas (one transaction) and reads both lists again.

#include "common/ui/base/DBBaseForm.h"
#include "platform/ui/DesignerForm.h"
#include "ui_UgyfelEgyesit.h"

class TfrmUgyfelEgyesit : public TfrmDBBase, public DesignerForm<Ui::TfrmUgyfelEgyesit> {
    Q_OBJECT
public:
    TfrmUgyfelEgyesit(QObject *AOwner, int nUser, int nType, int nFormStyle);

    // Design
    Dataset *quAlap = nullptr;
    Dataset *quHozzarendelt = nullptr;
    DataSource *dsAlap = nullptr;
    DataSource *dsHozzarendelt = nullptr;

    // "Egyesít".
    void Egyesit();
    // Reads a list again with its filters.
    void RefreshAlap();
    void RefreshHozzarendelt();

protected:
    void FormCreate(QObject *Sender) override;

private:
    void reszletek();
};

// The window as a child of the main window (the open one with bOneFrm).
TfrmUgyfelEgyesit *ShowUgyfelEgyesitFrm(QObject *pOwner, int nUser, bool bOneFrm);
