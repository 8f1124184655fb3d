/*
 * Builds reports out of bands, exports them to PDF in a temporary folder and reads the result back
 * as plain text or as words with positions. A counting cursor supplies record numbers, label
 * callbacks and hooks receive them through the report context, and the text found in the PDF shows
 * what was printed, where and in which order. A shared fixture sets up the usual bands, and tests
 * add groups, child bands, options or hooks before they export. Hooks write to local variables of
 * the test, so those variables have to outlive the last export made with them. Page geometry and
 * the replaceable presenter are checked without a PDF.
 */
#include "platform/report/BandReport.h"
#include "tests/support/TestPdf.h"
#include "tests/support/TestWait.h"

#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Records 1..count; the group key changes every groupSize records.
class CountCursor : public ReportCursor {
public:
    explicit CountCursor(int count)
        : m_count(count)
    {
    }
    // Returns false for a count of 0, which is how the report learns that there is no data. The
    // call counter shows how often a report went through its data from the start.
    bool first() override
    {
        m_cur = 1;
        ++firstCalls;
        return m_count > 0;
    }
    // Steps before it compares, so after the last record the number stands at count + 1 and the
    // result is false.
    bool next() override
    {
        ++m_cur;
        maxRead = std::max(maxRead, m_cur);
        return m_cur <= m_count;
    }
    int recordNumber() const override { return m_cur; }
    int firstCalls = 0;
    int maxRead = 0;

private:
    int m_count;
    // 0 until first() is called; records are numbered from 1.
    int m_cur = 0;
};

using testpdf::pdfText;

// Pages of pdftotext's output (form feeds between pages).
QStringList pages(const QString &text)
{
    // A form feed also follows the last page, so the split leaves an empty piece at the end. Blank
    // pages in the middle are kept, so index i stays page i + 1; a blank page at the end is
    // dropped and shows up as a difference from pageCount().
    QStringList list = text.split(QLatin1Char('\f'));
    while (!list.isEmpty() && list.last().trimmed().isEmpty())
        list.removeLast();
    return list;
}

// One band of each basic kind, with texts the tests can search for. A band's kind decides where it
// prints, not the order of the calls: the summary is added before the page footer, and tests add
// group headers after everything else.
struct Fixture {
    BandReport report;
    // Handed out by addBand() and kept so that tests can change a band; the fixture deletes none
    // of them.
    ReportBand *header, *title, *columns, *detail, *footer, *summary;

    // The report reads the cursor later, during export, so the cursor must outlive the fixture.
    // The tests declare it first for that reason.
    explicit Fixture(ReportCursor *cursor)
    {
        report.setCursor(cursor);
        // A fixed time keeps the clock out of the report.
        report.setPrintTime(QDateTime(QDate(2024, 3, 5), QTime(9, 7)));
        report.title = QStringLiteral("Próbalista");
        header = report.addBand(ReportBand::PageHeader, 20);
        // A label given a function asks it for the text while printing, so one label shows another
        // page number on each page. A label given a string prints the same text each time.
        header->addLabel(QRectF(0, 0, 300, 16),
                         [](const ReportContext &c) { return QStringLiteral("Oldal: %1").arg(c.pageNumber); });
        title = report.addBand(ReportBand::Title, 30);
        title->addLabel(QRectF(0, 0, 700, 28), [](const ReportContext &c) { return c.report->title; });
        columns = report.addBand(ReportBand::ColumnHeader, 20);
        columns->addLabel(QRectF(0, 0, 200, 18), QStringLiteral("Megnevezés"));
        detail = report.addBand(ReportBand::Detail, 19);
        detail->addLabel(QRectF(0, 0, 200, 17),
                         [](const ReportContext &c) { return QStringLiteral("Tétel %1").arg(c.recordNumber); });
        summary = report.addBand(ReportBand::Summary, 20);
        summary->addLabel(QRectF(0, 0, 200, 18), QStringLiteral("Összesen"));
        footer = report.addBand(ReportBand::PageFooter, 20);
        // The text depends on whether more pages follow, so the footer can be worded only once the
        // report knows whether the data has run out on this page.
        footer->addLabel(QRectF(0, 0, 300, 16), [](const ReportContext &c) {
            return c.lastPage ? QStringLiteral("Utolsó lap") : QStringLiteral("Lábléc");
        });
    }
};

} // namespace

TEST(BandReport, PageGeometryFollowsA4AndMargins)
{
    BandReport r;
    // An A4 page is 210 mm wide, less 10 mm on each side: 190 / 25.4 * 96 = 718.1, and the
    // fraction is dropped.
    EXPECT_EQ(r.bandWidth(), 718); // 190 mm
    r.setOrientation(QPageLayout::Landscape);
    // 277 / 25.4 * 96 = 1046.9, which shows that the width is cut and not rounded; rounding would
    // give 1047.
    EXPECT_EQ(r.bandWidth(), 1046); // 277 mm
    // The order is left, top, right, bottom. In landscape the height is 210 mm, and 10 above plus
    // 12 below leave 188 mm for the body.
    r.setMargins(QMarginsF(10, 10, 10, 12));
    EXPECT_NEAR(r.pageBodyHeight(), mmToReportPixels(210 - 22), 1e-6);
    EXPECT_EQ(r.pageLayout().pageSize().id(), QPageSize::A4);
}

TEST(BandReport, LongListFlowsOverPagesWithHeadersAndFooters)
{
    QTemporaryDir dir;
    // 120 rows of 19 pixels make 2280, while a whole A4 page is about 1123 pixels high, so even
    // without margins the list needs a third page.
    CountCursor cursor(120);
    Fixture f(&cursor);
    const QString file = dir.filePath(QStringLiteral("lista.pdf"));
    ASSERT_TRUE(f.report.exportPdf(file));
    const QStringList p = pages(pdfText(file));
    // Compares the pages found in the file with the report's own count. It is fatal because the
    // loop below indexes the pages.
    ASSERT_EQ(p.size(), f.report.pageCount());
    ASSERT_GE(p.size(), 3);
    for (int i = 0; i < p.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(p[i].contains(QStringLiteral("Oldal: %1").arg(i + 1)));
        EXPECT_TRUE(p[i].contains(QStringLiteral("Megnevezés"))); // column header on every page
        EXPECT_EQ(p[i].contains(QStringLiteral("Próbalista")), i == 0); // title once
        const bool last = i == p.size() - 1;
        EXPECT_TRUE(p[i].contains(last ? QStringLiteral("Utolsó lap") : QStringLiteral("Lábléc")));
    }
    // Every record once, in order; the summary after the last one.
    const QString all = p.join(QString());
    // Position in the joined text up to which records have been found. Each search starts where
    // the last match ended, so a record out of order is not found.
    int pos = 0;
    for (int n = 1; n <= 120; ++n) {
        // The word boundary keeps "Tétel 1" from matching the start of "Tétel 10" or "Tétel 100".
        const QRegularExpression re(QStringLiteral("Tétel %1\\b").arg(n));
        const auto m = re.match(all, pos);
        ASSERT_TRUE(m.hasMatch()) << n;
        pos = int(m.capturedEnd());
        // A second match further on would mean that the record was printed twice, for example on
        // both sides of a page break.
        ASSERT_FALSE(re.match(all, pos).hasMatch()) << n;
    }
    // The summary may start right at pos, hence pos - 1. A missing summary gives -1 and fails as
    // well.
    EXPECT_GT(all.indexOf(QStringLiteral("Összesen")), pos - 1);
    // Read once, in order, while painting.
    EXPECT_EQ(cursor.firstCalls, 1);
}

TEST(BandReport, FirstPageHeaderAndLastPageFooterOptions)
{
    QTemporaryDir dir;
    // 80 rows of 19 pixels make 1520, more than one A4 page can hold, so the first and the last
    // page differ.
    CountCursor cursor(80);
    Fixture f(&cursor);
    // Drops the page header from page 1 only; the numbering still counts that page, so the next
    // header says 2.
    f.report.firstPageHeader = false;
    // Drops the footer from the last page only; earlier pages keep the ordinary one.
    f.report.lastPageFooter = false;
    const QString file = dir.filePath(QStringLiteral("o.pdf"));
    ASSERT_TRUE(f.report.exportPdf(file));
    const QStringList p = pages(pdfText(file));
    ASSERT_GE(p.size(), 2);
    EXPECT_FALSE(p.first().contains(QStringLiteral("Oldal:")));
    EXPECT_TRUE(p[1].contains(QStringLiteral("Oldal: 2")));
    EXPECT_FALSE(p.last().contains(QStringLiteral("Utolsó lap")));
    EXPECT_TRUE(p.first().contains(QStringLiteral("Lábléc")));
}

TEST(BandReport, HooksSkipBandsAndDisabledBandsStayOut)
{
    QTemporaryDir dir;
    CountCursor cursor(6);
    Fixture f(&cursor);
    // The hook runs for each record before its band prints and can cancel that one print through
    // the last argument. Here the odd records 1, 3 and 5 remain.
    f.detail->beforePrint = [](ReportBand &, const ReportContext &c, bool &printBand) {
        printBand = c.recordNumber % 2 == 1;
    };
    // Child bands print along with their parent. This one is disabled, so its text must not appear
    // although the title itself prints.
    ReportBand *child = f.title->addChild(20);
    child->addLabel(QRectF(0, 0, 200, 18), QStringLiteral("Nincs tétel"));
    child->enabled = false;
    const QString file = dir.filePath(QStringLiteral("h.pdf"));
    ASSERT_TRUE(f.report.exportPdf(file));
    const QString text = pdfText(file);
    EXPECT_TRUE(text.contains(QStringLiteral("Tétel 1")));
    EXPECT_TRUE(text.contains(QStringLiteral("Tétel 5")));
    // With six records no other number begins with 2, so a plain search is enough.
    EXPECT_FALSE(text.contains(QStringLiteral("Tétel 2")));
    EXPECT_FALSE(text.contains(QStringLiteral("Nincs tétel")));
}

TEST(BandReport, EmptyReportPrintsItsFrameOnOnePage)
{
    QTemporaryDir dir;
    // first() returns false straight away. The title and the footer must still print, and the
    // single page must count as the last one.
    CountCursor cursor(0);
    Fixture f(&cursor);
    const QString file = dir.filePath(QStringLiteral("e.pdf"));
    ASSERT_TRUE(f.report.exportPdf(file));
    const QStringList p = pages(pdfText(file));
    ASSERT_EQ(p.size(), 1);
    EXPECT_TRUE(p[0].contains(QStringLiteral("Próbalista")));
    EXPECT_TRUE(p[0].contains(QStringLiteral("Utolsó lap")));
    EXPECT_FALSE(p[0].contains(QStringLiteral("Tétel")));
}

TEST(BandReport, GroupHeadersAndFootersFollowTheKey)
{
    QTemporaryDir dir;
    CountCursor cursor(7);
    Fixture f(&cursor);
    // Groups of three records; header and footer name the group.
    auto key = [](const ReportContext &c) { return QVariant((c.recordNumber - 1) / 3); };
    // Added after the fixture's bands, yet it prints above the details. The report compares the
    // key from record to record and starts a new group where it changes.
    ReportBand *gh = f.report.addBand(ReportBand::GroupHeader, 20);
    gh->groupKey = key;
    gh->addLabel(QRectF(0, 0, 200, 18), [](const ReportContext &c) {
        return QStringLiteral("Csoport %1 eleje").arg((c.recordNumber - 1) / 3);
    });
    ReportBand *gf = f.report.addBand(ReportBand::GroupFooter, 20);
    // Seven records give the keys 0, 0, 0, 1, 1, 1, 2, so three footers are due. The last group is
    // closed by the end of the data, not by a change of key.
    int footers = 0;
    gf->beforePrint = [&footers](ReportBand &, const ReportContext &, bool &) { ++footers; };
    gf->addLabel(QRectF(0, 0, 200, 18), QStringLiteral("Csoport vége"));
    const QString file = dir.filePath(QStringLiteral("g.pdf"));
    ASSERT_TRUE(f.report.exportPdf(file));
    QString text = pdfText(file);
    // Runs of line breaks and blanks become one blank, so a single string can check the order of
    // headers, rows, footers and summary.
    text.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
    EXPECT_EQ(footers, 3);
    EXPECT_TRUE(text.contains(QStringLiteral("Csoport 0 eleje Tétel 1 Tétel 2 Tétel 3 Csoport vége "
                                             "Csoport 1 eleje Tétel 4 Tétel 5 Tétel 6 Csoport vége "
                                             "Csoport 2 eleje Tétel 7 Csoport vége Összesen")))
        << text.toStdString();
}

// A footer that counts rows from the details' after-print hook sees exactly the rows on its
// page, also when the band that broke the page was measured before the break; every run
// starts its counts afresh.
TEST(BandReport, AfterPrintCountsOnlyRowsOnThePageAndRunsStartAfresh)
{
    QTemporaryDir dir;
    // 90 rows of 19 pixels make 1710, so at least one page break falls among the details.
    CountCursor cursor(90);
    Fixture f(&cursor);
    int printed = 0, runs = 0;
    QList<int> perPage;
    // Runs at the start of each export. Without the reset, perPage would still hold the pages of
    // the first run during the second, and its size would no longer match.
    f.report.beforeRun = [&] {
        ++runs;
        printed = 0;
        perPage.clear();
    };
    // Set once the row has been printed, not when its record is read, so a row moved to the next
    // page does not count on the page before. As records are numbered from 1, the number equals
    // the count of rows so far.
    f.detail->afterPrint = [&](ReportBand &, const ReportContext &c) { printed = c.recordNumber; };
    // Notes the value the footer has just printed, giving one entry for each page.
    f.footer->afterPrint = [&](ReportBand &, const ReportContext &) { perPage << printed; };
    // Starts at 320, to the right of the fixture's footer label, which ends at 300. The function
    // reads the counter at the moment the footer prints.
    f.footer->addLabel(QRectF(320, 0, 300, 16), [&](const ReportContext &) { return QStringLiteral("Eddig %1").arg(printed); });
    for (int run = 1; run <= 2; ++run) {
        const QString file = dir.filePath(QStringLiteral("a%1.pdf").arg(run));
        ASSERT_TRUE(f.report.exportPdf(file));
        const QStringList p = pages(pdfText(file));
        ASSERT_GE(p.size(), 2);
        ASSERT_EQ(perPage.size(), p.size());
        for (int i = 0; i < p.size(); ++i) {
            // The last row number on the page is the count its footer printed.
            const QRegularExpression last(QStringLiteral("Tétel (\\d+)\\b"));
            int lastRow = 0;
            // Goes through all matches and keeps the last one, which is the lowest row on the
            // page.
            for (auto it = last.globalMatch(p[i]); it.hasNext();)
                lastRow = it.next().captured(1).toInt();
            EXPECT_EQ(lastRow, perPage[i]) << i;
            EXPECT_TRUE(p[i].contains(QStringLiteral("Eddig %1").arg(perPage[i]))) << i;
        }
        EXPECT_EQ(perPage.last(), 90);
    }
    EXPECT_EQ(runs, 2);
}

// A PDF file is painted in one run: the hooks see each band once, whatever texts the labels
// print (line breaks, tabs, returns), and a running number shows the same on every export.
TEST(BandReport, PdfRunsEveryBandOnce)
{
    QTemporaryDir dir;
    CountCursor cursor(40);
    Fixture f(&cursor);
    // The first two add up over both exports, while number starts again with each run. If a band
    // were measured in one pass and painted in another, with the hooks called both times, the
    // totals would double.
    int details = 0, groups = 0, number = 0;
    f.report.beforeRun = [&] { number = 0; };
    f.detail->beforePrint = [&](ReportBand &, const ReportContext &, bool &) { ++details; };
    // This label does not wrap, the next one does, so line breaks go through both ways of setting
    // text. Neither may cause a second call of the hooks.
    f.detail->addLabel(QRectF(220, 0, 200, 17), QStringLiteral("fent\nlent\tjobbra\r"));
    ReportLabel &wrapped = f.detail->addLabel(QRectF(440, 0, 200, 17), QStringLiteral("egy\nkettő"));
    wrapped.wordWrap = true;
    ReportBand *gh = f.report.addBand(ReportBand::GroupHeader, 20);
    // Records 1 to 40 give the keys 0 to 3, so four headers are due in each run.
    gh->groupKey = [](const ReportContext &c) { return QVariant((c.recordNumber - 1) / 10); };
    gh->beforePrint = [&](ReportBand &, const ReportContext &, bool &) {
        ++groups;
        ++number;
    };
    gh->addLabel(QRectF(0, 0, 300, 18), [&](const ReportContext &) { return QStringLiteral("Csoport #%1").arg(number); });
    QStringList texts;
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        const QString file = dir.filePath(QStringLiteral("r%1.pdf").arg(run));
        ASSERT_TRUE(f.report.exportPdf(file));
        EXPECT_EQ(details, 40 * run);
        EXPECT_EQ(groups, 4 * run);
        EXPECT_EQ(cursor.firstCalls, run);
        texts << pdfText(file);
        // The fourth group is the last one. "#5" would mean that a header ran twice or that the
        // number was carried over from the run before.
        EXPECT_TRUE(texts.last().contains(QStringLiteral("Csoport #4"))) << texts.last().toStdString();
        EXPECT_FALSE(texts.last().contains(QStringLiteral("Csoport #5")));
    }
    // The second export must read exactly like the first, running numbers included.
    EXPECT_EQ(texts[0], texts[1]);
}

TEST(BandReport, GroupHeaderWithNewPageStartsEachGroupOnAPageOfItsOwn)
{
    QTemporaryDir dir;
    CountCursor cursor(9);
    Fixture f(&cursor);
    ReportBand *gh = f.report.addBand(ReportBand::GroupHeader, 20);
    gh->groupKey = [](const ReportContext &c) { return QVariant((c.recordNumber - 1) / 3); };
    gh->addLabel(QRectF(0, 0, 200, 18), QStringLiteral("Csoport"));
    // Appended first, but it has to print below the band that insertChild(0, ...) puts in front of
    // it a few lines further on.
    ReportBand *note = f.title->addChild(20);
    note->addLabel(QRectF(0, 0, 200, 18), QStringLiteral("Második"));
    ReportBand *first = f.title->insertChild(0, 20);
    first->addLabel(QRectF(0, 0, 200, 18), QStringLiteral("Első"));
    const QString file = dir.filePath(QStringLiteral("n.pdf"));
    ASSERT_TRUE(f.report.exportPdf(file));
    // Before the option is set, all nine records and their three group headers fit on one page.
    EXPECT_EQ(f.report.pageCount(), 1);
    QString text = pdfText(file);
    EXPECT_LT(text.indexOf(QStringLiteral("Első")), text.indexOf(QStringLiteral("Második")));
    // The same report is exported again with just this option changed. Three groups must give
    // three pages, not four: the first group stays on the page that the title has already opened.
    gh->forceNewPage = true;
    ASSERT_TRUE(f.report.exportPdf(file));
    const QStringList p = pages(pdfText(file));
    ASSERT_EQ(p.size(), 3);
    // Records 3 and 4 lie on either side of the first change of key, so they must be on different
    // pages.
    EXPECT_TRUE(p[0].contains(QStringLiteral("Tétel 3")));
    EXPECT_TRUE(p[1].contains(QStringLiteral("Tétel 4")));
    EXPECT_TRUE(p[2].contains(QStringLiteral("Tétel 9")));
}

TEST(BandReport, RepeatingGroupHeaderOpensEveryPageItsGroupRunsOnTo)
{
    QTemporaryDir dir;
    // Two outer groups of 60 records, an inner group per 30.
    CountCursor cursor(120);
    Fixture f(&cursor);
    // Added before the inner header, so it is the outer level. Its key changes at record 61, while
    // the inner key changes at 31, 61 and 91.
    ReportBand *outer = f.report.addBand(ReportBand::GroupHeader, 20);
    outer->groupKey = [](const ReportContext &c) { return QVariant((c.recordNumber - 1) / 60); };
    // The + 1 makes the names start at 1: record 60 gives 59 / 60 + 1 = 1, record 61 gives 2.
    outer->addLabel(QRectF(0, 0, 200, 18), [](const ReportContext &c) {
        return QStringLiteral("Külső %1").arg((c.recordNumber - 1) / 60 + 1);
    });
    ReportBand *inner = f.report.addBand(ReportBand::GroupHeader, 20);
    inner->groupKey = [](const ReportContext &c) { return QVariant((c.recordNumber - 1) / 30); };
    inner->addLabel(QRectF(0, 0, 200, 18), [](const ReportContext &c) {
        return QStringLiteral("Belső %1").arg((c.recordNumber - 1) / 30 + 1);
    });
    // Set on the inner header only, so the outer one serves as the counterexample on pages that
    // begin in the middle of a group.
    inner->repeatOnNewPage = true;
    const QString file = dir.filePath(QStringLiteral("r.pdf"));
    ASSERT_TRUE(f.report.exportPdf(file));
    const QStringList p = pages(pdfText(file));
    ASSERT_GE(p.size(), 3);
    // Starts at the second page, because the first one opens with both headers in any case.
    for (int i = 1; i < p.size(); ++i) {
        SCOPED_TRACE(i);
        // The inner group of the page's first record heads it; the outer one does not repeat
        // unless its group starts there.
        const QRegularExpressionMatch first = QRegularExpression(QStringLiteral("Tétel (\\d+)")).match(p[i]);
        ASSERT_TRUE(first.hasMatch());
        const int record = first.captured(1).toInt();
        // Worked out from the record number in the same way as the label's text: if a page starts
        // with record 52, 51 / 30 + 1 gives group 2.
        const QString belso = QStringLiteral("Belső %1").arg((record - 1) / 30 + 1);
        ASSERT_TRUE(p[i].contains(belso));
        // The repeated header must stand above the first row, not just somewhere on the page.
        EXPECT_LT(p[i].indexOf(belso), first.capturedStart());
        // Looks only at the text above the first row. The outer name belongs there when that row
        // is record 1 or 61, the two for which the remainder is 0.
        EXPECT_EQ(p[i].left(first.capturedStart()).contains(QStringLiteral("Külső")), (record - 1) % 60 == 0);
    }

    // An inner header asking for a new page stays under the outer header that opened the page.
    inner->repeatOnNewPage = false;
    inner->forceNewPage = true;
    // At record 61 both headers ask for a new page at once, but only one break may follow; a
    // second would leave the outer header alone on a page.
    outer->forceNewPage = true;
    ASSERT_TRUE(f.report.exportPdf(file));
    const QStringList q = pages(pdfText(file));
    // Four inner groups of 30 rows, 570 pixels each, fit on one page apiece.
    ASSERT_EQ(q.size(), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(q[i].contains(QStringLiteral("Belső %1").arg(i + 1)));
        // The last record of each inner group: 30, 60, 90 and 120.
        EXPECT_TRUE(q[i].contains(QStringLiteral("Tétel %1").arg(i * 30 + 30)));
        // Outer groups begin with records 1 and 61, which open the first and the third page.
        EXPECT_EQ(q[i].contains(QStringLiteral("Külső")), i % 2 == 0);
    }
}

TEST(BandReport, UnwritableFileFails)
{
    CountCursor cursor(1);
    Fixture f(&cursor);
    // exportPdf() has to report a file it cannot create through its result.
    EXPECT_FALSE(f.report.exportPdf(QStringLiteral("/nonexistent-folder/x.pdf")));
}

TEST(BandReport, PresenterCanBeReplaced)
{
    CountCursor cursor(1);
    Fixture f(&cursor);
    QList<bool> calls;
    // Stands in for the real presenter: it opens no window and notes whether printing or a preview
    // was asked for. Its result is what presentReport() returns.
    ReportPresenter previous = setReportPresenter([&calls](BandReport &, bool print, QWidget *) {
        calls << print;
        return true;
    });
    EXPECT_TRUE(presentReport(f.report, false, nullptr));
    EXPECT_TRUE(presentReport(f.report, true, nullptr));
    // Must be put back before the test ends, because the replacement holds a reference to the
    // local list. The checks above are not fatal, so this line is reached even when one of them
    // fails.
    setReportPresenter(previous);
    EXPECT_EQ(calls, (QList<bool>{false, true}));
}

// Fonts a hook sets take effect on that record only: the label's own large font on odd
// records, the band's font (changed half way) on the others.
TEST(BandReport, FontsSetByHooksFollowEachRecord)
{
    QTemporaryDir dir;
    CountCursor cursor(6);
    Fixture f(&cursor);
    f.detail->setFont(QFont(QStringLiteral("Arial"), 8));
    // The fixture's "Tétel" label. The band owns it through a smart pointer, so this plain pointer
    // is good only as long as the label stays in the band.
    ReportLabel *label = f.detail->labels().front().get();
    // Decides the fonts anew for each record. Clearing fontSet sends the label back to the band's
    // font; without that, the 12-point font of an odd record would stay on for the even one after
    // it.
    f.detail->beforePrint = [label, band = f.detail](ReportBand &, const ReportContext &c, bool &) {
        label->fontSet = false;
        if (c.recordNumber % 2 == 1)
            label->setFont(QFont(QStringLiteral("Arial"), 12));
        // Records 1 to 3 get 8 points and 4 to 6 get 6. Only the even ones show it, as the odd
        // ones use the label's own 12 points.
        band->font.setPointSizeF(c.recordNumber > 3 ? 6 : 8);
    };
    const QString file = dir.filePath(QStringLiteral("f.pdf"));
    ASSERT_TRUE(f.report.exportPdf(file));
    QMap<QString, double> heights;
    QString previous;
    for (const testpdf::PdfWord &w : testpdf::pdfWords(file)) {
        // The word after "Tétel" is the record number, so it serves as the key, and its height
        // stands in for the size of the font.
        if (previous == QStringLiteral("Tétel"))
            heights[w.text] = w.yMax - w.yMin;
        previous = w.text;
    }
    ASSERT_EQ(heights.size(), 6);
    // Even the closest pair, 12 against 8 points, differs by a factor of 1.5, which leaves room
    // above the limit of 1.3.
    for (const QString &odd : {QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("5")})
        for (const QString &even : {QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("6")})
            EXPECT_GT(heights[odd], 1.3 * heights[even]) << qPrintable(odd) << " " << qPrintable(even);
    // Record 2 prints at 8 points and record 4 at 6, a ratio of 1.33.
    EXPECT_GT(heights[QStringLiteral("2")], 1.2 * heights[QStringLiteral("4")]);
    EXPECT_NEAR(heights[QStringLiteral("4")], heights[QStringLiteral("6")], 0.01);
    EXPECT_NEAR(heights[QStringLiteral("1")], heights[QStringLiteral("5")], 0.01);
}

// A text printed on every record lies where its own label puts it, whether it is printed for
// the first time or again: the same text in boxes of other widths, alignments and fonts, a
// wrapped text, and a text too wide for its box.
TEST(BandReport, RepeatedTextsFollowTheirOwnLabels)
{
    QTemporaryDir dir;
    CountCursor cursor(5);
    Fixture f(&cursor);
    // Turns off the fixture's own label so that the boxes below have the band to themselves.
    f.detail->labels().front()->enabled = false;
    f.detail->height = 60;
    const QString same = QStringLiteral("Ismétlődő");
    // The boxes stand side by side without overlapping, so sorting the printed words from left to
    // right gives them back in this order.
    struct Case {
        qreal left, width;
        Qt::Alignment alignment;
        qreal points;
    } cases[] = {
        {0, 150, Qt::AlignLeft, 9},
        {160, 150, Qt::AlignRight, 9}, // same text, font and width; other alignment
        {320, 200, Qt::AlignRight, 9}, // other width
        {530, 180, Qt::AlignHCenter, 14}, // other font
    };
    // setFont() returns the label itself, so the alignment can be set in the same statement.
    for (const Case &c : cases)
        f.detail->addLabel(QRectF(c.left, 0, c.width, 24), same).setFont(QFont(QStringLiteral("Arial"), c.points)).alignment =
            c.alignment | Qt::AlignTop;
    // The text is far too long for one line of 90 pixels; with stretch on, the box may grow beyond
    // its 14 pixels instead of cutting the text off.
    ReportLabel &wrapped = f.detail->addLabel(QRectF(0, 26, 90, 14), QStringLiteral("Több sorba törő hosszú szöveg"));
    wrapped.wordWrap = true;
    wrapped.stretch = true;
    f.detail->addLabel(QRectF(300, 26, 20, 14), QStringLiteral("Túlnyúló"));
    const QString file = dir.filePath(QStringLiteral("ism.pdf"));
    ASSERT_TRUE(f.report.exportPdf(file));
    // Everything below compares vertical positions, which mean something only if all records lie
    // on one page.
    ASSERT_EQ(f.report.pageCount(), 1);

    const QList<testpdf::PdfWord> words = testpdf::pdfWords(file);
    // The four labels of each record: the words of one record lie within a few points.
    QList<testpdf::PdfWord> all;
    for (const testpdf::PdfWord &w : words)
        if (w.text == same)
            all << w;
    std::sort(all.begin(), all.end(),
              [](const testpdf::PdfWord &a, const testpdf::PdfWord &b) { return a.yMin < b.yMin; });
    QList<QList<testpdf::PdfWord>> records;
    for (const testpdf::PdfWord &w : all) {
        // A word more than 10 points below the first one of the current record starts a new
        // record. Tops within a record differ a little because of the 14-point font, while records
        // are at least 60 pixels, or 45 points, apart.
        if (records.isEmpty() || w.yMin > records.last().first().yMin + 10)
            records << QList<testpdf::PdfWord>();
        records.last() << w;
    }
    ASSERT_EQ(records.size(), 5);
    for (QList<testpdf::PdfWord> &rec : records)
        std::sort(rec.begin(), rec.end(), [](const testpdf::PdfWord &a, const testpdf::PdfWord &b) {
            return a.xMin < b.xMin;
        });
    // The left margin of 10 mm in points, about 28.35. Word positions are measured from the edge
    // of the page, label boxes from the margin.
    const double margin = 10 / 25.4 * 72;
    const double pt = 0.75; // report pixels to points
    const testpdf::PdfWord &first = records.first()[0];
    for (int r = 0; r < records.size(); ++r) {
        SCOPED_TRACE(r + 1);
        const QList<testpdf::PdfWord> &rec = records[r];
        ASSERT_EQ(rec.size(), 4);
        EXPECT_NEAR(rec[0].xMin, margin, 1);
        // The second box runs from 160 to 310 and is aligned right, so the word has to end at 310
        // pixels, or 232.5 points, from the margin. The third ends at 320 + 200 = 520 in the same
        // way.
        EXPECT_NEAR(rec[1].xMax, margin + 310 * pt, 1);
        EXPECT_NEAR(rec[2].xMax, margin + 520 * pt, 1);
        // The middle of the last box: 530 + 180 / 2 = 620.
        EXPECT_NEAR((rec[3].xMin + rec[3].xMax) / 2, margin + 620 * pt, 1);
        // 14 points against 9 is a ratio of 1.56. If the text were reused with the wrong font, the
        // two heights would be equal.
        EXPECT_GT(rec[3].yMax - rec[3].yMin, 1.4 * (rec[0].yMax - rec[0].yMin));
        // Where the first record printed them, one record lower.
        const double down = rec[0].yMin - first.yMin;
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(rec[i].xMin, records.first()[i].xMin, 0.01) << i;
            EXPECT_NEAR(rec[i].yMin - down, records.first()[i].yMin, 0.01) << i;
        }
    }
    // The wrapped text shows all its words on every record, on the same lines each time.
    QList<QList<double>> wrappedTops;
    // "Több" opens a new list and the other four words of the wrapped text join the latest one, so
    // each list holds the tops of one record's words.
    for (const testpdf::PdfWord &w : words)
        if (w.text == QStringLiteral("Több")) {
            wrappedTops << QList<double>();
            wrappedTops.last() << w.yMin;
        } else if (!wrappedTops.isEmpty()
                   && QStringList{QStringLiteral("sorba"), QStringLiteral("törő"), QStringLiteral("hosszú"),
                                  QStringLiteral("szöveg")}
                          .contains(w.text)) {
            wrappedTops.last() << w.yMin;
        }
    ASSERT_EQ(wrappedTops.size(), 5);
    for (const QList<double> &tops : wrappedTops) {
        // Five words in each record: none may be lost when the text is broken into lines.
        ASSERT_EQ(tops.size(), 5);
        EXPECT_GT(tops.last(), tops.first() + 5); // more than one line
        for (int i = 1; i < 5; ++i)
            EXPECT_NEAR(tops[i] - tops[0], wrappedTops.first()[i] - wrappedTops.first()[0], 0.01) << i;
    }
}

// Labels print as the painter's own drawText prints the same text in the same box: one word
// after another where it would put them.
TEST(BandReport, LabelsPrintAsThePainterDrawsText)
{
    struct Case {
        QRectF box;
        // Alignment and wrapping together in the form drawText() takes; for the labels the two are
        // taken apart again below.
        int flags;
        const char *text;
    } cases[] = {
        {QRectF(0, 0, 200, 20), Qt::AlignLeft | Qt::AlignTop, "Balra igazított szöveg"},
        {QRectF(0, 30, 300, 20), Qt::AlignRight | Qt::AlignTop, "Jobbra igazított"},
        {QRectF(0, 60, 300, 20), Qt::AlignRight | Qt::AlignTop, "Szóközzel a végén   "},
        {QRectF(0, 90, 400, 20), Qt::AlignHCenter | Qt::AlignTop, "Középre igazított"},
        {QRectF(0, 120, 300, 40), Qt::AlignRight | Qt::AlignBottom, "Lent jobbra"},
        {QRectF(0, 170, 300, 40), Qt::AlignLeft | Qt::AlignVCenter, "Középen balra"},
        {QRectF(0, 220, 90, 80), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
         "Több sorba törő, jó hosszú szöveg középre"},
        {QRectF(0, 310, 90, 30), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
         "Több sorba törő szöveg kis dobozban, levágva"},
        {QRectF(0, 350, 40, 20), Qt::AlignLeft | Qt::AlignTop, "Túlnyúló felirat"},
        {QRectF(400, 380, 100, 20), Qt::AlignRight | Qt::AlignTop, "Ismétlődő"},
        {QRectF(400, 400, 100, 20), Qt::AlignRight | Qt::AlignTop, "Ismétlődő"},
        {QRectF(400, 420, 100, 20), Qt::AlignRight | Qt::AlignTop, "Ismétlődő"},
        // Breaks, returns and tabs as the painter rewrites them.
        {QRectF(0, 450, 300, 50), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, "Első sor\nmásodik\r\nsor"},
        {QRectF(0, 510, 300, 20), Qt::AlignRight | Qt::AlignTop, "Egy\tsorban\nmarad"},
        {QRectF(0, 540, 300, 50), Qt::AlignHCenter | Qt::AlignBottom | Qt::TextWordWrap, "Fent\n\nlent"},
    };
    const QFont font(QStringLiteral("Arial"), 9);
    QTemporaryDir dir;

    // One record prints the band once. There is no title or page header here, so the boxes are
    // measured from the top of the page body, just as in the painter's drawing.
    CountCursor cursor(1);
    BandReport report;
    report.setCursor(&cursor);
    report.font = font;
    ReportBand *band = report.addBand(ReportBand::Detail, 600);
    for (const Case &c : cases) {
        ReportLabel &l = band->addLabel(c.box, QString::fromUtf8(c.text));
        // The masks keep just the alignment bits, as the wrap flag goes into a field of its own.
        l.alignment = Qt::Alignment(c.flags & (Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask));
        l.wordWrap = c.flags & Qt::TextWordWrap;
    }
    const QString reportFile = dir.filePath(QStringLiteral("band.pdf"));
    ASSERT_TRUE(report.exportPdf(reportFile));

    const QString painterFile = dir.filePath(QStringLiteral("painter.pdf"));
    {
        // The block makes sure that the painter and then the writer are destroyed, which finishes
        // the PDF, before the file is read back.
        QPdfWriter writer(painterFile);
        writer.setResolution(600);
        writer.setPageLayout(report.pageLayout());
        QPainter p(&writer);
        // The boxes are given in pixels of 1/96 inch. At 600 dots per inch the factor is 6.25, and
        // scaling the painter lets it use the same numbers as the labels.
        const qreal scale = writer.logicalDpiX() / 96.0;
        p.scale(scale, writer.logicalDpiY() / 96.0);
        QFont f = font;
        // The painter's scaling enlarges the font too, so the size is divided by the factor first:
        // 9 / 6.25 = 1.44 points, which come out as 9 again.
        f.setPointSizeF(font.pointSizeF() / scale);
        p.setFont(f);
        p.setPen(Qt::black);
        // Text that does not wrap is drawn as a single line, where the painter treats a line break
        // as a blank. Labels without wordWrap have to do the same, as the "Egy\tsorban\nmarad"
        // case checks.
        for (const Case &c : cases)
            p.drawText(c.box, c.flags | (c.flags & Qt::TextWordWrap ? 0 : int(Qt::TextSingleLine)),
                       QString::fromUtf8(c.text));
    }

    const QList<testpdf::PdfWord> printed = testpdf::pdfWords(reportFile);
    const QList<testpdf::PdfWord> drawn = testpdf::pdfWords(painterFile);
    // Guards against an empty comparison: if no words could be read from either file, the loop
    // would pass without checking anything.
    ASSERT_GT(drawn.size(), 30);
    // Fatal, because the loop uses one index for both lists.
    ASSERT_EQ(printed.size(), drawn.size());
    for (qsizetype i = 0; i < drawn.size(); ++i) {
        SCOPED_TRACE(drawn[i].text.toStdString());
        EXPECT_EQ(printed[i].text, drawn[i].text);
        // The left and right edges of each word are both compared, so a difference in font size or
        // spacing shows as well as a shift.
        EXPECT_NEAR(printed[i].xMin, drawn[i].xMin, 0.01);
        EXPECT_NEAR(printed[i].xMax, drawn[i].xMax, 0.01);
        EXPECT_NEAR(printed[i].yMin, drawn[i].yMin, 0.01);
        EXPECT_NEAR(printed[i].yMax, drawn[i].yMax, 0.01);
    }
}
