/*
 * Collects what a list is to be narrowed by: typed conditions, SQL searches and the lines that
 * describe them to the user. Typed cell texts, chosen keys and yes/no choices are turned into
 * conditions here, and all of them go through add, which stores a condition together with its
 * line. No SQL is built from the columns at this point. The order of adding is kept, and ListQuery
 * numbers its parameters by it.
 */
#include "common/model/lists/ListFilter.h"

#include <QRegularExpression>
#include <limits>
#include <optional>

namespace {

// The typed number as it is bound: whole numbers as integers, the rest as doubles.
QVariant numberValue(const QString &number)
{
    // Digits too long for 64 bits fall through and become a double. A number with a decimal point
    // is a double even when its fraction is zero, as in "5.0".
    if (!number.contains(QLatin1Char('.'))) {
        bool ok = false;
        const qint64 whole = number.toLongLong(&ok);
        if (ok)
            return whole;
    }
    return number.toDouble();
}

bool fitsInt32(const QVariant &value)
{
    if (value.typeId() != QMetaType::LongLong)
        return false;
    const qint64 v = value.toLongLong();
    return v >= std::numeric_limits<qint32>::min() && v <= std::numeric_limits<qint32>::max();
}

ListFilter::Op relation(const QString &op)
{
    if (op == QLatin1String("<>"))
        return ListFilter::Op::NotEqual;
    if (op == QLatin1String("<="))
        return ListFilter::Op::LessOrEqual;
    if (op == QLatin1String(">="))
        return ListFilter::Op::GreaterOrEqual;
    if (op == QLatin1String("<"))
        return ListFilter::Op::Less;
    if (op == QLatin1String(">"))
        return ListFilter::Op::Greater;
    return ListFilter::Op::Equal;
}

// Kinds whose columns are searched by the beginning of their text. LargeInt is among them, so a
// number typed for such a column is matched as a prefix, not as a value.
bool isTextKind(FieldKind kind)
{
    switch (kind) {
    case FieldKind::String:
    case FieldKind::Memo:
    case FieldKind::LargeInt:
    case FieldKind::Guid:
    case FieldKind::Unknown: return true;
    default: return false;
    }
}

} // namespace

// Takes "+5", "3," and ",5", but no exponent and no thousands separator: "1 000" is not a number
// here.
std::optional<QString> FilterNumber(const QString &text)
{
    // A number as the user types it: an optional sign, digits, a decimal comma or point.
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+([.,]\\d*)?|[.,]\\d+)$"));
    const QString t = text.trimmed();
    if (!number.match(t).hasMatch())
        return std::nullopt;
    QString out = t;
    out.replace(QLatin1Char(','), QLatin1Char('.'));
    return out;
}

void ListFilter::add(const Condition &condition, const QString &line)
{
    m_conditions << condition;
    m_lines << line;
}

void ListFilter::addLine(const QString &line)
{
    // Lines can outnumber conditions because of this method, so the two lists must not be paired
    // by index.
    m_lines << line;
}

void ListFilter::addSearch(const QString &sql)
{
    // A blank search is dropped so that isEmpty() stays true and no empty operand gets between two
    // ANDs.
    if (!sql.trimmed().isEmpty())
        m_searches << sql;
}

void ListFilter::addTyped(FieldKind kind, const QString &origin, const QString &label, const QString &text)
{
    if (text.isEmpty() || origin.isEmpty())
        return;
    const bool whole = kind == FieldKind::Integer;
    if (whole || kind == FieldKind::Float) {
        // Wildcards are looked for before relations, so ">5*" becomes the pattern ">5%" and not a
        // comparison.
        static const QRegularExpression wild(QStringLiteral("[%*?_\\[\\]^!]"));
        const std::optional<QString> number = FilterNumber(text);
        // A bare number gets "=" after the label; anything else is shown as typed, so ">5" reads
        // as the label followed by ">5".
        const QString line = number ? label + QLatin1Char('=') + text : label + text;
        if (wild.match(text).hasMatch()) {
            QString pattern = text;
            // Only "*" and "?" are translated. The other characters of the wildcard set pass into
            // the pattern unchanged.
            pattern.replace(QLatin1Char('*'), QLatin1Char('%')).replace(QLatin1Char('?'), QLatin1Char('_'));
            if (pattern == QLatin1String("!"))
                add({origin, Op::IsNull, Compare::AsIs, {}}, line);
            else
                add({origin, Op::Pattern, Compare::AsIs, pattern}, line);
            return;
        }
        Op op = Op::Equal;
        std::optional<QString> value = number;
        if (!number) {
            // The two-character operators must come first: "<=5" would otherwise match "<" and
            // leave "=5", which is no number.
            static const QStringList operators = {QStringLiteral("<>"), QStringLiteral("<="), QStringLiteral(">="),
                                                  QStringLiteral("<"),  QStringLiteral(">"),  QStringLiteral("=")};
            const QString t = text.trimmed();
            for (const QString &o : operators) {
                if (t.startsWith(o)) {
                    op = relation(o);
                    value = FilterNumber(t.mid(o.size()));
                    break;
                }
            }
        }
        // Reached by plain words and by a relation without a number, such as ">". The filter then
        // shows no rows instead of being ignored, and its line is still listed.
        if (!value) {
            add({origin, Op::Never, Compare::AsIs, {}}, line);
            return;
        }
        const QVariant bound = numberValue(*value);
        // A whole number against a whole-number column needs no rounding, so an index serves it.
        const bool plain = whole && fitsInt32(bound);
        // On an Integer column "5" is bound as a whole number and compared directly, while "5,5"
        // gives a double and Compare::Whole, for which ListQuery puts round() around the column. A
        // Float column takes the second way for every number.
        add({origin, op, plain ? Compare::AsIs : Compare::Whole, bound}, line);
        return;
    }
    if (!isTextKind(kind))
        return;
    const QString line = label + QStringLiteral(": '") + text + QStringLiteral("*'");
    if (text == QLatin1String("!"))
        add({origin, Op::Blank, Compare::AsIs, {}}, line);
    else
        add({origin, Op::BeginsWith, Compare::AsIs, text}, line);
}

void ListFilter::addKey(FieldKind kind, const QString &origin, const QString &line, const QVariant &key)
{
    // Without an origin or a key neither a condition nor a line is added, so the window does not
    // report a narrowing that is not applied.
    if (origin.isEmpty() || key.isNull() || !key.isValid())
        return;
    // The key is matched as a prefix here, so the key "12" also finds "123".
    if (isTextKind(kind)) {
        const QString text = key.toString();
        if (!text.isEmpty())
            add({origin, Op::BeginsWith, Compare::AsIs, text}, line);
        return;
    }
    bool ok = false;
    const qint64 whole = key.toLongLong(&ok);
    // A key that is no whole number stands for no row of a whole-number column.
    add(ok ? Condition{origin, Op::Equal, Compare::AsIs, whole} : Condition{origin, Op::Never, Compare::AsIs, {}},
        line);
}

void ListFilter::addFlag(const QString &origin, const QString &line, bool value)
{
    if (!origin.isEmpty())
        add({origin, Op::Equal, Compare::AsIs, value}, line);
}

// Conditions of the other filter come after the existing ones, so those already here keep their
// parameter numbers in ListQuery.
void ListFilter::append(const ListFilter &other)
{
    m_conditions << other.m_conditions;
    m_searches << other.m_searches;
    m_lines << other.m_lines;
}
