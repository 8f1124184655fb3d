// The organisational units' list and picker, and the lookup dialog: a new unit stands at the
// top of the tree, the picker returns the chosen unit and Cancel keeps the caller's, the lookup
// lists a table's rows and refuses names the catalogue does not know before any SQL is built.

#include "tests/programs/tavrin/TavrinTestSupport.h"
#include "tests/support/TestGrid.h"

#include "platform/ui/ActionButton.h"
#include "platform/ui/DBControls.h"
#include "registry/ui/registers/LookUps.h"
#include "registry/model/registers/LookUpsService.h"
#include "registry/ui/registers/SzervEgyseg.h"
#include "tests/support/TestText.h"
#include "tests/support/TestCombo.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

using namespace admintest;
using namespace tavrintest;

// Drives the unit list, the unit picker and the table lookup through their windows and compares
// what they return or store with direct SQL on the same test database. SetUp seeds two top-level
// units, and a test adds whatever else it needs. For the dialogs a handler is registered on a
// WindowDriver before the Show call, because that call does not return until the handler has
// closed the dialog. The alias below gives the same fixture a second suite name, so that the two
// lines at the end of the file can instantiate the window tests and the database tests separately.
class SzervEgysegTest : public TavrinTest {
protected:
    void SetUp() override
    {
        TavrinTest::SetUp();
        // A skip or fatal failure in the base SetUp ends only that function, so it has to be
        // checked here before any SQL runs.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The units are inserted against the alphabet, so a list reading "Adó", "Hivatal" proves
        // sorting by name and not by insertion.
        for (const char *nev : {"Hivatal", "Adó"})
            exec(str("INSERT INTO IktSzervEgyseg (SzervprnID, SzervNev) VALUES (0, ?)"), {str(nev)});
    }

    // A case type under a branch of its own.
    void ujUgytipus(const QString &nev)
    {
        // The branch is created on the first call; later calls find it and hang further case types
        // on it.
        if (value(str("SELECT COUNT(*) FROM IktAgazatok")).toInt() == 0) {
            exec(str("INSERT INTO IktAgazatCsoport (ACBetu, ACNev, Ev) VALUES ('A', 'Általános', 2026)"));
            exec(str("INSERT INTO IktAgazatok (AgazatCsoportID, AGAgazat, AGNev, ev) SELECT MAX(AgazatCsoportID), "
                     "'A1', 'Szervezet', 2026 FROM IktAgazatCsoport"));
        }
        // An aggregate over an empty table still yields one row, holding NULL, so without the
        // branch made above the case type would be inserted with no branch.
        exec(str("INSERT INTO IktUgyTipus (Megnevezes, IktAgazatID) SELECT ?, MAX(IktAgazatID) FROM IktAgazatok"),
             {nev});
    }

    qint64 szerv(const QString &nev)
    {
        return value(str("SELECT SzervID FROM IktSzervEgyseg WHERE SzervNev = ?"), {nev}).toLongLong();
    }
};

using SzervEgysegOnBothEnginesTest = SzervEgysegTest;

TEST_P(SzervEgysegOnBothEnginesTest, ANewUnitStandsAtTheTop)
{
    auto w = openForm(ShowSzervEgysegFrm(nullptr, m_admin, true));
    EXPECT_EQ(w->windowTitle(), str("Szervezeti egységek"));
    EXPECT_EQ(column(w->quMaster, str("SzervNev")), (QStringList{str("Adó"), str("Hivatal")}));
    ScriptedMessageBoxes boxes;
    // F2 on the grid opens a new record and F7 on the name field saves it. The state is asserted
    // in between, because otherwise the typing could rename an existing unit.
    press(w.get(), w->dbgMaster, Qt::Key_F2);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Insert);
    retype(w->edSzervNev, str("Jegyzői iroda"));
    press(w.get(), w->edSzervNev, Qt::Key_F7);
    EXPECT_TRUE(texts(boxes).isEmpty()) << texts(boxes).join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(value(str("SELECT SzervprnID FROM IktSzervEgyseg WHERE SzervNev = 'Jegyzői iroda'")).toInt(), 0);
}

TEST_P(SzervEgysegTest, ThePickerReturnsTheChosenUnitAndCancelKeepsTheCallers)
{
    // Both runs move the picker to "Adó", so the Cancel run shows that a changed selection is
    // dropped, not merely that nothing was selected.
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok);
        QVariant unit = szerv(str("Hivatal"));
        QVariant startedOn;
        WindowDriver driver;
        driver.on<TfrmSzervEgyseg>([&](TfrmSzervEgyseg &picker) {
            // Read before the selection moves, to show that the picker opened on the caller's
            // unit.
            startedOn = picker.quMaster->fieldByName(str("SzervID"))->value();
            EXPECT_TRUE(chooseRowByKeys(picker.dbgMaster, picker.quMaster, str("SzervNev"), str("Adó")));
            // The buttons must reflect the new row before the click, as click() does nothing on a
            // disabled button.
            picker.UpdateActions();
            (ok ? picker.btnOK : picker.btnMegsem)->click();
        });
        EXPECT_EQ(ShowSzervEgysegDlg(nullptr, m_admin, unit), ok ? IDOK : IDCANCEL);
        EXPECT_EQ(startedOn.toLongLong(), szerv(str("Hivatal")));
        EXPECT_EQ(unit.toLongLong(), szerv(ok ? str("Adó") : str("Hivatal")));
    }
}

TEST_P(SzervEgysegOnBothEnginesTest, TheLookupListsKnownTablesOnly)
{
    for (const char *nev : {"Alapítás", "Építés"})
        ujUgytipus(str(nev));
    const LookUpsService service(conn());
    // One table, key column and list column, with ismert telling whether a query should be built
    // from them.
    struct Eset {
        const char *tabla, *kulcs, *lista;
        bool ismert;
    };
    // The first two cases differ in letter case alone and are both accepted. The next two carry
    // SQL in the list column and in the table name, and the last two name an unknown table and an
    // unknown column.
    for (const Eset &e : {Eset{"IktUgytipus", "ID", "Megnevezes", true}, Eset{"iktugytipus", "id", "megnevezes", true},
                          Eset{"IktUgytipus", "ID", "Megnevezes FROM AdmUser --", false},
                          Eset{"IktUgytipus; DELETE FROM IktUgyTipus", "ID", "Megnevezes", false},
                          Eset{"Nincsilyen", "ID", "Megnevezes", false}, Eset{"IktUgytipus", "Jelszo", "ID", false}}) {
        SCOPED_TRACE(e.tabla + std::string("/") + e.lista);
        const std::optional<QString> sql = service.Lekerdezes(str(e.tabla), str(e.kulcs), str(e.lista));
        EXPECT_EQ(sql.has_value(), e.ismert);
        if (sql) {
            QStringList nevek;
            for (const LookUpsSor &s : service.Sorok(*sql))
                nevek << s.szoveg;
            // Sorted here because the order of the rows is not under test; by character code "A"
            // comes before "É".
            nevek.sort();
            EXPECT_EQ(nevek, (QStringList{str("Alapítás"), str("Építés")}));
        }
    }
    // Still the two case types from the start, so the DELETE inside one of the table names had no
    // effect.
    EXPECT_EQ(value(str("SELECT COUNT(*) FROM IktUgyTipus")).toInt(), 2);
}

TEST_P(SzervEgysegTest, TheLookupDialogReturnsAChosenKeyAndOkWaitsForAChoice)
{
    ujUgytipus(str("Alapítás"));
    const int alapitas = value(str("SELECT ID FROM IktUgyTipus WHERE Megnevezes = 'Alapítás'")).toInt();
    // 0 is the key of no case type, so the dialog opens without a choice.
    int key = 0;
    // Starts as true so that the check for false also fails if the handler never ran.
    bool okAtStart = true;
    QString caption, label;
    WindowDriver driver;
    driver.on<TfrmLookUps>([&](TfrmLookUps &d) {
        caption = d.windowTitle();
        label = d.Label1->text();
        okAtStart = d.btnOK->isEnabled();
        EXPECT_TRUE(chooseIndexByKeys(d.DBLookupComboBox1, d.DBLookupComboBox1->findText(str("Alapítás"))));
        d.btnOK->click();
    });
    EXPECT_EQ(ShowLookUpsDlg(nullptr, m_admin, str("Főszám paraméterek beállítása - Ügytípus választása"), key,
                             str("Ügytípus választása"), str("Megnevezes"), str("ID"), str("IktUgytipus")),
              IDOK);
    EXPECT_FALSE(okAtStart);
    EXPECT_EQ(caption, str("Főszám paraméterek beállítása - Ügytípus választása"));
    EXPECT_EQ(label, str("Ügytípus választása"));
    EXPECT_EQ(key, alapitas);

    // An unknown table: the message, no dialog, the key unchanged.
    ScriptedMessageBoxes boxes;
    // A value the dialog would not produce by itself, so finding it again proves that the key was
    // not written.
    key = -5;
    EXPECT_EQ(
        ShowLookUpsDlg(nullptr, m_admin, str("x"), key, str("x"), str("Megnevezes"), str("ID"), str("Nincsilyen")),
        IDCANCEL);
    EXPECT_EQ(texts(boxes), QStringList{LookUpsService::Ismeretlen(str("Nincsilyen"))});
    EXPECT_EQ(key, -5);
}

// Tests written with TEST_P run only when their suite name is instantiated, so a further suite
// name needs a line of its own here.
KALVORA_WINDOW_TEST_SUITE(SzervEgysegTest);
KALVORA_DB_TEST_SUITE(SzervEgysegOnBothEnginesTest);
