// The case types: the lookups of the processing year, the four pickers (only while editing),
// the archive item picker chosen by the setting, an item of another year shown as
// "kod|megnevezes", and the case-type picker.

#include "tests/programs/tavrin/irattar/IrattarijelTestSupport.h"
#include "tests/support/TestGrid.h"
#include "tests/programs/tavrin/irattar/ListaAblakTestSupport.h"

#include "common/model/base/ProgramIdentity.h"
#include "platform/settings/SettingsKey.h"
#include "registry/ui/base/LevelTree.h"
#include "registry/ui/archive/Agazatoktree.h"
#include "registry/ui/archive/Elintezesiido.h"
#include "registry/ui/archive/ExpKodTablak.h"
#include "registry/ui/archive/Irattarijel.h"
#include "registry/ui/archive/Irattarijelagazat.h"
#include "registry/ui/archive/Ugytipus.h"

#include <QToolButton>

using namespace listaablaktest;

// Drives the case-type window over a small data set of two years, with 2026 as the processing year
// and 2025 supplying the older rows. SetUp adds to the branches and items of the archive item
// fixture, and the tests compare lookup lists, editor texts and stored IDs with the members it
// fills. A picker is tested by arming a handler with whenModalShown before the action is
// triggered, because the modal dialog runs inside that call. The choice made there lands in a
// field of quMaster and reaches the table with the post.
class UgytipusTest : public ListaAblakTest<IrattarijelTest> {
protected:
    void SetUp() override
    {
        ListaAblakTest<IrattarijelTest>::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The group is of 2025, so neither branch R1 nor the item t2025 below may turn up in the
        // 2026 lists.
        r1 = agazat(csoport(2025, "R", "Régi csoport", true), "R1", "Régi ágazat", true);
        t2026 = tetel(k1, "1", "Igazgatás tétel", s10);
        // Right year but inactive: it shows that the item lookup filters on the active flag as
        // well as on the year.
        tetel(k1, "2", "Inaktív tétel", s10, false, 2026, false);
        t2025 = tetel(r1, "9", "Régi tétel", s10, false, 2025);
        // Sixty days goes in before thirty, so a lookup in insertion order would fail the expected
        // list. lastID then gives the second row, the thirty-day one.
        exec(str("INSERT INTO IktElintezesiIdo (Megnevezes, NapokSzama, Munkanapokszama) VALUES "
                 "('Hatvan nap', 60, 0), ('Harminc nap', 30, 0)"));
        harminc = lastID("ID", "IktElintezesiIdo");
        exec(str("INSERT INTO IktEljarasJellege (Kod, MEGNEVEZES, Aktiv) VALUES ('2', 'Hatósági', 1), "
                 "('1', 'Nem hatósági', 1), ('3', 'Megszűnt', 0)"));
        // lastID stands for the last row, 'Megszűnt', and two less is 'Hatósági', the first of the
        // three. This relies on one INSERT giving consecutive IDs in row order.
        hatosagi = lastID("ID", "IktEljarasJellege") - 2;
        exec(str("INSERT INTO IktUgyTipus (Megnevezes, IktAgazatID, IktIratariID) VALUES ('Régi ügy', ?, ?), "
                 "('Új ügy', ?, ?)"),
             {r1, t2025, k1, t2026});
        // One less than the last ID is 'Régi ügy', the row with the 2025 branch and item; 'Új ügy'
        // is regiUgy + 1.
        regiUgy = lastID("ID", "IktUgyTipus") - 1;
    }

    FormPtr<TfrmUgytipus> open() { return openForm(ShowUgytipusFrm(nullptr, m_admin, true)); }

    static QStringList lista(Dataset *ds) { return column(ds, str("KodNev")); }

    qint64 r1 = 0, t2026 = 0, t2025 = 0, harminc = 0, hatosagi = 0, regiUgy = 0;
};

using UgytipusOnBothEnginesTest = UgytipusTest;

TEST_P(UgytipusOnBothEnginesTest, TheLookupsShowTheProcessingYearAndAnOlderItemAsCodeAndName)
{
    auto w = open();
    EXPECT_EQ(w->windowTitle(), str("Ügytípusok"));
    EXPECT_EQ(w->WindowEv(), 2026);
    EXPECT_EQ(lista(w->quAgazat), (QStringList{str("K1 Igazgatás"), str("M2 Építésügy")}));
    // Of the three items added in SetUp, number 2 is inactive and number 9 is of 2025, so one
    // remains.
    EXPECT_EQ(lista(w->quIrattarijel), QStringList{str("K110 Igazgatás tétel")});
    EXPECT_EQ(column(w->quElintezes, str("Megnevezes")), (QStringList{str("Harminc nap"), str("Hatvan nap")}));
    // The codes were inserted as 2, 1, 3: the list is sorted by code and leaves out the inactive
    // 3.
    EXPECT_EQ(lista(w->quEljarasjelleg), (QStringList{str("1 | Nem hatósági"), str("2 | Hatósági")}));

    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, str("ID"), regiUgy));
    QApplication::processEvents();
    // The lookup has no row for the 2025 item, so the editor's text stays empty and the item
    // appears as the placeholder, with no spaces around the bar.
    EXPECT_EQ(w->dblcIrattarijel->displayText(), QString());
    EXPECT_EQ(w->dblcIrattarijel->placeholderText(), str("K910|Régi tétel"));
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, str("Megnevezes"), str("Új ügy")));
    QApplication::processEvents();
    EXPECT_EQ(w->dblcIrattarijel->displayText(), str("K110 Igazgatás tétel"));
}

TEST_P(UgytipusOnBothEnginesTest, ThePickerReturnsTheChosenCaseTypeOnOKOnly)
{
    // Both IDs come from the same INSERT in SetUp, which is why the second can be counted from the
    // first.
    const qint64 ujUgy = regiUgy + 1;
    valasztoEllenorzes<TfrmUgytipus>([&](QVariant &id) { return ShowUgytipusDlg(nullptr, m_admin, id); }, str("ID"),
                                     regiUgy, ujUgy);
}

TEST_P(UgytipusTest, TheFourPickersWorkOnlyWhileEditing)
{
    auto w = open();
    QAction *const gombok[] = {w->ActAgazat, w->ActIrattarijel, w->ActElintezes, w->ActEljarasjelleg};
    w->UpdateActions();
    for (QAction *a : gombok)
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    // Used while browsing they do nothing (no picker opens).
    w->AgazatExecute();
    // Calling the method directly goes round the disabled action. No whenModalShown handler is
    // armed here, so a picker that opened would have nothing to close it.
    w->ElintezesExecute();

    // The insert starts from the row with the 2025 item on purpose: an item carried over into the
    // new row would fail the null check below.
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, str("ID"), regiUgy));
    QApplication::processEvents();
    trigger(w.get(), w->aInsertDS);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Insert);
    // Coming from a row with an older item, the new row has no item.
    EXPECT_TRUE(w->quMaster->fieldByName(str("IktIratariID"))->isNull());
    for (QAction *a : gombok)
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
    retype(w->DBEMegnevezes, str("Építési engedély"));

    // The branch tree of the processing year.
    QStringList csoportok;
    // The handler runs inside the trigger call, so the groups are copied out by reference and
    // compared after the dialog has closed. The path goes from group to branch.
    whenModalShown<TfrmAgazatoktree>([&](TfrmAgazatoktree &f) {
        csoportok = column(f.quCsoport, str("Megnevezes"));
        ASSERT_TRUE(f.DBTreeView->selectPath({gM, m2}));
        f.ActOk->trigger();
    });
    w->ActAgazat->trigger();
    // "R Régi csoport" is missing because its year is 2025.
    EXPECT_EQ(csoportok, (QStringList{str("K Közigazgatás"), str("M Műszaki")}));
    EXPECT_EQ(w->quMaster->fieldByName(str("IktAgazatID"))->asLargeInt(), m2);

    // Without the setting the flat picker of the year, with it the tree picker; Cancel keeps
    // the item.
    for (const bool fa : {false, true}) {
        SCOPED_TRACE(fa);
        // The setting is changed while the window stays open, so the picker has to be chosen at
        // each trigger and not once at creation.
        w->RegIniFile()->writeBool(ProgramSettingsSection, str("Irataritetelfa"), fa);
        // Each flag turns true only if the expected kind of picker opened and also works in 2026;
        // the handler is armed for that one type.
        bool lapos = false, faval = false;
        if (fa)
            whenModalShown<TfrmIrattarijelagazat>([&](TfrmIrattarijelagazat &f) {
                faval = f.WindowEv() == 2026;
                f.Close();
            });
        else
            whenModalShown<TfrmIrattarijel>([&](TfrmIrattarijel &f) {
                lapos = f.WindowEv() == 2026;
                f.Close();
            });
        w->ActIrattarijel->trigger();
        EXPECT_EQ(lapos, !fa);
        EXPECT_EQ(faval, fa);
        EXPECT_TRUE(w->quMaster->fieldByName(str("IktIratariID"))->isNull());
    }
    // Back to the flat picker, since the loop ended with the tree setting on.
    w->RegIniFile()->writeBool(ProgramSettingsSection, str("Irataritetelfa"), false);
    whenModalShown<TfrmIrattarijel>([&](TfrmIrattarijel &f) {
        ASSERT_TRUE(chooseRowByKeys(f.dbgMaster, f.quMaster, str("ID"), t2026));
        f.actOK->trigger();
    });
    w->ActIrattarijel->trigger();
    // The item belongs to branch k1 while the row holds m2; the final query shows that picking the
    // item leaves the branch alone.
    EXPECT_EQ(w->quMaster->fieldByName(str("IktIratariID"))->asLargeInt(), t2026);

    whenModalShown<TfrmElintezesiido>([&](TfrmElintezesiido &f) {
        ASSERT_TRUE(chooseRowByKeys(f.dbgMaster, f.quMaster, str("ID"), harminc));
        f.actOK->trigger();
    });
    w->ActElintezes->trigger();
    EXPECT_EQ(w->quMaster->fieldByName(str("IktElintezesID"))->asLargeInt(), harminc);

    whenModalShown<TfrmExpKodTablak>([&](TfrmExpKodTablak &f) {
        // The code-table picker is told which table to work on, so the name is checked before a
        // row is chosen.
        EXPECT_EQ(f.TableName(), str("IktEljarasJellege"));
        ASSERT_TRUE(chooseRowByKeys(f.dbgMaster, f.quMaster, str("ID"), hatosagi));
        f.actOK->trigger();
    });
    w->ActEljarasjelleg->trigger();
    EXPECT_EQ(w->quMaster->fieldByName(str("IFEljarasjellegID"))->asLargeInt(), hatosagi);

    trigger(w.get(), w->aPostDS);
    EXPECT_EQ(w->quMaster->state(), DatasetState::Browse);
    // Joining the four IDs checks them in one comparison. In standard SQL a single NULL makes the
    // whole result NULL, so a field that was not stored fails the test.
    EXPECT_EQ(value(str("SELECT IktAgazatID || '|' || IktIratariID || '|' || IktElintezesID || '|' || "
                        "IFEljarasjellegID FROM IktUgyTipus WHERE Megnevezes = ?"),
                    {str("Építési engedély")})
                  .toString(),
              QStringLiteral("%1|%2|%3|%4").arg(m2).arg(t2026).arg(harminc).arg(hatosagi));
}

// TEST_P takes the suite name from its first argument, so the alias makes one fixture serve two
// suites, each with its own instantiation.
KALVORA_WINDOW_TEST_SUITE(UgytipusTest);
KALVORA_DB_TEST_SUITE(UgytipusOnBothEnginesTest);
