#pragma once
// The keys the registry's coded edits take: a typed character they refuse, Enter among them,
// is swallowed; moving, Delete, Escape and shortcuts always pass.

#include <QString>

#include <functional>

class QKeyEvent;

// The key types a character: not Tab, Delete, Escape or a shortcut.
bool IktTypedCharacter(const QKeyEvent &key);
// The key is swallowed: a typed character that is Enter or whose text accepts refuses.
bool IktSwallowedKey(const QKeyEvent &key, const std::function<bool(const QString &text)> &accepts);
// A digit or a control character (Backspace).
bool IktDigitOrControl(const QString &text);
