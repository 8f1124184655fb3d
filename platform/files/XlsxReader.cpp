/*
 * Reads the first worksheet of an xlsx package through libzip and Qt's XML stream reader. open
 * loads the workbook data, shared strings and date styles into memory, then streams the sheet and
 * takes its first filled row as the header. From there readRow pulls one row at a time from m_xml,
 * cellValue turns each cell into a typed value using the loaded tables, and next lays the values
 * out by column. The stream only runs forward, so rewind and rowCount each start the sheet entry
 * anew.
 */
#include "platform/files/XlsxReader.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QIODevice>
#include <QXmlStreamReader>
#include <cmath>
#include <zip.h>

namespace {

// One entry of the package as a sequential device, inflated as it is read.
class ZipEntryDevice : public QIODevice {
public:
    // Takes over the open entry and closes it in the destructor, so the device must be gone before
    // the archive is discarded.
    explicit ZipEntryDevice(zip_file_t *file)
        : m_file(file)
    {
        QIODevice::open(QIODevice::ReadOnly);
    }
    ~ZipEntryDevice() override
    {
        if (m_file)
            zip_fclose(m_file);
    }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const zip_int64_t n = zip_fread(m_file, data, zip_uint64_t(maxSize));
        // The end of the entry comes through as 0; a libzip error is reported to QIODevice as -1.
        return n < 0 ? -1 : qint64(n);
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    zip_file_t *m_file;
};

// "AB12" -> 27 (columns counted from 0); -1 when the reference has no letters.
int columnOf(QStringView ref)
{
    int col = 0;
    int letters = 0;
    for (QChar ch : ref) {
        const char16_t c = ch.toUpper().unicode();
        if (c < u'A' || c > u'Z')
            break;
        // The letters act as digits 1 to 26 with no zero. For "AB" col becomes 1, then 1 * 26 + 2
        // = 28, and the final subtraction gives 27.
        col = col * 26 + (c - u'A' + 1);
        ++letters;
    }
    return letters ? col - 1 : -1;
}

enum class DateKind { None, Date, DateTime, Time };

// Asked only for ids that the styles part does not define itself. An id outside these ranges
// counts as a plain number format.
DateKind builtinDateKind(int id)
{
    if (id == 14 || id == 15 || id == 16 || id == 17 || (id >= 27 && id <= 31) || (id >= 34 && id <= 36)
        || (id >= 50 && id <= 58))
        return DateKind::Date;
    if (id == 22)
        return DateKind::DateTime;
    if ((id >= 18 && id <= 21) || (id >= 45 && id <= 47) || id == 32 || id == 33)
        return DateKind::Time;
    return DateKind::None;
}

// Decides from the letters left in a number format code. In "[Red]yyyy.mm.dd;@" the colour and the
// second section fall away, and "yyyy.mm.dd" gives Date; in 0 "db" the quoted d is dropped, so the
// result is None.
DateKind customDateKind(const QString &code)
{
    // Quoted text, [colours] and escaped characters do not count.
    QString plain;
    bool quoted = false;
    bool bracket = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code.at(i);
        if (quoted) {
            quoted = c != u'"';
        } else if (bracket) {
            bracket = c != u']';
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u'[') {
            bracket = true;
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            // These three take the character after them as a literal or as a width or fill
            // character, so it is skipped as well: the d in "0\d" does not make a date.
            ++i;
        } else {
            plain += c.toLower();
        }
    }
    // Only the first section counts. A semicolon inside quotes is already gone by now and cannot
    // cut the code short.
    const qsizetype section = plain.indexOf(u';');
    if (section >= 0)
        plain.truncate(section);
    // The letter m is left out of both tests because it stands for months as well as minutes.
    const bool date = plain.contains(u'd') || plain.contains(u'y');
    const bool time = plain.contains(u'h') || plain.contains(u's');
    if (date)
        return time ? DateKind::DateTime : DateKind::Date;
    return time ? DateKind::Time : DateKind::None;
}

// A missing attribute comes back as an empty string, which toInt turns into 0; a cell without a
// style therefore uses style 0.
QString attr(const QXmlStreamReader &x, const char *name)
{
    return x.attributes().value(QLatin1String(name)).toString();
}

} // namespace

XlsxReader::XlsxReader() = default;

XlsxReader::~XlsxReader()
{
    // The parser reads from the device and the device holds an entry of the archive, so they are
    // released in that order. The members would otherwise outlive the archive, since they are
    // destroyed only after this body.
    m_xml.reset();
    m_device.reset();
    if (m_zip)
        zip_discard(m_zip);
}

// Loads a whole entry into data. A missing entry returns false either way, but sets the reader's
// error only when required, so a workbook without shared strings or styles still opens.
bool XlsxReader::readEntry(const QString &name, QByteArray &data, bool required)
{
    data.clear();
    zip_file_t *f = zip_fopen(m_zip, name.toUtf8().constData(), 0);
    if (!f) {
        if (required)
            setError(QStringLiteral("A munkafüzetből hiányzik: %1").arg(name));
        return false;
    }
    ZipEntryDevice device(f);
    data = device.readAll();
    return true;
}

bool XlsxReader::open(const QString &fileName)
{
    clearError();
    int err = 0;
    m_zip = zip_open(QFile::encodeName(fileName).constData(), ZIP_RDONLY, &err);
    if (!m_zip) {
        // zip_open gives only a code; this temporary error object turns it into text and has to be
        // released afterwards.
        zip_error_t ze;
        zip_error_init_with_code(&ze, err);
        setError(QString::fromUtf8(zip_error_strerror(&ze)));
        zip_error_fini(&ze);
        return false;
    }

    // The first sheet of the workbook and the package part that holds it.
    QByteArray data;
    if (!readEntry(QStringLiteral("xl/workbook.xml"), data, true))
        return false;
    QString relId;
    {
        QXmlStreamReader x(data);
        while (!x.atEnd()) {
            x.readNext();
            if (!x.isStartElement())
                continue;
            if (x.name() == QLatin1String("workbookPr")) {
                const QString v = attr(x, "date1904");
                // The first sheet with an id wins, as relId is filled from then on.
                m_date1904 = v == QLatin1String("1") || v == QLatin1String("true");
            } else if (x.name() == QLatin1String("sheet") && relId.isEmpty()) {
                m_sheetName = attr(x, "name");
                // The attribute normally carries a namespace prefix ("r:id"), so it is matched by
                // its local name, which attr would not do. "sheetId" has a different local name
                // and is not caught.
                for (const QXmlStreamAttribute &a : x.attributes())
                    if (a.name() == QLatin1String("id"))
                        relId = a.value().toString();
            }
        }
    }
    if (relId.isEmpty()) {
        setError(QStringLiteral("A munkafüzetben nincs munkalap."));
        return false;
    }
    if (!readEntry(QStringLiteral("xl/_rels/workbook.xml.rels"), data, true))
        return false;
    {
        QXmlStreamReader x(data);
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == QLatin1String("Relationship") && attr(x, "Id") == relId) {
                const QString target = attr(x, "Target");
                // Entry names in the package have no leading slash: "/xl/worksheets/sheet1.xml"
                // loses its slash, while "worksheets/sheet1.xml" is relative to "xl/". Both give
                // the same path.
                m_sheetPath = target.startsWith(u'/') ? target.mid(1) : QStringLiteral("xl/") + target;
            }
        }
    }
    if (m_sheetPath.isEmpty()) {
        setError(QStringLiteral("A munkafüzetben nincs munkalap."));
        return false;
    }

    // Shared strings: the text runs of each item, phonetic hints left out.
    if (readEntry(QStringLiteral("xl/sharedStrings.xml"), data, false)) {
        QXmlStreamReader x(data);
        QString item;
        // Above zero while inside a phonetic element, whose "t" texts must not be added to the
        // item.
        int phonetic = 0;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement()) {
                if (x.name() == QLatin1String("si"))
                    item.clear();
                else if (x.name() == QLatin1String("rPh"))
                    ++phonetic;
                else if (x.name() == QLatin1String("t") && !phonetic)
                    item += x.readElementText();
            } else if (x.isEndElement()) {
                // Each item is appended, an empty one too, because cells refer to the strings by
                // their position in this list.
                if (x.name() == QLatin1String("si"))
                    m_shared << item;
                else if (x.name() == QLatin1String("rPh"))
                    --phonetic;
            }
        }
    }

    // Cell formats that show dates.
    if (readEntry(QStringLiteral("xl/styles.xml"), data, false)) {
        QHash<int, DateKind> custom;
        QXmlStreamReader x(data);
        // "xf" elements also occur in other lists of the styles part; only those within "cellXfs"
        // are the ones a cell's "s" attribute counts.
        bool inXfs = false;
        int xf = 0;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement()) {
                if (x.name() == QLatin1String("numFmt")) {
                    custom.insert(attr(x, "numFmtId").toInt(), customDateKind(attr(x, "formatCode")));
                } else if (x.name() == QLatin1String("cellXfs")) {
                    inXfs = true;
                } else if (inXfs && x.name() == QLatin1String("xf")) {
                    const int id = attr(x, "numFmtId").toInt();
                    // A format defined in the file goes before the built-in meaning of its id.
                    // This relies on the "numFmt" elements standing ahead of "cellXfs".
                    const DateKind kind = custom.contains(id) ? custom.value(id) : builtinDateKind(id);
                    if (kind == DateKind::Date)
                        m_dateStyles.insert(xf);
                    else if (kind == DateKind::DateTime || kind == DateKind::Time)
                        m_dateTimeStyles.insert(xf);
                    // Counted for plain number formats too, as the position is the style number.
                    ++xf;
                }
            } else if (x.isEndElement() && x.name() == QLatin1String("cellXfs")) {
                inXfs = false;
            }
        }
    }

    if (!startSheet())
        return false;
    // The header: the first row that holds a value.
    QHash<int, QVariant> cells;
    int last = -1;
    m_columns.clear();
    // Reading the header leaves the stream at the start of the data, where next goes on. A sheet
    // without values has no columns and still opens; a parse error makes open fail.
    if (readRow(cells, last))
        for (int c = 0; c <= last; ++c) {
            const QString name = tableValueText(cells.value(c)).trimmed();
            m_columns << (name.isEmpty() ? QStringLiteral("F%1").arg(c + 1) : name);
        }
    return !failed();
}

bool XlsxReader::startSheet()
{
    // The parser keeps a plain pointer to the device, so it goes first.
    m_xml.reset();
    m_device.reset();
    zip_file_t *f = zip_fopen(m_zip, m_sheetPath.toUtf8().constData(), 0);
    if (!f) {
        setError(QStringLiteral("A munkafüzetből hiányzik: %1").arg(m_sheetPath));
        return false;
    }
    m_device = std::make_unique<ZipEntryDevice>(f);
    m_xml = std::make_unique<QXmlStreamReader>(m_device.get());
    return true;
}

// Turns a cell's raw text into a value by its type attribute; without a known type the text is
// tried as a number and the style decides whether that is a date. A string index out of range, an
// error cell and an unreadable ISO date give NULL.
QVariant XlsxReader::cellValue(const QString &type, int style, const QString &text) const
{
    if (type == QLatin1String("s")) {
        const int i = text.toInt();
        return i >= 0 && i < m_shared.size() ? QVariant(m_shared.at(i)) : QVariant();
    }
    if (type == QLatin1String("inlineStr") || type == QLatin1String("str"))
        return text.isEmpty() ? QVariant() : QVariant(text);
    if (type == QLatin1String("b"))
        return QVariant(text.trimmed() == QLatin1String("1"));
    if (type == QLatin1String("e"))
        return {};
    if (type == QLatin1String("d")) {
        QDateTime dt = QDateTime::fromString(text, Qt::ISODate);
        if (!dt.isValid())
            return {};
        // Midnight is taken as "no time given", so the value comes as a plain date.
        return dt.time() == QTime(0, 0) ? QVariant(dt.date()) : QVariant(dt);
    }
    if (text.trimmed().isEmpty())
        return {};
    bool ok = false;
    const double d = text.trimmed().toDouble(&ok);
    if (!ok)
        return QVariant(text);
    const bool date = m_dateStyles.contains(style);
    const bool dateTime = m_dateTimeStyles.contains(style);
    if (date || dateTime) {
        // Serial days from 1899-12-30 (counting the 1900 leap day that never was), or
        // from 1904-01-01.
        const QDate base = m_date1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30);
        double days = std::floor(d);
        // Serials before 61 lie ahead of the false leap day and need one day more: serial 1
        // becomes 2 days after 1899-12-30, which is 1900-01-01. Serial 61 needs no shift and gives
        // 1900-03-01.
        if (!m_date1904 && d < 61)
            days += 1;
        const QDate day = base.addDays(qint64(days));
        // The fraction is the time of day: 45000.5 is 2023-03-15 with 43200000 ms, which is noon.
        // Rounding may reach a full day, and addMSecs then carries it into the next date.
        const qint64 ms = std::llround((d - std::floor(d)) * 86400000.0);
        // A date style whose value has a time part still returns a date-time, so the time is not
        // lost.
        if (date && ms == 0)
            return QVariant(day);
        return QVariant(QDateTime(day, QTime(0, 0)).addMSecs(ms));
    }
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.0e15)
        return QVariant(qint64(d));
    return QVariant(d);
}

// Moves the stream to the next row that holds a value and collects its cells by column; rows
// without values are passed over. False means the end of the sheet or an error, and only failed()
// tells them apart.
bool XlsxReader::readRow(QHash<int, QVariant> &cells, int &lastColumn)
{
    QXmlStreamReader &x = *m_xml;
    for (;;) {
        cells.clear();
        lastColumn = -1;
        // Up to the next row.
        while (!x.atEnd() && !(x.isStartElement() && x.name() == QLatin1String("row")))
            x.readNext();
        if (x.atEnd()) {
            if (x.hasError() && x.error() != QXmlStreamReader::PrematureEndOfDocumentError)
                setError(x.errorString());
            else if (x.error() == QXmlStreamReader::PrematureEndOfDocumentError)
                setError(QStringLiteral("A munkalap csonka."));
            return false;
        }
        int nextColumn = 0;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isEndElement() && x.name() == QLatin1String("row"))
                break;
            if (!(x.isStartElement() && x.name() == QLatin1String("c")))
                continue;
            const QString ref = attr(x, "r");
            // A cell without a reference takes the column after the one before it: following "C5"
            // (column 2) it lands in column 3.
            const int col = ref.isEmpty() ? nextColumn : columnOf(ref);
            nextColumn = col + 1;
            const QString type = attr(x, "t");
            const int style = attr(x, "s").toInt();
            QString text;
            // Inline text is taken only from "t" elements after an "is" has started; the other
            // types have their content in "v". A formula's own text is not collected, only its
            // stored result.
            bool inInline = false;
            while (!x.atEnd()) {
                x.readNext();
                if (x.isEndElement() && x.name() == QLatin1String("c"))
                    break;
                if (!x.isStartElement())
                    continue;
                if (x.name() == QLatin1String("v"))
                    text = x.readElementText();
                else if (x.name() == QLatin1String("is"))
                    inInline = true;
                else if (inInline && x.name() == QLatin1String("t"))
                    text += x.readElementText();
            }
            const QVariant v = cellValue(type, style, text);
            // NULL values are left out, so an empty hash means an empty row and lastColumn marks
            // the last filled cell.
            if (col >= 0 && !v.isNull()) {
                cells.insert(col, v);
                lastColumn = std::max(lastColumn, col);
            }
        }
        x.readNext();
        if (!cells.isEmpty())
            return true;
    }
}

bool XlsxReader::next(QVariantList &row)
{
    row.clear();
    if (!m_xml || failed())
        return false;
    QHash<int, QVariant> cells;
    int last = -1;
    for (;;) {
        if (!readRow(cells, last))
            return false;
        bool any = false;
        // A row whose values all lie to the right of the header's columns would come out as NULLs
        // only, so it is skipped.
        for (auto it = cells.cbegin(); it != cells.cend(); ++it)
            any = any || it.key() < m_columns.size();
        if (any)
            break;
    }
    row.reserve(m_columns.size());
    // A column missing from the hash yields a default QVariant, which is the NULL for an empty
    // cell.
    for (int c = 0; c < m_columns.size(); ++c)
        row << cells.value(c);
    return true;
}

qint64 XlsxReader::rowCount()
{
    if (m_rowCount >= 0)
        return m_rowCount;
    // A pass of its own over the sheet.
    std::unique_ptr<QIODevice> device = std::move(m_device);
    std::unique_ptr<QXmlStreamReader> xml = std::move(m_xml);
    qint64 count = 0;
    if (startSheet()) {
        QVariantList row;
        QHash<int, QVariant> cells;
        int last = -1;
        // The header has to be read off first, or next would count it as data.
        if (readRow(cells, last)) // the header
            while (next(row))
                ++count;
    }
    m_device = std::move(device);
    m_xml = std::move(xml);
    m_rowCount = count;
    return count;
}

bool XlsxReader::rewind()
{
    // next refuses to read while an error is set, so it is cleared to let a failed reader start
    // again.
    clearError();
    if (!startSheet())
        return false;
    QHash<int, QVariant> cells;
    int last = -1;
    // Skips the header. On a sheet without values this returns false with no error set, and rewind
    // still succeeds.
    readRow(cells, last);
    return !failed();
}
