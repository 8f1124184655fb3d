// The statistical classification window: the categories' filters and F6, the first classified
// title's kind, the duplicate check, the bulk assignment and deletion, the period mode, the
// picker and the printed list.

#include "tests/gyvszoc/KeretTestSupport.h"
#include "tests/support/TestGrid.h"
#include "tests/support/TestFields.h"
#include "platform/ui/DBGrid.h"
#include "tests/support/TestEvents.h"

#include "welfare/ui/catalogue/Besorolas.h"
#include "welfare/model/catalogue/BesorolasService.h"
#include "platform/ui/DBControls.h"
#include "tests/support/TestPdf.h"
#include "tests/support/TestCombo.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QTemporaryDir>

using namespace admintest;

// Expected lists are compared with what column returns from the master dataset, so these checks
// cover the order of the rows as well as which categories pass the filter.
class BesorolasTest : public KeretWindowTest {
protected:
    static QVariantList besorolasok(TfrmBesorolas *w) { return column(*w->quMaster, QStringLiteral("BesorolasID")); }
};

using BesorolasOnBothEnginesTest = BesorolasTest;

// The alias gives this test a suite name of its own on the same fixture, so the end of the file
// can register it with another macro than the remaining tests.
TEST_P(BesorolasOnBothEnginesTest, AMarkedCategoryLeavesTheFilteredListAndTitlesAreAssignedOnce)
{
    ScriptedMessageBoxes boxes;
    const int lakhatas = addBesorolas(QStringLiteral("Lakhatás"), 2103, QStringLiteral("3. sor"));
    const int ures = addBesorolas(QStringLiteral("Üres"), 2201);
    // This category differs in its last argument and is missing from the list expected below
    // although no box is ticked, so that filter applies from the start.
    addBesorolas(QStringLiteral("Más"), 2201, {}, 17);
    const int a = addTitle(2103, QStringLiteral("A")), b = addTitle(2103, QStringLiteral("B"));
    // The key of the third title is not kept because only the count matters: A is classified by
    // hand, B and C are left for the bulk assignment, which gives 1 + 2 = 3 rows.
    addTitle(2103, QStringLiteral("C"));
    addJogcimBesorolas(lakhatas, 2103, a);
    auto w = open<TfrmBesorolas>();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Statisztikai besorolás"));
    EXPECT_EQ(w->Tag(), 12018);
    EXPECT_FALSE(w->CanInsert());
    EXPECT_FALSE(w->quMaster->fieldByName(QStringLiteral("BesorolasID"))->isVisible());
    EXPECT_EQ(besorolasok(w.get()), (QVariantList{lakhatas, ures}));

    // F6 marks the category: it leaves the list while either box is ticked.
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("BesorolasID"), ures));
    trigger(w.get(), w->aNincsTamogatas);
    // The mark is read from the table, which shows that the action stores it without a separate
    // save. With both boxes off the marked category still stays in the list.
    EXPECT_EQ(value(QStringLiteral("SELECT Kell FROM EllBesorolas WHERE BesorolasID = ?"), {ures}).toInt(), 1);
    EXPECT_EQ(besorolasok(w.get()), (QVariantList{lakhatas, ures}));
    EXPECT_EQ(TfrmBesorolas::SorSzin(true), QColor(Qt::red));
    EXPECT_EQ(TfrmBesorolas::SorSzin(false), QColor(0, 0, 128));
    // The boxes are tried one at a time. This one drops only the marked category and keeps
    // lakhatas, although that one already has a title.
    tick(w->cbCsakRogzitett, true);
    EXPECT_EQ(besorolasok(w.get()), QVariantList{lakhatas});
    tick(w->cbCsakRogzitett, false);
    // Here both categories go for different reasons: ures is marked, and lakhatas has title A.
    // Leaving the first box ticked would hide which filter removed ures.
    tick(w->cbHianyzo, true);
    EXPECT_TRUE(besorolasok(w.get()).isEmpty()) << "the other category has a title";
    tick(w->cbHianyzo, false);

    // "Többi jogcím hozzárendelése": the other titles of the current row's kind, once.
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("BesorolasID"), lakhatas));
    EXPECT_EQ(w->quDetail->fieldByName(QStringLiteral("EllFormaTeljesNev"))->asString(),
              QStringLiteral("Szociálpolitika: Lakásfenntartási támogatás / Pénzben"));
    // The kind comes from the current detail row, so a row has to be chosen first. Title A is
    // already there and is skipped, B and C are added.
    trigger(w.get(), w->aTobbiJogcim);
    EXPECT_EQ(shownTexts(boxes), QStringList{QStringLiteral("A jogcímeket hozzárendeltem.")});
    EXPECT_EQ(w->quDetail->recordCount(), 3);
    // The second run finds all three titles classified and adds nothing, so the action can be
    // repeated without producing duplicates.
    trigger(w.get(), w->aTobbiJogcim);
    EXPECT_EQ(w->quDetail->recordCount(), 3);
    // The table is counted as well, because the record count of the dataset alone would not prove
    // that the added rows were stored.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllJogcimBesorolas WHERE BesorolasID = ?"), {lakhatas}), 3);

    // A duplicate row is refused: every title offered ("Minden"), the fixture's titles have no grant.
    boxes.clear();
    tick(w->rbMinden, true);
    trigger(w.get(), w->aInsertDetailDS);
    EXPECT_EQ(w->quDetail->fieldByName(QStringLiteral("EllFormaID"))->asInteger(), 2103);
    // Title B was classified by the bulk assignment above, so this row repeats an existing pair of
    // category and title.
    EXPECT_TRUE(enterField(w->quDetail, QStringLiteral("JogcimID"), b)) << QStringLiteral("JogcimID").toStdString();
    trigger(w.get(), w->aPostDetailDS);
    EXPECT_EQ(shownTexts(boxes), QStringList{QStringLiteral("A megadott adat már rögzítve lett!")});
    // A refused row stays in edit mode with its values, so the user can correct it instead of
    // typing it again.
    EXPECT_TRUE(w->quDetail->isEditing());
    // Dropping the refused row leaves the three stored ones that the deletion below counts.
    trigger(w.get(), w->aCancelDetailDS);

    // "Mind töröl" asks first.
    boxes.clear();
    // The answer has to be queued before the action is triggered, because the question opens and
    // is answered inside that call.
    boxes.addAnswer(IDNO);
    trigger(w.get(), w->aMindTorol);
    EXPECT_EQ(shownTexts(boxes), QStringList{QStringLiteral("Biztos hogy mindet törli?")});
    EXPECT_EQ(w->quDetail->recordCount(), 3);
    boxes.addAnswer(IDYES);
    trigger(w.get(), w->aMindTorol);
    EXPECT_TRUE(w->quDetail->isEmpty());

    // Without titles the assignment asks for a first one.
    boxes.clear();
    // The deletion above left no detail row to take a kind from, so the action shows a message and
    // assigns nothing.
    trigger(w.get(), w->aTobbiJogcim);
    EXPECT_EQ(shownTexts(boxes),
              QStringList{QStringLiteral("Előtte vigyen fel egy jogcímet, majd kattintson újra a gombra!")});
}

// Follows the kind of a new detail row through three cases: no row yet, a current row to copy
// from, and a kind changed by hand. The list of titles has to follow the kind each time.
TEST_P(BesorolasTest, TheFirstTitleStartsWithTheCategorysKindAndAnotherKindClearsTheTitle)
{
    ScriptedMessageBoxes boxes;
    const int gyv = addBesorolas(QStringLiteral("Gyermekvédelmi"), 1201);
    const int k = addTitle(1201, QStringLiteral("Kedvezmény"));
    const int l = addTitle(2103, QStringLiteral("Lakás"));
    // This is the one grant in the test, and it belongs to kind 2103. That is why 1201 needs the
    // "Minden" mode and why the period mode at the end offers 2103 alone.
    addFelvetel(2103, l, QDate(2016, 3, 1));
    auto w = open<TfrmBesorolas>();
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("BesorolasID"), gyv));
    // Every kind: 1201 is offered (program type 13 after 14), with its prefix.
    tick(w->rbMinden, true);
    const QVariantList kinds = column(*w->qEllForma, QStringLiteral("EllFormaID"));
    ASSERT_TRUE(kinds.contains(1201));
    EXPECT_LT(kinds.indexOf(2103), kinds.indexOf(1201));
    trigger(w.get(), w->aInsertDetailDS);
    // There is no detail row to copy yet, so the kind comes from the category, which was created
    // with 1201.
    EXPECT_EQ(w->quDetail->fieldByName(QStringLiteral("EllFormaID"))->asInteger(), 1201);
    // The title list is narrowed to the kind of the row being edited: k belongs to 1201 and is
    // offered, l belongs to 2103 and is not.
    EXPECT_EQ(column(*w->qJogcim, QStringLiteral("JogcimID")), QVariantList{k});
    EXPECT_TRUE(enterField(w->quDetail, QStringLiteral("JogcimID"), k)) << QStringLiteral("JogcimID").toStdString();
    trigger(w.get(), w->aPostDetailDS);
    // Any box here would mean that the post was refused. Its text is printed so that a failure
    // shows the reason.
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shown().value(0).text.toStdString();
    // The prefix with its colon and space is 16 characters long, so only the programme part of the
    // full name is compared.
    EXPECT_EQ(w->quDetail->fieldByName(QStringLiteral("EllFormaTeljesNev"))->asString().left(16),
              QStringLiteral("Gyermekvédelem: "));
    // The next row starts with the kind of the current one; another kind empties the title.
    trigger(w.get(), w->aInsertDetailDS);
    EXPECT_EQ(w->quDetail->fieldByName(QStringLiteral("EllFormaID"))->asInteger(), 1201);
    // The title is filled just so that the change of kind has something to clear. The pair repeats
    // the stored row, but it is cancelled and not posted.
    EXPECT_TRUE(enterField(w->quDetail, QStringLiteral("JogcimID"), k)) << QStringLiteral("JogcimID").toStdString();
    // The kind is changed through the combo box, as a user would do it, and not by writing the
    // field.
    ASSERT_TRUE(chooseKeyByKeys(w->lucbEllForma, 2103));
    EXPECT_EQ(w->quDetail->fieldByName(QStringLiteral("EllFormaID"))->asInteger(), 2103);
    // Title k belongs to 1201, so keeping it would leave a row whose title and kind do not match.
    EXPECT_TRUE(w->quDetail->fieldByName(QStringLiteral("JogcimID"))->isNull());
    EXPECT_EQ(column(*w->qJogcim, QStringLiteral("JogcimID")), QVariantList{l});
    trigger(w.get(), w->aCancelDetailDS);
    // The period mode (the default) offers only the kinds of 2016.
    tick(w->rbIdoszak, true);
    EXPECT_EQ(column(*w->qEllForma, QStringLiteral("EllFormaID")), QVariantList{2103});
}

// Both keys go in and come out through the same variables: they select the rows on opening, and OK
// overwrites them with the current ones.
TEST_P(BesorolasTest, ThePickerHandsBackCategoryAndClassifiedTitle)
{
    ScriptedMessageBoxes boxes;
    // The first category has no titles and is not the one asked for, so the window must go to the
    // key it was given instead of staying on its first row.
    const int elso = addBesorolas(QStringLiteral("Első"), 2103);
    const int masodik = addBesorolas(QStringLiteral("Második"), 2103);
    const int a = addTitle(2103, QStringLiteral("A"));
    const int b = addTitle(2103, QStringLiteral("B"));
    addJogcimBesorolas(masodik, 2103, a);
    const int mb = addJogcimBesorolas(masodik, 2103, b);
    QVariant besorolas = masodik, jogcimBesorolas = mb;
    WindowDriver driver;
    // The steps are registered before the dialog is opened, because ShowBesorolasDlg does not
    // return until it is closed. They run while it is open and end it with OK.
    driver.on<TfrmBesorolas>([&](TfrmBesorolas &w) {
        EXPECT_EQ(w.quMaster->fieldByName(QStringLiteral("BesorolasID"))->asInteger(), masodik);
        EXPECT_EQ(w.quDetail->fieldByName(QStringLiteral("JogcimBesorolasID"))->asInteger(), mb);
        EXPECT_GE(w.width(), 900);
        EXPECT_EQ(w.StatisztikaiEv, 2017);
        ASSERT_TRUE(chooseRowByKeys(w.dbgDetail, w.quDetail, QStringLiteral("JogcimID"), a));
        w.UpdateActions();
        w.actOK->trigger();
    });
    EXPECT_EQ(ShowBesorolasDlg(nullptr, m_admin, besorolas, jogcimBesorolas, 2017), IDOK);
    EXPECT_EQ(besorolas.toInt(), masodik);
    // The row of title A was inserted just before that of B and its key was not kept, so it is
    // expected one below mb. This relies on keys being handed out without gaps.
    EXPECT_EQ(jogcimBesorolas.toInt(), mb - 1);
    (void)elso;
}

// Only Alfa is classified. Béta must still be printed, under the heading for titles without a
// category, so the list also shows what is left to do.
TEST_P(BesorolasTest, ThePrintedListShowsEveryTitleWithItsCategory)
{
    ScriptedMessageBoxes boxes;
    const int lakhatas = addBesorolas(QStringLiteral("Lakhatás"), 2103, QStringLiteral("3. sor"));
    const int a = addTitle(2103, QStringLiteral("Alfa"));
    addTitle(2103, QStringLiteral("Béta"));
    addJogcimBesorolas(lakhatas, 2103, a);
    QTemporaryDir dir;
    // The presenter has to exist before printing is triggered, since the title and the file
    // checked below are read from it. The directory is declared first and so outlives it.
    testpdf::PdfPresenter presenter(dir.path());
    auto w = open<TfrmBesorolas>();
    trigger(w.get(), w->aNyomtatas);
    ASSERT_EQ(presenter.titles, QStringList{QStringLiteral("Statisztikai besorolás")});
    const QString text = testpdf::pdfText(presenter.files.value(0));
    // The heading joins the category's name with its row label in brackets.
    EXPECT_TRUE(text.contains(QStringLiteral("Lakhatás ( 3. sor )"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Nincs besorolva"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Béta / Egyszeri"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Ellátás"))) << text.toStdString();
}

TEST_P(BesorolasTest, TheCategoriesImportIsOfferedToAdministratorsOnly)
{
    ScriptedMessageBoxes boxes;
    const int user = addUser(QStringLiteral("kiss"), QStringLiteral("Jelszo-1"), QStringLiteral("Kiss Anna"),
                             QDateTime::currentDateTime().addYears(1));
    // 12018 is the Tag of this window, so the false result below is not for want of an entry for
    // the window itself.
    grant(3, 12018);
    EXPECT_TRUE(open<TfrmBesorolas>()->CanVisibleFileMasterImport());
    EXPECT_FALSE(open<TfrmBesorolas>(user)->CanVisibleFileMasterImport());
}

KALVORA_WINDOW_TEST_SUITE(BesorolasTest);
KALVORA_DB_TEST_SUITE(BesorolasOnBothEnginesTest);
