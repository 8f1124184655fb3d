// The benefit selection: the title table, the three-state kind ticks, the pop-up commands on
// either list, the title id -1, the hidden database types, two frames on two connections, the
// condition in a full statement on both engines and the table dropped on close.

#include "tests/gyvszoc/lista/ListaTestSupport.h"

#include "tests/support/TestGrid.h"
#include "welfare/ui/lists/FrameEllatas.h"
#include "welfare/model/lists/FrameEllatasService.h"

#include <QCheckBox>
#include <QListWidget>
#include <QMenu>

namespace {
// Ticks kinds and titles in the frame's two lists and checks that the list states, the table
// behind them and the condition built from it agree. Open comes first, with a connection and a
// program number, and creates the table; the lists show part of its rows, and Close ends its life.
// The fixture's kinds are stored under program 15, apart from one under 13 that must stay off the
// lists. The tests read the table directly through ticks, because the title list shows one kind at
// a time and leaves hidden titles out.
constexpr int ellatasProgram = 15;
} // namespace

class FrameEllatasTest : public ListaDbTest {
protected:
    void SetUp() override
    {
        ListaDbTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that call, so without this
        // check the inserts would run on a database that was not prepared.
        if (IsSkipped() || HasFatalFailure())
            return;
        m_a = addKind(str("A ellátás"), ellatasProgram);
        m_a1 = addJogcim(m_a, str("a1"));
        m_a2 = addJogcim(m_a, str("a2"));
        // The third argument decides whether a title is listed: a3 with 2 is shown, "a rejtett"
        // with 1 is not, though both have rows in the table.
        m_a3 = addJogcim(m_a, str("a3"), 2, str("E"));
        m_rejtett = addJogcim(m_a, str("a rejtett"), 1);
        m_b = addKind(str("B ellátás"), ellatasProgram);
        m_b1 = addJogcim(m_b, str("b1"));
        // An inactive kind, listed only while cbCsakAktiv is off.
        m_c = addKind(str("C inaktív"), ellatasProgram, false);
        addJogcim(m_c, str("c1"));
        addJogcim(addKind(str("Más program"), 13), str("x1"));
    }

    // The ticks of the table by title id.
    QMap<int, bool> ticks(TframeEllatas &frame, const QSqlDatabase &c)
    {
        QMap<int, bool> map;
        // The table is temporary and belongs to one connection, so the caller passes the
        // connection the frame was opened on.
        QSqlQuery q(c);
        EXPECT_TRUE(q.exec(str("SELECT JogcimID, Checked FROM %1").arg(frame.TableName())));
        while (q.next())
            map.insert(q.value(0).toInt(), q.value(1).toInt() == 1);
        // QMap::value gives false for a missing id too, so a false result alone does not prove
        // that the row exists.
        return map;
    }
    static QStringList texts(const QListWidget *list)
    {
        QStringList t;
        for (int i = 0; i < list->count(); ++i)
            t << list->item(i)->text();
        return t;
    }
    // Matches the beginning only, because the shown text continues with the payment form, as in
    // "a1 / Rendszeres". Gives null when no title matches. It is called anew for each use, as the
    // list changes with the chosen kind.
    static QListWidgetItem *title(const QListWidget *list, const char *startsWith)
    {
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text().startsWith(str(startsWith)))
                return list->item(i);
        return nullptr;
    }

    int m_a = 0, m_a1 = 0, m_a2 = 0, m_a3 = 0, m_rejtett = 0, m_b = 0, m_b1 = 0, m_c = 0;
};
// An empty subclass gives these tests a suite name of their own, so they can be registered with
// the other macro at the end.
class FrameEllatasWindowTest : public FrameEllatasTest { };

TEST_P(FrameEllatasWindowTest, KindTicksFollowTheirTitles)
{
    TframeEllatas frame;
    frame.Open(1, conn(), ellatasProgram);
    EXPECT_EQ(texts(frame.clbEllatas), (QStringList{str("A ellátás / Pénzben"), str("B ellátás / Pénzben")}));
    EXPECT_EQ(frame.clbEllatas->currentRow(), 0);
    EXPECT_EQ(texts(frame.clbJogcim),
              (QStringList{str("a1 / Rendszeres"), str("a2 / Rendszeres"), str("a3 / Egyszeri")}));
    // The count covers shown titles: A has four rows, one of them hidden.
    EXPECT_EQ(frame.clbJogcim->statusTip(), str("|Rekordok száma: 3."));
    EXPECT_FALSE(frame.IsCheckedItem());
    QListWidgetItem *kindA = frame.clbEllatas->item(0);
    EXPECT_EQ(kindA->checkState(), Qt::Unchecked);

    tickItem(title(frame.clbJogcim, "a1"), true);
    // One of three shown titles is ticked, which gives the middle state.
    EXPECT_EQ(kindA->checkState(), Qt::PartiallyChecked);
    EXPECT_TRUE(ticks(frame, conn()).value(m_a1));
    EXPECT_TRUE(frame.IsCheckedItem());
    tickItem(title(frame.clbJogcim, "a2"), true);
    tickItem(title(frame.clbJogcim, "a3"), true);
    // Three of three shown titles make the kind fully ticked; the hidden fourth was never ticked
    // and does not hold it back.
    EXPECT_EQ(kindA->checkState(), Qt::Checked);

    // Unticking the kind unticks its titles; ticking another kind shows and ticks its titles.
    tickItem(kindA, false);
    EXPECT_EQ(title(frame.clbJogcim, "a1")->checkState(), Qt::Unchecked);
    EXPECT_FALSE(frame.IsCheckedItem());
    tickItem(frame.clbEllatas->item(1), true);
    // Ticking a kind also makes it the current row, which is why the title list now holds b1.
    EXPECT_EQ(frame.clbEllatas->currentRow(), 1);
    EXPECT_EQ(texts(frame.clbJogcim), QStringList{str("b1 / Rendszeres")});
    EXPECT_EQ(frame.clbJogcim->item(0)->checkState(), Qt::Checked);
    EXPECT_TRUE(ticks(frame, conn()).value(m_b1));
    EXPECT_FALSE(ticks(frame, conn()).value(m_rejtett));

    // Ticking a greyed kind ticks all its shown titles.
    ASSERT_TRUE(chooseLine(frame.clbEllatas, 0));
    tickItem(title(frame.clbJogcim, "a2"), true);
    // Only a2 is ticked at this point, so the kind is greyed and the tick has to add a1 and a3.
    tickItem(kindA, true);
    auto t = ticks(frame, conn());
    EXPECT_TRUE(t.value(m_a1) && t.value(m_a2) && t.value(m_a3));
    EXPECT_FALSE(t.value(m_rejtett));
    frame.Close();
}

TEST_P(FrameEllatasWindowTest, PopupCommands)
{
    TframeEllatas frame;
    frame.Open(1, conn(), ellatasProgram);
    QListWidgetItem *kindA = frame.clbEllatas->item(0);
    QListWidgetItem *kindB = frame.clbEllatas->item(1);

    // "Mindent kijelöl" on the kinds ticks every title of the table, the hidden ones too.
    frame.MindentKijelol(frame.clbEllatas);
    auto t = ticks(frame, conn());
    for (auto it = t.cbegin(); it != t.cend(); ++it)
        EXPECT_TRUE(it.value()) << it.key();
    // The loop would also pass on an empty table; this line proves that the hidden title has a row
    // and was reached.
    EXPECT_TRUE(t.value(m_rejtett));
    EXPECT_EQ(kindA->checkState(), Qt::Checked);
    EXPECT_EQ(title(frame.clbJogcim, "a1")->checkState(), Qt::Checked);

    // "Mindent töröl" on the kinds clears every row.
    frame.MindentTorol(frame.clbEllatas);
    t = ticks(frame, conn());
    for (auto it = t.cbegin(); it != t.cend(); ++it)
        EXPECT_FALSE(it.value()) << it.key();
    EXPECT_EQ(kindB->checkState(), Qt::Unchecked);

    // "Invertál" on A's titles with a1 ticked leaves a2 and a3.
    tickItem(title(frame.clbJogcim, "a1"), true);
    frame.Invertal(frame.clbJogcim);
    t = ticks(frame, conn());
    // From {a1} to {a2, a3}: still a part of the three, so the kind stays greyed.
    EXPECT_FALSE(t.value(m_a1));
    EXPECT_TRUE(t.value(m_a2) && t.value(m_a3));
    EXPECT_EQ(kindA->checkState(), Qt::PartiallyChecked);

    // "Invertál" on the kinds inverts a greyed kind's titles once, and ticks an unticked kind.
    frame.Invertal(frame.clbEllatas);
    t = ticks(frame, conn());
    // From {a2, a3} back to {a1}. Inverting a second time, once for the kind and once through its
    // titles, would restore a2 and a3.
    EXPECT_TRUE(t.value(m_a1));
    EXPECT_FALSE(t.value(m_a2) || t.value(m_a3));
    EXPECT_TRUE(t.value(m_b1));
    EXPECT_EQ(kindA->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(kindB->checkState(), Qt::Checked);
    // The shown title list has to follow the table even though the command was given on the kinds.
    EXPECT_EQ(title(frame.clbJogcim, "a1")->checkState(), Qt::Checked);
    EXPECT_EQ(title(frame.clbJogcim, "a2")->checkState(), Qt::Unchecked);

    // "Mindent kijelöl" on the titles ticks the kind.
    frame.MindentKijelol(frame.clbJogcim);
    EXPECT_EQ(kindA->checkState(), Qt::Checked);
    frame.MindentTorol(frame.clbJogcim);
    EXPECT_EQ(kindA->checkState(), Qt::Unchecked);
    EXPECT_FALSE(ticks(frame, conn()).value(m_a1));
    EXPECT_EQ(frame.pumEllatas->actions().size(), 3);
    EXPECT_EQ(frame.pumJogcim->actions().at(2)->text(), str("Invertál"));
    frame.Close();
}

TEST_P(FrameEllatasWindowTest, ActiveBoxKeepsTheTicks)
{
    TframeEllatas frame;
    frame.Open(1, conn(), ellatasProgram);
    tickItem(title(frame.clbJogcim, "a1"), true);
    frame.cbCsakAktiv->click();
    // Switching the box off adds the inactive C; the kind of program 13 stays out, so the count is
    // 3 and not 4.
    EXPECT_EQ(frame.clbEllatas->count(), 3);
    EXPECT_EQ(frame.clbEllatas->item(0)->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(title(frame.clbJogcim, "a1")->checkState(), Qt::Checked);
    frame.cbCsakAktiv->click();
    EXPECT_EQ(frame.clbEllatas->count(), 2);
    EXPECT_TRUE(ticks(frame, conn()).value(m_a1));
    frame.Close();
}

TEST_P(FrameEllatasTest, TitleMinusOneAndPseudoKinds)
{
    // The id is given explicitly, as -1 is the value under test.
    exec(str("INSERT INTO EllJogcim (JogcimID, Jogcim, EllFormaID, SzamolasModID, Folyositas, DBTipus) "
             "VALUES (-1, 'Egyéb', ?, ?, 'R', 0)"),
         {m_b, m_mod});
    TframeEllatas frame;
    frame.Open(1, conn(), ellatasProgram);
    ASSERT_TRUE(chooseLine(frame.clbEllatas, 1));
    QListWidgetItem *egyeb = title(frame.clbJogcim, "Egyéb");
    ASSERT_NE(egyeb, nullptr);
    // The list item holds the constant JogcimMinusEgy, while the table row below is found under
    // -1.
    EXPECT_EQ(egyeb->data(Qt::UserRole).toInt(), FrameEllatas::JogcimMinusEgy);
    tickItem(egyeb, true);
    EXPECT_TRUE(ticks(frame, conn()).value(-1));
    // Going to the other kind and back fills the title list again, so the tick must be found again
    // from the stored row.
    ASSERT_TRUE(chooseLine(frame.clbEllatas, 0));
    ASSERT_TRUE(chooseLine(frame.clbEllatas, 1));
    EXPECT_EQ(title(frame.clbJogcim, "Egyéb")->checkState(), Qt::Checked);
    frame.Close();

    // The list letters' pseudo kinds are never listed.
    const auto welfare = FrameEllatas::ellatasok(conn(), 14, false);
    const auto child = FrameEllatas::ellatasok(conn(), 13, false);
    for (const auto &k : welfare + child)
        EXPECT_TRUE(k.ID != 4001 && k.ID != 4002) << k.ID;
    // Without a single kind the loop above would check nothing.
    EXPECT_FALSE(welfare.isEmpty());
}

TEST_P(FrameEllatasTest, ConditionListsTheTickedTitlesGrantsAndTheTableGoesOnClose)
{
    const int ugyfel = addUgyfel(str("Kiss Anna"));
    const int a1 = addGrant(ugyfel, QDate(2025, 1, 1));
    // The grant is moved to a title of this fixture, so that the condition can tell the two grants
    // apart.
    exec(str("UPDATE EllFelvetel SET JogcimID = ? WHERE FelvetelID = ?"), {m_a1, a1});
    const int b1 = addGrant(ugyfel, QDate(2025, 1, 1));
    exec(str("UPDATE EllFelvetel SET JogcimID = ? WHERE FelvetelID = ?"), {m_b1, b1});

    QString table;
    {
        TframeEllatas frame;
        frame.Open(1, conn(), ellatasProgram);
        // Kept in a local variable because Close clears the frame's own name, and the last check
        // still needs it.
        table = frame.TableName();
        EXPECT_TRUE(table.startsWith(str("temp_JogcimTmp_")));
        // The condition is a subquery, so the full statement needs no extra table in its FROM
        // part.
        EXPECT_EQ(frame.m_spEllSql->GetFrom(), QString());
        tickItem(title(frame.clbJogcim, "a1"), true);
        // The column is qualified with F, so a statement using this condition has to give the
        // grant table that alias.
        EXPECT_EQ(frame.m_spEllSql->GetWhere(),
                  str("F.JogcimID in (SELECT JogcimID FROM %1 WHERE Checked=1)").arg(table));
        EXPECT_EQ(ids(str("SELECT F.FelvetelID FROM EllFelvetel F WHERE %1").arg(frame.m_spEllSql->GetWhere())),
                  QList<int>{a1});

        // A second frame on another connection keeps its own ticks.
        QString error;
        ASSERT_TRUE(db->open(str("ellatas_masik"), &error)) << error.toStdString();
        // The false keeps this call from opening the connection, which db->open has already done.
        QSqlDatabase masik = QSqlDatabase::database(str("ellatas_masik"), false);
        TframeEllatas other;
        other.Open(1, masik, ellatasProgram);
        EXPECT_NE(other.TableName(), table);
        EXPECT_FALSE(other.IsCheckedItem());
        ASSERT_TRUE(chooseLine(other.clbEllatas, 1));
        tickItem(other.clbJogcim->item(0), true);
        // Ticking b1 in the second frame must not reach the first one's table, nor a1 the other
        // way round.
        EXPECT_FALSE(ticks(frame, conn()).value(m_b1));
        EXPECT_TRUE(ticks(other, masik).value(m_b1));
        EXPECT_FALSE(ticks(other, masik).value(m_a1));
        other.Close();
        frame.Close();
        EXPECT_EQ(frame.TableName(), QString());
    }
    // Asked on the first connection, where the temporary table lived; an empty answer means it was
    // dropped.
    EXPECT_EQ(value(Dialect::of(conn()).tempTableExists(), {table}), QVariant());
}

KALVORA_DB_TEST_SUITE(FrameEllatasTest);
KALVORA_WINDOW_TEST_SUITE(FrameEllatasWindowTest);
