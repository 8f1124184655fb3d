// The central filing plan over a small plan of ours (groups A and B of 2026 with branches A1, A2
// and B2, items under A1 and B2, one item of 2025): the save rules of the maintenance mode, the
// read-only mode with its remembered kind, the roll-forward with its visibility, question and
// message, marking every year's items, the kinds checked against the column map, the empty
// year's notice and the archive-transfer codes written to files.

#include "tests/programs/tavrin/irattar/IrattarTestSupport.h"

#include "common/ui/output/SQLExport.h"
#include "common/ui/output/SaveXLS.h"
#include "registry/model/numbering/IktOnkormTipus.h"
#include "platform/settings/SettingsKey.h"
#include "platform/ui/DBControls.h"
#include "registry/ui/base/LevelTree.h"
#include "registry/ui/archive/Irataritetelek.h"
#include "registry/model/archive/IrataritetelekService.h"
#include "registry/ui/archive/Leveltarikod.h"
#include "tests/programs/tavrin/base/IktGolden.h"
#include "tests/programs/tavrin/lists/IktExportSupport.h"
#include "tests/support/TestCombo.h"
#include "tests/support/TestFields.h"
#include "tests/support/TestGrid.h"

#include <QComboBox>
#include <QLabel>
#include <QTabWidget>
#include <QTemporaryDir>

using namespace irattartest;

namespace {

// The order matters: it follows kind IDs 1 to 6, and lathatoKodOszlopok reports in it, so a window
// showing every kind can be compared with this list directly.
const QStringList KodOszlopok = {str("I_Megyei"),    str("II_Fovarosi"), str("III_Megyei"),
                                 str("IV_keruleti"), str("V_Varosi"),    str("VI_Kozsegi")};

} // namespace

// SetUp seeds the plan anew for each test, and a test then picks the mode with masterDebug before
// it opens the window. ujTetel works the window as a user would, while tarolt and terv read the
// tables directly, so what the window shows and what was stored are checked separately.
class IrataritetelekTest : public IrattarTest {
protected:
    void SetUp() override
    {
        IrattarTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so without
        // this check the seeding below would still run.
        if (IsSkipped() || HasFatalFailure())
            return;
        exec(str("DELETE FROM IKTkselejtido"));
        exec(str("INSERT INTO IKTkselejtido (kod, Megnevezes, ev, honap, nap) VALUES ('HB', 'Határidő nélküli', 0, 0, "
                 "0), ('10', 'Tíz év', 10, 0, 0)"));
        // Both codes go in with one statement, HB first. The last ID belongs to '10' and HB is the
        // one before it, which holds only while the table numbers its rows consecutively; changing
        // the order of the VALUES breaks it.
        hb = lastID("ID", "IKTkselejtido") - 1;
        exec(str("DELETE FROM IKTkLevido"));
        // A must stay before B, because ltA is computed from ltB. The quotes inside B's name are
        // deliberate: they make the file export test cover quoting.
        exec(str("INSERT INTO IKTkLevido (kod, ev, honap, nap, Megnevezes) VALUES ('A', 15, 0, 0, '15 év után'), "
                 "('B', 30, 6, 0, 'Harminc év ''fél''')"));
        ltB = lastID("ID", "IKTkLevido");
        ltA = ltB - 1;
        const qint64 a = kozpontiCsoport(2026, "A", "Általános igazgatás");
        const qint64 b = kozpontiCsoport(2026, "B", "Építésügy");
        // A1 is the branch the window starts on, so its key is kept for comparison. A2 stays
        // without items, which gives the tests a branch that must survive copying although nothing
        // hangs under it.
        a1 = kozpontiAgazat(a, "A", 1, "Önkormányzati igazgatás");
        kozpontiAgazat(a, "A", 2, "Szervezési ügyek");
        b2 = kozpontiAgazat(b, "B", 2, "Építéshatósági ügyek");
        tetel(a1, 2026, "001", "Rendeletek", "HB");
        tetel(a1, 2026, "002", "Határozatok", "10");
        tetel(b2, 2026, "010", "Építési engedélyek", "10");
        // 2025 repeats letter A, branch A1 and number 001, so a query by item number alone can
        // meet two rows. It also makes 2025 a planned year with nothing planned before it.
        const qint64 r = kozpontiCsoport(2025, "A", "Általános igazgatás");
        tetel(kozpontiAgazat(r, "A", 1, "Önkormányzati igazgatás"), 2025, "001", "Rendeletek", "HB");
    }

    // Adds an item with the same disposal code in all six kind columns. The letter and branch code
    // are copied from the branch's own row by INSERT ... SELECT, so an unknown ag inserts nothing.
    // LtID is not set, and Lt starts as "-".
    void tetel(qint64 ag, int ev, const char *szam, const char *nev, const char *kod)
    {
        exec(str("INSERT INTO IktIrattariJelkozos (IktAgazatID, ACBetu, ugykorszam, Megnevezes, I_Megyei, II_Fovarosi, "
                 "III_Megyei, IV_keruleti, V_Varosi, VI_Kozsegi, Lt, Ev, AGagazat) "
                 "SELECT IktAgazatID, AgBetu, ?, ?, ?, ?, ?, ?, ?, ?, '-', ?, AGAgazat FROM IKTKozpontiAgazatok "
                 "WHERE IktAgazatID = ?"),
             {str(szam), str(nev), str(kod), str(kod), str(kod), str(kod), str(kod), str(kod), ev, ag});
    }

    // Switches between maintenance mode (on) and read-only mode (off) through the stored program
    // setting. Set it before opening the window that is to follow it.
    static void masterDebug(bool on)
    {
        SettingsKey::program(programRegistryKeyName()).writeBool(ProgramSettingsSection, str("MasterDebug"), on);
    }

    FormPtr<TfrmIrataritetelek> open(int ev = 2026)
    {
        return openForm(ShowIrataritetelekFrm(nullptr, m_admin, ev, false));
    }

    // The central plan's rows of a year, in a fixed order, as text.
    QStringList terv(int ev)
    {
        QStringList out;
        QSqlQuery q(conn());
        // Neither the year nor any ID is selected, so the plans of two years compare equal when
        // their contents match. The LEFT JOINs keep groups without branches and branches without
        // items; their missing fields become empty strings.
        q.prepare(str("SELECT G.AcBetu, G.ACNev, B.AGAgazat, B.AGnev, K.ugykorszam, K.Megnevezes, K.I_Megyei, "
                      "K.VI_Kozsegi, K.Lt FROM IKTKozpontiAgazatCsoport G "
                      "LEFT JOIN IKTKozpontiAgazatok B ON B.AgazatCsoportID = G.AgazatCsoportID "
                      "LEFT JOIN IktIrattariJelkozos K ON K.IktAgazatID = B.IktAgazatID "
                      "WHERE G.Ev = ? ORDER BY G.AcBetu, B.AGAgazat, K.ugykorszam"));
        q.addBindValue(ev);
        q.exec();
        while (q.next()) {
            QStringList sor;
            for (int i = 0; i < 9; ++i)
                sor << q.value(i).toString();
            out << sor.join(u'|');
        }
        return out;
    }

    // A new item of the current branch: number, name, the common disposal code, Lt and LtID.
    QStringList ujTetel(TfrmIrataritetelek &w, const QString &szam, const QVariant &selejt, const QVariant &lt,
                        const QVariant &ltID)
    {
        // Returns the texts of the messages shown on the way, so an empty list means the item was
        // saved without complaint. A null selejt, lt or ltID leaves that control untouched, which
        // lets a caller see what the save fills in by itself.
        ScriptedMessageBoxes boxes;
        trigger(&w, w.aInsertDS);
        // The marker makes the result non-empty, so a caller expecting a silent save fails here
        // instead of typing into a dataset that is not inserting.
        if (w.quMaster->state() != DatasetState::Insert)
            return {str("<no insert>")};
        retype(w.DBEugykorszam, szam);
        EXPECT_TRUE(enterField(w.quMaster, str("Megnevezes"), str("Tétel ") + szam));
        if (!selejt.isNull()) {
            EXPECT_TRUE(chooseKeyByKeys(w.dblcselejtid, selejt));
        }
        if (!lt.isNull()) {
            // The transfer code comes from its picker, by "...".
            whenModalShown<TfrmLeveltarikod>([&](TfrmLeveltarikod &f) {
                // This handler has to be registered before the click below, since the picker is
                // modal and the click does not return until it closes.
                EXPECT_TRUE(chooseRowByKeys(f.dbgMaster, f.quMaster, str("kod"), lt));
                f.actOK->trigger();
            });
            // The picker is available only while an item is edited. Refreshing the actions lets
            // the button notice the Insert state; a click on a disabled Qt button does nothing.
            w.UpdateActions();
            w.btnLt->click();
        }
        if (!ltID.isNull()) {
            EXPECT_TRUE(chooseKeyByKeys(w.dblcLtID, ltID));
        }
        trigger(&w, w.aPostDS);
        return texts(boxes);
    }

    // The column text is pasted into the SELECT, so it may be an expression joining several
    // columns; only the number is bound. Pass the number as stored, "045" and not "45". The year
    // is fixed because 001 exists in 2025 too.
    QString tarolt(const QString &szam, const char *oszlopok)
    {
        return value(str("SELECT %1 FROM IktIrattariJelkozos WHERE ugykorszam = ? AND Ev = 2026").arg(str(oszlopok)),
                     {szam})
            .toString();
    }

    // Looks at the visibility of the dataset's fields, not at the grid's columns; the read-only
    // test checks the grid separately.
    static QStringList lathatoKodOszlopok(TfrmIrataritetelek &w)
    {
        QStringList out;
        for (const QString &o : KodOszlopok)
            if (w.quMaster->fieldByName(o)->isVisible())
                out << o;
        return out;
    }

    // Keys given by the database when SetUp inserts its rows, so tests compare with these and not
    // with literal numbers.
    qint64 hb = 0, ltA = 0, ltB = 0, a1 = 0, b2 = 0;
};

using IrataritetelekOnBothEnginesTest = IrataritetelekTest;

// IDs 0 and 7 lie just outside the valid range 1 to 6 and must give an empty column name.
TEST(IktOnkormTipus, KindsMapToTheSixColumnsInOrder)
{
    const struct {
        int id;
        const char *oszlop;
    } esetek[] = {
        {0, ""},           {1, "I_Megyei"}, {2, "II_Fovarosi"}, {3, "III_Megyei"}, {4, "IV_keruleti"}, {5, "V_Varosi"},
        {6, "VI_Kozsegi"}, {7, ""}};
    for (const auto &e : esetek)
        EXPECT_EQ(IktOnkormTipus::Oszlop(e.id), str(e.oszlop)) << e.id;
    // Case and a trailing space are ignored, but the whole name has to match: text that merely
    // begins with the right column is refused.
    EXPECT_TRUE(IktOnkormTipus::Egyezik(4, str("iv_keruleti ")));
    EXPECT_FALSE(IktOnkormTipus::Egyezik(4, str("V_Varosi")));
    EXPECT_FALSE(IktOnkormTipus::Egyezik(4, str("IV_keruleti; DROP TABLE AdmJog")));
    EXPECT_EQ(IktOnkormTipus::HibasTipus(str("X")), str("Hibás önkormányzat típus: X"));
}

// Numbers are trimmed and then padded to three digits, so " 12 " becomes "012". An empty number
// stays empty and does not turn into "000", which keeps it recognisable as missing.
TEST(IrataritetelekService, ItemNumbersTransferCodesAndTexts)
{
    const std::pair<const char *, const char *> szamok[] = {{"45", "045"},
                                                            {"405", "405"},
                                                            {"7", "007"},
                                                            {" 12 ", "012"},
                                                            {"", ""}};
    for (const auto &[be, ki] : szamok)
        EXPECT_EQ(IrataritetelekService::Ugykorszam(str(be)), str(ki)) << be;
    EXPECT_EQ(IrataritetelekService::LtKod(QVariant()), str("-"));
    EXPECT_EQ(IrataritetelekService::LtKod(str(" ")), str("-"));
    EXPECT_EQ(IrataritetelekService::LtKod(str("B")), str("B"));
    // The first count is for the year itself, the second for the year before. Only an empty year
    // after a filled one qualifies: (0, 3) does, (0, 0) has nothing to copy and (2, 3) already has
    // content.
    EXPECT_TRUE(IrataritetelekService::AtforgatasLathato(0, 3));
    EXPECT_FALSE(IrataritetelekService::AtforgatasLathato(0, 0));
    EXPECT_FALSE(IrataritetelekService::AtforgatasLathato(2, 3));
    // The source year is not passed in; it is the target year less one, here 2026 from 2027.
    EXPECT_EQ(IrataritetelekService::AtforgatasKerdes(2027),
              str("A 2027 évi központi irattári tételeket szeretné átforgatni 2026 évből ?"));
    EXPECT_EQ(IrataritetelekService::AtforgatasKesz(2027),
              str("A 2027 évi központi irattári tételek átforgatása elkészült."));
    EXPECT_EQ(IrataritetelekService::NincsTerv(2031), str("A(z) 2031. évre nincs központi irattári terv betöltve."));
}

// Maintenance mode: the number padded, the common disposal code in all six columns, a blank Lt
// stored as "-", LtID found from a typed code and the code from a chosen LtID.
TEST_P(IrataritetelekOnBothEnginesTest, MaintenanceModeSavesByTheRules)
{
    masterDebug(true);
    auto w = open();
    EXPECT_EQ(w->windowTitle(), IrataritetelekService::Cim);
    EXPECT_EQ(w->Tag(), 18051);
    ASSERT_FALSE(w->ReadOnlyMode());
    EXPECT_EQ(lathatoKodOszlopok(*w), KodOszlopok);
    EXPECT_TRUE(w->quMaster->fieldByName(str("Kijelol"))->isVisible());
    EXPECT_TRUE(w->FileSaveLtkod->isVisible());
    EXPECT_FALSE(w->cbOnkmtipus->isVisibleTo(w.get()));
    EXPECT_EQ(w->pageMaster->currentWidget(), w->TSAdatok);
    EXPECT_EQ(w->ExportFileName, str("BMiratarijelek"));
    EXPECT_EQ(w->ExportTableName, str("IktIrattariJelkozos"));
    // The list follows the first branch, A1.
    EXPECT_EQ(column(w->quMaster, str("ugykorszam")), (QStringList{str("001"), str("002")}));
    EXPECT_EQ(w->quTreechiel->fieldByName(str("IktAgazatID"))->asInteger(), a1);
    // The item years from the processing year to the earliest active book's year (2005 without).
    EXPECT_EQ(w->DBCBEv->count(), 2026 - 2005 + 1);
    EXPECT_EQ(w->DBCBEv->itemText(0), str("2026"));

    EXPECT_TRUE(ujTetel(*w, str("45"), hb, QVariant(), QVariant()).isEmpty());
    // Joining the columns tests all six at once: HB six times is twelve characters, and a column
    // left out would shorten the text or make it null.
    EXPECT_EQ(tarolt(str("045"), "I_Megyei || II_Fovarosi || III_Megyei || IV_keruleti || V_Varosi || VI_Kozsegi"),
              str("HBHBHBHBHBHB"));
    EXPECT_EQ(tarolt(str("045"), "Lt"), str("-"));
    EXPECT_TRUE(value(str("SELECT LtID FROM IktIrattariJelkozos WHERE ugykorszam = '045'")).isNull());
    // Reads as A, A1, 2026, 1, 0: group letter, branch code, year, active, not marked. ujTetel
    // enters none of these, so they come from the current branch and the defaults.
    EXPECT_EQ(tarolt(str("045"), "ACBetu || AGagazat || Ev || Aktiv || Kijelol"), str("AA1202610"));
    EXPECT_EQ(value(str("SELECT selejtid FROM IktIrattariJelkozos WHERE ugykorszam = '045'")).toLongLong(), hb);

    // Only the code is given here, and the stored row must carry the key of B. The next item goes
    // the other way: only the key of A is given and the code must follow.
    EXPECT_TRUE(ujTetel(*w, str("405"), QVariant(), str("B"), QVariant()).isEmpty());
    EXPECT_EQ(value(str("SELECT LtID FROM IktIrattariJelkozos WHERE ugykorszam = '405'")).toLongLong(), ltB);
    EXPECT_TRUE(ujTetel(*w, str("7"), QVariant(), QVariant(), ltA).isEmpty());
    EXPECT_EQ(tarolt(str("007"), "Lt"), str("A"));
    // The list shows the transfer code's name.
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, str("ugykorszam"), str("007")));
    EXPECT_EQ(w->quMaster->fieldByName(str("ltmegnev"))->asString(), str("15 év után"));

    // "Összes selejtezhetőség" is chosen only while an item is edited.
    EXPECT_FALSE(w->dblcselejtid->isEnabled());
    trigger(w.get(), w->aEditDS);
    EXPECT_TRUE(w->dblcselejtid->isEnabled());
    trigger(w.get(), w->aCancelDS);

    // The item number is required.
    ScriptedMessageBoxes boxes;
    // Posting with nothing typed must leave the dataset in Insert with a message shown, so the
    // user can go on editing. The cancel afterwards drops the half-made item before the rows are
    // counted.
    trigger(w.get(), w->aInsertDS);
    trigger(w.get(), w->aPostDS);
    EXPECT_EQ(w->quMaster->state(), DatasetState::Insert);
    EXPECT_FALSE(texts(boxes).isEmpty());
    trigger(w.get(), w->aCancelDS);
    // Three seeded items of 2026 plus 045, 405 and 007 make six; the refused insert adds none.
    EXPECT_EQ(value(str("SELECT COUNT(*) FROM IktIrattariJelkozos WHERE Ev = 2026")).toInt(), 6);
}

// Read-only: nothing can be changed, one kind column of the kind chosen, which the next opening
// starts on; only the name page.
TEST_P(IrataritetelekTest, ReadOnlyModeShowsTheChosenKindAndRemembersIt)
{
    // The inner block destroys the first window before the second one opens, so kind 4 can reach
    // the second only through what was remembered.
    masterDebug(false);
    {
        auto w = open();
        ASSERT_TRUE(w->ReadOnlyMode());
        w->UpdateActions();
        // Either hiding or disabling an action is enough here. The form's own permissions are
        // checked as well, since they could allow a change by another route than these actions.
        for (QAction *a : {w->aInsertDS, w->aEditDS, w->aDeleteDS})
            EXPECT_FALSE(a->isVisible() && a->isEnabled()) << a->objectName().toStdString();
        EXPECT_FALSE(w->CanInsert() || w->CanModify() || w->CanDelete());
        EXPECT_TRUE(w->cbOnkmtipus->isVisibleTo(w.get()));
        EXPECT_EQ(w->cbOnkmtipus->count(), 6);
        EXPECT_EQ(w->Onkmtipus(), 1);
        EXPECT_EQ(lathatoKodOszlopok(*w), QStringList{str("I_Megyei")});
        // The data page is taken out of the tab widget altogether, so its index is -1, not merely
        // hidden.
        EXPECT_EQ(w->pageMaster->indexOf(w->TSAdatok), -1);
        EXPECT_EQ(w->pageMaster->currentWidget(), w->TSMegnevezes);
        EXPECT_FALSE(w->quMaster->fieldByName(str("Kijelol"))->isVisible());
        EXPECT_FALSE(w->FileSaveLtkod->isVisible());

        // The combo's item data holds the kind's ID, which differs from its position: kind 4 has
        // to be looked up to get its index.
        EXPECT_TRUE(chooseIndexByKeys(w->cbOnkmtipus, w->cbOnkmtipus->findData(4)));
        EXPECT_EQ(lathatoKodOszlopok(*w), QStringList{str("IV_keruleti")});
        // The grid must follow the field's visibility: the chosen kind has a column, and -1 means
        // the former one has none.
        EXPECT_GE(w->masterPane()->columnOfField(w->quMaster->fieldByName(str("IV_keruleti"))), 0);
        EXPECT_EQ(w->masterPane()->columnOfField(w->quMaster->fieldByName(str("I_Megyei"))), -1);
        EXPECT_EQ(column(w->quMaster, str("IV_keruleti")), (QStringList{str("HB"), str("10")}));
    }
    auto w = open();
    EXPECT_EQ(w->Onkmtipus(), 4);
    EXPECT_EQ(lathatoKodOszlopok(*w), QStringList{str("IV_keruleti")});

    // Opened as a picker it is read-only whatever the setting says.
    masterDebug(true);
    FormPtr<TfrmIrataritetelek> valaszto(
        CreateForm<TfrmIrataritetelek>(nullptr, m_admin, TfrmIrataritetelek::FormTypeValaszto, FormStyleModal, 2026));
    EXPECT_TRUE(valaszto->ReadOnlyMode());
}

TEST_P(IrataritetelekOnBothEnginesTest, RollForwardCopiesTheYearBeforeOnlyIntoAnEmptyYear)
{
    const QStringList forras = terv(2026);
    // Three items and the itemless branch A2 give four rows: A1 with 001, A1 with 002, A2 alone,
    // B2 with 010.
    ASSERT_EQ(forras.size(), 4);
    masterDebug(true);
    auto w = open(2027);
    EXPECT_EQ(w->WindowEv(), 2027);
    EXPECT_EQ(w->cbEv->currentText(), str("2027"));
    EXPECT_EQ(w->ActAtforgatas->text(), str("Átforgatás"));
    EXPECT_EQ(w->ActAtforgatas->toolTip(), str("Központi irattári tételek átforgatása"));
    EXPECT_TRUE(w->ActAtforgatas->isVisible());
    // With no plan in the year the empty tree says so.
    EXPECT_TRUE(w->plEmptyTree->isVisible());
    EXPECT_EQ(w->plEmptyTree->text(), IrataritetelekService::NincsTerv(2027));

    {
        // Answering No must copy nothing and leave the action on offer, which the second block
        // relies on.
        ScriptedMessageBoxes boxes({IDNO});
        trigger(w.get(), w->ActAtforgatas);
        EXPECT_EQ(texts(boxes), QStringList{IrataritetelekService::AtforgatasKerdes(2027)});
        EXPECT_TRUE(terv(2027).isEmpty());
        EXPECT_TRUE(w->ActAtforgatas->isVisible());
    }
    {
        // Two answers are scripted because two messages come in turn: Yes to the question, then OK
        // to the completion notice.
        ScriptedMessageBoxes boxes({IDYES, IDOK});
        trigger(w.get(), w->ActAtforgatas);
        EXPECT_EQ(
            texts(boxes),
            (QStringList{IrataritetelekService::AtforgatasKerdes(2027), IrataritetelekService::AtforgatasKesz(2027)}));
    }
    // terv leaves out the year, so a faithful copy equals its source. The source year is compared
    // again to show that rows were copied, not moved.
    EXPECT_EQ(terv(2027), forras);
    EXPECT_EQ(terv(2026), forras);
    EXPECT_FALSE(w->ActAtforgatas->isVisible());
    // The tree holds the copied groups; the list the copied items of the first branch.
    EXPECT_FALSE(w->plEmptyTree->isVisible());
    EXPECT_EQ(w->DBMasterTreeView->topLevelItemCount(), 2);
    EXPECT_EQ(column(w->quMaster, str("ugykorszam")), (QStringList{str("001"), str("002")}));
    EXPECT_EQ(w->quMaster->fieldByName(str("Ev"))->asInteger(), 2027);

    // A second run changes nothing.
    const int tetelek = value(str("SELECT COUNT(*) FROM IktIrattariJelkozos")).toInt();
    // The service is called directly because the window no longer offers the action. It has to
    // notice by itself that 2027 is filled, otherwise the items would be doubled.
    IrataritetelekService(conn()).Atforgatas(2027);
    EXPECT_EQ(value(str("SELECT COUNT(*) FROM IktIrattariJelkozos")).toInt(), tetelek);
    EXPECT_EQ(terv(2027), forras);
}

TEST_P(IrataritetelekTest, RollForwardIsOfferedOnlyForAnEmptyYearAfterAPlannedOne)
{
    masterDebug(true);
    auto w = open(2026);
    EXPECT_TRUE(w->cbEv->findData(2025) >= 0);
    // 2026 and 2025 have plans of their own. 2027 is empty and follows 2026, so it alone
    // qualifies; 2024 and 2030 are empty but so are 2023 and 2029 before them.
    const std::pair<int, bool> esetek[] = {{2026, false}, {2027, true}, {2025, false}, {2024, false}, {2030, false}};
    for (const auto &[ev, lathato] : esetek) {
        SCOPED_TRACE(ev);
        w->EvValasztas(ev);
        EXPECT_EQ(w->WindowEv(), ev);
        EXPECT_EQ(w->ActAtforgatas->isVisible(), lathato);
    }
    w->EvValasztas(2026);
    EXPECT_EQ(w->DBMasterTreeView->topLevelItemCount(), 2);
    EXPECT_EQ(w->DBMasterTreeView->topLevelItem(0)->text(0), str("A Általános igazgatás"));
    w->EvValasztas(2025);
    EXPECT_EQ(w->DBMasterTreeView->topLevelItemCount(), 1);
    EXPECT_EQ(column(w->quMaster, str("Megnevezes")), QStringList{str("Rendeletek")});
}

TEST_P(IrataritetelekTest, MarkingEveryItemReachesEveryYear)
{
    masterDebug(true);
    auto w = open();
    EXPECT_EQ(w->ActKijelolMind->text(), str("Kijelöl minden iratári tételt"));
    EXPECT_EQ(w->ActNemJelolMind->text(), str("Nem jelöl ki minden iratári tételt"));
    for (QMenu *menu : {w->popupMaster, w->PopupTree}) {
        EXPECT_TRUE(menu->actions().contains(w->ActKijelolMind));
        EXPECT_TRUE(menu->actions().contains(w->ActNemJelolMind));
    }
    trigger(w.get(), w->ActKijelolMind);
    // The window lists only the two items of A1 in 2026, yet four rows are marked: three of 2026
    // and one of 2025. Marking works on the whole table, not on the list.
    EXPECT_EQ(value(str("SELECT COUNT(*) FROM IktIrattariJelkozos WHERE Kijelol = 1")).toInt(), 4);
    EXPECT_EQ(value(str("SELECT COUNT(*) FROM IktIrattariJelkozos WHERE Kijelol = 1 AND Ev = 2025")).toInt(), 1);
    trigger(w.get(), w->ActNemJelolMind);
    EXPECT_EQ(value(str("SELECT COUNT(*) FROM IktIrattariJelkozos WHERE Kijelol = 1")).toInt(), 0);
}

// A kind whose fieldname disagrees with the column map is refused; the others are offered.
TEST_P(IrataritetelekOnBothEnginesTest, AKindWithAnotherColumnIsRefused)
{
    // Lt is a real column of the item table, so the kind is refused for disagreeing with the map
    // for ID 3, not because the column is missing.
    exec(str("UPDATE IKTOnkormtipus SET fieldname = 'Lt' WHERE ID = 3"));
    QStringList hibak;
    // Asked directly, the service hands its complaints back through the list and still returns the
    // good kinds; the window below shows the same text in a message.
    const auto tipusok = IrataritetelekService(conn()).Tipusok(&hibak);
    EXPECT_EQ(hibak, QStringList{str("Hibás önkormányzat típus: Lt")});
    QList<int> idk;
    for (const auto &t : tipusok)
        idk << t.id;
    EXPECT_EQ(idk, (QList<int>{1, 2, 4, 5, 6}));

    masterDebug(false);
    // Must be in place before the window opens, because the message appears during opening.
    ScriptedMessageBoxes boxes;
    auto w = open();
    EXPECT_EQ(texts(boxes), QStringList{str("Hibás önkormányzat típus: Lt")});
    EXPECT_EQ(w->cbOnkmtipus->count(), 5);
}

// The transfer codes as an SQL script (one INSERT and "GO" per code), and as CSV and xlsx read
// back by Python; every item's Lt follows its LtID when the window opens.
TEST_P(IrataritetelekOnBothEnginesTest, TransferCodesAreWrittenInTheChosenKind)
{
    // Lt is deliberately set to a value that contradicts LtID, so the "B" read after opening can
    // only come from the key. Item 001 has no key and must show "-".
    exec(str("UPDATE IktIrattariJelkozos SET LtID = ?, Lt = 'x' WHERE ugykorszam = '002'"), {ltB});
    masterDebug(true);
    auto w = open();
    EXPECT_EQ(value(str("SELECT Lt FROM IktIrattariJelkozos WHERE ugykorszam = '002'")).toString(), str("B"));
    EXPECT_EQ(value(str("SELECT Lt FROM IktIrattariJelkozos WHERE ugykorszam = '001' AND Ev = 2026")).toString(),
              str("-"));
    EXPECT_EQ(w->FileSaveLtkod->text(), str("Lt. kódok fájlba mentése"));
    EXPECT_TRUE(w->popupMaster->actions().contains(w->FileSaveLtkod));
    // The order of these filters fixes the numbers passed to FileSaveLtkodAccept below, counted
    // from 1: 1 is SQL, 3 is adt, 4 is csv and 5 is xls.
    EXPECT_EQ(TfrmIrataritetelek::LtkodFilter(),
              str("SQL fájl (*.sql);;XML Dokumentum (*.xml);;Advanced Data Tablegram Fájl (*.adt);;"
                  "CSV pontosvesszővel tagolt (*.csv);;Excel file (*.xls)"));

    QTemporaryDir dir;
    const QString sql = dir.filePath(str("levido.sql"));
    // Saving opens a modal options dialog, so the handler that accepts it is registered before the
    // call.
    whenModalShown<TfrmLogSaveSQL>([](TfrmLogSaveSQL &d) { d.ActOk->trigger(); });
    EXPECT_TRUE(w->FileSaveLtkodAccept(sql, 1));
    expectGolden(sql, "levido.sql");

    const QString adt = dir.filePath(str("levido.adt"));
    EXPECT_TRUE(w->FileSaveLtkodAccept(adt, 3));
    // One <Sor> element is written per transfer code, and the fixture has two.
    EXPECT_EQ(readBytes(adt).count("<Sor>"), 2);

    const QString csv = dir.filePath(str("levido.csv"));
    const QString xls = dir.filePath(str("levido.xls"));
    for (const auto &[file, index] : {std::pair{csv, 4}, std::pair{xls, 5}}) {
        // Both formats go through the same dialog, so the handler is registered again for each
        // file. The semicolon is set explicitly, so the csv does not depend on a preset separator.
        whenModalShown<TfrmSaveEXCEL>([](TfrmSaveEXCEL &d) {
            d.ComboBoxvalaszt->setEditText(str(";"));
            d.Actok->trigger();
        });
        EXPECT_TRUE(w->FileSaveLtkodAccept(file, index));
    }
    // The rows are compared as printed Python tuples. Python puts a string containing single
    // quotes in double quotes, which is why only B's name is written that way in the expected
    // text.
    const QString fejlec = str("('ID', 'kod', 'ev', 'Megnevezes', 'honap', 'nap')\n");
    const QString a = QString::number(ltA), b = QString::number(ltB);
    EXPECT_EQ(csvRows(csv).toStdString(),
              (fejlec
               + str("('%1', 'A', '15', '15 év után', '0', '0')\n('%2', 'B', '30', \"Harminc év 'fél'\", '6', "
                     "'0')\n")
                     .arg(a, b))
                  .toStdString());
    // An empty result means no Python with openpyxl was found; the workbook's contents are then
    // not compared.
    const QString python = pythonWith(str("openpyxl"));
    if (!python.isEmpty()) {
        // The file is read with an added "x": saving was asked for levido.xls, but the workbook is
        // at levido.xlsx.
        EXPECT_EQ(xlsxRows(python, xls + u'x').toStdString(),
                  (fejlec
                   + str("('%1', 'A', '15', '15 év után', '0', '0')\n('%2', 'B', '30', \"Harminc év 'fél'\", '6', "
                         "'0')\n")
                         .arg(a, b))
                      .toStdString());
    }
}

// "..." of the transfer code: only while editing; the code picked sets Lt and LtID, and every
// item's Lt follows its LtID again.
TEST_P(IrataritetelekTest, TheTransferCodeButtonPicksACodeWhileEditing)
{
    masterDebug(true);
    // Item 010 sits under B2, outside the list on screen, so its Lt shows that the codes are
    // matched to the keys beyond the current branch.
    exec(str("UPDATE IktIrattariJelkozos SET LtID = ? WHERE ugykorszam = '010'"), {ltA});
    auto w = open();
    w->UpdateActions();
    EXPECT_TRUE(w->btnLt->isVisibleTo(w.get()));
    EXPECT_FALSE(w->ActLt->isEnabled());
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, str("ugykorszam"), str("002")));
    trigger(w.get(), w->aEditDS);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Edit);
    EXPECT_TRUE(w->ActLt->isEnabled());
    whenModalShown<TfrmLeveltarikod>([&](TfrmLeveltarikod &f) {
        ASSERT_TRUE(chooseRowByKeys(f.dbgMaster, f.quMaster, str("kod"), str("B")));
        f.actOK->trigger();
    });
    trigger(w.get(), w->ActLt);
    // Both fields are set in the edited row as soon as the picker closes, before anything is
    // posted; the table is checked for them only after the post.
    EXPECT_EQ(w->quMaster->fieldByName(str("Lt"))->asString(), str("B"));
    EXPECT_EQ(w->quMaster->fieldByName(str("LtID"))->asLargeInt(), ltB);
    EXPECT_EQ(tarolt(str("010"), "Lt"), str("A"));
    trigger(w.get(), w->aPostDS);
    EXPECT_EQ(w->quMaster->state(), DatasetState::Browse);
    EXPECT_EQ(tarolt(str("002"), "Lt"), str("B"));
    EXPECT_EQ(value(str("SELECT LtID FROM IktIrattariJelkozos WHERE ugykorszam = '002' AND Ev = 2026")).toLongLong(),
              ltB);
}

KALVORA_WINDOW_TEST_SUITE(IrataritetelekTest);
// The second name is an alias of the same fixture, but GoogleTest groups tests by the name written
// in TEST_P. The two groups can therefore be instantiated with different parameters, and a test's
// suite name decides which of them it gets.
KALVORA_DB_TEST_SUITE(IrataritetelekOnBothEnginesTest);
