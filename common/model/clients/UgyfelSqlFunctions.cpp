/*
 * Supplies SQL functions for client names, disadvantaged periods and qualifications, plus two text
 * routines that C++ code can call directly. The SQL wrappers convert their arguments, settle what
 * NULL gives, and hand the name work to NevHasonlosag and DelWhiteCh, so SQL and C++ reach the
 * same result. Wrappers that need table data query it through the call object they receive. SQL
 * can use none of this until registerUgyfelSqlFunctions has added the names.
 */
#include "common/model/clients/UgyfelSqlFunctions.h"

#include "common/model/base/BaseSqlFunctions.h"
#include "platform/data/SqlFunctions.h"

#include <QStringList>

#include <algorithm>

namespace {

bool ugyWhite(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

// Folds the whole text first, then cuts it at whitespace; runs of blanks and blanks at either end
// yield no empty words. NevHasonlosag relies on that, since it marks a used word with an empty
// text.
QStringList ugyWords(QStringView text)
{
    QStringList words;
    QString word;
    for (const QChar c : SqlFunctions::fold(text)) {
        if (ugyWhite(c)) {
            if (!word.isEmpty())
                words << word;
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.isEmpty())
        words << word;
    return words;
}

QVariant fnDelWhiteCh(SqlFunctionCall &, const QVariantList &args)
{
    if (SqlFunctions::isNull(args[0]))
        return {};
    const QString out = DelWhiteCh(SqlFunctions::text(args[0]));
    // An empty result is an empty text, not NULL.
    return out.isNull() ? QString(QLatin1String("")) : out;
}

// NULL on either side gives 0 here, not NULL, so a query that compares the result still gets a
// number.
QVariant fnNevHasonlosag(SqlFunctionCall &, const QVariantList &args)
{
    if (SqlFunctions::isNull(args[0]) || SqlFunctions::isNull(args[1]))
        return qint64(0);
    return qint64(NevHasonlosag(SqlFunctions::text(args[0]), SqlFunctions::text(args[1])));
}

// One name of a client; a null text when the client or the name is missing.
QString ugyNev(SqlFunctionCall &call, const QVariant &id, bool ugyfelNev)
{
    const char *sql = ugyfelNev ? "SELECT UgyfelNev FROM SzeUgyfel WHERE UgyfelID = ?"
                                : "SELECT anyjaneve FROM SzeUgyfel WHERE UgyfelID = ?";
    return SqlFunctions::text(SqlFunctions::firstValue(call, sql, {id}));
}

QVariant fnNevhasonlit(SqlFunctionCall &call, const QVariantList &args)
{
    // A NULL flag counts as "not 1" and selects the mothers' names.
    const bool ugyfelNev = !SqlFunctions::isNull(args[2]) && SqlFunctions::integer(args[2]) == 1;
    const QString a = ugyNev(call, args[0], ugyfelNev);
    const QString b = ugyNev(call, args[1], ugyfelNev);
    return qint64(NevHasonlosag(a, b));
}

// hasUgyfelHHHIdoszakban(client, from, to): 1 when a multiply disadvantaged period of the client
// overlaps from..to (an empty bound on either side is open), else 0.
QVariant fnHasUgyfelHHHIdoszakban(SqlFunctionCall &call, const QVariantList &args)
{
    QList<QVariantList> periods;
    // A failed query gives NULL, which keeps it apart from 0, the answer for no overlap.
    if (!call.rows("SELECT ErvenyessegKezdete, ErvenyessegVege FROM SzeUgyfelHHH"
                   " WHERE UgyfelID = ?1 AND HH_v_HHH = 1",
                   {args[0]}, &periods))
        return {};
    const QDate tol = SqlFunctions::day(args[1]);
    const QDate ig = SqlFunctions::day(args[2]);
    for (const QVariantList &p : std::as_const(periods)) {
        const QDate kezdete = SqlFunctions::day(p.value(0));
        const QDate vege = SqlFunctions::day(p.value(1));
        // Both ends are inclusive: a period ending on 30 June overlaps a range starting on 30
        // June. A missing date makes its half of the test true.
        if ((!kezdete.isValid() || !ig.isValid() || kezdete <= ig)
            && (!vege.isValid() || !tol.isValid() || vege >= tol))
            return qint64(1);
    }
    return qint64(0);
}

// GetSzakkepzetseg(UgyfelID): the client's qualifications joined by ", " in the order of the
// code list; NULL when none.
QVariant fnSzakkepzetseg(SqlFunctionCall &call, const QVariantList &args)
{
    // The inner query does the sorting, because group_concat joins the rows as they reach it.
    return SqlFunctions::firstValue(
        call,
        "SELECT group_concat(Megnevezes, ', ') FROM (SELECT S.Megnevezes FROM SzeUgyfelSzakkepzettseg U "
        "JOIN SzeSzakkepzettseg S ON S.ID = U.SzakkepzettsegID WHERE U.UgyfelID = ? ORDER BY S.ID)",
        args);
}

} // namespace

QString DelWhiteCh(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text)
        if (!ugyWhite(c))
            out += c;
    return out;
}

// Word order does not matter: "Kiss Anna Mária" against "Anna Kiss" shares 2 words of 3, and 20 /
// 3 gives 6.
int NevHasonlosag(QStringView a, QStringView b)
{
    if (a.isNull() || b.isNull())
        return 0;
    const QStringList wa = ugyWords(a);
    QStringList wb = ugyWords(b);
    if (wa.isEmpty() || wb.isEmpty())
        return 0;
    const qsizetype longer = std::max(wa.size(), wb.size());
    int kozos = 0;
    // Each occurrence needs its own partner: "Anna Anna" against "Anna" matches once, giving 10 /
    // 2 = 5.
    for (const QString &w : wa) {
        const qsizetype pos = wb.indexOf(w);
        if (pos >= 0) {
            ++kozos;
            wb[pos] = QString(); // matched once; an empty text is never a word
        }
    }
    return int((10 * kozos) / longer);
}

void registerUgyfelSqlFunctions()
{
    registerBaseSqlFunctions();
    // The number after each name matches the arguments its function indexes; the functions do not
    // check the list's size, so change both together.
    SqlFunctions::add({
        {"delWhiteCh", 1, true, &fnDelWhiteCh},
        {"kv_nevhasonlit", 2, true, &fnNevHasonlosag},
        {"Nevhasonlit", 3, false, &fnNevhasonlit},
        {"hasUgyfelHHHIdoszakban", 3, false, &fnHasUgyfelHHHIdoszakban},
        {"GetSzakkepzetseg", 1, false, &fnSzakkepzetseg},
    });
}
