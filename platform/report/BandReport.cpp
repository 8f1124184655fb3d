#include "platform/report/BandReport.h"

#include "platform/report/ReportCanvas.h"
#include "platform/report/ReportPrinter.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QRawFont>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

constexpr qreal kReportDpi = 96.0;

ReportPresenter &presenterSlot()
{
    static ReportPresenter presenter;
    return presenter;
}

bool defaultPresenter(BandReport &report, bool print, QWidget *parent)
{
    if (!print) {
        report.preview(parent);
        return true;
    }
    if (QPrinterInfo::printerInfo(currentPrinterName()).isNull())
        return false;
    QPrinter printer(QPrinter::HighResolution);
    applyCurrentPrinter(printer);
    return report.print(&printer);
}

// The PDF engine takes two blocks of about 10 MB for every page it closes and frees them
// again. With glibc's default thresholds the heap grows and is trimmed back by that much on
// every page, which costs more than painting the page. Keeping that much free at the top of
// the heap (once per process) lets the blocks be reused.
void keepPageBuffers()
{
#if defined(__GLIBC__)
    static const bool once = [] {
        mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
        return true;
    }();
    Q_UNUSED(once);
#endif
}

} // namespace

qreal mmToReportPixels(qreal mm)
{
    return mm / 25.4 * kReportDpi;
}

// ---------------------------------------------------------------------------------------
// Labels and bands

QString ReportLabel::printText(const ReportContext &context) const
{
    return textFunction ? textFunction(context) : text;
}

ReportLabel &ReportBand::addLabel(const QRectF &bounds, const QString &text)
{
    auto label = std::make_unique<ReportLabel>();
    label->bounds = bounds;
    label->text = text;
    m_labels.push_back(std::move(label));
    return *m_labels.back();
}

ReportLabel &ReportBand::addLabel(const QRectF &bounds, ReportLabel::TextFunction textFunction)
{
    ReportLabel &label = addLabel(bounds, QString());
    label.textFunction = std::move(textFunction);
    return label;
}

ReportLabel *ReportBand::findLabel(const QString &labelName) const
{
    for (const auto &l : m_labels)
        if (l->name == labelName)
            return l.get();
    return nullptr;
}

ReportBand *ReportBand::addChild(qreal childHeight)
{
    m_children.push_back(std::make_unique<ReportBand>(Child, childHeight));
    return m_children.back().get();
}

ReportBand *ReportBand::insertChild(int index, qreal childHeight)
{
    if (index < 0 || index >= int(m_children.size()))
        return addChild(childHeight);
    auto it = m_children.insert(m_children.begin() + index, std::make_unique<ReportBand>(Child, childHeight));
    return it->get();
}

// ---------------------------------------------------------------------------------------
// Painting

class BandReport::Painter {
public:
    Painter(BandReport &report, ReportCanvas &canvas)
        : m_report(report),
          m_device(canvas.device()),
          m_canvas(canvas)
    {
        m_scale = m_device->logicalDpiX() / kReportDpi;
        m_bodyHeight = report.pageBodyHeight();
        m_width = report.bandWidth();
        m_context.report = &report;
        m_context.printTime = report.m_fixedTime.isValid() ? report.m_fixedTime : QDateTime::currentDateTime();
        for (const auto &b : report.m_bands) {
            if (b->kind() == ReportBand::GroupHeader)
                m_groupHeaders << b.get();
            else if (b->kind() == ReportBand::GroupFooter)
                m_groupFooters << b.get();
        }
    }

    int run()
    {
        if (m_report.beforeRun)
            m_report.beforeRun();
        ReportCursor *cursor = m_report.m_cursor;
        bool has = cursor && cursor->first();
        if (!has && !m_report.printIfEmpty)
            return 0;
        startPage();
        QList<QVariant> keys;
        bool firstRecord = true;
        while (has) {
            m_context.recordNumber = cursor->recordNumber();
            const QList<QVariant> now = groupKeys();
            int changed = firstRecord ? 0 : firstChange(keys, now);
            if (!firstRecord && changed >= 0)
                printGroupFooters(changed);
            if (changed >= 0)
                for (int i = changed; i < m_groupHeaders.size(); ++i)
                    printBand(m_groupHeaders[i], i);
            keys = now;
            firstRecord = false;
            for (const auto &b : m_report.m_bands)
                if (b->kind() == ReportBand::Detail)
                    printBand(b.get(), int(m_groupHeaders.size()));
            has = cursor->next();
        }
        if (!firstRecord)
            printGroupFooters(0);
        m_context.recordNumber = 0;
        printBand(m_report.band(ReportBand::Summary));
        endPage(true);
        return m_context.pageNumber;
    }

private:
    // A label's text as laid out for one font, box size and set of flags.
    struct ShapedKey {
        QString text;
        int font = 0;
        qreal width = 0;
        qreal height = 0;
        int flags = 0;
        size_t hash = 0; // of the rest, made once (hashed)
        ShapedKey hashed() &&
        {
            hash = qHashMulti(0, text, font, width, height, flags);
            return std::move(*this);
        }
        bool operator==(const ShapedKey &o) const
        {
            return font == o.font && flags == o.flags && width == o.width && height == o.height && text == o.text;
        }
    };

    struct ShapedKeyHash {
        size_t operator()(const ShapedKey &k) const noexcept { return k.hash; }
    };

    // A text laid out once, kept so that a text printed again (dates, kinds, captions, page
    // furniture) is shaped only once.
    using ShapedText = ReportShapedText;

    QList<QVariant> groupKeys()
    {
        QList<QVariant> keys;
        for (ReportBand *b : m_groupHeaders)
            keys << (b->groupKey ? b->groupKey(m_context) : QVariant());
        return keys;
    }

    static int firstChange(const QList<QVariant> &a, const QList<QVariant> &b)
    {
        for (int i = 0; i < a.size() && i < b.size(); ++i)
            if (a[i] != b[i])
                return int(i);
        return -1;
    }

    void printGroupFooters(int fromLevel)
    {
        for (int i = int(m_groupFooters.size()) - 1; i >= fromLevel; --i)
            printBand(m_groupFooters[i]);
    }

    QFont bandFont(const ReportBand *band, const ReportBand *parent) const
    {
        if (band->fontSet)
            return band->font;
        if (parent && parent->fontSet)
            return parent->font;
        return m_report.font;
    }

    // The font scaled to the device; the same few fonts serve every label, so they are made
    // once per run and keep what the font engine resolved for them.
    const QFont &deviceFont(const QFont &font) const
    {
        auto it = m_deviceFonts.constFind(font);
        if (it == m_deviceFonts.cend()) {
            QFont f = font;
            if (f.pointSizeF() > 0)
                f.setPointSizeF(f.pointSizeF() / m_scale);
            it = m_deviceFonts.insert(font, f);
        }
        return *it;
    }

    // Sets the label's font and colour on the painter unless they are set already.
    void useFont(const QFont &font, const QColor &color)
    {
        const QFont &f = deviceFont(font);
        if (!m_fontSet || !(m_font == font)) {
            m_canvas.setFont(f);
            m_layoutFont = m_canvas.font();
            m_layoutLeading = QFontMetricsF(m_layoutFont).leading();
            m_font = font;
            m_fontSet = true;
            auto id = m_fontIds.constFind(font);
            if (id == m_fontIds.cend())
                id = m_fontIds.insert(font, int(m_fontIds.size()));
            m_fontId = *id;
        }
        if (!m_penSet || m_pen != color) {
            m_canvas.setTextColor(color);
            m_pen = color;
            m_penSet = true;
        }
    }

    QRectF rectOf(const ReportLabel &label) const
    {
        QRectF r = label.bounds;
        if (label.fullWidth) {
            r.setLeft(0);
            r.setWidth(m_width);
        } else if (label.anchorRight) {
            r.moveRight(m_width);
        }
        return r;
    }

    int textFlags(const ReportLabel &label) const
    {
        return int(label.alignment) | (label.wordWrap ? Qt::TextWordWrap : Qt::TextSingleLine);
    }

    // Height the band takes with its stretching labels.
    qreal measure(const ReportBand *band, const QFont &font, QList<QString> &texts) const
    {
        qreal height = band->height;
        for (const auto &l : band->labels()) {
            const QString text = l->enabled ? l->printText(m_context) : QString();
            texts << text;
            if (!l->enabled || !l->stretch || text.isEmpty())
                continue;
            const QFontMetricsF fm(deviceFont(l->fontSet ? l->font : font), m_device);
            const QRectF r = fm.boundingRect(QRectF(0, 0, rectOf(*l).width(), 1e6), textFlags(*l), text);
            height = std::max(height, l->bounds.top() + std::max(r.height(), l->bounds.height()));
        }
        return height;
    }

    struct Piece {
        ReportBand *band;
        QFont font;
        qreal height;
        QList<QString> texts;
    };

    // The band and its enabled children as they will print; empty when it does not print.
    QList<Piece> prepare(ReportBand *band)
    {
        QList<Piece> pieces;
        if (!band || !band->enabled)
            return pieces;
        bool printIt = true;
        m_context.bandTop = m_y;
        if (band->beforePrint)
            band->beforePrint(*band, m_context, printIt);
        if (!printIt)
            return pieces;
        Piece main{band, bandFont(band, nullptr), 0, {}};
        main.height = measure(band, main.font, main.texts);
        pieces << main;
        for (const auto &c : band->children()) {
            if (!c->enabled)
                continue;
            bool printChild = true;
            m_context.bandTop = m_y + total(pieces);
            if (c->beforePrint)
                c->beforePrint(*c, m_context, printChild);
            if (!printChild)
                continue;
            Piece p{c.get(), bandFont(c.get(), band), 0, {}};
            p.height = measure(c.get(), p.font, p.texts);
            pieces << p;
        }
        return pieces;
    }

    static qreal total(const QList<Piece> &pieces)
    {
        qreal h = 0;
        for (const Piece &p : pieces)
            h += p.height;
        return h;
    }

    void paint(const QList<Piece> &pieces)
    {
        for (const Piece &p : pieces) {
            const QRectF area(0, m_y, m_width, p.height);
            if (p.band->color.isValid() && p.band->color != QColor(Qt::white))
                m_canvas.fillRect(area, p.band->color);
            if (p.band->topRule)
                m_canvas.drawRule(QPointF(0, m_y), QPointF(m_width, m_y));
            if (p.band->leftRule)
                m_canvas.drawRule(QPointF(0, m_y), QPointF(0, m_y + p.height));
            if (p.band->rightRule)
                m_canvas.drawRule(QPointF(m_width, m_y), QPointF(m_width, m_y + p.height));
            int i = 0;
            for (const auto &l : p.band->labels()) {
                const QString &text = p.texts.at(i++);
                if (!l->enabled)
                    continue;
                QRectF r = rectOf(*l).translated(0, m_y);
                if (l->stretch)
                    r.setHeight(std::max(r.height(), m_y + p.height - r.top()));
                if (l->bottomRule)
                    m_canvas.drawRule(r.bottomLeft(), r.bottomRight());
                if (l->frame) {
                    m_canvas.drawRule(r.topLeft(), r.topRight());
                    m_canvas.drawRule(r.topLeft(), r.bottomLeft());
                    m_canvas.drawRule(r.topRight(), r.bottomRight());
                    if (!l->bottomRule)
                        m_canvas.drawRule(r.bottomLeft(), r.bottomRight());
                }
                if (text.isEmpty())
                    continue;
                useFont(l->fontSet ? l->font : p.font, l->color);
                drawText(r, textFlags(*l), text);
            }
            m_y += p.height;
            if (p.band->afterPrint)
                p.band->afterPrint(*p.band, m_context);
        }
    }

    // What QPainter::drawText(rect, flags, text) paints, from the text's layout kept for the
    // run. Texts the painter rewrites first (line breaks, tabs, length variants), lines it
    // decorates afterwards and right-to-left texts go to the painter itself.
    void drawText(const QRectF &r, int flags, const QString &text)
    {
        if (!keepsShape(flags, text)) {
            m_canvas.drawText(r, flags, text);
            return;
        }
        const ShapedText &shaped = shape(ShapedKey{asPainterLaysOut(flags, text), m_fontId, r.width(), r.height(), flags}.hashed());
        const QRectF bounds(r.x() + shaped.left, r.y() + shaped.top, shaped.width, shaped.height);
        m_canvas.drawLines(shaped, r.topLeft(), r.contains(bounds) ? nullptr : &r);
    }

    bool keepsShape(int flags, const QString &text) const
    {
        const QFont &f = m_layoutFont;
        const Qt::LayoutDirection direction = m_canvas.layoutDirection();
        if ((f.underline() && !m_canvas.underlinesLines()) || f.overline() || f.strikeOut()
            || direction == Qt::RightToLeft)
            return false;
        if (flags & (Qt::TextDontClip | Qt::TextExpandTabs | Qt::TextShowMnemonic | Qt::TextHideMnemonic
                     | Qt::TextJustificationForced | Qt::TextForceLeftToRight | Qt::TextForceRightToLeft
                     | Qt::TextLongestVariant | Qt::AlignJustify))
            return false;
        if (text.contains(QChar(0x9c)))
            return false;
        // A right-to-left text shifts its right-aligned lines by their trailing blanks.
        return !text.isEmpty() && !(direction == Qt::LayoutDirectionAuto && text.isRightToLeft());
    }

    // The text as the painter rewrites it before its layout: a carriage return and a tab (not
    // expanded) are blanks, a line break is a blank on a single line and a line separator else.
    static QString asPainterLaysOut(int flags, const QString &text)
    {
        const auto rewritten = [](QChar c) { return c == u'\r' || c == u'\t' || c == u'\n'; };
        if (std::none_of(text.cbegin(), text.cend(), rewritten))
            return text;
        QString laidOut = text;
        const bool singleLine = flags & Qt::TextSingleLine;
        for (QChar &c : laidOut) {
            if (c == u'\r' || c == u'\t' || (singleLine && c == u'\n'))
                c = u' ';
            else if (c == u'\n')
                c = QChar::LineSeparator;
        }
        return laidOut;
    }

    const ShapedText &shape(ShapedKey &&key)
    {
        auto it = m_shaped.find(key);
        if (it != m_shaped.end())
            return it->second;
        // Most texts of a long list print once; a text is kept from its second printing on,
        // and neither store grows without bound.
        const bool keep = !m_seen.insert(key.hash);
        if (!keep && m_seen.size() > SeenKeys::limit) {
            m_seen.clear();
            m_seen.insert(key.hash);
        } else if (keep && m_shaped.size() >= 2000) {
            m_shaped.clear();
        }
        ShapedText shaped = layOut(key);
        if (!keep) {
            m_once = std::move(shaped);
            return m_once;
        }
        return m_shaped.emplace(std::move(key), std::move(shaped)).first->second;
    }

    // The laid-out text's place in its box by the box's alignment.
    static void placeInBox(const ShapedKey &key, qreal width, qreal height, ShapedText &s)
    {
        if (key.flags & Qt::AlignBottom)
            s.top = key.height - height;
        else if (key.flags & Qt::AlignVCenter)
            s.top = (key.height - height) / 2;
        if (key.flags & Qt::AlignRight)
            s.left = key.width - width;
        else if (key.flags & Qt::AlignHCenter)
            s.left = (key.width - width) / 2;
        s.width = width;
        s.height = height;
    }

    // Where a line of that advance starts in the box.
    static qreal lineLeft(const ShapedKey &key, qreal advance)
    {
        if (key.flags & Qt::AlignRight)
            return key.width - advance;
        if (key.flags & Qt::AlignHCenter)
            return (key.width - advance) / 2;
        return 0;
    }

    // As the painter lays out a text for a box: lines as wide as the box when wrapping (else
    // unbounded), each on a whole pixel below the one before, none started once the box is full.
    ShapedText layOut(const ShapedKey &key)
    {
        const QFont &font = m_layoutFont;
        ShapedText s;
        s.layout = std::make_unique<QTextLayout>(key.text, font);
        QTextOption option;
        option.setTextDirection(m_canvas.layoutDirection());
        option.setAlignment(Qt::AlignLeft);
        if (key.flags & Qt::TextWrapAnywhere)
            option.setWrapMode(QTextOption::WrapAnywhere);
        s.layout->setTextOption(option);
        s.layout->setCacheEnabled(true);
        const bool wrap = key.flags & (Qt::TextWordWrap | Qt::TextWrapAnywhere);
        const qreal lineWidth = wrap ? std::max<qreal>(0, key.width) : qreal(0x01000000);
        const qreal leading = m_layoutLeading;
        qreal height = -leading;
        qreal width = 0;
        s.layout->beginLayout();
        for (;;) {
            QTextLine line = s.layout->createLine();
            if (!line.isValid())
                break;
            line.setLineWidth(lineWidth);
            height += leading;
            height = std::ceil(height);
            line.setPosition(QPointF(0., height));
            height += line.ascent() + line.descent();
            width = std::max(width, line.naturalTextWidth());
            if (height >= key.height)
                break;
        }
        s.layout->endLayout();
        placeInBox(key, width, height, s);
        for (int i = 0; i < s.layout->lineCount(); ++i) {
            s.lineLeft.push_back(lineLeft(key, s.layout->lineAt(i).horizontalAdvance()));
        }
        return s;
    }

    // openGroups: the group headers (outermost first) whose groups the band belongs to; those
    // that repeat print again on a page the band starts.
    void printBand(ReportBand *band, int openGroups = 0)
    {
        if (!band)
            return;
        const QList<Piece> pieces = prepare(band);
        if (pieces.isEmpty())
            return;
        const qreal h = total(pieces);
        if ((band->forceNewPage && m_y > m_openedTop) || (m_y + h > bottom() && m_y > m_pageTop)) {
            endPage(false);
            startPage();
            for (int i = 0; i < openGroups && i < m_groupHeaders.size(); ++i)
                if (m_groupHeaders[i]->repeatOnNewPage)
                    paint(prepare(m_groupHeaders[i]));
        }
        // A group header that opens a page leaves it empty for the headers of its inner
        // groups: one asking for a new page stays on this one.
        const bool opensPage = band->kind() == ReportBand::GroupHeader && m_y <= m_openedTop;
        paint(pieces);
        if (opensPage)
            m_openedTop = m_y;
    }

    qreal footerHeight()
    {
        if (m_footerHeight < 0)
            m_footerHeight = total(prepareStatic(m_report.band(ReportBand::PageFooter)));
        return m_footerHeight;
    }

    // Footer height without running hooks (the reserve on every page).
    QList<Piece> prepareStatic(ReportBand *band)
    {
        QList<Piece> pieces;
        if (!band || !band->enabled)
            return pieces;
        pieces << Piece{band, {}, band->height, {}};
        for (const auto &c : band->children())
            if (c->enabled)
                pieces << Piece{c.get(), {}, c->height, {}};
        return pieces;
    }

    qreal bottom() { return m_bodyHeight - footerHeight(); }

    void startPage()
    {
        if (m_context.pageNumber > 0)
            m_canvas.newPage();
        ++m_context.pageNumber;
        m_y = 0;
        const int record = m_context.recordNumber;
        m_context.recordNumber = 0;
        if (m_context.pageNumber > 1 || m_report.firstPageHeader)
            paint(prepare(m_report.band(ReportBand::PageHeader)));
        if (m_context.pageNumber == 1)
            paint(prepare(m_report.band(ReportBand::Title)));
        paint(prepare(m_report.band(ReportBand::ColumnHeader)));
        m_context.recordNumber = record;
        m_pageTop = m_y;
        m_openedTop = m_y;
    }

    void endPage(bool last)
    {
        if (last && !m_report.lastPageFooter)
            return;
        m_context.lastPage = last;
        const QList<Piece> pieces = prepare(m_report.band(ReportBand::PageFooter));
        m_y = m_bodyHeight - total(pieces);
        paint(pieces);
        m_context.lastPage = false;
    }

    BandReport &m_report;
    QPagedPaintDevice *m_device;
    ReportCanvas &m_canvas;
    ReportContext m_context;
    QList<ReportBand *> m_groupHeaders, m_groupFooters;
    qreal m_scale = 1;
    qreal m_bodyHeight = 0;
    qreal m_width = 0;
    qreal m_y = 0;
    qreal m_pageTop = 0;
    qreal m_openedTop = 0; // below the group headers that opened the page
    qreal m_footerHeight = -1;
    mutable QHash<QFont, QFont> m_deviceFonts;
    QFont m_font; // the label font last set on the painter (unscaled)
    bool m_fontSet = false;
    QFont m_layoutFont; // m_font as the canvas resolved it for the device
    qreal m_layoutLeading = 0; // its leading
    QHash<QFont, int> m_fontIds; // a number for each label font, part of a text's key
    int m_fontId = 0; // the number of m_font
    std::unordered_map<ShapedKey, ShapedText, ShapedKeyHash> m_shaped; // texts printed more than once
    // Hashes of the keys of texts printed so far: open addressing in a table twice the size
    // it is let grow to (a node per text cost more than the texts' layout).
    struct SeenKeys {
        static constexpr size_t capacity = 1 << 15; // a power of two
        static constexpr size_t limit = 20000;
        std::vector<size_t> cells = std::vector<size_t>(capacity, 0);
        size_t count = 0;
        // Adds the hash; false when it was there.
        bool insert(size_t hash)
        {
            if (hash == 0)
                hash = 1; // 0 marks a free slot
            for (size_t i = (hash ^ (hash >> 17)) & (capacity - 1);; i = (i + 1) & (capacity - 1)) {
                if (cells[i] == hash)
                    return false;
                if (cells[i] == 0) {
                    cells[i] = hash;
                    ++count;
                    return true;
                }
            }
        }
        void clear()
        {
            std::fill(cells.begin(), cells.end(), 0);
            count = 0;
        }
        size_t size() const { return count; }
    };
    SeenKeys m_seen;
    ShapedText m_once; // a text printed for the first time
    QColor m_pen;
    bool m_penSet = false;
};

// ---------------------------------------------------------------------------------------
// Report

BandReport::BandReport(QObject *parent)
    : QObject(parent)
{
    font = QFont(QStringLiteral("Arial"));
    font.setPointSizeF(10);
}

BandReport::~BandReport() = default;

QPageLayout BandReport::pageLayout() const
{
    return QPageLayout(QPageSize(m_paperSize), m_orientation, m_margins, QPageLayout::Millimeter);
}

int BandReport::bandWidth() const
{
    return int(std::floor(mmToReportPixels(pageLayout().paintRect(QPageLayout::Millimeter).width()) + 1e-6));
}

qreal BandReport::pageBodyHeight() const
{
    return mmToReportPixels(pageLayout().paintRect(QPageLayout::Millimeter).height());
}

ReportBand *BandReport::addBand(ReportBand::Kind kind, qreal height)
{
    m_bands.push_back(std::make_unique<ReportBand>(kind, height));
    return m_bands.back().get();
}

ReportBand *BandReport::findBand(const QString &name) const
{
    for (const auto &b : m_bands) {
        if (b->name == name)
            return b.get();
        for (const auto &c : b->children())
            if (c->name == name)
                return c.get();
    }
    return nullptr;
}

ReportBand *BandReport::band(ReportBand::Kind kind) const
{
    for (const auto &b : m_bands)
        if (b->kind() == kind)
            return b.get();
    return nullptr;
}

int BandReport::render(QPagedPaintDevice *device)
{
    m_pageCount = 0;
    if (!device)
        return 0;
    device->setPageLayout(pageLayout());
    keepPageBuffers();
    QPainter painter;
    if (!painter.begin(device))
        return 0;
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(device->logicalDpiX() / kReportDpi, device->logicalDpiY() / kReportDpi);
    PainterCanvas canvas(device, painter);
    Painter p(*this, canvas);
    m_pageCount = p.run();
    painter.end();
    return m_pageCount;
}

// Whether the direct writer can show the text of every font the bands and labels name, as a
// device of the metrics' resolution resolves it. Decided before the bands run, so that a
// report that needs the painter is not run twice.
bool BandReport::directPdfDraws(QPagedPaintDevice *metrics) const
{
    if (QGuiApplication::layoutDirection() == Qt::RightToLeft)
        return false;
    const qreal scale = metrics->logicalDpiX() / kReportDpi;
    QHash<QFont, bool> known; // labels share a few fonts
    const auto draws = [&](const QFont &f) {
        auto it = known.constFind(f);
        if (it != known.cend())
            return *it;
        QFont scaled = f;
        if (scaled.pointSizeF() > 0)
            scaled.setPointSizeF(scaled.pointSizeF() / scale);
        const bool shown = !f.overline() && !f.strikeOut()
            && PdfDocument::embeds(QRawFont::fromFont(QFont(scaled, metrics)));
        known.insert(f, shown);
        return shown;
    };
    const auto bandDraws = [&](const ReportBand &band, const QFont &bandFont) {
        if (!draws(bandFont))
            return false;
        for (const auto &l : band.labels())
            if (l->fontSet && !draws(l->font))
                return false;
        return true;
    };
    if (!draws(font))
        return false;
    for (const auto &b : m_bands) {
        const QFont bandFont = b->fontSet ? b->font : font;
        if (!bandDraws(*b, bandFont))
            return false;
        for (const auto &c : b->children())
            if (!bandDraws(*c, c->fontSet ? c->font : bandFont))
                return false;
    }
    return true;
}

// The report written straight to PDF; false when a text needs the painter (the file is then
// of no use) or the file cannot be written.
bool BandReport::writePdf(const QString &fileName, bool &needsPainter)
{
    needsPainter = false;
    m_pageCount = 0;
    // Fonts are measured for a PDF device of the painter path's resolution; nothing is painted on it.
    QBuffer unused;
    QPdfWriter metrics(&unused);
    metrics.setResolution(PdfDocument::resolution);
    metrics.setPageLayout(pageLayout());
    if (!directPdfDraws(&metrics)) {
        needsPainter = true;
        return false;
    }
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // A page's stream is a block of a few hundred kB, taken and freed for every page.
    keepPageBuffers();
    PdfDocument pdf(&file, pageLayout());
    pdf.setInfo(title, QStringLiteral("Kalvora"));
    PdfCanvas canvas(&metrics, pdf);
    Painter p(*this, canvas);
    const int pages = p.run();
    if (canvas.failed()) {
        needsPainter = true;
        return false;
    }
    if (pages <= 0 || !pdf.finish() || !file.flush())
        return false;
    file.close();
    m_pageCount = pages;
    return file.error() == QFileDevice::NoError;
}

bool BandReport::exportPdf(const QString &fileName)
{
    bool needsPainter = false;
    if (!writePdf(fileName, needsPainter)) {
        if (!needsPainter)
            return false;
        QPdfWriter writer(fileName);
        writer.setResolution(PdfDocument::resolution);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Kalvora"));
        if (render(&writer) <= 0)
            return false;
    }
    const QFileInfo info(fileName);
    return info.exists() && info.size() > 0;
}

bool BandReport::print(QPrinter *printer)
{
    if (!printer)
        return false;
    printer->setCopyCount(std::max(1, copies));
    printer->setDocName(title);
    return render(printer) > 0;
}

void BandReport::preview(QWidget *parent)
{
    QPrinter printer(QPrinter::HighResolution);
    applyCurrentPrinter(printer);
    printer.setPageLayout(pageLayout());
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(title.isEmpty() ? QStringLiteral("Nyomtatási kép") : title);
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter *p) { render(p); });
    dialog.exec();
}

ReportPresenter setReportPresenter(ReportPresenter presenter)
{
    ReportPresenter previous = std::move(presenterSlot());
    presenterSlot() = std::move(presenter);
    return previous;
}

bool presentReport(BandReport &report, bool print, QWidget *parent)
{
    if (presenterSlot())
        return presenterSlot()(report, print, parent);
    return defaultPresenter(report, print, parent);
}
