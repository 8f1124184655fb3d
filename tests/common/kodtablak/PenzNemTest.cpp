// Currencies: the "Aktív"/"Inaktív" list, the required fields and the duplicate of name and
// short name together, the invoicing program's pickers (short name, field-bound key).

#include "ReflistsTestSupport.h"

#include "common/ui/codetables/PenzNem.h"
#include "platform/ui/DBControls.h"
#include "tests/support/TestCombo.h"
#include "platform/ui/DBGrid.h"
#include "tests/support/TestGrid.h"

#include <QComboBox>

using namespace admintest;
using namespace reflisttest;

// Extends the reference list fixture with a fixed program user, a helper that stores a currency
// and a helper that opens the currency window.
class PenzNemTest : public ReflistsTest {
protected:
    void SetUp() override
    {
        ReflistsTest::SetUp();
        // A skip or fatal failure inside the base SetUp ends only that function. Without this
        // check runAs would go on with a fixture that is not ready.
        if (IsSkipped() || HasFatalFailure())
            return;
        runAs("billaro");
    }

    // Stores a currency with Precizio 2 and returns its key. The key is looked up by name and
    // short name together, since either one alone may occur twice.
    int addPenznem(const QString &nev, const QString &rovid, bool aktiv)
    {
        exec(QStringLiteral("INSERT INTO Penznem (PenzNemNev, RovidNev, Precizio, Aktiv) VALUES (?, ?, 2, ?)"),
             {nev, rovid, aktiv ? 1 : 0});
        return value(QStringLiteral("SELECT PenzNemID FROM Penznem WHERE PenzNemNev = ? AND RovidNev = ?"),
                     {nev, rovid})
            .toInt();
    }

    FormPtr<TfrmPenzNem> open() { return openForm(ShowPenzNemFrm(nullptr, m_admin, true)); }
};

using PenzNemOnBothEnginesTest = PenzNemTest;

// HUF is never inserted here: the fixture's database already holds it as an active currency, so
// "Aktív" starts with EUR and HUF while "Inaktív" has only DEM.
TEST_P(PenzNemOnBothEnginesTest, InaktivListsOnlyInactiveCurrenciesAndADeactivatedOneLeavesAktiv)
{
    addPenznem(QStringLiteral("Euró"), QStringLiteral("EUR"), true);
    addPenznem(QStringLiteral("Márka"), QStringLiteral("DEM"), false);
    ScriptedMessageBoxes boxes;
    auto w = open();
    EXPECT_EQ(w->cbListazas->currentText(), QStringLiteral("Aktív"));
    // Reads the dataset again at every call and sorts the result, so the checks compare which
    // currencies are listed and not their order.
    const auto listed = [&] {
        QStringList names = column(w->quMaster, QStringLiteral("RovidNev"));
        names.sort();
        return names;
    };
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("EUR"), QStringLiteral("HUF")}));
    // Index 1 is "Inaktív" and index 0 is "Aktív", the entry the window opens with.
    ASSERT_TRUE(chooseIndexByKeys(w->cbListazas, 1));
    EXPECT_EQ(listed(), QStringList{QStringLiteral("DEM")});
    // The euro made inactive in the window leaves "Aktív".
    ASSERT_TRUE(chooseIndexByKeys(w->cbListazas, 0));
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("RovidNev"), QStringLiteral("EUR")));
    // F3 starts editing the current row, so the euro must be selected first. F7 further down saves
    // it.
    press(w.get(), w->dbgMaster, Qt::Key_F3);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Edit);
    EXPECT_FALSE(w->cbListazas->isEnabled()) << "not switched under an edited record";
    // EUR was stored as active, so one click turns the flag off.
    w->cbAktiv->click();
    press(w.get(), w->edPenzNemNev, Qt::Key_F7);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Browse);
    EXPECT_TRUE(w->cbListazas->isEnabled());
    // The list is queried again before the check, so the saved euro is measured against the
    // "Aktív" filter.
    w->actRefreshMaster->trigger();
    EXPECT_EQ(listed(), QStringList{QStringLiteral("HUF")});
    ASSERT_TRUE(chooseIndexByKeys(w->cbListazas, 1));
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("DEM"), QStringLiteral("EUR")}));
    EXPECT_TRUE(boxes.shown().isEmpty()) << texts(boxes).join(QLatin1Char('|')).toStdString();
}

// All cases share one window and one table, so saved rows stay for the later cases. "Forint" with
// "Ft" and "Magyar forint" with "HUF" each repeat just one half of an existing pair and are
// accepted; only the full pair "Forint" and "HUF" is refused.
TEST_P(PenzNemOnBothEnginesTest, NameAndShortNameAreRequiredAndTogetherUnique)
{
    struct Case {
        const char *name, *rovid, *message; // message: none when the save goes through
    };
    const Case cases[] = {
        {"Forint", "HUF", "A megadott adat már rögzítve lett!"},
        {"Forint", "Ft", nullptr},
        {"Magyar forint", "HUF", nullptr},
        {"", "USD", "A(z) \"Pénznem\" mező kitöltése kötelező!"},
        {"Dollár", "", "A(z) \"Rövid név\" mező kitöltése kötelező!"},
    };
    auto w = open();
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.name) + "/" + c.rovid);
        // A new recorder for each case, so the texts compared below are only the messages of this
        // save.
        ScriptedMessageBoxes boxes;
        press(w.get(), w->dbgMaster, Qt::Key_F2);
        ASSERT_EQ(w->quMaster->state(), DatasetState::Insert);
        // A new record must start as active before anything is typed.
        EXPECT_TRUE(w->quMaster->fieldByName(QStringLiteral("Aktiv"))->asBoolean());
        type(w->edPenzNemNev, QString::fromUtf8(c.name));
        type(w->edRovidNev, QString::fromUtf8(c.rovid));
        press(w.get(), w->edRovidNev, Qt::Key_F7);
        if (c.message) {
            EXPECT_EQ(texts(boxes), QStringList{QString::fromUtf8(c.message)});
            // A refused save keeps the record in Insert. It has to be cancelled, or the next
            // case's F2 would not start from a browsing list.
            EXPECT_EQ(w->quMaster->state(), DatasetState::Insert);
            w->quMaster->cancel();
        } else {
            EXPECT_TRUE(boxes.shown().isEmpty()) << texts(boxes).join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(w->quMaster->state(), DatasetState::Browse);
        }
    }
    // HUF from the start plus the two accepted cases: 1 + 2 = 3. The three refused ones leave no
    // row.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM Penznem")).toInt(), 3);
}

TEST_P(PenzNemTest, TheInvoicePickerReturnsTheShortName)
{
    addPenznem(QStringLiteral("Euró"), QStringLiteral("EUR"), true);
    // Serves as input and output: the picker starts on this short name and replaces it with the
    // chosen one.
    QVariant chosen = QStringLiteral("HUF");
    QVariant startedOn;
    WindowDriver driver;
    driver.on<TfrmPenzNem>([&](TfrmPenzNem &picker) {
        startedOn = picker.quMaster->fieldByName(QStringLiteral("RovidNev"))->value();
        EXPECT_EQ(picker.BorderStyle(), bsSizeToolWin);
        chooseRowByKeys(picker.dbgMaster, picker.quMaster, QStringLiteral("RovidNev"), QStringLiteral("EUR"));
        picker.UpdateActions();
        picker.btnOK->click();
    });
    EXPECT_EQ(ShowPenzNemRovidNevDlg(nullptr, m_admin, chosen), IDOK);
    EXPECT_EQ(startedOn.toString(), QStringLiteral("HUF"));
    EXPECT_EQ(chosen.toString(), QStringLiteral("EUR"));
}

// The record is posted first, so it is in Browse when the picker is called. The picker itself must
// switch it to Edit, and the new key must then be in the field without a post.
TEST_P(PenzNemTest, TheGoodsItemPickerPutsItsRecordInEditAndWritesTheKey)
{
    const int eur = addPenznem(QStringLiteral("Euró"), QStringLiteral("EUR"), true);
    const int huf = keyOf("Penznem", "PenzNemID", "RovidNev", QStringLiteral("HUF"));
    // Built in memory from a single field, with no connection or SQL, so only the picker's work on
    // the field is under test.
    Dataset tetel;
    tetel.addField(QStringLiteral("PenznemID"), FieldKind::Integer);
    tetel.createDataSet();
    tetel.append();
    // no control: the goods item as the invoice window holds it
    tetel.fieldByName(QStringLiteral("PenznemID"))->setValue(huf);
    tetel.post();
    ASSERT_EQ(tetel.state(), DatasetState::Browse);
    // Starts as Inactive, so the later check for Edit can pass only if the handler ran and saw
    // that state.
    DatasetState stateShown = DatasetState::Inactive;
    WindowDriver driver;
    driver.on<TfrmPenzNem>([&](TfrmPenzNem &picker) {
        // Read before a row is chosen, which shows that the record goes into Edit when the picker
        // opens and not when OK is pressed.
        stateShown = tetel.state();
        chooseRowByKeys(picker.dbgMaster, picker.quMaster, QStringLiteral("RovidNev"), QStringLiteral("EUR"));
        picker.UpdateActions();
        picker.btnOK->click();
    });
    EXPECT_EQ(ShowPenzNemDlg(nullptr, m_admin, tetel.fieldByName(QStringLiteral("PenznemID"))), IDOK);
    EXPECT_EQ(stateShown, DatasetState::Edit);
    EXPECT_EQ(tetel.fieldByName(QStringLiteral("PenznemID"))->asInteger(), eur);
}

TEST_P(PenzNemTest, TheKeyPickerReturnsTheKeyAndTheWindowOpensOnce)
{
    const int eur = addPenznem(QStringLiteral("Euró"), QStringLiteral("EUR"), true);
    QVariant chosen;
    // Declared before w and therefore destroyed after it, so it outlives the window opened below.
    MainArea main;
    WindowDriver driver;
    driver.on<TfrmPenzNem>([&](TfrmPenzNem &picker) {
        // Selects the row by its key instead of through the grid. The variable passed in is null,
        // so there is no earlier choice to start from.
        picker.SetSelectedFieldValue(eur);
        picker.UpdateActions();
        picker.btnOK->click();
    });
    EXPECT_EQ(ShowPenzNemDlg(nullptr, m_admin, chosen), IDOK);
    EXPECT_EQ(chosen.toInt(), eur);
    auto w = open();
    // While w is still open, a second call must return the same window and not create another.
    EXPECT_EQ(ShowPenzNemFrm(nullptr, m_admin, true), w.get());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Pénznem"));
    EXPECT_EQ(w->property("HelpContext").toInt(), 5002);
    EXPECT_TRUE(w->CanDelete());
}

KALVORA_WINDOW_TEST_SUITE(PenzNemTest);
KALVORA_DB_TEST_SUITE(PenzNemOnBothEnginesTest);
