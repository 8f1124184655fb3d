// Year opening: the new year's defaults (today's year, not the processing date), the handling
// type's mask, the two archive masks of "Önkormányzati", a macro at the caret, the required
// first sub-number, the refused duplicate year; a closed year and a user without right 11054
// browse only; a year with a case keeps its numbering.

#include "tests/programs/tavrin/TavrinTestSupport.h"

#include "platform/ui/DBControls.h"
#include "registry/ui/base/Comboxs.h"
#include "registry/ui/registers/Evkezdes.h"
#include "registry/model/registers/EvkezdesService.h"
#include "tests/support/TestModal.h"
#include "tests/support/TestText.h"
#include "tests/support/TestCombo.h"
#include "tests/support/TestFields.h"
#include "tests/support/TestGrid.h"

#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

using namespace admintest;
using namespace tavrintest;

// Fixture for the year opening window. Tests seed years straight into IktEvek with ujEv, open the
// window with open, drive it through its actions and controls, then compare what the window's
// dataset holds (mezo) with what has reached the table (value and evekSzama).
class EvkezdesTest : public TavrinTest {
protected:
    // The processing date lies in 2025 while open() sets the window's today to 5 January 2026. A
    // default year taken from the wrong one of the two would therefore come out as 2025 instead of
    // 2026.
    EvkezdesTest()
        : TavrinTest(QDate(2025, 12, 30))
    {
    }

    FormPtr<TFrmEvkezdes> open(int user = 0)
    {
        // A user of 0 stands for m_admin; any other id is passed on as it is.
        auto w = openForm(ShowEvkezdesFrm(nullptr, user ? user : m_admin, true));
        // Ma is set after the window has opened, so it governs what is worked out later, such as
        // the year of an inserted record.
        w->Ma = QDate(2026, 1, 5);
        return w;
    }

    // Writes the year past the window and its checks. The column egyedi_azonosito is left out and
    // so stays NULL, which the test of the unique identifier relies on; the stored Iktatoszammaszk
    // is '<Foszam>/<ev>'.
    void ujEv(int ev)
    {
        exec(str("INSERT INTO IktEvek (IKtEv, Alszamkezdosorszama, Irattaritetelszammaszk, Erkeztetoszammaszk, "
                 "Erkeztetosorszammaszk, Erkkonyvazmaszk, Iratkezeles, Iktatoszammaszk, KimenoIratAzonmaszk, "
                 "Ugytargymaszk) VALUES (?, 1, 'i', 'e', 'es', 'ek', 1, '<Foszam>/<ev>', 'k', 'u')"),
             {ev});
    }

    // Reads the current row of the window's dataset, so it also sees values typed but not yet
    // saved.
    static QVariant mezo(TFrmEvkezdes &w, const char *name) { return w.quMaster->fieldByName(str(name))->value(); }

    // Counts rows in the database, so a record still being inserted in the window does not count.
    int evekSzama() { return value(str("SELECT COUNT(*) FROM IktEvek")).toInt(); }
};

using EvkezdesOnBothEnginesTest = EvkezdesTest;

TEST_P(EvkezdesOnBothEnginesTest, ANewYearItsDefaultsMacrosAndTheRefusedDuplicate)
{
    auto w = open();
    EXPECT_EQ(w->windowTitle(), str("Évkezdés"));
    EXPECT_FALSE(w->CanDelete());
    EXPECT_FALSE(w->MakroGomb(str("Iktatoszammaszk"))->isEnabled()) << "macros only while editing";

    {
        ScriptedMessageBoxes boxes;
        trigger(w.get(), w->aInsertDS);
        ASSERT_EQ(w->quMaster->state(), DatasetState::Insert);
        EXPECT_EQ(w->pageMaster->currentWidget(), w->TSAlapadatok);
        EXPECT_EQ(mezo(*w, "IKtEv").toInt(), 2026) << "today's year, not the processing date's";
        EXPECT_EQ(mezo(*w, "Iratkezeles").toInt(), 1);
        EXPECT_EQ(mezo(*w, "Iktatoszammaszk").toString(), str("<Foszam>-<alszam>/<ev>"));
        EXPECT_TRUE(mezo(*w, "Alszamkezdosorszama").isNull());
        // The expected values come from the service's own list, so a default added there is
        // checked here too. Comparing as strings lets numbers and texts share one check.
        for (const EvkezdesService::Alapertek &a : EvkezdesService::UjEvAlapertekek())
            EXPECT_EQ(mezo(*w, a.oszlop).toString(), a.ertek.toString()) << a.oszlop;
        EXPECT_TRUE(w->edIKtEv->isEnabled());
        EXPECT_TRUE(w->MaszkEdit(str("KimenoIratAzonmaszk"))->isEnabled());
        EXPECT_TRUE(w->MakroGomb(str("Iktatoszammaszk"))->isEnabled());

        // A record without its first sub-number is not saved.
        trigger(w.get(), w->aPostDS);
        // The refused record stays open in Insert state, and the steps below go on filling in this
        // same record until it can be saved.
        EXPECT_EQ(w->quMaster->state(), DatasetState::Insert);
        EXPECT_EQ(evekSzama(), 0);
    }

    // "Önkormányzati" replaces a typed archive mask; unticking restores the long default.
    DBEdit *irattari = w->MaszkEdit(str("Irattaritetelszammaszk"));
    // The typed mask differs from both masks the box can set, so each click below has a visible
    // effect on the field.
    retype(irattari, str("<Focsoport>"));
    w->chOnkormanyzati->click();
    EXPECT_EQ(mezo(*w, "Irattaritetelszammaszk").toString(), str("<Focsoport><Ugykorszam><Selejtev>"));
    w->chOnkormanyzati->click();
    EXPECT_EQ(mezo(*w, "Irattaritetelszammaszk").toString(),
              str("<Focsoport><Csoport><Ugykorszam><Selejtkod><Leveltarkod>"));

    // A macro goes in at the caret.
    ASSERT_TRUE(enterField(w->quMaster, str("Iktatoszammaszk"), str("<Foszam>-<alszam>/")));
    DBEdit *iktatoszam = w->MaszkEdit(str("Iktatoszammaszk"));
    // The caret goes to the end because the macro lands where it stands: '<Foszam>-<alszam>/'
    // followed by '<ev>' gives the full mask expected below.
    iktatoszam->setCursorPosition(iktatoszam->text().size());
    QString cim, cimke;
    QStringList lista;
    // The handler is set up before the click, since the click opens a modal window and the test
    // cannot go on until that is closed. The texts are copied out here and compared once the
    // window is gone.
    whenModalShown<TfrmComboxs>([&](TfrmComboxs &d) {
        cim = d.windowTitle();
        cimke = d.Label1->text();
        for (int i = 0; i < d.ComboBoxvalaszt->count(); ++i)
            lista << d.ComboBoxvalaszt->itemText(i);
        // The item is looked up by its text, so the order of the macros in the list does not
        // matter.
        EXPECT_TRUE(chooseIndexByKeys(d.ComboBoxvalaszt, d.ComboBoxvalaszt->findText(str("<ev>"))));
        d.actOk->trigger();
    });
    w->MakroGomb(str("Iktatoszammaszk"))->click();
    EXPECT_EQ(mezo(*w, "Iktatoszammaszk").toString(), str("<Foszam>-<alszam>/<ev>"));
    EXPECT_EQ(cim, str("Kérem adja meg a mezőben beszúrandó makrót"));
    EXPECT_EQ(cimke, str("&Kérem adja meg makró mezőt"));
    EXPECT_EQ(lista, EvkezdesService::Makrok(str("Iktatoszammaszk")));

    // This supplies the first sub-number whose absence made the earlier save fail. Item 1 is
    // stored as 1, as the query below confirms.
    ASSERT_TRUE(chooseIndexByKeys(w->cbAlszamkezdosorszama, 1));
    {
        ScriptedMessageBoxes boxes;
        trigger(w.get(), w->aPostDS);
        // No message at all means that the save was accepted; if one did appear, its text is
        // printed with the failure.
        EXPECT_TRUE(texts(boxes).isEmpty()) << texts(boxes).join(QLatin1Char('|')).toStdString();
    }
    ASSERT_EQ(w->quMaster->state(), DatasetState::Browse);
    EXPECT_EQ(value(str("SELECT Alszamkezdosorszama FROM IktEvek WHERE IKtEv = 2026")).toInt(), 1);
    EXPECT_EQ(value(str("SELECT Iktatoszammaszk FROM IktEvek WHERE IKtEv = 2026")).toString(),
              str("<Foszam>-<alszam>/<ev>"));
    EXPECT_FALSE(w->edIKtEv->isEnabled()) << "a saved year keeps its number";

    // 2026 again.
    {
        ScriptedMessageBoxes boxes;
        trigger(w.get(), w->aInsertDS);
        ASSERT_EQ(w->quMaster->state(), DatasetState::Insert);
        // Ma still gives 2026, so the new record repeats the saved year. The sub-number is chosen
        // so that the duplicate year, not the missing field, is what stops the save.
        EXPECT_TRUE(chooseIndexByKeys(w->cbAlszamkezdosorszama, 0));
        trigger(w.get(), w->aPostDS);
        EXPECT_EQ(texts(boxes), QStringList{str("A megadott adat már rögzítve lett!")});
        EXPECT_EQ(w->quMaster->state(), DatasetState::Insert);
        // The refused record is still in Insert state and has to be dropped; the count after the
        // block then shows that just the first 2026 is stored.
        trigger(w.get(), w->aCancelDS);
    }
    EXPECT_EQ(evekSzama(), 1);
}

TEST_P(EvkezdesTest, AClosedYearAndAUserWithoutTheRightBrowseOnly)
{
    ujEv(2024);
    ujEv(2026);
    // A year is closed by having a row in IktEvzaras; the IktEvek row itself is the same as that
    // of an open year.
    exec(str("INSERT INTO IktEvzaras (IktLezartEv) VALUES (2024)"));
    {
        auto w = open();
        ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, str("IKtEv"), 2024));
        // UpdateActions is called by hand after each change of row, so that EvLezart and the
        // permissions are up to date when they are read.
        w->UpdateActions();
        EXPECT_TRUE(w->EvLezart);
        EXPECT_FALSE(w->CanModify());
        // Closing a year blocks changes to that year, not the opening of a new one, so inserting
        // is allowed even with the closed row selected.
        EXPECT_TRUE(w->CanInsert());
        ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, str("IKtEv"), 2026));
        w->UpdateActions();
        EXPECT_FALSE(w->EvLezart);
        EXPECT_TRUE(w->CanModify());
        w->Close();
    }
    const int user = addPlainUser(str("olvaso"));
    auto w = open(user);
    // The administrator could insert in this same data, even on the closed year, so the refusal
    // here comes from the missing right and not from the state of a year.
    EXPECT_FALSE(w->Jog);
    EXPECT_FALSE(w->CanInsert());
    EXPECT_FALSE(w->CanModify());
    EXPECT_FALSE(w->CanDelete());
}

TEST_P(EvkezdesTest, AYearWithACaseKeepsItsNumbering)
{
    ujEv(2026);
    auto w = open();
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, str("IKtEv"), 2026));
    trigger(w.get(), w->aEditDS);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Edit);
    // The starting point: while the year has no case the numbering can be edited. The same
    // controls are checked again at the end, once they are locked.
    EXPECT_TRUE(w->dblcIratkezeles->isEnabled());
    EXPECT_FALSE(w->MaszkEdit(str("Iktatoszammaszk"))->isReadOnly());

    // A change of the numbering typed while another workstation registers the year's first case
    // is refused.
    retype(w->MaszkEdit(str("Iktatoszammaszk")), str("<Foszam>"));
    // A case needs an organisational unit, a registry book and a band first, so the inserts go in
    // this order. The ids written as 1 rely on each of these being the first row of its table.
    exec(str("INSERT INTO IktSzervEgyseg (SzervNev) VALUES ('Hivatal')"));
    exec(str("INSERT INTO IktIktatoKonyv (IKNev, IKEv, SzervID) VALUES ('Könyv', 2026, 1)"));
    exec(str("INSERT INTO IktSavok (SavMegnev, SavIktatoKonyv, SavAlsohatar, SzervEgysegID) VALUES ('S', 1, 1, 1)"));
    exec(str("INSERT INTO IktFoszam (IFFoszam, IFEv, IFIktatoKonyvID, IFSavID, IFSzervEgysegID, IFTargy) "
             "VALUES (1, 2026, 1, 1, 1, 'Ügy')"));
    {
        ScriptedMessageBoxes boxes;
        trigger(w.get(), w->aPostDS);
        // The save is checked against the database as it stands now, not as it was when editing
        // began. The record stays in edit, so the next step can correct it.
        EXPECT_EQ(texts(boxes), QStringList{EvkezdesService::VanIktatottUgyirat});
    }
    // This is the mask ujEv stored. With the numbering back at its saved value the same edit goes
    // through although a case now exists: the refusal depends on a changed value, not on the edit
    // itself.
    retype(w->MaszkEdit(str("Iktatoszammaszk")), str("<Foszam>/<ev>"));
    {
        ScriptedMessageBoxes boxes;
        trigger(w.get(), w->aPostDS);
        EXPECT_TRUE(texts(boxes).isEmpty()) << texts(boxes).join(QLatin1Char('|')).toStdString();
    }

    // Reloading and starting a new edit lets the window take notice of the case, so that it locks
    // the fields beforehand instead of refusing at the save.
    w->RefreshMaster();
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, str("IKtEv"), 2026));
    trigger(w.get(), w->aEditDS);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Edit);
    EXPECT_TRUE(w->SzamkepzesZarolva);
    EXPECT_TRUE(w->lbSzamkepzesZarolva->isVisible());
    EXPECT_EQ(w->lbSzamkepzesZarolva->text(),
              str("Az évben már van iktatott ügyirat, a számképzés adatai nem módosíthatók."));
    // The lock takes two forms: the masks, dblcIratkezeles and the check box become read-only,
    // while the macro button and the sub-number combo are disabled.
    EXPECT_TRUE(w->MaszkEdit(str("Iktatoszammaszk"))->isReadOnly());
    EXPECT_FALSE(w->MakroGomb(str("Iktatoszammaszk"))->isEnabled());
    EXPECT_TRUE(w->dblcIratkezeles->isReadOnly());
    EXPECT_FALSE(w->cbAlszamkezdosorszama->isEnabled());
    EXPECT_TRUE(w->chIKtElsoalszamletakar->isReadOnly());
    // The other masks stay editable.
    EXPECT_FALSE(w->MaszkEdit(str("Ugytargymaszk"))->isReadOnly());
    EXPECT_TRUE(w->MakroGomb(str("Ugytargymaszk"))->isEnabled());
    retype(w->MaszkEdit(str("Ugytargymaszk")), str("<UgyfelNev>"));
    trigger(w.get(), w->aPostDS);
    // Both columns are read back to show that the save changed the free mask and left the locked
    // one as it was.
    EXPECT_EQ(value(str("SELECT Ugytargymaszk FROM IktEvek WHERE IKtEv = 2026")).toString(), str("<UgyfelNev>"));
    EXPECT_EQ(value(str("SELECT Iktatoszammaszk FROM IktEvek WHERE IKtEv = 2026")).toString(), str("<Foszam>/<ev>"));
}

TEST_P(EvkezdesOnBothEnginesTest, TheUniqueIdentifierMaskIsLockedWithTheNumbering)
{
    ujEv(2026);
    auto w = open();
    DBEdit *egyedi = w->MaszkEdit(str("egyedi_azonosito"));
    // The clerk types a new unique identifier while the year has no case yet...
    trigger(w.get(), w->aEditDS);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Edit);
    QTabBar *lapok = w->pageMaster->tabBar();
    // The mask is on another page, so that page is brought to the front as a user would do it. The
    // label checked further down can also be visible only while its page is shown.
    QTest::mouseClick(lapok, Qt::LeftButton, {}, lapok->tabRect(w->pageMaster->indexOf(w->TSIktatokonyv)).center());
    ASSERT_EQ(w->pageMaster->currentWidget(), w->TSIktatokonyv);
    EXPECT_FALSE(egyedi->isReadOnly());
    retype(egyedi, str("<Rovid_megnevezes>"));
    // The typed mask has reached the dataset, so the refusal below concerns a real change and not
    // an edit that never arrived.
    EXPECT_EQ(mezo(*w, "egyedi_azonosito").toString(), str("<Rovid_megnevezes>"));

    // ...and another workstation registers the year's first case before the save.
    exec(str("INSERT INTO IktSzervEgyseg (SzervNev) VALUES ('Hivatal')"));
    exec(str("INSERT INTO IktIktatoKonyv (IKNev, IKEv, SzervID) VALUES ('Könyv', 2026, 1)"));
    exec(str("INSERT INTO IktSavok (SavMegnev, SavIktatoKonyv, SavAlsohatar, SzervEgysegID) VALUES ('S', 1, 1, 1)"));
    exec(str("INSERT INTO IktFoszam (IFFoszam, IFEv, IFIktatoKonyvID, IFSavID, IFSzervEgysegID, IFTargy) "
             "VALUES (1, 2026, 1, 1, 1, 'Ügy')"));
    {
        ScriptedMessageBoxes boxes;
        trigger(w.get(), w->aPostDS);
        EXPECT_EQ(texts(boxes), QStringList{EvkezdesService::VanIktatottUgyirat});
        EXPECT_EQ(w->quMaster->state(), DatasetState::Edit);
        // Cancelling drops the typed mask; the column must then still be NULL, as ujEv left it.
        trigger(w.get(), w->aCancelDS);
    }
    EXPECT_TRUE(value(str("SELECT egyedi_azonosito FROM IktEvek WHERE IKtEv = 2026")).isNull());

    // From now on the mask cannot be typed into, nor its macro inserted; the window says why.
    trigger(w.get(), w->aEditDS);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Edit);
    EXPECT_TRUE(egyedi->isReadOnly());
    EXPECT_FALSE(w->MakroGomb(str("egyedi_azonosito"))->isEnabled());
    // A precondition of the next check: isVisible is false for a widget on a page that is not in
    // front, whatever its own state.
    ASSERT_EQ(w->pageMaster->currentWidget(), w->TSIktatokonyv);
    EXPECT_TRUE(w->lbEgyediZarolva->isVisible());
    EXPECT_EQ(w->lbEgyediZarolva->text(), EvkezdesService::VanIktatottUgyirat);
    // Typing into the read-only mask must have no effect, so the field stays NULL instead of
    // becoming 'HIV'.
    retype(egyedi, str("HIV"));
    EXPECT_TRUE(mezo(*w, "egyedi_azonosito").isNull());
    // The book name mask beside it stays editable.
    retype(w->MaszkEdit(str("Iktatokonyvmaszk")), str("<iktatokonyvMegnevezese>"));
    {
        ScriptedMessageBoxes boxes;
        trigger(w.get(), w->aPostDS);
        EXPECT_TRUE(texts(boxes).isEmpty()) << texts(boxes).join(QLatin1Char('|')).toStdString();
    }
    EXPECT_EQ(value(str("SELECT Iktatokonyvmaszk FROM IktEvek WHERE IKtEv = 2026")).toString(),
              str("<iktatokonyvMegnevezese>"));
    EXPECT_TRUE(value(str("SELECT egyedi_azonosito FROM IktEvek WHERE IKtEv = 2026")).isNull());
}

KALVORA_WINDOW_TEST_SUITE(EvkezdesTest);
// EvkezdesOnBothEnginesTest is an alias of the same fixture class. TEST_P registers tests under
// the name as written, so the two names form separate suites, each with its own macro here. A new
// test picks its suite by the name it uses.
KALVORA_DB_TEST_SUITE(EvkezdesOnBothEnginesTest);
