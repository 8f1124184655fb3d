#pragma once
// The first worksheet of an xlsx package, streamed from the zip: the first row that holds
// a value names the columns (an empty header cell becomes "F<n>"), every later row that
// holds a value is a data row. Cells give text (shared and inline strings), numbers
// (whole numbers as integers), booleans, and dates or date-times where the cell's number
// format is a date format (1900 and 1904 date systems).

#include "platform/files/TableReader.h"

#include <QHash>
#include <QSet>
#include <memory>

class QIODevice;
class QXmlStreamReader;
struct zip;

class XlsxReader : public TableReader {
public:
    XlsxReader();
    ~XlsxReader() override;

    bool open(const QString &fileName);
    // The name of the worksheet read.
    QString sheetName() const { return m_sheetName; }

    QStringList columnNames() const override { return m_columns; }
    qint64 rowCount() override;
    bool next(QVariantList &row) override;
    bool rewind() override;

private:
    bool readEntry(const QString &name, QByteArray &data, bool required);
    bool startSheet();
    // The next row holding a value: its cells by column index.
    bool readRow(QHash<int, QVariant> &cells, int &lastColumn);
    QVariant cellValue(const QString &type, int style, const QString &text) const;

    zip *m_zip = nullptr;
    QString m_sheetPath;
    QString m_sheetName;
    QStringList m_shared;
    QSet<int> m_dateStyles; // cell formats that show dates
    QSet<int> m_dateTimeStyles; // ... with a time of day
    bool m_date1904 = false;
    std::unique_ptr<QIODevice> m_device;
    std::unique_ptr<QXmlStreamReader> m_xml;
    QStringList m_columns;
    qint64 m_rowCount = -1;
};
