// The invoicing catalogues driven by keys and clicks: goods and services (the six-field
// duplicate, the code required by the setting, the catalogue kinds and the active choice, the
// editor's long-lived chooser), VAT rates (the percentage fixed once saved, no delete) and
// quantity units (the two-field duplicate, the editor's chooser of abbreviations).

#include "tests/common/kodtablak/ReflistsTestSupport.h"

#include "common/model/base/ProgramIdentity.h"
#include "invoicing/model/settings/SzlaBeallitasok.h"
#include "invoicing/ui/catalogue/AfaKulcs.h"
#include "invoicing/ui/catalogue/MennyisegiEgyseg.h"
#include "invoicing/ui/catalogue/SzlaArucikk.h"
#include "platform/settings/SettingsKey.h"
#include "platform/ui/DBControls.h"
#include "tests/support/TestCombo.h"
#include "platform/ui/DBGrid.h"
#include "tests/support/TestGrid.h"
#include "tests/support/TestWait.h"

#include <QComboBox>
#include <QToolButton>

using namespace admintest;
using namespace reflisttest;

namespace {

// The goods, VAT rate and unit windows all refuse a duplicate with this one text, so the tests
// tell them apart by the window and not by the message.
const QString Duplikalt = QStringLiteral("A megadott adat már rögzítve lett!");

} // namespace

class KatalogusTest : public ReflistsTest {
protected:
    void SetUp() override
    {
        ReflistsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        runAs("billaro");
        // The helpers below put these two keys into goods items, so the unit and the rate have to
        // exist before a test adds one.
        m_darab = addEgyseg(QStringLiteral("darab"), QStringLiteral("db"), true);
        m_afa27 = addAfa(QStringLiteral("Áfa 27"), 27);
    }

    // The key is looked up by name after the insert, so a test should use a name only once if it
    // needs the key of its own row.
    int addEgyseg(const QString &nev, const QString &rovid, bool aktiv)
    {
        exec(QStringLiteral("INSERT INTO MennyisegiEgyseg (MEgysegNev, MEgyseg, Aktiv) VALUES (?, ?, ?)"),
             {nev, rovid, aktiv ? 1 : 0});
        return keyOf("MennyisegiEgyseg", "MEgysegID", "MEgysegNev", nev);
    }
    int addAfa(const QString &nev, int kulcs)
    {
        exec(QStringLiteral("INSERT INTO AfaKulcs (Megnevezes, Kulcs, Aktiv) VALUES (?, ?, 1)"), {nev, kulcs});
        return keyOf("AfaKulcs", "AfaKulcsID", "Megnevezes", nev);
    }
    // Writes the row directly, without the window's checks, which lets a test prepare inactive
    // items and items of other kinds. The price of 100 and currency 1 are fixed, because the tests
    // that use it look only at the name, kind, activity and unit.
    void addArucikk(const QString &nev, int tipus, bool aktiv)
    {
        exec(QStringLiteral("INSERT INTO SzlaArucikk (AruCikkNev, AfaID, Egysegar, MEgysegID, PenzNemID, Aktiv, Tipus) "
                            "VALUES (?, ?, 100, ?, 1, ?, ?)"),
             {nev, m_afa27, m_darab, aktiv ? 1 : 0, tipus});
    }
    static QStringList sorted(QStringList names)
    {
        // Sorts by character code and not by Hungarian rules, so Á comes after S. That is why
        // Általános stands last in the expected list of the kind 1 window.
        names.sort();
        return names;
    }

    // A new goods item typed and picked as a clerk does, then saved with F7.
    void ujArucikk(TfrmSzlaArucikk &w, const QString &nev, const QString &szj, const QString &ar)
    {
        press(&w, w.dbgMaster, Qt::Key_F2);
        ASSERT_EQ(w.quMaster->state(), DatasetState::Insert);
        type(w.edAruCikkNev, nev);
        type(w.edSZJ, szj);
        type(w.edEgysegar, ar);
        ASSERT_TRUE(chooseKeyByKeys(w.lucbMEgyseg, m_darab));
        ASSERT_TRUE(chooseKeyByKeys(w.lucbAfa, m_afa27));
        press(&w, w.edAruCikkNev, Qt::Key_F7);
    }

    int m_darab = 0;
    int m_afa27 = 0;
};

using KatalogusOnBothEnginesTest = KatalogusTest;

TEST_P(KatalogusOnBothEnginesTest, AGoodsItemEqualInAllSixFieldsIsRefusedAndAnotherPriceIsNot)
{
    ScriptedMessageBoxes boxes;
    FormPtr<TfrmSzlaArucikk> w = openForm(ShowSzlaArucikkFrm(nullptr, m_admin, 6, true));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Árucikkek, szolgáltatások"));
    ujArucikk(*w, QStringLiteral("Gázóra leolvasás"), QStringLiteral("7112"), QStringLiteral("3150"));
    ASSERT_EQ(w->quMaster->state(), DatasetState::Browse) << texts(boxes).join(QLatin1Char('|')).toStdString();
    // The new item's defaults: the window's kind, the first currency, active.
    EXPECT_EQ(value(QStringLiteral("SELECT Tipus FROM SzlaArucikk")).toInt(), 6);
    EXPECT_EQ(value(QStringLiteral("SELECT PenzNemID FROM SzlaArucikk")).toInt(), 1);
    EXPECT_TRUE(value(QStringLiteral("SELECT Aktiv FROM SzlaArucikk")).toBool());
    EXPECT_EQ(w->lucbPenzNem->currentText(), QStringLiteral("HUF"));
    EXPECT_TRUE(boxes.shown().isEmpty());

    // The same typed values again, with the defaults filled in as before, so the new row equals
    // the saved one in the compared fields.
    ujArucikk(*w, QStringLiteral("Gázóra leolvasás"), QStringLiteral("7112"), QStringLiteral("3150"));
    EXPECT_EQ(texts(boxes), QStringList{Duplikalt});
    EXPECT_EQ(w->quMaster->state(), DatasetState::Insert);
    press(w.get(), w->edAruCikkNev, Qt::Key_Escape);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Browse);

    // The first recorder already holds the refusal, so a new one is used to show that the next
    // save raises no message of its own.
    ScriptedMessageBoxes masik;
    // Only the price differs, 3200 against 3150, and that is enough for the item to be accepted as
    // a second row.
    ujArucikk(*w, QStringLiteral("Gázóra leolvasás"), QStringLiteral("7112"), QStringLiteral("3200"));
    EXPECT_TRUE(masik.shown().isEmpty()) << texts(masik).join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(w->quMaster->state(), DatasetState::Browse);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM SzlaArucikk")).toInt(), 2);
    // Both rows must show the unit's name and not just its key, including the one saved a moment
    // ago.
    EXPECT_EQ(column(w->quMaster, QStringLiteral("MEgysegNev")),
              (QStringList{QStringLiteral("darab"), QStringLiteral("darab")}));
}

TEST_P(KatalogusTest, WithTheCodeRequiredAnItemWithoutOneIsNotSaved)
{
    // The required round comes first and saves nothing, so the single row counted at the end is
    // the one from the second round.
    for (const bool kotelezo : {true, false}) {
        SCOPED_TRACE(kotelezo);
        // The setting is written before the window is opened, and each round opens a new window,
        // so the value does not have to reach one that is already open.
        SettingsKey::program(programRegistryKeyName())
            .writeBool(ProgramSettingsSection, SzlaBeallitasok::SzjKotelezo, kotelezo);
        ScriptedMessageBoxes boxes;
        FormPtr<TfrmSzlaArucikk> w = openForm(ShowSzlaArucikkFrm(nullptr, m_admin, 6, true));
        EXPECT_EQ(w->SzjKotelezo(), kotelezo);
        ujArucikk(*w, QStringLiteral("Kéményseprés"), QString(), QStringLiteral("1200"));
        if (kotelezo) {
            EXPECT_EQ(texts(boxes),
                      QStringList{QStringLiteral("A(z) \"VTSZ / SZJ / TESZOR\" mező kitöltése kötelező!")});
            EXPECT_EQ(w->quMaster->state(), DatasetState::Insert);
            // The refused row is given up here, so the window is not released in the middle of an
            // insert.
            press(w.get(), w->edAruCikkNev, Qt::Key_Escape);
        } else {
            EXPECT_TRUE(boxes.shown().isEmpty()) << texts(boxes).join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(w->quMaster->state(), DatasetState::Browse);
        }
    }
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM SzlaArucikk")).toInt(), 1);
}

TEST_P(KatalogusOnBothEnginesTest, TheKindAndTheActiveChoiceSelectTheListedItems)
{
    addArucikk(QStringLiteral("Általános"), 1, true);
    addArucikk(QStringLiteral("Számlázó"), 6, true);
    addArucikk(QStringLiteral("Számlázó régi"), 6, false);
    addArucikk(QStringLiteral("Gyermekvédelmi"), 13, true);
    {
        FormPtr<TfrmSzlaArucikk> w = openForm(ShowSzlaArucikkFrm(nullptr, m_admin, 6, true));
        EXPECT_EQ(column(w->quMaster, QStringLiteral("AruCikkNev")), QStringList{QStringLiteral("Számlázó")});
        // The second choice in the list switches from the active items to the inactive ones of the
        // same kind; it does not show both together.
        ASSERT_TRUE(chooseIndexByKeys(w->cbListazas, 1));
        EXPECT_EQ(column(w->quMaster, QStringLiteral("AruCikkNev")), QStringList{QStringLiteral("Számlázó régi")});
    }
    // Kind 1 lists the active items of kinds 1, 6 and 13, whereas kind 6 above showed only its
    // own. The inactive item stays out here too.
    FormPtr<TfrmSzlaArucikk> w = openForm(ShowSzlaArucikkFrm(nullptr, m_admin, 1, true));
    EXPECT_EQ(sorted(column(w->quMaster, QStringLiteral("AruCikkNev"))),
              (QStringList{QStringLiteral("Gyermekvédelmi"), QStringLiteral("Számlázó"), QStringLiteral("Általános")}));
}

TEST_P(KatalogusTest, TheChooserButtonsWorkOnlyWhileAnItemIsEditedAndWriteTheChosenKey)
{
    const int kg = addEgyseg(QStringLiteral("kilogramm"), QStringLiteral("kg"), true);
    addArucikk(QStringLiteral("Tűzifa"), 6, true);
    FormPtr<TfrmSzlaArucikk> w = openForm(ShowSzlaArucikkFrm(nullptr, m_admin, 6, true));
    // Brings the actions up to date at once, so the check on the next line does not depend on when
    // the application would do it.
    w->UpdateActions();
    EXPECT_FALSE(w->aMEgyseg->isEnabled());
    press(w.get(), w->dbgMaster, Qt::Key_F3);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Edit);
    EXPECT_TRUE(w->aMEgyseg->isEnabled());
    WindowDriver driver;
    // The handler is registered before the click because the chooser is modal: the click returns
    // only after the handler has picked a row and pressed OK.
    driver.on<TfrmMennyisegiEgyseg>([&](TfrmMennyisegiEgyseg &picker) {
        ASSERT_TRUE(
            chooseRowByKeys(picker.dbgMaster, picker.quMaster, QStringLiteral("MEgyseg"), QStringLiteral("kg")));
        // QAbstractButton::click() does nothing on a disabled button, so the actions are updated
        // after the row is chosen and before OK is pressed.
        picker.UpdateActions();
        picker.btnOK->click();
    });
    QTest::mouseClick(w->btnMEgyseg, Qt::LeftButton);
    EXPECT_EQ(driver.seen, QStringList{QStringLiteral("TfrmMennyisegiEgyseg")});
    // The chosen key is already in the edited row here, but the table gets it only with F7 below,
    // which is why it is read again from the database at the end.
    EXPECT_EQ(w->quMaster->fieldByName(QStringLiteral("MEgysegID"))->asInteger(), kg);
    EXPECT_EQ(w->lucbMEgyseg->currentText(), QStringLiteral("kilogramm"));
    // The window takes the focus back when the chooser closes.
    EXPECT_TRUE(testwait::until([&] {
        QWidget *focus = QApplication::focusWidget();
        return QApplication::activeWindow() == w->window() && focus && w->isAncestorOf(focus);
    }));
    // F7 is sent to whichever control has the focus, so this stops the test before a null widget
    // would be used.
    ASSERT_TRUE(QApplication::focusWidget());
    ScriptedMessageBoxes boxes;
    press(w.get(), QApplication::focusWidget(), Qt::Key_F7);
    EXPECT_EQ(w->quMaster->state(), DatasetState::Browse) << texts(boxes).join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(value(QStringLiteral("SELECT MEgysegID FROM SzlaArucikk")).toInt(), kg);
}

TEST_P(KatalogusTest, TheEditorsChooserLivesUntilFreedAndReturnsTheChosenItem)
{
    addArucikk(QStringLiteral("Tűzifa"), 6, true);
    addArucikk(QStringLiteral("Szén"), 6, true);
    const int szen = keyOf("SzlaArucikk", "AruCikkID", "AruCikkNev", QStringLiteral("Szén"));
    ASSERT_EQ(CreateArucikkValaszto(nullptr, m_admin, 6), 1);
    // A QPointer becomes null when its window is destroyed, so comparing with it in each round
    // shows that the chooser is the same living window and not a new one.
    QPointer<TfrmSzlaArucikk> kept = ArucikkValaszto();
    ASSERT_FALSE(kept.isNull());
    // Two rounds, because closing the chooser with OK must only hide it: the second call has to
    // find the same window and return the key again.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        QVariant chosen;
        WindowDriver driver;
        driver.on<TfrmSzlaArucikk>([&](TfrmSzlaArucikk &picker) {
            EXPECT_EQ(&picker, kept.data());
            ASSERT_TRUE(chooseRowByKeys(picker.dbgMaster, picker.quMaster, QStringLiteral("AruCikkNev"),
                                        QStringLiteral("Szén")));
            picker.UpdateActions();
            picker.btnOK->click();
        });
        // The first argument names the field whose value comes back in chosen, here the item's
        // key.
        EXPECT_EQ(ShowArucikkValaszto(QStringLiteral("AruCikkID"), chosen), IDOK);
        EXPECT_EQ(chosen.toInt(), szen);
        EXPECT_EQ(ArucikkValaszto(), kept.data());
    }
    EXPECT_EQ(FreeArucikkValaszto(), 1);
    QApplication::processEvents();
    EXPECT_EQ(ArucikkValaszto(), nullptr);
}

TEST_P(KatalogusOnBothEnginesTest, AVatRatesPercentageIsGivenOnceAndNameWithPercentageIsUnique)
{
    ScriptedMessageBoxes boxes;
    FormPtr<TfrmAfaKulcs> w = openForm(ShowAfaKulcsFrm(nullptr, m_admin, true));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Áfakulcsok"));
    EXPECT_FALSE(w->CanDelete());
    // The name is the same on each call, so only the percentage can make the new rate differ from
    // the earlier ones.
    const auto uj = [&](const char *kulcs) {
        press(w.get(), w->dbgMaster, Qt::Key_F2);
        ASSERT_EQ(w->quMaster->state(), DatasetState::Insert);
        EXPECT_TRUE(w->edKulcs->isEnabled());
        type(w->edMegnevezes, QStringLiteral("Áfa 18"));
        type(w->edKulcs, QString::fromLatin1(kulcs));
        press(w.get(), w->edMegnevezes, Qt::Key_F7);
    };
    uj("18");
    ASSERT_EQ(w->quMaster->state(), DatasetState::Browse) << texts(boxes).join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(boxes.shown().isEmpty());

    // Modifying it leaves the percentage alone.
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("Megnevezes"), QStringLiteral("Áfa 18")));
    press(w.get(), w->dbgMaster, Qt::Key_F3);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Edit);
    EXPECT_FALSE(w->edKulcs->isEnabled());
    // The typed 5 has to be lost because the editor is disabled. Saving the short name afterwards
    // makes the test cover a real update and not just an unchanged row.
    type(w->edKulcs, QStringLiteral("5"));
    type(w->edRovidNev, QStringLiteral("Á18"));
    press(w.get(), w->edRovidNev, Qt::Key_F7);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Browse) << texts(boxes).join(QLatin1Char('|')).toStdString();
    // Reloads the list, so the percentage and name checked below come from the database and not
    // from the row as it was edited. The row is then found again by its new short name.
    w->actRefreshMaster->trigger();
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("RovidNev"), QStringLiteral("Á18")));
    EXPECT_DOUBLE_EQ(w->quMaster->fieldByName(QStringLiteral("Kulcs"))->asFloat(), 18);
    EXPECT_EQ(w->quMaster->fieldByName(QStringLiteral("Megnevezes"))->asString(), QStringLiteral("Áfa 18"));

    // The saved rate now has a short name and this one has none, yet it is refused, so the short
    // name plays no part in the duplicate check.
    uj("18");
    EXPECT_EQ(texts(boxes), QStringList{Duplikalt});
    press(w.get(), w->edMegnevezes, Qt::Key_Escape);
    ScriptedMessageBoxes masik;
    // The same name with 5 instead of 18 is accepted, which brings the rates with this name to
    // two.
    uj("5");
    EXPECT_EQ(w->quMaster->state(), DatasetState::Browse);
    EXPECT_TRUE(masik.shown().isEmpty()) << texts(masik).join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(
        value(QStringLiteral("SELECT COUNT(*) FROM AfaKulcs WHERE Megnevezes = ?"), {QStringLiteral("Áfa 18")}).toInt(),
        2);
}

TEST_P(KatalogusOnBothEnginesTest, AUnitIsUniqueInNameWithAbbreviationAndTheChooserReturnsTheAbbreviation)
{
    ScriptedMessageBoxes boxes;
    {
        FormPtr<TfrmMennyisegiEgyseg> w = openForm(ShowMennyisegiEgysegFrm(nullptr, m_admin, true));
        // Both rounds type the same name and abbreviation: the first is saved, the second is
        // refused and given up with Escape, so one row remains.
        for (const bool masodik : {false, true}) {
            SCOPED_TRACE(masodik);
            press(w.get(), w->dbgMaster, Qt::Key_F2);
            ASSERT_EQ(w->quMaster->state(), DatasetState::Insert);
            type(w->edMEgysegNev, QStringLiteral("kilogramm"));
            type(w->edMEgyseg, QStringLiteral("kg"));
            press(w.get(), w->edMEgyseg, Qt::Key_F7);
            if (masodik) {
                EXPECT_EQ(texts(boxes), QStringList{Duplikalt});
                EXPECT_EQ(w->quMaster->state(), DatasetState::Insert);
                press(w.get(), w->edMEgyseg, Qt::Key_Escape);
            } else {
                EXPECT_TRUE(boxes.shown().isEmpty()) << texts(boxes).join(QLatin1Char('|')).toStdString();
            }
        }
    }
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM MennyisegiEgyseg WHERE MEgyseg = 'kg'")).toInt(), 1);

    // The starting value is the abbreviation of the unit added in SetUp. The chooser has to open
    // on that row, and the same variable then receives the choice.
    QVariant chosen = QStringLiteral("db");
    QVariant startedOn;
    WindowDriver driver;
    driver.on<TfrmMennyisegiEgyseg>([&](TfrmMennyisegiEgyseg &picker) {
        // Read before another row is chosen, since afterwards the field would give the new row's
        // value.
        startedOn = picker.quMaster->fieldByName(QStringLiteral("MEgyseg"))->value();
        ASSERT_TRUE(
            chooseRowByKeys(picker.dbgMaster, picker.quMaster, QStringLiteral("MEgyseg"), QStringLiteral("kg")));
        picker.UpdateActions();
        picker.btnOK->click();
    });
    EXPECT_EQ(ShowMennyisegiEgysegDlg(nullptr, m_admin, QStringLiteral("MEgyseg"), chosen), IDOK);
    EXPECT_EQ(startedOn.toString(), QStringLiteral("db"));
    EXPECT_EQ(chosen.toString(), QStringLiteral("kg"));
}

// KatalogusOnBothEnginesTest is an alias of the same fixture. It gives GoogleTest a second suite
// name, so the two groups of tests can be instantiated by different macros; a test joins a group
// through the name used in its TEST_P.
KALVORA_WINDOW_TEST_SUITE(KatalogusTest);
KALVORA_DB_TEST_SUITE(KatalogusOnBothEnginesTest);
