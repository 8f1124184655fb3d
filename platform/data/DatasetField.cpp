/*
 * Converts the cell values of a dataset's fields between SQL variants, typed values and text.
 * fromSql brings a database value to the type its FieldKind calls for. The Field getters read the
 * value from the dataset on each call, since a Field keeps only its description and never the cell
 * itself. Text for display or editing goes through Field::format, which hands numbers with a
 * pattern to formatNumber. On the way in, coerce turns an outside value into the field's type and
 * throws DatasetError where the getters would settle for zero, false or an empty result.
 */
#include "platform/core/DateFormat.h"
#include "platform/data/Dataset.h"
#include "platform/data/DatasetInternal.h"
#include "platform/data/IntegerValue.h"

#include <QRegularExpression>
#include <cmath>

using namespace dataset_detail;

namespace {

// "yyyy.MM.dd" written from the date's fields (the formatter goes through the locale
// machinery, which many rows feel); years outside 1..9999 take the formatter.
QString dateText(const QDate &date)
{
    // An invalid date leaves all three parts at 0, so it takes the formatter branch below, which
    // returns an empty string for it.
    int y = 0, m = 0, d = 0;
    date.getDate(&y, &m, &d);
    if (y < 1 || y > 9999)
        return date.toString(QStringLiteral("yyyy.MM.dd"));
    // The buffer starts uninitialized, so all ten positions must be written below before the
    // string is returned.
    QString out(10, Qt::Uninitialized);
    QChar *c = out.data();
    c[0] = QChar(u'0' + y / 1000);
    c[1] = QChar(u'0' + y / 100 % 10);
    c[2] = QChar(u'0' + y / 10 % 10);
    c[3] = QChar(u'0' + y % 10);
    c[4] = QChar(u'.');
    c[5] = QChar(u'0' + m / 10);
    c[6] = QChar(u'0' + m % 10);
    c[7] = QChar(u'.');
    c[8] = QChar(u'0' + d / 10);
    c[9] = QChar(u'0' + d % 10);
    return out;
}

// A date text "yyyy.MM.dd" or "yyyy-MM-dd" read directly; an invalid QDate for any other
// shape (the general reading handles those).
QDate quickDate(QStringView t)
{
    // Both separators must be the same character: "2024.01-05" is refused here.
    if (t.size() != 10 || t[4] != t[7] || (t[4] != u'.' && t[4] != u'-'))
        return {};
    int n[8];
    static constexpr int pos[8] = {0, 1, 2, 3, 5, 6, 8, 9};
    for (int i = 0; i < 8; ++i) {
        const char16_t c = t[pos[i]].unicode();
        if (c < u'0' || c > u'9')
            return {};
        n[i] = c - u'0';
    }
    // QDate checks the calendar itself, so ten characters of the right shape such as "2024.02.30"
    // still come back as an invalid date.
    return QDate(n[0] * 1000 + n[1] * 100 + n[2] * 10 + n[3], n[4] * 10 + n[5], n[6] * 10 + n[7]);
}

QString formatNumber(double value, const Currency *money, const QString &format);

// Number formats of the windows: "#,##0.00", "0.0", "#,##0 Ft". Grouping by a blank,
// decimal comma, halves away from zero. A second section after ";" formats negative values,
// which it shows without their sign ("#,##0 Ft;- #,##0 Ft").
QString formatNumber(double value, const Currency *money, const QString &format)
{
    // A negative value is passed on with its sign turned, so the second section prints exactly the
    // signs it spells out: -1234 with "#,##0 Ft;- #,##0 Ft" gives "- 1 234 Ft". As the value is no
    // longer negative in that call, a third section would be cut off.
    if (const qsizetype semicolon = format.indexOf(QLatin1Char(';')); semicolon >= 0) {
        const bool negative = money ? money->raw() < 0 : value < 0;
        if (!negative)
            return formatNumber(value, money, format.left(semicolon));
        const Currency abs = money ? -*money : Currency();
        return formatNumber(-value, money ? &abs : nullptr, format.mid(semicolon + 1));
    }
    // Finds the first unbroken run of '#', '0', ',' and '.'; what stands before and after it is
    // copied as literal text. A literal prefix must not contain any of these four characters, or
    // it would be taken for the pattern.
    int start = -1, end = -1;
    for (int i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c == QLatin1Char('#') || c == QLatin1Char('0') || c == QLatin1Char(',') || c == QLatin1Char('.')) {
            if (start < 0)
                start = i;
            end = i + 1;
        } else if (start >= 0) {
            break;
        }
    }
    // Without a digit pattern the format is plain text and the value does not appear.
    if (start < 0)
        return format;
    const QString pattern = format.mid(start, end - start);
    const int dot = int(pattern.indexOf(QLatin1Char('.')));
    // Each character after the point counts as a fixed decimal, '#' as well as '0'. In "#,##0.00"
    // the point is at index 5 of 8 characters, which leaves 2 decimals, and the comma to its left
    // turns grouping on.
    const int decimals = dot < 0 ? 0 : int(pattern.size()) - dot - 1;
    const bool group = pattern.left(dot < 0 ? pattern.size() : dot).contains(QLatin1Char(','));
    QString digits;
    if (money) {
        // The raw amount counts ten-thousandths, so the rounding step for 2 decimals is 10^(4-2) =
        // 100 raw units, or 0.01. From 4 decimals up the step is a single raw unit, which changes
        // nothing.
        digits = money->roundedTo(Currency::fromRaw(decimals >= 4 ? 1 : qint64(std::pow(10, 4 - decimals))))
                     .toPlainString(decimals, QLatin1Char('.'));
    } else {
        const double scale = std::pow(10.0, decimals);
        // The magnitude is rounded and the sign put back afterwards, which sends halves away from
        // zero on both sides: -2.5 without decimals becomes -3.
        const double rounded = std::round(std::fabs(value) * scale) / scale * (value < 0 ? -1 : 1);
        digits = QString::number(rounded, 'f', decimals);
    }
    // The sign is set aside before grouping, because it would count as a digit: "-123" would
    // otherwise turn into "- 123".
    bool negative = digits.startsWith(QLatin1Char('-'));
    if (negative)
        digits.remove(0, 1);
    QString intPart = digits.section(QLatin1Char('.'), 0, 0);
    const QString frac = digits.section(QLatin1Char('.'), 1, 1);
    if (group) {
        // Working from the right keeps the remaining positions valid after each insertion: 1234567
        // gets a blank at 4, then at 1, and reads "1 234 567".
        for (int i = int(intPart.size()) - 3; i > 0; i -= 3)
            intPart.insert(i, QLatin1Char(' '));
    }
    // The minus returns only if some digit other than 0 is left, so -0.004 shown with two decimals
    // reads "0,00" and not "-0,00".
    if (negative
        && (intPart.contains(QRegularExpression(QStringLiteral("[1-9]")))
            || frac.contains(QRegularExpression(QStringLiteral("[1-9]")))))
        intPart.prepend(QLatin1Char('-'));
    QString out = intPart;
    if (decimals > 0)
        out += QLatin1Char(',') + frac;
    return format.left(start) + out + format.mid(end);
}

} // namespace

QString FormatNumber(Currency value, const QString &format)
{
    // The sign and digits are taken from the Currency behind the pointer; the double only fills
    // the parameter, so no precision is lost through it.
    return formatNumber(value.toDouble(), &value, format);
}

namespace dataset_detail {

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Blank entries are dropped and the rest keep their order and any repeats: "a; ;b" gives "a" and
// "b".
QStringList splitNames(const QString &names)
{
    QStringList out;
    for (const QString &n : names.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString t = n.trimmed();
        if (!t.isEmpty())
            out << t;
    }
    return out;
}

// Decides whether an empty string is a value of its own. For these kinds it is kept, while coerce
// and setAsString turn it into null for the others. Unknown counts as text, so values of an
// unrecognized type are carried as strings.
bool isTextKind(FieldKind k)
{
    return k == FieldKind::String || k == FieldKind::Memo || k == FieldKind::Guid || k == FieldKind::Unknown;
}

// Unreadable input does not raise an error in the conversions done here: numbers fall back to 0,
// booleans to false, dates and times to an invalid QVariant, which is also what SQL null becomes.
QVariant fromSql(FieldKind kind, const QVariant &v, const Dialect &d)
{
    if (v.isNull() || !v.isValid())
        return {};
    switch (kind) {
    case FieldKind::String:
    case FieldKind::Memo:
    case FieldKind::Guid:
    case FieldKind::Unknown: return v.typeId() == QMetaType::QString ? v : QVariant(v.toString());
    case FieldKind::Integer: {
        // A value already of the field's type is taken as it is: no conversion per cell.
        if (v.typeId() == QMetaType::Int)
            return v;
        // Going through a double accepts text with a decimal part, which a direct integer reading
        // would refuse; the fraction is cut, so "12.7" gives 12.
        if (v.typeId() == QMetaType::QString)
            return QVariant(int(v.toString().trimmed().toDouble()));
        return QVariant(v.toInt());
    }
    case FieldKind::LargeInt:
        if (v.typeId() == QMetaType::LongLong)
            return v;
        // Read straight as an integer, because a double cannot hold every whole number above 2^53.
        if (v.typeId() == QMetaType::QString)
            return QVariant(v.toString().trimmed().toLongLong());
        return QVariant(v.toLongLong());
    case FieldKind::Boolean: {
        if (v.typeId() == QMetaType::Bool)
            return v;
        if (v.typeId() == QMetaType::QString) {
            const QString s = v.toString().trimmed().toLower();
            // Besides "t" and "true", any whole number other than 0 counts as true; all other text
            // is false.
            return QVariant(s == QLatin1String("t") || s == QLatin1String("true") || s.toLongLong() != 0);
        }
        return QVariant(v.toLongLong() != 0);
    }
    case FieldKind::Float:
        if (v.typeId() == QMetaType::Double)
            return v;
        if (v.typeId() == QMetaType::QString)
            return QVariant(v.toString().trimmed().toDouble());
        return QVariant(v.toDouble());
    case FieldKind::Currency: return QVariant::fromValue(d.currencyFromSql(v));
    case FieldKind::Date: {
        const QDate date = d.dateFromSql(v);
        return date.isValid() ? QVariant(date) : QVariant();
    }
    case FieldKind::DateTime: {
        const QDateTime dt = d.dateTimeFromSql(v);
        return dt.isValid() ? QVariant(dt) : QVariant();
    }
    case FieldKind::Time: {
        if (v.typeId() == QMetaType::QTime)
            return v;
        if (v.typeId() == QMetaType::QDateTime)
            return QVariant(v.toDateTime().time());
        QString s = v.toString().trimmed();
        // Skips a leading date: in "2024-01-05 08:30:00" the blank is at index 10 and the time
        // starts at 11. For texts of 9 or 10 characters the test looks at index 0, which is never
        // a blank after trimming, so nothing is cut.
        if (s.size() > 8 && s.at(10 < s.size() ? 10 : 0) == QLatin1Char(' '))
            s = s.mid(11);
        // Only the first eight characters are read, which drops fractions of a second:
        // "08:30:00.123" gives 08:30:00. Text without seconds fails here and is tried again as
        // "hh:mm".
        QTime t = QTime::fromString(s.left(8), QStringLiteral("hh:mm:ss"));
        if (!t.isValid())
            t = QTime::fromString(s.left(5), QStringLiteral("hh:mm"));
        return t.isValid() ? QVariant(t) : QVariant();
    }
    case FieldKind::Blob: return QVariant(v.toByteArray());
    }
    return v;
}

// Overload for values the caller gives up. A cell that already has the right type is moved out
// without a copy, and plain integers are converted in place; whatever breaks out of the switch
// goes to the const overload, so both give the same result.
QVariant fromSql(FieldKind kind, QVariant &&v, const Dialect &d)
{
    if (v.isNull())
        return {};
    const int type = v.typeId();
    switch (kind) {
    case FieldKind::String:
    case FieldKind::Memo:
    case FieldKind::Guid:
    case FieldKind::Unknown:
        if (type == QMetaType::QString)
            return std::move(v);
        break;
    case FieldKind::Integer:
        if (type == QMetaType::Int)
            return std::move(v);
        // What QVariant::toInt gives: the low 32 bits.
        if (type == QMetaType::LongLong)
            return QVariant(int(*static_cast<const qlonglong *>(v.constData())));
        break;
    case FieldKind::LargeInt:
        if (type == QMetaType::LongLong)
            return std::move(v);
        // Reading through constData is valid only because the type id was compared first; the
        // pointer has no type of its own.
        if (type == QMetaType::Int)
            return QVariant(qint64(*static_cast<const int *>(v.constData())));
        break;
    default: break;
    }
    return fromSql(kind, std::as_const(v), d);
}

// Turns a value into a key text in which equal numbers agree whatever type carries them: true, the
// integer 1 and the double 1.0 all give "n1". The leading letter keeps kinds apart, so the string
// "1" gives "s1". Currency has its own letter and raw units, and therefore does not match an
// integer of the same amount.
QString normalized(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return QStringLiteral("\x01");
    if (v.metaType() == QMetaType::fromType<Currency>())
        return QStringLiteral("c") + QString::number(v.value<Currency>().raw());
    if (isIntegerValue(v))
        return QStringLiteral("n") + QString::number(v.toLongLong());
    switch (v.typeId()) {
    case QMetaType::Bool: return QStringLiteral("n") + QString::number(v.toBool() ? 1 : 0);
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = v.toDouble();
        // Below 9e15, which is under 2^53, a whole double converts to qint64 exactly and can share
        // the integer key. Anything else, including infinity and NaN, is written with 17
        // significant digits, enough to tell any two different doubles apart.
        if (std::floor(d) == d && std::fabs(d) < 9e15)
            return QStringLiteral("n") + QString::number(qint64(d));
        return QStringLiteral("f") + QString::number(d, 'g', 17);
    }
    case QMetaType::QDate: return QStringLiteral("d") + v.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime:
        // Goes down to milliseconds but leaves the time zone out, so equal clock times in
        // different zones get the same key.
        return QStringLiteral("t") + v.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
    default: return QStringLiteral("s") + v.toString();
    }
}

// Prefers the database's own message and uses the general text of QSqlError only when that is
// blank. The context, if given, goes on a line of its own in front.
DatasetError sqlError(const QSqlDatabase &db, const QSqlError &error, const QString &context)
{
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.text().trimmed();
    if (!context.isEmpty())
        text = context + QLatin1Char('\n') + text;
    return DatasetError(text, Dialect::of(db).errorCode(error));
}

} // namespace dataset_detail

// ---------------------------------------------------------------------------------------
// Field

Field::Field(Dataset *dataset, const QString &name, FieldKind kind, int size, Type type)
    : m_dataset(dataset),
      m_name(name),
      m_kind(kind),
      m_size(size),
      m_type(type)
{
}

// A reset is raised only for a real change on an active dataset, so setting the same value again
// or configuring fields before opening costs nothing. Returns the field itself so that calls can
// be chained.
Field &Field::setVisible(bool on)
{
    if (m_visible != on) {
        m_visible = on;
        if (m_dataset->isActive())
            m_dataset->emitReset();
    }
    return *this;
}

QString Field::baseTable() const
{
    return m_baseTable;
}

QString Field::baseColumn() const
{
    return m_baseColumn;
}

// The flag records that the base was set by a call, which the two names alone could not show if
// they were empty.
Field &Field::setBase(const QString &table, const QString &column)
{
    m_baseTable = table;
    m_baseColumn = column;
    m_baseDeclared = true;
    return *this;
}

// A text field without a positive size gets 20; the other kinds have fixed widths that ignore
// m_size.
int Field::defaultDisplayWidth() const
{
    switch (m_kind) {
    case FieldKind::String: return m_size > 0 ? m_size : 20;
    case FieldKind::Integer: return 10;
    case FieldKind::LargeInt: return 15;
    case FieldKind::Boolean: return 5;
    case FieldKind::Float:
    case FieldKind::Currency: return 10;
    case FieldKind::Date: return 10;
    case FieldKind::DateTime: return 18;
    case FieldKind::Time: return 8;
    case FieldKind::Guid: return 38;
    default: return 10;
    }
}

QVariant Field::value() const
{
    const DatasetRowView row = m_dataset->currentRow();
    return row.isNull() ? QVariant() : m_dataset->rowValue(row, this);
}

// Common source of the typed getters. Lookup fields have to go through value() and
// Dataset::rowValue, while the others take the cell at m_index directly. The returned reference is
// the caller's own scratch, so it must not outlive that variable. Without a current row the result
// is null.
const QVariant &Field::currentValue(QVariant &scratch) const
{
    if (m_type != Type::Lookup) {
        const DatasetRowView row = m_dataset->currentRow();
        if (!row.isNull()) {
            scratch = row.at(m_index);
            return scratch;
        }
    }
    scratch = value();
    return scratch;
}

// The row being edited is read from the edit buffer, so changes not yet stored in m_rows are
// visible; other rows come from m_rows. An index out of range gives null.
QVariant Field::valueAt(int row) const
{
    if (row < 0 || row >= m_dataset->m_rows.size())
        return {};
    if (row == m_dataset->m_cur && m_dataset->isEditing())
        return m_dataset->rowValue(DatasetRowView::of(m_dataset->m_buffer), this);
    return m_dataset->rowValue(m_dataset->m_rows.view(row), this);
}

// Reads the stored row even while the buffer holds newer values. A row being inserted has no
// earlier state, so the result is null then.
QVariant Field::oldValue() const
{
    const int cur = m_dataset->m_cur;
    if (cur < 0 || cur >= m_dataset->m_rows.size() || m_dataset->m_state == DatasetState::Insert)
        return {};
    return m_dataset->rowValue(m_dataset->m_rows.view(cur), this);
}

// Ignores the display format and the m_onGetText handler, except for DateTime, which goes through
// format() and obeys both.
QString Field::asString() const
{
    QVariant scratch;
    const QVariant &v = currentValue(scratch);
    if (v.isNull())
        return {};
    switch (m_kind) {
    case FieldKind::Currency: {
        // The text has four decimals at this point, so the match ends inside the fraction or takes
        // the comma along: "12,5000" becomes "12,5" and "100,0000" becomes "100", with the zeros
        // of the whole part untouched.
        static const QRegularExpression trailingZeros(QStringLiteral(",?0+$"));
        return v.value<Currency>().toPlainString(4, QLatin1Char(',')).remove(trailingZeros);
    }
    case FieldKind::Date: return dateText(v.toDate());
    case FieldKind::DateTime: return format(v, false);
    case FieldKind::Boolean: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    // Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 reads "0,3".
    case FieldKind::Float: return QString::number(v.toDouble(), 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
    case FieldKind::Time: return v.toTime().toString(QStringLiteral("hh:mm:ss"));
    default: return v.toString();
    }
}

// Narrows the 64-bit result, so amounts beyond the range of int need asLargeInt instead.
int Field::asInteger() const
{
    return int(asLargeInt());
}

// Null gives 0 and cannot be told from a real 0 here. Floats are rounded and not cut: 2.5 gives 3.
// Text that is not a whole number gives 0.
qint64 Field::asLargeInt() const
{
    QVariant scratch;
    const QVariant &v = currentValue(scratch);
    if (v.isNull())
        return 0;
    if (m_kind == FieldKind::Currency)
        return v.value<Currency>().roundedToWhole().truncated();
    if (m_kind == FieldKind::Float)
        return qint64(std::llround(v.toDouble()));
    switch (v.typeId()) {
    case QMetaType::Int: return *static_cast<const int *>(v.constData());
    case QMetaType::LongLong: return *static_cast<const qlonglong *>(v.constData());
    case QMetaType::QString: return v.toString().trimmed().toLongLong();
    default: return v.toLongLong();
    }
}

double Field::asFloat() const
{
    QVariant scratch;
    const QVariant &v = currentValue(scratch);
    if (v.isNull())
        return 0;
    if (m_kind == FieldKind::Currency)
        return v.value<Currency>().toDouble();
    // Accepts a decimal comma, so "3,5" reads as 3.5; text that is no number gives 0.
    if (v.typeId() == QMetaType::QString)
        return v.toString().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    return v.toDouble();
}

Currency Field::asCurrency() const
{
    QVariant scratch;
    const QVariant &v = currentValue(scratch);
    if (v.isNull())
        return {};
    if (m_kind == FieldKind::Currency)
        return v.value<Currency>();
    // Integers skip the double at the end, which could not carry every 64-bit value exactly.
    if (m_kind == FieldKind::Integer || m_kind == FieldKind::LargeInt)
        return Currency::fromInt(v.toLongLong());
    // Text that cannot be parsed gives a default Currency and no error, unlike coerce, which
    // throws for it.
    if (v.typeId() == QMetaType::QString)
        return Currency::parse(v.toString()).value_or(Currency());
    return Currency::fromDouble(v.toDouble());
}

QDateTime Field::asDateTime() const
{
    QVariant scratch;
    const QVariant &v = currentValue(scratch);
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    // A time alone needs some day to form a valid QDateTime; it is put on 30 December 1899, day
    // zero of OLE Automation dates.
    if (v.typeId() == QMetaType::QTime)
        return QDateTime(QDate(1899, 12, 30), v.toTime());
    return v.toDateTime();
}

QDate Field::asDate() const
{
    QVariant scratch;
    const QVariant &v = currentValue(scratch);
    // A plain date is returned without building a QDateTime around it. Null falls through to
    // asDateTime and ends as an invalid date.
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    return asDateTime().date();
}

bool Field::asBoolean() const
{
    QVariant scratch;
    const QVariant &v = currentValue(scratch);
    if (v.isNull())
        return false;
    // Takes the Hungarian "igen" as well as "true", "t" and any whole number other than 0. Unknown
    // text is false here, while coerce refuses it.
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed().toLower();
        return s == QLatin1String("true") || s == QLatin1String("t") || s == QLatin1String("igen")
            || s.toLongLong() != 0;
    }
    return v.toBool();
}

QString Field::displayText() const
{
    return format(value(), false);
}

QString Field::editText() const
{
    return format(value(), true);
}

QString Field::displayTextAt(int row) const
{
    return format(valueAt(row), false);
}

// Shared by the display and edit texts; forEdit picks the format string and leaves out the
// m_onGetText handler, so an editor gets the value itself and not the handler's wording.
QString Field::format(const QVariant &v, bool forEdit) const
{
    // Comes before the null test, so the handler is also called for null values and must cope with
    // them.
    if (!forEdit && m_onGetText)
        return m_onGetText(*this, v);
    if (v.isNull() || !v.isValid())
        return {};
    const QString fmt = forEdit ? m_editFormat : m_displayFormat;
    switch (m_kind) {
    case FieldKind::Currency: {
        const Currency c = v.value<Currency>();
        if (!fmt.isEmpty())
            return formatNumber(c.toDouble(), &c, fmt);
        // Shows four decimals only when the last two are in use: raw 125000 is divisible by 100
        // and gives "12,50", raw 123456 is not and gives "12,3456".
        if (forEdit)
            return c.toPlainString(c.raw() % 100 == 0 ? 2 : 4, QLatin1Char(','));
        return c.format();
    }
    case FieldKind::Float: {
        if (!fmt.isEmpty())
            return formatNumber(v.toDouble(), nullptr, fmt);
        return QString::number(v.toDouble(), 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
    }
    case FieldKind::Integer:
    case FieldKind::LargeInt:
        if (!fmt.isEmpty())
            return formatNumber(double(v.toLongLong()), nullptr, fmt);
        return QString::number(v.toLongLong());
    case FieldKind::Date: return fmt.isEmpty() ? dateText(v.toDate()) : v.toDate().toString(qtDateTimeFormat(fmt));
    case FieldKind::DateTime: {
        const QDateTime dt = v.toDateTime();
        if (!fmt.isEmpty())
            return dt.toString(qtDateTimeFormat(fmt));
        // Midnight is treated as a date without a time, so a real 00:00:00 is not shown either
        // unless a format is set.
        if (dt.time() == QTime(0, 0))
            return dt.date().toString(QStringLiteral("yyyy.MM.dd"));
        return dt.toString(QStringLiteral("yyyy.MM.dd hh:mm:ss"));
    }
    case FieldKind::Time:
        return v.toTime().toString(fmt.isEmpty() ? QStringLiteral("hh:mm:ss") : qtDateTimeFormat(fmt));
    case FieldKind::Boolean: {
        const QString values = m_displayValues.isEmpty() ? QStringLiteral("Igen;Nem") : m_displayValues;
        const int semi = int(values.indexOf(QLatin1Char(';')));
        if (semi < 0)
            return v.toBool() ? QString() : values;
        // The text before the semicolon stands for true and the text after it for false:
        // "Igen;Nem" splits at index 4.
        return v.toBool() ? values.left(semi) : values.mid(semi + 1);
    }
    case FieldKind::Blob: return QStringLiteral("(BLOB)");
    default: return v.toString();
    }
}

// Converts an outside value to the type this field's kind stores, or throws DatasetError with the
// field's label and the refused value. Null stays null for every kind.
QVariant Field::coerce(const QVariant &v) const
{
    if (!v.isValid() || v.isNull())
        return {};
    const bool isText = v.typeId() == QMetaType::QString;
    const QString text = isText ? v.toString().trimmed() : QString();
    // Blank input clears a number, date, time or boolean. Text kinds go on to their own case,
    // which returns the string untrimmed.
    if (isText && text.isEmpty() && !isTextKind(m_kind))
        return {};
    // Only builds the error; each place that uses it has to throw the result.
    auto bad = [&]() -> DatasetError {
        return DatasetError(
            QStringLiteral("A(z) \"%1\" mezőbe nem írható érték: '%2'.").arg(displayLabel(), v.toString()));
    };
    switch (m_kind) {
    case FieldKind::String:
    case FieldKind::Memo:
    case FieldKind::Guid:
    case FieldKind::Unknown:
        // Currency is a custom type, which QVariant's own toString does not know unless a
        // converter is registered.
        if (v.metaType() == QMetaType::fromType<Currency>())
            return v.value<Currency>().toPlainString(4);
        return v.toString();
    case FieldKind::Integer:
    case FieldKind::LargeInt: {
        // Currency and floating values are rounded to a whole number, so the double 2.5 is stored
        // as 3. Text must already be whole: "2.5" is refused.
        qint64 n;
        if (v.metaType() == QMetaType::fromType<Currency>()) {
            n = v.value<Currency>().roundedToWhole().truncated();
        } else if (isText) {
            bool ok = false;
            n = text.toLongLong(&ok);
            if (!ok)
                throw bad();
        } else if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
            n = std::llround(v.toDouble());
        } else {
            bool ok = false;
            n = v.toLongLong(&ok);
            if (!ok)
                throw bad();
        }
        return m_kind == FieldKind::Integer ? QVariant(int(n)) : QVariant(n);
    }
    case FieldKind::Boolean:
        if (isText) {
            const QString s = text.toLower();
            // Only these words and "0" or "1" are taken; any other text, "2" included, throws.
            if (s == QLatin1String("true") || s == QLatin1String("igen") || s == QLatin1String("1")
                || s == QLatin1String("t"))
                return QVariant(true);
            if (s == QLatin1String("false") || s == QLatin1String("nem") || s == QLatin1String("0")
                || s == QLatin1String("f"))
                return QVariant(false);
            throw bad();
        }
        return QVariant(v.toBool());
    case FieldKind::Float: {
        if (v.metaType() == QMetaType::fromType<Currency>())
            return QVariant(v.value<Currency>().toDouble());
        if (isText) {
            bool ok = false;
            QString t = text;
            // Drops blanks and no-break spaces used for grouping and turns the decimal comma into
            // a point, so "1 234,5" is read as 1234.5. A point used for grouping leaves two points
            // in "1.234,5", which is refused.
            t.remove(QLatin1Char(' ')).remove(QChar(0xa0)).replace(QLatin1Char(','), QLatin1Char('.'));
            const double d = t.toDouble(&ok);
            if (!ok)
                throw bad();
            return QVariant(d);
        }
        bool ok = false;
        const double d = v.toDouble(&ok);
        if (!ok)
            throw bad();
        return QVariant(d);
    }
    case FieldKind::Currency: {
        if (v.metaType() == QMetaType::fromType<Currency>())
            return v;
        if (isText) {
            const auto c = Currency::parse(text);
            if (!c)
                throw bad();
            return QVariant::fromValue(*c);
        }
        // Integers are taken before the double conversion, which would blur very large ones.
        if (isIntegerValue(v))
            return QVariant::fromValue(Currency::fromInt(v.toLongLong()));
        bool ok = false;
        const double d = v.toDouble(&ok);
        if (!ok)
            throw bad();
        return QVariant::fromValue(Currency::fromDouble(d));
    }
    case FieldKind::Date:
    case FieldKind::DateTime: {
        // Dates are read without the local time zone: a QDateTime made of text looks the zone
        // up (and reads the zone file) every time, which an import of many rows feels.
        QDate date;
        QTime time(0, 0);
        if (v.typeId() == QMetaType::QDate) {
            date = v.toDate();
        } else if (v.typeId() == QMetaType::QDateTime) {
            if (m_kind == FieldKind::DateTime)
                return QVariant(v.toDateTime());
            date = v.toDateTime().date();
        } else if (isText && (date = quickDate(text)).isValid()) {
        } else if (isText) {
            QString t = text;
            // Brings the ISO form to the dotted one: "2024-01-05T08:30" becomes "2024.01.05
            // 08:30", which is then split at the first blank into date and time.
            t.replace(QLatin1Char('-'), QLatin1Char('.')).replace(QLatin1Char('T'), QLatin1Char(' '));
            const int space = t.indexOf(QLatin1Char(' '));
            QString datePart = space < 0 ? t : t.left(space);
            const QString timePart = space < 0 ? QString() : t.mid(space + 1).trimmed();
            // Hungarian dates are often written with a closing point, as in "2024.01.05.", which
            // the formats below would not match.
            while (datePart.endsWith(QLatin1Char('.')))
                datePart.chop(1);
            for (const char *f : {"yyyy.MM.dd", "yyyy.M.d"}) {
                date = QDate::fromString(datePart, QLatin1String(f));
                if (date.isValid())
                    break;
            }
            if (!date.isValid())
                throw bad();
            // A time that is present must fit one of the four shapes; if it does not, the whole
            // value is refused and not stored as midnight.
            if (!timePart.isEmpty()) {
                time = QTime();
                for (const char *f : {"hh:mm:ss", "hh:mm", "h:mm:ss", "h:mm"}) {
                    time = QTime::fromString(timePart, QLatin1String(f));
                    if (time.isValid())
                        break;
                }
                if (!time.isValid())
                    throw bad();
            }
        } else
            throw bad();
        // An invalid QDate passed in as such passes the branches above and is stopped here.
        if (!date.isValid())
            throw bad();
        if (m_kind == FieldKind::Date)
            return QVariant(date);
        return QVariant(QDateTime(date, time));
    }
    case FieldKind::Time: {
        if (v.typeId() == QMetaType::QTime)
            return v;
        if (v.typeId() == QMetaType::QDateTime)
            return QVariant(v.toDateTime().time());
        // The text is empty for anything that was not a string, so a number, for example, fails
        // both readings and is refused.
        QTime t = QTime::fromString(text, QStringLiteral("hh:mm:ss"));
        if (!t.isValid())
            t = QTime::fromString(text, QStringLiteral("h:mm"));
        if (!t.isValid())
            throw bad();
        return QVariant(t);
    }
    case FieldKind::Blob: return QVariant(v.toByteArray());
    }
    return v;
}

void Field::setValue(const QVariant &value)
{
    m_dataset->setFieldValue(this, value);
}

// Empty text means null for kinds that are not text, whereas a text field is given the empty
// string as its value.
void Field::setAsString(const QString &text)
{
    if (text.isEmpty() && !isTextKind(m_kind)) {
        setValue(QVariant());
        return;
    }
    setValue(QVariant(text));
}
