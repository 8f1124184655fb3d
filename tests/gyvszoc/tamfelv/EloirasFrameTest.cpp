// The prescriptions page of the grant window: the dates of the first and later rows, the checks
// before a post with their messages, the title's dated amount and limits, the calculators' results
// on the row and the grant, the parameter rows of this instance, and the monthly amount from the
// frame's unsaved rows.

#include "tests/gyvszoc/tamfelv/TamFelvTestSupport.h"
#include "common/ui/controls/DBYMDate.h"
#include "tests/support/TestMonth.h"

#include "common/ui/controls/DBYMDate.h"
#include "welfare/ui/grants/EloirasFrame.h"
#include "platform/core/MessageBox.h"
#include "tests/common/administration/AdminTestSupport.h"
#include "tests/support/TestEvents.h"

#include <QToolButton>

// Drives the grant window against a test database and checks what its prescriptions frame stores
// and which messages it shows. A test prepares kinds, titles and a grant, then szerkeszt opens the
// window and puts the grant into edit; uj inserts a row in the frame's table, nap sets its date,
// and ment posts it and returns the message texts. The frame's static hooks Ma and Szamolo stand
// in for today's date and the calculator dialog, so they are shared by whatever frame is open and
// have to be cleared after a test.
class EloirasWindowTest : public TamFelvTest {
protected:
    void SetUp() override
    {
        TamFelvTest::SetUp();
        m_eloirassal = false;
        // A skip or fatal failure inside the base set-up returns from that function alone, so it
        // has to be tested again here.
        if (IsSkipped() || HasFatalFailure())
            return;
        // m_ma is read at the time of the call through the captured fixture: a test that assigns
        // it later moves today for the open window as well.
        TframeEloiras::Ma = [this] { return m_ma; };
    }
    void TearDown() override
    {
        // Both hooks are static and outlive the fixture, while their lambdas refer to it or to a
        // test's local variables; left in place they would dangle in the next test.
        TframeEloiras::Ma = nullptr;
        TframeEloiras::Szamolo = nullptr;
        TamFelvTest::TearDown();
    }
    // The window on the grant, its prescriptions page showing and the grant being edited.
    FormPtr<TfrmTamFelvSz> szerkeszt(int felv)
    {
        auto w = open<TfrmTamFelvSz>();
        // These are EXPECT checks because an ASSERT can't be used in a function that returns a
        // value. A failed choice or edit therefore doesn't stop the caller, and its later failures
        // may be mere consequences.
        EXPECT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("FelvetelID"), felv));
        EXPECT_TRUE(chooseTab(w->pageMaster, w->tsEloiras));
        trigger(w.get(), w->aEditDS);
        EXPECT_EQ(w->quMaster->state(), DatasetState::Edit);
        return w;
    }
    static Field *mezo(TframeEloiras *fr, const char *name)
    {
        return fr->tbFrTable->fieldByName(QString::fromLatin1(name));
    }
    static QDate datum(TframeEloiras *fr) { return mezo(fr, "EloirasDatum")->asDateTime().date(); }
    // Posts the open row; the texts of the boxes shown.
    static QStringList ment(TframeEloiras *fr, QList<int> valaszok = {})
    {
        ScriptedMessageBoxes boxes(valaszok);
        fr->FrDSPost->trigger();
        return admintest::shownTexts(boxes);
    }
    // Fills in the amount alone; date and currency stay as the insert proposed them.
    static void uj(TframeEloiras *fr, qint64 osszeg = 30000)
    {
        fr->FrDSInsert->trigger();
        ASSERT_EQ(fr->tbFrTable->state(), DatasetState::Insert);
        EXPECT_TRUE(enterField(fr->tbFrTable, QStringLiteral("PenzOsszeg"), osszeg)) << "PenzOsszeg";
    }
    static void nap(TframeEloiras *fr, const QDate &d)
    {
        // For example, 1 March 2025 goes through the month box, while 16 February 2025 has to be
        // written to the field.
        if (d.day() == 1) {
            typeMonth(fr->ymEloirasDatum, d.year(), d.month());
        } else {
            // The month box takes a month only: a day inside it is set on the field.
            fr->tbFrTable->fieldByName(QStringLiteral("EloirasDatum"))->setAsDateTime(QDateTime(d, QTime(0, 0)));
        }
    }
    void forma(int id, int jovSzamolas, int szamolasTip)
    {
        // The insert is skipped for a kind already in the table, but the update below runs in both
        // cases, so the two calculation settings are the given ones either way.
        if (count(QStringLiteral("SELECT COUNT(*) FROM EllForma WHERE EllFormaID = ?"), {id}) == 0)
            exec(QStringLiteral("INSERT INTO EllForma (EllFormaID, EllForma, Fizetes, ModulID) VALUES (?, ?, 'P', 14)"),
                 {id, QStringLiteral("Ellátás %1").arg(id)});
        exec(QStringLiteral("UPDATE EllForma SET JovSzamolas = ?, SzamolasTip = ? WHERE EllFormaID = ?"),
             {jovSzamolas, szamolasTip, id});
    }
    // Today lies in the middle of a month, so that a proposed date (9 April) can be told from the
    // month's first day (1 April).
    QDate m_ma = QDate(2025, 4, 9);
};

using EloirasOnBothEnginesTest = EloirasWindowTest;
using EloirasFrameTest = EloirasWindowTest;

TEST_P(EloirasOnBothEnginesTest, FirstRowKeepsTheStartLaterRowsStartOnAMonthAndTheChecksRefuse)
{
    const int felv = felvetel({.kezdete = QDate(2025, 2, 17), .vege = QDate(2025, 6, 30)});
    auto w = szerkeszt(felv);
    TframeEloiras *fr = w->frEloiras;
    ASSERT_TRUE(fr);
    uj(fr);
    // The first row takes the grant's start, the 17th. The month box is closed for it, since the
    // box writes a month's first day and would turn the 17th into the 1st.
    EXPECT_EQ(datum(fr), QDate(2025, 2, 17));
    EXPECT_FALSE(fr->ymEloirasDatum->isEnabled());
    EXPECT_EQ(mezo(fr, "PenznemID")->asInteger(), 1);
    EXPECT_EQ(ment(fr), QStringList());
    ASSERT_EQ(fr->tbFrTable->state(), DatasetState::Browse);
    // The first row's date stays the start of payment.
    fr->FrDSEdit->trigger();
    EXPECT_FALSE(fr->ymEloirasDatum->isEnabled());
    fr->FrDSCancel->trigger();

    // A later row starts today, and the month picker stores the month's first day.
    uj(fr, 32000);
    EXPECT_EQ(datum(fr), QDate(2025, 4, 9));
    EXPECT_TRUE(fr->ymEloirasDatum->isEnabled());
    // Writing the box back to the field, without typing, already turns 9 April into 1 April. The
    // duplicate case below collides with the date posted here.
    fr->ymEloirasDatum->updateData();
    EXPECT_EQ(datum(fr), QDate(2025, 4, 1));
    EXPECT_EQ(ment(fr), QStringList());

    const QString kisebb = QStringLiteral("A(z) \"Előírás dátum\" mező tartalma érvénytelen!\r\rAz érték nem lehet "
                                          "kisebb, mint ");
    const QString nagyobb = QStringLiteral("A(z) \"Előírás dátum\" mező tartalma érvénytelen!\r\rAz érték nem lehet "
                                           "nagyobb, mint ");
    // With rows of 17 February and 1 April present, 1 March is later than the first row but
    // earlier than the latest one, and so too small; 1 July is a day past the grant's end of 30
    // June. An equal date gets the duplicate message instead of the limit's.
    struct Case {
        QDate nap;
        QString uzenet;
    } cases[] = {
        {QDate(2025, 4, 1), QStringLiteral("A megadott adat már rögzítve lett!")},
        {QDate(2025, 3, 1), kisebb},
        {QDate(2025, 7, 1), nagyobb},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nap.toString(Qt::ISODate).toStdString());
        uj(fr);
        nap(fr, c.nap);
        const QStringList texts = ment(fr);
        ASSERT_EQ(texts.size(), 1);
        EXPECT_TRUE(texts[0].startsWith(c.uzenet)) << texts[0].toStdString();
        // A refused row stays open for correction; it is cancelled so that the next case inserts a
        // new one and the table keeps its two rows.
        EXPECT_EQ(fr->tbFrTable->state(), DatasetState::Insert);
        fr->FrDSCancel->trigger();
    }

    // The monthly amount reads the rows not saved yet.
    Currency osszeg, kiegOsszeg;
    int penznem = 0, kieg = 0;
    // January precedes the grant's start and July follows its end, so nothing is due. March still
    // runs on the 30000 of 17 February; from 1 April the 32000 applies.
    struct Honap {
        QDate nap;
        qint64 osszeg;
    } honapok[] = {{QDate(2025, 1, 31), 0}, {QDate(2025, 3, 5), 30000}, {QDate(2025, 4, 30), 32000},
                   {QDate(2025, 7, 1), 0}};
    for (const Honap &h : honapok) {
        ASSERT_TRUE(fr->OsszegSzamolas(h.nap, osszeg, penznem, kieg, kiegOsszeg));
        EXPECT_EQ(osszeg, Currency::fromInt(h.osszeg)) << h.nap.toString(Qt::ISODate).toStdString();
    }
    // Posting in the frame doesn't touch the grant's stored rows; they appear with the grant's own
    // post below.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllEloiras WHERE FelvetelID = ?"), {felv}), 0);
    {
        ScriptedMessageBoxes boxes;
        trigger(w.get(), w->aPostDS);
        ASSERT_EQ(w->quMaster->state(), DatasetState::Browse) << admintest::shownTexts(boxes).join('|').toStdString();
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllEloiras WHERE FelvetelID = ?"), {felv}), 2);
}

TEST_P(EloirasFrameTest, AFirstRowBeforeTheStartOfPaymentIsRefused)
{
    const int felv = felvetel({.kezdete = QDate(2025, 2, 17)});
    auto w = szerkeszt(felv);
    TframeEloiras *fr = w->frEloiras;
    uj(fr);
    nap(fr, QDate(2025, 2, 16));
    const QStringList texts = ment(fr);
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts[0].startsWith(QStringLiteral("A(z) \"Előírás dátum\" mező tartalma érvénytelen!\r\rAz érték nem "
                                                   "lehet kisebb, mint ")));
    // A negative amount is refused before the dates.
    nap(fr, QDate(2025, 2, 17));
    // The same refused row is still being inserted; with its date put right just above, the amount
    // is the single cause of the next message.
    EXPECT_TRUE(enterField(fr->tbFrTable, QStringLiteral("PenzOsszeg"), -1)) << "PenzOsszeg";
    const QStringList negativ = ment(fr);
    ASSERT_EQ(negativ.size(), 1);
    EXPECT_TRUE(negativ[0].startsWith(QStringLiteral("A(z) \"Összeg pénzben\" mező tartalma érvénytelen!")));
}

TEST_P(EloirasFrameTest, TitleAmountOnTheRowsDateAndTheTitlesLimits)
{
    exec(QStringLiteral("UPDATE EllJogcim SET MinOsszeg = ?, MaxOsszeg = ? WHERE JogcimID = ?"),
         {d().currencyToSql(Currency::fromInt(20000)), d().currencyToSql(Currency::fromInt(60000)), m_rendszeres});
    // The grant starts on 30 June, the last day before 27500 comes into force, so the first row
    // must propose 25000.
    addAmount(m_rendszeres, QDate(2024, 1, 1), 25000);
    addAmount(m_rendszeres, QDate(2025, 7, 1), 27500);
    const int felv = felvetel({.kezdete = QDate(2025, 6, 30)});
    auto w = szerkeszt(felv);
    TframeEloiras *fr = w->frEloiras;
    // Triggered directly, because uj would overwrite the proposed amount that is checked next.
    fr->FrDSInsert->trigger();
    EXPECT_EQ(mezo(fr, "PenzOsszeg")->asCurrency(), Currency::fromInt(25000));
    struct Case {
        // Raw values count ten-thousandths: 199999999 is 19999.9999, just under 20000, and
        // 600000001 is 60000.0001, just over 60000.
        qint64 raw;
        const char *uzenet;
    } cases[] = {
        {199999999, "Az összeg kisebb mint a megengedett minimum: 20000"},
        {600000001, "Az összeg nagyobb mint a megengedett maximum: 60000"},
    };
    for (const Case &c : cases) {
        // A ten-thousandth beside the limit, finer than the edit shows: given on the field.
        mezo(fr, "PenzOsszeg")->setAsCurrency(Currency::fromRaw(c.raw));
        EXPECT_EQ(ment(fr), QStringList{QString::fromUtf8(c.uzenet)});
    }
    EXPECT_TRUE(enterField(fr->tbFrTable, QStringLiteral("PenzOsszeg"), 20000)) << "PenzOsszeg";
    EXPECT_EQ(ment(fr), QStringList());
    // The open window follows the new date: the next row is dated 1 July, the day 27500 starts to
    // apply.
    m_ma = QDate(2025, 7, 1);
    fr->FrDSInsert->trigger();
    EXPECT_EQ(mezo(fr, "PenzOsszeg")->asCurrency(), Currency::fromInt(27500));
    EXPECT_TRUE(enterField(fr->tbFrTable, QStringLiteral("PenzOsszeg"), 60000)) << "PenzOsszeg";
    EXPECT_EQ(ment(fr), QStringList());
    // A title without a grant's title is refused with the grant field's label.
    fr->FrDSInsert->trigger();
    nap(fr, QDate(2025, 8, 1));
    EXPECT_TRUE(enterField(w->quMaster, QStringLiteral("JogcimID"), QVariant())) << QStringLiteral("JogcimID").toStdString();
    EXPECT_EQ(ment(fr), QStringList{QStringLiteral("A(z) \"Jogcím\" mező kitöltése kötelező!")});
}

TEST_P(EloirasFrameTest, CalculatorButtonFollowsTheGrantsKind)
{
    // 1211 gets its calculator with both settings at 0, while 2223 with 1 and 1 has none, so a
    // bound calculator can't be told from the settings alone.
    forma(2221, 1, 1);
    forma(1211, 0, 0);
    forma(5002, 1, 1);
    forma(2223, 1, 1);
    struct Case {
        int forma;
        EloirasService::Kalkulator kalkulator;
        const char *hint;
    } cases[] = {
        {2221, EloirasService::Kalkulator::Nincs, "Foglalkoztatást helyettesítő támogatás"},
        {1211, EloirasService::Kalkulator::Ovodaztatasi, "Összeg számolása"},
        {5002, EloirasService::Kalkulator::LakasFenntartas, "Összeg számolása"},
        {2223, EloirasService::Kalkulator::Nincs, "Összeg számolása"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.forma);
        const int jogcim = addTitle(c.forma, QStringLiteral("Jogcím %1").arg(c.forma), QStringLiteral("R"));
        const int felv = felvetel({.jogcim = jogcim, .forma = c.forma});
        auto w = szerkeszt(felv);
        TframeEloiras *fr = w->frEloiras;
        EXPECT_EQ(fr->BoundKalkulator(), c.kalkulator);
        EXPECT_EQ(fr->btnSzamol->toolTip(), QString::fromUtf8(c.hint));
        // Only while a row is inserted or edited.
        EXPECT_FALSE(fr->btnSzamol->isEnabled());
        fr->FrDSInsert->trigger();
        EXPECT_EQ(fr->btnSzamol->isEnabled(), c.kalkulator != EloirasService::Kalkulator::Nincs);
        fr->FrDSCancel->trigger();
    }
}

TEST_P(EloirasFrameTest, HousingResultGetsTheSupplementAndTheInstancesUnitIncome)
{
    forma(5002, 1, 1);
    for (const auto &[nev, ertek] : {std::pair{"LFT_ChB_Kieg_Osszegre", 1}, std::pair{"LFT_Edit_Alap_KiegOsszegre", 8000}})
        exec(QStringLiteral("INSERT INTO DBParams (ParamName, ParamInt) VALUES (?, ?)"), {QString::fromLatin1(nev), ertek});
    const qint64 sajat = currentInstanceHandle();
    const auto lft = [&](qint64 handle, qint64 ossz, const char *egyseg) {
        exec(QStringLiteral("INSERT INTO EllLftParameter (Handle, OsszJov, FogyasztasiEgyseg) VALUES (?, ?, ?)"),
             {handle, d().currencyToSql(Currency::fromInt(ossz)), QString::fromLatin1(egyseg)});
    };
    // 100000 with a unit of 0 must give 100000 per unit. The other instance's row would give
    // 900000 / 2 = 450000, so reading the wrong row shows in the result.
    lft(sajat, 100000, "0");
    // Another program's newer row is not this calculation's.
    lft(sajat + 5 * SessionToken::WindowFactor, 900000, "2");
    const int jogcim = addTitle(5002, QStringLiteral("Lakhatási"), QStringLiteral("R"));
    const int felv = felvetel({.jogcim = jogcim, .forma = 5002});
    auto w = szerkeszt(felv);
    TframeEloiras *fr = w->frEloiras;
    TframeEloiras::SzamoloKeres kert;
    // Takes the place of the calculator dialog: it keeps the request for the checks below and
    // answers as if 6500 had been accepted with a note.
    TframeEloiras::Szamolo = [&](TframeEloiras *, const TframeEloiras::SzamoloKeres &k) {
        kert = k;
        TframeEloiras::SzamoloValasz v;
        v.eredmeny = IDOK;
        v.osszeg = Currency::fromInt(6500);
        v.megjegyzes = {QStringLiteral("Számítás")};
        return v;
    };
    uj(fr, 0);
    fr->btnSzamol->click();
    EXPECT_EQ(kert.kalkulator, EloirasService::Kalkulator::LakasFenntartas);
    EXPECT_TRUE(kert.elsoalkalom);
    EXPECT_EQ(kert.datum, QDate(2025, 1, 1));
    // 6500 is below the base of 8000 set in the parameters, so the amount becomes 8000 and the
    // difference of 1500 is stored as the supplement.
    EXPECT_EQ(mezo(fr, "PenzOsszeg")->asCurrency(), Currency::fromInt(8000));
    EXPECT_EQ(mezo(fr, "kiegeszites")->asCurrency(), Currency::fromInt(1500));
    EXPECT_FALSE(fr->SaveParams);
    // A unit of 0 counts as 1.
    EXPECT_EQ(w->quMaster->fieldByName(QStringLiteral("FelvEgyFoJov"))->asCurrency(), Currency::fromInt(100000));
    EXPECT_TRUE(w->quMaster->fieldByName(QStringLiteral("Megjegyzes"))->asString().endsWith(QStringLiteral(" Számítás")));
}

TEST_P(EloirasFrameTest, UnitIncomeRoundsHalfToEvenAndTheBandsProposeTheAmount)
{
    forma(2223, 1, 2);
    exec(QStringLiteral("INSERT INTO TTEgyfoJovSavok (EllformaID, JovSavMin, JovSavMax, Osszeg) VALUES (2223, ?, ?, ?)"),
         {d().currencyToSql(Currency::fromInt(0)), d().currencyToSql(Currency::fromInt(50000)),
          d().currencyToSql(Currency::fromInt(9000))});
    const int felv = felvetel({});
    auto w = szerkeszt(felv);
    TframeEloiras *fr = w->frEloiras;
    ASSERT_EQ(fr->BoundKalkulator(), EloirasService::Kalkulator::FogyEgyseg);
    struct Case {
        // 41250.5 goes to the even 41250 and 41251.5 to the even 41252. Both fall in the 0 - 50000
        // band; OK takes its 9000, Cancel leaves the row's 0, yet the unit income is written to
        // the grant in both cases.
        qint64 raw, jov;
        int valasz;
        qint64 osszeg;
    } cases[] = {{412505000, 41250, IDOK, 9000}, {412515000, 41252, IDCANCEL, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.raw);
        // The hook's osszeg is the unit income here, not the aid: the frame rounds it and looks up
        // the band.
        TframeEloiras::Szamolo = [&](TframeEloiras *, const TframeEloiras::SzamoloKeres &) {
            TframeEloiras::SzamoloValasz v;
            v.eredmeny = IDOK;
            v.osszeg = Currency::fromRaw(c.raw);
            return v;
        };
        uj(fr, 0);
        ScriptedMessageBoxes boxes({c.valasz});
        fr->Szamolas();
        EXPECT_EQ(w->quMaster->fieldByName(QStringLiteral("FelvEgyFoJov"))->asCurrency(), Currency::fromInt(c.jov));
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown()[0].text,
                  QStringLiteral("egy fogyasztási egységre jutó jövedelem: %1\rJövedelem határ: 0 - 50000\r"
                                 "A számolt összeg:9000")
                      .arg(c.jov));
        EXPECT_EQ(mezo(fr, "PenzOsszeg")->asCurrency(), Currency::fromInt(c.osszeg));
        fr->FrDSCancel->trigger();
    }
    fr->FrDSCancel->trigger();
    trigger(w.get(), w->aCancelDS);
    w.reset();
    // Calculation type 0 only reports the income.
    forma(2230, 1, 0);
    const int masik = felvetel({.jogcim = addTitle(2230, QStringLiteral("Más"), QStringLiteral("R")), .forma = 2230});
    w = szerkeszt(masik);
    fr = w->frEloiras;
    ASSERT_EQ(fr->BoundKalkulator(), EloirasService::Kalkulator::FogyEgyseg);
    uj(fr, 123);
    ScriptedMessageBoxes boxes;
    // The hook from the last loop turn is still set, so the calculator again returns 41251.5; that
    // is where the 41252 in the message comes from.
    fr->Szamolas();
    EXPECT_EQ(admintest::shownTexts(boxes),
              QStringList{QStringLiteral("Nincs beállítva meghatározható alapösszeg.\r\nAz egy fogyasztási egységre "
                                         "jutó jövedelem: 41252 Ft")});
    EXPECT_EQ(mezo(fr, "PenzOsszeg")->asCurrency(), Currency::fromInt(123));
}

TEST_P(EloirasFrameTest, PostDatesAndCancelRemovesOnlyThisInstancesHousingRows)
{
    const qint64 sajat = currentInstanceHandle();
    // Handles a multiple of WindowFactor apart belong to different program instances, so this row
    // plays another instance's data.
    const qint64 masik = sajat + 3 * SessionToken::WindowFactor;
    const auto lft = [&](qint64 handle) {
        exec(QStringLiteral("INSERT INTO EllLftParameter (Handle, Datum) VALUES (?, ?)"), {handle, when(QDate(2020, 1, 1))});
    };
    lft(sajat);
    lft(masik);
    const int jogcim = addTitle(2103, QStringLiteral("Lakásfenntartási"), QStringLiteral("R"));
    const int felv = felvetel({.jogcim = jogcim, .forma = 2103, .kezdete = QDate(2025, 3, 4)});
    auto w = szerkeszt(felv);
    TframeEloiras *fr = w->frEloiras;
    uj(fr);
    EXPECT_EQ(ment(fr), QStringList());
    const auto datumok = [&](qint64 handle) {
        return d().dateFromSql(value(QStringLiteral("SELECT MAX(Datum) FROM EllLftParameter WHERE Handle = ?"), {handle}));
    };
    EXPECT_EQ(datumok(sajat), QDate(2025, 3, 4));
    EXPECT_EQ(datumok(masik), QDate(2020, 1, 1));
    // A second row is inserted and cancelled: the instance's parameter row goes with it, although
    // the first row's post had already dated it.
    uj(fr);
    fr->FrDSCancel->trigger();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllLftParameter WHERE Handle = ?"), {sajat}), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllLftParameter WHERE Handle = ?"), {masik}), 1);
}

// The two suite names are aliases of one fixture class; a TEST_P runs under a name once that name
// is instantiated, so both need a line here.
KALVORA_DB_TEST_SUITE(EloirasOnBothEnginesTest);
KALVORA_WINDOW_TEST_SUITE(EloirasFrameTest);
