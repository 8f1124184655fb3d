/*
 * Makes field texts and names fit for XML by running tables of replacement pairs through
 * ReplaceAllText, one pair after another over the whole text. A pair sees the result of the pairs
 * before it, so the order within a table can matter. Spreadsheet column letters are computed apart
 * from this, with out-of-range numbers clamped.
 */
#include "common/model/lib/XmlNevek.h"

#include "common/model/lib/CommFunc.h"

#include <iterator>

namespace {

struct Replacement {
    const char *from;
    const char *to;
};

QString replaceAll(QString text, const Replacement *pairs, int count)
{
    for (int i = 0; i < count; ++i)
        text = ReplaceAllText(text, QString::fromUtf8(pairs[i].from), QString::fromUtf8(pairs[i].to));
    return text;
}

} // namespace

// "Állapot" gives "allapot", "ÁÁá" gives "aÁa".
QString ReplaceAllText(const QString &text, const QString &from, const QString &to)
{
    // An empty search text would match at the same place forever in the loop below. The second
    // test is also why ConvertFieldToXML leaves "&" alone: "&amp;" holds "&", so that pair changes
    // nothing.
    if (from.isEmpty() || to.contains(from))
        return text;
    const QString lower = text.toLower();
    // Lower-casing can change the length of a text; positions in lower would then not fit text, so
    // the first search falls back to an exact one.
    qsizetype pos = lower.size() == text.size() ? lower.indexOf(from.toLower()) : text.indexOf(from);
    if (pos < 0)
        return text;
    QString out = text.left(pos) + to;
    qsizetype next = pos + from.size();
    while ((pos = text.indexOf(from, next)) >= 0) {
        out += QStringView(text).mid(next, pos - next);
        out += to;
        next = pos + from.size();
    }
    out += QStringView(text).mid(next);
    return out;
}

QString GetColumnCharacters(int column)
{
    const auto letter = [](int i) { return QChar(char16_t(u'A' + i - 1)); };
    if (column <= 0)
        return QStringLiteral("A");
    if (column <= 26)
        return QString(letter(column));
    if (column <= 702) {
        // A multiple of 26 ends in Z and borrows one from the first letter: 52 gives first 2, rest
        // 0, so "AZ"; 53 gives 2 and 1, so "BA".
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

QString ConvertFieldToXMLText(const QString &text)
{
    static const Replacement pairs[] = {{"<", "-*"}, {">", "-*"}};
    return replaceAll(text, pairs, int(std::size(pairs)));
}

QString ConvertFieldNameToXML(const QString &text)
{
    // The first match ignores case, so a leading capital is covered by the small letter's pair:
    // "Élet" gives "elet".
    static const Replacement pairs[] = {
        {"é", "e"}, {"á", "a"}, {"ű", "u"}, {"ő", "o"}, {"ú", "u"}, {"ó", "o"},  {"ü", "u"},
        {"ö", "o"}, {"í", "i"}, {":", "_"}, {" ", "_"}, {"/", "_"}, {"\\", "_"},
    };
    return Trim(replaceAll(text, pairs, int(std::size(pairs))));
}
