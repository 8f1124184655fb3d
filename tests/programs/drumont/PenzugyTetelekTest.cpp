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
#include "tests/support/TestEvents.h"

#include <QContextMenuEvent>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Right click on the grid, then the entry of its pop-up by a click.
bool popupEntry(QMenu *menu, DBGrid *grid, const QString &entry)
{
    QWidget *vp = grid->viewport();
    const QPoint at(5, 5);
    QContextMenuEvent jobb(QContextMenuEvent::Mouse, at, vp->mapToGlobal(at));
    QApplication::sendEvent(vp, &jobb);
    if (!testwait::until([menu] { return menu->isVisible(); }))
        return false;
    for (QAction *a : menu->actions())
        if (a->isVisible() && a->text() == entry && a->isEnabled()) {
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
            return true;
        }
    menu->close();
    return false;
}

} // namespace

class PenzugyTetelekTest : public DrumontDbTest, protected PugyFixture {
protected:
    void SetUp() override
    {
        DrumontDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        buildPugyFixture(conn());
        levonasok();
        m_honap = QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1);
    }

    template <class T>
    T *nyit(TfrmMainDrumont &w, const QStringList &path, const char *entry)
    {
        EXPECT_TRUE(chooseByClicks(w.MainMenu1, path, str(entry)));
        T *form = nullptr;
        EXPECT_TRUE(testwait::until([&] { return (form = qobject_cast<T *>(w.ActiveMDIChild())) != nullptr; }));
        return form;
    }
    QDate m_honap;
};

TEST_P(PenzugyTetelekTest, TheBrowserOpensEmptyListsTheMonthNarrowsAndUndoesAPayout)
{
    const int fizetett = tetel(felvetel(m_nagy), m_honap, Currency::fromInt(20000));
    const int nyitott = tetel(felvetel(m_nagy), m_honap, Currency::fromInt(15000));
    tetel(felvetel(m_nagy), m_honap.addMonths(-1), Currency::fromInt(9000));
    const qint64 sorID =
        value(QStringLiteral("SELECT PugyBontasID FROM PugyPenzugyBontas WHERE PugyID = ?"), {fizetett}).toLongLong();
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
    EXPECT_TRUE(f->quMaster->isActive());
    EXPECT_EQ(f->quMaster->recordCount(), 0);
    EXPECT_TRUE(f->Szuro->TippLathato());

    QTest::mouseClick(f->Szuro->btnFrissit, Qt::LeftButton);
    EXPECT_FALSE(f->Szuro->TippLathato());
    EXPECT_EQ(f->quMaster->recordCount(), 2);
    EXPECT_TRUE(f->quMaster->sql().contains(str(":EsedekesTol")));

    QTest::mouseClick(f->Szuro->rbNincsFizetve, Qt::LeftButton);
    QTest::mouseClick(f->Szuro->btnFrissit, Qt::LeftButton);
    ASSERT_EQ(f->quMaster->recordCount(), 1);
    EXPECT_EQ(f->quMaster->fieldByName(str("PugyID"))->asInteger(), nyitott);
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
        ScriptedMessageBoxes boxes({IDNO});
        ASSERT_TRUE(popupEntry(f->popupMaster, f->dbgMaster, str("Visszavonás")));
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown()[0].text, str("Biztosan visszavonja az utalást?"));
    }
    EXPECT_EQ(value(QStringLiteral("SELECT Fizetve FROM PugyPenzugy WHERE PugyID = ?"), {fizetett}).toString(), str("F"));
    {
        ScriptedMessageBoxes boxes({IDYES});
        ASSERT_TRUE(popupEntry(f->popupMaster, f->dbgMaster, str("Visszavonás")));
    }
    EXPECT_EQ(value(QStringLiteral("SELECT Fizetve FROM PugyPenzugy WHERE PugyID = ?"), {fizetett}).toString(), str("N"));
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
    EXPECT_EQ(f->quDetail->fieldByName(str("Eloleg"))->asCurrency(), Currency::fromInt(10000));
    retype(f->edEloleg, str("10000.01"));
    {
        ScriptedMessageBoxes boxes;
        f->UpdateActions();
        f->aPostDetailDS->trigger();
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown()[0].text,
                  str("A(z) \"Előleg\" mező tartalma érvénytelen!\r\rAz érték nem lehet nagyobb, mint 10000."));
    }
    EXPECT_EQ(f->quDetail->state(), DatasetState::Insert);
    retype(f->edEloleg, str("3000"));
    f->UpdateActions();
    f->aPostDetailDS->trigger();
    EXPECT_EQ(f->quDetail->state(), DatasetState::Browse);
    EXPECT_EQ(f->quMaster->fieldByName(str("Kifizetendo"))->asCurrency(), Currency::fromInt(7000));
    closeChildren(*w);

    auto *e = nyit<TfrmPugyEllatasTetel>(*w, {str("Kimutatások")}, "Ellátásokhoz kapcsolódó kifizetések...");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->quMaster->recordCount(),
              value(QStringLiteral("SELECT COUNT(*) FROM EllFelvetel")).toInt());
    closeChildren(*w);
}

KALVORA_DB_TEST_SUITE(PenzugyTetelekTest);
