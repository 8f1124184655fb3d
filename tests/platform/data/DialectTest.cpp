/*
 * Checks the SQL text and value conversions of a dialect layer in two stages: first plain tests of
 * its helpers with no database, then tests that run the generated SQL on a live engine and compare
 * the answers. For the second stage the fixture opens a connection, picks the dialect from it, and
 * its helpers run statements there unless a test hands them another connection. Tests build their
 * tables through the dialect's column types, bind values converted by it and read them back
 * through its inverse conversions. Expected results are the same for SQLite and PostgreSQL; where
 * the engines differ, the test branches on isSQLite() or skips.
 */
#include "platform/data/ConnectionString.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlRun.h"
#include "platform/data/DialectSupport.h"
#include "tests/support/TestDb.h"
#include "tests/support/TestText.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

// --- without a database ---

TEST(Dialect, QuoteDoublesSingleQuotes)
{
    // The inner quote is doubled and an outer pair is added, so the result can be put into a
    // statement as a complete literal.
    EXPECT_EQ(Dialect::sqlite().quote(str("O'Brien")), str("'O''Brien'"));
    // The quote after x is doubled, so it does not close the literal and the rest stays text.
    EXPECT_EQ(Dialect::postgres().quote(str("x'); DROP TABLE t; --")), str("'x''); DROP TABLE t; --'"));
    // A null QString becomes an empty literal, not the keyword NULL; a caller that wants NULL has
    // to write it another way.
    EXPECT_EQ(Dialect::sqlite().quote(QString()), str("''"));
}

TEST(Dialect, TempTableNameDropsTheHash)
{
    // Both dialects must build the same name: the hash goes, a prefix is put before it and the
    // number after it.
    for (const Dialect *d : {&Dialect::sqlite(), &Dialect::postgres()})
        EXPECT_EQ(d->tempTableName(str("#SzeUgyfelCim"), 1234), str("temp_SzeUgyfelCim_1234"));
    // Two calls in a row must give different numbers, because the number is what keeps two
    // temporary tables with the same base name apart.
    const qint64 a = Dialect::newTempNumber();
    EXPECT_NE(a, Dialect::newTempNumber());
}

TEST(Dialect, ChosenByDriver)
{
    // A default-constructed QSqlDatabase has no usable driver, and such a handle falls back to
    // SQLite.
    EXPECT_TRUE(Dialect::of(QSqlDatabase()).isSQLite());
    EXPECT_EQ(Dialect::sqlite().kind(), Dialect::Kind::SQLite);
    EXPECT_EQ(Dialect::postgres().kind(), Dialect::Kind::PostgreSQL);
}

TEST(Dialect, DateTextArithmeticKeepsItsForm)
{
    using namespace dialect_detail;
    // February has no 31st, so the day is cut to the last one of the target month, the 29th in the
    // leap year 2024.
    EXPECT_EQ(addMonthsText(u"2024-01-31", 1), str("2024-02-29"));
    EXPECT_EQ(addMonthsText(u"2024-01-31 10:15:00", 1), str("2024-02-29 10:15:00"));
    // The T separator comes back as a space and the milliseconds are kept. Two months before
    // January is November of the previous year, where 31 is cut to 30.
    EXPECT_EQ(addMonthsText(u"2024-01-31T10:15:00.250", -2), str("2023-11-30 10:15:00.250"));
    EXPECT_EQ(addDaysText(u"2024-02-28", 1), str("2024-02-29"));
    // Text in another form gives a null QString, not the input unchanged, so the caller can tell
    // refusal from a result.
    EXPECT_TRUE(addMonthsText(u"2024.01.31", 1).isNull());
    EXPECT_TRUE(addMonthsText(u"", 1).isNull());
    // The form is right but the day does not exist; it is refused, not rolled over into March.
    EXPECT_TRUE(addDaysText(u"2024-02-30", 1).isNull());
}

TEST(Dialect, DateTextIsZeroPaddedIso)
{
    using namespace dialect_detail;
    // Early years show the padding: 999 must become 0999, or dates compared as text would sort
    // wrongly. An invalid date gives empty text.
    const struct {
        QDate date;
        const char *text;
    } cases[] = {
        {QDate(2024, 2, 29), "2024-02-29"}, {QDate(1999, 12, 31), "1999-12-31"}, {QDate(999, 1, 5), "0999-01-05"},
        {QDate(1, 10, 1), "0001-10-01"},    {QDate(9999, 12, 31), "9999-12-31"}, {QDate(), ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(formatDateText(c.date), QString::fromLatin1(c.text)) << c.text;
}

TEST(Dialect, DateTextReadsTheStoredFormsOnly)
{
    using namespace dialect_detail;
    const QDate d(2024, 2, 29);
    // Spaces around the text are dropped, seconds may be left out, and a fraction is read as a
    // decimal: .5 is 500 ms and .123456 is cut to 123 ms. Hour 24, a zone letter, a one-digit
    // month, a two-digit year or a dot with no digits after it makes the whole text invalid.
    const struct {
        const char *text;
        QDateTime value; // invalid: not a date
        bool hasTime;
    } cases[] = {
        {"2024-02-29", QDateTime(d, QTime(0, 0), Qt::UTC), false},
        {" 2024-02-29 ", QDateTime(d, QTime(0, 0), Qt::UTC), false},
        {"2024-02-29 10:15:07", QDateTime(d, QTime(10, 15, 7), Qt::UTC), true},
        {"2024-02-29T10:15:07", QDateTime(d, QTime(10, 15, 7), Qt::UTC), true},
        {"2024-02-29 10:15", QDateTime(d, QTime(10, 15), Qt::UTC), true},
        {"2024-02-29 10:15:07.250", QDateTime(d, QTime(10, 15, 7, 250), Qt::UTC), true},
        {"2024-02-29 10:15:07.5", QDateTime(d, QTime(10, 15, 7, 500), Qt::UTC), true},
        {"2024-02-29 10:15:07.123456", QDateTime(d, QTime(10, 15, 7, 123), Qt::UTC), true},
        {"2023-02-29", QDateTime(), false},
        {"2024-13-01", QDateTime(), false},
        {"0000-01-01", QDateTime(), false},
        {"2024-02-29 24:00:00", QDateTime(), false},
        {"2024-02-29 10:61:00", QDateTime(), false},
        {"2024-02-29 10:15:07.", QDateTime(), false},
        {"2024-02-29 10:15:07.1x", QDateTime(), false},
        {"2024-02-29 10:15:07Z", QDateTime(), false},
        {"2024-02-29x10:15:07", QDateTime(), false},
        {"2024.02.29", QDateTime(), false},
        {"2024-2-29", QDateTime(), false},
        {"24-02-29", QDateTime(), false},
        {"", QDateTime(), false},
    };
    for (const auto &c : cases) {
        const SqlDateText r = parseDateText(QString::fromLatin1(c.text));
        // Expected values are in UTC, so the comparison does not depend on the machine's time
        // zone. The refused rows rely on two invalid QDateTime values being equal.
        EXPECT_EQ(r.value, c.value) << c.text;
        // For refused text hasTime is not compared, so the false in those rows promises nothing.
        if (c.value.isValid()) {
            EXPECT_EQ(r.hasTime, c.hasTime) << c.text;
        }
    }
}

// --- on both engines ---

class DialectDb : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be tested here before db is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        QString error;
        ASSERT_TRUE(db->open(QStringLiteral("dialect_a"), &error)) << error.toStdString();
        // The false asks for the handle of the connection just opened without trying to open it
        // again.
        conn = QSqlDatabase::database(QStringLiteral("dialect_a"), false);
        // The dialect follows from the connection's driver, so this has to come after conn is set.
        // The fixture does not own the object.
        d = &Dialect::of(conn);
    }

    void TearDown() override
    {
        // The handle is released before the base class cleans up, because Qt warns when a
        // connection is removed while a QSqlDatabase copy of it still exists.
        conn = QSqlDatabase();
        DbTest::TearDown();
    }

    // Opens another connection to the same database, for tests of locks and of what one connection
    // sees of another. The name is fixed, so it is meant for one call per test.
    QSqlDatabase second(int lockTimeoutMs = 0)
    {
        QString error;
        EXPECT_TRUE(db->open(QStringLiteral("dialect_b"), &error)) << error.toStdString();
        QSqlDatabase b = QSqlDatabase::database(QStringLiteral("dialect_b"), false);
        // With 0 the timeout stays as open() left it, which the busy-wait test at the end relies
        // on.
        if (lockTimeoutMs > 0) {
            EXPECT_TRUE(d->setLockTimeout(b, lockTimeoutMs));
        }
        return b;
    }

    // Runs sql with bound values on connection c; fails the test when it fails.
    QSqlQuery run(const QString &sql, const QVariantList &binds = {}, QSqlDatabase c = {})
    {
        // The default argument is an invalid handle and stands for the fixture's own connection.
        QSqlQuery q(c.isValid() ? c : conn);
        if (binds.isEmpty()) { // PostgreSQL cannot prepare DDL
            EXPECT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
            return q;
        }
        // Values are bound by position, so binds must follow the order of the question marks. A
        // failure is recorded but does not stop the test; the caller then gets a query without
        // rows.
        EXPECT_TRUE(q.prepare(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
        for (const QVariant &v : binds)
            q.addBindValue(v);
        EXPECT_TRUE(q.exec()) << sql.toStdString() << ": " << q.lastError().text().toStdString();
        return q;
    }

    // The error code a failing statement maps to (None when it succeeds).
    int failCode(const QString &sql, const QVariantList &binds = {}, QSqlDatabase c = {})
    {
        // Unlike run(), a failing statement is an expected outcome here and is returned as a code,
        // not reported as a test failure.
        QSqlQuery q(c.isValid() ? c : conn);
        if (binds.isEmpty())
            return q.exec(sql) ? DbError::None : d->errorCode(q.lastError());
        q.prepare(sql);
        for (const QVariant &v : binds)
            q.addBindValue(v);
        if (q.exec())
            return DbError::None;
        return d->errorCode(q.lastError());
    }

    // First column of the first row. No row and a failed statement both give an invalid QVariant,
    // which toInt() turns into 0; in the failed case run() has already marked the test as failed.
    QVariant one(const QString &sql, const QVariantList &binds = {})
    {
        QSqlQuery q = run(sql, binds);
        return q.next() ? q.value(0) : QVariant();
    }

    QVariant oneOn(QSqlDatabase c, const QString &sql)
    {
        QSqlQuery q = run(sql, {}, c);
        return q.next() ? q.value(0) : QVariant();
    }

    // The first column of every row in the statement's order; a NULL shows up as an empty string.
    QStringList column(const QString &sql, const QVariantList &binds = {})
    {
        QSqlQuery q = run(sql, binds);
        QStringList out;
        while (q.next())
            out << q.value(0).toString();
        return out;
    }

    // The engine numbers the rows, so ID follows the order of the list from 1. Tests use ORDER BY
    // ID to get names back in the order given here.
    void makeNames(const QStringList &names)
    {
        run(QStringLiteral("CREATE TABLE Nevek (ID %1, Nev %2)")
                .arg(d->autoIncrementKey(), d->columnType(FieldKind::String, 50)));
        for (const QString &n : names)
            run(QStringLiteral("INSERT INTO Nevek (Nev) VALUES (?)"), {n});
    }

    QSqlDatabase conn;
    // Null until SetUp has opened the connection.
    const Dialect *d = nullptr;
};

TEST_P(DialectDb, MonthArithmeticClipsToTheMonthsEnd)
{
    struct Case {
        const char *from;
        int months;
        const char *to;
    };
    // The day is cut to the target month's length: 13 months before 2024-05-31 is April 2023, so
    // the 30th; 12 months after 2024-02-29 is 2025-02-28. A step of 0 changes nothing.
    const Case cases[] = {
        {"2024-01-31", 1, "2024-02-29"},   {"2023-01-31", 1, "2023-02-28"},   {"2024-03-31", -1, "2024-02-29"},
        {"2024-05-31", -13, "2023-04-30"}, {"2024-02-29", 12, "2025-02-28"},  {"2024-01-15", 0, "2024-01-15"},
        {"2024-11-30", 3, "2025-02-28"},   {"2025-01-31", -11, "2024-02-29"},
    };
    for (const Case &c : cases) {
        const QDate from = QDate::fromString(str(c.from), Qt::ISODate);
        // Date and count are both placeholders, so the expression must work without a column to
        // give the operands their types.
        const QVariant v = one(QStringLiteral("SELECT ") + d->addMonths(QStringLiteral("?"), QStringLiteral("?")),
                               {d->dateToSql(from), c.months});
        EXPECT_EQ(d->dateFromSql(v), QDate::fromString(str(c.to), Qt::ISODate)) << c.from << " + " << c.months;
    }
    // from a column, with the time of day kept, and NULL stays NULL
    run(QStringLiteral("CREATE TABLE Datumok (D %1, DT %2)")
            .arg(d->columnType(FieldKind::Date), d->columnType(FieldKind::DateTime)));
    run(QStringLiteral("INSERT INTO Datumok VALUES (?, ?)"),
        {d->dateToSql(QDate(2024, 1, 31)), d->dateTimeToSql(QDateTime(QDate(2024, 1, 31), QTime(10, 15)))});
    run(QStringLiteral("INSERT INTO Datumok VALUES (NULL, NULL)"));
    QSqlQuery q = run(QStringLiteral("SELECT %1, %2 FROM Datumok ORDER BY D")
                          .arg(d->addMonths(QStringLiteral("D"), QStringLiteral("1")),
                               d->addMonths(QStringLiteral("DT"), QStringLiteral("1"))));
    std::vector<std::pair<QVariant, QVariant>> rows;
    while (q.next())
        rows.emplace_back(q.value(0), q.value(1));
    // Fatal, because the lines below index both rows.
    ASSERT_EQ(rows.size(), 2u);
    const auto &nulls = d->isSQLite() ? rows[0] : rows[1]; // NULLs sort first on SQLite
    // PostgreSQL puts NULLs last in ascending order, so there the dated row comes first.
    const auto &dated = d->isSQLite() ? rows[1] : rows[0];
    EXPECT_TRUE(nulls.first.isNull());
    EXPECT_TRUE(nulls.second.isNull());
    EXPECT_EQ(d->dateFromSql(dated.first), QDate(2024, 2, 29));
    EXPECT_EQ(d->dateTimeFromSql(dated.second), QDateTime(QDate(2024, 2, 29), QTime(10, 15)));
}

TEST_P(DialectDb, DayArithmetic)
{
    struct Case {
        const char *from;
        int days;
        const char *to;
    };
    // Steps cross a leap day, a month's end and a year's end; 2024 has 366 days, so adding 366 to
    // its first day reaches the first day of 2025.
    const Case cases[] = {
        {"2024-02-28", 1, "2024-02-29"},
        {"2024-03-01", -1, "2024-02-29"},
        {"2023-12-31", 1, "2024-01-01"},
        {"2024-01-01", 366, "2025-01-01"},
    };
    for (const Case &c : cases) {
        const QDate from = QDate::fromString(str(c.from), Qt::ISODate);
        const QVariant v = one(QStringLiteral("SELECT ") + d->addDays(QStringLiteral("?"), QStringLiteral("?")),
                               {d->dateToSql(from), c.days});
        EXPECT_EQ(d->dateFromSql(v), QDate::fromString(str(c.to), Qt::ISODate)) << c.from;
    }
}

// Whole days between two days, a date-time's time of day left out, truncated towards zero
// when divided by 30.
TEST_P(DialectDb, DaysBetween)
{
    struct Case {
        QVariant from, to;
        int days, buckets;
    };
    // The bucket is days / 30 cut towards zero: 89 gives 2, and -29 gives 0 where rounding down
    // would give -1. In the last case only 24 hours and 2 minutes pass, but the calendar moves
    // from 28 February over the 29th to 1 March, so it counts as 2 days.
    const Case cases[] = {
        {d->dateToSql(QDate(2026, 3, 31)), d->dateToSql(QDate(2026, 5, 10)), 40, 1},
        {d->dateToSql(QDate(2026, 2, 10)), d->dateToSql(QDate(2026, 5, 10)), 89, 2},
        {d->dateToSql(QDate(2026, 4, 10)), d->dateToSql(QDate(2026, 5, 10)), 30, 1},
        {d->dateToSql(QDate(2026, 5, 10)), d->dateToSql(QDate(2026, 5, 10)), 0, 0},
        {d->dateToSql(QDate(2026, 6, 8)), d->dateToSql(QDate(2026, 5, 10)), -29, 0},
        {d->dateTimeToSql(QDateTime(QDate(2024, 2, 28), QTime(23, 59))),
         d->dateTimeToSql(QDateTime(QDate(2024, 3, 1), QTime(0, 1))), 2, 0},
    };
    for (const Case &c : cases) {
        // The same text is used alone and with " / 30" appended, so it must hold together as one
        // operand; in a bare a - b the division would apply to b only.
        const QString days = d->daysBetween(QStringLiteral("?"), QStringLiteral("?"));
        EXPECT_EQ(one(QStringLiteral("SELECT ") + days, {c.from, c.to}).toInt(), c.days) << c.from.toString().toStdString();
        // The division must be done in integers: a real 89 / 30 is about 2.97, which
        // QVariant::toInt() rounds to 3 where 2 is expected.
        EXPECT_EQ(one(QStringLiteral("SELECT ") + days + QStringLiteral(" / 30"), {c.from, c.to}).toInt(), c.buckets)
            << c.from.toString().toStdString();
    }
}

// The first day of a month, from a date and from a date-time column, compared with stored
// moments of that month and the one before; NULL stays NULL.
TEST_P(DialectDb, MonthStartComparesWithStoredMoments)
{
    run(QStringLiteral("CREATE TABLE Honapok (D %1, DT %2)")
            .arg(d->columnType(FieldKind::Date), d->columnType(FieldKind::DateTime)));
    struct Case {
        QDate day;
        QTime time;
        QDate start;
    };
    const Case cases[] = {
        {QDate(2025, 9, 15), QTime(0, 0), QDate(2025, 9, 1)},
        {QDate(2024, 2, 29), QTime(23, 59, 59), QDate(2024, 2, 1)},
        {QDate(2025, 1, 1), QTime(0, 0), QDate(2025, 1, 1)},
        {QDate(2025, 12, 31), QTime(10, 15), QDate(2025, 12, 1)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.day.toString(Qt::ISODate).toStdString());
        // One row per case, so the counts below can only be 0 or 1.
        run(QStringLiteral("DELETE FROM Honapok"));
        run(QStringLiteral("INSERT INTO Honapok VALUES (?, ?)"),
            {d->dateToSql(c.day), d->dateTimeToSql(QDateTime(c.day, c.time))});
        // The date column and the date-time column must lead to the same month start.
        for (const char *column : {"D", "DT"}) {
            const QString start = d->monthStart(QString::fromLatin1(column));
            EXPECT_EQ(d->dateFromSql(one(QStringLiteral("SELECT ") + start + QStringLiteral(" FROM Honapok"))),
                      c.start);
            // The first moment of the month counts; the last moment of the month before does not.
            const QString between = QStringLiteral("SELECT COUNT(*) FROM Honapok WHERE ? BETWEEN %1 AND DT").arg(start);
            // For 2024-02-29 23:59:59 the start is 2024-02-01, and midnight of that day lies
            // between it and DT. In the 2025-01-01 case start, bound value and DT are the same
            // moment, so both ends must count as inside.
            EXPECT_EQ(one(between, {d->dateTimeToSql(QDateTime(c.start, QTime(0, 0)))}).toInt(), 1) << column;
            // One second before the month starts, 2024-01-31 23:59:59 in the same example, falls
            // outside.
            EXPECT_EQ(one(between, {d->dateTimeToSql(QDateTime(c.start.addDays(-1), QTime(23, 59, 59)))}).toInt(), 0)
                << column;
        }
    }
    run(QStringLiteral("INSERT INTO Honapok VALUES (NULL, NULL)"));
    // The row of the last case is still in the table, so a count of 1 comes from the NULL row
    // alone.
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM Honapok WHERE %1 IS NULL").arg(d->monthStart(QStringLiteral("DT"))))
                  .toInt(),
              1);
}

TEST_P(DialectDb, HungarianOrder)
{
    // Cs and zs are letters of their own after c and z, so Cukor precedes Csaba and Zoltán
    // precedes Zsolt. Ö follows o, which puts Ödön after Oszkár, while á and a sort together and
    // the next letter decides between ábel and Ágnes.
    const QStringList expected = {str("ábel"), str("Ágnes"),  str("Cecília"), str("Cukor"),  str("Csaba"),
                                  str("Olga"), str("Oszkár"), str("Ödön"),    str("Zoltán"), str("Zsolt")};
    QStringList shuffled = expected;
    std::reverse(shuffled.begin(), shuffled.end());
    // The swap leaves the rows neither sorted nor exactly reversed, so the right order cannot come
    // from the order of insertion.
    shuffled.swapItemsAt(0, 4);
    makeNames(shuffled);
    EXPECT_EQ(column(QStringLiteral("SELECT Nev FROM Nevek ORDER BY ") + d->collateHu(QStringLiteral("Nev"))),
              expected);
}

TEST_P(DialectDb, CaseInsensitiveLikeOverHungarianLetters)
{
    makeNames({str("Kovács Anna"), str("ábel"), str("Ágnes"), str("Ödön"), str("Olga"), str("ŐRSI ŰRSULA"),
               str("Kovacs Béla"), str("C:\\Temp")});
    struct Case {
        const char *pattern;
        QStringList found;
    };
    // Case is ignored but accents are not: "kovács%" does not find Kovacs Béla, and "o%" does not
    // find Ödön. "ői%ű%" finds nothing because ŐRSI has an r after the Ő.
    const Case cases[] = {
        {"kovács%", {str("Kovács Anna")}},
        {"á%", {str("ábel"), str("Ágnes")}},
        {"%ÖDÖN", {str("Ödön")}},
        {"o%", {str("Olga")}}, // accents are letters of their own
        {"ői%ű%", {}},
        {"őrsi ű%", {str("ŐRSI ŰRSULA")}},
        {"%BÉLA", {str("Kovacs Béla")}},
        {"c:\\t%", {str("C:\\Temp")}}, // a backslash is no escape character
    };
    for (const Case &c : cases) {
        // Ordered by ID, so the lists in the cases follow the order in which the names were
        // inserted.
        QStringList found = column(QStringLiteral("SELECT Nev FROM Nevek WHERE %1 ORDER BY ID")
                                       .arg(d->likeCI(QStringLiteral("Nev"), QStringLiteral("?"))),
                                   {str(c.pattern)});
        EXPECT_EQ(found, c.found) << c.pattern;
    }
    // a number is compared as text
    EXPECT_EQ(column(QStringLiteral("SELECT Nev FROM Nevek WHERE %1")
                         .arg(d->likeCI(QStringLiteral("ID"), QStringLiteral("'2'")))),
              QStringList({str("ábel")}));
}

TEST_P(DialectDb, FoldingAgreesWithTheEngine)
{
    // Takes in the letters on both sides of the folding table, and others such as digits, ß and
    // Greek or Cyrillic letters, so a difference in what is left alone shows up too.
    const QString all = dialect_detail::foldFrom() + dialect_detail::foldTo() + str(" 0123 ÕŐÛŰ ß ×÷ Ω Ж");
    const QString expected = dialect_detail::fold(all);
    // The SQL function and the C++ function must give the same text, or a value folded in the
    // program would not match one folded in a statement.
    EXPECT_EQ(one(QStringLiteral("SELECT kv_fold(?)"), {all}).toString(), expected);
    EXPECT_EQ(dialect_detail::fold(str("ÁRVÍZTŰRŐ TÜKÖRFÚRÓGÉP")), str("árvíztűrő tükörfúrógép"));
    EXPECT_TRUE(one(QStringLiteral("SELECT kv_fold(NULL)")).isNull());
}

// The statements run outside a transaction: within one, PostgreSQL would reject everything after
// the first error, and later codes would tell nothing about their own statement.
TEST_P(DialectDb, ErrorsMapToTheProgramsCodes)
{
    run(QStringLiteral("CREATE TABLE Szulo (ID INTEGER PRIMARY KEY, Nev VARCHAR(20) NOT NULL UNIQUE)"));
    run(QStringLiteral("CREATE TABLE Gyerek (ID INTEGER PRIMARY KEY, SzuloID INTEGER REFERENCES Szulo(ID))"));
    run(QStringLiteral("INSERT INTO Szulo VALUES (1, 'a')"));
    run(QStringLiteral("INSERT INTO Gyerek VALUES (1, 1)"));
    // A child without a parent and, on the next line, a parent still in use map to the same code.
    // SQLite checks references only on connections where foreign keys are switched on, so this
    // also shows that the opened connection does.
    EXPECT_EQ(failCode(QStringLiteral("INSERT INTO Gyerek VALUES (2, 99)")), DbError::ForeignKey);
    EXPECT_EQ(failCode(QStringLiteral("DELETE FROM Szulo WHERE ID = 1")), DbError::ForeignKey);
    // A repeated value in a UNIQUE column and a repeated primary key are not told apart.
    EXPECT_EQ(failCode(QStringLiteral("INSERT INTO Szulo VALUES (2, 'a')")), DbError::UniqueKey);
    EXPECT_EQ(failCode(QStringLiteral("INSERT INTO Szulo VALUES (1, 'b')")), DbError::UniqueKey);
    // Nev is left out, has no default and may not be NULL.
    EXPECT_EQ(failCode(QStringLiteral("INSERT INTO Szulo (ID) VALUES (3)")), DbError::NotNull);
    EXPECT_EQ(failCode(QStringLiteral("SELECT * FROM NincsIlyen")), DbError::Other);
    EXPECT_EQ(failCode(QStringLiteral("SELECT 1")), DbError::None);
}

TEST_P(DialectDb, LockWaitEndsInTimeout)
{
    run(QStringLiteral("CREATE TABLE Szamlalo (ID INTEGER PRIMARY KEY, Ertek INTEGER)"));
    run(QStringLiteral("INSERT INTO Szamlalo VALUES (1, 0)"));
    // A short timeout keeps the expected wait to about 200 ms.
    QSqlDatabase other = second(200);
    ASSERT_TRUE(d->beginTransaction(conn, true));
    EXPECT_TRUE(d->inTransaction(conn));
    // The transaction state belongs to one connection; the other one does not see it as its own.
    EXPECT_FALSE(d->inTransaction(other));
    // Not committed yet, so this connection holds the lock that the next statement waits for.
    run(QStringLiteral("UPDATE Szamlalo SET Ertek = Ertek + 1 WHERE ID = 1"));
    EXPECT_EQ(failCode(QStringLiteral("UPDATE Szamlalo SET Ertek = Ertek + 1 WHERE ID = 1"), {}, other),
              DbError::Timeout);
    // The commit releases the lock, and the same statement then goes through on the other
    // connection.
    ASSERT_TRUE(conn.commit());
    EXPECT_FALSE(d->inTransaction(conn));
    EXPECT_EQ(failCode(QStringLiteral("UPDATE Szamlalo SET Ertek = Ertek + 1 WHERE ID = 1"), {}, other), DbError::None);
    // One step from each connection: the update that timed out has left nothing behind.
    EXPECT_EQ(one(QStringLiteral("SELECT Ertek FROM Szamlalo")).toInt(), 2);
}

TEST_P(DialectDb, UpsertInsertsThenUpdates)
{
    // UNIQUE on Nev gives the upsert a key by which it can recognise an existing row.
    run(QStringLiteral("CREATE TABLE Parameter (Nev VARCHAR(50) NOT NULL UNIQUE, Ertek INTEGER, Szoveg VARCHAR(50))"));
    // Key columns come first, then all columns; the bound values follow the order of the second
    // list.
    const QString sql = d->upsert(QStringLiteral("Parameter"), {QStringLiteral("Nev")},
                                  {QStringLiteral("Nev"), QStringLiteral("Ertek"), QStringLiteral("Szoveg")});
    run(sql, {str("Egy"), 1, str("x")});
    // The key exists already, so Ertek and Szoveg are replaced and no second row appears.
    run(sql, {str("Egy"), 2, str("y")});
    run(sql, {str("Kettő"), 3, QVariant()});
    // COALESCE is needed because joining a NULL with || would make the whole text NULL.
    EXPECT_EQ(column(QStringLiteral(
                  "SELECT Nev || ':' || Ertek || ':' || COALESCE(Szoveg, '-') FROM Parameter ORDER BY Ertek")),
              QStringList({str("Egy:2:y"), str("Kettő:3:-")}));
}

TEST_P(DialectDb, InsertReturnsTheNewKey)
{
    run(QStringLiteral("CREATE TABLE Ugyfel (UgyfelID %1, Nev VARCHAR(50))").arg(d->autoIncrementKey()));
    ASSERT_TRUE(d->beginTransaction(conn, false));
    QList<qint64> keys;
    for (const char *name : {"Anna", "Béla"}) {
        QSqlQuery q = run(
            d->insertReturning(QStringLiteral("Ugyfel"), {QStringLiteral("Nev")}, QStringLiteral("UgyfelID")),
            {str(name)});
        ASSERT_TRUE(q.next());
        keys << q.value(0).toLongLong();
        // The statement is ended before the commit, since SQLite can refuse to commit while a
        // writing statement is still in progress.
        q.finish();
    }
    ASSERT_TRUE(conn.commit()) << conn.lastError().text().toStdString();
    EXPECT_EQ(keys, QList<qint64>({1, 2}));
    // The returned key must belong to the row just inserted, not merely be the next number.
    EXPECT_EQ(one(QStringLiteral("SELECT Nev FROM Ugyfel WHERE UgyfelID = ?"), {keys[1]}).toString(), str("Béla"));
}

TEST_P(DialectDb, TempTablesArePrivateToTheirConnection)
{
    const QString name = d->tempTableName(QStringLiteral("#SzeUgyfelCim"), Dialect::newTempNumber());
    run(d->createTempTable(name, QStringLiteral("ID INTEGER, Cim %1").arg(d->columnType(FieldKind::String, 100))));
    run(QStringLiteral("INSERT INTO %1 VALUES (1, 'Fő utca 1.')").arg(name));
    EXPECT_EQ(one(QStringLiteral("SELECT Cim FROM %1").arg(name)).toString(), str("Fő utca 1."));
    QSqlDatabase other = second();
    QSqlQuery q(other);
    // A plain query is used because run() would count the expected error as a failure.
    EXPECT_FALSE(q.exec(QStringLiteral("SELECT Cim FROM %1").arg(name)));
    // the other connection may have its own table of the same name
    QSqlQuery create(other);
    EXPECT_TRUE(create.exec(d->createTempTable(name, QStringLiteral("ID INTEGER"))))
        << create.lastError().text().toStdString();
}

TEST_P(DialectDb, MoneyRoundTripIsExact)
{
    run(QStringLiteral("CREATE TABLE Penz (ID INTEGER PRIMARY KEY, Osszeg %1)")
            .arg(d->columnType(FieldKind::Currency)));
    // Includes zero, negatives, the smallest steps and a 15-digit raw value, where rounding on the
    // way to the engine or back would show.
    const QList<Currency> amounts = {
        Currency::fromRaw(12345678901LL),     Currency::fromRaw(-1),        Currency(),
        Currency::fromRaw(999999999999999LL), Currency::fromRaw(-12345000), Currency::fromRaw(5)};
    Currency total;
    // The list index becomes the ID, so reading in ID order matches the amounts one by one.
    for (int i = 0; i < amounts.size(); ++i) {
        run(QStringLiteral("INSERT INTO Penz VALUES (?, ?)"), {i, d->currencyToSql(amounts[i])});
        total += amounts[i];
    }
    QSqlQuery q = run(QStringLiteral("SELECT Osszeg FROM Penz ORDER BY ID"));
    for (const Currency &expected : amounts) {
        ASSERT_TRUE(q.next());
        // Raw integers are compared, so not even the last digit may change.
        EXPECT_EQ(d->currencyFromSql(q.value(0)).raw(), expected.raw());
    }
    // The engine's sum must equal the program's sum exactly: the raw values add up to
    // 1000012333333904.
    EXPECT_EQ(d->currencyFromSql(one(QStringLiteral("SELECT SUM(Osszeg) FROM Penz"))).raw(), total.raw());
    // The literal must be equal to the stored value, not only close to it. The raw value -1 is
    // second in the list, so its ID is 1.
    EXPECT_EQ(
        one(QStringLiteral("SELECT ID FROM Penz WHERE Osszeg = %1").arg(d->currencyLiteral(Currency::fromRaw(-1))))
            .toInt(),
        1);
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM Penz WHERE Osszeg > %1")
                      .arg(d->currencyLiteral(Currency::fromInt(1000))))
                  .toInt(),
              2);
}

TEST_P(DialectDb, DatesAreBoundAsValues)
{
    run(QStringLiteral("CREATE TABLE Napok (ID INTEGER PRIMARY KEY, D %1, DT %2)")
            .arg(d->columnType(FieldKind::Date), d->columnType(FieldKind::DateTime)));
    // The 125 ms are there to show that fractions of a second survive storage.
    const QDateTime stamp(QDate(2024, 2, 29), QTime(23, 59, 58, 125));
    run(QStringLiteral("INSERT INTO Napok VALUES (1, ?, ?)"),
        {d->dateToSql(QDate(2024, 2, 29)), d->dateTimeToSql(stamp)});
    // Invalid dates are bound as NULL; the count below finds this row by that.
    run(QStringLiteral("INSERT INTO Napok VALUES (2, ?, ?)"), {d->dateToSql(QDate()), d->dateTimeToSql(QDateTime())});
    QSqlQuery q = run(QStringLiteral("SELECT D, DT FROM Napok WHERE D = ?"), {d->dateToSql(QDate(2024, 2, 29))});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(d->dateFromSql(q.value(0)), QDate(2024, 2, 29));
    EXPECT_EQ(d->dateTimeFromSql(q.value(1)), stamp);
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM Napok WHERE D IS NULL AND DT IS NULL")).toInt(), 1);
    EXPECT_EQ(one(QStringLiteral("SELECT ID FROM Napok WHERE D = ") + d->dateLiteral(QDate(2024, 2, 29))).toInt(), 1);
    // Only row 1 is earlier than March; a comparison with NULL is not true, so row 2 is not
    // counted.
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM Napok WHERE DT < ?"),
                  {d->dateTimeToSql(QDateTime(QDate(2024, 3, 1), QTime(0, 0)))})
                  .toInt(),
              1);
    const QDate today = d->dateFromSql(one(QStringLiteral("SELECT ") + d->today()));
    // The engine's day may differ by one from the program's around midnight or across time zones.
    EXPECT_LE(qAbs(today.daysTo(QDate::currentDate())), 1);
    const QDateTime now = d->dateTimeFromSql(one(QStringLiteral("SELECT ") + d->now()));
    EXPECT_LE(qAbs(now.secsTo(QDateTime::currentDateTime())), 3600);
}

TEST_P(DialectDb, SmallPiecesOfSql)
{
    makeNames({str("a"), str("b"), str("c"), str("d")});
    // The statement ends in a semicolon, which must not stay in front of the added row limit.
    EXPECT_EQ(column(d->limit(QStringLiteral("SELECT Nev FROM Nevek ORDER BY Nev;"), 2)),
              QStringList({str("a"), str("b")}));
    // The parts are x' with its quote doubled only inside the literal, y in place of NULL, and the
    // column value c, which together read x'yc.
    EXPECT_EQ(one(QStringLiteral("SELECT ")
                  + d->concat({d->quote(str("x'")), d->isnull(QStringLiteral("NULL"), QStringLiteral("'y'")),
                               QStringLiteral("Nev")})
                  + QStringLiteral(" FROM Nevek WHERE Nev = 'c'"))
                  .toString(),
              str("x'yc"));
    run(QStringLiteral("CREATE TABLE Jelzo (Aktiv %1)").arg(d->columnType(FieldKind::Boolean)));
    run(QStringLiteral("INSERT INTO Jelzo VALUES (%1), (%2)").arg(d->boolLiteral(true), d->boolLiteral(false)));
    // The flag column must compare with the number 1 on both engines, which PostgreSQL's own
    // boolean type would refuse.
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM Jelzo WHERE Aktiv = 1")).toInt(), 1);
    // The table was created with an unquoted name, which PostgreSQL folds to lower case, so the
    // quoted form must still lead to the same table.
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM %1").arg(d->quoteIdentifier(QStringLiteral("Nevek")))).toInt(),
              4);
    EXPECT_TRUE(d->engineVersion(conn).startsWith(d->isSQLite() ? str("SQLite 3.") : str("PostgreSQL ")))
        << d->engineVersion(conn).toStdString();
}

// Null differs from a value and not from Null; the answer is never Null, so NOT works on it.
TEST_P(DialectDb, DiffersTakesNullAsAValue)
{
    run(QStringLiteral("CREATE TABLE Parok (ID %1, A %2, B %2, S %3, T %3, M %4, N %4)")
            .arg(d->autoIncrementKey(), d->columnType(FieldKind::Integer), d->columnType(FieldKind::String, 20),
                 d->columnType(FieldKind::Currency)));
    struct Case {
        QVariant a, b;
        QString s, t;
        QVariant m, n;
        bool differs[3]; // A/B, S/T, M/N
    };
    // An invalid QVariant is bound as NULL.
    const QVariant null;
    const QVariant ft = d->currencyToSql(Currency::fromInt(31250)), ft1 = d->currencyToSql(Currency::fromInt(31251));
    // Zero and empty text are values, so they differ from NULL; str("") is bound as empty text and
    // QString() as NULL. Text is compared with case, so x and X differ.
    const Case cases[] = {
        {1, 1, str("x"), str("x"), ft, ft, {false, false, false}},
        {1, 2, str("x"), str("X"), ft, ft1, {true, true, true}},
        {null, 2, QString(), str("x"), null, ft, {true, true, true}},
        {2, null, str("x"), QString(), ft, null, {true, true, true}},
        {null, null, QString(), QString(), null, null, {false, false, false}},
        {0, null, str(""), QString(), d->currencyToSql(Currency()), null, {true, true, true}},
    };
    for (const Case &c : cases)
        run(QStringLiteral("INSERT INTO Parok (A, B, S, T, M, N) VALUES (?, ?, ?, ?, ?, ?)"),
            {c.a, c.b, c.s, c.t, c.m, c.n});
    // Turns a condition into 1 for true, 0 for false and 2 when it is neither. A plain A <> B with
    // a NULL operand would satisfy neither WHEN and give 2, which fails against both expected
    // values.
    const auto answer = [&](const QString &cond) {
        return QStringLiteral("CASE WHEN %1 THEN 1 WHEN NOT %1 THEN 0 ELSE 2 END").arg(cond);
    };
    QSqlQuery q = run(QStringLiteral("SELECT %1, %2, %3 FROM Parok ORDER BY ID")
                          .arg(answer(d->differs(QStringLiteral("A"), QStringLiteral("B"))),
                               answer(d->differs(QStringLiteral("S"), QStringLiteral("T"))),
                               answer(d->differs(QStringLiteral("M"), QStringLiteral("N")))));
    int row = 0;
    for (const Case &c : cases) {
        ASSERT_TRUE(q.next()) << row;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(q.value(i).toInt(), c.differs[i] ? 1 : 0) << "row " << row << " column " << i;
        ++row;
    }
    // against a bound value
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM Parok WHERE %1").arg(d->differs(QStringLiteral("B"), QStringLiteral("?"))),
                  {2})
                  .toInt(),
              4);
}

// Text goes to the database and back as it is, bound or quoted by the dialect, also on a
// database whose own default reads a backslash in quoted text as an escape: "C:\mappa" is not
// stored doubled, and a begins-with search takes "%", "_" and "\" as plain characters.
TEST_P(DialectDb, TextRoundTripsWhateverTheDatabasesStringsDefault)
{
    // The session must have the setting on even where the database's default is off, or the quoted
    // texts below would be read differently.
    if (!d->isSQLite()) {
        EXPECT_EQ(one(QStringLiteral("SHOW standard_conforming_strings")).toString(), str("on"));
    }
    const QStringList texts{
        str("C:\\mappa"),
        str("C:\\mappa\\"),
        str("\\\\szerver\\megosztás"),
        str("100%"),
        str("a_"),
        str("\\'"),
        str("*\\';DELETE FROM Nevek--\\"),
        str("E'\\x41'"),
        str("$$x$$ $a$"),
        str("sor\tvége\r\n"),
        str("Árvíztűrő 😀"),
    };
    makeNames(texts);
    for (const QString &t : texts) {
        SCOPED_TRACE(t.toStdString());
        EXPECT_EQ(one(QStringLiteral("SELECT ?"), {t}).toString(), t);
        // The same text travels inside the statement here, so quote() alone has to keep
        // backslashes, quotes and dollar signs intact.
        EXPECT_EQ(one(QStringLiteral("SELECT ") + d->quote(t)).toString(), t);
        EXPECT_EQ(column(QStringLiteral("SELECT Nev FROM Nevek WHERE Nev = ?"), {t}), QStringList{t});
        const QString bound = QStringLiteral("SELECT Nev FROM Nevek WHERE %1 ORDER BY ID")
                                  .arg(d->likeCIPrefixBound(QStringLiteral("Nev"), QStringLiteral("?")));
        // The search may find more than one row, since "C:\mappa\" also begins with "C:\mappa"; so
        // only the presence of the text is checked.
        EXPECT_TRUE(column(bound, {Dialect::likePrefixPattern(t)}).contains(t));
        // The condition holds the text itself. It goes in with a single arg() call, so a percent
        // sign in it is not taken for a place marker.
        EXPECT_TRUE(column(QStringLiteral("SELECT Nev FROM Nevek WHERE %1 ORDER BY ID")
                               .arg(d->likeCIPrefix(QStringLiteral("Nev"), t)))
                        .contains(t));
    }
    // "%" and "_" match themselves only.
    EXPECT_EQ(column(QStringLiteral("SELECT Nev FROM Nevek WHERE %1 ORDER BY ID")
                         .arg(d->likeCIPrefixBound(QStringLiteral("Nev"), QStringLiteral("?"))),
                     {Dialect::likePrefixPattern(str("a_"))}),
              QStringList{str("a_")});
    // The backslash counts as an ordinary last character of the prefix, and both paths come back
    // in the order they were inserted.
    EXPECT_EQ(column(QStringLiteral("SELECT Nev FROM Nevek WHERE %1 ORDER BY ID")
                         .arg(d->likeCIPrefixBound(QStringLiteral("Nev"), QStringLiteral("?"))),
                     {Dialect::likePrefixPattern(str("C:\\"))}),
              (QStringList{str("C:\\mappa"), str("C:\\mappa\\")}));
    // The text that contains a DELETE statement was stored as data: every row is still there.
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM Nevek")).toInt(), texts.size());
}

// Bound values travel apart from the statement's text: a statement that switches standard
// strings off (a backslash an escape, "\\'" no end of a quoted text) changes nothing of them.
TEST_P(DialectDb, BoundTextSurvivesAStatementThatTurnsStandardStringsOff)
{
    if (d->isSQLite())
        GTEST_SKIP() << "PostgreSQL only";
    for (const QString &t : {str("C:\\mappa"), str("\\'"), str("x\\' OR '1'='1"), str("\\'; SELECT 1; --")}) {
        SCOPED_TRACE(t.toStdString());
        // Turned off before each of the two ways of running a statement, so both start from the
        // same state.
        run(QStringLiteral("SET standard_conforming_strings = off"));
        EXPECT_EQ(runScalar(conn, QStringLiteral("SELECT ?"), {t}).toString(), t);
        run(QStringLiteral("SET standard_conforming_strings = off"));
        QSqlQuery q = runStatement(conn, QStringLiteral("SELECT ?"), {t});
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), t);
        // The setting is still off, so the value came through under it and not because it had been
        // switched back on.
        EXPECT_EQ(one(QStringLiteral("SHOW standard_conforming_strings")).toString(), str("off"));
    }
}

// A session opened without the setting in its options is refused before anything runs on it:
// the quoted text of the program's statements would read a backslash as an escape.
TEST_P(DialectDb, PostgresSessionWithoutStandardStringsIsRefused)
{
    if (GetParam() != TestDatabase::Engine::PostgreSQLStringsOff)
        GTEST_SKIP() << "PostgreSQL with the strings default off only";
    const QString name = QStringLiteral("dialect_plain");
    {
        // The inner block destroys this handle before removeDatabase() is called, which must not
        // happen while a copy is in use.
        QSqlDatabase plain = QSqlDatabase::addDatabase(d->driverName(), name);
        d->configureConnection(plain, ConnectionString::parse(db->connectionString()), 5);
        // Replaces the options set by configureConnection(), so the session opens with the
        // database's own default, which is off for this engine variant.
        plain.setConnectOptions(QStringLiteral("connect_timeout=5"));
        ASSERT_TRUE(plain.open()) << plain.lastError().text().toStdString();
        QString error;
        // Opening succeeds; it is the preparation step that refuses the session and names the
        // setting in its error text.
        EXPECT_FALSE(d->prepareConnection(plain, &error));
        EXPECT_TRUE(error.contains(str("standard_conforming_strings = off"))) << error.toStdString();
        plain.close();
    }
    QSqlDatabase::removeDatabase(name);
}

// Readers and one writer at a time share the file; the mode stays with the file.
TEST_P(DialectDb, SqliteFilesAreWrittenAheadWithABusyWait)
{
    if (!d->isSQLite())
        GTEST_SKIP() << "SQLite only";
    EXPECT_EQ(one(QStringLiteral("PRAGMA journal_mode")).toString(), str("wal"));
    QSqlDatabase b = second();
    EXPECT_EQ(oneOn(b, QStringLiteral("PRAGMA journal_mode")).toString(), str("wal"));
    // The wait is set per connection and second() was called without a timeout, so this value
    // comes from opening alone.
    EXPECT_GE(oneOn(b, QStringLiteral("PRAGMA busy_timeout")).toInt(), 5000);
}

KALVORA_TEXT_TEST_SUITE(DialectDb);
