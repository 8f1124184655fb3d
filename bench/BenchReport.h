#pragma once
// Reports of a benchmark written to a PDF file instead of shown.

#include "platform/report/BandReport.h"
#include "platform/report/PdfDocument.h"

#include <QPdfWriter>

#include <QString>

// While it lives, every report is written to file as PDF; pages counts the pages written.
// KALVORA_BENCH_PDF=painter writes it through QPdfWriter instead of the direct writer, to see
// what the direct writer saves.
class BenchPdfReports {
public:
    explicit BenchPdfReports(const QString &file)
        : m_previous(setReportPresenter([this, file](BandReport &r, bool, QWidget *) {
            bool ok = false;
            if (qEnvironmentVariable("KALVORA_BENCH_PDF") == QLatin1String("painter")) {
                QPdfWriter writer(file);
                writer.setResolution(PdfDocument::resolution);
                ok = r.render(&writer) > 0;
            } else {
                ok = r.exportPdf(file);
            }
            pages += r.pageCount();
            return ok;
        }))
    {
    }
    ~BenchPdfReports() { setReportPresenter(m_previous); }
    BenchPdfReports(const BenchPdfReports &) = delete;
    BenchPdfReports &operator=(const BenchPdfReports &) = delete;

    qint64 pages = 0;

private:
    ReportPresenter m_previous;
};
