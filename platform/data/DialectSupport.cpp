/*
 * Folds letters to lower case and to their base letters, compares texts in Hungarian order, does
 * arithmetic on stored date text, and holds small helpers for column types, driver handles and
 * bound statements. The two folding tables are built once on first use and then only read, and
 * foldAccents works on the output of fold. Date arithmetic runs one path: parseDateText gives a
 * UTC date-time and a flag for the time part, the date is moved, and a format function writes it
 * back in the form it came in. Text that is not a date travels through as an invalid value and
 * ends as an empty string.
 */
#include "platform/data/DialectSupport.h"

#include <QCollator>
#include <QLocale>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlResult>
#include <algorithm>
#include <optional>

namespace dialect_detail {

namespace {

// Two strings of equal length, where the letter at position i of from becomes the one at position
// i of to. They are only appended to in pairs, which is what makes a shared index valid.
struct FoldTable {
    QString from;
    QString to;
    FoldTable()
    {
        auto add = [this](char16_t c) {
            const QChar upper(c);
            const QChar lower = upper.toLower();
            // Characters without a separate lower-case form stay out, so the ranges below may hold
            // lower-case letters and signs: × (U+00D7) lies among the Latin-1 capitals and is
            // skipped here.
            if (lower != upper) {
                from += upper;
                to += lower;
            }
        };
        for (char16_t c = u'A'; c <= u'Z'; ++c)
            add(c);
        for (char16_t c = 0x00C0; c <= 0x00DE; ++c)
            add(c);
        for (char16_t c = 0x0100; c <= 0x017F; ++c)
            add(c);
    }
};

const FoldTable &foldTable()
{
    // Built on the first call; C++ makes the initialisation of a local static thread-safe, and
    // afterwards the table is only read.
    static const FoldTable table;
    return table;
}

// Lower-case accented letters of Latin-1 and Latin Extended-A and their base letters (the
// first letter of the canonical decomposition); letters without one (ß, ø, ł) stay.
struct AccentTable {
    QString from;
    QString to;
    AccentTable()
    {
        // Takes one letter if its decomposition starts with an ASCII letter: ő (U+0151) becomes o
        // plus a combining mark, so the pair ő, o is added. A letter that does not decompose gives
        // a base of size 1 and is left out.
        auto add = [this](char16_t c) {
            const QChar letter(c);
            if (!letter.isLower())
                return;
            const QString base = QString(letter).normalized(QString::NormalizationForm_D);
            if (base.size() > 1 && base.at(0).unicode() < 128 && base.at(0).isLetter()) {
                from += letter;
                to += base.at(0);
            }
        };
        for (char16_t c = 0x00E0; c <= 0x00FF; ++c)
            add(c);
        for (char16_t c = 0x0100; c <= 0x017F; ++c)
            add(c);
    }
};

const AccentTable &accentTable()
{
    // Separate from the case table, because the two foldings are offered separately: fold keeps
    // the accents and foldAccents removes them.
    static const AccentTable table;
    return table;
}

QCollator &hungarianCollator()
{
    // ICU's Hungarian tailoring, whatever the machine's locale; one per thread, as a
    // collator is not to be shared between threads.
    thread_local QCollator collator(QLocale(QLocale::Hungarian, QLocale::Hungary));
    return collator;
}

} // namespace

const QString &foldFrom()
{
    return foldTable().from;
}

const QString &foldTo()
{
    return foldTable().to;
}

// Replaces one UTF-16 unit by one, so the length and the positions of the text stay the same: "ŐR"
// gives "őr".
QString fold(QStringView text)
{
    const FoldTable &t = foldTable();
    QString out = text.toString();
    for (QChar &c : out) {
        const char16_t u = c.unicode();
        // Skips the table search for characters outside its ranges. ASCII lower-case letters lie
        // between Z and U+00C0, so ordinary text mostly ends here. A wider FoldTable needs wider
        // limits here too.
        if (u < u'A' || (u > u'Z' && u < 0x00C0) || u > 0x017F)
            continue;
        const qsizetype i = t.from.indexOf(c);
        // Not found means the character has no lower-case form of its own, or is one already; it
        // stays.
        if (i >= 0)
            c = t.to.at(i);
    }
    return out;
}

const QString &accentFrom()
{
    return accentTable().from;
}

const QString &accentTo()
{
    return accentTable().to;
}

QString foldAccents(QStringView text)
{
    const AccentTable &t = accentTable();
    // Case goes first because the accent table holds lower-case letters only: "ÁRVÍZ" becomes
    // "árvíz" and then "arviz". Without this step the capital Á would keep its accent.
    QString out = fold(text);
    for (QChar &c : out) {
        // The limits follow the ranges AccentTable is built from, and spare plain ASCII the
        // search.
        if (c.unicode() < 0x00E0 || c.unicode() > 0x017F)
            continue;
        const qsizetype i = t.from.indexOf(c);
        if (i >= 0)
            c = t.to.at(i);
    }
    return out;
}

int compareHu(QStringView a, QStringView b)
{
    return hungarianCollator().compare(a, b);
}

namespace {

// The number of the count digits from pos, or -1 when one of them is no digit.
int dateTextDigits(QStringView text, qsizetype pos, int count)
{
    // The callers check the length first, as at() must not go past the end. They ask for four
    // digits at most, so n cannot overflow.
    int n = 0;
    for (int i = 0; i < count; ++i) {
        const char16_t c = text.at(pos + i).unicode();
        if (c < u'0' || c > u'9')
            return -1;
        n = n * 10 + (c - u'0');
    }
    return n;
}

// The stored forms read digit by digit (this runs for every date read from SQLite): the
// date, then nothing or a time of "HH:mm:ss", "HH:mm:ss.zzz" or more fraction digits.
// nullopt sends any other text to the general reading below.
std::optional<SqlDateText> parseCanonicalDateText(QStringView text)
{
    // The result has three outcomes: nullopt for another shape, a result with an invalid value for
    // the right shape with an impossible date or time, and a result with a valid value. The size
    // test comes first because the at() calls depend on it.
    if (text.size() < 10 || text.at(4) != u'-' || text.at(7) != u'-')
        return std::nullopt;
    const int y = dateTextDigits(text, 0, 4), m = dateTextDigits(text, 5, 2), d = dateTextDigits(text, 8, 2);
    if (y < 0 || m < 0 || d < 0)
        return std::nullopt;
    SqlDateText r;
    const QDate date(y, m, d);
    // "2023-02-30" has the right shape but names no day. The empty result is final, and the
    // general reading is not tried.
    if (!date.isValid())
        return r;
    if (text.size() == 10) {
        // A bare date is held as midnight with hasTime false; that flag is what later tells it
        // from a stored time of 00:00:00.
        r.value = QDateTime(date, QTime(0, 0), Qt::UTC);
        return r;
    }
    if (text.size() < 19 || (text.at(10) != u' ' && text.at(10) != u'T') || text.at(13) != u':' || text.at(16) != u':')
        return std::nullopt;
    const int h = dateTextDigits(text, 11, 2), mi = dateTextDigits(text, 14, 2), s = dateTextDigits(text, 17, 2);
    if (h < 0 || mi < 0 || s < 0)
        return std::nullopt;
    int ms = 0;
    if (text.size() > 19) {
        if (text.at(19) != u'.' || text.size() == 20)
            return std::nullopt;
        // Up to three fraction digits count and the rest is cut, not rounded: ".123987" gives 123
        // ms.
        const qsizetype digits = std::min<qsizetype>(text.size() - 20, 3);
        ms = dateTextDigits(text, 20, int(digits));
        if (ms < 0)
            return std::nullopt;
        // Scales a short fraction to milliseconds: ".5" reads as 5, then 50, then 500.
        for (qsizetype i = digits; i < 3; ++i)
            ms *= 10;
    }
    // A time such as 24:00:00 or 23:59:60 fails here and makes the whole value invalid, not just
    // its time part.
    if (!QTime::isValid(h, mi, s, ms))
        return r;
    r.value = QDateTime(date, QTime(h, mi, s, ms), Qt::UTC);
    r.hasTime = true;
    return r;
}

} // namespace

SqlDateText parseDateText(QStringView input)
{
    SqlDateText r;
    // The optional is tested, not the date inside it, so a canonical text with an impossible date
    // returns here as invalid.
    if (const std::optional<SqlDateText> canonical = parseCanonicalDateText(input.trimmed()))
        return *canonical;
    const QString text = input.trimmed().toString();
    if (text.size() < 10)
        return r;
    const QDate date = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid())
        return r;
    if (text.size() == 10) {
        r.value = QDateTime(date, QTime(0, 0), Qt::UTC);
        return r;
    }
    const QChar sep = text.at(10);
    if (sep != QLatin1Char(' ') && sep != QLatin1Char('T'))
        return r;
    QString timeText = text.mid(11);
    QTime time;
    // This form gets here because the canonical reading wants at least 19 characters: "2024-05-03
    // 14:30" has 16 and is read with zero seconds.
    if (timeText.size() == 5)
        time = QTime::fromString(timeText, QStringLiteral("HH:mm"));
    else if (timeText.size() == 8)
        time = QTime::fromString(timeText, QStringLiteral("HH:mm:ss"));
    else if (timeText.size() > 9 && timeText.at(8) == QLatin1Char('.')) {
        // fractions of a second: keep milliseconds
        const QString frac = timeText.mid(9).left(3).leftJustified(3, QLatin1Char('0'));
        time = QTime::fromString(timeText.left(8) + QLatin1Char('.') + frac, QStringLiteral("HH:mm:ss.zzz"));
    }
    // A date followed by an unreadable time is rejected as a whole, so no caller mistakes it for a
    // bare date.
    if (!time.isValid())
        return r;
    r.value = QDateTime(date, time, Qt::UTC);
    r.hasTime = true;
    return r;
}

QString formatDateText(const QDate &date)
{
    if (!date.isValid())
        return {};
    int y = 0, m = 0, d = 0;
    date.getDate(&y, &m, &d);
    // The digit arithmetic below has room for exactly four year digits, so other years are left to
    // Qt. For 2024 it yields 2024/1000 = 2, 20%10 = 0, 202%10 = 2 and 2024%10 = 4.
    if (y < 1 || y > 9999)
        return date.toString(QStringLiteral("yyyy-MM-dd"));
    // Written digit by digit: this runs for every date bound to a statement.
    const char16_t text[10] = {char16_t(u'0' + y / 1000),
                               char16_t(u'0' + y / 100 % 10),
                               char16_t(u'0' + y / 10 % 10),
                               char16_t(u'0' + y % 10),
                               u'-',
                               char16_t(u'0' + m / 10),
                               char16_t(u'0' + m % 10),
                               u'-',
                               char16_t(u'0' + d / 10),
                               char16_t(u'0' + d % 10)};
    // QChar has the size and layout of char16_t. The QString copies the ten characters, so the
    // local array may go out of scope.
    return QString(reinterpret_cast<const QChar *>(text), 10);
}

QString formatDateTimeText(const QDateTime &value)
{
    if (!value.isValid())
        return {};
    // A fraction of zero is dropped, so "2024-05-03 14:30:00.000" comes back without it once it
    // has been parsed and formatted.
    return value.time().msec() != 0 ? value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))
                                    : value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

namespace {

// The common path of addMonthsText and addDaysText, each of which passes zero for the other
// amount. Only the date moves; the time of day is put back unchanged.
QString shifted(QStringView text, qint64 months, qint64 days)
{
    const SqlDateText d = parseDateText(text);
    if (!d.value.isValid())
        return {};
    // Checked before the cast to int, which would cut a large month count to a wrong number.
    // 120000 months are 10000 years.
    if (months < -120000 || months > 120000 || days < -3700000 || days > 3700000)
        return {};
    // addMonths clips to the last day of the target month: 2024-01-31 plus one month is
    // 2024-02-29.
    const QDate date = d.value.date().addMonths(int(months)).addDays(days);
    if (!date.isValid())
        return {};
    return d.hasTime ? formatDateTimeText(QDateTime(date, d.value.time(), Qt::UTC)) : formatDateText(date);
}

} // namespace

QString addMonthsText(QStringView text, qint64 months)
{
    return shifted(text, months, 0);
}

QString addDaysText(QStringView text, qint64 days)
{
    return shifted(text, 0, days);
}

// addMunkanap(date, n): the date n working days (Monday to Friday) later, or earlier for a
// negative n; a date on a weekend counts from the working day before it (from the one after
// it when going back). Keeps the form of the input (date or date and time).
QString addWorkDaysText(QStringView text, qint64 n)
{
    const dialect_detail::SqlDateText d = dialect_detail::parseDateText(text);
    if (!d.value.isValid() || n < -3700000 || n > 3700000)
        return {};
    QDate date = d.value.date();
    // With n = 0 nothing moves, so a weekend date stays on its weekend.
    if (n != 0) {
        const int step = n > 0 ? 1 : -1;
        const qint64 m = n > 0 ? n : -n;
        const int dow = date.dayOfWeek();
        // Moves a weekend start to the working day opposite the direction of counting, so that the
        // first step lands right. Saturday 2024-05-04 with n = 1 goes to Friday (5 - 6 = -1) and
        // then counts to Monday the 6th; with n = -1 it goes to Monday (8 - 6 = 2) and counts back
        // to Friday the 3rd.
        if (dow > 5)
            date = date.addDays(step > 0 ? 5 - dow : 8 - dow);
        // Five working days are one calendar week, so whole weeks are jumped and at most four days
        // are walked. From Friday 2024-05-03 with n = 7, one week gives the 10th, and two steps
        // over the weekend give Tuesday the 14th.
        date = date.addDays(step * 7 * (m / 5));
        for (qint64 i = 0; i < m % 5; ++i) {
            date = date.addDays(step);
            while (date.dayOfWeek() > 5)
                date = date.addDays(step);
        }
    }
    if (!date.isValid())
        return {};
    return d.hasTime ? dialect_detail::formatDateTimeText(QDateTime(date, d.value.time(), Qt::UTC))
                     : dialect_detail::formatDateText(date);
}

// Tests run from the more specific name to the more general, and the first hit decides. BIGINT
// also contains INT, and DATETIME also starts with DATE, so changing the order changes the kinds.
// *size is written only for character types; for others it keeps the caller's value.
FieldKind kindFromTypeName(const QString &typeName, int *size)
{
    const QString t = typeName.trimmed().toUpper();
    static const QRegularExpression sizeRe(QStringLiteral("\\(\\s*(\\d+)\\s*(?:,\\s*(\\d+)\\s*)?\\)"));
    // Most declared types carry no size: the pattern runs only when one is there.
    const auto m = t.contains(QLatin1Char('(')) ? sizeRe.match(t) : QRegularExpressionMatch();
    // n1 is the length or precision, 0 when absent; n2 is the scale, -1 when absent, which keeps a
    // missing scale apart from a scale of 0. "numeric(19,4)" gives 19 and 4.
    const int n1 = m.hasMatch() ? m.captured(1).toInt() : 0;
    const int n2 = m.hasMatch() && !m.captured(2).isEmpty() ? m.captured(2).toInt() : -1;
    if (t.isEmpty())
        return FieldKind::Unknown;
    if (t.contains(QLatin1String("MONEY")) || t.contains(QLatin1String("CURRENCY")))
        return FieldKind::Currency;
    // Four decimals mark money: NUMERIC(19,4) is Currency, while NUMERIC(10,2) goes on to Float
    // further down.
    if ((t.startsWith(QLatin1String("NUMERIC")) || t.startsWith(QLatin1String("DECIMAL"))) && n2 == 4)
        return FieldKind::Currency;
    if (t.contains(QLatin1String("BOOL")) || t == QLatin1String("BIT"))
        return FieldKind::Boolean;
    if (t.contains(QLatin1String("BIGINT")) || t.contains(QLatin1String("INT8")))
        return FieldKind::LargeInt;
    if (t.contains(QLatin1String("INT")))
        return FieldKind::Integer;
    if (t.contains(QLatin1String("DATETIME")) || t.contains(QLatin1String("TIMESTAMP")))
        return FieldKind::DateTime;
    if (t.startsWith(QLatin1String("DATE")))
        return FieldKind::Date;
    if (t.startsWith(QLatin1String("TIME")))
        return FieldKind::Time;
    if (t.contains(QLatin1String("REAL")) || t.contains(QLatin1String("FLOA")) || t.contains(QLatin1String("DOUB"))
        || t.startsWith(QLatin1String("NUMERIC")) || t.startsWith(QLatin1String("DECIMAL")))
        return FieldKind::Float;
    if (t.contains(QLatin1String("BLOB")) || t.contains(QLatin1String("BYTEA")))
        return FieldKind::Blob;
    if (t.contains(QLatin1String("GUID")) || t.contains(QLatin1String("UUID")))
        return FieldKind::Guid;
    if (t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("CLOB"))) {
        *size = n1;
        // A character type without a length counts as long text: VARCHAR(50) is a String of size
        // 50, a bare VARCHAR is a Memo of size 0.
        return n1 > 0 ? FieldKind::String : FieldKind::Memo;
    }
    if (t.contains(QLatin1String("TEXT")))
        return FieldKind::Memo;
    return FieldKind::Unknown;
}

void *handleOf(const QVariant &handle, const char *name, const char *alias)
{
    if (!handle.isValid())
        return nullptr;
    const char *type = handle.typeName();
    if (qstrcmp(type, name) != 0 && (!alias || qstrcmp(type, alias) != 0))
        return nullptr;
    // The variant holds the pointer itself, so its data is the address of a pointer. constData()
    // carries no type; the name comparison above is what makes this cast fit.
    return *static_cast<void *const *>(handle.constData());
}

QVariant driverHandle(const QSqlDatabase &db)
{
    // An invalid variant stands for "no handle", which handleOf answers with nullptr, so the two
    // can be chained without a check between them.
    return db.isValid() && db.driver() ? db.driver()->handle() : QVariant();
}

QVariant resultHandle(const QSqlQuery &query)
{
    return query.result() ? query.result()->handle() : QVariant();
}

QString sharedColumnType(FieldKind kind, int size)
{
    switch (kind) {
    case FieldKind::String:
        if (size <= 0)
            return QStringLiteral("TEXT");
        // Sizes 1 and 50 give CHAR(1) and VARCHAR(50); a size of zero or less means no limit and
        // gives TEXT.
        return size == 1 ? QStringLiteral("CHAR(1)") : QStringLiteral("VARCHAR(%1)").arg(size);
    case FieldKind::Memo: return QStringLiteral("TEXT");
    case FieldKind::Integer: return QStringLiteral("INTEGER");
    case FieldKind::LargeInt: return QStringLiteral("BIGINT");
    case FieldKind::Date: return QStringLiteral("DATE");
    case FieldKind::Guid: return QStringLiteral("VARCHAR(38)");
    default: break;
    }
    return {};
}

bool runBound(QSqlDatabase &db, const QString &sql, const QVariantList &values, QString *error)
{
    QSqlQuery q(db);
    q.prepare(sql);
    // The order of values is the order of the placeholders in sql.
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (q.exec())
        return true;
    // The caller may pass no error target; on success *error is left as it was.
    if (error)
        *error = q.lastError().text();
    return false;
}

bool plainSequenceName(const QString &sequence, QString *error)
{
    // A letter or underscore and up to 62 more characters: "inv_2024" passes, while "2024inv" and
    // "inv-2024" get the message.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,62}$"));
    if (plain.match(sequence).hasMatch())
        return true;
    if (error)
        *error = QStringLiteral("Érvénytelen sorozatnév: %1").arg(sequence);
    return false;
}

} // namespace dialect_detail
