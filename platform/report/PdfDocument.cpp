/*
 * Builds a PDF file by hand and sends it to a QIODevice piece by piece. Drawing calls append
 * operators to one page stream in memory; closing a page hands that stream to be compressed, and
 * finished pages are written out in page order. Text is first encoded into runs of glyph ids,
 * which also notes the glyphs used, and then shown at an offset. Fonts come after the last page,
 * because only then is the set of used glyphs complete. finish() must be the last call: it writes
 * the fonts, the page tree and the table of object offsets.
 */
#include "platform/report/PdfDocument.h"

#include <QDateTime>
#include <QGlyphRun>
#include <QIODevice>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

namespace {

// The constructor reserves these four numbers, so newObject() starts at 5. The page, catalog and
// trailer texts spell them out as "1 0 R" to "4 0 R" and must change with them.
constexpr int kCatalog = 1, kPages = 2, kResources = 3, kInfo = 4;
constexpr qreal kPointsPerPixel = 0.75; // report pixels are 1/96 inch

// Font tables are big-endian. A read that would run past the end gives 0, so a table that is
// absent or too short reads as zeros.
quint16 be16(const QByteArray &b, qsizetype at)
{
    if (at + 2 > b.size())
        return 0;
    return quint16((uchar(b[at]) << 8) | uchar(b[at + 1]));
}

quint32 be32(const QByteArray &b, qsizetype at)
{
    if (at + 4 > b.size())
        return 0;
    return (quint32(uchar(b[at])) << 24) | (quint32(uchar(b[at + 1])) << 16) | (quint32(uchar(b[at + 2])) << 8)
        | quint32(uchar(b[at + 3]));
}

void put16(QByteArray &b, quint16 v)
{
    b.append(char(v >> 8));
    b.append(char(v & 0xff));
}

void put32(QByteArray &b, quint32 v)
{
    put16(b, quint16(v >> 16));
    put16(b, quint16(v & 0xffff));
}

// Overwrites bytes in place, so the array must already reach at + 2.
void set16(QByteArray &b, qsizetype at, quint16 v)
{
    b[at] = char(v >> 8);
    b[at + 1] = char(v & 0xff);
}

void set32(QByteArray &b, qsizetype at, quint32 v)
{
    set16(b, at, quint16(v >> 16));
    set16(b, at + 2, quint16(v & 0xffff));
}

// Adds the table up as big-endian 32-bit words, wrapping on overflow. Missing bytes at the end
// count as zero, so the sum equals that of the padded table in the file: 00 00 00 01 02 gives 1 +
// 0x02000000 = 0x02000001.
quint32 tableChecksum(const QByteArray &table)
{
    quint32 sum = 0;
    for (qsizetype i = 0; i < table.size(); i += 4) {
        quint32 v = 0;
        for (int k = 0; k < 4; ++k)
            v = (v << 8) | (i + k < table.size() ? uchar(table[i + k]) : 0);
        sum += v;
    }
    return sum;
}

// A number as PDF writes it: at most three decimals, no trailing zeros.
template <class Out>
void appendNumber(Out &out, qreal value)
{
    char buffer[32];
    char *const end = buffer + sizeof buffer;
    char *p = end;
    // Rounding to whole thousandths before the sign is taken keeps "-0" out: -0.0004 becomes 0.
    qint64 v = qint64(std::llround(value * 1000));
    const bool negative = v < 0;
    if (negative)
        v = -v;
    int frac = int(v % 1000);
    qint64 whole = v / 1000;
    if (frac) {
        // Counting digits keeps the zeros after the point: 0.05 gives frac 50, cut to 5 with two
        // digits left, so the loop writes "5", then "0", then the point.
        int digits = 3;
        while (frac % 10 == 0) {
            frac /= 10;
            --digits;
        }
        for (int k = 0; k < digits; ++k, frac /= 10)
            *--p = char('0' + frac % 10);
        *--p = '.';
    }
    // Runs at least once, so 0.5 gets its leading zero.
    do {
        *--p = char('0' + whole % 10);
        whole /= 10;
    } while (whole);
    if (negative)
        *--p = '-';
    out.append(p, end - p);
}

// Writes the low 16 bits as four hex digits, the form of both a glyph id and a UTF-16 unit.
template <class Out>
void appendHex4(Out &out, quint32 v)
{
    static const char hex[] = "0123456789ABCDEF";
    const char d[4] = {hex[(v >> 12) & 15], hex[(v >> 8) & 15], hex[(v >> 4) & 15], hex[v & 15]};
    out.append(d, 4);
}

// A glyph position correction between two hex strings: "> -12.3 <".
void appendTenths(std::string &out, qint64 tenths)
{
    // Filled from the back, so the closing " <" goes in first. At most 19 digits, a point, a sign
    // and four bracket characters make 25 of the 32 bytes.
    char buffer[32];
    char *const end = buffer + sizeof buffer;
    char *p = end;
    *--p = '<';
    *--p = ' ';
    const bool negative = tenths < 0;
    quint64 v = quint64(negative ? -tenths : tenths);
    // A whole number gets no decimal: 50 tenths give "> 5 <".
    if (v % 10) {
        *--p = char('0' + v % 10);
        *--p = '.';
    }
    v /= 10;
    do {
        *--p = char('0' + v % 10);
        v /= 10;
    } while (v);
    if (negative)
        *--p = '-';
    *--p = ' ';
    *--p = '>';
    out.append(p, size_t(end - p));
}

// Text for the document's information: UTF-16 with a byte order mark, as a hex string.
QByteArray pdfTextString(const QString &text)
{
    // Works on UTF-16 units, so a character beyond 0xFFFF comes out as its two surrogates. "Hi"
    // gives <FEFF00480069>.
    QByteArray out("<FEFF");
    for (const QChar c : text)
        appendHex4(out, c.unicode());
    out.append('>');
    return out;
}

// The red, green and blue of a colour as PDF writes them, separated by spaces.
void appendColor(std::string &out, const QColor &color)
{
    appendNumber(out, color.redF());
    out.append(1, ' ');
    appendNumber(out, color.greenF());
    out.append(1, ' ');
    appendNumber(out, color.blueF());
}

// The result is the bare zlib stream that /FlateDecode expects. Pages use level 1, font files
// level 6.
QByteArray deflated(const QByteArray &data, int level)
{
    // qCompress puts the length before the zlib stream.
    return qCompress(data, level).mid(4);
}

// The sfnt tables a PDF viewer needs to draw TrueType glyphs by glyph id.
const char *const kKeptTables[] = {"cvt ", "fpgm", "glyf", "head", "hhea", "hmtx", "loca", "maxp", "prep"};

} // namespace

// One embedded face, shared by all its sizes. Its index in m_fonts is what a text run stores;
// encode() marks the used glyphs and writeFont() reads the marks at the end.
struct PdfDocument::Font {
    // The first raw font met for the face; it also supplies the remaining tables and the character
    // map in writeFont().
    QRawFont raw;
    QByteArray resourceName; // "F1"
    int object = 0; // the Type0 font
    int unitsPerEm = 1000;
    int glyphCount = 0;
    std::vector<int> widths; // per glyph, in 1/1000 of the font size
    std::vector<bool> used;
    QByteArray head, hhea, loca, glyf, post;
};

// One thread compressing closed page streams in the order they come (a thread started for
// every page costs about as much as compressing it).
class PdfDocument::Compressor {
public:
    Compressor()
        : m_thread([this] { work(); })
    {
    }
    // Lets the worker finish the queued tasks before joining it. The flag is set under the lock so
    // that the worker cannot miss it between testing its condition and going to sleep.
    ~Compressor()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_one();
        m_thread.join();
    }
    Compressor(const Compressor &) = delete;
    Compressor &operator=(const Compressor &) = delete;

    std::future<QByteArray> add(std::packaged_task<QByteArray()> task)
    {
        // The future has to be taken before the task is moved into the queue.
        std::future<QByteArray> result = task.get_future();
        {
            std::lock_guard lock(m_mutex);
            m_tasks.push_back(std::move(task));
        }
        m_wake.notify_one();
        return result;
    }

private:
    void work()
    {
        for (;;) {
            std::packaged_task<QByteArray()> task;
            {
                std::unique_lock lock(m_mutex);
                m_wake.wait(lock, [this] { return m_stop || !m_tasks.empty(); });
                // An empty queue after the wait means that stop was asked for; while tasks remain
                // they are still run.
                if (m_tasks.empty())
                    return;
                task = std::move(m_tasks.front());
                m_tasks.pop_front();
            }
            // Runs without the lock, so add() does not wait for a page to be compressed.
            task();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::packaged_task<QByteArray()>> m_tasks;
    bool m_stop = false;
    std::thread m_thread; // last: started once the rest is ready
};

PdfDocument::PdfDocument(QIODevice *out, const QPageLayout &layout)
    : m_out(out),
      m_offsets(4, -1)
{
    m_mediaBox = layout.fullRectPoints();
    m_pageHeight = m_mediaBox.height();
    // Where QPdfWriter puts the printable area: whole pixels at its resolution.
    const QRect paint = layout.paintRectPixels(PdfDocument::resolution);
    // From pixels at the document's resolution to points, 72 to the inch.
    m_origin = QPointF(paint.left(), paint.top()) * (72.0 / PdfDocument::resolution);
    // The four bytes above 127 in the second line mark the file as binary for programs that
    // transfer it.
    write(QByteArray("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n"));
    m_stream.reserve(256 * 1024);
}

PdfDocument::~PdfDocument() = default;

// The texts are only kept here; finish() writes them, so they may be set at any time before it.
void PdfDocument::setInfo(const QString &title, const QString &creator)
{
    m_title = title;
    m_creator = creator;
}

// Reserves a number so that other objects can refer to it before it is written. Its offset stays
// -1 until beginObject() is called for it.
int PdfDocument::newObject()
{
    m_offsets.push_back(-1);
    return int(m_offsets.size());
}

void PdfDocument::beginObject(int number)
{
    // Taken before the header goes out, since the offset table must point at the object's number.
    // This holds only while all output passes through write().
    m_offsets[size_t(number - 1)] = m_written;
    write(QByteArray::number(number) + " 0 obj\n");
}

// The first failed or short write stops all later output, and finish() then returns false. Callers
// need not check each write.
void PdfDocument::write(const QByteArray &bytes)
{
    if (!m_ok)
        return;
    if (m_out->write(bytes) != bytes.size()) {
        m_ok = false;
        return;
    }
    m_written += bytes.size();
}

// Turns report pixels, counted down from the printable area's top, into points counted up from the
// bottom of the page. On a page 842 points high with the origin 28 points down, y = 96 gives 842 -
// (28 + 72) = 742.
void PdfDocument::appendPoint(std::string &out, const QPointF &p) const
{
    appendNumber(out, m_origin.x() + p.x() * kPointsPerPixel);
    out.append(1, ' ');
    appendNumber(out, m_pageHeight - (m_origin.y() + p.y() * kPointsPerPixel));
}

// Belongs between two pages: the first page is open from construction and finish() closes the
// last. Called before anything is drawn, it would leave an empty page.
void PdfDocument::newPage()
{
    endPage();
    ++m_pageCount;
}

void PdfDocument::endPage()
{
    // The fastest level: pages a fifth larger than at the default level, eight times smaller
    // than uncompressed.
    ClosedPage closed;
    // Both numbers are fixed now, in page order, although the objects may be written much later.
    closed.contents = newObject();
    closed.page = newObject();
    std::string stream;
    // The swap leaves m_stream empty but with the old capacity, so the next page does not grow its
    // buffer again.
    stream.reserve(m_stream.capacity());
    stream.swap(m_stream);
    // Each page's content starts with the default colour, so the next fill must state its own.
    m_fillKnown = false;
    // The task owns the page text. fromRawData() does not copy it, so the text has to live until
    // the compression is done.
    std::packaged_task<QByteArray()> compress([stream = std::move(stream)] {
        return deflated(QByteArray::fromRawData(stream.data(), qsizetype(stream.size())), 1);
    });
    if (m_compressAside) {
        if (!m_compressor)
            m_compressor = std::make_unique<Compressor>();
        closed.stream = m_compressor->add(std::move(compress));
    } else {
        // Without the worker the page is compressed right here, yet still passed on as a future,
        // so writePages() handles both cases alike.
        closed.stream = compress.get_future();
        compress();
    }
    m_closed.push_back(std::move(closed));
    // A few pages ahead at most: the streams wait in memory until written.
    writePages(m_closed.size() > 8);
}

// Writes closed pages from the front of the queue, so they stay in order. Without wait it stops at
// the first page still being compressed; with wait it blocks until the queue is short.
void PdfDocument::writePages(bool wait)
{
    while (!m_closed.empty()) {
        ClosedPage &closed = m_closed.front();
        if (!wait && m_compressAside && closed.stream.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            return;
        const QByteArray content = closed.stream.get();
        beginObject(closed.contents);
        write("<< /Length " + QByteArray::number(content.size()) + " /Filter /FlateDecode >>\nstream\n");
        write(content);
        write("\nendstream\nendobj\n");
        beginObject(closed.page);
        // QRect's right() and bottom() are one less than left + width and top + height, hence the
        // + 1: a page 595 points wide has right() 594.
        write("<< /Type /Page /Parent 2 0 R /MediaBox [" + QByteArray::number(m_mediaBox.left()) + ' '
              + QByteArray::number(m_mediaBox.top()) + ' ' + QByteArray::number(m_mediaBox.right() + 1) + ' '
              + QByteArray::number(m_mediaBox.bottom() + 1) + "] /Resources 3 0 R /Contents "
              + QByteArray::number(closed.contents) + " 0 R >>\nendobj\n");
        m_pages.push_back(closed.page);
        m_closed.pop_front();
        // Nine waiting pages are cut to four, which gives the worker a head start again. With four
        // or fewer waiting, a call writes just one page, which is why finish() calls in a loop.
        if (wait && m_closed.size() <= 4)
            return;
    }
}

// Leaves the operator out when the colour is already in force. Code that changes or drops the fill
// colour in the stream must clear m_fillKnown.
void PdfDocument::setFill(const QColor &color)
{
    if (m_fillKnown && m_fill == color)
        return;
    m_fill = color;
    m_fillKnown = true;
    appendColor(m_stream, color);
    m_stream.append(" rg\n");
}

void PdfDocument::fillRect(const QRectF &rect, const QColor &color)
{
    setFill(color);
    // The rectangle operator starts at the lower left corner and grows upwards, so the bottom edge
    // is the one to convert.
    appendPoint(m_stream, rect.bottomLeft());
    m_stream.append(1, ' ');
    appendNumber(m_stream, rect.width() * kPointsPerPixel);
    m_stream.append(1, ' ');
    appendNumber(m_stream, rect.height() * kPointsPerPixel);
    m_stream.append(" re f\n");
}

// The q and Q around the line keep its width, cap and stroke colour to itself. The fill colour is
// not touched, so m_fill stays valid. Without flatEnds the square caps reach half the line width
// beyond both ends.
void PdfDocument::drawLine(const QPointF &from, const QPointF &to, qreal width, const QColor &color, bool flatEnds)
{
    m_stream.append("q ");
    appendColor(m_stream, color);
    m_stream.append(" RG ");
    appendNumber(m_stream, width * kPointsPerPixel);
    m_stream.append(flatEnds ? " w 0 J " : " w 2 J ");
    appendPoint(m_stream, from);
    m_stream.append(" m ");
    appendPoint(m_stream, to);
    m_stream.append(" l S Q\n");
}

void PdfDocument::save()
{
    m_stream.append("q\n");
}

// Narrows the clip already in force and paints nothing. Only restore() widens it again, so call
// save() first.
void PdfDocument::clipRect(const QRectF &rect)
{
    appendPoint(m_stream, rect.bottomLeft());
    m_stream.append(1, ' ');
    appendNumber(m_stream, rect.width() * kPointsPerPixel);
    m_stream.append(1, ' ');
    appendNumber(m_stream, rect.height() * kPointsPerPixel);
    m_stream.append(" re W n\n");
}

void PdfDocument::restore()
{
    m_stream.append("Q\n");
    m_fillKnown = false; // the colour set inside is gone
}

// A TrueType face drawn as its tables give it: a face the font engine makes bold or slanted
// itself draws differently from its tables.
static bool embeddable(const QRawFont &raw, const QByteArray &head, const QByteArray &post)
{
    // Weight and slant that the raw font reports but its tables do not are taken as made by the
    // engine. Bold may be confirmed by the macStyle bit or an OS/2 weight of 600 or more, slant by
    // the macStyle bit or a nonzero italic angle in post.
    const QByteArray os2 = raw.fontTable("OS/2");
    const quint16 macStyle = be16(head, 44);
    const bool boldMade = raw.weight() >= QFont::DemiBold && !(macStyle & 1) && be16(os2, 4) < 600;
    const bool slantMade = raw.style() != QFont::StyleNormal && !(macStyle & 2) && be32(post, 4) == 0;
    // 54 bytes is a whole head table; writeFont() changes fields at 8 and 50.
    return !boldMade && !slantMade && head.size() >= 54;
}

// Tells whether fontOf() would accept the face, without adding it to the document. The conditions
// are repeated there and must stay the same in both.
bool PdfDocument::embeds(const QRawFont &raw)
{
    if (!raw.isValid())
        return false;
    const QByteArray head = raw.fontTable("head");
    return embeddable(raw, head, raw.fontTable("post")) && raw.fontTable("hhea").size() >= 36
        && raw.fontTable("maxp").size() >= 6 && !raw.fontTable("loca").isEmpty() && !raw.fontTable("glyf").isEmpty()
        && !raw.fontTable("hmtx").isEmpty();
}

// Gives the face's index in m_fonts, or -1 when it cannot be embedded. The answer is kept by raw
// font and by face, refusals too, so the tables are examined once per face.
int PdfDocument::fontOf(const QRawFont &raw)
{
    auto known = m_fontByRaw.constFind(raw);
    if (known != m_fontByRaw.cend())
        return *known;
    // One font object for a face in every size.
    const QString face = raw.familyName() + QLatin1Char('\n') + raw.styleName() + QLatin1Char('\n')
        + QString::number(raw.weight()) + QLatin1Char('\n') + QString::number(int(raw.style()));
    auto same = m_fontByFace.constFind(face);
    if (same != m_fontByFace.cend()) {
        m_fontByRaw.insert(raw, *same);
        return *same;
    }
    auto font = std::make_unique<Font>();
    font->raw = raw;
    font->head = raw.fontTable("head");
    font->hhea = raw.fontTable("hhea");
    font->loca = raw.fontTable("loca");
    font->glyf = raw.fontTable("glyf");
    font->post = raw.fontTable("post");
    const QByteArray maxp = raw.fontTable("maxp");
    const QByteArray hmtx = raw.fontTable("hmtx");
    int index = -1;
    if (embeddable(raw, font->head, font->post) && font->hhea.size() >= 36 && maxp.size() >= 6
        && !font->loca.isEmpty() && !font->glyf.isEmpty() && !hmtx.isEmpty()) {
        // At least 1, because the scale divides by it.
        font->unitsPerEm = std::max<int>(1, be16(font->head, 18));
        font->glyphCount = be16(maxp, 4);
        // The number of full entries in hmtx, four bytes each. Glyphs beyond them share the last
        // advance, which the loop simply carries on.
        const int metrics = std::max<int>(1, be16(font->hhea, 34));
        const qreal scale = 1000.0 / font->unitsPerEm;
        font->widths.resize(size_t(font->glyphCount));
        quint16 advance = 0;
        for (int g = 0; g < font->glyphCount; ++g) {
            if (g < metrics)
                advance = be16(hmtx, qsizetype(g) * 4);
            // With 2048 units per em, an advance of 1229 becomes 1229 * 1000 / 2048 = 600.
            font->widths[size_t(g)] = int(std::lround(advance * scale));
        }
        font->used.assign(size_t(font->glyphCount), false);
        // Glyph 0, the one shown for missing characters, is part of the font file even when no
        // text uses it.
        font->used[0] = true;
        index = int(m_fonts.size());
        font->resourceName = "F" + QByteArray::number(index + 1);
        // Only the number is taken here; writeFont() writes the object.
        font->object = newObject();
        m_fonts.push_back(std::move(font));
    }
    m_fontByRaw.insert(raw, index);
    m_fontByFace.insert(face, index);
    return index;
}

// An empty run is a success that adds nothing.
bool PdfDocument::encode(const QGlyphRun &run, std::vector<PdfTextRun> &runs)
{
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    if (glyphs.isEmpty())
        return true;
    return encode(run.rawFont(), glyphs.constData(), positions.constData(), glyphs.size(), runs);
}

// Splits glyphs into runs that share a baseline and notes them as used. False means the face or a
// glyph id cannot be embedded; runs is then unchanged.
bool PdfDocument::encode(const QRawFont &raw, const quint32 *glyphs, const QPointF *positions, qsizetype count,
                         std::vector<PdfTextRun> &runs)
{
    if (count <= 0)
        return true;
    const int f = fontOf(raw);
    if (f < 0)
        return false;
    Font &font = *m_fonts[size_t(f)];
    // All ids are checked before the first is marked or written, so a refusal leaves nothing half
    // done.
    for (qsizetype k = 0; k < count; ++k)
        if (glyphs[k] >= quint32(font.glyphCount))
            return false;
    const qreal pixelSize = raw.pixelSize();
    // Rounded to three decimals just as showText() writes the size, so the pen below moves as the
    // viewer's does: 17.7777 pixels give 13.333 points.
    const qreal size = std::llround(pixelSize * kPointsPerPixel * 1000) / 1000.0;
    if (size <= 0)
        return true;
    qsizetype i = 0;
    while (i < count) {
        PdfTextRun out;
        out.font = f;
        out.pixelSize = pixelSize;
        out.origin = positions[i];
        out.glyphs.reserve(size_t(16 + count * 12));
        out.glyphs.append("[<", 2);
        // Where the viewer's pen stands, in points from the run's start.
        qreal pen = 0;
        const qreal y = positions[i].y();
        for (;; ++i) {
            const quint32 g = glyphs[i];
            font.used[g] = true;
            appendHex4(out.glyphs, g);
            pen += font.widths[g] * size / 1000.0;
            // A change of y ends the run. Stepping i here makes the next run start at the glyph on
            // the new baseline.
            if (i + 1 >= count || positions[i + 1].y() != y) {
                ++i;
                break;
            }
            const qreal target = (positions[i + 1].x() - out.origin.x()) * kPointsPerPixel;
            // In tenths of a thousandth of the font size: under a thousandth of a point.
            const qint64 adjust = std::llround((pen - target) * 10000 / size);
            if (adjust != 0) {
                appendTenths(out.glyphs, adjust);
                // The pen keeps what rounding left over, so the next correction makes up for it
                // and errors do not add up along the line.
                pen -= adjust * size / 10000.0;
            }
        }
        out.glyphs.append(">]", 2);
        runs.push_back(std::move(out));
    }
    return true;
}

// The run must come from this document's encode(), since it names its font by index. The same run
// can be shown again at another offset or in another colour.
void PdfDocument::showText(const PdfTextRun &run, const QPointF &offset, const QColor &color)
{
    const Font &font = *m_fonts[size_t(run.font)];
    setFill(color);
    m_stream.append("BT /");
    m_stream.append(font.resourceName.constData(), size_t(font.resourceName.size()));
    m_stream.append(1, ' ');
    appendNumber(m_stream, run.pixelSize * kPointsPerPixel);
    m_stream.append(" Tf 1 0 0 1 ");
    // Where the painter starts the glyphs: cut to whole 64ths of a pixel, as its text engine does.
    const QPointF at = offset + run.origin;
    // For example, 10.02 pixels become 641 / 64 = 10.015625.
    appendPoint(m_stream, QPointF(std::trunc(at.x() * 64) / 64, std::trunc(at.y() * 64) / 64));
    m_stream.append(" Tm ");
    m_stream.append(run.glyphs);
    m_stream.append(" TJ ET\n");
}

// The font file with the glyphs used: unused glyphs are left empty and keep their ids, so the
// text can name glyphs by the font's own ids.
void PdfDocument::writeFont(Font &font)
{
    // Short glyph offsets are stored halved, so offsetOf() doubles them.
    const bool longOffsets = be16(font.head, 50) != 0;
    auto offsetOf = [&](int g) -> quint32 {
        return longOffsets ? be32(font.loca, qsizetype(g) * 4) : quint32(be16(font.loca, qsizetype(g) * 2)) * 2;
    };
    // Composite glyphs need the glyphs they are made of.
    std::vector<int> pending;
    for (int g = 0; g < font.glyphCount; ++g)
        if (font.used[size_t(g)])
            pending.push_back(g);
    while (!pending.empty()) {
        const int g = pending.back();
        pending.pop_back();
        const quint32 start = offsetOf(g), end = offsetOf(g + 1);
        // Skips glyphs that are empty, hold no more than the 10-byte header or reach past the
        // table, and simple glyphs: only a composite has a negative contour count.
        if (end <= start + 10 || end > quint32(font.glyf.size()) || qint16(be16(font.glyf, start)) >= 0)
            continue;
        qsizetype at = start + 10;
        for (;;) {
            if (at + 4 > qsizetype(end))
                break;
            const quint16 flags = be16(font.glyf, at);
            const quint16 component = be16(font.glyf, at + 2);
            // Marking a glyph before queueing it means it is queued only once, so composites that
            // refer to each other still come to an end.
            if (component < font.glyphCount && !font.used[component]) {
                font.used[component] = true;
                pending.push_back(component);
            }
            // A component record is flags and glyph id, then two arguments of one or two bytes
            // each, then an optional scale of 2, 4 or 8 bytes. Flag 0x0020 says that another
            // record follows, so flags 0x0021 mean 4 + 4 bytes and then the next.
            at += 4 + ((flags & 0x0001) ? 4 : 2);
            if (flags & 0x0008)
                at += 2;
            else if (flags & 0x0040)
                at += 4;
            else if (flags & 0x0080)
                at += 8;
            if (!(flags & 0x0020))
                break;
        }
    }
    QByteArray glyf, loca;
    for (int g = 0; g < font.glyphCount; ++g) {
        // Unused glyphs get an entry too. It equals the next one, which marks the glyph as empty.
        put32(loca, quint32(glyf.size()));
        if (!font.used[size_t(g)])
            continue;
        const quint32 start = offsetOf(g), end = offsetOf(g + 1);
        if (end > start && end <= quint32(font.glyf.size())) {
            glyf.append(font.glyf.constData() + start, end - start);
            while (glyf.size() % 4)
                glyf.append('\0');
        }
    }
    // One entry more than there are glyphs, giving the end of the last one.
    put32(loca, quint32(glyf.size()));
    QByteArray head = font.head;
    // Has to be zero while the checksums are taken; the real value is put in once the file is
    // complete.
    set32(head, 8, 0); // checkSumAdjustment
    // The new loca above has four bytes per entry, whatever the original used.
    set16(head, 50, 1); // long offsets

    // The map sorts by tag, the order the table directory requires.
    std::map<QByteArray, QByteArray> tables;
    for (const char *tag : kKeptTables) {
        const QByteArray name(tag);
        QByteArray data = name == "glyf" ? glyf
            : name == "loca"             ? loca
            : name == "head"             ? head
                                         : font.raw.fontTable(tag);
        if (!data.isEmpty())
            tables.emplace(name, std::move(data));
    }
    QByteArray file;
    const quint16 count = quint16(tables.size());
    quint16 entrySelector = 0;
    // Finds the largest power of two not above the table count. For 9 tables entrySelector is 3,
    // searchRange 16 * 8 = 128 and the last field 144 - 128 = 16.
    while ((2u << entrySelector) <= count)
        ++entrySelector;
    const quint16 searchRange = quint16(16u << entrySelector);
    put32(file, 0x00010000);
    put16(file, count);
    put16(file, searchRange);
    put16(file, entrySelector);
    put16(file, quint16(count * 16 - searchRange));
    quint32 offset = 12 + 16 * count;
    for (const auto &[tag, data] : tables) {
        file.append(tag);
        put32(file, tableChecksum(data));
        put32(file, offset);
        put32(file, quint32(data.size()));
        // Directory lengths are the real ones, while offsets allow for the padding added below: 54
        // bytes take up 56.
        offset += quint32((data.size() + 3) & ~3);
    }
    for (const auto &[tag, data] : tables) {
        file.append(data);
        while (file.size() % 4)
            file.append('\0');
    }
    // Looks up where head landed through its directory entry. The whole file must be in place by
    // now, since its checksum goes into the adjustment field.
    qsizetype headAt = 12;
    for (const auto &entry : tables) {
        if (entry.first == "head") {
            set32(file, be32(file, headAt + 8) + 8, 0xB1B0AFBA - tableChecksum(file));
            break;
        }
        headAt += 16;
    }

    const qreal scale = 1000.0 / font.unitsPerEm;
    auto units = [&](qint16 v) {
        QByteArray out;
        appendNumber(out, v * scale);
        return out;
    };
    // A PDF name cannot hold spaces or delimiters as they are, so spaces are dropped and other
    // characters outside letters, digits and "-" become "-".
    QByteArray baseName = (font.raw.familyName() + font.raw.styleName()).toLatin1();
    baseName.replace(' ', "");
    for (char &c : baseName)
        if (!(std::isalnum(uchar(c)) || c == '-'))
            c = '-';
    // A subset font's name starts with six capitals and a plus sign. The last four are the object
    // number in base 26, lowest digit first, so fonts differ: object 30 gives KVEBAA.
    QByteArray tag = "KV";
    for (int k = 0, v = font.object; k < 4; ++k, v /= 26)
        tag.append(char('A' + v % 26));
    baseName = tag + '+' + baseName;

    const int descendant = newObject(), descriptor = newObject(), fontFile = newObject(), toUnicode = newObject();
    beginObject(font.object);
    write("<< /Type /Font /Subtype /Type0 /BaseFont /" + baseName + " /Encoding /Identity-H /DescendantFonts ["
          + QByteArray::number(descendant) + " 0 R] /ToUnicode " + QByteArray::number(toUnicode) + " 0 R >>\nendobj\n");

    // Neighbouring used glyphs share one group that starts with the first id. Glyphs 0, 5 and 6,
    // each 600 wide, give "0 [600] 5 [600 600]".
    QByteArray widths("[");
    for (int g = 0; g < font.glyphCount; ++g) {
        if (!font.used[size_t(g)])
            continue;
        widths.append(QByteArray::number(g) + " [" + QByteArray::number(font.widths[size_t(g)]));
        while (g + 1 < font.glyphCount && font.used[size_t(g + 1)]) {
            ++g;
            widths.append(' ' + QByteArray::number(font.widths[size_t(g)]));
        }
        widths.append("] ");
    }
    widths.append(']');
    beginObject(descendant);
    // With the identity mapping a code in the text is the glyph id itself, which works because the
    // subset keeps the font's ids.
    write("<< /Type /Font /Subtype /CIDFontType2 /BaseFont /" + baseName
          + " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> /FontDescriptor "
          + QByteArray::number(descriptor) + " 0 R /CIDToGIDMap /Identity /W " + widths + " >>\nendobj\n");

    const qint16 ascent = qint16(be16(font.hhea, 4)), descent = qint16(be16(font.hhea, 6));
    beginObject(descriptor);
    write("<< /Type /FontDescriptor /FontName /" + baseName + " /Flags 4 /FontBBox [" + units(qint16(be16(font.head, 36)))
          + ' ' + units(qint16(be16(font.head, 38))) + ' ' + units(qint16(be16(font.head, 40))) + ' '
          + units(qint16(be16(font.head, 42))) + "] /ItalicAngle 0 /Ascent " + units(ascent) + " /Descent "
          + units(descent) + " /CapHeight " + units(ascent) + " /StemV " + units(qint16(be16(font.post, 10)))
          + " /FontFile2 " + QByteArray::number(fontFile) + " 0 R >>\nendobj\n");

    const QByteArray packed = deflated(file, 6);
    beginObject(fontFile);
    write("<< /Length " + QByteArray::number(packed.size()) + " /Length1 " + QByteArray::number(file.size())
          + " /Filter /FlateDecode >>\nstream\n");
    write(packed);
    write("\nendstream\nendobj\n");

    // Each glyph stands for the first character the font's own map gives it.
    QString chars;
    chars.reserve(0x10000);
    // One unit per code, so that a position in the answer is the character. Surrogates are
    // replaced by 0, as pairs would shift the positions after them.
    for (uint uc = 0; uc < 0x10000; ++uc)
        chars.append(QChar(uc >= 0xD800 && uc < 0xE000 ? 0 : uc));
    const QList<quint32> glyphOfChar = font.raw.glyphIndexesForString(chars);
    std::vector<int> charOfGlyph(size_t(font.glyphCount), -1);
    for (qsizetype uc = 0; uc < glyphOfChar.size(); ++uc) {
        const quint32 g = glyphOfChar[uc];
        // The lowest code wins when characters share a glyph: a space that also serves U+00A0 is
        // read back as U+0020.
        if (g < quint32(font.glyphCount) && charOfGlyph[g] < 0 && (uc < 0xD800 || uc >= 0xE000))
            charOfGlyph[g] = int(uc);
    }
    std::vector<std::pair<int, int>> mapped;
    for (int g = 0; g < font.glyphCount; ++g)
        if (font.used[size_t(g)] && charOfGlyph[size_t(g)] >= 0)
            mapped.emplace_back(g, charOfGlyph[size_t(g)]);
    QByteArray cmap("/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                    "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                    "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                    "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n");
    // A bfchar block may hold at most 100 entries, so 250 glyphs give blocks of 100, 100 and 50.
    for (size_t at = 0; at < mapped.size(); at += 100) {
        const size_t count100 = std::min<size_t>(100, mapped.size() - at);
        cmap.append(QByteArray::number(qulonglong(count100)) + " beginbfchar\n");
        for (size_t k = at; k < at + count100; ++k) {
            cmap.append('<');
            appendHex4(cmap, quint32(mapped[k].first));
            cmap.append("> <");
            appendHex4(cmap, quint32(mapped[k].second));
            cmap.append(">\n");
        }
        cmap.append("endbfchar\n");
    }
    cmap.append("endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n");
    beginObject(toUnicode);
    write("<< /Length " + QByteArray::number(cmap.size()) + " >>\nstream\n");
    write(cmap);
    write("\nendstream\nendobj\n");
}

// Closes the last page and writes what had to wait. Call it once, after all drawing; the result
// tells whether all writes succeeded.
bool PdfDocument::finish()
{
    endPage();
    while (!m_closed.empty())
        writePages(true);
    // Must follow the last encode(), because glyphs marked later would be absent from the font
    // file.
    for (auto &font : m_fonts)
        writeFont(*font);

    beginObject(kResources);
    QByteArray fonts;
    for (const auto &font : m_fonts)
        fonts.append(" /" + font->resourceName + ' ' + QByteArray::number(font->object) + " 0 R");
    write("<< /Font <<" + fonts + " >> /ProcSet [/PDF /Text] >>\nendobj\n");

    beginObject(kPages);
    QByteArray kids;
    for (int page : m_pages)
        kids.append(QByteArray::number(page) + " 0 R ");
    write("<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(qulonglong(m_pages.size()))
          + " >>\nendobj\n");

    beginObject(kCatalog);
    write("<< /Type /Catalog /Pages 2 0 R >>\nendobj\n");

    beginObject(kInfo);
    QByteArray info("<<");
    if (!m_title.isEmpty())
        info.append(" /Title " + pdfTextString(m_title));
    if (!m_creator.isEmpty())
        info.append(" /Creator " + pdfTextString(m_creator));
    info.append(" /CreationDate (D:" + QDateTime::currentDateTimeUtc().toString(u"yyyyMMddHHmmss").toLatin1()
                + "Z)");
    write(info + " >>\nendobj\n");

    const qint64 xref = m_written;
    QByteArray table = "xref\n0 " + QByteArray::number(qulonglong(m_offsets.size() + 1)) + "\n0000000000 65535 f \n";
    for (qint64 offset : m_offsets) {
        // Entries must be exactly 20 bytes, as readers find them by position: offset 1234 gives
        // "0000001234 00000 n " and a newline. Numbers reserved but not written are listed as
        // free.
        QByteArray entry = QByteArray::number(std::max<qint64>(0, offset)).rightJustified(10, '0');
        table.append(entry + (offset < 0 ? " 00000 f \n" : " 00000 n \n"));
    }
    write(table);
    write("trailer\n<< /Size " + QByteArray::number(qulonglong(m_offsets.size() + 1))
          + " /Root 1 0 R /Info 4 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n");
    return m_ok;
}
