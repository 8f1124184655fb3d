/*
 * Reads the first worksheet of a binary workbook through FreeXL, which gives access to cells by
 * row and column. open finds the header row and fixes the column list; next and rowCount then walk
 * the rows below it, both using rowEmpty over the header's columns so that they agree on what a
 * data row is. m_next is the only read position, and rewind puts it just below the header.
 */
#include "platform/files/XlsReader.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <cmath>
#include <freexl.h>

XlsReader::~XlsReader()
{
    if (m_handle)
        freexl_close(m_handle);
}

bool XlsReader::open(const QString &fileName)
{
    clearError();
    if (freexl_open(QFile::encodeName(fileName).constData(), &m_handle) != FREEXL_OK) {
        // A handle given back despite the error is released, and the null set afterwards keeps the
        // destructor from closing it again and makes next and rewind return false.
        if (m_handle)
            freexl_close(m_handle);
        m_handle = nullptr;
        setError(QStringLiteral("A fájl nem olvasható Excel munkafüzetként."));
        return false;
    }
    const char *name = nullptr;
    if (freexl_get_worksheet_name(m_handle, 0, &name) == FREEXL_OK && name)
        m_sheetName = QString::fromUtf8(name);
    if (freexl_select_active_worksheet(m_handle, 0) != FREEXL_OK
        || freexl_worksheet_dimensions(m_handle, &m_rows, &m_cols) != FREEXL_OK) {
        setError(QStringLiteral("A munkafüzetben nincs munkalap."));
        return false;
    }
    // On a sheet without values m_header ends equal to m_rows: there are no columns, and next
    // finds no row.
    m_header = 0;
    while (m_header < m_rows && rowEmpty(m_header, m_cols))
        ++m_header;
    m_columns.clear();
    if (m_header < m_rows) {
        // One past the last filled header cell, so empty cells at the right end make no columns. A
        // header of "Name", empty, "City", empty gives "Name", "F2", "City".
        unsigned short last = 0;
        for (unsigned short c = 0; c < m_cols; ++c)
            if (!cell(m_header, c).isNull())
                last = c + 1;
        for (unsigned short c = 0; c < last; ++c) {
            const QString text = tableValueText(cell(m_header, c)).trimmed();
            m_columns << (text.isEmpty() ? QStringLiteral("F%1").arg(c + 1) : text);
        }
    }
    return rewind();
}

QVariant XlsReader::cell(unsigned row, unsigned short column) const
{
    FreeXL_CellValue v;
    if (freexl_get_cell_value(m_handle, row, column, &v) != FREEXL_OK)
        return {};
    switch (v.type) {
    case FREEXL_CELL_INT: return QVariant(qint64(v.value.int_value));
    case FREEXL_CELL_DOUBLE: {
        const double d = v.value.double_value;
        // Whole numbers are handed on as integers, 12.0 as 12. The limit lies below 2^53, up to
        // which a double holds each whole number exactly.
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.0e15)
            return QVariant(qint64(d));
        return QVariant(d);
    }
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT: {
        const QString s = QString::fromUtf8(v.value.text_value);
        // An empty text is turned into NULL so that rowEmpty does not take the cell for a filled
        // one.
        return s.isEmpty() ? QVariant() : QVariant(s);
    }
    case FREEXL_CELL_DATE:
        return QVariant(QDate::fromString(QString::fromLatin1(v.value.text_value), QStringLiteral("yyyy-MM-dd")));
    case FREEXL_CELL_DATETIME:
        return QVariant(
            QDateTime::fromString(QString::fromLatin1(v.value.text_value), QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    case FREEXL_CELL_TIME:
        return QVariant(QTime::fromString(QString::fromLatin1(v.value.text_value), QStringLiteral("HH:mm:ss")));
    default: return {};
    }
}

bool XlsReader::rowEmpty(unsigned row, unsigned short columns) const
{
    for (unsigned short c = 0; c < columns; ++c)
        if (!cell(row, c).isNull())
            return false;
    return true;
}

qint64 XlsReader::rowCount()
{
    // Counted once and kept; -1 means not counted yet. Cells are read by position, so a count in
    // the middle of reading leaves m_next alone.
    if (m_rowCount < 0) {
        m_rowCount = 0;
        const auto cols = static_cast<unsigned short>(m_columns.size());
        for (unsigned r = m_header + 1; r < m_rows; ++r)
            if (!rowEmpty(r, cols))
                ++m_rowCount;
    }
    return m_rowCount;
}

bool XlsReader::next(QVariantList &row)
{
    row.clear();
    if (!m_handle)
        return false;
    const auto cols = static_cast<unsigned short>(m_columns.size());
    while (m_next < m_rows) {
        // The position moves on before the test, so an empty row is passed over once and not met
        // again.
        const unsigned r = m_next++;
        if (rowEmpty(r, cols))
            continue;
        row.reserve(cols);
        for (unsigned short c = 0; c < cols; ++c)
            row << cell(r, c);
        return true;
    }
    return false;
}

bool XlsReader::rewind()
{
    m_next = m_header + 1;
    return m_handle != nullptr;
}
