/*
 * Turns a MessageBoxRequest into a QMessageBox and the pressed button back into a result code.
 * showMessageBoxDialog builds the button set, remembers each button with its result, runs the box
 * and looks up the clicked one. installMessageBoxes registers that function as the handler for
 * requests.
 */
#include "common/ui/base/MessageBoxes.h"

#include "platform/core/MessageBoxButtons.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

QMessageBox::Icon iconOf(int icon)
{
    switch (icon) {
    case MB_ICONEXCLAMATION: return QMessageBox::Warning;
    case MB_ICONHAND: return QMessageBox::Critical;
    case MB_ICONASTERISK: return QMessageBox::Information;
    case MB_ICONQUESTION: return QMessageBox::Question;
    default: return QMessageBox::NoIcon;
    }
}

// Messages break lines with "\r" (or "\r\n"); the box breaks them with "\n".
QString displayText(QString text)
{
    // The pair must be replaced first; otherwise "a\r\nb" would become "a\n\nb", with an extra
    // empty line.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

} // namespace

int showMessageBoxDialog(const MessageBoxRequest &request)
{
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(request.caption.isEmpty() ? QGuiApplication::applicationDisplayName() : request.caption);
    // Plain text keeps Qt from reading a message that contains tags as rich text.
    box.setTextFormat(Qt::PlainText);
    box.setText(displayText(request.text));
    box.setIcon(iconOf(request.icon));

    struct Choice {
        QPushButton *button;
        int result;
    };
    QList<Choice> choices;
    // Stores the button pointer beside its result, because exec returns no usable code for buttons
    // added with custom texts.
    const auto add = [&](const QString &text, QMessageBox::ButtonRole role, int result) {
        QPushButton *b = box.addButton(text, role);
        choices << Choice{b, result};
        return b;
    };
    // The answer when no stored button was clicked; the IDOK set here serves the OK-only case, and
    // the other sets replace it.
    int escapeResult = IDOK;
    switch (request.buttons) {
    case MB_OKCANCEL:
        box.setDefaultButton(add(QStringLiteral("OK"), QMessageBox::AcceptRole, IDOK));
        box.setEscapeButton(add(QStringLiteral("Mégse"), QMessageBox::RejectRole, IDCANCEL));
        escapeResult = IDCANCEL;
        break;
    case MB_YESNO:
        box.setDefaultButton(add(QStringLiteral("Igen"), QMessageBox::YesRole, IDYES));
        box.setEscapeButton(add(QStringLiteral("Nem"), QMessageBox::NoRole, IDNO));
        escapeResult = IDNO;
        break;
    case MB_YESNOCANCEL:
        box.setDefaultButton(add(QStringLiteral("Igen"), QMessageBox::YesRole, IDYES));
        // With three buttons "Nem" must be clicked, since Escape belongs to "Mégse".
        add(QStringLiteral("Nem"), QMessageBox::NoRole, IDNO);
        box.setEscapeButton(add(QStringLiteral("Mégse"), QMessageBox::RejectRole, IDCANCEL));
        escapeResult = IDCANCEL;
        break;
    case MB_YESNOALL:
        box.setDefaultButton(add(QStringLiteral("Igen"), QMessageBox::YesRole, IDYES));
        box.setEscapeButton(add(QStringLiteral("Nem"), QMessageBox::NoRole, IDNO));
        // "Igen" and "Mind" share YesRole, so only the stored pointer tells IDYES from IDALL.
        add(QStringLiteral("Mind"), QMessageBox::YesRole, IDALL);
        escapeResult = IDNO;
        break;
    default: {
        QPushButton *ok = add(QStringLiteral("OK"), QMessageBox::AcceptRole, IDOK);
        box.setDefaultButton(ok);
        // The single button is both default and escape button, so Enter and Escape both give IDOK.
        box.setEscapeButton(ok);
        break;
    }
    }

    QApplication::beep();
    box.exec();
    for (const Choice &c : choices) {
        if (box.clickedButton() == c.button)
            return c.result;
    }
    return escapeResult;
}

void installMessageBoxes()
{
    setMessageBoxHandler(showMessageBoxDialog);
}
