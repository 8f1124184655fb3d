// The households register: the list by member and its switches, adding, moving and removing
// members, the "other" role, the recount by program type, deleting a household, the household
// data, the open and pick functions, the move dialog's action and the layout rule.

#include "HaztartasTestSupport.h"

#include "common/model/base/UserIds.h"
#include "common/ui/households/Haztartas.h"
#include "common/ui/codetables/KodTablak.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "tests/support/TestFields.h"
#include "tests/support/TestGrid.h"
#include "tests/support/TestWait.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTest>
#include <QToolButton>

using namespace haztartastest;
using admintest::shownTexts;
using admintest::WindowDriver;

namespace {

const QString MarTagjaEnnek = QStringLiteral("A(z) ügyfél már tagja ennek a háztartásnak!");
// The tests compare box texts for exact equality, so the carriage return and the blank after it
// belong to the expected wording. A changed character here fails the tests that expect this
// question.
const QString MarTagjaEgy = QStringLiteral(
    "A(z) ügyfél már tagja egy háztartásnak.\r Szeretné, hogy mostantól ennek a háztartásnak legyen a tagja?");
const QString EgyebKotelezo = QStringLiteral(
    "\"Egyéb\" szerepkör választása esetén az \"Egyéb\" mező megadása kötelező.");
const QString TagTorles = QStringLiteral("Törli a tagot a háztartásból?");

} // namespace

// Drives the real household window against the test database: a test prepares rows by statement,
// triggers the window's actions, then compares the datasets, the recorded message boxes and the
// stored rows. The identity set in SetUp and the static move hook outlive a window, so they are
// set or cleared around every test.
class HaztartasWindowTest : public HaztartasTest {
protected:
    void SetUp() override
    {
        // A skip or a fatal failure inside the base SetUp returns from that function alone. The
        // state has to be asked here, or the rest would run without a usable fixture.
        HaztartasTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // 14 is the type under which member changes recount the household; the recount test
        // switches to 15 to see the counts left alone. Setting it here gives every test the same
        // start.
        programIdentity().ProgramType = 14;
    }
    void TearDown() override
    {
        // The hook is static and the move test stores a closure in it that refers to its own local
        // variables. Left in place, a later click on the move button would call into variables
        // that no longer exist.
        TfrmHaztartas::Atkoltoztetes = nullptr;
        HaztartasTest::TearDown();
    }

    // With 0 no particular household is asked for; tests that depend on the current row pass an id
    // or choose a row themselves. Pending events are processed before the window is handed back,
    // so checks on visibility see it shown.
    FormPtr<TfrmHaztartas> open(int haztartas = 0)
    {
        TfrmHaztartas *w = ShowHaztartasFrm(nullptr, m_admin, haztartas, false);
        QApplication::processEvents();
        return FormPtr<TfrmHaztartas>(w);
    }

    // QAction ignores trigger() while it is explicitly disabled, so the enabled states are
    // refreshed first; otherwise an action still disabled from the previous dataset state would
    // silently do nothing. The refresh afterwards lets the caller check buttons against the new
    // state.
    static void trigger(TfrmHaztartas *w, QAction *action)
    {
        w->UpdateActions();
        action->trigger();
        QApplication::processEvents();
        w->UpdateActions();
    }

    // The values come back as a list that the tests compare in order, so an expected list checks
    // the sorting of the rows as well as their presence.
    static QStringList names(Dataset *ds, const char *field)
    {
        QStringList out = column(ds, QString::fromLatin1(field));
        return out;
    }

    // Adds a member row in the lower list and saves it.
    void addMember(TfrmHaztartas *w, int ugyfel, const QVariant &szerepkor = {}, const QString &egyeb = {})
    {
        trigger(w, w->aInsertDetailDS);
        // An ASSERT in this helper leaves the helper and not the calling test. After a failure
        // here the test goes on without the member saved, and its later checks fail too.
        ASSERT_EQ(w->quDetail->state(), DatasetState::Insert);
        ASSERT_TRUE(enterField(w->quDetail, QStringLiteral("TagID"), ugyfel));
        // An invalid variant means that the role is not touched at all, which differs from
        // entering an empty role.
        if (szerepkor.isValid()) {
            ASSERT_TRUE(enterField(w->quDetail, QStringLiteral("RokoniAgID"), szerepkor));
        }
        // An empty wording is skipped rather than entered. Together with the other role this
        // produces the row that the window must refuse.
        if (!egyeb.isEmpty()) {
            ASSERT_TRUE(enterField(w->quDetail, QStringLiteral("SzerepkorEgyeb"), egyeb));
        }
        // The save may be refused and leave the row in editing. That is not checked here; callers
        // look at isEditing() when it matters to them.
        trigger(w, w->aPostDetailDS);
    }
};

using HaztartasWindowOnBothEnginesTest = HaztartasWindowTest;

// GoogleTest takes the suite name from the first macro argument, so a test written with the alias
// is registered under a separate suite although it runs on the same fixture. The name chosen here
// therefore decides which registration at the end of the file runs the test.
TEST_P(HaztartasWindowOnBothEnginesTest, TheListShowsMembersByTheTwoSwitches)
{
    ScriptedMessageBoxes boxes;
    const int aktiv = addHaztartas(true);
    const int inaktiv = addHaztartas(false);
    addHaztartas(true); // no member: never listed
    // The four clients cover the pairings of client and household: anna is active in the active
    // one, bela inactive in the active one, cecil active in the inactive one, dora inactive in the
    // inactive one. Each switch setting tried below therefore leaves out exactly one of them:
    // first cecil, then dora, then bela.
    const int anna = addUgyfel(QStringLiteral("Kiss"), QStringLiteral("Anna"));
    const int bela = addUgyfel(QStringLiteral("Kiss"), QStringLiteral("Béla"), QDate(1970, 3, 4), {}, false);
    const int cecil = addUgyfel(QStringLiteral("Nagy"), QStringLiteral("Cecil"));
    const int dora = addUgyfel(QStringLiteral("Nagy"), QStringLiteral("Dóra"), {}, {}, false);
    addTag(aktiv, anna, szerepkor(QStringLiteral("Egyéb")), QStringLiteral("unoka"));
    addTag(aktiv, bela, szerepkor(QStringLiteral("Szülő")));
    addTag(inaktiv, cecil);
    addTag(inaktiv, dora);
    // Anna's primary address: postal code, settlement, street, house number and parcel.
    const int jelleg = addJelleg(QStringLiteral("utca"));
    const int utca = addUtca(QStringLiteral("Fő"), jelleg, QStringLiteral("utca"));
    exec(QStringLiteral("INSERT INTO SzeUgyfelCim (UgyfelID, CimTipusID, Elsodleges, TelepulesID, UtcaID, Hazszam, "
                        "Helyrajziszam) VALUES (?, 1, 1, ?, ?, '3', '12/4')"),
         {anna, m_cimTelepules, utca});
    // This address is not the primary one. The address column of bela must stay null instead of
    // falling back to it.
    addCim(bela, 1, false);

    auto w = open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Háztartások"));
    EXPECT_EQ(w->Tag(), 29);
    EXPECT_TRUE(w->CBAktivUgyfel->isChecked());
    EXPECT_TRUE(w->cbAktivHaztartasok->isChecked());
    // Every member of the active household and the inactive clients of the inactive one, by name.
    EXPECT_EQ(names(w->quMaster, "TagNeve"),
              (QStringList{QStringLiteral("Kiss Anna"), QStringLiteral("Kiss Béla"), QStringLiteral("Nagy Dóra")}));
    // The upper list has a row for every member, so the household's id would match two rows here.
    // The member's id picks the one whose name and address are checked.
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("TagID"), anna));
    EXPECT_EQ(w->quMaster->fieldByName(QStringLiteral("Cim"))->asString(),
              QStringLiteral("1000 Cimhely, Fő utca 3, hrsz: 12/4"));
    // The captions name the member of the current row, not a fixed head of the household: the same
    // household is called after anna here and after bela once that row is chosen.
    EXPECT_EQ(w->lbHaztartasAdatai->text(), QStringLiteral("Kiss Anna háztartásának adatai"));
    EXPECT_EQ(w->lbHaztartasTagjai->text(), QStringLiteral("Kiss Anna háztartásának tagjai"));
    // The lower list: the household's members, the other role by its wording.
    QStringList szerepek = names(w->quDetail, "SzerepkorSzoveg");
    // Sorting takes the order of the lower list out of the comparison. QStringList compares by
    // character code, so the capital S comes before the small u.
    szerepek.sort();
    EXPECT_EQ(szerepek, (QStringList{QStringLiteral("Szülő"), QStringLiteral("unoka")}));
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("TagID"), bela));
    EXPECT_TRUE(w->quMaster->fieldByName(QStringLiteral("Cim"))->isNull()) << "no primary address";
    EXPECT_EQ(w->lbHaztartasAdatai->text(), QStringLiteral("Kiss Béla háztartásának adatai"));

    // "Csak aktív személyek" off: the active clients of every household and the active households.
    w->CBAktivUgyfel->click();
    EXPECT_EQ(names(w->quMaster, "TagNeve"),
              (QStringList{QStringLiteral("Kiss Anna"), QStringLiteral("Kiss Béla"), QStringLiteral("Nagy Cecil")}));
    // "Aktív háztartások" off as well: active clients, and every member of inactive households.
    w->cbAktivHaztartasok->click();
    EXPECT_EQ(names(w->quMaster, "TagNeve"),
              (QStringList{QStringLiteral("Kiss Anna"), QStringLiteral("Nagy Cecil"), QStringLiteral("Nagy Dóra")}));
    // The streamed text puts the first unexpected message into the failure output; value(0) yields
    // a default entry when the list is empty.
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shown().value(0).text.toStdString();
}

// The cases share one window and one database and build on each other, so their order matters. The
// client regi stays in h5 through the refused and rolled back attempts, moves to h7 in the fourth
// case, and bela joins last.
TEST_P(HaztartasWindowOnBothEnginesTest, AddingAMemberChecksItsHouseholdAndMovesItInOneTransaction)
{
    const int h5 = addHaztartas();
    const int h7 = addHaztartas();
    const int anna = addUgyfel(QStringLiteral("Kiss"), QStringLiteral("Anna"));
    const int bela = addUgyfel(QStringLiteral("Kiss"), QStringLiteral("Béla"));
    const int regi = addUgyfel(QStringLiteral("Nagy"), QStringLiteral("Ödön"));
    addTag(h5, regi);
    addTag(h7, anna);
    const int egyeb = szerepkor(QStringLiteral("Egyéb"));
    // The window stands on h7, so the rows inserted in the lower list below become members of h7.
    auto w = open(h7);
    ASSERT_EQ(w->quMaster->fieldByName(QStringLiteral("HaztartasID"))->asInteger(), h7);

    // The answers are what the scripted boxes reply, and the messages must match in number and
    // order what was shown. The third case thus proves that the question about moving came before
    // the complaint about the missing wording.
    struct Case {
        const char *what;
        int ugyfel;
        QList<int> answers;
        QString egyeb; // set: the other role, with this wording ("-": none)
        QStringList messages;
        int haztartasUtana; // the client's household afterwards (0: none)
    } cases[] = {
        {"already a member here", anna, {}, {}, {MarTagjaEnnek}, h7},
        {"another household, No", regi, {IDNO}, {}, {MarTagjaEgy}, h5},
        // The move and the failing save roll back together: the client keeps its household.
        {"another household, Yes, then the other role without wording",
         regi,
         {IDYES},
         QStringLiteral("-"),
         {MarTagjaEgy, EgyebKotelezo},
         h5},
        {"another household, Yes", regi, {IDYES}, {}, {MarTagjaEgy}, h7},
        {"no household", bela, {}, {}, {}, h7},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedMessageBoxes boxes(c.answers);
        // Three ways to fill the row: an empty text gives no role, "-" gives the other role with
        // its wording left out, and any further text would be entered as the wording.
        if (c.egyeb.isEmpty())
            addMember(w.get(), c.ugyfel);
        else
            addMember(w.get(), c.ugyfel, egyeb, c.egyeb == QLatin1String("-") ? QString() : c.egyeb);
        EXPECT_EQ(shownTexts(boxes), c.messages);
        EXPECT_EQ(haztartasa(c.ugyfel), c.haztartasUtana);
        // One row per client, whether the move went through or not: a move that forgot the old
        // membership would give 2, and one that lost it on a refusal would give 0.
        EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM SzeTag WHERE TagID = ?"), {c.ugyfel}).toInt(), 1);
        // A refused save keeps the row in editing. Cancelling it lets the next case begin with a
        // fresh insert instead of half filled values.
        if (w->quDetail->isEditing())
            trigger(w.get(), w->aCancelDetailDS);
    }
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM SzeTag WHERE HaztartasID = ?"), {h5}).toInt(), 0);
    // The three members are anna, regi and bela. None of them was saved with a role, so the number
    // of children is 0.
    EXPECT_EQ(szamok(h7), QStringLiteral("3|0"));
    // The household the client left is counted anew as well.
    EXPECT_EQ(szamok(h5), QStringLiteral("0|0"));
}

TEST_P(HaztartasWindowTest, TheOtherRoleAsksForItsWordingAndShowsItsField)
{
    ScriptedMessageBoxes boxes;
    const int h = addHaztartas();
    const int anna = addUgyfel(QStringLiteral("Kiss"), QStringLiteral("Anna"));
    const int bela = addUgyfel(QStringLiteral("Kiss"), QStringLiteral("Béla"));
    addTag(h, anna);
    auto w = open(h);
    EXPECT_EQ(w->EgyebID, szerepkor(QStringLiteral("Egyéb")));
    EXPECT_FALSE(w->edEgyeb->isVisible());
    trigger(w.get(), w->aInsertDetailDS);
    EXPECT_TRUE(w->lucbTag->isEnabled());
    ASSERT_TRUE(enterField(w->quDetail, QStringLiteral("TagID"), bela));
    ASSERT_TRUE(enterField(w->quDetail, QStringLiteral("RokoniAgID"), w->EgyebID));
    QApplication::processEvents();
    EXPECT_TRUE(w->edEgyeb->isVisible());
    EXPECT_TRUE(w->lbEgyeb->isVisible());
    // Blanks alone must count as no wording, so the text is judged after trimming and not by its
    // length.
    ASSERT_TRUE(enterField(w->quDetail, QStringLiteral("SzerepkorEgyeb"), QStringLiteral("   ")));
    trigger(w.get(), w->aPostDetailDS);
    EXPECT_EQ(shownTexts(boxes), QStringList{EgyebKotelezo});
    EXPECT_EQ(boxes.shown().first().icon, MB_ICONEXCLAMATION);
    // The row stays open with its entered values, which is why the test can correct the wording
    // and save again without a new insert.
    EXPECT_TRUE(w->quDetail->isEditing());
    // Focus arrives through the event loop and the platform's window system, so it is waited for
    // instead of being read at once.
    EXPECT_EVENTUALLY_TRUE(w->edEgyeb->hasFocus());
    EXPECT_EQ(haztartasa(bela), 0);
    ASSERT_TRUE(enterField(w->quDetail, QStringLiteral("SzerepkorEgyeb"), QStringLiteral("unoka")));
    trigger(w.get(), w->aPostDetailDS);
    EXPECT_FALSE(w->quDetail->isEditing());
    EXPECT_EQ(haztartasa(bela), h);
    // Another role hides the field again; an existing member's client cannot be changed.
    ASSERT_TRUE(chooseRowByKeys(w->dbgDetail, w->quDetail, QStringLiteral("TagID"), anna));
    EXPECT_FALSE(w->edEgyeb->isVisible());
    trigger(w.get(), w->aEditDetailDS);
    EXPECT_FALSE(w->lucbTag->isEnabled());
    EXPECT_TRUE(w->btnLakHasznalat->isEnabled());
    trigger(w.get(), w->aCancelDetailDS);
    EXPECT_FALSE(w->btnLakHasznalat->isEnabled());
    // The roles button is the service user's.
    EXPECT_FALSE(w->btnSzerepkor->isVisible());
    // The second window differs from the first in its user alone, so the button's visibility can
    // be put down to that.
    auto service = FormPtr<TfrmHaztartas>(ShowHaztartasFrm(nullptr, ServiceUserID, h, false));
    QApplication::processEvents();
    EXPECT_TRUE(service->btnSzerepkor->isVisible());
}

TEST_P(HaztartasWindowOnBothEnginesTest, MemberChangesRecountOnlyInTheWelfareProgram)
{
    const int anna = addUgyfel(QStringLiteral("Kiss"), QStringLiteral("Anna"));
    // This client gets the role of a child's spouse or partner. The expected "2|1" shows that this
    // role counts among the children.
    const int meny = addUgyfel(QStringLiteral("Kiss"), QStringLiteral("Menye"));
    for (int type : {15, 14}) {
        SCOPED_TRACE(type);
        programIdentity().ProgramType = type;
        ScriptedMessageBoxes boxes({IDYES});
        // The stored counts of 5 and 5 fit no state of this household, which has at most two
        // members. An untouched "5|5" can therefore not be mistaken for a recount.
        const int h = addHaztartas(true, 5, 5);
        addTag(h, anna);
        // Makes sure that this client belongs nowhere when the round starts, since an existing
        // membership would bring up the question about moving and spoil the list of messages.
        exec(QStringLiteral("DELETE FROM SzeTag WHERE TagID = ?"), {meny});
        auto w = open(h);
        addMember(w.get(), meny, szerepkor(QStringLiteral("Gyermek házastársa/élettársa")));
        EXPECT_FALSE(w->quDetail->isEditing());
        EXPECT_EQ(szamok(h), type == 14 ? QStringLiteral("2|1") : QStringLiteral("5|5"));
        // Removing both members: asked each time; the household leaves the list.
        for (int tag : {meny, anna}) {
            // Either member's row will do for reaching the household, so its id is enough. Both
            // rows are chosen anew in every pass because the previous removal changed the lists.
            ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("HaztartasID"), h));
            ASSERT_TRUE(chooseRowByKeys(w->dbgDetail, w->quDetail, QStringLiteral("TagID"), tag));
            boxes.addAnswer(IDYES);
            trigger(w.get(), w->aDeleteDetailDS);
        }
        // The two removal questions are the whole list, which also shows that adding the member
        // before them raised no message.
        EXPECT_EQ(shownTexts(boxes), (QStringList{TagTorles, TagTorles}));
        EXPECT_EQ(boxes.shown().first().buttons, MB_YESNO);
        EXPECT_EQ(haztartasa(anna), 0);
        // findRow gives -1 when nothing matches. The list is built from members, so a household
        // without any has no row, while its own record remains and is still read by the next
        // check.
        EXPECT_EQ(w->quMaster->findRow(QStringLiteral("HaztartasID"), h), -1);
        EXPECT_EQ(szamok(h), type == 14 ? QStringLiteral("0|0") : QStringLiteral("5|5"));
    }
}

TEST_P(HaztartasWindowOnBothEnginesTest, HouseholdDataAreSavedAndAHouseholdIsDeletedByItsMembers)
{
    ScriptedMessageBoxes boxes({IDYES});
    // The 9 and 9 are wrong on purpose. With two members, one of them in the child role, a recount
    // must turn them into "2|1".
    const int h = addHaztartas(true, 9, 9);
    const int masik = addHaztartas();
    const int anna = addUgyfel(QStringLiteral("Kiss"), QStringLiteral("Anna"));
    const int bela = addUgyfel(QStringLiteral("Kiss"), QStringLiteral("Béla"));
    const int cecil = addUgyfel(QStringLiteral("Nagy"), QStringLiteral("Cecil"));
    addTag(h, anna, szerepkor(QStringLiteral("Gyermek")));
    addTag(h, bela);
    addTag(masik, cecil);
    auto w = open(h);
    // The upper list offers no insert for a household, even to the administrator used here.
    EXPECT_FALSE(w->CanInsert());
    EXPECT_FALSE(w->btnKomfort->isEnabled());
    trigger(w.get(), w->aEditDS);
    EXPECT_TRUE(w->btnKomfort->isEnabled());
    EXPECT_TRUE(w->btnCsaladiOsszetetel->isEnabled());
    ASSERT_TRUE(enterField(w->quMaster, QStringLiteral("Alapterulet"), 74));
    // An invalid variant empties the field, so the save also has to accept a household without a
    // comfort level.
    ASSERT_TRUE(enterField(w->quMaster, QStringLiteral("Komfort"), QVariant()));
    trigger(w.get(), w->aPostDS);
    EXPECT_FALSE(w->quMaster->isEditing());
    EXPECT_EQ(value(QStringLiteral("SELECT Alapterulet FROM SzeHaztartas WHERE HaztartasID = ?"), {h}).toInt(), 74);
    EXPECT_EQ(szamok(h), QStringLiteral("2|1")) << "saving the household recounts";
    // The floor area of the other household was never set and reads as 0. A value of 74 here would
    // mean that the update reached beyond the edited household.
    EXPECT_EQ(value(QStringLiteral("SELECT Alapterulet FROM SzeHaztartas WHERE HaztartasID = ?"), {masik}).toInt(), 0);

    // Deleting the household removes its member rows only.
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("HaztartasID"), h));
    // Drops the boxes recorded so far, so that the comparison after the delete covers that step
    // alone.
    boxes.clear();
    trigger(w.get(), w->aDeleteDS);
    EXPECT_EQ(shownTexts(boxes), QStringList{QStringLiteral("Törli a rekordot?")});
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM SzeTag WHERE HaztartasID = ?"), {h}).toInt(), 0);
    // The household's own record survives with no members. That is enough to take it off the list,
    // which is checked last.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM SzeHaztartas WHERE HaztartasID = ?"), {h}).toInt(), 1);
    EXPECT_EQ(haztartasa(cecil), masik);
    EXPECT_EQ(names(w->quMaster, "TagNeve"), QStringList{QStringLiteral("Nagy Cecil")});
}

TEST_P(HaztartasWindowTest, OpenAndPickFunctionsStandOnTheHousehold)
{
    const int h1 = addHaztartas();
    const int h2 = addHaztartas();
    const int anna = addUgyfel(QStringLiteral("Kiss"), QStringLiteral("Anna"));
    const int bela = addUgyfel(QStringLiteral("Nagy"), QStringLiteral("Béla"));
    const int cecil = addUgyfel(QStringLiteral("Nagy"), QStringLiteral("Cecil"));
    addTag(h1, anna);
    addTag(h2, bela);
    addTag(h2, cecil);

    // The picker on a value: positioned on it; OK hands back the current row's household.
    {
        // The variant works both ways: it tells the dialog where to stand and receives the
        // household of the row that is current at OK.
        QVariant value = h2;
        WindowDriver driver;
        // The handler has to be registered before the dialog is opened, because the call does not
        // return until the dialog is closed and it is the handler that triggers OK.
        driver.on<TfrmHaztartas>([&](TfrmHaztartas &f) {
            EXPECT_EQ(f.quMaster->fieldByName(QStringLiteral("HaztartasID"))->asInteger(), h2);
            EXPECT_TRUE(f.plMaster->isVisible());
            f.actOK->trigger();
        });
        EXPECT_EQ(ShowHaztartasDlg(nullptr, m_admin, QStringLiteral("HaztartasID"), value, true), IDOK);
        EXPECT_EQ(value.toInt(), h2);
    }
    // Without the master selection only the household's members show and households stay.
    {
        // Here the upper list is hidden, so the value alone decides which household is shown. The
        // handler chooses no row, and the same id must come back.
        QVariant value = h2;
        WindowDriver driver;
        driver.on<TfrmHaztartas>([&](TfrmHaztartas &f) {
            EXPECT_FALSE(f.plMaster->isVisible());
            EXPECT_FALSE(f.CanModify());
            EXPECT_FALSE(f.CanDelete());
            EXPECT_FALSE(f.aAtkoltozes->isVisible());
            EXPECT_EQ(column(f.quDetail, QStringLiteral("Nev")),
                      (QStringList{QStringLiteral("Nagy Béla"), QStringLiteral("Nagy Cecil")}));
            f.actOK->trigger();
        });
        EXPECT_EQ(ShowHaztartasDlg(nullptr, m_admin, QStringLiteral("HaztartasID"), value, false), IDOK);
        EXPECT_EQ(value.toInt(), h2);
    }
    // The picker bound to a field writes the chosen household into it.
    {
        Dataset mem;
        mem.addField(QStringLiteral("HaztartasID"), FieldKind::Integer);
        mem.createDataSet();
        mem.append();
        mem.fieldByName(QStringLiteral("HaztartasID"))->setValue(h1);
        // Posting takes the dataset out of insert state. The dialog must therefore start the edit
        // itself before it can write the field.
        mem.post();
        WindowDriver driver;
        driver.on<TfrmHaztartas>([&](TfrmHaztartas &f) {
            EXPECT_EQ(f.quMaster->fieldByName(QStringLiteral("HaztartasID"))->asInteger(), h1);
            ASSERT_TRUE(chooseRowByKeys(f.dbgMaster, f.quMaster, QStringLiteral("HaztartasID"), h2));
            f.actOK->trigger();
        });
        EXPECT_EQ(ShowHaztartasDlg(nullptr, m_admin, QStringLiteral("HaztartasID"),
                                   mem.fieldByName(QStringLiteral("HaztartasID"))),
                  IDOK);
        // The state is still Edit after OK: the picker changes the field and leaves saving or
        // cancelling to its caller.
        EXPECT_EQ(mem.state(), DatasetState::Edit);
        EXPECT_EQ(mem.fieldByName(QStringLiteral("HaztartasID"))->asInteger(), h2);
    }
}

TEST_P(HaztartasWindowTest, TheMoveActionReloadsAfterOkAndThePrintIsNotThereYet)
{
    ScriptedMessageBoxes boxes;
    const int h = addHaztartas();
    const int anna = addUgyfel(QStringLiteral("Kiss"), QStringLiteral("Anna"));
    addTag(h, anna);
    auto w = open(h);
    QList<int> called;
    int result = IDCANCEL;
    // The result is captured by reference, so one closure answers Cancel at the first click and OK
    // at the second. The owner and the id show which window asked and for which household.
    TfrmHaztartas::Atkoltoztetes = [&](QWidget *owner, int id) {
        EXPECT_EQ(owner, w.get());
        called << id;
        return result;
    };
    EXPECT_TRUE(w->btnAtkoltozes->isEnabled());
    w->btnAtkoltozes->click();
    // This member is written straight to the database, so the window can learn of it only by
    // reading again. The count stays at 1 until the second click ends with OK, then becomes 2.
    const int bela = addUgyfel(QStringLiteral("Kiss"), QStringLiteral("Béla"));
    addTag(h, bela);
    EXPECT_EQ(w->quMaster->recordCount(), 1) << "Cancel reads nothing";
    result = IDOK;
    w->btnAtkoltozes->click();
    EXPECT_EQ(called, (QList<int>{h, h}));
    EXPECT_EQ(w->quMaster->recordCount(), 2);
    // The household sheet prints from here.
    EXPECT_TRUE(w->APrint->isEnabled());
    EXPECT_TRUE(w->btnPrint->isEnabled());
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_P(HaztartasWindowTest, OpensOnTheHouseholdAndKeepsTheLayoutRule)
{
    const int h1 = addHaztartas();
    const int h2 = addHaztartas();
    const int anna = addUgyfel(QStringLiteral("Kiss"), QStringLiteral("Anna"));
    const int bela = addUgyfel(QStringLiteral("Nagy"), QStringLiteral("Béla"));
    addTag(h1, anna);
    addTag(h2, bela);
    auto w = open(h2);
    EXPECT_EQ(w->quMaster->fieldByName(QStringLiteral("HaztartasID"))->asInteger(), h2);

    w->resize(900, 700);
    QApplication::processEvents();
    // Half of what the bottom bars leave, unless the household part needs more to show whole.
    const int half = (w->height() - 3 * w->plDetailBottom->height()) / 2;
    // The splitter takes its sizes when the layout is applied, which may come after the resize, so
    // the value is polled.
    EXPECT_EVENTUALLY_EQ(w->splitMasterDetail->sizes().value(0),
                         std::max(half, w->splitMasterDetail->widget(0)->minimumHeight()));
}

TEST_P(HaztartasWindowTest, CodeListButtonsPickWithRight23IntoTheEditedRow)
{
    ScriptedMessageBoxes boxes;
    const int h = addHaztartas();
    const int anna = addUgyfel(QStringLiteral("Kiss"), QStringLiteral("Anna"));
    addTag(h, anna);
    exec(QStringLiteral("INSERT INTO SzeHaztartasKomfort (MEGNEVEZES) VALUES ('összkomfortos')"));
    // The insert leaves the id to the database, so it is read back by the name.
    const int komfort = value(QStringLiteral("SELECT ID FROM SzeHaztartasKomfort WHERE MEGNEVEZES = 'összkomfortos'"))
                            .toInt();
    const int berleti = lakHasznalat(QStringLiteral("bérleti"));
    auto w = open(h);
    QStringList tables;
    WindowDriver driver;
    // One handler serves both code tables and recognises them by the table name. The ids of the
    // two tables are independent and may coincide, hence the row is chosen according to the table.
    driver.on<TfrmKodTablak>([&](TfrmKodTablak &f) {
        tables << f.TableName();
        EXPECT_EQ(f.Tag(), 23);
        const bool komfortos = f.TableName() == QLatin1String("SzeHaztartasKomfort");
        ASSERT_TRUE(chooseRowByKeys(f.dbgMaster, f.quMaster, QStringLiteral("ID"), komfortos ? komfort : berleti));
        f.actOK->trigger();
    });
    // Household buttons while the household is edited, the dwelling-use button while a member is.
    EXPECT_FALSE(w->btnKomfort->isEnabled());
    EXPECT_FALSE(w->btnLakHasznalat->isEnabled());
    trigger(w.get(), w->aEditDS);
    // A click on a disabled button does nothing in Qt, so the household must be in editing before
    // the picker can open.
    w->btnKomfort->click();
    // The pick first lands in the edited row alone; the stored value is checked after the post.
    EXPECT_EQ(w->quMaster->fieldByName(QStringLiteral("Komfort"))->asInteger(), komfort);
    trigger(w.get(), w->aPostDS);
    EXPECT_EQ(value(QStringLiteral("SELECT Komfort FROM SzeHaztartas WHERE HaztartasID = ?"), {h}).toInt(), komfort);
    trigger(w.get(), w->aEditDetailDS);
    w->btnLakHasznalat->click();
    EXPECT_EQ(w->quDetail->fieldByName(QStringLiteral("LakHasznalatID"))->asInteger(), berleti);
    trigger(w.get(), w->aPostDetailDS);
    EXPECT_EQ(value(QStringLiteral("SELECT LakHasznalatID FROM SzeTag WHERE TagID = ?"), {anna}).toInt(), berleti);
    // Records the order as well as the number of pickers: the comfort table for the household,
    // then the dwelling use for the member.
    EXPECT_EQ(tables, (QStringList{QStringLiteral("SzeHaztartasKomfort"), QStringLiteral("SzeLakHasznalat")}));
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shown().value(0).text.toStdString();
}

// GoogleTest keeps parameterized tests by suite name, so the fixture and its alias each need a
// registration. Without one, the tests under that name would not be run.
KALVORA_WINDOW_TEST_SUITE(HaztartasWindowTest);
KALVORA_DB_TEST_SUITE(HaztartasWindowOnBothEnginesTest);
