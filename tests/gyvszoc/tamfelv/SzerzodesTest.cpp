// The housing grant on tender: the accepted tenders newest first, the contract row stored once
// per grant, the dates that oblige the client to repay (disposal modes, ten years from the
// contract or the permit, a new home within a year of the decision, month ends), and in the
// grant window the tender picker, the contract page's life with the grant, the row written in
// the save and the question asked after the commit.

#include "tests/gyvszoc/tamfelv/TamFelvTestSupport.h"

#include "common/ui/base/Wait.h"
#include "common/ui/controls/DatePickers.h"
#include "welfare/ui/repayments/UjTartozas.h"
#include "welfare/ui/repayments/Visszafizetendo.h"
#include "welfare/ui/grants/SzerzodesFrame.h"
#include "welfare/model/grants/SzerzodesService.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/WindowHost.h"
#include "tests/common/administration/AdminTestSupport.h"
#include "tests/support/TestEvents.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSqlQuery>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

using SzerzodesService::Szerzodes;

// Prepares tenders and tender-kind grants with plain SQL and reads the contract rows back the same
// way, so the service and the window are compared with what the database really holds. The service
// tests use this fixture under an alias; the window tests derive from it and add the grant window.
// A test usually makes a grant, saves a contract through the service or the window, then loads it
// with Betolt or counts its rows with sorok.
class SzerzodesTest : public TamFelvTest {
protected:
    // The default verdict 'E' is the one the tender list accepts; 0 as ugyfelID stands for the
    // fixture's own client. The ID comes back as the highest in the table, which is right because
    // each call inserts its one row just before reading it.
    int palyazat(const QString &iktato, const QDate &datum, char elbiralas = 'E', int ugyfelID = 0, qint64 jov = 0)
    {
        exec(QStringLiteral("INSERT INTO EllPalyazatok (UgyfelID, Datum, ElbiralasModja, Iktatoszam, EgyFoJov)"
                            " VALUES (?, ?, ?, ?, ?)"),
             {ugyfelID ? ugyfelID : m_ugyfel, when(datum), QString(QLatin1Char(elbiralas)), iktato,
              d().currencyToSql(Currency::fromInt(jov))});
        return value(QStringLiteral("SELECT MAX(ID) FROM EllPalyazatok")).toInt();
    }
    // The start of 4 November 2019 matters beyond this helper: the obligation made from such a
    // grant must carry it as its hasznalat date.
    int palyazatiFelvetel(int ugyfelID = 0)
    {
        return felvetel({.jogcim = m_palyazati, .forma = 5030, .kezdete = QDate(2019, 11, 4), .ugyfel = ugyfelID});
    }
    // True when the database refuses the statement. It runs the query itself because here an error
    // is the expected result. Whatever SQL error occurs counts as a refusal, so a statement passed
    // in must be valid apart from the rule it is meant to break.
    bool elutasitva(const QString &sql, const QVariantList &binds)
    {
        QSqlQuery q(conn());
        q.prepare(sql);
        for (const QVariant &b : binds)
            q.addBindValue(b);
        return !q.exec();
    }
    int sorok(int felv)
    {
        return value(QStringLiteral("SELECT COUNT(*) FROM EllFelvetelFHELJPlus WHERE FelvetelID = ?"), {felv}).toInt();
    }
    void SetUp() override
    {
        TamFelvTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns here like a normal end. Without this
        // check addTitle would go on to use a database that may not be ready.
        if (IsSkipped() || HasFatalFailure())
            return;
        m_palyazati = addTitle(5030, QStringLiteral("Lakáscélú pályázati"), QStringLiteral("E"));
    }
    // Title ID of form 5030, set in SetUp; palyazatiFelvetel depends on it, so that helper can't
    // be called earlier.
    int m_palyazati = 0;
};

namespace {

// A contract with the disposal ticked. Mind the order of the dates: the disposal comes before the
// contract, although it happens later. Leaving out engedely gives an invalid date, which means
// there is no permit.
Szerzodes eladas(const QString &mod, const QDate &elidegenites, const QDate &szerzodes, const QDate &engedely = {})
{
    Szerzodes sz;
    sz.SzerzodesDatum = szerzodes;
    sz.HasznVetelEng = engedely;
    sz.Elidegenites = true;
    sz.ElidegenitesModja = mod;
    sz.ElidegenitesDatum = elidegenites;
    return sz;
}

} // namespace

using SzerzodesServiceTest = SzerzodesTest;

// Runs Kiertekeles over a table of contracts, all against one decision date. Nothing is saved, so
// each case depends on the fields of its Szerzodes and on that date alone.
TEST_P(SzerzodesServiceTest, TheDatesThatObligeToRepay)
{
    // With the decision on 1 March 2025, a new home on 20 February 2026 falls within the year. The
    // one on 1 March 2026 is exactly a year later and no longer counts, so the limit itself is
    // outside.
    Szerzodes ujLakas;
    ujLakas.UjIngatlan = QDate(2026, 2, 20);
    Szerzodes kesoiUjLakas;
    kesoiUjLakas.UjIngatlan = QDate(2026, 3, 1);
    // Both reasons apply here: a disposal on 1 December 2025 and a new home on 5 January 2026. The
    // later event sets the dates, so knowledge is 5 January plus 30 days, 4 February, and the
    // deadline 6 March.
    Szerzodes mindketto = eladas(QStringLiteral("D"), QDate(2025, 12, 1), QDate(2020, 1, 15));
    mindketto.UjIngatlan = QDate(2026, 1, 5);
    // Mode and date are those of the first case, which does oblige; clearing the tick alone must
    // be enough to end the obligation.
    Szerzodes jeloletlen = eladas(QStringLiteral("D"), QDate(2026, 3, 10), QDate(2020, 1, 15));
    jeloletlen.Elidegenites = false;
    const QDate hatarozat(2025, 3, 1);
    // In the cases that oblige, tudomas is the event plus 30 days and hatarido another 30 days on:
    // 10 March 2026 gives 9 April, then 9 May. Days are counted, not months, so 1 January 2021
    // gives 31 January and 2 March.
    struct Eset {
        const char *nev;
        Szerzodes sz;
        // Left as {} both dates are invalid, and that is how a case says that nothing has to be
        // repaid.
        QDate tudomas, hatarido;
    } esetek[] = {
        {"mode D six years after the contract", eladas(QStringLiteral("D"), QDate(2026, 3, 10), QDate(2020, 1, 15)),
         QDate(2026, 4, 9), QDate(2026, 5, 9)},
        {"mode D nine years after: 60 days", eladas(QStringLiteral("D"), QDate(2024, 6, 1), QDate(2015, 6, 1)),
         QDate(2024, 7, 1), QDate(2024, 7, 31)},
        {"mode A", eladas(QStringLiteral("A"), QDate(2023, 1, 15), QDate(2020, 1, 15)), {}, {}},
        {"mode B", eladas(QStringLiteral("B"), QDate(2023, 1, 15), QDate(2020, 1, 15)), {}, {}},
        {"mode C three years after", eladas(QStringLiteral("C"), QDate(2023, 1, 15), QDate(2020, 1, 15)), {}, {}},
        {"no mode", eladas(QString(), QDate(2023, 1, 15), QDate(2020, 1, 15)), {}, {}},
        {"not ticked", jeloletlen, {}, {}},
        {"eleven years after the contract", eladas(QStringLiteral("D"), QDate(2021, 1, 1), QDate(2010, 1, 1)), {}, {}},
        {"within ten years of the permit", eladas(QStringLiteral("D"), QDate(2021, 1, 1), QDate(2010, 1, 1), QDate(2012, 3, 1)),
         QDate(2021, 1, 31), QDate(2021, 3, 2)},
        {"neither contract nor permit", eladas(QStringLiteral("D"), QDate(2021, 1, 1), QDate()), {}, {}},
        // 29 February plus ten years is 28 February: a disposal on that day is not earlier.
        {"month end of a leap day", eladas(QStringLiteral("D"), QDate(2026, 2, 28), QDate(2016, 2, 29)), {}, {}},
        {"a day before the leap day's tenth year", eladas(QStringLiteral("D"), QDate(2026, 2, 27), QDate(2016, 2, 29)),
         QDate(2026, 3, 29), QDate(2026, 4, 28)},
        {"new home within a year of the decision", ujLakas, QDate(2026, 3, 22), QDate(2026, 4, 21)},
        {"new home a year after the decision", kesoiUjLakas, {}, {}},
        {"both: the later counts", mindketto, QDate(2026, 2, 4), QDate(2026, 3, 6)},
        {"nothing", Szerzodes(), {}, {}},
    };
    // The ten years may run from either date. A contract of 1 January 2010 is too old for a
    // disposal on 1 January 2021, yet a permit of 1 March 2012 keeps the same disposal inside the
    // period, which then lasts until 2022.
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.nev);
        const SzerzodesService::Visszafizetes v = SzerzodesService::Kiertekeles(conn(), e.sz, hatarozat);
        // kell() has to agree with the dates: a result that obliges without a valid tudomas, or
        // the reverse, fails here.
        EXPECT_EQ(v.kell(), e.tudomas.isValid());
        EXPECT_EQ(v.tudomas, e.tudomas);
        EXPECT_EQ(v.hatarido, e.hatarido);
    }
    // Without a decision date a new home counts for nothing.
    EXPECT_FALSE(SzerzodesService::Kiertekeles(conn(), ujLakas, QDate()).kell());
    // The text is fixed to the letter, with the date directly after the full stop and a lone
    // carriage return as the line break. The save test builds its expected question with Kerdes
    // too, so this is where a change of wording shows.
    EXPECT_EQ(SzerzodesService::Kerdes(QDate(2026, 5, 9)),
              QStringLiteral("A megadott adatok alapján az ügyfél köteles az ellátást visszafizetni.2026.05.09 nappal.\r"
                             "Kívánja most felvinni a visszafizetésre kötelezését?"));
}

// Ment inserts on a grant's first save and updates after that, returning the row's ID both times;
// Betolt reads the row back. The test follows one grant through both saves and its deletion, with
// a second grant beside it as a control.
TEST_P(SzerzodesServiceTest, OneContractRowPerGrantGoingWithIt)
{
    const int felv = palyazatiFelvetel();
    const int masik = palyazatiFelvetel();
    // A grant without a row loads as a contract with a null ID, not as an error; that null is how
    // a caller can tell that nothing has been stored yet.
    EXPECT_TRUE(SzerzodesService::Betolt(conn(), felv).ID.isNull());
    Szerzodes sz = eladas(QStringLiteral("D"), QDate(2026, 3, 10), QDate(2020, 1, 15), QDate(2020, 9, 1));
    sz.UjIngatlan = QDate(2026, 6, 30);
    const QVariant id = SzerzodesService::Ment(conn(), felv, sz);
    EXPECT_FALSE(id.isNull());
    Szerzodes betoltve = SzerzodesService::Betolt(conn(), felv);
    // The loaded contract carries the ID of its row, so the expected value needs it too before the
    // two are compared.
    sz.ID = id;
    EXPECT_EQ(betoltve, sz);
    // A second save updates the row; another grant has its own.
    sz.Elidegenites = false;
    // Mode and date are emptied together with the tick, so the second save must also overwrite
    // stored values with nothing. An update that skipped empty fields would bring back the old
    // mode and date in the next load.
    sz.ElidegenitesModja.clear();
    sz.ElidegenitesDatum = QDate();
    EXPECT_EQ(SzerzodesService::Ment(conn(), felv, sz), id);
    EXPECT_EQ(SzerzodesService::Betolt(conn(), felv), sz);
    // A contract with no data at all still gets its row, as the count for masik shows.
    SzerzodesService::Ment(conn(), masik, Szerzodes());
    EXPECT_EQ(sorok(felv), 1);
    EXPECT_EQ(sorok(masik), 1);
    // The table refuses a second row of a grant and an unknown mode.
    EXPECT_TRUE(elutasitva(QStringLiteral("INSERT INTO EllFelvetelFHELJPlus (FelvetelID) VALUES (?)"), {felv}));
    EXPECT_TRUE(elutasitva(
        QStringLiteral("INSERT INTO EllFelvetelFHELJPlus (FelvetelID, ElidegenitesModja) VALUES (?, 'E')"), {masik}));
    // The grant alone is deleted and no service is called, so its contract row has to go by a rule
    // of the database itself. The other grant's row shows that the deletion reaches no further.
    exec(QStringLiteral("DELETE FROM EllFelvetel WHERE FelvetelID = ?"), {felv});
    EXPECT_EQ(sorok(felv), 0);
    EXPECT_EQ(sorok(masik), 1);
}

TEST_P(SzerzodesServiceTest, TheTenderListHoldsAcceptedTendersNewestFirst)
{
    // The rows go in out of date order, and the numbers are chosen so that text order gives a
    // wrong result as well: descending it would be P-4, P-12, P-1. Only sorting by date, newest
    // first, yields P-12, P-1, P-4. Verdicts 'N' and 'F' must drop out.
    palyazat(QStringLiteral("P-1/2025"), QDate(2025, 2, 1));
    palyazat(QStringLiteral("P-2/2025"), QDate(2025, 3, 1), 'N');
    palyazat(QStringLiteral("P-3/2025"), QDate(2025, 4, 1), 'F');
    palyazat(QStringLiteral("P-12/2025"), QDate(2025, 9, 1));
    palyazat(QStringLiteral("P-4/2024"), QDate(2024, 11, 1));
    QSqlQuery q = runTestSql(conn(), SzerzodesService::PalyazatListaSql());
    QStringList iktatok;
    // The number is read by position, so it has to stay the third column of the list's query.
    while (q.next())
        iktatok << q.value(2).toString();
    EXPECT_EQ(iktatok, (QStringList{QStringLiteral("P-12/2025"), QStringLiteral("P-1/2025"), QStringLiteral("P-4/2024")}));
}

// A TEST_P suite runs only when its own name is instantiated, and the alias counts as a name of
// its own.
KALVORA_DB_TEST_SUITE(SzerzodesServiceTest);

// Drives the real grant window: picks a grant in the grid, opens a page, triggers the window's
// actions and answers its message boxes from a script. The two static hooks let a test replace the
// tender picker and the opening of the obligations window.
class SzerzodesWindowTest : public SzerzodesTest {
protected:
    // The hooks are static and outlive the test, while the lambdas put into them capture its local
    // variables by reference. Clearing them here also covers a test that a failed ASSERT ended
    // early; otherwise the next window would call into variables that are gone.
    void TearDown() override
    {
        TfrmTamFelvSz::PalyazatDlg = nullptr;
        TframeSzerzodes::KotelezesMegnyitas = nullptr;
        SzerzodesTest::TearDown();
    }
    // The grant is chosen before the page because its kind decides which pages are visible. The
    // page comes as a pointer to member, since the caller names it before the window exists.
    // Pending events are run at the end so that the page is filled when the caller reads it.
    FormPtr<TfrmTamFelvSz> ablak(int felv, QWidget *TfrmTamFelvSz::*lap)
    {
        auto w = open<TfrmTamFelvSz>();
        EXPECT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("FelvetelID"), felv));
        EXPECT_TRUE(chooseTab(w->pageMaster, (*w).*lap));
        QApplication::processEvents();
        return w;
    }
    // Saves and returns the texts of the message boxes shown. valaszok holds their answers in
    // order, and an empty list is for a save that should ask nothing. The return to Browse is
    // checked each time, so a save that was refused shows up here.
    QStringList ment(TfrmTamFelvSz *w, std::initializer_list<int> valaszok = {})
    {
        ScriptedMessageBoxes boxes(valaszok);
        trigger(w, w->aPostDS);
        EXPECT_EQ(w->quMaster->state(), DatasetState::Browse);
        return admintest::shownTexts(boxes);
    }
    // Adds a prescription in currency 1; osszeg is in whole units. The obligation offered after
    // the save takes its amount from here.
    void eloiras(int felv, const QDate &datum, qint64 osszeg)
    {
        exec(QStringLiteral("INSERT INTO EllEloiras (FelvetelID, EloirasDatum, PenzOsszeg, PenznemID) VALUES (?, ?, ?, 1)"),
             {felv, when(datum), d().currencyToSql(Currency::fromInt(osszeg))});
    }
};

using SzerzodesOnBothEnginesTest = SzerzodesWindowTest;

// The picker button is clicked twice, first while browsing and then while editing. Both clicks
// open the dialog, but only the second may write to the grant.
TEST_P(SzerzodesWindowTest, TheTenderPickerReloadsTheListAndCopiesClientAndIncome)
{
    const int felv = palyazatiFelvetel();
    const int masik = ugyfel(QStringLiteral("Nagy Anna"));
    auto w = ablak(felv, &TfrmTamFelvSz::tsSzerzodes);
    // A grant of the tender kind shows the contract page, and on the grant page the tender panel
    // takes the place of the request panel.
    EXPECT_TRUE(lapLathato(*w, w->tsSzerzodes));
    EXPECT_FALSE(w->tsEllatas->findChild<QWidget *>(QStringLiteral("plPalyazat"))->isHidden());
    EXPECT_TRUE(w->tsEllatas->findChild<QWidget *>(QStringLiteral("plKerelem"))->isHidden());
    // A tender recorded in the register while the picker was open.
    const int p = palyazat(QStringLiteral("P-12/2025"), QDate(2025, 9, 1), 'E', masik, 52000);
    int hivas = 0;
    // Plays the user in the picker: id returns the chosen tender, valtozott reports that the
    // register was changed, and IDOK accepts. The tender was inserted after the window had opened,
    // so the window's list can't contain it until it is read again.
    TfrmTamFelvSz::PalyazatDlg = [&](QVariant &id, bool &valtozott) {
        ++hivas;
        id = p;
        valtozott = true;
        return IDOK;
    };
    // While browsing the choice changes nothing but the list, read again under the wait window.
    QStringList varakozas;
    // The wait window is gone again by the time click() returns, so its caption has to be sampled
    // during the reload. Each state change of the list's dataset gives a chance to do so.
    const auto figyelo =
        QObject::connect(w->qPalyazat, &Dataset::stateChanged, w.get(), [&] { varakozas << getWaitingCaption(); });
    w->tsEllatas->findChild<QToolButton *>(QStringLiteral("btnPalyazat"))->click();
    // The window outlives the captured list: stop listening before it closes.
    QObject::disconnect(figyelo);
    EXPECT_TRUE(varakozas.contains(QStringLiteral("Pályázatok frissítése")));
    EXPECT_TRUE(getWaitingCaption().isEmpty());
    // Accepting a tender while browsing must leave the grant alone, although the list has been
    // reloaded and now finds the new tender.
    EXPECT_TRUE(w->quMaster->fieldByName(QStringLiteral("PalyazatID"))->isNull());
    EXPECT_TRUE(w->qPalyazat->locate(QStringLiteral("ID"), p));
    trigger(w.get(), w->aEditDS);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Edit);
    w->tsEllatas->findChild<QToolButton *>(QStringLiteral("btnPalyazat"))->click();
    // Two calls for two clicks: the first one did not disable the picker, and neither opened it
    // twice.
    EXPECT_EQ(hivas, 2);
    EXPECT_EQ(w->quMaster->fieldByName(QStringLiteral("PalyazatID"))->asInteger(), p);
    EXPECT_EQ(w->tsEllatas->findChild<DBLookupComboBox *>(QStringLiteral("luPalyazat"))->currentText(), QStringLiteral("P-12/2025"));
    EXPECT_EQ(w->quMaster->fieldByName(QStringLiteral("UgyfelID"))->asInteger(), masik);
    EXPECT_EQ(w->quMaster->fieldByName(QStringLiteral("FelvEgyFoJov"))->asCurrency(), Currency::fromInt(52000));
    // The client's own reaction: the entitled person follows.
    EXPECT_EQ(w->quMaster->fieldByName(QStringLiteral("PFelvUgyfelID"))->asInteger(), masik);
    // The checks above read the dataset; after the save the table itself must hold the tender's
    // client.
    ment(w.get());
    EXPECT_EQ(value(QStringLiteral("SELECT UgyfelID FROM EllFelvetel WHERE FelvetelID = ?"), {felv}).toInt(), masik);
}

// One window goes through moving, editing, cancelling and inserting, and the page is compared with
// the stored contract after each step. Two grants are needed, one with a contract row and one
// without.
TEST_P(SzerzodesWindowTest, TheContractPageFollowsTheGrant)
{
    const int felv = palyazatiFelvetel();
    const int masik = palyazatiFelvetel();
    Szerzodes tarolt = eladas(QStringLiteral("C"), QDate(2023, 1, 15), QDate(2020, 1, 15));
    // The row must exist before the window opens, since the page is expected to show it at once.
    // Its ID is kept because the page gives it back among its values.
    tarolt.ID = SzerzodesService::Ment(conn(), felv, tarolt);
    auto w = ablak(felv, &TfrmTamFelvSz::tsSzerzodes);
    TframeSzerzodes *fr = w->frSzerzodes;
    ASSERT_TRUE(fr);
    EXPECT_EQ(fr->Ertekek(), tarolt);
    EXPECT_FALSE(fr->dtSzerzodesDatum->isEnabled());
    EXPECT_FALSE(fr->cbElidegenitesModja->isEnabled());
    // The label follows the tick and not the editing state: it stays enabled while browsing
    // because this contract has a disposal. On the other grant, which has none, it is disabled.
    EXPECT_TRUE(fr->lbElidegenitesModja->isEnabled());
    // Moving shows the other grant's (empty) row.
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("FelvetelID"), masik));
    QApplication::processEvents();
    EXPECT_EQ(fr->Ertekek(), Szerzodes());
    EXPECT_FALSE(fr->lbElidegenitesModja->isEnabled());
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("FelvetelID"), felv));
    QApplication::processEvents();
    EXPECT_EQ(fr->Ertekek(), tarolt);
    // Editing: the fields open; ticking off "Elidegenítés" closes the mode and its date.
    trigger(w.get(), w->aEditDS);
    EXPECT_TRUE(fr->dtSzerzodesDatum->isEnabled());
    EXPECT_TRUE(fr->cbElidegenitesModja->isEnabled());
    tick(fr->cbElidegenites, false);
    EXPECT_FALSE(fr->cbElidegenitesModja->isEnabled());
    EXPECT_FALSE(fr->dtElidegenitesDatum->isEnabled());
    EXPECT_FALSE(fr->lbElidegenitesDatum->isEnabled());
    // A second change besides the tick, so that the cancel has to restore a date as well as a
    // check box.
    fr->dtUjIngatlan->SetValue(QDate(2024, 5, 5));
    // A cancel drops the changes.
    trigger(w.get(), w->aCancelDS);
    EXPECT_EQ(w->quMaster->state(), DatasetState::Browse);
    EXPECT_EQ(fr->Ertekek(), tarolt);
    // The table is read too: editing the page must not have written anything before the save.
    EXPECT_EQ(SzerzodesService::Betolt(conn(), felv), tarolt);
    // A new grant starts with an empty row.
    trigger(w.get(), w->aInsertDS);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Insert);
    // The page showed the first grant's contract a moment ago, so values that were not cleared
    // would show up here and be saved with the new grant.
    EXPECT_EQ(fr->Ertekek(), Szerzodes());
    trigger(w.get(), w->aCancelDS);
}

// Each case edits a new grant, fills in the contract page and saves. The row must be stored in all
// four cases, whatever the answer; the question appears only when the contract obliges, and Yes
// alone passes the data on to the obligation.
TEST_P(SzerzodesOnBothEnginesTest, TheSaveStoresTheRowAndAsksAfterTheCommit)
{
    // The last case sells on 10 March 2031 under a contract of 15 January 2020, more than eleven
    // years later, so it stays silent despite mode D. The mode C case stays silent for its mode,
    // although it is only three years after.
    struct Eset {
        const char *nev;
        Szerzodes sz;
        int valasz; // 0: no question expected
        bool megnyit;
    } esetek[] = {
        {"mode D, Yes", eladas(QStringLiteral("D"), QDate(2026, 3, 10), QDate(2020, 1, 15)), IDYES, true},
        {"mode D, No", eladas(QStringLiteral("D"), QDate(2026, 3, 10), QDate(2020, 1, 15)), IDNO, false},
        {"mode C three years after", eladas(QStringLiteral("C"), QDate(2023, 1, 15), QDate(2020, 1, 15)), 0, false},
        {"neither date", eladas(QStringLiteral("D"), QDate(2031, 3, 10), QDate(2020, 1, 15)), 0, false},
    };
    // Each grant gets its own prescription, the amount the obligation takes.
    m_eloirassal = false;
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.nev);
        // One client each: no earlier grant of the kind to ask about.
        const int kie = ugyfel(QString::fromUtf8(e.nev));
        const int felv = palyazatiFelvetel(kie);
        eloiras(felv, QDate(2019, 11, 1), 1500000);
        auto w = ablak(felv, &TfrmTamFelvSz::tsEloiras);
        EXPECT_TRUE(chooseTab(w->pageMaster, w->tsSzerzodes));
        trigger(w.get(), w->aEditDS);
        ASSERT_EQ(w->quMaster->state(), DatasetState::Edit);
        w->frSzerzodes->SetErtekek(e.sz);
        QList<TframeSzerzodes::Kotelezes> megnyitva;
        // Both start with the wrong value on purpose: the later checks can pass only if the hook
        // ran and overwrote them.
        bool tranzakcioban = true;
        int sorokMegnyitaskor = 0;
        // Replaces the opening of the obligations window and notes the state at that very moment.
        // An open transaction or a missing contract row here would mean that the question came
        // before the commit.
        TframeSzerzodes::KotelezesMegnyitas = [&](QObject *, int, const TframeSzerzodes::Kotelezes &k) {
            QSqlDatabase c = conn();
            tranzakcioban = d().inTransaction(c);
            sorokMegnyitaskor = sorok(felv);
            megnyitva << k;
        };
        const QStringList kerdesek = e.valasz ? ment(w.get(), {e.valasz}) : ment(w.get());
        Szerzodes tarolt = e.sz;
        // The ID is given by the save and can't be known beforehand, so it is taken from the
        // stored row. The next check makes sure that there really is one.
        tarolt.ID = SzerzodesService::Betolt(conn(), felv).ID;
        EXPECT_FALSE(tarolt.ID.isNull());
        EXPECT_EQ(SzerzodesService::Betolt(conn(), felv), tarolt);
        EXPECT_EQ(kerdesek, e.valasz ? QStringList{SzerzodesService::Kerdes(QDate(2026, 5, 9))} : QStringList());
        // Must stop the test on a mismatch, because first() below needs an element.
        ASSERT_EQ(megnyitva.size(), e.megnyit ? 1 : 0);
        if (!e.megnyit)
            continue;
        EXPECT_FALSE(tranzakcioban);
        EXPECT_EQ(sorokMegnyitaskor, 1);
        const TframeSzerzodes::Kotelezes &k = megnyitva.first();
        EXPECT_EQ(k.ugyfel.toInt(), kie);
        EXPECT_EQ(k.osszeg, Currency::fromInt(1500000));
        // The use is counted from the start of the grant, 4 November 2019, not from the
        // prescription date three days earlier.
        EXPECT_EQ(k.hasznalat, QDate(2019, 11, 4));
        EXPECT_EQ(k.hatarido, QDate(2026, 5, 9));
        EXPECT_EQ(k.tudomas, QDate(2026, 4, 9));
        EXPECT_EQ(k.felvetel.toInt(), felv);
    }
}

// No hook is set here, so Yes takes the real path into two nested modal windows. The save doesn't
// return until both are closed, which is why timers do the reading and closing from inside the
// modal event loops.
TEST_P(SzerzodesWindowTest, YesOpensTheObligationsDialogFilledFromTheGrant)
{
    grant(2, 12040);
    // Fixes today for the dialog, so the result does not depend on the day of the run. It is a
    // static hook that TearDown doesn't clear, so the test resets it itself at the end.
    TfrmUjTartozas::Ma = [] { return QDate(2026, 3, 15); };
    m_eloirassal = false;
    const int felv = palyazatiFelvetel();
    eloiras(felv, QDate(2019, 11, 1), 1500000);
    auto w = ablak(felv, &TfrmTamFelvSz::tsEloiras);
    EXPECT_TRUE(chooseTab(w->pageMaster, w->tsSzerzodes));
    trigger(w.get(), w->aEditDS);
    w->frSzerzodes->SetErtekek(eladas(QStringLiteral("D"), QDate(2026, 3, 10), QDate(2020, 1, 15)));
    // The obligations window opens modally with the new-obligation dialog filled in: read it and
    // close both.
    QStringList latott;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // The topmost modal window decides what a tick does: the new-obligation dialog is read and
        // closed, and the obligations window below it gets its turn once it is on top.
        auto *frame = qobject_cast<ModalFrame *>(QApplication::activeModalWidget());
        QWidget *tartalom = frame ? frame->content() : nullptr;
        if (auto *u = qobject_cast<TfrmUjTartozas *>(tartalom)) {
            // The timer may fire again before the dialog has gone. The mark on the dialog makes
            // sure that it is read and closed once, so latott gets a single entry.
            if (u->property("szLatott").toBool())
                return;
            u->setProperty("szLatott", true);
            Dataset *t = u->DPTudomasSzerz->field()->dataset();
            // A null date becomes an empty string, so a field left unfilled shows as a gap in the
            // comparison.
            const auto nap = [t](const char *nev) {
                const Field *f = t->fieldByName(QString::fromLatin1(nev));
                return f->isNull() ? QString() : f->asDateTime().date().toString(Qt::ISODate);
            };
            latott << QStringLiteral("%1|%2|%3|%4|%5|%6")
                          .arg(u->DBLuCB_ugyfel->keyValue().toInt())
                          .arg(u->Edit_osszeg->text(), nap("JogosulatlanIgenybevetel"), nap("VisszafizVege"),
                               nap("TudomasSzerzes"))
                          .arg(u->FelvetelID());
            u->Btn_bezar->click();
        } else if (auto *v = qobject_cast<TfrmVisszafizetendo *>(tartalom)) {
            // The obligations window is also on top for a moment before its dialog opens. Closing
            // it then would end the test with nothing read, so it waits until latott has an entry.
            if (!latott.isEmpty())
                v->SetModalResult(IDCANCEL);
        }
    });
    poll.start();
    // If the poll never finds what it expects, the save would block for ever. After 30 seconds
    // this reports a failure and cancels the modal windows one after the other, so that the run
    // can go on.
    QTimer vedelem;
    vedelem.setSingleShot(true);
    QObject::connect(&vedelem, &QTimer::timeout, [&] {
        ADD_FAILURE() << "a window was left open";
        while (auto *frame = qobject_cast<ModalFrame *>(QApplication::activeModalWidget()))
            frame->done(IDCANCEL);
    });
    vedelem.start(30000);
    ment(w.get(), {IDYES});
    poll.stop();
    TfrmUjTartozas::Ma = nullptr;
    EXPECT_EQ(latott, QStringList{QStringLiteral("%1|1500000|2019-11-04|2026-05-09|2026-04-09|%2").arg(m_ugyfel).arg(felv)});
}

// The counterpart for a grant of the default kind: contract page and tender panel are hidden, and
// a plain edit and save must not leave even an empty contract row.
TEST_P(SzerzodesWindowTest, OtherKindsWriteNoContractRow)
{
    const int felv = felvetel({});
    auto w = ablak(felv, &TfrmTamFelvSz::tsEllatas);
    EXPECT_FALSE(lapLathato(*w, w->tsSzerzodes));
    EXPECT_TRUE(w->tsEllatas->findChild<QWidget *>(QStringLiteral("plPalyazat"))->isHidden());
    trigger(w.get(), w->aEditDS);
    ment(w.get());
    EXPECT_EQ(sorok(felv), 0);
}

KALVORA_WINDOW_TEST_SUITE(SzerzodesWindowTest);
// The alias gives the save test a suite name of its own, so it can be registered with the database
// macro while the other window tests use the window macro.
KALVORA_DB_TEST_SUITE(SzerzodesOnBothEnginesTest);
