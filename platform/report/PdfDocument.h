#pragma once
// A PDF file written directly: pages of filled rectangles, lines, clips and text shown as
// glyphs of embedded TrueType fonts, for band reports whose layout is already computed.
//
// Drawing takes report coordinates (1/96 inch from the top left of the printable area) and
// writes the same page geometry QPdfWriter writes at 600 dpi for the same page layout, so a
// page reads the same from either. Fonts are embedded once per file with the glyphs used
// (CIDFontType2, Identity-H, glyph widths and a ToUnicode map, so the text extracts as laid
// out). Page streams are compressed with zlib's fastest level, on worker threads while the
// next pages are drawn; pages are written in their order, so the file is the same either way.
//
//   PdfDocument pdf(&file, report.pageLayout());
//   pdf.setInfo(title, "Kalvora");
//   pdf.fillRect(QRectF(0, 0, 100, 20), Qt::yellow);
//   pdf.showText(pdf.encode(glyphRun), QPointF(10, 10), Qt::black);
//   pdf.finish();

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QPageLayout>
#include <QPointF>
#include <QRawFont>
#include <QRectF>
#include <QString>
#include <deque>
#include <future>
#include <memory>
#include <string>
#include <vector>

class QGlyphRun;
class QIODevice;

// Glyphs of one font on one baseline, ready to be shown at any place.
struct PdfTextRun {
    int font = -1; // the document's font number
    qreal pixelSize = 0; // font size in report pixels
    QPointF origin; // baseline start of the first glyph, relative to the layout
    std::string glyphs; // the TJ array, "[<...> n <...>]"
};

class PdfDocument {
public:
    // Device pixels per inch of the QPdfWriter whose page geometry is followed.
    static constexpr int resolution = 600;

    PdfDocument(QIODevice *out, const QPageLayout &layout);
    ~PdfDocument();
    PdfDocument(const PdfDocument &) = delete;
    PdfDocument &operator=(const PdfDocument &) = delete;

    void setInfo(const QString &title, const QString &creator);
    // Whether page streams are compressed on worker threads (the default) or in turn.
    void setCompressAside(bool aside) { m_compressAside = aside; }

    // Closes the page being drawn (the first page opens by itself).
    void newPage();
    void fillRect(const QRectF &rect, const QColor &color);
    // A line of the given width in report pixels; square ends unless flat.
    void drawLine(const QPointF &from, const QPointF &to, qreal width, const QColor &color, bool flatEnds = false);
    // Clips what follows to the rectangle until restore().
    void save();
    void clipRect(const QRectF &rect);
    void restore();

    // Whether glyphs of the font can be shown (a TrueType face drawn as its tables give it).
    static bool embeds(const QRawFont &font);
    // The glyphs of a run as shown by showText; false when its font cannot be embedded (then
    // nothing is added).
    bool encode(const QGlyphRun &run, std::vector<PdfTextRun> &runs);
    // The same for glyphs of a font at their baseline starts.
    bool encode(const QRawFont &font, const quint32 *glyphs, const QPointF *positions, qsizetype count,
                std::vector<PdfTextRun> &runs);
    void showText(const PdfTextRun &run, const QPointF &offset, const QColor &color);

    // Writes the fonts, the page tree and the cross-reference table; false on a write error.
    bool finish();
    // Pages begun so far.
    int pageCount() const { return m_pageCount; }

private:
    struct Font;
    int fontOf(const QRawFont &raw);
    int newObject();
    void beginObject(int number);
    void write(const QByteArray &bytes);
    void endPage();
    // Writes the closed pages whose streams are compressed, in order; with wait, all of them.
    void writePages(bool wait);
    void setFill(const QColor &color);
    void appendPoint(std::string &out, const QPointF &p) const;
    void writeFont(Font &font);

    QIODevice *m_out;
    qint64 m_written = 0;
    bool m_ok = true;
    std::vector<qint64> m_offsets; // by object number - 1
    QString m_title, m_creator;
    qreal m_pageHeight = 0; // points
    QPointF m_origin; // top left of the printable area, points from the top left of the page
    QRect m_mediaBox;
    int m_pageCount = 1; // the first page is open from the start
    std::vector<int> m_pages; // page objects
    struct ClosedPage {
        int contents = 0, page = 0;
        std::future<QByteArray> stream;
    };
    std::deque<ClosedPage> m_closed; // pages not written yet
    bool m_compressAside = true;
    class Compressor;
    std::unique_ptr<Compressor> m_compressor; // the worker thread, started with the first page closed
    std::string m_stream; // the page being drawn
    QColor m_fill;
    bool m_fillKnown = false;
    std::vector<std::unique_ptr<Font>> m_fonts;
    QHash<QRawFont, int> m_fontByRaw;
    QHash<QString, int> m_fontByFace;
};
