// The "Cím" page of the client window: an address typed in and saved with its checks, the
// house number composed, one address per type, the primary address, the modes, delete, the
// client's checks, the write back in the client's transaction, a cancel, and two windows apart.

#include "UgyfelCimTestSupport.h"
#include "tests/common/cim/CimPageTyping.h"
#include "platform/ui/DBGrid.h"
#include "tests/support/TestGrid.h"

#include "common/ui/clients/UgyfelCim.h"
#include "platform/data/DataSource.h"
#include "platform/data/Dataset.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/DBControls.h"

#include <QAction>
#include <QGroupBox>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>

using namespace admintest;
using namespace ugyfelcimtest;

// What an address on the page is given.
struct CimAdat {
    // The defaults form an address that passes the checks of a save, so a test sets only what it
    // is about.
    int tipus = CimTipusLakohely;
    CimMod mod = CimMod::Kozterulettel;
    QString hazSz = QStringLiteral("1");
    QString lepcsoHaz, ajto, hrsz;
    // Even when false, the first address put into an empty table ends up primary.
    bool elsodleges = false;
    // False leaves the street null, to provoke the message about the required field.
    bool utca = true;
};

// Ties a page to a one-record client dataset. A test first calls editClient(), since new addresses
// are allowed only while the client is in edit, then adds addresses through the page's own actions
// and compares work() (the temporary table) or stored() (the register) with the expected rows.
class UgyfelCimPageTest : public UgyfelCimTest {
protected:
    void SetUp() override
    {
        UgyfelCimTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns only from that function, so it is
        // checked again before the client's id is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        master = std::make_unique<Dataset>();
        master->addField(QStringLiteral("UgyfelID"), FieldKind::Integer);
        master->createDataSet();
        master->append();
        // no control: the client window's record the page belongs to
        master->fieldByName(QStringLiteral("UgyfelID"))->setValue(ugyfel);
        master->post();
        page = newPage();
    }
    void TearDown() override
    {
        // The page was opened with a pointer to the master, so it goes first; the base fixture is
        // taken down last.
        page.reset();
        master.reset();
        UgyfelCimTest::TearDown();
    }
    // Every page gets a table name with a new number, so several can be open on the same master.
    // The delete question is switched off, which lets the delete action run straight through.
    std::unique_ptr<TframeUgyfelCim> newPage()
    {
        auto p = std::make_unique<TframeUgyfelCim>();
        p->Open(m_admin, master.get(), nullptr, QString(),
                QStringLiteral("#SzeUgyfelCim_") + QString::number(Dialect::newTempNumber()));
        p->SetConfirmDelete(false);
        // no control: the page alone, as the client window shows it on its tab
        p->show();
        return p;
    }
    // The client put into edit with its stored addresses loaded, as the window does.
    void editClient(TframeUgyfelCim *p = nullptr)
    {
        // The master must be in edit before the addresses are loaded and the buttons evaluated.
        // RefreshCim returns 0 on success.
        master->edit();
        EXPECT_EQ((p ? p : page.get())->RefreshCim(ugyfel), 0);
    }
    // Reads the current row of the address dataset, which after a save is the address just saved.
    Field *cim(const char *name) const { return page->qCim()->fieldByName(QString::fromLatin1(name)); }
    // An address typed in and saved; the messages shown.
    QStringList add(const CimAdat &a)
    {
        // Collects the messages shown until the end of the call. An empty result means that the
        // address was saved; after a refusal the dataset is still in Insert, and the caller has to
        // discard it before the next add().
        ScriptedMessageBoxes boxes;
        page->UpdateButtons();
        EXPECT_TRUE(page->aCimUj->isEnabled());
        page->aCimUj->trigger();
        EXPECT_EQ(page->qCim()->state(), DatasetState::Insert);
        fill(a);
        page->aCimMent->trigger();
        return texts(boxes);
    }
    void fill(const CimAdat &a)
    {
        // The settlement is fixed to Pécs. The list is positional, so its order must follow that
        // of the type typeCim takes.
        cimtest::typeCim(page.get(),
                         {a.tipus, a.mod, pecs, a.utca ? QVariant(fo) : QVariant(), a.hazSz, QString(), a.lepcsoHaz,
                          a.ajto, a.hrsz, a.elsodleges});
    }
    // Gives a field of the address its value by its control.
    void beirCim(const char *name, const QVariant &v)
    {
        EXPECT_TRUE(enterField(page->qCim(), QString::fromLatin1(name), v)) << name;
    }
    bool locateTipus(int tipus)
    {
        // Moves the grid to the row by keys, as a user would; the modify and delete actions then
        // work on that row.
        return chooseRowByKeys(page->dbgCim, page->qCim(), QStringLiteral("CimTipusID"), tipus);
    }
    // Reads the whole temporary table, so addresses of the hidden type appear here although the
    // grid leaves them out.
    QStringList work() { return rows(page->CimTempTableName()); }
    QStringList stored() { return rows(QStringLiteral("SzeUgyfelCim"), ugyfel); }

    std::unique_ptr<Dataset> master;
    std::unique_ptr<TframeUgyfelCim> page;
};

using UgyfelCimPageOnBothEnginesTest = UgyfelCimPageTest;

// An address added by keys alone: every edit field the Tab key reaches takes what is typed,
// the postcode (shown from the settlement) is passed by and looks read-only, and a start date
// is typed into its empty picker.
TEST_P(UgyfelCimPageTest, EveryFieldTheTabKeyReachesTakesTyping)
{
    editClient();
    // no control: the page alone, as the client window shows it on its tab
    page->show();
    // Without an active window focusWidget() returns null and the walk below could not start.
    QApplication::setActiveWindow(page.get());
    QTest::mouseClick(page->btnCimUj, Qt::LeftButton);
    ASSERT_EQ(page->qCim()->state(), DatasetState::Insert);

    // From the first field of the edit area, Tab by Tab to its end.
    const QWidget *plCim = page->findChild<QWidget *>(QStringLiteral("plCim"));
    ASSERT_TRUE(plCim);
    page->lucbCimTipus->setFocus(Qt::TabFocusReason);
    QStringList typedInto;
    // The walk ends when the focus leaves the edit area. The limit of 60 steps stops it if the Tab
    // order ever runs in a circle inside the area.
    for (int step = 0; step < 60; ++step) {
        QWidget *w = QApplication::focusWidget();
        ASSERT_TRUE(w);
        if (!plCim->isAncestorOf(w))
            break;
        // Each edit is typed into once, even if the focus comes back to it.
        if (auto *edit = qobject_cast<DBEdit *>(w); edit && !typedInto.contains(edit->objectName())) {
            QTest::keyClicks(edit, QStringLiteral("12"));
            EXPECT_TRUE(edit->text().endsWith(QStringLiteral("12"))) << edit->objectName().toStdString();
            typedInto << edit->objectName();
        }
        // Typed only while the picker is empty, so a second visit does not change the date.
        if (w == page->dtKezdete && page->dtKezdete->isNull())
            QTest::keyClicks(w, QStringLiteral("19800512"));
        QTest::keyClick(w, Qt::Key_Tab);
    }
    // Sorted because the test is about which fields take typing, not in which order they come. The
    // postcode's edIrSzam is missing from the expected list, so Tab must not stop there.
    typedInto.sort();
    EXPECT_EQ(typedInto, QStringList({QStringLiteral("edAjto"), QStringLiteral("edEmelet"), QStringLiteral("edEpulet"),
                                      QStringLiteral("edHazSz"), QStringLiteral("edLepcsoHaz")}));
    EXPECT_EQ(cim("HazSz")->asString(), QStringLiteral("12"));
    // The eight digits typed without separators are read as year, month and day: 19800512 gives 12
    // May 1980.
    EXPECT_EQ(cim("Kezdete")->asDate(), QDate(1980, 5, 12));
    EXPECT_EQ(page->dtKezdete->text(), QStringLiteral("1980.05.12"));
    // The postcode only shows the settlement's: it looks so and takes no key.
    EXPECT_EQ(page->edIrSzam->palette().color(QPalette::Base), page->edIrSzam->palette().color(QPalette::Window));
    const QString irSzam = page->edIrSzam->text();
    // A click tries to give the field the focus directly, since Tab does not; the key that follows
    // must still change nothing.
    QTest::mouseClick(page->edIrSzam, Qt::LeftButton);
    QTest::keyClicks(page->edIrSzam, QStringLiteral("7"));
    EXPECT_EQ(page->edIrSzam->text(), irSzam);
}

TEST_P(UgyfelCimPageTest, TheHouseNumberIsComposedFromItsParts)
{
    editClient();
    CimAdat a;
    a.hazSz = QStringLiteral("15");
    a.lepcsoHaz = QStringLiteral("B");
    a.ajto = QStringLiteral("3. ajtó");
    EXPECT_TRUE(add(a).isEmpty());
    // The staircase gets its suffix, the door already holds its own. The closing 1 is the primary
    // flag, set although the address did not ask for it.
    EXPECT_EQ(work(), QStringList{QStringLiteral("1:15 B lph. 3. ajtó:1")});
    EXPECT_EQ(cim("CimSzoveg")->displayText(), QStringLiteral("7600 Pécs, Fő utca 15 B lph. 3. ajtó"));
}

TEST_P(UgyfelCimPageTest, OneAddressPerTypeHiddenTypeIncluded)
{
    editClient();
    // Type 3 is the hidden one. Its second save is refused even though the grid shows no such row,
    // so the check has to look at the table and not at the list.
    for (const int tipus : {3, CimTipusLakohely}) {
        CimAdat a;
        a.tipus = tipus;
        EXPECT_TRUE(add(a).isEmpty());
        EXPECT_EQ(add(a), QStringList{QStringLiteral("Már van rögzítve ilyen típusú cím!")}) << tipus;
        EXPECT_EQ(page->qCim()->state(), DatasetState::Insert);
        // The refused address is still being edited and would block the next round's new address.
        page->aCimEldob->trigger();
    }
    // The hidden type stays in the table but not in the list.
    EXPECT_EQ(work().size(), 2);
    EXPECT_EQ(page->qCim()->recordCount(), 1);
}

TEST_P(UgyfelCimPageTest, RequiredFieldsFollowTheMode)
{
    struct Case {
        CimMod mod;
        bool utca;
        const char *hazSz, *hrsz, *message;
    };
    // Each case leaves out one field that its mode requires. In the lot number mode the street and
    // house number are empty too, yet only the lot number is asked for.
    const Case cases[] = {
        {CimMod::Kozterulettel, false, "1", "", "A(z) \"Utca\" mező kitöltése kötelező!"},
        {CimMod::Kozterulettel, true, "", "", "A(z) \"Házszám\" mező kitöltése kötelező!"},
        {CimMod::HelyrajziSzammal, false, "", "", "A(z) \"Helyrajzi szám\" mező kitöltése kötelező!"},
    };
    editClient();
    for (const Case &c : cases) {
        CimAdat a;
        a.mod = c.mod;
        a.utca = c.utca;
        a.hazSz = QString::fromUtf8(c.hazSz);
        EXPECT_EQ(add(a), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(page->qCim()->state(), DatasetState::Insert);
        page->aCimEldob->trigger();
    }
    // None of the refused saves may leave a row behind.
    EXPECT_TRUE(work().isEmpty());
}

TEST_P(UgyfelCimPageTest, SavingInAnotherModeClearsWhatDoesNotBelongToIt)
{
    editClient();
    EXPECT_TRUE(add(CimAdat()).isEmpty());
    ASSERT_TRUE(locateTipus(CimTipusLakohely));
    page->aCimModosit->trigger();
    ASSERT_EQ(page->qCim()->state(), DatasetState::Edit);
    beirCim("CimBeallitas", int(CimMod::HelyrajziSzammal));
    beirCim("Helyrajziszam", QStringLiteral("1234/5"));
    // isVisibleTo() asks about the field relative to the page, so the answer does not depend on
    // whether the page itself is on screen.
    EXPECT_FALSE(page->edHazSz->isVisibleTo(page.get()));
    EXPECT_TRUE(page->edHelyrajziszam->isVisibleTo(page.get()));
    page->aCimMent->trigger();
    // The table holds one row, so a count of 1 means that this row lost its street and number
    // fields and kept the lot number. They must be NULL: an empty text would not match.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE UtcaID IS NULL AND Hazszam IS NULL AND HazSz IS NULL "
                                   "AND Helyrajziszam = '1234/5'")
                        .arg(page->CimTempTableName()))
                  .toInt(),
              1);
    EXPECT_EQ(cim("CimSzoveg")->displayText(), QStringLiteral("7600 Pécs, Hrsz.: 1234/5"));

    // Mode 2: the settlement-level type, the type box hidden, every text empty.
    page->aCimModosit->trigger();
    beirCim("CimBeallitas", int(CimMod::TelepulesSzintu));
    // Choosing the mode sets the type by itself, which is why the type box can be hidden.
    EXPECT_EQ(cim("CimTipusID")->asInteger(), CimTipusTelepulesSzintu);
    EXPECT_FALSE(page->lucbCimTipus->isVisibleTo(page.get()));
    page->aCimMent->trigger();
    EXPECT_EQ(work(), QStringList{QStringLiteral("-102::1")});
    // In this mode the emptied texts are stored as empty strings and not as NULL; the comparison
    // with '' would not match a NULL. The primary flag has outlived both changes of mode.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Helyrajziszam = '' AND HazSz = ''")
                        .arg(page->CimTempTableName()))
                  .toInt(),
              1);
    EXPECT_EQ(cim("CimSzoveg")->displayText(), QStringLiteral("7600 Pécs"));
}

TEST_P(UgyfelCimPageTest, TheFirstAddressIsPrimaryAndANewPrimaryTakesTheFlag)
{
    editClient();
    EXPECT_TRUE(add(CimAdat()).isEmpty());
    CimAdat masodik;
    masodik.tipus = CimTipusTartozkodasiHely;
    EXPECT_TRUE(add(masodik).isEmpty());
    // Neither address asked for the flag: the first one got it because the table was empty, the
    // second one did not.
    EXPECT_EQ(work(), (QStringList{QStringLiteral("1:1:1"), QStringLiteral("2:1:0")}));
    CimAdat harmadik;
    harmadik.tipus = 4;
    harmadik.elsodleges = true;
    EXPECT_TRUE(add(harmadik).isEmpty());
    // The new primary address took the flag from type 1, so one primary row remains.
    EXPECT_EQ(work(), (QStringList{QStringLiteral("1:1:0"), QStringLiteral("2:1:0"), QStringLiteral("4:1:1")}));
}

TEST_P(UgyfelCimPageTest, TheClientsChecksOfItsAddresses)
{
    // Each refusal must also ask the window to bring this page forward, so the count rises by one
    // with every failed check.
    QSignalSpy shown(page.get(), &TframeUgyfelCim::showPageRequested);
    editClient();
    {
        ScriptedMessageBoxes boxes;
        EXPECT_FALSE(page->CheckBeforeClientPost());
        EXPECT_EQ(texts(boxes),
                  QStringList{QStringLiteral("Az ügyfélnek nincs címe. Legalább egy címet kötlező megadni!")});
        EXPECT_EQ(shown.count(), 1);
    }
    EXPECT_TRUE(add(CimAdat()).isEmpty());
    CimAdat masodik;
    masodik.tipus = CimTipusTartozkodasiHely;
    EXPECT_TRUE(add(masodik).isEmpty());
    // The primary address deleted: two left, none primary.
    ASSERT_TRUE(locateTipus(CimTipusLakohely));
    // Runs without a question because newPage() switched it off. The flag goes with the row and
    // does not pass to the remaining type 2 address.
    page->aCimTorol->trigger();
    CimAdat harmadik;
    harmadik.tipus = 4;
    EXPECT_TRUE(add(harmadik).isEmpty());
    // The third address did not become primary although no other was: the automatic flag goes to
    // the first address of an empty table only.
    EXPECT_EQ(work(), (QStringList{QStringLiteral("2:1:0"), QStringLiteral("4:1:0")}));
    {
        ScriptedMessageBoxes boxes;
        EXPECT_FALSE(page->CheckBeforeClientPost());
        EXPECT_EQ(texts(boxes),
                  QStringList{QStringLiteral(
                      "Az ügyfélnek nincs alapértelmezett címe. Alapértelmezett címet kötlező megadni!")});
        EXPECT_EQ(shown.count(), 2);
    }
    // With one left, that one becomes primary.
    ASSERT_TRUE(locateTipus(4));
    page->aCimTorol->trigger();
    ScriptedMessageBoxes boxes;
    // The check itself repairs this case: with a single listed address it sets the flag and lets
    // the client through, without a message.
    EXPECT_TRUE(page->CheckBeforeClientPost());
    EXPECT_TRUE(texts(boxes).isEmpty());
    EXPECT_EQ(work(), QStringList{QStringLiteral("2:1:1")});
}

TEST_P(UgyfelCimPageTest, ButtonsFollowTheClientAndTheAddress)
{
    QSignalSpy editing(page.get(), &TframeUgyfelCim::editingChanged);
    // The client is not in edit yet, so no address can be started.
    EXPECT_FALSE(page->aCimUj->isEnabled());
    editClient();
    page->UpdateButtons();
    EXPECT_TRUE(page->aCimUj->isEnabled());
    // There is no address yet that could be modified.
    EXPECT_FALSE(page->aCimModosit->isEnabled());
    EXPECT_FALSE(page->aCimMent->isEnabled());
    page->aCimUj->trigger();
    EXPECT_TRUE(page->IsEditing());
    EXPECT_FALSE(page->aCimUj->isEnabled());
    EXPECT_TRUE(page->aCimMent->isEnabled());
    // The grid is locked while an address is being edited, so the current row cannot change under
    // the edit.
    EXPECT_FALSE(page->dbgCim->isEnabled());
    // Asserted because the next line reads the first recorded signal, which must exist.
    ASSERT_EQ(editing.count(), 1);
    EXPECT_TRUE(editing.at(0).at(0).toBool());
    page->aCimEldob->trigger();
    EXPECT_FALSE(page->IsEditing());
    EXPECT_TRUE(page->dbgCim->isEnabled());
    ASSERT_EQ(editing.count(), 2);
    EXPECT_FALSE(editing.at(1).at(0).toBool());
}

TEST_P(UgyfelCimPageTest, APendingAddressIsSavedWithItsChecksBeforeTheClient)
{
    editClient();
    EXPECT_TRUE(add(CimAdat()).isEmpty());
    page->aCimUj->trigger();
    // Filled in but not saved, and of the same type as the address already stored in the table, so
    // the type check has to stop it.
    fill(CimAdat());
    ScriptedMessageBoxes boxes;
    EXPECT_FALSE(page->PostPendingCim());
    EXPECT_EQ(texts(boxes), QStringList{QStringLiteral("Már van rögzítve ilyen típusú cím!")});
    // A refusal keeps the typed address open. Once its type is changed, the same call saves it and
    // returns true.
    EXPECT_TRUE(page->IsEditing());
    beirCim("CimTipusID", CimTipusTartozkodasiHely);
    EXPECT_TRUE(page->PostPendingCim());
    EXPECT_EQ(work().size(), 2);
}

TEST_P(UgyfelCimPageOnBothEnginesTest, WriteBackInTheClientsTransactionAndCancelDiscards)
{
    addCim(ugyfel, CimTipusLakohely, true, QStringLiteral("7"));
    editClient();
    EXPECT_EQ(work(), QStringList{QStringLiteral("1:7:1")});
    CimAdat masodik;
    masodik.tipus = CimTipusTartozkodasiHely;
    masodik.elsodleges = true;
    EXPECT_TRUE(add(masodik).isEmpty());
    // A cancel of the client brings back what is stored.
    page->CancelEdits(ugyfel);
    // The cancel drops the second address and also gives the primary flag back to the first one,
    // which had lost it to the new address.
    EXPECT_EQ(work(), QStringList{QStringLiteral("1:7:1")});
    EXPECT_EQ(page->qCim()->recordCount(), 1);

    EXPECT_TRUE(add(masodik).isEmpty());
    QSqlDatabase c = conn();
    const Dialect &d = Dialect::of(c);
    // The caller opens and commits the transaction, because the addresses must be stored together
    // with the client or not at all.
    ASSERT_TRUE(d.beginTransaction(c, false));
    page->WriteBack(ugyfel);
    ASSERT_TRUE(c.commit());
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("1:7:0"), QStringLiteral("2:1:1")}));

    // A failing write back raises the window's message and the transaction rolls back whole.
    exec(QStringLiteral("UPDATE %1 SET TelepulesID = 999999").arg(page->CimTempTableName()));
    ASSERT_TRUE(d.beginTransaction(c, false));
    // Caught by hand so that both the message and the code can be checked. Only the start of the
    // message is compared, since the error number after it depends on the engine.
    try {
        page->WriteBack(ugyfel);
        ADD_FAILURE() << "no error";
    } catch (const DatasetError &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Hibás adatbázis művelet.\rHibaszám: ")))
            << e.message().toStdString();
        EXPECT_NE(e.code(), 0);
    }
    c.rollback();
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("1:7:0"), QStringLiteral("2:1:1")}));
}

TEST_P(UgyfelCimPageOnBothEnginesTest, AClientWindowAndAPickerNeverSeeEachOthersAddresses)
{
    addCim(ugyfel, CimTipusLakohely, true, QStringLiteral("7"));
    // A second page on the same master, as when a picker is open beside the client window.
    auto valaszto = newPage();
    editClient();
    EXPECT_EQ(valaszto->RefreshCim(ugyfel), 0);
    CimAdat masodik;
    masodik.tipus = CimTipusTartozkodasiHely;
    EXPECT_TRUE(add(masodik).isEmpty());
    EXPECT_EQ(page->qCim()->recordCount(), 2);
    // Reads the picker's table again; without this the count could come from rows loaded before
    // the other page added its address.
    valaszto->qCim()->refresh();
    EXPECT_EQ(valaszto->qCim()->recordCount(), 1);
    EXPECT_EQ(rows(valaszto->CimTempTableName()), QStringList{QStringLiteral("1:7:1")});
    // Copied before the reset, since the page that knows the name is gone afterwards.
    const QString table = valaszto->CimTempTableName();
    valaszto.reset();
    // Closing the picker must not take the rows of the page that is still open.
    EXPECT_EQ(page->qCim()->recordCount(), 2);
    EXPECT_FALSE(page->CimTempTableName() == table);
}

KALVORA_WINDOW_TEST_SUITE(UgyfelCimPageTest);
// Both suites use one fixture class; the alias gives the write back and the two-window tests a
// suite name of their own, so they can be registered separately.
KALVORA_DB_TEST_SUITE(UgyfelCimPageOnBothEnginesTest);
