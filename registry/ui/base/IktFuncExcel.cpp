/*
 * Writes a sparse in-memory sheet to an xlsx or CSV file and works out column widths. saveXlsx
 * visits just the stored cells and keeps numbers and dates typed, while saveCsv walks the whole
 * rectangle up to the last used row and column and writes text. The CSV output and the width
 * fitting share cellText, so a fitted width is measured on the CSV form of a value. Widths reach
 * the file only through saveXlsx and have to be set before saving.
 */
#include "registry/ui/base/IktFuncExcel.h"

#include "common/ui/output/Exportdbf.h"
#include "platform/files/CsvWriter.h"
#include "platform/files/XlsxWriter.h"

#include <QDateTime>
#include <algorithm>

namespace {

QString cellText(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return QString();
    switch (v.typeId()) {
    case QMetaType::QDate: return v.toDate().toString(QStringLiteral("yyyy.MM.dd."));
    case QMetaType::QDateTime: return v.toDateTime().toString(QStringLiteral("yyyy.MM.dd. HH:mm:ss"));
    case QMetaType::Double:
    // Up to 15 significant digits with a decimal comma: 1234.5 becomes "1234,5", and 1e20 turns to
    // exponent form, "1e+20".
    case QMetaType::Float: return QString::number(v.toDouble(), 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
    default: return v.toString();
    }
}

bool saveXlsx(const TExcelWorksheet &ws, const QString &fileName, QString *error)
{
    XlsxWriter xlsx;
    if (!xlsx.open(XlsxFileName(fileName), QStringLiteral("Munka1"), error))
        return false;
    for (auto it = ws.Cells().cbegin(); it != ws.Cells().cend(); ++it) {
        // The sheet counts from 1 and the writer from 0, so "A1", key (1, 1), goes to (0, 0).
        const int row = it.key().first - 1, column = it.key().second - 1;
        const QVariant &v = it.value();
        if (!v.isValid() || v.isNull())
            continue;
        switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
        case QMetaType::Double:
        case QMetaType::Float: xlsx.writeNumber(row, column, v.toDouble()); break;
        case QMetaType::QDate:
            xlsx.writeDateTime(row, column, QDateTime(v.toDate(), QTime(0, 0)), QStringLiteral("yyyy.mm.dd."));
            break;
        case QMetaType::QDateTime:
            xlsx.writeDateTime(row, column, v.toDateTime(), QStringLiteral("yyyy.mm.dd. hh:mm:ss"));
            break;
        // Types not listed above are stored as text, bool among them: true becomes "true".
        default: xlsx.writeString(row, column, v.toString()); break;
        }
    }
    // The same limit as the clamp in SetExcelColumnWidth, so each width set there is reached; an
    // unset column reads as 0 and is passed over.
    for (int c = 1; c <= 702; ++c)
        if (ws.ColumnWidth(c) > 0)
            xlsx.setColumnWidth(c - 1, ws.ColumnWidth(c));
    return xlsx.close(error);
}

bool saveCsv(const TExcelWorksheet &ws, const QString &fileName, QString *error)
{
    CsvWriter csv;
    if (!csv.open(fileName, QLatin1Char(';'), CodePage::CP1250, error))
        return false;
    int lastColumn = 0, lastRow = 0;
    for (auto it = ws.Cells().cbegin(); it != ws.Cells().cend(); ++it) {
        lastRow = std::max(lastRow, it.key().first);
        lastColumn = std::max(lastColumn, it.key().second);
    }
    for (int r = 1; r <= lastRow; ++r) {
        QStringList values;
        // Gaps in the map become empty strings, which keeps the rows equally long: a lone cell at
        // (2, 3) gives two rows of three fields.
        for (int c = 1; c <= lastColumn; ++c)
            values << cellText(ws.Cell(r, c));
        csv.writeRow(values);
    }
    return csv.close(error);
}

} // namespace

void TExcelWorksheet::SetCell(int row, int column, const QVariant &value)
{
    // An index below 1 is dropped silently; this keeps the shift to zero-based indexes in saveXlsx
    // from going negative.
    if (row >= 1 && column >= 1)
        m_cells.insert({row, column}, value);
}

QVariant TExcelWorksheet::Cell(int row, int column) const
{
    return m_cells.value({row, column});
}

double TExcelWorksheet::FittingWidth(int column) const
{
    qsizetype longest = 0;
    for (auto it = m_cells.cbegin(); it != m_cells.cend(); ++it)
        if (it.key().second == column)
            longest = std::max(longest, cellText(it.value()).size());
    // The text counts for at most 253 characters plus a margin of 2, so the result lies between 2
    // and 255: 10 characters give 12, 300 give 255.
    return double(std::min<qsizetype>(longest, 253)) + 2.0;
}

void SetExcelColumnWidth(TExcelWorksheet &worksheet, int lastColumn, double width, int mode)
{
    // At least column A, as the range "A1" to the n-th column's first cell.
    const int last = std::clamp(lastColumn, 1, 702);
    for (int c = 1; c <= last; ++c) {
        if (mode == 1)
            worksheet.SetColumnWidth(c, width);
        else if (mode == 2)
            worksheet.SetColumnWidth(c, worksheet.FittingWidth(c));
    }
}

bool SaveExcelWorksheet(const TExcelWorksheet &worksheet, const QString &fileName, int kind, QString *error)
{
    switch (kind) {
    case 0:
    case 3: return saveXlsx(worksheet, fileName, error);
    case 2: return saveCsv(worksheet, fileName, error);
    // An unknown kind counts as success, with error left untouched.
    default: return true;
    }
}
