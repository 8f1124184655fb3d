#pragma once
// The storno and credit date dialog: the new invoice's date, and whether its performance date
// and payment deadline are the original invoice's or the new date. The choice is remembered per
// user (StornoDatumMode in the program's "Settings").

#include "common/ui/base/BaseForm.h"

#include <QDate>
#include <QDateEdit>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include "platform/ui/DesignerForm.h"
#include "ui_StornoSzamla.h"

class TfrmStornoSzamla : public TfrmBase, public DesignerForm<Ui::TfrmStornoSzamla> {
    Q_OBJECT
public:
    TfrmStornoSzamla(QObject *AOwner, const QString &title, int szallitoID, const QDate &kelte);

    // 0: the original invoice's dates, 1: the invoice date.
    int DatumMode() const { return rbKelte->isChecked() ? 1 : 0; }
    // Writes the chosen item back to StornoDatumMode.
    void SaveDatumMode() const;
};

// Shows the dialog modally with the date preset to kelte; OK gives the picked date in kelte and
// eredetiDatumok = the original's dates were chosen.
bool ShowStornoSzamlaDlg(QObject *owner, const QString &title, int szallitoID, bool &eredetiDatumok, QDate &kelte);
