// The payments program's main window on a fresh database: the start that a cancelled chooser
// ends, the action table, the menus and tool bars, the payout entries a rights group sees in the
// menus and the two pop-ups, every wired entry chosen by clicks, "Beállítások" with and without
// a child window, and the user documentation.

#include "tests/programs/drumont/DrumontTestSupport.h"

#include "common/ui/administration/ProgramStart.h"
#include "common/ui/administration/Splash.h"
#include "common/ui/base/AboutBox.h"
#include "common/ui/clients/Ugyfel.h"
#include "payments/ui/settings/MainPenzugyPropertySheet.h"
#include "platform/ui/ObjectTag.h"
#include "tests/support/TestMenu.h"
#include "tests/support/TestModal.h"
#include "tests/support/TestText.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QSqlDatabase>
#include <QTimer>
#include <QToolBar>

#include <tuple>

using namespace admintest;

namespace {

// The name entryNames gives a separator, so the expected lists below also fix where the separators
// stand.
const QString S = QStringLiteral("-");

} // namespace

// Compares drumontActionTable() with a written-out copy, row by row and by position. A row that is
// added, moved or renamed has to be changed in both places. The second half ties the payout
// entries to pugyCsatornak().
TEST(DrumontActionTableTest, TheTableHoldsEveryEntryWithItsCaptionRightMenuToolBarAndKind)
{
    struct Row {
        // Not a unique key: "-" marks each separator, and A_VisszaFizetendo stands under two
        // menus. Rows are therefore matched by index, not looked up by name.
        const char *name;
        const char *caption;
        // 0 where the row names no right, as in the separators and in aOregsegi.
        int right;
        // Captions from the menu bar downwards, joined by "/". Rows of one menu stand here in the
        // order the menu shows them.
        const char *menu;
        // 1 or 2 puts the entry on ToolBar1 or ToolBar2 as well, 0 on neither.
        int toolBar;
        // Place on tool bar 1, independent of the row order: aEllatasTetel comes after aTranzakcio
        // in the table but has 3 against 4, so its button stands before it. The two entries of
        // tool bar 2 both have 0 and keep their row order.
        int toolBarOrder;
        // Text for the menu where it differs from the caption; empty means the caption serves
        // there too. An entry with such a text appears in its menu under a second name,
        // aHaziPenztar as aHaziPenztarMenu, while the pop-up keeps the plain name and caption. It
        // can't be derived by cutting the dots: the summed GIRO entry has a different text
        // altogether.
        const char *menuCaption;
        // Expected result of available(). It is false for the separators and aFormatDrive. True
        // does not mean visible: AVisszaerkezesoka is wired and still hidden.
        bool wired;
    };
    const char *T = "Törzsadat";
    const char *L = "Levonás";
    const char *P = "Pénzügy";
    const char *E = "Pénzügy/Utalás/Egyszerű utalás";
    const char *O = "Pénzügy/Utalás/Összevont utalás";
    const char *K = "Kimutatások";
    const char *giro = "GIRO (Erste Bank, Raiffeisen Bank, Takarékszövetkezet,stb)";
    const Row expected[] = {
        {"aUgyfel", "Ügyfelek...", 22, T, 2, 0, "", true},
        {"aJogiSzemely", "Jogi személyek...", 4010, T, 2, 0, "", true},
        {"aUgyintezo", "Ügyintézők...", 1001, T, 0, 0, "", true},
        {"-", "", 0, T, 0, 0, "", false},
        {"aUtalasTipus", "Utalás típusa...", 14004, T, 0, 0, "", true},
        {"aUtalvanyDij", "Utalványdíjak...", 14003, T, 0, 0, "", true},
        {"aCsoportosMegbizasJogcimeBrowse", "Csoportos megbízás jogcímei...", 0, T, 0, 0, "", true},
        {"-", "", 0, T, 0, 0, "", false},
        {"aOregsegi", "Öregségi nyugdíjminimum...", 0, T, 0, 0, "", true},
        {"AVisszaerkezesoka", "Visszaérkezés okai", 0, T, 0, 0, "", true},
        {"AVisszaErkezesIntezkedese", "Visszaérkezés utáni intézkedések", 0, T, 0, 0, "", true},
        {"-", "", 0, T, 0, 0, "", false},
        {"aFormatDrive", "Formázás...", 30, T, 0, 0, "", false},
        {"aBontasJogcim", "Levonás jogcíme...", 14000, L, 0, 0, "", true},
        {"-", "", 0, L, 0, 0, "", false},
        {"aBontas", "Levonások", 14001, L, 1, 1, "", true},
        {"aPenzugy", "Minden tétel...", 14002, P, 1, 2, "", true},
        {"-", "", 0, P, 0, 0, "", false},
        {"aOsszCsopFelv", "Összegek csoportos felvitele", 14017, P, 0, 0, "", true},
        {"-", "", 0, P, 0, 0, "", false},
        {"aHaziPenztar", "Készpénz kifizetés...", 14008, E, 0, 0, "Készpénz kifizetés", true},
        {"aUtalasPEK", "Postai Elszámoló Központ / Electra...", 14009, E, 0, 0, "Postai Elszámoló Központ / Electra",
         true},
        {"aREXPosta", "Raiffeisen Postai utalás", 14015, E, 0, 0, "", true},
        {"aUtalasOTP", "OTP fiók...", 14010, E, 0, 0, "OTP fiók", true},
        {"aUtalasOTPTerminal", "OTP Terminál...", 14011, E, 0, 0, "OTP Terminál", true},
        {"aUtalasPostaBank", "GIRO (Erste Bank, Raiffeisen Bank, Takarékszövetkezet,stb)...", 14012, E, 0, 0, giro,
         true},
        {"aUtalasRaiffeisen", "Raiffeisen Bank...", 14013, E, 0, 0, "Raiffeisen Bank", true},
        {"aUtalasVolksBank", "Volksbank ...", 14014, E, 0, 0, "Volksbank", true},
        {"aSumHaziPenztar", "Készpénz kifizetés...", 14008, O, 0, 0, "Készpénz kifizetés", true},
        {"aSumUtalasPEK", "Postai Elszámoló Központ / Electra...", 14009, O, 0, 0, "Postai Elszámoló Központ / Electra",
         true},
        {"aSumREXPosta", "Raiffeisen Postai utalás", 14015, O, 0, 0, "", true},
        {"aSumUtalasOTP", "OTP fiók...", 14010, O, 0, 0, "OTP fiók", true},
        {"aSumUtalasOTPTerminal", "OTP Terminál...", 14011, O, 0, 0, "OTP Terminál", true},
        {"aSumUtalasPostaBank", "Erste Bank, Raiffeisen Bank, Takarékszövetkezet...", 14012, O, 0, 0,
         "GIRO (Erste Bank, Raiffeisen Bank, Takarékszövetkezet...)", true},
        {"aSumUtalasRaiffeisen", "Raiffeisen Bank...", 14013, O, 0, 0, "Raiffeisen Bank", true},
        {"aSumUtalasVolksBank", "Volksbank ...", 14014, O, 0, 0, "Volksbank", true},
        {"A_VisszaFizetendo", "Visszatérítésre kötelezett", 14018, P, 0, 0, "", true},
        {"aReszletfizetes", "Előleg kifizetés...", 14007, P, 1, 5, "", true},
        {"-", "", 0, P, 0, 0, "", false},
        {"aTranzakcio", "Tranzakciók...", 14006, P, 1, 4, "", true},
        {"aEllatasTetel", "Ellátásokhoz kapcsolódó kifizetések...", 14005, K, 1, 3, "", true},
        {"A_VisszaFizetendo", "Visszatérítésre kötelezett", 14018, K, 0, 0, "", true},
        {"A_LevonasLista", "Levonások listázása...", 0, K, 0, 0, "", true},
        {"A_Ctrend", "CompuTrend export...", 14019, K, 0, 0, "", true},
        {"Actvisszaerkezo", "Visszaérkező összegek", 0, K, 0, 0, "", true},
    };
    const DrumontActionTable table = drumontActionTable();
    // Has to be fatal, because the loop uses the table's index on the expected array and a longer
    // table would read past its end.
    ASSERT_EQ(table.size(), static_cast<qsizetype>(std::size(expected)));
    for (qsizetype i = 0; i < table.size(); ++i) {
        const DrumontAction &a = table[i];
        const Row &e = expected[i];
        // The index goes into the trace because the name alone is ambiguous for separators and for
        // the repeated entry.
        SCOPED_TRACE(std::to_string(i) + " " + e.name);
        EXPECT_EQ(a.name, str(e.name));
        // Also checks isSeparator(): an entry with a caption that reported itself as a separator
        // would be compared with an empty text and fail.
        EXPECT_EQ(a.caption, a.isSeparator() ? QString() : str(e.caption));
        EXPECT_EQ(a.right, e.right);
        EXPECT_EQ(a.menu, str(e.menu));
        EXPECT_EQ(a.toolBar, e.toolBar);
        EXPECT_EQ(a.toolBarOrder, e.toolBarOrder);
        EXPECT_EQ(a.menuCaption, str(e.menuCaption));
        EXPECT_EQ(a.available(), e.wired);
        // The Kimutatások row is the Pénzügy entry again.
        EXPECT_EQ(a.repeated, i == 41);
    }
    // The hidden entries stay hidden for everyone, the diskette formatting is not shown here.
    for (const DrumontAction &a : table) {
        const bool hiddenForAll = a.name == str("AVisszaerkezesoka") || a.name == str("AVisszaErkezesIntezkedese")
            || a.name == str("Actvisszaerkezo");
        // Tests just whether a condition is set, not what it answers. That the entries really stay
        // out of sight is seen on the built window in the creation test.
        EXPECT_EQ(bool(a.shownWhen), hiddenForAll) << a.name.toStdString();
        EXPECT_EQ(a.notOnLinux, a.name == str("aFormatDrive")) << a.name.toStdString();
    }

    // The channels: each entry opens its transfer kind; the summed entry the same kind.
    const std::tuple<const char *, const char *, int, bool> kinds[] = {
        {"aHaziPenztar", "aSumHaziPenztar", 0, true},
        {"aUtalasPEK", "aSumUtalasPEK", 3, true},
        {"aREXPosta", "aSumREXPosta", 7, false},
        {"aUtalasOTP", "aSumUtalasOTP", 2, true},
        {"aUtalasOTPTerminal", "aSumUtalasOTPTerminal", 1, true},
        {"aUtalasPostaBank", "aSumUtalasPostaBank", 4, true},
        {"aUtalasRaiffeisen", "aSumUtalasRaiffeisen", 5, true},
        {"aUtalasVolksBank", "aSumUtalasVolksBank", 6, true},
    };
    // Fatal for the same reason as above: kinds is read with the index of the channel list.
    ASSERT_EQ(pugyCsatornak().size(), static_cast<qsizetype>(std::size(kinds)));
    for (qsizetype i = 0; i < pugyCsatornak().size(); ++i) {
        const PugyCsatorna &c = pugyCsatornak()[i];
        // In order: the single entry, the summed entry, the transfer kind both share, and whether
        // the channel is offered in the pop-ups.
        const auto &[egyszeru, osszevont, tipus, felugro] = kinds[i];
        EXPECT_STREQ(c.egyszeru, egyszeru);
        EXPECT_STREQ(c.osszevont, osszevont);
        // The kind is a number of its own and not the position in the list: aUtalasPEK is second
        // but has kind 3, and aREXPosta is third with kind 7.
        EXPECT_EQ(c.tipus, tipus) << egyszeru;
        // False for aREXPosta alone, which therefore appears in the two transfer menus but in
        // neither pop-up.
        EXPECT_EQ(c.felugroban, felugro) << egyszeru;
    }
}

// The start: the chooser left ends the program before the data module or any window exists.
class DrumontStartTest : public AdminDbTest { };

TEST_P(DrumontStartTest, CancellingTheChooserEndsWithoutMainWindowOrConnection)
{
    // The suite runs once per engine; one run is enough here because the program ends before it
    // connects.
    if (GetParam() != TestDatabase::Engine::SQLite)
        GTEST_SKIP() << "the chooser does not depend on the engine";
    // The file is deliberately not created, so that its absence after the run can serve as
    // evidence.
    const QString file = path(QStringLiteral("nincs.db"));
    writeSuiteConnectionStrings({QStringLiteral("Provider=SQLite;Data Source=") + file});
    ScriptedMessageBoxes boxes;
    WindowDriver driver;
    // Must be registered before StartProgram, which does not return until the chooser has been
    // left. Escape goes to the list of databases, as it would from a user's keyboard.
    driver.on<TfrmSplash>([](TfrmSplash &s) { QTest::keyClick(s.lbAdatbazis, Qt::Key_Escape); });
    // Counts the calls of the window factory, so a main window that was created and destroyed
    // again would still be noticed.
    int created = 0;
    EXPECT_EQ(StartProgram({QStringLiteral("drumont"), QStringLiteral("/Uadmin"), QStringLiteral("/Ptitok")},
                           *findProgramConstants(QStringLiteral("drumont")),
                           [&created]() -> TfrmMainBase * {
                               ++created;
                               return CreateForm<TfrmMainDrumont>(nullptr);
                           }),
              ExitNormal);
    // The exact list proves two things: the chooser came up once, and no further window followed
    // it.
    EXPECT_EQ(driver.seen, QStringList({QStringLiteral("TfrmSplash")}));
    EXPECT_EQ(created, 0);
    EXPECT_EQ(DataModule1, nullptr);
    // contains() just looks up the connection name and does not open anything, so the check itself
    // cannot create the connection it rules out.
    EXPECT_FALSE(QSqlDatabase::contains(TDataModule1::adbOmniraName));
    // SQLite creates a missing database file when it is put to use, so a file here would mean that
    // the connection had been tried.
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_TRUE(boxes.shown().isEmpty());
    // The title is set even on this path, so it does not depend on the main window being built.
    EXPECT_EQ(applicationTitle(), QStringLiteral("Pénzügy"));
}

// TEST_P cases run only once their suite is instantiated; the parameter that GetParam() reads is
// the database engine.
KALVORA_DB_TEST_SUITE(DrumontStartTest);

class MainDrumontTest : public DrumontDbTest { };

// Looks at the window in two ways. entryNames gives object names and includes hidden entries and
// separators, which checks the structure; visibleEntries gives the captions a user sees, which
// checks the rights. An entry can be right in one and wrong in the other.
TEST_P(MainDrumontTest, CreationBuildsTheMenusAndToolBarsOfTheEntriesWithWindows)
{
    auto w = create();
    // Fatal, since everything after it reads the menus of a window that has to be fully started.
    ASSERT_FALSE(w->Terminated());
    EXPECT_EQ(w->ex_caption, str("Pénzügy"));
    EXPECT_EQ(programIdentity().ProgramType, 15);

    QStringList top;
    for (const QAction *a : w->MainMenu1->actions())
        if (a->isVisible())
            top << a->text();
    // Szerkesztés has no row in the action table but must stand between Törzsadat and Levonás.
    // Visible menus after the fifth are not checked here.
    EXPECT_EQ(top.mid(0, 5),
              (QStringList{str("Törzsadat"), str("Szerkesztés"), str("Levonás"), str("Pénzügy"), str("Kimutatások")}));
    // Hidden entries such as aFormatDrive are listed too, because they are built and then hidden.
    // The Törzsadat entries from aProperty on do not come from the table but follow its rows after
    // a separator.
    const std::pair<QWidget *, QStringList> expected[] = {
        {w->mTorzsadat,
         {"aUgyfel",
          "aJogiSzemely",
          "aUgyintezo",
          S,
          "aUtalasTipus",
          "aUtalvanyDij",
          "aCsoportosMegbizasJogcimeBrowse",
          S,
          "aOregsegi",
          "AVisszaerkezesoka",
          "AVisszaErkezesIntezkedese",
          S,
          "aFormatDrive",
          S,
          "aProperty",
          S,
          "FileClose1",
          "FileCloseAll1",
          S,
          "FileExit1"}},
        {w->mLevonas, {"aBontasJogcim", S, "aBontas"}},
        {w->mPenzugy,
         {"aPenzugy", S, "aOsszCsopFelv", S, "mUtalas", "A_VisszaFizetendo", "aReszletfizetes", S, "aTranzakcio"}},
        {w->menu(str("Pénzügy/Utalás")), {"mEgyszeruUtalas", "mOsszevontUtalas"}},
        {w->menu(str("Pénzügy/Utalás/Egyszerű utalás")),
         {"aHaziPenztarMenu", "aUtalasPEKMenu", "aREXPosta", "aUtalasOTPMenu", "aUtalasOTPTerminalMenu",
          "aUtalasPostaBankMenu", "aUtalasRaiffeisenMenu", "aUtalasVolksBankMenu"}},
        {w->menu(str("Pénzügy/Utalás/Összevont utalás")),
         {"aSumHaziPenztarMenu", "aSumUtalasPEKMenu", "aSumREXPosta", "aSumUtalasOTPMenu", "aSumUtalasOTPTerminalMenu",
          "aSumUtalasPostaBankMenu", "aSumUtalasRaiffeisenMenu", "aSumUtalasVolksBankMenu"}},
        {w->mKimutatasok, {"aEllatasTetel", "A_VisszaFizetendo", "A_LevonasLista", "A_Ctrend", "Actvisszaerkezo"}},
        {w->pmEgyszeruUtalas,
         {"aEgyszeruFejlec", S, "aHaziPenztar", "aUtalasPEK", "aUtalasOTP", "aUtalasOTPTerminal", "aUtalasPostaBank",
          "aUtalasRaiffeisen", "aUtalasVolksBank"}},
        {w->pmOsszevontUtalas,
         {"aOsszevontFejlec", S, "aSumHaziPenztar", "aSumUtalasPEK", "aSumUtalasOTP", "aSumUtalasOTPTerminal",
          "aSumUtalasPostaBank", "aSumUtalasRaiffeisen", "aSumUtalasVolksBank"}},
        // Tool bar 1 in its order, the drop-down buttons last; tool bar 2 the registers.
        {w->ToolBar1,
         {"aBontas", S, "aPenzugy", "aEllatasTetel", "aTranzakcio", "aReszletfizetes", S, "tbEgyszeruUtalas",
          "tbOsszevontUtalas"}},
        {w->ToolBar2, {"aUgyfel", "aJogiSzemely"}},
    };
    for (const auto &[holder, names] : expected) {
        // Stops a null holder before objectName() is called on it in the next check.
        ASSERT_NE(holder, nullptr);
        EXPECT_EQ(entryNames(holder), names) << holder->objectName().toStdString();
    }
    // The pop-ups lead with their disabled default entry.
    for (QMenu *popup : {w->pmEgyszeruUtalas, w->pmOsszevontUtalas}) {
        // The first entry is a heading: Qt emphasises the default action of a menu, and being
        // disabled it cannot be chosen.
        EXPECT_EQ(popup->defaultAction(), popup->actions().value(0));
        EXPECT_FALSE(popup->actions().value(0)->isEnabled());
    }
    EXPECT_EQ(w->pmEgyszeruUtalas->actions().value(0)->text(), str("EGYSZERŰ utalások:"));
    EXPECT_EQ(w->pmOsszevontUtalas->actions().value(0)->text(), str("ÖSSZEVONT utalások:"));
    EXPECT_EQ(w->tbEgyszeruUtalas->toolTip(), str("Egyszerű utalás"));
    EXPECT_EQ(w->tbOsszevontUtalas->toolTip(), str("Összevont utalás"));

    // The administrators hold every right of the table: only the entries without a window stay
    // hidden, the hidden ones and the diskette formatting too; empty menus and buttons go.
    EXPECT_EQ(visibleEntries(w->mTorzsadat).mid(0, 7),
              (QStringList{str("Ügyfelek..."), str("Jogi személyek..."), str("Ügyintézők..."), str("Utalás típusa..."),
                           str("Utalványdíjak..."), str("Csoportos megbízás jogcímei..."),
                           str("Öregségi nyugdíjminimum...")}));
    EXPECT_EQ(visibleEntries(w->mLevonas), (QStringList{str("Levonás jogcíme..."), str("Levonások")}));
    EXPECT_EQ(visibleEntries(w->mPenzugy),
              (QStringList{str("Minden tétel..."), str("Összegek csoportos felvitele"), str("Utalás"),
                           str("Visszatérítésre kötelezett"), str("Előleg kifizetés..."), str("Tranzakciók...")}));
    EXPECT_EQ(visibleEntries(w->mKimutatasok),
              (QStringList{str("Ellátásokhoz kapcsolódó kifizetések..."), str("Visszatérítésre kötelezett"),
                           str("Levonások listázása..."), str("CompuTrend export...")}));
    // The single-item and the summed payouts have their windows.
    EXPECT_TRUE(w->menu(str("Pénzügy/Utalás"))->menuAction()->isVisible());
    EXPECT_EQ(visibleEntries(w->menu(str("Pénzügy/Utalás"))),
              (QStringList{str("Egyszerű utalás"), str("Összevont utalás")}));
    // The window has not been shown in this test, so isVisible() of the bar would be false.
    // isVisibleTo() answers whether the bar would appear together with the window.
    EXPECT_TRUE(w->ToolBar1->isVisibleTo(w.get()));
    EXPECT_EQ(visibleEntries(w->ToolBar1),
              (QStringList{str("Levonások"), str("Minden tétel..."), str("Ellátásokhoz kapcsolódó kifizetések..."),
                           str("Tranzakciók..."), str("Előleg kifizetés..."), str("Egyszerű utalás"),
                           str("Összevont utalás")}));
    EXPECT_TRUE(w->tbEgyszeruUtalas->isVisible());
    EXPECT_TRUE(w->tbOsszevontUtalas->isVisible());
    EXPECT_TRUE(w->ToolBar2->isVisibleTo(w.get()));
    EXPECT_EQ(visibleEntries(w->ToolBar2), (QStringList{str("Ügyfelek..."), str("Jogi személyek...")}));
    // After a second rights walk the same.
    w->RefreshComponent();
    EXPECT_TRUE(w->entry(str("aUtalasPEKMenu"))->isVisible());
    EXPECT_TRUE(w->entry(str("aSumUtalasPEKMenu"))->isVisible());
    EXPECT_FALSE(w->entry(str("AVisszaerkezesoka"))->isVisible());
    EXPECT_FALSE(w->entry(str("aFormatDrive"))->isVisible());
    EXPECT_TRUE(w->menu(str("Pénzügy/Utalás"))->menuAction()->isVisible());

    // No help entry (the help file has no reader here); the documentation is "általános.doc".
    EXPECT_EQ(w->aDoc->toolTip(), str("dokumentumok\\általános.doc"));
    for (const QAction *a : w->mSugo->actions())
        EXPECT_FALSE(a->text().contains(str("Súgó")) && a->isVisible()) << a->text().toStdString();
    ScriptedMessageBoxes boxes;
    // The message box object has to exist before the trigger, since it takes the box that the
    // missing document raises.
    w->aDoc->trigger();
    // Holds only while the program folder has no such document. The tool tip keeps the relative
    // path with backslashes, whereas the message shows the full path with the separators of the
    // platform.
    EXPECT_EQ(
        shownTexts(boxes),
        QStringList{str("A felhasználói dokumentáció nem található:\r")
                    + QDir::toNativeSeparators(QDir(programFolder()).filePath(str("dokumentumok/általános.doc")))});
}

// The payout entries follow their rights in the menus and the pop-ups (their run windows stand
// in here): the postal clearing centre's need 14009, the Volksbank ones 14014.
TEST_P(MainDrumontTest, PayoutEntriesFollowTheirRightsInTheMenuAndThePopups)
{
    // Declared before the table and the windows because the replaced open functions keep a
    // reference to it and must not outlive it.
    QStringList opened;
    // A copy that is altered below and handed to create(), so the window runs the recording
    // functions instead of opening payout windows.
    DrumontActionTable table = drumontActionTable();
    for (DrumontAction &a : table)
        for (const PugyCsatorna &c : pugyCsatornak())
            for (const bool summed : {false, true})
                if (!a.repeated && a.name == QString::fromUtf8(summed ? c.osszevont : c.egyszeru)) {
                    // The mark is the kind, with "S" added for the summed entry: aUtalasPEK gives
                    // "3" and aSumUtalasPEK gives "3S".
                    const QString mark = QStringLiteral("%1%2").arg(c.tipus).arg(summed ? QStringLiteral("S")
                                                                                        : QString());
                    // mark is captured by value because it ends with this pass of the loop; opened
                    // is captured by reference so that all the entries write to one list in the
                    // order of choosing.
                    a.open = [&opened, mark](TfrmMainDrumont &) { opened << mark; };
                }

    struct Case {
        const char *what;
        QList<int> rights;
        // Expected in both transfer menus, with the menu captions, hence without the trailing
        // dots.
        QStringList menu;
        // Expected in both pop-ups below the heading, with the full captions.
        QStringList popup;
    };
    const QString pek = str("Postai Elszámoló Központ / Electra");
    const QString volks = str("Volksbank");
    const QString rex = str("Raiffeisen Postai utalás");
    // Each case includes 14008, so the cash entry keeps the menus, pop-ups and buttons from being
    // empty. The last case adds 14015, which brings the postal entry into the menus while the
    // pop-up list stays without it.
    const Case cases[] = {
        {"neither", {14008}, {str("Készpénz kifizetés")}, {str("Készpénz kifizetés...")}},
        {"14009 only",
         {14008, 14009},
         {str("Készpénz kifizetés"), pek},
         {str("Készpénz kifizetés..."), pek + str("...")}},
        {"14014 only",
         {14008, 14014},
         {str("Készpénz kifizetés"), volks},
         {str("Készpénz kifizetés..."), str("Volksbank ...")}},
        {"both and the postal channel",
         {14008, 14009, 14014, 14015},
         {str("Készpénz kifizetés"), pek, rex, volks},
         {str("Készpénz kifizetés..."), pek + str("..."), str("Volksbank ...")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Comes before create(), because the window shows its entries according to the rights of
        // the user it starts with.
        userWithRights(c.rights);
        auto w = create(table);
        ASSERT_FALSE(w->Terminated());
        EXPECT_EQ(visibleEntries(w->menu(str("Pénzügy/Utalás/Egyszerű utalás"))), c.menu);
        // One list can serve both menus because the channels used here have the same menu caption
        // in either form. A case with 14012 would need two lists, as the GIRO captions differ.
        EXPECT_EQ(visibleEntries(w->menu(str("Pénzügy/Utalás/Összevont utalás"))), c.menu);
        EXPECT_EQ(visibleEntries(w->pmEgyszeruUtalas), QStringList{str("EGYSZERŰ utalások:")} + c.popup);
        QStringList summedPopup = c.popup;
        EXPECT_EQ(visibleEntries(w->pmOsszevontUtalas), QStringList{str("ÖSSZEVONT utalások:")} + summedPopup);
        EXPECT_TRUE(w->tbEgyszeruUtalas->isVisible());
        EXPECT_TRUE(w->ToolBar1->isVisibleTo(w.get()));
    }

    // Chosen by clicks: the menu entry, and the pop-up of the drop-down button under it.
    userWithRights({14008, 14009, 14014, 14015});
    auto w = create(table);
    ASSERT_FALSE(w->Terminated());
    show(*w);
    // Takes the captions as the menus show them, so pek without dots; the pop-up further down
    // needs "Volksbank ..." instead.
    ASSERT_TRUE(chooseByClicks(w->MainMenu1, {str("Pénzügy"), str("Utalás"), str("Összevont utalás")}, pek));
    ASSERT_TRUE(chooseByClicks(w->MainMenu1, {str("Pénzügy"), str("Utalás"), str("Egyszerű utalás")}, rex));
    // The action itself has no geometry; the click needs the button that the tool bar made for it.
    QWidget *button = w->ToolBar1->widgetForAction(w->tbOsszevontUtalas);
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    // The pop-up may appear only after events have been processed, and its position and entries
    // are read next.
    ASSERT_EVENTUALLY_TRUE(w->pmOsszevontUtalas->isVisible());
    // The pop-up's top left corner meets the button's bottom left corner: for a button 24 pixels
    // high that is its point (0, 24), turned into screen coordinates.
    EXPECT_EQ(w->pmOsszevontUtalas->pos(), button->mapToGlobal(QPoint(0, button->height())));
    QAction *volksbank = shownEntry(w->pmOsszevontUtalas, str("Volksbank ..."));
    ASSERT_NE(volksbank, nullptr);
    // actionGeometry is in the pop-up's own coordinates, which is what mouseClick expects for that
    // widget.
    QTest::mouseClick(w->pmOsszevontUtalas, Qt::LeftButton, {},
                      w->pmOsszevontUtalas->actionGeometry(volksbank).center());
    // In the order of the clicks: the summed postal clearing centre (kind 3), the single postal
    // transfer (kind 7) and the summed Volksbank entry (kind 6) from the pop-up.
    EXPECT_EQ(opened, (QStringList{str("3S"), str("7"), str("6S")}));
}

// Every wired entry shows to the administrators of a fresh database and is chosen from its menu
// by clicks: a child window of its class (chosen again, the same one comes forward), or a modal
// window, closed here, for the dialogs.
TEST_P(MainDrumontTest, EveryWiredEntryOpensItsWindowFromTheMenu)
{
    struct Case {
        QStringList path;
        const char *entry;
        // Class name from the meta object of the window that opens, whether it is a child window
        // or a modal one.
        const char *window;
    };
    const Case cases[] = {
        {{str("Törzsadat")}, "Ügyfelek...", "TfrmUgyfel"},
        {{str("Törzsadat")}, "Jogi személyek...", "TfrmJogiSzemelyekOnk"},
        {{str("Törzsadat")}, "Ügyintézők...", "TfrmDolgozo"},
        {{str("Törzsadat")}, "Utalás típusa...", "TfrmUtalasTipus"},
        {{str("Törzsadat")}, "Utalványdíjak...", "TfrmUtalvanyDij"},
        {{str("Törzsadat")}, "Csoportos megbízás jogcímei...", "TfrmCsoportosMegbizasJogcimek"},
        {{str("Törzsadat")}, "Öregségi nyugdíjminimum...", "TfrmKedvOsszeg"},
        {{str("Levonás")}, "Levonás jogcíme...", "TfrmLevonasJogcim"},
        {{str("Levonás")}, "Levonások", "TfrmLevonas"},
        {{str("Pénzügy")}, "Összegek csoportos felvitele", "TfrmGeneralas"},
        {{str("Pénzügy")}, "Minden tétel...", "TfrmPenzugy"},
        {{str("Pénzügy")}, "Visszatérítésre kötelezett", "TfrmVisszafizetendo"},
        {{str("Pénzügy")}, "Előleg kifizetés...", "TfrmReszletFizetes"},
        {{str("Kimutatások")}, "Ellátásokhoz kapcsolódó kifizetések...", "TfrmPugyEllatasTetel"},
        {{str("Kimutatások")}, "Visszatérítésre kötelezett", "TfrmVisszafizetendo"},
        {{str("Kimutatások")}, "CompuTrend export...", "TfrmCompuTrend"},
        {{str("Pénzügy"), str("Utalás"), str("Egyszerű utalás")}, "OTP fiók", "TfrmBasePugyUtalas"},
        {{str("Súgó")}, "Névjegy...", "TfrmAboutBox"},
    };
    // One main window serves all the cases, so each must leave it without child windows and
    // without an open dialog.
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    show(*w);
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.entry) + " " + c.path.value(0).toStdString());
        ScriptedMessageBoxes boxes;
        QString modal;
        QStringList modules;
        QTimer closer;
        // A modal dialog runs its own event loop inside the click, so the test cannot go on to
        // close it. The timer fires within that loop and does it instead. The timer is declared
        // after the variables it refers to and is therefore destroyed before them.
        QObject::connect(&closer, &QTimer::timeout, [&] {
            QWidget *m = QApplication::activeModalWidget();
            if (!m || m == w.get())
                return;
            // The active modal widget is either the form itself or a window around it; in the
            // second case the form inside gives the expected class name.
            auto *form = qobject_cast<TfrmBase *>(m);
            if (!form)
                form = m->findChild<TfrmBase *>();
            // Keeps the first modal window's name. Should another follow, it is closed by a later
            // tick but does not overwrite the result.
            if (modal.isEmpty()) {
                // The cast gives both branches one pointer type. metaObject() is virtual, so the
                // name is still that of the actual class.
                modal = QString::fromLatin1((form ? static_cast<QObject *>(form) : m)->metaObject()->className());
                // The generation's module chooser shows in this program, with both modules.
                if (auto *modul = m->findChild<QComboBox *>(QStringLiteral("DLModul")); modul && modul->isVisible())
                    for (int i = 0; i < modul->count(); ++i)
                        modules << modul->itemText(i);
            }
            // Closes one window per tick; if it is still active after 10 ms, the next tick tries
            // again.
            m->close();
        });
        // Started before the click, which may not return until the dialog is closed.
        closer.start(10);
        ASSERT_TRUE(chooseByClicks(w->MainMenu1, c.path, str(c.entry)));
        // Waits for either outcome, a child window or a recorded dialog. The empty block belongs
        // to the macro; the result is checked after it.
        KALVORA_EVENTUALLY(w->ActiveMDIChild() || !modal.isEmpty())
        {
        }
        closer.stop();
        QWidget *child = w->ActiveMDIChild();
        EXPECT_EQ(child ? QString::fromLatin1(child->metaObject()->className()) : modal, str(c.window));
        // The names were collected while the dialog was open, and just if its module box was
        // visible; a hidden box would leave the list empty and fail here.
        if (str(c.window) == str("TfrmGeneralas")) {
            EXPECT_EQ(modules, (QStringList{str("Szociálpolitika"), str("Gyermekvédelem")}));
        }
        // The second choice must find the open window: the count stays 1 and the pointer is the
        // same, so it was not closed and built anew.
        if (child) {
            ASSERT_TRUE(chooseByClicks(w->MainMenu1, c.path, str(c.entry)));
            EXPECT_EQ(w->MDIChildCount(), 1);
            EXPECT_EQ(w->ActiveMDIChild(), child);
        }
        // A child left open would satisfy the wait of the next case at once and be taken for its
        // window.
        closeChildren(*w);
    }
}

TEST_P(MainDrumontTest, SettingsOpenTheFinanceSheetOnlyWithoutAnActiveChildWindow)
{
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    show(*w);
    // Cancels the sheet from inside its modal run and records its class in seen, which the second
    // half compares again.
    WindowDriver driver;
    driver.on<TfrmMainPenzugyPropertySheet>([](TfrmMainPenzugyPropertySheet &s) {
        EXPECT_EQ(s.PSType(), 3);
        s.CancelBtn->click();
    });
    // Brings the state of aProperty up to date by hand, so that the click does not depend on when
    // the program next refreshes its actions.
    w->UpdateActions();
    ASSERT_TRUE(chooseByClicks(w->MainMenu1, {str("Törzsadat")}, str("Beállítások")));
    EXPECT_EVENTUALLY_TRUE(driver.seen == QStringList{str("TfrmMainPenzugyPropertySheet")});

    ASSERT_TRUE(chooseByClicks(w->MainMenu1, {str("Törzsadat")}, str("Ügyfelek...")));
    ASSERT_NE(qobject_cast<TfrmUgyfel *>(w->ActiveMDIChild()), nullptr);
    ScriptedMessageBoxes boxes;
    w->UpdateActions();
    // With a child window active the entry may be disabled, hidden or simply without effect, and
    // the test accepts each of these. It clicks only where a user could, as choosing an
    // unavailable entry would fail the test for the wrong reason.
    if (w->aProperty->isEnabled() && w->aProperty->isVisible()) {
        ASSERT_TRUE(chooseByClicks(w->MainMenu1, {str("Törzsadat")}, str("Beállítások")));
    }
    // Gives a sheet that was queued by the click the chance to open before its absence is checked.
    QCoreApplication::processEvents();
    // Still the single entry from the first half: a second sheet would have added its name to the
    // list.
    EXPECT_EQ(driver.seen, QStringList{str("TfrmMainPenzugyPropertySheet")});
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    closeChildren(*w);
}

KALVORA_DB_TEST_SUITE(MainDrumontTest);
