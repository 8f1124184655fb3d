#pragma once
// Writing an xlsx workbook with one worksheet, through libxlsxwriter in constant-memory mode:
// rows go to a temporary file as they are written, so a sheet of any length takes little
// memory. Rows must be written in ascending order. Column widths follow the longest text
// written into each column when autofit is on. The file is written by close().

#include <QDateTime>
#include <QHash>
#include <QString>
#include <vector>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

// The name a spreadsheet is written under: a name ending in ".xls" gets ".xlsx" (the
// content is always xlsx); any other name is used as it is.
QString XlsxFileName(const QString &fileName);

// How a cell looks: its number format ("@" text, "# ##0" ...; empty for the general one), bold
// type, wrapped text, a solid fill (0xRRGGBB; -1 none) and its four borders.
struct XlsxStyle {
    enum Border { NoBorder = 0, Thin = 1, Medium = 2, Thick = 5 };
    QString numberFormat;
    bool bold = false;
    bool wrap = false;
    int fill = -1;
    Border top = NoBorder, bottom = NoBorder, left = NoBorder, right = NoBorder;

    XlsxStyle() = default;
    XlsxStyle(const QString &format)
        : numberFormat(format)
    {
    }
    XlsxStyle &box(Border b)
    {
        top = bottom = left = right = b;
        return *this;
    }
    QString key() const;
};

class XlsxWriter {
public:
    XlsxWriter() = default;
    ~XlsxWriter();
    XlsxWriter(const XlsxWriter &) = delete;
    XlsxWriter &operator=(const XlsxWriter &) = delete;

    // Prepares the workbook and its one sheet. False with the reason in error.
    bool open(const QString &fileName, const QString &sheetName, QString *error = nullptr);
    bool isOpen() const { return m_workbook != nullptr; }
    void setAutofit(bool on) { m_autofit = on; }
    // A column's width in characters, kept over autofit.
    void setColumnWidth(int column, double width);

    // numberFormat: the cell's number format in the file's own codes ("@" text,
    // "yyyy.mm.dd." ...); empty for the general format. Rows and columns count from 0.
    void writeString(int row, int column, const QString &text, const QString &numberFormat = QString());
    void writeNumber(int row, int column, double value, const QString &numberFormat = QString());
    void writeDateTime(int row, int column, const QDateTime &value, const QString &numberFormat);
    // A formula ("=SUM(U3:U12)"); readers compute its value on opening.
    void writeFormula(int row, int column, const QString &formula, const QString &numberFormat = QString());
    // The same with the cell's whole look.
    void writeString(int row, int column, const QString &text, const XlsxStyle &style);
    void writeNumber(int row, int column, double value, const XlsxStyle &style);
    void writeFormula(int row, int column, const QString &formula, const XlsxStyle &style);
    // A cell with no value, for its fill and borders.
    void writeBlank(int row, int column, const XlsxStyle &style);
    // A row's height in points; given before a later row is written.
    void setRowHeight(int row, double height);

    // Writes the file and frees the workbook. False with the reason in error (the first
    // error met while writing cells, or the file's).
    bool close(QString *error = nullptr);
    // Frees the workbook without writing anything.
    void discard();

private:
    lxw_format *format(const XlsxStyle &style);
    void check(int error);
    void noteWidth(int column, qsizetype length);

    lxw_workbook *m_workbook = nullptr;
    lxw_worksheet *m_sheet = nullptr;
    QHash<QString, lxw_format *> m_formats;
    std::vector<int> m_widths;
    QHash<int, double> m_fixedWidths;
    bool m_autofit = false;
    QString m_error;
};
