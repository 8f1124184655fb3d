// The invoicing program's natural-person customers driven as a clerk does: the tax identifier's
// checks and storage, the composed name with the title, the registry number, the address page's
// default address and house number, and a failing address move.

#include "tests/common/cim/CimTestSupport.h"

#include "common/model/base/ProgramIdentity.h"
#include "common/model/clients/UgyfelCimService.h"
#include "common/model/clients/UgyfelRoutines.h"
#include "common/ui/clients/UgyfelCim.h"
#include "database/Routines.h"
#include "invoicing/model/customers/UgyfelSzamlazoService.h"
#include "invoicing/ui/customers/UgyfelSzamlazo.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "tests/support/TestCombo.h"
#include "tests/support/TestEvents.h"
#include "tests/support/TestModal.h"
#include "tests/support/TestText.h"

#include <QCheckBox>
#include <QTabWidget>

using namespace admintest;

namespace {

// Types customers into the natural-person window and checks the messages and the stored rows.
// insertNew() opens a client with its names, addCim() fills an address on the embedded page, and
// post() saves and returns the messages. A client needs at least one address, so addCim() comes
// before a post() that is meant to succeed. The fixture changes two pieces of shared state, the
// program identity and the routine registry, and TearDown() sets both again.
constexpr int BillaroTipus = 6;

// An address as the clerk types it on the page.
struct Cim {
    // Cim{} is already a full address: residence type, house number 12, no building and "Postacím"
    // unticked. Tests set only what they are about.
    int tipus = CimTipusLakohely;
    QString hazSz = QStringLiteral("12");
    // A bare mark gets its suffix when the address is saved, so "B" after house number 12 is
    // stored as "12 B ép."; text that already has one, such as "2.ép", is kept.
    QString epulet;
    bool postacim = false;
};

} // namespace

class UgyfelSzamlazoTest : public cimtest::CimTest {
protected:
    void SetUp() override
    {
        CimTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The window's save goes through routines looked up by name, so they are registered before
        // a window opens.
        UgyfelSzamlazoService::registerRoutines();
        // The shared identity is remembered before the next lines change it.
        m_savedType = programIdentity().ProgramType;
        m_savedTown = programIdentity().SelectedOffice.TownCode;
        programIdentity().ProgramType = BillaroTipus;
        // The registry number of a client is built on this code: 1 followed by 194150 gives
        // "1194150".
        programIdentity().SelectedOffice.TownCode = str("194150");
        pecs = addTelepules(str("Pécs"), str("7600"), QVariant());
        fo = addUtca(str("Fő"), addJelleg(str("utca")), str("utca"));
        // The title list needs this row, or there would be no "dr." to choose by keys.
        insert(str("SzeTitulus"), {str("MEGNEVEZES")}, {str("dr.")}, str("ID"));
    }
    void TearDown() override
    {
        // Registering again puts the real address move back after the test that replaces it; the
        // registry outlives the fixture, so later tests would otherwise get the failing one.
        UgyfelSzamlazoService::registerRoutines();
        programIdentity().ProgramType = m_savedType;
        programIdentity().SelectedOffice.TownCode = m_savedTown;
        CimTest::TearDown();
    }

    FormPtr<TfrmUgyfelSzamlazo> open()
    {
        return openForm(CreateForm<TfrmUgyfelSzamlazo>(nullptr, m_admin, 0, FormStyleMDIChild));
    }
    static void click(TfrmUgyfelSzamlazo *w, QAction *action)
    {
        w->UpdateActions();
        // A disabled action ends this helper only, and the calling test carries on with its next
        // line.
        ASSERT_TRUE(action->isEnabled()) << action->objectName().toStdString();
        action->trigger();
    }
    // The client's save; the messages shown, answered in turn.
    static QStringList post(TfrmUgyfelSzamlazo *w, QList<int> answers = {})
    {
        // The answers are used up in order, one for each question. Without answers the list still
        // gathers the messages.
        ScriptedMessageBoxes boxes(answers);
        w->UpdateActions();
        // Unlike click(), this does not assert that the action is enabled. A disabled save shows
        // no message, so tests check the dataset's state after it too.
        w->aPostDS->trigger();
        return texts(boxes);
    }
    static void typeInto(QWidget *edit, const QString &text)
    {
        edit->setFocus();
        retype(edit, text);
    }
    // An address typed in and saved on the page; the messages shown.
    QStringList addCim(TfrmUgyfelSzamlazo *w, const Cim &a)
    {
        TframeUgyfelCim *page = w->CimFrame();
        ScriptedMessageBoxes boxes;
        // The page is changed only when another one is showing, so several addresses can be added
        // in a row.
        if (w->pageMaster->currentWidget() != w->tsCim) {
            EXPECT_TRUE(chooseTab(w->pageMaster, w->tsCim));
        }
        page->UpdateButtons();
        EXPECT_TRUE(page->btnCimUj->isEnabled());
        QTest::mouseClick(page->btnCimUj, Qt::LeftButton);
        EXPECT_TRUE(chooseKeyByKeys(page->lucbCimTipus, a.tipus));
        // pecs and fo are the ids that SetUp() stored; the town goes in before the street that is
        // looked up in it.
        EXPECT_TRUE(chooseKeyByKeys(page->lucbTelepules, pecs));
        EXPECT_TRUE(chooseKeyByKeys(page->lucbUtca, fo));
        typeInto(page->edHazSz, a.hazSz);
        if (!a.epulet.isEmpty())
            typeInto(page->edEpulet, a.epulet);
        // The box is set in either case, so an unticked address does not depend on what the page
        // offers for a new one.
        tick(page->cbElsodleges, a.postacim);
        page->UpdateButtons();
        // A refused address stays open on the page, and the caller has to drop it before going on.
        QTest::mouseClick(page->btnCimMent, Qt::LeftButton);
        return texts(boxes);
    }
    // A new client with its names typed.
    static void insertNew(TfrmUgyfelSzamlazo *w, const QString &vez, const QString &uto)
    {
        // Ends in insert state with nothing saved; the tax identifier and the address are left to
        // the test.
        click(w, w->aInsertDS);
        ASSERT_EQ(w->quMaster->state(), DatasetState::Insert);
        typeInto(w->edVezNev, vez);
        typeInto(w->edUtoNev, uto);
    }
    int count(const QString &sql, const QVariantList &binds = {}) { return value(sql, binds).toInt(); }

    // Ids of the town and the street made in SetUp(), used for each address typed.
    int pecs = 0, fo = 0;
    int m_savedType = 0;
    QString m_savedTown;
};

using UgyfelSzamlazoOnBothEnginesTest = UgyfelSzamlazoTest;

TEST_P(UgyfelSzamlazoOnBothEnginesTest, ANewCustomerIsSavedWithItsTitleTaxIdentifierRegistryNumberAndDefaultAddress)
{
    auto w = open();
    EXPECT_EQ(w->windowTitle(), str("Természetes személyek"));
    insertNew(w.get(), str("kiss"), str("anna"));
    EXPECT_EQ(w->edVezNev->text(), str("Kiss")) << "capitals as typed";
    ASSERT_TRUE(chooseByKeys(w->lucbTitulus, str("dr.")));

    // A tax identifier of five digits is refused.
    typeInto(w->edAdoszam, str("12345"));
    // The client has no address yet either, but just the one message appears: the tax identifier
    // is checked first and stops the save.
    EXPECT_EQ(post(w.get()), QStringList{str("Az adószám csak 10 számjegyű lehet!")});
    EXPECT_EQ(w->quMaster->state(), DatasetState::Insert);
    // The spaces are dropped before the digits are counted and stored, so this becomes
    // "8412345678", ten digits.
    typeInto(w->edAdoszam, str("84 1234 5678"));

    // No address: refused on the address page.
    EXPECT_EQ(post(w.get()), QStringList{str("Az ügyfélnek nincs címe. Legalább egy címet kötlező megadni!")});
    EXPECT_EQ(w->pageMaster->currentWidget(), w->tsCim);
    // Two refused saves have left nothing in the client table.
    EXPECT_EQ(count(str("SELECT COUNT(*) FROM SzeUgyfel")), 0);

    // One address, "Postacím" left unticked, a building without its mark.
    Cim cim;
    cim.epulet = str("B");
    EXPECT_TRUE(addCim(w.get(), cim).isEmpty());
    EXPECT_TRUE(post(w.get()).isEmpty());
    ASSERT_EQ(w->quMaster->state(), DatasetState::Browse);

    // The stored name joins the title with both names, whose first letters were made capital on
    // entry.
    EXPECT_EQ(value(str("SELECT UgyfelNev FROM SzeUgyfel")).toString(), str("dr. Kiss Anna"));
    EXPECT_EQ(value(str("SELECT adoszam FROM SzeUgyfel")).toString(), str("8412345678"));
    const QString torzsszam = value(str("SELECT torzsszam FROM SzeUgyfel")).toString();
    EXPECT_EQ(torzsszam, str("1194150"));
    EXPECT_LE(torzsszam.size(), 7);
    // The box was left unticked, so the save itself makes a client's single address the default
    // one.
    EXPECT_EQ(count(str("SELECT COUNT(*) FROM SzeUgyfelCim WHERE Elsodleges = 1")), 1);
    EXPECT_EQ(value(str("SELECT Hazszam FROM SzeUgyfelCim")).toString(), str("12 B ép."));

    // A second active client with the same tax identifier is refused.
    insertNew(w.get(), str("Nagy"), str("Béla"));
    // Typed without spaces this time; it still meets the first client's number, because that was
    // stored as bare digits.
    typeInto(w->edAdoszam, str("8412345678"));
    EXPECT_TRUE(addCim(w.get(), Cim{}).isEmpty());
    EXPECT_EQ(post(w.get()), QStringList{str("Már van ilyen adószámú ügyfél!")});
    EXPECT_EQ(w->quMaster->state(), DatasetState::Insert);
    EXPECT_EQ(count(str("SELECT COUNT(*) FROM SzeUgyfel")), 1);
}

TEST_P(UgyfelSzamlazoTest, AnInactiveClientMayShareTheTaxIdentifierAndAnEmptyOneIsStoredNull)
{
    auto w = open();
    insertNew(w.get(), str("Kovács"), str("Anna"));
    typeInto(w->edAdoszam, str("8412345678"));
    EXPECT_TRUE(addCim(w.get(), Cim{}).isEmpty());
    EXPECT_TRUE(post(w.get()).isEmpty());
    ASSERT_EQ(w->quMaster->state(), DatasetState::Browse);
    click(w.get(), w->aEditDS);
    // addCim() left the window on the address page, and the active box is on another one.
    ASSERT_TRUE(chooseTab(w->pageMaster, w->tsSzemelyi));
    tick(w->cbAktiv, false);
    EXPECT_TRUE(post(w.get()).isEmpty());

    insertNew(w.get(), str("Kovács"), str("Béla"));
    typeInto(w->edAdoszam, str("8412345678"));
    // The address is there so that only the shared tax identifier could stop this save, and its
    // holder is now inactive.
    EXPECT_TRUE(addCim(w.get(), Cim{}).isEmpty());
    EXPECT_TRUE(post(w.get()).isEmpty());
    EXPECT_EQ(count(str("SELECT COUNT(*) FROM SzeUgyfel WHERE adoszam = '8412345678'")), 2);

    insertNew(w.get(), str("Szabó"), str("Éva"));
    EXPECT_TRUE(addCim(w.get(), Cim{}).isEmpty());
    EXPECT_TRUE(post(w.get()).isEmpty());
    // A tax identifier never typed is stored as null, not as empty text.
    EXPECT_TRUE(value(str("SELECT adoszam FROM SzeUgyfel WHERE vez_nev = 'Szabó'")).isNull());
}

TEST_P(UgyfelSzamlazoTest, TickingPostacimOnASecondAddressClearsTheFirstAndAMarkedBuildingStays)
{
    auto w = open();
    insertNew(w.get(), str("Tóth"), str("Ede"));
    Cim elso;
    // The first address starts as the default, so there is a mark for the second one to take away.
    elso.postacim = true;
    EXPECT_TRUE(addCim(w.get(), elso).isEmpty());
    Cim masodik;
    masodik.tipus = CimTipusTartozkodasiHely;
    masodik.hazSz = str("3");
    masodik.epulet = str("2.ép");
    masodik.postacim = true;
    EXPECT_TRUE(addCim(w.get(), masodik).isEmpty());
    // A second address of a type already there is refused.
    EXPECT_EQ(addCim(w.get(), Cim{}), QStringList{str("Már van rögzítve ilyen típusú cím!")});
    // The refused address is still open on the page and is dropped so that the client can be
    // saved.
    QTest::mouseClick(w->CimFrame()->btnCimEldob, Qt::LeftButton);

    EXPECT_TRUE(post(w.get()).isEmpty());
    ASSERT_EQ(w->quMaster->state(), DatasetState::Browse);
    EXPECT_EQ(count(str("SELECT COUNT(*) FROM SzeUgyfelCim")), 2);
    // The single marked row is the second address, and "2.ép" kept its own form behind the house
    // number 3.
    EXPECT_EQ(value(str("SELECT Hazszam FROM SzeUgyfelCim WHERE Elsodleges = 1")).toString(), str("3 2.ép"));
    EXPECT_EQ(value(str("SELECT CimTipusID FROM SzeUgyfelCim WHERE Elsodleges = 1")).toInt(), CimTipusTartozkodasiHely);
}

TEST_P(UgyfelSzamlazoOnBothEnginesTest, AFailingAddressMoveKeepsNeitherTheChangeNorTheAddressesAndShowsItsNumber)
{
    auto w = open();
    insertNew(w.get(), str("Fehér"), str("Ida"));
    EXPECT_TRUE(addCim(w.get(), Cim{}).isEmpty());
    EXPECT_TRUE(post(w.get()).isEmpty());
    ASSERT_EQ(w->quMaster->state(), DatasetState::Browse);

    // The move fails when it writes back.
    RoutineRegistry::instance().add(UgyfelSzamlazoService::CimMoveName, [](RoutineCall &c) {
        // Only state 2 is made to fail. Other states go on to the real move, so the window can
        // load the addresses for editing as usual and the error comes at the save.
        const int state = c.param(str("NSTATE")).toInt();
        if (state == 2)
            return 7;
        return SzeUgyfelCimMoveTorzs(c, c.param(str("TablaNev")).toString(), c.param(str("UgyfelID")), state);
    });
    click(w.get(), w->aEditDS);
    ASSERT_TRUE(chooseTab(w->pageMaster, w->tsSzemelyi));
    typeInto(w->edVezNev, str("Fekete"));
    // Another address type is used, so the page accepts the address and the failure is left to the
    // save.
    Cim masodik;
    masodik.tipus = CimTipusTartozkodasiHely;
    EXPECT_TRUE(addCim(w.get(), masodik).isEmpty());
    const QStringList shown = post(w.get());
    ASSERT_EQ(shown.size(), 1);
    // The 7 returned by the replaced routine must appear in the text, which shows that the number
    // is passed on and not lost.
    EXPECT_TRUE(shown.first().contains(str("Hibaszám: 7."))) << shown.first().toStdString();
    EXPECT_NE(w->quMaster->state(), DatasetState::Browse);
    // The name was changed together with the new address, so the old name and the count of one
    // show that the save was undone as a whole.
    EXPECT_EQ(value(str("SELECT vez_nev FROM SzeUgyfel")).toString(), str("Fehér"));
    EXPECT_EQ(count(str("SELECT COUNT(*) FROM SzeUgyfelCim")), 1);
}

TEST_P(UgyfelSzamlazoTest, TheChoosersReturnTheChosenCustomer)
{
    {
        // The inner block ends the entry window before the choosers open, so they read the two
        // clients from the database.
        auto w = open();
        for (const auto &[vez, uto] : {std::pair{str("Kiss"), str("Anna")}, std::pair{str("Nagy"), str("Béla")}}) {
            insertNew(w.get(), vez, uto);
            EXPECT_TRUE(addCim(w.get(), Cim{}).isEmpty());
            EXPECT_TRUE(post(w.get()).isEmpty());
        }
    }
    const int nagy = value(str("SELECT UgyfelID FROM SzeUgyfel WHERE vez_nev = 'Nagy'")).toInt();
    // The list is in name order and starts on "Kiss Anna": Down goes to "Nagy Béla".
    whenModalShown<TfrmUgyfelSzamlazo>([](TfrmUgyfelSzamlazo &d) {
        d.dbgMaster->setFocus();
        QTest::keyClick(d.dbgMaster, Qt::Key_Down);
        d.UpdateActions();
        QTest::mouseClick(d.btnOK, Qt::LeftButton);
        // If OK did not close the dialog, "Mégsem" does, so the test ends with a failed IDOK check
        // instead of waiting in the dialog without end.
        if (d.isVisible())
            QTest::mouseClick(d.btnMegsem, Qt::LeftButton);
    });
    QVariant chosen;
    EXPECT_EQ(ShowUgyfelSzamlazoDlg(nullptr, m_admin, str("UgyfelID"), chosen), IDOK);
    EXPECT_EQ(chosen.toInt(), nagy);

    // Bound to the field of a record being edited: the chooser stands on its value and writes the
    // choice back.
    Dataset vevo;
    // The record is appended but not posted, so the field belongs to a row still being edited when
    // the chooser gets it.
    vevo.addField(str("UgyfelID"), FieldKind::Integer);
    vevo.createDataSet();
    vevo.append();
    // no control: the record being edited in the calling window
    vevo.fieldByName(str("UgyfelID"))->setValue(nagy);
    int shownOn = 0;
    whenModalShown<TfrmUgyfelSzamlazo>([&shownOn](TfrmUgyfelSzamlazo &d) {
        // The id is read before any key is pressed, so it tells where the chooser placed itself.
        shownOn = d.quMaster->fieldByName(str("UgyfelID"))->asInteger();
        d.dbgMaster->setFocus();
        // From "Nagy Béla" one step up is "Kiss Anna", so the value written back differs from the
        // one the field held.
        QTest::keyClick(d.dbgMaster, Qt::Key_Up);
        d.UpdateActions();
        QTest::mouseClick(d.btnOK, Qt::LeftButton);
        if (d.isVisible())
            QTest::mouseClick(d.btnMegsem, Qt::LeftButton);
    });
    EXPECT_EQ(ShowUgyfelSzamlazoDlgField(nullptr, m_admin, str("UgyfelID"), vevo.fieldByName(str("UgyfelID"))), IDOK);
    EXPECT_EQ(shownOn, nagy);
    EXPECT_EQ(vevo.fieldByName(str("UgyfelID"))->asInteger(),
              value(str("SELECT UgyfelID FROM SzeUgyfel WHERE vez_nev = 'Kiss'")).toInt());
    // "Mégsem" changes nothing.
    whenModalShown<TfrmUgyfelSzamlazo>([](TfrmUgyfelSzamlazo &d) { QTest::mouseClick(d.btnMegsem, Qt::LeftButton); });
    QVariant none;
    EXPECT_EQ(ShowUgyfelSzamlazoDlg(nullptr, m_admin, str("UgyfelID"), none), IDCANCEL);
    EXPECT_TRUE(none.isNull());
}

// Both names stand for the same fixture class, but each suite is instantiated by its own name and
// gets its own set of runs. A test joins one or the other through the name given in its TEST_P.
KALVORA_WINDOW_TEST_SUITE(UgyfelSzamlazoTest);
KALVORA_DB_TEST_SUITE(UgyfelSzamlazoOnBothEnginesTest);
