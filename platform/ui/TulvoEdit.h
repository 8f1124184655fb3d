#pragma once
// TTulvoEdit: a one-line edit for numbers. Its key filter lets through digits, one decimal comma
// (the program's, never the machine's), one sign ("+" or "-", wherever the caret stands) and the
// control keys but Enter; anything else is dropped with a beep. The number is read from the text
// (0 when the text is not one); as a whole number it is rounded half to even. Value set shows the
// number in its shortest form. At most 9 characters unless set otherwise.

#include "platform/core/Currency.h"

#include <QLineEdit>

class TTulvoEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(double Value READ Value WRITE SetValue)
    Q_PROPERTY(int DecimalPlaces READ DecimalPlaces WRITE SetDecimalPlaces)
    Q_PROPERTY(bool KeyFilter READ KeyFilter WRITE SetKeyFilter)
public:
    static constexpr int AlapHossz = 9;
    static constexpr QChar Tizedesjel = QLatin1Char(',');

    explicit TTulvoEdit(QWidget *parent = nullptr);

    // The text's number; 0 when it is not one.
    double Value() const;
    // Stores the number and shows it in its shortest form with the decimal comma.
    void SetValue(double value);
    // The text's number rounded to a whole number, a half to the even neighbour.
    qint64 AsInteger() const;
    // The text's number as money, read exactly; 0 when it is not a number.
    Currency AsCurrency() const;
    // Kept; the display does not depend on it.
    int DecimalPlaces() const { return m_decimalPlaces; }
    void SetDecimalPlaces(int places) { m_decimalPlaces = places; }
    // The key filter is on unless a host keeps amount rules of its own (a validator).
    bool KeyFilter() const { return m_keyFilter; }
    void SetKeyFilter(bool on) { m_keyFilter = on; }

    // Whether the text is a number: an optional sign, digits, at most one decimal comma.
    static bool IsNumber(const QString &text);
    // Whether a typed character passes the filter with the edit holding text.
    static bool KeyAccepted(const QString &text, QChar c);
    // The shortest text of a number, with the decimal comma.
    static QString ShortText(double value);

Q_SIGNALS:
    // A key was dropped (and the beep sounded).
    void keyRefused();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    int m_decimalPlaces = 0;
    bool m_keyFilter = true;
};
