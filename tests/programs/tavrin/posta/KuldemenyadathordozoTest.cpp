// The media of incoming consignments: a new medium's values, paper refused with an upload or a
// covering letter, one default and one e-mail medium kept by the save itself, no deletion, and
// the chooser.

#include "tests/programs/tavrin/posta/PostaTestSupport.h"

#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "registry/ui/post/Kuldemenyadathordozotipus.h"
#include "tests/support/TestCombo.h"
#include "tests/support/TestEvents.h"
#include "tests/support/TestGrid.h"

using namespace postatest;

// Helpers that reach the same table from two sides: hordozo and jelzok go straight to it by SQL,
// while open and ment work through the window. A test can so prepare rows that the save did not
// make, and then compare what the window did with what is stored.
class KuldemenyadathordozoTest : public PostaTest {
protected:
    FormPtr<TfrmKuldemenyadathordozotipus> open()
    {
        return openForm(ShowKuldemenyadathordozotipusFrm(nullptr, m_admin, false));
    }
    // Stores a medium by SQL, past the window's own save, so its rules and its mark clearing do
    // not touch the prepared row. Columns not listed here take the table's defaults. The key
    // returned is read back right after the insert, on the same connection.
    qint64 hordozo(const char *nev, bool elektronikus, bool alapertelmezett, bool email)
    {
        exec(str("INSERT INTO IktKuldemenytipusa (Megnevezes, Elektronikus, Alapertelmezett, Email) VALUES (?, ?, ?, ?)"),
             {str(nev), int(elektronikus), int(alapertelmezett), int(email)});
        return lastID("ID", "IktKuldemenytipusa");
    }
    // "name:default:e-mail" of every medium by name.
    QStringList jelzok()
    {
        QStringList out;
        QSqlQuery q(conn());
        // Ordered by ID, so an expected list follows the order in which the media were stored, not
        // the alphabet. A medium that is the default but not the e-mail one reads as
        // "Ügyfélkapu:1:0".
        EXPECT_TRUE(q.exec(str("SELECT Megnevezes, Alapertelmezett, Email FROM IktKuldemenytipusa ORDER BY ID")));
        while (q.next())
            out << str("%1:%2:%3").arg(q.value(0).toString()).arg(q.value(1).toInt()).arg(q.value(2).toInt());
        return out;
    }
    // The save's messages.
    QStringList ment(TfrmKuldemenyadathordozotipus &w)
    {
        // Must stand before the save is triggered, since a refused save opens its message box
        // during the trigger. An empty list returned means that the save raised no message.
        ScriptedMessageBoxes boxes;
        trigger(&w, w.aPostDS);
        return texts(boxes);
    }
};

using KuldemenyadathordozoOnBothEnginesTest = KuldemenyadathordozoTest;

TEST_P(KuldemenyadathordozoOnBothEnginesTest, PaperIsNeitherUploadedNorGivenACoveringLetter)
{
    auto w = open();
    EXPECT_EQ(w->windowTitle(), str("Küldemény adathordozói"));
    EXPECT_EQ(w->toolTip(), str("Küldemény adathordozójának a tipusai"));
    // Hidden or disabled will do: the check fails if the action is both shown and usable.
    EXPECT_FALSE(w->aDeleteDS->isVisible() && w->aDeleteDS->isEnabled());
    trigger(w.get(), w->aInsertDS);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Insert);
    EXPECT_EQ(w->cbElektronikus->currentText(), str("Papír"));
    for (DBCheckBox *box : {w->cbKiserolevel, w->cbAlapertelmezett, w->cbEmail, w->cbFeltolteni, w->cbKapcsolodik,
                            w->cbWebes})
        EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
    EXPECT_TRUE(w->cbIktatni->isChecked());

    retype(w->edMegnevezes, str("Pendrive"));
    tick(w->cbFeltolteni, true);
    // A refused save leaves the dataset in Insert, so the same entry is corrected and tried again
    // below without retyping its name.
    EXPECT_EQ(ment(*w), QStringList{str("Nem lehet feltölteni papírt !")});
    EXPECT_EQ(w->quMaster->state(), DatasetState::Insert);
    // The upload mark comes off before the covering letter goes on, so that the second refusal can
    // come from the letter alone.
    tick(w->cbFeltolteni, false);
    tick(w->cbKiserolevel, true);
    EXPECT_EQ(ment(*w), QStringList{str("Nem lehet papírnak kisérő levele")});
    EXPECT_EQ(value(str("SELECT COUNT(*) FROM IktKuldemenytipusa")).toInt(), 0);

    // Electronic with both: saved.
    ASSERT_TRUE(chooseByKeys(w->cbElektronikus, str("Elektronikus")));
    // The covering letter is still ticked from the refused attempt, so this save carries both
    // marks; the count below asks for Feltolteni = 1 and Kiserolevel = 1 together.
    tick(w->cbFeltolteni, true);
    EXPECT_TRUE(ment(*w).isEmpty());
    EXPECT_EQ(w->quMaster->state(), DatasetState::Browse);
    EXPECT_EQ(value(str("SELECT COUNT(*) FROM IktKuldemenytipusa WHERE Megnevezes = 'Pendrive' AND Elektronikus = 1 "
                        "AND Feltolteni = 1 AND Kiserolevel = 1 AND Iktatni = 1 AND Aktiv = 1"))
                  .toInt(),
              1);

    // Switched to paper: refused with the first message, the stored row unchanged.
    trigger(w.get(), w->aEditDS);
    ASSERT_TRUE(chooseByKeys(w->cbElektronikus, str("Papír")));
    // The row now breaks both paper rules, yet one message comes: the upload rule is tested first
    // and ends the save.
    EXPECT_EQ(ment(*w), QStringList{str("Nem lehet feltölteni papírt !")});
    trigger(w.get(), w->aCancelDS);
    EXPECT_EQ(value(str("SELECT Elektronikus FROM IktKuldemenytipusa")).toInt(), 1);
}

// The medium saved as the default (or the e-mail medium) takes the mark from the others at once.
TEST_P(KuldemenyadathordozoOnBothEnginesTest, OneDefaultAndOneEmailMedium)
{
    // The two marks start on different rows, so the test can tell whether moving one leaves the
    // other where it was.
    hordozo("Papír levél", false, true, false);
    hordozo("Levelezőrendszer", true, false, true);
    auto w = open();
    trigger(w.get(), w->aInsertDS);
    retype(w->edMegnevezes, str("Ügyfélkapu"));
    ASSERT_TRUE(chooseByKeys(w->cbElektronikus, str("Elektronikus")));
    tick(w->cbAlapertelmezett, true);
    EXPECT_TRUE(ment(*w).isEmpty());
    // The new default cleared the mark of the paper letter, while the e-mail mark stayed with its
    // owner because the new medium was not saved as the e-mail one.
    EXPECT_EQ(jelzok(), (QStringList{str("Papír levél:0:0"), str("Levelezőrendszer:0:1"), str("Ügyfélkapu:1:0")}));

    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, str("Megnevezes"), str("Ügyfélkapu")));
    trigger(w.get(), w->aEditDS);
    tick(w->cbEmail, true);
    EXPECT_TRUE(ment(*w).isEmpty());
    // Ügyfélkapu is saved again with its default mark on and keeps it: the clearing spares the row
    // being saved.
    EXPECT_EQ(jelzok(), (QStringList{str("Papír levél:0:0"), str("Levelezőrendszer:0:0"), str("Ügyfélkapu:1:1")}));
    // The list shows the cleared marks.
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, str("Megnevezes"), str("Levelezőrendszer")));
    // Read from the window's dataset, not by SQL, so it fails if the save clears the mark in the
    // table but leaves old rows in the list.
    EXPECT_FALSE(w->quMaster->fieldByName(str("Email"))->asBoolean());
}

// A failure of the mark clearing undoes the medium's save with it.
TEST_P(KuldemenyadathordozoOnBothEnginesTest, AFailedMarkClearingUndoesTheSave)
{
    hordozo("Papír levél", false, true, false);
    if (Dialect::of(conn()).kind() == Dialect::Kind::SQLite) {
        // Fires on an update that sets the default mark to 0. The new medium arrives as an insert
        // with the mark at 1 and passes; the clearing of "Papír levél" is what fails, after the
        // save has begun.
        exec(str("CREATE TRIGGER posta_hiba BEFORE UPDATE ON IktKuldemenytipusa WHEN NEW.Alapertelmezett = 0 "
                 "BEGIN SELECT RAISE(ABORT, 'hiba'); END"));
    } else {
        // PostgreSQL triggers call a function, so the error is raised in one that the trigger
        // below names. The condition is the same as in the SQLite branch.
        exec(str("CREATE FUNCTION posta_hiba() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'hiba'; END $$"
                 " LANGUAGE plpgsql"));
        exec(str("CREATE TRIGGER posta_hiba BEFORE UPDATE ON IktKuldemenytipusa FOR EACH ROW "
                 "WHEN (NEW.alapertelmezett = 0) EXECUTE FUNCTION posta_hiba()"));
    }
    auto w = open();
    trigger(w.get(), w->aInsertDS);
    retype(w->edMegnevezes, str("Ügyfélkapu"));
    tick(w->cbAlapertelmezett, true);
    const QStringList uzenetek = ment(*w);
    ASSERT_EQ(uzenetek.size(), 1);
    EXPECT_TRUE(uzenetek[0].startsWith(str("Hibás adatbázis művelet."))) << uzenetek[0].toStdString();
    // One row with its old mark: neither the new medium nor the cleared mark survived, so both
    // belong to one transaction.
    EXPECT_EQ(jelzok(), QStringList{str("Papír levél:1:0")});
    // The typed entry is still open after the failure, so nothing is lost on the form until it is
    // cancelled.
    EXPECT_EQ(w->quMaster->state(), DatasetState::Insert);
    trigger(w.get(), w->aCancelDS);
}

TEST_P(KuldemenyadathordozoOnBothEnginesTest, TheChooserReturnsTheChosenIDOnOKOnly)
{
    const qint64 elso = hordozo("Papír levél", false, false, false);
    const qint64 masodik = hordozo("Ügyfélkapu", true, false, false);
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Mégsem");
        // Goes in as the second medium, which is not the first row by ID, so finding the dialog on
        // it shows that the passed value chose the row.
        QVariant v = masodik, lathato;
        // Set up before the dialog is opened, because the modal call below does not return until
        // the dialog closes.
        whenModalShown<TfrmKuldemenyadathordozotipus>([&](TfrmKuldemenyadathordozotipus &f) {
            lathato = f.quMaster->fieldByName(str("ID"))->value();
            // The other row is chosen in both rounds. With Mégsem, v must still hold the second
            // ID, which shows that moving in the list alone does not change the caller's value.
            EXPECT_TRUE(chooseRowByKeys(f.dbgMaster, f.quMaster, str("ID"), elso));
            if (ok)
                f.actOK->trigger();
            else
                f.actMegsem->trigger();
        });
        EXPECT_EQ(ShowKuldemenyadathordozotipusDlg(nullptr, m_admin, v), ok ? IDOK : IDCANCEL);
        EXPECT_EQ(lathato.toLongLong(), masodik);
        EXPECT_EQ(v.toLongLong(), ok ? elso : masodik);
    }
}

KALVORA_DB_TEST_SUITE(KuldemenyadathordozoOnBothEnginesTest);
