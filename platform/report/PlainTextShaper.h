#pragma once
// One-line texts of plain letters laid out without a QTextLayout of their own, glyph for glyph
// as QTextLayout lays them out.
//
// For one font the glyph and advance of each letter, and what two letters side by side change
// of them, are learned from the text engine's own layouts of the letter and of the pair. A
// text whose letters and neighbouring pairs are all learned as plain is laid out by adding
// advances and the pairs' kerning; a pair is plain when it keeps the glyphs and changes no
// more than the first one's advance, in a font whose pair kerning can do no more than that.
// Whatever the font may change by a wider context is never learned as plain, so such texts
// are left to the text engine: glyphs a ligature, an alternate, a contextual substitution or
// positioning, a cursive or mark attachment may start from; marks, ligature and component
// glyphs; letters of other fonts (fallback), of scripts other than Latin, of right-to-left
// direction; fonts with state-machine tables, spacing or capitals of their own.
//
//   PlainTextShaper shaper(font, Qt::LeftToRight);   // font as resolved for the device
//   PlainTextShaper::Line line;
//   if (shaper.layOut(text, line)) ... line.glyphs at line.positions, with shaper.rawFont()

#include <QFont>
#include <QPointF>
#include <QRawFont>
#include <QString>
#include <memory>
#include <vector>

class PlainTextShaper {
public:
    // A text on one line from x 0, as QTextLine reports it with its top at y 0.
    struct Line {
        std::vector<quint32> glyphs;
        std::vector<QPointF> positions; // baseline start of each glyph
        qreal ascent = 0;
        qreal descent = 0;
        qreal naturalWidth = 0; // QTextLine::naturalTextWidth
        qreal advance = 0; // QTextLine::horizontalAdvance
    };

    PlainTextShaper(const QFont &font, Qt::LayoutDirection direction);
    ~PlainTextShaper();
    PlainTextShaper(const PlainTextShaper &) = delete;
    PlainTextShaper &operator=(const PlainTextShaper &) = delete;

    // Lays the text out on one unbounded line; false when it needs the text engine (line is
    // then undefined).
    bool layOut(const QString &text, Line &line);
    // The font of the glyphs.
    const QRawFont &rawFont() const { return m_raw; }
    // False when no text of the font can be laid out here.
    bool usable() const { return m_usable; }

private:
    struct Letter;
    struct Script;
    Letter *letter(Script &script, char16_t c);
    bool plainPair(Script &script, char16_t a, const Letter &la, char16_t b, const Letter &lb, qint32 &kerning);
    // Lays out prefix + text as the report does; the glyphs of text's letters with the line's ends.
    struct Probe;
    bool probe(const Script &script, QStringView text, Probe &out) const;
    bool readFont();

    QFont m_font;
    Qt::LayoutDirection m_direction;
    QRawFont m_raw;
    bool m_usable = false;
    qint32 m_baseline = 0; // 64ths of a pixel
    qreal m_ascent = 0, m_descent = 0;
    int m_glyphCount = 0;
    std::vector<bool> m_contextual; // glyphs a lookup of wider context may start from
    std::vector<quint8> m_glyphClass; // GDEF class by glyph (0 when the font gives none)
    bool m_kernedPairs = false; // pairs may kern (else only pairs that do not are plain)
    std::unique_ptr<Script> m_latin, m_common;
};
