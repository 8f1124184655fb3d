// The cases of 2026 against the branch tree: classifying the unclassified main numbers and
// collectives into a filing item (the one update, a refused update, the enabling of ">" and
// "<", the empty year, the message of a window with nothing to classify), and the cases broken
// down by branch (the book rule, the caller's conditions with the statistics' branch list, the
// nodes without matching cases, the key handed back).

#include "tests/programs/tavrin/irattar/IrattarTestSupport.h"
#include "tests/support/TestCombo.h"
#include "tests/support/TestGrid.h"
#include "tests/support/TestWait.h"

#include "platform/ui/ActionButton.h"
#include "platform/ui/DBGrid.h"
#include "registry/ui/base/LevelTree.h"
#include "registry/ui/statistics/AgazatiBesorolas.h"
#include "registry/ui/statistics/FrameEvesIktatokonyv.h"
#include "registry/ui/statistics/Ugyiratagazatifelbontasban.h"

#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <QHelpEvent>

using namespace irattartest;

namespace {

// Clicks the node whose text begins with each text in turn, opening the nodes on the way by
// the Right key; true when the last one is current.
bool chooseNode(QTreeWidget *tree, const QStringList &texts)
{
    // A null parent stands for the top level, so the same loop serves groups, branches and items.
    QTreeWidgetItem *parent = nullptr;
    for (int i = 0; i < texts.size(); ++i) {
        QTreeWidgetItem *found = nullptr;
        const int n = parent ? parent->childCount() : tree->topLevelItemCount();
        for (int k = 0; k < n && !found; ++k) {
            QTreeWidgetItem *item = parent ? parent->child(k) : tree->topLevelItem(k);
            // The first match wins. Callers end a code with a space because it is a prefix test:
            // "A " finds the group A but not a text that begins with "A1".
            if (item->text(0).startsWith(texts.at(i)))
                found = item;
        }
        if (!found)
            return false;
        // The click goes to the item's rectangle inside the viewport, so the item has to be
        // scrolled into view first.
        tree->scrollToItem(found);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(found).center());
        // The Right key opens a closed node, but on an open one it could move the selection to a
        // child, so open nodes are left alone. The last node is only selected.
        if (i + 1 < texts.size() && !found->isExpanded())
            QTest::keyClick(tree, Qt::Key_Right);
        parent = found;
    }
    // Compares with the tree's real current item, so a click that missed gives false even though
    // the texts were found.
    return tree->currentItem() == parent;
}

// The texts of the nodes below every group, each group opened by the Right key.
QStringList branchTexts(QTreeWidget *tree)
{
    QStringList out;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *group = tree->topLevelItem(i);
        // Reading the texts moves the selection: the last group is current afterwards. Tests that
        // need another node have to choose it after this call.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(group).center());
        if (!group->isExpanded())
            QTest::keyClick(tree, Qt::Key_Right);
        for (int k = 0; k < group->childCount(); ++k)
            out << group->child(k)->text(0);
    }
    return out;
}

// Keys are sorted, so the expected lists follow the ids and not the order of the grid. A closed
// dataset gives an empty list, the same as one without rows.
QList<qint64> keys(Dataset *ds, const char *field)
{
    QList<qint64> out;
    if (!ds->isActive())
        return out;
    // Only fetched rows are counted below, so the rest of the result has to be brought in first.
    ds->fetchAll();
    for (int row = 0; row < ds->fetchedRowCount(); ++row)
        out << ds->fieldByName(QString::fromLatin1(field))->valueAt(row).toLongLong();
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace

// Builds one small filing plan for 2026, with groups, branches and items, and two books for that
// year plus one for 2025. The tests add their own cases through ugy(). The aliases further down
// give the same fixture to several suites, so a change to this data touches all of them.
class AgazatiBontasTest : public IrattarTest {
protected:
    void SetUp() override
    {
        IrattarTest::SetUp();
        // A return from the base SetUp doesn't stop this one. If the base skipped the test or
        // failed, the inserts below would run without a usable database.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The organisational unit comes first, because konyv() writes its id into each book and
        // band.
        exec(str("INSERT INTO IktSzervEgyseg (SzervNev) VALUES ('Hivatal')"));
        szerv = lastID("SzervID", "IktSzervEgyseg");
        altalanos = konyv("Általános", 2026);
        ep = konyv("ÉP", 2026);
        regi = konyv("Régi", 2025);
        // Group A is marked as own and B is not, while B holds branches of both kinds, so the test
        // of the images can tell the group's mark from the branch's.
        gA = csoport("A", "Általános igazgatás", true);
        gB = csoport("B", "Belügy", false);
        a1 = agazat(gA, "A1", "Szervezet", true);
        b1 = agazat(gB, "B1", "Anyakönyv", true);
        c1 = agazat(gB, "C1", "Hagyaték", false);
        // The code "1B" is chosen with care: it occurs inside "A1B1", where the end of one code
        // meets the start of the next. The statistics test relies on that.
        x1b = agazat(gB, "1B", "Egyéb", true);
        d1 = agazat(gB, "D1", "Építésügy", true);
        jA1 = tetel(a1, "A1-12", "Szervezeti ügyek");
        jB1 = tetel(b1, "B1-01", "Születés");
        jC1 = tetel(c1, "C1-01", "Hagyatéki eljárás");
        j1B = tetel(x1b, "1B-01", "Egyéb ügyek");
        jD1 = tetel(d1, "D1-01", "Építési engedély");
        // An item without a branch, for the case that can't be placed in the tree.
        jNincs = tetel(QVariant(), "X-01", "Ágazat nélküli tétel");
    }

    qint64 konyv(const char *nev, int ev)
    {
        exec(str("INSERT INTO IktIktatoKonyv (IKNev, IKEv, SzervID, Aktiv, IKGyujtoFelsoHatar) VALUES (?, ?, ?, 1, 100)"), {str(nev), ev, szerv});
        const qint64 id = lastID("IktatoKonyvID", "IktIktatoKonyv");
        exec(str("INSERT INTO IktSavok (SavMegnev, SavIktatoKonyv, SavAlsohatar, SzervEgysegID) VALUES ('S', ?, 1, ?)"),
             {id, szerv});
        // Every book gets one band, remembered here by the book's id, so ugy() can put a main
        // number in the band of its book.
        savok[id] = lastID("SavID", "IktSavok");
        return id;
    }

    qint64 csoport(const char *betu, const char *nev, bool sajat, int ev = 2026)
    {
        exec(str("INSERT INTO IktAgazatCsoport (ACBetu, ACNev, ACSajat, Ev, Aktiv) VALUES (?, ?, ?, ?, 1)"),
             {str(betu), str(nev), int(sajat), ev});
        return lastID("AgazatCsoportID", "IktAgazatCsoport");
    }

    qint64 agazat(qint64 cs, const char *kod, const char *nev, bool sajat)
    {
        // The branch's letter is the first character of its code, not the letter of its group:
        // "1B" gets "1" although it stands in group B.
        exec(str("INSERT INTO IktAgazatok (AgazatCsoportID, AGbetu, AGAgazat, AGNev, AGSajat, Aktiv, ev) "
                 "VALUES (?, ?, ?, ?, ?, 1, 2026)"),
             {cs, str(kod).left(1), str(kod), str(nev), int(sajat)});
        return lastID("IktAgazatID", "IktAgazatok");
    }

    qint64 tetel(const QVariant &ag, const char *kod, const char *nev)
    {
        exec(str("INSERT INTO IktIrattariJel (Kod, Ugykorszam, Megnevezes, Aktiv, ev, Bmjel, IktAgazatID) "
                 "VALUES (?, '1', ?, 1, 2026, 0, ?)"),
             {str(kod), str(nev), ag});
        return lastID("ID", "IktIrattariJel");
    }

    // A main number (a collective with gyujto) of the book; its key.
    qint64 ugy(int szam, const char *targy, qint64 book, const QVariant &jel, const QVariant &ag, bool gyujto = false,
               int ev = 2026, bool aktiv = true, const QVariant &kozos = QVariant())
    {
        // The number goes into one of two columns, IFFoszam for a main number and IFFoGyujto for a
        // collective, and the other stays null. A collective also gets no band. The two kinds can
        // therefore share number 1 in the same book.
        exec(str("INSERT INTO IktFoszam (IFFoszam, IFFoGyujto, IFEv, IFIktatoKonyvID, IFSavID, IFSzervEgysegID, IFTargy, "
                 "IFIrattariJel, IFAgazatID, Aktiv, kozosID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {gyujto ? QVariant() : QVariant(szam), gyujto ? QVariant(szam) : QVariant(), ev, book,
              gyujto ? QVariant() : QVariant(savok.value(book)), szerv, str(targy), jel, ag, int(aktiv), kozos});
        return lastID("IktFoszamID", "IktFoszam");
    }

    // Branch first, item second; the expected pairs in the tests, such as a1 with jA1, rely on
    // this order.
    QVariantList oszlopok(qint64 id)
    {
        return {value(str("SELECT IFAgazatID FROM IktFoszam WHERE IktFoszamID = ?"), {id}),
                value(str("SELECT IFIrattariJel FROM IktFoszam WHERE IktFoszamID = ?"), {id})};
    }

    bool postgres() const { return GetParam() == TestDatabase::Engine::PostgreSQL; }

    // A trigger of the fixture that refuses every change of a case's filing item.
    void tiltas()
    {
        // The engines need different statements: PostgreSQL wants a trigger function, the other
        // branch has the refusal in the trigger's body. Both fire before an update that sets
        // IFIrattariJel, so a branch written by the same statement is refused along with the item.
        if (postgres()) {
            exec(str("CREATE FUNCTION proba_tiltas() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                     "RAISE EXCEPTION 'tiltott modositas'; END $$"));
            exec(str("CREATE TRIGGER proba_tiltas BEFORE UPDATE OF IFIrattariJel ON IktFoszam FOR EACH ROW "
                     "EXECUTE FUNCTION proba_tiltas()"));
        } else {
            exec(str("CREATE TRIGGER proba_tiltas BEFORE UPDATE OF IFIrattariJel ON IktFoszam BEGIN "
                     "SELECT RAISE(ABORT, 'tiltott modositas'); END"));
        }
    }

    // Two characters, ">" first and "<" second, 1 for enabled: "10" would mean that a case can be
    // classified but not taken back. It reads the actions, not the buttons.
    static QString gombok(TfrmAgazatiBesorolas &w)
    {
        return QString(w.actInsertElem->isEnabled() ? QLatin1Char('1') : QLatin1Char('0'))
            + (w.actRemoveElem->isEnabled() ? QLatin1Char('1') : QLatin1Char('0'));
    }

    qint64 szerv = 0, altalanos = 0, ep = 0, regi = 0, gA = 0, gB = 0, a1 = 0, b1 = 0, c1 = 0, x1b = 0, d1 = 0;
    qint64 jA1 = 0, jB1 = 0, jC1 = 0, j1B = 0, jD1 = 0, jNincs = 0;
    QMap<qint64, qint64> savok;
};

using AgazatiBesorolasOnBothEnginesTest = AgazatiBontasTest;

// Three ways of being unclassified are listed, of every book; ">" on item "A1-12" writes the
// item and its branch, the case leaves the list and shows on the right.
TEST_P(AgazatiBesorolasOnBothEnginesTest, TheUnclassifiedMainNumbersGoUnderTheChosenItem)
{
    // A converted database keeps item 0 as a row of its own.
    exec(str("INSERT INTO IktIrattariJel (ID, Kod, Megnevezes, Aktiv, ev, Bmjel) VALUES (0, '0', 'Nincs', 1, 2020, 0)"));
    // The first three are unclassified in different ways: no item at all, an item without the
    // case's branch, and item 0 with a branch. The fourth has both and must stay off the left
    // list. The fifth shows that the other book isn't left out.
    const qint64 f1 = ugy(1, "Nincs tétele", altalanos, QVariant(), QVariant());
    const qint64 f2 = ugy(2, "Nincs ágazata", altalanos, jA1, QVariant());
    const qint64 f3 = ugy(3, "Nulla tétel", altalanos, 0, a1);
    const qint64 f4 = ugy(4, "Besorolt", altalanos, jA1, a1);
    const qint64 f5 = ugy(5, "Másik könyv", ep, QVariant(), QVariant());
    ugy(1, "Gyűjtő", altalanos, QVariant(), QVariant(), true);
    // A case of another year, which must not appear in the lists for 2026.
    ugy(6, "Tavalyi", regi, QVariant(), QVariant(), false, 2025);

    // The checks live in a callback that runs while the dialog is open. If the dialog never
    // showed, they would be passed over silently, so this flag is tested at the end.
    bool lefutott = false;
    whenModalShown<TfrmFoszambesorolasa>([&](TfrmFoszambesorolasa &d) {
        lefutott = true;
        EXPECT_EQ(d.windowTitle(), str("Főszámok besorolása ágazatokhoz"));
        EXPECT_EQ(d.lbFaFej->text(), AgazatiBesorolasService::FaFej(AgazatiBesorolasService::Fajta::Foszam));
        EXPECT_FALSE(d.btnInsertAll->isVisible());
        EXPECT_FALSE(d.BtnRemoveAll->isVisible());
        EXPECT_FALSE(d.cbIktatokonyv->isVisible());
        EXPECT_EQ(d.cbEv->currentText(), str("2026"));
        EXPECT_EQ(keys(d.quMaster, "IktFoszamID"), (QList<qint64>{f1, f2, f3, f5}));
        // ">" with rows on the left, on any node; "<" while the item level has rows.
        EXPECT_EQ(gombok(d).left(1), str("1"));

        ASSERT_TRUE(chooseNode(d.RightDBTreeView, {str("A "), str("A1 "), str("A1-12")}));
        EXPECT_EQ(d.RightDBTreeView->currentItem()->text(0), str("A1-12 | Szervezeti ügyek..."));
        EXPECT_EQ(gombok(d), str("11"));
        // The right side goes by the item alone: f2 has item A1-12 but no branch, so it stands on
        // both sides at once.
        EXPECT_EQ(keys(d.quJobb, "IktFoszamID"), (QList<qint64>{f2, f4}));
        ASSERT_TRUE(chooseRowByKeys(d.dbgMaster, d.quMaster, str("IktFoszamID"), f1));
        QTest::mouseClick(d.btnInsert, Qt::LeftButton);

        EXPECT_EQ(oszlopok(f1), (QVariantList{a1, jA1}));
        // The lists are read again after the write: f1 leaves the left and joins the right, and
        // the tree stays on the item that was chosen.
        EXPECT_EQ(keys(d.quMaster, "IktFoszamID"), (QList<qint64>{f2, f3, f5}));
        EXPECT_EQ(keys(d.quJobb, "IktFoszamID"), (QList<qint64>{f1, f2, f4}));
        EXPECT_EQ(d.RightDBTreeView->currentPath(), (QVariantList{gA, a1, jA1}));

        // On a branch node ">" writes nothing.
        ASSERT_TRUE(chooseNode(d.RightDBTreeView, {str("A "), str("A1 ")}));
        // f2 is the useful case to try on a branch node, as its branch is still null; a write
        // would show in that column at once.
        ASSERT_TRUE(chooseRowByKeys(d.dbgMaster, d.quMaster, str("IktFoszamID"), f2));
        QTest::mouseClick(d.btnInsert, Qt::LeftButton);
        EXPECT_TRUE(oszlopok(f2).at(0).isNull());
        EXPECT_TRUE(keys(d.quJobb, "IktFoszamID").isEmpty());
        // The call that opened the dialog returns only when it closes, so each callback ends by
        // pressing this button.
        QTest::mouseClick(d.btnMegsem, Qt::LeftButton);
    });
    ShowFoszambesorolasaDlg(nullptr, m_admin, 2026);
    EXPECT_TRUE(lefutott);
}

// The database refuses the update: its error shows, both columns stay, the list keeps the case.
TEST_P(AgazatiBesorolasOnBothEnginesTest, ARefusedUpdateChangesNeitherColumn)
{
    const qint64 f1 = ugy(1, "Nincs tétele", altalanos, QVariant(), QVariant());
    // Set after the case is stored and before the window opens, so the update made by ">" is the
    // first to meet the trigger.
    tiltas();
    // Two answers are prepared, but exactly one message is expected; a second box would be
    // answered and then fail the count below.
    ScriptedMessageBoxes boxes({IDOK, IDOK});
    whenModalShown<TfrmFoszambesorolasa>([&](TfrmFoszambesorolasa &d) {
        ASSERT_TRUE(chooseNode(d.RightDBTreeView, {str("A "), str("A1 "), str("A1-12")}));
        ASSERT_TRUE(chooseRowByKeys(d.dbgMaster, d.quMaster, str("IktFoszamID"), f1));
        QTest::mouseClick(d.btnInsert, Qt::LeftButton);
        EXPECT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(keys(d.quMaster, "IktFoszamID"), QList<qint64>{f1});
        QTest::mouseClick(d.btnMegsem, Qt::LeftButton);
    });
    ShowFoszambesorolasaDlg(nullptr, m_admin, 2026);
    // Read from the table after the dialog has closed. Both columns are checked, as a half-written
    // pair would leave the case with a branch but no item.
    EXPECT_TRUE(oszlopok(f1).at(0).isNull());
    EXPECT_TRUE(oszlopok(f1).at(1).isNull());
}

using AgazatiBesorolasTest = AgazatiBontasTest;

// Collectives: ">" only on an item node, "<" only there with items, and "<" undoes nothing; a
// year without active groups shows an empty tree and ">" stays disabled.
TEST_P(AgazatiBesorolasTest, CollectivesMoveOnlyFromAnItemNode)
{
    // One collective without a place and one already under B1-01, so both sides have a row. The
    // main number after them must appear on neither.
    const qint64 gy1 = ugy(1, "Gyűjtő egy", altalanos, QVariant(), QVariant(), true);
    const qint64 gy2 = ugy(2, "Gyűjtő kettő", altalanos, jB1, b1, true);
    ugy(3, "Főszám", altalanos, QVariant(), QVariant());
    whenModalShown<TfrmGyujtokbesorolasa>([&](TfrmGyujtokbesorolasa &d) {
        EXPECT_EQ(d.windowTitle(), str("Gyűjtők besorolása ágazatokhoz"));
        EXPECT_EQ(keys(d.quMaster, "IktFoszamID"), QList<qint64>{gy1});
        EXPECT_EQ(d.RightDBTreeView->currentLevel(), 0);
        // There is a collective on the left, yet ">" is off, because the group node is current.
        // The main-number window enables it in the same position.
        EXPECT_EQ(gombok(d), str("00"));
        ASSERT_TRUE(chooseNode(d.RightDBTreeView, {str("B "), str("B1 ")}));
        EXPECT_EQ(gombok(d), str("00"));
        ASSERT_TRUE(chooseNode(d.RightDBTreeView, {str("B "), str("B1 "), str("B1-01")}));
        EXPECT_EQ(gombok(d), str("11"));
        EXPECT_EQ(keys(d.quJobb, "IktFoszamID"), QList<qint64>{gy2});
        // The button is enabled here and still leaves the stored pair as it was; gy2 keeps b1 and
        // jB1.
        QTest::mouseClick(d.btnRemove, Qt::LeftButton);
        EXPECT_EQ(oszlopok(gy2), (QVariantList{b1, jB1}));
        // gy1 moves under the same item, which empties the left list and gives the right one both
        // collectives.
        QTest::mouseClick(d.btnInsert, Qt::LeftButton);
        EXPECT_EQ(oszlopok(gy1), (QVariantList{b1, jB1}));
        EXPECT_TRUE(keys(d.quMaster, "IktFoszamID").isEmpty());
        EXPECT_EQ(keys(d.quJobb, "IktFoszamID"), (QList<qint64>{gy1, gy2}));

        EXPECT_TRUE(chooseByKeys(d.cbEv, str("2025")));
        EXPECT_EQ(d.WindowEv(), 2025);
        // All groups of the fixture belong to 2026, so the tree for 2025 has no node to stand on
        // and neither button can be used.
        EXPECT_EQ(d.RightDBTreeView->topLevelItemCount(), 0);
        EXPECT_EQ(gombok(d), str("00"));
        QTest::mouseClick(d.btnMegsem, Qt::LeftButton);
    });
    ShowGyujtokbesorolasaDlg(nullptr, m_admin, 2026);
}

// Nothing to classify: the main-number window says so once it shows; the book list shows with
// the user's setting. The images: own and other groups and branches.
TEST_P(AgazatiBesorolasTest, AnEmptyListIsToldAndTheImagesFollowOwnership)
{
    // The setting makes the book list visible; in the first test of this window it is hidden. It
    // has to be written before the window is opened.
    SettingsKey::program(programRegistryKeyName())
        .writeBool(ProgramSettingsSection, str("EgyIktatoKonyvLatszodik"), true);
    ScriptedMessageBoxes boxes({IDOK});
    whenModalShown<TfrmFoszambesorolasa>([&](TfrmFoszambesorolasa &d) {
        // The message comes after the window has shown, so the check waits for it and doesn't look
        // just once.
        EXPECT_EVENTUALLY_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(texts(boxes), QStringList{AgazatiBesorolasService::MindenRendben});
        EXPECT_TRUE(d.cbIktatokonyv->isVisible());
        // The two books of 2026; the third one belongs to 2025 and isn't offered.
        EXPECT_EQ(d.cbIktatokonyv->count(), 2);
        // A book only reads the lists again, of every book.
        const qint64 f1 = ugy(1, "Közben iktatva", altalanos, QVariant(), QVariant());
        EXPECT_TRUE(chooseByKeys(d.cbIktatokonyv, str("ÉP")));
        // The case was filed in "Általános" and is listed although "ÉP" is chosen, so in this
        // window the book doesn't narrow the list.
        EXPECT_EQ(keys(d.quMaster, "IktFoszamID"), QList<qint64>{f1});
        using S = AgazatiBesorolasService;
        EXPECT_EQ(TfrmAgazatiBesorolas::NodeKep(d.RightDBTreeView->topLevelItem(0)), S::SajatCsoport);
        EXPECT_EQ(TfrmAgazatiBesorolas::NodeKep(d.RightDBTreeView->topLevelItem(1)), S::MasCsoport);
        ASSERT_TRUE(chooseNode(d.RightDBTreeView, {str("B "), str("C1 ")}));
        // C1 and B1 stand in the same group, which isn't own, and get different images: the
        // branch's own mark decides, not that of its group.
        EXPECT_EQ(TfrmAgazatiBesorolas::NodeKep(d.RightDBTreeView->currentItem()), S::MasAgazat);
        ASSERT_TRUE(chooseNode(d.RightDBTreeView, {str("B "), str("B1 ")}));
        EXPECT_EQ(TfrmAgazatiBesorolas::NodeKep(d.RightDBTreeView->currentItem()), S::SajatAgazat);
        QTest::mouseClick(d.btnMegsem, Qt::LeftButton);
    });
    ShowFoszambesorolasaDlg(nullptr, m_admin, 2026);
    // The collectives' window says nothing.
    whenModalShown<TfrmGyujtokbesorolasa>([&](TfrmGyujtokbesorolasa &d) { QTest::mouseClick(d.btnMegsem, Qt::LeftButton); });
    ShowGyujtokbesorolasaDlg(nullptr, m_admin, 2026);
    // Still the one message from the main-number window, so the collectives' window added none,
    // although it had nothing to classify either.
    EXPECT_EQ(boxes.shown().size(), 1);
}

using UgyiratagazatifelbontasbanOnBothEnginesTest = AgazatiBontasTest;

// From the menu: the year's first book narrows; choosing "ÉP" lists only its cases.
TEST_P(UgyiratagazatifelbontasbanOnBothEnginesTest, TheBookChosenInTheFrameNarrowsTheBrowsingWindow)
{
    exec(str("INSERT INTO SzeUgyfel (UgyfelNev) VALUES ('Kiss Anna')"));
    const qint64 kiss = lastID("UgyfelID", "SzeUgyfel");
    const qint64 f1 = ugy(1, "Alapító okirat", altalanos, jA1, a1, false, 2026, true, kiss);
    // The cases of "ÉP" lie in group B and the one of "Általános" in group A, so the tree alone
    // shows which book is in force.
    const qint64 e1 = ugy(1, "Születési ügy", ep, jB1, b1);
    const qint64 e2 = ugy(2, "Hagyaték", ep, jC1, c1);

    ugy(3, "Tavalyi", regi, jD1, d1, false, 2025);

    auto w = openForm(
        ShowUgyiratagazatifelbontasbanFrm(nullptr, m_admin, 2026, false, UgyiratagazatifelbontasbanService::Cim));
    QApplication::processEvents();
    TFrameEvesIktatokonyv *frame = w->FrameEvesIktatokonyv;
    EXPECT_EQ(w->windowTitle(), str("Irattári tételszerinti bontásban a főszámok"));
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->cbEv->currentText(), str("2026"));
    EXPECT_EQ(frame->cbIktatokonyv->currentText(), str("Általános"));
    EXPECT_EQ(frame->cbIktatokonyv->toolTip(), str("Általános"));
    // The window is for browsing only: all three ways of changing a case are refused.
    EXPECT_FALSE(w->CanInsert());
    EXPECT_FALSE(w->CanModify());
    EXPECT_FALSE(w->CanDelete());
    // The first book's cases; the group node stands first.
    EXPECT_EQ(branchTexts(w->DBMasterTreeView), QStringList{str("A1 Szervezet")});
    ASSERT_TRUE(chooseNode(w->DBMasterTreeView, {str("A ")}));
    EXPECT_EQ(keys(w->quMaster, "IktFoszamID"), QList<qint64>{f1});
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, str("IktFoszamID"), f1));
    // The first 12 characters are the name with the space, comma and space that follow it. What
    // comes after them isn't compared.
    EXPECT_EQ(w->quMaster->fieldByName(str("Ugyfel"))->asString().left(12), str("Kiss Anna , "));
    EXPECT_EQ(w->dbgMaster->model()->headerData(0, Qt::Horizontal).toString(), str("Főszám"));
    EXPECT_EQ(w->dbgMaster->model()->headerData(1, Qt::Horizontal).toString(), str("Ügyfél"));
    EXPECT_EQ(w->dbgMaster->model()->headerData(2, Qt::Horizontal).toString(), str("Tárgy"));
    // The mouse over the client's cell shows its whole text.
    const QRect cella = w->dbgMaster->visualRect(w->dbgMaster->model()->index(0, 1));
    // The help event is sent directly to the viewport with the centre of the cell in row 0, column
    // 1. That avoids waiting for the pointer to rest there.
    QHelpEvent sugo(QEvent::ToolTip, cella.center(), w->dbgMaster->viewport()->mapToGlobal(cella.center()));
    QApplication::sendEvent(w->dbgMaster->viewport(), &sugo);
    EXPECT_EQ(QToolTip::text(), w->quMaster->fieldByName(str("Ugyfel"))->asString());

    // "ÉP": its groups, branches and cases only.
    EXPECT_TRUE(chooseByKeys(frame->cbIktatokonyv, str("ÉP")));
    EXPECT_EQ(frame->cbIktatokonyv->toolTip(), str("ÉP"));
    EXPECT_EQ(w->KonyvID(), ep);
    EXPECT_EQ(branchTexts(w->DBMasterTreeView), (QStringList{str("B1 Anyakönyv"), str("C1 Hagyaték")}));
    ASSERT_TRUE(chooseNode(w->DBMasterTreeView, {str("B ")}));
    // A group node lists the cases of all its branches; the two checks that follow go down to one
    // branch and to one item, with one case each.
    EXPECT_EQ(keys(w->quMaster, "IktFoszamID"), (QList<qint64>{e1, e2}));
    ASSERT_TRUE(chooseNode(w->DBMasterTreeView, {str("B "), str("C1 ")}));
    EXPECT_EQ(keys(w->quMaster, "IktFoszamID"), QList<qint64>{e2});
    ASSERT_TRUE(chooseNode(w->DBMasterTreeView, {str("B "), str("B1 "), str("B1-01")}));
    EXPECT_EQ(keys(w->quMaster, "IktFoszamID"), QList<qint64>{e1});

    // 2025: its first book, the branch of its case.
    EXPECT_TRUE(chooseByKeys(frame->cbEv, str("2025")));
    EXPECT_EQ(w->WindowEv(), 2025);
    EXPECT_EQ(frame->cbIktatokonyv->currentText(), str("Régi"));
    EXPECT_EQ(w->KonyvID(), regi);
    // The case of 2025 was filed under D1, whose group belongs to 2026. The tree for 2025
    // therefore stays empty, though the book has a case.
    EXPECT_EQ(w->DBMasterTreeView->topLevelItemCount(), 0);
}

// From the statistics (mode 1 with a book and a condition): every book's cases, the frame
// hidden; the statistics' branch list "A1B1" + "C1" keeps the branches whose code occurs in it;
// an inactive case or another year's makes no node; OK hands back the current case.
TEST_P(UgyiratagazatifelbontasbanOnBothEnginesTest, TheStatisticsBranchListConditionKeepsTheBranchesItNames)
{
    const qint64 f1 = ugy(1, "Alapító okirat", altalanos, jA1, a1);
    const qint64 e1 = ugy(1, "Születési ügy", ep, jB1, b1);
    const qint64 e2 = ugy(2, "Hagyaték", ep, jC1, c1);
    const qint64 f2 = ugy(2, "Egyéb", altalanos, j1B, x1b);
    ugy(3, "Törölt", altalanos, jD1, d1, false, 2026, false);
    ugy(3, "Tavalyi", regi, jD1, d1, false, 2025);
    // The value 2 matches the number of list rows that follow, agazatok1 and agazatok2.
    exec(str("INSERT INTO IktStatisztikaExcelparameter (Ev, Parameter, valueint) VALUES (2026, 'listagazatcsoportok', 2)"));
    exec(str("INSERT INTO IktStatisztikaExcelparameter (Ev, Parameter, Valuestr) VALUES (2026, 'agazatok1', 'A1B1'), "
             "(2026, 'agazatok2', 'C1')"));
    UgyiratagazatifelbontasbanService service(conn());
    const QString lista = service.StatisztikaiAgazatLista(2026);
    // The parts are joined without a separator, "A1B1" and "C1" giving "A1B1C1". A year without
    // parameters gives an empty list.
    EXPECT_EQ(lista, str("A1B1C1"));
    EXPECT_EQ(service.StatisztikaiAgazatLista(2025), QString());

    using S = UgyiratagazatifelbontasbanService;
    // The key goes in as 0 and is filled by the dialog when OK is pressed.
    QVariant key = 0;
    QStringList agak;
    QList<qint64> csoportB;
    // Starts as true so that the check for false below also proves that the callback ran.
    bool kereten = true;
    whenModalShown<TfrmUgyiratagazatifelbontasban>([&](TfrmUgyiratagazatifelbontasban &d) {
        kereten = d.FrameEvesIktatokonyv->isVisible();
        agak = branchTexts(d.DBMasterTreeView);
        ASSERT_TRUE(chooseNode(d.DBMasterTreeView, {str("B ")}));
        csoportB = keys(d.quMaster, "IktFoszamID");
        ASSERT_TRUE(chooseRowByKeys(d.dbgMaster, d.quMaster, str("IktFoszamID"), e2));
        QTest::mouseClick(d.btnOK, Qt::LeftButton);
    });
    // The book "ÉP" is passed but has no effect in this mode: the tree also shows A1 and 1B, whose
    // cases are in "Általános".
    EXPECT_EQ(ShowUgyiratagazatifelbontasbanDlg(nullptr, m_admin, key, str("Statisztikában szereplő ügyiratok"),
                                                S::AgazatListaFeltetel(Dialect::of(conn()), lista, true), ep,
                                                S::Statisztika, 2026),
              IDOK);
    EXPECT_FALSE(kereten);
    // Codes are looked up as parts of the joined text: "1B" is found in "A1B1C1" across the border
    // of A1 and B1, so its branch is kept. D1 doesn't occur in it.
    EXPECT_EQ(agak, (QStringList{str("A1 Szervezet"), str("1B Egyéb"), str("B1 Anyakönyv"), str("C1 Hagyaték")}));
    EXPECT_EQ(csoportB, (QList<qint64>{e1, e2, f2}));
    EXPECT_EQ(key.toLongLong(), e2);

    // The cases outside the list; one branch's cases.
    whenModalShown<TfrmUgyiratagazatifelbontasban>([&](TfrmUgyiratagazatifelbontasban &d) {
        agak = branchTexts(d.DBMasterTreeView);
        QTest::mouseClick(d.btnMegsem, Qt::LeftButton);
    });
    key = 0;
    ShowUgyiratagazatifelbontasbanDlg(nullptr, m_admin, key, str("Statisztikában nem szereplő ügyiratok"),
                                      S::AgazatListaFeltetel(Dialect::of(conn()), lista, false), 0, S::Statisztika, 2026);
    // D1 is the one branch with cases that isn't in the list, but one of those cases is inactive
    // and the other is of 2025, so no node is made. The variable held four texts from the dialog
    // before, so an empty result also shows that this callback ran.
    EXPECT_EQ(agak, QStringList());
    QList<qint64> agazatA;
    whenModalShown<TfrmUgyiratagazatifelbontasban>([&](TfrmUgyiratagazatifelbontasban &d) {
        agak = branchTexts(d.DBMasterTreeView);
        // branchTexts has left group A current, so these are the cases of that group, narrowed by
        // the condition to branch A1.
        agazatA = keys(d.quMaster, "IktFoszamID");
        QTest::mouseClick(d.btnMegsem, Qt::LeftButton);
    });
    ShowUgyiratagazatifelbontasbanDlg(nullptr, m_admin, key, str("Szervezet ágazathoz tartozó ügyiratok"),
                                      S::AgazatFeltetel(a1), altalanos, S::Statisztika, 2026);
    EXPECT_EQ(agak, QStringList{str("A1 Szervezet")});
    EXPECT_EQ(agazatA, QList<qint64>{f1});
}

// A case whose filing item has no branch makes no node; it is listed while none is selected.
TEST_P(UgyiratagazatifelbontasbanOnBothEnginesTest, ACaseWithoutBranchIsListedOnlyWithoutANode)
{
    const qint64 fNincs = ugy(1, "Ágazat nélkül", altalanos, jNincs, QVariant());
    // A condition is a piece of SQL with its named values. It refers to the case table as F, so it
    // depends on that alias in the statement it is added to.
    const UgyiratFeltetel csakEz{str("F.IFIrattariJel = :kfJel"), {{str("kfJel"), jNincs}}};
    QList<qint64> lista;
    // A count can't be -1, so a callback that didn't run can't pass for an empty tree.
    int csomopontok = -1;
    whenModalShown<TfrmUgyiratagazatifelbontasban>([&](TfrmUgyiratagazatifelbontasban &d) {
        csomopontok = d.DBMasterTreeView->topLevelItemCount();
        lista = keys(d.quMaster, "IktFoszamID");
        QTest::mouseClick(d.btnMegsem, Qt::LeftButton);
    });
    QVariant key = 0;
    ShowUgyiratagazatifelbontasbanDlg(nullptr, m_admin, key, str("Próba"), csakEz, 0,
                                      UgyiratagazatifelbontasbanService::Statisztika, 2026);
    EXPECT_EQ(csomopontok, 0);
    EXPECT_EQ(lista, QList<qint64>{fNincs});

    // With a node of another case it is gone.
    const qint64 f1 = ugy(2, "Alapító okirat", altalanos, jA1, a1);
    whenModalShown<TfrmUgyiratagazatifelbontasban>([&](TfrmUgyiratagazatifelbontasban &d) {
        csomopontok = d.DBMasterTreeView->topLevelItemCount();
        lista = keys(d.quMaster, "IktFoszamID");
        QTest::mouseClick(d.btnMegsem, Qt::LeftButton);
    });
    // The condition is empty now, so both cases meet it. The tree has a node this time, and the
    // case without a branch drops out of the list because no node can cover it.
    ShowUgyiratagazatifelbontasbanDlg(nullptr, m_admin, key, str("Próba"), UgyiratFeltetel(), 0,
                                      UgyiratagazatifelbontasbanService::Statisztika, 2026);
    EXPECT_EQ(csomopontok, 1);
    EXPECT_EQ(lista, QList<qint64>{f1});
}

// The book and node rules as the statements' values.
TEST(UgyiratagazatifelbontasbanRulesTest, TheBookNarrowsOnlyInModeZeroAndOnlyTheNodesLevelTests)
{
    using S = UgyiratagazatifelbontasbanService;
    // Writes the parameters as "name=value" in their order, so one text comparison covers names,
    // values and sequence. This suite needs no database.
    const auto ertekek = [](const QList<Param> &params) {
        QStringList out;
        for (const Param &p : params)
            out << p.name + QLatin1Char('=') + p.value.toString();
        return out.join(QLatin1Char(' '));
    };
    // mod1=0 means that the book is tested and 1 that it isn't. Book 7 counts only in browsing
    // mode; in the same mode without a book, or in statistics mode, the id is passed as 0 and the
    // test is off.
    EXPECT_EQ(ertekek(S::KonyvParameterek(S::Bongeszo, 7)), str("mod1=0 iktatokonyvid=7"));
    EXPECT_EQ(ertekek(S::KonyvParameterek(S::Bongeszo, 0)), str("mod1=1 iktatokonyvid=0"));
    EXPECT_EQ(ertekek(S::KonyvParameterek(S::Statisztika, 7)), str("mod1=1 iktatokonyvid=0"));
    EXPECT_EQ(ertekek(S::CsomopontParameterek({})),
              str("AgazatCsoportID=0 tree1=1 IktAgazatID=0 tree2=1 ID=0 tree3=1"));
    EXPECT_EQ(ertekek(S::CsomopontParameterek({5})),
              str("AgazatCsoportID=5 tree1=0 IktAgazatID=0 tree2=1 ID=0 tree3=1"));
    // The path holds the group, branch and item ids from the top. The ids above the node are
    // passed too, but only the deepest level has its switch at 0: for {5, 6} the group 5 is given
    // with tree1=1 and the branch 6 is tested with tree2=0.
    EXPECT_EQ(ertekek(S::CsomopontParameterek({5, 6})),
              str("AgazatCsoportID=5 tree1=1 IktAgazatID=6 tree2=0 ID=0 tree3=1"));
    EXPECT_EQ(ertekek(S::CsomopontParameterek({5, 6, 7})),
              str("AgazatCsoportID=5 tree1=1 IktAgazatID=6 tree2=1 ID=7 tree3=0"));
}

// A parameterised suite runs only once it is instantiated, and that goes by suite name, so each
// alias of the fixture needs its own line. The plain rules test needs none.
KALVORA_DB_TEST_SUITE(AgazatiBesorolasOnBothEnginesTest);
KALVORA_WINDOW_TEST_SUITE(AgazatiBesorolasTest);
KALVORA_DB_TEST_SUITE(UgyiratagazatifelbontasbanOnBothEnginesTest);
