/*
 * Makes column letters for a spreadsheet and cleans texts and field names for XML. Both converters
 * hand a fixed table of pairs to one helper, which applies them in table order, each on the result
 * of the one before.
 */
#include "common/lib/XmlNevek.h"

#include "common/lib/CommFunc.h"

#include <iterator>

namespace {

struct Replacement {
    const char *from;
    const char *to;
};

// Replaces every occurrence; a replacement whose new text holds the searched text is skipped.
QString replaceAll(QString text, const Replacement *pairs, int count)
{
    for (int i = 0; i < count; ++i) {
        const QString from = QString::fromUtf8(pairs[i].from);
        const QString to = QString::fromUtf8(pairs[i].to);
        if (to.contains(from))
            continue;
        text.replace(from, to);
    }
    return text;
}

} // namespace

// Two letters are built from quotient and remainder by 26. 52 gives quotient 2 and remainder 0, so
// the first letter steps back to A and the result is AZ; 53 gives BA. Zero and below give A, above
// 702 gives ZZ.
QString GetColumnCharacters(int column)
{
    const auto letter = [](int i) { return QChar(char16_t(u'A' + i - 1)); };
    if (column <= 0)
        return QStringLiteral("A");
    if (column <= 26)
        return QString(letter(column));
    if (column <= 702) {
        int first = column / 26;
        const int rest = column % 26;
        if (rest == 0)
            --first;
        return QString(letter(first)) + (rest == 0 ? QChar(u'Z') : letter(rest));
    }
    return QStringLiteral("ZZ");
}

QString ConvertFieldToXML(const QString &text)
{
    static const Replacement pairs[] = {
        {"&", "&amp;"}, {"<", "-*"}, {">", "-*"}, {"'", "&apos;"}, {"\"", "&quot;"},
    };
    return replaceAll(text, pairs, int(std::size(pairs)));
}

QString ConvertFieldNameToXML(const QString &text)
{
    static const Replacement pairs[] = {
        {"é", "e"}, {"á", "a"}, {"ű", "u"}, {"ő", "o"}, {"ú", "u"}, {"ó", "o"},  {"ü", "u"},
        {"ö", "o"}, {"í", "i"}, {":", "_"}, {" ", "_"}, {"/", "_"}, {"\\", "_"},
    };
    return Trim(replaceAll(text, pairs, int(std::size(pairs))));
}
