// The add-on fields and the supplements of the grant window: the controls built per kind, their
// values saved with the grant, the list items rule, and the supplements' rows, checks, cancel and
// save, each window with a table of its own.

#include "tests/gyvszoc/tamfelv/TamFelvTestSupport.h"
#include "common/ui/controls/DBYMDate.h"
#include "tests/support/TestMonth.h"
#include "tests/support/TestCombo.h"
#include "tests/support/TestEvents.h"

#include "common/ui/controls/DBYMDate.h"
#include "common/ui/controls/DatePickers.h"
#include "common/ui/controls/EditBox.h"
#include "welfare/ui/grants/AddonsFrame.h"
#include "welfare/ui/grants/KiegeszitesFrame.h"
#include "platform/core/MessageBox.h"
#include "tests/common/administration/AdminTestSupport.h"
#include "tests/gyvszoc/tamfelv/AddonsTestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTabWidget>

// Opens the real grant window on a prepared database, works its add-on and supplement pages, and
// compares the controls with the rows in EllAddons and EllKiegeszites. Both pages depend on the
// grant's own edit state: their values are entered while the grant is being edited or inserted,
// reach the database when the grant is saved, and are dropped when it is cancelled. The usual path
// is therefore to select a grant, open it for editing, change something, save or cancel, and
// select it again to see what was loaded. The supplement tests extend the same fixture by first
// switching their page on in the settings.
class AddonsWindowTest : public AddonsRows<TamFelvTest> {
protected:
    // Finds a control of the add-on frame by object name and type. The result is null when either
    // does not match, and the callers use it without a check, so the name has to be one the frame
    // has built.
    template <class T>
    static T *vezerlo(TfrmTamFelvSz &w, const QString &nev)
    {
        return w.frAddons->findChild<T *>(nev);
    }
    // Saves the window's open row; no message may show.
    void ment(TfrmTamFelvSz &w)
    {
        // Set up before the save, so that an unexpected message is recorded instead of waiting for
        // a user.
        ScriptedMessageBoxes boxes;
        trigger(&w, w.aPostDS);
        // A refused save leaves the row in Edit or Insert, and the recorded message texts then
        // explain the failure. An ASSERT ends only this helper; the calling test carries on.
        ASSERT_EQ(w.quMaster->state(), DatasetState::Browse)
            << admintest::shownTexts(boxes).join(QLatin1Char('|')).toStdString();
    }
    void ujAKivalasztottAlapjan(TfrmTamFelvSz &w)
    {
        // Brings the actions' enabled state up to date with the selected row first, because
        // triggering a disabled QAction does nothing.
        w.UpdateActions();
        w.aUjKivalasztott->trigger();
        ASSERT_EQ(w.quMaster->state(), DatasetState::Insert);
        EXPECT_TRUE(enterField(w.quMaster, QStringLiteral("UgyintezoID"), m_dolgozo)) << QStringLiteral("UgyintezoID").toStdString();
        // A new grant's per-capita income is required.
        EXPECT_TRUE(enterField(w.quMaster, QStringLiteral("FelvEgyFoJov"), 40000));
        eloirasAblakba(w);
    }
    // The highest ID is the newest grant, so this has to be read straight after the save, before
    // another grant is inserted.
    int legutobbi() { return value(QStringLiteral("SELECT MAX(FelvetelID) FROM EllFelvetel")).toInt(); }
};

using AddonsFrameTest = AddonsWindowTest;
using AddonsFrameOnBothEnginesTest = AddonsWindowTest;

TEST_P(AddonsFrameOnBothEnginesTest, SixKindsBuildLabelledControlsAndANewGrantStoresTheirValues)
{
    QList<int> movs;
    // Prepending while counting down puts kind 1 at movs[0] and kind 258 at movs[5]. Kind 258 is
    // created first but its control is expected last, so the order on the page is not simply the
    // order of creation.
    for (int control : {258, 5, 4, 3, 2, 1})
        movs.prepend(mov(2223, torzs(QStringLiteral("Fajta %1").arg(control), control)));
    // List values belong to the kind's master record, not to its assignment, so the master's ID is
    // looked up from the assignment.
    const int lista = value(QStringLiteral("SELECT AddTorzsID FROM EllAddonsMov WHERE AddonsMovID = ?"), {movs[5]}).toInt();
    tetel(lista, QStringLiteral("Bölcsőde Piros"));
    const int kek = tetel(lista, QStringLiteral("Bölcsőde Kék"));
    const int alap = felvetel({});
    auto w = open<TfrmTamFelvSz>();
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("FelvetelID"), alap));
    EXPECT_TRUE(chooseTab(w->pageMaster, w->tsKiegAdatok));
    const auto &v = w->frAddons->Vezerlok();
    ASSERT_EQ(v.size(), 6);
    const QStringList nevek{QStringLiteral("Edit1"), QStringLiteral("Edit2"), QStringLiteral("Edit3"),
                            QStringLiteral("DateTimePicker4"), QStringLiteral("CheckBox5"), QStringLiteral("ComboBox6")};
    // Each name is the control type followed by the row number, counted over all types, so the
    // date picker in the fourth row is DateTimePicker4. The rows are 24 pixels high from 4
    // downwards: row i = 2 starts at 52 and the last, i = 5, at 124.
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(v[i].control->objectName(), nevek[i]);
        EXPECT_EQ(v[i].control->geometry(), QRect(203, 4 + 24 * i, 200, 24)) << i;
        EXPECT_EQ(v[i].label->objectName(), QStringLiteral("Label%1").arg(i + 1));
        // The label stands in its control's row, its caption centred on it.
        EXPECT_EQ(v[i].label->geometry(), QRect(2, 4 + 24 * i, 170, 24)) << i;
        EXPECT_EQ(v[i].label->buddy(), v[i].control);
        EXPECT_EQ(v[i].control->toolTip(), v[i].fajta.TorzsNev);
        // Browsing: nothing can be changed.
        EXPECT_FALSE(v[i].control->isEnabled());
    }
    // While browsing a grant never saved with the list kind, the list offers nothing.
    EXPECT_EQ(vezerlo<QComboBox>(*w, QStringLiteral("ComboBox6"))->count(), 0);

    // A new grant with every control empty: six value rows, all NULL.
    ujAKivalasztottAlapjan(*w);
    ASSERT_EQ(w->frAddons->Vezerlok().size(), 6);
    EXPECT_TRUE(w->frAddons->Vezerlok()[0].control->isEnabled());
    EXPECT_EQ(vezerlo<QComboBox>(*w, QStringLiteral("ComboBox6"))->count(), 2);
    ment(*w);
    const int uj = legutobbi();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllAddons WHERE FelvetelID = ?"), {uj}), 6);
    // Empty controls have to be stored as NULL, not as an empty text or zero; this includes the
    // check box that was never ticked. The query counts rows with anything filled in, so the
    // result has to be 0.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllAddons WHERE FelvetelID = ? AND (Field1 IS NOT NULL OR"
                                   " Field2 IS NOT NULL OR Field3 IS NOT NULL OR Field4 IS NOT NULL OR"
                                   " Field5 IS NOT NULL)"),
                    {uj}),
              0);

    // Editing it: a decimal with a comma, a date, the check box and a code value.
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("FelvetelID"), uj));
    // Saved once with the kind, the list offers the kind's values while browsing.
    EXPECT_EQ(vezerlo<QComboBox>(*w, QStringLiteral("ComboBox6"))->count(), 2);
    trigger(w.get(), w->aEditDS);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Edit);
    // The apostrophe checks that text is stored without breaking the SQL, and the decimal comma
    // below that 2,75 is read as 2.75 and not as 275 or 2.
    retype(vezerlo<TEditBox>(*w, QStringLiteral("Edit1")), QStringLiteral("Kék' utca"));
    retype(vezerlo<TEditBox>(*w, QStringLiteral("Edit2")), QStringLiteral("12"));
    retype(vezerlo<TEditBox>(*w, QStringLiteral("Edit3")), QStringLiteral("2,75"));
    vezerlo<TNullableDateTimePicker>(*w, QStringLiteral("DateTimePicker4"))->SetValue(QDate(2025, 5, 20));
    vezerlo<QCheckBox>(*w, QStringLiteral("CheckBox5"))->click();
    auto *cb = vezerlo<QComboBox>(*w, QStringLiteral("ComboBox6"));
    EXPECT_TRUE(chooseByKeys(cb, QStringLiteral("Bölcsőde Kék")));
    ment(*w);
    // Kinds 1 to 5 each use the field with their own number.
    EXPECT_EQ(mezo(uj, movs[0], 1).toString(), QStringLiteral("Kék' utca"));
    EXPECT_EQ(mezo(uj, movs[1], 2).toInt(), 12);
    EXPECT_DOUBLE_EQ(mezo(uj, movs[2], 3).toDouble(), 2.75);
    EXPECT_EQ(d().dateTimeFromSql(mezo(uj, movs[3], 4)).date(), QDate(2025, 5, 20));
    EXPECT_EQ(mezo(uj, movs[4], 5).toInt(), 1);
    // The list stores the ID of the chosen value, not its caption, and shares the second field
    // with the whole-number kind.
    EXPECT_EQ(mezo(uj, movs[5], 2).toInt(), kek);
    // Shown again after the save.
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("FelvetelID"), uj));
    // Selecting the row again loads the values from the database, and the number comes back with
    // its comma.
    EXPECT_EQ(vezerlo<TEditBox>(*w, QStringLiteral("Edit3"))->text(), QStringLiteral("2,75"));
    EXPECT_EQ(vezerlo<QComboBox>(*w, QStringLiteral("ComboBox6"))->currentText(), QStringLiteral("Bölcsőde Kék"));
    EXPECT_TRUE(vezerlo<QCheckBox>(*w, QStringLiteral("CheckBox5"))->isChecked());
}

// The values are inserted directly, so the test starts from a grant that already has two
// allowances and one text.
TEST_P(AddonsFrameTest, AllowancesAreHiddenButKeepTheirValuesAndACancelShowsTheStoredValues)
{
    const int m40 = mov(2223, 40);
    const int m50 = mov(2223, 50);
    const int mSzoveg = mov(2223, torzs(QStringLiteral("Megjegyzés"), 1));
    const int felv = felvetel({});
    exec(QStringLiteral("INSERT INTO EllAddons (FelvetelID, AddonsMovID, Field1) VALUES (?, ?, '1200')"), {felv, m40});
    exec(QStringLiteral("INSERT INTO EllAddons (FelvetelID, AddonsMovID, Field3) VALUES (?, ?, 3.5)"), {felv, m50});
    exec(QStringLiteral("INSERT INTO EllAddons (FelvetelID, AddonsMovID, Field1) VALUES (?, ?, 'régi')"), {felv, mSzoveg});
    auto w = open<TfrmTamFelvSz>();
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("FelvetelID"), felv));
    EXPECT_TRUE(chooseTab(w->pageMaster, w->tsKiegAdatok));
    // isVisibleTo ignores whether the frame itself is on screen and tells only whether the control
    // was hidden within it. Three controls exist, and the two allowances have to be hidden.
    int lathato = 0;
    for (const auto &v : w->frAddons->Vezerlok())
        lathato += v.control->isVisibleTo(w->frAddons) ? 1 : 0;
    EXPECT_EQ(w->frAddons->Vezerlok().size(), 3);
    EXPECT_EQ(lathato, 1);
    trigger(w.get(), w->aEditDS);
    // Looked up by assignment ID, since the control's name depends on its row.
    TEditBox *szoveg = nullptr;
    for (const auto &v : w->frAddons->Vezerlok())
        if (v.fajta.AddonsMovID == mSzoveg)
            szoveg = qobject_cast<TEditBox *>(v.control);
    ASSERT_TRUE(szoveg);
    retype(szoveg, QStringLiteral("elvetett"));
    trigger(w.get(), w->aCancelDS);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Browse);
    // After the cancel the control has to show the stored text again, not the discarded one.
    for (const auto &v : w->frAddons->Vezerlok()) {
        if (v.fajta.AddonsMovID == mSzoveg) {
            EXPECT_EQ(qobject_cast<TEditBox *>(v.control)->text(), QStringLiteral("régi"));
        }
    }
    // Saving without a change writes the add-ons again, so a hidden control that lost its value
    // would wipe the allowance here.
    trigger(w.get(), w->aEditDS);
    ment(*w);
    EXPECT_EQ(mezo(felv, m40, 1).toString(), QStringLiteral("1200"));
    EXPECT_DOUBLE_EQ(mezo(felv, m50, 3).toDouble(), 3.5);
    EXPECT_EQ(mezo(felv, mSzoveg, 1).toString(), QStringLiteral("régi"));
}

// Both kinds use the same control type, so a list filled by type and not by master record would
// mix their values.
TEST_P(AddonsFrameTest, TwoListKindsOfferTheirOwnCodeValues)
{
    const int elso = torzs(QStringLiteral("Óvoda"), 258);
    const int masodik = torzs(QStringLiteral("Iskola"), 258);
    mov(2223, elso);
    mov(2223, masodik);
    tetel(elso, QStringLiteral("Kék óvoda"));
    tetel(masodik, QStringLiteral("Fő utcai iskola"));
    tetel(masodik, QStringLiteral("Ady iskola"));
    const int alap = felvetel({});
    auto w = open<TfrmTamFelvSz>();
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("FelvetelID"), alap));
    ujAKivalasztottAlapjan(*w);
    const auto &v = w->frAddons->Vezerlok();
    ASSERT_EQ(v.size(), 2);
    for (const auto &vez : v) {
        auto *cb = qobject_cast<QComboBox *>(vez.control);
        ASSERT_TRUE(cb);
        QStringList elemek;
        for (int i = 0; i < cb->count(); ++i)
            elemek << cb->itemText(i);
        if (vez.fajta.AddTorzsID == elso) {
            EXPECT_EQ(elemek, QStringList{QStringLiteral("Kék óvoda")});
        } else {
            // Fő utcai iskola was inserted first, but the list is in alphabetical order.
            EXPECT_EQ(elemek, (QStringList{QStringLiteral("Ady iskola"), QStringLiteral("Fő utcai iskola")}));
        }
        // Nothing is preselected, so a new grant does not get a value that nobody chose.
        EXPECT_EQ(cb->currentIndex(), -1);
    }
    // Ends the open insert, so the window is not closed with an unsaved row.
    trigger(w.get(), w->aCancelDS);
}

// ---------------------------------------------------------------------------
// Supplements

class KiegeszitesWindowTest : public AddonsWindowTest {
protected:
    // Switches the supplements page on for the tests that follow. The first window is opened only
    // to reach the settings under its own section name; it shows the page hidden, which also
    // proves that the default is off. The change counts for windows opened later, so each test
    // opens its own.
    void SetUp() override
    {
        AddonsWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The page shows with the window's setting, read when a window opens.
        auto w = open<TfrmTamFelvSz>();
        ASSERT_FALSE(lapLathato(*w, w->tsKiegeszites));
        w->RegIniFile()->writeBool(w->GetRegSectionName() + QStringLiteral("/Settings"),
                                   QStringLiteral("TAMOGATASSZOCKiegerszites"), true);
        // Written out now, because the next window reads the setting while opening.
        w->RegIniFile()->sync();
    }
    // Counts the rows in the working table of one window. The name differs per window and is
    // placed in the text because a table name cannot be a bound value.
    int sorok(TfrmTamFelvSz &w)
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(w.KiegeszitesTableName()));
    }
    // Counts the saved supplements of a grant. Rows that are still being edited show up in sorok()
    // but not here.
    int tarolt(int felv)
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM EllKiegeszites WHERE FelvetelID = ?"), {felv});
    }
};

using KiegeszitesFrameTest = KiegeszitesWindowTest;
using KiegeszitesOnBothEnginesTest = KiegeszitesWindowTest;

TEST_P(KiegeszitesOnBothEnginesTest, RowsOfAMonthCancelAndSaveAndTwoWindows)
{
    const int felv = felvetel({});
    auto w = open<TfrmTamFelvSz>();
    ASSERT_TRUE(lapLathato(*w, w->tsKiegeszites));
    auto *fr = w->frKiegeszites;
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("FelvetelID"), felv));
    trigger(w.get(), w->aEditDS);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Edit);
    const QDate junius(2025, 6, 1);
    // The same month is added three times: the first two calls give 1 and 2 rows, and the third
    // changes nothing, so a month holds at most two.
    for (int expected : {1, 2, 2}) {
        fr->AddRow(junius, QDate(), Currency::fromInt(5000), 1);
        EXPECT_EQ(sorok(*w), expected);
    }
    // A row with a default amount is not added either: the count stays at 2.
    fr->AddRow(QDate(2025, 7, 1), QDate(2025, 9, 30), Currency(), 1);
    EXPECT_EQ(sorok(*w), 2);
    // Cancelling the grant's edit throws the supplements away.
    trigger(w.get(), w->aCancelDS);
    EXPECT_EQ(sorok(*w), 0);
    EXPECT_EQ(tarolt(felv), 0);

    trigger(w.get(), w->aEditDS);
    // Built from a raw value, so the comparison after the save notices any rounding on the way
    // through the database.
    fr->AddRow(junius, QDate(2025, 9, 30), Currency::fromRaw(12345678), 1);
    // A second window keeps its own rows.
    auto masik = open<TfrmTamFelvSz>();
    EXPECT_NE(masik->KiegeszitesTableName(), w->KiegeszitesTableName());
    EXPECT_EQ(sorok(*masik), 0);
    masik.reset();
    ment(*w);
    ASSERT_EQ(tarolt(felv), 1);
    EXPECT_EQ(d().currencyFromSql(value(QStringLiteral("SELECT PenzOsszeg FROM EllKiegeszites WHERE FelvetelID = ?"),
                                        {felv})),
              Currency::fromRaw(12345678));
    // Reloaded after moving away and back.
    const int masikFelv = felvetel({});
    // The second grant was inserted behind the window's back, so the grid has to be refreshed
    // before it can be selected.
    w->RefreshMaster();
    EXPECT_TRUE(chooseTab(w->pageMaster, w->tsKiegeszites));
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("FelvetelID"), masikFelv));
    // The working table follows the selected grant: empty for the other one, and filled again from
    // the saved row on the way back. Merely passing through must not store anything for the other
    // grant.
    EXPECT_EQ(sorok(*w), 0);
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("FelvetelID"), felv));
    EXPECT_EQ(sorok(*w), 1);
    EXPECT_EQ(tarolt(masikFelv), 0);
}

// The start of payment is deliberately in the middle of a month, to tell a kept day from one moved
// to the first.
TEST_P(KiegeszitesFrameTest, EndIsTheMonthsLastDayAndNotBeforeTheStart)
{
    const int felv = felvetel({.kezdete = QDate(2025, 3, 12)});
    auto w = open<TfrmTamFelvSz>();
    auto *fr = w->frKiegeszites;
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("FelvetelID"), felv));
    EXPECT_TRUE(chooseTab(w->pageMaster, w->tsKiegeszites));
    trigger(w.get(), w->aEditDS);
    // The first row starts on the start of payment, keeping the day.
    fr->FrDSInsert->trigger();
    ASSERT_EQ(fr->tbFrTable->state(), DatasetState::Insert);
    EXPECT_EQ(fr->tbFrTable->fieldByName(QStringLiteral("KiegeszitesKezdete"))->asDateTime().date(), QDate(2025, 3, 12));
    EXPECT_EQ(fr->tbFrTable->fieldByName(QStringLiteral("PenznemID"))->asInteger(), 1);
    // Only a month is typed; the first of September given here has to become the thirtieth when
    // the row is posted.
    typeMonthOrNone(fr->ymVege, QDate(2025, 9, 1));
    EXPECT_TRUE(enterField(fr->tbFrTable, QStringLiteral("PenzOsszeg"), 1000)) << QStringLiteral("PenzOsszeg").toStdString();
    {
        ScriptedMessageBoxes boxes;
        fr->FrDSPost->trigger();
        EXPECT_TRUE(boxes.shown().isEmpty());
    }
    EXPECT_EQ(fr->tbFrTable->fieldByName(QStringLiteral("KiegeszitesVege"))->asDateTime().date(), QDate(2025, 9, 30));
    // An end before the start, then a missing amount.
    fr->FrDSInsert->trigger();
    // A start in August with an end in June is refused. The row stays in editing, so the next
    // steps correct it in place instead of inserting a new one.
    typeMonth(fr->ymKezdete, 2025, 8);
    typeMonthOrNone(fr->ymVege, QDate(2025, 6, 1));
    EXPECT_TRUE(enterField(fr->tbFrTable, QStringLiteral("PenzOsszeg"), 1000)) << QStringLiteral("PenzOsszeg").toStdString();
    {
        ScriptedMessageBoxes boxes;
        fr->FrDSPost->trigger();
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown()[0].text,
                  QStringLiteral("A(z) \"Vége\" mező tartalma érvénytelen!\r\rAz érték nem lehet kisebb, mint a(z) "
                                 "\"Kezdete\" mező értéke.\r(Érték: %1.)")
                      .arg(fr->tbFrTable->fieldByName(QStringLiteral("KiegeszitesKezdete"))->asString()));
        EXPECT_TRUE(fr->tbFrTable->isEditing());
    }
    // Removing the end clears the first error and lets the post reach the next check, the missing
    // amount.
    typeMonthOrNone(fr->ymVege, QDate());
    EXPECT_TRUE(enterField(fr->tbFrTable, QStringLiteral("PenzOsszeg"), QVariant())) << QStringLiteral("PenzOsszeg").toStdString();
    {
        ScriptedMessageBoxes boxes;
        fr->FrDSPost->trigger();
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("A(z) \"Összeg\" mezők közül egyet kötelező kitölteni!"));
    }
    EXPECT_TRUE(enterField(fr->tbFrTable, QStringLiteral("PenzOsszeg"), 500)) << QStringLiteral("PenzOsszeg").toStdString();
    fr->FrDSPost->trigger();
    // Posting a supplement only fills the window's working table; both rows reach EllKiegeszites
    // when the grant itself is saved.
    ment(*w);
    EXPECT_EQ(tarolt(felv), 2);
    // A supplement without an end stays open-ended.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllKiegeszites WHERE FelvetelID = ? AND KiegeszitesVege IS NULL"),
                    {felv}),
              1);
}

// The aliases give one fixture class several suite names, so its tests can be split between the
// two instantiation macros. A new TEST_P has to use the name whose macro suits it.
KALVORA_DB_TEST_SUITE(AddonsFrameOnBothEnginesTest);
KALVORA_WINDOW_TEST_SUITE(AddonsFrameTest);
KALVORA_DB_TEST_SUITE(KiegeszitesOnBothEnginesTest);
KALVORA_WINDOW_TEST_SUITE(KiegeszitesFrameTest);
