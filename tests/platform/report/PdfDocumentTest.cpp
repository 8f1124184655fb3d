// Reports written straight to PDF read back as the painter's PDF of the same report reads.

#include "platform/report/BandReport.h"
#include "platform/report/PdfDocument.h"
#include "tests/platform/report/ReportTestSupport.h"
#include "tests/support/TestPdf.h"
#include "tests/support/TestWait.h"

#include <QBuffer>
#include <QGlyphRun>
#include <QPdfWriter>
#include <QTextLayout>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct ToolOutput {
    // Stays -1 only until runTool fills it in; the test that checks it expects 0.
    int exitCode = -1;
    QString out, err;
};

// Runs a command-line PDF tool to its end and returns its exit code and both output streams,
// decoded as UTF-8 so that Hungarian titles can be compared.
ToolOutput runTool(const QString &program, const QStringList &arguments)
{
    QProcess p;
    p.start(program, arguments);
    // Also false when the program can't be started. The failure is recorded but the function goes
    // on, so the caller's own checks still run on whatever was collected.
    EXPECT_TRUE(p.waitForFinished(testwait::ProgramTimeoutMs)) << program.toStdString();
    return ToolOutput{p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
                      QString::fromUtf8(p.readAllStandardError())};
}

QFont sampleFont(const char *family, qreal points, bool bold = false, bool underline = false)
{
    QFont f(QString::fromLatin1(family));
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setUnderline(underline);
    return f;
}

// What band reports use: faces and sizes, bold and underlined fonts, colours, rules, groups,
// wrapped, stretched, aligned and clipped texts, Hungarian letters, texts printed once and
// again, over several pages.
struct SampleReport {
    // Declared before the report, which is given a pointer to it: members are destroyed in reverse
    // order, so the cursor outlives the report.
    RowsCursor cursor;
    BandReport report;

    explicit SampleReport(int rows)
        : cursor(rows)
    {
        report.setCursor(&cursor);
        report.setPrintTime(QDateTime(QDate(2026, 12, 15), QTime(8, 30)));
        report.title = QStringLiteral("Főszámok árvíztűrő listája");
        report.font = sampleFont("Arial", 9);
        ReportBand *header = report.addBand(ReportBand::PageHeader, 24);
        header->setFont(sampleFont("Times New Roman", 8));
        header->addLabel(QRectF(0, 0, 200, 16), QStringLiteral("Aláhúzott fejléc")).setFont(
            sampleFont("Times New Roman", 8, false, true));
        // Computed from the context when the label prints, so one label gives a different text on
        // each page.
        ReportLabel &page = header->addLabel(QRectF(0, 0, 150, 16), [](const ReportContext &c) {
            return QStringLiteral("%1. oldal").arg(c.pageNumber);
        });
        page.anchorRight = true;
        page.alignment = Qt::AlignRight | Qt::AlignTop;
        ReportBand *title = report.addBand(ReportBand::Title, 30);
        // The rectangle has no width of its own; fullWidth gives the text its room to be centred
        // in. The text is read from the report, so the printed title and the file's title property
        // come from the same string.
        ReportLabel &t = title->addLabel(QRectF(0, 2, 0, 26), [](const ReportContext &c) { return c.report->title; });
        t.fullWidth = true;
        t.alignment = Qt::AlignHCenter | Qt::AlignVCenter;
        t.setFont(sampleFont("Arial", 16, true));
        ReportBand *columns = report.addBand(ReportBand::ColumnHeader, 20);
        columns->color = QColor(220, 230, 240);
        columns->topRule = true;
        columns->addLabel(QRectF(0, 2, 80, 16), QStringLiteral("Főszám")).setFont(sampleFont("Arial", 9, true));
        columns->addLabel(QRectF(90, 2, 300, 16), QStringLiteral("Tárgy (ŐŰ őű áé)")).setFont(sampleFont("Arial", 9, true));
        ReportBand *group = report.addBand(ReportBand::GroupHeader, 22);
        // Integer division puts 25 records in a group: records 1 to 25 give key 0, record 26 gives
        // 1. The label below adds 1 for display, so record 26 prints under "Ágazat 2". With 130
        // records there are six groups, the last holding only 126 to 130.
        group->groupKey = [](const ReportContext &c) { return (c.recordNumber - 1) / 25; };
        group->topRule = true;
        group->addLabel(QRectF(0, 4, 400, 16), [](const ReportContext &c) {
            return QStringLiteral("Ágazat %1 – tűzoltó és fűtő ügyek").arg((c.recordNumber - 1) / 25 + 1);
        }).setFont(sampleFont("Arial", 10, true));
        ReportBand *detail = report.addBand(ReportBand::Detail, 18);
        detail->addLabel(QRectF(0, 0, 80, 16), [](const ReportContext &c) {
            return QStringLiteral("JE/%1/2026").arg(c.recordNumber);
        });
        // Every third record gets a text far too long for a width of 180, so it must wrap and
        // stretch; the others fit on one line. Record 3 is long, record 4 prints "Útfelújítás 4.
        // szakasz". Rows of unequal height thus move the page breaks.
        ReportLabel &subject = detail->addLabel(QRectF(90, 0, 180, 16), [](const ReportContext &c) {
            return c.recordNumber % 3 == 0 ? QStringLiteral("Őrző-védő szerződés felülvizsgálata és újrakötése, "
                                                            "díjfizetési ütemterv egyeztetése")
                                           : QStringLiteral("Útfelújítás %1. szakasz").arg(c.recordNumber);
        });
        subject.wordWrap = true;
        subject.stretch = true;
        // A width of 40 is too narrow for this text and it neither wraps nor stretches, so it is
        // cut at the edge of its box.
        detail->addLabel(QRectF(280, 0, 40, 16), QStringLiteral("Túlnyúló szöveg levágva"));
        ReportLabel &amount = detail->addLabel(QRectF(330, 0, 90, 16), [](const ReportContext &c) {
            return QStringLiteral("%1 Ft").arg(c.recordNumber * 1250);
        });
        amount.alignment = Qt::AlignRight | Qt::AlignTop;
        // The second word begins with the single ligature character, while the first has f and i
        // as separate letters, so extraction is tried on both spellings.
        ReportLabel &kind = detail->addLabel(QRectF(430, 0, 100, 16), QStringLiteral("fiók ﬂotta"));
        kind.color = QColor(170, 20, 20);
        ReportBand *footer = report.addBand(ReportBand::PageFooter, 20);
        footer->addLabel(QRectF(0, 2, 300, 16), [](const ReportContext &c) {
            return c.lastPage ? QStringLiteral("Utolsó lap") : QStringLiteral("Folytatás");
        });
        ReportBand *summary = report.addBand(ReportBand::Summary, 20);
        summary->addLabel(QRectF(0, 2, 300, 16), QStringLiteral("Összesen: ŐŰőű"));
    }
};

// The report as the painter writes it.
int painterPdf(BandReport &report, const QString &file)
{
    // The writer lives only inside this function, so the file is closed by the time the caller
    // reads it. The report itself is left usable for a second run.
    QPdfWriter writer(file);
    writer.setResolution(600);
    writer.setTitle(report.title);
    writer.setCreator(QStringLiteral("Kalvora"));
    return report.render(&writer);
}

} // namespace

// The same report on pages of either orientation and uneven margins.
class PdfPageTest : public ::testing::TestWithParam<std::pair<QPageLayout::Orientation, QMarginsF>> {};

TEST_P(PdfPageTest, WordsStandWhereThePainterPutsThem)
{
    QTemporaryDir dir;
    SampleReport sample(130);
    sample.report.setOrientation(GetParam().first);
    sample.report.setMargins(GetParam().second);
    const QString direct = dir.filePath(QStringLiteral("direct.pdf"));
    const QString painted = dir.filePath(QStringLiteral("painted.pdf"));
    ASSERT_GT(painterPdf(sample.report, painted), 2);
    // Taken before the export, because pageCount() describes the latest run and would otherwise be
    // compared with itself.
    const int painterPages = sample.report.pageCount();
    ASSERT_TRUE(sample.report.exportPdf(direct));
    EXPECT_EQ(sample.report.pageCount(), painterPages);

    // Compares content and reading order first; the word-by-word check below adds the positions.
    EXPECT_EQ(testpdf::pdfText(direct), testpdf::pdfText(painted));
    // Every word at the painter's place (the reading order of clipped words may differ).
    const QList<testpdf::PdfWord> printed = testpdf::pdfWords(direct);
    const QList<testpdf::PdfWord> drawn = testpdf::pdfWords(painted);
    // Keeps the test from passing on two files from which little or nothing was extracted.
    ASSERT_GT(drawn.size(), 1000);
    // With equal counts and each written word usable once, finding a partner for every painted
    // word also proves that the direct file has no extra words.
    ASSERT_EQ(printed.size(), drawn.size());
    // Marks written words already paired. Without it, a word painted twice in the same place could
    // be satisfied twice by a single written one.
    std::vector<bool> matched(size_t(printed.size()), false);
    // Takes the first unpaired written word with the same page, text and box. Each edge may differ
    // by 0.01: an xMin of 56.700 matches 56.708 but not 56.720.
    for (const testpdf::PdfWord &d : drawn) {
        qsizetype found = -1;
        for (qsizetype i = 0; i < printed.size() && found < 0; ++i) {
            const testpdf::PdfWord &p = printed[i];
            if (!matched[size_t(i)] && p.page == d.page && p.text == d.text && std::abs(p.xMin - d.xMin) <= 0.01
                && std::abs(p.xMax - d.xMax) <= 0.01 && std::abs(p.yMin - d.yMin) <= 0.01
                && std::abs(p.yMax - d.yMax) <= 0.01)
                found = i;
        }
        if (found < 0) {
            // Lists every place where the same word stands on that page, paired or not, so the
            // message shows how far off it was written. The loop then continues and reports all
            // misplaced words in one run.
            QString near;
            for (const testpdf::PdfWord &p : printed)
                if (p.page == d.page && p.text == d.text)
                    near += QStringLiteral(" (%1, %2)-(%3, %4)").arg(p.xMin).arg(p.yMin).arg(p.xMax).arg(p.yMax);
            ADD_FAILURE() << d.text.toStdString() << " page " << d.page << " at (" << d.xMin << ", " << d.yMin
                          << ")-(" << d.xMax << ", " << d.yMax << "); written at" << near.toStdString();
        }
        if (found >= 0)
            matched[size_t(found)] = true;
    }
}

// The second layout has four different margins, so swapping two sides, or mixing up width and
// height, would move the words.
INSTANTIATE_TEST_SUITE_P(PdfDocument, PdfPageTest,
                         ::testing::Values(std::pair(QPageLayout::Portrait, QMarginsF(10, 10, 10, 10)),
                                           std::pair(QPageLayout::Landscape, QMarginsF(15.3, 12.7, 8, 20.1))));

TEST(PdfDocument, TextsExtractExactlyInEveryFace)
{
    // The third text holds parentheses and a backslash, which have a meaning of their own inside
    // PDF strings; the fourth holds digits and markup signs.
    const struct {
        const char *family;
        bool bold;
        bool underline;
        const char *text;
    } cases[] = {
        {"Arial", false, false, "Árvíztűrő tükörfúrógép ŐŰ őű áé"},
        {"Arial", true, false, "ÁRVÍZTŰRŐ TÜKÖRFÚRÓGÉP"},
        {"Times New Roman", false, true, "Őrző Űrlap – „idézet” (zárójel) \\ [szögletes]"},
        {"Courier New", false, false, "0123456789 <>&%#"},
        // No bold face of its own: the font engine emboldens it.
        {"DejaVu Math TeX Gyre", true, false, "Félkövér ŐŰ"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        QTemporaryDir dir;
        RowsCursor cursor(1);
        BandReport report;
        report.setCursor(&cursor);
        report.addBand(ReportBand::Detail, 20)
            ->addLabel(QRectF(0, 0, 600, 18), QString::fromUtf8(c.text))
            .setFont(sampleFont(c.family, 10, c.bold, c.underline));
        const QString file = dir.filePath(QStringLiteral("face.pdf"));
        // Ends the whole test on failure, skipping the remaining faces, since there would be no
        // file to read; a wrong text below lets the next face run.
        ASSERT_TRUE(report.exportPdf(file));
        // Trimming drops white space that extraction puts around the text. No case begins or ends
        // with a blank, so nothing under test is lost.
        EXPECT_EQ(testpdf::pdfText(file).trimmed(), QString::fromUtf8(c.text));
    }
}

TEST(PdfDocument, FileIsWellFormedAndWrittenDirectly)
{
    QTemporaryDir dir;
    SampleReport sample(200);
    const QString file = dir.filePath(QStringLiteral("lista.pdf"));
    ASSERT_TRUE(sample.report.exportPdf(file));

    const ToolOutput info = runTool(QStringLiteral("pdfinfo"), {file});
    EXPECT_EQ(info.exitCode, 0);
    EXPECT_EQ(info.err, QString());
    // The (?m) option lets ^ and $ match at each line of the tool's output instead of only at its
    // two ends.
    EXPECT_TRUE(info.out.contains(QRegularExpression(QStringLiteral("(?m)^Title: +Főszámok árvíztűrő listája$"))))
        << info.out.toStdString();
    EXPECT_TRUE(info.out.contains(QRegularExpression(QStringLiteral("(?m)^Creator: +Kalvora$"))));
    // The closing $ makes the number exact: for 8 pages the pattern is "^Pages: +8$", which 80
    // would not match.
    EXPECT_TRUE(info.out.contains(
        QRegularExpression(QStringLiteral("(?m)^Pages: +%1$").arg(sample.report.pageCount()))));
    // The sample sets no orientation or margins, so this checks the default page: A4 portrait in
    // points.
    EXPECT_TRUE(info.out.contains(QRegularExpression(QStringLiteral("(?m)^Page size: +595 x 842 pts"))));
    // Not the painter's file: that names Qt as its producer.
    EXPECT_FALSE(info.out.contains(QRegularExpression(QStringLiteral("(?m)^Producer: +Qt"))));

    // The embedded fonts draw: the viewer renders every page without complaint.
    const ToolOutput fonts = runTool(QStringLiteral("pdffonts"), {file});
    EXPECT_EQ(fonts.err, QString());
    EXPECT_TRUE(fonts.out.contains(QStringLiteral("CID TrueType"))) << fonts.out.toStdString();
    // A low resolution in grey keeps drawing all pages cheap. The last argument is only the prefix
    // of the image files, which disappear with the temporary directory.
    const ToolOutput render = runTool(QStringLiteral("pdftoppm"),
                                      {QStringLiteral("-r"), QStringLiteral("30"), QStringLiteral("-gray"), file,
                                       dir.filePath(QStringLiteral("lap"))});
    EXPECT_EQ(render.exitCode, 0);
    EXPECT_EQ(render.err, QString());
}

// Texts the painter rewrites before laying them out (line breaks, tabs) still print, with the
// whole report written by the painter.
TEST(PdfDocument, TextsWithLineBreaksStillPrint)
{
    QTemporaryDir dir;
    RowsCursor cursor(3);
    BandReport report;
    report.setCursor(&cursor);
    // Three bands of 40 fit on one page, so the page count below is 1 unless the line breaks upset
    // the layout.
    report.addBand(ReportBand::Detail, 40)->addLabel(QRectF(0, 0, 300, 38), [](const ReportContext &c) {
        return QStringLiteral("Első sor %1\nMásodik\tsor").arg(c.recordNumber);
    });
    const QString file = dir.filePath(QStringLiteral("sorok.pdf"));
    ASSERT_TRUE(report.exportPdf(file));
    EXPECT_EQ(report.pageCount(), 1);
    const QString text = testpdf::pdfText(file);
    for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE(text.contains(QStringLiteral("Első sor %1").arg(i))) << text.toStdString();
    // Exactly one per record: the part after the line break is neither lost nor printed twice. The
    // word before the tab is counted, so the check doesn't depend on how the tab is extracted.
    EXPECT_EQ(text.count(QStringLiteral("Második")), 3);
}

// Pages compressed on worker threads while later pages are drawn come out byte for byte as
// pages compressed in turn; texts shaped on the way name fonts between the pages.
TEST(PdfDocument, PagesCompressedAsideGiveTheSameFile)
{
    const QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                             QPageLayout::Millimeter);
    // Writes the same 40 pages into memory in the chosen mode and returns the file without its
    // creation time. The buffer is declared before the document that writes to it, so it outlives
    // it.
    auto write = [&](bool aside) {
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        PdfDocument pdf(&out, layout);
        // Set before anything is drawn, so the mode holds for all pages.
        pdf.setCompressAside(aside);
        pdf.setInfo(QStringLiteral("Árvíztűrő"), QStringLiteral("Kalvora"));
        const char *families[] = {"Arial", "Times New Roman", "Courier New"};
        // The first page is already open after construction: 39 calls of newPage() give the 40
        // pages counted below. Pages 0 to 9 use the first family, 10 to 19 the second and 20 to 39
        // the third, with sizes 9 to 11 in turn and bold on odd pages.
        for (int page = 0; page < 40; ++page) {
            if (page > 0)
                pdf.newPage();
            // A face first met on a later page, so that font objects fall between page objects.
            const QFont font = sampleFont(families[std::min(page / 10, 2)], 9 + page % 3, page % 2 == 1);
            for (int row = 0; row < 50; ++row) {
                // The red part runs from 200 to 249 over the 50 rows, inside the range QColor
                // accepts.
                pdf.fillRect(QRectF(0, row * 18, 700, 17), QColor(200 + row % 50, 230, 240));
                // The running number makes each page's content different: page 39, row 49 prints
                // 1999. Pages stored in the wrong order would therefore change the file.
                QTextLayout text(QStringLiteral("%1/2026.JE. Őrző-védő ügy %2").arg(page * 50 + row).arg(row), font);
                text.beginLayout();
                text.createLine();
                text.endLayout();
                // Gathers the encoded pieces of all glyph runs of the line, as the text engine may
                // split it between fonts; they are drawn only after the whole line is encoded.
                std::vector<PdfTextRun> runs;
                for (const QGlyphRun &run : text.lineAt(0).glyphRuns())
                    EXPECT_TRUE(pdf.encode(run, runs));
                for (const PdfTextRun &run : runs)
                    pdf.showText(run, QPointF(4, row * 18), Qt::black);
                pdf.drawLine(QPointF(0, row * 18), QPointF(700, row * 18), 1, Qt::black);
            }
        }
        // Must come before the buffer is read, as the file is complete only after it.
        EXPECT_TRUE(pdf.finish());
        EXPECT_EQ(pdf.pageCount(), 40);
        // The creation time is the only part that may differ.
        static const QRegularExpression created(QStringLiteral("/CreationDate \\(D:\\d+Z\\)"));
        // Latin-1 turns each byte into one character, so comparing the strings compares the files
        // byte for byte, compressed streams included.
        return QString::fromLatin1(out.data()).replace(created, QString());
    };
    const QString inTurn = write(false);
    const QString aside = write(true);
    // More than 1000 bytes per page on average, so two empty or cut-off files can't pass as equal.
    EXPECT_GT(inTurn.size(), 40 * 1000);
    // Compared inside EXPECT_TRUE so that a difference doesn't print both files into the log.
    EXPECT_TRUE(inTurn == aside);
}
