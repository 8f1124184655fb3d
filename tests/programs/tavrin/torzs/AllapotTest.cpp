// The main-number and sub-number state windows: the key of a new state (also when two
// workstations save at once), each flag box writing its own column, the signal colour stored and
// painted, and a state in use that cannot be deleted.

#include "tests/common/administration/AdminTestSupport.h"

#include "registry/model/numbering/IktatoRoutines.h"
#include "platform/data/ConnectionString.h"
#include "platform/data/SqlRun.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/WindowHost.h"
#include "registry/model/registers/AllapotService.h"
#include "registry/ui/registers/Alszamallapotai.h"
#include "registry/ui/registers/Foszamallapotai.h"
#include "tests/support/TestOtherWriter.h"
#include "tests/support/TestWait.h"
#include "tests/support/TestFields.h"
#include "tests/support/TestGrid.h"

#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QToolButton>

#include <latch>
#include <thread>

using namespace admintest;
using AllapotService::Tabla;

// Fixture for the two state windows. open() shows a window, trigger() runs one of its actions the
// way a user could, and addState() combines the two steps of insert and post. The tests then read
// the tables directly, so they check what was stored and not what the window displays. The
// concurrency tests leave the windows out and call the key service itself.
class AllapotTest : public AdministratorDbTest {
protected:
    void SetUp() override
    {
        AdministratorDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The identity and the routines are set up before any test opens a window or asks for a
        // key. The lookup result is dereferenced at once, so the program name has to be a known
        // one.
        fillProgramIdentity(*findProgramConstants(QStringLiteral("tavrin")));
        registerIktatoRoutines();
    }

    // Events are processed after Show so that work queued during opening is done before the test
    // touches a control. The returned holder keeps the window for as long as it is in scope.
    template <class T>
    FormPtr<T> open()
    {
        auto *w = CreateForm<T>(nullptr, m_admin, 0, FormStyleMDIChild);
        w->Show();
        QApplication::processEvents();
        return FormPtr<T>(w);
    }

    // A disabled QAction ignores trigger(), so the enabled states are refreshed first to match the
    // dataset. The second refresh lets the caller check those states straight after the action.
    static void trigger(TfrmBaseZimra *w, QAction *action)
    {
        w->UpdateActions();
        action->trigger();
        QApplication::processEvents();
        w->UpdateActions();
    }

    // A new state through the window's insert and post; its key.
    template <class T>
    QVariant addState(T *w, const QString &name, const QString &key)
    {
        // The insert action must come first, since it puts the dataset into the editing state that
        // the field entry needs. After the post, a dataset still editing means that the row was
        // refused.
        trigger(w, w->aInsertDS);
        EXPECT_TRUE(enterField(w->quMaster, QStringLiteral("Megnevezes"), name));
        trigger(w, w->aPostDS);
        EXPECT_FALSE(w->quMaster->isEditing());
        // Reads the key back by name from the table the dataset updates, so the name given must be
        // unique among the states there.
        return value(QStringLiteral("SELECT %1 FROM %2 WHERE Megnevezes = ?").arg(key, w->quMaster->updateTable()),
                     {name});
    }
};

using AllapotOnBothEnginesTest = AllapotTest;

// Covers the empty table, where the first key is 1, and a table with gaps: from 1, 3, 8 the next
// key is 9, and the free 2 is not used.
TEST_P(AllapotOnBothEnginesTest, NewStateTakesTheLargestKeyPlusOne)
{
    // No answers are scripted, as no box is expected; the check at the end fails if one was shown.
    ScriptedMessageBoxes boxes;
    exec(QStringLiteral("DELETE FROM IKTFoszamallapot"));
    exec(QStringLiteral("DELETE FROM IktAlszamallapot"));
    {
        auto w = open<Tfrmfoszamallapot>();
        EXPECT_EQ(addState(w.get(), QStringLiteral("Első"), QStringLiteral("IktAllapotID")).toInt(), 1);
    }
    {
        auto w = open<TfrmAlszamallapota>();
        EXPECT_EQ(addState(w.get(), QStringLiteral("Első"), QStringLiteral("IktAlszamAllapotID")).toInt(), 1);
    }
    // Removes the state saved above under key 1, which would otherwise collide with the first of
    // the inserts below.
    exec(QStringLiteral("DELETE FROM IKTFoszamallapot"));
    for (int key : {1, 3, 8})
        exec(QStringLiteral("INSERT INTO IKTFoszamallapot (IktAllapotID, Megnevezes) VALUES (?, ?)"),
             {key, QStringLiteral("Állapot %1").arg(key)});
    auto w = open<Tfrmfoszamallapot>();
    EXPECT_EQ(addState(w.get(), QStringLiteral("Új"), QStringLiteral("IktAllapotID")).toInt(), 9);
    EXPECT_TRUE(boxes.shown().isEmpty());
}

// Runs two threads as two workstations, each with its own connection. Starting from 8, one must
// get 9 and the other 10, with both rows stored.
TEST_P(AllapotOnBothEnginesTest, TwoWorkstationsSavingAtOnceGetNineAndTen)
{
    exec(QStringLiteral("DELETE FROM IktAlszamallapot"));
    for (int key : {1, 3, 8})
        exec(QStringLiteral("INSERT INTO IktAlszamallapot (IktAlszamAllapotID, Megnevezes) VALUES (?, ?)"),
             {key, QStringLiteral("Állapot %1").arg(key)});
    constexpr int workstations = 2;
    // Holds both threads until each has its connection open, so that they ask for a key at nearly
    // the same moment and the test does not become two saves in a row.
    std::latch start(workstations);
    std::vector<QString> errors(workstations);
    // -1 marks a thread that never got a key, so such a failure also shows in the final
    // comparison.
    std::vector<qint64> keys(workstations, -1);
    std::vector<std::thread> threads;
    // The threads share the text and not the connection, because a Qt database connection may be
    // used only in the thread that created it.
    const QString cs = db->connectionString();
    for (int i = 0; i < workstations; ++i) {
        // i is captured by value because the loop goes on changing it. The vectors already have
        // their full size and each thread writes its own element, so no lock is needed.
        threads.emplace_back([&, i]() {
            const QString name = QStringLiteral("allapot%1").arg(i);
            {
                if (!ConnectionString::parse(cs).open(name, &errors[i])) {
                    // A thread that cannot connect must still count down, or the other would wait
                    // at the latch for ever.
                    start.count_down();
                    return;
                }
                // The second argument stops Qt from opening the connection again; it was opened
                // just above.
                QSqlDatabase own = QSqlDatabase::database(name, false);
                start.arrive_and_wait();
                try {
                    // Key and insert belong to one transaction. If the second thread read the
                    // largest key before the first had committed its row, both would see 8 and
                    // both would try to store 9.
                    runInTransaction(own, [&] {
                        keys[i] = AllapotService::UjKulcs(own, Tabla::Alszam);
                        runStatement(own,
                                     QStringLiteral("INSERT INTO IktAlszamallapot (IktAlszamAllapotID, Megnevezes) "
                                                    "VALUES (?, ?)"),
                                     {keys[i], QStringLiteral("Munkaállomás %1").arg(i)});
                    });
                } catch (const DatasetError &e) {
                    // An exception leaving a thread function would end the whole program, so the
                    // text is stored and checked after the join.
                    errors[i] = e.message();
                }
                own.close();
            }
            // Comes after the inner block on purpose: own must be destroyed first, since Qt warns
            // when a connection is removed while a handle to it exists.
            QSqlDatabase::removeDatabase(name);
        });
    }
    // Both threads must have finished before errors and keys are read, as they write to these
    // local vectors.
    for (std::thread &t : threads)
        t.join();
    for (int i = 0; i < workstations; ++i)
        EXPECT_TRUE(errors[i].isEmpty()) << i << ": " << errors[i].toStdString();
    // Either thread may win, so the keys are sorted and the test does not depend on who was first.
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (std::vector<qint64>{9, 10}));
    // Three seeded rows plus two new ones: neither save was lost or overwrote the other.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM IktAlszamallapot")).toInt(), 5);
}

// The other connection inserts key 9 directly, without asking the key service. The service must
// notice that 9 is taken, although the largest key seen at first is 8, and give 10.
TEST_P(AllapotOnBothEnginesTest, AKeyAnotherWriterTookWithoutTheLockMovesToTheNext)
{
    exec(QStringLiteral("DELETE FROM IktAlszamallapot"));
    for (int key : {1, 3, 8})
        exec(QStringLiteral("INSERT INTO IktAlszamallapot (IktAlszamAllapotID, Megnevezes) VALUES (?, ?)"),
             {key, QStringLiteral("Állapot %1").arg(key)});
    qint64 key = 0;
    // The helper keeps the other connection's insert pending while the lambda runs on this one,
    // and returns the errors of both sides separately.
    const testwriter::Errors errors = testwriter::whileAnotherHoldsItsInsert(
        db->connectionString(), QStringLiteral("kulcsnelkul"),
        QStringLiteral("INSERT INTO IktAlszamallapot (IktAlszamAllapotID, Megnevezes) VALUES (9, 'Zár nélkül')"),
        conn(), [&] {
            key = AllapotService::UjKulcs(conn(), Tabla::Alszam);
            runStatement(conn(),
                         QStringLiteral("INSERT INTO IktAlszamallapot (IktAlszamAllapotID, Megnevezes) VALUES (?, ?)"),
                         {key, QStringLiteral("Ablak")});
        });
    EXPECT_TRUE(errors.other.isEmpty()) << errors.other.toStdString();
    EXPECT_TRUE(errors.mine.isEmpty()) << errors.mine.toStdString();
    EXPECT_EQ(key, 10);
    // Three seeded rows, the other writer's 9 and this connection's 10 make five.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM IktAlszamallapot")).toInt(), 5);
}

// Ticks one box at a time and reads all nine columns after each post, so a box bound to the wrong
// column fails twice: its own column stays 0 and another becomes 1.
TEST_P(AllapotTest, EachFlagBoxWritesItsOwnColumn)
{
    ScriptedMessageBoxes boxes;
    auto w = open<Tfrmfoszamallapot>();
    // The loop relies on this new state having no flag set, because click() toggles and each round
    // expects a change from 0 to 1.
    const int id = addState(w.get(), QStringLiteral("Próba"), QStringLiteral("IktAllapotID")).toInt();
    ASSERT_GT(id, 0);
    EXPECT_EQ(w->pageMaster->tabText(0), QStringLiteral("Beallítások"));
    // The order matters: the loop compares entry i with the i-th check box found in the group.
    const struct {
        DBCheckBox *box;
        const char *caption;
        const char *column;
    } boxesInOrder[] = {
        {w->cbCanModify, "Módosítható", "CanModify"},
        {w->cbCanDelete, "Törölhető", "CanDelete"},
        {w->cbCanClose, "Főszám lezárható", "CanClose"},
        {w->cbCanLookUp, "Főszám megnézhető", "CanLookUp"},
        {w->cbCanOpen, "Főszám megnyitható", "CanOpen"},
        {w->cbCanRent, "Főszám kölcsönözhető", "CanRent"},
        {w->cbCanRentDetail, "Alszám kölcsönözhető", "CanRentDetail"},
        {w->cbCanIratminta, "Irat készíthető", "CanIratminta"},
        {w->cbCanModifyDetail, "Alszám módosítható", "CanModifyDetail"},
    };
    // findChildren lists the boxes in their order as children of the group. Together with the
    // count of nine this catches a box that was added, removed or moved without a change to the
    // table above.
    const QList<DBCheckBox *> shown = w->gbAllapot->findChildren<DBCheckBox *>();
    ASSERT_EQ(shown.size(), 9);
    const QStringList columns = {"CanModify", "CanDelete",     "CanClose",     "CanLookUp",      "CanOpen",
                                 "CanRent",   "CanRentDetail", "CanIratminta", "CanModifyDetail"};
    for (int i = 0; i < 9; ++i) {
        const auto &c = boxesInOrder[i];
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(shown[i], c.box);
        EXPECT_EQ(c.box->text(), QString::fromUtf8(c.caption));
        // The row is chosen again in every round, so the edit does not depend on where the refresh
        // at the end of the previous round left the cursor.
        ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("IktAllapotID"), id));
        trigger(w.get(), w->aEditDS);
        c.box->click();
        trigger(w.get(), w->aPostDS);
        // In the second round, for example, CanDelete must be 1 and the other eight 0, including
        // CanModify, which was reset after the first round.
        for (const QString &column : columns)
            EXPECT_EQ(value(QStringLiteral("SELECT %1 FROM IKTFoszamallapot WHERE IktAllapotID = ?").arg(column), {id})
                          .toInt(),
                      column == QLatin1String(c.column) ? 1 : 0)
                << column.toStdString();
        // back to none ticked for the next box
        exec(QStringLiteral("UPDATE IKTFoszamallapot SET %1 = 0 WHERE IktAllapotID = ?").arg(QLatin1String(c.column)),
             {id});
        // The reset went straight to the database, so the window must reload. Otherwise its row
        // would still hold the old 1 and the next post would start from stale values.
        trigger(w.get(), w->actRefreshMaster);
    }
    EXPECT_TRUE(boxes.shown().isEmpty()) << shownTexts(boxes).join(QLatin1Char('\n')).toStdString();
}

// Follows one colour from the chooser to the stored number and on to the pixels of the grid, next
// to a row that has no colour of its own.
TEST_P(AllapotTest, SubNumberColourIsStoredAndPaintsTheRows)
{
    ScriptedMessageBoxes boxes;
    // Leaves a single row with colour 0, which later serves as the uncoloured row for comparison.
    exec(QStringLiteral("DELETE FROM IktAlszamallapot"));
    exec(
        QStringLiteral("INSERT INTO IktAlszamallapot (IktAlszamAllapotID, Megnevezes, Color) VALUES (1, 'A sima', 0)"));
    auto w = open<TfrmAlszamallapota>();
    EXPECT_EQ(w->cbColor->itemText(0), QStringLiteral("Egyéni színek..."));
    // The colour controls are locked while the window is browsing; they open with the edit below
    // and lock again after the post.
    EXPECT_FALSE(w->cbColor->isEnabled());
    EXPECT_FALSE(w->aColor->isEnabled());

    // A custom colour through "...": stored as a Windows colour.
    const int id = addState(w.get(), QStringLiteral("B színes"), QStringLiteral("IktAlszamAllapotID")).toInt();
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("IktAlszamAllapotID"), id));
    trigger(w.get(), w->aEditDS);
    EXPECT_TRUE(w->cbColor->isEnabled());
    EXPECT_TRUE(w->aColor->isEnabled());
    QColor offered;
    // Stands in for the colour dialog, which would wait for a user. It notes the colour offered
    // and returns a fixed one with three different channels, so that swapped channels would show.
    TfrmAlszamallapota::ColorChooser = [&](QWidget *, const QColor &initial) {
        offered = initial;
        return QColor(0x12, 0x34, 0x56);
    };
    w->aColor->trigger();
    // The hook is shared by all windows of this type and captures a local variable by reference,
    // so it must be cleared before the test ends.
    TfrmAlszamallapota::ColorChooser = nullptr;
    EXPECT_EQ(offered, QColor(0, 0, 0));
    EXPECT_EQ(w->cbColor->currentText(), QStringLiteral("Egyéni ..."));
    trigger(w.get(), w->aPostDS);
    // A Windows colour keeps red in the lowest byte: red 12, green 34, blue 56 (hexadecimal)
    // become 0x563412, not 0x123456.
    EXPECT_EQ(value(QStringLiteral("SELECT Color FROM IktAlszamallapot WHERE IktAlszamAllapotID = ?"), {id}).toInt(),
              0x563412);
    EXPECT_FALSE(w->cbColor->isEnabled());

    // Drawing: the selected coloured row on its colour, the other rows plain.
    w->resize(900, 600);
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("IktAlszamAllapotID"), id));
    QApplication::processEvents();
    const QImage image = w->dbgMaster->viewport()->grab().toImage();
    const QRect selected = w->dbgMaster->visualRect(w->dbgMaster->model()->index(w->quMaster->recNo(), 0));
    // Record numbers start at 0 and serve as model rows here. The comparison row is 0, or 1 when
    // the coloured row is itself the first.
    const QRect plain = w->dbgMaster->visualRect(w->dbgMaster->model()->index(w->quMaster->recNo() == 0 ? 1 : 0, 0));
    const QColor colour = colorFromTColor(0x563412);
    // Colours come back through the image's channels: compared within a step.
    const auto near = [](const QColor &x, const QColor &y) {
        return std::abs(x.red() - y.red()) < 3 && std::abs(x.green() - y.green()) < 3
            && std::abs(x.blue() - y.blue()) < 3;
    };
    // Samples two pixels inside the left edge at mid height, where the cell's background is
    // expected and not its text.
    EXPECT_TRUE(near(image.pixelColor(selected.left() + 2, selected.center().y()), colour));
    EXPECT_FALSE(near(image.pixelColor(plain.left() + 2, plain.center().y()), colour));
    EXPECT_TRUE(boxes.shown().isEmpty()) << shownTexts(boxes).join(QLatin1Char('\n')).toStdString();
}

// Builds one state used by a case and one that is free, then deletes both through the window: the
// first must stay and the second must go.
TEST_P(AllapotOnBothEnginesTest, StateInUseCannotBeDeleted)
{
    // The answers are used up in order: yes to deleting 90, OK to the refusal, yes to deleting 91.
    // An extra or missing box would shift them.
    ScriptedMessageBoxes boxes({IDYES, IDOK, IDYES});
    exec(QStringLiteral("INSERT INTO IKTFoszamallapot (IktAllapotID, Megnevezes) VALUES (90, 'Használt')"));
    exec(QStringLiteral("INSERT INTO IKTFoszamallapot (IktAllapotID, Megnevezes) VALUES (91, 'Szabad')"));
    exec(QStringLiteral("INSERT INTO IktSzervEgyseg (SzervNev) VALUES ('Titkárság')"));
    // The largest key is that of the row just inserted, as nothing else writes to this database
    // during the test; the book and band keys are read the same way.
    const int unit = value(QStringLiteral("SELECT MAX(SzervID) FROM IktSzervEgyseg")).toInt();
    exec(QStringLiteral("INSERT INTO IktIktatoKonyv (IKKod, IKNev, IKEv, SzervID, IKGyujtoFelsoHatar) VALUES ('A', "
                        "'Könyv A', 2026, ?, 0)"),
         {unit});
    const int book = value(QStringLiteral("SELECT MAX(IktatoKonyvID) FROM IktIktatoKonyv")).toInt();
    exec(QStringLiteral("INSERT INTO IktSavok (SavMegnev, SavIktatoKonyv, SavAlsohatar, SavKovetkezo, SzervEgysegID) "
                        "VALUES ('Sáv', ?, 1, 1, ?)"),
         {book, unit});
    const int band = value(QStringLiteral("SELECT MAX(SavID) FROM IktSavok")).toInt();
    // This case is what puts state 90 in use. It needs the unit, the book and the band, which is
    // why those are inserted first.
    exec(QStringLiteral("INSERT INTO IktFoszam (IFFoszam, IFEv, IFIktatoKonyvID, IFSavID, IFSzervEgysegID, IFTargy, "
                        "IktAllapotID) VALUES (1, 2026, ?, ?, ?, 'Tárgy', 90)"),
         {book, band, unit});
    auto w = open<Tfrmfoszamallapot>();
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("IktAllapotID"), 90));
    trigger(w.get(), w->aDeleteDS);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM IKTFoszamallapot WHERE IktAllapotID = 90")).toInt(), 1);
    EXPECT_TRUE(shownTexts(boxes).contains(QStringLiteral("A rekord nem törölhető!")))
        << shownTexts(boxes).join(QLatin1Char('\n')).toStdString();
    // The same window deletes the free state after the refusal, which shows that the refusal came
    // from the use of 90 and left the window working.
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("IktAllapotID"), 91));
    trigger(w.get(), w->aDeleteDS);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM IKTFoszamallapot WHERE IktAllapotID = 91")).toInt(), 0);
}

// The window tests and the both-engines tests are registered under separate names, though they
// share one fixture class.
KALVORA_WINDOW_TEST_SUITE(AllapotTest);
KALVORA_DB_TEST_SUITE(AllapotOnBothEnginesTest);
