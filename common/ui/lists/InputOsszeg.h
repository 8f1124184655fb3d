#pragma once
// TfrmInputOsszeg: asks for a whole-forint amount, with an optional lower bound of 0 and an
// upper bound.

#include "common/ui/base/BaseForm.h"

#include <QString>
#include "platform/ui/DesignerForm.h"
#include "ui_InputOsszeg.h"

class TfrmInputOsszeg : public TfrmBase, public DesignerForm<Ui::frmInputOsszeg> {
    Q_OBJECT
public:
    TfrmInputOsszeg(QObject *AOwner, const QString &text, qint64 value, bool onlyPositive, qint64 maxValue);

    // The amount the edit holds ("1 234 Ft", "1234", "-5", "12,5"); false when it is no
    // number.
    bool Amount(double &value) const;
    // As a click on "OK": closes with OK when the amount passes the checks.
    void OkClick();

    QString aText;
    qint64 aValue = 0;
    bool aop = false;
    qint64 aMaxValue = 0;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// The amount "#,##0 Ft" as the edit shows it.
QString FormatOsszeg(qint64 value);

// True after OK, with value set to the amount rounded to a whole number (halves to even);
// false otherwise, value unchanged.
bool ShowInputOsszeg(const QString &text, qint64 &value, qint64 maxvalue, bool OnlyPositive);
