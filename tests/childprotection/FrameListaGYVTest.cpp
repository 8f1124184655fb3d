// The child-protection listing's two frames, in the listing window, worked by keys and clicks: the
// settings frame's types, column items, their ticks and orderings kept per type, the pop-up
// commands and the statement parts; the client filter's presets, boxes, status group and piece.

#include "tests/childprotection/ListaGYVTestSupport.h"
#include "tests/support/TestCombo.h"
#include "tests/support/TestEvents.h"

#include "childprotection/ui/lists/FrameListaGYVBeallitas.h"
#include "childprotection/ui/lists/FrameListaGYVUgyfel.h"
#include "childprotection/ui/lists/ListaGYV.h"
#include "common/model/base/ProgramIdentity.h"
#include "common/ui/controls/DateFromTo.h"
#include "platform/settings/SettingsKey.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QMenu>
#include <QRadioButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <memory>

using namespace ListaService;

// Drives the two frames with synthetic keys, clicks and context-menu events, then reads back row
// texts, ticks, box states and the SQL pieces they build. A test gets the settings frame either
// alone from keret or inside the window from beallitas; the client filter is reached through the
// window's tabs. The helpers build on each other: a row is found by its caption, focused by keys,
// then ticked or ordered, and state folds the outcome into one string. Frames share the program's
// settings, so what one stores can be read by the next one opened.
class FrameListaGYVTest : public ListaGYVDbTest {
protected:
    // The listing window as the menu opens it, its settings frame on its first page; closing the
    // window closes the frames.
    FormPtr<TfrmListaGYV> beallitas()
    {
        FormPtr<TfrmListaGYV> w(CreateForm<TfrmListaGYV>(nullptr, m_admin, 0, FormStyleMDIChild));
        w->Show();
        // Posted show and layout events are handled here, before a test sends keys or asks for the
        // geometry of the widgets.
        QApplication::processEvents();
        return w;
    }
    // The settings frame alone, for its own loading and keeping of the items (the window adds its
    // first-time defaults on top); "Csak ügyfél listázása" rebuilds the items as the window has
    // it do.
    static std::unique_ptr<TframeListaGYVBeallitas> keret()
    {
        auto b = std::make_unique<TframeListaGYVBeallitas>();
        TframeListaGYVBeallitas *f = b.get();
        // The frame is the connection's context object, so Qt drops the connection with the frame
        // and the captured pointer is not used afterwards. The signal is clicked and not toggled,
        // so a setChecked made by the program starts no rebuild through this line.
        QObject::connect(f->ChB_CsakUgyfel, &QCheckBox::clicked, f, [f] { f->cbListaTipusChange(); });
        f->Open(1);
        return b;
    }
    // The check is non-fatal: if the choice fails, the test goes on with whatever type is then
    // shown, so a later row failure may have its cause here.
    static void tipus(TframeListaGYVBeallitas *b, int t) { EXPECT_TRUE(chooseIndexByKeys(b->cbListaTipus, t)); }
    // Rows are found by caption because their positions differ between the types and change with
    // MoveItem. Column 0 holds the tick, column 1 the caption and column 2 the ordering. An
    // unknown caption records a failure and gives -1, as a function that returns a value cannot
    // use ASSERT.
    static int row(TframeListaGYVBeallitas *b, const QString &caption)
    {
        for (int i = 0; i < b->ItemCount(); ++i)
            if (b->Item(i)->text(1) == caption)
                return i;
        ADD_FAILURE() << caption.toStdString();
        return -1;
    }
    // The row by the arrow keys, its tick turned by the space bar.
    static void focusRow(TframeListaGYVBeallitas *b, int r)
    {
        b->lvRendezes->setFocus();
        // Home makes row 0 current wherever the focus was, so r presses of Down end on row r, and
        // row 0 needs none.
        QTest::keyClick(b->lvRendezes, Qt::Key_Home);
        for (int i = 0; i < r; ++i)
            QTest::keyClick(b->lvRendezes, Qt::Key_Down);
        // A failed ASSERT leaves this helper only, not the test that called it.
        ASSERT_EQ(b->lvRendezes->currentItem(), b->Item(r));
    }
    // This flips the tick and does not set it, so the caller must know the state before: on a row
    // loaded ticked, the first call unticks.
    static void toggle(TframeListaGYVBeallitas *b, const QString &caption)
    {
        focusRow(b, row(b, caption));
        QTest::keyClick(b->lvRendezes, Qt::Key_Space);
    }
    // The pop-up menu opened over the list by a right click.
    static void popup(TframeListaGYVBeallitas *b)
    {
        // Item views receive mouse and context-menu events through their viewport, so the event
        // goes there and its position is in viewport coordinates. sendEvent delivers at once, so
        // the event may live on the stack; the menu must open without blocking, or the check that
        // it is visible would not be reached while it is open.
        QWidget *vp = b->lvRendezes->viewport();
        const QPoint at = vp->rect().bottomRight() - QPoint(2, 2);
        QContextMenuEvent e(QContextMenuEvent::Mouse, at, vp->mapToGlobal(at));
        QApplication::sendEvent(vp, &e);
        ASSERT_TRUE(b->pmRendezes->isVisible());
    }
    static void click(QMenu *menu, QAction *a)
    {
        // The rectangle of an action is in the menu's own coordinates and is meaningful once the
        // menu is laid out, hence the demand that it be visible first.
        ASSERT_TRUE(menu->isVisible());
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
    }
    // "Rendezés" and one of its items by the keys, for the focused row.
    static void rendezes(TframeListaGYVBeallitas *b, QAction *item)
    {
        popup(b);
        QMenu *sub = b->pmRendezes->actions().first()->menu();
        // Down activates the first entry of the pop-up and Right opens its submenu with the first
        // item active. From there the item's index is the number of Down presses needed: index 2
        // takes two. The index counts separators while the keys skip them, so one placed ahead of
        // the item would make the activeAction check fail.
        QTest::keyClick(b->pmRendezes, Qt::Key_Down);
        QTest::keyClick(b->pmRendezes, Qt::Key_Right);
        ASSERT_TRUE(sub->isVisible());
        for (qsizetype i = 0; i < sub->actions().indexOf(item); ++i)
            QTest::keyClick(sub, Qt::Key_Down);
        ASSERT_EQ(sub->activeAction(), item);
        QTest::keyClick(sub, Qt::Key_Return);
    }
    static void order(TframeListaGYVBeallitas *b, const QString &caption, QAction *item)
    {
        focusRow(b, row(b, caption));
        rendezes(b, item);
    }
    // Packs tick and ordering into one string: "+Növekvő" is a ticked row with ascending order,
    // "-Nincs" an unticked row with none.
    static QString state(TframeListaGYVBeallitas *b, const QString &caption)
    {
        const QTreeWidgetItem *item = b->Item(row(b, caption));
        return (item->checkState(0) == Qt::Checked ? str("+") : str("-")) + item->text(2);
    }
};

TEST_P(FrameListaGYVTest, TypesLoadTheirRowsAndSetTheBoxes)
{
    auto k = keret();
    TframeListaGYVBeallitas *b = k.get();
    EXPECT_EQ(b->GetType(), -1);
    EXPECT_EQ(b->ItemCount(), 0);
    EXPECT_FALSE(b->IsCheckedItem());
    // isVisibleTo asks whether the group would show if the frame did, so the answer does not
    // depend on the frame itself being on the screen.
    EXPECT_FALSE(b->rgpUgyfel->isVisibleTo(b));
    QStringList captions;
    for (int i = 0; i < b->cbListaTipus->count(); ++i)
        captions << b->cbListaTipus->itemText(i);
    // The whole list is compared in order, since the IDX constants serve below both as positions
    // in this combo box and as indexes into tipusok().
    EXPECT_EQ(captions, ListaGYV::tipusok());

    // The cases are filled by position, so a new field must go into each row at the same place.
    // Apart from osszevont, which is a tick, and szemely, which is visibility, the flags tell
    // whether a box is enabled. A null off means that the type loads with all its rows ticked.
    struct Case {
        int tipus;
        int rows;
        bool csopUjOldalra, osszevontEnabled, osszevont, csakUgyfel, szemely;
        const char *off; // the row the type loads unticked
    };
    const Case cases[] = {
        {ListaGYV::IDX_Nevsor, 10, true, true, true, true, true, nullptr},
        {ListaGYV::IDX_ReszlLista, 13, true, true, false, false, false, "Megállapítás elbírálása"},
        {ListaGYV::IDX_EgyszLista, 12, true, false, false, false, false, nullptr},
        {ListaGYV::IDX_KepviseloLista, 21, false, false, false, false, false, "Összeg"},
        {ListaGYV::IDX_Kerelem, 14, true, false, false, false, false, nullptr},
    };
    // One frame goes through the types in turn, so a state left over from the previous type is
    // caught: Nevsor ticks cbLTOsszevont and shows the person group, and ReszlLista right after it
    // must have both undone.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tipus);
        tipus(b, c.tipus);
        EXPECT_EQ(b->ItemCount(), c.rows);
        EXPECT_EQ(b->lvRendezes->toolTip(), ListaGYV::tipusok().at(c.tipus));
        EXPECT_EQ(b->lvRendezes->currentItem(), b->Item(0));
        EXPECT_EQ(b->cbLTCsopUjOldalra->isEnabled(), c.csopUjOldalra);
        EXPECT_EQ(b->cbLTOsszevont->isEnabled(), c.osszevontEnabled);
        EXPECT_EQ(b->cbLTOsszevont->isChecked(), c.osszevont);
        EXPECT_EQ(b->ChB_CsakUgyfel->isEnabled(), c.csakUgyfel);
        EXPECT_EQ(b->rgpUgyfel->isVisibleTo(b), c.szemely);
        for (int i = 0; i < b->ItemCount(); ++i) {
            // The row loaded unticked has the same index in both types that have one, but a
            // different caption. The caption is therefore compared too, or a shifted table could
            // pass with the wrong column switched off.
            const bool off = c.off && i == ListaGYV::IDX_Kikapcsolt;
            EXPECT_EQ(b->Item(i)->checkState(0), off ? Qt::Unchecked : Qt::Checked) << i;
        }
        if (c.off) {
            EXPECT_EQ(b->Item(ListaGYV::IDX_Kikapcsolt)->text(1), QString::fromUtf8(c.off));
        }
        EXPECT_EQ(state(b, str("Támogatás/jogcím")), str("+Növekvő"));
    }

    // The listed person: chosen for type 0, set back by another type.
    tipus(b, ListaGYV::IDX_Nevsor);
    EXPECT_EQ(state(b, str("Ügyfél neve")), str("+Növekvő"));
    EXPECT_EQ(state(b, str("Anyja neve")), str("+Nincs"));
    tick(b->rbKepviselo, true);
    EXPECT_TRUE(b->IsKepviseloListazva());
    tipus(b, ListaGYV::IDX_EgyszLista);
    EXPECT_FALSE(b->IsKepviseloListazva());
    b->Close();
}

TEST_P(FrameListaGYVTest, TicksAndOrderingsAreKeptPerTypeNotForTheTypeShownAtClosing)
{
    {
        // The braces destroy the first frame before the second is opened, so what the second one
        // shows can come only from the stored settings.
        auto k = keret();
        TframeListaGYVBeallitas *b = k.get();
        tipus(b, ListaGYV::IDX_ReszlLista);
        toggle(b, str("Anyja neve"));
        order(b, str("Esedékes"), b->miCsokkeno);
        EXPECT_EQ(state(b, str("Anyja neve")), str("-Nincs"));
        EXPECT_EQ(state(b, str("Esedékes")), str("+Csökkenő"));
        // Leaving a type stores its rows, and coming back reads them. The stop at Kerelem, which
        // has a column with the same caption, shows that the tick belongs to the type and not to
        // the caption alone.
        tipus(b, ListaGYV::IDX_Kerelem);
        EXPECT_EQ(state(b, str("Anyja neve")), str("+Nincs"));
        tipus(b, ListaGYV::IDX_ReszlLista);
        EXPECT_EQ(state(b, str("Anyja neve")), str("-Nincs"));
        EXPECT_EQ(state(b, str("Esedékes")), str("+Csökkenő"));

        // The two tables of type 0 share their section.
        tipus(b, ListaGYV::IDX_Nevsor);
        order(b, str("Ügyfél neve"), b->miCsokkeno);
        toggle(b, str("Hátrányos/Halmozottan hátrányos h. oka"));
        // The click rebuilds the rows from the other table of type 0, with 11 rows instead of 10
        // and "TAJ száma" at index 4. The descending order and the removed tick come through
        // because both tables store them under the same captions in one section.
        tick(b->ChB_CsakUgyfel, true);
        EXPECT_EQ(b->ItemCount(), 11);
        EXPECT_EQ(b->Item(4)->text(1), str("TAJ száma"));
        EXPECT_EQ(state(b, str("Ügyfél neve")), str("+Csökkenő"));
        EXPECT_EQ(state(b, str("Hátrányos/Halmozottan hátrányos h. oka")), str("-Nincs"));

        // Two changes are made just before closing, with no change of type after them. The tick of
        // the row is lost and the box is kept, as the reads below show.
        tipus(b, ListaGYV::IDX_EgyszLista);
        toggle(b, str("Adószám"));
        tick(b->cbLTCsopUjOldalra, true);
        b->Close();
    }
    const SettingsKey key = SettingsKey::program(programRegistryKeyName());
    // In the first two reads the default is the opposite of the expected value, so a missing entry
    // fails them. In the third the default equals the expected value: it holds whether nothing was
    // written or true was, and fails only if the tick removed just before closing was stored.
    EXPECT_TRUE(key.readBool(str("Classes\\TframeListaGYVBeallitas"), str("cbLTCsopUjOldalra"), false));
    EXPECT_FALSE(
        key.readBool(str("Classes\\TframeListaGYVBeallitas\\Részletes lista"), str("Anyja neve_checked"), true));
    EXPECT_TRUE(key.readBool(str("Classes\\TframeListaGYVBeallitas\\Egyszerű lista"), str("Adószám_checked"), true));

    auto k = keret();
    TframeListaGYVBeallitas *b = k.get();
    EXPECT_TRUE(b->cbLTCsopUjOldalra->isChecked());
    tipus(b, ListaGYV::IDX_EgyszLista);
    EXPECT_EQ(state(b, str("Adószám")), str("+Nincs"));
    tipus(b, ListaGYV::IDX_ReszlLista);
    EXPECT_EQ(state(b, str("Anyja neve")), str("-Nincs"));
    b->Close();
}

TEST_P(FrameListaGYVTest, PopupCommandsAndTheStatementParts)
{
    auto h = beallitas();
    TframeListaGYVBeallitas *b = h->frameListaBeallitas1;
    tipus(b, ListaGYV::IDX_EgyszLista);
    // Opened with no row focused, the menu takes the last and shows its ordering.
    b->lvRendezes->setCurrentItem(nullptr);
    popup(b);
    EXPECT_EQ(b->lvRendezes->currentItem(), b->Item(b->ItemCount() - 1));
    // The row taken by the menu has no ordering, so "none" is the entry marked.
    EXPECT_TRUE(b->miNincs->isChecked());
    click(b->pmRendezes, b->miEgyikSem);
    EXPECT_FALSE(b->IsCheckedItem());
    // Only ticked rows contribute to the statement, so with none ticked even the fixed parts are
    // left out and the text is empty.
    b->RefreshSQL();
    EXPECT_EQ(b->m_spSQL->GetSelect(), QString());
    EXPECT_EQ(b->m_spSQL->GetSQLText(), QString());

    // All rows are unticked at this point, so each toggle ticks, and exactly these three columns
    // make up the SELECT.
    for (const char *c : {"Ügyfél neve", "TAJ szám", "Összeg"})
        toggle(b, str(c));
    order(b, str("Ügyfél neve"), b->miCsokkeno);
    b->RefreshSQL();
    EXPECT_EQ(b->m_spSQL->GetSelect(), str("UV.UgyfelNev,UV.TajSzam,P.UtalasOsszeg"));
    // No selected column comes from F, yet it stands in FROM because both join conditions go
    // through it: UV supplies the name and the TAJ number, P the sum.
    EXPECT_EQ(b->m_spSQL->GetFrom(), str("EllFelvetel F,EllUgyfelListView UV,PugyPenzugy P"));
    EXPECT_EQ(b->m_spSQL->GetWhere(), str("F.UgyfelID=UV.UgyfelID AND F.FelvetelID=P.FelvetelID"));
    EXPECT_EQ(b->m_spSQL->GetOrderBy(), str("UV.UgyfelNev DESC"));

    focusRow(b, row(b, str("Ügyfél neve")));
    popup(b);
    EXPECT_TRUE(b->miCsokkeno->isChecked());
    // Inverting touches the ticks alone: the name's row loses its tick but keeps its descending
    // order, while a row that was off comes on.
    click(b->pmRendezes, b->miInverz);
    EXPECT_EQ(state(b, str("Ügyfél neve")), str("-Csökkenő"));
    EXPECT_EQ(state(b, str("Anyja neve")), str("+Nincs"));
    popup(b);
    click(b->pmRendezes, b->miMindent);
    for (int i = 0; i < b->ItemCount(); ++i)
        EXPECT_EQ(b->Item(i)->checkState(0), Qt::Checked) << i;

    // The status column dropped onto the first row: the statement still runs, the child without
    // a status period listed with the column empty.
    const int halmozott = addGyermek(str("Halmozott Hanna"), QDate(2015, 3, 1));
    addStatusz(halmozott, true, QDate(2024, 9, 1));
    addGyermek(str("Nincs Nándor"), QDate(2016, 4, 2));
    // Each grant gets a payment because the statement joins the payments by plain equality in
    // WHERE, as seen above; a grant without one would drop out, and the child with it.
    for (int felvetel : ids(str("SELECT FelvetelID FROM EllFelvetel")))
        addPenzugy(felvetel, QDate(2025, 1, 5), str("N"), m_utalas);
    b->MoveItem(row(b, str("Hátrányos/Halmozottan hátrányos h.")), 0);
    EXPECT_EQ(b->Item(0)->text(1), str("Hátrányos/Halmozottan hátrányos h."));
    b->RefreshSQL();
    QSqlQuery q(conn());
    ASSERT_TRUE(q.exec(b->m_spSQL->GetSQLText())) << q.lastError().text().toStdString();
    QMap<QString, QVariant> statusz;
    while (q.next())
        statusz.insert(q.record().value(str("UgyfelNev")).toString(), q.record().value(str("H2VH3")));
    EXPECT_EQ(statusz.value(str("Halmozott Hanna")).toString(), str("Halmozottan hátrányos helyzetű"));
    // QMap::value gives an invalid QVariant for a missing key, and that is null as well. Without
    // this check the next one would also pass if the child had vanished from the result.
    ASSERT_TRUE(statusz.contains(str("Nincs Nándor")));
    EXPECT_TRUE(statusz.value(str("Nincs Nándor")).isNull());
}

TEST_P(FrameListaGYVTest, ClientFilterPresetsBoxesAndStatusGroup)
{
    const int eger = addTelepules(str("Eger"));
    // This name begins with the first town's whole name, so the choice by keys further down has to
    // end on the exact entry.
    addTelepules(str("Egerszalók"));
    const int ok = addOk(str("Alacsony jövedelem"));
    const int masikOk = addOk(str("Szülő iskolázottsága"));
    addOk(str("nincs megadva"));
    const int forma = ins(str("TarsasagiForma"), {str("Nev")}, {str("Költségvetési szerv")}, str("TarsasagiFormaID"));
    const int ovoda = addIntezmeny(str("Napsugár Óvoda"), eger, 0, forma);
    const int gyermek = addGyermek(str("Kis Gyermek"), QDate(2015, 6, 1), eger);
    const int vegzettseg = ins(str("SzeVegzettseg"), {str("Megnevezes")}, {str("Érettségi")}, str("ID"));
    // An open status period with one reason, no second reason and the kindergarten as institution,
    // so that the listing run near the end has a child to find.
    addStatusz(gyermek, true, QDate(2024, 9, 1), QDate(), ok, 0, ovoda);

    auto w = beallitas();
    ASSERT_TRUE(chooseTab(w->PageControl1, w->tsUgyfel));
    TframeListaGYVUgyfel *u = w->frameListaUgyfel1;
    const QDate ma = QDate::currentDate();
    EXPECT_EQ(u->dftSzulDatum->GetStartDate(), QDate(ma.year(), 1, 1));
    EXPECT_EQ(u->dftSzulDatum->GetEndDate(), QDate(ma.year(), 12, 31));
    EXPECT_EQ(u->dVedettKoru->GetStartDate(), QDate(1900, 1, 1));
    EXPECT_EQ(u->dVedettKoru->GetEndDate(), ma);
    for (TDateFromTo *range : {u->dftIdoszak, u->dftFelveve, u->dftFelulvizsgalat}) {
        EXPECT_EQ(range->GetStartDate(), QDate(ma.year(), ma.month(), 1));
        EXPECT_EQ(range->GetEndDate(), QDate(ma.year(), ma.month(), ma.daysInMonth()));
    }
    EXPECT_EQ(u->lucbUtca->currentIndex(), 0);
    EXPECT_EQ(u->lucbVegzettseg->currentIndex(), 0);
    EXPECT_EQ(u->cbxKozoktInt->count(), 5);
    EXPECT_EQ(u->cbxKozoktInt->itemText(0), str("Bölcsőde"));
    // Three reasons were added and two are offered; "nincs megadva" is the one left out.
    EXPECT_EQ(u->lucbOk1->count(), 2);
    EXPECT_EQ(u->lucbOk1->currentIndex(), -1);
    EXPECT_EQ(u->Statusz(), 0);
    EXPECT_EQ(u->lucbSzervezet->count(), 0);
    EXPECT_FALSE(u->lucbTelepules->isEnabled());
    // The presets above add no condition by themselves; a range or a choice counts once its own
    // box is ticked.
    EXPECT_EQ(u->GetWhereStr(), QString());

    // Each condition ends with a carriage return, and from the second on it starts with " AND ".
    // The comparisons are exact, so these characters are part of what is expected.
    const QString cr(QChar(13));
    tick(u->cbVegzettseg, true);
    EXPECT_TRUE(chooseIndexByKeys(u->lucbVegzettseg, u->lucbVegzettseg->findData(vegzettseg)));
    tick(u->cbNeme, true);
    tick(u->rbNo, true);
    EXPECT_EQ(u->GetWhereStr(), str("UV.VegzettsegID=%1").arg(vegzettseg) + cr + str(" AND UV.Neme=2") + cr);
    tick(u->cbVegzettseg, false);
    tick(u->cbNeme, false);

    // The ages set the birth range in the program.
    tick(u->cbSzulDatum, true);
    retype(u->seKorTol, str("7"));
    retype(u->seKorIg, str("12"));
    // The higher age gives the start and the lower one the end, in whole calendar years: in 2026,
    // ages 7 to 12 give 2014-01-01 to 2019-12-31.
    EXPECT_EQ(u->dftSzulDatum->GetStartDate(), QDate(ma.year() - 12, 1, 1));
    EXPECT_EQ(u->dftSzulDatum->GetEndDate(), QDate(ma.year() - 7, 12, 31));
    tick(u->cbSzulDatum, false);

    tick(u->cbTelepules, true);
    EXPECT_TRUE(chooseByKeys(u->lucbTelepules, str("Eger")));
    EXPECT_EQ(u->GetWhereStr(), str("UV.TelepulesNev = 'Eger'") + cr);
    tick(u->cbTelepules, false);

    // The status group: a reason alone, the second reason off for status 1, Delete empties.
    EXPECT_TRUE(chooseIndexByKeys(u->DDL2H3H, 2));
    EXPECT_TRUE(chooseByKeys(u->lucbOk1, str("Alacsony jövedelem")));
    // A reason may be recorded in either of two columns, so even a single chosen one is compared
    // with both.
    EXPECT_EQ(u->GetWhereStr(),
              str(" (H3.HH_v_HHH = 1) ") + cr + str(" AND  (H3.HHHOKID1 = %1  OR H3.HHHOKID2 = %1)").arg(ok) + cr);
    EXPECT_TRUE(chooseByKeys(u->lucbOk2, str("Szülő iskolázottsága")));
    tick(u->rbOkVagy, true);
    EXPECT_TRUE(
        u->GetWhereStr().contains(str(" (H3.HHHOKID1 IN (%1,%2) OR H3.HHHOKID2 IN (%1,%2))").arg(ok).arg(masikOk)));
    EXPECT_TRUE(chooseIndexByKeys(u->DDL2H3H, 1));
    EXPECT_FALSE(u->lucbOk2->isEnabled());
    EXPECT_EQ(u->lucbOk2->currentIndex(), -1);
    EXPECT_EQ(u->Statusz(), 1);
    u->lucbOk1->setFocus();
    QTest::keyClick(u->lucbOk1, Qt::Key_Delete);
    EXPECT_EQ(u->lucbOk1->currentIndex(), -1);
    EXPECT_EQ(u->GetWhereStr(), str(" (H3.HH_v_HHH = 0) ") + cr);
    // Index 3 brings the second reason back and adds no condition of its own, which is why the
    // piece is empty in the next step.
    EXPECT_TRUE(chooseIndexByKeys(u->DDL2H3H, 3));
    EXPECT_TRUE(u->lucbOk2->isEnabled());

    // An empty school choice adds nothing; the form box disables the school box.
    tick(u->cbIskola, true);
    EXPECT_EQ(u->GetWhereStr(), QString());
    EXPECT_TRUE(chooseByKeys(u->lucbIskola, str("Napsugár Óvoda")));
    EXPECT_EQ(u->GetWhereStr(), str(" (H3.JogiszemelyID = %1)").arg(ovoda) + cr);
    tick(u->cbSzervezet, true);
    EXPECT_FALSE(u->cbIskola->isEnabled());
    EXPECT_EQ(u->lucbSzervezet->count(), 1);
    EXPECT_TRUE(chooseByKeys(u->lucbSzervezet, str("Költségvetési szerv")));
    const QString piece = u->GetWhereStr();
    // The form's sub-select also mentions H3.JogiszemelyID, but followed by a bracket. The
    // searched text with " =" can therefore match only the condition of the school box, which must
    // go although a school is still chosen there.
    EXPECT_FALSE(piece.contains(str("H3.JogiszemelyID =")));
    EXPECT_TRUE(piece.contains(str("Z.JogiSzemelyID = H3.JogiszemelyID) = %1)").arg(forma)));
    // Comparing text cannot show that the piece is valid SQL, so it is run in the listing; the
    // status goes along as a separate argument.
    EXPECT_EQ(listed(nevsor(), u->Statusz(), piece), QList<int>{gyermek});

    u->DDL2H3H->setFocus();
    QTest::keyClick(u->DDL2H3H, Qt::Key_Delete);
    EXPECT_EQ(u->Statusz(), 0);
    // The form box was not unticked by any step here, yet the piece is empty: without a status the
    // conditions on H3 are left out as well.
    EXPECT_EQ(u->GetWhereStr(), QString());
}

KALVORA_WINDOW_TEST_SUITE(FrameListaGYVTest);
