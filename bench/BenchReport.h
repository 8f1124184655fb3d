#pragma once
// Reports of a benchmark written to a PDF file instead of shown.

#include "platform/report/BandReport.h"

#include <QString>

// While it lives, every report is written to file as PDF; pages counts the pages written.
class BenchPdfReports {
public:
    explicit BenchPdfReports(const QString &file)
        : m_previous(setReportPresenter([this, file](BandReport &r, bool, QWidget *) {
            const bool ok = r.exportPdf(file);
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
