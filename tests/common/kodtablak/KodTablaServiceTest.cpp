// The code-table rules apart from the window: the catalogue row, names checked against the
// schema, the list statement and its condition, the checks before a save; on both engines.

#include "KodtablakTestSupport.h"

#include "common/model/codetables/KodTablaService.h"

using namespace admintest;
using namespace kodtablaktest;

using KodTablaServiceTest = KodtablakTest;

// A catalogue row can exist and still give no settings, so hasCatalogueRow and beallitas are
// checked apart: first the complete settings of two usable rows, then a list of names where the
// two answers may differ.
TEST_P(KodTablaServiceTest, TheCatalogueRowGivesTheSettingsAndOnlyNamesTheSchemaKnows)
{
    addProba({QStringLiteral("Első")});
    KodTablaService s(conn());
    const auto proba = s.beallitas(QStringLiteral("Proba"));
    ASSERT_TRUE(proba);
    EXPECT_EQ(proba->kodMezo, QStringLiteral("ID"));
    EXPECT_EQ(proba->nevMezo, QStringLiteral("MEGNEVEZES"));
    EXPECT_EQ(proba->description, QStringLiteral("Próba kódok"));
    EXPECT_EQ(proba->szotarTipus, QStringLiteral("PROBA"));
    EXPECT_TRUE(proba->hasPTellKodID);
    EXPECT_TRUE(proba->canInsert && proba->canModify && proba->canDelete && proba->canNevModify);
    EXPECT_EQ(s.nevMezoSize(*proba), 40);

    const auto seeded = s.beallitas(QStringLiteral("EllVisszaFizME"));
    ASSERT_TRUE(seeded);
    EXPECT_EQ(seeded->nevMezo, QStringLiteral("NEV"));
    // Two tables with different column lengths are asked, 40 for MEGNEVEZES and 25 for NEV, so a
    // fixed limit in nevMezoSize would fail one of the two checks.
    EXPECT_EQ(s.nevMezoSize(*seeded), 25);

    struct Case {
        const char *table;
        bool catalogued; // the existence check finds a row
        bool settings; // the window gets settings
    };
    exec(QStringLiteral("INSERT INTO KodTabla (KOD_TABLANEV, KodMezo, NevMezo) VALUES ('Nincsilyen', 'ID', 'NEV')"));
    // Pasted into a SELECT, this key column would end the statement and comment out the rest. The
    // test therefore expects beallitas to return nothing, although the table itself is real.
    exec(QStringLiteral("INSERT INTO KodTabla (KOD_TABLANEV, KodMezo, NevMezo) "
                        "VALUES ('PTell_Kodtabla', 'ID FROM KodTabla; --', 'Ertek')"));
    // What sets this row apart from the two above is KOD_MODOSITHATO = 0. It still counts as a
    // catalogue row, so only beallitas comes back empty.
    exec(QStringLiteral("INSERT INTO KodTabla (KOD_TABLANEV, KodMezo, NevMezo, KOD_MODOSITHATO) "
                        "VALUES ('CimOrszag', 'OrszagID', 'OrszagNev', 0)"));
    const Case cases[] = {
        {"proba", true, true}, // another letter case
        {"Prob_", false, false}, // no pattern: "_" and "%" are plain characters
        {"%", false, false},
        {"Nincsilyen", true, false}, // the table is not in the schema
        {"PTell_Kodtabla", true, false}, // the key column is not in the table
        {"CimOrszag", true, false}, // its only row gives no settings
        {"AdmUser", false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.table);
        EXPECT_EQ(s.hasCatalogueRow(QString::fromUtf8(c.table)), c.catalogued);
        EXPECT_EQ(s.beallitas(QString::fromUtf8(c.table)).has_value(), c.settings);
    }
}

TEST_P(KodTablaServiceTest, TheConditionGoesOnANewLineAfterAndOrWhere)
{
    struct Case {
        const char *sql, *condition, *expected;
    };
    // The word WHERE is recognised in any letter case, and the statement's own text is kept as
    // written: "where ID < 5" stays in lower case while the added line starts with "AND". The
    // condition is trimmed, and a blank one leaves the statement unchanged, without a trailing
    // newline.
    const Case cases[] = {
        {"SELECT ID FROM T", "ID > 1", "SELECT ID FROM T\nWHERE ID > 1"},
        {"SELECT ID FROM T WHERE ID < 5", "ID > 1", "SELECT ID FROM T WHERE ID < 5\nAND ID > 1"},
        {"SELECT ID FROM T where ID < 5", "  ID > 1 ", "SELECT ID FROM T where ID < 5\nAND ID > 1"},
        {"SELECT ID FROM T WhErE ID < 5", "ID > 1", "SELECT ID FROM T WhErE ID < 5\nAND ID > 1"},
        {"SELECT ID FROM T", "   ", "SELECT ID FROM T"},
        {"SELECT ID FROM T", "", "SELECT ID FROM T"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(KodTablaService::appendCondition(QString::fromUtf8(c.sql), QString::fromUtf8(c.condition)),
                  QString::fromUtf8(c.expected));
    }
}

TEST_P(KodTablaServiceTest, TheListStatementRunsPairedAndUnpairedWithItsCondition)
{
    const int ptell = addPTell(QStringLiteral("Egy"), QStringLiteral("PROBA"));
    // The condition counts on Barack getting ID 2 as the second row inserted, so the lists below
    // hold only Alma and Citrom.
    addProba({QStringLiteral("Alma"), QStringLiteral("Barack"), QStringLiteral("Citrom")}, QStringLiteral("ID <> 2"));
    exec(QStringLiteral("UPDATE Proba SET PTellKodID = ? WHERE MEGNEVEZES = 'Citrom'"), {ptell});
    KodTablaService s(conn());
    auto b = s.beallitas(QStringLiteral("Proba"));
    ASSERT_TRUE(b);
    // Columns are read by position: 1 is the name, 2 the paired flag as a number, 3 the pairing ID
    // with null written as "-". ORDER BY is added here to fix the row order, so listSql must not
    // end in an ORDER BY of its own.
    const auto rows = [&](const QString &sql) {
        QSqlQuery q(conn());
        EXPECT_TRUE(q.exec(sql + QStringLiteral(" ORDER BY 1"))) << q.lastError().text().toStdString();
        QStringList out;
        while (q.next())
            out << QStringLiteral("%1:%2:%3")
                       .arg(q.value(1).toString())
                       .arg(q.value(2).toInt())
                       .arg(q.value(3).isNull() ? QStringLiteral("-") : q.value(3).toString());
        return out;
    };
    EXPECT_EQ(rows(s.listSql(*b)), (QStringList{QStringLiteral("Alma:0:-"), QStringLiteral("Citrom:1:%1").arg(ptell)}));
    // Without a dictionary type the unpaired statement is built. Citrom still has its PTellKodID
    // in the table, yet must list as 0 and "-", and the columns must keep their positions for the
    // reader above.
    b->szotarTipus.clear();
    EXPECT_EQ(rows(s.listSql(*b)), (QStringList{QStringLiteral("Alma:0:-"), QStringLiteral("Citrom:0:-")}));
}

TEST_P(KodTablaServiceTest, CountryNamesCompareExactlyAndDuplicatesSkipTheOwnRow)
{
    exec(QStringLiteral("INSERT INTO CimOrszag (OrszagKod, OrszagNev) VALUES ('HU', 'Magyarország')"));
    KodTablaService s(conn());
    struct Case {
        const char *name;
        bool country;
    };
    // Only the first name matches the stored text. Databases may ignore letter case or trailing
    // spaces in a plain comparison, and LIKE would accept "_" and "%", so each of these is tried.
    const Case cases[] = {
        {"Magyarország", true},  {"magyarország", false}, {"MAGYARORSZÁG", false},
        {"Magyarorsz_g", false}, {"Magyar%", false},      {"Magyarország ", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(s.isOrszagNev(QString::fromUtf8(c.name)), c.country);
    }

    addProba({QStringLiteral("Alma"), QStringLiteral("Barack")});
    const auto b = s.beallitas(QStringLiteral("Proba"));
    ASSERT_TRUE(b);
    const QVariant alma = value(QStringLiteral("SELECT ID FROM Proba WHERE MEGNEVEZES = 'Alma'"));
    // A null key stands for a new record: there is no own row to leave out of the duplicate
    // search.
    const QVariant none(QMetaType(QMetaType::Int));
    EXPECT_TRUE(s.hasNev(*b, QStringLiteral("Alma"), none));
    // With Alma's own key the only match is the row itself, so saving it under an unchanged name
    // is no duplicate. Barack, checked next with the same key, belongs to another row and is
    // reported.
    EXPECT_FALSE(s.hasNev(*b, QStringLiteral("Alma"), alma));
    EXPECT_TRUE(s.hasNev(*b, QStringLiteral("Barack"), alma));
    EXPECT_FALSE(s.hasNev(*b, QStringLiteral("Alm_"), none));
    EXPECT_FALSE(s.hasNev(*b, QStringLiteral("Körte"), none));
}

KALVORA_DB_TEST_SUITE(KodTablaServiceTest);
