#pragma once
// A banded report: bands of labels painted page by page onto a printer or a PDF file.
//
// Bands print in this order: the page header at the top of every page (the first page only
// with FirstPageHeader), the title once under it on the first page, the column header on
// every page, then for every record of the report's cursor the group headers whose key
// changed, the detail band and, before a key changes, the group footers; after the last
// record the summary. The page footer closes every page (the last page only with
// LastPageFooter). A band may carry child bands that print right after it and go with it.
//
// Coordinates are report pixels (1/96 inch) from the top left of the printable area; a band's
// top is 0. Fonts are given in points. The cursor is read while the report paints; nothing
// is copied first, so a long list costs no more memory than the cursor itself holds.
//
//   BandReport report;
//   ReportBand *detail = report.addBand(ReportBand::Detail, 19);
//   detail->addLabel(QRectF(0, 0, 100, 17), [](const ReportContext &c) { return ...; });
//   report.setCursor(&cursor);
//   report.exportPdf("/tmp/list.pdf");

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QMarginsF>
#include <QObject>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

class QPagedPaintDevice;
class QPainter;
class QPrinter;
class QWidget;
class BandReport;
class ReportBand;

// The records a report prints. The report reads them in order while it paints.
class ReportCursor {
public:
    virtual ~ReportCursor() = default;
    // Goes to the first record; false when there is none.
    virtual bool first() = 0;
    // Goes to the next record; false after the last.
    virtual bool next() = 0;
    // Number of the current record, counted from 1.
    virtual int recordNumber() const = 0;
};

// What a label or a band hook sees while the report paints.
struct ReportContext {
    const BandReport *report = nullptr;
    int pageNumber = 0; // from 1
    int recordNumber = 0; // current record of the cursor, from 1; 0 outside details
    QDateTime printTime; // when the report started painting
    bool lastPage = false; // the page being closed is the last (page footer only)
    qreal bandTop = 0; // where the band being prepared starts on its page (band hooks only)
};

class ReportLabel {
public:
    using TextFunction = std::function<QString(const ReportContext &)>;

    QString name;
    QRectF bounds; // within the band
    QString text; // shown when no text function is set
    TextFunction textFunction; // computes the text when the label prints
    QFont font; // the band's font unless set by the caller
    bool fontSet = false;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    bool wordWrap = false;
    bool stretch = false; // grows downwards to show all of a wrapped text
    bool fullWidth = false; // spans the whole band (left and width ignored)
    bool anchorRight = false; // keeps its width with its right edge at the band's
    bool enabled = true;
    QColor color = Qt::black;
    // A line along the label's bottom edge, drawn whether or not there is text (a blank to
    // fill in by hand).
    bool bottomRule = false;
    // A box along the label's four edges.
    bool frame = false;

    ReportLabel &setFont(const QFont &f)
    {
        font = f;
        fontSet = true;
        return *this;
    }
    // The text the label prints in this context.
    QString printText(const ReportContext &context) const;
};

class ReportBand {
public:
    enum Kind { Title, PageHeader, ColumnHeader, GroupHeader, Detail, GroupFooter, Summary, PageFooter, Child };
    // Called before the band prints; setting printBand false leaves it out this time.
    using BeforePrint = std::function<void(ReportBand &band, const ReportContext &context, bool &printBand)>;
    // Called once the band has been painted on its page (not when it moved to the next page).
    using AfterPrint = std::function<void(ReportBand &band, const ReportContext &context)>;

    ReportBand(Kind kind, qreal bandHeight)
        : height(bandHeight),
          m_kind(kind)
    {
    }

    Kind kind() const { return m_kind; }
    QString name;
    qreal height;
    bool enabled = true;
    QColor color; // filled behind the labels when valid and not white
    bool topRule = false; // a line along the band's top edge
    bool leftRule = false; // lines along the band's left and right edges
    bool rightRule = false;
    QFont font; // font of labels that have none of their own
    bool fontSet = false;
    BeforePrint beforePrint;
    AfterPrint afterPrint;
    // Starts a new page before the band unless the page holds nothing yet (group headers).
    bool forceNewPage = false;
    // Group headers: printed again at the top of a page that the group runs on to.
    bool repeatOnNewPage = false;
    // Group bands: the key whose change starts a new group (read at the current record).
    std::function<QVariant(const ReportContext &)> groupKey;

    ReportBand &setFont(const QFont &f)
    {
        font = f;
        fontSet = true;
        return *this;
    }
    ReportLabel &addLabel(const QRectF &bounds, const QString &text = QString());
    ReportLabel &addLabel(const QRectF &bounds, ReportLabel::TextFunction textFunction);
    const std::vector<std::unique_ptr<ReportLabel>> &labels() const { return m_labels; }
    ReportLabel *findLabel(const QString &labelName) const;
    // Child bands print right after this band, in order.
    ReportBand *addChild(qreal childHeight);
    // A child band printing before the child now at index (at the end when out of range).
    ReportBand *insertChild(int index, qreal childHeight);
    const std::vector<std::unique_ptr<ReportBand>> &children() const { return m_children; }

private:
    Kind m_kind;
    std::vector<std::unique_ptr<ReportLabel>> m_labels;
    std::vector<std::unique_ptr<ReportBand>> m_children;
};

class BandReport : public QObject {
    Q_OBJECT
public:
    explicit BandReport(QObject *parent = nullptr);
    ~BandReport() override;

    // --- page ---
    QPageLayout::Orientation orientation() const { return m_orientation; }
    void setOrientation(QPageLayout::Orientation orientation) { m_orientation = orientation; }
    // The paper; A4 unless the report asks for another.
    QPageSize::PageSizeId paperSize() const { return m_paperSize; }
    void setPaperSize(QPageSize::PageSizeId paperSize) { m_paperSize = paperSize; }
    // Margins in millimetres (left, top, right, bottom).
    QMarginsF margins() const { return m_margins; }
    void setMargins(const QMarginsF &margins) { m_margins = margins; }
    QPageLayout pageLayout() const;
    // Width of the bands in whole report pixels (the printable width).
    int bandWidth() const;
    qreal pageBodyHeight() const; // printable height in report pixels

    bool firstPageHeader = true; // the page header prints on the first page too
    bool lastPageFooter = true; // the page footer prints on the last page too
    bool printIfEmpty = true; // without records the report still prints its frame
    int copies = 1;

    QString title; // the report's title (REPORTTITLE)
    // Called before every painting run (each print, PDF and preview page request), so that
    // counters and totals a report keeps start afresh. A PDF file is painted once; only a
    // text the direct writer meets and cannot show (a fallback font it cannot embed, a
    // right-to-left text) makes it paint the report again through the painter.
    std::function<void()> beforeRun;
    QFont font; // the report font, the default of every band

    // --- bands ---
    ReportBand *addBand(ReportBand::Kind kind, qreal height);
    const std::vector<std::unique_ptr<ReportBand>> &bands() const { return m_bands; }
    ReportBand *findBand(const QString &name) const;
    // The first band of a kind; none when there is none.
    ReportBand *band(ReportBand::Kind kind) const;

    // --- data ---
    ReportCursor *cursor() const { return m_cursor; }
    void setCursor(ReportCursor *cursor) { m_cursor = cursor; }

    // The time the pages show; the current time when invalid.
    void setPrintTime(const QDateTime &time) { m_fixedTime = time; }

    // --- output ---
    // Paints every page onto the device (a QPrinter or a QPdfWriter); returns the page count.
    int render(QPagedPaintDevice *device);
    // Writes the report as a PDF file; false when the file cannot be written.
    bool exportPdf(const QString &fileName);
    // Prints on the printer as it is set up; false when it cannot be used.
    bool print(QPrinter *printer);
    // Shows the modal print preview.
    void preview(QWidget *parent);
    // Pages of the last render.
    int pageCount() const { return m_pageCount; }

private:
    class Painter;
    bool directPdfDraws(QPagedPaintDevice *metrics) const;
    bool writePdf(const QString &fileName, bool &needsPainter);
    QPageLayout::Orientation m_orientation = QPageLayout::Portrait;
    QPageSize::PageSizeId m_paperSize = QPageSize::A4;
    QMarginsF m_margins{10, 10, 10, 10};
    std::vector<std::unique_ptr<ReportBand>> m_bands;
    ReportCursor *m_cursor = nullptr;
    QDateTime m_fixedTime;
    int m_pageCount = 0;
};

// How previews and print-outs are shown. Programs use the real preview window and the
// default printer; tests install their own to see the report without a screen or a printer.
// The function returns false when the report could not be printed.
using ReportPresenter = std::function<bool(BandReport &report, bool print, QWidget *parent)>;
ReportPresenter setReportPresenter(ReportPresenter presenter);
// Previews (print false) or prints (print true) through the installed presenter.
bool presentReport(BandReport &report, bool print, QWidget *parent);

// Millimetres to report pixels and back.
qreal mmToReportPixels(qreal mm);
