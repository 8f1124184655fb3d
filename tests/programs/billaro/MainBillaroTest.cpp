// The invoicing program's main window on a fresh database: the action table, the entries a
// rights group sees, the values reset at each start, the wired entries opened from the menus and
// the invoicing settings sheet driven by keys and clicks.

#include "tests/common/administration/AdminTestSupport.h"

#include "common/ui/base/AboutBox.h"
#include "common/ui/base/About.h"
#include "common/ui/codetables/PenzNem.h"
#include "common/ui/templates/SelectIratminta.h"
#include "invoicing/model/customers/UgyfelSzamlazoService.h"
#include "invoicing/model/settings/SzlaBeallitasok.h"
#include "invoicing/ui/catalogue/MennyisegiEgyseg.h"
#include "invoicing/ui/catalogue/SzlaArucikk.h"
#include "invoicing/ui/catalogue/SzlaSzallito.h"
#include "invoicing/model/settings/SzlaContext.h"
#include "invoicing/ui/customers/JogiSzemelyekSzla.h"
#include "invoicing/ui/customers/UgyfelSzamlazo.h"
#include "invoicing/ui/invoices/UjSzamla.h"
#include "invoicing/ui/receivables/ERtesit.h"
#include "invoicing/ui/receivables/RendezetlenSzamlak.h"
#include "invoicing/ui/register/Szamlak.h"
#include "invoicing/ui/settings/SzlaPropertySheet.h"
#include "platform/settings/SettingsKey.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/ObjectTag.h"
#include "programs/billaro/MainBillaro.h"
#include "tests/support/TestEvents.h"
#include "tests/support/TestMenu.h"
#include "tests/support/TestModal.h"
#include "tests/support/TestText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTest>
#include <QToolBar>

using namespace admintest;
using namespace SzlaBeallitasok;

namespace {

// The program type under which rights are granted in this fixture. The AdmJog inserts spell the
// same 6 in their SQL text, so the constant and those literals have to change together.
constexpr int BillaroTipus = 6;

// Records the files the desktop is asked to open.
class StandInOpener : public QObject {
    Q_OBJECT
public:
    // The handler applies to the whole process: while this object lives, QDesktopServices passes
    // file URLs here instead of starting an external program. The slot is found by its name "open"
    // at run time, so a renamed slot would still compile but no longer be called.
    StandInOpener() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    // The handler is taken back before the object goes; otherwise a later file URL would be sent
    // to a destroyed receiver.
    ~StandInOpener() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QStringList opened;
public Q_SLOTS:
    // The URL is turned back into a plain path, so tests can compare it with the path they built.
    void open(const QUrl &url) { opened << url.toLocalFile(); }
};

// A page of the sheet comes forward by a click on its tab.
void turnTo(TfrmSzlaPropertySheet &s, QWidget *page)
{
    QTabBar *bar = s.PageControl1->tabBar();
    const int index = s.PageControl1->indexOf(page);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    // A failed ASSERT here leaves only this helper. The calling lambda goes on with its next step,
    // so one missed tab can bring further failures after it.
    ASSERT_EQ(s.PageControl1->currentWidget(), page);
}

// Clicks 8 pixels from the left edge at half height, where a check box or radio button has its
// indicator. The middle of a wide button may lie beyond its caption, and a click there doesn't
// toggle it.
void click(QWidget *w)
{
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(8, w->height() / 2));
}

} // namespace

// Compares the action table with a written-out copy, row by row and by position, without a
// database or a window. A new, moved or reworded entry therefore needs the same change in the
// copy.
TEST(BillaroActionTableTest, TheTableHoldsEveryEntryWithItsCaptionHintRightMenuToolBarAndWindow)
{
    // One expected entry. Most fields mirror the BillaroAction member of the same name, while
    // wired is compared with the result of available().
    struct Row {
        const char *name;
        const char *caption;
        const char *hint;
        int right;
        const char *menu;
        int toolBar;
        const char *target;
        bool wired;
    };
    // Menu paths shared by the rows. A slash separates a menu from its submenu, the same form in
    // which the window tests pass paths to menu().
    const char *T = "Törzsadatok";
    const char *V = "Törzsadatok/Vevők";
    const char *I = "Törzsadatok/Iratminták";
    const char *Sz = "Számlázás";
    const char *L = "Listák";
    const char *O = "Listák/Számla összesítők";
    const char *St = "Listák/Stornó listák";
    const char *S = "Súgó";
    // The order counts, as row i is checked against table entry i. An empty target doesn't make an
    // entry unavailable: aCsakNormalSzamlak and aFelhasznaloiDokumentacio have none and are still
    // expected to be wired. Only aAfaKulcs, which has a target but no menu, is expected to be
    // unavailable.
    const Row expected[] = {
        {"aTermeszetesSzemelyek", "Természetes személyek", "Ügyfél adatainak karbantartása", 0, V, 0,
         "TfrmUgyfelSzamlazo", true},
        {"aJogiSzemelyek", "Jogi személyek", "Jogi szemlély adatainak karbantartása", 0, V, 0, "TfrmJogiSzemelyekSzla",
         true},
        {"aSzallito", "Szállítók", "", 0, T, 0, "TfrmSzlaSzallito", true},
        {"aArucikk", "Árucikk, szolgáltatás", "Árucikkek, szolgáltatások karbantartása", 5003, T, 1, "TfrmSzlaArucikk",
         true},
        {"aPenznem", "Pénznem", "Pénznemek karbantartása, pontosság beállítása", 5002, T, 0, "TfrmPenzNem", true},
        {"aMennyisegiEgyseg", "Mennyiségi egység", "Mennyiségi egységek karbantartáa", 5001, T, 0,
         "TfrmMennyisegiEgyseg", true},
        {"aKesedelmiPotlek", "Késedelmi pótlék mértéke", "", 5008, T, 0, "TfrmKesedelmiPotlekMerteke", true},
        {"aFelszolitoLevelek", "Felszólító levelek", "", 0, I, 0, "TfrmSelectIratminta", true},
        {"aSzamlakimutatasok", "Számlakimutatások", "", 0, I, 0, "TfrmSelectIratminta", true},
        {"aVevoGyujtoTorzs", "Vevő gyűjtő", "", 5010, T, 0, "TfrmVevoGyujtoMaster", true},
        {"aBeallitasok", "Beállítások", "", 4, T, 0, "TfrmSzlaPropertySheet", true},
        {"aElkeszultSzamlak", "Elkészült számlák", "Számlák karbantartása", 5005, Sz, 1, "TfrmSzamlak", true},
        {"aUjSzamla", "Új számla", "Új számla készítése", 5004, Sz, 1, "TfrmUjSzamla", true},
        {"aKintlevosegek", "Kintlévőségek kezelése", "", 5007, Sz, 1, "TfrmRendezetlenSzamlak", true},
        {"aVevoGyujto", "Vevő gyűjtő", "", 5010, Sz, 0, "TfrmVevoGyujtoMaster", true},
        {"aErtesitesek", "Értesítések", "", 5011, Sz, 0, "TfERtesit", true},
        {"aOsszesitoSzamlaKelte", "Számla kelte alapján", "Időszak megtekintése a számla kelte alapján", 0, O, 0,
         "TfrmSzamlaOsszesito", true},
        {"aOsszesitoTeljesites", "Teljesítés időpontja alapján", "Időszak megtekintése a teljesítés időpontja alapján",
         0, O, 0, "TfrmSzamlaOsszesito", true},
        {"aOsszesitoFizetesiHatarido", "Fizetési határidő alapján", "Időszak megtekintése a fizetési határidő alapján",
         0, O, 0, "TfrmSzamlaOsszesito", true},
        {"aCsakNormalSzamlak", "Csak normál számlák", "", 0, O, 0, "", true},
        {"aRendezetlenSzamlak", "Rendezetlen számlák", "Hátralékosok listája", 0, L, 0, "TfrmHatralekosListaRpt", true},
        {"aRendezetlenHonap", "Rendezetlen számlák hónap bontásban",
         "Hátralékosok csoportosítása tartozásuk ideje szerint", 0, L, 0, "TfrmHatralekosListaHonapCsopRpt", true},
        {"aHatralekBontas", "Hátralék Bontás", "", 0, L, 0, "TfrmBontotthatralekosLista", true},
        {"aStornoSzamlak", "Stornó számlák", "Stornó számlák listája", 0, St, 0, "TfrmHatralekosListaRpt", true},
        {"aStornozottSzamlak", "Stornózott számlák", "Stornózott számlák listája", 0, St, 0, "TfrmHatralekosListaRpt",
         true},
        {"aStornoEsStornozott", "Stornó, és stornózott számlák", "Stornó, és stornózott számlák listája", 0, St, 0,
         "TfrmHatralekosListaRpt", true},
        {"aNGMExport", "23/2014.(VI.30) NGM rendelet szerinti XML export", "", 5014, L, 0, "TFrmNavExport", true},
        {"aFelhasznaloiDokumentacio", "Felhasználói dokumentáció", "dokumentumok\\Számlázó.doc", 0, S, 0, "", true},
        {"aTelepitettJavitasok", "Telepített javítások...", "", 5012, S, 0, "TfrmJavitasokBrowse", true},
        {"aNevjegy", "Névjegy...", "", 0, S, 0, "TfrmAboutBox", true},
        {"aAfaKulcs", "Áfa kulcs...", "ÁFA kulcs karbantartása", 0, "", 0, "TfrmAfaKulcs", false},
    };
    const BillaroActionTable table = billaroActionTable();
    // Fatal on purpose: the loop runs to the size of the table and indexes expected with it, so a
    // longer table would read past the end of the array.
    ASSERT_EQ(table.size(), static_cast<qsizetype>(std::size(expected)));
    for (qsizetype i = 0; i < table.size(); ++i) {
        const BillaroAction &a = table[i];
        const Row &e = expected[i];
        // Adds the entry's name to failures in this pass, since the compared values alone don't
        // tell which row they belong to.
        SCOPED_TRACE(e.name);
        EXPECT_EQ(a.name, str(e.name));
        EXPECT_EQ(a.caption, str(e.caption));
        EXPECT_EQ(a.hint, str(e.hint));
        EXPECT_EQ(a.right, e.right);
        EXPECT_EQ(a.menu, str(e.menu));
        EXPECT_EQ(a.toolBar, e.toolBar);
        EXPECT_EQ(a.target, str(e.target));
        EXPECT_EQ(a.available(), e.wired);
        EXPECT_FALSE(a.shownWhen) << "an entry follows its right once its window exists";
    }
}

// Sets up the invoicing program on the test database with the administrator's login as the
// default. A test that needs another user calls userWithRights before create(), because the login
// switches are read when the main window starts. The windows are held in a FormPtr, so each one
// goes at the end of its scope.
class MainBillaroTest : public AdministratorDbTest {
protected:
    void SetUp() override
    {
        AdministratorDbTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function. Without this
        // check the lines below would run on a database that was not prepared.
        if (IsSkipped() || HasFatalFailure())
            return;
        fillProgramIdentity(*findProgramConstants(str("billaro")));
        // The default login. Tests that arrange no user of their own therefore run as the
        // administrator.
        useSwitches(AdminName, AdminPassword);
    }
    void TearDown() override
    {
        // A null date takes back a day fixed by a test. The day is kept in SzlaContext and not in
        // the fixture, so it would otherwise carry over into the next test.
        SzlaContext::SetToday(QDate());
        AdministratorDbTest::TearDown();
    }

    // Replaces the program's arguments as a command line would give them: the program name, then
    // /U with the user and /P with the password, each joined to its switch without a space. It
    // affects windows created afterwards, not one already open.
    void useSwitches(const QString &name, const QString &password)
    {
        SetMainProgramArguments({str("billaro"), str("/U") + name, str("/P") + password});
    }

    // The login runs while the form is being created, so tests ask Terminated() right after this
    // call, before they touch a menu. The form has no parent; the returned pointer owns it.
    FormPtr<TfrmMainBillaro> create()
    {
        return FormPtr<TfrmMainBillaro>(CreateForm<TfrmMainBillaro>(nullptr));
    }

    // Builds a new key at each call, and is static so that lambdas without a captured fixture can
    // use it too.
    static SettingsKey settings() { return SettingsKey::program(programRegistryKeyName()); }

    // A user of a new group holding the rights in the invoicing program.
    int userWithRights(const QList<int> &rights)
    {
        // The group has the fixed ID 7, which the grants below and in the tests refer to. A second
        // call within one test would insert the same group and user again, so a right needed later
        // is added by hand.
        exec(str("INSERT INTO AdmCsoport (CsoportID, CsoportNev) VALUES (7, 'Számlázók')"));
        const int user = addUser(str("kiss"), str("Jelszo-1"), str("Kiss Anna"), QDateTime::currentDateTime().addDays(30));
        exec(str("UPDATE AdmUser SET CsoportID = 7, Jelszocsere = 0 WHERE UserID = ?"), {user});
        for (int right : rights) {
            // Adds the right to AdmJog only if it is not there yet, so the helper works with
            // rights the database already holds and with those it lacks. The number is bound
            // twice, once for the new row and once for the check.
            exec(str("INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul) SELECT ?, 'Próba', 6, 32 "
                     "WHERE NOT EXISTS (SELECT 1 FROM AdmJog WHERE JogID = ?)"),
                 {right, right});
            grant(7, right, BillaroTipus);
        }
        // From here on create() logs in as this user in place of the administrator set by SetUp.
        useSwitches(str("kiss"), str("Jelszo-1"));
        return user;
    }
};

// Logs in with three rights and walks through the menus and the tool bar. What shows should be the
// entries with right 0 in the action table and those of the three rights, and nothing that needs
// another right.
TEST_P(MainBillaroTest, AGroupSeesTheEntriesOfItsRightsWhoseWindowsExist)
{
    // In the action table 4 belongs to aBeallitasok, 5002 to aPenznem and 5005 to
    // aElkeszultSzamlak.
    const int user = userWithRights({4, 5002, 5005});
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    ASSERT_EQ(w->UserID(), user);
    EXPECT_EQ(w->ex_caption, str("Számlázás"));
    EXPECT_EQ(w->mTorzsadat->title(), str("Törzsadatok"));

    const QStringList torzs = visibleEntries(w->mTorzsadat);
    // Only the first five entries are compared, so whatever follows them on the menu is left open.
    // The submenus Vevők and Iratminták show because their own entries need no right, while
    // Árucikk (5003) and Mennyiségi egység (5001) are missing from the sequence.
    EXPECT_EQ(torzs.mid(0, 5), (QStringList{str("Vevők"), str("Szállítók"), str("Pénznem"), str("Iratminták"),
                                            str("Beállítások")}));
    EXPECT_EQ(visibleEntries(w->menu(str("Törzsadatok/Vevők"))),
              (QStringList{str("Természetes személyek"), str("Jogi személyek")}));
    EXPECT_EQ(visibleEntries(w->menu(str("Törzsadatok/Iratminták"))),
              (QStringList{str("Felszólító levelek"), str("Számlakimutatások")}));
    // "Új számla" needs its right; "Elkészült számlák" shows by right 5005, on the tool bar too. The
    // arrears lists need no right; the rates need theirs.
    EXPECT_FALSE(w->entry(str("aUjSzamla"))->isVisible());
    EXPECT_TRUE(w->entry(str("aElkeszultSzamlak"))->isVisible());
    // The other entries of this menu need 5004, 5007, 5010 and 5011, none of which the group
    // holds.
    EXPECT_EQ(visibleEntries(w->mSzamlazas), QStringList{str("Elkészült számlák")});
    EXPECT_FALSE(w->entry(str("aNGMExport"))->isVisible()) << "right 5014";
    EXPECT_EQ(visibleEntries(w->mListak).mid(0, 5),
              (QStringList{str("Számla összesítők"), str("Rendezetlen számlák"), str("Rendezetlen számlák hónap bontásban"),
                           str("Hátralék Bontás"), str("Stornó listák")}));
    EXPECT_EQ(visibleEntries(w->menu(str("Listák/Stornó listák"))),
              (QStringList{str("Stornó számlák"), str("Stornózott számlák"), str("Stornó, és stornózott számlák")}));
    EXPECT_FALSE(w->entry(str("aKesedelmiPotlek"))->isVisible());
    // The rights groups and the base window's settings entry are not there.
    EXPECT_FALSE(w->aJogCsop->isVisible());
    EXPECT_FALSE(visibleEntries(w->mAdministration).contains(str("Jogosultság csoport...")));
    // The count shows that the program's own settings entry stands alone and isn't doubled by the
    // one of the base window.
    EXPECT_EQ(torzs.count(str("Beállítások")), 1);
    // "Telepített javítások..." stands between these two in the table but needs right 5012, so the
    // two become neighbours here.
    EXPECT_EQ(visibleEntries(w->mSugo).mid(0, 2), (QStringList{str("Felhasználói dokumentáció"), str("Névjegy...")}));
    EXPECT_EQ(visibleEntries(w->mSugo).count(str("Névjegy...")), 1);
    // The tool bar entries of the table need 5003, 5004, 5005 and 5007, so right 5005 leaves
    // exactly one.
    EXPECT_EQ(visibleEntries(w->ToolBar1), QStringList{str("Elkészült számlák")});

    // A second rights walk keeps the entries of the rights.
    w->RefreshComponent();
    EXPECT_TRUE(w->entry(str("aElkeszultSzamlak"))->isVisible());

    // "Elkészült számlák" opens the register for the user.
    w->entry(str("aElkeszultSzamlak"))->trigger();
    auto *szamlak = qobject_cast<TfrmSzamlak *>(w->ActiveMDIChild());
    ASSERT_NE(szamlak, nullptr);
    EXPECT_EQ(szamlak->UserID(), user);
    szamlak->Close();
    // The count is waited for instead of read once, because a closed child window may leave the
    // main window only when later events are handled.
    ASSERT_EVENTUALLY_EQ(w->MDIChildCount(), 0);

    // "Pénznem" chosen twice brings the first window forward.
    QAction *penznem = w->entry(str("aPenznem"));
    ASSERT_TRUE(penznem->isVisible());
    penznem->trigger();
    auto *reg = qobject_cast<TfrmPenzNem *>(w->ActiveMDIChild());
    ASSERT_NE(reg, nullptr);
    EXPECT_EQ(reg->UserID(), user);
    // The count stays 1 and the active child is still the same pointer, which tells a reused
    // window from one closed and opened anew.
    penznem->trigger();
    EXPECT_EQ(w->MDIChildCount(), 1);
    EXPECT_EQ(w->ActiveMDIChild(), reg);
    reg->Close();
    ASSERT_EVENTUALLY_EQ(w->MDIChildCount(), 0);
}

// The goods catalogue (kind 6, on the tool bar) and the units open by their rights, once each.
TEST_P(MainBillaroTest, TheCatalogueEntriesOpenTheirWindowsByTheirRights)
{
    // 5001 is the right of aMennyisegiEgyseg and 5003 that of aArucikk. Without 5002 the
    // currencies stay hidden, so the units follow the goods directly on the menu.
    const int user = userWithRights({5001, 5003});
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    ASSERT_EQ(w->UserID(), user);
    EXPECT_EQ(visibleEntries(w->mTorzsadat).mid(0, 4),
              (QStringList{str("Vevők"), str("Szállítók"), str("Árucikk, szolgáltatás"), str("Mennyiségi egység")}));
    EXPECT_FALSE(w->entry(str("aPenznem"))->isVisible());
    EXPECT_TRUE(visibleEntries(w->ToolBar1).contains(str("Árucikk, szolgáltatás")));

    w->entry(str("aArucikk"))->trigger();
    auto *arucikk = qobject_cast<TfrmSzlaArucikk *>(w->ActiveMDIChild());
    ASSERT_NE(arucikk, nullptr);
    EXPECT_EQ(arucikk->FormType(), 6);
    EXPECT_EQ(arucikk->UserID(), user);
    EXPECT_TRUE(arucikk->CanInsert());
    w->entry(str("aArucikk"))->trigger();
    // The second choice of the goods must not add a child.
    EXPECT_EQ(w->MDIChildCount(), 1);

    w->entry(str("aMennyisegiEgyseg"))->trigger();
    auto *egyseg = qobject_cast<TfrmMennyisegiEgyseg *>(w->ActiveMDIChild());
    ASSERT_NE(egyseg, nullptr);
    EXPECT_TRUE(egyseg->CanInsert());
    // Reuse is tied to the kind of window: the units open beside the goods, so the count rises
    // from 1 to 2.
    EXPECT_EQ(w->MDIChildCount(), 2);
    egyseg->Close();
    arucikk->Close();
    ASSERT_EVENTUALLY_EQ(w->MDIChildCount(), 0);
}

// Runs with the administrator's login. The two entries open separate windows for the same user,
// and choosing either of them again adds none.
TEST_P(MainBillaroTest, TheCustomerEntriesOpenTheirWindowsFromTheMenu)
{
    UgyfelSzamlazoService::registerRoutines();
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    QAction *termeszetes = w->entry(str("aTermeszetesSzemelyek"));
    ASSERT_TRUE(termeszetes->isVisible());
    EXPECT_TRUE(visibleEntries(w->menu(str("Törzsadatok/Vevők"))).contains(str("Természetes személyek")));
    termeszetes->trigger();
    auto *ugyfelek = qobject_cast<TfrmUgyfelSzamlazo *>(w->ActiveMDIChild());
    ASSERT_NE(ugyfelek, nullptr);
    EXPECT_EQ(ugyfelek->windowTitle(), str("Természetes személyek"));
    EXPECT_EQ(ugyfelek->UserID(), w->UserID());
    termeszetes->trigger();
    EXPECT_EQ(w->MDIChildCount(), 1);

    QAction *jogi = w->entry(str("aJogiSzemelyek"));
    ASSERT_TRUE(jogi->isVisible());
    jogi->trigger();
    auto *jogiSzemelyek = qobject_cast<TfrmJogiSzemelyekSzla *>(w->ActiveMDIChild());
    ASSERT_NE(jogiSzemelyek, nullptr);
    EXPECT_EQ(jogiSzemelyek->windowTitle(), str("Jogi személyek"));
    EXPECT_EQ(jogiSzemelyek->UserID(), w->UserID());
    jogi->trigger();
    // Two means one window for each entry: the customers opened first are still there, and the
    // repeated choice has not opened a third.
    EXPECT_EQ(w->MDIChildCount(), 2);
    jogiSzemelyek->Close();
    ugyfelek->Close();
    ASSERT_EVENTUALLY_EQ(w->MDIChildCount(), 0);
}

// "Új számla" (right 5004, on the tool bar) asks for a supplier first; with one, each choice
// opens an editor of its own.
TEST_P(MainBillaroTest, NewInvoiceOpensAnEditorByItsRightOnceASupplierExists)
{
    const int user = userWithRights({5004});
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    ASSERT_EQ(w->UserID(), user);
    QAction *uj = w->entry(str("aUjSzamla"));
    ASSERT_TRUE(uj->isVisible());
    EXPECT_TRUE(visibleEntries(w->ToolBar1).contains(str("Új számla")));
    {
        // IDCANCEL is the scripted answer to the question about the supplier. The block ends the
        // script before the next case sets up its own answers.
        ScriptedMessageBoxes boxes({IDCANCEL});
        uj->trigger();
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown().at(0).text, str("Számlázás előtt kérem adja meg a szállító adatait."));
        EXPECT_EQ(w->MDIChildCount(), 0);
    }
    {
        // OK opens the suppliers; closed without one, no editor opens.
        ScriptedMessageBoxes boxes({IDOK});
        bool szallitok = false;
        // The handler has to be in place before the trigger, because the modal dialog holds
        // trigger() until it is closed. The click on btnMegsem inside the handler is what lets the
        // test go on.
        whenModalShown<TfrmSzlaSzallito>([&](TfrmSzlaSzallito &d) {
            szallitok = true;
            QTest::mouseClick(d.btnMegsem, Qt::LeftButton);
        });
        uj->trigger();
        EXPECT_TRUE(szallitok);
        // One box in all: after the dialog is closed without a supplier, the question isn't asked
        // again.
        EXPECT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(w->MDIChildCount(), 0);
    }
    // Written straight into the table while the main window is open. The next choice finds the
    // supplier, so the check is made at each choice and not once at the start.
    exec(str("INSERT INTO SzlaSzallito (SzallitoID, SzallitoNev, SzallitoTelepulesID, SzallitoAdoszam, "
             "SzallitoSzamlaszam) VALUES (3, 'Városgondnokság', 1, '12345678-1-02', '11773016-11111111')"));
    uj->trigger();
    auto *elso = qobject_cast<TfrmUjSzamla *>(w->ActiveMDIChild());
    ASSERT_NE(elso, nullptr);
    EXPECT_EQ(elso->windowTitle(), str("Új számla készítése"));
    EXPECT_EQ(elso->UserID(), user);
    EXPECT_EQ(elso->cbSzallito->currentText(), str("Városgondnokság"));
    uj->trigger();
    auto *masodik = qobject_cast<TfrmUjSzamla *>(w->ActiveMDIChild());
    ASSERT_NE(masodik, nullptr);
    EXPECT_NE(masodik, elso);
    // Each editor has an item table of its own name, so the lines of two invoices open at the same
    // time don't mix.
    EXPECT_NE(masodik->TetelTablaNev(), elso->TetelTablaNev());
    EXPECT_EQ(w->MDIChildCount(), 2);
    masodik->Close();
    elso->Close();
    ASSERT_EVENTUALLY_EQ(w->MDIChildCount(), 0);
}

// "Szállítók" shows the suppliers as a dialog to everyone; right 5006 gates the changes.
TEST_P(MainBillaroTest, TheSupplierEntryOpensTheSupplierDialogWithChangesByTheRight)
{
    // The order of the passes matters. The first runs as the administrator; the second calls
    // userWithRights, whose login switches stay in force for the rest of the test. Right 4 gives
    // the clerk a valid login without 5006.
    for (const bool jog : {true, false}) {
        SCOPED_TRACE(jog);
        if (!jog)
            userWithRights({4});
        auto w = create();
        ASSERT_FALSE(w->Terminated());
        QAction *szallitok = w->entry(str("aSzallito"));
        ASSERT_TRUE(szallitok->isVisible());
        EXPECT_TRUE(visibleEntries(w->mTorzsadat).contains(str("Szállítók")));
        bool shown = false;
        whenModalShown<TfrmSzlaSzallito>([&](TfrmSzlaSzallito &d) {
            shown = true;
            EXPECT_EQ(d.windowTitle(), str("Szállító"));
            EXPECT_EQ(d.UserID(), w->UserID());
            // The same dialog opens in both passes, and only the permission differs: true for the
            // administrator, false for the clerk.
            EXPECT_EQ(d.CanInsert(), jog);
            QTest::mouseClick(d.btnMegsem, Qt::LeftButton);
        });
        szallitok->trigger();
        // The expectations about the dialog sit in the handler and would be skipped silently if it
        // never appeared, so its appearance is checked separately.
        EXPECT_TRUE(shown);
        EXPECT_EQ(w->MDIChildCount(), 0);
    }
}

// "Kintlévőségek kezelése" (right 5007, on the tool bar) opens the receivables once; "Értesítések"
// (right 5011) the notifications modally, for the logged-in user.
TEST_P(MainBillaroTest, TheReceivablesAndNotificationsOpenByTheirRights)
{
    // Right 5011 is left out at first, so that the notifications can be seen hidden before they
    // are granted.
    const int user = userWithRights({5007});
    {
        // This main window is gone before 5011 is granted. The new right is then checked in a
        // window started afterwards, with the same user's switches still set.
        auto w = create();
        ASSERT_FALSE(w->Terminated());
        ASSERT_EQ(w->UserID(), user);
        QAction *kintlevosegek = w->entry(str("aKintlevosegek"));
        EXPECT_TRUE(kintlevosegek->isVisible());
        EXPECT_FALSE(w->entry(str("aErtesitesek"))->isVisible());
        EXPECT_TRUE(visibleEntries(w->ToolBar1).contains(str("Kintlévőségek kezelése")));
        kintlevosegek->trigger();
        auto *f = qobject_cast<TfrmRendezetlenSzamlak *>(w->ActiveMDIChild());
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->UserID(), user);
        kintlevosegek->trigger();
        EXPECT_EQ(w->MDIChildCount(), 1);
        f->Close();
        ASSERT_EVENTUALLY_EQ(w->MDIChildCount(), 0);
    }
    // The right is added here by hand because userWithRights would insert group 7 and the user a
    // second time.
    exec(str("INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul) SELECT 5011, 'Próba', 6, 32 "
             "WHERE NOT EXISTS (SELECT 1 FROM AdmJog WHERE JogID = 5011)"));
    grant(7, 5011, BillaroTipus);
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    QAction *ertesitesek = w->entry(str("aErtesitesek"));
    EXPECT_TRUE(ertesitesek->isVisible());
    // No user has the ID -1, so the single comparison at the end fails both when the dialog
    // doesn't open and when it opens for somebody else.
    int shownFor = -1;
    whenModalShown<TfERtesit>([&](TfERtesit &d) {
        shownFor = d.UserID();
        QTest::mouseClick(d.btnBezaras, Qt::LeftButton);
    });
    ertesitesek->trigger();
    EXPECT_EQ(shownFor, user);
}

// Even the administrator doesn't see an entry that is not wired, while entries that are wired and
// need a right, such as 5012 or 5010, do show.
TEST_P(MainBillaroTest, TheAdministratorsSeeTheGatedEntriesOnlyOnceTheirWindowsExist)
{
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    // Written as a loop so that other entries without a window can be added by name.
    for (const char *name : {"aAfaKulcs"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(w->entry(str(name))->isVisible());
    }
    EXPECT_TRUE(w->entry(str("aTelepitettJavitasok"))->isVisible());
    EXPECT_TRUE(w->entry(str("aVevoGyujto"))->isVisible());
    // The entries wired later carry their rights in their tags.
    const BillaroActionTable table = billaroActionTable();
    for (const BillaroAction &a : table)
        if (a.name == str("aKintlevosegek")) {
            // The table test fixes this right as the number 5007; here it is compared with the
            // named constant, so the two have to stay the same.
            EXPECT_EQ(a.right, JogKintlevosegek);
        }
    EXPECT_TRUE(w->entry(str("aCsakNormalSzamlak"))->isCheckable());
    EXPECT_TRUE(w->entry(str("aPenznem"))->isVisible());
    // The action carries the right number of its table row in its tag, here the 4 of aBeallitasok.
    EXPECT_EQ(actionTag(w->entry(str("aBeallitasok"))), 4);
}

// Starts the program on two successive fixed days and reads what the second start left in the
// context and in the settings. Two suppliers, one with a payment method and one without, show
// which of them get a stored method.
TEST_P(MainBillaroTest, EachStartProposesTodayAndRemembersTodayAsTheSettlementDate)
{
    exec(str("INSERT INTO SzlaSzallito (SzallitoNev, SzallitoTelepulesID, SzallitoAdoszam, SzallitoSzamlaszam, "
             "FizetesiModID) VALUES ('Hivatal', 1, '15000000-1-01', '11111111-22222222', 2)"));
    // The ID is given by the database, so it is read back as the highest one. This has to happen
    // before the next supplier is inserted.
    const int szallito = value(str("SELECT MAX(SzallitoID) FROM SzlaSzallito")).toInt();
    exec(str("INSERT INTO SzlaSzallito (SzallitoNev, SzallitoTelepulesID, SzallitoAdoszam, SzallitoSzamlaszam, "
             "FizetesiModID) VALUES ('Nincs mód', 1, '15000000-1-01', '11111111-22222222', NULL)"));
    const int modNelkul = value(str("SELECT MAX(SzallitoID) FROM SzlaSzallito")).toInt();

    // The day is fixed before the window is created, as the values are set during the start.
    SzlaContext::SetToday(QDate(2026, 3, 11));
    // A start on the 11th, closed at once, leaves that day's values behind. The checks for the
    // 12th then prove that a new start overwrites the stored dates instead of keeping them.
    create().reset();
    SzlaContext::SetToday(QDate(2026, 3, 12));
    {
        auto w = create();
        ASSERT_FALSE(w->Terminated());
        EXPECT_EQ(SzlaContext::instance().RendezesDatuma, QDate(2026, 3, 12));
    }
    SettingsKey key = settings();
    EXPECT_EQ(key.readDate(ProgramSettingsSection, KeltDatuma).toString(str("yyyy.MM.dd")), str("2026.03.12"));
    EXPECT_EQ(key.readDate(ProgramSettingsSection, TeljesitesDatuma).toString(str("yyyy.MM.dd")), str("2026.03.12"));
    // The name of the setting ends in the supplier's ID, and the value is the name of the payment
    // method, not its number: method 2 is stored as "Átutalás".
    EXPECT_EQ(key.readString(ProgramSettingsSection, FizetesiModSzallito + QString::number(szallito)), str("Átutalás"));
    // The "-" is the fallback handed to readString. Getting it back means that nothing was written
    // for the supplier whose method is NULL.
    EXPECT_EQ(key.readString(ProgramSettingsSection, FizetesiModSzallito + QString::number(modNelkul), str("-")),
              str("-"));
}

TEST_P(MainBillaroTest, TheWiredEntriesOpenTheirWindowsFromTheMenus)
{
    auto w = create();
    ASSERT_FALSE(w->Terminated());

    // The documentation goes to the desktop's opener with its path in the program folder.
    StandInOpener opener;
    // The action table gives this path with a backslash in the hint, whereas the message and the
    // opened file are expected with forward slashes.
    const QString doc = QDir(programFolder()).filePath(str("dokumentumok/Számlázó.doc"));
    {
        // The missing file is tried first, before the test creates it below. One message naming
        // the full path is expected, and nothing may reach the opener.
        ScriptedMessageBoxes boxes;
        w->entry(str("aFelhasznaloiDokumentacio"))->trigger();
        EXPECT_EQ(shownTexts(boxes), QStringList{str("A felhasználói dokumentáció nem található:\r") + doc});
        EXPECT_TRUE(opener.opened.isEmpty());
    }
    ASSERT_TRUE(QDir().mkpath(QFileInfo(doc).path()));
    // An empty file is enough, since only its presence decides between the message and the opener.
    QFile file(doc);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    w->entry(str("aFelhasznaloiDokumentacio"))->trigger();
    // The list covers both choices, so a single path also shows that the first one, without the
    // file, opened nothing.
    EXPECT_EQ(opener.opened, QStringList{doc});

    // The template register of each group, modally; the about box; the settings sheet with the
    // general page.
    struct Case {
        const char *entry;
        const char *window;
        int csoport;
    };
    // The first two entries open the same kind of window and differ only in the template group
    // they pass, 1 or 2. A 0 means that there is no group to check.
    const Case cases[] = {{"aFelszolitoLevelek", "TfrmSelectIratminta", 1},
                          {"aSzamlakimutatasok", "TfrmSelectIratminta", 2},
                          {"aNevjegy", "TfrmAboutBox", 0},
                          {"aBeallitasok", "TfrmSzlaPropertySheet", 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.entry);
        QAction *entry = w->entry(str(c.entry));
        ASSERT_TRUE(entry->isVisible());
        QString seen;
        int csoport = -1;
        int mask = -1;
        // The handlers are registered before the trigger because these windows are modal and have
        // to be closed from inside. The driver is new for each case, so what it has seen belongs
        // to that case alone.
        WindowDriver driver;
        driver.on<TfrmSelectIratminta>([&](TfrmSelectIratminta &f) {
            csoport = f.CsoportID;
            f.Close();
        });
        driver.on<TfrmAboutBox>([&](TfrmAboutBox &f) { QTest::mouseClick(f.OKButton, Qt::LeftButton); });
        driver.on<TfrmSzlaPropertySheet>([&](TfrmSzlaPropertySheet &s) {
            mask = s.PSType();
            QTest::mouseClick(s.CancelBtn, Qt::LeftButton);
        });
        entry->trigger();
        // value(0) gives a default when no window came up, so a missing window fails the
        // comparison below instead of reading past the list.
        seen = driver.seen.value(0);
        EXPECT_EQ(seen, str(c.window));
        if (c.csoport) {
            EXPECT_EQ(csoport, c.csoport);
        }
        if (seen == str("TfrmSzlaPropertySheet")) {
            EXPECT_EQ(mask, BillaroBeallitasokMaszk);
        }
    }
}

// The settings sheet as a clerk fills it: each case stores values first, changes the sheet by
// clicks and keys, closes it by a button and checks the modal result and what was stored.
TEST_P(MainBillaroTest, TheSettingsSheetReadsChecksAndStoresItsValues)
{
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    // The functions run in a fixed order: stored before the sheet opens, clerk while it is open,
    // check after it has closed. An empty stored or check is skipped.
    struct Case {
        const char *name;
        int mask;
        std::function<void()> stored;
        std::function<void(TfrmSzlaPropertySheet &)> clerk;
        bool ok;
        int result;
        QStringList messages;
        std::function<void()> check;
    };
    // The -99 stands for a parameter that is not stored, which keeps it apart from a stored 0 such
    // as the one in the "decimals 0" case.
    const auto param = [](const QString &name) { return DataModule1->GetFloatDBParam(name, -99); };
    // Returns "-" for a setting that was never written.
    const auto setting = [](const QString &name) { return settings().readString(ProgramSettingsSection, name, str("-")); };
    // The cases share one database and one settings key, so each starts from what the earlier ones
    // stored. The Cancel case at the end relies on this: it expects the 1 of the first case and
    // the 2.5 of the rounding case. Moving or removing those two changes what it has to expect.
    const Case cases[] = {
        {"Mindig fel stores 1 for every user", 5, {},
         [](TfrmSzlaPropertySheet &s) {
             turnTo(s, s.TSSzamlazas);
             // With no rounding parameter stored yet, the sheet starts with rbMatematikai. This
             // holds only while the case stands before any other that stores ParKerekites.
             EXPECT_TRUE(s.rbMatematikai->isChecked());
             click(s.rbMindigFel);
         },
         true, IDOK, {}, [&] { EXPECT_EQ(param(ParKerekites), 1); }},
        {"a stored 7 shows the print box unticked; ticking stores 1", 4,
         [&] { DataModule1->SetFloatDBParam(ParPrint0FT, 7); },
         [](TfrmSzlaPropertySheet &s) {
             // A 7 in the database is not taken as ticked, so one click ticks the box and OK
             // replaces the 7 by 1.
             EXPECT_FALSE(s.cbPrint0FT->isChecked());
             click(s.cbPrint0FT);
         },
         true, IDOK, {}, [&] { EXPECT_EQ(param(ParPrint0FT), 1); }},
        {"decimals 0", 4, {}, [](TfrmSzlaPropertySheet &s) { retype(s.seTizedesek, str("0")); }, true, IDOK, {},
         [&] { EXPECT_EQ(param(ParTizedesek), 0); }},
        {"decimals 5", 4, {}, [](TfrmSzlaPropertySheet &s) { retype(s.seTizedesek, str("5")); }, true, IDOK, {},
         [&] { EXPECT_EQ(param(ParTizedesek), 5); }},
        {"rounding steps with comma and point", 4, {},
         [](TfrmSzlaPropertySheet &s) {
             // Both decimal signs are accepted: "2,5" is stored as 2.5 and "0.5" as 0.5.
             retype(s.edKerekitesMerteke, str("2,5"));
             retype(s.edKerekitesMertekeKP, str("0.5"));
         },
         true, IDOK, {},
         [&] {
             // The comparison can be exact because 2.5 and 0.5 have exact binary forms; a step
             // such as 0.1 would be a riskier choice here. The -1 would show a value that was not
             // stored.
             EXPECT_EQ(settings().readFloat(ProgramSettingsSection, KerekitesMerteke, -1), 2.5);
             EXPECT_EQ(settings().readFloat(ProgramSettingsSection, KerekitesMertekeKP, -1), 0.5);
         }},
        {"mask 4 shows only the three invoicing pages", 4, {},
         [](TfrmSzlaPropertySheet &s) {
             QStringList shown;
             // Hidden pages still count as tabs, so each one is asked for its visibility before
             // its caption is collected.
             for (int i = 0; i < s.PageControl1->count(); ++i)
                 if (s.PageControl1->isTabVisible(i))
                     shown << s.PageControl1->tabText(i);
             EXPECT_EQ(shown, (QStringList{str("Számlázás"), str("Alapértékek"), str("Nyomtatás")}));
             EXPECT_GE(s.minimumWidth(), 400);
             EXPECT_GE(s.minimumHeight(), 450);
         },
         false, IDCANCEL, {}, {}},
        {"the fixed unit only with Alapérték, the fold marks only with Legyen", 4, {},
         [](TfrmSzlaPropertySheet &s) {
             turnTo(s, s.TSAlapertekek);
             EXPECT_TRUE(s.rbUtoljaraBeirt->isChecked());
             EXPECT_FALSE(s.edDefMennyisegEgysege->isEnabled());
             click(s.rbAlapertek);
             EXPECT_TRUE(s.edDefMennyisegEgysege->isEnabled());
             retype(s.edDefMennyisegEgysege, str("db"));
             // Going to rbUres and back shows that disabling the field doesn't clear it: the check
             // after OK still finds "db".
             click(s.rbUres);
             EXPECT_FALSE(s.edDefMennyisegEgysege->isEnabled());
             click(s.rbAlapertek);
             turnTo(s, s.TSNyomtatas);
             EXPECT_FALSE(s.pnlHajtogatasjel->isVisible());
             click(s.cbHajtogatasjel);
             // The panel has to be visible before the first fold mark can be typed into it, so the
             // tick comes before the retype below.
             EXPECT_TRUE(s.pnlHajtogatasjel->isVisible());
             retype(s.seHajtogatasjel1, str("100"));
         },
         true, IDOK, {},
         [&] {
             // rbAlapertek, the last choice made, is stored as "2".
             EXPECT_EQ(setting(DefMennyisegEgysegeKell), str("2"));
             EXPECT_EQ(setting(DefMennyisegEgysege), str("db"));
             EXPECT_EQ(setting(HajtogatasjelKell), str("1"));
             EXPECT_EQ(setting(Hajtogatasjel1), str("100"));
         }},
        {"Cancel after changes stores nothing", 5, {},
         [](TfrmSzlaPropertySheet &s) {
             turnTo(s, s.TSSzamlazas);
             click(s.rbMindigLe);
             retype(s.edKerekitesMerteke, str("10"));
         },
         false, IDCANCEL, {},
         [&] {
             // As the cases before left them.
             EXPECT_EQ(param(ParKerekites), 1);
             // The 10 typed before Cancel is dropped, and the setting still reads as text with a
             // point, although it was typed as "2,5".
             EXPECT_EQ(setting(KerekitesMerteke), str("2.5"));
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.stored)
            c.stored();
        // No answers are scripted, as no case expects a message. One that did appear would show in
        // the comparison with c.messages.
        ScriptedMessageBoxes boxes;
        WindowDriver driver;
        driver.on<TfrmSzlaPropertySheet>([&](TfrmSzlaPropertySheet &s) {
            c.clerk(s);
            QTest::mouseClick(c.ok ? s.OKBtn : s.CancelBtn, Qt::LeftButton);
        });
        // The call returns only once the sheet is closed, so the driver that fills it and presses
        // the button has to be ready before.
        EXPECT_EQ(ShowSzlaPropertySheet(w.get(), c.mask), c.result);
        EXPECT_EQ(shownTexts(boxes), c.messages);
        if (c.check)
            c.check();
    }
}

// An unreadable number, a step of 0 or one above a million keeps the sheet open with the
// field's name and the field focused; nothing is stored, neither before nor after it.
TEST_P(MainBillaroTest, AnInvalidNumberKeepsTheSheetOpenAndStoresNothing)
{
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    // The two flags choose the field for the text: kesedelmi goes first, then kp, and with neither
    // set it is the step for invoices not paid in cash.
    struct Case {
        const char *text;
        bool kp;
        bool kesedelmi;
        const char *message;
    };
    const Case cases[] = {{"5x", false, false, "Érvénytelen érték: Nem KP számla"},
                          {"0", false, false, "Érvénytelen érték: Nem KP számla"},
                          {"1000001", true, false, "Érvénytelen érték: Készpézes számla"},
                          {"2,x", false, true,
                           "Érvénytelen érték: A késedelmi pótlék mértéke a jegybenki alapkamat szorozva"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        ScriptedMessageBoxes boxes;
        WindowDriver driver;
        bool openAfterOk = false;
        bool focused = false;
        driver.on<TfrmSzlaPropertySheet>([&](TfrmSzlaPropertySheet &s) {
            turnTo(s, s.TSSzamlazas);
            // A valid change made beside the wrong number. If OK stored page by page until it met
            // the error, this choice would reach the database and the check after the loop body
            // would find it.
            click(s.rbMindigLe);
            QLineEdit *field = c.kesedelmi ? s.edKesedelmiMerteke : c.kp ? s.edKerekitesMertekeKP : s.edKerekitesMerteke;
            if (c.kesedelmi)
                turnTo(s, s.TSAlapertekek);
            retype(field, str(c.text));
            // Leaves the page of the wrong field, so OK is pressed while that field is hidden. The
            // sheet has to turn back to its page by itself for the focus check to hold.
            turnTo(s, s.TSNyomtatas);
            click(s.cbHajtogatasjel);
            QTest::mouseClick(s.OKBtn, Qt::LeftButton);
            // Both states are read between OK and Cancel, the only moment when the refusal can be
            // seen. The Cancel click afterwards is needed to end the modal call.
            openAfterOk = s.isVisible();
            // Focus alone would not be enough: the field must also be visible, which shows that
            // its page came forward.
            focused = s.focusWidget() == field && field->isVisible();
            QTest::mouseClick(s.CancelBtn, Qt::LeftButton);
        });
        EXPECT_EQ(ShowSzlaPropertySheet(w.get(), 5), IDCANCEL);
        EXPECT_TRUE(openAfterOk);
        EXPECT_TRUE(focused);
        EXPECT_EQ(shownTexts(boxes), QStringList{str(c.message)});
        // Two places are checked because the sheet stores in both: the rounding choice as a
        // database parameter and the fold mark as a program setting. Both fallbacks come back, so
        // neither was written. The passes follow one another without a reset, so a value stored in
        // one would show in the later ones too.
        EXPECT_EQ(DataModule1->GetFloatDBParam(ParKerekites, -99), -99);
        EXPECT_EQ(settings().readString(ProgramSettingsSection, HajtogatasjelKell, str("-")), str("-"));
    }
}

// The tests written with TEST_P run only through an instantiation of their suite, which this line
// supplies. The action table test is a plain TEST and doesn't depend on it.
KALVORA_DB_TEST_SUITE(MainBillaroTest);

#include "MainBillaroTest.moc"
