/*
 * Checks three text conversions used for XML output: column numbers to letters, field values to
 * XML text, and field names to element names. Each test compares a table of inputs with exact
 * results and depends on nothing else.
 */
#include "common/model/lib/XmlNevek.h"
#include "tests/support/TestText.h"

#include <gtest/gtest.h>

namespace {
} // namespace

TEST(XmlNevek, ColumnLetters)
{
    // Letters count in base 26 without a zero: 28 is 1*26+2, "AB", and 702 is 26*26+26, "ZZ".
    // Numbers below 1 give "A", those above 702 stay at "ZZ".
    const struct {
        int column;
        const char *letters;
    } cases[] = {
        {-5, "A"},  {0, "A"},   {1, "A"},    {2, "B"},    {26, "Z"},   {27, "AA"},  {28, "AB"},     {52, "AZ"},
        {53, "BA"}, {78, "BZ"}, {676, "YZ"}, {677, "ZA"}, {702, "ZZ"}, {703, "ZZ"}, {100000, "ZZ"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(GetColumnCharacters(c.column), str(c.letters)) << c.column;
}

TEST(XmlNevek, FieldTexts)
{
    const struct {
        const char *text, *xml;
    } cases[] = {
        {"Kiss Péter", "Kiss Péter"},
        {"a<b>c", "a-*b-*c"},
        {"O'Brien \"Bt.\"", "O&apos;Brien &quot;Bt.&quot;"},
        // "&" stays as it is.
        {"Kiss & Fia", "Kiss & Fia"},
        {"<<''>>", "-*-*&apos;&apos;-*-*"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ConvertFieldToXML(str(c.text)), str(c.xml)) << c.text;
}

TEST(XmlNevek, FieldNames)
{
    // In "ÁÁá" the first "Á" is replaced by "a", then only a written "á" matches, so the middle
    // letter survives.
    const struct {
        const char *name, *xml;
    } cases[] = {
        {"Születési dátum", "Szuletesi_datum"},
        {"árvíztűrő tükörfúrógép", "arvizturo_tukorfurogep"},
        {"Cím:Irsz/Város\\Utca", "Cim_Irsz_Varos_Utca"},
        // The first occurrence is found whatever its case, the later ones only as written.
        {"Állapot", "allapot"},
        {"ÁRVÍZ", "aRViZ"},
        {"ÁÁá", "aÁa"},
        {"Ő:ő:Ő", "o_o_Ő"},
        // Blanks at the ends become "_" before the trim.
        {" Név ", "_Nev_"},
        {"\tNév\r\n", "Nev"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ConvertFieldNameToXML(str(c.name)), str(c.xml)) << c.name;
}
