/*
 * Carries out a report's drawing operations in two ways: one hands them to an active QPainter,
 * which holds the font, colour and clip itself; the other writes them to a PdfDocument and keeps
 * font and colour in its own members. Both place the lines of a text laid out beforehand by the
 * offsets stored with it. The PDF side gives up when it meets text it cannot write: it sets
 * m_failed, which stays set, and drawLines does nothing from then on, so whoever runs the report
 * has to ask failed() at the end.
 */
#include "platform/report/ReportCanvas.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QPagedPaintDevice>
#include <QPainter>
#include <cmath>

// ---------------------------------------------------------------------------------------
// QPainter

PainterCanvas::PainterCanvas(QPagedPaintDevice *device, QPainter &painter)
    : m_device(device),
      m_painter(painter)
{
}

void PainterCanvas::newPage()
{
    m_device->newPage();
}

void PainterCanvas::setFont(const QFont &font)
{
    m_painter.setFont(font);
}

QFont PainterCanvas::font() const
{
    return m_painter.font();
}

void PainterCanvas::setTextColor(const QColor &color)
{
    m_painter.setPen(color);
}

Qt::LayoutDirection PainterCanvas::layoutDirection() const
{
    return m_painter.layoutDirection();
}

void PainterCanvas::fillRect(const QRectF &rect, const QColor &color)
{
    m_painter.fillRect(rect, color);
}

void PainterCanvas::drawRule(const QPointF &from, const QPointF &to)
{
    // The painter's pen also holds the text colour, so it is put back; otherwise texts after a
    // rule would turn black whatever setTextColor had set.
    const QPen pen = m_painter.pen();
    m_painter.setPen(QPen(Qt::black, 1));
    m_painter.drawLine(from, to);
    m_painter.setPen(pen);
}

void PainterCanvas::drawText(const QRectF &rect, int flags, const QString &text)
{
    m_painter.drawText(rect, flags, text);
}

void PainterCanvas::drawLines(const ReportShapedText &text, const QPointF &origin, const QRectF *clip)
{
    if (clip) {
        // Paired with the restore below, which brings back the earlier clip. Intersecting keeps
        // the text inside a clip already in force.
        m_painter.save();
        m_painter.setClipRect(*clip, Qt::IntersectClip);
    }
    // QTextLine::draw adds the line's own position in the layout, so only the box offsets are
    // passed: origin x 100 with lineLeft 12 gives 112.
    for (int i = 0; i < text.layout->lineCount(); ++i)
        text.layout->lineAt(i).draw(&m_painter, QPointF(origin.x() + text.lineLeft[size_t(i)], origin.y() + text.top));
    if (clip)
        m_painter.restore();
}

// ---------------------------------------------------------------------------------------
// PDF

PdfCanvas::PdfCanvas(QPagedPaintDevice *metrics, PdfDocument &pdf)
    : m_device(metrics),
      m_pdf(pdf),
      m_direction(QGuiApplication::layoutDirection())
{
}

void PdfCanvas::newPage()
{
    m_pdf.newPage();
}

void PdfCanvas::setFont(const QFont &font)
{
    // As a painter resolves the font it is given for its device.
    m_font = QFont(font, m_device);
}

void PdfCanvas::fillRect(const QRectF &rect, const QColor &color)
{
    m_pdf.fillRect(rect, color);
}

void PdfCanvas::drawRule(const QPointF &from, const QPointF &to)
{
    m_pdf.drawLine(from, to, 1, Qt::black);
}

void PdfCanvas::drawText(const QRectF &, int, const QString &)
{
    // Texts only the painter lays out (length variants, right-to-left texts) are left to it:
    // the report is written through the painter instead.
    m_failed = true;
}

void PdfCanvas::drawLines(const ReportShapedText &text, const QPointF &origin, const QRectF *clip)
{
    if (m_failed)
        return;
    if (!text.pdfEncoded) {
        // Drops what a broken-off attempt may have left. Run origins are kept relative to the box
        // and the page origin is handed over at showText, so the same runs serve wherever the text
        // is printed again.
        text.pdfRuns.clear();
        for (int i = 0; i < text.layout->lineCount() && !m_failed; ++i) {
            const QTextLine line = text.layout->lineAt(i);
            // Marks where the earlier lines' runs end, so the shift below moves this line's runs
            // alone.
            const qsizetype first = qsizetype(text.pdfRuns.size());
            for (const QGlyphRun &run : line.glyphRuns())
                if (!m_pdf.encode(run, text.pdfRuns))
                    m_failed = true;
            for (size_t k = size_t(first); k < text.pdfRuns.size(); ++k)
                text.pdfRuns[k].origin += QPointF(text.lineLeft[size_t(i)], text.top);
        }
        // Leaves before the clip is saved, so save and restore stay paired, and with pdfEncoded
        // still false, so a partial set of runs is not taken as finished.
        if (m_failed)
            return;
        text.pdfEncoded = true;
    }
    if (clip) {
        m_pdf.save();
        m_pdf.clipRect(*clip);
    }
    for (const PdfTextRun &run : text.pdfRuns)
        m_pdf.showText(run, origin, m_color);
    if (m_font.underline()) {
        // As the painter underlines a line of text: from its start to its advance, rounded
        // down to whole pixels, below the baseline by the font's underline position.
        const QFontMetricsF fm(m_font, m_device);
        const qreal position = fm.underlinePos();
        // An underline position within the descent is kept half a pixel inside it: position 1.2
        // with descent 2.8 gives 2.5, cut to 2.3.
        qreal offset = std::ceil(position) + 0.5;
        if (position <= fm.descent())
            offset = std::min(offset, fm.descent() - 0.5);
        // The ends come from the layout, so it is needed even when the runs are cached. With x
        // 10.7 and advance 20.6 the line goes from 10 to 31.
        for (int i = 0; i < text.layout->lineCount(); ++i) {
            const QTextLine line = text.layout->lineAt(i);
            const qreal x = origin.x() + text.lineLeft[size_t(i)] + line.x();
            const qreal y = origin.y() + text.top + line.y() + line.ascent() + offset;
            m_pdf.drawLine(QPointF(std::floor(x), y), QPointF(std::floor(x + line.horizontalAdvance()), y),
                           fm.lineWidth(), m_color, true);
        }
    }
    if (clip)
        m_pdf.restore();
}
