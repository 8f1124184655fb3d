// The rules of the printed payment lists: numbering with the summary lines at page ends and
// group footers, the deduction block and its summary, the signature band, the remark texts and
// the ordered signature captions; on both engines the deduction lines of a run's items read in
// one statement.

#include "payments/model/lists/KifizetesiJegyzek.h"
#include "payments/model/splits/PugyBontas.h"
#include "platform/settings/SettingsKey.h"
#include "tests/payments/PugyTestDb.h"
#include "tests/support/TestSettingsFolder.h"

#include <gtest/gtest.h>

using namespace KifizetesiJegyzek;

namespace {

Currency ft(qint64 forint)
{
    return Currency::fromInt(forint);
}

// Prints n items of the current group, the page ending after `pageAfter` items painted (0: no
// page end); the item after them is numbered before the page ends, as a band that does not fit.
void items(Szamozas &s, int n, qint64 each, int pageAfter = 0, const QString &page = QString())
{
    // With n = 31 and pageAfter = 23, item 24 has been numbered by tetel() when oldalVege() runs,
    // but tetelNyomtatva() has not yet followed, so the page must close at item 23. Calling the
    // page end after tetelNyomtatva() would count item 24 on the wrong page.
    for (int i = 1; i <= n; ++i) {
        s.tetel(ft(each));
        if (i == pageAfter + 1 && pageAfter > 0)
            s.oldalVege(page);
        s.tetelNyomtatva();
    }
}

} // namespace

// The first group uses numbers 1 to 3. The next tetel() therefore returns 1 when numbering
// restarts with the group header, and 4 when it runs on through the list.
TEST(KifizetesiJegyzekSzamozas, NumberingRestartsPerGroupOnlyWhenAsked)
{
    for (bool ujra : {false, true}) {
        SCOPED_TRACE(ujra);
        Szamozas s(ujra);
        s.kezdes();
        s.csoportFejlec(QStringLiteral("Rendszeres"));
        items(s, 3, 100);
        s.csoportLablec(QStringLiteral("Oldal: 1"), QStringLiteral("300"), QStringLiteral("Ft"));
        s.csoportFejlec(QStringLiteral("Eseti"));
        EXPECT_EQ(s.tetel(ft(5)), ujra ? 1 : 4);
    }
}

// Page 1 closes at item 23 with 23 × 1000 = 23 000. The second line shows the group's whole 31
// 000, not the 8 000 of its own eight items, because the amount is carried over the page break
// within a group.
TEST(KifizetesiJegyzekSzamozas, AGroupOverTwoPagesGivesTwoLinesWithTheRunningTotal)
{
    Szamozas s(true);
    s.kezdes();
    s.csoportFejlec(QStringLiteral("Rendszeres"));
    items(s, 31, 1000, 23, QStringLiteral("Oldal: 1"));
    // The footer supplies the amount and the currency as ready text, and both appear unchanged in
    // the last summary line. The line made by the earlier page end had only the counted sum to
    // show.
    s.csoportLablec(QStringLiteral("Oldal: 2"), QStringLiteral("31 000"), QStringLiteral("Ft"));
    // A page end with nothing printed since the last line adds none.
    s.oldalVege(QStringLiteral("Oldal: 2"));
    EXPECT_EQ(s.oldalak(),
              (QStringList{QStringLiteral("Oldal: 1     Rendszeres, "), QStringLiteral("Oldal: 2     Rendszeres, ")}));
    EXPECT_EQ(
        s.tartomanyok(),
        (QStringList{QStringLiteral("1. - 23. tételek összesen "), QStringLiteral("24. - 31. tételek összesen ")}));
    // Before the first group footer there is no currency text yet.
    EXPECT_EQ(s.osszegek(), (QStringList{QStringLiteral("23 000 "), QStringLiteral("31 000 Ft")}));
}

// Three closings run here, a footer, a page end and another footer, yet only two lines may result.
// Items 3 and 4 must not be summed twice when the page breaks just before their footer. Numbering
// runs on over the groups, while the amount starts afresh: 2 × 7 = 14, not 34.
TEST(KifizetesiJegyzekSzamozas, APageEndingBeforeTheFooterStartsTheNextRangeAfterTheLastItem)
{
    Szamozas s(false);
    s.kezdes();
    s.csoportFejlec(QStringLiteral("A"));
    items(s, 2, 10);
    s.csoportLablec(QStringLiteral("Oldal: 1"), QStringLiteral("20"), QStringLiteral("Ft"));
    s.csoportFejlec(QStringLiteral("B"));
    items(s, 2, 7);
    // The page ends between the last item and the group footer: nothing was numbered ahead.
    s.oldalVege(QStringLiteral("Oldal: 1"));
    s.csoportLablec(QStringLiteral("Oldal: 2"), QStringLiteral("14"), QStringLiteral("Ft"));
    EXPECT_EQ(s.tartomanyok(),
              (QStringList{QStringLiteral("1. - 2. tételek összesen "), QStringLiteral("3. - 4. tételek összesen ")}));
    EXPECT_EQ(s.osszegek(), (QStringList{QStringLiteral("20 Ft"), QStringLiteral("14 Ft")}));
}

// A raw Currency value counts ten-thousandths, so 12345000 is 1234.5 and 12345600 is 1234.56.
// Trailing zeros of the fraction are dropped, together with the comma when nothing is left after
// it.
TEST(KifizetesiJegyzekSzamozas, AmountsShowUpToTwoDecimals)
{
    const struct {
        Currency c;
        const char *text;
    } cases[] = {{ft(1234567), "1 234 567"},
                 {Currency::fromRaw(12345000), "1 234,5"},
                 {Currency::fromRaw(12345600), "1 234,56"},
                 {ft(0), "0"}};
    for (const auto &c : cases)
        EXPECT_EQ(OsszegSzoveg(c.c), QString::fromUtf8(c.text));
}

// The block under an item aligns its amounts to the right and ends with a line of one space as a
// gap. The summary pads the amounts on the right instead, and adds up equal titles.
TEST(KifizetesiJegyzekLevonas, TheBlockPadsEachLineAndTheSummaryKeepsEveryTitle)
{
    const QList<LevonasSor> sorok{{QStringLiteral("Vízmű"), ft(3600)}, {QStringLiteral("Gázmű"), ft(4000)}};
    EXPECT_EQ(LevonasBlokk(sorok),
              (QStringList{QStringLiteral("Levonások:"), QStringLiteral("     Vízmű                    :    3600"),
                           QStringLiteral("     Gázmű                    :    4000"), QStringLiteral(" ")}));
    // An item without deductions gets no block at all, not even the heading or the closing gap
    // line.
    EXPECT_TRUE(LevonasBlokk({}).isEmpty());

    LevonasOsszesito o;
    EXPECT_TRUE(o.sorok().isEmpty());
    o.add(sorok);
    o.add({{QStringLiteral("Gázmű"), ft(1000)}});
    // With these 35 further titles the summary holds 37, after the heading line. Gázmű came twice
    // and still takes one line, 4000 + 1000 = 5000, at the place where it first appeared.
    for (int i = 1; i <= 35; ++i)
        o.add({{QStringLiteral("Jogcím %1").arg(i), ft(i)}});
    const QStringList lines = o.sorok();
    ASSERT_EQ(lines.size(), 1 + 2 + 35);
    EXPECT_EQ(lines[0], QStringLiteral("Levonások összesítése"));
    EXPECT_EQ(lines[1], QStringLiteral("     Vízmű                    : 3600      "));
    EXPECT_EQ(lines[2], QStringLiteral("     Gázmű                    : 5000      "));
    EXPECT_EQ(lines.last(), QStringLiteral("     Jogcím 35                : 35        "));
}

// Captions stand three to a row: one to three need 60, and the fourth opens a second row that adds
// 48, giving 108. Without captions the band takes no height.
TEST(KifizetesiJegyzekAlairas, TheBandHeightFollowsTheRowsUsed)
{
    const int heights[] = {0, 60, 60, 60, 108, 108, 108};
    for (int n = 0; n <= 6; ++n)
        EXPECT_EQ(AlairasSavMagassag(n), heights[n]) << n;
}

// The handover text puts "; " after each remark that has text, so it also ends with the separator.
// The dispatch text puts "; " between its three places whether filled or not, so three empty
// remarks still give two separators and the position of each remark can be told.
TEST(KifizetesiJegyzekKozlemeny, HandoverSkipsEmptyRemarksDispatchKeepsThem)
{
    const QString e;
    const QString a = QStringLiteral("Lakbér"), b = QStringLiteral("Október");
    EXPECT_EQ(AtadoKozlemeny(e, e, e), QString());
    EXPECT_EQ(AtadoKozlemeny(a, e, b), QStringLiteral("Lakbér; Október; "));
    EXPECT_EQ(FeladoKozlemeny(e, e, e), QStringLiteral("; ; "));
    EXPECT_EQ(FeladoKozlemeny(a, e, b), QStringLiteral("Lakbér; ; Október"));
}

// The four starting captions, all checked, are returned only while nothing has been saved for the
// section. Once a list is saved it replaces them whole, so a deleted caption must not be filled in
// again from the defaults.
TEST(KifizetesiJegyzekAlairas, CaptionsKeepTheUsersOrderAndADeletedOneStaysAway)
{
    TestSettingsFolder folder;
    const QString section = QStringLiteral("TfrmPugyUtalas");
    {
        SettingsKey key = SettingsKey::program(QStringLiteral("Pénzügy"));
        QList<Alairas> kezdo = AlairasokBetoltese(key, section);
        ASSERT_EQ(kezdo.size(), 4);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(kezdo[i], (Alairas{KezdoAlairasok[i], true}));
        // Deleted, reordered, one unchecked, one new.
        QList<Alairas> sajat{{QStringLiteral("Zárta"), false}, kezdo[2], {QStringLiteral("Átadta"), true}};
        AlairasokMentese(key, section, sajat);
        // The block's key is flushed and destroyed here, so the next block reads through a new key
        // and shows that order and check marks were really stored, not just held in memory.
        ASSERT_TRUE(key.sync());
    }
    {
        SettingsKey key = SettingsKey::program(QStringLiteral("Pénzügy"));
        EXPECT_EQ(AlairasokBetoltese(key, section),
                  (QList<Alairas>{{QStringLiteral("Zárta"), false},
                                  {KezdoAlairasok[2], true},
                                  {QStringLiteral("Átadta"), true}}));
        // An emptied list stays empty.
        AlairasokMentese(key, section, {});
        // An empty saved list has to be told apart from a section never saved. If the two read
        // alike, the four starting captions would come back after the user removed them all.
        EXPECT_TRUE(AlairasokBetoltese(key, section).isEmpty());
        // The other run window's list is its own.
        EXPECT_EQ(AlairasokBetoltese(key, QStringLiteral("TfrmPugyUtalasOsszevont")).size(), 4);
    }
}

class KifizetesiJegyzekDb : public PugyDbTest {
protected:
    KifizetesiJegyzekDb()
        : PugyDbTest(QStringLiteral("kifjegyzek"))
    {
    }
    // The item's split rows replaced by the given ones.
    void bontas(int pugy, const QList<std::pair<int, qint64>> &sorok)
    {
        // The old split rows go first, so that a test's expectations rest on the given rows alone
        // and not on those already made for the item.
        runTestSql(conn, QStringLiteral("DELETE FROM PugyPenzugyBontas WHERE PugyID = ?"), {pugy});
        for (const auto &[jogcim, osszeg] : sorok)
            runTestSql(
                conn, QStringLiteral("INSERT INTO PugyPenzugyBontas (PugyID, BontasJogcimID, Osszeg) VALUES (?, ?, ?)"),
                {pugy, jogcim, money(osszeg)});
    }
};

// Item a splits into 42400 + 3600 + 4000 = 50000, and only the last two parts are deductions. The
// row under UgyfelnekJogcim is the payee's own share and must be left out wherever it stands among
// the rows, as items a and c show.
TEST_P(KifizetesiJegyzekDb, DeductionLinesOfAllItemsComeKeyedByItemWithoutThePayeesShare)
{
    const int a = tetel(QDate(2025, 10, 5), 50000);
    const int b = tetel(QDate(2025, 11, 5), 30000);
    const int c = tetel(QDate(2025, 12, 5), 20000);
    bontas(a, {{PugyBontas::UgyfelnekJogcim, 42400}, {m_lakber, 3600}, {m_tartas, 4000}});
    bontas(b, {{PugyBontas::UgyfelnekJogcim, 30000}});
    bontas(c, {{m_tartas, 1500}, {PugyBontas::UgyfelnekJogcim, 18500}});
    const auto sorok = LevonasSorok(conn, {a, b, c});
    ASSERT_EQ(sorok.size(), 2);
    ASSERT_EQ(sorok.value(a).size(), 2);
    EXPECT_EQ(sorok.value(a)[0].jogcim, QStringLiteral("Lakbér"));
    EXPECT_EQ(sorok.value(a)[0].osszeg, ft(3600));
    EXPECT_EQ(sorok.value(a)[1].jogcim, QStringLiteral("Tartásdíj"));
    EXPECT_EQ(sorok.value(a)[1].osszeg, ft(4000));
    // An item with only the payee's share has no key in the result, so callers must treat a
    // missing key as "no deductions".
    EXPECT_FALSE(sorok.contains(b));
    ASSERT_EQ(sorok.value(c).size(), 1);
    EXPECT_EQ(sorok.value(c)[0].osszeg, ft(1500));
    EXPECT_TRUE(LevonasSorok(conn, {}).isEmpty());
}

// The 1203 made-up ids only fill up the list. The real item is put last, so its row is found only
// if the final, partly filled portion of the ids is read too.
TEST_P(KifizetesiJegyzekDb, MoreItemsThanOneStatementBindsAreAllRead)
{
    QList<qint64> ids;
    for (int i = 0; i < 1203; ++i)
        ids << 900000 + i;
    const int a = tetel(QDate(2025, 10, 5), 50000);
    bontas(a, {{m_lakber, 100}});
    ids << a;
    EXPECT_EQ(LevonasSorok(conn, ids).value(a).size(), 1);
}

// Options that were never stored read as the defaults. The flag passed as the last argument marks
// the summed window: reading the same stored section with it gives ellatasbanReszesul as false
// although true was saved, with the other options unchanged.
TEST(KifizetesiJegyzekBeallitas, OptionsStayPerWindowAndTheSummedWindowHasNoBeneficiaryLine)
{
    TestSettingsFolder folder;
    SettingsKey key = SettingsKey::program(QStringLiteral("Pénzügy"));
    EXPECT_EQ(JegyzekOpciok::olvas(key, QStringLiteral("TfrmPugyUtalas"), false), JegyzekOpciok());
    JegyzekOpciok o;
    o.atvevoNeveBold = o.forceNewPage = o.signList = o.ellatasbanReszesul = true;
    o.sorkoz = 6;
    o.ir(key, QStringLiteral("TfrmPugyUtalas"), false);
    EXPECT_EQ(JegyzekOpciok::olvas(key, QStringLiteral("TfrmPugyUtalas"), false), o);
    JegyzekOpciok osszesitett = o;
    osszesitett.ellatasbanReszesul = false;
    EXPECT_EQ(JegyzekOpciok::olvas(key, QStringLiteral("TfrmPugyUtalas"), true), osszesitett);
    // A spacing out of the list reads as the nearest one offered.
    key.writeInteger(QStringLiteral("TfrmPugyUtalas"), QStringLiteral("TetelSorkoz"), 9);
    EXPECT_EQ(JegyzekOpciok::olvas(key, QStringLiteral("TfrmPugyUtalas"), false).sorkoz, SorkozMax);
    // The lists take the checked captions in order.
    const Beallitasok b = Beallitasok::of(o, {{QStringLiteral("A"), true}, {QStringLiteral("B"), false}, {QStringLiteral("C"), true}});
    EXPECT_EQ(b.alairasok, (QStringList{QStringLiteral("A"), QStringLiteral("C")}));
    EXPECT_TRUE(b.alairas && b.ujOldal && b.felkover && b.ellatasban);
    EXPECT_EQ(b.sorkoz, 6);
    EXPECT_EQ(b.osszegMezo, PugyRun::KerekitettMezo);
}

// Both ends of the date range count: the items due on 1 and 31 October are in, 3000 + 2000 = 5000.
// The 500 due on 1 November and the 700 claimed by the next run stay out.
TEST_P(KifizetesiJegyzekDb, TheHandoverTakeoverRowsAreTheRunsOwnInTheRangeWithTheirPayeesSums)
{
    const qint64 run = 8101;
    // Makes an item, redirects it to Nagy Anna and claims its split row for the given run. The
    // claim ties the row to a run, so without it the item would belong to none.
    const auto sor = [&](int felv, const QDate &due, qint64 forint, qint64 futas) {
        const int pugy = tetel(felv, due, ft(forint));
        runTestSql(conn, QStringLiteral("UPDATE PugyPenzugy SET CimzettUgyfelID = ? WHERE PugyID = ?"), {m_nagy, pugy});
        const qint64 b = one(QStringLiteral("SELECT PugyBontasID FROM PugyPenzugyBontas WHERE PugyID = ?"), {pugy}).toLongLong();
        EXPECT_EQ(PugyRun::PugyRunClaim(conn, futas, 1, {b}).sajat.size(), 1);
        return pugy;
    };
    // Kiss Béla's two grants paid to Nagy Anna in October, one in November, one of another run.
    sor(m_felv, QDate(2025, 10, 1), 3000, run);
    sor(felvetel(m_kiss), QDate(2025, 10, 31), 2000, run);
    sor(felvetel(m_kiss), QDate(2025, 11, 1), 500, run);
    sor(felvetel(m_kiss), QDate(2025, 10, 15), 700, run + 1);
    const QList<AtaAtvSor> sorok = AtaAtvSorok(conn, run, QDate(2025, 10, 1), QDate(2025, 10, 31));
    ASSERT_EQ(sorok.size(), 2);
    for (const AtaAtvSor &s : sorok) {
        EXPECT_EQ(s.cimzettUgyfelId, m_nagy);
        EXPECT_EQ(s.cimzettUgyfelNev, QStringLiteral("Nagy Anna"));
        EXPECT_EQ(s.ugyfelNev, QStringLiteral("Kiss Béla"));
        EXPECT_EQ(s.kepvszul, QDate(1960, 5, 4));
    }
    // The amounts are checked as a sum because the two rows agree in every other compared field,
    // so the test does not depend on which comes first.
    EXPECT_EQ(sorok[0].utalasOsszeg + sorok[1].utalasOsszeg, ft(5000));
    const QHash<qint64, Currency> osszegek = AtaAtvCimzettOsszegek(conn, run, QDate(2025, 10, 1), QDate(2025, 10, 31));
    EXPECT_EQ(osszegek, (QHash<qint64, Currency>{{m_nagy, ft(5000)}}));
    EXPECT_TRUE(AtaAtvSorok(conn, run, QDate(2025, 12, 1), QDate(2025, 12, 31)).isEmpty());
}

KALVORA_DB_TEST_SUITE(KifizetesiJegyzekDb);
