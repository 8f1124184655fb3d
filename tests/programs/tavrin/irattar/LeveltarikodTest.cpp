// The archive-transfer codes: modify only, the code's characters, unique codes, the message of
// an empty list, and the picker on either key field.

#include "tests/programs/tavrin/irattar/ListaAblakTestSupport.h"
#include "tests/support/TestGrid.h"

#include "registry/ui/archive/Leveltarikod.h"
#include "registry/model/archive/LeveltarikodService.h"

#include <QTabWidget>

using namespace listaablaktest;

// Exercises the transfer code window and its key filter. The fixture empties the code table,
// haromKod fills it with three codes, and the window tests then edit, save or pick a row and check
// the table, the dataset state and the messages. haromKod has to run before open, since an empty
// list brings up a message. The key filter is tested without a window or a database.
class LeveltarikodTest : public ListaAblakTest<> {
protected:
    void SetUp() override
    {
        ListaAblakTest<>::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        exec(str("DELETE FROM IKTkLevido"));
    }

    void haromKod()
    {
        exec(str("INSERT INTO IKTkLevido (kod, ev, honap, nap, Megnevezes) VALUES ('1', 15, 0, 0, '15 év után'), "
                 "('3', 30, 0, 0, '30 év után'), ('-', 0, 0, 0, 'Nem kerül levéltárba')"));
        // The last key belongs to the row '-', so one less is code '3' and two less is code '1'.
        // This relies on the three rows getting consecutive keys: 10, 11 and 12 would make harmas
        // 11.
        harmas = lastID("ID", "IKTkLevido") - 1;
    }

    FormPtr<TfrmLeveltarikod> open() { return openForm(ShowLeveltarikodFrm(nullptr, m_admin, true)); }

    qint64 harmas = 0;
};

using LeveltarikodOnBothEnginesTest = LeveltarikodTest;

TEST(LeveltarikodService, TheCodeTakesDigitsPlusAndMinus)
{
    for (const char c : {'0', '7', '9', '+', '-', '\b'})
        EXPECT_TRUE(LeveltarikodService::KodKarakter(QLatin1Char(c))) << c;
    for (const char c : {'x', 'A', ' ', '*', '.', '\r', '\n'})
        EXPECT_FALSE(LeveltarikodService::KodKarakter(QLatin1Char(c))) << c;
    // QChar::isDigit would accept this character, so the filter has to compare with the plain
    // digits 0 to 9.
    EXPECT_FALSE(LeveltarikodService::KodKarakter(QChar(0x0663))); // an Arabic-Indic digit
}

TEST_P(LeveltarikodOnBothEnginesTest, CodesAreChangedOnlyAndStayUnique)
{
    haromKod();
    auto w = open();
    EXPECT_EQ(w->windowTitle(), str("Levéltári átadás idejét jelző irattári jelben szereplő  kód"));
    w->UpdateActions();
    // Hidden or disabled is enough: the action must not be usable, whichever way the window blocks
    // it.
    EXPECT_FALSE(w->aInsertDS->isVisible() && w->aInsertDS->isEnabled());
    EXPECT_FALSE(w->aDeleteDS->isVisible() && w->aDeleteDS->isEnabled());
    EXPECT_TRUE(w->aEditDS->isEnabled());
    EXPECT_TRUE(w->DBE_Megnevezes->isReadOnly());

    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, str("ID"), harmas - 1));
    trigger(w.get(), w->aEditDS);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Edit);
    // A letter is ignored, "+" accepted.
    retype(w->DBE_kod, str("x"));
    EXPECT_EQ(w->DBE_kod->text(), QString());
    // Code 3 belongs to another row, so the save below is refused and the record stays in edit
    // state for correction.
    retype(w->DBE_kod, str("3"));
    EXPECT_EQ(w->DBE_kod->text(), str("3"));
    {
        ScriptedMessageBoxes boxes;
        trigger(w.get(), w->aPostDS);
        EXPECT_EQ(texts(boxes), QStringList{str("A megadott adat már rögzítve lett!")});
    }
    EXPECT_EQ(w->quMaster->state(), DatasetState::Edit);
    EXPECT_EQ(ment(*w, {{w->DBE_kod, "+"}}), QStringList());
    EXPECT_EQ(w->quMaster->state(), DatasetState::Browse);
    EXPECT_EQ(value(str("SELECT kod FROM IKTkLevido WHERE ID = ?"), {harmas - 1}).toString(), str("+"));
}

TEST_P(LeveltarikodTest, AnEmptyListSaysNoCodeIsLoaded)
{
    // The script must exist before open, because the message comes up while the window opens.
    ScriptedMessageBoxes boxes;
    auto w = open();
    EXPECT_EQ(texts(boxes), QStringList{str("Nincs levéltári átadási kód betöltve.")});
}

TEST_P(LeveltarikodOnBothEnginesTest, ThePickerReturnsTheAskedKeyOnOKOnly)
{
    haromKod();
    // The same two rows are asked for by code and by ID, so the key field decides what comes back:
    // the text 3 or the number harmas.
    const struct {
        const char *mezo;
        QVariant kezdo, valasztott;
    } esetek[] = {{"kod", str("1"), str("3")}, {"ID", harmas - 1, harmas}};
    for (const auto &e : esetek) {
        SCOPED_TRACE(e.mezo);
        valasztoEllenorzes<TfrmLeveltarikod>(
            [&](QVariant &v) { return ShowLeveltarikodDlg(nullptr, m_admin, str(e.mezo), v); }, str(e.mezo), e.kezdo,
            e.valasztott);
    }
}

KALVORA_WINDOW_TEST_SUITE(LeveltarikodTest);
KALVORA_DB_TEST_SUITE(LeveltarikodOnBothEnginesTest);
