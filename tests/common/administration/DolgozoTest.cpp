// The staff register: e-mail check, one staff member per account, name duplicates, the staff
// right also in the picker, the account page, the picker's type; on both engines.

#include "RegisterTestSupport.h"
#include "platform/ui/DBGrid.h"
#include "tests/support/TestGrid.h"

#include "common/ui/administration/Dolgozo.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/DBControls.h"

#include <QGroupBox>
#include <QTabWidget>

using namespace admintest;

// Fixture for the staff register window, with helpers to open it for a given user and to put staff
// rows in the table.
class DolgozoTest : public RegisterTest {
protected:
    FormPtr<TfrmDolgozo> open(int user, int type = 1)
    {
        return openForm(CreateForm<TfrmDolgozo>(nullptr, user, type, FormStyleMDIChild));
    }

    // Without an account the user is a null of integer type, so the UserID parameter is bound as
    // NULL and still has a known type.
    void addDolgozo(const QString &name, int type = 1, const QVariant &user = QVariant(QMetaType(QMetaType::Int)))
    {
        // Inserted directly, so the e-mail and duplicate checks of the window do not apply to
        // these rows.
        exec(QStringLiteral("INSERT INTO Dolgozo (DolgozoNev, TipusID, Aktiv, UserID) VALUES (?, ?, 1, ?)"),
             {name, type, user});
    }
};

// What reaches the engine (SQL text, transactions, locks, collation) also runs on PostgreSQL;
// the rest of the window runs on SQLite.
using DolgozoOnBothEnginesTest = DolgozoTest;

// The alias names the same class, but TEST_P forms the suite name from the word written here, so
// this test can be registered apart from the others.
TEST_P(DolgozoOnBothEnginesTest, TheEmailAddressAndTheDuplicateRulesRefuseTheSave)
{
    const int linked = addPlainUser(QStringLiteral("kapcsolt"));
    addDolgozo(QStringLiteral("Kapcsolt Kata"), 1, linked);
    struct Case {
        const char *name, *email, *message; // message: none when the save goes through
    };
    // The order matters, because the cases share one window and one table: the last repeats the
    // name that the first has saved. An empty address is allowed; the refused ones lack the @,
    // lack a dot after it or contain a space.
    const Case cases[] = {
        {"Első Ede", "ede@hivatal.hu", nullptr},
        {"Második Mária", "", nullptr},
        {"Harmadik Hugó", "hugo.hivatal.hu", "Hibás az email cím!"},
        {"Negyedik Nóra", "nora@hivatalhu", "Hibás az email cím!"},
        {"Ötödik Ödön", "odon @hivatal.hu", "Hibás az email cím!"},
        {"Első Ede", "", "A megadott adat már rögzítve lett!"},
    };
    auto w = open(m_admin);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // New for each case, so the messages checked below belong to this case alone.
        ScriptedMessageBoxes boxes;
        // F2 starts a new record and F7 further down saves it.
        press(w.get(), w->dbgMaster, Qt::Key_F2);
        ASSERT_EQ(w->quMaster->state(), DatasetState::Insert);
        EXPECT_TRUE(w->quMaster->fieldByName(QStringLiteral("Aktiv"))->asBoolean());
        type(w->edDolgozoNev, QString::fromUtf8(c.name));
        retype(w->edEMail, QString::fromUtf8(c.email));
        press(w.get(), w->edEMail, Qt::Key_F7);
        if (c.message) {
            EXPECT_EQ(texts(boxes), QStringList{QString::fromUtf8(c.message)});
            EXPECT_EQ(w->quMaster->state(), DatasetState::Insert);
            // A refused save leaves the record in Insert. It is dropped here so that the next case
            // starts from Browse.
            w->quMaster->cancel();
        } else {
            EXPECT_TRUE(boxes.shown().isEmpty()) << texts(boxes).join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(w->quMaster->state(), DatasetState::Browse);
            // The type was never typed in; it comes from the type the window was opened with.
            EXPECT_EQ(
                value(QStringLiteral("SELECT TipusID FROM Dolgozo WHERE DolgozoNev=?"), {QString::fromUtf8(c.name)})
                    .toInt(),
                1);
        }
    }
    // An account already linked to another staff member is refused.
    ScriptedMessageBoxes boxes;
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("DolgozoNev"), QStringLiteral("Első Ede")));
    press(w.get(), w->dbgMaster, Qt::Key_F3);
    // The account list shows the full name followed by the login name in brackets, so the expected
    // entry is put together the same way.
    EXPECT_TRUE(pickItem(w->lucbUser, value(QStringLiteral("SELECT TeljesNev FROM AdmUser WHERE UserID = ?"), {linked})
                                          .toString()
                                          + QStringLiteral(" (kapcsolt)")));
    EXPECT_EQ(w->quMaster->fieldByName(QStringLiteral("UserID"))->asInteger(), linked);
    press(w.get(), w->edDolgozoNev, Qt::Key_F7);
    EXPECT_EQ(texts(boxes), QStringList{QStringLiteral("A megadott adat már rögzítve lett!")});
    EXPECT_EQ(w->quMaster->state(), DatasetState::Edit);
    w->quMaster->cancel();
    // Still just the row inserted at the start, so the refused save linked nobody else.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM Dolgozo WHERE UserID=?"), {linked}).toInt(), 1);
}

TEST_P(DolgozoTest, WithoutTheStaffRightTheRegisterIsReadOnlyAlsoAsAPicker)
{
    addDolgozo(QStringLiteral("Kiss Anna"));
    const int user = addPlainUser(QStringLiteral("kovacs"));
    ScriptedMessageBoxes boxes;
    {
        // The picker is created here without being run modally, so the steps after construction
        // are called by hand.
        FormPtr<TfrmDolgozo> picker(new TfrmDolgozo(nullptr, user, 1, FormStyleModal));
        picker->AfterConstruction();
        picker->UpdateActions();
        EXPECT_FALSE(picker->CanInsert());
        EXPECT_FALSE(picker->CanModify());
        EXPECT_FALSE(picker->CanDelete());
        // The key must do nothing, so the limit holds for the keyboard and not only in the answers
        // of the three functions above.
        press(picker.get(), picker->dbgMaster, Qt::Key_F2);
        EXPECT_EQ(picker->quMaster->state(), DatasetState::Browse);
        EXPECT_FALSE(picker->pageMaster->isTabVisible(picker->pageMaster->indexOf(picker->TSFelhasznalo)));
    }
    // The same user is given the staff right, and the window is opened anew to see its effect.
    grant(3, 1001);
    {
        auto w = open(user);
        EXPECT_TRUE(w->CanInsert());
        EXPECT_TRUE(w->CanModify());
        EXPECT_TRUE(w->CanDelete());
        EXPECT_FALSE(w->pageMaster->isTabVisible(w->pageMaster->indexOf(w->TSFelhasznalo)))
            << "only the privileged groups link accounts";
        // Asks whether the box would show if its window did, so the answer does not depend on the
        // window being on screen.
        EXPECT_TRUE(w->gbKsh->isVisibleTo(w.get()));
    }
    {
        auto w = open(m_admin);
        EXPECT_TRUE(w->pageMaster->isTabVisible(w->pageMaster->indexOf(w->TSFelhasznalo)));
    }
    EXPECT_TRUE(boxes.shown().isEmpty()) << texts(boxes).join(QLatin1Char('|')).toStdString();
}

TEST_P(DolgozoTest, ThePickerListsItsTypeAndReturnsTheChosenStaffMember)
{
    // A second staff type, so that there is a row which the picker for type 1 has to leave out.
    exec(QStringLiteral("INSERT INTO DolgozoTipus (ID, Megnevezes, ModulID) VALUES (2, 'Gondozó', 14)"));
    addDolgozo(QStringLiteral("Kiss Anna"));
    addDolgozo(QStringLiteral("Nagy Béla"));
    addDolgozo(QStringLiteral("Gondozó Gábor"), 2);
    const int nagy = value(QStringLiteral("SELECT DolgozoID FROM Dolgozo WHERE DolgozoNev='Nagy Béla'")).toInt();
    ScriptedMessageBoxes boxes;
    QVariant chosen;
    QStringList listed;
    WindowDriver driver;
    driver.on<TfrmDolgozo>([&](TfrmDolgozo &picker) {
        EXPECT_EQ(activeModal<TfrmDolgozo>(), &picker);
        // Copied while the picker is open and compared after the call has returned.
        listed = column(picker.quMaster, QStringLiteral("DolgozoNev"));
        picker.SetSelectedFieldValue(nagy);
        // click() does nothing on a disabled button, so the state of the actions is refreshed
        // after the selection changes.
        picker.UpdateActions();
        picker.btnOK->click();
    });
    EXPECT_EQ(ShowDolgozoDlg(nullptr, m_admin, 1, chosen), IDOK);
    EXPECT_EQ(driver.seen, QStringList{QStringLiteral("TfrmDolgozo")});
    // Gondozó Gábor is missing because he has type 2.
    EXPECT_EQ(listed, (QStringList{QStringLiteral("Kiss Anna"), QStringLiteral("Nagy Béla")}));
    EXPECT_EQ(chosen.toInt(), nagy);
}

KALVORA_WINDOW_TEST_SUITE(DolgozoTest);
// Registered under the alias with a macro of its own, since this suite also runs on PostgreSQL
// while the one above stays on SQLite.
KALVORA_DB_TEST_SUITE(DolgozoOnBothEnginesTest);
