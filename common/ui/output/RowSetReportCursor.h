#pragma once
// Reads the rows a service handed over (a RowSet) for a report while it paints, and the small
// helpers the reports of the registers share.

#include "platform/data/RowSet.h"
#include "platform/report/BandReport.h"

#include <QFont>

class RowSetReportCursor : public ReportCursor {
public:
    RowSetReportCursor() = default;
    explicit RowSetReportCursor(RowSet rows)
        : m_rows(std::move(rows))
    {
    }
    void setRows(RowSet rows)
    {
        m_rows = std::move(rows);
        m_row = -1;
    }
    const RowSet &rows() const { return m_rows; }
    bool first() override
    {
        m_row = 0;
        return m_row < m_rows.size();
    }
    bool next() override
    {
        ++m_row;
        return m_row < m_rows.size();
    }
    int recordNumber() const override { return int(m_row) + 1; }
    int row() const { return int(m_row); }
    // A column of the record being printed (null outside the rows).
    QVariant value(const QString &column) const { return m_rows.value(m_row, column); }
    QString text(const QString &column) const { return value(column).toString(); }

private:
    RowSet m_rows;
    qsizetype m_row = -1;
};

inline QFont riportFont(const QString &family, qreal points, bool bold = false, bool italic = false)
{
    QFont f(family);
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}
