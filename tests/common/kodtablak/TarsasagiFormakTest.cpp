// Company forms: the next free number, the name check on new rows only, Delete of the value
// picker after the first scroll, the field-bound dialog that writes nothing, the registry
// program's one-window opening.

#include "ReflistsTestSupport.h"
#include "platform/ui/DBGrid.h"
#include "tests/support/TestGrid.h"

#include "common/ui/codetables/TarsasagiFormak.h"
#include "common/model/codetables/TarsasagiFormakService.h"
#include "platform/ui/DBControls.h"

using namespace admintest;
using namespace reflisttest;

class TarsasagiFormakTest : public ReflistsTest {
protected:
    // A company form; its key. The number is set apart, so it can differ from the key.
    int addForma(const QString &nev, const QVariant &tfSzam = QVariant(QMetaType(QMetaType::QString)))
    {
        exec(QStringLiteral("INSERT INTO TarsasagiForma (Nev, TFSzam, Aktiv) VALUES (?, ?, 1)"), {nev, tfSzam});
        // The key is looked up by name, so nev must not be in the table yet; otherwise the result
        // could be the key of another row.
        return keyOf("TarsasagiForma", "TarsasagiFormaID", "Nev", nev);
    }

    FormPtr<TfrmTarsasagiFormak> open()
    {
        return openForm(CreateForm<TfrmTarsasagiFormak>(nullptr, m_admin, 0, FormStyleMDIChild));
    }
};

using TarsasagiFormakOnBothEnginesTest = TarsasagiFormakTest;

// The expected numbers follow one rule: start at the highest key plus one and go up to the first
// number no row uses. With keys 1 to 3 and the numbers 1, 4 and 5, the search starts at 4, finds 4
// and 5 taken and gives 6. The free 2 and 3 below the start are not offered. "4 " counts as 4,
// while "x" and NULL take no number.
TEST_P(TarsasagiFormakOnBothEnginesTest, TheNextNumberSkipsEveryUsedNumberAlsoAboveTheHighestKey)
{
    struct Row {
        int key;
        const char *tfSzam; // nullptr: NULL
    };
    struct Case {
        const char *name;
        QList<Row> rows;
        const char *expected;
    };
    const Case cases[] = {
        {"empty table", {}, "1"},
        {"numbers equal to the keys", {{1, "1"}, {2, "2"}, {3, "3"}}, "4"},
        {"the numbers after the highest key taken", {{1, "1"}, {2, "4"}, {3, "5"}}, "6"},
        {"numbers far above the keys", {{1, "10"}, {2, "4"}, {3, "11"}}, "5"},
        {"a run above the highest key", {{1, "4"}, {2, "5"}, {3, "6"}, {4, "7"}}, "8"},
        {"a padded number and no number", {{1, "4 "}, {2, "x"}, {3, nullptr}}, "5"},
        {"keys with gaps: the highest counts", {{5, "2"}, {9, "10"}, {7, "11"}}, "12"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The highest key decides where the search starts, so each case needs an empty table and
        // sets its keys explicitly instead of leaving them to the database.
        exec(QStringLiteral("DELETE FROM TarsasagiForma"));
        for (const Row &r : c.rows)
            exec(
                QStringLiteral("INSERT INTO TarsasagiForma (TarsasagiFormaID, Nev, TFSzam, Aktiv) VALUES (?, ?, ?, 1)"),
                {r.key, QStringLiteral("Forma %1").arg(r.key),
                 r.tfSzam ? QVariant(QString::fromLatin1(r.tfSzam)) : QVariant(QMetaType(QMetaType::QString))});
        EXPECT_EQ(NextTFSzam(conn()), QString::fromLatin1(c.expected));
    }
}

TEST_P(TarsasagiFormakOnBothEnginesTest, ANewFormGetsTheNextFreeNumberAndIsActive)
{
    // The highest key is 3 and no row has the number 4, so 4 is expected, although 1 is free as
    // well and 5 is taken.
    for (const auto &[key, szam] : {std::pair{1, "2"}, {2, "3"}, {3, "5"}})
        exec(QStringLiteral("INSERT INTO TarsasagiForma (TarsasagiFormaID, Nev, TFSzam, Aktiv) VALUES (?, ?, ?, 1)"),
             {key, QStringLiteral("Forma %1").arg(key), QString::fromLatin1(szam)});
    ScriptedMessageBoxes boxes;
    auto w = open();
    press(w.get(), w->dbgMaster, Qt::Key_F2);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Insert);
    EXPECT_EQ(w->quMaster->fieldByName(QStringLiteral("TFSzam"))->asString(), QStringLiteral("4"));
    EXPECT_TRUE(w->quMaster->fieldByName(QStringLiteral("Aktiv"))->asBoolean());
    w->quMaster->cancel();
    EXPECT_TRUE(boxes.shown().isEmpty()) << texts(boxes).join(QLatin1Char('|')).toStdString();
}

TEST_P(TarsasagiFormakOnBothEnginesTest, ANewFormsNameMustBeUniqueAnExistingFormMayTakeAnothersName)
{
    addForma(QStringLiteral("Betéti társaság"), QStringLiteral("1"));
    addForma(QStringLiteral("Közkereseti társaság"), QStringLiteral("2"));
    auto w = open();
    {
        // Each half has its own message box script, so the refusal expected here is not counted in
        // the second half, which expects none.
        ScriptedMessageBoxes boxes;
        press(w.get(), w->dbgMaster, Qt::Key_F2);
        type(w->edNev, QStringLiteral("Betéti társaság"));
        press(w.get(), w->edNev, Qt::Key_F7);
        EXPECT_EQ(texts(boxes), QStringList{QStringLiteral("A megadott adat már rögzítve lett!")});
        // After the refusal the new row is still being edited. It has to be cancelled before the
        // same window can be used for the second half.
        EXPECT_EQ(w->quMaster->state(), DatasetState::Insert);
        w->quMaster->cancel();
    }
    {
        ScriptedMessageBoxes boxes;
        ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("Nev"), QStringLiteral("Közkereseti társaság")));
        press(w.get(), w->dbgMaster, Qt::Key_F3);
        ASSERT_EQ(w->quMaster->state(), DatasetState::Edit);
        // The same name that was refused for a new row is accepted here, because the row already
        // exists.
        retype(w->edNev, QStringLiteral("Betéti társaság"));
        press(w.get(), w->edNev, Qt::Key_F7);
        EXPECT_TRUE(boxes.shown().isEmpty()) << texts(boxes).join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(w->quMaster->state(), DatasetState::Browse);
    }
    // The two are the original row and the renamed one. A third would mean that the refused new
    // row was stored after all.
    EXPECT_EQ(
        value(QStringLiteral("SELECT COUNT(*) FROM TarsasagiForma WHERE Nev = ?"), {QStringLiteral("Betéti társaság")})
            .toInt(),
        2);
}

TEST_P(TarsasagiFormakTest, TheValuePickerSwitchesDeleteOnAtTheFirstScrollAndReturnsTheKey)
{
    addForma(QStringLiteral("Betéti társaság"), QStringLiteral("1"));
    const int kkt = addForma(QStringLiteral("Közkereseti társaság"), QStringLiteral("2"));
    QVariant chosen;
    // Both start with the opposite of the expected value, so the test fails if the handler never
    // runs.
    bool deleteBefore = true, deleteAfter = false;
    WindowDriver driver;
    driver.on<TfrmTarsasagiFormak>([&](TfrmTarsasagiFormak &picker) {
        deleteBefore = picker.CanDelete();
        // Moving to the row of kkt is the first scroll, so CanDelete() is read once on each side
        // of it.
        picker.SetSelectedFieldValue(kkt);
        deleteAfter = picker.CanDelete();
        picker.UpdateActions();
        picker.btnOK->click();
    });
    EXPECT_EQ(ShowTarsasagiFormakDlg(nullptr, m_admin, chosen), IDOK);
    EXPECT_FALSE(deleteBefore);
    EXPECT_TRUE(deleteAfter);
    EXPECT_EQ(chosen.toInt(), kkt);
}

TEST_P(TarsasagiFormakTest, TheFieldBoundDialogStandsOnTheFieldAndDoesNotWriteIt)
{
    const int bt = addForma(QStringLiteral("Betéti társaság"), QStringLiteral("1"));
    addForma(QStringLiteral("Közkereseti társaság"), QStringLiteral("2"));
    // An in-memory dataset plays the calling window; its one field, in a newly appended record,
    // holds the key of the first form.
    Dataset caller;
    caller.addField(QStringLiteral("TarsasagiFormaID"), FieldKind::Integer);
    caller.createDataSet();
    caller.append();
    // no control: the caller's record as the calling window holds it
    caller.fieldByName(QStringLiteral("TarsasagiFormaID"))->setValue(bt);
    QVariant startedOn;
    WindowDriver driver;
    driver.on<TfrmTarsasagiFormak>([&](TfrmTarsasagiFormak &picker) {
        startedOn = picker.GetSelectedFieldValue();
        // A different row is accepted on purpose: had the dialog closed on its starting row, an
        // unchanged field would prove nothing.
        chooseRowByKeys(picker.dbgMaster, picker.quMaster, QStringLiteral("Nev"), QStringLiteral("Közkereseti társaság"));
        picker.UpdateActions();
        picker.btnOK->click();
    });
    EXPECT_EQ(ShowTarsasagiFormakDlg(nullptr, m_admin, caller.fieldByName(QStringLiteral("TarsasagiFormaID"))), IDOK);
    EXPECT_EQ(startedOn.toInt(), bt);
    EXPECT_EQ(caller.fieldByName(QStringLiteral("TarsasagiFormaID"))->asInteger(), bt);
}

TEST_P(TarsasagiFormakTest, TheRegistryProgramOpensOneWindowWithDeletionAndTheRightGovernsChanges)
{
    // The identity is set first, so that the windows below are opened as this program.
    runAs("tavrin");
    MainArea main;
    addForma(QStringLiteral("Betéti társaság"), QStringLiteral("1"));
    FormPtr<TfrmTarsasagiFormak> w(ShowTarsasagiFormakFrm(nullptr, m_admin, true));
    // Stops the test here on a null window, because w is dereferenced from now on.
    ASSERT_TRUE(w);
    QApplication::processEvents();
    EXPECT_EQ(ShowTarsasagiFormakFrm(nullptr, m_admin, true), w.get());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Szervezeti formák"));
    EXPECT_TRUE(w->CanInsert());
    EXPECT_TRUE(w->CanModify());
    EXPECT_TRUE(w->CanDelete());
    // Without right 4011 the list is read only.
    const int user = addPlainUser(QStringLiteral("kovacs"));
    // Created directly, because open() works as m_admin, and the right has to be tested with a
    // user who lacks it.
    auto other = openForm(CreateForm<TfrmTarsasagiFormak>(nullptr, user, 0, FormStyleMDIChild));
    EXPECT_FALSE(other->CanInsert());
    EXPECT_FALSE(other->CanModify());
    EXPECT_FALSE(other->CanDelete());
}

// The picker, field-bound and registry program tests run under the first name, the numbering and
// name checks under the second.
KALVORA_WINDOW_TEST_SUITE(TarsasagiFormakTest);
KALVORA_DB_TEST_SUITE(TarsasagiFormakOnBothEnginesTest);
