/*
 * Writes a workbook with one worksheet through libxlsxwriter. open() creates the workbook and its
 * sheet, the write methods pass cells on with a format looked up by style, and close() sets the
 * column widths and produces the file; a workbook that is discarded leaves no finished file. The
 * library runs in constant memory mode, so rows have to be written from the top down. A failed
 * cell write does not stop the work: the first error is kept in m_error and close() reports it.
 */
#include "platform/files/XlsxWriter.h"

#include <QFile>
#include <clocale>
#include <locale.h>
#include <xlsxwriter.h>

// "list.xls" becomes "list.xlsx"; a name that already ends in .xlsx does not end in .xls and stays
// as it is.
QString XlsxFileName(const QString &fileName)
{
    if (fileName.endsWith(QLatin1String(".xls"), Qt::CaseInsensitive))
        return fileName + QLatin1Char('x');
    return fileName;
}

namespace {

// The writer prints numbers with printf, which follows the locale's decimal separator: under a
// Hungarian locale "45351,43" would land in the file, which no reader takes. While the writer
// works, this thread uses the C locale for numbers.
class CNumbers {
public:
    // m_previous depends on m_c, so the two members have to stay declared in this order. If
    // newlocale() fails, the thread keeps its locale and the destructor does nothing.
    CNumbers()
        : m_c(newlocale(LC_ALL_MASK, "C", locale_t(nullptr))),
          m_previous(m_c ? uselocale(m_c) : nullptr)
    {
    }
    ~CNumbers()
    {
        if (m_c) {
            // The old locale is put back first, since a locale still in use must not be freed.
            uselocale(m_previous);
            freelocale(m_c);
        }
    }
    // A copy would free the same locale twice.
    CNumbers(const CNumbers &) = delete;
    CNumbers &operator=(const CNumbers &) = delete;

private:
    locale_t m_c;
    locale_t m_previous;
};

} // namespace

XlsxWriter::~XlsxWriter()
{
    discard();
}

bool XlsxWriter::open(const QString &fileName, const QString &sheetName, QString *error)
{
    discard();
    m_error.clear();
    lxw_workbook_options options{};
    // Only the current row is kept in memory; once a later row is begun, the one before it is
    // written out and can no longer be changed.
    options.constant_memory = LXW_TRUE;
    options.use_zip64 = LXW_TRUE;
    const QByteArray name = QFile::encodeName(fileName);
    m_workbook = workbook_new_opt(name.constData(), &options);
    if (!m_workbook) {
        if (error)
            *error = QStringLiteral("A munkafüzet nem hozható létre.");
        return false;
    }
    m_sheet = workbook_add_worksheet(m_workbook, sheetName.toUtf8().constData());
    if (!m_sheet) {
        discard();
        if (error)
            *error = QStringLiteral("A munkalap nem hozható létre.");
        return false;
    }
    return true;
}

// Styles with equal keys share one format, so every field that format() applies has to be part of
// the key. Format "0.00", bold, no wrap and fill 255 give "0.00|10|255|" followed by the four
// border numbers.
QString XlsxStyle::key() const
{
    // Looked up for every cell written: appended, not formatted.
    QString k;
    k.reserve(numberFormat.size() + 16);
    k += numberFormat;
    k += QLatin1Char('|');
    k += QLatin1Char(bold ? '1' : '0');
    k += QLatin1Char(wrap ? '1' : '0');
    k += QLatin1Char('|');
    k += QString::number(fill);
    k += QLatin1Char('|');
    for (Border b : {top, bottom, left, right})
        k += QString::number(int(b));
    return k;
}

lxw_format *XlsxWriter::format(const XlsxStyle &style)
{
    const QString key = style.key();
    // The default style needs no format object; the library takes a null format as an unformatted
    // cell.
    if (key == XlsxStyle().key())
        return nullptr;
    auto it = m_formats.find(key);
    if (it != m_formats.end())
        return *it;
    // The workbook owns the format, so m_formats has to be emptied whenever the workbook is closed
    // or freed.
    lxw_format *f = workbook_add_format(m_workbook);
    if (!style.numberFormat.isEmpty())
        format_set_num_format(f, style.numberFormat.toUtf8().constData());
    if (style.bold)
        format_set_bold(f);
    if (style.wrap)
        format_set_text_wrap(f);
    if (style.fill >= 0) {
        format_set_pattern(f, LXW_PATTERN_SOLID);
        format_set_bg_color(f, lxw_color_t(style.fill));
    }
    if (style.top != XlsxStyle::NoBorder)
        format_set_top(f, uint8_t(style.top));
    if (style.bottom != XlsxStyle::NoBorder)
        format_set_bottom(f, uint8_t(style.bottom));
    if (style.left != XlsxStyle::NoBorder)
        format_set_left(f, uint8_t(style.left));
    if (style.right != XlsxStyle::NoBorder)
        format_set_right(f, uint8_t(style.right));
    m_formats.insert(key, f);
    return f;
}

// Only the first error is kept; later ones are often just its consequences.
void XlsxWriter::check(int error)
{
    if (error != LXW_NO_ERROR && m_error.isEmpty())
        m_error = QString::fromUtf8(lxw_strerror(lxw_error(error)));
}

void XlsxWriter::noteWidth(int column, qsizetype length)
{
    if (!m_autofit || column < 0)
        return;
    if (int(m_widths.size()) <= column)
        m_widths.resize(column + 1, 0);
    // The longest text seen counts: lengths 5, 12 and 8 leave 12, and close() makes the column 14
    // wide. The cap of 255 is applied before the cast to int.
    m_widths[column] = std::max(m_widths[column], int(std::min<qsizetype>(length, 255)));
}

void XlsxWriter::writeString(int row, int column, const QString &text, const QString &numberFormat)
{
    writeString(row, column, text, XlsxStyle(numberFormat));
}

void XlsxWriter::writeString(int row, int column, const QString &text, const XlsxStyle &style)
{
    if (!m_sheet)
        return;
    const QByteArray utf8 = text.toUtf8();
    const CNumbers numbers; // writing a cell of a new row writes out the row before it
    check(worksheet_write_string(m_sheet, lxw_row_t(row), lxw_col_t(column), utf8.constData(), format(style)));
    noteWidth(column, text.size());
}

void XlsxWriter::writeNumber(int row, int column, double value, const QString &numberFormat)
{
    writeNumber(row, column, value, XlsxStyle(numberFormat));
}

void XlsxWriter::writeNumber(int row, int column, double value, const XlsxStyle &style)
{
    if (!m_sheet)
        return;
    const CNumbers numbers; // writing a cell of a new row writes out the row before it
    check(worksheet_write_number(m_sheet, lxw_row_t(row), lxw_col_t(column), value, format(style)));
    // The width is measured on the plain number, not on what its number format will show.
    noteWidth(column, QString::number(value, 'g', 15).size());
}

void XlsxWriter::writeFormula(int row, int column, const QString &formula, const QString &numberFormat)
{
    writeFormula(row, column, formula, XlsxStyle(numberFormat));
}

void XlsxWriter::writeFormula(int row, int column, const QString &formula, const XlsxStyle &style)
{
    if (!m_sheet)
        return;
    const QByteArray utf8 = formula.toUtf8();
    const CNumbers numbers;
    // No width is noted, since the result of the formula is not known here.
    check(worksheet_write_formula(m_sheet, lxw_row_t(row), lxw_col_t(column), utf8.constData(), format(style)));
}

void XlsxWriter::writeDateTime(int row, int column, const QDateTime &value, const QString &numberFormat)
{
    if (!m_sheet || !value.isValid())
        return;
    lxw_datetime dt{};
    dt.year = value.date().year();
    dt.month = value.date().month();
    dt.day = value.date().day();
    dt.hour = value.time().hour();
    dt.min = value.time().minute();
    // The milliseconds go into the fraction: 30 s and 250 ms give 30.25.
    dt.sec = value.time().second() + value.time().msec() / 1000.0;
    const CNumbers numbers; // writing a cell of a new row writes out the row before it
    check(worksheet_write_datetime(m_sheet, lxw_row_t(row), lxw_col_t(column), &dt, format(XlsxStyle(numberFormat))));
    // The length of the format stands in for that of the shown date: "yyyy-mm-dd" counts as 10.
    noteWidth(column, numberFormat.size());
}

// Gives an empty cell a look, such as a border or a fill. The library skips a blank cell without a
// format, so the default style writes nothing.
void XlsxWriter::writeBlank(int row, int column, const XlsxStyle &style)
{
    if (!m_sheet)
        return;
    const CNumbers numbers;
    check(worksheet_write_blank(m_sheet, lxw_row_t(row), lxw_col_t(column), format(style)));
}

void XlsxWriter::setRowHeight(int row, double height)
{
    if (!m_sheet)
        return;
    const CNumbers numbers;
    check(worksheet_set_row(m_sheet, lxw_row_t(row), height, nullptr));
}

// Only remembered here and applied in close(), where it takes precedence over a measured width.
void XlsxWriter::setColumnWidth(int column, double width)
{
    if (column >= 0)
        m_fixedWidths.insert(column, width);
}

bool XlsxWriter::close(QString *error)
{
    // Without an open workbook the result repeats the state of m_error, which stays until the next
    // open().
    if (!m_workbook)
        return m_error.isEmpty();
    const CNumbers numbers;
    for (int c = 0; c < int(m_widths.size()); ++c)
        if (m_widths[c] > 0 && !m_fixedWidths.contains(c))
            worksheet_set_column(m_sheet, lxw_col_t(c), lxw_col_t(c), m_widths[c] + 2.0, nullptr);
    for (auto it = m_fixedWidths.cbegin(); it != m_fixedWidths.cend(); ++it)
        worksheet_set_column(m_sheet, lxw_col_t(it.key()), lxw_col_t(it.key()), it.value(), nullptr);
    // The library frees the workbook even when closing fails, so the pointers and the cached
    // formats are dropped in either case.
    const lxw_error result = workbook_close(m_workbook);
    m_workbook = nullptr;
    m_sheet = nullptr;
    m_formats.clear();
    m_widths.clear();
    m_fixedWidths.clear();
    // An earlier cell error takes precedence over the one from closing.
    if (result != LXW_NO_ERROR && m_error.isEmpty())
        m_error = QString::fromUtf8(lxw_strerror(result));
    if (!m_error.isEmpty() && error)
        *error = m_error;
    return m_error.isEmpty();
}

// Frees the workbook without producing the file. With no workbook open it returns at once, so
// column widths set before open() are kept.
void XlsxWriter::discard()
{
    if (!m_workbook)
        return;
    lxw_workbook_free(m_workbook);
    m_workbook = nullptr;
    m_sheet = nullptr;
    m_formats.clear();
    m_widths.clear();
    m_fixedWidths.clear();
}
