#pragma once
// What the group windows' boxes share: a choice box of items (an ID and a text, in any of the
// services' item types) and an amount box.

#include "platform/core/Currency.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPair>
#include <QSignalBlocker>

#include <optional>

namespace CsopValasztok {

// Fills the box, without a signal, with the rows elol (text, key) and then the items; the first
// row chosen.
template <class Elem>
void feltolt(QComboBox *combo, const QList<Elem> &elemek, const QList<QPair<QString, QVariant>> &elol = {})
{
    const QSignalBlocker block(combo);
    combo->clear();
    for (const auto &[szoveg, adat] : elol)
        combo->addItem(szoveg, adat);
    for (const Elem &e : elemek)
        combo->addItem(e.Szoveg, e.ID);
    combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
}

// The chosen row's key; invalid when no row is chosen.
inline QVariant kulcs(const QComboBox *combo)
{
    return combo->currentIndex() < 0 ? QVariant() : combo->currentData();
}

// Chooses the row of the key; false when the box has none (a null key has none).
inline bool valaszt(QComboBox *combo, const QVariant &id)
{
    const int i = id.isValid() && !id.isNull() ? combo->findData(id.toInt()) : -1;
    if (i >= 0)
        combo->setCurrentIndex(i);
    return i >= 0;
}

// The amount typed: null when empty, the text "hibás" when it is no amount.
inline QVariant penzMezo(const QLineEdit *ed)
{
    const QString s = ed->text().trimmed();
    if (s.isEmpty())
        return {};
    const std::optional<Currency> c = Currency::parse(s);
    return c ? QVariant::fromValue(*c) : QVariant(QStringLiteral("hibás"));
}

} // namespace CsopValasztok
