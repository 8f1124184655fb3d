#include "platform/report/PlainTextShaper.h"

#include <QGlyphRun>
#include <QTextLayout>
#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <limits>
#include <unordered_map>

namespace {

// Letters below this are kept in a table, the rest in a map.
constexpr char16_t kTableSize = 0x250;
// Longer texts are split by the text engine into several items.
constexpr qsizetype kMaxLength = 1000;
constexpr qint32 kNotPlain = std::numeric_limits<qint32>::min();
constexpr qint32 kUnknownPair = std::numeric_limits<qint32>::min() + 1;

// Big-endian reads of a font table; out of range reads fail the table.
class TableReader {
public:
    explicit TableReader(const QByteArray &data)
        : m_data(data)
    {
    }
    bool ok() const { return m_ok; }
    bool empty() const { return m_data.isEmpty(); }
    quint16 u16(qsizetype at)
    {
        if (at < 0 || at + 2 > m_data.size()) {
            m_ok = false;
            return 0;
        }
        return quint16((uchar(m_data[at]) << 8) | uchar(m_data[at + 1]));
    }
    quint32 u32(qsizetype at) { return (quint32(u16(at)) << 16) | u16(at + 2); }

private:
    const QByteArray &m_data;
    bool m_ok = true;
};

// Calls f(glyph, coverage index) for the glyphs of a coverage table.
template <class F>
void forCoverage(TableReader &t, qsizetype at, F f)
{
    const quint16 format = t.u16(at);
    const quint16 count = t.u16(at + 2);
    if (format == 1) {
        for (quint16 i = 0; i < count && t.ok(); ++i)
            f(quint32(t.u16(at + 4 + 2 * i)), int(i));
    } else if (format == 2) {
        for (quint16 i = 0; i < count && t.ok(); ++i) {
            const quint32 first = t.u16(at + 4 + 6 * i), last = t.u16(at + 6 + 6 * i);
            const int index = t.u16(at + 8 + 6 * i);
            for (quint32 g = first; g <= last && t.ok(); ++g)
                f(g, index + int(g - first));
        }
    } else {
        t.u16(-1); // not understood
    }
}

// The class of every glyph by a class definition table (0 for glyphs it does not list).
std::vector<quint16> readClasses(TableReader &t, qsizetype at, size_t glyphs)
{
    std::vector<quint16> classes(glyphs, 0);
    if (at == 0)
        return classes;
    auto set = [&](quint32 from, quint32 to, quint16 value) {
        for (quint32 g = from; g <= to && g < classes.size(); ++g)
            classes[g] = value;
    };
    const quint16 format = t.u16(at);
    if (format == 1) {
        const quint16 start = t.u16(at + 2);
        const quint16 count = t.u16(at + 4);
        for (quint16 i = 0; i < count && t.ok(); ++i)
            set(start + i, start + i, t.u16(at + 6 + 2 * i));
    } else if (format == 2) {
        const quint16 count = t.u16(at + 2);
        for (quint16 i = 0; i < count && t.ok(); ++i)
            set(t.u16(at + 4 + 6 * i), t.u16(at + 6 + 6 * i), t.u16(at + 8 + 6 * i));
    } else {
        t.u16(-1);
    }
    return classes;
}

// Features the shaper leaves off unless asked for: their lookups never act on report texts.
bool featureOff(const char tag[4])
{
    static const char *const off[] = {"aalt", "c2pc", "c2sc", "case", "cpsp", "cswh", "dlig", "dnom", "frac",
                                      "fwid", "hist", "hlig", "hwid", "lnum", "nalt", "numr", "onum", "ordn",
                                      "ornm", "pcap", "pnum", "pwid", "ruby", "salt", "sinf", "smcp", "subs",
                                      "sups", "swsh", "titl", "tnum", "unic", "zero"};
    for (const char *o : off)
        if (std::equal(o, o + 4, tag))
            return true;
    // Stylistic sets and character variants.
    return (tag[0] == 's' && tag[1] == 's' && std::isdigit(uchar(tag[2])) && std::isdigit(uchar(tag[3])))
        || (tag[0] == 'c' && tag[1] == 'v' && std::isdigit(uchar(tag[2])) && std::isdigit(uchar(tag[3])));
}

// Marks the glyphs the lookups of a GSUB or GPOS table may act from in a report's text,
// except lookups that act on one glyph alone (single and multiple substitutions, single adjustments)
// or on a pair of neighbours (pair adjustments): those show in layouts of single letters and
// of pairs. Lookups only features left off use are passed over, and so are contextual rules
// asking for a glyph no plain text holds (ordinary: the glyphs plain texts may hold).
// False when the table is not understood or a pair adjustment skips base glyphs (its pairs
// need not be neighbours).
bool markContextual(const QByteArray &table, bool positioning, const std::vector<bool> &ordinary,
                    std::vector<bool> &glyphs, bool *advanceOnly = nullptr)
{
    if (table.isEmpty())
        return true;
    TableReader t(table);
    const size_t glyphCount = glyphs.size();
    const qsizetype lookupList = t.u16(8);
    const quint16 lookups = t.u16(lookupList);
    // Lookups in use: those of a feature not left off, and of every required feature.
    std::vector<bool> used(lookups, false);
    const quint16 minor = t.u16(2);
    const bool variations = minor >= 1 && t.u32(10) != 0;
    const qsizetype featureList = t.u16(6);
    const quint16 features = t.u16(featureList);
    std::vector<bool> required(features, false);
    const qsizetype scriptList = t.u16(4);
    const quint16 scripts = t.u16(scriptList);
    auto langSys = [&](qsizetype at) {
        const quint16 index = t.u16(at + 2);
        if (index < features)
            required[index] = true;
    };
    for (quint16 i = 0; i < scripts && t.ok(); ++i) {
        const qsizetype script = scriptList + t.u16(scriptList + 2 + 6 * i + 4);
        if (const quint16 defaultLang = t.u16(script))
            langSys(script + defaultLang);
        const quint16 langs = t.u16(script + 2);
        for (quint16 l = 0; l < langs && t.ok(); ++l)
            langSys(script + t.u16(script + 4 + 6 * l + 4));
    }
    for (quint16 i = 0; i < features && t.ok(); ++i) {
        const qsizetype record = featureList + 2 + 6 * i;
        const char tag[4] = {char(t.u16(record) >> 8), char(t.u16(record)), char(t.u16(record + 2) >> 8),
                             char(t.u16(record + 2))};
        if (!variations && !required[i] && featureOff(tag))
            continue;
        const qsizetype feature = featureList + t.u16(record + 4);
        const quint16 count = t.u16(feature + 2);
        for (quint16 k = 0; k < count && t.ok(); ++k) {
            const quint16 index = t.u16(feature + 4 + 2 * k);
            if (index < lookups)
                used[index] = true;
        }
    }
    // Whether some ordinary glyph has the class (of a class definition read for the glyphs).
    auto classHeld = [&](const std::vector<quint16> &classes, quint16 value) {
        for (size_t g = 0; g < glyphCount; ++g)
            if (ordinary[g] && classes[g] == value)
                return true;
        return false;
    };
    auto glyphHeld = [&](quint16 g) { return g < glyphCount && ordinary[g]; };
    auto coverageHeld = [&](qsizetype at) {
        bool held = false;
        forCoverage(t, at, [&](quint32 g, int) { held = held || (g < glyphCount && ordinary[g]); });
        return held;
    };

    for (quint16 i = 0; i < lookups && t.ok(); ++i) {
        if (!used[i])
            continue;
        const qsizetype lookup = lookupList + t.u16(lookupList + 2 + 2 * i);
        const quint16 lookupType = t.u16(lookup);
        const quint16 flags = t.u16(lookup + 2);
        const quint16 subtables = t.u16(lookup + 4);
        for (quint16 s = 0; s < subtables && t.ok(); ++s) {
            qsizetype sub = lookup + t.u16(lookup + 6 + 2 * s);
            quint16 type = lookupType;
            if (type == (positioning ? 9 : 7)) { // extension
                type = t.u16(sub + 2);
                sub += qsizetype(t.u32(sub + 4));
            }
            // Alternates are not single: the shaper picks them at random ("rand").
            const bool single = positioning ? type == 1 : (type == 1 || type == 2);
            if (single)
                continue;
            if (positioning && type == 2) {
                if (flags & 0x0002) // skips base glyphs
                    return false;
                // Only the first glyph's advance (and its device correction): a pair changes
                // nothing else, and the next pair starts from its second glyph.
                if (advanceOnly && ((t.u16(sub + 4) & ~0x0044) != 0 || t.u16(sub + 6) != 0))
                    *advanceOnly = false;
                continue;
            }
            const bool context = type == (positioning ? 7 : 5);
            const bool chain = type == (positioning ? 8 : 6);
            const quint16 format = t.u16(sub);
            const qsizetype coverage = sub + t.u16(sub + 2);
            if (!positioning && type == 4) {
                // Ligatures by their first glyph; one holds when its other glyphs are ordinary.
                if (format != 1)
                    return false;
                const quint16 setCount = t.u16(sub + 4);
                forCoverage(t, coverage, [&](quint32 g, int index) {
                    if (g >= glyphCount || glyphs[g] || index >= setCount)
                        return;
                    const qsizetype set = sub + t.u16(sub + 6 + 2 * index);
                    const quint16 ligatures = t.u16(set);
                    for (quint16 k = 0; k < ligatures && t.ok() && !glyphs[g]; ++k) {
                        const qsizetype ligature = set + t.u16(set + 2 + 2 * k);
                        const quint16 count = t.u16(ligature + 2);
                        bool held = count >= 1;
                        for (quint16 c = 1; c < count && held; ++c)
                            held = glyphHeld(t.u16(ligature + 2 + 2 * c));
                        if (held)
                            glyphs[g] = true;
                    }
                });
                continue;
            }
            if (!context && !chain) {
                if (!(positioning ? (type >= 3 && type <= 6) : (type == 3 || type == 8)))
                    return false;
                forCoverage(t, coverage, [&](quint32 g, int) {
                    if (g < glyphCount)
                        glyphs[g] = true;
                });
                continue;
            }
            if (format == 3) {
                // A coverage for every glyph of the context.
                bool held = true;
                qsizetype first = 0;
                if (context) {
                    const quint16 count = t.u16(sub + 2);
                    first = count ? sub + t.u16(sub + 6) : 0;
                    for (quint16 k = 0; k < count && held; ++k)
                        held = coverageHeld(sub + t.u16(sub + 6 + 2 * k));
                } else {
                    qsizetype at = sub + 2;
                    for (int part = 0; part < 3 && held; ++part) {
                        const quint16 count = t.u16(at);
                        if (part == 1)
                            first = count ? sub + t.u16(at + 2) : 0;
                        for (quint16 k = 0; k < count && held; ++k)
                            held = coverageHeld(sub + t.u16(at + 2 + 2 * k));
                        at += 2 + 2 * qsizetype(count);
                    }
                }
                if (held && first)
                    forCoverage(t, first, [&](quint32 g, int) {
                        if (g < glyphCount)
                            glyphs[g] = true;
                    });
                continue;
            }
            if (format != 1 && format != 2)
                return false;
            // Rule sets by the first glyph (format 1) or by its class (format 2); a rule holds
            // when every glyph or class it asks for is ordinary.
            std::vector<quint16> backClasses, inputClasses, aheadClasses;
            if (format == 2) {
                if (context) {
                    inputClasses = readClasses(t, sub + t.u16(sub + 4), glyphCount);
                } else {
                    const quint16 back = t.u16(sub + 4), input = t.u16(sub + 6), ahead = t.u16(sub + 8);
                    backClasses = readClasses(t, back ? sub + back : 0, glyphCount);
                    inputClasses = readClasses(t, sub + input, glyphCount);
                    aheadClasses = readClasses(t, ahead ? sub + ahead : 0, glyphCount);
                }
            }
            const qsizetype setsAt = format == 2 ? (context ? sub + 6 : sub + 10) : sub + 4;
            const quint16 setCount = t.u16(setsAt);
            std::vector<qint8> setHeld(setCount, -1);
            auto sequenceHeld = [&](qsizetype at, quint16 count, const std::vector<quint16> *classes) {
                for (quint16 k = 0; k < count; ++k) {
                    const quint16 v = t.u16(at + 2 * k);
                    if (!(classes ? classHeld(*classes, v) : glyphHeld(v)))
                        return false;
                }
                return true;
            };
            auto ruleSetHeld = [&](int index) {
                if (index < 0 || index >= setCount)
                    return false;
                if (setHeld[size_t(index)] >= 0)
                    return setHeld[size_t(index)] == 1;
                bool held = false;
                const quint16 setOffset = t.u16(setsAt + 2 + 2 * index);
                if (setOffset) {
                    const qsizetype set = sub + setOffset;
                    const quint16 rules = t.u16(set);
                    for (quint16 r = 0; r < rules && !held && t.ok(); ++r) {
                        const qsizetype rule = set + t.u16(set + 2 + 2 * r);
                        const bool byClass = format == 2;
                        if (context) {
                            const quint16 count = t.u16(rule);
                            held = count >= 1
                                && sequenceHeld(rule + 4, quint16(count - 1), byClass ? &inputClasses : nullptr);
                        } else {
                            const quint16 back = t.u16(rule);
                            qsizetype at = rule + 2;
                            held = sequenceHeld(at, back, byClass ? &backClasses : nullptr);
                            at += 2 * qsizetype(back);
                            const quint16 input = t.u16(at);
                            held = held && input >= 1
                                && sequenceHeld(at + 2, quint16(input - 1), byClass ? &inputClasses : nullptr);
                            at += 2 * qsizetype(input);
                            const quint16 ahead = t.u16(at);
                            held = held && sequenceHeld(at + 2, ahead, byClass ? &aheadClasses : nullptr);
                        }
                    }
                }
                setHeld[size_t(index)] = held ? 1 : 0;
                return held;
            };
            forCoverage(t, coverage, [&](quint32 g, int index) {
                if (g < glyphCount && !glyphs[g] && ruleSetHeld(format == 2 ? int(inputClasses[g]) : index))
                    glyphs[g] = true;
            });
        }
    }
    return t.ok();
}

// Whether a kerning table only kerns pairs of neighbours along the line.
bool pairKerningOnly(const QByteArray &kern)
{
    if (kern.isEmpty())
        return true;
    TableReader t(kern);
    if (t.u16(0) != 0) // the state-machine form
        return false;
    const quint16 count = t.u16(2);
    qsizetype at = 4;
    for (quint16 i = 0; i < count && t.ok(); ++i) {
        const quint16 length = t.u16(at + 2);
        const quint16 coverage = t.u16(at + 4);
        const int format = coverage >> 8;
        if ((coverage & 0x0004) || (format != 0 && format != 2 && format != 3))
            return false;
        at += std::max<quint16>(length, 6);
    }
    return t.ok();
}

// A plain letter: of the Latin script or none, not a mark or a control, of either direction's
// weak or left-to-right kinds; the only blank is the space.
bool plainChar(char16_t c, bool &latin)
{
    if (c == u' ')
        return true;
    if (c == 0x2044) // the fraction slash turns the digits around it into a fraction
        return false;
    const QChar ch(c);
    if (ch.isSurrogate())
        return false;
    switch (ch.category()) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier:
    case QChar::Letter_Other:
    case QChar::Number_DecimalDigit:
    case QChar::Number_Letter:
    case QChar::Number_Other:
    case QChar::Punctuation_Connector:
    case QChar::Punctuation_Dash:
    case QChar::Punctuation_Open:
    case QChar::Punctuation_Close:
    case QChar::Punctuation_InitialQuote:
    case QChar::Punctuation_FinalQuote:
    case QChar::Punctuation_Other:
    case QChar::Symbol_Math:
    case QChar::Symbol_Currency:
    case QChar::Symbol_Modifier:
    case QChar::Symbol_Other: break;
    default: return false;
    }
    switch (ch.direction()) {
    case QChar::DirL:
    case QChar::DirEN:
    case QChar::DirES:
    case QChar::DirET:
    case QChar::DirCS:
    case QChar::DirON: break;
    default: return false;
    }
    const QChar::Script script = ch.script();
    if (script == QChar::Script_Latin)
        latin = true;
    else if (script != QChar::Script_Common)
        return false;
    return true;
}

// plainChar for the letters of the table: 0 not plain, 1 plain, 2 plain and Latin.
const quint8 *plainTable()
{
    static const auto table = [] {
        std::array<quint8, kTableSize> t{};
        for (char16_t c = 0; c < kTableSize; ++c) {
            bool latin = false;
            t[c] = plainChar(c, latin) ? (latin ? 2 : 1) : 0;
        }
        return t;
    }();
    return table.data();
}

// The layout's text as one unbounded left-aligned line in the direction; an invalid line when
// none was made.
QTextLine oneLine(QTextLayout &layout, Qt::LayoutDirection direction)
{
    QTextOption option;
    option.setTextDirection(direction);
    option.setAlignment(Qt::AlignLeft);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (!line.isValid())
        return line;
    line.setLineWidth(qreal(0x01000000));
    line.setPosition(QPointF(0, 0));
    layout.endLayout();
    return line;
}

bool toFixed(qreal value, qint32 &out)
{
    const qreal scaled = value * 64;
    if (!(std::abs(scaled) < 1e9) || scaled != std::floor(scaled))
        return false;
    out = qint32(scaled);
    return true;
}

} // namespace

struct PlainTextShaper::Letter {
    enum State : quint8 { Unknown, Plain, Other };
    State state = Unknown;
    quint32 glyph = 0;
    qint32 advance = 0; // 64ths of a pixel
    qint32 overhang = 0; // added to the line's natural width when last
};

// What is learned for the letters of texts of one script: Latin for texts with a Latin letter,
// none (Common) for texts of digits and signs only; the engine shapes them apart.
struct PlainTextShaper::Script {
    QString prefix; // before a probed text: gives it the script, in an item of its own
    Letter table[kTableSize];
    std::unordered_map<char16_t, Letter> others;
    // By the two letters: what the pair adds to the first one's advance, or kNotPlain; for
    // letters of the table a row by the first letter, the rest in a map.
    std::unique_ptr<qint32[]> rows[kTableSize];
    std::unordered_map<quint32, qint32> pairs;
};

struct PlainTextShaper::Probe {
    std::vector<quint32> glyphs;
    std::vector<qint32> x;
    qint32 end = 0; // the line's advance
    qint32 natural = 0; // the line's natural width
};

PlainTextShaper::PlainTextShaper(const QFont &font, Qt::LayoutDirection direction)
    : m_font(font),
      m_direction(direction),
      m_latin(std::make_unique<Script>()),
      m_common(std::make_unique<Script>())
{
    // A tab closes the item before it; what follows it takes the script before it.
    m_latin->prefix = QStringLiteral("x\t");
    m_common->prefix = QStringLiteral("\t");
    m_usable = direction != Qt::RightToLeft && font.capitalization() == QFont::MixedCase && font.letterSpacing() == 0
        && font.wordSpacing() == 0 && readFont();
}

PlainTextShaper::~PlainTextShaper() = default;

bool PlainTextShaper::readFont()
{
    // The line of a letter alone: the font, the baseline, ascent and descent.
    QTextLayout layout(QStringLiteral("x"), m_font);
    const QTextLine line = oneLine(layout, m_direction);
    if (!line.isValid())
        return false;
    const QList<QGlyphRun> runs = line.glyphRuns();
    if (runs.size() != 1 || runs[0].glyphIndexes().size() != 1)
        return false;
    m_raw = runs[0].rawFont();
    m_ascent = line.ascent();
    m_descent = line.descent();
    if (!m_raw.isValid() || !toFixed(runs[0].positions()[0].y(), m_baseline))
        return false;
    for (const char *tag : {"morx", "mort", "kerx", "Silf"})
        if (!m_raw.fontTable(tag).isEmpty())
            return false;
    if (!pairKerningOnly(m_raw.fontTable("kern")))
        return false;
    const QByteArray maxp = m_raw.fontTable("maxp");
    TableReader t(maxp);
    m_glyphCount = t.u16(4);
    if (!t.ok() || m_glyphCount <= 0)
        return false;
    m_glyphClass.assign(size_t(m_glyphCount), 0);
    const QByteArray gdef = m_raw.fontTable("GDEF");
    if (!gdef.isEmpty()) {
        TableReader g(gdef);
        const std::vector<quint16> classes = readClasses(g, g.u16(4), size_t(m_glyphCount));
        if (!g.ok())
            return false;
        for (size_t k = 0; k < classes.size(); ++k)
            m_glyphClass[k] = quint8(std::min<quint16>(classes[k], 255));
    }
    // The glyphs plain texts start from: those the font maps plain letters to.
    QString letters;
    for (uint c = 0x20; c < 0x10000; ++c) {
        bool latin = false;
        if (plainChar(char16_t(c), latin))
            letters.append(QChar(char16_t(c)));
    }
    std::vector<bool> ordinary(static_cast<size_t>(m_glyphCount), false);
    for (const quint32 g : m_raw.glyphIndexesForString(letters))
        if (g < ordinary.size() && m_glyphClass[g] <= 1)
            ordinary[g] = true;
    m_contextual.assign(size_t(m_glyphCount), false);
    // Without its own positioning table a font is kerned by its kerning table, which moves
    // both glyphs of a pair.
    const QByteArray gpos = m_raw.fontTable("GPOS");
    m_kernedPairs = !gpos.isEmpty();
    return markContextual(m_raw.fontTable("GSUB"), false, ordinary, m_contextual)
        && markContextual(gpos, true, ordinary, m_contextual, &m_kernedPairs);
}

bool PlainTextShaper::probe(const Script &script, QStringView text, Probe &out) const
{
    QString whole = script.prefix;
    whole.append(text);
    QTextLayout layout(whole, m_font);
    const QTextLine line = oneLine(layout, m_direction);
    if (!line.isValid())
        return false;
    if (layout.lineCount() != 1)
        return false;
    const QList<QGlyphRun> runs = line.glyphRuns(int(script.prefix.size()), int(text.size()));
    if (runs.size() != 1 || runs[0].rawFont() != m_raw || runs[0].glyphIndexes().size() != text.size())
        return false;
    const QList<quint32> glyphs = runs[0].glyphIndexes();
    const QList<QPointF> positions = runs[0].positions();
    out.glyphs.assign(glyphs.cbegin(), glyphs.cend());
    out.x.clear();
    for (const QPointF &p : positions) {
        qint32 x = 0, y = 0;
        if (!toFixed(p.x(), x) || !toFixed(p.y(), y) || y != m_baseline)
            return false;
        out.x.push_back(x);
    }
    return toFixed(line.horizontalAdvance(), out.end) && toFixed(line.naturalTextWidth(), out.natural);
}

PlainTextShaper::Letter *PlainTextShaper::letter(Script &script, char16_t c)
{
    Letter &l = c < kTableSize ? script.table[c] : script.others[c];
    if (l.state != Letter::Unknown)
        return l.state == Letter::Plain ? &l : nullptr;
    l.state = Letter::Other;
    Probe p;
    const char16_t text[1] = {c};
    if (!probe(script, QStringView(text, 1), p))
        return nullptr;
    const QChar ch(c);
    const QList<quint32> mapped = m_raw.glyphIndexesForString(QString(ch));
    const quint32 g = p.glyphs[0];
    // The glyph the font maps the letter to, untouched by substitutions, from no glyph class
    // a lookup may skip, and no start of a wider context.
    if (mapped.size() != 1 || mapped[0] != g || g == 0 || g >= quint32(m_glyphCount) || m_contextual[g]
        || m_glyphClass[g] > 1)
        return nullptr;
    l.glyph = g;
    l.advance = p.end - p.x[0];
    l.overhang = p.natural - p.end;
    l.state = Letter::Plain;
    return &l;
}

bool PlainTextShaper::plainPair(Script &script, char16_t a, const Letter &la, char16_t b, const Letter &lb,
                                qint32 &kerning)
{
    qint32 *slot = nullptr;
    if (a < kTableSize && b < kTableSize) {
        std::unique_ptr<qint32[]> &row = script.rows[a];
        if (!row) {
            row = std::make_unique<qint32[]>(kTableSize);
            std::fill(row.get(), row.get() + kTableSize, kUnknownPair);
        }
        slot = &row[b];
    } else {
        slot = &script.pairs.try_emplace((quint32(a) << 16) | b, kUnknownPair).first->second;
    }
    if (*slot == kUnknownPair) {
        Probe p;
        const char16_t text[2] = {a, b};
        // Side by side the two keep their glyphs, the second its place after the first's
        // advance, its own advance and its overhang; the first's advance may change by kerning.
        qint32 value = kNotPlain;
        if (probe(script, QStringView(text, 2), p) && p.glyphs[0] == la.glyph && p.glyphs[1] == lb.glyph
            && p.end - p.x[1] == lb.advance && p.natural - p.end == lb.overhang) {
            const qint32 kern = p.x[1] - p.x[0] - la.advance;
            if (kern == 0 || m_kernedPairs)
                value = kern;
        }
        *slot = value;
    }
    kerning = *slot;
    return kerning != kNotPlain;
}

bool PlainTextShaper::layOut(const QString &text, Line &line)
{
    if (!m_usable || text.isEmpty() || text.size() > kMaxLength || text.front() == u' ' || text.back() == u' ')
        return false;
    bool latin = false;
    const quint8 *table = plainTable();
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < kTableSize) {
            if (!table[u])
                return false;
            latin = latin || table[u] == 2;
        } else if (!plainChar(u, latin)) {
            return false;
        }
    }
    Script &script = latin ? *m_latin : *m_common;
    const qsizetype n = text.size();
    line.glyphs.resize(size_t(n));
    line.positions.resize(size_t(n));
    const qreal y = m_baseline / 64.0;
    qint32 x = 0;
    const Letter *previous = nullptr;
    char16_t previousChar = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        const Letter *l = letter(script, c);
        if (!l)
            return false;
        if (previous) {
            qint32 kerning = 0;
            if (!plainPair(script, previousChar, *previous, c, *l, kerning))
                return false;
            x += kerning;
        }
        line.glyphs[size_t(i)] = l->glyph;
        line.positions[size_t(i)] = QPointF(x / 64.0, y);
        x += l->advance;
        previous = l;
        previousChar = c;
    }
    line.ascent = m_ascent;
    line.descent = m_descent;
    line.advance = x / 64.0;
    line.naturalWidth = (x + previous->overhang) / 64.0;
    return true;
}
