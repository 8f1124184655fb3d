// The application criteria: the four conditions as text and in a full statement on both engines,
// and the frame's controls.

#include "tests/gyvszoc/lista/ListaTestSupport.h"
#include "tests/support/TestCombo.h"
#include "tests/support/TestEvents.h"

#include "welfare/ui/lists/FrameListaKerelem.h"
#include "welfare/ui/lists/Lista.h"
#include "welfare/ui/lists/ListaBeallitasFrame.h"
#include "welfare/model/lists/FrameListaKerelemService.h"
#include "welfare/model/base/SzocGyvCommon.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>

namespace ker = FrameListaKerelem;

// Builds search criteria for applications and checks the SQL condition they give, first as exact
// text, then by the rows it selects, and last through the frame's controls. The first two steps
// fill a Feltetel and pass it to whereStr; the window test sets the boxes and reads GetWhereStr.
// Expected date ranges come from range, which takes the column form and the literals from the
// dialect, so the same cases hold on both engines.
class FrameListaKerelemTest : public ListaDbTest {
protected:
    QString range(const char *column, const QDate &a, const QDate &b) const
    {
        return str("(%1 between %2 and %3)")
            .arg(d().dateTrim(QLatin1String(column)), d().dateLiteral(a), d().dateLiteral(b));
    }
};
// Separates the test that needs a window from the database tests, as each suite is registered with
// its own macro.
class FrameListaKerelemWindowTest : public FrameListaKerelemTest { };

TEST_P(FrameListaKerelemTest, Conditions)
{
    ker::Feltetel elutasitva;
    elutasitva.Allapot = true;
    elutasitva.AllapotIndex = 1;
    ker::Feltetel datumok;
    datumok.Beadas = true;
    datumok.BeadasTol = QDate(2025, 1, 1);
    datumok.BeadasIg = QDate(2025, 1, 31);
    datumok.Dontes = true;
    datumok.DontesTol = QDate(2025, 2, 1);
    datumok.DontesIg = QDate(2025, 2, 28);
    datumok.EljarasiCselekmenyID = 4;
    ker::Feltetel dontes;
    dontes.Dontes = true;
    dontes.DontesTol = QDate(2025, 2, 1);
    dontes.DontesIg = QDate(2025, 2, 28);
    dontes.AllapotIndex = 2; // the box is not ticked
    // Copies the decision dates and then ticks the state box with no state chosen, which excludes
    // 'M' instead of asking for one letter.
    ker::Feltetel nincsAllapot = dontes;
    nincsAllapot.Allapot = true;
    nincsAllapot.AllapotIndex = ker::NincsAllapot;
    struct Case {
        const char *name;
        ker::Feltetel f;
        QString expected;
    };
    const Case cases[] = {
        {"nothing", ker::Feltetel(), QString()},
        {"rejected", elutasitva, str("F.Allapot='N'")},
        {"both dates and an act", datumok,
         range("F.BeadasDatuma", QDate(2025, 1, 1), QDate(2025, 1, 31)) + str(" AND ")
             + range("F.AllapotDatum", QDate(2025, 2, 1), QDate(2025, 2, 28))
             + str(" AND  F.EljarasiCselekmenyID = 4 ")},
        {"decision date whatever the unticked state", dontes,
         range("F.AllapotDatum", QDate(2025, 2, 1), QDate(2025, 2, 28))},
        {"state box without a state", nincsAllapot,
         range("F.AllapotDatum", QDate(2025, 2, 1), QDate(2025, 2, 28)) + str(" AND F.Allapot<>'M'")},
    };
    // The texts are compared exactly, including the double space before and the single space after
    // the act's condition.
    for (const Case &c : cases)
        EXPECT_EQ(ker::whereStr(d(), c.f), c.expected) << c.name;
    // The position in this array is the index of the state box: 0 is 'E', 1 is 'N', 2 is 'F' and 3
    // is 'A'.
    const char *betuk[] = {"E", "N", "F", "A"};
    for (int i = 0; i < 4; ++i) {
        ker::Feltetel f;
        f.Allapot = true;
        f.AllapotIndex = i;
        EXPECT_EQ(ker::whereStr(d(), f), str("F.Allapot='%1'").arg(QLatin1String(betuk[i])));
    }
}

TEST_P(FrameListaKerelemTest, ConditionsListTheFixturesApplications)
{
    const int ugyfel = addUgyfel(str("Kiss Anna"));
    // Submitted on the day, decided ten days later.
    const int jan31 = addKerelem(ugyfel, 2103, str("N"), str("K/1"), QDate(2025, 1, 31));
    const int feb1 = addKerelem(ugyfel, 2103, str("E"), str("K/2"), QDate(2025, 2, 1));
    const int lezart = addKerelem(ugyfel, 2103, str("M"), str("K/3"), QDate(2025, 1, 10));
    exec(str("UPDATE EllKerelem SET EljarasiCselekmenyID = 4 WHERE KerelemID = ?"), {jan31});
    // The conditions name their columns with F, so the table has to carry this alias.
    auto listed = [&](const ker::Feltetel &f) {
        return ids(
            str("SELECT F.KerelemID FROM EllKerelem F WHERE %1 ORDER BY F.KerelemID").arg(ker::whereStr(d(), f)));
    };
    ker::Feltetel f;
    f.Beadas = true;
    f.BeadasTol = QDate(2025, 1, 1);
    f.BeadasIg = QDate(2025, 1, 31);
    // Both ends of the range count: 31 January is in, 1 February is out. With the state box off,
    // the application in state 'M' is listed too.
    EXPECT_EQ(listed(f), (QList<int>{jan31, lezart}));
    f.Allapot = true;
    // The index keeps its default, and ticking the box is enough to drop the application in state
    // 'M'.
    EXPECT_EQ(listed(f), QList<int>{jan31});
    f.Allapot = false;
    f.EljarasiCselekmenyID = 4;
    EXPECT_EQ(listed(f), QList<int>{jan31});
    ker::Feltetel g;
    g.Dontes = true;
    g.DontesTol = QDate(2025, 2, 10);
    g.DontesIg = QDate(2025, 2, 11);
    // Decided on 10 and 11 February, ten days after submission; the one submitted on 10 January
    // was decided on 20 January and falls outside.
    EXPECT_EQ(listed(g), (QList<int>{jan31, feb1}));
    g.Allapot = true;
    g.AllapotIndex = 0;
    EXPECT_EQ(listed(g), QList<int>{feb1});
}

TEST_P(FrameListaKerelemWindowTest, ControlsAndDefaults)
{
    // The list window shows the criteria on its page of the application lists.
    FormPtr<TfrmLista> w(CreateForm<TfrmLista>(nullptr, m_admin, 0, FormStyleMDIChild));
    w->Show();
    QApplication::processEvents();
    // The list type is chosen before the tab, as the criteria page belongs to the application
    // lists.
    ASSERT_TRUE(chooseIndexByKeys(w->frameListaBeallitas1->cbListaTipus, 3));
    ASSERT_TRUE(chooseTab(w->PageControl1, w->tsKerelem));
    TframeListaKerelem &frame = *w->frameListaKerelem1;
    const QDate ma = QDate::currentDate();
    for (QDateEdit *date : {frame.dtBeadasTol, frame.dtBeadasIg, frame.dtDontesTol, frame.dtDontesIg})
        EXPECT_EQ(date->date(), ma);
    EXPECT_EQ(frame.cbxAllapot->currentIndex(), -1);
    EXPECT_EQ(frame.cbxEljaras->currentIndex(), -1);
    EXPECT_EQ(frame.cbxEljaras->count(), int(EljarasiCselekmenyLista().size()));
    EXPECT_FALSE(frame.cbxAllapot->isEnabled());
    EXPECT_FALSE(frame.dtBeadasTol->isEnabled());
    EXPECT_TRUE(frame.dtDontesTol->isEnabled());
    // The date boxes already hold today, but that alone must not produce a condition.
    EXPECT_EQ(frame.GetWhereStr(), QString());

    tick(frame.cbAllapot, true);
    EXPECT_TRUE(frame.cbxAllapot->isEnabled());
    EXPECT_TRUE(chooseIndexByKeys(frame.cbxAllapot, 1));
    EXPECT_EQ(frame.GetWhereStr(), str("F.Allapot='N'"));
    tick(frame.cbAllapot, false);
    tick(frame.cbBeadas, true);
    tick(frame.cbDontes, true);
    // The box stores the act's id as item data, so the row is looked up by 4 and not taken as
    // position 4.
    EXPECT_TRUE(chooseIndexByKeys(frame.cbxEljaras, frame.cbxEljaras->findData(4)));
    ASSERT_TRUE(typeDay(frame.dtBeadasTol, QDate(2025, 1, 1)));
    // Only the first submission date was typed, so the other three are still today. The state
    // chosen earlier is missing, because its box was unticked again.
    EXPECT_EQ(frame.GetWhereStr(),
              range("F.BeadasDatuma", QDate(2025, 1, 1), ma) + str(" AND ") + range("F.AllapotDatum", ma, ma)
                  + str(" AND  F.EljarasiCselekmenyID = 4 "));
}

KALVORA_DB_TEST_SUITE(FrameListaKerelemTest);
KALVORA_WINDOW_TEST_SUITE(FrameListaKerelemWindowTest);
