// The payments program's two small registers driven by keys: the money-order fee bands (the
// bounds of a new band, bounds fixed once saved, the field-against-field and duplicate checks,
// no overlap even with a band another workstation saved meanwhile, only the last band deleted)
// and the group-order legal titles (the code in upper case, code and name each unique, read
// only without right 14016).

#include "tests/programs/drumont/DrumontTestSupport.h"

#include "common/model/base/FieldCheckTexts.h"
#include "payments/model/codetables/PugyUtalvanyDijService.h"
#include "payments/ui/codetables/CsoportosMegbizasJogcimek.h"
#include "payments/ui/codetables/UtalvanyDij.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "tests/support/TestEvents.h"
#include "tests/support/TestGrid.h"
#include "tests/support/TestModal.h"

using namespace admintest;

namespace {

// Drives the fee band and legal title windows with key events, then compares three things: the
// dataset's state, the texts caught by ScriptedMessageBoxes and the rows read back by SQL. A
// window is opened through shown, and function keys go through press so that the actions are up to
// date around them. The band readers in the fixture go to the table and not to the window's list,
// so a save that only looked right on screen would fail. Steps within a test build on each other:
// a refused save leaves the dataset in Insert, and the entry has to be corrected or dropped with
// Escape before the next F2.
const QString Duplikalt = QStringLiteral("A megadott adat már rögzítve lett!");

// As the idle update does before a key reaches an action.
void press(TfrmBase &w, QWidget *target, Qt::Key key)
{
    // Enabled flags are worked out in this call, so without it a function key could meet an action
    // still set for the previous step. The call after the key lets the actions catch up with the
    // state the key led to.
    w.UpdateActions();
    QTest::keyClick(target, key);
    w.UpdateActions();
}

template <class T>
FormPtr<T> shown(T *w)
{
    // The pending show and focus events are handled before the first key is sent. Callers hold the
    // returned FormPtr for the whole test.
    w->Show();
    QApplication::processEvents();
    return FormPtr<T>(w);
}

} // namespace

class PugyTorzsadatTest : public DrumontDbTest {
protected:
    // The bands as "lower-upper:fee" in whole forints, by lower bound.
    QStringList savok()
    {
        // The second sort key keeps the order fixed if two bands ever share a lower bound. Amounts
        // are turned back through d(), so a row of 0, 5000 and 300 reads "0-5000:300" whatever
        // form the database gives them in.
        QSqlQuery q(conn());
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT AlsoHatar, FelsoHatar, UtalvanyDij FROM PugyUtalvanyDij "
                                          "ORDER BY AlsoHatar, UtalvanyDijID")));
        QStringList out;
        while (q.next()) {
            QStringList sor;
            for (int i = 0; i < 3; ++i)
                sor << d().currencyFromSql(q.value(i)).toPlainString(0);
            out << sor[0] + QLatin1Char('-') + sor[1] + QLatin1Char(':') + sor[2];
        }
        return out;
    }
    // The key of the band starting at the lower bound.
    QVariant sav(qint64 also)
    {
        // Names a band by its lower bound, which works because bands that share a forint are
        // refused: sav(5001) can only mean the band 5001-10000.
        return value(QStringLiteral("SELECT UtalvanyDijID FROM PugyUtalvanyDij WHERE AlsoHatar = ?"),
                     {d().currencyToSql(Currency::fromInt(also))});
    }
    static Currency penz(Field *f) { return f->asCurrency(); }

    // F2 on the list, the upper bound and the fee typed, F7.
    static void ujSav(TfrmUtalvanyDij &w, const QString &felso, const QString &dij)
    {
        // The lower bound is not typed, as the form fills it in. A failing ASSERT_EQ leaves only
        // this helper, and the result of F7 is not judged here, so callers check the state
        // themselves.
        press(w, w.dbgMaster, Qt::Key_F2);
        ASSERT_EQ(w.quMaster->state(), DatasetState::Insert);
        retype(w.edFelsoHatar, felso);
        retype(w.edUtalvanyDij, dij);
        press(w, w.edUtalvanyDij, Qt::Key_F7);
    }
};

// The steps form a chain: the second band takes its lower bound from the first, the fee edit goes
// back to the first, and the delete needs two bands so that one of them is not the last.
TEST_P(PugyTorzsadatTest, ANewFeeBandStartsWhereTheLastEndsAndKeepsItsBoundsOnceSaved)
{
    ScriptedMessageBoxes boxes;
    FormPtr<TfrmUtalvanyDij> w = shown(ShowUtalvanyDijFrm(nullptr, m_admin, true));
    EXPECT_EQ(w->windowTitle(), str("Utalványdíjak"));
    Field *also = w->quMaster->fieldByName(QStringLiteral("AlsoHatar"));
    Field *felso = w->quMaster->fieldByName(QStringLiteral("FelsoHatar"));
    Field *dij = w->quMaster->fieldByName(QStringLiteral("UtalvanyDij"));

    // The first band of an empty table: 0-1, fee 0, the focus on the upper bound.
    press(*w, w->dbgMaster, Qt::Key_F2);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Insert);
    EXPECT_EQ(penz(also), Currency());
    EXPECT_EQ(penz(felso), Currency::fromInt(1));
    EXPECT_EQ(penz(dij), Currency());
    EXPECT_EQ(QApplication::focusWidget(), w->edFelsoHatar);
    // While inserting, only the calculated lower bound is locked and the upper one is open. Once
    // the band is saved, the edit further down finds both locked.
    EXPECT_TRUE(w->edAlsoHatar->isReadOnly());
    EXPECT_FALSE(w->edAlsoHatar->isEnabled());
    EXPECT_FALSE(w->edFelsoHatar->isReadOnly());
    EXPECT_TRUE(w->edFelsoHatar->isEnabled());
    retype(w->edFelsoHatar, QStringLiteral("5000"));
    retype(w->edUtalvanyDij, QStringLiteral("300"));
    press(*w, w->edUtalvanyDij, Qt::Key_F7);
    // The caught texts are printed on failure because a refused save gives its reason in a message
    // box.
    ASSERT_EQ(w->quMaster->state(), DatasetState::Browse) << shownTexts(boxes).join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(savok(), QStringList{str("0-5000:300")});

    // The next starts at 5,001; an upper bound under it is refused against the lower bound.
    press(*w, w->dbgMaster, Qt::Key_F2);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Insert);
    // The last upper bound 5000 plus 1 gives 5001, and the upper bound is prefilled one above
    // that, at 5002, just as the empty table gave 0 and 1.
    EXPECT_EQ(penz(also), Currency::fromInt(5001));
    EXPECT_EQ(penz(felso), Currency::fromInt(5002));
    // 4000 is below the lower bound 5001, so F7 is refused and the insert stays open. The
    // corrected values are therefore typed into the same entry without another F2.
    retype(w->edFelsoHatar, QStringLiteral("4000"));
    press(*w, w->edFelsoHatar, Qt::Key_F7);
    EXPECT_EQ(shownTexts(boxes),
              QStringList{ValidMinFieldText(str("Felső határ"), str("Alsó határ"), also->asString())});
    EXPECT_EQ(w->quMaster->state(), DatasetState::Insert);
    // Cleared so that the check for no boxes after the fee edit covers both the corrected save and
    // the edit.
    boxes.clear();
    retype(w->edFelsoHatar, QStringLiteral("10000"));
    retype(w->edUtalvanyDij, QStringLiteral("450"));
    press(*w, w->edUtalvanyDij, Qt::Key_F7);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Browse) << shownTexts(boxes).join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(savok(), (QStringList{str("0-5000:300"), str("5001-10000:450")}));

    // A saved band: only the fee can be changed.
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("UtalvanyDijID"), sav(0)));
    press(*w, w->dbgMaster, Qt::Key_F3);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Edit);
    for (DBEdit *hatar : {w->edAlsoHatar, w->edFelsoHatar}) {
        EXPECT_TRUE(hatar->isReadOnly()) << hatar->objectName().toStdString();
        EXPECT_FALSE(hatar->isEnabled()) << hatar->objectName().toStdString();
    }
    retype(w->edUtalvanyDij, QStringLiteral("320"));
    press(*w, w->edUtalvanyDij, Qt::Key_F7);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Browse) << shownTexts(boxes).join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(savok(), (QStringList{str("0-5000:320"), str("5001-10000:450")}));
    EXPECT_TRUE(boxes.shown().isEmpty());

    // Only the band added last is deleted.
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("UtalvanyDijID"), sav(0)));
    // The refusal is the only box, so the first band is turned down before any question about
    // deleting it.
    press(*w, w->dbgMaster, Qt::Key_F8);
    EXPECT_EQ(shownTexts(boxes), QStringList{PugyUtalvanyDij::CsakAzUtolso});
    EXPECT_EQ(savok().size(), 2);
    // Supplies the Yes for deleting the last band; the row must then be gone from the table and
    // from the window's list alike.
    ScriptedMessageBoxes igen({IDYES});
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("UtalvanyDijID"), sav(5001)));
    press(*w, w->dbgMaster, Qt::Key_F8);
    EXPECT_EQ(savok(), QStringList{str("0-5000:320")});
    EXPECT_EQ(w->quMaster->recordCount(), 1);
}

// Uses the exception to the "last upper bound plus 1" rule: after a band 0-0 the next one begins
// at 0, not 1, which lets keys alone produce a duplicate.
TEST_P(PugyTorzsadatTest, TheSameBandTwiceAndOverlappingBandsAreRefused)
{
    ScriptedMessageBoxes boxes;
    FormPtr<TfrmUtalvanyDij> w = shown(ShowUtalvanyDijFrm(nullptr, m_admin, true));
    // A band 0-0: the greatest upper bound 0 starts the next at 0 again.
    ujSav(*w, QStringLiteral("0"), QStringLiteral("0"));
    ASSERT_EQ(w->quMaster->state(), DatasetState::Browse) << shownTexts(boxes).join(QLatin1Char('|')).toStdString();
    // An upper bound equal to the lower one is accepted, as the first 0-0 showed. The second 0-0
    // is both a duplicate and an overlap, yet only the duplicate text appears, so that check comes
    // first.
    ujSav(*w, QStringLiteral("0"), QStringLiteral("0"));
    EXPECT_EQ(shownTexts(boxes), QStringList{Duplikalt});
    EXPECT_EQ(w->quMaster->state(), DatasetState::Insert);
    boxes.clear();
    // 0-1 is no duplicate, but shares 0 with the saved band.
    retype(w->edFelsoHatar, QStringLiteral("1"));
    // The duplicate check looks at both bounds: 0-1 differs from 0-0 in the upper one, gets past
    // it and is stopped by the overlap check with its own text.
    press(*w, w->edFelsoHatar, Qt::Key_F7);
    EXPECT_EQ(shownTexts(boxes), QStringList{PugyUtalvanyDij::Atfedes});
    EXPECT_EQ(w->quMaster->state(), DatasetState::Insert);
    press(*w, w->edFelsoHatar, Qt::Key_Escape);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Browse);
    EXPECT_EQ(savok(), QStringList{str("0-0:0")});
}

TEST_P(PugyTorzsadatTest, ABandAnotherWorkstationSavedMeanwhileIsNotOverlapped)
{
    exec(QStringLiteral("INSERT INTO PugyUtalvanyDij (AlsoHatar, FelsoHatar, UtalvanyDij) VALUES (0, ?, ?)"),
         {d().currencyToSql(Currency::fromInt(5000)), d().currencyToSql(Currency::fromInt(300))});
    ScriptedMessageBoxes boxes;
    FormPtr<TfrmUtalvanyDij> w = shown(ShowUtalvanyDijFrm(nullptr, m_admin, true));
    press(*w, w->dbgMaster, Qt::Key_F2);
    ASSERT_EQ(w->quMaster->fieldByName(QStringLiteral("AlsoHatar"))->asCurrency(), Currency::fromInt(5001));
    // Inserted after F2 has already fixed the lower bound at 5001, so the window's proposal is out
    // of date by the time it is saved.
    exec(QStringLiteral("INSERT INTO PugyUtalvanyDij (AlsoHatar, FelsoHatar, UtalvanyDij) VALUES (?, ?, ?)"),
         {d().currencyToSql(Currency::fromInt(5001)), d().currencyToSql(Currency::fromInt(6000)),
          d().currencyToSql(Currency::fromInt(350))});
    retype(w->edFelsoHatar, QStringLiteral("8000"));
    // 5001-8000 crosses the new 5001-6000 without equalling it. The window's list was read before
    // that row existed, so the check must look at the table when saving.
    press(*w, w->edFelsoHatar, Qt::Key_F7);
    EXPECT_EQ(shownTexts(boxes), QStringList{PugyUtalvanyDij::Atfedes});
    EXPECT_EQ(w->quMaster->state(), DatasetState::Insert);
    EXPECT_EQ(savok(), (QStringList{str("0-5000:300"), str("5001-6000:350")}));
}

TEST_P(PugyTorzsadatTest, AGroupOrderTitlesCodeIsUpperCaseAndCodeAndNameAreEachUnique)
{
    ScriptedMessageBoxes boxes;
    FormPtr<TfrmCsoportosMegbizasJogcimek> w = shown(ShowCsoportosMegbizasJogcimekFrm(nullptr, m_admin, true));
    EXPECT_EQ(w->windowTitle(), str("Csoportos megbízás jogcímei"));
    // Stops after F7 without judging the outcome, so the same steps serve accepted and refused
    // titles. Its ASSERT_EQ leaves only the lambda, which is why callers check the state again.
    const auto uj = [&](const QString &kod, const QString &nev, bool postaBank) {
        press(*w, w->dbgMaster, Qt::Key_F2);
        ASSERT_EQ(w->quMaster->state(), DatasetState::Insert);
        EXPECT_FALSE(w->cbPostaBank->isChecked());
        typeText(w->edJogcimKod, kod);
        // Checked before saving: the edit itself turns "ab1" into "AB1" as it is typed. The SQL
        // below then shows that the stored value is upper case too.
        EXPECT_EQ(w->edJogcimKod->text(), kod.toUpper());
        typeText(w->edJogcim, nev);
        tick(w->cbPostaBank, postaBank);
        press(*w, w->edJogcim, Qt::Key_F7);
    };
    uj(QStringLiteral("ab1"), str("Lakásfenntartási támogatás"), true);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Browse) << shownTexts(boxes).join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(value(QStringLiteral("SELECT JogcimKod FROM PugyCsoportosMegbizasJogcime")).toString(), str("AB1"));
    EXPECT_TRUE(value(QStringLiteral("SELECT PostaBank FROM PugyCsoportosMegbizasJogcime")).toBool());

    struct Case {
        const char *what;
        const char *kod;
        const char *nev;
    };
    // Each case repeats just one of the two values, so a refusal can only come from the check on
    // that value.
    const Case refused[] = {
        {"the code again with a new name", "AB1", "Rendszeres szociális segély"},
        {"a new code with the name again", "XY2", "Lakásfenntartási támogatás"},
    };
    for (const Case &c : refused) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        uj(str(c.kod), str(c.nev), false);
        EXPECT_EQ(shownTexts(boxes), QStringList{Duplikalt});
        EXPECT_EQ(w->quMaster->state(), DatasetState::Insert);
        // Drops the refused entry; without it the next case would press F2 in a dataset still in
        // Insert.
        press(*w, w->edJogcim, Qt::Key_Escape);
        ASSERT_EQ(w->quMaster->state(), DatasetState::Browse);
    }
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM PugyCsoportosMegbizasJogcime")).toInt(), 1);
}

// From the main window: the fee bands need 14003; the titles open for everyone.
TEST_P(PugyTorzsadatTest, WithoutRight14016TheTitlesOpenButOnlyShow)
{
    // Written by SQL because the user of this test cannot add a title, and the list needs a row to
    // show.
    exec(QStringLiteral("INSERT INTO PugyCsoportosMegbizasJogcime (JogcimKod, Jogcim, PostaBank) VALUES ('AB1', "
                        "'Lakásfenntartás', 0)"));
    // Right 14008 alone leaves out 14003, so the fee band entry is missing, and 14016, so the
    // titles can only be read. The rights are set before the main window is created.
    userWithRights({14008});
    auto main = create();
    ASSERT_FALSE(main->Terminated());
    show(*main);
    EXPECT_EQ(shownEntry(main->mTorzsadat, str("Utalványdíjak...")), nullptr);
    ASSERT_TRUE(chooseByClicks(main->MainMenu1, {str("Törzsadat")}, str("Csoportos megbízás jogcímei...")));
    auto *w = qobject_cast<TfrmCsoportosMegbizasJogcimek *>(main->ActiveMDIChild());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->quMaster->recordCount(), 1);
    w->UpdateActions();
    EXPECT_FALSE(w->aInsertDS->isEnabled());
    EXPECT_FALSE(w->aEditDS->isEnabled());
    EXPECT_FALSE(w->aDeleteDS->isEnabled());
    // The key is tried as well as the flags, since a disabled action must not start an insert
    // through its shortcut either.
    press(*w, w->dbgMaster, Qt::Key_F2);
    EXPECT_EQ(w->quMaster->state(), DatasetState::Browse);
}

// TEST_P only defines the test bodies; googletest runs them for the parameters given by an
// instantiation such as this one.
KALVORA_DB_TEST_SUITE(PugyTorzsadatTest);
