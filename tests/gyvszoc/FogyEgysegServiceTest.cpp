// The consumption-unit rule, the count-up, the checks and the note, and what the calculation
// reads and writes: ratio rows, members, previous incomes, the recorded calculation and the
// monthly snapshot.

#include "database/Routines.h"
#include "welfare/model/base/DataModulRendszoc.h"
#include "tests/gyvszoc/FogyEgysegTestSupport.h"
#include "tests/support/TestText.h"

namespace {

// The text has to be a valid number, since the parse result is dereferenced directly.
Currency c(const char *text)
{
    return *Currency::parse(QString::fromLatin1(text));
}

// The expected units below are worked out from these ratios: the first and second adult or minor
// have their own, and each further one takes the "More" value.
FogyArany aranyok()
{
    FogyArany a;
    a.Nagyk1st = c("1");
    a.Nagyk2nd = c("0.9");
    a.NagykMore = c("0.6");
    a.Kisk1st = c("0.8");
    a.Kisk2nd = c("0.65");
    a.KiskMore = c("0.5");
    a.NagykEmelt = c("0.2");
    a.KiskEmelt = c("0.2");
    return a;
}

// By default a counted adult without any special flag. The order of the flags is counted, minor,
// raised, single parent, which matters when reading the bare true and false values below.
FogyTag tagSor(int id, const char *jovedelem, bool kell = true, bool kiskoru = false, bool fogyatek = false,
               bool egyedul = false)
{
    FogyTag t;
    t.TagID = id;
    t.ugyfelnev = QStringLiteral("Tag %1").arg(id);
    t.jovedelem = c(jovedelem);
    t.kell = kell;
    t.Kiskoru = kiskoru;
    t.Fogyatek = fogyatek;
    t.EgyedulNevel = egyedul;
    return t;
}

} // namespace

TEST(FogyEgysegRule, UnitIsSummedExactlyFromTheCounts)
{
    struct Case {
        const char *what;
        FogyLetszam l;
        const char *unit;
    };
    // The counts are adults, minors, raised adults, raised minors and single parents. The second
    // case is 1 + 0.8 + 0.65 for the persons and 0.2 each for the raised minor and the single
    // parent, 2.85 in all. Four adults give 1 + 0.9 + 0.6 + 0.6 = 3.1.
    const Case cases[] = {
        {"nobody", {0, 0, 0, 0, 0}, "0"},
        {"one adult raising alone two minors, one raised", {1, 2, 0, 1, 1}, "2.85"},
        {"two adults, three minors, one raised minor, one single parent", {2, 3, 0, 1, 1}, "4.25"},
        {"four adults", {4, 0, 0, 0, 0}, "3.1"},
        {"raised adult who also raises a child alone counts twice", {1, 1, 1, 0, 1}, "2.2"},
    };
    for (const Case &k : cases) {
        const Currency e = fogyasztasiEgyseg(aranyok(), k.l);
        EXPECT_EQ(fogyasztasiEgysegSzoveg(e), QString::fromLatin1(k.unit)) << k.what;
    }
    // Without a ratio row the unit is 0, whatever the counts are.
    EXPECT_TRUE(fogyasztasiEgyseg(std::nullopt, {2, 1, 0, 0, 0}).isZero());
    // Co-residents are adults plus minors, 1 + 2. Raised persons and single parents are already
    // among them and are not added again.
    EXPECT_EQ((FogyLetszam{1, 2, 0, 1, 1}).Egyuttlakok(), 3);
}

TEST(FogyEgysegRule, IncomePerUnitAndPerPerson)
{
    // In unit mode the income is divided by the unit, 171000 / 2.85, and the number of persons
    // does not matter.
    EXPECT_EQ(egyFoJovedelem(c("171000"), 3, c("2.85"), true), c("60000"));
    // Outside unit mode the same income is divided by the 3 persons.
    EXPECT_EQ(egyFoJovedelem(c("171000"), 3, c("2.85"), false), c("57000"));
    // The quotient is kept to four decimals.
    EXPECT_EQ(egyFoJovedelem(c("100000"), 3, c("3"), true), c("33333.3333"));
    // A unit of 0 divides as 1; no co-residents gives 0.
    EXPECT_EQ(egyFoJovedelem(c("50000"), 2, Currency(), true), c("50000"));
    // The check for no co-residents comes before the division, so even a usable unit of 2 gives 0.
    EXPECT_TRUE(egyFoJovedelem(c("50000"), 0, c("2"), true).isZero());
    // The unit mode starts on 2011-09-01; outside an application today must be past it too.
    EXPECT_FALSE(fogyEgysegMod(QDate(2011, 8, 31), true));
    // With true, for an application, the date alone decides, and the first day counts as inside.
    EXPECT_TRUE(fogyEgysegMod(QDate(2011, 9, 1), true));
    EXPECT_TRUE(fogyEgysegMod(QDate(2011, 9, 1), false, QDate(2011, 9, 1)));
    // The same date is not enough outside an application when today is still a day before the
    // start.
    EXPECT_FALSE(fogyEgysegMod(QDate(2011, 9, 1), false, QDate(2011, 8, 31)));
}

TEST(FogyEgysegRule, TotalOfCountedMembersRoundsHalfToEven)
{
    struct Case {
        QList<FogyTag> tagok;
        const char *total;
    };
    // The sum is rounded to a whole number, with a half going to the even neighbour: 45250.50
    // becomes 45250, and 45251.50 becomes 45252. The 99999 of the member who is not counted is
    // left out.
    const Case cases[] = {
        {{tagSor(1, "45000.25"), tagSor(2, "250.25"), tagSor(3, "99999", false)}, "45250"},
        {{tagSor(1, "45000.75"), tagSor(2, "250.75")}, "45252"},
        {{tagSor(1, "100000.5")}, "100000"},
        {{tagSor(1, "100001.5")}, "100002"},
        {{tagSor(1, "7", false)}, "0"},
        {{}, "0"},
    };
    for (const Case &k : cases)
        EXPECT_EQ(osszJovedelem(k.tagok), c(k.total)) << k.total;
    // Negative halves also go to the even neighbour, so -2.5 moves up and -3.5 moves down.
    EXPECT_EQ(kerekitesParosra(c("-2.5")), c("-2"));
    EXPECT_EQ(kerekitesParosra(c("-3.5")), c("-4"));
}

TEST(FogyEgysegRule, CountsOnlyCountedMembers)
{
    // One raised adult who is a single parent, one raised minor and one plain minor. The fourth
    // has all the flags but is not counted, so he must not appear in any number.
    const QList<FogyTag> tagok{tagSor(1, "0", true, false, true, true), tagSor(2, "0", true, true, true),
                               tagSor(3, "0", true, true), tagSor(4, "0", false, true, true, true)};
    const FogyLetszam l = fogyLetszam(tagok);
    EXPECT_EQ(l.Nagykoru, 1);
    EXPECT_EQ(l.Kiskoru, 2);
    EXPECT_EQ(l.NagykoruFogy, 1);
    EXPECT_EQ(l.KiskoruFogy, 1);
    EXPECT_EQ(l.EgyedulNevel, 1);
    // Members 1, 2 and 3 are counted; the fourth is not.
    EXPECT_EQ(szamoltTagok(tagok), 3);
}

TEST(FogyEgysegRule, ChecksOfOk)
{
    const QString nincs = str("Nincs megadva az együttlakók száma!");
    const QString fogyatekos = str("A fogyatékosok száma nem lehet nagyobb mint a lakók száma!");
    const QString egyedul = str("A Gyermeket egyedül nevelők száma nem lehet nagyobb mint a lakók száma!");
    struct Case {
        int egyuttlakok;
        FogyLetszam l;
        bool mod;
        QString hiba;
    };
    // Raised persons are compared within their own age group: 2 raised adults against 1 adult fail
    // although 2 people live there. One single parent is refused as the only resident and accepted
    // among two. Outside unit mode the single-parent case passes, but a missing number of
    // residents is still an error.
    const Case cases[] = {
        {0, {}, true, nincs},
        {0, {}, false, nincs},
        {2, {1, 1, 2, 0, 0}, true, fogyatekos},
        {2, {1, 1, 0, 2, 0}, true, fogyatekos},
        {1, {1, 0, 0, 0, 1}, true, egyedul},
        {2, {1, 1, 0, 0, 1}, true, QString()},
        {1, {1, 0, 0, 0, 1}, false, QString()},
    };
    for (const Case &k : cases)
        EXPECT_EQ(fogyEgysegHiba(k.egyuttlakok, k.l, k.mod), k.hiba) << k.egyuttlakok;
}

TEST(FogyEgysegRule, NoteLinesAndSwitch)
{
    // The result is filled by hand, so the test covers the text alone and not the calculation.
    FogyEredmeny e;
    e.OsszJov = c("171000");
    e.Egyuttlakok = 3;
    e.Letszam = {1, 2, 0, 1, 1};
    e.Egyseg = c("2.85");
    e.EgyFoJov = c("60000");
    const QDate ma(2025, 3, 4);
    const QStringList lines = fogyEgysegMegjegyzes(e, str(" Név: X"), ma);
    // The order of the lines is part of the check, and the summary text closes the note unchanged,
    // with its leading space.
    const QStringList expected{str("Segély számítás dátuma: 2025.03.04"),
                               str("Nagykorúak száma: 1"),
                               str("Kiskorúak száma: 2"),
                               str("Nagykorú fogyatékos vagy magasabb összegű családi pótlékban részesülők száma: 0"),
                               str("Kiskorú magasabb összegű családi pótlékban részesülők száma: 1"),
                               str("Gyermeküket egyedül nevelők száma: 1"),
                               str("Fogyasztási egység:2.85"),
                               str("Össz jövedelem: ") + c("171000").format(),
                               str("Együttlakók: 3"),
                               str("Egy fő jöv: ") + c("60000").format(),
                               str(" Név: X")};
    EXPECT_EQ(lines, expected);
    e.FogyMod = false;
    // Outside unit mode the note shrinks from 11 lines to 5.
    EXPECT_EQ(fogyEgysegMegjegyzes(e, str(" Név: X"), ma).size(), 5);

    struct Case {
        const char *switchValue;
        bool office;
        bool note;
    };
    // An empty switch counts as on, like "1", and other values turn the note off. The office flag
    // overrides the switch, so "0" still gives a note there.
    const Case cases[] = {{"", false, true},
                          {"1", false, true},
                          {"0", false, false},
                          {"x", false, false},
                          {"0", true, true}};
    for (const Case &k : cases)
        EXPECT_EQ(kellMegjegyzes(QString::fromLatin1(k.switchValue), k.office), k.note) << k.switchValue;
}

TEST(FogyEgysegRule, SummaryListsCountedMembersOtherThanTheClient)
{
    // An empty member list gives a sentence of its own instead of an empty list.
    EXPECT_EQ(fogyOsszegzes(str("Kiss Anna"), QDate(2025, 1, 2), 1, {}),
              str(" Név: Kiss Anna Dátum: 2025.01.02 Az ügyfél háztartásának nincsenek tagjai."));
    // Member 1 is the client himself and member 3 is not counted, so only the second is listed.
    EXPECT_EQ(
        fogyOsszegzes(str("Tag 1"), QDate(2025, 1, 2), 1, {tagSor(1, "0"), tagSor(2, "0"), tagSor(3, "0", false)}),
        str(" Név: Tag 1 Dátum: 2025.01.02 Az ügyfél háztartásának tagja(i):\n    Tag 2"));
}

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class FogyEgysegServiceTest : public FogyEgysegDbTest { };

TEST_P(FogyEgysegServiceTest, RatioRowIsTheLatestValidOnTheDate)
{
    arany(at(2011, 9, 1));
    // Only the ratio of the first adult differs from the earlier row, 2 instead of 1, which tells
    // the two rows apart below.
    arany(at(2015, 1, 1), {"2", "0.9", "0.6", "0.8", "0.65", "0.5", "0.2", "0.2"});
    const FogyEgysegService s(conn);
    // A day before the first row starts there is no ratio at all, and the result is empty rather
    // than a default.
    EXPECT_FALSE(s.Arany(QDate(2011, 8, 31)).has_value());
    EXPECT_EQ(s.Arany(QDate(2014, 12, 31))->Nagyk1st, c("1"));
    // A row is valid from its starting day on; the day before still belongs to the previous one.
    EXPECT_EQ(s.Arany(QDate(2015, 1, 1))->Nagyk1st, c("2"));
    const FogyArany a = *s.Arany(QDate(2014, 12, 31));
    EXPECT_EQ(a.KiskEmelt, c("0.2"));
    EXPECT_EQ(a.Kisk2nd, c("0.65"));
}

TEST_P(FogyEgysegServiceTest, HouseholdMembersWithTodaysIncomeAndMinorsByBirth)
{
    const int anya = ugyfel(str("Kovács Éva"), QDate(1985, 5, 1));
    const int gyerek = ugyfel(str("Kovács Ádám"), QDate(2015, 6, 1));
    const int nagy = ugyfel(str("Kovács Béla"), QDate(2007, 1, 1));
    // The figures are the flat size 54, 3 co-residents and 1 child, which the household query has
    // to return.
    haztartas({anya, gyerek, nagy}, 54, 3, 1);
    // Income periods are set relative to now because the member list takes the incomes valid
    // today, while the age is judged on the date passed in.
    const QDateTime tavaly = QDateTime::currentDateTime().addYears(-1);
    jovedelem(anya, 120000, tavaly); // open end
    jovedelem(anya, 999, tavaly.addYears(-2), tavaly.addYears(-1)); // ended
    jovedelem(nagy, 30000, tavaly, QDateTime::currentDateTime().addDays(5)); // ends later

    const FogyEgysegService s(conn);
    // The zeros stand for no application and no grant, so the members come from the household.
    const QList<FogyTag> tagok = s.KezdoTagok(anya, true, 0, 0, QDate(2025, 3, 1));
    ASSERT_EQ(tagok.size(), 3);
    // The list is in the order of names: Ádám, Béla, Éva.
    EXPECT_EQ(tagok[0].ugyfelnev, str("Kovács Ádám"));
    EXPECT_TRUE(tagok[0].Kiskoru);
    EXPECT_TRUE(tagok[0].jovedelem.isZero());
    EXPECT_EQ(tagok[1].jovedelem, c("30000"));
    EXPECT_FALSE(tagok[1].Kiskoru); // 18 on 2025-01-01
    // 120999 would mean that the ended period was counted as well.
    EXPECT_EQ(tagok[2].jovedelem, c("120000"));
    for (const FogyTag &t : tagok)
        EXPECT_TRUE(t.kell);

    // The household figures: flat size and the incomes valid on the date (an empty end is open).
    const RoutineResult r = RoutineRegistry::instance().call(
        conn, str("SzeUgyfelHaztartasAdatokLF"), {{str("@UgyfelID"), gyerek}, {str("@Datum"), QDate::currentDate()}});
    ASSERT_EQ(r.code, 0) << r.message.toStdString();
    EXPECT_EQ(r.rows.value(0, str("Lakasnagysag")).toInt(), 54);
    // 120000 and 30000. The call is made with the child's id, so the sum covers the household and
    // not just the client asked for.
    EXPECT_EQ(r.rows.value(0, str("OsszJovedelem")).value<Currency>(), c("150000"));
    const FogyHaztartas h = s.Haztartas(anya, QDate::currentDate());
    EXPECT_EQ(h.Egyuttlakok, 3);
    EXPECT_EQ(h.Gyermekek, 1);
    // A client without a household is reported by the flag, not by an error.
    EXPECT_FALSE(s.Haztartas(ugyfel(str("Egyedül")), QDate::currentDate()).van);
}

TEST_P(FogyEgysegServiceTest, PreviousIncomeTakesTheLaterMonthOfParamAndIncomeRows)
{
    const int a = ugyfel(str("A"));
    const int b = ugyfel(str("B"));
    const int d = ugyfel(str("D"));
    const int k = kerelem(a);
    // For a, the rows are January and March in the member table and February in the income table,
    // so March with 3000 wins.
    ugyfelParam(str("KerelemID"), k, 202401, a, 1000, true);
    ugyfelParam(str("KerelemID"), k, 202403, a, 3000, true);
    ugyfelJov(a, at(2024, 2, 15), 2000);
    ugyfelParam(str("KerelemID"), k, 202402, b, 4000, true);
    // For b, the income of May is later than the member row of February, so 5000 wins over 4000.
    ugyfelJov(b, at(2024, 5, 1), 5000);
    QList<FogyTag> tagok{tagSor(a, "1"), tagSor(b, "1"), tagSor(d, "7")};
    FogyEgysegService(conn).ElozoJovedelmek(tagok);
    EXPECT_EQ(tagok[0].jovedelem, c("3000"));
    EXPECT_TRUE(tagok[0].Kiskoru);
    EXPECT_EQ(tagok[1].jovedelem, c("5000"));
    EXPECT_FALSE(tagok[1].Kiskoru); // the income row's flags count as 0
    // An income row also fills the employment income, with the same amount.
    EXPECT_EQ(tagok[1].JovMunkaviszony, c("5000"));
    // d has no earlier row in either table and keeps the income he came with.
    EXPECT_EQ(tagok[2].jovedelem, c("7"));
}

TEST_P(FogyEgysegServiceTest, PreviousIncomeTiesAndRepeatedMembers)
{
    const int a = ugyfel(str("A"));
    const int b = ugyfel(str("B"));
    const int m = ugyfel(str("Más"));
    const int k = kerelem(a);
    // The same month in both tables: the member row wins.
    ugyfelParam(str("KerelemID"), k, 202404, a, 1000, true);
    ugyfelJov(a, at(2024, 4, 30), 2000);
    // Two rows of one month in each table: the later one.
    ugyfelParam(str("KerelemID"), k, 202402, b, 3000);
    ugyfelParam(str("KerelemID"), k, 202402, b, 4000);
    ugyfelJov(b, at(2024, 6, 1), 5000);
    ugyfelJov(b, at(2024, 6, 1), 6000);
    // Another client's later rows are not a member's.
    ugyfelParam(str("KerelemID"), k, 202412, m, 9000);
    ugyfelJov(m, at(2024, 12, 1), 9000);
    // Member a is listed twice on purpose: both entries have to be filled, not just the first.
    QList<FogyTag> tagok{tagSor(a, "1"), tagSor(b, "1"), tagSor(a, "1")};
    FogyEgysegService(conn).ElozoJovedelmek(tagok);
    EXPECT_EQ(tagok[0].jovedelem, c("1000"));
    EXPECT_TRUE(tagok[0].Kiskoru);
    // June in the income table is later than February, and of its two rows the second one, 6000,
    // is taken.
    EXPECT_EQ(tagok[1].jovedelem, c("6000"));
    EXPECT_EQ(tagok[2].jovedelem, c("1000"));
    QList<FogyTag> nincs;
    // An empty list has to pass through without an error and stay empty.
    FogyEgysegService(conn).ElozoJovedelmek(nincs);
    EXPECT_TRUE(nincs.isEmpty());
}

TEST_P(FogyEgysegServiceTest, CalculationRowReplacesOnlyThisInstancesRow)
{
    const FogyEgysegService s(conn);
    FogyEredmeny e;
    e.OsszJov = c("171000");
    e.Egyuttlakok = 3;
    e.Letszam = {1, 2, 0, 1, 1};
    e.Egyseg = c("2.85");
    const qint64 en = currentInstanceHandle();
    // Built from a different token, so it stands for a window of another running program.
    const qint64 masik = 987654LL * SessionToken::WindowFactor;
    s.ParameterIras(masik, e);
    s.ParameterIras(en, e);
    e.OsszJov = c("90000");
    // The second write under the same handle has to replace the first: one row remains, and it
    // holds 90000 instead of 171000.
    s.ParameterIras(en, e);
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM EllLftParameter WHERE Handle = ?"), {en}).toInt(), 1);
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM EllLftParameter WHERE Handle = ?"), {masik}).toInt(), 1);
    EXPECT_EQ(dialect().currencyFromSql(one(str("SELECT OsszJov FROM EllLftParameter WHERE Handle = ?"), {en})),
              c("90000"));
    // A calculation is written without application or grant; both stay null until the row is tied
    // to a record.
    EXPECT_TRUE(one(str("SELECT KerelemID FROM EllLftParameter WHERE Handle = ?"), {en}).isNull());
    EXPECT_TRUE(one(str("SELECT FelvetelID FROM EllLftParameter WHERE Handle = ?"), {en}).isNull());
    EXPECT_EQ(one(str("SELECT Eggyuttlakok FROM EllLftParameter WHERE Handle = ?"), {en}).toInt(), 3);
    // The unit is compared as a parsed amount, so the way the engine prints its decimals does not
    // matter.
    EXPECT_EQ(
        Currency::parse(one(str("SELECT FogyasztasiEgyseg FROM EllLftParameter WHERE Handle = ?"), {en}).toString()),
        c("2.85"));

    // The latest recorded calculation of an application comes back.
    const int k = kerelem(ugyfel(str("X")));
    // Ties the row to the application by hand and clears the handle, so the lookup below can find
    // it by application only.
    runTestSql(conn, str("UPDATE EllLftParameter SET KerelemID = ?, Handle = 0 WHERE Handle = ?"), {k, en});
    const std::optional<FogyParameter> p = s.LegutobbiParameter(true, k);
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->OsszJov, c("90000"));
    EXPECT_EQ(p->Egyseg, c("2.85"));
    EXPECT_EQ(p->Letszam.EgyedulNevel, 1);
    // With false the id is not taken as an application's, so the same number finds nothing.
    EXPECT_FALSE(s.LegutobbiParameter(false, k).has_value());
}

TEST_P(FogyEgysegServiceTest, SnapshotIsLoadedAndSavedOnlyForHousingKinds)
{
    const int a = ugyfel(str("A"));
    const int k = kerelem(a, 2103);
    ugyfelParam(str("KerelemID"), k, 202501, a, 1000);
    TDataModulRendszoc m(conn);
    QString nev;
    int torles = 0;
    // The first argument is the step: 0 hands out a snapshot name, 1 loads the record's rows into
    // it, 2 saves them back and 3 removes them. The later steps need the name received here.
    ASSERT_TRUE(m.ttablak(0, nev, torles, 2103, k, 0));
    EXPECT_GT(nev.toLongLong(), 0);
    // The name is a number that carries the token of the running program, which keeps snapshots of
    // different programs apart.
    EXPECT_EQ(SessionToken::instanceOf(nev.toLongLong()), currentSessionToken().token());

    // Kind 1101 leaves the name and the marker alone.
    QString masikNev = str("valami");
    // Recognisable values, so that any write to them by the refused call would show.
    int masikTorles = 2;
    EXPECT_FALSE(m.ttablak(1, masikNev, masikTorles, 1101, k, 0));
    EXPECT_EQ(masikNev, str("valami"));
    EXPECT_EQ(masikTorles, 2);

    ASSERT_TRUE(m.ttablak(1, nev, torles, 2103, k, 0));
    const qint64 token = nev.toLongLong();
    // The snapshot now holds the single January row of the application.
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM EllLftTtlak WHERE TempTable = ?"), {token}).toInt(), 1);

    // A month written by the dialog is saved to the application's rows.
    const FogyEgysegService s(conn);
    // Writes February for two members next to the loaded January row.
    s.SnapshotIras(token, QDate(2025, 2, 10), {tagSor(a, "2000"), tagSor(ugyfel(str("B")), "500")});
    ASSERT_TRUE(m.ttablak(2, nev, torles, 2103, k, 0));
    // One row for January and two for February.
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM EllLftUgyfelParam WHERE KerelemID = ?"), {k}).toInt(), 3);
    EXPECT_EQ(
        one(str("SELECT COUNT(*) FROM EllLftUgyfelParam WHERE KerelemID = ? AND EloirasDatum = 202502"), {k}).toInt(),
        2);
    // The application's month now fills the members.
    EXPECT_EQ(s.KezdoTagok(a, true, k, 0, QDate(2025, 2, 1)).size(), 2);

    // A deleted record saves nothing; the marker is cleared after the call.
    s.SnapshotIras(token, QDate(2025, 3, 1), {tagSor(a, "1")});
    // A marker of 2 stands for a deleted record. The March row just written to the snapshot must
    // not reach the application, so the count stays at 3.
    torles = 2;
    ASSERT_TRUE(m.ttablak(2, nev, torles, 2103, k, 0));
    EXPECT_EQ(torles, 0);
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM EllLftUgyfelParam WHERE KerelemID = ?"), {k}).toInt(), 3);

    // Removing the snapshot works even for kind 1101, which the loading step refused, so no rows
    // are left behind when the kind has changed.
    ASSERT_TRUE(m.ttablak(3, nev, torles, 1101, k, 0));
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM EllLftTtlak WHERE TempTable = ?"), {token}).toInt(), 0);
}

TEST_P(FogyEgysegServiceTest, TwoWindowsNeverShareASnapshot)
{
    TDataModulRendszoc m(conn);
    QString egyik, masik;
    int t = 0;
    // Both names are requested by the same program, so the token alone would not tell them apart.
    m.ttablak(0, egyik, t, 2103, QVariant(), QVariant());
    m.ttablak(0, masik, t, 2103, QVariant(), QVariant());
    EXPECT_NE(egyik, masik);
    // Another workstation's program has a token of its own.
    SessionToken tavoli = SessionToken::take(conn, str("masik-gep"), 4242);
    EXPECT_NE(tavoli.token(), currentSessionToken().token());
    // The handles differ in their token part as well, so two programs cannot arrive at the same
    // name.
    EXPECT_NE(SessionToken::instanceOf(tavoli.newWindowHandle()), SessionToken::instanceOf(egyik.toLongLong()));
    const FogyEgysegService s(conn);
    const int a = ugyfel(str("A"));
    s.SnapshotIras(egyik.toLongLong(), QDate(2025, 1, 1), {tagSor(a, "1")});
    // Both snapshots use the same month and the same member, so the name alone separates their
    // rows: 1 in the first, 2 in the second.
    s.SnapshotIras(masik.toLongLong(), QDate(2025, 1, 1), {tagSor(a, "2"), tagSor(a, "3")});
    EXPECT_EQ(s.SnapshotTagok(egyik.toLongLong(), 202501).size(), 1);
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM EllLftTtlak WHERE TempTable = ?"), {masik.toLongLong()}).toInt(), 2);
    // Gives the second token back, since it was taken in the database for this test only.
    tavoli.release(conn);
}

TEST_P(FogyEgysegServiceTest, ApplicationWithAGrantIsLinked)
{
    const int a = ugyfel(str("A"));
    const int k = kerelem(a);
    // The same client has a second application without a grant, so the check has to look at the
    // application and not at the client.
    const int szabad = kerelem(a);
    felvetel(a, k);
    const FogyEgysegService s(conn);
    EXPECT_TRUE(s.KapcsolodoTamogatas(k));
    EXPECT_FALSE(s.KapcsolodoTamogatas(szabad));
    EXPECT_EQ(s.KerelemUgyfel(k).toInt(), a);
}

TEST_P(FogyEgysegServiceTest, RefreshJoinsTheSnapshotAndTakesChangeRows)
{
    const int anya = ugyfel(str("Anya"));
    const int gyerek = ugyfel(str("Gyerek"));
    const int h = haztartas({anya});
    // The child joins the household but gets no snapshot row, so the refresh has to combine both
    // sources.
    tag(h, gyerek, rokoniAg(str("gyermek")));
    TDataModulRendszoc m(conn);
    QString nev;
    int t = 0;
    m.ttablak(0, nev, t, 2103, QVariant(), QVariant());
    const FogyEgysegService s(conn);
    // Not counted and raised: both flags have to come back from the snapshot unchanged.
    FogyTag regi = tagSor(anya, "8000", false, false, true);
    s.SnapshotIras(nev.toLongLong(), QDate(2025, 1, 1), {regi});
    FogyValtozas v;
    v.UgyfelID = gyerek;
    v.Income = c("1200");
    v.kell = false; // not taken over
    const QList<FogyValtozas> valtozasok{v};
    // Members come from the household, their stored values from the snapshot, and the change rows
    // are applied on top.
    const QList<FogyTag> tagok = s.FrissitettTagok(anya, nev.toLongLong(), &valtozasok);
    ASSERT_EQ(tagok.size(), 2);
    EXPECT_EQ(tagok[0].TagID, anya);
    EXPECT_EQ(tagok[0].jovedelem, c("8000"));
    EXPECT_FALSE(tagok[0].kell);
    EXPECT_TRUE(tagok[0].Fogyatek);
    EXPECT_FALSE(tagok[0].Kiskoru);
    // The child has no snapshot row, so the 1200 can only come from the change row.
    EXPECT_EQ(tagok[1].jovedelem, c("1200"));
    // The change row says not counted, but that flag is ignored and the new member is counted.
    EXPECT_TRUE(tagok[1].kell);
    EXPECT_TRUE(tagok[1].Kiskoru);
}

KALVORA_DB_TEST_SUITE(FogyEgysegServiceTest);
