/*
 * Exercises the dialog that picks which fields of a list can have their own rights under one
 * right, stored as AdmjogField rows. A ticked line stands for a stored row, so Ok inserts rows for
 * newly ticked lines, updates those still ticked and deletes those unticked. The tests put rows in
 * with store(), open the dialog over quMaster, change ticks and labels, and compare stored() with
 * the rows expected. Others make the database refuse a statement and check what is undone, logged
 * and shown.
 */
#include "common/ui/base/SelectJogmezofield.h"
#include "tests/support/TestEvents.h"
#include "tests/support/TestGrid.h"

#include "FieldDialogTestSupport.h"
#include "platform/ui/DBControls.h"

#include <QInputDialog>
#include <QTest>

using namespace fielddialogtest;

namespace {

constexpr int Jog = 1001; // "Dolgozók karbantartása"

} // namespace

// A window's list: Név (required), Szám, Megjegyzés.
class FieldRightsDialog : public FieldDialogDbTest {
protected:
    void SetUp() override
    {
        FieldDialogDbTest::SetUp();
        // The base may have skipped or failed, which ends only its own SetUp; the check stops this
        // one as well.
        if (IsSkipped() || HasFatalFailure())
            return;
        quMaster.setObjectName(QStringLiteral("quMaster"));
        // Nev is the one required field, so its saved rows carry Required 1 and those of the other
        // two carry 0.
        quMaster.addField(QStringLiteral("Nev"), FieldKind::String, 40).setDisplayLabel(str("Név")).setRequired(true);
        quMaster.addField(QStringLiteral("Szam"), FieldKind::Integer).setDisplayLabel(str("Szám"));
        quMaster.addField(QStringLiteral("Megj"), FieldKind::String, 100).setDisplayLabel(str("Megjegyzés"));
        quMaster.createDataSet();
    }

    // Without an argument the dialog has no prefix, and the rows it inserts get NULL in that
    // column.
    FormPtr<TfrmSelectjogmezok> dialog(const QString &prefix = QString())
    {
        return FormPtr<TfrmSelectjogmezok>(CreateForm<TfrmSelectjogmezok>(nullptr, &quMaster, Jog, prefix));
    }

    // Required is written as 0 even for Nev, so a 1 found later shows that the dialog rewrote the
    // row. The prefix is a QVariant because NULL and an empty text are different cases here.
    void store(const QString &field, const QString &label, const QVariant &prefix,
               const QString &datasetName = QStringLiteral("quMaster"))
    {
        run(QStringLiteral("INSERT INTO AdmjogField (JogID, Fieldname, DisplayLabel, Required, Datasetname, Prefix) "
                           "VALUES (?, ?, ?, 0, ?, ?)"),
            {Jog, field, label, datasetName, prefix});
    }

    QStringList stored()
    {
        // Sorting by key lists older rows first, so an updated row keeps its place and an inserted
        // one comes last.
        return rows(QStringLiteral("SELECT JogID, Fieldname, DisplayLabel, Required, Datasetname, Prefix "
                                   "FROM AdmjogField ORDER BY JogfieldID"));
    }

    // Gives each line's label with "+" for ticked and "-" for unticked, as in "Név-".
    static QStringList lines(const TfrmSelectjogmezok &form)
    {
        QStringList result;
        for (int row = 0; row < form.chlbField->count(); ++row)
            result << form.chlbField->item(row)->text()
                    + (form.chlbField->isChecked(row) ? QStringLiteral("+") : QStringLiteral("-"));
        return result;
    }

    Dataset quMaster;
};

// What reaches the engine (SQL text, transactions, locks, collation) also runs on PostgreSQL;
// the rest of the window runs on SQLite.
using FieldRightsDialogOnBothEngines = FieldRightsDialog;

TEST_P(FieldRightsDialog, EmptyRightShowsEveryFieldUncheckedAndOkInsertsTheCheckedOnes)
{
    auto form = dialog();
    EXPECT_EQ(form->windowTitle(), str("Mezők melyek jogosultságát be lehet állítani."));
    EXPECT_EQ(form->DBTextJogMegnevezes->text(), str("Dolgozók karbantartása"));
    EXPECT_EQ(form->DBTextJogID->text(), QStringLiteral("1001"));
    EXPECT_EQ(lines(*form), (QStringList{str("Név-"), str("Szám-"), str("Megjegyzés-")}));
    ASSERT_EQ(form->LB_fieldname->count(), 3);
    EXPECT_EQ(form->LB_fieldname->item(2)->text(), QStringLiteral("quMaster -> Megj"));
    // Both lists start on their first line, so they already agree before anything is chosen.
    EXPECT_EQ(form->chlbField->currentRow(), 0);
    EXPECT_EQ(form->LB_fieldname->currentRow(), 0);

    // The two lists keep their current lines together.
    ASSERT_TRUE(chooseLine(form->LB_fieldname, 2));
    EXPECT_EQ(form->chlbField->currentRow(), 2);
    ASSERT_TRUE(chooseLine(form->chlbField, 1));
    EXPECT_EQ(form->LB_fieldname->currentRow(), 1);

    tickLine(form->chlbField, 0, true);
    tickLine(form->chlbField, 2, true);
    form->ActOkExecute();
    // Szám was left unticked and has no row. Required comes from the field itself, as the dialog
    // was given no such choice here.
    EXPECT_EQ(stored(),
              (QStringList{str("1001|Nev|Név|1|quMaster|NULL"), str("1001|Megj|Megjegyzés|0|quMaster|NULL")}));
    const QStringList keys = rows(QStringLiteral("SELECT JogfieldID FROM AdmjogField ORDER BY JogfieldID"));
    ASSERT_EQ(keys.size(), 2);
    // The two rows of one save get neighbouring keys, in the order of the lines.
    EXPECT_EQ(keys[1].toInt(), keys[0].toInt() + 1);
}

TEST_P(FieldRightsDialog, StoredRowsShowCheckedWithTheirLabelsAndOkUpdatesAndDeletes)
{
    store(QStringLiteral("Nev"), QStringLiteral("Dolgozó neve"), QVariant());
    store(QStringLiteral("Szam"), QStringLiteral("Sorszám"), QVariant());
    auto form = dialog();
    // A stored label takes the place of the field's own, so "Dolgozó neve" is shown and not "Név".
    EXPECT_EQ(lines(*form), (QStringList{str("Dolgozó neve+"), str("Sorszám+"), str("Megjegyzés-")}));

    // Enter opens the label editor over the line; typing goes into it; Enter stores it.
    form->chlbField->setFocus();
    QTest::keyClick(form->chlbField, Qt::Key_Home);
    QTest::keyClick(form->chlbField, Qt::Key_Return);
    ASSERT_FALSE(form->E_displaylabel->isHidden());
    EXPECT_EQ(form->E_displaylabel->text(), str("Dolgozó neve"));
    // The editor has to cover exactly the line it edits, so its rectangle is that of the item.
    EXPECT_EQ(form->E_displaylabel->geometry(), form->chlbField->visualItemRect(form->chlbField->item(0)));
    form->E_displaylabel->clear();
    // The keys are sent to the list, not to the editor, and still have to end up in the editor's
    // text.
    QTest::keyClicks(form->chlbField, QStringLiteral("Teljes"));
    EXPECT_EQ(form->E_displaylabel->text(), QStringLiteral("Teljes"));
    QTest::keyClick(form->E_displaylabel, Qt::Key_Return);
    EXPECT_TRUE(form->E_displaylabel->isHidden());
    EXPECT_EQ(form->chlbField->item(0)->text(), QStringLiteral("Teljes"));

    // Esc in the editor brings the label back (and does not end the dialog).
    tickLine(form->chlbField, 1, false);
    tickLine(form->chlbField, 2, true);
    QTest::keyClick(form->chlbField, Qt::Key_Enter);
    QTest::keyClicks(form->E_displaylabel, QStringLiteral("xyz"));
    QTest::keyClick(form->E_displaylabel, Qt::Key_Escape);
    // Esc undoes the typed "xyz" but leaves the editor open, which the steps after it rely on.
    EXPECT_EQ(form->E_displaylabel->text(), str("Megjegyzés"));
    EXPECT_FALSE(form->E_displaylabel->isHidden());
    // A key the editor does not take goes on to the window; the editor stays open.
    QTest::keyClick(form->E_displaylabel, Qt::Key_Down);
    EXPECT_FALSE(form->E_displaylabel->isHidden());
    // A new label still open in the editor is taken by Ok.
    retype(form->E_displaylabel, QStringLiteral("Megjegyzés a dolgozóhoz"));
    form->ActOkExecute();
    // One save does all three things: Nev is updated and its Required goes from 0 to 1, Szam is
    // deleted, and Megj is inserted with the text still in the editor.
    EXPECT_EQ(stored(),
              (QStringList{str("1001|Nev|Teljes|1|quMaster|NULL"),
                           str("1001|Megj|Megjegyzés a dolgozóhoz|0|quMaster|NULL")}));
}

TEST_P(FieldRightsDialog, PrefixDecidesWhichStoredRowsBelongToTheDialog)
{
    // One row each for the NULL, the empty and the "X" prefix, and one that belongs to another
    // dataset.
    store(QStringLiteral("Nev"), QStringLiteral("N"), QVariant());
    store(QStringLiteral("Szam"), QStringLiteral("S"), QStringLiteral(""));
    store(QStringLiteral("Megj"), QStringLiteral("M"), QStringLiteral("X"));
    store(QStringLiteral("Megj"), QStringLiteral("másik lista"), QVariant(), QStringLiteral("quDetail"));
    {
        auto form = dialog();
        // A dialog without a prefix takes both the NULL and the empty one as its own. Megj stays
        // unticked, since its two rows belong to prefix X and to quDetail.
        EXPECT_EQ(lines(*form), (QStringList{str("N+"), str("S+"), str("Megjegyzés-")}));
    }
    {
        auto form = dialog(QStringLiteral("X"));
        EXPECT_EQ(form->lPrefix->text(), QStringLiteral("X"));
        EXPECT_EQ(lines(*form), (QStringList{str("Név-"), str("Szám-"), str("M+")}));
        // Checking Név under the prefix adds a row of that prefix; the other rows stay.
        tickLine(form->chlbField, 0, true);
        form->ActOkExecute();
    }
    // Four rows were stored and one is added. Nev already had a row without a prefix, and that one
    // must be neither reused nor changed.
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM AdmjogField")).toInt(), 5);
    EXPECT_EQ(rows(QStringLiteral("SELECT DisplayLabel FROM AdmjogField WHERE Prefix = 'X' ORDER BY JogfieldID")),
              (QStringList{QStringLiteral("M"), str("Név")}));
}

TEST_P(FieldRightsDialog, RowDeletedMeanwhileIsReported)
{
    ScriptedMessageBoxes boxes;
    store(QStringLiteral("Szam"), QStringLiteral("Sorszám"), QVariant());
    auto form = dialog();
    // The dialog has read the row by now, so unticking Szám asks for the deletion of a row that no
    // longer exists.
    run(QStringLiteral("DELETE FROM AdmjogField"));
    tickLine(form->chlbField, 1, false);
    tickLine(form->chlbField, 0, true);
    form->ActOkExecute();
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].text, str("A törlés nem sikerült vagy nem lehetséges!"));
    // The delete that found nothing is reported but does not stop the save: Név is still inserted.
    EXPECT_EQ(stored(), QStringList{str("1001|Nev|Név|1|quMaster|NULL")});
}

TEST_P(FieldRightsDialogOnBothEngines, FailedSaveChangesNothingAndCanBeRepeated)
{
    ScriptedMessageBoxes boxes;
    store(QStringLiteral("Nev"), QStringLiteral("Dolgozó neve"), QVariant());
    // A row of another list under the same right and field name: the database refuses a second.
    store(QStringLiteral("Szam"), QStringLiteral("Idegen"), QVariant(), QStringLiteral("quDetail"));
    // Can be created because the two rows above have different field names. It then refuses a
    // second Szam row under this right.
    run(QStringLiteral("CREATE UNIQUE INDEX AdmjogField_Teszt ON AdmjogField (JogID, Fieldname)"));
    const QStringList before = stored();

    auto form = dialog();
    tickLine(form->chlbField, 0, false); // deleted first
    tickLine(form->chlbField, 1, true); // then refused
    form->ActOkExecute();
    // The delete of Nev had gone through before the insert was refused, so finding the row again
    // shows that both belong to one transaction.
    EXPECT_EQ(stored(), before);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_FALSE(boxes.shown()[0].text.isEmpty());
    EXPECT_TRUE(errorLog().contains(QStringLiteral("Hiba: '"))) << errorLog().toStdString();

    // The dialog stays as it was; once the obstacle is gone the same save succeeds.
    run(QStringLiteral("DELETE FROM AdmjogField WHERE Datasetname = 'quDetail'"));
    // Emptied so that the check below sees only the boxes of the second save.
    boxes.clear();
    form->ActOkExecute();
    EXPECT_TRUE(boxes.shown().isEmpty());
    // No line was ticked again: the dialog kept both changes, so the repeated save deletes Nev and
    // inserts Szam.
    EXPECT_EQ(stored(), QStringList{str("1001|Szam|Szám|0|quMaster|NULL")});
}

// A save that fails because the table went away meanwhile: the list cannot be read again
// either; each error is logged and shown.
TEST_P(FieldRightsDialog, ListThatCannotBeReadAgainAfterAFailedSaveIsLoggedAndShown)
{
    ScriptedMessageBoxes boxes;
    auto form = dialog();
    tickLine(form->chlbField, 0, true);
    // SQLite can refuse to alter a table while a read of it is still open on the connection, so
    // this comes before the rename.
    suspendPendingReads(TDataModule1::adbOmniraName);
    run(QStringLiteral("ALTER TABLE AdmjogField RENAME TO AdmjogFieldRegi"));
    form->ActOkExecute();
    // The first box is for the refused insert, the second for reading the list again. Both have to
    // name the table.
    ASSERT_EQ(boxes.shown().size(), 2);
    for (const MessageBoxRequest &box : boxes.shown()) {
        EXPECT_EQ(box.caption, QStringLiteral("Hiba"));
        EXPECT_TRUE(box.text.contains(QStringLiteral("AdmjogField"), Qt::CaseInsensitive)) << box.text.toStdString();
    }
    EXPECT_EQ(errorLog().count(QStringLiteral("Hiba: '")), 2) << errorLog().toStdString();
    EXPECT_TRUE(errorLog().contains(ErrorLogQuoted(boxes.shown()[1].text))) << errorLog().toStdString();
    run(QStringLiteral("ALTER TABLE AdmjogFieldRegi RENAME TO AdmjogField"));
}

// A delete the engine refuses reads as the program's sentence, the engine's words below it.
TEST_P(FieldRightsDialog, RefusedDeleteShowsTheProgramsSentenceFirst)
{
    ScriptedMessageBoxes boxes;
    store(QStringLiteral("Nev"), QStringLiteral("Dolgozó neve"), QVariant());
    auto form = dialog();
    // Unticking a stored row makes the save begin with a delete, the statement this test wants
    // refused.
    tickLine(form->chlbField, 0, false);
    suspendPendingReads(TDataModule1::adbOmniraName);
    run(QStringLiteral("ALTER TABLE AdmjogField RENAME TO AdmjogFieldRegi"));
    form->ActOkExecute();
    // The number of boxes is left open, as reading the list again can fail too; only the first one
    // matters here.
    ASSERT_FALSE(boxes.shown().isEmpty());
    const QString text = boxes.shown()[0].text;
    EXPECT_TRUE(text.startsWith(str("Hibás adatbázis művelet.\n"))) << text.toStdString();
    // Takes everything after the first line break, where the engine's own words have to follow the
    // fixed sentence.
    EXPECT_FALSE(text.section(QLatin1Char('\n'), 1).trimmed().isEmpty()) << text.toStdString();
    // The old name has to be back before stored() can read the row, which must be unchanged.
    run(QStringLiteral("ALTER TABLE AdmjogFieldRegi RENAME TO AdmjogField"));
    EXPECT_EQ(stored(), QStringList{str("1001|Nev|Dolgozó neve|0|quMaster|NULL")});
}

TEST_P(FieldRightsDialog, SearchMakesTheLastMatchingLineCurrent)
{
    auto form = dialog();
    // The handler is set up before the click, because the input dialog holds the click until it is
    // closed. Its title and label are checked on each search.
    const auto search = [&form](const QString &text, bool accept) {
        whenShown<QInputDialog>([text, accept](QInputDialog &input) {
            EXPECT_EQ(input.windowTitle(), str("keresés"));
            EXPECT_EQ(input.labelText(), str("keresés"));
            input.setTextValue(text);
            accept ? input.accept() : input.reject();
        });
        form->btnSearch->click();
    };
    // Upper case finds "Szám", so case does not matter.
    search(QStringLiteral("SZ"), true);
    EXPECT_EQ(form->chlbField->currentRow(), 1);
    // Both "Név" and "Megjegyzés" contain the letter; the later line wins, so row 2 and not row 0.
    search(str("É"), true);
    EXPECT_EQ(form->chlbField->currentRow(), 2);
    // Moved away first: had the cancelled search for "Szám" been carried out, the current line
    // would be 1.
    ASSERT_TRUE(chooseLine(form->chlbField, 0));
    search(QStringLiteral("Szám"), false);
    EXPECT_EQ(form->chlbField->currentRow(), 0);
    // A text that matches nothing leaves the current line where it was.
    search(QStringLiteral("nincs ilyen"), true);
    EXPECT_EQ(form->chlbField->currentRow(), 0);
}

TEST_P(FieldRightsDialog, ModalResults)
{
    whenShown<TfrmSelectjogmezok>([](TfrmSelectjogmezok &form) {
        tickLine(form.chlbField, 0, true);
        // Esc reaches the list while no label editor is open, so here it ends the dialog, and the
        // tick made before it is not saved.
        QTest::keyClick(form.chlbField, Qt::Key_Escape);
    });
    EXPECT_EQ(ShowSelectjogfieldDlg(nullptr, &quMaster, Jog, QString()), IDCANCEL);
    EXPECT_TRUE(stored().isEmpty());

    whenShown<TfrmSelectjogmezok>([](TfrmSelectjogmezok &form) {
        tickLine(form.chlbField, 0, true);
        form.sbOk->click();
    });
    // The same tick followed by the Ok button is saved, which sets this run apart from the
    // cancelled one.
    EXPECT_EQ(ShowSelectjogfieldDlg(nullptr, &quMaster, Jog, QString()), IDOK);
    EXPECT_EQ(stored(), QStringList{str("1001|Nev|Név|1|quMaster|NULL")});
}

KALVORA_WINDOW_TEST_SUITE(FieldRightsDialog);
// The alias is the same fixture under a second suite name, which lets its tests be instantiated
// for another set of engines than the suite above.
KALVORA_DB_TEST_SUITE(FieldRightsDialogOnBothEngines);
