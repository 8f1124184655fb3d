// The streets window and the public-space types picker: the rebuilt and unique full name, only
// active streets offered, required fields by their labels, the type and group buttons acting
// only while editing, the group controls per program type and the capitalised words.

#include "CimTestSupport.h"

#include "common/ui/addresses/KozterJelleg.h"
#include "common/ui/addresses/Utca.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/DBControls.h"
#include "tests/support/TestCombo.h"
#include "tests/support/TestEvents.h"
#include "platform/ui/DBGrid.h"
#include "tests/support/TestGrid.h"
#include "tests/support/TestWait.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QToolButton>

using namespace admintest;
using namespace cimtest;

// Seeds two public-space types and keeps their ids as the keys the tests choose in the type combo.
// open() and post() drive the window by keys, and utcaNev() reads the outcome back from the
// database.
class UtcaTest : public CimTest {
protected:
    void SetUp() override
    {
        CimTest::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function, so it has
        // to be asked for here before any row is inserted.
        if (IsSkipped() || HasFatalFailure())
            return;
        utca = addJelleg(QStringLiteral("utca"));
        ter = addJelleg(QStringLiteral("tér"));
    }
    FormPtr<TfrmUtca> open() { return openForm(CreateForm<TfrmUtca>(nullptr, m_admin, 0, FormStyleMDIChild)); }
    // Posts the current street (after typing the name when one is given); the messages shown.
    QStringList post(TfrmUtca *w, const QString &nev, const QVariant &jelleg)
    {
        // Has to exist before F7 is pressed, because the post itself may raise the boxes whose
        // texts are returned. An empty list therefore means that the post raised no message.
        ScriptedMessageBoxes boxes;
        // The test is for null, not for empty: QString() leaves the name as it stands, while a
        // non-null empty string still goes through retype, which the required-field test relies
        // on.
        if (!nev.isNull())
            retype(w->edKozteruletNev, nev);
        // A null variant likewise leaves the type alone, so a caller can change the name only.
        if (!jelleg.isNull()) {
            EXPECT_TRUE(chooseKeyByKeys(w->lucbJelleg, jelleg));
        }
        press(w, w->edKozteruletNev, Qt::Key_F7);
        return texts(boxes);
    }
    // Reads the stored full name with a query of its own, so the checks see what was saved and not
    // what the window's dataset holds.
    QString utcaNev(int id)
    {
        return value(QStringLiteral("SELECT UtcaNev FROM CimUtca WHERE UtcaID = ?"), {id}).toString();
    }
    int utca = 0, ter = 0;
};

using UtcaOnBothEnginesTest = UtcaTest;

// Carries one record through an insert, a change of type and a change of name, then tries to
// insert a second one with the same full name.
TEST_P(UtcaOnBothEnginesTest, TheFullNameIsRebuiltOnEveryPostAndIsUnique)
{
    auto w = open();
    press(w.get(), w->dbgMaster, Qt::Key_F2);
    // The flag is already set on the fresh insert, before anything is typed or chosen.
    EXPECT_TRUE(w->quMaster->fieldByName(QStringLiteral("Aktiv"))->asBoolean());
    EXPECT_TRUE(post(w.get(), QStringLiteral("kossuth lajos"), utca).isEmpty());
    // Taken after the post and used for the later reads, which shows that the two edits change
    // this same row.
    const int id = w->quMaster->fieldByName(QStringLiteral("UtcaID"))->asInteger();
    EXPECT_EQ(utcaNev(id), QStringLiteral("Kossuth Lajos utca")) << "each word capitalised while typed";

    press(w.get(), w->dbgMaster, Qt::Key_F3);
    // Only the type is chosen: the name part stays "Kossuth Lajos" and the full name ends in "tér"
    // instead of "utca".
    EXPECT_TRUE(post(w.get(), QString(), ter).isEmpty());
    EXPECT_EQ(utcaNev(id), QStringLiteral("Kossuth Lajos tér"));
    press(w.get(), w->dbgMaster, Qt::Key_F3);
    // The other way round: only the name is typed, and the type "tér" from the previous post is
    // kept.
    EXPECT_TRUE(post(w.get(), QStringLiteral("Petőfi"), QVariant()).isEmpty());
    EXPECT_EQ(utcaNev(id), QStringLiteral("Petőfi tér"));

    // Another street giving the same full name is refused and stays in edit.
    press(w.get(), w->dbgMaster, Qt::Key_F2);
    // The first record is by now "Petőfi tér", so the same name with the same type gives a full
    // name that is taken.
    EXPECT_EQ(post(w.get(), QStringLiteral("Petőfi"), ter),
              QStringList{QStringLiteral("A megadott adat már rögzítve lett!")});
    EXPECT_EQ(w->quMaster->state(), DatasetState::Insert);
    // The refused insert is still open with its name, so choosing another type is enough: "Petőfi
    // utca" is free. The count of 2 shows that the refused attempt left no row of its own.
    EXPECT_TRUE(post(w.get(), QString(), utca).isEmpty());
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM CimUtca")).toInt(), 2);
}

TEST_P(UtcaTest, RequiredFieldsAreNamedByTheirLabels)
{
    auto w = open();
    struct Case {
        const char *nev;
        bool jelleg;
        const char *label;
    };
    // Each case leaves out exactly one required field, so exactly one message is expected: the
    // first has a type but no name, the second the name "Fő" but no type.
    const Case cases[] = {{"", true, "Közterület neve"}, {"Fő", false, "Közterület jellege"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        press(w.get(), w->dbgMaster, Qt::Key_F2);
        EXPECT_EQ(post(w.get(), QString::fromUtf8(c.nev), c.jelleg ? QVariant(utca) : QVariant()),
                  QStringList{QStringLiteral("A(z) \"%1\" mező kitöltése kötelező!").arg(QString::fromUtf8(c.label))});
        EXPECT_EQ(w->quMaster->state(), DatasetState::Insert);
        // The refused post leaves the insert open. Dropping it lets the next case start from a new
        // record.
        w->quMaster->cancel();
    }
}

TEST_P(UtcaTest, ThePickerOffersOnlyActiveStreets)
{
    const int fo = addUtca(QStringLiteral("Fő"), utca, QStringLiteral("utca"));
    // The last argument makes this street inactive. It has the same type as the other one, so only
    // the flag can keep it out of the list.
    addUtca(QStringLiteral("Régi"), utca, QStringLiteral("utca"), false);
    QStringList listed;
    WindowDriver driver;
    // Registered before the picker is opened, because ShowUtcaDlg returns only after the picker
    // has been closed from in here.
    driver.on<TfrmUtca>([&](TfrmUtca &picker) {
        listed = column(picker.quMaster, QStringLiteral("UtcaNev"));
        // Refreshes the enabled states first, since click() does nothing on a disabled button.
        picker.UpdateActions();
        picker.btnOK->click();
    });
    QVariant chosen;
    // The named field decides what comes back in chosen: here the id of the picked row, not its
    // name.
    EXPECT_EQ(ShowUtcaDlg(nullptr, m_admin, QStringLiteral("UtcaID"), chosen), IDOK);
    EXPECT_EQ(listed, QStringList{QStringLiteral("Fő utca")});
    EXPECT_EQ(chosen.toInt(), fo);
}

// Follows the type button from disabled to enabled, through the picker and back into the record
// being inserted.
TEST_P(UtcaTest, TheTypeButtonPicksWhileEditingAndReloadsTheTypes)
{
    auto w = open();
    w->UpdateActions();
    EXPECT_FALSE(w->aJelleg->isEnabled());
    EXPECT_FALSE(w->aCsoport->isEnabled());
    EXPECT_EQ(w->aJelleg->toolTip(), QStringLiteral("Közterület jelleg karbantartás"));
    press(w.get(), w->dbgMaster, Qt::Key_F2);
    EXPECT_TRUE(w->aJelleg->isEnabled());
    EXPECT_TRUE(w->aCsoport->isEnabled());
    // Added only after the window has read its type list, so finding it there at the end proves
    // that the list was read again.
    const int koz = addJelleg(QStringLiteral("köz"));
    WindowDriver driver;
    driver.on<TfrmKozterJelleg>([&](TfrmKozterJelleg &picker) {
        // Opened from the button, the types window serves for choosing: no insert, no delete, and
        // a read-only name.
        EXPECT_FALSE(picker.CanInsert());
        EXPECT_FALSE(picker.CanDelete());
        EXPECT_TRUE(picker.edMegnevezes->isReadOnly());
        ASSERT_TRUE(chooseRowByKeys(picker.dbgMaster, picker.quMaster, QStringLiteral("KozJellegID"), koz));
        picker.UpdateActions();
        picker.btnOK->click();
    });
    w->aJelleg->trigger();
    // Shows that the handler really ran. Without this check the expectations inside it could be
    // skipped unnoticed.
    EXPECT_EQ(driver.seen, QStringList{QStringLiteral("TfrmKozterJelleg")});
    EXPECT_EQ(w->quMaster->fieldByName(QStringLiteral("JellegID"))->asInteger(), koz);
    EXPECT_GE(w->quJelleg->findRow(QStringLiteral("KozJellegID"), koz), 0) << "the type list is read again";
    w->quMaster->cancel();
}

// A picker returned: the window is active again and its short cuts answer the very next key.
TEST_P(UtcaTest, ShortcutsAnswerAsSoonAsAPickerReturns)
{
    auto w = open();
    press(w.get(), w->dbgMaster, Qt::Key_F2);
    // A real click, unlike a direct call, also moves the focus into the edit, as it would be when
    // a user goes on to the button.
    QTest::mouseClick(w->edKozteruletNev, Qt::LeftButton);
    typeText(w->edKozteruletNev, QStringLiteral("Petőfi"));
    WindowDriver driver;
    driver.on<TfrmKozterJelleg>([&](TfrmKozterJelleg &picker) {
        ASSERT_TRUE(chooseRowByKeys(picker.dbgMaster, picker.quMaster, QStringLiteral("KozJellegID"), ter));
        picker.UpdateActions();
        QTest::mouseClick(picker.btnOK, Qt::LeftButton);
    });
    w->UpdateActions();
    QTest::mouseClick(w->btnJelleg, Qt::LeftButton);
    ASSERT_EQ(driver.seen, QStringList{QStringLiteral("TfrmKozterJelleg")});
    ASSERT_EQ(w->quMaster->fieldByName(QStringLiteral("JellegID"))->asInteger(), ter);

    // Activation and focus come back through the event loop after the picker has closed, so they
    // are waited for rather than read at once.
    EXPECT_TRUE(testwait::until([&] {
        QWidget *focus = QApplication::focusWidget();
        return QApplication::activeWindow() == w->window() && focus && w->isAncestorOf(focus);
    }));
    ASSERT_TRUE(QApplication::focusWidget());
    ScriptedMessageBoxes boxes;
    w->UpdateActions();
    // Goes to whatever widget has the focus, not to a chosen one: the short cut must work from
    // where the picker left the user.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F7);
    EXPECT_TRUE(boxes.shown().isEmpty()) << texts(boxes).join(QLatin1Char('|')).toStdString();
    // Browse state together with the single stored row shows that F7 really posted the record.
    EXPECT_EQ(w->quMaster->state(), DatasetState::Browse);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM CimUtca WHERE KozteruletNev = ?"), {QStringLiteral("Petőfi")})
                  .toInt(),
              1);
}

TEST_P(UtcaTest, GroupControlsShowInChildProtectionWelfareAndPayments)
{
    // 12 is the last type without the group controls and 13 the first with them, so the limit is
    // tested from both sides.
    for (const int type : {6, 12, 13, 14, 15}) {
        SCOPED_TRACE(type);
        // Set before open(), so each window is created under the type being tested.
        programIdentity().ProgramType = type;
        auto w = open();
        // isVisibleTo asks whether the control would show along with the window, so the result
        // doesn't depend on the window being on screen. The list type is spelled out because the
        // pointers are of different classes.
        for (QWidget *c : std::initializer_list<QWidget *>{w->lCsoport, w->lucbCsoport, w->btnCsoport, w->lCsoportInfo})
            EXPECT_EQ(c->isVisibleTo(w.get()), type >= 13) << c->objectName().toStdString();
    }
}

TEST_P(UtcaTest, ThePublicSpaceTypesEditOnlyTheirPairing)
{
    const int kod = addPTell(QStringLiteral("utca"), QStringLiteral("KOZTERULET_JELLEG"));
    // A code of another kind, which must not appear in the pairing list: the record count below
    // stays 1.
    addPTell(QStringLiteral("Budapest"), QStringLiteral("TELEPULES"));
    auto w = openForm(CreateForm<TfrmKozterJelleg>(nullptr, m_admin, 0, FormStyleMDIChild));
    EXPECT_FALSE(w->CanInsert());
    EXPECT_FALSE(w->CanDelete());
    EXPECT_EQ(w->quPTellKozterJelleg->recordCount(), 1);
    w->UpdateActions();
    EXPECT_FALSE(w->aPTellKozterJelleg->isEnabled());
    // The row is chosen before F3, so the edit and the pairing apply to "utca", the type checked
    // in the database at the end.
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("KozJellegID"), utca));
    press(w.get(), w->dbgMaster, Qt::Key_F3);
    EXPECT_TRUE(w->aPTellKozterJelleg->isEnabled());
    ASSERT_TRUE(chooseKeyByKeys(w->lucbPTellKozterJelleg, kod));
    ScriptedMessageBoxes boxes;
    press(w.get(), w->dbgMaster, Qt::Key_F7);
    EXPECT_TRUE(boxes.shown().isEmpty()) << texts(boxes).join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(value(QStringLiteral("SELECT PTellKodID FROM CimKozterJellege WHERE KozJellegID = ?"), {utca}).toInt(),
              kod);
}

KALVORA_WINDOW_TEST_SUITE(UtcaTest);
// Tests written under the alias run with the parameters of this suite, the others with those of
// the suite above, although both share one fixture class.
KALVORA_DB_TEST_SUITE(UtcaOnBothEnginesTest);
