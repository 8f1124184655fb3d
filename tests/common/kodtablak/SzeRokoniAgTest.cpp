// Kinship roles: the nine roles, New and Modify for the service user only, no
// deletion, the settings tab's flags, the two register pairings whose "..."
// works only while editing.

#include "ReflistsTestSupport.h"
#include "platform/ui/DBGrid.h"
#include "tests/support/TestGrid.h"

#include "common/model/base/UserIds.h"
#include "common/ui/codetables/PTELLParosit.h"
#include "common/ui/codetables/SzeRokoniAg.h"
#include "platform/ui/DBControls.h"

#include <QToolButton>

using namespace admintest;
using namespace reflisttest;

// The window is opened for a given user, because what New and Modify allow depends on who works in
// it. The alias below gives the same fixture a second suite name, so its tests can be registered
// separately at the end.
class SzeRokoniAgTest : public ReflistsTest {
protected:
    FormPtr<TfrmSzeRokoniAg> open(int user)
    {
        return openForm(CreateForm<TfrmSzeRokoniAg>(nullptr, user, 0, FormStyleMDIChild));
    }
};

using SzeRokoniAgOnBothEnginesTest = SzeRokoniAgTest;

TEST_P(SzeRokoniAgOnBothEnginesTest, TheNineRolesAreListedNewAndModifyOnlyForTheServiceUserNeverDelete)
{
    // A tenth active row, but with Ours = 0. The window has to leave it out, because its list is
    // compared with the roles for equality.
    exec(QStringLiteral("INSERT INTO SzeRokoniAg (MEGNEVEZES, Aktiv, Ours) "
                        "VALUES ('nagymama', 1, 0)"));
    QStringList roles = TfrmSzeRokoniAg::Roles;
    // Both sides are sorted, so the order in the window does not matter, while a missing, extra or
    // repeated name still fails.
    roles.sort();
    struct Case {
        const char *name;
        int user;
        bool changes;
    };
    const int plain = addPlainUser(QStringLiteral("kovacs"));
    const Case cases[] = {
        {"administrator", m_admin, false},
        {"plain user", plain, false},
        {"service user", ServiceUserID, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedMessageBoxes boxes;
        auto w = open(c.user);
        QStringList listed = column(w->quMaster, QStringLiteral("MEGNEVEZES"));
        listed.sort();
        EXPECT_EQ(listed, roles);
        EXPECT_EQ(w->CanInsert(), c.changes);
        EXPECT_EQ(w->CanModify(), c.changes);
        EXPECT_FALSE(w->CanDelete());
        // F3 is pressed for each user, so the key is tested as well as CanModify(). Without the
        // right the dataset has to stay in Browse, and the refusal shows no message.
        press(w.get(), w->dbgMaster, Qt::Key_F3);
        EXPECT_EQ(w->quMaster->state(), c.changes ? DatasetState::Edit : DatasetState::Browse);
        if (w->quMaster->isEditing())
            w->quMaster->cancel();
        EXPECT_TRUE(boxes.shown().isEmpty()) << texts(boxes).join(QLatin1Char('|')).toStdString();
    }
    // Read after three openings: a window that added its roles again each time would give more
    // than nine.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM SzeRokoniAg WHERE Ours = 1")).toInt(), 9);
}

TEST_P(SzeRokoniAgOnBothEnginesTest, TheServiceUserSetsTheFlagsAndPairsTheRoleThroughTheDialog)
{
    // The same word in two dictionary types gives two different IDs, so the stored ID shows which
    // dictionary it came from. The "Gyermek" value makes sure there is more than one to choose
    // from.
    const int szulo = addPTellErtek(QStringLiteral("Szülő"), QStringLiteral("SZEREPKOR"));
    addPTellErtek(QStringLiteral("Gyermek"), QStringLiteral("SZEREPKOR"));
    const int apdSzulo = addPTellErtek(QStringLiteral("Szülő (ápoló)"), QStringLiteral("APD_ROKONI_KAPCSOLAT"));
    ScriptedMessageBoxes boxes;
    auto w = open(ServiceUserID);
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("MEGNEVEZES"), QStringLiteral("Testvér")));
    w->UpdateActions();
    EXPECT_FALSE(w->aPTellKod->isEnabled());
    EXPECT_FALSE(w->aPTellKodAPD->isEnabled());
    press(w.get(), w->dbgMaster, Qt::Key_F3);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Edit);
    EXPECT_TRUE(w->aPTellKod->isEnabled());
    EXPECT_TRUE(w->aPTellKodAPD->isEnabled());
    w->cbKepviselo->click();
    WindowDriver driver;
    // Must be registered before the action is triggered, since the dialog is answered while
    // trigger() runs. The handler picks its value by dictionary type and so fits both pairings,
    // though only the first is triggered here.
    driver.on<TfrmPTELLParosit>([&](TfrmPTELLParosit &dialog) {
        const bool apd = dialog.SzotarTipus() == QStringLiteral("APD_ROKONI_KAPCSOLAT");
        dialog.SetSelectedFieldValue(apd ? apdSzulo : szulo);
        // A disabled Qt button ignores click(), so the actions are refreshed before OK is pressed.
        dialog.UpdateActions();
        dialog.btnOK->click();
    });
    w->aPTellKod->trigger();
    EXPECT_EQ(driver.seen, QStringList{QStringLiteral("TfrmPTELLParosit")});
    // Before the post the ID is only in the edited record; the query further down proves that it
    // reached the table.
    EXPECT_EQ(w->quMaster->fieldByName(QStringLiteral("PTellKodID"))->asInteger(), szulo);
    w->UpdateActions();
    w->btnMasterPost->click();
    ASSERT_EQ(w->quMaster->state(), DatasetState::Browse) << texts(boxes).join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(boxes.shown().isEmpty()) << texts(boxes).join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(value(QStringLiteral("SELECT PTellKodID FROM SzeRokoniAg WHERE "
                                   "MEGNEVEZES = 'Testvér'"))
                  .toInt(),
              szulo);
    EXPECT_EQ(value(QStringLiteral("SELECT Kepviselo FROM SzeRokoniAg WHERE MEGNEVEZES = 'Testvér'")).toInt(), 1);
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("MEGNEVEZES"), QStringLiteral("Testvér")));
    // Only one pairing was made, so one flag is true and the other false; mixed-up flags would
    // fail here.
    EXPECT_TRUE(w->quMaster->fieldByName(QStringLiteral("PTellParositva"))->asBoolean());
    EXPECT_FALSE(w->quMaster->fieldByName(QStringLiteral("PTellParositvaAPD"))->asBoolean());
}

TEST_P(SzeRokoniAgTest, ThePickerAndTheOpenFunction)
{
    const int gyermek = keyOf("SzeRokoniAg", "ID", "MEGNEVEZES", QStringLiteral("Gyermek"));
    // Must exist before the open function is called, because its constructor sets the area that
    // receives the window. Being declared before w, it is also destroyed after it.
    MainArea main;
    QVariant chosen;
    WindowDriver driver;
    driver.on<TfrmSzeRokoniAg>([&](TfrmSzeRokoniAg &picker) {
        EXPECT_FALSE(picker.CanDelete());
        picker.SetSelectedFieldValue(gyermek);
        picker.UpdateActions();
        picker.btnOK->click();
    });
    EXPECT_EQ(ShowSzeRokoniAgDlg(nullptr, m_admin, chosen), IDOK);
    EXPECT_EQ(chosen.toInt(), gyermek);
    FormPtr<TfrmSzeRokoniAg> w(ShowSzeRokoniAgFrm(nullptr, m_admin, true));
    QApplication::processEvents();
    // The second call has to return the window that is already open. Its result is only compared,
    // since w already holds that window.
    EXPECT_EQ(ShowSzeRokoniAgFrm(nullptr, m_admin, true), w.get());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Rokoni ág"));
    EXPECT_TRUE(w->pageMaster->isTabVisible(w->pageMaster->indexOf(w->TSBeallitasok)));
}

// A TEST_P suite runs only when it is instantiated, so each of the two names needs its own line.
KALVORA_WINDOW_TEST_SUITE(SzeRokoniAgTest);
KALVORA_DB_TEST_SUITE(SzeRokoniAgOnBothEnginesTest);
