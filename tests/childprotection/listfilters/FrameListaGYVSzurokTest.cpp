// The child-protection listing's grant and application frames driven by keys and clicks: the
// statements their pieces make over a fixture on both engines, the controls and their presets,
// and the holiday-meal choice with the condition the listing builds from it.

#include "tests/childprotection/listfilters/ListaGYVSzurokTestSupport.h"

#include "childprotection/model/lists/FrameListaGYVService.h"
#include "childprotection/ui/lists/FrameListaGYVKerelem.h"
#include "childprotection/ui/lists/FrameListaGYVTamogatas.h"
#include "childprotection/ui/lists/SzunEtkValaszto.h"
#include "common/ui/controls/DateFromTo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace gyv = FrameListaGYV;

// Fixture for tests that work the frames through their controls and then run what the frames
// return. A test adds its rows, opens a frame in a host window, ticks and types, and compares the
// ids that come back from a statement joined from the frame's FROM and WHERE pieces. The pieces
// are thus checked by their effect on data as well as by their text. Host owns the window, so it
// has to stay in scope while the frame is used.
class FrameListaGYVTest : public ListaDbTest {
protected:
    using Host = FrameHost<TframeListaGYVTamogatas>;

    void open(Host &host) { host.frame->Open(1, conn()); }
    static void range(TDateFromTo *r, const QDate &from, const QDate &to)
    {
        typeDate(r->dtpStart, from);
        typeDate(r->dtpEnd, to);
    }
    // The rows the listing's statement over the frame's pieces gives: its first column.
    QList<int> listed(const TframeListaGYVTamogatas &frame, const QString &select = str("F.FelvetelID"))
    {
        // The frame is handed the FROM part built so far and returns just the tables it still
        // needs, without a leading comma. The comma is added here and only for a piece that is not
        // empty, or the statement would end in a stray one.
        QString from = str("EllFelvetel F");
        const QString piece = frame.GetFromStr(from);
        if (!piece.isEmpty())
            from += str(",") + piece;
        const QString where = frame.GetWhereStr();
        // An empty condition drops the WHERE word as well. ORDER BY 1 sorts by the first column
        // selected, so expected lists are written in rising id order, which is the order in which
        // the rows were added.
        return ids(str("SELECT %1 FROM %2%3 ORDER BY 1")
                       .arg(select, from, where.isEmpty() ? QString() : str(" WHERE ") + where));
    }
    int szunetOk(const QString &name)
    {
        return ins(str("EllSzunetOka"), {str("SzunetOka")}, {name}, str("SzunetOkaID"));
    }
    int addItem(int felvetel, const QDate &esedekes, const QString &fizetve, int utalasTipus)
    {
        return ins(str("PugyPenzugy"),
                   {str("FelvetelID"), str("EsedekesDatum"), str("UtalasOsszeg"), str("Fizetve"),
                    str("UtalasPenznemID"), str("PugyUtalasTipusID")},
                   {felvetel, dateTime(esedekes), money(1000), fizetve, 1, utalasTipus}, str("PugyID"));
    }
};

// An empty subclass gives these tests a suite name of their own, so that they can be registered
// with the window suite macro at the end and not with the database one.
class FrameListaGYVWindowTest : public FrameListaGYVTest { };

// Two items match the type, the unpaid state and the range. Each of the other five misses in one
// respect only: two by their state, one by its type, one by falling a day before the range and one
// a day after it. A condition lost from the statement therefore shows up as an extra id.
TEST_P(FrameListaGYVTest, ReceivingWithPaymentsListsTheUnpaidItemsOfTheType)
{
    const int ugyfel = addUgyfel(str("Kiss Anna"));
    const int banki = ins(str("PugyUtalasTipus"), {str("PugyUtalasTipus")}, {str("Banki")}, str("PugyUtalasTipusID"));
    // One item a month per grant: a grant of its own for each.
    auto item = [&](const QDate &esedekes, const char *fizetve, int tipus) {
        return addItem(addGrant(ugyfel, QDate(2025, 9, 1)), esedekes, str(fizetve), tipus);
    };
    const int listed1 = item(QDate(2026, 2, 5), "N", banki);
    // Due on the last day of the range: the end date counts as inside.
    const int listed2 = item(QDate(2026, 2, 28), "N", banki);
    item(QDate(2026, 2, 5), "F", banki);
    item(QDate(2026, 2, 5), "R", banki);
    item(QDate(2026, 2, 5), "N", m_utalas);
    item(QDate(2026, 1, 31), "N", banki);
    item(QDate(2026, 3, 1), "N", banki);

    Host host;
    open(host);
    TframeListaGYVTamogatas &f = *host.frame;
    EXPECT_FALSE(f.cbPenzugy->isEnabled());
    // This tick comes first because the payments box starts disabled, and its own click further
    // down needs it enabled.
    tick(f.cbEllatastKap, true);
    range(f.dftEllatastKap, QDate(2026, 2, 1), QDate(2026, 2, 28));
    // The typed range is confirmed before it is relied on; a slip in the date picker would
    // otherwise look like a fault in the statement.
    ASSERT_EQ(f.dftEllatastKap->GetStartDate(), QDate(2026, 2, 1));
    ASSERT_EQ(f.dftEllatastKap->GetEndDate(), QDate(2026, 2, 28));
    EXPECT_FALSE(f.cbxOsszegAllapot->isEnabled());
    tick(f.cbPenzugy, true);
    EXPECT_TRUE(f.cbxOsszegAllapot->isEnabled());
    EXPECT_TRUE(f.lucbUtalasTipus->isEnabled());
    EXPECT_TRUE(f.cbOsszeg->isEnabled());
    ASSERT_TRUE(chooseByKeys(f.cbxOsszegAllapot, str("Nincs fizetve")));
    ASSERT_TRUE(chooseByKeys(f.lucbUtalasTipus, str("Banki")));
    // The alias matters: the statement run next selects P.PugyID, and P exists only through this
    // piece.
    EXPECT_EQ(f.GetFromStr(str("EllFelvetel F")), str("PugyPenzugy P"));
    EXPECT_EQ(listed(f, str("P.PugyID")), (QList<int>{listed1, listed2}));
    // A payment column that brought the items in already: no second "P".
    EXPECT_EQ(f.GetFromStr(str("EllFelvetel F,PugyPenzugy P")), QString());
    f.Close();
}

// Without the payments box the grant's own dates decide, by overlap with 1 to 28 February 2026.
// The open-ended grant and the one ending on 1 February overlap it; those ending on 31 January or
// starting on 1 March miss it by a day.
TEST_P(FrameListaGYVTest, ReceivingWithoutPaymentsListsTheGrantsRunningInTheRange)
{
    const int ugyfel = addUgyfel(str("Kiss Anna"));
    const int nyitott = addGrant(ugyfel, QDate(2025, 9, 1));
    addGrant(ugyfel, QDate(2025, 9, 1), QDate(2026, 1, 31));
    addGrant(ugyfel, QDate(2026, 3, 1));
    const int utolsoNap = addGrant(ugyfel, QDate(2025, 9, 1), QDate(2026, 2, 1));

    Host host;
    open(host);
    TframeListaGYVTamogatas &f = *host.frame;
    tick(f.cbEllatastKap, true);
    range(f.dftEllatastKap, QDate(2026, 2, 1), QDate(2026, 2, 28));
    // The dates are on the grant itself, so no further table is asked for.
    EXPECT_EQ(f.GetFromStr(str("EllFelvetel F")), QString());
    EXPECT_EQ(listed(f), (QList<int>{nyitott, utolsoNap}));
    f.Close();
}

// The four grants separate the reason from the dates: one suspended in February for the chosen
// reason, one in February for another, one for the chosen reason but since January, and one never
// suspended.
TEST_P(FrameListaGYVTest, SuspendedAndNotSuspendedByReason)
{
    const int ugyfel = addUgyfel(str("Kiss Anna"));
    const int ok3 = szunetOk(str("Kórházi ápolás"));
    const int ok4 = szunetOk(str("Keresőtevékenység"));
    const int okban = addGrant(ugyfel, QDate(2025, 9, 1));
    const int masOkban = addGrant(ugyfel, QDate(2025, 9, 1));
    const int korabban = addGrant(ugyfel, QDate(2025, 9, 1));
    const int szunetNelkul = addGrant(ugyfel, QDate(2025, 9, 1));
    addSzunet(okban, QDate(2026, 2, 10), QDate(2026, 2, 20), ok3);
    // The null date leaves this suspension without an end.
    addSzunet(masOkban, QDate(2026, 2, 10), QDate(), ok4);
    addSzunet(korabban, QDate(2026, 1, 10), QDate(2026, 2, 15), ok3);

    Host host;
    open(host);
    TframeListaGYVTamogatas &f = *host.frame;
    tick(f.cbAllapot, true);
    ASSERT_TRUE(chooseByKeys(f.cbxAllapot, str("Szüneteltetve")));
    range(f.dftAllapot, QDate(2026, 2, 1), QDate(2026, 2, 28));
    EXPECT_TRUE(f.lucbOka->isEnabled());
    ASSERT_TRUE(chooseByKeys(f.lucbOka, str("Kórházi ápolás")));
    EXPECT_EQ(f.GetFromStr(str("EllFelvetel F")), str("EllSzunet V"));
    // Suspensions that start in the range for that reason.
    EXPECT_EQ(listed(f), QList<int>{okban});
    // With "EllSzunet V" in the from part already, nothing is left behind, not even a comma.
    EXPECT_EQ(f.GetFromStr(str("EllFelvetel F,EllSzunet V")), QString());

    // "Nem szünetel" with the reason: no suspension of that reason in the range. The keys pass
    // "Munkára fogható", which sets the start to today: the range is typed again.
    ASSERT_TRUE(chooseByKeys(f.cbxAllapot, str("Nem szünetel")));
    // A change of state puts the reason back to the entry for all, so the reason has to be chosen
    // again before the next statement.
    EXPECT_EQ(f.lucbOka->currentText(), str("<Mind>"));
    range(f.dftAllapot, QDate(2026, 2, 1), QDate(2026, 2, 28));
    ASSERT_TRUE(chooseByKeys(f.lucbOka, str("Kórházi ápolás")));
    // The negative state adds no table; its whole condition is in the WHERE piece, so a grant
    // without a suspension row can still be listed.
    EXPECT_EQ(f.GetFromStr(str("EllFelvetel F")), QString());
    // Here overlap counts, not the start: korabban was left out above for starting on 10 January,
    // and is left out now because that suspension runs until 15 February. masOkban stays, as its
    // reason is another one.
    EXPECT_EQ(listed(f), (QList<int>{masOkban, szunetNelkul}));
    ASSERT_TRUE(chooseByKeys(f.lucbOka, str("<Mind>")));
    // With all reasons counted, masOkban goes too and only the grant without a suspension is left.
    EXPECT_EQ(listed(f), QList<int>{szunetNelkul});
    f.Close();
}

TEST_P(FrameListaGYVTest, NumberAdditionalDataAddsItsValueRightAligned)
{
    const int ugyfel = addUgyfel(str("Kiss Anna"));
    const int felvetel = addGrant(ugyfel, QDate(2025, 9, 1));
    // This grant gets no additional data. It must be missing from the list below, which shows that
    // choosing a data item also filters the grants.
    addGrant(ugyfel, QDate(2025, 9, 1));
    const int torzs = ins(str("EllAddTorzs"), {str("TorzsNev"), str("Control")}, {str("Testvérek száma"), 2},
                          str("AddTorzsID"));
    const int mov = ins(str("EllAddonsMov"), {str("EllFormaID"), str("AddTorzsID")}, {2103, torzs}, str("AddonsMovID"));
    // The 3 stored in Field2 is the value that has to come back as AF.AddValue.
    exec(str("INSERT INTO EllAddons (FelvetelID, AddonsMovID, Field2) VALUES (?, ?, ?)"), {felvetel, mov, 3});

    Host host;
    open(host);
    TframeListaGYVTamogatas &f = *host.frame;
    EXPECT_EQ(f.lucbEgyebAdat->currentText(), str("<Nincs>"));
    EXPECT_EQ(f.GetSelectStr(), QString());
    ASSERT_TRUE(chooseByKeys(f.lucbEgyebAdat, str("Testvérek száma")));
    EXPECT_EQ(f.GetSelectStr(), str("AF.AddValue"));
    EXPECT_EQ(f.GetAdatAlignment(), TListaParams::taRightJustify);
    // Two columns are selected but only the first is read back, so this checks which grants are
    // listed; the value is read by the next statement.
    EXPECT_EQ(listed(f, str("F.FelvetelID, AF.AddValue")), QList<int>{felvetel});
    // Put together by hand because listed() returns first-column ids. The comma can be fixed here,
    // as the FROM piece is known not to be empty once a data item is chosen.
    EXPECT_EQ(value(str("SELECT AF.AddValue FROM EllFelvetel F,%1 WHERE %2")
                        .arg(f.GetFromStr(str("EllFelvetel F")), f.GetWhereStr()))
                  .toInt(),
              3);
    f.Close();
}

// Goes from the clicks to the value the frame returns, then from that value to the rows found by
// the condition. The condition is built by a separate function, so the frame only has to deliver
// the switch, the year and the period.
TEST_P(FrameListaGYVTest, HolidayMealsChoiceGivesTheListingsCondition)
{
    const int ugyfel = addUgyfel(str("Kiss Anna"));
    const int masik = addUgyfel(str("Nagy Béla"));
    const int felvetel = addGrant(ugyfel, QDate(2025, 9, 1));
    const int masikFelvetel = addGrant(masik, QDate(2025, 9, 1));
    exec(str("INSERT INTO EllSzunEtkIdoszakok (NEV) VALUES ('Nyári szünet')"));
    exec(str("INSERT INTO EllSzunEtkIdoszakok (NEV) VALUES ('Őszi szünet')"));
    const int nyari = value(str("SELECT ID FROM EllSzunEtkIdoszakok WHERE NEV = 'Nyári szünet'")).toInt();
    const int oszi = value(str("SELECT ID FROM EllSzunEtkIdoszakok WHERE NEV = 'Őszi szünet'")).toInt();
    // owner is a column name and is put into the statement as text, so it must be a literal from
    // this test; the other values are bound.
    auto etk = [&](int u, const char *owner, int id, int ev, int idoszak) {
        exec(str("INSERT INTO EllSzunEtk (UgyfelID, %1, Ev, EtkIdoszakID) VALUES (?, ?, ?, ?)")
                 .arg(QLatin1String(owner)),
             {u, id, ev, idoszak});
    };
    // Three meal rows for the same period: a grant in 2025, a grant in 2024, and an application in
    // 2025. The second is ruled out by its year alone and the third by its owner alone.
    etk(ugyfel, "FelvetelID", felvetel, 2025, oszi);
    etk(masik, "FelvetelID", masikFelvetel, 2024, oszi);
    etk(masik, "KerelemID", addKerelem(masik, 2103, str("E"), str("K/1"), QDate(2025, 9, 1)), 2025, oszi);

    Host host;
    open(host);
    TframeListaGYVTamogatas &f = *host.frame;
    TframeSzunEtkValaszto &s = *f.frameSzunEtk;
    EXPECT_EQ(s.cbxTanev->itemText(0), str("2000/2001"));
    EXPECT_EQ(s.cbxTanev->itemText(s.cbxTanev->count() - 1), str("3900/3901"));
    // The preset comes from the same function that is tested with fixed days further down, so this
    // line holds on whatever day the test runs.
    EXPECT_EQ(s.cbxTanev->currentData().toInt(), gyv::tanevElore(QDate::currentDate()));
    EXPECT_FALSE(s.cbxTanev->isVisible());
    EXPECT_FALSE(s.lIdoszak->isVisible());
    // The switch is off although a year is already preset, so a caller has to look at On before
    // using the year.
    EXPECT_FALSE(f.SzunEtk().On);
    tick(s.cbSzunEtk, true);
    EXPECT_TRUE(s.cbxTanev->isVisible());
    EXPECT_TRUE(s.lTanev->isVisible());
    EXPECT_TRUE(s.lucbIdoszak->isVisible());
    ASSERT_TRUE(chooseByKeys(s.cbxTanev, str("2025/2026")));
    ASSERT_TRUE(chooseByKeys(s.lucbIdoszak, str("Őszi szünet")));
    const gyv::SzunEtk v = f.SzunEtk();
    EXPECT_TRUE(v.On);
    EXPECT_EQ(v.Ev, 2025);
    EXPECT_EQ(v.IdoszakID, oszi);
    // Guards the check above: with equal ids, the wrong period could have been picked unnoticed.
    EXPECT_NE(oszi, nyari);
    // The listing's condition: the clients fed in that school year and period on a grant.
    EXPECT_EQ(
        ids(str("SELECT F.FelvetelID FROM EllFelvetel F WHERE %1 ORDER BY 1").arg(gyv::szunEtkWhereStr(v, false))),
        QList<int>{felvetel});
    // With true the rows held by applications count instead. The meal row names no grant, yet
    // masikFelvetel is found, because the match is made on the client.
    EXPECT_EQ(ids(str("SELECT F.FelvetelID FROM EllFelvetel F WHERE %1 ORDER BY 1").arg(gyv::szunEtkWhereStr(v, true))),
              QList<int>{masikFelvetel});
    tick(s.cbSzunEtk, false);
    EXPECT_FALSE(s.cbxTanev->isVisible());
    // A choice that is switched off gives no condition at all, so whoever joins it must leave out
    // the AND or WHERE around it.
    EXPECT_EQ(gyv::szunEtkWhereStr(f.SzunEtk(), false), QString());
    f.Close();
}

// Needs neither a database nor a window. The year turns on 1 September: 31 August 2026 still
// belongs to 2025, the next day to 2026, and January 2027 stays in 2026.
TEST(FrameListaGYV, SchoolYearPresetTurnsInSeptember)
{
    struct Case {
        QDate day;
        int year;
    } cases[] = {{QDate(2026, 8, 31), 2025}, {QDate(2026, 9, 1), 2026}, {QDate(2027, 1, 1), 2026}};
    for (const Case &c : cases)
        EXPECT_EQ(gyv::tanevElore(c.day), c.year) << c.day.toString(Qt::ISODate).toStdString();
    const auto years = gyv::tanevek();
    // The years run from 2000 to 3900 with both ends included, which makes 1901. The size is
    // asserted first because at(25) needs that many entries; index 25 is 2000 + 25 = 2025.
    ASSERT_EQ(years.size(), 1901);
    EXPECT_EQ(years.at(25).first, 2025);
    EXPECT_EQ(years.at(25).second, QStringLiteral("2025/2026"));
}

// Follows one frame through its presets, the amount box, the state and its reasons, the paired
// boxes and the income. The steps build on each other, since ticks and choices made in one part
// are still in force in the next.
TEST_P(FrameListaGYVWindowTest, GrantFrameControlsAndPresets)
{
    Host host;
    open(host);
    TframeListaGYVTamogatas &f = *host.frame;
    const QDate ma = QDate::currentDate();
    // Receipt is preset to the current month and the next review to the whole year. Opened on 10
    // February 2026, that is 1 to 28 February and 1 January to 31 December.
    EXPECT_EQ(f.dftEllatastKap->GetStartDate(), QDate(ma.year(), ma.month(), 1));
    EXPECT_EQ(f.dftEllatastKap->GetEndDate(), QDate(ma.year(), ma.month(), ma.daysInMonth()));
    EXPECT_EQ(f.dftKovFelulvizsg->GetStartDate(), QDate(ma.year(), 1, 1));
    EXPECT_EQ(f.dftKovFelulvizsg->GetEndDate(), QDate(ma.year(), 12, 31));
    EXPECT_EQ(f.cbFolyositas->text(), str("Folyósítás dátuma"));
    EXPECT_EQ(f.cbMegallapitas->text(), str("Megállapítás dátuma"));
    EXPECT_FALSE(f.gbOnkentesMunka->isVisible());
    EXPECT_EQ(f.lucbUtalasTipus->currentText(), str("<Minden Tétel>"));
    EXPECT_EQ(f.cbxJovOperator->currentText(), str("<"));
    // The date ranges are filled in but none of their boxes is ticked, so the presets must not
    // reach the condition.
    EXPECT_EQ(f.GetWhereStr(), QString());

    // The amount box: enabled with the payments box only; whole numbers or the window's message.
    EXPECT_FALSE(f.edOsszegTol->isEnabled());
    tick(f.cbEllatastKap, true);
    tick(f.cbPenzugy, true);
    tick(f.cbOsszeg, true);
    ASSERT_TRUE(f.edOsszegTol->isEnabled());
    EXPECT_EQ(f.edOsszegTol->text(), str("0"));
    EXPECT_EQ(f.edOsszegIg->text(), str("2500"));
    QString hiba;
    // The amounts are expected through currencyLiteral because the two engines may write them
    // differently; a fixed text could hold for one of them only.
    EXPECT_EQ(f.OsszegWhereStr(&hiba),
              str("P.UtalasOsszeg between %1 and %2")
                  .arg(d().currencyLiteral(Currency::fromInt(0)), d().currencyLiteral(Currency::fromInt(2500))));
    EXPECT_TRUE(hiba.isEmpty());
    // The typed text goes into the statement, so what is not a plain whole number has to be
    // refused: added words, a decimal comma, an empty box and a quote. One bad box of the two is
    // enough.
    struct Bad {
        const char *tol, *ig;
    } bads[] = {{"1 OR 1=1", "2500"}, {"0", "25,5"}, {"", "2500"}, {"0", "2500'"}};
    for (const Bad &b : bads) {
        QTest::mouseClick(f.edOsszegTol, Qt::LeftButton);
        retype(f.edOsszegTol, str(b.tol));
        retype(f.edOsszegIg, str(b.ig));
        // Cleared in each round, so that the message of an earlier case cannot stand for a missing
        // one.
        hiba.clear();
        EXPECT_EQ(f.OsszegWhereStr(&hiba), QString()) << b.tol << " " << b.ig;
        EXPECT_EQ(hiba, str("Az \"Összeg\" beírt értéke csak számértéket tartalmazhat."));
    }
    // The amount box keeps its own tick, but the edit field still goes disabled: the payments box
    // governs the whole group.
    tick(f.cbPenzugy, false);
    EXPECT_FALSE(f.edOsszegTol->isEnabled());
    EXPECT_FALSE(f.cbxOsszegAllapot->isEnabled());

    // The state: the reason by state, reset on every change; state 5 uses one date, today.
    exec(str("INSERT INTO EllSzunetOka (SzunetOka) VALUES ('Kórházi ápolás')"));
    exec(str("INSERT INTO EllMegszuntetesOka (MegszuntetesOka) VALUES ('Elköltözött')"));
    // The reasons were inserted while the frame was open; opening it again lets its list pick them
    // up.
    f.Close();
    open(host);
    tick(f.cbAllapot, true);
    struct OkCase {
        const char *allapot;
        bool enabled;
        const char *item;
    } oks[] = {{"Szüneteltetve", true, "Kórházi ápolás"}, {"Megszüntetve", true, "Elköltözött"},
               {"Szünetel", true, "Kórházi ápolás"},      {"Nem szünetel", true, "Kórházi ápolás"},
               {"Megállapítva", false, "Elköltözött"},    {"Megszűnés időpontja", false, "Elköltözött"}};
    for (const OkCase &c : oks) {
        // Each round first sets a state and a reason, so that the return to the entry for all is a
        // real change. The first case picks the same state once more and expects the reset all the
        // same.
        ASSERT_TRUE(chooseByKeys(f.cbxAllapot, str("Szüneteltetve")));
        ASSERT_TRUE(chooseByKeys(f.lucbOka, str("Kórházi ápolás")));
        ASSERT_TRUE(chooseByKeys(f.cbxAllapot, str(c.allapot)));
        EXPECT_EQ(f.lucbOka->isEnabled(), c.enabled) << c.allapot;
        EXPECT_EQ(f.lucbOka->currentText(), str("<Mind>")) << c.allapot;
        // Row 0 is the entry for all, so row 1 tells which reason table fills the list. The last
        // two cases keep the termination reasons in the list although it is disabled.
        EXPECT_EQ(f.lucbOka->itemText(1), str(c.item)) << c.allapot;
    }
    // The only state in this test that hides the end date; the next choice checks that it comes
    // back.
    ASSERT_TRUE(chooseByKeys(f.cbxAllapot, str("Munkára fogható")));
    EXPECT_EQ(f.dftAllapot->GetStartDate(), ma);
    EXPECT_FALSE(f.dftAllapot->dtpEnd->isVisible());
    ASSERT_TRUE(chooseByKeys(f.cbxAllapot, str("Folyósítva")));
    EXPECT_TRUE(f.dftAllapot->dtpEnd->isVisible());

    // The final boxes: a click that ticks one unticks the other.
    tick(f.cbJogeros, true);
    // Ticking the second must clear the first, and then the other way round. They are not radio
    // buttons, though: the last step leaves both off, which means no filter on finality.
    tick(f.cbNemJogeros, true);
    EXPECT_TRUE(f.cbNemJogeros->isChecked());
    EXPECT_FALSE(f.cbJogeros->isChecked());
    tick(f.cbJogeros, true);
    EXPECT_TRUE(f.cbJogeros->isChecked());
    EXPECT_FALSE(f.cbNemJogeros->isChecked());
    tick(f.cbJogeros, false);
    EXPECT_FALSE(f.cbJogeros->isChecked() || f.cbNemJogeros->isChecked());

    // The income: positive whole numbers of at most nine characters; "közé esik" shows the second.
    tick(f.cbJovedelem, true);
    QTest::mouseClick(f.edJov1, Qt::LeftButton);
    // Letters, the minus sign and the point are dropped, which leaves 1234567890123; the limit of
    // nine characters then cuts it to 123456789.
    retype(f.edJov1, str("12a-3.4567890123"));
    EXPECT_EQ(f.edJov1->text(), str("123456789"));
    EXPECT_FALSE(f.edJov2->isVisible());
    ASSERT_TRUE(chooseByKeys(f.cbxJovOperator, str("közé esik")));
    EXPECT_TRUE(f.edJov2->isVisible());
    f.Close();
}

// The application frame reads its conditions from F as well, but F stands for applications here.
// The test adds one filter after another and looks at the condition text each time, then opens the
// frame again for the holiday meals.
TEST_P(FrameListaGYVWindowTest, ApplicationFrameStateActAndHolidayMeals)
{
    FrameHost<TframeListaGYVKerelem> host;
    TframeListaGYVKerelem &f = *host.frame;
    f.Open(1, conn());
    const QDate ma = QDate::currentDate();
    EXPECT_EQ(f.dtBeadasTol->date(), ma);
    EXPECT_EQ(f.dtDontesIg->date(), ma);
    EXPECT_EQ(f.cbAllapot->text(), str("Kérelem állapota"));
    EXPECT_EQ(f.cbDontes->text(), str("Kérelem állapot dátuma"));
    EXPECT_TRUE(f.dtDontesTol->isEnabled());
    EXPECT_EQ(f.cbxEljaras->currentIndex(), -1);
    // The dates are preset to today, but without a tick they add nothing.
    EXPECT_EQ(f.GetWhereStr(), QString());

    tick(f.cbAllapot, true);
    // Ticked with no state chosen, the box still gives a condition: it leaves out state M.
    EXPECT_EQ(f.GetWhereStr(), str("F.Allapot<>'M'"));
    ASSERT_TRUE(chooseByKeys(f.cbxAllapot, str("Elutasítva")));
    ASSERT_TRUE(chooseByKeys(f.cbxEljaras, str("Hiánypótlás")));
    // Compared to the letter, so the two spaces after AND and the one at the end are part of what
    // is expected.
    EXPECT_EQ(f.GetWhereStr(), str("F.Allapot='N' AND  F.EljarasiCselekmenyID = 3 "));

    tick(f.cbDontes, true);
    typeDate(f.dtDontesTol, QDate(2026, 2, 1));
    typeDate(f.dtDontesIg, QDate(2026, 2, 28));
    // Only the beginning is compared: the date condition has to come before the state. Its column
    // and both dates go through the dialect object, as their form depends on the engine.
    EXPECT_TRUE(
        f.GetWhereStr().startsWith(str("(%1 between %2 and %3) AND F.Allapot='N'")
                                       .arg(d().dateTrim(str("F.AllapotDatum")), d().dateLiteral(QDate(2026, 2, 1)),
                                            d().dateLiteral(QDate(2026, 2, 28)))));

    exec(str("INSERT INTO EllSzunEtkIdoszakok (NEV) VALUES ('Téli szünet')"));
    // Opened again after the insert so that the period list includes the new row; the meals choice
    // starts hidden again.
    f.Open(1, conn());
    EXPECT_FALSE(f.frameSzunEtk->cbxTanev->isVisible());
    tick(f.frameSzunEtk->cbSzunEtk, true);
    ASSERT_TRUE(chooseByKeys(f.frameSzunEtk->cbxTanev, str("2025/2026")));
    ASSERT_TRUE(chooseByKeys(f.frameSzunEtk->lucbIdoszak, str("Téli szünet")));
    EXPECT_TRUE(f.SzunEtk().On);
    EXPECT_EQ(f.SzunEtk().Ev, 2025);
    // Reads the id without a condition, which relies on this being the only period in the table.
    EXPECT_EQ(f.SzunEtk().IdoszakID, value(str("SELECT ID FROM EllSzunEtkIdoszakok")).toInt());
}

// The day is handed to Open, so the turn of the school year can be tested without regard to the
// real date.
TEST_P(FrameListaGYVWindowTest, SchoolYearShownByTheDayOfOpening)
{
    FrameHost<TframeSzunEtkValaszto> host;
    TframeSzunEtkValaszto &s = *host.frame;
    struct Case {
        QDate day;
        const char *shown;
    } cases[] = {{QDate(2026, 8, 31), "2025/2026"}, {QDate(2026, 9, 1), "2026/2027"}};
    for (const Case &c : cases) {
        s.Open(conn(), c.day);
        tick(s.cbSzunEtk, true);
        EXPECT_EQ(s.cbxTanev->currentText(), str(c.shown));
        // The value returned is the first of the two years shown: "2025/2026" gives 2025.
        EXPECT_EQ(s.valasztas().Ev, str(c.shown).left(4).toInt());
        // Unticked so that the next round starts from the off state, as a newly opened frame does.
        tick(s.cbSzunEtk, false);
    }
}

KALVORA_DB_TEST_SUITE(FrameListaGYVTest);
KALVORA_WINDOW_TEST_SUITE(FrameListaGYVWindowTest);
