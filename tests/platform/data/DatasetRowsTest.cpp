/*
 * Checks a row store that keeps cells of mixed types and must give them back with the same type
 * and value. A fixed list of cases feeds both tests: the first writes the cases one by one through
 * the general and the typed setters, the second fills thousands of rows from them and edits those
 * rows, while a parallel list remembers which case row each stored row holds. expected()
 * recomputes a cell from its case row and column, so no copy of the data is needed. Memory is
 * checked through bytesHeld() against fixed ceilings.
 */
#include "platform/core/Currency.h"
#include "platform/data/DatasetRows.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QTime>
#include <gtest/gtest.h>
#include <limits>

namespace {

// The same type and value, a null text told from an empty one.
void expectSame(const QVariant &got, const QVariant &want, const QString &what)
{
    SCOPED_TRACE(what.toStdString());
    EXPECT_EQ(got.isValid(), want.isValid());
    // QVariant's == converts between number types, so an int 1 equals a qint64 1; the type needs a
    // check of its own.
    EXPECT_EQ(got.metaType(), want.metaType());
    EXPECT_EQ(got, want);
    if (want.typeId() == QMetaType::QString) {
        // QString's == takes a null and an empty text as equal, so the difference is asked for
        // here.
        EXPECT_EQ(got.toString().isNull(), want.toString().isNull());
        EXPECT_EQ(got.toString().size(), want.toString().size());
    }
}

// Builds the text from UTF-16 code units with no decoding, so unpaired surrogates and U+FEFF stay
// as given. The length comes from the list, so a 0 unit does not end the text.
QString units(std::initializer_list<char16_t> u)
{
    return QString(reinterpret_cast<const QChar *>(std::data(u)), qsizetype(u.size()));
}

const QList<std::pair<QString, QVariant>> &cases()
{
    static const QList<std::pair<QString, QVariant>> all{
        {QStringLiteral("NULL"), QVariant()},
        {QStringLiteral("int"), QVariant(-7)},
        {QStringLiteral("int min"), QVariant(std::numeric_limits<int>::min())},
        {QStringLiteral("qint64"), QVariant(qint64(-9000000000000LL))},
        {QStringLiteral("qint64 max"), QVariant(std::numeric_limits<qint64>::max())},
        {QStringLiteral("double"), QVariant(-1234.5625)},
        {QStringLiteral("double -0"), QVariant(-0.0)},
        {QStringLiteral("true"), QVariant(true)},
        {QStringLiteral("false"), QVariant(false)},
        {QStringLiteral("money"), QVariant::fromValue(Currency::fromRaw(-123456789))},
        {QStringLiteral("date"), QVariant(QDate(2024, 2, 29))},
        {QStringLiteral("old date"), QVariant(QDate(1, 1, 1))},
        {QStringLiteral("invalid date"), QVariant(QDate())},
        {QStringLiteral("null text"), QVariant(QString())},
        {QStringLiteral("empty text"), QVariant(QStringLiteral(""))},
        {QStringLiteral("accents"), QVariant(QStringLiteral("Árvíztűrő tükörfúrógép ŐŰ"))},
        {QStringLiteral("byte-order mark first"), QVariant(units({0xFEFF, u'a'}))},
        {QStringLiteral("non-characters"), QVariant(units({0xFFFE, u'x', 0xFFFF}))},
        {QStringLiteral("surrogate pair"), QVariant(units({u'a', 0xD83D, 0xDE00, u'b'}))},
        {QStringLiteral("lone high surrogate at the end"), QVariant(units({u'a', 0xD83D}))},
        {QStringLiteral("lone low surrogate"), QVariant(units({0xDE00, u'a'}))},
        {QStringLiteral("NUL inside"), QVariant(units({u'a', 0, u'b'}))},
        {QStringLiteral("long text"), QVariant(QString(70000, QChar(u'ő')))},
        {QStringLiteral("date-time"), QVariant(QDateTime(QDate(2024, 5, 1), QTime(8, 30, 15, 250)))},
        {QStringLiteral("time"), QVariant(QTime(23, 59, 58))},
        {QStringLiteral("bytes"), QVariant(QByteArray("\x00\xff", 2))},
        {QStringLiteral("unsigned"), QVariant(quint64(18000000000000000000ULL))},
    };
    return all;
}

// Row r's cells: the cases in turn, shifted by r, so rows differ.
QVariant expected(int r, int c)
{
    const auto &all = cases();
    // C++'s % keeps the sign of its left side, so the size is added and the remainder taken again.
    // With 27 cases, r = -1 and c = 0 give -1, then 26, the last case; the rows inserted in the
    // second test use -1 and -2.
    const QVariant &v = all[((r + c) % all.size() + all.size()) % all.size()].second;
    // Short texts get the row number as a suffix, so rows holding the same case still differ: the
    // accents case ends in 15 at row 15, column 0 and in 42 at row 42. Null and empty texts must
    // keep their state, so they are left alone.
    if (v.typeId() == QMetaType::QString && !v.toString().isEmpty() && v.toString().size() < 100)
        return QVariant(v.toString() + QString::number(r));
    return v;
}

// r numbers the case row, row the place in the store. They part once rows are dropped from the
// front: in the walk below the second chunk starts at r = 500 while its first row lands at 1.
void fill(DatasetRows &rows, int from, int count)
{
    for (int r = from; r < from + count; ++r) {
        const int row = rows.append();
        for (int c = 0; c < rows.width(); ++c)
            rows.set(row, c, expected(r, c));
    }
}

} // namespace

TEST(DatasetRows, EveryValueReadsBackWithItsTypeAndValue)
{
    DatasetRows rows;
    rows.reset(2);
    for (const auto &[what, value] : cases()) {
        const int r = rows.append();
        rows.set(r, 0, value);
        expectSame(rows.value(r, 0), value, what);
        // Column 1 is not written in this loop, so it shows what a fresh cell reads as.
        expectSame(rows.value(r, 1), QVariant(), what + QStringLiteral(" (untouched cell)"));
        // Overwritten by another kind and back.
        rows.set(r, 0, QVariant(QStringLiteral("közbülső")));
        rows.set(r, 0, value);
        expectSame(rows.value(r, 0), value, what + QStringLiteral(" (overwritten)"));
        expectSame(rows.view(r).at(0), value, what + QStringLiteral(" (view)"));
    }
    EXPECT_FALSE(rows.value(0, 2).isValid()) << "past the row's end";
    // The typed ways in read as the values they stand for.
    const int r = rows.append();
    rows.setInt(r, 0, -5);
    expectSame(rows.value(r, 0), QVariant(-5), QStringLiteral("setInt"));
    rows.setLargeInt(r, 0, 1LL << 40);
    expectSame(rows.value(r, 0), QVariant(qint64(1LL << 40)), QStringLiteral("setLargeInt"));
    rows.setCurrencyRaw(r, 0, 15000);
    expectSame(rows.value(r, 0), QVariant::fromValue(Currency::fromRaw(15000)), QStringLiteral("setCurrencyRaw"));
    const QByteArray utf8 = QStringLiteral("Őrség ű").toUtf8();
    rows.setUtf8(r, 0, utf8.constData(), utf8.size());
    expectSame(rows.value(r, 0), QVariant(QStringLiteral("Őrség ű")), QStringLiteral("setUtf8"));
    rows.setUtf8(r, 1, "", 0);
    expectSame(rows.value(r, 1), QVariant(QStringLiteral("")), QStringLiteral("setUtf8 empty"));
}

// Rows over several blocks keep their values through inserts, deletes, a new width and a
// cut; texts overwritten again and again are given back, so a forward-only walk that drops the
// rows behind it holds a bounded amount.
TEST(DatasetRows, RowsKeepTheirValuesThroughEditsAcrossBlocks)
{
    constexpr int width = 5;
    constexpr int count = 9000; // over two blocks of rows
    DatasetRows rows;
    rows.reset(width);
    fill(rows, 0, count);
    QList<int> source; // the case row each row holds
    for (int r = 0; r < count; ++r)
        source << r;
    // The ASSERT and the return leave this lambda, not the test, so later steps still run. It
    // stops at the first wrong cell, since one bad shift would report thousands.
    const auto check = [&](const char *step) {
        SCOPED_TRACE(step);
        ASSERT_EQ(rows.size(), source.size());
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < rows.width(); ++c)
                if (rows.value(r, c) != (c < width ? expected(source[r], c) : QVariant())
                    || rows.value(r, c).metaType() != (c < width ? expected(source[r], c) : QVariant()).metaType()) {
                    ADD_FAILURE() << "row " << r << " column " << c;
                    return;
                }
    };
    check("filled");

    rows.insert(4095);
    source.insert(4095, -1);
    for (int c = 0; c < width; ++c)
        rows.set(4095, c, expected(-1, c));
    rows.insert(0);
    source.insert(0, -2);
    for (int c = 0; c < width; ++c)
        rows.set(0, c, expected(-2, c));
    check("inserted");

    // The row inserted at 4095 moved to 4096 when row 0 was inserted, so this removes case row -1.
    // The ten rows then cut from the front are -2 and 0 to 8, leaving 8,991 rows that start with
    // case row 9.
    rows.erase(4096);
    source.remove(4096);
    rows.eraseFront(10);
    source.remove(0, 10);
    check("erased");

    rows.setWidth(width + 2);
    check("wider");
    rows.setWidth(width);
    check("back to its width");

    rows.truncate(5000);
    source.resize(5000);
    check("cut");

    QList<QVariant> values = rows.copy(17);
    rows.assign(18, values);
    EXPECT_TRUE(values.isEmpty());
    source[18] = source[17];
    check("assigned");

    // Texts overwritten many times over: what is held stays near what the rows take.
    const qint64 before = rows.bytesHeld();
    // About 185 of the 5,000 rows have the 70,000-character text in column 1, so the rounds write
    // some 207 million characters; old texts kept would go far past the 4 MiB allowed.
    for (int round = 0; round < 16; ++round)
        for (int r = 0; r < rows.size(); ++r)
            rows.set(r, 1, expected(source[r], 1));
    check("texts overwritten");
    EXPECT_LT(rows.bytesHeld(), before + 4 * (qint64(1) << 20));

    // A forward-only walk: rows appended, those behind dropped.
    DatasetRows walk;
    walk.reset(width);
    qint64 most = 0;
    for (int chunk = 0; chunk < 400; ++chunk) {
        fill(walk, chunk * 500, 500);
        // Keeps the last row, so the next chunk is appended to a store that is not empty.
        // bytesHeld() is read after the drop, so the peak inside a chunk is not counted.
        walk.eraseFront(walk.size() - 1);
        most = std::max(most, walk.bytesHeld());
    }
    EXPECT_EQ(walk.size(), 1);
    EXPECT_EQ(walk.value(0, 2), expected(400 * 500 - 1, 2));
    EXPECT_LT(most, 8 * (qint64(1) << 20));
}
