// The debt-settlement frame and the holiday-meal frame, driven by keys and clicks inside the
// windows that show them: what is stored, when, in whose transaction, the earlier applications
// offered, the instalment end, the school years and the owner's key.

#include "tests/gyvszoc/KeretTestSupport.h"
#include "tests/support/TestEvents.h"
#include "tests/support/TestFields.h"
#include "tests/support/TestGrid.h"

#include "common/model/base/ProgramIdentity.h"
#include "common/model/households/HaztartasService.h"
#include "welfare/model/grants/AdossagRendService.h"
#include "welfare/ui/applications/Kerelem.h"
#include "welfare/ui/grants/FrFrameSzunEtk.h"
#include "welfare/ui/grants/FrameAdossagRend.h"
#include "welfare/ui/grants/TamFelv.h"
#include "platform/core/Currency.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/DBControls.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

using namespace admintest;

// Fixture for window-level tests of the two frames. A test seeds rows by SQL, opens the window
// with kerelmek(), puts the owner row into Insert or Edit with ujKerelem() or szerkeszt(), types
// debt data with enter(), posts with ment() and then reads the tables directly, so that what is
// checked is what was stored and not what the controls show. kerelmek() has to come before
// field(), enter() and numbers(), which all reach through the frame pointer it sets.
class KeretekTest : public KeretWindowTest {
protected:
    void SetUp() override
    {
        KeretWindowTest::SetUp();
        // A skip or fatal assertion in the base SetUp returns only from that function, so without
        // this test the statements below would run on a half-prepared fixture.
        if (IsSkipped() || HasFatalFailure())
            return;
        registerHaztartasRoutines();
        // These are the kinds the tests use: 5033 and 5035 are expected to count as debt
        // applications, while 2223 is the non-debt kind and also the holiday-meal one.
        for (int forma : {5033, 5035, 2223})
            link(m_admin, forma);
        // The user who opens the windows becomes the worker m_dolgozo, the same one addKerelem()
        // writes as UgyintezoID.
        exec(QStringLiteral("UPDATE Dolgozo SET UserID = ? WHERE DolgozoID = ?"), {m_admin, m_dolgozo});
    }

    // Runs the windows under the program type (13 or 14).
    void program(int type)
    {
        // The type is kept both in memory and in the database, and both are set so that they
        // agree. Call this before opening a window that should run under the new type.
        programIdentity().ProgramType = type;
        QSqlDatabase c = conn();
        ASSERT_TRUE(d().setProgramType(c, type));
    }

    // The key is read back as the largest one, which is right only while keys grow and nothing
    // else inserts a client in between.
    int addUgyfel(const QString &nev)
    {
        exec(QStringLiteral("INSERT INTO SzeUgyfel (UgyfelNev, TipusID) VALUES (?, 'J')"), {nev});
        return value(QStringLiteral("SELECT MAX(UgyfelID) FROM SzeUgyfel")).toInt();
    }

    // Seeds an application by SQL, past the window and its checks, with the client as applicant
    // too. Keys rise with each call, and the earlier-application test relies on that order.
    int addKerelem(int ugyfel, int forma, const char *allapot = "F")
    {
        // Today at midnight in the engine's own date-time form, used for both the submission and
        // the state date.
        const QVariant most = Dialect::of(conn()).dateTimeToSql(QDateTime(QDate::currentDate(), QTime(0, 0)));
        // The module is fixed at 14, so the tests under program 13 don't seed with this helper.
        // The file number counts the rows already there: with two applications stored, the next
        // one becomes SZ/3.
        exec(QStringLiteral("INSERT INTO EllKerelem (ModulID, UgyfelID, KerelmezoID, BeadasDatuma, Ugyiratszam,"
                            " EllFormaID, Allapot, AllapotDatum, UgyintezoID, EgyfoJov)"
                            " VALUES (14, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {ugyfel, ugyfel, most,
              QStringLiteral("SZ/%1").arg(value(QStringLiteral("SELECT COUNT(*) + 1 FROM EllKerelem")).toInt()), forma,
              QString::fromLatin1(allapot), most, m_dolgozo, d().currencyToSql(Currency::fromInt(50000))});
        return value(QStringLiteral("SELECT MAX(KerelemID) FROM EllKerelem")).toInt();
    }

    // Returns a count and not a yes or no, so a second row written for the same application shows
    // up as 2.
    int storedRows(int kerelem)
    {
        return value(QStringLiteral("SELECT COUNT(*) FROM EllFelvetelAdosRendPlus WHERE KerelemID = ?"), {kerelem})
            .toInt();
    }
    // The database refuses every new row of the table (as a lock of another program), until elfogad.
    void elutasit(const char *tabla)
    {
        // A table name can't be bound as a parameter, so it is put into the statement text.
        const QString t = QString::fromLatin1(tabla);
        if (GetParam() == TestDatabase::Engine::SQLite) {
            // ABORT undoes the failing statement but leaves the transaction open in SQLite, so
            // rows written earlier in it disappear only if the code under test rolls back.
            exec(
                QStringLiteral("CREATE TRIGGER KeretHiba BEFORE INSERT ON %1 BEGIN SELECT RAISE(ABORT, 'zárolva'); END")
                    .arg(t));
        } else {
            // OR REPLACE matters because elfogad() drops the trigger and leaves the function, so a
            // second elutasit() in the same test finds it already there.
            exec(QStringLiteral("CREATE OR REPLACE FUNCTION KeretHiba() RETURNS trigger LANGUAGE plpgsql AS "
                                "$$ BEGIN RAISE EXCEPTION 'zárolva'; END $$"));
            // The trigger fires on inserts alone; updates and deletes of the table still go
            // through. A test that needs a failing update has to refuse some other table of the
            // same save.
            exec(
                QStringLiteral("CREATE TRIGGER KeretHiba BEFORE INSERT ON %1 FOR EACH ROW EXECUTE FUNCTION KeretHiba()")
                    .arg(t));
        }
    }
    void elfogad(const char *tabla)
    {
        // A PostgreSQL trigger belongs to its table and is dropped with ON, whereas in SQLite the
        // trigger name alone identifies it.
        exec(GetParam() == TestDatabase::Engine::SQLite
                 ? QStringLiteral("DROP TRIGGER KeretHiba")
                 : QStringLiteral("DROP TRIGGER KeretHiba ON %1").arg(QString::fromLatin1(tabla)));
    }
    // Gives the application just saved, provided the test added no other one after it.
    int lastKerelem() { return value(QStringLiteral("SELECT MAX(KerelemID) FROM EllKerelem")).toInt(); }

    // The application window as the menu opens it, its debt frame at hand.
    FormPtr<TfrmKerelem> kerelmek()
    {
        // The frame belongs to this window, so the caller has to keep the returned pointer for as
        // long as it uses the frame helpers.
        auto w = open<TfrmKerelem>();
        adossag = w->lapok()->frAdossag;
        return w;
    }

    // A new application of the client and kind, typed in the window.
    static void ujKerelem(TfrmKerelem *w, int ugyfel, int forma)
    {
        trigger(w, w->aInsertDS);
        // A fatal assertion in a helper leaves the helper only, and the calling test carries on.
        // The state is therefore checked before typing, to put the first reported failure at its
        // cause.
        ASSERT_EQ(w->quMaster->state(), DatasetState::Insert);
        beir(w, "UgyfelID", ugyfel);
        beir(w, "EllFormaID", forma);
        beir(w, "EgyfoJov", 50000);
    }
    // The application chosen in the list and opened for editing by the window's action.
    static void szerkeszt(TfrmKerelem *w, int kerelem)
    {
        // The edit action works on the current row, so the row is chosen first and the assertion
        // stops the helper from editing a different one.
        ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("KerelemID"), kerelem));
        trigger(w, w->aEditDS);
        ASSERT_EQ(w->quMaster->state(), DatasetState::Edit);
    }
    static void ment(TfrmKerelem *w, ScriptedMessageBoxes &boxes)
    {
        trigger(w, w->aPostDS);
        // Browse is the sign that the post went through, since a refused one leaves the dataset in
        // Insert or Edit. The texts of the boxes shown are printed to tell why. Saves that are
        // meant to fail trigger aPostDS themselves.
        ASSERT_EQ(w->quMaster->state(), DatasetState::Browse) << shownTexts(boxes).join(QLatin1Char('|')).toStdString();
    }
    static void beir(TfrmKerelem *w, const char *name, const QVariant &v)
    {
        // Writes to the owner's dataset; enter() is the counterpart for the debt frame's own
        // dataset.
        ASSERT_TRUE(enterField(w->quMaster, QString::fromLatin1(name), v)) << name;
    }

    // Reads the frame's dataset and not the table, so the value may be one that is typed but not
    // yet saved.
    Field *field(const char *name) const { return adossag->cdsAdossag->fieldByName(QString::fromLatin1(name)); }
    // Gives a debt field its value by the frame's control, its tab clicked forward.
    void enter(const char *name, const QVariant &v)
    {
        ASSERT_TRUE(enterField(adossag->cdsAdossag, QString::fromLatin1(name), v)) << name;
    }
    // The debt page brought forward by a click on its tab.
    static void adossagLap(TfrmKerelem *w) { ASSERT_TRUE(chooseTab(w->pageMaster, w->tsAdossag)); }

    // The application numbers the earlier-application picker offers.
    QStringList numbers() const
    {
        QStringList out;
        const QVariantList szamok = column(*adossag->qElozoKerelem, QStringLiteral("Ugyiratszam"));
        for (const QVariant &v : szamok)
            out << v.toString();
        // Sorting makes the comparison independent of the picker's own order. It is a text sort:
        // SZ/1, SZ/3, SZ/5 keep their order, but SZ/10 would come before SZ/2.
        out.sort();
        return out;
    }

    // Not owned: null until kerelmek() sets it, and dangling once the window it came from is gone.
    TFrameAdossagRend *adossag = nullptr;
};

using KeretekOnBothEnginesTest = KeretekTest;

// The start month counts as the first instalment, so the end lies months minus one later, on the
// same day or on the month's last day if that day doesn't exist. From 31 January 2017, "2" goes
// one month on and clips to 28 February.
TEST(AdossagRendServiceTest, TheInstalmentEndClipsToTheMonthsEnd)
{
    // Midnight date-times wrapped as variants, so the expected value has the same type as the
    // result it is compared with.
    const auto at = [](int y, int m, int d) { return QVariant(QDateTime(QDate(y, m, d), QTime(0, 0))); };
    struct Case {
        QVariant start;
        const char *honapok;
        QVariant vege;
    };
    // The rows cover a plain year, a leap February, blanks around the number and a single month,
    // where the end equals the start. Text that is no number, empty text and a missing start each
    // give a null end instead of an error.
    const Case cases[] = {
        {at(2017, 1, 31), "2", at(2017, 2, 28)},
        {at(2016, 1, 15), "12", at(2016, 12, 15)},
        {at(2016, 1, 31), " 2 ", at(2016, 2, 29)},
        {at(2016, 3, 10), "1", at(2016, 3, 10)},
        {at(2016, 1, 15), "x", QVariant()},
        {at(2016, 1, 15), "", QVariant()},
        {QVariant(), "3", QVariant()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.start.toString().toStdString() + " + " + c.honapok);
        EXPECT_EQ(AdossagRendService::ReszletfizetesVege(c.start, QString::fromLatin1(c.honapok)), c.vege);
    }
    // The arising date and the application's key don't count as data, so a record holding just
    // these is still empty; one month count is enough to change that.
    QVariantMap adat{{QStringLiteral("Keletkezes"), at(2016, 1, 1)}, {QStringLiteral("KerelemID"), 5}};
    EXPECT_TRUE(AdossagRendService::Ures(adat));
    adat[QStringLiteral("ReszlFizHonapok")] = 3;
    EXPECT_FALSE(AdossagRendService::Ures(adat));
}

// The steps share one window and build on each other's rows: a new application with nothing to
// keep, a failing insert, an untouched edit, a removal, a late fill-in and a failing edit. Moving
// a step changes what the later ones find.
TEST_P(KeretekOnBothEnginesTest, DebtDataAreStoredInTheOwnersTransactionOnlyWhenChanged)
{
    const int ugyfel = addUgyfel(QStringLiteral("Kiss Anna"));
    ScriptedMessageBoxes boxes;
    auto w = kerelmek();

    // A new application: the arising date alone keeps nothing.
    ujKerelem(w.get(), ugyfel, 5033);
    adossagLap(w.get());
    // The owner's Insert has already put the frame's dataset into an editing state, before
    // anything is typed in it.
    ASSERT_TRUE(adossag->cdsAdossag->isEditing());
    enter("Keletkezes", QDate(2016, 5, 1));
    ment(w.get(), boxes);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM EllFelvetelAdosRendPlus")).toInt(), 0);

    // The owner's save failing in its transaction takes the frame's row with it.
    const int kerelemSorok = value(QStringLiteral("SELECT COUNT(*) FROM EllKerelem")).toInt();
    // The refusal sits on the frame's table and not on the owner's, so an unchanged EllKerelem
    // count shows that the owner's row was not kept either.
    elutasit("EllFelvetelAdosRendPlus");
    ujKerelem(w.get(), ugyfel, 5033);
    enter("Adossag", 150000);
    // Cleared so that a box found afterwards comes from this save and not from an earlier step.
    boxes.clear();
    trigger(w.get(), w->aPostDS);
    // The window stays in Insert with the typed data, which lets the save below succeed without
    // typing anything again.
    EXPECT_EQ(w->quMaster->state(), DatasetState::Insert);
    EXPECT_FALSE(boxes.shown().isEmpty());
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM EllFelvetelAdosRendPlus")).toInt(), 0);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM EllKerelem")).toInt(), kerelemSorok);
    elfogad("EllFelvetelAdosRendPlus");
    ment(w.get(), boxes);
    const int kerelem = lastKerelem();
    // Exactly one row: the failed attempt left nothing that the repeated save could double.
    EXPECT_EQ(storedRows(kerelem), 1);
    // A row entered through an application is tied by KerelemID alone; the grant key stays null.
    EXPECT_TRUE(value(QStringLiteral("SELECT FelvetelID FROM EllFelvetelAdosRendPlus WHERE KerelemID = ?"), {kerelem})
                    .isNull());

    // An edit that touched no debt field writes nothing (a change made meanwhile stays).
    szerkeszt(w.get(), kerelem);
    adossagLap(w.get());
    EXPECT_EQ(field("Adossag")->asCurrency(), Currency::fromInt(150000));
    // The months are changed behind the window's back. A save that wrote the frame's loaded copy
    // would put the old empty value back over the 7.
    exec(QStringLiteral("UPDATE EllFelvetelAdosRendPlus SET ReszlFizHonapok = 7 WHERE KerelemID = ?"), {kerelem});
    ment(w.get(), boxes);
    EXPECT_EQ(
        value(QStringLiteral("SELECT ReszlFizHonapok FROM EllFelvetelAdosRendPlus WHERE KerelemID = ?"), {kerelem})
            .toInt(),
        7);

    // Every field emptied but the arising date: the stored row goes, by its own key.
    const int masik = addKerelem(ugyfel, 5035);
    // This second row is there to survive: a delete that reached beyond the edited application's
    // own row would take it too.
    exec(QStringLiteral("INSERT INTO EllFelvetelAdosRendPlus (KerelemID, ReszlFizHonapok) VALUES (?, 2)"), {masik});
    // The second application was added by SQL, so the list has to be reloaded before it can be
    // chosen further down.
    trigger(w.get(), w->actRefreshMaster);
    szerkeszt(w.get(), kerelem);
    adossagLap(w.get());
    // Both fields hold values at this point, 150000 from the window and 7 from the SQL update;
    // either one left in place would keep the row.
    for (const char *name : {"Adossag", "ReszlFizHonapok"})
        enter(name, QVariant());
    enter("Keletkezes", QDate(2016, 5, 1));
    ment(w.get(), boxes);
    EXPECT_EQ(storedRows(kerelem), 0);
    EXPECT_EQ(storedRows(masik), 1);

    // An application without a stored row gets one when its data are filled in an edit.
    szerkeszt(w.get(), kerelem);
    enter("Onresz", 20000);
    ment(w.get(), boxes);
    EXPECT_EQ(storedRows(kerelem), 1);
    // Going to the other row and back makes the frame load the stored data, so the amount checked
    // next isn't just the typed text.
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("KerelemID"), masik));
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("KerelemID"), kerelem));
    EXPECT_EQ(field("Onresz")->asCurrency(), Currency::fromInt(20000));
    EXPECT_FALSE(adossag->cdsAdossag->isEditing());

    // An edit whose save fails after the debt row was written keeps the change for the next save.
    const auto onresz = [&] {
        // Reads the stored amount past the frame, converting it back from the form the engine
        // keeps currency in.
        return d().currencyFromSql(
            value(QStringLiteral("SELECT Onresz FROM EllFelvetelAdosRendPlus WHERE KerelemID = ?"), {kerelem}));
    };
    szerkeszt(w.get(), kerelem);
    enter("Onresz", 30000);
    // The debt row exists already and is updated, which an insert trigger on its own table
    // wouldn't stop. PTell gives the same save an insert to fail on.
    elutasit("PTell");
    trigger(w.get(), w->aPostDS);
    EXPECT_EQ(w->quMaster->state(), DatasetState::Edit);
    // The old amount is back, so the debt row's update was rolled back with the rest of the save.
    EXPECT_EQ(onresz(), Currency::fromInt(20000));
    elfogad("PTell");
    ment(w.get(), boxes);
    // Nothing was retyped. The frame must still treat its data as changed after the failure,
    // because a frame that thought itself unchanged would skip the write and leave 20000.
    EXPECT_EQ(onresz(), Currency::fromInt(30000));
}

// Each seeded application that must be left out differs in one respect: the second has another
// kind, the fourth another client. For a stored application, the key sets the upper limit.
TEST_P(KeretekOnBothEnginesTest, EarlierApplicationsAreTheClientsDebtOnesWithASmallerId)
{
    const int ugyfel = addUgyfel(QStringLiteral("Kiss Anna"));
    const int masik = addUgyfel(QStringLiteral("Nagy Béla"));
    const int k1 = addKerelem(ugyfel, 5033);
    addKerelem(ugyfel, 2223);
    const int k3 = addKerelem(ugyfel, 5035);
    addKerelem(masik, 5033);
    const int k5 = addKerelem(ugyfel, 5033);
    // Looks the file number up in the table, so the expectations don't repeat how addKerelem()
    // builds it.
    const auto szam = [&](int k) {
        return value(QStringLiteral("SELECT Ugyiratszam FROM EllKerelem WHERE KerelemID = ?"), {k}).toString();
    };
    ScriptedMessageBoxes boxes;
    auto w = kerelmek();

    // A new application of the client offers its every debt application.
    ujKerelem(w.get(), ugyfel, 5033);
    adossagLap(w.get());
    // An unsaved application has no key to set a limit, so all three debt applications of the
    // client are offered, the latest included.
    EXPECT_EQ(numbers(), (QStringList{szam(k1), szam(k3), szam(k5)}));
    EXPECT_TRUE(adossag->gbElozoKerelem->isVisible());
    trigger(w.get(), w->aCancelDS);

    // A stored one offers those before it.
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("KerelemID"), k5));
    adossagLap(w.get());
    EXPECT_EQ(numbers(), (QStringList{szam(k1), szam(k3)}));
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("KerelemID"), k3));
    adossagLap(w.get());
    EXPECT_EQ(numbers(), QStringList{szam(k1)});
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("KerelemID"), k1));
    // The page has to be in front for the visibility check below: a widget on a hidden tab page
    // reports itself invisible whatever the frame decided.
    adossagLap(w.get());
    EXPECT_TRUE(adossag->qElozoKerelem->isEmpty());
    EXPECT_FALSE(adossag->gbElozoKerelem->isVisible());

    // Choosing the earlier application shows its arrival; emptying the choice clears it.
    szerkeszt(w.get(), k5);
    adossagLap(w.get());
    enter("ElozoKerelemID", k3);
    EXPECT_EQ(field("ElozoKerelemID")->asInteger(), k3);
    // Checks only that something appears, leaving the date's display format open.
    EXPECT_FALSE(adossag->edBeerkezes->text().isEmpty());
    enter("ElozoKerelemID", QVariant());
    EXPECT_TRUE(field("ElozoKerelemID")->isNull());
    EXPECT_TRUE(adossag->edBeerkezes->text().isEmpty());
    ment(w.get(), boxes);
    // A choice made and then withdrawn leaves the record empty, so the save stores no row.
    EXPECT_EQ(storedRows(k5), 0);
}

TEST_P(KeretekTest, TheInstalmentEndFollowsTheTypedMonths)
{
    const int ugyfel = addUgyfel(QStringLiteral("Kiss Anna"));
    const int kerelem = addKerelem(ugyfel, 5033);
    // The same client and kind but state N, so the state alone accounts for the difference in the
    // controls checked below.
    const int elutasitott = addKerelem(ugyfel, 5033, "N");
    ScriptedMessageBoxes boxes;
    auto w = kerelmek();
    szerkeszt(w.get(), kerelem);
    adossagLap(w.get());
    enter("ReszlFizKezdet", QDate(2017, 1, 31));
    adossag->edReszlFizHonapok->setFocus();
    // Real keystrokes, because the end has to follow while the user is typing and not first at the
    // save. 31 January with 2 months ends on 28 February.
    QTest::keyClicks(adossag->edReszlFizHonapok, QStringLiteral("2"));
    EXPECT_EQ(field("ReszlFizVege")->asDateTime().date(), QDate(2017, 2, 28));
    // The text is now "2x", which is no number, so the earlier end is cleared instead of being
    // left standing.
    QTest::keyClicks(adossag->edReszlFizHonapok, QStringLiteral("x"));
    EXPECT_TRUE(field("ReszlFizVege")->isNull());
    trigger(w.get(), w->aCancelDS);
    // Cancelling the owner's edit ends the frame's edit as well.
    EXPECT_FALSE(adossag->cdsAdossag->isEditing());

    // A rejected application's instalment is not offered.
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("KerelemID"), elutasitott));
    // Only the instalment part is disabled; the debt amount stays open on the same rejected
    // application.
    EXPECT_FALSE(adossag->edReszlFizHonapok->isEnabled());
    EXPECT_FALSE(adossag->lReszlFizVege->isEnabled());
    EXPECT_TRUE(adossag->edAdossag->isEnabled());
    // Back on the other row the control is enabled again, so the state follows the current row and
    // doesn't stick.
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("KerelemID"), kerelem));
    EXPECT_TRUE(adossag->edReszlFizHonapok->isEnabled());
}

// A school year is named by the year it starts in and turns on 1 September: 31 August 2026 still
// gives 2025, and January 2027 still gives 2026.
TEST(SzunEtkTest, TheSchoolYearThatHasStarted)
{
    EXPECT_EQ(TfrFrameSzunEtk::TanevKezdoEve(QDate(2026, 8, 31)), 2025);
    EXPECT_EQ(TfrFrameSzunEtk::TanevKezdoEve(QDate(2026, 9, 1)), 2026);
    EXPECT_EQ(TfrFrameSzunEtk::TanevKezdoEve(QDate(2026, 12, 31)), 2026);
    EXPECT_EQ(TfrFrameSzunEtk::TanevKezdoEve(QDate(2027, 1, 1)), 2026);
}

TEST_P(KeretekOnBothEnginesTest, HolidayMealRowsOfANewApplicationAreSavedUnderItsNewKey)
{
    program(13);
    // Kind 2223 is moved to module 13 to match the program type set above, before the window opens
    // and reads its lists.
    exec(QStringLiteral("UPDATE EllForma SET ModulID = 13 WHERE EllFormaID = 2223"));
    const int jogcim = addTitle(2223, QStringLiteral("Szünidei"));
    exec(QStringLiteral("INSERT INTO EllSzunEtkJogcim (JogcimID) VALUES (?)"), {jogcim});
    exec(QStringLiteral("INSERT INTO EllSzunEtkIdoszakok (NEV) VALUES ('Nyári szünet')"));
    const int ugyfel = addUgyfel(QStringLiteral("Kiss Pisti"));
    ScriptedMessageBoxes boxes;
    auto w = kerelmek();
    TfrFrameSzunEtk *szunEtk = w->lapok()->frSzunEtk;
    ujKerelem(w.get(), ugyfel, 2223);
    // The title is typed before the tab is chosen, since it is the title that makes this a
    // holiday-meal application.
    beir(w.get(), "JogcimID", jogcim);
    ASSERT_TRUE(chooseTab(w->pageMaster, w->tsSzunEtk));
    // The owner column stands second in application mode.
    EXPECT_EQ(szunEtk->CDSDetail->field(1)->fieldName(), QStringLiteral("KerelemID"));
    // The key that is not in use stands fifth, at index 4. In grant mode the two keys change
    // places, as the next test checks.
    EXPECT_EQ(szunEtk->CDSDetail->field(4)->fieldName(), QStringLiteral("FelvetelID"));
    EXPECT_EQ(szunEtk->qIdoszak->recordCount(), 1);
    // The list of school years is fixed at both ends and doesn't depend on today's date.
    szunEtk->cdsTanev->first();
    EXPECT_EQ(szunEtk->cdsTanev->fieldByName(QStringLiteral("Tanev"))->asString(), QStringLiteral("2013/2014"));
    szunEtk->cdsTanev->last();
    EXPECT_EQ(szunEtk->cdsTanev->fieldByName(QStringLiteral("Tanev"))->asString(), QStringLiteral("3999/4000"));

    EXPECT_TRUE(szunEtk->pnlBtn->isEnabled());
    // One row keeps its defaults and the other gets 2014, so the two can be told apart after
    // reloading.
    for (int i = 0; i < 2; ++i) {
        QTest::mouseClick(szunEtk->btnNew1, Qt::LeftButton);
        ASSERT_EQ(szunEtk->CDSDetail->state(), DatasetState::Insert);
        EXPECT_EQ(szunEtk->CDSDetail->fieldByName(QStringLiteral("Ev"))->asInteger(),
                  TfrFrameSzunEtk::TanevKezdoEve(QDate::currentDate()));
        EXPECT_EQ(szunEtk->CDSDetail->fieldByName(QStringLiteral("RogzitesDatuma"))->asDate(), QDate::currentDate());
        if (i == 1) {
            ASSERT_TRUE(enterField(szunEtk->CDSDetail, QStringLiteral("Ev"), 2014));
        }
        QTest::mouseClick(szunEtk->btnPost1, Qt::LeftButton); // nothing is required
        // Posting the detail row doesn't need the owner's key, which doesn't exist yet while the
        // application is still in Insert.
        EXPECT_EQ(szunEtk->CDSDetail->state(), DatasetState::Browse);
    }
    EXPECT_TRUE(boxes.shown().isEmpty()) << shownTexts(boxes).join(QLatin1Char('|')).toStdString();

    // The owner's save produces the key; the rows are stamped before and written after it.
    ment(w.get(), boxes);
    const int kerelem = lastKerelem();
    // Both rows must carry the new application and its client, with the grant key null. The period
    // was never chosen and is stored as null too.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM EllSzunEtk WHERE KerelemID = ? AND UgyfelID = ?"
                                   " AND FelvetelID IS NULL AND EtkIdoszakID IS NULL"),
                    {kerelem, ugyfel})
                  .toInt(),
              2);
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("KerelemID"), kerelem));
    ASSERT_TRUE(chooseTab(w->pageMaster, w->tsSzunEtk));
    ASSERT_EQ(szunEtk->CDSDetail->recordCount(), 2);
    // The current year's row comes first and the 2014 one last, which fits both the order of entry
    // and falling years.
    szunEtk->CDSDetail->first();
    EXPECT_EQ(szunEtk->CDSDetail->fieldByName(QStringLiteral("Ev"))->asInteger(),
              TfrFrameSzunEtk::TanevKezdoEve(QDate::currentDate()));
    // The year text is made from the starting year, so Ev 2014 reads 2014/2015.
    EXPECT_EQ(szunEtk->CDSDetail->fieldByName(QStringLiteral("Tanev"))->asString(),
              QStringLiteral("%1/%2")
                  .arg(TfrFrameSzunEtk::TanevKezdoEve(QDate::currentDate()))
                  .arg(TfrFrameSzunEtk::TanevKezdoEve(QDate::currentDate()) + 1));
    szunEtk->CDSDetail->last();
    EXPECT_EQ(szunEtk->CDSDetail->fieldByName(QStringLiteral("Tanev"))->asString(), QStringLiteral("2014/2015"));
}

TEST_P(KeretekTest, HolidayMealRowsOfAGrantAreTiedByTheGrant)
{
    program(13);
    exec(QStringLiteral("UPDATE EllForma SET ModulID = 13 WHERE EllFormaID = 2223"));
    const int jogcim = addTitle(2223, QStringLiteral("Szünidei"));
    exec(QStringLiteral("INSERT INTO EllSzunEtkJogcim (JogcimID) VALUES (?)"), {jogcim});
    // The same frame is now owned by a grant, seeded directly, so its rows hang on FelvetelID.
    const int felvetel = addFelvetel(2223, jogcim, QDate::currentDate().addMonths(-1));
    FormPtr<TfrmTamFelv> w(ShowTamogatasFelvFrm(nullptr, m_admin, false));
    // Lets the events queued by opening the window run before a row is chosen in it.
    QApplication::processEvents();
    // The page's tab shows under the child-protection main window, which lists the holiday-meal
    // titles; the frame behind it is read here.
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("FelvetelID"), felvetel));
    TfrFrameSzunEtk *szunEtk = w->frSzunEtk;
    EXPECT_FALSE(szunEtk->KerelemMod());
    EXPECT_EQ(szunEtk->CDSDetail->field(1)->fieldName(), QStringLiteral("FelvetelID"));
    EXPECT_EQ(szunEtk->CDSDetail->field(4)->fieldName(), QStringLiteral("KerelemID"));
    // The grant is merely being browsed here; in the application test the same panel is enabled
    // because its owner is in Insert.
    EXPECT_FALSE(szunEtk->pnlBtn->isEnabled()) << "only while the owner is edited";
}

// The second suite name is an alias of the same fixture class. TEST_P registers tests under the
// name written there, so each name needs its own line here for its tests to run.
KALVORA_WINDOW_TEST_SUITE(KeretekTest);
KALVORA_DB_TEST_SUITE(KeretekOnBothEnginesTest);
