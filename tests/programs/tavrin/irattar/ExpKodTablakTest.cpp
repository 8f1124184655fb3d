// The registry's code-table editor: only tables ExpKodTabla lists as editable open (names quoted
// as identifiers), the caption rule, the three refusals even with the form right, new rows
// active, duplicate names refused, deletion making a row inactive.

#include "tests/programs/tavrin/irattar/IrattarTestSupport.h"
#include "tests/support/TestGrid.h"

#include "common/model/base/DataModule.h"
#include "platform/ui/DBControls.h"
#include "registry/model/archive/ExpKodTablaService.h"
#include "registry/ui/archive/ExpKodTablak.h"

using namespace irattartest;

// Tests one editor window that serves many code tables, with ExpKodTabla deciding which tables
// open and what may be done in them. The helpers set a table's flags, store rows and open the
// window by table name. Flags and rows have to be in place before open(), because the window is
// built for the table as it then stands. The tests go through the window's actions and then look
// at both the messages and the stored rows.
class ExpKodTablakTest : public IrattarTest {
protected:
    // Changes the flags of a table already listed in ExpKodTabla; for a name not listed there the
    // UPDATE matches no row and raises no error.
    void engedely(const char *tabla, bool insert, bool modify, bool del)
    {
        exec(str("UPDATE ExpKodTabla SET CanInsert = ?, CanModify = ?, CanDelete = ? WHERE TablaNev = ?"),
             {int(insert), int(modify), int(del), str(tabla)});
    }

    void sor(const char *tabla, const char *kod, const char *nev)
    {
        // A table name cannot be a bound parameter, so it is put into the text; the tests pass
        // literals here, while the values stay bound.
        exec(str("INSERT INTO %1 (Kod, MEGNEVEZES, Aktiv) VALUES (?, ?, 1)").arg(str(tabla)), {str(kod), str(nev)});
    }

    int sorok(const char *tabla) { return value(str("SELECT COUNT(*) FROM %1").arg(str(tabla))).toInt(); }

    FormPtr<TfrmExpKodTablak> open(const char *tabla, const char *felirat = "")
    {
        TfrmExpKodTablak *w = ShowExpKodTablakFrm(nullptr, 0, m_admin, false, str(felirat), str(tabla));
        // A refused table gives no window, and the empty pointer lets a test compare the result
        // with nullptr.
        return w ? openForm(w) : FormPtr<TfrmExpKodTablak>();
    }
};

using ExpKodTablakOnBothEnginesTest = ExpKodTablakTest;

// Names come only from ExpKodTabla: an unlisted name, a row not editable and a name made to
// reach the SQL are refused before any window opens; a listed name opens in any letter case.
TEST_P(ExpKodTablakOnBothEnginesTest, OnlyTablesListedAsEditableOpen)
{
    // This table stays listed but is no longer editable, which separates that refusal from the one
    // for unlisted names.
    exec(str("UPDATE ExpKodTabla SET Modosithato = 0 WHERE TablaNev = 'IktFelfuggesztoka'"));
    for (const char *nev :
         {"NincsIlyen", "IktFelfuggesztoka", "IktEljarasJellege; DELETE FROM IktEvek", "AdmUser", ""}) {
        SCOPED_TRACE(nev);
        ScriptedMessageBoxes boxes;
        EXPECT_EQ(open(nev), nullptr);
        // Read before the picker is called below, so it holds the messages of open() alone:
        // exactly one, quoting the name as it was given.
        EXPECT_EQ(texts(boxes), QStringList{str("A(z) '%1' kódtábla nem szerkeszthető.").arg(str(nev))});
        QVariant id;
        EXPECT_EQ(ShowExpKodTablakDlg(nullptr, 0, str(nev), QString(), m_admin, id), IDCANCEL);
    }

    ExpKodTablaService service(conn());
    const auto t = service.tabla(str("iktdontessorsa"));
    ASSERT_TRUE(t.has_value());
    // Asked for in lower case, the table comes back in its stored spelling, and that spelling is
    // what the window later updates.
    EXPECT_EQ(t->tablaNev, str("IKTDontessorsa"));
    EXPECT_EQ(t->tablaLeiras, str("Döntés"));
    sor("IKTDontessorsa", "1", "Helybenhagyás");
    auto w = open("IKTDontessorsa");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(column(w->quMaster, str("MEGNEVEZES")), QStringList{str("Helybenhagyás")});
    EXPECT_EQ(w->quMaster->updateTable(), str("IKTDontessorsa"));
}

TEST_P(ExpKodTablakOnBothEnginesTest, NewRowsAreActiveDuplicatesRefusedDeletionDeactivates)
{
    auto w = open("IktEljarasJellege");
    ASSERT_NE(w, nullptr);
    for (const auto &[kod, nev] : {std::pair{"1", "Hatósági"}, std::pair{"2", "Nem hatósági"}}) {
        ScriptedMessageBoxes boxes;
        trigger(w.get(), w->aInsertDS);
        ASSERT_EQ(w->quMaster->state(), DatasetState::Insert);
        // The mark is set as soon as the row is started, before anything is typed or saved.
        EXPECT_TRUE(w->quMaster->fieldByName(str("Aktiv"))->asBoolean());
        retype(w->edKod, str(kod));
        retype(w->edMegnevezes, str(nev));
        trigger(w.get(), w->aPostDS);
        EXPECT_EQ(w->quMaster->state(), DatasetState::Browse) << texts(boxes).join(u'\n').toStdString();
    }
    EXPECT_EQ(value(str("SELECT COUNT(*) FROM IktEljarasJellege WHERE Aktiv = 1")).toInt(), 2);

    // The same name again: refused, the row stays in insert and nothing is saved.
    {
        ScriptedMessageBoxes boxes;
        trigger(w.get(), w->aInsertDS);
        // A new code with a name already used, so the refusal can come from the name alone.
        retype(w->edKod, str("3"));
        retype(w->edMegnevezes, str("Hatósági"));
        trigger(w.get(), w->aPostDS);
        EXPECT_EQ(texts(boxes), QStringList{str("A megadott adat már rögzítve lett!")});
        EXPECT_EQ(w->quMaster->state(), DatasetState::Insert);
        // Leaves the refused insert, so that the deletion below starts from a listed row.
        trigger(w.get(), w->aCancelDS);
    }
    EXPECT_EQ(sorok("IktEljarasJellege"), 2);

    // Deleting keeps the row, inactive, in the list.
    ScriptedMessageBoxes boxes({IDYES});
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, str("MEGNEVEZES"), str("Nem hatósági")));
    trigger(w.get(), w->aDeleteDS);
    EXPECT_EQ(sorok("IktEljarasJellege"), 2);
    // Deletion is an update of Aktiv here: the count above stays 2 while this row goes from 1 to
    // 0.
    EXPECT_EQ(value(str("SELECT Aktiv FROM IktEljarasJellege WHERE MEGNEVEZES = ?"), {str("Nem hatósági")}).toInt(), 0);
    EXPECT_EQ(column(w->quMaster, str("MEGNEVEZES")).size(), 2);
}

// The administrator holds every right; the table's own flags still refuse, with the record
// unchanged.
TEST_P(ExpKodTablakTest, TheTablesFlagsRefuseEvenWithTheFormRight)
{
    // One row, so that editing and deleting have a record to act on and the refusal cannot come
    // from an empty table.
    sor("IktUgyintHatarido", "1", "Nyolc nap");
    engedely("IktUgyintHatarido", false, false, false);
    auto w = open("IktUgyintHatarido");
    ASSERT_NE(w, nullptr);
    // With all three flags off the caption is the bare description, without the word for
    // maintenance.
    EXPECT_EQ(w->windowTitle(), str("Az ügyintézés időtartama"));
    const struct {
        QAction *action;
        const char *uzenet;
    } esetek[] = {
        {w->aInsertDS, "Az adatok rendszeradatok, ezért új nem vihető fel."},
        {w->aEditDS, "Az adat rendszeradat, ezért nem módosítható."},
        {w->aDeleteDS, "Az adat rendszeradat, ezért nem törölhető."},
    };
    for (const auto &e : esetek) {
        SCOPED_TRACE(e.uzenet);
        // Yes is ready for any question, so a deletion that got as far as asking would go through
        // and show up in the checks after the loop.
        ScriptedMessageBoxes boxes({IDYES});
        trigger(w.get(), e.action);
        EXPECT_TRUE(texts(boxes).contains(str(e.uzenet))) << texts(boxes).join(u'\n').toStdString();
        EXPECT_EQ(w->quMaster->state(), DatasetState::Browse);
    }
    EXPECT_EQ(sorok("IktUgyintHatarido"), 1);
    EXPECT_EQ(value(str("SELECT Aktiv FROM IktUgyintHatarido")).toInt(), 1);
}

// The caption starts from the given text, or from the table's description when that is empty, and
// "karbantartása" is added if at least one flag is on. With deletion alone allowed it is added;
// with none, "4., Döntés" stays as given.
TEST_P(ExpKodTablakTest, TheCaptionSaysMaintenanceOnlyWhenTheTableAllowsSomething)
{
    const struct {
        bool insert, modify, del;
        const char *felirat;
        const char *cim;
    } esetek[] = {
        {true, true, true, "", "Döntés formája karbantartása"},
        {false, false, true, "", "Döntés formája karbantartása"},
        {false, false, false, "", "Döntés formája"},
        {true, false, false, "4., Döntés formája a 2026. évben", "4., Döntés formája a 2026. évben karbantartása"},
        {false, false, false, "4., Döntés", "4., Döntés"},
    };
    for (const auto &e : esetek) {
        SCOPED_TRACE(e.cim);
        // Set before the window of each case is opened, as its caption is checked straight after
        // opening.
        engedely("IktHatarozatTartalma", e.insert, e.modify, e.del);
        auto w = open("IktHatarozatTartalma", e.felirat);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), str(e.cim));
    }
}

// The picker stands on the given row and hands back the chosen row's ID; Cancel keeps it.
TEST_P(ExpKodTablakTest, ThePickerReturnsTheChosenID)
{
    sor("IktJogEljartipus", "1", "Fellebbezés");
    sor("IktJogEljartipus", "2", "Felügyeleti eljárás");
    // Read after both inserts, so it is the key of Felügyeleti eljárás.
    const QVariant masodik = lastID("ID", "IktJogEljartipus");
    for (const bool ok : {false, true}) {
        QVariant id = masodik;
        QVariant lathato;
        // Registered before the call below, which does not return until the picker is closed.
        whenModalShown<TfrmExpKodTablak>([&](TfrmExpKodTablak &f) {
            lathato = f.quMaster->fieldByName(str("ID"))->value();
            // Moves off the given row in both rounds, so OK has to return another key than it
            // received and Cancel has to ignore the move.
            f.quMaster->first();
            if (ok)
                f.actOK->trigger();
            else
                f.Close();
        });
        const int eredmeny = ShowExpKodTablakDlg(nullptr, 0, str("IktJogEljartipus"), str("Eljárás"), m_admin, id);
        EXPECT_EQ(lathato, masodik);
        EXPECT_EQ(eredmeny, ok ? IDOK : IDCANCEL);
        // The two rows were stored one after the other, so the first key is one lower: with keys 1
        // and 2, OK gives 1 and Cancel leaves 2.
        EXPECT_EQ(id.toLongLong(), ok ? masodik.toLongLong() - 1 : masodik.toLongLong());
    }
}

KALVORA_WINDOW_TEST_SUITE(ExpKodTablakTest);
KALVORA_DB_TEST_SUITE(ExpKodTablakOnBothEnginesTest);
