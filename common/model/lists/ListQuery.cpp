/*
 * Turns a ListFilter and a SELECT template into SQL text with bound values. build() writes the
 * conditions and collects their parameters in one pass, and where(), params() and sql() all draw
 * on that cached result, so names and values agree. The setters for the filter and the column
 * conditions clear the cache. sql() works the condition into the template's own WHERE lines,
 * finalSql() resolves the row limit marker, and applyTo() hands text and values to a dataset. A
 * small scanner finds where a clause ends and whether it needs parentheses.
 */
#include "common/model/lists/ListQuery.h"

#include "platform/data/DatasetUtils.h"
#include "platform/data/SqlFunctions.h"
#include "platform/data/SqlParams.h"

#include <QRegularExpression>
#include <functional>

// Written as an SQL comment, so the text from sql() stays valid with the marker still in it.
const QString ListQuery::RowLimitMarker = QStringLiteral("/*MindenTetel*/");

namespace {

// Names run kvSzuro1, kvSzuro2 and so on; isFilterParam recognises them by this form, so a
// template's own parameters must not use it.
const QString ParamPrefix = QStringLiteral("kvSzuro");

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// Words that end a WHERE clause at its own level.
bool endsClause(const QString &word)
{
    static const QStringList words = {QStringLiteral("GROUP"),  QStringLiteral("ORDER"),  QStringLiteral("HAVING"),
                                      QStringLiteral("UNION"),  QStringLiteral("EXCEPT"), QStringLiteral("LIMIT"),
                                      QStringLiteral("OFFSET"), QStringLiteral("WINDOW"), QStringLiteral("INTERSECT"),
                                      QStringLiteral("FOR"),    QStringLiteral("FETCH")};
    return words.contains(word, Qt::CaseInsensitive);
}

// Result of scanCondition. topLevelOr tells that the condition would change its meaning if
// something were ANDed to it without parentheses.
struct ClauseScan {
    qsizetype end = 0; // where the condition ends (exclusive)
    bool topLevelOr = false;
};

// Walks a condition from `from`: it ends at a word that ends the clause, at a parenthesis
// that closes around it, at ";" or at the end of the text.
ClauseScan scanCondition(const QString &sql, qsizetype from, bool stopAtClauseWords)
{
    // Quoted text, comments and anything in parentheses are stepped over, so only words of the
    // condition's own level count. "A='x OR y' AND (B=1 OR C=2)" has no top-level OR, "A=1 OR B=2"
    // has one.
    ClauseScan scan;
    const qsizetype n = sql.size();
    int depth = 0;
    qsizetype i = from;
    while (i < n) {
        const QChar c = sql.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            i = closingQuote(sql, i) + 1;
        } else if (c == QLatin1Char('-') && i + 1 < n && sql.at(i + 1) == QLatin1Char('-')) {
            const qsizetype eol = sql.indexOf(QLatin1Char('\n'), i);
            i = eol < 0 ? n : eol;
        } else if (c == QLatin1Char('/') && i + 1 < n && sql.at(i + 1) == QLatin1Char('*')) {
            const qsizetype close = sql.indexOf(QLatin1String("*/"), i + 2);
            i = close < 0 ? n : close + 2;
        } else if (c == QLatin1Char('(')) {
            ++depth;
            ++i;
        } else if (c == QLatin1Char(')')) {
            // A closing parenthesis without an opening one belongs to a surrounding subquery, so
            // the condition ends before it.
            if (depth == 0)
                break;
            --depth;
            ++i;
        } else if (c == QLatin1Char(';') && depth == 0) {
            break;
        } else if (isWordChar(c) && (i == 0 || !isWordChar(sql.at(i - 1)))) {
            qsizetype j = i;
            // Whole words are read at once, so the "OR" in "ORDER" or "COLOR" is not taken for the
            // operator.
            while (j < n && isWordChar(sql.at(j)))
                ++j;
            if (depth == 0) {
                const QString word = sql.mid(i, j - i);
                if (stopAtClauseWords && endsClause(word))
                    break;
                if (word.compare(QLatin1String("OR"), Qt::CaseInsensitive) == 0)
                    scan.topLevelOr = true;
            }
            i = j;
        } else {
            ++i;
        }
    }
    // Clamped to the length because a skip above may step past the end, and callers cut the text
    // at this offset.
    scan.end = std::min(i, n);
    return scan;
}

// "(" + c1 + " OR " + c2 + ") " for an origin of alternatives, else the condition and " ".
QString eachOrigin(const QString &origin, const std::function<QString(const QString &)> &condition)
{
    static const QRegularExpression orSplit(QStringLiteral(" OR "), QRegularExpression::CaseInsensitiveOption);
    // The split is purely textual, so a single origin expression must not contain " OR " itself.
    // "A.Nev OR B.Nev" gives "(" and the two conditions joined by OR and ") "; the parentheses
    // keep them together when they are ANDed with others.
    if (!origin.contains(orSplit))
        return condition(origin) + QLatin1Char(' ');
    const QStringList pieces = origin.split(orSplit);
    QString out = QStringLiteral("(") + condition(pieces.first());
    for (qsizetype i = 1; i < pieces.size(); ++i)
        out += QStringLiteral(" OR ") + condition(pieces[i]);
    return out + QStringLiteral(") ");
}

QString comparison(ListFilter::Op op)
{
    switch (op) {
    case ListFilter::Op::NotEqual: return QStringLiteral("<>");
    case ListFilter::Op::Less: return QStringLiteral("<");
    case ListFilter::Op::LessOrEqual: return QStringLiteral("<=");
    case ListFilter::Op::Greater: return QStringLiteral(">");
    case ListFilter::Op::GreaterOrEqual: return QStringLiteral(">=");
    // Equal ends up here. The operators that are no plain comparison are answered in condition()
    // before this is called.
    default: return QStringLiteral("=");
    }
}

} // namespace

QString GuardedCondition(const QString &condition)
{
    // AND binds tighter than OR: "A=1 OR B=2" followed by " and C=3" would let every row with A=1
    // through. Clause words do not stop this scan, since the text is a bare condition.
    if (!scanCondition(condition, 0, false).topLevelOr)
        return condition;
    return QStringLiteral("(") + condition + QStringLiteral(")");
}

bool ListQuery::isFilterParam(const QString &name)
{
    // The prefix alone is not enough: "kvSzuro12" is a filter parameter, "kvSzuro" and "kvSzuroX"
    // are not. Case is ignored.
    if (!name.startsWith(ParamPrefix, Qt::CaseInsensitive) || name.size() == ParamPrefix.size())
        return false;
    for (qsizetype i = ParamPrefix.size(); i < name.size(); ++i)
        if (!name.at(i).isDigit())
            return false;
    return true;
}

ListQuery::ListQuery(const Dialect &dialect, const QString &templateSql)
    : m_dialect(dialect),
      m_template(templateSql)
{
}

void ListQuery::setFilter(const ListFilter &filter)
{
    m_filter = filter;
    // Text and parameters are rebuilt at the next request, not here.
    m_built = false;
}

void ListQuery::setColumnConditions(const QString &sql)
{
    m_columnConditions = sql;
    // A flag of its own, so that an empty text also replaces the generated conditions.
    m_ownColumnConditions = true;
    m_built = false;
}

// Writes one condition and appends its values to params; the text refers to them by number, so
// params must be the list of the whole filter. Results end in a blank, which build() trims off at
// the end.
QString ListQuery::condition(const ListFilter::Condition &c, QList<Param> *params) const
{
    const Dialect &d = m_dialect;
    // Each value under a number of its own, counted over the whole filter.
    auto placeholder = [params](const QVariant &value) {
        const QString name = ParamPrefix + QString::number(params->size() + 1);
        params->append(Param{name, value});
        return QLatin1Char(':') + name;
    };
    // bind() must run before the eachOrigin call that uses bound. All alternatives of an origin
    // then share the one parameter.
    QString bound;
    auto bind = [&](const QVariant &value) { bound = placeholder(value); };
    // Brings the column to the precision of the comparison. The value has to be bound in the same
    // form, which the switch on c.compare further down takes care of.
    auto expr = [&](const QString &o) {
        switch (c.compare) {
        case ListFilter::Compare::Whole: return QStringLiteral("round(%1,0)").arg(o);
        case ListFilter::Compare::Day: return d.dateTrim(o);
        case ListFilter::Compare::Minute: return d.dateTimeTrim(o);
        case ListFilter::Compare::AsIs: break;
        }
        return o;
    };
    // No stored text holds a NUL (PostgreSQL refuses one, SQLite's LIKE would cut the
    // pattern there): a text value with one matches no row.
    const bool textWithNul = c.value.typeId() == QMetaType::QString && c.value.toString().contains(QChar(u'\0'));
    switch (c.op) {
    case ListFilter::Op::BeginsWith:
    case ListFilter::Op::Pattern:
        if (textWithNul)
            return QStringLiteral("1=0 ");
        break;
    default: break;
    }
    switch (c.op) {
    case ListFilter::Op::BeginsWith: {
        // A range over the folded text, which an index on it serves; an accent-insensitive
        // column is compared with the text folded the same way. The bounds are bound once per
        // way of folding the origins use.
        QString bounds[2][2];
        // An empty b[0] means that this way of folding has not been bound yet. Two alternatives
        // folded alike share their bounds, while a mixed origin gets a pair for each way.
        auto range = [&](bool accents) {
            QString *b = bounds[accents ? 1 : 0];
            if (b[0].isEmpty()) {
                const QString low = accents ? SqlFunctions::foldAccents(c.value.toString())
                                            : SqlFunctions::fold(c.value.toString());
                const QString high = Dialect::prefixEnd(low);
                b[0] = placeholder(low);
                // When the prefix has no end to compare with, no second parameter is made and the
                // empty name is passed on to foldedPrefixRange.
                b[1] = high.isEmpty() ? QString() : placeholder(high);
            }
            return std::pair{b[0], b[1]};
        };
        return eachOrigin(c.origin, [&](const QString &o) {
            const bool accents = IsAccentInsensitiveOrigin(o);
            const auto [low, high] = range(accents);
            return d.foldedPrefixRange(accents ? o : d.foldedText(o), low, high);
        });
    }
    case ListFilter::Op::Blank:
        // COALESCE makes NULL count as an empty text; LENGTH(NULL) would be NULL and the row would
        // be lost.
        return eachOrigin(c.origin,
                          [](const QString &o) { return QStringLiteral("LENGTH(COALESCE(%1,''))<1").arg(o); });
    case ListFilter::Op::IsNull:
        return eachOrigin(c.origin, [](const QString &o) { return o + QStringLiteral(" is null"); });
    case ListFilter::Op::Pattern:
        // The number is compared as text and the value goes in without escaping, so its wildcards
        // stay active: "12%" finds 12, 120 and 1234.
        bind(c.value.toString());
        return eachOrigin(c.origin, [&](const QString &o) {
            return QStringLiteral("CAST(%1 AS VARCHAR(20)) LIKE %2").arg(o, bound);
        });
    case ListFilter::Op::Never: return QStringLiteral("1=0 ");
    case ListFilter::Op::In: {
        const QVariantList values = c.value.toList();
        // "IN ()" is not valid standard SQL, so an empty list is answered with a condition that
        // holds for no row.
        if (values.isEmpty())
            return QStringLiteral("1=0 ");
        // Each value gets its own parameter, so three values in an otherwise empty filter give
        // ":kvSzuro1,:kvSzuro2,:kvSzuro3". The marks are made once and repeated for every
        // alternative.
        QStringList marks;
        for (const QVariant &v : values)
            marks << placeholder(d.valueToSql(v));
        const QString list = marks.join(QLatin1Char(','));
        return eachOrigin(c.origin,
                          [&](const QString &o) { return o + QStringLiteral(" IN (") + list + QLatin1Char(')'); });
    }
    default: break;
    }
    if (c.value.isNull())
        return QStringLiteral("1=0 "); // a comparison with nothing holds for no row
    switch (c.compare) {
    case ListFilter::Compare::Day: {
        // The column is cut to the day by expr, so the value must lose its time too: 2024-03-05
        // 14:30 is compared as 2024-03-05.
        const QDate day = c.value.typeId() == QMetaType::QDateTime ? c.value.toDateTime().date() : c.value.toDate();
        bind(d.dateToSql(day));
        break;
    }
    case ListFilter::Compare::Minute:
        // dateTimeTrim compares with a minute written "yyyy-MM-dd HH:mm" on both engines.
        bind(c.value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")));
        break;
    default: bind(d.valueToSql(c.value)); break;
    }
    const QString op = comparison(c.op);
    // For a Whole comparison with GreaterOrEqual on T.Ar this gives "round(T.Ar,0)>=:kvSzuro1 ".
    return eachOrigin(c.origin, [&](const QString &o) { return expr(o) + op + bound; });
}

void ListQuery::build() const
{
    if (m_built)
        return;
    // Cleared first because the parameter numbers come from the list's size; leftovers would shift
    // them.
    m_params.clear();
    QString columns;
    const QList<ListFilter::Condition> &conditions = m_filter.conditions();
    for (int i = 0; i < conditions.size(); ++i) {
        const QString c = condition(conditions[i], &m_params);
        columns = columns.isEmpty() ? c : columns + QStringLiteral(" AND ") + c;
    }
    // The generated text is replaced only after the loop above, so its parameters are still
    // collected and the given text can refer to them by number.
    if (m_ownColumnConditions)
        columns = m_columnConditions;
    // Generated alternatives carry their own parentheses already; the guard matters for text given
    // to setColumnConditions.
    QString where = GuardedCondition(columns);
    // Each search is guarded separately. With the columns "A=1" and the search "B=2 OR C=3" the
    // result is "A=1 and (B=2 OR C=3)"; without columns the search stands alone.
    for (const QString &search : m_filter.searches())
        where = where.trimmed().isEmpty() ? GuardedCondition(search)
                                          : where + QStringLiteral(" and ") + GuardedCondition(search);
    m_where = where.trimmed();
    m_built = true;
}

QString ListQuery::where() const
{
    build();
    return m_where;
}

QList<Param> ListQuery::params() const
{
    build();
    return m_params;
}

QString ListQuery::sql() const
{
    const QString filter = where();
    QString out = m_template;
    if (!filter.isEmpty()) {
        // The lines that begin with WHERE, last first, so earlier offsets stay valid.
        QList<qsizetype> starts;
        for (qsizetype at = 0; at >= 0 && at < out.size();) {
            // Only a WHERE at the very start of a line takes the filter. An indented one, as in a
            // subquery, is left alone, so the layout of a template is significant. With several
            // such lines, as in a UNION, each gets the same condition and the same parameters.
            if (out.mid(at, 5).compare(QLatin1String("WHERE"), Qt::CaseInsensitive) == 0)
                starts.prepend(at);
            const qsizetype eol = out.indexOf(QLatin1Char('\n'), at);
            at = eol < 0 ? -1 : eol + 1;
        }
        for (const qsizetype start : std::as_const(starts)) {
            qsizetype from = start + 5;
            // Skips one separating blank, because the replacement text brings its own.
            if (from < out.size() && out.at(from).isSpace() && out.at(from) != QLatin1Char('\n'))
                ++from;
            const ClauseScan scan = scanCondition(out, from, true);
            QString own = out.mid(from, scan.end - from);
            // With the filter "X=3", "WHERE A=1 OR B=2 ORDER BY C" becomes "WHERE X=3 AND (A=1 OR
            // B=2) ORDER BY C". The scan stops before ORDER, and the blank before it stays outside
            // the parentheses.
            if (scan.topLevelOr) {
                // Parentheses around the template's own condition, its trailing blanks outside.
                qsizetype keep = own.size();
                while (keep > 0 && own.at(keep - 1).isSpace())
                    --keep;
                own = QStringLiteral("(") + own.left(keep) + QStringLiteral(")") + own.mid(keep);
            }
            // The filter needs no parentheses here, since build() has guarded its parts. Replacing
            // changes the length of the text, which is why the starts are worked through from the
            // last to the first.
            out.replace(start, scan.end - start, QStringLiteral("WHERE ") + filter + QStringLiteral(" AND ") + own);
        }
        // Without a WHERE line the filter goes to the very end, so such a template must end where
        // a WHERE clause may follow. The order comes after it, on a line of its own.
        if (starts.isEmpty())
            out += QStringLiteral("\n WHERE ") + filter;
    }
    return out + QLatin1Char('\n') + m_order;
}

QString ListQuery::finalSql() const
{
    // A template without the marker is never limited, whatever the row limit is.
    QString out = sql();
    if (!out.contains(RowLimitMarker))
        return out;
    // A blank takes the marker's place so that the words on either side do not run together. A
    // limit of 0 or less means all rows.
    out.replace(RowLimitMarker, QStringLiteral(" "));
    return m_rowLimit > 0 ? m_dialect.limit(out, m_rowLimit) : out;
}

void ListQuery::applyTo(Dataset &ds) const
{
    ds.setSql(finalSql());
    // Sets the filter's parameters only; values for parameters of the template itself have to come
    // from the caller.
    for (const Param &p : params())
        ds.setParam(p.name, p.value);
}
