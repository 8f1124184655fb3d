// The income bands window: the kind picker and heading, computing from the pension minimum,
// the saving order with the overlap check, the legal title's amount and a program without
// band-based kinds.

#include "welfare/ui/catalogue/JovedelemSavok.h"
#include "tests/support/TestGrid.h"
#include "tests/support/TestFields.h"
#include "platform/ui/DBGrid.h"
#include "tests/gyvszoc/KatalogusTestSupport.h"
#include "tests/support/TestText.h"
#include "tests/support/TestWait.h"
#include "tests/support/TestCombo.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace admintest;

// Drives the income bands window through its own controls and dataset on a real database. A test
// marks kinds as band-based with savos, opens the window, picks a kind with choose, types values
// with set and posts, then reads the table back to see what was stored. SetUp switches the shared
// program type to 14 and TearDown restores it. Messages are collected by ScriptedMessageBoxes, so
// refusals can be checked by their text.
class JovedelemSavokWindowTest : public KatalogusDbTest {
protected:
    void SetUp() override
    {
        KatalogusDbTest::SetUp();
        // A skip or fatal failure inside the base SetUp only returns from that call, so it has to
        // be tested here before anything is written to the database.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The old value must be read before the next line overwrites it, since TearDown writes
        // m_tipus back.
        m_tipus = programIdentity().ProgramType;
        programIdentity().ProgramType = 14;
        // Two minimums with different starts let the tests see which one the window takes: the
        // expected results below come from 30000, the later one.
        addKedvOsszeg(QDate(2020, 1, 1), 28500);
        addKedvOsszeg(QDate(2024, 1, 1), 30000);
    }
    void TearDown() override
    {
        programIdentity().ProgramType = m_tipus;
        KatalogusDbTest::TearDown();
    }
    // Sets everything the picker needs in one statement: the band-based SzamolasTip 2, the active
    // flag and module 14. jovSzamolas decides the income text shown beside the kind.
    void savos(int kind, int jovSzamolas = 0)
    {
        exec(str("UPDATE EllForma SET SzamolasTip = 2, JovSzamolas = ?, Aktiv = 1, ModulID = 14 WHERE EllFormaID = ?"),
             {jovSzamolas, kind});
    }
    FormPtr<TfJovedelemSavok> open()
    {
        auto *w = CreateForm<TfJovedelemSavok>(nullptr, m_admin, 0, FormStyleMDIChild);
        w->Show();
        QApplication::processEvents();
        return FormPtr<TfJovedelemSavok>(w);
    }
    // Selecting in the combo box is not enough; the click on btnLevalogatas applies the choice.
    // findData gives -1 for a kind that is not offered.
    static void choose(TfJovedelemSavok *w, int kind)
    {
        auto *cb = w->findChild<QComboBox *>(str("cbEllatas"));
        EXPECT_TRUE(chooseIndexByKeys(cb, cb->findData(kind)));
        w->findChild<QPushButton *>(str("btnLevalogatas"))->click();
    }
    // Values go in through the dataset field, and a refused entry is reported with the field's
    // name, as many calls share this line.
    void set(TfJovedelemSavok *w, const char *field, const QVariant &v)
    {
        EXPECT_TRUE(enterField(w->quMaster, QString::fromLatin1(field), v)) << QString::fromLatin1(field).toStdString();
    }
    static QVariant penz(const char *text) { return QVariant::fromValue(*Currency::parse(QString::fromLatin1(text))); }
    // Finds the row by its upper limit, so the limit must be unique among the stored bands. The
    // column name is put into the text because a bind can only stand for a value.
    Currency stored(const char *column, Currency jovSavMax)
    {
        return d().currencyFromSql(
            value(str("SELECT %1 FROM TTEgyfoJovSavok WHERE JovSavMax = ?").arg(QString::fromLatin1(column)),
                  {d().currencyToSql(jovSavMax)}));
    }

    int m_tipus = 0;
};

// One long scenario in which each step builds on the bands saved before it: the limits of later
// bands are chosen to touch or miss the earlier ones. Moving or removing a step changes what the
// overlap check finds.
TEST_P(JovedelemSavokWindowTest, BandsOfAChosenKindComputedCheckedAndSaved)
{
    savos(5001, 1);
    savos(5002);
    addTitle(5001, str("Lakhatás"));
    ScriptedMessageBoxes boxes;
    auto w = open();
    EXPECT_EQ(w->windowTitle(), str("Jövedelem sávok"));
    EXPECT_EQ(w->UnboundControls(), QStringList{});
    EXPECT_EQ(w->actMegsem->text(), str("Bezárás"));
    EXPECT_FALSE(w->actOK->isVisible());
    EXPECT_EQ(w->findChild<QLabel *>(str("lCim"))->text(), str("Nincs kiválasztott ellátás!"));
    EXPECT_EQ(w->findChild<QComboBox *>(str("cbEllatas"))->count(), 2);

    // Adding before a kind is chosen is refused.
    EXPECT_ANY_THROW(w->quMaster->append());
    EXPECT_EQ(shownTexts(boxes), QStringList{str("Nincs kiválasztott ellátás, először válasszon ellátást!")});
    // The refused append must leave the dataset browsing, otherwise the following choice would
    // start on a half-open record.
    EXPECT_EQ(w->quMaster->state(), DatasetState::Browse);

    choose(w.get(), 5001);
    EXPECT_EQ(w->findChild<QLabel *>(str("lCim"))->text(),
              str("Települési lakásfenntartási (lakhatási) támogatás / Természetben , jövedelem sávok:"));
    EXPECT_EQ(w->findChild<QLineEdit *>(str("edJovSzamolas"))->text(), str("Egy fogy. egységre jutó jövedelem"));

    // 120 % +1, 200 % -1, 75 %: computed by the buttons from the latest pension minimum.
    auto *szamolasMin = w->findChild<QPushButton *>(str("btnSzamolasMin"));
    // The compute buttons work only while a record is being edited, and the filter button only
    // while none is, so the kind cannot be changed under an unsaved band.
    EXPECT_FALSE(szamolasMin->isEnabled());
    // Qt ignores trigger() on a disabled action, so the action states are refreshed by hand before
    // each insert.
    w->UpdateActions();
    w->aInsertDS->trigger();
    EXPECT_TRUE(szamolasMin->isEnabled());
    EXPECT_FALSE(w->findChild<QPushButton *>(str("btnLevalogatas"))->isEnabled());
    set(w.get(), "JovSavSzazalekMin", 120);
    set(w.get(), "JovSavMinPlus1", true);
    set(w.get(), "JovSavSzazalekMax", 200);
    set(w.get(), "JovSavMaxMinus1", true);
    set(w.get(), "OsszegSzazalek", 75);
    szamolasMin->click();
    w->findChild<QPushButton *>(str("btnSzamolasMax"))->click();
    w->findChild<QPushButton *>(str("btnSzamolasOsszeg"))->click();
    // With the older minimum of 28500 the lower limit would be 34201, so 36001 also proves that
    // 30000 was used.
    EXPECT_EQ(w->quMaster->fieldByName(str("JovSavMin"))->asCurrency(), Currency::fromInt(36001));
    EXPECT_EQ(w->quMaster->fieldByName(str("JovSavMax"))->asCurrency(), Currency::fromInt(59999));
    EXPECT_EQ(w->quMaster->fieldByName(str("Osszeg"))->asCurrency(), Currency::fromInt(22500));
    w->quMaster->post();
    EXPECT_EQ(value(str("SELECT COUNT(*) FROM TTEgyfoJovSavok WHERE EllformaID = 5001 AND JovSavMin = ? AND "
                        "JovSavMax = ? AND Osszeg = ? AND JovSavMinPlus1 = 1"),
                    {d().currencyToSql(Currency::fromInt(36001)), d().currencyToSql(Currency::fromInt(59999)),
                     d().currencyToSql(Currency::fromInt(22500))})
                  .toInt(),
              1);

    // A band with a base percentage and no upper percentage: recomputed on saving.
    w->UpdateActions();
    w->aInsertDS->trigger();
    set(w.get(), "JovSavMin", 0);
    set(w.get(), "JovSavMax", 36000);
    set(w.get(), "Osszeg", 1);
    set(w.get(), "OsszegSzazalek", 100);
    // The band ends at 36000, one forint below the first band's 36001, so the post is not refused.
    // The typed amount 1 is replaced by 100 % of 30000 while the typed limits stay.
    w->quMaster->post();
    EXPECT_EQ(stored("Osszeg", Currency::fromInt(36000)), Currency::fromInt(30000));

    // Overlap: refused with the message, the band stays in editing.
    boxes.clear();
    w->UpdateActions();
    // The new band starts at 59999, exactly the first band's upper limit, and has no upper limit
    // itself. One shared forint is enough for a refusal.
    w->aInsertDS->trigger();
    set(w.get(), "JovSavMin", 59999);
    set(w.get(), "Osszeg", 100);
    EXPECT_ANY_THROW(w->quMaster->post());
    EXPECT_EQ(shownTexts(boxes),
              QStringList{str("Az alsó és felső határ egyebeesik egy másik (korábban) felvett sávval!")});
    // The record stays in insert state, so the next lines correct the same band instead of
    // starting a new one.
    EXPECT_EQ(w->quMaster->state(), DatasetState::Insert);
    // Another extra condition does not overlap; the legal title's amount needs no base amount.
    set(w.get(), "PlusFeltetel", 3);
    set(w.get(), "JogcimOsszegSet", true);
    // Setting the switch clears the 100 typed earlier at once, before the post, and locks the edit
    // box so that no amount can be typed again.
    EXPECT_TRUE(w->quMaster->fieldByName(str("Osszeg"))->isNull());
    EXPECT_FALSE(w->findChild<QLineEdit *>(str("edOsszeg"))->isEnabled());
    w->quMaster->post();
    EXPECT_EQ(value(str("SELECT COUNT(*) FROM TTEgyfoJovSavok WHERE Osszeg IS NULL AND PlusFeltetel = 3 AND "
                        "JovSavMax IS NULL AND JogcimOsszegSet = 1"))
                  .toInt(),
              1);
    // Without the switch, a base amount is required.
    boxes.clear();
    w->UpdateActions();
    w->aInsertDS->trigger();
    set(w.get(), "JovSavMin", 100000);
    set(w.get(), "PlusFeltetel", 1);
    // No stored band has condition 1, so an overlap cannot be the cause here; the missing amount
    // is what stops the post.
    EXPECT_ANY_THROW(w->quMaster->post());
    EXPECT_EQ(boxes.shown().size(), 1u);
    w->quMaster->cancel();
    // Three posts succeeded; the cancelled band must not be among the rows.
    EXPECT_EQ(value(str("SELECT COUNT(*) FROM TTEgyfoJovSavok")).toInt(), 3);
}

TEST_P(JovedelemSavokWindowTest, WithoutBandBasedKindsTheWindowWarnsAndRefusesInserting)
{
    // Created before the window, because the warning belongs to opening it. No kind was marked
    // with savos, so the picker has nothing to offer.
    ScriptedMessageBoxes boxes;
    auto w = open();
    // The test waits for the message instead of expecting it as soon as open returns.
    EXPECT_TRUE(testwait::until([&] { return !boxes.shown().isEmpty(); }));
    EXPECT_EQ(shownTexts(boxes),
              QStringList{str("Nincs beállítva egyik támogatáshoz sem jövedelem sávos alapösszeg meghatározás.\r"
                              "A beállítást a \"Támogatás / jogcím\" felületen tudja elvégezni.")});
    EXPECT_FALSE(w->CanInsert());
    EXPECT_FALSE(w->findChild<QComboBox *>(str("cbEllatas"))->isEnabled());
    EXPECT_FALSE(w->findChild<QPushButton *>(str("btnLevalogatas"))->isEnabled());
}

KALVORA_WINDOW_TEST_SUITE(JovedelemSavokWindowTest);
