// Education levels (the eight standard ones, read only), economic activities and private
// pension funds: their lists, pickers and required fields.

#include "ReflistsTestSupport.h"
#include "platform/ui/DBGrid.h"
#include "tests/support/TestGrid.h"

#include "common/model/base/UserIds.h"
#include "common/ui/codetables/GazdasagiAktivitas.h"
#include "common/ui/codetables/MnypBrowse.h"
#include "common/ui/codetables/SzeVegzettseg.h"
#include "common/ui/codetables/PTELLParosit.h"
#include "common/ui/codetables/PenzNem.h"
#include "common/ui/codetables/SzeRokoniAg.h"
#include "common/ui/codetables/TarsasagiFormak.h"
#include "platform/ui/DBControls.h"

using namespace admintest;
using namespace reflisttest;

// Adds nothing to its base. It gives these tests a suite name of their own, and the alias below
// gives the same class a second one, so the two groups can be registered separately at the end.
class ReferenceListsTest : public ReflistsTest { };

using ReferenceListsOnBothEnginesTest = ReferenceListsTest;

// Adds a ninth level with Ours = 0 and expects the window to leave it out, for the administrator
// and the service user alike. Neither may insert, modify or delete.
TEST_P(ReferenceListsOnBothEnginesTest, EducationLevelsListTheEightStandardLevelsReadOnlyForEverybody)
{
    exec(QStringLiteral("INSERT INTO SzeVegzettseg (MEGNEVEZES, sorrend, Ours) VALUES ('doktori fokozat', 9, 0)"));
    // A copy, because sorting must not touch the shared static list. Both sides are sorted, so the
    // order of the window's rows is not checked here.
    QStringList standard = TfrmSzeVegzettseg::StandardLevels;
    standard.sort();
    for (const int user : {m_admin, ServiceUserID}) {
        SCOPED_TRACE(user);
        ScriptedMessageBoxes boxes;
        auto w = openForm(CreateForm<TfrmSzeVegzettseg>(nullptr, user, 0, FormStyleMDIChild));
        QStringList listed = column(w->quMaster, QStringLiteral("MEGNEVEZES"));
        listed.sort();
        EXPECT_EQ(listed, standard);
        EXPECT_FALSE(w->CanInsert());
        EXPECT_FALSE(w->CanModify());
        EXPECT_FALSE(w->CanDelete());
        // F2 and F3 start a new record or an edit in registers that allow it. Here both must leave
        // the dataset in Browse, and without a message.
        press(w.get(), w->dbgMaster, Qt::Key_F2);
        press(w.get(), w->dbgMaster, Qt::Key_F3);
        EXPECT_EQ(w->quMaster->state(), DatasetState::Browse);
        // The column is part of the query but must stay hidden from the user.
        EXPECT_FALSE(w->quMaster->fieldByName(QStringLiteral("sorrend"))->isVisible());
        EXPECT_TRUE(boxes.shown().isEmpty()) << texts(boxes).join(QLatin1Char('|')).toStdString();
    }
    // The added level has Ours = 0 and is not counted, so eight means that opening the window
    // twice neither added nor removed a standard level.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM SzeVegzettseg WHERE Ours = 1")).toInt(), 8);
}

// The variable holds "egyetem" going in and "főiskola" coming out. The handler notes the starting
// key before moving, so both directions are checked in one run.
TEST_P(ReferenceListsTest, EducationLevelPickerReturnsTheChosenLevel)
{
    const int egyetem = keyOf("SzeVegzettseg", "ID", "MEGNEVEZES", QStringLiteral("egyetem"));
    const int foiskola = keyOf("SzeVegzettseg", "ID", "MEGNEVEZES", QStringLiteral("főiskola"));
    QVariant chosen = egyetem;
    QVariant startedOn;
    WindowDriver driver;
    driver.on<TfrmSzeVegzettseg>([&](TfrmSzeVegzettseg &picker) {
        startedOn = picker.GetSelectedFieldValue();
        picker.SetSelectedFieldValue(foiskola);
        picker.UpdateActions();
        picker.btnOK->click();
    });
    EXPECT_EQ(ShowVegzettsegDlg(nullptr, m_admin, chosen), IDOK);
    EXPECT_EQ(startedOn.toInt(), egyetem);
    EXPECT_EQ(chosen.toInt(), foiskola);
}

TEST_P(ReferenceListsOnBothEnginesTest, PensionFundsNeedNameAndFundIdentifier)
{
    struct Case {
        // A null message marks the case whose save must go through.
        const char *nev, *kod, *message;
    };
    // Each refused case leaves exactly one field empty, so the message has to name that very
    // field. The codes differ, so the table shows which case was stored.
    const Case cases[] = {
        {"Első Magánnyugdíjpénztár", "0001", nullptr},
        {"", "0002", "A(z) \"Megnevezés\" mező kitöltése kötelező!"},
        {"Második Magánnyugdíjpénztár", "", "A(z) \"Pénztárazonosító\" mező kitöltése kötelező!"},
    };
    auto w = openForm(CreateForm<TfrmMnypBrowse>(nullptr, m_admin, 0, FormStyleMDIChild));
    EXPECT_TRUE(w->CanDelete());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nev);
        ScriptedMessageBoxes boxes;
        press(w.get(), w->dbgMaster, Qt::Key_F2);
        ASSERT_EQ(w->quMaster->state(), DatasetState::Insert);
        type(w->edMegnevezes, QString::fromUtf8(c.nev));
        type(w->edPtKod, QString::fromUtf8(c.kod));
        press(w.get(), w->edPtKod, Qt::Key_F7);
        if (c.message) {
            EXPECT_EQ(texts(boxes), QStringList{QString::fromUtf8(c.message)});
            EXPECT_EQ(w->quMaster->state(), DatasetState::Insert);
            // The refused record is still in Insert and would block the next case, which begins
            // with F2 in the same window.
            w->quMaster->cancel();
        } else {
            EXPECT_TRUE(boxes.shown().isEmpty()) << texts(boxes).join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(w->quMaster->state(), DatasetState::Browse);
        }
    }
    // There is no WHERE: of the three cases only the first reaches the table, so its code is the
    // one expected.
    EXPECT_EQ(value(QStringLiteral("SELECT pt_kod FROM SzeMaganNyugdijP")).toString(), QStringLiteral("0001"));
}

// Both pickers are told by the caller which column to return, here "id". One driver holds a
// handler for each form type, so the right one answers whichever picker opens.
TEST_P(ReferenceListsTest, ActivityAndPensionFundPickersReturnTheCallersKeyColumn)
{
    // Two activities are stored and the second is the one picked, so returning the first stored
    // row would fail the check.
    exec(QStringLiteral("INSERT INTO SzeGazdasagiAktivitas (megnevezes, StatBesorolas) VALUES ('Aktív kereső', '2')"));
    exec(QStringLiteral("INSERT INTO SzeGazdasagiAktivitas (megnevezes, StatBesorolas) VALUES ('Nyugdíjas', '1')"));
    exec(QStringLiteral("INSERT INTO SzeMaganNyugdijP (megnevezes, pt_kod) VALUES ('Első pénztár', '0001')"));
    const int nyugdijas = keyOf("SzeGazdasagiAktivitas", "id", "megnevezes", QStringLiteral("Nyugdíjas"));
    const int penztar = keyOf("SzeMaganNyugdijP", "id", "megnevezes", QStringLiteral("Első pénztár"));
    WindowDriver driver;
    driver.on<TfrmGazdasagiAktivitas>([&](TfrmGazdasagiAktivitas &picker) {
        EXPECT_TRUE(picker.CanDelete());
        EXPECT_FALSE(picker.quMaster->fieldByName(QStringLiteral("StatBesorolas"))->isVisible());
        chooseRowByKeys(picker.dbgMaster, picker.quMaster, QStringLiteral("megnevezes"), QStringLiteral("Nyugdíjas"));
        picker.UpdateActions();
        picker.btnOK->click();
    });
    // No row is chosen here: OK takes the row the picker stands on, which is the fund inserted
    // above.
    driver.on<TfrmMnypBrowse>([&](TfrmMnypBrowse &picker) {
        picker.UpdateActions();
        picker.btnOK->click();
    });
    QVariant aktivitas, mnyp;
    EXPECT_EQ(ShowGazdasagiAktivitasDlg(nullptr, m_admin, QStringLiteral("id"), aktivitas), IDOK);
    EXPECT_EQ(aktivitas.toInt(), nyugdijas);
    EXPECT_EQ(ShowMnypBrowseDlg(nullptr, m_admin, QStringLiteral("id"), mnyp), IDOK);
    EXPECT_EQ(mnyp.toInt(), penztar);
}

// Opens each register once and gathers the controls it reports as unbound. The comparison comes
// only at the end, so a single run names the problems of all the forms.
TEST_P(ReferenceListsTest, EveryRegisterBindsEachControlThatNamesItsField)
{
    QStringList unbound;
    // T is deduced from the pointer CreateForm returns, and its meta-object supplies the class
    // name, so an entry reads like "TfrmPenzNem." followed by the control's name.
    const auto check = [&]<class T>(T *form) {
        // The form is held by this local, so each register is released before the next one is
        // opened.
        auto w = openForm(form);
        for (const QString &name : w->UnboundControls())
            unbound << QString::fromLatin1(T::staticMetaObject.className()) + QLatin1Char('.') + name;
    };
    check(CreateForm<TfrmGazdasagiAktivitas>(nullptr, m_admin, 0, FormStyleMDIChild));
    check(CreateForm<TfrmMnypBrowse>(nullptr, m_admin, 0, FormStyleMDIChild));
    check(CreateForm<TfrmPenzNem>(nullptr, m_admin, 0, FormStyleMDIChild));
    check(CreateForm<TfrmPTELLParosit>(nullptr, m_admin, 0, FormStyleMDIChild));
    check(CreateForm<TfrmSzeRokoniAg>(nullptr, m_admin, 0, FormStyleMDIChild));
    check(CreateForm<TfrmSzeVegzettseg>(nullptr, m_admin, 0, FormStyleMDIChild));
    check(CreateForm<TfrmTarsasagiFormak>(nullptr, m_admin, 0, FormStyleMDIChild));
    // Comparing the joined text with an empty string, instead of checking a count, makes a failure
    // print the names.
    EXPECT_EQ(unbound.join(u','), QString());
}

KALVORA_WINDOW_TEST_SUITE(ReferenceListsTest);
KALVORA_DB_TEST_SUITE(ReferenceListsOnBothEnginesTest);
