/*
 * Runs a modal prompt for a forint amount and hands the result back as a whole number.
 * ShowInputOsszeg builds the form and blocks in ShowModal; OkClick parses the edit through Amount
 * and closes with IDOK only when the bounds hold. After the close ShowInputOsszeg calls Amount
 * again on the still living form, so the text itself is the only carrier of the result.
 */
#include "common/ui/lists/InputOsszeg.h"

#include "common/model/lib/CommFunc.h"
#include "ui_InputOsszeg.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

QString FormatOsszeg(qint64 value)
{
    // Separators go in from the right, so earlier insertions don't shift later positions: 1234567
    // gets a space at 4, then at 1, giving "1 234 567 Ft". The sign is added last and never counts
    // as a digit.
    QString digits = QString::number(value < 0 ? -value : value);
    for (int i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char(' '));
    return (value < 0 ? QStringLiteral("-") : QString()) + digits + QStringLiteral(" Ft");
}

TfrmInputOsszeg::TfrmInputOsszeg(QObject *AOwner, const QString &text, qint64 value, bool onlyPositive, qint64 maxValue)
    : TfrmBase(AOwner, 0, FormStyleModal),
      aText(text),
      aValue(value),
      aop(onlyPositive),
      aMaxValue(maxValue)
{
    setObjectName(QStringLiteral("frmInputOsszeg"));
    SetBorderStyle(bsDialog);
    Ui::frmInputOsszeg::setupUi(this);
    connect(Button1, &QPushButton::clicked, this, [this] { OkClick(); });
    connect(Button2, &QPushButton::clicked, this, [this] { SetModalResult(IDCANCEL); });
    // Enter acts as OK, Esc as "Mégsem".
    CurrencyEdit1->installEventFilter(this);
    CurrencyEdit1->setText(FormatOsszeg(aValue));
}

void TfrmInputOsszeg::showEvent(QShowEvent *event)
{
    TfrmBase::showEvent(event);
    Label1->setText(QStringLiteral("&") + aText);
    // Each show starts again from aValue, and selecting it all lets the first keystroke replace
    // it.
    CurrencyEdit1->setText(FormatOsszeg(aValue));
    CurrencyEdit1->selectAll();
    CurrencyEdit1->setFocus();
}

bool TfrmInputOsszeg::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == CurrencyEdit1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            OkClick();
            // Returning true consumes the key, so neither the edit nor the dialog handles it a
            // second time.
            return true;
        }
        if (key == Qt::Key_Escape) {
            SetModalResult(IDCANCEL);
            return true;
        }
    }
    return TfrmBase::eventFilter(watched, event);
}

bool TfrmInputOsszeg::Amount(double &value) const
{
    QString text = CurrencyEdit1->text();
    // Undoes FormatOsszeg and also drops no-break spaces: "1 234 Ft" becomes "1234". An edit left
    // blank counts as 0.
    text.remove(QStringLiteral("Ft"));
    text.remove(QLatin1Char(' '));
    text.remove(QChar(0x00A0));
    if (text.isEmpty()) {
        value = 0;
        return true;
    }
    try {
        value = MyStrToFloat(text, 0);
    } catch (const EConvertError &) {
        return false;
    }
    return std::isfinite(value);
}

void TfrmInputOsszeg::OkClick()
{
    double amount = 0;
    if (!Amount(amount)) {
        ShowMessageBox(QStringLiteral("Érvénytelen összeg!"), QStringLiteral("Hiba:"), MB_ICONHAND, MB_OK);
        CurrencyEdit1->setFocus();
        return;
    }
    // Bounds apply to the amount before rounding: with a maximum of 100, 100.4 is refused although
    // it would round to 100.
    if (aop && amount < 0) {
        ShowMessageBox(QStringLiteral("Az összeg nem lehet kisebb 0-nál!"), QStringLiteral("Hiba:"), MB_ICONHAND,
                       MB_OK);
        CurrencyEdit1->setFocus();
        return;
    }
    if (amount > double(aMaxValue)) {
        ShowMessageBox(QStringLiteral("Az összeg nem lehet nagyobb mint %1!").arg(aMaxValue), QStringLiteral("Hiba:"),
                       MB_ICONHAND, MB_OK);
        CurrencyEdit1->setFocus();
        return;
    }
    SetModalResult(IDOK);
}

bool ShowInputOsszeg(const QString &text, qint64 &value, qint64 maxvalue, bool OnlyPositive)
{
    FormPtr<TfrmInputOsszeg> form(CreateForm<TfrmInputOsszeg>(nullptr, text, value, OnlyPositive, maxvalue));
    const int result = form->ShowModal();
    double amount = 0;
    if (result != IDOK || !form->Amount(amount))
        return false;
    // In the default rounding mode 12.5 gives 12 and 13.5 gives 14.
    value = qint64(std::nearbyint(amount));
    return true;
}
