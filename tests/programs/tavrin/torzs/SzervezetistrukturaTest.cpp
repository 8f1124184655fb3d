// The organisation structure: units "Hivatal" (with the sub-unit "Pénzügy", which has a member)
// and "Iskola" at the top. Deleting, the parents of new units, members with their program user
// and substitute, the tree search, and the edit modes of the two sides.

#include "tests/common/administration/RegisterTestSupport.h"
#include "tests/support/TestGrid.h"

#include "common/ui/administration/Dolgozo.h"
#include "common/model/base/ProgramIdentity.h"
#include "registry/model/numbering/IktatoRoutines.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "registry/ui/registers/Szervezetistruktura.h"
#include "tests/support/TestText.h"
#include "tests/support/TestWait.h"
#include "tests/support/TestFields.h"

#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

using namespace admintest;

// Works the organisation window on a small seeded tree: helpers select a unit, trigger the
// window's commands and read back ids and parents by SQL. Selecting a tree node moves the quTree
// dataset, and quMaster then holds the members of that unit, so a test calls go before it looks at
// either side. The window recalculates its buttons in UpdateActions, which the helpers call by
// hand before they trigger or check anything. Message boxes are answered from a script, and a
// box's text often serves as the proof of which check refused.
class SzervezetistrukturaTest : public RegisterTest {
protected:
    void SetUp() override
    {
        RegisterTest::SetUp();
        // The lines below need the database that the base class prepares, which is missing after a
        // skip or failure.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Points the per-user data directory at a temporary one, so that the tests neither read
        // nor change the real user's files.
        qputenv("XDG_DATA_HOME", m_data.path().toUtf8());
        fillProgramIdentity(*findProgramConstants(str("tavrin")));
        registerIktatoRoutines();
        // "Hivatal" has to exist first: the next INSERT takes its parent id from a SELECT, which
        // would insert nothing without it.
        exec(str("INSERT INTO IktSzervEgyseg (SzervprnID, SzervNev) VALUES (0, 'Hivatal')"));
        exec(str("INSERT INTO IktSzervEgyseg (SzervprnID, SzervNev) SELECT SzervID, 'Pénzügy' FROM IktSzervEgyseg "
                 "WHERE SzervNev = 'Hivatal'"));
        exec(str("INSERT INTO IktSzervEgyseg (SzervprnID, SzervNev) VALUES (0, 'Iskola')"));
        // The only one of the three with a program user, which lets the member tests tell a copied
        // user from a missing one.
        exec(str("INSERT INTO Dolgozo (DolgozoNev, TipusID, UserID) VALUES ('Kiss Anna', 1, ?)"), {m_admin});
        exec(str("INSERT INTO Dolgozo (DolgozoNev, TipusID) VALUES ('Nagy Béla', 1)"));
        exec(str("INSERT INTO Dolgozo (DolgozoNev, TipusID) VALUES ('Ács Cecil', 1)"));
        // Gives "Pénzügy" a member but no sub-unit, so it is blocked from deletion for another
        // reason than "Hivatal". The ids are looked up by name, hence after the inserts above.
        exec(str("INSERT INTO IktSzervDolgozo (SzervID, DolgozoID, UserID) VALUES (?, ?, ?)"),
             {szerv(str("Pénzügy")), dolgozo(str("Kiss Anna")), m_admin});
    }
    void TearDown() override
    {
        // Unset so that later tests in the process do not inherit a directory that disappears with
        // this fixture.
        qunsetenv("XDG_DATA_HOME");
        RegisterTest::TearDown();
    }

    // Returns 0 when no unit has the name, which the tests use as proof that a unit is gone or
    // still there.
    qint64 szerv(const QString &nev)
    {
        return value(str("SELECT SzervID FROM IktSzervEgyseg WHERE SzervNev = ?"), {nev}).toLongLong();
    }
    qint64 dolgozo(const QString &nev)
    {
        return value(str("SELECT DolgozoID FROM Dolgozo WHERE DolgozoNev = ?"), {nev}).toLongLong();
    }
    // The id of the unit's parent, 0 for a unit at the top.
    qint64 szulo(const QString &nev)
    {
        return value(str("SELECT SzervprnID FROM IktSzervEgyseg WHERE SzervNev = ?"), {nev}).toLongLong();
    }
    FormPtr<TfrmSzervezetistruktura> open() { return openForm(ShowSzervezetistrukturaFrm(nullptr, m_admin, true)); }
    // The search walks the tree by keys and ignores the node it is handed: it looks at the
    // dataset's current record, so it also proves that quTree follows the selection. On failure
    // the ASSERT leaves this helper only, and the calling test goes on.
    static void go(TfrmSzervezetistruktura &w, const QString &nev)
    {
        ASSERT_TRUE(findNodeByKeys(w.Treemaster, [&](const QTreeWidgetItem *) {
            return w.quTree->fieldByName(str("SzervNev"))->asString() == nev;
        }));
        w.UpdateActions();
    }
    static QString current(const TfrmSzervezetistruktura &w)
    {
        return w.Treemaster->currentItem() ? w.Treemaster->currentItem()->text(0) : QString();
    }
    // A new unit by one of the commands, named and saved.
    static void newUnit(TfrmSzervezetistruktura &w, QAction *command, const QString &nev)
    {
        // Triggering a disabled action does nothing, so its state is brought up to date first.
        w.UpdateActions();
        command->trigger();
        // Without this stop a command that failed to start an insert would let the name be typed
        // over the current unit.
        ASSERT_EQ(w.quTree->state(), DatasetState::Insert);
        retype(w.edSzervNev, nev);
        // The dataset has changed from browsing to inserting, so the save command's state is
        // recalculated as well.
        w.UpdateActions();
        w.actTreePost->trigger();
        ASSERT_EQ(w.quTree->state(), DatasetState::Browse);
    }

    // Removes its directory when the fixture is destroyed, which is after the test's windows are
    // gone.
    QTemporaryDir m_data;
};

using SzervezetistrukturaOnBothEnginesTest = SzervezetistrukturaTest;

TEST_P(SzervezetistrukturaOnBothEnginesTest, UnitsWithSubUnitsOrMembersAreNotDeleted)
{
    auto w = open();
    EXPECT_EQ(w->windowTitle(), str("Szervezeti egységek"));
    EXPECT_EQ(current(*w), str("Hivatal"));
    // A unit and whether the window should offer to delete it.
    struct Eset {
        const char *unit;
        bool torles;
    };
    // "Hivatal" has a sub-unit, "Pénzügy" has a member, and "Iskola" has neither.
    for (const Eset &e : {Eset{"Hivatal", false}, Eset{"Pénzügy", false}, Eset{"Iskola", true}}) {
        SCOPED_TRACE(e.unit);
        go(*w, str(e.unit));
        EXPECT_EQ(current(*w), str(e.unit));
        EXPECT_EQ(w->btnTreeDelete->isVisibleTo(w.get()), e.torles);
    }
    {
        ScriptedMessageBoxes boxes;
        go(*w, str("Hivatal"));
        // The button is hidden for this unit, so the method is called directly to reach its own
        // check. The single message shows that it refuses before asking for confirmation.
        w->TreeDelete();
        EXPECT_EQ(texts(boxes), QStringList{str("A kiválasztott szervezetnek van alszervezete !")});
        EXPECT_NE(szerv(str("Hivatal")), 0);
    }
    // A unit a book refers to: the database refuses.
    exec(str("INSERT INTO IktIktatoKonyv (IKNev, IKEv, SzervID) VALUES ('Könyv', 2026, ?)"), {szerv(str("Iskola"))});
    {
        // Yes lets the deletion go on to the database, where the book inserted above still refers
        // to the unit.
        ScriptedMessageBoxes boxes({IDYES});
        go(*w, str("Iskola"));
        w->TreeDelete();
        EXPECT_EQ(texts(boxes), (QStringList{str("Törli a rekordot?"), str("A rekord nem törölhető!")}));
        EXPECT_NE(szerv(str("Iskola")), 0);
    }
    // The book goes, so that the next refusal can come only from the sub-unit.
    exec(str("DELETE FROM IktIktatoKonyv"));
    // A sub-unit added meanwhile: the deletion's own check refuses it as the window does.
    {
        QStringList shown;
        // A handler of its own is needed because the sub-unit must appear after the question is
        // asked and before the deletion runs. It is added at the first box only; the second box is
        // the refusal and must not add another.
        const MessageBoxHandler previous = setMessageBoxHandler([&](const MessageBoxRequest &r) {
            shown << r.text;
            if (shown.size() == 1)
                exec(str("INSERT INTO IktSzervEgyseg (SzervprnID, SzervNev) VALUES (?, 'Tagozat')"),
                     {szerv(str("Iskola"))});
            return IDYES;
        });
        w->TreeDelete();
        // The handler holds a reference to the local list shown, so it has to be replaced before
        // this block ends.
        setMessageBoxHandler(previous);
        EXPECT_EQ(shown, (QStringList{str("Törli a rekordot?"), str("A kiválasztott szervezetnek van alszervezete !")}));
        EXPECT_NE(szerv(str("Iskola")), 0);
        // Left in place, the sub-unit would make the last block fail as well.
        exec(str("DELETE FROM IktSzervEgyseg WHERE SzervNev = 'Tagozat'"));
    }
    {
        ScriptedMessageBoxes boxes({IDNO});
        w->TreeDelete();
        EXPECT_NE(szerv(str("Iskola")), 0);
    }
    {
        ScriptedMessageBoxes boxes({IDYES});
        // Nothing blocks the unit any more, so this time the deletion goes through the visible
        // button.
        w->btnTreeDelete->click();
        EXPECT_EQ(texts(boxes), QStringList{str("Törli a rekordot?")});
        EXPECT_EQ(szerv(str("Iskola")), 0);
        EXPECT_EQ(w->Treemaster->nodeOfKey(QString::number(szerv(str("Iskola")))), nullptr);
        EXPECT_EQ(current(*w), str("Hivatal"));
        // "Hivatal" alone remains at the top; "Pénzügy" lies under it and is not counted.
        EXPECT_EQ(w->Treemaster->topLevelItemCount(), 1);
    }
}

TEST_P(SzervezetistrukturaOnBothEnginesTest, ThePlainNewTakesTheParentOfTheLastNewCommand)
{
    auto w = open();
    {
        // Before either command: a top unit.
        ScriptedMessageBoxes boxes;
        newUnit(*w, w->aTreeUj, str("Anyakönyv"));
        EXPECT_EQ(szulo(str("Anyakönyv")), 0);
        go(*w, str("Hivatal"));
        // The sub-unit command takes the selected unit as the parent.
        newUnit(*w, w->aUjAlszervezet, str("Jegyzői iroda"));
        EXPECT_EQ(szulo(str("Jegyzői iroda")), szerv(str("Hivatal")));
        // The plain command is given while "Pénzügy" is selected, yet the new unit lands under
        // "Hivatal", the parent used by the sub-unit command before it. The selected unit does not
        // become the parent.
        go(*w, str("Pénzügy"));
        newUnit(*w, w->aTreeUj, str("Titkárság"));
        EXPECT_EQ(szulo(str("Titkárság")), szerv(str("Hivatal")));
        EXPECT_EQ(current(*w), str("Titkárság"));
        // The top-level command sets the remembered parent back to 0, which the plain command
        // after it picks up.
        newUnit(*w, w->aUjSzervezet, str("Óvoda"));
        EXPECT_EQ(szulo(str("Óvoda")), 0);
        newUnit(*w, w->aTreeUj, str("Bölcsőde"));
        EXPECT_EQ(szulo(str("Bölcsőde")), 0);
        EXPECT_TRUE(texts(boxes).isEmpty()) << texts(boxes).join(QLatin1Char('|')).toStdString();
    }
    // A unit needs its name.
    ScriptedMessageBoxes boxes;
    w->aTreeUj->trigger();
    w->actTreePost->trigger();
    // The refused save leaves the record open for correction, and it takes the cancel below to end
    // it.
    EXPECT_EQ(w->quTree->state(), DatasetState::Insert);
    EXPECT_FALSE(boxes.shown().isEmpty());
    w->actTreeCancel->trigger();
    // Three seeded units and five saved ones; the cancelled one left no row.
    EXPECT_EQ(value(str("SELECT COUNT(*) FROM IktSzervEgyseg")).toInt(), 8);
}

TEST_P(SzervezetistrukturaOnBothEnginesTest, MembersTakeTheirUserAndNeverSubstituteThemselves)
{
    auto w = open();
    go(*w, str("Iskola"));
    ASSERT_TRUE(w->quMaster->isActive());
    EXPECT_EQ(w->quMaster->recordCount(), 0);
    // The member, the substitute and whether the save should succeed.
    struct Eset {
        const char *tag;
        const char *helyettes;
        bool ment;
    };
    // "Nagy Béla" is refused as his own substitute and then accepted with another one, so the
    // refused attempt must have left nothing behind. That makes two stored members in the end.
    for (const Eset &e : {Eset{"Nagy Béla", "Nagy Béla", false}, Eset{"Nagy Béla", "Kiss Anna", true},
                          Eset{"Kiss Anna", "Ács Cecil", true}}) {
        SCOPED_TRACE(std::string(e.tag) + "/" + (e.helyettes ? e.helyettes : "-"));
        ScriptedMessageBoxes boxes;
        w->UpdateActions();
        w->aInsertDS->trigger();
        ASSERT_TRUE(enterField(w->quMaster, str("DolgozoID"), dolgozo(str(e.tag))));
        if (e.helyettes) {
            ASSERT_TRUE(enterField(w->quMaster, str("HelyetesID"), dolgozo(str(e.helyettes))));
        }
        w->UpdateActions();
        // The tree is locked while a member is being entered, since moving to another unit would
        // change the member list under the open record.
        EXPECT_FALSE(w->Treemaster->isEnabled());
        press(w.get(), w->cbDolgozoID, Qt::Key_F7);
        if (!e.ment) {
            EXPECT_EQ(texts(boxes), QStringList{str("Nem lehet ugyanaz a dolgozó és a helyettesítő neve!")});
            w->UpdateActions();
            // The refused record is still open and has to be dropped before the next round can
            // insert.
            w->aCancelDS->trigger();
        } else {
            EXPECT_TRUE(texts(boxes).isEmpty()) << texts(boxes).join(QLatin1Char('|')).toStdString();
        }
        EXPECT_TRUE(w->Treemaster->isEnabled());
    }
    const qint64 iskola = szerv(str("Iskola"));
    EXPECT_EQ(value(str("SELECT COUNT(*) FROM IktSzervDolgozo WHERE SzervID = ?"), {iskola}).toInt(), 2);
    // No program user: the member belongs to no user's units.
    EXPECT_TRUE(value(str("SELECT UserID FROM IktSzervDolgozo WHERE SzervID = ? AND DolgozoID = ?"),
                      {iskola, dolgozo(str("Nagy Béla"))})
                    .isNull());
    // The user comes from the staff record: "Kiss Anna" was seeded with one, "Nagy Béla" was not.
    EXPECT_EQ(value(str("SELECT UserID FROM IktSzervDolgozo WHERE SzervID = ? AND DolgozoID = ?"),
                    {iskola, dolgozo(str("Kiss Anna"))})
                  .toInt(),
              m_admin);
    // With members the unit offers no "Törlés".
    w->quTree->refresh();
    go(*w, str("Iskola"));
    EXPECT_FALSE(w->btnTreeDelete->isVisibleTo(w.get()));
    // Sorting by the substitute's name.
    w->SetMasterSort(3);
    w->RefreshMaster();
    EXPECT_EQ(column(w->quMaster, str("helyetesneve")), (QStringList{str("Ács Cecil"), str("Kiss Anna")}));
    w->SetMasterSort(-3);
    w->RefreshMaster();
    EXPECT_EQ(column(w->quMaster, str("helyetesneve")), (QStringList{str("Kiss Anna"), str("Ács Cecil")}));
}

TEST_P(SzervezetistrukturaTest, TheSearchFindsTheFirstUnitBeginningWithTheText)
{
    auto w = open();
    EXPECT_EQ(w->timTree->interval(), 1000);
    w->edTreeSzervNev->setFocus();
    type(w->edTreeSzervNev, str("pé"));
    // Typing only starts the timer, so the result is waited for. The lower-case "pé" finds
    // "Pénzügy".
    EXPECT_EVENTUALLY_EQ(current(*w), str("Pénzügy"));
    EXPECT_EQ(w->quTree->fieldByName(str("SzervNev"))->asString(), str("Pénzügy"));
    w->btnTreeFilterClear->click();
    EXPECT_TRUE(w->edTreeSzervNev->text().isEmpty());
    // Without regard to accents, and a saved unit empties the search.
    type(w->edTreeSzervNev, str("isk"));
    // Called directly so as not to wait for the timer again.
    w->SearchString();
    EXPECT_EQ(current(*w), str("Iskola"));
    w->actTreeEdit->trigger();
    retype(w->edSzervNev, str("Iskola 2"));
    w->actTreePost->trigger();
    EXPECT_TRUE(w->edTreeSzervNev->text().isEmpty());
    // The renamed unit stays selected after the save.
    EXPECT_EQ(current(*w), str("Iskola 2"));
}

TEST_P(SzervezetistrukturaTest, WhileAUnitIsEditedTheMembersAndTheSearchWaitAndClosingAsks)
{
    auto w = open();
    go(*w, str("Pénzügy"));
    // Checked before the edit, so that its absence later can be put down to the edit.
    EXPECT_TRUE(w->btnTreeAppend->isVisibleTo(w.get()));
    w->actTreeEdit->trigger();
    ASSERT_EQ(w->quTree->state(), DatasetState::Edit);
    w->UpdateActions();
    EXPECT_FALSE(w->dbgMaster->isEnabled());
    EXPECT_FALSE(w->plTreeFilter->isEnabled());
    EXPECT_FALSE(w->Treemaster->isEnabled());
    EXPECT_FALSE(w->btnTreeAppend->isVisibleTo(w.get()));
    EXPECT_FALSE(w->btnTreeDelete->isVisibleTo(w.get()));
    EXPECT_FALSE(w->btnMasterAppend->isEnabled());
    EXPECT_FALSE(w->btnMasterEdit->isEnabled());
    {
        // No to the question keeps both the window and the open edit. Events are processed after
        // Close so that a delayed closing would have happened before visibility is checked.
        ScriptedMessageBoxes boxes({IDNO});
        w->Close();
        QApplication::processEvents();
        EXPECT_EQ(boxes.shown().size(), 1);
        EXPECT_TRUE(w->isVisible());
    }
    w->actTreeCancel->trigger();
    w->UpdateActions();
    EXPECT_TRUE(w->dbgMaster->isEnabled());
    EXPECT_TRUE(w->Treemaster->isEnabled());
    EXPECT_TRUE(w->plTreeFilter->isEnabled());
}

TEST_P(SzervezetistrukturaTest, TheStaffPickersWorkOnlyOnAnEditedMember)
{
    auto w = open();
    go(*w, str("Iskola"));
    // One handler serves both buttons, so the count tells the openings apart: the first picks the
    // member, the second the substitute.
    int shown = 0;
    WindowDriver driver;
    driver.on<TfrmDolgozo>([&](TfrmDolgozo &picker) {
        ++shown;
        EXPECT_TRUE(chooseRowByKeys(picker.dbgMaster, picker.quMaster, str("DolgozoNev"),
                                    shown == 1 ? str("Nagy Béla") : str("Kiss Anna")));
        picker.UpdateActions();
        picker.btnOK->click();
    });
    // Browsing: no picker.
    w->btnDolgozo->click();
    // The click while browsing must not have opened the picker; otherwise the names chosen below
    // would be shifted by one.
    EXPECT_EQ(shown, 0);
    w->quMaster->append();
    w->btnDolgozo->click();
    w->btnHelyettes->click();
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(w->quMaster->fieldByName(str("DolgozoID"))->value().toLongLong(), dolgozo(str("Nagy Béla")));
    EXPECT_EQ(w->quMaster->fieldByName(str("HelyetesID"))->value().toLongLong(), dolgozo(str("Kiss Anna")));
    // The picker stores an id, and the combo box has to show the name that belongs to it.
    EXPECT_EQ(w->cbDolgozoID->displayText(), str("Nagy Béla"));
    // The half-entered member is dropped before the window is destroyed.
    w->quMaster->cancel();
}

KALVORA_WINDOW_TEST_SUITE(SzervezetistrukturaTest);
KALVORA_DB_TEST_SUITE(SzervezetistrukturaOnBothEnginesTest);
