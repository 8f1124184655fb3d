#pragma once
// TfrmKiegAdatSel "Kiegészítő kódtábla kiválasztása:": picks a list kind (control kind 258) by
// name; the first row is chosen at opening, a double click is OK.

#include "common/ui/base/DBBaseForm.h"
#include "platform/ui/DesignerForm.h"
#include "ui_KiegAdatSel.h"

class TfrmKiegAdatSel : public TfrmDBBase, public DesignerForm<Ui::TfrmKiegAdatSel> {
    Q_OBJECT
public:
    TfrmKiegAdatSel(QObject *AOwner, int nUser);

    // The chosen kind; 0 when none.
    int AddTorzsID() const;

    // --- design ---
    Dataset *qKiegAdat = nullptr;

protected:
    void FormCreate(QObject *Sender) override;
};

// Shows the picker modally; on OK nAddTorzsID holds the chosen kind, otherwise 0. Returns the
// modal result.
int ShowKiegAdatSelDlg(QObject *pOwner, int nUser, int &nAddTorzsID);
