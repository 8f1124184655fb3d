// The user and benefit-kind links window: the visible users, their links to the running
// program's kinds, the bulk actions and the duplicate check.

#include "tests/gyvszoc/KatalogusTestSupport.h"
#include "tests/support/TestGrid.h"
#include "tests/support/TestFields.h"
#include "platform/ui/DBGrid.h"

#include "welfare/ui/catalogue/EllformaUserKapcs.h"
#include "platform/ui/DBControls.h"
#include "tests/support/TestCombo.h"

#include <QSet>
#include <QTest>

using namespace admintest;

class EllformaUserKapcsTest : public KatalogusDbTest {
protected:
    // Events are processed before the window is handed over, so a test starts with what showing
    // the window has queued already handled.
    FormPtr<TfrmEllformaUserKapcs> open()
    {
        auto *w = CreateForm<TfrmEllformaUserKapcs>(nullptr, m_admin, 0, FormStyleMDIChild);
        w->Show();
        QApplication::processEvents();
        return FormPtr<TfrmEllformaUserKapcs>(w);
    }

    // UpdateActions runs first because whether an action is enabled depends on the current dataset
    // state, and again afterwards so the caller sees the new state. A failed ASSERT leaves this
    // helper only; the calling test goes on.
    static void trigger(TfrmEllformaUserKapcs *w, QAction *action)
    {
        w->UpdateActions();
        ASSERT_TRUE(action->isEnabled()) << action->objectName().toStdString();
        action->trigger();
        QApplication::processEvents();
        w->UpdateActions();
    }

    // The expected size is read from the table, so the tests hold whatever number of kinds the
    // test data contains.
    int kindsOf(int programType) const
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM EllForma WHERE ModulID = ?"), {programType});
    }
};

using EllformaUserKapcsOnBothEnginesTest = EllformaUserKapcsTest;

TEST_P(EllformaUserKapcsOnBothEnginesTest, BulkActionsAddOnceAndRemoveTheProgramsLinksOnly)
{
    const int user = addUser(QStringLiteral("kiss"), QStringLiteral("Jelszo-1"), QStringLiteral("Kiss Anna"),
                             QDateTime::currentDateTime().addDays(30));
    // The last argument makes this user hidden, and the list of names below must therefore lack
    // him.
    addUser(QStringLiteral("rejtett"), QStringLiteral("Jelszo-1"), QStringLiteral("Rejtett"),
            QDateTime::currentDateTime().addDays(30), false);
    // 5013 and 1201 are kinds of the other program. They must stay out of the window's list and
    // survive both bulk actions.
    link(user, 5013);
    link(user, 1201);
    auto w = open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Felhasználó / Támogatás"));
    EXPECT_EQ(w->Tag(), 1);
    // The visible users only, by full name.
    QStringList users;
    for (const QVariant &v : column(*w->quMaster, QStringLiteral("TeljesNev")))
        users << v.toString();
    EXPECT_EQ(users, (QStringList{QStringLiteral("Kiss Anna"), AdminFullName}));
    // The detail list and the bulk actions work on the chosen user, so the row has to be set
    // before anything is triggered.
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("UserID"), user));
    // Links to the other program's kinds are not listed.
    EXPECT_TRUE(w->quDetail->isEmpty());

    {
        // Each block scripts the answer to one question, and its message list ends with the block,
        // so the counts and positions start again at 0.
        ScriptedMessageBoxes boxes({IDYES});
        trigger(w.get(), w->aMindetHozzarendel);
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown().value(0).text,
                  QStringLiteral("Valóban hozzá szeretné rendelni az összes támogatást a felhasználóhoz?"));
        EXPECT_EQ(boxes.shown().value(0).caption, QStringLiteral("Megerősítés"));
        EXPECT_EQ(w->quDetail->recordCount(), kindsOf(14));
    }
    {
        ScriptedMessageBoxes boxes({IDYES});
        trigger(w.get(), w->aMindetHozzarendel);
        // The second run asks again and is confirmed, yet the list does not grow.
        EXPECT_EQ(w->quDetail->recordCount(), kindsOf(14));
        // The 2 on top are the links to 5013 and 1201, which the window does not show but the
        // table still holds.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllFormaUserKapcs WHERE UserID = ?"), {user}),
                  kindsOf(14) + 2);
    }
    {
        // Answering no must leave the list as it was.
        ScriptedMessageBoxes boxes({IDNO});
        trigger(w.get(), w->aMindentTorol);
        // The two spaces after "szeretné" belong to the expected text and have to match the
        // window's string exactly.
        EXPECT_EQ(boxes.shown().value(0).text,
                  QStringLiteral("Valóban törölni szeretné  az összes támogatást a felhasználótól?"));
        EXPECT_EQ(w->quDetail->recordCount(), kindsOf(14));
    }
    ScriptedMessageBoxes boxes({IDYES});
    trigger(w.get(), w->aMindentTorol);
    EXPECT_TRUE(w->quDetail->isEmpty());
    // What remains are the two links to the other program's kinds.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllFormaUserKapcs WHERE UserID = ?"), {user}), 2);
}

TEST_P(EllformaUserKapcsTest, NewLinksBelongToTheUserAndAreNotDoubled)
{
    // No answer is scripted: this test expects a message but no question to be answered with yes
    // or no.
    ScriptedMessageBoxes boxes;
    link(m_admin, 5001);
    auto w = open();
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("UserID"), m_admin));
    ASSERT_EQ(w->quDetail->recordCount(), 1);
    EXPECT_EQ(w->quDetail->fieldByName(QStringLiteral("fizetes"))->asString(), QStringLiteral("Természetben"));
    trigger(w.get(), w->aInsertDetailDS);
    // The new record takes its user from the master row, without any entry by the clerk.
    EXPECT_EQ(w->quDetail->fieldByName(QStringLiteral("UserID"))->asInteger(), m_admin);
    ASSERT_TRUE(chooseKeyByKeys(w->lucbEllforma, 5001));
    // The payment form follows the chosen kind at once, before the record is saved.
    EXPECT_EQ(w->edFizetes->text(), QStringLiteral("Természetben"));
    trigger(w.get(), w->aPostDetailDS);
    // The user already has 5001, so the save is refused. The record stays open, and the next lines
    // only change its kind.
    EXPECT_EQ(shownTexts(boxes), QStringList{QStringLiteral("A megadott adat már rögzítve lett!")});
    ASSERT_TRUE(chooseKeyByKeys(w->lucbEllforma, 5002));
    EXPECT_EQ(w->edFizetes->text(), QStringLiteral("Pénzben"));
    trigger(w.get(), w->aPostDetailDS);
    // Still the one message from the refused attempt, so the second save went through without
    // another.
    EXPECT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(w->quDetail->recordCount(), 2);
    // The table is read as well, since the list's count of 2 does not tell which kind was saved.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllFormaUserKapcs WHERE UserID = ? AND EllformaID = 5002"),
                    {m_admin}),
              1);
}

// Two kinds can share a name, so the chooser has to add the payment form and the number to keep
// them apart.
TEST_P(EllformaUserKapcsOnBothEnginesTest, KindsOfOneNameAreToldApartInTheChooser)
{
    ScriptedMessageBoxes boxes;
    auto w = open();
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("UserID"), m_admin));
    trigger(w.get(), w->aInsertDetailDS);
    QStringList shown;
    for (int i = 0; i < w->lucbEllforma->count(); ++i)
        shown << w->lucbEllforma->itemText(i);
    // The chooser offers all kinds of the running program type, no more and no fewer.
    EXPECT_EQ(shown.size(), kindsOf(14));
    // A set drops equal texts, so the same size on both sides means that no two entries look
    // alike.
    EXPECT_EQ(QSet<QString>(shown.begin(), shown.end()).size(), shown.size()) << shown.join(u'|').toStdString();
    for (const char *t : {"Lakásfenntartási támogatás / Pénzben (2103)",
                          "Lakásfenntartási támogatás / Természetben (2201)"})
        EXPECT_TRUE(shown.contains(QString::fromUtf8(t))) << t;

    // The clerk picks the kind in kind from the list by its text.
    w->lucbEllforma->setFocus();
    const int termeszetben = shown.indexOf(QStringLiteral("Lakásfenntartási támogatás / Természetben (2201)"));
    // The bound on the number of key presses ends the loop even if the selection stops moving, and
    // the check of the payment form then fails instead of the test hanging.
    for (int i = 0; i < shown.size() && w->lucbEllforma->currentIndex() < termeszetben; ++i)
        QTest::keyClick(w->lucbEllforma, Qt::Key_Down);
    EXPECT_EQ(w->edFizetes->text(), QStringLiteral("Természetben"));
    trigger(w.get(), w->aPostDetailDS);
    EXPECT_TRUE(boxes.shown().isEmpty());
    // 2201 is the kind in kind. Saving 2103, which has the same name, would leave this count at 0.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllFormaUserKapcs WHERE UserID = ? AND EllformaID = 2201"),
                    {m_admin}),
              1);
}

KALVORA_WINDOW_TEST_SUITE(EllformaUserKapcsTest);
// The alias gives the same fixture a second suite name, so the tests under that name can be
// instantiated by another macro than the plain window tests. A new test joins one group or the
// other by the name in its TEST_P.
KALVORA_DB_TEST_SUITE(EllformaUserKapcsOnBothEnginesTest);
