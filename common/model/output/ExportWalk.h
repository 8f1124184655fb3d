#pragma once
// Walking the records of a dataset once, forward, for the export routines. A list read
// lazily from the database is not read into the list itself (it keeps every row it reads):
// a twin of it (same connection, SQL, parameters and field settings) reads the rows
// forward-only and drops them behind. A list held in memory, read to its end, or with
// calculated fields is walked itself.

#include "platform/data/Dataset.h"

#include <memory>

class ExportWalk {
public:
    explicit ExportWalk(Dataset &dataset);
    ~ExportWalk();

    // The dataset whose fields and current record the export reads.
    Dataset &source() { return m_twin ? *m_twin : m_ds; }
    // Whether the given dataset itself moves.
    bool walksItself() const { return !m_twin; }
    // The number of records (counted by the database for a twin).
    int recordCount() const { return m_count; }
    // Moves to the first record; false when there is none.
    bool first();
    // Moves on; false past the last record.
    bool next();

private:
    Dataset &m_ds;
    std::unique_ptr<Dataset> m_twin;
    int m_count = 0;
};
