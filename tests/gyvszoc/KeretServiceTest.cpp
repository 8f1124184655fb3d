// The services of the appropriations, the statistical classification and the deduction titles
// on both engines: the checks before a save, the bulk changes, the period of the statistics,
// the printed list and the two pushes onto recorded deductions.

#include "tests/gyvszoc/KeretTestSupport.h"

#include "welfare/model/catalogue/BesorolasService.h"
#include "welfare/model/catalogue/EloiranyzatService.h"
#include "welfare/model/catalogue/LevonasJogcimService.h"
#include "platform/data/SqlRun.h"

using KeretServiceTest = KeretDbTest;

namespace {

// Takes the query by value because callers hand over a temporary or a moved query. Reading starts
// before the first row, so the query must be executed but not yet stepped. The first column of
// every row is kept in result order, which lets callers compare order as well as content.
QList<int> keretIds(QSqlQuery q)
{
    QList<int> out;
    while (q.next())
        out << q.value(0).toInt();
    return out;
}

} // namespace

// The row under edit is passed as its id and left out of the duplicate check and the sum, while an
// invalid QVariant stands for a new row and leaves nothing out. The steps build on each other: the
// items inserted here feed the sums, and the currency push is followed by a sum that must not have
// moved.
TEST_P(KeretServiceTest, AppropriationChecksCountOnlyTheOtherRows)
{
    exec(QStringLiteral("INSERT INTO EllEloiranyzat (Ev, EllFormaID, Osszeg, PenznemID, onresz, ModulID)"
                        " VALUES (2025, 2103, ?, 1, 100, 14)"),
         {d().currencyToSql(Currency::fromInt(1000000))});
    // The highest id is the appropriation just inserted, and everything below refers to it through
    // e.
    const int e = value(QStringLiteral("SELECT MAX(EloiranyzatID) FROM EllEloiranyzat")).toInt();
    const EloiranyzatService s(conn());
    EXPECT_TRUE(s.EloiranyzatExists(QVariant(), 2025, 2103));
    EXPECT_FALSE(s.EloiranyzatExists(e, 2025, 2103)) << "the row itself";
    EXPECT_FALSE(s.EloiranyzatExists(QVariant(), 2026, 2103));
    EXPECT_FALSE(s.EloiranyzatExists(QVariant(), 2025, 2201));

    const int a = addTitle(2103, QStringLiteral("A")), b = addTitle(2103, QStringLiteral("B"));
    // The two items add up to 1 000 000, exactly the amount of the appropriation, so nothing is
    // left to distribute. That puts the cases below right on the limit.
    for (const auto &[jogcim, osszeg] : {std::pair{a, 600000}, std::pair{b, 400000}})
        exec(QStringLiteral("INSERT INTO EllEloiranyzatTetel (EloiranyzatID, JogcimID, Osszeg, PenznemID, OnREsz)"
                            " VALUES (?, ?, ?, 1, 100)"),
             {e, jogcim, d().currencyToSql(Currency::fromInt(osszeg))});
    const int tetelB = value(QStringLiteral("SELECT TetelID FROM EllEloiranyzatTetel WHERE JogcimID = ?"), {b}).toInt();
    EXPECT_TRUE(s.TetelExists(QVariant(), e, a));
    // Title b is present only in the item being edited, so leaving that item out finds no
    // duplicate.
    EXPECT_FALSE(s.TetelExists(tetelB, e, b));
    EXPECT_EQ(s.OtherItemsSum(e, QVariant()), Currency::fromInt(1000000));
    // 1 000 000 less the excluded item of 400 000 leaves 600 000.
    EXPECT_EQ(s.OtherItemsSum(e, tetelB), Currency::fromInt(600000));
    const Currency frame = Currency::fromInt(1000000);
    // Each case gives the item being edited, its new amount and whether the sum is over the frame.
    // Reaching the frame exactly is allowed and only going above it is refused.
    struct Case {
        const char *what;
        QVariant tetel;
        qint64 amount;
        bool refused;
    };
    // For a new item the others already hold 1 000 000, so 1 more is refused and 0 passes. For
    // item B the others hold 600 000, so 400 000 lands on the frame and 400 001 exceeds it by one.
    for (const Case &c :
         {Case{"a third item of 1", QVariant(), 1, true}, Case{"a third item of 0", QVariant(), 0, false},
          Case{"the 400000 item unchanged", tetelB, 400000, false},
          Case{"the 400000 item one forint more", tetelB, 400001, true}})
        EXPECT_EQ(EloiranyzatService::Tulosztott(s.OtherItemsSum(e, c.tetel), Currency::fromInt(c.amount), frame),
                  c.refused)
            << c.what;

    // The currency goes to every item of the appropriation only.
    exec(QStringLiteral("INSERT INTO Penznem (PenzNemNev, RovidNev) VALUES ('Euró', 'EUR')"));
    const int eur = value(QStringLiteral("SELECT PenzNemID FROM Penznem WHERE RovidNev = 'EUR'")).toInt();
    s.PushCurrency(e, eur);
    // Both items must carry the new currency id after the push. The sum checked next is still 1
    // 000 000, because the push relabels the amounts and does not convert them.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllEloiranyzatTetel WHERE PenznemID = ?"), {eur}), 2);
    EXPECT_EQ(s.ItemsSum(e), Currency::fromInt(1000000));
    EXPECT_EQ(EloiranyzatService::OsszesenText(Currency::fromInt(1000000)),
              QStringLiteral("Jogcím összesen: 1 000 000"));
    // The raw value counts ten-thousandths: 12345678 is 1234.5678, shown rounded to two decimals
    // with a decimal comma. Whole amounts, as in the check above, show no decimals at all.
    EXPECT_EQ(EloiranyzatService::OsszesenText(Currency::fromRaw(12345678)),
              QStringLiteral("Jogcím összesen: 1 234,57"));
    EXPECT_EQ(EloiranyzatService::OsszesenText(Currency()), QStringLiteral("Jogcím összesen: 0"));
    // The own share is what remains of 100 after the financed share: 100 - 45 = 55.
    // FinanszirozottResz goes the other way, so 70 gives 30.
    EXPECT_EQ(EloiranyzatService::OnreszFinanszirozottbol(45), 55);
    EXPECT_EQ(EloiranyzatService::OnreszFinanszirozottbol(30), 70);
    EXPECT_DOUBLE_EQ(EloiranyzatService::FinanszirozottResz(70), 30.0);

    // The database keeps the invariants the window checks.
    EXPECT_THROW(runStatement(conn(),
                              QStringLiteral("INSERT INTO EllEloiranyzat (Ev, EllFormaID, Osszeg, PenznemID, onresz)"
                                             " VALUES (2025, 2103, 1, 1, 100)")),
                 DatasetError);
    // The title is newly added for this insert, so the item repeats no existing pair and the
    // negative amount is what the database has to refuse.
    EXPECT_THROW(
        runStatement(conn(),
                     QStringLiteral("INSERT INTO EllEloiranyzatTetel (EloiranyzatID, JogcimID, Osszeg, PenznemID,"
                                    " OnREsz) VALUES (?, ?, ?, 1, 100)"),
                     {e, addTitle(2103, QStringLiteral("C")), d().currencyToSql(Currency::fromInt(-1))}),
        DatasetError);
}

// Three categories of module 14 cover the three states the filters tell apart: flagged through
// NincsTamogatas, without titles, and with a title. The bulk calls then run on the third one, and
// their return values are the numbers of rows added or removed.
TEST_P(KeretServiceTest, CategoriesFilterAndTitlesAreAssignedAndRemovedInBulk)
{
    const int kell = addBesorolas(QStringLiteral("Nincs ilyen"), 2103);
    const int ures = addBesorolas(QStringLiteral("Üres"), 2103);
    const int teli = addBesorolas(QStringLiteral("Teli"), 2201, QStringLiteral("3. sor"));
    // This row and the next differ from the listed ones in module 17 and in dbtipus 1. Neither id
    // is kept, since the exact lists below fail if either row turns up.
    addBesorolas(QStringLiteral("Másik modul"), 2103, {}, 17);
    addBesorolas(QStringLiteral("Másik adatbázis"), 2103, {}, 14, 1);
    const int a = addTitle(2201, QStringLiteral("A")), b = addTitle(2201, QStringLiteral("B"));
    addTitle(2103, QStringLiteral("Más fajta"));
    addJogcimBesorolas(teli, 2201, a);
    const BesorolasService s(conn());
    // Sets Kell to 1, the flag that both filters below react to.
    s.NincsTamogatas(kell);
    EXPECT_EQ(value(QStringLiteral("SELECT Kell FROM EllBesorolas WHERE BesorolasID = ?"), {kell}).toInt(), 1);

    // The statement comes as a list of lines with two named placeholders. They are replaced as
    // text before the statement runs, and the ordering by id is appended so that the lists can be
    // compared exactly.
    const auto listed = [&](int csakKell, int hianyzo) {
        QString sql = BesorolasService::MasterSql().join(QLatin1Char('\n')) + QStringLiteral(" ORDER BY B.BesorolasID");
        sql.replace(QStringLiteral(":CSAKKELL"), QString::number(csakKell));
        sql.replace(QStringLiteral(":HIANYZO"), QString::number(hianyzo));
        return keretIds(runStatement(conn(), sql));
    };
    EXPECT_EQ(listed(0, 0), (QList<int>{kell, ures, teli}));
    // With CSAKKELL on, the category whose Kell is 1 drops out, whether or not it has titles.
    EXPECT_EQ(listed(1, 0), (QList<int>{ures, teli}));
    // HIANYZO keeps categories that still lack titles. The flagged one has none either but is not
    // reported, so only ures remains.
    EXPECT_EQ(listed(0, 1), (QList<int>{ures}));

    // A category without titles gets its own kind for the first row; then the current row's.
    EXPECT_FALSE(s.HasTitles(ures));
    // No current row is given, so the kind comes from the category itself, which was created with
    // 2103. In the next check the current row's 2201 wins over it.
    EXPECT_EQ(s.UjSorForma(ures, QVariant()).toInt(), 2103);
    EXPECT_EQ(s.UjSorForma(ures, 2201).toInt(), 2201);
    EXPECT_TRUE(s.Exists(QVariant(), teli, 2201, a));
    EXPECT_FALSE(s.Exists(QVariant(), teli, 2201, b));

    // The other titles of the kind once; run again, nothing more.
    EXPECT_EQ(s.TobbiJogcim(teli, 2201, m_admin), 1);
    EXPECT_EQ(s.TobbiJogcim(teli, 2201, m_admin), 0);
    // The link made by the fixture names no recorder, so the single row found under m_admin is the
    // one the bulk call added.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllJogcimBesorolas WHERE BesorolasID = ? AND RogzitoID = ?"),
                    {teli, m_admin}),
              1);
    // The two rows are the fixture's link to a and the bulk-added link to b, so removal does not
    // depend on who recorded the row.
    EXPECT_EQ(s.MindTorol(teli), 2);
    EXPECT_FALSE(s.HasTitles(teli));
}

// The dates sit on the edges of the statistics periods, so moving any of them by a day can change
// the expected sets. Grants count by the time they run, applications by the day they were handed
// in.
TEST_P(KeretServiceTest, ThePeriodModeOffersKindsAndTitlesOfTheStatisticsYear)
{
    const int lezart = addTitle(2201, QStringLiteral("Lezárt"));
    const int futo = addTitle(2103, QStringLiteral("Futó"));
    const int kerelem = addTitle(2104, QStringLiteral("Kérelem"));
    addTitle(2209, QStringLiteral("Régi"));
    // Ends on 1 December 2015, the first day of the period for 2016. This one grant shows that the
    // kind query includes that day and the title query does not.
    addFelvetel(2201, lezart, QDate(2015, 1, 1), QDate(2015, 12, 1), true);
    // An open grant recorded on the last day of 2016 is still inside the period for 2016, and it
    // carries on into 2017.
    addFelvetel(2103, futo, QDate(2016, 12, 31));
    // The title is looked up as the highest id, which works only while "Régi" is the last title
    // added. Its grant ends on 30 November 2015, one day before the period for 2016 begins.
    addFelvetel(2209, value(QStringLiteral("SELECT MAX(JogcimID) FROM EllJogcim")).toInt(), QDate(2014, 1, 1),
                QDate(2015, 11, 30), true);
    // Recorded one day too late for 2016, so 5030 first appears in 2017. The title is borrowed
    // from kind 2103, as only the kind is looked at for this grant.
    addFelvetel(5030, futo, QDate(2017, 1, 1));
    addKerelem(2104, kerelem, QDate(2016, 6, 1));
    addKerelem(2222, kerelem, QDate(2015, 6, 1));

    // Runs either the kinds or the titles statement with one shared set of binds. MIND set to 1
    // lifts the restriction to the period, and a value in extra replaces a period value of the
    // same name.
    const auto run = [&](const QString &sql, bool mind, const QVariantMap &extra, int year) {
        QSqlQuery q(conn());
        EXPECT_TRUE(q.prepare(sql));
        QVariantMap binds = BesorolasService::IdoszakParams(d(), StatisztikaiIdoszak::ofYear(year));
        binds.insert(QStringLiteral("MIND"), mind ? 1 : 0);
        for (auto it = extra.begin(); it != extra.end(); ++it)
            binds.insert(it.key(), it.value());
        // The two statements do not use the same placeholders, so a value is bound only when its
        // name occurs in the text.
        for (auto it = binds.begin(); it != binds.end(); ++it)
            if (sql.contains(QLatin1Char(':') + it.key()))
                q.bindValue(QLatin1Char(':') + it.key(), it.value());
        EXPECT_TRUE(q.exec());
        return keretIds(std::move(q));
    };
    const QList<int> kinds = run(BesorolasService::KindsSql(d()), false, {}, BesorolasService::AlapStatisztikaiEv);
    // Compared as sets, because the order of the kinds is not the point here. 2209 ended too
    // early, 5030 starts too late and 2222 has only an application from 2015.
    EXPECT_EQ(QSet<int>(kinds.begin(), kinds.end()), (QSet<int>{2201, 2103, 2104}));
    // The kinds of program type 14 come before those of 13 once every kind is offered.
    const QList<int> mind = run(BesorolasService::KindsSql(d()), true, {}, BesorolasService::AlapStatisztikaiEv);
    EXPECT_LT(mind.indexOf(2103), mind.indexOf(1201));
    // Fails only when 4001 is offered while 2209 is missing.
    EXPECT_FALSE(mind.contains(4001) && !mind.contains(2209));
    // A grant ended on the period's first day: its kind, not its title.
    EXPECT_TRUE(run(BesorolasService::TitlesSql(d()), false, {{QStringLiteral("EllFormaID"), 2201}}, 2016).isEmpty());
    EXPECT_EQ(run(BesorolasService::TitlesSql(d()), false, {{QStringLiteral("EllFormaID"), 2103}}, 2016),
              QList<int>{futo});
    EXPECT_EQ(run(BesorolasService::TitlesSql(d()), false, {{QStringLiteral("EllFormaID"), 2104}}, 2016),
              QList<int>{kerelem});
    // With every title offered, the ended grant no longer matters and the only title of kind 2201
    // comes back.
    EXPECT_EQ(run(BesorolasService::TitlesSql(d()), true, {{QStringLiteral("EllFormaID"), 2201}}, 2016),
              QList<int>{lezart});
    // Another statistics year moves the period.
    const QList<int> kinds2017 = run(BesorolasService::KindsSql(d()), false, {}, 2017);
    // 2103 stays because its grant is open. The application of 2104 from June 2016 does not carry
    // over into the next year.
    EXPECT_EQ(QSet<int>(kinds2017.begin(), kinds2017.end()), (QSet<int>{2103, 5030}));
    const QList<int> kinds2015 = run(BesorolasService::KindsSql(d()), false, {}, 2015);
    // Both ended grants were running in 2015 and the application of 2222 was handed in that June,
    // while nothing recorded in 2016 or later counts.
    EXPECT_EQ(QSet<int>(kinds2015.begin(), kinds2015.end()), (QSet<int>{2201, 2209, 2222}));
}

// Title a is in two categories, b in none and c only in one whose Kell is 1. A title gives one row
// per category, or a single row marked NincsBesorolva when it has none.
TEST_P(KeretServiceTest, ThePrintedListShowsEveryTitleOfAClassifiedKind)
{
    const int alap = addBesorolas(QStringLiteral("Lakhatás"), 2103, QStringLiteral("2. tábla 3. sor"));
    const int csupasz = addBesorolas(QStringLiteral("Egyéb"), 2103);
    const int nincs = addBesorolas(QStringLiteral("Nincs"), 2103);
    exec(QStringLiteral("UPDATE EllBesorolas SET Kell = 1 WHERE BesorolasID = ?"), {nincs});
    const int a = addTitle(2103, QStringLiteral("Alfa"), QStringLiteral("R"));
    const int b = addTitle(2103, QStringLiteral("Béta"));
    const int c = addTitle(2103, QStringLiteral("Cé"));
    // No category is linked to kind 2201, so this title must not appear, not even as unclassified.
    addTitle(2201, QStringLiteral("Nem besorolt fajta"));
    addJogcimBesorolas(alap, 2103, a);
    addJogcimBesorolas(csupasz, 2103, a);
    // Cé is missing from the expected rows altogether: a link to a category with Kell set to 1
    // gives no row of its own and does not leave the title listed as unclassified either.
    addJogcimBesorolas(nincs, 2103, c);
    const QString kind = value(QStringLiteral("SELECT EllFormaTeljesNev FROM EllForma WHERE EllFormaID = 2103"))
                             .toString();
    // Egyéb comes before Lakhatás although it was created later, so the rows do not follow the
    // ids. The statistics text is added in brackets only where the category has one, and the
    // title's type is written out after the slash.
    const QList<BesorolasNyomtatasSor> expected{
        {kind, QStringLiteral("Alfa / Rendszeres"), QStringLiteral("Egyéb")},
        {kind, QStringLiteral("Alfa / Rendszeres"), QStringLiteral("Lakhatás ( 2. tábla 3. sor )")},
        {kind, QStringLiteral("Béta / Egyszeri"), BesorolasService::NincsBesorolva},
    };
    const QList<BesorolasNyomtatasSor> rows = BesorolasService(conn()).NyomtatasSorok();
    // Stops the test on a different size, because the loop indexes expected by the positions of
    // rows.
    ASSERT_EQ(rows.size(), expected.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].ellatas, expected[i].ellatas) << i;
        EXPECT_EQ(rows[i].jogcim, expected[i].jogcim) << i;
        EXPECT_EQ(rows[i].besorolas, expected[i].besorolas) << i;
    }
    (void)b;
}

// The name of a title has to be unique within its group only. The service check and the database
// constraint are tested on the same name, Víz, which may exist once in each of the two groups.
TEST_P(KeretServiceTest, DeductionTitlesAreUniquePerGroupAndTheGroupsArePositioned)
{
    const int viz = addCsoport(QStringLiteral("Lakbér"));
    const int kozuzemi = addCsoport(QStringLiteral("KÖZÜZEMI díjak"));
    const int t = addLevonasJogcim(viz, QStringLiteral("Víz"), 10);
    const LevonasJogcimService s(conn());
    // The group is found by its name although it is written in capitals and has a further word
    // after it.
    EXPECT_EQ(s.KozuzemiCsoport().toInt(), kozuzemi);
    EXPECT_EQ(s.CsoportOf(t).toInt(), viz);
    // An id without a title gives a null value, not 0, so a caller can tell it from a group.
    EXPECT_TRUE(s.CsoportOf(9999).isNull());
    EXPECT_TRUE(s.Exists(QVariant(), viz, QStringLiteral("Víz")));
    EXPECT_FALSE(s.Exists(t, viz, QStringLiteral("Víz")));
    EXPECT_FALSE(s.Exists(QVariant(), kozuzemi, QStringLiteral("Víz")));
    // The percent sign is compared as an ordinary character. As a LIKE pattern it would match Víz
    // and report a duplicate.
    EXPECT_FALSE(s.Exists(QVariant(), viz, QStringLiteral("Ví%")));
    addLevonasJogcim(kozuzemi, QStringLiteral("Víz"));
    EXPECT_THROW(
        runStatement(conn(),
                     QStringLiteral("INSERT INTO LevonasJogcim (LevonasCsoportID, LevonasJogcim) VALUES (?, ?)"),
                     {viz, QStringLiteral("Víz")}),
        DatasetError);
    // Megadott accepts only a number above zero, and the decimal comma is understood. Empty text,
    // zero, a negative number and a word all count as not given.
    for (const auto &[text, set] : {std::pair{"10", true}, std::pair{"0", false}, std::pair{"", false},
                                    std::pair{"1,5", true}, std::pair{"-3", false}, std::pair{"x", false}})
        EXPECT_EQ(LevonasJogcimService::Megadott(QString::fromUtf8(text)), set) << text;
    EXPECT_EQ(LevonasJogcimService::KshStatSorok().size(), 9);
    EXPECT_EQ(LevonasJogcimService::KshStatSorok().first().first, 4);
}

// Each deduction starts with creditor regi, 10 percent and no transfer type, so any write by a
// push shows up. The creditor push looks at today, the percentage push at the first of the month,
// and the two therefore differ on deductions that ended earlier this month.
TEST_P(KeretServiceTest, PushesLeaveEndedDeductionsAndTerminatedGrantsAlone)
{
    const int jogcim = addTitle(2103, QStringLiteral("Havi"));
    const QDate ma = QDate::currentDate();
    const int fut = addFelvetel(2103, jogcim, QDate(2024, 1, 1));
    const int jovoben = addFelvetel(2103, jogcim, QDate(2024, 1, 1), ma.addDays(30), true);
    // Forty days back is before the first of the current month on any day the test runs, as that
    // is at most 30 days away. Both pushes must then skip the grant.
    const int megszunt = addFelvetel(2103, jogcim, QDate(2024, 1, 1), ma.addDays(-40), true);
    const QDate honapEleje(ma.year(), ma.month(), 1);
    const int csoport = addCsoport(QStringLiteral("Közüzemi"));
    const int regi = addJogiSzemely(QStringLiteral("Régi Kft."), m_postai);
    const int uj = addJogiSzemely(QStringLiteral("Vízmű Zrt."), m_postai);
    const int utalatlan = addJogiSzemely(QStringLiteral("Utalatlan Bt."));
    const int t = addLevonasJogcim(csoport, QStringLiteral("Víz"), 15, {}, uj);
    const int masik = addLevonasJogcim(csoport, QStringLiteral("Gáz"), 10);
    // One row per deduction, with the expected effect of each push kept apart.
    struct Case {
        const char *what;
        int felvetel, jogcim;
        QDate vege;
        bool jogiSzemely; // the creditor push changes it
        bool szazalek; // a new percentage from the first of the month changes it
    };
    // Yesterday's case depends on the calendar. On the 15th, yesterday is the 14th and the new
    // percentage applies, but on the 1st it falls in the previous month and the deduction keeps
    // 10.
    const Case cases[] = {
        {"open", fut, t, {}, true, true},
        {"ends in a week", fut, t, ma.addDays(7), true, true},
        {"ended yesterday", fut, t, ma.addDays(-1), false, ma.addDays(-1) >= honapEleje},
        {"ended last year", fut, t, ma.addYears(-1), false, false},
        {"grant ends in the future", jovoben, t, {}, true, true},
        {"grant terminated in the past", megszunt, t, {}, false, false},
        {"another title", fut, masik, {}, false, false},
    };
    QList<int> levonasok;
    for (const Case &c : cases) {
        levonasok << addLevonas(c.felvetel, c.jogcim, QDate(2024, 1, 1), c.vege);
        // addLevonas stores no creditor, so the old one is written here. Without it an untouched
        // row could not be checked against regi.
        exec(QStringLiteral("UPDATE PugyLevonas SET CelJogiSzemelyID = ? WHERE LevonasID = ?"),
             {regi, levonasok.last()});
    }
    const LevonasJogcimService s(conn());
    int rows = -1;
    // A missing creditor and, below, one without a transfer type are each refused with their own
    // result.
    EXPECT_EQ(s.JogiSzemelyAlkalmaz(t, QVariant(), &rows),
              LevonasJogcimService::JogiSzemelyAlkalmazas::NincsJogiSzemely);
    EXPECT_EQ(s.JogiSzemelyAlkalmaz(t, utalatlan, &rows),
              LevonasJogcimService::JogiSzemelyAlkalmazas::NincsUtalasTipus);
    // Every deduction still names regi, which proves that the two refused calls wrote nothing.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PugyLevonas WHERE CelJogiSzemelyID = ?"), {regi}),
              static_cast<int>(std::size(cases)));
    EXPECT_EQ(s.JogiSzemelyAlkalmaz(t, uj, &rows), LevonasJogcimService::JogiSzemelyAlkalmazas::Kesz);
    // The 0 returned is not the number of rows changed, since the loop below expects several
    // deductions at 25 percent.
    EXPECT_EQ(s.SzazalekAlkalmaz(t, honapEleje, 25), 0);
    int changed = 0;
    for (qsizetype i = 0; i < levonasok.size(); ++i) {
        const Case &c = cases[i];
        changed += c.jogiSzemely ? 1 : 0;
        EXPECT_EQ(value(QStringLiteral("SELECT CelJogiSzemelyID FROM PugyLevonas WHERE LevonasID = ?"), {levonasok[i]})
                      .toInt(),
                  c.jogiSzemely ? uj : regi)
            << c.what;
        // The creditor push also fills in the transfer type, which stays null on the deductions it
        // skips.
        EXPECT_EQ(value(QStringLiteral("SELECT PugyUtalasTipusID FROM PugyLevonas WHERE LevonasID = ?"), {levonasok[i]})
                      .isNull(),
                  !c.jogiSzemely)
            << c.what;
        EXPECT_EQ(
            value(QStringLiteral("SELECT Szazalek FROM PugyLevonas WHERE LevonasID = ?"), {levonasok[i]}).toDouble(),
            c.szazalek ? 25.0 : 10.0)
            << c.what;
    }
    // The reported number must match the cases marked for the creditor push, which are three: the
    // open one, the one ending in a week and the one whose grant ends in the future.
    EXPECT_EQ(rows, changed);
}

// The first half reads what the database holds before the test adds anything, so the checks for
// empty tables must stay ahead of the inserts. The second half tries two rows that the constraints
// have to refuse.
TEST_P(KeretServiceTest, TheDatabaseShipsTheGroupsCodeTableAndTheRights)
{
    EXPECT_EQ(value(QStringLiteral("SELECT KodMezo FROM KodTabla WHERE KOD_TABLANEV = 'LevonasCsoport'")).toString(),
              QStringLiteral("LevonasCsoportID"));
    for (int jog : {12004, 12018, 14000})
        EXPECT_GT(
            count(QStringLiteral("SELECT COUNT(*) FROM AdmJogCsop WHERE CsoportID = 2 AND JogID = ? AND TipusID = 14"),
                  {jog}),
            0)
            << jog;
    // A table name cannot be bound as a parameter, so it is put into the text from this fixed
    // list.
    for (const char *table : {"EllEloiranyzat", "EllEloiranyzatTetel", "EllBesorolas", "EllJogcimBesorolas",
                              "LevonasCsoport", "LevonasJogcim"})
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(table))), 0) << table;
    // A title classified twice into one category is refused by the database too.
    const int b = addBesorolas(QStringLiteral("B"), 2103);
    const int j = addTitle(2103, QStringLiteral("J"));
    addJogcimBesorolas(b, 2103, j);
    EXPECT_THROW(runStatement(conn(),
                              QStringLiteral("INSERT INTO EllJogcimBesorolas (BesorolasID, EllFormaID, JogcimID) "
                                             "VALUES (?, 2103, ?)"),
                              {b, j}),
                 DatasetError);
    // A deduction names an existing title.
    const int f = addFelvetel(2103, j, QDate(2024, 1, 1));
    // The grant is a real one, which leaves the unknown title 9999 as the only broken reference in
    // the row.
    EXPECT_THROW(runStatement(conn(),
                              QStringLiteral("INSERT INTO PugyLevonas (FelvetelID, LevonasJogcimID, LevonasKezdete) "
                                             "VALUES (?, 9999, ?)"),
                              {f, when(QDate(2024, 1, 1))}),
                 DatasetError);
}

// TEST_P only registers the tests; the parameters they run with come from this instantiation.
KALVORA_DB_TEST_SUITE(KeretServiceTest);
