// The disposal codes: a duplicate code refused, the month-and-day check, the two-digit key
// filter, protection of codes that are not own, the fixed month menu, and the update script:
// byte for byte, and run through the script runner on a database without the codes, twice.

#include "tests/programs/tavrin/irattar/IrattarTestSupport.h"

#include "common/ui/output/SQLExport.h"
#include "platform/files/CodePage.h"
#include "platform/ui/DBControls.h"
#include "registry/model/base/ScriptRunner.h"
#include "registry/ui/archive/Selejtezesikod.h"
#include "registry/model/archive/SelejtkodService.h"
#include "tests/programs/tavrin/base/IktGolden.h"
#include "tests/support/TestEvents.h"
#include "tests/support/TestGrid.h"

#include <QMenu>
#include <QTemporaryDir>
#include <QToolButton>

using namespace irattartest;

// Codes get into the table in two ways: kod writes a row directly, past the window's checks, while
// uj types one into the window as a user would. kodok reads the whole table back for comparison.
class SelejtezesikodTest : public IrattarTest {
protected:
    void SetUp() override
    {
        IrattarTest::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function, so it has
        // to be checked here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Starting from an empty table lets the tests count rows and compare the whole content
        // without a condition.
        exec(str("DELETE FROM IKTkselejtido"));
    }

    // The last three flags are active, own and counted from withdrawal, in the order of the
    // columns. They are all bool, so swapped arguments would still compile.
    void kod(int id, const char *k, const char *nev, int ev, int honap, int nap, bool aktiv, bool sajat, bool vissza)
    {
        exec(str("INSERT INTO IKTkselejtido (ID, kod, Megnevezes, ev, honap, nap, Aktiv, Sajat, Visszavonas) "
                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {id, str(k), str(nev), ev, honap, nap, int(aktiv), int(sajat), int(vissza)});
    }

    // The three rows differ on purpose: Z2 is inactive, has a full period and quotes in its name,
    // HB is not own and has no period, K5 is counted from withdrawal. They go in as 13, 11, 12, so
    // key order differs from insertion order.
    void haromKod()
    {
        kod(13, "Z2", "Két év 'fél'", 2, 6, 15, false, true, false);
        kod(11, "HB", "Határidő nélküli", 0, 0, 0, true, false, false);
        kod(12, "K5", "Öt év", 5, 0, 0, true, true, true);
    }

    // One line for each row with the values joined by a bar, in key order, so two snapshots can be
    // compared directly. A null and an empty text look the same in it.
    QStringList kodok()
    {
        QStringList out;
        QSqlQuery q(conn());
        q.exec(str("SELECT ID, kod, Megnevezes, ev, honap, nap, Aktiv, Sajat, Visszavonas FROM IKTkselejtido "
                   "ORDER BY ID"));
        while (q.next()) {
            QStringList sor;
            // The limit is the number of columns in the SELECT above; a column added there needs a
            // higher limit here.
            for (int i = 0; i < 9; ++i)
                sor << q.value(i).toString();
            out << sor.join(u'|');
        }
        return out;
    }

    FormPtr<TfrmSelejtezesikod> open() { return openForm(ShowSelejtezesikodFrm(nullptr, m_admin, true)); }

    // A new code typed in and saved; the messages shown.
    QStringList uj(TfrmSelejtezesikod &w, const char *k, const char *nev, const char *honap, const char *nap)
    {
        ScriptedMessageBoxes boxes;
        trigger(&w, w.aInsertDS);
        // If the insert did not start, typing would go into whatever row is current, so only the
        // messages so far are returned.
        if (w.quMaster->state() != DatasetState::Insert)
            return texts(boxes);
        retype(w.DBE_kod, str(k));
        retype(w.DBE_Megnevezes, str(nev));
        retype(w.DBE_month, str(honap));
        retype(w.DBE_nap, str(nap));
        // A refused save leaves the dataset in Insert with the typed values. The caller has to
        // cancel it before calling uj again.
        trigger(&w, w.aPostDS);
        return texts(boxes);
    }
};

using SelejtezesikodOnBothEnginesTest = SelejtezesikodTest;

// A zero month or day means not given and passes: 0.31 and 5.0 are both accepted. When both are
// given the day must exist in that month, so 11.31 and 6.31 fail, and 2.29 fails in every year
// because the check is given no year.
TEST(SelejtkodService, MonthAndDayWithFebruaryOf28Days)
{
    const struct {
        int honap, nap;
        bool rendben;
    } esetek[] = {{11, 31, false}, {2, 29, false}, {2, 28, true}, {6, 30, true}, {4, 30, true},
                  {6, 31, false},  {0, 31, true},  {5, 0, true},  {0, 0, true},  {12, 31, true}};
    for (const auto &e : esetek)
        EXPECT_EQ(SelejtkodService::HonapNapRendben(e.honap, e.nap), e.rendben) << e.honap << "." << e.nap;
    // January is at index 0, so a month's number is its index plus one.
    EXPECT_EQ(SelejtkodService::HonapNevek(),
              (QStringList{str("január"), str("február"), str("március"), str("április"), str("május"), str("június"),
                           str("július"), str("augusztus"), str("szeptember"), str("október"), str("november"),
                           str("december")}));
}

TEST_P(SelejtezesikodOnBothEnginesTest, DuplicateCodesAndWrongDaysAreRefused)
{
    auto w = open();
    EXPECT_EQ(w->windowTitle(), str("Selejtezési kódok karbantartása"));
    EXPECT_TRUE(uj(*w, "HB", "Határidő nélküli", "6", "30").isEmpty());
    EXPECT_EQ(w->quMaster->state(), DatasetState::Browse);

    // Zero month and day pass the day check, so this message can only come from the repeated code.
    // The name differs, which shows that the code alone decides.
    EXPECT_EQ(uj(*w, "HB", "Másik", "0", "0"), QStringList{str("A megadott adat már rögzítve lett!")});
    EXPECT_EQ(w->quMaster->state(), DatasetState::Insert);
    trigger(w.get(), w->aCancelDS);

    for (const auto &[honap, nap] : {std::pair{"11", "31"}, std::pair{"2", "29"}}) {
        SCOPED_TRACE(honap);
        EXPECT_EQ(uj(*w, "X1", "Hibás", honap, nap), QStringList{str("Hibás a hónap és a nap megadás !")});
        EXPECT_EQ(w->quMaster->state(), DatasetState::Insert);
        // The refused row is dropped so that the next round starts from browsing and not from a
        // pending insert.
        trigger(w.get(), w->aCancelDS);
    }
    EXPECT_TRUE(uj(*w, "F2", "Február", "2", "28").isEmpty());
    // Only HB and F2 were saved; the duplicate and the two wrong days left no row.
    EXPECT_EQ(value(str("SELECT COUNT(*) FROM IKTkselejtido")).toInt(), 2);
    // A new code is own, active, not counted from withdrawal, with a period of zero years.
    EXPECT_EQ(value(str("SELECT Sajat || '|' || Aktiv || '|' || Visszavonas || '|' || ev FROM IKTkselejtido "
                        "WHERE kod = 'F2'"))
                  .toString(),
              str("1|1|0|0"));
}

TEST_P(SelejtezesikodTest, CodesThatAreNotOwnKeepTheirNameAndPeriod)
{
    haromKod();
    auto w = open();
    // Nothing is deleted; the list's own save-as and import are hidden.
    EXPECT_FALSE(w->aDeleteDS->isVisible() && w->aDeleteDS->isEnabled());
    EXPECT_FALSE(w->CanVisibleMasterSaveas());
    EXPECT_FALSE(w->FileSaveAsExport->isVisible());

    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, str("kod"), str("HB")));
    // Events still queued after the row change are handled before the read-only state is looked
    // at.
    QApplication::processEvents();
    for (DBEdit *e : {w->DBE_Megnevezes, w->DBE_ev, w->DBE_month, w->DBE_nap})
        EXPECT_TRUE(e->isReadOnly()) << e->objectName().toStdString();
    // The locked name edit has a different background from the code edit, which stays editable.
    EXPECT_NE(w->DBE_Megnevezes->palette().color(QPalette::Base), w->DBE_kod->palette().color(QPalette::Base));
    // Going into Edit must not unlock the name and the period. For a code that is not own, the
    // code itself and the withdrawal box can still be changed, and the month menu is off so that
    // it cannot get round the locked month edit.
    trigger(w.get(), w->aEditDS);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Edit);
    EXPECT_TRUE(w->DBE_Megnevezes->isReadOnly());
    EXPECT_TRUE(w->DBE_nap->isReadOnly());
    EXPECT_FALSE(w->DBE_kod->isReadOnly());
    EXPECT_FALSE(w->ActHonapok->isEnabled());
    w->DBCB_Visszavonas->click();
    trigger(w.get(), w->aPostDS);
    // The click turned the flag from 0 to 1 and the name is as it was, so the save did go through
    // with only the permitted change.
    EXPECT_EQ(value(str("SELECT Megnevezes || '|' || Visszavonas FROM IKTkselejtido WHERE ID = 11")).toString(),
              str("Határidő nélküli|1"));

    // A new code after it takes a name and a period; an own code can be changed.
    EXPECT_TRUE(uj(*w, "N1", "Új kód", "3", "3").isEmpty());
    EXPECT_EQ(value(str("SELECT Megnevezes FROM IKTkselejtido WHERE kod = 'N1'")).toString(), str("Új kód"));
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, str("kod"), str("K5")));
    trigger(w.get(), w->aEditDS);
    // K5 is own, so moving to it and editing lifts the lock that HB had put on the same edits.
    EXPECT_FALSE(w->DBE_Megnevezes->isReadOnly());
    retype(w->DBE_Megnevezes, str("Öt év múlva"));
    trigger(w.get(), w->aPostDS);
    EXPECT_EQ(value(str("SELECT Megnevezes FROM IKTkselejtido WHERE ID = 12")).toString(), str("Öt év múlva"));
}

TEST_P(SelejtezesikodTest, PeriodEditsTakeTwoDigitsAndTheMonthMenuSetsTheMonth)
{
    auto w = open();
    trigger(w.get(), w->aInsertDS);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Insert);
    // The page is brought forward before any typing, because a widget on a hidden page cannot take
    // the keyboard focus.
    EXPECT_TRUE(chooseTab(w->pageMaster, w->TSSelejtezesiIdo));
    // The filter drops single keys, not the whole entry: of 123 the third digit is lost, of 7a the
    // letter, and after the refused minus sign the 4 is still taken.
    const struct {
        const char *gepelt;
        const char *marad;
    } esetek[] = {{"123", "12"}, {"7a", "7"}, {"-4", "4"}, {"", ""}};
    for (const auto &e : esetek) {
        SCOPED_TRACE(e.gepelt);
        retype(w->DBE_ev, str(e.gepelt));
        EXPECT_EQ(w->DBE_ev->text(), str(e.marad));
    }
    retype(w->DBE_nap, str("31"));
    // The edit is full at two digits here. Backspace must still get through the key filter,
    // leaving 3 of 31.
    QTest::keyClick(w->DBE_nap, Qt::Key_Backspace);
    EXPECT_EQ(w->DBE_nap->text(), str("3"));

    // UpdateActions is called directly so that the action's state is current when it is checked.
    w->UpdateActions();
    EXPECT_TRUE(w->ActHonapok->isEnabled());
    const QList<QAction *> menu = w->pmHonapok->actions();
    // Twelve months and a closing separator at index 12.
    ASSERT_EQ(menu.size(), 13);
    EXPECT_EQ(menu[0]->text(), str("január"));
    EXPECT_EQ(menu[10]->text(), str("november"));
    EXPECT_TRUE(menu[12]->isSeparator());
    // Index 10 is November, so the field must get 11; storing the index itself would give 10.
    menu[10]->trigger();
    EXPECT_EQ(w->quMaster->fieldByName(str("honap"))->asInteger(), 11);
    trigger(w.get(), w->aCancelDS);
    w->UpdateActions();
    // Without a row being inserted or edited there is no month to set, so the menu is off again.
    EXPECT_FALSE(w->ActHonapok->isEnabled());
}

// The script of three codes is the golden file; the runner loads it into a database without the
// codes, and a second run changes nothing.
TEST_P(SelejtezesikodOnBothEnginesTest, TheUpdateScriptLoadsTheSameCodesTwiceWithoutDuplicates)
{
    haromKod();
    // The snapshot taken before the export is what both runs of the script have to reproduce.
    const QStringList elotte = kodok();
    ASSERT_EQ(elotte.size(), 3);
    // The folder is deleted with this object, and the script is read again after the window is
    // gone, so it has to live in the outer scope.
    QTemporaryDir dir;
    const QString fajl = dir.filePath(str("selejtkod.sql"));
    {
        auto w = open();
        EXPECT_EQ(TfrmSelejtezesikod::FrissitoFilter(),
                  str("XML Dokumentum (*.xml);;CSV pontosvesszővel tagolt (*.csv);;Excel file (*.xls);;"
                      "SQL fájl (*.sql)"));
        EXPECT_EQ(w->FileSavefrissitoscrp->text(), str("Frissítő script készítése."));
        EXPECT_TRUE(w->popupMaster->actions().contains(w->FileSavefrissitoscrp));
        ScriptedMessageBoxes boxes;
        // The filter number counts from one: 4 is the SQL entry, the last of the four in the list
        // above.
        w->FileSavefrissitoscrpAccept(fajl, 4);
        EXPECT_TRUE(texts(boxes).isEmpty()) << texts(boxes).join(u'\n').toStdString();
    }
    expectGolden(fajl, "selejtkod_harom.sql");

    exec(str("DELETE FROM IKTkselejtido"));
    // The script is written in CP1250. Decoded with another code page, accented names such as Öt
    // év could come back changed and fail the comparison.
    const QString script = decodeCodePage(readBytes(fajl), CodePage::CP1250);
    // The first round inserts into the emptied table, the second finds all three codes there. Both
    // must report three batches and end with the same rows, keys included.
    for (int futas = 0; futas < 2; ++futas) {
        SCOPED_TRACE(futas);
        ScriptRunner runner(conn(), m_admin, programIdentity().ProgramType);
        const ScriptRunner::Outcome r = runner.run(script, fajl);
        EXPECT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_EQ(r.batchCount, 3);
        EXPECT_EQ(kodok(), elotte);
    }
}

// TEST_P names a suite after the word it is given, so the alias makes a second suite from the same
// fixture. Each of the two has to be instantiated by its own line, and a new test belongs to the
// suite whose name it uses.
KALVORA_WINDOW_TEST_SUITE(SelejtezesikodTest);
KALVORA_DB_TEST_SUITE(SelejtezesikodOnBothEnginesTest);
