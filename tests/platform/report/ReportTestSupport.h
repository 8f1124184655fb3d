/*
 * Gives report tests a data source without data: first() goes back to record 1, so one cursor
 * serves several runs, and a count of 0 yields no records.
 */
#pragma once
// Shared pieces of the report tests.

#include "platform/report/BandReport.h"

// Records 1..count.
class RowsCursor : public ReportCursor {
public:
    explicit RowsCursor(int count)
        : m_count(count)
    {
    }
    bool first() override
    {
        m_cur = 1;
        return m_count > 0;
    }
    bool next() override { return ++m_cur <= m_count; }
    int recordNumber() const override { return m_cur; }

private:
    int m_count;
    int m_cur = 0;
};
