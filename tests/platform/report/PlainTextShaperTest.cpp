// Texts laid out from learned advances come out as the text engine lays them out, glyph for
// glyph, or are left to it.

#include "platform/report/BandReport.h"
#include "tests/platform/report/ReportTestSupport.h"
#include "platform/report/PlainTextShaper.h"

#include <QBuffer>
#include <QFile>
#include <QGlyphRun>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextLayout>
#include <random>

#include <gtest/gtest.h>

namespace plain_text_test {

// Kerned pairs, ligatures, Hungarian letters, signs, blanks at the ends, marks, other scripts
// and letters no face here has.
const char *const kTexts[] = {
    "87/2026.JE.",
    "12/2026.",
    "11/2011.JE.",
    "Mérési ügy 87",
    "Mérési irattári tétel 150",
    "ffi",
    "office",
    "fiók ﬂotta",
    "AV",
    "AVAVA",
    "VA",
    "Té",
    "Tűzoltó",
    "To",
    "L'Ty",
    "Wa.",
    "őű ŐŰ",
    "Árvíztűrő tükörfúrógép",
    "„idézet” – (zárójel) [x]",
    "x",
    "-",
    "1",
    "a b",
    " elöl",
    "hátul ",
    "e\u0301 kombinált",
    "Ωμέγα",
    "שלום",
    "Лист 7",
    "€ 1 250 Ft",
    "%&#@*+=<>",
    "1⁄2 és 3⁄4",
    "\u4E2D\u6587",
};

struct Face {
    const char *family;
    qreal points;
    bool bold;
    bool italic;
};

const Face kFaces[] = {
    {"Arial", 9, false, false},
    {"Arial", 9, true, false},
    {"Arial", 16, true, false},
    {"Arial", 7, false, true},
    {"Times New Roman", 10.5, false, false},
    {"Courier New", 10, false, false},
    {"DejaVu Sans Condensed", 8, false, false},
};

// The font as a report resolves it for its PDF device.
QFont deviceFont(const Face &face, QPdfWriter &device)
{
    QFont f(QString::fromLatin1(face.family));
    f.setPointSizeF(face.points * 96.0 / device.logicalDpiX());
    f.setBold(face.bold);
    f.setItalic(face.italic);
    return QFont(f, &device);
}

// The text as the report's text layout lays out a line that does not wrap.
PlainTextShaper::Line engineLine(const QString &text, const QFont &font, QRawFont &raw, int &runs)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    option.setAlignment(Qt::AlignLeft);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(qreal(0x01000000));
    line.setPosition(QPointF(0, 0));
    layout.endLayout();
    PlainTextShaper::Line out;
    out.ascent = line.ascent();
    out.descent = line.descent();
    out.naturalWidth = line.naturalTextWidth();
    out.advance = line.horizontalAdvance();
    const QList<QGlyphRun> glyphRuns = line.glyphRuns();
    runs = int(glyphRuns.size());
    for (const QGlyphRun &run : glyphRuns) {
        raw = run.rawFont();
        for (quint32 g : run.glyphIndexes())
            out.glyphs.push_back(g);
        for (const QPointF &p : run.positions())
            out.positions.push_back(p);
    }
    return out;
}

QString fileWithoutDate(const QString &name)
{
    QFile file(name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    static const QRegularExpression created(QStringLiteral("/CreationDate \\(D:\\d+Z\\)"));
    return QString::fromLatin1(file.readAll()).replace(created, QString());
}

} // namespace plain_text_test

using namespace plain_text_test;

// Every text of every face, in two orders (what is learned first differs): either the
// engine's glyphs, places, ascent, descent and widths exactly, or refused.
TEST(PlainTextShaper, LaysOutAsTheTextEngineOrRefuses)
{
    QBuffer unused;
    QPdfWriter device(&unused);
    device.setResolution(600);
    QStringList texts;
    for (const char *t : kTexts)
        texts << QString::fromUtf8(t);
    // The same letters again in other words: digits after letters, pairs met in new company.
    for (int n : {0, 7, 19, 150, 999, 1000, 2026, 60000})
        texts << QStringLiteral("%1/2026.JE.").arg(n) << QStringLiteral("Mérési ügy %1").arg(n)
              << QStringLiteral("%1").arg(n);
    int laidOut = 0, refused = 0;
    for (const Face &face : kFaces) {
        const QFont font = deviceFont(face, device);
        for (bool reversed : {false, true}) {
            SCOPED_TRACE(std::string(face.family) + " " + std::to_string(face.points) + (face.bold ? " bold" : "")
                         + (face.italic ? " italic" : "") + (reversed ? " reversed" : ""));
            PlainTextShaper shaper(font, Qt::LeftToRight);
            for (qsizetype k = 0; k < texts.size(); ++k) {
                const QString &text = texts[reversed ? texts.size() - 1 - k : k];
                SCOPED_TRACE(text.toStdString());
                PlainTextShaper::Line line;
                QRawFont raw;
                int runs = 0;
                const PlainTextShaper::Line engine = engineLine(text, font, raw, runs);
                if (!shaper.layOut(text, line)) {
                    ++refused;
                    continue;
                }
                ++laidOut;
                EXPECT_EQ(runs, 1);
                EXPECT_TRUE(shaper.rawFont() == raw);
                EXPECT_EQ(line.glyphs, engine.glyphs);
                EXPECT_EQ(line.positions, engine.positions);
                EXPECT_EQ(line.ascent, engine.ascent);
                EXPECT_EQ(line.descent, engine.descent);
                EXPECT_EQ(line.naturalWidth, engine.naturalWidth);
                EXPECT_EQ(line.advance, engine.advance);
            }
        }
    }
    EXPECT_GT(laidOut, refused) << laidOut << " laid out, " << refused << " refused";

    // What must be left to the engine here: ligatures, kerned pairs, blanks at the ends,
    // combining marks, other scripts, other faces.
    const QFont arial = deviceFont(kFaces[0], device);
    PlainTextShaper shaper(arial, Qt::LeftToRight);
    PlainTextShaper::Line line;
    for (const char *text :
         {"ffi", "AV", "Té", " elöl", "hátul ", "e\u0301 kombinált", "Ωμέγα", "שלום", "Лист 7", "\u4E2D\u6587"}) {
        QRawFont raw;
        int runs = 0;
        const PlainTextShaper::Line engine = engineLine(QString::fromUtf8(text), arial, raw, runs);
        // A ligature or kerning the engine makes with this face is refused (others may be taken).
        EXPECT_FALSE(shaper.layOut(QString::fromUtf8(text), line) && line.positions != engine.positions) << text;
    }
    for (const char *text : {"ffi", " elöl", "hátul ", "e\u0301 kombinált", "Ωμέγα", "שלום", "Лист 7", "1⁄2"})
        EXPECT_FALSE(shaper.layOut(QString::fromUtf8(text), line)) << text;
    // The main numbers report's texts are laid out here.
    for (const char *text : {"87/2026.JE.", "12/2026.", "Mérési ügy 87", "Árvíztűrő tükör ÁÉÍÓÖŐÚÜŰ"})
        EXPECT_TRUE(shaper.layOut(QString::fromUtf8(text), line)) << text;
}

// Random texts of letters fonts kern, join and accent, in faces, sizes, bold and slanted.
TEST(PlainTextShaper, RandomTextsAsTheTextEngine)
{
    QBuffer unused;
    QPdfWriter device(&unused);
    device.setResolution(600);
    const QString letters = QString::fromUtf8("AVTWYLPFJKaeoóöőuúüűirsytvwfl.,;:-–/()'\"„”0123456789 ÁÉŐŰ€%ĳßæ×·");
    std::mt19937 random(77);
    for (const Face &face : kFaces) {
        SCOPED_TRACE(face.family);
        const QFont font = deviceFont(face, device);
        PlainTextShaper shaper(font, Qt::LeftToRight);
        int laidOut = 0;
        for (int n = 0; n < 2000; ++n) {
            QString text;
            for (int k = 1 + int(random() % 14); k > 0; --k)
                text += letters[qsizetype(random() % quint32(letters.size()))];
            PlainTextShaper::Line line;
            if (!shaper.layOut(text, line))
                continue;
            ++laidOut;
            QRawFont raw;
            int runs = 0;
            const PlainTextShaper::Line engine = engineLine(text, font, raw, runs);
            ASSERT_TRUE(line.glyphs == engine.glyphs && line.positions == engine.positions
                        && line.naturalWidth == engine.naturalWidth && line.advance == engine.advance)
                << text.toStdString();
        }
        EXPECT_GT(laidOut, 1000);
    }
}

// A report of every face, size, alignment and clip, with texts the engine kerns, joins or
// shapes otherwise, written with and without learned layouts: the same file, byte for byte.
TEST(PlainTextShaper, ReportFileIsTheSameByteForByte)
{
    QTemporaryDir dir;
    RowsCursor rows(120);
    BandReport report;
    report.setCursor(&rows);
    report.setPrintTime(QDateTime(QDate(2026, 12, 15), QTime(8, 30)));
    report.title = QStringLiteral("Irattári tétellel rendelkező főszámok");
    ReportBand *header = report.addBand(ReportBand::PageHeader, 24);
    ReportLabel &underlined = header->addLabel(QRectF(0, 0, 200, 16), QStringLiteral("Aláhúzott fejléc AV"));
    QFont underline(QStringLiteral("Arial"));
    underline.setPointSizeF(9);
    underline.setUnderline(true);
    underlined.setFont(underline);
    ReportLabel &page = header->addLabel(
        QRectF(0, 0, 150, 16), [](const ReportContext &c) { return QStringLiteral("%1. oldal").arg(c.pageNumber); });
    page.anchorRight = true;
    page.alignment = Qt::AlignRight | Qt::AlignTop;
    ReportBand *detail = report.addBand(ReportBand::Detail, 40);
    const Qt::Alignment alignments[] = {Qt::AlignLeft | Qt::AlignTop, Qt::AlignRight | Qt::AlignVCenter,
                                        Qt::AlignHCenter | Qt::AlignBottom};
    const qreal widths[] = {240, 60, 25}; // the narrower boxes clip
    int column = 0;
    for (const Face &face : kFaces) {
        QFont f(QString::fromLatin1(face.family));
        f.setPointSizeF(face.points);
        f.setBold(face.bold);
        f.setItalic(face.italic);
        const int which = column++;
        ReportLabel &label = detail->addLabel(
            QRectF((which % 2) * 260, (which / 2) % 2 * 20, widths[which % 3], 18), [which](const ReportContext &c) {
                const int k = (c.recordNumber * 7 + which) % int(std::size(kTexts));
                // Numbers print once, the fixed texts again and again.
                return c.recordNumber % 2 ? QString::fromUtf8(kTexts[k])
                                          : QStringLiteral("%1/2026.JE.").arg(c.recordNumber * 13 + which);
            });
        label.setFont(f);
        label.alignment = alignments[which % 3];
    }
    ReportLabel &wrapped = detail->addLabel(QRectF(520, 0, 80, 36), QStringLiteral("Tördelt szöveg két sorban"));
    wrapped.wordWrap = true;

    const QString learned = dir.filePath(QStringLiteral("learned.pdf"));
    const QString engine = dir.filePath(QStringLiteral("engine.pdf"));
    ASSERT_TRUE(report.exportPdf(learned));
    EXPECT_GT(report.learnedTexts(), 200);
    report.learnedTextLayout = false;
    ASSERT_TRUE(report.exportPdf(engine));
    EXPECT_EQ(report.learnedTexts(), 0);
    const QString a = fileWithoutDate(learned), b = fileWithoutDate(engine);
    EXPECT_GT(a.size(), 10000);
    EXPECT_TRUE(a == b);
    // Written directly, not by the painter.
    EXPECT_FALSE(a.contains(QStringLiteral("/Producer")));
}
