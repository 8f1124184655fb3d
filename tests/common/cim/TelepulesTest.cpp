// The settlements window: one name with several postal codes, the unique rule, required fields
// by their labels, the remembered country, the place-of-birth picker, the pairing controls per
// program type, deletion only from the main menu and the capitalised first letter.

#include "CimTestSupport.h"

#include "common/ui/addresses/Telepules.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/DBControls.h"
#include "tests/support/TestCombo.h"
#include "tests/support/TestGrid.h"

#include <QLabel>
#include <QToolButton>

using namespace admintest;
using namespace cimtest;

// Drives the settlements window by keystrokes, with two countries ready so that the same name and
// postal code can be tried in each.
class TelepulesTest : public CimTest {
protected:
    void SetUp() override
    {
        CimTest::SetUp();
        // A skip or a fatal failure in the base SetUp ends just that function, so it has to be
        // asked for here before the connection is used for inserts.
        if (IsSkipped() || HasFatalFailure())
            return;
        hu = addOrszag(QStringLiteral("Magyarország"), QStringLiteral("HU"));
        at = addOrszag(QStringLiteral("Ausztria"), QStringLiteral("AT"));
    }
    FormPtr<TfrmTelepules> open()
    {
        return openForm(CreateForm<TfrmTelepules>(nullptr, m_admin, 0, FormStyleMDIChild));
    }
    // A new settlement typed in; the messages shown on saving.
    QStringList add(TfrmTelepules *w, const QString &nev, const QString &irSzam, const QVariant &orszag)
    {
        // The message boxes are scripted before the first key is pressed, so a message raised by
        // the save is collected instead of waiting for a user. An empty result means the save
        // raised none.
        ScriptedMessageBoxes boxes;
        press(w, w->dbgMaster, Qt::Key_F2);
        EXPECT_EQ(w->quMaster->state(), DatasetState::Insert);
        type(w->edTelepulesNev, nev);
        // In the picker that lists each name once the postal code is hidden, so irSzam is ignored
        // there and the window has to supply a value itself.
        if (w->edIrSzam->isVisible())
            type(w->edIrSzam, irSzam);
        // A null country leaves the field as the window preset it; it does not clear a remembered
        // country.
        if (!orszag.isNull()) {
            EXPECT_TRUE(chooseKeyByKeys(w->lucbOrszag, orszag));
        }
        // F7 saves. On a refusal the dataset stays in Insert, so the caller has to cancel before
        // the next add().
        press(w, w->edTelepulesNev, Qt::Key_F7);
        return texts(boxes);
    }
    int count(const QString &nev)
    {
        return value(QStringLiteral("SELECT COUNT(*) FROM CimTelepules WHERE TelepulesNev = ?"), {nev}).toInt();
    }
    int hu = 0, at = 0;
};

using TelepulesOnBothEnginesTest = TelepulesTest;

// The suite runs under an alias of the fixture because TEST_P takes the suite's name from its
// first argument, which lets these tests be registered apart from the window tests. Name, postal
// code and country together decide what counts as a duplicate: (Budapest, 1011, hu), (Budapest,
// 1012, hu) and (Budapest, 1011, at) are accepted, and the fourth add repeats the first.
TEST_P(TelepulesOnBothEnginesTest, OneNameTakesSeveralPostalCodesButNotTheSameTwice)
{
    auto w = open();
    EXPECT_EQ(w->UnboundControls(), QStringList{});
    EXPECT_TRUE(add(w.get(), QStringLiteral("Budapest"), QStringLiteral("1011"), hu).isEmpty());
    EXPECT_TRUE(add(w.get(), QStringLiteral("Budapest"), QStringLiteral("1012"), hu).isEmpty());
    EXPECT_TRUE(add(w.get(), QStringLiteral("Budapest"), QStringLiteral("1011"), at).isEmpty());
    EXPECT_EQ(count(QStringLiteral("Budapest")), 3);
    EXPECT_EQ(add(w.get(), QStringLiteral("Budapest"), QStringLiteral("1011"), hu),
              QStringList{QStringLiteral("A megadott adat már rögzítve lett!")});
    // The refused record is still open for correction; cancelling it shows that the count of 3
    // holds without it.
    EXPECT_EQ(w->quMaster->state(), DatasetState::Insert);
    w->quMaster->cancel();
    EXPECT_EQ(count(QStringLiteral("Budapest")), 3);
}

TEST_P(TelepulesTest, RequiredFieldsAreNamedByTheirLabels)
{
    struct Case {
        const char *nev, *irSzam;
        bool orszag;
        const char *label;
    };
    // Each case leaves out exactly one value, so the message can name just that field. The third
    // relies on no country being preset, which holds because none of the cases here is ever saved.
    const Case cases[] = {
        {"", "7600", true, "Településnév"},
        {"Pécs", "", true, "Irányítószám"},
        {"Pécs", "7600", false, "Országnév"},
    };
    auto w = open();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(
            add(w.get(), QString::fromUtf8(c.nev), QString::fromUtf8(c.irSzam), c.orszag ? QVariant(hu) : QVariant()),
            QStringList{QStringLiteral("A(z) \"%1\" mező kitöltése kötelező!").arg(QString::fromUtf8(c.label))});
        EXPECT_EQ(w->quMaster->state(), DatasetState::Insert);
        // Back to browsing, since add() expects F2 to start a fresh insert.
        w->quMaster->cancel();
    }
    EXPECT_EQ(count(QStringLiteral("Pécs")), 0);
}

TEST_P(TelepulesTest, TheCountryOfTheLastSettlementIsPresetWhileItExists)
{
    {
        // The inner block destroys the first window, so the second one can't take the country from
        // the first one's memory and must read it from the stored settings.
        auto w = open();
        EXPECT_TRUE(add(w.get(), QStringLiteral("Pécs"), QStringLiteral("7600"), at).isEmpty());
        EXPECT_EQ(w->Orszag(), at);
    }
    auto w = open();
    EXPECT_EQ(w->Orszag(), at) << "read back from the window's settings";
    press(w.get(), w->dbgMaster, Qt::Key_F2);
    EXPECT_EQ(w->quMaster->fieldByName(QStringLiteral("OrszagID"))->asInteger(), at);
    EXPECT_TRUE(w->quMaster->fieldByName(QStringLiteral("Aktiv"))->asBoolean());
    w->quMaster->cancel();
    // The remembered country deleted: a new settlement starts without country.
    exec(QStringLiteral("DELETE FROM CimTelepules"));
    // The settlements went first because their rows hold this country's key.
    exec(QStringLiteral("DELETE FROM CimOrszag WHERE OrszagID = ?"), {at});
    // The window is still the one that read the country earlier, so the check that the country
    // exists has to be made when the insert starts, not just when the window opens.
    press(w.get(), w->dbgMaster, Qt::Key_F2);
    EXPECT_TRUE(w->quMaster->fieldByName(QStringLiteral("OrszagID"))->isNull());
    w->quMaster->cancel();
}

TEST_P(TelepulesTest, ThePlaceOfBirthPickerListsEachNameOnceAndGivesANewOneTheDash)
{
    // Two of the three rows share a name, so the picker should show two lines: one Budapest,
    // represented by the key added first, and Győr.
    const int first = addTelepules(QStringLiteral("Budapest"), QStringLiteral("1011"), hu);
    addTelepules(QStringLiteral("Budapest"), QStringLiteral("1012"), hu);
    addTelepules(QStringLiteral("Győr"), QStringLiteral("9021"), hu);
    QStringList listed, messages;
    // Starts as the opposite of the expected value, so the test also fails if the handler never
    // runs.
    bool irSzamShown = true;
    WindowDriver driver;
    // The handler is registered before the dialog is called, because the call returns only after
    // the picker has closed; everything done inside the picker happens here.
    driver.on<TfrmTelepules>([&](TfrmTelepules &picker) {
        listed = column(picker.quMaster, QStringLiteral("TelepulesID"));
        irSzamShown = picker.edIrSzam->isVisibleTo(&picker) || picker.lIrSzam->isVisibleTo(&picker);
        EXPECT_FALSE(picker.CanDelete());
        messages = add(&picker, QStringLiteral("Eger"), QString(), hu);
        EXPECT_EQ(picker.quMaster->state(), DatasetState::Browse);
        // A click on a disabled button does nothing, so the state of the actions is brought up to
        // date before OK is clicked.
        picker.UpdateActions();
        picker.btnOK->click();
    });
    QVariant chosen;
    bool changed = false;
    EXPECT_EQ(ShowTelepulesDlg(nullptr, m_admin, QStringLiteral("TelepulesID"), chosen, changed, true), IDOK);
    EXPECT_EQ(driver.seen, QStringList{QStringLiteral("TfrmTelepules")});
    EXPECT_EQ(listed.size(), 2);
    EXPECT_TRUE(listed.contains(QString::number(first)));
    EXPECT_FALSE(irSzamShown);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(changed);
    // The returned key must be that of the settlement just typed in. It is looked up in the table,
    // as the picker showed no postal code and the dash can be seen only in the stored row.
    EXPECT_EQ(value(QStringLiteral("SELECT IrSzam FROM CimTelepules WHERE TelepulesID = ?"), {chosen}).toString(),
              QStringLiteral("-"));
    EXPECT_EQ(value(QStringLiteral("SELECT TelepulesNev FROM CimTelepules WHERE TelepulesID = ?"), {chosen}).toString(),
              QStringLiteral("Eger"));
}

TEST_P(TelepulesTest, TheFieldBoundPickerWritesTheChosenKey)
{
    addTelepules(QStringLiteral("Budapest"), QStringLiteral("1011"), hu);
    const int gyor = addTelepules(QStringLiteral("Győr"), QStringLiteral("9021"), hu);
    // A dataset in memory with one integer field stands for the calling window's record, left in
    // the middle of an insert.
    Dataset caller;
    caller.addField(QStringLiteral("TelepulesID"), FieldKind::Integer);
    caller.createDataSet();
    caller.append();
    WindowDriver driver;
    driver.on<TfrmTelepules>([&](TfrmTelepules &picker) {
        EXPECT_FALSE(picker.CanDelete());
        EXPECT_TRUE(picker.CanInsert());
        ASSERT_TRUE(chooseRowByKeys(picker.dbgMaster, picker.quMaster, QStringLiteral("TelepulesID"), gyor));
        picker.UpdateActions();
        picker.btnOK->click();
    });
    EXPECT_EQ(ShowTelepulesDlg(nullptr, m_admin, QStringLiteral("TelepulesID"),
                               caller.fieldByName(QStringLiteral("TelepulesID"))),
              IDOK);
    // The picker writes the key into the field but does not post the record; saving stays with the
    // caller.
    EXPECT_EQ(caller.state(), DatasetState::Insert);
    EXPECT_EQ(caller.fieldByName(QStringLiteral("TelepulesID"))->asInteger(), gyor);
}

TEST_P(TelepulesTest, PairingControlsShowInChildProtectionWelfareAndPayments)
{
    // Two code rows of different types are added; the settlement list below must count 1, so it
    // has to leave out the postal code row.
    const int kod = addPTell(QStringLiteral("Budapest"), QStringLiteral("TELEPULES"));
    addPTell(QStringLiteral("1011"), QStringLiteral("IRANYITOSZAM"));
    for (const int type : {6, 12, 13, 14, 15}) {
        SCOPED_TRACE(type);
        // The program type is set before open(), as the window's controls are checked right after
        // it opens. The values lie on both sides of the limit: 6 and 12 hide the controls, 13, 14
        // and 15 show them.
        programIdentity().ProgramType = type;
        auto w = open();
        const bool shown = type >= 13;
        // isVisibleTo() tells whether a control would show together with its window, so the answer
        // does not depend on the window itself being on screen.
        for (QWidget *c :
             std::initializer_list<QWidget *>{w->lPTellTelepules, w->lucbPTellTelepules, w->btnPTellTelepules,
                                              w->lPTellIrszam, w->lucbPTellIrszam, w->btnPTellIrszam})
            EXPECT_EQ(c->isVisibleTo(w.get()), shown) << c->objectName().toStdString();
        EXPECT_EQ(w->quMaster->fieldByName(QStringLiteral("PTellTelepules"))->isVisible(), shown);
        EXPECT_EQ(w->quMaster->fieldByName(QStringLiteral("PTellIrszam"))->isVisible(), shown);
        if (!shown)
            continue;
        EXPECT_EQ(w->quPTellTelepules->recordCount(), 1);
        // The actions are refreshed while the dataset is still browsing, so the disabled state is
        // a current one and not left over from opening.
        w->UpdateActions();
        EXPECT_FALSE(w->aPTellTelepules->isEnabled()) << "only while editing";
        press(w.get(), w->dbgMaster, Qt::Key_F2);
        EXPECT_TRUE(w->aPTellTelepules->isEnabled());
        EXPECT_TRUE(w->aPTellIrszam->isEnabled());
        ASSERT_TRUE(chooseKeyByKeys(w->lucbPTellTelepules, kod));
        // The combo box writes the code's own key into PTellKodID; PTellTelepules, checked above,
        // is the separate field whose visibility follows the program type.
        EXPECT_EQ(w->quMaster->fieldByName(QStringLiteral("PTellKodID"))->asInteger(), kod);
        w->quMaster->cancel();
    }
}

TEST_P(TelepulesTest, DeletionOnlyFromTheMainMenuAndTheNameStartsCapitalised)
{
    auto w = open();
    EXPECT_TRUE(w->CanDelete());
    EXPECT_TRUE(add(w.get(), QStringLiteral("szeged"), QStringLiteral("6720"), hu).isEmpty());
    EXPECT_EQ(count(QStringLiteral("Szeged")), 1);
    QVariant chosen;
    WindowDriver driver;
    // Starts as true, so a picker that never opened would fail the test. Both the window's answer
    // and the delete action are asked, and either one allowing deletion is a failure.
    bool canDelete = true;
    driver.on<TfrmTelepules>([&](TfrmTelepules &picker) {
        canDelete = picker.CanDelete() || picker.aDeleteDS->isEnabled();
        picker.btnMegsem->click();
    });
    EXPECT_NE(ShowTelepulesDlg(nullptr, m_admin, QStringLiteral("TelepulesID"), chosen), IDOK);
    EXPECT_FALSE(canDelete);
}

KALVORA_WINDOW_TEST_SUITE(TelepulesTest);
KALVORA_DB_TEST_SUITE(TelepulesOnBothEnginesTest);
