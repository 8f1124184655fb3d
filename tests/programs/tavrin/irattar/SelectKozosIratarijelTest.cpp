// The local filing plan chooser over a central plan of 2026: group A with branch A1 (three items
// that apply to kind V, one that does not) and branch A2 (one item), disposal codes "HB" (10
// years) and "5" (5 years). Choosing and clearing, the kind refresh, the button rules, making
// the plan (also when the database refuses), deleting it and the two reports.

#include "tests/programs/tavrin/irattar/IrattarTestSupport.h"

#include "database/Routines.h"
#include "registry/model/numbering/IktatoRoutines.h"
#include "platform/settings/SettingsKey.h"
#include "registry/ui/base/LevelTree.h"
#include "registry/ui/archive/Leveltarikod.h"
#include "registry/ui/archive/SelectKozosIratarijel.h"
#include "registry/model/archive/SelectKozosIratarijelService.h"
#include "tests/support/TestPdf.h"
#include "tests/support/TestGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTemporaryDir>

using namespace irattartest;

namespace {

// Builds a small central plan, opens the chooser window on it and checks that its actions show up
// in the Kijelol flags, the two trees and the tables of the local plan. The choices live in the
// database, so the tests also set them by UPDATE, and the window and the service work from the
// same rows. The kind must be in the settings before a window opens, and the answers to the
// message boxes must be scripted before an action is triggered. This constant is the kind the
// fixture stores, called V in the tests.
constexpr int VarosiTipus = 5;

// Lists the tree three levels deep, with two more blanks of indent per level: group, branch, item.
// loadChildren has to come before childCount, because nodes get their children on demand and an
// unloaded one would look empty.
QStringList nodeTexts(LevelTree *tree)
{
    QStringList out;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *g = tree->topLevelItem(i);
        out << g->text(0);
        tree->loadChildren(g);
        for (int j = 0; j < g->childCount(); ++j) {
            QTreeWidgetItem *b = g->child(j);
            out << str("  ") + b->text(0);
            tree->loadChildren(b);
            for (int k = 0; k < b->childCount(); ++k)
                out << str("    ") + b->child(k)->text(0);
        }
    }
    return out;
}

// Joins the lines into one string, so that a failed comparison prints both trees line by line
// instead of one long list.
std::string sorok(const QStringList &l)
{
    return l.join(u'\n').toStdString();
}

// Searches level by level and loads the children as it goes, so the item need not have been opened
// before. The nearest level wins: "A2 " finds the branch, and the blank keeps it from matching an
// item such as A20110. Gives nullptr when nothing matches.
QTreeWidgetItem *nodeOf(LevelTree *tree, const QString &prefix)
{
    QList<QTreeWidgetItem *> todo;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        todo << tree->topLevelItem(i);
    while (!todo.isEmpty()) {
        QTreeWidgetItem *n = todo.takeFirst();
        if (n->text(0).startsWith(prefix))
            return n;
        tree->loadChildren(n);
        for (int i = 0; i < n->childCount(); ++i)
            todo << n->child(i);
    }
    return nullptr;
}

} // namespace

TEST(SelectKozosIratarijelServiceTest, ButtonRulesNeverEnableOk)
{
    using S = SelectKozosIratarijelService;
    // okTiltas is a one-way flag: true disables OK, false leaves it as it is and does not enable
    // it.
    struct Eset {
        S::Valasztas v;
        bool mindJobbra, mindBalra, keszites, okTiltas;
    };
    // The numbers are the chosen applicable items, the applicable ones still left, and all chosen
    // ones. "Mind >" needs something left, "< Mind" a chosen applicable item, and making the plan
    // any choice at all. In the last row 0, 2, 1 therefore allows the plan but not "< Mind". OK is
    // spared just in the row where everything applicable is chosen.
    const Eset esetek[] = {
        {{0, 0, 0}, false, false, false, true}, // nothing in the year
        {{0, 3, 0}, true, false, false, true}, // nothing chosen
        {{2, 1, 2}, true, true, true, true}, // one applicable left: the plan can still be made
        {{3, 0, 3}, false, true, true, false}, // all chosen
        {{0, 2, 1}, true, false, true, true}, // only a choice that does not apply
    };
    for (const Eset &e : esetek) {
        const S::Gombok g = S::Engedelyezes(e.v);
        SCOPED_TRACE(testing::Message() << e.v.valasztott << "/" << e.v.nemValasztott << "/" << e.v.osszes);
        EXPECT_EQ(g.mindJobbra, e.mindJobbra);
        EXPECT_EQ(g.mindBalra, e.mindBalra);
        EXPECT_EQ(g.keszites, e.keszites);
        EXPECT_EQ(g.okTiltas, e.okTiltas);
    }
    // The two numbers are the return code and the routine's own value, joined by ".-". The failing
    // run further down produces the same 5 and 7.
    EXPECT_EQ(S::Hiba(5, 7), str("Hibás adatbázis művelet.\rHibaszám: 5.-7"));
    EXPECT_EQ(S::Kesz(2026), str("A 2026 évi irattári terv elkészült."));
    EXPECT_EQ(S::TorlesTiltott(2008), str("2008 évi  irattári tételeket nem lehet törölni !"));
    EXPECT_EQ(S::UgyiratKerdes(2026, 40),
              str("2026 évben 40 ügyiratnak van irattári tétele. Még mindig szeretné törölni az irattári tételeket ?"));
}

class SelectKozosIratarijelTest : public IrattarTest {
protected:
    void SetUp() override
    {
        IrattarTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Replaces the disposal codes so that the years in the item codes are known: item 101 with
        // "HB" becomes A10110, item 102 with "5" becomes A1025.
        exec(str("DELETE FROM IKTkselejtido"));
        exec(str("INSERT INTO IKTkselejtido (kod, Megnevezes, ev, honap, nap) VALUES ('HB', 'Tíz év', 10, 0, 0), "
                 "('5', 'Öt év', 5, 0, 0)"));
        const qint64 a = kozpontiCsoport(2026, "A", "Általános");
        a1 = kozpontiAgazat(a, "A", 1, "Szervezet");
        a2 = kozpontiAgazat(a, "A", 2, "Gazdálkodás");
        tetel(a1, "101", "Képviselő-testületi ülések jegyzőkönyvei", "HB");
        tetel(a1, "102", "Rendeletek", "5");
        tetel(a1, "103", "Határozatok", "5");
        tetel(a1, "104", "Megyei ügyek", "-");
        tetel(a2, "201", "Költségvetés", "HB");
        // Written here because a new window takes its kind from the settings; the tests that open
        // one count on kind V without choosing it.
        SettingsKey::program(programRegistryKeyName())
            .writeInteger(str("Classes\\TfrmSelectKozosIratarijel/Settings"), str("Defaultonkmtipus"), VarosiTipus);
    }

    // The hook is a static member, so a replacement left in it would also run in the tests that
    // follow.
    void TearDown() override
    {
        SelectKozosIratarijelService::GeneralasTorzs = nullptr; // a case may have put a stand-in in its place
        IrattarTest::TearDown();
    }

    // The item gets '5' for kind I, so it applies there, while varosi is its code for kind V and
    // "-" means that it does not apply. Aktualis is left unset and Kijelol starts at 0, so a
    // current code or a choice seen later was put there by the test or the window.
    void tetel(qint64 ag, const char *szam, const char *nev, const char *varosi)
    {
        exec(str("INSERT INTO IktIrattariJelkozos (IktAgazatID, ACBetu, ugykorszam, Megnevezes, I_Megyei, V_Varosi, "
                 "Ev, AGagazat, Aktiv, Kijelol) VALUES (?, 'A', ?, ?, '5', ?, 2026, 'A1', 1, 0)"),
             {ag, str(szam), str(nev), str(varosi)});
    }

    FormPtr<TfrmSelectKozosIratarijel> open(int ev = 2026)
    {
        auto *w = CreateForm<TfrmSelectKozosIratarijel>(nullptr, m_admin, 0, FormStyleModal, ev);
        w->SetDialogMode();
        return FormPtr<TfrmSelectKozosIratarijel>(w);
    }

    // The condition goes into the statement as it stands, so it must be valid SQL. Without one,
    // the chosen items are counted whether they apply to the kind or not.
    int valasztott(const char *feltetel = "1 = 1")
    {
        return value(str("SELECT COUNT(*) FROM IktIrattariJelkozos WHERE Kijelol = 1 AND %1").arg(str(feltetel)))
            .toInt();
    }

    // The size of the local plan of the year as items, branches and groups. {2, 2, 1} is the plan
    // made from items 101 and 201, and {0, 0, 0} means there is none.
    QList<int> terv(int ev)
    {
        return {value(str("SELECT COUNT(*) FROM IktIrattariJel WHERE ev = ?"), {ev}).toInt(),
                value(str("SELECT COUNT(*) FROM IktAgazatok WHERE ev = ?"), {ev}).toInt(),
                value(str("SELECT COUNT(*) FROM IktAgazatCsoport WHERE Ev = ?"), {ev}).toInt()};
    }

    qint64 a1 = 0, a2 = 0;
};

using SelectKozosIratarijelOnBothEnginesTest = SelectKozosIratarijelTest;

TEST_P(SelectKozosIratarijelOnBothEnginesTest, TheTreesShowTheApplicableItemsAndMoveThem)
{
    // Opening is enough to bring the items to kind V: tetel leaves Aktualis unset, and the check
    // below already finds "HB" in it for item 101.
    auto w = open();
    EXPECT_EQ(w->windowTitle(), str("Központi irattári jelek kiválasztása"));
    EXPECT_EQ(w->Onkmtipus(), VarosiTipus);
    EXPECT_TRUE(w->cbKellLt->isChecked());
    EXPECT_EQ(w->cbEv->currentText(), str("2026"));
    EXPECT_TRUE(w->actMegsem->isVisible());
    EXPECT_FALSE(w->Actexit->isVisible());
    // Kind V: "101" keeps its code for ten years and the transfer code is empty.
    EXPECT_EQ(value(str("SELECT Aktualis FROM IktIrattariJelkozos WHERE ugykorszam = '101'")).toString(), str("HB"));
    // An item shows its code and its name cut to 16 characters, with dots added even to a short
    // name. The years come from the disposal code, "HB" giving 10. Item 104 is missing because it
    // does not apply to kind V.
    EXPECT_EQ(sorok(nodeTexts(w->LeftDBTreeView)),
              sorok(QStringList{str("A Általános"), str("  A1 Szervezet"), str("    A10110 | Képviselő-testül..."),
                                str("    A1025 | Rendeletek..."), str("    A1035 | Határozatok..."),
                                str("  A2 Gazdálkodás"), str("    A20110 | Költségvetés...")}));
    // Groups and branches stay in the tree without items, so both sides show the same frame from
    // the start.
    EXPECT_EQ(sorok(nodeTexts(w->RightDBTreeView)),
              sorok(QStringList{str("A Általános"), str("  A1 Szervezet"), str("  A2 Gazdálkodás")}));
    // The full name of the current item under the tree.
    ASSERT_TRUE(chooseItemByKeys(w->LeftDBTreeView, nodeOf(w->LeftDBTreeView, str("A10110"))));
    EXPECT_EQ(w->Lbleftfoottext->text(), str("Képviselő-testületi ülések jegyzőkönyvei"));
    EXPECT_TRUE(w->actoneselectleft->isEnabled());
    EXPECT_FALSE(w->actoneselectright->isEnabled());
    EXPECT_TRUE(w->actLeftallselectcaption->isEnabled());
    EXPECT_FALSE(w->ActallselectRightcap->isEnabled());
    EXPECT_FALSE(w->ActIrattariterv->isEnabled());
    EXPECT_FALSE(w->actOk->isEnabled());

    // ">" moves the one item.
    w->actoneselectleft->trigger();
    // One item chosen and three left: this is enough to make the plan, and both "Mind" directions
    // are now possible.
    EXPECT_EQ(valasztott("ugykorszam = '101'"), 1);
    EXPECT_TRUE(w->ActIrattariterv->isEnabled());
    EXPECT_TRUE(w->ActallselectRightcap->isEnabled());
    // "Mind >" moves the applicable ones only.
    w->actLeftallselectcaption->trigger();
    // The four are 101, 102, 103 and 201; item 104 stays out because it does not apply.
    EXPECT_EQ(valasztott(), 4);
    EXPECT_EQ(valasztott("ugykorszam = '104'"), 0);
    EXPECT_EQ(sorok(nodeTexts(w->LeftDBTreeView)),
              sorok(QStringList{str("A Általános"), str("  A1 Szervezet"), str("  A2 Gazdálkodás")}));
    EXPECT_FALSE(w->actLeftallselectcaption->isEnabled());
    EXPECT_FALSE(w->actOk->isEnabled()); // once disabled, for the window's life
    // Choosing kind V again clears every choice of the year.
    w->OnkmtipusValasztas(VarosiTipus);
    // The kind is the one already set, so the clearing comes with the choosing and not with a
    // change of kind.
    EXPECT_EQ(valasztott(), 0);
    // "< Mind" clears also the item that does not apply.
    exec(str("UPDATE IktIrattariJelkozos SET Kijelol = 1 WHERE ugykorszam = '104'"));
    w->actLeftallselectcaption->trigger();
    // The four applicable items and 104, which the UPDATE marked by hand, make five.
    EXPECT_EQ(valasztott(), 5);
    w->ActallselectRightcap->trigger();
    EXPECT_EQ(valasztott(), 0);
    // "> >" and "< <" by the current branch.
    ASSERT_TRUE(chooseItemByKeys(w->LeftDBTreeView, nodeOf(w->LeftDBTreeView, str("A2 "))));
    // Branch A2 has one item, so a count of 1 shows that the items of A1 were left alone.
    w->actallselectleft->trigger();
    EXPECT_EQ(valasztott(), 1);
    // Moving back works from the current node of the right tree, so the branch has to be chosen
    // there as well.
    ASSERT_TRUE(chooseItemByKeys(w->RightDBTreeView, nodeOf(w->RightDBTreeView, str("A2 "))));
    EXPECT_TRUE(w->actallseleftright->isEnabled());
    w->actallseleftright->trigger();
    EXPECT_EQ(valasztott(), 0);
}

TEST_P(SelectKozosIratarijelOnBothEnginesTest, MakingThePlanOnceAndAFailingRun)
{
    // The choice is made before the window opens, so the window starts with it and can make the
    // plan at once.
    exec(str("UPDATE IktIrattariJelkozos SET Kijelol = 1 WHERE ugykorszam IN ('101', '201')"));
    auto w = open();
    EXPECT_TRUE(w->ActIrattariterv->isVisible());
    EXPECT_FALSE(w->ActIrattaritervTorles->isVisible());
    EXPECT_FALSE(w->ActTetelLista->isEnabled());
    {
        // The answers are used in the order of the questions. A single "No" must end the run with
        // no further message and no rows.
        ScriptedMessageBoxes boxes({IDNO});
        w->ActIrattariterv->trigger();
        EXPECT_EQ(shownTexts(boxes), QStringList{SelectKozosIratarijelService::KeszitesKerdes});
        EXPECT_EQ(terv(2026), (QList<int>{0, 0, 0}));
    }
    {
        ScriptedMessageBoxes boxes({IDYES, IDOK});
        w->ActIrattariterv->trigger();
        EXPECT_EQ(
            shownTexts(boxes),
            (QStringList{SelectKozosIratarijelService::KeszitesKerdes, str("A 2026 évi irattári terv elkészült.")}));
    }
    // Items 101 and 201 lie in two branches of the one group: two items, two branches, one group.
    // Branches and groups are made along with the items that need them.
    EXPECT_EQ(terv(2026), (QList<int>{2, 2, 1}));
    EXPECT_EQ(value(str("SELECT COUNT(*) FROM IktIrattariJel WHERE ev = 2026 AND Bmjel = 1")).toInt(), 2);
    EXPECT_EQ(value(str("SELECT Kod FROM IktIrattariJel WHERE Ugykorszam = '101'")).toString(), str("A10110"));
    // The two actions take turns: once the year has a plan, it can be deleted but not made again,
    // and the lists become available.
    EXPECT_FALSE(w->ActIrattariterv->isVisible());
    EXPECT_TRUE(w->ActIrattaritervTorles->isVisible());
    EXPECT_TRUE(w->ActTetelLista->isEnabled());
    EXPECT_TRUE(w->ActUgyiratok->isVisible());
    // Again: nothing new.
    {
        ScriptedMessageBoxes boxes({IDYES, IDOK});
        // The action is hidden by now, so its handler is called directly. A second run still
        // reports success but must not double the rows.
        w->IrattaritervExecute();
    }
    EXPECT_EQ(terv(2026), (QList<int>{2, 2, 1}));

    // The database refuses half-way: the error with both numbers, no success, 2026 unchanged.
    SelectKozosIratarijelService::GeneralasTorzs = [](RoutineCall &c, int, int, int) {
        // The replacement does damage first and then fails, with 7 as the routine's value and 5 as
        // its return code. The plan can still be complete afterwards only if the service undoes
        // the DELETE.
        c.exec(str("DELETE FROM IktIrattariJel WHERE ev = 2026"));
        c.result().columns = QStringList{str("retval")};
        c.result().rows = {QVariantList{7}};
        return 5;
    };
    {
        ScriptedMessageBoxes boxes({IDYES, IDOK});
        w->IrattaritervExecute();
        // An ASSERT, because the next line reads the second message and would run past the list if
        // there were fewer.
        ASSERT_EQ(boxes.shown().size(), 2);
        EXPECT_EQ(boxes.shown().at(1).text, str("Hibás adatbázis művelet.\rHibaszám: 5.-7"));
    }
    EXPECT_EQ(terv(2026), (QList<int>{2, 2, 1}));
    EXPECT_TRUE(w->ActIrattaritervTorles->isVisible());
}

TEST_P(SelectKozosIratarijelOnBothEnginesTest, DeletingAPlanAsksOffersTheReportAndKeepsTheUsedItems)
{
    exec(str("UPDATE IktIrattariJelkozos SET Kijelol = 1 WHERE ugykorszam IN ('101', '201')"));
    // The plan is made through the service, without a window, so the windows opened below find it
    // ready.
    ASSERT_EQ(SelectKozosIratarijelService(conn()).Generalas(2026, m_admin).r, 0);
    // Item 101 is the one the cases will use; 201 stays unused, so the deletion has one item to
    // keep and one to remove.
    const qint64 hasznalt = value(str("SELECT ID FROM IktIrattariJel WHERE Ugykorszam = '101'")).toLongLong();
    // The unit, the register book and the number band are there for the case rows below, which
    // refer to all three.
    exec(str("INSERT INTO IktSzervEgyseg (SzervNev) VALUES ('Titkárság')"));
    const qint64 szerv = lastID("SzervID", "IktSzervEgyseg");
    exec(str("INSERT INTO IktIktatoKonyv (IKKod, IKNev, IKEv, SzervID) VALUES ('PH', 'Könyv', 2026, ?)"), {szerv});
    const qint64 konyv = lastID("IktatoKonyvID", "IktIktatoKonyv");
    exec(str("INSERT INTO IktSavok (SavMegnev, SavIktatoKonyv, SavAlsohatar, SavKovetkezo, SzervEgysegID) "
             "VALUES ('Sáv', ?, 1, 1, ?)"),
         {konyv, szerv});
    const qint64 sav = lastID("SavID", "IktSavok");
    const QVariant agazat = value(str("SELECT IktAgazatID FROM IktIrattariJel WHERE ID = ?"), {hasznalt});
    // The number of cases appears in the question, so 40 here must agree with the texts expected
    // below. The cases carry both the item and its branch, as the deletion treats the two
    // differently.
    for (int i = 1; i <= 40; ++i)
        exec(str("INSERT INTO IktFoszam (IFFoszam, IFEv, IFIktatoKonyvID, IFSavID, IFSzervEgysegID, IFTargy, "
                 "IFAgazatID, IFIrattariJel) VALUES (?, 2026, ?, ?, ?, 'Ügy', ?, ?)"),
             {i, konyv, sav, szerv, agazat, hasznalt});
    using S = SelectKozosIratarijelService;

    // A year before 2010 is refused after the first question.
    {
        // No plan of 2008 exists, so the handler is called directly. The refusal comes before the
        // cases are counted: no second question appears.
        auto w = open(2008);
        ScriptedMessageBoxes boxes({IDYES, IDOK});
        w->IrattaritervTorlesExecute();
        EXPECT_EQ(shownTexts(boxes),
                  (QStringList{S::TorlesKerdes(2008), str("2008 évi  irattári tételeket nem lehet törölni !")}));
    }
    auto w = open();
    ASSERT_TRUE(w->ActIrattaritervTorles->isVisible());
    // "No" to the count question changes nothing.
    {
        // "Yes" to the deletion and "No" at the count, the last point checked here where the plan
        // must still be whole.
        ScriptedMessageBoxes boxes({IDYES, IDNO});
        w->ActIrattaritervTorles->trigger();
        EXPECT_EQ(shownTexts(boxes), (QStringList{S::TorlesKerdes(2026), S::UgyiratKerdes(2026, 40)}));
        EXPECT_EQ(terv(2026), (QList<int>{2, 2, 1}));
    }
    // The presenter has to be in place before the deletion starts, because the report is shown in
    // the middle of it and is caught here as a file.
    QTemporaryDir dir;
    testpdf::PdfPresenter presenter(dir.path());
    {
        // The answers are yes to deleting, to going on despite the 40 cases, to the report and to
        // keeping the used items, then OK on the closing message.
        ScriptedMessageBoxes boxes({IDYES, IDYES, IDYES, IDYES, IDOK});
        w->ActIrattaritervTorles->trigger();
        EXPECT_EQ(shownTexts(boxes),
                  (QStringList{S::TorlesKerdes(2026), S::UgyiratKerdes(2026, 40), S::NyomtatasKerdes(2026),
                               S::MegtartasKerdes(2026), str("A 2026 évi irattári terv törlésre került.")}));
    }
    ASSERT_EQ(presenter.files.size(), 1);
    EXPECT_TRUE(presenter.text().contains(str("Iktatás éve: 2026")));
    // Item 101 remains because cases use it; item 201, both branches and the group are gone.
    EXPECT_EQ(terv(2026), (QList<int>{1, 0, 0}));
    // The kept item loses its branch, since that row no longer exists. The cases are cleared in
    // the same way but still point to the item, which is why it had to be kept.
    EXPECT_TRUE(value(str("SELECT IktAgazatID FROM IktIrattariJel WHERE ID = ?"), {hasznalt}).isNull());
    EXPECT_EQ(
        value(str("SELECT COUNT(*) FROM IktFoszam WHERE IFIrattariJel = ? AND IFAgazatID IS NULL"), {hasznalt}).toInt(),
        40);
    // With the branches and groups deleted the year counts as having no plan, although one item
    // remains, so the plan can be made again.
    EXPECT_TRUE(w->ActIrattariterv->isVisible());
    EXPECT_FALSE(w->ActIrattaritervTorles->isVisible());
}

TEST_P(SelectKozosIratarijelTest, TheTwoListsPreviewTheirReports)
{
    exec(str("UPDATE IktIrattariJelkozos SET Kijelol = 1 WHERE ugykorszam = '101'"));
    // The plan must exist before the window opens, otherwise the item list would be disabled.
    ASSERT_EQ(SelectKozosIratarijelService(conn()).Generalas(2026, m_admin).r, 0);
    auto w = open();
    ASSERT_TRUE(w->ActTetelLista->isEnabled());
    EXPECT_EQ(w->ActUgyiratok->toolTip(), str("Irattári tétellel rendelkező főszámok"));
    QTemporaryDir dir;
    testpdf::PdfPresenter presenter(dir.path());
    w->ActTetelLista->trigger();
    w->ActUgyiratok->trigger();
    ASSERT_EQ(presenter.files.size(), 2);
    // False means that the report was shown as a preview and not sent to the printer, once for
    // each list.
    EXPECT_EQ(presenter.prints, (QList<bool>{false, false}));
    EXPECT_TRUE(testpdf::pdfText(presenter.files.at(0)).contains(str("Képviselő-testületi")));
    EXPECT_TRUE(testpdf::pdfText(presenter.files.at(1)).contains(str("Iktatás éve: 2026")));
    EXPECT_TRUE(w->ActUgyiratok->isEnabled());
}

TEST_P(SelectKozosIratarijelTest, TheKindAndTheCheckBoxAreRemembered)
{
    {
        // The inner block closes this window before the next one opens, so the second can know the
        // kind and the check box only from what was saved. SetUp stored kind V, so a 1 read back
        // must come from this window.
        auto w = open();
        w->OnkmtipusValasztas(1);
        w->cbKellLt->click();
        EXPECT_FALSE(w->cbKellLt->isChecked());
        // Unticking the box takes effect at once in the central items, with no save step.
        EXPECT_EQ(value(str("SELECT COUNT(*) FROM IktIrattariJelkozos WHERE KellLt = 1")).toInt(), 0);
        // Kind I: every item applies.
        EXPECT_EQ(nodeTexts(w->LeftDBTreeView).size(), 8);
    }
    auto w = open();
    EXPECT_EQ(w->Onkmtipus(), 1);
    EXPECT_FALSE(w->cbKellLt->isChecked());
}

// "...": the transfer codes; after OK every central item's Lt follows its LtID, after Cancel
// nothing changes.
TEST_P(SelectKozosIratarijelTest, TheTransferCodeButtonRefreshesTheCodesOfTheItems)
{
    exec(str("DELETE FROM IKTkLevido"));
    exec(str("INSERT INTO IKTkLevido (kod, ev, honap, nap, Megnevezes) VALUES ('3', 30, 0, 0, '30 év után')"));
    const qint64 lt = lastID("ID", "IKTkLevido");
    auto w = open();
    EXPECT_TRUE(w->btnLt->isVisibleTo(w.get()));
    // Set after the window opened, so Lt is out of step with LtID when the button is pressed, and
    // a change to "3" can come only from the refresh.
    exec(str("UPDATE IktIrattariJelkozos SET LtID = ?, Lt = '-' WHERE ugykorszam = '101'"), {lt});
    const auto kod = [&] {
        return value(str("SELECT Lt FROM IktIrattariJelkozos WHERE ugykorszam = '101'")).toString();
    };
    // Cancel goes first: it has to leave the "-" untouched, and after OK there would be no stale
    // code left to check.
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok);
        // The handler is registered before the trigger, because the code window is modal and the
        // trigger returns only after it has closed.
        whenModalShown<TfrmLeveltarikod>([&](TfrmLeveltarikod &f) {
            if (ok)
                f.actOK->trigger();
            else
                f.Close();
        });
        w->ActLt->trigger();
        EXPECT_EQ(kod(), ok ? str("3") : str("-"));
    }
}

KALVORA_DB_TEST_SUITE(SelectKozosIratarijelOnBothEnginesTest);
// Both suite names stand for the same fixture class. The name in TEST_P decides under which
// registration a test runs.
KALVORA_WINDOW_TEST_SUITE(SelectKozosIratarijelTest);
