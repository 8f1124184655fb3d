/*
 * Exercises the routine that writes one BaseSearchFields row for each column of a table, and the
 * dialog that calls on it. The first tests call the routine directly through fill() and read the
 * result back with fieldRows(). The later ones open the dialog over the quDetail field list, type
 * or choose a table, change ticks and labels, and press Ok. The two sources meet in the saved
 * rows: type, size and order come from the database table, while label and mark come from the
 * dialog's list where a field has the column's name.
 */
#include "common/ui/base/SearchFieldsNews.h"
#include "tests/support/TestEvents.h"
#include "tests/support/TestGrid.h"
#include "tests/support/TestCombo.h"

#include "FieldDialogTestSupport.h"
#include "database/Routines.h"

#include <QTest>

using namespace fielddialogtest;

namespace {

const QString Question = QString::fromUtf8("Törli a már beállított mezőket mielőtt az újat rögzítem?");

} // namespace

// A client table and a window's list over it: Azonosító, Név, Születési dátum and Extra (a
// field the table lacks).
class SearchFieldsDialog : public FieldDialogDbTest {
protected:
    void SetUp() override
    {
        FieldDialogDbTest::SetUp();
        // A skip or a fatal failure in the base's SetUp returns from that function only, so it has
        // to be checked here before the statements below run.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Has to come before the first fill(), which finds the routine by its name in the
        // registry.
        registerBaseSearchFieldsRoutines();
        // The columns cover the type letters the tests expect: I, S, D, N and B, with S once with
        // a size (Nev) and once without (Megj).
        run(QStringLiteral("CREATE TABLE TesztUgyfel (UgyfelID INTEGER PRIMARY KEY, Nev VARCHAR(40), "
                           "SzulDatum DATE, Osszeg NUMERIC(19,4), Aktiv BOOLEAN, Megj TEXT)"));
        quDetail.setObjectName(QStringLiteral("quDetail"));
        quDetail.addField(QStringLiteral("UgyfelID"), FieldKind::Integer).setDisplayLabel(str("Azonosító"));
        quDetail.addField(QStringLiteral("Nev"), FieldKind::String, 40).setDisplayLabel(str("Név"));
        quDetail.addField(QStringLiteral("SzulDatum"), FieldKind::Date).setDisplayLabel(str("Születési dátum"));
        // No label is set, so its line in the dialog shows the field name. As the table has no
        // such column, Ok makes no row for it.
        quDetail.addField(QStringLiteral("Extra"), FieldKind::String, 10);
        quDetail.createDataSet();
        caller.reset(CreateForm<TfrmDBBase>(nullptr, 1, 0, 0));
    }
    void TearDown() override
    {
        // Destroyed by hand because members outlive TearDown: left alone, the form would still
        // exist while the base tears down.
        caller.reset();
        FieldDialogDbTest::TearDown();
    }

    RoutineResult fill(const QString &formClass, const QString &table, bool torol)
    {
        // The result goes back unchecked, so each test decides whether a failure matters. With
        // @Torol true, the rows of this class and table are deleted before the new ones are made.
        return RoutineRegistry::instance().call(dm->adbOmnira(), QStringLiteral("dbo.BaseSearchFieldsFill"),
                                                {{QStringLiteral("@FormClass"), formClass},
                                                 {QStringLiteral("@TableName"), table},
                                                 {QStringLiteral("@Prefix"), QStringLiteral(" ")},
                                                 {QStringLiteral("@Torol"), torol}});
    }

    // "field|type|size|order|label|offered" of a class and table, in order; names lower-cased
    // (PostgreSQL's catalogue names them so).
    QStringList fieldRows(const QString &formClass, const QString &table)
    {
        QStringList result;
        // Only the name is lower-cased; the label keeps its spelling, since tests compare it
        // exactly. "UgyfelID|I|NULL|1|UgyfelID|0" becomes "ugyfelid|I|NULL|1|UgyfelID|0". Id
        // settles the order of rows with an equal Sorrend.
        for (const QString &r : rows(QStringLiteral("SELECT FieldName, FieldType, FieldSize, Sorrend, DisplayLabel, "
                                                    "Aktiv FROM BaseSearchFields WHERE FormClass = ? AND TableName = ? "
                                                    "ORDER BY Sorrend, Id"),
                                     {formClass, table}))
            result << r.section(QLatin1Char('|'), 0, 0).toLower() + QLatin1Char('|') + r.section(QLatin1Char('|'), 1);
        return result;
    }

    FormPtr<TfrmSearchFildsNews> dialog()
    {
        // The dialog takes its lines from quDetail as it is now, so a test that wants another
        // label has to set it before calling this.
        return FormPtr<TfrmSearchFildsNews>(CreateForm<TfrmSearchFildsNews>(nullptr, caller.get(), &quDetail));
    }

    static QStringList comboItems(const QComboBox *combo)
    {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        return items;
    }

    // Labels of the table's columns as the routine makes them (the catalogue's spelling).
    QString label(const QString &column) const
    {
        // PostgreSQL folds unquoted names to lower case, so UgyfelID is labelled "ugyfelid" there;
        // otherwise the spelling of CREATE TABLE stays.
        return db->engine() == TestDatabase::Engine::PostgreSQL ? column.toLower() : column;
    }

    Dataset quDetail;
    // Its class name, TfrmDBBase, is what the dialog starts with as the form class. It has to
    // outlive the dialogs made over it, which are locals of the tests.
    FormPtr<TfrmDBBase> caller;
};

TEST_P(SearchFieldsDialog, RoutineMakesOneRowPerColumnOfTheTable)
{
    const RoutineResult r = fill(QStringLiteral("TfrmUgyfel"), QStringLiteral("TesztUgyfel"), false);
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    // Only VARCHAR(40) brings a size; the unlimited TEXT column has NULL like the numbers and
    // dates. The last part is 0 throughout: a new row is not offered until somebody marks it.
    const QStringList expected{
        QStringLiteral("ugyfelid|I|NULL|1|") + label(QStringLiteral("UgyfelID")) + QStringLiteral("|0"),
        QStringLiteral("nev|S|40|2|") + label(QStringLiteral("Nev")) + QStringLiteral("|0"),
        QStringLiteral("szuldatum|D|NULL|3|") + label(QStringLiteral("SzulDatum")) + QStringLiteral("|0"),
        QStringLiteral("osszeg|N|NULL|4|") + label(QStringLiteral("Osszeg")) + QStringLiteral("|0"),
        QStringLiteral("aktiv|B|NULL|5|") + label(QStringLiteral("Aktiv")) + QStringLiteral("|0"),
        QStringLiteral("megj|S|NULL|6|") + label(QStringLiteral("Megj")) + QStringLiteral("|0"),
    };
    EXPECT_EQ(fieldRows(QStringLiteral("TfrmUgyfel"), QStringLiteral("TesztUgyfel")), expected);
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM BaseSearchFields WHERE Prefix = ' '")).toInt(), 6);

    // Again without deleting: no second row, a label set meanwhile stays.
    run(QStringLiteral("UPDATE BaseSearchFields SET DisplayLabel = 'Ügyfél neve' WHERE Sorrend = 2"));
    // With one row relabelled and another removed, the second fill has to do both things at once:
    // put the missing sixth row back and leave the second as it is.
    run(QStringLiteral("DELETE FROM BaseSearchFields WHERE Sorrend = 6"));
    ASSERT_TRUE(fill(QStringLiteral("TfrmUgyfel"), QStringLiteral("TesztUgyfel"), false).ok());
    QStringList rowsNow = fieldRows(QStringLiteral("TfrmUgyfel"), QStringLiteral("TesztUgyfel"));
    ASSERT_EQ(rowsNow.size(), 6);
    EXPECT_EQ(rowsNow[1], str("nev|S|40|2|Ügyfél neve|0"));

    // Other classes and tables are left alone; deleting first starts the class and table over.
    ASSERT_TRUE(fill(QStringLiteral("TfrmMas"), QStringLiteral("TesztUgyfel"), false).ok());
    // Deleting first also loses the label "Ügyfél neve", which is why the rows equal the first
    // result again.
    ASSERT_TRUE(fill(QStringLiteral("TfrmUgyfel"), QStringLiteral("TesztUgyfel"), true).ok());
    EXPECT_EQ(fieldRows(QStringLiteral("TfrmUgyfel"), QStringLiteral("TesztUgyfel")), expected);
    EXPECT_EQ(fieldRows(QStringLiteral("TfrmMas"), QStringLiteral("TesztUgyfel")).size(), 6);
}

TEST_P(SearchFieldsDialog, RoutineTakesTheTableNameAsAValueOnly)
{
    // An unknown name, an empty one and two that carry SQL: taken as a value, none of them is the
    // name of a table, so there are no columns to make rows from. That is a success with no rows,
    // not an error.
    for (const QString &table :
         {QStringLiteral("NincsIlyen"), QStringLiteral(""), QStringLiteral("TesztUgyfel'); DROP TABLE AdmUser; --"),
          QStringLiteral("TesztUgyfel) UNION SELECT * FROM pragma_table_info('AdmUser')")}) {
        const RoutineResult r = fill(QStringLiteral("TfrmUgyfel"), table, true);
        EXPECT_TRUE(r.ok()) << table.toStdString() << ": " << r.message.toStdString();
        EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM BaseSearchFields")).toInt(), 0) << table.toStdString();
    }
    // The count itself would fail if AdmUser had been dropped.
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM AdmUser")).toInt(), 0);
}

TEST_P(SearchFieldsDialog, OpeningFillsTheCombosAndTheFieldLines)
{
    // TfrmB is filled before TfrmA so that the combo's order shows sorting, not the order of
    // insertion.
    ASSERT_TRUE(fill(QStringLiteral("TfrmB"), QStringLiteral("TesztUgyfel"), false).ok());
    ASSERT_TRUE(fill(QStringLiteral("TfrmA"), QStringLiteral("TesztUgyfel"), false).ok());
    // An empty class must not become a line of the class combo, yet the table of the same row is
    // still listed.
    run(QStringLiteral("INSERT INTO BaseSearchFields (FormClass, FieldName, TableName) VALUES ('', 'X', 'Masik')"));
    auto form = dialog();
    EXPECT_EQ(form->windowTitle(), str("Keresési mezők feltöltése"));
    EXPECT_EQ(comboItems(form->FormFilterCombo), (QStringList{QStringLiteral("TfrmA"), QStringLiteral("TfrmB")}));
    EXPECT_EQ(comboItems(form->dbcTableName), (QStringList{QStringLiteral("Masik"), QStringLiteral("TesztUgyfel")}));
    // The caller's class is shown although no stored row has it, so it is not among the combo's
    // items.
    EXPECT_EQ(form->FormFilterCombo->currentText(), QStringLiteral("TfrmDBBase"));
    EXPECT_EQ(form->dbcTableName->currentText(), QString());
    ASSERT_EQ(form->chlbField->count(), 4);
    EXPECT_EQ(form->chlbField->item(1)->text(), str("Név"));
    EXPECT_EQ(form->chlbField->item(3)->text(), QStringLiteral("Extra"));
    for (int row = 0; row < 4; ++row)
        EXPECT_FALSE(form->chlbField->isChecked(row));
    EXPECT_EQ(form->LB_fieldname->item(2)->text(), QStringLiteral("quDetail -> SzulDatum"));

    // Choosing a class and a table shows their rows.
    ASSERT_TRUE(chooseByKeys(form->FormFilterCombo, QStringLiteral("TfrmA")));
    // A class alone matches nothing, because the table is still empty; rows appear once both are
    // set.
    EXPECT_EQ(form->quMaster->recordCount(), 0);
    ASSERT_TRUE(chooseByKeys(form->dbcTableName, QStringLiteral("TesztUgyfel")));
    EXPECT_EQ(form->FormClass(), QStringLiteral("TfrmA"));
    EXPECT_EQ(form->quMaster->recordCount(), 6);
}

TEST_P(SearchFieldsDialog, OkFillsTheTypedClassAndTableAndStoresLabelsAndMarks)
{
    // "No" keeps the rows already stored. The answers have to be in place before Ok, which asks
    // the question in the middle of the save.
    ScriptedMessageBoxes boxes({IDNO});
    auto form = dialog();
    // Typed, not chosen: with no rows stored yet, the combo has no table to offer.
    form->dbcTableName->setEditText(QStringLiteral("TesztUgyfel"));
    tickLine(form->chlbField, 1, true);
    QTest::keyClick(form->chlbField, Qt::Key_Home);
    QTest::keyClick(form->chlbField, Qt::Key_Return);
    retype(form->E_displaylabel, str("Ügyfél azonosító"));
    QTest::keyClick(form->E_displaylabel, Qt::Key_Return);
    form->ActOkExecute();

    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].text, Question);
    const QStringList r = fieldRows(QStringLiteral("TfrmDBBase"), QStringLiteral("TesztUgyfel"));
    // Six rows for six columns: the list's fourth field, Extra, has no column and adds none.
    ASSERT_EQ(r.size(), 6);
    EXPECT_EQ(r[0], str("ugyfelid|I|NULL|1|Ügyfél azonosító|0"));
    EXPECT_EQ(r[1], str("nev|S|40|2|Név|1"));
    // Labels are saved for unticked fields too. Osszeg, which is not in the list at all, keeps the
    // label the routine gave it.
    EXPECT_EQ(r[2], str("szuldatum|D|NULL|3|Születési dátum|0"));
    EXPECT_EQ(r[3], QStringLiteral("osszeg|N|NULL|4|") + label(QStringLiteral("Osszeg")) + QStringLiteral("|0"));

    // Again with nothing checked: every row of the class and table is no longer offered.
    boxes.addAnswer(IDNO);
    // Név was marked by the first save, so its mark has to go from 1 back to 0, while the six rows
    // themselves stay.
    form->chlbField->setAllChecked(false);
    form->ActOkExecute();
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM BaseSearchFields WHERE Aktiv <> 0")).toInt(), 0);
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM BaseSearchFields")).toInt(), 6);
}

TEST_P(SearchFieldsDialog, YesDeletesTheOldRowsFirst)
{
    ASSERT_TRUE(fill(QStringLiteral("TfrmDBBase"), QStringLiteral("TesztUgyfel"), false).ok());
    // No column of the table is called Regi, so the fill alone would never touch this row; only
    // deleting first removes it.
    run(QStringLiteral("INSERT INTO BaseSearchFields (FormClass, FieldName, TableName, Aktiv) "
                       "VALUES ('TfrmDBBase', 'Regi', 'TesztUgyfel', 1)"));
    ScriptedMessageBoxes boxes({IDYES});
    auto form = dialog();
    ASSERT_TRUE(chooseByKeys(form->dbcTableName, QStringLiteral("TesztUgyfel")));
    form->dbcTableName->setEditText(QStringLiteral("TesztUgyfel"));
    form->ActOkExecute();
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM BaseSearchFields WHERE FieldName = 'Regi'")).toInt(), 0);
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM BaseSearchFields")).toInt(), 6);
}

TEST_P(SearchFieldsDialog, AFieldUpdatesOnlyTheRowOfItsOwnName)
{
    // The names are near misses on purpose. "nev" has to find NEV despite the case but not Nev2,
    // and "Ne" has to find neither.
    run(QStringLiteral("CREATE TABLE TesztNev (Nev2 VARCHAR(10), NEV VARCHAR(10))"));
    ScriptedMessageBoxes boxes({IDNO});
    // Declared before the form, so it is destroyed after the form that shows its fields.
    Dataset quNev;
    quNev.setObjectName(QStringLiteral("quNev"));
    quNev.addField(QStringLiteral("nev"), FieldKind::String, 10).setDisplayLabel(str("Név"));
    quNev.addField(QStringLiteral("Ne"), FieldKind::String, 10).setDisplayLabel(str("Rövid"));
    quNev.createDataSet();
    FormPtr<TfrmSearchFildsNews> form(CreateForm<TfrmSearchFildsNews>(nullptr, caller.get(), &quNev));
    form->dbcTableName->setEditText(QStringLiteral("TesztNev"));
    // With every line ticked, a match on part of a name would show up as a mark or a foreign label
    // on the nev2 row.
    form->chlbField->setAllChecked(true);
    form->ActOkExecute();
    EXPECT_EQ(fieldRows(QStringLiteral("TfrmDBBase"), QStringLiteral("TesztNev")),
              (QStringList{QStringLiteral("nev2|S|10|1|") + label(QStringLiteral("Nev2")) + QStringLiteral("|0"),
                           str("nev|S|10|2|Név|1")}));
}

TEST_P(SearchFieldsDialog, FailedSaveChangesNothing)
{
    // Allows a label once per class. The routine's own labels differ from each other, so the fill
    // passes and the trouble comes only when the dialog's labels are written.
    run(QStringLiteral("CREATE UNIQUE INDEX BaseSearchFields_Teszt ON BaseSearchFields (FormClass, DisplayLabel)"));
    ScriptedMessageBoxes boxes({IDNO});
    // UgyfelID already has this label, so storing it for Nev as well breaks the index.
    quDetail.fieldByName(QStringLiteral("Nev"))->setDisplayLabel(str("Azonosító"));
    auto form = dialog();
    form->dbcTableName->setEditText(QStringLiteral("TesztUgyfel"));
    form->ActOkExecute();
    // The question comes first, then the error.
    ASSERT_EQ(boxes.shown().size(), 2);
    EXPECT_EQ(boxes.shown()[1].caption, QStringLiteral("Hiba"));
    // Zero and not six: the rows made by the fill are undone together with the refused label.
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM BaseSearchFields")).toInt(), 0);
    EXPECT_TRUE(errorLog().contains(QStringLiteral("Hiba: '"))) << errorLog().toStdString();
}

TEST_P(SearchFieldsDialog, ModalResults)
{
    // Set up before the call, since ShowSearchfieldNewDlg returns only when the dialog has closed.
    whenShown<TfrmSearchFildsNews>([](TfrmSearchFildsNews &form) {
        tickLine(form.chlbField, 0, true);
        QTest::keyClick(form.chlbField, Qt::Key_Escape);
    });
    EXPECT_EQ(ShowSearchfieldNewDlg(nullptr, caller.get(), &quDetail), IDCANCEL);

    ScriptedMessageBoxes boxes({IDNO});
    whenShown<TfrmSearchFildsNews>([](TfrmSearchFildsNews &form) {
        form.dbcTableName->setEditText(QStringLiteral("TesztUgyfel"));
        form.sbOk->click();
    });
    // The rows prove that the button runs the whole save before the dialog ends with IDOK.
    EXPECT_EQ(ShowSearchfieldNewDlg(nullptr, caller.get(), &quDetail), IDOK);
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM BaseSearchFields")).toInt(), 6);
}

// TEST_P bodies run only for an instantiated suite, so the tests above depend on this line.
KALVORA_DB_TEST_SUITE(SearchFieldsDialog);
