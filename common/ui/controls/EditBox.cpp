/*
 * Filters and tidies the text of a line edit in three stages. A key press is checked by
 * acceptsChar against the style and the text as it stands; a text change, whether typed, pasted or
 * set by code, runs cutDecimals; and leaving the box rewrites numeric text through the getter and
 * setter of its style. The text is the only store of the value, so the numeric getters parse it
 * anew at each call.
 */
#include "common/ui/controls/EditBox.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLocale>

TEditBox::TEditBox(QWidget *parent)
    : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, [this] { cutDecimals(); });
}

void TEditBox::SetStyle(TEditBoxStyle Value)
{
    m_style = Value;
    if (Value != esNumFloat && Value != esPlusFloat)
        m_precision = 0;
}

void TEditBox::SetPrecision(int nValue)
{
    m_precision = nValue;
    cutDecimals();
}

int TEditBox::GetAsInteger() const
{
    bool ok = false;
    // The whole text must fit an int: "12a", "3,5", an empty text and a number beyond the int
    // range all give 0.
    const int value = text().trimmed().toInt(&ok);
    return ok ? value : 0;
}

void TEditBox::SetAsInteger(int nValue)
{
    setText(QString::number(nValue));
}

double TEditBox::GetAsFloat() const
{
    QString t = text().trimmed();
    // Only the comma separates decimals here.
    if (t.contains(QLatin1Char('.')) || t.count(DecimalSeparator) > 1)
        return 0;
    // The C locale reads a point, so "3,5" becomes "3.5" first, whatever the machine's settings.
    t.replace(DecimalSeparator, QLatin1Char('.'));
    bool ok = false;
    const double value = QLocale::c().toDouble(t, &ok);
    return ok ? value : 0;
}

void TEditBox::SetAsFloat(double exValue)
{
    // Fifteen digits hide binary rounding: 0.1 + 0.2 is written as "0,3".
    QString t = QString::number(exValue, 'g', 15);
    t.replace(QLatin1Char('.'), DecimalSeparator);
    t.replace(QLatin1Char('e'), QLatin1Char('E'));
    setText(t);
}

QVariant TEditBox::GetAsVariant() const
{
    switch (m_style) {
    case esNum:
    case esNumInt: return GetAsInteger();
    case esNumFloat:
    case esPlusFloat: return GetAsFloat();
    default: return text();
    }
}

void TEditBox::SetAsVariant(const QVariant &vValue)
{
    const bool isNull = !vValue.isValid() || vValue.isNull();
    switch (m_style) {
    case esNum:
    case esNumInt: SetAsInteger(isNull ? 0 : vValue.toInt()); break;
    case esNumFloat:
    case esPlusFloat: SetAsFloat(isNull ? 0.0 : vValue.toDouble()); break;
    default: setText(isNull ? QString() : vValue.toString()); break;
    }
}

int TEditBox::GetDecimal() const
{
    const QString t = text();
    const int pos = t.indexOf(DecimalSeparator);
    return pos < 0 ? 0 : int(t.size()) - pos - 1;
}

bool TEditBox::numFilter(QChar c) const
{
    // isDigit also takes the digits of other scripts; the limit of 128 leaves 0 to 9.
    return c.isDigit() && c.unicode() < 128;
}

bool TEditBox::minusAllowed() const
{
    return !text().contains(QLatin1Char('-')) && cursorPosition() == 0;
}

bool TEditBox::acceptsChar(QChar c) const
{
    switch (m_style) {
    case esNum: return numFilter(c);
    case esNumInt:
        if (c == QLatin1Char('-'))
            return minusAllowed();
        return numFilter(c);
    case esNumFloat:
    case esPlusFloat: {
        if (c == DecimalSeparator)
            return !text().contains(DecimalSeparator);
        if (c == QLatin1Char('-') && m_style == esNumFloat)
            return minusAllowed();
        const int sep = text().indexOf(DecimalSeparator);
        // With Precision 2 and "12,34" the comma is at 2: a digit is refused with the cursor at 3
        // or later but still goes in before the comma.
        if (m_precision > 0 && sep >= 0 && GetDecimal() >= m_precision && cursorPosition() > sep)
            return false;
        return numFilter(c);
    }
    case esPhone: return numFilter(c) || QStringLiteral(" ()-/").contains(c);
    case esMath: return numFilter(c) || QStringLiteral(" !-<=>").contains(c);
    case esText: return true;
    }
    return true;
}

void TEditBox::keyPressEvent(QKeyEvent *event)
{
    // Only typed characters are filtered; editing keys, Backspace and shortcuts pass.
    const QString typed = event->text();
    const bool command = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    if (!command && !typed.isEmpty() && typed.at(0).isPrint()) {
        for (const QChar c : typed) {
            if (!acceptsChar(c)) {
                event->accept();
                return;
            }
        }
    }
    QLineEdit::keyPressEvent(event);
}

void TEditBox::focusOutEvent(QFocusEvent *event)
{
    // A menu or another application taking the focus does not leave the box.
    const bool leaving = event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason;
    // esText stands for leaving the text alone. In the integer styles an empty box becomes "0" and
    // "007" becomes "7". This runs before the base call, so that its editingFinished finds the
    // final text.
    switch (leaving ? m_style : esText) {
    case esNum:
    case esNumInt: SetAsInteger(GetAsInteger()); break;
    case esNumFloat:
    case esPlusFloat: SetAsFloat(GetAsFloat()); break;
    default: break;
    }
    QLineEdit::focusOutEvent(event);
}

void TEditBox::cutDecimals()
{
    if (m_precision <= 0)
        return;
    const QString t = text();
    const int sep = t.indexOf(DecimalSeparator);
    if (sep < 0 || t.size() - sep - 1 <= m_precision)
        return;
    const int pos = cursorPosition();
    // Cut, not rounded: with Precision 2 "3,149" becomes "3,14". setText raises textChanged and so
    // enters this method again, which then returns at the length check. It also moves the cursor
    // to the end, hence the restore below.
    setText(t.left(sep + 1 + m_precision));
    setCursorPosition(std::min(pos, int(text().size())));
}
