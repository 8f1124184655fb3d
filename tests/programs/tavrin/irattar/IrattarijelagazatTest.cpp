// The archive items by branch over the shared local plan of 2026: the code composed while a
// new item is typed, the two retention years the schema derives, the uniqueness of a number in
// its branch and year, the protection of central items, the toggled delete, the maintenance
// routine, the picker standing on its item, the tree's images and the number box's keys.

#include "tests/programs/tavrin/irattar/IrattarijelTestSupport.h"

#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "registry/ui/base/LevelTree.h"
#include "registry/ui/archive/Irattarijelagazat.h"
#include "registry/model/shell/TavrinContext.h"
#include "tests/support/TestPdf.h"
#include "tests/support/TestCombo.h"
#include "tests/support/TestFields.h"
#include "tests/support/TestGrid.h"

#include <QComboBox>
#include <QHelpEvent>
#include <QToolTip>
#include <QLabel>
#include <QTabWidget>
#include <QTemporaryDir>

using namespace irattartest;

class IrattarijelagazatTest : public IrattarijelTest {
protected:
    FormPtr<TfrmIrattarijelagazat> open(int ev = 2026)
    {
        return openForm(ShowIrattarijelagazatFrm(nullptr, m_admin, ev, false));
    }

    // A new item of the current branch typed as a user does; the messages shown.
    QStringList ujTetel(TfrmIrattarijelagazat &w, const QString &szam, const QVariant &selejt,
                        const QVariant &lt = QVariant(), QString *kodMentesElott = nullptr)
    {
        ScriptedMessageBoxes boxes;
        trigger(&w, w.aInsertDS);
        if (w.quMaster->state() != DatasetState::Insert)
            return {str("<no insert>")};
        if (!selejt.isNull()) {
            EXPECT_TRUE(chooseKeyByKeys(w.dblcselejtid, selejt));
        }
        if (!lt.isNull()) {
            EXPECT_TRUE(chooseKeyByKeys(w.dblcLtID, lt));
        }
        retype(w.DBEUgykorszam, szam);
        if (kodMentesElott)
            *kodMentesElott = w.DBEKod->text();
        EXPECT_TRUE(enterField(w.quMaster, str("Megnevezes"), str("Tétel ") + szam));
        trigger(&w, w.aPostDS);
        return texts(boxes);
    }

    QVariantList tarolt(const QString &szam, qint64 agazat)
    {
        QSqlQuery q(conn());
        q.prepare(str("SELECT Kod, selejtezesev, Ltev, IFLogolas, ev, Aktiv, Bmjel FROM IktIrattariJel "
                      "WHERE Ugykorszam = ? AND IktAgazatID = ?"));
        q.addBindValue(szam);
        q.addBindValue(agazat);
        q.exec();
        if (!q.next())
            return {};
        QVariantList out;
        for (int i = 0; i < 7; ++i)
            out << (q.value(i).isNull() ? QVariant() : QVariant(q.value(i).toString()));
        return out;
    }
};

using IrattarijelagazatOnBothEnginesTest = IrattarijelagazatTest;

TEST(IrattarijelService, MessagesAndTheSelectedCentralRowsColours)
{
    EXPECT_EQ(IrattarijelService::NincsTetel(2027, true, str("Irattári terv")),
              str("A 2027 évre nincs még beállítva irattári tétel ! Kérem nyomja meg a Irattári terv nevű gombot !"));
    EXPECT_EQ(IrattarijelService::NincsTetel(2027, false, str("x")),
              str("A 2027 évre nincs még beállítva irattári tétel ! Kérem lépjen be a törzsadatok/irattári "
                  "tételek/Irattári terv készítése menüpontba"));
    // Red background: inverted to cyan, the blue byte's high bit flipped.
    EXPECT_EQ(IrattarijelService::KontrasztSzin(qRgb(255, 0, 0)), qRgb(0, 255, 127));
    EXPECT_EQ(IrattarijelService::KontrasztSzin(qRgb(0, 0, 0)), qRgb(255, 255, 127));
    EXPECT_EQ(IrattarijelService::KontrasztSzin(qRgb(10, 20, 200)), qRgb(245, 235, 55 ^ 0x80));
}

// Typing 042 under K1 with a 10-year code shows K04210 before the save; the save keeps it with
// the retention years 10 and 15 of its codes; a second 042 in the branch and year is refused.
TEST_P(IrattarijelagazatOnBothEnginesTest, NewItemsGetTheirCodeAndAreUniqueInTheirBranch)
{
    auto w = open();
    EXPECT_EQ(w->windowTitle(), str("Irattári tételszámok"));
    EXPECT_EQ(w->Tag(), 11004);
    ASSERT_EQ(w->quTreechiel->fieldByName(str("IktAgazatID"))->asLargeInt(), k1);
    QString elotte;
    EXPECT_EQ(ujTetel(*w, str("042"), s10, lt15, &elotte), QStringList{});
    EXPECT_EQ(elotte, str("K04210"));
    EXPECT_EQ(tarolt(str("042"), k1),
              (QVariantList{str("K04210"), str("10"), str("15"), str("1"), str("2026"), str("1"), str("0")}));
    // The saved row stays the current one, with its valid code.
    EXPECT_EQ(w->quMaster->fieldByName(str("Ugykorszam"))->asString(), str("042"));
    EXPECT_EQ(w->quMaster->fieldByName(str("ervenyeskod"))->asString(), str("K04210"));

    EXPECT_EQ(ujTetel(*w, str("042"), s15), QStringList{str("A megadott adat már rögzítve lett!")});
    EXPECT_EQ(w->quMaster->state(), DatasetState::Insert);
    trigger(w.get(), w->aCancelDS);
    EXPECT_EQ(value(str("SELECT COUNT(*) FROM IktIrattariJel WHERE Ugykorszam = '042'")).toInt(), 1);

    // Changing the disposal code changes only the trailing years.
    trigger(w.get(), w->aEditDS);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Edit);
    EXPECT_TRUE(chooseKeyByKeys(w->dblcselejtid, s15));
    EXPECT_EQ(w->DBEKod->text(), str("K04215"));
    trigger(w.get(), w->aPostDS);
    EXPECT_EQ(tarolt(str("042"), k1).value(0), str("K04215"));
    EXPECT_EQ(tarolt(str("042"), k1).value(1), str("15"));
}

// A central item: number and name locked, the disposal code still changes and the stored code
// stays; an own item is open to edit.
TEST_P(IrattarijelagazatTest, CentralItemsKeepTheirNumberNameAndCode)
{
    const qint64 kozponti = tetel(k1, "001", "Rendeletek", s10, true);
    tetel(k1, "002", "Saját tétel", s10);
    auto w = open();
    // The mouse over a row shows its name.
    const QRect sor = w->dbgMaster->visualRect(w->dbgMaster->model()->index(1, 0));
    QHelpEvent tipp(QEvent::ToolTip, sor.center(), w->dbgMaster->viewport()->mapToGlobal(sor.center()));
    QApplication::sendEvent(w->dbgMaster->viewport(), &tipp);
    EXPECT_EQ(QToolTip::text(), str("Saját tétel"));
    QToolTip::hideText();
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, str("ID"), kozponti));
    EXPECT_TRUE(w->DBEUgykorszam->isReadOnly());
    EXPECT_TRUE(w->DBMMegnevezes->isReadOnly());
    trigger(w.get(), w->aEditDS);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Edit);
    EXPECT_TRUE(w->DBEUgykorszam->isReadOnly());
    EXPECT_TRUE(chooseKeyByKeys(w->dblcselejtid, s15));
    trigger(w.get(), w->aPostDS);
    EXPECT_EQ(value(str("SELECT Kod FROM IktIrattariJel WHERE ID = ?"), {kozponti}).toString(), str("Z00110"));
    EXPECT_EQ(value(str("SELECT selejtezesev FROM IktIrattariJel WHERE ID = ?"), {kozponti}).toInt(), 15);
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, str("Ugykorszam"), str("002")));
    trigger(w.get(), w->aEditDS);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Edit);
    EXPECT_FALSE(w->DBEUgykorszam->isReadOnly());
    EXPECT_FALSE(w->DBMMegnevezes->isReadOnly());
    trigger(w.get(), w->aCancelDS);
}

// Delete toggles Aktiv: "Töröl" on an active row, "Visszaállítás" on an inactive one.
TEST_P(IrattarijelagazatOnBothEnginesTest, DeleteTogglesTheItem)
{
    const qint64 id = tetel(k1, "005", "Törlendő", s10);
    auto w = open();
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, str("ID"), id));
    EXPECT_EQ(w->aDeleteDS->text(), str("Töröl"));
    {
        ScriptedMessageBoxes boxes({IDYES, IDYES});
        trigger(w.get(), w->aDeleteDS);
    }
    EXPECT_EQ(value(str("SELECT Aktiv FROM IktIrattariJel WHERE ID = ?"), {id}).toInt(), 0);
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, str("ID"), id));
    EXPECT_EQ(w->aDeleteDS->text(), str("Visszaállítás"));
    EXPECT_EQ(w->quMaster->fieldByName(str("AktivNev"))->asString(), str("Nem aktív"));
    {
        ScriptedMessageBoxes boxes({IDYES, IDYES});
        trigger(w.get(), w->aDeleteDS);
    }
    EXPECT_EQ(value(str("SELECT Aktiv FROM IktIrattariJel WHERE ID = ?"), {id}).toInt(), 1);
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, str("ID"), id));
    EXPECT_EQ(w->aDeleteDS->text(), str("Töröl"));
}

// "Irattári tételek karbantartása": a case whose item code differs shows its item's code.
TEST_P(IrattarijelagazatOnBothEnginesTest, MaintenanceRefreshesTheCasesItemCodes)
{
    const qint64 id = tetel(k1, "007", "Tétel", s10);
    exec(str("INSERT INTO IktSzervEgyseg (SzervNev) VALUES ('Hivatal')"));
    const qint64 szerv = lastID("SzervID", "IktSzervEgyseg");
    exec(str("INSERT INTO IktIktatoKonyv (IKNev, IKEv, SzervID, IKGyujtoFelsoHatar) VALUES ('Könyv', 2026, ?, 10)"),
         {szerv});
    const qint64 konyv = lastID("IktatoKonyvID", "IktIktatoKonyv");
    exec(str("INSERT INTO IktFoszam (IFFoGyujto, IFEv, IFIktatoKonyvID, IFSzervEgysegID, IFTargy, IFIrattariJel, "
             "IFIrattariJelKod) VALUES (1, 2026, ?, ?, 'Tárgy', ?, 'RÉGI')"),
         {konyv, szerv, id});
    auto w = open();
    EXPECT_TRUE(w->PopupTree->actions().contains(w->ActKarbantartas));
    EXPECT_EQ(w->ActKarbantartas->text(), str("Irattári tételek karbantartása"));
    trigger(w.get(), w->ActKarbantartas);
    EXPECT_EQ(value(str("SELECT IFIrattariJelKod FROM IktFoszam")).toString(), str("K00710"));
    EXPECT_EQ(w->WindowEv(), 2026);
    EXPECT_TRUE(w->quMaster->isActive());
}

// The picker stands on the given item, its group and branch expanded; OK gives its ID.
TEST_P(IrattarijelagazatTest, ThePickerStandsOnTheItem)
{
    tetel(k1, "001", "Első", s10);
    const qint64 masodik = tetel(m2, "003", "Második", s15);
    QVariant valasztott;
    whenModalShown<TfrmIrattarijelagazat>([&](TfrmIrattarijelagazat &d) {
        EXPECT_EQ(d.quTreechiel->fieldByName(str("IktAgazatID"))->asLargeInt(), m2);
        EXPECT_TRUE(d.DBMasterTreeView->currentItem() && d.DBMasterTreeView->currentItem()->parent()
                    && d.DBMasterTreeView->currentItem()->parent()->isExpanded());
        valasztott = d.quMaster->fieldByName(str("ID"))->value();
        d.actOK->trigger();
    });
    QVariant id = masodik;
    EXPECT_EQ(ShowIrattarijelagazatDlg(nullptr, m_admin, id, 2026), IDOK);
    EXPECT_EQ(valasztott.toLongLong(), masodik);
    EXPECT_EQ(id.toLongLong(), masodik);
}

// Images: own group 3, other group 0, own branch 2, adopted branch 1; "Minden adat
// megjelenítése" only on a branch; the number box takes digits only; the year chooser lists the
// years of active items (and the window's year); "Saját adatok megjelenítése" is hidden.
TEST_P(IrattarijelagazatTest, TreeImagesKeysAndChoosers)
{
    tetel(k1, "001", "Első", s10, false, 2025);
    auto w = open();
    LevelTree *fa = w->DBMasterTreeView;
    ASSERT_EQ(fa->topLevelItemCount(), 2);
    ASSERT_TRUE(chooseNodeByKeys(fa, {0, 0}));
    ASSERT_TRUE(chooseNodeByKeys(fa, {1, 0}));
    EXPECT_EQ(TfrmIrattarijelagazat::NodeKep(fa->topLevelItem(0)), 3);
    EXPECT_EQ(TfrmIrattarijelagazat::NodeKep(fa->topLevelItem(1)), 0);
    EXPECT_EQ(TfrmIrattarijelagazat::NodeKep(fa->topLevelItem(0)->child(0)), 2);
    EXPECT_EQ(TfrmIrattarijelagazat::NodeKep(fa->topLevelItem(1)->child(0)), 1);
    w->UpdateActions();
    EXPECT_EQ(fa->currentLevel(), 1);
    EXPECT_EQ(w->FilterSettings(), 0);
    EXPECT_EQ(w->quMaster->state(), DatasetState::Browse);
    // Offered with the hit list only (a hidden action is disabled).
    w->SetMasterDBGridHitList(true);
    w->UpdateActions();
    EXPECT_TRUE(w->ActAllView->isEnabled());
    ASSERT_TRUE(chooseNodeByKeys(fa, {0}));
    w->UpdateActions();
    EXPECT_FALSE(w->ActAllView->isEnabled());
    EXPECT_FALSE(w->ActUserView->isVisible());

    QStringList evek;
    for (int i = 0; i < w->cbEv->count(); ++i)
        evek << w->cbEv->itemText(i);
    EXPECT_EQ(evek, (QStringList{str("2026"), str("2025")}));

    ASSERT_TRUE(chooseNodeByKeys(fa, {0, 0}));
    trigger(w.get(), w->aInsertDS);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Insert);
    w->DBEUgykorszam->setFocus();
    type(w->DBEUgykorszam, str("0a4-2"));
    EXPECT_EQ(w->DBEUgykorszam->text(), str("042"));
    // Without a disposal code the code ends in a blank.
    EXPECT_EQ(w->DBEKod->text(), str("K042 "));
    trigger(w.get(), w->aCancelDS);
}

// "Irattári terv" previews the items report of the chosen year; Delete empties the transfer
// code, whose line is hidden in institutional mode.
TEST_P(IrattarijelagazatTest, PlanPreviewTransferCodeAndInstitutionalMode)
{
    tetel(k1, "001", "Rendeletek", s10);
    {
        auto w = open();
        QTemporaryDir dir;
        testpdf::PdfPresenter presenter(dir.path());
        ASSERT_TRUE(w->btnIrattariTerv->isVisibleTo(w.get()));
        w->ActIrattariTerv->trigger();
        ASSERT_EQ(presenter.files.size(), 1);
        EXPECT_EQ(presenter.prints, QList<bool>{false});
        EXPECT_TRUE(testpdf::pdfText(presenter.files.at(0)).contains(str("Irattári tételek éve: 2026")));

        EXPECT_FALSE(w->dblcLtID->isHidden());
        trigger(w.get(), w->aEditDS);
        EXPECT_TRUE(chooseKeyByKeys(w->dblcLtID, lt30));
        EXPECT_EQ(w->quMaster->fieldByName(str("LtID"))->asLargeInt(), lt30);
        w->dblcLtID->setFocus();
        QTest::keyClick(w->dblcLtID, Qt::Key_Delete);
        EXPECT_TRUE(w->quMaster->fieldByName(str("LtID"))->isNull());
        trigger(w.get(), w->aCancelDS);
    }
    tavrinContext().SetIntezmenyiIktato(true);
    auto w = open();
    EXPECT_TRUE(w->dblcLtID->isHidden());
    EXPECT_TRUE(w->lbLevido->isHidden());
}

KALVORA_WINDOW_TEST_SUITE(IrattarijelagazatTest);
KALVORA_DB_TEST_SUITE(IrattarijelagazatOnBothEnginesTest);
