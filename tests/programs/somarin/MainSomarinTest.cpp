// The welfare program's main window on a fresh database: the action table, the entries the
// rights, the set-up mode and the client-decision mode show, the service-user rule, the settings
// sheet, the interface documentation and the conversion tools.

#include "tests/common/administration/AdminTestSupport.h"

#include "common/ui/administration/Bejelentkezes.h"
#include "common/ui/administration/Dolgozo.h"
#include "common/ui/administration/HivatalAdatok.h"
#include "common/model/base/UserIds.h"
#include "common/ui/addresses/Telepules.h"
#include "common/ui/addresses/Utca.h"
#include "common/ui/addresses/UtcaEgyesites.h"
#include "common/ui/households/Csalad.h"
#include "common/ui/households/Haztartas.h"
#include "common/model/households/HaztartasService.h"
#include "common/ui/households/UgyfelEgyesit.h"
#include "common/ui/templates/IratmintaIntezo.h"
#include "common/ui/clients/Ugyfel.h"
#include "common/ui/base/Wait.h"
#include "common/ui/codetables/KodTablak.h"
#include "common/ui/lists/PrintSQL.h"
#include "welfare/ui/catalogue/AddTorzs.h"
#include "welfare/ui/meanstest/CalcFE.h"
#include "welfare/ui/meanstest/CalcTTLAKKeplet.h"
#include "welfare/ui/meanstest/LFTKiegKivezet.h"
#include "welfare/ui/meanstest/LakTamKieg.h"
#include "welfare/ui/catalogue/EllKieg.h"
#include "welfare/ui/catalogue/EllformaUserKapcs.h"
#include "welfare/ui/catalogue/FogyArany.h"
#include "welfare/ui/settings/GyVSzocPS.h"
#include "welfare/ui/catalogue/JovedelemSavok.h"
#include "welfare/ui/catalogue/Elutasitasoka.h"
#include "database/Routines.h"
#include "welfare/model/base/GyvszocRoutines.h"
#include "welfare/model/meanstest/LakTamKiegService.h"
#include "welfare/ui/catalogue/Jogcim2.h"
#include "welfare/ui/catalogue/KKFelhCel.h"
#include "welfare/ui/repayments/KamatmentesKolcson.h"
#include "common/model/base/SessionToken.h"
#include "tests/support/TestEvents.h"
#include "tests/support/TestSessionToken.h"
#include "welfare/ui/applications/Kerelem.h"
#include "welfare/ui/catalogue/KiegAdat.h"
#include "welfare/ui/catalogue/KiegAdatSel.h"
#include "welfare/ui/grants/TamFelvSz.h"
#include "welfare/ui/grants/KepvTamSz.h"
#include "welfare/ui/tenders/Palyazatok.h"
#include "welfare/ui/catalogue/MegszuntetesOka.h"
#include "welfare/ui/catalogue/Orszag.h"
#include "welfare/ui/repayments/UjTartozas.h"
#include "welfare/ui/catalogue/UtalasTipus.h"
#include "welfare/ui/repayments/Visszafizetendo.h"
#include "platform/ui/ObjectTag.h"
#include "programs/somarin/IgenKerdes.h"
#include "common/ui/base/Konverzio.h"
#include "programs/somarin/MainSomarin.h"
#include "tests/support/TestLayout.h"
#include "tests/support/TestMenu.h"
#include "tests/support/TestModal.h"
#include "tests/support/TestWait.h"

#include <QDesktopServices>
#include <optional>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolBar>
#include <QUrl>
#include "tests/support/TestText.h"

using namespace admintest;

// Records the files the desktop is asked to open.
class SomarinUrlRecorder : public QObject {
    Q_OBJECT
public:
    // Filled by open() in the order of the requests, so a test can check both that nothing was
    // opened and exactly which file was.
    QList<QUrl> urls;
public Q_SLOTS:
    // QDesktopServices calls this by the name "open" given to setUrlHandler(), so it has to stay a
    // slot that takes one QUrl. A renamed slot would still compile and simply not be called.
    void open(const QUrl &url) { urls << url; }
};

namespace {

// Stands for a separator in the expected lists of menu and tool bar entries, where a separator has
// no name or caption to compare.
const QString S = QStringLiteral("-");

// The visibility of every entry of the menus, for comparing two moments.
QStringList menuState(const QWidget *holder, const QString &path = QString())
{
    // The walk goes depth first and puts the path in front of the caption, so equal captions in
    // different menus stay apart: a visible "Cím" under "Törzsadat" gives "/Törzsadat/Cím:1",
    // followed by its own entries. Hidden menus are walked as well, so two moments give lists of
    // the same shape that differ in the flags.
    QStringList result;
    for (const QAction *a : holder->actions()) {
        const QString name = path + QLatin1Char('/') + a->text();
        result << name + (a->isVisible() ? QStringLiteral(":1") : QStringLiteral(":0"));
        if (a->menu())
            result << menuState(a->menu(), name);
    }
    return result;
}

} // namespace

// The cases share one pattern: prepare rights, program identity and switches, create the window,
// then read entries or trigger them. The preparation comes first because the window logs in and
// sets its entries' visibility while it is created. For a later change of rights a case either
// calls login() or creates a new window.
class MainSomarinTest : public AdministratorDbTest {
protected:
    // The rights added here get their TipusID from the number by integer division: 1040 / 1000 + 1
    // is 2 and 13001 / 1000 + 1 is 14. WHERE NOT EXISTS leaves a row that is already there alone,
    // so the insert does not collide with seeded rights.
    void SetUp() override
    {
        AdministratorDbTest::SetUp();
        // When the base SetUp() skipped or failed there may be no database to write to, so the
        // switches and the rights are left out.
        if (IsSkipped() || HasFatalFailure())
            return;
        // A case therefore starts as the administrator unless it calls useSwitches() again before
        // create().
        useSwitches(AdminName, AdminPassword);
        // Rights of registers whose seed rows come with their own windows.
        for (const auto &[right, name] :
             {std::pair{1040, "Általános lista"}, std::pair{13001, "Kiegészítő adat fajták"}})
            exec(QStringLiteral("INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul) SELECT ?, ?, ?, 8192 "
                                "WHERE NOT EXISTS (SELECT 1 FROM AdmJog WHERE JogID = ?)"),
                 {right, QString::fromUtf8(name), right / 1000 + 1, right});
    }

    // The arguments are global to the program and are read while the window is created, so this
    // has to run before create(). To change the user of a window that exists, use login().
    void useSwitches(const QString &name, const QString &password)
    {
        SetMainProgramArguments(
            {QStringLiteral("somarin"), QStringLiteral("/U") + name, QStringLiteral("/P") + password});
    }

    // The table is a parameter so that a case can change its own copy first: setting an entry's
    // open function to nullptr keeps the entry hidden, and replacing it lets the case record the
    // call instead of opening a window.
    template <class T = TfrmMainSomarin>
    FormPtr<T> create(const SomarinActionTable &table = somarinActionTable())
    {
        return FormPtr<T>(CreateForm<T>(nullptr, table));
    }

    // Logs in again through "Bejelentkezés" (no child window may be open).
    void login(TfrmMainSomarin &w, const QString &name, const QString &password)
    {
        // Whether the login entry is enabled is worked out in UpdateActions(), and it is disabled
        // while a child window is open. Callers therefore wait for MDIChildCount() to reach 0
        // before they come here.
        w.UpdateActions();
        ASSERT_TRUE(w.aBejelentkezes->isEnabled());
        // The driver has to be set up before the trigger, because trigger() returns only after the
        // login window has closed; the handler fills in and accepts the window meanwhile.
        WindowDriver driver;
        driver.on<TfrmBejelentkezes>([&](TfrmBejelentkezes &f) {
            QTest::keyClick(f.cbUser, Qt::Key_A, Qt::ControlModifier); // over the name offered
            QTest::keyClicks(f.cbUser, name);
            QTest::keyClicks(f.ePassword, password);
            f.btnOK->click();
        });
        w.aBejelentkezes->trigger();
        // Exactly one login window was shown. A refused password that brought up a second one
        // would make this list longer.
        ASSERT_EQ(driver.seen, QStringList{QStringLiteral("TfrmBejelentkezes")});
    }

    // The user starts without the rights the cases test. They are given with grant(3, ...), while
    // grant(2, ...) serves the administrators. The returned id lets a case check that the window
    // really runs as this user.
    int addKiss()
    {
        return addUser(QStringLiteral("kiss"), QStringLiteral("Jelszo-1"), QStringLiteral("Kiss Anna"),
                       QDateTime::currentDateTime().addDays(30));
    }
};

using MainSomarinOnBothEnginesTest = MainSomarinTest;

// The welfare window as the service user's session: the login is cancelled with the service
// user already set, so it stays (no account can carry the service user's id).
class TfrmMainSomarinSzerviz : public TfrmMainSomarin {
    Q_OBJECT
public:
    using TfrmMainSomarin::TfrmMainSomarin;

protected:
    // The id has to be set this early because the entries get their visibility while the window is
    // created; set afterwards, it would come too late for the menus the test reads.
    void BeforeDBOpen(TDataModule1 *) override { m_nUser = ServiceUserID; }
};

// A plain TEST is enough: the table is built without a window or a database, so this case needs no
// fixture.
TEST(SomarinActionTableTest, TheTableHoldsEveryEntryWithItsCaptionRightMenuAndToolBar)
{
    // One expected table row. A right of 0 means the entry asks for none, a tool bar of 0 means it
    // has no button, and an empty menu means it is on no menu. Submenus are written as a path with
    // slashes.
    struct Row {
        const char *name;
        const char *caption;
        int right;
        const char *menu;
        int toolBar;
    };
    const char *T = "Törzsadat";
    const char *Sz = "Szociálpolitika";
    const char *L = "Listázás";
    const char *A = "Adminisztráció";
    const char *Sp = "Adminisztráció/Speciális";
    // The order counts, since the rows are compared by index and the menus follow the table. A new
    // entry has to be added here at the same position, separators included.
    const Row expected[] = {
        {"aUgyfel", "Ügyfél", 22, T, 1},
        {"aHaztartasWizard", "Új háztartás", 28, "Törzsadat/Háztartás", 1},
        {"aHaztartasok", "Háztartások", 29, "Törzsadat/Háztartás", 1},
        {"ACsaladok", "Család (Gyermekvédelem modulhoz)", 0, T, 0},
        {"aCimOrszag", "Ország", 10, "Törzsadat/Cím", 0},
        {"aCimTelepules", "Település", 11, "Törzsadat/Cím", 0},
        {"aCimUtca", "Közterület", 12, "Törzsadat/Cím", 0},
        {"-", "", 0, "Törzsadat/Cím", 0},
        {"A_UtcaCsop", "Közterület csoport", 12, "Törzsadat/Cím", 0},
        {"aJogiSzemelyek", "Jogi személy", 4010, T, 0},
        {"-", "", 0, T, 0},
        {"aJogcim", "Támogatás / jogcím", 12001, T, 0},
        {"aTTJovSavok", "Jövedelem sávok alapösszege", 0, T, 0},
        {"aFogyArany", "Arányszámok fogyasztási egység számításhoz", 0, T, 0},
        {"aMegszOka", "Megszűnés / megszüntetés oka", 12002, T, 0},
        {"Aelutasitasoka", "Elutasítás oka", 12022, T, 0},
        {"aSzunetOka", "Szünetelés oka", 12002, T, 0},
        {"aEloiranyzat", "Éves keret", 12004, T, 0},
        {"aOregsegi", "Öregségi nyugdíjminimum", 1041, T, 0},
        {"aUtalasTipusa", "Utalás típusa", 14004, T, 0},
        {"aBesorolas", "Statisztikai besorolás", 12018, T, 0},
        {"aEllKieg", "Kiegészítő adatok hozzárendelése támogatásokhoz", 13003,
         "Törzsadat/Kiegészítő adatok (admin látja)", 0},
        {"aKiegAdat", "Kiegészítő kódtáblák karbantartása", 13002, "Törzsadat/Kiegészítő adatok (admin látja)", 0},
        {"aKiegTorzs", "Kiegészítő adat fajták", 13001, "Törzsadat/Kiegészítő adatok (admin látja)", 0},
        {"aUgyintezo", "Dolgozó adatai", 1001, T, 0},
        {"aIntezmeny", "Hivatal", 32, T, 0},
        {"aKerelem", "Kérelem", 12010, Sz, 1},
        {"aElozmeny", "Támogatás ügyfelenként", 12013, Sz, 1},
        {"aTamogatasFelv", "Támogatás", 12011, Sz, 1},
        {"aCsopTamFelv", "Csoportos megállapítás", 12012, Sz, 0},
        {"-", "", 0, Sz, 0},
        {"A_VisszaFizetendo", "Visszatérítésre kötelezett", 12040, Sz, 0},
        {"aKamatmKolcson", "Kamatmentes kölcsön", 13048, Sz, 0},
        {"aKKFelhCel", "Kamatmentes kölcsönök felhasználási célja", 13048, Sz, 0},
        {"aPalyazatok", "Pályázatok", 13049, Sz, 0},
        {"-", "", 0, Sz, 0},
        {"aGeneralas", "Összegek csoportos felvitele", 12014, Sz, 1},
        {"aCsoportosMod", "Csoportos módosítás", 12019, Sz, 0},
        {"aCsopMuvelet", "Csoportos művelet", 12021, Sz, 0},
        {"-", "", 0, Sz, 0},
        {"aIratmintak", "Iratminták", 12015, Sz, 0},
        {"aEllBesorolas", "Ellátás besorolás", 12092, Sz, 0},
        {"aListak", "Listák", 12016, L, 1},
        {"aLFTNormativ", "Normatív lakásfenntartási listázása", 0, L, 0},
        {"aKifizetes", "Kifizetés", 12017, L, 0},
        {"A_eloleg", "Kifizetett előleg", 13044, L, 0},
        {"aFelhasznalas", "Pénz felhasználás", 12020, L, 0},
        {"aPrintLista", "Általános lista", 1040, L, 0},
        {"-", "", 0, L, 0},
        {"A_KornyezetVizsga", "Környezetvizsgálat", 13043, L, 0},
        {"-", "", 0, L, 0},
        {"aOSAP1206", "KSH 1206 Statisztika 2016", 0, L, 0},
        {"aOEP", "OEP Jelentés", 0, L, 0},
        {"aAPEH07T1010", "APEH 07T1010 jelentés", 0, L, 0},
        {"A_ugyfelEgyesites", "Ügyfél egyesítés", 2, A, 0},
        {"aEllFormaUserKapcs", "Felhasználó/Támogatás", 1, A, 0},
        {"-", "", 0, A, 0},
        {"Elremegszntetett1", "Előre megszüntetett ellátások: megszűnés visszavonása", 13040, Sp, 0},
        {"Egyttlakkszma1", "Együttlakók száma: Szociálpolitika --> Gyermekvéd. ", 13041, Sp, 0},
        {"a_felulvizsgathoz", "FHT", 13042, "Adminisztráció/Speciális/Köv. Felülvizsgálat számolás", 0},
        {"Kiegsztsekkivezetse1", "Kiegészítések kivezetése az LFT-ből", 13047, Sp, 0},
        {"Utcaegyests1", "Utca egyesítés", 0, A, 0},
        {"-", "", 0, A, 0},
        {"aFrameWork", ".NET 4.0 telepítése", 0, A, 0},
        {"ExcelMegtekint1", "Excel Megtekintő telepítése", 0, A, 0},
        {"ACalcFE", "Számológép jogosultság megállapításához (Egy fogyasztási egységre jutó jövedelem)", 0,
         "Alkalmazás", 3},
        {"ACalcLFTKeplet", "Számológép jogosultság megállapításához (Képlettel)", 0, "Alkalmazás", 3},
        {"aIfaceDoc", "PTell interfész dokumentáció", 0, "Súgó", 0},
        {"Interfszverzi1", "PTell Interfész verzió", 0, "Súgó", 0},
        {"aSearchFieldsBrowse", "Részletes keresés...", 12091, "", 0},
        {"aLakTamKieg", "Kiegészítő lakásfenntartási beállítása...", 13046, "", 0},
    };
    const SomarinActionTable table = somarinActionTable();
    // This has to be an ASSERT: the loop below indexes the expected array with the table's size
    // and would read past its end if the table were longer.
    ASSERT_EQ(table.size(), static_cast<qsizetype>(std::size(expected)));
    for (qsizetype i = 0; i < table.size(); ++i) {
        const SomarinAction &a = table[i];
        const Row &e = expected[i];
        SCOPED_TRACE(e.name);
        EXPECT_EQ(a.name, QString::fromUtf8(e.name));
        // A separator's caption is compared with a null string, which equals the empty one in the
        // expected row.
        EXPECT_EQ(a.caption, a.isSeparator() ? QString() : QString::fromUtf8(e.caption));
        EXPECT_EQ(a.right, e.right);
        EXPECT_EQ(a.menu, QString::fromUtf8(e.menu));
        EXPECT_EQ(a.toolBar, e.toolBar);
    }

    // Wired so far: the windows that exist. The installers of another system never show.
    QStringList wired;
    // Entries are taken in table order, so the list below is the table without its separators and
    // without the two rows whose windows are not wired.
    for (const SomarinAction &a : table)
        if (a.available())
            wired << a.name;
    EXPECT_EQ(wired,
              (QStringList{QStringLiteral("aUgyfel"),
                           QStringLiteral("aHaztartasWizard"),
                           QStringLiteral("aHaztartasok"),
                           QStringLiteral("ACsaladok"),
                           QStringLiteral("aCimOrszag"),
                           QStringLiteral("aCimTelepules"),
                           QStringLiteral("aCimUtca"),
                           QStringLiteral("A_UtcaCsop"),
                           QStringLiteral("aJogiSzemelyek"),
                           QStringLiteral("aJogcim"),
                           QStringLiteral("aTTJovSavok"),
                           QStringLiteral("aFogyArany"),
                           QStringLiteral("aMegszOka"),
                           QStringLiteral("Aelutasitasoka"),
                           QStringLiteral("aSzunetOka"),
                           QStringLiteral("aEloiranyzat"),
                           QStringLiteral("aOregsegi"),
                           QStringLiteral("aUtalasTipusa"),
                           QStringLiteral("aBesorolas"),
                           QStringLiteral("aEllKieg"),
                           QStringLiteral("aKiegAdat"),
                           QStringLiteral("aKiegTorzs"),
                           QStringLiteral("aUgyintezo"),
                           QStringLiteral("aIntezmeny"),
                           QStringLiteral("aKerelem"),
                           QStringLiteral("aElozmeny"),
                           QStringLiteral("aTamogatasFelv"),
                           QStringLiteral("aCsopTamFelv"),
                           QStringLiteral("A_VisszaFizetendo"),
                           QStringLiteral("aKamatmKolcson"),
                           QStringLiteral("aKKFelhCel"),
                           QStringLiteral("aPalyazatok"), QStringLiteral("aGeneralas"), QStringLiteral("aCsoportosMod"),
                           QStringLiteral("aCsopMuvelet"),
                           QStringLiteral("aIratmintak"),
                           QStringLiteral("aEllBesorolas"),
                           QStringLiteral("aListak"),
                           QStringLiteral("aLFTNormativ"), QStringLiteral("aKifizetes"),
                           QStringLiteral("A_eloleg"),
                           QStringLiteral("aFelhasznalas"),
                           QStringLiteral("aPrintLista"),
                           QStringLiteral("A_KornyezetVizsga"),
                           QStringLiteral("aOSAP1206"),
                           QStringLiteral("aOEP"),
                           QStringLiteral("aAPEH07T1010"),
                           QStringLiteral("A_ugyfelEgyesites"),
                           QStringLiteral("aEllFormaUserKapcs"),
                           QStringLiteral("Elremegszntetett1"),
                           QStringLiteral("Egyttlakkszma1"),
                           QStringLiteral("a_felulvizsgathoz"),
                           QStringLiteral("Kiegsztsekkivezetse1"),
                           QStringLiteral("Utcaegyests1"),
                           QStringLiteral("ACalcFE"),
                           QStringLiteral("ACalcLFTKeplet"),
                           QStringLiteral("aIfaceDoc"),
                           QStringLiteral("Interfszverzi1"),
                           QStringLiteral("aSearchFieldsBrowse"),
                           QStringLiteral("aLakTamKieg")}));
    // These are the two named entries absent from the list above. The flag tells them apart from
    // an entry that merely has no window yet.
    for (const SomarinAction &a : table)
        if (a.name == QLatin1String("aFrameWork") || a.name == QLatin1String("ExcelMegtekint1")) {
            EXPECT_TRUE(a.notOnLinux);
        }
}

// The table without the consumption-unit windows, the income bands and the authority reports
// (entries every user sees), for the cases written for a main window with no "Alkalmazás" entry and no ratio window.
static SomarinActionTable tableWithoutUnitWindows()
{
    // Works on a copy, so the table of the other cases is untouched. The rows stay in place and
    // lose just their open function; menus built from the result still hold the entries, but
    // hidden. The entries named here have right 0, so otherwise they would show for a user without
    // rights and keep menus visible that a case expects to be trimmed.
    SomarinActionTable table = somarinActionTable();
    for (SomarinAction &a : table)
        if (a.name == QLatin1String("aFogyArany") || a.name == QLatin1String("ACalcFE")
            || a.name == QLatin1String("ACalcLFTKeplet") || a.name == QLatin1String("aTTJovSavok")
            // The authority reports ask no right either.
            || a.name == QLatin1String("aOEP") || a.name == QLatin1String("aAPEH07T1010")
            // Nor does the normative housing-support list.
            || a.name == QLatin1String("aLFTNormativ")
            // Nor do the state statistics.
            || a.name == QLatin1String("aOSAP1206"))
            a.open = nullptr;
    return table;
}

TEST_P(MainSomarinTest, DesignMenusAndToolBarsFollowTheTable)
{
    // The setting and the office name are written before create() because the window takes them
    // over while it is built; the checks on ElolegAlairas and on the title depend on that.
    SettingsKey::program(QStringLiteral("Szociálpolitika"))
        .writeBool(ProgramSettingsSection, QStringLiteral("ChB_ElolegAlairos"), true);
    programIdentity().SelectedOffice.CaptionName = QStringLiteral("Nagyváros");
    auto w = create(tableWithoutUnitWindows());
    ASSERT_FALSE(w->Terminated());
    EXPECT_EQ(w->ex_caption, QStringLiteral("Szociálpolitika"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Szociálpolitika - [Nagyváros, Önkormányzat]"));
    EXPECT_EQ(w->HelpContext, 13000);
    EXPECT_EQ(w->minimumSize(), QSize(982, 611));
    EXPECT_TRUE(w->ElolegAlairas);
    EXPECT_TRUE(w->GyermekSzunEtk.isEmpty());

    // Walks the menu bar's actions whether visible or not, so this list shows the design order and
    // is not affected by rights.
    QStringList top;
    for (const QAction *a : w->MainMenu1->actions())
        top << a->text();
    EXPECT_EQ(
        top,
        (QStringList{QStringLiteral("Törzsadat"), QStringLiteral("Szerkesztés"), QStringLiteral("Szociálpolitika"),
                     QStringLiteral("Listázás"), QStringLiteral("Adminisztráció"), QStringLiteral("Nézet"),
                     QStringLiteral("Alkalmazás"), QStringLiteral("Ablak"), QStringLiteral("Súgó")}));
    // Pairs a menu or tool bar with the names it must hold, in order. Entries of the common main
    // window, such as "aProperty" or "FileExit1", stand between those of the action table, so the
    // list also fixes where the table's entries are merged in. A submenu appears under its own
    // name, for example "mCim", and its content has a row of its own.
    const std::pair<const QWidget *, QStringList> expected[] = {
        {w->mTorzsadat,
         {"aUgyfel",
          "mHaztartas",
          "ACsaladok",
          "mCim",
          "aJogiSzemelyek",
          S,
          "aJogcim",
          "aTTJovSavok",
          "aFogyArany",
          "aMegszOka",
          "Aelutasitasoka",
          "aSzunetOka",
          "aEloiranyzat",
          "aOregsegi",
          "aUtalasTipusa",
          "aBesorolas",
          "mKiegeszitoAdatok",
          "aUgyintezo",
          "aIntezmeny",
          S,
          "aProperty",
          S,
          "FileClose1",
          "FileCloseAll1",
          S,
          "FileExit1"}},
        {w->menu(QStringLiteral("Törzsadat/Cím")), {"aCimOrszag", "aCimTelepules", "aCimUtca", S, "A_UtcaCsop"}},
        {w->mSzocialpolitika,
         {"aKerelem", "aElozmeny", "aTamogatasFelv", "aCsopTamFelv", S, "A_VisszaFizetendo", "aKamatmKolcson",
          "aKKFelhCel", "aPalyazatok", S, "aGeneralas", "aCsoportosMod", "aCsopMuvelet", S, "aIratmintak", "aEllBesorolas"}},
        {w->mListazas,
         {"aListak", "aLFTNormativ", "aKifizetes", "A_eloleg", "aFelhasznalas", "aPrintLista", S, "A_KornyezetVizsga",
          S, "aOSAP1206", "aOEP", "aAPEH07T1010"}},
        {w->mAdministration,
         {"aBejelentkezes", S, "aFelhasznalo", "aJogCsop", "mConnectionItem", "aAdmJog", "A_ugyfelEgyesites", S,
          "aPasswordChange", "aEllFormaUserKapcs", S, "mSpecialis", "Utcaegyests1", S, "aFrameWork",
          "ExcelMegtekint1"}},
        {w->menu(QStringLiteral("Adminisztráció/Speciális")),
         {"Elremegszntetett1", "Egyttlakkszma1", "mKovFelulvizsgalat", "Kiegsztsekkivezetse1"}},
        {w->mAlkalmazas, {"A_NapKalkulator", "ACalcFE", "ACalcLFTKeplet"}},
        {w->ToolBar1,
         {"aUgyfel", "aHaztartasWizard", "aHaztartasok", S, "aKerelem", "aElozmeny", "aTamogatasFelv", "aGeneralas", S,
          "aListak"}},
        {w->ToolBar3, {"ACalcFE", "ACalcLFTKeplet"}},
    };
    // entryNames() lists hidden entries too: "ACalcFE" is expected although the reduced table took
    // away its open function.
    for (const auto &[holder, names] : expected) {
        ASSERT_NE(holder, nullptr);
        EXPECT_EQ(entryNames(holder), names) << holder->objectName().toStdString();
    }
    // Only "Ügyfél" of the buttons is wired: its tool bar shows, the empty one does not.
    EXPECT_TRUE(w->ToolBar1->isVisibleTo(w.get()));
    // Both buttons of this bar, "ACalcFE" and "ACalcLFTKeplet", have no open function in the
    // reduced table, so the bar has nothing to show and disappears.
    EXPECT_FALSE(w->ToolBar3->isVisibleTo(w.get()));
    EXPECT_GE(w->ToolBar1->minimumWidth(), 245);
    for (const QAction *a : w->ToolBar2->actions())
        EXPECT_FALSE(a == w->WindowCascade1 || a == w->WindowTileVertical1 || a == w->WindowTileHorizontal1
                     || a == w->WindowMinimizeAll1);
    EXPECT_EQ(w->aBejelentkezes->text(), QStringLiteral("Bejelentkezés"));
    EXPECT_EQ(w->aFelhasznalo->text(), QStringLiteral("Felhasználó"));
    EXPECT_EQ(w->aJogCsop->text(), QStringLiteral("Jogosultság csoport"));
    EXPECT_EQ(w->aAdmJog->text(), QStringLiteral("Jog"));
    EXPECT_EQ(w->mConnectionItem->text(), QStringLiteral("Kapcsolat"));
    EXPECT_EQ(w->entry(QStringLiteral("A_ugyfelEgyesites"))->text(), QStringLiteral("Ügyfél egyesítés"));
    EXPECT_EQ(w->entry(QStringLiteral("a_felulvizsgathoz"))->toolTip(),
              QStringLiteral("Azoknál az FHT-k nál ahol nincs kitöltve a  következő felülvizsgálat és korábban "
                             "BPJ-sek voltak, a következő felülvizsgálat dátumához beírja a  BPJ folyósítás "
                             "dátuma+1 évet"));
}

// A tool bar shows with its wired buttons, one separator between two groups shown.
TEST_P(MainSomarinTest, ToolBarsShowTheirWiredButtons)
{
    // The two rights are made to exist and granted to the administrators before the window is
    // created. The type number again comes from the right: 22 gives 1 and 12016 gives 13.
    for (const auto &[right, name] : {std::pair{22, "Ügyfél"}, std::pair{12016, "Listák"}}) {
        exec(QStringLiteral("INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul) SELECT ?, ?, ?, 8192 "
                            "WHERE NOT EXISTS (SELECT 1 FROM AdmJog WHERE JogID = ?)"),
             {right, QString::fromUtf8(name), right / 1000 + 1, right});
        grant(2, right);
    }
    SomarinActionTable table = somarinActionTable();
    // Leaves exactly four wired buttons: three on the first bar and one on the third. An empty
    // function is enough to count as wired, since the case looks at visibility and never triggers
    // a button. Entries without a button keep what they had.
    for (SomarinAction &a : table) {
        if (a.name == QLatin1String("aUgyfel") || a.name == QLatin1String("aListak")
            || a.name == QLatin1String("ACalcFE") || a.name == QLatin1String("aKerelem"))
            a.open = [](TfrmMainSomarin &) {};
        // The buttons of this case are the ones above.
        else if (a.toolBar != 0)
            a.open = nullptr;
    }
    auto w = create(table);
    ASSERT_FALSE(w->Terminated());
    // Returns what a user would see on the bar: hidden actions are skipped and a separator becomes
    // S, so doubled, leading or trailing separators would show up in the comparison.
    const auto shown = [](const QToolBar *bar) {
        QStringList result;
        for (const QAction *a : bar->actions())
            if (a->isVisible())
                result << (a->isSeparator() ? S : a->text());
        return result;
    };
    // The first bar is designed as three groups with two separators. One button of each group is
    // left, so both separators stay, one between each pair of neighbours.
    EXPECT_TRUE(w->ToolBar1->isVisibleTo(w.get()));
    // "Kérelem" (12010) is granted to the administrators by the schema.
    EXPECT_EQ(shown(w->ToolBar1),
              (QStringList{QStringLiteral("Ügyfél"), S, QStringLiteral("Kérelem"), S, QStringLiteral("Listák")}));
    EXPECT_TRUE(w->ToolBar3->isVisibleTo(w.get()));
    EXPECT_EQ(shown(w->ToolBar3),
              QStringList{
                  QStringLiteral("Számológép jogosultság megállapításához (Egy fogyasztási egységre jutó jövedelem)")});
    // The button has no hint of its own in the table, so its tool tip is its caption.
    EXPECT_EQ(w->entry(QStringLiteral("ACalcFE"))->toolTip(), w->entry(QStringLiteral("ACalcFE"))->text());
}

// Even for a user who holds every right of the table, in either mode, an entry without an open
// function never shows, and no shown menu is empty.
TEST_P(MainSomarinTest, AnEntryWithoutItsWindowNeverAppears)
{
    // Gives the administrators every right the table names. Both inserts are guarded because
    // entries can share a right: 12 belongs to "aCimUtca" and "A_UtcaCsop", and 12002 to
    // "aMegszOka" and "aSzunetOka", so the second pass with the same number must add nothing.
    for (const SomarinAction &a : somarinActionTable())
        if (a.right > 0) {
            exec(QStringLiteral("INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul) SELECT ?, ?, ?, 8192 "
                                "WHERE NOT EXISTS (SELECT 1 FROM AdmJog WHERE JogID = ?)"),
                 {a.right, a.name, a.right / 1000 + 1, a.right});
            exec(QStringLiteral("INSERT INTO AdmJogCsop (CsoportID, JogID, TipusID) SELECT 2, ?, 14 "
                                "WHERE NOT EXISTS (SELECT 1 FROM AdmJogCsop WHERE CsoportID = 2 AND JogID = ? "
                                "AND TipusID = 14)"),
                 {a.right, a.right});
        }
    // The mode is set before create() because the window reads it while setting its entries'
    // visibility. A new window is built for each mode.
    for (bool setup : {false, true}) {
        SCOPED_TRACE(setup ? "set-up mode" : "normal");
        programIdentity().SetupMode = setup;
        auto w = create();
        ASSERT_FALSE(w->Terminated());
        for (const SomarinAction &a : w->actionTable())
            if (!a.isSeparator() && !a.available()) {
                // With all rights granted, a missing right cannot be the reason an entry is
                // hidden, so this checks the missing open function by itself.
                EXPECT_FALSE(w->entry(a.name)->isVisible()) << a.name.toStdString();
            }
        // The wired ones show (set-up mode keeps only "Hivatal" of them, and "Listázás").
        const QStringList wired = setup
            ? QStringList{QStringLiteral("aIntezmeny"), QStringLiteral("aPrintLista")}
            : QStringList{QStringLiteral("aUgyfel"),        QStringLiteral("aHaztartasWizard"),
                          QStringLiteral("aCimTelepules"),  QStringLiteral("aCimUtca"),
                          QStringLiteral("aJogiSzemelyek"), QStringLiteral("aOregsegi"),
                          QStringLiteral("aUgyintezo"),     QStringLiteral("aIntezmeny"),
                          QStringLiteral("aPrintLista"),    QStringLiteral("aIfaceDoc")};
        // The counterpart of the loop above: without it, a window that hid everything would pass
        // the test.
        for (const QString &name : wired)
            EXPECT_TRUE(w->entry(name)->isVisible()) << name.toStdString();
        // A std::function is used because the lambda calls itself for submenus. It descends into
        // hidden menus as well, yet demands a visible entry only where the menu itself shows.
        std::function<void(const QWidget *)> noEmptyMenu = [&](const QWidget *holder) {
            for (const QAction *e : holder->actions())
                if (e->menu()) {
                    if (e->isVisible()) {
                        EXPECT_FALSE(visibleEntries(e->menu()).isEmpty()) << e->text().toStdString();
                    }
                    noEmptyMenu(e->menu());
                }
        };
        noEmptyMenu(w->MainMenu1);
    }
}

TEST_P(MainSomarinTest, RightsShowTheEntriesAndEmptyMenusAreTrimmed)
{
    // The user gets rights 1001 and 32, those of "Dolgozó adatai" and "Hivatal". The reduced table
    // is used because the entries that ask no right would otherwise keep "Listázás" and
    // "Alkalmazás" visible.
    const int user = addKiss();
    grant(3, 1001);
    grant(3, 32);
    useSwitches(QStringLiteral("kiss"), QStringLiteral("Jelszo-1"));
    auto w = create(tableWithoutUnitWindows());
    ASSERT_FALSE(w->Terminated());
    // Makes sure the login really was the user's; as the administrator the visibility checks below
    // would mean something else.
    ASSERT_EQ(w->UserID(), user);
    EXPECT_TRUE(w->aUgyintezo->isVisible());
    EXPECT_TRUE(w->aIntezmeny->isVisible());
    EXPECT_FALSE(w->aPrintLista->isVisible());
    // None of these three menus has a visible entry left, so the window hides the menu itself.
    for (QMenu *m : {w->mSzocialpolitika, w->mListazas, w->mAlkalmazas})
        EXPECT_FALSE(m->menuAction()->isVisible()) << m->title().toStdString();
    // The families register carries no right: it shows for every user.
    EXPECT_EQ(visibleEntries(w->mTorzsadat),
              (QStringList{QStringLiteral("Család (Gyermekvédelem modulhoz)"), QStringLiteral("Dolgozó adatai"),
                           QStringLiteral("Hivatal"), QStringLiteral("Bezár"), QStringLiteral("Mindent bezár"),
                           QStringLiteral("Kilépés")}));

    // "Dolgozó adatai" opens the staff in form type 1; a second time brings that one to front.
    w->aUgyintezo->trigger();
    // qobject_cast gives a null pointer both for no active child and for a window of another
    // class, so the ASSERT covers both.
    auto *staff = qobject_cast<TfrmDolgozo *>(w->ActiveMDIChild());
    ASSERT_NE(staff, nullptr);
    EXPECT_EQ(staff->FormType(), 1);
    w->aIntezmeny->trigger();
    ASSERT_NE(qobject_cast<TfrmHivatalAdatok *>(w->ActiveMDIChild()), nullptr);
    w->aUgyintezo->trigger();
    EXPECT_EQ(w->ActiveMDIChild(), staff);
    // Counted by class, since the office window is open beside it: two children in all, one of
    // them the staff window.
    int staffWindows = 0;
    for (QWidget *child : w->MDIChildren())
        staffWindows += qobject_cast<TfrmDolgozo *>(child) ? 1 : 0;
    EXPECT_EQ(staffWindows, 1);
    EXPECT_EQ(w->MDIChildCount(), 2);

    // Right 1040 shows "Általános lista" (and its menu) after the next login.
    for (QWidget *child : w->MDIChildren())
        qobject_cast<TfrmBase *>(child)->Close();
    // The windows have to be gone before login(), which asserts that the login entry is enabled.
    ASSERT_EVENTUALLY_EQ(w->MDIChildCount(), 0);
    // A grant changes the database only. The open window takes it over at the next login, where
    // the rights are read again.
    grant(3, 1040);
    login(*w, QStringLiteral("kiss"), QStringLiteral("Jelszo-1"));
    EXPECT_TRUE(w->aPrintLista->isVisible());
    EXPECT_TRUE(w->mListazas->menuAction()->isVisible());
    // The menu had been trimmed and comes back with a single entry, which shows that trimming is
    // worked out anew after a login and is not final.
    EXPECT_EQ(visibleEntries(w->mListazas), QStringList{QStringLiteral("Általános lista")});
    EXPECT_FALSE(w->mSzocialpolitika->menuAction()->isVisible());
    w->aPrintLista->trigger();
    EXPECT_NE(qobject_cast<TfrmPrintSQL *>(w->ActiveMDIChild()), nullptr);
}

TEST_P(MainSomarinTest, StreetGroupsOpenTheCodeTableEditorOnceWithRight12)
{
    const int user = addKiss();
    // Right 12 belongs to both the street register and the street groups, so this one grant shows
    // the entry under test.
    exec(QStringLiteral("INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul) SELECT 12, 'Közterület', 1, 8192 "
                        "WHERE NOT EXISTS (SELECT 1 FROM AdmJog WHERE JogID = 12)"));
    grant(3, 12);
    useSwitches(QStringLiteral("kiss"), QStringLiteral("Jelszo-1"));
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    ASSERT_EQ(w->UserID(), user);
    QAction *entry = w->entry(QStringLiteral("A_UtcaCsop"));
    ASSERT_TRUE(entry->isVisible());
    // Collects the message boxes, so the test can tell the silent reuse of the open window from
    // the refusal further down, which does show a message.
    ScriptedMessageBoxes boxes;
    entry->trigger();
    auto *groups = qobject_cast<TfrmKodTablak *>(w->ActiveMDIChild());
    ASSERT_NE(groups, nullptr);
    EXPECT_EQ(groups->TableName(), QStringLiteral("CimUtcaCsopNev"));
    // The editor carries the right of the entry that opened it.
    EXPECT_EQ(groups->Tag(), 12);
    EXPECT_EQ(groups->windowTitle(), QStringLiteral("Közterület csoport"));
    EXPECT_TRUE(groups->CanInsert());

    // Again: the open one comes to front; another table's editor with the one-window flag
    // names the open window instead of opening a second one.
    entry->trigger();
    EXPECT_EQ(w->ActiveMDIChild(), groups);
    EXPECT_TRUE(boxes.shown().isEmpty());
    // The call asks for a different table and still gets the window for "CimUtcaCsopNev" back. A
    // caller that passes the one-window flag must therefore not assume that the returned window
    // edits the table it asked for.
    EXPECT_EQ(ShowKodTablakFrm(w.get(), 0, user, QStringLiteral("SzeFoglalkozas"), true), groups);
    EXPECT_EQ(shownTexts(boxes), QStringList{QStringLiteral("Kérem zárja be a következő ablakot: Közterület csoport")});
    EXPECT_EQ(w->MDIChildCount(), 1);
    for (QWidget *child : w->MDIChildren())
        qobject_cast<TfrmBase *>(child)->Close();
    ASSERT_EVENTUALLY_EQ(w->MDIChildCount(), 0);
}

// "Támogatás / jogcím" (12001, seeded for the administrators) and "Felhasználó/Támogatás" (1)
// open their windows, one of each; a user without the rights sees neither.
TEST_P(MainSomarinTest, CatalogueEntriesOpenTheirWindowsByTheirRights)
{
    // Stands for the whole case: the last line demands that neither the windows nor the logins
    // showed a message.
    ScriptedMessageBoxes boxes;
    // The program does this once at its start; a test that creates the main window directly has to
    // do it itself.
    registerGyvszocRoutines();
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    QAction *jogcim = w->entry(QStringLiteral("aJogcim"));
    QAction *kapcs = w->entry(QStringLiteral("aEllFormaUserKapcs"));
    ASSERT_TRUE(jogcim && kapcs);
    EXPECT_TRUE(jogcim->isVisible());
    EXPECT_TRUE(kapcs->isVisible());
    jogcim->trigger();
    auto *kinds = qobject_cast<TfrmJogcim2 *>(w->ActiveMDIChild());
    ASSERT_NE(kinds, nullptr);
    EXPECT_EQ(kinds->windowTitle(), QStringLiteral("Támogatás / jogcím"));
    kapcs->trigger();
    ASSERT_NE(qobject_cast<TfrmEllformaUserKapcs *>(w->ActiveMDIChild()), nullptr);
    // The first window is no longer the active one, so this shows that the trigger brings it to
    // the front and not just that no third window appears.
    jogcim->trigger();
    EXPECT_EQ(w->ActiveMDIChild(), kinds);
    EXPECT_EQ(w->MDIChildCount(), 2);
    for (QWidget *child : w->MDIChildren())
        qobject_cast<TfrmBase *>(child)->Close();
    // The children have to be closed completely before the login below, which is disabled while
    // one is open.
    ASSERT_EVENTUALLY_EQ(w->MDIChildCount(), 0);

    addKiss();
    // The login happens in the same window and the action pointers taken above stay in use: a
    // change of user alters the visibility of the entries and does not rebuild them.
    login(*w, QStringLiteral("kiss"), QStringLiteral("Jelszo-1"));
    EXPECT_FALSE(jogcim->isVisible());
    EXPECT_FALSE(kapcs->isVisible());
    grant(3, 12001);
    grant(3, 1);
    // The second login is needed for the two new grants to take effect. The same entries then go
    // from hidden to visible, so the rights alone make the difference.
    login(*w, QStringLiteral("kiss"), QStringLiteral("Jelszo-1"));
    EXPECT_TRUE(jogcim->isVisible());
    EXPECT_TRUE(kapcs->isVisible());
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shown().value(0).text.toStdString();
}

// "Iratminták" (12015, seeded for the administrators) opens the template manager, one window;
// a user without the right does not see it.
TEST_P(MainSomarinTest, TemplatesEntryOpensTheTemplateManagerByItsRight)
{
    ScriptedMessageBoxes boxes;
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    QAction *iratmintak = w->entry(QStringLiteral("aIratmintak"));
    ASSERT_TRUE(iratmintak);
    EXPECT_TRUE(iratmintak->isVisible());
    iratmintak->trigger();
    auto *manager = qobject_cast<TfrmIratmintaIntezo *>(w->ActiveMDIChild());
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->windowTitle(), QString::fromUtf8("Iratminta intéző"));
    // The manager is a single window: the active child stays the same object and the count stays
    // at 1.
    iratmintak->trigger();
    EXPECT_EQ(w->ActiveMDIChild(), manager);
    EXPECT_EQ(w->MDIChildCount(), 1);
    manager->Close();
    ASSERT_EVENTUALLY_EQ(w->MDIChildCount(), 0);

    addKiss();
    // The entry disappears for a user without the right, and after grant(3, 12015) and another
    // login it returns.
    login(*w, QStringLiteral("kiss"), QStringLiteral("Jelszo-1"));
    EXPECT_FALSE(iratmintak->isVisible());
    grant(3, 12015);
    login(*w, QStringLiteral("kiss"), QStringLiteral("Jelszo-1"));
    EXPECT_TRUE(iratmintak->isVisible());
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shown().value(0).text.toStdString();
}

// "Beállítások" without a child window and the template manager's "Tulajdonságok..." open the
// welfare settings sheet (mask 1 with the user, mask 2); the manager re-reads after OK only.
TEST_P(MainSomarinTest, WelfareSettingsSheetFromTheMainWindowAndTheTemplateManager)
{
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    // Counts the settings sheets over the whole case: one from the main window and two from the
    // template manager. It guards against a handler that never ran and whose checks would be
    // missed silently.
    int shown = 0;
    // Registered before the trigger, because the sheet is modal and trigger() does not return
    // until the handler has closed it. The handler is registered again for each sheet.
    whenModalShown<TfrmGyVSzocPS>([&](TfrmGyVSzocPS &s) {
        ++shown;
        EXPECT_EQ(s.PSType(), 1);
        EXPECT_EQ(s.UserID(), w->UserID());
        EXPECT_TRUE(s.Rendszergazda());
        s.CancelBtn->click();
    });
    // With no child window open the settings entry belongs to the main window, and this call
    // brings its state up to date before it is used.
    w->UpdateActions();
    w->aProperty->trigger();
    EXPECT_EQ(shown, 1);

    w->entry(QStringLiteral("aIratmintak"))->trigger();
    auto *manager = qobject_cast<TfrmIratmintaIntezo *>(w->ActiveMDIChild());
    ASSERT_NE(manager, nullptr);
    // The folder and the editor choice are remembered from the open manager, so the case does not
    // depend on their defaults.
    const QString folder = manager->IratmintaPath;
    const bool kulso = manager->aKulso->isChecked();
    // The folder has to exist before it is typed into the sheet.
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("minta"))));
    // Cancel comes first, so the second pass still starts from the remembered values. In the other
    // order the accepted change would hide whether Cancel left them alone.
    for (const bool ok : {false, true}) {
        whenModalShown<TfrmGyVSzocPS>([&](TfrmGyVSzocPS &s) {
            ++shown;
            EXPECT_EQ(s.PSType(), 2);
            EXPECT_EQ(s.UserID(), w->UserID());
            // The field may lie on a page that is not in front, so its page is chosen before
            // anything is typed.
            ASSERT_TRUE(choosePageOf(s.edIratmintaPath));
            retype(s.edIratmintaPath, path(QStringLiteral("minta")));
            // The choice is inverted from what the manager had, so an accepted sheet makes a
            // visible difference whatever the starting value was.
            tick(s.cbKulsoSzovegszerkeszto, !kulso);
            (ok ? s.OKBtn : s.CancelBtn)->click();
        });
        // Brings the button's enabled state up to date before it is clicked; a click on a disabled
        // button does nothing and the sheet would not appear.
        manager->UpdateActions();
        ASSERT_TRUE(manager->btnTulajdonsagok->isEnabled());
        manager->btnTulajdonsagok->click();
        // With OK the manager shows the inverted choice and the typed folder, with a slash added
        // at its end. With Cancel both remain as they were remembered.
        EXPECT_EQ(manager->aKulso->isChecked(), ok ? !kulso : kulso);
        EXPECT_EQ(manager->IratmintaPath, ok ? path(QStringLiteral("minta")) + u'/' : folder);
    }
    EXPECT_EQ(shown, 3);
}

// "Kamatmentes kölcsön", its purposes and "Pályázatok" open their windows, one of each.
TEST_P(MainSomarinTest, LoansAndApplicationsEntriesOpenTheirWindows)
{
    ScriptedMessageBoxes boxes;
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    QAction *kolcson = w->entry(QStringLiteral("aKamatmKolcson"));
    QAction *palyazat = w->entry(QStringLiteral("aPalyazatok"));
    ASSERT_TRUE(kolcson && palyazat);
    EXPECT_TRUE(kolcson->isVisible());
    EXPECT_TRUE(palyazat->isVisible());
    // The windows are opened in turn and then asked for again in the same order, so at each
    // repeated trigger another window is in front and has to give way.
    kolcson->trigger();
    auto *loans = qobject_cast<TfrmKamatmentesKolcson *>(w->ActiveMDIChild());
    ASSERT_NE(loans, nullptr);
    EXPECT_EQ(loans->windowTitle(), QStringLiteral("Kamatmentes kölcsön"));
    palyazat->trigger();
    auto *applications = qobject_cast<TFrmPalyazatok *>(w->ActiveMDIChild());
    ASSERT_NE(applications, nullptr);
    EXPECT_EQ(applications->windowTitle(), QStringLiteral("Pályázatok"));
    kolcson->trigger();
    EXPECT_EQ(w->ActiveMDIChild(), loans);
    palyazat->trigger();
    EXPECT_EQ(w->ActiveMDIChild(), applications);
    // Two kinds of window, one of each, after four triggers.
    EXPECT_EQ(w->MDIChildCount(), 2);
    // The loans' purposes, under the loans' right.
    QAction *celok = w->entry(QStringLiteral("aKKFelhCel"));
    ASSERT_TRUE(celok);
    EXPECT_TRUE(celok->isVisible());
    EXPECT_EQ(celok->text(), QStringLiteral("Kamatmentes kölcsönök felhasználási célja"));
    // Both entries carry right 13048 in the action table, so whoever sees the loans sees their
    // purposes too.
    celok->trigger();
    auto *purposes = qobject_cast<TFrmKKFelhCel *>(w->ActiveMDIChild());
    ASSERT_NE(purposes, nullptr);
    EXPECT_EQ(purposes->windowTitle(), QStringLiteral("Felhasználási célok"));
    celok->trigger();
    EXPECT_EQ(w->ActiveMDIChild(), purposes);
    // The purposes window joins the two that are still open, and its second trigger adds nothing.
    EXPECT_EQ(w->MDIChildCount(), 3);
    loans->Close();
    applications->Close();
    purposes->Close();
    ASSERT_EVENTUALLY_EQ(w->MDIChildCount(), 0);
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shown().value(0).text.toStdString();
}

// "Visszatérítésre kötelezett" opens the obligations window under its right, once.
TEST_P(MainSomarinTest, RepaymentObligationsEntryOpensItsWindowOnce)
{
    registerGyvszocRoutines(); // the instalment frame moves its rows through a routine
    ScriptedMessageBoxes boxes;
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    QAction *entry = w->entry(QStringLiteral("A_VisszaFizetendo"));
    ASSERT_TRUE(entry);
    EXPECT_TRUE(entry->isVisible());
    entry->trigger();
    auto *window = qobject_cast<TfrmVisszafizetendo *>(w->ActiveMDIChild());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Visszatérítésre kötelezett"));
    // This is a static member, so it belongs to the dialog class and not to a window. The check is
    // made once the obligations window is open, when the picker has to be in place for its dialog.
    EXPECT_TRUE(TfrmUjTartozas::TamogatasValaszto) << "the dialog picks grants in the grant window's picker";
    // The open window comes back as the active child, and neither the count nor the list of
    // messages grows.
    entry->trigger();
    EXPECT_EQ(w->ActiveMDIChild(), window);
    EXPECT_EQ(w->MDIChildCount(), 1);
    window->Close();
    ASSERT_EVENTUALLY_EQ(w->MDIChildCount(), 0);
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shown().value(0).text.toStdString();
}

// "Kérelem" opens the applications window, and brings it to the front the second time.
TEST_P(MainSomarinTest, ApplicationsEntryOpensItsWindowOnce)
{
    // An empty list at the end shows that the window opens, comes forward and closes without
    // asking or reporting anything.
    ScriptedMessageBoxes boxes;
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    QAction *kerelem = w->entry(QStringLiteral("aKerelem"));
    ASSERT_TRUE(kerelem);
    EXPECT_TRUE(kerelem->isVisible());
    kerelem->trigger();
    auto *window = qobject_cast<TfrmKerelem *>(w->ActiveMDIChild());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Kérelem"));
    // Unlike a fresh window, the reused one is the same object, so the pointer comparison proves
    // the reuse and the count confirms it.
    kerelem->trigger();
    EXPECT_EQ(w->ActiveMDIChild(), window);
    EXPECT_EQ(w->MDIChildCount(), 1);
    window->Close();
    ASSERT_EVENTUALLY_EQ(w->MDIChildCount(), 0);
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shown().value(0).text.toStdString();
}

// "Támogatás" opens the grant window, and brings it to the front the second time; without
// its right the entry does not show.
TEST_P(MainSomarinTest, GrantEntryOpensItsWindowOnce)
{
    // The program's start registers the welfare routines and takes the session token; the
    // window's means-test key needs both.
    registerGyvszocRoutines();
    // The object lives to the end of the test and so covers both windows created below.
    ProgramSessionToken token(conn());
    ScriptedMessageBoxes boxes;
    {
        // The first window lives in a block of its own, so it is destroyed before the right is
        // taken away and the second window is created.
        auto w = create();
        ASSERT_FALSE(w->Terminated());
        QAction *tamogatas = w->entry(QStringLiteral("aTamogatasFelv"));
        ASSERT_TRUE(tamogatas);
        EXPECT_TRUE(tamogatas->isVisible());
        tamogatas->trigger();
        auto *window = qobject_cast<TfrmTamFelvSz *>(w->ActiveMDIChild());
        ASSERT_NE(window, nullptr);
        // Only the beginning is compared, because the title goes on after this text.
        EXPECT_TRUE(window->windowTitle().startsWith(QStringLiteral("Támogatásra felvett ügyfelek")));
        tamogatas->trigger();
        EXPECT_EQ(w->ActiveMDIChild(), window);
        EXPECT_EQ(w->MDIChildCount(), 1);
        window->Close();
        ASSERT_EVENTUALLY_EQ(w->MDIChildCount(), 0);
    }
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shown().value(0).text.toStdString();
    // The grant is deleted for every group, so even the administrator, who logs in again below, no
    // longer has the right.
    exec(QStringLiteral("DELETE FROM AdmJogCsop WHERE JogID = 12011"));
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    QAction *tamogatas = w->entry(QStringLiteral("aTamogatasFelv"));
    ASSERT_TRUE(tamogatas);
    EXPECT_FALSE(tamogatas->isVisible());
}

// The grant list's top bar as the entry opens it: the filter row's labels, the list switches,
// the shift buttons and the register buttons each in a place of their own, none cut off.
TEST_P(MainSomarinTest, GrantListsTopBarShowsEveryControlApart)
{
    registerGyvszocRoutines();
    ProgramSessionToken token(conn());
    ScriptedMessageBoxes boxes;
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    // Positions and visibility mean something only in a window that has been shown, so it is given
    // a fixed size and shown before the grant window opens.
    w->resize(1280, 960);
    w->Show();
    w->entry(QStringLiteral("aTamogatasFelv"))->trigger();
    auto *window = qobject_cast<TfrmTamFelvSz *>(w->ActiveMDIChild());
    ASSERT_NE(window, nullptr);
    // Lets the pending layout and show events run; measured earlier, the controls could still have
    // their initial positions.
    QApplication::processEvents();
    const QWidget *bar = window->findChild<QWidget *>(QStringLiteral("plMasterTop"));
    ASSERT_NE(bar, nullptr);
    // The switches and buttons share one row under the filter row.
    const QWidget *filter = window->findChild<QWidget *>(QStringLiteral("plMasterFilter"));
    ASSERT_NE(filter, nullptr);
    // Turns the lower edge of the filter row into the bar's coordinates, the same ones used for
    // the controls below. A filter row 28 high placed at y = 4 in the bar would give 32.
    const int filterBottom = filter->mapTo(bar, QPoint(0, filter->height())).y();
    // Empty until the first control has been measured. That one sets the row and the others are
    // compared with it, so no pixel position has to be written down here.
    std::optional<int> row;
    for (const char *name :
         {"cbCsakAktiv", "cbSzukites", "btnSzukitoBalra", "btnSzukitoJobbra", "sbPTELLHibak", "sbPTellInfo"}) {
        const QWidget *control = bar->findChild<QWidget *>(QString::fromLatin1(name));
        ASSERT_NE(control, nullptr) << name;
        EXPECT_TRUE(control->isVisible()) << name;
        // The middle is compared and not the upper edge, since check boxes and buttons may differ
        // in height although they are centred on the same line.
        const int middle = control->mapTo(bar, control->rect().center()).y();
        EXPECT_GE(middle, filterBottom) << name;
        if (!row)
            row = middle;
        // Two pixels are allowed for the rounding of centres. A control that had wrapped to
        // another line would be much further away.
        EXPECT_NEAR(middle, *row, 2) << name;
    }
    // Both helpers return a list of findings, so a failure prints which controls are concerned.
    EXPECT_EQ(overlappingControls(bar), QStringList());
    EXPECT_EQ(layoutFaults(bar), QStringList());
    window->Close();
    ASSERT_EVENTUALLY_EQ(w->MDIChildCount(), 0);
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shown().value(0).text.toStdString();
}

// "Támogatás ügyfelenként" opens the grants by client once, by right 12013.
TEST_P(MainSomarinTest, GrantsByClientEntryOpensItsWindowByItsRight)
{
    ScriptedMessageBoxes boxes;
    {
        // The block ends the first window before the right is removed; the second window then logs
        // in without it.
        auto w = create();
        ASSERT_FALSE(w->Terminated());
        QAction *elozmeny = w->entry(QStringLiteral("aElozmeny"));
        ASSERT_TRUE(elozmeny);
        EXPECT_TRUE(elozmeny->isVisible());
        elozmeny->trigger();
        auto *window = qobject_cast<TfrmKepvTamSz *>(w->ActiveMDIChild());
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Támogatás ügyfelenként"));
        elozmeny->trigger();
        EXPECT_EQ(w->ActiveMDIChild(), window);
        EXPECT_EQ(w->MDIChildCount(), 1);
        window->Close();
        ASSERT_EVENTUALLY_EQ(w->MDIChildCount(), 0);
    }
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shown().value(0).text.toStdString();
    // Takes the right from all groups at once. The administrator's entry is hidden afterwards,
    // which shows that the administrators have no way around the rights table here.
    exec(QStringLiteral("DELETE FROM AdmJogCsop WHERE JogID = 12013"));
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    QAction *elozmeny = w->entry(QStringLiteral("aElozmeny"));
    ASSERT_TRUE(elozmeny);
    EXPECT_FALSE(elozmeny->isVisible());
}

TEST_P(MainSomarinTest, SetupModeKeepsTheSettingsTheOfficeListsAndTheAdministration)
{
    // Without this grant "Listázás" might have no visible entry in set-up mode and be trimmed, and
    // the expected list of top menus counts on it.
    grant(2, 1040);
    // Set before create(), because the window chooses its visible entries for the mode while it is
    // built.
    programIdentity().SetupMode = true;
    // The entries of this case are those wired before the "Speciális" and merge tools.
    SomarinActionTable table = somarinActionTable();
    // Taking away the open functions hides these entries whatever their rights are, so the
    // expected list of the administration menu stays free of them.
    for (SomarinAction &a : table)
        if (a.menu == QStringLiteral("Adminisztráció/Speciális") || a.name == QStringLiteral("A_ugyfelEgyesites")
            || a.name == QStringLiteral("Utcaegyests1"))
            a.open = nullptr;
    auto w = create(table);
    ASSERT_FALSE(w->Terminated());
    EXPECT_EQ(visibleEntries(w->mTorzsadat), (QStringList{QStringLiteral("Hivatal"), QStringLiteral("Beállítások")}));
    QStringList top = visibleEntries(w->MainMenu1);
    // The menus without a visible entry in this mode are missing here: "Szerkesztés",
    // "Szociálpolitika", "Nézet" and "Alkalmazás".
    EXPECT_EQ(top,
              (QStringList{QStringLiteral("Törzsadat"), QStringLiteral("Listázás"), QStringLiteral("Adminisztráció"),
                           QStringLiteral("Ablak"), QStringLiteral("Súgó")}));
    EXPECT_EQ(visibleEntries(w->mAdministration),
              (QStringList{QStringLiteral("Felhasználó"), QStringLiteral("Kapcsolat"), QStringLiteral("Jog"),
                           QStringLiteral("Jelszó csere..."), QStringLiteral("Felhasználó/Támogatás")}));
    // In set-up mode neither another login nor the rights groups are offered, although the
    // administrator holds the rights.
    EXPECT_FALSE(w->aBejelentkezes->isVisible());
    EXPECT_FALSE(w->aJogCsop->isVisible());
}

TEST_P(MainSomarinTest, ClientDecisionModeHidesItsEntries)
{
    // The town code is set for both passes and the marker file exists in the second one only. The
    // first pass therefore shows that the town code alone does not switch the mode on.
    programIdentity().SelectedOffice.TownCode = UgyfelHatarozatTownCode;
    ASSERT_TRUE(QDir().mkpath(QDir(programFolder()).filePath(QStringLiteral("iratminta"))));
    grant(2, 1040);
    // The normal mode has to come first, because the marker file created in the second pass is not
    // removed again.
    for (bool mode : {false, true}) {
        SCOPED_TRACE(mode ? "client-decision mode" : "normal");
        const QString marker = QDir(programFolder()).filePath(QStringLiteral("iratminta/uhat"));
        if (mode) {
            // Opening the file for writing is enough to create it. It stays empty, so its
            // existence is what counts, and it is closed at the end of the block, before the
            // window looks for it.
            QFile file(marker);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        auto w = create();
        ASSERT_FALSE(w->Terminated());
        ASSERT_EQ(w->UgyfelHatarozat, mode);
        // The same entries are checked in both passes with opposite expectations, so a failure
        // cannot come from an entry that is hidden in any case. "Listázás" needs the grant of 1040
        // above to be visible in the normal mode.
        for (const QAction *a :
             {w->aIntezmeny, w->aJogCsop, w->aAdmJog, w->aIfaceDoc, w->aConnection, w->mListazas->menuAction()})
            EXPECT_EQ(a->isVisible(), !mode) << a->text().toStdString();
        // This item stays hidden in both passes, unlike w->aConnection in the loop above, which
        // follows the mode.
        EXPECT_FALSE(w->mConnectionItem->isVisible());
        EXPECT_TRUE(w->aUgyintezo->isVisible());
        EXPECT_TRUE(w->aFelhasznalo->isVisible());
    }
}

// The add-on catalogue ("Kiegészítő adatok (admin látja)") shows to the administrators, who hold
// its rights, and to every holder of one of them; the service user sees it at start as well.
TEST_P(MainSomarinTest, SupplementaryDataShowToAdministratorsAndHoldersOfTheirRights)
{
    // The replaced open functions add their entry's name here, so the case can see which entry ran
    // without opening the real window.
    QStringList opened;
    SomarinActionTable table = somarinActionTable();
    // The name is copied into the lambda because the loop variable is gone by the time the entry
    // is triggered. The list is captured by reference and has to outlive the windows built from
    // this table.
    for (SomarinAction &a : table)
        if (a.name == QLatin1String("aEllKieg") || a.name == QLatin1String("aKiegAdat")
            || a.name == QLatin1String("aKiegTorzs"))
            a.open = [&opened, name = a.name](TfrmMainSomarin &) { opened << name; };
    const QStringList three{QStringLiteral("aEllKieg"), QStringLiteral("aKiegAdat"), QStringLiteral("aKiegTorzs")};
    // The two rights are made to exist before they are granted; 13001 was already added by
    // SetUp().
    for (int jog : {13002, 13003})
        exec(QStringLiteral("INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul) SELECT ?, 'Kieg', 14, 8192 "
                            "WHERE NOT EXISTS (SELECT 1 FROM AdmJog WHERE JogID = ?)"),
             {jog, jog});
    for (int jog : {13001, 13002, 13003})
        grant(2, jog);

    {
        // No user or password is given, so the login window appears. The handler cancels it, and
        // the window goes on as the service user that BeforeDBOpen() has set.
        SetMainProgramArguments({QStringLiteral("somarin")});
        WindowDriver driver;
        driver.on<TfrmBejelentkezes>([](TfrmBejelentkezes &f) { f.btnCancel->click(); });
        auto w = FormPtr<TfrmMainSomarinSzerviz>(CreateForm<TfrmMainSomarinSzerviz>(nullptr, table));
        ASSERT_FALSE(w->Terminated());
        // Confirms that the cancelled login left the service user in place and did not end the
        // window.
        ASSERT_EQ(w->UserID(), ServiceUserID);
        EXPECT_TRUE(w->mKiegeszitoAdatok->menuAction()->isVisible());
        for (const QString &name : three)
            EXPECT_TRUE(w->entry(name)->isVisible()) << name.toStdString();
        w->entry(QStringLiteral("aKiegTorzs"))->trigger();
        // Exactly one name, so triggering the entry ran its own function and no neighbour's.
        EXPECT_EQ(opened, QStringList{QStringLiteral("aKiegTorzs")});
    }

    const int user = addKiss();
    {
        // The administrator at start: the submenu and its three entries.
        useSwitches(AdminName, AdminPassword);
        // This window is created for the administrator and later logs in again as the user, so one
        // object covers both the shown and the hidden submenu.
        auto w = create(table);
        ASSERT_FALSE(w->Terminated());
        EXPECT_TRUE(w->mKiegeszitoAdatok->menuAction()->isVisible());
        for (const QString &entry : three)
            EXPECT_TRUE(w->entry(entry)->isVisible()) << entry.toStdString();
        // A user without the rights sees none of them after a login.
        login(*w, QStringLiteral("kiss"), QStringLiteral("Jelszo-1"));
        ASSERT_EQ(w->UserID(), user);
        // With its three entries hidden the submenu has nothing to show and goes too.
        EXPECT_FALSE(w->mKiegeszitoAdatok->menuAction()->isVisible());
        for (const QString &entry : three)
            EXPECT_FALSE(w->entry(entry)->isVisible()) << entry.toStdString();
    }
    // Right 13001 shows "Kiegészítő adat fajták" alone, at start as after a login.
    grant(3, 13001);
    useSwitches(QStringLiteral("kiss"), QStringLiteral("Jelszo-1"));
    auto w = create(table);
    ASSERT_FALSE(w->Terminated());
    ASSERT_EQ(w->UserID(), user);
    EXPECT_TRUE(w->mKiegeszitoAdatok->menuAction()->isVisible());
    EXPECT_TRUE(w->entry(QStringLiteral("aKiegTorzs"))->isVisible());
    EXPECT_FALSE(w->entry(QStringLiteral("aEllKieg"))->isVisible());
    EXPECT_FALSE(w->entry(QStringLiteral("aKiegAdat"))->isVisible());
}

// The three add-on catalogue entries open their windows after a login with their rights: the
// kinds and the assignments once each, the code values after the list-kind picker, one per kind.
TEST_P(MainSomarinTest, SupplementaryDataEntriesOpenTheirWindowsByTheirRights)
{
    ScriptedMessageBoxes boxes;
    registerGyvszocRoutines();
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    const int user = addKiss();
    // Granted before the login below, which reads the rights for the window that is already open.
    for (int jog : {13001, 13002, 13003})
        grant(3, jog);
    login(*w, QStringLiteral("kiss"), QStringLiteral("Jelszo-1"));
    ASSERT_EQ(w->UserID(), user);
    QAction *torzs = w->entry(QStringLiteral("aKiegTorzs"));
    QAction *kieg = w->entry(QStringLiteral("aEllKieg"));
    QAction *adat = w->entry(QStringLiteral("aKiegAdat"));
    for (QAction *a : {torzs, kieg, adat})
        ASSERT_TRUE(a && a->isVisible());
    torzs->trigger();
    auto *fajtak = qobject_cast<TfrmAddTorzs *>(w->ActiveMDIChild());
    ASSERT_NE(fajtak, nullptr);
    kieg->trigger();
    ASSERT_NE(qobject_cast<TfrmEllKieg *>(w->ActiveMDIChild()), nullptr);
    // Two windows are open now, and the trigger has to bring the first of them back to the front.
    torzs->trigger();
    EXPECT_EQ(w->ActiveMDIChild(), fajtak);
    // The picker first (its first row is the seeded list kind), then the kind's window.
    whenModalShown<TfrmKiegAdatSel>([](TfrmKiegAdatSel &dlg) { dlg.btnOK->click(); });
    // The picker is modal, so its handler is registered before the trigger; when trigger()
    // returns, the window of the chosen kind is the active child.
    adat->trigger();
    auto *kodok = qobject_cast<TfrmKiegAdat *>(w->ActiveMDIChild());
    ASSERT_NE(kodok, nullptr);
    // The part after the dash is the name of the kind chosen in the picker, here the first row.
    EXPECT_EQ(kodok->windowTitle(), QStringLiteral("Kiegészítő kódtába - Gyermek intézmény"));
    whenModalShown<TfrmKiegAdatSel>([](TfrmKiegAdatSel &dlg) { dlg.btnMegse->click(); });
    adat->trigger();
    // Cancelling the picker opens nothing, so the three windows are still those of the kinds, the
    // assignments and the code values.
    EXPECT_EQ(w->MDIChildCount(), 3);
    for (QWidget *child : w->MDIChildren())
        qobject_cast<TfrmBase *>(child)->Close();
    ASSERT_EVENTUALLY_EQ(w->MDIChildCount(), 0);
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shown().value(0).text.toStdString();
}

TEST_P(MainSomarinTest, InterfaceDocumentationGoesToTheDesktop)
{
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    ASSERT_TRUE(w->aIfaceDoc->isVisible());
    SomarinUrlRecorder recorder;
    // The handler takes over "file" addresses for the whole application, so nothing is really
    // started. It has to be removed again while the recorder still exists.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &recorder, "open");
    // The path is built from the program folder, so the test controls whether the document is
    // there.
    const QString file = QDir(programFolder()).filePath(QStringLiteral("Dokumentumok/PtellInterface.doc"));
    {
        // First the document is missing: no address reaches the desktop and one message names the
        // path. The carriage return separates the text from the path, which is written with the
        // separators of the system.
        ScriptedMessageBoxes boxes;
        w->aIfaceDoc->trigger();
        EXPECT_TRUE(recorder.urls.isEmpty());
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown().first().text,
                  QStringLiteral("A PTell interfész dokumentációja nem található:\r") + QDir::toNativeSeparators(file));
    }
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
    {
        // An empty file is sufficient, because the entry hands over the address and does not read
        // the document. The block closes the file before the entry is triggered again.
        QFile doc(file);
        ASSERT_TRUE(doc.open(QIODevice::WriteOnly));
    }
    ScriptedMessageBoxes boxes;
    w->aIfaceDoc->trigger();
    // Taken off before the checks, so that no later part of the program sends an address to an
    // object about to be destroyed.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    // One address in total: the try with the missing file left nothing behind in the list.
    EXPECT_EQ(recorder.urls, QList<QUrl>{QUrl::fromLocalFile(file)});
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_P(MainSomarinOnBothEnginesTest, InterfaceVersionFromTheServiceRow)
{
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    QAction *verzio = w->entry(QStringLiteral("Interfszverzi1"));
    ASSERT_TRUE(verzio->isVisible());
    // The empty string means that the service row is left as the database was created; the second
    // pass stores "2.3" first. The order matters, because the stored version is not removed
    // afterwards.
    for (const char *stored : {"", "2.3"}) {
        SCOPED_TRACE(stored);
        if (*stored)
            exec(QStringLiteral("UPDATE PTell_WSPARAMS SET verzio = ?"), {QString::fromLatin1(stored)});
        // Created anew for each pass, so the size of 1 refers to this trigger alone.
        ScriptedMessageBoxes boxes;
        verzio->trigger();
        ASSERT_EQ(boxes.shown().size(), 1);
        // Without a stored version the message names "1.0"; with one it shows the stored text
        // unchanged.
        EXPECT_EQ(boxes.shown().first().text,
                  QStringLiteral("A Ptell interfész verziószáma: ") + (*stored ? QString::fromLatin1(stored) : QStringLiteral("1.0")));
    }
}

TEST_P(MainSomarinTest, SettingsSheetWithoutAChildAndTheMenusAfterOkOnly)
{
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    // Keeps the owner and the mask of each call, so the test sees both how often the sheet was
    // asked for and with what.
    QList<std::pair<QWidget *, int>> calls;
    // The replacement sheet below captures this by reference, so changing it later changes what
    // the next sheet answers.
    int answer = IDCANCEL;
    w->SetSettingsSheet([&](QWidget *owner, int mask) {
        calls << std::pair{owner, mask};
        return answer;
    });
    // What setVisibilities would change now: the set-up mode's menus.
    programIdentity().SetupMode = true;
    // Taken after the mode was switched, so an equal state after Cancel means the visibility was
    // not worked out again. Had it been taken before, the comparison would not tell which step
    // changed the menus.
    const QStringList before = menuState(w->MainMenu1);
    w->UpdateActions();
    ASSERT_TRUE(w->aProperty->isVisible());
    ASSERT_TRUE(w->aProperty->isEnabled());
    w->aProperty->trigger();
    ASSERT_EQ(calls.size(), 1);
    // The sheet is owned by the main window and asked for with mask 1, the variant used when no
    // child window is open.
    EXPECT_EQ(calls.first(), (std::pair<QWidget *, int>{w.get(), 1}));
    EXPECT_EQ(menuState(w->MainMenu1), before);

    answer = IDOK;
    // Now the sheet answers IDOK and the window works out its visibilities again, which brings in
    // the set-up mode set earlier. The menus therefore differ from the snapshot, and just the two
    // set-up entries remain under "Törzsadat".
    w->aProperty->trigger();
    EXPECT_EQ(calls.size(), 2);
    EXPECT_NE(menuState(w->MainMenu1), before);
    EXPECT_FALSE(w->mSzerkesztes->menuAction()->isVisible());
    EXPECT_EQ(visibleEntries(w->mTorzsadat), (QStringList{QStringLiteral("Hivatal"), QStringLiteral("Beállítások")}));
}

namespace {

// A conversion of the fixture table KonverzioProba: ends the rows marked ended, and with
// failing also inserts a row whose key is taken.
Konverzio probaKonverzio(bool failing, QString *waitText, bool *inTransaction)
{
    // Describes a conversion as data: the question, the text of the wait window, the closing
    // message and the work itself. RunKonverzio() puts them together, so the test can compare what
    // was shown with the same fields.
    Konverzio k;
    k.Megnevezes = QStringLiteral("Előre megszüntetett ellátások: megszűnés visszavonása");
    k.Kerdes = QStringLiteral(
        "Biztos hogy futtatja a következőt:\rElőre megszüntetett ellátások: megszűnés visszavonása");
    k.VarakozoSzoveg = QStringLiteral("Előre megszüntetett ellátások: megszűnés visszavonása");
    k.KeszSzoveg = QStringLiteral("Előre megszüntetett ellátások: A megszűnések visszavonása kész!");
    // The lambda copies the two pointers and the flag. The variables behind the pointers belong to
    // the caller and have to exist until the work has run. It stores the wait text and the
    // transaction state at the moment of running, since both are gone afterwards.
    k.Munka = [=](QSqlDatabase &db) {
        *waitText = getWaitingCaption();
        *inTransaction = Dialect::of(db).inTransaction(db);
        // Two rows are marked ended in the fixture table, so this counts 2. In the failing variant
        // the insert then hits the existing key 1, after the update has already changed rows, so
        // the test can see whether that change is taken back.
        int rows = KonverzioExec(db, QStringLiteral("UPDATE KonverzioProba SET Megszunt = 0 WHERE Megszunt = 1"));
        if (failing)
            rows += KonverzioExec(db, QStringLiteral("INSERT INTO KonverzioProba (ID, Megszunt) VALUES (1, 0)"));
        // The number of rows goes into the audit text, where the test expects 2.
        return rows;
    };
    return k;
}

} // namespace

TEST_P(MainSomarinOnBothEnginesTest, ConversionAsksTwiceRunsInOneTransactionAndIsAudited)
{
    // Rows 1 and 2 are marked ended and row 3 is not. A count of 2 therefore means untouched and 0
    // means converted.
    exec(QStringLiteral("CREATE TABLE KonverzioProba (ID INTEGER PRIMARY KEY, Megszunt INTEGER NOT NULL)"));
    for (int id : {1, 2, 3})
        exec(QStringLiteral("INSERT INTO KonverzioProba (ID, Megszunt) VALUES (?, ?)"), {id, id == 3 ? 0 : 1});

    enum class Step { No, IgenCancelled, Runs, Fails };
    struct Case {
        const char *what;
        Step step;
    };
    // The successful run has to be last, since it ends the marked rows for good. The three cases
    // before it each expect to find both rows still marked.
    const Case cases[] = {{"No", Step::No},
                          {"IGEN cancelled", Step::IgenCancelled},
                          {"failure", Step::Fails},
                          {"runs", Step::Runs}};
    // These are shared with the entry's function through references and are declared before the
    // window, so they outlive it.
    QString waitText;
    bool inTransaction = false;
    bool failing = false;
    SomarinActionTable table = somarinActionTable();
    for (SomarinAction &a : table)
        if (a.name == QLatin1String("Elremegszntetett1"))
            a.open = [&](TfrmMainSomarin &w) {
                // The conversion is built when the entry is triggered, so it sees the value the
                // loop has given to "failing" for the current case.
                RunKonverzio(&w, w.UserID(), probaKonverzio(failing, &waitText, &inTransaction));
            };
    auto w = create(table);
    ASSERT_FALSE(w->Terminated());
    QAction *entry = w->entry(QStringLiteral("Elremegszntetett1"));
    // The entry's tag is its right, here the one that the conversion is allowed by.
    EXPECT_EQ(actionTag(entry), JogEloreMegszuntetettVisszavonas);
    ASSERT_TRUE(entry->isVisible()); // the administrators hold the right
    EXPECT_TRUE(w->menu(QStringLiteral("Adminisztráció/Speciális"))->menuAction()->isVisible());

    // A second description with the same texts, used for the comparisons below; its work is not
    // run.
    const Konverzio k = probaKonverzio(false, &waitText, &inTransaction);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        failing = c.step == Step::Fails;
        // Cleared so that a text left over from an earlier case cannot pass for the wait window of
        // this one.
        waitText.clear();
        // The first answer goes to the question and the second to the closing or error message. In
        // the cases that stop early the second answer is not used.
        ScriptedMessageBoxes boxes({c.step == Step::No ? IDNO : IDYES, IDOK});
        WindowDriver driver;
        driver.on<TfrmIgenKerdes>([&](TfrmIgenKerdes &f) {
            EXPECT_EQ(f.lblMuvelet->text(), k.Megnevezes);
            // The lower-case word must not release the button: the word has to match IgenSzo
            // exactly. The field is then emptied, because typing would otherwise add to what is
            // there.
            QTest::keyClicks(f.edIgen, QStringLiteral("igen"));
            EXPECT_FALSE(f.btnOK->isEnabled());
            if (c.step == Step::IgenCancelled) {
                f.btnCancel->click();
                return;
            }
            f.edIgen->clear();
            QTest::keyClicks(f.edIgen, IgenSzo);
            EXPECT_TRUE(f.btnOK->isEnabled());
            f.btnOK->click();
        });
        entry->trigger();
        // The second confirmation appears only after the question was answered with Yes.
        EXPECT_EQ(driver.seen.size(), c.step == Step::No ? 0 : 1);
        ASSERT_GE(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown().first().text, k.Kerdes);
        EXPECT_EQ(boxes.shown().first().buttons, MB_YESNO);
        EXPECT_TRUE(frmWait.isNull()); // the wait window is closed in every case
        // Read after the trigger has returned, when the conversion has either been committed or
        // taken back.
        const QVariant ended = value(QStringLiteral("SELECT COUNT(*) FROM KonverzioProba WHERE Megszunt = 1"));
        const QStringList audit = auditRows(KonverzioEventType);
        switch (c.step) {
        case Step::No:
        case Step::IgenCancelled:
            // Only the question was shown. The empty wait text proves that the work did not start,
            // which the unchanged rows alone would not show.
            EXPECT_EQ(boxes.shown().size(), 1);
            EXPECT_TRUE(waitText.isEmpty());
            EXPECT_EQ(ended.toInt(), 2);
            EXPECT_TRUE(audit.isEmpty());
            break;
        case Step::Fails:
            // The work ran far enough to record the wait text and the transaction, and its update
            // had already been made. Two marked rows afterwards mean that the whole transaction
            // was rolled back, and a failed run leaves no audit row.
            ASSERT_EQ(boxes.shown().size(), 2);
            EXPECT_EQ(boxes.shown().at(1).icon, MB_ICONHAND);
            EXPECT_EQ(waitText, k.VarakozoSzoveg);
            EXPECT_TRUE(inTransaction);
            EXPECT_EQ(ended.toInt(), 2);
            EXPECT_TRUE(audit.isEmpty());
            break;
        case Step::Runs:
            ASSERT_EQ(boxes.shown().size(), 2);
            EXPECT_EQ(boxes.shown().at(1).text, k.KeszSzoveg);
            EXPECT_EQ(waitText, k.VarakozoSzoveg);
            EXPECT_TRUE(inTransaction);
            EXPECT_EQ(ended.toInt(), 0);
            // The audit row names the user, the text with the count of 2 changed rows and 14.
            // Comparing with a list of one element also shows that the three earlier cases wrote
            // none.
            EXPECT_EQ(audit,
                      QStringList{QStringLiteral("%1|%2|14").arg(m_admin).arg(KonverzioEventText(k.Megnevezes, 2))});
            break;
        }
    }
}

TEST_P(MainSomarinOnBothEnginesTest, GrantConversionsRunThroughTheirEntries)
{
    // Both tools on an empty grant table: the questions, "IGEN", the completion box, the audit row.
    struct Case {
        // One row per tool. The answers also give the number of expected message boxes, and a null
        // pointer for the question or the closing caption leaves out that check.
        const char *name;
        int right;
        QList<int> answers;
        const char *question;
        const char *done;
        const char *doneCaption;
        const char *audit;
    } cases[] = {
        {"Elremegszntetett1", JogEloreMegszuntetettVisszavonas, {IDYES, IDOK},
         "Biztos hogy futtatja a következőt:\rElőre megszüntetett ellátások: megszűnés visszavonása",
         "Előre megszüntetett ellátások: A megszűnések visszavonása kész!", nullptr,
         "Előre megszüntetett ellátások: megszűnés visszavonása"},
        {"a_felulvizsgathoz", JogKovFelulvizsgalat, {IDOK}, nullptr, "A művelet befejeződött!", "Kész", "FHT"},
    };
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    // The entry is hidden even from the administrator, and the loop below runs it by calling
    // trigger() from code.
    EXPECT_FALSE(w->entry(QStringLiteral("a_felulvizsgathoz"))->isVisible()); // hidden
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QAction *entry = w->entry(QString::fromUtf8(c.name));
        EXPECT_EQ(actionTag(entry), c.right);
        ScriptedMessageBoxes boxes(c.answers);
        WindowDriver driver;
        // Both tools ask for the word, including the second one, which shows no question before
        // it.
        driver.on<TfrmIgenKerdes>([&](TfrmIgenKerdes &f) {
            QTest::keyClicks(f.edIgen, IgenSzo);
            f.btnOK->click();
        });
        entry->trigger();
        EXPECT_EQ(driver.seen.size(), 1);
        // The first tool shows two boxes, the question and the completion message. The second
        // shows the completion message alone, so there the first and the last box are the same.
        ASSERT_EQ(boxes.shown().size(), c.answers.size());
        if (c.question) {
            EXPECT_EQ(boxes.shown().first().text, QString::fromUtf8(c.question));
        }
        EXPECT_EQ(boxes.shown().last().text, QString::fromUtf8(c.done));
        if (c.doneCaption) {
            EXPECT_EQ(boxes.shown().last().caption, QString::fromUtf8(c.doneCaption));
        }
        // contains() is used because the audit rows of the first tool are still there when the
        // second is checked. The count is 0, since there is no grant to change.
        EXPECT_TRUE(auditRows(KonverzioEventType)
                        .contains(QStringLiteral("%1|%2|14").arg(m_admin).arg(KonverzioEventText(QString::fromUtf8(c.audit), 0))));
    }
}

TEST_P(MainSomarinTest, ConversionRightIsNeeded)
{
    addKiss();
    useSwitches(QStringLiteral("kiss"), QStringLiteral("Jelszo-1"));
    SomarinActionTable table = somarinActionTable();
    // The replaced function reports a failure if it ever runs. It also keeps the entry wired, so a
    // hidden entry below is due to the missing right and not to a missing window.
    for (SomarinAction &a : table)
        if (a.name == QLatin1String("Elremegszntetett1"))
            a.open = [](TfrmMainSomarin &) { ADD_FAILURE() << "ran"; };
    auto w = create(table);
    ASSERT_FALSE(w->Terminated());
    EXPECT_FALSE(w->entry(QStringLiteral("Elremegszntetett1"))->isVisible());
    // The other entries of the submenu need rights as well, so it has nothing to show for this
    // user.
    EXPECT_FALSE(w->menu(QStringLiteral("Adminisztráció/Speciális"))->menuAction()->isVisible());
    // The seed grants the three tools to the administrators of the welfare program, and the two
    // "Speciális" ones to those of the child-protection program.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM AdmJogCsop WHERE JogID IN (13040, 13041, 13042) "
                                   "AND CsoportID = 2 AND TipusID = 14"))
                  .toInt(),
              3);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM AdmJogCsop WHERE JogID IN (13040, 13041) "
                                   "AND CsoportID = 2 AND TipusID = 13"))
                  .toInt(),
              2);
    // Three grants under type 14 and two under type 13 make five. The sum without a condition on
    // the group shows that no other group holds any of them.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM AdmJogCsop WHERE JogID IN (13040, 13041, 13042)")).toInt(), 5);
}

TEST_P(MainSomarinTest, SettlementsAndStreetsOpenByTheirRights)
{
    addKiss();
    // The rights are added if they are missing and granted before the window is created, so a
    // single login is enough.
    for (const auto &[right, name] : {std::pair{11, "Település"}, std::pair{12, "Közterület"}}) {
        exec(QStringLiteral("INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul) SELECT ?, ?, 1, 8192 "
                            "WHERE NOT EXISTS (SELECT 1 FROM AdmJog WHERE JogID = ?)"),
             {right, QString::fromUtf8(name), right});
        grant(3, right);
    }
    useSwitches(QStringLiteral("kiss"), QStringLiteral("Jelszo-1"));
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    // Two rights show three entries, because right 12 stands for the streets and for the street
    // groups. "Ország" needs right 10, which the user does not have, and the separator is not
    // listed.
    EXPECT_EQ(
        visibleEntries(w->menu(QStringLiteral("Törzsadat/Cím"))),
        (QStringList{QStringLiteral("Település"), QStringLiteral("Közterület"), QStringLiteral("Közterület csoport")}));
    w->entry(QStringLiteral("aCimTelepules"))->trigger();
    auto *telepules = qobject_cast<TfrmTelepules *>(w->ActiveMDIChild());
    ASSERT_NE(telepules, nullptr);
    // The right to the entry also allows changes in the window it opens.
    EXPECT_TRUE(telepules->CanDelete());
    w->entry(QStringLiteral("aCimUtca"))->trigger();
    ASSERT_NE(qobject_cast<TfrmUtca *>(w->ActiveMDIChild()), nullptr);
    // A second time brings the open one to front.
    w->entry(QStringLiteral("aCimTelepules"))->trigger();
    EXPECT_EQ(w->ActiveMDIChild(), telepules);
    // The third trigger went to the settlements window that was already open, so two windows
    // remain.
    EXPECT_EQ(w->MDIChildCount(), 2);
}

TEST_P(MainSomarinTest, ClientsOpenWithRight22AndAreReadOnlyWithoutIt)
{
    addKiss();
    exec(QStringLiteral("INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul) SELECT 22, 'Ügyfél', 1, 8192 "
                        "WHERE NOT EXISTS (SELECT 1 FROM AdmJog WHERE JogID = 22)"));
    useSwitches(QStringLiteral("kiss"), QStringLiteral("Jelszo-1"));
    {
        // The window of this first half ends with the block. The second half needs a new one,
        // because the grant made in between is read at login.
        auto w = create();
        ASSERT_FALSE(w->Terminated());
        EXPECT_FALSE(w->entry(QStringLiteral("aUgyfel"))->isVisible());
        // Opened all the same (from another window), the list is read only.
        TfrmUgyfel *ugyfel = ShowUgyfelFrm(w.get(), w->UserID(), true);
        // The window opens without the right as well. The right is looked at inside it, so hiding
        // the entry is not the only barrier.
        ASSERT_NE(ugyfel, nullptr);
        EXPECT_FALSE(ugyfel->CanInsert());
        EXPECT_FALSE(ugyfel->CanModify());
    }
    grant(3, 22);
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    ASSERT_TRUE(w->entry(QStringLiteral("aUgyfel"))->isVisible());
    w->entry(QStringLiteral("aUgyfel"))->trigger();
    auto *ugyfel = qobject_cast<TfrmUgyfel *>(w->ActiveMDIChild());
    ASSERT_NE(ugyfel, nullptr);
    EXPECT_EQ(ugyfel->windowTitle(), QStringLiteral("Ügyfelek"));
    // The same two questions as in the first half, now with the opposite answer, and the right is
    // the one thing that changed.
    EXPECT_TRUE(ugyfel->CanInsert());
    EXPECT_TRUE(ugyfel->CanModify());
    w->entry(QStringLiteral("aUgyfel"))->trigger();
    EXPECT_EQ(w->MDIChildCount(), 1) << "a second time brings the open one to front";
}

TEST_P(MainSomarinTest, HouseholdsOpenOnceWithRight29)
{
    // Registered before the window is used, because the test has no program start that would do
    // it.
    registerHaztartasRoutines();
    QList<int> households;
    for (const char *nev : {"Egy", "Ketto"}) {
        // Each pass adds a client, a household and the membership that joins them. A household
        // therefore has a member to be listed with.
        exec(QStringLiteral("INSERT INTO SzeUgyfel (UgyfelNev, vez_nev, uto_nev) VALUES (?, ?, 'Tag')"),
             {QString::fromLatin1(nev), QString::fromLatin1(nev)});
        exec(QStringLiteral("INSERT INTO SzeHaztartas (Aktiv) VALUES (1)"));
        // The highest id is that of the row just inserted, as nothing else writes to this database
        // meanwhile. The membership below finds the client in the same way.
        households << value(QStringLiteral("SELECT MAX(HaztartasID) FROM SzeHaztartas")).toInt();
        exec(QStringLiteral("INSERT INTO SzeTag (HaztartasID, TagID, Datum) SELECT ?, MAX(UgyfelID), ? FROM SzeUgyfel"),
             {households.last(), Dialect::of(conn()).dateTimeToSql(QDateTime::currentDateTime())});
    }
    {
        auto w = create();
        ASSERT_FALSE(w->Terminated());
        QAction *entry = w->entry(QStringLiteral("aHaztartasok"));
        // The tag equals the right 29 from the action table.
        EXPECT_EQ(actionTag(entry), 29);
        ASSERT_TRUE(entry->isVisible()); // the administrators hold the right
        entry->trigger();
        auto *haztartas = qobject_cast<TfrmHaztartas *>(w->ActiveMDIChild());
        ASSERT_NE(haztartas, nullptr);
        EXPECT_EQ(haztartas->windowTitle(), QStringLiteral("Háztartások"));
        entry->trigger();
        EXPECT_EQ(w->ActiveMDIChild(), haztartas);
        EXPECT_EQ(w->MDIChildCount(), 1) << "a second time brings the open one to front";
        // Asked for a household, the open window comes forward where it stands.
        ASSERT_TRUE(haztartas->LocateHaztartas(households.last()));
        // The open window stands on the second household and is asked for the first. The call
        // returns the same window and the current record stays the second one, so a caller cannot
        // use it to move an open window to another household.
        EXPECT_EQ(ShowHaztartasFrm(w.get(), w->UserID(), households.first(), true), haztartas);
        EXPECT_EQ(haztartas->quMaster->fieldByName(QStringLiteral("HaztartasID"))->asInteger(), households.last());
        EXPECT_EQ(w->MDIChildCount(), 1);
    }
    // Without the right the entry is hidden.
    addKiss();
    // The switches are changed before a new window is created; the first one, still the
    // administrator's, ended with its block.
    useSwitches(QStringLiteral("kiss"), QStringLiteral("Jelszo-1"));
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    EXPECT_FALSE(w->entry(QStringLiteral("aHaztartasok"))->isVisible());
}

TEST_P(MainSomarinTest, FamiliesOpenOnce)
{
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    QAction *entry = w->entry(QStringLiteral("ACsaladok"));
    // The entry has right 0 in the action table, so no grant is prepared for it here.
    ASSERT_TRUE(entry->isVisible());
    entry->trigger();
    auto *csalad = qobject_cast<TfrmCsalad *>(w->ActiveMDIChild());
    ASSERT_NE(csalad, nullptr);
    EXPECT_EQ(csalad->windowTitle(), QStringLiteral("Család"));
    // Asking again must return the same object, which the comparison of the pointers shows more
    // strictly than the count.
    entry->trigger();
    EXPECT_EQ(w->ActiveMDIChild(), csalad);
    EXPECT_EQ(w->MDIChildCount(), 1) << "a second time brings the open one to front";
}

TEST_P(MainSomarinOnBothEnginesTest, CoResidentCountsAreCopiedToTheChildProtectionColumns)
{
    // The two target columns start with 7, a value that neither household has in its source
    // columns. No row can therefore look copied before the conversion has run.
    const auto household = [this](int egyuttlakok, int gyermekek) {
        exec(QStringLiteral("INSERT INTO SzeHaztartas (Egyuttlakok, GyermekekSzama, JovSzamAlap, JAGyermekekSzama) "
                            "VALUES (?, ?, 7, 7)"),
             {egyuttlakok, gyermekek});
    };
    // The second household has no children, so copying a zero over the 7 is covered too.
    household(3, 1);
    household(1, 0);
    // A row counts when both pairs of columns agree, so the result is 0 before the conversion and
    // 2 after it. A conversion that copied just one of the columns would still give 0.
    const auto copied = [this] {
        return value(QStringLiteral("SELECT COUNT(*) FROM SzeHaztartas WHERE JovSzamAlap = Egyuttlakok "
                                    "AND JAGyermekekSzama = GyermekekSzama"))
            .toInt();
    };
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    QAction *entry = w->entry(QStringLiteral("Egyttlakkszma1"));
    EXPECT_EQ(actionTag(entry), JogEgyuttlakokAtirasa);
    ASSERT_TRUE(entry->isVisible());
    // No comes first, because Yes changes the rows for good.
    for (bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        ScriptedMessageBoxes boxes({yes ? IDYES : IDNO, IDOK});
        WindowDriver driver;
        // The handler is registered in both passes, although the window asking for the word is
        // expected after Yes only.
        driver.on<TfrmIgenKerdes>([&](TfrmIgenKerdes &f) {
            QTest::keyClicks(f.edIgen, IgenSzo);
            f.btnOK->click();
        });
        entry->trigger();
        EXPECT_EQ(boxes.shown().first().text, QStringLiteral("Biztos hogy futtatja az együttlakók számának átírását?"));
        EXPECT_EQ(boxes.shown().first().buttons, MB_YESNO);
        // After No the rows still hold the 7s; after Yes both households are counted.
        EXPECT_EQ(copied(), yes ? 2 : 0);
        if (yes) {
            ASSERT_EQ(boxes.shown().size(), 2);
            EXPECT_EQ(boxes.shown().at(1).text, QStringLiteral("Az folyamat kész."));
            // One row after both passes, so the refused run was not audited.
            EXPECT_EQ(auditRows(KonverzioEventType).size(), 1);
        } else {
            EXPECT_EQ(boxes.shown().size(), 1);
        }
    }
}

// The code lists' entries open their windows once each, for the administrators (the seeded
// rights) and for a user only with the entry's right.
TEST_P(MainSomarinTest, CodeListEntriesOpenTheirWindowsOnceByTheirRights)
{
    ScriptedMessageBoxes boxes;
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    // The class is given through its meta-object, so one loop can check four window classes
    // without a cast for each.
    const std::pair<const char *, const QMetaObject *> entries[] = {
        {"aCimOrszag", &TfrmOrszag::staticMetaObject},
        {"aMegszOka", &TfrmMegszuntetesOka::staticMetaObject},
        {"Aelutasitasoka", &TfrmElutasitasoka::staticMetaObject},
        {"aUtalasTipusa", &TfrmUtalasTipus::staticMetaObject},
    };
    for (const auto &[name, meta] : entries) {
        SCOPED_TRACE(name);
        QAction *entry = w->entry(QString::fromLatin1(name));
        ASSERT_NE(entry, nullptr);
        EXPECT_TRUE(entry->isVisible());
        entry->trigger();
        // The class name is read from this window in the next check, so a missing window has to
        // end the test here.
        ASSERT_NE(w->ActiveMDIChild(), nullptr);
        EXPECT_STREQ(w->ActiveMDIChild()->metaObject()->className(), meta->className());
        QWidget *first = w->ActiveMDIChild();
        entry->trigger();
        // The same object comes back at the second trigger; with four entries triggered twice,
        // four windows are expected after the loop.
        EXPECT_EQ(w->ActiveMDIChild(), first);
    }
    EXPECT_EQ(w->MDIChildCount(), 4);
    for (QWidget *child : w->MDIChildren())
        qobject_cast<TfrmBase *>(child)->Close();
    ASSERT_EVENTUALLY_EQ(w->MDIChildCount(), 0);

    addKiss();
    login(*w, QStringLiteral("kiss"), QStringLiteral("Jelszo-1"));
    // After the change of user the same four entries are hidden, so their visibility before came
    // from the administrators' rights.
    for (const auto &[name, meta] : entries)
        EXPECT_FALSE(w->entry(QString::fromLatin1(name))->isVisible()) << name;
    // Two of the four rights are given: 10 for the countries and 12022 for the reasons of refusal.
    // The other two entries, with rights 12002 and 14004, have to stay hidden, so a grant does not
    // open more than its own entry.
    grant(3, 10);
    grant(3, 12022);
    login(*w, QStringLiteral("kiss"), QStringLiteral("Jelszo-1"));
    EXPECT_TRUE(w->entry(QStringLiteral("aCimOrszag"))->isVisible());
    EXPECT_TRUE(w->entry(QStringLiteral("Aelutasitasoka"))->isVisible());
    EXPECT_FALSE(w->entry(QStringLiteral("aMegszOka"))->isVisible());
    EXPECT_FALSE(w->entry(QStringLiteral("aUtalasTipusa"))->isVisible());
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shown().value(0).text.toStdString();
}

TEST_P(MainSomarinTest, ClientAndStreetMergeOpenOnceFromTheAdministrationMenu)
{
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    QAction *ugyfel = w->entry(QStringLiteral("A_ugyfelEgyesites"));
    // The tag is the entry's right, 2 for the client merge.
    EXPECT_EQ(actionTag(ugyfel), 2);
    ASSERT_TRUE(ugyfel->isVisible());
    ugyfel->trigger();
    auto *egyesit = qobject_cast<TfrmUgyfelEgyesit *>(w->ActiveMDIChild());
    ASSERT_NE(egyesit, nullptr);
    EXPECT_EQ(egyesit->windowTitle(), QStringLiteral("Ügyfelek egyesítése"));
    ugyfel->trigger();
    EXPECT_EQ(w->MDIChildCount(), 1) << "a second time brings the open one to front";
    // The street merge is a set-up tool: hidden in the menu, its right 12090 with the
    // administrators.
    QAction *utca = w->entry(QStringLiteral("Utcaegyests1"));
    // Its right in the action table is 0, so the entry is not hidden for want of a right: the
    // administrator does not see it either.
    EXPECT_FALSE(utca->isVisible());
    EXPECT_EQ(
        value(QStringLiteral("SELECT COUNT(*) FROM AdmJogCsop WHERE CsoportID = 2 AND JogID = 12090 AND TipusID = 14"))
            .toInt(),
        1);
    // The hidden entry is still wired, so triggering it from code opens the window.
    utca->trigger();
    auto *utcaEgyesites = qobject_cast<Tutca_karbForm *>(w->ActiveMDIChild());
    ASSERT_NE(utcaEgyesites, nullptr);
    EXPECT_EQ(utcaEgyesites->windowTitle(), QStringLiteral("Utca egyesítés"));
    // The window carries the right of the tool, although the entry in the table names none.
    EXPECT_EQ(utcaEgyesites->Tag(), JogUtcaEgyesites);
    utca->trigger();
    // One client merge and one street merge; the second trigger of each added no window.
    EXPECT_EQ(w->MDIChildCount(), 2);
}

// "Arányszámok fogyasztási egység számításhoz" opens the ratio window modally; the tool-bar
// button of the calculator opens the standalone calculator, closed by "Bezárás".
TEST_P(MainSomarinTest, RatioWindowAndUnitCalculatorOpenModally)
{
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    QAction *arany = w->entry(QStringLiteral("aFogyArany"));
    QAction *calc = w->entry(QStringLiteral("ACalcFE"));
    ASSERT_TRUE(arany && calc);
    EXPECT_TRUE(arany->isVisible());
    EXPECT_TRUE(calc->isVisible());
    QString caption;
    // The handler has to close the window itself, because arany->trigger() returns only when the
    // modal window is gone. The title is kept for the check afterwards.
    whenModalShown<TFrmFogyArany>([&caption](TFrmFogyArany &f) {
        caption = f.windowTitle();
        f.SetModalResult(IDCANCEL);
    });
    arany->trigger();
    EXPECT_EQ(caption, QStringLiteral("Fogyasztási egység arányszámai"));
    bool shown = false;
    // The flag proves that the handler ran; without it a calculator that never opened would go
    // unnoticed.
    whenModalShown<TfrmCalcFE>([&shown](TfrmCalcFE &f) {
        shown = true;
        f.findChild<QPushButton *>(QStringLiteral("btnBezaras"))->click();
    });
    calc->trigger();
    EXPECT_TRUE(shown);
    // Modal windows do not count as child windows, so the entries that need an empty main window
    // are not disabled by them.
    EXPECT_EQ(w->MDIChildCount(), 0);
}

// The housing-support entries: the formula calculator from its tool-bar button, the supplement
// settings (on no menu, by their right) and the phase-out on the conversion machinery with the
// month of the chosen option.
TEST_P(MainSomarinTest, HousingSupportFormulaSettingsAndPhaseOutOpenFromTheMainWindow)
{
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    QAction *calc = w->entry(QStringLiteral("ACalcLFTKeplet"));
    QAction *beallitas = w->entry(QStringLiteral("aLakTamKieg"));
    QAction *kivezetes = w->entry(QStringLiteral("Kiegsztsekkivezetse1"));
    ASSERT_TRUE(calc && beallitas && kivezetes);
    // The tags are the rights 13046 and 13047 of the action table, the same two whose grants are
    // counted below.
    EXPECT_EQ(actionTag(beallitas), JogLakTamKieg);
    EXPECT_EQ(actionTag(kivezetes), JogLftKiegKivezetes);
    EXPECT_TRUE(kivezetes->isVisible()); // the administrators hold the rights
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM AdmJogCsop WHERE JogID IN (13046, 13047) "
                                   "AND CsoportID = 2 AND TipusID = 14"))
                  .toInt(),
              2);

    // This handler is registered before the first trigger, which is not expected to open the
    // calculator. It is still waiting when the entry is triggered again after the data have been
    // filled in.
    bool shown = false;
    whenModalShown<TfrmCalcTTLAKKeplet>([&shown](TfrmCalcTTLAKKeplet &f) {
        shown = true;
        f.findChild<QPushButton *>(QStringLiteral("btnBezaras"))->click();
    });
    {
        // Without a ratio row the calculator says what to fill in and does not open.
        ScriptedMessageBoxes boxes({IDOK});
        calc->trigger();
        // One message and no window: the calculator checks for its data before it shows itself.
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_FALSE(shown);
    }
    // Dates and amounts are converted by the dialect of the connection, since the engines store
    // them in their own forms.
    const Dialect &d = Dialect::of(conn());
    const QVariant kezdet = d.dateTimeToSql(QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
    // The list starts with the date and takes the eight ratios after it, which makes nine values
    // for the nine question marks. The tenth column is a plain 0 in the statement.
    QVariantList arany{kezdet};
    for (const char *v : {"1", "0.9", "0.6", "0.8", "0.65", "0.5", "0.2", "0.2"})
        arany << d.currencyToSql(*Currency::parse(QString::fromLatin1(v)));
    exec(QStringLiteral("INSERT INTO EllFogyArany (Ervenyes, Nagyk1st, Nagyk2nd, NagykMore, Kisk1st, Kisk2nd, "
                        "KiskMore, NagykEmelt, KiskEmelt, First) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
         arany);
    // An amount valid from the same early date as the ratios, so both apply on the day the test
    // runs.
    exec(QStringLiteral("INSERT INTO KedvOsszeg (Kezdete, Osszeg, PenznemID, KedvValtozoID) VALUES (?, ?, 1, 1)"),
         {kezdet, d.currencyToSql(Currency::fromInt(28500))});
    calc->trigger();
    // The same entry now opens the calculator, so the two rows were what it had missed.
    EXPECT_TRUE(shown);

    // Stays empty if the window never appears, so the comparison below also proves that it was
    // shown.
    QString lap;
    whenModalShown<TfrmLakTamKieg>([&lap](TfrmLakTamKieg &f) {
        lap = f.Kibovitett() ? QStringLiteral("kibovitett") : QStringLiteral("alap");
        f.findChild<QPushButton *>(QStringLiteral("btnMegse"))->click();
    });
    beallitas->trigger();
    EXPECT_EQ(lap, QStringLiteral("alap"));

    QList<int> honapok;
    // Replaces the routine that would do the phase-out, so the case can see the month it is called
    // with. The answer has the form of a real result: one column "Darab" with one row, here 0.
    LFTKiegKivezetesFuttato = [&honapok](const QSqlDatabase &, int honap) {
        honapok << honap;
        RoutineResult r;
        r.rows.columns = {QStringLiteral("Darab")};
        r.rows.rows << QVariantList{0};
        return r;
    };
    // The first pass leaves the option as the window offers it and the second one chooses March
    // before confirming.
    for (bool marcius : {false, true}) {
        SCOPED_TRACE(marcius ? "March" : "April");
        ScriptedMessageBoxes boxes({IDOK});
        WindowDriver driver;
        driver.on<Tfrm_LFTKiegKivezet>([marcius](Tfrm_LFTKiegKivezet &f) {
            if (marcius)
                QTest::mouseClick(f.findChild<QRadioButton *>(QStringLiteral("rbMarcius")), Qt::LeftButton);
            // Clicked after the handler returns: "Rendben" opens the "IGEN" window in turn.
            QMetaObject::invokeMethod(
                &f, [&f] { f.findChild<QPushButton *>(QStringLiteral("btnRendben"))->click(); }, Qt::QueuedConnection);
        });
        // The word is asked for here too, so the phase-out goes through the same confirmation as
        // the other conversions.
        driver.on<TfrmIgenKerdes>([](TfrmIgenKerdes &f) {
            QTest::keyClicks(f.edIgen, IgenSzo);
            f.btnOK->click();
        });
        kivezetes->trigger();
        // A single box: this tool puts its own window in the place of the question and shows just
        // the completion message.
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown().first().text, QStringLiteral("A művelet befejeződött!"));
        EXPECT_EQ(boxes.shown().first().caption, QStringLiteral("Kész"));
    }
    // The offered option gives month 4 and the March button month 3, in the order of the two
    // passes.
    EXPECT_EQ(honapok, (QList<int>{4, 3}));
    EXPECT_EQ(auditRows(KonverzioEventType).size(), 2);
    // The replacement refers to a local list of this test, so it has to be removed before the list
    // is gone. Since it is global, a later case would otherwise call it.
    LFTKiegKivezetesFuttato = nullptr;
}

// "Jövedelem sávok alapösszege" opens the income bands window modally.
TEST_P(MainSomarinTest, IncomeBandsWindowOpensModally)
{
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    QAction *savok = w->entry(QStringLiteral("aTTJovSavok"));
    ASSERT_NE(savok, nullptr);
    EXPECT_TRUE(savok->isVisible());
    QString caption;
    // The handler reads the title and closes the window with a result, because trigger() waits for
    // it. The title then also shows that the window really appeared.
    whenModalShown<TfJovedelemSavok>([&caption](TfJovedelemSavok &f) {
        caption = f.windowTitle();
        f.SetModalResult(IDCANCEL);
    });
    ScriptedMessageBoxes boxes;
    // The entry has right 0, so it can be triggered without preparing a grant.
    savok->trigger();
    EXPECT_EQ(caption, QStringLiteral("Jövedelem sávok"));
    EXPECT_EQ(w->MDIChildCount(), 0);
}

// The cases written with the fixture's own name run in this suite.
KALVORA_WINDOW_TEST_SUITE(MainSomarinTest);
// The alias names the same fixture but forms a test suite of its own, so its cases have to be
// instantiated separately. They are the ones that run statements of the program on the database
// engines.
KALVORA_DB_TEST_SUITE(MainSomarinOnBothEnginesTest);

#include "MainSomarinTest.moc"
