// The transfer types register as the payment windows' modal picker: it stands on the caller's
// type (the first row for none), Cancel changes nothing, OK hands back the chosen type; bound to
// a field, a record already being inserted or edited is not put into edit again.

#include "tests/programs/drumont/DrumontTestSupport.h"

#include "payments/ui/items/UtalasTipusValaszto.h"
#include "payments/ui/runs/FrameUtalasPenzintezetek.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/DBGrid.h"
#include "tests/support/TestGrid.h"
#include "welfare/ui/catalogue/UtalasTipus.h"

#include <QComboBox>
#include <QToolButton>

using namespace admintest;

namespace {

const QString Kulcs = QStringLiteral("PugyUtalasTipusID");

} // namespace

class UtalasTipusValasztoTest : public DrumontDbTest {
protected:
    void SetUp() override
    {
        DrumontDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_postai = tipus(QStringLiteral("Postai kifizetés"));
        m_banki = tipus(QStringLiteral("Banki átutalás"));
    }

    int tipus(const QString &nev)
    {
        exec(QStringLiteral("INSERT INTO PugyUtalasTipus (PugyUtalasTipus, Aktiv, DBTipus) VALUES (?, 1, 0)"), {nev});
        return value(QStringLiteral("SELECT PugyUtalasTipusID FROM PugyUtalasTipus WHERE PugyUtalasTipus = ?"), {nev})
            .toInt();
    }

    // The picker answered by a click on OK on the row of the type, or on "Mégsem" (type 0); the
    // type it stood on when it showed goes to shownOn.
    void answer(WindowDriver &driver, int type, QVariant *shownOn)
    {
        driver.on<TfrmUtalasTipus>([this, type, shownOn](TfrmUtalasTipus &picker) {
            EXPECT_EQ(picker.windowTitle(), str("Utalás típusok"));
            if (shownOn)
                *shownOn = picker.quMaster->fieldByName(Kulcs)->value();
            if (type == 0) {
                picker.btnMegsem->click();
                return;
            }
            ASSERT_TRUE(chooseRowByKeys(picker.dbgMaster, picker.quMaster, Kulcs, type));
            picker.UpdateActions();
            picker.btnOK->click();
        });
    }

    int m_postai = 0;
    int m_banki = 0;
};

TEST_P(UtalasTipusValasztoTest, TheFramesPickerStandsOnTheTypeAndCancelLeavesIt)
{
    QVariant ertek = m_postai;
    {
        WindowDriver driver;
        QVariant allt;
        answer(driver, 0, &allt);
        EXPECT_NE(PickUtalasTipusForFrame(nullptr, m_admin, Kulcs, ertek), IDOK);
        EXPECT_EQ(driver.seen, QStringList{str("TfrmUtalasTipus")});
        EXPECT_EQ(allt.toInt(), m_postai);
        EXPECT_EQ(ertek.toInt(), m_postai);
    }
    {
        WindowDriver driver;
        answer(driver, m_banki, nullptr);
        EXPECT_EQ(PickUtalasTipusForFrame(nullptr, m_admin, Kulcs, ertek), IDOK);
        EXPECT_EQ(ertek.toInt(), m_banki);
    }
    // No type yet: the first row.
    QVariant ures;
    WindowDriver driver;
    QVariant allt;
    answer(driver, 0, &allt);
    PickUtalasTipusForFrame(nullptr, m_admin, Kulcs, ures);
    EXPECT_EQ(allt,
              value(QStringLiteral("SELECT PugyUtalasTipusID FROM PugyUtalasTipus WHERE DBTipus IN (0, 2) "
                                   "ORDER BY PugyUtalasTipus")));
    EXPECT_TRUE(ures.isNull());
}

TEST_P(UtalasTipusValasztoTest, TheFieldsPickerWritesTheKeyAndPutsOnlyABrowsedRecordIntoEdit)
{
    // The caller's record: an in-memory row holding a type.
    Dataset rekord;
    rekord.addField(Kulcs, FieldKind::Integer);
    rekord.createDataSet();
    rekord.open();
    int edits = 0;
    rekord.beforeEdit = [&edits](Dataset &) { ++edits; };
    rekord.append();
    Field *mezo = rekord.fieldByName(Kulcs);
    // no control: the type as the caller's window gave it
    mezo->setValue(m_postai);

    struct Case {
        const char *what;
        bool inserting;
        int choose; // 0: Cancel
        int expected;
        DatasetState after;
        int editsAfter;
    };
    const Case cases[] = {
        {"Cancel while inserting", true, 0, 0, DatasetState::Insert, 0},
        {"OK while inserting", true, 1, 1, DatasetState::Insert, 0},
        {"Cancel while browsing", false, 0, 1, DatasetState::Browse, 0},
        {"OK while browsing", false, 2, 2, DatasetState::Edit, 1},
    };
    const int tipusok[] = {m_postai, m_banki, m_postai};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.inserting && rekord.isEditing())
            rekord.post();
        ASSERT_EQ(rekord.state(), c.inserting ? DatasetState::Insert : DatasetState::Browse);
        const int elotte = mezo->asInteger();
        WindowDriver driver;
        QVariant allt;
        answer(driver, c.choose == 0 ? 0 : tipusok[c.choose], &allt);
        const int result = PickUtalasTipusForField(nullptr, m_admin, Kulcs, mezo);
        EXPECT_EQ(result == IDOK, c.choose != 0);
        EXPECT_EQ(allt.toInt(), elotte);
        EXPECT_EQ(mezo->asInteger(), tipusok[c.expected]);
        EXPECT_EQ(rekord.state(), c.after);
        EXPECT_EQ(edits, c.editsAfter);
    }
}

TEST_P(UtalasTipusValasztoTest, TheInstitutionFramesButtonPicksTheAccountAndReadsTheListAgain)
{
    exec(QStringLiteral("UPDATE PugyUtalasTipus SET Szamlaszam = ? WHERE PugyUtalasTipusID = ?"),
         {str("11773001-00000001"), m_postai});
    TFrameUtalasPenzintezetek frame;
    frame.resize(900, 500);
    // no control: the frame alone, as the institution window shows it
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    frame.LoadPenzintezetSettings(QSqlDatabase::database(TDataModule1::adbOmniraName), PugyRun::UtalasTipus::of(2),
                                  m_admin, nullptr, QString());
    EXPECT_EQ(frame.dbluSzamlaszam->count(), 1);
    EXPECT_EQ(frame.dbluSzamlaszam->currentIndex(), -1);

    // The other type got an account meanwhile; the picker chooses it and the list shows it.
    exec(QStringLiteral("UPDATE PugyUtalasTipus SET Szamlaszam = ? WHERE PugyUtalasTipusID = ?"),
         {str("10400000-00000002"), m_banki});
    {
        WindowDriver driver;
        answer(driver, m_banki, nullptr);
        QTest::mouseClick(frame.btnSzamlaszam, Qt::LeftButton);
        EXPECT_EQ(driver.seen, QStringList{str("TfrmUtalasTipus")});
    }
    EXPECT_EQ(frame.dbluSzamlaszam->count(), 2);
    EXPECT_EQ(frame.Szamla().id, m_banki);
    EXPECT_EQ(frame.dbluSzamlaszam->currentText(), str("10400000-00000002"));

    // Cancel: the picker stood on the chosen type, and the choice stays.
    {
        WindowDriver driver;
        QVariant allt;
        answer(driver, 0, &allt);
        QTest::mouseClick(frame.btnSzamlaszam, Qt::LeftButton);
        EXPECT_EQ(allt.toInt(), m_banki);
    }
    EXPECT_EQ(frame.Szamla().id, m_banki);
}

KALVORA_DB_TEST_SUITE(UtalasTipusValasztoTest);
