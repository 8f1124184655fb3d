#pragma once
// The first worksheet of an older binary spreadsheet (.xls) through FreeXL: the first row
// that holds a value names the columns (an empty header cell becomes "F<n>"), every later
// row that holds a value is a data row. Dates and date-times come as dates.

#include "platform/files/TableReader.h"

class XlsReader : public TableReader {
public:
    XlsReader() = default;
    ~XlsReader() override;

    bool open(const QString &fileName);
    QString sheetName() const { return m_sheetName; }

    QStringList columnNames() const override { return m_columns; }
    qint64 rowCount() override;
    bool next(QVariantList &row) override;
    bool rewind() override;

private:
    QVariant cell(unsigned row, unsigned short column) const;
    bool rowEmpty(unsigned row, unsigned short columns) const;

    const void *m_handle = nullptr;
    QString m_sheetName;
    unsigned m_rows = 0;
    unsigned short m_cols = 0;
    unsigned m_header = 0;
    unsigned m_next = 0;
    qint64 m_rowCount = -1;
    QStringList m_columns;
};
