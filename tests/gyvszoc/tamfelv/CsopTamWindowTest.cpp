// The group determination and generation windows on both engines: the child-protection controls
// by program and kind, "Csak ügyfél", the checks of "Kiválaszt" with their messages, the
// proposals and their edit, the checks of "Felvétel", the recording with its log, and one
// generation window at a time.

#include "tests/gyvszoc/tamfelv/CsopTamTestSupport.h"
#include "tests/support/TestCombo.h"
#include "tests/support/TestEvents.h"

#include "common/ui/controls/DateFromTo.h"
#include "common/ui/controls/YMDate.h"
#include "welfare/ui/grants/CsopTamFelv.h"
#include "welfare/ui/grants/CsopTamGen.h"
#include "platform/core/MessageBox.h"
#include "tests/support/TestText.h"
#include "tests/support/TestWait.h"

#include "platform/data/SqlRun.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>

// Drives the real windows through their controls and actions and checks the outcome in the
// database. Message boxes are answered from a script, since a real one would block the run.
class CsopTamWindowTest : public CsopTamDbTest {
protected:
    void TearDown() override
    {
        // Generation windows still open are freed before the base class drops the tables they
        // show. The pointers turn null for windows that have already been deleted.
        for (QPointer<TfrmCsopTamGen> &g : m_gen)
            if (g)
                g->Free();
        CsopTamDbTest::TearDown();
    }
    FormPtr<TfrmCsopTamFelv> ablak()
    {
        FormPtr<TfrmCsopTamFelv> w(CreateForm<TfrmCsopTamFelv>(nullptr, m_admin, 0, FormStyleMDIChild));
        w->Show();
        return w;
    }
    // The selection of February 2026 of kind 2103, every regular title.
    void februar(TfrmCsopTamFelv &w)
    {
        w.SetEllFormaID(2103);
        w.SetJogcimID(0);
        w.YMFindDate->SetCurrentDate(QDate(2026, 2, 1));
        // Setting the controls does not by itself promise a new list, so the selection is run
        // explicitly.
        w.RefreshMaster();
    }
    // The settings of the one-off grant of 2104.
    void ujTamogatas(TfrmCsopTamFelv &w)
    {
        // File number and payment method are left out on purpose: the tests differ in whether
        // these are kept from the source or typed in.
        EXPECT_TRUE(chooseIndexByKeys(w.luUjEllatas, w.luUjEllatas->findData(2104)));
        EXPECT_TRUE(chooseIndexByKeys(w.luUjJogcim, w.luUjJogcim->findData(m_egyszeri)));
        EXPECT_TRUE(typeDay(w.dtFelvetelDatuma, QDate(2026, 3, 2)));
        EXPECT_TRUE(typeDay(w.dtFolyositasDatum, QDate(2026, 3, 2)));
        retype(w.edPenzOsszeg, str("25000"));
        EXPECT_TRUE(chooseIndexByKeys(w.luPenznem, w.luPenznem->findData(1)));
        EXPECT_TRUE(chooseIndexByKeys(w.luUgyintezo, w.luUgyintezo->findData(m_dolgozo)));
    }
    // Looks the window up anew on each call, remembers it for TearDown and returns null if none is
    // open, which lets a test check that nothing was opened.
    TfrmCsopTamGen *gen()
    {
        auto *g = qobject_cast<TfrmCsopTamGen *>(FindOpenGen());
        if (g && !m_gen.contains(g))
            m_gen << g;
        return g;
    }
    static QObject *FindOpenGen()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *g = qobject_cast<TfrmCsopTamGen *>(w))
                return g;
        // A window embedded in another one is not among the top-level widgets, so all widgets are
        // searched as a second step.
        for (QWidget *w : QApplication::allWidgets())
            if (auto *g = qobject_cast<TfrmCsopTamGen *>(w))
                return g;
        return nullptr;
    }
    // Counts across all clients, so 0 means that nothing at all was recorded.
    int egyszeriek() { return count(str("SELECT COUNT(*) FROM EllFelvetel WHERE JogcimID = ?"), {m_egyszeri}); }

    QList<QPointer<TfrmCsopTamGen>> m_gen;
};

TEST_P(CsopTamWindowTest, ChildProtectionControlsShowInProgram13AndKindergartenOnlyFor1201)
{
    addGrant(m_rendszeres, str("Felnőtt"), QDate(2025, 1, 1));
    {
        // This window lives only in the inner block, so it is gone before the program type
        // changes; the second one is built under program 13.
        auto w = ablak();
        EXPECT_EQ(w->Tag(), 12012);
        EXPECT_EQ(w->windowTitle(), str("Csoportos megállapítás"));
        // isVisibleTo asks whether the control itself is hidden within the window, whatever the
        // state of the window on the screen.
        for (QWidget *c : std::initializer_list<QWidget *>{w->cbElsoOvoda, w->cbTovabbiOvoda, w->cbHHH, w->cbNemHHH, w->cbIskola})
            EXPECT_FALSE(c->isVisibleTo(w.get()));
        EXPECT_EQ(w->dbluJogcim->itemText(0), str("<Minden rendszeres jogcímű tétel>"));
        // "Csak ügyfél" can only be chosen once "Születés" is ticked, as the next test shows.
        EXPECT_FALSE(w->cbCsakUgyfel->isEnabled());
        EXPECT_TRUE(w->cbOldKifizetesmod->isChecked());
        EXPECT_FALSE(w->cbOldUgyiratszam->isChecked());
    }
    program(13);
    link(m_admin, 1201);
    addGrant(addJogcim(1201, str("Kedvezmény")), str("Gyerek"), QDate(2025, 1, 1), {}, 13);
    addGrant(addJogcim(1101, str("Más")), str("Másik gyerek"), QDate(2025, 1, 1), {}, 13);
    auto w = ablak();
    EXPECT_TRUE(w->cbElsoOvoda->isVisibleTo(w.get()));
    w->SetEllFormaID(1201);
    EXPECT_TRUE(w->cbElsoOvoda->isEnabled());
    tick(w->cbElsoOvoda, true);
    EXPECT_TRUE(w->dtElsoOvoda->isEnabled());
    // The two kindergarten boxes exclude each other: ticking the second clears the first. The same
    // holds for the pair of status boxes below.
    tick(w->cbTovabbiOvoda, true);
    EXPECT_FALSE(w->cbElsoOvoda->isChecked());
    tick(w->cbHHH, true);
    tick(w->cbNemHHH, true);
    EXPECT_FALSE(w->cbHHH->isChecked());
    // The refresh action is enabled while the conditions have changed since the last list, and
    // running the selection disables it again.
    EXPECT_TRUE(w->aRefresh->isEnabled());
    w->RefreshMaster();
    EXPECT_FALSE(w->aRefresh->isEnabled());
    // Another kind not only disables the kindergarten boxes but also clears the one that was
    // ticked, so no hidden condition stays behind.
    w->SetEllFormaID(1101);
    EXPECT_FALSE(w->cbElsoOvoda->isEnabled());
    EXPECT_FALSE(w->cbTovabbiOvoda->isChecked());
}

TEST_P(CsopTamWindowTest, OnlyClientsListsClientsAndDisablesTheOriginalBoxes)
{
    addGrant(m_rendszeres, str("Felnőtt"), QDate(2025, 1, 1));
    const int u = addUgyfel(str("Ügyfél Ulla"));
    szuletett(u, QDate(2019, 5, 5));
    auto w = ablak();
    // Ticked beforehand so that the test can see "Csak ügyfél" clear it, and not merely find it
    // empty.
    tick(w->cbOldUgyiratszam, true);
    tick(w->cbSzuletes, true);
    ASSERT_TRUE(w->cbCsakUgyfel->isEnabled());
    // The range has to be set before the next tick, because that tick already loads the list: the
    // record count is checked without a refresh.
    w->DateFromTo1->SetStartDate(QDate(2019, 1, 1));
    w->DateFromTo1->SetEndDate(QDate(2019, 12, 31));
    tick(w->cbCsakUgyfel, true);
    EXPECT_FALSE(w->cbOldUgyiratszam->isChecked());
    EXPECT_FALSE(w->cbOldKifizetesmod->isChecked());
    EXPECT_FALSE(w->cbOldUgyiratszam->isEnabled());
    EXPECT_FALSE(w->cbOldKifizetesmod->isEnabled());
    // With nothing to keep from a grant, the fields for the new file number and payment method
    // must be open for input.
    EXPECT_TRUE(w->edUgyiratszam->isEnabled());
    EXPECT_TRUE(w->luUtalasTipus->isEnabled());
    ASSERT_EQ(w->quMaster->recordCount(), 1);
    // For a client row FelvetelID holds the client's key.
    EXPECT_EQ(w->quMaster->fieldByName(str("FelvetelID"))->asInteger(), u);
    EXPECT_EQ(w->dbgMaster->toolTip(), str("1"));
    // "Születés" unchecked takes "Csak ügyfél" with it.
    tick(w->cbSzuletes, false);
    EXPECT_FALSE(w->cbCsakUgyfel->isChecked());
    EXPECT_TRUE(w->cbOldKifizetesmod->isEnabled());
    // The list has gone back to grants by itself, again without an explicit refresh.
    EXPECT_NE(w->quMaster->fieldByName(str("FelvetelID"))->asInteger(), u);
}

TEST_P(CsopTamWindowTest, SelectChecksEmptySelectionSameGrantAndPaymentMethod)
{
    addGrant(m_rendszeres, str("Anna"), QDate(2025, 1, 1));
    auto w = ablak();
    w->SetEllFormaID(2103);
    // A year before the only grant begins, so the list is empty.
    w->YMFindDate->SetCurrentDate(QDate(2024, 1, 1));
    w->RefreshMaster();
    ASSERT_EQ(w->quMaster->recordCount(), 0);
    {
        // The script holds the answers in order and records what was shown. Each block has its
        // own, so its count covers just the one call.
        ScriptedMessageBoxes boxes({IDOK});
        EXPECT_FALSE(w->Kivalaszt());
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown().at(0).text, str("Nem hozható létre támogatás, mert a nincsennek leválogott tételek."));
    }
    februar(*w);
    ASSERT_EQ(w->quMaster->recordCount(), 1);
    // The settings start with the selection's kind.
    EXPECT_EQ(w->luUjEllatas->currentData().toInt(), 2103);
    {
        ScriptedMessageBoxes boxes({IDOK});
        // Kind and title of the new grant have not been chosen yet, and the preset kind 2103
        // equals the selection's, which is refused.
        EXPECT_FALSE(w->Kivalaszt());
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown().at(0).caption, str("Figyelmeztetés"));
        EXPECT_EQ(boxes.shown().at(0).text, str("Nem lehet azonos a generáló támogatás és a generált támogatás.\r\nAz ablak "
                                                "felsőrészén a támogatás jogcíme ne legyen <Minden tétel>re beállítva."));
    }
    ujTamogatas(*w);
    // The kinds now differ, so the first two checks pass. With the box cleared and no payment
    // method chosen, the mandatory field is what stops the call.
    tick(w->cbOldKifizetesmod, false);
    {
        ScriptedMessageBoxes boxes({IDOK});
        EXPECT_FALSE(w->Kivalaszt());
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown().at(0).text, str("A(z) \"Kifizetésmód\" mező kitöltése kötelező!"));
    }
    // None of the three refusals may have opened the generation window.
    EXPECT_EQ(gen(), nullptr);
}

TEST_P(CsopTamWindowTest, ProposalsCorrectedAndRecordedThenTheWindowCloses)
{
    // The three grants qualify for February in different ways: one ends in it, one starts in it,
    // and one runs through it.
    const int a = addGrant(m_rendszeres, str("Anna"), QDate(2025, 6, 1), QDate(2026, 2, 11));
    const int b = addGrant(m_rendszeres, str("Béla"), QDate(2026, 2, 23));
    const int c = addGrant(m_rendszeres, str("Cili"), QDate(2025, 1, 1));
    auto w = ablak();
    februar(*w);
    ASSERT_EQ(w->quMaster->recordCount(), 3);
    ujTamogatas(*w);
    tick(w->cbOldUgyiratszam, true);
    // While the original number is kept, there is nothing to type into the field for a new one.
    EXPECT_FALSE(w->edUgyiratszam->isEnabled());
    ASSERT_TRUE(w->Kivalaszt());
    TfrmCsopTamGen *g = gen();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->windowTitle(), str("Csoportos támogatás generálás"));
    ASSERT_EQ(g->quMaster->recordCount(), 3);
    QStringList szamok;
    // valueAt reads the rows without moving the current one; the numbers are sorted because their
    // order is not being tested.
    for (int i = 0; i < 3; ++i)
        szamok << g->quMaster->fieldByName(str("Ugyiratszam"))->valueAt(i).toString();
    szamok.sort();
    EXPECT_EQ(szamok, (QStringList{str("H-Anna"), str("H-Béla"), str("H-Cili")}));
    // False while the row is complete; once its transfer type is emptied, the same row gives true
    // further down.
    EXPECT_FALSE(g->Felkover(0));

    // A second "Kiválaszt" only brings the open window to front.
    ASSERT_TRUE(w->Kivalaszt());
    EXPECT_EQ(gen(), g);
    // Still three: the second call has not added proposals or made them anew.
    EXPECT_EQ(CsopTam::JavaslatokSzama(conn()), 3);

    // Two rows lose their transfer type; "Felvétel" is hidden while a row is edited.
    for (int i = 0; i < 2; ++i) {
        g->quMaster->moveTo(i);
        g->Modosit();
        EXPECT_FALSE(g->sbtnFelvetel->isVisibleTo(g));
        // Index 0 is the empty entry, and the row can be saved with it. The gap is only refused
        // later, when "Felvétel" counts the empty fields.
        EXPECT_TRUE(chooseIndexByKeys(g->luUtalasTipus, 0));
        ASSERT_TRUE(g->Mentes());
        EXPECT_TRUE(g->sbtnFelvetel->isVisibleTo(g));
    }
    EXPECT_TRUE(g->Felkover(0));
    {
        ScriptedMessageBoxes boxes({IDOK});
        g->aFelvetel->trigger();
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown().at(0).text, str("Nincs minden \"Utalás típus\" kitöltve!\rÜres mező(k): 2."));
    }
    EXPECT_EQ(egyszeriek(), 0);
    // A negative amount is refused in the edit.
    g->Modosit();
    retype(g->edPenzOsszeg, str("-1"));
    {
        ScriptedMessageBoxes boxes({IDOK});
        EXPECT_FALSE(g->Mentes());
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_TRUE(boxes.shown().at(0).text.contains(str("nem lehet kisebb, mint 0")));
    }
    // The refused save leaves the row in editing, so the edit has to be abandoned before the
    // window can go on.
    g->Megsem();
    // Fills the gaps directly in the table, behind the window's back, which is why the refresh has
    // to follow.
    exec(str("UPDATE %1 SET UtalasTipusID = ?").arg(CsopTam::JavaslatNev()), {m_utalas});
    g->RefreshMaster();

    QStringList naplo;
    // Takes the place of the log display and copies the events at the moment the window hands them
    // over, so the checks below do not depend on the event table still being there.
    g->EsemenyNaplo = [&](const QString &caption) {
        naplo << caption;
        for (const QString &e : esemenyek())
            naplo << e;
    };
    // Recording closes the window, and g may then point to a deleted object; this pointer turns
    // null instead.
    QPointer<TfrmCsopTamGen> figyelt(g);
    {
        ScriptedMessageBoxes boxes({IDNO});
        g->aFelvetel->trigger();
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown().at(0).text, CsopTam::RogzitesKerdes());
    }
    // The answer No ends the action before anything is written and leaves the window open for the
    // second attempt.
    EXPECT_EQ(egyszeriek(), 0);
    {
        ScriptedMessageBoxes boxes({IDYES});
        g->aFelvetel->trigger();
    }
    EXPECT_EQ(egyszeriek(), 3);
    for (int f : {a, b, c}) {
        const int u = ugyfelOf(f);
        EXPECT_EQ(rogzitett(u).size(), 1);
        EXPECT_EQ(tetelek(ujFelvetel(u)).size(), 1);
        EXPECT_EQ(count(str("SELECT COUNT(*) FROM EllEloiras WHERE FelvetelID = ?"), {ujFelvetel(u)}), 1);
    }
    ASSERT_FALSE(naplo.isEmpty());
    EXPECT_EQ(naplo.first(), str("Csoportos támogatás generálás eredménye"));
    EXPECT_EQ(naplo.at(1), str("1 Csoportos támogatás generálás"));
    EXPECT_EQ(naplo.last(), str("0 Rögzített ellátások száma: 3"));
    // The window does not have to be gone when the action returns, so the check waits; hidden or
    // deleted are both accepted.
    ASSERT_EVENTUALLY_TRUE(figyelt.isNull() || !figyelt->isVisible());
    // Closed, the window drops the proposal table.
    if (figyelt)
        figyelt->Free();
    // A missing table yields no value from the query, hence the check for an invalid result.
    EXPECT_FALSE(runScalar(conn(), d().tempTableExists(), {CsopTam::JavaslatNev()}).isValid());
}

TEST_P(CsopTamWindowTest, FailedProposalsAreToldAndAnEmptyTableRecordsNothing)
{
    const int a = addGrant(m_rendszeres, str("Anna"), QDate(2025, 1, 1));
    addGrant(m_rendszeres, str("Béla"), QDate(2025, 1, 1));
    auto w = ablak();
    // The list is loaded before Anna's grant is deleted, so her row is still selected although its
    // source no longer exists.
    februar(*w);
    ujTamogatas(*w);
    retype(w->edUgyiratszam, str("CS-1/2026"));
    // A selected grant disappears before its proposal.
    exec(str("DELETE FROM EllFelvetel WHERE FelvetelID = ?"), {a});
    {
        ScriptedMessageBoxes boxes({IDOK});
        // A failed proposal is reported but does not stop the call: it returns true and the window
        // opens with Béla's row.
        ASSERT_TRUE(w->Kivalaszt());
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown().at(0).text, CsopTam::HibasJavaslatUzenet(1));
    }
    TfrmCsopTamGen *g = gen();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->HibasJavaslatok(), 1);
    ASSERT_EQ(g->quMaster->recordCount(), 1);
    {
        // The count again before the question; No records nothing.
        ScriptedMessageBoxes boxes({IDOK, IDNO});
        // Two boxes follow each other: OK closes the reminder about the failed proposal, and No
        // answers the question about recording.
        g->aFelvetel->trigger();
        ASSERT_EQ(boxes.shown().size(), 2);
        EXPECT_EQ(boxes.shown().at(0).text, CsopTam::HibasJavaslatUzenet(1));
        EXPECT_EQ(boxes.shown().at(1).text, CsopTam::RogzitesKerdes());
    }
    {
        // Deleting asks for confirmation, and the script answers Yes.
        ScriptedMessageBoxes boxes({IDYES});
        g->Torol();
    }
    EXPECT_EQ(g->quMaster->recordCount(), 0);
    {
        ScriptedMessageBoxes boxes({IDOK});
        g->aFelvetel->trigger();
        // A single box: with an empty table neither the reminder about the failed proposal nor the
        // question appears.
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown().at(0).text, str("Nem lehet ellátást rögzíteni, mert üres a tábla!"));
    }
    EXPECT_EQ(egyszeriek(), 0);
}

KALVORA_DB_TEST_SUITE(CsopTamWindowTest);
