// The group registration wizard's working tables without the window: filling, choosing and
// unchoosing one row, choosing and unchoosing a filtered list, renumbering, the summary's
// counts and rule, and two wizards on one connection and on two kept apart.

#include "IktatasTestSupport.h"

#include "common/model/lists/ListFilter.h"
#include "platform/data/SqlRun.h"
#include "registry/model/registration/CsoportosiktatasService.h"
#include "platform/data/SqlParams.h"

#include <QMap>

// Drives the service behind the group registration wizard and checks its working tables both
// through its own methods and by direct SQL. Apart from the check of the static summary rule, the
// tests follow one path: construct the service on a connection, let Letrehoz create and fill the
// tables, choose rows with Valt, Mindet or Egyiksem, then compare keys and positions. Letrehoz has
// to run before anything else, because the table names and rows come from it, and the tables are
// gone after Torol. Persons and legal persons share one signed key, a legal person's being
// negative.
class CsoportosiktatasServiceTest : public IktatasDbTest {
protected:
    void SetUp() override
    {
        IktatasDbTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be asked for here before the inserts use the connection.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Persons already present are removed, so that the totals of six persons and seven rows
        // rest on the inserts below alone.
        runTestSql(conn, str("DELETE FROM SzeUgyfel"));
        for (const char *nev : {"Kiss", "Nagy", "Tóth", "Varga", "Szabó", "Szűcs"}) {
            runTestSql(conn, str("INSERT INTO SzeUgyfel (UgyfelNev) VALUES (?)"), {str(nev)});
            ugyfelek.insert(str(nev), lastId(str("SzeUgyfel"), str("UgyfelID")));
        }
        runTestSql(conn, str("INSERT INTO JogiSzemely (Nev) VALUES ('Vízmű Zrt.')"));
        // The key is negated because both kinds stand in one table: UgyfelID 1 and JogiSzemelyID 1
        // become 1 and -1 and cannot collide.
        jogi = -lastId(str("JogiSzemely"), str("JogiSzemelyID"));
        for (int n = 1; n <= 4; ++n)
            foszamok << addCase(2026, sav, n);
        // Two cases that must stay out of the wizard's list: one of the same year in another book,
        // one of the same band in 2025. Six cases exist, four of them belong to the list.
        int masikKonyv = 0;
        const int masikSav = addBookWithBand(2026, str("MK"), 901, &masikKonyv);
        addCase(2026, masikSav, 1);
        addCase(2025, sav, 9);
    }

    qint64 u(const char *nev) const { return ugyfelek.value(str(nev)); }

    // KozosID -> position of every chosen person.
    QMap<qint64, int> poziciok(const CsoportosiktatasService &s, const CsoportosTabla &t)
    {
        QMap<qint64, int> out;
        QSqlQuery q = runStatement(conn, str("SELECT %1, sorszam FROM %2 WHERE kijelol = 1").arg(t.kulcs, t.nev));
        while (q.next())
            out.insert(q.value(0).toLongLong(), q.value(1).toInt());
        // The map holds one entry per key, so a key chosen twice would make its size differ from
        // the service's own count.
        EXPECT_EQ(out.size(), s.Kijelolt(t));
        return out;
    }

    static ListFilter nevSzuro(const QString &szoveg)
    {
        ListFilter f;
        f.addTyped(FieldKind::String, str("C.Nev"), str("Ügyfelek neve"), szoveg);
        return f;
    }

    static QString nevSorrend() { return str("C.Nev ASC"); }

    QMap<QString, qint64> ugyfelek;
    qint64 jogi = 0;
    QList<qint64> foszamok;
};

// Seven rows are six persons and one legal person. The cases start unchosen, which is kijelol 0
// together with sorszam 0. After Torol a query on either table has to throw, which shows that the
// tables themselves are gone and not just their rows.
TEST_P(CsoportosiktatasServiceTest, TheTablesHoldEveryPersonAndTheCasesOfTheBookAndYearAndGoAtClose)
{
    CsoportosiktatasService s(conn);
    s.Letrehoz(konyv, 2026);
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM %1").arg(s.Ugyfelek().nev)).toInt(), 7);
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM %1 WHERE kijelol = 0 AND sorszam = 0").arg(s.Foszamok().nev)).toInt(), 4);
    // The case list reads the book's cases of the year only.
    QSqlQuery q = runStatement(conn, parseSql(s.Foszamok().listaSql()).sql, {2026, konyv});
    int sorok = 0;
    while (q.next())
        ++sorok;
    EXPECT_EQ(sorok, 4);
    s.Torol();
    EXPECT_THROW(runScalar(conn, str("SELECT COUNT(*) FROM %1").arg(s.Ugyfelek().nev)), DatasetError);
    EXPECT_THROW(runScalar(conn, str("SELECT COUNT(*) FROM %1").arg(s.Foszamok().nev)), DatasetError);
}

TEST_P(CsoportosiktatasServiceTest, ChoosingAndUnchoosingKeepsPositionsInTheOrderOfChoosing)
{
    CsoportosiktatasService s(conn);
    s.Letrehoz(konyv, 2026);
    const CsoportosTabla &t = s.Ugyfelek();
    for (const char *nev : {"Kiss", "Nagy", "Tóth", "Varga"})
        s.Valt(t, u(nev));
    // Valt turns the choice round, so the second call takes Nagy out of position 2 and the later
    // rows move up: Tóth from 3 to 2, Varga from 4 to 3.
    s.Valt(t, u("Nagy"));
    EXPECT_EQ(poziciok(s, t), (QMap<qint64, int>{{u("Kiss"), 1}, {u("Tóth"), 2}, {u("Varga"), 3}}));
    EXPECT_EQ(s.UtolsoSorszam(t), 3);
    // Chosen again, Nagy goes to the end with 3 + 1 = 4 and does not get the old position back.
    s.Valt(t, u("Nagy"));
    EXPECT_EQ(poziciok(s, t).value(u("Nagy")), 4);
    EXPECT_EQ(s.KijeloltKulcsok(t), (QList<qint64>{u("Kiss"), u("Tóth"), u("Varga"), u("Nagy")}));
    // A key not in the table changes nothing.
    s.Valt(t, 999999);
    EXPECT_EQ(s.Kijelolt(t), 4);
}

TEST_P(CsoportosiktatasServiceTest, ChoosingAFilteredListGivesItsRowsTheNextPositionsAndLeavesTheRestAlone)
{
    CsoportosiktatasService s(conn);
    s.Letrehoz(konyv, 2026);
    const CsoportosTabla &t = s.Ugyfelek();
    s.Valt(t, u("Varga"));
    s.Valt(t, u("Szűcs"));
    // "Sz": Szabó and Szűcs in the list's order, Szűcs again though chosen; Varga keeps 1.
    s.Mindet(t, nevSzuro(str("sz")), nevSorrend());
    EXPECT_EQ(poziciok(s, t), (QMap<qint64, int>{{u("Varga"), 1}, {u("Szabó"), 3}, {u("Szűcs"), 4}}));
    // The next position follows the highest one, not the count: three rows are chosen, but the
    // last position is 4, so Kiss gets 5. The gap left at 2 stays until something renumbers.
    s.Valt(t, u("Kiss"));
    EXPECT_EQ(poziciok(s, t).value(u("Kiss")), 5);
    // Unchoosing the filtered rows renumbers the rest.
    s.Egyiksem(t, nevSzuro(str("Sz")));
    EXPECT_EQ(poziciok(s, t), (QMap<qint64, int>{{u("Varga"), 1}, {u("Kiss"), 2}}));
    // Without a filter every person, the legal person too, in the list's order after the last.
    s.Mindet(t, ListFilter(), nevSorrend());
    EXPECT_EQ(s.Kijelolt(t), 7);
    EXPECT_EQ(s.KijeloltKulcsok(t),
              (QList<qint64>{u("Kiss"), u("Nagy"), u("Szabó"), u("Szűcs"), u("Tóth"), u("Varga"), jogi}));
    // With no filter Egyiksem empties the whole choice, and the last position falls back to 0, so
    // the next choice would start from 1 again.
    s.Egyiksem(t, ListFilter());
    EXPECT_EQ(s.Kijelolt(t), 0);
    EXPECT_EQ(s.UtolsoSorszam(t), 0);
}

TEST_P(CsoportosiktatasServiceTest, FilterTextIsBoundAndNeverChangesTheStatement)
{
    CsoportosiktatasService s(conn);
    s.Letrehoz(konyv, 2026);
    const CsoportosTabla &t = s.Ugyfelek();
    // Quotes, a statement separator and the LIKE wildcards must all be taken as plain characters.
    // No name contains them, so nothing is chosen; a working % or _ would have chosen all seven
    // rows.
    for (const char *szoveg : {"x' OR '1'='1", "%", "_", "'; DELETE FROM SzeUgyfel; --"}) {
        SCOPED_TRACE(szoveg);
        s.Mindet(t, nevSzuro(str(szoveg)), nevSorrend());
        EXPECT_EQ(s.Kijelolt(t), 0);
    }
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM SzeUgyfel")).toInt(), 6);
}

TEST_P(CsoportosiktatasServiceTest, CasesAreChosenAndRenumberedOverTheBooksListOnly)
{
    CsoportosiktatasService s(conn);
    s.Letrehoz(konyv, 2026);
    const CsoportosTabla &t = s.Foszamok();
    // The index is one less than the case number: foszamok[2] is case 3 and takes position 1. The
    // filter then matches cases 4 and 3, which get 2 and 3 in descending order, leaving 1 unused
    // until Szamoz closes the gap.
    s.Valt(t, foszamok[2]);
    ListFilter nagyobb;
    nagyobb.addTyped(FieldKind::Integer, str("F.IFFoszam"), str("Főszám"), str(">2"));
    s.Mindet(t, nagyobb, str("F.IFFoszam DESC"));
    EXPECT_EQ(s.KijeloltKulcsok(t), (QList<qint64>{foszamok[3], foszamok[2]}));
    EXPECT_EQ(poziciok(s, t), (QMap<qint64, int>{{foszamok[3], 2}, {foszamok[2], 3}}));
    s.Szamoz(t);
    EXPECT_EQ(poziciok(s, t), (QMap<qint64, int>{{foszamok[3], 1}, {foszamok[2], 2}}));
    s.Mindet(t, ListFilter(), str("A.sorszam ASC"));
    // Unchosen rows (position 0) first in case order, then the chosen ones in their order.
    EXPECT_EQ(s.KijeloltKulcsok(t), (QList<qint64>{foszamok[0], foszamok[1], foszamok[3], foszamok[2]}));
    ListFilter egy;
    egy.addTyped(FieldKind::Integer, str("F.IFFoszam"), str("Főszám"), str("1"));
    s.Egyiksem(t, egy);
    EXPECT_EQ(s.KijeloltKulcsok(t), (QList<qint64>{foszamok[1], foszamok[3], foszamok[2]}));
    EXPECT_EQ(s.UtolsoSorszam(t), 3);
}

TEST_P(CsoportosiktatasServiceTest, PersonsRecordedMeanwhileBecomeChoosableUnchosenAndTheCountsSplitByKind)
{
    CsoportosiktatasService s(conn);
    s.Letrehoz(konyv, 2026);
    const CsoportosTabla &t = s.Ugyfelek();
    s.Valt(t, u("Kiss"));
    s.Valt(t, u("Nagy"));
    s.Valt(t, jogi);
    EXPECT_EQ(s.KijeloltUgyfelek(false), 2);
    EXPECT_EQ(s.KijeloltUgyfelek(true), 1);
    EXPECT_EQ(CsoportosSzoveg::KijeloltDb(2), str("2 db ügyfél kijelölve."));
    runTestSql(conn, str("INSERT INTO SzeUgyfel (UgyfelNev) VALUES ('Új Ügyfél')"));
    // The first call adds the one new person and returns 1, the second finds nobody new and
    // returns 0. The new row makes 8 in the table but leaves the three choices as they were.
    EXPECT_EQ(s.UjSzemelyek(), 1);
    EXPECT_EQ(s.UjSzemelyek(), 0);
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM %1").arg(t.nev)).toInt(), 8);
    EXPECT_EQ(s.Kijelolt(t), 3);
    // A chosen person removed from the address view no longer counts for the summary.
    EXPECT_EQ(s.KijeloltCimViewban(), 3);
    runTestSql(conn, str("DELETE FROM SzeUgyfel WHERE UgyfelID = ?"), {u("Nagy")});
    EXPECT_EQ(s.KijeloltCimViewban(), 2);
}

TEST_P(CsoportosiktatasServiceTest, TheSummarysNextNeedsPersonsOrImportRowsWithAUnitAndInMode2ACase)
{
    struct Eset {
        int mod, ugyfel, import;
        qint64 szerv;
        int foszam;
        bool tovabb;
    };
    // The pairs to compare are import rows without a unit (refused) and with unit 5 (accepted),
    // and in mode 2 three persons without a case (refused) and a case without persons (accepted).
    const Eset esetek[] = {
        {1, 1, 0, 0, 0, true},  {1, 0, 0, 5, 0, false}, {1, 0, 2, 0, 0, false}, {1, 0, 2, 5, 0, true},
        {3, 2, 0, 0, 0, true},  {3, 0, 1, 5, 0, true},  {2, 3, 0, 5, 0, false}, {2, 0, 0, 0, 1, true},
    };
    for (const Eset &e : esetek)
        EXPECT_EQ(CsoportosiktatasService::OsszegzesTovabb(e.mod, e.ugyfel, e.import, e.szerv, e.foszam), e.tovabb)
            << e.mod << " " << e.ugyfel << " " << e.import << " " << e.szerv << " " << e.foszam;
}

TEST_P(CsoportosiktatasServiceTest, TwoWizardsOnOneConnectionAndOneOnAnotherKeepTheirChoicesApart)
{
    CsoportosiktatasService a(conn), b(conn);
    a.Letrehoz(konyv, 2026);
    b.Letrehoz(konyv, 2026);
    EXPECT_NE(a.Ugyfelek().nev, b.Ugyfelek().nev);
    a.Valt(a.Ugyfelek(), u("Kiss"));
    b.Valt(b.Ugyfelek(), u("Nagy"));
    b.Valt(b.Ugyfelek(), u("Tóth"));

    // The named connection has to be open before the third service is made, since
    // QSqlDatabase::database finds it by that name.
    ASSERT_TRUE(db->open(str("csoportos_masik")));
    CsoportosiktatasService c(QSqlDatabase::database(str("csoportos_masik")));
    c.Letrehoz(konyv, 2026);
    c.Mindet(c.Ugyfelek(), ListFilter(), nevSorrend());
    EXPECT_EQ(c.Kijelolt(c.Ugyfelek()), 7);

    EXPECT_EQ(a.KijeloltKulcsok(a.Ugyfelek()), QList<qint64>{u("Kiss")});
    EXPECT_EQ(b.KijeloltKulcsok(b.Ugyfelek()), (QList<qint64>{u("Nagy"), u("Tóth")}));
    // Dropping the first wizard's tables must leave those of the second untouched, although both
    // live on the same connection.
    a.Torol();
    EXPECT_EQ(b.Kijelolt(b.Ugyfelek()), 2);
    c.Torol();
    b.Torol();
}

KALVORA_DB_TEST_SUITE(CsoportosiktatasServiceTest);
