#include "ControlsTestSupport.h"

#include "common/ui/controls/EditBox.h"

#include <QClipboard>
#include <QLineEdit>
#include <QTest>

using namespace controlstest;

namespace {

struct TypingCase {
    TEditBoxStyle style;
    int precision;
    QString text; // before typing
    int cursor; // caret position before typing (-1: end)
    QString typed;
    QString expected;
};

} // namespace

TEST(TEditBox, FiltersTypedCharactersByStyle)
{
    const QList<TypingCase> cases{
        {esNum, 0, "", -1, "12a-,3", "123"},
        {esNumInt, 0, "12", -1, "-", "12"}, // a minus in the middle is refused
        {esNumInt, 0, "12", 0, "-", "-12"}, // at the start it is taken
        {esNumInt, 0, "-12", 0, "-", "-12"}, // a second one is refused
        {esNumFloat, 0, "3", -1, ",1,4", "3,14"}, // one separator only
        {esNumFloat, 0, "5", 0, "-", "-5"},
        {esNumFloat, 2, "3,14", -1, "5", "3,14"}, // a third decimal is refused
        {esNumFloat, 2, "3,14", 1, "2", "32,14"}, // a digit before the separator is taken
        {esNumFloat, 2, "3,1", -1, "59", "3,15"},
        {esPlusFloat, 0, "5", 0, "-", "5"}, // no minus sign at all
        {esPlusFloat, 0, "", -1, "1,5x", "1,5"},
        {esPhone, 0, "", -1, "(06-1) 234/567x;", "(06-1) 234/567"},
        {esMath, 0, "", -1, ">=100 !<a+", ">=100 !<"},
        {esText, 0, "", -1, "Kis-Ödön 1,5!", "Kis-Ödön 1,5!"},
    };
    for (const TypingCase &c : cases) {
        TEditBox box;
        box.SetStyle(c.style);
        box.SetPrecision(c.precision);
        box.setText(c.text);
        box.setCursorPosition(c.cursor < 0 ? int(c.text.size()) : c.cursor);
        typeText(&box, c.typed);
        EXPECT_EQ(box.text(), c.expected)
            << "style " << c.style << " typing " << c.typed.toStdString() << " into " << c.text.toStdString();
    }
}

TEST(TEditBox, BackspaceAndPastedTextPassAndLeavingNormalises)
{
    Host host;
    auto *box = host.add(new TEditBox);
    auto *other = host.add(new QLineEdit);
    host.activate();

    // Backspace is always taken, also with a full set of decimals.
    box->SetStyle(esNumFloat);
    box->SetPrecision(2);
    box->setText(QStringLiteral("3,14"));
    box->setFocus();
    box->end(false);
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(box->text(), QStringLiteral("3,1"));

    // Pasted text is not filtered; leaving the box turns it into 0.
    struct LeaveCase {
        TEditBoxStyle style;
        QString pasted;
        QString left;
    };
    const QList<LeaveCase> cases{
        {esNum, "abc", "0"},         {esNum, "007", "7"},      {esNumInt, "-0012", "-12"},
        {esNumFloat, "1,50", "1,5"}, {esNumFloat, "1.5", "0"}, // only the comma separates decimals
        {esPlusFloat, "x", "0"},     {esPhone, "abc", "abc"},  {esText, "", ""},
    };
    for (const LeaveCase &c : cases) {
        box->SetStyle(c.style);
        box->clear();
        box->setFocus();
        QApplication::clipboard()->setText(c.pasted);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        ASSERT_EQ(box->text(), c.pasted) << "paste into style " << c.style;
        other->setFocus();
        EXPECT_EQ(box->text(), c.left) << "style " << c.style << " pasted " << c.pasted.toStdString();
    }
}

TEST(TEditBox, StylePrecisionAndValues)
{
    TEditBox box;
    EXPECT_EQ(box.Style(), esNum);

    // Only the float styles keep a precision.
    box.SetStyle(esNumFloat);
    box.SetPrecision(2);
    box.SetStyle(esPlusFloat);
    EXPECT_EQ(box.Precision(), 2);
    box.SetStyle(esPhone);
    EXPECT_EQ(box.Precision(), 0);

    // Setting a precision cuts the decimals.
    box.SetStyle(esNumFloat);
    box.setText(QStringLiteral("1,23456"));
    EXPECT_EQ(box.GetDecimal(), 5);
    box.SetPrecision(2);
    EXPECT_EQ(box.text(), QStringLiteral("1,23"));
    EXPECT_EQ(box.GetDecimal(), 2);

    // Values by style; an empty box reads as 0, 0.0 or an empty text.
    box.clear();
    EXPECT_EQ(box.GetAsVariant().typeId(), QMetaType::Double);
    EXPECT_EQ(box.GetAsVariant().toDouble(), 0.0);
    box.SetAsFloat(-1234.5);
    EXPECT_EQ(box.text(), QStringLiteral("-1234,5"));
    EXPECT_DOUBLE_EQ(box.GetAsFloat(), -1234.5);
    box.SetAsFloat(0.1 + 0.2); // 15 significant digits
    EXPECT_EQ(box.text(), QStringLiteral("0,3"));
    box.SetAsVariant(QVariant());
    EXPECT_EQ(box.text(), QStringLiteral("0"));

    box.SetStyle(esNumInt);
    box.SetAsInteger(-42);
    EXPECT_EQ(box.GetAsVariant(), QVariant(-42));
    box.setText(QStringLiteral("12a"));
    EXPECT_EQ(box.GetAsInteger(), 0);
    box.SetAsVariant(QVariant());
    EXPECT_EQ(box.text(), QStringLiteral("0"));

    box.SetStyle(esText);
    box.clear();
    EXPECT_EQ(box.GetAsVariant(), QVariant(QString()));
    box.SetAsVariant(QStringLiteral("Győr"));
    EXPECT_EQ(box.GetAsVariant(), QVariant(QStringLiteral("Győr")));
    box.SetAsVariant(QVariant());
    EXPECT_TRUE(box.text().isEmpty());
}
