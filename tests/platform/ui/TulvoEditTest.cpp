// The numeric edit: its key filter as a table of typed keys (what stays, what beeps, what the
// text reads as a number and as a whole number), the shortest text of a set value and the
// length limit; the decimal sign is the program's comma whatever the machine's locale.

#include "platform/ui/TulvoEdit.h"
#include "tests/support/TestText.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

TEST(TulvoEdit, TypedKeysAreFilteredAndTheTextReadsAsANumber)
{
    const struct {
        const char *keys;
        const char *text;
        int refused;
        double value;
        qint64 whole;
    } cases[] = {
        {"1,5", "1,5", 0, 1.5, 2},
        {"1,5,", "1,5", 1, 1.5, 2},
        {"2,5", "2,5", 0, 2.5, 2},
        {"3,5", "3,5", 0, 3.5, 4},
        {"-2,5", "-2,5", 0, -2.5, -2},
        {"-5-", "-5", 1, -5, -5},
        {"+5-+", "+5", 2, 5, 5},
        {"12-", "12-", 0, 0, 0},
        {"", "", 0, 0, 0},
        {",5", ",5", 0, 0.5, 0},
        {"7,", "7,", 0, 7, 7},
        {"1.2a e3", "123", 4, 123, 123},
        {"1234567890", "123456789", 0, 123456789, 123456789},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.keys);
        TTulvoEdit ed;
        QSignalSpy beeps(&ed, &TTulvoEdit::keyRefused);
        QTest::keyClicks(&ed, str(c.keys));
        EXPECT_EQ(ed.text(), str(c.text));
        EXPECT_EQ(beeps.count(), c.refused);
        EXPECT_DOUBLE_EQ(ed.Value(), c.value);
        EXPECT_EQ(ed.AsInteger(), c.whole);
    }
}

TEST(TulvoEdit, EnterBeepsAndControlKeysPass)
{
    TTulvoEdit ed;
    QSignalSpy beeps(&ed, &TTulvoEdit::keyRefused);
    QSignalSpy enter(&ed, &QLineEdit::returnPressed);
    QTest::keyClicks(&ed, str("125"));
    QTest::keyClick(&ed, Qt::Key_Return);
    QTest::keyClick(&ed, Qt::Key_Enter);
    EXPECT_EQ(beeps.count(), 2);
    EXPECT_EQ(enter.count(), 0);
    QTest::keyClick(&ed, Qt::Key_Backspace);
    QTest::keyClick(&ed, Qt::Key_Home);
    QTest::keyClick(&ed, Qt::Key_Delete);
    EXPECT_EQ(ed.text(), str("2"));
    // a sign anywhere: the filter does not look at the caret
    QTest::keyClick(&ed, Qt::Key_End);
    QTest::keyClicks(&ed, str("-"));
    EXPECT_EQ(ed.text(), str("2-"));
    EXPECT_EQ(beeps.count(), 2);
}

TEST(TulvoEdit, MoneyIsReadExactlyAndAValueShowsInItsShortestForm)
{
    TTulvoEdit ed;
    QTest::keyClicks(&ed, str("1250,55"));
    EXPECT_EQ(ed.AsCurrency(), *Currency::parse(str("1250,55")));
    ed.clear();
    QTest::keyClicks(&ed, str("12-"));
    EXPECT_EQ(ed.AsCurrency(), Currency());

    const struct {
        double value;
        const char *text;
    } values[] = {{1.5, "1,5"}, {100, "100"}, {0.1, "0,1"}, {-2.25, "-2,25"}, {0, "0"}};
    for (const auto &v : values) {
        ed.SetValue(v.value);
        EXPECT_EQ(ed.text(), str(v.text));
        EXPECT_DOUBLE_EQ(ed.Value(), v.value);
    }
    ed.SetDecimalPlaces(2);
    ed.SetValue(3);
    EXPECT_EQ(ed.DecimalPlaces(), 2);
    EXPECT_EQ(ed.text(), str("3"));
    EXPECT_EQ(ed.maxLength(), TTulvoEdit::AlapHossz);
}
