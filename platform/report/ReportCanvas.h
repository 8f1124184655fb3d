#pragma once
// What a band report paints with: a few operations (fill, rule, text laid out beforehand,
// text the device lays out itself) with two back ends. Printing and preview paint with a
// QPainter on the printer; PDF files are written directly (PdfDocument), which gives the
// same pages without the painter's per-glyph and per-page costs.
//
// Coordinates are report pixels (1/96 inch) from the top left of the printable area.

#include "platform/report/PdfDocument.h"

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QTextLayout>
#include <memory>
#include <vector>

class QPagedPaintDevice;
class QPainter;

// A text laid out as QPainter::drawText(rect, flags, text) lays it out.
struct ReportShapedText {
    std::unique_ptr<QTextLayout> layout;
    std::vector<qreal> lineLeft; // where each line starts within the box
    qreal left = 0; // the lines' common box within the label's box
    qreal top = 0;
    qreal width = 0;
    qreal height = 0;
    // The glyphs as a PDF shows them, made once for a text printed again.
    mutable std::vector<PdfTextRun> pdfRuns;
    mutable bool pdfEncoded = false;
};

class ReportCanvas {
public:
    virtual ~ReportCanvas() = default;
    // The device fonts are measured for.
    virtual QPagedPaintDevice *device() const = 0;
    virtual void newPage() = 0;
    // The font (already scaled for the device) and colour of the text that follows.
    virtual void setFont(const QFont &font) = 0;
    // The current font as resolved for the device.
    virtual QFont font() const = 0;
    virtual void setTextColor(const QColor &color) = 0;
    virtual Qt::LayoutDirection layoutDirection() const = 0;
    // Whether laid-out texts may be underlined (else they go to drawText).
    virtual bool underlinesLines() const = 0;
    virtual void fillRect(const QRectF &rect, const QColor &color) = 0;
    // A black rule one pixel wide.
    virtual void drawRule(const QPointF &from, const QPointF &to) = 0;
    // Lays out and draws the text itself.
    virtual void drawText(const QRectF &rect, int flags, const QString &text) = 0;
    // Draws the lines of a laid-out text with the box's top left at origin, clipped when clip is set.
    virtual void drawLines(const ReportShapedText &text, const QPointF &origin, const QRectF *clip) = 0;
    // True when the canvas met something it cannot draw; the run is of no use then.
    virtual bool failed() const { return false; }
};

// Paints with a QPainter that is active on the device.
class PainterCanvas : public ReportCanvas {
public:
    PainterCanvas(QPagedPaintDevice *device, QPainter &painter);
    QPagedPaintDevice *device() const override { return m_device; }
    void newPage() override;
    void setFont(const QFont &font) override;
    QFont font() const override;
    void setTextColor(const QColor &color) override;
    Qt::LayoutDirection layoutDirection() const override;
    bool underlinesLines() const override { return false; }
    void fillRect(const QRectF &rect, const QColor &color) override;
    void drawRule(const QPointF &from, const QPointF &to) override;
    void drawText(const QRectF &rect, int flags, const QString &text) override;
    void drawLines(const ReportShapedText &text, const QPointF &origin, const QRectF *clip) override;

private:
    QPagedPaintDevice *m_device;
    QPainter &m_painter;
};

// Writes a PDF document; the device only measures fonts (nothing is painted on it).
class PdfCanvas : public ReportCanvas {
public:
    PdfCanvas(QPagedPaintDevice *metrics, PdfDocument &pdf);
    QPagedPaintDevice *device() const override { return m_device; }
    void newPage() override;
    void setFont(const QFont &font) override;
    QFont font() const override { return m_font; }
    void setTextColor(const QColor &color) override { m_color = color; }
    Qt::LayoutDirection layoutDirection() const override { return m_direction; }
    bool underlinesLines() const override { return true; }
    void fillRect(const QRectF &rect, const QColor &color) override;
    void drawRule(const QPointF &from, const QPointF &to) override;
    void drawText(const QRectF &rect, int flags, const QString &text) override;
    void drawLines(const ReportShapedText &text, const QPointF &origin, const QRectF *clip) override;
    bool failed() const override { return m_failed; }

private:
    QPagedPaintDevice *m_device;
    PdfDocument &m_pdf;
    QFont m_font;
    QColor m_color = Qt::black;
    Qt::LayoutDirection m_direction;
    bool m_failed = false;
};
