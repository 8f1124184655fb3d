// The child-protection program's main window on a fresh database: the action table, the entries
// a rights group sees, the creation steps, the holiday-meal titles, the grant window's entry, the
// two "Speciális" tools, the settings sheet and the interface version.

#include "tests/gyvszoc/GeneralasTestSupport.h"

#include "common/model/base/KonverzioService.h"
#include "common/ui/base/IgenKerdes.h"
#include "common/ui/base/Wait.h"
#include "platform/ui/ObjectTag.h"
#include "programs/kelbrin/MainKelbrin.h"
#include "childprotection/ui/lists/ListaGYV.h"
#include "welfare/model/catalogue/JogcimService.h"
#include "welfare/ui/applications/Kerelem.h"
#include "welfare/ui/catalogue/Jogcim2.h"
#include "welfare/ui/grants/TamFelv.h"
#include "welfare/ui/settings/GyVSzocPS.h"
#include "tests/support/TestMenu.h"
#include "tests/support/TestModal.h"
#include "platform/ui/DBGrid.h"
#include "tests/support/TestGrid.h"
#include "tests/support/TestText.h"
#include "tests/support/TestWait.h"

#include <QCheckBox>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

using namespace admintest;

namespace {

// Stands for a separator in both directions: shownButtons writes it, and the expected menu and
// tool bar lists below use it wherever a separator must sit between entries.
const QString S = QStringLiteral("-");

// The visible buttons of a tool bar by their text, separators as "-".
QStringList shownButtons(const QToolBar *bar)
{
    // Keeps the order of the bar, so a comparison with the result also fails when buttons have
    // only changed places.
    QStringList result;
    // Hidden actions, separators included, leave no trace in the result. iconText() falls back on
    // the action's normal text when no separate button text was set, so "Ügyfél" needs none, while
    // aKerelem gives "Kérelem beadása" here although its menu text is "Kérelem".
    for (const QAction *a : bar->actions())
        if (a->isVisible())
            result << (a->isSeparator() ? S : a->iconText());
    return result;
}

} // namespace

// Pins the action table row by row and in order, without a database or a window. Adding, moving or
// rewording an entry in kelbrinActionTable() needs the same change in the expected rows,
// separators included.
TEST(KelbrinActionTableTest, TheTableHoldsEveryEntryWithItsCaptionRightMenuAndToolBar)
{
    struct Row {
        const char *name;
        const char *caption;
        // 0 marks a row that names no right; grantEveryRight passes over such rows.
        int right;
        // A path with a slash between the levels: "Törzsadat/Egyéb/Kiegészítő adatok" is a submenu
        // two levels below its top menu. It is empty for entries that belong to no menu.
        const char *menu;
        // 1 puts a button on ToolBar1, 0 gives none. The seven rows with 1 are the same seven
        // names that the creation test finds on that bar.
        int toolBar;
        // Empty when the button shows the menu caption; ACsalad has none here and its button reads
        // "Családok".
        const char *toolBarCaption;
        // Compared with available(). It is false for the separators and for entries that must stay
        // hidden even from a user who holds every right.
        bool wired;
    };
    // Short names for the menu paths that recur in the rows, so that each row stays on one line.
    const char *T = "Törzsadat";
    const char *G = "Gyermekvédelem";
    const char *L = "Listázás";
    const char *A = "Adminisztráció";
    const char *Sp = "Adminisztráció/Speciális";
    const char *K = "Törzsadat/Egyéb/Kiegészítő adatok";
    const char *Gy = "Listázás/A gámhatóság adatszolgáltatása";
    const char *P = "Listázás/PTR életkezdési támogatás excel";
    // The position counts: row i is compared with table[i], so one missing row would shift every
    // comparison after it.
    const Row expected[] = {
        {"aUgyfel", "Ügyfél", 22, T, 1, "", true},
        {"ACsalad", "Családok", 0, T, 1, "", true},
        {"aHaztartasWizard", "Új háztartás", 28, "Törzsadat/Háztartások", 0, "", true},
        {"aHaztartasok", "Háztartás", 29, "Törzsadat/Háztartások", 0, "", true},
        {"aCimOrszag", "Ország", 10, "Törzsadat/Cím", 0, "", true},
        {"aCimTelepules", "Település", 11, "Törzsadat/Cím", 0, "", true},
        {"aCimUtca", "Közterület", 12, "Törzsadat/Cím", 0, "", true},
        {"aJogiSzemelyek", "Jogi személy", 4010, T, 0, "", true},
        {"aJogcim", "Támogatás / jogcím", 12001, T, 0, "", true},
        {"AJovSavok", "Jövedelem sávok alapösszege", 0, T, 0, "", true},
        {"aEloiranyzat", "Éves keret", 12004, T, 0, "", true},
        {"aOregsegi", "Öregségi nyugdíjminimum", 1041, T, 0, "", true},
        {"aUtalasTipusa", "Utalás típusa", 14004, T, 0, "", true},
        {"aEllKieg", "Kiegészítő adatok hozzárendelése támogatásokhoz", 13003, K, 0, "", true},
        {"aKiegAdat", "Kiegészítő kódtáblák karbantartása", 0, K, 0, "", true},
        {"aKiegTorzs", "Kiegészítő adat fajták", 13001, K, 0, "", true},
        {"aBesorolas", "Besorolás", 12018, "Törzsadat/Egyéb", 0, "", true},
        {"aIntezkedes", "Egyéb intézkedés", 12003, "Törzsadat/Egyéb", 0, "", true},
        {"aMegszOka", "Megszüntetés oka", 12002, "Törzsadat/Egyéb", 0, "", true},
        {"aUgyintezo", "Ügyintéző", 1001, T, 0, "", true},
        {"aIntezmeny", "Hivatal...", 32, T, 0, "", true},
        {"aKerelem", "Kérelem", 12010, G, 1, "Kérelem beadása", true},
        {"aKepvTam", "Támogatás ügyfelenként", 12013, G, 1, "", true},
        {"aTamogatasFelv", "Támogatás", 12011, G, 1, "", true},
        {"aCsopTamFelv", "Csoportos megállapítás", 12012, G, 0, "", true},
        {"aGeneralas", "Összegek csoportos felvitele", 12014, G, 1, "Összegek csoportos felvitele", true},
        {"aCsoportosMod", "Csoportos módosítás", 12019, G, 0, "", true},
        {"aCsoportosMuvelet", "Csoportos művelet", 12021, G, 0, "", true},
        {"aIratmintak", "Iratminták", 12015, G, 0, "", true},
        {"aEllBesorolas", "Ellátás besorolás", 12092, G, 0, "", true},
        {"aListak", "Támogatások listázása", 12016, L, 1, "Listák", true},
        {"aGyamJegyzoiStat", "Jegyzői gyámügy statisztika 2016 (1210)", 12093, L, 0, "", true},
        {"aGyamJegyzoStatCella", "Jegyzői statisztika cellái", 12093, L, 0, "", true},
        {"mKincstarNyomtatott", "Nyomtatott formátum", 12094, Gy, 0, "", true},
        {"mKincstarXlsx", "Lista exportálása (Excel 2007/2010)", 12094, Gy, 0, "", true},
        {"mKincstarXls", "Lista exportálása (Excel 97/2003)", 12094, Gy, 0, "", true},
        {"mKincstarCsv", "Lista exportálása (Excel csv)", 12094, Gy, 0, "", true},
        {"aPTREletkezdXLS", "Excel 97/2003 (.XLS)", 12095, P, 0, "", true},
        {"aPTREletkezdXLSX", "Excel 2007/2010 (.XLSX)", 12095, P, 0, "", true},
        {"aKifizetes", "Kifizetések", 12017, L, 0, "", true},
        {"aFelhasznalas", "Pénz felhasználás", 12020, L, 0, "", true},
        {"aEUtalvany", "Erzsébet utalványok", 12096, L, 0, "", true},
        {"aPrintLista", "Általános lista", 1040, L, 0, "", true},
        {"aStatisztika", "KSH 1206 Statisztika 2016", 12022, L, 0, "", true},
        {"aEllFormaUserKapcs", "Felhasználó/Támogatás", 1, A, 0, "", true},
        {"-", "", 0, A, 0, "", false},
        {"Elremegszntetett1", "Előre megszüntetett ellátások: megszűnések visszavonása", 13040, Sp, 0, "", true},
        {"Egyttlakkszma1", "Együttlakók száma: Szociálpolitika --> Gyermekvéd. ", 13041, Sp, 0, "", true},
        {"-", "", 0, A, 0, "", false},
        {"aFrameWork", ".NET 4.0 telepítése", 0, A, 0, "", false},
        {"ExcelMegtekint1", "Excel Megtekintő telepítése", 0, A, 0, "", false},
        {"aIfaceDoc", "PTell interfész dokumentáció", 0, "Súgó", 0, "", true},
        {"Interfszverzi1", "PTell Interfész verzió", 0, "Súgó", 0, "", true},
        {"ActHHOkok", "Hátrányos helyzet oka", 0, "", 0, "", false},
        {"ActHHHOkok", "Hátrányos - halmozottan hátrányos helyzet oka", 0, "", 0, "", false},
        {"ActPTRmodulexport", "PTR modul", 0, "", 0, "", false},
        {"aCimTipusok", "Címt típsok", 0, "", 0, "", false},
    };
    const KelbrinActionTable table = kelbrinActionTable();
    // Has to be an ASSERT: the loop runs to table.size() and indexes expected with the same
    // counter, so a longer table would read past the end of the array.
    ASSERT_EQ(table.size(), static_cast<qsizetype>(std::size(expected)));
    for (qsizetype i = 0; i < table.size(); ++i) {
        const KelbrinAction &a = table[i];
        const Row &e = expected[i];
        // Puts the entry's name into the message of any check that fails in this round, since the
        // values alone would not tell which row it was.
        SCOPED_TRACE(e.name);
        EXPECT_EQ(a.name, str(e.name));
        // A separator must carry no caption, whatever its expected row holds.
        EXPECT_EQ(a.caption, a.isSeparator() ? QString() : str(e.caption));
        EXPECT_EQ(a.right, e.right);
        EXPECT_EQ(a.menu, str(e.menu));
        EXPECT_EQ(a.toolBar, e.toolBar);
        EXPECT_EQ(a.toolBarCaption, str(e.toolBarCaption));
        EXPECT_EQ(a.available(), e.wired);
    }
    // Only these two rows are held to the platform mark, so they are looked up by name instead of
    // giving Row another field. That both are present is settled by the comparison above.
    for (const KelbrinAction &a : table)
        if (a.name == QLatin1String("aFrameWork") || a.name == QLatin1String("ExcelMegtekint1")) {
            EXPECT_TRUE(a.notOnLinux);
        }
}

class MainKelbrinTest : public GeneralasDbTest {
protected:
    // Leaves each test with the program's identity filled in and the administrator's switches set,
    // so create() can follow at once. A test that needs another user calls useSwitches again
    // first.
    void SetUp() override
    {
        GeneralasDbTest::SetUp();
        // GTEST_SKIP and fatal failures only leave the function they occur in, so the base SetUp
        // returns normally and its outcome has to be asked for before going on.
        if (IsSkipped() || HasFatalFailure())
            return;
        fillProgramIdentity(*findProgramConstants(str("kelbrin")));
        useSwitches(AdminName, AdminPassword);
    }

    // Builds the argument list a start from the command line would have, with the name and the
    // password joined directly to their switches: the user kiss becomes "/Ukiss". Call it before
    // create(), as the signed-in user is already settled in the window that create() returns.
    void useSwitches(const QString &name, const QString &password)
    {
        SetMainProgramArguments({str("kelbrin"), str("/U") + name, str("/P") + password});
    }

    // The caller holds the window through the returned pointer, so an inner scope is enough to be
    // done with one main window before the next is created. The default table is built anew at
    // each call.
    FormPtr<TfrmMainKelbrin> create(const KelbrinActionTable &table = kelbrinActionTable())
    {
        return FormPtr<TfrmMainKelbrin>(CreateForm<TfrmMainKelbrin>(nullptr, table));
    }

    // The right in the seed rights list (when it is missing) for the child-protection program.
    void ensureRight(int right)
    {
        // The right is bound twice, once for the new row and once for the check, so calling this
        // for a right already in the list changes nothing. That matters for 12093, 12094 and
        // 12095, which several entries of the table share.
        exec(str("INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul) SELECT ?, 'Próba', 13, 4096 "
                 "WHERE NOT EXISTS (SELECT 1 FROM AdmJog WHERE JogID = ?)"),
             {right, right});
    }

    // Every right of the table for the administrators of the program.
    void grantEveryRight()
    {
        // Works from the table itself, so an entry added there with a new right is granted here
        // without a change.
        for (const KelbrinAction &a : kelbrinActionTable())
            if (a.right > 0) {
                // The right is put in the list before it is granted, because the seed list may
                // lack it.
                ensureRight(a.right);
                grant(2, a.right, 13);
            }
    }

    // Answers the two questions of a "Speciális" tool and types the word into "IGEN".
    static void runTool(QAction *entry, const QString &word, int answer = IDYES, QStringList *shown = nullptr)
    {
        // The first answer goes to the opening question, IDOK to the closing message. With IDNO
        // the tool stops after the question and the second answer is left unused.
        ScriptedMessageBoxes boxes({answer, IDOK});
        WindowDriver driver;
        // Registered before the trigger, because the dialog opens and must be answered while
        // trigger() is still running.
        driver.on<TfrmIgenKerdes>([&](TfrmIgenKerdes &f) {
            QTest::keyClicks(f.edIgen, word);
            // A word that leaves btnOK disabled is answered with Cancel, so the dialog closes in
            // either case and the run cannot hang on it.
            if (f.btnOK->isEnabled())
                f.btnOK->click();
            else
                f.btnCancel->click();
        });
        entry->trigger();
        // The list is replaced, not extended, so a test may pass the same variable to several runs
        // and read only the last one.
        if (shown)
            *shown = shownTexts(boxes);
    }
};

// Checks one window from several sides: the complete structure by object name, what shows by
// visibility and caption, and that a second walk over the rights leaves the same picture.
TEST_P(MainKelbrinTest, CreationBuildsTheMenusToolBarAndNotice)
{
    // With every right of the table granted, an entry found hidden below cannot be hidden for want
    // of a right.
    grantEveryRight();
    auto w = create();
    // A window that has ended during its creation has no menus worth checking, so the test stops
    // here.
    ASSERT_FALSE(w->Terminated());
    EXPECT_EQ(w->ex_caption, str("Gyermekvédelem"));

    QStringList top;
    // Only the first four visible menus are compared, so those after "Listázás" may change without
    // breaking this check.
    for (const QAction *a : w->MainMenu1->actions())
        if (a->isVisible())
            top << a->text();
    EXPECT_EQ(top.mid(0, 4), (QStringList{str("Törzsadat"), str("Szerkesztés"), str("Gyermekvédelem"), str("Listázás")}));
    // These lists name every entry in place, hidden ones too: aEllBesorolas stands under
    // mGyermekvedelem here and is expected to be invisible further down. A change of visibility
    // therefore does not show in them, but a change of order does.
    const std::pair<const QWidget *, QStringList> expected[] = {
        {w->mTorzsadat,
         {"aUgyfel", "ACsalad", "mHaztartasok", "mCim", "aJogiSzemelyek", "aJogcim", "AJovSavok", "aEloiranyzat",
          "aOregsegi", "aUtalasTipusa", "mEgyeb", "aUgyintezo", "aIntezmeny", S, "aProperty", S, "FileClose1",
          "FileCloseAll1", S, "FileExit1"}},
        {w->menu(str("Törzsadat/Egyéb")), {"mKiegeszitoAdatok", "aBesorolas", "aIntezkedes", "aMegszOka"}},
        {w->mGyermekvedelem,
         {"aKerelem", "aKepvTam", "aTamogatasFelv", "aCsopTamFelv", "aGeneralas", "aCsoportosMod", "aCsoportosMuvelet",
          "aIratmintak", "aEllBesorolas"}},
        {w->mListazas,
         {"aListak", "aGyamJegyzoiStat", "aGyamJegyzoStatCella", "mGyamhatosag", "mPTREletkezd", "aKifizetes", "aFelhasznalas", "aEUtalvany",
          "aPrintLista", "aStatisztika"}},
        {w->menu(str("Adminisztráció/Speciális")), {"Elremegszntetett1", "Egyttlakkszma1"}},
    };
    for (const auto &[holder, names] : expected) {
        // Ends the test on a null menu before the message below reads its objectName.
        ASSERT_NE(holder, nullptr);
        EXPECT_EQ(entryNames(holder), names) << holder->objectName().toStdString();
    }
    // Tool bar 1 in its order; the windows not built yet have no button.
    EXPECT_EQ(entryNames(w->ToolBar1), (QStringList{"aUgyfel", "ACsalad", "aKerelem", "aKepvTam", "aTamogatasFelv", S,
                                                   "aGeneralas", S, "aListak"}));
    // The same bar by button text: aKerelem, aGeneralas and aListak carry a caption of their own,
    // the other four show their menu caption.
    EXPECT_EQ(shownButtons(w->ToolBar1),
              (QStringList{str("Ügyfél"), str("Családok"), str("Kérelem beadása"), str("Támogatás ügyfelenként"),
                           str("Támogatás"), S, str("Összegek csoportos felvitele"), S, str("Listák")}));
    // The tool bar caption must not spill over into the menu, where the same action keeps its own
    // text.
    EXPECT_EQ(w->entry(str("aKerelem"))->text(), str("Kérelem"));
    // isVisibleTo asks whether the bar would show once the window does; isVisible would also
    // demand that the window itself is on screen.
    EXPECT_TRUE(w->ToolBar1->isVisibleTo(w.get()));
    EXPECT_GE(w->ToolBar1->minimumWidth(), 200);

    // Step 2: the households and the benefit-kind conversion stay hidden, also for a holder of
    // every right; step 4: the supplementary data show.
    EXPECT_FALSE(w->menu(str("Törzsadat/Háztartások"))->menuAction()->isVisible());
    EXPECT_FALSE(w->entry(str("aEllBesorolas"))->isVisible());
    EXPECT_TRUE(w->menu(str("Törzsadat/Egyéb/Kiegészítő adatok"))->menuAction()->isVisible());
    // This entry has no right in the table, so it depends on its submenu being shown and not on a
    // grant.
    EXPECT_TRUE(w->entry(str("aKiegAdat"))->isVisible());
    EXPECT_FALSE(w->entry(str("ActPTRmodulexport"))->isVisible());
    // Step 3: the office notice.
    EXPECT_FALSE(w->Memo1->toPlainText().isEmpty());
    // The label repeats the memo's text. The check for a non-empty memo comes first, since two
    // empty texts would also be equal.
    EXPECT_EQ(w->FontosLabel->text(), w->Memo1->toPlainText());

    // The entries whose windows are not built, and the installers of another system, never show;
    // a submenu left without an entry neither.
    EXPECT_TRUE(w->entry(str("aKepvTam"))->isVisible());
    for (const char *name : {"aFrameWork",
                             "ExcelMegtekint1", "ActHHOkok", "ActHHHOkok", "aCimTipusok"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(w->entry(str(name))->isVisible());
    }
    // visibleEntries returns captions, unlike entryNames. The four entries share right 12094, so
    // they come and go together.
    EXPECT_EQ(visibleEntries(w->menu(str("Listázás/A gámhatóság adatszolgáltatása"))),
              (QStringList{str("Nyomtatott formátum"), str("Lista exportálása (Excel 2007/2010)"), str("Lista exportálása (Excel 97/2003)"),
                           str("Lista exportálása (Excel csv)")}));
    EXPECT_TRUE(w->menu(str("Listázás/PTR életkezdési támogatás excel"))->menuAction()->isVisible());
    EXPECT_FALSE(visibleEntries(w->mAdministration).contains(str(".NET 4.0 telepítése")));
    EXPECT_FALSE(visibleEntries(w->mAdministration).contains(str("Excel Megtekintő telepítése")));
    // After a second rights walk the same.
    w->RefreshComponent();
    EXPECT_FALSE(w->menu(str("Törzsadat/Háztartások"))->menuAction()->isVisible());
    EXPECT_TRUE(w->entry(str("aListak"))->isVisible());
    EXPECT_TRUE(w->menu(str("Listázás/PTR életkezdési támogatás excel"))->menuAction()->isVisible());
}

TEST_P(MainKelbrinTest, AGroupSeesItsEntriesAndTheGrantEntryOpensOneGrantWindow)
{
    exec(str("INSERT INTO AdmCsoport (CsoportID, CsoportNev) VALUES (7, 'Gyámügy')"));
    const int user = addUser(str("kiss"), str("Jelszo-1"), str("Kiss Anna"), QDateTime::currentDateTime().addDays(30));
    // Puts the user into group 7, whose three grants below decide what the window shows.
    exec(str("UPDATE AdmUser SET CsoportID = 7, Jelszocsere = 0 WHERE UserID = ?"), {user});
    // The rights of aUgyfel, aKerelem and aTamogatasFelv, one from "Törzsadat" and two from
    // "Gyermekvédelem".
    for (int right : {22, 12010, 12011}) {
        ensureRight(right);
        grant(7, right, 13);
    }
    // Replaces the administrator's switches from SetUp and must come before create().
    useSwitches(str("kiss"), str("Jelszo-1"));
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    ASSERT_EQ(w->UserID(), user);
    EXPECT_TRUE(w->entry(str("aUgyfel"))->isVisible());
    // An exact list: the other entries of this menu ask for rights such as 12012 or 12014, which
    // the group lacks.
    EXPECT_EQ(visibleEntries(w->mGyermekvedelem), (QStringList{str("Kérelem"), str("Támogatás")}));
    // Passes when "Listázás" is hidden, when it is empty, or when it merely lacks "Kifizetések"
    // (right 12017); other entries in it would not fail the test.
    EXPECT_FALSE(w->mListazas->menuAction()->isVisible() && !visibleEntries(w->mListazas).isEmpty()
                 && visibleEntries(w->mListazas).contains(str("Kifizetések")));

    QAction *tamogatas = w->entry(str("aTamogatasFelv"));
    ASSERT_TRUE(tamogatas->isVisible());
    tamogatas->trigger();
    // qobject_cast gives null both for no child window and for one of another class, so the next
    // line covers both cases.
    auto *grants = qobject_cast<TfrmTamFelv *>(w->ActiveMDIChild());
    ASSERT_NE(grants, nullptr);
    EXPECT_EQ(grants->UserID(), user);
    // Chosen again, the same window comes forward.
    tamogatas->trigger();
    // The count and the pointer are both needed: the count shows that no second window was opened,
    // the pointer that the first was not replaced.
    EXPECT_EQ(w->MDIChildCount(), 1);
    EXPECT_EQ(w->ActiveMDIChild(), grants);
    grants->Close();
    // The child may leave the main window only after further events have run, so the count is
    // waited for instead of read once.
    ASSERT_EVENTUALLY_EQ(w->MDIChildCount(), 0);
}

TEST_P(MainKelbrinTest, HolidayMealTitlesAreReadAtCreationAndFollowTheRegister)
{
    {
        auto w = create();
        ASSERT_FALSE(w->Terminated());
        // No title is marked yet, so the list must be empty, both as the member and as the
        // property read by name.
        EXPECT_TRUE(w->GyermekSzunEtk.isEmpty());
        EXPECT_TRUE(w->property("GyermekSzunEtk").toString().isEmpty());
    }
    const int kind = 5013;
    // Titles with the keys of the case (the register's own keys come from a sequence).
    const int nyari = 7001;
    // The ids are inserted out of order on purpose, so that the ascending list expected below
    // cannot come from the order of insertion.
    for (int id : {1201, 5010, 1102, nyari})
        exec(str("INSERT INTO EllJogcim (JogcimID, Jogcim, EllFormaID, Aktiv, SajatJogcim, SzamolasModID, Folyositas,"
                 " DBTipus) VALUES (?, ?, ?, 1, 1, ?, 'E', 0)"),
             {id, str("Szünidei étkeztetés %1").arg(id), kind, m_mod});
    // Title 7001 stays without a mark here: it must be missing from the first list and appear only
    // after the register has saved it.
    for (int id : {1201, 5010, 1102})
        exec(str("INSERT INTO EllSzunEtkJogcim (JogcimID) VALUES (?)"), {id});
    link(m_admin, kind);
    // The right of aJogcim, granted before the window is created so that the register's entry
    // shows.
    ensureRight(12001);
    grant(2, 12001, 13);

    auto w = create();
    ASSERT_FALSE(w->Terminated());
    // Each id stands in its own brackets with nothing between them, in ascending order. The
    // brackets keep ids apart in a text search: "[120]" is not found in "[1201]".
    EXPECT_EQ(w->GyermekSzunEtk, str("[1102][1201][5010]"));

    // The mark saved in the legal-title register of this main window joins the list.
    QAction *jogcim = w->entry(str("aJogcim"));
    ASSERT_TRUE(jogcim->isVisible());
    jogcim->trigger();
    auto *reg = qobject_cast<TfrmJogcim2 *>(w->ActiveMDIChild());
    ASSERT_NE(reg, nullptr);
    // The benefit kind is chosen first because the titles in the lower grid belong to the chosen
    // kind.
    ASSERT_TRUE(chooseRowByKeys(reg->dbgMaster, reg->quMaster, str("EllFormaID"), kind));
    ASSERT_TRUE(chooseRowByKeys(reg->dbgDetail, reg->quDetail, str("JogcimID"), nyari));
    EXPECT_FALSE(reg->cbSzunEtk->isChecked());
    // No answers are scripted, as saving must ask nothing; any box that does appear is reported by
    // the check after the post.
    ScriptedMessageBoxes boxes;
    // Brings the enabled states up to date by hand, since a disabled action ignores trigger(). The
    // same is needed before the post.
    reg->UpdateActions();
    reg->aEditDetailDS->trigger();
    QApplication::processEvents();
    ASSERT_TRUE(reg->cbSzunEtk->isEnabled());
    // A real click goes through the box's own mouse handling, as a user's would, where setChecked
    // would bypass it.
    QTest::mouseClick(reg->cbSzunEtk, Qt::LeftButton, {}, reg->cbSzunEtk->rect().center());
    reg->UpdateActions();
    reg->aPostDetailDS->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shown().value(0).text.toStdString();
    // The open main window has taken over the new mark without being created again. 7001 is the
    // largest id, so the result is the same whether the token is appended or the whole list is
    // sorted anew.
    EXPECT_EQ(w->GyermekSzunEtk, str("[1102][1201][5010]") + JogcimService::Token(nyari));
    reg->Close();
    ASSERT_EVENTUALLY_EQ(w->MDIChildCount(), 0);

    // The application window of the same run shows the holiday-meal page for that title only.
    const int masik = 7002;
    exec(str("INSERT INTO EllJogcim (JogcimID, Jogcim, EllFormaID, Aktiv, SajatJogcim, SzamolasModID, Folyositas,"
             " DBTipus) VALUES (?, 'Más', ?, 1, 1, ?, 'E', 0)"),
         {masik, kind, m_mod});
    const int ugyfel = addUgyfel(str("Kis Kata"));
    QList<int> kerelmek;
    // Fixes the positions used below: index 0 is the application for the marked title, index 1 the
    // one for the other.
    for (int cim : {nyari, masik}) {
        kerelmek << addKerelem(ugyfel, kind, str("F"), str("K-%1").arg(cim), QDate::currentDate());
        exec(str("UPDATE EllKerelem SET JogcimID = ?, ModulID = 13, KerelmezoID = ? WHERE KerelemID = ?"),
             {cim, ugyfel, kerelmek.last()});
    }
    ensureRight(12010);
    grant(2, 12010, 13);
    // Right 12010 was granted after the window had been created, so the rights are walked again
    // before the entry is used.
    w->RefreshComponent();
    w->entry(str("aKerelem"))->trigger();
    auto *kerelem = qobject_cast<TfrmKerelem *>(w->ActiveMDIChild());
    ASSERT_NE(kerelem, nullptr);
    // Asks anew at each call, so it answers for the row chosen at that moment.
    const auto lathato = [&] { return kerelem->pageMaster->isTabVisible(kerelem->pageMaster->indexOf(kerelem->tsSzunEtk)); };
    // The unmarked title comes first and the marked one second, so the page has to appear on a
    // change of row and cannot just have been visible from the start.
    ASSERT_TRUE(chooseRowByKeys(kerelem->dbgMaster, kerelem->quMaster, str("KerelemID"), kerelmek.at(1)));
    EXPECT_FALSE(lathato());
    ASSERT_TRUE(chooseRowByKeys(kerelem->dbgMaster, kerelem->quMaster, str("KerelemID"), kerelmek.at(0)));
    EXPECT_TRUE(lathato());
    kerelem->Close();
    ASSERT_EVENTUALLY_EQ(w->MDIChildCount(), 0);
}

TEST_P(MainKelbrinTest, EarlyTerminationsOfChildProtectionAreRevokedAfterIgenInOneAuditedRun)
{
    // The grants end relative to today because the tool's choice depends on the current date;
    // fixed end dates would change the result as time passes.
    const QDate ma = QDate::currentDate();
    const int rendszeres = addJogcim(5013, str("Rendszeres gyermekvédelmi"));
    const int egyszeri = addJogcim(5013, str("Egyszeri"), 0, str("E"));
    // Only this grant meets every condition. Each of the others misses one: holnap ends tomorrow
    // instead of in two days, eSzeri belongs to a one-off title, and szoc carries 14 instead of
    // 13.
    const int ketNap = addGrant(rendszeres, str("Két nap"), QDate(2026, 1, 1), ma.addDays(2), 13);
    const int holnap = addGrant(rendszeres, str("Holnap"), QDate(2026, 1, 1), ma.addDays(1), 13);
    const int eSzeri = addGrant(egyszeri, str("Egyszeri"), QDate(2026, 1, 1), ma.addDays(5), 13);
    const int szoc = addGrant(rendszeres, str("Szociális"), QDate(2026, 1, 1), ma.addDays(5), 14);
    for (int f : {ketNap, holnap, eSzeri, szoc})
        exec(str("UPDATE EllFelvetel SET Megszunt = 1 WHERE FelvetelID = ?"), {f});
    // Reads the four marks in a fixed order into one text, so "0 1 1 1" says that only the first
    // grant was revoked.
    const auto megszunt = [&] {
        QStringList out;
        for (int f : {ketNap, holnap, eSzeri, szoc})
            out << value(str("SELECT Megszunt FROM EllFelvetel WHERE FelvetelID = ?"), {f}).toString();
        return out.join(QLatin1Char(' '));
    };

    auto w = create();
    ASSERT_FALSE(w->Terminated());
    QAction *entry = w->entry(str("Elremegszntetett1"));
    EXPECT_EQ(actionTag(entry), JogEloreMegszuntetettVisszavonas);
    ASSERT_TRUE(entry->isVisible()); // the administrators hold the right in this program too

    // No, or anything but "IGEN", changes nothing.
    QStringList shown;
    // Refusing the question ends the tool before the word is asked for, hence a single text in
    // shown although the right word was passed.
    runTool(entry, IgenSzo, IDNO, &shown);
    EXPECT_EQ(shown, QStringList{str("Biztos hogy futtatja a következőt:\rElőre megszüntetett ellátások: megszűnés "
                                     "visszavonása")});
    // The word counts only in capitals; "igen" must be refused like any other text.
    runTool(entry, str("igen"));
    // Checked once after both refused runs, so neither of them may have changed a grant or left an
    // audit row.
    EXPECT_EQ(megszunt(), str("1 1 1 1"));
    EXPECT_TRUE(auditRows(KonverzioEventType).isEmpty());

    runTool(entry, IgenSzo, IDYES, &shown);
    EXPECT_TRUE(frmWait.isNull());
    // value(1) is the closing message after the question, and gives an empty text instead of
    // failing hard if that message never came.
    EXPECT_EQ(shown.value(1), str("Előre megszüntetett ellátások: A megszűnések visszavonása kész!"));
    EXPECT_EQ(megszunt(), str("0 1 1 1"));
    // A single row for the whole run, starting with the signed-in user's id; the two refused runs
    // before it must not have added any.
    EXPECT_EQ(auditRows(KonverzioEventType),
              QStringList{QStringLiteral("%1|%2|13")
                              .arg(m_admin)
                              .arg(KonverzioEventText(str("Előre megszüntetett ellátások: megszűnések visszavonása"), 1))});
}

TEST_P(MainKelbrinTest, HouseholdCountsAreCopiedInEveryHouseholdWithOneAuditRow)
{
    // Both target columns start at 9, a value neither household has in its source columns, so a
    // field left uncopied would show in the result.
    for (const auto &[egyutt, gyermek] : {std::pair{4, 2}, std::pair{3, 1}})
        exec(str("INSERT INTO SzeHaztartas (Egyuttlakok, GyermekekSzama, JovSzamAlap, JAGyermekekSzama) "
                 "VALUES (?, ?, 9, 9)"),
             {egyutt, gyermek});
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    QAction *entry = w->entry(str("Egyttlakkszma1"));
    EXPECT_EQ(actionTag(entry), JogEgyuttlakokAtirasa);
    ASSERT_TRUE(entry->isVisible());
    QStringList shown;
    runTool(entry, IgenSzo, IDYES, &shown);
    EXPECT_EQ(shown, (QStringList{str("Biztos hogy futtatja az együttlakók számának átírását?"), str("Az folyamat kész.")}));
    QStringList counts;
    // Ordered by key so that the households come back in the order they were inserted.
    for (const QVariantList &r : runRows(conn(), str("SELECT JovSzamAlap, JAGyermekekSzama FROM SzeHaztartas "
                                                     "ORDER BY HaztartasID")))
        counts << r.at(0).toString() + QLatin1Char('/') + r.at(1).toString();
    // The first household has 4 residents and 2 children, so its 9/9 becomes 4/2; the second
    // becomes 3/1. Values taken from the wrong household would show as a repeated pair.
    EXPECT_EQ(counts, (QStringList{str("4/2"), str("3/1")}));
    // The audit counts runs, not households: two were rewritten and one row is expected.
    EXPECT_EQ(auditRows(KonverzioEventType).size(), 1);
}

TEST_P(MainKelbrinTest, SettingsSheetIsTheWelfareSheetAndTheInterfaceVersionIsShown)
{
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    // Refreshes the state of the settings action before its visibility is read.
    w->UpdateActions();
    ASSERT_TRUE(w->aProperty->isVisible());
    // With a child window open too, the welfare sheet.
    w->entry(str("aTamogatasFelv"))->trigger();
    ASSERT_NE(w->ActiveMDIChild(), nullptr);
    // The driver must be in place before the trigger, as the sheet is closed from inside the call
    // that opens it.
    WindowDriver driver;
    driver.on<TfrmGyVSzocPS>([](TfrmGyVSzocPS &s) { s.CancelBtn->click(); });
    w->aProperty->trigger();
    // seen lists the windows the driver met, so this also rules out a second window opening beside
    // the sheet.
    EXPECT_EQ(driver.seen, QStringList{str("TfrmGyVSzocPS")});

    QAction *verzio = w->entry(str("Interfszverzi1"));
    ASSERT_TRUE(verzio->isVisible());
    for (const char *stored : {"", "2.3"}) {
        SCOPED_TRACE(stored);
        // A round without a stored text leaves the table alone and expects 1.0. It comes before
        // the round with 2.3, because nothing puts the old value back between them.
        if (*stored)
            exec(str("UPDATE PTell_WSPARAMS SET verzio = ?"), {str(stored)});
        ScriptedMessageBoxes boxes;
        verzio->trigger();
        EXPECT_EQ(shownTexts(boxes),
                  QStringList{str("A Ptell interfész verziószáma: ") + (*stored ? str(stored) : str("1.0"))});
    }
}

// Every wired entry shows to the administrators of a fresh database and opens its window from
// the menu: a child window of its class, or a modal window (closed here) for the dialogs.
TEST_P(MainKelbrinTest, TheListingOpensFromItsEntryAndItsToolBarButtonByItsRight)
{
    exec(str("INSERT INTO AdmCsoport (CsoportID, CsoportNev) VALUES (7, 'Gyámügy')"));
    const int user = addUser(str("kiss"), str("Jelszo-1"), str("Kiss Anna"), QDateTime::currentDateTime().addDays(30));
    exec(str("UPDATE AdmUser SET CsoportID = 7, Jelszocsere = 0 WHERE UserID = ?"), {user});
    useSwitches(str("kiss"), str("Jelszo-1"));
    {
        // Without right 12016 neither the entry nor the button shows.
        auto w = create();
        ASSERT_FALSE(w->Terminated());
        // One action serves both the menu and the tool bar, so the missing right must hide it in
        // both places.
        EXPECT_FALSE(w->entry(str("aListak"))->isVisible());
        EXPECT_FALSE(shownButtons(w->ToolBar1).contains(str("Listák")));
        w->Close();
    }
    // Granted only after the first window was closed; the window created next reads the rights
    // afresh.
    ensureRight(12016);
    grant(7, 12016, 13);
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    QAction *entry = w->entry(str("aListak"));
    ASSERT_TRUE(entry->isVisible());
    // An exact list: 12016 opens this one entry and nothing else under "Listázás".
    EXPECT_EQ(visibleEntries(w->mListazas), QStringList{str("Támogatások listázása")});
    // Finds the button the bar made for this very action, so the click below tests the bar and not
    // the menu.
    auto *button = qobject_cast<QToolButton *>(w->ToolBar1->widgetForAction(entry));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), str("Listák"));
    QTest::mouseClick(button, Qt::LeftButton);
    auto *lista = qobject_cast<TfrmListaGYV *>(w->ActiveMDIChild());
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(lista->UserID(), user);
    EXPECT_EQ(lista->windowTitle(), str("Listák"));
    // The entry brings the same window forward.
    entry->trigger();
    // The button and the menu entry must lead to one shared window, not to one each.
    EXPECT_EQ(w->MDIChildCount(), 1);
    EXPECT_EQ(w->ActiveMDIChild(), lista);
    lista->Close();
    ASSERT_EVENTUALLY_EQ(w->MDIChildCount(), 0);
}

TEST_P(MainKelbrinTest, EveryWiredEntryOpensItsWindow)
{
    // Pairs of entry and window class, kept by hand and not derived from the action table, so a
    // newly wired entry needs a row of its own here. Two entries may share a class, as
    // aCsoportosMod and aKifizetes do.
    const std::pair<const char *, const char *> cases[] = {
        {"aUgyfel", "TfrmUgyfel"},
        {"ACsalad", "TfrmCsalad"},
        {"aCimOrszag", "TfrmOrszag"},
        {"aCimTelepules", "TfrmTelepules"},
        {"aCimUtca", "TfrmUtca"},
        {"aJogcim", "TfrmJogcim2"},
        {"AJovSavok", "TfJovedelemSavok"},
        {"aEloiranyzat", "TfrmEloiranyzat"},
        {"aOregsegi", "TfrmKedvOsszeg"},
        {"aUtalasTipusa", "TfrmUtalasTipus"},
        {"aEllKieg", "TfrmEllKieg"},
        {"aKiegAdat", "TfrmKiegAdatSel"},
        {"aKiegTorzs", "TfrmAddTorzs"},
        {"aBesorolas", "TfrmBesorolas"},
        {"aIntezkedes", "TfrmIntezkedes"},
        {"aMegszOka", "TfrmMegszuntetesOka"},
        {"aUgyintezo", "TfrmDolgozo"},
        {"aIntezmeny", "TfrmHivatalAdatok"},
        {"aKerelem", "TfrmKerelem"},
        {"aTamogatasFelv", "TfrmTamFelv"},
        {"aCsopTamFelv", "TfrmCsopTamFelv"},
        {"aGeneralas", "TfrmGeneralas"},
        {"aCsoportosMod", "TfrmKifizetes"},
        {"aCsoportosMuvelet", "TfrmCsopMuvelet"},
        {"aIratmintak", "TfrmIratmintaIntezo"},
        {"aKifizetes", "TfrmKifizetes"},
        {"aFelhasznalas", "TfrmFelhasznalas"},
        {"aListak", "TfrmListaGYV"},
        {"aGyamJegyzoiStat", "TfrmJegyzoiGyamStat"},
        {"aGyamJegyzoStatCella", "TfrmGyamJegyzoStatCella"},
        {"mKincstarXlsx", "TFrmKincstarGYVK"},
        {"mKincstarXls", "TFrmKincstarGYVK"},
        {"mKincstarCsv", "TFrmKincstarGYVK"},
        {"aEUtalvany", "TfErzseb"},
        {"aPrintLista", "TfrmPrintSQL"},
        {"aStatisztika", "TfrmOsap1206"},
        {"aEllFormaUserKapcs", "TfrmEllformaUserKapcs"},
    };
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    for (const auto &[name, window] : cases) {
        SCOPED_TRACE(name);
        QAction *entry = w->entry(str(name));
        // The test itself grants nothing: the entries must already show to the administrator with
        // the rights of the fresh database.
        ASSERT_TRUE(entry->isVisible());
        ScriptedMessageBoxes boxes;
        QString modal;
        QTimer closer;
        // A modal window keeps trigger() from returning, so nothing after that call could close
        // it. The timer still fires in the window's own event loop, notes the class and closes it
        // there.
        QObject::connect(&closer, &QTimer::timeout, [&] {
            QWidget *m = QApplication::activeModalWidget();
            if (!m || m == w.get())
                return;
            // A modal window runs inside its frame.
            auto *form = qobject_cast<TfrmBase *>(m);
            if (!form)
                form = m->findChild<TfrmBase *>();
            // Only the first modal window is noted, so a further one that follows it does not
            // overwrite the name being checked.
            if (modal.isEmpty())
                modal = QString::fromLatin1((form ? static_cast<QObject *>(form) : m)->metaObject()->className());
            m->close();
        });
        // Started before the trigger and stopped right after it, so it works only while the entry
        // is opening its window.
        closer.start(10);
        entry->trigger();
        closer.stop();
        QWidget *child = w->ActiveMDIChild();
        // A child window takes precedence; the noted modal name counts only when no child was
        // opened.
        const QString opened = child ? QString::fromLatin1(child->metaObject()->className()) : modal;
        EXPECT_EQ(opened, str(window));
        for (QMdiSubWindow *frame : w->OpenChildFrames())
            frame->close();
        // The next entry must start without children, or ActiveMDIChild could still return this
        // window and be taken for the new one.
        ASSERT_EVENTUALLY_EQ(w->MDIChildCount(), 0);
    }
}

// What the program's windows read of the benefit catalogue and the applications: every table
// and view with the columns they rely on. (The title's full name is computed by its readers; the
// payout selection's two views, PugyEllFormaView and PugyJogcimView, come with the payments
// program.)
TEST_P(MainKelbrinTest, TheCatalogueAndApplicationTablesHoldWhatTheProgramReads)
{
    // Named columns must exist one by one; "*" asks only that the table or view is there and can
    // be read.
    const std::pair<const char *, const char *> objects[] = {
        {"EllForma", "EllFormaID, Rovidnev, EllForma"},
        {"EllJogcim", "JogcimID, Jogcim, EllFormaID, Folyositas, DBTipus"},
        {"EllatasJogcimListView", "*"},
        {"EllKerelem", "KerelemID, KerelmezoID, BeadasDatuma, Ugyiratszam, EllFormaID, JogcimID, Allapot, "
                       "AllapotDatum, EljarasiCselekmenyID"},
        {"EllSzunEtkJogcim", "JogcimID"},
        {"EllSzunEtkIdoszakok", "*"},
        {"EllSzunEtk", "*"},
        {"EllIntezkedes", "*"},
        {"EllMegszuntetesOka", "*"},
        {"LevonasJogcim", "LevonasJogcimID, LevonasJogcim, Szazalek, Osszeg, CelJogiSzemelyID, Kifizetes, "
                          "LevonasCsoportID, Aktiv"},
    };
    for (const auto &[table, columns] : objects) {
        SCOPED_TRACE(table);
        QSqlQuery q(conn());
        // The condition is false for every row, so no data is needed, yet the database must still
        // resolve the table and each column. exec() also succeeds when no row comes back, so a
        // failure means a name is missing or the object cannot be read.
        EXPECT_TRUE(q.exec(str("SELECT %1 FROM %2 WHERE 1 = 0").arg(str(columns), str(table))))
            << q.lastError().text().toStdString();
    }
}

// The TEST_P cases above are only patterns until a suite is instantiated with its parameters, so
// without this line none of them would run. The plain TEST on the action table does not depend on
// it.
KALVORA_DB_TEST_SUITE(MainKelbrinTest);
