// The code-table editor and picker: the list from the catalogue, the catalogue's refusals,
// the citizenship and duplicate checks, the pairing column and its "...", the picker's start
// row and OK.

#include "KodtablakTestSupport.h"
#include "platform/ui/DBGrid.h"
#include "tests/support/TestGrid.h"

#include "common/model/base/ProgramIdentity.h"
#include "common/ui/codetables/KodTablak.h"

#include <QLabel>
#include <QToolButton>

using namespace admintest;
using namespace kodtablaktest;

class KodTablakWindowTest : public KodtablakTest {
protected:
    // Opens the window as an MDI child for the admin user. Tag 0 asks for no right, so tests that
    // use the default see only the effect of the catalogue and the program type.
    FormPtr<TfrmKodTablak> open(const QString &table, int tag = 0)
    {
        return openForm(CreateForm<TfrmKodTablak>(nullptr, m_admin, tag, table, FormStyleMDIChild));
    }
};

using KodTablakOnBothEnginesTest = KodTablakWindowTest;

TEST_P(KodTablakOnBothEnginesTest, TheListComesFromTheCatalogueSortedOnTheNameWithItsCondition)
{
    // The names go in out of alphabetical order, so a list in key order would start with Citrom
    // and fail. Dió is there only to be dropped by the condition.
    addProba({QStringLiteral("Citrom"), QStringLiteral("Alma"), QStringLiteral("Barack"), QStringLiteral("Dió")},
             QStringLiteral("MEGNEVEZES <> 'Dió'"));
    // No answers are scripted. The object records the boxes shown, and the last check of the test
    // requires that there were none.
    ScriptedMessageBoxes boxes;
    auto w = open(QStringLiteral("Proba"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Próba kódok"));
    EXPECT_EQ(w->KodMezo(), QStringLiteral("ID"));
    EXPECT_EQ(w->NevMezo(), QStringLiteral("MEGNEVEZES"));
    EXPECT_EQ(column(w->quMaster, QStringLiteral("MEGNEVEZES")),
              (QStringList{QStringLiteral("Alma"), QStringLiteral("Barack"), QStringLiteral("Citrom")}));
    EXPECT_EQ(w->quMaster->fieldByName(QStringLiteral("MEGNEVEZES"))->size(), 40);

    // A new row is saved and listed in its place.
    press(w.get(), w->dbgMaster, Qt::Key_F2);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Insert);
    type(w->edMegnevezes, QStringLiteral("Banán"));
    press(w.get(), w->edMegnevezes, Qt::Key_F7);
    EXPECT_EQ(w->quMaster->state(), DatasetState::Browse);
    // Banán sorts before Barack (n before r in the third letter), so the saved row has to move to
    // its sorted place and not stay at the end of the list.
    EXPECT_EQ(column(w->quMaster, QStringLiteral("MEGNEVEZES")),
              (QStringList{QStringLiteral("Alma"), QStringLiteral("Banán"), QStringLiteral("Barack"),
                           QStringLiteral("Citrom")}));
    EXPECT_TRUE(w->Changed());
    EXPECT_TRUE(boxes.shown().isEmpty()) << texts(boxes).join(QLatin1Char('|')).toStdString();
}

TEST_P(KodTablakOnBothEnginesTest, CitizenshipsThatAreCountryNamesAndDuplicatesAreRefused)
{
    exec(QStringLiteral("INSERT INTO CimOrszag (OrszagKod, OrszagNev) VALUES ('HU', 'Magyarország')"));
    exec(QStringLiteral("INSERT INTO SzeAllampolgarsag (MEGNEVEZES) VALUES ('magyar')"));
    auto w = open(QStringLiteral("SzeAllampolgarsag"));
    struct Case {
        const char *name, *message; // message: none when the save goes through
    };
    // The country check is exact: another letter case or a "_" in the name is not a country and
    // gets saved. These two saved rows are used again below, for the renaming and for the final
    // count.
    const Case cases[] = {
        {"Magyarország", "Figyelem! Országnevet nem írhat be az állampolgársághoz!"},
        {"magyarország", nullptr},
        {"Magyarorsz_g", nullptr},
        {"magyar", "A megadott adat már rögzítve lett!"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new recorder for each case keeps the message of an earlier refusal out of the next
        // comparison.
        ScriptedMessageBoxes boxes;
        press(w.get(), w->dbgMaster, Qt::Key_F2);
        ASSERT_EQ(w->quMaster->state(), DatasetState::Insert);
        type(w->edMegnevezes, QString::fromUtf8(c.name));
        press(w.get(), w->edMegnevezes, Qt::Key_F7);
        if (c.message) {
            EXPECT_EQ(texts(boxes), QStringList{QString::fromUtf8(c.message)});
            EXPECT_EQ(w->quMaster->state(), DatasetState::Insert);
            // A refused save leaves the new row open in Insert. It has to be dropped here, or the
            // next case would not start from a browsing list.
            w->quMaster->cancel();
        } else {
            EXPECT_TRUE(boxes.shown().isEmpty()) << texts(boxes).join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(w->quMaster->state(), DatasetState::Browse);
        }
    }
    // Renaming a row to another's name stays in edit; to its own name goes through.
    ScriptedMessageBoxes boxes;
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("MEGNEVEZES"), QStringLiteral("magyarország")));
    press(w.get(), w->dbgMaster, Qt::Key_F3);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Edit);
    retype(w->edMegnevezes, QStringLiteral("magyar"));
    press(w.get(), w->edMegnevezes, Qt::Key_F7);
    EXPECT_EQ(texts(boxes), QStringList{QStringLiteral("A megadott adat már rögzítve lett!")});
    EXPECT_EQ(w->quMaster->state(), DatasetState::Edit);
    // The duplicate check leaves out the row being edited, so typing its stored name back in is
    // accepted although that name is in the table.
    retype(w->edMegnevezes, QStringLiteral("magyarország"));
    press(w.get(), w->edMegnevezes, Qt::Key_F7);
    EXPECT_EQ(w->quMaster->state(), DatasetState::Browse);
    // One row from the setup plus the two accepted names; the refused inserts and the refused
    // rename added nothing.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM SzeAllampolgarsag")).toInt(), 3);
}

TEST_P(KodTablakOnBothEnginesTest, TheCatalogueFlagsRefuseNewModifyAndDelete)
{
    addProba({QStringLiteral("Alma")});
    setFlags(QStringLiteral("Proba"), QStringLiteral("CanInsert=0, CanModify=0, CanDelete=0, CanNevModify=0"));
    auto w = open(QStringLiteral("Proba"));
    EXPECT_FALSE(w->CanInsert());
    EXPECT_TRUE(w->edMegnevezes->isReadOnly());
    {
        ScriptedMessageBoxes boxes;
        // append is called directly and not through a key, so the EAbort that stops it reaches the
        // test. The message comes before the exception, and the dataset must be left in Browse.
        EXPECT_THROW(w->quMaster->append(), EAbort);
        EXPECT_EQ(texts(boxes), QStringList{QStringLiteral("Az adatok rendszeradatok, ezért új nem vihető fel.")});
        EXPECT_EQ(w->quMaster->state(), DatasetState::Browse);
    }
    {
        ScriptedMessageBoxes boxes;
        press(w.get(), w->dbgMaster, Qt::Key_F3);
        EXPECT_EQ(texts(boxes), QStringList{QStringLiteral("Az adat rendszeradat, ezért nem módosítható.")});
        EXPECT_EQ(w->quMaster->state(), DatasetState::Browse);
    }
    {
        // IDYES is ready in case the window asks for confirmation. If the flag did not stop the
        // delete, the question would be answered with yes and both the message and the row count
        // would fail.
        ScriptedMessageBoxes boxes({IDYES});
        press(w.get(), w->dbgMaster, Qt::Key_F8);
        EXPECT_EQ(texts(boxes), QStringList{QStringLiteral("Az adat rendszeradat, ezért nem törölhető.")});
        EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM Proba")).toInt(), 1);
    }
    // With the flags on, the row goes.
    setFlags(QStringLiteral("Proba"), QStringLiteral("CanDelete=1"));
    auto w2 = open(QStringLiteral("Proba"));
    // The same key and the same scripted answer as before, but now the confirmation question
    // appears and the yes removes the row.
    ScriptedMessageBoxes boxes({IDYES});
    press(w2.get(), w2->dbgMaster, Qt::Key_F8);
    EXPECT_EQ(texts(boxes), QStringList{QStringLiteral("Törli a rekordot?")});
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM Proba")).toInt(), 0);
    EXPECT_TRUE(w2->Changed());
}

TEST_P(KodTablakOnBothEnginesTest, ThePairingWritesTheChosenIDAndItsButtonWorksOnlyWhileEditing)
{
    // Második is added before Első so that the dialog's order can be told from the insertion
    // order. Más has another dictionary type and must not be offered for this table.
    addPTell(QStringLiteral("Második"), QStringLiteral("PROBA"));
    const int elso = addPTell(QStringLiteral("Első"), QStringLiteral("PROBA"));
    addPTell(QStringLiteral("Más"), QStringLiteral("MAS"));
    addProba({QStringLiteral("Alma")});
    auto w = open(QStringLiteral("Proba"));
    ASSERT_TRUE(w->btnPTellParosit->isVisibleTo(w.get()));
    EXPECT_EQ(w->lPTellKod->text(), QStringLiteral("Ptell párosítás"));
    EXPECT_EQ(w->aPTellParosit->text(), QStringLiteral("..."));
    EXPECT_TRUE(w->quMaster->fieldByName(QStringLiteral("CBPTellKodID"))->isVisible());
    EXPECT_FALSE(w->quMaster->fieldByName(QStringLiteral("CBPTellKodID"))->asBoolean());
    // The enabled state of the actions is brought up to date by hand before it is read. The
    // dataset is still browsing here, so the "..." action must be off.
    w->UpdateActions();
    EXPECT_FALSE(w->aPTellParosit->isEnabled());
    // The combo may hold an empty item for "no pairing", which is subtracted when present: 3 items
    // with an empty one, or 2 without, both give the two PROBA entries.
    EXPECT_EQ(w->lucbPTellKod->count() - (w->lucbPTellKod->findText(QString()) >= 0 ? 1 : 0), 2);

    press(w.get(), w->dbgMaster, Qt::Key_F3);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Edit);
    w->UpdateActions();
    ASSERT_TRUE(w->aPTellParosit->isEnabled());
    QStringList listed;
    // The handler has to be set before the trigger below, because the trigger opens the modal
    // dialog and returns only after it has closed. The handler notes the list, picks a row and
    // presses OK from inside.
    whenModalShown<TfrmPTELLParosit>([&](TfrmPTELLParosit &dlg) {
        listed = column(dlg.quMaster, QStringLiteral("Ertek"));
        ASSERT_TRUE(chooseRowByKeys(dlg.dbgMaster, dlg.quMaster, QStringLiteral("ID"), elso));
        // Refreshes the dialog's actions after the row was chosen, so that the click on OK meets
        // their current state.
        dlg.UpdateActions();
        dlg.btnOK->click();
    });
    w->aPTellParosit->trigger();
    EXPECT_EQ(listed, (QStringList{QStringLiteral("Első"), QStringLiteral("Második")}));
    // The chosen key is already in the edited row and the combo shows its text, but nothing has
    // been saved yet. The table itself is read only after aPostDS has run.
    EXPECT_EQ(w->quMaster->fieldByName(QStringLiteral("PTellKodID"))->asInteger(), elso);
    EXPECT_EQ(w->lucbPTellKod->displayText(), QStringLiteral("Első"));
    ScriptedMessageBoxes boxes;
    w->UpdateActions();
    w->aPostDS->trigger();
    EXPECT_TRUE(boxes.shown().isEmpty()) << texts(boxes).join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(w->quMaster->state(), DatasetState::Browse);
    EXPECT_EQ(value(QStringLiteral("SELECT PTellKodID FROM Proba")).toInt(), elso);
    // The flag column was false before the pairing and must follow the saved key without the
    // window being opened again.
    EXPECT_TRUE(w->quMaster->fieldByName(QStringLiteral("CBPTellKodID"))->asBoolean());
}

TEST_P(KodTablakWindowTest, ThePairingShowsOnlyInTheWelfareClientPrograms)
{
    addProba({QStringLiteral("Alma")});
    // Only 13 and 14 show the pairing. Their direct neighbours 12 and 15 are tried as well, so a
    // range one too wide at either end would be caught.
    for (int type : {13, 14, 15, 12, 6}) {
        SCOPED_TRACE(type);
        // The program type is shared by the whole program and not passed to the window, so it is
        // set before each window is opened.
        programIdentity().ProgramType = type;
        auto w = open(QStringLiteral("Proba"));
        const bool shown = type == 13 || type == 14;
        EXPECT_EQ(w->quMaster->fieldByName(QStringLiteral("CBPTellKodID"))->isVisible(), shown);
        EXPECT_EQ(w->lPTellKod->isVisibleTo(w.get()), shown);
        EXPECT_EQ(w->lucbPTellKod->isVisibleTo(w.get()), shown);
        EXPECT_EQ(w->btnPTellParosit->isVisibleTo(w.get()), shown);
    }
    // A table without a dictionary type has no pairing in any program.
    programIdentity().ProgramType = 14;
    auto w = open(QStringLiteral("SzeFoglalkozas"));
    EXPECT_FALSE(w->quMaster->fieldByName(QStringLiteral("CBPTellKodID"))->isVisible());
    EXPECT_FALSE(w->btnPTellParosit->isVisibleTo(w.get()));
}

TEST_P(KodTablakWindowTest, TheWindowsRightGatesNewModifyAndDelete)
{
    const int user = addPlainUser(QStringLiteral("kiss"));
    struct Case {
        const char *name;
        int tag;
        bool granted, allowed;
    };
    // The order matters: the right is granted in the last case and is not taken away, so the
    // missing right must be tested first. The first case also proves that the table's own flags
    // allow all three operations, so the refusal in the second comes from the right alone.
    const Case cases[] = {
        {"no right needed", 0, false, true},
        {"right 23 missing", 23, false, false},
        {"right 23 granted", -23, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.granted) {
            // The right is inserted only if it is not there yet, so the test works whether or not
            // the database already has number 23.
            exec(QStringLiteral(
                "INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul) SELECT 23, 'Ügyfél kódtáblák', "
                "1, 8192 WHERE NOT EXISTS (SELECT 1 FROM AdmJog WHERE JogID = 23)"));
            grant(3, 23);
        }
        auto w = openForm(
            CreateForm<TfrmKodTablak>(nullptr, user, c.tag, QStringLiteral("SzeCsalAllapot"), FormStyleMDIChild));
        // A negative tag names the same right as the positive one: opened with -23, the window
        // reports 23.
        EXPECT_EQ(w->Tag(), std::abs(c.tag));
        EXPECT_EQ(w->CanInsert(), c.allowed);
        EXPECT_EQ(w->CanModify(), c.allowed);
        EXPECT_EQ(w->CanDelete(), c.allowed);
    }
}

TEST_P(KodTablakWindowTest, ATableWithoutCatalogueRowHasNoListAndThePickerNoOK)
{
    {
        ScriptedMessageBoxes boxes;
        auto w = open(QStringLiteral("Nincsilyen"));
        EXPECT_EQ(texts(boxes), QStringList{QStringLiteral("Nincs információ a megadott kódtábláról: Nincsilyen")})
            << texts(boxes).join(QLatin1Char('|')).toStdString();
        // After the message the window still exists, but its dataset was not opened and new rows
        // are refused.
        EXPECT_FALSE(w->quMaster->isActive());
        EXPECT_FALSE(w->CanInsert());
    }
    ScriptedMessageBoxes boxes;
    // Starts as true, so the later check for false also fails if the handler never runs.
    bool okEnabled = true;
    whenModalShown<TfrmKodTablak>([&](TfrmKodTablak &dlg) {
        dlg.UpdateActions();
        okEnabled = dlg.actOK->isEnabled();
        dlg.btnMegsem->click();
    });
    // Holds a key beforehand to show that a picker closed without OK leaves the caller's value
    // alone.
    QVariant value = 1;
    EXPECT_NE(ShowKodTablakDlg(nullptr, 0, QStringLiteral("Prob_"), value, m_admin), IDOK);
    EXPECT_FALSE(okEnabled);
    EXPECT_EQ(value.toInt(), 1);
    EXPECT_EQ(texts(boxes), QStringList{QStringLiteral("Nincs információ a megadott kódtábláról: Prob_")});
}

TEST_P(KodTablakWindowTest, ThePickerStartsOnTheValueOrTheFirstRowAndReturnsTheChosenKey)
{
    // Tanár is inserted first but Asztalos is first by name, so the cases that expect the first
    // row can tell the sorted list from the key order.
    exec(QStringLiteral("INSERT INTO SzeFoglalkozas (MEGNEVEZES) VALUES ('Tanár'), ('Asztalos'), ('Kőműves')"));
    // Keys are looked up by name, so the test does not depend on the numbers the database gives
    // out.
    const auto id = [&](const char *name) {
        return value(QStringLiteral("SELECT ID FROM SzeFoglalkozas WHERE MEGNEVEZES = ?"), {QString::fromUtf8(name)})
            .toInt();
    };
    struct Case {
        const char *name;
        QVariant value;
        const char *start;
    };
    // A null and a key missing from the list both fall back to the first row, Asztalos. Only a key
    // that is found moves the start.
    const Case cases[] = {
        {"null: the first row", QVariant(QMetaType(QMetaType::Int)), "Asztalos"},
        {"a key", id("Tanár"), "Tanár"},
        {"a key not in the list", 999999, "Asztalos"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedMessageBoxes boxes;
        QString start;
        bool okEmptyList = true;
        whenModalShown<TfrmKodTablak>([&](TfrmKodTablak &dlg) {
            // The start row must be read before chooseRowByKeys moves the selection; every case
            // then picks Kőműves, whatever the start was.
            start = dlg.quMaster->fieldByName(QStringLiteral("MEGNEVEZES"))->asString();
            dlg.UpdateActions();
            okEmptyList = dlg.actOK->isEnabled();
            ASSERT_TRUE(chooseRowByKeys(dlg.dbgMaster, dlg.quMaster, QStringLiteral("MEGNEVEZES"), QStringLiteral("Kőműves")));
            dlg.UpdateActions();
            dlg.btnOK->click();
        });
        // The call writes the chosen key into its argument, so each case hands over its own copy.
        QVariant v = c.value;
        // Set to true beforehand, so the check for false shows that the call wrote it. Choosing a
        // row without editing the table does not count as a change.
        bool changed = true;
        ASSERT_EQ(ShowKodTablakDlg(nullptr, 0, QStringLiteral("SzeFoglalkozas"), v, m_admin, changed), IDOK);
        EXPECT_EQ(start, QString::fromUtf8(c.start));
        EXPECT_TRUE(okEmptyList);
        EXPECT_EQ(v.toInt(), id("Kőműves"));
        EXPECT_FALSE(changed);
        EXPECT_TRUE(boxes.shown().isEmpty()) << texts(boxes).join(QLatin1Char('|')).toStdString();
    }

    // An empty list: OK stays disabled.
    bool okEnabled = true;
    // There is no row to return, so OK has to be off and the dialog is left through btnMegsem,
    // which must not give IDOK.
    whenModalShown<TfrmKodTablak>([&](TfrmKodTablak &dlg) {
        dlg.UpdateActions();
        okEnabled = dlg.actOK->isEnabled();
        dlg.btnMegsem->click();
    });
    QVariant v;
    EXPECT_NE(ShowKodTablakDlg(nullptr, 0, QStringLiteral("EllDologiJavak"), v, m_admin), IDOK);
    EXPECT_FALSE(okEnabled);

    // Field-bound: the dataset goes into edit and takes the key.
    Dataset ds;
    ds.setConnectionName(TDataModule1::adbOmniraName);
    ds.setSql(QStringLiteral("SELECT DolgozoID, DolgozoNev, TipusID, MunkakorID FROM Dolgozo"));
    // Names the table and the key column for writing back; DolgozoID is therefore part of the
    // SELECT as well.
    ds.setUpdateTable(QStringLiteral("Dolgozo"), {QStringLiteral("DolgozoID")});
    // Both rows go in before ds.open(), so the dataset has a current row whose field can be passed
    // on. MunkakorID is left out of the insert and is filled in by the picker.
    exec(QStringLiteral("INSERT INTO Dolgozo (DolgozoNev, TipusID, Aktiv) VALUES ('Kiss Anna', 1, 1)"));
    exec(QStringLiteral("INSERT INTO DolgozoMunkakor (Megnevezes) VALUES ('Ügyintéző')"));
    ds.open();
    // No row is chosen here: the picker starts on the first row of its list, and OK takes that
    // one.
    whenModalShown<TfrmKodTablak>([&](TfrmKodTablak &dlg) {
        dlg.UpdateActions();
        dlg.btnOK->click();
    });
    // This form of the call takes a field instead of a value. It puts the field's dataset into
    // edit by itself, as ds was only browsing, and leaves saving to the caller.
    EXPECT_EQ(ShowKodTablakDlg(nullptr, 0, QStringLiteral("DolgozoMunkakor"),
                               ds.fieldByName(QStringLiteral("MunkakorID")), m_admin),
              IDOK);
    EXPECT_EQ(ds.state(), DatasetState::Edit);
    // The key is read back without a condition, which relies on the job inserted above being the
    // only one in the table.
    EXPECT_EQ(ds.fieldByName(QStringLiteral("MunkakorID"))->asInteger(),
              value(QStringLiteral("SELECT ID FROM DolgozoMunkakor")).toInt());
    // Drops the open edit, so the chosen key is never written to Dolgozo.
    ds.cancel();
}

// googletest registers TEST_P cases under the name written in the macro, so the alias forms a
// suite of its own although the fixture class is the same. Each of the two names needs its own
// line here for its tests to run.
KALVORA_WINDOW_TEST_SUITE(KodTablakWindowTest);
KALVORA_DB_TEST_SUITE(KodTablakOnBothEnginesTest);
