// The disposal windows: the two state tables, the books window (filling, due cases, marking with
// the predecessor and successor warnings and the book's extents, carrying out, the committee of
// each window, the state of a new book), the committee frame's change-log texts, the printing
// actions behind the registry's printing with the external-editor setting, and the sub-number
// frame's deadline kinds.

#include "tests/programs/tavrin/irattar/SelejtezesTestSupport.h"
#include "tests/programs/tavrin/SablonTestSupport.h"
#include "tests/support/TestEvents.h"
#include "tests/support/TestFields.h"
#include "tests/support/TestGrid.h"

#include "common/model/base/ProgramIdentity.h"
#include "common/model/lib/CommFunc.h"
#include "common/model/output/SzovegSzerkInditas.h"
#include "platform/files/CodePage.h"
#include "platform/files/IniFile.h"
#include "platform/settings/SettingsKey.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "registry/ui/archive/FrameBaseIkt.h"
#include "registry/ui/archive/FrameSelectFoszamok.h"
#include "registry/ui/archive/FrameSelectalszamok.h"
#include "registry/ui/archive/FrameSelejtezotagok.h"
#include "registry/ui/archive/Leveltar.h"
#include "registry/ui/archive/Leveltarallapotai.h"
#include "registry/ui/archive/Selejtezes.h"
#include "registry/ui/archive/Selejtezesallapotai.h"

#include "tests/support/TestFiles.h"
#include "tests/support/TestWait.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>

using namespace selejtezestest;

// Drives the windows through their own actions, fields and scripted message boxes, then compares
// what the window shows with what the tables hold. Most tests prepare cases with eset and a book
// with konyv, open the window, choose the book's row and trigger an action. The fixture adds the
// opening of the disposal window and the removal of the callbacks a test registered.
class SelejtezesAblakTest : public SelejtezesTest {
protected:
    void TearDown() override
    {
        // These registrations outlive the test body, while several of the registered lambdas
        // capture its local lists by reference. Empty values replace them here, so that a later
        // test can't call into variables that are gone.
        RegisterSelejtezesNyomtatas({});
        RegisterSelejtezesIratValaszto({});
        SelejtezesTest::TearDown();
    }

    // Each call opens a new window for m_admin, and the returned pointer's scope decides how long
    // it stays open. Tests use inner blocks to be rid of one window before they change a setting
    // and open the next.
    FormPtr<TfrmSelejtezes> ablak() { return openForm(ShowSelejtezesFrm(nullptr, m_admin, false)); }
};

TEST_P(SelejtezesAblakTest, TheStateTablesNumberTheirFirstRowsOneAndTwo)
{
    // The table is emptied so that the two states entered below are the first ones. The numbers
    // then have to come from the window, not from rows already stored.
    exec(str("DELETE FROM IktSelejtezesallapot"));
    {
        auto w = openForm(ShowSelejtezesallapotaiFrm(nullptr, m_admin, false));
        EXPECT_EQ(w->windowTitle(), str("Selejtezés állapotai"));
        EXPECT_FALSE(w->FileImport->isVisible());
        EXPECT_TRUE(w->FileSaveAsExport->isVisible());
        EXPECT_EQ(w->cbCanInsertDetail->text(), str("Új selejtezési tétel felvihető"));
        EXPECT_EQ(w->cbCanClose->text(), str("Selejtezés zárása"));
        EXPECT_EQ(w->pageMaster->tabText(0), str("Beállítások"));
        for (const char *nev : {"Nyitott", "Lezárt"}) {
            // Without scripted answers the object just collects the texts of the boxes shown. A
            // new one for each state means a complaint is reported with the state that caused it.
            ScriptedMessageBoxes boxes;
            trigger(w.get(), w->aInsertDS);
            ASSERT_TRUE(enterField(w->quMaster, str("Megnevezes"), str(nev)));
            tick(w->cbCanInsert, true);
            trigger(w.get(), w->aPostDS);
            EXPECT_TRUE(texts(boxes).isEmpty()) << texts(boxes).join(str("|")).toStdString();
        }
        // The rows are looked up by name because the number is what is being tested: Nyitott was
        // entered first and gets 1, Lezárt second and gets 2. A new book starts in state 1, so
        // this numbering matters beyond this window.
        EXPECT_EQ(
            value(str("SELECT IktselejtezesallapotID FROM IktSelejtezesallapot WHERE Megnevezes = 'Nyitott'")).toInt(),
            1);
        EXPECT_EQ(
            value(str("SELECT IktselejtezesallapotID FROM IktSelejtezesallapot WHERE Megnevezes = 'Lezárt'")).toInt(),
            2);
    }
    // The archive-transfer states follow the same rule in a table of their own. One row is enough
    // here to show that numbering starts at 1 in an empty table.
    exec(str("DELETE FROM IktLeveltarozasallapot"));
    auto w = openForm(ShowLeveltarallapotaiFrm(nullptr, m_admin, false));
    EXPECT_EQ(w->windowTitle(), str("Levéltározás állapotai"));
    EXPECT_EQ(w->cbCanClose->text(), str("Levéltárba adás lezárása"));
    EXPECT_EQ(w->pageMaster->tabText(0), str("Beállítása"));
    trigger(w.get(), w->aInsertDS);
    ASSERT_TRUE(enterField(w->quMaster, str("Megnevezes"), str("Átadás")));
    trigger(w.get(), w->aPostDS);
    EXPECT_EQ(value(str("SELECT IktLeveltarallapotID FROM IktLeveltarozasallapot")).toInt(), 1);
}

TEST_P(SelejtezesAblakTest, NewFillsTheBookAndRefillingAsksFirst)
{
    const qint64 a = eset(1, QDate(2026, 2, 1));
    const qint64 b = eset(2, QDate(2026, 4, 1));
    // This case lies outside the book's year: a book of 2026 takes the dates in February and April
    // 2026 and leaves April 2027 out, so two items are expected below.
    eset(3, QDate(2027, 4, 1));
    const qint64 k = konyv(2026);
    auto w = ablak();
    EXPECT_EQ(w->windowTitle(), str("Ügyiratok selejtezése"));
    EXPECT_FALSE(w->cbEv->isVisibleTo(w.get()));
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, str("IktselejtID"), k));
    // UpdateActions settles which actions are visible for the chosen book. Calling it directly
    // keeps the next check from depending on when the event loop would get to it.
    w->UpdateActions();
    ASSERT_TRUE(w->Acttetelek->isVisible());
    {
        // An empty book has no items to lose, so its first filling must run without a question.
        ScriptedMessageBoxes boxes;
        w->Acttetelek->trigger();
        EXPECT_TRUE(texts(boxes).isEmpty());
    }
    EXPECT_EQ(tetelSzamok(*w), (QStringList{QString::number(a), QString::number(b)}));
    EXPECT_TRUE(w->Actselejtezes->isVisible());
    // Clearing the marks behind the window's back makes the old rows recognisable, because filling
    // writes items with Kijelol at 1. Two rows still at 0 mean nothing was refilled, two rows at 1
    // mean the filling ran again.
    exec(str("UPDATE IktSelejttetelek SET Kijelol = 0"));
    {
        ScriptedMessageBoxes boxes({IDNO});
        w->Acttetelek->trigger();
        EXPECT_EQ(texts(boxes), QStringList{str("A selejtezésre kijelölt tételek el fognak vesszni ?")});
    }
    EXPECT_EQ(value(str("SELECT COUNT(*) FROM IktSelejttetelek WHERE Kijelol = 0")).toInt(), 2);
    {
        // The question's text was checked with the refusal, so here only the effect of the yes
        // answer counts.
        ScriptedMessageBoxes boxes({IDYES});
        w->Acttetelek->trigger();
    }
    EXPECT_EQ(value(str("SELECT COUNT(*) FROM IktSelejttetelek WHERE Kijelol = 1")).toInt(), 2);
}

TEST_P(SelejtezesAblakTest, DueItemsAreAddedOnceAndNeedABook)
{
    {
        // No book has been made yet, so the action has nowhere to put items and must answer with a
        // message. The block closes this window before the book is created, and the next window
        // opens with the book in place.
        auto w = ablak();
        ScriptedMessageBoxes boxes;
        w->ASelejtezendo->trigger();
        EXPECT_EQ(texts(boxes), QStringList{str("Nincs felvéve munkakezdés, kérem vigyen fel legalább 1 tételt!")});
    }
    eset(1, QDate(2026, 2, 1));
    const qint64 k = konyv(2026);
    auto w = ablak();
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, str("IktselejtID"), k));
    w->ASelejtezendo->trigger();
    EXPECT_EQ(w->quDetail->recordCount(), 1);
    // The second run finds the case already in the book and must leave the count at 1. The table
    // is read as well as the window's dataset, so a duplicate can't hide behind a list that was
    // not reloaded.
    w->ASelejtezendo->trigger();
    EXPECT_EQ(w->quDetail->recordCount(), 1);
    EXPECT_EQ(tetelek(k).size(), 1);
}

TEST_P(SelejtezesAblakTest, MarkingAnItemWithASuccessorWarnsShowsItAndSumsTheExtents)
{
    // The successor is dated 2030 to keep it out of the 2026 book. It has to exist before the
    // first case, which receives its ID as the last argument.
    const qint64 uto = eset(9, QDate(2030, 1, 1));
    const qint64 a = eset(1, QDate(2026, 2, 1), true, 2, {}, uto);
    eset(2, QDate(2026, 3, 1));
    const qint64 k = konyv(2026);
    // The items are made directly through the service, since filling from the window has its own
    // test. Anything but 0 stops the test here, before it works on a book without items.
    ASSERT_EQ(SelejtezesService::Selejtezendo(conn(), k, 2026, SelejtezesService::Kitolt), 0);
    // Filling marks the items by itself. The marks are taken off so that setting Kijelol below is
    // a real change from 0 to 1.
    exec(str("UPDATE IktSelejttetelek SET Kijelol = 0"));
    auto w = ablak();
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, str("IktselejtID"), k));
    ASSERT_TRUE(chooseRowByKeys(w->dbgDetail, w->quDetail, str("IktFoszamID"), a));
    trigger(w.get(), w->aEditDetailDS);
    ASSERT_EQ(w->quDetail->state(), DatasetState::Edit);
    ASSERT_TRUE(enterField(w->quDetail, str("Kijelol"), true));
    // Only this item is given extents, so the book's totals must come out as its own values: 5 for
    // the original extent and 3 for the disposed one.
    ASSERT_TRUE(enterField(w->quDetail, str("Iktteteleredetiterjedelem"), 5));
    ASSERT_TRUE(enterField(w->quDetail, str("Ikttetelselejtezettterjedelem"), 3));
    {
        ScriptedMessageBoxes boxes;
        trigger(w.get(), w->aPostDetailDS);
        // The case has a successor but was given no predecessor, so exactly one warning is
        // expected.
        EXPECT_EQ(texts(boxes), QStringList{str("A Selejtezésre kijelölt iratnak van utóirata !")});
    }
    EXPECT_EQ(w->pageDetail->currentWidget(), w->TSUtoirat);
    // The warning informs and does not block: the window moves to the successor's page, yet the
    // item is saved with its mark and the dataset is back in Browse.
    EXPECT_EQ(w->quDetail->state(), DatasetState::Browse);
    EXPECT_EQ(value(str("SELECT Kijelol FROM IktSelejttetelek WHERE IktFoszamID = ?"), {a}).toInt(), 1);
    EXPECT_EQ(value(str("SELECT Ikteredetiterjedelem FROM IktSelejtkonyv WHERE IktselejtID = ?"), {k}).toInt(), 5);
    EXPECT_EQ(value(str("SELECT Iktselejtezettterjedelem FROM IktSelejtkonyv WHERE IktselejtID = ?"), {k}).toInt(), 3);
    // The open window must show the new total too, without the test reopening the book's dataset.
    EXPECT_EQ(w->quMaster->fieldByName(str("Ikteredetiterjedelem"))->asInteger(), 5);
    // The successor page shows the successor.
    EXPECT_EQ(w->frameUtoirat->FoszamID().toLongLong(), uto);
    EXPECT_EQ(w->frameUtoirat->qSelect->recordCount(), 1);
}

TEST_P(SelejtezesAblakTest, CarryingOutThreeOfFive)
{
    QList<qint64> esetek;
    for (int i = 1; i <= 5; ++i)
        esetek << eset(i, QDate(2026, 3, i));
    // State 8 is the one the cases get when the disposal is carried out. The row is added only
    // where it is missing, so the statement works whether or not the database already has it.
    exec(str("INSERT INTO IKTFoszamallapot (IktAllapotID, Megnevezes) SELECT 8, 'Selejtezett' WHERE NOT EXISTS "
             "(SELECT 1 FROM IKTFoszamallapot WHERE IktAllapotID = 8)"));
    const qint64 k = konyv(2026);
    ASSERT_EQ(SelejtezesService::Selejtezendo(conn(), k, 2026, SelejtezesService::Kitolt), 0);
    // The first and last cases lose their marks, which leaves cases 2, 3 and 4: five items less
    // two gives the three expected below.
    exec(str("UPDATE IktSelejttetelek SET Kijelol = 0 WHERE IktFoszamID IN (?, ?)"), {esetek[0], esetek[4]});
    auto w = ablak();
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, str("IktselejtID"), k));
    {
        ScriptedMessageBoxes boxes({IDNO});
        w->Actselejtezes->trigger();
        EXPECT_EQ(texts(boxes), QStringList{str("A selejtezést a kijelölt tételeken végre akarja hajtani?")});
    }
    // After the no answer not a single item may be flagged, marked or not.
    EXPECT_EQ(value(str("SELECT COUNT(*) FROM IktSelejttetelek WHERE Selejtezve = 1")).toInt(), 0);
    {
        ScriptedMessageBoxes boxes({IDYES});
        w->Actselejtezes->trigger();
    }
    // Carrying out changes two places, the item's Selejtezve flag and the case's own state. Both
    // must give 3, otherwise book and registry would disagree.
    EXPECT_EQ(value(str("SELECT COUNT(*) FROM IktSelejttetelek WHERE Selejtezve = 1")).toInt(), 3);
    EXPECT_EQ(value(str("SELECT COUNT(*) FROM IktFoszam WHERE IktAllapotID = 8")).toInt(), 3);
    // An unmarked case keeps the state it had before, here 2, although its item stays in the same
    // book.
    EXPECT_EQ(value(str("SELECT IktAllapotID FROM IktFoszam WHERE IktFoszamID = ?"), {esetek[0]}).toInt(), 2);
}

TEST_P(SelejtezesAblakTest, ANewBookNeedsTheFirstStateAndStartsInIt)
{
    // With no states stored the save has something to refuse. The insert itself must still work,
    // as the state's existence is checked only when the book is posted.
    exec(str("DELETE FROM IktSelejtezesallapot"));
    auto w = ablak();
    w->UpdateActions();
    ASSERT_TRUE(w->aInsertDS->isEnabled());
    trigger(w.get(), w->aInsertDS);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Insert);
    EXPECT_EQ(w->quMaster->fieldByName(str("IKtSelejtezeseve"))->asInteger(), QDate::currentDate().year());
    // The new record already holds state 1 although the state table is empty at this point.
    EXPECT_EQ(w->quMaster->fieldByName(str("IktselejtezesallapotID"))->asInteger(), 1);
    // The checker and the unit are filled in so that the missing state is the only objection left
    // when the book is posted.
    ASSERT_TRUE(enterField(w->quMaster, str("IktSelejtEllenorzoID"), ellenor));
    ASSERT_TRUE(enterField(w->quMaster, str("IFSzervEgysegID"), szerv));
    // The ordering case's number comes from the registry's picker, here a stand-in.
    RegisterSelejtezesIratValaszto([](QWidget *, int, const QDateTime &, int &, int &, QString &iktatoszam) {
        // The number travels back through the reference parameter, and the return value 1 lets the
        // window take it over into engiktatoszam. The two integer references are left as they
        // came.
        iktatoszam = str("1/2026.");
        return 1;
    });
    w->UpdateActions();
    w->btnEngedelyezes->click();
    ASSERT_EQ(w->quMaster->fieldByName(str("engiktatoszam"))->asString(), str("1/2026."));
    {
        ScriptedMessageBoxes boxes;
        trigger(w.get(), w->aPostDS);
        EXPECT_EQ(texts(boxes), QStringList{str("Vegye fel a selejtezés állapotait a Selejtezés állapotai ablakban!")});
    }
    // The refused save keeps the record open with everything entered. That is why the second post
    // below succeeds without any field being filled in again.
    EXPECT_EQ(w->quMaster->state(), DatasetState::Insert);
    // The ID is given explicitly because the waiting book already refers to state 1. A generated
    // number could be a different one.
    exec(str("INSERT INTO IktSelejtezesallapot (IktselejtezesallapotID, Megnevezes, CanModify, CanInsert, "
             "CanInsertDetail) VALUES (1, 'Nyitott', 1, 1, 1)"));
    trigger(w.get(), w->aPostDS);
    EXPECT_EQ(w->quMaster->state(), DatasetState::Browse);
    EXPECT_EQ(value(str("SELECT COUNT(*) FROM IktSelejtkonyv WHERE IktselejtezesallapotID = 1")).toInt(), 1);
}

TEST_P(SelejtezesAblakTest, TwoWindowsKeepTheirCommitteesApart)
{
    const qint64 k1 = konyv(2026);
    const qint64 k2 = konyv(2025);
    const qint64 tag = dolgozo("Tag Tamás");
    // Only the second book gets a member. If the two windows shared their committee data, this row
    // would turn up in the first window or vanish from the second.
    exec(str("INSERT INTO IktSelejttagok (IktselejtID, IktTagID, MunkakorID) VALUES (?, ?, ?)"), {k2, tag, munkakor});
    // Both windows are open at once for the same user, which is the situation where their work
    // tables could collide.
    auto w1 = ablak();
    auto w2 = ablak();
    // The names are compared in lower case, since names that differ only in case can mean the same
    // table to a database server.
    EXPECT_NE(w1->frameSelejtezotagok1->TableName().toLower(), w2->frameSelejtezotagok1->TableName().toLower());
    ASSERT_TRUE(chooseRowByKeys(w1->dbgMaster, w1->quMaster, str("IktselejtID"), k1));
    ASSERT_TRUE(chooseRowByKeys(w2->dbgMaster, w2->quMaster, str("IktselejtID"), k2));
    EXPECT_TRUE(chooseTab(w1->pageMaster, w1->TSTagok));
    EXPECT_TRUE(chooseTab(w2->pageMaster, w2->TSTagok));
    EXPECT_EQ(w1->frameSelejtezotagok1->tbFrTable->recordCount(), 0);
    EXPECT_EQ(w2->frameSelejtezotagok1->tbFrTable->recordCount(), 1);

    // The frame's actions wait for the book's editing.
    TframeSelejtezotagok *f = w1->frameSelejtezotagok1;
    // The update handler is called by hand to recompute the action's state. Inserting a member is
    // allowed only while the book is being edited, hence disabled here and enabled after aEditDS.
    f->FrDSInsertUpdate();
    EXPECT_FALSE(f->FrDSInsert->isEnabled());
    trigger(w1.get(), w1->aEditDS);
    ASSERT_EQ(w1->quMaster->state(), DatasetState::Edit);
    f->FrDSInsertUpdate();
    ASSERT_TRUE(f->FrDSInsert->isEnabled());
    f->FrDSInsert->trigger();
    ASSERT_EQ(f->tbFrTable->state(), DatasetState::Insert);
    // Leaving the members page while a member is edited is refused, and so is the book's save.
    chooseTab(w1->pageMaster, w1->TSAdatok);
    // The result of chooseTab is not checked, because the change is meant to fail. The page that
    // stays current is the proof.
    EXPECT_EQ(w1->pageMaster->currentWidget(), w1->TSTagok);
    {
        // Posting the empty member is refused and leaves it in Insert. That open record is what
        // makes the book's own save fail in the next step, so the order of the two blocks matters.
        ScriptedMessageBoxes boxes;
        f->FrDSPost->trigger();
        EXPECT_EQ(texts(boxes), QStringList{str("A(z) \"Név\" mező kitöltése kötelező!")});
    }
    {
        ScriptedMessageBoxes boxes;
        trigger(w1.get(), w1->aPostDS);
        EXPECT_EQ(texts(boxes), QStringList{str("Nem mentette el a tagokat!")});
    }
    EXPECT_EQ(w1->quMaster->state(), DatasetState::Edit);
    ASSERT_TRUE(enterField(f->tbFrTable, str("IktTagID"), tag));
    ASSERT_TRUE(enterField(f->tbFrTable, str("MunkakorID"), munkakor));
    // This post completes the member in the frame's own table. The stored committee is checked
    // only after the book has been posted too.
    f->FrDSPost->trigger();
    ASSERT_EQ(f->tbFrTable->state(), DatasetState::Browse);
    trigger(w1.get(), w1->aPostDS);
    EXPECT_EQ(w1->quMaster->state(), DatasetState::Browse);
    EXPECT_EQ(value(str("SELECT COUNT(*) FROM IktSelejttagok WHERE IktselejtID = ?"), {k1}).toInt(), 1);
    // The same person now sits in both committees, once in each, so saving the first book must not
    // have touched the member of the second.
    EXPECT_EQ(value(str("SELECT COUNT(*) FROM IktSelejttagok WHERE IktselejtID = ?"), {k2}).toInt(), 1);
    EXPECT_EQ(w2->frameSelejtezotagok1->tbFrTable->recordCount(), 1);

    // Cancelling the book's edit reloads the stored members.
    trigger(w1.get(), w1->aEditDS);
    f->FrDSInsertUpdate();
    ASSERT_TRUE(f->FrDSDelete->isEnabled());
    {
        ScriptedMessageBoxes boxes({IDYES});
        f->FrDSDelete->trigger();
        EXPECT_EQ(texts(boxes), QStringList{str("Törli a rekordot?")});
    }
    // The member has gone from the frame only. The book has not been posted, so the stored row is
    // still there for the cancel to bring back.
    EXPECT_EQ(f->tbFrTable->recordCount(), 0);
    trigger(w1.get(), w1->aCancelDS);
    EXPECT_EQ(f->tbFrTable->recordCount(), 1);
    EXPECT_EQ(f->tbFrTable->fieldByName(str("Nev"))->asString(), str("Tag Tamás"));
}

TEST_P(SelejtezesAblakTest, ThePrintingActionsAppearWithTheRegistrysPrinting)
{
    eset(1, QDate(2026, 2, 1));
    const qint64 k = konyv(2026);
    ASSERT_EQ(SelejtezesService::Selejtezendo(conn(), k, 2026, SelejtezesService::Kitolt), 0);
    {
        // This window opens before any printing is registered, so all four actions must be hidden.
        // It is closed before the registration, and the visible case is checked in a new window.
        auto w = ablak();
        lathatok({w->Actnyomtatvany, w->ActTetelszintujegyzek, w->ActDarabszintujegyzek, w->Actselejtezendo}, false);
    }
    szovegszerkeszto();
    const int minta = sablon(str("lista.rtf"));
    QStringList hivasok;
    TfrmSelejtezes::IratmintaValaszto = [&](QWidget *, int, int csoport, QVariant &v) {
        hivasok << str("sablon %1 %2").arg(csoport).arg(v.toInt());
        v = minta;
        return IDOK;
    };
    RegisterSelejtezesNyomtatas(nyomtatasRogzito<SelejtezesNyomtatas>(hivasok, "várók %1"));
    auto w = ablak();
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, str("IktselejtID"), k));
    lathatok({w->Actnyomtatvany, w->ActTetelszintujegyzek, w->ActDarabszintujegyzek, w->Actselejtezendo}, true);
    w->Actnyomtatvany->trigger();
    w->ActTetelszintujegyzek->trigger();
    w->ActDarabszintujegyzek->trigger();
    const QString id = QString::number(k);
    // Each action leaves two entries, the chooser's and then the writer's. For the minutes these
    // are "sablon 16 1" and "16", the book's ID and F; the two registers use groups 18 and 20 with
    // S.
    EXPECT_EQ(hivasok,
              (QStringList{str("sablon 16 1"), str("16 %1 F").arg(id), str("sablon 18 1"), str("18 %1 S").arg(id),
                           str("sablon 20 1"), str("20 %1 S").arg(id)}));
    // A cancelled chooser writes no merge data.
    hivasok.clear();
    // This chooser records nothing itself, so any entry in the list would have come from the
    // writer.
    TfrmSelejtezes::IratmintaValaszto = [&](QWidget *, int, int, QVariant &) { return IDCANCEL; };
    w->Actnyomtatvany->trigger();
    EXPECT_TRUE(hivasok.isEmpty()) << hivasok.join(u'|').toStdString();
}

// With the registry's merge writer registered the record and the two registers write their own
// kinds into the variable file: 16 the record with its committee, 18 the archive items, 20 the
// pieces; the archive-transfer window gets the same writer.
TEST_P(SelejtezesAblakTest, TheRecordAndTheRegistersMergeTheirKinds)
{
    eset(1, QDate(2026, 2, 1));
    const qint64 k = konyv(2026);
    ASSERT_EQ(SelejtezesService::Selejtezendo(conn(), k, 2026, SelejtezesService::Kitolt), 0);
    exec(str("INSERT INTO IktIrattariJel (Kod, Megnevezes) VALUES ('ABC1DEF', 'Tétel')"));
    // The item gets the sign inserted just before, picked by the highest ID. Its code ABC1DEF is
    // the source of the ABC expected as &ugykor in the item register.
    exec(str("UPDATE IktSelejttetelek SET IFIrattariJel = (SELECT MAX(ID) FROM IktIrattariJel)"));
    // The environment has to exist before the window is opened, because the printing actions are
    // hidden while no printing is registered.
    SablonKornyezet sablon(conn());
    EXPECT_TRUE(bool(leveltarNyomtatas().iratminta));
    TfrmSelejtezes::IratmintaValaszto = [&](QWidget *, int, int, QVariant &v) {
        v = sablon.minta;
        return IDOK;
    };
    auto w = ablak();
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, str("IktselejtID"), k));
    lathatok({w->Actnyomtatvany, w->ActTetelszintujegyzek, w->ActDarabszintujegyzek}, true);

    w->Actnyomtatvany->trigger();
    IniFile v = sablon.valtozok();
    EXPECT_EQ(v.readString(str("MASTER"), str("&Selejtezeseve")), str("2026"));
    EXPECT_EQ(v.readString(str("MASTER"), str("&engediktatoszam")), str("1/2026."));
    EXPECT_EQ(v.readString(str("MASTER"), str("&Evkor")), str("2020"));

    w->ActTetelszintujegyzek->trigger();
    // The variables are read again after each action, since the object holds the values of the
    // file as it was when read.
    v = sablon.valtozok();
    // LISTAVALTOZO names the list that the detail rows belong to. It is what tells the two
    // registers apart: &Teteljegyzek for the items, &Darabjegyzek for the pieces.
    EXPECT_EQ(v.readString(str("DETAIL1"), str("LISTAVALTOZO")), str("&Teteljegyzek"));
    EXPECT_EQ(v.readString(str("DETAIL1"), str("&ugykor")), str("ABC"));
    EXPECT_FALSE(v.valueExists(str("MASTER"), str("&DATEH")));

    w->ActDarabszintujegyzek->trigger();
    v = sablon.valtozok();
    EXPECT_EQ(v.readString(str("DETAIL1"), str("LISTAVALTOZO")), str("&Darabjegyzek"));
    EXPECT_EQ(v.readString(str("DETAIL1"), str("&Sorszam")), str("1"));
    EXPECT_EQ(v.readString(str("DETAIL1"), str("&TetelTargy")), str("Ügy 1"));
    // Three actions ran, so three documents must have been opened, one for each.
    EXPECT_EQ(sablon.megnyitva.size(), 3);
}

// The window's setting "KulsoSzovegszerkeszto": off, the minutes open in the configured word
// processor on the variable file; on (read when the window opens), the template is merged here
// and handed to the desktop, and the word processor is not started.
TEST_P(SelejtezesAblakTest, TheExternalEditorSettingChoosesWhereTheMinutesOpen)
{
    szovegszerkeszto();
    const int minta = sablon(str("jegyzokonyv.rtf"));
    eset(1, QDate(2026, 2, 1));
    const qint64 k = konyv(2026);
    QStringList irasok;
    RegisterSelejtezesNyomtatas({[&](QWidget *, int, int csoport, const QVariant &konyvID, QChar mod) {
                                     irasok << str("%1 %2 %3").arg(csoport).arg(konyvID.toString()).arg(mod);
                                 },
                                 {}});
    TfrmSelejtezes::IratmintaValaszto = [&](QWidget *, int, int, QVariant &v) {
        v = minta;
        return IDOK;
    };

    kulsoSzerkeszto(true);
    {
        auto w = ablak();
        EXPECT_TRUE(w->KulsoSzerkeszto);
        ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, str("IktselejtID"), k));
        ScriptedMessageBoxes boxes;
        w->Actnyomtatvany->trigger();
        EXPECT_TRUE(texts(boxes).isEmpty()) << texts(boxes).join(u'|').toStdString();
    }
    // The writer is called in this mode as well, with the same group and letter as for the minutes
    // elsewhere.
    EXPECT_EQ(irasok, QStringList{str("16 %1 F").arg(k)});
    ASSERT_EQ(m_megnyitva.size(), 1);
    EXPECT_TRUE(m_megnyitva.first().endsWith(str(".rtf"))) << m_megnyitva.first().toStdString();
    // The opened file must lie outside the template folder: it is a merged copy, and the template
    // itself is not handed out for editing.
    EXPECT_FALSE(m_megnyitva.first().startsWith(path(str("sablonok")))) << m_megnyitva.first().toStdString();
    // The arguments file appears when the word processor is started, so its absence shows that it
    // was not. This has to be checked before the second half, which does create the file.
    EXPECT_FALSE(QFile::exists(argsFile()));

    kulsoSzerkeszto(false);
    // The earlier opening is cleared so that the final check on this list speaks only of the
    // second window.
    m_megnyitva.clear();
    auto w = ablak();
    EXPECT_FALSE(w->KulsoSzerkeszto);
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, str("IktselejtID"), k));
    w->Actnyomtatvany->trigger();
    // The word processor runs on its own, so its arguments file may appear some time after the
    // action returns. Reading it at once could find nothing.
    testwait::until([&] { return QFile::exists(argsFile()); });
    const QStringList args = QString::fromUtf8(readAll(argsFile())).split(u'\n', Qt::SkipEmptyParts);
    // The file has one argument on each line. The count is asserted first because the third one is
    // read by index below.
    ASSERT_EQ(args.size(), 3) << args.join(u'|').toStdString();
    EXPECT_EQ(args.mid(0, 2), (QStringList{str("-USEPARAMETERFILE"), str("-PF")}));
    EXPECT_EQ(args.at(2), PennardVarIniFileName());
    EXPECT_TRUE(m_megnyitva.isEmpty());
    // The variable file is in code page 1250 and must be decoded before it is searched. Here it
    // names the template itself, as the merging is left to the word processor.
    EXPECT_TRUE(decodeCodePage(readAll(PennardVarIniFileName()), CodePage::CP1250)
                    .contains(str("FileName=") + path(str("sablonok/jegyzokonyv.rtf"))));
}

// A frame over a work table with logging on: modification, insert and delete texts.
TEST_P(SelejtezesAblakTest, TheFramesChangeLogTexts)
{
    Dataset master;
    master.addField(str("Nev"), FieldKind::String, 20).setDisplayLabel(str("Könyv"));
    master.createDataSet();
    master.append();
    master.fieldByName(str("Nev"))->setValue(str("Első"));

    TframeBaseIkt frame;
    frame.SetTableName(str("#NaploProba"));
    // Columns tagged -1, here ID and Tech, stay out of the log texts even when their values
    // change.
    frame.tbFrTable->addField(str("ID"), FieldKind::Integer).setAutoIncrement(true).setTag(-1);
    frame.tbFrTable->addField(str("Nev"), FieldKind::String, 30).setDisplayLabel(str("Név"));
    frame.tbFrTable->addField(str("Aktiv"), FieldKind::Boolean).setDisplayLabel(str("Aktív"));
    frame.tbFrTable->addField(str("Megj"), FieldKind::String, 30).setDisplayLabel(str("Megjegyzés"));
    frame.tbFrTable->addField(str("Tech"), FieldKind::Integer).setDisplayLabel(str("Technikai")).setTag(-1);
    // The tag -65 treats insert and modification differently: setting Fontos to 1 on the new row
    // leaves no text, changing it from 1 to 2 does.
    frame.tbFrTable->addField(str("Fontos"), FieldKind::Integer).setDisplayLabel(str("Fontos")).setTag(-65);
    // The work table is created from the fields, so they all have to be added before this call.
    frame.CreateTable(nullptr);
    frame.Open(m_admin, true, str("ID"), &master);
    frame.SetLogHeader(str("Fej"));

    const auto adat = [&](const char *mezo, const QVariant &ertek) {
        // no control: the bare frame has no edit controls for the test's own columns.
        frame.tbFrTable->fieldByName(str(mezo))->setValue(ertek);
    };
    // Megj is deliberately left unset, to show that an empty value is logged as Üres and not
    // skipped.
    frame.tbFrTable->append();
    adat("Nev", str("Kiss"));
    adat("Aktiv", true);
    adat("Tech", 1);
    adat("Fontos", 1);
    frame.tbFrTable->post();
    // The ID is generated, so it is read back after the post. It is needed because the log keys
    // are built from ID, row number and field name, such as ID1_Nev for row 1.
    const QString id = frame.tbFrTable->fieldByName(str("ID"))->asString();
    EXPECT_EQ(frame.LogTexts,
              (QStringList{str("ID%1_Nev=Fej beszúrás történt a következő adattal: Név=Kiss").arg(id),
                           str("ID%1_Aktiv=Fej beszúrás történt a következő adattal: Aktív=Igen").arg(id),
                           str("ID%1_Megj=Fej beszúrás történt a következő adattal: Megjegyzés=Üres").arg(id)}));
    // LogEvents uses the same keys with a number in place of the text. The number follows the
    // operation: 15 for insert, 13 for modification and 4 for delete.
    EXPECT_EQ(frame.LogEvents.first(), str("ID%1_Nev=15").arg(id));

    frame.LogTexts.clear();
    frame.LogEvents.clear();
    frame.tbFrTable->first();
    frame.tbFrTable->edit();
    adat("Aktiv", false);
    adat("Megj", str("új"));
    adat("Tech", 2);
    adat("Fontos", 2);
    frame.tbFrTable->post();
    // Only changed fields are logged: Nev kept its value and is missing, Aktiv goes from Igen to
    // Nem. Tech changed from 1 to 2 as well but is left out because of its tag.
    EXPECT_EQ(
        frame.LogTexts,
        (QStringList{str("ID%1_Aktiv=Fej Módosítás történt  a Aktív megváltozott \"Igen\" adatról \"Nem\"adatra "
                         "változott")
                         .arg(id),
                     str("ID%1_Megj=Fej Módosítás történt  a Megjegyzés megváltozott \"Üres\" adatról \"új\"adatra "
                         "változott")
                         .arg(id),
                     str("ID%1_Fontos=Fej Módosítás történt  a Fontos megváltozott \"1\" adatról \"2\"adatra "
                         "változott")
                         .arg(id)}));
    EXPECT_EQ(frame.LogEvents.first(), str("ID%1_Aktiv=13").arg(id));

    frame.LogTexts.clear();
    frame.LogEvents.clear();
    {
        // The yes answer is lined up beforehand, so the removal can go through without anyone at
        // the screen.
        ScriptedMessageBoxes boxes({IDYES});
        frame.tbFrTable->remove();
    }
    EXPECT_EQ(frame.LogTexts.first(), str("ID%1_Nev=FejNév nevű Kissértékű adat törölve lett.").arg(id));
    EXPECT_EQ(frame.LogTexts.size(), 3);
    EXPECT_EQ(frame.LogEvents.first(), str("ID%1_Nev=4").arg(id));
    // The test created this table itself, so it also drops it.
    frame.DropTable();
}

// The placement of this line doesn't limit the suite: GoogleTest combines tests and parameters at
// start-up, so tests of the same suite further down are included too.
KALVORA_WINDOW_TEST_SUITE(SelejtezesAblakTest);

// The disposal window's smoke on both engines: a book filled from the window.
using SelejtezesAblakMindketMotorTest = SelejtezesAblakTest;

TEST_P(SelejtezesAblakMindketMotorTest, ABookOf2026IsFilledFromTheWindow)
{
    const qint64 a = eset(1, QDate(2026, 2, 1));
    const qint64 k = konyv(2026);
    auto w = ablak();
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, str("IktselejtID"), k));
    w->UpdateActions();
    w->Acttetelek->trigger();
    EXPECT_EQ(tetelSzamok(*w), QStringList{QString::number(a)});
}

// TEST_P takes the suite's name from the word written in it, so the alias forms a second suite on
// the same fixture class. This line gives that suite its own parameters, apart from those of the
// window suite.
KALVORA_DB_TEST_SUITE(SelejtezesAblakMindketMotorTest);

// Without right 11047 the checkers and units offered are the user's own units' only.
TEST_P(SelejtezesAblakTest, WithoutRight11047OnlyTheUsersUnitsAndCheckersAreOffered)
{
    exec(str("INSERT INTO IktSzervEgyseg (SzervNev) VALUES ('Adóiroda')"));
    const qint64 ado = lastID("SzervID", "IktSzervEgyseg");
    const qint64 idegen = dolgozo("Idegen Ida");
    exec(str("INSERT INTO IktSzervDolgozo (SzervID, DolgozoID) VALUES (?, ?)"), {ado, idegen});
    const int kiss = addUser(str("kiss"), str("Jelszo-1"), str("Kiss Anna"), QDateTime::currentDateTime().addDays(30));
    // This row ties the user to the checker and to the unit szerv, and so makes that unit her own.
    // The stranger above belongs only to Adóiroda and must not be offered to her.
    exec(str("INSERT INTO IktSzervDolgozo (SzervID, DolgozoID, UserID) VALUES (?, ?, ?)"), {szerv, ellenor, kiss});
    grant(3, 11041, 12);
    // The right is taken from the group explicitly, so the result doesn't depend on what the
    // database grants it from the start.
    exec(str("DELETE FROM AdmJogCsop WHERE CsoportID = 3 AND JogID = 11047"));
    const auto nevek = [](Dataset *ds) {
        QStringList n;
        // The names are read from the second column by row index, which leaves the current row of
        // the window's lookup dataset where it was.
        for (int i = 0; i < ds->recordCount(); ++i)
            n << ds->fields().at(1)->valueAt(i).toString();
        return n;
    };
    {
        // The helper ablak() opens the window for m_admin, so the window for this user is created
        // and shown here directly.
        auto w = openForm(CreateForm<TfrmSelejtezes>(nullptr, kiss, 0, FormStyleMDIChild));
        w->Show();
        // Jog11047 reads the other way round from what its name suggests: 1 means the lists are
        // restricted to the user's own units, 0 that they are not.
        EXPECT_EQ(w->Jog11047, 1);
        EXPECT_EQ(nevek(w->quEllenor), QStringList{str("Ellenőr Edit")});
        EXPECT_EQ(nevek(w->quSzervEgyseg), QStringList{str("Titkárság")});
    }
    auto w = ablak();
    EXPECT_EQ(w->Jog11047, 0);
    // Nothing is sorted before the comparison, so the order of the offered names is part of what
    // is checked.
    EXPECT_EQ(nevek(w->quEllenor), (QStringList{str("Ellenőr Edit"), str("Idegen Ida")}));
    EXPECT_EQ(nevek(w->quSzervEgyseg), (QStringList{str("Adóiroda"), str("Titkárság")}));
}

// The sub-number frame under an item names each document's own deadline kind.
TEST_P(SelejtezesAblakMindketMotorTest, TheSubNumberFrameNamesEachDocumentsDeadlineKind)
{
    const qint64 f = eset(1, QDate(2026, 2, 1));
    exec(str("INSERT INTO IktElintezesiIdo (Megnevezes, NapokSzama) VALUES ('Harminc nap', 30)"));
    const qint64 harminc = lastID("ID", "IktElintezesiIdo");
    exec(str("INSERT INTO IktElintezesiIdo (Megnevezes, NapokSzama) VALUES ('Nyolc nap', 8)"));
    const qint64 nyolc = lastID("ID", "IktElintezesiIdo");
    const auto irat = [&](int alszam, qint64 elintIdo) {
        // The next free ID is worked out by hand: an empty table gives 0 + 1 = 1, and the second
        // document then gets 2.
        const qint64 id = value(str("SELECT COALESCE(MAX(IktAlszamID), 0) + 1 FROM IktAlszam")).toLongLong();
        exec(str("INSERT INTO IktAlszam (IktAlszamID, IktFoszamID, IAAlszam, IATargy, IranyID, IAElintIdo, Aktiv) "
                 "VALUES (?, ?, ?, 'Kérelem', (SELECT MIN(ID) FROM IratIranya), ?, 1)"),
             {id, f, alszam, elintIdo});
    };
    // The two documents of one case get different deadline kinds. With equal ones, a frame that
    // showed the same kind on every row would pass unnoticed.
    irat(1, harminc);
    irat(2, nyolc);
    // A dataset in memory with the single field IktFoszamID takes the place of the window's item
    // row. The frame gets from it the case whose documents it lists.
    Dataset tetel;
    tetel.addField(str("IktFoszamID"), FieldKind::Integer);
    tetel.createDataSet();
    tetel.append();
    tetel.fieldByName(str("IktFoszamID"))->setValue(f);
    TframeSelectalszamok frame;
    frame.OpenAlszamok(m_admin, &tetel);
    Dataset *q = frame.qSelect;
    ASSERT_TRUE(q->isActive());
    ASSERT_EQ(q->recordCount(), 2);
    QStringList nevek;
    for (q->first(); !q->eof(); q->next())
        nevek << str("%1:%2").arg(q->fieldByName(str("IAAlszam"))->asString(),
                                  q->fieldByName(str("ElintIdo"))->asString());
    // Sorting the pairs makes the check independent of the frame's row order; what counts is that
    // each number stands beside its own kind.
    nevek.sort();
    EXPECT_EQ(nevek, (QStringList{str("1:Harminc nap"), str("2:Nyolc nap")}));
}
