#pragma once
// Reports read back as text: every previewed or printed report written to a numbered PDF of
// a folder, and the PDF's text as pdftotext lays it out.

#include "platform/report/BandReport.h"
#include "tests/support/TestWait.h"

#include <QProcess>
#include <QRegularExpression>
#include <algorithm>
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
