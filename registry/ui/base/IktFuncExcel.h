#pragma once
// A worksheet filled cell by cell in memory, with its column widths, and saved by the shared
// writers: SaveExcelWorksheet writes xlsx (a name ending in ".xls" is saved as ".xlsx") or
// semicolon-separated CSV in code page 1250.

#include <QMap>
#include <QPair>
#include <QString>
#include <QVariant>

class TExcelWorksheet {
public:
    // Rows and columns count from 1, as in the spreadsheet ("A1" is 1, 1).
    void SetCell(int row, int column, const QVariant &value);
    QVariant Cell(int row, int column) const;
    // Width in characters of a column set by SetExcelColumnWidth; 0 when not set.
    double ColumnWidth(int column) const { return m_widths.value(column, 0.0); }
    void SetColumnWidth(int column, double width) { m_widths.insert(column, width); }
    // The width that fits the longest text of the column.
    double FittingWidth(int column) const;
    // Cells by (row, column), in row order.
    const QMap<QPair<int, int>, QVariant> &Cells() const { return m_cells; }

private:
    QMap<QPair<int, int>, QVariant> m_cells;
    QMap<int, double> m_widths;
};

// The columns "A" to the n-th: mode 1 sets their width, mode 2 fits them to their contents;
// other modes do nothing.
void SetExcelColumnWidth(TExcelWorksheet &worksheet, int lastColumn, double width, int mode);
// Kind 0 (default format) and 3 (the old workbook format) write xlsx, kind 2 CSV; other kinds
// write nothing. False with the reason in error when the file could not be written.
bool SaveExcelWorksheet(const TExcelWorksheet &worksheet, const QString &fileName, int kind, QString *error = nullptr);
