// The payment items windows opened from the payments program's main window on a fixture: the
// items browser (empty with its hint, "Frissít" and the paid-state narrowing, "Módosít" only on an
// unpaid free item, the undo asked for and done), the advances window's limit and the
// per-decision window listing every decision with its items by due month.

#include "tests/programs/drumont/DrumontTestSupport.h"

#include "payments/model/runs/PugyRun.h"
#include "payments/ui/items/Penzugy.h"
#include "payments/ui/items/ReszletFizetes.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "tests/payments/PugyFixture.h"
#include "tests/support/TestCombo.h"
#include "tests/support/TestEvents.h"

#include <QContextMenuEvent>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

// Each test inserts its rows through PugyFixture first, then creates the main window with create()
// and opens a form with nyit(), so whatever the form reads is already in the database.
// DrumontDbTest gives the program and the connection, PugyFixture the grants, items and payees.
class PenzugyTetelekTest : public DrumontDbTest, protected PugyFixture {
protected:
    void SetUp() override
    {
        // The base runs first because the fixture needs its connection. A fatal failure or a skip
        // in the base only returns from the base's own SetUp, so it has to be asked about here
        // before anything is built.
        DrumontDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        buildPugyFixture(conn());
        levonasok();
        // The first day of the current month, taken from today's date, so that items due on it
        // fall within the month the windows list by default whenever the test runs.
        m_honap = QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1);
    }

    // Opens a window by clicking through the main menu, then waits until the active MDI child is a
    // T. It returns null when no such child appears in time, so callers assert on the result. The
    // checks inside are EXPECT because ASSERT cannot be used in a function that returns a value.
    template <class T>
    T *nyit(TfrmMainDrumont &w, const QStringList &path, const char *entry)
    {
        EXPECT_TRUE(chooseByClicks(w.MainMenu1, path, str(entry)));
        T *form = nullptr;
        // The cast gives null while another child, or none, is active, so the wait goes on until
        // the right form is in front, and form holds it afterwards.
        EXPECT_TRUE(testwait::until([&] { return (form = qobject_cast<T *>(w.ActiveMDIChild())) != nullptr; }));
        return form;
    }
    QDate m_honap;
};

// Three items: 20000 paid and 15000 unpaid this month, 9000 due the month before. The narrowing is
// checked against the first two, and the undo against the paid one.
TEST_P(PenzugyTetelekTest, TheBrowserOpensEmptyListsTheMonthNarrowsAndUndoesAPayout)
{
    const int fizetett = tetel(felvetel(m_nagy), m_honap, Currency::fromInt(20000));
    const int nyitott = tetel(felvetel(m_nagy), m_honap, Currency::fromInt(15000));
    tetel(felvetel(m_nagy), m_honap.addMonths(-1), Currency::fromInt(9000));
    // The claim works on payee rows, not on items, so the item's row id is looked up first.
    const qint64 sorID =
        value(QStringLiteral("SELECT PugyBontasID FROM PugyPenzugyBontas WHERE PugyID = ?"), {fizetett}).toLongLong();
    // The row has to be claimed under run 5001 before the transaction is written under the same
    // number; the one id returned in sajat shows that the claim succeeded.
    ASSERT_EQ(PugyRun::PugyRunClaim(conn(), 5001, m_admin, {sorID}).sajat.size(), 1);
    ASSERT_EQ(PugyRun::PugyInsertTranzakcio(conn(), m_admin, str("OTP fiók"), 5001, str("2007.03.01"), 0, 15,
                                            str("napló")),
              0);

    auto w = create();
    ASSERT_FALSE(w->Terminated());
    show(*w);
    auto *f = nyit<TfrmPenzugy>(*w, {str("Pénzügy")}, "Minden tétel...");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), str("Pénzügy"));
    // The dataset is already open before the first "Frissít" but holds no rows, which is why the
    // hint is still showing.
    EXPECT_TRUE(f->quMaster->isActive());
    EXPECT_EQ(f->quMaster->recordCount(), 0);
    EXPECT_TRUE(f->Szuro->TippLathato());

    QTest::mouseClick(f->Szuro->btnFrissit, Qt::LeftButton);
    EXPECT_FALSE(f->Szuro->TippLathato());
    // 20000 and 15000 are listed; the 9000 item of the month before is left out by the due date
    // bound.
    EXPECT_EQ(f->quMaster->recordCount(), 2);
    EXPECT_TRUE(f->quMaster->sql().contains(str(":EsedekesTol")));

    QTest::mouseClick(f->Szuro->rbNincsFizetve, Qt::LeftButton);
    QTest::mouseClick(f->Szuro->btnFrissit, Qt::LeftButton);
    ASSERT_EQ(f->quMaster->recordCount(), 1);
    EXPECT_EQ(f->quMaster->fieldByName(str("PugyID"))->asInteger(), nyitott);
    // Called directly so that the enabled states read next belong to the row that is current now,
    // without waiting for the application to refresh them.
    f->UpdateActions();
    EXPECT_TRUE(f->adsUtalasEdit->isEnabled());
    EXPECT_FALSE(f->aVisszavonas->isEnabled());

    QTest::mouseClick(f->Szuro->rbFizetve, Qt::LeftButton);
    QTest::mouseClick(f->Szuro->btnFrissit, Qt::LeftButton);
    ASSERT_EQ(f->quMaster->recordCount(), 1);
    f->UpdateActions();
    EXPECT_FALSE(f->adsUtalasEdit->isEnabled());
    EXPECT_EQ(f->lbAllapot->text(), str("Fizetve"));

    // No to the question changes nothing; Yes undoes the payout.
    {
        // The script lives only in this block, so the No given here cannot reach the second
        // question, which gets a script of its own.
        ScriptedMessageBoxes boxes({IDNO});
        ASSERT_TRUE(popupEntry(f->popupMaster, f->dbgMaster, str("Visszavonás")));
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown()[0].text, str("Biztosan visszavonja az utalást?"));
    }
    // Fizetve holds 'F' for a paid item and 'N' for an unpaid one; it is read from the table, so
    // the check does not depend on what the form shows.
    EXPECT_EQ(value(QStringLiteral("SELECT Fizetve FROM PugyPenzugy WHERE PugyID = ?"), {fizetett}).toString(), str("F"));
    {
        ScriptedMessageBoxes boxes({IDYES});
        ASSERT_TRUE(popupEntry(f->popupMaster, f->dbgMaster, str("Visszavonás")));
    }
    EXPECT_EQ(value(QStringLiteral("SELECT Fizetve FROM PugyPenzugy WHERE PugyID = ?"), {fizetett}).toString(), str("N"));
    // The undo also removes the transaction. Counting the whole table is enough because this test
    // wrote only one.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM PugyTranzakcio")).toInt(), 0);
    closeChildren(*w);
}

TEST_P(PenzugyTetelekTest, AnAdvanceStaysWithinTheLineAndThePerDecisionWindowListsEveryDecision)
{
    const int okt = tetel(felvetel(m_nagy), m_honap, Currency::fromInt(10000));
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    show(*w);
    auto *f = nyit<TfrmReszletFizetes>(*w, {str("Pénzügy")}, "Előleg kifizetés...");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->quMaster->recordCount(), 0);
    QTest::mouseClick(f->Szuro->btnFrissit, Qt::LeftButton);
    ASSERT_EQ(f->quMaster->recordCount(), 1);
    EXPECT_EQ(f->quMaster->fieldByName(str("PugyID"))->asInteger(), okt);
    f->UpdateActions();
    ASSERT_TRUE(f->aInsertDetailDS->isEnabled());
    f->aInsertDetailDS->trigger();
    ASSERT_EQ(f->quDetail->state(), DatasetState::Insert);
    // A new advance is offered with the whole payable amount, 10000, which is also its upper
    // limit.
    EXPECT_EQ(f->quDetail->fieldByName(str("Eloleg"))->asCurrency(), Currency::fromInt(10000));
    // One hundredth above the limit, the smallest step that must be refused.
    retype(f->edEloleg, str("10000.01"));
    {
        ScriptedMessageBoxes boxes;
        f->UpdateActions();
        f->aPostDetailDS->trigger();
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown()[0].text,
                  str("A(z) \"Előleg\" mező tartalma érvénytelen!\r\rAz érték nem lehet nagyobb, mint 10000."));
    }
    // A refused post leaves the row in Insert, so the amount can be corrected and posted again
    // without starting over.
    EXPECT_EQ(f->quDetail->state(), DatasetState::Insert);
    retype(f->edEloleg, str("3000"));
    f->UpdateActions();
    f->aPostDetailDS->trigger();
    EXPECT_EQ(f->quDetail->state(), DatasetState::Browse);
    // 10000 less the posted 3000. The master row shows it without another "Frissít".
    EXPECT_EQ(f->quMaster->fieldByName(str("Kifizetendo"))->asCurrency(), Currency::fromInt(7000));
    closeChildren(*w);

    auto *e = nyit<TfrmPugyEllatasTetel>(*w, {str("Kimutatások")}, "Ellátásokhoz kapcsolódó kifizetések...");
    ASSERT_NE(e, nullptr);
    // This window lists without "Frissít", and the count is compared with the whole table, so a
    // decision that has no items must appear as well.
    EXPECT_EQ(e->quMaster->recordCount(),
              value(QStringLiteral("SELECT COUNT(*) FROM EllFelvetel")).toInt());
    closeChildren(*w);
}

TEST_P(PenzugyTetelekTest, AnUnpaidItemIsCorrectedWithItsGrantDiscardedOrRefusedAndARemarkFillsTheList)
{
    // The short name is set to a known value because the remark text checked further down begins
    // with it.
    runTestSql(conn(), QStringLiteral("UPDATE EllForma SET Rovidnev = 'RSZS' WHERE EllFormaID = 2223"));
    // This item stands on the fixture's own grant m_felv, which is why tipus() below reads that
    // grant; the second item gets a separate one.
    const int szabad = tetel(m_honap, 50000);
    const int foglalt = tetel(felvetel(m_nagy), m_honap, Currency::fromInt(20000));
    // Another workstation's run holds the second item's row; its grant sorts after the first.
    exec(QStringLiteral("UPDATE EllFelvetel SET FelvUgyiratszam = 'H-2/2025' WHERE FelvetelID = "
                        "(SELECT FelvetelID FROM PugyPenzugy WHERE PugyID = ?)"),
         {foglalt});
    exec(QStringLiteral("UPDATE PugyPenzugyBontas SET ProcessID = 77 WHERE PugyID = ?"), {foglalt});
    // Reads the amount back from the database, so the checks prove that it was saved and not
    // merely shown.
    const auto osszeg = [&](int pugy) {
        return PugyFixture::d().currencyFromSql(value(QStringLiteral("SELECT UtalasOsszeg FROM PugyPenzugy WHERE PugyID = ?"), {pugy}));
    };
    const auto tipus = [&] {
        return value(QStringLiteral("SELECT UtalasTipusID FROM EllFelvetel WHERE FelvetelID = ?"), {m_felv}).toInt();
    };
    // Gives an item's payee rows as "title:amount" texts.
    const auto sorok = [&](int pugy) {
        QStringList out;
        QSqlQuery q = runTestSql(conn(), QStringLiteral("SELECT BontasJogcimID, Osszeg FROM PugyPenzugyBontas WHERE "
                                                        "PugyID = ? ORDER BY BontasJogcimID"),
                                 {pugy});
        while (q.next())
            out << q.value(0).toString() + QLatin1Char(':') + PugyFixture::d().currencyFromSql(q.value(1)).toPlainString(0);
        // The query orders by number but the expected list is sorted as text, and the two can
        // differ: "12:" comes before "9:" as text. Sorting both lists the same way makes them
        // comparable whatever id m_lakber has.
        out.sort();
        return out;
    };

    auto w = create();
    ASSERT_FALSE(w->Terminated());
    show(*w);
    auto *f = nyit<TfrmPenzugy>(*w, {str("Pénzügy")}, "Minden tétel...");
    ASSERT_NE(f, nullptr);
    // No item: no colour to choose.
    int dialogs = 0;
    // Takes the place of the colour dialog: it counts the calls and answers with a fixed green. It
    // holds a reference to the local counter, so it must be taken out before the test ends.
    PugyAllapotSzinek::Valaszto = [&](QWidget *, const QColor &) {
        ++dialogs;
        return QColor(0, 128, 0);
    };
    ASSERT_TRUE(popupEntry(f->popupMaster, f->dbgMaster, str("Tétel színe...")));
    EXPECT_EQ(dialogs, 0);

    QTest::mouseClick(f->Szuro->btnFrissit, Qt::LeftButton);
    ASSERT_EQ(f->quMaster->recordCount(), 2);
    ASSERT_EQ(f->quMaster->fieldByName(str("PugyID"))->asInteger(), szabad);
    ASSERT_TRUE(f->btnUtalasEdit->isVisible());
    ASSERT_TRUE(f->btnUtalasEdit->isEnabled());
    QTest::mouseClick(f->btnUtalasEdit, Qt::LeftButton);
    ASSERT_TRUE(f->btnUtalasMent->isVisible());
    EXPECT_FALSE(f->btnUtalasEdit->isVisible());
    retype(f->edUtalasOsszeg, str("30000"));
    ASSERT_TRUE(chooseKeyByKeys(f->lucbUtalasTipus, m_banki));
    QTest::mouseClick(f->btnUtalasMent, Qt::LeftButton);
    EXPECT_FALSE(f->UtalasEditing());
    EXPECT_EQ(osszeg(szabad), Currency::fromInt(30000));
    EXPECT_EQ(tipus(), m_banki);
    // The payee rows must follow the corrected item: 26400 and 3600 add up to the new 30000.
    QStringList vartSorok{str("12:26400"), QString::number(m_lakber) + str(":3600")};
    vartSorok.sort();
    EXPECT_EQ(sorok(szabad), vartSorok);

    // "Eldob" leaves the item and its grant as they were.
    QTest::mouseClick(f->btnUtalasEdit, Qt::LeftButton);
    retype(f->edUtalasOsszeg, str("45000"));
    // A change of both the amount and the payment type, so that discarding is proved for the item
    // and for its grant, which are stored in different tables.
    ASSERT_TRUE(chooseKeyByKeys(f->lucbUtalasTipus, m_postai));
    QTest::mouseClick(f->btnUtalasEldob, Qt::LeftButton);
    EXPECT_FALSE(f->UtalasEditing());
    EXPECT_EQ(osszeg(szabad), Currency::fromInt(30000));
    EXPECT_EQ(tipus(), m_banki);

    // The claimed item is not corrected.
    f->dbgMaster->setFocus();
    // Moves from the first row to the second, the claimed one; the key reaches the grid only if it
    // has the focus.
    QTest::keyClick(f->dbgMaster, Qt::Key_Down);
    ASSERT_EQ(f->quMaster->fieldByName(str("PugyID"))->asInteger(), foglalt);
    f->UpdateActions();
    EXPECT_FALSE(f->adsUtalasEdit->isEnabled());
    EXPECT_FALSE(f->btnUtalasEdit->isEnabled());

    // Remark 2 of both listed items, and of their payee rows.
    ASSERT_TRUE(choosePageOf(f->btnKozlemeny2));
    QTest::mouseClick(f->btnKozlemeny2, Qt::LeftButton);
    ASSERT_TRUE(testwait::until([f] { return f->pmKozlemeny->isVisible(); }));
    // A menu entry is no widget of its own, so the click goes to the middle of its rectangle
    // within the menu.
    QTest::mouseClick(f->pmKozlemeny, Qt::LeftButton, {},
                      f->pmKozlemeny->actionGeometry(f->aKozlemenyRovidNev).center());
    // The month is written without a leading zero: an item due in March 2025 gets "RSZS,
    // 2025/3".
    const QString vart = QStringLiteral("RSZS,   %1/%2").arg(m_honap.year()).arg(m_honap.month());
    // The claimed item gets the remark too, although it was closed to correction just above.
    for (int t : {szabad, foglalt}) {
        EXPECT_EQ(value(QStringLiteral("SELECT Kozlemeny2 FROM PugyPenzugy WHERE PugyID = ?"), {t}).toString(), vart);
        EXPECT_EQ(value(QStringLiteral("SELECT Kozlemeny2 FROM PugyPenzugyBontas WHERE PugyID = ? AND BontasJogcimID = 12"),
                        {t})
                      .toString(),
                  vart);
    }

    // A colour chosen here is the advances window's at its next opening.
    ASSERT_TRUE(popupEntry(f->popupMaster, f->dbgMaster, str("Tétel színe...")));
    // One call in all: the attempt on the empty list did not reach the chooser.
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(f->Szinek.Szin(str("N")), QColor(0, 128, 0));
    closeChildren(*w);
    // Removed once the colour is chosen, so the green seen in the next window comes from what was
    // kept, not from another call.
    PugyAllapotSzinek::Valaszto = nullptr;
    auto *r = nyit<TfrmReszletFizetes>(*w, {str("Pénzügy")}, "Előleg kifizetés...");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->Szinek.Szin(str("N")), QColor(0, 128, 0));
    // Only the colour of the unpaid state changed; the paid state keeps its red.
    EXPECT_EQ(r->Szinek.Szin(str("F")), QColor(255, 0, 0));
    EXPECT_EQ(r->Szuro->rbNincsFizetve->palette().color(QPalette::WindowText), QColor(0, 128, 0));
    closeChildren(*w);
}

// The limit for an edited advance is the payable amount plus what the advance itself already
// takes. Here the line is 5000 with an advance of 3000, so 2000 is payable and the edit may go up
// to 2000 + 3000 = 5000.
TEST_P(PenzugyTetelekTest, AnEditedAdvanceKeepsItsOwnAmountWithinTheLimitAndADeleteRaisesThePayable)
{
    const int reszben = tetel(felvetel(m_nagy), m_honap, Currency::fromInt(5000));
    const int sorID = value(QStringLiteral("SELECT PugyBontasID FROM PugyPenzugyBontas WHERE PugyID = ?"), {reszben}).toInt();
    add("PugyPenzugyEloleg", "PugyElolegID", "PugyBontasID, Eloleg, PenznemID, KifizetesDatum", "?, ?, 1, ?",
        {sorID, money(3000), when(m_honap.year(), m_honap.month(), 2)});
    // Due the month before and paid below under run 5002, so it stays out of the first listing and
    // serves the last check.
    const int fizetett = tetel(felvetel(m_nagy), m_honap.addMonths(-1), Currency::fromInt(8000));
    exec(QStringLiteral("UPDATE EllFelvetel SET FelvUgyiratszam = 'H-9/2025' WHERE FelvetelID = "
                        "(SELECT FelvetelID FROM PugyPenzugy WHERE PugyID = ?)"),
         {fizetett});
    const qint64 fizetettSor =
        value(QStringLiteral("SELECT PugyBontasID FROM PugyPenzugyBontas WHERE PugyID = ?"), {fizetett}).toLongLong();
    ASSERT_EQ(PugyRun::PugyRunClaim(conn(), 5002, m_admin, {fizetettSor}).sajat.size(), 1);
    ASSERT_EQ(PugyRun::PugyInsertTranzakcio(conn(), m_admin, str("OTP fiók"), 5002, str("2007.03.01"), 0, 15,
                                            str("napló")),
              0);

    auto w = create();
    ASSERT_FALSE(w->Terminated());
    show(*w);
    auto *f = nyit<TfrmReszletFizetes>(*w, {str("Pénzügy")}, "Előleg kifizetés...");
    ASSERT_NE(f, nullptr);
    QTest::mouseClick(f->Szuro->btnFrissit, Qt::LeftButton);
    ASSERT_EQ(f->quMaster->recordCount(), 1);
    EXPECT_EQ(f->quMaster->fieldByName(str("Kifizetendo"))->asCurrency(), Currency::fromInt(2000));
    // The detail grid's tooltip carries the id of the payee row that the advances belong to.
    EXPECT_EQ(f->dbgDetail->toolTip(), QString::number(sorID));
    ASSERT_EQ(f->quDetail->recordCount(), 1);
    f->UpdateActions();
    // A line that already has an advance can take another while something is still payable, here
    // 2000.
    EXPECT_TRUE(f->aInsertDetailDS->isEnabled());

    f->aEditDetailDS->trigger();
    ASSERT_EQ(f->quDetail->state(), DatasetState::Edit);
    retype(f->edEloleg, str("5000.01"));
    {
        ScriptedMessageBoxes boxes;
        f->UpdateActions();
        f->aPostDetailDS->trigger();
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_TRUE(boxes.shown()[0].text.endsWith(str("nagyobb, mint 5000."))) << boxes.shown()[0].text.toStdString();
    }
    retype(f->edEloleg, str("5000"));
    f->UpdateActions();
    f->aPostDetailDS->trigger();
    EXPECT_EQ(f->quDetail->state(), DatasetState::Browse);
    // The advance now covers the whole line, so 5000 - 5000 leaves zero.
    EXPECT_EQ(f->quMaster->fieldByName(str("Kifizetendo"))->asCurrency(), Currency());

    // The delete gives the line its amount back at once.
    {
        // The delete asks first; the scripted Yes lets it through.
        ScriptedMessageBoxes boxes({IDYES});
        f->UpdateActions();
        f->aDeleteDetailDS->trigger();
    }
    EXPECT_EQ(f->quMaster->fieldByName(str("Kifizetendo"))->asCurrency(), Currency::fromInt(5000));
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM PugyPenzugyEloleg")).toInt(), 0);

    // A paid line of the month before takes no advance.
    QTest::mouseClick(f->Szuro->rbFizetve, Qt::LeftButton);
    // The click switches off the due date narrowing; with it on, the item of the month before
    // would not be listed.
    QTest::mouseClick(f->Szuro->cbEsedekesseg, Qt::LeftButton);
    QTest::mouseClick(f->Szuro->btnFrissit, Qt::LeftButton);
    ASSERT_EQ(f->quMaster->recordCount(), 1);
    EXPECT_EQ(f->quMaster->fieldByName(str("PugyID"))->asInteger(), fizetett);
    f->UpdateActions();
    EXPECT_FALSE(f->aInsertDetailDS->isEnabled());
    closeChildren(*w);
}

// The items are inserted as March, January, February, so the expected 1, 2, 3 can only come from
// the window's own ordering.
TEST_P(PenzugyTetelekTest, ThePerDecisionWindowShowsADecisionsItemsByDueMonth)
{
    for (int honap : {3, 1, 2})
        tetel(QDate(2025, honap, 1), 1000 * honap);
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    show(*w);
    auto *e = nyit<TfrmPugyEllatasTetel>(*w, {str("Kimutatások")}, "Ellátásokhoz kapcsolódó kifizetések...");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->windowTitle(), str("Ellátásokhoz kapcsolódó utalások"));
    // The window opens on the decision the items were added to, so the detail can be walked
    // without moving the master.
    ASSERT_EQ(e->quMaster->fieldByName(str("FelvetelID"))->asInteger(), m_felv);
    QList<int> honapok;
    for (e->quDetail->first(); !e->quDetail->eof(); e->quDetail->next())
        honapok << e->quDetail->fieldByName(str("EsedekesDatum"))->asDate().month();
    EXPECT_EQ(honapok, (QList<int>{1, 2, 3}));
    e->UpdateActions();
    // Either hiding or disabling the insert satisfies this; what must not happen is that it is
    // both visible and enabled.
    EXPECT_FALSE(e->aInsertDetailDS->isVisible() && e->aInsertDetailDS->isEnabled());
    closeChildren(*w);
}

// The form's own figure is out of date by the time of the post, so the limit has to come from the
// database at that moment.
TEST_P(PenzugyTetelekTest, AnAdvanceAnotherWorkstationPostedMeanwhileIsCountedByTheDatabase)
{
    const int okt = tetel(felvetel(m_nagy), m_honap, Currency::fromInt(10000));
    const int sorID = value(QStringLiteral("SELECT PugyBontasID FROM PugyPenzugyBontas WHERE PugyID = ?"), {okt}).toInt();
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    show(*w);
    auto *f = nyit<TfrmReszletFizetes>(*w, {str("Pénzügy")}, "Előleg kifizetés...");
    ASSERT_NE(f, nullptr);
    QTest::mouseClick(f->Szuro->btnFrissit, Qt::LeftButton);
    ASSERT_EQ(f->quMaster->recordCount(), 1);
    // Another workstation pays 6,000 of the line after the list was read.
    add("PugyPenzugyEloleg", "PugyElolegID", "PugyBontasID, Eloleg, PenznemID, KifizetesDatum", "?, ?, 1, ?",
        {sorID, money(6000), when(m_honap.year(), m_honap.month(), 2)});
    f->UpdateActions();
    f->aInsertDetailDS->trigger();
    // The offer still comes from the list as it was read, so it is 10000 although 6000 of it is
    // gone.
    ASSERT_EQ(f->quDetail->fieldByName(str("Eloleg"))->asCurrency(), Currency::fromInt(10000));
    {
        ScriptedMessageBoxes boxes;
        f->UpdateActions();
        f->aPostDetailDS->trigger();
        ASSERT_EQ(boxes.shown().size(), 1);
        // The refusal names the fresh limit, 10000 - 6000 = 4000, not the 10000 that was offered.
        EXPECT_TRUE(boxes.shown()[0].text.contains(str("Az érték nem lehet nagyobb, mint 4000.")))
            << boxes.shown()[0].text.toStdString();
    }
    EXPECT_EQ(f->quDetail->state(), DatasetState::Insert);
    // The one row is the other workstation's; the refused advance was not written.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM PugyPenzugyEloleg")).toInt(), 1);
    f->UpdateActions();
    // Ends the pending insert before the window is closed.
    f->aCancelDetailDS->trigger();
    closeChildren(*w);
}

KALVORA_DB_TEST_SUITE(PenzugyTetelekTest);
