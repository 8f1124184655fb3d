/*
 * Decides which key presses an edit refuses, by separating typed characters from navigation and
 * shortcut keys before a caller-supplied test sees their text.
 */
#include "registry/ui/lists/IktKeys.h"

#include <QKeyEvent>

bool IktTypedCharacter(const QKeyEvent &key)
{
    return !key.text().isEmpty() && key.key() != Qt::Key_Tab && key.key() != Qt::Key_Backtab
        && key.key() != Qt::Key_Delete && key.key() != Qt::Key_Escape
        && !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

bool IktSwallowedKey(const QKeyEvent &key, const std::function<bool(const QString &text)> &accepts)
{
    // Enter is tested first because its text is a control character, which IktDigitOrControl would
    // accept.
    return IktTypedCharacter(key)
        && (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter || !accepts(key.text()));
}

bool IktDigitOrControl(const QString &text)
{
    return text.at(0).category() == QChar::Other_Control
        || (text.size() == 1 && text.at(0) >= QLatin1Char('0') && text.at(0) <= QLatin1Char('9'));
}
