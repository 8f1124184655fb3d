// The rights-group editor: who sees which groups and rights, default groups, grants saved
// with the group and when the list leaves a group, deleting, the picker; on both engines.

#include "RegisterTestSupport.h"

#include "common/ui/administration/JogCsoport.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/DBControls.h"
#include "tests/support/TestEvents.h"
#include "platform/ui/DBGrid.h"
#include "tests/support/TestGrid.h"

#include <QListWidget>
#include <QTabWidget>

using namespace admintest;

// The tests rely on fixed group numbers: 2 is Adminisztrátorok, 3 Felhasználók and 4 Kiemelt
// felhasználók. They press keys and tick items as a user would, then read the tables directly to
// see what was written.
class JogCsoportTest : public RegisterTest {
protected:
    // The returned pointer owns the window: letting go of it closes the window, and that writes
    // ticks still waiting.
    FormPtr<TfrmJogCsoport> open(int user)
    {
        return openForm(CreateForm<TfrmJogCsoport>(nullptr, user, 0, FormStyleMDIChild));
    }

    static QStringList items(QListWidget *list, bool checkedOnly = false)
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            if (!checkedOnly || list->item(i)->checkState() == Qt::Checked)
                out << list->item(i)->text();
        return out;
    }

    // Finds a right by the JogID kept in the item's user data, not by its text or place. Gives
    // null for a right the window does not list.
    static QListWidgetItem *right(TfrmJogCsoport *w, int jogID)
    {
        for (int i = 0; i < w->clbJog->count(); ++i)
            if (w->clbJog->item(i)->data(Qt::UserRole).toInt() == jogID)
                return w->clbJog->item(i);
        return nullptr;
    }

    // "JogID" of the group's grants in a program type, ascending.
    QList<int> grants(const QVariant &group, int type = 14)
    {
        // Reads the table and not the window, so ticks not yet saved do not show. The sorting lets
        // the result be compared with a plain list.
        QSqlQuery q(conn());
        q.prepare(QStringLiteral("SELECT JogID FROM AdmJogCsop WHERE CsoportID=? AND TipusID=? ORDER BY JogID"));
        q.addBindValue(group);
        q.addBindValue(type);
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
        QList<int> out;
        while (q.next())
            out << q.value(0).toInt();
        return out;
    }

    // Gives a null value when no group has that name, which the tests use to show that a group is
    // gone or was never stored.
    QVariant groupID(const QString &name)
    {
        return value(QStringLiteral("SELECT CsoportID FROM AdmCsoport WHERE CsoportNev=?"), {name});
    }

    static void locateGroup(TfrmJogCsoport *w, const QString &name)
    {
        ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("CsoportNev"), name)) << name.toStdString();
        // Refreshes the actions at once, since the tests check or trigger them right after the
        // move.
        w->UpdateActions();
    }
};

// What reaches the engine (SQL text, transactions, locks, collation) also runs on PostgreSQL;
// the rest of the window runs on SQLite.
using JogCsoportOnBothEnginesTest = JogCsoportTest;

TEST_P(JogCsoportTest, OnlyAdministratorsSeeTheAdministratorsGroupOtherProgramsGroupsAndHiddenRights)
{
    // Three rows test the filters: a right with Visible 0 that the administrator sees and the
    // plain user does not, a group whose Modul is 2048, also shown to the administrator alone, and
    // a group with Visible 0 that not even the administrator gets.
    exec(QStringLiteral("INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (13050, 'Rejtett "
                        "jog', 14, 8192, 0)"));
    exec(QStringLiteral(
        "INSERT INTO AdmCsoport (CsoportNev, Modul, standard, Visible) VALUES ('Csak iktatás', 2048, 0, 1)"));
    exec(QStringLiteral(
        "INSERT INTO AdmCsoport (CsoportNev, Modul, standard, Visible) VALUES ('Láthatatlan', 8192, 0, 0)"));
    const int user = addPlainUser(QStringLiteral("kovacs"));
    grant(3, 2);
    ScriptedMessageBoxes boxes;
    {
        // Each window lives in its own block, so it is closed before the rights change and the
        // next one opens on the new state.
        auto w = open(user);
        EXPECT_FALSE(w->IsAdminUser());
        EXPECT_EQ(column(w->quMaster, QStringLiteral("CsoportNev")),
                  (QStringList{QStringLiteral("Felhasználók"), QStringLiteral("Kiemelt felhasználók"),
                               QStringLiteral("Rendszergazdák")}));
        EXPECT_FALSE(items(w->clbJog).contains(QStringLiteral("Rejtett jog")));
        EXPECT_TRUE(items(w->clbJog).contains(QStringLiteral("Dolgozók karbantartása")));
    }
    {
        auto w = open(m_admin);
        EXPECT_TRUE(w->IsAdminUser());
        EXPECT_EQ(column(w->quMaster, QStringLiteral("CsoportNev")),
                  (QStringList{QStringLiteral("Adminisztrátorok"), QStringLiteral("Csak iktatás"),
                               QStringLiteral("Felhasználók"), QStringLiteral("Kiemelt felhasználók"),
                               QStringLiteral("Rendszergazdák")}));
        EXPECT_TRUE(items(w->clbJog).contains(QStringLiteral("Rejtett jog")));
    }
    // Without right 2 the groups are read-only and the grants cannot be ticked.
    exec(QStringLiteral("DELETE FROM AdmJogCsop WHERE CsoportID=3"));
    {
        // The same user as in the first block, whose right 2 came through group 3 and has just
        // been deleted.
        auto w = open(user);
        w->UpdateActions();
        EXPECT_FALSE(w->aInsertDS->isVisible());
        EXPECT_FALSE(w->aEditDS->isVisible());
        EXPECT_FALSE(w->aDeleteDS->isVisible());
        EXPECT_FALSE(w->clbJog->isEnabled());
    }
    EXPECT_TRUE(boxes.shown().isEmpty()) << texts(boxes).join(QLatin1Char('|')).toStdString();
}

TEST_P(JogCsoportTest, DefaultGroupsKeepTheirRecordButTheirGrantsAndProgramsChange)
{
    // Right 1 is granted for this program, type 14 by default, and right 4 for type 12. The list
    // ticks only the first, and the later save must leave the second alone.
    grant(3, 1);
    grant(3, 4, 12);
    ScriptedMessageBoxes boxes;
    auto w = open(m_admin);
    locateGroup(w.get(), QStringLiteral("Felhasználók"));
    EXPECT_EQ(w->pageMaster->currentWidget(), w->TSAdat);
    // The answer depends on the page: a default group cannot be changed here on the name page, but
    // CanModify turns true on the TSModul page below. Deleting stays refused on both.
    EXPECT_FALSE(w->CanModify());
    EXPECT_FALSE(w->CanDelete());
    EXPECT_FALSE(w->aEditDS->isVisible());
    EXPECT_EQ(items(w->clbJog, true), QStringList{QStringLiteral("Felhasználók karbantartása")});

    // Grants: ticked in the list, written when the list moves to another group.
    ASSERT_TRUE(w->clbJog->isEnabled());
    // A disabled action ignores trigger, so the states are brought up to date first. Clearing the
    // list drops right 1, and the two ticks then make the new set 4 and 1001.
    w->UpdateActions();
    w->aUnselectList->trigger();
    tickItem(right(w.get(), 4), true);
    tickItem(right(w.get(), 1001), true);
    EXPECT_TRUE(w->GrantsChanged());
    EXPECT_EQ(grants(3), QList<int>{1}) << "nothing is written before the list leaves the group";
    locateGroup(w.get(), QStringLiteral("Rendszergazdák"));
    EXPECT_FALSE(w->GrantsChanged());
    EXPECT_EQ(grants(3), (QList<int>{4, 1001}));
    EXPECT_EQ(grants(3, 12), QList<int>{4}) << "other programs' grants stay";

    // The program set: modifiable on the "Modul" page, the name page hidden meanwhile.
    locateGroup(w.get(), QStringLiteral("Felhasználók"));
    ASSERT_TRUE(chooseTab(w->pageMaster, w->TSModul));
    w->UpdateActions();
    EXPECT_TRUE(w->CanModify());
    EXPECT_FALSE(w->CanDelete());
    EXPECT_FALSE(w->clbModul->isEnabled());
    press(w.get(), w->dbgMaster, Qt::Key_F3);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Edit);
    EXPECT_FALSE(w->pageMaster->isTabVisible(w->pageMaster->indexOf(w->TSAdat)));
    EXPECT_TRUE(w->clbModul->isEnabled());
    // An item's user data holds its number within Modul, so the line is found by 32 and not by its
    // place. Modul adds these numbers up: 30752 = 16384 + 8192 + 4096 + 2048 + 32, and without 32
    // the saved value is 30720.
    for (int i = 0; i < w->clbModul->count(); ++i)
        if (w->clbModul->item(i)->data(Qt::UserRole).toInt() == 32)
            tickLine(w->clbModul, i, false);
    press(w.get(), w->dbgMaster, Qt::Key_F7);
    EXPECT_EQ(w->quMaster->state(), DatasetState::Browse);
    EXPECT_EQ(value(QStringLiteral("SELECT Modul FROM AdmCsoport WHERE CsoportID=3")).toInt(), 30752 - 32);
    EXPECT_EQ(grants(3), (QList<int>{4, 1001}));

    // The administrators' own group keeps its reserved name when its programs are saved.
    locateGroup(w.get(), TfrmJogCsoport::AdminGroupName);
    // The reserved name is refused for a new group, so this save shows that the rule does not hit
    // the group that already has it.
    ASSERT_TRUE(chooseTab(w->pageMaster, w->TSModul));
    press(w.get(), w->dbgMaster, Qt::Key_F3);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Edit);
    press(w.get(), w->dbgMaster, Qt::Key_F7);
    EXPECT_EQ(w->quMaster->state(), DatasetState::Browse);
    EXPECT_TRUE(boxes.shown().isEmpty()) << texts(boxes).join(QLatin1Char('|')).toStdString();

    // Ticks still waiting are written when the window closes.
    locateGroup(w.get(), QStringLiteral("Kiemelt felhasználók"));
    tickItem(right(w.get(), 3), true);
    // Destroying the window is the step that writes; w is empty afterwards, so the check reads the
    // table.
    w.reset();
    EXPECT_EQ(grants(4), QList<int>{3});
}

TEST_P(JogCsoportOnBothEnginesTest, ANewGroupIsSavedWithItsGrantsInOneTransaction)
{
    // The right has to exist before the window opens, or the list would not offer it for the
    // failing save further down.
    exec(QStringLiteral("INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (13060, 'Eltűnő "
                        "jog', 14, 8192, 1)"));
    ScriptedMessageBoxes boxes;
    auto w = open(m_admin);
    press(w.get(), w->dbgMaster, Qt::Key_F2);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Insert);
    EXPECT_TRUE(items(w->clbJog, true).isEmpty());
    EXPECT_EQ(items(w->clbModul, true).size(), w->clbModul->count()) << "offered in every listed program";
    EXPECT_TRUE(w->clbJog->isEnabled());
    type(w->edCsoportNev, QStringLiteral("Ügyintézők"));
    tickItem(right(w.get(), 3), true);
    tickItem(right(w.get(), 4), true);
    press(w.get(), w->edCsoportNev, Qt::Key_F7);
    EXPECT_TRUE(boxes.shown().isEmpty()) << texts(boxes).join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(w->quMaster->state(), DatasetState::Browse);
    const QVariant id = groupID(QStringLiteral("Ügyintézők"));
    ASSERT_FALSE(id.isNull());
    EXPECT_EQ(w->quMaster->fieldByName(QStringLiteral("CsoportID"))->value().toInt(), id.toInt());
    EXPECT_EQ(value(QStringLiteral("SELECT Modul FROM AdmCsoport WHERE CsoportID=?"), {id}).toInt(), 30752);
    EXPECT_EQ(value(QStringLiteral("SELECT standard FROM AdmCsoport WHERE CsoportID=?"), {id}).toInt(), 0);
    EXPECT_EQ(grants(id), (QList<int>{3, 4}));
    EXPECT_EQ(items(w->clbJog, true).size(), 2);

    // A grant that cannot be written leaves no group behind, and the ticks wait for a retry.
    press(w.get(), w->dbgMaster, Qt::Key_F2);
    type(w->edCsoportNev, QStringLiteral("Hibás"));
    tickItem(right(w.get(), 13060), true);
    // Deleted behind the window's back: its list still holds the item, but the grant can no longer
    // be stored. The group row belongs to the same transaction, so it has to vanish as well.
    exec(QStringLiteral("DELETE FROM AdmJog WHERE JogID=13060"));
    press(w.get(), w->edCsoportNev, Qt::Key_F7);
    EXPECT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(w->quMaster->state(), DatasetState::Insert);
    EXPECT_TRUE(groupID(QStringLiteral("Hibás")).isNull());
    EXPECT_EQ(items(w->clbJog, true), QStringList{QStringLiteral("Eltűnő jog")});
    // Escape gives up both the record and its waiting ticks, so nothing is left to be written
    // later.
    press(w.get(), w->edCsoportNev, Qt::Key_Escape);
    EXPECT_EQ(w->quMaster->state(), DatasetState::Browse);
    EXPECT_FALSE(w->GrantsChanged());

    // Names: a taken name and the reserved name are refused.
    boxes.clear();
    press(w.get(), w->dbgMaster, Qt::Key_F2);
    type(w->edCsoportNev, QStringLiteral("Ügyintézők"));
    press(w.get(), w->edCsoportNev, Qt::Key_F7);
    EXPECT_EQ(texts(boxes), QStringList{QStringLiteral("A megadott adat már rögzítve lett!")});
    EXPECT_EQ(w->quMaster->state(), DatasetState::Insert);
    w->quMaster->cancel();
    // Renaming group 2 frees the reserved name in the table. The refusal that follows can then
    // only come from the rule on the name, not from the check for duplicates.
    exec(QStringLiteral("UPDATE AdmCsoport SET CsoportNev='Régi adminok' WHERE CsoportID=2"));
    boxes.clear();
    press(w.get(), w->dbgMaster, Qt::Key_F2);
    type(w->edCsoportNev, TfrmJogCsoport::AdminGroupName);
    press(w.get(), w->edCsoportNev, Qt::Key_F7);
    EXPECT_EQ(texts(boxes), QStringList{QStringLiteral("A \"Adminisztrátorok\" egy foglalt szó nem lehet felvinni!")});
    EXPECT_EQ(w->quMaster->state(), DatasetState::Insert);
    // The focus may arrive only after further events are handled, so it is awaited.
    EXPECT_EVENTUALLY_EQ(QApplication::focusWidget(), w->edCsoportNev);
    EXPECT_TRUE(groupID(TfrmJogCsoport::AdminGroupName).isNull());
    w->quMaster->cancel();
}

TEST_P(JogCsoportOnBothEnginesTest, DeletingRemovesTheGroupWithItsGrantsOrNothing)
{
    exec(QStringLiteral(
        "INSERT INTO AdmCsoport (CsoportNev, Modul, standard, Visible) VALUES ('Törlendő', 8192, 0, 1)"));
    exec(QStringLiteral(
        "INSERT INTO AdmCsoport (CsoportNev, Modul, standard, Visible) VALUES ('Használt', 8192, 0, 1)"));
    // Both numbers are read now, as the deleted group cannot be looked up by name afterwards.
    const QVariant torlendo = groupID(QStringLiteral("Törlendő"));
    const QVariant hasznalt = groupID(QStringLiteral("Használt"));
    grant(torlendo.toInt(), 3);
    // A second grant, in program type 12: deleting must take the grants of other programs too, so
    // the count below has no TipusID condition.
    grant(torlendo.toInt(), 3, 12);
    grant(hasznalt.toInt(), 3);
    const int user = addPlainUser(QStringLiteral("hasznal"));
    exec(QStringLiteral("UPDATE AdmUser SET CsoportID=? WHERE UserID=?"), {hasznalt, user});
    auto w = open(m_admin);
    {
        ScriptedMessageBoxes boxes({IDYES});
        locateGroup(w.get(), QStringLiteral("Törlendő"));
        EXPECT_TRUE(w->aDeleteDS->isEnabled());
        press(w.get(), w->dbgMaster, Qt::Key_F8);
        EXPECT_EQ(texts(boxes), QStringList{QStringLiteral("Törli a rekordot?")});
        EXPECT_TRUE(groupID(QStringLiteral("Törlendő")).isNull());
        EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM AdmJogCsop WHERE CsoportID=?"), {torlendo}).toInt(), 0);
        EXPECT_FALSE(column(w->quMaster, QStringLiteral("CsoportNev")).contains(QStringLiteral("Törlendő")));
    }
    {
        // Its users keep the group: nothing is deleted, the grants neither.
        ScriptedMessageBoxes boxes({IDYES, IDOK});
        locateGroup(w.get(), QStringLiteral("Használt"));
        press(w.get(), w->dbgMaster, Qt::Key_F8);
        EXPECT_EQ(texts(boxes),
                  (QStringList{QStringLiteral("Törli a rekordot?"), QStringLiteral("A rekord nem törölhető!")}));
        EXPECT_FALSE(groupID(QStringLiteral("Használt")).isNull());
        // The grants must survive too: losing them while the group stays would leave its users
        // without their rights.
        EXPECT_EQ(grants(hasznalt), QList<int>{3});
    }
    {
        ScriptedMessageBoxes boxes;
        for (const QString &name : {QStringLiteral("Felhasználók"), QStringLiteral("Rendszergazdák"),
                                    QStringLiteral("Kiemelt felhasználók")}) {
            locateGroup(w.get(), name);
            EXPECT_FALSE(w->aDeleteDS->isEnabled()) << name.toStdString();
        }
        // The list still stands on the last group of the loop. The key must do nothing there, not
        // even ask.
        press(w.get(), w->dbgMaster, Qt::Key_F8);
        EXPECT_TRUE(boxes.shown().isEmpty());
        EXPECT_FALSE(groupID(QStringLiteral("Kiemelt felhasználók")).isNull());
    }
}

TEST_P(JogCsoportTest, ThePickerWritesTheChosenGroupIntoTheCallersField)
{
    ScriptedMessageBoxes boxes;
    Dataset caller;
    caller.addField(QStringLiteral("CsoportID"), FieldKind::Integer);
    caller.createDataSet();
    // The new record is left unposted, as the picker writes into the caller's field while the
    // record is being edited.
    caller.append();
    // no control: the caller's record as the calling window holds it
    caller.fieldByName(QStringLiteral("CsoportID"))->setValue(1);
    WindowDriver driver;
    driver.on<TfrmJogCsoport>([&](TfrmJogCsoport &picker) {
        EXPECT_EQ(activeModal<TfrmJogCsoport>(), &picker);
        EXPECT_FALSE(picker.plJog->isVisibleTo(&picker));
        // The picker opens on the group the field already names, here 1; choosing Kiemelt
        // felhasználók makes it 4 once OK is clicked.
        EXPECT_EQ(picker.GetSelectedFieldValue().toInt(), 1);
        EXPECT_TRUE(chooseRowByKeys(picker.dbgMaster, picker.quMaster, QStringLiteral("CsoportNev"),
                                    QStringLiteral("Kiemelt felhasználók")));
        picker.UpdateActions();
        picker.btnOK->click();
    });
    // Returns only after the callback above has clicked OK, so the callback has to be registered
    // first.
    EXPECT_EQ(ShowJogCsoportDlg(nullptr, m_admin, 0, caller.fieldByName(QStringLiteral("CsoportID"))), IDOK);
    EXPECT_EQ(driver.seen, QStringList{QStringLiteral("TfrmJogCsoport")});
    EXPECT_EQ(caller.fieldByName(QStringLiteral("CsoportID"))->asInteger(), 4);
}

KALVORA_WINDOW_TEST_SUITE(JogCsoportTest);
KALVORA_DB_TEST_SUITE(JogCsoportOnBothEnginesTest);
