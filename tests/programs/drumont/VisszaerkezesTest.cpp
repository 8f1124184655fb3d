// The returned-payment windows, opened by their open functions (their main-window entries are
// hidden for everyone): a reason's name is unique within the reasons, not across the two code
// tables, and a row added is marked as ours; the returned amounts offer no new row and take
// another reason for a row that came from outside.

#include "tests/programs/drumont/DrumontTestSupport.h"

#include "payments/ui/returns/Visszaerkezes.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "tests/support/TestEvents.h"
#include "tests/support/TestLookup.h"

using namespace admintest;

namespace {

// As the idle update does before a key reaches an action.
void nyom(TfrmBase &w, QWidget *target, Qt::Key key)
{
    // The window's actions follow the dataset's state, so they are brought up to date before the
    // key is sent; a key pressed on stale actions could be ignored or reach the wrong one.
    w.UpdateActions();
    QTest::keyClick(target, key);
    // Refreshed once more because the key may have changed the state, as F2 does from Browse to
    // Insert.
    w.UpdateActions();
}

// Shows the window an open function returned and hands it back in a FormPtr, which the tests keep
// for the rest of their block. The pointer is used unchecked, so w must not be null.
template <class T>
FormPtr<T> mutat(T *w)
{
    w->Show();
    // Lets the pending show events run before a test sends keys to the window.
    QApplication::processEvents();
    return FormPtr<T>(w);
}

} // namespace

class VisszaerkezesTest : public DrumontDbTest {
protected:
    // The texts of the boxes shown so far, in order. The tests compare them with the expected
    // messages and also print them when a post fails, so that the refusal's reason appears in the
    // log.
    static QStringList szovegek(const ScriptedMessageBoxes &boxes)
    {
        QStringList out;
        for (const MessageBoxRequest &r : boxes.shown())
            out << r.text;
        return out;
    }
    // F2, the name typed, F7.
    static void uj(TfrmVisszaerkezesKod &w, const QString &nev)
    {
        nyom(w, w.dbgMaster, Qt::Key_F2);
        // A failed ASSERT returns from this helper only, not from the calling test.
        ASSERT_EQ(w.quMaster->state(), DatasetState::Insert);
        typeText(w.edMegnevezes, nev);
        // Whether the post succeeded is left to the caller, since the same steps serve both an
        // accepted name and a refused one.
        nyom(w, w.edMegnevezes, Qt::Key_F7);
    }
};

// The two blocks share one database: the reason stored in the first is still there when the second
// adds the same name to the other table.
TEST_P(VisszaerkezesTest, AReasonsNameIsUniqueAmongTheReasonsButNotAcrossTheTwoTables)
{
    const QString elkoltozott = str("Elköltözött");
    {
        // Declared before the window and so destroyed after it; the boxes outlive the window.
        ScriptedMessageBoxes boxes;
        FormPtr<TfrmVisszaerkezesoka> w = mutat(ShowVisszaerkezesokaFrm(nullptr, m_admin, true));
        EXPECT_EQ(w->windowTitle(), str("Visszaérkezés okai"));
        EXPECT_EQ(w->lbMegnevezes->text(), str("Visszaérkezés oka"));
        EXPECT_EQ(w->quMaster->recordCount(), 0);
        uj(*w, elkoltozott);
        ASSERT_EQ(w->quMaster->state(), DatasetState::Browse) << szovegek(boxes).join(QLatin1Char('|')).toStdString();
        // No WHERE is needed: the table was empty when the window opened, so this is the row just
        // added.
        EXPECT_EQ(value(QStringLiteral("SELECT Megnevezes FROM PugyVisszaErkezesOka")).toString(), elkoltozott);
        EXPECT_TRUE(value(QStringLiteral("SELECT Ours FROM PugyVisszaErkezesOka")).toBool());
        EXPECT_EQ(value(QStringLiteral("SELECT RogzitoID FROM PugyVisszaErkezesOka")).toInt(), m_admin);
        EXPECT_FALSE(value(QStringLiteral("SELECT RogzitesDatuma FROM PugyVisszaErkezesOka")).isNull());
        EXPECT_EQ(w->quMaster->fieldByName(str("Ours"))->displayText(), str("Igen"));

        // The same name again is refused with one box. The list holds nothing else, which also
        // shows that the first add raised none.
        uj(*w, elkoltozott);
        EXPECT_EQ(szovegek(boxes), QStringList{str("A megadott adat már rögzítve lett!")});
        EXPECT_EQ(w->quMaster->state(), DatasetState::Insert);
        // The refused row is still being inserted, so Escape has to drop it before the window is
        // back in Browse; the count then stays at 1.
        nyom(*w, w->edMegnevezes, Qt::Key_Escape);
        EXPECT_EQ(w->quMaster->state(), DatasetState::Browse);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PugyVisszaErkezesOka")), 1);
    }
    {
        ScriptedMessageBoxes boxes;
        FormPtr<TfrmVisszaErkezesIntezkedese> w = mutat(ShowVisszaErkezesIntezkedeseFrm(nullptr, m_admin, true));
        EXPECT_EQ(w->windowTitle(), str("Visszaérkezés utáni intézkedések"));
        EXPECT_EQ(w->lbMegnevezes->text(), str("Visszaérkezés utáni intézkedés"));
        uj(*w, elkoltozott);
        EXPECT_EQ(w->quMaster->state(), DatasetState::Browse) << szovegek(boxes).join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(boxes.shown().isEmpty());
        EXPECT_EQ(value(QStringLiteral("SELECT Megnevezes FROM PugyVisszaErkezesIntezkedese")).toString(), elkoltozott);
        EXPECT_TRUE(value(QStringLiteral("SELECT Ours FROM PugyVisszaErkezesIntezkedese")).toBool());
    }
}

TEST_P(VisszaerkezesTest, TheReturnedAmountsOfferNoNewRowAndTakeAnotherReason)
{
    for (const char *nev : {"Elköltözött", "Elhunyt"})
        exec(QStringLiteral("INSERT INTO PugyVisszaErkezesOka (Megnevezes, Ours) VALUES (?, %1)").arg(d().boolLiteral(true)),
             {str(nev)});
    exec(QStringLiteral("INSERT INTO PugyVisszaErkezesIntezkedese (Megnevezes, Ours) VALUES (?, %1)")
             .arg(d().boolLiteral(true)),
         {str("Újra utalva")});
    // The database assigns the keys, so they are read back by name for the checks below.
    const int elkoltozott =
        value(QStringLiteral("SELECT ID FROM PugyVisszaErkezesOka WHERE Megnevezes = ?"), {str("Elköltözött")}).toInt();
    const int elhunyt =
        value(QStringLiteral("SELECT ID FROM PugyVisszaErkezesOka WHERE Megnevezes = ?"), {str("Elhunyt")}).toInt();
    // A returned transfer as the bank's statement brings it in; no window here records one.
    exec(QStringLiteral("INSERT INTO PugyVisszaErkezo (CimzettNev, UtalasOsszeg, EllFormaID, JovairasDatuma_Copy, "
                        "VisszaErkezesOkaID) VALUES ('Kiss Béla', ?, 2223, '2025.10.20', ?)"),
         {d().currencyToSql(Currency::fromInt(5000)), elkoltozott});

    ScriptedMessageBoxes boxes;
    FormPtr<TfrmVisszaerkezo> w = mutat(ShowVisszaerkezoFrm(nullptr, m_admin, true));
    EXPECT_EQ(w->windowTitle(), str("Visszaérkező összegek"));
    ASSERT_EQ(w->quMaster->recordCount(), 1);
    EXPECT_EQ(w->quMaster->fieldByName(str("CimzettNev"))->asString(), str("Kiss Béla"));
    // The row was inserted with keys only; OKA and ELF give the names belonging to them, and INT
    // is null because no measure was set.
    EXPECT_EQ(w->quMaster->fieldByName(str("OKA"))->asString(), str("Elköltözött"));
    EXPECT_EQ(w->quMaster->fieldByName(str("ELF"))->asString(), str("Települési támogatás"));
    EXPECT_TRUE(w->quMaster->fieldByName(str("INT"))->isNull());

    // No new row: the entry is not offered and F2 does nothing.
    w->UpdateActions();
    EXPECT_FALSE(w->aInsertDS->isVisible());
    EXPECT_FALSE(w->aInsertDS->isEnabled());
    // F2 is pressed although the action is hidden, to show that the shortcut is dead too.
    nyom(*w, w->dbgMaster, Qt::Key_F2);
    EXPECT_EQ(w->quMaster->state(), DatasetState::Browse);

    nyom(*w, w->dbgMaster, Qt::Key_F3);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Edit);
    EXPECT_TRUE(w->edJovairasDatuma->isReadOnly());
    ASSERT_TRUE(pickItem(w->lucbOka, str("Elhunyt")));
    ASSERT_TRUE(pickItem(w->lucbIntezkedes, str("Újra utalva")));
    nyom(*w, w->lucbIntezkedes, Qt::Key_F7);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Browse) << szovegek(boxes).join(QLatin1Char('|')).toStdString();
    // The list was worked by name, but the table must hold that reason's key.
    EXPECT_EQ(value(QStringLiteral("SELECT VisszaErkezesOkaID FROM PugyVisszaErkezo")).toInt(), elhunyt);
    EXPECT_EQ(value(QStringLiteral("SELECT JovairasDatuma_Copy FROM PugyVisszaErkezo")).toString(), str("2025.10.20"));
    // Written by currencyToSql and read by currencyFromSql, the amount is compared as Currency,
    // whatever form the engine stores.
    EXPECT_EQ(d().currencyFromSql(value(QStringLiteral("SELECT UtalasOsszeg FROM PugyVisszaErkezo"))),
              Currency::fromInt(5000));
    // The open window must show the new names after the post, without being opened again.
    EXPECT_EQ(w->quMaster->fieldByName(str("OKA"))->asString(), str("Elhunyt"));
    EXPECT_EQ(w->quMaster->fieldByName(str("INT"))->asString(), str("Újra utalva"));
}

KALVORA_DB_TEST_SUITE(VisszaerkezesTest);
