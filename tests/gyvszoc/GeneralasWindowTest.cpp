// The generation dialog and the payment items window on both engines: the dialog's count, its
// run with the closing message, the split check stopping the run with the dialog usable again,
// a failed run reported; the register's list and its group change with the question counting
// the items, the minimum check and 0 accepted.

#include "tests/gyvszoc/GeneralasTestSupport.h"
#include "tests/support/TestEvents.h"

#include "common/ui/controls/YMDate.h"
#include "welfare/ui/payments/Generalas.h"
#include "welfare/ui/payments/Kifizetes.h"
#include "platform/core/MessageBox.h"
#include "tests/support/TestText.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Drives the generation dialog and the payment items window as a user would, by setting fields and
// clicking buttons, then checks the message texts, the widget states and the rows in the database.
// The fixture replaces the message box handler, so no box waits for a click: its text goes into
// m_uzenetek and the answer comes from m_valasz. A test sets the answer before the click and
// clears the list to see just the messages of the next step. The forms are created but not run
// modally, so control stays with the test.
class GeneralasWindowTest : public GeneralasDbTest {
protected:
    void SetUp() override
    {
        GeneralasDbTest::SetUp();
        // GoogleTest does not stop SetUp when the base fixture skips or fails, so this has to be
        // checked before going on.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The previous handler is kept for TearDown. The new one captures this fixture and must
        // not stay installed after it is gone.
        m_regi = setMessageBoxHandler([this](const MessageBoxRequest &r) {
            m_uzenetek << r.text;
            return m_valasz;
        });
    }
    void TearDown() override
    {
        setMessageBoxHandler(m_regi);
        GeneralasDbTest::TearDown();
    }
    // Three October grants: one paid, one with an individual 25,000, one with nothing.
    void addOktober()
    {
        const int r = addJogcim(2103, str("Rendszeres"));
        m_fizetett = addGrant(r, str("Fizetett"), QDate(2025, 1, 1));
        m_egyedi = addGrant(r, str("Egyedi"), QDate(2025, 1, 1));
        m_uj = addGrant(r, str("Új"), QDate(2025, 1, 1));
        // All three have the same prescription, so 20,000 after a run means a computed amount and
        // 25,000 means the individual one is still there.
        for (int f : {m_fizetett, m_egyedi, m_uj})
            addEloiras(f, QDate(2025, 1, 1), 20000);
        addTetel(m_fizetett, QDate(2025, 10, 1), 20000, str("F"));
        addTetel(m_egyedi, QDate(2025, 10, 1), 25000, str("N"), true);
    }

    MessageBoxHandler m_regi;
    QStringList m_uzenetek;
    // Yes by default, so a test that sets nothing confirms every question.
    int m_valasz = IDYES;
    int m_fizetett = 0;
    int m_egyedi = 0;
    int m_uj = 0;
};

TEST_P(GeneralasWindowTest, DialogCountsAndRunsWithTheClosingMessage)
{
    addOktober();
    FormPtr<TfrmGeneralas> w(CreateForm<TfrmGeneralas>(nullptr, m_admin, 0, FormStyleModal));
    EXPECT_EQ(w->Tag(), 12014);
    EXPECT_EQ(w->height(), 210);
    EXPECT_FALSE(w->DLModul->isVisibleTo(w.get())); // the welfare program has no chooser
    EXPECT_EQ(w->dbluEllatas->itemText(0), str("<Minden tétel>"));
    EXPECT_FALSE(w->aJogcim->isEnabled());
    w->YMDate1->SetCurrentDate(QDate(2025, 10, 1));
    ASSERT_FALSE(w->mEllatasSzama->isChecked());
    w->mEllatasSzama->trigger();
    // The paid grant is counted too: the number tells how many grants run in the month, not how
    // many items will be written.
    EXPECT_EQ(w->stEllatasok->text(), str("Ellátások száma: 3"));
    w->SetEllFormaID(2103);
    EXPECT_TRUE(w->aJogcim->isEnabled());
    // Choosing a kind enables the title chooser but leaves it at 0, meaning all titles of that
    // kind.
    EXPECT_EQ(w->JogcimID(), 0);
    w->SetEllFormaID(5001);
    // The label follows the filter at once, with no further click. The kind is then set back to 0
    // so that the run below covers all three grants.
    EXPECT_EQ(w->stEllatasok->text(), str("Ellátások száma: 0"));
    w->SetEllFormaID(0);

    // No to the question changes nothing.
    m_valasz = IDNO;
    w->btnOk->click();
    EXPECT_EQ(tetelek(m_uj), QStringList{});
    EXPECT_TRUE(w->btnOk->isEnabled());

    m_valasz = IDYES;
    // Drops the question that was answered with No, so the comparison below sees the second
    // attempt alone.
    m_uzenetek.clear();
    tick(w->cbShowInfo, false);
    w->btnOk->click();
    EXPECT_EQ(m_uzenetek, (QStringList{str("Az újra számolás választásával a ki nem fizetett ellátások összegei "
                                           "törlődnek!\rFolytatja?"),
                                       str("Az összegek csoportos felvitele megtörtént.")}));
    EXPECT_EQ(tetelek(m_uj), QStringList{str("2025-10-01 20 000,00 N 0")});
    // The individual 25,000 was replaced by the computed 20,000 and the mark is gone, as the
    // question had announced. The paid item is not touched.
    EXPECT_EQ(tetelek(m_egyedi), QStringList{str("2025-10-01 20 000,00 N 0")});
    EXPECT_EQ(tetelek(m_fizetett), QStringList{str("2025-10-01 20 000,00 F 0")});
    // The dialog removes the event table it used, and below it must also have given back the wait
    // cursor, even though the dialog stays open.
    EXPECT_FALSE(EventTableExists(conn()));
    EXPECT_TRUE(w->btnOk->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_P(GeneralasWindowTest, SplitCheckAndFailureLeaveTheDialogUsable)
{
    addOktober();
    FormPtr<TfrmGeneralas> w(CreateForm<TfrmGeneralas>(nullptr, m_admin, 0, FormStyleModal));
    w->YMDate1->SetCurrentDate(QDate(2025, 10, 1));
    tick(w->cbShowInfo, false);
    QDate honap;
    // Returning true from this check stops the run after the question but before anything is
    // written. The month is recorded to show that the dialog passes on its first day.
    w->LevonasEllenorzes = [&](QObject *, const QDate &h, int) {
        honap = h;
        return true;
    };
    m_uzenetek.clear();
    w->btnOk->click();
    EXPECT_EQ(honap, QDate(2025, 10, 1));
    EXPECT_EQ(m_uzenetek.size(), 1); // only the question
    EXPECT_TRUE(tetelek(m_uj).isEmpty());
    EXPECT_TRUE(w->btnOk->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // A failed run says so, and no success message follows.
    w->LevonasEllenorzes = nullptr;
    Generalas::BeszurasElott = [](qint64) { throw RoutineError(77, str("próba")); };
    m_uzenetek.clear();
    w->btnOk->click();
    // Cleared before the ASSERT below, which would leave the function on failure and keep the
    // throwing hook in place for later tests.
    Generalas::BeszurasElott = nullptr;
    ASSERT_EQ(m_uzenetek.size(), 2);
    EXPECT_TRUE(m_uzenetek.at(1).startsWith(str("Az összegek csoportos felvitele nem sikerült")));
    // The rollback is visible from the dialog as well: the individual amount and its mark are
    // back.
    EXPECT_EQ(tetelek(m_egyedi), QStringList{str("2025-10-01 25 000,00 N 1")});
    EXPECT_FALSE(EventTableExists(conn()));
    EXPECT_TRUE(w->btnOk->isEnabled());
}

TEST_P(GeneralasWindowTest, RegisterListsAndChangesTheMonthsUnpaidItems)
{
    addOktober();
    FormPtr<TfrmKifizetes> w(CreateForm<TfrmKifizetes>(nullptr, m_admin, 2, FormStyleMDIChild));
    EXPECT_EQ(w->windowTitle(), str("Ellátás összegének csoportos módosítása"));
    EXPECT_EQ(w->NemFizetettSzin(), QColor(255, 0, 0));
    EXPECT_EQ(w->FizetettSzin(), QColor(0, 0, 0));
    w->YMDate1->SetCurrentDate(QDate(2025, 9, 1));
    // Setting the month or the kind does not by itself stand for a reload here, so the list is
    // refreshed explicitly before it is counted.
    w->RefreshMaster();
    EXPECT_EQ(w->quMaster->recordCount(), 0);
    retype(w->edOsszeg, str("27000"));
    EXPECT_FALSE(w->btnUpdate->isEnabled()); // an empty month
    w->YMDate1->SetCurrentDate(QDate(2025, 10, 1));
    w->SetEllFormaID(2103);
    w->RefreshMaster();
    // The paid and the individual item. The third grant has no item yet, and the register lists
    // items, not grants.
    EXPECT_EQ(w->quMaster->recordCount(), 2);
    EXPECT_FALSE(w->quMaster->fieldByName(str("Kepviselo"))->isVisible());
    EXPECT_TRUE(w->btnUpdate->isEnabled());

    m_uzenetek.clear();
    retype(w->edOsszeg, str("-5"));
    w->btnUpdate->click();
    // The minimum is checked before the question: a single message appears, and it is the error.
    // With -5 nothing may reach the database.
    EXPECT_EQ(m_uzenetek, QStringList{str("A(z) \"Összeg\" mező tartalma érvénytelen!\r\rAz érték nem lehet kisebb, "
                                          "mint 0.")});
    EXPECT_EQ(tetelek(m_egyedi), QStringList{str("2025-10-01 25 000,00 N 1")});

    m_uzenetek.clear();
    retype(w->edOsszeg, str("27000"));
    w->btnUpdate->click();
    ASSERT_EQ(m_uzenetek.size(), 1);
    // One of the two listed items, since the paid one cannot change. The question must give the
    // number that will really be modified.
    EXPECT_TRUE(m_uzenetek.at(0).contains(str("Módosuló tételek száma: 1")));
    EXPECT_EQ(tetelek(m_egyedi), QStringList{str("2025-10-01 27 000,00 N 1")});
    EXPECT_EQ(tetelek(m_fizetett), QStringList{str("2025-10-01 20 000,00 F 0")});

    // 0 is the lowest value the minimum check lets through. It is written as an individual amount
    // like any other.
    retype(w->edOsszeg, str("0"));
    w->btnUpdate->click();
    EXPECT_EQ(tetelek(m_egyedi), QStringList{str("2025-10-01 0,00 N 1")});
}

// Without this instantiation the TEST_P cases above would compile but not run.
KALVORA_DB_TEST_SUITE(GeneralasWindowTest);
