#pragma once
// Reports read back as text: every previewed or printed report written to a numbered PDF of
// a folder, and the PDF's text as pdftotext lays it out.

#include "platform/report/BandReport.h"
#include "tests/support/TestWait.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

namespace testpdf {

inline QString pdfText(const QString &file)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    EXPECT_TRUE(p.waitForFinished(testwait::ProgramTimeoutMs));
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The text with every run of blanks and tabs made one blank, so that a layout's spacing does not
// count.
inline QString singleBlanks(QString text)
{
    static const QRegularExpression blanks(QStringLiteral("[ \\t]+"));
    return text.replace(blanks, QStringLiteral(" "));
}

// A word of a PDF page with its box in points (pdftotext -bbox).
struct PdfWord {
    QString text;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    int page = 0;
};

inline QList<PdfWord> pdfWords(const QString &file)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), file, QStringLiteral("-")});
    EXPECT_TRUE(p.waitForFinished(testwait::ProgramTimeoutMs));
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    QList<PdfWord> words;
    int page = 0;
    static const QRegularExpression tag(
        QStringLiteral("<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
                       "yMax=\"([0-9.]+)\">([^<]*)</word>"));
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++page;
            continue;
        }
        QString text = m.captured(5);
        text.replace(QLatin1String("&lt;"), QLatin1String("<"))
            .replace(QLatin1String("&gt;"), QLatin1String(">"))
            .replace(QLatin1String("&quot;"), QLatin1String("\""))
            .replace(QLatin1String("&amp;"), QLatin1String("&"));
        words << PdfWord{text,
                         m.captured(1).toDouble(),
                         m.captured(2).toDouble(),
                         m.captured(3).toDouble(),
                         m.captured(4).toDouble(),
                         page};
    }
    return words;
}

// The words on the line of the first word that is text (same page, overlapping heights), left
// to right; empty when there is no such word.
inline QList<PdfWord> pdfLineOf(const QList<PdfWord> &words, const QString &text)
{
    QList<PdfWord> line;
    for (const PdfWord &w : words)
        if (w.text == text) {
            const double mid = (w.yMin + w.yMax) / 2;
            for (const PdfWord &o : words)
                if (o.page == w.page && o.yMin <= mid && o.yMax >= mid)
                    line << o;
            std::sort(line.begin(), line.end(), [](const PdfWord &a, const PdfWord &b) { return a.xMin < b.xMin; });
            break;
        }
    return line;
}

// A line a page draws, in points from the top left of the page.
struct PdfLine {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int page = 0; // from 1
    double length() const { return std::hypot(x2 - x1, y2 - y1); }
    bool horizontal() const { return std::abs(y2 - y1) < 0.01; }
};

// The lines ("x y m x y l S") the pages of a PDF written by the report layer draw, read from
// each page's content stream.
inline QList<PdfLine> pdfLines(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray pdf = f.readAll();
    static const QRegularExpression box(QStringLiteral("/MediaBox \\[([-0-9.]+) ([-0-9.]+) ([-0-9.]+) ([-0-9.]+)\\]"));
    static const QRegularExpression contents(QStringLiteral("/Contents (\\d+) 0 R"));
    static const QRegularExpression line(QStringLiteral("([-0-9.]+) ([-0-9.]+) m ([-0-9.]+) ([-0-9.]+) l S"));
    const QString text = QString::fromLatin1(pdf);
    const QRegularExpressionMatch m = box.match(text);
    const double height = m.hasMatch() ? m.captured(4).toDouble() - m.captured(2).toDouble() : 0;
    QList<PdfLine> lines;
    int page = 0;
    for (auto it = contents.globalMatch(text); it.hasNext();) {
        ++page;
        const QByteArray head = it.next().captured(1).toLatin1() + " 0 obj\n<< /Length ";
        const qsizetype at = pdf.indexOf(head);
        if (at < 0)
            continue;
        const qsizetype lengthAt = at + head.size();
        const qsizetype lengthEnd = pdf.indexOf(' ', lengthAt);
        const qsizetype length = pdf.mid(lengthAt, lengthEnd - lengthAt).toLongLong();
        const qsizetype data = pdf.indexOf("stream\n", lengthEnd) + 7;
        // qUncompress takes the zlib stream after its expected length.
        QByteArray packed("\x00\x10\x00\x00", 4);
        packed += pdf.mid(data, length);
        const QString stream = QString::fromLatin1(qUncompress(packed));
        for (auto l = line.globalMatch(stream); l.hasNext();) {
            const QRegularExpressionMatch n = l.next();
            lines << PdfLine{n.captured(1).toDouble(), height - n.captured(2).toDouble(), n.captured(3).toDouble(),
                             height - n.captured(4).toDouble(), page};
        }
    }
    return lines;
}

class PdfPresenter {
public:
    explicit PdfPresenter(QString folder)
        : m_folder(std::move(folder))
    {
        m_previous = setReportPresenter([this](BandReport &r, bool print, QWidget *) {
            prints << print;
            titles << r.title;
            const QString file = m_folder + QStringLiteral("/r%1.pdf").arg(files.size() + 1);
            files << file;
            if (onPresent)
                onPresent();
            return r.exportPdf(file);
        });
    }
    ~PdfPresenter() { setReportPresenter(m_previous); }
    PdfPresenter(const PdfPresenter &) = delete;
    PdfPresenter &operator=(const PdfPresenter &) = delete;
    // The text of the last report.
    QString text() const { return files.isEmpty() ? QString() : pdfText(files.last()); }

    QList<bool> prints;
    QStringList titles;
    QStringList files;
    std::function<void()> onPresent; // runs before each report is written

private:
    QString m_folder;
    ReportPresenter m_previous;
};

} // namespace testpdf
