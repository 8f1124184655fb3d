// The statement builder: the append rule, the statement text, the sort key, the replacements,
// the field groups and the print parameters' defaults.

#include "welfare/model/lists/ListaParams.h"
#include "welfare/model/lists/SQLParams.h"
#include "tests/support/TestText.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// Drives TSQLParams through a table of cases. Each case has a build function that fills a fresh
// builder and a read function that fetches one text from it, and one loop compares that text with
// the expected one. The lambdas below are the shared readers, so a case names the part it looks
// at. The later tests stand apart from the table: they fix the ordinals of three enums, the
// unpacking of a flat string list into group items, and the state of a new TListaParams.
struct BuilderCase {
    const char *name;
    std::function<void(TSQLParams &)> build;
    std::function<QString(const TSQLParams &)> read;
    const char *expected;
};

auto selectPart = [](const TSQLParams &p) { return p.GetSelect(); };
auto fromPart = [](const TSQLParams &p) { return p.GetFrom(); };
auto wherePart = [](const TSQLParams &p) { return p.GetWhere(); };
auto groupPart = [](const TSQLParams &p) { return p.GetGroupBy(); };
auto sqlText = [](const TSQLParams &p) { return p.GetSQLText(); };
auto orderText = [](const TSQLParams &p) { return p.GetOrderByText(); };

} // namespace

TEST(SQLParamsTest, BuilderCases)
{
    const BuilderCase cases[] = {
        {"a piece inside a longer one is not added",
         [](TSQLParams &p) {
             // AddSelect looks for the new piece anywhere in the text, ignoring case: "uv.nev" is
             // found inside "UV.Nev2", so nothing is added although the columns differ.
             p.SetSelect(str("UV.Nev2,UV.Cim"));
             p.AddSelect(str("uv.nev"));
         },
         selectPart, "UV.Nev2,UV.Cim"},
        {"first piece without a comma", [](TSQLParams &p) { p.AddSelect(str("UV.Cim")); }, selectPart, "UV.Cim"},
        {"a second piece after a comma",
         [](TSQLParams &p) {
             p.AddSelect(str("UV.Cim"));
             p.AddSelect(str("UV.SzulIdo"));
             // Differs from the first piece only in letter case, so it counts as already present
             // and the list stays at two pieces.
             p.AddSelect(str("uv.cim"));
         },
         selectPart, "UV.Cim,UV.SzulIdo"},
        {"a table in another letter case is not added",
         [](TSQLParams &p) {
             p.SetFrom(str("SzeUgyfel SU"));
             p.AddFrom(str("Szeugyfel SU"));
         },
         fromPart, "SzeUgyfel SU"},
        {"swNone joins with nothing between",
         [](TSQLParams &p) {
             // The first condition meets an empty where part, so its swAnd writes nothing.
             p.AddWhere(str("B=2"), swAnd);
             p.AddWhere(str("A=1"), swNone);
         },
         wherePart, "B=2A=1"},
        {"swAnd and swOr",
         [](TSQLParams &p) {
             // The connector is written before the condition it comes with, so the first swOr is
             // dropped. No brackets are added: SQL reads the result as (A=1 AND B=2) OR C=3.
             p.AddWhere(str("A=1"), swOr);
             p.AddWhere(str("B=2"), swAnd);
             p.AddWhere(str("C=3"), swOr);
         },
         wherePart, "A=1 AND B=2 OR C=3"},
        {"an empty condition changes nothing",
         [](TSQLParams &p) {
             p.AddWhere(str("A=1"), swAnd);
             // Without this rule the text would end in a dangling AND.
             p.AddWhere(QString(), swAnd);
         },
         wherePart, "A=1"},
        {"no statement without a where part",
         [](TSQLParams &p) {
             p.SetSelect(str("UV.Nev"));
             p.SetFrom(str("SzeUgyfel UV"));
             p.SetGroupBy(str("UV.Nev"));
             // Four parts are filled, yet the whole text must stay empty, not just lack its WHERE.
             p.SetOrderBy(str("UV.Nev ASC"));
         },
         sqlText, ""},
        {"all five parts",
         [](TSQLParams &p) {
             p.SetSelect(str("s"));
             p.SetFrom(str("f"));
             p.SetWhere(str("w"));
             p.SetGroupBy(str("g"));
             p.SetOrderBy(str("o"));
         },
         sqlText, "SELECT s FROM f WHERE w GROUP BY g ORDER BY o"},
        {"order by without group by",
         [](TSQLParams &p) {
             p.SetSelect(str("EV.EllatasJogcim"));
             p.SetFrom(str("EllFelvetel F,EllatasJogcimListView EV"));
             p.SetWhere(str("F.JogcimID=EV.JogcimID"));
             p.SetOrderBy(str("EV.EllatasJogcim ASC"));
         },
         sqlText,
         "SELECT EV.EllatasJogcim FROM EllFelvetel F,EllatasJogcimListView EV WHERE F.JogcimID=EV.JogcimID ORDER BY "
         "EV.EllatasJogcim ASC"},
        {"sort key drops the alias",
         [](TSQLParams &p) {
             // The sort key comes from the select text, cut at the blank: "UV.AnyjaNeve Anyja"
             // gives "UV.AnyjaNeve", then the direction follows.
             p.SetSelect(str("UV.AnyjaNeve Anyja"));
             p.SetOrderByArg(sobAsc);
         },
         orderText, "UV.AnyjaNeve ASC"},
        {"sort key descending",
         [](TSQLParams &p) {
             p.SetSelect(str("UV.SzulIdo"));
             p.SetOrderByArg(sobDesc);
         },
         orderText, "UV.SzulIdo DESC"},
        {"no sort key for sobNone", [](TSQLParams &p) { p.SetSelect(str("UV.SzulIdo")); }, orderText, ""},
        {"group-by replacement ignores case",
         [](TSQLParams &p) {
             p.SetGroupBy(str("a,b FEFogye"));
             // Only the found word goes; the blank before it stays, hence the trailing space in
             // the expected "a,b ".
             p.ReplaceGroupBy(str("fefogye"), QString());
         },
         groupPart, "a,b "},
        {"where replacement",
         [](TSQLParams &p) {
             p.SetWhere(str("F.ModulID=14 and f.modulid=14"));
             // Both spellings are found and replaced, and the new text goes in exactly as written.
             p.ReplaceWhere(str("F.MODULID=14"), str("F.ModulID=13"));
         },
         wherePart, "F.ModulID=13 and F.ModulID=13"},
        {"clear empties every part",
         [](TSQLParams &p) {
             p.SetSelect(str("s"));
             p.SetFrom(str("f"));
             p.SetWhere(str("w"));
             p.SetOrderByArg(sobAsc);
             p.Clear();
         },
         [](const TSQLParams &p) {
             // All the texts are joined, so a leftover in one of them would show before the 0 of
             // SQLType().
             return p.GetSelect() + p.GetFrom() + p.GetWhere() + p.GetGroupBy() + p.GetOrderBy() + p.GetOrderByText()
                 + QString::number(p.SQLType());
         },
         "0"},
    };
    for (const BuilderCase &c : cases) {
        TSQLParams p;
        c.build(p);
        EXPECT_EQ(c.read(p), str(c.expected)) << c.name;
    }
}

TEST(SQLParamsTest, EnumOrdinals)
{
    // Each ordinal gets its own decimal place: 0 + 1*10 + 2*100 = 210. Swapping the last two
    // values would give 120.
    EXPECT_EQ(int(sobNone) + int(sobAsc) * 10 + int(sobDesc) * 100, 210);
    EXPECT_EQ(int(sptNone) + int(sptLeftOuter) * 10 + int(sptRightOuter) * 100, 210);
    EXPECT_EQ(int(swNone) + int(swAnd) * 10 + int(swOr) * 100, 210);
}

TEST(SQLParamsTest, GroupItemsAreReadFourAtATime)
{
    QStringList items;
    // One group is four strings in a row, so 12 groups make 48.
    for (int i = 0; i < 12; ++i)
        items << str("Csoport %1").arg(i) << str("F.Mezo%1").arg(i) << str("Tabla%1 T").arg(i) << str("W=%1").arg(i);
    TSQLGroupParams groups;
    // The second argument is the last index, 47 here, not the count of 48.
    groups.AddItems(items, int(items.size()) - 1);
    // Stops the test on a wrong count, before at(i) could read past the end.
    ASSERT_EQ(groups.Items().size(), 12);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(groups.Items().at(i).Caption, str("Csoport %1").arg(i));
        EXPECT_EQ(groups.Items().at(i).Field->FieldName, str("F.Mezo%1").arg(i));
        // Required is not among the four strings; AddItems has to leave it set.
        EXPECT_TRUE(groups.Items().at(i).Field->Required);
    }
    groups.ClearItems();
    EXPECT_TRUE(groups.Items().isEmpty());
}

TEST(SQLParamsTest, ListaParamsStartEmpty)
{
    TListaParams p(nullptr, 7);
    EXPECT_EQ(p.UserID(), 7);
    EXPECT_TRUE(p.m_szSQL.isEmpty() && p.m_szWhat.isEmpty() && p.m_szAdatName.isEmpty() && p.m_szAdatField.isEmpty());
    // A plain bool member has no defined value until something sets it, so each flag is looked at.
    const bool flags[] = {p.m_bNewPage, p.m_fogy_szam, p.m_szun_vvege, p.m_elbirazon, p.m_szunelbir,
                          p.m_fogye,    p.m_2h3h,      p.m_2h3hkezd,   p.m_2h3hoka,   p.m_2h3hint};
    for (bool f : flags)
        EXPECT_FALSE(f);
    EXPECT_EQ(int(TListaParams::taLeftJustify) + int(TListaParams::taRightJustify) * 10
                  + int(TListaParams::taCenter) * 100,
              210);
}
