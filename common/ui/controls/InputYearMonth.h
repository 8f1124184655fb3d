#pragma once
// The month dialog "Év, hónap kiválasztás" (TfrmInputYearMonth).

#include "common/ui/base/BaseForm.h"

#include <QDate>

class QLabel;
class QPushButton;
class TYMDate;

class TfrmInputYearMonth : public TfrmBase {
    Q_OBJECT
public:
    explicit TfrmInputYearMonth(QObject *AOwner);

    // Design
    QLabel *Label1 = nullptr;
    TYMDate *YMDate1 = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;

protected:
    void FormCreate(QObject *Sender) override;
};

// dtDate becomes today, or after OK the first day of the chosen month; returns the modal
// result (1 OK, 2 Cancel).
int ShowInputYearMonthDlg(QObject *pOwner, QDate &dtDate);
