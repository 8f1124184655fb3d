/*
 * Keeps the number as text with a decimal comma and works it out again at each reading. Typed keys
 * pass through KeyAccepted, but text set by code does not, so Value and AsCurrency first test the
 * whole text with IsNumber.
 */
#include "platform/ui/TulvoEdit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QRegularExpression>

#include <cmath>

TTulvoEdit::TTulvoEdit(QWidget *parent)
    : QLineEdit(parent)
{
    setMaxLength(AlapHossz);
}

bool TTulvoEdit::IsNumber(const QString &text)
{
    // Accepts "5," and ",5", but not an empty text, a lone comma or a lone sign.
    static const QRegularExpression szam(QStringLiteral("^[+-]?([0-9]+(,[0-9]*)?|,[0-9]+)$"));
    return szam.match(text.trimmed()).hasMatch();
}

bool TTulvoEdit::KeyAccepted(const QString &text, QChar c)
{
    if (c >= u'0' && c <= u'9')
        return true;
    if (c == Tizedesjel)
        return !text.contains(Tizedesjel);
    if (c == u'+' || c == u'-')
        return !text.contains(u'+') && !text.contains(u'-');
    // Control characters pass (Backspace, the editing shortcuts), Enter does not.
    return c.unicode() < 0x20 && c != u'\r' && c != u'\n';
}

double TTulvoEdit::Value() const
{
    const QString t = text().trimmed();
    if (!IsNumber(t))
        return 0;
    // Brings the text into the C locale's form: "12," becomes "12", and "-,5" becomes "-.5" and
    // then "-0.5".
    QString c = t;
    c.replace(Tizedesjel, QLatin1Char('.'));
    if (c.endsWith(QLatin1Char('.')))
        c.chop(1);
    if (c.startsWith(QLatin1Char('.')) || c.startsWith(QLatin1String("+.")) || c.startsWith(QLatin1String("-.")))
        c.insert(c.indexOf(QLatin1Char('.')), QLatin1Char('0'));
    bool ok = false;
    const double v = QLocale::c().toDouble(c, &ok);
    return ok ? v : 0;
}

void TTulvoEdit::SetValue(double value)
{
    setText(ShortText(value));
}

qint64 TTulvoEdit::AsInteger() const
{
    // rint rounds to nearest with ties to even in the default rounding mode.
    return qint64(std::rint(Value()));
}

Currency TTulvoEdit::AsCurrency() const
{
    const QString t = text().trimmed();
    if (!IsNumber(t))
        return {};
    // Parses the text rather than Value(), so the amount does not take on the rounding of a
    // double.
    return Currency::parse(t).value_or(Currency());
}

QString TTulvoEdit::ShortText(double value)
{
    QString s = QLocale::c().toString(value, 'f', QLocale::FloatingPointShortest);
    s.replace(QLatin1Char('.'), Tizedesjel);
    return s;
}

void TTulvoEdit::keyPressEvent(QKeyEvent *event)
{
    if (m_keyFilter) {
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        const QString t = event->text();
        // Keys without text, such as the arrows, go on to the line edit.
        if (enter || (t.size() == 1 && !KeyAccepted(text(), t.at(0)))) {
            QApplication::beep();
            Q_EMIT keyRefused();
            // An accepted event does not travel on to the parent, where Enter could press a
            // dialog's default button.
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}
