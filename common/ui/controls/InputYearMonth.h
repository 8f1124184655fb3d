#pragma once
// The month dialog "Év, hónap kiválasztás" (TfrmInputYearMonth).

#include "common/ui/base/BaseForm.h"

#include <QDate>
#include "platform/ui/DesignerForm.h"
#include "ui_InputYearMonth.h"

class TfrmInputYearMonth : public TfrmBase, public DesignerForm<Ui::TfrmInputYearMonth> {
    Q_OBJECT
public:
    explicit TfrmInputYearMonth(QObject *AOwner);

protected:
    void FormCreate(QObject *Sender) override;
};

// dtDate becomes today, or after OK the first day of the chosen month; returns the modal
// result (1 OK, 2 Cancel).
int ShowInputYearMonthDlg(QObject *pOwner, QDate &dtDate);
