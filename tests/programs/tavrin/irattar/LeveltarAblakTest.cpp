// The archive-transfer window: a new book of the earliest due year filled with "Új", refilling
// asking first, marking with the extents required and the book's extents, carrying out (the end
// of the work, the cases and the book's state; nothing on a failure), a book without a due year,
// deleting an item, the committee, the ordering document and the printing behind the registry's
// printing.

#include "tests/programs/tavrin/irattar/LeveltarTestSupport.h"
#include "tests/support/TestCombo.h"
#include "tests/support/TestEvents.h"
#include "tests/support/TestFields.h"
#include "tests/support/TestGrid.h"

#include "platform/ui/DBControls.h"
#include "registry/ui/archive/FrameLeveltarzok.h"
#include "registry/ui/archive/FrameSelectFoszamok.h"
#include "registry/ui/archive/Leveltar.h"
#include "registry/model/archive/LeveltarService.h"
#include "registry/ui/shell/Iktatasdatumbellitas.h"

#include <QLabel>
#include <QTabWidget>

using namespace leveltartest;

// Drives the transfer window through its own actions, grids and message boxes, and checks the
// outcome both in the window's datasets and in the tables read directly. The tests seed cases, and
// often a book filled through the service, before ablak() opens the window; then they select the
// book by its key, since the item actions work on the selected book. Scripted message boxes supply
// the answers and record the texts, so a test can tell a refusal, a question and a silent save
// apart. Visibility and enabled states are mostly read after UpdateActions(), which recalculates
// them.
class LeveltarAblakTest : public LeveltarTest {
protected:
    void TearDown() override
    {
        // The callbacks the tests register write into lists local to the test body, which are gone
        // by the time this runs. Empty callbacks replace them before the base cleanup, so nothing
        // can call into a dead list and the next test starts without printing or a document
        // picker.
        RegisterLeveltarNyomtatas({});
        RegisterLeveltarIratValaszto({});
        LeveltarTest::TearDown();
    }

    FormPtr<TfrmLeveltar> ablak() { return openForm(ShowLeveltarFrm(nullptr, m_admin, false)); }

    // Edits the item of the case: marked or not, with the two extents; the messages of the save.
    static QStringList tetelMentese(TfrmLeveltar &w, qint64 foszam, bool kijelol, const QVariant &eredeti,
                                    const QVariant &leveltari)
    {
        // The checks here are EXPECT, because googletest's ASSERT macros return without a value
        // and so cannot stand in a function that returns a list. A failed step is therefore
        // recorded and the remaining steps still run.
        EXPECT_TRUE(chooseRowByKeys(w.dbgDetail, w.quDetail, QStringLiteral("IktFoszamID"), foszam));
        trigger(&w, w.aEditDetailDS);
        EXPECT_EQ(w.quDetail->state(), DatasetState::Edit);
        EXPECT_TRUE(enterField(w.quDetail, QStringLiteral("Kijelol"), kijelol));
        EXPECT_TRUE(enterField(w.quDetail, QStringLiteral("Iktteteleredetiterjedelem"), eredeti));
        EXPECT_TRUE(enterField(w.quDetail, QStringLiteral("IkttetelLevetariterjedelem"), leveltari));
        // The recorder is created only now, so the returned list holds the messages of the save
        // alone. An empty list means a silent save, but a non-empty one is not always a refusal:
        // the notice about a successor comes with a saved item. After a real refusal the dataset
        // is still in Edit, and the caller has to cancel before the next call.
        ScriptedMessageBoxes boxes;
        trigger(&w, w.aPostDetailDS);
        return texts(boxes);
    }
};

TEST_P(LeveltarAblakTest, ANewBookOfTheEarliestDueYearIsFilledMarkedAndRefillingAsksFirst)
{
    // Two cases fall due in 2029 and one in 2031. That gives two distinct years in the combo,
    // makes 2029 the earliest, and leaves one case that must stay out of the filled book.
    const qint64 a = atadando(1, QDate(2029, 2, 1));
    const qint64 b = atadando(2, QDate(2029, 4, 1));
    atadando(3, QDate(2031, 4, 1));
    auto w = ablak();
    EXPECT_EQ(w->windowTitle(), str("Levéltárba adandó iratok"));
    EXPECT_FALSE(w->cbEv->isVisibleTo(w.get()));
    EXPECT_EQ(w->pageMaster->tabText(w->pageMaster->indexOf(w->TSTagok)), str("Bizottsági tagok"));
    EXPECT_EQ(w->cbEvSzam->count(), 2); // the due years
    w->UpdateActions();
    ASSERT_TRUE(w->aInsertDS->isEnabled());
    trigger(w.get(), w->aInsertDS);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Insert);
    // The insert itself presets the year, the first state and today's date at midnight; nothing is
    // typed in before the save below.
    EXPECT_EQ(w->quMaster->fieldByName(str("IKtLeveltarozasseve"))->asInteger(), 2029);
    EXPECT_EQ(w->quMaster->fieldByName(str("IktLeveltarallapotID"))->asInteger(), 1);
    EXPECT_EQ(w->quMaster->fieldByName(str("Iktmunkakezdet"))->value().toDateTime(),
              QDateTime(QDate::currentDate(), QTime(0, 0)));
    EXPECT_EQ(w->cbEvSzam->currentText(), str("2029"));
    {
        ScriptedMessageBoxes boxes;
        trigger(w.get(), w->aPostDS);
        EXPECT_TRUE(texts(boxes).isEmpty()) << texts(boxes).join(str("|")).toStdString();
    }
    ASSERT_EQ(w->quMaster->state(), DatasetState::Browse);
    // The key is read back from the table because the save has just created the row; the service
    // calls further down need it to count this book's marked items.
    const qint64 k = lastID("IktLeveltarID", "Iktleveltarikonyv");
    EXPECT_EQ(w->quMaster->fieldByName(str("allapot"))->asString(), str("Nyitott"));
    w->UpdateActions();
    ASSERT_TRUE(w->Acttetelek->isVisible());
    {
        // The book has no items yet, so the first filling has nothing to lose and must not ask.
        ScriptedMessageBoxes boxes;
        w->Acttetelek->trigger();
        EXPECT_TRUE(texts(boxes).isEmpty());
    }
    // The 2031 case is missing from the list, and the filled rows start out marked and not yet
    // transferred.
    EXPECT_EQ(tetelSzamok(*w), (QStringList{QString::number(a), QString::number(b)}));
    EXPECT_EQ(w->quDetail->fieldByName(str("Kijelol"))->displayText(), str("Igen"));
    EXPECT_EQ(w->quDetail->fieldByName(str("Leveltarozva"))->displayText(), str("Nem"));
    // Clearing the marks behind the window's back makes a refill detectable. After No the count of
    // marked items is still 0, so the rows were left alone; after Yes it is 2, because refilling
    // marks both items afresh.
    exec(str("UPDATE IktLeveltaritetelek SET Kijelol = 0"));
    {
        ScriptedMessageBoxes boxes({IDNO});
        w->Acttetelek->trigger();
        EXPECT_EQ(texts(boxes), QStringList{str("A kijelölt tételek el fognak vesszni ?")});
    }
    EXPECT_EQ(LeveltarService::JeloltTetelszam(conn(), k), 0);
    {
        ScriptedMessageBoxes boxes({IDYES});
        w->Acttetelek->trigger();
    }
    EXPECT_EQ(LeveltarService::JeloltTetelszam(conn(), k), 2);
}

TEST_P(LeveltarAblakTest, WithoutADueYearANewBookHasYearZeroAndCannotBeSaved)
{
    auto w = ablak();
    // No case is seeded, so there is no due year to offer and the new book falls back to 0.
    EXPECT_EQ(w->cbEvSzam->count(), 0);
    trigger(w.get(), w->aInsertDS);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Insert);
    EXPECT_EQ(w->quMaster->fieldByName(str("IKtLeveltarozasseve"))->asInteger(), 0);
    {
        ScriptedMessageBoxes boxes;
        trigger(w.get(), w->aPostDS);
        // A year of 0 counts as not filled in: the save stops at the required field, the dataset
        // stays in Insert and no row reaches the table.
        EXPECT_EQ(texts(boxes), QStringList{str("A(z) \"Levéltározás éve\" mező kitöltése kötelező!")});
    }
    EXPECT_EQ(w->quMaster->state(), DatasetState::Insert);
    EXPECT_EQ(value(str("SELECT COUNT(*) FROM Iktleveltarikonyv")).toInt(), 0);
    trigger(w.get(), w->aCancelDS);

    // Without the first state a new book is refused in the system's words.
    exec(str("DELETE FROM IktLeveltarozasallapot"));
    // With a due case present the year is preset to 2029 again, so the required-field check passes
    // and the missing first state is the only thing left to stop the save. The second window is
    // opened after both changes and so starts from the altered data.
    atadando(1, QDate(2029, 2, 1));
    auto w2 = ablak();
    trigger(w2.get(), w2->aInsertDS);
    ASSERT_EQ(w2->quMaster->fieldByName(str("IKtLeveltarozasseve"))->asInteger(), 2029);
    {
        ScriptedMessageBoxes boxes;
        trigger(w2.get(), w2->aPostDS);
        EXPECT_EQ(texts(boxes), QStringList{LeveltarService::NincsKezdoAllapotUzenet()});
    }
    EXPECT_EQ(value(str("SELECT COUNT(*) FROM Iktleveltarikonyv")).toInt(), 0);
}

TEST_P(LeveltarAblakTest, AMarkedItemNeedsBothExtentsAndTheBookTakesTheirSums)
{
    // This case falls due only in 2040 and is handed to the next one as its successor. It never
    // becomes an item of the 2029 book.
    const qint64 uto = atadando(9, QDate(2040, 1, 1));
    const qint64 a = atadando(1, QDate(2029, 2, 1), true, 2, {}, uto);
    const qint64 b = atadando(2, QDate(2029, 3, 1));
    const qint64 k = atadasiKonyv(2029);
    ASSERT_EQ(LeveltarService::Leveltarozando(conn(), k, 2029, LeveltarService::Kitolt), 0);
    auto w = ablak();
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, str("IktLeveltarID"), k));

    // Refused, naming the field; the item stays in edit.
    EXPECT_EQ(tetelMentese(*w, b, true, QVariant(), 2),
              QStringList{str("Nincs megadva az ügyirat Iktteteleredetiterjedelem adatmezeje !")});
    EXPECT_EQ(w->quDetail->state(), DatasetState::Edit);
    // The refused item is still being edited; cancelling returns the dataset to browsing, so that
    // the helper can select a row and start a new edit.
    trigger(w.get(), w->aCancelDetailDS);
    // An extent of 0 is refused just like an empty one, and this time the message names the second
    // field, since the first holds 4.
    EXPECT_EQ(tetelMentese(*w, b, true, 4, 0),
              QStringList{str("Nincs megadva az ügyirat IkttetelLevetariterjedelem adatmezeje !")});
    trigger(w.get(), w->aCancelDetailDS);
    // Unmarking needs no extents.
    EXPECT_TRUE(tetelMentese(*w, b, false, QVariant(), QVariant()).isEmpty());
    EXPECT_EQ(w->quDetail->state(), DatasetState::Browse);
    EXPECT_EQ(value(str("SELECT Kijelol FROM IktLeveltaritetelek WHERE IktFoszamID = ?"), {b}).toInt(), 0);

    // A successor is told of and shown; the item is saved.
    EXPECT_EQ(tetelMentese(*w, a, true, 3, 2), QStringList{str("A levéltározásra kijelölt iratnak van utóirata !")});
    // Besides the message, the window switches to the successor's page and loads that case there,
    // while the save itself goes through.
    EXPECT_EQ(w->pageDetail->currentWidget(), w->TSUtoirat);
    EXPECT_EQ(w->quDetail->state(), DatasetState::Browse);
    EXPECT_EQ(w->frameUtoirat->FoszamID().toLongLong(), uto);
    EXPECT_EQ(tetelMentese(*w, b, true, 4, 3), QStringList{});
    // Both items are marked now, so the book takes 3 + 4 = 7 as the original extent and 2 + 3 = 5
    // as the archival one.
    EXPECT_EQ(konyvMezo(k, "Ikteredetiterjedelem").toInt(), 7);
    EXPECT_EQ(konyvMezo(k, "IktLeveltarozottterjedelem").toInt(), 5);
    // The open dataset has to show the new sums as well, without the test refreshing it.
    EXPECT_EQ(w->quMaster->fieldByName(str("Ikteredetiterjedelem"))->asInteger(), 7);
    EXPECT_EQ(w->quMaster->fieldByName(str("IktLeveltarozottterjedelem"))->asInteger(), 5);

    // Unmarking one sums the other; unmarking the last leaves the sums last written.
    EXPECT_EQ(tetelMentese(*w, a, false, 3, 2), QStringList{});
    // The first item was saved with 3 and 2 again but without its mark, so it no longer counts:
    // only the other item's 4 and 3 remain. The mark decides, not the presence of extents.
    EXPECT_EQ(konyvMezo(k, "Ikteredetiterjedelem").toInt(), 4);
    EXPECT_EQ(konyvMezo(k, "IktLeveltarozottterjedelem").toInt(), 3);
    EXPECT_EQ(tetelMentese(*w, b, false, 4, 3), QStringList{});
    EXPECT_EQ(konyvMezo(k, "Ikteredetiterjedelem").toInt(), 4);
    EXPECT_EQ(konyvMezo(k, "IktLeveltarozottterjedelem").toInt(), 3);
}

TEST_P(LeveltarAblakTest, CarryingOutWritesTheEndOfTheWorkAndTransfersTheMarkedCases)
{
    const qint64 a = atadando(1, QDate(2029, 2, 1));
    const qint64 b = atadando(2, QDate(2029, 3, 1));
    const qint64 k = atadasiKonyv(2029);
    ASSERT_EQ(LeveltarService::Leveltarozando(conn(), k, 2029, LeveltarService::Kitolt), 0);
    // The second case stays in the book without a mark and serves as the control: carrying out
    // must leave it untouched.
    exec(str("UPDATE IktLeveltaritetelek SET Kijelol = 0 WHERE IktFoszamID = ?"), {b});
    auto w = ablak();
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, str("IktLeveltarID"), k));
    ASSERT_TRUE(w->Actleveltarozas->isVisible());
    {
        ScriptedMessageBoxes boxes({IDNO});
        w->Actleveltarozas->trigger();
        EXPECT_EQ(texts(boxes), QStringList{str("A levéltározást kijelölt tételeken végre akarja hajtani  ?")});
    }
    // Answering No must leave both the book's end of work and the items as they were.
    EXPECT_TRUE(konyvMezo(k, "Iktmunkavege").isNull());
    EXPECT_EQ(value(str("SELECT COUNT(*) FROM IktLeveltaritetelek WHERE Leveltarozva = 1")).toInt(), 0);
    {
        ScriptedMessageBoxes boxes({IDYES});
        w->Actleveltarozas->trigger();
        // The single text is the question itself; a successful transfer adds no message, whereas
        // the failing one in the next test produces two.
        EXPECT_EQ(texts(boxes).size(), 1);
    }
    EXPECT_EQ(w->quMaster->state(), DatasetState::Browse);
    // The book is selected again by its key, so the checks below do not depend on where the cursor
    // stands after the transfer.
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, str("IktLeveltarID"), k));
    EXPECT_EQ(w->quMaster->fieldByName(str("Iktmunkavege"))->value().toDateTime(),
              QDateTime(QDate::currentDate(), QTime(0, 0)));
    // Only the marked case moves to state 9; the unmarked one keeps the 2 it had before.
    EXPECT_EQ(value(str("SELECT IktAllapotID FROM IktFoszam WHERE IktFoszamID = ?"), {a}).toInt(), 9);
    EXPECT_EQ(value(str("SELECT IktAllapotID FROM IktFoszam WHERE IktFoszamID = ?"), {b}).toInt(), 2);
    ASSERT_TRUE(chooseRowByKeys(w->dbgDetail, w->quDetail, str("IktFoszamID"), a));
    EXPECT_EQ(w->quDetail->fieldByName(str("Leveltarozva"))->displayText(), str("Igen"));
    // The book moved on to a state that cannot be closed: the action goes.
    EXPECT_EQ(w->quMaster->fieldByName(str("allapot"))->asString(), str("Átadva"));
    EXPECT_FALSE(w->Actleveltarozas->isVisible());
    // The filling action's visibility is read only after this recalculation, while the
    // carrying-out action above has to be gone without it.
    w->UpdateActions();
    EXPECT_FALSE(w->Acttetelek->isVisible());
}

TEST_P(LeveltarAblakTest, ABookWithoutMarkedItemsKeepsItsStateAndAFailedTransferWritesNothing)
{
    const qint64 a = atadando(1, QDate(2029, 2, 1));
    const qint64 k = atadasiKonyv(2029);
    ASSERT_EQ(LeveltarService::Leveltarozando(conn(), k, 2029, LeveltarService::Kitolt), 0);
    exec(str("UPDATE IktLeveltaritetelek SET Kijelol = 0"));
    auto w = ablak();
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, str("IktLeveltarID"), k));
    {
        ScriptedMessageBoxes boxes({IDYES});
        w->Actleveltarozas->trigger();
        // With nothing marked only the question appears: no error is raised, yet the book stays in
        // state 1, the case in state 2, and the action remains available.
        EXPECT_EQ(texts(boxes).size(), 1);
    }
    EXPECT_EQ(konyvMezo(k, "IktLeveltarallapotID").toInt(), 1);
    EXPECT_EQ(value(str("SELECT IktAllapotID FROM IktFoszam WHERE IktFoszamID = ?"), {a}).toInt(), 2);
    EXPECT_EQ(value(str("SELECT COUNT(*) FROM IktLeveltaritetelek WHERE Leveltarozva = 1")).toInt(), 0);
    EXPECT_TRUE(w->Actleveltarozas->isVisible());

    // The cases' state 9 is missing: the routine fails, its number is shown, and the end of the
    // work stays unwritten.
    exec(str("UPDATE Iktleveltarikonyv SET Iktmunkavege = NULL"));
    // The end of the work was cleared just before, so the null check at the end speaks of the
    // failing run alone, whatever the earlier run wrote. Marking the item again gives the routine
    // something to transfer.
    exec(str("UPDATE IktLeveltaritetelek SET Kijelol = 1"));
    exec(str("DELETE FROM IKTFoszamallapot WHERE IktAllapotID = 9"));
    // The tables were changed outside the window, so the master is reloaded and the book selected
    // again before the action runs on it.
    w->RefreshMaster();
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, str("IktLeveltarID"), k));
    {
        ScriptedMessageBoxes boxes({IDYES});
        w->Actleveltarozas->trigger();
        // This is an ASSERT because the next line reads the second text by index. The first is the
        // question, the second the error; only its beginning is compared, as the rest carries the
        // number.
        ASSERT_EQ(texts(boxes).size(), 2);
        EXPECT_TRUE(texts(boxes).at(1).startsWith(str("Hibás adatbázis művelet.\rHibaszám: ")))
            << texts(boxes).at(1).toStdString();
    }
    EXPECT_EQ(w->quMaster->state(), DatasetState::Browse);
    // The failure may leave nothing half done: the end of the work, the book's state and the
    // items' transferred flag are all checked for their earlier values.
    EXPECT_TRUE(konyvMezo(k, "Iktmunkavege").isNull());
    EXPECT_EQ(konyvMezo(k, "IktLeveltarallapotID").toInt(), 1);
    EXPECT_EQ(value(str("SELECT COUNT(*) FROM IktLeveltaritetelek WHERE Leveltarozva = 1")).toInt(), 0);
}

TEST_P(LeveltarAblakTest, DeletingAnItemTheStateAllowsRemovesItsRow)
{
    atadando(1, QDate(2029, 2, 1));
    const qint64 b = atadando(2, QDate(2029, 3, 1));
    const qint64 k = atadasiKonyv(2029);
    ASSERT_EQ(LeveltarService::Leveltarozando(conn(), k, 2029, LeveltarService::Kitolt), 0);
    auto w = ablak();
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, str("IktLeveltarID"), k));
    ASSERT_TRUE(chooseRowByKeys(w->dbgDetail, w->quDetail, str("IktFoszamID"), b));
    // Selecting the row alone is not relied on for the action's state; it is recalculated before
    // being read, here and again after the book changes state.
    w->UpdateActions();
    ASSERT_TRUE(w->aDeleteDetailDS->isEnabled());
    {
        ScriptedMessageBoxes boxes({IDYES});
        trigger(w.get(), w->aDeleteDetailDS);
    }
    // The removal is checked on both sides: the table keeps only the other item, and the grid's
    // dataset has dropped the row too.
    EXPECT_EQ(atadasiTetelek(k).size(), 1);
    EXPECT_FALSE(atadasiTetelek(k).contains(b));
    EXPECT_EQ(w->quDetail->recordCount(), 1);

    // A closed book's items cannot be deleted.
    exec(str("UPDATE Iktleveltarikonyv SET IktLeveltarallapotID = 2"));
    // State 2 was written straight into the table, so the window sees it only after a reload. One
    // item is still there, which means the disabled action comes from the state and not from an
    // empty list.
    w->RefreshMaster();
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, str("IktLeveltarID"), k));
    w->UpdateActions();
    EXPECT_FALSE(w->aDeleteDetailDS->isEnabled());
}

TEST_P(LeveltarAblakTest, TheCommitteeAndTheOrderingDocumentAreSavedWithTheBook)
{
    const qint64 k = atadasiKonyv(2029);
    const qint64 tag = dolgozo("Tag Tamás");
    QStringList hivasok;
    // Stands in for the document picker: it records the date it is given and returns a reference
    // number with both identifiers 0, so the test shows that the text alone is enough to be stored
    // with the book.
    RegisterLeveltarIratValaszto(
        [&](QWidget *, int, const QDateTime &datum, int &foszam, int &alszam, QString &iktatoszam) {
            hivasok << datum.toString(str("yyyy.MM.dd hh:mm:ss"));
            foszam = 0;
            alszam = 0;
            iktatoszam = str("12/2026.");
            return 1;
        });
    auto w = ablak();
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, str("IktLeveltarID"), k));
    w->Actengedelyezes->trigger(); // not while browsing
    EXPECT_TRUE(hivasok.isEmpty());
    trigger(w.get(), w->aEditDS);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Edit);
    w->Actengedelyezes->trigger();
    // The picker receives the last second of 31 December 2026, not a date in the book's own year,
    // 2029.
    EXPECT_EQ(hivasok, QStringList{str("2026.12.31 23:59:59")});
    EXPECT_EQ(w->quMaster->fieldByName(str("engiktatoszam"))->asString(), str("12/2026."));
    {
        ScriptedMessageBoxes boxes({IDNO});
        // The number is already filled in by now, so the action asks before replacing it. After No
        // the picker is not opened, and the count of calls stays at 1.
        w->Actengedelyezes->trigger();
        EXPECT_EQ(texts(boxes), QStringList{str("Az ügyirat iktatószámot meg akarja változtatni ! ")});
    }
    EXPECT_EQ(hivasok.size(), 1);

    EXPECT_TRUE(chooseTab(w->pageMaster, w->TSTagok));
    TframeLeveltarzok *f = w->frameLeveltarzok1;
    // Called directly so that the frame's insert action has its current state before the check;
    // the book is in edit at this point.
    f->FrDSInsertUpdate();
    ASSERT_TRUE(f->FrDSInsert->isEnabled());
    f->FrDSInsert->trigger();
    {
        // A member row has been started but not posted, and the book's save is refused until it is
        // settled. The member has to be posted first, then the book, as the steps below do.
        ScriptedMessageBoxes boxes;
        trigger(w.get(), w->aPostDS);
        EXPECT_EQ(texts(boxes), QStringList{str("Nem mentette el a tagokat!")});
    }
    ASSERT_TRUE(enterField(f->tbFrTable, str("IktTagID"), tag));
    ASSERT_TRUE(enterField(f->tbFrTable, str("MunkakorID"), munkakor));
    f->FrDSPost->trigger();
    ASSERT_EQ(f->tbFrTable->state(), DatasetState::Browse);
    trigger(w.get(), w->aPostDS);
    EXPECT_EQ(w->quMaster->state(), DatasetState::Browse);
    EXPECT_EQ(konyvMezo(k, "engiktatoszam").toString(), str("12/2026."));
    EXPECT_EQ(value(str("SELECT IktTagID FROM IktLeveltarozotagok WHERE IktLeveltarID = ?"), {k}).toLongLong(), tag);
}

TEST_P(LeveltarAblakTest, ThePrintingActionsAppearWithTheRegistrysPrinting)
{
    atadando(1, QDate(2029, 2, 1));
    atadando(2, QDate(2031, 2, 1));
    const qint64 k = atadasiKonyv(2029);
    ASSERT_EQ(LeveltarService::Leveltarozando(conn(), k, 2029, LeveltarService::Kitolt), 0);
    {
        // The inner block closes this window before anything is registered. The actions must be
        // hidden here and appear only in the second window, opened once the editor, the template
        // and the callbacks are in place.
        auto w = ablak();
        lathatok({w->ActNyomtatvany, w->ActTetelszintujegyzek, w->ActDarabszintujegyzek, w->ActLeveltarozando}, false);
    }
    szovegszerkeszto();
    const int minta = sablon(str("lista.rtf"));
    QStringList hivasok;
    // Stands in for the template picker: it records the group and the value it was offered, then
    // picks the template created above and confirms.
    TfrmLeveltar::IratmintaValaszto = [&](QWidget *, int, int csoport, QVariant &v) {
        hivasok << str("sablon %1 %2").arg(csoport).arg(v.toInt());
        v = minta;
        return IDOK;
    };
    RegisterLeveltarNyomtatas(nyomtatasRogzito<LeveltarNyomtatas>(hivasok, "levéltározandó %1"));
    kulsoSzerkeszto(true);
    auto w = ablak();
    EXPECT_TRUE(w->KulsoSzerkeszto);
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, str("IktLeveltarID"), k));
    lathatok({w->ActNyomtatvany, w->ActTetelszintujegyzek, w->ActDarabszintujegyzek, w->ActLeveltarozando}, true);
    w->ActNyomtatvany->trigger();
    w->ActTetelszintujegyzek->trigger();
    w->ActDarabszintujegyzek->trigger();
    const QString id = QString::number(k);
    // Each action first asks for a template of its own group and then prints under the same number
    // with the book's key. For a book with key 5 the first pair would be "sablon 17 1" and "17 5
    // L".
    EXPECT_EQ(hivasok, (QStringList{str("sablon 17 1"), str("17 %1 L").arg(id), str("sablon 18 1"),
                                    str("18 %1 L").arg(id), str("sablon 20 1"), str("20 %1 L").arg(id)}));
    // With "KulsoSzovegszerkeszto" on, each merged template goes to the desktop.
    EXPECT_EQ(m_megnyitva.size(), 3);

    // "Levéltározandó": the year dialog on the earliest due year, then the due list of the year picked.
    hivasok.clear();
    // The handler has to be in place before the action is triggered, since the trigger does not
    // return until the modal dialog is closed.
    whenModalShown<TfrmIktatasdatuma>([](TfrmIktatasdatuma &f) {
        EXPECT_EQ(f.lbTop->text(), str("Adja meg azt az évet, amit levéltározni akar !"));
        // Index 0 is 2031 here, not the 2029 the dialog starts on. The year recorded below
        // therefore proves that the user's choice reaches the printing, not the preset.
        EXPECT_TRUE(chooseIndexByKeys(f.Cbiktatasev, 0));
        f.btnOk->click();
    });
    w->ActLeveltarozando->trigger();
    EXPECT_EQ(hivasok, QStringList{str("levéltározandó 2031")});
}

KALVORA_WINDOW_TEST_SUITE(LeveltarAblakTest);

// The window's smoke on both engines: a book filled and carried out from the window.
using LeveltarAblakMindketMotorTest = LeveltarAblakTest;

// The alias gives this test a suite name of its own, so it can be instantiated with a different
// set of parameters while sharing the fixture above.
TEST_P(LeveltarAblakMindketMotorTest, ABookIsFilledAndCarriedOutFromTheWindow)
{
    const qint64 a = atadando(1, QDate(2029, 2, 1));
    const qint64 k = atadasiKonyv(2029);
    auto w = ablak();
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, str("IktLeveltarID"), k));
    w->UpdateActions();
    w->Acttetelek->trigger();
    EXPECT_EQ(tetelSzamok(*w), QStringList{QString::number(a)});
    // The extents go straight into the table, past the item editor and its checks, so this run
    // covers only filling and carrying out.
    exec(str("UPDATE IktLeveltaritetelek SET Iktteteleredetiterjedelem = 2, IkttetelLevetariterjedelem = 2"));
    {
        ScriptedMessageBoxes boxes({IDYES});
        w->Actleveltarozas->trigger();
    }
    // The two checks cover both ends of the transfer: the case has reached state 9 and the book
    // has its end of work.
    EXPECT_EQ(value(str("SELECT IktAllapotID FROM IktFoszam WHERE IktFoszamID = ?"), {a}).toInt(), 9);
    EXPECT_FALSE(konyvMezo(k, "Iktmunkavege").isNull());
}

KALVORA_DB_TEST_SUITE(LeveltarAblakMindketMotorTest);
