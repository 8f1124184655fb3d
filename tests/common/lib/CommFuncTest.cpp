/*
 * Checks the shared helper functions for parameter strings, dates, numbers, SQL text, files,
 * system queries and downloads. Most tests are tables of inputs and expected results walked by one
 * loop, which prints the input when a case fails, so a new case usually needs just one more row.
 * Tests that write to the user's data folder use a fixture that points XDG_DATA_HOME at a
 * temporary folder and restores it afterwards. The download test talks to a small server in its
 * own thread, which can answer only while the download lets Qt events run.
 */
#include "common/model/lib/CommFunc.h"
#include "tests/support/TestText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A file that cannot be opened gives "<missing>" and not an empty array, so a comparison can tell
// a missing file from an empty one.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// A failed ASSERT_TRUE leaves only this helper, and the calling test goes on. The file is closed
// on return, so the bytes are written out before the function under test reads them.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

// ---------------------------------------------------------------------------
// Parameter strings

TEST(ParamStr, GetReadsByNameWithoutRegardToCase)
{
    // An absent name and an entry without "=" both expect empty text, so a caller cannot tell them
    // apart. QString treats null and empty as equal, so the table does not settle which of the two
    // comes back.
    const struct {
        const char *text, *name, *sep, *value;
    } cases[] = {
        {"A=1;B=2", "b", ";", "2"},
        {"A=1;B=2", "C", ";", ""},
        {"A=1;B=2;", "A", ";", "1"},
        {"Password=a=b;User ID=x", "password", ";", "a=b"}, // value from the first "="
        {"foo;A=1", "foo", ";", ""}, // a nameless entry has no value
        {"Név=Kovács Ödön;Irsz=1011", "NÉV", ";", "Kovács Ödön"},
        {"a=1 AND b=2", "b", " and ", "2"}, // separator without regard to case
        {"A=1\r\nB=2", "B", ";", "2"}, // line breaks end entries too
        {"A=1", "A", "", "1"}, // no separator: one entry
        {"", "A", ";", ""},
        {"=", "", ";", ""},
        {";;;", "A", ";", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(GetParamFromStr(str(c.text), str(c.name), str(c.sep)), str(c.value)) << c.text << " / " << c.name;
}

TEST(ParamStr, RewritingEndsEveryEntryWithTheSeparator)
{
    enum Op { Replace, Add, Del };
    // A replaced entry takes the name as the caller writes it: "A=1;B=2" with "a" and "3" becomes
    // "a=3;B=2;". Replace and Del change only the first entry of that name, so deleting "A" from
    // "A=1;A=2" leaves "A=2;". The value column has no effect for Del.
    const struct {
        Op op;
        const char *text, *name, *value, *expected;
    } cases[] = {
        {Replace, "A=1;B=2", "a", "3", "a=3;B=2;"},
        {Replace, "A=1;B=2", "b", "3", "A=1;b=3;"},
        {Replace, "A=1;B=2", "C", "3", "A=1;B=2;"}, // absent: nothing added
        {Replace, "", "A", "3", ""},
        {Replace, "A=1;;B=2", "B", "", "A=1;;B=;"}, // empty entries are kept
        {Replace, "foo;A=1", "A", "2", "foo;A=2;"}, // nameless entries are carried along
        {Replace, "A=1;A=2", "A", "9", "A=9;A=2;"}, // only the first
        {Add, "", "X", "v", "X=v;"},
        {Add, "A=1", "A", "2", "A=1;A=2;"}, // also when the name exists
        {Add, "A=1;", "B", "", "A=1;B=;"},
        {Del, "A=1;B=2", "C", "", "A=1;B=2;"}, // absent: one separator appended
        {Del, "A=1;B=2;", "C", "", "A=1;B=2;"}, // ... unless it ends with one
        {Del, "A=1;B=2", "a", "", "B=2;"},
        {Del, "A=1;A=2", "A", "", "A=2;"},
        {Del, "", "A", "", ""},
        {Del, "A", "A", "", "A;"}, // a nameless entry is not a name
    };
    for (const auto &c : cases) {
        const QString text = str(c.text);
        QString result;
        switch (c.op) {
        case Replace: result = ReplaceParamFromStr(text, str(c.name), str(c.value), QStringLiteral(";")); break;
        case Add: result = AddParamFromStr(text, str(c.name), str(c.value), QStringLiteral(";")); break;
        case Del: result = DelParamFromStr(text, str(c.name), QStringLiteral(";")); break;
        }
        EXPECT_EQ(result, str(c.expected)) << c.op << ": " << c.text << " / " << c.name;
        // The result comes back as a new string; the caller's text must not change.
        EXPECT_EQ(text, str(c.text));
    }
}

TEST(ParamStr, ConnectionStringKeepsItsOtherEntries)
{
    const QString cs = QStringLiteral(
        "Provider=PostgreSQL;Data Source=db.hivatal.local:5432;Initial Catalog=kalvora;User ID=admin;Password=titok");
    // The replaced entry is the last one and had no separator after it, yet the result ends with
    // one. The other entries keep their order and spelling.
    const QString changed = ReplaceParamFromStr(cs, QStringLiteral("Password"), QStringLiteral("új"),
                                                QStringLiteral(";"));
    EXPECT_EQ(changed,
              QStringLiteral("Provider=PostgreSQL;Data Source=db.hivatal.local:5432;Initial Catalog=kalvora;User "
                             "ID=admin;Password=új;"));
    EXPECT_EQ(GetParamFromStr(changed, QStringLiteral("initial catalog"), QStringLiteral(";")),
              QStringLiteral("kalvora"));
}

TEST(ParamStr, StringListAndSqlPlaceholders)
{
    const QStringList list{QStringLiteral("Nev=Kiss"), QStringLiteral("kor=42"), QStringLiteral("szabad sor")};
    EXPECT_EQ(GetStrListValue(list, QStringLiteral("NEV")), QStringLiteral("Kiss"));
    EXPECT_EQ(GetStrListValue(list, QStringLiteral("szabad sor")), QString());

    // A placeholder is the name between two dots, and its value goes in as plain text: the quotes
    // around Kovács come from the statement, not from the function. The entry "=9" has an empty
    // name, whose placeholder would be "..", so skipping it is what keeps "x..y" whole.
    const struct {
        const char *sql, *pars, *expected;
    } cases[] = {
        {"select * from T where ID=.id. and Nev='.nev.'", "id=5;nev=Kovács",
         "select * from T where ID=5 and Nev='Kovács'"},
        {"a=.id. b=.id. c=.ID.", "id=7", "a=7 b=7 c=.ID."}, // every occurrence, case matters
        {"x..y .a.", "nameless;=9;a=1", "x..y 1"}, // entries without a name are skipped
        {"select 1", "", "select 1"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(getParamSQL(str(c.sql), str(c.pars), QStringLiteral(";")), str(c.expected)) << c.sql;
}

// ---------------------------------------------------------------------------
// Dates

TEST(Dates, MonthBoundaries)
{
    // The flag matters only on the first day of a month: 2024-03-01 gives itself with true and
    // 2024-04-01 with false. On any other day both lead to the first of the next month. February
    // covers a leap year and a common one, and an invalid date stays invalid throughout.
    const struct {
        QDate date;
        bool same;
        QDate next;
        QDate first;
        QDate last;
    } cases[] = {
        {QDate(2024, 12, 15), false, QDate(2025, 1, 1), QDate(2024, 12, 1), QDate(2024, 12, 31)},
        {QDate(2024, 3, 1), true, QDate(2024, 3, 1), QDate(2024, 3, 1), QDate(2024, 3, 31)},
        {QDate(2024, 3, 1), false, QDate(2024, 4, 1), QDate(2024, 3, 1), QDate(2024, 3, 31)},
        {QDate(2024, 2, 10), true, QDate(2024, 3, 1), QDate(2024, 2, 1), QDate(2024, 2, 29)},
        {QDate(2023, 2, 28), false, QDate(2023, 3, 1), QDate(2023, 2, 1), QDate(2023, 2, 28)},
        {QDate(2024, 1, 31), false, QDate(2024, 2, 1), QDate(2024, 1, 1), QDate(2024, 1, 31)},
        {QDate(), true, QDate(), QDate(), QDate()},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(getNextMonthDateClient(c.date, c.same), c.next) << c.date.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(FirstDayOfMonth(c.date), c.first);
        EXPECT_EQ(LastDayOfMonth(c.date), c.last);
    }
    EXPECT_EQ(CurrentMonth(), QDate::currentDate().month());
}

TEST(Dates, NormalizeToDateTakesTheDatePart)
{
    // The time is cut off, not rounded: one second before midnight still gives the same day. Null
    // values of any type and blank text all become an untyped null.
    const struct {
        QVariant in;
        QVariant out;
    } cases[] = {
        {QVariant(), QVariant()},
        {QVariant(QMetaType(QMetaType::QDate)), QVariant()}, // a NULL field
        {QVariant(QDate(2024, 3, 1)), QVariant(QDate(2024, 3, 1))},
        {QVariant(QDateTime(QDate(2024, 3, 1), QTime(23, 59, 59))), QVariant(QDate(2024, 3, 1))},
        {QVariant(QStringLiteral("2024.03.01")), QVariant(QDate(2024, 3, 1))},
        {QVariant(QStringLiteral("2024.03.01.")), QVariant(QDate(2024, 3, 1))},
        {QVariant(QStringLiteral("2024.3.1 10:15")), QVariant(QDate(2024, 3, 1))},
        {QVariant(QStringLiteral("2024-03-01T10:15:30")), QVariant(QDate(2024, 3, 1))},
        {QVariant(QStringLiteral("  ")), QVariant()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(normalizeToDate(c.in), c.out) << c.in.toString().toStdString();

    // Text has to be right as a whole: the hour 25 is refused even though only the date would be
    // kept. A day that does not exist, another order of the parts, a missing day and a plain
    // number are refused too.
    const QVariant bad[] = {QVariant(QStringLiteral("2024.02.30")),       QVariant(QStringLiteral("01.03.2024")),
                            QVariant(QStringLiteral("2024.03")),          QVariant(QStringLiteral("ő")),
                            QVariant(QStringLiteral("2024.03.01 25:00")), QVariant(42)};
    for (const auto &v : bad)
        EXPECT_THROW(normalizeToDate(v), EConvertError) << v.toString().toStdString();
}

TEST(Dates, BetweenWithOpenEnds)
{
    const QVariant null;
    const QVariant jan1(QDate(2024, 1, 1));
    const QVariant jan31(QDate(2024, 1, 31));
    // An open end means no upper limit, but without a start the result is false whatever the end
    // is. The day counts as its midnight when a limit carries a time: 31 January is still within
    // an end of 08:00 that day, while 1 January lies before a start of 08:00 that day.
    const struct {
        QDate d;
        QVariant start, end;
        bool result;
    } cases[] = {
        {QDate(2024, 6, 1), null, null, false},
        {QDate(9999, 12, 31), null, null, false},
        {QDate(2023, 12, 31), jan1, null, false},
        {QDate(2024, 1, 1), jan1, null, true},
        {QDate(2030, 1, 1), jan1, null, true},
        {QDate(2024, 1, 31), jan1, jan31, true},
        {QDate(2024, 2, 1), jan1, jan31, false},
        {QDate(2024, 1, 15), null, jan31, false},
        {QDate(2024, 1, 31), jan1, QVariant(QDateTime(QDate(2024, 1, 31), QTime(8, 0))), true},
        {QDate(2024, 1, 1), QVariant(QDateTime(QDate(2024, 1, 1), QTime(8, 0))), null, false},
        {QDate(2024, 1, 10), QVariant(QStringLiteral("2024.01.01")), QVariant(QStringLiteral("2024.01.10")), true},
        {QDate(), jan1, null, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(isKoztevan(c.d, c.start, c.end), c.result) << c.d.toString(Qt::ISODate).toStdString();
}

TEST(Dates, ShortDateFormsIgnoreTheLocale)
{
    EXPECT_EQ(shortDateForm(QDate(2024, 3, 1)), QStringLiteral("2024.03.01"));
    // The year is padded to four digits, so 987 becomes "0987", and the time is dropped.
    EXPECT_EQ(shortDateForm(QDateTime(QDate(987, 12, 9), QTime(12, 0))), QStringLiteral("0987.12.09"));
    EXPECT_EQ(shortDateFormQuoted(QDate(2024, 3, 1)), QStringLiteral("'2024.03.01'"));
    EXPECT_EQ(shortDateFormQuoted(QDateTime(QDate(2024, 3, 1), QTime(13, 5))), QStringLiteral("'2024.03.01'"));
}

// ---------------------------------------------------------------------------
// Numbers and text

TEST(Numbers, FloatTextsReadTheSameUnderAnyLocale)
{
    // Two functions share one table: isFloat is the answer of IsFloatNumber, value that of
    // MyStrToFloat. They differ only for white space between the digits, where the first says no
    // and the second still reads the number.
    const struct {
        const char *text;
        bool isFloat;
        double value;
    } cases[] = {
        {"1,5", true, 1.5},
        {"1.5", true, 1.5},
        {"-12,25", true, -12.25},
        {"+3", true, 3},
        {",5", true, 0.5},
        {"5,", true, 5},
        {"1,5E3", true, 1500},
        {" 7 ", true, 7},
        {"1 234,5", false, 1234.5}, // white space inside: only MyStrToFloat takes it
        {"1\u00A0234,5", false, 1234.5},
        {"1.234,5", false, 0},
        {"1,2,3", false, 0},
        {"12a", false, 0},
        {"ő", false, 0},
        {"٣", false, 0}, // not an ASCII digit
        {"inf", false, 0},
        {"nan", false, 0},
        {"1e999", false, 0},
        {"-", false, 0},
        {",", false, 0},
        {"", false, 0},
    };
    for (const auto &c : cases) {
        const QString text = str(c.text);
        EXPECT_EQ(IsFloatNumber(text), c.isFloat) << c.text;
        // A row that is no float but has a value other than 0 is one that only MyStrToFloat reads:
        // "1 234,5" gives 1234.5. False with 0 means that it must throw, as for "1.234,5", so a
        // text of this kind that reads as zero cannot be expressed here. The empty text takes
        // neither branch and is covered after the loop.
        const bool readable = c.isFloat || c.value != 0;
        if (readable) {
            // The default of -1 is not among the expected values, so falling back to it would be
            // noticed.
            EXPECT_DOUBLE_EQ(MyStrToFloat(text, -1), c.value) << c.text;
        } else if (!removeWhiteChars(text).isEmpty()) {
            EXPECT_THROW(MyStrToFloat(text, -1), EConvertError) << c.text;
        }
    }
    EXPECT_EQ(MyStrToFloat(QString(), 42), 42);
    EXPECT_EQ(MyStrToFloat(str(" \t\r\n\u00A0"), 42), 42);
    // Written out instead of EXPECT_THROW because the message is checked as well; FAIL() is
    // reached when nothing is thrown.
    try {
        MyStrToFloat(QStringLiteral("abc"), 0);
        FAIL();
    } catch (const EConvertError &e) {
        EXPECT_EQ(e.message(), str("'abc' nem érvényes szám."));
    }
}

TEST(Numbers, VariantConversions)
{
    // Null of any type and empty text count as zero, and numeric text may have spaces around it
    // and a decimal comma.
    const struct {
        QVariant v;
        int i;
        double f;
    } cases[] = {
        {QVariant(), 0, 0},
        {QVariant(QMetaType(QMetaType::Int)), 0, 0},
        {QVariant(42), 42, 42},
        {QVariant(qlonglong(-7)), -7, -7},
        {QVariant(2.5), 2, 2.5}, // halves to even, as variants convert
        {QVariant(3.5), 4, 3.5},
        {QVariant(true), 1, 1},
        {QVariant(QStringLiteral(" 12 ")), 12, 12},
        {QVariant(QStringLiteral("12,5")), 12, 12.5},
        {QVariant(QStringLiteral("")), 0, 0},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(VarToInt(c.v), c.i) << c.v.toString().toStdString();
        EXPECT_DOUBLE_EQ(VarToFloat(c.v), c.f) << c.v.toString().toStdString();
    }
    // Text that is not wholly a number, a date and a list are refused by both functions instead of
    // becoming zero.
    const QVariant bad[] = {QVariant(QStringLiteral("x1")), QVariant(QStringLiteral("1;2")),
                            QVariant(QDate(2024, 1, 1)), QVariant(QStringList{QStringLiteral("1")})};
    for (const auto &v : bad) {
        EXPECT_THROW(VarToInt(v), EConvertError) << v.toString().toStdString();
        EXPECT_THROW(VarToFloat(v), EConvertError) << v.toString().toStdString();
    }
    // The value fits in 64 bits but not in an int. Its low 32 bits are all zero, so a plain cut
    // would silently return 0; an exception is required instead.
    EXPECT_THROW(VarToInt(QVariant(qlonglong(1) << 40)), EConvertError);
    EXPECT_THROW(VarToInt(QVariant(QStringLiteral("99999999999"))), EConvertError);
    EXPECT_THROW(VarToInt(QVariant(std::nan(""))), EConvertError);
    EXPECT_THROW(VarToInt(QVariant(quint64(1) << 63)), EConvertError);
}

TEST(Numbers, Round2TurnsPositiveHalvesUp)
{
    // Halves go towards the larger number, so -2.5 gives -2 and not -3. This differs from
    // VarToInt, which takes 2.5 to 2, and from FloatToStrEx, which takes -2.5 to "-3", so the
    // three cannot replace one another. At 1e15 + 0.5, which a double still holds exactly, the
    // expected result is 1e15.
    const struct {
        double x;
        qint64 r;
    } cases[] = {
        {2.5, 3},  {3.5, 4},           {-2.5, -2}, {-3.5, -3}, {0.49999, 0}, {1e15 + 0.5, 1000000000000000},
        {-0.4, 0}, {123456.5, 123457},
    };
    for (const auto &c : cases)
        EXPECT_EQ(round2(c.x), c.r) << c.x;
    // Neither value has a counterpart in qint64, so an exception is expected, not some number.
    EXPECT_THROW(round2(1e300), EConvertError);
    EXPECT_THROW(round2(std::nan("")), EConvertError);
}

TEST(Numbers, FloatToStrExFixedDecimals)
{
    // 0.125 is exact in binary, a true half, and is rounded away from zero to "0.13". A negative
    // number that rounds to zero loses its sign: -0.001 gives "0.00". The row with 1e20 is beyond
    // the 64-bit integers, so the digits cannot be produced by way of one.
    const struct {
        double v;
        char sep;
        int decimals;
        const char *text;
    } cases[] = {
        {1.5, '.', 3, "1.500"},
        {1234.5, ',', 2, "1234,50"},
        {2.5, '.', 0, "3"},
        {-2.5, '.', 0, "-3"},
        {0.125, '.', 2, "0.13"},
        {2.675, '.', 2, "2.67"}, // the double lies below 2.675
        {9.999, '.', 2, "10.00"},
        {-0.001, '.', 2, "0.00"},
        {0.0, '.', 3, "0.000"},
        {0.0001, '.', 4, "0.0001"},
        {123456789.123, '.', 3, "123456789.123"},
        {1e20, '.', 1, "100000000000000000000.0"},
        {1.61, '.', 3, "1.610"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FloatToStrEx(c.v, QLatin1Char(c.sep), c.decimals), QString::fromLatin1(c.text)) << c.v;
}

TEST(Numbers, ThousandsGrouping)
{
    // Only the part before the decimal sign is grouped, in threes from the right: "1234567,5"
    // becomes "1 234 567,5". A dot separates the decimals only when there is no comma. In the last
    // row the result is shortened: 34 digits follow the comma in the input, 29 in the output,
    // which is 32 characters long in all.
    const struct {
        const char *in, *out;
    } cases[] = {
        {"1234", "1 234"},
        {"123", "123"},
        {"1234.5", "1 234.5"},
        {"1234567,5", "1 234 567,5"},
        {"1234,5.6", "1 234,5.6"}, // the first "," wins
        {"-123456", "-123 456"}, // the sign stays with its number
        {"-1234", "-1 234"},
        {"", ""},
        {",75", ",75"},
        {"12,1234567890123456789012345678901234", "12,12345678901234567890123456789"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(getEzresCsoportositas(str(c.in)), str(c.out)) << c.in;
}

TEST(Text, SmallTextRoutines)
{
    EXPECT_EQ(removeWhiteChars(str(" a\tb\r\nc\u00A0d ")), QStringLiteral("abcd"));
    // The first character decides: "7a" passes and "a7" does not. Empty text is no number.
    EXPECT_TRUE(IsNumberS(QStringLiteral("7a")));
    EXPECT_FALSE(IsNumberS(QString()));
    EXPECT_FALSE(IsNumberS(QStringLiteral("a7")));
    EXPECT_FALSE(IsNumber(QChar(0x0663)));
    // The result is the plain sum of the byte values, here 65 + 66 + 225 = 356. Text is summed by
    // its code page 1250 bytes, where ő is 0xF5 and € is 0x80.
    EXPECT_EQ(getCRC(QByteArray("AB\xE1")), 65 + 66 + 225);
    EXPECT_EQ(getCRC(str("Aő€")), 65 + 0xF5 + 0x80);
    EXPECT_EQ(ValidFileName(str("a\\b/c:d*e?f\"g<h>i|j.txt"), QStringLiteral("_")),
              QStringLiteral("a_b_c_d_e_f_g_h_i_j.txt"));
    // With an empty replacement the forbidden characters are dropped.
    EXPECT_EQ(ValidFileName(QStringLiteral("a/b"), QString()), QStringLiteral("ab"));

    // Both kinds of slash end the folder part, and a dot in a folder name is no extension. The
    // extension is removed wherever its exact text occurs, with regard to case: "a.txt.txt"
    // becomes "a", but "b.TXT.txt" keeps its ".TXT".
    const struct {
        const char *path, *name;
    } files[] = {
        {"C:\\a\\b.txt", "b"},
        {"/home/x/level.final.rtf", "level.final"},
        {"a.txt.txt", "a"},
        {"b.TXT.txt", "b.TXT"},
        {"my.txtfile.txt", "myfile"}, // every occurrence of the extension goes
        {"noext", "noext"},
        {"dir.d/noext", "noext"},
        {"", ""},
    };
    for (const auto &f : files)
        EXPECT_EQ(extractFileNameMinusExtension(str(f.path)), str(f.name)) << f.path;

    // The number 0 is a value and so not blank; only null and white space are.
    const struct {
        QVariant v;
        bool blank;
    } blanks[] = {
        {QVariant(), true},   {QVariant(QStringLiteral(" \t")), true},         {QVariant(QStringLiteral(" x ")), false},
        {QVariant(0), false}, {QVariant(QMetaType(QMetaType::QString)), true},
    };
    for (const auto &b : blanks)
        EXPECT_EQ(IsCheckNullOrWhiteSpace(b.v), b.blank) << b.v.toString().toStdString();
}

TEST(SqlText, LiteralsAndLists)
{
    const QString null = QStringLiteral("NULL");
    // The flag turns blank text into NULL; without it, empty text stays an empty literal.
    // Apostrophes inside the text are doubled. Numbers and booleans are quoted as well, and a time
    // of midnight is left out, so such a date-time gives the same literal as the plain date.
    const struct {
        QVariant v;
        bool emptyNull;
        const char *sql;
    } cases[] = {
        {QVariant(), false, "NULL"},
        {QVariant(QMetaType(QMetaType::QString)), false, "NULL"},
        {QVariant(QStringLiteral("  ")), true, "NULL"},
        {QVariant(QStringLiteral("")), false, "''"},
        {QVariant(QStringLiteral("O'Brien")), false, "'O''Brien'"},
        {QVariant(QStringLiteral("'; drop table x; --")), false, "'''; drop table x; --'"},
        {QVariant(QStringLiteral("Árvíztűrő")), true, "'Árvíztűrő'"},
        {QVariant(QDate(2024, 3, 1)), false, "'2024.03.01'"},
        {QVariant(QDateTime(QDate(2024, 3, 1), QTime(13, 45))), false, "'2024.03.01 13:45:00'"},
        {QVariant(QDateTime(QDate(2024, 3, 1), QTime(0, 0))), false, "'2024.03.01'"},
        {QVariant(true), false, "'1'"},
        {QVariant(1.5), false, "'1.5'"},
        {QVariant(12), true, "'12'"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(isNullQuoted(c.v, c.emptyNull, null), str(c.sql)) << c.sql;

    // An empty list gives empty text, so a caller that puts the result between the brackets of IN
    // has to deal with that case itself.
    EXPECT_EQ(buildInList({}), QString());
    EXPECT_EQ(buildInList({3, -1, 20}), QStringLiteral("3,-1,20"));
    EXPECT_TRUE(VarsIn(20, {3, 20}));
    EXPECT_FALSE(VarsIn(2, {}));
    EXPECT_TRUE(VarsInString(QStringLiteral("R"), {QStringLiteral("E"), QStringLiteral("R")}));
    EXPECT_FALSE(VarsInString(QStringLiteral("r"), {QStringLiteral("E"), QStringLiteral("R")}));
    EXPECT_TRUE(ContainsString({QStringLiteral("E"), QStringLiteral("R")}, QStringLiteral("E")));

    // " AND " goes in only when there is already text before it, and it goes in even for an empty
    // condition. So "a=1" becomes "a=1 AND ", the test appends "b=2" by hand, and the last call
    // adds " AND c=3".
    QString where;
    addAnd(where, QStringLiteral("a=1"));
    addAnd(where, QString());
    where += QStringLiteral("b=2");
    addAnd(where, QStringLiteral("c=3"));
    EXPECT_EQ(where, QStringLiteral("a=1 AND b=2 AND c=3"));
}

// ---------------------------------------------------------------------------
// Files, system and processes

// The user's data folder lives in a private temporary folder for each test.
class UserFiles : public ::testing::Test {
protected:
    // The variable has to be changed before the path is asked for, because Qt derives the data
    // folder from it. The last assertion proves that the change took effect; if it fails, the test
    // body does not run and nothing is written to the real folder.
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        oldDataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(home.path()));
        dataDir = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
        ASSERT_TRUE(dataDir.startsWith(home.path()));
    }
    void TearDown() override
    {
        // qgetenv gives null for a variable that was not set and an empty array for one set to
        // nothing, so both states can be restored.
        if (oldDataHome.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", oldDataHome);
    }
    QTemporaryDir home;
    QByteArray oldDataHome;
    QString dataDir;
};

TEST_F(UserFiles, TextFileLinesAndTempFile)
{
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("Somarin.log"));
    EXPECT_TRUE(SaveStrToTextFile(log, str("Dátum: 2024.03.01, Hiba: 'x'"), true));
    // The second call adds to the file and keeps what the first one wrote.
    EXPECT_TRUE(SaveStrToTextFile(log, QStringLiteral("second"), false));
    EXPECT_EQ(readFile(log), str("Dátum: 2024.03.01, Hiba: 'x'\n\nsecond\n").toUtf8());
    // The folder does not exist; it is not created, and the failure is reported as false.
    EXPECT_FALSE(SaveStrToTextFile(dir.filePath(QStringLiteral("missing/x.log")), QStringLiteral("x"), false));

    SaveTempFile(QStringLiteral("query.sql"), str("select 'ő'"));
    // The name gets a "~" in front and the file goes into a TEMP folder that the test did not
    // create. Unlike the log file, it is replaced by the next call.
    EXPECT_EQ(readFile(dataDir + QStringLiteral("/TEMP/~query.sql")), str("select 'ő'").toUtf8());
    SaveTempFile(QStringLiteral("query.sql"), QStringLiteral("2"));
    EXPECT_EQ(readFile(dataDir + QStringLiteral("/TEMP/~query.sql")), QByteArray("2"));
    SaveTempFile(QStringLiteral("no/such/folder"), QStringLiteral("x")); // swallowed
}

TEST_F(UserFiles, MemoVariableIsAppendedInCodePage1250)
{
    const QString ini = PennardVarIniFileName();
    EXPECT_TRUE(ini.startsWith(dataDir));
    QDir().mkpath(dataDir);
    // The bytes above 0x7F are code page 1250 text that has to survive unchanged. The missing
    // final line break tests that one is added before the new section, which would otherwise run
    // into the last value.
    writeFile(ini, QByteArray("[COMMON]\r\nUserID=1\r\n[MASTER]\r\n&FVH=\xD5rs\xE9g")); // no final break

    // List entries are numbered by line: the third holds a line break and becomes SOR3 and SOR4,
    // and the empty one keeps its number. The "&" in the name is written as 0xDF.
    EXPECT_TRUE(
        addMemoFieldTOPennardWarINI({str("Első sor"), QString(), str("harmadik\nnegyedik")}, QStringLiteral("&naplo")));
    EXPECT_EQ(readFile(ini),
              QByteArray("[COMMON]\r\nUserID=1\r\n[MASTER]\r\n&FVH=\xD5rs\xE9g\r\n"
                         "[MEMOVALTOZO]\r\n\xDFnaplo=MEMOVALTOZO1\r\n\r\n[MEMOVALTOZO1]\r\n"
                         "SOR1=Els\xF5 sor\r\nSOR2=\r\nSOR3=harmadik\r\nSOR4=negyedik\r\n"));

    QFile::remove(ini);
    EXPECT_TRUE(addMemoFieldTOPennardWarINI({}, QStringLiteral("&a&b")));
    // Without a file one is created, and an empty list gives a section with no SOR lines. The
    // literal is split because a and b are hexadecimal digits and would otherwise be read as part
    // of the \xDF before them.
    EXPECT_EQ(readFile(ini),
              QByteArray("[MEMOVALTOZO]\r\n\xDF"
                         "a\xDF"
                         "b=MEMOVALTOZO1\r\n\r\n[MEMOVALTOZO1]\r\n"));
    // The file also holds the connection string: only its owner may read it.
    EXPECT_EQ(QFile::permissions(ini) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
}

TEST(SystemQueries, WordProcessorVersionFile)
{
    QTemporaryDir dir;
    const struct {
        const char *content;
        double build;
    } cases[] = {
        {"1.0.0.34\n", 0.34}, {"2.1.3.5", 3.5}, {"1.0.0.340", 0.34}, {"1.0.34", 0}, {"abc", 0}, {"", 0},
    };
    for (const auto &c : cases) {
        writeFile(dir.filePath(QStringLiteral("pennard.version")), QByteArray(c.content));
        EXPECT_DOUBLE_EQ(getSzovSzerkBuild(dir.path()), c.build) << c.content;
    }
    EXPECT_EQ(getSzovSzerkBuild(dir.filePath(QStringLiteral("none"))), 0);
}

TEST(SystemQueries, FoldersProcessesAndPrograms)
{
    EXPECT_TRUE(GetWindowsTempDir().endsWith(u'/'));
    const QString docs = getDocumentPath();
    EXPECT_TRUE(docs.isEmpty() || docs.endsWith(u'/'));
    EXPECT_LE(GetPCName().size(), 127);
    const QString ip = getIP();
    // The test machine may have no network, so an empty result is accepted; a loopback address is
    // not.
    EXPECT_TRUE(ip.isEmpty()
                || (QHostAddress(ip).protocol() == QAbstractSocket::IPv4Protocol && !QHostAddress(ip).isLoopback()))
        << ip.toStdString();

    // The test program itself is the one process certain to be running. Its name is found without
    // regard to case and also by its last five characters alone.
    const QString self = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    EXPECT_TRUE(existsProcess(self));
    EXPECT_TRUE(existsProcess(self.toUpper()));
    EXPECT_TRUE(existsProcess(self.right(5)));
    EXPECT_FALSE(existsProcess(QStringLiteral("Kordeval-no-such-process.exe")));
    EXPECT_FALSE(existsProcess(QString()));
    EXPECT_FALSE(existsProcess(QString(300, u'x')));

    EXPECT_TRUE(IsApplicationInstalled(QStringLiteral("sh")));
    EXPECT_FALSE(IsApplicationInstalled(QStringLiteral("Excel.Application")));
    EXPECT_FALSE(IsApplicationInstalled(QString()));
    EXPECT_FALSE(NetFramework4Installed());
}

namespace {

// A one-shot HTTP server on the loopback that answers every request with a fixed response.
class LocalHttpServer {
public:
    explicit LocalHttpServer(QByteArray response)
        : m_response(std::move(response))
    {
        // Connected before listen() is called, so no connection can arrive unhandled. The request
        // may come in pieces, so it is collected until the blank line that ends its headers. The
        // text is never cleared, so request() begins with the first request received.
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    m_request += socket->readAll();
                    if (m_request.contains("\r\n\r\n")) {
                        socket->write(m_response);
                        // Closes only after the response has been written out, so the client gets
                        // the whole of it.
                        socket->disconnectFromHost();
                    }
                });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        // With no port given the system picks a free one, which url() then asks for, so servers do
        // not get in each other's way.
        m_server.listen(QHostAddress::LocalHost);
    }
    QString url(const char *path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(QLatin1String(path));
    }
    const QByteArray &request() const { return m_request; }

private:
    QTcpServer m_server;
    QByteArray m_response;
    QByteArray m_request;
};

} // namespace

TEST(Download, WritesTheBodyOnlyOnSuccess)
{
    QTemporaryDir dir;
    const QString dest = dir.filePath(QStringLiteral("info.txt"));

    LocalHttpServer ok("HTTP/1.1 200 OK\r\nContent-Length: 5\r\nConnection: close\r\n\r\nhello");
    EXPECT_TRUE(DownloadFile(ok.url("/frissites/info.txt"), dest));
    EXPECT_EQ(readFile(dest), QByteArray("hello"));
    EXPECT_TRUE(ok.request().startsWith("GET /frissites/info.txt "));

    // The same destination is used again on purpose: the body of the error page must not replace
    // the file saved before.
    LocalHttpServer missing("HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\nConnection: close\r\n\r\nnot found");
    EXPECT_FALSE(DownloadFile(missing.url("/x"), dest));
    EXPECT_EQ(readFile(dest), QByteArray("hello")); // the earlier file stays

    // Listening and closing at once gives a port on which nothing answers, so the connection is
    // refused.
    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost);
    const quint16 port = closed.serverPort();
    closed.close();
    const QString refused = QStringLiteral("http://127.0.0.1:%1/x").arg(port);
    const QString other = dir.filePath(QStringLiteral("other.txt"));
    for (const QString &url : {refused, QStringLiteral("ftp://127.0.0.1/x"), QStringLiteral("file:///etc/hostname"),
                               QStringLiteral("nem url"), QString()}) {
        EXPECT_FALSE(DownloadFile(url, other)) << url.toStdString();
        // A failed download must not leave even an empty file behind.
        EXPECT_FALSE(QFile::exists(other));
    }
    // The address is one the server would answer; it is the empty destination that makes the call
    // fail.
    EXPECT_FALSE(DownloadFile(ok.url("/x"), QString()));
}
