#pragma once
// Text comparisons the searches of the windows share.

#include <QString>

// The text folded for searching: letter case and accents dropped ("Építés" -> "epites").
QString FoldedSearchText(const QString &text);
// text begins with prefix, without regard to letter case or accents ("é" and "e" find
// "Építés"); an empty prefix begins every text.
bool BeginsWithFolded(const QString &text, const QString &prefix);
