// Assigning the unassigned archive items of 2026 to branch B2 of an own group: one by one and
// all at once, taking them back with the central item kept, the enabling of the four buttons,
// the node texts, images and labels, the year change, a failed move changing nothing, and the
// "Besorolás" button of the flat list.

#include "tests/programs/tavrin/irattar/IrattarijelTestSupport.h"
#include "tests/support/TestCombo.h"
#include "tests/support/TestGrid.h"

#include "platform/ui/DBGrid.h"
#include "registry/ui/base/LevelTree.h"
#include "registry/ui/archive/Irattarijel.h"
#include "registry/ui/archive/Irattarijelekbesorolasa.h"
#include "registry/model/shell/TavrinContext.h"

#include <QComboBox>
#include <QLabel>
#include <QToolButton>

using namespace irattartest;

class IrattarijelekbesorolasaTest : public IrattarijelTest {
protected:
    using S = IrattarijelekbesorolasaService;

    void SetUp() override
    {
        IrattarijelTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        exec(str("INSERT INTO IktSzervEgyseg (SzervNev) VALUES ('Hivatal')"));
        for (int ev : {2025, 2026, 2024})
            exec(str("INSERT INTO IktIktatoKonyv (IKNev, IKEv, SzervID, Aktiv) VALUES ('Általános', ?, "
                     "(SELECT MAX(SzervID) FROM IktSzervEgyseg), ?)"),
                 {ev, int(ev != 2024)});
        gB = csoport(2026, "B", "Belügy", true);
        b2 = agazat(gB, "B2", "Anyakönyv", true);
        t1 = besorolatlan("B0011", "Születési anyakönyvi ügyek");
        t2 = besorolatlan("B0012", "Házasság");
        t3 = besorolatlan("B0013", "Haláleset");
        t2025 = besorolatlan("B0099", "Régi ügy", 2025);
    }

    qint64 besorolatlan(const char *kod, const char *nev, int ev = 2026)
    {
        exec(str("INSERT INTO IktIrattariJel (Kod, Ugykorszam, Megnevezes, Aktiv, ev, Bmjel, selejtid) "
                 "VALUES (?, '1', ?, 1, ?, 0, ?)"),
             {str(kod), str(nev), ev, s10});
        return lastID("ID", "IktIrattariJel");
    }

    QVariant agazatOf(qint64 id) { return value(str("SELECT IktAgazatID FROM IktIrattariJel WHERE ID = ?"), {id}); }

    FormPtr<TfrmIrattarijelekbesorolasa> ablak(int ev = 2026)
    {
        auto w = openForm(CreateForm<TfrmIrattarijelekbesorolasa>(
            nullptr, m_admin, TfrmIrattarijelekbesorolasa::FormTypeDialog, FormStyleMDIChild, ev));
        QApplication::processEvents();
        return w;
    }

    static QString gombok(TfrmIrattarijelekbesorolasa &w)
    {
        QString out;
        for (QAction *a : {w.actInsertElem, w.actInsertAllElem, w.actRemoveElem, w.actRemoveAllElem})
            out += a->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return out;
    }

    static QStringList gyerekek(TfrmIrattarijelekbesorolasa &w)
    {
        QStringList out;
        QTreeWidgetItem *node = w.RightDBTreeView->currentItem();
        if (node && LevelTree::nodeLevel(node) == 2)
            node = node->parent();
        if (!node)
            return out;
        w.RightDBTreeView->loadChildren(node);
        for (int i = 0; i < node->childCount(); ++i)
            out << node->child(i)->text(0);
        return out;
    }

    static QList<qint64> lista(TfrmIrattarijelekbesorolasa &w)
    {
        QList<qint64> out;
        w.quMaster->fetchAll();
        for (int row = 0; row < w.quMaster->fetchedRowCount(); ++row)
            out << w.quMaster->fieldByName(str("ID"))->valueAt(row).toLongLong();
        return out;
    }

    qint64 gB = 0, b2 = 0, t1 = 0, t2 = 0, t3 = 0, t2025 = 0;
};

using IrattarijelekbesorolasaOnBothEnginesTest = IrattarijelekbesorolasaTest;

// ">" moves one under B2 and both sides show it; ">>" after Yes the other two; "<<" on B2
// keeps the central item; "<" is disabled on it and its double click does nothing.
TEST_P(IrattarijelekbesorolasaOnBothEnginesTest, ItemsMoveUnderTheBranchAndBackCentralOnesStay)
{
    auto w = ablak();
    EXPECT_EQ(w->windowTitle(), str("Irattári tételek besorolása"));
    EXPECT_EQ(w->Tag(), 11040);
    EXPECT_EQ(w->lbListaFej->text(), S::ListaFej);
    EXPECT_EQ(w->cbEv->count(), 2);
    EXPECT_EQ(w->cbEv->itemText(0), str("2026"));
    EXPECT_EQ(w->cbEv->itemText(1), str("2025"));
    EXPECT_EQ(w->cbEv->currentText(), str("2026"));
    EXPECT_EQ(lista(*w), (QList<qint64>{t1, t2, t3}));
    EXPECT_FALSE(w->CanInsert());
    EXPECT_FALSE(w->CanModify());

    ASSERT_TRUE(w->RightDBTreeView->selectPath({gB, b2}));
    EXPECT_EQ(gombok(*w), str("1100"));
    EXPECT_EQ(w->lbFaNev->text(), str("B2 Anyakönyv"));
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, str("ID"), t2));
    EXPECT_EQ(w->lbListaNev->text(), str("Házasság"));
    EXPECT_EQ(w->dbgMaster->toolTip(), str("Házasság"));

    // ">": the current list item under B2; both sides read again.
    w->actInsertElem->trigger();
    EXPECT_EQ(agazatOf(t2).toLongLong(), b2);
    EXPECT_EQ(lista(*w), (QList<qint64>{t1, t3}));
    EXPECT_EQ(w->RightDBTreeView->currentPath(), (QVariantList{gB, b2}));
    EXPECT_EQ(gyerekek(*w), QStringList{str("B0012 | Házasság...")});
    EXPECT_EQ(gombok(*w), str("1101"));

    // ">>": No changes nothing; Yes moves the rest.
    {
        ScriptedMessageBoxes boxes({IDNO});
        w->actInsertAllElem->trigger();
        EXPECT_EQ(texts(boxes),
                  QStringList{str("A baloldalon lévő irattári tételeket besorolásra kerüljenek a "
                                  "B2 Anyakönyv ágazathoz ?")});
        EXPECT_EQ(lista(*w), (QList<qint64>{t1, t3}));
    }
    {
        ScriptedMessageBoxes boxes({IDYES});
        w->actInsertAllElem->trigger();
    }
    EXPECT_EQ(agazatOf(t1).toLongLong(), b2);
    EXPECT_EQ(agazatOf(t3).toLongLong(), b2);
    EXPECT_TRUE(agazatOf(t2025).isNull());
    EXPECT_TRUE(lista(*w).isEmpty());
    EXPECT_EQ(gombok(*w), str("0001"));
    EXPECT_EQ(gyerekek(*w).size(), 3);
    EXPECT_EQ(gyerekek(*w).value(0), str("B0011 | Születési anyakö..."));

    // A central item under B2: "<" disabled, its double click does nothing, image 2.
    const qint64 kozponti = tetel(b2, "050", "Központi tétel", s10, true);
    exec(str("UPDATE IktIrattariJel SET IktAgazatID = ? WHERE IktAgazatID IS NULL AND ev = 2026"), {b2});
    w->RefreshRightTree();
    ASSERT_TRUE(w->RightDBTreeView->selectPath({gB, b2, kozponti}));
    EXPECT_EQ(gombok(*w), str("0000"));
    EXPECT_EQ(TfrmIrattarijelekbesorolasa::NodeKep(w->RightDBTreeView->currentItem()), S::KozpontiTetel);
    EXPECT_TRUE(w->lbFaNev->text().endsWith(str("-Központi tétel")));
    Q_EMIT w->RightDBTreeView->itemDoubleClicked(w->RightDBTreeView->currentItem(), 0);
    EXPECT_EQ(agazatOf(kozponti).toLongLong(), b2);

    // "<" (a double click) on an own item takes it back.
    ASSERT_TRUE(w->RightDBTreeView->selectPath({gB, b2, t3}));
    EXPECT_EQ(gombok(*w), str("0010"));
    EXPECT_EQ(TfrmIrattarijelekbesorolasa::NodeKep(w->RightDBTreeView->currentItem()), S::MasTetel);
    EXPECT_EQ(w->lbFaNev->text(), str("B0013-Haláleset"));
    Q_EMIT w->RightDBTreeView->itemDoubleClicked(w->RightDBTreeView->currentItem(), 0);
    EXPECT_TRUE(agazatOf(t3).isNull());
    EXPECT_EQ(lista(*w), QList<qint64>{t3});
    EXPECT_EQ(w->RightDBTreeView->currentPath(), (QVariantList{gB, b2}));
    // A double click on the list assigns it again.
    doubleClickRow(w->dbgMaster, 0);
    EXPECT_EQ(agazatOf(t3).toLongLong(), b2);
    EXPECT_TRUE(lista(*w).isEmpty());

    // "<<": own items back, the central one stays.
    {
        ScriptedMessageBoxes boxes({IDYES});
        w->actRemoveAllElem->trigger();
        EXPECT_EQ(texts(boxes),
                  QStringList{str("A jobb oldalon a B2 Anyakönyv ágazatnál lévő irattári tételeket "
                                  "besorolását megszünteti ?")});
    }
    EXPECT_TRUE(agazatOf(t1).isNull());
    EXPECT_TRUE(agazatOf(t2).isNull());
    EXPECT_EQ(agazatOf(kozponti).toLongLong(), b2);
    EXPECT_EQ(lista(*w), (QList<qint64>{t1, t2, t3}));
    EXPECT_EQ(gyerekek(*w).size(), 1);

    // The images of the groups: own 3, other 0.
    const auto csoportKep = [&](qint64 cs) {
        for (int i = 0; i < w->RightDBTreeView->topLevelItemCount(); ++i)
            if (LevelTree::nodeKey(w->RightDBTreeView->topLevelItem(i)).toLongLong() == cs)
                return TfrmIrattarijelekbesorolasa::NodeKep(w->RightDBTreeView->topLevelItem(i));
        return -2;
    };
    EXPECT_EQ(csoportKep(gB), S::SajatCsoport);
    EXPECT_EQ(csoportKep(gM), S::MasCsoport);
}

// Another year: only its unassigned items and its groups; the dialog hands the year back.
TEST_P(IrattarijelekbesorolasaOnBothEnginesTest, TheYearChangeListsThatYearOnly)
{
    auto w = ablak();
    EXPECT_TRUE(chooseIndexByKeys(w->cbEv, 1));
    EXPECT_EQ(w->WindowEv(), 2025);
    EXPECT_EQ(lista(*w), QList<qint64>{t2025});
    EXPECT_EQ(w->RightDBTreeView->topLevelItemCount(), 0);
    EXPECT_EQ(gombok(*w), str("0000"));

    int ev = 2026;
    int lathato = 0;
    QSize meret;
    whenModalShown<TfrmIrattarijelekbesorolasa>([&](TfrmIrattarijelekbesorolasa &d) {
        lathato = d.quMaster->recordCount();
        meret = d.size();
        EXPECT_TRUE(chooseIndexByKeys(d.cbEv, 1));
        d.actMegsem->trigger();
    });
    ShowIrattarijelekbesorolasaDlg(nullptr, m_admin, ev);
    EXPECT_EQ(lathato, 3);
    EXPECT_EQ(meret, QSize(900, 700));
    EXPECT_EQ(ev, 2025);
}

// A move that fails (the branch is gone) writes nothing; ">>" leaves items assigned meanwhile alone.
TEST_P(IrattarijelekbesorolasaOnBothEnginesTest, AFailedMoveChangesNothing)
{
    {
        // The branch went away meanwhile: ">>" shows the error, moves nothing and reads both
        // sides again.
        auto w = ablak();
        ASSERT_TRUE(w->RightDBTreeView->selectPath({gB, b2}));
        exec(str("DELETE FROM IktAgazatok WHERE IktAgazatID = ?"), {b2});
        ScriptedMessageBoxes boxes({IDYES});
        w->actInsertAllElem->trigger();
        EXPECT_EQ(boxes.shown().size(), 2);
        EXPECT_EQ(lista(*w), (QList<qint64>{t1, t2, t3}));
        EXPECT_EQ(w->RightDBTreeView->currentPath(), QVariantList{gB});
        EXPECT_TRUE(w->dbgMaster->isEnabled());
        b2 = agazat(gB, "B2", "Anyakönyv", true);
    }
    S service(conn());
    EXPECT_THROW(service.MindBesorol({t1, t2}, 999999), DatasetError);
    EXPECT_THROW(service.Besorol(t1, 999999), DatasetError);
    EXPECT_TRUE(agazatOf(t1).isNull());
    EXPECT_TRUE(agazatOf(t2).isNull());
    // Items assigned meanwhile keep their branch; the count is of the moved ones.
    exec(str("UPDATE IktIrattariJel SET IktAgazatID = ? WHERE ID = ?"), {k1, t2});
    EXPECT_EQ(service.MindBesorol({t1, t2, t3}, b2), 2);
    EXPECT_EQ(agazatOf(t2).toLongLong(), k1);
    EXPECT_EQ(service.MindVisszavesz(b2), 2);
    EXPECT_EQ(service.BesorolatlanDb(2026), 2);
    EXPECT_EQ(service.BesorolatlanDb(), 3);
}

using IrattarijelekbesorolasaGombTest = IrattarijelekbesorolasaTest;

// "Besorolás" of the flat list: shown while an active item of the year lacks a branch (never in
// the picker), opens the assignment on the window's year, afterwards hidden when none lacks one.
TEST_P(IrattarijelekbesorolasaGombTest, TheFlatListsButtonOpensTheAssignment)
{
    tetel(k1, "001", "Első", s10);
    auto w = openForm(CreateForm<TfrmIrattarijel>(nullptr, m_admin, 0, FormStyleMDIChild, 2026));
    EXPECT_TRUE(w->ActBesorolas->isVisible());
    EXPECT_EQ(w->ActBesorolas->text(), str("Besorolás"));
    // The bottom panel only while the list is browsed.
    w->quMaster->edit();
    EXPECT_FALSE(w->plAlso->isVisible());
    w->quMaster->cancel();
    EXPECT_TRUE(w->plAlso->isVisible());
    int ev = 0;
    whenModalShown<TfrmIrattarijelekbesorolasa>([&](TfrmIrattarijelekbesorolasa &d) {
        ev = d.WindowEv();
        exec(str("UPDATE IktIrattariJel SET IktAgazatID = ? WHERE IktAgazatID IS NULL"), {b2});
        d.actMegsem->trigger();
    });
    w->ActBesorolas->trigger();
    EXPECT_EQ(ev, 2026);
    EXPECT_FALSE(w->ActBesorolas->isVisible());
    EXPECT_EQ(w->WindowEv(), tavrinContext().IktatasEve());

    // The picker has no bottom panel.
    exec(str("UPDATE IktIrattariJel SET IktAgazatID = NULL WHERE ID = ?"), {t1});
    bool valasztoban = true;
    whenModalShown<TfrmIrattarijel>([&](TfrmIrattarijel &d) {
        valasztoban = d.ActBesorolas->isVisible();
        d.actMegsem->trigger();
    });
    QVariant id;
    ShowIrattarijelDlg(nullptr, m_admin, id, 2026);
    EXPECT_FALSE(valasztoban);
}

KALVORA_DB_TEST_SUITE(IrattarijelekbesorolasaOnBothEnginesTest);
KALVORA_WINDOW_TEST_SUITE(IrattarijelekbesorolasaGombTest);
