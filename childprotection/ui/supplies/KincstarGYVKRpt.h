#pragma once
// TQRKincstarGYVK: the printed treasury list of the children entitled on their 7th or 14th
// birthday in the target year, numbered, with the signature block in the summary.
// PrintKincstarListaGYVK asks for the year ("Tárgyév megadása") and previews it.

#include "childprotection/model/supplies/AdatszolgaltatasService.h"
#include "common/ui/output/QRBase.h"

// Reads the list's rows for a report.
class KincstarReportCursor : public ReportCursor {
public:
    void setRows(QList<Adatszolgaltatas::KincstarSor> rows) { m_rows = std::move(rows); }
    bool first() override
    {
        m_row = 0;
        return !m_rows.isEmpty();
    }
    bool next() override { return ++m_row < m_rows.size(); }
    int recordNumber() const override { return m_row + 1; }
    const Adatszolgaltatas::KincstarSor &row() const { return m_rows.at(m_row); }

private:
    QList<Adatszolgaltatas::KincstarSor> m_rows;
    qsizetype m_row = -1;
};

class TQRKincstarGYVK : public TqrBaseRep {
    Q_OBJECT
public:
    explicit TQRKincstarGYVK(QObject *AOwner);

    // Reads the list of the year (d1 and d2 of the original both the year).
    void Open(int ev);

    ReportBand *ColumnHeaderBand1 = nullptr;
    ReportBand *DetailBand1 = nullptr;
    ReportBand *SummaryBand1 = nullptr;
    KincstarReportCursor Sorok;

protected:
    void FormCreate(QObject *Sender) override;
};

// Asks for the target year and previews the list; false when the answer was cancelled or no
// year.
bool PrintKincstarListaGYVK(QWidget *owner, int formStyle);
