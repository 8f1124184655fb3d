// The user accounts window: what an administrator and a plain user see and change, the
// password rules, the hash that is never shown, the staff link saved with the account, the
// own account that cannot be deleted, the picker; on both engines.

#include "RegisterTestSupport.h"

#include "common/ui/administration/Felhasznalok.h"
#include "platform/data/DatasetModel.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/DBControls.h"
#include "tests/support/TestCombo.h"
#include "platform/ui/DBGrid.h"
#include "tests/support/TestGrid.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>

using namespace admintest;

// Drives the user accounts window through key presses and checks the result both in the widgets
// and directly in the AdmUser and Dolgozo tables. A test first inserts its accounts and staff,
// then opens the window as a given user, presses F2 or F3 to start an insert or edit, fills the
// boxes, saves with F7 and compares the scripted message boxes with what it expects. The boxes
// take a password only after F2 or F3, so filling must follow them. Tests named after the alias
// share this fixture but form a suite of their own, so the two groups can run on different
// engines.
class FelhasznalokTest : public RegisterTest {
protected:
    // The user is the UserID the window is opened as: m_admin gives the privileged view, an id
    // from addPlainUser the restricted one.
    FormPtr<TfrmFelhasznalok> open(int user)
    {
        return openForm(CreateForm<TfrmFelhasznalok>(nullptr, user, 0, FormStyleMDIChild));
    }

    // Leaving out the user makes a staff member with no account. The new key is found again by
    // name, so a name must be used once per test. TipusID is the same for each row, which is what
    // lets chooseDolgozo add one fixed job title to the name.
    int addDolgozo(const QString &name, const QVariant &user = QVariant())
    {
        // An absent user is bound as a null of type int rather than as an invalid variant, so the
        // parameter keeps a type the engine can match to the UserID column.
        exec(QStringLiteral("INSERT INTO Dolgozo (DolgozoNev, TipusID, Aktiv, UserID) VALUES (?, 1, 1, ?)"),
             {name, user.isValid() ? user : QVariant(QMetaType(QMetaType::Int))});
        return value(QStringLiteral("SELECT DolgozoID FROM Dolgozo WHERE DolgozoNev=?"), {name}).toInt();
    }

    // Handed back as a variant, not an int, so that a test can tell an unlinked staff member
    // (NULL) from a linked one.
    QVariant linkOf(const QString &dolgozo)
    {
        return value(QStringLiteral("SELECT UserID FROM Dolgozo WHERE DolgozoNev=?"), {dolgozo});
    }

    // The login must be spelled as it is stored, since the query compares it as given.
    QString hashOf(const QString &login)
    {
        return value(QStringLiteral("SELECT Jelszo FROM AdmUser WHERE FelhNev=?"), {login}).toString();
    }

    static void chooseDolgozo(TfrmFelhasznalok *w, const QString &name)
    {
        // The picker's entries carry the job title after the name, and findText matches the whole
        // text by default, so the name alone would give -1.
        const int index = w->Cbdolgozo->findText(name + QStringLiteral(" | Munkaköre: Ügyintéző"));
        // A fatal assertion needs a void function and leaves only this helper; the calling test
        // goes on after a failure here.
        ASSERT_GE(index, 0) << name.toStdString();
        ASSERT_TRUE(chooseIndexByKeys(w->Cbdolgozo, index));
    }

    // Fills the account being inserted or edited.
    static void fill(TfrmFelhasznalok *w, const QString &login, const QString &fullName, const QString &pass,
                     const QString &pass2)
    {
        // Goes through the edit boxes, not the dataset fields, so the window's own handling of
        // typed text is tested too. An empty password pair stands for no password typed.
        retype(w->edFelhNev, login);
        retype(w->edTeljesNev, fullName);
        retype(w->ePass, pass);
        retype(w->ePassword2, pass2);
    }
};

// What reaches the engine (SQL text, transactions, locks, collation) also runs on PostgreSQL;
// the rest of the window runs on SQLite.
using FelhasznalokOnBothEnginesTest = FelhasznalokTest;

// Follows one account through three stages: created with a staff link, saved again with another
// link, then opened for editing to see that the password boxes stay empty.
TEST_P(FelhasznalokOnBothEnginesTest, AnAdministratorCreatesAnAccountWithItsStaffLinkInOneSave)
{
    const int other = addPlainUser(QStringLiteral("masik"));
    addDolgozo(QStringLiteral("Kiss Anna"));
    addDolgozo(QStringLiteral("Nagy Béla"), other);
    ScriptedMessageBoxes boxes;
    auto w = open(m_admin);
    EXPECT_TRUE(w->IsPrivileged());
    // Two rows: the administrator and "masik".
    EXPECT_EQ(w->quMaster->recordCount(), 2);
    EXPECT_TRUE(w->pageMaster->isTabVisible(w->pageMaster->indexOf(w->TSPTell)));
    // While browsing, the password box is read-only and the staff picker is off; the same two
    // checks after F2 show that the insert opens them.
    EXPECT_TRUE(w->ePass->isReadOnly());
    EXPECT_FALSE(w->Cbdolgozo->isEnabled());

    press(w.get(), w->dbgMaster, Qt::Key_F2);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Insert);
    EXPECT_EQ(w->quMaster->fieldByName(QStringLiteral("Ervenyesseg"))->asDate(), QDate::currentDate().addYears(40));
    EXPECT_FALSE(w->ePass->isReadOnly());
    EXPECT_TRUE(w->Cbdolgozo->isEnabled());
    // "Tavasz-7" has exactly 8 characters, the shortest length the password rule lets through.
    fill(w.get(), QStringLiteral("szabo"), QStringLiteral("Szabó Éva"), QStringLiteral("Tavasz-7"),
         QStringLiteral("Tavasz-7"));
    // The list is picked by its visible text, so the name of group 3 is read from the database
    // first; the stored CsoportID is compared with 3 after the save.
    EXPECT_TRUE(pickItem(
            w->lucbCsoport, value(QStringLiteral("SELECT CsoportNev FROM AdmCsoport WHERE CsoportID = 3")).toString()));
    chooseDolgozo(w.get(), QStringLiteral("Kiss Anna"));
    press(w.get(), w->edFelhNev, Qt::Key_F7);
    EXPECT_TRUE(boxes.shown().isEmpty()) << texts(boxes).join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(w->quMaster->state(), DatasetState::Browse);
    const QVariant id = value(QStringLiteral("SELECT UserID FROM AdmUser WHERE FelhNev='szabo'"));
    ASSERT_FALSE(id.isNull());
    // An Argon2 hash holds a random salt, so the same password gives a different text each time;
    // it has to be verified, not compared with a fixed string.
    EXPECT_TRUE(VerifyPassword(hashOf(QStringLiteral("szabo")), QStringLiteral("Tavasz-7")));
    EXPECT_EQ(value(QStringLiteral("SELECT Jelszocsere FROM AdmUser WHERE UserID=?"), {id}).toInt(), 1);
    EXPECT_EQ(value(QStringLiteral("SELECT Modul FROM AdmUser WHERE UserID=?"), {id}).toInt(), 8192);
    EXPECT_EQ(value(QStringLiteral("SELECT CsoportID FROM AdmUser WHERE UserID=?"), {id}).toInt(), 3);
    EXPECT_EQ(linkOf(QStringLiteral("Kiss Anna")).toInt(), id.toInt());
    // After the save the dataset stands on the new account. The next F3 edits the current row and
    // depends on this.
    EXPECT_EQ(w->quMaster->fieldByName(QStringLiteral("UserID"))->asInteger(), id.toInt());
    EXPECT_EQ(w->Cbdolgozo->currentText(), QStringLiteral("Kiss Anna | Munkaköre: Ügyintéző"));
    EXPECT_TRUE(w->ePass->text().isEmpty());

    // Moving the link: the staff member linked to another account comes over, the old one
    // of this account is unlinked.
    press(w.get(), w->dbgMaster, Qt::Key_F3);
    // Nagy Béla starts out linked to "masik" and Kiss Anna to the new account. One save must
    // change both rows: his UserID becomes the new id and hers becomes NULL.
    chooseDolgozo(w.get(), QStringLiteral("Nagy Béla"));
    press(w.get(), w->edFelhNev, Qt::Key_F7);
    EXPECT_TRUE(boxes.shown().isEmpty()) << texts(boxes).join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(linkOf(QStringLiteral("Kiss Anna")).isNull());
    EXPECT_EQ(linkOf(QStringLiteral("Nagy Béla")).toInt(), id.toInt());
    EXPECT_TRUE(VerifyPassword(hashOf(QStringLiteral("szabo")), QStringLiteral("Tavasz-7")))
        << "a save without a new password keeps the password";

    // Nothing in the window holds the stored hash.
    DatasetModel *model = w->dbgMaster->datasetModel();
    // Reads the display text of each cell in the grid's model. The Jelszo field is checked
    // separately below, as it need not be a column of the grid.
    for (int r = 0; r < model->rowCount(); ++r)
        for (int c = 0; c < model->columnCount(); ++c)
            EXPECT_FALSE(model->index(r, c).data().toString().contains(QStringLiteral("$argon2")));
    EXPECT_TRUE(w->quMaster->fieldByName(QStringLiteral("Jelszo"))->displayText().isEmpty());
    press(w.get(), w->dbgMaster, Qt::Key_F3);
    EXPECT_TRUE(w->ePass->text().isEmpty());
    EXPECT_TRUE(w->ePassword2->text().isEmpty());
    // Ends the edit, so the window is not destroyed with a change pending.
    w->quMaster->cancel();
}

// Tries three new logins in one window, then renames an existing account to its own name in
// capitals, which the uniqueness check must not take for a duplicate.
TEST_P(FelhasznalokOnBothEnginesTest, LoginNamesAreUniqueWhateverTheirLetterCase)
{
    const int other = addPlainUser(QStringLiteral("masik"));
    auto w = open(m_admin);
    struct Case {
        const char *login;
        bool saved;
    };
    // A new account: the name of another in other letters is refused; a new name is saved.
    const Case cases[] = {{"ADMIN", false}, {"Masik", false}, {"MÁSIK", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.login);
        // A fresh set of boxes for each case, so messages of an earlier case are not counted
        // again.
        ScriptedMessageBoxes boxes;
        press(w.get(), w->dbgMaster, Qt::Key_F2);
        ASSERT_EQ(w->quMaster->state(), DatasetState::Insert);
        fill(w.get(), QString::fromUtf8(c.login), QStringLiteral("Kiss Anna"), QStringLiteral("jo-jelszo"),
             QStringLiteral("jo-jelszo"));
        EXPECT_TRUE(pickItem(
            w->lucbCsoport, value(QStringLiteral("SELECT CsoportNev FROM AdmCsoport WHERE CsoportID = 3")).toString()));
        press(w.get(), w->edFelhNev, Qt::Key_F7);
        if (c.saved) {
            EXPECT_TRUE(boxes.shown().isEmpty()) << texts(boxes).join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(w->quMaster->state(), DatasetState::Browse);
        } else {
            EXPECT_EQ(texts(boxes), QStringList{QStringLiteral("A megadott adat már rögzítve lett!")});
            EXPECT_EQ(w->quMaster->state(), DatasetState::Insert);
            // A refused save leaves the insert open, and it must be dropped before the next F2 can
            // start a new one.
            w->quMaster->cancel();
        }
    }
    // The administrator, "masik" and "MÁSIK"; the two refused names left no row.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM AdmUser")).toInt(), 3);
    // An account keeps its own name in other letters.
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("UserID"), other));
    ScriptedMessageBoxes boxes;
    press(w.get(), w->dbgMaster, Qt::Key_F3);
    retype(w->edFelhNev, QStringLiteral("MASIK"));
    press(w.get(), w->edFelhNev, Qt::Key_F7);
    EXPECT_TRUE(boxes.shown().isEmpty()) << texts(boxes).join(QLatin1Char('|')).toStdString();
    // Looked up by UserID, so the comparison sees the exact letters stored.
    EXPECT_EQ(value(QStringLiteral("SELECT FelhNev FROM AdmUser WHERE UserID=?"), {other}).toString(),
              QStringLiteral("MASIK"));
}

// Each case breaks a rule and must give exactly one message, leave the insert open and store
// nothing.
TEST_P(FelhasznalokTest, PasswordAndLoginNameRulesRefuseTheSave)
{
    // Takes the login that the last case tries to use again.
    addUser(QStringLiteral("rejtett"), QStringLiteral("Rejtett-1"), QStringLiteral("Rejtett Felhasználó"),
            QDateTime::currentDateTime().addYears(1), false);
    struct Case {
        const char *login, *fullName, *pass, *pass2, *message;
    };
    // The cases also fix the order of the checks. "abc12" and "abc13" are shorter than 8 but
    // report the mismatch, and "KISS" with login "kiss" reports an easy guess, so length comes
    // after both. Two spaces count as an empty confirmation. "kiss anna" is refused for "Kiss Anna
    // Mária", so part of the full name is enough, whatever the letter case. "Titok-1" has 7
    // characters, one too few.
    const Case cases[] = {
        {"kiss", "Kiss Anna", "", "", "A(z) \"Jelszó\" mező kitöltése kötelező!"},
        {"kiss", "Kiss Anna", "abc12", "  ", "A(z) \"'Jelszó megerősítés'\" mező kitöltése kötelező!"},
        {"kiss", "Kiss Anna", "abc12", "abc13", "A megadott jelszók nem egyeznek meg!"},
        {"kiss", "Kiss Anna", "KISS", "KISS", "A megadott jelszó túl könnyen kitalálható!"},
        {"kissa", "Kiss Anna Mária", "kiss anna", "kiss anna", "A megadott jelszó túl könnyen kitalálható!"},
        {"abc", "Kiss Anna", "jo-jelszo", "jo-jelszo",
         "A(z) \"Felhasználónév\" mező hossza nem lehet kevesebb mint: 4."},
        {"kissa", "Kiss Anna Mária", "KISS ANNA MÁRIA", "KISS ANNA MÁRIA", "A megadott jelszó túl könnyen kitalálható!"},
        {"kiss", "Kiss Anna", "x", "x", "A(z) \"Jelszó\" mező hossza nem lehet kevesebb mint: 8."},
        {"kiss", "Kiss Anna", "Titok-1", "Titok-1", "A(z) \"Jelszó\" mező hossza nem lehet kevesebb mint: 8."},
        {"Admin", "Kiss Anna", "jo-jelszo", "jo-jelszo", "A \"Admin\" egy foglalt szó nem lehet felvinni!"},
        {"rejtett", "Kiss Anna", "jo-jelszo", "jo-jelszo", "A megadott adat már rögzítve lett!"},
    };
    // Counted after "rejtett" is added, so the final comparison covers only what the cases did.
    const int before = value(QStringLiteral("SELECT COUNT(*) FROM AdmUser")).toInt();
    auto w = open(m_admin);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        ScriptedMessageBoxes boxes;
        press(w.get(), w->dbgMaster, Qt::Key_F2);
        ASSERT_EQ(w->quMaster->state(), DatasetState::Insert);
        fill(w.get(), QString::fromUtf8(c.login), QString::fromUtf8(c.fullName), QString::fromUtf8(c.pass),
             QString::fromUtf8(c.pass2));
        EXPECT_TRUE(pickItem(
            w->lucbCsoport, value(QStringLiteral("SELECT CsoportNev FROM AdmCsoport WHERE CsoportID = 3")).toString()));
        press(w.get(), w->edFelhNev, Qt::Key_F7);
        EXPECT_EQ(texts(boxes), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(w->quMaster->state(), DatasetState::Insert);
        w->quMaster->cancel();
    }
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM AdmUser")).toInt(), before);
}

TEST_P(FelhasznalokTest, APlainUserSeesAndChangesOnlyTheOwnAccount)
{
    const int user = addPlainUser(QStringLiteral("kovacs"));
    addPlainUser(QStringLiteral("masik"));
    // The plain user's right to edit comes from this grant to group 3; the end of the test deletes
    // the group's rights and expects editing to be gone.
    grant(3, 1);
    ScriptedMessageBoxes boxes;
    auto w = open(user);
    EXPECT_FALSE(w->IsPrivileged());
    // Three accounts exist by now, yet the dataset holds only the user's own row.
    EXPECT_EQ(column(w->quMaster, QStringLiteral("FelhNev")), QStringList{QStringLiteral("kovacs")});
    // UpdateActions sets the state of the actions, so it is called by hand before each check of
    // one.
    w->UpdateActions();
    EXPECT_FALSE(w->aInsertDS->isVisible());
    press(w.get(), w->dbgMaster, Qt::Key_F3);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Edit);
    // The casts give the list a single element type, which the loop over a braced list needs.
    for (QWidget *c : {static_cast<QWidget *>(w->dtErvenyesseg), static_cast<QWidget *>(w->lucbCsoport),
                       static_cast<QWidget *>(w->btnCsoport), static_cast<QWidget *>(w->cbOnlyRead),
                       static_cast<QWidget *>(w->cbOnlyOwn)})
        EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
    w->UpdateActions();
    EXPECT_FALSE(w->aCsoport->isEnabled());
    retype(w->edTeljesNev, QStringLiteral("Kovács Béla"));
    press(w.get(), w->edTeljesNev, Qt::Key_F7);
    EXPECT_TRUE(boxes.shown().isEmpty()) << texts(boxes).join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(value(QStringLiteral("SELECT TeljesNev FROM AdmUser WHERE UserID=?"), {user}).toString(),
              QStringLiteral("Kovács Béla"));
    // This save left both password boxes empty, so the password set by addPlainUser must still be
    // valid.
    EXPECT_TRUE(VerifyPassword(hashOf(QStringLiteral("kovacs")), QStringLiteral("Jelszo-123")));

    press(w.get(), w->dbgMaster, Qt::Key_F3);
    retype(w->ePass, QStringLiteral("Nyar-2024"));
    retype(w->ePassword2, QStringLiteral("Nyar-2024"));
    press(w.get(), w->ePass, Qt::Key_F7);
    EXPECT_TRUE(boxes.shown().isEmpty()) << texts(boxes).join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(VerifyPassword(hashOf(QStringLiteral("kovacs")), QStringLiteral("Nyar-2024")));

    // The own account is never deleted.
    press(w.get(), w->dbgMaster, Qt::Key_F8);
    // The same boxes object has been in use since the start, so this list also proves that the
    // refusal is the only message so far and that no confirmation was asked.
    EXPECT_EQ(texts(boxes), QStringList{QStringLiteral("A bejelentkezett felhasználó nem törölhető!")});
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM AdmUser WHERE UserID=?"), {user}).toInt(), 1);

    // Without right 1 the own account is read-only too.
    exec(QStringLiteral("DELETE FROM AdmJogCsop WHERE CsoportID=3"));
    // Checked on a newly opened window, after the group's rights have been removed from the table.
    auto readOnly = open(user);
    readOnly->UpdateActions();
    EXPECT_FALSE(readOnly->aEditDS->isVisible());
    EXPECT_FALSE(readOnly->aDeleteDS->isVisible());
}

// Deleting the own account is refused before any question; another account is deleted after a
// confirmation.
TEST_P(FelhasznalokTest, AnAdministratorDeletesOtherAccountsNotTheOwn)
{
    const int other = addPlainUser(QStringLiteral("torlendo"));
    auto w = open(m_admin);
    {
        ScriptedMessageBoxes boxes;
        ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("UserID"), m_admin));
        press(w.get(), w->dbgMaster, Qt::Key_F8);
        EXPECT_EQ(texts(boxes), QStringList{QStringLiteral("A bejelentkezett felhasználó nem törölhető!")});
    }
    {
        // IDYES is the scripted answer to the confirmation that follows.
        ScriptedMessageBoxes boxes({IDYES});
        ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("UserID"), other));
        press(w.get(), w->dbgMaster, Qt::Key_F8);
        EXPECT_EQ(texts(boxes), QStringList{QStringLiteral("Törli a rekordot?")});
        EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM AdmUser WHERE UserID=?"), {other}).toInt(), 0);
    }
}

TEST_P(FelhasznalokTest, ThePickerOffersOnlyValidAccounts)
{
    // Valid until yesterday, so the account exists but has expired.
    const int expired = addUser(QStringLiteral("lejart"), QStringLiteral("Lejart-1"), QStringLiteral("Lejárt Fiók"),
                                QDateTime::currentDateTime().addDays(-1));
    ScriptedMessageBoxes boxes;
    FormPtr<TfrmFelhasznalok> w(CreateExModal<TfrmFelhasznalok>(nullptr, m_admin, QStringLiteral("UserID"), expired));
    // The picker still stands on the expired account it was given; only OK is blocked, until a
    // valid account is selected.
    EXPECT_EQ(w->GetSelectedFieldValue().toInt(), expired);
    w->UpdateActions();
    EXPECT_FALSE(w->actOK->isEnabled());
    w->SetSelectedFieldValue(m_admin);
    w->UpdateActions();
    EXPECT_TRUE(w->actOK->isEnabled());

    // Run through ShowFelhasznaloDlg: OK hands the chosen key back.
    QVariant chosen = expired;
    WindowDriver driver;
    // Registered before the call below, because the dialog runs modally and returns only once it
    // is closed; this handler closes it from inside.
    driver.on<TfrmFelhasznalok>([&](TfrmFelhasznalok &picker) {
        EXPECT_EQ(activeModal<TfrmFelhasznalok>(), &picker);
        picker.SetSelectedFieldValue(m_admin);
        // A click on a disabled button does nothing, so the state of OK is refreshed after the
        // selection changes.
        picker.UpdateActions();
        picker.btnOK->click();
    });
    EXPECT_EQ(ShowFelhasznaloDlg(nullptr, m_admin, chosen), IDOK);
    EXPECT_EQ(driver.seen, QStringList{QStringLiteral("TfrmFelhasznalok")});
    // The variable started as the expired account, so this value can only have come from the
    // dialog.
    EXPECT_EQ(chosen.toInt(), m_admin);
}

// TEST_P bodies run only for a suite name that is instantiated. The name a test is declared under
// therefore decides which of these two lines, and so which engines, it runs with.
KALVORA_WINDOW_TEST_SUITE(FelhasznalokTest);
KALVORA_DB_TEST_SUITE(FelhasznalokOnBothEnginesTest);
