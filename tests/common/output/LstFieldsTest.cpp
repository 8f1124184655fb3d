#include "common/model/output/LstFields.h"
#include "tests/support/TestText.h"

#include <gtest/gtest.h>

namespace {

// Two pages; the second line ("=== Oldal ===") marks each page.
const QStringList kLines = {
    str("Ügyféllista"),     str("=== Oldal ==="), str("Név: Kiss Ödön  "), str("  111222333  1980.05.17"),
    str("Lakcím:Budapest"), str("=== Oldal ==="), str("Név:Nagy Éva"),     str("  444555666  1975.01.02"),
};

} // namespace

TEST(LstFieldsTest, ParserReadsPagesByLabelAndByLine)
{
    Dataset quLst;
    CreateLstTable(quLst);
    QList<TLSTField> fields = DefaultLstFields(quLst);
    ASSERT_EQ(fields.size(), 8);
    EXPECT_EQ(fields[2].FieldName, QStringLiteral("TAJ"));
    EXPECT_EQ(fields[2].Displayname, str("TAJ szám:"));
    // TAJ: line 4 of the page (two after the marker), 9 characters from column 3;
    // SzulIdo: the same line from column 14 to the end; Targy unchecked.
    fields[2].PosLine = 4;
    fields[2].PosStartcolumn = 3;
    fields[2].PosEndcolumn = 9;
    fields[7].PosLine = 4;
    fields[7].PosStartcolumn = 14;
    fields[1].Checked = false;
    fields[1].Displayname = str("Név:"); // would match, but is not read

    Lstfilefeldolgozasa(kLines, fields, quLst);
    ASSERT_EQ(quLst.recordCount(), 2);
    quLst.first();
    // The rest of the line after the label, blanks included.
    EXPECT_EQ(quLst.fieldByName("Ugyfelneve")->asString(), str(" Kiss Ödön  "));
    EXPECT_EQ(quLst.fieldByName("TAJ")->asString(), QStringLiteral("111222333"));
    EXPECT_EQ(quLst.fieldByName("SzulIdo")->asString(), QStringLiteral("1980.05.17"));
    EXPECT_EQ(quLst.fieldByName("Telepules")->asString(), QStringLiteral("Budapest"));
    EXPECT_TRUE(quLst.fieldByName("Targy")->isNull());
    quLst.next();
    EXPECT_EQ(quLst.fieldByName("Ugyfelneve")->asString(), str("Nagy Éva"));
    EXPECT_EQ(quLst.fieldByName("TAJ")->asString(), QStringLiteral("444555666"));
    EXPECT_TRUE(quLst.fieldByName("Telepules")->isNull());
    EXPECT_TRUE(quLst.fieldByName("Targy")->isNull());

    // A second run empties the table first.
    Lstfilefeldolgozasa(kLines, fields, quLst);
    EXPECT_EQ(quLst.recordCount(), 2);
}

TEST(LstFieldsTest, NoMarkerNoRecordsAndUnclearPositionsTouchNothing)
{
    Dataset quLst;
    CreateLstTable(quLst);
    QList<TLSTField> fields = DefaultLstFields(quLst);

    struct Case {
        const char *name;
        QStringList lines;
        int records;
    };
    const Case cases[] = {
        {"empty second line", {str("Cím"), QString(), str("Név: X"), QString()}, 0},
        {"single line", {str("Név: X")}, 0},
        {"no lines", {}, 0},
    };
    for (const Case &c : cases) {
        Lstfilefeldolgozasa(c.lines, fields, quLst);
        EXPECT_EQ(quLst.recordCount(), c.records) << c.name;
    }

    // Label found with start 0 and a length, or line matched with start 0: nothing is
    // stored (no text of another field leaks in).
    fields[0].PosEndcolumn = 5;
    fields[2].PosLine = 3;
    Lstfilefeldolgozasa(kLines, fields, quLst);
    ASSERT_EQ(quLst.recordCount(), 2);
    quLst.first();
    EXPECT_TRUE(quLst.fieldByName("Ugyfelneve")->isNull());
    EXPECT_TRUE(quLst.fieldByName("TAJ")->isNull());
}

TEST(LstFieldsTest, ItemText)
{
    TLSTField f;
    f.Displayname = str("TAJ szám:");
    f.PosLine = 4;
    f.PosStartcolumn = 3;
    f.PosEndcolumn = 9;
    EXPECT_EQ(LstFieldItemText(f), str("TAJ szám:-sor-4-Kezdő oszlop-3-vége-9"));
}
