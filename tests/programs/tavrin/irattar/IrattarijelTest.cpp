// The flat archive item list over the shared local plan of 2026: the empty year's messages with
// the move to the latest year and the tip, the plan button's visibility, central rows locked and
// drawn red, the code composed and unique in its year, the column pop-up and the toggled delete.

#include "tests/programs/tavrin/irattar/IrattarijelTestSupport.h"

#include "platform/ui/DBControls.h"
#include "registry/ui/base/LevelTree.h"
#include "registry/ui/archive/Agazatoktree.h"
#include "registry/ui/archive/Irattarijel.h"
#include "registry/ui/archive/SelectKozosIratarijel.h"
#include "registry/ui/archive/Showtip.h"
#include "registry/ui/archive/Ugytipus.h"
#include "registry/model/shell/TavrinContext.h"
#include "tests/support/TestCombo.h"
#include "tests/support/TestFields.h"
#include "tests/support/TestGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QMenu>
#include <QToolButton>

using namespace irattartest;

class IrattarijelListaTest : public IrattarijelTest {
protected:
    FormPtr<TfrmIrattarijel> ablak(int ev)
    {
        return openForm(CreateForm<TfrmIrattarijel>(nullptr, m_admin, 0, FormStyleMDIChild, ev));
    }

    // Pixels of exactly this colour in the list.
    static int keppontok(TfrmIrattarijel &w, const QColor &szin)
    {
        const QImage kep = w.dbgMaster->viewport()->grab().toImage();
        int db = 0;
        for (int y = 0; y < kep.height(); ++y)
            for (int x = 0; x < kep.width(); ++x)
                db += kep.pixelColor(x, y).rgb() == szin.rgb();
        return db;
    }

    static int tippAblakok()
    {
        int db = 0;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<TfrmShowtip *>(w) && w->isVisible())
                ++db;
        return db;
    }

    static void tippekBezarasa()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *t = qobject_cast<TfrmShowtip *>(w))
                t->close();
        QApplication::processEvents();
    }
};

using IrattarijelListaOnBothEnginesTest = IrattarijelListaTest;

// A year without items: the message (with the plan button outside the picker), the chooser on
// the latest year with items, the tip.
TEST_P(IrattarijelListaTest, AnEmptyYearPointsToThePlanAndMovesToTheLatestYear)
{
    tetel(k1, "001", "Első", s10);
    {
        // Outside the picker: the processing year.
        tavrinContext().SetIktatasDatuma(QDate(2027, 2, 1));
        ScriptedMessageBoxes boxes;
        auto w = ablak(2031);
        EXPECT_EQ(texts(boxes),
                  QStringList{str("A 2027 évre nincs még beállítva irattári tétel ! Kérem nyomja meg a "
                                  "Irattári terv nevű gombot !")});
        EXPECT_EQ(w->cbEv->currentText(), str("2026"));
        EXPECT_EQ(w->WindowEv(), 2026);
        EXPECT_EQ(w->quMaster->recordCount(), 1);
        EXPECT_EQ(tippAblakok(), 1);
        tippekBezarasa();
        // The year has no central items: the plan button shows; no item lacks a branch: no "Besorolás".
        EXPECT_TRUE(w->ActIrattariTerv->isVisible());
        EXPECT_FALSE(w->ActBesorolas->isVisible());
        EXPECT_TRUE(w->ActUgytipus->isVisible());
        tetel(k1, "009", "Központi", s10, true);
        w->EvValasztas(2026);
        EXPECT_FALSE(w->ActIrattariTerv->isVisible());
    }
    // The picker has no bottom panel, so the message points to the menu.
    ScriptedMessageBoxes boxes;
    QString ev;
    whenModalShown<TfrmIrattarijel>([&](TfrmIrattarijel &d) {
        ev = d.cbEv->currentText();
        EXPECT_FALSE(d.plAlso->isVisible());
        d.actMegsem->trigger();
    });
    QVariant id;
    ShowIrattarijelDlg(nullptr, m_admin, id, 2030);
    EXPECT_EQ(texts(boxes),
              QStringList{str("A 2030 évre nincs még beállítva irattári tétel ! Kérem lépjen be a "
                              "törzsadatok/irattári tételek/Irattári terv készítése menüpontba")});
    EXPECT_EQ(ev, str("2026"));
    tippekBezarasa();
}

// Central rows are locked; an own item's code is composed from its branch and disposal code
// and is unique in its year; the pop-up toggles columns; delete toggles Aktiv.
TEST_P(IrattarijelListaOnBothEnginesTest, ItemsAreProtectedComposedUniqueAndToggled)
{
    const qint64 kozponti = tetel(k1, "001", "Rendeletek", s10, true);
    const qint64 sajat = tetel(k1, "002", "Saját", s10);
    auto w = ablak(2026);
    EXPECT_EQ(w->UnboundControls(), QStringList{});
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, str("ID"), kozponti));
    EXPECT_FALSE(w->DBEKod->isEnabled());
    EXPECT_FALSE(w->dblcselejtid->isEnabled());
    EXPECT_EQ(w->quMaster->fieldByName(str("KozpontiNev"))->asString(), str("Igen"));
    // The selected central row on red; the own row selected leaves no red background.
    QApplication::processEvents();
    EXPECT_GT(keppontok(*w, QColor(Qt::red)), 100);
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, str("ID"), sajat));
    QApplication::processEvents();
    EXPECT_LT(keppontok(*w, QColor(Qt::red)), 100);
    EXPECT_TRUE(w->DBEKod->isEnabled());
    EXPECT_EQ(w->quMaster->fieldByName(str("KozpontiNev"))->asString(), str("Nem"));

    // A new item: the code follows the branch and the disposal code.
    {
        ScriptedMessageBoxes boxes;
        trigger(w.get(), w->aInsertDS);
        ASSERT_EQ(w->quMaster->state(), DatasetState::Insert);
        // no control: the picker's pages offer no item number, which the code is composed from.
        w->quMaster->fieldByName(str("Ugykorszam"))->setValue(str("042"));
        ASSERT_TRUE(enterField(w->quMaster, str("Megnevezes"), str("Új")));
        EXPECT_TRUE(chooseKeyByKeys(w->dblcAgazat, k1));
        EXPECT_TRUE(chooseKeyByKeys(w->dblcselejtid, s10));
        EXPECT_EQ(w->DBEKod->text(), str("K04210"));
        trigger(w.get(), w->aPostDS);
        EXPECT_EQ(texts(boxes), QStringList{});
    }
    EXPECT_EQ(value(str("SELECT Kod FROM IktIrattariJel WHERE Ugykorszam = '042'")).toString(), str("K04210"));
    EXPECT_EQ(w->quMaster->fieldByName(str("Kod"))->asString(), str("K04210"));
    // The same code in the same year is refused.
    {
        ScriptedMessageBoxes boxes;
        trigger(w.get(), w->aInsertDS);
        // no control: the picker's pages offer no item number, which the code is composed from.
        w->quMaster->fieldByName(str("Ugykorszam"))->setValue(str("042"));
        ASSERT_TRUE(enterField(w->quMaster, str("Megnevezes"), str("Másik")));
        EXPECT_TRUE(chooseKeyByKeys(w->dblcAgazat, k1));
        EXPECT_TRUE(chooseKeyByKeys(w->dblcselejtid, s10));
        trigger(w.get(), w->aPostDS);
        EXPECT_EQ(texts(boxes), QStringList{str("A megadott adat már rögzítve lett!")});
        trigger(w.get(), w->aCancelDS);
    }
    EXPECT_EQ(value(str("SELECT COUNT(*) FROM IktIrattariJel WHERE Ugykorszam = '042'")).toInt(), 1);

    // The column pop-up.
    QAction *kozpontiOszlop = nullptr;
    for (QAction *a : w->pmOszlopok->actions())
        if (a->text() == str("Központi oszlop megjelenítése"))
            kozpontiOszlop = a;
    ASSERT_NE(kozpontiOszlop, nullptr);
    EXPECT_TRUE(kozpontiOszlop->isChecked());
    kozpontiOszlop->trigger();
    EXPECT_FALSE(w->quMaster->fieldByName(str("KozpontiNev"))->isVisible());
    EXPECT_FALSE(kozpontiOszlop->isChecked());

    // Delete and restore.
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, str("ID"), sajat));
    EXPECT_EQ(w->aDeleteDS->text(), str("Töröl"));
    {
        ScriptedMessageBoxes boxes({IDYES});
        trigger(w.get(), w->aDeleteDS);
    }
    EXPECT_EQ(value(str("SELECT Aktiv FROM IktIrattariJel WHERE ID = ?"), {sajat}).toInt(), 0);
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, str("ID"), sajat));
    EXPECT_EQ(w->aDeleteDS->text(), str("Visszaállítás"));
    {
        ScriptedMessageBoxes boxes({IDYES});
        trigger(w.get(), w->aDeleteDS);
    }
    EXPECT_EQ(value(str("SELECT Aktiv FROM IktIrattariJel WHERE ID = ?"), {sajat}).toInt(), 1);
}

// "..." of the branch: the branch picker of the window's year; the chosen branch's group letter
// leads the composed code. Central rows leave it disabled.
TEST_P(IrattarijelListaTest, TheBranchButtonPicksTheBranchAndRecomposesTheCode)
{
    const qint64 kozponti = tetel(k1, "001", "Rendeletek", s10, true);
    auto w = ablak(2026);
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, str("ID"), kozponti));
    trigger(w.get(), w->aEditDS);
    EXPECT_FALSE(w->ActAgazat->isEnabled());
    trigger(w.get(), w->aCancelDS);

    trigger(w.get(), w->aInsertDS);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Insert);
    // no control: the picker's pages offer no item number, which the code is composed from.
    w->quMaster->fieldByName(str("Ugykorszam"))->setValue(str("005"));
    ASSERT_TRUE(enterField(w->quMaster, str("Megnevezes"), str("Építés")));
    EXPECT_TRUE(chooseKeyByKeys(w->dblcselejtid, s10));
    w->UpdateActions();
    ASSERT_TRUE(w->ActAgazat->isEnabled());
    whenModalShown<TfrmAgazatoktree>([&](TfrmAgazatoktree &d) {
        ASSERT_TRUE(chooseNodeByKeys(d.DBTreeView, {1, 0}));
        d.UpdateActions();
        d.ActOk->trigger();
    });
    w->ActAgazat->trigger();
    EXPECT_EQ(w->quMaster->fieldByName(str("IktAgazatID"))->asLargeInt(), m2);
    EXPECT_EQ(w->DBEKod->text(), str("M00510"));
    trigger(w.get(), w->aPostDS);
    EXPECT_EQ(value(str("SELECT Kod FROM IktIrattariJel WHERE Ugykorszam = '005'")).toString(), str("M00510"));
}

// "Irattári terv" opens the plan chooser on the processing year; after OK the lists are read
// again on the latest year and the button hides once the year has central items.
TEST_P(IrattarijelListaTest, ThePlanButtonOpensTheChooserAndReadsTheYearAgain)
{
    tetel(k1, "001", "Első", s10);
    auto w = ablak(2026);
    ASSERT_TRUE(w->ActIrattariTerv->isVisible());
    EXPECT_EQ(w->ActIrattariTerv->text(), str("Irattári terv"));
    int ev = 0;
    whenModalShown<TfrmSelectKozosIratarijel>([&](TfrmSelectKozosIratarijel &d) {
        ev = d.WindowEv();
        // As a generation would: a central item of the year.
        tetel(k1, "002", "Központi", s10, true);
        d.SetModalResult(IDOK);
    });
    w->ActIrattariTerv->trigger();
    EXPECT_EQ(ev, 2026);
    EXPECT_EQ(w->quMaster->recordCount(), 2);
    EXPECT_FALSE(w->ActIrattariTerv->isVisible());
}

// "..." of the case type: only while editing; OK takes the chosen case type, Cancel keeps it.
TEST_P(IrattarijelListaTest, TheCaseTypeButtonPicksACaseTypeWhileEditing)
{
    const qint64 sajat = tetel(k1, "002", "Saját", s10);
    exec(str("INSERT INTO IktUgyTipus (Megnevezes, IktAgazatID) VALUES ('Építés', ?), ('Hagyaték', ?)"), {k1, k1});
    const qint64 hagyatek = lastID("ID", "IktUgyTipus");
    auto w = ablak(2026);
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, str("ID"), sajat));
    w->UpdateActions();
    EXPECT_FALSE(w->ActUgytipus->isEnabled());
    trigger(w.get(), w->aEditDS);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Edit);
    EXPECT_TRUE(w->ActUgytipus->isEnabled());
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok);
        whenModalShown<TfrmUgytipus>([&](TfrmUgytipus &f) {
            ASSERT_TRUE(chooseRowByKeys(f.dbgMaster, f.quMaster, str("ID"), hagyatek));
            if (ok)
                f.actOK->trigger();
            else
                f.Close();
        });
        trigger(w.get(), w->ActUgytipus);
        EXPECT_EQ(w->quMaster->fieldByName(str("ugytipusid"))->asLargeInt(), ok ? hagyatek : 0);
    }
    EXPECT_EQ(w->dblcUgytipus->displayText(), str("Hagyaték"));
    trigger(w.get(), w->aPostDS);
    EXPECT_EQ(value(str("SELECT ugytipusid FROM IktIrattariJel WHERE ID = ?"), {sajat}).toLongLong(), hagyatek);
}

KALVORA_WINDOW_TEST_SUITE(IrattarijelListaTest);
KALVORA_DB_TEST_SUITE(IrattarijelListaOnBothEnginesTest);
