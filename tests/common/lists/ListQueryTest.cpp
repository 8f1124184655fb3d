// The list filter as a value and the statement built from it: the SQL text and the bound
// values per engine, then the rows the statement selects from a small register (Hungarian
// letters without regard to case, wildcards typed as plain text, numbers, dates, money,
// NULLs, a template whose own condition has an OR), on both engines.

#include "common/model/lists/ListFilter.h"
#include "common/model/lists/ListQuery.h"
#include "platform/data/Dataset.h"
#include "platform/data/DatasetUtils.h"
#include "platform/data/Dialect.h"
#include "tests/support/TestDb.h"
#include "tests/support/TestText.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

using Op = ListFilter::Op;
using Compare = ListFilter::Compare;

// --- the filter row's typed text, without a database ---

TEST(ListFilter, TypedTextReadsAsTheFilterRowReadsIt)
{
    // One typed text for a column of the given kind. An empty conditions list together with a null
    // line means the text must add nothing to the filter, neither a condition nor a display line.
    struct Case {
        FieldKind kind;
        const char *typed;
        QList<ListFilter::Condition> conditions;
        const char *line;
    };
    // Number kinds are tested against this origin and the others against S.Nev, so a condition
    // built for the wrong column shows up in the comparison.
    const QString o = str("S.Kor");
    const QString n = str("S.Nev");
    // An integer column is compared as it stands when the number fits it, so 12 stays AsIs, while
    // 12,5 (decimal comma, read as 12.5) and 99999999999 (beyond 32 bits) switch to Whole. A Float
    // column takes Whole even for 12. An asterisk becomes % and a question mark becomes _, so 12*
    // is the pattern 12%. Text that is no number gives Never instead of being dropped, because
    // dropping it would list every row. Date and Currency texts give no condition here.
    const QList<Case> cases{
        {FieldKind::String, "Kis", {{n, Op::BeginsWith, Compare::AsIs, str("Kis")}}, "Név: 'Kis*'"},
        {FieldKind::String, "!", {{n, Op::Blank, Compare::AsIs, {}}}, "Név: '!*'"},
        {FieldKind::LargeInt, "12", {{n, Op::BeginsWith, Compare::AsIs, str("12")}}, "Név: '12*'"},
        {FieldKind::Integer, "12", {{o, Op::Equal, Compare::AsIs, qint64(12)}}, "Név=12"},
        {FieldKind::Integer, " 12,5", {{o, Op::Equal, Compare::Whole, 12.5}}, "Név= 12,5"},
        {FieldKind::Float, "12", {{o, Op::Equal, Compare::Whole, qint64(12)}}, "Név=12"},
        {FieldKind::Integer, ">=100", {{o, Op::GreaterOrEqual, Compare::AsIs, qint64(100)}}, "Név>=100"},
        {FieldKind::Integer, "<> 34", {{o, Op::NotEqual, Compare::AsIs, qint64(34)}}, "Név<> 34"},
        {FieldKind::Integer, "99999999999", {{o, Op::Equal, Compare::Whole, qint64(99999999999)}}, "Név=99999999999"},
        {FieldKind::Integer, "12*", {{o, Op::Pattern, Compare::AsIs, str("12%")}}, "Név12*"},
        {FieldKind::Integer, "1?", {{o, Op::Pattern, Compare::AsIs, str("1_")}}, "Név1?"},
        {FieldKind::Integer, "!", {{o, Op::IsNull, Compare::AsIs, {}}}, "Név!"},
        {FieldKind::Integer, "abc", {{o, Op::Never, Compare::AsIs, {}}}, "Névabc"},
        {FieldKind::Integer, "1 OR 1=1", {{o, Op::Never, Compare::AsIs, {}}}, "Név1 OR 1=1"},
        {FieldKind::Integer, "", {}, nullptr},
        {FieldKind::Date, "2024.03.05", {}, nullptr},
        {FieldKind::Currency, "12", {}, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        ListFilter f;
        // Only Integer and Float use the number origin. Date and Currency fall to the text origin,
        // which makes no difference as they must produce no condition.
        const bool number = c.kind == FieldKind::Integer || c.kind == FieldKind::Float;
        f.addTyped(c.kind, number ? o : n, str("Név"), str(c.typed));
        EXPECT_EQ(f.conditions(), c.conditions);
        // The display line keeps the text as typed, inner spaces included, and an equals sign is
        // put in front only when a plain number was typed without a relation: 12 reads Név=12, but
        // >=100 reads Név>=100.
        EXPECT_EQ(f.lines(), c.line ? QStringList{str(c.line)} : QStringList());
    }
}

// Checks how a chosen key turns into a condition by the column's kind, and that flags, searches
// and display lines survive the joining of two filters.
TEST(ListFilter, ChosenKeysAndYesNo)
{
    struct Case {
        const char *name;
        FieldKind kind;
        QVariant key;
        QList<ListFilter::Condition> conditions;
    };
    const QString o = str("T.Kod");
    // The column's kind decides the comparison, not the key's type: the number 12 on a text column
    // becomes the text 12 with BeginsWith. A percent sign stays in the value untouched, as
    // escaping or folding is the business of the statement builder. A Null or empty key means no
    // choice was made and adds nothing, whereas a key that can't be read as a number gives Never,
    // so a bad key lists no rows instead of all of them.
    const QList<Case> cases{
        {"a whole-number column equals the key", FieldKind::Integer, 7, {{o, Op::Equal, Compare::AsIs, qint64(7)}}},
        {"a text column begins with the key", FieldKind::String, 12, {{o, Op::BeginsWith, Compare::AsIs, str("12")}}},
        {"a text key with wildcards stays text",
         FieldKind::String,
         str("1%"),
         {{o, Op::BeginsWith, Compare::AsIs, str("1%")}}},
        {"a key that is no number", FieldKind::Integer, str("x"), {{o, Op::Never, Compare::AsIs, {}}}},
        {"a Null key", FieldKind::Integer, QVariant(), {}},
        {"an empty text key", FieldKind::String, str(""), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ListFilter f;
        f.addKey(c.kind, o, str("Kód: x"), c.key);
        EXPECT_EQ(f.conditions(), c.conditions);
        // A key that yields no condition must leave no display line either, or the list would show
        // a filter that isn't applied.
        EXPECT_EQ(f.lines().size(), c.conditions.size());
    }
    ListFilter yes;
    yes.addFlag(str("T.Aktiv"), str("Aktív: Igen"), true);
    // A copy is extended, so the expected result is the first filter's flag followed by the second
    // one's: append keeps the order within conditions and lines, and carries the searches over in
    // their own list.
    ListFilter both = yes;
    ListFilter other;
    other.addFlag(str("T.Torolt"), str("Törölt: Nem"), false);
    other.addSearch(str("T.x=1"));
    both.append(other);
    EXPECT_EQ(both.conditions(),
              (QList<ListFilter::Condition>{{str("T.Aktiv"), Op::Equal, Compare::AsIs, true},
                                            {str("T.Torolt"), Op::Equal, Compare::AsIs, false}}));
    EXPECT_EQ(both.searches(), QStringList{str("T.x=1")});
    EXPECT_EQ(both.lines(), (QStringList{str("Aktív: Igen"), str("Törölt: Nem")}));
}

// A filter parameter is the prefix in either case followed by a number. The bare prefix and a
// prefix followed by a letter are refused, so a template's own parameters such as UserID are not
// mistaken for the filter's.
TEST(ListQuery, FilterParametersAreKnownByName)
{
    EXPECT_TRUE(ListQuery::isFilterParam(str("kvSzuro1")));
    EXPECT_TRUE(ListQuery::isFilterParam(str("KVSZURO12")));
    EXPECT_FALSE(ListQuery::isFilterParam(str("kvSzuro")));
    EXPECT_FALSE(ListQuery::isFilterParam(str("kvSzuroX")));
    EXPECT_FALSE(ListQuery::isFilterParam(str("UserID")));
}

// AND binds tighter than OR, so putting a filter and AND before a bare "a OR b" would restrict
// only a. Parentheses are added just where an OR stands at the top level.
TEST(ListQuery, GuardedConditionWrapsOnlyATopLevelOr)
{
    // The OR must be a word of its own outside parentheses, quotes and comments. A lower-case or
    // followed by a line break counts, while the first letters of ORSZAG, the quoted 'a OR b' and
    // the two commented ORs don't. Text that needs no parentheses comes back unchanged.
    const struct {
        const char *condition;
        const char *guarded;
    } cases[] = {
        {"A.Aktiv=1", "A.Aktiv=1"},
        {"A.Aktiv=1 OR A.Aktiv IS NULL", "(A.Aktiv=1 OR A.Aktiv IS NULL)"},
        {"A.x=1 or\nA.y=2", "(A.x=1 or\nA.y=2)"},
        {"(A.x=1 OR A.y=2) AND A.z=3", "(A.x=1 OR A.y=2) AND A.z=3"},
        {"A.Nev='a OR b' AND A.Kod=\"OR\"", "A.Nev='a OR b' AND A.Kod=\"OR\""},
        {"A.x=1 -- OR A.y=2\n AND A.z=3", "A.x=1 -- OR A.y=2\n AND A.z=3"},
        {"A.x=1 /* OR */ AND A.ORSZAG=2", "A.x=1 /* OR */ AND A.ORSZAG=2"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(GuardedCondition(str(c.condition)), str(c.guarded)) << c.condition;
}

TEST(ListQuery, TheFilterGoesInFrontOfEveryWhereLineOrIsAppended)
{
    ListFilter f;
    // The second argument is only the line shown to the user; none of it may turn up in the
    // expected SQL below.
    f.add({str("U.Kor"), Op::Equal, Compare::AsIs, qint64(3)}, str("Kor=3"));
    // A WHERE counts only at the first column of a line, in either case, and is written back in
    // capitals. Its condition runs over the following lines up to GROUP BY or the end, which is
    // why the closing parenthesis lands before GROUP BY. A WHERE indented by even one space is
    // left alone. When a sub-query's WHERE also starts its line, the filter goes in twice under
    // the same parameter name, so one bound value serves both places.
    const struct {
        const char *name;
        const char *templ;
        const char *sql;
    } cases[] = {
        {"no WHERE line", "SELECT U.ID FROM U", "SELECT U.ID FROM U\n WHERE U.Kor=:kvSzuro1\n ORDER BY U.ID"},
        {"a WHERE line", "SELECT U.ID FROM U\nWHERE U.Aktiv=1",
         "SELECT U.ID FROM U\nWHERE U.Kor=:kvSzuro1 AND U.Aktiv=1\n ORDER BY U.ID"},
        {"a top-level OR of the template", "SELECT U.ID FROM U\nWHERE U.Aktiv=1 OR U.Aktiv IS NULL",
         "SELECT U.ID FROM U\nWHERE U.Kor=:kvSzuro1 AND (U.Aktiv=1 OR U.Aktiv IS NULL)\n ORDER BY U.ID"},
        {"an OR on the condition's next line",
         "SELECT U.ID FROM U\nwhere U.Aktiv=1\n  OR U.Aktiv IS NULL\nGROUP BY U.ID",
         "SELECT U.ID FROM U\nWHERE U.Kor=:kvSzuro1 AND (U.Aktiv=1\n  OR U.Aktiv IS NULL)\nGROUP BY U.ID\n ORDER BY "
         "U.ID"},
        {"an indented sub-query stays as written",
         "SELECT U.ID FROM U\nWHERE U.ID IN (SELECT V.ID FROM V\n WHERE V.x=1 OR V.y=2)",
         "SELECT U.ID FROM U\nWHERE U.Kor=:kvSzuro1 AND U.ID IN (SELECT V.ID FROM V\n WHERE V.x=1 OR V.y=2)\n ORDER BY "
         "U.ID"},
        {"a sub-query at the first column takes the filter too",
         "SELECT U.ID FROM U\nWHERE U.ID IN (SELECT V.ID FROM V\nWHERE V.x=1 OR V.y=2) OR U.z=1",
         "SELECT U.ID FROM U\nWHERE U.Kor=:kvSzuro1 AND (U.ID IN (SELECT V.ID FROM V\nWHERE U.Kor=:kvSzuro1 AND (V.x=1 "
         "OR V.y=2)) OR U.z=1)\n ORDER BY U.ID"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ListQuery q(Dialect::sqlite(), str(c.templ));
        q.setFilter(f);
        q.setOrder(str(" ORDER BY U.ID"));
        EXPECT_EQ(q.sql(), str(c.sql));
        // These templates have neither a row limit nor its marker, so the final statement must
        // equal the plain one.
        EXPECT_EQ(q.finalSql(), str(c.sql));
    }
    // Without a filter the template runs as written, followed by the order line.
    ListQuery none(Dialect::sqlite(), str("SELECT U.ID FROM U\nWHERE U.a=1 OR U.b=2"));
    // The line break before the order line is written even when no order is set, hence the
    // trailing newline in the expected text.
    EXPECT_EQ(none.sql(), str("SELECT U.ID FROM U\nWHERE U.a=1 OR U.b=2\n"));
    EXPECT_TRUE(none.params().isEmpty());
}

// Shows how the WHERE text is put together: column conditions first, then each search joined with
// a lower-case and.
TEST(ListQuery, SearchesFollowTheColumnsAndAreGuarded)
{
    ListFilter f;
    f.add({str("U.Kor"), Op::Less, Compare::AsIs, qint64(3)}, str("Kor<3"));
    // The spaces around a search are kept as given, which explains the double spaces in the
    // expected text. A search with an OR gets parentheses, and one made only of spaces is dropped,
    // since a dangling and would break the statement.
    f.addSearch(str(" U.UserID=5 "));
    f.addSearch(str("U.a=1 OR U.b=2"));
    f.addSearch(str("   "));
    ListQuery q(Dialect::sqlite(), str("SELECT 1"));
    q.setFilter(f);
    EXPECT_EQ(q.where(), str("U.Kor<:kvSzuro1  and  U.UserID=5  and (U.a=1 OR U.b=2)"));
    // A window's own column conditions stand in for the filter's, its values still bound.
    q.setColumnConditions(str("T.Osszeg > 20"));
    EXPECT_EQ(q.where(), str("T.Osszeg > 20 and  U.UserID=5  and (U.a=1 OR U.b=2)"));
    ASSERT_EQ(q.params().size(), 1);
    ListFilter searchOnly;
    searchOnly.addSearch(str(" U.UserID=5 "));
    ListQuery alone(Dialect::sqlite(), str("SELECT 1"));
    alone.setFilter(searchOnly);
    // With no column condition in front there must be no leading and, and the whole text is
    // trimmed at both ends.
    EXPECT_EQ(alone.where(), str("U.UserID=5"));
}

TEST(ListQuery, TheRowLimitGoesWhereTheMarkerIs)
{
    // The marker is an SQL comment, so the template is valid even when it is run unchanged.
    const QString marked = str("SELECT /*MindenTetel*/ U.ID FROM U");
    // The marker is replaced by one space, giving three spaces between SELECT and U.ID, with a
    // limit or without. On PostgreSQL the limit itself goes after the order line. A template
    // without the marker ignores the limit, so 500 has no effect in the last case.
    const struct {
        const char *name;
        QString templ;
        int limit;
        const char *finalSql;
    } cases[] = {
        {"marker and a limit", marked, 500, "SELECT   U.ID FROM U\n ORDER BY U.ID LIMIT 500"},
        {"marker without a limit", marked, 0, "SELECT   U.ID FROM U\n ORDER BY U.ID"},
        {"a limit without the marker", str("SELECT U.ID FROM U"), 500, "SELECT U.ID FROM U\n ORDER BY U.ID"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ListQuery q(Dialect::postgres(), c.templ);
        q.setOrder(str(" ORDER BY U.ID"));
        q.setRowLimit(c.limit);
        // The plain statement still carries the marker; only the final one resolves it.
        EXPECT_EQ(q.sql(), c.templ + str("\n ORDER BY U.ID"));
        EXPECT_EQ(q.finalSql(), str(c.finalSql));
    }
}

// --- on both engines ---

class ListQueryDb : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns from that function only, so it has
        // to be checked here before the database is touched.
        if (IsSkipped() || HasFatalFailure())
            return;
        QString error;
        ASSERT_TRUE(db->open(QStringLiteral("listquery"), &error)) << error.toStdString();
        // The false argument fetches the connection by name without opening it, as it has just
        // been opened above.
        conn = QSqlDatabase::database(QStringLiteral("listquery"), false);
        d = &Dialect::of(conn);
    }

    void TearDown() override
    {
        // The copy held here is let go before the base class tears down, because Qt can't cleanly
        // remove a connection while a QSqlDatabase copy of it exists.
        conn = QSqlDatabase();
        DbTest::TearDown();
    }

    void run(const QString &sql, const QVariantList &binds = {}) { runTestSql(conn, sql, binds); }

    // A small register: names with Hungarian letters, quotes and wildcards, ages, days,
    // moments, money and NULLs.
    void registerRows()
    {
        // Column types come from the dialect, so the same register can be built on either engine
        // and the expected IDs hold for both.
        run(QStringLiteral("CREATE TABLE Ugyfel (ID %1, Nev %2, Kor %3, Szuletett %4, Rogzitve %5, Osszeg %6, "
                           "Aktiv %7)")
                .arg(d->columnType(FieldKind::Integer), d->columnType(FieldKind::String, 40),
                     d->columnType(FieldKind::Integer), d->columnType(FieldKind::Date),
                     d->columnType(FieldKind::DateTime), d->columnType(FieldKind::Currency),
                     d->columnType(FieldKind::Boolean)));
        // A null nev is stored as NULL and an empty one as empty text, which are different rows
        // for the blank filter. In the same way an unset osszeg is NULL, while a default Currency
        // is zero. An invalid date or moment ends up as NULL.
        struct Row {
            int id;
            const char *nev;
            QVariant kor;
            QDate szuletett;
            QDateTime rogzitve;
            std::optional<Currency> osszeg;
            QVariant aktiv;
        };
        const QDate day(2024, 3, 5);
        // The values sit on the edges the filters test. The moments 10:29:59, 10:30:00 and
        // 10:30:59 surround one minute, and row 5 falls on midnight of the next day. Raw money
        // counts ten-thousandths, so 125000 is 12.5 and 1 is 0.0001. Changing a row shifts the
        // expected IDs of several tests below.
        const Row rows[] = {
            {1, "Kovács Anna", 34, QDate(2024, 3, 1), QDateTime(day, QTime(10, 29, 59)), Currency::fromRaw(125000), 1},
            {2, "Ádám Éva", 12, day, QDateTime(day, QTime(10, 30)), Currency::fromInt(100), 0},
            {3, "Kis Péter", 100, QDate(), QDateTime(), std::nullopt, 1},
            {4, "O'Brien 100%", QVariant(), QDate(2024, 4, 1), QDateTime(day, QTime(10, 30, 59)), Currency::fromRaw(1),
             QVariant()},
            {5, "Kiss_Béla", 101, QDate(2023, 12, 31), QDateTime(day.addDays(1), QTime(0, 0)), Currency::fromInt(-3),
             1},
            {6, "", 7, QDate(), QDateTime(), Currency(), QVariant()},
            {7, nullptr, 1, QDate(), QDateTime(), Currency(), 0},
        };
        for (const Row &r : rows)
            run(QStringLiteral("INSERT INTO Ugyfel (ID, Nev, Kor, Szuletett, Rogzitve, Osszeg, Aktiv) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                {r.id, r.nev ? QVariant(str(r.nev)) : QVariant(QMetaType(QMetaType::QString)), r.kor,
                 d->dateToSql(r.szuletett), d->dateTimeToSql(r.rogzitve),
                 r.osszeg ? d->currencyToSql(*r.osszeg) : QVariant(), r.aktiv});
    }

    // The IDs the list selects, in ID order.
    QList<int> ids(const ListFilter &filter, const QString &templ = QString(), int limit = 0)
    {
        ListQuery q(*d, templ.isEmpty() ? QStringLiteral("SELECT ID, Nev FROM Ugyfel") : templ);
        q.setFilter(filter);
        // The fixed order lets the expected lists be compared element by element, and gives a row
        // limit a definite set of rows to keep.
        q.setOrder(QStringLiteral(" ORDER BY ID"));
        q.setRowLimit(limit);
        Dataset ds;
        ds.setConnectionName(conn.connectionName());
        q.applyTo(ds);
        QList<int> out;
        // An error has to be recorded as a failure, because the empty list returned after it would
        // otherwise satisfy the cases that expect no rows. The statement is printed with it.
        try {
            ds.open();
        } catch (const DatasetError &e) {
            ADD_FAILURE() << e.message().toStdString() << "\n" << q.finalSql().toStdString();
            return out;
        }
        for (ds.first(); !ds.eof(); ds.next())
            out << ds.fieldByName(QStringLiteral("ID"))->asInteger();
        return out;
    }

    QSqlDatabase conn;
    // Not owned; null until SetUp has opened the connection.
    const Dialect *d = nullptr;
};

TEST_P(ListQueryDb, TextAndParametersPerEngine)
{
    const bool pg = d->kind() == Dialect::Kind::PostgreSQL;
    // The expected fragment and bound value for each engine. An invalid value means the condition
    // must bind no parameter at all.
    struct Case {
        ListFilter::Condition condition;
        const char *sqlite;
        const char *postgres;
        QVariant sqliteValue;
        QVariant postgresValue;
    };
    // An origin naming two columns with OR becomes one test per column inside parentheses. A day
    // is bound as text on SQLite and as a date on PostgreSQL, a minute as text without its seconds
    // (10:30:45 becomes 10:30), and money as the raw 125000 on SQLite but as 12.5000 on
    // PostgreSQL. A comparison without a value becomes 1=0, the same as Never, so a missing value
    // selects nothing.
    const QList<Case> cases{
        {{str("U.Nev OR u.Nev2"), Op::Blank, Compare::AsIs, {}},
         "(LENGTH(COALESCE(U.Nev,''))<1 OR LENGTH(COALESCE(u.Nev2,''))<1) ",
         "(LENGTH(COALESCE(U.Nev,''))<1 OR LENGTH(COALESCE(u.Nev2,''))<1) ",
         {},
         {}},
        {{str("U.Kor"), Op::Pattern, Compare::AsIs, str("1%")},
         "CAST(U.Kor AS VARCHAR(20)) LIKE :kvSzuro1 ",
         "CAST(U.Kor AS VARCHAR(20)) LIKE :kvSzuro1 ",
         str("1%"),
         str("1%")},
        {{str("U.Kor"), Op::GreaterOrEqual, Compare::Whole, 12.5},
         "round(U.Kor,0)>=:kvSzuro1 ",
         "round(U.Kor,0)>=:kvSzuro1 ",
         12.5,
         12.5},
        {{str("U.Szul"), Op::Less, Compare::Day, QDate(2024, 3, 5)},
         "date(U.Szul)<:kvSzuro1 ",
         "CAST(U.Szul AS DATE)<:kvSzuro1 ",
         str("2024-03-05"),
         QDate(2024, 3, 5)},
        {{str("U.Rogz"), Op::Equal, Compare::Minute, QDateTime(QDate(2024, 3, 5), QTime(10, 30, 45))},
         "strftime('%Y-%m-%d %H:%M', U.Rogz)=:kvSzuro1 ",
         "date_trunc('minute', U.Rogz)=:kvSzuro1 ",
         str("2024-03-05 10:30"),
         str("2024-03-05 10:30")},
        {{str("U.Osszeg"), Op::Greater, Compare::AsIs, QVariant::fromValue(Currency::fromRaw(125000))},
         "U.Osszeg>:kvSzuro1 ",
         "U.Osszeg>:kvSzuro1 ",
         qint64(125000),
         str("12.5000")},
        {{str("U.Aktiv"), Op::Equal, Compare::AsIs, false}, "U.Aktiv=:kvSzuro1 ", "U.Aktiv=:kvSzuro1 ", 0, 0},
        {{str("U.Kor"), Op::Never, Compare::AsIs, {}}, "1=0 ", "1=0 ", {}, {}},
        {{str("U.Kor"), Op::Equal, Compare::AsIs, {}}, "1=0 ", "1=0 ", {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(pg ? c.postgres : c.sqlite);
        ListFilter f;
        f.add(c.condition, str("sor"));
        ListQuery q(*d, str("SELECT 1"));
        q.setFilter(f);
        // The table shows each fragment with its trailing space, while the complete WHERE text
        // comes back trimmed.
        EXPECT_EQ(q.where(), str(pg ? c.postgres : c.sqlite).trimmed());
        const QVariant value = pg ? c.postgresValue : c.sqliteValue;
        if (value.isValid()) {
            ASSERT_EQ(q.params().size(), 1);
            EXPECT_EQ(q.params().first().name, str("kvSzuro1"));
            EXPECT_EQ(q.params().first().value, value);
        } else {
            EXPECT_TRUE(q.params().isEmpty());
        }
    }
}

// A begins-with filter is a range over the folded text, which an index on it serves: from the
// typed text folded as the column is (without accents on an accent-insensitive one) up to the
// text just after every text that begins with it; each way of folding binds its own bounds.
TEST_P(ListQueryDb, BeginsWithIsARangeOverTheFoldedText)
{
    const bool pg = d->kind() == Dialect::Kind::PostgreSQL;
    // Builds the expected half-open range from two parameter numbers. For 1 and 2 on SQLite it
    // gives (x >= :kvSzuro1 AND x < :kvSzuro2), x being the folded column. On PostgreSQL the "C"
    // collation is needed because the upper bound is reckoned by code point, and a language's own
    // sort order could place matching texts outside the range.
    auto range = [pg](const char *folded, int low, int high) {
        const QString e = pg ? str("%1 COLLATE \"C\"").arg(str(folded)) : str(folded);
        auto p = [pg](int n) { return pg ? str("CAST(:kvSzuro%1 AS text)").arg(n) : str(":kvSzuro%1").arg(n); };
        return str("(%1 >= %2 AND %1 < %3)").arg(e, p(low), p(high));
    };
    const char *plain = pg ? "kv_fold(CAST(U.Nev AS text))" : "kv_fold(U.Nev)";
    struct Case {
        const char *name;
        const char *origin;
        QString typed;
        QString where;
        QStringList values;
    };
    // The second value is the first with its last character raised by one: a backslash becomes ],
    // and őrség becomes őrséh. The character outside the basic plane is raised as a whole code
    // point, not as half of a surrogate pair. With both ways of folding, each column gets its own
    // pair, so Á binds á and â for the first and a and b for the second, four parameters in all.
    const QList<Case> cases{
        {"quotes, wildcards and a backslash are plain text", "U.Nev", str("O'Brien 100%_\\"), range(plain, 1, 2),
         {str("o'brien 100%_\\"), str("o'brien 100%_]")}},
        {"Hungarian capitals folded", "U.Nev", str("ŐRSÉG"), range(plain, 1, 2), {str("őrség"), str("őrséh")}},
        {"accents dropped on an accent-insensitive column", "kv_fold_ai(U.Nev)", str("Őrség"),
         range("kv_fold_ai(U.Nev)", 1, 2), {str("orseg"), str("orseh")}},
        {"a character outside the basic plane", "U.Nev", str("a😀"), range(plain, 1, 2),
         {str("a😀"), str("a😁")}},
        {"both ways of folding",
         "U.Nev OR kv_fold_ai(U.Nev2)",
         str("Á"),
         str("(%1 OR %2)")
             .arg(range(plain, 1, 2), range("kv_fold_ai(U.Nev2)", 3, 4)),
         {str("á"), str("â"), str("a"), str("b")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ListFilter f;
        f.add({str(c.origin), Op::BeginsWith, Compare::AsIs, c.typed}, str("sor"));
        ListQuery q(*d, str("SELECT 1"));
        q.setFilter(f);
        EXPECT_EQ(q.where(), c.where);
        QStringList values;
        for (const Param &p : q.params())
            values << p.value.toString();
        EXPECT_EQ(values, c.values);
    }
    // The parameters are numbered over the whole filter.
    ListFilter two;
    // The text condition uses two parameters, its lower and upper bound, so the number after it
    // must be the third. Numbering that restarted for each condition would give two values the
    // same name.
    two.addTyped(FieldKind::String, str("U.Nev"), str("Név"), str("k"));
    two.addTyped(FieldKind::Integer, str("U.Kor"), str("Kor"), str("12"));
    ListQuery q(*d, str("SELECT 1"));
    q.setFilter(two);
    EXPECT_TRUE(q.where().endsWith(str("AND U.Kor=:kvSzuro3"))) << q.where().toStdString();
}

// Over names of every Hungarian letter in both cases, with and without accents: the range finds
// the rows the former LIKE over the folded texts found, in the list's order, and the engine reads
// them through the index on the folded column.
TEST_P(ListQueryDb, BeginsWithFindsTheRowsOfTheLikeThroughTheIndex)
{
    const bool pg = d->kind() == Dialect::Kind::PostgreSQL;
    run(str("CREATE TABLE Nevek (ID %1, Nev %2)").arg(d->columnType(FieldKind::Integer), d->columnType(FieldKind::String, 60)));
    // One index for each way of folding. An expression index serves only a query that uses the
    // same expression, so these must stay in step with what the filter generates.
    run(d->foldedIndex(str("Nevek_kvNev"), str("Nevek"), d->foldedText(str("Nev"))));
    run(d->foldedIndex(str("Nevek_kvNevAI"), str("Nevek"), str("kv_fold_ai(Nev)")));
    // Besides accents and case, the names hold wildcards and a backslash as plain characters,
    // neighbours such as x😀 and x😁 that sit on a range's two ends, an empty text, and ß beside SS.
    const QStringList names{
        str("Kovács Anna"), str("KOVÁCS Béla"), str("kovacs Cecil"), str("Kővári Dénes"), str("Ödön"), str("ödön"),
        str("Öreg Ottó"), str("Őz Ödön"), str("OLÁH Ede"), str("Ádám"), str("adam"), str("Åsa"), str("Éva"),
        str("eva"), str("Ëmil"), str("Zsófia"), str("zsolt"), str("Ürge"), str("ÜST"), str("Ugor"), str("Űr"),
        str("Kis_"), str("Kis%"), str("Kis\\"), str("Kiss"), str("x😀"), str("x😁"), str(""), str("ß"), str("SS")};
    for (int i = 0; i < names.size(); ++i)
        run(str("INSERT INTO Nevek (ID, Nev) VALUES (?, ?)"), {i + 1, names.at(i)});
    // A NULL name gets the last ID; neither way of searching may return it.
    run(str("INSERT INTO Nevek (ID, Nev) VALUES (?, NULL)"), {int(names.size()) + 1});
    // The ID settles names that sort as equal, so both statements must return their rows in
    // exactly the same sequence.
    const QString order = str(" ORDER BY %1, ID").arg(d->collateHu(str("Nev")));
    auto read = [&](const QString &sql, const QList<Param> &params) {
        Dataset ds;
        ds.setConnectionName(conn.connectionName());
        ds.setSql(sql);
        for (const Param &p : params)
            ds.setParam(p.name, p.value);
        QList<int> out;
        // If both statements failed, both lists would be empty and compare as equal, so the error
        // itself is reported as a failure.
        try {
            ds.open();
            for (ds.first(); !ds.eof(); ds.next())
                out << ds.fieldByName(str("ID"))->asInteger();
        } catch (const DatasetError &e) {
            ADD_FAILURE() << e.message().toStdString() << "\n" << sql.toStdString();
        }
        return out;
    };
    const QStringList typed{str("kov"),  str("KOVÁ"), str("Kővá"), str("ö"),     str("Ö"),  str("o"),  str("ő"),
                            str("á"),    str("A"),    str("É"),    str("e"),     str("zs"), str("ZS"), str("ü"),
                            str("u"),    str("ű"),    str("kis_"), str("kis%"),  str("kis\\"), str("x😀"),
                            str("x"),    str("ß"),    str("s"),    str("kiss"), str("Ödön")};
    // Counts the expected rows over all searches, so that the test can't pass by comparing empty
    // lists with each other.
    int found = 0;
    for (const char *origin : {"Nev", "kv_fold_ai(Nev)"}) {
        const bool accents = IsAccentInsensitiveOrigin(str(origin));
        for (const QString &t : typed) {
            SCOPED_TRACE((str(origin) + str(": ") + t).toStdString());
            // The reference condition is made without ListFilter or ListQuery. On the
            // accent-insensitive origin the bound text must be folded the same way as the column,
            // otherwise a typed Ö would never meet a stored o.
            const QString like = d->likeCIPrefixBound(str(origin), accents ? str("kv_fold_ai(:p)") : str(":p"));
            const QList<int> expected = read(str("SELECT ID FROM Nevek WHERE ") + like + order,
                                             {Param{str("p"), Dialect::likePrefixPattern(t)}});
            ListFilter f;
            f.addTyped(FieldKind::String, str(origin), str("Név"), t);
            ListQuery q(*d, str("SELECT ID FROM Nevek"));
            q.setFilter(f);
            q.setOrder(order);
            EXPECT_EQ(read(q.finalSql(), q.params()), expected);
            found += int(expected.size());
        }
    }
    EXPECT_GT(found, 40);

    // The plan: the index of the way of folding, also where a scan would cost as little.
    if (pg)
        run(str("SET enable_seqscan = off"));
    // Each origin is paired with the index its plan has to name.
    for (const auto &[origin, index] :
         {std::pair{"Nev", "nevek_kvnev"}, std::pair{"kv_fold_ai(Nev)", "nevek_kvnevai"}}) {
        ListFilter f;
        f.addTyped(FieldKind::String, str(origin), str("Név"), str("kov"));
        ListQuery q(*d, str("SELECT ID FROM Nevek"));
        q.setFilter(f);
        QString sql = q.finalSql();
        const QList<Param> params = q.params();
        // The values are written into the text as quoted literals, since the plan is asked for
        // without binding. Going from the last parameter to the first keeps a short name from
        // eating the start of a longer one: replacing :kvSzuro1 first would also hit the front of
        // :kvSzuro10.
        for (qsizetype i = params.size() - 1; i >= 0; --i)
            sql.replace(QLatin1Char(':') + params.at(i).name, d->quote(params.at(i).value.toString()));
        QSqlQuery plan(conn);
        ASSERT_TRUE(plan.exec((pg ? str("EXPLAIN ") : str("EXPLAIN QUERY PLAN ")) + sql)) << plan.lastError().text().toStdString();
        QString text;
        // PostgreSQL gives the plan as one text column, while SQLite's EXPLAIN QUERY PLAN has its
        // description in the fourth, hence index 3.
        while (plan.next())
            text += plan.value(pg ? 0 : 3).toString() + QLatin1Char('\n');
        EXPECT_TRUE(text.contains(str(index), Qt::CaseInsensitive)) << text.toStdString();
    }
    // The setting lasts for the whole session, so it is put back for whatever else runs on this
    // connection.
    if (pg)
        run(str("SET enable_seqscan = on"));
}

TEST(Dialect, PrefixEndIsTheFirstTextAfterEveryTextWithThePrefix)
{
    // The highest Unicode code point, which has no successor.
    const char32_t last = 0x10FFFF;
    // The last code point is raised by one, stepping over the surrogates from U+D7FF to U+E000. If
    // the last one is already the highest, it is dropped and the one before it is raised, so a
    // followed by U+10FFFF ends at b. When nothing is left to raise the end is empty, which stands
    // for no upper end.
    const struct {
        QString prefix, end;
    } cases[] = {
        {str("kis"), str("kit")},
        {str("a\\"), str("a]")},
        {str("z"), str("{")},
        {QString(QChar(0xD7FF)), QString(QChar(0xE000))},
        {str("a") + QString::fromUcs4(&last, 1), str("b")},
        {QString::fromUcs4(&last, 1), QString()},
        {QString(), QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.prefix.toStdString());
        EXPECT_EQ(Dialect::prefixEnd(c.prefix), c.end);
    }
}

TEST_P(ListQueryDb, RowsSelected)
{
    registerRows();
    using C = ListFilter::Condition;
    const QDate day(2024, 3, 5);
    struct Case {
        const char *name;
        QList<C> conditions;
        QList<int> ids;
    };
    // Sends the text through addTyped, so these cases cover the reading of typed text as well as
    // the SQL made from it.
    auto typed = [](FieldKind kind, const char *origin, const char *text) {
        ListFilter f;
        f.addTyped(kind, str(origin), str("x"), str(text));
        return f.conditions();
    };
    // The NUL is appended to the QString because a C string literal would end at it and the
    // character would be lost.
    auto withNul = [](FieldKind kind, const char *origin, const char *text) {
        ListFilter f;
        f.addTyped(kind, str(origin), str("x"), str(text) + QChar(u'\0'));
        return f.conditions();
    };
    // Some results to trace: 1* matches the ages 12, 100, 101 and 1, so rows 2, 3, 5 and 7. Not
    // equal to 34 leaves out row 1 by value and row 4 because its age is NULL. After 10:29:30 to
    // the minute means after 10:29, so row 1 at 10:29:59 is not included. The moment's day
    // excludes row 5, which is midnight of the following day. An In with an empty list selects
    // nothing.
    const QList<Case> cases{
        {"Hungarian letters without regard to case", typed(FieldKind::String, "Nev", "kovács"), {1}},
        {"an accented capital", typed(FieldKind::String, "Nev", "á"), {2}},
        {"upper case typed", typed(FieldKind::String, "Nev", "KIS"), {3, 5}},
        {"quotes and a percent sign are plain text", typed(FieldKind::String, "Nev", "O'Brien 100%"), {4}},
        {"a lone percent sign", typed(FieldKind::String, "Nev", "%"), {}},
        {"an underscore is no wildcard", typed(FieldKind::String, "Nev", "Kis_"), {}},
        {"an underscore matches itself", typed(FieldKind::String, "Nev", "Kiss_"), {5}},
        {"quote injection", typed(FieldKind::String, "Nev", "x' OR '1'='1"), {}},
        {"a backslash", typed(FieldKind::String, "Nev", "\\"), {}},
        {"a NUL after a beginning matches no row", withNul(FieldKind::String, "Nev", "Kis"), {}},
        {"a NUL alone matches no row", withNul(FieldKind::String, "Nev", ""), {}},
        {"a NUL in a number pattern matches no row", withNul(FieldKind::Integer, "Kor", "1*"), {}},
        {"blank text: NULL or empty", typed(FieldKind::String, "Nev", "!"), {6, 7}},
        {"either of two origins", typed(FieldKind::String, "Nev OR Nev", "ádám"), {2}},
        {"a whole number", typed(FieldKind::Integer, "Kor", "12"), {2}},
        {"a relation", typed(FieldKind::Integer, "Kor", ">=100"), {3, 5}},
        {"not equal leaves NULL out", typed(FieldKind::Integer, "Kor", "<>34"), {2, 3, 5, 6, 7}},
        {"a decimal number rounds the column", typed(FieldKind::Integer, "Kor", "12,0"), {2}},
        {"a number out of the column's range", typed(FieldKind::Integer, "Kor", "99999999999"), {}},
        {"a number pattern", typed(FieldKind::Integer, "Kor", "1*"), {2, 3, 5, 7}},
        {"NULL number", typed(FieldKind::Integer, "Kor", "!"), {4}},
        {"no number", typed(FieldKind::Integer, "Kor", "1 OR 1=1"), {}},
        {"before a day", {{str("Szuletett"), Op::Less, Compare::Day, day}}, {1, 5}},
        {"on a day", {{str("Szuletett"), Op::Equal, Compare::Day, day}}, {2}},
        {"a moment's day", {{str("Rogzitve"), Op::Equal, Compare::Day, day}}, {1, 2, 4}},
        {"to the minute", {{str("Rogzitve"), Op::Equal, Compare::Minute, QDateTime(day, QTime(10, 30))}}, {2, 4}},
        {"after a minute",
         {{str("Rogzitve"), Op::Greater, Compare::Minute, QDateTime(day, QTime(10, 29, 30))}},
         {2, 4, 5}},
        {"no day", {{str("Szuletett"), Op::IsNull, Compare::AsIs, {}}}, {3, 6, 7}},
        {"money above",
         {{str("Osszeg"), Op::Greater, Compare::AsIs, QVariant::fromValue(Currency::fromRaw(1))}},
         {1, 2}},
        {"money to the ten-thousandth",
         {{str("Osszeg"), Op::Equal, Compare::AsIs, QVariant::fromValue(Currency::fromRaw(1))}},
         {4}},
        {"money below zero", {{str("Osszeg"), Op::Less, Compare::AsIs, QVariant::fromValue(Currency())}}, {5}},
        {"a Boolean", {{str("Aktiv"), Op::Equal, Compare::AsIs, false}}, {2, 7}},
        {"two columns", typed(FieldKind::String, "Nev", "k") + typed(FieldKind::Integer, "Kor", "<101"), {1, 3}},
        {"one of several numbers", {{str("Kor"), Op::In, Compare::AsIs, QVariantList{12, 100, 55}}}, {2, 3}},
        {"one of no numbers", {{str("Kor"), Op::In, Compare::AsIs, QVariantList{}}}, {}},
        {"one of several texts, quotes plain",
         {{str("Nev"), Op::In, Compare::AsIs, QVariantList{str("O'Brien 100%"), str("x') OR ('1'='1")}}},
         {4}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ListFilter f;
        // All conditions of a case go into one filter and must hold together: k alone gives rows
        // 1, 3 and 5, and an age below 101 then removes row 5.
        for (const C &condition : c.conditions)
            f.add(condition, str("sor"));
        EXPECT_EQ(ids(f), c.ids);
    }
}

TEST_P(ListQueryDb, TypedTextNeverReachesTheStatement)
{
    registerRows();
    ListFilter f;
    f.addTyped(FieldKind::String, str("Nev"), str("Név"), str("x' OR '1'='1"));
    f.addTyped(FieldKind::Integer, str("Kor"), str("Kor"), str("1' OR 1=1 --*"));
    ListQuery q(*d, str("SELECT ID FROM Ugyfel"));
    q.setFilter(f);
    // Each fragment looked for occurs in just one of the typed texts, '1' in the first and 1=1 in
    // the second, so a failure tells which of them got into the SQL.
    EXPECT_FALSE(q.finalSql().contains(str("'1'"))) << q.finalSql().toStdString();
    EXPECT_FALSE(q.finalSql().contains(str("1=1"))) << q.finalSql().toStdString();
    EXPECT_EQ(ids(f), QList<int>());
}

TEST_P(ListQueryDb, ATemplatesTopLevelOrCannotBypassTheFilter)
{
    registerRows();
    ListFilter f;
    f.addTyped(FieldKind::String, str("Nev"), str("Név"), str("k"));
    // The filter k alone allows rows 1, 3 and 5. In the first case rows 4 and 6 have a NULL Aktiv,
    // and would slip in through the template's OR if it were not put in parentheses. In the last
    // case the age below 101 also removes row 5.
    const struct {
        const char *name;
        const char *templ;
        QList<int> ids;
    } cases[] = {
        {"an OR on the WHERE line", "SELECT ID, Nev FROM Ugyfel\nWHERE Aktiv=1 OR Aktiv IS NULL", {1, 3, 5}},
        {"an OR on the next line", "SELECT ID, Nev FROM Ugyfel\nWHERE Aktiv=0\n  OR Kor > 50", {3, 5}},
        {"an OR inside parentheses", "SELECT ID, Nev FROM Ugyfel\nWHERE (Aktiv=0 OR Kor > 50) AND Kor < 101", {3}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ids(f, str(c.templ)), c.ids);
    }
    // A program's search with an OR of its own stays within the filter.
    ListFilter searched = f;
    // The search alone would select rows 2, 4, 6 and 7, none of which begins with k. Without
    // parentheses, its second half would let rows 4 and 6 through.
    searched.addSearch(str("Aktiv=0 OR Aktiv IS NULL"));
    EXPECT_EQ(ids(searched), QList<int>());
    ListFilter s2;
    // The search is added before the typed condition here, and both must still apply: ages 12 and
    // 7 match the search, and only 7, row 6, is below 10.
    s2.addSearch(str("Kor=12 OR Kor=7"));
    s2.addTyped(FieldKind::Integer, str("Kor"), str("Kor"), str("<10"));
    EXPECT_EQ(ids(s2), QList<int>{6});
}

TEST_P(ListQueryDb, TheRowLimitCutsTheListWhereTheTemplateAllowsIt)
{
    registerRows();
    ListFilter f;
    // Leaves out row 7, whose age is exactly 1, and row 4, whose age is NULL, so five rows remain
    // for the limit to cut.
    f.addTyped(FieldKind::Integer, str("Kor"), str("Kor"), str(">1"));
    // The limit applies after ordering by ID, so 2 keeps rows 1 and 2. A limit of 0 means no
    // limit, and without the marker the limit of 2 has no effect and all five rows come back.
    EXPECT_EQ(ids(f, str("SELECT /*MindenTetel*/ ID, Nev FROM Ugyfel"), 2), (QList<int>{1, 2}));
    EXPECT_EQ(ids(f, str("SELECT /*MindenTetel*/ ID, Nev FROM Ugyfel"), 0), (QList<int>{1, 2, 3, 5, 6}));
    EXPECT_EQ(ids(f, str("SELECT ID, Nev FROM Ugyfel"), 2), (QList<int>{1, 2, 3, 5, 6}));
}

// GoogleTest runs TEST_P bodies only for a suite that has been instantiated, so a new fixture of
// this kind needs a line like this one too.
KALVORA_TEXT_TEST_SUITE(ListQueryDb);
