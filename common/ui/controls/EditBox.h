#pragma once
// TEditBox: a one-line edit for numbers, phone numbers and small formulas. It filters the
// typed characters by its style, limits the decimals, normalises the text when it is left
// and reads and writes its content as an integer, a float or a variant. The decimal
// separator is the comma (fixed, never the machine's locale). Pasted text is not filtered;
// leaving the box turns a non-number into 0 for the numeric styles.

#include <QLineEdit>
#include <QVariant>

enum TEditBoxStyle { esNum, esNumInt, esNumFloat, esPlusFloat, esPhone, esText, esMath };

class TEditBox : public QLineEdit {
    Q_OBJECT
public:
    explicit TEditBox(QWidget *parent = nullptr);

    static constexpr QChar DecimalSeparator = QLatin1Char(',');

    TEditBoxStyle Style() const { return m_style; }
    // Every style but the two float styles also resets Precision to 0.
    virtual void SetStyle(TEditBoxStyle Value);
    // Decimals allowed (0: no limit); cuts the text to it.
    int Precision() const { return m_precision; }
    void SetPrecision(int nValue);

    // The text as an integer; 0 when it is not one.
    int GetAsInteger() const;
    void SetAsInteger(int nValue);
    // The text as a number with the decimal comma; 0 when it is not one.
    double GetAsFloat() const;
    // General number format: up to 15 significant digits, no thousands separator.
    void SetAsFloat(double exValue);
    // An integer (esNum, esNumInt), a float (the float styles) or the text (the others).
    QVariant GetAsVariant() const;
    // The same by style; Null gives 0, 0.0 or an empty text.
    void SetAsVariant(const QVariant &vValue);
    // Characters after the decimal separator; 0 when there is none.
    int GetDecimal() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    bool acceptsChar(QChar c) const;
    bool numFilter(QChar c) const;
    bool minusAllowed() const;
    void cutDecimals();

    TEditBoxStyle m_style = esNum;
    int m_precision = 0;
};
