/*
 * Folds text for searching by decomposing it, dropping the combining marks and case-folding the
 * rest; both sides of a prefix test take this path.
 */
#include "common/model/lib/TextMatch.h"

QString FoldedSearchText(const QString &text)
{
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(decomposed.size());
    for (const QChar c : decomposed)
        if (c.category() != QChar::Mark_NonSpacing)
            out.append(c);
    return out.toCaseFolded();
}

bool BeginsWithFolded(const QString &text, const QString &prefix)
{
    return FoldedSearchText(text).startsWith(FoldedSearchText(prefix));
}
